#!/usr/bin/env bash
# Formats, exports, schemes and the dark twin as a screen reader meets them, through AT-SPI on
# a session bus of the test's own: each command pressed through its accessible action, each
# menu item chosen through its own, each result read back from the clipboard, a file or a name.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1" Xvfb xdotool xclip xprop dbus-daemon timeout openbox
export XDG_DATA_HOME=$HOME/data
need_atspi

start_xvfb 24
start_wm
# A session bus without service folders, so nothing installed starts on it.
start_session_bus
start_atspi_bus

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_app /pas
wait_main_window 10
timeout 60 "$E2E_PYTHON" "$(dirname "$0")/formats_accessibility.py" "$E2E_WIN" \
    "$XDG_DATA_HOME/tintwell/schemes" ||
    fail "the screen reader's session failed"
