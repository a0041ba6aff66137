#!/usr/bin/env bash
# Without a display to show on (DISPLAY unset, a display that is not there, a name that is no
# display, an X server that refuses the program, a Wayland display with no compositor) the
# program says so in one line on standard error and exits with status 1: no abort, no core
# dump, no settings file, no lock.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1" Xvfb xauth xdotool xprop timeout od

# An X server that takes only clients with its cookie. The server takes every cookie in its
# file, whatever display the entry names; clients pick theirs by display, so the tools get a
# file of their own once the display is known.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
xauth -q -f "$E2E_TMP/server.auth" add :0 . "$cookie" 2>>"$E2E_TMP/xauth.log"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset -auth "$E2E_TMP/server.auth" \
    3>"$E2E_TMP/refusing.displayfd" >>"$E2E_TMP/xvfb.log" 2>&1 &
E2E_PIDS+=("$!")
wait_until 10 grep -q '^[0-9][0-9]*$' "$E2E_TMP/refusing.displayfd" || fail "Xvfb did not start"
refusing=:$(head -n 1 "$E2E_TMP/refusing.displayfd")
xauth -q -f "$E2E_TMP/tools.auth" add "$refusing" . "$cookie" 2>>"$E2E_TMP/xauth.log"
with_cookie() { XAUTHORITY=$E2E_TMP/tools.auth DISPLAY=$refusing "$@"; }
wait_until 10 with_cookie xprop -root WM_NAME >/dev/null 2>&1 || fail "Xvfb on $refusing takes no clients"
! DISPLAY=$refusing XAUTHORITY=$E2E_TMP/none xprop -root WM_NAME >/dev/null 2>&1 ||
    fail "the X server on $refusing lets clients in without its cookie"

# A display number with no server behind it.
missing=999
while [ -e "/tmp/.X11-unix/X$missing" ] || [ -e "/tmp/.X$missing-lock" ]; do
    missing=$((missing + 1))
done

# run WHAT ENV...: runs the program with the arguments in ARGS (/pas unless set) under
# `env ENV...`; sets STATUS, OUT and ERR.
ARGS=(/pas)
run() {
    local what=$1
    shift
    STATUS=0
    (
        cd "$E2E_APP_DIR"
        ulimit -c unlimited 2>/dev/null || true
        exec timeout 20 env "$@" ./tintwell "${ARGS[@]}"
    ) >"$E2E_TMP/out" 2>"$E2E_TMP/err" || STATUS=$?
    OUT=$(cat "$E2E_TMP/out")
    ERR=$(cat "$E2E_TMP/err")
    e2e_log "$what: status $STATUS, stderr: $ERR"
    ((STATUS == 1)) || fail "$what: status $STATUS, not 1"
    [ -z "$OUT" ] || fail "$what: wrote to standard output: $OUT"
    [ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] || fail "$what: standard error is not one line: $ERR"
    [[ $ERR == "tintwell: "* ]] || fail "$what: the line does not name the program: $ERR"
    [ -z "$(find "$E2E_APP_DIR" -name 'core*')" ] || fail "$what: a core was dumped"
    [ ! -e "$E2E_APP_DIR/color.ini" ] || fail "$what: color.ini was created"
    [ -z "$(ls -A "$XDG_CONFIG_HOME")" ] || fail "$what: settings were written"
    [ -z "$(ls -A "$TINTWELL_RUNTIME_DIR")" ] || fail "$what: a lock was taken"
}

run "DISPLAY unset" -u DISPLAY -u WAYLAND_DISPLAY
grep -q 'DISPLAY' <<<"$ERR" || fail "the line does not say that DISPLAY is not set: $ERR"
run "a display that is not there" DISPLAY=:$missing
grep -qF ":$missing" <<<"$ERR" || fail "the line does not name the display: $ERR"
ARGS=(-display ":$missing" /pas)
run "Qt's -display naming one that is not there" DISPLAY="$refusing"
grep -qF ":$missing" <<<"$ERR" || fail "the line does not name the display of -display: $ERR"
ARGS=(/pas)
run "a name that is no display" DISPLAY=nonsense
grep -qF 'nonsense' <<<"$ERR" || fail "the line does not name the display: $ERR"
run "a server that refuses the program" DISPLAY="$refusing" XAUTHORITY="$E2E_TMP/none"
grep -qF "$refusing" <<<"$ERR" || fail "the line does not name the display: $ERR"
run "a Wayland display with no compositor" -u DISPLAY QT_QPA_PLATFORM=wayland \
    WAYLAND_DISPLAY=tintwell-nothing-$$
grep -q 'Wayland' <<<"$ERR" || fail "the line does not name Wayland: $ERR"

# With the cookie the same server shows the program, so the refusal above was the server's.
export DISPLAY=$refusing XAUTHORITY=$E2E_TMP/tools.auth
start_app /pas
wait_main_window 10
