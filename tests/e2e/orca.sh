#!/usr/bin/env bash
# A real screen reader listens while only the keyboard is used: Orca on a private session with
# the accessibility bus and speech-dispatcher, whose logging voice writes what it would say;
# orca_speech.py presses the keys of its table and checks the words Orca speaks after each.
# Usage: orca.sh BINARY ja|en
set -euo pipefail
source "$(dirname "$0")/../support/e2e.sh"
readonly here=$(dirname "$0")
language=${2:?usage: orca.sh BINARY ja|en}
e2e_setup "$1" Xvfb xdotool xclip xprop dbus-daemon openbox speech-dispatcher localedef timeout
need_atspi orca.debug

# The program's and Orca's locale, made here so the machine's own set does not matter.
export LOCPATH=$E2E_TMP/locale
mkdir -p "$LOCPATH"
case $language in
ja) locale=ja_JP ;;
en) locale=en_US ;;
*) fail "no language $language" ;;
esac
localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8" 2>>"$E2E_TMP/localedef.log" ||
    [ -d "$LOCPATH/$locale.UTF-8" ] || fail "localedef could not make $locale.UTF-8"
export E2E_LANG=$locale.UTF-8 LANG=$locale.UTF-8 LANGUAGE=$language
export XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

start_xvfb 24
# The standard session configuration, so that dconf and the accessibility bus are started on
# demand; its bus and everything on it belong to this test.
start_session_bus standard
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>>"$E2E_TMP/dbus.log" || true
start_wm
start_atspi_bus

# speech-dispatcher's only voice writes each utterance to a file; without a sound card the
# default audio output makes the module fail, hence libao.
speechd=$XDG_CONFIG_HOME/speech-dispatcher
mkdir -p "$speechd/modules"
cat >"$speechd/speechd.conf" <<CONF
AudioOutputMethod "libao"
AddModule "logger" "sd_generic" "logger.conf"
DefaultModule logger
LanguageDefaultModule "ja" "logger"
LanguageDefaultModule "en" "logger"
CONF
cat >"$speechd/modules/logger.conf" <<CONF
GenericExecuteSynth "echo \"\$DATA\" >> $E2E_TMP/speech.log"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "ja" "ja" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "ja" "MALE1" "ja"
CONF

debug=$E2E_TMP/orca-debug.out
"$E2E_PYTHON" "$here/orca_launcher.py" "$debug" >>"$E2E_TMP/orca.log" 2>&1 &
E2E_PIDS+=("$!")
orca_pid=$!
orca_listens() { grep -aq 'ORCA: Starting registry' "$debug" 2>/dev/null; }
wait_until 30 orca_listens || {
    is_running "$orca_pid" || fail "Orca ended before it listened"
    fail "Orca did not start listening"
}

# Orca turns the program's accessibility on through the bus; nothing forces it here.
start_app /pas
wait_main_window 10
timeout 5 xdotool windowfocus --sync "$E2E_WIN" || fail "the window does not take the focus"
timeout 150 "$E2E_PYTHON" "$here/orca_speech.py" "$language" "$debug" "$E2E_WIN" ||
    fail "Orca did not say what the table wants"
is_running "$orca_pid" || fail "Orca ended during the test"
