#pragma once

#include "settings/IniRecord.h"

#include <cstdint>
#include <optional>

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
