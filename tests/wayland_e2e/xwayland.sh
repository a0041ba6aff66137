#!/usr/bin/env bash
# The program on a Wayland desktop whose XWayland answers, under weston with an input seat:
# it runs as an X11 program; its splash is white, not XWayland's black root; the outer size
# follows weston's unsaid 6/27/6/6 frame; 常に手前 is disabled, as weston's manager lists no
# "above" state; a window moved by its title bar saves where it was, keeps always-on-top as it
# was read and comes back there. Run as `xwayland.sh TINTWELL XTOOL IMAGES_DIR`.
set -euo pipefail
source "$(dirname "$0")/../settings_e2e/lib.sh"
source "$(dirname "$0")/lib.sh"
wl_setup "$1" weston weston-screenshooter Xwayland Xvfb xdotool xprop xwininfo convert compare \
    timeout od
ST_XTOOL=$2
WL_IMAGES=$3
start_weston --input --xwayland
# Both displays named and no QT_QPA_PLATFORM: the program's own choice.
export DISPLAY=$WL_X_DISPLAY
QT_QPA_PLATFORM=xcb read_screen_metrics
ini=$E2E_APP_DIR/color.ini
# shellcheck disable=SC2046 # the bytes as separate words
write_bytes "$ini" $(record_bytes "$(twips 200 "$ST_TPP_Y")" "$(twips 300 "$ST_TPP_X")" 01 00 00 ff)

start_app
launched=$(now_ms)
splash_mapped() { find_splash_window && is_viewable "$SPLASH"; }
find_splash_window() { SPLASH=$(mapped_titled About | head -n 1) && [ -n "$SPLASH" ]; }
wait_until 10 splash_mapped || fail "no splash on XWayland's X server: the program did not run as X11"
read -r sx sy swidth sheight < <(client_geometry "$SPLASH")
[ "$swidth $sheight" = "280 200" ] || fail "the splash is ${swidth}x$sheight"
wl_park_pointer
sleep_until $((launched + 1200))
wl_screenshot "$E2E_TMP/splash.png"
(($(now_ms) - launched < 2000)) || fail "the screenshot of the logo came too late"
wl_expect_white_splash "$E2E_TMP/splash.png" "$sx" "$sy" "through XWayland"

wait_main_window 10
is_above() { xprop -id "$E2E_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
# weston frames the client 6 pixels in and 27 down from the place asked for, and the outer
# size rule with that frame is 141 x 550: a 129 x 517 client.
fitted() { [ "$(client_geometry "$E2E_WIN")" = "306 227 129 517" ]; }
wait_until 5 fitted || fail "the client is at $(client_geometry "$E2E_WIN"), expected 306 227 129 517"
! is_above || fail "the window is above others, which weston's manager cannot keep"

# Up from the submenu's first item goes round to its last, the colour-vision submenu, then the
# kept history and the rounding option; keys skip the disabled 常に手前 above it, so a fourth Up
# lands on 小文字でコピー, which the record then shows.
has_popup_count() { (($(count_popups) >= $1)); }
no_popups() { (($(count_popups) == 0)); }
wl_click $((306 + 120)) $((227 + 10)) 3
wait_until 5 has_popup_count 1 || fail "no popup menu"
sleep 0.2
wl_xdotool key Down Right
wait_until 5 has_popup_count 2 || fail "the submenu did not open"
sleep 0.2
wl_xdotool key Up Up Up Up Return
wait_until 5 no_popups || fail "the menu stayed open"
! is_above || fail "the window went above others"

read -r tx ty < <(weston_frame_title 306 227)
wl_drag "$tx" "$ty" $((tx + 100)) $((ty + 80))
moved() { [ "$(client_geometry "$E2E_WIN")" = "406 307 129 517" ]; }
wait_until 5 moved || fail "the drag left the client at $(client_geometry "$E2E_WIN")"

# weston's frame close button sends WM_DELETE_WINDOW. A press right after the drag is at times
# lost, so the button is pressed again after a while.
close_by_frame() {
    local cx cy _
    read -r cx cy < <(weston_frame_close 406 307 129)
    for _ in 1 2 3; do
        wl_click "$cx" "$cy"
        wait_until 3 is_gone "$E2E_APP_PID" && break
    done
    expect_clean_exit "$E2E_APP_PID" "$1"
}
saved=$(record_bytes "$(twips 280 "$ST_TPP_Y")" "$(twips 400 "$ST_TPP_X")" ff 00 ff ff)
close_by_frame "the moved program"
expect_bytes "$ini" 0 10 "$saved" "the moved window's record"

start_app /pas
wait_main_window 10
wait_until 5 moved || fail "the next run's client is at $(client_geometry "$E2E_WIN"), expected 406 307"
close_by_frame "the next run"
expect_bytes "$ini" 0 10 "$saved" "the next run's record"
