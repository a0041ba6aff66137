/*
 * Keeps palettes as one file each in a single folder and lists, reads, saves, renames and removes
 * them by name. The only state is the folder's path: each operation opens the folder anew through
 * openFolder and works relative to that descriptor, so the folder that was checked is the folder
 * that is used. Names from callers and names found on disk pass the same isValidName. Before a
 * file is replaced, renamed or removed, its entry is looked at with isOwnPlainFile.
 */
#include "settings/SchemeStore.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kProgramFolder = "tintwell";
constexpr const char* kSchemesFolder = "schemes";

// One code point of UTF-8 at text[i], shortest forms only; 0 for an invalid sequence.
std::size_t codePointLength(std::string_view text, std::size_t i, uint32_t& point) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    // 0xC0 and 0xC1 could only begin two-byte forms of ASCII, so starting at 0xC2 leaves the
    // overlong test below no case for length 2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused here, because the loop reads its bytes
    // without looking at the size.
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // Each further byte adds six bits: E3 80 80 starts as 0x3, becomes 0xC0 and ends as
        // 0x3000, which isBlank knows.
        point = (point << 6) | (next & 0x3F);
    }
    // E0 80 AF would decode to 0x2F, a slash in disguise; being a three-byte form below 0x800, it
    // is refused as overlong.
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    if (overlong || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// C0, DEL and C1 controls, and the line and paragraph separators, none of which belongs in a
// name that is one line of a file and of a list.
bool isControl(uint32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x2028 || point == 0x2029;
}

bool isBlank(uint32_t point) {
    return point == ' ' || point == 0x3000 || point == 0xA0;
}

std::string fileNameOf(std::string_view name) {
    return std::string(name) + std::string(SchemeStore::kSuffix);
}

std::error_code invalidName() {
    return std::make_error_code(std::errc::invalid_argument);
}

// Call it before anything else that can change errno; in a return statement it runs before the
// destructors close their descriptors.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

} // namespace

SchemeStore::SchemeStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path SchemeStore::folderIn(const std::filesystem::path& userDataDirectory) {
    if (userDataDirectory.empty()) {
        return {};
    }
    return userDataDirectory / kProgramFolder / kSchemesFolder;
}

bool SchemeStore::isValidName(std::string_view name) {
    // 200 bytes of name make 204 with the suffix and 214 with the ten characters the writer's
    // temporary name adds, under the 255 that common file systems allow.
    if (name.empty() || name.size() > kMaxNameBytes || name.front() == '.') {
        return false;
    }
    uint32_t first = 0;
    uint32_t last = 0;
    for (std::size_t i = 0; i < name.size();) {
        uint32_t point = 0;
        const std::size_t length = codePointLength(name, i, point);
        if (length == 0 || point == '/' || isControl(point)) {
            return false;
        }
        // The ends are kept as code points, not bytes, because the blanks 0xA0 and 0x3000 are
        // longer than one byte.
        if (i == 0) {
            first = point;
        }
        last = point;
        i += length;
    }
    return !isBlank(first) && !isBlank(last);
}

UniqueFd SchemeStore::openFolder(bool create) const {
    if (folder_.empty()) {
        return UniqueFd();
    }
    if (create) {
        makePrivateFolders(folder_);
    }
    // A folder refused as unsafe leaves errno 0; one the system would not open, its reason.
    errno = 0;
    return openSafeFolder(AT_FDCWD, folder_.string());
}

