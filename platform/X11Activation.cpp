/*
 * Turns a launcher's startup id into the X requests that bring a window forward and end the
 * launch. The text helpers hold no state: one finds the time in the id, the others build the
 * closing message and cut it into event-sized pieces. The last function uses them in order: it
 * stores the id on the window, asks for activation with the launch's time, then sends the pieces
 * to the root window and flushes once.
 */
#include "platform/X11Activation.h"

#include "platform/XcbReply.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace X11Activation {

namespace {

void sendToRoot(xcb_connection_t* connection, xcb_window_t root, uint32_t mask,
                const xcb_client_message_event_t& event) {
    xcb_send_event(connection, 0, root, mask, reinterpret_cast<const char*>(&event));
}

} // namespace

// The last "_TIME" counts, so "a_TIME12_TIME345" gives 345, and text after the digits is ignored.
// No digits, a number beyond 32 bits and zero all give nothing; zero is XCB_CURRENT_TIME, which
// tells no launch time.
std::optional<uint32_t> launchTime(std::string_view startupId) {
    const std::size_t at = startupId.rfind("_TIME");
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view digits = startupId.substr(at + 5);
    uint32_t time = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), time);
    if (error != std::errc() || end == digits.data() || time == 0) {
        return std::nullopt;
    }
    return time;
}

std::string removeMessage(std::string_view startupId) {
    std::string message = "remove: ID=";
    if (startupId.find_first_of(" \"\\") == std::string_view::npos) {
        message += startupId;
        return message;
    }
    message += '"';
    for (const char c : startupId) {
        if (c == '"' || c == '\\') {
            message += '\\';
        }
        message += c;
    }
    message += '"';
    return message;
}

std::vector<std::array<char, 20>> messageChunks(std::string_view message) {
    std::vector<std::array<char, 20>> chunks;
    // The closing NUL belongs to the message.
    const std::size_t length = message.size() + 1;
    for (std::size_t offset = 0; offset < length; offset += 20) {
        std::array<char, 20> chunk{};
        // A 20-byte message has length 21 with its NUL, so a second round starts at offset 20.
        // Nothing is left to copy then, and without this test the unsigned subtraction below could
        // wrap; the chunk stays all NULs.
        if (offset < message.size()) {
            const std::size_t count = std::min<std::size_t>(20, message.size() - offset);
            std::memcpy(chunk.data(), message.data() + offset, count);
        }
        chunks.push_back(chunk);
    }
    return chunks;
}

void activate(xcb_connection_t* connection, uint32_t window, std::string_view startupId) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t utf8 = internAtom(connection, "UTF8_STRING");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                        internAtom(connection, "_NET_STARTUP_ID"), utf8, 8,
                        static_cast<uint32_t>(startupId.size()), startupId.data());

    xcb_client_message_event_t active{};
    active.response_type = XCB_CLIENT_MESSAGE;
    active.format = 32;
    active.window = window;
    active.type = internAtom(connection, "_NET_ACTIVE_WINDOW");
    active.data.data32[0] = 1; // from an application
    active.data.data32[1] = launchTime(startupId).value_or(XCB_CURRENT_TIME);
    active.data.data32[2] = XCB_WINDOW_NONE;
    sendToRoot(connection, root,
               XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, active);

    const xcb_atom_t begin = internAtom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = internAtom(connection, "_NET_STARTUP_INFO");
    bool first = true;
    // Receivers join the pieces by their window, so each carries the same one; only the first has
    // the BEGIN type, which starts a new message.
    for (const std::array<char, 20>& chunk : messageChunks(removeMessage(startupId))) {
        xcb_client_message_event_t info{};
        info.response_type = XCB_CLIENT_MESSAGE;
        info.format = 8;
        info.window = window;
        info.type = first ? begin : more;
        std::memcpy(info.data.data8, chunk.data(), chunk.size());
        sendToRoot(connection, root, XCB_EVENT_MASK_PROPERTY_CHANGE, info);
        first = false;
    }
    xcb_flush(connection);
}

} // namespace X11Activation
