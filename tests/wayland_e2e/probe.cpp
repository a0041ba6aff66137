// A stand-in for the main window and its start-up, to find out under a real compositor what
// the platform layer reports and what Qt asks of the compositor.
//   probe answers LIMIT_MS      whether DISPLAY answers: "answers=yes|no ms=N"
//   probe choose                the start-up's platform choice, then Qt's platform:
//                               "choice=VALUE|none ms=N" and "platform=NAME"
//   probe capabilities          "platform=NAME backend=x11|wayland|other above=yes|no
//                               place=yes|no desktop=yes|no xwayland=yes|no grab=RRGGBB|null":
//                               the display backend, and what the platform that start-up
//                               makes for it can do
//   probe window [--choose] [--move X Y] [--keep-normal]
//                               a window of the main window's size and flags, driven by one
//                               command a line on standard input (see run()); every answer is
//                               one line that starts with the command's name
#include "platform/DisplayBackend.h"
#include "platform/DisplayCapabilities.h"
#include "platform/OuterPlace.h"
#include "platform/PlatformChoice.h"
#include "platform/PlatformFactory.h"
#include "platform/RootPlace.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

// The columns and rows the main window's controls take, and its outer size where no frame is drawn.
constexpr int kContentWidth = 129;
constexpr int kContentHeight = 517;
// The outer size exceeds the content by 7 columns and 30 rows, so a frame within those sums fits
// without enlarging the window; see fit().
constexpr int kOuterWidth = 136;
constexpr int kOuterHeight = 547;

// Flushes after every line because stdout is fully buffered when it is a pipe, and a reader
// waiting for an answer would otherwise not get it yet.
void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

const char* yesNo(bool value) {
    return value ? "yes" : "no";
}

QString rectText(const QRect& rect) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

QString pointText(const QPoint& point) {
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

// The screen's pixel at 10,10 as the desktop copy would read it, or "null" where Qt reads none.
QString grabbedPixel() {
    // Window id 0 asks for the screen itself rather than one window, and the 1 by 1 area limits
    // the copy to a single pixel.
    const QImage grab = QGuiApplication::primaryScreen()->grabWindow(0, 10, 10, 1, 1).toImage();
    if (grab.isNull()) {
        return QStringLiteral("null");
    }
    // The mask drops the alpha byte and the padding keeps leading zeros, so 0xFF00AB0C becomes
    // "00AB0C".
    return QStringLiteral("%1").arg(grab.pixel(0, 0) & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

const char* backendName(DisplayBackend backend) {
    switch (backend) {
    case DisplayBackend::X11:
        return "x11";
    case DisplayBackend::Wayland:
        return "wayland";
    case DisplayBackend::Other:
        break;
    }
    return "other";
}

// Needs a running QGuiApplication, since the platform name and the primary screen come from it.
// The Platform made here lives only for this one call, so asking again from a running window
// builds a new one.
QString capabilitiesText() {
    const std::unique_ptr<Platform> platform = createPlatform();
    return QStringLiteral("platform=%1 backend=%2 above=%3 place=%4 desktop=%5 xwayland=%6 grab=%7")
        .arg(QGuiApplication::platformName())
        .arg(backendName(runningBackend()))
        .arg(yesNo(platform->canKeepAbove()))
        .arg(yesNo(platform->canReportPlace()))
        .arg(yesNo(platform->canCopyDesktop()))
        .arg(yesNo(DisplayCapabilities::detect().isXWayland()))
        .arg(grabbedPixel());
}

// Besides answering report(), the window prints "painted", "state" and "closed" lines by itself as
// events arrive, so a reader must expect them between the answers to commands.
class ProbeWindow : public QWidget {
public:
    // CustomizeWindowHint turns off Qt's default title bar hints, so only the buttons listed here
    // are asked for, and maximise is not among them.
    explicit ProbeWindow(bool keepNormal)
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
          keepNormal_(keepNormal) {
        setWindowTitle(QStringLiteral("Probe"));
        // Starts at the size for no frame at all; the fit and fitframe commands shrink the client
        // area once the margins are known.
        setFixedSize(kOuterWidth, kOuterHeight);
    }

    OuterPlace place;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x12, 0x34, 0x56));
        // Only the first paint is reported, so later repaints, whose number depends on the
        // compositor, add no lines.
        if (!painted_) {
            painted_ = true;
            say(QStringLiteral("painted ") + report());
        }
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            // The number is Qt's bit set: 0 is normal, 1 minimised, 2 maximised and 4 full screen,
            // and sums are possible.
            say(QStringLiteral("state %1").arg(int(windowState())));
            // Qt's own Wayland decoration offers maximise whatever the flags say.
            if (keepNormal_ && (windowState() & Qt::WindowMaximized)) {
                // Clears the maximised bit alone and keeps the others. This call raises another
                // state change inside this one, so "state 2" is followed by "state 0"; the second
                // pass finds the bit clear and the recursion ends.
                setWindowState(windowState() & ~Qt::WindowMaximized);
            }
        }
        QWidget::changeEvent(event);
    }

    void closeEvent(QCloseEvent* event) override {
        say(QStringLiteral("closed"));
        QWidget::closeEvent(event);
    }

