#!/usr/bin/env python3
"""Compares the runs of two tarnsim builds kept by deck_bench --decks=DIR.

    compare_raw.py BEFORE_DIR AFTER_DIR

For every raw file of BEFORE_DIR, the one of the same name in AFTER_DIR must have the same
header (the Date line aside) and the same number of points, and its values must be equal to the
last digit or, where the order of the arithmetic changed, within 1e-12 of each other relative to
the larger of the two or to the largest magnitude of the vector (a value that is rounding noise
beside the rest of its vector) or to the smallest normal double (a subnormal value has lost its
relative precision). The standard output and error logs must be equal line by line,
the lines that report elapsed times aside. Prints a line per run and exits with 1 when any run
differs beyond that.
"""
import math
import pathlib
import re
import sys

TOLERANCE = 1e-12


def read_raw(path):
    """The plots of an ASCII raw file: (header lines, list of points, each a list of values)."""
    plots = []
    lines = path.read_text().split("\n")
    i = 0
    while i < len(lines):
        if not lines[i].startswith("Title:"):
            i += 1
            continue
        header = []
        count = 0
        while i < len(lines) and lines[i] != "Values:":
            if lines[i].startswith("No. Variables:"):
                count = int(lines[i].split(":")[1])
            header.append(lines[i])
            i += 1
        i += 1
        tokens = []
        while i < len(lines) and not lines[i].startswith("Title:"):
            tokens.extend(lines[i].split())
            i += 1
        points = []
        for start in range(0, len(tokens), count + 1):
            points.append(tokens[start + 1:start + 1 + count])
        plots.append((header, points))
    return plots


def values_of(token):
    return [float(part) for part in token.split(",")]


def compare_raw(before, after):
    """(identical, worst relative difference, worst difference relative to the larger of the two
    values and the vector's largest magnitude, problem)"""
    a, b = read_raw(before), read_raw(after)
    if len(a) != len(b):
        return False, 0.0, 0.0, f"{len(a)} plots against {len(b)}"
    identical = True
    worst = worst_scaled = 0.0
    for (header_a, points_a), (header_b, points_b) in zip(a, b):
        keep = lambda header: [l for l in header if not l.startswith("Date:")]
        if keep(header_a) != keep(header_b):
            return False, 0.0, 0.0, "headers differ"
        if len(points_a) != len(points_b):
            return False, 0.0, 0.0, f"{len(points_a)} points against {len(points_b)}"
        columns = len(points_a[0]) if points_a else 0
        scale = [0.0] * columns
        for point in points_a:
            for k, token in enumerate(point):
                scale[k] = max(scale[k], max(abs(v) for v in values_of(token)))
        for point_a, point_b in zip(points_a, points_b):
            for k, (x, y) in enumerate(zip(point_a, point_b)):
                if x == y:
                    continue
                identical = False
                for u, v in zip(values_of(x), values_of(y)):
                    difference = abs(u - v)
                    larger = max(abs(u), abs(v))
                    if larger > 0:
                        worst = max(worst, difference / larger)
                    # Below the smallest normal double a value has lost its relative precision.
                    floor = max(larger, scale[k], sys.float_info.min)
                    worst_scaled = max(worst_scaled, difference / floor)
                    if math.isnan(u) != math.isnan(v):
                        return False, worst, worst_scaled, "NaN in one of them"
    return identical, worst, worst_scaled, None


def tolerance_share(before, after, reltol=1e-3, vntol=1e-6, abstol=1e-12):
    """The largest difference of two runs of one deck in units of the convergence tolerance:
    |a - b| / (reltol * max(|a|, |b|) + vntol for a voltage, abstol for anything else); the
    points must be the same. None when the files do not match point for point."""
    a, b = read_raw(before), read_raw(after)
    if len(a) != len(b):
        return None
    worst = 0.0
    for (header_a, points_a), (_, points_b) in zip(a, b):
        if len(points_a) != len(points_b):
            return None
        start = header_a.index("Variables:") + 1 if "Variables:" in header_a else len(header_a)
        units = [line.split()[-1] for line in header_a[start:]]
        for point_a, point_b in zip(points_a, points_b):
            if point_a[0] != point_b[0]:
                return None
            for k, (x, y) in enumerate(zip(point_a, point_b)):
                if x == y:
                    continue
                floor = vntol if k < len(units) and units[k] == "V" else abstol
                for u, v in zip(values_of(x), values_of(y)):
                    worst = max(worst, abs(u - v) / (reltol * max(abs(u), abs(v)) + floor))
    return worst


TIMING = re.compile(r"time.*seconds|seconds\.$")


def log_lines(path):
    return [l for l in path.read_text(errors="replace").split("\n") if not TIMING.search(l)]


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    before, after = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    failed = False
    for raw in sorted(before.glob("*.raw")):
        other = after / raw.name
        if not other.exists():
            print(f"{raw.stem:24s} missing in {after}")
            failed = True
            continue
        identical, worst, worst_scaled, problem = compare_raw(raw, other)
        logs = []
        for suffix in (".out", ".err"):
            mine, theirs = raw.with_suffix(suffix), other.with_suffix(suffix)
            if mine.exists() and theirs.exists() and log_lines(mine) != log_lines(theirs):
                logs.append(suffix)
        if problem:
            verdict = "DIFFERS: " + problem
        elif identical:
            verdict = "identical"
        elif worst_scaled <= TOLERANCE:
            verdict = "within 1e-12"
        else:
            verdict = "DIFFERS beyond 1e-12"
        if logs:
            verdict += ", logs differ: " + " ".join(logs)
        ok = not problem and not logs and (identical or worst_scaled <= TOLERANCE)
        failed = failed or not ok
        print(f"{raw.stem:24s} {verdict:32s} relative {worst:.3g}, with the vector {worst_scaled:.3g}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
