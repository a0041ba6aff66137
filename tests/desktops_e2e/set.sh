#!/usr/bin/env bash
# The program on a desktop users run, started by the test itself headless (desktop.sh), as a
# native Wayland client or as the program chooses with both displays named (XWayland): the
# platform chosen, the client size against the frame, the splash centred, 常に手前 enabled and
# kept above another window or disabled, a copy read back by another program, the About box
# shown and closed, a screen pick through the desktop's portal with a real click (or the
# failure message where the portal cannot pick), a later launch that brings the window
# forward or marks it, and the place saved and restored where the desktop allows it.
#   set.sh gnome|kwin|sway native|xwayland TINTWELL XTOOL WINPUT PROBE
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=../settings_e2e/lib.sh
source "$here/../settings_e2e/lib.sh"
# shellcheck source=desktop.sh
source "$here/desktop.sh"
desktop=$1 mode=$2 xtool=$4 winput=$5 probe=$6
e2e_setup "$3" xprop xwininfo xdotool timeout od convert
[ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit 2>/dev/null)" ] ||
    skip "Qt's Wayland platform (qt6-wayland) is not installed"
ST_INI=$E2E_APP_DIR/color.ini
ST_XTOOL=$xtool
E2E_POLL=0.1

# What the desktop itself allows, in each mode.
above=no place=left pick=portal
case $desktop/$mode in
gnome/xwayland | kwin/xwayland) above=yes place=restored ;;
sway/xwayland) place=centred ;;
esac
[ "$desktop" != sway ] || pick=failure

desktop_start "$desktop"
dk_start_input "$winput"
e2e_log "$desktop up: WAYLAND_DISPLAY=$WAYLAND_DISPLAY DISPLAY=$DISPLAY"

if [ "$mode" = native ]; then
    # Only the compositor: the program cannot choose XWayland.
    export E2E_RUN_AS="env -u DISPLAY -u QT_QPA_PLATFORM"
    qt_platform=wayland kind=wayland
else
    export E2E_RUN_AS="env -u QT_QPA_PLATFORM"
    qt_platform=xcb kind=x11
fi
QT_QPA_PLATFORM=$qt_platform read_screen_metrics

# client_rect: "X Y W H" of the main window's client area on the output.
client_rect() {
    if [ "$mode" = xwayland ]; then
        client_geometry "$E2E_WIN"
        return
    fi
    local x y w h
    read -r x y w h < <(dk_field Tintwell 3)
    if [ "$desktop" = gnome ]; then
        # Qt draws its own frame there, 3/30/3/3 around the client.
        echo "$((x + 3)) $((y + 30)) $((w - 6)) $((h - 33))"
    else
        echo "$x $y $w $h"
    fi
}

# click_client BUTTON X Y: a click at client pixel X Y of the main window.
click_client() {
    local cx cy _w _h
    read -r cx cy _w _h < <(client_rect)
    dk_click $((cx + $2)) $((cy + $3)) "$1"
}

# The frame the program fits its outer size to: what X11's window manager reports, Qt's own
# decoration on GNOME, nothing the program can know where a compositor frames a Wayland window.
expected_client_size() {
    local left=0 right=0 top=0 bottom=0
    if [ "$mode" = xwayland ]; then
        read -r left right top bottom < <(xprop -id "$E2E_WIN" _NET_FRAME_EXTENTS |
            sed -n 's/.* = *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/\1 \2 \3 \4/p') || true
    elif [ "$desktop" = gnome ]; then
        left=3 right=3 top=30 bottom=3
    fi
    local w=$((136 - ${left:-0} - ${right:-0})) h=$((547 - ${top:-0} - ${bottom:-0}))
    echo "$((w < 129 ? 129 : w)) $((h < 517 ? 517 : h))"
}

