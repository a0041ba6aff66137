#!/usr/bin/env bash
# The outer place of an X11 window read from the server, under openbox (which sets
# _NET_FRAME_EXTENTS) and under weston's XWayland (which sets none and tells Qt nothing of a
# move): a window moved by its title bar, shown again at the place read, comes back where it
# was; its frame's close button closes it. Run as `place.sh PROBE`.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
probe=$1
wl_setup "$probe" weston Xwayland Xvfb openbox xdotool xprop xwininfo timeout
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
probe_window=$(mapped_titled Probe | head -n 1)
[ -n "$probe_window" ] || fail "openbox: no window titled Probe is mapped"
read -r ox oy _ _ < <(outer_geometry "$probe_window")
[ "$ox,$oy" = 300,200 ] || fail "openbox put its frame at $ox,$oy, not 300,200"
drawn=$(drawn_frame "$probe_window")
[ "$(frame_extents "$probe_window")" = "$drawn" ] ||
    fail "openbox: _NET_FRAME_EXTENTS $(frame_extents "$probe_window") are not the frame drawn, $drawn"
[ "$(field "$SETTLED" frame)" = "$drawn" ] || fail "openbox: not the frame drawn, $drawn: $SETTLED"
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
# The sides and bottom follow from the manager's window round the client, a 32-pixel shadow
# on every side.
[ "$(field "$SETTLED" frame)" = 6,27,6,6 ] || fail "weston: unexpected frame: $SETTLED"

# The outer size rule with that frame: 141 x 550 from the corner, so a 129 x 517 client.
wl_probe_ask fitframe >/dev/null
fitted() { [ "$(field "$(wl_probe_ask place)" size)" = 129,517 ]; }
wait_until 5 fitted || fail "the client was not fitted: $(wl_probe_ask place)"
wl_park_pointer
sleep 0.3
wl_screenshot "$E2E_TMP/fitted.png"
colour() { convert "$E2E_TMP/fitted.png" -format "%[hex:p{$1,$2}]" info:; }
border=$(colour 300 400)
for at in "305 400" "435 400" "440 400" "370 744" "370 749"; do
    # shellcheck disable=SC2086 # two coordinates
    [ "$(colour $at)" = "$border" ] || fail "no frame at $at of a 141 x 550 window"
done
for at in "306 400" "434 400" "370 743"; do
    # shellcheck disable=SC2086
    [ "$(colour $at)" = 123456 ] || fail "not the client at $at of a 129 x 517 client"
done
if [ "$(colour 441 400)" = "$border" ] || [ "$(colour 370 750)" = "$border" ]; then
    fail "the frame reaches further than 141 x 550"
fi

read -r tx ty < <(weston_frame_title 306 227)
wl_drag "$tx" "$ty" $((tx + 100)) $((ty + 80))
moved() { [ "$(field "$(wl_probe_ask place)" client)" = 406,307 ]; }
wait_until 5 moved || fail "the drag did not move the window: $(wl_probe_ask place)"
place=$(wl_probe_ask place)
[ "$(field "$place" outer)" = 400,280 ] || fail "the moved window's place: $place"
# Qt's own idea of the place is not where the window is: weston sends no ConfigureNotify for
# a move (Qt stays at the place first asked for), and after a resize Qt takes the position of
# the manager's window with its shadow.
[ "$(field "$place" qt)" != 400,280 ] || fail "Qt now follows the move: $place"
quit_probe

settled_at 400 280
[ "$(field "$SETTLED" client)" = 406,307 ] ||
    fail "shown at the place read, the window stands elsewhere: $SETTLED"

# The frame's close button closes the window the X11 way.
read -r cx cy < <(weston_frame_close 406 307 136)
wl_click "$cx" "$cy"
wl_probe_wait closed 5 >/dev/null
wait_exit "$WL_PROBE_PID" 5 "the probe"
((E2E_STATUS == 0)) || fail "the probe exited with $E2E_STATUS"
