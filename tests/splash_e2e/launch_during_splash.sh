#!/usr/bin/env bash
# A second launch while the first instance shows its splash ends at once with status 0,
# maps nothing of its own, and neither cuts the splash short nor shows the main window
# early: the main window still maps about four seconds after the splash.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
start_xvfb 24

start_app
first=$E2E_APP_PID
wait_until 10 find_splash || fail "no window titled \"About\" mapped"
shown=$(now_ms)

# While the second launch runs: no window of its own, and the splash stays.
watch_splash() {
    [ -z "$(tintwell_windows)" ] || fail "a main window mapped $(($(now_ms) - shown)) ms into the splash"
    local others
    others=$(other_splashes)
    [ -z "$others" ] || fail "another window titled \"About\" mapped: $others"
    is_viewable "$SPLASH" || fail "the splash went away $(($(now_ms) - shown)) ms after it mapped"
}

start_app
second=$E2E_APP_PID
while is_running "$second" && (($(now_ms) - shown < 1800)); do
    watch_splash
    sleep 0.05
done
wait_exit "$second" 5
((E2E_STATUS == 0)) || fail "the second launch exited with status $E2E_STATUS"
ended=$(($(now_ms) - shown))
e2e_log "the second launch ended $ended ms into the splash"
((ended < 1800)) || fail "the second launch took until $ended ms into the splash"
is_running "$first" || fail "the first instance ended"

# The splash runs its course: until 3.5 s it stays and the main window does not map.
while (($(now_ms) - shown < 3500)); do
    watch_splash
    sleep 0.05
done
wait_until 4.5 has_tintwell_window || fail "no window titled \"Tintwell\" mapped 8 s after the splash"
e2e_log "main window mapped $(($(now_ms) - shown)) ms after the splash"
wait_until 2 splash_is_gone || fail "the splash stays with the main window"
[ "$(count_tintwell_windows)" -eq 1 ] || fail "more than one main window"
