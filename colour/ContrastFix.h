#pragma once

#include "colour/Colour.h"
#include "colour/SchemeCheck.h"

#include <optional>
#include <vector>

// What a colour for a role must reach: the target on the background and, for a link told apart
// from the text by colour alone, 3:1 against the text.
struct FixRequirement {
    Colour background;
    CheckTarget target = CheckTarget::AA;
    std::optional<Colour> text;

    bool metBy(Colour colour) const;
};

// The colour nearest to start (the least Oklab distance) that meets the requirement. Searched
// along start's Oklch lightness with its hue and chroma, the chroma lowered only at lightnesses
// where sRGB has no colour of that chroma; each point of the path rounded to 8 bits, as the
// page keeps colours. With webSafe, the nearest of the 216 web-safe colours instead. Nothing
// when no colour of the search meets it. The same inputs always give the same colour.
std::optional<Colour> nearestMeeting(Colour start, const FixRequirement& requirement, bool webSafe);

// A row's fix. The role of the row moves, never the background and never the text of a row
// against the text; a fix of a link role on the background keeps its 3:1 against the text if
// it had it, and a fix against the text must also meet the target on the background.
struct FixProposal {
    enum class Outcome { AlreadyMeets, Proposed, Unreachable };
    Outcome outcome = Outcome::AlreadyMeets;
    // The proposed colour; the role's own colour unless proposed.
    Colour colour;
};

FixProposal proposeFix(SchemePair pair, CheckTarget target, const SchemeColours& colours,
                       bool webSafe);

// The fixes of every row that fails, to be applied together: Text first, then each other role
// for all its rows at once, the link roles against the text as fixed. A role that no colour
// mends is left as it is and listed.
struct RoleFix {
    int role = 0;
    Colour colour;

    friend bool operator==(const RoleFix&, const RoleFix&) = default;
};

struct FixAllProposal {
    std::vector<RoleFix> fixes;
    std::vector<int> unreachableRoles;
};

FixAllProposal proposeFixAll(CheckTarget target, const SchemeColours& colours, bool webSafe);
