#!/usr/bin/python3
"""A stand-in for the desktop portal's colour picker, on a private session bus.

Usage: test_portal.py --log FILE [--version N] [--delay MS] ANSWER...

Owns org.freedesktop.portal.Desktop and answers org.freedesktop.portal.Screenshot.PickColor;
the Nth call takes the Nth ANSWER, the last one repeating:

  colour:R,G,B           response 0 with color (ddd); R, G, B as Python floats (nan, inf too)
  cancel                 response 1
  code:N                 response N with a good colour
  missing                response 0 without color
  string | ints | short | variant
                         response 0 with color as a string, (iii), (dd) or a nested variant
  twice:R,G,B:R,G,B      two responses, one after the other
  otherpath:R,G,B:R,G,B  the first colour on other request paths, then the second on the caller's
  rogue:R,G,B:R,G,B      the first colour sent on the caller's path by another bus connection,
                         then the second by the portal
  early:R,G,B            the Response before the method's reply
  handle:R,G,B           a handle other than the predicted path, answered there
  signature              a Response whose arguments are just "u"
  error                  PickColor answers with a D-Bus error
  noreply                PickColor never answers
  hang                   the handle comes back, the Response never
  vanish                 the handle comes back, then the portal leaves the bus

Each event is a line of the log: "ready", "version", "pick PARENT TOKEN", "close PATH".
"""

import argparse
import os
import sys

import dbus
import dbus.lowlevel
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

SERVICE = "org.freedesktop.portal.Desktop"
OBJECT = "/org/freedesktop/portal/desktop"
SCREENSHOT = "org.freedesktop.portal.Screenshot"
REQUEST = "org.freedesktop.portal.Request"
PROPERTIES = "org.freedesktop.DBus.Properties"
GOOD = (0.2, 0.4, 0.6)
KINDS = ("colour", "cancel", "code", "missing", "string", "ints", "short", "variant", "twice",
         "otherpath", "rogue", "early", "handle", "signature", "error", "noreply", "hang",
         "vanish")


def request_path(sender, token):
    return "%s/request/%s/%s" % (OBJECT, sender.lstrip(":").replace(".", "_"), token)


def colour(text):
    return tuple(float(part) for part in text.split(","))


def results_with(value):
    return dbus.Dictionary({"color": value}, signature="sv")


def colour_results(rgb):
    return results_with(dbus.Struct([dbus.Double(v) for v in rgb], signature="ddd"))


class Log:
    def __init__(self, path):
        self.file = open(path, "a", buffering=1)

    def __call__(self, line):
        self.file.write(line + "\n")


class Request(dbus.service.Object):
    def __init__(self, bus, path, log):
        super().__init__(bus, path)
        self.path = path
        self.log = log

    @dbus.service.method(REQUEST, in_signature="", out_signature="")
    def Close(self):
        self.log("close " + self.path)
        self.remove_from_connection()


