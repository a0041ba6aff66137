# shellcheck shell=bash
# Helpers of the tests under a real Wayland compositor (weston 10), on top of the end-to-end
# tests' own; each test sources this after `set -euo pipefail`. Every test runs its own
# weston on a socket in its own runtime directory; with --xwayland weston also serves X11
# clients, and with --input it runs inside a private Xvfb whose pointer xdotool drives.
# shellcheck disable=SC2034 # the WL_ globals set here are read by the tests

# Another library on top of the end-to-end one (settings_e2e/lib.sh) may have sourced it
# already; a second time would redeclare its read-only values.
if ! declare -F e2e_setup >/dev/null; then
    # shellcheck source=../support/e2e.sh
    source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e.sh"
fi

# The output is as large as the end-to-end tests' X screens, so an Xvfb around weston's
# x11 backend window matches it pixel for pixel.
readonly WL_OUTPUT_WIDTH=$E2E_SCREEN_WIDTH WL_OUTPUT_HEIGHT=$E2E_SCREEN_HEIGHT
# weston's desktop in one colour (weston.ini below), so a window stands out on a screenshot.
readonly WL_DESKTOP=204060

# wl_setup BINARY [TOOL...]: e2e_setup for compositor tests. The program sees no display
# until a test starts one; QT_QPA_PLATFORM is left to each test.
wl_setup() {
    local binary=$1
    shift
    if (($# == 0)); then
        set -- weston weston-screenshooter timeout convert
    fi
    e2e_setup "$binary" "$@"
    unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY WAYLAND_DEBUG
    local plugin
    for plugin in /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so; do
        [ -f "$plugin" ] && return 0
    done
    skip "Qt's Wayland platform plugin (qt6-wayland) is not installed"
}

wl_write_config() {
    # No panel (its launcher would start a terminal at a stray click), no animations (a
    # window fading in is not yet its own colour), a plain desktop and no screen lock.
    cat >"$1" <<EOF
[core]
idle-time=0

[shell]
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
background-color=0xff$WL_DESKTOP
background-image=$E2E_TMP/no-background.png
EOF
}

wl_socket_exists() { [ -S "$XDG_RUNTIME_DIR/$WL_SOCKET" ]; }

wl_xserver_named() { grep -q 'xserver listening on display :' "$E2E_TMP/weston.log"; }

# The XWayland window manager is weston's own ("Weston WM"); XWayland itself starts at the
# first connection, so this also waits for that.
wl_x_is_ready() {
    DISPLAY=$WL_X_DISPLAY xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# start_weston [--xwayland] [--input]: weston on a socket of its own; exports WAYLAND_DISPLAY
# (and keeps DISPLAY unset). --xwayland sets WL_X_DISPLAY to its X server once that answers.
# --input runs weston's x11 backend in a private Xvfb (WL_INPUT_DISPLAY) instead of the
# headless one, which has no input seat at all.
# shellcheck disable=SC2120 # some tests start it without options
start_weston() {
    local xwayland=no input=no option
    for option in "$@"; do
        case $option in
        --xwayland) xwayland=yes ;;
        --input) input=yes ;;
        *) fail "start_weston: unknown option $option" ;;
        esac
    done
    wl_write_config "$E2E_TMP/weston.ini"
    local backend=headless-backend.so
    WL_INPUT_DISPLAY=
    if [ "$input" = yes ]; then
        require_tools Xvfb xdotool xprop
        start_xvfb 24
        WL_INPUT_DISPLAY=$DISPLAY
        unset DISPLAY
        backend=x11-backend.so
    fi
    local options=(-B "$backend" --use-pixman --width="$WL_OUTPUT_WIDTH"
        --height="$WL_OUTPUT_HEIGHT" --socket=tintwell-wayland --idle-time=0
        --config="$E2E_TMP/weston.ini" --log="$E2E_TMP/weston.log")
    # --debug offers weston_screenshooter, which weston-screenshooter needs.
    options+=(--debug)
    if [ "$xwayland" = yes ]; then
        require_tools Xwayland xprop
        options+=(--xwayland)
    fi
    WL_SOCKET=tintwell-wayland
    # XDG_RUNTIME_DIR is the test's own 0700 directory from e2e_setup.
    env ${WL_INPUT_DISPLAY:+DISPLAY=$WL_INPUT_DISPLAY} weston "${options[@]}" \
        >>"$E2E_TMP/weston.out.log" 2>&1 &
    WL_WESTON_PID=$!
    E2E_PIDS+=("$WL_WESTON_PID")
    wait_until 10 wl_socket_exists || fail "weston did not open its socket"
    export WAYLAND_DISPLAY=$WL_SOCKET
    if [ "$xwayland" = yes ]; then
        wait_until 10 wl_xserver_named || fail "weston names no X display"
        WL_X_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' \
            "$E2E_TMP/weston.log" | tail -n 1)
        wait_until 15 wl_x_is_ready || fail "XWayland on $WL_X_DISPLAY does not answer"
    fi
    if [ "$input" = yes ]; then
        wl_sync_pointer
    fi
}

