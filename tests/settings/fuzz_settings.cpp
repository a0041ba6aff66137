// Bytes -> record -> start-up rules -> shutdown capture -> bytes, checking what must always hold.
#include "settings/IniRecord.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>

namespace {

// Aborting turns a broken rule into a crash, which the fuzzer reports along with the input that
// caused it.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "settings invariant broken: %s\n", what);
    std::abort();
}

void check(bool ok, const char* what) {
    if (!ok) {
        fail(what);
    }
}

// Reads the input after the record as a stream of little values; past its end, zeros.
class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // Past the end, next_ stays where it is and the result is 0, so short inputs still drive the
    // whole run.
    uint8_t byte() { return next_ < bytes_.size() ? bytes_[next_++] : 0; }
    uint16_t u16() { return static_cast<uint16_t>(byte() | (byte() << 8)); }
    // Takes the low byte first, one per statement so the order is fixed. Widening to unsigned
    // before the shift avoids overflow into a sign bit, and memcpy keeps the bit pattern: four FF
    // bytes give -1.
    int32_t i32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<uint32_t>(byte()) << (8 * i);
        }
        int32_t s;
        std::memcpy(&s, &v, sizeof s);
        return s;
    }

private:
    std::span<const uint8_t> bytes_;
    std::size_t next_ = 0;
};

// Screens of 1..8192 pixels at 6..38 twips per pixel in steps of 1/8, the odd ones included.
ScreenMetrics screenFrom(Cursor& in) {
    // A byte of 0 gives 6 and 255 gives 37.875; eighths are exact in a double, so no rounding
    // error enters here.
    const double tppX = 6.0 + in.byte() / 8.0;
    const double tppY = 6.0 + in.byte() / 8.0;
    // Adding 1 after the remainder rules out an empty screen: 0 gives 1 pixel, 8191 gives 8192.
    const double widthPixels = 1 + in.u16() % 8192;
    const double heightPixels = 1 + in.u16() % 8192;
    return {widthPixels * tppX, heightPixels * tppY, tppX, tppY};
}

bool sameOptions(const Options& a, const Options& b) {
    return a.tagOn == b.tagOn && a.tagCase == b.tagCase && a.lowerOn == b.lowerOn &&
           a.frontOn == b.frontOn;
}

// Whether a stored field matches an exact position: saturated at the 16-bit limits, otherwise
// within half a twip. At an exact half, both neighbours pass, so the direction of rounding is not
// tested here.
bool nearTwips(int16_t field, double twips) {
    if (twips >= 32767) {
        return field == 32767;
    }
    if (twips <= -32768) {
        return field == -32768;
    }
    return std::fabs(field - twips) <= 0.5;
}

} // namespace

