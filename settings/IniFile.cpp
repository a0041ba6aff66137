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
constexpr int kOpenFlags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// A link of the user's own is followed once, to a target that passes every check itself;
// a link of anyone else, a dangling one or a link to a link opens nothing and creates nothing.
int openThroughOwnLink(int folder, const std::string& name) {
    const std::optional<LinkTarget> target = followOwnLink(folder, name);
    if (!target) {
        return -1;
    }
    return ::openat(target->folder.get(), target->name.c_str(), kOpenFlags);
}

// Opens file read-write in place, creating it empty when missing. Every check is made on the
// descriptors that are then used, so nothing can be swapped in between check and use.
int openRecordFile(const std::filesystem::path& file) {
    const auto [folderPath, name] = splitPath(file.string());
    if (!isPlainName(name)) {
        return -1;
    }
    const UniqueFd folder = openSafeFolder(AT_FDCWD, folderPath);
    if (!folder.valid()) {
        return -1;
    }
    int fd = -1;
    // A second round only when another process created the file between our two opens.
    for (int round = 0; round < 2 && fd < 0; ++round) {
        fd = ::openat(folder.get(), name.c_str(), kOpenFlags);
        if (fd >= 0) {
            break;
        }
        if (errno == ELOOP) {
            fd = openThroughOwnLink(folder.get(), name);
            break;
        }
        if (errno != ENOENT) {
            return -1;
        }
        fd = ::openat(folder.get(), name.c_str(), kOpenFlags | O_CREAT | O_EXCL, 0644);
        if (fd < 0 && errno != EEXIST) {
            return -1;
        }
    }
    UniqueFd handle(fd);
    struct stat info {};
    const int flags = handle.get() < 0 ? -1 : ::fcntl(handle.get(), F_GETFL);
    if (flags < 0 || ::fstat(handle.get(), &info) != 0 || !isOwnPlainFile(info) ||
        ::fcntl(handle.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return -1;
    }
    return handle.release();
}

// Owns the descriptor of a record file opened read-write; invalid for anything refused.
class IniFileHandle {
public:
    explicit IniFileHandle(const std::filesystem::path& file) : fd_(openRecordFile(file)) {}
    IniFileHandle(const IniFileHandle&) = delete;
    IniFileHandle& operator=(const IniFileHandle&) = delete;
    ~IniFileHandle() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    bool valid() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // close() can be the first to report a failed write-back, so its result counts.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_ = -1;
};

} // namespace

bool ReadIni(const std::filesystem::path& file, IniRecord& record) {
    record = IniRecord{};
    IniFileHandle handle(file);
    if (!handle.valid()) {
        return false;
    }
    std::array<uint8_t, kIniRecordSize> bytes{};
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(handle.fd(), bytes.data() + done, bytes.size() - done,
                                    static_cast<off_t>(done));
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

bool WriteIni(const std::filesystem::path& file, const IniRecord& record) {
    IniFileHandle handle(file);
    if (!handle.valid()) {
        return false;
    }
    const std::array<uint8_t, kIniRecordSize> bytes = bytesFromRecord(record);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(handle.fd(), bytes.data() + done, bytes.size() - done,
                                     static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (put == 0) {
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    if (::fsync(handle.fd()) != 0) {
        return false;
    }
    return handle.close();
}

std::filesystem::path settingsFilePath(const std::string& appDir,
                                       const std::filesystem::path& userConfigDir) {
    const std::filesystem::path beside = std::filesystem::path(appDir) / kFileName;
    struct stat folder {};
    if (::stat(appDir.c_str(), &folder) == 0 && isSafeFolder(folder)) {
        // Creating the file needs write and search permission on the directory; an existing
        // file of the user's own is written in place, so its own permissions are enough.
        if (::access(appDir.c_str(), W_OK | X_OK) == 0) {
            return beside;
        }
        struct stat file {};
        if (::lstat(beside.c_str(), &file) == 0 && isOwnPlainFile(file) &&
            ::access(beside.c_str(), R_OK | W_OK) == 0) {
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
