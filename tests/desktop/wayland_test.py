#!/usr/bin/env python3
"""The program on a Wayland compositor, natively: it shows the exact figure,
Design > Options... works from the keyboard, and Escape ends it.

usage: wayland_test.py VELLORIN VELLORIN-FIGURE TEMPLATE-SIZE [--scale N]
"""
import argparse
import subprocess
import sys

from sessions import Wayland, steady, wait_for
from x11_test import Checks


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("vellorin")
    parser.add_argument("tool")
    parser.add_argument("template_size")
    parser.add_argument("--scale", type=int, default=1)
    args = parser.parse_args()
    check = Checks()

    with Wayland(scale=args.scale) as session:
        print(f"sway, output scale {args.scale}", flush=True)
        template = tuple(int(v) for v in subprocess.run(
            [args.template_size], env=dict(session.env, QT_QPA_PLATFORM="wayland"), check=True,
            stdout=subprocess.PIPE).stdout.split())
        process = session.program([args.vellorin])
        wait_for("the main window", lambda: session.find_window("Vellorin"))
        main_window = steady("the main window's place", lambda: session.find_window("Vellorin"))
        check(main_window["shell"] == "xdg_shell" and main_window["app_id"] == "org.vellorin.Vellorin",
              f"a native Wayland window ({main_window['shell']}, app id {main_window['app_id']})")

        problem = session.figure_problem(main_window["rect"], args.tool)
        check(problem is None, "the whole framed client area shows the figure exactly"
              + (f" ({problem})" if problem else ""))

        session.keys("-M", "alt", "-k", "d", "-m", "alt", "-s", "300", "-k", "o")
        dialog = wait_for("the settings dialog", lambda: session.find_window("Vellorin Settings"))
        dialog = steady("the settings dialog", lambda: session.find_window("Vellorin Settings"))
        check(dialog["rect"][2:] == template,
              f"Alt+D, O opens the settings dialog with the template's client size {template}: {dialog['rect'][2:]}")
        check(dialog["focused"], "the settings dialog has the focus")

        session.keys("-k", "Escape")
        wait_for("the settings dialog to close", lambda: session.find_window("Vellorin Settings") is None)
        check(process.poll() is None, "Escape closed the dialog only")

        session.keys("-k", "Escape")
        try:
            status = process.wait(15)
        except subprocess.TimeoutExpired:
            status = "none: still running"
        check(status == 0, f"Escape ends the program with status 0 (status {status})")

    print(f"{check.passed} passed, {check.failed} failed")
    return 1 if check.failed else 0


if __name__ == "__main__":
    sys.exit(main())
