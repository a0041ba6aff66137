#pragma once

#include <QObject>

#include <initializer_list>
#include <vector>

class QSocketNotifier;

// The first thing the program does: until a SignalNotifier takes them, these signals end the
// process at once with status 0, the ordinary end, while nothing is on the screen or waiting to
// be saved; any stage of the start-up that waits (on the display, on another instance) ends
// with them. SIGPIPE is ignored from here on, so that a peer that goes away (the session
// manager, the X server) fails a write instead of ending the program.
void endAtOnceOnSignals(std::initializer_list<int> numbers);

// POSIX signals turned into a Qt signal on the event thread. The handler only writes the
// signal's number into a pipe (async-signal-safe); a socket notifier reads it in the event
// loop. One notifier per process; the previous handlers come back when it is destroyed.
class SignalNotifier : public QObject {
    Q_OBJECT
public:
    explicit SignalNotifier(std::initializer_list<int> numbers, QObject* parent = nullptr);
    ~SignalNotifier() override;

    // False when the pipe or a handler could not be set up; the signals then keep their
    // previous handling.
    bool isActive() const { return active_; }

Q_SIGNALS:
    void received(int number);

private:
    void drain();

    int readFd_ = -1;
    int writeFd_ = -1;
    bool active_ = false;
    QSocketNotifier* notifier_ = nullptr;
    struct Previous;
    std::vector<Previous> previous_;
};
