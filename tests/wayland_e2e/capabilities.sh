#!/usr/bin/env bash
# Which display backend the platform layer finds and what it says each display can do, asked of
# real servers: Xvfb alone, Xvfb with openbox, weston's XWayland, weston itself, and Qt's
# offscreen platform without any. Run as `capabilities.sh PROBE`.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
probe=$1
wl_setup "$probe" weston Xwayland Xvfb openbox xprop display convert compare timeout

# expect_capabilities WHAT EXPECTED [ENV...]: the probe's answer, run under env ENV.
expect_capabilities() {
    local what=$1 expected=$2 got
    shift 2
    got=$(env "$@" "$probe" capabilities 2>>"$E2E_TMP/probe.log") || fail "$what: the probe failed"
    [ "$got" = "$expected" ] || fail "$what: '$got', expected '$expected'"
}

start_xvfb 24
paint_desktop 885522
# No window manager: nobody keeps a window above others, whatever the window asks.
expect_capabilities "Xvfb alone" \
    "platform=xcb backend=x11 above=no place=yes desktop=yes xwayland=no grab=885522" \
    QT_QPA_PLATFORM=xcb
start_wm
expect_capabilities "Xvfb with openbox" \
    "platform=xcb backend=x11 above=yes place=yes desktop=yes xwayland=no grab=885522" \
    QT_QPA_PLATFORM=xcb
# A killed openbox leaves _NET_SUPPORTING_WM_CHECK and _NET_SUPPORTED on the root; the window
# they name has gone with it.
openbox=${E2E_PIDS[-1]}
kill -KILL "$openbox"
wait_until 5 is_gone "$openbox" || fail "openbox outlived its kill"
xprop -root _NET_SUPPORTED | grep -q _NET_WM_STATE_ABOVE || fail "openbox cleared _NET_SUPPORTED"
expect_capabilities "Xvfb after openbox" \
    "platform=xcb backend=x11 above=no place=yes desktop=yes xwayland=no grab=885522" \
    QT_QPA_PLATFORM=xcb
stop_xvfb
unset DISPLAY

start_weston --xwayland
# weston's window manager lists no _NET_WM_STATE_ABOVE, and XWayland's root reads black
# whatever weston's desktop shows.
expect_capabilities "weston's XWayland" \
    "platform=xcb backend=x11 above=no place=yes desktop=no xwayland=yes grab=000000" \
    QT_QPA_PLATFORM=xcb DISPLAY="$WL_X_DISPLAY"
# On Wayland itself Qt 6.4 reads no screen at all.
expect_capabilities "weston" \
    "platform=wayland backend=wayland above=no place=no desktop=no xwayland=no grab=null" \
    QT_QPA_PLATFORM=wayland

# Offscreen shares no display: Qt's plain platform, which offers nothing. What its screen grab
# holds is undefined.
got=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$probe" capabilities \
    2>>"$E2E_TMP/probe.log") || fail "offscreen: the probe failed"
expected="platform=offscreen backend=other above=no place=no desktop=no xwayland=no"
[ "${got% grab=*}" = "$expected" ] || fail "offscreen: '$got', expected '$expected grab=...'"
