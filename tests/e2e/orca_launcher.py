"""Runs the installed Orca for one test: under a process name of its own, since Orca gives up
when another process is named "orca" (tests run side by side) and its --replace kills them;
with its debug log written a line at a time, so the test reads the speech as it happens.

Usage: /usr/bin/python3 orca_launcher.py DEBUG_FILE"""
import ctypes
import sys

PR_SET_NAME = 15


def main():
    (debug_path,) = sys.argv[1:]
    # This folder's own scripts must not hide Orca's package.
    sys.path = [entry for entry in sys.path[1:]]
    ctypes.CDLL(None).prctl(PR_SET_NAME, b"tintwell-sr", 0, 0, 0)
    from orca import debug

    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(debug_path, "w", buffering=1, encoding="utf-8")
    from orca import orca

    manager = orca.getSettingsManager()
    if not manager:
        print("orca_launcher: no settings manager", file=sys.stderr)
        return 1
    manager.activate(None, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


sys.exit(main())
