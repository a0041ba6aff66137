/*
 * Keeps a short list of picked colours as text and reads such text back. Both `AddHistory` forms
 * build a line and hand it to `addEntry`, which handles repeats and the size limit.
 * `readHistoryEntry` tells the two forms apart by length, and `historyEntryFields` turns the
 * result into colour fields.
 */
#include "colour/History.h"

#include "colour/Palette.h"

#include <string_view>

namespace {

constexpr std::size_t kCodeLength = 6;
constexpr std::size_t kLetterPos = 8;
constexpr std::size_t kIndexPos = 11;
constexpr std::size_t kMaxIndexDigits = 3;
constexpr std::string_view kSeparator = "  ";
constexpr std::string_view kRoleLetters = "BTLVA";
constexpr std::size_t kExactLength = kLetterPos + 1;

void addEntry(HistoryList& list, const std::string& code, const std::string& entry) {
    const int count = list.count();
    const std::string newest = count > 0 ? list.entry(count - 1) : std::string();
    // Only the newest entry is compared, so picking A, B and A again stores three entries.
    if (newest.substr(0, kCodeLength) == code) {
        return;
    }
    if (count < kHistoryMax) {
        list.append(entry);
        return;
    }
    // Entries move down one place from the front, so each is copied before it is overwritten. With
    // ten entries, 1 to 9 move to 0 to 8 and the new one takes slot 9.
    for (int i = 0; i + 1 < count; ++i) {
        list.setEntry(i, list.entry(i + 1));
    }
    list.setEntry(count - 1, entry);
}

} // namespace

void AddHistory(HistoryList& list, const std::string& code, const std::string& letter,
                int16_t index) {
    addEntry(list, code,
             code + std::string(kSeparator) + letter + std::string(kSeparator) +
                 std::to_string(index));
}

void AddHistory(HistoryList& list, const std::string& code, const std::string& letter) {
    addEntry(list, code, code + std::string(kSeparator) + letter);
}

std::optional<HistoryEntry> readHistoryEntry(const std::string& entry) {
    const std::string_view text = entry;
    // An exact entry has 6 + 2 + 1 = 9 characters and a palette entry 12 to 14, so the length
    // alone separates them.
    if (text.size() == kExactLength) {
        if (text.substr(kCodeLength, 2) != kSeparator ||
            kRoleLetters.find(text[kLetterPos]) == std::string_view::npos) {
            return std::nullopt;
        }
        // Exact codes are written in upper case only, as palette codes are.
        const std::string_view code = text.substr(0, kCodeLength);
        // `colourOfCode` also accepts lower case, so the stricter test has to come first.
        const std::optional<int32_t> colour =
            code.find_first_not_of("0123456789ABCDEF") == std::string_view::npos
                ? colourOfCode(code)
                : std::nullopt;
        if (!colour) {
            return std::nullopt;
        }
        return HistoryEntry{-1, text[kLetterPos], colour};
    }
    if (text.size() <= kIndexPos || text.size() > kIndexPos + kMaxIndexDigits) {
        return std::nullopt;
    }
    // In "336699  T  51" the separators sit at 6 and 9, the letter at 8 and the index from 11.
    if (text.substr(kCodeLength, 2) != kSeparator || text.substr(kLetterPos + 1, 2) != kSeparator) {
        return std::nullopt;
    }
    const char letter = text[kLetterPos];
    if (kRoleLetters.find(letter) == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(kIndexPos);
    // AddHistory never pads, so "007" is not one of its entries.
    if (digits.size() > 1 && digits.front() == '0') {
        return std::nullopt;
    }
    int index = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        index = index * 10 + (c - '0');
    }
    // Three digits reach 999 at most, so the sum cannot overflow, and this limit makes the cast to
    // `int16_t` exact.
    if (index >= kPaletteSize) {
        return std::nullopt;
    }
    return HistoryEntry{static_cast<int16_t>(index), letter, std::nullopt};
}

PaletteFields historyEntryFields(const HistoryEntry& entry) {
    // This must be tested first: an exact entry has index -1, which `PaletteRecord` would clamp to
    // colour 0.
    if (entry.exactColour) {
        return colourFields(*entry.exactColour);
    }
    return paletteFields(PaletteRecord(entry.index));
}
