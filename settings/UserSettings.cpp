#include "settings/UserSettings.h"

#include "settings/ConfText.h"
#include "settings/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr const char* kFolder = "tintwell";
constexpr const char* kFileName = "tintwell.conf";
constexpr std::string_view kSnapKey = "Picker/snapToWebSafe";
constexpr int kNameAttempts = 16;

// Where the file's bytes lie once a link of the user's own is followed.
struct Place {
    UniqueFd folder;
    std::string name;
    bool throughLink = false;
};

enum class State {
    Missing, // a write creates the file
    Read,    // the text is the file's
    Kept,    // not the user's plain file, too large or unreadable: defaults, never written
};

struct Contents {
    State state = State::Kept;
    std::string text;
};

std::optional<Place> locate(const std::filesystem::path& file) {
    auto [folderPath, name] = splitPath(file.string());
    if (!isPlainName(name)) {
        return std::nullopt;
    }
    UniqueFd folder = openSafeFolder(AT_FDCWD, folderPath);
    if (!folder.valid()) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(info.st_mode)) {
        std::optional<LinkTarget> target = followOwnLink(folder.get(), name);
        if (!target) {
            return std::nullopt;
        }
        return Place{std::move(target->folder), std::move(target->name), true};
    }
    return Place{std::move(folder), std::move(name), false};
}

Contents load(const Place& place) {
    struct stat info {};
    if (::fstatat(place.folder.get(), place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        // Nothing is created through a link: a dangling one is left dangling.
        const bool missing = errno == ENOENT && !place.throughLink;
        return {missing ? State::Missing : State::Kept, {}};
    }
    // A FIFO or a device is never opened: either could block or act on the open.
    const auto size = static_cast<std::size_t>(info.st_size);
    if (!isOwnPlainFile(info) || size > UserSettings::kMaxFileSize) {
        return {};
    }
    const UniqueFd fd(::openat(place.folder.get(), place.name.c_str(),
                               O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !isOwnPlainFile(info)) {
        return {};
    }
    // One byte more than the limit tells a file that grew since its size was looked at.
    std::string text(UserSettings::kMaxFileSize + 1, '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t got = ::read(fd.get(), text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return {};
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    if (done > UserSettings::kMaxFileSize) {
        return {};
    }
    text.resize(done);
    return {State::Read, std::move(text)};
}

// Unique, not secret: the folder is the user's alone or sticky, and a name already taken is
// refused by the create or the link and tried again.
std::string temporaryName(const std::string& name) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<uint64_t> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    uint64_t mix = (uint64_t(::getpid()) << 40) ^ uint64_t(now) ^
                   (counter.fetch_add(1) + 1) * 0x9E3779B97F4A7C15u;
    std::string temp = "." + name + ".";
    for (int i = 0; i < 8; ++i) {
        mix = (mix ^ (mix >> 31)) * 0xBF58476D1CE4E5B9u;
        temp += kLetters[(mix >> 32) % (sizeof kLetters - 1)];
    }
    return temp;
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

bool fillAndFlush(int fd, std::string_view text) {
    // The umask may have taken more; the file is the user's alone, and theirs to read.
    return ::fchmod(fd, 0600) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
}

// A complete, flushed file under its temporary name takes the file's name.
bool moveIntoPlace(int folder, const std::string& temp, const std::string& name) {
    if (::renameat(folder, temp.c_str(), folder, name.c_str()) != 0) {
        ::unlinkat(folder, temp.c_str(), 0);
        return false;
    }
    return true;
}

enum class Outcome { Done, Failed, Unsupported };

// A file that has a name only once it is complete, so that a process killed while writing
// leaves nothing behind; it is renamed at once, so little can be left between the two either.
// Unsupported where the file system or a missing /proc cannot give one.
Outcome writeUnnamed(int folder, const std::string& name, std::string_view text) {
    const UniqueFd fd(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!fd.valid()) {
        return Outcome::Unsupported;
    }
    if (!fillAndFlush(fd.get(), text)) {
        return Outcome::Failed;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temp = temporaryName(name);
        if (::linkat(AT_FDCWD, self.c_str(), folder, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return moveIntoPlace(folder, temp, name) ? Outcome::Done : Outcome::Failed;
        }
        if (errno != EEXIST) {
            return Outcome::Unsupported;
        }
    }
    return Outcome::Failed;
}

bool writeNamed(int folder, const std::string& name, std::string_view text) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temp = temporaryName(name);
        UniqueFd fd(::openat(folder, temp.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd.valid() && errno == EEXIST) {
            continue;
        }
        if (!fd.valid()) {
            return false;
        }
        // close() can be the first to report a failed write-back, so its result counts.
        if (!fillAndFlush(fd.get(), text) || ::close(fd.release()) != 0) {
            ::unlinkat(folder, temp.c_str(), 0);
            return false;
        }
        return moveIntoPlace(folder, temp, name);
    }
    return false;
}

// The file holds the old text or the new one at every moment, also across a crash.
bool replaceWhole(const Place& place, std::string_view text) {
    const int folder = place.folder.get();
    Outcome outcome = writeUnnamed(folder, place.name, text);
    if (outcome == Outcome::Unsupported) {
        outcome = writeNamed(folder, place.name, text) ? Outcome::Done : Outcome::Failed;
    }
    return outcome == Outcome::Done && ::fsync(folder) == 0;
}

} // namespace

UserSettings::UserSettings(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path UserSettings::fileIn(const std::filesystem::path& userConfigDirectory) {
    // A relative path would put the file wherever the program was started.
    if (userConfigDirectory.empty()) {
        return {};
    }
    return userConfigDirectory / kFolder / kFileName;
}

bool UserSettings::snapToWebSafe() const {
    return value(kSnapKey) != "false";
}

bool UserSettings::setSnapToWebSafe(bool on) {
    return setValue(kSnapKey, on ? "true" : "false");
}

std::optional<std::string> UserSettings::value(std::string_view key) const {
    if (file_.empty() || !isConfKey(key)) {
        return std::nullopt;
    }
    const std::optional<Place> place = locate(file_);
    if (!place) {
        return std::nullopt;
    }
    const Contents contents = load(*place);
    if (contents.state != State::Read) {
        return std::nullopt;
    }
    return confValue(contents.text, key);
}

bool UserSettings::setValue(std::string_view key, std::string_view value) {
    if (file_.empty() || !isConfKey(key) || !isConfValue(value)) {
        return false;
    }
    makePrivateFolders(file_.parent_path());
    const std::optional<Place> place = locate(file_);
    if (!place) {
        return false;
    }
    const Contents contents = load(*place);
    if (contents.state == State::Kept) {
        return false;
    }
    const std::optional<std::string> text = withConfValue(contents.text, key, value);
    if (!text || text->size() > kMaxFileSize) {
        return false;
    }
    if (contents.state == State::Read && *text == contents.text) {
        return true;
    }
    return replaceWhole(*place, *text);
}
