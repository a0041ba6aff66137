# Shared helpers of the settings-file tests; each test sources this after `set -euo pipefail`
# and is run as `test.sh TINTWELL XTOOL`. Every test runs the real binary, copied into a fresh
# temp directory, on an X server of its own, and kills all it started when it exits.
# shellcheck disable=SC2034 # the ST_ globals set here are read by the tests

ST_PIDS=()
ST_MOUNTS=()
ST_TMP=

st_log() { printf '%s\n' "$*" >&2; }

fail() {
    st_log "FAIL: $*"
    exit 1
}

skip() {
    st_log "SKIP: $*"
    exit 77
}

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
    done
}

# wait_until SECONDS COMMAND...: polls COMMAND every 0.05 s; fails when the deadline passes.
wait_until() {
    local deadline=$((${EPOCHREALTIME/[.,]/} + $1 * 1000000))
    shift
    until "$@"; do
        ((${EPOCHREALTIME/[.,]/} < deadline)) || return 1
        sleep 0.05
    done
}

# A child that has ended stays a zombie until it is waited for, and kill -0 still finds it.
is_running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [ "${stat:0:1}" != Z ]
}

is_gone() { ! is_running "$1"; }

terminate() {
    if is_running "$1"; then
        kill -TERM "$1" 2>/dev/null || true
    fi
}

