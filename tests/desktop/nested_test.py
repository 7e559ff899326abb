#!/usr/bin/env python3
"""The program natively on GNOME's and KDE's Wayland compositors (mutter,
kwin), driven with the keyboard and the mouse as a person would: the window
nearly fills the screen and shows the exact figure, the settings dialog
opens at its template's client size every time, keeps the keyboard after a
click on the main window, and Escape ends the program.

A Wayland program is not told where its windows are; the client areas are
found on the screen by their black frame, and the sizes the program gives
its windows are read from its own Wayland protocol log.

usage: nested_test.py VELLORIN VELLORIN-FIGURE TEMPLATE-SIZE mutter|gnome-shell|kwin [--scale N]
"""
import argparse
import os
import re
import subprocess
import sys

from screen import framed_client
from sessions import Nested, steady, wait_for
from x11_test import Checks

OPENINGS = 4


class ProtocolLog:
    """What the program said to the compositor, read from its log."""

    def __init__(self, path):
        self.path = path

    def text(self):
        with open(self.path, errors="replace") as f:
            return f.read()

    def dialogs(self):
        """Each settings dialog's toplevel so far: its object id and the
        place in the log where it was made."""
        text = self.text()
        return [(m.group(1), text.rfind(f"new id xdg_toplevel@{m.group(1)})", 0, m.start())) for m in
                re.finditer(r'xdg_toplevel@(\d+)\.set_title\("Vellorin Settings"\)', text)]

    def min_size(self, toplevel, since):
        sizes = re.findall(rf"xdg_toplevel@{toplevel}\.set_min_size\((\d+), (\d+)\)", self.text()[since:])
        return tuple(map(int, sizes[-1])) if sizes else None

    def destroyed(self, toplevel, since):
        return f"xdg_toplevel@{toplevel}.destroy()" in self.text()[since:]

    def surface(self, toplevel, since):
        """The wl_surface of the toplevel made at `since` (ids are reused)."""
        text = self.text()
        roles = list(re.finditer(rf"xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@{toplevel}\)",
                                 text[:since + 64]))
        made = roles and list(re.finditer(
            rf"get_xdg_surface\(new id xdg_surface@{roles[-1].group(1)}, wl_surface@(\d+)\)",
            text[:roles[-1].start()]))
        return made[-1].group(1) if made else None

    def keyboard_on(self, other_than):
        """True when the compositor's last word on the keyboard gave it to a
        surface of the program other than `other_than`."""
        focus = re.findall(r"wl_keyboard@\d+\.(enter|leave)\(\d+, (?:wl_surface@)?(\w+)", self.text())
        return bool(focus) and focus[-1][0] == "enter" and focus[-1][1] != other_than

    def menu(self, since):
        """("shown", its surface) once a menu made since `since` has the
        keyboard, ("refused", None) once the compositor has closed it at once,
        else None."""
        text = self.text()[since:]
        if re.search(r"xdg_popup@\d+\.popup_done\(", text):
            return "refused", None
        for popup in re.finditer(r"get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)", text):
            made, surface = popup.group(1), popup.group(2)
            if f"xdg_surface@{made}.get_popup(" in text and \
                    re.search(rf"wl_keyboard@\d+\.enter\(\d+, wl_surface@{surface},", text[popup.end():]):
                return "shown", surface
        return None

    def asked_for_menu(self, since):
        """True once the program has asked for a popup since `since`."""
        return ".get_popup(" in self.text()[since:]

    def presented(self, surface):
        """True once the compositor has shown the last frame that the program
        committed on `surface`."""
        text = self.text()
        asked = list(re.finditer(rf"-> wl_surface@{surface}\.frame\(new id wl_callback@(\d+)\)", text))
        return not asked or f"wl_callback@{asked[-1].group(1)}.done(" in text[asked[-1].end():]


def changed_box(before, after, area):
    """The box of the pixels in `area` that differ between two screenshots:
    what a window opened over it covers. None when nothing changed."""
    x, y, w, h = area
    box = None
    for row in range(y, y + h):
        old, new = before.row(x, row, w), after.row(x, row, w)
        if old == new:
            continue
        differ = [i for i in range(w) if old[3 * i:3 * i + 3] != new[3 * i:3 * i + 3]]
        left, right = x + differ[0], x + differ[-1] + 1
        box = (left, row, right, row + 1) if box is None else \
            (min(box[0], left), box[1], max(box[2], right), row + 1)
    return box


