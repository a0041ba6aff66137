#pragma once

#include "settings/UniqueFd.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <utility>

// The rules every settings file of the user's is kept by: only a plain file of the user's own
// with a single name is read or written, in a folder that nobody but the user and root can
// change (or a sticky one), reached through such folders only; a symlink the user made is
// followed once when its target passes the same checks. Each check is made on a descriptor that
// is then used, so nothing can be swapped in between check and use.

// Whoever can write a folder can put any file, link or hard link under our name in it. Root
// and the user are trusted; a sticky folder keeps others from replacing what we made there.
bool isSafeFolder(const struct stat& info);

// A second name could be someone else's file that was linked here.
bool isOwnPlainFile(const struct stat& info);

// One path component: not empty, not "." or "..", no slash.
bool isPlainName(const std::string& name);

// The folder part of a path ("." when there is none) and its last component.
std::pair<std::string, std::string> splitPath(const std::string& path);

// The folder, reached from at (from the root for an absolute path, from the working folder for
// AT_FDCWD), when every folder on the way is safe and every link on the way is root's or the
// user's, as sudo and ssh check their paths: whoever could change a folder on the way could
// send the rest of the path anywhere. Invalid otherwise.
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

// How a complete new file takes its name.
enum class Placing {
    Replace, // renamed over the file of that name, if any
    NewOnly, // linked to the name, which must still be free: EEXIST otherwise
};

// Writes text as a new file named name in folder: the file has that name only once it is
// complete and flushed, and the folder is flushed after, so the name holds the old file or the
// new one at every moment, also across a crash. The file is made with mode (less the umask),
// and the user may always read and write it. A crash can leave the new file beside the old one
// as .<name>.XXXXXXXX, whole where the file system can name a file once it is complete, else
// maybe part-written; removeLeftovers removes those.
std::error_code writeWholeFile(int folder, const std::string& name, std::string_view text,
                               mode_t mode, Placing placing);

// Removes the new files that writers of name killed before they placed them, each a plain file
// of the user's own that no live writer still holds.
void removeLeftovers(int folder, const std::string& name);

// A file read whole, at most limit bytes of it.
struct OwnFileRead {
    enum class Status {
        Read,
        Missing,  // no entry of that name
        Refused,  // not a plain file of the user's own with one name: a link, a FIFO, a folder
        TooLarge, // more than limit bytes
        Failed,   // the system would not open or read it
    };
    Status status = Status::Failed;
    std::string text;
    std::error_code error;
};

// The plain file of the user's own name in folder, never through a link and never blocking on
// a FIFO or a device.
OwnFileRead readOwnFile(int folder, const std::string& name, std::size_t limit);

// The rest of an open file into read, at most limit bytes; a longer file is TooLarge.
void readToLimit(int fd, std::size_t limit, OwnFileRead& read);
