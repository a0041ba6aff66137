#!/usr/bin/env bash
# The installed program, started through its link in bin/, opens the help installed beside
# the real executable: the menu's ヘルプ shows the page with its window picture, and under an
# English locale the English page with its own.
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

# help_shown TITLE PICTURE: the menu's Help opens a window titled TITLE that shows PICTURE.
help_shown() {
    local title=$1 picture=$2
    # Counted from the bottom, Help is the third item: Exit, About, Help.
    press_client 3 120 10
    wait_until 5 has_popups || fail "no popup menu"
    xdotool key Up Up Up Return
    has_help_window() { [ -n "$(mapped_titled "$title")" ]; }
    wait_until 10 has_help_window || fail "Help opened no window titled \"$title\""
    local help
    help=$(mapped_titled "$title" | head -n 1)

    # The preview in the picture is in a colour that the page has nowhere else, so its
    # pixels show that the picture loaded; a missing file or a broken picture path shows
    # none of them.
    local colour
    colour=$(convert "$picture" -alpha off -format '%[hex:p{60,150}]' info:)
    [[ $colour != FFFFFF && $colour != 000000 ]] ||
        fail "$picture shows its preview in $colour; take it on a coloured background"
    picture_shown() {
        import -window "$help" "$E2E_TMP/help.png" 2>/dev/null || return 1
        local count
        count=$(convert "$E2E_TMP/help.png" -alpha off -fill black +opaque "#$colour" \
            -fill white -opaque "#$colour" -format '%[fx:int(mean*w*h+0.5)]' info:)
        ((count > 1000))
    }
    wait_until 10 picture_shown || fail "the help window \"$title\" does not show $picture"
}

start_app /pas
wait_main_window 10
wait_first_paint
help_shown "Tintwell ヘルプ" "$prefix/lib/tintwell/window.png"

# Under an English locale the English help opens, with its own picture from en/.
terminate "$E2E_APP_PID"
wait_until 5 is_gone "$E2E_APP_PID" || fail "the program did not end"
E2E_LANG=en_US.UTF-8 start_app /pas
wait_main_window 10
wait_first_paint
help_shown "Tintwell Help" "$prefix/lib/tintwell/en/window.png"
