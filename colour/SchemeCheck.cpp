/*
 * Picks the two colours a pair compares, measures them and decides whether they reach a threshold.
 * checkPair joins the steps: it fetches the colour and its ground, works out the ratio, and then
 * either compares it with the fixed link threshold or passes both figures to meetsTarget. The
 * functions keep no state between calls.
 */
#include "colour/SchemeCheck.h"

#include "colour/Apca.h"
#include "colour/Contrast.h"

#include <cmath>

Colour pairColour(SchemePair pair, const SchemeColours& colours) {
    return colours.roles[size_t(pair.role)];
}

Colour pairGround(SchemePair pair, const SchemeColours& colours) {
    // Role 0 is the text, which a link pair is read against in place of the page background.
    return pair.kind == SchemePair::Kind::OnBackground ? colours.background : colours.roles[0];
}

bool meetsTarget(CheckTarget target, Colour text, Colour background) {
    // Only the figure the target reads is worked out.
    const bool wcag = target == CheckTarget::AA || target == CheckTarget::AAA;
    // The figure the target does not read is passed as 1.0 or 0.0, and the overload below ignores
    // it.
    return meetsTarget(target, wcag ? contrastRatio(text.value(), background.value()) : 1.0,
                       wcag ? 0.0 : apcaLightnessContrast(text.value(), background.value()));
}

bool meetsTarget(CheckTarget target, double ratio, double lightnessContrast) {
    switch (target) {
    case CheckTarget::AA:
        return ratio >= kAaNormalText;
    case CheckTarget::AAA:
        return ratio >= kAaaNormalText;
    case CheckTarget::Lc60:
        // Lc is negative for light text on a dark ground, so -60 has to pass just as 60 does.
        return std::abs(lightnessContrast) >= 60;
    case CheckTarget::Lc75:
        return std::abs(lightnessContrast) >= 75;
    case CheckTarget::Lc90:
        return std::abs(lightnessContrast) >= 90;
    }
    return false;
}

WcagLevel normalTextLevel(double ratio) {
    // The stricter level is tested first, or a ratio of 7.2 would stop at AA. A ratio of exactly
    // 4.5 is AA.
    return ratio >= kAaaNormalText  ? WcagLevel::AAA
           : ratio >= kAaNormalText ? WcagLevel::AA
                                    : WcagLevel::Fails;
}

WcagLevel largeTextLevel(double ratio) {
    return ratio >= kAaaLargeText  ? WcagLevel::AAA
           : ratio >= kAaLargeText ? WcagLevel::AA
                                   : WcagLevel::Fails;
}

PairCheck checkPair(SchemePair pair, CheckTarget target, const SchemeColours& colours) {
    const Colour colour = pairColour(pair, colours);
    const Colour ground = pairGround(pair, colours);
    PairCheck check;
    check.ratio = contrastRatio(colour.value(), ground.value());
    if (pair.kind == SchemePair::Kind::AgainstText) {
        check.meetsTarget = check.ratio >= kLinkAgainstText;
        // Returns before the target is read, leaving lightnessContrast at its default of 0.
        return check;
    }
    check.lightnessContrast = apcaLightnessContrast(colour.value(), ground.value());
    check.meetsTarget = meetsTarget(target, check.ratio, check.lightnessContrast);
    return check;
}
