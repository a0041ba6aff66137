/*
 * Finds where the program runs from and turns its command line into plain text, with endOfOptions
 * deciding where that text starts.
 */
#include "platform/ProgramInfo.h"

#include <cstring>
#include <filesystem>
#include <system_error>

std::string executablePath(const char* argv0) {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) {
        // A relative argv0 is resolved against the current directory; PATH is not searched.
        exe = std::filesystem::absolute(argv0 ? argv0 : "", error);
    }
    return exe.string();
}

std::string executableDirectory(const char* argv0) {
    return std::filesystem::path(executablePath(argv0)).parent_path().string();
}

std::string withTrailingSeparator(std::string path) {
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

int endOfOptions(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            return i;
        }
    }
    return argc;
}

std::string commandLineText(int argc, const char* const* argv) {
    const int end = endOfOptions(argc, argv);
    // For "prog -x -- a b" end is 2 and first is 3, giving "a b". A final "--" makes first equal
    // argc, so the text is empty.
    const int first = end < argc ? end + 1 : 1;
    std::string text;
    for (int i = first; i < argc; ++i) {
        if (i > first) {
            text += ' ';
        }
        text += argv[i];
    }
    return text;
}
