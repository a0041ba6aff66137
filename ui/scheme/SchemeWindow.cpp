/*
 * Runs the window that judges a page's colour pairs against a target, previews the colours and
 * applies proposed fixes. Fixes go to the PageController, and its change signals lead back to
 * refresh, which feeds the table model, then the preview and the proposal panel. The constructor
 * builds the controls, restores the saved choices, refreshes and sizes the table, and connects the
 * signals last, so that restoring a choice is not taken for the user making one. The window's
 * place is stored once restorePlace has run, either after moving and resizing settle or on
 * closing.
 */
#include "ui/scheme/SchemeWindow.h"

#include "colour/ContrastFix.h"
#include "colour/VisionCheck.h"
#include "platform/ScreenReaderNotice.h"
#include "ui/controls/FramePacer.h"
#include "ui/main/PageController.h"
#include "ui/main/VisionText.h"
#include "ui/scheme/DarkTwinWindow.h"
#include "ui/scheme/MenuButton.h"
#include "ui/scheme/RowCopyMenu.h"
#include "ui/scheme/SchemePreview.h"
#include "ui/scheme/SchemeTableModel.h"
#include "ui/scheme/SchemeText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QColor qColour(Colour colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

// A label told only what changes: a new text lays it out and repaints it.
void setText(QLabel* label, const QString& text) {
    if (label->text() != text) {
        label->setText(text);
    }
}

QString roleName(int role) {
    return QString::fromLatin1(kRoleNames[size_t(role)]);
}

// The widest of the texts a column can show, so the column never has to cut one short.
QStringList widestTexts(int column) {
    using M = SchemeTableModel;
    // Columns not named here give an empty list and keep the width that sizeColumns took from
    // their header and present contents.
    switch (column) {
    case M::RatioColumn:
        // 21:1, black against white, is the greatest ratio WCAG 2 can give, so no other ratio
        // needs more digits.
        return {SchemeText::ratio(21.0)};
    case M::NormalTextColumn:
    case M::LargeTextColumn:
        return {SchemeText::wcagLevel(WcagLevel::Fails), SchemeText::wcagLevel(WcagLevel::AAA)};
    case M::LcColumn:
        // White text on black comes to about Lc -107.9 in APCA, so this is the longest whole
        // figure, minus sign included.
        return {QStringLiteral("-108")};
    case M::ApcaUseColumn: {
        QStringList texts;
        // The loop counts through the enumerators, so they must stay consecutive with NotReadable
        // lowest and PreferredBodyText highest. A level placed outside that range would not be
        // measured.
        for (int level = int(BronzeLevel::NotReadable);
             level <= int(BronzeLevel::PreferredBodyText); ++level) {
            texts << SchemeText::bronzeLevel(BronzeLevel(level));
        }
        return texts;
    }
    case M::Regular400Column:
    case M::Bold700Column:
        // The size is measured with three decimals, because a short one such as 16 would leave the
        // column too narrow for a fractional size.
        return {SchemeText::fontSize(FontSizeAllowance{FontSizeAllowance::Use::Nothing, 0}),
                SchemeText::fontSize(FontSizeAllowance{FontSizeAllowance::Use::NonTextOnly, 0}),
                SchemeText::fontSize(FontSizeAllowance{FontSizeAllowance::Use::Text, 15.625})};
    case M::TargetColumn:
        return {SchemeText::passes(false), SchemeText::passes(true)};
    case M::VisionColumn: {
        // A pair that fails with every simulated vision has the longest list. The seen colours can
        // stay at their defaults, because visionLetters reads only the vision.
        std::vector<VisionWarning> every;
        for (const Vision vision : kSimulatedVisions) {
            every.push_back({vision, {}});
        }
        return {SchemeText::visionLetters(every)};
    }
    default:
        return {};
    }
}

// A top-level QWidget is a mere client area to a screen reader; these are windows, so they are
// announced by their titles as other windows are.
QAccessibleInterface* accessibleWindow(const QString& className, QObject* object) {
    // The classes are matched by name, so renaming either one means changing the string here too.
    // DarkTwinWindow relies on the factory that SchemeWindow's constructor installs.
    const bool window =
        className == QLatin1String("SchemeWindow") || className == QLatin1String("DarkTwinWindow");
    if (window && object && object->isWidgetType()) {
        // Qt's accessibility cache takes ownership of the returned interface, so nothing here
        // deletes it.
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    // A null result lets Qt go on to its other factories for ordinary widgets.
    return nullptr;
}

} // namespace

