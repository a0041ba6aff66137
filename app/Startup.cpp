#include "app/Startup.h"

#include "app/Version.h"
#include "platform/ProgramInfo.h"

#include <cstdio>
#include <cstring>

const char* const kUsage = "Usage: tintwell [--help] [--version] [--] [/pas]\n"
                           "Tintwell chooses web-safe colours for a web page.\n"
                           "  /pas       start without the splash window\n"
                           "  --help     show this help and exit\n"
                           "  --version  show the version and exit\n"
                           "  --         end of options: what follows is the command line\n"
                           "On a Wayland desktop whose X server (XWayland) answers, Tintwell runs\n"
                           "as an X11 program, which keeps its place and can stay on top; set\n"
                           "QT_QPA_PLATFORM=wayland (or xcb) to choose yourself.\n";

bool skipsSplash(const std::string& commandLine) {
    const std::size_t start = commandLine.find_first_not_of(' ');
    const std::string text = start == std::string::npos ? std::string() : commandLine.substr(start);
    return text.substr(0, 4) == "/pas";
}

std::optional<int> answerCommandLine(int argc, const char* const* argv) {
    const int end = endOfOptions(argc, argv);
    for (int i = 1; i < end; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Tintwell %d.%d\n", kVersionMajor, kVersionMinor);
            return 0;
        }
        if (std::strncmp(argv[i], "--", 2) == 0) {
            std::fprintf(stderr, "tintwell: unknown option '%s'\n%s", argv[i], kUsage);
            return 2;
        }
    }
    return std::nullopt;
}
