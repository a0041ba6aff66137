/*
 * Presents the scheme's pairs as table rows: their colours, WCAG and APCA verdicts, colour-vision
 * warnings and a proposed colour. setState is where new colours, target or web-safe choice come
 * in; it works out the checks and warnings, stores each cell's words and tells views which
 * changed. Views then read through data, which takes most words from that store. Proposals are the
 * exception: they are worked out when first asked for and kept until the next setState. Rows
 * follow kSchemePairs, so one row number indexes the pairs and every per-row store.
 */
#include "ui/scheme/SchemeTableModel.h"

#include "colour/Apca.h"
#include "colour/Contrast.h"
#include "ui/main/VisionText.h"
#include "ui/scheme/SchemeText.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QStyle>

namespace {

// A colour's swatch for a cell. The same picture serves a selected row, which would otherwise
// tint it with the selection's colour and show another colour than the cell names.
QIcon makeSwatch(Colour colour) {
    constexpr int kSide = 16;
    QPixmap picture(kSide, kSide);
    picture.fill(QColor(colour.red, colour.green, colour.blue));
    {
        // The block ends the painter before the icon takes the picture; a pixmap should not be
        // shared while it is still being painted on.
        QPainter painter(&picture);
        painter.setPen(QColor(128, 128, 128));
        // A one-pixel outline reaches one pixel past the width given, so 15 covers pixels 0 to 15
        // of the 16.
        painter.drawRect(0, 0, kSide - 1, kSide - 1);
    }
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal);
    icon.addPixmap(picture, QIcon::Selected);
    icon.addPixmap(picture, QIcon::Active);
    return icon;
}

// The style's warning sign, drawn once.
const QIcon& warningSign() {
    // Made at the first call, when the application and its style exist, not at program start. A
    // style set later does not change it.
    static const QIcon sign = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    return sign;
}

// Meant for the two font-size columns alone; any column but Regular400Column counts as 700.
int weightOf(int column) {
    return column == SchemeTableModel::Regular400Column ? 400 : 700;
}

} // namespace

// Fills the stores for the starting colours. setState returns at once when given that same state,
// so without this the table could be shown with blank words. The loop stops before ProposalColumn,
// whose words are not stored.
SchemeTableModel::SchemeTableModel(QObject* parent) : QAbstractTableModel(parent) {
    for (size_t row = 0; row < kSchemePairs.size(); ++row) {
        checks_[row] = checkPair(kSchemePairs[row], target_, colours_);
        warnings_[row] = ::visionWarnings(kSchemePairs[row], target_, colours_);
        for (int column = 0; column < ProposalColumn; ++column) {
            texts_[row][size_t(column)] = cellText(int(row), column);
        }
    }
}

// Row is not checked here; it must be a valid index into kSchemePairs.
bool SchemeTableModel::isAgainstText(int row) {
    return kSchemePairs[size_t(row)].kind == SchemePair::Kind::AgainstText;
}

