#pragma once

#include "ui/common/Language.h"

#include <string>

// Where and on what the program runs, as start-up works it out once: the program directory,
// the display's colour depth and the interface's language.
struct RunEnvironment {
    // The program directory, ending in exactly one "/".
    std::string AppDir;
    // The decimal colour count of the display; only "256" changes what the program does.
    std::string ColorDepth;
    // The interface's language, which also chooses the help file.
    Language language = Language::Japanese;

    // A 256-colour display, on which the strip's colours need the palette carrier.
    bool paletteDisplay() const { return ColorDepth == "256"; }
};

// planes x 2^bits as decimal digits, exact for every depth a display can report.
std::string colorDepthText(int bitsPerPixel, int planes);
