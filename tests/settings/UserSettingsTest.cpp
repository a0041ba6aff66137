/*
 * Drives UserSettings against real files and checks both what it reports and what it leaves on
 * disk. The first tests cover plain reading and writing, the text that must survive a write, and
 * the size limit. A table then puts links, foreign files and special files at the settings path
 * and compares the whole tree before and after. The last group brings in faults: missing
 * permissions, held locks, a full disk, and writers cut short or killed. Work that changes
 * process-wide state, or that might block, runs in a child, and tests that need rights the process
 * lacks are skipped.
 */
#include "settings/UserSettings.h"
#include "ConfWriteLoopValues.h"
#include "TestSupport.h"
#include "settings/ConfText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <random>
#include <sched.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// tintwell.conf as the user keeps it, and as others might leave it: links, other people's
// files, FIFOs, locks, full disks and writers killed half-way.
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr uid_t kNobody = 65534;
// Defaults to true when the file does not give it, so the tests store false to tell a value that
// was read from the default.
constexpr const char* kSnap = "Picker/snapToWebSafe";
// The comment, the blank line and the unrelated section are there to show that a write changes its
// own line and nothing else.
const std::string kOwnConf = "[Picker]\nsnapToWebSafe=false\n; mine\n\n[Window]\nsize=1 2\n";
const std::string kDocument = "Dear diary,\nthe cat sat on the mat.\n";

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

