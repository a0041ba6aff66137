#!/usr/bin/env bash
# Another process holds flock and fcntl locks on tintwell.conf, on a tintwell.conf.lock that
# names a live process, and on color.ini. The option of tintwell.conf is still written when the
# menu sets it, color.ini still follows a move, and SIGTERM then ends the program at once with
# status 0: nothing of the program waits on another process's lock.
# Run as `held_locks.sh TINTWELL XTOOL`.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
st_setup "$1" "$2"
require_tools python3
start_xvfb 24
start_wm
read_screen_metrics

conf=$XDG_CONFIG_HOME/tintwell/tintwell.conf
mkdir -p -m 0700 "$XDG_CONFIG_HOME/tintwell"
printf '[Picker]\nsnapToWebSafe=true\n' >"$conf"
write_bytes "$ST_INI" 00 08 dc 05 b8 0b 01 01 07 00

cat >"$E2E_TMP/hold.py" <<'PY'
import fcntl, os, signal, sys, time
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
held = []
for path in sys.argv[1:]:
    fd = os.open(path, os.O_RDWR | os.O_CREAT, 0o600)
    if path.endswith(".lock"):
        os.write(fd, b"%d\ntintwell\n%s\n" % (os.getpid(), os.uname().nodename.encode()))
    fcntl.flock(fd, fcntl.LOCK_EX)
    fcntl.lockf(fd, fcntl.LOCK_EX)
    held.append(fd)
print("held", flush=True)
while True:
    time.sleep(60)
PY
python3 "$E2E_TMP/hold.py" "$conf" "$conf.lock" "$ST_INI" >"$E2E_TMP/hold.out" 2>>"$E2E_TMP/hold.log" &
E2E_PIDS+=("$!")
holding() { grep -q held "$E2E_TMP/hold.out"; }
wait_until 5 holding || fail "the locks were not taken"

start_app /pas
wait_main_window 10
wait_first_paint

# 設定 (the first item), in it Webセーフ色に丸める (the seventh item).
open_menu
xdotool key Down Right
wait_until 5 has_popups 2 || fail "the submenu did not open"
xdotool key Down Down Down Down Down Down Return
wait_until 5 no_popups || fail "the menu stayed open"
written() { grep -qx 'snapToWebSafe=false' "$conf"; }
wait_until 5 written || fail "the option was not written beside the held locks: $(cat "$conf")"
move_to 310 170

started=$(now_ms)
kill -TERM "$E2E_APP_PID"
wait_exit "$E2E_APP_PID" 3 "the program sent SIGTERM beside the held locks"
e2e_log "SIGTERM: the program ended after $(($(now_ms) - started)) ms, status $E2E_STATUS"
((E2E_STATUS == 0)) || fail "SIGTERM beside the held locks: exit status $E2E_STATUS"
expect_record "$ST_Y" "$ST_X" ff 01 ff 00 "color.ini beside its held locks"
