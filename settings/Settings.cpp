/*
 * Carries the options and the window's place between the stored record and the running program. At
 * start-up applySettings fills in defaults, yields the options and pulls the place back from
 * beyond the right and bottom edges; keepTitleBarOnScreen then checks it against the real screens.
 * At shutdown captureSettings writes the state back, and keepAsRead has to follow it to restore
 * fields the desktop could not honour.
 */
#include "settings/Settings.h"

#include "colour/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr uint8_t kDefaultMark1 = 8;
constexpr uint8_t kOn = 255;
constexpr double kClampPixelsX = 138;
constexpr double kClampPixelsY = 140;

// The record holds 16-bit twips; anything beyond is pinned to the nearest storable value.
int16_t twipsField(double twips) {
    // Pinning happens in 32 bits because a plain cast would wrap: 40000 twips would become -25536,
    // but is stored as 32767.
    const int32_t rounded = roundHalfEven(twips);
    if (rounded < std::numeric_limits<int16_t>::min()) {
        return std::numeric_limits<int16_t>::min();
    }
    if (rounded > std::numeric_limits<int16_t>::max()) {
        return std::numeric_limits<int16_t>::max();
    }
    return static_cast<int16_t>(rounded);
}

uint8_t flag(bool on) {
    return on ? kOn : 0;
}

void applyDefaultRule(IniRecord& record) {
    // Both marks at zero mean an absent record, so its other fields are dropped too. Mark1 is
    // nonzero afterwards, so a second call changes nothing.
    if (record.Mark0 == 0 && record.Mark1 == 0) {
        record = IniRecord{};
        record.Mark1 = kDefaultMark1;
        record.TagOn = 1;
    }
}

} // namespace

Options applySettings(IniRecord& record, const ScreenMetrics& screen) {
    applyDefaultRule(record);

    Options options;
    options.tagOn = record.TagOn != 0;
    // A style the menu does not have falls back to the first item; the byte itself is left
    // for the capture at shutdown to overwrite.
    options.tagCase = record.TagCase <= 2 ? record.TagCase : 0;
    options.lowerOn = record.LowerOn != 0;
    options.frontOn = record.FrontOn != 0;

    // With 1024 pixels at 15 twips the width is 15360; a left of 15360 or more becomes 15360 - 138
    // * 15 = 13290. Negative places pass unchanged.
    if (record.WinLeft >= screen.widthTwips) {
        record.WinLeft = twipsField(screen.widthTwips - kClampPixelsX * screen.twipsPerPixelX);
    }
    if (record.WinTop >= screen.heightTwips) {
        record.WinTop = twipsField(screen.heightTwips - kClampPixelsY * screen.twipsPerPixelY);
    }
    return options;
}

void keepTitleBarOnScreen(IniRecord& record, const ScreenMetrics& screen,
                          std::span<const PixelRect> screens, int windowWidth) {
    // Where start-up puts the window, in the same rounding.
    const int x = int(std::nearbyint(record.WinLeft / screen.twipsPerPixelX));
    const int y = int(std::nearbyint(record.WinTop / screen.twipsPerPixelY));
    // Strict comparisons make a shared edge no contact: on a screen starting at y 0, a window at
    // -20 is off it and one at -19 shows one row.
    const auto touches = [&](const PixelRect& area) {
        return x < area.x + area.width && x + windowWidth > area.x && y < area.y + area.height &&
               y + kTitleBarPixels > area.y;
    };
    if (screens.empty() || std::any_of(screens.begin(), screens.end(), touches)) {
        return;
    }
    std::optional<PixelPoint> nearest;
    int64_t nearestDistance = 0;
    for (const PixelRect& area : screens) {
        // The 0 keeps the upper bound from falling below area.x, which std::clamp does not allow;
        // a window wider than the screen thus goes to its left edge.
        const int right = area.x + std::max(0, area.width - windowWidth);
        const int bottom = area.y + std::max(0, area.height - kTitleBarPixels);
        const PixelPoint inside{std::clamp(x, area.x, right), std::clamp(y, area.y, bottom)};
        const int64_t dx = inside.x - x;
        const int64_t dy = inside.y - y;
        const int64_t distance = dx * dx + dy * dy;
        // On equal distance the screen listed first wins.
        if (!nearest || distance < nearestDistance) {
            nearest = inside;
            nearestDistance = distance;
        }
    }
    record.WinLeft = twipsField(nearest->x * screen.twipsPerPixelX);
    record.WinTop = twipsField(nearest->y * screen.twipsPerPixelY);
}

void captureSettings(IniRecord& record, const Options& options,
                     std::optional<PixelPoint> normalPosition, double ownLeftTwips,
                     double ownTopTwips, const ScreenMetrics& screen) {
    if (normalPosition) {
        record.WinLeft = twipsField(normalPosition->x * screen.twipsPerPixelX);
        record.WinTop = twipsField(normalPosition->y * screen.twipsPerPixelY);
    } else {
        // A negative fallback leaves the field as it was, each axis by itself.
        if (ownLeftTwips >= 0) {
            record.WinLeft = twipsField(ownLeftTwips);
        }
        if (ownTopTwips >= 0) {
            record.WinTop = twipsField(ownTopTwips);
        }
    }
    captureOptions(record, options);
}

void captureOptions(IniRecord& record, const Options& options) {
    record.TagOn = flag(options.tagOn);
    record.TagCase = options.tagCase == 0 ? 0 : options.tagCase == 1 ? 1 : 2;
    record.LowerOn = flag(options.lowerOn);
    record.FrontOn = flag(options.frontOn);
}

void keepAsRead(IniRecord& record, const IniRecord& asRead, KeptFields kept) {
    // asRead comes without the default rule, so a copy gets it here; otherwise an absent record
    // would hand back its raw fields.
    IniRecord read = asRead;
    applyDefaultRule(read);
    if (kept.place) {
        record.WinTop = read.WinTop;
        record.WinLeft = read.WinLeft;
    }
    if (kept.frontOn) {
        record.FrontOn = read.FrontOn;
    }
}
