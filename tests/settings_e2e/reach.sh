#!/usr/bin/env bash
# Under a window manager: the record from the field, 00 08 d0 8a d0 8a, once opened the window
# at -2000, -2000 pixels, its title bar far off the screen and a sliver of it in reach, and saved
# that back. The window opens with its whole title bar on the screen, where the user can take
# hold of it, and that place is what is saved. A place partly off the screen stays as it was.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
st_setup "$1" "$2"
start_xvfb 24
start_wm
read_screen_metrics

write_bytes "$ST_INI" 00 08 d0 8a d0 8a ff 00 00 00
start_app /pas
wait_main_window 10
read -r x y w h < <(outer_geometry "$E2E_WIN")
read -r _ top _ _ < <(client_geometry "$E2E_WIN")
((x >= 0 && y >= 0 && x + w <= E2E_SCREEN_WIDTH && top <= E2E_SCREEN_HEIGHT)) ||
    fail "the frame is at $x $y ($w x $h), client top $top: its title bar is not on the screen"
read -r fx fy < <(frame_origin "$E2E_WIN")
close_by_keyboard "$E2E_WIN"
expect_clean_exit "$E2E_APP_PID" "the program closed by alt+F4"
expect_bytes "$ST_INI" 0 10 "$(record_bytes "$(twips "$fy" "$ST_TPP_Y")" "$(twips "$fx" "$ST_TPP_X")" ff 00 00 00)" \
    "the place saved after the window opened within reach"
((fx == 0 && fy == 0)) || fail "the window opened at $fx $fy, not at the nearest place in reach"
