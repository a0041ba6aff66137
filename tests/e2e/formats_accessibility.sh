#!/usr/bin/env bash
# Formats, exports, schemes and the dark twin as a screen reader meets them, through AT-SPI on
# a session bus of the test's own: each command pressed through its accessible action, each
# menu item chosen through its own, each result read back from the clipboard, a file or a name.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
readonly python=/usr/bin/python3 launcher=/usr/libexec/at-spi-bus-launcher
e2e_setup "$1" Xvfb xdotool xclip xprop dbus-daemon timeout openbox
export XDG_DATA_HOME=$HOME/data
[ -x "$launcher" ] || skip "at-spi2-core is not installed"
"$python" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

start_xvfb 24
start_wm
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
timeout 60 "$python" "$(dirname "$0")/formats_accessibility.py" "$E2E_WIN" \
    "$XDG_DATA_HOME/tintwell/schemes" ||
    fail "the screen reader's session failed"
