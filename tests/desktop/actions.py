"""Every action a person takes in the program, by the keyboard and by the
mouse, as a table run one case after another in one X11 session: the window
the action brings comes, is modal for the main window, keeps the keyboard
after a click on the waiting main window and closes by its key, and the main
window then has the keyboard again, by the X server's focus and the window
manager's _NET_ACTIVE_WINDOW. The print service answers, is slow to answer
(stopped for a second as the command is given), has no queues, or is gone.
The program must survive every case; the ends (Escape, Enter, File > Exit
by keys and by mouse) end it with status 0.

Needs the private scheduler of tests/cups/with_cups.sh."""
import os
import signal
import subprocess
import threading
import time
from contextlib import contextmanager

from screen import client_area
from sessions import Timeout, describe_end, steady, wait_for

# How long the last key of a command is held down: released at once, as the
# service is still being asked, and after the service has answered.
HOLDS = (0.05, 0.5, 1.5)
# The print service's pause, from the moment the command's last key goes down.
PAUSE = 1.0


class PrintService:
    """The private scheduler, put in each state a case needs."""

    def __init__(self):
        self.pid = int(os.environ["VELLORIN_CUPSD_PID"])
        self.socket = os.environ["CUPS_SERVER"]
        self.root = os.environ["VELLORIN_CUPS_ROOT"]
        self.ppds = os.environ["VELLORIN_CUPS_TESTS"]

    def pause(self):
        """Stops answering now, and answers again a second later."""
        os.kill(self.pid, signal.SIGSTOP)
        threading.Timer(PAUSE, os.kill, (self.pid, signal.SIGCONT)).start()

    def lpadmin(self, *args):
        subprocess.run(["lpadmin", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def completed_jobs(self):
        text = subprocess.run(["lpstat", "-W", "completed", "-o"], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True).stdout
        return len(text.splitlines())

    @contextmanager
    def state(self, state):
        if state == "without queues":
            for queue in ("vellorin-test", "vellorin-other"):
                self.lpadmin("-x", queue)
        elif state == "gone":
            os.rename(self.socket, self.socket + ".gone")
        try:
            yield
        finally:
            if state == "without queues":
                self.lpadmin("-p", "vellorin-test", "-E", "-v", f"file://{self.root}/out/job.pdf",
                             "-P", f"{self.ppds}/vellorin-test.ppd")
                self.lpadmin("-d", "vellorin-test")
                self.lpadmin("-p", "vellorin-other", "-E", "-v", f"file://{self.root}/out/other.pdf",
                             "-P", f"{self.ppds}/vellorin-offset.ppd")
            elif state == "gone":
                os.rename(self.socket + ".gone", self.socket)


class Running:
    """The program, its output kept for a failure to show."""

    def __init__(self, session, vellorin, log):
        self.session, self.log = session, log
        with open(log, "wb") as out:
            self.process = subprocess.Popen([vellorin], env=session.env, stdin=subprocess.DEVNULL, stdout=out,
                                            stderr=subprocess.STDOUT)
        session.processes.append(self.process)
        self.window = wait_for("the main window", lambda: session.find_window("Vellorin"))
        steady("the main window's place", lambda: session.outer_rect(self.window))
        session.activate(self.window)
        self.menus = None

    def death(self):
        """None while the program runs; else how it ended and what it said last."""
        status = self.process.poll()
        if status is None:
            return None
        how = "ended: " + describe_end(status)
        with open(self.log, errors="replace") as f:
            said = f.read().splitlines()[-20:]
        return how + ("; its last output:\n      " + "\n      ".join(said) if said else "; it said nothing")

    def menu_titles(self):
        """Where the menu bar's titles are on the screen: the runs of dark
        pixels in the bar, File's and Design's, each its middle. A program
        just started may not be on the screen yet (GNOME's compositor shows
        it late under the sanitizers): the titles are read once both show
        and stay."""
        if self.menus is None:
            x, y, w, h = self.session.client_rect(self.window)

            def titles():
                shot = self.session.screenshot()
                frame = client_area(shot, x, y, w, h)
                bar = frame[1] - y if frame else h
                middle = y + bar // 2
                rows = range(y + bar // 4, y + 3 * bar // 4 + 1)
                ink = [any(sum(shot.row(x + col, row, 1)) < 3 * 100 for row in rows) for col in range(w)]
                runs, start, gap = [], None, 0
                for col, dark in enumerate(ink + [False] * 12):
                    if dark:
                        start, gap = (col if start is None else start), 0
                    elif start is not None:
                        gap += 1
                        if gap >= 12:
                            runs.append((start, col - gap))
                            start = None
                return [(x + (a + b) // 2, middle) for a, b in runs] if len(runs) >= 2 else None

            self.menus = steady("the menu bar's titles", titles)
        return self.menus


def visible_windows(session):
    text = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", ""], env=session.env,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    return {int(w) for w in text.split()}


def xprop(session, window, prop):
    """What xprop prints of a window's property."""
    return subprocess.run(["xprop", "-id", str(window), prop], env=session.env, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True).stdout


def names(session, window, prop):
    """An atom or window property's values, as xprop names them."""
    text = xprop(session, window, prop)
    return [v.strip() for v in text.split("=", 1)[1].split(",")] if "=" in text else []


def transient_for(session, window):
    """The window that `window` is transient for, or None."""
    text = xprop(session, window, "WM_TRANSIENT_FOR")
    return int(text.split("#", 1)[1].split()[0], 16) if "#" in text else None


# The Motif hints' bits for minimise and maximise: functions, then decorations.
MWM_MINIMIZE_MAXIMIZE = 0x08 | 0x10
MWM_DECOR_MINIMIZE_MAXIMIZE = 0x20 | 0x40


def motif_hints(session, window):
    """The functions and decorations the window asks for (_MOTIF_WM_HINTS);
    all of them where it asks for none."""
    text = xprop(session, window, "_MOTIF_WM_HINTS")
    if "=" not in text:
        return ~0, ~0
    flags, functions, decorations = (int(v, 0) for v in text.split("=", 1)[1].split(",")[:3])
    return functions if flags & 1 else ~0, decorations if flags & 2 else ~0


def fixed_size(session, window):
    hints = xprop(session, window, "WM_NORMAL_HINTS")
    sizes = {line.split("size:")[0].strip(): line.split("size:")[1].strip()
             for line in hints.splitlines() if "minimum size:" in line or "maximum size:" in line}
    lo, hi = sizes.get("program specified minimum"), sizes.get("program specified maximum")
    return lo is not None and lo == hi


def open_menu(session, opener, tries=3):
    """Opens a menu as `opener` does, and where none comes (a key or click
    the program was too busy for), does it again, as a person would; the
    menu's place once it has settled."""
    for _ in range(tries):
        before = visible_windows(session)
        opener()
        popup = wait_for("the menu", lambda: [w for w in visible_windows(session) - before
                                              if session.client_rect(w)], timeout=10, fail=False)
        if popup:
            return steady("the menu's place", lambda: session.client_rect(popup[0]))
    raise Timeout(f"no menu came after {tries} tries")


class Command:
    """One way to give a command: its keys (the last one held), or its clicks
    on the menu bar's title `menu` (0 File, 1 Design) and then an item at a
    fraction of the menu's height."""

    def __init__(self, name, keys=None, last=None, menu=None, item=None):
        self.name, self.keys, self.last, self.menu, self.item = name, keys, last, menu, item

    def give(self, session, program, hold, before_last):
        if self.keys is not None:
            session.activate(program.window)
            if self.keys:
                open_menu(session, lambda: session.keys(*self.keys))
            before_last()
            session.xdotool("keydown", self.last)
            time.sleep(hold)
            session.xdotool("keyup", self.last)
            return
        title = program.menu_titles()[self.menu]
        px, py, pw, ph = open_menu(session, lambda: session.click(*title))
        before_last()
        session.click(px + pw // 2, py + int(ph * self.item))


PRINT_KEYS = Command("File > Print by keys", ["alt+f"], "p")
PRINT_MOUSE = Command("File > Print by mouse", menu=0, item=0.22)
OPTIONS_KEYS = Command("Design > Options... by keys", ["alt+d"], "o")
OPTIONS_MOUSE = Command("Design > Options... by mouse", menu=1, item=0.5)
HELP_KEY = Command("F1", [], "F1")
EXIT_KEYS = Command("File > Exit by keys", ["alt+f"], "x")
EXIT_MOUSE = Command("File > Exit by mouse", menu=0, item=0.8)


class Case:
    """A command, the print service's state, how long its last key is held,
    the window it brings (its name; fixed for a fixed-size box, else a
    resizable dialog) and the key that closes it."""

    def __init__(self, command, service, hold, window, fixed, close, jobs=0):
        self.command, self.service, self.hold = command, service, hold
        self.window, self.fixed, self.close, self.jobs = window, fixed, close, jobs

    def __str__(self):
        held = f", its last key held {self.hold} s" if self.command.keys is not None else ""
        return f"{self.command.name}, print service {self.service}{held}"


def table():
    cases = []
    for command, holds in ((PRINT_KEYS, HOLDS), (PRINT_MOUSE, (0,))):
        for service in ("answering", "slow to answer"):
            cases += [Case(command, service, hold, "Print", False, "Escape") for hold in holds]
        cases += [Case(command, "without queues", holds[0], "Print", True, "Return"),
                  Case(command, "gone", holds[0], "Print", True, "Return")]
    # A page printed by keys alone.
    cases.append(Case(PRINT_KEYS, "answering", HOLDS[0], "Print", False, "Return", jobs=1))
    cases += [Case(OPTIONS_KEYS, "answering", hold, "Vellorin Settings", True, "Escape") for hold in HOLDS]
    cases.append(Case(OPTIONS_MOUSE, "answering", 0, "Vellorin Settings", True, "Escape"))
    cases += [Case(HELP_KEY, "answering", hold, "Vellorin", True, "Return") for hold in HOLDS[:2]]
    return cases


def run_case(session, program, service, case, check):
    what = str(case)
    others = lambda: [w for w in session.find_windows(case.window) if w != program.window]
    jobs = service.completed_jobs()
    with service.state(case.service):
        before_last = service.pause if case.service == "slow to answer" else (lambda: None)
        case.command.give(session, program, case.hold, before_last)
        found = wait_for(f"the window {case.window!r}", lambda: others() or program.death(), timeout=30, fail=False)
        death = program.death()
        if death or not found:
            check(False, f"{what}: the window {case.window!r} comes" + (f"; the program {death}" if death else ""))
            return False
        window = found[0]
        steady("the window's place", lambda: session.outer_rect(window))
        check(fixed_size(session, window) == case.fixed,
              f"{what}: {case.window!r} is " + ("a fixed-size box" if case.fixed else "a resizable dialog"))
        transient = transient_for(session, window)
        check(transient == program.window, f"{what}: {case.window!r} is transient for the main window ({transient})")
        check("_NET_WM_STATE_MODAL" in names(session, window, "_NET_WM_STATE"), f"{what}: {case.window!r} is modal")
        if case.fixed:
            # Asked for in the Motif hints; the window managers that publish
            # what they allow offer no maximise. (openbox and kwin offer
            # minimise on every dialog, whatever the hints say.)
            functions, decorations = motif_hints(session, window)
            check(not functions & MWM_MINIMIZE_MAXIMIZE and not decorations & MWM_DECOR_MINIMIZE_MAXIMIZE,
                  f"{what}: {case.window!r} asks for no minimise or maximise button ({functions:#x}, {decorations:#x})")
            offered = [a for a in names(session, window, "_NET_WM_ALLOWED_ACTIONS") if "MAXIMIZE" in a]
            check(not offered, f"{what}: the window manager offers no maximise on it ({offered})")
        # A click on the waiting main window; the modal window keeps the keyboard.
        cx, cy, cw, ch = session.client_rect(program.window)
        session.click(cx + 20, cy + ch - 20)
        time.sleep(0.3)
        session.keys(case.close)
        closed = wait_for(f"{case.window!r} to close", lambda: not others() or program.death(), timeout=15,
                          fail=False)
        check(closed and not program.death(), f"{what}: after a click on the main window, {case.close} closes it")
        if not closed:
            # What a person would do next: make the window active and press the key again.
            for window in others():
                session.activate(window)
                session.keys(case.close)
            wait_for(f"{case.window!r} to close", lambda: not others() or program.death(), timeout=15, fail=False)
    back = wait_for("the keyboard back on the main window",
                    lambda: session.keyboard_window() == program.window
                    and session.xprop(None, "_NET_ACTIVE_WINDOW")[:1] == [program.window], timeout=10, fail=False)
    check(back, f"{what}: then the main window has the keyboard (focus on {session.keyboard_window()}, "
          f"active {session.xprop(None, '_NET_ACTIVE_WINDOW')})")
    if case.jobs:
        printed = wait_for("the job", lambda: service.completed_jobs() >= jobs + case.jobs, timeout=60, fail=False)
        check(printed, f"{what}: one job printed")
    death = program.death()
    check(death is None, f"{what}: the program lives" + (f" (it {death})" if death else ""))
    return death is None


def check_actions(session, vellorin, check):
    service = PrintService()
    log = os.path.join(session.folder, "actions-program.log")
    program = Running(session, vellorin, log)
    for case in table():
        if not run_case(session, program, service, case, check):
            return
    session.activate(program.window)
    check.ended_by_escape(program.process, lambda: session.keys("Escape"))
    for command in (EXIT_KEYS, EXIT_MOUSE, Command("Enter", [], "Return")):
        program = Running(session, vellorin, log)
        command.give(session, program, HOLDS[0], lambda: None)
        try:
            status = program.process.wait(30)
        except subprocess.TimeoutExpired:
            program.process.kill()
            status = "none: still running 30 s on"
        check(status == 0, f"{command.name} ends the program with status 0 ({describe_end(status)})")
