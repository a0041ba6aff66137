#include "app/Startup.h"

bool skipsSplash(const std::string& commandLine) {
    const std::size_t start = commandLine.find_first_not_of(' ');
    const std::string text = start == std::string::npos ? std::string() : commandLine.substr(start);
    return text.substr(0, 4) == "/pas";
}
