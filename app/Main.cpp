#include "app/Main.h"

#include "app/Application.h"
#include "app/Program.h"
#include "app/Startup.h"
#include "platform/ActivationRequest.h"
#include "platform/DisplayBackend.h"
#include "platform/DisplayConnection.h"
#include "platform/OneHeap.h"
#include "platform/PlatformChoice.h"
#include "platform/PlatformFactory.h"
#include "platform/ProgramInfo.h"
#include "platform/SessionConnection.h"
#include "platform/SignalNotifier.h"
#include "platform/SingleInstance.h"
#include "platform/UserDirectories.h"
#include "settings/RecordKeeper.h"

#include <csignal>
#include <memory>

int Main(int argc, char** argv) {
    useOneHeap();
    // Before anything that can wait: a signal until the program runs ends it at once, status 0.
    endAtOnceOnSignals({SIGTERM, SIGHUP, SIGINT});
    // The locale chooses the language of --help and of the window alike.
    const Language language = systemLanguage();
    // Answered before any window, connection or file is opened.
    if (const std::optional<int> status = answerCommandLine(argc, argv, language)) {
        return *status;
    }
    // Taken before Qt removes its own options from the arguments.
    const std::string commandLine = commandLineText(argc, argv);
    // Qt reads only the options before a "--"; no display ends the program with one line.
    QtArguments qtArguments(argc, argv);
    // On a Wayland desktop whose XWayland answers, X11 unless the user chose a platform;
    // before any thread starts, since the test of the X server forks.
    if (qtArguments.platformOption().empty()) {
        choosePlatformBeforeQt();
    }
    // The launcher's tokens, before Qt's X11 platform removes DESKTOP_STARTUP_ID.
    const ActivationRequest x11Launch = ActivationRequest::fromEnvironment(false);
    const ActivationRequest waylandLaunch = ActivationRequest::fromEnvironment(true);
    // The application opens the session manager's connection; its loss must not end us.
    keepRunningWithoutSessionManager();
    const std::unique_ptr<QApplication> made =
        openApplication(qtArguments, [](int& qtArgc, char** qtArgv) {
            return std::make_unique<Application>(qtArgc, qtArgv);
        });
    auto& application = static_cast<Application&>(*made);
    // A lost display still leaves the settings captured last in color.ini.
    watchForDisplayLoss(&RecordKeeper::saveLive);

    // 1. Single instance: a later launch wakes the running one and ends here.
    const bool wayland = runningBackend() == DisplayBackend::Wayland;
    std::unique_ptr<SingleInstance> instance = SingleInstance::tryBecomePrimaryOnDisplay(
        QStringLiteral("Tintwell"), qtArguments, wayland ? waylandLaunch : x11Launch);
    if (!instance) {
        return 0;
    }

    // From here on the end of the system's or the terminal's session ends the program its
    // ordinary way, once the event loop runs, however early it comes.
    SignalNotifier endSignals({SIGTERM, SIGHUP, SIGINT});
    const std::unique_ptr<Platform> platform = createPlatform();
    ProgramOptions options;
    options.programPath = executablePath(argc > 0 ? argv[0] : nullptr);
    options.programDirectory = executableDirectory(argc > 0 ? argv[0] : nullptr);
    options.userConfigDirectory = userConfigDirectory();
    options.userDataDirectory = userDataDirectory();
    options.skipSplash = skipsSplash(commandLine);
    options.language = language;
    std::unique_ptr<Program> program = Program::start(*platform, options);
    QObject::connect(instance.get(), &SingleInstance::activationRequested, program.get(),
                     &Program::bringToFront);
    QObject::connect(program.get(), &Program::finished, &application, &QCoreApplication::exit);
    QObject::connect(&endSignals, &SignalNotifier::received, program.get(), &Program::end);
    QObject::connect(&application, &Application::quitRequested, program.get(), &Program::end);

    // 12. The event loop; shutdown ends it, and the About window goes with the program.
    const int status = QApplication::exec();
    if (displayTeardownMayHang()) {
        // Everything is written by now; only the lock and the socket are the program's to end.
        instance.reset();
        endProcess(status);
    }
    program.reset();
    return status;
}
