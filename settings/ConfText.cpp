/*
 * Looks up and changes single values in INI text held in memory. parse cuts the text into lines
 * that carry byte offsets, and entryOf picks the line that counts for a key. Reading then decodes
 * the slice after its equals sign, while writing splices one newly encoded entry into a copy of
 * the text, so the other lines are never decoded and encoded again. The escaping and unescaping
 * functions are pairs: a change to one needs the matching change in the other, or stored settings
 * stop reading back. Strings are UTF-8 throughout, and DecodedText joins the UTF-16 units that
 * escapes stand for.
 */
#include "settings/ConfText.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Needs a character that isHexDigit accepts. Setting bit 0x20 makes a letter lower case: 'F'
// becomes 'f', which gives 5 + 10 = 15.
int hexValue(char c) {
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? char(c | 0x20) : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (isBlank(text.front()) || isLineBreak(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (isBlank(text.back()) || isLineBreak(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// The code point at text[i] of text known to be UTF-8; i moves past it.
uint32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) {
        return static_cast<uint8_t>(text[at]);
    };
    const uint8_t lead = byte(i);
    // The lead byte alone gives the length, with no check of bounds or of the bytes that follow;
    // isUtf8 makes sure of those before it calls this.
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The shift leaves just the payload bits of the lead. For C3 A9 the length is 2, the mask 0x1F
    // and the start 3; the next byte adds 0x29, giving (3 << 6) | 0x29 = 0xE9.
    uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        point = (point << 6) | (byte(i + std::size_t(k)) & 0x3F);
    }
    i += std::size_t(length);
    return point;
}

// Accepts strict UTF-8 only; an empty text passes. Lead bytes that can begin no valid sequence (80
// to C1, F5 and above) get length 0.
bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        const int length = lead < 0x80                   ? 1
                           : lead >= 0xC2 && lead < 0xE0 ? 2
                           : lead >= 0xE0 && lead < 0xF0 ? 3
                           : lead >= 0xF0 && lead < 0xF5 ? 4
                                                         : 0;
        // Tests the remaining length before any later byte is read, so a sequence cut off at the
        // end is refused and not read past.
        if (length == 0 || text.size() - i < std::size_t(length)) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            if ((static_cast<uint8_t>(text[i + std::size_t(k)]) & 0xC0) != 0x80) {
                return false;
            }
        }
        std::size_t next = i;
        const uint32_t point = nextCodePoint(text, next);
        // The smallest code point that needs this many bytes; anything lower is an overlong form.
        // E0 80 AF decodes to 0x2F, below 0x800, and is refused. Surrogates and points above
        // 0x10FFFF fail the same test.
        const uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if ((length > 1 && point < least) || point > 0x10FFFF ||
            (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i = next;
    }
    return true;
}

void appendUtf8(std::string& out, uint32_t point);

// Each byte that begins no UTF-8 sequence becomes U+FFFD, as QString reads it.
std::string validUtf8(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // Tries one to four bytes from i. The first length that passes is exactly one character,
        // since a shorter valid piece would have been taken before. In E2 82 41 neither E2 nor 82
        // starts a valid piece, so the result is two U+FFFD and then "A".
        std::size_t length = 1;
        while (length <= 4 && i + length <= text.size() && !isUtf8(text.substr(i, length))) {
            ++length;
        }
        if (length > 4 || i + length > text.size()) {
            appendUtf8(out, 0xFFFD);
            ++i;
        } else {
            out += text.substr(i, length);
            i += length;
        }
    }
    return out;
}

