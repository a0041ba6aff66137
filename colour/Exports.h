#pragma once

#include "colour/Colour.h"
#include "colour/SchemeCheck.h"

#include <array>
#include <string>
#include <string_view>

// The page's colours for today's style sheets and design tools, each colour as "#" and its code
// in the copy's letter case.

// The names the page's colours go by in style sheets and tokens: the background, then the link
// states by their selectors (Text, Link, Vlink, Alink are the body's text, :link, :visited and
// :active).
inline constexpr std::array<std::string_view, kRoleCount + 1> kVariableNames{
    "background", "text", "link", "visited", "active"};

// ":root { --background: …; … }" and the rules of body and the three link states that use them.
std::string cssCustomProperties(const SchemeColours& colours, LetterCase letters);
// "$background: …;" and so on, one a line, for a partial to import.
std::string scssVariables(const SchemeColours& colours, LetterCase letters);
// Design Tokens Community Group tokens: {"background": {"$type": "color", "$value": "#ffffff"},
// …}, two spaces an indent.
std::string designTokens(const SchemeColours& colours, LetterCase letters);

// A light scheme and its dark twin in one style sheet: the light colours as custom properties,
// the dark ones in @media (prefers-color-scheme: dark), and the rules that use them.
std::string cssPreferredSchemes(const SchemeColours& light, const SchemeColours& dark,
                                LetterCase letters);
// The same with light-dark(): each property holds both colours, and color-scheme lets the
// reader's preference choose.
std::string cssLightDark(const SchemeColours& light, const SchemeColours& dark, LetterCase letters);
