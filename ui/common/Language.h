#pragma once

#include <QString>
#include <QStringView>
#include <QTranslator>

#include <memory>

// The language of the interface. Japanese is the source language of every text.
enum class Language { Japanese, English };

// Japanese for a Japanese UI language and for the C or POSIX locale (with or without a
// codeset, or none at all); English for any other.
Language languageForUiLanguage(QStringView uiLanguage);

// The rule applied to the first UI language of the locale, which follows LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG. Needs no QCoreApplication.
Language systemLanguage();

// The translation of the interface's texts, or nullptr for Japanese, which needs none.
std::unique_ptr<QTranslator> loadTranslator(Language language);

// The help file for the language, relative to the program directory.
QString helpFileName(Language language);
