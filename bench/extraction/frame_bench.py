#!/usr/bin/env python3
"""Runs the modal analysis script on large frames and prints its time, its peak memory and its
first frequencies against the coarse mesh of the same frame.

    frame_bench.py [--python PYTHON] [--scripts FOLDER] [--modes N] [--work DIR]

Frames (lengths in um, silicon, anchored as said):
  serpentine  50 folds of 198 um legs and 22 um connectors, 2 x 2 um, anchored at its start;
              199 beams, divided into 199 (coarse), 999, 4995 and 9990 elements of the file
  grid        10 x 10 square cells of 50 um, 2 x 2 um beams, anchored at its corners; 220 beams,
              divided into 220 (coarse), 1100, 5060 and 9900 elements of the file
The scripts folder defaults to the one beside this file in the source tree, the interpreter to
Debian's python3 (which carries NumPy and SciPy).
"""
import argparse
import math
import os
import pathlib
import re
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent


def kinp(nodes, beams, anchors):
    lines = ["$$KINP", "MATERIAL,si,1.6e11,0.22,2330"]
    lines += ["NODE,%d,%r,%r,0" % (i + 1, x, y) for i, (x, y) in enumerate(nodes)]
    lines += ["BEAM,b%d,%d,%d,si,2,2" % (k + 1, a + 1, b + 1) for k, (a, b) in enumerate(beams)]
    lines += ["ANCHOR,%d" % (a + 1) for a in anchors]
    return "\n".join(lines) + "\n"


def divided(corners, segments, parts):
    """The nodes and beams of `segments` (pairs of corner positions) each cut into `parts[k]`."""
    nodes = list(corners)
    beams = []
    for (a, b), count in zip(segments, parts):
        previous = a
        for i in range(1, count + 1):
            if i == count:
                end = b
            else:
                nodes.append(tuple(corners[a][c] + (corners[b][c] - corners[a][c]) * i / count
                                   for c in range(2)))
                end = len(nodes) - 1
            beams.append((previous, end))
            previous = end
    return nodes, beams


def serpentine(leg_parts, connector_parts):
    corners, segments, parts = [(0.0, 0.0)], [], []
    x = y = 0.0
    for leg in range(100):
        y += 198.0 if leg % 2 == 0 else -198.0
        corners.append((x, y))
        segments.append((len(corners) - 2, len(corners) - 1))
        parts.append(leg_parts)
        if leg == 99:
            break
        x += 22.0
        corners.append((x, y))
        segments.append((len(corners) - 2, len(corners) - 1))
        parts.append(connector_parts)
    nodes, beams = divided(corners, segments, parts)
    return kinp(nodes, beams, [0]), len(beams)


def grid(parts):
    n = 10
    corners = [(50.0 * i, 50.0 * j) for j in range(n + 1) for i in range(n + 1)]
    segments = []
    for j in range(n + 1):
        for i in range(n + 1):
            if i < n:
                segments.append((j * (n + 1) + i, j * (n + 1) + i + 1))
            if j < n:
                segments.append((j * (n + 1) + i, (j + 1) * (n + 1) + i))
    nodes, beams = divided(corners, segments, [parts] * len(segments))
    return kinp(nodes, beams, [0, n, n * (n + 1), (n + 1) ** 2 - 1]), len(beams)


def run(python, scripts, work, name, text, modes):
    folder = work / name
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "m.kinp").write_text(text)
    (folder / "m.mprj").write_text("$$MPRJ\nNAME,m\nANA_FILE,%s\nEIGEN_FILE,%s\nMODE_N_ANA,%d\n"
                                   "UNIT,1e-06\n" % (folder / "m.kinp", folder / "m.eigen", modes))
    start = time.monotonic()
    with open(folder / "out.txt", "w") as out, open(folder / "err.txt", "w") as err:
        child = subprocess.Popen([python, str(scripts / "execModeAnalysis.py"),
                                  str(folder / "m.mprj")], stdout=out, stderr=err)
        # wait4 gives this child's own peak memory.
        _, status, usage = os.wait4(child.pid, 0)
    seconds = time.monotonic() - start
    peak = usage.ru_maxrss
    if os.waitstatus_to_exitcode(status) != 0:
        return None, seconds, peak, (folder / "err.txt").read_text().strip()
    # The EIGEN file keeps every digit: its mode lines are "number,omega,mass".
    omegas = re.findall(r"^\d+,([^,]+),[^,]+$", (folder / "m.eigen").read_text(), re.MULTILINE)
    hertz = [float(omega) / (2 * math.pi) for omega in omegas]
    return hertz, seconds, peak, ""


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--python", default="/usr/bin/python3")
    parser.add_argument("--scripts", default=str(HERE.parent.parent / "extractor" / "scripts"))
    parser.add_argument("--modes", type=int, default=3)
    parser.add_argument("--work", default="/tmp/frame_bench")
    options = parser.parse_args()
    work = pathlib.Path(options.work)
    frames = [("serpentine", [serpentine(p, c) for p, c in ((1, 1), (9, 1), (45, 5), (90, 10))]),
              ("grid", [grid(p) for p in (1, 5, 23, 45)])]
    print("%-11s %8s %8s %9s  %s" % ("frame", "elements", "time s", "peak MB",
                                     "f1..f%d [Hz] (relative to the coarse mesh)" % options.modes))
    for name, meshes in frames:
        coarse = None
        for text, elements in meshes:
            hertz, seconds, peak, error = run(options.python, pathlib.Path(options.scripts), work,
                                              "%s_%d" % (name, elements), text, options.modes)
            memory = "%9.0f" % (peak / 1024)
            if hertz is None:
                print("%-11s %8d %8.2f %s  refused: %s" % (name, elements, seconds, memory, error))
                continue
            coarse = coarse or hertz
            shown = "  ".join("%.9g (%+.1e)" % (h, h / c - 1) for h, c in zip(hertz, coarse))
            print("%-11s %8d %8.2f %s  %s" % (name, elements, seconds, memory, shown))
    return 0


if __name__ == "__main__":
    sys.exit(main())