# A weston that has been asked to end; its X server ends with it.
stop_weston() {
    terminate "$WL_WESTON_PID"
    wait_until 5 is_gone "$WL_WESTON_PID" || kill -KILL "$WL_WESTON_PID" 2>/dev/null || true
}

# --- What the program asked of the compositor -------------------------------------------
# Programs started with WAYLAND_DEBUG=1 log every request ("-> interface@id.request(...)")
# and event on standard error.

# wl_start_app [ARGS...]: start_app with the Wayland protocol log; sets WL_APP_LOG.
# shellcheck disable=SC2120 # some tests start it without arguments
wl_start_app() {
    export WAYLAND_DEBUG=1
    start_app "$@"
    unset WAYLAND_DEBUG
    # start_app names the log by the number of children before its own.
    WL_APP_LOG=$E2E_TMP/app.$((${#E2E_PIDS[@]} - 1)).log
}

# wl_requests LOG INTERFACE.REQUEST: the argument list of each such request, in order.
wl_requests() {
    local interface=${2%%.*} request=${2#*.}
    sed -n "s/^\[[ 0-9.]*\] *-> ${interface}@[0-9]*\.${request}(\(.*\))\$/\1/p" "$1"
}

wl_count_requests() { wl_requests "$1" "$2" | wc -l; }

# The lifetimes of xdg toplevels, from get_toplevel to destroy, one line each:
# "TITLE<tab>PARENT TITLE<tab>REQUEST(ARGS);REQUEST(ARGS);..." with every request the client
# sent on the toplevel or its xdg_surface. Object ids are reused once destroyed, so a
# request belongs to the lifetime its id has at that point of the log.
wl_toplevels() {
    awk '
        function id(object) { sub(/^.*@/, "", object); return object }
        {
            line = $0
            if (line !~ /-> xdg_(surface|toplevel)@[0-9]+\./) next
            sub(/^\[[ 0-9.]*\] *-> /, "", line)
            object = line; sub(/\..*$/, "", object)
            call = line; sub(/^[^.]*\./, "", call)
            if (call ~ /^get_toplevel\(new id xdg_toplevel@[0-9]+\)$/) {
                count++
                toplevel = call; sub(/^.*xdg_toplevel@/, "", toplevel); sub(/\)$/, "", toplevel)
                of_toplevel[toplevel] = count
                of_surface[id(object)] = count
                surface_of[count] = id(object)
                toplevel_of[count] = toplevel
                next
            }
            if (object ~ /^xdg_toplevel@/) life = of_toplevel[id(object)]
            else life = of_surface[id(object)]
            if (!life) next
            if (call ~ /^set_title\(/) {
                t = call; sub(/^set_title\("/, "", t); sub(/"\)$/, "", t); title[life] = t
            } else if (call ~ /^set_parent\(xdg_toplevel@[0-9]+\)$/) {
                p = call; sub(/^.*@/, "", p); sub(/\)$/, "", p); parent[life] = of_toplevel[p]
            }
            calls[life] = calls[life] call ";"
            if (call == "destroy()") {
                if (object ~ /^xdg_toplevel@/) delete of_toplevel[id(object)]
                else delete of_surface[id(object)]
            }
        }
        END {
            for (life = 1; life <= count; life++) {
                p = parent[life] ? title[parent[life]] : ""
                printf "%s\t%s\t%s\n", title[life], p, calls[life]
            }
        }' "$1"
}

# wl_count_toplevels LOG TITLE: how many toplevels titled TITLE the program created.
wl_count_toplevels() {
    wl_toplevels "$1" | awk -F'\t' -v t="$2" '$1 == t { n++ } END { print n + 0 }'
}

# wl_toplevel_requests LOG TITLE [INTERFACE.]REQUEST: the arguments of REQUEST
# (xdg_toplevel.set_min_size, xdg_surface.set_window_geometry, ...) on toplevels titled TITLE,
# one line each, in order.
wl_toplevel_requests() {
    wl_toplevels "$1" | awk -F'\t' -v t="$2" -v r="${3#*.}" '
        $1 == t {
            n = split($3, calls, ";")
            for (i = 1; i <= n; i++) {
                if (index(calls[i], r "(") == 1) {
                    a = substr(calls[i], length(r) + 2); sub(/\)$/, "", a); print a
                }
            }
        }'
}

# wl_parent_title LOG TITLE: the title of the toplevel that the last toplevel titled TITLE
# was made a child of, or nothing.
wl_parent_title() {
    wl_toplevels "$1" | awk -F'\t' -v t="$2" '$1 == t { p = $2 } END { print p }'
}

# wl_events LOG INTERFACE.EVENT: the argument list of each such event the client received.
wl_events() {
    local interface=${2%%.*} event=${2#*.}
    sed -n "s/^\[[ 0-9.]*\] *${interface}@[0-9]*\.${event}(\(.*\))\$/\1/p" "$1"
}

# wl_has_toplevel LOG TITLE: the client has created a toplevel titled TITLE.
wl_has_toplevel() { (($(wl_count_toplevels "$1" "$2") >= 1)); }

# --- Pictures ------------------------------------------------------------------------------

# wl_screenshot FILE: the whole output, as weston renders it.
wl_screenshot() {
    local folder shots
    folder=$(mktemp -d "$E2E_TMP/screenshot.XXXXXX")
    (cd "$folder" && timeout 10 weston-screenshooter) >>"$E2E_TMP/screenshooter.log" 2>&1 ||
        fail "weston-screenshooter failed"
    shots=("$folder"/wayland-screenshot-*.png)
    [ -f "${shots[0]}" ] || fail "weston-screenshooter wrote no picture"
    mv "${shots[0]}" "$1"
    rmdir "$folder"
}

# wl_window_rect FILE: "X Y WIDTH HEIGHT" of everything on a screenshot that is not the
# desktop: the one window shown, with the frame it is drawn with. The 40-pixel square in the
# bottom right corner is left out, where a parked pointer (wl_park_pointer) shows.
wl_window_rect() {
    local corner="$((WL_OUTPUT_WIDTH - 40)),$((WL_OUTPUT_HEIGHT - 40))"
    convert "$1" -fill "#$WL_DESKTOP" -draw "rectangle $corner $WL_OUTPUT_WIDTH,$WL_OUTPUT_HEIGHT" \
        -fill black -opaque "#$WL_DESKTOP" -fill white +opaque black -format '%@\n' info: |
        sed -n 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\)$/\3 \4 \1 \2/p'
}

# wl_expect_white_splash FILE X Y WHAT: the 280 x 200 splash at output pixel (X, Y) of a
# screenshot shows its white ground everywhere but where the logo lies (37,50 205 x 99), and
# there the logo (WL_IMAGES is the folder of the program's pictures).
wl_expect_white_splash() {
    local file=$1 x=$2 y=$3 other=0 rect rx ry rw rh
    for rect in "0 0 280 50" "0 149 280 51" "0 50 37 99" "242 50 38 99"; do
        read -r rx ry rw rh <<<"$rect"
        other=$((other + $(count_other "$file" $((x + rx)) $((y + ry)) "$rw" "$rh" FFFFFF)))
    done
    ((other == 0)) || fail "$4: $other pixels of the splash away from the logo are not white"
    crop "$file" $((x + 37)) $((y + 50)) 205 99 "$E2E_TMP/logo-shown.png"
    convert "$WL_IMAGES/logo.png" -alpha off "$E2E_TMP/logo-expected.png"
    other=$(differing "$E2E_TMP/logo-shown.png" "$E2E_TMP/logo-expected.png")
    ((other == 0)) || fail "$4: $other pixels of the logo differ from the logo"
}

# --- Input, with --input --------------------------------------------------------------------
# weston's x11 backend turns the Xvfb pointer's moves into relative moves of its own pointer,
# which stops at the output's edges: the two drift apart whenever the Xvfb pointer jumps
# from outside weston's idea of it. Driving it to the far corners brings both to 0,0, and
# moves that stay on the output keep them together. The headless backend has no seat at all;
# xdotool's XTEST clicks on its XWayland made Xwayland 22.1 abort.

wl_xdotool() { DISPLAY=$WL_INPUT_DISPLAY xdotool "$@"; }

wl_sync_pointer() {
    wl_xdotool mousemove $((WL_OUTPUT_WIDTH - 1)) $((WL_OUTPUT_HEIGHT - 1))
    wl_xdotool mousemove 0 0
}

# The pointer in the output's corner, where only the corner of its picture shows.
wl_park_pointer() {
    wl_sync_pointer
    wl_xdotool mousemove $((WL_OUTPUT_WIDTH - 1)) $((WL_OUTPUT_HEIGHT - 1))
}

# wl_click X Y [BUTTON]: a click at output pixel (X, Y).
wl_click() {
    wl_sync_pointer
    wl_xdotool mousemove "$1" "$2" click "${3:-1}"
}

# wl_drag X0 Y0 X1 Y1: a left-button drag in small steps, as a compositor's move needs.
wl_drag() {
    local step
    wl_sync_pointer
    wl_xdotool mousemove "$1" "$2"
    sleep 0.1
    wl_xdotool mousedown 1
    for step in 1 2 3 4 5 6 7 8 9 10; do
        sleep 0.03
        wl_xdotool mousemove $(($1 + ($3 - $1) * step / 10)) $(($2 + ($4 - $2) * step / 10))
    done
    sleep 0.1
    wl_xdotool mouseup 1
}

# A popup menu of a client started with wl_start_app, its places told by the compositor; keys
# reach a popup once it is mapped, a moment after the compositor placed it.
wl_popups_placed() { wl_events "$1" xdg_popup.configure | wc -l; }
wl_popups_closed() { wl_count_requests "$1" xdg_popup.destroy; }
wl_popup_placed_after() { (($(wl_popups_placed "$1") > $2)); }

# wl_open_popup LOG X Y: a right click at output pixel (X, Y) opens the client's popup menu.
wl_open_popup() {
    local before
    before=$(wl_popups_placed "$1")
    wl_click "$2" "$3" 3
    wait_until 5 wl_popup_placed_after "$1" "$before" || fail "no popup menu at $2,$3"
    sleep 0.2
}

# wl_open_submenu LOG: Down and Right open the submenu of the popup menu's first item. weston
# at times refuses the submenu's grab at once (popup_done before its first configure, which the
# log then shows as discarded); Right then asks again.
wl_popups_made() { wl_count_requests "$1" xdg_surface.get_popup; }
wl_popups_refused() { grep -c 'xdg_popup@[0-9]*\.popup_done()' "$1" || true; }
wl_submenu_answered() {
    wl_popup_placed_after "$1" "$2" || (($(wl_popups_refused "$1") > $3))
}
wl_open_submenu() {
    local placed refused made key=Down attempt
    for attempt in 1 2 3; do
        placed=$(wl_popups_placed "$1")
        refused=$(wl_popups_refused "$1")
        made=$(wl_popups_made "$1")
        wl_xdotool key $key Right
        key=
        wait_until 5 wl_submenu_answered "$1" "$placed" "$refused" ||
            fail "the submenu did not open ($(($(wl_popups_made "$1") - made)) made)"
        sleep 0.2
        (($(wl_popups_refused "$1") > refused)) || return 0
        e2e_log "weston refused the submenu (attempt $attempt)"
    done
    fail "weston refused the submenu three times"
}

# Every popup the client showed is gone.
wl_no_popup() { (($(wl_popups_closed "$1") >= $(wl_popups_placed "$1"))); }

# Qt 6.4's own Wayland decoration ("bradient") draws a 3/30/3/3 frame and, whatever the
# window's flags, three 18-pixel buttons centred 15 pixels below the frame's top: close 17,
# maximise 40 and minimise 63 pixels left of its right edge. Each takes the outer rectangle
# "X Y WIDTH HEIGHT" of the window and prints the output pixel "X Y" to press.
qt_decoration_close() { echo "$(($1 + $3 - 17)) $(($2 + 15))"; }
qt_decoration_maximise() { echo "$(($1 + $3 - 40)) $(($2 + 15))"; }
qt_decoration_minimise() { echo "$(($1 + $3 - 63)) $(($2 + 15))"; }
qt_decoration_title() { echo "$(($1 + 12)) $(($2 + 15))"; }

# weston's XWayland window manager frames an X11 window 6 pixels wide with a 27-pixel title
# bar and sets no _NET_FRAME_EXTENTS; asked to place a window at P it puts that frame's
# corner at P. It takes the client's root position "X Y" and prints a pixel of the title bar
# away from the icon at its left.
weston_frame_title() { echo "$(($1 + 60)) $(($2 - 13))"; }
# The frame's close button, which sends WM_DELETE_WINDOW: it takes the client's root position
# and width "X Y WIDTH".
weston_frame_close() { echo "$(($1 + $3 - 14)) $(($2 - 13))"; }

# --- The probe (probe.cpp) ----------------------------------------------------------------

# wl_start_probe PROBE [OPTION...]: "probe window" reading commands from a pipe; sets
# WL_PROBE_PID, WL_PROBE_OUT (its answers) and WL_PROBE_LOG (standard error, with the
# protocol log when WAYLAND_DEBUG=1 is exported).
wl_start_probe() {
    local probe=$1 number=${#E2E_PIDS[@]}
    shift
    WL_PROBE_IN=$E2E_TMP/probe.$number.in
    WL_PROBE_OUT=$E2E_TMP/probe.$number.out
    WL_PROBE_LOG=$E2E_TMP/probe.$number.log
    mkfifo "$WL_PROBE_IN"
    # Holds the pipe open: the probe would read end of file when one command's writer closes.
    sleep 600 >"$WL_PROBE_IN" &
    E2E_PIDS+=("$!")
    "$probe" window "$@" <"$WL_PROBE_IN" >"$WL_PROBE_OUT" 2>"$WL_PROBE_LOG" &
    WL_PROBE_PID=$!
    E2E_PIDS+=("$WL_PROBE_PID")
}

wl_probe_answers() { grep -c "^$1\( \|\$\)" "$WL_PROBE_OUT" || true; }

# wl_probe_answered NAME COUNT: the probe has given more than COUNT answers NAME.
wl_probe_answered() { (($(wl_probe_answers "$1") > $2)); }

# wl_probe_wait NAME [SECONDS]: waits for the probe's first answer NAME; prints it.
wl_probe_wait() {
    wait_until "${2:-10}" grep -q "^$1\( \|\$\)" "$WL_PROBE_OUT" ||
        fail "the probe did not answer '$1'; it said: $(tr '\n' '|' <"$WL_PROBE_OUT")"
    grep "^$1\( \|\$\)" "$WL_PROBE_OUT" | head -n 1
}

# wl_probe_say COMMAND...: sends one command; a probe that has gone cannot block the test.
wl_probe_say() {
    # shellcheck disable=SC2016 # expanded by the inner shell
    timeout 5 bash -c 'printf "%s\n" "$1" >"$2"' _ "$*" "$WL_PROBE_IN" ||
        fail "the probe takes no command"
}

# wl_probe_ask COMMAND...: sends one command and prints the probe's answer to it.
wl_probe_ask() {
    local name=$1 before
    before=$(wl_probe_answers "$name")
    wl_probe_say "$@"
    wait_until 5 wl_probe_answered "$name" "$before" || fail "the probe did not answer '$*'"
    grep "^$name\( \|\$\)" "$WL_PROBE_OUT" | tail -n 1
}

# field ANSWER KEY: the value of KEY=VALUE in a probe's answer.
field() { tr ' ' '\n' <<<"$1" | sed -n "s/^$2=//p" | head -n 1; }