SchemeWindow::SchemeWindow(PageController& controller, QWidget* parent)
    : QWidget(parent, Qt::Window), controller_(controller) {
    // Qt keeps a list of factories; taking ours out first keeps it there once.
    QAccessible::removeFactory(accessibleWindow);
    QAccessible::installFactory(accessibleWindow);
    setObjectName(QStringLiteral("SchemeWindow"));
    //: The title of the colour check window
    setWindowTitle(tr("配色の検査"));
    createControls();
    // A dragged bar changes the table far more often than a screen can show it.
    new FramePacer(this);
    // With no saved key, or one targetOfKey does not know, the box stays on its first item, which
    // Qt selected when it was added.
    if (const std::optional<std::string> saved = controller_.userSetting(kTargetKey)) {
        if (const std::optional<CheckTarget> target =
                SchemeText::targetOfKey(QString::fromStdString(*saved))) {
            targetBox_->setCurrentIndex(int(*target));
        }
    }
    if (const std::optional<std::string> saved = controller_.userSetting(kVisionKey)) {
        if (const std::optional<Vision> vision = visionOfKey(*saved)) {
            // The enumerator's value serves as the item's index, so kVisions, from which the box
            // is filled, has to list the visions in enumerator order.
            visionBox_->setCurrentIndex(int(*vision));
        }
    }
    webSafeBox_->setChecked(controller_.snapToWebSafe());
    // The model needs the page's real colours before sizeColumns measures the cells.
    refresh();
    sizeColumns();
    // Makes row 0 current so that the keyboard has a starting cell. The proposal panel already
    // shows that row, because showProposal takes a missing current row as 0.
    table_->setCurrentIndex(model_->index(0, 0));
    connectControls();
}

SchemeWindow::~SchemeWindow() = default;

