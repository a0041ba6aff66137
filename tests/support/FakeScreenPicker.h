#pragma once

#include "platform/ScreenPicker.h"

#include <cstdint>

// A screen picker that the test ends: it starts when asked, refuses a second start as the
// real ones do, and reports whatever outcome the test chooses for it.
class FakeScreenPicker : public ScreenPicker {
    Q_OBJECT

public:
    using ScreenPicker::ScreenPicker;

    bool start(int tag) override;
    void cancel() override;
    bool isRunning() const override { return running_; }
    bool isAvailable() const override { return available_; }

    // Emits availabilityChanged when the answer changes.
    void setAvailable(bool available);

    // Each ends the running pick; false, and nothing emitted, when none runs.
    bool pick(int32_t colourValue);
    bool userCancels();
    bool fail();
    bool failWith(const PickFailure& failure);

    int starts() const { return starts_; }
    int cancels() const { return cancels_; }
    int lastTag() const { return tag_; }

private:
    bool end();

    bool available_ = true;
    bool running_ = false;
    int tag_ = -1;
    int starts_ = 0;
    int cancels_ = 0;
};
