/*
 * Takes a table of file layouts through one short program life: a read at start-up, an optional
 * swap of the file, then a write at close. The read and the write run in child processes, and
 * snapshots of the folder tree taken around them are compared, so an entry that was changed,
 * created or removed fails the test. A row names the file that may be read and the one that may be
 * written, with null for a refusal. Rows that need a second owner are skipped unless the tests run
 * as root. The close step also checks which settings file gets chosen.
 */
#include "TestSupport.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

// color.ini replaced by links, hard links and other people's files, before the program starts
// or between its start and its close: nothing but a plain file of the user's own, or the
// target of a link the user made that passes the same checks, is ever read or written.
namespace {

namespace fs = std::filesystem;

// Serves as both user and group id; the cases need only an owner other than the user running the
// tests.
constexpr uid_t kNobody = 65534;
const IniRecord kRecord{0, 8, 750, 1500, 255, 1, 0, 255};
// kRecord as it lies in the file: one byte per field except the two positions, which are 16-bit
// little-endian, so 750 (0x02EE) becomes EE 02 and 1500 (0x05DC) becomes DC 05.
const Bytes kRecordBytes{0x00, 0x08, 0xEE, 0x02, 0xDC, 0x05, 0xFF, 0x01, 0x00, 0xFF};

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The worst victim: a copy of a password file whose first 10 bytes would be lost.
const Bytes kPasswd = text("root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/:/bin/false\n");
// The first 10 bytes are a whole record (top 300, left 600) that differs from kRecord, so a write
// shows; the text behind them must survive it.
const Bytes kOwnSettings = text("\x01\x08\x2c\x01\x58\x02\xff\x02\xff\xff-tail-of-own-file");

// lchown changes a symlink itself where chown would change its target, so this works for links,
// dangling ones included. Giving files away takes root, hence needsRoot in the table.
void giveToNobody(const fs::path& path) {
    if (::lchown(path.c_str(), kNobody, kNobody) != 0) {
        throw std::runtime_error("cannot give " + path.string() + " to nobody");
    }
}

// The chmod is needed because the umask trims the mode of a new folder: under 022 a wanted 0777
// would end up as 0755.
void makeFolder(const fs::path& path, mode_t mode) {
    fs::create_directory(path);
    ::chmod(path.c_str(), mode);
}

// The target is stored as given, so a relative one resolves from the folder that holds the link,
// not from the working directory.
void link(const fs::path& target, const fs::path& name) {
    fs::create_symlink(target, name);
}

// Beside is color.ini in program/, Config is tintwell/color.ini under the config folder. A refused
// write alone does not move the choice: many refused rows still expect Beside.
enum class Place { Beside, Config };

struct LinkCase {
    const char* name;
    bool needsRoot; // another user's files or links, made as root
    mode_t programMode;
    void (*prepare)(const fs::path& base); // base holds program/ and whatever the case needs
    void (*between)(const fs::path& base); // after the start, before the close
    const char* readFile;                  // read at the start, relative to base; null: refused
    const char* writtenFile;               // written at the close; null: refused
    Place place;                           // where the settings file is chosen
};

// Rows that put nobody's file or link into program/ use mode 01777, under which another user could
// have created it there. The last three rows vary just the folder's mode around a good file: 0775
// and 0777 send the settings to the config folder, while the sticky bit of 01777 keeps them beside
// the program.
const LinkCase kLinkCases[] = {
    {"own link to own file", false, 0755,
     [](const fs::path& b) {
         writeBytes(b / "real.ini", kOwnSettings);
         // Resolved from program/, so this reaches real.ini directly under base.
         link("../real.ini", b / "program/color.ini");
     },
     nullptr, "real.ini", "real.ini", Place::Beside},
    {"own absolute link to own file", false, 0755,
     [](const fs::path& b) {
         writeBytes(b / "real.ini", kOwnSettings);
         link(b / "real.ini", b / "program/color.ini");
     },
     nullptr, "real.ini", "real.ini", Place::Beside},
    {"own link to another user's file", true, 0755,
     [](const fs::path& b) {
         writeBytes(b / "theirs.ini", kOwnSettings);
         ::chmod((b / "theirs.ini").c_str(), 0666);
         // With mode 0666 the permissions would let the user write the file, so ownership is left
         // as the reason to refuse.
         giveToNobody(b / "theirs.ini");
         link(b / "theirs.ini", b / "program/color.ini");
     },
     nullptr, nullptr, nullptr, Place::Beside},
    {"another user's link to own file", true, 01777,
     [](const fs::path& b) {
         writeBytes(b / "passwd", kPasswd);
         link(b / "passwd", b / "program/color.ini");
         giveToNobody(b / "program/color.ini");
     },
     nullptr, nullptr, nullptr, Place::Beside},
    {"another user's dangling link", true, 01777,
     [](const fs::path& b) {
         makeFolder(b / "etc", 0755);
         // The folder etc exists but nologin does not, so opening the link with O_CREAT would
         // create it; the snapshot would then show one entry too many.
         link(b / "etc/nologin", b / "program/color.ini");
         giveToNobody(b / "program/color.ini");
     },
     nullptr, nullptr, nullptr, Place::Beside},
    {"own dangling link", false, 0755,
     [](const fs::path& b) {
         makeFolder(b / "etc", 0755);
         link(b / "etc/nologin", b / "program/color.ini");
     },
     nullptr, nullptr, nullptr, Place::Beside},
    {"own link to a link", false, 0755,
     [](const fs::path& b) {
         writeBytes(b / "real.ini", kOwnSettings);
         link(b / "real.ini", b / "hop");
         // Both links and the file belong to the user, and a single link to real.ini is accepted
         // above, so the second hop is what gets refused.
         link(b / "hop", b / "program/color.ini");
     },
     nullptr, nullptr, nullptr, Place::Beside},
    {"own link into a group-writable folder", false, 0755,
     [](const fs::path& b) {
         makeFolder(b / "shared", 0775);
         writeBytes(b / "shared/real.ini", kOwnSettings);
         // The link sits in a 0755 folder; it is the target's folder, writable by its group, that
         // fails the check.
         link(b / "shared/real.ini", b / "program/color.ini");
     },
     nullptr, nullptr, nullptr, Place::Beside},
    {"own link to a folder", false, 0755,
     [](const fs::path& b) {
         makeFolder(b / "folder", 0755);
         link(b / "folder", b / "program/color.ini");
     },
     nullptr, nullptr, nullptr, Place::Beside},
    {"own link to a device", false, 0755,
     [](const fs::path& b) { link("/dev/null", b / "program/color.ini"); }, nullptr, nullptr,
     nullptr, Place::Beside},
    {"hard link to own file", false, 0755,
     [](const fs::path& b) {
         writeBytes(b / "passwd", kPasswd);
         // Both names share one inode, so writing a record through color.ini would replace
         // "root:x:0:0" at the head of passwd.
         fs::create_hard_link(b / "passwd", b / "program/color.ini");
     },
     nullptr, nullptr, nullptr, Place::Beside},
    {"another user's file", true, 01777,
     [](const fs::path& b) {
         writeBytes(b / "program/color.ini", kOwnSettings);
         ::chmod((b / "program/color.ini").c_str(), 0666);
         giveToNobody(b / "program/color.ini");
     },
     nullptr, nullptr, nullptr, Place::Beside},
    {"swapped for another user's link", true, 01777,
     [](const fs::path& b) {
         writeBytes(b / "passwd", kPasswd);
         writeBytes(b / "program/color.ini", kOwnSettings);
     },
     [](const fs::path& b) {
         // The file was good at the start, so these rows show that the checks are made again at
         // the write and do not rest on the earlier read.
         fs::remove(b / "program/color.ini");
         link(b / "passwd", b / "program/color.ini");
         giveToNobody(b / "program/color.ini");
     },
     "program/color.ini", nullptr, Place::Beside},
    {"swapped for a hard link", false, 0755,
     [](const fs::path& b) {
         writeBytes(b / "passwd", kPasswd);
         writeBytes(b / "program/color.ini", kOwnSettings);
     },
     [](const fs::path& b) {
         fs::remove(b / "program/color.ini");
         fs::create_hard_link(b / "passwd", b / "program/color.ini");
     },
     "program/color.ini", nullptr, Place::Beside},
    {"swapped for own link to another user's file", true, 0755,
     [](const fs::path& b) {
         writeBytes(b / "theirs.ini", kPasswd);
         ::chmod((b / "theirs.ini").c_str(), 0666);
         giveToNobody(b / "theirs.ini");
         writeBytes(b / "program/color.ini", kOwnSettings);
     },
     [](const fs::path& b) {
         fs::remove(b / "program/color.ini");
         link(b / "theirs.ini", b / "program/color.ini");
     },
     "program/color.ini", nullptr, Place::Beside},
    {"own file in a group-writable folder", false, 0775,
     [](const fs::path& b) { writeBytes(b / "program/color.ini", kOwnSettings); }, nullptr, nullptr,
     nullptr, Place::Config},
    {"own file in a world-writable folder", false, 0777,
     [](const fs::path& b) { writeBytes(b / "program/color.ini", kOwnSettings); }, nullptr, nullptr,
     nullptr, Place::Config},
    {"own file in a sticky shared folder", false, 01777,
     [](const fs::path& b) { writeBytes(b / "program/color.ini", kOwnSettings); }, nullptr,
     "program/color.ini", "program/color.ini", Place::Beside},
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in LinkCase's
// namespace; otherwise a failure prints the struct as raw bytes.
void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

// Equal sizes together with every old name being found mean the set of names is the same. The
// written entry, if there is one, may differ in its first 10 bytes and its modification time, and
// in nothing else.
void expectUnchangedBut(const Snapshot& before, const Snapshot& after, const char* written) {
    EXPECT_EQ(before.size(), after.size()) << "entries were created or removed";
    for (const auto& [name, entry] : before) {
        const auto found = after.find(name);
        if (found == after.end()) {
            ADD_FAILURE() << name << " is gone";
            continue;
        }
        Entry expected = entry;
        if (written && name == written) {
            // Needs at least 10 bytes of old content, which holds because the rows that expect a
            // write start from kOwnSettings.
            std::copy(kRecordBytes.begin(), kRecordBytes.end(), expected.content.begin());
            expected.mtimeSeconds = found->second.mtimeSeconds;
            expected.mtimeNanoseconds = found->second.mtimeNanoseconds;
        }
        EXPECT_EQ(found->second, expected)
            << name << " changed: " << hex(found->second.content) << "was " << hex(entry.content);
    }
}

class LinkSafety : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkSafety, TouchesNothingButTheUsersOwnFile) {
    const LinkCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "needs root to make another user's files";
    }
    TempDir dir;
    // Kept apart from base, so that files made in the config folder do not count as changes in the
    // snapshots of base.
    TempDir config;
    const fs::path base = dir.path();
    const fs::path file = base / "program/color.ini";
    makeFolder(base / "program", c.programMode);
    c.prepare(base);
    ageEverything(base);
    const Snapshot atStart = snapshot(base);

