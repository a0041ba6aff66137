#!/usr/bin/env bash
# The window's screen picks under native Wayland (a headless weston), where only the desktop
# portal can pick: the program's own start-up and window on the real platform, driven from
# within by screen_pick_driver, against the test portal on a bus of the test's own. Every answer
# that is no colour changes nothing and the next pick works; without a portal both items are
# disabled and say why, until one comes.
#   wayland.sh BINARY DRIVER X11_TOOL CASE
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
sp_setup "$1" "$2" "$3" dbus-daemon
case_name=$4

start_weston
start_bus
mkdir -p "$SP_DRIVER_DIR"
SP_CONF=$SP_DRIVER_DIR/tintwell/tintwell.conf

readonly C123456=0.07058823529411765,0.20392156862745098,0.33725490196078434
readonly CFEDCBA=0.996078431372549,0.8627450980392157,0.7294117647058823
readonly START_STATE="state BG=FFFFFF TEXT=000000 ROLE=0 PREVIEW=FFFFFF SAMPLE=000000 HISTORY="
readonly NEEDS_PORTAL="画面から色を取るにはデスクトップのポータルが必要です"

# open_driver: the window up, its menu opened once, which makes the picker.
open_driver() {
    start_probe "$SP_DRIVER_DIR"
    expect ready 15
    say menu
    # Made as the menu opens, before the portal could answer.
    expect "picker available no"
    expect menu
}

# expect_state STATE: the window shows STATE (a regex of the whole line).
expect_state() {
    say state
    expect "$1"
}

# pick_fails ITEM TAG WHAT [LINE]: the item's pick ends in failure, followed by LINE when given,
# and the window is as it was.
pick_fails() {
    local before
    say state
    expect 'state .*'
    before=$PK_LINE
    say "choose $1"
    expect "chose $1"
    expect "failed $2"
    [ -z "${4:-}" ] || expect "$4"
    say state
    expect 'state .*'
    [ "$PK_LINE" = "$before" ] || fail "$3 changed the window: '$before' became '$PK_LINE'"
}

case $case_name in
portal)
    start_portal "colour:$C123456" cancel "colour:$CFEDCBA" "colour:$C123456"
    open_driver
    expect "available yes"
    say "choose MnuPickBack"
    expect "chose MnuPickBack"
    expect "picked -1 123456"
    expect_portal_log '^pick "" tintwell1$' 5 "the dialog's parent"
    expect_state "state BG=003366 TEXT=000000 ROLE=0 PREVIEW=003366 SAMPLE=000000 HISTORY=003366  B  8"

    say "choose MnuPickMoji"
    expect "chose MnuPickMoji"
    expect "cancelled 0"
    expect_state "state BG=003366 TEXT=000000 ROLE=0 PREVIEW=003366 SAMPLE=000000 HISTORY=003366  B  8"

    say "choose MnuWebSafe"
    expect "chose MnuWebSafe"
    wait_until 5 snap_file_is "$SP_SNAP_OFF" ||
        fail "turning snapping off left tintwell.conf as '$(cat "$SP_CONF" 2>/dev/null)'"
    say "role 2"
    expect "role 2"
    say "choose MnuPickMoji"
    expect "chose MnuPickMoji"
    expect "picked 2 FEDCBA"
    expect_state "state BG=003366 TEXT=FEDCBA ROLE=2 PREVIEW=003366 SAMPLE=FEDCBA HISTORY=003366  B  8\|FEDCBA  V"
    # An exact entry gives back its very colour for its role.
    say "role 0"
    expect "role 0"
    say "choose MnuPickBack"
    expect "chose MnuPickBack"
    expect "picked -1 123456"
    say "restore 1"
    expect "restored 1"
    expect_state "state BG=123456 TEXT=FEDCBA ROLE=2 PREVIEW=123456 SAMPLE=FEDCBA HISTORY=003366  B  8\|FEDCBA  V\|123456  B"
    ;;
bad_answers)
    # Each answer in turn, then two good ones with decoys about them.
    bad=(missing string ints short variant "colour:1.5,0.5,0.5" "colour:0.5,-0.1,0.5"
        "colour:0.5,0.5,nan" "colour:inf,0.5,0.5" code:2 code:7 signature error)
    start_portal "${bad[@]}" "twice:0.2,0.4,0.6:1,1,1" "otherpath:1,1,1:0,0,0"
    open_driver
    expect "available yes"
    for answer in "${bad[@]}"; do
        pick_fails MnuPickBack -1 "the portal's '$answer'"
    done
    expect_state "$START_STATE"
    say "choose MnuPickBack"
    expect "chose MnuPickBack"
    expect "picked -1 336699"
    expect_no_outcome 0.5
    say "choose MnuPickMoji"
    expect "chose MnuPickMoji"
    expect "picked 0 000000"
    expect_state "state BG=336699 TEXT=000000 ROLE=0 PREVIEW=336699 SAMPLE=000000 HISTORY=336699  B  51\|000000  T  0"
    ;;
vanish)
    start_portal vanish
    open_driver
    expect "available yes"
    pick_fails MnuPickMoji 0 "the portal leaving the bus" "available no"
    say "choose MnuPickBack"
    expect "disabled MnuPickBack $NEEDS_PORTAL"
    start_portal colour:0.2,0.4,0.6
    expect "available yes"
    say "choose MnuPickBack"
    expect "chose MnuPickBack"
    expect "picked -1 336699"
    expect_state "state BG=336699 .*"
    ;;
no_portal)
    open_driver
    for item in MnuPickBack MnuPickMoji; do
        say "choose $item"
        expect "disabled $item $NEEDS_PORTAL"
    done
    expect_no_outcome 0.5
    probe_printed '^available yes$' && fail "picking became available without a portal"
    expect_state "$START_STATE"
    start_portal colour:0.2,0.4,0.6
    expect "available yes"
    say "choose MnuPickMoji"
    expect "chose MnuPickMoji"
    expect "picked 0 336699"
    ;;
second_start)
    start_portal --delay 1500 "colour:$C123456" colour:0.2,0.4,0.6
    open_driver
    expect "available yes"
    say "choose MnuPickBack"
    expect "chose MnuPickBack"
    expect_portal_log '^pick '
    say "choose MnuPickMoji"
    expect "chose MnuPickMoji"
    say "choose MnuPickBack"
    expect "chose MnuPickBack"
    expect "picked -1 123456" 5
    expect_no_outcome 0.5
    (($(grep -c '^pick ' "$PK_PORTAL_LOG") == 1)) || fail "a second pick reached the portal"
    expect_state "state BG=003366 TEXT=000000 .*HISTORY=003366  B  8"
    say "choose MnuPickMoji"
    expect "chose MnuPickMoji"
    expect "picked 0 336699" 5
    ;;
*) fail "unknown case $case_name" ;;
esac
say quit
wait_exit "$PK_PROBE_PID" 5 "the driver"
((E2E_STATUS == 0)) || fail "the driver exited with $E2E_STATUS"
