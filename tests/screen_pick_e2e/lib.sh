# shellcheck shell=bash
# Helpers of the window's screen-pick tests, on top of the screen pickers' own (the test portal,
# the session bus, the X11 tool) and the end-to-end tests' (tests/support/e2e.sh). Each test is
# run as `test.sh BINARY DRIVER X11_TOOL CASE` and sources this after `set -euo pipefail`.
# shellcheck disable=SC2034 # the SP_ and PK_ globals set here are read by the tests

# shellcheck source=../platform/picker/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../platform/picker/lib.sh"

# How much the program's pixels are scaled: 2 under QT_SCALE_FACTOR=2.
SP_SCALE=1

# sp_setup BINARY DRIVER X11_TOOL TOOL...: a fresh temp directory with a copy of the program and
# a private environment without the machine's bus, with the portal log of the picker tests.
sp_setup() {
    local binary=$1
    SP_DRIVER=$2
    PK_X11_TOOL=$3
    shift 3
    e2e_setup "$binary" timeout "$@"
    [ -x "$SP_DRIVER" ] || fail "no driver at $SP_DRIVER"
    [ -x "$PK_X11_TOOL" ] || fail "no x11_tool at $PK_X11_TOOL"
    unset DBUS_SESSION_BUS_ADDRESS QT_SCALE_FACTOR
    export NO_AT_BRIDGE=1
    PK_PORTAL_LOG=$E2E_TMP/portal.events
    : >"$PK_PORTAL_LOG"
    SP_CONF=$XDG_CONFIG_HOME/tintwell/tintwell.conf
    # The driver runs as the picker tests' probe does, from a FIFO, in a folder of its own.
    PK_PROBE=$SP_DRIVER
    PK_OUT=$E2E_TMP/probe.out
    SP_DRIVER_DIR=$E2E_TMP/driver
}

# open_window: the program started without splash on the X server and bus already up, and
# its first paint on screen: swatch 0, black, at the strip's top.
open_window() {
    start_app /pas
    wait_main_window 10
    wait_until 5 client_pixel_is $((12 * SP_SCALE)) $((40 * SP_SCALE)) 000000 ||
        fail "the window shows no strip"
}

readonly SP_SNAP_OFF=$'[Picker]\nsnapToWebSafe=false'

# snap_file_is TEXT: tintwell.conf holds TEXT and a newline.
snap_file_is() { [ "$(cat "$SP_CONF" 2>/dev/null)" = "$1" ]; }

# preset_snap_off: tintwell.conf as the program writes it with snapping turned off.
preset_snap_off() {
    mkdir -p "$(dirname "$SP_CONF")"
    printf '%s\n' "$SP_SNAP_OFF" >"$SP_CONF"
}

# The keys from a freshly opened popup menu to each item and through it.
readonly SP_KEYS_BACK="Down Down Down Down Down Return"
readonly SP_KEYS_TEXT="Down Down Down Down Down Down Return"
# The submenu opens on its first item; Up goes round to its last, the colour-vision submenu,
# then the kept history and the rounding option.
readonly SP_KEYS_SNAP="Down Right Up Up Up Return"
readonly SP_KEYS_END="Up Return"

no_popups() { (($(count_popups) == 0)); }

# choose KEYS: opens the popup menu with a right press on a free spot of the window and walks
# it by keys.
choose() {
    wait_until 5 no_popups || fail "a popup is still open: $(popup_windows | tr '\n' ' ')"
    press_client 3 $((120 * SP_SCALE)) $((8 * SP_SCALE))
    wait_until 5 has_popups || fail "no popup menu"
    # Qt takes the keyboard for the menu once it sees it mapped.
    sleep 0.2
    # shellcheck disable=SC2086 # a word list of keys
    xdotool key --delay 40 $1
}

# The program's loupe: a window of its own of 88 x 104 pixels, scaled.
loupe_ids() {
    local id w h
    for id in $(popup_windows); do
        read -r _ _ w h < <(client_geometry "$id")
        if [ "$w $h" = "$((88 * SP_SCALE)) $((104 * SP_SCALE))" ]; then
            printf '%s\n' "$id"
        fi
    done
    return 0
}

has_loupe() { [ -n "$(loupe_ids)" ]; }

no_loupe() { [ -z "$(loupe_ids)" ]; }

# expect_grab_pick WHAT: the program grabbed pointer and keyboard and shows its loupe. The loupe
# shows once both grabs are held, so another client's check cannot take them from it first.
expect_grab_pick() {
    wait_until 5 has_loupe || fail "$1: no loupe came up"
    expect_grabbed "$1"
}

# expect_pick_over WHAT: the loupe is gone and the grabs are free.
expect_pick_over() {
    wait_until 5 no_loupe || fail "$1: the loupe stays"
    expect_released "$1"
}

# grab_pick KEYS X Y WHAT: a pick through the X11 grab, ended by a click at a root position.
grab_pick() {
    choose "$1"
    expect_grab_pick "$4"
    click_root "$2" "$3"
    expect_pick_over "$4"
}

preview_is() { client_pixel_is $((60 * SP_SCALE)) $((150 * SP_SCALE)) "$1"; }

# expect_preview RRGGBB WHAT
expect_preview() {
    wait_until 5 preview_is "$1" ||
        fail "$2: the preview is $(pixel "$E2E_TMP/poll.txt" $((60 * SP_SCALE)) $((150 * SP_SCALE))), expected $1"
}

# expect_codes BACKGROUND TEXT WHAT: the code labels, as a press on each copies them: the
# background's in the body tag, the text's in the font tag (the first run's options; only the
# Text role picked, so the body tag's Text is the text code too).
# A pick may still be on its way, so each poll presses the label again.
expect_codes() {
    local body="<Body Bgcolor=\"#$1\" Text=\"#$2\" Link=\"#0000FF\" Vlink=\"#CC0000\" Alink=\"#00CC00\">"
    wait_until 5 copies "$body" 20 ||
        fail "$3: the background code label copies '$(clipboard_text)', expected '$body'"
    wait_until 5 copies "<Font Color=\"#$2\">" 76 ||
        fail "$3: the text code label copies '$(clipboard_text)', expected '<Font Color=\"#$2\">'"
}

# copies TEXT X: a press on the code label at client column X copies TEXT.
copies() {
    press_client 1 $(($2 * SP_SCALE)) $((22 * SP_SCALE))
    clipboard_is "$1"
}

# exit_by_menu: the menu's exit command ends the program with status 0.
exit_by_menu() {
    choose "$SP_KEYS_END"
    wait_exit "$E2E_APP_PID" 5 "the program"
    ((E2E_STATUS == 0)) || fail "the program exited with $E2E_STATUS"
}
