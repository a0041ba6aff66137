/*
 * Starts real instance_probe processes and checks from outside that one of them becomes the
 * primary while later ones wake it and exit. A Probe launches the program, gathers its standard
 * output and waits for lines in it, and the tests judge by those lines, by exit codes and by the
 * files left on disk. Raw socket clients and a forked child under another user id stand in for
 * callers that break the protocol. The folders and environment handed to the probes lie in a
 * temporary directory per test. Launch order is set by calling role(), which waits until a probe
 * has spoken.
 */
#include "platform/ActivationRequest.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <chrono>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An upper bound, in milliseconds: the waits end as soon as their condition holds, so a large
// value costs time mainly when something fails.
constexpr int kWaitMs = 10000;
// Serves as both user id and group id.
constexpr uid_t kNobody = 65534;

// One run of instance_probe with its own runtime directory.
class Probe {
public:
    // Zero for startAt or descriptorLimit and an empty environment each mean "not given". An empty
    // runtimeDirectory leaves TINTWELL_RUNTIME_DIR as the environment has it, which the tests of
    // the other folders depend on.
    explicit Probe(const QString& runtimeDirectory, qint64 startAt = 0,
                   const QProcessEnvironment& environment = {}, rlim_t descriptorLimit = 0) {
        if (descriptorLimit > 0) {
            // The modifier runs in the child between fork and exec, so the limit binds the probe
            // and not the test process. Soft and hard limits are both set, which keeps an
            // unprivileged probe from raising it again.
            process_.setChildProcessModifier([descriptorLimit] {
                const rlimit limit{descriptorLimit, descriptorLimit};
                ::setrlimit(RLIMIT_NOFILE, &limit);
            });
        }
        QProcessEnvironment env =
            environment.isEmpty() ? QProcessEnvironment::systemEnvironment() : environment;
        if (!runtimeDirectory.isEmpty()) {
            env.insert("TINTWELL_RUNTIME_DIR", runtimeDirectory);
        }
        process_.setProcessEnvironment(env);
        // Error output goes straight to the test's own stderr, so the text that lines() splits is
        // standard output alone.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{"60000"};
        if (startAt > 0) {
            arguments << QString::number(startAt);
        }
        process_.start(INSTANCE_PROBE_PATH, arguments);
    }
    // SIGTERM comes first to give the probe a chance to end normally and tidy up; SIGKILL follows
    // if it has not gone within the wait. Either way the process is over before a later statement
    // of the test looks at the folder.
    ~Probe() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(kWaitMs)) {
                process_.kill();
                process_.waitForFinished();
            }
        }
    }

    QStringList lines() {
        // Reading drains the pipe and a chunk may stop in the middle of a line, so the text is
        // kept and split afresh on each call.
        output_ += QString::fromUtf8(process_.readAllStandardOutput());
        return output_.split('\n', Qt::SkipEmptyParts);
    }
    // The first line the probe printed: "primary" or "secondary".
    QString role() {
        waitUntil([this] { return !lines().isEmpty(); });
        // value(0) gives an empty string when nothing was printed, so a silent probe fails the
        // caller's comparison instead of crashing the test.
        return lines().value(0);
    }
    // Matches whole lines: "activated x11 abc" does not count as "activated".
    qsizetype count(const QString& line) { return lines().count(line); }
    bool waitForCount(const QString& line, qsizetype expected) {
        // Passes on at least the expected number, as more lines may arrive together. Tests that
        // need an exact total count again after stop().
        return waitUntil([&] { return count(line) >= expected; });
    }
    // SIGTERM and the full output.
    QStringList stop() {
        process_.terminate();
        process_.waitForFinished(kWaitMs);
        // The process has ended by now in the normal case, so this picks up what it printed last.
        return lines();
    }
    QProcess& process() { return process_; }

private:
    // Checks the condition, then lets QProcess work for up to 50 ms, until the condition holds,
    // the time is up or the process has ended.
    template <typename Condition> bool waitUntil(Condition condition) {
        QDeadlineTimer deadline(kWaitMs);
        while (!condition()) {
            if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) {
                // Asked once more, because the last output may have come in after the check at the
                // top of the loop.
                return condition();
            }
            // No event loop runs in these tests, so this call is what moves output into the buffer
            // and updates state() when the process exits.
            process_.waitForReadyRead(50);
        }
        return true;
    }

    QProcess process_;
    QString output_;
};

// Uses lstat, so a symlink is reported as itself and not as its target. The result holds the file
// type as well as the permissions, so callers mask it with 07777 or use S_ISSOCK; 0 means the path
// could not be examined.
mode_t modeOf(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return 0;
    }
    return status.st_mode;
}

