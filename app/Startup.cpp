/*
 * Answers the options that end the program at once and tests the command line for the splash
 * switch. The first argument starting with two dashes decides the output and the exit status;
 * others, such as /pas, are passed over. The usage and error texts each go through a short-lived
 * translator and fall back to the Japanese source.
 */
#include "app/Startup.h"

#include "app/Version.h"
#include "platform/ProgramInfo.h"

#include <QString>
#include <QTranslator>

#include <cstdio>
#include <cstring>

namespace {

// Must equal the context in QT_TRANSLATE_NOOP below, or the lookup finds no entry and the Japanese
// source is printed.
const char* const kContext = "Startup";
const char* const kUsage = QT_TRANSLATE_NOOP(
    "Startup", "使い方: tintwell [--help] [--version] [--] [/pas]\n"
               "Tintwell は Web ページの配色を Web セーフカラーから選びます。\n"
               "  /pas       スプラッシュを出さずに起動する\n"
               "  --help     この説明を表示して終了する\n"
               "  --version  バージョンを表示して終了する\n"
               "  --         オプションの終わり: 後に続くものがコマンドライン\n"
               "Wayland のデスクトップで X サーバー (XWayland) が応答するときは X11 の\n"
               "プログラムとして動き、位置を保ち常に手前にできます。自分で選ぶには\n"
               "QT_QPA_PLATFORM=wayland (または xcb) を設定します。\n");
//: %1 is the option as given
const char* const kUnknownOption =
    QT_TRANSLATE_NOOP("Startup", "tintwell: 不明なオプション '%1'\n");

// The command line is answered before the QApplication exists, where no translator can be
// installed; the texts go through one of their own.
QString translated(const char* source, Language language) {
    const std::unique_ptr<QTranslator> translator = loadTranslator(language);
    const QString text = translator ? translator->translate(kContext, source) : QString();
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}

} // namespace

std::string usageText(Language language) {
    return translated(kUsage, language).toStdString();
}

bool skipsSplash(const std::string& commandLine) {
    const std::size_t start = commandLine.find_first_not_of(' ');
    // substr() throws when its start is npos, so an all-space line becomes an empty text here. "
    // /password" is cut to "/pas" and counts; "/PAS" does not.
    const std::string text = start == std::string::npos ? std::string() : commandLine.substr(start);
    return text.substr(0, 4) == "/pas";
}

std::optional<int> answerCommandLine(int argc, const char* const* argv, Language language) {
    const int end = endOfOptions(argc, argv);
    for (int i = 1; i < end; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(usageText(language).c_str(), stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Tintwell %d.%d\n", kVersionMajor, kVersionMinor);
            return 0;
        }
        // Comes after the two known options, which start with two dashes as well. With "--foo
        // --help" the loop ends here at "--foo" and gives 2.
        if (std::strncmp(argv[i], "--", 2) == 0) {
            const QString message =
                translated(kUnknownOption, language).arg(QString::fromLocal8Bit(argv[i]));
            std::fputs((message.toStdString() + usageText(language)).c_str(), stderr);
            return 2;
        }
    }
    return std::nullopt;
}
