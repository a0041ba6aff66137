#pragma once

#include <string>

// Two values of different lengths and letters, long enough that a write takes several pages,
// so a file holding part of one shows.
inline constexpr const char* kLoopKey = "Loop/value";
inline std::string loopValueA() {
    return std::string(20000, 'a');
}
inline std::string loopValueB() {
    return std::string(30000, 'b');
}
