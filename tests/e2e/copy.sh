#!/usr/bin/env bash
# Picking from the strip recolours the preview and the code labels; pressing a code label
# copies its tag, with any button, also while another program owns the clipboard.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1"
open_program
wait_first_paint

# Client pixels: the code labels at (0, 14) and (56, 14), 49 x 16; the strip surface at
# (2, 34), swatch k in its rows 13k+2..13k+11; a free spot of the preview at (60, 150).
readonly swatch0Y=$((34 + 2 + 5)) swatch5Y=$((34 + 13 * 5 + 5)) swatchX=$((2 + 10))

# label_pixels TABLE INDEX FILE: the pixels of lblcolor(INDEX) in a snapshot.
label_pixels() { region "$1" $((56 * $2)) 14 49 16 >"$3"; }
labels_match() {
    snapshot "$E2E_TMP/labels.txt"
    label_pixels "$E2E_TMP/labels.txt" 0 "$E2E_TMP/label0.txt"
    label_pixels "$E2E_TMP/labels.txt" 1 "$E2E_TMP/label1.txt"
    cmp -s "$E2E_TMP/label0.txt" "$E2E_TMP/label1.txt"
}
preview_is() { client_pixel_is 60 150 "$1"; }

labels_match && fail "the labels look alike at start, though they show FFFFFF and 000000"
cp "$E2E_TMP/label0.txt" "$E2E_TMP/start0.txt"

# A right press on the text code label copies and opens no menu.
press_client 3 76 22
expect_clipboard '<Font Color="#000000">' "right press on the text code label"
(($(count_popups) == 0)) || fail "a press on a code label opened a menu"
# A short note beside the pointer says what was copied, and goes by itself.
note_shown() { xdotool search --onlyvisible --name '^コピーしました: <Font Color="#000000">$' >/dev/null 2>&1; }
wait_until 5 note_shown || fail "the copy showed no note saying what it copied"
note_gone() { ! note_shown; }
wait_until 5 note_gone || fail "the copy's note did not go away"

press_client 1 "$swatchX" "$swatch5Y"
wait_until 5 preview_is 0000FF || fail "a left click on swatch 5 left the preview $(pixel "$E2E_TMP/poll.txt" 60 150)"
table=$E2E_TMP/picked.txt
snapshot "$table"
expect_rect "$table" 2 34 6 334 0000FF "left margin of the strip on the new background"
expect_rect "$table" 7 46 29 48 0000FF "gap under swatch 0 on the new background"
expect_rect "$table" 7 36 29 45 000000 "swatch 0 on the new background"
label_pixels "$table" 0 "$E2E_TMP/picked0.txt"
cmp -s "$E2E_TMP/start0.txt" "$E2E_TMP/picked0.txt" && fail "the background code label did not change"

press_client 1 20 22
expect_clipboard '<Body Bgcolor="#0000FF" Text="#000000" Link="#0000FF" Vlink="#CC0000" Alink="#00CC00">' \
    "left press on the background code label"

# The same swatch picked for the text role must show the same code, so the same pixels.
press_client 3 "$swatchX" "$swatch5Y"
wait_until 5 labels_match || fail "after picking 0000FF for the text, the two code labels differ"

# Another program takes the clipboard and keeps serving it until it loses it.
printf 'held by another program' | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
holder=$!
E2E_PIDS+=("$holder")
expect_clipboard 'held by another program' "the other program's text"
press_client 1 20 22
expect_clipboard '<Body Bgcolor="#0000FF" Text="#0000FF" Link="#0000FF" Vlink="#CC0000" Alink="#00CC00">' \
    "copy while another program owned the clipboard"
wait_until 5 is_gone "$holder" || fail "the other program still owns the clipboard"
timeout 1 xdotool getwindowname "$E2E_WIN" >/dev/null || fail "the window does not answer"
press_client 1 "$swatchX" "$swatch0Y"
wait_until 5 preview_is 000000 || fail "the program stopped taking picks after the copy"
