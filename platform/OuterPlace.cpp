#include "platform/OuterPlace.h"

void OuterPlace::settled(const RootPlace& reading) {
    if (reading.frameExtents || !requested_) {
        return;
    }
    const QPoint frame = reading.client - *requested_;
    if (frame.x() >= 0 && frame.y() >= 0 && frame.x() <= kLargestFrame &&
        frame.y() <= kLargestFrame) {
        frame_ = frame;
    }
}

QPoint OuterPlace::outer(const RootPlace& reading) const {
    if (reading.frameExtents) {
        return reading.client - QPoint(reading.frameExtents->left(), reading.frameExtents->top());
    }
    return reading.client - frame_;
}
