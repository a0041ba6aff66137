#!/usr/bin/env bash
# A saved place at or beyond the screen's right or bottom edge comes back 138 pixels from the
# right or 140 pixels from the bottom, and is saved there; a place short of the edges, or
# partly left of and above the screen, comes back as it was; one from which the window's title
# bar would be off the screen comes back at the nearest place where it is on the screen.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
st_setup "$1" "$2"
start_xvfb 24
# No window manager: the X server puts the window exactly where the program asks.
read_screen_metrics

width_twips=$(twips "$ST_SCREEN_W" "$ST_TPP_X")
height_twips=$(twips "$ST_SCREEN_H" "$ST_TPP_Y")
clamped_left=$((ST_SCREEN_W - 138))
clamped_top=$((ST_SCREEN_H - 140))
last_left=$((ST_SCREEN_W - 1))
last_top=$((ST_SCREEN_H - 1))

# saved top, saved left (twips) | expected frame x, y (pixels)
cases=(
    "0 30000 | $clamped_left 0"
    "0 $width_twips | $clamped_left 0"
    "0 $(twips "$last_left" "$ST_TPP_X") | $last_left 0"
    "$height_twips 0 | 0 $clamped_top"
    "30000 0 | 0 $clamped_top"
    "$(twips "$last_top" "$ST_TPP_Y") 0 | 0 $last_top"
    "32767 32767 | $clamped_left $clamped_top"
    "-150 -750 | -50 -10"
    "-285 -2025 | -135 -19"
    "-1500 -3000 | 0 0"
    "-30000 -30000 | 0 0"
    "-3000 3000 | 200 0"
)

for entry in "${cases[@]}"; do
    read -r top left _ want_x want_y <<<"$entry"
    # shellcheck disable=SC2046 # the record's bytes as separate words
    write_bytes "$ST_INI" $(record_bytes "$top" "$left" 01 00 00 00)
    start_app /pas
    wait_main_window 10
    read -r x y < <(frame_origin "$E2E_WIN")
    [ "$x $y" = "$want_x $want_y" ] ||
        fail "saved top $top, left $left: the window is at $x $y, expected $want_x $want_y"
    request_close "$E2E_WIN"
    expect_clean_exit "$E2E_APP_PID" "saved top $top, left $left: the program"
    expect_bytes "$ST_INI" 0 10 \
        "$(record_bytes "$(twips "$want_y" "$ST_TPP_Y")" "$(twips "$want_x" "$ST_TPP_X")" ff 00 00 00)" \
        "saved top $top, left $left"
done
