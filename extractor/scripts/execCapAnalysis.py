"""Capacitance analysis: the parallel-plate capacitance of every conductor pair of the analysis
data file over the grid of modal coordinates that the project gives (Q_RANGE of the selected
modes), written as the CAP file that the project names.

At each grid point the electrode nodes move by the sum of q_k phi_k over the selected modes;
an electrode of area A facing its counter plate along its axis across the gap g then holds
epsilon0 A / (g - d), d its displacement along the axis."""

import itertools

import numpy as np

from dravik_io import Project, ScriptError, at, read_eigen, run, write_cap
from frame_model import read_kinp

EPSILON0 = 8.8541878128e-12  # F/m


def grid_values(project, mode):
    minimum, maximum, step = project.q_range.get(mode, (0.0, 0.0, 0.0))
    if maximum == minimum:
        return [minimum]
    where = at(project.path, project.q_range_lines[mode], "Q_RANGE of mode %d" % mode)
    if maximum < minimum:
        raise ScriptError("%s: the maximum contribution is below the minimum" % where)
    if step <= 0:
        raise ScriptError("%s: the contribution step must be positive" % where)
    count = int(np.floor((maximum - minimum) / step * (1 + 1e-9))) + 1
    return [minimum + i * step for i in range(count)]


def conductor_pairs(electrodes):
    names = []
    for electrode in electrodes:
        for name in (electrode.conductor, electrode.counter):
            if name not in names:
                names.append(name)
    return [(names[i], names[j]) for i in range(len(names)) for j in range(i + 1, len(names))]


def capacitances(frame, shapes, pairs, point):
    """Capacitance of each pair at one point; shapes: per selected mode, node -> (x, y, z)."""
    values = dict.fromkeys(pairs, 0.0)
    for e in frame.electrodes:
        moved = sum(q * np.asarray(shape[e.node]) for q, shape in zip(point, shapes))
        distance = e.gap - float(np.dot(moved, e.axis))
        if distance <= 0.0:
            raise ScriptError("%s closes its gap at q = %s" % (
                at(frame.path, e.line, "the electrode of %s at node %d" % (e.conductor, e.node)),
                ", ".join("%g" % q for q in point)))
        pair = ((e.conductor, e.counter) if (e.conductor, e.counter) in values
                else (e.counter, e.conductor))
        values[pair] += EPSILON0 * e.area / distance
    return [values[pair] for pair in pairs]


def main(project_path):
    project = Project(project_path)
    if not project.selected:
        raise ScriptError("%s: no mode is selected" % project_path)
    frame = read_kinp(project.file("ANA_FILE"), project.unit)
    if not frame.electrodes:
        raise ScriptError("%s: the structure has no electrode" % project.file("ANA_FILE"))
    eigen = project.file("EIGEN_FILE")
    node_ids, modes = read_eigen(eigen)
    by_number = {mode[0]: mode for mode in modes}
    shapes = []
    for number in project.selected:
        if number not in by_number:
            raise ScriptError("%s: mode %d, selected in %s, is not in the file"
                              % (eigen, number, project_path))
        shapes.append(dict(zip(node_ids, by_number[number][3])))
    for e in frame.electrodes:
        if e.node not in shapes[0]:
            raise ScriptError("%s: node %d is not in %s" % (
                at(frame.path, e.line, "the electrode of " + e.conductor), e.node, eigen))
    axes = [grid_values(project, m) for m in project.selected]
    pairs = conductor_pairs(frame.electrodes)
    points = list(itertools.product(*axes))
    values = [capacitances(frame, shapes, pairs, point) for point in points]
    write_cap(project.file("CAP_FILE"), project.selected, pairs, points, values)
    print("%d conductor pairs at %d points of the modal coordinates" % (len(pairs), len(points)))


if __name__ == "__main__":
    run(main)
