// What the screen-picker tests need of X11 that the shell tools cannot do:
//   x11_tool grabs             prints "pointer free|taken keyboard free|taken": whether another
//                              client could grab each now (any grab it gets is let go at once)
//   x11_tool hold SECONDS      holds a pointer grab for SECONDS; prints "holding" once it has it
//   x11_tool paint-coordinates paints every root pixel in the colour that names its place:
//                              red x mod 256, green y mod 256, blue (x / 256) * 16 + y / 256
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct Display {
    xcb_connection_t* connection;
    xcb_screen_t* screen;
};

Display open() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "x11_tool: cannot open the display\n");
        std::exit(1);
    }
    return {connection, xcb_setup_roots_iterator(xcb_get_setup(connection)).data};
}

bool grabPointer(const Display& display) {
    auto* reply = xcb_grab_pointer_reply(
        display.connection,
        xcb_grab_pointer(display.connection, 0, display.screen->root, XCB_EVENT_MASK_BUTTON_PRESS,
                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                         XCB_CURRENT_TIME),
        nullptr);
    const bool grabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return grabbed;
}

bool grabKeyboard(const Display& display) {
    auto* reply = xcb_grab_keyboard_reply(
        display.connection,
        xcb_grab_keyboard(display.connection, 0, display.screen->root, XCB_CURRENT_TIME,
                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr);
    const bool grabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return grabbed;
}

int grabs() {
    const Display display = open();
    const bool pointer = grabPointer(display);
    const bool keyboard = grabKeyboard(display);
    xcb_ungrab_pointer(display.connection, XCB_CURRENT_TIME);
    xcb_ungrab_keyboard(display.connection, XCB_CURRENT_TIME);
    xcb_flush(display.connection);
    std::printf("pointer %s keyboard %s\n", pointer ? "free" : "taken",
                keyboard ? "free" : "taken");
    xcb_disconnect(display.connection);
    return 0;
}

int hold(int seconds) {
    const Display display = open();
    if (!grabPointer(display)) {
        std::fprintf(stderr, "x11_tool: the pointer is taken\n");
        return 1;
    }
    std::printf("holding\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    xcb_disconnect(display.connection);
    return 0;
}

int paintCoordinates() {
    const Display display = open();
    const xcb_screen_t* screen = display.screen;
    if (screen->root_depth != 24) {
        std::fprintf(stderr, "x11_tool: needs a 24-bit root, not %d\n", screen->root_depth);
        return 1;
    }
    const int width = screen->width_in_pixels;
    const int height = screen->height_in_pixels;
    const xcb_pixmap_t pixmap = xcb_generate_id(display.connection);
    xcb_create_pixmap(display.connection, 24, pixmap, screen->root, uint16_t(width),
                      uint16_t(height));
    const xcb_gcontext_t gc = xcb_generate_id(display.connection);
    xcb_create_gc(display.connection, gc, pixmap, 0, nullptr);
    // Strips small enough for a request without BIG-REQUESTS; 32 bits a pixel, B, G, R, X.
    constexpr int kRows = 32;
    std::vector<uint8_t> strip(std::size_t(width) * kRows * 4);
    for (int top = 0; top < height; top += kRows) {
        const int rows = std::min(kRows, height - top);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < width; ++x) {
                uint8_t* at = strip.data() + (std::size_t(y) * width + x) * 4;
                const int row = top + y;
                at[0] = uint8_t((x / 256) * 16 + row / 256);
                at[1] = uint8_t(row % 256);
                at[2] = uint8_t(x % 256);
                at[3] = 0;
            }
        }
        xcb_put_image(display.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, uint16_t(width),
                      uint16_t(rows), 0, int16_t(top), 0, 24,
                      uint32_t(std::size_t(width) * rows * 4), strip.data());
    }
    xcb_change_window_attributes(display.connection, screen->root, XCB_CW_BACK_PIXMAP, &pixmap);
    xcb_clear_area(display.connection, 0, screen->root, 0, 0, 0, 0);
    xcb_free_gc(display.connection, gc);
    xcb_free_pixmap(display.connection, pixmap);
    // The server keeps the pixmap as the root's background after we leave.
    auto* sync = xcb_get_input_focus_reply(display.connection,
                                           xcb_get_input_focus(display.connection), nullptr);
    std::free(sync);
    xcb_disconnect(display.connection);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "grabs") == 0) {
        return grabs();
    }
    if (argc == 3 && std::strcmp(argv[1], "hold") == 0) {
        return hold(std::atoi(argv[2]));
    }
    if (argc == 2 && std::strcmp(argv[1], "paint-coordinates") == 0) {
        return paintCoordinates();
    }
    std::fprintf(stderr, "usage: x11_tool grabs | hold SECONDS | paint-coordinates\n");
    return 2;
}
