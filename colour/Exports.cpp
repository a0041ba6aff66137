/*
 * Writes a scheme's five colours as CSS, SCSS or JSON tokens. Each writer walks kVariableNames and
 * takes the colour at the same index from colourAt, so names and colours are paired by position
 * alone. The three CSS forms end with kRules, which reads the custom properties they have just
 * declared.
 */
#include "colour/Exports.h"

namespace {

// Index 0 is the background and index i is role i - 1, the order of kVariableNames; i must not
// exceed kRoleCount.
Colour colourAt(const SchemeColours& colours, std::size_t i) {
    return i == 0 ? colours.background : colours.roles[i - 1];
}

std::string hex(Colour colour, LetterCase letters) {
    return "#" + colour.code(letters);
}

// The var() names repeat kVariableNames by hand, so a renamed entry must change here too. The link
// rules have equal specificity and the later one wins, so a:active stays last to show on a visited
// link.
constexpr std::string_view kRules = "body {\n"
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

std::string properties(const SchemeColours& colours, LetterCase letters, std::string_view indent) {
    std::string text;
    for (std::size_t i = 0; i < kVariableNames.size(); ++i) {
        text += std::string(indent) + "--" + std::string(kVariableNames[i]) + ": " +
                hex(colourAt(colours, i), letters) + ";\n";
    }
    return text;
}

} // namespace

std::string cssCustomProperties(const SchemeColours& colours, LetterCase letters) {
    return ":root {\n" + properties(colours, letters, "  ") + "}\n" + std::string(kRules);
}

std::string scssVariables(const SchemeColours& colours, LetterCase letters) {
    std::string text;
    for (std::size_t i = 0; i < kVariableNames.size(); ++i) {
        text += "$" + std::string(kVariableNames[i]) + ": " + hex(colourAt(colours, i), letters) +
                ";\n";
    }
    return text;
}

std::string designTokens(const SchemeColours& colours, LetterCase letters) {
    std::string text = "{\n";
    for (std::size_t i = 0; i < kVariableNames.size(); ++i) {
        // The last token gets no comma, which JSON would reject.
        text += "  \"" + std::string(kVariableNames[i]) +
                "\": {\n    \"$type\": \"color\",\n    \"$value\": \"" +
                hex(colourAt(colours, i), letters) + "\"\n  }" +
                (i + 1 < kVariableNames.size() ? ",\n" : "\n");
    }
    return text + "}\n";
}

// The dark block must follow the light one: a media query adds no specificity, so the later :root
// wins. The rules are needed once, as var() picks up whichever value holds.
std::string cssPreferredSchemes(const SchemeColours& light, const SchemeColours& dark,
                                LetterCase letters) {
    return ":root {\n  color-scheme: light dark;\n" + properties(light, letters, "  ") +
           "}\n@media (prefers-color-scheme: dark) {\n  :root {\n" +
           properties(dark, letters, "    ") + "  }\n}\n" + std::string(kRules);
}

std::string cssLightDark(const SchemeColours& light, const SchemeColours& dark,
                         LetterCase letters) {
    // light-dark() chooses by the element's color-scheme; without this declaration it would give
    // the light colour to every reader.
    std::string text = ":root {\n  color-scheme: light dark;\n";
    for (std::size_t i = 0; i < kVariableNames.size(); ++i) {
        text += "  --" + std::string(kVariableNames[i]) + ": light-dark(" +
                hex(colourAt(light, i), letters) + ", " + hex(colourAt(dark, i), letters) + ");\n";
    }
    return text + "}\n" + std::string(kRules);
}
