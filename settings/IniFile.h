#pragma once

#include "settings/IniRecord.h"

#include <filesystem>
#include <string>

// Reads the first 10 bytes of the file (created empty when missing) into record; bytes the
// file lacks read as 0. On any failure the record is all zero and false is returned.
// Only a plain file of the user's own with a single name is opened, in a folder that nobody
// but the user and root can change (or a sticky one); a symlink the user made is followed
// once when its target passes the same checks. Nothing is ever created through a link.
bool ReadIni(const std::filesystem::path& file, IniRecord& record);

// Writes the 10 bytes at offset 0 in place: no truncation, no replacement of the file, so any
// bytes after the record and the file's identity survive. Opens the file as ReadIni does.
bool WriteIni(const std::filesystem::path& file, const IniRecord& record);

// color.ini beside the program when the user can keep it there and the program's folder is
// safe as ReadIni defines it, else in the user's own configuration directory
// (userConfigDir/tintwell, created 0700 when missing); empty when there is neither.
std::filesystem::path settingsFilePath(const std::string& appDir,
                                       const std::filesystem::path& userConfigDir);