    const ChildOutcome start = runInChild(
        [&](std::string& message) {
            // Non-default values, so a refused read that leaves the record untouched fails too: it
            // must come back equal to IniRecord{}.
            IniRecord record{1, 2, 3, 4, 5, 6, 7, 8};
            const bool read = ReadIni(file, record);
            const auto bytes = bytesFromRecord(record);
            message = read ? hex(Bytes(bytes.begin(), bytes.end())) : "refused";
            return read || record == IniRecord{} ? 0 : 1;
        },
        false);
    ASSERT_TRUE(start.exited) << "the start died from signal " << start.signal;
    ASSERT_EQ(start.exitCode, 0) << "a refused read left a record: " << start.message;
    if (!c.readFile) {
        EXPECT_EQ(start.message, "refused");
    } else {
        const Bytes& content = atStart.at(c.readFile).content;
        EXPECT_EQ(start.message, hex(Bytes(content.begin(), content.begin() + 10)));
    }
    expectUnchangedBut(atStart, snapshot(base), nullptr);

    if (c.between) {
        c.between(base);
        // The swap made new entries, so the close gets its own baseline, aged before the snapshot
        // like the first.
        ageEverything(base);
    }
    const Snapshot atClose = snapshot(base);
    const char* written = c.writtenFile;
    const fs::path inConfig = config.path() / "tintwell/color.ini";

