/*
 * Shows the colour schemes kept in a store as a list and saves, opens, renames and deletes them,
 * or takes one from a palette file. Opening, renaming and deleting work on the list's current
 * item, and whatever changes the store reloads the list from it afterwards. Schemes are stored as
 * GIMP palette text, and their colours reach the page only through the controller. Names and
 * confirmations are asked in child dialogs that open without blocking, so the work goes on in
 * callbacks once the user answers. A failure is told in a message box and in the status line, and
 * leaves the list as it was.
 */
#include "ui/scheme/SchemesDialog.h"

#include "colour/GimpPalette.h"
#include "colour/Outputs.h"
#include "settings/ChosenFile.h"
#include "ui/main/PageController.h"
#include "ui/scheme/FileText.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QColor qColour(Colour colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

// The scheme's five colours side by side, the background first and widest.
QIcon schemeIcon(const SchemeColours& colours, int height) {
    QPixmap picture(height * 3, height);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(0, 0, height, height, qColour(colours.background));
    // Half the height for each role, so four roles fill the two squares right of the background:
    // at height 16 the picture is 48 wide and the stripes start at 16, 24, 32 and 40. An odd
    // height rounds down and leaves a narrow clear strip before the frame's right edge.
    const int stripe = height / 2;
    for (int role = 0; role < kRoleCount; ++role) {
        painter.fillRect(height + role * stripe, 0, stripe, height,
                         qColour(colours.roles[size_t(role)]));
    }
    painter.setPen(QColor(128, 128, 128));
    // A one-pixel outline is drawn one pixel beyond the given width and height, so both are
    // reduced by one to keep the right and bottom edges inside the picture.
    painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
    return QIcon(picture);
}

// The tooltip text, each entry as its name, a space, # and the code. Entry name 0 is the
// background, so a role's name is found at its index plus one: role 0 is entry 1, role 3 is entry
// 4.
QString codes(const SchemeColours& colours) {
    QStringList parts{FileText::entryName(0) + QLatin1Char(' ') + QLatin1Char('#') +
                      QString::fromStdString(colours.background.code())};
    for (int role = 0; role < kRoleCount; ++role) {
        parts << FileText::entryName(role + 1) + QLatin1Char(' ') + QLatin1Char('#') +
                     QString::fromStdString(colours.roles[size_t(role)].code());
    }
    return parts.join(QStringLiteral(", "));
}

// The view only borrows the string, which must outlive it. Don't hand it a temporary whose view is
// kept past the full expression.
std::string_view viewOf(const std::string& text) {
    return text;
}

} // namespace

