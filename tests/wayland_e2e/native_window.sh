#!/usr/bin/env bash
# The program natively on Wayland, under weston with an input seat: a start with always-on-top
# saved creates the main toplevel once and shows the splash on white; the outer size follows
# Qt's own 3/30/3/3 frame and its maximise button changes nothing; the About box is the main window's child; 常に手前 is disabled, and
# pressing it creates nothing; 終了 writes the saved place and always-on-top back as they were
# read. Run as `native_window.sh TINTWELL IMAGES_DIR`.
set -euo pipefail
source "$(dirname "$0")/../settings_e2e/lib.sh"
source "$(dirname "$0")/lib.sh"
wl_setup "$1" weston weston-screenshooter Xvfb xdotool xprop convert compare timeout od
WL_IMAGES=$2
start_weston --input
ini=$E2E_APP_DIR/color.ini
# Top 100 and left 200 pixels, tag on, always on top.
write_bytes "$ini" 00 08 dc 05 b8 0b 01 00 00 ff

# Neither QT_QPA_PLATFORM nor DISPLAY: the program runs natively.
wl_start_app
log=$WL_APP_LOG
splash_mapped() { wl_events "$log" xdg_surface.configure | grep -q .; }
wait_until 10 wl_has_toplevel "$log" About || fail "no splash toplevel"
wait_until 5 splash_mapped || fail "the compositor never configured the splash"
wl_park_pointer
sleep 0.4
wl_screenshot "$E2E_TMP/splash.png"
wl_has_toplevel "$log" Tintwell && fail "the main window came during the logo"
# The compositor placed it; it is the one window shown.
read -r sx sy swidth sheight < <(wl_window_rect "$E2E_TMP/splash.png")
((${swidth:-0} == 280 && ${sheight:-0} == 200)) ||
    fail "the splash shows as ${swidth:-?} x ${sheight:-?} at ${sx:-?},${sy:-?}"
wl_expect_white_splash "$E2E_TMP/splash.png" "$sx" "$sy" "natively on Wayland"

wait_until 10 wl_has_toplevel "$log" Tintwell || fail "no main toplevel after the splash"
fitted() {
    [ "$(wl_toplevel_requests "$log" Tintwell xdg_surface.set_window_geometry | tail -n 1)" = \
        "0, 0, 136, 550" ]
}
wait_until 5 fitted || fail "the window geometry is not 136 x 550:" \
    "$(wl_toplevel_requests "$log" Tintwell xdg_surface.set_window_geometry | tr '\n' '|')"
# Qt sends the client's size as the toplevel's fixed size: 130 x 517 inside 3/30/3/3.
[ "$(wl_toplevel_requests "$log" Tintwell xdg_toplevel.set_max_size | tail -n 1)" = "130, 517" ] ||
    fail "the client is not 130 x 517"
wl_park_pointer
sleep 0.3
wl_screenshot "$E2E_TMP/main.png"
read -r x y width height < <(wl_window_rect "$E2E_TMP/main.png")
((width == 136 && height == 550)) ||
    fail "the window shows as ${width:-?} x ${height:-?}, expected 136 x 550"

# Qt 6.4's decoration draws a maximise button whatever the window's flags; pressed, the window
# takes the state back and neither moves nor grows.
read -r bx by < <(qt_decoration_maximise "$x" "$y" "$width" "$height")
wl_click "$bx" "$by"
unmaximised() { (($(wl_count_requests "$log" xdg_toplevel.unset_maximized) >= 1)); }
wait_until 5 unmaximised || fail "the window stayed maximised"
wl_park_pointer
sleep 0.3
wl_screenshot "$E2E_TMP/after-maximise.png"
[ "$(wl_window_rect "$E2E_TMP/after-maximise.png")" = "$x $y $width $height" ] ||
    fail "the maximise button moved or resized the window to $(wl_window_rect "$E2E_TMP/after-maximise.png")"

one_main_toplevel() {
    local count
    count=$(wl_count_toplevels "$log" Tintwell)
    ((count == 1)) || fail "$1: $count toplevels titled Tintwell"
}
one_main_toplevel "at start with always-on-top saved"

# The popup menu at a free spot of the client area (right of the samples).
popup_menu() { wl_open_popup "$log" $((x + 3 + 120)) $((y + 30 + 10)); }

# About, the item above 終了, opens a toplevel whose parent is the main window; Return presses
# its Ok button.
popup_menu
wl_xdotool key Up Up Return
about_opened() { (($(wl_count_toplevels "$log" About) == 2)); }
wait_until 5 about_opened || fail "the About command opened no window"
[ "$(wl_parent_title "$log" About)" = Tintwell ] || fail "the About box is not the main window's child"
about_closed() { wl_toplevels "$log" | awk -F'\t' '$1 == "About"' | tail -n 1 | grep -q 'destroy();$'; }
sleep 0.3
wl_xdotool key Return
wait_until 5 about_closed || fail "Ok did not close the About box"
one_main_toplevel "after the About box"

# 常に手前, shown disabled above the submenu's last three items (each a 2-pixel separator and a
# 22-pixel item: the rounding option, the kept history, the colour-vision submenu): a press on
# it leaves the menu open and makes no window. The popups' places come from the compositor,
# each relative to its parent.
popup_menu
wl_open_submenu "$log"
IFS=', ' read -r px py _ _ < <(wl_events "$log" xdg_popup.configure | tail -n 2 | head -n 1)
IFS=', ' read -r sx sy sw sh < <(wl_events "$log" xdg_popup.configure | tail -n 1)
before=$(wl_popups_closed "$log")
wl_xdotool mousemove $((x + px + sx + sw / 2)) $((y + py + sy + sh - 82)) click 1
sleep 0.5
(($(wl_popups_closed "$log") == before)) ||
    fail "the press on 常に手前 closed the menu: it is not disabled"
wl_xdotool key Escape Escape
wait_until 5 wl_no_popup "$log" || fail "Escape left the menu open"
one_main_toplevel "after a press on 常に手前"

popup_menu
wl_xdotool key Up Return
wait_exit "$E2E_APP_PID" 10 "the program closed by 終了"
((E2E_STATUS == 0)) || fail "the program closed by 終了 exited with $E2E_STATUS"
one_main_toplevel "at the end"
# The place and always-on-top as they were read; the tag written as the capture writes it.
expect_bytes "$ini" 0 10 "00 08 dc 05 b8 0b ff 00 00 ff" "closed natively on Wayland"
