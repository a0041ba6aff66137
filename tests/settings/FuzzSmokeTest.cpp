#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

// The fuzz target's invariants abort the process, so reaching the end is the whole check.
TEST(SettingsFuzzSmoke, FixedPseudoRandomInputs) {
    const std::vector<std::vector<uint8_t>> edges{
        {},
        std::vector<uint8_t>(10, 0),
        std::vector<uint8_t>(40, 0xFF),
        {0x00, 0x08, 0xFF, 0x7F, 0xFF, 0x7F, 0x01, 0x07, 0x01, 0x01},
        {0x00, 0x08, 0x00, 0x80, 0x00, 0x80, 0x00, 0x03, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 1},
    };
    for (const auto& input : edges) {
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint8_t> input;
    for (int run = 0; run < 5000; ++run) {
        input.resize(static_cast<std::size_t>(length(random)));
        for (auto& b : input) {
            b = static_cast<uint8_t>(byte(random));
        }
        // Every fourth input marks the record absent, as a fresh file does.
        if (run % 4 == 0 && input.size() >= 2) {
            input[0] = 0;
            input[1] = 0;
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
}

} // namespace
