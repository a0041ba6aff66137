#!/usr/bin/env bash
# One instance per runtime directory: a later launch brings the running one's window back
# and ends at once with status 0, mapping no window; also when ten start in one instant.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1"
start_xvfb 24
start_wm

start_app /pas
first=$E2E_APP_PID
wait_main_window 10
# The first instance made this file; a second launch must not open it, so not create it.
rm -f "$E2E_APP_DIR/color.ini"
# Minimised, so that the second launch has to bring it back.
timeout 5 xdotool windowminimize --sync "$E2E_WIN" || fail "the window did not minimise"

# The second launch must not map a window even briefly, so watch while it runs.
start_app /pas
second=$E2E_APP_PID
deadline=$((SECONDS + 5))
while is_running "$second" && ((SECONDS < deadline)); do
    (($(count_tintwell_windows) <= 1)) || fail "the second launch mapped a window"
    sleep 0.05
done
wait_exit "$second" 0
((E2E_STATUS == 0)) || fail "the second launch exited with status $E2E_STATUS"
is_running "$first" || fail "the first instance ended"
wait_until 5 has_tintwell_window || fail "the second launch did not bring back the first window"
[ "$(tintwell_windows)" = "$E2E_WIN" ] || fail "windows after the second launch: $(tintwell_windows)"
[ ! -e "$E2E_APP_DIR/color.ini" ] || fail "the second launch created color.ini"

terminate "$first"
wait_exit "$first" 5

# Ten launches released together: each blocks reading a FIFO that only we hold open
# for writing, so closing our end gives all of them end-of-file at once.
export TINTWELL_RUNTIME_DIR
TINTWELL_RUNTIME_DIR=$(new_private_dir runtime)
gate=$E2E_TMP/gate
mkfifo "$gate"
exec 9<>"$gate"
launches=()
for index in $(seq 10); do
    (
        exec 9>&-
        read -r _ <"$gate" || true
        cd "$E2E_APP_DIR"
        exec ./tintwell /pas
    ) >"$E2E_TMP/launch.$index.log" 2>&1 &
    launches+=("$!")
    E2E_PIDS+=("$!")
done
waiting_at_gate() {
    local pid
    for pid in "${launches[@]}"; do
        [ "$(readlink "/proc/$pid/fd/0" 2>/dev/null)" = "$gate" ] || return 1
    done
}
wait_until 10 waiting_at_gate || fail "the ten launches did not reach the gate"
exec 9>&-

running_launches() {
    local pid count=0
    for pid in "${launches[@]}"; do
        if is_running "$pid"; then
            count=$((count + 1))
        fi
    done
    printf '%s\n' "$count"
}
one_left() { [ "$(running_launches)" -eq 1 ]; }
wait_until 10 one_left || fail "$(running_launches) of ten launches still run after 10 s"
wait_until 10 has_tintwell_window || fail "no instance of the ten mapped a window"
[ "$(count_tintwell_windows)" -eq 1 ] || fail "$(count_tintwell_windows) windows after ten launches"
owner=$(window_pid "$(tintwell_windows)")
is_running "$owner" || fail "the window belongs to process $owner, which has ended"

for pid in "${launches[@]}"; do
    if is_gone "$pid"; then
        wait_exit "$pid" 0
        ((E2E_STATUS == 0)) || fail "a launch that lost exited with status $E2E_STATUS"
    fi
done
