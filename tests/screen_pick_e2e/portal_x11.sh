#!/usr/bin/env bash
# The window's screen picks on X11 through the test portal: the portal's colour, snapped, with
# the window as the dialog's parent; a cancel there changes nothing and starts no grab of ours;
# an answer that is no colour falls back to the grab, which Escape ends with nothing changed;
# and the next pick goes to the portal again.
#   portal_x11.sh BINARY DRIVER X11_TOOL CASE
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
sp_setup "$1" "$2" "$3" Xvfb xdotool xclip xsetroot xwininfo xprop import convert dbus-daemon
case_name=$4

start_xvfb 24
start_bus
xsetroot -solid '#FEDCBA'

# 123456 and 336699 as the portal gives them: fractions of 255.
readonly C123456=0.07058823529411765,0.20392156862745098,0.33725490196078434

# portal_picks N: the portal has been asked N times.
portal_picks() { (($(grep -c '^pick ' "$PK_PORTAL_LOG" || true) == $1)); }

# expect_no_grab WHAT: for a while the program neither grabs nor shows its loupe.
expect_no_grab() {
    sleep 0.5
    no_loupe || fail "$1: a loupe came up"
    expect_released "$1"
}

case $case_name in
portal)
    start_portal "colour:$C123456" cancel code:2 colour:0.2,0.4,0.6
    open_window

    choose "$SP_KEYS_BACK"
    expect_preview 003366 "portal pick, snapped"
    expect_portal_log "^pick x11:$(printf '%x' "$E2E_WIN") tintwell1\$" 5 "the dialog's parent"
    expect_no_grab "after the portal's colour"
    expect_codes 003366 000000 "portal pick"

    choose "$SP_KEYS_TEXT"
    wait_until 5 portal_picks 2 || fail "the second pick did not reach the portal"
    expect_no_grab "after a cancel in the portal"
    expect_codes 003366 000000 "after a cancel in the portal"

    choose "$SP_KEYS_BACK"
    wait_until 5 portal_picks 3 || fail "the third pick did not reach the portal"
    expect_grab_pick "after a wrong response code"
    xdotool key Escape
    expect_pick_over "after Escape"
    expect_preview 003366 "after a wrong response code and Escape"

    choose "$SP_KEYS_TEXT"
    wait_until 5 portal_picks 4 || fail "the fourth pick did not reach the portal"
    expect_codes 003366 336699 "the pick after"
    expect_no_grab "after the portal's second colour"
    ;;
*) fail "unknown case $case_name" ;;
esac
