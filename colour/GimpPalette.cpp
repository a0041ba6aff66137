/*
 * Writes a scheme as a GIMP palette and reads one back. Reading has two stages: readGimpPalette
 * turns bytes into named entries with their line numbers, and schemeOfPalette matches those names
 * to the background and roles. Both stop at the first problem and then return no result, only its
 * kind and place. Role numbers here count the background as 0, so role n sits at roles[n - 1].
 */
#include "colour/GimpPalette.h"

#include <algorithm>

namespace {

constexpr std::string_view kHeader = "GIMP Palette";
constexpr std::string_view kNamePrefix = "Name:";
constexpr std::string_view kColumnsPrefix = "Columns:";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// No line feed here: the reader has already cut lines at it, and the writer turns it into a space
// before its second trim.
constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::string_view kDefaultName = "Tintwell";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Bytes outside A to Z pass unchanged, so the bytes of a Japanese name must match exactly.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

// Right-aligns a channel, 7 becoming two spaces and "7". The min keeps the unsigned subtraction
// from wrapping on longer text.
std::string threeColumns(int value) {
    std::string text = std::to_string(value);
    return std::string(3 - std::min<std::size_t>(3, text.size()), ' ') + text;
}

// The next run of characters that are not blanks, from pos on; pos moves past it.
std::string_view nextWord(std::string_view line, std::size_t& pos) {
    const std::size_t start = line.find_first_not_of(kBlanks, pos);
    if (start == std::string_view::npos) {
        pos = line.size();
        return {};
    }
    std::size_t end = line.find_first_of(kBlanks, start);
    if (end == std::string_view::npos) {
        end = line.size();
    }
    pos = end;
    return line.substr(start, end - start);
}

enum class NumberRead { Fine, NotANumber, OutOfRange };

// A channel in decimal; a sign or more digits than 255 needs reads as out of range, never as a
// number that overflows.
NumberRead readChannel(std::string_view word, int& value) {
    const bool negative = word.starts_with('-');
    const std::string_view digits = negative || word.starts_with('+') ? word.substr(1) : word;
    // An empty word, as on a line with fewer than three numbers, ends here too and becomes a
    // BadEntry.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return NumberRead::NotANumber;
    }
    // Leading zeros don't count towards the limit: "0007" has one significant digit and reads as
    // 7. For "000" the search finds nothing, and min turns that into zero significant digits.
    const std::size_t significant = std::min(digits.find_first_not_of('0'), digits.size());
    if (digits.size() - significant > 3) {
        return NumberRead::OutOfRange;
    }
    value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    // "-0" is accepted as 0, while "-5" and "256" are out of range.
    return negative && value != 0 ? NumberRead::OutOfRange
           : value > 255          ? NumberRead::OutOfRange
                                  : NumberRead::Fine;
}

PaletteRead problem(PaletteProblem::Kind kind, int line = 0) {
    return {std::nullopt, {kind, line, 0}};
}

SchemeRead schemeProblem(PaletteProblem::Kind kind, int line, int role) {
    return {std::nullopt, {kind, line, role}};
}

// Each name is tried in both languages, so one palette may mix them. The index returned is the
// role number, which relies on both name arrays having the background first.
std::optional<int> roleOfName(std::string_view name) {
    const std::string_view bare = trimmed(name);
    for (std::size_t i = 0; i < kJapaneseEntryNames.size(); ++i) {
        if (sameName(bare, kJapaneseEntryNames[i]) || sameName(bare, kEnglishEntryNames[i])) {
            return int(i);
        }
    }
    return std::nullopt;
}

} // namespace

// Decodes each sequence to its code point and checks the value: E3 81 82 gives 0x3042 and passes,
// while E0 80 AF gives 0x2F, too small for three bytes, and fails. Surrogates and points past
// 0x10FFFF fail as well. Empty text passes.
bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        uint32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 are left out because they could only start overlong forms, so the later
        // overlong test needs no two-byte case.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        // Must come before the loop below, which reads length - 1 bytes past the lead without
        // checking.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
        if (overlong || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string gimpPaletteText(const SchemeColours& colours, std::string_view name,
                            PaletteLanguage language) {
    std::string title;
    // A line break inside the name would start a new line that the reader takes for an entry, so
    // control characters become spaces. One at either end leaves a space there, hence the second
    // trim.
    for (const char c : trimmed(name)) {
        title += isControl(static_cast<unsigned char>(c)) ? ' ' : c;
    }
    const std::string_view shown = trimmed(title);
    const auto& names =
        language == PaletteLanguage::English ? kEnglishEntryNames : kJapaneseEntryNames;
    std::string text = std::string(kHeader) + "\nName: ";
    text += shown.empty() ? kDefaultName : shown;
    text += '\n';
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Colour colour = i == 0 ? colours.background : colours.roles[i - 1];
        text += threeColumns(colour.red) + ' ' + threeColumns(colour.green) + ' ' +
                threeColumns(colour.blue) + '\t' + std::string(names[i]) + '\n';
    }
    return text;
}

