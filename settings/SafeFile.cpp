#include "settings/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace {

// The kernel's own limit on the links one path may pass through.
constexpr int kMaxLinks = 40;
constexpr int kNameAttempts = 16;
constexpr std::size_t kTemporarySuffix = 8;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::error_code lastError() {
    return {errno, std::generic_category()};
}

UniqueFd duplicate(int fd) {
    return UniqueFd(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
}

// Refusals leave EPERM in errno, failures to reach a folder what the system said.
UniqueFd refused() {
    errno = EPERM;
    return UniqueFd();
}

UniqueFd checked(UniqueFd folder) {
    struct stat info {};
    if (!folder.valid() || ::fstat(folder.get(), &info) != 0) {
        return UniqueFd();
    }
    return isSafeFolder(info) ? std::move(folder) : refused();
}

UniqueFd walk(UniqueFd from, const std::string& path, int& links);

// One component further from a safe folder: a safe folder, or a link of root's or the user's
// whose target is walked by the same rules. In a sticky folder anyone may have made a link.
UniqueFd step(const UniqueFd& folder, const std::string& name, int& links) {
    UniqueFd next(::openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!next.valid() || ::fstat(next.get(), &info) != 0) {
        return UniqueFd();
    }
    if (S_ISDIR(info.st_mode)) {
        return isSafeFolder(info) ? std::move(next) : refused();
    }
    if (!S_ISLNK(info.st_mode)) {
        errno = ENOTDIR;
        return UniqueFd();
    }
    if ((info.st_uid != ::geteuid() && info.st_uid != 0) || ++links > kMaxLinks) {
        return refused();
    }
    char buffer[PATH_MAX];
    const ssize_t length = ::readlinkat(next.get(), "", buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
        return UniqueFd();
    }
    return walk(duplicate(folder.get()), std::string(buffer, std::size_t(length)), links);
}

// Path walked from the safe folder from, or from the root when it is absolute; ".." is a step
// like any other, so the parent is checked too.
UniqueFd walk(UniqueFd from, const std::string& path, int& links) {
    UniqueFd current = path.starts_with('/')
                           ? checked(UniqueFd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)))
                           : std::move(from);
    std::size_t start = 0;
    while (current.valid() && start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string name = path.substr(start, end - start);
        start = end + 1;
        if (!name.empty() && name != ".") {
            current = step(current, name, links);
        }
    }
    return current;
}

// Unique, not secret: the folder is the user's alone or sticky, and a name already taken is
// refused by the create or the link and tried again.
std::string temporaryName(const std::string& name) {
    static std::atomic<uint64_t> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    uint64_t mix = (uint64_t(::getpid()) << 40) ^ uint64_t(now) ^
                   (counter.fetch_add(1) + 1) * 0x9E3779B97F4A7C15u;
    std::string temp = "." + name + ".";
    for (std::size_t i = 0; i < kTemporarySuffix; ++i) {
        mix = (mix ^ (mix >> 31)) * 0xBF58476D1CE4E5B9u;
        temp += kLetters[(mix >> 32) % (sizeof kLetters - 1)];
    }
    return temp;
}