public:
    QString report() const {
        // There is no window handle until the native window has been created, and the margins then
        // read as zeros.
        const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        return QStringLiteral("margins=%1,%2,%3,%4 frame=%5 geometry=%6 state=%7")
            .arg(margins.left())
            .arg(margins.top())
            .arg(margins.right())
            .arg(margins.bottom())
            .arg(rectText(frameGeometry()))
            .arg(rectText(geometry()))
            .arg(int(windowState()));
    }

private:
    bool keepNormal_;
    bool painted_ = false;
};

// The outer size the window must have with the frame drawn around it.
void fit(ProbeWindow& window, const QMargins& frame) {
    // With margins of 1, 24, 1 and 1 (left, top, right, bottom) the outer size stays 136 by 547
    // and the client becomes 134 by 522. With 5, 30, 5 and 5 the content needs more, so the outer
    // size grows to 139 by 552 around a client of 129 by 517.
    const int outerWidth = std::max(kOuterWidth, kContentWidth + frame.left() + frame.right());
    const int outerHeight = std::max(kOuterHeight, kContentHeight + frame.top() + frame.bottom());
    window.setFixedSize(outerWidth - frame.left() - frame.right(),
                        outerHeight - frame.top() - frame.bottom());
}

QString marginsText(const std::optional<QMargins>& margins) {
    // "none" means that no margins are known, which differs from a known frame of "0,0,0,0".
    if (!margins) {
        return QStringLiteral("none");
    }
    return QStringLiteral("%1,%2,%3,%4")
        .arg(margins->left())
        .arg(margins->top())
        .arg(margins->right())
        .arg(margins->bottom());
}

QString placeText(ProbeWindow& window) {
    // One reading feeds every field but the last, so they describe the same moment; "qt" is Qt's
    // own idea of the corner, for comparison.
    const std::optional<RootPlace> reading = RootPlace::read(window.windowHandle());
    if (!reading) {
        return QStringLiteral("none");
    }
    return QStringLiteral("client=%1 size=%2,%3 extents=%4 outer=%5 frame=%6 qt=%7")
        .arg(pointText(reading->client))
        .arg(reading->clientSize.width())
        .arg(reading->clientSize.height())
        .arg(marginsText(reading->frameExtents), pointText(window.place.outer(*reading)),
             marginsText(window.place.frame(*reading)),
             pointText(window.frameGeometry().topLeft()));
}

void command(QApplication& application, ProbeWindow& window, const QString& line) {
    // Repeated spaces give no empty words, and value() returns an empty string past the end, so a
    // blank line ends in the "unknown" answer instead of an index error.
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    const QString name = words.value(0);
    if (name == QLatin1String("print")) {
        say(QStringLiteral("print ") + window.report());
    } else if (name == QLatin1String("fit")) {
        // Qt's idea of the frame: its own decoration on Wayland, _NET_FRAME_EXTENTS on X11.
        fit(window, window.windowHandle()->frameMargins());
        say(QStringLiteral("fit ") + window.report());
    } else if (name == QLatin1String("fitframe")) {
        // The frame an X11 window manager draws, as the platform layer reads it.
        const std::optional<RootPlace> reading = RootPlace::read(window.windowHandle());
        // Without a reading, or without a frame in it, the size stays as it was and the answer is
        // "frame=none".
        const std::optional<QMargins> frame = reading ? window.place.frame(*reading) : std::nullopt;
        if (frame) {
            fit(window, *frame);
        }
        say(QStringLiteral("fitframe frame=") + marginsText(frame));
    } else if (name == QLatin1String("top")) {
        // What a QWidget window flag change does: Qt destroys and re-creates the native window.
        window.setWindowFlag(Qt::WindowStaysOnTopHint, words.value(1) == QLatin1String("on"));
        // Changing a window flag hides the widget, so it has to be shown again.
        window.show();
        say(QStringLiteral("top ") + window.report());
    } else if (name == QLatin1String("dialog")) {
        // The window is the parent: it owns the dialog, and Qt makes the dialog transient for it.
        // show() does not block, so commands go on being read while the dialog is open.
        auto* dialog = new QDialog(&window, Qt::Dialog | Qt::FramelessWindowHint);
        dialog->setWindowTitle(QStringLiteral("Probe dialog"));
        dialog->setFixedSize(200, 100);
        dialog->show();
        say(QStringLiteral("dialog shown"));
    } else if (name == QLatin1String("place")) {
        say(QStringLiteral("place ") + placeText(window));
    } else if (name == QLatin1String("settle")) {
        // Hands the current reading to the place as the settled one. The answer then takes a
        // reading of its own, so it shows what the place makes of the window afterwards.
        if (const std::optional<RootPlace> reading = RootPlace::read(window.windowHandle())) {
            window.place.settled(*reading);
        }
        say(QStringLiteral("settle ") + placeText(window));
    } else if (name == QLatin1String("capabilities")) {
        say(QStringLiteral("capabilities ") + capabilitiesText());
    } else if (name == QLatin1String("quit")) {
        // The one command without an answer line; it makes exec() return in runWindow().
        application.quit();
    } else {
        say(QStringLiteral("unknown ") + line);
    }
}

