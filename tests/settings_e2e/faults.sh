#!/usr/bin/env bash
# color.ini that cannot be used as it should: the program still starts, shows its window and
# ends cleanly with status 0 on close, and damages nothing.
#   directory      color.ini is a directory
#   readonly_dir   an unprivileged user, program directory not writable: the settings go to
#                  $XDG_CONFIG_HOME/tintwell/color.ini and come back from there
#   readonly_file  an unprivileged user, color.ini read-only: the file stays as it was
#   full_disk      the program directory on a full file system, and on one without inodes
#   non_utf8       as readonly_dir, with a home and then a config folder whose names hold a
#                  Latin-1 byte: the settings go to the folder of those very bytes
# and changes that cannot be saved while the program runs, said once (a note over the window
# and one line on standard error) and tried again at each change:
#   lost_full_disk       a new color.ini on a full file system
#   lost_readonly_dir    an unprivileged user whose configuration folder is read-only
#   lost_removed_folder  the program's folder removed while it runs
set -euo pipefail
source "$(dirname "$0")/lib.sh"
fault=${3:?which fault}
st_setup "$1" "$2"
# -ac: the unprivileged user has no cookie for this server.
start_xvfb 24 -ac

nobody=65534

# The program and its environment as the unprivileged user, in a directory that user owns.
become_nobody() {
    require_tools setpriv
    chmod 0711 "$E2E_TMP"
    local user=$E2E_TMP/user
    mkdir -p "$user/home/.config"
    mkdir -m 0700 "$user/runtime" "$user/xdg-runtime"
    chown -R "$nobody:$nobody" "$user"
    export HOME=$user/home XDG_CONFIG_HOME=$user/home/.config
    export TINTWELL_RUNTIME_DIR=$user/runtime XDG_RUNTIME_DIR=$user/xdg-runtime
    E2E_RUN_AS="setpriv --reuid=$nobody --regid=$nobody --clear-groups"
}

# mount_tmpfs DIR OPTIONS: a small file system of our own, or a skip where mounting is refused.
mount_tmpfs() {
    mkdir -p "$1"
    mount -t tmpfs -o "$2" tmpfs "$1" 2>>"$E2E_TMP/mount.log" ||
        skip "mounting a tmpfs is not permitted here: $(tail -n 1 "$E2E_TMP/mount.log")"
    E2E_MOUNTS+=("$1")
}

# Fills the file system that holds DIR until not one more byte fits.
fill() {
    dd if=/dev/zero of="$1/filler" bs=4096 oflag=append conv=notrunc 2>/dev/null || true
    dd if=/dev/zero of="$1/filler" bs=1 oflag=append conv=notrunc 2>/dev/null || true
    if printf x 2>/dev/null >>"$1/filler.probe"; then
        [ -s "$1/filler.probe" ] && fail "the file system at $1 is not full"
    fi
    rm -f "$1/filler.probe"
}

# The lines the program wrote on standard error about settings it could not save.
lost_lines() { cat "$E2E_TMP"/app.*.log | grep -c 'color.ini' || true; }
told_once() { (($(lost_lines) == 1)); }
window_differs() { snapshot "$E2E_TMP/now.txt" && ! cmp -s "$E2E_TMP/now.txt" "$E2E_TMP/normal.txt"; }
window_is_normal() { snapshot "$E2E_TMP/now.txt" && cmp -s "$E2E_TMP/now.txt" "$E2E_TMP/normal.txt"; }

# lose_changes BREAK MEND: with the program running, BREAK makes its folder unusable; a move is
# then told once, by a note over the window that goes by itself, and a second move says nothing
# more; after MEND the next move is written.
lose_changes() {
    start_wm
    read_screen_metrics
    start_app /pas
    wait_main_window 10
    wait_first_paint
    snapshot "$E2E_TMP/normal.txt"
    "$1"
    move_to 300 200
    wait_until 5 told_once || fail "the lost change was not told on standard error"
    wait_until 5 window_differs || fail "the window shows no note"
    wait_until 10 window_is_normal || fail "the note did not go by itself"
    move_to 320 210
    sleep 1
    told_once || fail "the second lost change was told again: $(lost_lines) lines"
    window_is_normal || fail "the second lost change showed a note again"
    "$2"
    move_to 340 220
    local record
    record="$(le16 "$(twips "$ST_Y" "$ST_TPP_Y")") $(le16 "$(twips "$ST_X" "$ST_TPP_X")")"
    # shellcheck disable=SC2317 # called through wait_until
    saved() { [ -f "$ST_INI" ] && [ "$(hex_bytes "$ST_INI" 2 4)" = "$record" ]; }
    wait_until 5 saved || fail "the change after the mend was not written"
    (($(stat -c %s "$ST_INI") == 10)) || fail "color.ini has $(stat -c %s "$ST_INI") bytes"
    request_close "$E2E_WIN"
    expect_clean_exit "$E2E_APP_PID" "the program after the lost changes"
    told_once || fail "the end told the loss again"
}

