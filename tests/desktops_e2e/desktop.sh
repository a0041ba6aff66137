# shellcheck shell=bash
# The desktops users run, each started headless by the test itself with XWayland, a private
# session bus, PipeWire and its own portal: GNOME Shell 43, KWin 5.27 and sway 1.7. Sourced by
# set.sh after tests/support/e2e.sh. desktop_start NAME brings one up under $DK_DIR and exports
# DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR and DBUS_SESSION_BUS_ADDRESS; the dk_ functions
# then ask that desktop about its windows and move its pointer and keys.
#
# Every process the desktop starts, also those the bus activates and those that leave their
# parent, carries TINTWELL_DESKTOP_RUN in its environment: the test's cleanup ends exactly those,
# by pid.

DK_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
DK_PYTHON=/usr/bin/python3
readonly DK_WIDTH=1024 DK_HEIGHT=768

# dk_cannot_start NAME LOG: a desktop that does not come up on this machine skips its set, with
# the last lines of its log to tell why.
dk_cannot_start() {
    e2e_log "--- last lines of $2:"
    tail -n 15 "$DK_DIR/$2" >&2 || true
    skip "$1 did not come up on this machine: the $DK_NAME set cannot run"
}

# Exit with the skip code when a desktop's packages are missing.
dk_require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed: the $DK_NAME set cannot run"
    done
}

# The pids of the processes this test's desktop started, wherever they went.
dk_own_pids() {
    local entry pid
    for entry in /proc/[0-9]*; do
        pid=${entry#/proc/}
        [ "$pid" != "$$" ] || continue
        tr '\0' '\n' <"$entry/environ" 2>/dev/null | grep -qxF "TINTWELL_DESKTOP_RUN=$DK_DIR" &&
            printf '%s\n' "$pid"
    done 2>/dev/null
    return 0
}

dk_none_left() { [ -z "$(dk_own_pids)" ]; }

dk_cleanup() {
    local status=$? pid
    # The sweep's own tools must not carry the mark.
    unset TINTWELL_DESKTOP_RUN
    if ((status != 0)) && [ -n "${DK_NAME:-}" ]; then
        # What the desktop showed, and its windows, for a failure kept with E2E_KEEP.
        dk_screenshot "$E2E_TMP/failure.png" 2>/dev/null || true
        dk_windows >"$E2E_TMP/failure-windows.log" 2>&1 || true
    fi
    if [ -n "${DK_DIR:-}" ]; then
        for pid in $(dk_own_pids); do
            kill -TERM "$pid" 2>/dev/null || true
        done
        wait_until 5 dk_none_left || for pid in $(dk_own_pids); do
            kill -KILL "$pid" 2>/dev/null || true
        done
        # The document portal mounts a FUSE file system in the runtime folder. Once the portal
        # is gone the mount no longer answers a stat, so the kernel's list of mounts tells it.
        local mount
        for mount in $(awk -v dir="$DK_DIR/" 'index($2, dir) == 1 { print $2 }' /proc/self/mounts); do
            fusermount3 -u -z "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null || true
        done
    fi
    (exit "$status")
    e2e_cleanup
}

# A session bus of the desktop's own, with the standard session configuration so that dconf,
# the portals and the accessibility bus are activated on it.
dk_start_bus() {
    dbus-daemon --session --fork --print-pid=1 --address="unix:path=$DK_DIR/xdg/bus" \
        >"$DK_DIR/dbus.pid" 2>>"$DK_DIR/dbus.log"
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$DK_DIR/xdg/bus
}

dk_start_pipewire() {
    pipewire >>"$DK_DIR/pipewire.log" 2>&1 &
    E2E_PIDS+=("$!")
}

# desktop_start gnome|kwin|sway
desktop_start() {
    DK_NAME=$1
    DK_DIR=$E2E_TMP/desktop
    mkdir -p "$DK_DIR/xdg" "$DK_DIR/home"
    chmod 700 "$DK_DIR/xdg"
    export TINTWELL_DESKTOP_RUN=$DK_DIR
    export XDG_RUNTIME_DIR=$DK_DIR/xdg HOME=$DK_DIR/home XDG_SESSION_TYPE=wayland
    export XDG_CONFIG_HOME=$HOME/.config
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XAUTHORITY SWAYSOCK
    trap dk_cleanup EXIT
    case $DK_NAME in
    gnome) dk_start_gnome ;;
    kwin) dk_start_kwin ;;
    sway) dk_start_sway ;;
    *) fail "no desktop $DK_NAME" ;;
    esac
    # A session has its portal running by the time a user picks; started on demand, the portal
    # and every backend installed take seconds on a busy machine, longer than the program waits.
    wait_until 60 dk_portal_answers || fail "the desktop portal does not answer"
}

