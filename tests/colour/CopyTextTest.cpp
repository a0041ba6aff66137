/*
 * Pins the exact strings that MakeCopyText and MakeCssText return. MakeCopyText runs over a table
 * of full argument sets, which show label, tagOn and style choosing between a bare code, a body
 * tag with five colours and a font tag with one. MakeCssText has no such switches and is compared
 * with two whole style sheets. Whole strings are compared, so a change in spacing, quoting or
 * letter case fails here.
 */
#include "colour/CopyText.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Roles = std::array<std::string, 4>;

// The slots are, in order, the text, link, visited link and active link colours, without the
// leading #.
const Roles kStartRoles = {"000000", "0000FF", "CC0000", "00CC00"};
const Roles kLoweredRoles = {"000000", "0000ff", "cc0000", "00cc00"};
// Four different codes make a swapped slot visible: 111111 must land in text, 222222 in link,
// 333333 in vlink and 444444 in alink.
const Roles kDistinctRoles = {"111111", "222222", "333333", "444444"};

struct CopyCase {
    const char* name;
    // With tagOn set, 0 gives a body tag and 1 a font tag; with it clear, 0 gives the background
    // code and 1 the text code.
    int label;
    std::string background;
    std::string text;
    Roles roles;
    bool tagOn;
    // Changes the case of tag and attribute names but not of hex digits: 0 is capitalised, 1 upper
    // case, and 2, 7 and -1 lower case.
    int style;
    std::string expected;
};

class MakeCopyTextCase : public testing::TestWithParam<CopyCase> {};

TEST_P(MakeCopyTextCase, ComposesTheText) {
    const CopyCase& c = GetParam();
    EXPECT_EQ(MakeCopyText(c.label, c.background, c.text, c.roles, c.tagOn, c.style), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, MakeCopyTextCase,
    testing::Values(
        CopyCase{"BareBackground", 0, "FFFFFF", "000000", kStartRoles, false, 0, "#FFFFFF"},
        CopyCase{"BareTextLowered", 1, "ffffff", "cc3366", kLoweredRoles, false, 2, "#cc3366"},
        CopyCase{"BareIgnoresStyle", 1, "FFFFFF", "CC3366", kStartRoles, false, 1, "#CC3366"},
        CopyCase{"BodyStyle0", 0, "FFFFFF", "000000", kStartRoles, true, 0,
                 R"(<Body Bgcolor="#FFFFFF" Text="#000000" Link="#0000FF" Vlink="#CC0000" )"
                 R"(Alink="#00CC00">)"},
        CopyCase{"BodyStyle1LoweredCodes", 0, "ffffff", "000000", kLoweredRoles, true, 1,
                 R"(<BODY BGCOLOR="#ffffff" TEXT="#000000" LINK="#0000ff" VLINK="#cc0000" )"
                 R"(ALINK="#00cc00">)"},
        CopyCase{"BodyStyle2", 0, "336699", "999999", kDistinctRoles, true, 2,
                 R"(<body bgcolor="#336699" text="#111111" link="#222222" vlink="#333333" )"
                 R"(alink="#444444">)"},
        CopyCase{"BodyUsesRoleCodesNotTextCode", 0, "FFFFFF", "999999", kDistinctRoles, true, 0,
                 R"(<Body Bgcolor="#FFFFFF" Text="#111111" Link="#222222" Vlink="#333333" )"
                 R"(Alink="#444444">)"},
        CopyCase{"FontStyle0", 1, "FFFFFF", "CC3366", kDistinctRoles, true, 0,
                 R"(<Font Color="#CC3366">)"},
        CopyCase{"FontStyle1", 1, "FFFFFF", "CC3366", kDistinctRoles, true, 1,
                 R"(<FONT COLOR="#CC3366">)"},
        CopyCase{"FontStyle2", 1, "FFFFFF", "cc3366", kDistinctRoles, true, 2,
                 R"(<font color="#cc3366">)"},
        CopyCase{"OtherStyleIsLowerCase", 1, "FFFFFF", "CC3366", kStartRoles, true, 7,
                 R"(<font color="#CC3366">)"},
        CopyCase{"NegativeStyleIsLowerCase", 0, "FFFFFF", "000000", kStartRoles, true, -1,
                 R"(<body bgcolor="#FFFFFF" text="#000000" link="#0000FF" vlink="#CC0000" )"
                 R"(alink="#00CC00">)"}),
    [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

// A body attribute costs its name plus 11 characters for the space, equals sign, quotes, # and six
// digits, so the tag is 5 + 18 + 15 + 15 + 16 + 16 + 1 = 86.
TEST(MakeCopyText, LengthsOfTheWorkedExamples) {
    EXPECT_EQ(MakeCopyText(0, "FFFFFF", "000000", kStartRoles, false, 0).size(), 7u);
    EXPECT_EQ(MakeCopyText(0, "FFFFFF", "000000", kStartRoles, true, 0).size(), 86u);
    EXPECT_EQ(MakeCopyText(1, "FFFFFF", "CC3366", kStartRoles, true, 1).size(), 22u);
}

TEST(MakeCssText, UsesTheCodesAsGiven) {
    EXPECT_EQ(MakeCssText("FFFFFF", {"000000", "0000FF", "CC0000", "00CC00"}),
              "body { background-color: #FFFFFF; color: #000000; } a:link { color: #0000FF; } "
              "a:visited { color: #CC0000; } a:active { color: #00CC00; }");
    EXPECT_EQ(MakeCssText("cc3366", {"111111", "0000ff", "cc0000", "00cc00"}),
              "body { background-color: #cc3366; color: #111111; } a:link { color: #0000ff; } "
              "a:visited { color: #cc0000; } a:active { color: #00cc00; }");
}

} // namespace
