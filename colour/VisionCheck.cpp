/*
 * Repeats the pair check with simulated colours and collects the visions in which a pair fails.
 * checkPairSeenWith simulates and measures both colours, and visionWarnings calls it for each
 * simulated vision once the pair has passed a first test with normal vision. The thresholds and
 * the choice of ground are shared with the ordinary check, but the branch for link pairs is
 * written out in both, so a change to one needs the other.
 */
#include "colour/VisionCheck.h"

#include "colour/Apca.h"

#include <algorithm>

namespace {

// WCAG 2's relative luminance of a linear colour, a channel outside the gamut clamped first.
double luminanceOf(const LinearRgb& c) {
    auto clamped = [](double channel) {
        return std::clamp(channel, 0.0, 1.0);
    };
    return 0.2126 * clamped(c.red) + 0.7152 * clamped(c.green) + 0.0722 * clamped(c.blue);
}

double ratioOf(double first, double second) {
    // Sorting the two makes their order irrelevant, and 0.05 keeps the divisor above zero. White
    // and black give 1.05 / 0.05, which is 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

} // namespace

SchemeColours seenWith(Vision vision, const SchemeColours& colours) {
    SchemeColours seen{seenWith(vision, colours.background), {}};
    for (size_t role = 0; role < colours.roles.size(); ++role) {
        seen.roles[role] = seenWith(vision, colours.roles[role]);
    }
    return seen;
}

PairCheck checkPairSeenWith(Vision vision, SchemePair pair, CheckTarget target,
                            const SchemeColours& colours) {
    // Normal vision goes through checkPair, so its figures equal the ordinary check's exactly.
    if (vision == Vision::Normal) {
        return checkPair(pair, target, colours);
    }
    const Colour colour = pairColour(pair, colours);
    const Colour ground = pairGround(pair, colours);
    PairCheck check;
    check.ratio = ratioOf(luminanceOf(seenWith(vision, linearRgbOf(colour))),
                          luminanceOf(seenWith(vision, linearRgbOf(ground))));
    if (pair.kind == SchemePair::Kind::AgainstText) {
        check.meetsTarget = check.ratio >= kLinkAgainstText;
        return check;
    }
    check.lightnessContrast =
        apcaLightnessContrast(seenWith(vision, colour).value(), seenWith(vision, ground).value());
    check.meetsTarget = meetsTarget(target, check.ratio, check.lightnessContrast);
    return check;
}

std::vector<VisionWarning> visionWarnings(SchemePair pair, CheckTarget target,
                                          const SchemeColours& colours) {
    std::vector<VisionWarning> warnings;
    const bool againstText = pair.kind == SchemePair::Kind::AgainstText;
    // A pair on the background that already fails is not the vision's doing, so it gets no
    // warnings. A link pair is dropped only when both colours are equal; one that differs but is
    // already under 3:1 with normal vision still goes on to the loop.
    if (againstText ? pairColour(pair, colours) == pairGround(pair, colours)
                    : !checkPair(pair, target, colours).meetsTarget) {
        return warnings;
    }
    for (const Vision vision : kSimulatedVisions) {
        const PairCheck seen = checkPairSeenWith(vision, pair, target, colours);
        if (!seen.meetsTarget) {
            warnings.push_back({vision, seen});
        }
    }
    return warnings;
}
