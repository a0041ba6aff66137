// Drives a screen picker in a real application, for the end-to-end tests of tests/platform/picker.
// Usage: picker_probe [desktop|portal|x11] [RRGGBB]
// The window, titled "Picker probe", is filled with RRGGBB (2A7FD4 unless given). Commands on
// stdin, one a line:
//   pick TAG   starts a pick; prints "started TAG", or "refused" while one runs
//   menu       opens a popup menu whose one item starts a pick with tag 9; prints "menu X Y",
//              the item's centre on the screen
//   cancel     abandons the running pick; prints "cancel"
//   quit
// Prints "ready WINDOW" once the window shows, "available yes|no" at start and at each change,
// "picked TAG RRGGBB", "cancelled TAG", "failed TAG CAUSE[ DETAIL]" for the outcomes (CAUSE one
// of other, noportal, noanswer, error, refused, badanswer, portalleft; DETAIL the portal's
// words), and "loupe shown WINDOW" / "loupe hidden" as the picker's loupe comes and goes.
#include "platform/DesktopScreenPicker.h"
#include "platform/PortalColorPicker.h"
#include "platform/X11ScreenPicker.h"

#include <QApplication>
#include <QDBusConnection>
#include <QMenu>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string hex(quintptr value) {
    return "0x" + QString::number(value, 16).toStdString();
}

std::string failureText(const PickFailure& failure) {
    static const char* const kCauses[] = {"other",   "noportal",  "noanswer",  "error",
                                          "refused", "badanswer", "portalleft"};
    std::string text = kCauses[int(failure.cause)];
    if (!failure.detail.isEmpty()) {
        text += ' ' + failure.detail.toStdString();
    }
    return text;
}

std::string codeOf(int32_t colour) {
    return QStringLiteral("%1")
        .arg(((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF), 6, 16,
             QLatin1Char('0'))
        .toUpper()
        .toStdString();
}

class ProbeWindow : public QWidget {
public:
    explicit ProbeWindow(QColor fill) : fill_(fill) {
        setWindowTitle(QStringLiteral("Picker probe"));
        setFixedSize(200, 150);
        move(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), fill_); }

private:
    QColor fill_;
};

ScreenPicker* makePicker(const QString& kind, QWidget* window) {
    if (kind == QLatin1String("portal")) {
        auto* portal = new PortalColorPicker(QDBusConnection::sessionBus(), window, window);
        QTimer::singleShot(0, portal, &PortalColorPicker::probe);
        return portal;
    }
    if (kind == QLatin1String("x11")) {
        return new X11ScreenPicker(window);
    }
    return new DesktopScreenPicker(window, window);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("desktop");
    const QColor fill(QLatin1Char('#') +
                      (argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("2A7FD4")));

    ProbeWindow window(fill);
    ScreenPicker* picker = makePicker(kind, &window);
    say(std::string("available ") + (picker->isAvailable() ? "yes" : "no"));
    QObject::connect(picker, &ScreenPicker::availabilityChanged, &app, [](bool available) {
        say(std::string("available ") + (available ? "yes" : "no"));
    });
    QObject::connect(picker, &ScreenPicker::picked, &app, [](int tag, int32_t colour) {
        say("picked " + std::to_string(tag) + " " + codeOf(colour));
    });
    QObject::connect(picker, &ScreenPicker::cancelled, &app,
                     [](int tag) { say("cancelled " + std::to_string(tag)); });
    QObject::connect(picker, &ScreenPicker::failed, &app, [](int tag, const PickFailure& failure) {
        say("failed " + std::to_string(tag) + " " + failureText(failure));
    });
    QObject::connect(picker, &ScreenPicker::pointed, &app, [](int tag, int32_t colour) {
        say("pointed " + std::to_string(tag) + " " + codeOf(colour));
    });

    QMenu menu(&window);
    QAction* pickAction = menu.addAction(QStringLiteral("Pick from the screen"));
    QObject::connect(pickAction, &QAction::triggered, picker,
                     [picker] { say(picker->start(9) ? "started 9" : "refused"); });

    auto run = [&](const std::string& command) {
        if (command.rfind("pick ", 0) == 0) {
            const int tag = std::stoi(command.substr(5));
            say(picker->start(tag) ? "started " + std::to_string(tag) : "refused");
        } else if (command == "cancel") {
            picker->cancel();
            say("cancel");
        } else if (command == "menu") {
            menu.popup(window.mapToGlobal(QPoint(20, 20)));
            QTimer::singleShot(200, &menu, [&] {
                const QPoint centre = menu.mapToGlobal(menu.actionGeometry(pickAction).center());
                say("menu " + std::to_string(centre.x()) + " " + std::to_string(centre.y()));
            });
        } else if (command == "quit") {
            app.quit();
        }
    };
    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            input.setEnabled(false);
            app.quit();
            return;
        }
        pending.append(buffer, std::size_t(count));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string command = pending.substr(0, end);
            pending.erase(0, end + 1);
            run(command);
        }
    });

    // Polled, so the product code needs no hooks for the test: the ready window and the loupe.
    bool ready = false;
    bool loupeShown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (!ready && window.windowHandle() && window.windowHandle()->isExposed()) {
            ready = true;
            say("ready " + hex(window.winId()));
        }
        QWidget* loupe = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("pickerLoupe") && widget->isVisible()) {
                loupe = widget;
            }
        }
        if (loupe && !loupeShown) {
            say("loupe shown " + hex(loupe->windowHandle()->winId()));
        } else if (!loupe && loupeShown) {
            say("loupe hidden");
        }
        loupeShown = loupe != nullptr;
    });
    poll.start(20);

    window.show();
    return app.exec();
}