void appendUtf8(std::string& out, uint32_t point) {
    if (point < 0x80) {
        out += char(point);
    } else if (point < 0x800) {
        out += char(0xC0 | (point >> 6));
        out += char(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += char(0xE0 | (point >> 12));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    } else {
        out += char(0xF0 | (point >> 18));
        out += char(0x80 | ((point >> 12) & 0x3F));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    }
}

// Decoded text made of raw bytes and of the UTF-16 units that escapes give; a surrogate that
// is not half of a pair becomes U+FFFD, as QString would show it.
class DecodedText {
public:
    // A raw byte cannot complete a pair, so a waiting high surrogate is settled first to keep the
    // order of the text.
    void byte(char c) {
        flush();
        text_ += c;
    }
    void unit(char16_t unit) {
        if (high_ != 0 && unit >= 0xDC00 && unit <= 0xDFFF) {
            // Each half carries ten bits. D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            appendUtf8(text_, 0x10000 + ((uint32_t(high_) - 0xD800) << 10) + (unit - 0xDC00u));
            high_ = 0;
            return;
        }
        flush();
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // Held back until the next unit or byte shows whether its other half follows.
            high_ = unit;
        } else {
            appendUtf8(text_, unit >= 0xDC00 && unit <= 0xDFFF ? 0xFFFD : unit);
        }
    }
    // The bytes so far, a waiting surrogate not counted.
    std::size_t size() const { return text_.size(); }
    // Settles a waiting surrogate, so take the text through here once the input has ended; size()
    // alone would miss it.
    std::string& text() {
        flush();
        return text_;
    }

private:
    void flush() {
        if (high_ != 0) {
            appendUtf8(text_, 0xFFFD);
            high_ = 0;
        }
    }
    std::string text_;
    char16_t high_ = 0;
};

// One part of a key as a key or section name in the file.
std::string escapedKey(std::string_view part) {
    std::string out;
    std::size_t i = 0;
    while (i < part.size()) {
        const uint32_t point = nextCodePoint(part, i);
        // Writes the value with leading zeros, highest digit first, because the reader expects
        // exactly two or four digits.
        const auto hex = [&](uint32_t value, int digits) {
            for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
                out += kHexDigits[(value >> shift) & 0xF];
            }
        };
        // A slash inside a name is written as a backslash; unescapedKey turns it back.
        if (point == '/') {
            out += '\\';
        } else if ((point >= 'a' && point <= 'z') || (point >= 'A' && point <= 'Z') ||
                   (point >= '0' && point <= '9') || point == '_' || point == '-' || point == '.') {
            out += char(point);
        } else if (point <= 0xFF) {
            out += '%';
            hex(point, 2);
        } else if (point <= 0xFFFF) {
            out += "%U";
            hex(point, 4);
        } else {
            out += "%U";
            // Points above U+FFFF take two escapes, one for each surrogate: U+1F600 becomes
            // %UD83D%UDE00.
            hex(0xD800 + ((point - 0x10000) >> 10), 4);
            out += "%U";
            hex(0xDC00 + ((point - 0x10000) & 0x3FF), 4);
        }
    }
    return out;
}

// Undoes escapedKey but is lenient: a percent sign without enough hex digits stays as it is, and
// other bytes pass unchecked. A name with broken UTF-8 can do no harm to a lookup, as isConfKey
// admits only valid keys and the two never compare equal.
std::string unescapedKey(std::string_view raw) {
    DecodedText out;
    std::size_t i = 0;
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\\') {
            out.byte('/');
            ++i;
            continue;
        }
        if (c == '%') {
            const bool wide = i + 1 < raw.size() && raw[i + 1] == 'U';
            const std::size_t first = i + (wide ? 2 : 1);
            const std::size_t digits = wide ? 4 : 2;
            bool hex = first + digits <= raw.size();
            for (std::size_t k = 0; hex && k < digits; ++k) {
                hex = isHexDigit(raw[first + k]);
            }
            if (hex) {
                char16_t unit = 0;
                for (std::size_t k = 0; k < digits; ++k) {
                    unit = char16_t((unit << 4) | hexValue(raw[first + k]));
                }
                out.unit(unit);
                i = first + digits;
                continue;
            }
        }
        out.byte(c);
        ++i;
    }
    return std::move(out.text());
}

