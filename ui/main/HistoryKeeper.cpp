#include "ui/main/HistoryKeeper.h"

#include "colour/History.h"
#include "ui/main/PageController.h"

HistoryKeeper::HistoryKeeper(PageController& controller, KeptHistory file, QObject* parent)
    : QObject(parent), controller_(controller), file_(std::move(file)) {
    connect(&controller_, &PageController::changed, this, &HistoryKeeper::follow);
    connect(&controller_, &PageController::keepHistoryChanged, this, &HistoryKeeper::optionChanged);
}

void HistoryKeeper::load() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    if (controller_.keepHistory()) {
        controller_.addKeptHistory(file_.read(kHistoryMax));
    }
}

void HistoryKeeper::follow(const PageChange& change) {
    if (change.history && loaded_ && controller_.keepHistory()) {
        write();
    }
}

void HistoryKeeper::optionChanged(bool on) {
    // A choice made before the kept entries were read settles them: turned on, this run's list
    // is kept from now on; turned off, the kept file goes unread.
    loaded_ = true;
    if (on) {
        write();
    } else {
        file_.remove();
    }
}

void HistoryKeeper::write() {
    Q_EMIT written(file_.write(controller_.page().history()));
}
