#!/usr/bin/env python3
"""Screenshots as 8-bit RGB pixels, and the main window's client area in one,
compared pixel for pixel with vellorin-figure's picture of a client area of
that size.

As a command: screen.py SCREEN.ppm X Y WIDTH HEIGHT VELLORIN-FIGURE WORKDIR
"""
import functools
import os
import subprocess
import sys
import tempfile


class Image:
    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    @classmethod
    def from_ppm(cls, data):
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos)
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        assert fields[0] == b"P6" and fields[3] == b"255", "expected an 8-bit P6 image"
        return cls(int(fields[1]), int(fields[2]), data[pos + 1:])

    @classmethod
    def load(cls, path):
        """Any picture that ImageMagick reads."""
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                             stdout=subprocess.PIPE).stdout
        return cls.from_ppm(ppm)

    def row(self, x, y, width):
        start = (y * self.width + x) * 3
        return self.pixels[start:start + width * 3]

    def black_row(self, x, y, width):
        return self.row(x, y, width) == b"\0" * (width * 3)


@functools.lru_cache(maxsize=8)
def expected_client(tool, width, height):
    with tempfile.TemporaryDirectory() as work:
        png = os.path.join(work, "expected.png")
        subprocess.run([tool, "render", "--size", f"{width}x{height}", "-o", png], check=True)
        return Image.load(png)


def client_area(screen, x, y, width, height):
    """The client area inside a window's rectangle: from the first row that is
    black from edge to edge (the top of its frame, below the menu bar) down."""
    for row in range(max(y, 0), min(y + height, screen.height)):
        if screen.black_row(x, row, width):
            return x, row, width, y + height - row
    return None


def black_runs(screen, y):
    """The runs of black pixels in a row, as (start, end) pairs."""
    row = screen.row(0, y, screen.width)
    runs, start = [], None
    for x, dark in enumerate(not (r | g | b) for r, g, b in zip(row[0::3], row[1::3], row[2::3])):
        if dark and start is None:
            start = x
        elif not dark and start is not None:
            runs.append((start, x))
            start = None
    if start is not None:
        runs.append((start, screen.width))
    return runs


def framed_client(screen, least=None):
    """The main window's client area found on the screen by its black frame:
    two black rows of the same place and length, at least `least` pixels long
    (half the screen's width), a quarter of the screen's height apart or more,
    with a black column between them at the left; the tallest such frame, so
    that a black bar along the top of the screen (GNOME Shell's) is none.
    None when there is none."""
    least = screen.width // 2 if least is None else least
    spans = {}
    for y in range(screen.height):
        for start, end in black_runs(screen, y):
            if end - start >= least:
                spans.setdefault((start, end), []).append(y)
    best = None
    for (start, end), rows in spans.items():
        top, bottom = rows[0], rows[-1]
        if bottom - top < screen.height // 4 or (best and bottom - top <= best[3] - 1):
            continue
        if all(screen.row(start, y, 1) == b"\0\0\0" for y in range(top, bottom + 1)):
            best = (start, top, end - start, bottom - top + 1)
    return best


def compare_client(screen, x, y, width, height, tool):
    """None when the client area in the window's rectangle shows the figure
    exactly, else what is wrong."""
    if x < 0 or y < 0 or x + width > screen.width or y + height > screen.height:
        return f"the window ({x}, {y}, {width}x{height}) is not wholly on the {screen.width}x{screen.height} screen"
    found = client_area(screen, x, y, width, height)
    if not found:
        return "no framed client area in the window"
    cx, cy, cw, ch = found
    expected = expected_client(tool, cw, ch)
    differing = sum(screen.row(cx, cy + row, cw) != expected.row(0, row, cw) for row in range(ch))
    if differing:
        return f"{differing} of {ch} rows of the {cw}x{ch} client area differ from the figure"
    return None


def main():
    path, x, y, width, height, tool, _work = sys.argv[1:]
    with open(path, "rb") as f:
        screen = Image.from_ppm(f.read())
    problem = compare_client(screen, int(x), int(y), int(width), int(height), tool)
    if problem:
        print(problem)
        return 1
    print("the client area matches the figure pixel for pixel")
    return 0


if __name__ == "__main__":
    sys.exit(main())
