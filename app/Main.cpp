#include "app/Main.h"

#include "app/Startup.h"
#include "app/frmabout.h"
#include "platform/DisplayConnection.h"
#include "platform/ProgramInfo.h"
#include "platform/QtPlatform.h"
#include "platform/SingleInstance.h"
#include "platform/UserDirectories.h"
#include "settings/IniData.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "ui/main/Fonts.h"
#include "ui/main/Module.h"
#include "ui/main/frmmain.h"

#include <QApplication>
#include <QStyleFactory>

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

ScreenMetrics twipsOf(const DisplayMetrics& display) {
    return {display.widthTwips(), display.heightTwips(), display.twipsPerPixelX,
            display.twipsPerPixelY};
}

std::filesystem::path settingsFile() {
    return settingsFilePath(AppDir, userConfigDirectory());
}

void applyOptions(frmmain& window, const Options& options) {
    window.MnuTag->setChecked(options.tagOn);
    window.MnuTOption[options.tagCase]->setChecked(true);
    window.MnuChild->setChecked(options.lowerOn);
    window.MnuFront->setChecked(options.frontOn);
}

Options checkedOptions(const frmmain& window) {
    Options options;
    options.tagOn = window.MnuTag->isChecked();
    options.tagCase = window.tagStyle();
    options.lowerOn = window.MnuChild->isChecked();
    options.frontOn = window.MnuFront->isChecked();
    return options;
}

// The window the user had in front last: the modal About box while it is open.
QWidget* lastActiveWindow(frmmain& main) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (main.isVisible()) {
        return &main;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() != Qt::Popup) {
            return window;
        }
    }
    return nullptr;
}

void bringToFront(QWidget* window) {
    if (!window) {
        return;
    }
    if (window->isMinimized()) {
        window->showNormal();
    }
    window->raise();
    window->activateWindow();
}

} // namespace

int Main(int argc, char** argv) {
    // Answered before any window, connection or file is opened.
    if (const std::optional<int> status = answerCommandLine(argc, argv)) {
        return *status;
    }
    // Taken before Qt removes its own options from the arguments.
    const std::string commandLine = commandLineText(argc, argv);
    // Qt reads only the options before a "--"; no display ends the program with one line.
    QtArguments qtArguments(argc, argv);
    const std::unique_ptr<QApplication> application = openApplication(qtArguments);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // 1. Single instance: a later launch wakes the running one and ends here.
    std::unique_ptr<SingleInstance> instance =
        SingleInstance::tryBecomePrimaryOnDisplay(QStringLiteral("Tintwell"), qtArguments);
    if (!instance) {
        return 0;
    }

    QtPlatform desktop;
    Platform& platform = desktop;
    registerFontSubstitutes();

    // 2. Program directory.
    AppDir = withTrailingSeparator(executableDirectory(argc > 0 ? argv[0] : nullptr));

    // 3. Settings file; a file that cannot be read leaves the record empty, so defaults apply.
    const std::filesystem::path iniFile = settingsFile();
    ReadIni(iniFile, IniData);

    // 4. Main window, hidden, and its strip images.
    auto window = std::make_unique<frmmain>(platform);
    window->Form_Load();
    window->LoadStrip();

    // 5. Colour depth.
    const DeviceDepth depth = platform.deviceDepth();
    ColorDepth = colorDepthText(depth.bitsPerPixel, depth.planes);

    // 6. Saved options and the clamped position.
    const DisplayMetrics display = platform.screen();
    applyOptions(*window, applySettings(IniData, twipsOf(display)));

    // 7. Position and size.
    window->move(int(std::nearbyint(IniData.WinLeft / display.twipsPerPixelX)),
                 int(std::nearbyint(IniData.WinTop / display.twipsPerPixelY)));

    // 8. Strip.
    window->ShowStrip();

    // 9. Code labels.
    window->lblcolor[0]->setCaption(QStringLiteral("FFFFFF"));
    window->lblcolor[1]->setCaption(QStringLiteral("000000"));

    // 10. Layout.
    window->layoutControls();

    frmmain& main = *window;
    std::unique_ptr<frmabout> about;
    main.onAbout = [&] {
        about->showAbout();
    };
    QObject::connect(instance.get(), &SingleInstance::activationRequested, &main,
                     [&main] { bringToFront(lastActiveWindow(main)); });
    main.onUnload = [&] {
        const QPoint own = main.frameGeometry().topLeft();
        std::optional<PixelPoint> normal;
        if (const std::optional<QPoint> placement = platform.normalPlacement(&main)) {
            normal = PixelPoint{placement->x(), placement->y()};
        }
        captureSettings(IniData, checkedOptions(main), normal, own.x() * display.twipsPerPixelX,
                        own.y() * display.twipsPerPixelY, twipsOf(display));
        WriteIni(iniFile, IniData);
        QCoreApplication::exit(0);
    };

    // 11. Splash decision.
    about = std::make_unique<frmabout>(platform, main);
    if (skipsSplash(commandLine)) {
        about->skipSplash();
    } else {
        about->ShowSplash();
    }

    // 12. The event loop; shutdown ends it, and the About window goes with the program.
    const int status = QApplication::exec();
    about.reset();
    window.reset();
    return status;
}
