#pragma once

#include "colour/HistoryList.h"
#include "colour/VectorHistoryList.h"

#include <cstdint>
#include <optional>
#include <string>

inline constexpr int kHistoryMax = 10;

// Appends "code  letter  index" unless the newest entry already starts with code; a full list
// drops its oldest entry first.
void AddHistory(HistoryList& list, const std::string& code, const std::string& letter,
                int16_t index);

struct HistoryEntry {
    int16_t index;
    char letter;
};

// The palette index (characters 12 to the end) and role letter (character 9) of an entry written
// by AddHistory; std::nullopt for anything not of that form or with an index above 215.
std::optional<HistoryEntry> readHistoryEntry(const std::string& entry);
