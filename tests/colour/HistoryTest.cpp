/*
 * Checks the pick history from writing an entry to getting its colour back. AddHistory appends a
 * code and a letter, with a palette index in one overload and without it in the other, and the
 * tests hold it to two rules: a repeat of the newest code is refused, and an eleventh entry pushes
 * out the oldest. readHistoryEntry parses either form strictly and yields nothing for malformed
 * text. historyEntryFields then turns a parsed entry into channels, code and value, from the
 * palette index or from the exact colour.
 */
#include "colour/History.h"

#include "colour/Palette.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entries = std::vector<std::string>;

// An empty list has no newest entry to compare with, so the first pick goes in. Two spaces
// separate the parts of an entry.
TEST(AddHistory, FirstPickIsAlwaysAdded) {
    VectorHistoryList list;
    AddHistory(list, "FF0000", "B", 180);
    EXPECT_EQ(list.entries(), (Entries{"FF0000  B  180"}));
}

// Only the code part counts as a repeat; a pick with another letter is still refused, and the
// stored letter stays that of the first pick.
TEST(AddHistory, SameCodeInARowIsAddedOnceWhateverTheLetter) {
    VectorHistoryList list;
    AddHistory(list, "FF0000", "B", 180);
    AddHistory(list, "FF0000", "T", 180);
    AddHistory(list, "FF0000", "B", 180);
    EXPECT_EQ(list.entries(), (Entries{"FF0000  B  180"}));
}

// Older entries may hold the same code: FF0000 goes in again because 000000 has become the newest.
TEST(AddHistory, OnlyTheNewestEntryIsCompared) {
    VectorHistoryList list;
    AddHistory(list, "FF0000", "B", 180);
    AddHistory(list, "000000", "L", 0);
    AddHistory(list, "FF0000", "B", 180);
    EXPECT_EQ(list.entries(), (Entries{"FF0000  B  180", "000000  L  0", "FF0000  B  180"}));
}

// The list is seeded through its constructor, so the lower-case entry is there without going
// through AddHistory.
TEST(AddHistory, ComparisonIsCaseSensitive) {
    VectorHistoryList list({"ff0000  B  180"});
    AddHistory(list, "FF0000", "V", 180);
    EXPECT_EQ(list.entries(), (Entries{"ff0000  B  180", "FF0000  V  180"}));
}

// Palette codes are all different, so no pick here is refused as a repeat and the expected list is
// simply the tail of all picks.
TEST(AddHistory, EleventhPickDropsTheOldestAndKeepsOrder) {
    VectorHistoryList list;
    Entries all;
    for (int16_t k = 0; k < 14; ++k) {
        const std::string code = paletteFields(PaletteRecord(k)).code;
        AddHistory(list, code, "B", k);
        all.push_back(code + "  B  " + std::to_string(k));
        // After pick 10, the eleventh, all holds 11 entries and kept is 10, so the entry for index
        // 0 must be gone.
        const std::size_t kept = std::min<std::size_t>(all.size(), 10);
        ASSERT_EQ(list.entries(), Entries(all.end() - kept, all.end())) << "after pick " << k;
    }
}

// The repeat must be detected before room is made. If the oldest entry were dropped first, a
// refused pick would still shrink a full list.
TEST(AddHistory, FullListStillRefusesARepeat) {
    VectorHistoryList list;
    for (int16_t k = 0; k < 10; ++k) {
        AddHistory(list, paletteFields(PaletteRecord(k)).code, "T", k);
    }
    const Entries before = list.entries();
    ASSERT_EQ(before.back(), "003399  T  9");
    AddHistory(list, "003399", "A", 9);
    AddHistory(list, "003399", "B", 9);
    EXPECT_EQ(list.entries(), before);
}

// The index is written without padding, so entries are 12, 13 or 14 characters long for one, two
// or three digits.
TEST(AddHistory, EntryLengthFollowsTheIndex) {
    struct Case {
        const char* code;
        const char* letter;
        int16_t index;
        const char* entry;
    };
    const Case cases[] = {
        {"000000", "B", 0, "000000  B  0"},
        {"000033", "T", 1, "000033  T  1"},
        {"0099FF", "L", 23, "0099FF  L  23"},
        {"FFFFFF", "A", 215, "FFFFFF  A  215"},
    };
    for (const Case& c : cases) {
        VectorHistoryList list;
        AddHistory(list, c.code, c.letter, c.index);
        ASSERT_EQ(list.count(), 1);
        EXPECT_EQ(list.entry(0), c.entry);
        EXPECT_EQ(list.entry(0).size(), std::string(c.entry).size());
    }
}