std::string escapedValue(std::string_view value) {
    std::string out;
    // Keeps a plain text such as "@String(x)" apart from the typed form; unescapedValue takes the
    // extra @ off again.
    if (!value.empty() && value.front() == '@') {
        out += '@';
    }
    bool needsQuotes = false;
    // An escape of unbounded length ends only at a character that cannot continue it.
    bool escapeNextIfHex = false;
    const auto hexEscape = [&](uint8_t c) {
        out += "\\x";
        if (c >= 0x10) {
            // A value below 0x10 gets one digit, so 0x1F is written \x1f and 0x01 is \x1. Setting
            // bit 0x20 leaves digits alone and makes letters lower case.
            out += char(kHexDigits[c >> 4] | 0x20);
        }
        out += char(kHexDigits[c & 0xF] | 0x20);
    };
    for (const char c : value) {
        // parse ends an unquoted value at a semicolon, so without quotes the rest would be taken
        // for a comment.
        if (c == ';' || c == ',' || c == '=') {
            needsQuotes = true;
        }
        // The flag stays set here, because the new escape could swallow the next digit as well.
        // NUL followed by "12" becomes \0\x31\x32; written plainly, \012 would read back as a
        // single line feed.
        if (escapeNextIfHex && isHexDigit(c)) {
            hexEscape(uint8_t(c));
            continue;
        }
        escapeNextIfHex = false;
        switch (c) {
        case '\0':
            out += "\\0";
            escapeNextIfHex = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += c;
            break;
        default:
            // The cast matters where char is signed: the bytes of a multibyte character would be
            // negative, pass as control characters and be escaped one by one.
            if (uint8_t(c) <= 0x1F) {
                hexEscape(uint8_t(c));
                escapeNextIfHex = true;
            } else {
                out += c;
            }
        }
    }
    // The reader trims blanks around an unquoted value. Only spaces need the test, since a tab has
    // already become \t.
    if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) {
        return '"' + out + '"';
    }
    return out;
}