void SchemeWindow::createControls() {
    auto* targetLabel = new QLabel(tr("目標(&T):"), this);
    targetBox_ = new QComboBox(this);
    targetBox_->setObjectName(QStringLiteral("targetBox"));
    for (const CheckTarget target : kCheckTargets) {
        targetBox_->addItem(SchemeText::targetName(target));
        // The item is addressed by the enumerator's value, though it was appended in the order of
        // kCheckTargets. The two orders must agree, or the tooltips and the restored choice would
        // land on other targets.
        targetBox_->setItemData(int(target), SchemeText::targetDescription(target),
                                Qt::ToolTipRole);
    }
    targetBox_->setToolTip(tr("直すときに目指す値"));
    targetLabel->setBuddy(targetBox_);
    webSafeBox_ = new QCheckBox(tr("Webセーフ色に丸める(&W)"), this);
    webSafeBox_->setObjectName(QStringLiteral("webSafeBox"));
    webSafeBox_->setToolTip(
        tr("提案をWebセーフ色の中から選びます。メインウィンドウのメニューと同じ設定です"));

    model_ = new SchemeTableModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("pairTable"));
    // Setting the model also creates the view's selection model, to which connectControls
    // attaches. Setting another model later would replace it and lose that connection.
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // With editing off, Return and a double-click are left for the activated signal, which fixes
    // the row.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table; the arrows move inside it.
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    table_->setCornerButtonEnabled(false);
    table_->setAccessibleName(tr("配色の組"));
    table_->setToolTip(tr("Return または ダブルクリックで、その組を直します"));
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (SchemeTableModel::isAgainstText(row)) {
            // The span joins the normal and large text cells. It is stored in the view by row
            // number and set once, which holds because the rows follow the constant kSchemePairs.
            table_->setSpan(row, SchemeTableModel::NormalTextColumn, 1, 2);
        }
    }
    // fitTableHeight sets the exact height, so the layout must not stretch the table; spare height
    // goes to the lower row through its stretch of 1.
    table_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Rows of the style's height: sizing them to their contents would measure every cell at
    // every change.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    auto* previewGroup = new QGroupBox(tr("プレビュー"), this);
    auto* visionLabel = new QLabel(tr("見え方(&V):"), previewGroup);
    visionBox_ = new QComboBox(previewGroup);
    visionBox_->setObjectName(QStringLiteral("visionBox"));
    for (const Vision vision : kVisions) {
        visionBox_->addItem(VisionText::name(vision));
    }
    visionBox_->setToolTip(
        tr("プレビューを、選んだ色覚での見え方で表示します。表の「色覚」の列は、どの色覚で組が働か"
           "なくなるかを示します。\n%1")
            .arg(VisionText::model()));
    visionLabel->setBuddy(visionBox_);
    preview_ = new SchemePreview(previewGroup);
    auto* visionRow = new QHBoxLayout;
    visionRow->addWidget(visionLabel);
    visionRow->addWidget(visionBox_);
    visionRow->addStretch(1);
    auto* previewLayout = new QVBoxLayout(previewGroup);
    previewLayout->addLayout(visionRow);
    previewLayout->addWidget(preview_);

    auto* proposalGroup = new QGroupBox(tr("提案"), this);
    proposalGroup->setObjectName(QStringLiteral("proposalGroup"));
    proposalTitle_ = new QLabel(proposalGroup);
    proposalTitle_->setObjectName(QStringLiteral("proposalTitle"));
    proposalTitle_->setWordWrap(true);
    proposalSwatch_ = new QFrame(proposalGroup);
    proposalSwatch_->setObjectName(QStringLiteral("proposalSwatch"));
    proposalSwatch_->setFrameShape(QFrame::Box);
    // Without this the frame would not paint its own Window colour, which is how showProposal puts
    // the proposed colour into it.
    proposalSwatch_->setAutoFillBackground(true);
    // The swatch scales with the font: a text height of 16 gives 24, and so a box of 48 by 24.
    const int swatchHeight = fontMetrics().height() * 3 / 2;
    proposalSwatch_->setFixedSize(swatchHeight * 2, swatchHeight);
    proposalSwatch_->setAccessibleName(tr("提案の色"));
    proposalText_ = new QLabel(proposalGroup);
    proposalText_->setObjectName(QStringLiteral("proposalText"));
    proposalText_->setWordWrap(true);
    fixButton_ = new QPushButton(tr("直す(&F)"), proposalGroup);
    fixButton_->setObjectName(QStringLiteral("fixButton"));
    fixAllButton_ = new QPushButton(tr("すべて直す(&A)"), proposalGroup);
    fixAllButton_->setObjectName(QStringLiteral("fixAllButton"));
    fixAllButton_->setToolTip(tr("目標を満たさないすべての組に、提案の色を選びます"));
    status_ = new QLabel(proposalGroup);
    status_->setObjectName(QStringLiteral("statusText"));
    status_->setWordWrap(true);
    auto* swatchRow = new QHBoxLayout;
    swatchRow->addWidget(proposalSwatch_);
    swatchRow->addWidget(proposalText_, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(fixButton_);
    buttonRow->addWidget(fixAllButton_);
    buttonRow->addStretch(1);
    auto* proposalLayout = new QVBoxLayout(proposalGroup);
    proposalLayout->addWidget(proposalTitle_);
    proposalLayout->addLayout(swatchRow);
    proposalLayout->addLayout(buttonRow);
    proposalLayout->addWidget(status_);
    proposalLayout->addStretch(1);

    help_ = new QLabel(this);
    help_->setObjectName(QStringLiteral("helpText"));
    help_->setWordWrap(true);
    help_->setText(
        tr("判定は丸める前の値で決めます。比は小数1桁に切り捨てて表示するので、4.499:1は4.4:1と表示"
           "されてAAに届きません。Lcは整数に丸めて表示するので、Lc 74.6は75と表示されてもLc "
           "75には届きません。リンクと本文の行は、色だけで区別されるリンクが周りの本文と3:1以上違う"
           "かを見ます (WCAG 2 の G183)。直すと役割の色だけが変わり、背景は変わりません。「色覚」"
           "の列は、目標を満たす組がその色覚では届かなくなるか、リンクと本文の差がその色覚では"
           "3:1未満になることを示します。"));
    closeButton_ = new QPushButton(tr("閉じる(&C)"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setToolTip(tr("このウィンドウを閉じます (Escape)"));
    auto* copyButton = new MenuButton(tr("コピー(&Y)"), this);
    // The member is a plain QPushButton pointer, so the menu is fetched through the local
    // variable, which keeps the MenuButton type.
    copyButton_ = copyButton;
    copyButton_->setObjectName(QStringLiteral("copyButton"));
    copyButton_->setToolTip(tr("選んだ組の色を、形式を選んでコピーします"));
    copyMenu_ = copyButton->buttonMenu();
    copyMenu_->setObjectName(QStringLiteral("copyMenu"));
    tableMenu_ = new QMenu(table_);
    tableMenu_->setObjectName(QStringLiteral("tableCopyMenu"));
    tableMenu_->setToolTipsVisible(true);
    // Makes the table emit customContextMenuRequested, where connectControls fills and opens
    // tableMenu_ for the row under the pointer.
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    darkButton_ = new QPushButton(tr("ダーク版を作る(&D)"), this);
    darkButton_->setObjectName(QStringLiteral("darkButton"));
    darkButton_->setToolTip(tr("背景を同じ色相の暗い色にし、文字色はLcの大きさを保ったまま明暗を逆"
                               "にした配色を提案します"));
    exportButton_ = new QPushButton(tr("書き出す(&E)…"), this);
    exportButton_->setObjectName(QStringLiteral("exportButton"));
    exportButton_->setToolTip(
        tr("ページの色をCSSカスタムプロパティ、SCSS変数、デザイントークン、GIMPパレットにします"));
    schemesButton_ = new QPushButton(tr("配色の保存と管理(&M)…"), this);
    schemesButton_->setObjectName(QStringLiteral("schemesButton"));
    schemesButton_->setToolTip(tr("ページの配色を名前を付けて保存し、保存した配色を開きます"));

    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(targetLabel);
    targetRow->addWidget(targetBox_);
    targetRow->addSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) * 3);
    targetRow->addWidget(webSafeBox_);
    targetRow->addStretch(1);
    auto* lowerRow = new QHBoxLayout;
    lowerRow->addWidget(previewGroup, 3);
    lowerRow->addWidget(proposalGroup, 2);
    auto* closeRow = new QHBoxLayout;
    for (QPushButton* button : {copyButton_, darkButton_, exportButton_, schemesButton_}) {
        closeRow->addWidget(button);
    }
    closeRow->addStretch(1);
    closeRow->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(targetRow);
    layout->addWidget(table_);
    layout->addLayout(lowerRow, 1);
    layout->addWidget(help_);
    layout->addLayout(closeRow);

    // Tab order otherwise follows the order of creation, in which the close button comes before
    // the copy button. The chain states the visible order, with Close at the end, so a new control
    // has to be linked in here.
    setTabOrder(targetBox_, webSafeBox_);
    setTabOrder(webSafeBox_, table_);
    setTabOrder(table_, visionBox_);
    setTabOrder(visionBox_, fixButton_);
    setTabOrder(fixButton_, fixAllButton_);
    setTabOrder(fixAllButton_, copyButton_);
    setTabOrder(copyButton_, darkButton_);
    setTabOrder(darkButton_, exportButton_);
    setTabOrder(exportButton_, schemesButton_);
    setTabOrder(schemesButton_, closeButton_);

    // Each move or resize restarts this one-shot timer, so dragging the window stores its place
    // once, after it has rested, and not at every step.
    placeSettle_ = new QTimer(this);
    placeSettle_->setSingleShot(true);
    placeSettle_->setInterval(kPlaceSettleMs);
}