// A raw client for talking to the primary the way no probe would.
int connectTo(const QString& socketPath) {
    // The caller owns the returned descriptor and closes it; -1 means the connection failed.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Zero-filled, so the path copied in below is followed by a nul.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True when the other end closes the connection within the wait.
bool closedByPeer(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // Polls in slices of 100 ms so that the deadline is looked at even when the peer stays
        // silent.
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 100) > 0) {
            char buffer[256];
            const ssize_t count = ::read(fd, buffer, sizeof buffer);
            // Zero is a normal end of stream. A negative count also passes, as Linux reports a
            // reset when the peer closes a Unix socket with bytes still unread. Data that arrives
            // before that is thrown away.
            if (count <= 0) {
                return true;
            }
        }
    }
    return false;
}

bool isRoot() {
    return ::geteuid() == 0;
}

class SingleInstanceTest : public testing::Test {
protected:
    // An ASSERT failing in SetUp makes googletest skip the test body, so no probe starts without a
    // folder.
    void SetUp() override { ASSERT_TRUE(base_.isValid()); }
    // Only a path: the folder is not made here, so in most tests the first launch has to create
    // it.
    QString runtimeDirectory() const { return base_.path() + "/run"; }
    QString socketPath() const { return runtimeDirectory() + "/Tintwell.socket"; }

    // Removes the folder when the fixture goes. Probes are locals of the test body and are
    // destroyed before it, so none still runs in a deleted folder.
    QTemporaryDir base_;
};

TEST_F(SingleInstanceTest, SecondLaunchIsSecondaryAndActivatesThePrimary) {
    Probe primary(runtimeDirectory());
    // Waiting for the role orders the launches: no second probe starts until this one has spoken.
    // The file checks below also need the socket in place by then.
    ASSERT_EQ(primary.role(), "primary");
    EXPECT_EQ(primary.count("unguarded"), 0);
    EXPECT_EQ(modeOf(runtimeDirectory()) & 07777, 0700u);
    EXPECT_TRUE(S_ISSOCK(modeOf(socketPath())));
    EXPECT_EQ(modeOf(socketPath()) & 07777, 0600u);

    // The second round shows that the primary goes on listening after its first activation. The
    // expected count grows with the round because the output accumulates.
    for (int launch = 1; launch <= 2; ++launch) {
        Probe second(runtimeDirectory());
        // Exit is awaited before lines() is compared, so the comparison covers everything the
        // secondary printed.
        ASSERT_TRUE(second.process().waitForFinished(kWaitMs));
        EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.process().exitCode(), 0);
        EXPECT_EQ(second.lines(), QStringList{"secondary"});
        EXPECT_TRUE(primary.waitForCount("activated", launch));
    }

    // A primary that ends normally takes its socket with it but keeps the lock file,
    // which another launch may have open at that moment.
    primary.stop();
    EXPECT_FALSE(QFileInfo::exists(socketPath()));
    EXPECT_TRUE(QFileInfo::exists(runtimeDirectory() + "/Tintwell.lock"));
}

TEST_F(SingleInstanceTest, TenSimultaneousLaunchesLeaveExactlyOnePrimary) {
    constexpr int kLaunches = 10;
    for (int round = 0; round < 3; ++round) {
        // The directory does not exist yet, so the launches also race to create it.
        const QString directory = runtimeDirectory() + QString::number(round);
        // One moment, a second ahead, is handed to all ten probes, which leaves time to start the
        // processes before it comes.
        const qint64 startAt = QDateTime::currentMSecsSinceEpoch() + 1000;
        // Held by pointer because a Probe owns a QProcess and can be neither copied nor moved. The
        // vector also keeps the primary alive while the others report.
        std::vector<std::unique_ptr<Probe>> probes;
        for (int i = 0; i < kLaunches; ++i) {
            probes.push_back(std::make_unique<Probe>(directory, startAt));
        }

        Probe* primary = nullptr;
        int secondaries = 0;
        for (auto& probe : probes) {
            // Roles are read in launch order, but the primary may be any of the ten.
            const QString role = probe->role();
            if (role == "primary") {
                EXPECT_EQ(primary, nullptr) << "round " << round << ": two primaries";
                primary = probe.get();
            } else if (role == "secondary") {
                ++secondaries;
                ASSERT_TRUE(probe->process().waitForFinished(kWaitMs));
                EXPECT_EQ(probe->process().exitCode(), 0);
            } else {
                ADD_FAILURE() << "round " << round << ": probe printed " << role.toStdString();
            }
        }
        ASSERT_NE(primary, nullptr) << "round " << round;
        EXPECT_EQ(secondaries, kLaunches - 1);
        EXPECT_EQ(primary->count("unguarded"), 0);
        // Nine secondaries must add up to nine activations, so no request may be lost when they
        // arrive close together.
        EXPECT_TRUE(primary->waitForCount("activated", kLaunches - 1));
    }
}

