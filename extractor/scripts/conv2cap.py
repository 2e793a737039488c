"""Converts the capacitance results of the outside FEM tool (CAP_ORG_FILE: Maxwell capacitance
matrices over a grid of modal coordinates) into the CAP file that the project names: the
capacitance of each conductor pair is minus the off-diagonal entry of the matrix (the mean of
the two entries where they differ)."""

from dravik_io import (MAX_GRID_POINTS, Project, ScriptError, at, conductor_fault, excerpt,
                       integer, number, run, significant_sol_lines, write_cap)


def read_conductors(words, path, line):
    seen = set()
    for name in words:
        fault = conductor_fault(name)
        if fault:
            raise ScriptError("%s: %s" % (at(path, line), fault))
        if name.lower() in seen:
            raise ScriptError("%s: conductor %s is named twice" % (at(path, line), excerpt(name)))
        seen.add(name.lower())
    return words


def read_matrices(path):
    lines = significant_sol_lines(path)
    first = next(lines, None)
    if first is None or first[1].split() != ["CAPACITANCE", "MATRIX"]:
        raise ScriptError("%s: not a capacitance result (no CAPACITANCE MATRIX line)" % path)
    conductors, modes, points = None, None, []
    seen = {}  # point -> (line, matrix)
    for line, text in lines:
        words = text.split()
        if words[0] == "CONDUCTORS":
            conductors = read_conductors(words[1:], path, line)
        elif words[0] == "MODES":
            modes = [integer(w, at(path, line), "a mode number") for w in words[1:]]
        elif words[0] == "POINT":
            if conductors is None or modes is None or len(conductors) < 2 or not modes:
                raise ScriptError("%s: line %d: CONDUCTORS (two or more) and MODES come before "
                                  "the first POINT" % (path, line))
            if len(words) != 1 + len(modes):
                raise ScriptError("%s: line %d: a point has one coordinate per mode" % (path, line))
            if len(points) == MAX_GRID_POINTS:
                raise ScriptError("%s: the result holds more than the %d points a capacitance "
                                  "analysis takes" % (at(path, line), MAX_GRID_POINTS))
            point = [number(w, at(path, line), "a coordinate") for w in words[1:]]
            matrix = []
            for _ in conductors:
                row_line, row_text = next(lines, (None, None))
                if row_line is None:
                    raise ScriptError("%s: the last matrix is incomplete" % path)
                row = row_text.split()
                if len(row) != len(conductors):
                    raise ScriptError("%s: line %d: a matrix row has one value per conductor"
                                      % (path, row_line))
                matrix.append([number(w, at(path, row_line), "a capacitance") for w in row])
            # A point given again with another matrix would reach the fit as one it misses.
            first = seen.setdefault(tuple(point), (line, matrix))
            if first[1] != matrix:
                raise ScriptError("%s: the point is given again, with other capacitances than at "
                                  "line %d" % (at(path, line), first[0]))
            points.append((point, matrix, line))
        else:
            raise ScriptError("%s: line %d: unknown keyword %s" % (path, line, excerpt(words[0])))
    if not points:
        raise ScriptError("%s: no point" % path)
    return conductors, modes, points


def main(project_path):
    project = Project(project_path)
    conductors, modes, points = read_matrices(project.file("CAP_ORG_FILE"))
    n = len(conductors)
    pairs = [(conductors[i], conductors[j]) for i in range(n) for j in range(i + 1, n)]
    values = []
    for _, m, line in points:
        values.append([-(m[i][j] + m[j][i]) / 2 for i in range(n) for j in range(i + 1, n)])
        for (a, b), value in zip(pairs, values[-1]):
            if value < 0:
                raise ScriptError("%s: the capacitance between %s and %s is negative: %g F (the "
                                  "matrix entries between them are above 0)"
                                  % (at(project.fields["CAP_ORG_FILE"], line), a, b, value))
    write_cap(project.file("CAP_FILE"), modes, pairs, [p for p, _, _ in points], values)
    print("%d conductor pairs at %d points converted" % (len(pairs), len(points)))


if __name__ == "__main__":
    run(main)
