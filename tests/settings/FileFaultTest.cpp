/*
 * Checks how color.ini is read, written and placed when the file system gets in the way: a folder
 * or FIFO under its name, missing permissions, a full disk. The tests lay out a temporary folder,
 * make the calls through runInChild and look at the files again from the parent. The child reports
 * by exit code and message: 0 is a pass, 1 a failure, kChildSkip a setup this machine cannot
 * provide. The last argument of runInChild asks for an unprivileged user, which matters when the
 * tests run as root, because root passes the permission checks they depend on.
 */
#include "TestSupport.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

const IniRecord kRecord{0, 8, 750, 1500, 255, 1, 0, 255};
// kRecord as it lies in the file, ten bytes for eight fields. The third and fourth fields take two
// bytes each, low byte first: 750 is 0x02EE and becomes EE 02, 1500 is 0x05DC and becomes DC 05.
const Bytes kRecordBytes{0x00, 0x08, 0xEE, 0x02, 0xDC, 0x05, 0xFF, 0x01, 0x00, 0xFF};

// Ten filler bytes where the record goes and 300 bytes behind them, 310 in all. A write that
// should not have happened shows in the first ten bytes, a truncated file in the tail.
Bytes recordWithTail(uint8_t fill) {
    return withTail(Bytes(10, fill), patternTail(300));
}

// The failed calls of every fault: no crash, no hang, false, a zero record, the file untouched.
std::string failsCleanly(const std::filesystem::path& file) {
    // Starts non-zero on purpose: a ReadIni that failed without touching the record would leave
    // these values and be caught by the comparison below.
    IniRecord record{1, 2, 3, 4, 5, 6, 7, 8};
    if (ReadIni(file, record)) {
        return "ReadIni succeeded";
    }
    if (!(record == IniRecord{})) {
        return "ReadIni left a non-zero record";
    }
    if (WriteIni(file, kRecord)) {
        return "WriteIni succeeded";
    }
    // Empty means that both calls failed as they should. Problems come back as text, not as EXPECT
    // failures, because this runs in the child, whose test results the parent does not see. The
    // callers compare the file's contents themselves.
    return {};
}

// Turns the child's outcome into a result of the running test. GTEST_SKIP and ASSERT_TRUE return
// from this function only, so the lines after a call to it still run in the test.
void expectClean(const ChildOutcome& outcome) {
    if (outcome.exited && outcome.exitCode == kChildSkip) {
        GTEST_SKIP() << outcome.message;
    }
    ASSERT_TRUE(outcome.exited) << "child died from signal " << outcome.signal;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
}

TEST(IniFileFaults, DirectoryInThePlaceOfTheFile) {
    TempDir dir;
    const auto file = dir / "color.ini";
    std::filesystem::create_directory(file);
    // A file inside the folder shows whether a failed write disturbed what the folder holds.
    writeBytes(file / "inside", recordWithTail(0x44));

    expectClean(runInChild(
        [&](std::string& message) {
            message = failsCleanly(file);
            return message.empty() ? 0 : 1;
        },
        false));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(readBytes(file / "inside"), recordWithTail(0x44));
}

// A plain open of a FIFO waits until someone opens the other end, and nobody does here. The calls
// must therefore come back by themselves with a failure, and must not replace the FIFO with a
// regular file.
TEST(IniFileFaults, FifoInThePlaceOfTheFile) {
    TempDir dir;
    const auto file = dir / "color.ini";
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);

    expectClean(runInChild(
        [&](std::string& message) {
            message = failsCleanly(file);
            return message.empty() ? 0 : 1;
        },
        false));
    EXPECT_TRUE(std::filesystem::is_fifo(file));
}

TEST(IniFileFaults, ReadOnlyFileAsAnUnprivilegedUser) {
    TempDir dir;
    const auto file = dir / "color.ini";
    writeBytes(file, recordWithTail(0x55));
    ::chmod(file.c_str(), 0444);

    expectClean(runInChild(
        [&](std::string& message) {
            // Mode 0444 proves something only if it binds the child. A process that may override
            // permissions could still write, and the file must be readable so that the mode alone
            // is what stops the write.
            if (::access(file.c_str(), R_OK) != 0 || ::access(file.c_str(), W_OK) == 0) {
                message = "the file's permissions do not bind this user";
                return kChildSkip;
            }
            message = failsCleanly(file);
            return message.empty() ? 0 : 1;
        },
        true));
    // Compared in the parent, after the child has ended, so it covers the whole file including the
    // tail.
    EXPECT_EQ(readBytes(file), recordWithTail(0x55));
}

