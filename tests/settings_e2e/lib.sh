# shellcheck shell=bash
# Helpers of the settings-file tests on top of the end-to-end tests' own; each test sources
# this after `set -euo pipefail` and is run as `test.sh TINTWELL XTOOL`.
# shellcheck disable=SC2034 # the ST_ globals set here are read by the tests

# shellcheck source=../support/e2e.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e.sh"

# A closed program writes its record within milliseconds; a finer poll keeps the runs short.
E2E_POLL=0.05

# st_setup TINTWELL XTOOL: e2e_setup with the tools these tests drive; ST_INI is the
# program's color.ini beside its copy.
st_setup() {
    [ -x "$2" ] || fail "no executable at $2"
    ST_BINARY=$1
    ST_XTOOL=$2
    e2e_setup "$ST_BINARY" Xvfb xdotool xclip xprop xwininfo timeout od stat
    ST_INI=$E2E_APP_DIR/color.ini
}

# Sets ST_TPP_X, ST_TPP_Y (twips per pixel) and ST_SCREEN_W, ST_SCREEN_H (pixels) from
# what Qt reports for this display, the numbers the program converts with.
read_screen_metrics() {
    local dpi_x dpi_y
    read -r dpi_x dpi_y ST_SCREEN_W ST_SCREEN_H < <("$ST_XTOOL" screen 2>>"$E2E_TMP/xtool.log") ||
        fail "xtool could not read the screen"
    ST_TPP_X=$(awk -v d="$dpi_x" 'BEGIN { print 1440 / d }')
    ST_TPP_Y=$(awk -v d="$dpi_y" 'BEGIN { print 1440 / d }')
}

# twips PIXELS TPP: nearest whole twips, halves to even (printf rounds that way).
twips() { awk -v p="$1" -v t="$2" 'BEGIN { printf "%.0f\n", p * t }'; }

# le16 VALUE: the two bytes of a signed 16-bit value, little-endian, as hex "lo hi".
le16() { printf '%02x %02x' $(($1 & 255)) $((($1 >> 8) & 255)); }

# hex_bytes FILE [OFFSET [COUNT]]: the bytes as lower-case hex pairs separated by spaces.
hex_bytes() {
    local args=(-An -v -tx1 -j "${2:-0}")
    [ -z "${3:-}" ] || args+=(-N "$3")
    od "${args[@]}" "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

# write_bytes FILE HEX...: replaces FILE's content with the given hex bytes.
write_bytes() {
    local file=$1 byte
    shift
    : >"$file"
    for byte in "$@"; do
        printf '%b' "\\x$byte" >>"$file"
    done
}

# record_bytes TOP LEFT OPTION_HEX...: the 10 record bytes after the 00 08 marker.
record_bytes() {
    printf '00 08 %s %s %s' "$(le16 "$1")" "$(le16 "$2")" "${*:3}"
}

# expect_bytes FILE OFFSET COUNT HEX WHAT
expect_bytes() {
    local got
    got=$(hex_bytes "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "$5: bytes $2..$(($2 + $3 - 1)) are '$got', expected '$4'"
}

# Prints "X Y" of a window's outer top-left: the client less the frame the window manager
# put around it (none without a window manager).
frame_origin() {
    local x y left=0 top=0
    read -r x y _ _ < <(client_geometry "$1")
    read -r left _ top _ < <(xprop -id "$1" _NET_FRAME_EXTENTS |
        sed -n 's/.* = *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/\1 \2 \3 \4/p') ||
        true
    echo "$((x - ${left:-0})) $((y - ${top:-0}))"
}

# near X0 Y0 X1 Y1: whether two points are at most one pixel apart on each axis.
near() {
    local dx=$(($1 - $3)) dy=$(($2 - $4))
    ((dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1))
}

# move_to X Y: moves the window and waits until the frame has settled somewhere new; ST_X and
# ST_Y are where it is then.
move_to() {
    local before
    before=$(frame_origin "$E2E_WIN")
    xdotool windowmove "$E2E_WIN" "$1" "$2"
    # shellcheck disable=SC2317 # called through wait_until
    moved() { [ "$(frame_origin "$E2E_WIN")" != "$before" ]; }
    wait_until 5 moved || fail "xdotool windowmove $1 $2 did not move the window"
    read -r ST_X ST_Y < <(frame_origin "$E2E_WIN")
}

# expect_at X Y WHAT: the frame is at (X, Y), give or take a pixel.
expect_at() {
    local x y
    read -r x y < <(frame_origin "$E2E_WIN")
    near "$x" "$y" "$1" "$2" || fail "$3: the window is at $x $y, expected $1 $2"
}

# A WM_DELETE_WINDOW for the window, through the window manager when one runs.
request_close() { "$ST_XTOOL" close "$1" 2>>"$E2E_TMP/xtool.log"; }

# Openbox's stock binding: alt+F4 runs its Close action on the focused window.
close_by_keyboard() {
    timeout 5 xdotool windowactivate --sync "$1" || fail "the window could not be activated"
    xdotool key --clearmodifiers alt+F4
}

# Close waits allow 10 s: a closed program once still ran after 5 s, for no known reason.
readonly ST_CLOSE_SECONDS=10

# expect_clean_exit PID WHAT: waits for a program that was asked to end, or ends by itself, to
# exit with status 0.
expect_clean_exit() {
    # Whether its window is still mapped tells a lost close request from a stalled shutdown.
    wait_until "$ST_CLOSE_SECONDS" is_gone "$1" ||
        fail "$2 still runs after $ST_CLOSE_SECONDS s; mapped Tintwell windows:" \
            "$(tintwell_windows | tr '\n' ' ')input focus: $(xdotool getwindowfocus -f 2>&1)"
    wait_exit "$1" 0 "$2"
    ((E2E_STATUS == 0)) || fail "$2 exited with status $E2E_STATUS"
}

# run_and_close: starts the program with /pas, waits for its window, closes it through the
# window manager or directly, and expects a clean exit.
run_and_close() {
    start_app /pas
    wait_main_window 10
    request_close "$E2E_WIN"
    expect_clean_exit "$E2E_APP_PID" "the program"
}
