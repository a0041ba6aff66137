#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The program's own per-user options, those color.ini has no room for, in an INI file
// (tintwell.conf in the user's configuration folder). Each call reads or writes the file then and
// there; an empty path keeps nothing, and every option then has its default.
class UserSettings {
public:
    explicit UserSettings(std::filesystem::path file = {}) : file_(std::move(file)) {}

    // Where the file lies for a user configuration folder such as $XDG_CONFIG_HOME.
    static std::filesystem::path fileIn(const std::filesystem::path& userConfigDirectory);

    // On unless the file says "false": a missing, unreadable or garbled file gives on.
    bool snapToWebSafe() const;
    // Creates the folder (private) and the file as needed; false when it could not be written.
    bool setSnapToWebSafe(bool on) const;

    // A value by its "Section/key"; nothing when the file or the key is missing or unreadable.
    std::optional<std::string> value(std::string_view key) const;
    // Creates the folder and the file as needed; false when it could not be written.
    bool setValue(std::string_view key, std::string_view value);

private:
    std::filesystem::path file_;
};
