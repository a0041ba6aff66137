#pragma once

#include "colour/Page.h"
#include "colour/SchemeCheck.h"
#include "colour/Vision.h"

#include <QWidget>

class DarkTwinWindow;
class PageController;
class QCheckBox;
class QMenu;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;
class SchemePreview;
class SchemeTableModel;

// 配色の検査, the colour check: a view of the page that checks each pair of its colours, shows
// them on a small page and proposes the nearest colours that meet a target. It follows every
// change of the page at once and changes it only through the controller, a fix as a pick for the
// role; the background is never changed by a fix.
class SchemeWindow : public QWidget {
    Q_OBJECT
public:
    // The controller outlives the window; the window's place and target are kept in
    // tintwell.conf through it.
    explicit SchemeWindow(PageController& controller, QWidget* parent = nullptr);
    ~SchemeWindow() override;

    // The place and size it was left at; beside the main window's frame where none is kept.
    void restorePlace(const QRect& mainFrame);

    const SchemeTableModel& model() const { return *model_; }
    CheckTarget target() const;
    // How the preview shows the page.
    Vision previewVision() const;

    // The fix of a row, applied: a pick of its proposal for the row's role.
    void fixRow(int row);
    // Every failing row's fix at once.
    void fixAll();
    // The dark twin of the page as the samples show it, in a window of its own beside this one.
    void makeDarkTwin();
    DarkTwinWindow* darkTwin() const { return twin_; }

    // Where tintwell.conf keeps the window's things.
    static constexpr const char* kPlaceKey = "SchemeWindow/geometry";
    static constexpr const char* kTargetKey = "SchemeWindow/target";
    static constexpr const char* kVisionKey = "SchemeWindow/vision";
    // A moved or resized window is kept once it has stayed so this long.
    static constexpr int kPlaceSettleMs = 500;

Q_SIGNALS:
    // The export and scheme commands, as the main window's popup has them.
    void exportRequested();
    void schemesRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void connectControls();
    // The colours as the samples show them: Text's sample shows the desktop's text colour until
    // a colour is picked for it.
    SchemeColours shownColours() const;
    void follow(const PageChange& change);
    void refresh();
    void showProposal();
    // Each column as wide as the widest text it can show, so none is cut short as values change.
    void sizeColumns();
    void fitTableHeight();
    // Tells a screen reader that the verdicts of the focused row changed.
    void announce(int row);
    void targetChosen(int index);
    void visionChosen(int index);
    void fillCopyMenu(QMenu* menu, int row);
    void savePlace();

    PageController& controller_;
    SchemeTableModel* model_ = nullptr;
    QComboBox* targetBox_ = nullptr;
    QCheckBox* webSafeBox_ = nullptr;
    QTableView* table_ = nullptr;
    SchemePreview* preview_ = nullptr;
    QComboBox* visionBox_ = nullptr;
    QLabel* proposalTitle_ = nullptr;
    QFrame* proposalSwatch_ = nullptr;
    QLabel* proposalText_ = nullptr;
    QPushButton* fixButton_ = nullptr;
    QPushButton* fixAllButton_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* help_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QMenu* copyMenu_ = nullptr;
    QMenu* tableMenu_ = nullptr;
    QPushButton* darkButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* schemesButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    DarkTwinWindow* twin_ = nullptr;
    QTimer* placeSettle_ = nullptr;
    bool placed_ = false;
};
