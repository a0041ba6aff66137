#include "app/Program.h"

#include "app/frmabout.h"
#include "platform/ProgramInfo.h"
#include "settings/IniFile.h"
#include "settings/KeptHistory.h"
#include "settings/RecordKeeper.h"
#include "settings/SchemeStore.h"
#include "settings/Settings.h"
#include "settings/UserSettings.h"
#include "ui/common/Fonts.h"
#include "ui/controls/TransientNote.h"
#include "ui/main/HistoryKeeper.h"
#include "ui/main/PageController.h"
#include "ui/main/frmmain.h"
#include "ui/scheme/ExportDialog.h"
#include "ui/scheme/SchemeWindow.h"
#include "ui/scheme/SchemesDialog.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif
#include <QStyleFactory>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Long enough to read twice; the note goes by itself.
constexpr int kUnsavedNoteMs = 6000;
constexpr int kUnsavedNoteMargin = 4;

ScreenMetrics twipsOf(const DisplayMetrics& display) {
    return {display.widthTwips(), display.heightTwips(), display.twipsPerPixelX,
            display.twipsPerPixelY};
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
    export_.reset();
    schemes_.reset();
    scheme_.reset();
    about_.reset();
    main_.reset();
    controller_.reset();
}

std::unique_ptr<Program> Program::start(Platform& platform, const ProgramOptions& options) {
    std::unique_ptr<Program> program(new Program(platform));
    Program& p = *program;
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Qt's raster engine splits a long fill over the global thread pool's threads and waits for
    // them; starting them costs the first frame more than the window's small pictures gain, and
    // each keeps a stack and a heap of its own. One worker paints the same pixels.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    registerFontSubstitutes();
    // Before any widget: texts are looked up once, when a control is made.
    p.translator_ = loadTranslator(options.language);
    if (p.translator_) {
        QCoreApplication::installTranslator(p.translator_.get());
    }
    p.environment_.language = options.language;

    // 2. Program directory.
    p.environment_.AppDir = withTrailingSeparator(options.programDirectory);

    // 3. Settings file; a file that cannot be read leaves the record empty, so defaults apply.
    if (!options.settingsFile.empty()) {
        p.iniFile_ = options.settingsFile;
    } else if (!options.userConfigDirectory.empty()) {
        p.iniFile_ = settingsFilePath(p.environment_.AppDir, options.userConfigDirectory);
    }
    if (!p.iniFile_.empty()) {
        ReadIni(p.iniFile_, p.IniData);
    }
    p.asRead_ = p.IniData;
    p.keeper_ = std::make_unique<RecordKeeper>(p.iniFile_, p.IniData);
    p.programPath_ = options.programPath;
    // Only named here: the window reads it once its menu is first wanted.
    if (!options.userConfigDirectory.empty()) {
        p.userSettings_ = UserSettings(UserSettings::fileIn(options.userConfigDirectory));
    }

    // 4. Main window, hidden, and its strip images.
    p.controller_ = std::make_unique<PageController>(platform, p.userSettings_);
    p.controller_->setPaletteLanguage(options.language == Language::English
                                          ? PaletteLanguage::English
                                          : PaletteLanguage::Japanese);
    // Read once the first frame is drawn.
    p.historyKeeper_ = std::make_unique<HistoryKeeper>(
        *p.controller_, KeptHistory(KeptHistory::fileIn(options.userConfigDirectory)));
    p.schemesFolder_ = SchemeStore::folderIn(options.userDataDirectory);
    p.main_ = std::make_unique<frmmain>(platform, p.environment_, *p.controller_);
    frmmain& main = *p.main_;
    main.Form_Load();
    main.LoadStrip();

    // 5. Colour depth.
    const DeviceDepth depth = platform.deviceDepth();
    p.environment_.ColorDepth = colorDepthText(depth.bitsPerPixel, depth.planes);

    // 6. Saved options and the clamped position.
    p.display_ = platform.screen();
    const DisplayMetrics& display = p.display_;
    Options saved = applySettings(p.IniData, twipsOf(display));
    // Unavailable, it stays off; shutdown writes the saved value back as it was read.
    saved.frontOn = saved.frontOn && platform.canKeepAbove();
    p.controller_->setOptions(saved);

    // A place from which the window could not be taken hold of is an evident fault.
    std::vector<PixelRect> screens;
    for (const QRect& area : platform.screenAreas()) {
        screens.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    keepTitleBarOnScreen(p.IniData, twipsOf(display), screens, main.width());

    // 7. Position and size.
    main.move(int(std::nearbyint(p.IniData.WinLeft / display.twipsPerPixelX)),
              int(std::nearbyint(p.IniData.WinTop / display.twipsPerPixelY)));

    // 8. Strip.
    main.ShowStrip();

    // 9. Code labels.
    main.showCodes();

    // 10. Layout.
    main.layoutControls();

    p.about_ = std::make_unique<frmabout>(platform, &main);
    frmabout& about = *p.about_;
    connect(&about, &frmabout::splashFinished, &p, &Program::showMainWindow);
    connect(&main, &frmmain::aboutRequested, &about, &frmabout::showAbout);
    connect(&main, &frmmain::schemeRequested, &p, &Program::showSchemeWindow);
    connect(&main, &frmmain::exportRequested, &p, &Program::showExportDialog);
    connect(&main, &frmmain::schemesRequested, &p, &Program::showSchemesDialog);
    connect(&main, &frmmain::unloading, &p, &Program::shutdown);
    p.keepSettingsCurrent();

    // 11. Splash decision.
    if (options.skipSplash) {
        about.skipSplash();
    } else {
        about.ShowSplash();
    }
    return program;
}

// color.ini follows the window's place and the options while the program runs, so a kill
// loses nothing once a change has settled; the session manager's save request writes it too.
void Program::keepSettingsCurrent() {
    moveSettle_ = new QTimer(this);
    moveSettle_->setSingleShot(true);
    moveSettle_->setInterval(kMoveSettleMs);
    connect(moveSettle_, &QTimer::timeout, this, &Program::saveSettings);
    optionSave_ = new QTimer(this);
    optionSave_->setSingleShot(true);
    optionSave_->setInterval(0);
    connect(optionSave_, &QTimer::timeout, this, &Program::saveSettings);

    main_->installEventFilter(this);
    about_->installEventFilter(this);
    connect(controller_.get(), &PageController::optionsChanged, this, &Program::optionChanged);
    connect(controller_.get(), &PageController::userSettingsWritten, this,
            &Program::followUserSettingsWrite);
    connect(historyKeeper_.get(), &HistoryKeeper::written, this, [this](bool written) {
        if (written) {
            historyLossTold_ = false;
        } else if (!std::exchange(historyLossTold_, true)) {
            tellUnsaved(historyKeeper_->file().file(), {});
        }
    });
#if QT_CONFIG(sessionmanager)
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::commitDataRequest, this, &Program::commitSession);
        connect(application, &QGuiApplication::saveStateRequest, this, &Program::registerRestart);
    }