TEST(ReadHistoryEntry, Examples) {
    struct Case {
        const char* entry;
        int16_t index;
        char letter;
    };
    const Case cases[] = {
        {"000033  T  1", 1, 'T'}, {"FFFFFF  A  215", 215, 'A'}, {"FF0000  B  180", 180, 'B'},
        {"000000  B  0", 0, 'B'}, {"0099FF  L  23", 23, 'L'},   {"CC0000  V  144", 144, 'V'},
    };
    for (const Case& c : cases) {
        const auto read = readHistoryEntry(c.entry);
        ASSERT_TRUE(read.has_value()) << c.entry;
        EXPECT_EQ(read->index, c.index) << c.entry;
        EXPECT_EQ(read->letter, c.letter) << c.entry;
    }
}

// Covers all 216 palette indices with each of the five letters. The list is created inside the
// inner loop because the same code with the next letter would be refused as a repeat in a shared
// list.
TEST(ReadHistoryEntry, ReadsBackEveryEntryAddHistoryWrites) {
    for (int16_t k = 0; k < kPaletteSize; ++k) {
        for (const char letter : std::string("BTLVA")) {
            VectorHistoryList list;
            AddHistory(list, paletteFields(PaletteRecord(k)).code, std::string(1, letter), k);
            const auto read = readHistoryEntry(list.entry(0));
            ASSERT_TRUE(read.has_value()) << list.entry(0);
            EXPECT_EQ(read->index, k);
            EXPECT_EQ(read->letter, letter);
        }
    }
}

// The index must be plain decimal from 0 to 215 with no sign, leading zero or trailing character,
// the separators exactly two spaces, and the letter one of the upper-case five. The last two cases
// pass a length to the string constructor, since a plain literal would end at its embedded null.
TEST(ReadHistoryEntry, MalformedEntriesAreRejected) {
    const std::string cases[] = {
        "",
        "FF0000",
        "FF0000  B ",
        "FF0000  B  ",
        "FF0000  B  1800",
        "FF0000  B  180 ",
        "FF0000  B  216",
        "FF0000  B  999",
        "FF0000  B  -1",
        "FF0000  B  +1",
        "FF0000  B   1",
        "FF0000  B  1x",
        "FF0000  B  007",
        "FF0000  B  00",
        "FF0000  X  1",
        "FF0000  b  1",
        "FF0000  BB 1",
        "FF0000 B   1",
        "FF0000 \tB  1",
        "FF0000  B \t1",
        std::string("FF0000  B  1\0", 13),
        std::string("FF0000  \0  1", 12),
    };
    for (const std::string& entry : cases) {
        EXPECT_FALSE(readHistoryEntry(entry).has_value()) << '"' << entry << '"';
    }
}

} // namespace

namespace {

// The overload without an index stops after the letter, giving 6 + 2 + 1 = 9 characters.
TEST(AddHistoryExact, WritesCodeAndLetterWithoutIndex) {
    VectorHistoryList list;
    AddHistory(list, "123456", "B");
    AddHistory(list, "ABCDEF", "A");
    EXPECT_EQ(list.entries(), (Entries{"123456  B", "ABCDEF  A"}));
    EXPECT_EQ(list.entry(0).size(), 9u);
}

// The two forms share one repeat check. The second pick is refused against an indexed entry, the
// fourth and fifth against 123456  L, which has no index, so three of the six picks remain.
TEST(AddHistoryExact, SameCodeAsTheNewestEntryIsRefusedAcrossBothForms) {
    VectorHistoryList list;
    AddHistory(list, "336699", "B", 51);
    AddHistory(list, "336699", "T");
    AddHistory(list, "123456", "L");
    AddHistory(list, "123456", "V");
    AddHistory(list, "123456", "B", 0);
    AddHistory(list, "000000", "B", 0);
    EXPECT_EQ(list.entries(), (Entries{"336699  B  51", "123456  L", "000000  B  0"}));
}

// Ten indexed picks fill the list, then a pick without an index pushes out index 0. Picking 000000
// again is accepted, since its old entry is gone and the newest code differs, and it moves 0A0B0C
// from position 9 to 8.
TEST(AddHistoryExact, FullListDropsTheOldestWhateverTheForm) {
    VectorHistoryList list;
    for (int16_t k = 0; k < 10; ++k) {
        AddHistory(list, paletteFields(PaletteRecord(k)).code, "T", k);
    }
    AddHistory(list, "0A0B0C", "B");
    ASSERT_EQ(list.count(), 10);
    EXPECT_EQ(list.entry(0), "000033  T  1");
    EXPECT_EQ(list.entry(9), "0A0B0C  B");
    AddHistory(list, "000000", "T", 0);
    EXPECT_EQ(list.entry(8), "0A0B0C  B");
    EXPECT_EQ(list.entry(9), "000000  T  0");
}

TEST(ReadHistoryEntry, ExactEntries) {
    struct Case {
        const char* entry;
        char letter;
        // Red sits in the low byte, so the code 123456 reads as 0x563412, the reverse of its
        // written order.
        int32_t colour;
    };
    const Case cases[] = {
        {"123456  B", 'B', 0x563412}, {"000000  T", 'T', 0x000000}, {"FFFFFF  A", 'A', 0xFFFFFF},
        {"0A0B0C  L", 'L', 0x0C0B0A}, {"FE0001  V", 'V', 0x0100FE}, {"336699  B", 'B', 0x996633},
    };
    for (const Case& c : cases) {
        const auto read = readHistoryEntry(c.entry);
        ASSERT_TRUE(read.has_value()) << c.entry;
        EXPECT_EQ(read->letter, c.letter) << c.entry;
        ASSERT_TRUE(read->exactColour.has_value()) << c.entry;
        EXPECT_EQ(*read->exactColour, c.colour) << c.entry;
        // An entry without an index reports -1, which is no valid palette index; its colour comes
        // from exactColour instead.
        EXPECT_EQ(read->index, -1) << c.entry;
    }
}

// 336699 is a palette colour, but the entry names index 51, so exactColour stays empty. Its
// presence is what tells the two forms apart.
TEST(ReadHistoryEntry, PaletteEntriesCarryNoExactColour) {
    const auto read = readHistoryEntry("336699  B  51");
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->exactColour.has_value());
}

