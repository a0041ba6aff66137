#!/usr/bin/env bash
# The four options come back from the file: always-on-top as the window manager's "above"
# state, the tag, tag style and lower case in what a press on the background code label
# copies; closing writes them back as 0 or 255. A record whose marker is 00 00 is absent.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
st_setup "$1" "$2"
start_xvfb 24
start_wm

is_above() { xprop -id "$E2E_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }

# copies TEXT: a left press on the background code label puts exactly TEXT on the clipboard;
# the press is repeated while the window may still be settling.
copies() {
    local _
    for _ in 1 2 3; do
        press_client 1 20 22
        if wait_until 2 clipboard_is "$1"; then
            return 0
        fi
    done
    return 1
}

# check FILE_BYTES ABOVE SAVED_BYTES CLIPBOARD: starts on a file, checks the window and the
# copy, closes and compares the whole record written back.
check() {
    local file=$1 above=$2 saved=$3 text=$4
    # shellcheck disable=SC2086 # the bytes as separate words
    write_bytes "$ST_INI" $file
    start_app /pas
    wait_main_window 10
    [ "$(frame_origin "$E2E_WIN")" = "0 0" ] ||
        fail "file $file: the window opened at $(frame_origin "$E2E_WIN"), expected 0 0"
    if [ "$above" = above ]; then
        wait_until 5 is_above || fail "file $file: the window is not above the others"
    fi
    copies "$text" || fail "file $file: the copy gave '$(clipboard_text)', expected '$text'"
    if [ "$above" != above ]; then
        ! is_above || fail "file $file: the window is above the others"
    fi
    request_close "$E2E_WIN"
    expect_clean_exit "$E2E_APP_PID" "file $file: the program"
    expect_bytes "$ST_INI" 0 10 "$saved" "file $file, written back"
}

check "00 08 00 00 00 00 00 02 ff ff" above "00 08 00 00 00 00 00 02 ff ff" \
    '#ffffff'
check "00 08 00 00 00 00 01 01 07 00" normal "00 08 00 00 00 00 ff 01 ff 00" \
    '<BODY BGCOLOR="#ffffff" TEXT="#000000" LINK="#0000ff" VLINK="#cc0000" ALINK="#00cc00">'
check "00 00 dc 05 b8 0b 00 02 ff ff" normal "00 08 00 00 00 00 ff 00 00 00" \
    '<Body Bgcolor="#FFFFFF" Text="#000000" Link="#0000FF" Vlink="#CC0000" Alink="#00CC00">'