TEST_F(SingleInstanceTest, KilledPrimaryLeavesAStaleSocketThatTheNextLaunchReplaces) {
    {
        Probe killed(runtimeDirectory());
        ASSERT_EQ(killed.role(), "primary");
        // SIGKILL cannot be caught, so the probe has no chance to remove its socket.
        killed.process().kill();
        ASSERT_TRUE(killed.process().waitForFinished(kWaitMs));
    }
    // Makes sure the stale socket is really there; without it the rest of the test would prove
    // nothing.
    ASSERT_TRUE(S_ISSOCK(modeOf(socketPath())));

    Probe next(runtimeDirectory());
    // The leftover socket must not pass for a living primary, or this launch would report
    // "secondary" with nobody to wake.
    ASSERT_EQ(next.role(), "primary");
    Probe later(runtimeDirectory());
    EXPECT_EQ(later.role(), "secondary");
    EXPECT_TRUE(next.waitForCount("activated", 1));
}

TEST_F(SingleInstanceTest, GarbageIsIgnoredAndAProperRequestStillWorks) {
    Probe primary(runtimeDirectory());
    ASSERT_EQ(primary.role(), "primary");

    struct Garbage {
        const char* name;
        std::string bytes;
        bool closeWriting;
    };
    // Each row departs from "activate" plus newline in one way. The row with the nul gives its
    // length, 1 + 8 + 1 = 10, because a std::string made from a bare literal would stop at the
    // nul. "silence" sends nothing, so it is the primary that has to end the wait.
    const Garbage garbage[] = {
        {"other word", "hello\n", false},
        {"upper case", "ACTIVATE\n", false},
        {"carriage return", "activate\r\n", false},
        {"leading space", " activate\n", false},
        {"leading nul", std::string("\0activate\n", 10), false},
        {"no newline before the end", "activate", true},
        {"over the read limit", std::string(100, 'a') + "activate\n", false},
        {"silence", "", false},
    };
    for (const Garbage& g : garbage) {
        const int fd = connectTo(socketPath());
        ASSERT_GE(fd, 0) << g.name;
        ::send(fd, g.bytes.data(), g.bytes.size(), MSG_NOSIGNAL);
        // Closes the sending half only: the primary sees the end of the input, while this side can
        // still read and notice the connection being closed.
        if (g.closeWriting) {
            ::shutdown(fd, SHUT_WR);
        }
        EXPECT_TRUE(closedByPeer(fd)) << g.name << ": the primary kept the connection";
        ::close(fd);
    }
    EXPECT_EQ(primary.count("activated"), 0);

    // A request that arrives in pieces is still one request.
    const int fd = connectTo(socketPath());
    ASSERT_GE(fd, 0);
    ::send(fd, "acti", 4, MSG_NOSIGNAL);
    // The pause makes it likely that the primary reads "acti" on its own before the rest is there.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::send(fd, "vate\n", 5, MSG_NOSIGNAL);
    EXPECT_TRUE(closedByPeer(fd));
    ::close(fd);
    EXPECT_TRUE(primary.waitForCount("activated", 1));

    Probe second(runtimeDirectory());
    EXPECT_EQ(second.role(), "secondary");
    EXPECT_TRUE(primary.waitForCount("activated", 2));
    // Counted after the primary has ended, so a late activation from the garbage would show: one
    // split request and one launch make 2.
    EXPECT_EQ(primary.stop().count("activated"), 2);
}

