#!/usr/bin/env bash
# color.ini beside the program replaced by what someone else who can write into its folder
# could put there. The program starts, shows its window and ends with status 0 on close,
# and no byte or time of any other file changes: the victim is a copy of /etc/passwd.
#   link            another user's symlink to the victim, in a sticky shared folder
#   link_to_theirs  the user's own symlink to another user's file
#   own_link        the user's own symlink to the user's own file: read and written
#   dangling        another user's symlink to a missing file (a stand-in for /etc/nologin)
#   hard_link       a hard link to the victim
#   swapped         a plain color.ini, swapped for another user's symlink while running
#   group_writable  a program folder the group can write: the settings go to the user's
#                   config folder and come back from there
set -euo pipefail
source "$(dirname "$0")/lib.sh"
case=${3:?which case}
st_setup "$1" "$2"
start_xvfb 24

nobody=65534
victim=$E2E_TMP/passwd
cp /etc/passwd "$victim"
saved=$XDG_CONFIG_HOME/tintwell/color.ini

needs_root() {
    [ "$(id -u)" -eq 0 ] || skip "needs root to make files of another user"
}

# A shared folder others may write into, but where the sticky bit keeps our files ours.
shared_folder() { chmod 1777 "$E2E_APP_DIR"; }

# fingerprint FILE: its identity, owner, links, size and times, and its first bytes and
# checksum, or a link's target.
fingerprint() {
    local what
    what=$(stat -c '%F %i %a %u %h %s %Y %y' "$1")
    if [ -L "$1" ]; then
        printf '%s -> %s\n' "$what" "$(readlink "$1")"
    elif [ -f "$1" ]; then
        printf '%s [%s] %s\n' "$what" "$(hex_bytes "$1" 0 10)" "$(sha256sum <"$1" | cut -c1-16)"
    else
        printf '%s\n' "$what"
    fi
}

# watch FILE...: ages the files and notes how they are, for `unchanged`.
watched=()
watch() {
    local file
    for file in "$@"; do
        touch -h -m -d '2001-02-03 04:05:06.123456789' "$file"
        watched+=("$file" "$(fingerprint "$file")")
    done
}

unchanged() {
    local index
    for ((index = 0; index < ${#watched[@]}; index += 2)); do
        [ "$(fingerprint "${watched[index]}")" = "${watched[index + 1]}" ] ||
            fail "${watched[index]} changed from '${watched[index + 1]}' to '$(fingerprint "${watched[index]}")'"
    done
}

case $case in
link)
    needs_root
    shared_folder
    ln -s "$victim" "$ST_INI"
    chown -h "$nobody:$nobody" "$ST_INI"
    watch "$victim" "$ST_INI"
    run_and_close
    unchanged
    ;;

link_to_theirs)
    needs_root
    theirs=$E2E_TMP/theirs.ini
    write_bytes "$theirs" 00 08 dc 05 b8 0b 01 01 07 00
    chown "$nobody:$nobody" "$theirs"
    chmod 0666 "$theirs"
    ln -s "$theirs" "$ST_INI"
    watch "$theirs" "$ST_INI"
    run_and_close
    unchanged
    ;;

own_link)
    own=$E2E_TMP/own.ini
    write_bytes "$own" 00 08 dc 05 b8 0b 01 01 07 00 aa bb
    ln -s ../own.ini "$ST_INI"
    watch "$victim" "$ST_INI"
    start_app /pas
    wait_main_window 10
    [ "$(frame_origin "$E2E_WIN")" = "200 100" ] ||
        fail "the window opened at $(frame_origin "$E2E_WIN"), not where the link's target says"
    request_close "$E2E_WIN"
    expect_clean_exit "$E2E_APP_PID" "the program"
    expect_bytes "$own" 0 12 "00 08 dc 05 b8 0b ff 01 ff 00 aa bb" "the link's target"
    unchanged
    ;;

dangling)
    needs_root
    shared_folder
    mkdir "$E2E_TMP/etc"
    ln -s "$E2E_TMP/etc/nologin" "$ST_INI"
    chown -h "$nobody:$nobody" "$ST_INI"
    watch "$E2E_TMP/etc" "$ST_INI"
    run_and_close
    [ ! -e "$E2E_TMP/etc/nologin" ] || fail "the program created the link's target"
    unchanged
    ;;

hard_link)
    ln "$victim" "$ST_INI"
    watch "$victim"
    run_and_close
    unchanged
    ;;

swapped)
    needs_root
    shared_folder
    write_bytes "$ST_INI" 00 08 dc 05 b8 0b 01 01 07 00
    start_app /pas
    wait_main_window 10
    [ "$(frame_origin "$E2E_WIN")" = "200 100" ] || fail "the record was not read at start"
    rm "$ST_INI"
    ln -s "$victim" "$ST_INI"
    chown -h "$nobody:$nobody" "$ST_INI"
    watch "$victim" "$ST_INI"
    request_close "$E2E_WIN"
    expect_clean_exit "$E2E_APP_PID" "the program"
    unchanged
    ;;

group_writable)
    chmod 0775 "$E2E_APP_DIR"
    write_bytes "$ST_INI" 00 08 dc 05 b8 0b 01 01 07 00
    watch "$ST_INI" "$victim"
    run_and_close
    unchanged
    [ -f "$saved" ] || fail "no settings in $saved"
    expect_bytes "$saved" 0 10 "00 08 00 00 00 00 ff 00 00 00" "the record kept for the user"
    write_bytes "$saved" 00 08 dc 05 b8 0b 01 01 07 00
    start_app /pas
    wait_main_window 10
    [ "$(frame_origin "$E2E_WIN")" = "200 100" ] ||
        fail "the window opened at $(frame_origin "$E2E_WIN"), not where $saved says"
    request_close "$E2E_WIN"
    expect_clean_exit "$E2E_APP_PID" "the second run"
    expect_bytes "$saved" 0 10 "00 08 dc 05 b8 0b ff 01 ff 00" "the record after the second run"
    unchanged
    ;;

*)
    fail "unknown case '$case'"
    ;;
esac