#endif
}

bool Program::eventFilter(QObject* watched, QEvent* event) {
    // The splash or the main window, whichever shows first, draws the first frame; the event
    // loop comes back to the timer only once that frame is out.
    if (!framed_ && event->type() == QEvent::Paint) {
        framed_ = true;
        QTimer::singleShot(0, this, &Program::afterFirstFrame);
    }
    // Each move is captured at once, so a lost display still writes the latest place.
    if (watched == main_.get() && event->type() == QEvent::Move && !ending_) {
        capture();
        moveSettle_->start();
    }
    return QObject::eventFilter(watched, event);
}

void Program::optionChanged() {
    if (!ending_) {
        capture();
        optionSave_->start();
    }
}

void Program::saveSettings() {
    if (!ending_) {
        capture();
        followRecordWrite(keeper_->save());
    }
}

void Program::followRecordWrite(bool written) {
    const IniWriteResult& last = keeper_->lastWrite();
    if (last.outcome == IniWriteResult::Outcome::Written) {
        recordLossTold_ = false;
    } else if (!written && last.outcome == IniWriteResult::Outcome::Failed &&
               !std::exchange(recordLossTold_, true)) {
        // A read-only color.ini is kept as the user made it, and says nothing.
        tellUnsaved(iniFile_, last.error);
    }
}

void Program::followUserSettingsWrite(bool written) {
    if (written) {
        userSettingsLossTold_ = false;
    } else if (!std::exchange(userSettingsLossTold_, true)) {
        tellUnsaved(userSettings_.file(), {});
    }
}

// One line on standard error, and a passing note over the window the user can see as it
// happens, in a window of its own, so the main window's pixels stay as they are.
void Program::tellUnsaved(const std::filesystem::path& file, const std::error_code& error) {
    const QString where = QFile::decodeName(QByteArray::fromStdString(file.string()));
    const QString line = error ? tr("tintwell: %1 に設定を保存できません: %2")
                                     .arg(where, QString::fromLocal8Bit(error.message().c_str()))
                               : tr("tintwell: %1 に設定を保存できません").arg(where);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    if (!unsavedNote_) {
        unsavedNote_ = new TransientNote(main_.get());
    }
    const QPoint corner = main_->mapToGlobal(QPoint(kUnsavedNoteMargin, main_->height() * 2 / 3));
    unsavedNote_->showAt(tr("設定を保存できません。次の変更のときにもう一度保存します。"), corner,
                         kUnsavedNoteMs);
}

