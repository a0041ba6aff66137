#pragma once

#include "colour/SchemeCheck.h"

#include <QWidget>

#include <array>
#include <vector>

struct ExportChoice;
class ExportDialog;
class PageController;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class SchemePreview;
class SchemeTableModel;

// ダーク版: a page and the dark twin proposed for it side by side, each on its small page and
// with its pairs' verdicts; either applied to the main window through the controller, the pair
// exported as one style sheet, every colour copied in any format.
class DarkTwinWindow : public QWidget {
    Q_OBJECT
public:
    // The controller outlives the window.
    explicit DarkTwinWindow(PageController& controller, QWidget* parent = nullptr);
    ~DarkTwinWindow() override;

    // The twin of light, made now; the window keeps both until it is made again, so either can
    // be applied whatever the page became since.
    void makeTwinOf(const SchemeColours& light, CheckTarget target, bool webSafe);
    void setTarget(CheckTarget target, bool webSafe);
    // Wide enough for both tables without scrolling, where the screen has room.
    void fitToTables();

    enum Side { Light, Dark };
    const SchemeColours& scheme(Side side) const;
    const SchemeTableModel& model(Side side) const { return *models_[side]; }
    void apply(Side side);
    // The export of the pair; made when first wanted.
    void exportPair();
    ExportDialog* exportDialog() const { return export_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QGroupBox* makeSide(Side side);
    void refresh();
    void fitTable(Side side);
    std::vector<ExportChoice> pairChoices();

    PageController& controller_;
    std::array<SchemeColours, 2> schemes_{};
    CheckTarget target_ = CheckTarget::AA;
    bool webSafe_ = true;
    std::array<SchemeTableModel*, 2> models_{};
    std::array<QTableView*, 2> tables_{};
    std::array<SchemePreview*, 2> previews_{};
    std::array<QPushButton*, 2> applyButtons_{};
    std::array<QMenu*, 2> copyMenus_{};
    QLabel* status_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    ExportDialog* export_ = nullptr;
};
