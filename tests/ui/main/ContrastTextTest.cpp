#include "ui/main/ContrastText.h"

#include "colour/Palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

int32_t valueOfCode(const std::string& code) {
    return colourOfCode(code).value();
}

TEST(ContrastTooltip, RatioIsRoundedDownToOneDecimalAndGraded) {
    struct Case {
        double ratio;
        const char* tooltip;
    };
    const Case cases[] = {
        {21.0, "コントラスト比 21.0:1 (AAA)"},
        {std::nextafter(21.0, 0.0), "コントラスト比 21.0:1 (AAA)"},
        {4.5, "コントラスト比 4.5:1 (AA)"},
        {4.49, "コントラスト比 4.4:1 (AA (大きな文字))"},
        {7.09, "コントラスト比 7.0:1 (AAA)"},
        {6.99, "コントラスト比 6.9:1 (AA)"},
        {2.99, "コントラスト比 2.9:1 (不足)"},
        {1.0, "コントラスト比 1.0:1 (不足)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contrastTooltipForRatio(c.ratio), QString::fromUtf8(c.tooltip)) << c.ratio;
    }
}

TEST(ContrastTooltip, ColourPairsEachSideOfEveryGrade) {
    struct Case {
        const char* foreground;
        const char* background;
        const char* tooltip;
    };
    const Case cases[] = {
        {"000000", "FFFFFF", "コントラスト比 21.0:1 (AAA)"},
        {"FFFFFF", "000000", "コントラスト比 21.0:1 (AAA)"},
        {"595959", "FFFFFF", "コントラスト比 7.0:1 (AAA)"},
        {"5A5A5A", "FFFFFF", "コントラスト比 6.8:1 (AA)"},
        {"767676", "FFFFFF", "コントラスト比 4.5:1 (AA)"},
        {"777777", "FFFFFF", "コントラスト比 4.4:1 (AA (大きな文字))"},
        {"949494", "FFFFFF", "コントラスト比 3.0:1 (AA (大きな文字))"},
        {"959595", "FFFFFF", "コントラスト比 2.9:1 (不足)"},
        {"FFFFFF", "FFFFFF", "コントラスト比 1.0:1 (不足)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contrastTooltip(valueOfCode(c.foreground), valueOfCode(c.background)),
                  QString::fromUtf8(c.tooltip))
            << c.foreground << " on " << c.background;
    }
}

} // namespace
