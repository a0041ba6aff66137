#include "settings/IniFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

constexpr const char* kFileName = "color.ini";
constexpr const char* kConfigFolder = "tintwell";

// Owns a descriptor of a regular file opened read-write; invalid for anything else.
class IniFileHandle {
public:
    explicit IniFileHandle(const std::filesystem::path& file) {
        // O_NONBLOCK keeps a FIFO or device in the file's place from blocking the open.
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
        if (fd_ < 0) {
            return;
        }
        struct stat info {};
        const int flags = ::fcntl(fd_, F_GETFL);
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
            ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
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
    // Creating the file needs write and search permission on the directory; an existing
    // file is written in place, so its own permissions are enough.
    if (::access(appDir.c_str(), W_OK | X_OK) == 0 || ::access(beside.c_str(), R_OK | W_OK) == 0) {
        return beside;
    }
    const std::filesystem::path folder = userConfigDir / kConfigFolder;
    // Missing parents are created private as well; a failure shows later as a failed read.
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            break;
        }
    }
    return folder / kFileName;
}
