/*
 * Runs the settings code against folder trees in which one step on the way is, or is not, open to
 * others. A row of the table builds its tree and names the path to use; a child then reads and
 * writes color.ini, writes tintwell.conf and asks settingsFilePath for a place, and the four
 * answers must agree with the row. Snapshots of the tree before and after show whether anything
 * else changed. The tree must be complete before the first snapshot, and the child may start only
 * after it.
 */
#include "TestSupport.h"
#include "settings/IniFile.h"
#include "settings/UserSettings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

// The folders on the way to a settings file, not only the last one: a folder someone else can
// change, or a link someone else made, anywhere on the path could send the files elsewhere.
// color.ini and tintwell.conf are then neither read nor written there, and color.ini goes to the
// user's configuration folder instead.
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
const IniRecord kRecord{0, 8, 750, 1500, 255, 1, 0, 255};
const Bytes kRecordBytes{0x00, 0x08, 0xEE, 0x02, 0xDC, 0x05, 0xFF, 0x01, 0x00, 0xFF};

// Uses lchown so that a link itself changes hands, not the file it points to. Throwing stops the
// test, since a tree with the wrong owner would test something else.
void giveToNobody(const fs::path& path) {
    if (::lchown(path.c_str(), kNobody, kNobody) != 0) {
        throw std::runtime_error("cannot give " + path.string() + " to nobody");
    }
}

// The mode is set separately because create_directory is subject to the umask: with 022, a folder
// meant to be 0777 would come out as 0755. Only the last folder is created, so parents come first.
void makeFolder(const fs::path& path, mode_t mode) {
    fs::create_directory(path);
    ::chmod(path.c_str(), mode);
}

struct PathCase {
    const char* name;
    // Set for the rows that call giveToNobody, which only root can do.
    bool needsRoot;
    // Makes base/program, the user's own folder the files would land in, and the way to it.
    void (*prepare)(const fs::path& base);
    // The program's folder as given, relative to base, and the working folder, if any.
    const char* folder;
    // When null, folder is joined to base and passed as an absolute path. Otherwise the child
    // changes into this folder and passes folder unchanged, as a relative path.
    const char* workingFolder;
    // The one answer expected of reading, both writes and the choice of place.
    bool kept;
};

// The path counts as it is walked, not as it could be shortened: open/../program ends in
// base/program, but is refused because it passes through open.
const PathCase kPathCases[] = {
    {"another user's folder with a link to ours", true,
     [](const fs::path& b) {
         makeFolder(b / "theirs", 0755);
         // A link's relative target starts at the folder holding the link, so this one leads to
         // base/theirs/../program, which is base/program.
         fs::create_symlink("../program", b / "theirs/app");
         giveToNobody(b / "theirs/app");
         giveToNobody(b / "theirs");
     },
     "theirs/app", nullptr, false},
    {"another user's link in a sticky folder", true,
     [](const fs::path& b) {
         // In a sticky folder anyone may create a link, but only its owner, the folder's owner or
         // root can replace it. This row and the next differ only in who owns the link, and that
         // decides.
         makeFolder(b / "sticky", 01777);
         fs::create_symlink("../program", b / "sticky/app");
         giveToNobody(b / "sticky/app");
     },
     "sticky/app", nullptr, false},
    {"own link in a sticky folder", false,
     [](const fs::path& b) {
         makeFolder(b / "sticky", 01777);
         fs::create_symlink("../program", b / "sticky/app");
     },
     "sticky/app", nullptr, true},
    {"a world-writable folder on the way", false,
     [](const fs::path& b) {
         makeFolder(b / "open", 0777);
         // The real folder moves below the open one and a link takes its old place, so
         // base/program still leads to it.
         fs::rename(b / "program", b / "open/program");
         fs::create_symlink("open/program", b / "program");
     },
     "open/program", nullptr, false},
    {"a group-writable folder two levels up", false,
     [](const fs::path& b) {
         // The folder directly above the program is closed to others. Only the one above that is
         // open to the group, whose members could rename deep and put another in its place.
         makeFolder(b / "shared", 0775);
         makeFolder(b / "shared/deep", 0755);
         fs::rename(b / "program", b / "shared/deep/program");
         fs::create_symlink("shared/deep/program", b / "program");
     },
     "shared/deep/program", nullptr, false},
    {"own link whose target passes a world-writable folder", false,
     [](const fs::path& b) {
         makeFolder(b / "open", 0777);
         fs::rename(b / "program", b / "open/program");
         fs::create_symlink("open/program", b / "program");
         // The folder holding the link is fine. The trouble appears only when the link's target is
         // followed through open.
         makeFolder(b / "mine", 0755);
         fs::create_symlink("../open/program", b / "mine/app");
     },
     "mine/app", nullptr, false},
    {"back out of a world-writable folder by ..", false,
     [](const fs::path& b) { makeFolder(b / "open", 0777); }, "open/../program", nullptr, false},
    {"safe folders and own links all the way", false,
     [](const fs::path& b) {
         makeFolder(b / "a", 0755);
         makeFolder(b / "a/b", 0700);
         // Two links in a row: hop leads to a/b/app, which leads to base/program. The .. after hop
         // is then base, and a/b/app leads to base/program once more.
         fs::create_symlink("../../program", b / "a/b/app");
         fs::create_symlink("a/b/app", b / "hop");
     },
     "hop/../a/b/app", nullptr, true},
    {"a relative path from a safe working folder", false, [](const fs::path&) {}, "program", ".",
     true},
    {"a relative path inside a world-writable folder", false,
     [](const fs::path& b) {
         // The path given is just a dot, so the open folder does not appear in it. It is found
         // only by looking above the working folder.
         makeFolder(b / "open", 0777);
         fs::rename(b / "program", b / "open/program");
         fs::create_symlink("open/program", b / "program");
     },
     ".", "open/program", false},
};