std::string textOf(const fs::path& file) {
    const Bytes bytes = readBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

void writeText(const fs::path& file, const std::string& text) {
    writeBytes(file, bytesOf(text));
}

void giveToNobody(const fs::path& path) {
    // lchown changes a link itself, so a test can plant another user's link to a file that stays
    // the user's own.
    if (::lchown(path.c_str(), kNobody, kNobody) != 0) {
        throw std::runtime_error("cannot give " + path.string() + " to nobody");
    }
}

void makeFolder(const fs::path& path, mode_t mode) {
    // The mode is set separately because create_directories is subject to the umask. Only the last
    // folder of the path gets it.
    fs::create_directories(path);
    ::chmod(path.c_str(), mode);
}

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    // Includes the file type bits, so a link never passes for a regular file, and 0 can only mean
    // that nothing was found.
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

std::string shown(const std::optional<std::string>& value) {
    // The prefix keeps an empty value apart from a missing one.
    return value ? "value " + *value : "none";
}

// Turns a child's outcome into a skip, a failure or a pass. Skipping and a failed ASSERT return
// from this helper only; the calling test goes on with its next line.
void expectClean(const ChildOutcome& outcome) {
    if (outcome.exited && outcome.exitCode == kChildSkip) {
        GTEST_SKIP() << outcome.message;
    }
    ASSERT_TRUE(outcome.exited) << "child died from signal " << outcome.signal << " "
                                << outcome.message;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
}

// Whether the folder's file system makes files that have no name until they are complete.
bool hasUnnamedFiles(const fs::path& folder) {
    // An O_TMPFILE file has no name and disappears when its descriptor is closed, so the probe
    // leaves nothing behind.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so names are sorted to compare equal to a fixed list. Names
    // with a leading dot are included, which is how leftover temporary files are found.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(UserSettingsFile, AnEmptyPathKeepsNothing) {
    UserSettings none;
    EXPECT_TRUE(none.snapToWebSafe());
    EXPECT_EQ(none.value(kSnap), std::nullopt);
    // With no path there is nowhere to store a value, so writes report failure while reads still
    // give the default.
    EXPECT_FALSE(none.setSnapToWebSafe(false));
    EXPECT_FALSE(none.setValue("S/k", "v"));
    // An empty base folder gives an empty path, not a relative one that would depend on the
    // current directory.
    EXPECT_EQ(UserSettings::fileIn(""), fs::path());
    EXPECT_EQ(UserSettings::fileIn("/home/u/.config"), "/home/u/.config/tintwell/tintwell.conf");
}

TEST(UserSettingsFile, WritesAPrivateFileAndReadsItBack) {
    TempDir dir;
    const fs::path file = UserSettings::fileIn(dir / "config");
    UserSettings settings(file);
    EXPECT_EQ(settings.file(), file);
    EXPECT_TRUE(settings.snapToWebSafe());
    // Only a write may create folders; asking for a value must leave the disk as it was.
    EXPECT_FALSE(fs::exists(dir / "config")) << "reading made the folder";

    ASSERT_TRUE(settings.setSnapToWebSafe(false));
    EXPECT_EQ(textOf(file), "[Picker]\nsnapToWebSafe=false\n");
    EXPECT_EQ(modeOf(file), S_IFREG | 0600);
    // Both folders that the write had to create are private, not just the one holding the file.
    EXPECT_EQ(modeOf(dir / "config"), S_IFDIR | 0700);
    EXPECT_EQ(modeOf(file.parent_path()), S_IFDIR | 0700);
    EXPECT_FALSE(settings.snapToWebSafe());

    ASSERT_TRUE(settings.setValue("Window/main/geometry", "10,20,300,200"));
    // A newline and the characters that have a meaning in the file format must come back exactly
    // as they were given.
    ASSERT_TRUE(settings.setValue("Menus/choice", "line\nbreak ; [x] #y"));
    ASSERT_TRUE(settings.setSnapToWebSafe(true));
    EXPECT_TRUE(settings.snapToWebSafe());
    EXPECT_EQ(settings.value("Window/main/geometry"), "10,20,300,200");
    EXPECT_EQ(settings.value("Menus/choice"), "line\nbreak ; [x] #y");
    EXPECT_EQ(settings.value("Menus/other"), std::nullopt);

    // Setting what the file already says writes nothing.
    const ino_t inode = inodeOf(file);
    ASSERT_TRUE(settings.setValue("Menus/choice", "line\nbreak ; [x] #y"));
    EXPECT_EQ(inodeOf(file), inode);
    EXPECT_EQ(namesIn(file.parent_path()), std::vector<std::string>{"tintwell.conf"});
}

TEST(UserSettingsFile, KeepsWhatItDoesNotUnderstand) {
    TempDir dir;
    const fs::path file = dir / "tintwell.conf";
    writeText(file, kOwnConf);
    ::chmod(file.c_str(), 0644);
    UserSettings settings(file);
    ASSERT_TRUE(settings.setSnapToWebSafe(true));
    ASSERT_TRUE(settings.setValue("Window/place", "3 4"));
    // The existing key is changed on its own line, and the new key goes to the end of the section
    // that already exists. The write also tightens the mode from 0644 to 0600.
    EXPECT_EQ(textOf(file),
              "[Picker]\nsnapToWebSafe=true\n; mine\n\n[Window]\nsize=1 2\nplace=3 4\n");
    EXPECT_EQ(modeOf(file), S_IFREG | 0600);

    // A binary file of the user's is garbage that is kept, with the option added after it.
    Bytes binary(4096);
    // The fixed seed gives the same garbage on every run.
    std::mt19937 random(7);
    for (auto& byte : binary) {
        byte = static_cast<uint8_t>(random());
    }
    writeBytes(file, binary);
    EXPECT_TRUE(settings.snapToWebSafe());
    ASSERT_TRUE(settings.setSnapToWebSafe(false));
    const Bytes after = readBytes(file);
    // Asserted first, because the comparison below reads as many bytes from the new content as the
    // old one had.
    ASSERT_GT(after.size(), binary.size());
    EXPECT_TRUE(std::equal(binary.begin(), binary.end(), after.begin()));
    EXPECT_FALSE(settings.snapToWebSafe());
}

TEST(UserSettingsFile, TheUmaskTakesNothingFromTheFile) {
    TempDir dir;
    const fs::path file = dir / "tintwell.conf";
    // The umask belongs to the whole process, so it is changed in a child. With 0277, a file asked
    // for with 0600 would end up 0400; the check after the child expects the full 0600.
    expectClean(runInChild(
        [&](std::string& message) {
            ::umask(0277);
            UserSettings settings(file);
            if (!settings.setSnapToWebSafe(false) || settings.snapToWebSafe()) {
                message = "not written or not read back";
                return 1;
            }
            return 0;
        },
        false));
    EXPECT_EQ(modeOf(file), S_IFREG | 0600);
}

TEST(UserSettingsFile, RefusedKeysAndValuesLeaveTheFileAlone) {
    TempDir dir;
    const fs::path file = dir / "tintwell.conf";
    writeText(file, kOwnConf);
    ageEverything(dir.path());
    const Snapshot before = snapshot(dir.path());
    UserSettings settings(file);
    // Refused here are a key without a section, a key with an empty name, and a key and a value
    // that are not UTF-8: 0xff never occurs in it, and 0xc3 must be followed by a continuation
    // byte.
    EXPECT_FALSE(settings.setValue("snapToWebSafe", "false"));
    EXPECT_FALSE(settings.setValue("Picker/", "false"));
    EXPECT_FALSE(settings.setValue("S/\xff", "x"));
    EXPECT_FALSE(settings.setValue("S/k", "\xc3("));
    EXPECT_EQ(settings.value("Picker//snapToWebSafe"), std::nullopt);
    // The files were aged first, so even a rewrite with identical content would show in the times
    // or the inode.
    EXPECT_EQ(snapshot(dir.path()), before);
}

// What is written must read back: a write that would pass the limit fails instead.
TEST(UserSettingsFile, AWriteStopsAtTheSizeLimit) {
    TempDir dir;
    const fs::path file = dir / "tintwell.conf";
    UserSettings settings(file);
    const std::size_t frame = std::string("[S]\nk=\n").size();
    const std::string largest(UserSettings::kMaxFileSize - frame, 'x');
    ASSERT_TRUE(settings.setValue("S/k", largest));
    EXPECT_EQ(fs::file_size(file), UserSettings::kMaxFileSize);
    EXPECT_EQ(settings.value("S/k"), largest);
    // One byte more would pass the limit. The refusal must leave the earlier value in place.
    EXPECT_FALSE(settings.setValue("S/k", largest + "x"));
    EXPECT_EQ(settings.value("S/k"), largest);
}

TEST(UserSettingsFile, AFileOverTheLimitReadsAsDefaultsAndIsLeftAlone) {
    TempDir dir;
    const fs::path file = dir / "tintwell.conf";
    // The last character opens a comment, so the zero bytes that truncate adds after it fall in a
    // comment line and leave the option readable.
    const std::string head = "[Picker]\nsnapToWebSafe=false\n;";
    for (const std::size_t size :
         {UserSettings::kMaxFileSize, UserSettings::kMaxFileSize + 1, std::size_t(400) << 20}) {
        SCOPED_TRACE(size);
        writeText(file, head);
        // The rest is a hole: a 400 MB file that costs no disk.
        ASSERT_EQ(::truncate(file.c_str(), off_t(size)), 0);
        ageEverything(dir.path());
        // Plain stat is used here because a snapshot would read the whole 400 MB into memory.
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);

        UserSettings settings(file);
        // The limit itself is still allowed; one byte more is not. The file says false, so getting
        // true means that the default was used.
        const bool readable = size <= UserSettings::kMaxFileSize;
        EXPECT_EQ(settings.snapToWebSafe(), !readable);
        EXPECT_EQ(settings.setSnapToWebSafe(true), readable);
        if (!readable) {
            struct stat after {};
            ASSERT_EQ(::stat(file.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_size, before.st_size);
            EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
            EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"tintwell.conf"});
        }
    }
}

