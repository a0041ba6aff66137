#!/usr/bin/env bash
# Qt 6.4's own Wayland decoration around a window of the main window's size and flags, pressed
# through weston's x11 backend: maximise undone by the window, no resize, a close event.
# Run as `decoration.sh PROBE`.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
probe=$1
wl_setup "$probe" weston weston-screenshooter Xvfb xdotool xprop convert timeout
start_weston --input
export WAYLAND_DEBUG=1
wl_start_probe "$probe" --keep-normal
unset WAYLAND_DEBUG
wl_probe_wait painted >/dev/null
wl_probe_ask fit >/dev/null

window_rect() {
    wl_park_pointer
    sleep 0.3
    wl_screenshot "$E2E_TMP/window.png"
    wl_window_rect "$E2E_TMP/window.png"
}
read -r x y width height < <(window_rect)
((width == 136 && height == 550)) || fail "the window shows as ${width}x$height"

# The decoration draws a maximise button whatever the flags say, and pressing it asks the
# compositor to maximise; the window takes it back at once.
read -r bx by < <(qt_decoration_maximise "$x" "$y" "$width" "$height")
wl_click "$bx" "$by"
unmaximised() { (($(wl_count_requests "$WL_PROBE_LOG" xdg_toplevel.unset_maximized) >= 1)); }
wait_until 5 unmaximised || fail "no unset_maximized after set_maximized:" \
    "$(wl_count_requests "$WL_PROBE_LOG" xdg_toplevel.set_maximized) set_maximized"
normal() { [ "$(field "$(wl_probe_ask print)" state)" = 0 ]; }
wait_until 5 normal ||
    fail "the window stays maximised: $(wl_probe_ask print)"
[ "$(window_rect)" = "$x $y $width $height" ] ||
    fail "the window moved or changed size to $(window_rect) after maximise"

# A drag on the bottom edge starts the compositor's resize; the fixed size holds.
wl_drag $((x + 60)) $((y + height - 1)) $((x + 80)) $((y + height + 90))
[ "$(window_rect)" = "$x $y $width $height" ] ||
    fail "a drag on the edge gave $(window_rect), expected $x $y $width $height"

# The close button gives the window the close event that xdg_toplevel.close also gives; weston
# 10 has no other way to send that request.
read -r bx by < <(qt_decoration_close "$x" "$y" "$width" "$height")
wl_click "$bx" "$by"
wl_probe_wait closed 5 >/dev/null
toplevel_gone() { grep -q -- '-> xdg_toplevel@[0-9]*\.destroy()' "$WL_PROBE_LOG"; }
wait_until 5 toplevel_gone || fail "the closed window's toplevel stays"
# Not waited for: a Qt 6.4.2 application that quits at once after this close sometimes hangs
# for good in ~QWaylandDisplay, its Wayland event thread stuck in wl_display_read_events (5
# of 36 runs with 12 tests at a time; none of 36 when it quit 300 ms later, none of 72 when it
# quit on a command instead). The program must not leave its exit to that teardown.
