#!/usr/bin/env bash
# A later launch passes on its launcher's startup notification id: the running window takes
# the id and becomes the active window, away from another that had the focus; an id with a
# control character in it is not passed on, and that launch still brings the window forward.
# Run as `activation_token.sh TINTWELL XTOOL`.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1" Xvfb xdotool xprop xwininfo display convert timeout
xtool=$2
start_xvfb 24
start_wm

start_app /pas
first=$E2E_APP_PID
wait_main_window 10
hex_win=$(printf '0x%x' "$E2E_WIN")

# Another program's window takes the focus.
convert -size 200x100 'xc:#336699' "$E2E_TMP/other.png"
display -title Other -geometry +600+100 "$E2E_TMP/other.png" >>"$E2E_TMP/display.log" 2>&1 &
E2E_PIDS+=("$!")
other_mapped() { [ -n "$(mapped_titled Other)" ]; }
wait_until 10 other_mapped || fail "the other window did not map"
active() { xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'; }
other_active() { [ "$(active)" = "$(printf '0x%x' "$(mapped_titled Other | head -n 1)")" ]; }
timeout 5 xdotool windowactivate --sync "$(mapped_titled Other | head -n 1)" ||
    fail "the other window cannot be activated"
wait_until 5 other_active || fail "the other window did not become active"

# launch ID: a later launch with DESKTOP_STARTUP_ID=ID, which ends at once with status 0.
launch() {
    DESKTOP_STARTUP_ID=$1 start_app /pas
    wait_exit "$E2E_APP_PID" 10 "the later launch"
    ((E2E_STATUS == 0)) || fail "the later launch exited with $E2E_STATUS"
}
startup_id() { xprop -id "$E2E_WIN" _NET_STARTUP_ID 2>/dev/null | sed -n 's/^_NET_STARTUP_ID(UTF8_STRING) = "\(.*\)"$/\1/p'; }
main_active() { [ "$(active)" = "$hex_win" ]; }

id="tintwell-e2e-$$-host_TIME$("$xtool" time)"
launch "$id"
has_id() { [ "$(startup_id)" = "$id" ]; }
wait_until 5 has_id || fail "the window's startup id is '$(startup_id)', expected '$id'"
wait_until 5 main_active || fail "the window did not become active: $(active), not $hex_win"
is_running "$first" || fail "the first instance ended"

timeout 5 xdotool windowactivate --sync "$(mapped_titled Other | head -n 1)" ||
    fail "the other window cannot be activated again"
wait_until 5 other_active || fail "the other window did not become active again"
launch "$(printf 'bad\033[31m_TIME%s' "$("$xtool" time)")"
wait_until 5 main_active || fail "a launch without a usable id did not bring the window forward"
[ "$(startup_id)" = "$id" ] || fail "a malformed id reached the window: '$(startup_id)'"
