/*
 * Tests the three ways the program keeps or writes other files: SchemeStore for named schemes,
 * KeptHistory for a short list of entries, and the functions for a file the user picked. Each is
 * first taken through ordinary use, then faced with links, FIFOs, folders and other users' files.
 * The store and writeChosenFile return something that is false on success and compares with
 * std::errc, while KeptHistory's write and remove return true on success. After a refusal the
 * tests look at the disk as well, to see that nothing was changed.
 */
#include "TestSupport.h"
#include "settings/ChosenFile.h"
#include "settings/KeptHistory.h"
#include "settings/SchemeStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

// The schemes folder, the kept history and the files a user names in a dialog, as the user
// keeps them and as others might leave them: links, other people's files, FIFOs, folders.
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

std::string textOf(const fs::path& file) {
    const Bytes bytes = readBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

void writeText(const fs::path& file, const std::string& text) {
    writeBytes(file, Bytes(text.begin(), text.end()));
}

// Uses lstat, so a link is reported as a link. File type and permissions come back together, which
// lets one comparison such as S_IFREG | 0600 check both; 0 means nothing could be found there.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

bool asRoot() {
    return ::geteuid() == 0;
}

// With lchown a link itself is given away and its target keeps its owner, which is the difference
// some of the tests rely on.
void giveToNobody(const fs::path& path) {
    if (::lchown(path.c_str(), kNobody, kNobody) != 0) {
        throw std::runtime_error("cannot give " + path.string() + " to nobody");
    }
}

// Lists hidden files too, so a temporary file left behind shows. Sorted because a directory is
// read in no fixed order.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs f with a time limit, so that a FIFO opened for reading fails the test, not the run.
template <typename F> auto withinSeconds(int seconds, F f) {
    auto done = std::async(std::launch::async, f);
    // The future of std::async waits for its task when destroyed, so returning from here would
    // block just as the call did. Aborting is what ends the wait.
    if (done.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) {
        ADD_FAILURE() << "blocked";
        std::abort();
    }
    return done.get();
}

TEST(SchemeStore, Names) {
    // A dot is refused only at the start, so my.scheme passes and .hidden does not. The two long
    // names mark the limit: 200 letters are accepted, 201 are not.
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {"Evening", true},
        {"夕方の配色", true},
        {"a b", true},
        {"my.scheme", true},
        {std::string(200, 'x'), true},
        {std::string(201, 'x'), false},
        {"", false},
        {".", false},
        {"..", false},
        {".hidden", false},
        {"a/b", false},
        {"../up", false},
        {"/abs", false},
        {"line\nbreak", false},
        {"tab\there", false},
        {"del\x7f", false},
        {"next\xc2\x85line", false},
        {"para\xe2\x80\xa9sep", false},
        {" lead", false},
        {"trail ", false},
        {"\xe3\x80\x80wide", false},
        {"caf\xe9", false},
        {"\xc0\xaf", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SchemeStore::isValidName(c.name), c.valid) << c.name;
    }
    // Without a data folder there is no schemes folder either, rather than a relative path that
    // would depend on the working folder.
    EXPECT_EQ(SchemeStore::folderIn(""), fs::path());
    EXPECT_EQ(SchemeStore::folderIn("/home/u/.local/share"),
              "/home/u/.local/share/tintwell/schemes");
}