#if QT_CONFIG(sessionmanager)
// Qt registers its restart command after the save request is answered, for a global save
// (logout) as for a local one; both requests set ours.
void Program::commitSession(QSessionManager& manager) {
    registerRestart(manager);
    if (!ending_) {
        capture();
        followRecordWrite(keeper_->write());
    }
}

void Program::registerRestart(QSessionManager& manager) const {
    if (!programPath_.empty()) {
        manager.setRestartCommand(
            {QFile::decodeName(QByteArray::fromStdString(programPath_)), QStringLiteral("/pas")});
    }
    manager.setRestartHint(QSessionManager::RestartIfRunning);
}
#endif

// Where the main window is shown: when the splash ends, or at once on the road without it.
// What it shows now is what the file says, so only a change from here on is written.
void Program::showMainWindow() {
    mainShown_ = true;
    main_->show();
    if (controller_->options().frontOn) {
        platform_.setTopmost(main_.get(), true);
    }
    capture();
    keeper_->markSaved();
}

// The colour check costs nothing until it is first wanted; then it stays, hidden when closed.
void Program::showSchemeWindow() {
    if (ending_) {
        return;
    }
    if (!scheme_) {
        scheme_ = std::make_unique<SchemeWindow>(*controller_);
        scheme_->setWindowIcon(main_->windowIcon());
        scheme_->restorePlace(main_->frameGeometry());
        connect(scheme_.get(), &SchemeWindow::exportRequested, this, &Program::showExportDialog);
        connect(scheme_.get(), &SchemeWindow::schemesRequested, this, &Program::showSchemesDialog);
    }
    scheme_->show();
    bringForward(platform_, scheme_.get(), {});
}

void Program::afterFirstFrame() {
    if (!ending_) {
        historyKeeper_->load();
    }
}

void Program::showExportDialog() {
    if (ending_) {
        return;
    }
    if (!export_) {
        //: The title of the window of the page's exports
        export_ = std::make_unique<ExportDialog>(*controller_, ExportDialog::tr("ページを書き出す"),
                                                 ExportDialog::pageChoices(*controller_));
        export_->setWindowIcon(main_->windowIcon());
    }
    export_->show();
    bringForward(platform_, export_.get(), {});
}

void Program::showSchemesDialog() {
    if (ending_) {
        return;
    }
    if (!schemes_) {
        schemes_ = std::make_unique<SchemesDialog>(*controller_, SchemeStore(schemesFolder_));
        schemes_->setWindowIcon(main_->windowIcon());
    } else {
        schemes_->reload();
    }
    schemes_->show();
    bringForward(platform_, schemes_.get(), {});
}

void Program::capture() {
    const Options& options = controller_->options();
    if (!mainShown_) {
        captureOptions(IniData, options);
    } else {
        const DisplayMetrics& display = display_;
        const QPoint own = main_->frameGeometry().topLeft();
        std::optional<PixelPoint> normal;
        if (const std::optional<QPoint> placement = platform_.normalPlacement(main_.get())) {
            normal = PixelPoint{placement->x(), placement->y()};
        }
        captureSettings(IniData, options, normal, own.x() * display.twipsPerPixelX,
                        own.y() * display.twipsPerPixelY, twipsOf(display));
    }
    // What this desktop cannot give stays as it was read, for a desktop that can.
    keepAsRead(IniData, asRead_, {!platform_.canReportPlace(), !platform_.canKeepAbove()});
    keeper_->capture(IniData);
}

// Runs once, however the end comes; the write leaves nothing for the exit to write again.
void Program::shutdown() {
    if (ending_) {
        return;
    }
    ending_ = true;
    moveSettle_->stop();
    optionSave_->stop();
    capture();
    followRecordWrite(keeper_->close());
    // It closes with the main window, keeping its place.
    if (scheme_) {
        scheme_->close();
    }
    for (QWidget* window :
         {static_cast<QWidget*>(export_.get()), static_cast<QWidget*>(schemes_.get())}) {
        if (window) {
            window->close();
        }
    }
    Q_EMIT finished(0);
}

void Program::end() {
    about_->allowClose();
    shutdown();
    about_->close();
    main_->close();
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
