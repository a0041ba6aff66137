# shellcheck shell=bash
# Helpers of the screen-picker tests on top of the end-to-end tests' own; each test sources this
# after `set -euo pipefail` and is run as `test.sh PROBE X11_TOOL CASE`. Each test has its own
# session bus, test portal, X server or compositor, and the probe program of picker_probe.cpp,
# driven through a FIFO on its stdin; every wait is bounded.
# shellcheck disable=SC2034 # the PK_ globals set here are read by the tests

# shellcheck source=../../support/e2e.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../support/e2e.sh"

PK_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
PK_PYTHON=/usr/bin/python3
E2E_POLL=0.05

# pk_setup PROBE X11_TOOL TOOL...: a fresh temp directory and a private environment.
pk_setup() {
    PK_PROBE=$1
    PK_X11_TOOL=$2
    shift 2
    [ -x "$PK_PROBE" ] || fail "no probe at $PK_PROBE"
    [ -x "$PK_X11_TOOL" ] || fail "no x11_tool at $PK_X11_TOOL"
    require_tools timeout "$@"
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tintwell-picker.XXXXXX")
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    mkdir -p "$E2E_TMP/home/.config"
    export HOME=$E2E_TMP/home
    export XDG_CONFIG_HOME=$HOME/.config
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(new_private_dir xdg-runtime)
    # Nothing of the machine's desktop: no bus, display or accessibility bridge of its own.
    unset WAYLAND_DISPLAY SESSION_MANAGER XAUTHORITY DBUS_SESSION_BUS_ADDRESS QT_SCALE_FACTOR
    export NO_AT_BRIDGE=1
    export QT_QPA_PLATFORM=offscreen
    PK_PORTAL_LOG=$E2E_TMP/portal.events
    : >"$PK_PORTAL_LOG"
    PK_OUT=$E2E_TMP/probe.out
}

require_python_dbus() {
    [ -x "$PK_PYTHON" ] || skip "$PK_PYTHON is not installed"
    "$PK_PYTHON" -c 'import dbus, dbus.mainloop.glib; from gi.repository import GLib' \
        2>/dev/null || skip "python3-dbus or python3-gi is not installed"
}

# start_bus: a session bus of the test's own; exports DBUS_SESSION_BUS_ADDRESS.
start_bus() {
    require_tools dbus-daemon
    local address=$E2E_TMP/bus.address
    : >"$address"
    dbus-daemon --nofork --config-file="$PK_DIR/session-bus.conf" \
        --address="unix:dir=$E2E_TMP" --print-address=3 3>"$address" \
        >>"$E2E_TMP/bus.log" 2>&1 &
    E2E_PIDS+=("$!")
    wait_until 10 grep -q . "$address" || fail "dbus-daemon did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address")
    export DBUS_SESSION_BUS_ADDRESS
}

portal_ready_count() { grep -cx ready "$PK_PORTAL_LOG" || true; }

# start_portal [--version N] ANSWER...: the test portal of test_portal.py on the test's bus;
# sets PK_PORTAL_PID.
start_portal() {
    require_python_dbus
    local before
    before=$(portal_ready_count)
    "$PK_PYTHON" "$PK_DIR/test_portal.py" --log "$PK_PORTAL_LOG" "$@" \
        >>"$E2E_TMP/portal.log" 2>&1 &
    PK_PORTAL_PID=$!
    E2E_PIDS+=("$PK_PORTAL_PID")
    wait_until 10 portal_has_started "$before" || fail "the test portal did not start"
}

portal_has_started() { (($(portal_ready_count) > $1)); }

stop_portal() {
    terminate "$PK_PORTAL_PID"
    wait_until 5 is_gone "$PK_PORTAL_PID" || fail "the test portal does not end"
}

# portal_logged REGEX: some line of the portal's log matches.
portal_logged() { grep -Eq -- "$1" "$PK_PORTAL_LOG"; }