dk_portal_answers() {
    timeout 30 gdbus call --session -d org.freedesktop.portal.Desktop \
        -o /org/freedesktop/portal/desktop -m org.freedesktop.DBus.Properties.Get \
        org.freedesktop.portal.Screenshot version >/dev/null 2>&1
}

# --- GNOME Shell ------------------------------------------------------------------------------
# The shell stops without a system bus (a private empty one stands in); its Eval and Screenshot
# calls answer only in unsafe mode, which a small extension turns on; the portal it started
# before it knew its X display is started again.

dk_eval() {
    timeout 10 gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell -m org.gnome.Shell.Eval "$1"
}

# dk_eval_value JS: what JS gives, as text; fails when the shell reports an error.
dk_eval_value() {
    local answer
    answer=$(dk_eval "$1") || return 1
    [[ $answer == "(true, "* ]] || return 1
    answer=${answer#(true, \'}
    answer=${answer%\')}
    answer=${answer#\"}
    printf '%s\n' "${answer%\"}"
}

dk_shell_answers() { dk_eval 1 2>/dev/null | grep -q '(true'; }
dk_shell_started() { [ "$(dk_eval_value 'Main.layoutManager._startingUp' 2>/dev/null)" = false ]; }
dk_no_overview() { [ "$(dk_eval_value 'Main.overview.visible' 2>/dev/null)" = false ]; }

dk_start_gnome() {
    dk_require gnome-shell Xwayland pipewire dbus-daemon gsettings gdbus \
        /usr/libexec/xdg-desktop-portal /usr/libexec/xdg-desktop-portal-gnome
    export XDG_CURRENT_DESKTOP=GNOME
    mkdir -p "$HOME/.local/share/gnome-shell/extensions"
    cp -r "$DK_HERE/unsafe@tintwell-tests" "$HOME/.local/share/gnome-shell/extensions/"
    dk_start_bus
    sed "s|@R@|$DK_DIR|" "$DK_HERE/system-bus.conf" >"$DK_DIR/system-bus.conf"
    dbus-daemon --config-file="$DK_DIR/system-bus.conf" --fork --print-pid=1 \
        >"$DK_DIR/sysbus.pid" 2>>"$DK_DIR/dbus.log"
    export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$DK_DIR/xdg/system_bus
    gsettings set org.gnome.shell enabled-extensions "['unsafe@tintwell-tests']"
    gsettings set org.gnome.shell disable-user-extensions false
    gsettings set org.gnome.shell welcome-dialog-last-shown-version '999'
    gsettings set org.gnome.desktop.background picture-options 'none'
    gsettings set org.gnome.desktop.background primary-color '#204060'
    gsettings set org.gnome.desktop.interface enable-animations false
    gsettings set org.gnome.desktop.screensaver lock-enabled false
    gsettings set org.gnome.desktop.session idle-delay 0
    dk_start_pipewire
    gnome-shell --headless --wayland --virtual-monitor "${DK_WIDTH}x$DK_HEIGHT" \
        --wayland-display=tintwell-gnome >>"$DK_DIR/shell.log" 2>&1 &
    E2E_PIDS+=("$!")
    export WAYLAND_DISPLAY=tintwell-gnome
    wait_until 60 dk_shell_answers || dk_cannot_start "GNOME Shell" shell.log
    # The shell opens its overview once its start-up is over: closed after that.
    wait_until 30 dk_shell_started || fail "GNOME Shell's start-up does not end"
    dk_eval 'Main.overview.hide(); Main.messageTray.getSources().forEach(s => s.destroy()); 1' >/dev/null
    wait_until 10 dk_no_overview || fail "GNOME Shell's overview stays open"
    local display
    display=$(dk_eval_value 'imports.gi.GLib.getenv("DISPLAY") + " " + imports.gi.GLib.getenv("XAUTHORITY")') ||
        fail "the shell names no X display"
    read -r DISPLAY XAUTHORITY <<<"$display"
    export DISPLAY XAUTHORITY
    dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY XAUTHORITY XDG_CURRENT_DESKTOP \
        XDG_SESSION_TYPE TINTWELL_DESKTOP_RUN
    local name pid
    for name in org.freedesktop.portal.Desktop org.freedesktop.impl.portal.desktop.gnome; do
        pid=$(gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
            -m org.freedesktop.DBus.GetConnectionUnixProcessID "$name" 2>/dev/null |
            grep -o '[0-9]\+' | tail -n 1) || true
        [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    done
    wait_until 15 dk_x_answers || fail "GNOME's XWayland on $DISPLAY does not answer"
}

dk_x_answers() { xprop -root -display "$DISPLAY" _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1; }

# --- KWin -------------------------------------------------------------------------------------
# /usr/bin/kwin_wayland carries a file capability a container may refuse to exec: a copy
# carries none. Permission checks are off for fake input and screenshots.

dk_start_kwin() {
    dk_require kwin_wayland Xwayland pipewire dbus-daemon gdbus \
        /usr/libexec/xdg-desktop-portal
    [ -x /usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde ] ||
        skip "xdg-desktop-portal-kde is not installed: the kwin set cannot run"
    export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
    dk_start_bus
    dk_start_pipewire
    cp /usr/bin/kwin_wayland "$DK_DIR/kwin_wayland"
    cat >"$DK_DIR/session.sh" <<SH
#!/bin/sh
dbus-update-activation-environment DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XAUTHORITY TINTWELL_DESKTOP_RUN
echo "\$DISPLAY \$WAYLAND_DISPLAY \$XAUTHORITY" > "$DK_DIR/display.new"
mv "$DK_DIR/display.new" "$DK_DIR/display.txt"
exec sleep infinity
SH
    chmod +x "$DK_DIR/session.sh"
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        "$DK_DIR/kwin_wayland" --virtual --xwayland --width "$DK_WIDTH" --height "$DK_HEIGHT" \
        --socket tintwell-kwin --no-lockscreen --no-global-shortcuts "$DK_DIR/session.sh" \
        >>"$DK_DIR/kwin.log" 2>&1 &
    E2E_PIDS+=("$!")
    wait_until 60 test -s "$DK_DIR/display.txt" || dk_cannot_start KWin kwin.log
    local auth
    read -r DISPLAY WAYLAND_DISPLAY auth <"$DK_DIR/display.txt"
    export DISPLAY WAYLAND_DISPLAY
    if [ -n "$auth" ]; then export XAUTHORITY=$auth; else unset XAUTHORITY; fi
    wait_until 15 dk_x_answers || fail "KWin's XWayland on $DISPLAY does not answer"
}

# dk_kwin_script JS: runs the body of a JS function as a KWin script; prints what it returns,
# which reaches kwin's log through print().
dk_kwin_script() {
    local file marker before
    DK_SCRIPTS=$((${DK_SCRIPTS:-0} + 1))
    marker="tintwell-$DK_SCRIPTS"
    file=$DK_DIR/script.$DK_SCRIPTS.js
    printf 'print("%s " + (function () { %s })());\n' "$marker" "$1" >"$file"
    before=$(wc -l <"$DK_DIR/kwin.log")
    timeout 10 gdbus call --session -d org.kde.KWin -o /Scripting \
        -m org.kde.kwin.Scripting.loadScript "$file" "$marker" >/dev/null || return 1
    # Runs the scripts loaded and not yet running: this one.
    timeout 10 gdbus call --session -d org.kde.KWin -o /Scripting \
        -m org.kde.kwin.Scripting.start >/dev/null || return 1
    local _
    for _ in $(seq 50); do
        if tail -n +"$((before + 1))" "$DK_DIR/kwin.log" | grep -q "$marker "; then
            break
        fi
        sleep 0.1
    done
    timeout 10 gdbus call --session -d org.kde.KWin -o /Scripting \
        -m org.kde.kwin.Scripting.unloadScript "$marker" >/dev/null || true
    tail -n +"$((before + 1))" "$DK_DIR/kwin.log" | grep -a "$marker " | head -n 1 |
        sed "s/.*$marker //"
}

# --- sway -------------------------------------------------------------------------------------
# sway refuses to run as root: a user namespace maps us to 1000. xdg-desktop-portal-wlr exits
# without PipeWire. Its colour pick runs slurp, which the portal is not given: a PATH of the
# test's own holds only grim.

dk_start_sway() {
    dk_require sway swaymsg Xwayland pipewire dbus-daemon unshare \
        /usr/libexec/xdg-desktop-portal /usr/libexec/xdg-desktop-portal-wlr
    unshare --user --map-user=1000 --map-group=1000 true 2>/dev/null ||
        skip "this machine makes no user namespace, which sway needs to run as root: the sway set cannot run"
    export XDG_CURRENT_DESKTOP=sway
    dk_start_bus
    mkdir -p "$DK_DIR/portal-bin"
    ! command -v grim >/dev/null || ln -s "$(command -v grim)" "$DK_DIR/portal-bin/grim"
    dbus-update-activation-environment PATH="$DK_DIR/portal-bin" TINTWELL_DESKTOP_RUN
    dk_start_pipewire
    cat >"$DK_DIR/config" <<CFG
xwayland enable
output * bg #204060 solid_color
output HEADLESS-1 mode ${DK_WIDTH}x$DK_HEIGHT position 0 0
focus_follows_mouse no
exec echo "\$DISPLAY \$WAYLAND_DISPLAY" > $DK_DIR/display.new && mv $DK_DIR/display.new $DK_DIR/display.txt
CFG
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1 \
        unshare --user --map-user=1000 --map-group=1000 sway -c "$DK_DIR/config" \
        >>"$DK_DIR/sway.log" 2>&1 &
    E2E_PIDS+=("$!")
    wait_until 30 test -s "$DK_DIR/display.txt" || dk_cannot_start sway sway.log
    SWAYSOCK=$(ls "$DK_DIR"/xdg/sway-ipc.*.sock)
    read -r DISPLAY WAYLAND_DISPLAY <"$DK_DIR/display.txt"
    export SWAYSOCK DISPLAY WAYLAND_DISPLAY
    dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY XDG_CURRENT_DESKTOP SWAYSOCK
    wait_until 15 dk_x_answers || fail "sway's XWayland on $DISPLAY does not answer"
}

# --- Windows ----------------------------------------------------------------------------------

# dk_windows: one line per toplevel the desktop shows, tab-separated:
# TITLE  X Y W H (its frame)  SX SY SW SH (what the client draws: its surface, or sway's
# content area)  KIND (wayland|x11)  FOCUSED (0|1)  ATTENTION (0|1)  ABOVE (0|1)
dk_windows() {
    case $DK_NAME in
    gnome)
        dk_eval_value 'global.get_window_actors().map(a => a.meta_window).filter(w => w.get_window_type() != 15).map(w => { const f = w.get_frame_rect(); const b = w.get_buffer_rect(); return [w.get_title(), [f.x, f.y, f.width, f.height].join(" "), [b.x, b.y, b.width, b.height].join(" "), w.get_client_type() == 0 ? "wayland" : "x11", w.has_focus() ? 1 : 0, w.demands_attention ? 1 : 0, w.is_above() ? 1 : 0].join("|"); })' |
            "$DK_PYTHON" -c 'import json, sys; print("\n".join(l.replace("|", "\t") for l in json.loads(sys.stdin.read() or "[]")))'
        ;;
    kwin)
        dk_kwin_script 'return JSON.stringify(workspace.clientList().filter(c => c.normalWindow || c.dialog).map(c => [c.caption, [c.frameGeometry.x, c.frameGeometry.y, c.frameGeometry.width, c.frameGeometry.height].join(" "), [c.bufferGeometry.x, c.bufferGeometry.y, c.bufferGeometry.width, c.bufferGeometry.height].join(" "), c.windowId ? "x11" : "wayland", c.active ? 1 : 0, c.demandsAttention ? 1 : 0, c.keepAbove ? 1 : 0].join("\t")));' |
            "$DK_PYTHON" -c 'import json, sys; print("\n".join(json.loads(sys.stdin.read() or "[]")))'
        ;;
    sway)
        swaymsg -t get_tree | "$DK_PYTHON" -c '
import json, sys
def walk(node):
    if node.get("type") in ("con", "floating_con") and (node.get("pid") or node.get("window")):
        # The title bar (deco_rect) lies above rect or within it, as sway has laid it out.
        r, w, d = node["rect"], node["window_rect"], node["deco_rect"]
        top = min(r["y"], d["y"]) if d["height"] else r["y"]
        bottom = r["y"] + r["height"]
        border = node.get("current_border_width", 0) if node.get("border") in ("normal", "pixel") else 0
        kind = "x11" if node.get("shell") == "xwayland" else "wayland"
        print("\t".join([node.get("name") or "", "%d %d %d %d" % (r["x"], top, r["width"], bottom - top),
                         "%d %d %d %d" % (r["x"] + w["x"], bottom - border - w["height"], w["width"], w["height"]),
                         kind, "1" if node.get("focused") else "0", "1" if node.get("urgent") else "0", "0"]))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
        ;;
    esac
}

# dk_window TITLE: the line of the first toplevel titled TITLE, or nothing.
dk_window() { dk_windows | awk -F'\t' -v t="$1" '$1 == t { print; exit }'; }

dk_has_window() { [ -n "$(dk_window "$1")" ]; }
dk_no_window() { [ -z "$(dk_window "$1")" ]; }

# dk_field TITLE N: field N (1-based, as above) of the toplevel titled TITLE.
dk_field() { dk_window "$1" | cut -f "$2"; }

# dk_move TITLE X Y: the desktop moves the toplevel's frame corner to X Y, as a user's drag would.
dk_move() {
    case $DK_NAME in
    gnome) dk_eval "global.get_window_actors().map(a => a.meta_window).filter(w => w.get_title() == '$1')[0].move_frame(true, $2, $3); 1" >/dev/null ;;
    kwin) dk_kwin_script "const c = workspace.clientList().filter(c => c.caption == '$1')[0]; c.frameGeometry = {x: $2, y: $3, width: c.frameGeometry.width, height: c.frameGeometry.height}; return 1;" >/dev/null ;;
    sway) swaymsg "[title=\"^$1\$\"] move position $2 $3" >/dev/null ;;
    esac
}

