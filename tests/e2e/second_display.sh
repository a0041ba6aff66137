#!/usr/bin/env bash
# One instance per user and display. A launch on a second X server of the same user (a remote
# desktop beside the local one) opens its own window there; a launch on the first, under any
# name of that display, wakes the instance there and ends. Instances that cannot show a window
# (the offscreen platform, by option or by environment) take no lock and never keep a normal
# launch from opening its window.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1"
start_xvfb 24
first=$DISPLAY
start_xvfb 24
second=$DISPLAY
export DISPLAY=$first

# windows_on DISPLAY: how many windows titled "Tintwell" that display maps.
windows_on() { DISPLAY=$1 count_tintwell_windows; }

start_app -platform offscreen /pas
offscreen_by_option=$E2E_APP_PID
QT_QPA_PLATFORM=offscreen start_app /pas
offscreen_by_environment=$E2E_APP_PID
# A launch that lost to another would have ended within a moment.
sleep 2
is_running "$offscreen_by_option" || fail "the instance started with -platform offscreen ended"
is_running "$offscreen_by_environment" ||
    fail "the instance started with QT_QPA_PLATFORM=offscreen ended: another instance held it"

start_app /pas
on_first=$E2E_APP_PID
wait_until 10 has_tintwell_window || fail "no window on $first: an offscreen instance held the lock"

DISPLAY=$second start_app /pas
on_second=$E2E_APP_PID
DISPLAY=$second wait_until 10 has_tintwell_window ||
    fail "the launch on $second mapped no window there"
is_running "$on_second" || fail "the instance on $second ended"
is_running "$on_first" || fail "the instance on $first ended"
[ "$(windows_on "$first")" -eq 1 ] || fail "$(windows_on "$first") windows on $first"

# later_launch DISPLAY: a launch that must find the instance there and end with status 0.
later_launch() {
    DISPLAY=$1 start_app /pas
    wait_exit "$E2E_APP_PID" 10 "a launch on $1"
    ((E2E_STATUS == 0)) || fail "a launch on $1 exited with status $E2E_STATUS"
}
for name in "$first" "$first.0" "unix$first" "unix$first.0"; do
    later_launch "$name"
done
later_launch "$second.0"
[ "$(windows_on "$first")" -eq 1 ] || fail "$(windows_on "$first") windows on $first at the end"
[ "$(windows_on "$second")" -eq 1 ] || fail "$(windows_on "$second") windows on $second at the end"
for pid in "$on_first" "$on_second" "$offscreen_by_option" "$offscreen_by_environment"; do
    is_running "$pid" || fail "process $pid ended"
done