TEST(IniFileFaults, ReadOnlyDirectoryAsAnUnprivilegedUser) {
    TempDir dir;
    const auto folder = dir / "program";
    std::filesystem::create_directory(folder);
    const auto missing = folder / "color.ini";
    const auto writable = folder / "kept.ini";
    // The file is made and handed over while the folder can still be written. Once the folder is
    // 0555, an ordinary user could no longer create anything in it.
    writeBytes(writable, recordWithTail(0x66));
    ::chmod(writable.c_str(), 0666);
    // The user's own file: the child runs as nobody when the test runs as root.
    if (::geteuid() == 0 && ::chown(writable.c_str(), kNobody, kNobody) != 0) {
        GTEST_SKIP() << "cannot give the file to nobody";
    }
    ::chmod(folder.c_str(), 0555);

    expectClean(runInChild(
        [&](std::string& message) {
            // If the folder can still be written, its mode does not bind this user, and the
            // missing file could be created after all.
            if (::access(folder.c_str(), W_OK) == 0) {
                message = "the folder's permissions do not bind this user";
                return kChildSkip;
            }
            // A missing file reads as an empty one, and a read creates nothing.
            IniRecord record{1, 2, 3, 4, 5, 6, 7, 8};
            // The record starts non-zero here too, so a successful read has to clear it, not
            // merely leave it alone.
            if (!ReadIni(missing, record) || !(record == IniRecord{})) {
                message = "a missing file in a read-only folder did not read as defaults";
            } else if (WriteIni(missing, kRecord)) {
                message = "WriteIni created a file in a read-only folder";
            } else if (!WriteIni(writable, kRecord)) {
                message = "an existing writable file in a read-only folder was not written";
            }
            return message.empty() ? 0 : 1;
        },
        true));
    EXPECT_FALSE(std::filesystem::exists(missing));
    // The ten filler bytes give way to the record and the 300 bytes behind them stay: writing an
    // existing file needs permission on the file, not on its folder.
    Bytes expected = recordWithTail(0x66);
    std::copy(kRecordBytes.begin(), kRecordBytes.end(), expected.begin());
    EXPECT_EQ(readBytes(writable), expected);
}

