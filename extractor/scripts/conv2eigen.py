"""Converts the eigenmode results of the outside FEM tool (".sol", EIGEN_ORG_FILE) into the
EIGEN file that the project names: frequencies in Hz become angular frequencies, the rotations
are dropped, and each shape is scaled so that its largest translation is +1, its generalized
mass scaled with it. A mode that moves no node along x, y or z is left out with a message."""

import math

from dravik_io import (Project, ScriptError, at, excerpt, integer, largest_translation, number,
                       run, significant_sol_lines, write_eigen)


def read_sol(path):
    """(node ids, [(mode number, line, omega, generalized mass, translations)]) of a ".sol"
    file."""
    lines = list(significant_sol_lines(path))
    if not lines or lines[0][1].split() != ["SOLUTION", "EIGEN"]:
        raise ScriptError("%s: not an eigenmode result (no SOLUTION EIGEN line)" % path)
    modes, current, ended = [], None, False
    for line, text in lines[1:]:
        words = text.split()
        if ended:
            raise ScriptError("%s: text after END" % at(path, line))
        if words[0] == "MODE":
            if len(words) != 6 or words[2] != "FREQ" or words[4] != "GMASS":
                raise ScriptError("%s: a mode reads MODE n FREQ f GMASS m" % at(path, line))
            where = at(path, line, "mode " + excerpt(words[1]))
            mode = integer(words[1], at(path, line), "the mode number")
            values = []
            for word, what in ((words[3], "the frequency"), (words[5], "the generalized mass")):
                values.append(number(word, where, what))
                if values[-1] <= 0:
                    raise ScriptError("%s: %s must be positive" % (where, what))
            current = (mode, line, 2 * math.pi * values[0], values[1], [], [])
            modes.append(current)
        elif words[0] == "END":
            ended = True
        else:
            if current is None:
                raise ScriptError("%s: a node line before the first MODE" % at(path, line))
            if len(words) != 7:
                raise ScriptError("%s: a node line holds the id and six components"
                                  % at(path, line))
            current[4].append(integer(words[0], at(path, line), "the node id"))
            where = at(path, line, "mode %d, node %d" % (current[0], current[4][-1]))
            current[5].append([number(w, where, "a component") for w in words[1:4]])
    if not ended:
        raise ScriptError("%s: the file ends before its END line" % path)
    if not modes:
        raise ScriptError("%s: no mode" % path)
    node_ids = modes[0][4]
    for mode in modes:
        if mode[4] != node_ids or not node_ids:
            raise ScriptError("%s: mode %d lists other nodes than mode %d"
                              % (at(path, mode[1]), mode[0], modes[0][0]))
    return node_ids, [(number_, line, omega, mass, shape)
                      for number_, line, omega, mass, _, shape in modes]


def main(project_path):
    project = Project(project_path)
    path = project.file("EIGEN_ORG_FILE")
    node_ids, modes = read_sol(path)
    converted = []
    for number_, line, omega, mass, shape in modes:
        largest = largest_translation(shape)
        if largest == 0:
            print("%s: left out: the mode moves no node along x, y or z"
                  % at(path, line, "mode %d" % number_))
            continue
        converted.append((omega, mass / (largest * largest), [[v / largest for v in row]
                                                              for row in shape]))
    if not converted:
        raise ScriptError("%s: no mode moves a node along x, y or z" % path)
    write_eigen(project.file("EIGEN_FILE"), node_ids, converted)
    print("%d modes of %d nodes converted" % (len(converted), len(node_ids)))


if __name__ == "__main__":
    run(main)
