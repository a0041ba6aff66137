// Bytes -> a palette file read as GIMP's and as a page, checking what must always hold.
#include "colour/GimpPalette.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Aborting, rather than returning an error, makes a broken invariant end the process, which a
// fuzzer records as a crash.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "palette invariant broken: %s\n", what);
    std::abort();
}

void check(bool ok, const char* what) {
    if (!ok) {
        fail(what);
    }
}

// Counts one more than the newlines, so empty input has 1 line and "a\n" has 2: a position just
// after the last newline still counts as in the file.
int lineCount(std::string_view bytes) {
    int lines = 1;
    for (const char c : bytes) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const PaletteRead read = readGimpPalette(bytes);
    const int lines = lineCount(bytes);
    check(read.palette.has_value() == (read.problem.kind == PaletteProblem::Kind::None),
          "a palette or a problem");
    check(read.problem.line >= 0 && read.problem.line <= lines, "a problem's line is the file's");
    if (read.palette) {
        check(read.palette->entries.size() <= std::size_t(kMaxPaletteEntries), "entries bounded");
        check(isUtf8(read.palette->name), "the name is UTF-8");
        int previous = 1;
        for (const PaletteEntry& entry : read.palette->entries) {
            check(isUtf8(entry.name), "entry names are UTF-8");
            check(entry.line > previous && entry.line <= lines, "entries in the file's order");
            check(entry.name.find('\n') == std::string::npos, "a name is one line");
            previous = entry.line;
        }
    }
    const SchemeRead scheme = readSchemePalette(bytes);
    check(scheme.colours.has_value() == (scheme.problem.kind == PaletteProblem::Kind::None),
          "a page or a problem");
    // Both readers get the same bytes, so a file the general reader refuses must be refused by the
    // page reader with an equal problem.
    if (!read.palette) {
        check(scheme.problem == read.problem, "the file's problem comes first");
    }
    if (scheme.colours) {
        // This check must come before the loop: it aborts if there is no palette, and the loop
        // reads the palette's name without testing again.
        check(read.palette && read.palette->entries.size() == 5, "a page is five entries");
        // What we would write of it, in either language, reads back as the same page.
        for (const PaletteLanguage language :
             {PaletteLanguage::Japanese, PaletteLanguage::English}) {
            const std::string text = gimpPaletteText(*scheme.colours, read.palette->name, language);
            const SchemeRead again = readSchemePalette(text);
            check(again.colours && *again.colours == *scheme.colours, "a page round trips");
            const PaletteRead named = readGimpPalette(text);
            // The name passed in may be empty, as an input need not give one, yet the written text
            // must still read back with a name.
            check(named.palette && !named.palette->name.empty(), "written with a name");
        }
    }
    // Failures leave through abort, so reaching this point means that each check made for this
    // input held.
    return 0;
}
