/*
 * Checks how the ten-byte window record is turned to and from bytes, filled from a window's state,
 * and corrected or merged when settings are loaded and saved. Tables hold an input and the record
 * or place expected after one call, and a loop over each table names the row in a failure. The
 * record stores a place as 16-bit twips while window points come in pixels, so many rows turn on
 * the scale, on rounding or on the 16-bit limits. The functions under test change the record in
 * place, so the loops give them a fresh copy for every row.
 */
#include "settings/Settings.h"
#include "settings/IniRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

TEST(IniRecordBytes, FieldsSitAtTheirOffsetsLittleEndian) {
    // The third and fourth fields are WinTop and WinLeft, in that order: 0x1234 is stored as 34 12
    // and -2 as FE FF.
    const IniRecord record{0x01, 0x02, 0x1234, -2, 0x05, 0x06, 0x07, 0x08};
    const std::array<uint8_t, 10> bytes{0x01, 0x02, 0x34, 0x12, 0xFE, 0xFF, 0x05, 0x06, 0x07, 0x08};

    EXPECT_EQ(bytesFromRecord(record), bytes);
    EXPECT_EQ(recordFromBytes(bytes), record);
    // Bytes after the tenth do not count, so a file with a longer tail still yields its record.
    const std::array<uint8_t, 12> longer{0x01, 0x02, 0x34, 0x12, 0xFE, 0xFF,
                                         0x05, 0x06, 0x07, 0x08, 0x99, 0x99};
    EXPECT_EQ(recordFromBytes(longer), record);
    // Empty input is not an error; it reads as a default record.
    EXPECT_EQ(recordFromBytes({}), IniRecord{});
}

struct CaptureCase {
    const char* name;
    IniRecord before;
    Options options;
    // In pixels, x before y. The own edges below are already twips and count only when this is
    // empty.
    std::optional<PixelPoint> normalPosition;
    double ownLeft;
    double ownTop;
    ScreenMetrics screen;
    IniRecord after;
};

// 19200 by 15360 twips at 15 twips per pixel, which is 1280 by 1024 pixels.
constexpr ScreenMetrics kScreen15{19200, 15360, 15, 15};
// 777 and 888 come from no row's arithmetic, so finding them afterwards proves that a field was
// left alone. The first two bytes must come through every capture unchanged.
constexpr IniRecord kBefore{3, 9, 777, 888, 1, 7, 1, 1};

// A point is x, y but the record holds top before left: {100, 50} at 15 twips gives 750, 1500.
// Results stop at the 16-bit limits, so 3000 pixels, 45000 twips, becomes 32767. Own edges are
// rounded without scaling, 1234.5 to 1234 and 99.5 to 100; a negative one leaves its field alone,
// even -0.25, which rounding first would have turned into 0. Options are stored as 255 or 0, and
// tag case 5 ends as 2.
const CaptureCase kCaptureCases[] = {
    {"normal position in twips",
     kBefore,
     {true, 0, false, false},
     PixelPoint{100, 50},
     -1,
     -1,
     kScreen15,
     {3, 9, 750, 1500, 255, 0, 0, 0}},
    {"normal position wins over own edges",
     kBefore,
     {},
     PixelPoint{1, 2},
     5000,
     6000,
     kScreen15,
     {3, 9, 30, 15, 0, 0, 0, 0}},
    // 3 * 12.5 = 37.5 -> 38 and 1 * 12.5 = 12.5 -> 12.
    {"fractional twips per pixel round half to even",
     kBefore,
     {},
     PixelPoint{3, 1},
     0,
     0,
     ScreenMetrics{19200, 15360, 12.5, 12.5},
     {3, 9, 12, 38, 0, 0, 0, 0}},
    {"negative normal position kept",
     kBefore,
     {},
     PixelPoint{-10, -20},
     0,
     0,
     kScreen15,
     {3, 9, -300, -150, 0, 0, 0, 0}},
    {"normal position beyond 16 bits",
     kBefore,
     {},
     PixelPoint{3000, -3000},
     0,
     0,
     kScreen15,
     {3, 9, -32768, 32767, 0, 0, 0, 0}},
    {"fallback on own edges",
     kBefore,
     {},
     std::nullopt,
     1234.5,
     99.5,
     kScreen15,
     {3, 9, 100, 1234, 0, 0, 0, 0}},
    {"fallback at zero", kBefore, {}, std::nullopt, 0, 0, kScreen15, {3, 9, 0, 0, 0, 0, 0, 0}},
    {"fallback negative left keeps its field",
     kBefore,
     {},
     std::nullopt,
     -15,
     45,
     kScreen15,
     {3, 9, 45, 888, 0, 0, 0, 0}},
    {"fallback negative top keeps its field",
     kBefore,
     {},
     std::nullopt,
     60,
     -0.25,
     kScreen15,
     {3, 9, 777, 60, 0, 0, 0, 0}},
    {"fallback beyond 16 bits",
     kBefore,
     {},
     std::nullopt,
     40000,
     1e12,
     kScreen15,
     {3, 9, 32767, 32767, 0, 0, 0, 0}},
    {"all options on",
     kBefore,
     {true, 1, true, true},
     PixelPoint{0, 0},
     0,
     0,
     kScreen15,
     {3, 9, 0, 0, 255, 1, 255, 255}},
    {"tag style 2",
     kBefore,
     {false, 2, false, false},
     PixelPoint{0, 0},
     0,
     0,
     kScreen15,
     {3, 9, 0, 0, 0, 2, 0, 0}},
    {"no first or second item checked gives 2",
     kBefore,
     {false, 5, false, false},
     PixelPoint{0, 0},
     0,
     0,
     kScreen15,
     {3, 9, 0, 0, 0, 2, 0, 0}},
    {"markers kept even when zero",
     IniRecord{0, 0, 1, 1, 1, 1, 1, 1},
     {},
     PixelPoint{0, 0},
     0,
     0,
     kScreen15,
     {0, 0, 0, 0, 0, 0, 0, 0}},
};

