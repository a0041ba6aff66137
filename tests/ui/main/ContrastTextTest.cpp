/*
 * Checks the wording that reports a text colour's contrast on its background: WCAG 2 ratio, grade
 * and APCA Lc. contrastReadout gets the numbers directly, which allows values just beside a limit,
 * while contrastTooltip goes the whole way from two colours to the same wording.
 */
#include "ui/main/ContrastText.h"

#include "colour/Palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

int32_t valueOfCode(const std::string& code) {
    return colourOfCode(code).value();
}

TEST(ContrastTooltip, RatioIsRoundedDownToOneDecimalAndGradedBesideTheWholeLc) {
    struct Case {
        double ratio;
        int lc;
        const char* tooltip;
    };
    // The ratio is cut, not rounded to nearest: 4.49 shows 4.4 and misses AA. The double just
    // below 21 must still show 21.0, so a tiny floating-point shortfall may not cost a tenth. The
    // grades begin at 7, 4.5 and 3.
    const Case cases[] = {
        {21.0, 106, "コントラスト比 21.0:1 (AAA) / APCA Lc 106"},
        {std::nextafter(21.0, 0.0), -108, "コントラスト比 21.0:1 (AAA) / APCA Lc -108"},
        {4.5, 63, "コントラスト比 4.5:1 (AA) / APCA Lc 63"},
        {4.49, -7, "コントラスト比 4.4:1 (AA (大きな文字)) / APCA Lc -7"},
        {7.09, 84, "コントラスト比 7.0:1 (AAA) / APCA Lc 84"},
        {6.99, 84, "コントラスト比 6.9:1 (AA) / APCA Lc 84"},
        {2.99, 57, "コントラスト比 2.9:1 (不足) / APCA Lc 57"},
        {1.0, 0, "コントラスト比 1.0:1 (不足) / APCA Lc 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contrastReadout(c.ratio, c.lc), QString::fromUtf8(c.tooltip)) << c.ratio;
    }
}

// The Lc values were worked through by hand from APCA's steps (see ApcaTest): 767676 on white
// has Y 0.15732, so (1^0.56 - 0.15732^0.57) * 1.14 - 0.027 = 0.7157, Lc 72; 777777 gives
// 71.11; the light-on-dark pairs are negative: white on black -107.88.
TEST(ContrastTooltip, ColourPairsEachSideOfEveryGrade) {
    struct Case {
        const char* foreground;
        const char* background;
        const char* tooltip;
    };
    // Neighbouring greys stand on either side of each limit: 595959 and 5A5A5A at 7, 767676 and
    // 777777 at 4.5, 949494 and 959595 at 3. The first and last of these pairs share one Lc, so
    // the grade can come only from the ratio.
    const Case cases[] = {
        {"000000", "FFFFFF", "コントラスト比 21.0:1 (AAA) / APCA Lc 106"},
        {"FFFFFF", "000000", "コントラスト比 21.0:1 (AAA) / APCA Lc -108"},
        {"595959", "FFFFFF", "コントラスト比 7.0:1 (AAA) / APCA Lc 84"},
        {"5A5A5A", "FFFFFF", "コントラスト比 6.8:1 (AA) / APCA Lc 84"},
        {"767676", "FFFFFF", "コントラスト比 4.5:1 (AA) / APCA Lc 72"},
        {"777777", "FFFFFF", "コントラスト比 4.4:1 (AA (大きな文字)) / APCA Lc 71"},
        {"949494", "FFFFFF", "コントラスト比 3.0:1 (AA (大きな文字)) / APCA Lc 57"},
        {"959595", "FFFFFF", "コントラスト比 2.9:1 (不足) / APCA Lc 57"},
        {"FFFFFF", "FFFFFF", "コントラスト比 1.0:1 (不足) / APCA Lc 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contrastTooltip(valueOfCode(c.foreground), valueOfCode(c.background)),
                  QString::fromUtf8(c.tooltip))
            << c.foreground << " on " << c.background;
    }
}

// The text is the first colour: swapping the pair flips APCA's sign and changes its size,
// while the WCAG 2 ratio stays.
TEST(ContrastTooltip, ApcaTakesTheSampleAsTextOnTheBackground) {
    EXPECT_EQ(contrastTooltip(valueOfCode("888888"), valueOfCode("FFFFFF")),
              QString::fromUtf8("コントラスト比 3.5:1 (AA (大きな文字)) / APCA Lc 63"));
    EXPECT_EQ(contrastTooltip(valueOfCode("FFFFFF"), valueOfCode("888888")),
              QString::fromUtf8("コントラスト比 3.5:1 (AA (大きな文字)) / APCA Lc -69"));
}

} // namespace
