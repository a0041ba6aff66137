/*
 * Checks how the interface language is chosen and what depends on the choice. Language names go
 * straight into languageForUiLanguage, which answers Japanese for ja and for the neutral locales,
 * and English for the other names tried here. The effect of the locale variables is checked from
 * outside, by starting a probe process for each environment and comparing what it prints. The last
 * test ties each language to its help file and its translator.
 */
#include "ui/common/Language.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(LanguageRule, JapaneseForJapaneseAndTheNeutralLocale) {
    struct Case {
        const char* uiLanguage;
        Language language;
    };
    // Letter case, region, script and encoding must not matter: JA, ja-Jpan-JP and ja_JP.UTF-8 all
    // come down to ja.
    const Case cases[] = {
        {"ja", Language::Japanese},
        {"ja-JP", Language::Japanese},
        {"ja-Jpan-JP", Language::Japanese},
        {"ja_JP.UTF-8", Language::Japanese},
        {"JA", Language::Japanese},
        {"C", Language::Japanese},
        {"C.UTF-8", Language::Japanese},
        {"POSIX", Language::Japanese},
        {"und", Language::Japanese},
        {"", Language::Japanese},
        {"en", Language::English},
        {"en-US", Language::English},
        {"de-DE", Language::English},
        {"zh-Hant-TW", Language::English},
        // The whole language subtag counts, not its start: Javanese and Catalan are not
        // Japanese or C.
        {"jv", Language::English},
        {"jav", Language::English},
        {"ca-ES", Language::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(languageForUiLanguage(QString::fromLatin1(c.uiLanguage)), c.language)
            << '"' << c.uiLanguage << '"';
    }
}

// Qt reads the locale's variables once per process, so each environment gets a process of
// its own: the probe, which asks as the program does before its QApplication exists.
TEST(LanguageRule, FollowsTheLocaleVariablesInTheirOrder) {
    struct Case {
        QStringList environment;
        const char* answer; // the first UI language and the interface language
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG: with LC_ALL=C the two en_US values are ignored.
    // LANGUAGE is a colon-separated list that goes before LANG, and its first entry decides.
    const Case cases[] = {
        {{}, "C ja"},
        {{"LANG=C"}, "C ja"},
        {{"LANG=POSIX"}, "C ja"},
        {{"LANG=C.UTF-8"}, "C ja"},
        {{"LANG=ja_JP.UTF-8"}, "ja-JP ja"},
        {{"LANG=ja"}, "ja ja"},
        {{"LANG=en_US.UTF-8"}, "en-US en"},
        {{"LANG=de_DE.UTF-8"}, "de-DE en"},
        {{"LANGUAGE=ja:en", "LANG=en_US"}, "ja ja"},
        {{"LANGUAGE=en:ja", "LANG=ja_JP.UTF-8"}, "en en"},
        {{"LC_MESSAGES=ja_JP.UTF-8", "LANG=en_US.UTF-8"}, "ja-JP ja"},
        {{"LC_MESSAGES=en_US.UTF-8", "LANG=ja_JP.UTF-8"}, "en-US en"},
        {{"LC_ALL=C", "LC_MESSAGES=en_US.UTF-8", "LANG=en_US.UTF-8"}, "C ja"},
        {{"LC_ALL=de_DE.UTF-8", "LANG=ja_JP.UTF-8"}, "de-DE en"},
    };
    for (const Case& c : cases) {
        QProcess probe;
        QProcessEnvironment environment;
        for (const QString& variable : c.environment) {
            // Splits at the first equals sign, so LANG=ja gives LANG and ja. The variables go into
            // an environment of their own, so an LC_ALL in the shell that runs the tests cannot
            // override a row.
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        }
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(LANGUAGE_PROBE), {});
        // The wait also returns false when the probe could not be started, and the test then stops
        // before comparing any output.
        ASSERT_TRUE(probe.waitForFinished(10000)) << c.environment.join(u' ').toStdString();
        EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(),
                  QString::fromLatin1(c.answer))
            << c.environment.join(u' ').toStdString();
    }
}

TEST(LanguageRule, EachLanguageHasItsHelpFileAndOnlyEnglishATranslation) {
    EXPECT_EQ(helpFileName(Language::Japanese), QStringLiteral("tintwell.hlp"));
    EXPECT_EQ(helpFileName(Language::English), QStringLiteral("en/tintwell.hlp"));
    // Null stands for no translator, so a caller has to allow for it.
    EXPECT_EQ(loadTranslator(Language::Japanese), nullptr);
    EXPECT_NE(loadTranslator(Language::English), nullptr);
}

} // namespace
