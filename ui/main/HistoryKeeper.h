#pragma once

#include "settings/KeptHistory.h"

#include <QObject>

class PageController;
struct PageChange;

// Keeps the pick history across runs while the user asks for it: the file is written as the
// history changes, removed when the option is turned off, and read once, after the first frame.
class HistoryKeeper : public QObject {
    Q_OBJECT
public:
    // The controller outlives the keeper.
    HistoryKeeper(PageController& controller, KeptHistory file, QObject* parent = nullptr);

    // Reads the option and, when it is on, puts the kept entries before the ones picked since
    // start. Nothing is written before this, so early picks never replace what was kept.
    void load();
    bool loaded() const { return loaded_; }
    const KeptHistory& file() const { return file_; }

Q_SIGNALS:
    // The kept list was written, or could not be.
    void written(bool ok);

private:
    void follow(const PageChange& change);
    void optionChanged(bool on);
    void write();

    PageController& controller_;
    KeptHistory file_;
    bool loaded_ = false;
};
