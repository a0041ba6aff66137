"""Works the formats, exports, schemes and the dark twin through AT-SPI alone, as a screen
reader's user would: commands pressed through their actions, menu items chosen through theirs,
a name typed through the editable text; the first failure ends it with status 1. Every wait is
bounded. The arguments are the main window's X id and the schemes folder."""
import json
import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_driver import fail, wait_for, keys, clipboard, application  # noqa: E402

main_window, schemes_folder = sys.argv[1], sys.argv[2]


def find(under, role, name):
    return pyatspi.findDescendant(
        under, lambda n: n.getRoleName() == role and n.name == name, breadth_first=True)


def frame_named(name):
    return find(app, "frame", name) or find(app, "dialog", name)


def press(under, role, name):
    control = wait_for("the %s %s" % (role, name), lambda: find(under, role, name))
    control.queryAction().doAction(0)
    return control


focused = []


def listen(event):
    if event.source is not None and event.source.getRoleName() == "menu item":
        focused.append(event.source)


def showing_item(name):
    """An item of the menu the focus is in, as a screen reader finds it: menus are windows of
    their own that the program's tree does not list, met through the focus."""
    if not focused:
        return None
    menu = focused[-1].parent
    for index in range(menu.childCount):
        item = menu.getChildAtIndex(index)
        if item.getRoleName() == "menu item" and item.name == name:
            return item
    return None


app = wait_for("the program on the accessibility bus", application)
pyatspi.Registry.registerEventListener(listen, "focus:")
shown = []


def popped_up(event):
    if event.detail1 and event.source is not None and event.source.getRoleName() == "popup menu":
        shown.append(event.source)


pyatspi.Registry.registerEventListener(popped_up, "object:state-changed:showing")
main = wait_for("its main window", lambda: frame_named("Tintwell"))

# The popup's Copy as, opened by keys, its item chosen through its action.
def open_popup():
    """The popup from the Menu key, which starts on its first item."""
    del shown[:]
    subprocess.run(["xdotool", "windowactivate", "--sync", main_window], check=True, timeout=10)
    keys("Menu")
    wait_for("the popup menu shown", lambda: shown)


open_popup()
del focused[:]
keys("Down", "Down", "Right")
item = wait_for("Copy as's rgb() of Text", lambda: showing_item("rgb(0 0 0)"))
item.queryAction().doAction(0)
wait_for("Text's rgb() on the clipboard", lambda: clipboard() == "rgb(0 0 0)")
# Qt's action triggers the item and leaves its menus open, as a screen reader's user finds them.
keys("Escape", "Escape")

# The colour check, then its dark twin and the dark version applied.
open_popup()
# Up from the end: the exit, About, help, the schemes, the colour check.
keys("Up", "Up", "Up", "Up", "Up", "Return")
scheme = wait_for("the colour check window", lambda: frame_named("配色の検査"))
press(scheme, "push button", "ダーク版を作る(D)")
twin = wait_for("the dark twin's window", lambda: frame_named("ダーク版"))
for name in ("ライト版の組", "ダーク版の組"):
    table = wait_for("the table " + name, lambda: find(twin, "table", name))
    cells = table.queryTable()
    if cells.nRows != 6:
        fail("%s has %d rows" % (name, cells.nRows))
dark_ground = find(twin, "table", "ダーク版の組").queryTable().getAccessibleAt(0, 1).name
if dark_ground != "#161616":
    fail("the dark version's background reads %r" % dark_ground)
press(twin, "push button", "ダーク版を適用(K)")
wait_for("the background code label after the dark version",
         lambda: find(main, "push button", "背景色 161616"))

# A colour of the dark version copied in a format through the copy button's menu.
del focused[:]
del shown[:]
press(twin, "push button", "コピー(P)")
# The press answers at once with the menu open; once it shows, Down goes into it, as a user
# goes.
wait_for("the copy menu shown", lambda: shown)
keys("Down")
item = wait_for("the dark background's oklch()",
                lambda: showing_item("oklch(20% 0 none)"))
item.queryAction().doAction(0)
wait_for("the oklch() on the clipboard", lambda: clipboard() == "oklch(20% 0 none)")
keys("Escape")
press(twin, "push button", "ライト版を適用(L)")
wait_for("the background code label after the light version",
         lambda: find(main, "push button", "背景色 FFFFFF"))

# The page's export: the tokens chosen in the list, copied, and read as JSON.
press(scheme, "push button", "書き出す(E)…")
export = wait_for("the export's window", lambda: frame_named("ページを書き出す"))
formats = wait_for("its list of formats", lambda: find(export, "list", ""))
tokens = wait_for("the tokens in the list",
                  lambda: find(formats, "list item", "デザイントークン (JSON)"))
# A list item's one action selects it, as a screen reader chooses an item.
tokens.queryAction().doAction(0)
press(export, "push button", "クリップボードにコピー(C)")
wait_for("the tokens on the clipboard", lambda: clipboard().startswith("{"))
read = json.loads(clipboard())
if read["background"] != {"$type": "color", "$value": "#FFFFFF"}:
    fail("the tokens' background reads %r" % read["background"])

# The schemes: the page saved under a name typed through the editable text.
press(scheme, "push button", "配色の保存と管理(M)…")
schemes = wait_for("the schemes' window", lambda: frame_named("配色の保存と管理"))
press(schemes, "push button", "今の配色を保存(S)…")
ask = wait_for("the dialog that asks for a name", lambda: frame_named("配色を保存"))
field = wait_for("its name field", lambda: pyatspi.findDescendant(
    ask, lambda n: n.getRoleName() == "text", breadth_first=True))
field.queryEditableText().setTextContents("読み上げ")
press(ask, "push button", "OK")
listed = wait_for("the scheme in the list", lambda: pyatspi.findDescendant(
    schemes, lambda n: n.getRoleName() == "list item" and n.name == "読み上げ",
    breadth_first=True))
if not os.path.isfile(os.path.join(schemes_folder, "読み上げ.gpl")):
    fail("no file for the saved scheme")
