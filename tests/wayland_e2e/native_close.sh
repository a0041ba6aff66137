#!/usr/bin/env bash
# Closing the program natively on Wayland writes the record with the saved place and
# always-on-top as they were read, ends with status 0 and does not hang in Qt's teardown:
# by the popup's 終了 (menu), by the compositor's close request (compositor; weston 10 sends
# none of its own, and a press on Qt's close button gives the same close event) and by SIGTERM
# (sigterm). Run as `native_close.sh TINTWELL CASE`.
set -euo pipefail
source "$(dirname "$0")/../settings_e2e/lib.sh"
source "$(dirname "$0")/lib.sh"
wl_setup "$1" weston weston-screenshooter Xvfb xdotool xprop convert timeout od
case=$2
start_weston --input
ini=$E2E_APP_DIR/color.ini
# Top 100 and left 200 pixels, tag on, lower case off, always-on-top saved as 7.
write_bytes "$ini" 00 08 dc 05 b8 0b 01 00 00 07

wl_start_app /pas
log=$WL_APP_LOG
fitted() {
    [ "$(wl_toplevel_requests "$log" Tintwell xdg_surface.set_window_geometry | tail -n 1)" = \
        "0, 0, 136, 550" ]
}
wait_until 10 fitted || fail "the main window did not come at 136 x 550"
wl_park_pointer
sleep 0.3
wl_screenshot "$E2E_TMP/main.png"
read -r x y width height < <(wl_window_rect "$E2E_TMP/main.png")
((width == 136 && height == 550)) || fail "the window shows as ${width:-?} x ${height:-?}"

popup_menu() { wl_open_popup "$log" $((x + 3 + 120)) $((y + 30 + 10)); }
# So that the record shows the shutdown ran: 小文字でコピー, four below the submenu's first item.
popup_menu
wl_open_submenu "$log"
wl_xdotool key Down Down Down Down Return
wait_until 5 wl_no_popup "$log" || fail "the menu stayed open"

close_by_menu() {
    popup_menu
    wl_xdotool key Up Return
}
close_by_compositor() {
    local bx by
    read -r bx by < <(qt_decoration_close "$x" "$y" "$width" "$height")
    wl_click "$bx" "$by"
}
close_by_sigterm() { kill -TERM "$E2E_APP_PID"; }

case $case in
menu | compositor | sigterm) "close_by_$case" ;;
*) fail "unknown case $case" ;;
esac
wait_exit "$E2E_APP_PID" 10 "the program closed by $case"
((E2E_STATUS == 0)) || fail "the program closed by $case exited with $E2E_STATUS"
expect_bytes "$ini" 0 10 "00 08 dc 05 b8 0b ff 00 ff 07" "closed by $case"