def open_settings(session, log, closed_dialog=None):
    """Alt+D, then O once the Design menu shows, as a person types them. Keys
    typed while the keyboard moves back from a closed dialog (its surface)
    reach nobody: first the keyboard has to be back on the window. A key that comes before the menu has taken the keyboard
    makes the compositor refuse the menu (a loaded machine is slow to make
    it); then Escape gives the keyboard back from the menu bar, and the
    person tries again. Where no menu came at all, Escape would end the
    program: the person just types Alt+D again. O is typed once the menu is on
    the screen."""
    if closed_dialog is not None:
        wait_for("the keyboard back on the window", lambda: log.keyboard_on(closed_dialog), timeout=20, fail=False)
    for _ in range(3):
        since = len(log.text())
        session.keys("alt+d")
        shown, surface = wait_for("the Design menu", lambda: log.menu(since), timeout=20, fail=False) or (None, None)
        if shown == "shown":
            wait_for("the Design menu on the screen", lambda: log.presented(surface), timeout=20, fail=False)
            session.keys("o")
            return
        if log.asked_for_menu(since):
            session.keys("Escape")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("vellorin")
    parser.add_argument("tool")
    parser.add_argument("template_size")
    parser.add_argument("compositor", choices=["mutter", "gnome-shell", "kwin"])
    parser.add_argument("--scale", type=int, default=1)
    args = parser.parse_args()
    check = Checks()

    with Nested(args.compositor, scale=args.scale, size=(1280 * args.scale, 800 * args.scale)) as session:
        print(f"{args.compositor} on Wayland, output scale {args.scale}", flush=True)
        template = tuple(int(v) for v in subprocess.run(
            [args.template_size], env=dict(session.program_env, QT_QPA_PLATFORM="wayland"), check=True,
            stdout=subprocess.PIPE).stdout.split())
        log = ProtocolLog(os.path.join(session.folder, "vellorin.log"))
        process = session.program([args.vellorin], log.path)

        width, height = session.size

        wait_for("the main window's framed client area", lambda: framed_client(session.screenshot()))
        client = steady("the main window's place", lambda: framed_client(session.screenshot()), settle=1.0)
        x, y, w, h = client
        check(w >= width - 16 * args.scale and h >= height - 120 * args.scale,
              f"the client area {w}x{h} at ({x}, {y}) nearly fills the {width}x{height} screen")
        problem = session.figure_problem(client, args.tool)
        check(problem is None, "the whole framed client area is on the screen and shows the figure exactly"
              + (f" ({problem})" if problem else ""))

        session.click(x + 20, y + h - 20)
        # The compositor draws the pointer into its picture, and may draw it
        # otherwise once a modal dialog blocks the window under it: out of
        # the client area, it cannot be taken for the dialog. The picture to
        # tell the dialog by is the one that stays.
        session.move_pointer(width - 1, height - 1)
        alone = steady("the screen after the click", session.screenshot, key=lambda shot: shot.pixels)
        closed_dialog = None
        for opening in range(1, OPENINGS + 1):
            before = len(log.dialogs())
            open_settings(session, log, closed_dialog)
            opened = wait_for("the settings dialog", lambda: len(log.dialogs()) > before, timeout=20, fail=False)
            check(opened, f"opening {opening}: Alt+D, O opens the settings dialog")
            if not opened:
                break
            toplevel, since = log.dialogs()[-1]
            size = steady("the dialog's size", lambda: log.min_size(toplevel, since))
            # The protocol counts in the output's logical pixels.
            size = size and (size[0] * args.scale, size[1] * args.scale)
            check(size == template, f"opening {opening}: the dialog's client size {size} is the template's {template}")
            if opening == 1:
                # The compositor places a modal dialog over its owner: centred
                # across it (GNOME a third of the way down, KDE in the middle).
                wait_for("the dialog on the screen", lambda: log.presented(log.surface(toplevel, since)),
                         timeout=20, fail=False)
                box = steady("the dialog's place", lambda: changed_box(alone, session.screenshot(), client))
                middle = (box[0] + box[2]) / 2 if box else None
                check(box is not None and abs(middle - (x + w / 2)) <= 2 * args.scale,
                      f"the settings dialog {box} is centred across the main window, whose middle is {x + w / 2}")
            if opening == 2:
                # The compositor keeps the keyboard on the main window after
                # the click; the keys still reach the dialog.
                session.click(x + 20, y + h - 20)
            session.keys("Escape")
            closed = wait_for("the settings dialog to close", lambda: log.destroyed(toplevel, since), timeout=20,
                              fail=False)
            closed_dialog = log.surface(toplevel, since)
            check(closed, f"opening {opening}: Escape closes the dialog"
                  + (" after a click on the main window" if opening == 2 else ""))
            check(process.poll() is None, f"opening {opening}: Escape closed the dialog only")

        # The compositor draws the pointer into its picture: out of the way,
        # in the corner where GNOME Shell has no hot corner.
        session.move_pointer(width - 1, height - 1)
        problem = session.figure_problem(client, args.tool)
        check(problem is None, "after the dialogs the figure shows whole again" + (f" ({problem})" if problem else ""))
        check.ended_by_escape(process, lambda: session.keys("Escape"))
        return check.summary(session)


if __name__ == "__main__":
    sys.exit(main())
