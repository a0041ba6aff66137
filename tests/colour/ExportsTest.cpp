/*
 * Compares the exported texts of a scheme's five colours with their full expected wording, so a
 * changed space, comma or line end fails a test. The first tests hand fixed SchemeColours straight
 * to the export functions, which write background, text, link, visited and active in that order.
 * The last test takes the longer path: picks on a Page become SchemeColours through pageColours,
 * and the rows found by findOutput render the same page. Letter case is an argument of the
 * functions but a field of CopyOptions for the rows.
 */
#include "colour/Exports.h"
#include "colour/Outputs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The background stands alone; the inner array holds text, link, visited and active by position,
// so swapping two of its entries swaps their names in each export.
const SchemeColours kPage{
    {0xFF, 0xFF, 0xFF},
    {{{0x00, 0x00, 0x00}, {0x00, 0x00, 0xFF}, {0xCC, 0x00, 0x00}, {0x00, 0xCC, 0x00}}}};
const SchemeColours kDark{
    {0x1A, 0x1A, 0x1A},
    {{{0xE8, 0xE8, 0xE8}, {0x8C, 0xA6, 0xFF}, {0xFF, 0x9E, 0x8C}, {0x5E, 0xE0, 0x5E}}}};

// These rules name the custom properties and hold no colour, so the same text must follow the
// :root block whatever the scheme or letter case.
constexpr const char* kRules = "body {\n"
                               "  background-color: var(--background);\n"
                               "  color: var(--text);\n"
                               "}\n"
                               "a:link {\n"
                               "  color: var(--link);\n"
                               "}\n"
                               "a:visited {\n"
                               "  color: var(--visited);\n"
                               "}\n"
                               "a:active {\n"
                               "  color: var(--active);\n"
                               "}\n";

TEST(Exports, CustomPropertiesAndTheRulesThatUseThem) {
    EXPECT_EQ(cssCustomProperties(kPage, LetterCase::Lower),
              std::string(":root {\n"
                          "  --background: #ffffff;\n"
                          "  --text: #000000;\n"
                          "  --link: #0000ff;\n"
                          "  --visited: #cc0000;\n"
                          "  --active: #00cc00;\n"
                          "}\n") +
                  kRules);
    // Letter case reaches only the hex digits: 0000ff becomes 0000FF while the property name stays
    // in lower case.
    EXPECT_NE(cssCustomProperties(kPage, LetterCase::Upper).find("--link: #0000FF;"),
              std::string::npos);
}

// Variables come without a block around them and without the rules, so the text ends after the
// fifth line.
TEST(Exports, ScssVariables) {
    EXPECT_EQ(scssVariables(kPage, LetterCase::Upper), "$background: #FFFFFF;\n"
                                                       "$text: #000000;\n"
                                                       "$link: #0000FF;\n"
                                                       "$visited: #CC0000;\n"
                                                       "$active: #00CC00;\n");
}

// The result has to be valid JSON: a comma follows each of the first four groups, and none follows
// "active", the last one.
TEST(Exports, DesignTokens) {
    EXPECT_EQ(designTokens(kPage, LetterCase::Lower), "{\n"
                                                      "  \"background\": {\n"
                                                      "    \"$type\": \"color\",\n"
                                                      "    \"$value\": \"#ffffff\"\n"
                                                      "  },\n"
                                                      "  \"text\": {\n"
                                                      "    \"$type\": \"color\",\n"
                                                      "    \"$value\": \"#000000\"\n"
                                                      "  },\n"
                                                      "  \"link\": {\n"
                                                      "    \"$type\": \"color\",\n"
                                                      "    \"$value\": \"#0000ff\"\n"
                                                      "  },\n"
                                                      "  \"visited\": {\n"
                                                      "    \"$type\": \"color\",\n"
                                                      "    \"$value\": \"#cc0000\"\n"
                                                      "  },\n"
                                                      "  \"active\": {\n"
                                                      "    \"$type\": \"color\",\n"
                                                      "    \"$value\": \"#00cc00\"\n"
                                                      "  }\n"
                                                      "}\n");
}

