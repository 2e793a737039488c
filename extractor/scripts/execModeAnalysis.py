"""Modal analysis of the project's analysis data file: the first MODE_N_ANA eigenmodes of the
frame, written as the EIGEN file that the project names, and the static response to the test
load, written as its DISP file.

Consistent mass and stiffness matrices of the Euler-Bernoulli beams (12 unknowns each) and the
point masses are assembled as sparse matrices over the unknowns left once the anchors are
removed, each beam divided into as many elements as the highest mode asked for needs. The
matrices are scaled to unit diagonal (the mass, or the stiffness where an unknown has no mass)
and the generalized eigenproblem K phi = omega^2 M phi is solved for its lowest modes, by
shift-invert Lanczos or, for small structures, densely with the unknowns without mass condensed
out. Every mode is checked by its residual. Each shape is scaled so that its largest translation
is +1; the modal mass is phi^T M phi of that shape."""

import os

import numpy as np
import scipy.linalg
import scipy.sparse
import scipy.sparse.linalg

from dravik_io import Project, ScriptError, largest_translation, run, write_disp, write_eigen
from frame_model import Model, check_anchoring, check_geometry, read_kinp, subdivisions_for

# Up to this many unknowns with mass the dense solve is the faster one.
DENSE_LIMIT = 100
# Largest relative residual of a mode (see ScaledSystem.residuals): its omega^2 is then good to
# this share.
RESIDUAL_LIMIT = 1e-5
# A mode whose largest translation at the file's nodes stays below this share of its motion
# elsewhere moves none of them: its shape there is round-off.
TRANSLATION_LIMIT = 1e-6


class ScaledSystem:
    """K and M over the free unknowns, scaled as D K D and D M D with D = 1/sqrt(M_ii) on the
    unknowns with mass and 1/sqrt(K_ii) on the others, so that translations [m] and rotations
    [rad] stand on one scale; x = D y. K is factorised once for both the static response and
    the shift-invert solve."""

    def __init__(self, model):
        free = model.free
        self.K = model.K[free][:, free]
        self.M = model.M[free][:, free]
        mass = self.M.diagonal()
        stiffness = self.K.diagonal()
        self.massive = np.flatnonzero(mass > 0)
        self.D = np.where(mass > 0, 1 / np.sqrt(np.where(mass > 0, mass, 1)),
                          1 / np.sqrt(np.where(stiffness > 0, stiffness, 1)))
        scale = scipy.sparse.diags(self.D)
        self.Ks = (scale @ self.K @ scale).tocsc()
        self.Ms = (scale @ self.M @ scale).tocsc()
        try:
            self.lu = scipy.sparse.linalg.splu(self.Ks)
        except RuntimeError:
            raise ScriptError("%s: the stiffness matrix is singular" % model.frame.path)

    def solve(self, right):
        """K x = right over the free unknowns, in SI units."""
        return self.D * self.lu.solve(self.D * right)

    def lowest(self, count):
        """The `count` lowest eigenvalues (ascending) and their scaled vectors over every free
        unknown, as columns."""
        if len(self.massive) <= DENSE_LIMIT or count >= len(self.massive) - 1:
            values, vectors = self.lowest_dense(count)
        else:
            values, vectors = self.lowest_sparse(count)
        # One step of inverse iteration over every free unknown gives those without mass too.
        padded = np.zeros((self.Ks.shape[0], count))
        padded[self.massive] = self.Ms[self.massive][:, self.massive] @ vectors
        return values, self.lu.solve(padded) * values

    def lowest_dense(self, count):
        """Eigenpairs over the unknowns with mass, those without condensed out. The inverse
        problem M y = (1 / lambda) K y is solved for its largest values, whose round-off is
        relative to 1 / lambda_1, as in the shift-invert solve."""
        m = self.massive
        K = self.Ks.toarray()
        Kmm = K[np.ix_(m, m)]
        without = np.setdiff1d(np.arange(K.shape[0]), m)
        if len(without):
            Kmm -= K[np.ix_(m, without)] @ np.linalg.solve(K[np.ix_(without, without)],
                                                           K[np.ix_(without, m)])
        inverse, vectors = scipy.linalg.eigh(self.Ms[m][:, m].toarray(), Kmm,
                                             subset_by_index=[len(m) - count, len(m) - 1])
        return 1 / inverse[::-1], vectors[:, ::-1]

    def lowest_sparse(self, count):
        """Eigenpairs over the unknowns with mass by shift-invert Lanczos about 0: the operator
        K^-1 M solves over every free unknown, so those without mass drop out exactly."""
        m = self.massive
        Mmm = self.Ms[m][:, m]

        def inverse(b):
            padded = np.zeros(self.Ks.shape[0])
            padded[m] = b
            return self.lu.solve(padded)[m]

        operator = scipy.sparse.linalg.LinearOperator((len(m), len(m)), matvec=inverse,
                                                      dtype=float)
        # Of the first argument only the shape counts: K enters through the operator alone.
        values, vectors = scipy.sparse.linalg.eigsh(Mmm, k=count, M=Mmm, sigma=0.0, which="LM",
                                                    OPinv=operator, v0=np.ones(len(m)))
        order = np.argsort(values)
        return values[order], vectors[:, order]

    def residuals(self, values, vectors):
        """|K y - lambda M y| relative to |K y|, both in the norm of K^-1: the bound of the
        relative error of lambda, free of the round-off that the stiff unknowns carry."""
        K_y = self.Ks @ vectors
        r = K_y - (self.Ms @ vectors) * values
        return np.sqrt(np.abs(np.sum(r * self.lu.solve(r), axis=0)) /
                       np.sum(vectors * K_y, axis=0))