// Codes without an index must be six upper-case hex digits, so one lower-case letter, a sign, a #
// or a 0x prefix is enough to reject them. The final literal is split in two because the compiler
// would otherwise read the null and the following 6 as a single octal escape.
TEST(ReadHistoryEntry, MalformedExactEntriesAreRejected) {
    const std::string cases[] = {
        "123456  b",
        "123456  X",
        "123456   ",
        "12345   B",
        "abcdef  B",
        "ABCDEf  B",
        "12345G  B",
        "#12345  B",
        "123456 \tB",
        "123456\t B",
        " 123456 B",
        "123456 B ",
        "-12345  B",
        "+12345  B",
        "0x1234  B",
        "123456  B ",
        "123456  BB",
        std::string("123456  \0", 9),
        std::string("1234\0"
                    "6  B",
                    9),
    };
    for (const std::string& entry : cases) {
        EXPECT_FALSE(readHistoryEntry(entry).has_value()) << '"' << entry << '"';
    }
}

// The third pick repeats 336699 and is refused, so the list holds three entries: 123456 without an
// index, then indices 51 and 215.
TEST(HistoryEntryFields, RestoresWhatWasPicked) {
    VectorHistoryList list;
    AddHistory(list, "123456", "T");
    AddHistory(list, "336699", "B", 51);
    AddHistory(list, "336699", "B");
    AddHistory(list, "FFFFFF", "A", 215);

    const PaletteFields exact = historyEntryFields(*readHistoryEntry(list.entry(0)));
    EXPECT_EQ(exact.red, 0x12);
    EXPECT_EQ(exact.green, 0x34);
    EXPECT_EQ(exact.blue, 0x56);
    EXPECT_EQ(exact.code, "123456");
    EXPECT_EQ(exact.value, 0x563412);

    // Starts at 1 because entry 0 has index -1, which PaletteRecord would clamp to 0 and so give
    // the wrong record to compare with.
    for (int i = 1; i < list.count(); ++i) {
        const HistoryEntry entry = *readHistoryEntry(list.entry(i));
        const PaletteFields fields = historyEntryFields(entry);
        const PaletteFields record = paletteFields(PaletteRecord(entry.index));
        EXPECT_EQ(fields.code, record.code) << list.entry(i);
        EXPECT_EQ(fields.value, record.value) << list.entry(i);
        EXPECT_EQ(fields.red, record.red) << list.entry(i);
    }
}

TEST(HistoryEntryFields, EveryExactCodeRoundTrips) {
    // Every value of each channel in turn, the others fixed; codes stay upper case.
    for (int shift : {0, 8, 16}) {
        for (int level = 0; level < 256; ++level) {
            // Clears one byte of 0x5A5A5A and puts level there. With shift 8 and level 0x12 the
            // colour is 0x5A125A, which changes green alone.
            const int32_t colour = (level << shift) | (0x5A5A5A & ~(0xFF << shift));
            const std::string code = colourFields(colour).code;
            VectorHistoryList list;
            AddHistory(list, code, "V");
            const auto read = readHistoryEntry(list.entry(0));
            ASSERT_TRUE(read.has_value()) << list.entry(0);
            EXPECT_EQ(historyEntryFields(*read).value, colour) << list.entry(0);
            EXPECT_EQ(historyEntryFields(*read).code, code);
        }
    }
}

} // namespace
