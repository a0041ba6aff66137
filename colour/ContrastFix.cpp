#include "colour/ContrastFix.h"

#include "colour/Contrast.h"
#include "colour/OkLab.h"
#include "colour/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// The path is walked in steps of this much Oklab lightness, finer just past where it starts to
// meet the requirement, so no 8-bit colour near that edge is stepped over.
constexpr int kSteps = 1024;
constexpr int kEdgeSubsteps = 16;
constexpr int kPastEdgeSteps = 4;
// The most that rounding a point of the path to 8 bits moves it in Oklab (near black, where
// one level is a large step of lightness): a point farther than the best colour found by more
// than this cannot round to a nearer one.
constexpr double kRoundingAllowance = 0.06;
// The most chroma at a lightness is found to within this; it moves little from one step of
// the path to the next.
constexpr double kChromaPrecision = 1e-5;
constexpr double kChromaNeighbourhood = 0.01;

// The path of a start colour: its hue and chroma at every lightness, or the most chroma sRGB
// holds at that lightness and hue.
class Path {
public:
    explicit Path(const OkLab& start)
        : chroma_(std::hypot(start.a, start.b)), hueA_(chroma_ > 0 ? start.a / chroma_ : 0),
          hueB_(chroma_ > 0 ? start.b / chroma_ : 0) {}

    // chromaHint, the most chroma found at a lightness close by, narrows the search; it is
    // updated.
    OkLab at(double lightness, double& chromaHint) const {
        if (inside(lightness, chroma_)) {
            return point(lightness, chroma_);
        }
        double in = 0;
        double out = chroma_;
        if (chromaHint > 0 && chromaHint < chroma_) {
            if (inside(lightness, chromaHint)) {
                in = chromaHint;
                const double above = std::min(chromaHint + kChromaNeighbourhood, chroma_);
                (inside(lightness, above) ? in : out) = above;
            } else {
                out = chromaHint;
                const double below = std::max(chromaHint - kChromaNeighbourhood, 0.0);
                (inside(lightness, below) ? in : out) = below;
            }
        }
        while (out - in > kChromaPrecision) {
            const double middle = (in + out) / 2;
            (inside(lightness, middle) ? in : out) = middle;
        }
        chromaHint = in;
        return point(lightness, in);
    }

private:
    OkLab point(double lightness, double chroma) const {
        return {lightness, chroma * hueA_, chroma * hueB_};
    }
    bool inside(double lightness, double chroma) const {
        return inSrgbGamut(linearRgbOf(point(lightness, chroma)));
    }

    double chroma_;
    // The hue as a unit direction in the a-b plane.
    double hueA_;
    double hueB_;
};

// Walks the path from the start towards white and towards black a step at a time on each
// side in turn, so the nearest colour found on one side soon ends the walk on the other.
class PathSearch {
public:
    PathSearch(Colour start, const FixRequirement& requirement)
        : requirement_(requirement), origin_(okLabOf(start)), path_(origin_) {}

    std::optional<Colour> run() {
        std::array<Walk, 2> walks{};
        walks[0].direction = +1;
        walks[1].direction = -1;
        // The start itself, as the first point of the walk towards white.
        walks[1].step = 1;
        while (walks[0].going || walks[1].going) {
            for (Walk& walk : walks) {
                if (walk.going) {
                    advance(walk);
                }
            }
        }
        return best_;
    }

private:
    struct Walk {
        int direction = +1;
        int step = 0;
        bool going = true;
        bool metBefore = false;
        double previousLightness = -1;
        std::optional<Colour> last;
        bool lastMet = false;
        double chromaHint = 0;
    };

    void advance(Walk& walk) {
        double lightness = origin_.lightness + walk.direction * double(walk.step) / kSteps;
        const bool end = walk.direction > 0 ? lightness >= 1 : lightness <= 0;
        lightness = std::clamp(lightness, 0.0, 1.0);
        const OkLab point = path_.at(lightness, walk.chromaHint);
        if (okLabDistance(point, origin_) - kRoundingAllowance > bestDistance_) {
            walk.going = false;
            return;
        }
        const bool met = consider(walk, point);
        if (met && !walk.metBefore && walk.previousLightness >= 0) {
            // Finely from the last point that did not meet to a little past this one: the
            // nearest colour lies at the edge or just past it.
            const double fine = 1.0 / (kSteps * kEdgeSubsteps);
            for (int i = 1; i < kEdgeSubsteps * (1 + kPastEdgeSteps); ++i) {
                const double between = walk.previousLightness + walk.direction * fine * i;
                if (between < 0 || between > 1) {
                    break;
                }
                consider(walk, path_.at(between, walk.chromaHint));
            }
        }
        walk.metBefore = walk.metBefore || met;
        walk.previousLightness = lightness;
        ++walk.step;
        walk.going = !end;
    }

