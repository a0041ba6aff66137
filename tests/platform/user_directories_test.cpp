/*
 * Checks that the configuration and cache folders come byte for byte from the environment, with
 * the account database standing in for a missing or empty HOME. Each table row installs its three
 * variables through scope guards, asks for both folders and puts the old environment back before
 * the next row starts.
 */
#include "platform/UserDirectories.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

// Sets or unsets one variable for the length of a scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied before set() runs, because getenv's pointer may go stale once
        // the variable changes.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        set(value);
    }
    ~ScopedEnvironment() { set(old_); }

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    const char* name_;
    // Empty when the variable was unset before, so the destructor unsets it again instead of
    // leaving an empty string.
    std::optional<std::string> old_;
};

std::string accountHome() {
    const passwd* entry = ::getpwuid(::geteuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// "\xe9" is é in Latin-1 and no valid UTF-8: the folder keeps that very byte.
TEST(UserDirectories, AreTheEnvironmentsBytes) {
    // A relative or empty XDG value is passed over for HOME, while an absolute one holds even when
    // HOME is empty.
    const struct {
        std::optional<std::string> home;
        std::optional<std::string> configHome;
        std::optional<std::string> cacheHome;
        std::string config;
        std::string cache;
    } cases[] = {
        {"/home/caf\xe9", std::nullopt, std::nullopt, "/home/caf\xe9/.config",
         "/home/caf\xe9/.cache"},
        {"/home/u", "/srv/conf\xe9ig", "/srv/c\xe9\xff", "/srv/conf\xe9ig", "/srv/c\xe9\xff"},
        {"/home/u", "relative/config", "", "/home/u/.config", "/home/u/.cache"},
        {std::nullopt, std::nullopt, std::nullopt, accountHome() + "/.config",
         accountHome() + "/.cache"},
        {"", "/x", std::nullopt, "/x", accountHome() + "/.cache"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        const ScopedEnvironment home("HOME", c.home);
        const ScopedEnvironment config("XDG_CONFIG_HOME", c.configHome);
        const ScopedEnvironment cache("XDG_CACHE_HOME", c.cacheHome);
        EXPECT_EQ(userConfigDirectory(), c.config);
        EXPECT_EQ(userCacheDirectory(), c.cache);
    }
}

} // namespace
