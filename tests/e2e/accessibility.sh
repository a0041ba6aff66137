#!/usr/bin/env bash
# The program as a screen reader meets it, through AT-SPI on a session bus of the test's own:
# the named controls, a swatch's press, the code labels' copy, a bar's value read and set,
# names that follow a pick, and the events that tell of it.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1" Xvfb xdotool xclip xprop dbus-daemon timeout
need_atspi

start_xvfb 24
# A session bus without service folders, so nothing installed starts on it.
start_session_bus
start_atspi_bus

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_app /pas
wait_main_window 10
timeout 60 "$E2E_PYTHON" "$(dirname "$0")/accessibility.py" || fail "the screen reader's session failed"

# The program ends cleanly while the screen reader still holds its swatches: the menu's last
# item, reached by Up from the first, is the exit.
timeout 5 xdotool windowfocus --sync "$E2E_WIN" || fail "the window does not take the focus"
xdotool key Menu
wait_until 5 has_popups || fail "the Menu key opened no menu"
xdotool key --delay 30 Up Return
wait_exit "$E2E_APP_PID" 10 "the program after its exit command"
((E2E_STATUS == 0)) || fail "the program ended with status $E2E_STATUS"