    // Whether the point's 8-bit colour meets the requirement; the nearest such is kept.
    bool consider(Walk& walk, const OkLab& point) {
        const Colour colour = colourOf(linearRgbOf(point));
        if (walk.last && *walk.last == colour) {
            return walk.lastMet;
        }
        walk.last = colour;
        walk.lastMet = requirement_.metBy(colour);
        if (walk.lastMet) {
            const double distance = okLabDistance(okLabOf(colour), origin_);
            if (distance < bestDistance_) {
                bestDistance_ = distance;
                best_ = colour;
            }
        }
        return walk.lastMet;
    }

    const FixRequirement& requirement_;
    const OkLab origin_;
    const Path path_;
    std::optional<Colour> best_;
    double bestDistance_ = std::numeric_limits<double>::infinity();
};

std::optional<Colour> nearestWebSafe(Colour start, const FixRequirement& requirement) {
    struct Candidate {
        double distance;
        Colour colour;
    };
    const OkLab origin = okLabOf(start);
    std::array<Candidate, kPaletteSize> candidates;
    for (int k = 0; k < kPaletteSize; ++k) {
        const Colour colour = Colour::fromValue(paletteColourValue(int16_t(k)));
        candidates[size_t(k)] = {okLabDistance(okLabOf(colour), origin), colour};
    }
    // Equally near colours keep the palette's order.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    for (const Candidate& candidate : candidates) {
        if (requirement.metBy(candidate.colour)) {
            return candidate.colour;
        }
    }
    return std::nullopt;
}

bool isLinkRole(int role) {
    return role == 1 || role == 2;
}

FixRequirement requirementFor(SchemePair pair, CheckTarget target, const SchemeColours& colours) {
    FixRequirement requirement{colours.background, target, std::nullopt};
    const Colour text = colours.roles[0];
    if (pair.kind == SchemePair::Kind::AgainstText) {
        requirement.text = text;
    } else if (isLinkRole(pair.role) && contrastRatio(colours.roles[size_t(pair.role)].value(),
                                                      text.value()) >= kLinkAgainstText) {
        requirement.text = text;
    }
    return requirement;
}

} // namespace

bool FixRequirement::metBy(Colour colour) const {
    if (text && contrastRatio(colour.value(), text->value()) < kLinkAgainstText) {
        return false;
    }
    return meetsTarget(target, colour, background);
}

std::optional<Colour> nearestMeeting(Colour start, const FixRequirement& requirement,
                                     bool webSafe) {
    // Against the background alone, contrast only grows away from the background's luminance
    // in either direction, so black or white (both web-safe) meets the target if any colour
    // does.
    if (!requirement.text && !requirement.metBy(kBlack) && !requirement.metBy(kWhite)) {
        return std::nullopt;
    }
    if (webSafe) {
        return nearestWebSafe(start, requirement);
    }
    if (requirement.metBy(start)) {
        return start;
    }
    return PathSearch(start, requirement).run();
}

FixProposal proposeFix(SchemePair pair, CheckTarget target, const SchemeColours& colours,
                       bool webSafe) {
    const Colour current = pairColour(pair, colours);
    if (checkPair(pair, target, colours).meetsTarget) {
        return {FixProposal::Outcome::AlreadyMeets, current};
    }
    const std::optional<Colour> found =
        nearestMeeting(current, requirementFor(pair, target, colours), webSafe);
    if (!found) {
        return {FixProposal::Outcome::Unreachable, current};
    }
    return {FixProposal::Outcome::Proposed, *found};
}

FixAllProposal proposeFixAll(CheckTarget target, const SchemeColours& colours, bool webSafe) {
    FixAllProposal all;
    SchemeColours fixed = colours;
    for (int role = 0; role < kRoleCount; ++role) {
        const SchemePair onBackground{role, SchemePair::Kind::OnBackground};
        const SchemePair againstText{role, SchemePair::Kind::AgainstText};
        const bool backgroundFails = !checkPair(onBackground, target, fixed).meetsTarget;
        const bool textFails =
            isLinkRole(role) && !checkPair(againstText, target, fixed).meetsTarget;
        if (!backgroundFails && !textFails) {
            continue;
        }
        const Colour current = fixed.roles[size_t(role)];
        std::optional<Colour> found;
        if (isLinkRole(role)) {
            // Both rows at once where a colour mends both; else the background's row alone.
            found = nearestMeeting(current, {fixed.background, target, fixed.roles[0]}, webSafe);
            if (!found && backgroundFails) {
                const FixProposal alone = proposeFix(onBackground, target, fixed, webSafe);
                if (alone.outcome == FixProposal::Outcome::Proposed) {
                    found = alone.colour;
                }
            }
        } else {
            found = nearestMeeting(current, {fixed.background, target, std::nullopt}, webSafe);
        }
        if (!found) {
            all.unreachableRoles.push_back(role);
            continue;
        }
        if (*found != current) {
            all.fixes.push_back({role, *found});
            fixed.roles[size_t(role)] = *found;
        }
    }
    return all;
}
