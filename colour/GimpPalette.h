#pragma once

#include "colour/Colour.h"
#include "colour/SchemeCheck.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// GIMP's palette files (.gpl), as GIMP reads and writes them: a first line "GIMP Palette", an
// optional "Name: " line and "Columns: " line, then one colour a line, "R G B" in decimal and
// its name after white space; "#" starts a comment line, and empty lines are skipped.
//
// A page is kept as a palette of five entries named by role. The names are written in the
// interface's language and read in either.

enum class PaletteLanguage { Japanese, English };

// Background first, then Text, Link, Vlink and Alink.
inline constexpr std::array<std::string_view, kRoleCount + 1> kJapaneseEntryNames{
    "背景色", "Text", "Link", "Vlink", "Alink"};
inline constexpr std::array<std::string_view, kRoleCount + 1> kEnglishEntryNames{
    "Background", "Text", "Link", "Vlink", "Alink"};

// Larger than any palette of a page by far, small enough to read at once.
inline constexpr std::size_t kMaxPaletteBytes = 64 * 1024;
// GIMP's indexed images hold 256 colours; a palette of a page holds five.
inline constexpr int kMaxPaletteEntries = 256;

// The page as a palette: the header, the Name line, and "R G B<TAB>name" for the background and
// each role, numbers right-aligned in three columns as GIMP writes them. Line breaks and other
// control characters in name become spaces; an empty name is "Tintwell".
std::string gimpPaletteText(const SchemeColours& colours, std::string_view name,
                            PaletteLanguage language);

struct PaletteEntry {
    Colour colour;
    std::string name;
    // Counted from 1.
    int line = 0;
};

struct GimpPalette {
    std::string name;
    std::vector<PaletteEntry> entries;
};

// Why a file is not read, or not as a page. line is the line it was found on, counted from 1, or
// 0; role is 0 for the background and 1 to 4 for Text to Alink.
struct PaletteProblem {
    enum class Kind {
        None,
        TooLarge,       // more than kMaxPaletteBytes
        Binary,         // a NUL byte
        NoHeader,       // the first line is not "GIMP Palette"
        NotUtf8,        // a name on line is not UTF-8
        BadEntry,       // line is neither a comment nor "R G B name"
        OutOfRange,     // a number on line is outside 0..255
        TooManyEntries, // more than kMaxPaletteEntries
        UnknownName,    // the entry on line is not named by a role
        MissingRole,    // no entry is named for role
        RepeatedRole,   // role is named again on line
    };
    Kind kind = Kind::None;
    int line = 0;
    int role = 0;

    friend bool operator==(const PaletteProblem&, const PaletteProblem&) = default;
};

struct PaletteRead {
    std::optional<GimpPalette> palette;
    PaletteProblem problem;
};

// A file's bytes as GIMP would read them, but refused where GIMP would only warn (a number out
// of range, an entry without three numbers) and where it is not a small text of names in UTF-8.
// A UTF-8 byte order mark and Windows line ends are allowed.
PaletteRead readGimpPalette(std::string_view bytes);

struct SchemeRead {
    std::optional<SchemeColours> colours;
    PaletteProblem problem;
};

// The page a palette keeps: exactly one entry for each of the five names, in either language,
// letter case and surrounding spaces aside, and no other entry.
SchemeRead schemeOfPalette(const GimpPalette& palette);
// A file's bytes read as a page, the first problem met told.
SchemeRead readSchemePalette(std::string_view bytes);

// Whether text is UTF-8 (shortest forms only, no surrogates).
bool isUtf8(std::string_view text);
