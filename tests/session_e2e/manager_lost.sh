#!/usr/bin/env bash
# The session manager goes away (killed, or its socket cut) while the program runs: the program
# drops the connection and goes on, idle, with the colour picked and its history on the screen,
# and still ends its ordinary way with its settings saved. Run as
# `manager_lost.sh TINTWELL XTOOL MANAGER`.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
st_setup "$1" "$2"
readonly manager=$3
[ -x "$manager" ] || fail "no session manager at $manager"
start_xvfb 24
start_wm
read_screen_metrics

start_session_manager "$manager"

start_app /pas
wait_main_window 10
wait_first_paint
wait_until 10 manager_said registered || fail "the program did not register with the session"
wait_until 5 manager_said 'save-done 1' || fail "the program did not answer the first save"

# Swatch 5, blue, as the background: the preview, the code label and the history show it.
press_client 1 12 $((34 + 13 * 5 + 5))
preview_blue() { client_pixel_is 60 150 0000FF; }
wait_until 5 preview_blue || fail "the pick did not reach the preview"
E2E_LAST_LOOK=
wait_until 10 window_is_still || fail "the window's picture does not settle"
cp "$E2E_TMP/still.txt" "$E2E_TMP/before.txt"

kill -KILL "$manager_pid"
wait_exit "$manager_pid" 5 "the session manager"

# CPU ticks the program has used, user and system.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$E2E_APP_PID/stat")
    stat=${stat##*) }
    read -r -a fields <<<"$stat"
    echo $((fields[11] + fields[12]))
}
# The loss shows at the program's next read of the connection, at once.
sleep 1
is_running "$E2E_APP_PID" || {
    wait_exit "$E2E_APP_PID" 0 "the program"
    fail "the program ended with status $E2E_STATUS when the session manager went away"
}
# A watch left on the dead connection would read it over and over: the program stays idle.
ticks_per_second=$(getconf CLK_TCK)
before_ticks=$(cpu_ticks)
sleep 2
used=$(($(cpu_ticks) - before_ticks))
((used < ticks_per_second)) ||
    fail "the program used $used CPU ticks in 2 s of idling after the session manager went"

snapshot "$E2E_TMP/after.txt"
cmp -s "$E2E_TMP/before.txt" "$E2E_TMP/after.txt" ||
    fail "the window's picture changed when the session manager went away"

move_to 310 170
request_close "$E2E_WIN"
expect_clean_exit "$E2E_APP_PID" "the program without its session manager"
expect_bytes "$ST_INI" 2 4 "$(le16 "$(twips "$ST_Y" "$ST_TPP_Y")") $(le16 "$(twips "$ST_X" "$ST_TPP_X")")" \
    "the place saved after the session manager went away"
