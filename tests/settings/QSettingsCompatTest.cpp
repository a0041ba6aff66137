// The one settings test that links Qt: the files QSettings wrote before must read the same, and
// what we write must read in QSettings as we meant it.
#include "TestSupport.h"
#include "settings/UserSettings.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;

// The length is passed because one value in kOptions holds a NUL, at which a conversion from a
// plain C string would stop.
QString q(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string s(const QString& text) {
    return text.toUtf8().toStdString();
}

// Keys as QSettings keeps them: it folds a "general" section into "General" itself.
const std::vector<std::pair<std::string, std::string>> kOptions = {
    {"Picker/snapToWebSafe", "false"},
    {"Window/main/geometry", "10,20,300,200"},
    {"Window/state", " lead and trail "},
    {"General/x", "@at"},
    {"Menus/last choice", "a;b=c #d [e]"},
    {"Menus/quotes", "\"q\" \\ back"},
    {"Text/lines", "one\ntwo\r\tthree"},
    {"Text/controls", "nul\0"s + "1f\x01"
                                 "2\x7f"},
    {"日本 é/語 キー", "日本語 é 😀"},
    {"Emoji/😀", "smile"},
    {"S/%41", "%41"},
    {"S/a=b;[c]#", ""},
    {"S/@", "@@"},
};

TEST(QSettingsCompat, WhatQSettingsWroteReadsAsQSettingsReadsIt) {
    TempDir dir;
    const auto file = dir / "tintwell.conf";
    {
        QSettings settings(q(file.string()), QSettings::IniFormat);
        for (const auto& [key, value] : kOptions) {
            settings.setValue(q(key), q(value));
        }
        settings.setValue(QStringLiteral("Flags/on"), true);
        // Writes the file now, so that status() reports on the write as well; UserSettings and the
        // second QSettings below read it from disk.
        settings.sync();
        ASSERT_EQ(settings.status(), QSettings::NoError);
    }
    const QSettings reread(q(file.string()), QSettings::IniFormat);
    const UserSettings ours(file);
    for (const QString& key : reread.allKeys()) {
        EXPECT_EQ(ours.value(s(key)), s(reread.value(key).toString())) << s(key);
    }
    // Guards the loop above, which would pass on an empty key list: the 13 options and Flags/on
    // make 14.
    EXPECT_EQ(reread.allKeys().size(), qsizetype(kOptions.size() + 1));
    EXPECT_EQ(ours.value("Flags/on"), "true");
}

TEST(QSettingsCompat, TheOldSnapFileReadsTheSame) {
    TempDir dir;
    const auto file = dir / "tintwell.conf";
    for (const bool on : {false, true}) {
        {
            // The inner scope matters: the destructor writes the pending value before UserSettings
            // opens the file.
            QSettings settings(q(file.string()), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Picker/snapToWebSafe"), on);
        }
        EXPECT_EQ(UserSettings(file).snapToWebSafe(), on);
    }
}

TEST(QSettingsCompat, WhatWeWriteReadsInQSettingsAsMeant) {
    TempDir dir;
    const auto file = dir / "tintwell.conf";
    UserSettings ours(file);
    for (const auto& [key, value] : kOptions) {
        ASSERT_TRUE(ours.setValue(key, value)) << key;
    }
    // Must stay apart from General/x, although the two section names differ only in case; the key
    // count at the end would show a merge.
    ASSERT_TRUE(ours.setValue("general/y", "lower-case section"));
    const QSettings settings(q(file.string()), QSettings::IniFormat);
    ASSERT_EQ(settings.status(), QSettings::NoError);
    for (const auto& [key, value] : kOptions) {
        // QSettings takes unquoted commas as a list, and toString() of a list of several items is
        // empty, so "10,20,300,200" passes only if we quoted it. In the same way the spaces around
        // " lead and trail " would be trimmed.
        EXPECT_EQ(s(settings.value(q(key)).toString()), value) << key;
    }
    EXPECT_EQ(settings.value(QStringLiteral("general/y")).toString(),
              QStringLiteral("lower-case section"));
    EXPECT_EQ(settings.allKeys().size(), qsizetype(kOptions.size() + 1));
}

} // namespace
