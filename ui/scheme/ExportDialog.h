#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <string_view>
#include <vector>

class PageController;
class QFileDialog;
class QLabel;
class QListWidget;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;

// One text the dialog can copy or save.
struct ExportChoice {
    QString label;
    // The file name's usual ending, without the dot: "css", "tokens.json".
    QString fileSuffix;
    // The text, for a file of this base name (a palette is named so; elsewhere "Tintwell").
    std::function<QString(const QString& name)> text;
    // The table's row it is, if any: copied through the controller's copy of the row, so the
    // codes are settled to the copy's letter case as every copy of the page settles them.
    std::string_view outputId;
};

// 書き出し: a list of texts, the chosen one shown as it would be copied or saved, copied to the
// clipboard or saved to a file chosen in the desktop's save dialog. The file is written whole or
// not at all, through the user's own link only (settings/ChosenFile.h).
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(PageController& controller, const QString& title,
                 std::vector<ExportChoice> choices, QWidget* parent = nullptr);
    ~ExportDialog() override;

    // The page's exports, the rows of the table that are kept as files; they follow the page.
    static std::vector<ExportChoice> pageChoices(PageController& controller);
    void setChoices(std::vector<ExportChoice> choices);

    int chosen() const;
    void choose(int index);
    QString shownText() const;
    void copyChosen();
    // Opens the save dialog; a file chosen there is saved.
    void saveChosen();
    // Writes the chosen text to path; a failure is told in a message box. True when written.
    bool saveTo(const QString& path);

    // The save dialog while it is open, or last shown; the message box of the last failure.
    QFileDialog* fileDialog() const { return fileDialog_; }
    QMessageBox* messageBox() const { return messageBox_; }

private:
    void refresh();
    QString baseName(const QString& path) const;

    PageController& controller_;
    std::vector<ExportChoice> choices_;
    QListWidget* list_ = nullptr;
    QPlainTextEdit* preview_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QFileDialog* fileDialog_ = nullptr;
    QMessageBox* messageBox_ = nullptr;
    QString folder_;
};
