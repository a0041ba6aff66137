#!/usr/bin/env bash
# The start-up's choice of Qt platform against real servers: XWayland that answers, an X
# server that hangs, none, and the user's own choice. Run as `platform_choice.sh PROBE`.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
probe=$1
wl_setup "$probe" weston Xwayland Xvfb xprop timeout

# expect_choice WHAT CHOICE PLATFORM [ENV...]: the probe's choice and the platform Qt then ran.
expect_choice() {
    local what=$1 choice=$2 platform=$3 answer
    shift 3
    answer=$(env "$@" timeout 20 "$probe" choose 2>>"$E2E_TMP/probe.log") ||
        fail "$what: the probe failed: $answer"
    [ "$(field "$(head -n 1 <<<"$answer")" choice)" = "$choice" ] ||
        fail "$what: chose '$(head -n 1 <<<"$answer")', expected $choice"
    [ "$(sed -n 2p <<<"$answer")" = "platform=$platform" ] ||
        fail "$what: Qt ran '$(sed -n 2p <<<"$answer")', expected $platform"
    CHOICE_MS=$(field "$(head -n 1 <<<"$answer")" ms)
}

start_weston --xwayland
expect_choice "XWayland answers" "xcb;wayland" xcb DISPLAY="$WL_X_DISPLAY"
expect_choice "no DISPLAY" wayland wayland
expect_choice "the user's choice" none wayland DISPLAY="$WL_X_DISPLAY" QT_QPA_PLATFORM=wayland

# A stopped X server takes the connection but never answers: the choice gives up at its
# limit (3 s) and runs natively.
start_xvfb 24
hung=$DISPLAY
unset DISPLAY
kill -STOP "$E2E_XVFB_PID"
expect_choice "a hung DISPLAY" wayland wayland DISPLAY="$hung"
kill -CONT "$E2E_XVFB_PID"
((CHOICE_MS >= 2900 && CHOICE_MS < 6000)) || fail "the hung display took $CHOICE_MS ms"

# Without WAYLAND_DISPLAY nothing changes: X11 as before.
expect_choice "an X11 session" none xcb -u WAYLAND_DISPLAY DISPLAY="$hung"
