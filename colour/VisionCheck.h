#pragma once

#include "colour/SchemeCheck.h"
#include "colour/Vision.h"

#include <vector>

// The page's colours as a viewer with this vision sees them, each to the nearest 8-bit colour.
SchemeColours seenWith(Vision vision, const SchemeColours& colours);

// A pair checked as a viewer with this vision sees it: the WCAG 2 ratio of the simulated
// colours' luminance before they are rounded to 8 bits (so achromatopsia, which keeps the
// luminance, keeps the ratio too), APCA's Lc of the 8-bit colours, and the target read from
// those, as checkPair reads it.
PairCheck checkPairSeenWith(Vision vision, SchemePair pair, CheckTarget target,
                            const SchemeColours& colours);

struct VisionWarning {
    Vision vision = Vision::Normal;
    // The pair as seen with that vision.
    PairCheck seen;

    friend bool operator==(const VisionWarning&, const VisionWarning&) = default;
};

// The simulated visions, in kSimulatedVisions' order, with which a pair stops working:
// - on the background, it meets its target with normal vision and fails it with the vision;
// - a link against the text (G183), the two differ but are less than 3:1 apart with the vision:
//   only a hue that viewer does not see tells the link from the text.
std::vector<VisionWarning> visionWarnings(SchemePair pair, CheckTarget target,
                                          const SchemeColours& colours);
