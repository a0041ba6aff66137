/*
 * Follows the settings record from file bytes to check marks and back. A table feeds file contents
 * through ReadIni and then applySettings and compares the resulting record and options; further
 * tests cover how WriteIni overwrites, extends or creates the file, follows a link and respects a
 * read-only mode. The last test joins the steps in program order: read, apply, capture, write,
 * read again. Tests that change mounts or need another user do so in child processes, which keeps
 * the test process itself as it was.
 */
#include "TestSupport.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Width and height in twips, then twips per pixel: 1280 * 15 = 19200 and 1024 * 15 = 15360.
constexpr ScreenMetrics kScreen1280{19200, 15360, 15, 15};

// What applySettings must leave in a record whose two marker bytes are both zero, which includes a
// missing or empty file. TagOn is 1 here, but a capture writes a set flag as 255.
IniRecord defaultRecord() {
    IniRecord record;
    record.Mark1 = 8;
    record.TagOn = 1;
    return record;
}

IniRecord makeRecord(uint8_t mark0, uint8_t mark1, int16_t top, int16_t left, uint8_t tagOn,
                     uint8_t tagCase, uint8_t lowerOn, uint8_t frontOn) {
    return IniRecord{mark0, mark1, top, left, tagOn, tagCase, lowerOn, frontOn};
}

// Top 300 (2C 01) and left 600 (58 02), so a cut inside either field shows which byte is lost.
const Bytes kFullRecordBytes{0x01, 0x08, 0x2C, 0x01, 0x58, 0x02, 0xFF, 0x02, 0xFF, 0xFF};

const IniRecord kRecordToWrite{0, 8, 750, 1500, 255, 1, 0, 255};

// n may be at most 10, the length of the full record. prefix(3) ends after the low byte of the
// top, so that field reads as 0x2C, or 44, instead of 300.
Bytes prefix(std::size_t n) {
    return Bytes(kFullRecordBytes.begin(), kFullRecordBytes.begin() + n);
}

struct FileCase {
    const char* name;
    // Separate from an empty Bytes, which makes an empty file: both give the defaults, but the
    // test also checks that the missing file stays missing.
    std::optional<Bytes> content; // nullopt: no file at all
    ScreenMetrics screen;
    // The record after both ReadIni and applySettings, so positions stand here as clamped, not as
    // they lie in the file.
    IniRecord expected;
    Options options;
};

const Options kDefaultOptions{true, 0, false, false};

