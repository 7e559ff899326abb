#!/usr/bin/env python3
"""vellorin-figure's SVG against the plain one, in Debian's SVG renderer
(rsvg-convert): the plain SVG holds every segment in drawing order, each a
path element of its own, the tool's each line that draws something once;
both must give the same pixels. info tells the SVG's size before it is
written.

usage: tool_svg_test.py VELLORIN-FIGURE
"""
import os
import subprocess
import sys
import tempfile

TOOL = os.path.abspath(sys.argv[1])
passed = failed = 0

# Size, ratio, offset: the default figure, lines on top of each other at
# right angles, negative lengths, an offset far beyond a turn, sizes of one
# pixel and of a thin strip.
FIGURES = [
    ("1024x768", "0.7", "0"),
    ("300x200", "0.75", "90"),
    ("640x480", "-0.7", "30"),
    ("97x31", "0.6", "1e9"),
    ("200x150", "0.75", "7.5"),
    ("1x1", "0.7", "0"),
    ("3x200", "0.7", "45"),
]
# A figure the level cap ends, of 33,554,431 segments: its plain SVG would
# be 700 MB, so the plain one holds its distinct segments alone.
CAPPED = ("200x150", "1", "0")


def check(ok, what):
    global passed, failed
    print(("ok:     " if ok else "FAILED: ") + what, flush=True)
    passed += ok
    failed += not ok


def options(figure):
    size, ratio, offset = figure
    return ["--size", size, "--ratio", ratio, "--offset", offset]


def plain_svg(figure, path, distinct=False):
    """The figure's segments as the plain SVG has them: in drawing order, each
    a path element; or each segment once, in its first direction."""
    size = figure[0]
    width, height = (int(v) for v in size.split("x"))
    segments = subprocess.run([TOOL, "segments", *options(figure)], check=True, stdout=subprocess.PIPE,
                              text=True).stdout.splitlines()
    if distinct:
        seen = set()
        kept = []
        for segment in segments:
            x0, y0, x1, y1 = segment.split()
            if (x0, y0, x1, y1) not in seen and (x1, y1, x0, y0) not in seen:
                seen.add((x0, y0, x1, y1))
                kept.append(segment)
        segments = kept
    with open(path, "w") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                  f'viewBox="0 0 {width} {height}">\n'
                  f'<rect x="0.5" y="0.5" width="{width - 1}" height="{height - 1}" fill="white" stroke="black" '
                  'stroke-width="1"/>\n'
                  '<g transform="translate(0.5 0.5)" fill="none" stroke="black" stroke-width="1" '
                  'shape-rendering="crispEdges">\n')
        out.writelines('<path d="M{} {} L{} {}"/>\n'.format(*s.split()) for s in segments)
        out.write("</g>\n</svg>\n")
    return len(segments)


def differing_pixels(a, b, work):
    """How many pixels of the two SVGs differ as rsvg-convert draws them."""
    pictures = []
    for svg in (a, b):
        png = svg + ".png"
        subprocess.run(["rsvg-convert", svg, "-o", png], check=True)
        pictures.append(png)
    result = subprocess.run(["compare", "-metric", "AE", *pictures, "null:"], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    return result.stderr.strip()


def info_svg(figure):
    """The lines and bytes info says the SVG will have."""
    text = subprocess.run([TOOL, "info", *options(figure)], check=True, stdout=subprocess.PIPE,
                          text=True).stdout
    words = [line.split() for line in text.splitlines() if line.startswith("svg ")][0]
    return int(words[1]), int(words[3])


def check_figure(figure, work, distinct=False):
    name = " ".join(options(figure))
    plain, tool = os.path.join(work, "plain.svg"), os.path.join(work, "tool.svg")
    segments = plain_svg(figure, plain, distinct)
    subprocess.run([TOOL, "render", *options(figure), "-o", tool], check=True)
    with open(tool) as f:
        lines = f.read().count("<path ")
    differ = differing_pixels(plain, tool, work)
    check(differ == "0", f"{name}: the same pixels as {segments} segments with {lines} lines ({differ} differ)")
    told = info_svg(figure)
    check(told == (lines, os.path.getsize(tool)),
          f"{name}: info tells the SVG's {told[0]} lines and {told[1]} bytes: it has {lines} and "
          f"{os.path.getsize(tool)}")
    return lines, segments


def main():
    with tempfile.TemporaryDirectory() as work:
        for figure in FIGURES:
            check_figure(figure, work)
        lines, segments = check_figure(CAPPED, work, distinct=True)
        check(lines < 1000, f"the capped figure's SVG holds {lines} lines, of its {segments} distinct segments")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
