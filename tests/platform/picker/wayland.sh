#!/usr/bin/env bash
# The desktop picker under native Wayland (a headless weston): only the portal can pick, with
# no parent window to name; without a portal picking is unavailable, and becomes available
# when one appears.
#   wayland.sh PROBE X11_TOOL CASE
set -euo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
pk_setup "$1" "$2" dbus-daemon
case_name=$3

start_weston
start_bus

case $case_name in
portal)
    start_portal colour:0.2,0.4,0.6 cancel colour:nan,0,0
    start_probe desktop
    expect "available no"
    expect "available yes"
    expect_ready
    pick 1
    expect "picked 1 336699"
    expect_portal_log '^pick "" tintwell1$' 5 "the parent window"
    pick 2
    expect "cancelled 2"
    # Nothing to fall back to.
    pick 3
    expect "failed 3 badanswer"
    ;;
no_portal)
    start_probe desktop
    expect "available no"
    expect_ready
    pick 1
    expect "failed 1 noportal"
    expect_no_outcome 0.5
    probe_printed '^available yes$' && fail "picking became available without a portal"
    ;;
late_portal)
    start_probe desktop
    expect "available no"
    expect_ready
    start_portal colour:0.2,0.4,0.6
    expect "available yes"
    pick 1
    expect "picked 1 336699"
    ;;
*) fail "unknown case $case_name" ;;
esac
say quit
wait_exit "$PK_PROBE_PID" 5 "the probe"
((E2E_STATUS == 0)) || fail "the probe exited with $E2E_STATUS"