int runWindow(int argc, char** argv) {
    bool choose = false;
    bool keepNormal = false;
    std::optional<QPoint> move;
    // Options start at 2, after the program's name and the mode.
    for (int index = 2; index < argc; ++index) {
        const std::string option = argv[index];
        if (option == "--choose") {
            choose = true;
        } else if (option == "--keep-normal") {
            keepNormal = true;
        } else if (option == "--move" && index + 2 < argc) {
            move = QPoint(std::atoi(argv[index + 1]), std::atoi(argv[index + 2]));
            // Skips the two numbers of "--move 40 60"; with fewer than two words after it, --move
            // falls through to the unknown option and exit code 2.
            index += 2;
        } else {
            std::fprintf(stderr, "probe: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (choose) {
        // Must come before the QApplication below, whose constructor loads the platform plugin.
        choosePlatformBeforeQt();
    }
    QApplication application(argc, argv);
    ProbeWindow window(keepNormal);
    // The position is set before the first show(), and the place is told the same point, so that
    // it knows what was asked for.
    if (move) {
        window.move(*move);
        window.place.requested(*move);
    }
    window.show();
    say(QStringLiteral("shown ") + window.report());

    // Standard input wakes Qt's event loop, so commands and window events take turns on one thread
    // and a command never runs in the middle of a paint.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char chunk[512];
        const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
        // Zero is the end of the input and a negative count an error; either one ends the probe,
        // so closing the pipe is enough to stop it.
        if (count <= 0) {
            application.quit();
            return;
        }
        pending.append(chunk, count);
        // A read may end inside a line or bring several: "print\npla" runs print and keeps "pla"
        // until its rest arrives.
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            // Only whole lines are decoded, so a UTF-8 character split between two reads is joined
            // first.
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            command(application, window, line);
        }
    });
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &application,
                     &QCoreApplication::quit);
    return application.exec();
}

// The steady clock ignores changes of the system time, and the cast cuts off fractions: 12.9 ms
// gives 12.
long long millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "answers" && argc == 3) {
        const auto start = std::chrono::steady_clock::now();
        // The exit code is 0 for yes and no alike; the result is in the printed line only.
        const bool answers = x11DisplayAnswers(std::chrono::milliseconds(std::atoi(argv[2])));
        std::printf("answers=%s ms=%lld\n", yesNo(answers), millisecondsSince(start));
        return 0;
    }
    if (mode == "choose" && argc == 2) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<std::string> choice = choosePlatformBeforeQt();
        std::printf("choice=%s ms=%lld\n", choice ? choice->c_str() : "none",
                    millisecondsSince(start));
        // Written out before Qt starts, because the constructor below aborts the process when no
        // platform plugin loads, and a buffered line would be lost.
        std::fflush(stdout);
        QGuiApplication application(argc, argv);
        say(QStringLiteral("platform=") + QGuiApplication::platformName());
        return 0;
    }
    if (mode == "capabilities" && argc == 2) {
        // Has to exist before capabilitiesText() asks for the screen and the platform's name.
        QGuiApplication application(argc, argv);
        say(capabilitiesText());
        return 0;
    }
    if (mode == "window") {
        return runWindow(argc, argv);
    }
    std::fprintf(stderr, "usage: probe answers LIMIT_MS | choose | capabilities | window ...\n");
    return 2;
}