// Every change of state must pass through here, since the stored checks, words and proposals are
// renewed nowhere else. An unchanged state returns early and sends no signal.
void SchemeTableModel::setState(const SchemeColours& colours, CheckTarget target, bool webSafe) {
    if (colours == colours_ && target == target_ && webSafe == webSafe_) {
        return;
    }
    // Compared before target_ is overwritten, but told after it: a view may ask for the header,
    // which names the target, while the signal runs.
    const bool targetChanged = target != target_;
    colours_ = colours;
    target_ = target;
    webSafe_ = webSafe;
    if (targetChanged) {
        Q_EMIT headerDataChanged(Qt::Horizontal, TargetColumn, TargetColumn);
    }
    // Only the cells whose words change are told, so a view repaints only those; a proposal
    // reads every colour of the page, so each row's may change with any of them.
    for (size_t row = 0; row < kSchemePairs.size(); ++row) {
        // Checks and warnings come before the words, because cellText reads both.
        checks_[row] = checkPair(kSchemePairs[row], target_, colours_);
        warnings_[row] = ::visionWarnings(kSchemePairs[row], target_, colours_);
        // Dropped, not worked out again: proposal() does that when a view or a caller next asks.
        proposals_[row].reset();
        for (int column = 0; column < ProposalColumn; ++column) {
            // Asks cellText and not display, which would return the stored words this is compared
            // with.
            QString text = cellText(int(row), column);
            // A colour's cell shows its swatch and code, which change together.
            if (text != texts_[row][size_t(column)]) {
                // Stored before the signal, so a view that reads the cell at once gets the new
                // words.
                texts_[row][size_t(column)] = std::move(text);
                const QModelIndex changed = index(int(row), column);
                Q_EMIT dataChanged(changed, changed);
            }
        }
        // Told without comparing, since finding out whether it changed would mean working the
        // proposal out for a row that may not be shown.
        const QModelIndex proposed = index(int(row), ProposalColumn);
        Q_EMIT dataChanged(proposed, proposed);
    }
}

// A view asks for every cell's picture at each paint; each colour's is drawn once.
QIcon SchemeTableModel::swatch(Colour colour) const {
    const int32_t key = colour.value();
    const auto found = swatches_.constFind(key);
    if (found != swatches_.constEnd()) {
        return *found;
    }
    // A bar dragged across its range passes hundreds of colours; the page shows a handful.
    if (swatches_.size() >= kSwatchCache) {
        // The whole store is emptied at the limit before the new picture goes in, so it never
        // grows past kSwatchCache. Icons already handed out stay valid, as QIcon shares its data
        // by count.
        swatches_.clear();
    }
    return *swatches_.insert(key, makeSwatch(colour));
}

// The reference points into the store: setState resets it, so it must not be kept across a change
// of state.
const FixProposal& SchemeTableModel::proposal(int row) const {
    std::optional<FixProposal>& cached = proposals_[size_t(row)];
    if (!cached) {
        // The costly step is done once per row and state, though a single cell asks for its words,
        // swatch and tooltip apart.
        cached = proposeFix(kSchemePairs[size_t(row)], target_, colours_, webSafe_);
    }
    return *cached;
}

QString SchemeTableModel::verdictSummary(int row) const {
    const SchemePair pair = kSchemePairs[size_t(row)];
    const PairCheck& check = checks_[size_t(row)];
    QString verdicts;
    // A link against the text has one rule, 3:1, so the levels for normal and large text and the
    // APCA use are left out.
    if (pair.kind == SchemePair::Kind::AgainstText) {
        //: %1 the pair, %2 passes or fails: a link told from the text by colour alone
        verdicts = tr("%1: 本文との差 3:1 %2")
                       .arg(SchemeText::pairName(pair), SchemeText::passes(check.meetsTarget));
    } else {
        //: %1 the pair, %2 the target, %3 passes or fails, %4 and %5 the WCAG 2 levels for
        //: normal and large text, %6 the APCA use
        verdicts = tr("%1: 目標 %2 %3、通常の文字 %4、大きな文字 %5、APCA %6")
                       .arg(SchemeText::pairName(pair), SchemeText::targetShortName(target_),
                            SchemeText::passes(check.meetsTarget),
                            SchemeText::wcagLevel(normalTextLevel(check.ratio)),
                            SchemeText::wcagLevel(largeTextLevel(check.ratio)),
                            SchemeText::bronzeLevel(::bronzeLevel(check.lightnessContrast)));
    }
    const QString warning = SchemeText::visionWarningSummary(pair, warnings_[size_t(row)]);
    //: The row's verdicts, then its colour-vision warning
    return warning.isEmpty() ? verdicts : tr("%1。%2").arg(verdicts, warning);
}

