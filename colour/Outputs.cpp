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

constexpr std::array<Output, 5> kOutputs{{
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
