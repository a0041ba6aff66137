#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// The pick history kept across runs, when the user asks for it: "history" beside tintwell.conf,
// one entry a line. It is kept by the settings files' rules (settings/SafeFile.h): read only
// when it is the user's own plain file in a folder nobody else may change, never through a link,
// and written whole or not at all, private to the user.
class KeptHistory {
public:
    // Ten entries of a dozen bytes fit many times over.
    static constexpr std::size_t kMaxFileSize = 4096;
    static constexpr std::size_t kMaxEntryBytes = 64;

    // An empty path keeps nothing: nothing is read and every write fails.
    explicit KeptHistory(std::filesystem::path file = {});

    // <dir>/tintwell/history; empty for an empty dir.
    static std::filesystem::path fileIn(const std::filesystem::path& userConfigDirectory);

    const std::filesystem::path& file() const { return file_; }

    // The newest `most` lines, oldest first; lines of control characters or longer than
    // kMaxEntryBytes are dropped. Nothing for a missing, refused or too large file.
    std::vector<std::string> read(std::size_t most) const;
    // Makes the folder (private) as needed; false when the file could not be written. An entry
    // with a line break or longer than kMaxEntryBytes fails the write.
    bool write(const std::vector<std::string>& entries) const;
    // True when no file is left.
    bool remove() const;

private:
    std::filesystem::path file_;
};
