/*
 * Pins down how confValue finds the value of a "section/key" path in settings text and how
 * withConfValue returns that text with one value changed. Two tables give exact input and output,
 * the first for reading and the second for writing. The write tests then read each result back
 * with confValue and write the same value again, which must change nothing. The last test covers
 * the keys and values that isConfKey and isConfValue turn down, for which both functions return
 * nullopt instead of a result.
 */
#include "settings/ConfText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace std::string_literals;

// The part before the slash names the section and the rest the key, so this is snapToWebSafe under
// [Picker].
constexpr const char* kSnap = "Picker/snapToWebSafe";

// One lookup of key in text. A value of nullopt means that nothing may be found, which differs
// from "", the result for a line such as "k=".
struct ReadCase {
    const char* what;
    std::string text;
    std::string key;
    std::optional<std::string> value;
};

// A backslash in a section or key name reads as a slash, so main\geometry under [Window] and
// geometry under [Window\main] are both Window/main/geometry. Keys under [General] have no
// section, while [%General] is a section really called General. Escapes are doubled for C++:
// "\\x31" is four characters in the text and reads as "1". Rows that must contain a NUL need the s
// suffix, or the text would end there.
const ReadCase kReadCases[] = {
    // As QSettings wrote them.
    {"QSettings' boolean", "[Picker]\nsnapToWebSafe=false\n", kSnap, "false"},
    {"beside other sections", "[A]\nx=1\n\n[Picker]\nsnapToWebSafe=true\n\n[Z]\ny=2\n", kSnap,
     "true"},
    {"a nested key", "[Window]\nmain\\geometry=10 20\n", "Window/main/geometry", "10 20"},
    {"a nested section", "[Window\\main]\ngeometry=1\n", "Window/main/geometry", "1"},
    {"quoted for a comma", "[S]\nk=\"a, b\"\n", "S/k", "a, b"},
    {"quoted for a semicolon and =", "[S]\nk=\"a;b=c\"\n", "S/k", "a;b=c"},
    {"quoted for a leading space", "[S]\nk=\" a \"\n", "S/k", " a "},
    {"C escapes", "[S]\nk=a\\nb\\tc\\\\d\\\"e\\0\\x31\n", "S/k", "a\nb\tc\\d\"e\0"s + "1"},
    {"a hex escape", "[S]\nk=\\x41\\x1b\n", "S/k", "A\x1b"},
    {"an octal escape", "[S]\nk=\\101\\7\n", "S/k", "A\a"},
    {"a doubled @", "[S]\nk=@@x\n", "S/k", "@x"},
    {"a text QSettings marked for its NUL", "[S]\nk=@String(nul\\0\\x31\\x66)\n", "S/k",
     "nul\0"s + "1f"},
    {"a list as its text", "[S]\nk=a, b\n", "S/k", "a, b"},
    {"UTF-8 as it is", "[S]\nk=日本語 é\n", "S/k", "日本語 é"},
    {"a Latin-1 key", "[S]\n%E9t%E9=1\n", "S/été", "1"},
    {"a wide key", "[%U65E5%U672C]\n%U8A9E=1\n", "日本/語", "1"},
    {"a key beyond 16 bits", "[S]\n%UD83D%UDE00=smile\n", "S/😀", "smile"},
    {"a space and symbols in a key", "[S%20T]\na%3Db%3Bc=1\n", "S T/a=b;c", "1"},
    {"the General section", "[%General]\nx=1\n", "General/x", "1"},
    {"keys of [General] have no section", "[General]\nsnapToWebSafe=false\n", kSnap, std::nullopt},
    {"an empty value", "[S]\nk=\n", "S/k", ""},
    // As a person might write them.
    {"blanks around", "  [Picker]  \n\t snapToWebSafe = false  \n", kSnap, "false"},
    {"a comment after the value", "[Picker]\nsnapToWebSafe=false ; off for now\n", kSnap, "false"},
    {"a comment line", "[Picker]\n;snapToWebSafe=false\n", kSnap, std::nullopt},
    {"# begins no comment", "[S]\nk=a #b\n", "S/k", "a #b"},
    {"CRLF", "[Picker]\r\nsnapToWebSafe=false\r\n", kSnap, "false"},
    {"CR alone", "[Picker]\rsnapToWebSafe=false\r", kSnap, "false"},
    {"a byte order mark", "\xEF\xBB\xBF[Picker]\nsnapToWebSafe=false\n", kSnap, "false"},
    {"no final line break", "[Picker]\nsnapToWebSafe=false", kSnap, "false"},
    {"the last of two", "[Picker]\nsnapToWebSafe=true\nsnapToWebSafe=false\n", kSnap, "false"},
    {"a section given twice", "[Picker]\nsnapToWebSafe=false\n[A]\n[Picker]\nsnapToWebSafe=true\n",
     kSnap, "true"},
    {"sections are case-sensitive", "[picker]\nsnapToWebSafe=false\n", kSnap, std::nullopt},
    {"keys are case-sensitive", "[Picker]\nsnaptowebsafe=false\n", kSnap, std::nullopt},
    {"no = in the line", "[Picker]\nsnapToWebSafe\n", kSnap, std::nullopt},
    {"a header without ]", "[Picker\nsnapToWebSafe=false\n", kSnap, "false"},
    {"a key before any section", "snapToWebSafe=false\n[Picker]\n", kSnap, std::nullopt},
    {"a quote left open ends with the line", "[S]\nk=\"abc\nj=1\n", "S/j", "1"},
    {"a trailing backslash ends with the line", "[S]\nk=abc\\\nj=1\n", "S/j", "1"},
    {"an unknown escape is dropped", "[S]\nk=a\\qb\n", "S/k", "ab"},
    {"bytes that are not UTF-8 read as U+FFFD", "[S]\nk=a\xff\xc3z\n", "S/k", "a\uFFFD\uFFFDz"},
    // Garbage.
    {"empty", "", kSnap, std::nullopt},
    {"binary", "\0\xff[[=\n=\x01\n[Picker\nsnapToWebSafe"s, kSnap, std::nullopt},
    {"NULs around a good line", "\0\0\0\n[Picker]\nsnapToWebSafe=false\n\0\0"s, kSnap, "false"},
    {"brackets and equals", "[[[]]]\n=====\n]\n[\n[]=x\n", kSnap, std::nullopt},
    {"a refused key", "[Picker]\nsnapToWebSafe=false\n", "snapToWebSafe", std::nullopt},
};

