/*
 * Works out a window's outer corner and frame margins from one reading at a time. Extents in the
 * reading win; without them the results rest on the offset that settled() stores. Until it has
 * stored one, frame() has no answer for a reparented window and outer() gives the client's own
 * corner.
 */
#include "platform/OuterPlace.h"

void OuterPlace::settled(const RootPlace& reading) {
    if (reading.frameExtents || !requested_) {
        return;
    }
    // Its window's corner (less an invisible margin the same on every side) stands where the
    // window was asked to: the manager has placed it there, not yet or elsewhere otherwise.
    const QPoint margin = *requested_ - reading.topLevel.topLeft();
    if (margin.x() != margin.y() || margin.x() < 0) {
        return;
    }
    const QPoint frame = reading.client - *requested_;
    // Asked for 100,100 but with the client at 5,25, the offset is -95,-75 and is rejected.
    if (frame.x() >= 0 && frame.y() >= 0 && frame.x() <= kLargestFrame &&
        frame.y() <= kLargestFrame) {
        frame_ = frame;
    }
}

QPoint OuterPlace::outer(const RootPlace& reading) const {
    if (reading.frameExtents) {
        return reading.client - QPoint(reading.frameExtents->left(), reading.frameExtents->top());
    }
    return reading.client - frame_.value_or(QPoint());
}

std::optional<QMargins> OuterPlace::frame(const RootPlace& reading) const {
    if (reading.frameExtents) {
        return reading.frameExtents;
    }
    if (!reading.reparented()) {
        return QMargins();
    }
    if (!frame_) {
        return std::nullopt;
    }
    const QRect client(reading.client, reading.clientSize);
    const int margin = client.left() - reading.topLevel.left() - frame_->x();
    // QRect's right() and bottom() are inclusive, but the differences cancel that: edges at 429
    // and 409 with margin 10 leave a 10-pixel side.
    const int right = reading.topLevel.right() - client.right() - margin;
    const int bottom = reading.topLevel.bottom() - client.bottom() - margin;
    if (margin < 0 || client.top() - reading.topLevel.top() - frame_->y() != margin || right < 0 ||
        bottom < 0) {
        return std::nullopt;
    }
    return QMargins(frame_->x(), frame_->y(), right, bottom);
}
