#include "app/Startup.h"
#include "platform/ProgramInfo.h"
#include "ui/main/Module.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(SplashSwitch, OnlyPasAtTheStartSkips) {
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
    const char* argv[] = {"tintwell", "/pas", "two words", "x"};
    EXPECT_EQ(commandLineText(4, argv), "/pas two words x");
    EXPECT_EQ(commandLineText(1, argv), "");
}

// What follows the first "--" is the command line, and no option of ours or of Qt's.
TEST(CommandLine, EndOfOptionsStartsTheCommandLine) {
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

TEST(ColourDepth, IsPlanesTimesTwoToTheBits) {
    EXPECT_EQ(colorDepthText(8, 1), "256");
    EXPECT_EQ(colorDepthText(16, 1), "65536");
    EXPECT_EQ(colorDepthText(24, 1), "16777216");
    EXPECT_EQ(colorDepthText(32, 1), "4294967296");
    EXPECT_EQ(colorDepthText(4, 4), "64");
}

} // namespace