TEST(ConfText, ReadsWhatQSettingsAndPeopleWrite) {
    // Both sides are optionals, so one comparison covers a wrong value, a missing one and one
    // found where none should be.
    for (const ReadCase& c : kReadCases) {
        EXPECT_EQ(confValue(c.text, c.key), c.value) << c.what;
    }
}

// The second lookup shows that the long line is consumed whole and that the line after it, without
// a final break, is still seen.
TEST(ConfText, ReadsAValueOnAVeryLongLine) {
    const std::string text = "[S]\nk=" + std::string(60000, 'x') + "\nj=1";
    EXPECT_EQ(confValue(text, "S/k"), std::string(60000, 'x'));
    EXPECT_EQ(confValue(text, "S/j"), "1");
}

// One change of key to value. The after text is the complete expected result, so a stray change
// anywhere else in the file fails the row too.
struct WriteCase {
    const char* what;
    std::string before;
    std::string key;
    std::string value;
    std::string after;
};

// A new key goes right after the last key line of its section, before any trailing comment or
// blank line: with "other=1", "; note" and then [Window], it lands above the note. In the garbage
// row, "[Picker" still opens the section but the bare "snapToWebSafe" has no = and is no key, so
// the new line goes between them. In the escaping row the "1" after \x1 is itself written as \x31,
// since a plain 1 would be read as another hex digit of the escape.
const WriteCase kWriteCases[] = {
    {"a new file is as QSettings wrote it", "", kSnap, "false", "[Picker]\nsnapToWebSafe=false\n"},
    {"the value is changed where it stands, its comment kept",
     "; mine\n[Picker]\nsnapToWebSafe = false ; off\nother=1\n\n[Window]\nsize=2\n", kSnap, "true",
     "; mine\n[Picker]\nsnapToWebSafe=true ; off\nother=1\n\n[Window]\nsize=2\n"},
    {"only spaces and tabs before a comment stay with it", "[S]\nk=old\f \t; c\n", "S/k", "",
     "[S]\nk= \t; c\n"},
    {"a form feed at the end goes with the old value", "[S]\nk=old\f\n", "S/k", "", "[S]\nk=\n"},
    {"a new key ends its section", "[Picker]\nother=1\n; note\n\n[Window]\nsize=2\n", kSnap,
     "false", "[Picker]\nother=1\nsnapToWebSafe=false\n; note\n\n[Window]\nsize=2\n"},
    {"a new key under a bare header", "[Picker]\n[Window]\n", kSnap, "false",
     "[Picker]\nsnapToWebSafe=false\n[Window]\n"},
    {"a new section ends the file after a blank line", "[Window]\nsize=2\n", kSnap, "false",
     "[Window]\nsize=2\n\n[Picker]\nsnapToWebSafe=false\n"},
    {"a file without a final line break", "[Picker]\nother=1", kSnap, "false",
     "[Picker]\nother=1\nsnapToWebSafe=false\n"},
    {"CRLF lines stay CRLF", "[Picker]\r\nother=1\r\n", kSnap, "false",
     "[Picker]\r\nother=1\r\nsnapToWebSafe=false\r\n"},
    {"the last of duplicates is the one changed", "[Picker]\nsnapToWebSafe=a\nsnapToWebSafe=b\n",
     kSnap, "c", "[Picker]\nsnapToWebSafe=a\nsnapToWebSafe=c\n"},
    {"a key found in [General] keeps its place", "[General]\nPicker\\snapToWebSafe=true\n", kSnap,
     "false", "[General]\nPicker\\snapToWebSafe=false\n"},
    {"a nested key", "", "Window/main/geometry", "1,2", "[Window]\nmain\\geometry=\"1,2\"\n"},
    {"the General section", "", "General/x", "1", "[%General]\nx=1\n"},
    {"keys and sections are percent-encoded", "", "日本 é/a=b;[c]#", "v",
     "[%U65E5%U672C%20%E9]\na%3Db%3B%5Bc%5D%23=v\n"},
    {"values are escaped and quoted as QSettings does", "", "S/k",
     " a;\"b\"\\\n\t\x01"
     "1@",
     "[S]\nk=\" a;\\\"b\\\"\\\\\\n\\t\\x1\\x31@\"\n"},
    {"a leading @ is doubled", "", "S/k", "@x", "[S]\nk=@@x\n"},
    {"garbage is kept byte for byte", "\0\xff[[=\n=\x01\n[Picker\nsnapToWebSafe"s, kSnap, "false",
     "\0\xff[[=\n=\x01\n[Picker\nsnapToWebSafe=false\nsnapToWebSafe"s},
    {"a byte order mark is kept", "\xEF\xBB\xBF[A]\n", kSnap, "false",
     "\xEF\xBB\xBF[A]\n\n[Picker]\nsnapToWebSafe=false\n"},
};

