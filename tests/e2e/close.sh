#!/usr/bin/env bash
# Closing the main window, by the window manager's close action or by the menu's exit
# command, ends the program with status 0 after writing its 10-byte settings file.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1"
start_xvfb 24
start_wm

close_by_window_manager() {
    timeout 5 xdotool windowactivate --sync "$E2E_WIN" || fail "the window cannot be activated"
    # Openbox's stock binding: alt+F4 runs its Close action, a WM_DELETE_WINDOW request.
    xdotool key --clearmodifiers alt+F4
}

close_by_menu() {
    press_client 3 120 10
    wait_until 5 has_popup || fail "no popup menu"
    # Up from no selection lands on the last item, the exit command.
    xdotool key Up Return
}

has_popup() { (($(count_popups) >= 1)); }
no_window() { (($(count_tintwell_windows) == 0)); }

for method in close_by_window_manager close_by_menu; do
    rm -f "$E2E_APP_DIR/color.ini"
    start_app /pas
    wait_main_window 10
    "$method"
    wait_exit "$E2E_APP_PID" 5
    ((E2E_STATUS == 0)) || fail "$method: exit status $E2E_STATUS"
    size=$(stat -c %s "$E2E_APP_DIR/color.ini" 2>/dev/null || echo none)
    [ "$size" = 10 ] || fail "$method: color.ini has $size bytes after shutdown, expected 10"
    wait_until 5 no_window || fail "$method: window still mapped"
done