TEST(SchemeStore, SavesListsReadsRenamesAndRemoves) {
    TempDir dir;
    const SchemeStore store(SchemeStore::folderIn(dir / "data"));
    // Listing a store that does not exist yet gives an empty list. The folders are made by the
    // first save.
    EXPECT_TRUE(store.names().empty());
    EXPECT_FALSE(fs::exists(dir / "data")) << "listing made the folder";
    ASSERT_FALSE(store.save("夕方", "one", false));
    ASSERT_FALSE(store.save("Morning", "two", false));
    EXPECT_EQ(modeOf(store.folder()), S_IFDIR | 0700);
    EXPECT_EQ(modeOf(store.folder() / "夕方.gpl"), S_IFREG | 0600);
    EXPECT_EQ(store.names(), (std::vector<std::string>{"Morning", "夕方"}));
    EXPECT_EQ(store.read("Morning").text, "two");

    // A name taken is kept unless the user chose to replace it.
    EXPECT_EQ(store.save("Morning", "three", false), std::errc::file_exists);
    EXPECT_EQ(store.read("Morning").text, "two");
    ASSERT_FALSE(store.save("Morning", "three", true));
    EXPECT_EQ(store.read("Morning").text, "three");

    // A rename onto a taken name must leave both schemes as they were, so the text passed along is
    // not written either.
    EXPECT_EQ(store.rename("Morning", "夕方", "x"), std::errc::file_exists);
    EXPECT_EQ(store.read("夕方").text, "one");
    // A rename carries the new contents with it, so the file under the new name holds "renamed",
    // not the earlier "three".
    ASSERT_FALSE(store.rename("Morning", "Dawn", "renamed"));
    EXPECT_EQ(store.names(), (std::vector<std::string>{"Dawn", "夕方"}));
    EXPECT_EQ(store.read("Dawn").text, "renamed");
    // Renaming a scheme to its own name is not a clash with itself; it only replaces the text.
    ASSERT_FALSE(store.rename("Dawn", "Dawn", "again"));
    EXPECT_EQ(store.read("Dawn").text, "again");

    ASSERT_FALSE(store.remove("Dawn"));
    EXPECT_EQ(store.names(), std::vector<std::string>{"夕方"});
    EXPECT_EQ(store.read("Dawn").status, OwnFileRead::Status::Missing);
    // Removing a scheme that is gone is an error here, unlike KeptHistory::remove, which succeeds
    // a second time.
    EXPECT_EQ(store.remove("Dawn"), std::errc::no_such_file_or_directory);
    // Looks at the folder itself, since names() would not mention leftovers.
    EXPECT_EQ(namesIn(store.folder()), std::vector<std::string>{"夕方.gpl"});

    // No name leaves the folder, whatever the caller passes.
    for (const char* bad : {"../escape", "/tmp/x", "..", ".hidden", "a\nb"}) {
        // Replacing is allowed in this call, so only the name can be the reason for refusing.
        EXPECT_EQ(store.save(bad, "x", true), std::errc::invalid_argument) << bad;
        EXPECT_EQ(store.rename("夕方", bad, "x"), std::errc::invalid_argument) << bad;
        EXPECT_EQ(store.remove(bad), std::errc::invalid_argument) << bad;
    }
    EXPECT_EQ(namesIn(store.folder()), std::vector<std::string>{"夕方.gpl"});
    // A name like ../escape would have ended up here, next to the schemes folder.
    EXPECT_EQ(namesIn(store.folder().parent_path()), std::vector<std::string>{"schemes"});
}

// Only the user's own plain files are schemes; nothing else in the folder is read, replaced or
// removed, and a folder others may change is not used at all.
TEST(SchemeStore, TouchesNothingButTheUsersOwnFiles) {
    TempDir dir;
    const SchemeStore store(dir / "schemes");
    ASSERT_FALSE(store.save("mine", "ok", false));
    const fs::path folder = store.folder();
    writeText(dir / "target", "elsewhere");
    fs::create_symlink(dir / "target", folder / "link.gpl");
    fs::create_directory(folder / "folder.gpl");
    ASSERT_EQ(::mkfifo((folder / "fifo.gpl").c_str(), 0600), 0);
    // Shaped like a scheme file with a hidden name and a further ending; it must not be listed.
    writeText(folder / ".mine.gpl.AbCd1234", "leftover");
    writeText(folder / "notes.txt", "not a scheme");
    if (asRoot()) {
        writeText(folder / "theirs.gpl", "theirs");
        giveToNobody(folder / "theirs.gpl");
    }
    // The folder now holds several entries ending in .gpl, but only the regular file owned by the
    // user is listed.
    EXPECT_EQ(store.names(), std::vector<std::string>{"mine"});
    for (const char* name : {"link", "fifo", "theirs"}) {
        if (std::string(name) == "theirs" && !asRoot()) {
            continue;
        }
        // Read is the call with the time limit because opening a FIFO for reading waits for a
        // writer. It must be refused without waiting.
        const OwnFileRead read = withinSeconds(5, [&] { return store.read(name); });
        EXPECT_EQ(read.status, OwnFileRead::Status::Refused) << name;
        // With replacing allowed, the refusal comes from what the entry is, not from the name
        // being taken.
        EXPECT_EQ(store.save(name, "x", true), std::errc::operation_not_permitted) << name;
        EXPECT_EQ(store.remove(name), std::errc::operation_not_permitted) << name;
        EXPECT_EQ(store.rename(name, "other", "x"), std::errc::operation_not_permitted) << name;
    }
    // Writing through the link would have changed this file, and replacing the link would have
    // removed it from the folder.
    EXPECT_EQ(textOf(dir / "target"), "elsewhere");
    EXPECT_TRUE(fs::is_symlink(folder / "link.gpl"));
    EXPECT_FALSE(fs::exists(folder / "other.gpl"));

    ::chmod(folder.c_str(), 0777);
    EXPECT_TRUE(store.names().empty());
    // In a folder open to others even the user's own scheme counts as missing, not refused, and
    // the store looks empty.
    EXPECT_EQ(store.read("mine").status, OwnFileRead::Status::Missing);
    EXPECT_TRUE(store.save("new", "x", false));
    EXPECT_FALSE(fs::exists(folder / "new.gpl"));
}

