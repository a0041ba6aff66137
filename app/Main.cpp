#include "app/Main.h"

#include "app/Program.h"
#include "app/Startup.h"
#include "platform/DisplayConnection.h"
#include "platform/ProgramInfo.h"
#include "platform/QtPlatform.h"
#include "platform/SingleInstance.h"
#include "platform/UserDirectories.h"

#include <QApplication>

#include <memory>

int Main(int argc, char** argv) {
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
    const std::unique_ptr<QApplication> application = openApplication(qtArguments);

    // 1. Single instance: a later launch wakes the running one and ends here.
    std::unique_ptr<SingleInstance> instance =
        SingleInstance::tryBecomePrimaryOnDisplay(QStringLiteral("Tintwell"), qtArguments);
    if (!instance) {
        return 0;
    }

    QtPlatform platform;
    ProgramOptions options;
    options.programDirectory = executableDirectory(argc > 0 ? argv[0] : nullptr);
    options.userConfigDirectory = userConfigDirectory();
    options.skipSplash = skipsSplash(commandLine);
    options.language = language;
    std::unique_ptr<Program> program = Program::start(platform, options);
    QObject::connect(instance.get(), &SingleInstance::activationRequested, program.get(),
                     &Program::bringToFront);
    QObject::connect(program.get(), &Program::finished, application.get(), &QCoreApplication::exit);

    // 12. The event loop; shutdown ends it, and the About window goes with the program.
    const int status = QApplication::exec();
    program.reset();
    return status;
}
