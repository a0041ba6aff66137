/*
 * Carries out picks, bar moves, restores and role clicks on the page's state, and notes in a
 * PageChange, handed down by reference, what really changed. A pick or restore turns its input
 * into PaletteFields, then sets the colour, the code and last the bars; a bar move runs the other
 * way, from three bars to colour and code. Bars 0 to 2 belong to the background and 3 to 5 to
 * whichever role is selected, so the role has to be selected before its bars recolour anything.
 * Picks also write history and, for a role, MojiColor; bar moves and restores leave both alone.
 */
#include "colour/Page.h"

#include "colour/Palette.h"
#include "colour/WebSafe.h"

#include <algorithm>

// movedBar needs no test: moveBar sets it only where colourUpdate then marks the background or a
// sample.
bool PageChange::any() const {
    return background != BackgroundSource::None || anySample() || code[0] || code[1] || roleCodes ||
           selection || bars[0] || bars[1] || history;
}

bool PageChange::anySample() const {
    return std::any_of(sample.begin(), sample.end(), [](bool changed) { return changed; });
}

// Flags are or-ed, but the background source and movedBar keep the left side's value when both
// sides have one, so Pick joined with Bars stays Pick.
PageChange& PageChange::operator|=(const PageChange& other) {
    if (background == BackgroundSource::None) {
        background = other.background;
    }
    for (size_t i = 0; i < sample.size(); ++i) {
        sample[i] = sample[i] || other.sample[i];
    }
    for (size_t i = 0; i < 2; ++i) {
        code[i] = code[i] || other.code[i];
        bars[i] = bars[i] || other.bars[i];
    }
    if (movedBar < 0) {
        movedBar = other.movedBar;
    }
    roleCodes = roleCodes || other.roleCodes;
    selection = selection || other.selection;
    history = history || other.history;
    return *this;
}

// The samples start in the colours of the window's design, which are not the role codes'.
Page::Page()
    : shown_{std::nullopt, Colour{0x00, 0x00, 0xFF}, Colour{0xC0, 0x00, 0x00},
             Colour{0x00, 0xC0, 0x00}},
      MojiColor_{"000000", "0000FF", "CC0000", "00CC00"}, codes_{"FFFFFF", "000000"} {}

// The role is used as an array index later and is not checked here; selectRole checks it before
// calling.
void Page::select(int role, PageChange& change) {
    if (MojiIndex_ != role) {
        MojiIndex_ = role;
        change.selection = true;
    }
}

void Page::setCode(int label, const std::string& code, PageChange& change) {
    // The comparison is of text, so "0000FF" to "0000ff" counts as a change, which settleCase
    // relies on.
    if (codes_[size_t(label)] != code) {
        codes_[size_t(label)] = code;
        change.code[size_t(label)] = true;
    }
}

void Page::colourUpdate(int index, PageChange& change) {
    // Any bar of a group leads to the group's first: index 4 gives 3, so bars 3, 4 and 5 are read
    // together.
    const int first = index >= 3 ? 3 : 0;
    int32_t H = bars_[size_t(first)];
    int32_t S = bars_[size_t(first + 1)];
    int32_t V = bars_[size_t(first + 2)];
    std::string Rh, Gh, Bh;
    // One conversion gives both the colour and the hex parts the code is built from. MojiColor is
    // not written, so a role's picked code outlives bar moves.
    const Colour colour = Colour::fromValue(HSVconv.colorRGB_set(H, S, V, Rh, Gh, Bh));
    if (first == 3) {
        shown_[size_t(MojiIndex_)] = colour;
        change.sample[size_t(MojiIndex_)] = true;
    } else {
        background_ = colour;
        // During a restore's replay the source is already Restore and must stay so; only a plain
        // bar move arrives here with None.
        if (change.background == PageChange::BackgroundSource::None) {
            change.background = PageChange::BackgroundSource::Bars;
        }
    }
    setCode(first == 3 ? 1 : 0, codeFromHexParts(Rh, Gh, Bh), change);
}