st_cleanup() {
    local status=$?
    local index pid mount
    # Programs first, the X servers last, so nothing sees its display vanish under it.
    for ((index = ${#ST_PIDS[@]} - 1; index >= 0; index--)); do
        terminate "${ST_PIDS[index]}"
    done
    for pid in "${ST_PIDS[@]}"; do
        wait_until 3 is_gone "$pid" || kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    for mount in "${ST_MOUNTS[@]}"; do
        umount "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null || true
    done
    if ((status != 0)) && [ -n "$ST_TMP" ]; then
        local log
        for log in "$ST_TMP"/*.log; do
            [ -s "$log" ] || continue
            st_log "--- last lines of ${log##*/}:"
            tail -n 20 "$log" >&2
        done
    fi
    if [ -n "$ST_TMP" ] && [ -z "${ST_KEEP:-}" ]; then
        rm -rf "$ST_TMP"
    fi
}

# st_setup TINTWELL XTOOL: a fresh temp directory with a copy of the program in app/ and a
# private environment; HOME and the config and runtime directories all point into it.
st_setup() {
    [ -x "$1" ] || fail "no executable at $1"
    [ -x "$2" ] || fail "no executable at $2"
    ST_BINARY=$1
    ST_XTOOL=$2
    require_tools Xvfb xdotool xclip xprop xwininfo timeout od stat
    ST_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tintwell-settings.XXXXXX")
    trap st_cleanup EXIT
    trap 'exit 130' INT TERM
    ST_APP_DIR=$ST_TMP/app
    ST_INI=$ST_APP_DIR/color.ini
    mkdir -p "$ST_APP_DIR" "$ST_TMP/home/.config"
    cp "$ST_BINARY" "$ST_APP_DIR/tintwell"
    export HOME=$ST_TMP/home
    export XDG_CONFIG_HOME=$HOME/.config
    export TINTWELL_RUNTIME_DIR XDG_RUNTIME_DIR
    TINTWELL_RUNTIME_DIR=$(mktemp -d "$ST_TMP/runtime.XXXXXX")
    XDG_RUNTIME_DIR=$(mktemp -d "$ST_TMP/xdg-runtime.XXXXXX")
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY SESSION_MANAGER XAUTHORITY
}

# start_xvfb [ARGS...]: a 1024x768 X server of our own on a free display; exports DISPLAY.
start_xvfb() {
    local fdfile
    fdfile=$(mktemp "$ST_TMP/displayfd.XXXXXX")
    # -noreset: otherwise the server resets whenever its last client leaves, as each killed
    # or closed program may be, and a program connecting just then is turned away.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset "$@" 3>"$fdfile" \
        >>"$ST_TMP/xvfb.log" 2>&1 &
    ST_PIDS+=("$!")
    # The display number arrives, newline-terminated, once the server accepts clients.
    wait_until 10 grep -q '^[0-9][0-9]*$' "$fdfile" || fail "Xvfb did not start"
    DISPLAY=:$(head -n 1 "$fdfile")
    export DISPLAY
}

wm_is_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_wm() {
    require_tools openbox
    openbox --sm-disable >>"$ST_TMP/openbox.log" 2>&1 &
    ST_PIDS+=("$!")
    wait_until 10 wm_is_ready || fail "openbox did not take the display"
}

# Sets ST_TPP_X, ST_TPP_Y (twips per pixel) and ST_SCREEN_W, ST_SCREEN_H (pixels) from
# what Qt reports for this display, the numbers the program converts with.
read_screen_metrics() {
    local dpi_x dpi_y
    read -r dpi_x dpi_y ST_SCREEN_W ST_SCREEN_H < <("$ST_XTOOL" screen 2>>"$ST_TMP/xtool.log") ||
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
        printf "\\x$byte" >>"$file"
    done
}

# record_bytes TOP LEFT OPTION_HEX...: the 10 record bytes after the 00 08 marker.
record_bytes() {
    printf '00 08 %s %s %s' "$(le16 "$1")" "$(le16 "$2")" "${*:3}"
}

# start_app [ARGS...]: runs the copied program from its own directory; sets ST_APP_PID.
# ST_RUN_AS, when set, is a command prefix the program runs under (another user).
start_app() {
    local log=$ST_TMP/app.${#ST_PIDS[@]}.log
    # shellcheck disable=SC2086 # ST_RUN_AS is a word list on purpose
    (cd "$ST_APP_DIR" && exec ${ST_RUN_AS:-} ./tintwell "$@") >"$log" 2>&1 &
    ST_APP_PID=$!
    ST_PIDS+=("$ST_APP_PID")
}

# Prints the ids of mapped top-level windows titled exactly "Tintwell" (xdotool's
# name match ignores case, so the title is checked again).
tintwell_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Tintwell$' 2>/dev/null || true); do
        if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "Tintwell" ]; then
            printf '%s\n' "$id"
        fi
    done
    return 0
}

count_tintwell_windows() { tintwell_windows | wc -l; }

has_tintwell_window() { [ "$(count_tintwell_windows)" -ge 1 ]; }

no_tintwell_window() { [ "$(count_tintwell_windows)" -eq 0 ]; }

# wait_main_window [SECONDS]: waits for the window to map; sets ST_WIN.
wait_main_window() {
    wait_until "${1:-10}" has_tintwell_window || fail "no window titled \"Tintwell\" mapped"
    ST_WIN=$(tintwell_windows | head -n 1)
}

# Prints "X Y" of a window's client area in root coordinates.
client_origin() {
    xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { x = $2 }
        /Absolute upper-left Y/ { y = $2 }
        END { printf "%d %d\n", x, y }'
}

# Prints "X Y" of a window's outer top-left: the client less the frame the window manager
# put around it (none without a window manager).
frame_origin() {
    local x y left=0 top=0
    read -r x y < <(client_origin "$1")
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

# A WM_DELETE_WINDOW for the window, through the window manager when one runs.
request_close() { "$ST_XTOOL" close "$1" 2>>"$ST_TMP/xtool.log"; }

# Openbox's stock binding: alt+F4 runs its Close action on the focused window.
close_by_keyboard() {
    timeout 5 xdotool windowactivate --sync "$1" || fail "the window could not be activated"
    xdotool key --clearmodifiers alt+F4
}

# press_client BUTTON X Y: a click of BUTTON at client pixel (X, Y) of a window.
press_client() {
    local ox oy
    read -r ox oy < <(client_origin "$1")
    xdotool mousemove $((ox + $3)) $((oy + $4)) click "$2"
}

# wait_exit PID SECONDS [WHAT]: waits for a child to end and sets ST_STATUS to its exit status.
wait_exit() {
    wait_until "$2" is_gone "$1" || fail "${3:-process $1} still runs $2 s after it was asked to end"
    ST_STATUS=0
    wait "$1" || ST_STATUS=$?
}

# run_and_close [SECONDS]: starts the program with /pas, waits for its window, closes it
# through the window manager or directly, and expects a clean exit.
run_and_close() {
    start_app /pas
    wait_main_window "${1:-10}"
    request_close "$ST_WIN"
    wait_exit "$ST_APP_PID" 10
    ((ST_STATUS == 0)) || fail "the program exited with status $ST_STATUS"
}

# expect_bytes FILE OFFSET COUNT HEX WHAT
expect_bytes() {
    local got
    got=$(hex_bytes "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "$5: bytes $2..$(($2 + $3 - 1)) are '$got', expected '$4'"
}
