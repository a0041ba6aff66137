#pragma once

#include "settings/UniqueFd.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>

// The rules every settings file of the user's is kept by: only a plain file of the user's own
// with a single name is read or written, in a folder that nobody but the user and root can
// change (or a sticky one); a symlink the user made is followed once when its target passes the
// same checks. Each check is made on a descriptor that is then used, so nothing can be swapped
// in between check and use.

// Whoever can write a folder can put any file, link or hard link under our name in it. Root
// and the user are trusted; a sticky folder keeps others from replacing what we made there.
bool isSafeFolder(const struct stat& info);

// A second name could be someone else's file that was linked here.
bool isOwnPlainFile(const struct stat& info);

// One path component: not empty, not "." or "..", no slash.
bool isPlainName(const std::string& name);

// The folder part of a path ("." when there is none) and its last component.
std::pair<std::string, std::string> splitPath(const std::string& path);

// The folder, opened relative to at, when it is safe; invalid otherwise.
UniqueFd openSafeFolder(int at, const std::string& folder);

// Where a link's target lies: its safe folder and its name there.
struct LinkTarget {
    UniqueFd folder;
    std::string name;
};

// The target of the link name in folder when the link is the user's own and the target's
// folder is safe and the target's name plain. The target itself is not looked at: whoever
// opens it checks what it is. A link of anyone else, or one that is no link, gives nothing.
std::optional<LinkTarget> followOwnLink(int folder, const std::string& name);

// Creates folder and its missing parents, each private to the user. A failure shows later,
// when the file in it is opened.
void makePrivateFolders(const std::filesystem::path& folder);