// The controller is held by reference and must outlive the dialog, while the store is taken over
// by value. The widgets and connections come first, as the closing reload fills the list and sets
// the buttons' state.
SchemesDialog::SchemesDialog(PageController& controller, SchemeStore store, QWidget* parent)
    : QDialog(parent), controller_(controller), store_(std::move(store)) {
    setObjectName(QStringLiteral("SchemesDialog"));
    //: The title of the window of saved schemes
    setWindowTitle(tr("配色の保存と管理"));
    auto* listLabel = new QLabel(tr("保存した配色(&L):"), this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("schemeList"));
    list_->setToolTip(tr("Return またはダブルクリックで、その配色を開きます"));
    const int swatch = fontMetrics().height();
    // The same three-to-one shape that schemeIcon paints, sized by the font so that a swatch is as
    // tall as a line of text.
    list_->setIconSize(QSize(swatch * 3, swatch));
    listLabel->setBuddy(list_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("schemesStatus"));
    status_->setWordWrap(true);

    auto button = [this](const QString& text, const char* name, const QString& tip) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setToolTip(tip);
        // Push buttons in a dialog are auto-default unless told otherwise, and Return in the list,
        // meant to open a scheme, could then press one of them as well.
        made->setAutoDefault(false);
        return made;
    };
    saveButton_ = button(tr("今の配色を保存(&S)…"), "saveButton",
                         tr("ページの背景色と4つの文字色を、名前を付けて保存します"));
    openButton_ = button(tr("開く(&O)"), "openButton",
                         tr("選んだ配色をページの背景色と文字色にします (Return)"));
    renameButton_ =
        button(tr("名前を変更(&R)…"), "renameButton", tr("選んだ配色の名前を変えます (F2)"));
    deleteButton_ = button(tr("削除(&D)"), "deleteButton", tr("選んだ配色を削除します (Delete)"));
    importButton_ = button(tr("ファイルから読み込む(&I)…"), "importButton",
                           tr("役割の名前が付いたGIMPパレット (.gpl) を配色として開きます"));
    closeButton_ = button(tr("閉じる"), "closeButton", tr("このウィンドウを閉じます (Escape)"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* made : {saveButton_, openButton_, renameButton_, deleteButton_}) {
        buttons->addWidget(made);
    }
    buttons->addSpacing(fontMetrics().height());
    buttons->addWidget(importButton_);
    buttons->addStretch(1);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(listLabel);
    listColumn->addWidget(list_, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(listColumn, 1);
    columns->addLayout(buttons);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(status_);
    layout->addLayout(closeRow);

    connect(saveButton_, &QPushButton::clicked, this, &SchemesDialog::saveCurrent);
    connect(openButton_, &QPushButton::clicked, this, &SchemesDialog::openChosen);
    connect(renameButton_, &QPushButton::clicked, this, &SchemesDialog::renameChosen);
    connect(deleteButton_, &QPushButton::clicked, this, &SchemesDialog::deleteChosen);
    connect(importButton_, &QPushButton::clicked, this, &SchemesDialog::importFile);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::itemActivated, this, &SchemesDialog::openChosen);
    // A screen reader chooses an item by selecting it, which leaves the current item as it was.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = list_->selectedItems();
        // Setting the current item selects it too, so this handler may run again; the comparison
        // ends it there.
        if (!selected.isEmpty() && list_->currentItem() != selected.first()) {
            list_->setCurrentItem(selected.first());
        }
    });
    connect(list_, &QListWidget::currentRowChanged, this, &SchemesDialog::updateButtons);
    // The shortcuts work only while the list itself has the focus. They aren't disabled along with
    // the buttons, so deleteChosen and renameChosen check for themselves that something is chosen.
    auto* deleteKey =
        new QShortcut(QKeySequence::Delete, list_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &SchemesDialog::deleteChosen);
    auto* renameKey =
        new QShortcut(QKeySequence(Qt::Key_F2), list_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(renameKey, &QShortcut::activated, this, &SchemesDialog::renameChosen);
    reload();
    // At least 70 average characters wide and 22 lines high, or larger where the layout asks for
    // it; with a 16-pixel line that is 352 pixels high.
    resize(std::max(sizeHint().width(), fontMetrics().averageCharWidth() * 70),
           std::max(sizeHint().height(), fontMetrics().height() * 22));
}

SchemesDialog::~SchemesDialog() = default;

// Rebuilds the list from the store and keeps the choice by name, since clearing destroys the
// items. A scheme that can't be read is still listed, without an icon, so it can be seen and
// deleted.
void SchemesDialog::reload() {
    const QString kept = chosenName();
    list_->clear();
    for (const std::string& name : store_.names()) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), list_);
        // Read quietly, or every unreadable file would raise a message box whenever the list is
        // rebuilt.
        if (const std::optional<SchemeColours> colours = readScheme(item->text(), true)) {
            item->setIcon(schemeIcon(*colours, list_->iconSize().height()));
            item->setToolTip(codes(*colours));
        } else {
            item->setToolTip(tr("この配色のファイルは読めません"));
        }
    }
    choose(kept);
    // The kept name is gone after a deletion or a rename, and there is none on the first fill; the
    // first row then becomes current.
    if (list_->currentRow() < 0 && list_->count() > 0) {
        list_->setCurrentRow(0);
    }
    // An empty list stays at row -1 and may send no change of row, so the buttons are set here
    // directly.
    updateButtons();
}

