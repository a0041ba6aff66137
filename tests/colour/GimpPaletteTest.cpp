/*
 * Checks writing a scheme as a GIMP palette and reading it back. gimpPaletteText writes a header,
 * a name and five entries; readGimpPalette accepts entries of any name, while readSchemePalette
 * also requires each of the five roles exactly once. A refused file gives no result but a
 * PaletteProblem with its kind, its line and, where a role is concerned, the role's number. The
 * writer's output is also the base of several bad files, so a change in its line count moves the
 * line numbers expected there.
 */
#include "colour/GimpPalette.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = PaletteProblem::Kind;

const SchemeColours kPage{
    {0x33, 0x66, 0x99},
    {{{0x00, 0x00, 0x00}, {0x00, 0x00, 0xFF}, {0xCC, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}}}};

// In the name, each control character becomes one space and the ends are trimmed: the line feed
// gives one space, the carriage return and tab give two, and the trailing \x7F and blank vanish.
TEST(GimpPalette, WrittenAsGimpWritesIt) {
    EXPECT_EQ(gimpPaletteText(kPage, "夕方の配色", PaletteLanguage::Japanese),
              "GIMP Palette\n"
              "Name: 夕方の配色\n"
              " 51 102 153\t背景色\n"
              "  0   0   0\tText\n"
              "  0   0 255\tLink\n"
              "204   0   0\tVlink\n"
              "255 255 255\tAlink\n");
    // A name is one line of the file.
    EXPECT_TRUE(gimpPaletteText(kPage, " two\nlines\r\tand\x7F ", PaletteLanguage::English)
                    .starts_with("GIMP Palette\nName: two lines  and\n 51 102 153\tBackground\n"));
    // A name with nothing left after trimming is replaced by a default, so the Name line is not
    // left blank.
    EXPECT_TRUE(gimpPaletteText(kPage, "\n", PaletteLanguage::English)
                    .starts_with("GIMP Palette\nName: Tintwell\n"));
}

TEST(GimpPalette, WhatIsWrittenReadsBackInEitherLanguage) {
    for (const PaletteLanguage language : {PaletteLanguage::Japanese, PaletteLanguage::English}) {
        // Steps of 15 end exactly on 255, so both ends of the range are tried, and numbers of one,
        // two and three digits all pass through the padded columns.
        for (int level = 0; level < 256; level += 15) {
            const auto v = uint8_t(level);
            const SchemeColours colours{{v, uint8_t(255 - v), 7},
                                        {{{0, v, v}, {v, 0, 0}, {1, 2, v}, {255, v, 128}}}};
            const std::string text = gimpPaletteText(colours, "Scheme", language);
            const PaletteRead read = readGimpPalette(text);
            ASSERT_TRUE(read.palette) << text;
            EXPECT_EQ(read.palette->name, "Scheme");
            ASSERT_EQ(read.palette->entries.size(), 5u);
            EXPECT_EQ(read.palette->entries[2].line, 5);
            // The reader is not told the language: it has to know the background under its
            // Japanese name and its English one.
            const SchemeRead scheme = readSchemePalette(text);
            ASSERT_TRUE(scheme.colours) << text;
            EXPECT_EQ(*scheme.colours, colours);
        }
    }
}

// GIMP's own rules: comments, empty lines, a Columns line, names with spaces, any blanks
// between the numbers, Windows line ends; entries in any order, names in any letter case.
TEST(GimpPalette, ReadsWhatGimpReads) {
    // The text starts with a UTF-8 byte order mark, which must not hide the header, and its last
    // entry has no line end.
    const std::string text = "\xEF\xBB\xBFGIMP Palette\r\n"
                             "Name: Made by hand\r\n"
                             "Columns: 5\r\n"
                             "#\r\n"
                             "# a comment\r\n"
                             "\r\n"
                             "  0\t0 255   link\r\n"
                             "51 102 153 BACKGROUND\r\n"
                             "0 0 0 Text\r\n"
                             "204 0 0 Vlink\r\n"
                             "255 255 255 Alink";
    const SchemeRead scheme = readSchemePalette(text);
    ASSERT_TRUE(scheme.colours) << int(scheme.problem.kind);
    // The file lists link before background, so equality with kPage shows that colours are placed
    // by their names and not by their order.
    EXPECT_EQ(*scheme.colours, kPage);
    // Without a Name line the palette's name is empty, and an entry of three numbers alone is
    // valid with an empty name. Only the scheme reader rejects names that are no role.
    const PaletteRead read = readGimpPalette("GIMP Palette\n1 2 3 a name with spaces\n4 5 6\n");
    ASSERT_TRUE(read.palette);
    EXPECT_EQ(read.palette->name, "");
    EXPECT_EQ(read.palette->entries[0].name, "a name with spaces");
    EXPECT_EQ(read.palette->entries[1].name, "");
    EXPECT_EQ(read.palette->entries[1].colour, (Colour{4, 5, 6}));
}

