/*
 * Starts a writer program on one settings file, kills it after a random delay, and checks that the
 * file still holds record A or record B whole, with its length, tail and inode unchanged. The 200
 * rounds share the file, so a round starts from whatever the last kill left. The seed fixes the
 * delays, not the scheduling, so a repeated run comes close to the first but need not match it.
 */
#include "TestSupport.h"
#include "WriteLoopRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kKills = 200;
constexpr int kMaxDelayMicroseconds = 20000;

TEST(InterruptedWrite, KilledWriterLeavesARecordAndTheTail) {
    const char* seedText = std::getenv("TINTWELL_KILL_SEED");
    const auto seed = seedText != nullptr
                          ? static_cast<uint32_t>(std::strtoul(seedText, nullptr, 10))
                          : std::random_device{}();
    std::cout << "kill seed " << seed << " (set TINTWELL_KILL_SEED to repeat)" << std::endl;
    RecordProperty("kill_seed", std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);

    TempDir dir;
    const auto file = dir / "color.ini";
    const auto a = bytesFromRecord(kLoopRecordA);
    const auto b = bytesFromRecord(kLoopRecordB);
    const Bytes tail = patternTail(5000);
    Bytes initial(a.size() + tail.size());
    // The inner copy returns the position just after the record, which is where the tail has to
    // start.
    std::copy(tail.begin(), tail.end(), std::copy(a.begin(), a.end(), initial.begin()));
    writeBytes(file, initial);
    const ino_t inode = inodeOf(file);

    int seenA = 0;
    int seenB = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::execl(TINTWELL_WRITE_LOOP, TINTWELL_WRITE_LOOP, file.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // The file is read only after the child is reaped, so no write can still be under way.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;

        const Bytes now = readBytes(file);
        ASSERT_EQ(now.size(), initial.size()) << "after kill " << kill;
        const Bytes head(now.begin(), now.begin() + 10);
        const bool isA = std::equal(head.begin(), head.end(), a.begin());
        const bool isB = std::equal(head.begin(), head.end(), b.begin());
        ASSERT_TRUE(isA || isB) << "torn record after kill " << kill;
        ASSERT_TRUE(std::equal(tail.begin(), tail.end(), now.begin() + 10))
            << "tail changed after kill " << kill;
        // The same inode shows that the record was overwritten in place, not swapped in by
        // renaming a new file.
        ASSERT_EQ(inodeOf(file), inode);
        (isA ? seenA : seenB) += 1;
    }
    std::cout << "records seen: A " << seenA << ", B " << seenB << std::endl;
}

} // namespace