clipboard_now() {
    if [ "$mode" = xwayland ]; then
        clipboard_text
    else
        timeout 5 wl-paste -n 2>/dev/null || true
    fi
}
# clipboard_starts TEXT: the clipboard's text begins with TEXT.
clipboard_starts() { [[ "$(clipboard_now)" == "$1"* ]]; }

# open_menu: a right click on a free spot of the client area, above the scroll bar's column where
# the keyboard's focus mark may lie, opens the popup menu; the window is given the focus first,
# except on sway, whose XWayland then at times drops the right press.
open_menu() {
    local attempt
    for attempt in 1 2 3; do
        if [ "$desktop" != sway ]; then
            click_client 1 110 5
            sleep 0.3
        fi
        click_client 3 110 5
        sleep 0.6
        # Natively the compositor lists no popups; X11 shows the menu as a window of its own.
        [ "$mode" = xwayland ] || return 0
        wait_until 2 has_popups 1 && return 0
        # sway's XWayland at times drops a press that follows a focus change.
        e2e_log "no popup menu after the right click (attempt $attempt)"
    done
    fail "no popup menu opened"
}

window_gone() { dk_no_window "$1"; }

# move_to TITLE X Y: the desktop moves the window there, again if its own placement of a window
# just mapped came after the move.
moved_to() { [ "$(dk_field "$1" 2 | cut -d' ' -f1-2)" = "$2 $3" ]; }
move_to() {
    local _
    for _ in 1 2 3 4 5; do
        dk_move "$@"
        wait_until 1 moved_to "$@" && return 0
    done
    fail "$1 stays at $(dk_field "$1" 2), not moved to $2,$3"
}

# step WHAT: names the part of the set that runs, for the log of a failure.
step() { e2e_log "-- $*"; }

# --- Start: the splash, centred, then the main window ------------------------------------------
step "Start: the splash, centred, then the main window"
start_top=150 start_left=200
# shellcheck disable=SC2046 # the bytes as separate words
write_bytes "$ST_INI" $(record_bytes "$(twips $start_top "$ST_TPP_Y")" "$(twips $start_left "$ST_TPP_X")" ff 00 00 00)
start_app
wait_until 20 dk_has_window About || fail "no splash: the desktop lists $(dk_windows | cut -f1 | tr '\n' ' ')"
# A desktop may list a window before its first buffer gives it a size.
splash_has_size() { [ "$(dk_field About 2 | cut -d' ' -f3-4)" != "0 0" ]; }
wait_until 10 splash_has_size || fail "the splash never took a size"
read -r sx sy sw sh < <(dk_field About 2)
[ "$sw $sh" = "280 200" ] || fail "the splash is ${sw}x$sh"
# Centred across the output, and down it or down the work area below GNOME's top bar.
work_top=0
[ "$desktop" != gnome ] || work_top=$(dk_eval_value 'Main.layoutManager.getWorkAreaForMonitor(0).y')
centred_down() { (($1 == (DK_HEIGHT - 200) / 2 || $1 == work_top + (DK_HEIGHT - work_top - 200) / 2)); }
((sx == (DK_WIDTH - 280) / 2)) && centred_down "$sy" ||
    fail "the splash is at $sx,$sy, not centred on the ${DK_WIDTH}x$DK_HEIGHT output"
[ "$(dk_field About 4)" = "$kind" ] || fail "the splash is a $(dk_field About 4) window, expected $kind"

wait_until 20 dk_has_window Tintwell || fail "no main window after the splash"
main_pid=$E2E_APP_PID
[ "$(dk_field Tintwell 4)" = "$kind" ] ||
    fail "the program runs as a $(dk_field Tintwell 4) client, expected $kind"
if [ "$mode" = xwayland ]; then
    wait_main_window 10
fi
fitted() { [ "$(client_rect | cut -d' ' -f3-)" = "$(expected_client_size)" ]; }
wait_until 10 fitted ||
    fail "the client area is $(client_rect), expected the size $(expected_client_size)"