// Bytes missing from a short file read as zero. If Mark0 and Mark1 are both zero, the defaults
// replace the whole record, whatever follows; one nonzero marker is enough to keep it. A position
// at or past the screen's edge is pulled back by 138 pixels on the left value or 140 on the top:
// 0x4B00 is 19200, so left becomes 19200 - 138 * 15 = 17130, while 0x4AFF, 19199, stays. Negative
// positions are not clamped.
const FileCase kFileCases[] = {
    {"missing", std::nullopt, kScreen1280, defaultRecord(), kDefaultOptions},
    {"empty", Bytes{}, kScreen1280, defaultRecord(), kDefaultOptions},
    {"ten zero bytes", Bytes(10, 0), kScreen1280, defaultRecord(), kDefaultOptions},
    {"1 byte", prefix(1), kScreen1280, makeRecord(1, 0, 0, 0, 0, 0, 0, 0), {}},
    {"2 bytes", prefix(2), kScreen1280, makeRecord(1, 8, 0, 0, 0, 0, 0, 0), {}},
    {"3 bytes", prefix(3), kScreen1280, makeRecord(1, 8, 0x2C, 0, 0, 0, 0, 0), {}},
    {"4 bytes", prefix(4), kScreen1280, makeRecord(1, 8, 300, 0, 0, 0, 0, 0), {}},
    {"5 bytes", prefix(5), kScreen1280, makeRecord(1, 8, 300, 0x58, 0, 0, 0, 0), {}},
    {"6 bytes", prefix(6), kScreen1280, makeRecord(1, 8, 300, 600, 0, 0, 0, 0), {}},
    {"7 bytes", prefix(7), kScreen1280, makeRecord(1, 8, 300, 600, 255, 0, 0, 0), {true, 0}},
    {"8 bytes", prefix(8), kScreen1280, makeRecord(1, 8, 300, 600, 255, 2, 0, 0), {true, 2}},
    {"9 bytes",
     prefix(9),
     kScreen1280,
     makeRecord(1, 8, 300, 600, 255, 2, 255, 0),
     {true, 2, true, false}},
    {"10 bytes",
     prefix(10),
     kScreen1280,
     makeRecord(1, 8, 300, 600, 255, 2, 255, 255),
     {true, 2, true, true}},
    {"bytes after the record ignored",
     Bytes{0x00, 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0xBB},
     kScreen1280,
     makeRecord(0, 8, 0, 0, 0, 0, 0, 0),
     {}},
    {"markers 00 00 with data after", Bytes{0, 0, 0x2C, 0x01, 0x58, 0x02, 0, 2, 0xFF, 0xFF, 9},
     kScreen1280, defaultRecord(), kDefaultOptions},
    {"only Mark0 set",
     Bytes{0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     kScreen1280,
     makeRecord(5, 0, 0, 0, 0, 0, 0, 0),
     {}},
    {"TagOn 1",
     Bytes{0, 8, 0, 0, 0, 0, 1, 0, 0, 0},
     kScreen1280,
     makeRecord(0, 8, 0, 0, 1, 0, 0, 0),
     {true, 0}},
    {"TagOn 255",
     Bytes{0, 8, 0, 0, 0, 0, 255, 0, 0, 0},
     kScreen1280,
     makeRecord(0, 8, 0, 0, 255, 0, 0, 0),
     {true, 0}},
    {"LowerOn and FrontOn 1",
     Bytes{0, 8, 0, 0, 0, 0, 0, 0, 1, 1},
     kScreen1280,
     makeRecord(0, 8, 0, 0, 0, 0, 1, 1),
     {false, 0, true, true}},
    {"TagCase 1",
     Bytes{0, 8, 0, 0, 0, 0, 0, 1, 0, 0},
     kScreen1280,
     makeRecord(0, 8, 0, 0, 0, 1, 0, 0),
     {false, 1}},
    {"TagCase 2",
     Bytes{0, 8, 0, 0, 0, 0, 0, 2, 0, 0},
     kScreen1280,
     makeRecord(0, 8, 0, 0, 0, 2, 0, 0),
     {false, 2}},
    // No fourth menu item exists: the first one is checked, the byte waits for the capture.
    {"TagCase 7",
     Bytes{0, 8, 0, 0, 0, 0, 0, 7, 0, 0},
     kScreen1280,
     makeRecord(0, 8, 0, 0, 0, 7, 0, 0),
     {false, 0}},
    {"left 30000 on a 1280-pixel screen",
     Bytes{0, 8, 0, 0, 0x30, 0x75, 0, 0, 0, 0},
     kScreen1280,
     makeRecord(0, 8, 0, 17130, 0, 0, 0, 0),
     {}},
    {"left at the right edge",
     Bytes{0, 8, 0, 0, 0x00, 0x4B, 0, 0, 0, 0},
     kScreen1280,
     makeRecord(0, 8, 0, 17130, 0, 0, 0, 0),
     {}},
    {"left one twip inside",
     Bytes{0, 8, 0, 0, 0xFF, 0x4A, 0, 0, 0, 0},
     kScreen1280,
     makeRecord(0, 8, 0, 19199, 0, 0, 0, 0),
     {}},
    {"top at the bottom edge",
     Bytes{0, 8, 0x00, 0x3C, 0, 0, 0, 0, 0, 0},
     kScreen1280,
     makeRecord(0, 8, 15360 - 140 * 15, 0, 0, 0, 0, 0),
     {}},
    {"top below the bottom",
     Bytes{0, 8, 0x20, 0x4E, 0, 0, 0, 0, 0, 0},
     kScreen1280,
     makeRecord(0, 8, 15360 - 140 * 15, 0, 0, 0, 0, 0),
     {}},
    {"top one twip inside",
     Bytes{0, 8, 0xFF, 0x3B, 0, 0, 0, 0, 0, 0},
     kScreen1280,
     makeRecord(0, 8, 15359, 0, 0, 0, 0, 0),
     {}},
    {"top at the bottom at 12 twips per pixel",
     Bytes{0, 8, 0x00, 0x3C, 0, 0, 0, 0, 0, 0},
     ScreenMetrics{19200, 15360, 12, 12},
     makeRecord(0, 8, 15360 - 140 * 12, 0, 0, 0, 0, 0),
     {}},
    // 19200 - 138 * 14.75 = 17164.5 and 15361.5 - 140 * 15 = 13261.5: halves go to the even side.
    {"clamps round halves to even",
     Bytes{0, 8, 0xFF, 0x7F, 0xFF, 0x7F, 0, 0, 0, 0},
     ScreenMetrics{19200, 15361.5, 14.75, 15},
     makeRecord(0, 8, 13262, 17164, 0, 0, 0, 0),
     {}},
    {"negative positions kept",
     Bytes{0, 8, 0xD4, 0xFE, 0x00, 0x80, 0, 0, 0, 0},
     kScreen1280,
     makeRecord(0, 8, -300, -32768, 0, 0, 0, 0),
     {}},
};

// Has to stay in FileCase's namespace for GoogleTest to find it; a failing row is then shown by
// its name.
void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadAndApply : public testing::TestWithParam<FileCase> {};

TEST_P(ReadAndApply, GivesRecordAndCheckMarks) {
    const FileCase& c = GetParam();
    TempDir dir;
    const auto file = dir / "color.ini";
    if (c.content) {
        writeBytes(file, *c.content);
    }

    IniRecord record = makeRecord(1, 2, 3, 4, 5, 6, 7, 8); // stale values must not survive
    // True for the missing file too: the absence of settings is not an error.
    ASSERT_TRUE(ReadIni(file, record));
    const Options options = applySettings(record, c.screen);

    // Compared as file bytes, so the two records must match in just what would be saved.
    EXPECT_EQ(bytesFromRecord(record), bytesFromRecord(c.expected));
    EXPECT_EQ(options.tagOn, c.options.tagOn);
    EXPECT_EQ(options.tagCase, c.options.tagCase);
    EXPECT_EQ(options.lowerOn, c.options.lowerOn);
    EXPECT_EQ(options.frontOn, c.options.frontOn);
    // Reading never changes the file, and never makes a missing one.
    EXPECT_EQ(std::filesystem::exists(file), c.content.has_value());
    // For the missing file this expects readBytes to give no bytes; the check above is what tells
    // it from an empty one.
    EXPECT_EQ(readBytes(file), c.content.value_or(Bytes{}));
}

INSTANTIATE_TEST_SUITE_P(Files, ReadAndApply, testing::ValuesIn(kFileCases),
                         [](const testing::TestParamInfo<FileCase>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name)) {
                                 // Spaces and hyphens are not allowed in test names, so "left
                                 // 30000 on a 1280-pixel screen" becomes
                                 // left_30000_on_a_1280_pixel_screen. The cast is needed because
                                 // isalnum is undefined for negative char values.
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST(WriteIni, OverwritesTheRecordInPlaceAndKeepsTheTail) {
    TempDir dir;
    const auto file = dir / "color.ini";
    const Bytes tail = patternTail(9000);
    const Bytes original = withTail(Bytes(10, 0x11), tail);
    writeBytes(file, original);
    // Writing a new file and renaming it over the old one would give the same bytes but another
    // inode, so comparing inodes shows that the file was changed in place.
    const ino_t inode = inodeOf(file);

    ASSERT_TRUE(WriteIni(file, makeRecord(0, 8, 750, -1500, 255, 1, 0, 255)));

    // The negative left checks the sign: -1500 is 0xFA24 in 16 bits, stored as 24 FA. The 9000
    // bytes behind the record must come through unchanged.
    const Bytes expected =
        withTail({0x00, 0x08, 0xEE, 0x02, 0x24, 0xFA, 0xFF, 0x01, 0x00, 0xFF}, tail);
    EXPECT_EQ(readBytes(file), expected);
    EXPECT_EQ(inodeOf(file), inode);
}

TEST(WriteIni, CreatesOrExtendsToTenBytes) {
    // The umask belongs to the whole process, so it is fixed for the mode check below and put back
    // before the first ASSERT, which could leave the test early.
    const mode_t previousMask = ::umask(022);
    TempDir dir;
    const auto fresh = dir / "fresh.ini";
    const auto shortFile = dir / "short.ini";
    // Shorter than a record: its three bytes are overwritten and the file grows to exactly 10.
    writeBytes(shortFile, Bytes{0xAB, 0xCD, 0xEF});
    const IniRecord record = makeRecord(0, 8, 1, 2, 0, 2, 255, 0);
    const Bytes expected{0x00, 0x08, 0x01, 0x00, 0x02, 0x00, 0x00, 0x02, 0xFF, 0x00};

    EXPECT_TRUE(WriteIni(fresh, record));
    EXPECT_TRUE(WriteIni(shortFile, record));
    ::umask(previousMask);

    EXPECT_EQ(readBytes(fresh), expected);
    EXPECT_EQ(readBytes(shortFile), expected);
    struct stat info {};
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    // 0666 less the umask 022 gives 0644. The mask 07777 drops the file type but keeps the set-id
    // and sticky bits, so those must be clear as well.
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST(WriteIni, FollowsASymlinkToTheUsersFile) {
    TempDir dir;
    const auto target = dir / "real.ini";
    const auto link = dir / "color.ini";
    writeBytes(target, Bytes(12, 0x33));
    std::filesystem::create_symlink(target, link);

    ASSERT_TRUE(WriteIni(link, makeRecord(0, 8, 0, 0, 0, 0, 0, 0)));

    // The link must still be a link; a write that replaced the name would leave the target with
    // its old bytes.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // The target had 12 bytes, so the last two keep 0x33. The extra parentheses stop the macro
    // from splitting the braced list at its commas.
    EXPECT_EQ(readBytes(target), (Bytes{0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0x33, 0x33}));
}

// A new file has its name only once it holds the whole record: nothing else is left in the
// folder, and the umask applies as to any new file.
TEST(WriteIni, MakesANewFileWhole) {
    TempDir dir;
    const auto file = dir / "color.ini";
    ASSERT_TRUE(WriteIni(file, makeRecord(0, 8, 1, 2, 0, 2, 255, 0)));
    EXPECT_EQ(readBytes(file), (Bytes{0x00, 0x08, 0x01, 0x00, 0x02, 0x00, 0x00, 0x02, 0xFF, 0x00}));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    // Compares the full listing, so a temporary file left beside color.ini would fail here.
    EXPECT_EQ(names, std::vector<std::string>{"color.ini"});
}

// Where no unnamed file can be named (no /proc here), a named new file is renamed into place,
// so that the record never has a second name that would make it no plain file of its own.
TEST(WriteIni, WithoutProcANamedNewFileTakesTheName) {
    TempDir dir;
    const auto file = dir / "color.ini";
    // Runs in a child because unshare gives the calling process its own mount namespace, so the
    // test process keeps its /proc. Making the mounts private first stops the tmpfs from spreading
    // back to the original namespace.
    const ChildOutcome outcome = runInChild(
        [&](std::string& message) {
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", "/proc", "tmpfs", 0, "size=4k") != 0) {
                // Mounting takes privileges that an ordinary user or a container may lack, so this
                // is reported as a skip, not a failure.
                message = "cannot hide /proc here";
                return kChildSkip;
            }
            IniRecord record;
            // The second write matters: it has to accept the file that the first one made, and a
            // leftover second name would make it a hard link, which is refused.
            if (!WriteIni(file, kRecordToWrite) || !ReadIni(file, record) ||
                !(record == kRecordToWrite) || !WriteIni(file, kRecordToWrite)) {
                message = "not written, or not read back, without /proc";
                return 1;
            }
            return 0;
        },
        false);
    if (outcome.exited && outcome.exitCode == kChildSkip) {
        GTEST_SKIP() << outcome.message;
    }
    EXPECT_TRUE(outcome.exited && outcome.exitCode == 0) << outcome.message;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"color.ini"});
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // One link means the temporary name is gone, even if it had been in another folder.
    EXPECT_EQ(info.st_nlink, 1u);
}

