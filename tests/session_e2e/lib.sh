# shellcheck shell=bash
# Helpers of the tests that end the program from outside, on top of the settings tests' own;
# each test sources this after `set -euo pipefail`.

# shellcheck source=../settings_e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../settings_e2e/lib.sh"

no_popups() { (($(count_popups) == 0)); }

# start_session_manager PROGRAM: our test session manager, its words in $manager_log and its
# pid in $manager_pid, exported as SESSION_MANAGER once it listens.
start_session_manager() {
    manager_log=$E2E_TMP/manager.log
    "$1" >"$manager_log" 2>&1 &
    manager_pid=$!
    E2E_PIDS+=("$manager_pid")
    manager_listens() { grep -q '^SESSION_MANAGER=' "$manager_log"; }
    wait_until 5 manager_listens || fail "the session manager does not listen"
    SESSION_MANAGER=$(sed -n 's/^SESSION_MANAGER=//p' "$manager_log")
    export SESSION_MANAGER
}
# manager_said LINE: the session manager has said that line.
manager_said() { grep -qx "$1" "$manager_log"; }

# The popup menu, by a right press on a free spot of the client area.
open_menu() {
    press_client 3 120 10
    wait_until 5 has_popups 1 || fail "no popup menu"
}

# 設定 (the first item), in it 小文字でコピー (the fifth item; the submenu opens on the first).
choose_lower_case() {
    open_menu
    xdotool key Down Right
    wait_until 5 has_popups 2 || fail "the submenu did not open"
    xdotool key Down Down Down Down Return
    wait_until 5 no_popups || fail "the menu stayed open"
}

about_is_open() { [ -n "$(mapped_titled About)" ]; }

# About, the last item but one of the popup menu.
open_about() {
    open_menu
    xdotool key Up Up Return
    wait_until 5 about_is_open || fail "the About box did not open"
}

help_is_open() {
    local id
    for id in $(popup_windows); do
        case $(xdotool getwindowname "$id" 2>/dev/null) in
        "Tintwell "*) return 0 ;;
        esac
    done
    return 1
}

# ヘルプ, two items above About.
open_help() {
    open_menu
    xdotool key Up Up Up Return
    wait_until 5 help_is_open || fail "the help window did not open"
}

# expect_record TOP LEFT OPTION_HEX... WHAT: color.ini's record, the position in pixels
# converted to twips as the program converts them.
expect_record() {
    local top=$1 left=$2
    shift 2
    local what=${*: -1}
    expect_bytes "$ST_INI" 0 10 \
        "$(record_bytes "$(twips "$top" "$ST_TPP_Y")" "$(twips "$left" "$ST_TPP_X")" "${@:1:$#-1}")" \
        "$what"
}

# expect_reopens X Y WHAT: a new start opens its window at (X, Y).
expect_reopens() {
    start_app /pas
    wait_main_window 10
    expect_at "$1" "$2" "$3"
}