void SchemeWindow::connectControls() {
    connect(&controller_, &PageController::changed, this, &SchemeWindow::follow);
    connect(&controller_, &PageController::snapToWebSafeChanged, this, [this](bool on) {
        // setChecked would emit toggled, and its handler would send the value straight back to the
        // controller that has just announced it.
        const QSignalBlocker quiet(webSafeBox_);
        webSafeBox_->setChecked(on);
        refresh();
    });
    // The box only tells the controller. The table follows when snapToWebSafeChanged comes back,
    // the same path as when the setting is changed elsewhere.
    connect(webSafeBox_, &QCheckBox::toggled, this,
            [this](bool on) { controller_.setSnapToWebSafe(on); });
    connect(targetBox_, &QComboBox::currentIndexChanged, this, &SchemeWindow::targetChosen);
    connect(visionBox_, &QComboBox::currentIndexChanged, this, &SchemeWindow::visionChosen);
    connect(table_, &QTableView::activated, this,
            [this](const QModelIndex& index) { fixRow(index.row()); });
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showProposal(); });
    // Without a current index the row is -1 and is taken as 0, the same rule as in showProposal,
    // so the button fixes the pair the panel describes.
    connect(fixButton_, &QPushButton::clicked, this,
            [this] { fixRow(std::max(table_->currentIndex().row(), 0)); });
    connect(fixAllButton_, &QPushButton::clicked, this, &SchemeWindow::fixAll);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    // The menu is filled each time it opens, so it offers the colours and the proposal of that
    // moment.
    connect(copyMenu_, &QMenu::aboutToShow, this,
            [this] { fillCopyMenu(copyMenu_, std::max(table_->currentIndex().row(), 0)); });
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QModelIndex index = table_->indexAt(at);
        // A click outside the rows falls back to the current row, and to row 0 when there is none.
        if (!index.isValid()) {
            index = table_->currentIndex();
        }
        fillCopyMenu(tableMenu_, std::max(index.row(), 0));
        // A scroll area reports this position in its viewport's coordinates. Mapping from the
        // table itself would shift the menu by the size of the headers.
        tableMenu_->popup(table_->viewport()->mapToGlobal(at));
    });
    connect(darkButton_, &QPushButton::clicked, this, &SchemeWindow::makeDarkTwin);
    connect(exportButton_, &QPushButton::clicked, this, &SchemeWindow::exportRequested);
    connect(schemesButton_, &QPushButton::clicked, this, &SchemeWindow::schemesRequested);
    connect(placeSettle_, &QTimer::timeout, this, &SchemeWindow::savePlace);
}