void Page::assignBars(int first, const PaletteFields& fields, BarAssignment assignment,
                      PageChange& change) {
    int16_t R = fields.red, G = fields.green, B = fields.blue;
    int16_t H = 0, S = 0, V = 0;
    HSVconv.colorHSV_set(R, G, B, H, S, V);
    const std::array<int, 3> values{H, S, V};
    for (int i = 0; i < 3; ++i) {
        int& bar = bars_[size_t(first + i)];
        // Bars already at their value are skipped, so a restore that finds all three in place
        // recolours nothing and keeps the entry's own colour and code.
        if (bar == values[size_t(i)]) {
            continue;
        }
        bar = values[size_t(i)];
        change.bars[first == 3 ? 1 : 0] = true;
        // An assignment that changes its bar runs the colour update at once, with the bars
        // not yet assigned still at their old values.
        if (assignment == BarAssignment::Unarmed) {
            // If bars at 0, 50, 50 are to become 240, 100, 100, the colour is computed from 240,
            // 50, 50, then 240, 100, 50, then 240, 100, 100. The last run sees all the final
            // values and decides the colour and code.
            colourUpdate(first + i, change);
        }
    }
}

void Page::applyToBackground(const PaletteFields& fields, PageChange::BackgroundSource source,
                             BarAssignment assignment, PageChange& change) {
    background_ = Colour::fromValue(fields.value);
    // Set before the bars are assigned, because colourUpdate would otherwise find None and record
    // Bars.
    change.background = source;
    setCode(0, fields.code, change);
    assignBars(0, fields, assignment, change);
}

void Page::applyToRole(int role, const PaletteFields& fields, BarAssignment assignment,
                       PageChange& change) {
    shown_[size_t(role)] = Colour::fromValue(fields.value);
    change.sample[size_t(role)] = true;
    // A pick goes to the selected role, so nothing changes for it; a restore selects its own.
    select(role, change);
    setCode(1, fields.code, change);
    // Comes after select, since colourUpdate writes to the sample of MojiIndex_ and would
    // otherwise recolour the role selected before. It also comes after the colour and code, which
    // an unarmed replay may replace.
    assignBars(3, fields, assignment, change);
}

void Page::addHistory(Target target, const PaletteFields& fields, std::optional<int16_t> index,
                      PageChange& change) {
    const size_t before = history_.entries().size();
    // A copy, not a reference, because AddHistory may shift or reallocate the list.
    const std::string newest = before > 0 ? history_.entries().back() : std::string();
    const std::string letter(1, targetLetter(target));
    if (index) {
        AddHistory(history_, fields.code, letter, *index);
    } else {
        AddHistory(history_, fields.code, letter);
    }
    // AddHistory returns nothing, so the list is compared with its earlier state. The count alone
    // is not enough: a full list drops one entry and gains one, staying at kHistoryMax, and only
    // the newest text differs.
    change.history = history_.entries().size() != before || history_.entries().back() != newest;
}

PageChange Page::pickSwatch(Target target, int16_t k) {
    // An index outside the palette becomes the nearest end, such as -1 to 0, and the clamped index
    // is also the one written to history.
    k = std::clamp<int16_t>(k, 0, kPaletteSize - 1);
    const PaletteFields fields = paletteFields(PaletteRecord(k));
    PageChange change;
    if (target == Target::Background) {
        applyToBackground(fields, PageChange::BackgroundSource::Pick, BarAssignment::Armed, change);
        addHistory(target, fields, k, change);
        return change;
    }
    const int role = roleOf(target);
    applyToRole(role, fields, BarAssignment::Armed, change);
    addHistory(target, fields, k, change);
    // Only roles have a stored code; the background returned above with its code label alone
    // updated.
    if (MojiColor_[size_t(role)] != fields.code) {
        MojiColor_[size_t(role)] = fields.code;
        change.roleCodes = true;
    }
    return change;
}

PageChange Page::pickColour(Target target, Colour colour, bool webSafe) {
    if (webSafe) {
        // The whole pick is handed over, so its history entry carries an index and is later
        // restored as a palette entry.
        return pickSwatch(target, webSafeIndex(colour.value()));
    }
    const PaletteFields fields = colourFields(colour.value());
    PageChange change;
    if (target == Target::Background) {
        applyToBackground(fields, PageChange::BackgroundSource::Pick, BarAssignment::Armed, change);
        // Without an index the entry is written as an exact one, which restore gives back without
        // replaying the bars.
        addHistory(target, fields, std::nullopt, change);
        return change;
    }
    const int role = roleOf(target);
    applyToRole(role, fields, BarAssignment::Armed, change);
    addHistory(target, fields, std::nullopt, change);
    if (MojiColor_[size_t(role)] != fields.code) {
        MojiColor_[size_t(role)] = fields.code;
        change.roleCodes = true;
    }
    return change;
}

