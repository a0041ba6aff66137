#!/usr/bin/env bash
# The locale chooses the language: --help, answered before any window, under each locale,
# and on screen the popup menu's Help opening a window titled in English or in Japanese.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1"
program=$E2E_APP_DIR/tintwell

# help_in ENVIRONMENT...: the first line of --help under exactly these locale variables.
help_in() {
    local out
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG \
        "$@" timeout 10 "$program" --help) || fail "--help under $* failed"
    head -n 1 <<<"$out"
}

japanese='使い方: tintwell [--help] [--version] [--] [/pas]'
english='Usage: tintwell [--help] [--version] [--] [/pas]'
expect_help() { # expect_help FIRST_LINE ENVIRONMENT...
    local want=$1 got
    shift
    got=$(help_in "$@")
    [ "$got" = "$want" ] || fail "--help under '$*' begins '$got', not '$want'"
}
expect_help "$japanese"
expect_help "$japanese" LANG=C
expect_help "$japanese" LANG=C.UTF-8
expect_help "$japanese" LANG=POSIX
expect_help "$japanese" LANG=ja_JP.UTF-8
expect_help "$japanese" LANGUAGE=ja:en LANG=en_US.UTF-8
expect_help "$english" LANG=en_US.UTF-8
expect_help "$english" LANG=de_DE.UTF-8
expect_help "$english" LC_ALL=en_GB.UTF-8 LANG=ja_JP.UTF-8
expect_help "$japanese" LC_MESSAGES=ja_JP.UTF-8 LANG=en_US.UTF-8

# Counted from the bottom, Help is the third item: Exit, About, Help.
help_window_titled() { # help_window_titled TITLE: the program's help opens under that title
    local title=$1
    press_client 3 120 10
    wait_until 5 has_popups || fail "no popup menu"
    xdotool key Up Up Up Return
    wait_until 10 has_titled "$title" || fail "Help opened no window titled \"$title\""
}
has_titled() { [ -n "$(mapped_titled "$1")" ]; }

start_xvfb 24
E2E_LANG=en_US.UTF-8 start_app /pas
wait_main_window 10
wait_first_paint
help_window_titled "Tintwell Help"
terminate "$E2E_APP_PID"
wait_until 5 is_gone "$E2E_APP_PID" || fail "the English program did not end"

E2E_LANG=C start_app /pas
wait_main_window 10
wait_first_paint
help_window_titled "Tintwell ヘルプ"
