#include "platform/SingleInstance.h"

#include "platform/DisplayBackend.h"
#include "platform/DisplayConnection.h"
#include "platform/UserDirectories.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Anything longer is no request of ours.
constexpr qsizetype kReadLimit = ActivationRequest::kLongestMessage;
// A later launch sends its line as it connects; one that has not is dropped.
constexpr int kIdleLimitMs = 250;
// Held at once; any more wait in the listen backlog, so a flood of connections can never take
// the descriptors the settings need.
constexpr int kMaxConnections = 8;
// After accept failed for want of descriptors or memory: the pending connections wait.
constexpr int kAcceptPauseMs = 200;
// Names a record of the runtime folder may have, for when one is taken by something else.
constexpr int kRecordNames = 8;
// A primary may hold the lock a moment before it listens.
constexpr std::chrono::milliseconds kConnectPatience{2000};
constexpr std::chrono::milliseconds kRetryPause{20};

// Sole owner of a file descriptor, with -1 for none. It cannot be copied, as two owners would
// close the same number twice and could hit a descriptor opened in between.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = other.release();
        }
        return *this;
    }
    ~UniqueFd() { reset(); }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset() {
        if (fd_ >= 0) {
            ::close(std::exchange(fd_, -1));
        }
    }

private:
    int fd_;
};

// A place to try for the lock and socket; create tells whether a missing directory may be made.
struct Candidate {
    QByteArray path;
    bool create;
    // The shared temporary folder's fallback, which someone else may have taken first.
    bool mayBeTaken = false;
};

// A relative TMPDIR is ignored, since launches from different working directories would otherwise
// look in different places.
QByteArray temporaryFolder() {
    const QByteArray folder = qgetenv("TMPDIR");
    return folder.startsWith('/') ? folder : QByteArray("/tmp");
}

QByteArray ownFallbackName() {
    return "tintwell-" + QByteArray::number(geteuid());
}

// A directory given by the caller or by TINTWELL_RUNTIME_DIR stands alone, with no fallback.
// Otherwise the candidates are tried in order: for user id 1000 without XDG_RUNTIME_DIR or TMPDIR,
// the only one is /tmp/tintwell-1000.
std::vector<Candidate> candidateDirectories(const QString& runtimeDirectory) {
    if (!runtimeDirectory.isEmpty()) {
        return {{QFile::encodeName(runtimeDirectory), true}};
    }
    if (const QByteArray own = qgetenv("TINTWELL_RUNTIME_DIR"); !own.isEmpty()) {
        return {{own, true}};
    }
    std::vector<Candidate> candidates;
    if (const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR"); !xdg.isEmpty()) {
        candidates.push_back({xdg, false});
    }
    candidates.push_back({temporaryFolder() + '/' + ownFallbackName(), true, true});
    return candidates;
}

// Only a directory of ours that nobody else can enter keeps the lock and the socket
// private; anything else (a symlink, another owner, group or other access) is refused.
int openPrivateDirectory(const QByteArray& path, bool create) {
    // A failed mkdir is no error here, since the directory usually exists already; the open below
    // decides. Only a directory made just now gets the fchmod, which restores owner bits the umask
    // may have removed.
    const bool created = create && ::mkdir(path.constData(), 0700) == 0;
    UniqueFd fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        return -1;
    }
    if (created && ::fchmod(fd.get(), 0700) != 0) {
        return -1;
    }
    struct stat status {};
    // The checks use the open descriptor, so they describe the very directory returned even if the
    // path is replaced meanwhile. Mode 0750 leaves 050 under the mask 077 and is refused; 0700
    // leaves 0.
    if (::fstat(fd.get(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid() ||
        (status.st_mode & 077) != 0) {
        return -1;
    }
    return fd.release();
}

// Takes an exclusive flock, giving up once patience runs out.
bool lockWithin(int fd, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // flock has no timeout, so it is polled without blocking. At least one attempt is made
    // whatever the patience, and errors other than a held lock or an interruption end the wait at
    // once.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) ||
            std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
    return true;
}

// The user's own folder in the cache folder: made 0700 when missing, written by nobody else.
int openOwnCacheFolder() {
    const std::string cache = userCacheDirectory();
    if (cache.empty()) {
        return -1;
    }
    const QByteArray base = QByteArray::fromStdString(cache);
    ::mkdir(base.constData(), 0700);
    const QByteArray folder = base + "/tintwell";
    ::mkdir(folder.constData(), 0700);
    UniqueFd fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    // The mask is 022, not 077: others may read this folder but not write to it. Mode 0755 passes,
    // 0775 leaves 020 and fails.
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || status.st_uid != geteuid() ||
        (status.st_mode & 022) != 0) {
        return -1;
    }
    return fd.release();
}

