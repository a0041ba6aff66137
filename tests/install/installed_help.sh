#!/usr/bin/env bash
# The installed program, started through its link in bin/, opens the help installed beside
# the real executable: the menu's ヘルプ shows the page with its window picture.
# Usage: installed_help.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1 build=$2
source "$(dirname "$0")/../support/e2e.sh"

# e2e_setup wants a program to copy; the copy is not used, the installed tree is.
e2e_setup "$build/tintwell"
prefix=$E2E_TMP/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"
E2E_APP_DIR=$E2E_TMP/elsewhere
mkdir -p "$E2E_APP_DIR"
ln -s "$prefix/bin/tintwell" "$E2E_APP_DIR/tintwell"

start_xvfb 24
start_app /pas
wait_main_window 10
wait_first_paint

help_windows() { mapped_titled "Tintwell ヘルプ"; }
has_help_window() { [ -n "$(help_windows)" ]; }

# Counted from the bottom, ヘルプ is the third item: 終了, About, ヘルプ.
press_client 3 120 10
wait_until 5 has_popups || fail "no popup menu"
xdotool key Up Up Up Return
wait_until 10 has_help_window || fail "ヘルプ opened no window titled \"Tintwell ヘルプ\""
help=$(help_windows | head -n 1)

# The preview in the picture is in a colour that the page has nowhere else, so its pixels
# show that the picture loaded; a missing file or a broken picture path shows none of them.
picture=$prefix/lib/tintwell/window.png
colour=$(convert "$picture" -alpha off -format '%[hex:p{60,150}]' info:)
[[ $colour != FFFFFF && $colour != 000000 ]] ||
    fail "window.png shows its preview in $colour; take it on a coloured background"
picture_shown() {
    import -window "$help" "$E2E_TMP/help.png" 2>/dev/null || return 1
    local count
    count=$(convert "$E2E_TMP/help.png" -alpha off -fill black +opaque "#$colour" \
        -fill white -opaque "#$colour" -format '%[fx:int(mean*w*h+0.5)]' info:)
    ((count > 1000))
}
wait_until 10 picture_shown || fail "the help window does not show window.png"
