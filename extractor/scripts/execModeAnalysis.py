"""Modal analysis of the project's analysis data file: the first MODE_N_ANA eigenmodes of the
frame, written as the EIGEN file that the project names.

Consistent mass and stiffness matrices of the Euler-Bernoulli beams (12 unknowns each) and the
point masses are assembled, the anchored unknowns removed, the unknowns without mass condensed
out, and the generalized eigenproblem K phi = omega^2 M phi solved. Each shape is scaled so that its largest translation is +1; the
modal mass is phi^T M phi of that shape."""

import numpy as np
import scipy.linalg

from dravik_io import Project, ScriptError, max_normalised, run, write_eigen
from frame_model import assemble, free_unknowns, read_kinp


def modes_of(frame, count):
    K, M = assemble(frame)
    free = free_unknowns(frame)
    # Unknowns without mass (massless beams, rotations of point masses) follow the others
    # statically: K is condensed onto the unknowns that carry mass, exactly.
    massive = [i for i in free if np.any(M[i, free] != 0.0)]
    massless = [i for i in free if i not in massive]
    if count > len(massive):
        raise ScriptError("%d modes are asked for, but the structure has only %d unknowns "
                          "with mass" % (count, len(massive)))
    Kmm = K[np.ix_(massive, massive)]
    Mmm = M[np.ix_(massive, massive)]
    follow = np.zeros((len(massless), len(massive)))
    if massless:
        Kss = K[np.ix_(massless, massless)]
        Ksm = K[np.ix_(massless, massive)]
        try:
            follow = -np.linalg.solve(Kss, Ksm)
        except np.linalg.LinAlgError:
            raise ScriptError("some unknowns have neither stiffness nor mass: is every node "
                              "held by a beam?")
        Kmm = Kmm + Ksm.T @ follow
    try:
        values, vectors = scipy.linalg.eigh(Kmm, Mmm, subset_by_index=[0, count - 1])
    except (np.linalg.LinAlgError, ValueError) as error:
        raise ScriptError("the eigenproblem cannot be solved: %s" % error)
    modes = []
    for k in range(count):
        if values[k] < -1e-9 * abs(values[-1]):
            raise ScriptError("mode %d has a negative stiffness: is the structure anchored?"
                              % (k + 1))
        full = np.zeros(K.shape[0])
        full[massive] = vectors[:, k]
        if massless:
            full[massless] = follow @ vectors[:, k]
        translations = [full[6 * i:6 * i + 3].tolist() for i in range(len(frame.node_ids))]
        shape, factor = max_normalised(translations)
        scaled = full * factor
        mass = float(scaled @ M @ scaled)
        omega = float(np.sqrt(max(values[k], 0.0)))
        modes.append((omega, mass, shape))
    return modes


def main(project_path):
    project = Project(project_path)
    if project.mode_count < 1:
        raise ScriptError("%s: the number of modes (MODE_N_ANA) must be 1 or more" % project_path)
    frame = read_kinp(project.file("ANA_FILE"), project.unit)
    if not frame.anchors:
        raise ScriptError("%s: the structure has no anchor" % project.file("ANA_FILE"))
    modes = modes_of(frame, project.mode_count)
    write_eigen(project.file("EIGEN_FILE"), frame.node_ids, modes)
    for k, (omega, mass, _) in enumerate(modes, 1):
        print("mode %d: %.6g Hz, modal mass %.6g kg" % (k, omega / (2 * np.pi), mass))


if __name__ == "__main__":
    run(main)
