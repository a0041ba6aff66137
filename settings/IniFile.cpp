#include "settings/IniFile.h"

#include "settings/SafeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr const char* kFileName = "color.ini";
constexpr const char* kConfigFolder = "tintwell";
// O_NONBLOCK keeps a FIFO or device in the file's place from blocking the open.
constexpr int kOpenFlags = O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
constexpr mode_t kNewFileMode = 0644;

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// The file's folder, checked, and its name there.
struct Place {
    UniqueFd folder;
    std::string name;
};

// Nothing when the folder cannot be reached or is refused; errno says which.
std::optional<Place> folderOf(const std::filesystem::path& file) {
    auto [folderPath, name] = splitPath(file.string());
    if (!isPlainName(name)) {
        errno = EINVAL;
        return std::nullopt;
    }
    UniqueFd folder = openSafeFolder(AT_FDCWD, folderPath);
    if (!folder.valid()) {
        return std::nullopt;
    }
    return Place{std::move(folder), std::move(name)};
}

// Opens name in folder with access, following a link of the user's own once, to a target that
// passes every check itself; a link of anyone else, a dangling one or a link to a link opens
// nothing. ENOENT is left in errno only when the name itself is free.
UniqueFd openOwnFile(const Place& place, int access) {
    UniqueFd fd(::openat(place.folder.get(), place.name.c_str(), access | kOpenFlags));
    if (!fd.valid() && errno == ELOOP) {
        const std::optional<LinkTarget> target = followOwnLink(place.folder.get(), place.name);
        if (!target) {
            errno = EPERM;
            return UniqueFd();
        }
        fd = UniqueFd(::openat(target->folder.get(), target->name.c_str(), access | kOpenFlags));
        if (!fd.valid() && errno == ENOENT) {
            errno = EPERM;
        }
    }
    struct stat info {};
    if (!fd.valid()) {
        return fd;
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (::fstat(fd.get(), &info) != 0 || !isOwnPlainFile(info) || flags < 0 ||
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        errno = EPERM;
        return UniqueFd();
    }
    return fd;
}

// The file cannot be opened for writing but is the user's own to read: kept as it is.
bool isReadOnlyOwnFile(const Place& place) {
    return openOwnFile(place, O_RDONLY).valid();
}

IniWriteResult failed(std::error_code error) {
    return {IniWriteResult::Outcome::Failed, error};
}

} // namespace

bool ReadIni(const std::filesystem::path& file, IniRecord& record) {
    record = IniRecord{};
    const std::optional<Place> place = folderOf(file);
    if (!place) {
        return false;
    }
    const UniqueFd fd = openOwnFile(*place, O_RDONLY);
    if (!fd.valid()) {
        return errno == ENOENT;
    }
    std::array<uint8_t, kIniRecordSize> bytes{};
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            ::pread(fd.get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    record = recordFromBytes(bytes);
    return true;
}

IniWriteResult WriteIni(const std::filesystem::path& file, const IniRecord& record) {
    const std::optional<Place> place = folderOf(file);
    if (!place) {
        return failed(lastError());
    }
    const std::array<uint8_t, kIniRecordSize> bytes = bytesFromRecord(record);
    UniqueFd fd;
    // A second round only when another process created the file between our two opens.
    for (int round = 0; round < 2 && !fd.valid(); ++round) {
        fd = openOwnFile(*place, O_RDWR);
        if (fd.valid()) {
            break;
        }
        const std::error_code refused = lastError();
        if ((refused == std::errc::permission_denied ||
             refused == std::errc::read_only_file_system) &&
            isReadOnlyOwnFile(*place)) {
            return {IniWriteResult::Outcome::ReadOnly, {}};
        }
        if (refused != std::errc::no_such_file_or_directory) {
            return failed(refused);
        }
        const std::error_code made = writeWholeFile(
            place->folder.get(), place->name,
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            kNewFileMode, Placing::NewOnly);
        if (!made) {
            removeLeftovers(place->folder.get(), place->name);
            return {IniWriteResult::Outcome::Written, {}};
        }
        if (made != std::errc::file_exists) {
            return failed(made);
        }
    }
    if (!fd.valid()) {
        return failed(lastError());
    }
    struct stat info {};
    // Without its owner's write permission the file is read-only by the user's choice, also
    // for root, whom the permission would not stop.
    if (::fstat(fd.get(), &info) != 0 || (info.st_mode & S_IWUSR) == 0) {
        return {IniWriteResult::Outcome::ReadOnly, {}};
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put =
            ::pwrite(fd.get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return failed(lastError());
        }
        if (put == 0) {
            return failed(std::make_error_code(std::errc::io_error));
        }
        done += static_cast<std::size_t>(put);
    }
    if (::fsync(fd.get()) != 0) {
        return failed(lastError());
    }
    // close() can be the first to report a failed write-back, so its result counts.
    if (::close(fd.release()) != 0) {
        return failed(lastError());
    }
    return {IniWriteResult::Outcome::Written, {}};
}

std::filesystem::path settingsFilePath(const std::string& appDir,
                                       const std::filesystem::path& userConfigDir) {
    const std::filesystem::path beside = std::filesystem::path(appDir) / kFileName;
    if (const UniqueFd folder = openSafeFolder(AT_FDCWD, appDir); folder.valid()) {
        // Creating the file needs write and search permission on the directory; an existing
        // file of the user's own is read where it is, and written in place when it may be.
        if (::access(appDir.c_str(), W_OK | X_OK) == 0) {
            return beside;
        }
        struct stat file {};
        if (::fstatat(folder.get(), kFileName, &file, AT_SYMLINK_NOFOLLOW) == 0 &&
            isOwnPlainFile(file) && ::access(beside.c_str(), R_OK) == 0) {
            return beside;
        }
    }
    if (userConfigDir.empty()) {
        return {};
    }
    const std::filesystem::path config = userConfigDir / kConfigFolder;
    // Missing parents are created private as well; a failure shows later as a failed read.
    makePrivateFolders(config);
    return config / kFileName;
}