TEST(GimpPalette, BadFilesAreRefusedWithTheirReason) {
    using namespace std::string_literals;
    const std::string good = gimpPaletteText(kPage, "x", PaletteLanguage::English);
    std::string many = "GIMP Palette\n";
    for (int i = 0; i < 3000; ++i) {
        many += "1 2 3 colour\n";
    }
    const struct {
        // A std::string with the s suffix keeps the bytes after an embedded zero; a plain literal
        // would end there and the Binary cases would lose their point.
        std::string bytes;
        PaletteProblem problem;
    } cases[] = {
        {std::string(kMaxPaletteBytes + 1, ' '), {Kind::TooLarge, 0, 0}},
        {"GIMP Palette\n1 2 3 a\0b\n"s, {Kind::Binary, 0, 0}},
        {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, {Kind::Binary, 0, 0}},
        {"", {Kind::NoHeader, 1, 0}},
        {"Name: x\n1 2 3 Text\n", {Kind::NoHeader, 1, 0}},
        {"GIMP Palettes\n", {Kind::NoHeader, 1, 0}},
        {"GIMP Palette\nName: \xff\xfe\n", {Kind::NotUtf8, 2, 0}},
        {"GIMP Palette\n1 2 3 caf\xe9\n", {Kind::NotUtf8, 2, 0}},
        {"GIMP Palette\n1 2 3 \xc0\xae\n", {Kind::NotUtf8, 2, 0}},
        {"GIMP Palette\n1 2 3 \xed\xa0\x80\n", {Kind::NotUtf8, 2, 0}},
        {"GIMP Palette\n\n1 2 Text\n", {Kind::BadEntry, 3, 0}},
        {"GIMP Palette\nred green blue\n", {Kind::BadEntry, 2, 0}},
        {"GIMP Palette\n1 2 3x Text\n", {Kind::BadEntry, 2, 0}},
        {"GIMP Palette\n1 256 3 Text\n", {Kind::OutOfRange, 2, 0}},
        {"GIMP Palette\n-1 0 3 Text\n", {Kind::OutOfRange, 2, 0}},
        {"GIMP Palette\n1 0 99999999999999999999 Text\n", {Kind::OutOfRange, 2, 0}},
        {many, {Kind::TooManyEntries, 258, 0}},
        {good + "9 9 9 Gold\n", {Kind::UnknownName, 8, 0}},
        {good + "9 9 9\n", {Kind::UnknownName, 8, 0}},
        {good + "9 9 9 link\n", {Kind::RepeatedRole, 8, 2}},
        {"GIMP Palette\n0 0 0 Text\n0 0 1 Link\n0 0 2 Vlink\n0 0 3 Alink\n",
         {Kind::MissingRole, 0, 0}},
        {"GIMP Palette\n0 0 0 背景色\n0 0 1 Link\n0 0 2 Vlink\n0 0 3 Alink\n",
         {Kind::MissingRole, 0, 1}},
        {"GIMP Palette\n", {Kind::MissingRole, 0, 0}},
    };
    for (const auto& c : cases) {
        const SchemeRead read = readSchemePalette(c.bytes);
        EXPECT_FALSE(read.colours) << c.bytes.substr(0, 40);
        EXPECT_EQ(read.problem, c.problem)
            << c.bytes.substr(0, 40) << ": kind " << int(read.problem.kind) << " line "
            << read.problem.line << " role " << read.problem.role;
    }
    // Leading zeros are the number they stand for; the limit is the file's, not a palette's.
    EXPECT_TRUE(readSchemePalette("GIMP Palette\n000255 0 0 背景色\n0 0 1 Text\n0 0 1 Link\n"
                                  "0 0 2 Vlink\n0 0 3 Alink\n")
                    .colours);
    // The header with its line end is 13 bytes, so the filler brings the file to exactly
    // kMaxPaletteBytes: the limit itself is allowed, one byte more is not. The filler is a single
    // comment, and a palette without entries still reads.
    EXPECT_TRUE(
        readGimpPalette(std::string("GIMP Palette\n") + std::string(kMaxPaletteBytes - 13, '#'))
            .palette);
}

TEST(GimpPalette, Utf8) {
    EXPECT_TRUE(isUtf8("plain ascii"));
    EXPECT_TRUE(isUtf8("背景色 \xF0\x9F\x8E\xA8"));
    // The refused texts are, in turn: a continuation byte with no lead, a sequence cut short, a
    // slash encoded in more bytes than it needs, a code point above U+10FFFF, and a lead byte for
    // five bytes, a length UTF-8 does not have.
    EXPECT_FALSE(isUtf8("\x80"));
    EXPECT_FALSE(isUtf8("\xE8\x83"));
    EXPECT_FALSE(isUtf8("\xE0\x80\xAF"));
    EXPECT_FALSE(isUtf8("\xF4\x90\x80\x80"));
    EXPECT_FALSE(isUtf8("\xF8\x88\x80\x80\x80"));
}

} // namespace
