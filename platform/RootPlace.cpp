/*
 * Finds a window's place by asking the X server directly. RootPlace::read rejects what cannot be
 * asked about, then readFromServer sends its requests in batches and collects the replies, and
 * topLevelOf climbs the window tree to find the outermost frame. The window can vanish between any
 * two requests, so every reply may be null. Losing the position or size gives no result, while
 * losing the extents or the frame only leaves that part at its fallback.
 */
#include "platform/RootPlace.h"

#include "platform/X11Connection.h"
#include "platform/XcbReply.h"

#include <QWindow>

#include <cstdlib>
#include <memory>

namespace {

// More levels than any window manager puts around a client.
constexpr int kDeepestFrame = 8;

// The root's child that holds window, or none when the window is gone.
xcb_window_t topLevelOf(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root) {
    for (int level = 0; level < kDeepestFrame; ++level) {
        auto tree =
            owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree) {
            return XCB_WINDOW_NONE;
        }
        // With root, frame and client nested, the first query finds the frame as parent, the
        // second finds root, and the frame is returned.
        if (tree->parent == root || tree->parent == XCB_WINDOW_NONE) {
            return window;
        }
        window = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

std::optional<RootPlace> readFromServer(xcb_connection_t* connection, xcb_window_t window) {
    constexpr char kExtents[] = "_NET_FRAME_EXTENTS";
    // The 1 asks only for an existing atom, so none is created. This and the next two requests are
    // sent before any reply is awaited, which makes them share a round trip.
    const xcb_intern_atom_cookie_t atomCookie =
        xcb_intern_atom(connection, 1, sizeof kExtents - 1, kExtents);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_translate_coordinates_cookie_t originCookie =
        xcb_translate_coordinates(connection, window, root, 0, 0);
    const xcb_get_geometry_cookie_t sizeCookie = xcb_get_geometry(connection, window);

    auto atom = owned(xcb_intern_atom_reply(connection, atomCookie, nullptr));
    xcb_get_property_cookie_t extentsCookie{};
    const bool askExtents = atom && atom->atom != XCB_ATOM_NONE;
    if (askExtents) {
        // The length 4 counts 32-bit units, hence the 16 bytes expected of the reply.
        extentsCookie =
            xcb_get_property(connection, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 4);
    }
    xcb_generic_error_t* error = nullptr;
    // xcb hands over any error as allocated memory, which must be freed here; freeing null is
    // harmless.
    auto origin = owned(xcb_translate_coordinates_reply(connection, originCookie, &error));
    std::free(error);
    error = nullptr;
    auto size = owned(xcb_get_geometry_reply(connection, sizeCookie, &error));
    std::free(error);

    std::optional<QMargins> extents;
    if (askExtents) {
        auto reply = owned(xcb_get_property_reply(connection, extentsCookie, nullptr));
        if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
            xcb_get_property_value_length(reply.get()) == 16) {
            const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
            // The property is ordered left, right, top, bottom but QMargins takes left, top,
            // right, bottom: values 1, 1, 24, 2 become QMargins(1, 24, 1, 2).
            extents = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
        }
    }
    // Tested only after the extents reply is collected, so that no reply is left waiting on the
    // connection.
    if (!origin || !size) {
        return std::nullopt;
    }

    RootPlace place{QPoint(origin->dst_x, origin->dst_y), QSize(size->width, size->height), extents,
                    QRect()};
    // Stays as it is when no frame is found, which makes reparented() false.
    place.topLevel = QRect(place.client, place.clientSize);
    const xcb_window_t top = topLevelOf(connection, window, root);
    if (top != XCB_WINDOW_NONE && top != window) {
        if (auto frame = owned(
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, top), nullptr))) {
            // A child of the root has its place in root coordinates; its border is outside it.
            const int border = frame->border_width;
            place.topLevel =
                QRect(frame->x, frame->y, frame->width + 2 * border, frame->height + 2 * border);
        }
    }
    return place;
}

} // namespace

std::optional<RootPlace> RootPlace::read(const QWindow* window) {
    xcb_connection_t* connection = x11Connection();
    // The handle is checked first because winId() would create a native window where there is
    // none.
    if (!connection || !window || !window->handle()) {
        return std::nullopt;
    }
    return readFromServer(connection, static_cast<xcb_window_t>(window->winId()));
}