TEST(ConfText, ChangesOneLineAndKeepsTheRest) {
    for (const WriteCase& c : kWriteCases) {
        const std::optional<std::string> after = withConfValue(c.before, c.key, c.value);
        // Must come before the dereferences below. A failed ASSERT leaves the whole test, so later
        // rows do not run.
        ASSERT_TRUE(after) << c.what;
        EXPECT_EQ(*after, c.after) << c.what;
        EXPECT_EQ(confValue(*after, c.key), c.value) << c.what;
        // Writing the value already there must give back the same bytes; otherwise every save
        // would alter the file again.
        EXPECT_EQ(withConfValue(*after, c.key, c.value), after) << c.what << ": not stable";
    }
}

TEST(ConfText, AnyUtf8KeyAndValueRoundTrip) {
    // Names that could be mistaken for the format's own encoding are included: "S/%41" must not
    // turn into "S/A", and General/x and %General/x are different sections.
    const std::string keys[] = {
        kSnap,         "Window/main/geometry",
        "General/x",   "general/y",
        "Sp ace/k ey", "a=b/c;d",
        "[x]/#y",      "日本/語",
        "Emoji/😀",     "S/%41",
        "S/%U0041",    "S/back\\slash",
        "S/new\nline", "S/\t",
        "S/\0"s,       "%General/x",
        "S/ lead",     "S/\x7f",
        "a/b/c/d/e",   "S/@",
    };
    // "\\x41" is a backslash followed by x41 and must not come back as "A". Some literals are
    // split because C++ would otherwise take the next digit into the escape: "\x01" followed by
    // "2" would become the single escape \x012.
    const std::string values[] = {
        "",
        "plain",
        " lead",
        "trail ",
        "a;b",
        "a,b",
        "a=b",
        "#x",
        "[x]",
        "x]",
        "\"q\"",
        "\\",
        "ends\\",
        "line\nbreak",
        "cr\rlf",
        "\ttab",
        "nul\0"s + "1f",
        "\x01"
        "2",
        "@at",
        "@@",
        "日本語",
        "é",
        "😀",
        "\x7f",
        ";",
        "  ",
        std::string(10000, 'v'),
        "\\x41",
        "\\0",
        "%41",
        "\"",
        "a\" ; b",
    };
    // Keys under S join a section that exists, the others add a new one. Neither Other/k nor S/j
    // is in the list of keys, so both must keep their values through every write.
    const std::string base = "; kept\n[Other]\nk=1\n[S]\nj=2\n";
    for (const std::string& key : keys) {
        for (const std::string& value : values) {
            // Names the pair in each failure message, as the checks inside the loops are the same
            // for all pairs.
            SCOPED_TRACE("key '" + key + "' value '" + value + "'");
            const std::optional<std::string> text = withConfValue(base, key, value);
            ASSERT_TRUE(text);
            EXPECT_EQ(confValue(*text, key), value);
            EXPECT_EQ(confValue(*text, "Other/k"), "1");
            EXPECT_EQ(confValue(*text, "S/j"), "2");
            // Everything before [S] must stay byte for byte, because new lines belong in [S] or
            // after it.
            EXPECT_TRUE(text->starts_with("; kept\n[Other]\nk=1\n"));
            EXPECT_EQ(withConfValue(*text, key, value), text);
        }
    }
}