TEST(CaptureSettings, Table) {
    for (const CaptureCase& c : kCaptureCases) {
        SCOPED_TRACE(c.name);
        IniRecord record = c.before;
        captureSettings(record, c.options, c.normalPosition, c.ownLeft, c.ownTop, c.screen);
        EXPECT_EQ(bytesFromRecord(record), bytesFromRecord(c.after));
    }
}

TEST(ApplySettings, DefaultsCheckMarksAndClampsTogether) {
    // The zero in the second byte makes the record count as absent, so the other values are
    // dropped for the defaults and that byte becomes 8.
    IniRecord absent{0, 0, 32000, 32000, 0, 9, 255, 255};
    const Options defaults = applySettings(absent, kScreen15);
    EXPECT_EQ(absent, (IniRecord{0, 8, 0, 0, 1, 0, 0, 0}));
    EXPECT_TRUE(defaults.tagOn);
    EXPECT_EQ(defaults.tagCase, 0);
    EXPECT_FALSE(defaults.lowerOn);
    EXPECT_FALSE(defaults.frontOn);

    // A screen narrower than the window itself puts the window's left edge off the screen.
    IniRecord tiny{0, 8, 2000, 2000, 0, 0, 0, 0};
    applySettings(tiny, ScreenMetrics{1500, 1500, 15, 15});
    // The window counts as 138 by 140 pixels here, so the clamp gives 1500 - 2070 = -570 and 1500
    // - 2100 = -600. Negative results are kept.
    EXPECT_EQ(tiny.WinLeft, 1500 - 138 * 15);
    EXPECT_EQ(tiny.WinTop, 1500 - 140 * 15);

    // Screen metrics that would push the clamp beyond 16 bits stay storable.
    IniRecord huge{0, 8, 0, 0, 0, 0, 0, 0};
    applySettings(huge, ScreenMetrics{0, -1e9, 1e9, 15});
    // Left comes to 0 - 138 * 1e9 and top to -1e9 - 2100, both far below -32768.
    EXPECT_EQ(huge.WinLeft, std::numeric_limits<int16_t>::min());
    EXPECT_EQ(huge.WinTop, std::numeric_limits<int16_t>::min());
}

struct KeepCase {
    const char* name;
    IniRecord asRead;
    KeptFields kept;
    IniRecord after;
};

// What shutdown captured: a place and every option, as if the desktop honoured them all.
constexpr IniRecord kCaptured{0, 8, 3000, 4500, 255, 2, 255, 255};