// A 16 KiB tmpfs in a private mount namespace, filled to the last page. On tmpfs the pages a
// file already owns stay writable, so only writes that need a new page can fail.
TEST(IniFileFaults, FullFileSystem) {
    TempDir dir;
    const auto mountPoint = dir / "full";
    std::filesystem::create_directory(mountPoint);

    expectClean(runInChild(
        [&](std::string& message) {
            // The order counts. The child first gets a mount table of its own, then cuts the tie
            // to the parent's, and only then mounts, so the tmpfs never shows outside and goes
            // away with the child. Without the privilege to do this the test is skipped.
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=16k") != 0) {
                message = "cannot mount a tmpfs here";
                return kChildSkip;
            }
            const auto fresh = mountPoint / "fresh.ini";
            const auto empty = mountPoint / "empty.ini";
            const auto existing = mountPoint / "existing.ini";
            // Both files must exist before the disk fills. The empty one owns no page, so its
            // first byte needs a new one. The existing one holds 310 bytes, so the page with its
            // first ten bytes is already there.
            writeBytes(empty, Bytes{});
            writeBytes(existing, recordWithTail(0x77));
            const int filler = ::open((mountPoint / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
            const Bytes chunk(4096, 0xEE);
            ssize_t put = 0;
            // Writes until the call stops accepting bytes. A short write still counts as progress,
            // and the next round then meets the error.
            do {
                put = ::write(filler, chunk.data(), chunk.size());
            } while (put > 0);
            // Saved at once, because close may set errno itself.
            const int fillError = errno;
            ::close(filler);
            // Any other ending means the setup is not what the checks below need. If the filler
            // could not be opened, for instance, write fails with EBADF, and that is reported as a
            // failure, not taken for a full disk.
            if (put == 0 || fillError != ENOSPC) {
                message = "the tmpfs did not fill up";
                return 1;
            }

            // The first problem found ends the chain. The first two writes need a page and must
            // fail without leaving a trace, and the third must succeed on the same full disk, so
            // failing every write would not pass.
            if (WriteIni(fresh, kRecord)) {
                message = "WriteIni on a new file reported success";
            } else if (std::filesystem::exists(fresh)) {
                message = "a new file shorter than its record was left";
            } else if (WriteIni(empty, kRecord)) {
                message = "WriteIni on an empty file reported success";
            } else if (readBytes(empty) != Bytes{}) {
                message = "the empty file changed";
            } else if (!WriteIni(existing, kRecord)) {
                message = "WriteIni failed over bytes the file already had";
            } else {
                Bytes expected = recordWithTail(0x77);
                std::copy(kRecordBytes.begin(), kRecordBytes.end(), expected.begin());
                if (readBytes(existing) != expected) {
                    message = "the existing file is not record plus intact tail";
                }
            }
            return message.empty() ? 0 : 1;
        },
        false));
}

// Beside is color.ini in the program's folder, Config is tintwell/color.ini under the
// configuration folder.
enum class Place { Beside, Config };
// Who owns a folder or file of a case; the user is nobody when the test runs as root, unless
// the case runs as root itself.
enum class Owner { User, Root, Nobody };

// One layout of program folder, existing file and configuration folder, with the place
// settingsFilePath must choose for it. The table fills the fields by position, so a new field or a
// changed order touches every row.
struct LocationCase {
    const char* name;
    bool userIsRoot;
    mode_t programMode;
    Owner programOwner;
    std::optional<mode_t> existingFileMode; // a color.ini already beside the program
    // Read even when there is no file, since the check for needing root looks at it. Rows without
    // a file therefore say User.
    Owner fileOwner;
    bool configDirExists;
    // Also tells whether tintwell must exist below the configuration folder afterwards, and
    // whether the chosen file can then be read.
    bool configDirWritable;
    Place expected;
};

// Neighbouring rows often differ in one point, which is the one that decides. A 0444 file is
// readable and stays beside the program, while a 0200 file can be written but not read, so the
// choice goes to the configuration folder. Likewise 0777 is turned down, but 01777 is accepted,
// since the sticky bit keeps others from renaming or removing the user's files.
const LocationCase kLocationCases[] = {
    {"writable program folder", false, 0755, Owner::User, std::nullopt, Owner::User, true, true,
     Place::Beside},
    {"read-only program folder", false, 0555, Owner::Root, std::nullopt, Owner::User, true, true,
     Place::Config},
    {"writable file in a read-only folder", false, 0555, Owner::Root, 0666, Owner::User, true, true,
     Place::Beside},
    // Read where it is and kept as it is: the user made it read-only.
    {"read-only file in a read-only folder", false, 0555, Owner::Root, 0444, Owner::User, true,
     true, Place::Beside},
    {"unreadable file in a read-only folder", false, 0555, Owner::Root, 0200, Owner::User, true,
     true, Place::Config},
    {"missing config folder is created", false, 0555, Owner::Root, std::nullopt, Owner::User, false,
     true, Place::Config},
    {"config folder not creatable", false, 0555, Owner::Root, std::nullopt, Owner::User, true,
     false, Place::Config},
    // Whoever else can write the folder can swap in a link or a file of theirs.
    {"writable file of another user in a read-only folder", false, 0555, Owner::Root, 0666,
     Owner::Root, true, true, Place::Config},
    {"group-writable program folder", false, 0775, Owner::User, std::nullopt, Owner::User, true,
     true, Place::Config},
    {"world-writable program folder", false, 0777, Owner::User, 0644, Owner::User, true, true,
     Place::Config},
    {"world-writable program folder with the sticky bit", false, 01777, Owner::Root, std::nullopt,
     Owner::User, true, true, Place::Beside},
    {"root in a folder of another user", true, 0755, Owner::Nobody, 0644, Owner::Root, true, true,
     Place::Config},
    {"root in its own folder", true, 0755, Owner::Root, 0644, Owner::Root, true, true,
     Place::Beside},
};

TEST(SettingsFilePath, ChoosesWhereTheUserCanKeepTheFile) {
    const bool root = ::geteuid() == 0;
    for (const LocationCase& c : kLocationCases) {
        SCOPED_TRACE(c.name);
        // Without root this is whoever runs the test. With root it is 0 for the rows about root
        // itself and nobody for the others.
        const uid_t user = !root ? ::geteuid() : c.userIsRoot ? 0 : kNobody;
        const auto uidOf = [&](Owner owner) {
            return owner == Owner::User ? user : owner == Owner::Root ? 0 : kNobody;
        };
        // Only root can give files to someone else. An ordinary user thus runs just the rows whose
        // owners both come out as that user, and the others are printed as skipped without ending
        // the loop.
        if (!root && (uidOf(c.programOwner) != user || uidOf(c.fileOwner) != user)) {
            std::printf("skipped '%s': needs root to give files away\n", c.name);
            continue;
        }
        TempDir dir;
        const auto program = dir / "program";
        const auto config = dir / "config";
        std::filesystem::create_directory(program);
        if (c.existingFileMode) {
            writeBytes(program / "color.ini", recordWithTail(0x12));
            ::chmod((program / "color.ini").c_str(), *c.existingFileMode);
            ASSERT_EQ(
                ::lchown((program / "color.ini").c_str(), uidOf(c.fileOwner), uidOf(c.fileOwner)),
                0);
        }
        ASSERT_EQ(::chown(program.c_str(), uidOf(c.programOwner), uidOf(c.programOwner)), 0);
        ::chmod(program.c_str(), c.programMode);
        // Every folder on the way is the user's or root's, or no settings file is kept.
        if (c.configDirExists) {
            std::filesystem::create_directory(config);
            ASSERT_EQ(::chown(config.c_str(), user, user), 0);
            ::chmod(config.c_str(), c.configDirWritable ? 0755 : 0555);
        } else {
            // The configuration folder is missing in this case, so the user must own the folder
            // above it to be able to create it.
            ASSERT_EQ(::chown(dir.path().c_str(), user, user), 0);
        }

        const auto beside = program / "color.ini";
        const auto inConfig = config / "tintwell" / "color.ini";
        const ChildOutcome outcome = runInChild(
            [&](std::string& message) {
                // Looks only at folders without the owner's write bit. Rows for root itself use
                // 0755, so they are not skipped for root's power to write anywhere.
                if ((c.programMode & 0200) == 0 && ::access(program.c_str(), W_OK) == 0) {
                    message = "the folder's permissions do not bind this user";
                    return kChildSkip;
                }
                const auto chosen = settingsFilePath(program.string() + "/", config);
                const auto wanted = c.expected == Place::Beside ? beside : inConfig;
                if (chosen != wanted) {
                    message = "chose " + chosen.string();
                    return 1;
                }
                if (c.expected == Place::Config) {
                    struct stat info {};
                    // Choosing the configuration folder also creates tintwell in it where that is
                    // possible. Where it is not, the path is still returned, but no folder may be
                    // there.
                    const bool made = ::stat(inConfig.parent_path().c_str(), &info) == 0;
                    if (made != c.configDirWritable) {
                        message = "config folder made: " + std::to_string(made);
                        return 1;
                    }
                    if (made && (info.st_mode & 0777) != 0700) {
                        message = "config folder is not private";
                        return 1;
                    }
                    IniRecord record;
                    // No color.ini has been written yet. With the folder in place the missing file
                    // reads as defaults and ReadIni succeeds; without the folder it must fail.
                    if (ReadIni(chosen, record) != c.configDirWritable) {
                        message = "reading the chosen file did not match its folder";
                        return 1;
                    }
                }
                return 0;
            },
            !c.userIsRoot);
        // Skipping here ends the whole test, so the remaining rows do not run either.
        if (outcome.exited && outcome.exitCode == kChildSkip) {
            GTEST_SKIP() << outcome.message;
        }
        ASSERT_TRUE(outcome.exited) << "child died from signal " << outcome.signal;
        EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
        if (c.existingFileMode) {
            EXPECT_EQ(readBytes(beside), recordWithTail(0x12)) << "choosing changed the file";
        }
    }
}

} // namespace