// Runs one session on the input: decode the record, apply the start-up rules, capture at shutdown,
// then decode and apply again. The bytes after the record supply, in this order, the screen, the
// mode byte and two 32-bit positions; a changed order of reads gives saved inputs another meaning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> input(data, size);
    // The minimum keeps first() within its bounds when the input is shorter than a record.
    const std::span<const uint8_t> head = input.first(std::min<std::size_t>(size, kIniRecordSize));
    Cursor in(input.subspan(head.size()));
    const ScreenMetrics screen = screenFrom(in);

    IniRecord record = recordFromBytes(input);
    const auto readBack = bytesFromRecord(record);
    // Record bytes that a short input lacks must read as zero.
    for (std::size_t i = 0; i < kIniRecordSize; ++i) {
        check(readBack[i] == (i < head.size() ? head[i] : 0), "bytes round trip");
    }

    // Copied before applySettings rewrites the record, so later checks can compare with what was
    // read.
    const IniRecord read = record;
    const bool absent = read.Mark0 == 0 && read.Mark1 == 0;
    const Options options = applySettings(record, screen);

    if (absent) {
        check(record.Mark0 == 0 && record.Mark1 == 8 && record.TagOn == 1 && record.TagCase == 0 &&
                  record.LowerOn == 0 && record.FrontOn == 0 && record.WinLeft == 0 &&
                  record.WinTop == 0,
              "defaults");
    } else {
        // Apart from the position, a present record comes through start-up byte for byte.
        IniRecord positionless = record;
        positionless.WinLeft = read.WinLeft;
        positionless.WinTop = read.WinTop;
        check(positionless == read, "present record kept");
        // Off the right or bottom edge, the window comes back 138 or 140 pixels inside it.
        check(read.WinLeft < screen.widthTwips
                  ? record.WinLeft == read.WinLeft
                  : nearTwips(record.WinLeft, screen.widthTwips - 138 * screen.twipsPerPixelX),
              "horizontal clamp");
        check(read.WinTop < screen.heightTwips
                  ? record.WinTop == read.WinTop
                  : nearTwips(record.WinTop, screen.heightTwips - 140 * screen.twipsPerPixelY),
              "vertical clamp");
    }
    // Holds for clamped positions too, as they lie 138 pixels inside the right edge, and for the
    // default 0, as every screen here is at least 6 twips wide.
    check(record.WinLeft < screen.widthTwips, "left edge on the screen");
    check(record.WinTop < screen.heightTwips, "top edge on the screen");
    check(options.tagOn == (record.TagOn != 0) && options.lowerOn == (record.LowerOn != 0) &&
              options.frontOn == (record.FrontOn != 0),
          "check marks follow the bytes");
    check(options.tagCase >= 0 && options.tagCase <= 2, "an existing tag style item");
    // A byte above 2 selects item 0, though the record itself keeps the odd byte, as checked
    // above.
    check(record.TagCase > 2 ? options.tagCase == 0 : options.tagCase == record.TagCase,
          "tag style item");

    std::optional<PixelPoint> normal;
    const uint8_t mode = in.byte();
    const int32_t rawX = in.i32();
    const int32_t rawY = in.i32();
    if (mode & 1) {
        // The remainder keeps the sign, so coordinates span -99999 to 99999. That is far enough to
        // pass the 16-bit limits in twips, so saturation is covered as well.
        normal = PixelPoint{rawX % 100000, rawY % 100000};
    }
    // Quarters produce fractions, exact halves and small negatives such as -0.25.
    const double ownLeft = rawX / 4.0;
    const double ownTop = rawY / 4.0;
    // Taken after start-up, because a negative own edge must leave the position as the clamp left
    // it, not as the file had it.
    const IniRecord beforeCapture = record;
    captureSettings(record, options, normal, ownLeft, ownTop, screen);

    check(record.Mark0 == beforeCapture.Mark0 && record.Mark1 == beforeCapture.Mark1,
          "markers kept");
    check(record.TagOn == (options.tagOn ? 255 : 0) &&
              record.LowerOn == (options.lowerOn ? 255 : 0) &&
              record.FrontOn == (options.frontOn ? 255 : 0),
          "options written as 255 or 0");
    if (normal) {
        check(nearTwips(record.WinLeft, normal->x * screen.twipsPerPixelX), "left from placement");
        check(nearTwips(record.WinTop, normal->y * screen.twipsPerPixelY), "top from placement");
    } else {
        check(ownLeft < 0 ? record.WinLeft == beforeCapture.WinLeft
                          : nearTwips(record.WinLeft, ownLeft),
              "left from own edge");
        check(ownTop < 0 ? record.WinTop == beforeCapture.WinTop : nearTwips(record.WinTop, ownTop),
              "top from own edge");
    }

    // What shutdown writes, the next start-up reads back as the same options.
    const auto written = bytesFromRecord(record);
    IniRecord next = recordFromBytes(written);
    check(next == record, "written record reads back");
    // Start-up sets Mark1 to 8 for an absent record, and the capture leaves the markers alone, so
    // one of them is nonzero by now.
    check(next.Mark0 != 0 || next.Mark1 != 0, "a written record never reads as absent");
    // Must follow the comparison above, as applySettings may change next.
    check(sameOptions(applySettings(next, screen), options), "options survive a restart");
    return 0;
}
