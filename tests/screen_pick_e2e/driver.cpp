// The program as start-up builds it on the running desktop's own platform, driven by commands on
// stdin where xdotool cannot reach it (native Wayland), for the tests of screen_pick_e2e.
// Usage: screen_pick_driver FOLDER
// FOLDER stands for the program's folder and the user's configuration folder. Commands:
//   menu          opens the popup menu and closes it again; prints "menu"
//   choose ITEM   opens the popup menu and clicks ITEM, an object name (MnuWebSafe through
//                 設定); prints "chose ITEM", or "disabled ITEM TOOLTIP" for an item that cannot
//                 be chosen, clicked all the same
//   role N        clicks the sample of role N; prints "role N"
//   restore ROW   double-clicks history entry ROW; prints "restored ROW"
//   state         prints "state BG=RRGGBB TEXT=RRGGBB ROLE=N PREVIEW=RRGGBB SAMPLE=RRGGBB
//                 HISTORY=ENTRY|ENTRY..." from the code labels, the selected role, the preview's
//                 and the selected sample's colours, and the history list
//   quit
// Prints "ready" once the main window is exposed, "picker available yes|no" when the window makes
// its picker, "available yes|no" at each change, and "picked ROLE RRGGBB", "cancelled ROLE",
// "failed ROLE" for each outcome once the window has had it; ROLE is the pick's text role 0..3,
// or -1 for the background.
#include "app/Program.h"
#include "frmmainTestAccess.h"
#include "platform/PlatformFactory.h"
#include "platform/ScreenPicker.h"
#include "ui/main/frmmain.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <deque>
#include <string>

#include <unistd.h>

