#!/usr/bin/env bash
# A flood of connections to the instance socket that never send their line, against a program
# with few descriptors to spare: it stays idle, and its settings stay writable, so SIGTERM
# during the flood still ends it with status 0 and the last move saved. A later launch still
# finds it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
st_setup "$1" "$2"
require_tools python3 prlimit
start_xvfb 24
start_wm
read_screen_metrics

E2E_RUN_AS="prlimit --nofile=64:64"
start_app /pas
wait_main_window 10
wait_first_paint
E2E_RUN_AS=
app=$E2E_APP_PID
socket=$(find "$TINTWELL_RUNTIME_DIR" -name 'Tintwell*.socket' | head -n 1)
[ -S "$socket" ] || fail "no instance socket in $TINTWELL_RUNTIME_DIR"

# Connections, a thousand at most held at a time, opened again as the program lets them go.
cat >"$E2E_TMP/flood.py" <<'PY'
import resource, signal, socket, sys
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
resource.setrlimit(resource.RLIMIT_NOFILE, (4096, 4096))
held = []
opened = 0
while True:
    while len(held) < 1000:
        connection = socket.socket(socket.AF_UNIX)
        connection.setblocking(False)
        try:
            connection.connect(sys.argv[1])
        except BlockingIOError:
            connection.close()
            break
        held.append(connection)
        opened += 1
        if opened == 1000:
            print("flooding", flush=True)
    still = []
    for connection in held:
        try:
            if connection.recv(1) == b"":
                connection.close()
                continue
        except BlockingIOError:
            pass
        except ConnectionError:
            connection.close()
            continue
        still.append(connection)
    held = still
PY
python3 "$E2E_TMP/flood.py" "$socket" >"$E2E_TMP/flood.out" 2>>"$E2E_TMP/flood.log" &
E2E_PIDS+=("$!")
flooding() { grep -q flooding "$E2E_TMP/flood.out"; }
wait_until 10 flooding || fail "the flood did not start"

cpu_ticks() {
    local stat
    stat=$(cat "/proc/$app/stat")
    stat=${stat##*) }
    read -r -a fields <<<"$stat"
    echo $((fields[11] + fields[12]))
}
before_ticks=$(cpu_ticks)
sleep 2
used=$(($(cpu_ticks) - before_ticks))
((used < $(getconf CLK_TCK))) || fail "the program used $used CPU ticks in 2 s of the flood"
descriptors=$(find /proc/"$app"/fd -mindepth 1 | wc -l)
e2e_log "during the flood: $used CPU ticks in 2 s, $descriptors descriptors open"

# A later launch during the flood hands on its request and ends, as ever.
start_app /pas
expect_clean_exit "$E2E_APP_PID" "a launch during the flood"

move_to 310 170
# Captured at once, written after the settle time; SIGTERM comes first and writes it.
kill -TERM "$app"
wait_exit "$app" "$ST_CLOSE_SECONDS" "the program sent SIGTERM during the flood"
((E2E_STATUS == 0)) || fail "SIGTERM during the flood: exit status $E2E_STATUS"
expect_bytes "$ST_INI" 2 4 "$(le16 "$(twips "$ST_Y" "$ST_TPP_Y")") $(le16 "$(twips "$ST_X" "$ST_TPP_X")")" \
    "the last move before SIGTERM during the flood"