CheckTarget SchemeWindow::target() const {
    // An empty choice has index -1. Clamping turns it into 0, so the array is never read out of
    // bounds and a target always results.
    return kCheckTargets[size_t(
        std::clamp(targetBox_->currentIndex(), 0, int(kCheckTargets.size()) - 1))];
}

Vision SchemeWindow::previewVision() const {
    return kVisions[size_t(std::clamp(visionBox_->currentIndex(), 0, int(kVisions.size()) - 1))];
}

SchemeColours SchemeWindow::shownColours() const {
    const Page& page = controller_.page();
    // The active group is named explicitly, so the verdicts do not change when the window loses
    // focus and the style dims inactive text.
    const QColor desktopText =
        QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    const Colour fallback{uint8_t(desktopText.red()), uint8_t(desktopText.green()),
                          uint8_t(desktopText.blue())};
    SchemeColours colours{page.background(), {}};
    for (int role = 0; role < kRoleCount; ++role) {
        // A role for which the page shows no colour is judged with the desktop's text colour, so
        // its verdict depends on the palette; changeEvent refreshes for that reason.
        colours.roles[size_t(role)] = page.shown(role).value_or(fallback);
    }
    return colours;
}

void SchemeWindow::follow(const PageChange& change) {
    // Only a new background or sample can alter a verdict here; other page changes skip the work
    // of checking again.
    if (change.background != PageChange::BackgroundSource::None || change.anySample()) {
        refresh();
    }
}

void SchemeWindow::refresh() {
    const QModelIndex current = table_->currentIndex();
    // The words have to be taken before setState replaces the verdicts, or the comparison below
    // would find no difference.
    const QString before = current.isValid() ? model_->verdictSummary(current.row()) : QString();
    model_->setState(shownColours(), target(), controller_.snapToWebSafe());
    // Only the preview gets the simulated colours. The model keeps the real ones, so choosing a
    // vision alters no verdict.
    preview_->setColours(seenWith(previewVision(), model_->colours()));
    showProposal();
    // The summary leaves out numbers, so a drag that moves a ratio from 5.1 to 5.2 within the same
    // levels is not announced at each step.
    if (current.isValid() && model_->verdictSummary(current.row()) != before) {
        announce(current.row());
    }
}

void SchemeWindow::showProposal() {
    const int row = std::max(table_->currentIndex().row(), 0);
    const SchemePair pair = kSchemePairs[size_t(row)];
    // This refers to an entry the model keeps, so it must not be used after another setState;
    // nothing in this method causes one.
    const FixProposal& fix = model_->proposal(row);
    const QString name = SchemeText::pairName(pair);
    const bool proposed = fix.outcome == FixProposal::Outcome::Proposed;
    switch (fix.outcome) {
    case FixProposal::Outcome::AlreadyMeets:
        setText(proposalTitle_, tr("%1: 目標を満たしています").arg(name));
        break;
    case FixProposal::Outcome::Proposed:
        setText(proposalTitle_, tr("%1: 目標に届きません。直すと次の色になります").arg(name));
        break;
    case FixProposal::Outcome::Unreachable:
        setText(proposalTitle_, tr("%1: この目標に届く色はありません").arg(name));
        break;
    }
    QPalette swatch = proposalSwatch_->palette();
    swatch.setColor(QPalette::Window,
                    proposed ? qColour(fix.colour) : palette().color(QPalette::Window));
    proposalSwatch_->setPalette(swatch);
    proposalSwatch_->setVisible(proposed);
    setText(proposalText_,
            proposed ? tr("%1  %2").arg(SchemeText::code(fix.colour), model_->proposalDetails(row))
                     : QString());
    fixButton_->setEnabled(proposed);
    fixButton_->setToolTip(
        proposed ? tr("%1 を %2 にします").arg(roleName(pair.role), SchemeText::code(fix.colour))
                 : tr("選んだ組を、目標に届く一番近い色に直します"));
    // The button for all pairs looks at every row, not just the current one. It is enabled even
    // when the failing pairs have no reachable colour, in which case fixAll reports that.
    bool anyFails = false;
    for (int other = 0; other < model_->rowCount(); ++other) {
        anyFails = anyFails || !model_->check(other).meetsTarget;
    }
    fixAllButton_->setEnabled(anyFails);
}