// The names as listed at the last reload; the store isn't asked again.
QStringList SchemesDialog::names() const {
    QStringList shown;
    for (int row = 0; row < list_->count(); ++row) {
        shown << list_->item(row)->text();
    }
    return shown;
}

QString SchemesDialog::chosenName() const {
    const QListWidgetItem* item = list_->currentItem();
    return item ? item->text() : QString();
}

// A name that isn't listed leaves the current item as it was, which reload counts on when it looks
// for a missing choice.
void SchemesDialog::choose(const QString& name) {
    const QList<QListWidgetItem*> found = list_->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty()) {
        list_->setCurrentItem(found.first());
    }
}

void SchemesDialog::updateButtons() {
    const bool any = list_->currentRow() >= 0;
    openButton_->setEnabled(any);
    renameButton_->setEnabled(any);
    deleteButton_->setEnabled(any);
    // Without a folder there is nowhere to save, and the tooltip then gives the reason in place of
    // the button's usual text.
    const bool kept = !store_.folder().empty();
    saveButton_->setEnabled(kept);
    if (!kept) {
        saveButton_->setToolTip(tr("データのフォルダーがないので、配色を保存できません"));
    }
}

// Returns as soon as the dialog is open; chosen runs later, only if the name is accepted with OK.
// It must therefore capture what it needs by value, as the caller's locals are gone by then. At
// most one name dialog exists at a time.
void SchemesDialog::askName(const QString& title, const QString& label, const QString& start,
                            const std::function<void(const QString&)>& chosen) {
    delete nameDialog_;
    nameDialog_ = new QInputDialog(this);
    nameDialog_->setObjectName(QStringLiteral("nameDialog"));
    nameDialog_->setWindowTitle(title);
    nameDialog_->setLabelText(label);
    nameDialog_->setTextValue(start);
    nameDialog_->setOkButtonText(tr("OK"));
    nameDialog_->setCancelButtonText(tr("キャンセル"));
    connect(nameDialog_, &QInputDialog::textValueSelected, this, chosen);
    nameDialog_->open();
}

void SchemesDialog::tell(const QString& title, const QString& text, const QString& reason) {
    delete messageBox_;
    messageBox_ = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    messageBox_->setObjectName(QStringLiteral("schemeMessage"));
    messageBox_->setInformativeText(reason);
    messageBox_->open();
    // The status line keeps the message readable after the box is closed.
    status_->setText(text + QLatin1Char(' ') + reason);
}

// Returns before there is an answer, so callers put everything that depends on it into confirmed,
// which is copied into the connection.
void SchemesDialog::ask(const QString& title, const QString& text, const QString& yes,
                        const std::function<void()>& confirmed) {
    delete messageBox_;
    messageBox_ = new QMessageBox(QMessageBox::Question, title, text, QMessageBox::NoButton, this);
    messageBox_->setObjectName(QStringLiteral("schemeQuestion"));
    QPushButton* yesButton = messageBox_->addButton(yes, QMessageBox::AcceptRole);
    messageBox_->addButton(tr("キャンセル"), QMessageBox::RejectRole);
    messageBox_->setDefaultButton(yesButton);
    connect(messageBox_, &QMessageBox::buttonClicked, this,
            [yesButton, confirmed](QAbstractButton* clicked) {
                // Cancelling also arrives as a clicked button, so the button is compared and only
                // the confirming one runs the action.
                if (clicked == yesButton) {
                    confirmed();
                }
            });
    messageBox_->open();
}

