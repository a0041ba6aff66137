/*
 * Gives the settings tests their temporary folders, file helpers, tree snapshots and forked
 * children. A test usually builds files in a TempDir, ages them, takes a snapshot, runs the code
 * under test and compares with a second snapshot. Ageing must come before the first snapshot,
 * since it changes the times that a snapshot records. Code that could hang, crash or alter
 * process-wide state goes through runInChild, which brings back only an exit status and a message.
 */
#include "TestSupport.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// SIGALRM's default action ends the child, so a hang shows up as a signal in the outcome.
constexpr unsigned kWatchdogSeconds = 20;
constexpr uid_t kNobody = 65534;

// The temporary folder when every folder on the way lets others search it, else /tmp: a
// private TMPDIR (libpam-tmpdir's /tmp/user/<uid>, mktemp -d) would lock nobody out.
std::filesystem::path tempRootNobodyReaches() {
    const std::filesystem::path root = std::filesystem::temp_directory_path();
    // The walk ends at the root, which is its own parent. One folder without search permission for
    // others, or one that cannot be examined, is enough to fall back to /tmp.
    for (std::filesystem::path folder = root;; folder = folder.parent_path()) {
        struct stat info {};
        if (::stat(folder.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) {
            return "/tmp";
        }
        if (folder == folder.parent_path()) {
            return root;
        }
    }
}

} // namespace

TempDir::TempDir() {
    // mkdtemp replaces the six X characters in this buffer, so the final name is known only after
    // the call. It makes the folder with mode 0700, which is why the mode is widened afterwards.
    std::string templ = tempRootNobodyReaches() / "tintwell-settings-XXXXXX";
    if (::mkdtemp(templ.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = templ;
    ::chmod(path_.c_str(), 0755);
}

TempDir::~TempDir() {
    // The error_code overloads keep exceptions from leaving the destructor.
    std::error_code ignored;
    // Read-only folders made by a test would stop the removal of their content.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // is_directory follows links and so does chmod, so links are left out to keep folders
        // outside the tree unchanged. The mode is set before the iterator steps into the folder.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            ::chmod(it->path().c_str(), 0755);
        }
    }
    std::filesystem::remove_all(path_, ignored);
}

void writeBytes(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

Bytes readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives the same empty result as an empty file.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ino_t inodeOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        // 0 stands for a file that cannot be examined.
        return 0;
    }
    return info.st_ino;
}

Bytes patternTail(std::size_t size) {
    Bytes tail(size);
    for (std::size_t i = 0; i < size; ++i) {
        // The values run 3, 10, 17 and so on, with 248 followed by 4. They repeat only every 251
        // bytes, which does not divide a page, so a shift by whole pages shows too.
        tail[i] = static_cast<uint8_t>((i * 7 + 3) % 251);
    }
    return tail;
}

Snapshot snapshot(const std::filesystem::path& base) {
    Snapshot entries;
    for (const auto& item : std::filesystem::recursive_directory_iterator(base)) {
        struct stat info {};
        // lstat describes a link itself, not its target, so dangling links are recorded as well.
        if (::lstat(item.path().c_str(), &info) != 0) {
            continue;
        }
        Entry entry{info.st_mode,        info.st_uid,          info.st_ino, info.st_nlink,
                    info.st_mtim.tv_sec, info.st_mtim.tv_nsec, {}};
        // Only regular files are opened; opening a FIFO here would block.
        if (S_ISREG(info.st_mode)) {
            entry.content = readBytes(item.path());
        } else if (S_ISLNK(info.st_mode)) {
            const std::string target = std::filesystem::read_symlink(item.path()).string();
            entry.content = Bytes(target.begin(), target.end());
        }
        entries[item.path().lexically_relative(base).string()] = entry;
    }
    return entries;
}

void ageEverything(const std::filesystem::path& base) {
    constexpr timespec kLongAgo{1'000'000'000, 123'456'789};
    const timespec times[2] = {kLongAgo, kLongAgo};
    // The base folder itself keeps its times. Links are aged without being followed, so a target
    // outside the tree is not touched.
    for (const auto& item : std::filesystem::recursive_directory_iterator(base)) {
        ::utimensat(AT_FDCWD, item.path().c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
}

std::string hex(const Bytes& bytes) {
    std::string out;
    // Two digits, a space and the terminating zero.
    char pair[4];
    for (const uint8_t byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02x ", byte);
        out += pair;
    }
    return out;
}

Bytes withTail(const Bytes& head, const Bytes& tail) {
    // One allocation of the final size: growing a small vector by insert makes g++ 12 warn
    // (-Warray-bounds) in a Release build, wrongly, about the copy into the larger buffer.
    Bytes bytes(head.size() + tail.size());
    // The inner copy returns the position just after head, where tail then starts.
    std::copy(tail.begin(), tail.end(), std::copy(head.begin(), head.end(), bytes.begin()));
    return bytes;
}

// The body works on a copy of the test's memory: variables it changes, and gtest failures it
// records, do not reach the parent. It must report through its return value and the message.
ChildOutcome runInChild(const std::function<int(std::string& message)>& body, bool asNobody) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        ::close(pipeFds[0]);
        ::alarm(kWatchdogSeconds);
        std::string message;
        int code = 0;
        // Groups go first, because after setuid the process no longer has the right to change
        // them.
        if (asNobody && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            message = "cannot drop to nobody";
            code = kChildSkip;
        } else {
            code = body(message);
        }
        // The message is sent only after the body returns, so a child killed inside the body
        // reports none. The child then leaves by _exit, which neither runs exit handlers nor
        // flushes output buffers copied from the parent.
        const char* data = message.data();
        std::size_t left = message.size();
        while (left > 0) {
            const ssize_t put = ::write(pipeFds[1], data, left);
            if (put <= 0) {
                break;
            }
            data += put;
            left -= static_cast<std::size_t>(put);
        }
        ::_exit(code);
    }
    ::close(pipeFds[1]);
    ChildOutcome outcome;
    char buffer[512];
    // The parent has closed its own write end, or this loop would never see the end of the data.
    // It reads before waiting, because a child with a message larger than the pipe would otherwise
    // block while the parent waited for it.
    for (;;) {
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        outcome.message.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    outcome.exited = WIFEXITED(status);
    // Exit code and signal are valid one at a time; the other is set to 0.
    outcome.exitCode = outcome.exited ? WEXITSTATUS(status) : 0;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return outcome;
}
