#include "colour/Vision.h"
#include "colour/VisionCheck.h"

#include "colour/Contrast.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Colour colour(const char* code) {
    return *Colour::fromCode(code);
}

// A pixel 0xAARRGGBB with the colour's channels and the pixel's top byte.
uint32_t pixelOf(uint32_t top, Colour colour) {
    return (top & 0xFF000000u) | uint32_t(colour.red) << 16 | uint32_t(colour.green) << 8 |
           uint32_t(colour.blue);
}

constexpr uint32_t kOpaque = 0xFF000000u;

Colour colourOfPixel(uint32_t pixel) {
    return {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)};
}

// Machado, Oliveira and Fernandes (2009), the supplementary table of simulation matrices:
// severity 1.0 for each dichromacy and 0.6 for each anomalous trichromacy.
TEST(Vision, EachLinearPrimaryBecomesTheColumnOfThePublishedMatrix) {
    struct Case {
        Vision vision;
        double rows[3][3];
    };
    const Case cases[] = {
        {Vision::Protanopia,
         {{0.152286, 1.052583, -0.204868},
          {0.114503, 0.786281, 0.099216},
          {-0.003882, -0.048116, 1.051998}}},
        {Vision::Protanomaly,
         {{0.385450, 0.769005, -0.154455},
          {0.100526, 0.829802, 0.069673},
          {-0.007442, -0.022190, 1.029632}}},
        {Vision::Deuteranopia,
         {{0.367322, 0.860646, -0.227968},
          {0.280085, 0.672501, 0.047413},
          {-0.011820, 0.042940, 0.968881}}},
        {Vision::Deuteranomaly,
         {{0.498864, 0.674741, -0.173604},
          {0.205199, 0.754872, 0.039929},
          {-0.011131, 0.030969, 0.980162}}},
        {Vision::Tritanopia,
         {{1.255528, -0.076749, -0.178779},
          {-0.078411, 0.930809, 0.147602},
          {0.004733, 0.691367, 0.303900}}},
        {Vision::Tritanomaly,
         {{1.104996, -0.046633, -0.058363},
          {-0.032137, 0.971635, 0.060503},
          {0.001336, 0.317922, 0.680742}}},
        // sRGB's luminance in every channel.
        {Vision::Achromatopsia,
         {{0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}}},
        {Vision::Normal, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    };
    for (const Case& c : cases) {
        for (int column = 0; column < 3; ++column) {
            const LinearRgb primary{column == 0 ? 1.0 : 0.0, column == 1 ? 1.0 : 0.0,
                                    column == 2 ? 1.0 : 0.0};
            const LinearRgb seen = seenWith(c.vision, primary);
            const double channels[3] = {seen.red, seen.green, seen.blue};
            for (int row = 0; row < 3; ++row) {
                EXPECT_DOUBLE_EQ(channels[row], c.rows[row][column])
                    << visionKey(c.vision) << " row " << row << " column " << column;
            }
        }
    }
}

// 8-bit colours through the model as colorspacious 1.1.2 (sRGB1+CVD, Machado's matrices at
// severity 100 and 60) gives them, clipped and rounded to the nearest level. None of these lies
// within a thousandth of a level of a rounding boundary.
TEST(Vision, EightBitColoursAsAnIndependentImplementationGivesThem) {
    struct Case {
        const char* code;
        // Protanopia, protanomaly, deuteranopia, deuteranomaly, tritanopia, tritanomaly.
        std::array<const char*, 6> seen;
    };
    const Case cases[] = {
        {"FF0000", {"6D5F00", "A75900", "A39000", "BB7D00", "FF000F", "FF0004"}},
        {"00FF00", {"FFE500", "E3EB00", "EFD63A", "D6E131", "00F7D9", "00FC99"}},
        {"0000FF", {"0059FF", "004BFF", "003DFB", "0038FD", "006B96", "0046D7"}},
        {"FFFF00", {"FFF400", "FFF700", "FFFA31", "FFFA27", "FFEED9", "FFF899"}},
        {"00FFFF", {"EDF2FF", "CEF3FF", "D0DDFF", "BCE6FF", "00FFFE", "00FFFF"}},
        {"FF00FF", {"007FFF", "8473FF", "689BFA", "9A88FB", "FF4A97", "FF2FD7"}},
        {"CC0000", {"564A00", "854600", "827200", "956300", "E20009", "D50003"}},
        {"00CC00", {"D1B700", "B5BC00", "BFAB2D", "ABB425", "00C6AD", "00C979"}},
        {"0000CC", {"0045D1", "003ACF", "002FC9", "002BCA", "005477", "0036AC"}},
        {"336699", {"50699B", "49679A", "425F98", "406198", "007278", "1C6B8B"}},
        {"996633", {"766A2E", "816A2F", "827634", "877233", "A65B5B", "9E6248"}},
        {"FF9900", {"B9A300", "D0A300", "D2BB06", "DCB200", "FF8182", "FF905A"}},
        {"99CC33", {"D7BE0E", "C9C125", "D0BB42", "C5BF3E", "9FC2AF", "9AC880"}},
        {"6633CC", {"005AD0", "0051CE", "0054C9", "004ECA", "435D7E", "5D48AE"}},
    };
    const Vision visions[] = {Vision::Protanopia,    Vision::Protanomaly, Vision::Deuteranopia,
                              Vision::Deuteranomaly, Vision::Tritanopia,  Vision::Tritanomaly};
    for (const Case& c : cases) {
        EXPECT_EQ(seenWith(Vision::Normal, colour(c.code)), colour(c.code));
        for (size_t i = 0; i < std::size(visions); ++i) {
            EXPECT_EQ(seenWith(visions[i], colour(c.code)).code(), c.seen[i])
                << c.code << " " << visionKey(visions[i]);
        }
    }
}

// Each matrix's rows add up to 1 to the table's six places, so no grey takes a hue or another
// level, and achromatopsia makes every colour the grey of its luminance.
TEST(Vision, GreysStayAsTheyAreAndAchromatopsiaMakesGreys) {
    for (const Vision vision : kVisions) {
        for (int level = 0; level < 256; ++level) {
            const Colour grey{uint8_t(level), uint8_t(level), uint8_t(level)};
            ASSERT_EQ(seenWith(vision, grey), grey) << visionKey(vision) << " " << level;
        }
    }
    EXPECT_EQ(seenWith(Vision::Achromatopsia, colour("FF0000")).code(), "7F7F7F");
    EXPECT_EQ(seenWith(Vision::Achromatopsia, colour("00FF00")).code(), "DCDCDC");
    EXPECT_EQ(seenWith(Vision::Achromatopsia, colour("0000FF")).code(), "4C4C4C");
}

// What the screen is given: the same colours as seenWith, the top byte kept, through runs,
// colours that share a slot of the simulator's memory, and a row simulated in place.
TEST(Vision, TheSimulatorGivesEachPixelAsSeen) {
    for (const Vision vision : kVisions) {
        const VisionSimulator simulator(vision);
        for (int red = 0; red < 256; red += 5) {
            for (int green = 0; green < 256; green += 5) {
                for (int blue = 0; blue < 256; blue += 5) {
                    const Colour start{uint8_t(red), uint8_t(green), uint8_t(blue)};
                    ASSERT_EQ(simulator.pixel(pixelOf(kOpaque, start)),
                              pixelOf(kOpaque, seenWith(vision, start)))
                        << visionKey(vision) << " " << start.code();
                }
            }
        }
        // 0xFF001033 takes the slot of 0xFFCC0000.
        std::vector<uint32_t> row{0xFFCC0000u, 0xFFCC0000u, 0x00CC0000u, 0xFF001033u,
                                  0xFF00CC00u, 0u,          0xFFFFFFFFu, 0xFFCC0000u};
        std::vector<uint32_t> expected;
        for (const uint32_t pixel : row) {
            expected.push_back(pixelOf(pixel, seenWith(vision, colourOfPixel(pixel))));
        }
        std::vector<uint32_t> out(row.size());
        simulator.pixels(row.data(), out.data(), row.size());
        EXPECT_EQ(out, expected) << visionKey(vision);
        simulator.pixels(row.data(), row.data(), row.size());
        EXPECT_EQ(row, expected) << visionKey(vision);
    }
}

TEST(Vision, KeysComeBackAndNothingElseIsAVision) {
    for (const Vision vision : kVisions) {
        EXPECT_EQ(visionOfKey(visionKey(vision)), vision);
    }
    EXPECT_EQ(visionKey(Vision::Deuteranopia), "deuteranopia");
    for (const char* other : {"", "Deuteranopia", "deuteranopia ", "red-green", "0"}) {
        EXPECT_FALSE(visionOfKey(other)) << other;
    }
}

} // namespace
