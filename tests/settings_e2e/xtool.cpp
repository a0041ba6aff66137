// What the shell tools cannot do: tell what Qt takes the screen's dots per inch to be, ask
// for a window to close the way a pager does, also while it is minimised, and tell the X
// server's time, as a launcher puts it into a startup notification id.
//   xtool screen        prints "DPIX DPIY WIDTH HEIGHT" of Qt's primary screen
//   xtool close WINDOW  a WM_DELETE_WINDOW for WINDOW, through the window manager when one runs
//   xtool time          prints the server's time in milliseconds, as its events carry it

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

int printScreen(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "xtool: no screen\n");
        return 1;
    }
    std::printf("%g %g %d %d\n", screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY(),
                screen->geometry().width(), screen->geometry().height());
    return 0;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

bool hasWindowManager(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, root, atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    return reply && xcb_get_property_value_length(reply.get()) == 4;
}

int closeWindow(const char* id) {
    char* end = nullptr;
    const unsigned long window = std::strtoul(id, &end, 0);
    if (!*id || *end) {
        std::fprintf(stderr, "xtool: bad window id %s\n", id);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "xtool: cannot open the display\n");
        xcb_disconnect(connection);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window);
    xcb_window_t destination = event.window;
    uint32_t mask = XCB_EVENT_MASK_NO_EVENT;
    if (hasWindowManager(connection, root)) {
        // What wmctrl -c sends; the window manager answers with the window's WM_DELETE_WINDOW.
        event.type = atom(connection, "_NET_CLOSE_WINDOW");
        event.data.data32[0] = XCB_CURRENT_TIME;
        event.data.data32[1] = 2; // from a pager
        destination = root;
        mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    } else {
        event.type = atom(connection, "WM_PROTOCOLS");
        event.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
    }
    // Checked, so we wait for the server to take the request: a client that disconnects at
    // once can lose what it sent last.
    const xcb_void_cookie_t cookie = xcb_send_event_checked(connection, 0, destination, mask,
                                                            reinterpret_cast<const char*>(&event));
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(connection, cookie), &std::free);
    const bool failed = error || xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (failed) {
        std::fprintf(stderr, "xtool: the close request for %s failed\n", id);
        return 1;
    }
    return 0;
}

// The time of the PropertyNotify that a change to a window of our own brings back.
int printServerTime() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "xtool: cannot open the display\n");
        xcb_disconnect(connection);
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                        8, 0, nullptr);
    xcb_flush(connection);
    int status = 1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const bool notify = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
        if (notify) {
            std::printf("%u\n", reinterpret_cast<xcb_property_notify_event_t*>(event)->time);
            status = 0;
        }
        std::free(event);
        if (notify) {
            break;
        }
    }
    xcb_disconnect(connection);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "screen" && argc == 2) {
        return printScreen(argc, argv);
    }
    if (command == "close" && argc == 3) {
        return closeWindow(argv[2]);
    }
    if (command == "time" && argc == 2) {
        return printServerTime();
    }
    std::fprintf(stderr, "usage: xtool screen | xtool close WINDOW | xtool time\n");
    return 2;
}