// The kept flags are the place, then always-on-top. A set flag takes its fields from the record as
// read; the rest stay as captured.
const KeepCase kKeepCases[] = {
    {"nothing kept", {0, 8, 1500, 3000, 1, 1, 7, 7}, {}, kCaptured},
    // The place as the file gave it, before any clamp: 30000 twips lies beyond most screens.
    {"place kept",
     {0, 8, -450, 30000, 1, 1, 7, 7},
     {true, false},
     {0, 8, -450, 30000, 255, 2, 255, 255}},
    // Any value other than 0 or 255 stays the byte it was.
    {"always-on-top kept",
     {0, 8, 1500, 3000, 1, 1, 7, 7},
     {false, true},
     {0, 8, 3000, 4500, 255, 2, 255, 7}},
    {"both kept", {0, 8, 1500, 3000, 1, 1, 7, 0}, {true, true}, {0, 8, 1500, 3000, 255, 2, 255, 0}},
    // A first run, or a record that counts as absent: the defaults, 0, 0 and off.
    {"absent record", {0, 0, 1500, 3000, 1, 1, 7, 7}, {true, true}, {0, 8, 0, 0, 255, 2, 255, 0}},
};

// Saved top and left in twips, the screens in pixels, and where the window comes back, in
// twips; the window is 136 pixels wide and its title bar the top 20 pixels.
struct TitleBarCase {
    const char* name;
    int16_t top;
    int16_t left;
    std::vector<PixelRect> screens;
    ScreenMetrics metrics;
    int16_t wantTop;
    int16_t wantLeft;
};

const std::vector<PixelRect> kOneScreen{{0, 0, 1024, 768}};
// A second screen right of the first, lower down: the corner above it lies off both.
const std::vector<PixelRect> kTwoScreens{{0, 0, 1024, 768}, {1024, 300, 800, 600}};
// 1024 by 768 pixels at 15 twips, the size of the first screen above.
constexpr ScreenMetrics kScreen1024{15360, 11520, 15, 15};

// One visible pixel is enough to leave a place alone: -285 twips is -19 pixels, so the last of the
// 20 title rows is at 0, and -2025 is -135, so the last of 136 columns is. An untouched place
// keeps odd twips such as 1501, while a moved one is rounded to pixels: 6006 / 12 = 500.5, then
// 500 * 12 = 6000. Left 18000 is pixel 1200, under which the second screen starts at 300, hence
// top 4500.
const TitleBarCase kTitleBarCases[] = {
    // 00 08 d0 8a d0 8a: -2000, -2000 pixels, far above and left of the screen.
    {"the record from the field", -30000, -30000, kOneScreen, kScreen1024, 0, 0},
    {"above the screen", -1500, 3000, kOneScreen, kScreen1024, 0, 3000},
    {"left of the screen", 1500, -3000, kOneScreen, kScreen1024, 1500, 0},
    {"partly above, one pixel of the title bar showing", -285, 3000, kOneScreen, kScreen1024, -285,
     3000},
    {"partly left, one pixel showing", 1500, -2025, kOneScreen, kScreen1024, 1500, -2025},
    {"on the screen, off the pixel grid", 1501, 3001, kOneScreen, kScreen1024, 1501, 3001},
    {"title bar off, rounded at 12 twips per pixel", -3000, 6006, kOneScreen,
     ScreenMetrics{12288, 9216, 12, 12}, 0, 6000},
    {"no screens known", -30000, -30000, {}, kScreen1024, -30000, -30000},
    {"above the second screen, off both", 1500, 18000, kTwoScreens, kScreen1024, 4500, 18000},
    {"on the second screen", 6000, 18000, kTwoScreens, kScreen1024, 6000, 18000},
    {"below the first screen, nearest the first", 14000, 3000, kTwoScreens, kScreen1024,
     (768 - 20) * 15, 3000},
    {"a screen narrower than the window", -30000, -30000, {{0, 0, 100, 400}}, kScreen1024, 0, 0},
};

TEST(KeepTitleBarOnScreen, Table) {
    for (const TitleBarCase& c : kTitleBarCases) {
        SCOPED_TRACE(c.name);
        // The option bytes are set so that the checks below can show that only the place moves.
        IniRecord record{0, 8, c.top, c.left, 255, 1, 0, 255};
        keepTitleBarOnScreen(record, c.metrics, c.screens, 136);
        EXPECT_EQ(record.WinTop, c.wantTop);
        EXPECT_EQ(record.WinLeft, c.wantLeft);
        EXPECT_EQ(record.TagCase, 1);
        EXPECT_EQ(record.FrontOn, 255);
    }
}

TEST(KeepAsRead, Table) {
    for (const KeepCase& c : kKeepCases) {
        SCOPED_TRACE(c.name);
        IniRecord record = kCaptured;
        keepAsRead(record, c.asRead, c.kept);
        EXPECT_EQ(bytesFromRecord(record), bytesFromRecord(c.after));
    }
}

} // namespace
