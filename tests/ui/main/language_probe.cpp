#include "ui/common/Language.h"

#include <QLocale>

#include <cstdio>

// Prints the locale's first UI language and the interface language the rule gives, as the
// program sees them before its QApplication exists.
int main() {
    const QStringList languages = QLocale::system().uiLanguages();
    const QString first = languages.isEmpty() ? QString() : languages.first();
    std::printf("%s %s\n", qPrintable(first), systemLanguage() == Language::Japanese ? "ja" : "en");
    return 0;
}
