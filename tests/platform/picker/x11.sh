#!/usr/bin/env bash
# The X11 picker in Xvfb, with a session bus that has no portal, so the desktop picker falls
# back to its pointer grab: real clicks by xdotool on a painted root, the loupe on a
# screenshot, and the grabs checked free afterwards by another client.
#   x11.sh PROBE X11_TOOL CASE
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
pk_setup "$1" "$2" Xvfb xdotool xsetroot xwininfo dbus-daemon
case_name=$3

export QT_QPA_PLATFORM=xcb
start_xvfb 24
start_bus

# pick_at TAG X Y [BUTTON]: a pick ended by a click at a root position.
pick_at() {
    pick "$1"
    expect_grabbed
    expect 'loupe shown 0x[0-9a-f]+'
    PK_LOUPE=${PK_LINE#loupe shown }
    click_root "$2" "$3" "${4:-1}"
}

# The loupe's outer corner and size, from the server.
loupe_geometry() { client_geometry "$PK_LOUPE"; }

loupe_at() { [ "$(loupe_geometry | cut -d' ' -f1,2)" = "$1 $2" ]; }

# Where the second monitor starts, when the test made two.
PK_MONITOR_SPLIT=

# expect_loupe_beside X Y SCALE: the loupe is placed by the pointer at X Y, in physical
# pixels: below right, or above left where it would leave the pointer's monitor.
expect_loupe_beside() {
    local x=$1 y=$2 scale=$3 width height left=0 right=$E2E_SCREEN_WIDTH
    if [ -n "$PK_MONITOR_SPLIT" ]; then
        if ((x < PK_MONITOR_SPLIT)); then
            right=$PK_MONITOR_SPLIT
        else
            left=$PK_MONITOR_SPLIT
        fi
    fi
    width=$((88 * scale))
    height=$((104 * scale))
    local want_x=$((x + 24)) want_y=$((y + 24))
    ((want_x + width <= right)) || want_x=$((x - 24 - width))
    ((want_x >= left)) || want_x=$left
    ((want_y + height <= E2E_SCREEN_HEIGHT)) || want_y=$((y - 24 - height))
    ((want_y >= 0)) || want_y=0
    wait_until 5 loupe_at "$want_x" "$want_y" ||
        fail "the loupe is at $(loupe_geometry), expected $want_x $want_y for the pointer at $x $y"
    read -r _ _ got_w got_h < <(loupe_geometry)
    [ "$got_w $got_h" = "$width $height" ] ||
        fail "the loupe is ${got_w}x$got_h, expected ${width}x$height at scale $scale"
}

# loupe_mismatch X Y SCALE: prints the first of the loupe's magnified pixels that does not show
# the root pixel it stands for around X Y (the root painted by paint-coordinates), or nothing.
loupe_mismatch() {
    local x=$1 y=$2 scale=$3 lx ly
    read -r lx ly _ _ < <(loupe_geometry)
    import -window root "$E2E_TMP/screen.png"
    convert "$E2E_TMP/screen.png" -crop "$((88 * scale))x$((88 * scale))+$lx+$ly" +repage \
        -alpha off -depth 8 txt:- >"$E2E_TMP/loupe.txt"
    local column row at want got
    for ((row = 0; row < 11; row++)); do
        for ((column = 0; column < 11; column++)); do
            at="$(((column * 8 + 4) * scale)),$(((row * 8 + 4) * scale)):"
            want=$(coordinate_code $((x - 5 + column)) $((y - 5 + row)))
            got=$(awk -v at="$at" '$1 == at { sub(/^#/, "", $3); print substr($3, 1, 6); exit }' \
                "$E2E_TMP/loupe.txt")
            if [ "$got" != "$want" ]; then
                echo "cell $column,$row is $got, not $want"
                return
            fi
        done
    done
}

loupe_shows() { [ -z "$(loupe_mismatch "$@")" ]; }

expect_loupe_shows() {
    wait_until 5 loupe_shows "$@" || fail "the loupe around $1 $2: $(loupe_mismatch "$@")"
}

# exact_pick X Y SCALE: with the coordinate-painted root, the click at X Y picks that very pixel,
# and the loupe showed the pixels around it beside the pointer.
exact_pick() {
    local x=$1 y=$2 scale=$3
    pick 1
    expect_grabbed
    expect 'loupe shown 0x[0-9a-f]+'
    PK_LOUPE=${PK_LINE#loupe shown }
    xdotool mousemove "$x" "$y"
    expect_loupe_beside "$x" "$y" "$scale"
    expect_loupe_shows "$x" "$y" "$scale"
    xdotool click 1
    expect "picked 1 $(coordinate_code "$x" "$y")"
    expect_released
    expect "loupe hidden"
}

case $case_name in
root)
    xsetroot -solid '#123456'
    start_probe desktop
    expect "available yes"
    expect_ready
    pick_at 1 700 500
    expect "picked 1 123456"
    expect_released
    expect "loupe hidden"
    expect_no_outcome 0.3
    # Any button picks.
    pick_at 2 10 700 3
    expect "picked 2 123456"
    expect_released
    pick_at 3 1000 20 2
    expect "picked 3 123456"
    expect_released
    ;;
own_window)
    xsetroot -solid '#123456'
    start_probe desktop 2A7FD4
    expect_ready
    read -r wx wy ww wh < <(client_geometry "$PK_WINDOW")
    pick_at 1 $((wx + ww / 2)) $((wy + wh / 2))
    expect "picked 1 2A7FD4"
    expect_released
    is_viewable "$PK_WINDOW" || fail "the probe's window went away"
    ;;
