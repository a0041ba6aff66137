#!/usr/bin/env bash
# The desktop picker on XWayland (weston's), whose root holds no desktop pixels: only the portal
# picks there. A portal that fails ends the pick failed, with the portal's answer, and no grab
# is taken; a portal that answers gives the colour; without a portal nothing can pick.
#   xwayland.sh PROBE X11_TOOL CASE
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
pk_setup "$1" "$2" weston Xwayland xprop dbus-daemon
case_name=$3

[ -e "$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)/platforms/libqwayland-generic.so" ] ||
    skip "Qt's Wayland platform (qt6-wayland) is not installed"
weston_log=$E2E_TMP/weston.log
weston -B headless-backend.so --use-pixman --width="$E2E_SCREEN_WIDTH" \
    --height="$E2E_SCREEN_HEIGHT" --socket="tintwell-picker-$$" --idle-time=0 --xwayland \
    --log="$weston_log" >>"$E2E_TMP/weston.out.log" 2>&1 &
E2E_PIDS+=("$!")
x_named() { grep -q 'xserver listening on display :' "$weston_log" 2>/dev/null; }
wait_until 10 x_named || fail "weston names no X display"
DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$weston_log" | tail -n 1)
export DISPLAY QT_QPA_PLATFORM=xcb
x_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 15 x_ready || fail "XWayland on $DISPLAY does not answer"
start_bus

case $case_name in
portal_fails)
    start_portal code:2 colour:0.2,0.4,0.6
    start_probe desktop
    expect "available no"
    expect "available yes"
    expect_ready
    pick 1
    expect "failed 1 refused"
    expect_grabs "pointer free keyboard free" "after the failed portal pick"
    pick 2
    expect "picked 2 336699"
    expect_portal_log "^pick x11:${PK_WINDOW#0x} tintwell2\$" 5 "the parent window"
    ;;
no_portal)
    start_probe desktop
    expect "available no"
    expect_ready
    pick 1
    expect "failed 1 noportal"
    expect_grabs "pointer free keyboard free" "without a portal"
    expect_no_outcome 0.5
    ;;
*) fail "unknown case $case_name" ;;
esac
say quit
wait_exit "$PK_PROBE_PID" 5 "the probe"
((E2E_STATUS == 0)) || fail "the probe exited with $E2E_STATUS"
