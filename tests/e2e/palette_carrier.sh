#!/usr/bin/env bash
# On a 256-colour screen the program puts its palette carrier on the clipboard at start;
# on a true-colour screen it leaves the clipboard alone.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1"
readonly carrier=application/x-tintwell-palette

offers_carrier() { clipboard_targets | grep -qx "$carrier"; }

start_xvfb 8
start_app /pas
eight_bit_log=$E2E_TMP/app.$((${#E2E_PIDS[@]} - 1)).log
wait_main_window 10
is_running "$E2E_APP_PID" || fail "the program ended on the 8-bit screen"
wait_until 5 offers_carrier ||
    fail "8-bit screen: clipboard targets are '$(clipboard_targets | tr '\n' ' ')'"
# Qt's raster backing store cannot paint on an 8-bit visual; say so without failing.
if [ -s "$eight_bit_log" ]; then
    e2e_log "note: on the 8-bit screen the program printed $(wc -l <"$eight_bit_log") lines, first:"
    head -n 2 "$eight_bit_log" >&2
fi
stop_xvfb

start_xvfb 24
start_app /pas
wait_main_window 10
# The carrier would be made before the window is shown, so it would be there by now.
! offers_carrier || fail "24-bit screen: the clipboard offers $carrier"
[ -z "$(clipboard_targets)" ] || fail "24-bit screen: the program took the clipboard at start"
