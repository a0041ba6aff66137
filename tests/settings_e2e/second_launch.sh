#!/usr/bin/env bash
# A launch while the program runs ends with status 0 and leaves color.ini alone: the same
# bytes and the same modification time, to the nanosecond.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
st_setup "$1" "$2"
start_xvfb 24

write_bytes "$ST_INI" 00 08 dc 05 b8 0b 01 01 07 00
start_app /pas
first=$E2E_APP_PID
wait_main_window 10
first_window=$E2E_WIN

# An old time, so that any write, however quick, shows as a change.
touch -m -d '2001-02-03 04:05:06.123456789' "$ST_INI"
before_bytes=$(hex_bytes "$ST_INI")
before_time=$(stat -c '%Y %y' "$ST_INI")

start_app /pas
expect_clean_exit "$E2E_APP_PID" "the second launch"
is_running "$first" || fail "the first instance ended"
[ "$(tintwell_windows)" = "$first_window" ] || fail "windows after the second launch: $(tintwell_windows)"
[ "$(hex_bytes "$ST_INI")" = "$before_bytes" ] ||
    fail "the second launch changed color.ini to $(hex_bytes "$ST_INI")"
[ "$(stat -c '%Y %y' "$ST_INI")" = "$before_time" ] ||
    fail "the second launch changed color.ini's time from $before_time to $(stat -c '%Y %y' "$ST_INI")"

# The first instance still owns the file and writes it on closing.
request_close "$first_window"
expect_clean_exit "$first" "the first instance"
expect_bytes "$ST_INI" 0 10 "00 08 dc 05 b8 0b ff 01 ff 00" "the first instance's record"