// The user made the file read-only: its settings are read and kept, and nothing is written
// while it stays so, as the user or as root, whom the permission does not stop; once the user
// may write it again, the next write goes in.
TEST(ReadOnlyFile, IsReadAndKeptUntilItMayBeWritten) {
    // Root can write a file whatever its mode, so the two rounds test different things: as root
    // the refusal must come from a look at the mode, as nobody the system would refuse as well.
    // Without root just the first round runs.
    const bool root = ::geteuid() == 0;
    for (const bool asNobody : {false, true}) {
        if (asNobody && !root) {
            continue;
        }
        SCOPED_TRACE(asNobody ? "as an unprivileged user" : "as the test's user");
        TempDir dir;
        const auto folder = dir / "program";
        std::filesystem::create_directory(folder);
        const auto file = folder / "color.ini";
        const Bytes original = withTail(kFullRecordBytes, patternTail(100));
        writeBytes(file, original);
        // Both the folder and the file go to nobody, so the unprivileged child works on its own
        // files and the read-only mode is what stops the write.
        if (asNobody && (::chown(folder.c_str(), 65534, 65534) != 0 ||
                         ::chown(file.c_str(), 65534, 65534) != 0)) {
            GTEST_SKIP() << "cannot give the files to nobody";
        }
        ::chmod(file.c_str(), 0444);
        ageEverything(dir.path());
        const Snapshot before = snapshot(dir.path());

        const ChildOutcome outcome = runInChild(
            [&](std::string& message) {
                IniRecord record;
                if (!ReadIni(file, record) ||
                    !(record == makeRecord(1, 8, 300, 600, 255, 2, 255, 255))) {
                    message = "the read-only file was not read";
                    return 1;
                }
                const IniWriteResult result = WriteIni(file, kRecordToWrite);
                // The precise outcome is checked, not just failure, so a refusal for another
                // reason does not pass.
                if (result.outcome != IniWriteResult::Outcome::ReadOnly) {
                    message = "the write was not refused as read-only";
                    return 1;
                }
                // A read-only file still counts as the settings file; the choice must not move to
                // the config folder because of it.
                if (settingsFilePath(folder.string() + "/", dir / "config") != file) {
                    message = "the read-only file was not chosen";
                    return 1;
                }
                return 0;
            },
            asNobody);
        ASSERT_TRUE(outcome.exited) << "died from signal " << outcome.signal;
        EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
        // The config path lies inside dir, so the comparison would also show a folder created
        // there while choosing the file.
        EXPECT_EQ(snapshot(dir.path()), before);

        ::chmod(file.c_str(), 0644);
        // A new child with the same user, so the only thing that has changed since the refusal is
        // the file's mode, now 0644.
        const ChildOutcome later = runInChild(
            [&](std::string& message) {
                if (!WriteIni(file, kRecordToWrite)) {
                    message = "the file was not written once writable";
                    return 1;
                }
                return 0;
            },
            asNobody);
        EXPECT_TRUE(later.exited && later.exitCode == 0) << later.message;
        // The first 10 bytes become the new record, and the 100 bytes behind them stay.
        Bytes expected = original;
        const auto written = bytesFromRecord(kRecordToWrite);
        std::copy(written.begin(), written.end(), expected.begin());
        EXPECT_EQ(readBytes(file), expected);
    }
}