TEST(ConfText, RefusesKeysAndValuesItCannotKeep) {
    // A key needs at least two parts, none of them empty, in valid UTF-8. The bytes \xc0\xaf are
    // an overlong form of "/", and \xed\xa0\x80 encodes the surrogate U+D800; UTF-8 allows
    // neither.
    const std::string keys[] = {"",           "snapToWebSafe",  "/k", "S/",  "S//k", "\xff/k",
                                "S/\xc0\xaf", "S/\xed\xa0\x80", "/",  "S/k/"};
    for (const std::string& key : keys) {
        EXPECT_FALSE(isConfKey(key)) << key;
        EXPECT_EQ(withConfValue("[S]\nk=1\n", key, "v"), std::nullopt) << key;
        // Reading refuses the same keys as writing, and answers as if the key were absent.
        EXPECT_EQ(confValue("[S]\nk=1\n", key), std::nullopt) << key;
    }
    // These are a stray byte, a sequence cut short, a surrogate, U+110000 just past the last code
    // point, two overlong slashes and a lone continuation byte. Reading turns bad bytes into
    // U+FFFD, so such a value could not come back as it was given.
    const std::string values[] = {"\xff",     "a\xc3",        "\xed\xa0\x80", "\xf4\x90\x80\x80",
                                  "\xc0\xaf", "\xe0\x80\xaf", "\x80"};
    for (const std::string& value : values) {
        EXPECT_FALSE(isConfValue(value)) << value;
        EXPECT_EQ(withConfValue("[S]\nk=1\n", "S/k", value), std::nullopt) << value;
    }
}

} // namespace
