#include "settings/UserSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Values by "Section/key", as the windows of the program's own keep their things.
TEST(UserSettings, ValuesByKeyComeBackAsWritten) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    UserSettings settings(UserSettings::fileIn(folder.path().toStdString()));
    EXPECT_FALSE(settings.value("SchemeWindow/target"));
    ASSERT_TRUE(settings.setValue("SchemeWindow/target", "Lc75"));
    // Base64 and list separators survive the file's own quoting.
    ASSERT_TRUE(settings.setValue("SchemeWindow/geometry", "AdnQywADAAA+/w==, 2"));
    const UserSettings again(UserSettings::fileIn(folder.path().toStdString()));
    EXPECT_EQ(again.value("SchemeWindow/target"), "Lc75");
    EXPECT_EQ(again.value("SchemeWindow/geometry"), "AdnQywADAAA+/w==, 2");
    EXPECT_FALSE(again.value("SchemeWindow/other"));
    // The options already kept stay.
    ASSERT_TRUE(settings.setSnapToWebSafe(false));
    EXPECT_FALSE(again.snapToWebSafe());
    EXPECT_EQ(again.value("SchemeWindow/target"), "Lc75");
}

TEST(UserSettings, NoFileKeepsNothing) {
    UserSettings nowhere;
    EXPECT_FALSE(nowhere.setValue("SchemeWindow/target", "AA"));
    EXPECT_FALSE(nowhere.value("SchemeWindow/target"));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A plain file where the folder should be.
    const std::filesystem::path blocked = std::filesystem::path(folder.path().toStdString()) / "x";
    std::ofstream(blocked) << "not a folder";
    UserSettings unwritable(UserSettings::fileIn(blocked));
    EXPECT_FALSE(unwritable.setValue("SchemeWindow/target", "AA"));
    EXPECT_FALSE(unwritable.value("SchemeWindow/target"));
}

} // namespace