# --- Input ------------------------------------------------------------------------------------
# GNOME: Clutter's virtual devices through Eval; KWin and sway: winput on a pipe (KWin's fake
# input; wlroots' virtual pointer and keyboard).

dk_gnome_input() {
    dk_eval "const C = imports.gi.Clutter; if (!global._tintwell) { const s = C.get_default_backend().get_default_seat(); global._tintwell = [s.create_virtual_device(C.InputDeviceType.POINTER_DEVICE), s.create_virtual_device(C.InputDeviceType.KEYBOARD_DEVICE)]; } const p = global._tintwell[0], k = global._tintwell[1], t = imports.gi.GLib.get_monotonic_time(); $1; 1" >/dev/null
}

# dk_start_input WINPUT: the virtual pointer of KWin and sway.
dk_start_input() {
    [ "$DK_NAME" != gnome ] || return 0
    [ -x "$1" ] || skip "winput was not built (libwayland-dev, plasma-wayland-protocols)"
    local keymap=
    if [ "$DK_NAME" = sway ]; then
        # The keymap XWayland got from sway, ending in the NUL the protocol counts.
        dk_require xkbcomp
        keymap=$DK_DIR/keymap.xkb
        xkbcomp -xkb "$DISPLAY" "$keymap" 2>>"$DK_DIR/xkbcomp.log" || fail "xkbcomp read no keymap"
        printf '\0' >>"$keymap"
    fi
    mkfifo "$DK_DIR/winput.in"
    WINPUT_KEYMAP=$keymap "$1" <"$DK_DIR/winput.in" >"$DK_DIR/winput.out" 2>>"$DK_DIR/winput.log" &
    E2E_PIDS+=("$!")
    exec 8>"$DK_DIR/winput.in"
    wait_until 10 grep -q ready "$DK_DIR/winput.log" || fail "winput did not start"
}