PaletteRead readGimpPalette(std::string_view bytes) {
    if (bytes.size() > kMaxPaletteBytes) {
        return problem(PaletteProblem::Kind::TooLarge);
    }
    if (bytes.find('\0') != std::string_view::npos) {
        return problem(PaletteProblem::Kind::Binary);
    }
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    GimpPalette palette;
    int lineNumber = 0;
    std::size_t pos = 0;
    bool headerSeen = false;
    bool entriesStarted = false;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        std::string_view line = bytes.substr(pos, end - pos);
        // After a last line without a line feed this lies past the end, which ends the loop. A
        // final line feed adds no empty line.
        pos = end + 1;
        ++lineNumber;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (!headerSeen) {
            // The header must be the very first line, with blanks around it allowed; even a
            // comment or an empty line before it is refused.
            if (trimmed(line) != kHeader) {
                return problem(PaletteProblem::Kind::NoHeader, lineNumber);
            }
            headerSeen = true;
            continue;
        }
        // The name and the columns come before the first colour, as GIMP looks for them.
        if (!entriesStarted && line.starts_with(kNamePrefix)) {
            const std::string_view name = trimmed(line.substr(kNamePrefix.size()));
            if (!isUtf8(name)) {
                return problem(PaletteProblem::Kind::NotUtf8, lineNumber);
            }
            // Of several names before the first entry, the last one stays.
            palette.name = std::string(name);
            continue;
        }
        // The column count is skipped, not kept. After the first entry, a Name: or Columns: line
        // is read as a colour instead and fails as a BadEntry.
        if (!entriesStarted && line.starts_with(kColumnsPrefix)) {
            continue;
        }
        const std::string_view content = trimmed(line);
        if (content.empty() || content.starts_with('#')) {
            continue;
        }
        entriesStarted = true;
        std::size_t at = 0;
        std::array<int, 3> channels{};
        // nextWord moves at past each number, so after the loop the rest of the line is the name,
        // which may hold blanks or be empty.
        for (int& channel : channels) {
            switch (readChannel(nextWord(line, at), channel)) {
            case NumberRead::Fine:
                break;
            case NumberRead::NotANumber:
                return problem(PaletteProblem::Kind::BadEntry, lineNumber);
            case NumberRead::OutOfRange:
                return problem(PaletteProblem::Kind::OutOfRange, lineNumber);
            }
        }
        const std::string_view name = trimmed(line.substr(at));
        if (!isUtf8(name)) {
            return problem(PaletteProblem::Kind::NotUtf8, lineNumber);
        }
        // Tested before adding, so exactly kMaxPaletteEntries are accepted and the line of the
        // next one is reported.
        if (int(palette.entries.size()) == kMaxPaletteEntries) {
            return problem(PaletteProblem::Kind::TooManyEntries, lineNumber);
        }
        palette.entries.push_back(
            {Colour{uint8_t(channels[0]), uint8_t(channels[1]), uint8_t(channels[2])},
             std::string(name), lineNumber});
    }
    // Reached without a header only when there were no lines to read, as in an empty file or a
    // lone byte order mark.
    if (!headerSeen) {
        return problem(PaletteProblem::Kind::NoHeader, 1);
    }
    return {std::move(palette), {}};
}

SchemeRead schemeOfPalette(const GimpPalette& palette) {
    std::array<int, kRoleCount + 1> lines{};
    SchemeColours colours{};
    for (const PaletteEntry& entry : palette.entries) {
        const std::optional<int> role = roleOfName(entry.name);
        // One unknown or unnamed colour refuses the whole palette, so it must hold each role once
        // and nothing else, in whatever order.
        if (!role) {
            return schemeProblem(PaletteProblem::Kind::UnknownName, entry.line, 0);
        }
        if (lines[size_t(*role)] != 0) {
            return schemeProblem(PaletteProblem::Kind::RepeatedRole, entry.line, *role);
        }
        lines[size_t(*role)] = entry.line;
        (*role == 0 ? colours.background : colours.roles[size_t(*role - 1)]) = entry.colour;
    }
    for (std::size_t role = 0; role < lines.size(); ++role) {
        if (lines[role] == 0) {
            // No line can be named for an absent entry, so line is 0; the lowest missing role is
            // reported.
            return schemeProblem(PaletteProblem::Kind::MissingRole, 0, int(role));
        }
    }
    return {colours, {}};
}

SchemeRead readSchemePalette(std::string_view bytes) {
    const PaletteRead read = readGimpPalette(bytes);
    if (!read.palette) {
        return {std::nullopt, read.problem};
    }
    return schemeOfPalette(*read.palette);
}
