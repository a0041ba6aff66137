/*
 * Carries a launcher's activation token from the environment into a one-line message and back. The
 * sender calls fromEnvironment and then message; the receiver hands the line to parse. isToken
 * guards all three, so a token that one end writes is one the other accepts.
 */
#include "platform/ActivationRequest.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::string_view kActivate = "activate";
constexpr std::string_view kX11 = "x11";
constexpr std::string_view kWayland = "wayland";

} // namespace

bool ActivationRequest::isToken(std::string_view text) {
    // Bytes from 0x80 up fail whether char is signed or not: they are negative or above 0x7E.
    return !text.empty() && text.size() <= kLongestToken &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

ActivationRequest ActivationRequest::fromEnvironment(bool wayland) {
    const char* value = std::getenv(wayland ? "XDG_ACTIVATION_TOKEN" : "DESKTOP_STARTUP_ID");
    if (!value || !isToken(value)) {
        return {};
    }
    return {wayland ? Token::WaylandActivation : Token::X11StartupId, value};
}

std::string ActivationRequest::message() const {
    std::string line(kActivate);
    // An unfit token is dropped and the bare "activate" still goes out. The longest line is 17 +
    // 200 + 1 = 218 bytes, within kLongestMessage.
    if (kind != Token::None && isToken(token)) {
        line += ' ';
        line += kind == Token::X11StartupId ? kX11 : kWayland;
        line += ' ';
        line += token;
    }
    line += '\n';
    return line;
}

std::optional<ActivationRequest> ActivationRequest::parse(std::string_view line) {
    // The empty test must precede back(), which is undefined on an empty view.
    if (line.size() > kLongestMessage || line.empty() || line.back() != '\n') {
        return std::nullopt;
    }
    line.remove_suffix(1);
    if (line == kActivate) {
        return ActivationRequest{};
    }
    if (line.substr(0, kActivate.size() + 1) != "activate ") {
        return std::nullopt;
    }
    line.remove_prefix(kActivate.size() + 1);
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view kind = line.substr(0, space);
    const std::string_view token = line.substr(space + 1);
    // Rejects an empty token and a further space, so "activate x11 a b" is refused.
    if (!isToken(token)) {
        return std::nullopt;
    }
    if (kind == kX11) {
        return ActivationRequest{Token::X11StartupId, std::string(token)};
    }
    if (kind == kWayland) {
        return ActivationRequest{Token::WaylandActivation, std::string(token)};
    }
    return std::nullopt;
}
