# shellcheck shell=bash
# Shared helpers of the splash tests; each test sources this after `set -euo pipefail`.
# Every test runs the real binary on an X server of its own, without a window manager, from
# a copy in a fresh temp directory, and kills all it started when it exits.

SPLASH_PIDS=()
SPLASH_TMP=

log() { printf '%s\n' "$*" >&2; }

fail() {
    log "FAIL: $*"
    exit 1
}

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || {
            log "SKIP: $tool is not installed"
            exit 77
        }
    done
}

# wait_until SECONDS COMMAND...: polls COMMAND every 0.05 s; fails when the deadline passes.
wait_until() {
    local deadline
    deadline=$(after "$1")
    shift
    until "$@"; do
        before "$deadline" || return 1
        sleep 0.05
    done
}

# Clock in milliseconds, for the splash's two-second steps.
now_ms() {
    local t=${EPOCHREALTIME/[.,]/}
    printf '%s\n' $((t / 1000))
}

# after SECONDS: the clock SECONDS (fractions allowed) from now; before T: true until then.
after() { printf '%s\n' $(($(now_ms) + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }'))); }
before() { (($(now_ms) < $1)); }

# sleep_until T: sleeps until the clock reaches T.
sleep_until() {
    local left=$(($1 - $(now_ms)))
    if ((left > 0)); then
        sleep "$(awk -v ms="$left" 'BEGIN { printf "%.3f", ms / 1000 }')"
    fi
}

# A child that has ended stays a zombie until it is waited for, and kill -0 still finds it.
is_running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [ "${stat:0:1}" != Z ]
}

is_gone() { ! is_running "$1"; }

cleanup() {
    local status=$?
    local index pid
    # Programs first, the X server last, so nothing sees its display vanish under it.
    for ((index = ${#SPLASH_PIDS[@]} - 1; index >= 0; index--)); do
        pid=${SPLASH_PIDS[index]}
        if is_running "$pid"; then
            kill -TERM "$pid" 2>/dev/null || true
        fi
    done
    for pid in "${SPLASH_PIDS[@]}"; do
        wait_until 3 is_gone "$pid" || kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if ((status != 0)) && [ -n "$SPLASH_TMP" ]; then
        local file
        for file in "$SPLASH_TMP"/*.log; do
            [ -s "$file" ] || continue
            log "--- last lines of ${file##*/}:"
            tail -n 20 "$file" >&2
        done
    fi
    if [ -n "$SPLASH_TMP" ] && [ -z "${SPLASH_KEEP:-}" ]; then
        rm -rf "$SPLASH_TMP"
    fi
}

# setup BINARY: a fresh temp directory with a copy of the program and a private environment;
# HOME and the config and runtime directories all point into it.
setup() {
    local binary=$1
    [ -x "$binary" ] || fail "no executable at $binary"
    require_tools Xvfb xdotool xwininfo import convert display awk
    SPLASH_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tintwell-splash.XXXXXX")
    trap cleanup EXIT
    trap 'exit 130' INT TERM
    APP_DIR=$SPLASH_TMP/app
    mkdir -p "$APP_DIR" "$SPLASH_TMP/home/.config"
    cp "$binary" "$APP_DIR/tintwell"
    export HOME=$SPLASH_TMP/home
    export XDG_CONFIG_HOME=$HOME/.config
    export TINTWELL_RUNTIME_DIR XDG_RUNTIME_DIR
    TINTWELL_RUNTIME_DIR=$(mktemp -d "$SPLASH_TMP/runtime.XXXXXX")
    XDG_RUNTIME_DIR=$(mktemp -d "$SPLASH_TMP/xdg-runtime.XXXXXX")
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY SESSION_MANAGER XAUTHORITY
}

# start_xvfb: a 1024x768 X server of our own on a free display; exports DISPLAY.
start_xvfb() {
    local fdfile=$SPLASH_TMP/displayfd
    : >"$fdfile"
    # Without -noreset the server resets, painting the desktop afresh, whenever its last
    # client leaves, as the tools between two steps do.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fdfile" \
        >>"$SPLASH_TMP/xvfb.log" 2>&1 &
    SPLASH_PIDS+=("$!")
    # The display number arrives, newline-terminated, once the server accepts clients.
    wait_until 10 grep -q '^[0-9][0-9]*$' "$fdfile" || fail "Xvfb did not start"
    DISPLAY=:$(head -n 1 "$fdfile")
    export DISPLAY
}

DESKTOP=885522

# paint_desktop: the root window in the desktop colour, checked on a screenshot, since
# ImageMagick's display reports failure even when it has set the background.
paint_desktop() {
    convert -size 8x8 "xc:#$DESKTOP" "$SPLASH_TMP/desktop.png"
    display -window root "$SPLASH_TMP/desktop.png" >>"$SPLASH_TMP/display.log" 2>&1 || true
    screenshot "$SPLASH_TMP/desktop-check.png"
    [ "$(count_other "$SPLASH_TMP/desktop-check.png" 0 0 1024 768 "$DESKTOP")" -eq 0 ] ||
        fail "the desktop did not take the colour #$DESKTOP"
}

# start_app [ARGS...]: runs the copied program from its own directory; sets APP_PID.
# shellcheck disable=SC2120
start_app() {
    local out=$SPLASH_TMP/app.${#SPLASH_PIDS[@]}.log
    (cd "$APP_DIR" && exec ./tintwell "$@") >"$out" 2>&1 &
    APP_PID=$!
    SPLASH_PIDS+=("$APP_PID")
}

# wait_exit PID SECONDS: waits for a child to end and sets EXIT_STATUS to its exit status.
# shellcheck disable=SC2034
wait_exit() {
    wait_until "$2" is_gone "$1" || fail "process $1 still runs after $2 s"
    EXIT_STATUS=0
    wait "$1" || EXIT_STATUS=$?
}

# Ids of the mapped top-level windows whose title is exactly TITLE (xdotool's match is a
# case-blind pattern, so the title is compared again).
mapped_titled() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true); do
        if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
            printf '%s\n' "$id"
        fi
    done
    return 0
}

main_is_mapped() { [ -n "$(mapped_titled Tintwell)" ]; }

# find_splash: true once a window titled "About" is mapped; sets SPLASH to its id.
find_splash() {
    SPLASH=$(mapped_titled About | head -n 1)
    [ -n "$SPLASH" ]
}

is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
splash_is_gone() { ! is_viewable "$SPLASH"; }

# Mapped windows titled "About" other than the splash SPLASH.
other_splashes() { mapped_titled About | grep -vx "$SPLASH" || true; }

# Ids of every mapped window of 280x200 pixels anywhere in the window tree.
mapped_splash_sized() {
    local id
    for id in $(xwininfo -root -tree 2>/dev/null | awk '$0 ~ / 280x200\+/ { print $1 }'); do
        if is_viewable "$id"; then
            printf '%s\n' "$id"
        fi
    done
    return 0
}

# Prints "X Y WIDTH HEIGHT" of a window in root coordinates.
geometry_of() {
    xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { x = $2 }
        /Absolute upper-left Y/ { y = $2 }
        /^ *Width/ { w = $2 }
        /^ *Height/ { h = $2 }
        END { printf "%d %d %d %d\n", x, y, w, h }'
}

screenshot() { import -window root "$1"; }

# crop IMAGE X Y W H OUT: a rectangle of an image as its own picture without alpha.
crop() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -alpha off "$6"
}

# count_other IMAGE X Y W H RRGGBB: how many pixels of the rectangle are not RRGGBB.
count_other() {
    crop "$1" "$2" "$3" "$4" "$5" "$SPLASH_TMP/count.png"
    convert -size "${4}x${5}" "xc:#$6" "$SPLASH_TMP/solid.png"
    differing "$SPLASH_TMP/count.png" "$SPLASH_TMP/solid.png"
}

# differing A B: how many pixels of two pictures of the same size differ.
differing() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}