// Gives the name in the form the store accepts, or tells the user why it can't be used and gives
// nothing. The spaces around it are dropped before the check: " 夜 " becomes "夜", one character but
// three bytes in UTF-8, and the limit counts bytes.
std::optional<std::string> SchemesDialog::usableName(const QString& typed) {
    const std::string name = typed.trimmed().toStdString();
    if (SchemeStore::isValidName(name)) {
        return name;
    }
    tell(tr("この名前は使えません"), tr("「%1」は配色の名前に使えません。").arg(typed.trimmed()),
         tr("名前は1文字から、UTF-8で%1バイトまでです。「/」と制御文字は使えず、「.」では始められ"
            "ません。")
             .arg(SchemeStore::kMaxNameBytes));
    return std::nullopt;
}

// Fails in two ways, a file that can't be read or a text that isn't a scheme, and reason ends up
// describing the one that happened. With quiet set, the caller has to show the failure itself.
std::optional<SchemeColours> SchemesDialog::readScheme(const QString& name, bool quiet) {
    const OwnFileRead read = store_.read(name.toStdString());
    QString reason = FileText::readProblem(read);
    if (read.status == OwnFileRead::Status::Read) {
        const SchemeRead scheme = readSchemePalette(read.text);
        if (scheme.colours) {
            return scheme.colours;
        }
        // The file was read, so the reason taken from the read no longer applies and the parser's
        // problem replaces it.
        reason = FileText::paletteProblem(scheme.problem);
    }
    if (!quiet) {
        tell(tr("配色を開けません"), tr("「%1」を開けません。").arg(name), reason);
    }
    return std::nullopt;
}

// Runs in up to three steps: ask for a name, check it, and ask again if it is already listed. The
// current scheme's name is offered first, so saving over it takes only OK and the confirmation. A
// refused name ends the attempt.
void SchemesDialog::saveCurrent() {
    askName(tr("配色を保存"), tr("配色の名前(&N):"), chosenName(), [this](const QString& typed) {
        const std::optional<std::string> name = usableName(typed);
        if (!name) {
            return;
        }
        const QString shown = QString::fromStdString(*name);
        // The comparison is exact and minds case, so "Night" and "night" count as two names.
        if (names().contains(shown)) {
            ask(tr("配色を置き換えますか"),
                tr("「%1」という配色はもうあります。今の配色で置き換えますか?").arg(shown),
                tr("置き換える(&R)"), [this, shown] { saveAs(shown, true); });
            return;
        }
        saveAs(shown, false);
    });
}

bool SchemesDialog::saveAs(const QString& name, bool replace) {
    const std::string kept = name.toStdString();
    // The page's colours are taken now, at the moment of saving, not when the name was asked for.
    const std::string text = gimpPaletteText(pageColours(controller_.page()), kept,
                                             controller_.copyOptions().paletteLanguage);
    if (const std::error_code error = store_.save(kept, text, replace)) {
        tell(tr("配色を保存できません"), tr("「%1」を保存できませんでした。").arg(name),
             FileText::fileError(error));
        return false;
    }
    reload();
    // reload keeps the earlier choice, so the scheme just saved has to be chosen after it; before
    // it, a new name wouldn't be in the list yet.
    choose(name);
    status_->setText(tr("今の配色を「%1」として保存しました。").arg(name));
    return true;
}

void SchemesDialog::openChosen() {
    const QString name = chosenName();
    if (!name.isEmpty()) {
        open(name);
    }
}

// The page changes only once the whole scheme has been read; on failure readScheme has already
// told the user, and the page stays as it is.
bool SchemesDialog::open(const QString& name) {
    const std::optional<SchemeColours> colours = readScheme(name, false);
    if (!colours) {
        return false;
    }
    controller_.applyScheme(*colours);
    status_->setText(tr("「%1」を開きました。").arg(name));
    return true;
}

void SchemesDialog::renameChosen() {
    const QString from = chosenName();
    if (from.isEmpty()) {
        return;
    }
    // from is captured by value, so the scheme renamed is the one chosen when the command was
    // given, even if the current item changes meanwhile.
    askName(tr("配色の名前を変更"), tr("新しい名前(&N):"), from,
            [this, from](const QString& typed) {
                const std::optional<std::string> to = usableName(typed);
                if (to) {
                    rename(from, QString::fromStdString(*to));
                }
            });
}

