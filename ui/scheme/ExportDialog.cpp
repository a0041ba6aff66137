/*
 * Shows a list of texts and lets the chosen one be read, copied or saved. A row chosen in the
 * list, or a change the controller signals, leads to refresh, which makes the text afresh through
 * the choice's function; copying and saving never read the preview back. Saving does not block:
 * saveChosen opens the desktop's dialog, its fileSelected signal calls saveTo, and a failure opens
 * a message box. The list's row is the index into choices_, so the two must be replaced together,
 * as setChoices does.
 */
#include "ui/scheme/ExportDialog.h"

#include "colour/Outputs.h"
#include "settings/ChosenFile.h"
#include "ui/main/ColourFormatMenu.h"
#include "ui/main/PageController.h"
#include "ui/scheme/FileText.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Offered as the file's base name. A file saved under it unchanged hands "tintwell" to the text
// function, where the preview hands it "Tintwell".
constexpr const char* kDefaultName = "tintwell";

} // namespace

// The controller is kept by reference and must outlive the dialog. Widgets and connections are
// made before setChoices runs near the end, since filling the list sets off refresh, which writes
// to the preview and to two of the buttons.
ExportDialog::ExportDialog(PageController& controller, const QString& title,
                           std::vector<ExportChoice> choices, QWidget* parent)
    : QDialog(parent), controller_(controller) {
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(title);
    auto* listLabel = new QLabel(tr("形式(&F):"), this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("formatList"));
    list_->setToolTip(tr("書き出す形式"));
    listLabel->setBuddy(list_);
    auto* previewLabel = new QLabel(tr("内容(&V):"), this);
    preview_ = new QPlainTextEdit(this);
    preview_->setObjectName(QStringLiteral("exportPreview"));
    preview_->setReadOnly(true);
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    preview_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    preview_->setToolTip(tr("コピーまたは保存する内容"));
    // Otherwise Tab would be kept by the text box, and the keyboard could not move on to the
    // buttons with it.
    preview_->setTabChangesFocus(true);
    previewLabel->setBuddy(preview_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("exportStatus"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(this);
    copyButton_ =
        buttons->addButton(tr("クリップボードにコピー(&C)"), QDialogButtonBox::ActionRole);
    copyButton_->setObjectName(QStringLiteral("copyButton"));
    copyButton_->setToolTip(tr("選んだ形式の内容をクリップボードに入れます"));
    saveButton_ = buttons->addButton(tr("保存(&S)…"), QDialogButtonBox::ActionRole);
    saveButton_->setObjectName(QStringLiteral("saveButton"));
    saveButton_->setToolTip(tr("選んだ形式の内容をファイルに保存します"));
    closeButton_ = buttons->addButton(tr("閉じる"), QDialogButtonBox::RejectRole);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setToolTip(tr("このウィンドウを閉じます (Escape)"));
    for (QPushButton* button : {copyButton_, saveButton_, closeButton_}) {
        // Push buttons in a QDialog are auto-default, so Enter pressed in the list would otherwise
        // set one of them off.
        button->setAutoDefault(false);
    }

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(listLabel);
    listColumn->addWidget(list_, 1);
    auto* previewColumn = new QVBoxLayout;
    previewColumn->addWidget(previewLabel);
    previewColumn->addWidget(preview_, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(listColumn, 1);
    columns->addLayout(previewColumn, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(status_);
    layout->addWidget(buttons);

    // A screen reader chooses an item by selecting it, which leaves the current item as it was.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        // An emptied selection, as when the list is cleared, is no choice and leaves the current
        // item alone.
        const QList<QListWidgetItem*> selected = list_->selectedItems();
        if (!selected.isEmpty() && list_->currentItem() != selected.first()) {
            list_->setCurrentItem(selected.first());
        }
    });
    connect(list_, &QListWidget::currentRowChanged, this, &ExportDialog::refresh);
    connect(copyButton_, &QPushButton::clicked, this, &ExportDialog::copyChosen);
    connect(saveButton_, &QPushButton::clicked, this, &ExportDialog::saveChosen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A page export is rendered from both the page and the copy options, so a change of either
    // must renew the preview.
    connect(&controller_, &PageController::changed, this, &ExportDialog::refresh);
    connect(&controller_, &PageController::optionsChanged, this, &ExportDialog::refresh);
    setChoices(std::move(choices));
    const int unit = fontMetrics().averageCharWidth();
    // At least 90 average characters wide and 50 such widths high, or the layout's own wish where
    // that is larger.
    resize(std::max(sizeHint().width(), unit * 90), std::max(sizeHint().height(), unit * 50));
}

ExportDialog::~ExportDialog() = default;

// Each choice renders when its text is asked for, not here, so it follows the page. The functions
// hold the controller by reference and must not be called after it is gone.
std::vector<ExportChoice> ExportDialog::pageChoices(PageController& controller) {
    std::vector<ExportChoice> choices;
    for (const Output& output : outputs()) {
        if (output.fileSuffix.empty()) {
            continue;
        }
        // The function keeps this pointer after the loop, which needs outputs() to refer to rows
        // that last as long as the choices do.
        const Output* row = &output;
        choices.push_back(
            {outputLabel(output),
             QString::fromLatin1(output.fileSuffix.data(), qsizetype(output.fileSuffix.size())),
             [&controller, row](const QString& name) {
                 // The options are read at each call, and the name replaces the palette's in this
                 // copy alone; the controller's own options stay as they were.
                 CopyOptions options = controller.copyOptions();
                 options.paletteName = name.toStdString();
                 return QString::fromStdString(row->render(controller.page(), options));
             },
             output.id});
    }
    return choices;
}

void ExportDialog::setChoices(std::vector<ExportChoice> choices) {
    // Read before clear(), which drops the current row; with no row yet, -1 becomes 0 and the
    // first choice is taken.
    const int previous = std::max(list_->currentRow(), 0);
    choices_ = std::move(choices);
    list_->clear();
    for (const ExportChoice& choice : choices_) {
        auto* item = new QListWidgetItem(choice.label, list_);
        item->setToolTip(tr("ファイル名の拡張子: .%1").arg(choice.fileSuffix));
    }
    // The row is kept where the new list still has it: row 3 with two new choices becomes 1. An
    // empty list gives -1, no row.
    list_->setCurrentRow(std::min(previous, int(choices_.size()) - 1));
    // Every label whole, beside the text.
    list_->setMinimumWidth(list_->sizeHintForColumn(0) + 2 * list_->frameWidth() +
                           list_->verticalScrollBar()->sizeHint().width());
    // Called outright because an empty list may bring no change of row, and so no signal to renew
    // the preview and the buttons.
    refresh();
}

// The result is -1 when no row is current, so every use of it as an index is checked against
// choices_ first.
int ExportDialog::chosen() const {
    return list_->currentRow();
}

// Goes through the list, whose change of row then renews the preview as a user's choice would.
void ExportDialog::choose(int index) {
    list_->setCurrentRow(index);
}

QString ExportDialog::shownText() const {
    return preview_->toPlainText();
}

void ExportDialog::refresh() {
    const int row = chosen();
    const bool any = row >= 0 && row < int(choices_.size());
    const QString text = any ? choices_[size_t(row)].text(QStringLiteral("Tintwell")) : QString();
    // Setting the same text again would throw away the reader's scroll position and selection at
    // every signal from the controller.
    if (text != preview_->toPlainText()) {
        preview_->setPlainText(text);
    }
    copyButton_->setEnabled(any);
    saveButton_->setEnabled(any);
}

void ExportDialog::copyChosen() {
    const int row = chosen();
    if (row < 0 || row >= int(choices_.size())) {
        return;
    }
    const ExportChoice& choice = choices_[size_t(row)];
    // A choice with no row in the table has its text made here; one with a row is handed over by
    // its id, and the controller makes the text.
    const bool copied = choice.outputId.empty()
                            ? controller_.copyText(choice.text(QStringLiteral("Tintwell")))
                            : controller_.copy(choice.outputId);
    status_->setText(copied
                         ? tr("%1 をクリップボードにコピーしました。").arg(choice.label)
                         : tr("クリップボードをほかのプログラムが使っているので、コピーできません"
                              "でした。"));
}

// The name the text is made for: the file's name without its folder and without the chosen suffix.
// With no valid row the suffix is empty and the name stays whole.
QString ExportDialog::baseName(const QString& path) const {
    QString name = QFileInfo(path).fileName();
    const int row = chosen();
    const QString suffix = row >= 0 && row < int(choices_.size())
                               ? QLatin1Char('.') + choices_[size_t(row)].fileSuffix
                               : QString();
    // The whole suffix goes, not just its last part: "night.tokens.json" loses the 12 characters
    // of ".tokens.json" and leaves "night". Case is ignored, so "NIGHT.CSS" leaves "NIGHT".
    if (!suffix.isEmpty() && name.endsWith(suffix, Qt::CaseInsensitive)) {
        name.chop(suffix.size());
    }
    return name;
}

void ExportDialog::saveChosen() {
    const int row = chosen();
    if (row < 0 || row >= int(choices_.size())) {
        return;
    }
    const ExportChoice& choice = choices_[size_t(row)];
    // The first save starts in the documents folder, or in the home folder where that is unset or
    // absent; later ones start where a file was last chosen.
    if (folder_.isEmpty()) {
        folder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder_.isEmpty() || !QDir(folder_).exists()) {
            folder_ = QDir::homePath();
        }
    }
    // The last dialog is kept after it closes, for fileDialog(), and goes when the next is made;
    // deleting it also drops its connection to saveTo.
    delete fileDialog_;
    fileDialog_ = new QFileDialog(this, tr("%1 を保存").arg(choice.label));
    fileDialog_->setObjectName(QStringLiteral("saveDialog"));
    fileDialog_->setAcceptMode(QFileDialog::AcceptSave);
    fileDialog_->setFileMode(QFileDialog::AnyFile);
    // Filters and the default suffix take the last part alone: "tokens.json" gives "json", "css"
    // stays "css". The name offered below still carries the whole suffix.
    const QString last = choice.fileSuffix.section(QLatin1Char('.'), -1);
    fileDialog_->setNameFilters(
        {tr("%1 (*.%2)").arg(choice.label, last), tr("すべてのファイル (*)")});
    fileDialog_->setDefaultSuffix(last);
    fileDialog_->setDirectory(folder_);
    fileDialog_->selectFile(QLatin1String(kDefaultName) + QLatin1Char('.') + choice.fileSuffix);
    connect(fileDialog_, &QFileDialog::fileSelected, this, [this](const QString& path) {
        // Remembered before the write, so the folder is kept even when saving fails.
        folder_ = QFileInfo(path).absolutePath();
        saveTo(path);
    });
    // Returns at once. The dialog is modal to this window, so the user can't pick another row
    // before saveTo reads the row again.
    fileDialog_->open();
}

bool ExportDialog::saveTo(const QString& path) {
    const int row = chosen();
    if (row < 0 || row >= int(choices_.size())) {
        return false;
    }
    const ExportChoice& choice = choices_[size_t(row)];
    // The text is made anew for the name chosen, so it can differ from the preview in that name.
    // The bytes stay in this variable because the view passed below only points at them.
    const QByteArray text = choice.text(baseName(path)).toUtf8();
    const std::error_code error = writeChosenFile(
        QFile::encodeName(path).toStdString(), std::string_view(text.data(), size_t(text.size())));
    if (!error) {
        status_->setText(tr("%1 に保存しました。").arg(QDir::toNativeSeparators(path)));
        return true;
    }
    status_->setText(tr("保存できませんでした。"));
    // One failure box exists at a time; the last stays for messageBox() until another failure
    // replaces it.
    delete messageBox_;
    messageBox_ =
        new QMessageBox(QMessageBox::Warning, tr("保存できません"),
                        tr("%1 に保存できませんでした。").arg(QDir::toNativeSeparators(path)),
                        QMessageBox::Ok, this);
    messageBox_->setObjectName(QStringLiteral("saveFailed"));
    messageBox_->setInformativeText(FileText::fileError(error));
    // Opened without waiting, so false is returned while the box is still on the screen.
    messageBox_->open();
    return false;
}
