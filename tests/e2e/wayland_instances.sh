#!/usr/bin/env bash
# On Wayland one instance per user and compositor socket: a launch on a second compositor of
# the same user runs its own instance there, and a later launch on the first wakes the one
# there and ends with status 0.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1" weston timeout
[ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland*' -print -quit 2>/dev/null)" ] ||
    skip "Qt's Wayland platform (qt6-wayland) is not installed"
unset DISPLAY
export QT_QPA_PLATFORM=wayland

# start_weston SOCKET: a headless compositor of our own on XDG_RUNTIME_DIR/SOCKET.
start_weston() {
    weston -B headless-backend.so --use-pixman --width=1024 --height=768 --socket="$1" \
        --idle-time=0 >>"$E2E_TMP/weston.$1.log" 2>&1 &
    E2E_PIDS+=("$!")
    wait_until 10 test -S "$XDG_RUNTIME_DIR/$1" || fail "weston did not open $1"
}
start_weston first
start_weston second

# An instance that lost to another ends within a moment; one that won keeps running.
keeps_running() {
    sleep 2
    is_running "$1" || fail "the instance on $2 ended: $(cat "$E2E_TMP"/app.*.log)"
}

WAYLAND_DISPLAY=first start_app /pas
on_first=$E2E_APP_PID
keeps_running "$on_first" first
WAYLAND_DISPLAY=second start_app /pas
on_second=$E2E_APP_PID
keeps_running "$on_second" second

WAYLAND_DISPLAY=first start_app /pas
wait_exit "$E2E_APP_PID" 10 "a later launch on the first compositor"
((E2E_STATUS == 0)) || fail "a later launch on the first compositor exited with status $E2E_STATUS"
is_running "$on_first" || fail "the instance on the first compositor ended"
is_running "$on_second" || fail "the instance on the second compositor ended"
