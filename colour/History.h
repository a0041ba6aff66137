#pragma once

#include "colour/HistoryList.h"
#include "colour/Palette.h"
#include "colour/VectorHistoryList.h"

#include <cstdint>
#include <optional>
#include <string>

inline constexpr int kHistoryMax = 10;

// Appends "code  letter  index" unless the newest entry already starts with code; a full list
// drops its oldest entry first.
void AddHistory(HistoryList& list, const std::string& code, const std::string& letter,
                int16_t index);

// The entry of a colour from outside the palette: "code  letter", with no index, on the same
// terms. code must be six upper-case hexadecimal digits.
void AddHistory(HistoryList& list, const std::string& code, const std::string& letter);

struct HistoryEntry {
    // The palette index; -1 for an exact entry.
    int16_t index;
    char letter;
    // The colour of an exact entry, which its code alone gives.
    std::optional<int32_t> exactColour;
};

// An entry written by AddHistory: the palette index (characters 12 to the end) and role letter
// (character 9) of "code  letter  index", or the colour and letter of "code  letter";
// std::nullopt for anything else, an index above 215, or an exact code that is not six
// upper-case hexadecimal digits.
std::optional<HistoryEntry> readHistoryEntry(const std::string& entry);

// What restoring an entry takes: the palette record's fields for a palette entry, the exact
// colour's for an exact one.
PaletteFields historyEntryFields(const HistoryEntry& entry);
