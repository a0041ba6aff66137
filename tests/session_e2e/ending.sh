#!/usr/bin/env bash
# The program ended from outside, the ways a desktop ends it, keeps what the session changed.
# The window is moved and lower case switched on; then the program gets
#   term, hup_about, int_popup, term_help: SIGTERM, SIGHUP or SIGINT, with nothing, the About
#       box, the popup menu or the help window open: it ends its ordinary way, status 0;
#   term_splash: SIGTERM during the splash: status 0, the record's place as it was read;
#   xserver, windowkill: the X server ends, or xdotool windowkill cuts the connection, right
#       after the move: status 1 and the place captured last;
#   sigkill: SIGKILL once the change has been written.
# Each time color.ini holds the new place and option, and the next start opens its window there.
# Run as `ending.sh TINTWELL XTOOL CASE`.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
st_setup "$1" "$2"
readonly case=$3
start_xvfb 24
start_wm
read_screen_metrics

# end_by SIGNAL: sends it and waits for the program to end; logs how long that took.
end_by() {
    local started
    started=$(now_ms)
    kill -"$1" "$E2E_APP_PID"
    wait_exit "$E2E_APP_PID" "$ST_CLOSE_SECONDS" "the program sent SIG$1"
    e2e_log "SIG$1: the program ended after $(($(now_ms) - started)) ms, status $E2E_STATUS"
}

expect_status() {
    ((E2E_STATUS == $1)) || fail "$2: exit status $E2E_STATUS, expected $1"
}

if [ "$case" = term_splash ]; then
    # Not on the pixel grid: a place captured from the window would come back rounded.
    write_bytes "$ST_INI" 00 08 dd 05 b9 0b 01 01 07 00
    start_app
    wait_until 10 about_is_open || fail "no splash"
    end_by TERM
    expect_status 0 "SIGTERM during the splash"
    expect_bytes "$ST_INI" 0 10 "00 08 dd 05 b9 0b ff 01 ff 00" "SIGTERM during the splash"
    no_tintwell_window || fail "a window outlived the program"
    expect_reopens "$(awk -v t="$ST_TPP_X" 'BEGIN { printf "%.0f", 3001 / t }')" \
        "$(awk -v t="$ST_TPP_Y" 'BEGIN { printf "%.0f", 1501 / t }')" "the start after the splash"
    exit 0
fi

start_app /pas
wait_main_window 10
wait_first_paint
# The option first: the move then is the last change, not yet written when the display goes.
choose_lower_case
move_to 310 170

case $case in
term) end_by TERM ;;
hup_about)
    open_about
    end_by HUP
    ;;
int_popup)
    open_menu
    end_by INT
    ;;
term_help)
    open_help
    end_by TERM
    ;;
xserver)
    kill -TERM "$E2E_XVFB_PID"
    wait_exit "$E2E_APP_PID" "$ST_CLOSE_SECONDS" "the program without its X server"
    ;;
windowkill)
    xdotool windowkill "$E2E_WIN"
    wait_exit "$E2E_APP_PID" "$ST_CLOSE_SECONDS" "the program cut off by windowkill"
    ;;
sigkill)
    # shellcheck disable=SC2317 # called through wait_until
    settled() { [ "$(hex_bytes "$ST_INI" 6 4)" = "ff 00 ff 00" ] &&
        [ "$(hex_bytes "$ST_INI" 2 4)" = "$(le16 "$(twips "$ST_Y" "$ST_TPP_Y")") $(le16 "$(twips "$ST_X" "$ST_TPP_X")")" ]; }
    wait_until 5 settled || fail "the change was not written within 5 s: $(hex_bytes "$ST_INI")"
    end_by KILL
    ;;
*) fail "unknown case $case" ;;
esac

case $case in
xserver | windowkill)
    expect_status 1 "$case"
    grep -q 'X11 connection broke' "$E2E_TMP"/app.*.log ||
        fail "$case: the program did not report the broken connection"
    ;;
sigkill) expect_status 137 "$case" ;;
*) expect_status 0 "$case" ;;
esac
expect_record "$ST_Y" "$ST_X" ff 00 ff 00 "$case"

if [ "$case" = xserver ]; then
    start_xvfb 24
    start_wm
fi
wait_until 5 no_tintwell_window || fail "a window outlived the program"
expect_reopens "$ST_X" "$ST_Y" "the start after $case"