TEST(KeptHistory, KeepsTheNewestEntries) {
    TempDir dir;
    // Without a file to keep the history in, reading gives nothing and writing fails.
    const KeptHistory none;
    EXPECT_TRUE(none.read(10).empty());
    EXPECT_FALSE(none.write({"a"}));
    EXPECT_EQ(KeptHistory::fileIn("/home/u/.config"), "/home/u/.config/tintwell/history");

    const KeptHistory kept(KeptHistory::fileIn(dir / "config"));
    EXPECT_TRUE(kept.read(10).empty());
    const std::vector<std::string> entries{"336699  B  51", "FF0000  T", "000000  L  0"};
    ASSERT_TRUE(kept.write(entries));
    EXPECT_EQ(textOf(kept.file()), "336699  B  51\nFF0000  T\n000000  L  0\n");
    EXPECT_EQ(modeOf(kept.file()), S_IFREG | 0600);
    EXPECT_EQ(modeOf(kept.file().parent_path()), S_IFDIR | 0700);
    EXPECT_EQ(kept.read(10), entries);
    // Entries are stored oldest first, so a limit of 2 drops the first of the three and keeps the
    // order of the rest.
    EXPECT_EQ(kept.read(2), (std::vector<std::string>{"FF0000  T", "000000  L  0"}));
    // One unsuitable entry, with a line break or 65 characters long, makes the whole write fail,
    // and the earlier file stays as it was.
    EXPECT_FALSE(kept.write({"two\nlines"}));
    EXPECT_FALSE(kept.write({std::string(65, 'x')}));
    EXPECT_EQ(kept.read(10), entries);

    // Lines no entry can be are left out; a file too large is not read at all.
    writeText(kept.file(), "ok 1\n\n\x01\x02\r\n" + std::string(80, 'y') + "\nok 2");
    // The empty line, the one with control characters and the one of 80 letters are dropped one by
    // one. The last entry counts even though no line break follows it.
    EXPECT_EQ(kept.read(10), (std::vector<std::string>{"ok 1", "ok 2"}));
    // One byte over the limit, so the whole file is passed over rather than cut.
    writeText(kept.file(), std::string(KeptHistory::kMaxFileSize + 1, 'z'));
    EXPECT_TRUE(kept.read(10).empty());

    ASSERT_TRUE(kept.remove());
    EXPECT_FALSE(fs::exists(kept.file()));
    // The file is already gone, and that counts as removed.
    EXPECT_TRUE(kept.remove());
}

TEST(KeptHistory, NeverThroughALinkNorInAFolderOthersMayChange) {
    TempDir dir;
    const KeptHistory kept(dir / "tintwell" / "history");
    fs::create_directory(dir / "tintwell");
    writeText(dir / "elsewhere", "336699  B  51\n");
    // The link belongs to the user and leads to a proper history, and still it is neither read,
    // written nor removed.
    fs::create_symlink(dir / "elsewhere", kept.file());
    EXPECT_TRUE(kept.read(10).empty());
    EXPECT_FALSE(kept.write({"FF0000  T"}));
    EXPECT_FALSE(kept.remove());
    EXPECT_EQ(textOf(dir / "elsewhere"), "336699  B  51\n");
    EXPECT_TRUE(fs::is_symlink(kept.file()));

    // The link goes first, so that only the folder's mode can cause the next refusal.
    fs::remove(kept.file());
    ::chmod((dir / "tintwell").c_str(), 0777);
    EXPECT_FALSE(kept.write({"FF0000  T"}));
    EXPECT_FALSE(fs::exists(kept.file()));
}