TEST_F(SingleInstanceTest, ALaunchersTokenReachesThePrimaryAndMalformedOnesAreRefused) {
    Probe primary(runtimeDirectory());
    ASSERT_EQ(primary.role(), "primary");

    struct Launch {
        const char* variable;
        QString value;
        QString heard;
    };
    // The variable decides the word in front of the token: DESKTOP_STARTUP_ID arrives as x11,
    // XDG_ACTIVATION_TOKEN as wayland. The last two rows hold a control character and a token one
    // character too long, and both arrive as a plain "activated".
    const Launch launches[] = {
        {"DESKTOP_STARTUP_ID", "launcher-42-host-tintwell_TIME1234",
         "activated x11 launcher-42-host-tintwell_TIME1234"},
        {"XDG_ACTIVATION_TOKEN", "3f2a9c1e-77b0-4d8e", "activated wayland 3f2a9c1e-77b0-4d8e"},
        // A token no launcher gives is not passed on; the launch still wakes the primary.
        {"DESKTOP_STARTUP_ID", QStringLiteral("id\x1b[31m"), "activated"},
        {"XDG_ACTIVATION_TOKEN", QString(ActivationRequest::kLongestToken + 1, 'a'), "activated"},
    };
    // Counts the launches heard without a token. They all add the same line, so the third launch
    // waits for one of them and the fourth for two, while a line with a token is expected once.
    int plain = 0;
    for (const Launch& launch : launches) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both variables are cleared first, as the desktop session running the tests may have set
        // either of them.
        environment.remove("DESKTOP_STARTUP_ID");
        environment.remove("XDG_ACTIVATION_TOKEN");
        environment.insert(launch.variable, launch.value);
        Probe second(runtimeDirectory(), 0, environment);
        EXPECT_EQ(second.role(), "secondary") << launch.variable;
        plain += launch.heard == "activated";
        EXPECT_TRUE(primary.waitForCount(launch.heard, launch.heard == "activated" ? plain : 1))
            << launch.heard.toStdString();
    }

    // Sent by another client of the user's own: refused, and the connection closed.
    const std::string malformed[] = {
        "activate x11 " + std::string(ActivationRequest::kLongestToken + 1, 'a') + "\n",
        "activate wayland ab\x7f\n",
        "activate x11 a\x1b[31m\n",
        "activate x11 two words\n",
        "activate xdg token\n",
        "activate x11\n",
        std::string(ActivationRequest::kLongestMessage + 10, 'a'),
    };
    // The rows cover a token one character too long, control characters, a space inside the token,
    // an unknown kind, a missing token and a message over the length limit with no newline.
    for (const std::string& bytes : malformed) {
        const int fd = connectTo(socketPath());
        ASSERT_GE(fd, 0);
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        EXPECT_TRUE(closedByPeer(fd)) << bytes;
        ::close(fd);
    }
    const QStringList heard = primary.stop();
    // The pattern takes lines with and without a token, so 4 is the number of launches above, and
    // none of the malformed messages has added a line.
    EXPECT_EQ(heard.filter(QRegularExpression("^activated")).size(), 4)
        << heard.join('|').toStdString();
}

// Child side of a connection attempt as the nobody user. With bypassDirectory the child
// keeps CAP_DAC_OVERRIDE so only the primary's own peer check stands in its way.
// Exit codes: 0 refused as expected, 1 accepted, 3 setup failed.
[[noreturn]] void connectAsNobody(const QByteArray& socketPath, bool bypassDirectory) {
    // Changing from root to another user id clears the permitted capabilities unless this flag is
    // set beforehand.
    if (bypassDirectory && ::prctl(PR_SET_KEEPCAPS, 1) != 0) {
        ::_exit(3);
    }
    // The order matters: setgroups and setgid need the privileges that setuid gives up, so the
    // user id changes last.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
        ::_exit(3);
    }
    if (bypassDirectory) {
        // The effective set is emptied by setuid even with the flag, so the one capability is
        // raised again here and the others are dropped. Version 3 splits the sets into two 32-bit
        // halves, hence the array; CAP_DAC_OVERRIDE is in the first.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        data[0].effective = data[0].permitted = 1u << CAP_DAC_OVERRIDE;
        if (::syscall(SYS_capset, &header, data) != 0) {
            ::_exit(3);
        }
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.constData(),
                static_cast<std::size_t>(socketPath.size()));
    // A failed connection is the wanted result when the directory should block it. With the
    // capability the directory cannot be the obstacle, so failure then means the setup went wrong.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::_exit(bypassDirectory ? 3 : 0);
    }
    ::send(fd, "activate\n", 9, MSG_NOSIGNAL);
    // Dropped unread by the primary: the end arrives without our request being taken.
    pollfd entry{fd, POLLIN, 0};
    char byte;
    // Either an end of stream or a reset counts as dropped. Without bypassDirectory, getting this
    // far is already a failure, so the exit code is 1 whatever happens here.
    const bool dropped = ::poll(&entry, 1, kWaitMs) > 0 && ::read(fd, &byte, 1) <= 0;
    ::_exit(bypassDirectory && dropped ? 0 : 1);
}