# dk_winput COMMAND: one command, answered before the next.
dk_winput() {
    local before
    before=$(grep -c . "$DK_DIR/winput.out" || true)
    printf '%s\n' "$*" >&8
    local _
    for _ in $(seq 100); do
        (($(grep -c . "$DK_DIR/winput.out" || true) > before)) && return 0
        sleep 0.05
    done
    fail "winput did not answer '$*'"
}

# dk_click X Y [BUTTON]: a click (1 left, 3 right) at output pixel X Y.
dk_click() {
    local button=${3:-1}
    case $DK_NAME in
    gnome)
        local b=1
        [ "$button" = 3 ] && b=3
        dk_gnome_input "p.notify_absolute_motion(t, $1, $2)"
        sleep 0.1
        dk_gnome_input "p.notify_button(t, $b, C.ButtonState.PRESSED)"
        sleep 0.05
        dk_gnome_input "p.notify_button(t, $b, C.ButtonState.RELEASED)"
        ;;
    *)
        if [ "$DK_NAME" = sway ]; then
            # sway's XWayland can keep a stale pointer position, and the press then lands
            # elsewhere: a move just before the one to the target sets it afresh.
            dk_winput move $(($1 - 6)) $(($2 + 6))
            dk_winput sleep 50
        fi
        dk_winput move "$1" "$2"
        dk_winput sleep 100
        dk_winput click "$button"
        ;;
    esac
}

