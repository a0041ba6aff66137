#!/usr/bin/env bash
# A window of the main window's size and flags under headless weston, as the protocol log and
# a screenshot show it: Qt's own frame, the outer size rule, toplevels counted by title, a
# dialog's parent. Run as `compositor.sh PROBE`.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
probe=$1
wl_setup "$probe"
start_weston
export WAYLAND_DEBUG=1
wl_start_probe "$probe"
unset WAYLAND_DEBUG

# Qt 6.4 knows the frame of its own decoration as soon as show() returns, before the first
# expose, and not after create(): the window must be sized after show.
shown=$(wl_probe_wait shown)
[ "$(field "$shown" margins)" = 3,30,3,3 ] || fail "Qt's frame is not 3/30/3/3: $shown"
# A fixed 136 x 547 client makes a 142 x 580 window with Qt's frame around it.
[ "$(field "$shown" frame)" = -3,-30,142,580 ] || fail "unexpected first frame: $shown"
wl_probe_wait painted >/dev/null

# The outer size rule with that frame: max(136, 129 + 3 + 3) x max(547, 517 + 30 + 3).
fitted=$(wl_probe_ask fit)
[ "$(field "$fitted" geometry)" = 0,0,130,517 ] || fail "the fitted client is wrong: $fitted"
geometry_is_fitted() {
    [ "$(wl_toplevel_requests "$WL_PROBE_LOG" Probe xdg_surface.set_window_geometry |
        tail -n 1)" = "0, 0, 136, 550" ]
}
wait_until 5 geometry_is_fitted || fail "the window geometry is not 136 x 550:" \
    "$(wl_toplevel_requests "$WL_PROBE_LOG" Probe xdg_surface.set_window_geometry | tr '\n' '|')"
# Qt 6.4 sends the client's size, without its frame, as the toplevel's minimum and maximum.
[ "$(wl_toplevel_requests "$WL_PROBE_LOG" Probe xdg_toplevel.set_max_size | tail -n 1)" = \
    "130, 517" ] || fail "unexpected maximum size"

sleep 0.3
wl_screenshot "$E2E_TMP/fitted.png"
read -r x y width height < <(wl_window_rect "$E2E_TMP/fitted.png")
((width == 136 && height == 550)) ||
    fail "the window shows as ${width:-?} x ${height:-?} at ${x:-?},${y:-?}, expected 136 x 550"
# The client's own colour fills all but Qt's frame: no blank strip inside it.
other=$(count_other "$E2E_TMP/fitted.png" $((x + 3)) $((y + 30)) 130 517 123456)
((other == 0)) || fail "$other pixels of the client are not its own colour"

[ "$(wl_count_toplevels "$WL_PROBE_LOG" Probe)" -eq 1 ] || fail "more than one toplevel"
# A change of a QWidget's stays-on-top flag re-creates the native window: what the main
# window must never do, and what the count shows.
wl_probe_ask top on >/dev/null
two_toplevels() { (($(wl_count_toplevels "$WL_PROBE_LOG" Probe) == 2)); }
wait_until 5 two_toplevels ||
    fail "a stays-on-top change did not show as a second toplevel"

# A dialog with the window as its parent is that toplevel's child.
wl_probe_ask dialog >/dev/null
dialog_has_parent() { [ "$(wl_parent_title "$WL_PROBE_LOG" "Probe dialog")" = Probe ]; }
wait_until 5 dialog_has_parent || fail "the dialog is not a child of the window"
