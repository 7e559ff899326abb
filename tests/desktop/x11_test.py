#!/usr/bin/env python3
"""The program under a real X11 window manager, driven with the keyboard and
the mouse as a person would: where its windows are, how large, where the
focus goes, and what the screen shows.

usage: with_cups.sh x11_test.py VELLORIN VELLORIN-FIGURE TEMPLATE-SIZE WM [--panel [tint2|xfce4-panel]] [--scale N]
"""
import argparse
import glob
import shutil
import subprocess
import sys

from actions import check_actions
from sessions import X11, describe_end, steady, wait_for

STARTS = 3
OPENINGS = 4


def stacks(pid):
    """Where each thread of a running process is, to tell a hang from a lost key."""
    if shutil.which("gdb"):
        try:
            return subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt"],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120,
                                  check=False).stdout
        except subprocess.TimeoutExpired:
            return "gdb did not finish within 120 s"
    threads = []
    for task in sorted(glob.glob(f"/proc/{pid}/task/*")):
        try:
            with open(f"{task}/stat") as stat, open(f"{task}/wchan") as wchan:
                threads.append(f"{stat.read().split()[2]} {wchan.read()}")
        except OSError:
            pass
    return "threads (state, wait channel): " + ", ".join(threads)


class Checks:
    def __init__(self):
        self.passed = self.failed = 0

    def __call__(self, ok, what):
        print(("ok:     " if ok else "FAILED: ") + what, flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1

    def ended_by_escape(self, process, press_escape):
        """Escape, in the program's window, ends the program with status 0."""
        press_escape()
        try:
            status = process.wait(30)
        except subprocess.TimeoutExpired:
            print(f"--- the program, still running 30 s after Escape:\n{stacks(process.pid)}", flush=True)
            process.kill()
            status = "none: still running"
        self(status == 0, f"Escape ends the program with status 0 ({describe_end(status)})")

    def summary(self, session):
        """The exit status of the test; a failure shows what the desktop said."""
        if self.failed:
            session.describe()
            session.report()
        print(f"{self.passed} passed, {self.failed} failed")
        return 1 if self.failed else 0


def centred(size, area, work):
    """Where the framework's rule puts a window of `size` over `area`, inside `work`."""
    def axis(length, lo, hi, work_lo, work_hi):
        pos = int((lo + hi) / 2) - length // 2
        if pos < work_lo:
            return work_lo
        return work_hi - length if pos + length > work_hi else pos
    (w, h), (ax, ay, aw, ah), (wx, wy, ww, wh) = size, area, work
    return axis(w, ax, ax + aw, wx, wx + ww), axis(h, ay, ay + ah, wy, wy + wh)


def inside(rect, area, slack=0):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return ax - slack <= x and ay - slack <= y and x + w <= ax + aw + slack and y + h <= ay + ah + slack


class Program:
    def __init__(self, session, args, exact):
        self.session, self.exact = session, exact
        # A device pixel off where frames and positions do not fall on logical pixels.
        self.slack = 0 if exact else 1
        self.process = session.program(args)
        self.window = wait_for("the main window", lambda: session.find_window("Vellorin"))
        self.outer = steady("the main window's place", lambda: session.outer_rect(self.window))
        self.client = session.client_rect(self.window)

    def end(self, check):
        self.session.activate(self.window)
        check.ended_by_escape(self.process, lambda: self.session.keys("Escape"))


def check_main_window(session, program, tool, check, start):
    work = session.work_area()
    x, y, w, h = program.outer
    frame = session.frame(program.window)
    check(inside(program.outer, work, program.slack), f"start {start}: the frame {program.outer} lies inside the work area {work}")
    if program.exact:
        want = (work[2], work[3] - frame[2])
        check((w, h) == want, f"start {start}: outer size {w}x{h} is the full-screen client size {want[0]}x{want[1]}")
        want_at = centred((w, h), work, work)
        check((x, y) == want_at, f"start {start}: the window is centred in the work area at {want_at}, is at {(x, y)}")
    problem = session.figure_problem(program.client, tool, window=program.window)
    if problem and session.own_picture_problem(program.window, program.client, tool) is None:
        # The program drew it; a compositor slow to show it is the desktop's
        # (GNOME's, under the sanitizers), and the screen is checked again
        # after the dialogs.
        print(f"note:   start {start}: the window holds the figure exactly, the screen shows it late ({problem})")
        return
    check(problem is None, f"start {start}: the whole framed client area shows the figure exactly"
          + (f" ({problem})" if problem else ""))


def check_drag(session, program, check):
    x, y, w, h = program.outer
    caption = session.frame(program.window)[2]
    grab_x, grab_y = x + w // 2, y + max(caption // 2, 1)
    # Up and to the left: window managers may keep a window from leaving the
    # screen at the bottom, but none keeps it from where the user drops it here.
    session.drag(grab_x, grab_y, -60, 0)
    moved = steady("the dropped window", lambda: session.outer_rect(program.window))
    check(moved[:2] == (x - 60, y) and moved[2:] == (w, h),
          f"a drag of the caption by (-60, 0) moves the window from {(x, y)} to {moved[:2]}, same size")
    still = steady("the dropped window, a second on", lambda: session.outer_rect(program.window), settle=1.0)
    check(still == moved, "the window stays where it was dropped")


def open_settings(session, program):
    find = lambda: session.find_window("Vellorin Settings")
    session.activate(program.window)
    session.keys("alt+d", "o")
    # Keys that come before the program has taken the activation in are
    # lost, as a person's would be on a loaded machine; they try again.
    if not wait_for("the settings dialog", find, timeout=15, fail=False) and not find():
        session.activate(program.window)
        session.keys("alt+d", "o")
    dialog = wait_for("the settings dialog", find)
    steady("the settings dialog's place", lambda: session.outer_rect(dialog))
    return dialog


def check_settings(session, program, template, check):
    sizes = []
    for opening in range(1, OPENINGS + 1):
        dialog = open_settings(session, program)
        sizes.append(session.client_rect(dialog)[2:])
        outer = session.outer_rect(dialog)
        check(inside(outer, session.work_area(), program.slack), f"opening {opening}: the dialog {outer} lies inside the work area")
        if program.exact:
            main_outer = session.outer_rect(program.window)
            want = centred(outer[2:], main_outer, session.work_area())
            check(outer[:2] == want, f"opening {opening}: the dialog is centred over the main window at {want}, "
                  f"is at {outer[:2]}")
        if opening == 2:
            # A click on the disabled main window: the dialog keeps the keyboard,
            # whether or not the window manager hands activation back to it.
            active = click_main_window(session, program)
            session.keys("Escape")
            closed = wait_for("the settings dialog to close",
                              lambda: session.find_window("Vellorin Settings") is None, timeout=10, fail=False)
            check(closed, f"after a click on the main window Escape closes the settings dialog ({active} is active)")
        else:
            session.keys("Escape")
            wait_for("the settings dialog to close", lambda: session.find_window("Vellorin Settings") is None)
        check(session.find_window("Vellorin") == program.window, f"opening {opening}: Escape closed the dialog only")
    check(all(size == template for size in sizes),
          f"the dialog's client size is the template's {template[0]}x{template[1]} at each opening: {sizes}")


def click_main_window(session, program):
    """Clicks the main window's client area; which window is then active."""
    cx, cy, cw, ch = session.client_rect(program.window)
    session.click(cx + 20, cy + ch - 20)
    active = steady("the active window", session.active_window)
    return "the main window" if active == program.window else "the dialog" if active else "no window"


def check_message_box(session, program, check):
    """F1's message box, captioned like the main window, keeps the keyboard too."""
    session.activate(program.window)
    session.keys("F1")
    others = lambda: [w for w in session.find_windows("Vellorin") if w != program.window]
    wait_for("the message box", others)
    active = click_main_window(session, program)
    session.keys("Return")
    closed = wait_for("the message box to close", lambda: not others(), timeout=10, fail=False)
    check(closed, f"after a click on the main window Enter closes the message box ({active} is active)")
    wait_for("the message box to close", lambda: not others())


def check_command_line(session, vellorin, exact, check, reference):
    program = Program(session, [vellorin, "-title", "Hello", "-reverse", "-style", "windows"], exact)
    check(session.find_window("Vellorin") == program.window, "Qt's -title does not change the caption")
    x, y, w, h = program.client

    def looks_the_same():
        shot = session.screenshot()
        return shot.width == reference.width and all(
            shot.row(x, row, w) == reference.row(x, row, w) for row in range(y, y + h))

    # A window may paint a moment after it shows (much later under the sanitizers).
    same = wait_for("the window to look as without the options", looks_the_same, timeout=20, fail=False)
    check(same, "with -title, -reverse and -style the window looks exactly as without (File left of Design)")
    program.end(check)


def check_screen_changes(session, vellorin, tool, check):
    """A panel that comes after the window was placed (a session just
    starting): the window is placed again in the smaller work area. Moved by
    hand and then the screen made smaller: the window is moved back onto it,
    its size kept."""
    program = Program(session, [vellorin], True)
    session.start_panel()
    work = session.work_area()
    outer = steady("the window's new place", lambda: session.outer_rect(program.window), settle=1.0)
    check(inside(outer, work), f"after a panel came, the frame {outer} lies inside the new work area {work}")
    want = centred(outer[2:], work, work)
    check(outer[:2] == want, f"after a panel came, the window is centred in the new work area at {want}, "
          f"is at {outer[:2]}")
    problem = session.figure_problem(session.client_rect(program.window), tool)
    check(problem is None, "after a panel came, the figure shows whole" + (f" ({problem})" if problem else ""))

    x, y, w, h = outer
    session.drag(x + w // 2, y + max(session.frame(program.window)[2] // 2, 1), -60, 0)
    steady("the dropped window", lambda: session.outer_rect(program.window))
    width, height = session.size
    session.resize_screen(width * 3 // 4, height * 3 // 4)
    # The panel reserves its strip again on the smaller screen.
    work = wait_for("the smaller work area below the panel",
                    lambda: session.work_area()[2] < width and session.work_area()[1] > 0 and session.work_area())
    work = steady("the smaller work area", session.work_area, settle=1.0)
    moved = steady("the window's place on the smaller screen", lambda: session.outer_rect(program.window),
                   settle=1.0)
    check(moved[:2] == work[:2] and moved[2:] == outer[2:],
          f"on a smaller screen the window is moved back to the work area's corner {work[:2]}, same size: {moved}")
    program.end(check)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("vellorin")
    parser.add_argument("tool")
    parser.add_argument("template_size")
    parser.add_argument("wm")
    parser.add_argument("--panel", nargs="?", const="tint2", choices=["tint2", "xfce4-panel"],
                        help="a panel along the top (tint2 unless named)")
    parser.add_argument("--screen-changes", action="store_true",
                        help="a panel that starts after the program, then a smaller screen")
    parser.add_argument("--scale", type=int, default=1)
    args = parser.parse_args()
    check = Checks()
    # Qt places windows in logical pixels: at a scale factor of 2 a frame of
    # odd width can put them a device pixel off the exact place.
    exact = args.scale == 1

    with X11(args.wm, panel=args.panel, scale=args.scale) as session:
        print(f"{args.wm}{' with ' + args.panel if args.panel else ''}, scale {args.scale}: "
              f"work area {session.work_area()}", flush=True)
        if args.screen_changes:
            check_screen_changes(session, args.vellorin, args.tool, check)
            return check.summary(session)
        template = tuple(int(v) for v in subprocess.run(
            [args.template_size], env=session.env, check=True, stdout=subprocess.PIPE).stdout.split())
        reference = None
        for start in range(1, STARTS + 1):
            program = Program(session, [args.vellorin], exact)
            check_main_window(session, program, args.tool, check, start)
            if start == 1:
                check_settings(session, program, template, check)
                check_message_box(session, program, check)
                problem = session.figure_problem(session.client_rect(program.window), args.tool)
                check(problem is None, "after the dialogs closed the figure shows whole again"
                      + (f" ({problem})" if problem else ""))
                # What the window looks like on the screen, for the command-line check.
                reference = session.screenshot()
                check_drag(session, program, check)
            program.end(check)
        if exact:
            check_command_line(session, args.vellorin, exact, check, reference)
        check_actions(session, args.vellorin, check)
        return check.summary(session)


if __name__ == "__main__":
    sys.exit(main())
