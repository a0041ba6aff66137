#pragma once

#include "colour/SchemeCheck.h"
#include "settings/SchemeStore.h"

#include <QDialog>

#include <optional>

class PageController;
class QFileDialog;
class QInputDialog;
class QLabel;
class QListWidget;
class QMessageBox;
class QPushButton;

// 配色の保存と管理: the page saved under a name, and the saved schemes listed, opened,
// renamed and deleted; a GIMP palette named by role imported and opened. Opening sets the
// background and the four roles through the controller, as one change. Every question and
// every refusal is a standard dialog of its own, shown window-modal.
class SchemesDialog : public QDialog {
    Q_OBJECT
public:
    // The controller outlives the dialog; the store names the folder the schemes are kept in.
    SchemesDialog(PageController& controller, SchemeStore store, QWidget* parent = nullptr);
    ~SchemesDialog() override;

    // The list read afresh from the folder, keeping the chosen name where it still is.
    void reload();
    QStringList names() const;
    QString chosenName() const;
    void choose(const QString& name);

    // Each asks what it needs in a dialog of its own, then acts.
    void saveCurrent();
    void openChosen();
    void renameChosen();
    void deleteChosen();
    void importFile();

    // What a dialog of its own asks or answers, acted on at once: for tests and for the keys.
    bool saveAs(const QString& name, bool replace);
    bool open(const QString& name);
    bool rename(const QString& from, const QString& to);
    bool remove(const QString& name);
    bool importFrom(const QString& path);

    // The dialogs of the last question, while shown.
    QInputDialog* nameDialog() const { return nameDialog_; }
    QMessageBox* messageBox() const { return messageBox_; }
    QFileDialog* fileDialog() const { return fileDialog_; }

private:
    void askName(const QString& title, const QString& label, const QString& start,
                 const std::function<void(const QString&)>& chosen);
    void tell(const QString& title, const QString& text, const QString& reason);
    void ask(const QString& title, const QString& text, const QString& yes,
             const std::function<void()>& confirmed);
    // A name as typed: blanks at either end dropped; nothing, with the reason told, when the
    // folder could not keep it.
    std::optional<std::string> usableName(const QString& typed);
    std::optional<SchemeColours> readScheme(const QString& name, bool quiet);
    void updateButtons();

    PageController& controller_;
    SchemeStore store_;
    QListWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* renameButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QInputDialog* nameDialog_ = nullptr;
    QMessageBox* messageBox_ = nullptr;
    QFileDialog* fileDialog_ = nullptr;
    QString importFolder_;
};
