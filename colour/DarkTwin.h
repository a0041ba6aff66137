#pragma once

#include "colour/SchemeCheck.h"

// The lightness of a dark twin's background in Oklab: about #161616 for a grey, dark enough that
// white text on it reaches APCA's Lc of black text on white (106) and more.
inline constexpr double kDarkBackgroundLightness = 0.2;

// A dark scheme for the page: the background at kDarkBackgroundLightness with its own Oklch hue
// and chroma, and each role as light text on it, of its own hue and chroma, at the lightness
// whose APCA Lc comes nearest to the Lc the role has on the page's own background, its
// polarity reversed (light on dark: Lc below 0, of the same magnitude). Where sRGB has no colour
// of that chroma at a lightness, the chroma is lowered to the most it has there. Every colour is
// rounded to 8 bits, as the page keeps colours, and checked so.
SchemeColours darkTwinOf(const SchemeColours& light);
