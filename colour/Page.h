#pragma once

#include "colour/Colour.h"
#include "colour/History.h"
#include "colour/Target.h"
#include "colour/VectorHistoryList.h"
#include "colour/clshsv.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// What an operation of the page changed, so that a view redraws only that.
struct PageChange {
    // How the background last changed in the operation: a view draws the strip's picture
    // (its palette carrier) anew after a pick, drops it after a restore, keeps it for the bars.
    enum class BackgroundSource : uint8_t { None, Pick, Restore, Bars };

    BackgroundSource background = BackgroundSource::None;
    // The colour shown by each role's sample.
    std::array<bool, kRoleCount> sample{};
    // The texts of the background code and the text code.
    std::array<bool, 2> code{};
    // The role codes, MojiColor.
    bool roleCodes = false;
    bool selection = false;
    // The background's bars (0..2) and the selected role's bars (3..5).
    std::array<bool, 2> bars{};
    bool history = false;
    // The bar (0..5) the user moved, whose value a listener may tell; -1 when none was.
    int movedBar = -1;

    bool any() const;
    bool anySample() const;
    PageChange& operator|=(const PageChange& other);
};

// A web page's colours as the window shows and copies them: the background, the four text
// roles, the two code texts, the role selected, the six HSV bars and the pick history. Every
// operation carries the window's rules for that input exactly, quirks included, and returns
// what it changed.
class Page {
public:
    // The page at start: a white background, Text selected, the bars at 0, 50, 50.
    Page();

    Colour background() const { return background_; }
    // The colour a role's sample shows; nothing while it shows the desktop's own text colour,
    // as Text's sample does until its first colour.
    std::optional<Colour> shown(int role) const { return shown_[size_t(role)]; }
    // The code of the colour last picked for a role, in the letter case of the last copy. It is
    // not the sample's colour once the bars have moved it.
    const std::array<std::string, kRoleCount>& MojiColor() const { return MojiColor_; }
    // The background code (0) and the selected role's code (1), as their labels show them.
    const std::string& code(int label) const { return codes_[size_t(label)]; }
    int MojiIndex() const { return MojiIndex_; }
    Target selectedTarget() const { return roleTarget(MojiIndex_); }
    int bar(int index) const { return bars_[size_t(index)]; }
    const std::vector<std::string>& history() const { return history_.entries(); }

    // Swatch k picked for target, as a press on the strip does: the exact palette colour and
    // code, its history entry, and the target's bars following without moving the colour. A
    // role target selects that role.
    PageChange pickSwatch(Target target, int16_t k);
    // A colour from outside the strip (the screen, a suggested fix): with webSafe, the swatch
    // nearest to it, as picked from the strip; without, the exact colour with an exact entry.
    PageChange pickColour(Target target, Colour colour, bool webSafe);
    // The user moved bar index (0..5) to value: the colour of its group follows all three bars.
    PageChange moveBar(int index, int value);
    // History entry row picked again for its target, without a new entry or a change of
    // MojiColor. A palette entry replays its bars one by one, each change recolouring from the
    // bars as they stand, so the colour ends as the bars give it back; an exact entry keeps its
    // very colour. A row that is not an entry changes nothing.
    PageChange restore(int row);
    // A click on a sample: the role's stored code goes to the text code.
    PageChange selectRole(int role);
    // Before each copy: every code in the copy's letter case, which stays until the next pick.
    PageChange settleCase(LetterCase letters);
    // Entries of an earlier run before the ones picked since, the newest kHistoryMax kept; an
    // entry that AddHistory would not have written is left out.
    PageChange addOlderHistory(const std::vector<std::string>& older);

private:
    enum class BarAssignment {
        // A pick: the colour and code stay exactly as picked.
        Armed,
        // A restore: every bar that changes recolours from the bars as they stand.
        Unarmed,
    };

    void select(int role, PageChange& change);
    void setCode(int label, const std::string& code, PageChange& change);
    void applyToBackground(const PaletteFields& fields, PageChange::BackgroundSource source,
                           BarAssignment assignment, PageChange& change);
    void applyToRole(int role, const PaletteFields& fields, BarAssignment assignment,
                     PageChange& change);
    void assignBars(int first, const PaletteFields& fields, BarAssignment assignment,
                    PageChange& change);
    void colourUpdate(int index, PageChange& change);
    void addHistory(Target target, const PaletteFields& fields, std::optional<int16_t> index,
                    PageChange& change);

    Colour background_ = kWhite;
    std::array<std::optional<Colour>, kRoleCount> shown_;
    std::array<std::string, kRoleCount> MojiColor_;
    std::array<std::string, 2> codes_;
    int MojiIndex_ = 0;
    std::array<int, 6> bars_{0, 50, 50, 0, 50, 50};
    VectorHistoryList history_;
    clshsv HSVconv;
};
