#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWindow;

// Where an X11 window's client area is on the root, read from the server. Qt's own idea of a
// window's position follows the ConfigureNotify events a window manager sends; weston's
// XWayland manager sends none after a move, nor _NET_FRAME_EXTENTS, so Qt keeps reporting the
// place the window was first asked to take.
struct RootPlace {
    QPoint client;
    QSize clientSize;
    // _NET_FRAME_EXTENTS (left, top, right, bottom) when the window manager sets it.
    std::optional<QMargins> frameExtents;
    // The root's child that holds the client, on the root: the window manager's frame window
    // when it reparents the client, which may hold an invisible shadow as well (weston's does,
    // 32 pixels all round).
    QRect topLevel;

    bool reparented() const { return topLevel != QRect(client, clientSize); }

    // The place of a window of the running QGuiApplication: three round trips on its X11
    // connection, and one more for each window manager window round the client plus one for the
    // outermost's geometry; nothing when the window is gone, and nothing off X11.
    static std::optional<RootPlace> read(const QWindow* window);
};
