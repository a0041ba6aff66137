#!/usr/bin/env bash
# A moved window comes back where it was closed; a window minimised before closing saves the
# place it had before, so it comes back there, not where it was iconified.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
st_setup "$1" "$2"
start_xvfb 24
start_wm
read_screen_metrics

expect_saved() {
    expect_bytes "$ST_INI" 2 4 "$(le16 "$(twips "$2" "$ST_TPP_Y")") $(le16 "$(twips "$1" "$ST_TPP_X")")" \
        "$3: the saved top and left"
}

is_minimised() { xprop -id "$E2E_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }

start_app /pas
wait_main_window 10
move_to 300 200
first_x=$ST_X first_y=$ST_Y
close_by_keyboard "$E2E_WIN"
expect_clean_exit "$E2E_APP_PID" "the program closed by alt+F4"
expect_saved "$first_x" "$first_y" "after a move"

start_app /pas
wait_main_window 10
expect_at "$first_x" "$first_y" "the second run"
move_to 520 130
second_x=$ST_X second_y=$ST_Y
timeout 5 xdotool windowminimize --sync "$E2E_WIN" || fail "the window did not minimise"
wait_until 5 is_minimised || fail "the window manager does not show the window minimised"
# Alt+F4 needs focus, which a minimised window lacks; a pager's close request does not.
request_close "$E2E_WIN"
expect_clean_exit "$E2E_APP_PID" "the minimised program closed by the window manager"
expect_saved "$second_x" "$second_y" "after a move and a minimise"

start_app /pas
wait_main_window 10
expect_at "$second_x" "$second_y" "the run after the minimised one"
