#pragma once

#include "platform/Platform.h"
#include "settings/IniRecord.h"
#include "settings/UserSettings.h"
#include "ui/common/Language.h"
#include "ui/main/RunEnvironment.h"

#include <QObject>
#include <QtGui/qtguiglobal.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

class QTranslator;
class frmabout;
class ExportDialog;
class frmmain;
class HistoryKeeper;
class PageController;
class QSessionManager;
class QTimer;
class RecordKeeper;
class SchemeWindow;
class SchemesDialog;
class TransientNote;

struct ProgramOptions {
    // Where the executable lies; AppDir is made from it.
    std::string programDirectory;
    // The user's own configuration folder, for color.ini when the program's folder cannot keep
    // it (ignored for it when settingsFile is given; with neither, no color.ini is read or
    // written), and for tintwell.conf, which is kept nowhere without it.
    std::filesystem::path userConfigDirectory;
    std::filesystem::path settingsFile;
    // The user's own data folder, where saved schemes are kept; none are without it.
    std::filesystem::path userDataDirectory;
    // The command line asked for the road without splash.
    bool skipSplash = false;
    // The interface's language; start-up loads its translation before any window exists.
    Language language = Language::Japanese;
    // The executable's absolute path: a session manager restarts it with "/pas". Empty leaves
    // the toolkit's own restart command.
    std::string programPath;
};

// The running program: what start-up builds (the environment, the settings record and both
// windows) and the shutdown sequence that ends it.
class Program : public QObject {
    Q_OBJECT
public:
    // Start-up after the single-instance test: stages 2 to 11. Returns with the splash running,
    // or on the road without splash with the main window shown.
    static std::unique_ptr<Program> start(Platform& platform, const ProgramOptions& options);
    ~Program() override;

    frmmain& main() const { return *main_; }
    frmabout& about() const { return *about_; }
    const RunEnvironment& environment() const { return environment_; }
    PageController& controller() const { return *controller_; }
    // The colour check, made when the menu first asks for it; nullptr until then.
    SchemeWindow* scheme() const { return scheme_.get(); }
    // The page's export and the saved schemes, made when first asked for; nullptr until then.
    ExportDialog* exportDialog() const { return export_.get(); }
    SchemesDialog* schemes() const { return schemes_.get(); }
    HistoryKeeper& historyKeeper() const { return *historyKeeper_; }
    const IniRecord& settings() const { return IniData; }
    const std::filesystem::path& settingsFile() const { return iniFile_; }

    // Brings the window the user had in front last to the front: the About box while it is
    // open, else the main window; with the later launch's token where it brought one.
    void bringToFront(const ActivationRequest& request = {});

    // Ends the program its ordinary way, whatever is open (About box, splash, menu, help): a
    // signal or the end of the session asks for this.
    void end();

    // A moved window is written once it has stayed put this long.
    static constexpr int kMoveSettleMs = 500;

Q_SIGNALS:
    // The shutdown sequence has saved the settings; the program ends with this status.
    void finished(int status);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Program(Platform& platform);
    void keepSettingsCurrent();
    void showMainWindow();
    void showSchemeWindow();
    void showExportDialog();
    void showSchemesDialog();
    // Once the first window has drawn its first frame: what start-up leaves for later.
    void afterFirstFrame();
    void shutdown();
    // The window's place and the options into IniData and the keeper, not yet written.
    void capture();
    void optionChanged();
    void saveSettings();
    // After a write of color.ini or of tintwell.conf: a loss is told once, and told again only
    // after a write has succeeded since.
    void followRecordWrite(bool written);
    void followUserSettingsWrite(bool written);
    void tellUnsaved(const std::filesystem::path& file, const std::error_code& error);
#if QT_CONFIG(sessionmanager)
    void commitSession(QSessionManager& manager);
    void registerRestart(QSessionManager& manager) const;
#endif

    Platform& platform_;
    // Installed while the program runs; the windows' texts were looked up through it.
    std::unique_ptr<QTranslator> translator_;
    RunEnvironment environment_;
    // The options of the program's own that color.ini does not hold.
    UserSettings userSettings_;
    IniRecord IniData;
    // The record as the file gave it, for the fields the desktop cannot honour.
    IniRecord asRead_;
    std::filesystem::path iniFile_;
    // The screen as start-up measured it; the capture at shutdown converts with the same.
    DisplayMetrics display_;
    std::unique_ptr<PageController> controller_;
    std::unique_ptr<frmmain> main_;
    std::unique_ptr<frmabout> about_;
    std::unique_ptr<SchemeWindow> scheme_;
    std::unique_ptr<ExportDialog> export_;
    std::unique_ptr<SchemesDialog> schemes_;
    std::unique_ptr<HistoryKeeper> historyKeeper_;
    std::filesystem::path schemesFolder_;
    bool framed_ = false;
    std::unique_ptr<RecordKeeper> keeper_;
    QTimer* moveSettle_ = nullptr;
    // Made when a change is first lost, so the window has no trace of it otherwise.
    TransientNote* unsavedNote_ = nullptr;
    bool recordLossTold_ = false;
    bool userSettingsLossTold_ = false;
    bool historyLossTold_ = false;
    // Zero interval: a command that sets several check marks is written once, when done.
    QTimer* optionSave_ = nullptr;
    std::string programPath_;
    // Until the main window is shown its place is the one start-up gave it, from the record.
    bool mainShown_ = false;
    bool ending_ = false;
};