# expect_portal_log REGEX [SECONDS] WHAT
expect_portal_log() {
    wait_until "${2:-5}" portal_logged "$1" ||
        fail "${3:-the portal}: no /$1/ in its log: $(tr '\n' '|' <"$PK_PORTAL_LOG")"
}

# start_probe [desktop|portal|x11] [RRGGBB]: the probe, reading commands from a FIFO on fd 7.
start_probe() {
    mkfifo "$E2E_TMP/probe.in"
    : >"$PK_OUT"
    "$PK_PROBE" "$@" <"$E2E_TMP/probe.in" >"$PK_OUT" 2>>"$E2E_TMP/probe.log" &
    PK_PROBE_PID=$!
    E2E_PIDS+=("$PK_PROBE_PID")
    exec 7>"$E2E_TMP/probe.in"
    PK_SEEN=0
}

say() { printf '%s\n' "$*" >&7; }

# The first line after the PK_SEEN lines already read that matches REGEX, as "NUMBER:LINE".
probe_line() { awk -v from="$PK_SEEN" -v re="$1" 'NR > from && $0 ~ re { print NR ":" $0; exit }' "$PK_OUT"; }

probe_printed() { [ -n "$(probe_line "$1")" ]; }

# expect REGEX [SECONDS]: waits for a line of the probe's that matches the whole of REGEX, after
# the ones read so far; sets PK_LINE to it and reads up to it.
expect() {
    local regex="^($1)\$" found
    wait_until "${2:-10}" probe_printed "$regex" ||
        fail "the probe never printed '$1'; after line $PK_SEEN it printed: $(tail -n +$((PK_SEEN + 1)) "$PK_OUT" | tr '\n' '|')"
    found=$(probe_line "$regex")
    PK_SEEN=${found%%:*}
    PK_LINE=${found#*:}
}

# expect_no_outcome SECONDS: no pick ends within SECONDS.
expect_no_outcome() {
    sleep "$1"
    local line
    line=$(probe_line '^(picked|cancelled|failed) ')
    [ -z "$line" ] || fail "unexpected outcome: ${line#*:}"
}

# pick TAG: starts a pick and checks it started.
pick() {
    say "pick $1"
    expect "started $1"
}

# expect_ready: waits for the probe's window; sets PK_WINDOW.
expect_ready() {
    expect 'ready 0x[0-9a-f]+' 15
    PK_WINDOW=${PK_LINE#ready }
}

grab_state() { "$PK_X11_TOOL" grabs; }

grabs_are() { [ "$(grab_state)" = "$1" ]; }

# expect_grabs "pointer free|taken keyboard free|taken" WHAT
expect_grabs() {
    wait_until 5 grabs_are "$1" || fail "$2: the grabs are '$(grab_state)', expected '$1'"
}

# shellcheck disable=SC2120 # most callers take the default
expect_released() { expect_grabs "pointer free keyboard free" "${1:-after the pick}"; }

expect_grabbed() { expect_grabs "pointer taken keyboard taken" "${1:-while picking}"; }

# The code x11_tool paint-coordinates gives the root pixel at X Y.
coordinate_code() {
    printf '%02X%02X%02X\n' $(($1 % 256)) $(($2 % 256)) $((($1 / 256) * 16 + $2 / 256))
}

# click_root X Y [BUTTON]: a click at a root position.
click_root() { xdotool mousemove "$1" "$2" click "${3:-1}"; }

# start_weston: a headless weston of the test's own; exports WAYLAND_DISPLAY and makes Qt use it.
start_weston() {
    require_tools weston
    [ -e "$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)/platforms/libqwayland-generic.so" ] ||
        skip "Qt's Wayland platform (qt6-wayland) is not installed"
    local socket=tintwell-picker-$$
    weston -B headless-backend.so --use-pixman --width="$E2E_SCREEN_WIDTH" \
        --height="$E2E_SCREEN_HEIGHT" --socket="$socket" --idle-time=0 \
        >>"$E2E_TMP/weston.log" 2>&1 &
    E2E_PIDS+=("$!")
    wait_until 10 test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston did not start"
    export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
    unset DISPLAY
}
