"""Opens the colour check from the keyboard and reads it through AT-SPI as a screen reader
would; the first failure ends it with status 1. Every wait is bounded. The argument is the
main window's X id."""
import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_driver import fail, wait_for, keys, application  # noqa: E402

main_window = sys.argv[1]
heard = []


def frame_named(app, name):
    return pyatspi.findDescendant(
        app, lambda n: n.getRoleName() == "frame" and n.name == name, breadth_first=True)


def listen(event):
    source = event.source
    heard.append((event.type, source.name if source else "",
                  source.description if source else "", event.any_data))


app = wait_for("the program on the accessibility bus", application)
main = wait_for("its main window", lambda: frame_named(app, "Tintwell"))

# The popup menu from the Menu key starts on its first item; Up goes round to the exit, About,
# help, the schemes, then the colour check.
subprocess.run(["xdotool", "windowactivate", "--sync", main_window], check=True, timeout=10)
keys("Menu")
time.sleep(0.3)
keys("Up", "Up", "Up", "Up", "Up", "Return")
scheme = wait_for("the colour check window", lambda: frame_named(app, "配色の検査"))
table = wait_for("its table", lambda: pyatspi.findDescendant(
    scheme, lambda n: n.getRoleName() == "table" and n.name == "配色の組", breadth_first=True))

cells = table.queryTable()
if (cells.nRows, cells.nColumns) != (6, 12):
    fail("the table has %d rows and %d columns" % (cells.nRows, cells.nColumns))
headers = [cells.getColumnHeader(c).name for c in range(cells.nColumns)]
expected = ["色", "相手の色", "コントラスト比", "通常の文字", "大きな文字", "APCA Lc", "APCAの用途",
            "最小 (400)", "最小 (700)", "目標 AA", "色覚", "提案"]
if headers != expected:
    fail("the column headers read %r" % headers)
rows = [cells.getRowHeader(r).name for r in range(cells.nRows)]
if rows != ["Text / 背景", "Link / 背景", "Vlink / 背景", "Alink / 背景", "Link / Text",
            "Vlink / Text"]:
    fail("the row headers read %r" % rows)
# Each cell's description carries the row's colour-vision warning after its verdicts.
warned = ("Link / Text: 本文との差 3:1 不合格。色覚の警告: 2型3色覚 (D型・弱)、3型3色覚 (T型・弱)、"
          "1色覚 (全色盲) では本文との差が3:1未満")
ratio = cells.getAccessibleAt(4, 2)
if (ratio.name, ratio.description) != ("2.4:1", warned):
    fail("Link against Text's ratio cell reads %r, %r" % (ratio.name, ratio.description))
vision = cells.getAccessibleAt(4, 10)
if vision.name != "2型3色覚 (D型・弱)、3型3色覚 (T型・弱)、1色覚 (全色盲)":
    fail("Link against Text's colour-vision cell reads %r" % vision.name)
alink = [cells.getAccessibleAt(3, c).name for c in range(cells.nColumns)]
if alink[9:] != ["不合格", "なし", "#666600"]:
    fail("Alink's row ends %r" % alink[9:])

# The keyboard goes to the row of Link against Text: Tab past the target and the option, then
# down four rows, onto its first cell.
for kind in ("object:property-change:accessible-description", "focus:"):
    pyatspi.Registry.registerEventListener(listen, kind)
keys("Tab", "Tab", "Down", "Down", "Down", "Down")
wait_for("the focus on the row of Link against Text", lambda: any(
    kind.startswith("focus") and name == "#0000FF" for kind, name, _, _ in heard))

# The main window's text value bar, set through AT-SPI while the colour check keeps the
# focus: the text turns light enough that the link stands 3:1 away from it, though not for a
# protanope or a tritanope.
del heard[:]
bar = pyatspi.findDescendant(
    main, lambda n: n.getRoleName() == "scroll bar" and n.name == "文字 明度", breadth_first=True)
if bar is None:
    fail("no text value bar")
bar.queryValue().currentValue = 100
# The event carries the new description itself, which is what a screen reader speaks.
told = ("Link / Text: 本文との差 3:1 合格。色覚の警告: 1型2色覚 (P型)、1型3色覚 (P型・弱)、"
        "3型2色覚 (T型)、3型3色覚 (T型・弱) では本文との差が3:1未満")
wait_for("the focused cell's description told", lambda: (
    "object:property-change:accessible-description", "#0000FF", told, told) in heard)
ratio = cells.getAccessibleAt(4, 2)
if ratio.name != "3.5:1":
    fail("Link against Text's ratio now reads %r" % ratio.name)

# Fix all, pressed through AT-SPI, mends Alink: its row now meets the target.
fix_all = pyatspi.findDescendant(
    scheme, lambda n: n.getRoleName() == "push button" and n.name.startswith("すべて直す"),
    breadth_first=True)
if fix_all is None:
    fail("no fix all button")
fix_all.queryAction().doAction(0)
wait_for("Alink's row meeting the target", lambda: cells.getAccessibleAt(3, 9).name == "合格")
