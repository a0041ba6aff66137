#pragma once

#include "settings/IniRecord.h"

#include <filesystem>
#include <string>

// Reads the first 10 bytes of the file (created empty when missing) into record; bytes the
// file lacks read as 0. On any failure the record is all zero and false is returned.
bool ReadIni(const std::filesystem::path& file, IniRecord& record);

// Writes the 10 bytes at offset 0 in place: no truncation, no replacement of the file, so any
// bytes after the record and the file's identity survive.
bool WriteIni(const std::filesystem::path& file, const IniRecord& record);

// color.ini beside the program when the user can keep it there, else in the user's own
// configuration directory (userConfigDir/tintwell, created 0700 when missing).
std::filesystem::path settingsFilePath(const std::string& appDir,
                                       const std::filesystem::path& userConfigDir);
