/*
 * Checks when a RecordKeeper writes its captured record to the file and when it leaves the file
 * alone. The keeper is told what the file holds, and the fixture puts a different record there, so
 * a needless write becomes visible. The last test runs a helper program that ends through exit(1),
 * then compares the file's record and the bytes behind it.
 */
#include "TestSupport.h"
#include "WriteLoopRecords.h"

#include "settings/IniFile.h"
#include "settings/RecordKeeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/wait.h>
#include <unistd.h>

namespace {

Bytes recordBytes(const IniRecord& record) {
    const auto bytes = bytesFromRecord(record);
    return Bytes(bytes.begin(), bytes.end());
}

// A record neither A nor B, so that a file holding it shows no write happened.
constexpr IniRecord kOther{0x00, 0x08, 0x2222, 0x3333, 0x00, 0x01, 0x00, 0x00};

class Keeper : public ::testing::Test {
protected:
    void SetUp() override { writeBytes(file, recordBytes(kOther)); }

    IniRecord inFile() const { return recordFromBytes(readBytes(file)); }

    // Must be declared before file, whose initialiser uses it.
    TempDir dir;
    std::filesystem::path file = dir / "color.ini";
};

TEST_F(Keeper, WritesOnlyWhatTheFileIsNotKnownToHold) {
    // The keeper believes the file holds A; it holds another record.
    RecordKeeper keeper(file, kLoopRecordA);
    keeper.capture(kLoopRecordA);
    // The captured record equals the believed one, so save() has nothing to do and still reports
    // success.
    EXPECT_FALSE(keeper.pending());
    EXPECT_TRUE(keeper.save());
    EXPECT_EQ(inFile(), kOther);

    keeper.capture(kLoopRecordB);
    EXPECT_TRUE(keeper.pending());
    EXPECT_TRUE(keeper.save());
    EXPECT_EQ(inFile(), kLoopRecordB);
    EXPECT_FALSE(keeper.pending());

    // The file changes behind the keeper's back. save() goes by what the keeper last wrote, B, and
    // skips the write; write() does not ask and puts B back.
    writeBytes(file, recordBytes(kOther));
    EXPECT_TRUE(keeper.save());
    EXPECT_EQ(inFile(), kOther);
    EXPECT_TRUE(keeper.write());
    EXPECT_EQ(inFile(), kLoopRecordB);
}

TEST_F(Keeper, ARecordMarkedSavedIsWrittenOnlyOnceItChanges) {
    RecordKeeper keeper(file, kOther);
    keeper.capture(kLoopRecordA);
    // Makes A count as the file's content without writing it, so the file keeps kOther until a
    // different record is captured.
    keeper.markSaved();
    EXPECT_FALSE(keeper.pending());
    EXPECT_TRUE(keeper.save());
    EXPECT_EQ(inFile(), kOther);
    keeper.capture(kLoopRecordB);
    EXPECT_TRUE(keeper.save());
    EXPECT_EQ(inFile(), kLoopRecordB);
}

TEST_F(Keeper, AFailedWriteStaysPendingUntilItSucceeds) {
    const std::filesystem::path later = dir / "later" / "color.ini";
    RecordKeeper keeper(later, kLoopRecordA);
    keeper.capture(kLoopRecordB);
    // The folder "later" does not exist yet, so the write fails; the record has to stay pending
    // for the retry to find it.
    EXPECT_FALSE(keeper.save());
    EXPECT_TRUE(keeper.pending());
    std::filesystem::create_directory(dir / "later");
    EXPECT_TRUE(keeper.save());
    EXPECT_EQ(recordFromBytes(readBytes(later)), kLoopRecordB);
}

TEST_F(Keeper, CloseWritesOnceAndThenNothingMore) {
    RecordKeeper keeper(file, kLoopRecordA);
    keeper.capture(kLoopRecordA);
    // Nothing is pending, yet close() writes A over kOther. After it a capture no longer becomes
    // pending, save() succeeds by doing nothing, and write() reports failure.
    EXPECT_TRUE(keeper.close());
    EXPECT_EQ(inFile(), kLoopRecordA);
    keeper.capture(kLoopRecordB);
    EXPECT_FALSE(keeper.pending());
    EXPECT_TRUE(keeper.save());
    EXPECT_FALSE(keeper.write());
    EXPECT_EQ(inFile(), kLoopRecordA);
}

TEST_F(Keeper, WithoutAFileNothingIsWritten) {
    // With an empty path a changed record is not pending either, so save() returns true while the
    // explicit write() returns false.
    RecordKeeper keeper({}, kLoopRecordA);
    keeper.capture(kLoopRecordB);
    EXPECT_FALSE(keeper.pending());
    EXPECT_TRUE(keeper.save());
    EXPECT_FALSE(keeper.write());
    EXPECT_EQ(inFile(), kOther);
}

// keeper_exit leaves through exit(1) after using a keeper believing the file holds A.
TEST(KeeperAtExit, WritesWhatIsPendingAndNothingElse) {
    // The "unchanged" row starts from kOther although the helper believes in A, so a needless
    // write at exit would show as A.
    const struct {
        const char* mode;
        IniRecord before;
        IniRecord after;
    } cases[] = {
        {"pending", kLoopRecordA, kLoopRecordB}, {"saved", kLoopRecordA, kLoopRecordA},
        {"closed", kLoopRecordA, kLoopRecordA},  {"destroyed", kLoopRecordA, kLoopRecordA},
        {"unchanged", kOther, kOther},
    };
    const Bytes tail = patternTail(300);
    for (const auto& c : cases) {
        TempDir dir;
        const auto file = dir / "color.ini";
        const Bytes initial = withTail(recordBytes(c.before), tail);
        writeBytes(file, initial);

        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::execl(TINTWELL_KEEPER_EXIT, TINTWELL_KEEPER_EXIT, file.c_str(), c.mode,
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << c.mode;
        // A helper that could not be started exits with 127 and fails here.
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.mode;

        const Bytes now = readBytes(file);
        // Has to stop the test on a mismatch, since the tail comparison below reads 300 bytes from
        // offset 10.
        ASSERT_EQ(now.size(), initial.size()) << c.mode;
        EXPECT_EQ(recordFromBytes(now), c.after) << c.mode;
        EXPECT_TRUE(std::equal(tail.begin(), tail.end(), now.begin() + 10)) << c.mode;
    }
}

} // namespace
