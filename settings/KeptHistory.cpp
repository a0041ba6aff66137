/*
 * Stores a list of short text entries as one newline-separated file, putting them through the same
 * test when writing and when reading. Reading, writing and removing each open the parent folder
 * anew and then work relative to that descriptor, so the folder that was checked is the one used.
 * Only the path is kept between calls.
 */
#include "settings/KeptHistory.h"

#include "settings/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* kFolder = "tintwell";
constexpr const char* kFileName = "history";

bool isEntry(std::string_view line) {
    return !line.empty() && line.size() <= KeptHistory::kMaxEntryBytes &&
           std::none_of(line.begin(), line.end(), [](char c) {
               // Where char is signed, a UTF-8 byte such as 0xC3 would be negative without the
               // cast, and so refused as below 0x20.
               const auto byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7F;
           });
}

} // namespace

KeptHistory::KeptHistory(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path KeptHistory::fileIn(const std::filesystem::path& userConfigDirectory) {
    if (userConfigDirectory.empty()) {
        return {};
    }
    return userConfigDirectory / kFolder / kFileName;
}

std::vector<std::string> KeptHistory::read(std::size_t most) const {
    std::vector<std::string> entries;
    if (file_.empty()) {
        return entries;
    }
    const UniqueFd folder = openSafeFolder(AT_FDCWD, file_.parent_path().string());
    if (!folder.valid()) {
        return entries;
    }
    const OwnFileRead read = readOwnFile(folder.get(), file_.filename().string(), kMaxFileSize);
    if (read.status != OwnFileRead::Status::Read) {
        return entries;
    }
    std::string_view text = read.text;
    while (!text.empty()) {
        // Without a further newline find gives npos, which min turns into the text's length, so an
        // unterminated last line still counts.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        if (isEntry(line)) {
            entries.emplace_back(line);
        }
        // For a final "ab" without a newline, end is 2 and min(3, 2) stays within the text.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    if (entries.size() > most) {
        // Dropped lines are already gone, so with 12 valid entries and most 10 the first 2 go.
        entries.erase(entries.begin(), entries.end() - std::ptrdiff_t(most));
    }
    return entries;
}

bool KeptHistory::write(const std::vector<std::string>& entries) const {
    if (file_.empty() || !std::all_of(entries.begin(), entries.end(), isEntry)) {
        return false;
    }
    std::string text;
    for (const std::string& entry : entries) {
        text += entry + '\n';
    }
    // Reports no failure itself; a folder that could not be made shows when it is opened next.
    makePrivateFolders(file_.parent_path());
    const UniqueFd folder = openSafeFolder(AT_FDCWD, file_.parent_path().string());
    if (!folder.valid()) {
        return false;
    }
    // Only the user's own plain file is replaced; anything else in its place stays.
    const std::string name = file_.filename().string();
    struct stat info {};
    if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        !isOwnPlainFile(info)) {
        return false;
    }
    // What a writer killed before it placed its file left behind goes first.
    removeLeftovers(folder.get(), name);
    // An empty error_code converts to false, hence the negation.
    return !writeWholeFile(folder.get(), name, text, 0600, Placing::Replace);
}

bool KeptHistory::remove() const {
    if (file_.empty()) {
        return true;
    }
    const UniqueFd folder = openSafeFolder(AT_FDCWD, file_.parent_path().string());
    if (!folder.valid()) {
        // No folder means no file, which counts as removed; a refused folder leaves EPERM and
        // gives false.
        return errno == ENOENT;
    }
    const std::string name = file_.filename().string();
    struct stat info {};
    if (::fstatat(folder.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT;
    }
    if (!isOwnPlainFile(info)) {
        return false;
    }
    // The folder is flushed so that the removal outlasts a crash.
    return ::unlinkat(folder.get(), name.c_str(), 0) == 0 && ::fsync(folder.get()) == 0;
}
