#!/usr/bin/env bash
# The outer place of an X11 window read from the server, under openbox (which sets
# _NET_FRAME_EXTENTS) and under weston's XWayland (which sets none and tells Qt nothing of a
# move): a window moved by its title bar, shown again at the place read, comes back where it
# was. Run as `place.sh PROBE`.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
probe=$1
wl_setup "$probe" weston Xwayland Xvfb openbox xdotool xprop timeout
export QT_QPA_PLATFORM=xcb

# settled_at X Y: starts the probe asked to stand at X,Y and takes the place it settles to.
settled_at() {
    wl_start_probe "$probe" --move "$1" "$2"
    wl_probe_wait painted >/dev/null
    # weston's manager moves the frame to its place a few milliseconds after the first expose.
    sleep 0.5
    SETTLED=$(wl_probe_ask settle)
}

quit_probe() {
    wl_probe_say quit
    wait_exit "$WL_PROBE_PID" 5 "the probe"
}

start_xvfb 24
start_wm
settled_at 300 200
[ "$(field "$SETTLED" outer)" = 300,200 ] || fail "openbox: the place read is not 300,200: $SETTLED"
[ "$(field "$SETTLED" extents)" != none ] || fail "openbox sets no frame extents: $SETTLED"
quit_probe
stop_xvfb
unset DISPLAY

start_weston --input --xwayland
export DISPLAY=$WL_X_DISPLAY
settled_at 300 200
# weston frames the client 6 pixels in and 27 down, and says so nowhere.
[ "$(field "$SETTLED" client)" = 306,227 ] || fail "weston: unexpected client place: $SETTLED"
[ "$(field "$SETTLED" extents)" = none ] || fail "weston sets frame extents now: $SETTLED"
[ "$(field "$SETTLED" outer)" = 300,200 ] || fail "weston: the place read is not 300,200: $SETTLED"

read -r tx ty < <(weston_frame_title 306 227)
wl_drag "$tx" "$ty" $((tx + 100)) $((ty + 80))
moved() { [ "$(field "$(wl_probe_ask place)" client)" = 406,307 ]; }
wait_until 5 moved || fail "the drag did not move the window: $(wl_probe_ask place)"
place=$(wl_probe_ask place)
[ "$(field "$place" outer)" = 400,280 ] || fail "the moved window's place: $place"
# Qt's own idea stays where the window was first asked to be.
[ "$(field "$place" qt)" = 300,200 ] || fail "Qt now follows the move: $place"
quit_probe

settled_at 400 280
[ "$(field "$SETTLED" client)" = 406,307 ] ||
    fail "shown at the place read, the window stands elsewhere: $SETTLED"