# dk_pointer X Y: the pointer to output pixel X Y.
dk_pointer() {
    case $DK_NAME in
    gnome) dk_gnome_input "p.notify_absolute_motion(t, $1, $2)" ;;
    *) dk_winput move "$1" "$2" ;;
    esac
}

# dk_keys KEY...: Down, Up, Right, Left, Return or Escape, pressed in turn.
dk_keys() {
    local key
    for key in "$@"; do
        case $DK_NAME in
        gnome) dk_gnome_input "k.notify_keyval(t, C.KEY_$key, C.KeyState.PRESSED); k.notify_keyval(t + 20000, C.KEY_$key, C.KeyState.RELEASED)" ;;
        *)
            local code
            case $key in
            Down) code=108 ;; Up) code=103 ;; Right) code=106 ;; Left) code=105 ;;
            Return) code=28 ;; Escape) code=1 ;; *) fail "no key code for $key" ;;
            esac
            dk_winput key "$code"
            ;;
        esac
        sleep 0.15
    done
}

# dk_screenshot FILE: the whole output, as the desktop composes it.
dk_screenshot() {
    case $DK_NAME in
    gnome) timeout 10 gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell/Screenshot \
        -m org.gnome.Shell.Screenshot.Screenshot true false "$1" >/dev/null ;;
    kwin) timeout 10 "$DK_PYTHON" "$DK_HERE/shot.py" "$1" ;;
    sway) timeout 10 grim "$1" ;;
    esac
}
