#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The program's own per-user options, those color.ini has no room for, in tintwell.conf of the
// user's configuration folder: an INI file as QSettings wrote it (settings/ConfText.h). Each
// call reads or writes the file then and there; nothing is kept in memory, nothing waits on a
// lock of another process, and no lock file is made.
//
// The file is kept by color.ini's rules (settings/SafeFile.h): only a plain file of the user's
// own with a single name, in a folder nobody but the user and root can change or a sticky
// one, reached through such folders only, or the target of the user's own link that passes
// the same checks. Anything else reads
// as defaults and is never written; nothing is ever created through a link.
//
// A write replaces the file whole or not at all: a new file (mode 0600) in the same folder,
// flushed to disk, renamed over the old one, the folder flushed, so it needs a folder it may
// write (settings/SafeFile.h, writeWholeFile). A crash can leave the new file beside the old
// one as .tintwell.conf.XXXXXXXX; the next write that succeeds removes it. Lines and sections
// the write does not understand are kept. A file larger than kMaxFileSize, or one the user may not
// read, reads as defaults, and a write leaves it as it is and fails: its bytes were never seen, so
// a rewrite could only drop them. A write whose result would be larger than that fails as well.
class UserSettings {
public:
    static constexpr std::size_t kMaxFileSize = 64 * 1024;

    // An empty path keeps nothing: every option has its default and every write fails.
    explicit UserSettings(std::filesystem::path file = {});

    // <dir>/tintwell/tintwell.conf; empty for an empty dir.
    static std::filesystem::path fileIn(const std::filesystem::path& userConfigDirectory);

    const std::filesystem::path& file() const { return file_; }

    // On unless the file says "false": a missing, unreadable or garbled file gives on.
    bool snapToWebSafe() const;
    // Makes the folder (private) as needed; false when the file could not be written.
    bool setSnapToWebSafe(bool on);

    // Any option of the program's own by "Section/key". Keys are UTF-8 with a section and a
    // name and no empty part; values are any UTF-8 text (line breaks, ; # = [ ] and quotes are
    // escaped and round-trip). A key or value that is not UTF-8, or a key without a section, is
    // refused: value gives nothing and setValue false, and the file is not touched.
    std::optional<std::string> value(std::string_view key) const;
    bool setValue(std::string_view key, std::string_view value);

private:
    std::filesystem::path file_;
};
