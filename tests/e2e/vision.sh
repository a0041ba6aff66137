#!/usr/bin/env bash
# The colour-vision simulation in the real program: chosen from the popup menu's 設定 by the
# keyboard, it shows the strip, the preview and the samples on the screen as a deuteranope sees
# them, with its mark beside the text code, while the code labels copy what they copied before and
# a pick from the strip takes the swatch's true colour. Kept in tintwell.conf, it is there at the
# next start.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1"
open_program --wm
wait_first_paint

# Client pixels: the strip surface at (2, 34), swatch k in its rows 13k+2..13k+11; the Link
# sample at (34, 54), 70 x 18; a free spot of the preview at (60, 150); the mark at (105, 2).
readonly swatchX=$((2 + 10)) swatch5Y=$((34 + 13 * 5 + 5)) swatch22Y=$((34 + 13 * 22 + 5))

# count_colour TABLE X0 Y0 X1 Y1 RRGGBB: how many pixels of the inclusive rectangle are RRGGBB.
count_colour() {
    awk -v x0="$2" -v y0="$3" -v x1="$4" -v y1="$5" -v want="#$6" '
        {
            split($1, at, /[,:]/)
            x = at[1] + 0
            y = at[2] + 0
            if (x >= x0 && x <= x1 && y >= y0 && y <= y1 && substr($3, 1, 7) == want) n++
        }
        END { print n + 0 }' "$1"
}

# press_copy X Y FILE: a press on a code label, and the text it put on the clipboard, which
# differs from what the clipboard held before.
press_copy() {
    local before
    before=$(clipboard_text)
    press_client 1 "$1" "$2"
    clipboard_differs() { [ "$(clipboard_text)" != "$before" ]; }
    wait_until 5 clipboard_differs || fail "the code label at $1,$2 copied nothing new"
    clipboard_text >"$3"
}
copy_both() {
    press_copy 20 22 "$1.background"
    press_copy 76 22 "$1.text"
}

snapshot "$E2E_TMP/before.txt"
region "$E2E_TMP/before.txt" 105 2 24 28 >"$E2E_TMP/mark-before.txt"
copy_both "$E2E_TMP/true"

# 設定 is the first item; Up from its first item goes round to its last, the simulation.
press_client 3 60 345
wait_until 5 has_popups || fail "a right click opened no popup menu"
xdotool key --delay 80 Down Right Up Right Down Down Down Return
shows_simulation() { client_pixel_is "$swatchX" "$swatch5Y" 003DFB; }
wait_until 5 shows_simulation ||
    fail "swatch 5 (0000FF) shows $(pixel "$E2E_TMP/poll.txt" "$swatchX" "$swatch5Y"), not deuteranopia's 003DFB"

table=$E2E_TMP/simulated.txt
snapshot "$table"
expect_rect "$table" 7 36 29 45 000000 "swatch 0, black for every vision"
expect_rect "$table" 7 $((swatch22Y - 3)) 29 $((swatch22Y + 4)) 6787CB "swatch 22 (0099CC)"
expect_rect "$table" 2 34 6 334 FFFFFF "the strip's margin on white"
seen=$(count_colour "$table" 34 54 103 71 003DFB)
truth=$(count_colour "$table" 34 54 103 71 0000FF)
((seen > 0 && truth == 0)) ||
    fail "the Link sample shows $seen pixels of 003DFB and $truth of its true 0000FF"
region "$table" 105 2 24 28 >"$E2E_TMP/mark-after.txt"
cmp -s "$E2E_TMP/mark-before.txt" "$E2E_TMP/mark-after.txt" && fail "no mark shows the simulation"
# Nothing else of the window moved: the code labels and the bars look as they did.
region "$E2E_TMP/before.txt" 0 0 104 32 >"$E2E_TMP/codes-before.txt"
region "$table" 0 0 104 32 >"$E2E_TMP/codes-after.txt"
cmp -s "$E2E_TMP/codes-before.txt" "$E2E_TMP/codes-after.txt" ||
    fail "the code labels look otherwise with the simulation on"
region "$E2E_TMP/before.txt" 0 338 129 179 >"$E2E_TMP/bars-before.txt"
region "$table" 0 338 129 179 >"$E2E_TMP/bars-after.txt"
cmp -s "$E2E_TMP/bars-before.txt" "$E2E_TMP/bars-after.txt" ||
    fail "the bars look otherwise with the simulation on"

copy_both "$E2E_TMP/simulated"
cmp -s "$E2E_TMP/true.background" "$E2E_TMP/simulated.background" ||
    fail "the background code label copies '$(cat "$E2E_TMP/simulated.background")' with the simulation on"
cmp -s "$E2E_TMP/true.text" "$E2E_TMP/simulated.text" ||
    fail "the text code label copies '$(cat "$E2E_TMP/simulated.text")' with the simulation on"

# A pick of swatch 5 takes its true blue; the preview shows it as seen.
press_client 1 "$swatchX" "$swatch5Y"
preview_is_seen_blue() { client_pixel_is 60 150 003DFB; }
wait_until 5 preview_is_seen_blue || fail "the preview shows $(pixel "$E2E_TMP/poll.txt" 60 150) after the pick"
press_client 1 20 22
expect_clipboard '<Body Bgcolor="#0000FF" Text="#000000" Link="#0000FF" Vlink="#CC0000" Alink="#00CC00">' \
    "the background code label after a pick with the simulation on"

conf=$XDG_CONFIG_HOME/tintwell/tintwell.conf
grep -q '^vision=deuteranopia$' "$conf" || fail "tintwell.conf keeps no simulation: $(cat "$conf")"

timeout 5 xdotool windowactivate --sync "$E2E_WIN" || fail "the main window cannot be activated"
xdotool key --clearmodifiers alt+F4
wait_exit "$E2E_APP_PID" 10 "the program after its main window closed"
size=$(stat -c %s "$E2E_APP_DIR/color.ini")
((size == 10)) || fail "color.ini has $size bytes"

# The next start shows the simulation in its first frames.
start_app /pas
wait_main_window 10
wait_first_paint
wait_until 5 shows_simulation || fail "the next start does not show the kept simulation"
