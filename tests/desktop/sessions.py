"""Desktop sessions for the window tests: an X server with a real window
manager (and a panel, if asked), or a headless Wayland compositor. Each starts
what it needs and stops it again, and offers what a person has: the screen,
the keyboard and the mouse, and what the desktop tells about its windows."""
import glob
import json
import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from screen import Image, compare_client

HERE = os.path.dirname(os.path.abspath(__file__))


class Timeout(Exception):
    pass


# What a failing test shows of each service it started: the last lines of its output.
REPORT_LINES = 25
# A line of WAYLAND_DEBUG's protocol log, as against the program's own words.
PROTOCOL_LINE = re.compile(r"^\[\s*\d+\.\d+\]")


def describe_end(status):
    """How a process ended, by its status as Popen gives it."""
    if isinstance(status, int) and status < 0:
        return f"killed by signal {signal.Signals(-status).name}"
    return f"status {status}"


def wait_for(what, predicate, timeout=60.0, fail=True):
    """The first true value of `predicate`, polled until `timeout` seconds;
    then a Timeout, or with `fail` false, the last value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            if not fail:
                return value
            raise Timeout(f"timed out waiting for {what}")
        time.sleep(0.05)


def steady(what, read, settle=0.3, timeout=60.0, key=lambda value: value):
    """A value that `read` gives unchanged for `settle` seconds (a window
    manager may place a window in more than one step); `key` tells what of
    it has to stay the same."""
    last, since = None, time.monotonic()
    deadline = since + timeout
    while time.monotonic() < deadline:
        value = read()
        if last is None or value is None or key(value) != key(last):
            last, since = value, time.monotonic()
        elif time.monotonic() - since >= settle:
            return value
        time.sleep(0.05)
    raise Timeout(f"timed out waiting for {what} to settle")


def output(args, env):
    result = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return result.stdout.decode() if result.returncode == 0 else None


# Starts of a desktop, at most, before its test fails.
STARTS = 3


class Session:
    """Processes started for one desktop, stopped in reverse order at the end."""

    def __init__(self):
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR",
                                 "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")}
        # Under the leak checker, whole stacks: a leak of a system library that
        # is unloaded at exit is then known by its callers (tests/lsan.supp).
        if "LSAN_OPTIONS" in self.env:
            self.env["ASAN_OPTIONS"] = ":".join(filter(None, [self.env.get("ASAN_OPTIONS"), "fast_unwind_on_malloc=0"]))
        self.initial_env = dict(self.env)
        self.processes = []
        self.logs = []
        self.folder = tempfile.mkdtemp(prefix="vellorin-desktop.")
        os.chmod(self.folder, 0o755)

    def stop_services(self):
        """Stops every process started, the last first, and removes the folder."""
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def start_again(self):
        """A fresh start: nothing running, an empty folder, the first environment."""
        self.stop_services()
        self.env = dict(self.initial_env)
        self.processes, self.logs = [], []
        self.folder = tempfile.mkdtemp(prefix="vellorin-desktop.")
        os.chmod(self.folder, 0o755)

    def start(self, args, env=None, **kwargs):
        """Starts a service of the desktop; its output goes to a log that a
        failure shows."""
        log = os.path.join(self.folder, f"{len(self.logs)}-{os.path.basename(args[0])}.log")
        with open(log, "wb") as out:
            process = subprocess.Popen(args, env=env or self.env, stdin=subprocess.DEVNULL,
                                       stdout=out, stderr=subprocess.STDOUT, **kwargs)
        self.processes.append(process)
        self.logs.append((" ".join(args), process, log))
        return process

    def report(self):
        """What each service said, and whether it still runs."""
        for command, process, log in self.logs:
            status = process.poll()
            print(f"--- {command}: " + ("running" if status is None else f"ended with status {status}"))
            try:
                with open(log, errors="replace") as f:
                    lines = f.read().splitlines()
            except OSError:
                lines = []
            for line in lines[-REPORT_LINES:]:
                print(f"    {line}")
        sys.stdout.flush()

    def describe(self):
        """What the desktop shows when a test fails; a session that can tell says it."""

    def figure_problem(self, rect, tool, *where, timeout=20.0, window=None):
        """None once the client area in `rect` shows the figure exactly (a
        window may paint a moment after it shows), else what is wrong; with
        the X `window`, also whether its own picture is right, which tells
        the program's fault from the compositor's."""
        deadline = time.monotonic() + timeout
        while True:
            problem = compare_client(self.screenshot(*where), *rect, tool)
            if problem is None or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        if problem and window is not None:
            problem += "; the window's own picture " + (self.own_picture_problem(window, rect, tool) or "is right")
        return problem

    def own_picture_problem(self, window, rect, tool):
        """None when the X window itself holds the figure exactly, as the
        program drew it, whatever the compositor shows of it."""
        return compare_client(self.window_picture(window), 0, 0, rect[2], rect[3], tool)

    def start_dbus(self):
        """A session bus of its own, as a desktop session has."""
        read, write = os.pipe()
        self.start(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={write}"],
                   pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as pipe:
            address = pipe.readline().strip()
        if not address:
            raise RuntimeError("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def runtime_folder(self):
        runtime = os.path.join(self.folder, "runtime")
        if not os.path.isdir(runtime):
            os.mkdir(runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = runtime
        return runtime

    def program(self, args):
        """Starts a program of ours; its output is shown with the test's."""
        process = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def start_x_server(self, size):
        read, write = os.pipe()
        width, height = size
        # -noreset: the server would reset each time its last client left, and
        # a window manager that connects during a reset (between two probes
        # of ours) is turned away: "Cannot open display".
        self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24",
                    "-nolisten", "tcp", "-noreset"], pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = f":{display}"

    def __enter__(self):
        # A desktop whose services do not come up in time is started anew,
        # twice at most: GNOME Shell nested on a loaded machine was seen, once
        # in five starts, never to answer on the session bus. What started
        # before a failure is stopped again, and what each service said is shown.
        for attempt in range(1, STARTS + 1):
            try:
                self.start_session()
                return self
            except Timeout as error:
                self.report()
                if attempt == STARTS:
                    self.stop_services()
                    raise
                print(f"--- the desktop did not come up ({error}); it is started again")
                self.start_again()
            except BaseException:
                self.report()
                self.stop_services()
                raise
        return self

    def start_session(self):
        pass

    def __exit__(self, kind, *exc):
        if kind is not None:
            try:
                self.describe()
            except Exception as error:  # what stops the services below must run
                print(f"--- the screen could not be described: {error!r}")
            self.report()
        self.stop_services()
        return False


