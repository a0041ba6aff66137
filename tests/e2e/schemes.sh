#!/usr/bin/env bash
# Schemes and the kept history in the real program on an X server with a window manager, by
# keyboard: the page saved under a name as a GIMP palette in $XDG_DATA_HOME, opened again, a
# palette named by role imported, a binary file refused with its reason, and the history kept
# across a restart once its option is on.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1" Xvfb xdotool xclip xprop xwininfo import convert timeout openbox python3
readonly checker=$(dirname "$0")/check_exports.py
export XDG_DATA_HOME=$HOME/data
readonly schemes=$XDG_DATA_HOME/tintwell/schemes history=$XDG_CONFIG_HOME/tintwell/history
open_program --wm
wait_first_paint

keys() { xdotool key --delay 40 "$@"; }
gone() { ! has_window "$1"; }
open_popup() {
    press_client 3 120 10
    wait_until 5 has_popups || fail "a right click opened no popup menu"
}
# copies TEXT: the background code label pressed until it copies TEXT; a button's letter
# clicks it a moment later.
copies() {
    timeout 5 xdotool windowactivate --sync "$E2E_WIN" >/dev/null 2>&1 || true
    press_client 1 20 22
    wait_until 1 clipboard_is "$1"
}
expect_body() {
    wait_until 10 copies "$1" || fail "$2: the background code label copies '$(clipboard_text)'"
}
swatch() { press_client "$1" 12 $((34 + 13 * $2 + 5)); }
exists() { [ -s "$1" ]; }

# Swatch 3 (000099) for the background, swatch 5 (0000FF) for Text.
swatch 1 3
swatch 3 5
readonly evening='<Body Bgcolor="#000099" Text="#0000FF" Link="#0000FF" Vlink="#CC0000" Alink="#00CC00">'
expect_body "$evening" "the page picked"

# Up from the end of the popup: exit, About, help, then the schemes.
open_popup
keys Up Up Up Up Return
wait_window 配色の保存と管理
keys alt+s
wait_window 配色を保存
# The name goes in through the clipboard: xdotool types a letter outside the keymap by remapping
# a spare key for it, and a busy program that reads the key after the next remapping loses it.
printf '%s' "夕方の配色" | xclip -selection clipboard -i
wait_until 5 clipboard_is "夕方の配色" || fail "the name did not reach the clipboard"
keys ctrl+v Return
wait_until 10 exists "$schemes/夕方の配色.gpl" || fail "no scheme file was saved"
python3 "$checker" gpl "$schemes/夕方の配色.gpl" background=000099 text=0000FF link=0000FF \
    visited=C00000 active=00C000 || fail "the saved scheme is not the page's palette"
grep -qx 'Name: 夕方の配色' "$schemes/夕方の配色.gpl" || fail "the palette is not named by the scheme"
[ "$(stat -c %a "$schemes")" = 700 ] || fail "the schemes folder is not private"

# Another page, then the scheme opened from the list by Return.
swatch 1 1
expect_body '<Body Bgcolor="#000033" Text="#0000FF" Link="#0000FF" Vlink="#CC0000" Alink="#00CC00">' \
    "another background"
wait_window 配色の保存と管理
keys alt+l Return
expect_body '<Body Bgcolor="#000099" Text="#0000FF" Link="#0000FF" Vlink="#C00000" Alink="#00C000">' \
    "the scheme opened"

# A palette made by hand, named in English, imported through the open dialog.
cat >"$E2E_TMP/hand.gpl" <<'GPL'
GIMP Palette
Name: by hand
#
255 255 204	Background
 51  51   0	Text
153  51   0	Link
102 102 153	Vlink
204  51   0	Alink
GPL
wait_window 配色の保存と管理
keys alt+i
wait_window GIMPパレットを読み込む
keys ctrl+a BackSpace
xdotool type --delay 20 "$E2E_TMP/hand.gpl"
keys Return
expect_body '<Body Bgcolor="#FFFFCC" Text="#333300" Link="#993300" Vlink="#666699" Alink="#CC3300">' \
    "the palette imported"

# A picture is no palette: the refusal says why, and the page stays.
printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR' >"$E2E_TMP/picture.gpl"
wait_window 配色の保存と管理
keys alt+i
wait_window GIMPパレットを読み込む
keys ctrl+a BackSpace
xdotool type --delay 20 "$E2E_TMP/picture.gpl"
keys Return
wait_window 配色として開けません
keys Return
wait_until 5 gone 配色として開けません || fail "the refusal did not close"
expect_body '<Body Bgcolor="#FFFFCC" Text="#333300" Link="#993300" Vlink="#666699" Alink="#CC3300">' \
    "the page after the refused file"
wait_window 配色の保存と管理
keys Escape
wait_until 5 gone 配色の保存と管理 || fail "Escape did not close the schemes"

# Keep history: the item of 設定 above its last, the colour-vision submenu, off until chosen; on,
# the list is written at once.
[ -e "$history" ] && fail "a history was kept before the option was on"
open_popup
keys Down Right Up Up Return
wait_until 5 exists "$history" || fail "turning the option on kept no history"
swatch 1 2
has_entry() { grep -qx '000066  B  2' "$history"; }
wait_until 5 has_entry || fail "a pick was not kept as it happened: $(cat "$history")"

# Ended by its menu, started again: the list is back, its newest entry restored by a double
# click, as any entry is.
open_popup
keys Up Return
wait_until 10 no_tintwell_window || fail "the exit item did not end the program"
start_app /pas
wait_main_window 10
wait_first_paint
# Tab from the strip past the samples and the code labels to the history, its newest entry.
timeout 5 xdotool windowfocus --sync "$E2E_WIN" || fail "the window does not take the focus"
keys Tab Tab Tab Tab Tab Tab Tab End Return
expect_body '<Body Bgcolor="#000066" Text="#000000" Link="#0000FF" Vlink="#CC0000" Alink="#00CC00">' \
    "the kept entry restored after the restart"
