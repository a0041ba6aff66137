#!/usr/bin/env bash
# Only the keyboard, once the window has the input focus: a background and a role colour from
# the strip, each role selected, both codes copied, a restore from the history, every bar
# moved, an option chosen in the popup menu. The focus mark shows only after the first key.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1"
open_program
wait_first_paint
timeout 5 xdotool windowfocus --sync "$E2E_WIN" || fail "the window does not take the focus"

# Client pixels: the strip surface at (2, 34), swatch k in its rows 13k+2..13k+11; a free
# spot of the preview at (60, 150).
readonly stripX=2 stripY=34

keys() { xdotool key --delay 15 "$@"; }

# The focus order from the strip: 0 strip, 1..4 samples, 5 and 6 the code labels, 7 the
# history, 8..13 the bars. FOCUS follows what the keys did; the shorter way round is taken.
FOCUS=0
focus_on() {
    local steps=$((($1 - FOCUS + 14) % 14)) key=Tab presses=()
    if ((steps > 7)); then
        steps=$((14 - steps)) key=shift+Tab
    fi
    while ((steps-- > 0)); do
        presses+=("$key")
    done
    ((${#presses[@]} == 0)) || keys "${presses[@]}"
    FOCUS=$1
}

preview_is() { client_pixel_is 60 150 "$1"; }

no_popups() { (($(count_popups) == 0)); }

# copy LABEL KEY TEXT WHAT: KEY on code label LABEL (0 background, 1 text) copies TEXT.
copy() {
    focus_on $((5 + $1))
    keys "$2"
    expect_clipboard "$3" "$4"
}

# strip_marks BEFORE AFTER: the strip pixels that differ between two snapshots, as
# "x y" in strip coordinates (the strip scrolled to its top).
strip_marks() {
    awk -v x0=$stripX -v y0=$stripY '
        {
            split($1, at, /[,:]/)
            x = at[1] - x0
            y = at[2] - y0
            if (x < 0 || x > 27 || y < 0 || y > 300) next
            if (FNR == NR) { seen[x "," y] = $3; next }
            if (seen[x "," y] != $3) print x, y
        }' "$1" "$2"
}

# No mark before the first key, though the strip has the focus; Down moves the cursor to
# swatch 1 and the mark shows inside it, nowhere else.
snapshot "$E2E_TMP/start.txt"
keys Down
marked() {
    snapshot "$E2E_TMP/marked.txt"
    [ -n "$(strip_marks "$E2E_TMP/start.txt" "$E2E_TMP/marked.txt")" ]
}
wait_until 5 marked || fail "no focus mark on the strip after a key"
while read -r x y; do
    ((x >= 7 && x <= 27 && y >= 15 && y <= 24)) ||
        fail "the focus mark covers strip pixel $x,$y outside swatch 1's columns 7..27"
done < <(strip_marks "$E2E_TMP/start.txt" "$E2E_TMP/marked.txt")

# Down to swatch 2, 000066, and Return: the background.
keys Down Return
wait_until 5 preview_is 000066 || fail "Return on swatch 2 left the preview $(pixel "$E2E_TMP/poll.txt" 60 150)"
copy 0 space '<Body Bgcolor="#000066" Text="#000000" Link="#0000FF" Vlink="#CC0000" Alink="#00CC00">' \
    "Space on the background code after a keyboard pick"

# Back to the strip, one swatch down (000099) and Shift+Return: the Text role.
focus_on 0
keys Down shift+Return
copy 1 Return '<Font Color="#000099">' "Return on the text code after Shift+Return on swatch 3"

# Each role selected by arrows and Space; its code shows on the text code label.
for role in 1 2 3 0; do
    focus_on 1
    if ((role > 0)); then
        # shellcheck disable=SC2046 # one Right per step
        keys $(printf 'Right %.0s' $(seq "$role"))
    fi
    FOCUS=$((1 + role))
    keys space
    case $role in
    0) expected=000099 ;;
    1) expected=0000FF ;;
    2) expected=CC0000 ;;
    3) expected=00CC00 ;;
    esac
    copy 1 Return "<Font Color=\"#$expected\">" "role $role selected by keyboard"
done

# The popup menu from the Menu key: its first item, the settings, opens with Return, and
# Return turns its first option, the tag, off.
keys Menu
wait_until 5 has_popups || fail "the Menu key opened no menu"
keys Return
wait_until 5 has_popups 2 || fail "Return in the keyboard's menu did not open the settings"
keys Return
wait_until 5 no_popups || fail "the menu stayed open after choosing an option"
copy 0 space '#000066' "a copy after the tag option was turned off by keyboard"
# Shift+F10 opens it too; Escape closes it and changes nothing.
keys shift+F10
wait_until 5 has_popups || fail "Shift+F10 opened no menu"
keys Escape
wait_until 5 no_popups || fail "Escape left the menu open"

# A white background from the end of the strip, then the history: its first entry, the
# 000066 background, comes back with Return.
focus_on 0
keys End Return
wait_until 5 preview_is FFFFFF || fail "Return on swatch 215 left the preview $(pixel "$E2E_TMP/poll.txt" 60 150)"
focus_on 7
keys Return
wait_until 5 preview_is 000066 || fail "Return on the history left the preview $(pixel "$E2E_TMP/poll.txt" 60 150)"
copy 0 space '#000066' "the background restored from the history"
# Its second entry, the Text role's 000099, selects Text again (Alink is selected now).
focus_on 1
keys Left space
FOCUS=4
copy 1 space '#00CC00' "Alink selected"
focus_on 7
keys Down Return
copy 1 space '#000099' "the Text entry restored from the history"

# Each bar moved by its keys changes the code it belongs to; the background's also the preview.
last=(000066 000099)
clipboard_is_not() { [ "$(clipboard_text)" != "$1" ]; }
for bar in 0 1 2 3 4 5; do
    focus_on $((8 + bar))
    case $bar in
    0) keys End ;;
    1) keys Home ;;
    2) keys Page_Up Right ;;
    3) keys Page_Up Page_Up ;;
    4) keys Page_Down ;;
    5) keys Left Left ;;
    esac
    if ((bar == 2)); then
        # A scroll bar has a menu of its own for the Menu key; only the program's opens, and
        # Return opens its settings.
        keys Menu
        wait_until 5 has_popups || fail "the Menu key on a bar opened no menu"
        sleep 0.3
        (($(count_popups) == 1)) || fail "the Menu key on a bar opened $(count_popups) menus"
        keys Return
        wait_until 5 has_popups 2 || fail "the menu over a bar is not the program's"
        keys Escape Escape
        wait_until 5 no_popups || fail "Escape left the bar's menu open"
    fi
    label=$((bar < 3 ? 0 : 1))
    before=$(clipboard_text)
    focus_on $((5 + label))
    keys space
    wait_until 5 clipboard_is_not "$before" || fail "bar $bar: no copy after moving it"
    code=$(clipboard_text)
    code=${code#\#}
    [ "$code" != "${last[label]}" ] || fail "bar $bar moved by keys left its code at $code"
    if ((label == 0)); then
        wait_until 5 preview_is "$code" ||
            fail "bar $bar: the preview shows $(pixel "$E2E_TMP/poll.txt" 60 150), the code $code"
    fi
    last[label]=$code
done
is_running "$E2E_APP_PID" || fail "the program ended"
