/*
 * Builds the clipboard text by joining fixed tag words and the caller's codes. `MakeCopyText`
 * selects a set of words by tag style and quotes each code, while `MakeCssText` has one fixed
 * form.
 */
#include "colour/CopyText.h"

#include <string_view>

namespace {

struct TagWords {
    std::string_view bodyOpening;
    // Each attribute starts with its own space, so the pieces join without separators. Their order
    // must match that of `roleCodes`, as both are read with the same index.
    std::array<std::string_view, 4> roleAttributes;
    std::string_view fontOpening;
};

constexpr std::array<TagWords, 3> kTagWords{{
    {"<Body Bgcolor=", {" Text=", " Link=", " Vlink=", " Alink="}, "<Font Color="},
    {"<BODY BGCOLOR=", {" TEXT=", " LINK=", " VLINK=", " ALINK="}, "<FONT COLOR="},
    {"<body bgcolor=", {" text=", " link=", " vlink=", " alink="}, "<font color="},
}};

const TagWords& tagWordsOf(int tagStyle) {
    // Any style other than 0 or 1, negative ones included, maps to 2, so the index stays inside
    // the table.
    return kTagWords[tagStyle == 0 ? 0 : tagStyle == 1 ? 1 : 2];
}

void appendQuoted(std::string& out, const std::string& code) {
    out += "\"#";
    out += code;
    out += '"';
}

} // namespace

std::string MakeCopyText(int pressedLabel, const std::string& backgroundCode,
                         const std::string& textCode, const std::array<std::string, 4>& roleCodes,
                         bool tagOn, int tagStyle) {
    const bool background = pressedLabel == 0;
    // With the tag off, the style and the role codes have no effect.
    if (!tagOn) {
        return "#" + (background ? backgroundCode : textCode);
    }
    const TagWords& words = tagWordsOf(tagStyle);
    std::string text;
    if (!background) {
        text += words.fontOpening;
        appendQuoted(text, textCode);
    } else {
        text += words.bodyOpening;
        appendQuoted(text, backgroundCode);
        for (std::size_t role = 0; role < roleCodes.size(); ++role) {
            text += words.roleAttributes[role];
            appendQuoted(text, roleCodes[role]);
        }
    }
    text += '>';
    return text;
}

std::string MakeCssText(const std::string& backgroundCode,
                        const std::array<std::string, 4>& roleCodes) {
    return "body { background-color: #" + backgroundCode + "; color: #" + roleCodes[0] +
           "; } a:link { color: #" + roleCodes[1] + "; } a:visited { color: #" + roleCodes[2] +
           "; } a:active { color: #" + roleCodes[3] + "; }";
}
