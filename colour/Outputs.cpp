#include "colour/Outputs.h"

#include "colour/CopyText.h"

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

std::string tag(const Page& page, const CopyOptions& options, int label) {
    return MakeCopyText(label, page.code(0), page.code(1), page.MojiColor(), true,
                        options.tagStyle);
}

// The colour a text of one colour is made of: the background, or the colour a role's sample
// shows; Text, while its sample shows the desktop's text colour, by its code.
Colour subjectColour(const Page& page, Target subject) {
    if (subject == Target::Background) {
        return page.background();
    }
    const int role = roleOf(subject);
    if (const std::optional<Colour> shown = page.shown(role)) {
        return *shown;
    }
    return Colour::fromCode(page.MojiColor()[size_t(role)]).value_or(kBlack);
}

std::string hexCode(const Page& page, const CopyOptions& options, bool hash) {
    return (hash ? "#" : "") + subjectColour(page, options.subject).code(options.letters);
}

constexpr std::array<Output, 7> kOutputs{{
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
         return MakeCssText(page.code(0), page.MojiColor());
     }},
    // Formats of one colour: their labels are CSS's own notation, the same in every language.
    {"hex", "#RRGGBB",
     [](const Page& page, const CopyOptions& options) {
         return hexCode(page, options, true);
     }},
    {"hex-bare", "RRGGBB",
     [](const Page& page, const CopyOptions& options) {
         return hexCode(page, options, false);
     }},
}};

} // namespace

std::span<const Output> outputs() {
    return kOutputs;
}

const Output* findOutput(std::string_view id) {
    const auto row = std::find_if(kOutputs.begin(), kOutputs.end(),
                                  [id](const Output& output) { return output.id == id; });
    return row == kOutputs.end() ? nullptr : &*row;
}

std::string_view codeLabelOutput(int label, bool tagOn) {
    if (label == 0) {
        return tagOn ? "body-tag" : "background-code";
    }
    return tagOn ? "font-tag" : "text-code";
}