// The record of the runtime folder in the user's cache folder: a plain file of the user's own,
// under the first of its names that is not taken by something else (a link, a folder, a FIFO),
// so that every launch reads the same one.
int openRecord(int cache, const QByteArray& name) {
    for (int attempt = 0; attempt < kRecordNames; ++attempt) {
        const QByteArray candidate = attempt == 0 ? name : name + '.' + QByteArray::number(attempt);
        UniqueFd record(::openat(cache, candidate.constData(),
                                 O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
        struct stat status {};
        if (record.get() >= 0 && ::fstat(record.get(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == geteuid() && status.st_nlink == 1) {
            return record.release();
        }
    }
    return -1;
}

// Someone else took our name in the shared temporary folder: a folder of ours with an
// unguessable name stands in for it. Its name is kept in the user's cache folder, one record
// per host, and chosen under a lock on that folder, so every launch of this user finds the same
// one.
int openRecordedDirectory(QByteArray& path) {
    const UniqueFd cache(openOwnCacheFolder());
    if (cache.get() < 0 || !lockWithin(cache.get(), kConnectPatience)) {
        return -1;
    }
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') {
        std::strcpy(host, "localhost");
    }
    QByteArray recordName = "runtime-" + QByteArray(host).toPercentEncoding();
    recordName.replace('%', '_');
    const UniqueFd record(openRecord(cache.get(), recordName));
    if (record.get() < 0) {
        return -1;
    }
    char buffer[PATH_MAX];
    const ssize_t got = ::pread(record.get(), buffer, sizeof buffer, 0);
    if (got > 0 && static_cast<std::size_t>(got) < sizeof buffer) {
        const QByteArray recorded = QByteArray(buffer, got).trimmed();
        if (recorded.startsWith('/')) {
            if (const int fd = openPrivateDirectory(recorded, false); fd >= 0) {
                path = recorded;
                return fd;
            }
        }
    }
    QByteArray fresh = temporaryFolder() + '/' + ownFallbackName() + "-XXXXXX";
    if (::mkdtemp(fresh.data()) == nullptr) {
        return -1;
    }
    const int fd = openPrivateDirectory(fresh, false);
    const QByteArray line = fresh + '\n';
    if (fd < 0 || ::ftruncate(record.get(), 0) != 0 ||
        ::pwrite(record.get(), line.constData(), std::size_t(line.size()), 0) != line.size() ||
        ::fsync(record.get()) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        ::rmdir(fresh.constData());
        return -1;
    }
    path = fresh;
    return fd;
}

// Strictly less, to leave room for the terminating zero: with a 108-byte sun_path the longest path
// is 107 bytes.
bool fitsSocketAddress(const QByteArray& path) {
    return path.size() < static_cast<qsizetype>(sizeof(sockaddr_un::sun_path));
}

// The caller must have checked fitsSocketAddress, as the copy has no bound of its own. The zeroed
// structure supplies the terminator.
sockaddr_un socketAddress(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return address;
}

// True means the kernel took the whole message, not that the primary has acted on it. The socket
// never blocks, so a primary that is not yet listening gives false at once and the caller can
// retry. MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that could end this
// process.
bool sendRequest(const QByteArray& socketPath, const std::string& message) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0) {
        return false;
    }
    const sockaddr_un address = socketAddress(socketPath);
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return false;
    }
    // One line of at most kLongestMessage bytes fits the socket's buffer whole.
    return ::send(fd.get(), message.data(), message.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(message.size());
}

// Reads one request from a peer without ever blocking the event thread.
class Connection : public QObject {
public:
    Connection(int fd, QObject* parent, std::function<void(const ActivationRequest&)> onRequest,
               std::function<void()> onClosed)
        : QObject(parent), fd_(fd), onRequest_(std::move(onRequest)),
          onClosed_(std::move(onClosed)), notifier_(fd, QSocketNotifier::Read) {
        connect(&notifier_, &QSocketNotifier::activated, this, &Connection::readAvailable);
        idle_.setSingleShot(true);
        connect(&idle_, &QTimer::timeout, this, &Connection::finish);
        idle_.start(kIdleLimitMs);
    }

private:
    void readAvailable() {
        for (;;) {
            char chunk[kReadLimit];
            // The size asked for is never 0, because a full buffer ends the connection below; a
            // zero-length read would return 0 and look like the peer's end.
            const ssize_t count =
                ::read(fd_.get(), chunk, static_cast<std::size_t>(kReadLimit - received_.size()));
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            }
            // An end or error before the newline discards what has arrived; a partial request is
            // never parsed.
            if (count <= 0) {
                finish();
                return;
            }
            received_.append(chunk, count);
            // A line may arrive in several pieces, so the whole buffer is searched each time.
            // Parsing gets the text up to and including the newline, and bytes after it are
            // ignored.
            if (const qsizetype end = received_.indexOf('\n'); end >= 0) {
                const std::optional<ActivationRequest> request =
                    ActivationRequest::parse(std::string_view(received_.constData(), end + 1));
                // The peer is released before the callback, however long that takes. Using members
                // afterwards still works because finish only schedules the deletion.
                finish();
                if (request) {
                    onRequest_(*request);
                }
                return;
            }
            if (received_.size() >= kReadLimit) {
                finish();
                return;
            }
        }
    }

    // Closes at once so the peer sees the end without waiting for the deferred delete.
    void finish() {
        if (fd_.get() < 0) {
            return;
        }
        notifier_.setEnabled(false);
        idle_.stop();
        fd_.reset();
        deleteLater();
        onClosed_();
    }

    UniqueFd fd_;
    std::function<void(const ActivationRequest&)> onRequest_;
    std::function<void()> onClosed_;
    QSocketNotifier notifier_;
    QTimer idle_;
    QByteArray received_;
};

} // namespace

