#!/usr/bin/env python3
"""vellorin-figure against hostile command lines, full disks, closed pipes,
links, read-only files and signals: every failure is one line on standard
error with status 2, and no file is ever left behind or half written.

usage: tool_hostile_test.py VELLORIN-FIGURE
"""
import os
import pwd
import re
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

TOOL = os.path.abspath(sys.argv[1])
passed = failed = 0


def check(ok, what):
    global passed, failed
    print(("ok:     " if ok else "FAILED: ") + what, flush=True)
    passed += ok
    failed += not ok


def run(args, stdout=subprocess.PIPE, **kwargs):
    return subprocess.run([TOOL, *args], stdout=stdout, stderr=subprocess.PIPE, **kwargs)


# name, arguments, the one line on stderr (a pattern); a command line that
# does not parse is followed by a line that points to the help.
REFUSED = [
    ("unknown option", ["segments", "--colour", "red"], r"unknown option '--colour'"),
    ("refused ratio", ["info", "--ratio", "inf"], r"bad ratio 'inf': not a number"),
    ("newline in a value", ["info", "--ratio", "x\ny"], r"bad ratio 'x\\ny': not a number"),
    ("control characters in a value", ["info", "--offset", "\x1b[31m\t"], r"bad offset '\\x1b\[31m\\t'"),
    ("newline in a command", ["draw\nnow"], r"unknown command 'draw\\nnow'"),
    ("bad size", ["segments", "--size", "100"], r"bad size '100'"),
    ("size out of range", ["segments", "--size", "2147483648x10"], r"bad size"),
    ("negative size", ["segments", "--size", "-1x10"], r"bad size '-1x10'"),
    ("blank offset", ["info", "--offset", " "], r"bad offset ' ': not a number"),
    ("unknown command", ["draw"], r"unknown command 'draw'"),
    ("a file for segments", ["segments", "-o", "x.png"], r"only render writes a picture"),
    ("no command", [], r"no command given"),
    ("missing value", ["segments", "--ratio"], r"option '--ratio' needs a value"),
    ("missing short value", ["render", "-o"], r"option '-o' needs a value"),
    ("unknown short option", ["info", "-qz"], r"unknown option '-q'"),
    ("ambiguous abbreviation", ["info", "--o=1"], r"ambiguous option '--o' \(--offset or --output\)"),
    ("a value for --help", ["--help=yes"], r"option '--help' takes no value"),
    ("a second command", ["info", "segments"], r"unexpected argument 'segments'"),
    ("an option after --", ["info", "--", "--size=1x1"], r"unexpected argument '--size=1x1'"),
    ("unknown format", ["render", "--format", "bmp", "-o", "-"], r"bad format 'bmp': png or svg"),
    ("a format without render", ["info", "--format=svg"], r"only render writes a picture"),
    ("render needs a file", ["render"], r"render needs an output file"),
    ("unknown file kind", ["render", "-o", "figure.bmp"], r"the output file must end in \.png or \.svg, or --format"),
    ("zero size PNG", ["render", "--size", "0x0", "-o", "z.png"], r"a picture needs a size of 1x1 at least"),
    ("zero size SVG", ["render", "--size", "0x0", "-o", "z.svg"], r"a picture needs a size of 1x1 at least"),
    ("zero width SVG", ["render", "--size", "0x10", "-o", "z.svg"], r"a picture needs a size of 1x1 at least"),
    ("tall PNG", ["render", "--size", "1x1073741824", "-o", "tall.png"], r"a PNG can be at most 1000000 pixels a side"),
    ("wide PNG", ["render", "--size", "1000001x1", "-o", "w.png"], r"a PNG can be at most 1000000 pixels a side"),
    ("PNG of too many pixels", ["render", "--size", "1000000x1074", "-o", "many.png"],
     r"a PNG can have at most 1073741824 pixels in all"),
    ("missing folder", ["render", "-o", "missing/figure.png"], r"cannot write 'missing/figure.png': No such file"),
    ("a folder as the file", ["render", "-o", "folder.png"], r"cannot write 'folder.png': Is a directory"),
    ("a link loop", ["render", "-o", "loop.png"], r"cannot write 'loop.png': Too many levels"),
    ("segments onto a full disk", ["segments", "--ratio", "1"], r"write error: No space left on device"),
    ("info onto a full disk", ["info"], r"write error: No space left on device"),
    ("help onto a full disk", ["--help"], r"write error: No space left on device"),
    ("version onto a full disk", ["--version"], r"write error: No space left on device"),
    ("a picture onto a full disk", ["render", "-o", "-"], r"write error: No space left on device"),
]

USAGE = {"unknown option", "newline in a command", "unknown command", "a file for segments", "no command",
         "missing value", "render needs a file", "missing short value", "unknown short option",
         "ambiguous abbreviation", "a value for --help", "a second command", "an option after --",
         "a format without render"}
TRY_HELP = "Try 'vellorin-figure --help' for more information."

FULL_DISK = {"segments onto a full disk", "info onto a full disk", "help onto a full disk",
             "version onto a full disk", "a picture onto a full disk"}


def files(folder):
    return sorted(os.listdir(folder))


def check_refused(work):
    os.mkdir(os.path.join(work, "folder.png"))
    os.symlink("loop.png", os.path.join(work, "loop.png"))
    before = files(work)
    for name, args, message in REFUSED:
        out = open("/dev/full", "wb") if name in FULL_DISK else subprocess.PIPE
        started = time.monotonic()
        result = run(args, stdout=out, cwd=work)
        took = time.monotonic() - started
        err = result.stderr.decode(errors="replace")
        lines = err.splitlines()
        want = [None, TRY_HELP] if name in USAGE else [None]
        ok = (result.returncode == 2 and len(lines) == len(want) and lines[1:] == want[1:] and err.endswith("\n")
              and re.search(r"^vellorin-figure: " + message, lines[0]) is not None
              and (result.stdout in (None, b"")) and files(work) == before and took < 5)
        check(ok, f"{name}: status {result.returncode}, {lines!r}, {took:.2f} s")