# The window managers, as a session starts them; i3 with a configuration that
# leaves Alt to the programs and puts its bar at the top.
WINDOW_MANAGERS = {
    "openbox": ["openbox"],
    "metacity": ["metacity"],
    "mutter": ["mutter", "--x11", "--replace"],
    "gnome-shell": ["gnome-shell", "--x11", "--replace"],
    "kwin": ["kwin_x11", "--replace"],
    "xfwm4": ["xfwm4", "--replace"],
    "i3": ["i3", "-c", os.path.join(HERE, "i3.conf")],
}


# A system bus for GNOME Shell alone: anyone may say anything, and no service
# is started on demand.
SYSTEM_BUS = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=/run/dbus/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
"""


class XScreen(Session):
    """A session whose screen is an X server's: seen with ImageMagick, used
    with xdotool's keyboard and mouse."""

    def ppm(self, window="root"):
        """A window's picture (the whole screen's by default) as PPM bytes."""
        return subprocess.run(["import", "-window", str(window), "-depth", "8", "ppm:-"], env=self.env,
                              check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout

    def screenshot(self):
        return Image.from_ppm(self.ppm())

    def window_picture(self, window):
        """What the window itself holds, as the X server keeps it for the
        compositor."""
        return Image.from_ppm(self.ppm(window))

    def active_window(self):
        text = output(["xdotool", "getactivewindow"], self.env)
        return int(text) if text and text.strip() else None

    def keyboard_window(self):
        text = output(["xdotool", "getwindowfocus"], self.env)
        return int(text) if text and text.strip() else None

    def describe(self):
        """The windows that show, which is active and which has the keyboard;
        with DESKTOP_TEST_SHOTS set, the screen too, saved in that folder."""
        print(f"--- the screen: active window {self.active_window()}, "
              f"keyboard on {self.keyboard_window()}")
        keep = ("Override Redirect State", "Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
        for window in (output(["xdotool", "search", "--onlyvisible", "--name", ""], self.env) or "").split():
            info = output(["xwininfo", "-id", window, "-stats", "-wm"], self.env) or ""
            lines = [line.strip() for line in info.splitlines()]
            name = next((line.split('"', 1)[1].rstrip('"') for line in lines
                         if line.startswith("xwininfo:") and '"' in line), "")
            facts = [line for line in lines if line.startswith(keep)]
            if "Window type:" in lines:
                facts.append("type " + lines[lines.index("Window type:") + 1])
            if not name and "Override Redirect State: yes" not in facts:
                continue
            print(f"    {window} \"{name}\": " + ", ".join(facts))
        folder = os.environ.get("DESKTOP_TEST_SHOTS")
        if folder:
            path = os.path.join(folder, f"screen-{os.getpid()}.ppm")
            with open(path, "wb") as f:
                f.write(self.ppm())
            print(f"    the screen: {path}")

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def keys(self, *keys):
        self.xdotool("key", "--delay", 150, *keys)

    def pointer(self):
        text = output(["xdotool", "getmouselocation", "--shell"], self.env) or ""
        info = dict(line.split("=", 1) for line in text.split() if "=" in line)
        return int(info.get("X", -1)), int(info.get("Y", -1))

    def move_pointer(self, x, y):
        # --sync waits for the pointer to move: to where it is already, it
        # waits some 15 s for nothing.
        if self.pointer() != (x, y):
            self.xdotool("mousemove", "--sync", x, y)

    def click(self, x, y):
        self.move_pointer(x, y)
        self.xdotool("click", 1)

    def gnome_shell(self, command):
        """The command that runs GNOME Shell as `command` says. GNOME Shell
        asks the system bus for the login manager and the power service, and
        stops without it: it runs in namespaces of its own, with a /run that
        holds a system bus of its own, which starts no service, and no
        systemd (it then takes its stand-in for the login manager); all of it
        ends with the shell."""
        config = os.path.join(self.folder, "system-bus.conf")
        with open(config, "w") as f:
            f.write(SYSTEM_BUS)
        inner = ("mount -t tmpfs none /run && mkdir /run/dbus"
                 f" && {{ dbus-daemon --config-file={config} --nofork --nopidfile &"
                 " while [ ! -S /run/dbus/system_bus_socket ]; do sleep 0.1; done;"
                 " exec " + " ".join(command) + "; }")
        return ["unshare", "--mount", "--pid", "--fork", "--kill-child", "sh", "-c", inner]

    def leave_overview(self, settle=2.0, timeout=60.0):
        """GNOME Shell opens its overview, where windows show small, once it
        has started: the overview is closed, as a person's Escape would, until
        it has stayed closed for `settle` seconds."""
        get = ["gdbus", "call", "--session", "--dest", "org.gnome.Shell", "--object-path", "/org/gnome/Shell",
               "--method", "org.freedesktop.DBus.Properties.Get", "org.gnome.Shell", "OverviewActive"]
        wait_for("GNOME Shell on the session bus", lambda: output(get, self.env))
        closed_since, deadline = None, time.monotonic() + timeout
        while time.monotonic() < deadline:
            if "true" in (output(get, self.env) or ""):
                closed_since = None
                self.keys("Escape")
            elif closed_since is None:
                closed_since = time.monotonic()
            elif time.monotonic() - closed_since >= settle:
                return
            time.sleep(0.2)
        raise Timeout("timed out waiting for GNOME Shell's overview to stay closed")


class X11(XScreen):
    """Xvfb with a window manager, optionally a panel (tint2 or
    xfce4-panel) that reserves a strip at the top of the screen, and Qt told
    to scale by `scale`."""

    def __init__(self, wm, panel=False, scale=1, size=(1280, 800)):
        super().__init__()
        self.wm, self.panel, self.scale, self.size = wm, panel, scale, size

    def start_session(self):
        self.start_x_server(self.size)
        self.runtime_folder()
        self.start_dbus()
        command = WINDOW_MANAGERS[self.wm]
        if self.wm == "gnome-shell":
            command = self.gnome_shell(command)
        self.start(command, env=dict(self.env, GSETTINGS_BACKEND="memory"))
        wait_for(f"{self.wm} to manage the screen", self.window_manager_running)
        if self.wm == "gnome-shell":
            self.leave_overview()
        if self.panel:
            self.start_panel()
        if self.scale != 1:
            self.env["QT_SCALE_FACTOR"] = str(self.scale)

    def resize_screen(self, width, height):
        """The screen made another size, as a person does in the display settings."""
        subprocess.run(["xrandr", "--fb", f"{width}x{height}"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        wait_for("the screen's new size", lambda: f"{width}x{height} pixels" in (output(["xdpyinfo"], self.env) or ""))
        self.size = (width, height)

    def start_panel(self):
        """A panel along the top that reserves its strip of the work area:
        tint2 as configured here, or Xfce's own panel as it first starts."""
        if self.panel == "xfce4-panel":
            config = os.path.join(self.folder, "xfce-config")
            os.makedirs(config, exist_ok=True)
            self.start(["xfce4-panel", "--disable-wm-check"], env=dict(self.env, XDG_CONFIG_HOME=config))
        else:
            self.start(["tint2", "-c", os.path.join(HERE, "tint2rc")])
        wait_for("the panel's strut in the work area", lambda: self.work_area()[3] < self.size[1])

    def xprop(self, window, name):
        """A property's numbers (or window ids), None when it is not set."""
        where = ["-root"] if window is None else ["-id", str(window)]
        text = output(["xprop", *where, name], self.env)
        if not text or "=" not in text and "#" not in text:
            return None
        values = text.split("=", 1)[1] if "=" in text else text.split("#", 1)[1]
        numbers = [v.strip() for v in values.replace("window id", "").split(",")]
        try:
            return [int(v, 0) for v in numbers if v]
        except ValueError:
            return None

    def window_manager_running(self):
        return self.xprop(None, "_NET_SUPPORTING_WM_CHECK") is not None

    def work_area(self):
        """The work area the window manager publishes, else the screen less
        the struts of docks and panels (i3 and kwin publish none)."""
        area = self.xprop(None, "_NET_WORKAREA")
        if area and len(area) >= 4:
            return tuple(area[:4])
        width, height = self.size
        left = right = top = bottom = 0
        tree = output(["xwininfo", "-root", "-tree"], self.env) or ""
        for line in tree.splitlines():
            words = line.split()
            if not words or not words[0].startswith("0x"):
                continue
            strut = self.xprop(int(words[0], 16), "_NET_WM_STRUT_PARTIAL") or self.xprop(int(words[0], 16), "_NET_WM_STRUT")
            if strut and len(strut) >= 4:
                left, right, top, bottom = (max(a, b) for a, b in zip((left, right, top, bottom), strut[:4]))
        return left, top, width - left - right, height - top - bottom

    def find_windows(self, name):
        ids = output(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"], self.env)
        return [int(i) for i in ids.split()] if ids else []

    def find_window(self, name):
        return next(iter(self.find_windows(name)), None)

    def client_rect(self, window):
        """The window's own rectangle on the screen, without the frame."""
        text = output(["xwininfo", "-id", str(window)], self.env)
        if not text:
            return None
        info = dict(line.strip().split(":", 1) for line in text.splitlines() if ":" in line)
        return tuple(int(info[k]) for k in
                     ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def frame(self, window):
        """The frame's sides: left, right, top, bottom; where the window
        manager does not say them (i3), what its frame window adds."""
        sides = self.xprop(window, "_NET_FRAME_EXTENTS")
        if sides and len(sides) == 4:
            return tuple(sides)
        frame, root = window, None
        while True:
            text = output(["xwininfo", "-id", str(frame), "-tree"], self.env) or ""
            ids = {line.split(":")[0].strip(): line.split(":")[1].split()[0]
                   for line in text.splitlines() if "window id:" in line}
            parent, root = ids.get("Parent window id"), ids.get("Root window id")
            if not parent or parent == root:
                break
            frame = int(parent, 16)
        if frame == window:
            return None
        (fx, fy, fw, fh), (x, y, w, h) = self.client_rect(frame), self.client_rect(window)
        return x - fx, fx + fw - x - w, y - fy, fy + fh - y - h

    def outer_rect(self, window):
        client, frame = self.client_rect(window), self.frame(window)
        if not client or not frame:
            return None
        left, right, top, bottom = frame
        x, y, w, h = client
        return x - left, y - top, w + left + right, h + top + bottom

    def activate(self, window, timeout=20.0):
        """The window active and the keyboard on it. A window manager may name
        a window active before the focus reaches it, or drop a request made
        while it still maps the window; a person would click it again."""
        deadline = time.monotonic() + timeout
        while True:
            self.xdotool("windowactivate", "--sync", window)
            if wait_for("the keyboard on the window", lambda: self.keyboard_window() == window,
                        timeout=1.0, fail=False):
                return
            if time.monotonic() > deadline:
                print(f"note:   the keyboard stays on {self.keyboard_window()}, not on the window {window}")
                return

    def drag(self, x, y, dx, dy, steps=10):
        self.move_pointer(x, y)
        self.xdotool("mousedown", 1)
        for step in range(1, steps + 1):
            self.move_pointer(x + dx * step // steps, y + dy * step // steps)
            time.sleep(0.02)
        self.xdotool("mouseup", 1)


class Wayland(Session):
    """sway on its headless backend, rendering in software, with an X server
    beside it as a Wayland desktop has one for older programs. sway refuses
    to run as root, so root runs it as nobody, on a runtime folder whose
    sockets root's clients can reach."""

    def __init__(self, scale=1, size=(1280, 800), second=None):
        """`second`: a second output's size and scale, to the right of the first."""
        super().__init__()
        self.scale, self.size, self.second = scale, size, second

    def start_session(self):
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        config = os.path.join(self.folder, "sway.conf")
        width, height = self.size
        with open(config, "w") as f:
            f.write(f"output HEADLESS-1 resolution {width}x{height} position 0 0 scale {self.scale}\n")
            if self.second:
                (second_width, second_height), second_scale = self.second
                f.write(f"output HEADLESS-2 resolution {second_width}x{second_height} "
                        f"position {width // self.scale} 0 scale {second_scale}\n")
            f.write("default_border normal\ndefault_floating_border normal\n")
        os.chmod(self.folder, 0o755)
        os.chmod(config, 0o644)
        command = ["sway", "-c", config]
        if os.getuid() == 0:
            nobody = pwd.getpwnam("nobody")
            os.chown(runtime, nobody.pw_uid, nobody.pw_gid)
            command = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}",
                       "--clear-groups", *command]
        compositor_env = {"PATH": "/usr/bin:/bin", "XDG_RUNTIME_DIR": runtime, "HOME": runtime,
                          "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
                          "WLR_RENDERER": "pixman", "WLR_HEADLESS_OUTPUTS": "2" if self.second else "1"}
        self.start(command, env=compositor_env)
        display = wait_for("sway's Wayland socket", lambda: glob.glob(os.path.join(runtime, "wayland-*[0-9]")))
        ipc = wait_for("sway's IPC socket", lambda: glob.glob(os.path.join(runtime, "sway-ipc.*.sock")))
        self.env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=os.path.basename(display[0]),
                        SWAYSOCK=ipc[0])
        self.start_x_server(self.size)
        wait_for("sway's outputs", lambda: output(["swaymsg", "-t", "get_outputs"], self.env))

    def windows(self):
        """The application windows: name, app id, shell, focus, and the
        content's rectangle on the screen in device pixels."""
        text = output(["swaymsg", "-t", "get_tree"], self.env)
        found = []

        def walk(node):
            if node.get("app_id") or node.get("shell"):
                rect, inner = node["rect"], node["window_rect"]
                found.append({
                    "name": node.get("name"), "app_id": node.get("app_id"), "shell": node.get("shell"),
                    "focused": node.get("focused"),
                    "rect": tuple(int(v * self.scale) for v in (rect["x"] + inner["x"], rect["y"] + inner["y"],
                                                                 inner["width"], inner["height"])),
                })
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        if text:
            walk(json.loads(text))
        return found

    def find_window(self, name):
        return next((w for w in self.windows() if w["name"] == name), None)

    def screenshot(self, output_name=None):
        """The screen, or one output of it, in its device pixels."""
        where = ["-o", output_name] if output_name else []
        ppm = subprocess.run(["grim", *where, "-t", "ppm", "-"], env=self.env, check=True,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        return Image.from_ppm(ppm)

    def keys(self, *sequence):
        """One sequence of wtype's arguments. wtype's keyboard exists only while
        it runs: it waits before the keys for the window to take it, and after."""
        subprocess.run(["wtype", "-s", "800", *sequence, "-s", "500"], env=self.env, check=True)


class Nested(XScreen):
    """A Wayland compositor of a full desktop, mutter or kwin, running in a
    window of its own on Xvfb: the screen is that window, and the keyboard
    and mouse reach it through the X server. Programs get only its Wayland
    socket."""

    def __init__(self, compositor, scale=1, size=(1280, 800)):
        super().__init__()
        self.compositor, self.scale, self.size = compositor, scale, size
        self.protocol_logs = []

    def start_session(self):
        width, height = self.size
        self.start_x_server(self.size)
        runtime = self.runtime_folder()
        self.start_dbus()
        socket = "vellorin-test"
        if self.compositor in ("mutter", "gnome-shell"):
            env = dict(self.env, MUTTER_DEBUG_DUMMY_MODE_SPECS=f"{width}x{height}",
                       MUTTER_DEBUG_DUMMY_MONITOR_SCALES=str(self.scale), GSETTINGS_BACKEND="memory")
            command = [self.compositor, "--nested", "--wayland", "--no-x11", f"--wayland-display={socket}"]
            if self.compositor == "gnome-shell":
                command = self.gnome_shell(command)
            self.start(command, env=env)
        else:
            # The installed kwin_wayland carries a file capability that a
            # container may refuse to execute; a copy under the same name runs.
            copy = os.path.join(self.folder, "kwin", "kwin_wayland")
            os.makedirs(os.path.dirname(copy))
            shutil.copy("/usr/bin/kwin_wayland", copy)
            self.start([copy, "--x11-display", self.env["DISPLAY"], "--width", str(width // self.scale),
                        "--height", str(height // self.scale), "--scale", str(self.scale),
                        "--no-lockscreen", "--no-global-shortcuts", "--socket", socket])
        wait_for(f"{self.compositor}'s Wayland socket", lambda: os.path.exists(os.path.join(runtime, socket)))
        wait_for(f"{self.compositor}'s window", lambda: "0 children" not in (output(["xwininfo", "-root", "-children"],
                                                                                  self.env) or "0 children"))
        if self.compositor == "gnome-shell":
            self.leave_overview()
        self.program_env = dict(self.env, WAYLAND_DISPLAY=socket)
        del self.program_env["DISPLAY"]

    def program(self, args, log):
        """Starts a program of ours on the compositor; what it says, and what
        it says to the compositor (WAYLAND_DEBUG), goes to `log`."""
        with open(log, "wb") as out:
            process = subprocess.Popen(args, env=dict(self.program_env, WAYLAND_DEBUG="client"),
                                       stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT)
        self.processes.append(process)
        self.protocol_logs.append(log)
        return process

    def describe(self):
        """The X server's windows, and where the compositor last put each
        program's keyboard."""
        super().describe()
        for log in self.protocol_logs:
            try:
                with open(log, errors="replace") as f:
                    lines = f.readlines()
            except OSError:
                lines = []
            said = [line.strip() for line in lines if re.search(r"wl_keyboard@\d+\.(enter|leave|key)\(", line)]
            print(f"--- the keyboard of {os.path.basename(log)}: " + ("; ".join(said[-6:]) or "never entered"))
            # What the program said itself, and a protocol error the compositor
            # ended it with: what a crash leaves.
            own = [line.rstrip() for line in lines if not PROTOCOL_LINE.match(line) or "wl_display@1.error(" in line]
            print(f"--- what the program of {os.path.basename(log)} said: " + ("" if own else "nothing"))
            for line in own[-REPORT_LINES * 4:]:
                print(f"    {line}")

