"""Presses keys in the program as a blind user would and checks what Orca says after each:
one table of key sequences and the words that must (or must not) be spoken, in Japanese and
in English. The speech is read from Orca's debug log, which it writes a line at a time.

Usage: /usr/bin/python3 orca_speech.py ja|en DEBUG_FILE WINDOW_ID"""
import os
import re
import subprocess
import sys
import time

# Each step: keys for xdotool, then for each language the words that must be heard (each a
# part of one utterance), and words that must not be heard.
STEPS = [
    ("Down", {"ja": ["#000033", "216色中2番目"], "en": ["#000033", "2 of 216"]}, []),
    # A pick by Return is spoken with its target and the selected role's contrast.
    ("Return", {"ja": ["背景 #000033、Textのコントラスト比 1.0:1"],
                "en": ["Background #000033, Text contrast 1.0:1"]}, []),
    ("End shift+Return", {"ja": ["Text #FFFFFF、コントラスト比 20.0:1 (AAA)"],
                          "en": ["Text #FFFFFF, contrast 20.0:1 (AAA)"]}, []),
    # The samples: one radio group; the arrows select.
    ("Tab", {"ja": ["文字の役割", "Textの見本"], "en": ["Text role", "Text sample"]}, []),
    ("Right", {"ja": ["Linkの見本", "selected"], "en": ["Link sample", "selected"]},
     ["not selected"]),
    # A copy by the keyboard.
    ("Tab Tab Tab Return", {"ja": ["コピーしました: <Body Bgcolor=\"#000033\""],
                            "en": ["Copied <Body Bgcolor=\"#000033\""]}, []),
    # The history reads as words with their place, and Return restores as a pick.
    ("Tab Tab Down", {"ja": ["Text #FFFFFF、パレット 216番", "2件中2番目"],
                      "en": ["Text #FFFFFF, palette 216", "2 of 2"]}, []),
    ("Up", {"ja": ["背景 #000033、パレット 2番", "2件中1番目"],
            "en": ["Background #000033, palette 2", "1 of 2"]}, []),
    ("Return", {"ja": ["背景 #000033、Linkのコントラスト比"],
                "en": ["Background #000033, Link contrast"]}, []),
    # A bar: its value, then, once it rests, its meaning, unit and the code it makes.
    ("Tab Right", {"ja": ["241", "色相 241度、#"], "en": ["241", "Hue 241 degrees, #"]}, []),
    ("Tab Left", {"ja": ["彩度 99パーセント、#"], "en": ["Saturation 99 percent, #"]}, []),
    # The menu by the keyboard: its first item, and not the main window again.
    ("Menu", {"ja": ["設定"], "en": ["Settings"]}, ["Tintwell"]),
    ("Escape", {"ja": ["彩度"], "en": ["Saturation"]}, []),
    ("shift+F10", {"ja": ["設定"], "en": ["Settings"]}, ["Tintwell"]),
    # The CSS copy from the menu, shortened.
    ("Down Return", {"ja": ["コピーしました: body {"], "en": ["Copied body {"]}, []),
]

SETTLE = 0.7
WAIT = 10


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


class Speech:
    """What Orca has said since the last look."""

    LINE = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(\{.*\})?\s*$")

    def __init__(self, path):
        self.path = path
        self.offset = 0

    def take(self):
        with open(self.path, "rb") as log:
            log.seek(self.offset)
            data = log.read()
        # Only whole lines; the rest waits for the next look.
        end = data.rfind(b"\n") + 1
        self.offset += end
        said = []
        for line in data[:end].decode("utf-8", "replace").splitlines():
            match = self.LINE.search(line)
            if match:
                said.append(match.group(1))
        return said

    def settle(self, seconds=WAIT):
        """Waits until the log has not grown for SETTLE seconds (at most `seconds`)."""
        deadline = time.monotonic() + seconds
        size, since = os.path.getsize(self.path), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            now = os.path.getsize(self.path)
            if now != size:
                size, since = now, time.monotonic()
            elif time.monotonic() - since >= SETTLE:
                return


def main():
    language, path, window = sys.argv[1:4]
    speech = Speech(path)
    deadline = time.monotonic() + 20
    while not any("Tintwell" in said for said in speech.take()):
        if time.monotonic() > deadline:
            fail("Orca never spoke the window's name")
        time.sleep(0.1)
    speech.settle()
    speech.take()
    for keys, wanted, unwanted in STEPS:
        subprocess.run(["xdotool", "key", "--delay", "60"] + keys.split(), check=True)
        heard = []
        deadline = time.monotonic() + WAIT
        missing = list(wanted[language])
        while missing and time.monotonic() < deadline:
            time.sleep(0.1)
            heard += speech.take()
            missing = [w for w in wanted[language] if not any(w in said for said in heard)]
        speech.settle()
        heard += speech.take()
        print("%-20s %s" % (keys, heard), flush=True)
        if missing:
            fail("after %s Orca said %r, without %r" % (keys, heard, missing))
        spoken = [w for w in unwanted if any(w in said for said in heard)]
        if spoken:
            fail("after %s Orca said %r, with %r" % (keys, heard, spoken))


main()
