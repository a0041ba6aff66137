"""Drives the running program through AT-SPI as a screen reader would; the first failure
ends it with status 1. Every wait is bounded."""
import os
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi_driver import fail, wait_for, clipboard, application  # noqa: E402

heard = []


app = wait_for("the program on the accessibility bus", application)
frame = wait_for("its window", lambda: pyatspi.findDescendant(
    app, lambda n: n.getRoleName() == "frame" and n.name == "Tintwell"))


def find(role, name):
    return pyatspi.findDescendant(
        frame, lambda n: n.getRoleName() == role and n.name == name, breadth_first=True)


def listen(event):
    heard.append((event.type, event.source.name if event.source else ""))


for kind in ("object:property-change:accessible-name", "object:state-changed:checked",
             "object:value-changed"):
    pyatspi.Registry.registerEventListener(listen, kind)

controls = [("list", "パレット"), ("push button", "背景色 FFFFFF"),
            ("push button", "Text 000000"), ("list", "履歴"), ("panel", "プレビュー"),
            ("scroll bar", "パレットのスクロール")]
controls += [("radio button", role + "の見本") for role in ("Text", "Link", "Vlink", "Alink")]
controls += [("scroll bar", frame_name + " " + bar) for frame_name in ("背景", "文字")
             for bar in ("色相", "彩度", "明度")]
for role, name in controls:
    wait_for("the %s named %s" % (role, name), lambda: find(role, name))

strip = find("list", "パレット")
if strip.childCount != 216:
    fail("the strip lists %d swatches" % strip.childCount)
swatch = strip.getChildAtIndex(51)
if (swatch.name, swatch.description) != ("#336699", "216色中52番目"):
    fail("swatch 51 reads %r, %r" % (swatch.name, swatch.description))

# The swatch's first action picks it as the background; the code label's name follows.
action = swatch.queryAction()
if action.getName(0) != "Press":
    fail("the swatch's first action is %r" % action.getName(0))
del heard[:]
action.doAction(0)
code = wait_for("the background code label renamed by the pick",
                lambda: find("push button", "背景色 336699"))
wait_for("the name change told", lambda: (
    "object:property-change:accessible-name", "背景色 336699") in heard)

# The code label's press copies, as a press of the mouse does.
code.queryAction().doAction(0)
body = '<Body Bgcolor="#336699" Text="#000000" Link="#0000FF" Vlink="#CC0000" Alink="#00CC00">'
wait_for("the copied body tag", lambda: clipboard() == body)

# A bar's value reads as the pick set it and can be set.
value = find("scroll bar", "背景 明度").queryValue()
if (value.currentValue, value.minimumValue, value.maximumValue) != (60, 0, 100):
    fail("the value bar reads %r in %r..%r" % (
        value.currentValue, value.minimumValue, value.maximumValue))
value.currentValue = 100
wait_for("the background code after the value bar was set",
         lambda: find("push button", "背景色 54AAFF"))
if value.currentValue != 100:
    fail("the value bar reads %r after it was set" % value.currentValue)

# A sample's press selects its role: checked, and the text code label named by it.
del heard[:]
link = find("radio button", "Linkの見本")
link.queryAction().doAction(0)
wait_for("the Link sample checked", lambda: link.getState().contains(pyatspi.STATE_CHECKED))
if find("radio button", "Textの見本").getState().contains(pyatspi.STATE_CHECKED):
    fail("the Text sample stays checked")
wait_for("the text code label named by Link", lambda: find("push button", "Link 0000FF"))
wait_for("the checked state told", lambda: (
    "object:state-changed:checked", "Linkの見本") in heard)

# A swatch's second action picks it for the selected role.
strip.getChildAtIndex(148).queryAction().doAction(1)
wait_for("the text code label after a pick for Link", lambda: find("push button", "Link CC00CC"))
history = find("list", "履歴")
entries = [history.getChildAtIndex(i).name for i in range(history.childCount)]
if entries != ["背景 #336699、パレット 52番", "Link #CC00CC、パレット 149番"]:
    fail("the history reads %r" % entries)
