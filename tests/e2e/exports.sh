#!/usr/bin/env bash
# Formats and exports in the real program on an X server with a window manager, by keyboard:
# the popup's Copy as, the page exported to files through the save dialog and read back by
# another program (Python's json for the tokens, a CSS reader for the custom properties and
# GIMP's rules for the palette), a link of another user's refused, and the dark twin applied
# and exported as a pair; in Japanese or English (the second argument, ja by default).
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1" Xvfb xdotool xclip xprop xwininfo import convert timeout openbox python3
readonly checker=$(dirname "$0")/check_exports.py
# The titles of the windows the test waits for, and the palette's first entry name.
case ${2:-ja} in
ja)
    export_title=ページを書き出す check_title=配色の検査 twin_title=ダーク版
    pair_title=ライト版とダーク版を書き出す refusal_title=保存できません save='%s を保存'
    labels=(CSSカスタムプロパティ SCSS変数 'デザイントークン (JSON)' GIMPパレット)
    background_entry=背景色
    ;;
en)
    export E2E_LANG=en_US.UTF-8
    export_title='Export the page' check_title='Colour check' twin_title='Dark version'
    pair_title='Export the light and dark versions' refusal_title='Cannot save' save='Save %s'
    labels=('CSS custom properties' 'SCSS variables' 'Design tokens (JSON)' 'GIMP palette')
    background_entry=Background
    ;;
*) fail "no language ${2}" ;;
esac
saving() { printf "$save" "$1"; }
open_program --wm
wait_first_paint

keys() { xdotool key --delay 40 "$@"; }
gone() { ! has_window "$1"; }
open_popup() {
    press_client 3 120 10
    wait_until 5 has_popups || fail "a right click opened no popup menu"
}
# type_path PATH: the save or open dialog's file name field, which has the focus, emptied and
# given a whole path, then Return.
type_path() {
    keys ctrl+a BackSpace
    xdotool type --delay 20 "$1"
    keys Return
}
colours() { printf 'background=%s text=%s link=%s visited=%s active=%s' "$@"; }
check() {
    # shellcheck disable=SC2046 # the colours are five words on purpose
    python3 "$checker" "$1" "$2" $(colours "${@:3}") || fail "$2 is not what was exported"
}
saved() { [ -s "$1" ]; }

# Swatch 3 (000099) for the background: client pixels of the strip as in copy.sh.
press_client 1 12 $((34 + 13 * 3 + 5))
wait_until 5 client_pixel_is 60 150 000099 || fail "the background did not take swatch 3"

# Copy as: down to the submenu and into it; its first item is Text's hex code.
open_popup
keys Down Down Down Right
wait_until 5 has_popups 2 || fail "Copy as opened no submenu"
keys Down Down Return
expect_clipboard 'rgb(0 0 0)' "Text's rgb() from Copy as"
open_popup
keys Down Down Down Right
wait_until 5 has_popups 2 || fail "Copy as opened no submenu"
# Past Text's six formats to the background's hsl().
keys Down Down Down Down Down Down Down Down Down Return
expect_clipboard 'hsl(240 100% 30%)' "the background's hsl() from Copy as"
# The code labels copy what they always did.
press_client 1 20 22
expect_clipboard '<Body Bgcolor="#000099" Text="#000000" Link="#0000FF" Vlink="#CC0000" Alink="#00CC00">' \
    "the background code label"