std::vector<std::string> SchemeStore::names() const {
    std::vector<std::string> found;
    UniqueFd folder = openFolder(false);
    if (!folder.valid()) {
        return found;
    }
    // fdopendir takes over its descriptor and closedir closes it, so the listing gets its own and
    // folder stays usable for fstatat. Opening "." relative to folder gives the folder that was
    // checked.
    const int listingFd = ::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = listingFd >= 0 ? ::fdopendir(listingFd) : nullptr;
    if (!listing) {
        if (listingFd >= 0) {
            ::close(listingFd);
        }
        return found;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view file = entry->d_name;
        if (!file.ends_with(kSuffix)) {
            continue;
        }
        const std::string_view name = file.substr(0, file.size() - kSuffix.size());
        struct stat info {};
        if (isValidName(name) &&
            ::fstatat(folder.get(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            isOwnPlainFile(info)) {
            found.emplace_back(name);
        }
    }
    ::closedir(listing);
    std::sort(found.begin(), found.end());
    return found;
}

OwnFileRead SchemeStore::read(std::string_view name) const {
    if (!isValidName(name)) {
        return {OwnFileRead::Status::Missing, {}, invalidName()};
    }
    UniqueFd folder = openFolder(false);
    if (!folder.valid()) {
        return {OwnFileRead::Status::Missing, {}, lastError()};
    }
    return readOwnFile(folder.get(), fileNameOf(name), kMaxFileSize);
}

std::error_code SchemeStore::save(std::string_view name, std::string_view text,
                                  bool replace) const {
    if (!isValidName(name)) {
        return invalidName();
    }
    UniqueFd folder = openFolder(true);
    if (!folder.valid()) {
        // An error_code made from errno 0 tests as success, so a folder refused as unsafe needs an
        // error of its own.
        return errno ? lastError() : std::make_error_code(std::errc::operation_not_permitted);
    }
    const std::string file = fileNameOf(name);
    struct stat info {};
    // Only the user's own plain file is ever replaced.
    if (::fstatat(folder.get(), file.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        // This look only answers early: a file that appears after it is still caught by NewOnly,
        // which fails when the name is taken.
        if (!replace) {
            return std::make_error_code(std::errc::file_exists);
        }
        if (!isOwnPlainFile(info)) {
            return std::make_error_code(std::errc::operation_not_permitted);
        }
    }
    // What a writer killed before it placed its file left behind goes first.
    removeLeftovers(folder.get(), file);
    return writeWholeFile(folder.get(), file, text, 0600,
                          replace ? Placing::Replace : Placing::NewOnly);
}

std::error_code SchemeStore::rename(std::string_view from, std::string_view to,
                                    std::string_view text) const {
    if (!isValidName(from) || !isValidName(to)) {
        return invalidName();
    }
    UniqueFd folder = openFolder(false);
    if (!folder.valid()) {
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    const std::string oldFile = fileNameOf(from);
    struct stat info {};
    if (::fstatat(folder.get(), oldFile.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return lastError();
    }
    if (!isOwnPlainFile(info)) {
        return std::make_error_code(std::errc::operation_not_permitted);
    }
    // NewOnly would fail here, as the scheme itself holds the name, and the unlink further down
    // would remove the file just written.
    if (from == to) {
        return writeWholeFile(folder.get(), oldFile, text, 0600, Placing::Replace);
    }
    // Kept under the new name first: a failure on the way leaves the scheme, under one name or
    // both, never under none.
    if (const std::error_code error =
            writeWholeFile(folder.get(), fileNameOf(to), text, 0600, Placing::NewOnly)) {
        return error;
    }
    if (::unlinkat(folder.get(), oldFile.c_str(), 0) != 0) {
        return lastError();
    }
    // Until the folder is flushed a crash can bring the old name back. An error from here comes
    // after both changes were made.
    return ::fsync(folder.get()) == 0 ? std::error_code() : lastError();
}

std::error_code SchemeStore::remove(std::string_view name) const {
    if (!isValidName(name)) {
        return invalidName();
    }
    UniqueFd folder = openFolder(false);
    if (!folder.valid()) {
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    const std::string file = fileNameOf(name);
    struct stat info {};
    if (::fstatat(folder.get(), file.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return lastError();
    }
    // Rights to the folder can be enough to unlink a file of someone else, so ownership has to be
    // checked before the unlink.
    if (!isOwnPlainFile(info)) {
        return std::make_error_code(std::errc::operation_not_permitted);
    }
    if (::unlinkat(folder.get(), file.c_str(), 0) != 0) {
        return lastError();
    }
    return ::fsync(folder.get()) == 0 ? std::error_code() : lastError();
}