    const ChildOutcome close = runInChild(
        [&](std::string& message) {
            message = WriteIni(file, kRecord) ? "written" : "refused";
            const fs::path chosen =
                settingsFilePath((base / "program").string() + "/", config.path());
            // Text appended here makes the message differ from plain "written" or "refused", which
            // is how a wrong choice or a failed save in the config folder reaches the parent's
            // comparison.
            if (chosen != (c.place == Place::Beside ? file : inConfig)) {
                message += ", chose " + chosen.string();
            } else if (c.place == Place::Config && !WriteIni(chosen, kRecord)) {
                message += ", not saved in the config folder";
            }
            return 0;
        },
        false);
    ASSERT_TRUE(close.exited) << "the close died from signal " << close.signal;
    EXPECT_EQ(close.message, written ? "written" : "refused");
    expectUnchangedBut(atClose, snapshot(base), written);
    if (c.place == Place::Config) {
        EXPECT_EQ(readBytes(inConfig), kRecordBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Links, LinkSafety, testing::ValuesIn(kLinkCases),
                         [](const testing::TestParamInfo<LinkCase>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name)) {
                                 // Test names may hold only letters, digits and underscores and
                                 // must be unique, so "another user's file" becomes
                                 // another_user_s_file. Two row names that differ only in
                                 // punctuation would collide.
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

} // namespace
