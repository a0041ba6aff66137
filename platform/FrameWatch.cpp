#include "platform/FrameWatch.h"

#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

constexpr int kPollMs = 20;
// A manager that reparents without saying its frame has placed the window once the readings
// hold this long: weston's moves its window from the root's corner a few milliseconds after
// the client's first picture reaches the compositor.
constexpr qint64 kSettledMs = 150;
// One that neither reparents nor says a frame draws none: it would have done so by now.
constexpr qint64 kUnframedMs = 300;
constexpr qint64 kGiveUpMs = 3000;

bool samePlace(const RootPlace& a, const RootPlace& b) {
    return a.client == b.client && a.clientSize == b.clientSize && a.topLevel == b.topLevel &&
           a.frameExtents == b.frameExtents;
}

} // namespace

void FrameWatch::start(QWidget* window, bool windowManager, Framed framed) {
    if (!of(window)) {
        new FrameWatch(window, windowManager, std::move(framed));
    }
}

const FrameWatch* FrameWatch::of(const QWidget* window) {
    return window ? window->findChild<FrameWatch*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

FrameWatch::FrameWatch(QWidget* window, bool windowManager, Framed framed)
    : QObject(window), window_(window), framed_(std::move(framed)) {
    // Moving a hidden window sets the place its frame's corner is asked to take.
    place_.requested(window->pos());
    if (!windowManager) {
        QTimer::singleShot(0, this, [this] { finish(QMargins()); });
        return;
    }
    sinceShown_.start();
    timer_.setInterval(kPollMs);
    connect(&timer_, &QTimer::timeout, this, &FrameWatch::poll);
    timer_.start();
}

std::optional<RootPlace> FrameWatch::read() const {
    std::optional<RootPlace> reading = RootPlace::read(window_->windowHandle());
    const qreal ratio = window_->devicePixelRatio();
    if (!reading || ratio == 1) {
        return reading;
    }
    // The server counts device pixels; the window's place and size are in Qt's scaled ones.
    const auto scaled = [ratio](int value) {
        return qRound(value / ratio);
    };
    const auto point = [&](QPoint p) {
        return QPoint(scaled(p.x()), scaled(p.y()));
    };
    reading->client = point(reading->client);
    reading->clientSize =
        QSize(scaled(reading->clientSize.width()), scaled(reading->clientSize.height()));
    reading->topLevel =
        QRect(point(reading->topLevel.topLeft()),
              QSize(scaled(reading->topLevel.width()), scaled(reading->topLevel.height())));
    if (reading->frameExtents) {
        const QMargins& e = *reading->frameExtents;
        reading->frameExtents =
            QMargins(scaled(e.left()), scaled(e.top()), scaled(e.right()), scaled(e.bottom()));
    }
    return reading;
}

std::optional<QPoint> FrameWatch::outer() const {
    const std::optional<RootPlace> reading = read();
    if (!reading) {
        return std::nullopt;
    }
    // A manager that says its frame also tells the client of every move, so Qt's own idea of
    // the place holds; unlike the server's, it also holds while the manager animates a window
    // that is being minimised (openbox's frame slides away, then comes back).
    if (reading->frameExtents) {
        return window_->frameGeometry().topLeft();
    }
    return place_.outer(*reading);
}

void FrameWatch::poll() {
    const std::optional<RootPlace> reading = read();
    if (sinceShown_.elapsed() >= kGiveUpMs) {
        finish(reading ? place_.frame(*reading) : std::nullopt);
        return;
    }
    if (!reading) {
        return;
    }
    if (!last_ || !samePlace(*last_, *reading)) {
        last_ = reading;
        unchanged_.start();
    }
    const qint64 unchanged = unchanged_.elapsed();
    if (reading->frameExtents) {
        // Qt resizes a window at the place it believes the window to be in: before the
        // manager's notice of the framing has reached it, a resize would move the window.
        if (window_->geometry().topLeft() == reading->client || unchanged >= kSettledMs) {
            finish(reading->frameExtents);
        }
    } else if (reading->reparented()) {
        // A place the manager has not taken yet, or took elsewhere, teaches nothing; a later
        // one may.
        if (unchanged >= kSettledMs) {
            place_.settled(*reading);
            if (const std::optional<QMargins> frame = place_.frame(*reading)) {
                finish(frame);
            }
        }
    } else if (unchanged >= kUnframedMs) {
        finish(QMargins());
    }
}

void FrameWatch::finish(const std::optional<QMargins>& frame) {
    timer_.stop();
    const Framed framed = std::exchange(framed_, nullptr);
    if (framed && frame) {
        framed(*frame);
    }
}
