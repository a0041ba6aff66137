#include "platform/RootPlace.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template <typename Reply> std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply) {
    return {reply, &std::free};
}

} // namespace

std::optional<RootPlace> RootPlace::read(xcb_connection_t* connection, xcb_window_t window) {
    constexpr char kExtents[] = "_NET_FRAME_EXTENTS";
    const xcb_intern_atom_cookie_t atomCookie =
        xcb_intern_atom(connection, 1, sizeof kExtents - 1, kExtents);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_translate_coordinates_cookie_t originCookie =
        xcb_translate_coordinates(connection, window, root, 0, 0);

    auto atom = owned(xcb_intern_atom_reply(connection, atomCookie, nullptr));
    xcb_get_property_cookie_t extentsCookie{};
    const bool askExtents = atom && atom->atom != XCB_ATOM_NONE;
    if (askExtents) {
        extentsCookie =
            xcb_get_property(connection, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 4);
    }
    xcb_generic_error_t* error = nullptr;
    auto origin = owned(xcb_translate_coordinates_reply(connection, originCookie, &error));
    std::free(error);

    std::optional<QMargins> extents;
    if (askExtents) {
        auto reply = owned(xcb_get_property_reply(connection, extentsCookie, nullptr));
        if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
            xcb_get_property_value_length(reply.get()) == 16) {
            const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
            extents = QMargins(int(value[0]), int(value[2]), int(value[1]), int(value[3]));
        }
    }
    if (!origin) {
        return std::nullopt;
    }
    return RootPlace{QPoint(origin->dst_x, origin->dst_y), extents};
}

std::optional<RootPlace> RootPlace::read(const QWindow* window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !window || !window->handle()) {
        return std::nullopt;
    }
    return read(x11->connection(), static_cast<xcb_window_t>(window->winId()));
}
