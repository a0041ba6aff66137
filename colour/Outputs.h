#pragma once

#include "colour/GimpPalette.h"
#include "colour/Page.h"
#include "colour/SchemeCheck.h"
#include "colour/Target.h"

#include <span>
#include <string>
#include <string_view>

// What shapes a copied text besides the page.
struct CopyOptions {
    // The code labels copy a tag instead of the bare code.
    bool tagOn = true;
    // The tag words: 0 capitalised, 1 upper case, 2 lower case.
    int tagStyle = 0;
    // The codes' letter case; the copy settles every code of the page to it first.
    LetterCase letters = LetterCase::Upper;
    // The colour a text of one colour is made of: the background or a role.
    Target subject = Target::Background;
    // A palette file names its colours in the interface's language, and itself so.
    PaletteLanguage paletteLanguage = PaletteLanguage::Japanese;
    std::string paletteName = "Tintwell";
};

// One text the program can copy: the page rendered one way.
struct Output {
    // Stable, for menus, settings and tests.
    std::string_view id;
    // What the user reads for it, in the source language; the interface translates it.
    const char* label;
    std::string (*render)(const Page& page, const CopyOptions& options);
    // A text of one colour writes any colour the same way, the colours of the page's variants
    // too, which are not the page's; nullptr for the texts of the whole page.
    std::string (*colour)(Colour colour, const CopyOptions& options) = nullptr;
    // A text of the whole page that is also kept as a file: the file name's usual ending,
    // without the dot. Empty for the others.
    std::string_view fileSuffix = {};
};

// Every text the program copies, in the order menus offer them.
std::span<const Output> outputs();
// The colour a text of one colour is made of: the background, or the colour a role's sample
// shows; Text, while its sample shows the desktop's text colour, by its code.
Colour subjectColour(const Page& page, Target subject);

// The background and the four roles as their samples show them, Text by its code until its
// sample shows a colour of the page.
SchemeColours pageColours(const Page& page);

// The row of an id; nullptr for an id no row has.
const Output* findOutput(std::string_view id);

// What pressing code label 0 (background) or 1 (text) copies: the bare code, or with the tag
// option the body or font tag.
std::string_view codeLabelOutput(int label, bool tagOn);
