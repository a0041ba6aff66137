#!/usr/bin/env bash
# With no color.ini the window opens at the screen's top-left, and nothing is written while
# nothing has changed: a first run killed then leaves no file at all, never one shorter than
# its record. The window manager's close leaves exactly the 10 bytes of the default record
# with the window's place in twips.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
st_setup "$1" "$2"
open_program --wm
read_screen_metrics
[ "$(frame_origin "$E2E_WIN")" = "0 0" ] || fail "the window opened at $(frame_origin "$E2E_WIN")"
wait_first_paint
[ ! -e "$ST_INI" ] || fail "color.ini has $(stat -c %s "$ST_INI") bytes before any change"
kill -KILL "$E2E_APP_PID"
wait_exit "$E2E_APP_PID" 5 "the killed first run"
[ ! -e "$ST_INI" ] || fail "the killed first run left color.ini with $(stat -c %s "$ST_INI") bytes"
wait_until 5 no_tintwell_window || fail "a window outlived the killed run"

start_app /pas
wait_main_window 10
read -r x y < <(frame_origin "$E2E_WIN")
close_by_keyboard "$E2E_WIN"
expect_clean_exit "$E2E_APP_PID" "the program closed by alt+F4"
size=$(stat -c %s "$ST_INI")
((size == 10)) || fail "color.ini has $size bytes after shutdown, expected 10"
expect_bytes "$ST_INI" 0 10 "$(record_bytes "$(twips "$y" "$ST_TPP_Y")" "$(twips "$x" "$ST_TPP_X")" ff 00 00 00)" \
    "the first run's record"