read -r fx fy _ _ < <(dk_field Tintwell 2)
case $place in
restored) ((fx == start_left && fy == start_top)) || fail "the window starts at $fx,$fy, not at the saved $start_left,$start_top" ;;
centred) ((fx == (DK_WIDTH - $(dk_field Tintwell 2 | cut -d' ' -f3)) / 2)) ||
    fail "sway put the new floating window at $fx,$fy, not centred" ;;
esac
e2e_log "main window: frame $(dk_field Tintwell 2), client $(client_rect)"
# The virtual keyboard's first key hands its keymap to the client, which closes a menu open then.
click_client 1 110 5
dk_keys Escape

# --- A copy, read back by another program -----------------------------------------------------
step "A copy, read back by another program"
click_client 1 24 22
wait_until 5 clipboard_starts '<Body Bgcolor="#FFFFFF" ' ||
    fail "the background code label copied '$(clipboard_now)'"

# --- 常に手前 -----------------------------------------------------------------------------------
step "常に手前"
# Down and Right open 設定; Up goes round to its last item, the colour-vision submenu, then the
# kept history, the rounding option and 常に手前, which the keys skip when it is disabled and
# land on 小文字でコピー.
open_menu
dk_keys Down Right
sleep 0.4
dk_keys Up Up Up Up Return
sleep 0.5
if [ "$above" = yes ]; then
    is_above() { [ "$(dk_field Tintwell 7)" = 1 ]; }
    wait_until 5 is_above || fail "常に手前 did not keep the window above: $(dk_window Tintwell)"
else
    sleep 0.5
    [ "$(dk_field Tintwell 7)" = 0 ] || fail "the window went above others"
fi

# --- Another window over ours ------------------------------------------------------------------
step "Another window over ours"
# A window of another program, put over ours and given the focus: then kept below it where 常に手前
# is on, and a later launch has something to bring ours forward from.
wl_env=(env -u DISPLAY QT_QPA_PLATFORM=wayland)
[ "$mode" = native ] || wl_env=(env QT_QPA_PLATFORM=xcb)
mkfifo "$E2E_TMP/probe.in"
sleep 600 >"$E2E_TMP/probe.in" &
E2E_PIDS+=("$!")
"${wl_env[@]}" "$probe" window <"$E2E_TMP/probe.in" >"$E2E_TMP/probe.out" 2>>"$E2E_TMP/probe.log" &
E2E_PIDS+=("$!")
wait_until 10 dk_has_window Probe || fail "the other window did not map"
read -r mx my _ _ < <(dk_field Tintwell 2)
if [ "$desktop" = sway ]; then
    # sway marks a window urgent whether covered or not, and keeps nothing above: beside ours,
    # since through its XWayland a press on a window another one overlaps at times gets lost.
    move_to Probe 600 100
else
    move_to Probe $((mx + 40)) $((my + 40))
