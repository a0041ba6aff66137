#!/usr/bin/env bash
# SIGKILL at random moments, while starting, running or closing, never leaves a broken
# color.ini: its first 10 bytes are the old record or the one the closing run writes, and the
# 4096 bytes after them are untouched. Set TINTWELL_KILL_SEED to repeat a run.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
st_setup "$1" "$2"

readonly runs=200 lanes=4
seed=${TINTWELL_KILL_SEED:-$RANDOM}
e2e_log "kill test seed: $seed (TINTWELL_KILL_SEED=$seed repeats it)"

# No window manager, so the window sits exactly where the record puts it and the record a
# closing run writes is known to the byte.
readonly old="00 08 dc 05 b8 0b 01 01 07 00" new="00 08 dc 05 b8 0b ff 01 ff 00"
head -c 4096 /dev/urandom >"$E2E_TMP/tail"
# shellcheck disable=SC2086 # the bytes as separate words
write_bytes "$E2E_TMP/seed.ini" $old
cat "$E2E_TMP/tail" >>"$E2E_TMP/seed.ini"

# lane INDEX: runs its share of the runs on its own display, directory and runtime directory;
# prints one line per run to its log and "counts OLD NEW CLEAN" at the end.
lane() {
    local index=$1
    # Global, so that the trap still sees it when a failure exits from inside this function.
    app=
    trap '[ -z "$app" ] || kill -KILL "$app" 2>/dev/null || true' EXIT
    trap 'exit 130' INT TERM
    RANDOM=$((seed * lanes + index))
    local dir=$E2E_TMP/lane.$index
    mkdir -p "$dir/home/.config"
    mkdir -m 0700 "$dir/runtime" "$dir/xdg-runtime"
    cp "$ST_BINARY" "$dir/tintwell"
    export HOME=$dir/home XDG_CONFIG_HOME=$dir/home/.config
    export TINTWELL_RUNTIME_DIR=$dir/runtime XDG_RUNTIME_DIR=$dir/xdg-runtime
    local ini=$dir/color.ini run closing closer delay window status ended record kept=0 written=0 clean=0
    for ((run = index; run < runs; run += lanes)); do
        cp "$E2E_TMP/seed.ini" "$ini"
        closing=$((RANDOM % 3 == 0))
        (cd "$dir" && exec ./tintwell /pas) >>"$dir/app.log" 2>&1 &
        app=$!
        if ((closing)); then
            delay=$((RANDOM % 21))
            wait_until 10 has_tintwell_window || fail "run $run: no window mapped"
            window=$(tintwell_windows | head -n 1)
            # Not waited for: the program writes its record within a few milliseconds of the
            # request, so the delay runs from the moment the request is on its way.
            request_close "$window" &
            closer=$!
        else
            delay=$((RANDOM % 401))
        fi
        sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
        ended=0
        is_running "$app" || ended=1
        kill -KILL "$app" 2>/dev/null || true
        status=0
        # Quietly: the shell would log every killed job.
        { wait "$app" || status=$?; } 2>/dev/null
        app=
        if ((closing)); then
            wait "$closer" || true
        fi
        # Also a start right after a killed one, whose socket is left behind, must run.
        if ((ended && !closing)); then
            fail "run $run: the program ended by itself with status $status"
        fi
        if ((ended && status != 0)); then
            fail "run $run: the closed program exited with status $status"
        fi
        record=$(hex_bytes "$ini" 0 10)
        case $record in
        "$old") kept=$((kept + 1)) ;;
        "$new") written=$((written + 1)) ;;
        *) fail "run $run (closing $closing, kill after $delay ms): the record is '$record'" ;;
        esac
        if ((ended)); then
            [ "$record" = "$new" ] || fail "run $run: closed cleanly but the record is the old one"
            clean=$((clean + 1))
        fi
        cmp -s <(tail -c +11 "$ini") "$E2E_TMP/tail" ||
            fail "run $run (closing $closing, kill after $delay ms): the bytes after the record changed"
        printf 'run %d closing %d delay %d ms ended %d record %s\n' \
            "$run" "$closing" "$delay" "$ended" "$record" >&2
        # The next run looks for its window by title.
        wait_until 5 no_tintwell_window || fail "run $run: a window outlived its program"
    done
    printf 'counts %d %d %d\n' "$kept" "$written" "$clean" >&2
}

lane_pids=()
for ((index = 0; index < lanes; index++)); do
    start_xvfb 24
    lane "$index" 2>"$E2E_TMP/lane.$index.log" &
    lane_pids+=("$!")
    E2E_PIDS+=("$!")
done

started=$SECONDS
failed=0
for ((index = 0; index < lanes; index++)); do
    wait_until 75 is_gone "${lane_pids[index]}" || fail "lane $index still runs after 75 s"
    wait "${lane_pids[index]}" || failed=1
done
((failed == 0)) || fail "a lane found a broken record or a misbehaving run"

kept=0 written=0 clean=0
for ((index = 0; index < lanes; index++)); do
    read -r _ lane_kept lane_written lane_clean < <(grep '^counts ' "$E2E_TMP/lane.$index.log")
    kept=$((kept + lane_kept)) written=$((written + lane_written)) clean=$((clean + lane_clean))
done
e2e_log "$runs runs in $((SECONDS - started)) s: old record kept $kept, new record $written" \
    "(of which $clean closed before the kill)"
((kept + written == runs)) || fail "only $((kept + written)) of $runs runs were checked"
