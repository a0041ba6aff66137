/*
 * Renders a page as each of the texts that can be copied, driven by one constant table that pairs
 * an id and a label with a rendering function. A caller takes a row from outputs() or findOutput()
 * and calls its render with the page and the options. Rows for a single colour go through
 * ofSubject, which fetches the subject's colour and hands it to a formatter; the exported texts
 * start from pageColours instead. Nothing here changes the page, so rows built from its stored
 * codes show them in the letter case they already have, and Page::settleCase has to run before the
 * copy.
 */
#include "colour/Outputs.h"

#include "colour/CopyText.h"
#include "colour/CssColour.h"
#include "colour/Exports.h"

#include <algorithm>
#include <array>

// Marks a label for the interface's translation (lupdate reads the marks from here); Qt itself
// is not used in this folder.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

namespace {

std::string bareCode(const Page& page, int label) {
    return MakeCopyText(label, page.code(0), page.code(1), page.MojiColor(), false, 0);
}

// Passes the same three codes as bareCode, with the tag switched on. options.letters is not
// consulted here.
std::string tag(const Page& page, const CopyOptions& options, int label) {
    return MakeCopyText(label, page.code(0), page.code(1), page.MojiColor(), true,
                        options.tagStyle);
}

// The letter case comes from the options, not from the page, so a colour that is not one of the
// page's is written the same way.
std::string hex(Colour colour, const CopyOptions& options) {
    return "#" + colour.code(options.letters);
}

std::string bareHex(Colour colour, const CopyOptions& options) {
    return colour.code(options.letters);
}

// The unused options parameter keeps the signature that ofSubject and Output::colour expect.
std::string rgb(Colour colour, const CopyOptions&) {
    return rgbText(colour);
}

std::string hsl(Colour colour, const CopyOptions&) {
    return hslText(colour);
}

std::string oklch(Colour colour, const CopyOptions&) {
    return oklchText(colour);
}

// Browsers without oklch() drop the second declaration and keep the first.
std::string declarationPair(Colour colour, const CopyOptions& options) {
    const std::string property =
        options.subject == Target::Background ? "background-color: " : "color: ";
    return property + hex(colour, options) + "; " + property + oklchText(colour) + ";";
}

// The formatter is a template argument, so each instance is an ordinary function without captured
// state and its address fits Output::render.
template <std::string (*Format)(Colour, const CopyOptions&)>
std::string ofSubject(const Page& page, const CopyOptions& options) {
    return Format(subjectColour(page, options.subject), options);
}

// Formats of one colour: their labels are CSS's own notation, the same in every language.
template <std::string (*Format)(Colour, const CopyOptions&)>
constexpr Output colourRow(std::string_view id, const char* label) {
    // One formatter fills both pointers: render reaches it through the page's subject, colour
    // takes it directly.
    return {id, label, ofSubject<Format>, Format};
}

// Texts of the whole page that are also kept as files.
constexpr Output pageRow(std::string_view id, const char* label,
                         std::string (*render)(const Page&, const CopyOptions&),
                         std::string_view fileSuffix) {
    return {id, label, render, nullptr, fileSuffix};
}

// The size must match the rows: one too many does not compile, and one too few leaves a last row
// with an empty id and a null render.
constexpr std::array<Output, 15> kOutputs{{
    {"background-code", QT_TRANSLATE_NOOP("Outputs", "背景色のコード"),
     [](const Page& page, const CopyOptions&) {
         return bareCode(page, 0);
     }},
    {"text-code", QT_TRANSLATE_NOOP("Outputs", "文字色のコード"),
     [](const Page& page, const CopyOptions&) {
         return bareCode(page, 1);
     }},
    {"body-tag", QT_TRANSLATE_NOOP("Outputs", "bodyタグ"),
     [](const Page& page, const CopyOptions& options) {
         return tag(page, options, 0);
     }},
    {"font-tag", QT_TRANSLATE_NOOP("Outputs", "fontタグ"),
     [](const Page& page, const CopyOptions& options) {
         return tag(page, options, 1);
     }},
    {"page-css", QT_TRANSLATE_NOOP("Outputs", "ページのCSS"),
     [](const Page& page, const CopyOptions&) {
         // Uses the roles' picked codes, so a role colour moved by the bars is missing here, while
         // the custom properties row, built on pageColours, has it.
         return MakeCssText(page.code(0), page.MojiColor());
     }},
    colourRow<hex>("hex", "#RRGGBB"),
    colourRow<bareHex>("hex-bare", "RRGGBB"),
    colourRow<rgb>("rgb", "rgb()"),
    colourRow<hsl>("hsl", "hsl()"),
    colourRow<oklch>("oklch", "oklch()"),
    colourRow<declarationPair>("hex-oklch-declarations", "#RRGGBB; oklch()"),
    pageRow(
        "css-custom-properties", QT_TRANSLATE_NOOP("Outputs", "CSSカスタムプロパティ"),
        [](const Page& page, const CopyOptions& options) {
            return cssCustomProperties(pageColours(page), options.letters);
        },
        "css"),
    pageRow(
        "scss-variables", QT_TRANSLATE_NOOP("Outputs", "SCSS変数"),
        [](const Page& page, const CopyOptions& options) {
            return scssVariables(pageColours(page), options.letters);
        },
        "scss"),
    pageRow(
        "design-tokens", QT_TRANSLATE_NOOP("Outputs", "デザイントークン (JSON)"),
        [](const Page& page, const CopyOptions& options) {
            return designTokens(pageColours(page), options.letters);
        },
        "tokens.json"),
    pageRow(
        "gimp-palette", QT_TRANSLATE_NOOP("Outputs", "GIMPパレット"),
        [](const Page& page, const CopyOptions& options) {
            return gimpPaletteText(pageColours(page), options.paletteName, options.paletteLanguage);
        },
        "gpl"),
}};

} // namespace

Colour subjectColour(const Page& page, Target subject) {
    if (subject == Target::Background) {
        return page.background();
    }
    const int role = roleOf(subject);
    // The sample comes first because bar moves and restores change it without touching MojiColor.
    if (const std::optional<Colour> shown = page.shown(role)) {
        return *shown;
    }
    // At the start Text has no sample colour, so its code "000000" gives black; black also stands
    // in for a code that does not parse.
    return Colour::fromCode(page.MojiColor()[size_t(role)]).value_or(kBlack);
}

SchemeColours pageColours(const Page& page) {
    SchemeColours colours{page.background(), {}};
    for (int role = 0; role < kRoleCount; ++role) {
        colours.roles[size_t(role)] = subjectColour(page, roleTarget(role));
    }
    return colours;
}

std::span<const Output> outputs() {
    return kOutputs;
}

const Output* findOutput(std::string_view id) {
    const auto row = std::find_if(kOutputs.begin(), kOutputs.end(),
                                  [id](const Output& output) { return output.id == id; });
    // The pointer leads into the constant table and stays valid for the whole run.
    return row == kOutputs.end() ? nullptr : &*row;
}

std::string_view codeLabelOutput(int label, bool tagOn) {
    // Any label other than 0 counts as the text label. The ids returned must match rows of
    // kOutputs, or findOutput gives nullptr for them.
    if (label == 0) {
        return tagOn ? "body-tag" : "background-code";
    }
    return tagOn ? "font-tag" : "text-code";
}
