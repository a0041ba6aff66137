#include "settings/RecordKeeper.h"

#include "settings/IniFile.h"

#include <cstdlib>
#include <utility>

namespace {

RecordKeeper* liveKeeper = nullptr;

// Runs on exit(), never in a signal handler: when the toolkit ends the process after losing
// its display, only the file can still be reached. A keeper that is closed, gone or up to date
// writes nothing.
void saveAtExit() {
    RecordKeeper::saveLive();
}

} // namespace

void RecordKeeper::saveLive() {
    if (liveKeeper) {
        liveKeeper->save();
    }
}

RecordKeeper::RecordKeeper(std::filesystem::path file, const IniRecord& onDisk)
    : file_(std::move(file)), captured_(onDisk), onDisk_(onDisk) {
    static const bool registered = std::atexit(saveAtExit) == 0;
    static_cast<void>(registered);
    liveKeeper = this;
}

RecordKeeper::~RecordKeeper() {
    if (liveKeeper == this) {
        liveKeeper = nullptr;
    }
}

void RecordKeeper::capture(const IniRecord& record) {
    if (!closed_) {
        captured_ = record;
    }
}

bool RecordKeeper::pending() const {
    return !closed_ && !file_.empty() && !(captured_ == onDisk_);
}

void RecordKeeper::markSaved() {
    onDisk_ = captured_;
}

bool RecordKeeper::save() {
    return !pending() || write();
}

bool RecordKeeper::write() {
    if (closed_ || file_.empty()) {
        return false;
    }
    lastWrite_ = WriteIni(file_, captured_);
    if (!lastWrite_) {
        return false;
    }
    onDisk_ = captured_;
    return true;
}

bool RecordKeeper::close() {
    const bool written = write();
    closed_ = true;
    return written;
}
