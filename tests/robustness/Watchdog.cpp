/*
 * Ends the process with code 3 when an event runs longer than the bound. begin() and end() mark
 * the event under a mutex, while a second thread looks about every 200 ms until the destructor
 * stops and joins it.
 */
#include "Watchdog.h"

#include <cstdio>
#include <cstdlib>

Watchdog::Watchdog(std::chrono::seconds bound) : bound_(bound), thread_([this] { watch(); }) {}

Watchdog::~Watchdog() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Watchdog::begin(uint32_t seed, int event) {
    const std::lock_guard lock(mutex_);
    running_ = true;
    seed_ = seed;
    event_ = event;
    started_ = std::chrono::steady_clock::now();
}

void Watchdog::end() {
    const std::lock_guard lock(mutex_);
    running_ = false;
}

void Watchdog::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, std::chrono::milliseconds(200));
        if (running_ && std::chrono::steady_clock::now() - started_ > bound_) {
            // The event number counts from zero, so a hang in event 41 is replayed with 42 events.
            std::fprintf(stderr,
                         "HANG: event %d of seed %u did not return within %lld s; replay with "
                         "TINTWELL_SEED=%u TINTWELL_EVENTS=%d\n",
                         event_, seed_, static_cast<long long>(bound_.count()), seed_, event_ + 1);
            std::fflush(stderr);
            // The event thread is stuck, so nothing else can report or clean up.
            std::_Exit(3);
        }
    }
}