def check_version_and_help():
    version = run(["--version"]).stdout.decode().splitlines()
    check(version[:1] == ["vellorin-figure (Vellorin) 1.0.0.1"] and "License MIT" in version[2],
          f"--version names the program, its package, version and licence: {version!r}")
    help_text = run(["--help"]).stdout.decode()
    check("Exit status:\n 0  if OK,\n 2  if" in help_text, "--help tells the exit statuses")


def check_closed_pipe():
    """A closed pipe ends the tool at once: by SIGPIPE and quietly, as it ends
    the GNU tools, or, with SIGPIPE ignored, as a write error. At once is
    before a tenth of the time that writing all 33 million segments takes,
    on a machine however busy."""
    started = time.monotonic()
    run(["segments", "--ratio", "1"], stdout=subprocess.DEVNULL)
    whole = time.monotonic() - started
    for disposition, status, said in ((signal.SIG_DFL, -signal.SIGPIPE, b""),
                                      (signal.SIG_IGN, 2, b"vellorin-figure: write error: Broken pipe\n")):
        reader, writer = os.pipe()
        os.close(reader)
        started = time.monotonic()
        result = subprocess.run([TOOL, "segments", "--ratio", "1"], stdout=writer, stderr=subprocess.PIPE,
                                preexec_fn=lambda: signal.signal(signal.SIGPIPE, disposition))
        took = time.monotonic() - started
        os.close(writer)
        check(result.returncode == status and result.stderr == said and took < whole / 10,
              f"a closed pipe with SIGPIPE {disposition.name} stops segments at once: status "
              f"{result.returncode}, {result.stderr!r}, {took:.2f} s (all of them: {whole:.2f} s)")


def check_files(work):
    target = os.path.join(work, "target.png")
    run(["render", "--size", "10x10", "-o", target])
    os.chmod(target, 0o640)
    os.link(target, os.path.join(work, "hard.png"))
    os.symlink("target.png", os.path.join(work, "link.png"))
    result = run(["render", "--size", "20x20", "-o", os.path.join(work, "link.png")])
    check(result.returncode == 0 and os.path.islink(os.path.join(work, "link.png")),
          "-o onto a symbolic link keeps the link")
    with open(target, "rb") as f:
        check(f.read()[16:24] == b"\0\0\0\x14\0\0\0\x14", "the link's target holds the new 20x20 picture")
    with open(os.path.join(work, "hard.png"), "rb") as f:
        check(f.read()[16:24] == b"\0\0\0\x0a\0\0\0\x0a", "another hard link keeps the old picture")
    check(stat.S_IMODE(os.stat(target).st_mode) == 0o640, "the replaced file keeps its mode 0640")

    long_name = os.path.join(work, "a" * 246 + ".png")
    result = run(["render", "--size", "10x10", "-o", long_name])
    check(result.returncode == 0 and os.path.exists(long_name), "a 250-character file name is written")

    if os.getuid() == 0:
        nobody = pwd.getpwnam("nobody")
        os.chmod(work, 0o777)
        mine = os.path.join(work, "nobodys.png")
        run(["render", "--size", "10x10", "-o", mine])
        os.chown(mine, nobody.pw_uid, nobody.pw_gid)
        result = run(["render", "--size", "20x20", "-o", mine])
        check(result.returncode == 0 and os.stat(mine).st_uid == nobody.pw_uid,
              "root rewriting another user's file keeps its owner")
        os.chmod(mine, 0o444)
        before = open(mine, "rb").read()
        as_nobody = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups"]
        result = subprocess.run([*as_nobody, TOOL, "render", "--size", "30x30", "-o", mine],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        check(result.returncode == 2 and result.stderr.decode().endswith("Permission denied\n")
              and open(mine, "rb").read() == before,
              f"a file its user may not write is refused and untouched: {result.stderr!r}")


def output_open(process, work):
    """True once the process has a file in `work` open: its output, unnamed
    or not, exists and the render is under way."""
    fds = f"/proc/{process.pid}/fd"
    try:
        return any(os.readlink(os.path.join(fds, fd)).startswith(work + "/") for fd in os.listdir(fds))
    except OSError:
        return False


def check_signals(work):
    """A real signal to a running render of a dense figure leaves nothing."""
    out = os.path.join(work, "dense.png")
    before = files(work)
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        process = subprocess.Popen([TOOL, "render", "--ratio", "0.9", "--size", "8000x8000",
                                    "-o", out], stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 5
        while not output_open(process, work) and time.monotonic() < deadline:
            time.sleep(0.01)
        process.send_signal(sig)
        status = process.wait()
        check(status == -sig and files(work) == before,
              f"{sig.name} ends render with nothing left behind (status {status})")

    # A file size limit of 20 KiB: the first write past it sends SIGXFSZ.
    def limit():
        resource.setrlimit(resource.RLIMIT_FSIZE, (20 * 1024, 20 * 1024))
    process = subprocess.Popen([TOOL, "render", "--size", "4000x3000", "-o", out], stderr=subprocess.DEVNULL,
                               preexec_fn=limit)
    status = process.wait()
    check(status == -signal.SIGXFSZ and files(work) == before,
          f"SIGXFSZ ends render with nothing left behind (status {status})")


def main():
    work = tempfile.mkdtemp(prefix="vellorin-tool.")
    try:
        check_refused(work)
        check_version_and_help()
        check_closed_pipe()
        check_files(work)
        check_signals(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
