#!/usr/bin/env bash
# Started with "/pas", the program maps its main window at once and never maps the
# 280x200 splash, not even for a moment. Run as `skip_splash.sh BINARY [ARGS...]`: the
# arguments that ask for it, "/pas" unless given ("-- /pas" ends the options first).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
start_xvfb 24

arguments=("${@:2}")
((${#arguments[@]} > 0)) || arguments=(/pas)
start_app "${arguments[@]}"
launched=$(now_ms)
main_at=
polls=0
# The splash road maps the splash first and the main window four seconds later. So the main
# window mapping with no splash ever before it shows the road without one, however slow the
# machine; three more seconds of watching cover where the splash would be.
while [ -z "$main_at" ] || (($(now_ms) - launched < main_at + 3000)); do
    [ -n "$main_at" ] || (($(now_ms) - launched < 10000)) ||
        fail "no window titled \"Tintwell\" mapped within 10 s"
    splash=$(mapped_splash_sized)
    [ -z "$splash" ] || fail "a 280x200 window mapped: $splash"
    if [ -z "$main_at" ] && has_tintwell_window; then
        main_at=$(($(now_ms) - launched))
    fi
    polls=$((polls + 1))
    sleep 0.05
done
e2e_log "main window mapped $main_at ms after launch; $polls looks at the window tree"
[ -z "$(mapped_titled About)" ] || fail "a window titled \"About\" is mapped"
is_running "$E2E_APP_PID" || fail "the program ended"