int runAsNobody(const QByteArray& socketPath, bool bypassDirectory) {
    const pid_t child = ::fork();
    if (child == 0) {
        // Does not return: the child leaves through _exit, so it neither runs the destructors of
        // the parent's probes nor flushes the test output a second time.
        connectAsNobody(socketPath, bypassDirectory);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // -1 stands for a child that did not exit by itself, and lies outside the exit codes above.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Descriptors the process holds now.
int descriptorsOf(qint64 pid) {
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    // Each open descriptor is a link in this folder. Those for sockets and pipes point at no real
    // path, so Qt counts them as broken links and lists them only with QDir::System.
    return int(fds.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
}

// CPU time the process has used, user and system, in clock ticks.
long long cpuTicksOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray text = stat.readAll();
    // The program name stands in parentheses and may contain spaces, so the split begins after the
    // last one. What follows starts with field 3 of the line, which makes index 11 field 14, user
    // time, and index 12 field 15, system time.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// Many more connections than the primary may hold, none of which ever sends its line, from a
// primary with few descriptors to spare: it holds a few at a time, drops each soon, never
// spins on a failed accept, and a real request still gets through, during the flood and after.
TEST_F(SingleInstanceTest, AFloodOfSilentConnectionsNeitherExhaustsNorBusiesThePrimary) {
    // More than twice the descriptor limit below, so holding all the connections at once is
    // impossible for the primary.
    constexpr int kFlood = 150;
    constexpr rlim_t kDescriptorLimit = 64;
    Probe primary(runtimeDirectory(), 0, {}, kDescriptorLimit);
    ASSERT_EQ(primary.role(), "primary");
    const qint64 pid = primary.process().processId();
    // Whatever the probe opens as its event loop starts is open by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const int idle = descriptorsOf(pid);
    ASSERT_GT(idle, 0);
    // Leaves a gap between the bound checked below, idle + 8, and the limit, so that staying under
    // the bound is the primary's own restraint and not the limit stopping it.
    ASSERT_LT(idle + 16, int(kDescriptorLimit));

    std::vector<int> flood;
    for (int i = 0; i < kFlood; ++i) {
        // Connecting succeeds once the kernel has queued the connection, before the primary
        // accepts it, and blocks while the queue is full. So a valid descriptor does not show that
        // the primary has taken it.
        const int fd = connectTo(socketPath());
        ASSERT_GE(fd, 0) << "connection " << i;
        flood.push_back(fd);
    }
    Probe during(runtimeDirectory());
    // Only the role is checked here; its request waits behind the flood and is looked for once the
    // silent connections are gone.
    EXPECT_EQ(during.role(), "secondary");

    const long long ticksBefore = cpuTicksOf(pid);
    int most = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
        // Samples every 5 ms and keeps the highest number seen.
        most = std::max(most, descriptorsOf(pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const long long used = cpuTicksOf(pid) - ticksBefore;
    std::cout << "descriptors: " << idle << " idle, at most " << most << " in the flood; CPU ticks "
              << used << " in 2 s" << std::endl;
    EXPECT_LE(most, idle + 8) << "connections held at once";
    // _SC_CLK_TCK is ticks per second, so the bound is one second of CPU time in two. At 100 ticks
    // per second, a loop spinning on accept would use close to 200.
    EXPECT_LT(used, ::sysconf(_SC_CLK_TCK)) << "CPU ticks used in 2 s of the flood";
    // Every silent connection is let go, and the request queued behind them arrives.
    for (const int fd : flood) {
        EXPECT_TRUE(closedByPeer(fd));
        ::close(fd);
    }
    EXPECT_TRUE(primary.waitForCount("activated", 1));
    Probe after(runtimeDirectory());
    EXPECT_EQ(after.role(), "secondary");
    EXPECT_TRUE(primary.waitForCount("activated", 2));
    EXPECT_EQ(primary.process().state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, PeerOfAnotherUserIsRefused) {
    if (!isRoot()) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    Probe primary(runtimeDirectory());
    ASSERT_EQ(primary.role(), "primary");
    const QByteArray path = QFile::encodeName(socketPath());

    // Two barriers are tried one at a time: first the permissions of the directory, then, with a
    // capability that ignores permissions, the primary's check of its peer.
    EXPECT_EQ(runAsNobody(path, false), 0) << "the directory let another user reach the socket";
    EXPECT_EQ(runAsNobody(path, true), 0) << "the primary took a request from another user";

    Probe second(runtimeDirectory());
    EXPECT_EQ(second.role(), "secondary");
    EXPECT_TRUE(primary.waitForCount("activated", 1));
    // The one activation is from the second probe, so neither attempt by the other user was
    // counted.
    EXPECT_EQ(primary.stop().count("activated"), 1);
}

TEST_F(SingleInstanceTest, UsesTheXdgRuntimeDirectoryWithoutAnOverride) {
    // Made here with owner-only rights, because XDG_RUNTIME_DIR is set to a directory that already
    // exists.
    ASSERT_TRUE(
        QDir().mkdir(runtimeDirectory(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("TINTWELL_RUNTIME_DIR");
    environment.insert("XDG_RUNTIME_DIR", runtimeDirectory());

    // The empty path keeps the constructor from putting the removed override back.
    Probe primary(QString(), 0, environment);
    ASSERT_EQ(primary.role(), "primary");
    EXPECT_TRUE(S_ISSOCK(modeOf(socketPath())));
    Probe second(QString(), 0, environment);
    EXPECT_EQ(second.role(), "secondary");
    EXPECT_TRUE(primary.waitForCount("activated", 1));
}

// Each case makes a directory that must not be used and returns the path to pass.
struct RefusedCase {
    const char* name;
    bool needsRoot;
    // A plain function pointer, which the lambdas convert to because they capture nothing. An
    // empty result means the directory could not be prepared and fails the test.
    QString (*prepare)(const QString& base);
};

// The mode is set again with chmod because mkdir applies the umask: with 022, a mode of 0777 would
// end up as 0755.
QString makeDirectory(const QString& path, mode_t mode) {
    ::mkdir(QFile::encodeName(path).constData(), 0700);
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
}

const RefusedCase kRefusedCases[] = {
    {"Symlink", false,
     [](const QString& base) {
         // The target itself is private and owned by the user, so the link is the one reason for
         // refusal.
         makeDirectory(base + "/target", 0700);
         QFile::link(base + "/target", base + "/run");
         return base + "/run";
     }},
    {"WorldWritable", false,
     [](const QString& base) {
         return makeDirectory(base + "/run", 0777);
     }},
    {"GroupReadable", false,
     [](const QString& base) {
         return makeDirectory(base + "/run", 0750);
     }},
    {"OtherOwner", true,
     [](const QString& base) {
         const QString path = makeDirectory(base + "/run", 0700);
         return ::chown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0 ? path
                                                                                    : QString();
     }},
    {"RegularFile", false,
     [](const QString& base) {
         QFile file(base + "/run");
         return file.open(QIODevice::WriteOnly) ? file.fileName() : QString();
     }},
};

// googletest finds this by argument-dependent lookup and prints the name; otherwise it would dump
// the bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedDirectoryTest : public testing::TestWithParam<RefusedCase> {};

// Such a directory could be read or replaced by someone else; the program still starts,
// without the lock and without leaving anything in it.
TEST_P(RefusedDirectoryTest, RunsUnguardedAndCreatesNothing) {
    if (GetParam().needsRoot && !isRoot()) {
        GTEST_SKIP() << "needs root to give a directory away";
    }
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString path = GetParam().prepare(base.path());
    ASSERT_FALSE(path.isEmpty());
    // Taken with lstat, so for the symlink case a link replaced by a folder would show up in the
    // later comparison.
    const mode_t before = modeOf(path);

    Probe first(path);
    Probe second(path);
    // Both run at the same time and both call themselves primary, which is what running without
    // the lock means.
    for (Probe* probe : {&first, &second}) {
        EXPECT_EQ(probe->role(), "primary");
        EXPECT_TRUE(probe->waitForCount("unguarded", 1));
    }

    EXPECT_EQ(modeOf(path), before);
    // Opening the path follows a link, and "target" exists in the symlink case alone. A missing
    // folder or a regular file lists as empty, so one loop serves all cases.
    for (const QString& directory : {path, base.path() + "/target"}) {
        EXPECT_TRUE(
            QDir(directory)
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                .isEmpty())
            << directory.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Directories, RefusedDirectoryTest, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                             // The name becomes the last part of the test name, so it has to
                             // consist of letters, digits and underscores.
                             return info.param.name;
                         });

// The fallback folder in the shared temporary folder, made first by someone else. Each case
// makes it in its way and returns false when that cannot be done here.
struct SquatCase {
    const char* name;
    bool needsRoot;
    bool (*prepare)(const QString& squat, const QString& base);
};

bool giveAway(const QString& path) {
    // lchown changes a symlink itself and not what it points to, so link and target can be given
    // away separately.
    return ::lchown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0;
}

const SquatCase kSquatCases[] = {
    {"AnotherUsersFolder", true,
     [](const QString& squat, const QString&) {
         return !makeDirectory(squat, 0700).isEmpty() && giveAway(squat);
     }},
    {"AnotherUsersOpenFolder", true,
     [](const QString& squat, const QString&) {
         return !makeDirectory(squat, 0777).isEmpty() && giveAway(squat);
     }},
    {"SymlinkToAnotherUsersFolder", true,
     [](const QString& squat, const QString& base) {
         const QString target = makeDirectory(base + "/theirs", 0700);
         return QFile::link(target, squat) && giveAway(target) && giveAway(squat);
     }},
    {"SymlinkToAFolder", false,
     [](const QString& squat, const QString& base) {
         // Here both the link and the folder behind it belong to the user, and the folder is
         // private, yet the link is still not to be followed.
         return QFile::link(makeDirectory(base + "/elsewhere", 0700), squat);
     }},
    {"RegularFile", false,
     [](const QString& squat, const QString&) {
         QFile file(squat);
         return file.open(QIODevice::WriteOnly);
     }},
};

void PrintTo(const SquatCase& c, std::ostream* os) {
    *os << c.name;
}

// No runtime directory of the user's: the lock goes to $TMPDIR/tintwell-<uid>, which the
// case has taken beforehand.
class SquattedFallbackTest : public testing::TestWithParam<SquatCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(base_.isValid());
        // The mode of a usual shared temporary folder: writable by everyone, with the sticky bit.
        ASSERT_FALSE(makeDirectory(tmp(), 01777).isEmpty());
        environment_ = QProcessEnvironment::systemEnvironment();
        // Both variables have to go, or the launches would use the folder they name and not reach
        // the fallback. TMPDIR and XDG_CACHE_HOME then point into the test's own directory, away
        // from the user's real folders.
        environment_.remove("TINTWELL_RUNTIME_DIR");
        environment_.remove("XDG_RUNTIME_DIR");
        environment_.insert("TMPDIR", tmp());
        environment_.insert("XDG_CACHE_HOME", base_.path() + "/cache");
    }
    QString tmp() const { return base_.path() + "/tmp"; }
    QString squat() const { return tmp() + "/tintwell-" + QString::number(::geteuid()); }
    // The folder named in the user's cache, and the record that names it.
    QString recordedFolder() const {
        const QDir cache(base_.path() + "/cache/tintwell");
        const QStringList records = cache.entryList({"runtime-*"}, QDir::Files);
        // Returns an empty string unless there is exactly one record, it can be read, and group
        // and others have no rights on it. The caller's check of the prefix then fails.
        if (records.size() != 1) {
            return QString();
        }
        QFile record(cache.filePath(records.first()));
        if (!record.open(QIODevice::ReadOnly) || (modeOf(record.fileName()) & 077) != 0) {
            return QString();
        }
        return QString::fromLocal8Bit(record.readAll()).trimmed();
    }

    QTemporaryDir base_;
    QProcessEnvironment environment_;
};

TEST_P(SquattedFallbackTest, APrivateFolderOfOurOwnTakesItsPlace) {
    if (GetParam().needsRoot && !isRoot()) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    ASSERT_TRUE(GetParam().prepare(squat(), base_.path()));
    // The whole record is kept, since mode, owner and inode are compared at the end.
    struct stat before {};
    ASSERT_EQ(::lstat(QFile::encodeName(squat()).constData(), &before), 0);

    QString folder;
    {
        Probe primary(QString(), 0, environment_);
        ASSERT_EQ(primary.role(), "primary");
        EXPECT_EQ(primary.count("unguarded"), 0) << "single instance is off";
        folder = recordedFolder();
        // The replacement sits beside the taken path with a suffix: for user id 1000 it starts
        // with "tintwell-1000-".
        ASSERT_TRUE(folder.startsWith(squat() + "-")) << folder.toStdString();
        EXPECT_EQ(modeOf(folder) & 07777, 0700u);
        EXPECT_TRUE(S_ISSOCK(modeOf(folder + "/Tintwell.socket")));

        Probe second(QString(), 0, environment_);
        EXPECT_EQ(second.role(), "secondary");
        EXPECT_TRUE(primary.waitForCount("activated", 1));
    }
    // A later launch finds the same folder again.
    Probe later(QString(), 0, environment_);
    EXPECT_EQ(later.role(), "primary");
    EXPECT_EQ(recordedFolder(), folder);

    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(squat()).constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    // An unchanged inode together with mode and owner shows that the squatting entry was left in
    // place, not removed and made again.
    EXPECT_EQ(after.st_ino, before.st_ino);
    for (const QString& directory :
         {squat(), base_.path() + "/theirs", base_.path() + "/elsewhere"}) {
        EXPECT_TRUE(
            QDir(directory)
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                .isEmpty())
            << directory.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Squats, SquattedFallbackTest, testing::ValuesIn(kSquatCases),
                         [](const testing::TestParamInfo<SquatCase>& info) {
                             return info.param.name;
                         });

// The record in the user's cache folder that names the folder standing in for the taken one,
// spoiled by something that is no record (the user's own doing, or a crash of the file system):
// the launches still agree on one folder of their own and stay guarded, and the thing in the
// record's place is left as it is.
struct BrokenRecordCase {
    const char* name;
    // Gets the path where the record belongs and a private folder for link targets, and returns
    // false when the obstacle could not be made.
    bool (*spoil)(const QString& record, const QString& base);
};

const BrokenRecordCase kBrokenRecordCases[] = {
    {"LinkToAFileOfOurs",
     [](const QString& record, const QString& base) {
         // The file reads like a record naming "/nowhere", so a launch that followed the link
         // would be sent to a folder that is not there.
         QFile file(base + "/elsewhere");
         return file.open(QIODevice::WriteOnly) && file.write("/nowhere\n") > 0 &&
                QFile::link(base + "/elsewhere", record);
     }},
    {"DanglingLink",
     [](const QString& record, const QString& base) {
         return QFile::link(base + "/missing", record);
     }},
    {"Folder",
     [](const QString& record, const QString&) {
         return !makeDirectory(record, 0700).isEmpty();
     }},
    {"Fifo",
     [](const QString& record, const QString&) {
         // Opening a FIFO for reading normally blocks until a writer comes, so a launch that
         // simply opened it would hang and role() would time out.
         return ::mkfifo(QFile::encodeName(record).constData(), 0600) == 0;
     }},
};

void PrintTo(const BrokenRecordCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenRecordTest : public testing::TestWithParam<BrokenRecordCase> {};

TEST_P(BrokenRecordTest, TheLaunchesShareAFreshFolderAndStayGuarded) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString tmp = makeDirectory(base.path() + "/tmp", 01777);
    // A regular file at the fallback path forces the replacement folder and needs no root to set
    // up.
    QFile squat(tmp + "/tintwell-" + QString::number(::geteuid()));
    ASSERT_TRUE(squat.open(QIODevice::WriteOnly));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("TINTWELL_RUNTIME_DIR");
    environment.remove("XDG_RUNTIME_DIR");
    environment.insert("TMPDIR", tmp);
    environment.insert("XDG_CACHE_HOME", base.path() + "/cache");
    // Built from the outside in, before any launch, so that the obstacle can be planted where the
    // first probe will look.
    const QString cache =
        makeDirectory(makeDirectory(base.path() + "/cache", 0700) + "/tintwell", 0700);
    // Zero-filled and passed one byte short, so the name ends with a nul even if it is cut.
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    // Has to give the name the program uses, or the obstacle would sit beside the real record. A
    // host called "a b" becomes "a%20b" and then "runtime-a_20b".
    QByteArray recordName = "runtime-" + QByteArray(host).toPercentEncoding();
    recordName.replace('%', '_');
    const QString record = cache + "/" + QString::fromLatin1(recordName);
    ASSERT_TRUE(GetParam().spoil(record, base.path()));
    struct stat before {};
    ASSERT_EQ(::lstat(QFile::encodeName(record).constData(), &before), 0);

    {
        Probe primary(QString(), 0, environment);
        ASSERT_EQ(primary.role(), "primary");
        EXPECT_EQ(primary.count("unguarded"), 0) << "single instance is off";
        Probe second(QString(), 0, environment);
        EXPECT_EQ(second.role(), "secondary");
        EXPECT_TRUE(primary.waitForCount("activated", 1));
    }
    Probe later(QString(), 0, environment);
    EXPECT_EQ(later.role(), "primary");
    EXPECT_EQ(later.count("unguarded"), 0);
    // The second hyphen in the pattern leaves out the squatting file, "tintwell-" plus the user
    // id. Three launches, one of them after the first primary had ended, must have made a single
    // folder.
    EXPECT_EQ(QDir(tmp).entryList({"tintwell-*-*"}, QDir::Dirs).size(), 1)
        << "the launches made more than one folder";

    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(record).constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

INSTANTIATE_TEST_SUITE_P(Records, BrokenRecordTest, testing::ValuesIn(kBrokenRecordCases),
                         [](const testing::TestParamInfo<BrokenRecordCase>& info) {
                             return info.param.name;
                         });

// No folder is recorded yet when the ten launches begin, so they have to agree on one while they
// race. Two folders would mean two locks and so two primaries.
TEST(SquattedFallbackRace, TenSimultaneousLaunchesShareOneFolder) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString tmp = makeDirectory(base.path() + "/tmp", 01777);
    QFile squat(tmp + "/tintwell-" + QString::number(::geteuid()));
    ASSERT_TRUE(squat.open(QIODevice::WriteOnly));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("TINTWELL_RUNTIME_DIR");
    environment.remove("XDG_RUNTIME_DIR");
    environment.insert("TMPDIR", tmp);
    environment.insert("XDG_CACHE_HOME", base.path() + "/cache");

    constexpr int kLaunches = 10;
    const qint64 startAt = QDateTime::currentMSecsSinceEpoch() + 1000;
    std::vector<std::unique_ptr<Probe>> probes;
    for (int i = 0; i < kLaunches; ++i) {
        probes.push_back(std::make_unique<Probe>(QString(), startAt, environment));
    }
    int primaries = 0;
    for (auto& probe : probes) {
        const QString role = probe->role();
        // Counted and checked after the loop, so a failure reports how many primaries there were.
        primaries += role == "primary";
        EXPECT_EQ(probe->count("unguarded"), 0);
        EXPECT_TRUE(role == "primary" || role == "secondary") << role.toStdString();
    }
    EXPECT_EQ(primaries, 1);
    EXPECT_EQ(QDir(tmp).entryList({"tintwell-*-*"}, QDir::Dirs).size(), 1)
        << "the launches made more than one folder";
}

} // namespace

int main(int argc, char** argv) {
    // Qt needs an application object for the whole run. It keeps a reference to argc, which lives
    // here in main and so outlasts it. exec() is not called: the tests drive their processes
    // through the waiting calls of QProcess.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
