#!/usr/bin/env bash
# --help and --version answer on standard output and an unknown option on standard error,
# all without a display, a window or a file of the program's own.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1"
program=$E2E_APP_DIR/tintwell
unset DISPLAY WAYLAND_DISPLAY
# The checks read the English texts; language.sh checks the choice of language.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

run() { # run ARGS...: sets OUT, ERR and STATUS
    STATUS=0
    timeout 10 "$program" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || STATUS=$?
    OUT=$(cat "$E2E_TMP/out")
    ERR=$(cat "$E2E_TMP/err")
}

run --version
[ "$STATUS" -eq 0 ] || fail "--version exited with $STATUS"
[ "$OUT" = "Tintwell 0.81" ] || fail "--version printed '$OUT'"
[ -z "$ERR" ] || fail "--version wrote to standard error: $ERR"

run --help
[ "$STATUS" -eq 0 ] || fail "--help exited with $STATUS"
grep -q '/pas' <<<"$OUT" || fail "--help does not tell what /pas does: $OUT"
[ -z "$ERR" ] || fail "--help wrote to standard error: $ERR"

run --frobnicate
[ "$STATUS" -eq 2 ] || fail "an unknown option exited with $STATUS, not 2"
[ -z "$OUT" ] || fail "an unknown option wrote to standard output: $OUT"
grep -q -- '--frobnicate' <<<"$ERR" || fail "the error does not name the option: $ERR"
grep -q 'Usage' <<<"$ERR" || fail "the error carries no usage: $ERR"

[ ! -e "$E2E_APP_DIR/color.ini" ] || fail "answering the command line created color.ini"
[ -z "$(ls -A "$XDG_CONFIG_HOME" 2>/dev/null)" ] || fail "answering the command line wrote settings"
