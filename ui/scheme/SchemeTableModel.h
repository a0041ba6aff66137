#pragma once

#include "colour/ContrastFix.h"
#include "colour/SchemeCheck.h"
#include "colour/VisionCheck.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>

#include <array>
#include <optional>

// The page's pairs as a table: a row per pair (the pair's name is the row's header), its two
// colours, the WCAG 2 ratio and levels, APCA's Lc with its use and least font sizes, the
// verdict for the target, the colour visions with which the pair stops working and the fix
// proposed. Every cell of a row describes the row's verdicts,
// so a screen reader tells them on whichever cell it is.
class SchemeTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        ColourColumn,
        GroundColumn,
        RatioColumn,
        NormalTextColumn,
        LargeTextColumn,
        LcColumn,
        ApcaUseColumn,
        Regular400Column,
        Bold700Column,
        TargetColumn,
        VisionColumn,
        ProposalColumn,
        ColumnCount
    };

    explicit SchemeTableModel(QObject* parent = nullptr);

    // The colours, the target and the web-safe rounding; nothing is told when none changed.
    void setState(const SchemeColours& colours, CheckTarget target, bool webSafe);

    const SchemeColours& colours() const { return colours_; }
    CheckTarget target() const { return target_; }
    const PairCheck& check(int row) const { return checks_[size_t(row)]; }
    // The visions with which the row's pair stops working (visionWarnings).
    const std::vector<VisionWarning>& visionWarnings(int row) const {
        return warnings_[size_t(row)];
    }
    // Worked out when first wanted after a change: a painted table asks only for what it shows.
    const FixProposal& proposal(int row) const;
    // The row's verdicts in words, without its numbers.
    QString verdictSummary(int row) const;
    // The proposal's ratio and Lc in words.
    QString proposalDetails(int row) const;

    // Whether a row's level cells span the large text column: rows against the text have one
    // verdict, 3:1.
    static bool isAgainstText(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString display(int row, int column) const;
    // The words of a cell, worked out afresh.
    QString cellText(int row, int column) const;
    QVariant toolTip(int row, int column) const;
    QIcon swatch(Colour colour) const;

    static constexpr qsizetype kSwatchCache = 64;

    SchemeColours colours_{kWhite, {kBlack, kBlack, kBlack, kBlack}};
    CheckTarget target_ = CheckTarget::AA;
    bool webSafe_ = true;
    std::array<PairCheck, kSchemePairs.size()> checks_{};
    std::array<std::vector<VisionWarning>, kSchemePairs.size()> warnings_;
    mutable std::array<std::optional<FixProposal>, kSchemePairs.size()> proposals_;
    mutable QHash<int32_t, QIcon> swatches_;
    // The words of every cell but the proposals', as last told.
    std::array<std::array<QString, ColumnCount>, kSchemePairs.size()> texts_;
};