escape)
    xsetroot -solid '#123456'
    start_probe desktop
    expect_ready
    pick 1
    expect_grabbed
    expect 'loupe shown 0x[0-9a-f]+'
    xdotool key Escape
    expect "cancelled 1"
    expect_released "after Escape"
    expect "loupe hidden"
    pick_at 2 300 300
    expect "picked 2 123456"
    ;;
keys)
    # By the keyboard alone: the arrows move the pointer itself, and the loupe with it; the
    # colour under it is told once it rests; Return takes it, Space too.
    "$PK_X11_TOOL" paint-coordinates
    start_probe desktop
    expect_ready
    xdotool mousemove 300 200
    pick 1
    expect_grabbed
    expect 'loupe shown 0x[0-9a-f]+'
    PK_LOUPE=${PK_LINE#loupe shown }
    expect "pointed 1 $(coordinate_code 300 200)"
    xdotool key --delay 20 Right Right Right shift+Down Up
    expect "pointed 1 $(coordinate_code 303 209)"
    [ "$(xdotool getmouselocation --shell | head -n 2 | tr '\n' ' ')" = "X=303 Y=209 " ] ||
        fail "the pointer is at $(xdotool getmouselocation), not 303 209"
    expect_loupe_beside 303 209 1
    expect_loupe_shows 303 209 1
    xdotool key Return
    expect "picked 1 $(coordinate_code 303 209)"
    expect_released "after Return"
    expect "loupe hidden"
    pick 2
    expect_grabbed
    xdotool key --delay 20 shift+Left space
    expect "picked 2 $(coordinate_code 293 209)"
    expect_released "after Space"
    ;;
exact)
    "$PK_X11_TOOL" paint-coordinates
    start_probe desktop
    expect_ready
    exact_pick 301 222 1
    exact_pick 1010 760 1
    ;;
scale2)
    "$PK_X11_TOOL" paint-coordinates
    export QT_SCALE_FACTOR=2
    start_probe desktop
    expect_ready
    # Odd places, which positions rounded to device-independent pixels would miss.
    exact_pick 333 517 2
    exact_pick 1015 5 2
    ;;
monitors | monitors_scale2)
    require_tools xrandr
    xrandr --setmonitor LEFT 512/135x768/203+0+0 screen >/dev/null
    xrandr --setmonitor RIGHT 512/135x768/203+512+0 none >/dev/null
    PK_MONITOR_SPLIT=512
    "$PK_X11_TOOL" paint-coordinates
    scale=1
    if [ "$case_name" = monitors_scale2 ]; then
        scale=2
        export QT_SCALE_FACTOR=2
    fi
    start_probe desktop
    expect_ready
    exact_pick 777 401 "$scale"
    exact_pick 513 111 "$scale"
    exact_pick 97 643 "$scale"
    # Near the edge between the two: the loupe stays on the pointer's monitor.
    exact_pick 450 600 "$scale"
    ;;
focus_loss)
    xsetroot -solid '#123456'
    start_probe desktop
    expect_ready
    xdotool windowfocus --sync "$PK_WINDOW"
    pick 1
    expect_grabbed
    # The loupe first: only a loupe that was seen can be seen to go.
    expect 'loupe shown 0x[0-9a-f]+'
    root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
    xdotool windowfocus "$root"
    expect "cancelled 1"
    expect_released "after the focus left"
    expect "loupe hidden"
    ;;
grab_taken)
    xsetroot -solid '#123456'
    start_probe desktop
    expect_ready
    "$PK_X11_TOOL" hold 30 >"$E2E_TMP/holder.out" 2>>"$E2E_TMP/holder.log" &
    holder=$!
    E2E_PIDS+=("$holder")
    wait_until 5 grep -qx holding "$E2E_TMP/holder.out" || fail "x11_tool could not grab"
    pick 1
    expect "failed 1 other"
    # What the picker did get is let go.
    expect_grabs "pointer taken keyboard free" "after the failed grab"
    terminate "$holder"
    wait_until 5 is_gone "$holder" || fail "x11_tool does not end"
    pick_at 2 500 500
    expect "picked 2 123456"
    expect_released
    ;;
menu)
    xsetroot -solid '#123456'
    start_probe desktop
    expect_ready
    say menu
    expect 'menu [0-9]+ [0-9]+'
    read -r _ mx my <<<"$PK_LINE"
    click_root "$mx" "$my"
    expect "started 9"
    # The grab outlives the menu that started it.
    sleep 0.3
    expect_grabbed "after the menu closed"
    click_root 900 700
    expect "picked 9 123456"
    expect_released
    ;;
second_start)
    xsetroot -solid '#123456'
    start_probe desktop
    expect_ready
    pick 1
    expect_grabbed
    say "pick 2"
    expect refused
    click_root 600 400
    expect "picked 1 123456"
    expect_no_outcome 0.5
    expect_released
    ;;
abandon)
    xsetroot -solid '#123456'
    start_probe desktop
    expect_ready
    pick 1
    expect_grabbed
    expect 'loupe shown 0x[0-9a-f]+'
    say cancel
    expect cancel
    expect_released "after the program gave up"
    expect "loupe hidden"
    expect_no_outcome 0.3
    pick_at 2 600 400
    expect "picked 2 123456"
    ;;
*) fail "unknown case $case_name" ;;
esac
say quit
wait_exit "$PK_PROBE_PID" 5 "the probe"
((E2E_STATUS == 0)) || fail "the probe exited with $E2E_STATUS"
