/*
 * Tests the start-up helpers by direct calls, without opening a window. The command line takes two
 * paths: answerCommandLine deals with the options before the first "--" and returns an exit
 * status, or nothing when the program should go on, while commandLineText joins the arguments into
 * one text whose start skipsSplash examines. The rest covers the usage text in both languages, the
 * executable's path and directory, and the colour count.
 */
#include "app/Startup.h"
#include "platform/ProgramInfo.h"
#include "ui/main/RunEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The options a usage text lists: its lines that start with two spaces.
std::set<std::string> listedOptions(const std::string& usage) {
    std::set<std::string> options;
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        // With position 0, rfind tests only the start of the line. The first word is then taken,
        // so "  --help  text" would give "--help"; a wrapped line indented this way would add its
        // first word too.
        if (line.rfind("  ", 0) == 0) {
            std::istringstream words(line);
            std::string option;
            words >> option;
            options.insert(option);
        }
    }
    return options;
}

// Answered before the QApplication exists, as here: the English text comes from the
// embedded translation all the same.
TEST(Usage, InEachLanguageListsTheSameOptions) {
    const std::string japanese = usageText(Language::Japanese);
    const std::string english = usageText(Language::English);
    EXPECT_EQ(japanese.rfind("使い方: tintwell [--help] [--version] [--] [/pas]\n", 0), 0u)
        << japanese;
    EXPECT_EQ(english.rfind("Usage: tintwell [--help] [--version] [--] [/pas]\n", 0), 0u)
        << english;
    const std::set<std::string> options{"/pas", "--help", "--version", "--"};
    EXPECT_EQ(listedOptions(japanese), options);
    EXPECT_EQ(listedOptions(english), options);
}

TEST(Usage, AnUnknownOptionIsNamedInTheLanguage) {
    const char* argv[] = {"tintwell", "--frobnicate"};
    for (const Language language : {Language::Japanese, Language::English}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(answerCommandLine(2, argv, language), 2);
        const std::string error = testing::internal::GetCapturedStderr();
        // The whole of standard error is compared: one line naming the option, then the full usage
        // text in the same language.
        EXPECT_EQ(error,
                  (language == Language::English ? "tintwell: unknown option '--frobnicate'\n"
                                                 : "tintwell: 不明なオプション '--frobnicate'\n") +
                      usageText(language));
    }
}

TEST(SplashSwitch, OnlyPasAtTheStartSkips) {
    // Only leading spaces are passed over, not a tab, and the case must match. What follows the
    // four characters doesn't matter, so "/pass" skips the splash as well, while "/pa" is too
    // short.
    const struct {
        const char* commandLine;
        bool skips;
    } cases[] = {
        {"/pas", true},  {"  /pas", true}, {"/pass", true},   {"/pas x", true},
        {"/PAS", false}, {"-pas", false},  {"x /pas", false}, {"/pa", false},
        {"", false},     {"   ", false},   {" /pa", false},   {"\t/pas", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(skipsSplash(c.commandLine), c.skips) << '"' << c.commandLine << '"';
    }
}

TEST(CommandLine, ArgumentsAreJoinedBySingleSpaces) {
    // The program's name is left out, and an argument that holds a space is joined without quotes,
    // so its bounds are lost in the text.
    const char* argv[] = {"tintwell", "/pas", "two words", "x"};
    EXPECT_EQ(commandLineText(4, argv), "/pas two words x");
    EXPECT_EQ(commandLineText(1, argv), "");
}

// What follows the first "--" is the command line, and no option of ours or of Qt's.
TEST(CommandLine, EndOfOptionsStartsTheCommandLine) {
    // Without a "--" the text is made of the arguments after the program's name; with one,
    // anything before it is dropped, so "/pas" followed by "--" gives an empty text and the splash
    // stays.
    const struct {
        std::vector<const char*> argv;
        const char* text;
        bool skips;
    } cases[] = {
        {{"tintwell", "--", "/pas"}, "/pas", true},
        {{"tintwell", "-platform", "xcb", "--", "/pas"}, "/pas", true},
        {{"tintwell", "--", "--", "/pas"}, "-- /pas", false},
        {{"tintwell", "--", " /pas", "x"}, " /pas x", true},
        {{"tintwell", "/pas", "--"}, "", false},
        {{"tintwell", "--"}, "", false},
        {{"tintwell", "--", "--help"}, "--help", false},
        {{"tintwell", "x", "--", "/pas"}, "/pas", true},
    };
    for (const auto& c : cases) {
        const std::string text = commandLineText(int(c.argv.size()), c.argv.data());
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(skipsSplash(text), c.skips) << text;
    }
}

TEST(CommandLine, OnlyOptionsBeforeTheEndAreAnswered) {
    // No status means that start-up goes on, 0 that help or the version was given, and 2 that an
    // option is unknown. "---" is not the end marker but an unknown option.
    const struct {
        std::vector<const char*> argv;
        std::optional<int> status;
    } cases[] = {
        {{"tintwell", "--"}, std::nullopt},
        {{"tintwell", "--", "--help"}, std::nullopt},
        {{"tintwell", "--", "--version"}, std::nullopt},
        {{"tintwell", "--", "--frobnicate"}, std::nullopt},
        {{"tintwell", "/pas", "--", "--frobnicate"}, std::nullopt},
        {{"tintwell", "--help", "--"}, 0},
        {{"tintwell", "--version", "--", "x"}, 0},
        {{"tintwell", "--frobnicate", "--"}, 2},
        {{"tintwell", "---"}, 2},
    };
    for (const auto& c : cases) {
        // GoogleTest allows one capture of each stream at a time, so both are ended in every round
        // before the next begins.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const std::optional<int> status = answerCommandLine(int(c.argv.size()), c.argv.data());
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.argv.back();
        if (!c.status) {
            EXPECT_EQ(out + err, "") << c.argv.back();
        }
    }
}

TEST(ProgramDirectory, EndsInExactlyOneSeparator) {
    EXPECT_EQ(withTrailingSeparator("/opt/tintwell"), "/opt/tintwell/");
    EXPECT_EQ(withTrailingSeparator("/opt/tintwell/"), "/opt/tintwell/");
    EXPECT_EQ(withTrailingSeparator("/"), "/");
    const std::string here = withTrailingSeparator(executableDirectory(nullptr));
    EXPECT_EQ(here.back(), '/');
    EXPECT_NE(here.substr(0, here.size() - 1).back(), '/');
}

// What a session manager gets as the restart command's first word.
TEST(ProgramPath, IsTheRunningExecutablesAbsolutePath) {
    const std::filesystem::path path = executablePath("relative/name");
    EXPECT_TRUE(path.is_absolute());
    // The relative name passed in does not show in the result. This check ties the test to its
    // executable's name, so renaming that means changing it here.
    EXPECT_EQ(path.filename(), "app_test");
    EXPECT_EQ(path.parent_path().string(), executableDirectory(nullptr));
}

TEST(ColourDepth, IsPlanesTimesTwoToTheBits) {
    EXPECT_EQ(colorDepthText(8, 1), "256");
    EXPECT_EQ(colorDepthText(16, 1), "65536");
    EXPECT_EQ(colorDepthText(24, 1), "16777216");
    // 2 to the 32nd is one more than a 32-bit unsigned integer can hold, so the count needs a
    // wider type.
    EXPECT_EQ(colorDepthText(32, 1), "4294967296");
    EXPECT_EQ(colorDepthText(4, 4), "64");
}

} // namespace
