#!/usr/bin/env python3
"""The program on a Wayland compositor, natively: it shows the exact figure,
Design > Options... works from the keyboard, and Escape ends it.

usage: wayland_test.py VELLORIN VELLORIN-FIGURE TEMPLATE-SIZE sway [--scale N] [--two-outputs]
"""
import argparse
import subprocess
import sys

from screen import framed_client
from sessions import Wayland, steady, wait_for
from x11_test import Checks


def check_two_outputs(session, tool, check, width):
    """Moved onto the output of the other scale by way of both outputs, the
    window is drawn exactly at that output's scale. `width`: the window's
    width there, in that output's device pixels."""
    for output_name, position in (("HEADLESS-2", "1300 50"),):
        for step in ("600 0", position):
            subprocess.run(["swaymsg", f"[app_id=org.vellorin.Vellorin] move absolute position {step}"],
                           env=session.env, check=True, stdout=subprocess.DEVNULL)
            steady("the window's place", lambda: session.find_window("Vellorin"))
        client = wait_for(f"the framed client area on {output_name}",
                          lambda: framed_client(session.screenshot(output_name), least=width // 2),
                          timeout=20, fail=False)
        problem = session.figure_problem(client, tool, output_name) if client else "no framed client area"
        check(problem is None, f"moved onto {output_name} by way of both outputs, the window shows the figure "
              "exactly in that output's device pixels" + (f" ({problem})" if problem else ""))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("vellorin")
    parser.add_argument("tool")
    parser.add_argument("template_size")
    parser.add_argument("compositor", choices=["sway"])
    parser.add_argument("--scale", type=int, default=1)
    parser.add_argument("--two-outputs", action="store_true",
                        help="a second output beside the first, at scale 2 or, beside a first at 2, at 1")
    args = parser.parse_args()
    check = Checks()

    # The second output is 1600x1000 logical pixels, at the scale the first has not.
    second_scale = 1 if args.scale == 2 else 2
    second = ((1600 * second_scale, 1000 * second_scale), second_scale) if args.two_outputs else None
    with Wayland(scale=args.scale, second=second) as session:
        print(f"sway, output scale {args.scale}", flush=True)
        template = tuple(int(v) for v in subprocess.run(
            [args.template_size], env=dict(session.env, QT_QPA_PLATFORM="wayland"), check=True,
            stdout=subprocess.PIPE).stdout.split())
        process = session.program([args.vellorin])
        wait_for("the main window", lambda: session.find_window("Vellorin"))
        main_window = steady("the main window's place", lambda: session.find_window("Vellorin"))
        check(main_window["shell"] == "xdg_shell" and main_window["app_id"] == "org.vellorin.Vellorin",
              f"a native Wayland window ({main_window['shell']}, app id {main_window['app_id']})")

        where = ["HEADLESS-1"] if args.two_outputs else []
        problem = session.figure_problem(main_window["rect"], args.tool, *where)
        check(problem is None, "the whole framed client area shows the figure exactly"
              + (f" ({problem})" if problem else ""))
        if args.two_outputs:
            check_two_outputs(session, args.tool, check, main_window["rect"][2] // args.scale * second_scale)
            return end(session, process, check)

        session.keys("-M", "alt", "-k", "d", "-m", "alt", "-s", "300", "-k", "o")
        dialog = wait_for("the settings dialog", lambda: session.find_window("Vellorin Settings"))
        dialog = steady("the settings dialog", lambda: session.find_window("Vellorin Settings"))
        check(dialog["rect"][2:] == template,
              f"Alt+D, O opens the settings dialog with the template's client size {template}: {dialog['rect'][2:]}")
        check(dialog["focused"], "the settings dialog has the focus")

        session.keys("-k", "Escape")
        wait_for("the settings dialog to close", lambda: session.find_window("Vellorin Settings") is None)
        check(process.poll() is None, "Escape closed the dialog only")

        return end(session, process, check)


def end(session, process, check):
    check.ended_by_escape(process, lambda: session.keys("-k", "Escape"))
    return check.summary(session)


if __name__ == "__main__":
    sys.exit(main())
