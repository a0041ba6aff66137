#!/usr/bin/env bash
# The window's screen picks on X11 with a session bus that has no portal, so they go through the
# program's pointer grab: a painted root clicked outside the window, both menu items, snapping on
# and off and the option kept for the next run, Escape, a scale factor of two, a second monitor.
#   x11.sh BINARY DRIVER X11_TOOL CASE
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
sp_setup "$1" "$2" "$3" Xvfb xdotool xclip xsetroot xwininfo xprop import convert dbus-daemon
case_name=$4

start_xvfb 24
start_bus

case $case_name in
pick)
    # 123456 snaps to 003366, FEDCBA to FFCCCC.
    xsetroot -solid '#123456'
    open_window
    grab_pick "$SP_KEYS_BACK" 700 500 "background pick"
    expect_preview 003366 "background pick"
    expect_codes 003366 000000 "background pick"
    grab_pick "$SP_KEYS_TEXT" 900 100 "text pick"
    expect_codes 003366 003366 "text pick"

    xsetroot -solid '#FEDCBA'
    choose "$SP_KEYS_BACK"
    expect_grab_pick "pick ended by Escape"
    xdotool key Escape
    expect_pick_over "after Escape"
    expect_codes 003366 003366 "after Escape"
    expect_preview 003366 "after Escape"

    grab_pick "$SP_KEYS_BACK" 300 600 "pick after Escape"
    expect_preview FFCCCC "pick after Escape"
    expect_codes FFCCCC 003366 "pick after Escape"
    ;;
snap)
    xsetroot -solid '#FEDCBA'
    open_window
    choose "$SP_KEYS_SNAP"
    wait_until 5 snap_file_is "$SP_SNAP_OFF" ||
        fail "turning snapping off left tintwell.conf as '$(cat "$SP_CONF" 2>/dev/null)'"
    grab_pick "$SP_KEYS_BACK" 700 500 "exact background"
    expect_preview FEDCBA "exact background"
    grab_pick "$SP_KEYS_TEXT" 900 100 "exact text"
    expect_codes FEDCBA FEDCBA "exact picks"
    exit_by_menu
    size=$(stat -c %s "$E2E_APP_DIR/color.ini")
    ((size == 10)) || fail "color.ini has $size bytes"

    # The next run reads the option back.
    xsetroot -solid '#123456'
    open_window
    grab_pick "$SP_KEYS_BACK" 600 300 "exact pick in the next run"
    expect_preview 123456 "exact pick in the next run"
    expect_codes 123456 000000 "exact pick in the next run"
    ;;
scale2)
    "$PK_X11_TOOL" paint-coordinates
    preset_snap_off
    export QT_SCALE_FACTOR=2
    SP_SCALE=2
    open_window
    # Odd places, which positions rounded to device-independent pixels would miss.
    grab_pick "$SP_KEYS_BACK" 333 517 "background at scale 2"
    grab_pick "$SP_KEYS_TEXT" 1015 5 "text at scale 2"
    expect_codes "$(coordinate_code 333 517)" "$(coordinate_code 1015 5)" "picks at scale 2"
    expect_preview "$(coordinate_code 333 517)" "background at scale 2"
    ;;
monitors)
    require_tools xrandr
    xrandr --setmonitor LEFT 512/135x768/203+0+0 screen >/dev/null
    xrandr --setmonitor RIGHT 512/135x768/203+512+0 none >/dev/null
    "$PK_X11_TOOL" paint-coordinates
    preset_snap_off
    open_window
    grab_pick "$SP_KEYS_BACK" 777 401 "background from the second monitor"
    grab_pick "$SP_KEYS_TEXT" 513 111 "text from the second monitor"
    expect_codes "$(coordinate_code 777 401)" "$(coordinate_code 513 111)" "picks on the second monitor"
    expect_preview "$(coordinate_code 777 401)" "background from the second monitor"
    ;;
*) fail "unknown case $case_name" ;;
esac
