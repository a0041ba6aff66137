#!/usr/bin/env bash
# The desktop picker on X11 with the test portal: the portal is asked first, with the window's
# X id as its parent; a cancel there is final; an answer that is no colour, or none in time,
# falls back to the pointer grab.
#   portal_x11.sh PROBE X11_TOOL CASE
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
pk_setup "$1" "$2" Xvfb xdotool xsetroot dbus-daemon
case_name=$3

export QT_QPA_PLATFORM=xcb
start_xvfb 24
start_bus
xsetroot -solid '#123456'

# fallback ANSWER SECONDS: the portal gets ANSWER, then the grab takes over within SECONDS.
fallback() {
    start_portal "$1"
    start_probe desktop
    expect_ready
    pick 1
    expect_portal_log '^pick '
    wait_until "$2" grabs_are "pointer taken keyboard taken" ||
        fail "no pointer grab after the portal's '$1'"
    probe_printed '^(picked|cancelled|failed) ' && fail "the pick ended before the grab"
    click_root 400 600
    expect "picked 1 123456"
    expect_released
}

case $case_name in
parent)
    start_portal colour:0.2,0.4,0.6
    start_probe desktop
    expect "available yes"
    expect_ready
    pick 1
    expect "picked 1 336699"
    expect_portal_log "^pick x11:${PK_WINDOW#0x} tintwell1\$" 5 "the parent window"
    expect_grabs "pointer free keyboard free" "after a portal pick"
    ;;
cancel_is_final)
    start_portal cancel
    start_probe desktop
    expect_ready
    pick 1
    expect "cancelled 1"
    expect_no_outcome 0.5
    expect_grabs "pointer free keyboard free" "after a cancel in the portal"
    ;;
bad_answer) fallback code:2 5 ;;
bad_colour) fallback colour:nan,0,0 5 ;;
no_reply) fallback noreply 8 ;;
*) fail "unknown case $case_name" ;;
esac
say quit
wait_exit "$PK_PROBE_PID" 5 "the probe"
((E2E_STATUS == 0)) || fail "the probe exited with $E2E_STATUS"
