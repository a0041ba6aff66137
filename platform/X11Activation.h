#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct xcb_connection_t;

// Activation of an X11 window with the startup notification id a later launch's launcher gave
// it (DESKTOP_STARTUP_ID), as the freedesktop.org startup-notification and EWMH texts describe.
namespace X11Activation {

// The launch's time, which a window manager that guards the focus compares with the user's
// last input: the number after "_TIME" in the id, when there is one.
std::optional<uint32_t> launchTime(std::string_view startupId);

// The "remove" message that ends the launcher's startup sequence, with the id quoted where it
// holds a space, a quote or a backslash.
std::string removeMessage(std::string_view startupId);

// A message as client-message payloads of 20 bytes, its closing NUL included and the last
// payload padded with NULs.
std::vector<std::array<char, 20>> messageChunks(std::string_view message);

// Gives the X window the id (_NET_STARTUP_ID), asks the window manager to activate it with the
// launch's time (_NET_ACTIVE_WINDOW, from an application) and ends the startup sequence.
void activate(xcb_connection_t* connection, uint32_t window, std::string_view startupId);

} // namespace X11Activation