void SchemeWindow::announce(int row) {
    // With no assistive technology active, or the focus elsewhere, the change would reach nobody
    // following this table, so the interfaces are not looked up.
    if (!QAccessible::isActive() || !table_->hasFocus()) {
        return;
    }
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(table_);
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    // The focused cell is enough, because each cell of a row carries the verdicts of the whole
    // row. A missing current column, -1, is taken as the first.
    QAccessibleInterface* cell =
        cells ? cells->cellAt(row, std::max(table_->currentIndex().column(), 0)) : nullptr;
    if (!cell) {
        return;
    }
    tellDescriptionChanged(cell);
}

void SchemeWindow::targetChosen(int index) {
    if (index >= 0 && index < int(kCheckTargets.size())) {
        // The key is stored and not the index, so a saved choice keeps its meaning if the order of
        // the targets changes.
        controller_.setUserSetting(
            kTargetKey, SchemeText::targetKey(kCheckTargets[size_t(index)]).toStdString());
    }
    refresh();
    // The twin exists only after makeDarkTwin has run once. It is told even while hidden, so it
    // does not keep an old target.
    if (twin_) {
        twin_->setTarget(target(), controller_.snapToWebSafe());
    }
}

// The row is passed to the model unchecked, so callers must turn the -1 of an invalid index into 0
// first. The menu gets a proposed colour only when there is one; the proposal's colour field is
// not used for the other outcomes.
void SchemeWindow::fillCopyMenu(QMenu* menu, int row) {
    const FixProposal& fix = model_->proposal(row);
    fillRowCopyMenu(menu, controller_, model_->colours(), row,
                    fix.outcome == FixProposal::Outcome::Proposed ? std::optional(fix.colour)
                                                                  : std::nullopt);
}

void SchemeWindow::makeDarkTwin() {
    // One twin window is made on first use and then kept. Later calls reuse it and rebuild its
    // scheme from the colours of that moment.
    if (!twin_) {
        twin_ = new DarkTwinWindow(controller_, this);
        twin_->setWindowIcon(windowIcon());
    }
    twin_->makeTwinOf(model_->colours(), target(), controller_.snapToWebSafe());
    // A twin already on screen stays where the user put it. A hidden one is sized first, because
    // the position below depends on its width and height.
    if (!twin_->isVisible()) {
        twin_->fitToTables();
        // Over this window rather than where the desktop puts it, which may be over the main
        // window; inside the screen.
        const QRect available = screen() ? screen()->availableGeometry() : QRect();
        QPoint at = frameGeometry().topLeft();
        if (available.isValid()) {
            // On a screen from 0 to 1919, a twin 800 wide may start at 1120 at most. For one 2000
            // wide the limit would be -80; the inner max raises it to 0, since std::clamp needs a
            // lower bound no greater than the upper.
            at.setX(std::clamp(at.x(), available.left(),
                               std::max(available.left(), available.right() + 1 - twin_->width())));
            at.setY(
                std::clamp(at.y(), available.top(),
                           std::max(available.top(), available.bottom() + 1 - twin_->height())));
        }
        twin_->move(at);
    }
    twin_->show();
    twin_->raise();
    twin_->activateWindow();
}

void SchemeWindow::visionChosen(int index) {
    if (index >= 0 && index < int(kVisions.size())) {
        controller_.setUserSetting(kVisionKey, std::string(visionKey(kVisions[size_t(index)])));
    }
    // The verdicts do not depend on this choice, so the preview is recoloured without a full
    // refresh.
    preview_->setColours(seenWith(previewVision(), model_->colours()));
}

