#pragma once

#include "platform/Platform.h"
#include "settings/IniRecord.h"
#include "ui/main/Module.h"

#include <QObject>

#include <filesystem>
#include <memory>
#include <string>

class frmabout;
class frmmain;

struct ProgramOptions {
    // Where the executable lies; AppDir is made from it.
    std::string programDirectory;
    // The user's own configuration folder, for color.ini when the program's folder cannot keep
    // it. Ignored when settingsFile is given; with neither, no settings file is read or written.
    std::filesystem::path userConfigDirectory;
    std::filesystem::path settingsFile;
    // The command line asked for the road without splash.
    bool skipSplash = false;
};

// The running program: what start-up builds (the module values, the settings record and both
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
    const Module& module() const { return module_; }
    const IniRecord& settings() const { return IniData; }
    const std::filesystem::path& settingsFile() const { return iniFile_; }

    // Brings the window the user had in front last to the front: the About box while it is
    // open, else the main window; with the later launch's token where it brought one.
    void bringToFront(const ActivationRequest& request = {});

Q_SIGNALS:
    // The shutdown sequence has saved the settings; the program ends with this status.
    void finished(int status);

private:
    explicit Program(Platform& platform);
    void showMainWindow();
    void shutdown();

    Platform& platform_;
    Module module_;
    IniRecord IniData;
    // The record as the file gave it, for the fields the desktop cannot honour.
    IniRecord asRead_;
    std::filesystem::path iniFile_;
    // The screen as start-up measured it; the capture at shutdown converts with the same.
    DisplayMetrics display_;
    std::unique_ptr<frmmain> main_;
    std::unique_ptr<frmabout> about_;
};
