#pragma once

#include "settings/SafeFile.h"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <system_error>

// Files the user names in a file dialog, in any folder they may write or read.

// Writes text as the file, whole or not at all: a complete new file takes the name at once, in
// place of any file there, with that file's permissions (a new one gets 0666 less the umask). A
// link at the name is followed only when it is the user's own and points to a name that is no
// link itself; a link of anyone else's is refused (operation_not_permitted), as is a name that
// holds something other than a plain file (is_a_directory for a folder, invalid_argument for a
// FIFO, a device or a socket).
std::error_code writeChosenFile(const std::filesystem::path& file, std::string_view text);

// Reads at most limit bytes of the file, through links, never blocking on a FIFO or a device,
// which are refused with anything else that is not a plain file.
OwnFileRead readChosenFile(const std::filesystem::path& file, std::size_t limit);
