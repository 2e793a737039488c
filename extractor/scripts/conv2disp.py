"""Converts the static results of the outside FEM tool (the folder ending in "post",
DISP_ORG_FILE, with its file "DISP.res") into the DISP file that the project names: the
translations of every node under the test load, in m."""

import os

from dravik_io import (Project, ScriptError, at, integer, number, run, significant_sol_lines,
                       write_disp)


def read_post(folder):
    path = os.path.join(folder, "DISP.res")
    if not os.path.isdir(folder):
        raise ScriptError("%s: not a result folder" % folder)
    lines = list(significant_sol_lines(path))
    if not lines or lines[0][1].split() != ["STATIC", "DISPLACEMENT"]:
        raise ScriptError("%s: not a static result (no STATIC DISPLACEMENT line)" % path)
    rows = []
    for line, text in lines[1:]:
        words = text.split()
        if len(words) != 7:
            raise ScriptError("%s: line %d: a node line holds the id and six components"
                              % (path, line))
        rows.append((integer(words[0], at(path, line), "the node id"),
                     [number(w, at(path, line), "a component") for w in words[1:4]]))
    if not rows:
        raise ScriptError("%s: no node" % path)
    return rows


def main(project_path):
    project = Project(project_path)
    rows = read_post(project.file("DISP_ORG_FILE"))
    write_disp(project.file("DISP_FILE"), [node for node, _ in rows], [row for _, row in rows])
    print("displacements of %d nodes converted" % len(rows))


if __name__ == "__main__":
    run(main)