fi
# Clicked where it does not overlap ours, which 常に手前 keeps above it.
read -r px py pw _ < <(dk_field Probe 2)
dk_click $((px + pw - 16)) $((py + 300))
probe_focused() { [ "$(dk_field Probe 5)" = 1 ]; }
wait_until 5 probe_focused || fail "the other window did not take the focus: $(dk_window Probe)"
if [ "$above" = yes ]; then
    # Stacked above: a screenshot shows our window's client where the other window overlaps it.
    stacked_above() {
        dk_screenshot "$E2E_TMP/stack.png"
        local cx cy _w _h
        read -r cx cy _w _h < <(client_rect)
        # The other window is filled 123456; our preview under it is white.
        [ "$(convert "$E2E_TMP/stack.png" -crop "1x1+$((cx + 100))+$((cy + 200))" -depth 8 txt:- |
            sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p')" = FFFFFF ]
    }
    wait_until 5 stacked_above || fail "the window with 常に手前 went below the other window"
fi

# --- A later launch ---------------------------------------------------------------------------
step "A later launch"
start_app /pas
wait_exit "$E2E_APP_PID" 10 "the later launch"
((E2E_STATUS == 0)) || fail "the later launch exited with $E2E_STATUS"
forward() { [ "$(dk_field Tintwell 5)" = 1 ] || [ "$(dk_field Tintwell 6)" = 1 ]; }
wait_until 5 forward || fail "the later launch neither focused nor marked the window: $(dk_window Tintwell)"
e2e_log "after the later launch: $(dk_window Tintwell | cut -f5,6 | tr '\t' ' ') (focused, wants attention)"
move_to Probe 600 100

# --- The About box ----------------------------------------------------------------------------
step "The About box"
open_menu
dk_keys Up Up Return
wait_until 10 dk_has_window About || fail "the About command showed no box"
read -r ax ay aw ah < <(dk_field About 2)
[ "$aw $ah" = "280 200" ] || fail "the About box is ${aw}x$ah"
# Its Ok button at client 205,134, 67 x 25.
read -r ax ay _ _ < <(dk_field About 3)
dk_click $((ax + 238)) $((ay + 146))
wait_until 5 window_gone About || fail "Ok did not close the About box"

# --- A pick from the screen -------------------------------------------------------------------
step "A pick from the screen"
# 画面から背景色を取る, the menu's fifth item (after the copies and the export), from the other
# window: its 123456 rounds to the web-safe 003366.
read -r px py pw _ < <(dk_field Probe 2)
open_menu
dk_keys Down Down Down Down Down Return
if [ "$pick" = portal ]; then
    picked='<Body Bgcolor="#003366" '
    sleep 2
    dk_click $((px + pw / 2)) $((py + 300))
    click_client 1 24 22
    wait_until 10 clipboard_starts "$picked" ||
        fail "after the pick the background code label copied '$(clipboard_now)'"
else
    failure_box() { [ "$(dk_windows | awk -F'\t' '$1 == "Tintwell"' | wc -l)" -ge 2 ]; }
    wait_until 10 failure_box || fail "no message after the failed pick: $(dk_windows | cut -f1 | tr '\n' ' ')"
    dk_keys Return
    no_failure_box() { ! failure_box; }
    wait_until 5 no_failure_box || fail "the message did not close"
fi

# --- The place, saved and restored -------------------------------------------------------------
step "The place, saved and restored"
# The outer corner as the program can know it: what X11 reports (sway tells no frame extents,
# so there it is the client's corner), or the compositor's frame natively.
outer_corner() {
    if [ "$mode" = xwayland ]; then
        frame_origin "$E2E_WIN"
    else
        dk_field Tintwell 2 | cut -d' ' -f1-2
    fi
}
dk_move Tintwell 300 120
sleep 1
read -r mx my < <(outer_corner)
open_menu
dk_keys Up Return
expect_clean_exit "$main_pid" "the program"
# The 小文字でコピー option changed where 常に手前 was disabled.
options="ff 00 00 ff"
[ "$above" = yes ] || options="ff 00 ff 00"
case $place in
left) saved=$(record_bytes "$(twips $start_top "$ST_TPP_Y")" "$(twips $start_left "$ST_TPP_X")" $options) ;;
*) saved=$(record_bytes "$(twips "$my" "$ST_TPP_Y")" "$(twips "$mx" "$ST_TPP_X")" $options) ;;
esac
expect_bytes "$ST_INI" 0 10 "$saved" "the record after a move to $mx,$my"
if [ "$place" = restored ]; then
    start_app /pas
    wait_until 20 dk_has_window Tintwell || fail "no window on the next run"
    wait_main_window 10
    back() { [ "$(outer_corner)" = "$mx $my" ]; }
    wait_until 5 back || fail "the next run is at $(outer_corner), not at $mx $my"
fi
e2e_log "$desktop $mode: all checks passed"
