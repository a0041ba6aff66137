/*
 * Turns changes of the page into spoken sentences and hands them to screen readers as a
 * notification. The controller's changes reach follow(), which words a pick at once, starts a
 * pause after which tellBar() words a moved bar, or stays silent; copies are worded straight away.
 * All these ways end in announce(), which keeps the text, starts the time it counts as shown and
 * sends the events. The notification object reads text and state from the announcer through raw
 * pointers, so it must be gone before the announcer is.
 */
#include "ui/main/Announcer.h"

#include "ui/main/PageController.h"
#include "ui/main/SpokenText.h"
#include "ui/main/frmmain.h"

#include <QAccessibleInterface>
#include <QPointer>

namespace {

// The last announcement, as a notification that the window holds without a widget of its own.
class NoticeAccessible : public QAccessibleInterface {
public:
    NoticeAccessible(frmmain* window, const Announcer* announcer, const bool* shown)
        : window_(window), announcer_(announcer), shown_(shown) {}

    bool isValid() const override { return window_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && window_ ? announcer_->last() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Nowhere on the screen: it is heard, not seen.
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !*shown_;
        state.readOnly = true;
        return state;
    }

private:
    QPointer<frmmain> window_;
    const Announcer* announcer_;
    const bool* shown_;
};

} // namespace

Announcer::Announcer(frmmain& window, const frmmainControls& controls)
    : window_(window), controls_(controls) {
    barPause_.setSingleShot(true);
    barPause_.setInterval(kBarPauseMs);
    connect(&barPause_, &QTimer::timeout, this, &Announcer::tellBar);
    shownFor_.setSingleShot(true);
    shownFor_.setInterval(kShownMs);
    connect(&shownFor_, &QTimer::timeout, this, [this] {
        shown_ = false;
        notify(QAccessible::ObjectHide);
    });
    PageController& controller = window_.controller();
    connect(&controller, &PageController::changed, this, &Announcer::follow);
    connect(&controller, &PageController::copied, this,
            [this](const QString& text) { announce(copySpoken(text)); });
}

Announcer::~Announcer() {
    // Qt's registry owns the interface, and with no QObject behind it nothing else would drop it
    // here. An id of 0 means that it was never asked for.
    if (notice_ != 0) {
        QAccessible::deleteAccessibleInterface(notice_);
    }
}

QAccessibleInterface* Announcer::notice() const {
    if (notice_ == 0) {
        notice_ =
            QAccessible::registerAccessibleInterface(new NoticeAccessible(&window_, this, &shown_));
    }
    return QAccessible::accessibleInterface(notice_);
}

// A pick or a restore is told with its colour and the contrast that matters; a bar once it
// rests; a selection or a change of letter case by nothing of its own.
void Announcer::follow(const PageChange& change) {
    const Page& page = window_.controller().page();
    // Each step of a bar restarts the pause: steps 100 ms apart stay silent, and the last is told
    // 300 ms after it. Another bar moved meanwhile replaces the pending one.
    if (change.movedBar >= 0) {
        pendingBar_ = change.movedBar;
        barPause_.start();
        return;
    }
    const int role = page.MojiIndex();
    const int32_t background = page.background().value();
    // Read from the sample's label, so the label must already carry its new colour when this slot
    // runs.
    const int32_t roleColour = controls_.lblmoji[size_t(role)]->foreColor();
    using Source = PageChange::BackgroundSource;
    if (change.background == Source::Pick || change.background == Source::Restore) {
        // Otherwise the value of a bar moved just before would be told after the pick.
        barPause_.stop();
        announce(pickSpoken(Target::Background, page.code(0), role, roleColour, background));
    } else if (change.anySample()) {
        barPause_.stop();
        announce(pickSpoken(page.selectedTarget(), page.code(1), role, roleColour, background));
    }
}

void Announcer::tellBar() {
    if (pendingBar_ < 0) {
        return;
    }
    const Page& page = window_.controller().page();
    // Bars 0 to 2 go with code 0, the background's, and higher ones with code 1.
    announce(barSpoken(pendingBar_, page.bar(pendingBar_), page.code(pendingBar_ < 3 ? 0 : 1)));
    pendingBar_ = -1;
}

void Announcer::announce(const QString& text) {
    last_ = text;
    Q_EMIT announced(text);
    // Shown anew each time: a screen reader speaks a notification as it shows.
    shown_ = true;
    // Restarts a running timer, so a new text gets its full time even while the one before is
    // shown.
    shownFor_.start();
    notify(QAccessible::NameChanged);
    notify(QAccessible::ObjectShow);
}

void Announcer::notify(QAccessible::Event type) {
    // Tested before notice(), so that no interface is made while nobody listens.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(notice(), type);
        QAccessible::updateAccessibility(&event);
    }
}