struct PlaceCase {
    const char* name;
    bool needsRoot; // another user's files or links, made as root
    mode_t folderMode;
    void (*prepare)(const fs::path& base); // base holds conf/, the file's folder, and docs/
    const char* readFrom;                  // the file read; null: refused, defaults
    const char* writtenTo;                 // the file the write replaces; null: refused
};

// Relative to each case's base folder, and also the key of the file in a snapshot.
constexpr const char* kConf = "conf/tintwell.conf";

const PlaceCase kPlaceCases[] = {
    {"missing file", false, 0700, [](const fs::path&) {}, nullptr, kConf},
    {"plain file", false, 0700, [](const fs::path& b) { writeText(b / kConf, kOwnConf); }, kConf,
     kConf},
    {"own link to own settings", false, 0700,
     [](const fs::path& b) {
         writeText(b / "docs/real.conf", kOwnConf);
         // A relative target is resolved from the folder that holds the link, here conf/.
         fs::create_symlink("../docs/real.conf", b / kConf);
     },
     "docs/real.conf", "docs/real.conf"},
    // The user's own link to the user's own file in a safe folder is followed, as for
    // color.ini: only the user could have made it. The document's lines are all kept.
    {"own link to a document", false, 0700,
     [](const fs::path& b) {
         writeText(b / "docs/letter.txt", kDocument);
         fs::create_symlink(b / "docs/letter.txt", b / kConf);
     },
     "docs/letter.txt", "docs/letter.txt"},
    {"own link to a document over the limit", false, 0700,
     [](const fs::path& b) {
         // The option stands at the start of the file, yet it must not be read: a file over the
         // limit is refused as a whole.
         writeText(b / "docs/thesis.txt", kOwnConf + std::string(70000, 'x'));
         fs::create_symlink(b / "docs/thesis.txt", b / kConf);
     },
     nullptr, nullptr},
    {"own link to another user's file", true, 0700,
     [](const fs::path& b) {
         // Mode 0666 lets anyone read and write the file, so its owner is the only ground for
         // refusing it.
         writeText(b / "docs/theirs.conf", kOwnConf);
         ::chmod((b / "docs/theirs.conf").c_str(), 0666);
         giveToNobody(b / "docs/theirs.conf");
         fs::create_symlink(b / "docs/theirs.conf", b / kConf);
     },
     nullptr, nullptr},
    {"another user's link to own document", true, 01777,
     [](const fs::path& b) {
         // In a sticky folder open to all, another user can plant a link to a file that is the
         // user's own. The link's owner has to count, not just the target's.
         writeText(b / "docs/letter.txt", kDocument);
         fs::create_symlink(b / "docs/letter.txt", b / kConf);
         giveToNobody(b / kConf);
     },
     nullptr, nullptr},
    {"another user's dangling link", true, 01777,
     [](const fs::path& b) {
         // Writing through this link would create docs/planted, which the comparison of the trees
         // would show as an extra entry.
         fs::create_symlink(b / "docs/planted", b / kConf);
         giveToNobody(b / kConf);
     },
     nullptr, nullptr},
    {"own dangling link", false, 0700,
     [](const fs::path& b) { fs::create_symlink(b / "docs/planted", b / kConf); }, nullptr,
     nullptr},
    {"own link to a link", false, 0700,
     [](const fs::path& b) {
         // Both links and the file are the user's own, so what this row tests is the second hop:
         // one link is followed, a chain is not.
         writeText(b / "docs/real.conf", kOwnConf);
         fs::create_symlink(b / "docs/real.conf", b / "docs/hop");
         fs::create_symlink(b / "docs/hop", b / kConf);
     },
     nullptr, nullptr},
    {"own link into a group-writable folder", false, 0700,
     [](const fs::path& b) {
         // Members of the group could exchange files in this folder, so it is refused although the
         // link and its target are the user's own.
         makeFolder(b / "shared", 0775);
         writeText(b / "shared/real.conf", kOwnConf);
         fs::create_symlink(b / "shared/real.conf", b / kConf);
     },
     nullptr, nullptr},
    {"own link to a folder", false, 0700,
     [](const fs::path& b) { fs::create_symlink(b / "docs", b / kConf); }, nullptr, nullptr},
    {"own link to a device", false, 0700,
     [](const fs::path& b) { fs::create_symlink("/dev/null", b / kConf); }, nullptr, nullptr},
    {"hard link to own document", false, 0700,
     [](const fs::path& b) {
         // Apart from the link count of 2, this looks like the user's plain file. Replacing one
         // name would part it from the other.
         writeText(b / "docs/letter.txt", kDocument);
         fs::create_hard_link(b / "docs/letter.txt", b / kConf);
     },
     nullptr, nullptr},
    {"another user's file", true, 01777,
     [](const fs::path& b) {
         writeText(b / kConf, kOwnConf);
         ::chmod((b / kConf).c_str(), 0666);
         giveToNobody(b / kConf);
     },
     nullptr, nullptr},
    {"own file in a group-writable folder", false, 0770,
     [](const fs::path& b) { writeText(b / kConf, kOwnConf); }, nullptr, nullptr},
    {"missing file in a world-writable folder", false, 0777, [](const fs::path&) {}, nullptr,
     nullptr},
    {"own file in a sticky world-writable folder", false, 01777,
     [](const fs::path& b) { writeText(b / kConf, kOwnConf); }, kConf, kConf},
    {"a FIFO", false, 0700, [](const fs::path& b) { ::mkfifo((b / kConf).c_str(), 0600); }, nullptr,
     nullptr},
    {"a folder", false, 0700,
     [](const fs::path& b) {
         makeFolder(b / kConf, 0700);
         // The file inside lets the snapshot show that the folder was not emptied or replaced.
         writeText(b / kConf / "inside", kOwnConf);
     },
     nullptr, nullptr},
};

