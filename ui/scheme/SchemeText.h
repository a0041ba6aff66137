#pragma once

#include "colour/ApcaGuidance.h"
#include "colour/Colour.h"
#include "colour/SchemeCheck.h"
#include "colour/VisionCheck.h"

#include <QString>

#include <optional>

// The words of the colour check, in the interface's language. Numbers are written as the main
// window's tooltips write them, and never better than they are: ratios rounded down to one
// decimal, Lc to the nearest whole number.
namespace SchemeText {

QString targetName(CheckTarget target);
// The short form for the table's header: "AA", "Lc 60".
QString targetShortName(CheckTarget target);
QString targetDescription(CheckTarget target);
// The key tintwell.conf keeps a target by; nothing for an unknown key.
QString targetKey(CheckTarget target);
std::optional<CheckTarget> targetOfKey(const QString& key);

// "Link / 背景", "Link / Text".
QString pairName(SchemePair pair);

// "#RRGGBB".
QString code(Colour colour);
// "4.4:1": rounded down to one decimal.
QString ratio(double ratio);
// "4.478:1": rounded down to three decimals, for the tooltips.
QString exactRatio(double ratio);
// "72": Lc rounded to the nearest whole number, as in the main window's tooltips.
QString lightnessContrast(double lc);
// "71.5": rounded towards zero to one decimal, so never past a level it does not reach.
QString exactLightnessContrast(double lc);

QString wcagLevel(WcagLevel level);
QString bronzeLevel(BronzeLevel level);
QString bronzeLevelDescription(BronzeLevel level);
QString fontSize(const std::optional<FontSizeAllowance>& allowance);
QString passes(bool met);

// Between the items of a list in words: "、".
QString listSeparator();

// The visions a row stops working with, by their letters: "D弱 T弱 1色"; "—" for none.
QString visionLetters(const std::vector<VisionWarning>& warnings);
// The same in words, for a screen reader with the row's verdicts; empty for none.
QString visionWarningSummary(SchemePair pair, const std::vector<VisionWarning>& warnings);
// A line for each vision, with the figure the target reads as that viewer sees the pair.
QString visionWarningDetails(SchemePair pair, CheckTarget target,
                             const std::vector<VisionWarning>& warnings);

} // namespace SchemeText