// Takes the bytes between the equals sign and the end of the line's content. Quotes are dropped
// and only switch state, and escapes work the same inside and outside them.
std::string unescapedValue(std::string_view raw) {
    DecodedText out;
    bool quoted = false;
    bool inQuotes = false;
    // Blanks after the last escape or closing quote are the value's own.
    std::size_t keepTo = 0;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) {
            ++i;
        }
        keepTo = out.size();
    };
    skipBlanks();
    while (i < raw.size()) {
        const char c = raw[i++];
        if (c == '"') {
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
            }
            continue;
        }
        if (c != '\\') {
            out.byte(c);
            continue;
        }
        // A lone backslash at the end has nothing to escape and is dropped.
        if (i == raw.size()) {
            break;
        }
        const char e = raw[i++];
        static constexpr std::pair<char, char> kNamed[] = {
            {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
            {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
        bool named = false;
        for (const auto& [letter, meaning] : kNamed) {
            if (e == letter) {
                out.byte(meaning);
                named = true;
                break;
            }
        }
        if (!named && e == 'x' && i < raw.size() && isHexDigit(raw[i])) {
            char16_t unit = 0;
            while (i < raw.size() && isHexDigit(raw[i])) {
                // Takes hex digits for as long as they come, and only the low 16 bits remain:
                // \x12345 gives 0x2345.
                unit = char16_t((unit << 4) | hexValue(raw[i++]));
            }
            out.unit(unit);
        } else if (!named && e >= '0' && e <= '7') {
            // Octal, also without a limit on digits: \101 runs 1, 8, 65 and gives "A".
            char16_t unit = char16_t(e - '0');
            while (i < raw.size() && raw[i] >= '0' && raw[i] <= '7') {
                unit = char16_t((unit << 3) | (raw[i++] - '0'));
            }
            out.unit(unit);
        }
        // Any other escaped character is dropped with its backslash.
        keepTo = out.size();
    }
    std::string& text = out.text();
    if (!quoted) {
        // Trims trailing blanks, but not past keepTo: in an unquoted x\t followed by two spaces,
        // the tab from the escape stays and the spaces go.
        while (text.size() > keepTo && (text.back() == ' ' || text.back() == '\t')) {
            text.pop_back();
        }
    }
    // QSettings doubles a leading @, and marks a text that holds a NUL as @String(...).
    if (text.starts_with("@@")) {
        // Just one of the two forms is undone, so "@@String(x)" yields "@String(x)" and is not
        // unwrapped further.
        text.erase(0, 1);
    } else if (text.starts_with("@String(") && text.ends_with(')')) {
        // Cuts the eight characters of "@String(" and the closing bracket: "@String(ab)" has 11,
        // so 2 are kept from position 8.
        text = text.substr(8, text.size() - 9);
    }
    // Raw bytes from the file were copied unchecked, so the finished text is repaired here and
    // callers get valid UTF-8.
    return validUtf8(text);
}

// Offsets count bytes in the parsed text. For "  a = 1 ; n" and a line feed, contentBegin is 2,
// equals 4, contentEnd 8 and end 12. equals has a meaning only for an Entry.
struct Line {
    enum class Kind { Other, Section, Entry };
    Kind kind = Kind::Other;
    std::size_t contentBegin = 0;
    std::size_t contentEnd = 0; // before a comment or the line break
    std::size_t equals = 0;
    std::size_t end = 0; // after the line break
    std::string section; // the section the line is in, or the one it starts
    std::string key;     // an entry's whole key, its section included
};

// Covers the text in order, one Line for each physical line, blank ones and comments too. Entries
// before any header belong to the section "", the same as [General].
std::vector<Line> parse(std::string_view text) {
    std::vector<Line> lines;
    std::string section;
    // Skips the mark so that it does not become part of the first key or hide a first header.
    std::size_t at = text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? 3 : 0;
    while (at < text.size()) {
        Line line;
        std::size_t lineEnd = at;
        while (lineEnd < text.size() && !isLineBreak(text[lineEnd])) {
            ++lineEnd;
        }
        line.end = lineEnd;
        if (line.end < text.size()) {
            // CR LF counts as one break; a CR or LF alone ends a line too.
            line.end += text.substr(line.end, 2) == "\r\n" ? 2 : 1;
        }
        line.contentBegin = at;
        while (line.contentBegin < lineEnd && isBlank(text[line.contentBegin])) {
            ++line.contentBegin;
        }
        bool inQuotes = false;
        bool hasEquals = false;
        std::size_t i = line.contentBegin;
        for (; i < lineEnd; ++i) {
            const char c = text[i];
            if (c == '\\') {
                // Skips the escaped character, so \" does not switch the quotes. The test keeps i
                // from passing the end of the line.
                i += i + 1 < lineEnd ? 1 : 0;
            } else if (c == '"') {
                inQuotes = !inQuotes;
            } else if (c == '=' && !inQuotes && !hasEquals) {
                hasEquals = true;
                line.equals = i;
            } else if (c == ';' && !inQuotes) {
                // Starts the comment. In a="x;y" ; note the first semicolon is inside quotes and
                // does not count.
                break;
            }
        }
        line.contentEnd = i;
        const std::string_view content =
            text.substr(line.contentBegin, line.contentEnd - line.contentBegin);
        if (!content.empty() && content.front() == '[') {
            std::string_view name = content.substr(1);
            name = name.substr(0, name.find(']'));
            if (equalsIgnoringCase(name, "general")) {
                section.clear();
            } else if (equalsIgnoringCase(name, "%general")) {
                // [%General] is a section really called General, as opposed to the nameless one.
                // Dropping the percent sign keeps the spelling of the name.
                section = name.substr(1);
            } else {
                section = unescapedKey(name);
            }
            line.kind = Line::Kind::Section;
        } else if (hasEquals) {
            // Trims before unescaping, so a blank written as %20 remains part of the name.
            const std::string name = unescapedKey(
                trimmed(text.substr(line.contentBegin, line.equals - line.contentBegin)));
            line.kind = Line::Kind::Entry;
            line.key = section.empty() ? name : section + '/' + name;
        }
        line.section = section;
        at = line.end;
        lines.push_back(std::move(line));
    }
    return lines;
}

// The line that gives key, the last of several.
const Line* entryOf(const std::vector<Line>& lines, std::string_view key) {
    // The result points into lines, so that vector must outlive it and stay unchanged.
    const Line* found = nullptr;
    for (const Line& line : lines) {
        if (line.kind == Line::Kind::Entry && line.key == key) {
            found = &line;
        }
    }
    return found;
}

// An entry's line for key in section, which may be the [General] part ("").
std::string entryText(std::string_view section, std::string_view key, std::string_view value) {
    // Needs a key that starts with the section and a slash. With section "a/b", the key "a/b/c"
    // gives the name "c".
    const std::string_view name = section.empty() ? key : key.substr(section.size() + 1);
    return escapedKey(name) + '=' + escapedValue(value);
}

std::string sectionText(std::string_view section) {
    const std::string name = escapedKey(section);
    // The reverse of parse's special case: a section named General gets the percent sign, or its
    // entries would land in the nameless part.
    return equalsIgnoringCase(name, "general") ? "[%" + name + ']' : '[' + name + ']';
}

} // namespace