// gtest finds this by its name and prints the case's own name instead of the raw bytes of the
// struct.
void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.name;
}

class UserSettingsPlace : public testing::TestWithParam<PlaceCase> {};

// Runs one table row: build the tree, take a snapshot, read and write in a child, then compare
// every entry with what the row allows. Where a write is refused, the tree must be exactly as
// before.
TEST_P(UserSettingsPlace, ReadsAndWritesOnlyTheUsersOwnFile) {
    const PlaceCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "needs root to make another user's files";
    }
    TempDir dir;
    const fs::path base = dir.path();
    makeFolder(base / "docs", 0755);
    makeFolder(base / "conf", 0700);
    // The folder's final mode is set only after this, so the row's files are made while the folder
    // is still private. Ageing follows, since both steps would otherwise disturb the recorded
    // times.
    c.prepare(base);
    ::chmod((base / "conf").c_str(), c.folderMode);
    ageEverything(base);
    const Snapshot before = snapshot(base);

    // A child under a watchdog, so a FIFO that blocked would fail the test, not hang it.
    const ChildOutcome outcome = runInChild(
        [&](std::string& message) {
            UserSettings settings(base / kConf);
            // The child sends its two results back as text, for example \"value false, written\"
            // for the plain file and \"none, written\" for the missing one. The read comes first,
            // so it sees the file as the row prepared it.
            message = shown(settings.value(kSnap));
            message += settings.setSnapToWebSafe(true) ? ", written" : ", refused";
            return 0;
        },
        false);
    ASSERT_TRUE(outcome.exited) << "died from signal " << outcome.signal;

    std::optional<std::string> read;
    if (c.readFrom) {
        const Bytes& content = before.at(c.readFrom).content;
        // Being read does not mean having a value: the diary is read, but it holds no such key and
        // so gives \"none\".
        read = confValue(std::string(content.begin(), content.end()), kSnap);
    }
    EXPECT_EQ(outcome.message, shown(read) + (c.writtenTo ? ", written" : ", refused"));

    const Snapshot after = snapshot(base);
    Snapshot expected = before;
    if (c.writtenTo) {
        // The missing file has no earlier entry, and its expected content is built from empty
        // text.
        const auto old = before.find(c.writtenTo);
        const std::string oldText = old == before.end() ? ""
                                                        : std::string(old->second.content.begin(),
                                                                      old->second.content.end());
        const auto now = after.find(c.writtenTo);
        ASSERT_NE(now, after.end());
        Entry& written = expected[c.writtenTo];
        // The new inode and time cannot be predicted, so the entry found is taken over whole, and
        // the fields that can be predicted are checked one by one.
        written = now->second;
        EXPECT_EQ(written.mode, S_IFREG | 0600);
        EXPECT_EQ(written.owner, ::geteuid());
        EXPECT_EQ(written.links, 1u);
        EXPECT_EQ(written.content, bytesOf(*withConfValue(oldText, kSnap, "true")));
        // The folder changed by the rename, and only by it.
        const std::string folder = fs::path(c.writtenTo).parent_path().string();
        // Only the times of the folder are taken over. A changed mode or owner, or a file added
        // beside it, still fails below.
        expected[folder].mtimeSeconds = after.at(folder).mtimeSeconds;
        expected[folder].mtimeNanoseconds = after.at(folder).mtimeNanoseconds;
    }
    // The loop below visits expected names only, so an extra file would show up just in this
    // count.
    EXPECT_EQ(after.size(), expected.size()) << "entries were created or removed";
    for (const auto& [name, entry] : expected) {
        const auto found = after.find(name);
        if (found == after.end()) {
            ADD_FAILURE() << name << " is gone";
        } else {
            EXPECT_EQ(found->second, entry) << name << " changed: " << hex(found->second.content)
                                            << "was " << hex(entry.content);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Places, UserSettingsPlace, testing::ValuesIn(kPlaceCases),
                         [](const testing::TestParamInfo<PlaceCase>& info) {
                             // gtest allows only letters, digits and underscores in these names:
                             // \"own link to a link\" becomes own_link_to_a_link. Two case names
                             // must not become equal this way.
                             std::string name;
                             for (const char ch : std::string(info.param.name)) {
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

// A file its owner may not read could be anything: it reads as defaults and is not replaced.
// Root reads it, and replaces it with one it and the user can read.
TEST(UserSettingsFaults, AModeZeroFile) {
    TempDir dir;
    const fs::path folder = dir / "conf";
    const fs::path file = folder / "tintwell.conf";
    makeFolder(folder, 0700);
    writeText(file, kOwnConf);
    ::chmod(file.c_str(), 0);
    // As root, the test passes the folder and file to the user the child will become, so that the
    // child owns them and only the mode stands in its way.
    if (::geteuid() == 0) {
        giveToNobody(folder);
        giveToNobody(file);
    }
    expectClean(runInChild(
        [&](std::string& message) {
            // Some users can read a file whatever its mode, and the test would then prove nothing.
            if (::access(file.c_str(), R_OK) == 0) {
                message = "the file's permissions do not bind this user";
                return kChildSkip;
            }
            UserSettings settings(file);
            if (!settings.snapToWebSafe() || settings.setSnapToWebSafe(true)) {
                message = "the unreadable file was read or replaced";
                return 1;
            }
            return 0;
        },
        true));
    EXPECT_EQ(modeOf(file), S_IFREG | 0);
    EXPECT_EQ(textOf(file), kOwnConf);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"tintwell.conf"});

    if (::geteuid() != 0) {
        return;
    }
    ::lchown(folder.c_str(), 0, 0);
    ::lchown(file.c_str(), 0, 0);
    // The file belongs to root again by now. Left with the other owner it would be refused for
    // that reason, not read.
    UserSettings settings(file);
    EXPECT_FALSE(settings.snapToWebSafe());
    ASSERT_TRUE(settings.setSnapToWebSafe(true));
    EXPECT_EQ(modeOf(file), S_IFREG | 0600);
    EXPECT_EQ(textOf(file), *withConfValue(kOwnConf, kSnap, "true"));
}

// QSettings waited on tintwell.conf.lock; nothing here waits on any lock of another process.
TEST(UserSettingsFaults, HeldLocksDoNotBlock) {
    TempDir dir;
    const fs::path file = dir / "tintwell.conf";
    const fs::path lockFile = dir / "tintwell.conf.lock";
    writeText(file, kOwnConf);
    // The lock file names this test's own process, which is running, so it cannot be taken for one
    // left by a process that has ended.
    writeText(lockFile, std::to_string(::getpid()) + "\ntintwell\n" + "localhost\n");
    // Before the locks: closing any descriptor of a file drops the process's fcntl locks on it.
    const Snapshot lockBefore = snapshot(dir.path());
    const int lock = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
    const int held = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_GE(held, 0);
    // flock and fcntl locks are separate kinds that do not see each other on Linux, so the
    // settings file is held with both.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Zero start and length, left by the braces, make the lock cover the whole file.
    struct flock region {};
    region.l_type = F_WRLCK;
    region.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(held, F_SETLK, &region), 0);

    expectClean(runInChild(
        [&](std::string& message) {
            // The locks are real: the child cannot take them.
            const int probe = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
            struct flock wanted {};
            wanted.l_type = F_WRLCK;
            wanted.l_whence = SEEK_SET;
            if (::flock(probe, LOCK_EX | LOCK_NB) == 0 || ::fcntl(probe, F_SETLK, &wanted) == 0) {
                message = "the parent's locks are not held";
                return 1;
            }
            ::close(probe);
            UserSettings settings(file);
            if (settings.snapToWebSafe() || !settings.setSnapToWebSafe(true) ||
                !settings.snapToWebSafe()) {
                message = "the option was not read or written beside the held locks";
                return 1;
            }
            return 0;
        },
        false));
    ::close(held);
    ::close(lock);
    // Only the lock file is compared: the settings file is meant to have been replaced, and the
    // lock file must be neither taken over nor removed.
    EXPECT_EQ(snapshot(dir.path()).at("tintwell.conf.lock"), lockBefore.at("tintwell.conf.lock"));
}

TEST(UserSettingsFaults, AReadOnlyFolderIsReadButNotWritten) {
    TempDir dir;
    const fs::path folder = dir / "conf";
    makeFolder(folder, 0755);
    writeText(folder / "tintwell.conf", kOwnConf);
    // As nobody, the child owns both the folder and the file, so mode 0555 is what stops it from
    // writing.
    if (::geteuid() == 0) {
        giveToNobody(folder);
        giveToNobody(folder / "tintwell.conf");
    }
    ::chmod(folder.c_str(), 0555);
    ageEverything(dir.path());
    const Snapshot before = snapshot(dir.path());
    expectClean(runInChild(
        [&](std::string& message) {
            if (::access(folder.c_str(), W_OK) == 0) {
                message = "the folder's permissions do not bind this user";
                return kChildSkip;
            }
            // Two writes are tried, one that would replace a file and one that would create it,
            // since both need write access to the folder.
            UserSettings kept(folder / "tintwell.conf");
            UserSettings missing(folder / "other.conf");
            if (kept.snapToWebSafe() || kept.setSnapToWebSafe(true) ||
                missing.setSnapToWebSafe(false)) {
                message = "the file was not read, or a write reported success";
                return 1;
            }
            return 0;
        },
        true));
    EXPECT_EQ(snapshot(dir.path()), before);
}

// A 16 KiB tmpfs in a private mount namespace, filled to the last page.
TEST(UserSettingsFaults, AFullFileSystemKeepsTheOldFile) {
    TempDir dir;
    const fs::path mountPoint = dir / "full";
    fs::create_directory(mountPoint);
    // The mount is visible only in the child's namespace and goes away with it, so all the checks
    // on the files are made inside the child. Making the tree private first keeps the mount from
    // spreading back to the parent.
    expectClean(runInChild(
        [&](std::string& message) {
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=16k") != 0) {
                message = "cannot mount a tmpfs here";
                return kChildSkip;
            }
            const fs::path file = mountPoint / "tintwell.conf";
            // The settings file must exist before the filler takes the remaining space.
            writeText(file, kOwnConf);
            const int filler = ::open((mountPoint / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
            const Bytes chunk(4096, 0xEE);
            // A last write may be cut short and still count as progress, so the loop goes on until
            // a write stores nothing.
            while (::write(filler, chunk.data(), chunk.size()) > 0) {
            }
            // Saved at once, because close may change errno.
            const int fillError = errno;
            ::close(filler);
            if (fillError != ENOSPC) {
                message = "the tmpfs did not fill up";
                return 1;
            }
            UserSettings settings(file);
            // The first write would make the text longer, the second one byte shorter. Both must
            // fail, since the new file needs space while the old one still exists.
            if (settings.setValue("Window/size", "3 4") || settings.setSnapToWebSafe(true)) {
                message = "a write on a full disk reported success";
            } else if (textOf(file) != kOwnConf || settings.snapToWebSafe()) {
                message = "the old file changed";
            } else if (namesIn(mountPoint) != std::vector<std::string>{"filler", "tintwell.conf"}) {
                message = "a temporary file was left";
            }
            return message.empty() ? 0 : 1;
        },
        false));
}

// A file size limit fails the write half-way: ignored, the write reports it; not ignored, its
// signal kills the writer mid-write. Either way the old file stays whole.
TEST(UserSettingsFaults, AWriteCutShortLeavesTheOldFile) {
    TempDir dir;
    const fs::path file = dir / "tintwell.conf";
    writeText(file, kOwnConf);
    // Twice the file size limit set below, so the new file cannot be completed.
    const std::string longValue(8192, 'v');
    for (const bool ignoreSignal : {true, false}) {
        SCOPED_TRACE(ignoreSignal ? "signal ignored" : "killed by the signal");
        const ChildOutcome outcome = runInChild(
            [&](std::string& message) {
                // The limit and the signal's handling apply to a whole process, so each round has
                // its own child. On Linux a write that crosses the limit is cut off at 4096 bytes;
                // the next one fails with EFBIG if SIGXFSZ is ignored, and otherwise the signal
                // ends the process.
                const rlimit limit{4096, 4096};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                if (ignoreSignal) {
                    ::signal(SIGXFSZ, SIG_IGN);
                }
                if (UserSettings(file).setValue("Window/size", longValue)) {
                    message = "a write past the size limit reported success";
                    return 1;
                }
                return 0;
            },
            false);
        if (ignoreSignal) {
            EXPECT_TRUE(outcome.exited && outcome.exitCode == 0) << outcome.message;
        } else {
            EXPECT_FALSE(outcome.exited);
            EXPECT_EQ(outcome.signal, SIGXFSZ);
        }
        EXPECT_EQ(textOf(file), kOwnConf);
        // A killed writer cannot clean up after itself. An unnamed file vanishes with it, but
        // where the file system has none, a named leftover is possible, so the folder's names are
        // not checked there.
        if (hasUnnamedFiles(dir.path())) {
            EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"tintwell.conf"});
        }
    }
}

