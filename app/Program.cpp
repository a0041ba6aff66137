#include "app/Program.h"

#include "app/frmabout.h"
#include "platform/ProgramInfo.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "ui/main/Fonts.h"
#include "ui/main/frmmain.h"

#include <QApplication>
#include <QStyleFactory>

#include <cmath>

namespace {

ScreenMetrics twipsOf(const DisplayMetrics& display) {
    return {display.widthTwips(), display.heightTwips(), display.twipsPerPixelX,
            display.twipsPerPixelY};
}

void applyOptions(frmmain& window, const Options& options) {
    window.MnuTag->setChecked(options.tagOn);
    window.MnuTOption[options.tagCase]->setChecked(true);
    window.MnuChild->setChecked(options.lowerOn);
    // Unavailable, it stays unchecked; shutdown writes the saved value back as it was read.
    window.MnuFront->setChecked(options.frontOn && window.MnuFront->isEnabled());
}

Options checkedOptions(const frmmain& window) {
    Options options;
    options.tagOn = window.MnuTag->isChecked();
    options.tagCase = window.tagStyle();
    options.lowerOn = window.MnuChild->isChecked();
    options.frontOn = window.MnuFront->isChecked();
    return options;
}

void bringForward(Platform& platform, QWidget* window, const ActivationRequest& request) {
    if (window->isMinimized()) {
        window->showNormal();
    }
    platform.activate(window, request);
}

} // namespace

Program::Program(Platform& platform) : platform_(platform) {}

Program::~Program() {
    about_.reset();
    main_.reset();
}

std::unique_ptr<Program> Program::start(Platform& platform, const ProgramOptions& options) {
    std::unique_ptr<Program> program(new Program(platform));
    Program& p = *program;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    registerFontSubstitutes();

    // 2. Program directory.
    p.module_.AppDir = withTrailingSeparator(options.programDirectory);

    // 3. Settings file; a file that cannot be read leaves the record empty, so defaults apply.
    if (!options.settingsFile.empty()) {
        p.iniFile_ = options.settingsFile;
    } else if (!options.userConfigDirectory.empty()) {
        p.iniFile_ = settingsFilePath(p.module_.AppDir, options.userConfigDirectory);
    }
    if (!p.iniFile_.empty()) {
        ReadIni(p.iniFile_, p.IniData);
    }
    p.asRead_ = p.IniData;

    // 4. Main window, hidden, and its strip images.
    p.main_ = std::make_unique<frmmain>(platform, p.module_);
    frmmain& main = *p.main_;
    main.Form_Load();
    main.LoadStrip();

    // 5. Colour depth.
    const DeviceDepth depth = platform.deviceDepth();
    p.module_.ColorDepth = colorDepthText(depth.bitsPerPixel, depth.planes);

    // 6. Saved options and the clamped position.
    p.display_ = platform.screen();
    const DisplayMetrics& display = p.display_;
    applyOptions(main, applySettings(p.IniData, twipsOf(display)));

    // 7. Position and size.
    main.move(int(std::nearbyint(p.IniData.WinLeft / display.twipsPerPixelX)),
              int(std::nearbyint(p.IniData.WinTop / display.twipsPerPixelY)));

    // 8. Strip.
    main.ShowStrip();

    // 9. Code labels.
    main.lblcolor[0]->setCaption(QStringLiteral("FFFFFF"));
    main.lblcolor[1]->setCaption(QStringLiteral("000000"));

    // 10. Layout.
    main.layoutControls();

    p.about_ = std::make_unique<frmabout>(platform, &main);
    frmabout& about = *p.about_;
    connect(&about, &frmabout::splashFinished, &p, &Program::showMainWindow);
    connect(&main, &frmmain::aboutRequested, &about, &frmabout::showAbout);
    connect(&main, &frmmain::unloading, &p, &Program::shutdown);

    // 11. Splash decision.
    if (options.skipSplash) {
        about.skipSplash();
    } else {
        about.ShowSplash();
    }
    return program;
}

// Where the main window is shown: when the splash ends, or at once on the road without it.
void Program::showMainWindow() {
    main_->show();
    if (main_->MnuFront->isChecked()) {
        platform_.setTopmost(main_.get(), true);
    }
}

void Program::shutdown() {
    const DisplayMetrics& display = display_;
    const QPoint own = main_->frameGeometry().topLeft();
    std::optional<PixelPoint> normal;
    if (const std::optional<QPoint> placement = platform_.normalPlacement(main_.get())) {
        normal = PixelPoint{placement->x(), placement->y()};
    }
    captureSettings(IniData, checkedOptions(*main_), normal, own.x() * display.twipsPerPixelX,
                    own.y() * display.twipsPerPixelY, twipsOf(display));
    keepAsRead(IniData, asRead_, {!platform_.canReportPlace(), !platform_.canKeepAbove()});
    if (!iniFile_.empty()) {
        WriteIni(iniFile_, IniData);
    }
    Q_EMIT finished(0);
}

void Program::bringToFront(const ActivationRequest& request) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        bringForward(platform_, modal, request);
        return;
    }
    if (main_->isVisible()) {
        bringForward(platform_, main_.get(), request);
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() != Qt::Popup) {
            bringForward(platform_, window, request);
            return;
        }
    }
}
