/*
 * Kills a separate writer program at random moments and checks after each kill that color.ini
 * holds a whole record. One test starts from an existing file with a tail, the other from no file
 * at all. Both go through killWriterAfterAWhile, which returns only once the writer is gone, so
 * nothing changes the file while it is examined.
 */
#include "TestSupport.h"
#include "WriteLoopRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kKills = 200;
// The delay is spread evenly from 0 to 20 ms, so 200 kills wait about two seconds in total.
constexpr int kMaxDelayMicroseconds = 20000;

// The seed is printed and flushed before the first kill, so it is known even if the run breaks
// off. Repeating it repeats the delays, not the exact point at which the writer is hit.
std::mt19937 seededRandom() {
    const char* seedText = std::getenv("TINTWELL_KILL_SEED");
    const auto seed = seedText != nullptr
                          ? static_cast<uint32_t>(std::strtoul(seedText, nullptr, 10))
                          : std::random_device{}();
    std::cout << "kill seed " << seed << " (set TINTWELL_KILL_SEED to repeat)" << std::endl;
    testing::Test::RecordProperty("kill_seed", std::to_string(seed));
    return std::mt19937(seed);
}

// Starts the write loop on file with its arguments, kills it after a random delay and returns
// its wait status.
int killWriterAfterAWhile(const std::filesystem::path& file, const char* mode,
                          std::mt19937& random) {
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);
    const pid_t pid = ::fork();
    // The child only calls execl or _exit, so it never runs the exit handlers or flushes the
    // buffers copied from the test process. A null mode simply ends the argument list after the
    // file.
    if (pid == 0) {
        ::execl(TINTWELL_WRITE_LOOP, TINTWELL_WRITE_LOOP, file.c_str(), mode,
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(pid, SIGKILL);
    // Waiting also makes sure the writer has ended before the caller opens the file.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(InterruptedWrite, KilledWriterLeavesARecordAndTheTail) {
    std::mt19937 random = seededRandom();

    TempDir dir;
    const auto file = dir / "color.ini";
    const auto a = bytesFromRecord(kLoopRecordA);
    const auto b = bytesFromRecord(kLoopRecordB);
    const Bytes tail = patternTail(5000);
    Bytes initial(a.size() + tail.size());
    // The inner copy returns the position after the record, where the outer one puts the tail.
    std::copy(tail.begin(), tail.end(), std::copy(a.begin(), a.end(), initial.begin()));
    writeBytes(file, initial);
    // The writer must update the file in place, so its inode has to survive all the kills.
    const ino_t inode = inodeOf(file);

    int seenA = 0;
    int seenB = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const int status = killWriterAfterAWhile(file, nullptr, random);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;

        const Bytes now = readBytes(file);
        ASSERT_EQ(now.size(), initial.size()) << "after kill " << kill;
        const Bytes head(now.begin(), now.begin() + 10);
        // The file starts with A, so a kill before the first write also counts as A. A mixture of
        // both records matches neither.
        const bool isA = std::equal(head.begin(), head.end(), a.begin());
        const bool isB = std::equal(head.begin(), head.end(), b.begin());
        ASSERT_TRUE(isA || isB) << "torn record after kill " << kill;
        ASSERT_TRUE(std::equal(tail.begin(), tail.end(), now.begin() + 10))
            << "tail changed after kill " << kill;
        ASSERT_EQ(inodeOf(file), inode);
        (isA ? seenA : seenB) += 1;
    }
    // Only printed, not checked, since the split depends on timing.
    std::cout << "records seen: A " << seenA << ", B " << seenB << std::endl;
}

// A first write killed at any moment leaves no file or the whole record, never a shorter one,
// and nothing beside it.
TEST(InterruptedWrite, KilledFirstWriteLeavesNoFileOrTheWholeRecord) {
    std::mt19937 random = seededRandom();
    TempDir dir;
    const auto file = dir / "color.ini";
    const auto a = bytesFromRecord(kLoopRecordA);
    int missing = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const int status = killWriterAfterAWhile(file, "fresh", random);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
        // Catches a temporary file left behind by a killed write.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            ASSERT_EQ(entry.path(), file) << "left beside it after kill " << kill;
        }
        if (!std::filesystem::exists(file)) {
            ++missing;
            continue;
        }
        // Compares the whole file, so a shorter record fails and so does anything after it.
        ASSERT_EQ(readBytes(file), Bytes(a.begin(), a.end())) << "after kill " << kill;
    }
    std::cout << "no file after " << missing << " of " << kKills << " kills" << std::endl;
}

} // namespace
