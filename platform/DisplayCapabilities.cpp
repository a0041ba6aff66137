/*
 * Asks an X server what it and its window manager support, and turns the answers into what windows
 * may offer. detect() takes the facts from read(), adds Qt's screen names and passes both to
 * forX11(), which maps them without touching the server. read() sends its requests in groups
 * before waiting for replies: first the atoms and the extension, then two root properties, then
 * the check window's own property. Each group needs the answers of the one before.
 */
#include "platform/DisplayCapabilities.h"

#include "platform/X11Connection.h"
#include "platform/XcbReply.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

xcb_intern_atom_cookie_t existingAtom(xcb_connection_t* connection, const char* name) {
    // Only if it exists: an atom nobody interned is a property nobody set.
    return xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name);
}

// A failed request and a name nobody interned both end as XCB_ATOM_NONE, so callers test for one
// value.
xcb_atom_t atomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    auto reply = owned(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

xcb_get_property_cookie_t windowProperty(xcb_connection_t* connection, xcb_window_t window,
                                         xcb_atom_t property) {
    // The length counts 32-bit units: one unit from offset 0 holds a single window id.
    return xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1);
}

// The window a WINDOW property names, or none; errors (a destroyed window) count as none.
xcb_window_t windowOf(xcb_connection_t* connection, xcb_get_property_cookie_t cookie) {
    // The caller owns an error that xcb hands back; free() accepts the null left by a request that
    // succeeded.
    xcb_generic_error_t* error = nullptr;
    auto reply = owned(xcb_get_property_reply(connection, cookie, &error));
    std::free(error);
    // A property that is not set still brings a reply, with no type and no data, so type, format
    // and the length of 4 bytes are checked before the value is read.
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 4) {
        return XCB_WINDOW_NONE;
    }
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

} // namespace

DisplayCapabilities::X11Facts DisplayCapabilities::X11Facts::read(xcb_connection_t* connection) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    X11Facts facts;
    // All five requests are sent before the first reply is awaited, so together they cost one
    // round trip.
    const xcb_intern_atom_cookie_t checkCookie =
        existingAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_intern_atom_cookie_t supportedCookie = existingAtom(connection, "_NET_SUPPORTED");
    const xcb_intern_atom_cookie_t stateCookie = existingAtom(connection, "_NET_WM_STATE");
    const xcb_intern_atom_cookie_t aboveCookie = existingAtom(connection, "_NET_WM_STATE_ABOVE");
    constexpr char kXWayland[] = "XWAYLAND";
    // sizeof counts the terminating zero, which the request must not: 9 - 1 = 8 bytes.
    const xcb_query_extension_cookie_t extensionCookie =
        xcb_query_extension(connection, sizeof kXWayland - 1, kXWayland);

    const xcb_atom_t check = atomOf(connection, checkCookie);
    const xcb_atom_t supported = atomOf(connection, supportedCookie);
    const xcb_atom_t state = atomOf(connection, stateCookie);
    const xcb_atom_t above = atomOf(connection, aboveCookie);
    if (auto extension = owned(xcb_query_extension_reply(connection, extensionCookie, nullptr))) {
        facts.xwaylandExtension = extension->present != 0;
    }
    // Without this atom no window manager has announced itself. The extension result is already in
    // facts and is still returned.
    if (check == XCB_ATOM_NONE) {
        return facts;
    }

    const xcb_get_property_cookie_t rootCheckCookie = windowProperty(connection, root, check);
    // Reads at most 1024 atoms, 4096 bytes. If supported is XCB_ATOM_NONE the server answers with
    // an error, the reply is null and both flags below stay false.
    const xcb_get_property_cookie_t supportedListCookie =
        xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 1024);
    const xcb_window_t checkWindow = windowOf(connection, rootCheckCookie);
    bool listsState = false;
    bool listsAbove = false;
    if (auto list = owned(xcb_get_property_reply(connection, supportedListCookie, nullptr))) {
        if (list->type == XCB_ATOM_ATOM && list->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
            // The length is in bytes and an atom takes 4, so 240 bytes are 60 atoms.
            const auto* end = atoms + xcb_get_property_value_length(list.get()) / 4;
            // An atom that does not exist is ruled out first, so a zero entry in the list cannot
            // match it.
            listsState = state != XCB_ATOM_NONE && std::find(atoms, end, state) != end;
            listsAbove = above != XCB_ATOM_NONE && std::find(atoms, end, above) != end;
        }
    }
    // Tested only after the list's reply has been collected, so no reply is left waiting on the
    // connection.
    if (checkWindow == XCB_WINDOW_NONE) {
        return facts;
    }

    // A manager that has gone leaves its properties on the root; its check window goes with it.
    facts.windowManager =
        windowOf(connection, windowProperty(connection, checkWindow, check)) == checkWindow;
    // The list on the root can outlast its manager, so it counts only together with a live one.
    facts.aboveState = facts.windowManager && listsState && listsAbove;
    return facts;
}

DisplayCapabilities DisplayCapabilities::forX11(const X11Facts& facts,
                                                const QStringList& screenNames) {
    DisplayCapabilities capabilities;
    // Either sign is enough: a server without the extension is still recognised by a screen named
    // "XWAYLAND0".
    capabilities.xwayland_ =
        facts.xwaylandExtension ||
        std::any_of(screenNames.begin(), screenNames.end(),
                    [](const QString& name) { return name.startsWith(QLatin1String("XWAYLAND")); });
    capabilities.keepAbove_ = facts.aboveState;
    capabilities.windowManager_ = facts.windowManager;
    // Reading the root position works under any window manager and without one.
    capabilities.reportPlace_ = true;
    capabilities.copyDesktop_ = !capabilities.xwayland_;
    return capabilities;
}

DisplayCapabilities DisplayCapabilities::detect() {
    xcb_connection_t* connection = x11Connection();
    // Without an X connection there is nothing to ask, and every capability stays false.
    if (!connection) {
        return forOther();
    }
    QStringList names;
    for (const QScreen* screen : QGuiApplication::screens()) {
        names.append(screen->name());
    }
    return forX11(X11Facts::read(connection), names);
}
