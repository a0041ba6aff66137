#pragma once

#include <QStringList>

struct xcb_connection_t;

// What the running desktop can do for the program's windows; a window offers only what it
// says, and shows the rest disabled.
class DisplayCapabilities {
public:
    // What an X server and its window manager offer a window, as read from the server.
    struct X11Facts {
        // A live window manager: _NET_SUPPORTING_WM_CHECK names a window that names itself.
        bool windowManager = false;
        // _NET_SUPPORTED lists _NET_WM_STATE and _NET_WM_STATE_ABOVE.
        bool aboveState = false;
        // The server has the XWAYLAND extension (XWayland 23.1 and later).
        bool xwaylandExtension = false;

        // Three round trips on the connection, about its first screen.
        static X11Facts read(xcb_connection_t* connection);
    };

    // The display of the running QGuiApplication.
    static DisplayCapabilities detect();

    // screenNames are the RandR names of the server's screens: XWayland names its own
    // "XWAYLAND0", "XWAYLAND1", and so on.
    static DisplayCapabilities forX11(const X11Facts& facts, const QStringList& screenNames);
    // Native Wayland, and any platform that is not X11.
    static DisplayCapabilities forOther() { return {}; }

    // Keeps a window above the others. Only a window manager does that, and only one that
    // lists the state.
    bool canKeepAbove() const { return keepAbove_; }
    // Reports where a window is and restores it there. On Wayland a client can do neither.
    bool canReportPlace() const { return reportPlace_; }
    // Copies the desktop's pixels. XWayland's root holds no desktop: it reads as black.
    bool canCopyDesktop() const { return copyDesktop_; }
    bool isXWayland() const { return xwayland_; }
    // An X11 window manager runs, which may frame and place the program's windows.
    bool hasWindowManager() const { return windowManager_; }

private:
    bool keepAbove_ = false;
    bool reportPlace_ = false;
    bool copyDesktop_ = false;
    bool xwayland_ = false;
    bool windowManager_ = false;
};
