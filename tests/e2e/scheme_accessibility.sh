#!/usr/bin/env bash
# The colour check as a screen reader meets it, through AT-SPI on a session bus of the test's
# own: a table with its column and row headers and cells that describe their row's verdicts,
# and a description change on the focused cell when its row's verdict changes.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1" Xvfb xdotool xprop dbus-daemon timeout openbox
need_atspi

start_xvfb 24
start_wm
# A session bus without service folders, so nothing installed starts on it.
start_session_bus
start_atspi_bus

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_app /pas
wait_main_window 10
timeout 60 "$E2E_PYTHON" "$(dirname "$0")/scheme_accessibility.py" "$E2E_WIN" ||
    fail "the screen reader's session failed"
