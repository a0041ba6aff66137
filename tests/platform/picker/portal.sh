#!/usr/bin/env bash
# The portal picker against the test portal, every answer it may give, on a bus of the test's
# own and Qt's offscreen platform, where nothing else can pick: each bad answer ends the pick
# with nothing picked, and the pick after it works.
#   portal.sh PROBE X11_TOOL CASE
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
pk_setup "$1" "$2" dbus-daemon
case_name=$3

readonly GOOD=0.2,0.4,0.6 GOOD_CODE=336699

# bad_answer CAUSE ANSWER...: the first pick gets ANSWER and fails for CAUSE (a regex of the
# probe's words); the next one works.
bad_answer() {
    local cause=$1
    shift
    start_portal "$@" "colour:$GOOD"
    start_probe desktop
    expect "available yes"
    pick 1
    expect "failed 1 $cause" 10
    pick 2
    expect "picked 2 $GOOD_CODE"
}

# good_answer ANSWER CODE: the pick gets ANSWER and takes CODE, once.
good_answer() {
    start_portal "$1"
    start_probe desktop
    expect "available yes"
    pick 1
    expect "picked 1 $2"
    expect_no_outcome 0.5
}

start_bus
case $case_name in
colour) good_answer "colour:$GOOD" "$GOOD_CODE" ;;
exact) good_answer colour:0.07058823529411765,0.20392156862745098,0.33725490196078434 123456 ;;
# 127.5 to the even 128, 254.49 down, 0.255 down: rounded, never truncated.
rounding) good_answer colour:0.5,0.998,0.001 80FE00 ;;
bounds) good_answer colour:0,1,1.0 00FFFF ;;
cancel)
    start_portal cancel "colour:$GOOD"
    start_probe desktop
    expect "available yes"
    pick 1
    expect "cancelled 1"
    pick 2
    expect "picked 2 $GOOD_CODE"
    ;;
missing) bad_answer badanswer missing ;;
string) bad_answer badanswer string ;;
ints) bad_answer badanswer ints ;;
short) bad_answer badanswer short ;;
variant) bad_answer badanswer variant ;;
above_range) bad_answer badanswer colour:1.5,0.5,0.5 ;;
below_range) bad_answer badanswer colour:0.5,-0.1,0.5 ;;
nan) bad_answer badanswer colour:0.5,0.5,nan ;;
infinite) bad_answer badanswer colour:inf,0.5,0.5 ;;
code_other) bad_answer refused code:2 ;;
code_unknown) bad_answer refused code:7 ;;
signature) bad_answer badanswer signature ;;
error) bad_answer "error org.freedesktop.portal.Error.Failed: refused" error ;;
twice)
    # The second response belongs to a finished request; the next pick gets its own.
    start_portal "twice:$GOOD:1,1,1" colour:0,0,0
    start_probe desktop
    expect "available yes"
    pick 1
    expect "picked 1 $GOOD_CODE"
    expect_no_outcome 0.5
    pick 2
    expect "picked 2 000000"
    ;;
other_path) good_answer "otherpath:1,1,1:$GOOD" "$GOOD_CODE" ;;
rogue_sender) good_answer "rogue:1,1,1:$GOOD" "$GOOD_CODE" ;;
early_response) good_answer "early:$GOOD" "$GOOD_CODE" ;;
other_handle) good_answer "handle:$GOOD" "$GOOD_CODE" ;;
no_reply)
    start_portal noreply "colour:$GOOD"
    start_probe desktop
    expect "available yes"
    pick 1
    started=$(now_ms)
    expect_no_outcome 4
    expect "failed 1 noanswer" 4
    waited=$(($(now_ms) - started))
    ((waited >= 4500 && waited <= 7000)) || fail "the pick failed after $waited ms, not 5 s"
    # The request the portal may have made is ended.
    expect_portal_log '^close /org/freedesktop/portal/desktop/request/.*/tintwell1$'
    pick 2
    expect "picked 2 $GOOD_CODE"
    ;;
abandon)
    start_portal hang "colour:$GOOD"
    start_probe desktop
    expect "available yes"
    pick 1
    expect_portal_log '^pick '
    say cancel
    expect cancel
    expect_portal_log '^close /org/freedesktop/portal/desktop/request/.*/tintwell1$'
    expect_no_outcome 0.5
    pick 2
    expect "picked 2 $GOOD_CODE"
    ;;
second_start)
    start_portal hang "colour:$GOOD"
    start_probe desktop
    expect "available yes"
    pick 1
    say "pick 2"
    expect refused
    expect_no_outcome 0.5
    [ "$(grep -c '^pick ' "$PK_PORTAL_LOG")" -eq 1 ] || fail "the portal was asked twice"
    ;;
vanish)
    start_portal vanish
    start_probe desktop
    expect "available yes"
    pick 1
    expect "failed 1 portalleft"
    expect "available no"
    start_portal "colour:$GOOD"
    expect "available yes"
    pick 2
    expect "picked 2 $GOOD_CODE"
    ;;
old_version)
    start_portal --version 1 "colour:$GOOD"
    start_probe desktop
    expect_portal_log '^version$'
    expect "available no"
    pick 1
    expect "failed 1 noportal"
    portal_logged '^pick ' && fail "PickColor was called on a version 1 portal"
    ;;
no_portal)
    start_probe desktop
    expect "available no"
    pick 1
    started=$(now_ms)
    expect "failed 1 noportal" 5
    (($(now_ms) - started < 2000)) || fail "a missing portal took $(($(now_ms) - started)) ms"
    expect_no_outcome 0.3
    ;;
no_bus)
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/no-such-bus"
    start_probe desktop
    expect "available no"
    pick 1
    expect "failed 1 noportal" 5
    ;;
*) fail "unknown case $case_name" ;;
esac
say quit
wait_exit "$PK_PROBE_PID" 5 "the probe"
((E2E_STATUS == 0)) || fail "the probe exited with $E2E_STATUS"