TEST(Exports, ALightSchemeAndItsDarkTwin) {
    // The dark block redefines the same five names inside the media query, so the rules after it
    // are needed only once. Its :root lines are indented two spaces deeper than the light ones.
    EXPECT_EQ(cssPreferredSchemes(kPage, kDark, LetterCase::Lower),
              std::string(":root {\n"
                          "  color-scheme: light dark;\n"
                          "  --background: #ffffff;\n"
                          "  --text: #000000;\n"
                          "  --link: #0000ff;\n"
                          "  --visited: #cc0000;\n"
                          "  --active: #00cc00;\n"
                          "}\n"
                          "@media (prefers-color-scheme: dark) {\n"
                          "  :root {\n"
                          "    --background: #1a1a1a;\n"
                          "    --text: #e8e8e8;\n"
                          "    --link: #8ca6ff;\n"
                          "    --visited: #ff9e8c;\n"
                          "    --active: #5ee05e;\n"
                          "  }\n"
                          "}\n") +
                  kRules);
    // Here one declaration carries both colours, the light one first: kPage gives #FFFFFF and
    // kDark #1A1A1A for the background. In CSS, light-dark() chooses by the used colour scheme, so
    // the color-scheme line has to allow both.
    EXPECT_EQ(cssLightDark(kPage, kDark, LetterCase::Upper),
              std::string(":root {\n"
                          "  color-scheme: light dark;\n"
                          "  --background: light-dark(#FFFFFF, #1A1A1A);\n"
                          "  --text: light-dark(#000000, #E8E8E8);\n"
                          "  --link: light-dark(#0000FF, #8CA6FF);\n"
                          "  --visited: light-dark(#CC0000, #FF9E8C);\n"
                          "  --active: light-dark(#00CC00, #5EE05E);\n"
                          "}\n") +
                  kRules);
}

// The table's rows of the page: the colours its samples show, Text by its code until picked.
TEST(Exports, ThePageAsTheTableRendersIt) {
    Page page;
    // Swatch 51 is 1 * 36 + 2 * 6 + 3, steps of 0x33 for red, green and blue, which gives 33, 66,
    // 99. Swatch 0 is black.
    page.pickSwatch(Target::Background, 51);
    page.pickSwatch(Target::Vlink, 0);
    // Link and Alink were never picked, so they keep the colours their samples start with. Alink
    // is therefore 00C000, not the 00CC00 of its starting role code.
    EXPECT_EQ(
        pageColours(page),
        (SchemeColours{
            {0x33, 0x66, 0x99},
            {{{0x00, 0x00, 0x00}, {0x00, 0x00, 0xFF}, {0x00, 0x00, 0x00}, {0x00, 0xC0, 0x00}}}}));
    CopyOptions options;
    options.letters = LetterCase::Lower;
    // The row must write the colours pageColours returned above, in the letter case of the
    // options.
    EXPECT_EQ(findOutput("scss-variables")->render(page, options),
              "$background: #336699;\n$text: #000000;\n$link: #0000ff;\n$visited: #000000;\n"
              "$active: #00c000;\n");
    options.paletteLanguage = PaletteLanguage::English;
    options.paletteName = "Evening";
    // Each channel is a decimal number padded to three places, so 0x33 is written as " 51", and a
    // tab comes before the name. The names follow the palette's language and are the page's own,
    // Vlink and Alink, not visited and active as in the CSS.
    EXPECT_EQ(findOutput("gimp-palette")->render(page, options), "GIMP Palette\n"
                                                                 "Name: Evening\n"
                                                                 " 51 102 153\tBackground\n"
                                                                 "  0   0   0\tText\n"
                                                                 "  0   0 255\tLink\n"
                                                                 "  0   0   0\tVlink\n"
                                                                 "  0 192   0\tAlink\n");
    // Only the exports are kept as files.
    std::string suffixes;
    // An empty suffix marks a row without a file. The joined string also fixes the order of the
    // rows that have one, and "tokens.json" shows that a suffix may hold a dot of its own.
    for (const Output& output : outputs()) {
        if (!output.fileSuffix.empty()) {
            suffixes += std::string(output.id) + "." + std::string(output.fileSuffix) + " ";
        }
    }
    EXPECT_EQ(suffixes, "css-custom-properties.css scss-variables.scss design-tokens.tokens.json "
                        "gimp-palette.gpl ");
}

} // namespace