// Measures the proposed colour anew, as the row's stored check is about the present one. toolTip
// asks for it only when the outcome is Proposed; fix.colour is read here without looking at the
// outcome.
QString SchemeTableModel::proposalDetails(int row) const {
    const FixProposal& fix = proposal(row);
    const SchemePair pair = kSchemePairs[size_t(row)];
    const int32_t colour = fix.colour.value();
    const int32_t background = colours_.background.value();
    const QString onBackground =
        //: The ratio and Lc of a proposed colour on the background
        tr("背景に対して %1、Lc %2")
            .arg(SchemeText::ratio(contrastRatio(colour, background)),
                 SchemeText::lightnessContrast(apcaLightnessContrast(colour, background)));
    // A link told from the text also has to be read on the background, so its row goes on to give
    // both measures, the one against the text first.
    if (pair.kind == SchemePair::Kind::OnBackground) {
        return onBackground;
    }
    //: %1 the ratio against the text, %2 the ratio and Lc on the background
    return tr("Textに対して %1、%2")
        .arg(SchemeText::ratio(contrastRatio(colour, colours_.roles[0].value())), onBackground);
}

int SchemeTableModel::rowCount(const QModelIndex& parent) const {
    // A table has no children: a valid parent is a cell, and has no rows under it.
    return parent.isValid() ? 0 : int(kSchemePairs.size());
}

int SchemeTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

Qt::ItemFlags SchemeTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QString SchemeTableModel::display(int row, int column) const {
    // The one column not in texts_, so its words are made at each call from the kept proposal.
    if (column == ProposalColumn) {
        return cellText(row, column);
    }
    return texts_[size_t(row)][size_t(column)];
}

// Makes a cell's words from the present state, for the stores and for the proposal. The row's
// check and warnings must be up to date before the call.
QString SchemeTableModel::cellText(int row, int column) const {
    const SchemePair pair = kSchemePairs[size_t(row)];
    const PairCheck& check = checks_[size_t(row)];
    const bool againstText = pair.kind == SchemePair::Kind::AgainstText;
    switch (column) {
    case ColourColumn:
        return SchemeText::code(pairColour(pair, colours_));
    case GroundColumn:
        return SchemeText::code(pairGround(pair, colours_));
    case RatioColumn:
        return SchemeText::ratio(check.ratio);
    case NormalTextColumn:
        // This row's 3:1 verdict takes the place of a WCAG level; the large-text cell beside it
        // stays empty, and the APCA cells show a dash.
        if (againstText) {
            //: The verdict of a link against the text: %1 passes or fails
            return tr("3:1 %1").arg(SchemeText::passes(check.meetsTarget));
        }
        // By the limits the header's tooltips give, a ratio of 5:1 is AA here, being at least 4.5
        // but under 7, and AAA in the large-text column, where 4.5 is enough.
        return SchemeText::wcagLevel(normalTextLevel(check.ratio));
    case LargeTextColumn:
        return againstText ? QString() : SchemeText::wcagLevel(largeTextLevel(check.ratio));
    case LcColumn:
        return againstText ? QStringLiteral("—")
                           : SchemeText::lightnessContrast(check.lightnessContrast);
    case ApcaUseColumn:
        return againstText ? QStringLiteral("—")
                           : SchemeText::bronzeLevel(::bronzeLevel(check.lightnessContrast));
    case Regular400Column:
    case Bold700Column:
        return againstText ? QStringLiteral("—")
                           : SchemeText::fontSize(
                                 apcaMinimumFontSize(check.lightnessContrast, weightOf(column)));
    case TargetColumn:
        return SchemeText::passes(check.meetsTarget);
    case VisionColumn:
        return SchemeText::visionLetters(warnings_[size_t(row)]);
    // Reaching this case can set off the search for a colour, which is why the loops that fill the
    // store stop short of it.
    case ProposalColumn: {
        const FixProposal& fix = proposal(row);
        switch (fix.outcome) {
        case FixProposal::Outcome::Proposed:
            return SchemeText::code(fix.colour);
        case FixProposal::Outcome::Unreachable:
            //: No colour meets the target
            return tr("届く色なし");
        case FixProposal::Outcome::AlreadyMeets:
            return QStringLiteral("—");
        }
        break;
    }
    default:
        break;
    }
    return {};
}

