#!/usr/bin/env python3
"""Runs the modal analysis script on large frames and prints its time, its peak memory and its
first frequencies against the coarse mesh of the same frame.

    frame_bench.py [--python PYTHON] [--scripts FOLDER] [--modes N] [--work DIR]

Frames (lengths in um, silicon, anchored as said):
  serpentine  50 folds of 198 um legs and 22 um connectors, 2 x 2 um, anchored at its start;
              199 beams, divided into 199 (coarse), 999, 4995 and 9990 elements of the file
  grid        10 x 10 square cells of 50 um, 2 x 2 um beams, anchored at its corners; 220 beams,
              divided into 220 (coarse), 1100, 5060 and 9900 elements of the file
Massless springs (a point mass of 1e-10 kg on beams without density, f1 only):
  taper       a cantilever of 200 um, 2 um thick, its width stepping from 4 to 2 um in 500,
              2,000 and 6,000 beams, E = 169 GPa; against the closed form of the steps, the
              integral of (L - x)^2 / EI (6077.76176 Hz for the continuous taper)
  loaded      a serpentine of 10 folds (198 um legs, 22 um connectors, 2 x 2 um) in 39 and 6,009
              beams, a test load on each node of the fine one so that none is joined; against
              the coarse one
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


def taper(steps):
    """The massless taper and its closed-form f1 [Hz]."""
    E, L, t, mass = 169e9, 200e-6, 2e-6, 1e-10
    widths = [4.0 - 2.0 * i / (steps - 1) for i in range(steps)]
    lines = ["$$KINP", "MATERIAL,m,169e9,0.22,0"]
    lines += ["NODE,%d,%r,0,0" % (i + 1, 200.0 * i / steps) for i in range(steps + 1)]
    lines += ["BEAM,b%d,%d,%d,m,%r,2" % (i + 1, i + 1, i + 2, w) for i, w in enumerate(widths)]
    lines += ["ANCHOR,1", "MASS,%d,1e-10" % (steps + 1)]
    h = L / steps
    flexibility = sum(((L - i * h) ** 3 - (L - (i + 1) * h) ** 3) / (3 * E * w * 1e-6 * t ** 3 / 12)
                      for i, w in enumerate(widths))
    return "\n".join(lines) + "\n", math.sqrt(1 / (flexibility * mass)) / (2 * math.pi)


def loaded_serpentine(leg, connector, loads):
    """The massless serpentine of 10 folds, its legs in `leg` beams and connectors in
    `connector`, with a test load on every node when `loads`."""
    nodes = [(0.0, 0.0)]
    for k in range(20):
        x, y = nodes[-1]
        nodes += [(x, y + (-198.0 if k % 2 else 198.0) * i / leg) for i in range(1, leg + 1)]
        if k < 19:
            x, y = nodes[-1]
            nodes += [(x + 22.0 * i / connector, y) for i in range(1, connector + 1)]
    lines = ["$$KINP", "MATERIAL,m,1.6e11,0.22,0"]
    lines += ["NODE,%d,%r,%r,0" % (i + 1, x, y) for i, (x, y) in enumerate(nodes)]
    lines += ["BEAM,b%d,%d,%d,m,2,2" % (i, i, i + 1) for i in range(1, len(nodes))]
    lines += ["ANCHOR,1", "MASS,%d,1e-10" % len(nodes)]
    lines += ["LOAD,%d,0,0,1e-9" % i for i in (range(2, len(nodes) + 1) if loads else [len(nodes)])]
    return "\n".join(lines) + "\n", len(nodes) - 1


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
    print("\n%-11s %8s %8s %9s  %s" % ("massless", "elements", "time s", "peak MB",
                                       "f1 [Hz] (relative to the closed form or the coarse frame)"))
    rows = [("taper", steps) + taper(steps) for steps in (500, 2000, 6000)]
    coarse_text, coarse_count = loaded_serpentine(1, 1, False)
    fine_text, fine_count = loaded_serpentine(290, 11, True)
    rows += [("loaded", coarse_count, coarse_text, None), ("loaded", fine_count, fine_text, None)]
    coarse = None
    for name, elements, text, expected in rows:
        hertz, seconds, peak, error = run(options.python, pathlib.Path(options.scripts), work,
                                          "massless_%s_%d" % (name, elements), text, 1)
        memory = "%9.0f" % (peak / 1024)
        if hertz is None:
            print("%-11s %8d %8.2f %s  refused: %s" % (name, elements, seconds, memory, error))
            continue
        if expected is None:
            coarse = coarse or hertz[0]
        reference = expected or coarse
        print("%-11s %8d %8.2f %s  %.10g (%+.1e)" % (name, elements, seconds, memory, hertz[0],
                                                     hertz[0] / reference - 1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