bool isTemporaryNameOf(std::string_view entry, const std::string& name) {
    const std::string prefix = "." + name + ".";
    if (entry.size() != prefix.size() + kTemporarySuffix || !entry.starts_with(prefix)) {
        return false;
    }
    for (const char letter : entry.substr(prefix.size())) {
        if (std::string_view(kLetters).find(letter) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            if (put == 0) {
                errno = EIO;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// The new file is held under an flock until it has its name, so that removeLeftovers in
// another process leaves it alone; the umask may have taken the user's own access.
bool fillAndFlush(int fd, std::string_view text) {
    struct stat info {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &info) != 0) {
        return false;
    }
    const mode_t mode = (info.st_mode & 07777) | S_IRUSR | S_IWUSR;
    return (mode == (info.st_mode & 07777) || ::fchmod(fd, mode) == 0) && writeAll(fd, text) &&
           ::fsync(fd) == 0;
}

// Moves temp to name only while name is free. Renamed, the file never has two names, which
// would make it no plain file of the user's own; a link and an unlink only where the file
// system cannot rename so.
bool placeNew(int folder, const std::string& temp, const std::string& name) {
    if (::renameat2(folder, temp.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    if (::linkat(folder, temp.c_str(), folder, name.c_str(), 0) != 0) {
        return false;
    }
    ::unlinkat(folder, temp.c_str(), 0);
    return true;
}

// A complete, flushed file under its temporary name takes the file's name.
std::error_code place(int folder, const std::string& temp, const std::string& name,
                      Placing placing) {
    const bool placed = placing == Placing::Replace
                            ? ::renameat(folder, temp.c_str(), folder, name.c_str()) == 0
                            : placeNew(folder, temp, name);
    if (placed) {
        return {};
    }
    const std::error_code error = lastError();
    ::unlinkat(folder, temp.c_str(), 0);
    return error;
}

enum class Outcome { Done, Failed, Unsupported };

// A file that has a name only once it is complete, so that a process killed while writing
// leaves nothing behind; a new name is linked to it at once, and a replacing one is renamed at
// once, so little can be left between the two either. Unsupported where the file system or a
// missing /proc cannot give one.
Outcome writeUnnamed(int folder, const std::string& name, std::string_view text, mode_t mode,
                     Placing placing, std::error_code& error) {
    const UniqueFd fd(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (!fd.valid()) {
        return Outcome::Unsupported;
    }
    if (!fillAndFlush(fd.get(), text)) {
        error = lastError();
        return Outcome::Failed;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
    if (placing == Placing::NewOnly) {
        if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return Outcome::Done;
        }
        if (errno == ENOENT) {
            return Outcome::Unsupported;
        }
        error = lastError();
        return Outcome::Failed;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temp = temporaryName(name);
        if (::linkat(AT_FDCWD, self.c_str(), folder, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            error = place(folder, temp, name, placing);
            return error ? Outcome::Failed : Outcome::Done;
        }
        if (errno != EEXIST) {
            return Outcome::Unsupported;
        }
    }
    error = std::make_error_code(std::errc::file_exists);
    return Outcome::Failed;
}

std::error_code writeNamed(int folder, const std::string& name, std::string_view text, mode_t mode,
                           Placing placing) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temp = temporaryName(name);
        UniqueFd fd(::openat(folder, temp.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!fd.valid() && errno == EEXIST) {
            continue;
        }
        if (!fd.valid()) {
            return lastError();
        }
        if (!fillAndFlush(fd.get(), text)) {
            const std::error_code error = lastError();
            ::unlinkat(folder, temp.c_str(), 0);
            return error;
        }
        const std::error_code error = place(folder, temp, name, placing);
        // close() can be the first to report a failed write-back, so its result counts.
        if (::close(fd.release()) != 0 && !error) {
            return lastError();
        }
        return error;
    }
    return std::make_error_code(std::errc::file_exists);
}

} // namespace

bool isSafeFolder(const struct stat& info) {
    const uid_t user = ::geteuid();
    if (!S_ISDIR(info.st_mode) || (info.st_uid != user && info.st_uid != 0)) {
        return false;
    }
    return (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (info.st_mode & S_ISVTX) != 0;
}

bool isOwnPlainFile(const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1;
}

bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::pair<std::string, std::string> splitPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

UniqueFd openSafeFolder(int at, const std::string& folder) {
    UniqueFd start;
    std::string path = folder;
    if (!path.starts_with('/')) {
        if (at == AT_FDCWD) {
            // The working folder is reached from the root like any other.
            std::vector<char> buffer(PATH_MAX);
            if (::getcwd(buffer.data(), buffer.size()) == nullptr) {
                return UniqueFd();
            }
            path = std::string(buffer.data()) + "/" + path;
        } else {
            start = checked(duplicate(at));
        }
    }
    int links = 0;
    const UniqueFd found = walk(std::move(start), path, links);
    if (!found.valid()) {
        return UniqueFd();
    }
    // The walk held it for its path only; whoever uses it reads, creates and flushes there.
    return UniqueFd(::openat(found.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

std::optional<LinkTarget> followOwnLink(int folder, const std::string& name) {
    const UniqueFd link(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!link.valid() || ::fstat(link.get(), &info) != 0 || !S_ISLNK(info.st_mode) ||
        info.st_uid != ::geteuid()) {
        return std::nullopt;
    }
    char buffer[PATH_MAX];
    const ssize_t length = ::readlinkat(link.get(), "", buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
        return std::nullopt;
    }
    auto [targetFolder, targetName] = splitPath(std::string(buffer, std::size_t(length)));
    if (!isPlainName(targetName)) {
        return std::nullopt;
    }
    UniqueFd target = openSafeFolder(folder, targetFolder);
    if (!target.valid()) {
        return std::nullopt;
    }
    return LinkTarget{std::move(target), std::move(targetName)};
}

void makePrivateFolders(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            return;
        }
    }
}

std::error_code writeWholeFile(int folder, const std::string& name, std::string_view text,
                               mode_t mode, Placing placing) {
    std::error_code error;
    const Outcome outcome = writeUnnamed(folder, name, text, mode, placing, error);
    if (outcome == Outcome::Unsupported) {
        error = writeNamed(folder, name, text, mode, placing);
    }
    if (!error && ::fsync(folder) != 0) {
        error = lastError();
    }
    return error;
}

void removeLeftovers(int folder, const std::string& name) {
    UniqueFd listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* entries = listing.valid() ? ::fdopendir(listing.get()) : nullptr;
    if (!entries) {
        return;
    }
    listing.release();
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(entries)) {
        if (isTemporaryNameOf(entry->d_name, name)) {
            found.emplace_back(entry->d_name);
        }
    }
    ::closedir(entries);
    for (const std::string& leftover : found) {
        const UniqueFd fd(::openat(folder, leftover.c_str(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat held {};
        struct stat named {};
        // A live writer holds its new file locked until it is placed.
        if (!fd.valid() || ::fstat(fd.get(), &held) != 0 || !isOwnPlainFile(held) ||
            ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 ||
            ::fstatat(folder, leftover.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            named.st_ino != held.st_ino || named.st_dev != held.st_dev) {
            continue;
        }
        ::unlinkat(folder, leftover.c_str(), 0);
    }
}

OwnFileRead readOwnFile(int folder, const std::string& name, std::size_t limit) {
    using Status = OwnFileRead::Status;
    OwnFileRead read;
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        read.error = lastError();
        read.status = errno == ENOENT ? Status::Missing : Status::Failed;
        return read;
    }
    if (!isOwnPlainFile(info)) {
        read.status = Status::Refused;
        return read;
    }
    const UniqueFd fd(
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        read.error = lastError();
        read.status = errno == ELOOP ? Status::Refused : Status::Failed;
        return read;
    }
    // Checked again on what was opened: the name may have been swapped since.
    if (::fstat(fd.get(), &info) != 0 || !isOwnPlainFile(info)) {
        read.status = Status::Refused;
        return read;
    }
    readToLimit(fd.get(), limit, read);
    return read;
}

void readToLimit(int fd, std::size_t limit, OwnFileRead& read) {
    using Status = OwnFileRead::Status;
    // One byte more than the limit tells a file that is too large, or grew since.
    std::string text(limit + 1, '\0');
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            read.status = Status::Failed;
            read.error = lastError();
            return;
        }
        if (got == 0) {
            break;
        }
        done += std::size_t(got);
    }
    if (done > limit) {
        read.status = Status::TooLarge;
        return;
    }
    text.resize(done);
    read.status = Status::Read;
    read.text = std::move(text);
}
