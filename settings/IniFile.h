#pragma once

#include "settings/IniRecord.h"

#include <filesystem>
#include <string>
#include <system_error>

// Reads the first 10 bytes of the file into record; bytes the file lacks read as 0, and a
// missing file reads as an empty one. Nothing is created and nothing is written, so a
// read-only file reads as any other. On any failure the record is all zero and false is
// returned. Only a plain file of the user's own with a single name is opened, in a folder that
// nobody but the user and root can change (or a sticky one), reached through such folders only
// (settings/SafeFile.h); a symlink the user made is followed once when its target passes the
// same checks.
bool ReadIni(const std::filesystem::path& file, IniRecord& record);

struct IniWriteResult {
    enum class Outcome {
        Written,
        // The user's own file, which they may not write (no write permission, a read-only file
        // system): it is kept as it is.
        ReadOnly,
        Failed,
    };
    Outcome outcome = Outcome::Failed;
    // Why a write failed, where the system said.
    std::error_code error;

    explicit operator bool() const { return outcome == Outcome::Written; }
};

// Writes the 10 bytes at offset 0 in place: no truncation, no replacement of the file, so any
// bytes after the record and the file's identity survive. A missing file is made whole: it has
// its name only once it holds the record, so no crash leaves it shorter. Opens the file as
// ReadIni does, and nothing is ever created through a link.
IniWriteResult WriteIni(const std::filesystem::path& file, const IniRecord& record);

// color.ini beside the program when the user can keep it there and the program's folder is
// safe as ReadIni defines it, or when a readable file of the user's own is already there (a
// read-only one is read and kept); else in the user's own configuration directory
// (userConfigDir/tintwell, created 0700 when missing); empty when there is neither.
std::filesystem::path settingsFilePath(const std::string& appDir,
                                       const std::filesystem::path& userConfigDir);