std::unique_ptr<SingleInstance> SingleInstance::tryBecomePrimary(const QString& name,
                                                                 const ActivationRequest& request) {
    return tryBecomePrimary(name, QString(), request);
}

std::unique_ptr<SingleInstance>
SingleInstance::tryBecomePrimaryOnDisplay(const QString& name, const QtArguments& arguments,
                                          const ActivationRequest& request) {
    const std::optional<std::string> display =
        displayInstanceKey(runningBackend(), displayRequest(arguments));
    if (!display) {
        return std::unique_ptr<SingleInstance>(new SingleInstance);
    }
    return tryBecomePrimary(name + '-' + QString::fromStdString(*display), QString(), request);
}

std::unique_ptr<SingleInstance> SingleInstance::tryBecomePrimary(const QString& name,
                                                                 const QString& runtimeDirectory,
                                                                 const ActivationRequest& request) {
    const std::string message = request.message();
    // It starts unguarded, with lockFd_ at -1, so returning it early lets the program run without
    // a lock.
    std::unique_ptr<SingleInstance> instance(new SingleInstance);
    const QByteArray fileName = QFile::encodeName(name);
    // The name must be a single path component; a slash would put the lock and socket outside the
    // checked directory.
    if (fileName.isEmpty() || fileName.contains('/') || fileName == "." || fileName == "..") {
        return instance;
    }

    for (const Candidate& candidate : candidateDirectories(runtimeDirectory)) {
        QByteArray path = candidate.path;
        UniqueFd directory(openPrivateDirectory(path, candidate.create));
        // openRecordedDirectory changes path as well as the descriptor, so the socket path can be
        // built only after it.
        if (directory.get() < 0 && candidate.mayBeTaken) {
            directory = UniqueFd(openRecordedDirectory(path));
        }
        const QByteArray socketPath = path + '/' + fileName + ".socket";
        // An unusable directory or a path too long for a socket address moves on to the next
        // candidate.
        if (directory.get() < 0 || !fitsSocketAddress(socketPath)) {
            continue;
        }
        // Opened relative to the checked directory's descriptor, not by path. The lock file is
        // deliberately never unlinked: a process could then hold the old file's lock while another
        // locked a new file of the same name.
        UniqueFd lock(::openat(directory.get(), (fileName + ".lock").constData(),
                               O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (lock.get() < 0) {
            continue;
        }

        // Each turn tries the lock before the socket. This covers a primary that has locked but
        // not yet listened, and one that exits during the wait, whose lock is then taken here.
        // With 20 ms pauses, 2000 ms allow roughly 100 turns.
        const auto deadline = std::chrono::steady_clock::now() + kConnectPatience;
        for (;;) {
            // The kernel drops the lock with its holder, so a crashed primary never
            // blocks the next launch.
            if (::flock(lock.get(), LOCK_EX | LOCK_NB) == 0) {
                // The descriptor moves to the instance, which keeps the lock until its destructor
                // closes it.
                instance->lockFd_ = lock.release();
                instance->listen(socketPath);
                return instance;
            }
            // Giving up also returns null: the lock is still held, so another instance exists even
            // though it did not take the request.
            if (sendRequest(socketPath, message) || std::chrono::steady_clock::now() >= deadline) {
                return nullptr;
            }
            std::this_thread::sleep_for(kRetryPause);
        }
    }
    // No candidate gave a usable lock file, so this instance runs unguarded.
    return instance;
}

SingleInstance::~SingleInstance() {
    if (listenFd_ >= 0) {
        delete listenNotifier_;
        ::close(listenFd_);
        // Removed while the lock is still held, so it cannot be a successor's socket.
        ::unlink(socketPath_.constData());
    }
    // Closed last, because this lets the next launch become primary and create its own socket at
    // the same path.
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

void SingleInstance::listen(const QByteArray& socketPath) {
    // A socket file left by a primary that died; the lock says nobody serves it.
    ::unlink(socketPath.constData());
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0) {
        return;
    }
    const sockaddr_un address = socketAddress(socketPath);
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return;
    }
    if (::chmod(socketPath.constData(), 0600) != 0 || ::listen(fd.get(), SOMAXCONN) != 0) {
        ::unlink(socketPath.constData());
        return;
    }
    socketPath_ = socketPath;
    listenFd_ = fd.release();
    listenNotifier_ = new QSocketNotifier(listenFd_, QSocketNotifier::Read, this);
    connect(listenNotifier_, &QSocketNotifier::activated, this, &SingleInstance::acceptPending);
    acceptPause_ = new QTimer(this);
    acceptPause_->setSingleShot(true);
    acceptPause_->setInterval(kAcceptPauseMs);
    connect(acceptPause_, &QTimer::timeout, this, &SingleInstance::resumeAccepting);
}

void SingleInstance::acceptPending() {
    while (connections_ < kMaxConnections) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // Out of descriptors or memory: the notifier would fire again at once, so the
                // pending connections wait while the process lets some go.
                listenNotifier_->setEnabled(false);
                acceptPause_->start();
            }
            return;
        }
        ucred peer{};
        socklen_t length = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 ||
            peer.uid != geteuid()) {
            ::close(fd);
            continue;
        }
        watchConnection(fd);
    }
    // The rest wait in the backlog until a connection held now is done.
    listenNotifier_->setEnabled(false);
}

void SingleInstance::resumeAccepting() {
    if (connections_ < kMaxConnections && !acceptPause_->isActive()) {
        listenNotifier_->setEnabled(true);
    }
}

void SingleInstance::watchConnection(int fd) {
    ++connections_;
    new Connection(
        fd, this, [this](const ActivationRequest& request) { Q_EMIT activationRequested(request); },
        [this] {
            --connections_;
            resumeAccepting();
        });
}