# The page's exports, each saved through the save dialog and read back.
readonly out=$E2E_TMP/out page=(000099 000000 0000FF C00000 00C000)
mkdir -p "$out"
open_popup
keys Down Down Down Down Return
wait_window "$export_title"
save_as() {
    keys alt+s
    wait_window "$(saving "$1")"
    type_path "$2"
    wait_until 10 saved "$2" || fail "nothing was saved to $2"
    wait_window "$export_title"
}
save_as "${labels[0]}" "$out/page.css"
check css "$out/page.css" "${page[@]}"
keys alt+f Down
save_as "${labels[1]}" "$out/page.scss"
check scss "$out/page.scss" "${page[@]}"
keys alt+f Down
save_as "${labels[2]}" "$out/page.tokens.json"
check tokens "$out/page.tokens.json" "${page[@]}"
keys alt+f Down
save_as "${labels[3]}" "$out/page.gpl"
check gpl "$out/page.gpl" "${page[@]}"
grep -qx 'Name: page' "$out/page.gpl" || fail "the palette is not named after its file"
grep -q "	$background_entry\$" "$out/page.gpl" || fail "the palette's background is not named $background_entry"

# Another user's link at the name: the save asks to replace it, then refuses, and the file the
# link points to keeps its bytes.
if [ "$(id -u)" = 0 ]; then
    printf 'not yours\n' >"$out/precious"
    ln -s "$out/precious" "$out/theirs.gpl"
    chown -h nobody "$out/theirs.gpl"
    keys alt+s
    wait_window "$(saving "${labels[3]}")"
    type_path "$out/theirs.gpl"
    # Qt's own question whether to replace what is there, titled as the dialog: yes.
    asks() { (($(mapped_titled "$(saving "${labels[3]}")" | wc -l) == 2)); }
    wait_until 5 asks || fail "the save dialog did not ask before replacing the link"
    keys alt+y
    wait_window "$refusal_title"
    keys Return
    wait_until 5 gone "$refusal_title" || fail "the refusal did not close"
    [ "$(cat "$out/precious")" = "not yours" ] || fail "a save went through another user's link"
    [ -L "$out/theirs.gpl" ] || fail "the other user's link was replaced"
fi
keys Escape
wait_until 5 gone "$export_title" || fail "Escape did not close the export"

# The dark twin of the page, from the colour check; applied, then the page given back.
open_popup
# Up from the end: the exit, About, help, the schemes, the colour check.
keys Up Up Up Up Up Return
wait_window "$check_title"
keys alt+d
wait_window "$twin_title"
# A button's letter clicks it a moment later, as a press and release: copy until it shows.
copies() {
    timeout 5 xdotool windowactivate --sync "$E2E_WIN" >/dev/null 2>&1 || true
    press_client 1 20 22
    wait_until 1 clipboard_is "$1"
}
# On 000099 black text has little contrast, and keeps as little, light on the dark blue.
readonly dark_body='<Body Bgcolor="#00094A" Text="#161616" Link="#0029C9" Vlink="#AB0000" Alink="#00B600">'
keys alt+k
wait_until 10 copies "$dark_body" ||
    fail "after the dark version was applied the background code label copies '$(clipboard_text)'"
wait_window "$twin_title"
keys alt+l
readonly light_body='<Body Bgcolor="#000099" Text="#000000" Link="#0000FF" Vlink="#C00000" Alink="#00C000">'
wait_until 10 copies "$light_body" ||
    fail "after the light version was applied the background code label copies '$(clipboard_text)'"

# The pair as one style sheet, each way.
wait_window "$twin_title"
keys alt+e
wait_window "$pair_title"
save_pair() {
    keys alt+s
    wait_window "$(saving "$1")"
    type_path "$2"
    wait_until 10 saved "$2" || fail "nothing was saved to $2"
    wait_window "$pair_title"
}
save_pair '@media (prefers-color-scheme: dark)' "$out/media.css"
check media "$out/media.css" "${page[@]}"
keys alt+f Down
save_pair 'light-dark()' "$out/light-dark.css"
check light-dark "$out/light-dark.css" "${page[@]}"
# The copy holds what the file holds, byte for byte.
clipboard_holds_file() {
    timeout 5 xclip -o -selection clipboard >"$E2E_TMP/clipboard" 2>/dev/null && cmp -s "$E2E_TMP/clipboard" "$1"
}
keys alt+c
wait_until 5 clipboard_holds_file "$out/light-dark.css" ||
    fail "the copy of light-dark() holds '$(clipboard_text)'"
