#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// Ends the process with the seed and event index when one event runs longer than the bound,
// so a hang in the event thread shows where to replay it instead of stalling the run.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds bound);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void begin(uint32_t seed, int event);
    void end();

private:
    void watch();

    const std::chrono::seconds bound_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool running_ = false;
    uint32_t seed_ = 0;
    int event_ = 0;
    std::chrono::steady_clock::time_point started_;
    std::thread thread_;
};
