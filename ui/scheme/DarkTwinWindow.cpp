/*
 * Shows a page's colours beside a dark version derived from them, lets either be applied to the
 * page or copied, and exports the two as one stylesheet. makeTwinOf supplies the pair and refresh
 * carries it to both tables and previews; setTarget changes only what the tables judge by. Light
 * and Dark index all the per-side arrays, which makeSide must fill before anything else reads
 * them. Copy menus and export texts read schemes_ when they are used, so they follow the latest
 * pair.
 */
#include "ui/scheme/DarkTwinWindow.h"

#include "colour/DarkTwin.h"
#include "colour/Exports.h"
#include "ui/main/PageController.h"
#include "ui/scheme/ExportDialog.h"
#include "ui/scheme/MenuButton.h"
#include "ui/scheme/RowCopyMenu.h"
#include "ui/scheme/SchemePreview.h"
#include "ui/scheme/SchemeTableModel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The columns a side shows: its colours, the ratio, Lc and the verdict for the target.
constexpr std::array<int, 5> kShownColumns{
    SchemeTableModel::ColourColumn, SchemeTableModel::GroundColumn, SchemeTableModel::RatioColumn,
    SchemeTableModel::LcColumn, SchemeTableModel::TargetColumn};

} // namespace

// Qt::Window keeps this a window of its own even with a parent. Only the widgets are built here;
// the colours arrive with makeTwinOf.
DarkTwinWindow::DarkTwinWindow(PageController& controller, QWidget* parent)
    : QWidget(parent, Qt::Window), controller_(controller) {
    setObjectName(QStringLiteral("DarkTwinWindow"));
    //: The title of the window of a page and its dark version
    setWindowTitle(tr("ダーク版"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("twinStatus"));
    status_->setWordWrap(true);
    exportButton_ = new QPushButton(tr("CSSに書き出す(&E)…"), this);
    exportButton_->setObjectName(QStringLiteral("exportPairButton"));
    exportButton_->setToolTip(tr("2つの配色を1つのスタイルシートにします: @media "
                                 "(prefers-color-scheme: dark) または light-dark()"));
    closeButton_ = new QPushButton(tr("閉じる(&C)"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setToolTip(tr("このウィンドウを閉じます (Escape)"));
    auto* sides = new QHBoxLayout;
    sides->addWidget(makeSide(Light), 1);
    sides->addWidget(makeSide(Dark), 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(exportButton_);
    bottom->addStretch(1);
    bottom->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides, 1);
    layout->addWidget(status_);
    layout->addLayout(bottom);
    // Needs both makeSide calls above, which fill applyButtons_. Focus order follows creation by
    // default, and these two buttons were created before the sides.
    setTabOrder(applyButtons_[Dark], exportButton_);
    setTabOrder(exportButton_, closeButton_);
    connect(exportButton_, &QPushButton::clicked, this, &DarkTwinWindow::exportPair);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

DarkTwinWindow::~DarkTwinWindow() = default;

QGroupBox* DarkTwinWindow::makeSide(Side side) {
    const bool dark = side == Dark;
    auto* group = new QGroupBox(dark ? tr("ダーク版 (提案)") : tr("ライト版 (元のページ)"), this);
    group->setObjectName(dark ? QStringLiteral("darkSide") : QStringLiteral("lightSide"));
    previews_[side] = new SchemePreview(group);
    models_[side] = new SchemeTableModel(this);
    QTableView* table = tables_[side] = new QTableView(group);
    table->setObjectName(dark ? QStringLiteral("darkTable") : QStringLiteral("lightTable"));
    table->setModel(models_[side]);
    table->setAccessibleName(dark ? tr("ダーク版の組") : tr("ライト版の組"));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of stepping through its cells.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setCornerButtonEnabled(false);
    // Rows cannot be dragged taller, which would make the height set by fitTable wrong.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Runs after setModel, because the view has no columns to hide until it has a model.
    for (int column = 0; column < SchemeTableModel::ColumnCount; ++column) {
        table->setColumnHidden(column, std::find(kShownColumns.begin(), kShownColumns.end(),
                                                 column) == kShownColumns.end());
    }
    table->setCurrentIndex(models_[side]->index(0, SchemeTableModel::ColourColumn));
    table->setToolTip(tr("組を選んでから、コピーでその色をいろいろな形式でコピーできます"));

    // The Alt letters of the window's buttons (K, L, P, Y, E, C) all differ; one used twice would
    // no longer press its button directly.
    QPushButton* applyButton = applyButtons_[side] =
        new QPushButton(dark ? tr("ダーク版を適用(&K)") : tr("ライト版を適用(&L)"), group);
    applyButton->setObjectName(dark ? QStringLiteral("applyDarkButton")
                                    : QStringLiteral("applyLightButton"));
    applyButton->setToolTip(
        dark ? tr("ダーク版の背景色と文字色をメインウィンドウのページにします")
             : tr("元のページの背景色と文字色をメインウィンドウのページに戻します"));
    auto* copy = new MenuButton(dark ? tr("コピー(&P)") : tr("コピー(&Y)"), group);
    copy->setObjectName(dark ? QStringLiteral("darkCopyButton")
                             : QStringLiteral("lightCopyButton"));
    copy->setToolTip(tr("選んだ組の色を、形式を選んでコピーします"));
    copyMenus_[side] = copy->buttonMenu();
    copyMenus_[side]->setObjectName(dark ? QStringLiteral("darkCopyMenu")
                                         : QStringLiteral("lightCopyMenu"));
    // Filled at each opening, from the scheme and row current at that moment. Without a current
    // row, row() is -1 and max makes it 0, the first row.
    connect(copyMenus_[side], &QMenu::aboutToShow, this, [this, side] {
        fillRowCopyMenu(copyMenus_[side], controller_, schemes_[side],
                        std::max(tables_[side]->currentIndex().row(), 0));
    });
    connect(applyButton, &QPushButton::clicked, this, [this, side] { apply(side); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(applyButton);
    buttons->addWidget(copy);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(previews_[side], 1);
    layout->addWidget(table);
    layout->addLayout(buttons);
    return group;
}

// The dark side is derived from the light one here, so the two belong together. The fields are set
// before refresh, which reads them. An export dialog that already exists gets new choices;
// otherwise exportPair supplies them when it makes one.
void DarkTwinWindow::makeTwinOf(const SchemeColours& light, CheckTarget target, bool webSafe) {
    schemes_[Light] = light;
    schemes_[Dark] = darkTwinOf(light);
    target_ = target;
    webSafe_ = webSafe;
    status_->setText(tr("元のページのLcの大きさを保って、明暗を逆にした配色です。"));
    refresh();
    if (export_) {
        export_->setChoices(pairChoices());
    }
}

// The export choices need no renewal, as their texts depend on neither value.
void DarkTwinWindow::setTarget(CheckTarget target, bool webSafe) {
    target_ = target;
    webSafe_ = webSafe;
    refresh();
}

// The reference is to the window's own scheme, which the next makeTwinOf overwrites; copy it to
// keep the colours.
const SchemeColours& DarkTwinWindow::scheme(Side side) const {
    return schemes_[side];
}

// The order matters: columns are sized to the model's new contents, and fitTable then needs their
// final widths.
void DarkTwinWindow::refresh() {
    for (const Side side : {Light, Dark}) {
        models_[side]->setState(schemes_[side], target_, webSafe_);
        previews_[side]->setColours(schemes_[side]);
        tables_[side]->resizeColumnsToContents();
        fitTable(side);
    }
}

// As tall as its rows, and its scroll bar where the side is too narrow for its columns.
void DarkTwinWindow::fitTable(Side side) {
    QTableView* table = tables_[side];
    const int frame = 2 * table->frameWidth();
    const int contentWidth =
        table->verticalHeader()->sizeHint().width() + table->horizontalHeader()->length() + frame;
    // With a 20-pixel row header, 270 pixels of columns and a frame width of 1, the content is 292
    // wide: a table 280 wide gets room for a scroll bar, one 300 wide does not. Without that room
    // the bar would cover part of the rows.
    const int scrollBar =
        contentWidth > table->width() ? table->horizontalScrollBar()->sizeHint().height() : 0;
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height() +
                          table->verticalHeader()->length() + frame + scrollBar);
}

void DarkTwinWindow::fitToTables() {
    // Style and layout are settled first, so that the table widths measured below are real ones.
    ensurePolished();
    layout()->activate();
    int extra = 0;
    for (const Side side : {Light, Dark}) {
        QTableView* table = tables_[side];
        table->resizeColumnsToContents();
        const int wanted = table->verticalHeader()->sizeHint().width() +
                           table->horizontalHeader()->length() + 2 * table->frameWidth();
        extra = std::max(extra, wanted - table->width());
    }
    QSize size = sizeHint().expandedTo(this->size());
    // The sides share the width equally, so the larger shortfall is added once for each. If the
    // tables lack 20 and 60 pixels, the window grows by 120 and each side gains 60.
    size.rwidth() += 2 * std::max(extra, 0);
    // On a screen too narrow for this, fitTable's scroll bar takes over.
    if (const QScreen* screen = this->screen()) {
        size = size.boundedTo(screen->availableGeometry().size());
    }
    resize(size);
}

// Whether a table needs its scroll bar depends on its width, so both heights are worked out again.
void DarkTwinWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTable(Light);
    fitTable(Dark);
}

// Neither stored scheme is altered here, so applying Light can bring the original colours back
// after Dark.
void DarkTwinWindow::apply(Side side) {
    controller_.applyScheme(schemes_[side]);
    status_->setText(side == Dark ? tr("ダーク版をページにしました。")
                                  : tr("元のページに戻しました。"));
}

std::vector<ExportChoice> DarkTwinWindow::pairChoices() {
    // A function, not a stored value: the option is read each time a text is made. The choices
    // also capture this, so they must not outlive the window.
    auto letters = [this] {
        return controller_.copyOptions().letters;
    };
    return {
        {QStringLiteral("@media (prefers-color-scheme: dark)"),
         QStringLiteral("css"),
         [this, letters](const QString&) {
             return QString::fromStdString(
                 cssPreferredSchemes(schemes_[Light], schemes_[Dark], letters()));
         },
         {}},
        {QStringLiteral("light-dark()"),
         QStringLiteral("css"),
         [this, letters](const QString&) {
             return QString::fromStdString(
                 cssLightDark(schemes_[Light], schemes_[Dark], letters()));
         },
         {}},
    };
}

void DarkTwinWindow::exportPair() {
    if (!export_) {
        export_ =
            new ExportDialog(controller_, tr("ライト版とダーク版を書き出す"), pairChoices(), this);
    } else {
        export_->setChoices(pairChoices());
    }
    export_->show();
    // show() alone would not bring forward a dialog that is already open behind other windows.
    export_->raise();
    export_->activateWindow();
}

// A plain QWidget does not close on Escape as a QDialog does; other keys go on to the base class.
void DarkTwinWindow::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
