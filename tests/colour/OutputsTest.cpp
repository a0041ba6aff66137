/*
 * Checks the table of copyable texts through its rows: findOutput looks a row up by id, and render
 * writes it from a Page and CopyOptions. The tag rows write the codes the page holds, while the
 * rows of one colour write what the subject's sample shows; the two can differ, and several tests
 * move a bar to pull them apart. Rows of one colour also offer a colour function that needs no
 * page. The remaining tests check the ids, the labels and the rows the code labels copy.
 */
#include "colour/Outputs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// An unknown id gives a readable text instead of a call through a null pointer, so the failed
// comparison names the missing row.
std::string render(std::string_view id, const Page& page, const CopyOptions& options = {}) {
    const Output* output = findOutput(id);
    return output ? output->render(page, options) : "(no row " + std::string(id) + ")";
}

// Today's copied texts, byte for byte, from the first start's page.
TEST(Outputs, TheFirstRowsAreTheCopiedTextsOfTheFirstStart) {
    const Page page;
    const struct {
        std::string_view id;
        // The style sets the letter case of tag and attribute names: 0 gives Body, 1 gives BODY
        // and 2 gives font in lower case.
        int tagStyle;
        std::string text;
    } rows[] = {
        {"background-code", 0, "#FFFFFF"},
        {"text-code", 0, "#000000"},
        {"body-tag", 0,
         R"(<Body Bgcolor="#FFFFFF" Text="#000000" Link="#0000FF" Vlink="#CC0000" Alink="#00CC00">)"},
        {"body-tag", 1,
         R"(<BODY BGCOLOR="#FFFFFF" TEXT="#000000" LINK="#0000FF" VLINK="#CC0000" ALINK="#00CC00">)"},
        {"font-tag", 0, R"(<Font Color="#000000">)"},
        {"font-tag", 2, R"(<font color="#000000">)"},
        {"page-css", 0,
         "body { background-color: #FFFFFF; color: #000000; } a:link { color: #0000FF; } "
         "a:visited { color: #CC0000; } a:active { color: #00CC00; }"},
    };
    for (const auto& row : rows) {
        CopyOptions options;
        options.tagStyle = row.tagStyle;
        EXPECT_EQ(render(row.id, page, options), row.text) << row.id << " style " << row.tagStyle;
    }
    // "<Body" is 5 characters, the five attributes are 18, 15, 15, 16 and 16, and ">" is the last:
    // 86, with no line end after the tag.
    EXPECT_EQ(render("body-tag", page).size(), 86u);
}

TEST(Outputs, TextsUseTheCodesAsThePageHoldsThem) {
    Page page;
    page.pickSwatch(Target::Text, 148);
    page.pickSwatch(Target::Background, 51);
    // This rewrites the codes the page holds. The options keep their default of upper case, so the
    // lower case expected below can only come from the page.
    page.settleCase(LetterCase::Lower);
    CopyOptions options;
    options.tagStyle = 1;
    EXPECT_EQ(
        render("body-tag", page, options),
        R"(<BODY BGCOLOR="#336699" TEXT="#cc00cc" LINK="#0000ff" VLINK="#cc0000" ALINK="#00cc00">)");
    EXPECT_EQ(render("text-code", page), "#cc00cc");
    // The font tag carries the text code label's code, which need not be a role code.
    page.moveBar(4, 10);
    // Text was picked as CC00CC, bars 300, 100, 80. Lowering saturation to 10 keeps red and blue
    // at 204 and lifts green to 90% of that, 184 or B8. A moved bar writes its code in upper case,
    // even after the page was settled in lower case.
    EXPECT_EQ(render("font-tag", page, options), R"(<FONT COLOR="#CCB8CC">)");
}

// A format of one colour writes the colour its subject's sample shows, in the copy's letter case.
TEST(Outputs, HexOfAnyColourOfThePage) {
    Page page;
    page.pickSwatch(Target::Background, 51);
    // The bars move Link's sample away from its code.
    page.pickSwatch(Target::Link, 148);
    // Link's sample becomes CCB8CC while its stored role code stays CC00CC, so the rows below show
    // which of the two is read.
    page.moveBar(4, 10);
    const struct {
        std::string_view id;
        Target subject;
        LetterCase letters;
        std::string text;
    } rows[] = {
        {"hex", Target::Background, LetterCase::Upper, "#336699"},
        {"hex", Target::Background, LetterCase::Lower, "#336699"},
        {"hex-bare", Target::Background, LetterCase::Upper, "336699"},
        {"hex", Target::Link, LetterCase::Upper, "#CCB8CC"},
        {"hex", Target::Link, LetterCase::Lower, "#ccb8cc"},
        {"hex-bare", Target::Link, LetterCase::Lower, "ccb8cc"},
        // The samples start in the window's design colours, not the role codes.
        {"hex", Target::Vlink, LetterCase::Lower, "#c00000"},
        // Text's sample shows the desktop's colour until its first pick: its code stands in.
        {"hex", Target::Text, LetterCase::Upper, "#000000"},
    };
    for (const auto& row : rows) {
        CopyOptions options;
        options.subject = row.subject;
        options.letters = row.letters;
        EXPECT_EQ(render(row.id, page, options), row.text)
            << row.id << " of target " << int(row.subject);
    }
    // From its first pick on, Text has a sample colour, and hex reads that instead of the code.
    page.pickSwatch(Target::Text, 51);
    CopyOptions text;
    text.subject = Target::Text;
    EXPECT_EQ(render("hex", page, text), "#336699");
}

// For 336699 the channels are 0.2, 0.4 and 0.6: lightness is their middle, 40%, saturation 0.4 /
// 0.8 or 50%, and hue 210. In the double declarations the hex form comes first, so a browser that
// does not know oklch() keeps it. The subject chooses the property: background-color for the
// background, color for a role.
TEST(Outputs, CssNotationsOfAnyColourOfThePage) {
    Page page;
    page.pickSwatch(Target::Background, 51);
    CopyOptions background;
    background.letters = LetterCase::Lower;
    CopyOptions link;
    link.subject = Target::Link;
    const struct {
        std::string_view id;
        // A reference, so both option sets have to outlive the rows.
        const CopyOptions& options;
        std::string text;
    } rows[] = {
        {"rgb", background, "rgb(51 102 153)"},
        {"hsl", background, "hsl(210 50% 40%)"},
        {"oklch", background, "oklch(49.9% 0.099 250.4)"},
        {"hex-oklch-declarations", background,
         "background-color: #336699; background-color: oklch(49.9% 0.099 250.4);"},
        {"rgb", link, "rgb(0 0 255)"},
        {"hsl", link, "hsl(240 100% 50%)"},
        {"hex-oklch-declarations", link, "color: #0000FF; color: oklch(45.2% 0.313 264.1);"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(render(row.id, page, row.options), row.text) << row.id;
    }
}

// Rows of one colour write any colour as they write the page's.
TEST(Outputs, RowsOfOneColourWriteAnyColour) {
    Page page;
    page.pickSwatch(Target::Alink, 100);
    CopyOptions options;
    options.subject = Target::Alink;
    int rowsOfOneColour = 0;
    for (const Output& output : outputs()) {
        // A null colour function marks a row that needs the whole page, such as body-tag.
        if (!output.colour) {
            continue;
        }
        ++rowsOfOneColour;
        // Role 3 is Alink, the same as the options' subject; the two must agree for both sides to
        // write one colour.
        EXPECT_EQ(output.colour(*page.shown(3), options), output.render(page, options))
            << output.id;
    }
    // The count keeps the loop from passing with every row skipped, and it has to grow with each
    // new row of one colour.
    EXPECT_EQ(rowsOfOneColour, 6);
    // A grey has no chroma and so no hue, which is written as none instead of an angle.
    EXPECT_EQ(findOutput("oklch")->colour(Colour{0x99, 0x99, 0x99}, options),
              "oklch(68.3% 0 none)");
    EXPECT_EQ(findOutput("body-tag")->colour, nullptr);
}

// The first argument is the label, 0 for background and 1 for text; the second asks for the tag
// around the code.
TEST(Outputs, CodeLabelsCopyTheBareCodeOrTheirTag) {
    EXPECT_EQ(codeLabelOutput(0, false), "background-code");
    EXPECT_EQ(codeLabelOutput(1, false), "text-code");
    EXPECT_EQ(codeLabelOutput(0, true), "body-tag");
    EXPECT_EQ(codeLabelOutput(1, true), "font-tag");
}

TEST(Outputs, EveryRowHasItsOwnIdAndALabel) {
    std::set<std::string_view> ids;
    for (const Output& output : outputs()) {
        EXPECT_TRUE(ids.insert(output.id).second) << output.id;
        EXPECT_NE(output.label, nullptr);
        EXPECT_NE(std::string(output.label), "");
        // Addresses are compared, so findOutput has to return the table's own row and not a copy.
        EXPECT_EQ(findOutput(output.id), &output);
    }
    EXPECT_EQ(findOutput("no-such-row"), nullptr);
}

} // namespace
