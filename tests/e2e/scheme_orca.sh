#!/usr/bin/env bash
# A real screen reader, Orca, speaking the colour check: the focused row is read as the
# keyboard reaches it, with its colour-vision warning, and a change of its verdict, made while
# the row keeps the focus, is spoken. Speech goes through speech-dispatcher to a module that writes it to a file; what
# Orca says is read from its debug log.
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
e2e_setup "$1" Xvfb xdotool xprop dbus-daemon timeout openbox orca speech-dispatcher
need_atspi speechd

start_xvfb 24
# The standard session configuration, so the bus starts dconf and the accessibility bus.
start_session_bus standard
export XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>>"$E2E_TMP/dbus.log" || true
start_wm
start_atspi_bus

# speech-dispatcher, started by Orca, speaks through a module that writes each utterance down;
# libao needs no sound card.
speech=$XDG_CONFIG_HOME/speech-dispatcher
mkdir -p "$speech/modules"
cat >"$speech/speechd.conf" <<CONF
AudioOutputMethod "libao"
AddModule "logger" "sd_generic" "logger.conf"
DefaultModule logger
LanguageDefaultModule "ja" "logger"
LanguageDefaultModule "en" "logger"
CONF
cat >"$speech/modules/logger.conf" <<CONF
GenericExecuteSynth "echo \"\\\$DATA\" >> $E2E_TMP/speech.log"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "ja" "ja" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "ja" "MALE1" "ja"
CONF

# Orca ends when another process named "orca" runs (other tests may run one), and its
# --replace kills those: this copy has a name of its own and does not look for others. It
# writes its debug log line by line, so the test reads the speech as it happens.
sed -e "s/setProcessName('orca')/setProcessName('tintwell-orca')/" \
    -e 's/^    if otherOrcas():$/    if False:/' \
    -e "s/open(args.debug_file, 'w')/open(args.debug_file, 'w', buffering=1)/" \
    /usr/bin/orca >"$E2E_TMP/tintwell-orca"
grep -q "setProcessName('tintwell-orca')" "$E2E_TMP/tintwell-orca" &&
    grep -q "buffering=1" "$E2E_TMP/tintwell-orca" ||
    skip "this Orca cannot be run beside others"
debug=$E2E_TMP/orca-debug.out
"$E2E_PYTHON" -u "$E2E_TMP/tintwell-orca" --debug-file="$debug" >>"$E2E_TMP/orca.log" 2>&1 &
E2E_PIDS+=("$!")
orca_is_ready() { grep -aq "Starting registry" "$debug" 2>/dev/null; }
wait_until 20 orca_is_ready || fail "Orca did not start"

# Started after Orca, the program finds the screen reader on and turns its bridge on.
start_app /pas
wait_main_window 10
timeout 5 xdotool windowactivate --sync "$E2E_WIN" || fail "the main window cannot be activated"
said() { grep -aF "SPEECH OUTPUT: '$1" "$debug" >/dev/null; }

# The popup menu from the Menu key; Up goes round to the exit, About, help, the schemes, the
# colour check.
xdotool key Menu
wait_until 5 has_popups || fail "the Menu key opened no menu"
xdotool key --delay 60 Up Up Up Up Up Return
# Tab past the target and the option into the table; four rows down, Link against the text.
wait_until 10 said "配色の検査" || fail "Orca did not speak the colour check's title"
xdotool key --delay 200 Tab Tab Down Down Down Down
# The row's warning comes with it: three of the simulated visions see the link under 3:1 from
# the text too.
wait_until 10 said "Link / Text: 本文との差 3:1 不合格。色覚の警告: 2型3色覚 (D型・弱)、3型3色覚 (T型・弱)、1色覚 (全色盲) では本文との差が3:1未満" ||
    fail "Orca did not read the row of Link against the text with its colour-vision warning"

# The main window's text value bar, set through AT-SPI while the row keeps the focus: the text
# turns light enough that the link stands 3:1 away from it, and Orca says so.
timeout 20 "$E2E_PYTHON" - <<'PY' || fail "the text value bar could not be set"
import pyatspi
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "tintwell":
        bar = pyatspi.findDescendant(
            app, lambda n: n.getRoleName() == "scroll bar" and n.name == "文字 明度",
            breadth_first=True)
        bar.queryValue().currentValue = 100
        break
else:
    raise SystemExit("no program on the accessibility bus")
PY
# The pink text it becomes is 3:1 from the blue link, but not for a protanope.
wait_until 10 said "Link / Text: 本文との差 3:1 合格。色覚の警告: 1型2色覚 (P型)、" ||
    fail "Orca did not speak the new verdict of the focused row with its warning"
