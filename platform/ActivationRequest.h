#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What a later launch tells the running instance: wake up, with the token its launcher gave
// it so the desktop lets the running window come to the front. The message is one line:
// "activate\n", or "activate x11 ID\n" (DESKTOP_STARTUP_ID) or "activate wayland TOKEN\n"
// (XDG_ACTIVATION_TOKEN).
struct ActivationRequest {
    enum class Token { None, X11StartupId, WaylandActivation };

    Token kind = Token::None;
    std::string token;

    // A token longer than this, or with anything but visible ASCII in it, is not one a
    // launcher gives; its message is refused.
    static constexpr std::size_t kLongestToken = 200;
    static constexpr std::size_t kLongestMessage = 256;

    // The launcher's token from this process's environment: XDG_ACTIVATION_TOKEN on Wayland,
    // DESKTOP_STARTUP_ID on X11. Qt's X11 platform removes DESKTOP_STARTUP_ID while the
    // QApplication is made, so call this before. A malformed token counts as none.
    static ActivationRequest fromEnvironment(bool wayland);

    // The message line, ending in '\n'.
    std::string message() const;
    // The request a message line (with its '\n') carries; nothing for anything else.
    static std::optional<ActivationRequest> parse(std::string_view line);

    static bool isToken(std::string_view text);

    bool operator==(const ActivationRequest&) const = default;
};
