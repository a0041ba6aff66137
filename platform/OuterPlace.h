#pragma once

#include "platform/RootPlace.h"

#include <QMargins>
#include <QPoint>

#include <optional>

// Turns readings of a window's client area into the place of its outer top-left corner: the
// place that moving the window there again restores. A window manager that draws a frame
// around a window asked to stand at P puts the frame's corner at P and the client further in;
// without _NET_FRAME_EXTENTS that distance is learnt from where the client came to stand.
class OuterPlace {
public:
    // Where the window's outer corner was asked to be when it was shown.
    void requested(QPoint outer) { requested_ = outer; }
    // A reading taken once the window manager has placed the window (weston's takes a few
    // milliseconds after the first expose), before the user can have moved it. Nothing is
    // learnt from a manager that put the window elsewhere or has not placed it yet (weston's
    // first holds its window at the root's corner, and places a window asked for 0,0 itself).
    void settled(const RootPlace& reading);
    QPoint outer(const RootPlace& reading) const;
    // The frame the window manager draws (left, top, right, bottom), for the outer size rule:
    // _NET_FRAME_EXTENTS, else the frame learnt when the window settled, whose right and
    // bottom sides follow from the manager's window around the client when that has the same
    // invisible margin on every side; nothing when it is not known.
    std::optional<QMargins> frame(const RootPlace& reading) const;

    // A larger distance means the manager put the window somewhere else than it was asked to.
    static constexpr int kLargestFrame = 200;

private:
    std::optional<QPoint> requested_;
    std::optional<QPoint> frame_;
};
