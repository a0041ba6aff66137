# shellcheck shell=bash
# The helpers every end-to-end test shares (tests/e2e, tests/settings_e2e, tests/splash_e2e and
# the folder libraries on top of this); each test sources this after `set -euo pipefail`.
# Every test runs the real binary on an X server of its own, from a copy in a fresh temp
# directory, and kills all it started when it exits.

E2E_PIDS=()
# File systems a test mounted in its temp directory; unmounted once its programs have ended.
E2E_MOUNTS=()
E2E_TMP=

e2e_log() { printf '%s\n' "$*" >&2; }

fail() {
    e2e_log "FAIL: $*"
    exit 1
}

# Exit with CTest's skip code.
skip() {
    e2e_log "SKIP: $*"
    exit 77
}

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
    done
}

# The wall clock in milliseconds, for timings finer than SECONDS.
now_ms() {
    local t=${EPOCHREALTIME/[.,]/}
    printf '%s\n' $((t / 1000))
}

# after SECONDS: the clock SECONDS (fractions to the millisecond) from now; before T: true
# until then.
after() {
    local whole=${1%.*} fraction=
    [[ $1 != *.* ]] || fraction=${1#*.}
    fraction=${fraction}000
    printf '%s\n' $(($(now_ms) + 10#${whole:-0} * 1000 + 10#${fraction:0:3}))
}
before() { (($(now_ms) < $1)); }

# sleep_until T: sleeps until the clock reaches T.
sleep_until() {
    local left=$(($1 - $(now_ms)))
    if ((left > 0)); then
        sleep "$((left / 1000)).$(printf '%03d' $((left % 1000)))"
    fi
}

# wait_until SECONDS COMMAND...: polls COMMAND every E2E_POLL seconds (0.1 unless set);
# fails when the deadline passes. SECONDS may have a fraction.
wait_until() {
    local deadline
    deadline=$(after "$1")
    shift
    until "$@"; do
        before "$deadline" || return 1
        sleep "${E2E_POLL:-0.1}"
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

e2e_cleanup() {
    local status=$?
    local index pid mount
    # Programs first, the X server last, so nothing sees its display vanish under it.
    for ((index = ${#E2E_PIDS[@]} - 1; index >= 0; index--)); do
        terminate "${E2E_PIDS[index]}"
    done
    for pid in "${E2E_PIDS[@]}"; do
        wait_until 3 is_gone "$pid" || kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    for mount in "${E2E_MOUNTS[@]}"; do
        umount "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null || true
    done
    if ((status != 0)) && [ -n "$E2E_TMP" ]; then
        local log
        for log in "$E2E_TMP"/*.log; do
            [ -s "$log" ] || continue
            e2e_log "--- last lines of ${log##*/}:"
            tail -n 20 "$log" >&2
        done
    fi
    if [ -n "$E2E_TMP" ] && [ -z "${E2E_KEEP:-}" ]; then
        rm -rf "$E2E_TMP"
    fi
}

# e2e_setup BINARY [TOOL...]: a fresh temp directory with a copy of the program and a
# private environment; HOME and the config and runtime directories all point into it. The
# TOOLs are those the test drives; without them, those the helpers here use.
e2e_setup() {
    local binary=$1
    shift
    [ -x "$binary" ] || fail "no executable at $binary"
    if (($# == 0)); then
        set -- Xvfb xdotool xclip xprop xwininfo import convert timeout
    fi
    require_tools "$@"
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tintwell-e2e.XXXXXX")
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    E2E_APP_DIR=$E2E_TMP/app
    mkdir -p "$E2E_APP_DIR" "$E2E_TMP/home/.config"
    cp "$binary" "$E2E_APP_DIR/tintwell"
    export HOME=$E2E_TMP/home
    export XDG_CONFIG_HOME=$HOME/.config
    export TINTWELL_RUNTIME_DIR
    TINTWELL_RUNTIME_DIR=$(new_private_dir runtime)
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(new_private_dir xdg-runtime)
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY SESSION_MANAGER XAUTHORITY
}

# A new 0700 directory in the temp directory; prints its path.
new_private_dir() {
    mktemp -d "$E2E_TMP/$1.XXXXXX"
}

x_answers() { xprop -root WM_NAME >/dev/null 2>&1; }

readonly E2E_SCREEN_WIDTH=1024 E2E_SCREEN_HEIGHT=768

# start_xvfb DEPTH [XVFB_OPTION...]: an X server of our own on a free display; exports
# DISPLAY. Always -noreset: otherwise the server resets whenever its last client leaves, as
# the tools between two steps do, refusing a program that connects meanwhile and painting
# the desktop afresh.
start_xvfb() {
    local depth=$1
    shift
    local fdfile
    # A file of each server's own, since a test may start several of one depth.
    fdfile=$(mktemp "$E2E_TMP/displayfd.$depth.XXXXXX")
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT}x$depth" \
        -nolisten tcp -noreset "$@" 3>"$fdfile" >>"$E2E_TMP/xvfb.log" 2>&1 &
    local pid=$!
    E2E_PIDS+=("$pid")
    E2E_XVFB_PID=$pid
    # Xvfb picks a free display and writes its number once it listens.
    wait_until 10 grep -q '^[0-9][0-9]*$' "$fdfile" || fail "Xvfb (depth $depth) did not start"
    DISPLAY=:$(head -n 1 "$fdfile")
    export DISPLAY
    local alive=no
    wait_until 10 x_answers || {
        is_running "$pid" && alive=yes
        fail "Xvfb on $DISPLAY (depth $depth, still running: $alive) takes no clients"
    }
}

# The system's python3 (the first on PATH may be another interpreter, without the system's
# bindings) and the accessibility bus's launcher.
readonly E2E_PYTHON=/usr/bin/python3 E2E_ATSPI_LAUNCHER=/usr/libexec/at-spi-bus-launcher

# need_atspi [MODULE...]: skips the test without at-spi2-core or without the system python's
# pyatspi and the modules named.
need_atspi() {
    [ -x "$E2E_ATSPI_LAUNCHER" ] || skip "at-spi2-core is not installed"
    local modules
    modules=$(printf ', %s' pyatspi "$@")
    "$E2E_PYTHON" -c "import ${modules:2}" 2>/dev/null || skip "python3 cannot import ${modules:2}"
}

# start_session_bus [standard]: a session bus of this test's own, exported as
# DBUS_SESSION_BUS_ADDRESS. Bare, it has no service folders, so nothing installed starts on
# it; "standard" takes the system's session configuration, which starts dconf and the
# accessibility bus on demand.
start_session_bus() {
    if [ "${1:-}" = standard ]; then
        dbus-daemon --session --address="unix:path=$E2E_TMP/session-bus" --nofork \
            --print-address=1 >"$E2E_TMP/bus.address" 2>>"$E2E_TMP/dbus.log" &
    else
        cat >"$E2E_TMP/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$E2E_TMP/session-bus</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
        dbus-daemon --config-file="$E2E_TMP/session.conf" --nofork --print-address=1 \
            >"$E2E_TMP/bus.address" 2>>"$E2E_TMP/dbus.log" &
    fi
    E2E_PIDS+=("$!")
    bus_is_up() { [ -s "$E2E_TMP/bus.address" ]; }
    wait_until 5 bus_is_up || fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/bus.address")
    export DBUS_SESSION_BUS_ADDRESS
}

# The accessibility bus beside the session bus, under this test's HOME.
start_atspi_bus() {
    "$E2E_ATSPI_LAUNCHER" --launch-immediately >>"$E2E_TMP/at-spi.log" 2>&1 &
    E2E_PIDS+=("$!")
}

# Ends the X server started last and the programs started after it.
stop_xvfb() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        if [ "$pid" != "$E2E_XVFB_PID" ]; then
            terminate "$pid"
        fi
    done
    terminate "$E2E_XVFB_PID"
    wait_until 5 is_gone "$E2E_XVFB_PID" || kill -KILL "$E2E_XVFB_PID" 2>/dev/null || true
}

wm_is_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_wm() {
    require_tools openbox xdotool
    # The first key xdotool types switches the server's keyboard to the XTEST device's keymap,
    # and openbox drops and grabs its key bindings again on that change: an alt+F4 typed then
    # could reach the program instead. Typed before openbox runs, that change is over.
    xdotool key shift
    openbox --sm-disable >>"$E2E_TMP/openbox.log" 2>&1 &
    local pid=$!
    E2E_PIDS+=("$pid")
    local alive=no
    wait_until 10 wm_is_ready || {
        is_running "$E2E_XVFB_PID" && alive=yes
        fail "openbox did not take $DISPLAY (Xvfb still running: $alive)"
    }
}

# start_app [ARGS...]: runs the copied program from its own directory; sets E2E_APP_PID.
# E2E_RUN_AS, when set, is a command prefix the program runs under (another user). The
# program's locale is E2E_LANG, C.UTF-8 unless set, so its texts are the Japanese ones
# whatever the machine's locale; only the program gets it, not the tools.
# shellcheck disable=SC2120 # some tests start it without arguments
start_app() {
    local log=$E2E_TMP/app.${#E2E_PIDS[@]}.log
    # shellcheck disable=SC2086 # E2E_RUN_AS is a word list on purpose
    (cd "$E2E_APP_DIR" &&
        exec env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="${E2E_LANG:-C.UTF-8}" \
            ${E2E_RUN_AS:-} ./tintwell "$@") >"$log" 2>&1 &
    E2E_APP_PID=$!
    E2E_PIDS+=("$E2E_APP_PID")
}

# mapped_titled TITLE: prints the ids of mapped top-level windows titled exactly TITLE
# (xdotool's name match ignores case, so the title is checked again).
mapped_titled() {
    local id pattern ascii=${1%%[^ -~]*}
    # xdotool matches the name in the locale's charset, where a non-ASCII character may not
    # survive (the C locale), so such a title is searched by its ASCII start; brackets and the
    # like stand for themselves.
    pattern="^$(sed 's/[][\\.*^$()+?{}|]/\\&/g' <<<"$ascii")"
    [ "$ascii" != "$1" ] || pattern+='$'
    for id in $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true); do
        if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
            printf '%s\n' "$id"
        fi
    done
    return 0
}

tintwell_windows() { mapped_titled Tintwell; }

has_window() { [ -n "$(mapped_titled "$1")" ]; }
# wait_window TITLE: waits until a window of that title is mapped and has the keyboard; one
# that does not get it from the window manager by itself is activated as a pager would.
wait_window() {
    wait_until 10 has_window "$1" || fail "no window titled $1"
    local id
    id=$(mapped_titled "$1" | head -n 1)
    is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ]; }
    wait_until 10 is_active || timeout 10 xdotool windowactivate --sync "$id" ||
        fail "the window $1 does not take the keyboard"
}

is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# The process that owns a window, as its _NET_WM_PID tells.
window_pid() { xprop -id "$1" _NET_WM_PID | sed -n 's/.* = \([0-9]*\)$/\1/p'; }

count_tintwell_windows() { tintwell_windows | wc -l; }

has_tintwell_window() { [ "$(count_tintwell_windows)" -ge 1 ]; }

no_tintwell_window() { [ "$(count_tintwell_windows)" -eq 0 ]; }

# wait_main_window [SECONDS]: waits for the window to map; sets E2E_WIN.
wait_main_window() {
    wait_until "${1:-10}" has_tintwell_window || fail "no window titled \"Tintwell\" mapped"
    E2E_WIN=$(tintwell_windows | head -n 1)
}

# open_program [--wm] [ARGS...]: the usual opening: a 24-bit X server of our own, openbox with
# --wm, the program started with ARGS (/pas when none), and its main window mapped.
open_program() {
    start_xvfb 24
    if [ "${1:-}" = --wm ]; then
        shift
        start_wm
    fi
    (($# > 0)) || set -- /pas
    start_app "$@"
    wait_main_window 10
}

# Prints "X Y WIDTH HEIGHT" of a window's client area in root coordinates.
client_geometry() {
    xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { x = $2 }
        /Absolute upper-left Y/ { y = $2 }
        /^ *Width/ { w = $2 }
        /^ *Height/ { h = $2 }
        END { printf "%d %d %d %d\n", x, y, w, h }'
}

# Prints "X Y WIDTH HEIGHT" of the window manager's window round a client, in root
# coordinates with its border: the root's child that holds the client (the client itself
# without a window manager).
outer_geometry() {
    local id=$1 parent border x y w h
    while parent=$(xwininfo -id "$id" -tree | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p') &&
        [ -n "$parent" ] && ! xwininfo -id "$parent" | grep -q '(the root window)'; do
        id=$parent
    done
    read -r x y w h < <(client_geometry "$id")
    border=$(xwininfo -id "$id" | sed -n 's/^ *Border width: *\([0-9]*\)$/\1/p')
    echo "$((x - border)) $((y - border)) $((w + 2 * border)) $((h + 2 * border))"
}

# Prints "LEFT,TOP,RIGHT,BOTTOM" of the frame the window manager drew round a client, as the
# server's geometry shows it; its title bar's height follows the machine's fonts.
drawn_frame() {
    local cx cy cw ch ox oy ow oh
    read -r cx cy cw ch < <(client_geometry "$1")
    read -r ox oy ow oh < <(outer_geometry "$1")
    echo "$((cx - ox)),$((cy - oy)),$((ox + ow - cx - cw)),$((oy + oh - cy - ch))"
}

# Prints "LEFT,TOP,RIGHT,BOTTOM" of a window's _NET_FRAME_EXTENTS, or nothing without them.
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS |
        sed -n 's/.* = *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/\1,\3,\2,\4/p'
}

# Prints the ids of the program's mapped windows other than the main one: its popups.
popup_windows() {
    local id
    for id in $(xdotool search --onlyvisible --classname '^tintwell$' 2>/dev/null || true); do
        if [ "$id" != "$E2E_WIN" ]; then
            printf '%s\n' "$id"
        fi
    done
    return 0
}

# The popups that are menus: no tooltip, and no short note after a copy.
menu_windows() {
    local id
    for id in $(popup_windows); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP ||
            printf '%s\n' "$id"
    done
    return 0
}

count_popups() { menu_windows | wc -l; }

# has_popups [N]: at least N popups (1 unless given) are mapped.
has_popups() { (($(count_popups) >= ${1:-1})); }

# press_client BUTTON X Y: a click of BUTTON at client pixel (X, Y) of the main window.
press_client() {
    local button=$1 x=$2 y=$3 ox oy _w _h
    read -r ox oy _w _h < <(client_geometry "$E2E_WIN")
    # One xdotool run: its --sync waits forever when the pointer is already there, and here
    # the pointer has been seen to spring back when the moving xdotool exits.
    xdotool mousemove $((ox + x)) $((oy + y)) click "$button"
}

# snapshot FILE: the main window's client area as an ImageMagick pixel table, one
# "x,y: (r,g,b)  #RRGGBB ..." line per pixel, in client coordinates.
snapshot() {
    local out=$1 ox oy w h
    read -r ox oy w h < <(client_geometry "$E2E_WIN")
    import -window root "$E2E_TMP/root.png"
    convert "$E2E_TMP/root.png" -crop "${w}x${h}+${ox}+${oy}" +repage -alpha off -depth 8 \
        txt:- >"$out"
}

# pixel TABLE X Y: prints the RRGGBB code of one pixel of a snapshot.
pixel() {
    awk -v at="$2,$3:" '$1 == at { sub(/^#/, "", $3); print substr($3, 1, 6); exit }' "$1"
}

# rect_mismatch TABLE X0 Y0 X1 Y1 RRGGBB: prints the first pixel of the inclusive
# rectangle that is not RRGGBB, or nothing when all are.
rect_mismatch() {
    awk -v x0="$2" -v y0="$3" -v x1="$4" -v y1="$5" -v want="#$6" '
        {
            split($1, at, /[,:]/)
            x = at[1] + 0
            y = at[2] + 0
            if (x >= x0 && x <= x1 && y >= y0 && y <= y1 && substr($3, 1, 7) != want) {
                print x "," y " is " substr($3, 2, 6)
                exit
            }
        }' "$1"
}

# expect_rect TABLE X0 Y0 X1 Y1 RRGGBB WHAT: fails unless the whole rectangle is RRGGBB.
expect_rect() {
    local mismatch
    mismatch=$(rect_mismatch "$1" "$2" "$3" "$4" "$5" "$6")
    [ -z "$mismatch" ] || fail "$7: client pixel $mismatch, expected $6"
}

# region TABLE X Y WIDTH HEIGHT: the pixel colours of a rectangle, one line per pixel
# relative to its corner, so two regions compare with `cmp`.
region() {
    awk -v x0="$2" -v y0="$3" -v w="$4" -v h="$5" '
        {
            split($1, at, /[,:]/)
            x = at[1] - x0
            y = at[2] - y0
            if (x >= 0 && x < w && y >= 0 && y < h) print x "," y, substr($3, 1, 7)
        }' "$1"
}

# client_pixel_is X Y RRGGBB: takes a fresh snapshot and tests one pixel.
client_pixel_is() {
    snapshot "$E2E_TMP/poll.txt"
    [ "$(pixel "$E2E_TMP/poll.txt" "$1" "$2")" = "$3" ]
}

# Waits until the window shows its content: swatch 0, black, at the strip's top.
wait_first_paint() {
    wait_until 10 client_pixel_is 7 36 000000 || fail "the window shows no strip"
    # A slow machine shows the window while it paints: wait until two looks agree.
    E2E_LAST_LOOK=
    wait_until 10 window_is_still || fail "the window's picture does not settle"
}

# True when the main window's client area looks as it did at the previous call.
window_is_still() {
    snapshot "$E2E_TMP/still.txt"
    local look
    look=$(md5sum <"$E2E_TMP/still.txt")
    [ "$look" = "${E2E_LAST_LOOK:-}" ] && return 0
    E2E_LAST_LOOK=$look
    return 1
}

# screenshot FILE: the whole screen as a picture.
screenshot() { import -window root "$1"; }

# crop IMAGE X Y W H OUT: a rectangle of an image as its own picture without alpha.
crop() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -alpha off "$6"
}

# count_other IMAGE X Y W H RRGGBB: how many pixels of the rectangle are not RRGGBB.
count_other() {
    crop "$1" "$2" "$3" "$4" "$5" "$E2E_TMP/count.png"
    convert -size "${4}x${5}" "xc:#$6" "$E2E_TMP/solid.png"
    differing "$E2E_TMP/count.png" "$E2E_TMP/solid.png"
}

# differing A B: how many pixels of two pictures of the same size differ.
differing() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

# paint_desktop RRGGBB: the root window in one colour, checked on a screenshot, since
# ImageMagick's display reports failure even when it has set the background.
paint_desktop() {
    require_tools display compare
    convert -size 8x8 "xc:#$1" "$E2E_TMP/desktop.png"
    display -window root "$E2E_TMP/desktop.png" >>"$E2E_TMP/display.log" 2>&1 || true
    screenshot "$E2E_TMP/desktop-check.png"
    local count
    count=$(count_other "$E2E_TMP/desktop-check.png" 0 0 "$E2E_SCREEN_WIDTH" \
        "$E2E_SCREEN_HEIGHT" "$1")
    ((count == 0)) || fail "the desktop did not take the colour #$1 ($count pixels differ)"
}

# The clipboard's text, or nothing when no one owns it.
clipboard_text() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }

clipboard_targets() { timeout 5 xclip -o -selection clipboard -t TARGETS 2>/dev/null || true; }

clipboard_is() { [ "$(clipboard_text | od -An -c)" = "$(printf '%s' "$1" | od -An -c)" ]; }

# expect_clipboard TEXT WHAT: waits until the clipboard holds exactly TEXT, byte for byte.
expect_clipboard() {
    wait_until 5 clipboard_is "$1" ||
        fail "$2: clipboard holds '$(clipboard_text)', expected '$1'"
}

# wait_exit PID SECONDS [WHAT]: waits for a child to end and sets E2E_STATUS to its exit
# status; WHAT names the child in the failure.
# shellcheck disable=SC2034 # the tests read E2E_STATUS
wait_exit() {
    wait_until "$2" is_gone "$1" || fail "${3:-process $1} still runs after $2 s"
    E2E_STATUS=0
    wait "$1" || E2E_STATUS=$?
}
