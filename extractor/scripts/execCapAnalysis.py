"""Capacitance analysis: the parallel-plate capacitance of every conductor pair of the analysis
data file over the grid of modal coordinates that the project gives (Q_RANGE of the selected
modes), written as the CAP file that the project names.

At each grid point the electrode nodes move by the sum of q_k phi_k over the selected modes;
an electrode of area A facing its counter plate along its axis across the gap g then holds
epsilon0 A / (g - d), d its displacement along the axis."""

import math

# Before NumPy: without it the script then fails with one line (see dravik_io).
from dravik_io import MAX_GRID_POINTS, Project, ScriptError, at, read_eigen, run, write_cap

import numpy as np

from frame_model import read_kinp

EPSILON0 = 8.8541878128e-12  # F/m


def grid_count(minimum, maximum, step):
    """The number of grid values from minimum to maximum by step, as a float (it may be far
    beyond any integer the grid could hold, up to inf)."""
    if maximum == minimum:
        return 1.0
    steps = (maximum - minimum) / step * (1 + 1e-9)
    return float(math.floor(steps)) + 1 if math.isfinite(steps) else math.inf


def grid_values(project, mode):
    minimum, maximum, step = project.q_range.get(mode, (0.0, 0.0, 0.0))
    if maximum == minimum:
        return [minimum]
    where = at(project.path, project.q_range_lines[mode], "Q_RANGE of mode %d" % mode)
    if maximum < minimum:
        raise ScriptError("%s: the maximum contribution is below the minimum" % where)
    if step <= 0:
        raise ScriptError("%s: the contribution step must be positive" % where)
    return [minimum + i * step for i in range(int(grid_count(minimum, maximum, step)))]


def check_grid_size(project):
    """Refuses a grid of more than MAX_GRID_POINTS points before any of it is made."""
    points = 1.0
    for mode, (minimum, maximum, step) in project.q_range.items():
        if mode in project.selected and step > 0 and maximum > minimum:
            points *= grid_count(minimum, maximum, step)
    if points > MAX_GRID_POINTS:
        shown = ("%d" % points if points < 1e15 else
                 "%.3g" % points if math.isfinite(points) else "over 1e308")
        raise ScriptError("%s: the grid of the contributions (Q_RANGE) has %s points, more than "
                          "the %d a capacitance analysis takes" % (project.path, shown,
                                                                   MAX_GRID_POINTS))


def conductor_pairs(electrodes):
    names = []
    for electrode in electrodes:
        for name in (electrode.conductor, electrode.counter):
            if name not in names:
                names.append(name)
    return [(names[i], names[j]) for i in range(len(names)) for j in range(i + 1, len(names))]


def capacitances(frame, shapes, pairs, points):
    """Capacitance of each pair at each point (rows); shapes: per selected mode, node -> (x, y,
    z). An electrode's displacement along its axis is linear in the modal coordinates."""
    values = np.zeros((len(points), len(pairs)))
    for e in frame.electrodes:
        closing = np.array([float(np.dot(shape[e.node], e.axis)) for shape in shapes])
        distance = e.gap - points @ closing
        closed = np.flatnonzero(~(distance > 0.0))
        if len(closed):
            raise ScriptError("%s closes its gap at q = %s" % (
                at(frame.path, e.line, "the electrode of %s at node %d" % (e.conductor, e.node)),
                ", ".join("%g" % q for q in points[closed[0]])))
        pair = ((e.conductor, e.counter) if (e.conductor, e.counter) in pairs
                else (e.counter, e.conductor))
        values[:, pairs.index(pair)] += EPSILON0 * e.area / distance
    return values


def main(project_path):
    project = Project(project_path)
    if not project.selected:
        raise ScriptError("%s: no mode is selected" % project_path)
    check_grid_size(project)
    frame = read_kinp(project.file("ANA_FILE"), project.unit, project.terminals())
    if not frame.electrodes:
        raise ScriptError("%s: the structure has no electrode" % project.file("ANA_FILE"))
    eigen = project.file("EIGEN_FILE")
    node_ids, modes = read_eigen(eigen)
    by_number = {mode[0]: mode for mode in modes}
    shapes, seen = [], set()
    for number in project.selected:
        if number not in by_number:
            raise ScriptError("%s: mode %d, selected in %s, is not in the file"
                              % (eigen, number, project_path))
        # A mode twice would be a second axis of the grid, past the bound of its points.
        if number in seen:
            raise ScriptError("%s: mode %d is selected twice"
                              % (at(project_path, project.selection_line, "MODE_SEL"), number))
        seen.add(number)
        shapes.append(dict(zip(node_ids, by_number[number][3])))
    for e in frame.electrodes:
        if e.node not in shapes[0]:
            raise ScriptError("%s: node %d is not in %s" % (
                at(frame.path, e.line, "the electrode of " + e.conductor), e.node, eigen))
    axes = [grid_values(project, m) for m in project.selected]
    pairs = conductor_pairs(frame.electrodes)
    # Every combination of the axes' values, the last mode's changing fastest.
    points = np.stack(np.meshgrid(*axes, indexing="ij"), axis=-1).reshape(-1, len(axes))
    values = capacitances(frame, shapes, pairs, points)
    write_cap(project.file("CAP_FILE"), project.selected, pairs, points.tolist(), values.tolist())
    print("%d conductor pairs at %d points of the modal coordinates" % (len(pairs), len(points)))


if __name__ == "__main__":
    run(main)
