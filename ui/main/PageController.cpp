/*
 * Takes each pick, bar move, restore and option change, passes it to the page or the options, and
 * tells the views by signal. Page edits return a PageChange, and the changes of one call are
 * merged and sent through apply(), so the views hear of them once. Copies render an output from
 * the page and the current options, then go to the platform's clipboard. The two settings read
 * lazily are cached here after the first read, so their setters update both the cache and the
 * stored value.
 */
#include "ui/main/PageController.h"

#include "platform/Platform.h"
#include "settings/UserSettings.h"

namespace {

constexpr std::string_view kKeepHistoryKey = "History/keep";

} // namespace

PageController::PageController(Platform& platform, UserSettings& userSettings, QObject* parent)
    : QObject(parent), platform_(platform), userSettings_(userSettings) {}

PageController::~PageController() = default;

// frontOn is not passed on. tagCase goes through unchecked, since setOptions() has already held it
// to 0..2.
CopyOptions PageController::copyOptions(Target subject) const {
    CopyOptions copy;
    copy.tagOn = options_.tagOn;
    copy.tagStyle = options_.tagCase;
    copy.letters = options_.lowerOn ? LetterCase::Lower : LetterCase::Upper;
    copy.subject = subject;
    copy.paletteLanguage = paletteLanguage_;
    return copy;
}

// The first call fills the mutable cache; later calls never go back to userSettings_.
bool PageController::snapToWebSafe() const {
    if (!snapToWebSafe_) {
        snapToWebSafe_ = userSettings_.snapToWebSafe();
    }
    return *snapToWebSafe_;
}

void PageController::apply(const PageChange& change) {
    if (change.any()) {
        Q_EMIT changed(change);
    }
}

// k must fit in 16 bits: the cast would turn 65536 into swatch 0.
void PageController::pickSwatch(Target target, int k) {
    apply(page_.pickSwatch(target, int16_t(k)));
}

void PageController::pickColour(Target target, Colour colour) {
    apply(page_.pickColour(target, colour, snapToWebSafe()));
}

void PageController::pickColours(const std::vector<std::pair<Target, Colour>>& picks) {
    PageChange change;
    for (const auto& [target, colour] : picks) {
        // Each pick is made on the page at once; only the telling waits until the loop ends.
        change |= page_.pickColour(target, colour, snapToWebSafe());
    }
    apply(change);
}

void PageController::applyScheme(const SchemeColours& colours) {
    // Read before the picks, so that selectRole() below can undo whatever they do to the
    // selection.
    const int selected = page_.MojiIndex();
    PageChange change = page_.pickColour(Target::Background, colours.background, false);
    for (int role = 0; role < kRoleCount; ++role) {
        change |= page_.pickColour(roleTarget(role), colours.roles[size_t(role)], false);
    }
    change |= page_.selectRole(selected);
    apply(change);
}

void PageController::addKeptHistory(const std::vector<std::string>& entries) {
    apply(page_.addOlderHistory(entries));
}

void PageController::moveBar(int index, int value) {
    apply(page_.moveBar(index, value));
}

void PageController::restore(int historyRow) {
    apply(page_.restore(historyRow));
}

void PageController::selectRole(int role) {
    apply(page_.selectRole(role));
}

bool PageController::copy(std::string_view outputId, Target subject) {
    const Output* output = findOutput(outputId);
    if (!output) {
        return false;
    }
    // The result is held back until the letter case is settled, because the codes settle even when
    // the clipboard is refused.
    const bool clipboardTaken = platform_.clipboardClear();
    const CopyOptions options = copyOptions(subject);
    // Must come before render(), which reads the page's codes for the text.
    apply(page_.settleCase(options.letters));
    if (!clipboardTaken) {
        return false;
    }
    const QString text = QString::fromStdString(output->render(page_, options));
    if (!platform_.clipboardSetText(text)) {
        return false;
    }
    Q_EMIT copied(text);
    return true;
}

bool PageController::copyCodeLabel(int label) {
    return copy(codeLabelOutput(label, options_.tagOn));
}

bool PageController::copyColour(std::string_view outputId, Colour colour, Target subject) {
    const Output* output = findOutput(outputId);
    // Some outputs have no function for writing a single colour, and those are refused before the
    // clipboard is touched.
    if (!output || !output->colour) {
        return false;
    }
    return putOnClipboard(QString::fromStdString(output->colour(colour, copyOptions(subject))));
}

bool PageController::copyText(const QString& text) {
    return putOnClipboard(text);
}

// The text is set only if the clear succeeded, and copied() follows only if both did. copy() makes
// the two calls itself, as it has to settle the codes between them.
bool PageController::putOnClipboard(const QString& text) {
    if (!platform_.clipboardClear() || !platform_.clipboardSetText(text)) {
        return false;
    }
    Q_EMIT copied(text);
    return true;
}

void PageController::setOptions(const Options& options) {
    Options next = options;
    // Corrected before the comparison: a style of 7 becomes 0, and if 0 is already in force
    // nothing is signalled.
    next.tagCase = next.tagCase >= 0 && next.tagCase <= 2 ? next.tagCase : 0;
    // A field added to Options must be compared here too, or a change to it alone would be
    // dropped.
    if (next.tagOn == options_.tagOn && next.tagCase == options_.tagCase &&
        next.lowerOn == options_.lowerOn && next.frontOn == options_.frontOn) {
        return;
    }
    options_ = next;
    Q_EMIT optionsChanged();
}

void PageController::setTagOn(bool on) {
    Options next = options_;
    next.tagOn = on;
    setOptions(next);
}

void PageController::setTagStyle(int style) {
    Options next = options_;
    next.tagCase = style;
    setOptions(next);
}

void PageController::setLowerOn(bool on) {
    Options next = options_;
    next.lowerOn = on;
    setOptions(next);
}

void PageController::setFrontOn(bool on) {
    Options next = options_;
    next.frontOn = on;
    setOptions(next);
}

bool PageController::setSnapToWebSafe(bool on) {
    // Has to be asked before the cache is overwritten on the next line. The value is written even
    // when it has not changed.
    const bool changed = snapToWebSafe() != on;
    snapToWebSafe_ = on;
    const bool written = userSettings_.setSnapToWebSafe(on);
    if (changed) {
        Q_EMIT snapToWebSafeChanged(on);
    }
    Q_EMIT userSettingsWritten(written);
    return written;
}

std::optional<std::string> PageController::userSetting(std::string_view key) const {
    return userSettings_.value(key);
}

// A key cached here, such as the history one, goes through its own setter, which also updates the
// cache.
bool PageController::setUserSetting(std::string_view key, std::string_view value) {
    const bool written = userSettings_.setValue(key, value);
    Q_EMIT userSettingsWritten(written);
    return written;
}

bool PageController::keepHistory() const {
    if (!keepHistory_) {
        // A missing key gives an empty optional, which is unequal to "true", so it reads as off;
        // so does any other spelling, such as "True" or "1".
        keepHistory_ = userSetting(kKeepHistoryKey) == "true";
    }
    return *keepHistory_;
}

bool PageController::setKeepHistory(bool on) {
    const bool changed = keepHistory() != on;
    keepHistory_ = on;
    // This emits userSettingsWritten before keepHistoryChanged, the reverse of the order in
    // setSnapToWebSafe().
    const bool kept = setUserSetting(kKeepHistoryKey, on ? "true" : "false");
    if (changed) {
        Q_EMIT keepHistoryChanged(on);
    }
    return kept;
}
