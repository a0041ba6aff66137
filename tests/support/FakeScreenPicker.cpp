/*
 * Plays a pick without a screen: start() stores the tag, and the outcome that the test chooses is
 * emitted with it.
 */
#include "FakeScreenPicker.h"

bool FakeScreenPicker::start(int tag) {
    if (running_) {
        return false;
    }
    running_ = true;
    tag_ = tag;
    ++starts_;
    return true;
}

// Emits nothing, and counts only a cancel that met a running pick.
void FakeScreenPicker::cancel() {
    if (running_) {
        ++cancels_;
    }
    running_ = false;
}

void FakeScreenPicker::setAvailable(bool available) {
    if (available != available_) {
        available_ = available;
        Q_EMIT availabilityChanged(available);
    }
}

bool FakeScreenPicker::end() {
    if (!running_) {
        return false;
    }
    // Cleared before the caller emits its signal, so a slot may start the next pick at once.
    running_ = false;
    return true;
}

bool FakeScreenPicker::pick(int32_t colourValue) {
    if (!end()) {
        return false;
    }
    Q_EMIT picked(tag_, colourValue);
    return true;
}

bool FakeScreenPicker::userCancels() {
    if (!end()) {
        return false;
    }
    Q_EMIT cancelled(tag_);
    return true;
}

bool FakeScreenPicker::fail() {
    return failWith({});
}

bool FakeScreenPicker::failWith(const PickFailure& failure) {
    if (!end()) {
        return false;
    }
    Q_EMIT failed(tag_, failure);
    return true;
}
