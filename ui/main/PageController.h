#pragma once

#include "colour/GimpPalette.h"
#include "colour/Outputs.h"
#include "colour/Page.h"
#include "colour/SchemeCheck.h"
#include "settings/Settings.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Platform;
class UserSettings;

// The one door to the page: every input (the mouse, the keyboard, a screen reader, the screen
// picker, other windows) changes the page and the options through here, and every view
// follows changed() and optionsChanged().
class PageController : public QObject {
    Q_OBJECT
public:
    // userSettings keeps the options of the program's own; both outlive the controller.
    PageController(Platform& platform, UserSettings& userSettings, QObject* parent = nullptr);
    ~PageController() override;

    const Page& page() const { return page_; }

    // The four options color.ini keeps.
    const Options& options() const { return options_; }
    // The options a copy goes by, for a text of one colour made of subject.
    CopyOptions copyOptions(Target subject = Target::Background) const;
    // Screen picks and suggested colours snap to the nearest web-safe colour. Read from
    // tintwell.conf when first asked, never at start.
    bool snapToWebSafe() const;

    void pickSwatch(Target target, int k);
    // A colour from outside the strip, snapped or exact as snapToWebSafe says.
    void pickColour(Target target, Colour colour);
    // Several such picks, one after another, told as one change.
    void pickColours(const std::vector<std::pair<Target, Colour>>& picks);
    void moveBar(int index, int value);
    void restore(int historyRow);
    void selectRole(int role);
    // A whole scheme, as one change: the background and the four roles picked with their very
    // colours (web-safe or not), each with its history entry; the selected role stays selected.
    void applyScheme(const SchemeColours& colours);
    // Entries kept from an earlier run, put before the ones picked since; the newest ten stay.
    void addKeptHistory(const std::vector<std::string>& entries);

    // Settles the codes' letter case, then puts the output's text on the clipboard. False, with
    // the clipboard left alone, when another program holds it (the codes stay settled).
    bool copy(std::string_view outputId, Target subject = Target::Background);
    // What pressing a code label copies.
    bool copyCodeLabel(int label);
    // A row of one colour written for any colour, the page's codes left as they are.
    bool copyColour(std::string_view outputId, Colour colour, Target subject);
    // Text made elsewhere, such as a style sheet of two schemes.
    bool copyText(const QString& text);
    // The language a palette file names its colours in.
    void setPaletteLanguage(PaletteLanguage language) { paletteLanguage_ = language; }

    void setOptions(const Options& options);
    void setTagOn(bool on);
    void setTagStyle(int style);
    void setLowerOn(bool on);
    void setFrontOn(bool on);
    // Kept in tintwell.conf; false when it could not be written (the choice stands anyway).
    bool setSnapToWebSafe(bool on);
    // The pick history is kept across runs; off unless tintwell.conf says so. Read when first
    // asked, never at start.
    bool keepHistory() const;
    bool setKeepHistory(bool on);
    // Any other option of the program's own, by "Section/key", in tintwell.conf; every write,
    // failed or not, is told through userSettingsWritten.
    std::optional<std::string> userSetting(std::string_view key) const;
    bool setUserSetting(std::string_view key, std::string_view value);

Q_SIGNALS:
    void changed(const PageChange& change);
    void optionsChanged();
    void snapToWebSafeChanged(bool on);
    void keepHistoryChanged(bool on);
    // A copy reached the clipboard with this text.
    void copied(const QString& text);
    // An option of tintwell.conf was set, and written there or not.
    void userSettingsWritten(bool written);

private:
    void apply(const PageChange& change);
    bool putOnClipboard(const QString& text);

    Platform& platform_;
    UserSettings& userSettings_;
    Page page_;
    Options options_;
    mutable std::optional<bool> snapToWebSafe_;
    mutable std::optional<bool> keepHistory_;
    PaletteLanguage paletteLanguage_ = PaletteLanguage::Japanese;
};
