#pragma once

#include "colour/Colour.h"
#include "colour/Target.h"

#include <array>
#include <cstdint>

// The colours a page is checked in: its background and each role as its sample shows it.
struct SchemeColours {
    Colour background;
    std::array<Colour, kRoleCount> roles;

    friend bool operator==(const SchemeColours&, const SchemeColours&) = default;
};

// A pair the check reads together: a role on the background, or a link role against the text
// around it (WCAG 2 technique G183, for links told apart from the text by colour alone).
struct SchemePair {
    enum class Kind : uint8_t { OnBackground, AgainstText };
    int role = 0;
    Kind kind = Kind::OnBackground;

    friend constexpr bool operator==(SchemePair, SchemePair) = default;
};

inline constexpr std::array<SchemePair, 6> kSchemePairs{{
    {0, SchemePair::Kind::OnBackground},
    {1, SchemePair::Kind::OnBackground},
    {2, SchemePair::Kind::OnBackground},
    {3, SchemePair::Kind::OnBackground},
    {1, SchemePair::Kind::AgainstText},
    {2, SchemePair::Kind::AgainstText},
}};

// The least WCAG 2 ratios, compared with the unrounded ratio.
inline constexpr double kAaNormalText = 4.5;
inline constexpr double kAaaNormalText = 7.0;
inline constexpr double kAaLargeText = 3.0;
inline constexpr double kAaaLargeText = 4.5;
inline constexpr double kLinkAgainstText = 3.0;

// What a fix aims for on the background: a WCAG 2 level for normal text, or an APCA Lc.
enum class CheckTarget : uint8_t { AA, AAA, Lc60, Lc75, Lc90 };
inline constexpr std::array<CheckTarget, 5> kCheckTargets{
    CheckTarget::AA, CheckTarget::AAA, CheckTarget::Lc60, CheckTarget::Lc75, CheckTarget::Lc90};

// The role's colour, and the colour it is read against.
Colour pairColour(SchemePair pair, const SchemeColours& colours);
Colour pairGround(SchemePair pair, const SchemeColours& colours);

// Text in a colour meets the target on a background: the unrounded WCAG 2 ratio, or the
// unrounded magnitude of APCA's Lc in either polarity.
bool meetsTarget(CheckTarget target, Colour text, Colour background);
// The same from the figures: the WCAG 2 ratio and APCA's Lc, both unrounded.
bool meetsTarget(CheckTarget target, double ratio, double lightnessContrast);

// The WCAG 2 level a ratio reaches for text of one size.
enum class WcagLevel : uint8_t { Fails, AA, AAA };
WcagLevel normalTextLevel(double ratio);
WcagLevel largeTextLevel(double ratio);

struct PairCheck {
    double ratio = 1;
    // APCA's Lc of the role's colour as text on the background; 0 on a row against the text,
    // which APCA does not rate.
    double lightnessContrast = 0;
    // The row meets the target: on the background, as meetsTarget says; against the text,
    // 3:1 whatever the target.
    bool meetsTarget = false;

    friend bool operator==(const PairCheck&, const PairCheck&) = default;
};

PairCheck checkPair(SchemePair pair, CheckTarget target, const SchemeColours& colours);