PageChange Page::moveBar(int index, int value) {
    PageChange change;
    // A bad index returns an empty change with movedBar still -1. The value itself is not checked.
    if (index < 0 || index >= int(bars_.size())) {
        return change;
    }
    if (bars_[size_t(index)] != value) {
        bars_[size_t(index)] = value;
        change.bars[index >= 3 ? 1 : 0] = true;
    }
    change.movedBar = index;
    // Runs even when the bar already had this value: after an exact pick, the colour is then
    // replaced by what the whole-number bars give.
    colourUpdate(index, change);
    return change;
}

PageChange Page::restore(int row) {
    PageChange change;
    if (row < 0 || row >= int(history_.entries().size())) {
        return change;
    }
    const std::optional<HistoryEntry> entry = readHistoryEntry(history_.entry(row));
    // Text that is no entry and a letter that names no target both end as nullopt, before anything
    // on the page is touched.
    const std::optional<Target> target = entry ? targetOfLetter(entry->letter) : std::nullopt;
    if (!target) {
        return change;
    }
    const PaletteFields fields = historyEntryFields(*entry);
    // An exact entry gives back its very colour, as its pick did: most colours would not
    // survive the trip through whole-number HSV.
    const BarAssignment assignment =
        entry->exactColour ? BarAssignment::Armed : BarAssignment::Unarmed;
    if (*target == Target::Background) {
        applyToBackground(fields, PageChange::BackgroundSource::Restore, assignment, change);
    } else {
        applyToRole(roleOf(*target), fields, assignment, change);
    }
    return change;
}

PageChange Page::selectRole(int role) {
    PageChange change;
    if (role < 0 || role >= kRoleCount) {
        return change;
    }
    select(role, change);
    // Only the code label follows the click. Bars 3 to 5 keep their values, so the next move of
    // one recolours the newly selected role from them.
    setCode(1, MojiColor_[size_t(role)], change);
    return change;
}

PageChange Page::settleCase(LetterCase letters) {
    // Works on a copy, so the caller can compare before and after. Digits and other characters
    // pass through unchanged. History entries are not settled, as exact ones must stay in upper
    // case to be readable.
    auto settle = [letters](std::string code) {
        for (char& c : code) {
            if (letters == LetterCase::Lower && c >= 'A' && c <= 'Z') {
                c = char(c - 'A' + 'a');
            } else if (letters == LetterCase::Upper && c >= 'a' && c <= 'z') {
                c = char(c - 'a' + 'A');
            }
        }
        return code;
    };
    PageChange change;
    for (std::string& code : MojiColor_) {
        std::string settled = settle(code);
        if (settled != code) {
            code = std::move(settled);
            change.roleCodes = true;
        }
    }
    for (int label = 0; label < 2; ++label) {
        setCode(label, settle(codes_[size_t(label)]), change);
    }
    return change;
}

PageChange Page::addOlderHistory(const std::vector<std::string>& older) {
    std::vector<std::string> entries;
    for (const std::string& entry : older) {
        if (readHistoryEntry(entry)) {
            entries.push_back(entry);
        }
    }
    PageChange change;
    if (entries.empty()) {
        return change;
    }
    // Older entries go in front because the list runs from oldest to newest, and AddHistory
    // compares with the last.
    entries.insert(entries.end(), history_.entries().begin(), history_.entries().end());
    if (entries.size() > size_t(kHistoryMax)) {
        // Cuts from the old end: 8 older entries and 5 present ones make 13, so the first 3 go.
        // The size check keeps end() - kHistoryMax from pointing before the beginning.
        entries.erase(entries.begin(), entries.end() - kHistoryMax);
    }
    // When the present list is already full, the cut removes every older entry and no change is
    // reported.
    if (entries != history_.entries()) {
        history_ = VectorHistoryList(std::move(entries));
        change.history = true;
    }
    return change;
}