// Where no unnamed file can be named (no /proc here), a named one is written and renamed, and
// a failed write takes it away again.
TEST(UserSettingsFaults, WithoutProcANamedNewFileIsUsed) {
    TempDir dir;
    const fs::path file = dir / "tintwell.conf";
    writeText(file, kOwnConf);
    expectClean(runInChild(
        [&](std::string& message) {
            // The empty tmpfs mounted over /proc hides the entries through which an open file
            // could be given a name. The private namespace confines this to the child.
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", "/proc", "tmpfs", 0, "size=4k") != 0) {
                message = "cannot hide /proc here";
                return kChildSkip;
            }
            UserSettings settings(file);
            // This write must succeed before the limit is set, so the failing one that follows
            // meets a file already written by the same route.
            if (!settings.setSnapToWebSafe(true) || !settings.snapToWebSafe()) {
                message = "not written without /proc";
                return 1;
            }
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN);
            if (settings.setValue("Window/size", std::string(8192, 'v'))) {
                message = "a write past the size limit reported success";
                return 1;
            }
            return 0;
        },
        false));
    EXPECT_EQ(textOf(file), *withConfValue(kOwnConf, kSnap, "true"));
    EXPECT_EQ(modeOf(file), S_IFREG | 0600);
    // Neither the completed write nor the failed one may leave its temporary name behind.
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"tintwell.conf"});
}

