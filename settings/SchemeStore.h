#pragma once

#include "settings/SafeFile.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// The schemes the user keeps, by name: one palette file a scheme, "<name>.gpl", in the
// program's folder of the user's data. The folder is made private to the user when first
// needed and kept by the settings files' rules (settings/SafeFile.h): nothing in a folder others
// may change, nothing through a link, and every write whole or not at all. A name never leaves
// the folder.
class SchemeStore {
public:
    static constexpr std::size_t kMaxNameBytes = 200;
    static constexpr std::size_t kMaxFileSize = 64 * 1024;
    static constexpr std::string_view kSuffix = ".gpl";

    // An empty folder keeps nothing: no names, and every change fails.
    explicit SchemeStore(std::filesystem::path folder = {});

    // <dir>/tintwell/schemes; empty for an empty dir.
    static std::filesystem::path folderIn(const std::filesystem::path& userDataDirectory);

    const std::filesystem::path& folder() const { return folder_; }

    // A name that makes one plain file name with ".gpl" after it: UTF-8, 1 to kMaxNameBytes
    // bytes, no "/", no control character, no blank at either end, and not starting with "."
    // (which rules out "." and "..", hidden files and the writer's temporary files).
    static bool isValidName(std::string_view name);

    // The kept schemes' names in byte order: the user's own plain files named "<name>.gpl" for
    // a valid name. Nothing when the folder is missing or not the user's alone.
    std::vector<std::string> names() const;

    OwnFileRead read(std::string_view name) const;
    // Keeps text as the scheme name; with replace false, an existing one is left as it is and
    // the result is file_exists.
    std::error_code save(std::string_view name, std::string_view text, bool replace) const;
    // The scheme from, kept again as to with text (its own name inside), then from removed; to
    // must be free unless it is from itself.
    std::error_code rename(std::string_view from, std::string_view to, std::string_view text) const;
    std::error_code remove(std::string_view name) const;

private:
    UniqueFd openFolder(bool create) const;

    std::filesystem::path folder_;
};
