#!/usr/bin/env bash
# A session manager's logout ends the program with status 0 and its settings saved, also with
# the About box open (about: after a move and lower case switched on) and during the splash
# (splash: the record's place as it was read). The restart command it registers is the
# program's absolute path with /pas. Run as `logout.sh TINTWELL XTOOL MANAGER CASE`.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
st_setup "$1" "$2"
readonly manager=$3 case=$4
[ -x "$manager" ] || fail "no session manager at $manager"
start_xvfb 24
start_wm
read_screen_metrics

start_session_manager "$manager"

# Registered, and the first save (a local one, as a new client gets) answered.
wait_registered() {
    wait_until 10 manager_said registered || fail "the program did not register with the session"
    wait_until 5 manager_said 'save-done 1' || fail "the program did not answer the first save"
}

logout() {
    kill -USR1 "$manager_pid"
    wait_exit "$E2E_APP_PID" "$ST_CLOSE_SECONDS" "the program at logout"
    ((E2E_STATUS == 0)) || fail "$case: the program exited with status $E2E_STATUS at logout"
    manager_said die || fail "$case: the logout did not get to Die"
    wait_until 5 manager_said closed || fail "$case: the program did not close its session"
    grep -qx cancelled "$manager_log" && fail "$case: the program cancelled the logout"
    local restart
    restart=$(grep '^restart' "$manager_log" | tail -n 1)
    [ "$restart" = "$(printf 'restart\t%s\t/pas' "$(realpath "$E2E_APP_DIR/tintwell")")" ] ||
        fail "$case: the restart command is '$restart'"
}

case $case in
about)
    start_app /pas
    wait_main_window 10
    wait_first_paint
    wait_registered
    choose_lower_case
    move_to 310 170
    open_about
    logout
    expect_record "$ST_Y" "$ST_X" ff 00 ff 00 "the logout with the About box open"
    x=$ST_X y=$ST_Y
    ;;
splash)
    # Not on the pixel grid: a place captured from the window would come back rounded.
    write_bytes "$ST_INI" 00 08 dd 05 b9 0b 01 01 07 00
    start_app
    wait_until 10 about_is_open || fail "no splash"
    wait_registered
    about_is_open || fail "the splash ended before the logout"
    logout
    expect_bytes "$ST_INI" 0 10 "00 08 dd 05 b9 0b ff 01 ff 00" "the logout during the splash"
    x=$(awk -v t="$ST_TPP_X" 'BEGIN { printf "%.0f", 3001 / t }')
    y=$(awk -v t="$ST_TPP_Y" 'BEGIN { printf "%.0f", 1501 / t }')
    ;;
*) fail "unknown case $case" ;;
esac

unset SESSION_MANAGER
wait_until 5 no_tintwell_window || fail "a window outlived the program"
expect_reopens "$x" "$y" "the start after the logout"