constexpr int kKills = 200;
// The delays are spread from 0 to 20 ms so that kills fall at many points of the writer's work,
// even before it has started. All 200 together wait 4 seconds at most.
constexpr int kMaxDelayMicroseconds = 20000;

TEST(UserSettingsFaults, AKilledWriterLeavesTheOldFileOrTheNew) {
    // A random seed varies the timing from run to run; setting the variable repeats the same
    // delays, though not the exact moment at which each kill lands.
    const char* seedText = std::getenv("TINTWELL_KILL_SEED");
    const auto seed = seedText != nullptr
                          ? static_cast<uint32_t>(std::strtoul(seedText, nullptr, 10))
                          : std::random_device{}();
    std::cout << "kill seed " << seed << " (set TINTWELL_KILL_SEED to repeat)" << std::endl;
    RecordProperty("kill_seed", std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);

    TempDir dir;
    const fs::path file = dir / "tintwell.conf";
    const std::string textA = *withConfValue(kOwnConf, kLoopKey, loopValueA());
    const std::string textB = *withConfValue(textA, kLoopKey, loopValueB());
    // Going from A to B and back must give the same bytes, or a complete file could match neither
    // text in the loop below.
    ASSERT_EQ(*withConfValue(textB, kLoopKey, loopValueA()), textA);
    writeText(file, textA);

    int seenA = 0;
    int seenB = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // If the program cannot be started, the child exits with 127. The status check below
        // reports that as a writer that ended by itself, unless the kill came first.
        if (pid == 0) {
            ::execl(TINTWELL_CONF_WRITE_LOOP, TINTWELL_CONF_WRITE_LOOP, file.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // The file is read only after the writer has been reaped, so nothing can change it during
        // the check. The next round starts from whatever this one left.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;

        const std::string now = textOf(file);
        ASSERT_TRUE(now == textA || now == textB) << "a part-written file after kill " << kill;
        (now == textA ? seenA : seenB) += 1;
    }
    // Only a kill between naming the new file and renaming it leaves it, and then it is whole;
    // the next write takes it away.
    int left = 0;
    for (const std::string& name : namesIn(dir.path())) {
        if (name != "tintwell.conf") {
            const std::string leftText = textOf(dir / name);
            // A leftover may hold either text, but never part of one.
            EXPECT_TRUE(leftText == textA || leftText == textB) << name << " is part-written";
            ++left;
        }
    }
    std::cout << "files seen: A " << seenA << ", B " << seenB << "; temporary files left " << left
              << std::endl;
    ASSERT_TRUE(UserSettings(file).setValue(kLoopKey, "done"));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"tintwell.conf"});
}

