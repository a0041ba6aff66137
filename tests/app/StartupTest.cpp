#include "app/Startup.h"
#include "platform/ProgramInfo.h"
#include "ui/main/Module.h"

#include <gtest/gtest.h>

#include <filesystem>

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
    EXPECT_EQ(path.filename(), "app_test");
    EXPECT_EQ(path.parent_path().string(), executableDirectory(nullptr));
}

TEST(ColourDepth, IsPlanesTimesTwoToTheBits) {
    EXPECT_EQ(colorDepthText(8, 1), "256");
    EXPECT_EQ(colorDepthText(16, 1), "65536");
    EXPECT_EQ(colorDepthText(24, 1), "16777216");
    EXPECT_EQ(colorDepthText(32, 1), "4294967296");
    EXPECT_EQ(colorDepthText(4, 4), "64");
}

} // namespace
