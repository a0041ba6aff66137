/*
 * Raises real signals in the test process and checks that SignalNotifier hands them on through the
 * Qt event loop. Received collects what the loop delivers, so nothing appears in it until waitFor
 * runs the loop. Signal handling belongs to the whole process, so each test keeps its notifier
 * local and gives up its handlers before the next one starts.
 */
#include "platform/SignalNotifier.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <thread>
#include <vector>

namespace {

struct Arrival {
    int number;
    QThread* thread;
};

// Everything a notifier reports, as the event loop delivers it.
class Received {
public:
    explicit Received(SignalNotifier& notifier) {
        // The notifier is the context object, so the lambda runs in the notifier's thread. It
        // captures this, so the loop must not deliver signals once this object is gone.
        QObject::connect(&notifier, &SignalNotifier::received, &notifier, [this](int number) {
            arrivals.push_back({number, QThread::currentThread()});
        });
    }
    // Runs the event loop until count signals have arrived or 5 s have passed.
    bool waitFor(std::size_t count) {
        const QDeadlineTimer deadline(5000);
        while (arrivals.size() < count && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return arrivals.size() >= count;
    }
    std::vector<Arrival> arrivals;
};

TEST(SignalNotifier, SignalsArriveOnTheEventThreadInOrder) {
    SignalNotifier notifier({SIGTERM, SIGHUP, SIGINT});
    ASSERT_TRUE(notifier.isActive());
    Received received(notifier);
    ::raise(SIGHUP);
    ::raise(SIGTERM);
    ::raise(SIGINT);
    // Nothing runs inside the handler: the numbers wait for the event loop.
    EXPECT_TRUE(received.arrivals.empty());
    ASSERT_TRUE(received.waitFor(3));
    ASSERT_EQ(received.arrivals.size(), 3u);
    // The order of raising, which differs both from the order given to the constructor and from
    // the order of the signal numbers.
    const int expected[] = {SIGHUP, SIGTERM, SIGINT};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(received.arrivals[i].number, expected[i]);
        EXPECT_EQ(received.arrivals[i].thread, QCoreApplication::instance()->thread());
    }
}

TEST(SignalNotifier, ASignalTakenByAnotherThreadStillArrivesHere) {
    SignalNotifier notifier({SIGTERM});
    Received received(notifier);
    // raise signals the calling thread, so the handler runs there; after join it has finished, and
    // only the delivery is left.
    std::thread([] { ::raise(SIGTERM); }).join();
    ASSERT_TRUE(received.waitFor(1));
    EXPECT_EQ(received.arrivals[0].number, SIGTERM);
    EXPECT_EQ(received.arrivals[0].thread, QCoreApplication::instance()->thread());
}

// More signals than the pipe holds: the handler neither blocks nor changes errno.
TEST(SignalNotifier, AFloodNeitherBlocksNorTouchesErrno) {
    SignalNotifier notifier({SIGUSR1});
    Received received(notifier);
    // Even at one byte a signal this exceeds the usual 65536-byte Linux pipe, and nothing empties
    // it because the event loop is not running.
    for (int i = 0; i < 70000; ++i) {
        ::raise(SIGUSR1);
    }
    // A value that a failed write does not set, so a handler that let its own error through would
    // be noticed.
    errno = EDOM;
    ::raise(SIGUSR1);
    EXPECT_EQ(errno, EDOM);
    ASSERT_TRUE(received.waitFor(1));
    EXPECT_EQ(received.arrivals[0].number, SIGUSR1);
}

// Its address is what matters: the test recognises it afterwards as the handling that was there
// before.
void markUsr2(int) {}

TEST(SignalNotifier, OneAtATimeAndThePreviousHandlingComesBack) {
    struct sigaction mine {};
    mine.sa_handler = markUsr2;
    sigemptyset(&mine.sa_mask);
    ASSERT_EQ(::sigaction(SIGUSR2, &mine, nullptr), 0);
    {
        SignalNotifier first({SIGUSR2});
        ASSERT_TRUE(first.isActive());
        SignalNotifier second({SIGUSR2});
        // While the first lives, a second one stays inactive, and the signal raised below must
        // still reach the first.
        EXPECT_FALSE(second.isActive());
        Received received(first);
        ::raise(SIGUSR2);
        ASSERT_TRUE(received.waitFor(1));
    }
    struct sigaction now {};
    // With no new action given, sigaction only reports the current one.
    ASSERT_EQ(::sigaction(SIGUSR2, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, &markUsr2);
    // A new notifier can be made once the first is gone.
    SignalNotifier again({SIGUSR2});
    EXPECT_TRUE(again.isActive());
}

} // namespace

// The application object must exist before the tests run, since they use its thread and its event
// processing.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
