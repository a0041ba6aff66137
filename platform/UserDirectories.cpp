/*
 * Finds the user's base folders: an environment variable comes first, then a fixed name under the
 * home folder, itself taken from HOME or the account database.
 */
#include "platform/UserDirectories.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

// Relative values are ignored, as the XDG base directory rules ask.
std::string baseDirectory(const char* variable, const char* underHome) {
    if (const char* value = std::getenv(variable); value && value[0] == '/') {
        return value;
    }
    const std::string home = userHomeDirectory();
    // Without a home the result stays empty instead of becoming "/.cache" at the root.
    return home.empty() ? std::string() : home + '/' + underHome;
}

} // namespace

std::string userHomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry yields 0 with found null, so both are tested.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || !*found->pw_dir) {
        return {};
    }
    // pw_dir points into buffer, so the returned string takes its own copy.
    return found->pw_dir;
}

std::string userConfigDirectory() {
    return baseDirectory("XDG_CONFIG_HOME", ".config");
}

std::string userDataDirectory() {
    return baseDirectory("XDG_DATA_HOME", ".local/share");
}

std::string userCacheDirectory() {
    return baseDirectory("XDG_CACHE_HOME", ".cache");
}