// The palette text is made with the scheme's name, so moving the file alone would not do. The
// colours are read first and written out anew under the new name, and a scheme that can't be read
// is therefore not renamed.
bool SchemesDialog::rename(const QString& from, const QString& to) {
    const std::optional<SchemeColours> colours = readScheme(from, false);
    if (!colours) {
        return false;
    }
    const std::string text =
        gimpPaletteText(*colours, to.toStdString(), controller_.copyOptions().paletteLanguage);
    if (const std::error_code error =
            store_.rename(from.toStdString(), to.toStdString(), viewOf(text))) {
        tell(tr("名前を変えられません"), tr("「%1」を「%2」にできませんでした。").arg(from, to),
             FileText::fileError(error));
        return false;
    }
    reload();
    choose(to);
    status_->setText(tr("「%1」を「%2」にしました。").arg(from, to));
    return true;
}

void SchemesDialog::deleteChosen() {
    const QString name = chosenName();
    if (name.isEmpty()) {
        return;
    }
    // The name is fixed before the question opens, so the scheme deleted is the one the question
    // names.
    ask(tr("配色を削除しますか"), tr("「%1」を削除しますか? 元に戻せません。").arg(name),
        tr("削除(&D)"), [this, name] { remove(name); });
}

bool SchemesDialog::remove(const QString& name) {
    if (const std::error_code error = store_.remove(name.toStdString())) {
        tell(tr("配色を削除できません"), tr("「%1」を削除できませんでした。").arg(name),
             FileText::fileError(error));
        return false;
    }
    // The deleted name can't be found again, so the choice falls to the first row: with A, B and C
    // listed, deleting B leaves A chosen.
    reload();
    status_->setText(tr("「%1」を削除しました。").arg(name));
    return true;
}

// Starts in the home folder and afterwards in the folder of the last file chosen, which is
// remembered even when that file turns out not to be a scheme.
void SchemesDialog::importFile() {
    if (importFolder_.isEmpty()) {
        importFolder_ = QDir::homePath();
    }
    delete fileDialog_;
    fileDialog_ = new QFileDialog(this, tr("GIMPパレットを読み込む"));
    fileDialog_->setObjectName(QStringLiteral("importDialog"));
    fileDialog_->setAcceptMode(QFileDialog::AcceptOpen);
    fileDialog_->setFileMode(QFileDialog::ExistingFile);
    fileDialog_->setNameFilters({tr("GIMPパレット (*.gpl)"), tr("すべてのファイル (*)")});
    fileDialog_->setDirectory(importFolder_);
    connect(fileDialog_, &QFileDialog::fileSelected, this, [this](const QString& path) {
        importFolder_ = QFileInfo(path).absolutePath();
        importFrom(path);
    });
    fileDialog_->open();
}

// Applies the file's colours to the page and adds nothing to the store; to keep them, the user
// saves the page's scheme as usual. The page is left alone unless the file both reads and parses.
bool SchemesDialog::importFrom(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    // The path is encoded the way the system names files, not simply as UTF-8, and
    // kMaxPaletteBytes is passed as the limit for a file that may be of any size.
    const OwnFileRead read =
        readChosenFile(QFile::encodeName(path).toStdString(), kMaxPaletteBytes);
    QString reason = FileText::readProblem(read);
    if (read.status == OwnFileRead::Status::Read) {
        const SchemeRead scheme = readSchemePalette(read.text);
        if (scheme.colours) {
            controller_.applyScheme(*scheme.colours);
            status_->setText(tr("%1 を開きました。").arg(shown));
            return true;
        }
        reason = FileText::paletteProblem(scheme.problem);
    }
    tell(tr("配色として開けません"), tr("%1 を配色として開けません。").arg(shown), reason);
    return false;
}
