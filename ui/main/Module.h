#pragma once

#include "settings/UserSettings.h"
#include "ui/common/Language.h"

#include <string>

// What start-up works out once for the whole run and hands to the main window.
struct Module {
    // The program directory, ending in exactly one "/".
    std::string AppDir;
    // The decimal colour count of the display; only "256" changes what the program does.
    std::string ColorDepth;
    // The interface's language, which also chooses the help file.
    Language language = Language::Japanese;
    // The options of the program's own that color.ini does not hold.
    UserSettings userSettings;

    // A 256-colour display, on which the strip's colours need the palette carrier.
    bool paletteDisplay() const { return ColorDepth == "256"; }
};

// planes x 2^bits as decimal digits, exact for every depth a display can report.
std::string colorDepthText(int bitsPerPixel, int planes);
