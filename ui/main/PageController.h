#pragma once

#include "colour/Outputs.h"
#include "colour/Page.h"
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

    // Settles the codes' letter case, then puts the output's text on the clipboard. False, with
    // the clipboard left alone, when another program holds it (the codes stay settled).
    bool copy(std::string_view outputId, Target subject = Target::Background);
    // What pressing a code label copies.
    bool copyCodeLabel(int label);

    void setOptions(const Options& options);
    void setTagOn(bool on);
    void setTagStyle(int style);
    void setLowerOn(bool on);
    void setFrontOn(bool on);
    // Kept in tintwell.conf; false when it could not be written (the choice stands anyway).
    bool setSnapToWebSafe(bool on);
    // Any other option of the program's own, by "Section/key", in tintwell.conf; every write,
    // failed or not, is told through userSettingsWritten.
    std::optional<std::string> userSetting(std::string_view key) const;
    bool setUserSetting(std::string_view key, std::string_view value);

Q_SIGNALS:
    void changed(const PageChange& change);
    void optionsChanged();
    void snapToWebSafeChanged(bool on);
    // A copy reached the clipboard with this text.
    void copied(const QString& text);
    // An option of tintwell.conf was set, and written there or not.
    void userSettingsWritten(bool written);

private:
    void apply(const PageChange& change);

    Platform& platform_;
    UserSettings& userSettings_;
    Page page_;
    Options options_;
    mutable std::optional<bool> snapToWebSafe_;
};
