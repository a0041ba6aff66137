#pragma once

#include "settings/IniRecord.h"

#include <cstdint>
#include <optional>
#include <span>

// The four popup-menu options; tagCase is the index of the checked MnuTOption item, 0..2.
struct Options {
    bool tagOn = false;
    int tagCase = 0;
    bool lowerOn = false;
    bool frontOn = false;
};

struct ScreenMetrics {
    double widthTwips;
    double heightTwips;
    double twipsPerPixelX;
    double twipsPerPixelY;
};

struct PixelPoint {
    int x;
    int y;
};

// Start-up: the default rule, the check marks and the clamps of the saved position.
Options applySettings(IniRecord& record, const ScreenMetrics& screen);

// A screen's area in pixels, where the window's outer place is given too.
struct PixelRect {
    int x;
    int y;
    int width;
    int height;
};

// The band along the top of the window's outer frame that is taken for its title bar: the
// window manager's own is not known before the window is shown, and few are lower.
constexpr int kTitleBarPixels = 20;

// Start-up, after applySettings: a place where not one pixel of the window's title bar would
// be on any screen, so that the user could not take hold of the window, moves to the nearest
// place where the whole title bar is on a screen (only its left part when the window is wider
// than the screen). Any other place, also one partly left of or above the screens, is left as
// it is to the twip. windowWidth is the window's outer width in pixels; no screens, no change.
void keepTitleBarOnScreen(IniRecord& record, const ScreenMetrics& screen,
                          std::span<const PixelRect> screens, int windowWidth);

// The four options into their fields: 255 for on, 0 for off; the position is left as it is.
void captureOptions(IniRecord& record, const Options& options);

// Shutdown: normalPosition is the window's restored position in pixels, or nullopt when the
// window system could not report it; the own left/top in twips are the fallback.
void captureSettings(IniRecord& record, const Options& options,
                     std::optional<PixelPoint> normalPosition, double ownLeftTwips,
                     double ownTopTwips, const ScreenMetrics& screen);

// The fields a desktop could not honour, written back as they were read so that a later
// session on a desktop that can still finds them: the window's place where the desktop cannot
// report it, always-on-top where it cannot keep a window above others.
struct KeptFields {
    bool place = false;
    bool frontOn = false;
};

// asRead is the record as the file gave it, before the default rule and the clamps; a record
// that counts as absent gives the defaults.
void keepAsRead(IniRecord& record, const IniRecord& asRead, KeptFields kept);
