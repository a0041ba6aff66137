/*
 * Turns a palette's faults, a system error or the outcome of a read into a sentence for the user.
 * The functions keep no state and share one translation context; readProblem leans on the other
 * two, so a file that is too large or can't be read is described in the same words wherever it
 * turns up. An empty string from paletteProblem or readProblem means there is nothing to tell.
 */
#include "ui/scheme/FileText.h"

#include "colour/Target.h"

#include <QCoreApplication>

namespace {

// No QObject class stands behind these functions, so the context their strings are translated
// under is named by hand.
QString tr(const char* source, const char* comment = nullptr) {
    return QCoreApplication::translate("FileText", source, comment);
}

} // namespace

namespace FileText {

// Role 0 is the background and is translated; the others index kRoleNames one lower, so role 2
// reads kRoleNames[1]. The index is not checked: the caller keeps role within 0 to 4.
QString entryName(int role) {
    if (role == 0) {
        //: The background's name in a palette file and in messages about one
        return tr("背景色");
    }
    return QString::fromLatin1(kRoleNames[size_t(role - 1)]);
}

QString paletteProblem(const PaletteProblem& problem) {
    using Kind = PaletteProblem::Kind;
    // There is no default, so a compiler can warn when a Kind is added without words; the return
    // after the switch serves a value outside the enum.
    switch (problem.kind) {
    case Kind::None:
        return {};
    case Kind::TooLarge:
        return tr("ファイルが大きすぎます (64 KBまで)。ページの配色のパレットは数百バイトです。");
    case Kind::Binary:
        return tr("テキストのファイルではありません (NULバイトがあります)。");
    case Kind::NoHeader:
        return tr("GIMPパレットではありません。1行目が「GIMP Palette」ではありません。");
    case Kind::NotUtf8:
        return tr("%1行目: 名前がUTF-8のテキストではありません。").arg(problem.line);
    case Kind::BadEntry:
        return tr("%1行目: 「赤 緑 青 名前」の形ではありません。").arg(problem.line);
    case Kind::OutOfRange:
        return tr("%1行目: 色の値が0から255の範囲にありません。").arg(problem.line);
    case Kind::TooManyEntries:
        return tr("色が多すぎます (%1色まで)。ページの配色は5色です。").arg(kMaxPaletteEntries);
    case Kind::UnknownName:
        //: %1 the line; the names are those of the page's colours in either language
        return tr("%1行目: 色の名前が、背景色 (Background)、Text、Link、Vlink、Alink "
                  "のどれでもありません。")
            .arg(problem.line);
    case Kind::MissingRole:
        // A colour that is absent belongs to no line, so this message names the role alone.
        return tr("%1 という名前の色がありません。").arg(entryName(problem.role));
    case Kind::RepeatedRole:
        return tr("%1行目: %2 という名前の色が2つ目です。")
            .arg(problem.line)
            .arg(entryName(problem.role));
    }
    return {};
}

// Expects a real failure, since success has no words of its own here. Conditions not listed below
// give the error's own message, untranslated.
QString fileError(std::error_code error) {
    // The system's code is mapped to its portable condition first, so one comparison with
    // std::errc serves whatever category the code came from.
    const std::error_condition condition = error.default_error_condition();
    if (condition == std::errc::permission_denied) {
        return tr("そこに書き込む権限、または読む権限がありません。");
    }
    // Kept apart from permission_denied, since this one is told as a matter of whose file it is.
    if (condition == std::errc::operation_not_permitted) {
        return tr("そこにあるのはあなたのファイルではありません (ほかのユーザーのリンクなど)。");
    }
    if (condition == std::errc::file_exists) {
        return tr("同じ名前のものがもうあります。");
    }
    if (condition == std::errc::is_a_directory) {
        return tr("その名前のフォルダーがあります。");
    }
    if (condition == std::errc::invalid_argument) {
        return tr("普通のファイルではありません。");
    }
    if (condition == std::errc::too_many_symbolic_link_levels) {
        return tr("リンクの先がまたリンクです。");
    }
    if (condition == std::errc::no_space_on_device) {
        return tr("ディスクがいっぱいです。");
    }
    if (condition == std::errc::read_only_file_system) {
        return tr("読み取り専用のファイルシステムです。");
    }
    if (condition == std::errc::no_such_file_or_directory) {
        return tr("そのファイルかフォルダーがありません。");
    }
    return QString::fromStdString(error.message());
}

QString readProblem(const OwnFileRead& read) {
    using Status = OwnFileRead::Status;
    switch (read.status) {
    case Status::Read:
        return {};
    case Status::Missing:
        return tr("そのファイルがありません。");
    case Status::Refused:
        return tr("普通のファイルではないので読みません。");
    case Status::TooLarge:
        // Borrows the palette's words for the size limit; that message uses neither the line nor
        // the role, hence the zeros.
        return paletteProblem({PaletteProblem::Kind::TooLarge, 0, 0});
    case Status::Failed:
        return fileError(read.error);
    }
    return {};
}

} // namespace FileText