def structure_extent(frame):
    positions = np.array([frame.nodes[node] for node in frame.node_ids])
    return float(np.linalg.norm(positions.max(axis=0) - positions.min(axis=0)))


def modes_of(frame, count, log):
    """[(omega, modal mass, shape rows at the file's nodes)] of the lowest modes that move a node
    of the file, and the scaled system of the model they were found on."""
    subdivisions = [1] * len(frame.beams)
    model = Model(frame, subdivisions)
    system = ScaledSystem(model)
    if count > len(system.massive):
        raise ScriptError("%s: %d modes are asked for, but the structure has only %d unknowns "
                          "with mass" % (frame.path, count, len(system.massive)))
    while True:
        values, vectors = system.lowest(count)
        needed = subdivisions_for(frame, float(np.sqrt(max(values[-1], 0.0))))
        if all(n <= s for n, s in zip(needed, subdivisions)):
            break
        subdivisions = [max(n, s) for n, s in zip(needed, subdivisions)]
        model = Model(frame, subdivisions)
        system = ScaledSystem(model)
    if model.node_count > len(frame.node_ids):
        log("the beams are divided into %d elements for the accuracy of mode %d"
            % (sum(subdivisions), count))
    for k, residual in enumerate(system.residuals(values, vectors)):
        if not residual <= RESIDUAL_LIMIT:
            raise ScriptError("%s: mode %d is not accurate: its relative residual %.2g exceeds %g "
                              "(elements much shorter than their section make the matrices "
                              "ill-conditioned)" % (frame.path, k + 1, residual, RESIDUAL_LIMIT))
        if values[k] <= 0:
            raise ScriptError("%s: mode %d has no positive stiffness" % (frame.path, k + 1))
    shapes = np.zeros((6 * model.node_count, count))
    shapes[model.free] = system.D[:, None] * vectors
    file_nodes = len(frame.node_ids)
    translations = shapes.reshape(-1, 6, count)[:, :3]
    rotations = shapes.reshape(-1, 6, count)[:, 3:]
    extent = structure_extent(frame)
    modes = []
    for k in range(count):
        rows = translations[:file_nodes, :, k]
        largest = largest_translation(rows)
        motion = max(np.abs(translations[:, :, k]).max(), np.abs(rotations[:, :, k]).max() * extent)
        hertz = np.sqrt(values[k]) / (2 * np.pi)
        if abs(largest) <= TRANSLATION_LIMIT * motion:
            log("left out: the mode at %.6g Hz moves no node of the file along x, y or z"
                % hertz)
            continue
        scaled = shapes[:, k] / largest
        modes.append((float(np.sqrt(values[k])), float(scaled @ (model.M @ scaled)),
                      (rows / largest).tolist()))
    if not modes:
        raise ScriptError("%s: none of the %d lowest modes moves a node of the file"
                          % (frame.path, count))
    return modes, model, system


def static_response(frame, model, system):
    """The translations [m] of the file's nodes under the test load: K u = f."""
    f = model.load()[model.free]
    u = np.zeros(6 * model.node_count)
    u[model.free] = system.solve(f)
    residual = np.linalg.norm(system.K @ u[model.free] - f)
    if residual > RESIDUAL_LIMIT * np.linalg.norm(f):
        raise ScriptError("%s: the static response to the test load is not accurate: its "
                          "relative residual %.2g exceeds %g"
                          % (frame.path, residual / np.linalg.norm(f), RESIDUAL_LIMIT))
    return u.reshape(-1, 6)[:len(frame.node_ids), :3].tolist()


def own_displacement_file(project):
    """The DISP file this script is to write: the one the project names as its own, NAME with
    an extension in the work folder, unless it is the conversion of an outside result."""
    path = project.fields.get("DISP_FILE", "")
    work = project.fields.get("WORK_DIR", "")
    if not path or not work or project.fields.get("DISP_ORG_FILE", ""):
        return None
    folder, name = os.path.split(os.path.abspath(path))
    own = (os.path.normcase(folder) == os.path.normcase(os.path.abspath(work)) and
           os.path.splitext(name)[0] == project.fields.get("NAME", ""))
    return path if own else None


def main(project_path):
    project = Project(project_path)
    if project.mode_count < 1:
        raise ScriptError("%s: the number of modes (MODE_N_ANA) must be 1 or more" % project_path)
    analysis = project.file("ANA_FILE")
    frame = read_kinp(analysis, project.unit)
    if not frame.anchors:
        raise ScriptError("%s: the structure has no anchor" % analysis)
    check_geometry(frame)
    check_anchoring(frame)
    modes, model, system = modes_of(frame, project.mode_count, print)
    write_eigen(project.file("EIGEN_FILE"), frame.node_ids, modes)
    for k, (omega, mass, _) in enumerate(modes, 1):
        print("mode %d: %.6g Hz, modal mass %.6g kg" % (k, omega / (2 * np.pi), mass))
    displacement_file = own_displacement_file(project)
    if displacement_file:
        if not frame.loads:
            print("the structure has no test load (LOAD): its displacement is 0")
        write_disp(displacement_file, frame.node_ids, static_response(frame, model, system))
        print("displacement under the test load written to %s" % displacement_file)


if __name__ == "__main__":
    run(main)
