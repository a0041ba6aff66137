#!/usr/bin/env bash
# After "--" nothing is an option, neither the program's own nor Qt's: "-- --help" prints no
# help but starts the program, with its splash since the command line is not "/pas", and
# "-- -platform offscreen -display :N" starts it on this display, with its splash.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
start_xvfb 24

# starts_with_splash ARGS...: the program runs and shows its splash here, printing no answer.
starts_with_splash() {
    start_app "$@"
    local log=$E2E_TMP/app.$((${#E2E_PIDS[@]} - 1)).log
    wait_until 10 find_splash || fail "$*: no splash mapped on $DISPLAY"
    is_running "$E2E_APP_PID" || fail "$*: the program ended"
    ! grep -q -e 'Usage' -e '^Tintwell [0-9]' "$log" || fail "$*: the program answered: $(cat "$log")"
    terminate "$E2E_APP_PID"
    wait_exit "$E2E_APP_PID" 5 "$*"
    wait_until 5 splash_is_gone || fail "$*: the splash stayed after the program ended"
}

starts_with_splash -- --help
starts_with_splash -- --version
starts_with_splash -- -platform offscreen -display :999
