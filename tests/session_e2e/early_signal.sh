#!/usr/bin/env bash
# A signal while the program is still starting ends it at once, its ordinary way (status 0),
# not by the signal's default action: before any window, while it waits
#   x_connect:      for an X server that took the connection and never answers (SIGTERM);
#   instance_wait:  for a running instance whose lock is held but which does not answer (SIGHUP).
# Nothing is left shorter than its record in color.ini. Run as `early_signal.sh TINTWELL XTOOL CASE`.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
st_setup "$1" "$2"
readonly case=$3
require_tools python3 flock

# ended_by SIGNAL WHAT: sends it to the program and expects status 0 within 3 s.
ended_by() {
    kill -"$1" "$E2E_APP_PID"
    wait_exit "$E2E_APP_PID" 3 "the program sent SIG$1 $2"
    ((E2E_STATUS == 0)) || fail "SIG$1 $2: exit status $E2E_STATUS, expected 0"
    [ ! -e "$ST_INI" ] || (($(stat -c %s "$ST_INI") == 10)) ||
        fail "SIG$1 $2 left color.ini with $(stat -c %s "$ST_INI") bytes"
}

# holds_open PATH: the program has PATH open.
holds_open() {
    local fd
    for fd in /proc/"$E2E_APP_PID"/fd/*; do
        [ "$(readlink "$fd" 2>/dev/null)" = "$1" ] && return 0
    done
    return 1
}

case $case in
x_connect)
    # An X server of a display nobody uses, in the abstract socket namespace where xcb looks
    # first: it takes every connection and answers none. Its lock file keeps X servers off it,
    # and goes with it at SIGTERM.
    cat >"$E2E_TMP/silent_x.py" <<'PY'
import os, signal, socket, sys
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
for number in range(300, 1000):
    lock = "/tmp/.X%d-lock" % number
    if os.path.exists("/tmp/.X11-unix/X%d" % number):
        continue
    try:
        fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
    except FileExistsError:
        continue
    os.write(fd, b"%10d\n" % os.getpid())
    os.close(fd)
    listener = socket.socket(socket.AF_UNIX)
    try:
        listener.bind("\0/tmp/.X11-unix/X%d" % number)
    except OSError:
        os.unlink(lock)
        continue
    break
else:
    sys.exit("no free display")
listener.listen(16)
print("DISPLAY=:%d" % number, flush=True)
held = []
try:
    while True:
        connection, _ = listener.accept()
        held.append(connection)
        print("connected", flush=True)
finally:
    os.unlink(lock)
PY
    python3 -u "$E2E_TMP/silent_x.py" >"$E2E_TMP/silent_x.out" 2>>"$E2E_TMP/silent_x.log" &
    E2E_PIDS+=("$!")
    has_display() { grep -q '^DISPLAY=' "$E2E_TMP/silent_x.out"; }
    wait_until 5 has_display || fail "the silent X server did not start"
    export DISPLAY
    DISPLAY=$(sed -n 's/^DISPLAY=//p' "$E2E_TMP/silent_x.out")
    start_app /pas
    connected() { grep -q '^connected' "$E2E_TMP/silent_x.out"; }
    wait_until 10 connected || fail "the program did not connect to the X server"
    is_running "$E2E_APP_PID" || fail "the program ended before the signal"
    ended_by TERM "while waiting for the X server"
    ;;
instance_wait)
    start_xvfb 24
    run_and_close
    lock=$(find "$TINTWELL_RUNTIME_DIR" -name 'Tintwell*.lock' | head -n 1)
    [ -n "$lock" ] || fail "no instance lock in $TINTWELL_RUNTIME_DIR"
    rm -f "$ST_INI"
    # An instance that holds the lock but does not listen: a later launch keeps trying to reach
    # it for a while.
    # shellcheck disable=SC2016 # expanded by the inner shell
    bash -c 'exec 9<>"$1" && flock -x 9 && exec sleep 60' _ "$lock" >/dev/null 2>&1 &
    E2E_PIDS+=("$!")
    held() { ! flock -n -x "$lock" true; }
    wait_until 5 held || fail "the lock was not taken"
    start_app /pas
    wait_until 5 holds_open "$lock" || fail "the program did not get to the instance lock"
    ended_by HUP "while waiting for the running instance"
    ;;
*) fail "unknown case $case" ;;
esac