// Columns with nothing to add about the row fall through to the header's tooltip for that column.
QVariant SchemeTableModel::toolTip(int row, int column) const {
    const SchemePair pair = kSchemePairs[size_t(row)];
    const PairCheck& check = checks_[size_t(row)];
    const bool againstText = pair.kind == SchemePair::Kind::AgainstText;
    switch (column) {
    // The cell cuts the ratio to one decimal, so 4.49 shows as 4.4; the tooltip gives the fuller
    // figure.
    case RatioColumn:
        //: The unrounded ratio, which the verdicts read
        return tr("丸める前は %1").arg(SchemeText::exactRatio(check.ratio));
    case LcColumn:
        if (againstText) {
            return tr("APCAは背景の上の文字だけを測ります");
        }
        return tr("丸める前は Lc %1")
            .arg(SchemeText::exactLightnessContrast(check.lightnessContrast));
    case ApcaUseColumn:
        return againstText
                   ? tr("APCAは背景の上の文字だけを測ります")
                   : SchemeText::bronzeLevelDescription(::bronzeLevel(check.lightnessContrast));
    case VisionColumn:
        if (!warnings_[size_t(row)].empty()) {
            return SchemeText::visionWarningDetails(pair, target_, warnings_[size_t(row)]);
        }
        // No warning does not mean the pair passes: a pair that already fails for ordinary vision
        // has none either, and the words say both.
        return againstText ? tr("どの色覚でも本文と3:1以上違うか、本文と同じ色です")
                           : tr("どの色覚でも目標を満たすか、一般色覚でも満たしません");
    case ProposalColumn:
        if (proposal(row).outcome == FixProposal::Outcome::Proposed) {
            return proposalDetails(row);
        }
        if (proposal(row).outcome == FixProposal::Outcome::Unreachable) {
            return tr("この目標に届く色はありません");
        }
        return tr("目標を満たしています");
    default:
        break;
    }
    return headerData(column, Qt::Horizontal, Qt::ToolTipRole);
}

QVariant SchemeTableModel::data(const QModelIndex& index, int role) const {
    // Row and column are used below as indexes without another check, so a foreign or outdated
    // index must stop here.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount) {
        return {};
    }
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return display(row, column);
    case Qt::DecorationRole: {
        const SchemePair pair = kSchemePairs[size_t(row)];
        if (column == ColourColumn) {
            return swatch(pairColour(pair, colours_));
        }
        if (column == GroundColumn) {
            return swatch(pairGround(pair, colours_));
        }
        // Asking for the picture is enough to have the proposal worked out, even before the words
        // are read.
        if (column == ProposalColumn && proposal(row).outcome == FixProposal::Outcome::Proposed) {
            return swatch(proposal(row).colour);
        }
        if (column == VisionColumn && !warnings_[size_t(row)].empty()) {
            return warningSign();
        }
        return {};
    }
    case Qt::ToolTipRole:
        return toolTip(row, column);
    case Qt::AccessibleTextRole:
        // Must come before the test for a dash: this cell shows one too, and would be read out as
        // "なし" when it means that nothing needs mending.
        if (column == ProposalColumn &&
            proposal(row).outcome == FixProposal::Outcome::AlreadyMeets) {
            return tr("直す必要はありません");
        }
        // The cell's letters are short marks for the eye; a screen reader gets the full names of
        // the visions instead.
        if (column == VisionColumn && !warnings_[size_t(row)].empty()) {
            QStringList names;
            for (const VisionWarning& warning : warnings_[size_t(row)]) {
                names << VisionText::name(warning.vision);
            }
            return names.join(SchemeText::listSeparator());
        }
        // A dash may be skipped or read as a sign, so it is put into a word.
        if (display(row, column) == QStringLiteral("—")) {
            return tr("なし");
        }
        return display(row, column);
    case Qt::AccessibleDescriptionRole:
        // Given for whichever cell is asked, so a screen reader hears the whole row's verdicts
        // without going through its columns.
        return verdictSummary(row);
    case Qt::TextAlignmentRole:
        if (column == RatioColumn || column == LcColumn) {
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        }
        return {};
    default:
        return {};
    }
}

