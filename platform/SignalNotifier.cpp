/*
 * Carries POSIX signals from their handler to the event loop through a non-blocking pipe. The
 * handler writes one byte to the descriptor kept in a process-wide atomic; a socket notifier then
 * wakes the event thread, which empties the pipe and emits a Qt signal per byte. The atomic also
 * marks the pipe as taken, so a second notifier made meanwhile installs nothing.
 */
#include "platform/SignalNotifier.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

struct SignalNotifier::Previous {
    int number;
    struct sigaction action;
};

namespace {

// Read by the handler, on whichever thread the signal lands.
std::atomic<int> pipeWriteFd{-1};
// A lock here could deadlock a handler that interrupts the thread holding it.
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void forwardSignal(int number) {
    const int saved = errno;
    const int fd = pipeWriteFd.load(std::memory_order_relaxed);
    if (fd >= 0) {
        // A full pipe already holds enough wake-ups; the byte is then dropped.
        const auto byte = static_cast<unsigned char>(number);
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

// exit() would run atexit handlers and flush stdio, which a signal handler must not do.
extern "C" void endAtOnce(int) {
    ::_exit(0);
}

} // namespace

void endAtOnceOnSignals(std::initializer_list<int> numbers) {
    struct sigaction action {};
    action.sa_handler = endAtOnce;
    sigemptyset(&action.sa_mask);
    for (const int number : numbers) {
        ::sigaction(number, &action, nullptr);
    }
    ::signal(SIGPIPE, SIG_IGN);
}

SignalNotifier::SignalNotifier(std::initializer_list<int> numbers, QObject* parent)
    : QObject(parent) {
    int fds[2];
    if (pipeWriteFd.load() >= 0 || ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    readFd_ = fds[0];
    writeFd_ = fds[1];
    // Set before the handlers are installed, so the first signal already finds the pipe.
    pipeWriteFd.store(writeFd_);
    notifier_ = new QSocketNotifier(readFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalNotifier::drain);

    struct sigaction action {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    // Restarted, so a signal never fails a read or write elsewhere with EINTR.
    action.sa_flags = SA_RESTART;
    active_ = true;
    for (const int number : numbers) {
        Previous previous{number, {}};
        if (::sigaction(number, &action, &previous.action) != 0) {
            active_ = false;
            continue;
        }
        previous_.push_back(previous);
    }
}

SignalNotifier::~SignalNotifier() {
    // The old handlers return before the pipe closes, and the notifier goes before the descriptor
    // it watches.
    for (const Previous& previous : previous_) {
        ::sigaction(previous.number, &previous.action, nullptr);
    }
    if (writeFd_ >= 0) {
        pipeWriteFd.store(-1);
        ::close(writeFd_);
    }
    delete notifier_;
    if (readFd_ >= 0) {
        ::close(readFd_);
    }
}

// Reads until the pipe is empty, when read fails with EAGAIN: SIGINT then SIGTERM come as bytes 2
// and 15, emitted in that order.
void SignalNotifier::drain() {
    unsigned char bytes[64];
    for (;;) {
        const ssize_t got = ::read(readFd_, bytes, sizeof bytes);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return;
        }
        for (ssize_t i = 0; i < got; ++i) {
            Q_EMIT received(bytes[i]);
        }
    }
}
