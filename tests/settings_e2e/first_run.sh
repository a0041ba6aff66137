#!/usr/bin/env bash
# With no color.ini the window opens at the screen's top-left, the file is created empty at
# start-up, and the window manager's close leaves exactly the 10 bytes of the default record
# with the window's place in twips.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
st_setup "$1" "$2"
open_program --wm
read_screen_metrics
[ "$(frame_origin "$E2E_WIN")" = "0 0" ] || fail "the window opened at $(frame_origin "$E2E_WIN")"
[ -f "$ST_INI" ] || fail "no color.ini after start-up"
size=$(stat -c %s "$ST_INI")
((size == 0)) || fail "color.ini has $size bytes while the program runs, expected 0"

read -r x y < <(frame_origin "$E2E_WIN")
close_by_keyboard "$E2E_WIN"
expect_clean_exit "$E2E_APP_PID" "the program closed by alt+F4"
size=$(stat -c %s "$ST_INI")
((size == 10)) || fail "color.ini has $size bytes after shutdown, expected 10"
expect_bytes "$ST_INI" 0 10 "$(record_bytes "$(twips "$y" "$ST_TPP_Y")" "$(twips "$x" "$ST_TPP_X")" ff 00 00 00)" \
    "the first run's record"
