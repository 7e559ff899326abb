#!/usr/bin/env python3
"""The speed tables of the README and docs/performance.md, made from the
benchmarks' own JSON output, never typed by hand.

usage: tables.py COMMIT JSON...
  e.g. build/bench/vellorin-bench --benchmark_filter='^figure/' \\
           --benchmark_format=json > /tmp/figure.json
       bench/tables.py "$(git rev-parse --short HEAD)" /tmp/figure.json

The figure benchmarks (figure/SURFACE/WIDTH) make one table, a width a row
and a surface a column; the default figure's pages (print/DPI and
print/cairo/DPI) another; any others (paint/..., print/...) a table of name
and time. Where a benchmark ran more than once, its best time is shown.
"""
import json
import re
import sys

UNITS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
SEGMENTS = {1024: "65,535", 4800: "1,048,575"}


def milliseconds(run):
    return run["real_time"] * UNITS[run["time_unit"]]


def shown(ms):
    if ms >= 100:
        return f"{ms:.0f} ms"
    if ms >= 1:
        return f"{ms:.1f} ms"
    return f"{ms:.2f} ms"


def best_times(paths):
    best = {}
    for path in paths:
        with open(path) as f:
            for run in json.load(f)["benchmarks"]:
                if run.get("run_type", "iteration") != "iteration" or "error_occurred" in run:
                    continue
                name = run["name"].split("/iterations:")[0].split("/real_time")[0]
                best[name] = min(best.get(name, float("inf")), milliseconds(run))
    return best


def figure_table(best):
    surfaces, widths = [], []
    for name in best:
        parts = name.split("/")
        if parts[0] != "figure" or len(parts) != 3:
            continue
        if parts[1] not in surfaces:
            surfaces.append(parts[1])
        if int(parts[2]) not in widths:
            widths.append(int(parts[2]))
    if not surfaces:
        return []
    rows = ["| width | " + " | ".join(surfaces) + " |", "|---" * (len(surfaces) + 1) + "|"]
    for width in sorted(widths):
        label = f"{width} ({SEGMENTS[width]} segments)" if width in SEGMENTS else str(width)
        cells = [shown(best[f"figure/{s}/{width}"]) if f"figure/{s}/{width}" in best else "" for s in surfaces]
        rows.append(f"| {label} | " + " | ".join(cells) + " |")
    return rows


def page_table(best):
    dpis = sorted({int(name.split("/")[-1]) for name in best if re.fullmatch(r"print/(cairo/)?\d+", name)})
    if not dpis:
        return []
    rows = ["| Letter page | Vellorin | cairo |", "|---|---|---|"]
    for dpi in dpis:
        ours, cairo = best.get(f"print/{dpi}"), best.get(f"print/cairo/{dpi}")
        rows.append(f"| {dpi} dpi | {shown(ours) if ours else ''} | {shown(cairo) if cairo else ''} |")
    return rows


def other_table(best):
    names = [name for name in best
             if not name.startswith("figure/") and not re.fullmatch(r"print/(cairo/)?\d+", name)]
    if not names:
        return []
    return ["| benchmark | time |", "|---|---|"] + [f"| `{name}` | {shown(best[name])} |" for name in names]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    best = best_times(sys.argv[2:])
    tables = [table for table in (figure_table(best), page_table(best), other_table(best)) if table]
    print(f"Measured at commit {sys.argv[1]} (`bench/tables.py`, best of the runs given).\n")
    print("\n\n".join("\n".join(table) for table in tables))


if __name__ == "__main__":
    main()