void SchemeWindow::fixRow(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    const SchemePair pair = kSchemePairs[size_t(row)];
    // This is a copy on purpose: pickColour below can lead through follow and refresh to setState,
    // after which a reference would no longer describe the fix just made and the status would name
    // the wrong colour.
    const FixProposal fix = model_->proposal(row);
    const QString name = SchemeText::pairName(pair);
    switch (fix.outcome) {
    case FixProposal::Outcome::AlreadyMeets:
        status_->setText(tr("%1 は目標を満たしています。").arg(name));
        return;
    case FixProposal::Outcome::Unreachable:
        status_->setText(tr("%1: この目標に届く色はありません。何も変えていません。").arg(name));
        return;
    case FixProposal::Outcome::Proposed:
        break;
    }
    // Only the pair's role is changed, never the background. The table catches up through the
    // controller's changed signal.
    controller_.pickColour(roleTarget(pair.role), fix.colour);
    status_->setText(
        tr("%1 を %2 にしました。").arg(roleName(pair.role), SchemeText::code(fix.colour)));
}

void SchemeWindow::fixAll() {
    // The fixes are worked out per role and not row by row, because a link role stands in two
    // rows, against the background and against the text, and can take only one colour.
    const FixAllProposal all =
        proposeFixAll(target(), model_->colours(), controller_.snapToWebSafe());
    std::vector<std::pair<Target, Colour>> picks;
    QStringList fixed;
    for (const RoleFix& fix : all.fixes) {
        picks.emplace_back(roleTarget(fix.role), fix.colour);
        fixed << tr("%1 を %2").arg(roleName(fix.role), SchemeText::code(fix.colour));
    }
    QStringList unreachable;
    for (const int role : all.unreachableRoles) {
        unreachable << roleName(role);
    }
    // All picks go to the controller in one call. With none, the page is left untouched and only
    // the status changes.
    if (!picks.empty()) {
        controller_.pickColours(picks);
    }
    //: Between the items of a list
    const QString separator = tr("、");
    QStringList sentences;
    if (!fixed.isEmpty()) {
        sentences << tr("%1 にしました。").arg(fixed.join(separator));
    }
    if (!unreachable.isEmpty()) {
        sentences << tr("%1 はこの目標に届く色がないので変えていません。")
                         .arg(unreachable.join(separator));
    }
    // Neither list has entries when no role needs a fix. Otherwise both sentences can appear
    // together, one for the roles changed and one for those out of reach.
    if (sentences.isEmpty()) {
        sentences << tr("すべての組が目標を満たしています。");
    }
    status_->setText(sentences.join(QLatin1Char(' ')));
}

void SchemeWindow::sizeColumns() {
    // Measured in the fonts the style gives the header and cells, which come with polishing.
    ensurePolished();
    // This fits the headers and present contents; the loop below only widens from there, so later
    // verdicts fit without measuring again.
    table_->resizeColumnsToContents();
    QHeaderView* header = table_->horizontalHeader();
    const QFontMetrics metrics(table_->font());
    // Approximates the space a cell keeps on both sides of its text, plus some slack: a style
    // margin of 2 and an average character of 7 give 2 * 3 + 7 = 13 pixels.
    const int margin =
        2 * (table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1) +
        metrics.averageCharWidth();
    for (int column = 0; column < SchemeTableModel::ColumnCount; ++column) {
        int width = header->sectionSize(column);
        for (const QString& text : widestTexts(column)) {
            width = std::max(width, metrics.horizontalAdvance(text) + margin);
        }
        header->resizeSection(column, width);
    }
    // Comes after the widths are final, since their sum decides whether a horizontal scroll bar
    // needs room.
    fitTableHeight();
}

// As tall as its six rows, and its scroll bar where the window is too narrow for all columns;
// more room goes to the preview.
void SchemeWindow::fitTableHeight() {
    const int frame = 2 * table_->frameWidth();
    const int contentWidth =
        table_->verticalHeader()->sizeHint().width() + table_->horizontalHeader()->length() + frame;
    // Columns needing 900 pixels in a table 800 wide get room for the scroll bar, so it does not
    // cover the last row; at 1000 wide none is added. resizeEvent repeats the test as the width
    // changes.
    const int scrollBar =
        contentWidth > table_->width() ? table_->horizontalScrollBar()->sizeHint().height() : 0;
    table_->setFixedHeight(table_->horizontalHeader()->sizeHint().height() +
                           table_->verticalHeader()->length() + frame + scrollBar);
}

