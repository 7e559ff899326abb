#!/usr/bin/python3
"""What a screen reader is told: the program on an X server with openbox and
the accessibility bus of its own session, read over AT-SPI as Orca reads it,
driven by the keyboard.

usage: accessibility_test.py VELLORIN
(Debian's own Python: pyatspi comes with it.)
"""
import os
import sys

from sessions import X11, wait_for
from x11_test import Checks


def screen_reader_on(env):
    """Tells the session that a screen reader runs, as Orca does at its start."""
    from gi.repository import Gio, GLib
    bus = Gio.DBusConnection.new_for_address_sync(
        env["DBUS_SESSION_BUS_ADDRESS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)


def descendants(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from descendants(node.getChildAtIndex(i), depth + 1)


def windows(pyatspi):
    """The program's top-level accessibles (its windows, dialogs and boxes)."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Vellorin":
            return [app.getChildAtIndex(j) for j in range(app.childCount)]
    return []


def window(pyatspi, role):
    found = [w for w in windows(pyatspi) if w is not None and w.getRoleName() == role]
    return found[0] if found else None


def focused(pyatspi, root):
    for node in descendants(root):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def said(node):
    return (node.getRoleName(), node.name) if node is not None else None


def labelled_by(pyatspi, node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return []


def check_main_window(pyatspi, check):
    frame = wait_for("the main window over AT-SPI", lambda: window(pyatspi, "frame"), fail=False)
    check(said(frame) == ("frame", "Vellorin"),
          f"the main window is a frame named Vellorin: {[said(w) for w in windows(pyatspi)]}")
    if frame is None:
        return
    # Qt tells a menu bar's titles as menu items that hold their menus' items.
    bars = [n for n in descendants(frame) if n.getRoleName() == "menu bar"]
    titles = {n.name: [said(c) for c in descendants(n)][1:] for n in descendants(bars[0] if bars else None)
              if n.getRoleName() == "menu item" and n.childCount}
    want = {"File": [("menu item", "Print"), ("menu item", "Exit")], "Design": [("menu item", "Options...")]}
    check({name: [item for item in items if item[1]] for name, items in titles.items()} == want,
          f"the menu bar holds File (Print, Exit) and Design (Options...): {titles}")


def check_settings(pyatspi, session, window_id, check):
    session.activate(window_id)
    session.keys("alt+d", "o")
    dialog = wait_for("the settings dialog over AT-SPI", lambda: window(pyatspi, "dialog"), fail=False)
    check(said(dialog) == ("dialog", "Vellorin Settings"), f"the settings dialog is a dialog: {said(dialog)}")
    if dialog is None:
        return
    nodes = list(descendants(dialog))
    shown = [said(n) for n in nodes]
    for item in [("push button", "OK"), ("push button", "Cancel"), ("push button", "Defaults"),
                 ("label", "Serif to Line length Ratio:"), ("label", "Angle Offset (degrees from perpendicular)")]:
        check(item in shown, f"the dialog holds the {item[0]} {item[1]!r}")
    fields = [n for n in nodes if n.getRoleName() == "text"]
    for name in ["Serif to Line length Ratio:", "Angle Offset (degrees from perpendicular)"]:
        field = next((f for f in fields if f.name == name), None)
        check(field is not None, f"a text field is named {name!r}: {[said(f) for f in fields]}")
        if field is not None:
            check(labelled_by(pyatspi, field) == [name], f"the field {name!r} is labelled by its label")

    first = wait_for("the focus in the dialog", lambda: focused(pyatspi, dialog), fail=False)
    check(said(first) == ("push button", "OK"), f"the focus is on OK as the dialog opens: {said(first)}")
    session.keys("Tab", "Tab", "Tab")
    field = wait_for("the focus on the ratio field",
                     lambda: said(focused(pyatspi, dialog)) == ("text", "Serif to Line length Ratio:"), fail=False)
    check(field, f"three Tabs on, the focused field says its name: {said(focused(pyatspi, dialog))}")
    session.keys("Escape")
    closed = wait_for("the dialog to close", lambda: window(pyatspi, "dialog") is None, fail=False)
    check(closed, "Escape closes the dialog")


def check_message_box(pyatspi, session, window_id, check):
    session.activate(window_id)
    session.keys("F1")
    alert = wait_for("the message box over AT-SPI", lambda: window(pyatspi, "alert"), fail=False)
    check(alert is not None and alert.name == "Vellorin", f"the help message box is an alert: {said(alert)}")
    session.keys("Return")
    wait_for("the message box to close", lambda: window(pyatspi, "alert") is None, fail=False)


def main():
    vellorin = sys.argv[1]
    check = Checks()
    with X11("openbox") as session:
        screen_reader_on(session.env)
        # pyatspi finds the accessibility bus through the session's bus.
        os.environ.update(session.env)
        import pyatspi
        process = session.program([vellorin])
        window_id = wait_for("the main window", lambda: session.find_window("Vellorin"))
        check_main_window(pyatspi, check)
        check_settings(pyatspi, session, window_id, check)
        check_message_box(pyatspi, session, window_id, check)
        session.activate(window_id)
        check.ended_by_escape(process, lambda: session.keys("Escape"))
        return check.summary(session)


if __name__ == "__main__":
    sys.exit(main())
