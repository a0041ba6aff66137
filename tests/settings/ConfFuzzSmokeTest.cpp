/*
 * Runs LLVMFuzzerTestOneInput as an ordinary gtest case. Hand-made texts go first, then 20000
 * inputs glued together from pieces of the settings format, and both reach the target through
 * run(). Nothing is compared here, and the target's return value is dropped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

void run(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

// The fuzz target's invariants abort the process, so reaching the end is the whole check.
TEST(ConfFuzzSmoke, FixedPseudoRandomInputs) {
    using namespace std::string_literals;
    // The s suffix keeps the NUL bytes: without it "\0\5false..." would convert to an empty
    // string, since a plain literal ends at its first NUL.
    const std::string edges[] = {
        "",
        "\0\0"s,
        "\0\5false[Picker]\nsnapToWebSafe=true\n"s,
        "\1\3a;b[S]\r\nk=\"x\r\nj=1\r"s,
        "\2\0\xEF\xBB\xBF[General]\nx=1\n[%General]\nx=2"s,
        "\5\4\xe6\x97\xa5\x20[%U65E5%U672C]\n%U8A9E=\\x41\\0"s,
        "\7\2\xff\xfe[S]\n%20=\\\n"s,
    };
    for (const std::string& input : edges) {
        run(input);
    }
    // Pieces of the format, so that random texts meet sections, keys, quotes and escapes.
    const std::vector<std::string> pieces{
        "[",
        "]",
        "=",
        ";",
        "\"",
        "\\",
        "\n",
        "\r",
        "\r\n",
        "%",
        "%U",
        "@",
        " ",
        "\t",
        "x",
        "0",
        "41",
        "S",
        "k",
        "a",
        "b",
        "Picker",
        "snapToWebSafe",
        "General",
        "%General",
        "\xff",
        "\xc3",
        "\xa9",
        "\0"s,
        "@String(",
        ")",
        ",",
    };
    // The fixed seed repeats the same inputs on every run with the same standard library, so a
    // failure comes back.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 20000; ++i) {
        std::string input;
        input += char(byte(random));
        // The second byte stays within 0..11; a draw of 250, for instance, gives 10.
        input += char(byte(random) % 12);
        for (int n = length(random); n > 0; --n) {
            input += pieces[piece(random)];
        }
        run(input);
    }
}

} // namespace