TEST(FirstRun, WritesDefaultsWithThePositionAtExit) {
    TempDir dir;
    const auto file = dir / "color.ini";
    IniRecord record;

    ASSERT_TRUE(ReadIni(file, record));
    // The file is missing, so the record becomes the defaults here, in memory only; the file first
    // appears with the write below.
    const Options options = applySettings(record, kScreen1280);
    EXPECT_FALSE(std::filesystem::exists(file)) << "start-up made a file shorter than its record";
    // The window position comes in pixels and is stored in twips: 100 * 15 = 1500 for the left and
    // 50 * 15 = 750 for the top. The check mark for TagOn goes back into the record as 255,
    // although the defaults held 1.
    captureSettings(record, options, PixelPoint{100, 50}, -1, -1, kScreen1280);
    ASSERT_TRUE(WriteIni(file, record));

    // 00 08, top 750 and left 1500 as little-endian 16-bit values, FF 00 00 00.
    EXPECT_EQ(readBytes(file), (Bytes{0x00, 0x08, 0xEE, 0x02, 0xDC, 0x05, 0xFF, 0x00, 0x00, 0x00}));

    IniRecord again;
    ASSERT_TRUE(ReadIni(file, again));
    // Mark1 is 8 in the file, so this second start keeps the stored record, and both positions lie
    // inside the screen, so they come back unclamped.
    const Options reread = applySettings(again, kScreen1280);
    EXPECT_EQ(again.WinTop, 750);
    EXPECT_EQ(again.WinLeft, 1500);
    EXPECT_TRUE(reread.tagOn);
    EXPECT_EQ(reread.tagCase, 0);
    EXPECT_FALSE(reread.lowerOn);
    EXPECT_FALSE(reread.frontOn);
}

} // namespace