TEST(ChosenFile, WritesWholeKeepingTheFilesPermissions) {
    TempDir dir;
    const fs::path file = dir / "page.css";
    ASSERT_FALSE(writeChosenFile(file, "first"));
    EXPECT_EQ(textOf(file), "first");
    // The umask can be read only by setting it, so it is set to 0 and put back at once. With 022,
    // the new file must come out as 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(file), S_IFREG | (0666 & ~mask));
    ::chmod(file.c_str(), 0640);
    // The old file still exists while its replacement is written, so the two cannot share an inode
    // number.
    const ino_t before = inodeOf(file);
    ASSERT_FALSE(writeChosenFile(file, "second"));
    EXPECT_EQ(textOf(file), "second");
    // The old file's permissions pass through the umask again: 0640 stays 0640 under 022, but
    // becomes 0600 under 077.
    EXPECT_EQ(modeOf(file), S_IFREG | (0640 & ~mask));
    // A new file took the name whole, so a reader of the old one never saw half of either.
    EXPECT_NE(inodeOf(file), before);
    // No temporary file may remain beside the finished one.
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"page.css"});

    // A missing folder is not created for a chosen file. The next line passes a path that ends in
    // a slash and so names no file.
    EXPECT_TRUE(writeChosenFile(dir / "missing" / "page.css", "x"));
    EXPECT_EQ(writeChosenFile(dir / "", "x"), std::errc::invalid_argument);
}

TEST(ChosenFile, FollowsOnlyTheUsersOwnLinkAndWritesOnlyPlainFiles) {
    TempDir dir;
    fs::create_directory(dir / "real");
    writeText(dir / "real" / "page.css", "old");
    fs::create_symlink("real/page.css", dir / "mine.css");
    // The write goes to the link's target and the link stays. Replacing the link itself would
    // leave real/page.css with its old text.
    ASSERT_FALSE(writeChosenFile(dir / "mine.css", "through my link"));
    EXPECT_TRUE(fs::is_symlink(dir / "mine.css"));
    EXPECT_EQ(textOf(dir / "real" / "page.css"), "through my link");

    // Both links belong to the user, but only one step is followed, so a link to a link is
    // refused.
    fs::create_symlink("mine.css", dir / "chain.css");
    EXPECT_TRUE(writeChosenFile(dir / "chain.css", "x"));
    fs::create_directory(dir / "folder.css");
    EXPECT_EQ(writeChosenFile(dir / "folder.css", "x"), std::errc::is_a_directory);
    ASSERT_EQ(::mkfifo((dir / "fifo.css").c_str(), 0600), 0);
    EXPECT_EQ(withinSeconds(5, [&] { return writeChosenFile(dir / "fifo.css", "x"); }),
              std::errc::invalid_argument);
    EXPECT_EQ(textOf(dir / "real" / "page.css"), "through my link");

    // Comes after the checks that work for any user, so those have already run when the rest is
    // skipped.
    if (!asRoot()) {
        GTEST_SKIP() << "needs root to make another user's link";
    }
    // The target belongs to the user running the test, so the link's owner is the only thing that
    // can cause the refusal.
    writeText(dir / "precious", "someone else's");
    fs::create_symlink(dir / "precious", dir / "theirs.css");
    giveToNobody(dir / "theirs.css");
    EXPECT_EQ(writeChosenFile(dir / "theirs.css", "x"), std::errc::operation_not_permitted);
    EXPECT_EQ(textOf(dir / "precious"), "someone else's");
    EXPECT_TRUE(fs::is_symlink(dir / "theirs.css"));
}

TEST(ChosenFile, ReadsPlainFilesOnlyAndBounded) {
    TempDir dir;
    writeText(dir / "a.gpl", "GIMP Palette\n");
    fs::create_symlink("a.gpl", dir / "link.gpl");
    // For reading, a link is followed to the file it names.
    EXPECT_EQ(readChosenFile(dir / "link.gpl", 100).text, "GIMP Palette\n");
    // The file has 13 bytes: 12 for the text and one for the line break. A limit of 5 is too
    // small, and a limit of exactly 13 is enough.
    EXPECT_EQ(readChosenFile(dir / "a.gpl", 5).status, OwnFileRead::Status::TooLarge);
    EXPECT_EQ(readChosenFile(dir / "a.gpl", 13).status, OwnFileRead::Status::Read);
    EXPECT_EQ(readChosenFile(dir / "none.gpl", 100).status, OwnFileRead::Status::Missing);
    EXPECT_EQ(readChosenFile(dir.path(), 100).status, OwnFileRead::Status::Refused);
    ASSERT_EQ(::mkfifo((dir / "fifo.gpl").c_str(), 0600), 0);
    // Refused because it is no regular file, and within the time limit, since a plain open would
    // wait for a writer.
    EXPECT_EQ(withinSeconds(5, [&] { return readChosenFile(dir / "fifo.gpl", 100).status; }),
              OwnFileRead::Status::Refused);
}

} // namespace
