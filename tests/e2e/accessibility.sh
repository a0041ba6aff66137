#!/usr/bin/env bash
# The program as a screen reader meets it, through AT-SPI on a session bus of the test's own:
# the named controls, a swatch's press, the code labels' copy, a bar's value read and set,
# names that follow a pick, and the events that tell of it.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
readonly python=/usr/bin/python3 launcher=/usr/libexec/at-spi-bus-launcher
e2e_setup "$1" Xvfb xdotool xclip xprop dbus-daemon timeout
[ -x "$launcher" ] || skip "at-spi2-core is not installed"
# The first python3 on PATH may be another interpreter, without the system's bindings.
"$python" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

start_xvfb 24
# A session bus without the standard service folders, so nothing installed starts on it;
# the launcher puts the accessibility bus beside it, under this test's HOME.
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
E2E_PIDS+=("$!")
bus_is_up() { [ -s "$E2E_TMP/bus.address" ]; }
wait_until 5 bus_is_up || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/bus.address")
export DBUS_SESSION_BUS_ADDRESS
"$launcher" --launch-immediately >>"$E2E_TMP/at-spi.log" 2>&1 &
E2E_PIDS+=("$!")

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_app /pas
wait_main_window 10
timeout 60 "$python" "$(dirname "$0")/accessibility.py" || fail "the screen reader's session failed"

# The program ends cleanly while the screen reader still holds its swatches: the menu's last
# item, reached by Up from the first, is the exit.
timeout 5 xdotool windowfocus --sync "$E2E_WIN" || fail "the window does not take the focus"
xdotool key Menu
wait_until 5 has_popups || fail "the Menu key opened no menu"
xdotool key --delay 30 Up Return
wait_exit "$E2E_APP_PID" 10 "the program after its exit command"
((E2E_STATUS == 0)) || fail "the program ended with status $E2E_STATUS"