void SchemeWindow::restorePlace(const QRect& mainFrame) {
    // Until this is set, closing, moving and resizing store nothing, so the size the window has
    // before it is placed cannot replace the saved one.
    placed_ = true;
    if (const std::optional<std::string> saved = controller_.userSetting(kPlaceKey)) {
        // The geometry is binary and the setting is text, hence the Base64. When Qt rejects the
        // data, a place is worked out below as on a first opening.
        if (restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(*saved)))) {
            return;
        }
    }
    // The result is null when the main window's centre lies off every screen, as it can after a
    // monitor is unplugged.
    QScreen* screen = QGuiApplication::screenAt(mainFrame.center());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The whole table without scrolling, where the screen has room for it. Before the window is
    // first shown the table's hint leaves out its row headers, which have no width yet.
    layout()->activate();
    const QMargins margins = layout()->contentsMargins();
    const int tableWidth = table_->verticalHeader()->sizeHint().width() +
                           table_->horizontalHeader()->length() + 2 * table_->frameWidth();
    const QSize wanted(std::max(sizeHint().width(), tableWidth + margins.left() + margins.right()),
                       sizeHint().height());
    // Beside the main window, on the side with room, narrower if need be so the main window
    // stays in sight; over it only where neither side has room for the window at all.
    const int gap = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    // QRect::right() is the last pixel inside. With a screen from 0 to 1919, a main window from
    // 100 to 899 and a gap of 6, there are 1014 pixels on the right and 94 on the left.
    const int roomRight = available.right() - mainFrame.right() - gap;
    const int roomLeft = mainFrame.left() - available.left() - gap;
    // The right side wins whenever the window fits there, even if the left has more room;
    // otherwise the roomier side is taken.
    const bool right = roomRight >= wanted.width() || roomRight >= roomLeft;
    const int room = right ? roomRight : roomLeft;
    const int least = minimumSizeHint().width();
    // If 1200 is wanted and the room is 1014, the width becomes 1014. With room for less than the
    // minimum, the wanted width is kept up to the screen's, and the clamp below moves the window
    // over the main one.
    const int width = room >= least ? std::min(wanted.width(), room)
                                    : std::min(wanted.width(), available.width());
    resize(width, std::min(wanted.height(), available.height()));
    // Continuing the same numbers, the window starts at 899 + 1 + 6 = 906 and ends exactly at the
    // screen's edge, 1920.
    QPoint at(right ? mainFrame.right() + 1 + gap : mainFrame.left() - gap - width,
              mainFrame.top());
    at.setX(std::clamp(at.x(), available.left(),
                       std::max(available.left(), available.right() + 1 - width)));
    // The height is read after resize, so the limit fits the new size. A window taller than the
    // screen starts at its top, which keeps the title bar in reach.
    at.setY(
        std::clamp(at.y(), available.top(),
                   std::max(available.top(), available.bottom() + 1 - frameGeometry().height())));
    move(at);
}

void SchemeWindow::savePlace() {
    // Closing also comes here, perhaps with the timer still running; stopping it avoids a second
    // write of the same place.
    placeSettle_->stop();
    controller_.setUserSetting(kPlaceKey, saveGeometry().toBase64().toStdString());
}

void SchemeWindow::closeEvent(QCloseEvent* event) {
    if (placed_) {
        // Stores the place at once, since the application may end with this window before the
        // timer fires.
        savePlace();
    }
    QWidget::closeEvent(event);
}

void SchemeWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Moves made while the window is hidden, such as those of restorePlace, are not the user's and
    // are not stored.
    if (placed_ && isVisible()) {
        placeSettle_->start();
    }
}

void SchemeWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width can make the horizontal scroll bar appear or vanish, which changes the height
    // the table needs.
    fitTableHeight();
    if (placed_ && isVisible()) {
        placeSettle_->start();
    }
}

void SchemeWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Text's sample shows the desktop's text colour until a colour is picked for it.
    if ((event->type() == QEvent::PaletteChange ||
         event->type() == QEvent::ApplicationPaletteChange) &&
        model_) {
        // The test of model_ skips palette events that arrive before the model is made. The
        // palette refresh sets belongs to the swatch, so it does not bring the window back here.
        refresh();
    }
}

void SchemeWindow::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget does not close on Escape as a QDialog does. Other keys go on to the base
    // class.
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