case $fault in
directory)
    mkdir "$ST_INI"
    run_and_close
    [ -d "$ST_INI" ] || fail "color.ini is no longer a directory"
    [ -z "$(ls -A "$ST_INI")" ] || fail "the program wrote into the directory color.ini"
    ;;

readonly_dir)
    become_nobody
    chmod 0755 "$E2E_APP_DIR"
    run_and_close
    [ ! -e "$ST_INI" ] || fail "color.ini appeared in the read-only program directory"
    saved=$XDG_CONFIG_HOME/tintwell/color.ini
    [ -f "$saved" ] || fail "no settings in $saved"
    expect_bytes "$saved" 0 10 "00 08 00 00 00 00 ff 00 00 00" "the record kept for the user"
    [ "$(stat -c %u "$saved")" = "$nobody" ] || fail "$saved does not belong to the user"
    # The next run reads it back from there: the window opens where this record says.
    write_bytes "$saved" 00 08 dc 05 b8 0b 01 01 07 00
    start_app /pas
    wait_main_window 10
    [ "$(frame_origin "$E2E_WIN")" = "200 100" ] ||
        fail "the window opened at $(frame_origin "$E2E_WIN"), not where $saved says"
    request_close "$E2E_WIN"
    expect_clean_exit "$E2E_APP_PID" "the second run"
    expect_bytes "$saved" 0 10 "00 08 dc 05 b8 0b ff 01 ff 00" "the record after the second run"
    ;;

readonly_file)
    become_nobody
    chown "$nobody:$nobody" "$E2E_APP_DIR"
    write_bytes "$ST_INI" 00 08 dc 05 b8 0b 01 01 07 00
    chown "$nobody:$nobody" "$ST_INI"
    chmod 0444 "$ST_INI"
    touch -m -d '2001-02-03 04:05:06.123456789' "$ST_INI"
    before=$(stat -c '%i %a %s %Y %y' "$ST_INI")
    # Read and kept: the window opens where the record says, and nothing is written.
    start_app /pas
    wait_main_window 10
    [ "$(frame_origin "$E2E_WIN")" = "200 100" ] ||
        fail "the window opened at $(frame_origin "$E2E_WIN"), not where the read-only record says"
    request_close "$E2E_WIN"
    expect_clean_exit "$E2E_APP_PID" "the program with a read-only color.ini"
    [ "$(lost_lines)" = 0 ] || fail "a read-only color.ini was told as a loss"
    expect_bytes "$ST_INI" 0 10 "00 08 dc 05 b8 0b 01 01 07 00" "the read-only record"
    [ "$(stat -c '%i %a %s %Y %y' "$ST_INI")" = "$before" ] ||
        fail "color.ini changed from '$before' to '$(stat -c '%i %a %s %Y %y' "$ST_INI")'"
    ;;

full_disk)
    binary_kb=$((($(stat -c %s "$ST_BINARY") + 1023) / 1024))
    # No room for a byte more: a record already there is written in place all the same,
    # a missing one is created but stays empty.
    E2E_APP_DIR=$E2E_TMP/full
    ST_INI=$E2E_APP_DIR/color.ini
    mount_tmpfs "$E2E_APP_DIR" "size=$((binary_kb + 64))k"
    cp "$ST_BINARY" "$E2E_APP_DIR/tintwell"
    write_bytes "$ST_INI" 00 08 dc 05 b8 0b 01 01 07 00
    fill "$E2E_APP_DIR"
    run_and_close
    expect_bytes "$ST_INI" 0 10 "00 08 dc 05 b8 0b ff 01 ff 00" "the record on a full file system"
    rm "$ST_INI"
    fill "$E2E_APP_DIR"
    run_and_close
    [ ! -e "$ST_INI" ] || fail "color.ini has $(stat -c %s "$ST_INI") bytes on a full file system"

    # No inode left: color.ini cannot even be created.
    E2E_APP_DIR=$E2E_TMP/no-inodes
    ST_INI=$E2E_APP_DIR/color.ini
    mount_tmpfs "$E2E_APP_DIR" "size=$((binary_kb + 64))k,nr_inodes=2"
    cp "$ST_BINARY" "$E2E_APP_DIR/tintwell"
    ! touch "$E2E_APP_DIR/probe" 2>/dev/null || fail "the file system at $E2E_APP_DIR has inodes left"
    run_and_close
    [ ! -e "$ST_INI" ] || fail "color.ini exists on a file system without inodes"
    ;;

