#include "settings/SafeFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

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
    UniqueFd fd(::openat(at, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !isSafeFolder(info)) {
        return UniqueFd();
    }
    return fd;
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
