#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A fresh directory under the system temp directory, searchable by every user so that a child
// running as nobody can reach the files in it; removed with its content at the end.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void writeBytes(const std::filesystem::path& file, const Bytes& bytes);
Bytes readBytes(const std::filesystem::path& file);
ino_t inodeOf(const std::filesystem::path& file);
// A tail long enough to span pages, with a pattern that shows any shifted or lost byte.
Bytes patternTail(std::size_t size);
// head followed by tail, such as a record and the bytes a file keeps after it.
Bytes withTail(const Bytes& head, const Bytes& tail);

// What a folder's tree holds, entry by entry, keyed by the path relative to the folder.
struct Entry {
    mode_t mode = 0;
    uid_t owner = 0;
    ino_t inode = 0;
    nlink_t links = 0;
    long long mtimeSeconds = 0;
    long mtimeNanoseconds = 0;
    Bytes content; // a file's bytes or a link's target
    bool operator==(const Entry&) const = default;
};
using Snapshot = std::map<std::string, Entry>;
Snapshot snapshot(const std::filesystem::path& base);
// A time long past, with nanoseconds, on everything: any write, however quick, changes it.
void ageEverything(const std::filesystem::path& base);
std::string hex(const Bytes& bytes);

// A child's return code that means "this cannot be tested here".
constexpr int kChildSkip = 77;

struct ChildOutcome {
    bool exited = false; // false: killed by a signal (a crash, or the watchdog on a hang)
    int exitCode = 0;    // the body's return value when exited
    int signal = 0;      // the terminating signal otherwise
    std::string message; // whatever the body reported
};

// Runs body in a forked child under a watchdog alarm, so a crash or a hang shows as an outcome
// instead of taking the test runner down. With asNobody and when root, the child first drops
// to uid/gid 65534. The body returns 0 on success, kChildSkip, or another code with a message.
ChildOutcome runInChild(const std::function<int(std::string& message)>& body, bool asNobody);