// Row headers name the pairs and are checked, as the section indexes kSchemePairs. Column headers
// need no such check: an unknown section reaches the default and gets nothing.
QVariant SchemeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= rowCount()) {
            return {};
        }
        if (role == Qt::DisplayRole) {
            return SchemeText::pairName(kSchemePairs[size_t(section)]);
        }
        if (role == Qt::ToolTipRole) {
            return isAgainstText(section)
                       ? tr("色だけで区別するリンクは、周りの本文と3:1以上の差が要ります (WCAG "
                            "2 の G183)")
                       : tr("背景の上の文字");
        }
        return {};
    }
    if (role == Qt::DisplayRole) {
        switch (section) {
        case ColourColumn:
            return tr("色");
        case GroundColumn:
            //: The colour a pair's colour is read against: the background or the text
            return tr("相手の色");
        case RatioColumn:
            return tr("コントラスト比");
        case NormalTextColumn:
            return tr("通常の文字");
        case LargeTextColumn:
            return tr("大きな文字");
        case LcColumn:
            return QStringLiteral("APCA Lc");
        case ApcaUseColumn:
            return tr("APCAの用途");
        case Regular400Column:
            //: The smallest font size at weight 400
            return tr("最小 (400)");
        case Bold700Column:
            //: The smallest font size at weight 700
            return tr("最小 (700)");
        case TargetColumn:
            // This title depends on the state, which is why setState sends headerDataChanged for
            // this one column.
            return tr("目標 %1").arg(SchemeText::targetShortName(target_));
        case VisionColumn:
            //: The column of colour-vision warnings
            return tr("色覚");
        case ProposalColumn:
            return tr("提案");
        default:
            return {};
        }
    }
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case ColourColumn:
            return tr("文字の役割の色 (見本が表示している色)");
        case GroundColumn:
            return tr("背景の色、またはリンクの周りの本文 (Text) の色");
        case RatioColumn:
            return tr("WCAG 2 のコントラスト比、小数1桁に切り捨て");
        case NormalTextColumn:
            return tr("通常の文字: AAは4.5:1以上、AAAは7:1以上");
        case LargeTextColumn:
            return tr("大きな文字 (18pt以上、太字は14pt以上): AAは3:1以上、AAAは4.5:1以上");
        case LcColumn:
            return tr("APCAの明度コントラスト: 明るい背景に暗い文字で正、暗い背景に明るい文字で負");
        case ApcaUseColumn:
            return tr("APCAのBronze簡易モードで、このLcが使える用途");
        case Regular400Column:
            return tr("APCAのフォント表が、このLcで許す最小の文字サイズ (太さ400)");
        case Bold700Column:
            return tr("APCAのフォント表が、このLcで許す最小の文字サイズ (太さ700)");
        case TargetColumn:
            // Names the chosen target in full and says that link-against-text rows are held to 3:1
            // whichever target is chosen.
            return tr("選んだ目標 (%1) を満たすか。リンクと本文の行は3:1")
                .arg(SchemeText::targetName(target_));
        case VisionColumn:
            return tr("この色覚では働かなくなる組: 目標を満たす組が届かなくなるか、リンクと本文の"
                      "差が3:1未満になり色だけでは見分けられません\n%1")
                .arg(VisionText::legend());
        case ProposalColumn:
            return tr("目標を満たす一番近い色 (Oklabの距離)");
        default:
            return {};
        }
    }
    return {};
}
