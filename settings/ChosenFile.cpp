/*
 * Saves and loads a file at a path the user chose. Writing opens the folder first and then works
 * by name inside that descriptor, so the checks and the write stay in one folder even if its path
 * is renamed meanwhile. A link at the name leads to one more folder and name, and both routes end
 * in writeAt, which accepts no further link. Reading opens the file through links and then
 * inspects the open descriptor.
 */
#include "settings/ChosenFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Call it before anything else can change errno; in a return statement it runs before the
// descriptors of the scope are closed.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

std::error_code refusal(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    return std::make_error_code(std::errc::invalid_argument);
}

// A plain file, or no file, at name in folder: written with its permissions or a new file's.
std::error_code writeAt(int folder, const std::string& name, std::string_view text) {
    struct stat info {};
    mode_t mode = 0666;
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode)) {
            // A link to a link could go on anywhere; the user's own link is followed once.
            return std::make_error_code(std::errc::too_many_symbolic_link_levels);
        }
        if (!S_ISREG(info.st_mode)) {
            return refusal(info);
        }
        // The mask drops the file type and keeps the permission bits: 0100640 gives 0640.
        mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        return lastError();
    }
    return writeWholeFile(folder, name, text, mode, Placing::Replace);
}

} // namespace

std::error_code writeChosenFile(const std::filesystem::path& file, std::string_view text) {
    const auto [folderPath, name] = splitPath(file.string());
    if (!isPlainName(name)) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    const UniqueFd folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) {
        return lastError();
    }
    struct stat info {};
    // A failed lookup also goes to writeAt, which looks again and tells a free name from a real
    // error.
    if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(info.st_mode)) {
        return writeAt(folder.get(), name, text);
    }
    // O_PATH with O_NOFOLLOW opens the link itself, so its owner and its target are read from one
    // and the same link.
    const UniqueFd link(::openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!link.valid() || ::fstat(link.get(), &info) != 0) {
        return lastError();
    }
    // The name may have changed hands since the first look, so the type is tested again here.
    if (!S_ISLNK(info.st_mode) || info.st_uid != ::geteuid()) {
        return std::make_error_code(std::errc::operation_not_permitted);
    }
    char buffer[PATH_MAX];
    const ssize_t length = ::readlinkat(link.get(), "", buffer, sizeof buffer);
    // readlinkat cuts a long target without an error, so a full buffer counts as too long.
    if (length <= 0 || std::size_t(length) >= sizeof buffer) {
        return std::make_error_code(std::errc::filename_too_long);
    }
    const auto [targetFolderPath, targetName] = splitPath(std::string(buffer, std::size_t(length)));
    if (!isPlainName(targetName)) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    // A relative target starts at the link's own folder, not at the working directory.
    const UniqueFd targetFolder(
        ::openat(folder.get(), targetFolderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!targetFolder.valid()) {
        return lastError();
    }
    return writeAt(targetFolder.get(), targetName, text);
}

OwnFileRead readChosenFile(const std::filesystem::path& file, std::size_t limit) {
    using Status = OwnFileRead::Status;
    OwnFileRead read;
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        read.error = lastError();
        // A dangling link gives ENOENT too and so counts as missing.
        read.status = errno == ENOENT ? Status::Missing : Status::Failed;
        return read;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        read.error = lastError();
        return read;
    }
    if (!S_ISREG(info.st_mode)) {
        read.status = Status::Refused;
        read.error = refusal(info);
        return read;
    }
    readToLimit(fd.get(), limit, read);
    return read;
}