// What a writer killed between naming its new file and placing it leaves goes at the next
// write that succeeds; nothing else near the name does: a new file a live writer holds, a link,
// another user's file, names not quite of that form, and other files' leftovers.
TEST(UserSettingsFaults, LeftoversOfKilledWritersGoAtTheNextWrite) {
    TempDir dir;
    const fs::path file = dir / "tintwell.conf";
    writeText(file, kOwnConf);
    // Only the first name is due to go. The others miss the form of a dot, the file's name and
    // eight letters or digits by length, by a character, by the file's name or by the dot, except
    // the second, which the lock below protects.
    for (const char* name :
         {".tintwell.conf.Ab3dEf7h", ".tintwell.conf.Zz9yXw8v", ".tintwell.conf.Ab3dEf7",
          ".tintwell.conf.Ab3dEf7h9", ".tintwell.conf.Ab3-Ef7h", ".color.ini.Ab3dEf7h",
          "tintwell.conf.Ab3dEf7h"}) {
        writeText(dir / name, kOwnConf);
    }
    // This name has the right form, but it is a link, so it must stay.
    fs::create_symlink("tintwell.conf", dir / ".tintwell.conf.Qq1Ww2Ee");
    const bool root = ::geteuid() == 0;
    if (root) {
        writeText(dir / ".tintwell.conf.Rr3Tt4Yy", kOwnConf);
        giveToNobody(dir / ".tintwell.conf.Rr3Tt4Yy");
    }
    // The lock stands for a writer that is still at work. It has to be held until the child has
    // finished, so the descriptor is closed only after that.
    const int live = ::open((dir / ".tintwell.conf.Zz9yXw8v").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    // Listed once all the files exist, less the single name that the write should remove.
    std::vector<std::string> kept = namesIn(dir.path());
    kept.erase(std::find(kept.begin(), kept.end(), ".tintwell.conf.Ab3dEf7h"));

    // A write that is refused removes nothing.
    UserSettings settings(file);
    EXPECT_FALSE(settings.setValue("Window/size", "\xff"s));
    EXPECT_EQ(namesIn(dir.path()).size(), kept.size() + 1);

    // Under the watchdog, a wait for the held lock would end as a failure and not hang the test.
    expectClean(runInChild(
        [&](std::string& message) {
            if (!UserSettings(file).setSnapToWebSafe(true)) {
                message = "not written";
                return 1;
            }
            return 0;
        },
        false));
    ::close(live);
    EXPECT_EQ(namesIn(dir.path()), kept);
    EXPECT_EQ(textOf(file), *withConfValue(kOwnConf, kSnap, "true"));
}

} // namespace
