#include "app/Main.h"

#include "app/Program.h"
#include "app/Startup.h"
#include "platform/ActivationRequest.h"
#include "platform/DisplayConnection.h"
#include "platform/PlatformChoice.h"
#include "platform/ProgramInfo.h"
#include "platform/QtPlatform.h"
#include "platform/SingleInstance.h"
#include "platform/UserDirectories.h"

#include <QApplication>

#include <memory>

int Main(int argc, char** argv) {
    // Answered before any window, connection or file is opened.
    if (const std::optional<int> status = answerCommandLine(argc, argv)) {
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
    const std::unique_ptr<QApplication> application = openApplication(qtArguments);

    // 1. Single instance: a later launch wakes the running one and ends here.
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    std::unique_ptr<SingleInstance> instance = SingleInstance::tryBecomePrimaryOnDisplay(
        QStringLiteral("Tintwell"), qtArguments, wayland ? waylandLaunch : x11Launch);
    if (!instance) {
        return 0;
    }

    QtPlatform platform;
    ProgramOptions options;
    options.programDirectory = executableDirectory(argc > 0 ? argv[0] : nullptr);
    options.userConfigDirectory = userConfigDirectory();
    options.skipSplash = skipsSplash(commandLine);
    std::unique_ptr<Program> program = Program::start(platform, options);
    QObject::connect(instance.get(), &SingleInstance::activationRequested, program.get(),
                     &Program::bringToFront);
    QObject::connect(program.get(), &Program::finished, application.get(), &QCoreApplication::exit);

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
