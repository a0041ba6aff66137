#!/usr/bin/env bash
# The colour check, in the real program on an X server with a window manager: chosen from the
# popup menu opened by a right click, worked by keyboard alone; its fixes reach the main window,
# whose code labels copy them; it closes with the main window, which ends the program, keeping
# its place in tintwell.conf and color.ini at its 10 bytes.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1"
open_program --wm
wait_first_paint

readonly title=配色の検査
scheme_windows() { mapped_titled "$title"; }
has_scheme_window() { [ -n "$(scheme_windows)" ]; }
scheme_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$SCHEME_WIN" ]; }
keys() { xdotool key --delay 40 "$@"; }

# From no current item, Up goes round to the last item: the exit, About, help, the schemes,
# then the check.
choose_check() {
    press_client 3 120 10
    wait_until 5 has_popups || fail "a right click opened no popup menu"
    keys Up Up Up Up Up Return
}

has_scheme_window && fail "a colour check window is mapped before its item was chosen"
choose_check
wait_until 10 has_scheme_window || fail "no window titled $title after its menu item"
SCHEME_WIN=$(scheme_windows | head -n 1)
wait_until 5 scheme_is_active || fail "the colour check did not get the focus"

# The target box has the focus; Tab, Tab reach the table at the Text row; four rows down is
# Link against Text, which Return fixes: the web-safe blue 3:1 from black and 4.5:1 on white.
keys Tab Tab Down Down Down Down Return
# The fix was a pick for Link, so the text code label shows Link's new code.
press_client 1 76 22
expect_clipboard '<Font Color="#3333FF">' "the text code label after the fix of Link against Text"

# Fix all (Alt+A) mends the last failing row, Alink on white; the background stays.
timeout 5 xdotool windowactivate --sync "$SCHEME_WIN" || fail "the colour check cannot be activated"
keys alt+a
# A button's letter clicks it a moment later, as a press and release: copy until it shows.
readonly fixed_body='<Body Bgcolor="#FFFFFF" Text="#000000" Link="#3333FF" Vlink="#CC0000" Alink="#666600">'
copies_fixed_body() {
    press_client 1 20 22
    wait_until 1 clipboard_is "$fixed_body"
}
wait_until 5 copies_fixed_body ||
    fail "the background code label after fix all copies '$(clipboard_text)'"

# Chosen again after its Close button (Alt+C), the same window comes back, once.
timeout 5 xdotool windowactivate --sync "$SCHEME_WIN" || fail "the colour check cannot be activated"
keys alt+c
scheme_is_hidden() { ! is_viewable "$SCHEME_WIN"; }
wait_until 5 scheme_is_hidden || fail "the Close button left the colour check mapped"
choose_check
wait_until 10 has_scheme_window || fail "the colour check did not come back"
(($(scheme_windows | wc -l) == 1)) || fail "$(scheme_windows | wc -l) colour check windows are mapped"

# Closing the main window closes it too and ends the program.
timeout 5 xdotool windowactivate --sync "$E2E_WIN" || fail "the main window cannot be activated"
xdotool key --clearmodifiers alt+F4
wait_exit "$E2E_APP_PID" 10 "the program after its main window closed"
((E2E_STATUS == 0)) || fail "the program ended with status $E2E_STATUS"
has_scheme_window && fail "the colour check outlived the main window"
grep -q '^\[SchemeWindow\]' "$XDG_CONFIG_HOME/tintwell/tintwell.conf" ||
    fail "tintwell.conf keeps no place of the colour check"
size=$(stat -c %s "$E2E_APP_DIR/color.ini")
((size == 10)) || fail "color.ini has $size bytes"
