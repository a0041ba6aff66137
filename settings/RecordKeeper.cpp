#include "settings/RecordKeeper.h"

#include "settings/IniFile.h"

#include <cstdlib>
#include <utility>

namespace {

RecordKeeper* liveKeeper = nullptr;

// Runs on exit(), never from a signal handler: the display connection is gone by then, so
// only the file is touched, and a keeper that was closed or saved writes nothing.
void saveAtExit() {
    if (liveKeeper) {
        liveKeeper->save();
    }
}

} // namespace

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
    if (!WriteIni(file_, captured_)) {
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