namespace {

// The window tags each pick with its target.
int roleOfTag(int tag) {
    return roleOf(static_cast<Target>(tag));
}

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString codeOf(int32_t colour) {
    return QStringLiteral("%1")
        .arg(((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF), 6, 16,
             QLatin1Char('0'))
        .toUpper();
}

QString yesNo(bool value) {
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

// The running desktop's own platform, as start-up makes it, with its picker's outcomes told
// after the window, connected first, has handled them.
class DriverPlatform : public Platform {
public:
    DisplayMetrics screen() const override { return real_->screen(); }
    DeviceDepth deviceDepth() const override { return real_->deviceDepth(); }
    bool canKeepAbove() const override { return real_->canKeepAbove(); }
    bool canReportPlace() const override { return real_->canReportPlace(); }
    bool canCopyDesktop() const override { return real_->canCopyDesktop(); }
    void setTopmost(QWidget* window, bool topmost) override { real_->setTopmost(window, topmost); }
    std::optional<QPoint> normalPlacement(QWidget* window) const override {
        return real_->normalPlacement(window);
    }
    void watchFrame(QWidget* window, std::function<void(const QMargins&)> framed) override {
        real_->watchFrame(window, std::move(framed));
    }
    void keepNormal(QWidget* window) override { real_->keepNormal(window); }
    void activate(QWidget* window, const ActivationRequest& request) override {
        real_->activate(window, request);
    }
    void askCentred(QWidget* window) override { real_->askCentred(window); }
    bool clipboardClear() override { return real_->clipboardClear(); }
    bool clipboardSetText(const QString& text) override { return real_->clipboardSetText(text); }
    bool clipboardPutPalette(const QImage& picture) override {
        return real_->clipboardPutPalette(picture);
    }
    std::optional<QImage> clipboardPalette() override { return real_->clipboardPalette(); }
    void openHelp(const QString& path, QWidget* owner) override { real_->openHelp(path, owner); }
    Surface desktopCopy(const QRect& rect) override { return real_->desktopCopy(rect); }

    std::unique_ptr<ScreenPicker> createScreenPicker(QWidget* window) override {
        std::unique_ptr<ScreenPicker> picker = real_->createScreenPicker(window);
        ScreenPicker* p = picker.get();
        say(QStringLiteral("picker available ") + yesNo(p->isAvailable()));
        QObject::connect(
            p, &ScreenPicker::availabilityChanged, p,
            [](bool available) { say(QStringLiteral("available ") + yesNo(available)); },
            Qt::QueuedConnection);
        QObject::connect(
            p, &ScreenPicker::picked, p,
            [](int tag, int32_t colour) {
                say(QStringLiteral("picked %1 %2").arg(roleOfTag(tag)).arg(codeOf(colour)));
            },
            Qt::QueuedConnection);
        QObject::connect(
            p, &ScreenPicker::cancelled, p,
            [](int tag) { say(QStringLiteral("cancelled %1").arg(roleOfTag(tag))); },
            Qt::QueuedConnection);
        QObject::connect(
            p, &ScreenPicker::failed, p,
            [](int tag) { say(QStringLiteral("failed %1").arg(roleOfTag(tag))); },
            Qt::QueuedConnection);
        return picker;
    }

private:
    const std::unique_ptr<Platform> real_ = createPlatform();
};

bool openMenu(QMenu* menu, QPoint at) {
    menu->popup(at);
    return QTest::qWaitFor([menu] { return menu->isVisible(); }, 3000);
}

void clickItem(QMenu* menu, QAction* item) {
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

void choose(frmmain& window, const QString& name) {
    QAction* item = nullptr;
    QMenu* menu = window.MnuPopup();
    for (QMenu* candidate : {window.MnuPopup(), window.MnuSetting()}) {
        for (QAction* action : candidate->actions()) {
            if (action->objectName() == name && !action->menu()) {
                item = action;
                menu = candidate;
            }
        }
    }
    if (!item) {
        say(QStringLiteral("no item ") + name);
        return;
    }
    if (!openMenu(window.MnuPopup(), window.mapToGlobal(QPoint(120, 8)))) {
        say(QStringLiteral("no menu"));
        return;
    }
    if (menu == window.MnuSetting()) {
        clickItem(window.MnuPopup(), window.MnuSetting()->menuAction());
        if (!QTest::qWaitFor([&window] { return window.MnuSetting()->isVisible(); }, 3000)) {
            say(QStringLiteral("no submenu"));
            return;
        }
    }
    const bool enabled = item->isEnabled();
    const QString tooltip = item->toolTip();
    clickItem(menu, item);
    if (enabled) {
        say(QStringLiteral("chose ") + name);
        return;
    }
    window.MnuSetting()->hide();
    window.MnuPopup()->hide();
    say(QStringLiteral("disabled %1 %2").arg(name, tooltip));
}

QString state(const frmmain& window) {
    QStringList history;
    for (int i = 0; i < controlsOf(window).Lstcolor->listCount(); ++i) {
        history << controlsOf(window).Lstcolor->list(i);
    }
    return QStringLiteral("state BG=%1 TEXT=%2 ROLE=%3 PREVIEW=%4 SAMPLE=%5 HISTORY=%6")
        .arg(controlsOf(window).lblcolor[0]->caption(), controlsOf(window).lblcolor[1]->caption())
        .arg(frmmainTestAccess(window).page().MojiIndex())
        .arg(codeOf(controlsOf(window).picmain[0]->backColor()),
             codeOf(controlsOf(window)
                        .lblmoji[frmmainTestAccess(window).page().MojiIndex()]
                        ->foreColor()),
             history.join(QLatin1Char('|')));
}

void restore(frmmain& window, int row) {
    QListWidget* list = controlsOf(window).Lstcolor->view();
    if (row < 0 || row >= list->count()) {
        say(QStringLiteral("no entry %1").arg(row));
        return;
    }
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    say(QStringLiteral("restored %1").arg(row));
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screen_pick_driver FOLDER\n");
        return 2;
    }
    DriverPlatform platform;
    ProgramOptions options;
    options.programDirectory = argv[1];
    options.userConfigDirectory = argv[1];
    options.skipSplash = true;
    std::unique_ptr<Program> program = Program::start(platform, options);
    frmmain& window = program->main();
    QObject::connect(program.get(), &Program::finished, &application, &QCoreApplication::exit);

    auto run = [&](const QString& command) {
        const QString argument = command.section(QLatin1Char(' '), 1);
        if (command == QLatin1String("menu")) {
            openMenu(window.MnuPopup(), window.mapToGlobal(QPoint(120, 8)));
            window.MnuPopup()->hide();
            say(QStringLiteral("menu"));
        } else if (command.startsWith(QLatin1String("choose "))) {
            choose(window, argument);
        } else if (command.startsWith(QLatin1String("role "))) {
            QTest::mouseClick(controlsOf(window).lblmoji[argument.toInt() & 3], Qt::LeftButton, {},
                              QPoint(5, 5));
            say(QStringLiteral("role ") + argument);
        } else if (command.startsWith(QLatin1String("restore "))) {
            restore(window, argument.toInt());
        } else if (command == QLatin1String("state")) {
            say(state(window));
        } else if (command == QLatin1String("quit")) {
            window.close();
        }
    };
    // A command that waits for the menu runs the event loop, where the next one may arrive; each
    // runs only once the one before it is done.
    std::deque<QString> commands;
    bool running = false;
    auto drain = [&] {
        if (running) {
            return;
        }
        running = true;
        while (!commands.empty()) {
            const QString command = commands.front();
            commands.pop_front();
            run(command);
        }
        running = false;
    };
    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[256];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            input.setEnabled(false);
            window.close();
            return;
        }
        pending.append(buffer, std::size_t(count));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            commands.push_back(QString::fromStdString(pending.substr(0, end)));
            pending.erase(0, end + 1);
        }
        drain();
    });

    QTimer exposed;
    QObject::connect(&exposed, &QTimer::timeout, &application, [&] {
        if (window.windowHandle() && window.windowHandle()->isExposed()) {
            exposed.stop();
            say(QStringLiteral("ready"));
        }
    });
    exposed.start(20);
    return QApplication::exec();
}
