#!/usr/bin/env bash
# The menu's always-on-top command switches the window manager's "above" state on and off
# and leaves the window where it is.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1"
open_program --wm

has_popups() { (($(count_popups) >= $1)); }
no_popups() { (($(count_popups) == 0)); }
is_above() { xprop -id "$E2E_WIN" _NET_WM_STATE | grep -q '_NET_WM_STATE_ABOVE'; }
is_not_above() { ! is_above; }

# Right press on a free spot of the client area, then the submenu "設定" (first item)
# and in it "常に手前" (after "Webセーフ色に丸める", "履歴を保存する" and the last item,
# "色覚シミュレーション", going up).
choose_always_on_top() {
    press_client 3 120 10
    wait_until 5 has_popups 1 || fail "no popup menu"
    xdotool key Down Right
    wait_until 5 has_popups 2 || fail "the submenu did not open"
    xdotool key Up Up Up Up Return
    wait_until 5 no_popups || fail "the menu stayed open"
}

# The window fits its outer size (136 x 547 at 15 twips a pixel) to the frame once the window
# manager reports the frame, which a slow build sees only after the window maps.
outer_is_fitted() {
    local w h left=0 right=0 top=0 bottom=0
    read -r _ _ w h < <(client_geometry "$E2E_WIN")
    read -r left right top bottom < <(xprop -id "$E2E_WIN" _NET_FRAME_EXTENTS |
        sed -n 's/.* = *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/\1 \2 \3 \4/p') ||
        true
    ((w + ${left:-0} + ${right:-0} == 136 && h + ${top:-0} + ${bottom:-0} == 547))
}

is_not_above || fail "the window starts above the others"
wait_until 10 outer_is_fitted || fail "the window's outer size is not 136 x 547: $(client_geometry "$E2E_WIN")"
before=$(client_geometry "$E2E_WIN")
choose_always_on_top
wait_until 5 is_above || fail "choosing 常に手前 did not set _NET_WM_STATE_ABOVE"
[ "$(client_geometry "$E2E_WIN")" = "$before" ] ||
    fail "the window moved from $before to $(client_geometry "$E2E_WIN")"
choose_always_on_top
wait_until 5 is_not_above || fail "choosing 常に手前 again kept _NET_WM_STATE_ABOVE"
[ "$(client_geometry "$E2E_WIN")" = "$before" ] ||
    fail "the window moved from $before to $(client_geometry "$E2E_WIN")"
