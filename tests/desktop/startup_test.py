#!/usr/bin/env python3
"""Start-up feedback: a launcher that starts the program with a startup ID
(as for StartupNotify=true in its desktop entry) hears it complete the
notification once its window shows, so the busy cursor ends.

usage: startup_test.py VELLORIN STARTUP-LISTENER DESKTOP-ENTRY
"""
import subprocess
import sys

from sessions import X11, wait_for
from x11_test import Checks

STARTUP_ID = "vellorin-launcher-1234_TIME42"


def main():
    vellorin, listener, entry = sys.argv[1:4]
    check = Checks()
    with open(entry) as f:
        check("StartupNotify=true" in f.read().splitlines(), "the desktop entry asks for start-up feedback")
    with X11("openbox") as session:
        heard = subprocess.Popen([listener], env=session.env, stdout=subprocess.PIPE, text=True)
        check(heard.stdout.readline().strip() == "listening", "the listener hears the root window")
        session.env["DESKTOP_STARTUP_ID"] = STARTUP_ID
        process = session.program([vellorin])
        del session.env["DESKTOP_STARTUP_ID"]
        window = wait_for("the main window", lambda: session.find_window("Vellorin"))
        try:
            said, _ = heard.communicate(timeout=60)
        except subprocess.TimeoutExpired:
            heard.kill()
            said = "(nothing within 60 s)"
        check(f'remove: ID="{STARTUP_ID}"' in said or f"remove: ID={STARTUP_ID}" in said,
              f"the program completes the start-up notification: {said.strip()!r}")
        session.activate(window)
        check.ended_by_escape(process, lambda: session.keys("Escape"))
        return check.summary(session)


if __name__ == "__main__":
    sys.exit(main())