bool isConfKey(std::string_view key) {
    if (!isUtf8(key) || key.find('/') == std::string_view::npos) {
        return false;
    }
    // An empty key has already failed the slash test above, so front() and back() have a character
    // to read.
    return key.front() != '/' && key.back() != '/' && key.find("//") == std::string_view::npos;
}

bool isConfValue(std::string_view value) {
    return isUtf8(value);
}

std::optional<std::string> confValue(std::string_view text, std::string_view key) {
    if (!isConfKey(key)) {
        return std::nullopt;
    }
    const std::vector<Line> lines = parse(text);
    const Line* line = entryOf(lines, key);
    if (!line) {
        return std::nullopt;
    }
    return unescapedValue(text.substr(line->equals + 1, line->contentEnd - line->equals - 1));
}

std::optional<std::string> withConfValue(std::string_view text, std::string_view key,
                                         std::string_view value) {
    if (!isConfKey(key) || !isConfValue(value)) {
        return std::nullopt;
    }
    const std::vector<Line> lines = parse(text);
    // The offsets from parse fit this copy only until its first edit, so each path below makes
    // just one edit by offset.
    std::string out(text);
    if (const Line* line = entryOf(lines, key)) {
        // Blanks before a comment stay with it; the value reader ignores no other character.
        std::size_t end = line->contentEnd;
        if (end < text.size() && text[end] == ';') {
            while (end > line->equals + 1 && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
                --end;
            }
        }
        // Leaves the indent, the comment and the line break in place: "  a=1 ; n" set to 2 becomes
        // "  a=2 ; n".
        out.replace(line->contentBegin, end - line->contentBegin,
                    entryText(line->section, key, value));
        return out;
    }
    const std::string_view section = key.substr(0, key.find('/'));
    // The last entry of the section's last block, or its header.
    const Line* last = nullptr;
    bool inSection = false;
    for (const Line& line : lines) {
        if (line.kind == Line::Kind::Section) {
            // A section may appear in several blocks; each header switches this on or off, so the
            // last matching block wins.
            inSection = line.section == section;
        }
        if (inSection && line.kind != Line::Kind::Other) {
            last = &line;
        }
    }
    // New lines end as the file's do.
    const std::string ending = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    const std::string entry = entryText(section, key, value) + ending;
    if (!last) {
        // Ends an unfinished last line first, or the new header would be glued to it.
        if (!out.empty() && !isLineBreak(out.back())) {
            out += ending;
        }
        // A blank line between sections, as QSettings writes them.
        if (!out.empty() && !out.ends_with(ending + ending)) {
            out += ending;
        }
        return out + sectionText(section) + ending + entry;
    }
    // If the file stops right after that line without a break, the break must come before the new
    // entry.
    const bool unended = last->end == text.size() && !isLineBreak(text.back());
    out.insert(last->end, unended ? ending + entry : entry);
    return out;
}