// GoogleTest finds this by its name and argument types. Without it, a failing row would be printed
// as the raw bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

class FolderPath : public testing::TestWithParam<PathCase> {};

TEST_P(FolderPath, EveryFolderOnTheWayIsChecked) {
    const PathCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "needs root to make another user's folders and links";
    }
    TempDir dir;
    // Kept outside base, so files written to the configuration folder do not show up in the
    // snapshots.
    TempDir config;
    const fs::path base = dir.path();
    makeFolder(base / "program", 0755);
    c.prepare(base);
    ageEverything(base);
    const Snapshot before = snapshot(base);

    const ChildOutcome outcome = runInChild(
        [&](std::string& message) {
            // Changing the folder in the child leaves the working folder of the test process, and
            // so of later tests, alone.
            if (c.workingFolder && ::chdir((base / c.workingFolder).c_str()) != 0) {
                message = "cannot enter the working folder";
                return 1;
            }
            const std::string folder =
                c.workingFolder ? std::string(c.folder) : (base / c.folder).string();
            const fs::path file = fs::path(folder) / "color.ini";
            IniRecord record{1, 2, 3, 4, 5, 6, 7, 8};
            // There is no color.ini yet, so on an accepted path this reads a missing file, which
            // succeeds with defaults.
            const bool read = ReadIni(file, record);
            const bool written = bool(WriteIni(file, kRecord));
            UserSettings userSettings(fs::path(folder) / "tintwell.conf");
            const bool confWritten = userSettings.setValue("Window/size", "1 2");
            const fs::path chosen = settingsFilePath(folder + "/", config.path());
            const bool chosenBeside = chosen == file;
            if (read != c.kept || written != c.kept || confWritten != c.kept ||
                chosenBeside != c.kept) {
                message = "read " + std::to_string(read) + ", written " + std::to_string(written) +
                          ", tintwell.conf written " + std::to_string(confWritten) + ", chose " +
                          chosen.string();
                return 1;
            }
            // A refusal must still leave the user a place that works, so the record is written
            // there and compared below.
            if (!c.kept &&
                (chosen != config.path() / "tintwell/color.ini" || !WriteIni(chosen, kRecord))) {
                message = "the settings were not kept in the configuration folder";
                return 1;
            }
            return 0;
        },
        false);
    ASSERT_TRUE(outcome.exited) << "died from signal " << outcome.signal;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;

    Snapshot after = snapshot(base);
    if (c.kept) {
        // The files landed in the user's own folder, and only there.
        const fs::path real = fs::canonical(base / "program").lexically_relative(base);
        EXPECT_EQ(readBytes(base / real / "color.ini"), kRecordBytes);
        EXPECT_TRUE(fs::exists(base / real / "tintwell.conf"));
        // The two new files and their folder, which changes when entries are added, are taken out.
        // What remains must equal the first snapshot, less the folder.
        after.erase((real / "color.ini").string());
        after.erase((real / "tintwell.conf").string());
        after.erase(real.string());
    } else {
        EXPECT_EQ(readBytes(config.path() / "tintwell/color.ini"), kRecordBytes);
    }
    Snapshot expected = before;
    if (c.kept) {
        expected.erase(fs::canonical(base / "program").lexically_relative(base).string());
    }
    EXPECT_EQ(after, expected) << "something on the way was created or changed";
}

// Test names allow only letters, digits and underscores, so "own link in a sticky folder" becomes
// own_link_in_a_sticky_folder. Names must stay different after this. The cast is needed because
// isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Paths, FolderPath, testing::ValuesIn(kPathCases),
                         [](const testing::TestParamInfo<PathCase>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name)) {
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

} // namespace