class Portal(dbus.service.Object):
    def __init__(self, bus, args, log, loop):
        super().__init__(bus, OBJECT)
        self.bus = bus
        self.answers = args.answers
        self.version = args.version
        self.delay = args.delay
        self.log = log
        self.loop = loop
        self.calls = 0
        self.requests = []

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == SCREENSHOT and name == "version":
            self.log("version")
            return dbus.UInt32(self.version)
        raise dbus.exceptions.DBusException(
            "no such property", name="org.freedesktop.DBus.Error.UnknownProperty")

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        if interface == SCREENSHOT:
            return {"version": dbus.UInt32(self.version)}
        return {}

    @dbus.service.method(SCREENSHOT, in_signature="sa{sv}", out_signature="o",
                         sender_keyword="sender", async_callbacks=("reply", "error"))
    def PickColor(self, parent, options, sender, reply, error):
        answer = self.answers[min(self.calls, len(self.answers) - 1)]
        self.calls += 1
        token = str(options.get("handle_token", "t"))
        self.log("pick %s %s" % (parent or '""', token))
        path = request_path(sender, token)
        kind, _, rest = answer.partition(":")
        parts = rest.split(":") if rest else []

        if kind == "error":
            error(dbus.exceptions.DBusException(
                "refused", name="org.freedesktop.portal.Error.Failed"))
            return
        if kind == "handle":
            path = request_path(":9.9", "elsewhere%d" % self.calls)
        self.requests.append(Request(self.bus, path, self.log))
        if kind == "noreply":
            return
        if kind == "early":
            self.respond(self.bus, path, 0, colour_results(colour(parts[0])))
            reply(dbus.ObjectPath(path))
            return
        reply(dbus.ObjectPath(path))
        if kind == "hang":
            return
        if kind == "vanish":
            GLib.timeout_add(self.delay, self.loop.quit)
            return
        GLib.timeout_add(self.delay, self.answer, kind, parts, sender, token, path)

    def answer(self, kind, parts, sender, token, path):
        respond = self.respond
        if kind in ("colour", "handle"):
            respond(self.bus, path, 0, colour_results(colour(parts[0])))
        elif kind == "cancel":
            respond(self.bus, path, 1, dbus.Dictionary({}, signature="sv"))
        elif kind == "code":
            respond(self.bus, path, int(parts[0]), colour_results(GOOD))
        elif kind == "missing":
            respond(self.bus, path, 0, dbus.Dictionary({"uri": "x"}, signature="sv"))
        elif kind == "string":
            respond(self.bus, path, 0, results_with(dbus.String("#336699")))
        elif kind == "ints":
            respond(self.bus, path, 0,
                    results_with(dbus.Struct([dbus.Int32(51), dbus.Int32(102), dbus.Int32(153)],
                                             signature="iii")))
        elif kind == "short":
            respond(self.bus, path, 0,
                    results_with(dbus.Struct([dbus.Double(0.2), dbus.Double(0.4)],
                                             signature="dd")))
        elif kind == "variant":
            respond(self.bus, path, 0,
                    results_with(dbus.Struct([dbus.Double(v) for v in GOOD], signature="ddd",
                                             variant_level=2)))
        elif kind == "twice":
            respond(self.bus, path, 0, colour_results(colour(parts[0])))
            respond(self.bus, path, 0, colour_results(colour(parts[1])))
        elif kind == "otherpath":
            first = colour_results(colour(parts[0]))
            respond(self.bus, request_path(sender, token + "x"), 0, first)
            respond(self.bus, request_path(":1.9999", token), 0, first)
            respond(self.bus, path, 0, colour_results(colour(parts[1])))
        elif kind == "rogue":
            rogue = dbus.bus.BusConnection(os.environ["DBUS_SESSION_BUS_ADDRESS"])
            respond(rogue, path, 0, colour_results(colour(parts[0])))
            rogue.flush()
            rogue.close()
            respond(self.bus, path, 0, colour_results(colour(parts[1])))
        elif kind == "signature":
            message = dbus.lowlevel.SignalMessage(path, REQUEST, "Response")
            message.append(dbus.UInt32(0), signature="u")
            self.bus.send_message(message)
        return False

    def respond(self, connection, path, response, results):
        message = dbus.lowlevel.SignalMessage(path, REQUEST, "Response")
        message.append(dbus.UInt32(response), results, signature="ua{sv}")
        connection.send_message(message)
        connection.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", required=True)
    parser.add_argument("--version", type=int, default=2)
    parser.add_argument("--delay", type=int, default=100)
    parser.add_argument("answers", nargs="+")
    args = parser.parse_args()
    for answer in args.answers:
        if answer.partition(":")[0] not in KINDS:
            parser.error("unknown answer " + answer)

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    loop = GLib.MainLoop()
    log = Log(args.log)
    portal = Portal(bus, args, log, loop)
    name = dbus.service.BusName(SERVICE, bus, do_not_queue=True)
    log("ready")
    loop.run()
    del name, portal
    return 0


if __name__ == "__main__":
    sys.exit(main())
