/*
 * Runs the palette fuzz target inside an ordinary unit test, on a few hand-made inputs and then on
 * 20000 strings joined from random pieces of the format. The target is called directly as a
 * function, and its return value is not looked at.
 */
#include "colour/GimpPalette.h"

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
TEST(PaletteFuzzSmoke, FixedPseudoRandomInputs) {
    using namespace std::string_literals;
    const SchemeColours page{{1, 2, 3}, {{{4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}}}};
    run(gimpPaletteText(page, "名前", PaletteLanguage::Japanese));
    // The s suffix keeps the NUL as the fourteenth byte; a plain literal would end before it.
    run("GIMP Palette\n\0"s);
    run("\xEF\xBB\xBFGIMP Palette\r\nName:\r\n");
    // Pieces of the format, so that random files meet headers, names, numbers and roles.
    const std::vector<std::string> pieces{
        "GIMP Palette",
        "Name:",
        "Name: x",
        "Columns: 3",
        "#",
        "\n",
        "\r\n",
        " ",
        "\t",
        "0",
        "1",
        "255",
        "256",
        "-1",
        "00000000000000000007",
        "Text",
        "link",
        "VLINK",
        "Alink",
        "背景色",
        "Background",
        "\xff",
        "\xc3",
        "\xa9",
        "\xe8\x83",
        "\0"s,
        "x",
    };
    // The seed is fixed so that a failing run can be repeated.
    std::mt19937 random(20240612);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 60);
    for (int i = 0; i < 20000; ++i) {
        // Even rounds start with the header line; odd ones hold only the pieces drawn, so a length
        // of 0 gives an empty input.
        std::string input = i % 2 == 0 ? "GIMP Palette\n" : "";
        for (int n = length(random); n > 0; --n) {
            input += pieces[piece(random)];
        }
        run(input);
    }
}

} // namespace
