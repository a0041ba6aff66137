"""What the AT-SPI drivers share: a bounded wait that keeps the accessibility events flowing,
the program on the bus, keys and the clipboard. A failure ends the driver with status 1."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WAIT = 10


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, probe, seconds=WAIT):
    deadline = time.monotonic() + seconds
    while True:
        pump()
        try:
            found = probe()
        except GLib.GError:
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            fail("waited %d s for %s" % (seconds, what))
        time.sleep(0.05)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "40"] + list(names), check=True, timeout=10)


def clipboard():
    try:
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                              timeout=5, text=True).stdout
    except subprocess.TimeoutExpired:
        return ""


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "tintwell":
            return app
    return None
