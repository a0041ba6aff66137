/*
 * Reduces a locale name to one of two interface languages and finds the translation and help file
 * that go with it. systemLanguage() passes the first UI language through languageForUiLanguage(),
 * and its result is what loadTranslator() and helpFileName() take. The functions share no state.
 */
#include "ui/common/Language.h"

#include <QLocale>
#include <QTranslator>

Language languageForUiLanguage(QStringView uiLanguage) {
    // "ja-JP", "ja_JP.UTF-8", "C.UTF-8", "POSIX": only the part before the first separator.
    qsizetype end = 0;
    // "ja_JP.UTF-8" stops at the underscore and leaves "ja", while "jam" stays whole and gives
    // English.
    while (end < uiLanguage.size() && uiLanguage[end].isLetter()) {
        ++end;
    }
    const QStringView language = uiLanguage.first(end);
    const bool japanese = language.compare(u"ja", Qt::CaseInsensitive) == 0;
    const bool neutral = language.isEmpty() || language.compare(u"C", Qt::CaseInsensitive) == 0 ||
                         language.compare(u"POSIX", Qt::CaseInsensitive) == 0 ||
                         language.compare(u"und", Qt::CaseInsensitive) == 0;
    return japanese || neutral ? Language::Japanese : Language::English;
}

Language systemLanguage() {
    const QStringList languages = QLocale::system().uiLanguages();
    return languageForUiLanguage(languages.isEmpty() ? QString() : languages.first());
}

std::unique_ptr<QTranslator> loadTranslator(Language language) {
    if (language == Language::Japanese) {
        return nullptr;
    }
    auto translator = std::make_unique<QTranslator>();
    // A failed load also gives nullptr, so callers cannot tell it from Japanese.
    if (!translator->load(QStringLiteral(":/i18n/tintwell_en.qm"))) {
        return nullptr;
    }
    return translator;
}

QString helpFileName(Language language) {
    return language == Language::English ? QStringLiteral("en/tintwell.hlp")
                                         : QStringLiteral("tintwell.hlp");
}