non_utf8)
    become_nobody
    chmod 0755 "$E2E_APP_DIR"
    user=$E2E_TMP/user
    home=$user/caf$'\xe9'
    mkdir -p "$home"
    chown "$nobody:$nobody" "$home"
    export HOME=$home
    unset XDG_CONFIG_HOME
    run_and_close
    saved=$home/.config/tintwell/color.ini
    [ -f "$saved" ] || fail "no settings under the home folder's bytes; color.ini files: $(find "$user" -name color.ini)"
    expect_bytes "$saved" 0 10 "00 08 00 00 00 00 ff 00 00 00" "the record in the home folder"

    export XDG_CONFIG_HOME=$user/conf$'\xe9'ig
    mkdir "$XDG_CONFIG_HOME"
    chown "$nobody:$nobody" "$XDG_CONFIG_HOME"
    mkdir -m 0700 "$XDG_CONFIG_HOME/tintwell"
    write_bytes "$XDG_CONFIG_HOME/tintwell/color.ini" 00 08 dc 05 b8 0b 01 01 07 00
    chown -R "$nobody:$nobody" "$XDG_CONFIG_HOME/tintwell"
    start_app /pas
    wait_main_window 10
    [ "$(frame_origin "$E2E_WIN")" = "200 100" ] ||
        fail "the window opened at $(frame_origin "$E2E_WIN"), not where the config folder's record says"
    request_close "$E2E_WIN"
    expect_clean_exit "$E2E_APP_PID" "the run with a Latin-1 config folder"
    expect_bytes "$XDG_CONFIG_HOME/tintwell/color.ini" 0 10 "00 08 dc 05 b8 0b ff 01 ff 00" \
        "the record in the config folder"
    # Nothing went to a folder whose name was re-encoded (the byte as U+FFFD, or as UTF-8 é).
    strays=$(LC_ALL=C find "$user" -name $'*\xef\xbf\xbd*' -o -name $'*\xc3\xa9*')
    [ -z "$strays" ] || fail "settings went to re-encoded folders: $strays"
    ;;

lost_full_disk)
    binary_kb=$((($(stat -c %s "$ST_BINARY") + 1023) / 1024))
    E2E_APP_DIR=$E2E_TMP/full
    ST_INI=$E2E_APP_DIR/color.ini
    mount_tmpfs "$E2E_APP_DIR" "size=$((binary_kb + 64))k"
    cp "$ST_BINARY" "$E2E_APP_DIR/tintwell"
    # shellcheck disable=SC2317 # called through lose_changes
    fill_up() { fill "$E2E_APP_DIR"; }
    # shellcheck disable=SC2317
    make_room() { rm -f "$E2E_APP_DIR/filler"; }
    lose_changes fill_up make_room
    ;;

lost_readonly_dir)
    become_nobody
    chmod 0755 "$E2E_APP_DIR"
    ST_INI=$XDG_CONFIG_HOME/tintwell/color.ini
    mkdir -m 0500 "$XDG_CONFIG_HOME/tintwell"
    chown "$nobody:$nobody" "$XDG_CONFIG_HOME/tintwell"
    # shellcheck disable=SC2317 # called through lose_changes
    nothing() { :; }
    # shellcheck disable=SC2317
    let_write() { chmod 0700 "$XDG_CONFIG_HOME/tintwell"; }
    lose_changes nothing let_write
    ;;

lost_removed_folder)
    write_bytes "$ST_INI" 00 08 dc 05 b8 0b 01 01 07 00
    # shellcheck disable=SC2317 # called through lose_changes
    remove_folder() { rm -rf "$E2E_APP_DIR"; }
    # shellcheck disable=SC2317
    make_folder() { mkdir -p "$E2E_APP_DIR"; }
    lose_changes remove_folder make_folder
    ;;

*)
    fail "unknown fault '$fault'"
    ;;
esac
