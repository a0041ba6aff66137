#include "settings/UserSettings.h"

#include "settings/ConfText.h"
#include "settings/SafeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr const char* kFolder = "tintwell";
constexpr const char* kFileName = "tintwell.conf";
constexpr std::string_view kSnapKey = "Picker/snapToWebSafe";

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

// The file holds the old text or the new one at every moment, also across a crash; what a
// writer killed earlier left beside it goes once a write succeeds.
bool replaceWhole(const Place& place, std::string_view text) {
    const int folder = place.folder.get();
    if (writeWholeFile(folder, place.name, text, 0600, Placing::Replace)) {
        return false;
    }
    removeLeftovers(folder, place.name);
    return true;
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
