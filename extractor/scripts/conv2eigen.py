"""Converts the eigenmode results of the outside FEM tool (".sol", EIGEN_ORG_FILE) into the
EIGEN file that the project names: frequencies in Hz become angular frequencies, the rotations
are dropped, and each shape is scaled so that its largest translation is +1, its generalized
mass scaled with it."""

import math

from dravik_io import (Project, ScriptError, integer, max_normalised, number, run,
                       significant_sol_lines, write_eigen)


def read_sol(path):
    """(node ids, [(omega, generalized mass, translations)]) of a ".sol" file."""
    lines = list(significant_sol_lines(path))
    if not lines or lines[0][1].split() != ["SOLUTION", "EIGEN"]:
        raise ScriptError("%s: not an eigenmode result (no SOLUTION EIGEN line)" % path)
    modes, node_ids, current, ended = [], None, None, False
    for line, text in lines[1:]:
        words = text.split()
        if ended:
            raise ScriptError("%s: line %d: text after END" % (path, line))
        if words[0] == "MODE":
            if len(words) != 6 or words[2] != "FREQ" or words[4] != "GMASS":
                raise ScriptError("%s: line %d: a mode reads MODE n FREQ f GMASS m" % (path, line))
            integer(words[1], path, line, "the mode number")
            current = (2 * math.pi * number(words[3], path, line, "the frequency"),
                       number(words[5], path, line, "the generalized mass"), [], [])
            modes.append(current)
        elif words[0] == "END":
            ended = True
        else:
            if current is None:
                raise ScriptError("%s: line %d: a node line before the first MODE" % (path, line))
            if len(words) != 7:
                raise ScriptError("%s: line %d: a node line holds the id and six components"
                                  % (path, line))
            current[2].append(integer(words[0], path, line, "the node id"))
            current[3].append([number(w, path, line, "a component") for w in words[1:4]])
    if not ended:
        raise ScriptError("%s: the file ends before its END line" % path)
    if not modes:
        raise ScriptError("%s: no mode" % path)
    node_ids = modes[0][2]
    for k, mode in enumerate(modes, 1):
        if mode[2] != node_ids or not node_ids:
            raise ScriptError("%s: mode %d lists other nodes than mode 1" % (path, k))
    return node_ids, [(omega, mass, shape) for omega, mass, _, shape in modes]


def main(project_path):
    project = Project(project_path)
    node_ids, modes = read_sol(project.file("EIGEN_ORG_FILE"))
    converted = []
    for omega, mass, shape in modes:
        scaled, factor = max_normalised(shape)
        converted.append((omega, mass * factor * factor, scaled))
    write_eigen(project.file("EIGEN_FILE"), node_ids, converted)
    print("%d modes of %d nodes converted" % (len(modes), len(node_ids)))


if __name__ == "__main__":
    run(main)
