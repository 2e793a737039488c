"""Modal analysis of the project's analysis data file: the first MODE_N_ANA eigenmodes of the
frame, written as the EIGEN file that the project names, and the static response to the test
load, written as its DISP file.

Consistent mass and stiffness matrices of the Euler-Bernoulli beams (12 unknowns each) and the
point masses are assembled as sparse matrices over the unknowns left once the anchors are
removed, each straight run of beams joined into one beam (see `straight_beams`) and divided
into as many elements as the modes found need. The matrices are scaled to unit diagonal (the
mass, or the stiffness where an unknown has no mass) and the generalized eigenproblem
K phi = omega^2 M phi is solved for its lowest modes, by shift-invert Lanczos or, for small
structures, densely with the unknowns without mass condensed out.

The assembled stiffness loses digits along long chains of short elements: rounded, it no longer
holds the rigid motions of each element free of force, and the error grows with the fourth power
of the number of elements per wavelength. So the modes (and the static response) are refined on
the stiffness taken element by element from each element's deformation (`Model.deformations`),
by Rayleigh-Ritz steps with the assembled matrix as the preconditioner, and each mode is checked
by a bound of its error computed on that stiffness. Each shape is scaled so that its largest
translation is +1; the modal mass is phi^T M phi of that shape."""

import os

# Before NumPy and SciPy: without them the script then fails with one line (see dravik_io).
from dravik_io import Project, ScriptError, largest_translation, run, write_disp, write_eigen

import numpy as np
import scipy.linalg
import scipy.sparse
import scipy.sparse.linalg

from frame_model import (Model, check_anchoring, check_geometry, mass_unknowns, read_kinp,
                         straight_beams, subdivisions_for)

# Up to this many unknowns with mass the dense solve is the faster one.
DENSE_LIMIT = 100
# Largest bound of the relative error of a mode's omega^2 (see `error_bounds`), and of the
# static response in the energy norm.
ERROR_LIMIT = 1e-5
# The refinement stops once every bound is below this, or when a step no longer halves them.
REFINED = 1e-10
REFINEMENT_STEPS = 8
# The modes are found on the assembled stiffness: its eigenvalues must agree with the refined
# ones to this share, else its round-off may have lost or moved a mode.
TRUSTED_SHARE = 0.1
# Modes solved beyond those asked for, so that the refinement sees the neighbours of the last.
GUARD_MODES = 3
# A beam is divided into at most this many times as many elements as in the last solve, so that
# the count follows the modes found instead of a coarse mesh's overestimate of them.
GROWTH = 4
# The most elements the analysis divides the frame into (about 10 kB of memory each).
MAX_ELEMENTS = 100000
# A mode whose largest translation at the file's nodes stays below this share of its motion
# elsewhere moves none of them: its shape there is round-off.
TRANSLATION_LIMIT = 1e-6


def resolved(values):
    """Which eigenvalues the solve resolved: finite numbers above 0."""
    return np.isfinite(values) & (values > 0)


def precision_fault(model, what):
    """The refusal when round-off spoils a solve: it names the stiffest beam, the elements whose
    round-off is the largest share of the stiffness matrix."""
    place, length = model.stiffest_beam()
    return ScriptError("%s: %s: the elements of %.3g m of this beam, the stiffest of the frame, "
                       "are too stiff beside the rest for double precision" % (place, what, length))


class ScaledSystem:
    """K and M over the free unknowns, scaled as D K D and D M D with D = 1/sqrt(M_ii) on the
    unknowns with mass and 1/sqrt(K_ii) on the others, so that translations [m] and rotations
    [rad] stand on one scale; x = D y. K is factorised once for both the static response and
    the shift-invert solve."""

    def __init__(self, model):
        self.model = model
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
            raise precision_fault(model, "the stiffness matrix is singular")

    def solve(self, right):
        """K x = right over the free unknowns (rows; one column or several), in SI units."""
        scale = self.D if right.ndim == 1 else self.D[:, None]
        return scale * self.lu.solve(scale * right)

    def lowest(self, count):
        """The `count` lowest eigenvalues (ascending) and their scaled vectors over every free
        unknown, as columns."""
        with np.errstate(all="ignore"):  # a solve that round-off spoils is refused here
            try:
                if len(self.massive) <= DENSE_LIMIT or count >= len(self.massive) - 1:
                    values, vectors = self.lowest_dense(count)
                else:
                    values, vectors = self.lowest_sparse(count)
            except (np.linalg.LinAlgError, scipy.sparse.linalg.ArpackError):
                raise precision_fault(self.model, "the eigenproblem cannot be solved")
            # One step of inverse iteration over every free unknown gives those without mass. A
            # guard mode beyond the solve's round-off (its value no finite number above 0) gets
            # no vector; solved_model leaves it out.
            padded = np.zeros((self.Ks.shape[0], count))
            if vectors.shape[1] == count:
                padded[self.massive] = self.Ms[self.massive][:, self.massive] @ vectors
                vectors = self.lu.solve(padded) * np.where(resolved(values), values, 0.0)
        if vectors.shape[1] < count or not np.all(np.isfinite(vectors)):
            raise precision_fault(self.model, "the eigenproblem cannot be solved")
        return values, vectors

    def lowest_dense(self, count):
        """Eigenpairs over the unknowns with mass, those without following statically. Their
        flexibility F, K^-1 over the unknowns with mass, comes from the factorised K: the
        condensed stiffness K_mm - K_mw K_ww^-1 K_wm would be the small difference of terms that
        grow with the stiffness of the elements, and a massless spring of many short elements
        would lose its digits in it. The inverse problem F M y = (1 / lambda) y, symmetric as
        L^T F L z = (1 / lambda) z with M = L L^T and y = L^-T z, is solved for its largest
        values, whose round-off is relative to 1 / lambda_1, as in the shift-invert solve."""
        m = self.massive
        unit = np.zeros((self.Ks.shape[0], len(m)))
        unit[m, np.arange(len(m))] = 1.0
        F = self.lu.solve(unit)[m]
        L = np.linalg.cholesky(self.Ms[m][:, m].toarray())
        A = L.T @ F @ L
        inverse, Z = scipy.linalg.eigh((A + A.T) / 2, subset_by_index=[len(m) - count, len(m) - 1])
        return 1 / inverse[::-1], scipy.linalg.solve_triangular(L.T, Z[:, ::-1], lower=False)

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


class Refinement:
    """Eigenpairs and static responses on the element stiffness (`Model.elastic_forces`), with
    the factorised assembled matrix as the preconditioner. Vectors run over all unknowns."""

    def __init__(self, model, system):
        self.model = model
        self.system = system
        self.fixed = np.ones(6 * model.node_count, dtype=bool)
        self.fixed[model.free] = False

    def precondition(self, residual):
        result = np.zeros_like(residual)
        result[self.model.free] = self.system.solve(residual[self.model.free])
        return result

    def residuals(self, X, values):
        R = self.model.elastic_forces(X) - (self.model.M @ X) * values
        R[self.fixed] = 0.0
        return R

    def ritz(self, S):
        """The Ritz pairs of the span of S, M-orthonormal, lowest first. Solved as the inverse
        problem B y = (1 / lambda) A y, whose round-off is relative to 1 / lambda_1, as in the
        dense solve: the lowest modes keep their digits beside guard modes many orders higher
        (a heavy mass on light beams). A direction without mass has no Ritz value (inf)."""
        A = self.model.stiffness_products(S, S)
        B = S.T @ (self.model.M @ S)
        if not (np.all(np.isfinite(A)) and np.all(np.isfinite(B))):
            raise np.linalg.LinAlgError("the Ritz matrices are not finite")
        inverse, V = scipy.linalg.eigh((B + B.T) / 2, (A + A.T) / 2)
        inverse, V = inverse[::-1], V[:, ::-1]
        massive = inverse > 0
        return (np.where(massive, 1 / np.where(massive, inverse, 1), np.inf),
                V / np.sqrt(np.where(massive, inverse, 1)))

    def modes(self, X, estimated):
        """Refines the columns of X (the solve's vectors; estimated: their eigenvalues on the
        assembled matrix). Returns the eigenvalues, the vectors and the error bounds of the best
        step, and the share by which the assembled matrix's eigenvalues differ."""
        best = None
        for step in range(REFINEMENT_STEPS + 1):
            values, V = self.ritz(X)
            X = X @ V
            R = self.residuals(X, values)
            P = self.precondition(R)
            bounds = self.error_bounds(values, estimated, R, P)
            worst = np.max(bounds)
            stalled = best is not None and worst > best[0] / 2
            if best is None or worst < best[0]:
                best = (worst, values, X, bounds)
            if worst <= REFINED or stalled or step == REFINEMENT_STEPS:
                break
            # The corrections, each of energy 1 (the modes' scales differ as their stiffnesses
            # do), then K-orthogonal to X and to each other, in the energy of the element
            # stiffness: a correction without mass, the static part of a mode along a massless
            # spring, is kept, while one that lay in the span of X drops out: what is left of
            # it, below 1e-6, is round-off.
            P = P[:, np.any(P != 0, axis=0)]
            P /= np.sqrt(np.diagonal(self.model.stiffness_products(P, P)))
            P -= X @ np.linalg.solve(self.model.stiffness_products(X, X),
                                     self.model.stiffness_products(X, P))
            weights, U = np.linalg.eigh(self.model.stiffness_products(P, P))
            keep = weights > 1e-12
            S = np.concatenate([X, P @ (U[:, keep] / np.sqrt(weights[keep]))], axis=1)
            X = S @ self.ritz(S)[1][:, :X.shape[1]]
        _, values, X, bounds = best
        return values, X, bounds, assembly_share(estimated, values)

    def error_bounds(self, values, estimated, R, P):
        """For M-orthonormal x with residual r = K x - lambda M x: |r| / |K x| in the norm of
        K^-1 bounds the distance of lambda from an eigenvalue, relative to that eigenvalue (the
        eigenvalues of K^-1 M are 1 / lambda_j). The norm is taken through the assembled matrix,
        whose energy differs from that of the element stiffness by about the share e by which
        its eigenvalues differ: the bound is multiplied by sqrt(1 + e)."""
        share = assembly_share(estimated, values)
        products = np.abs(np.sum(R * P, axis=0))
        with np.errstate(divide="ignore", invalid="ignore"):
            bounds = np.sqrt(products / values * (1 + share))
        return np.where(values > 0, bounds, np.inf)

    def static(self, f):
        """K u = f, and the bound of the relative error of u in the energy norm."""
        u = self.precondition(f)
        best = None
        for step in range(REFINEMENT_STEPS + 1):
            r = f - self.model.elastic_forces(u[:, None])[:, 0]
            r[self.fixed] = 0.0
            correction = self.precondition(r)
            energy = float(u @ f)
            bound = np.sqrt(abs(float(r @ correction)) / energy) if energy > 0 else np.inf
            stalled = best is not None and bound > best[0] / 2
            if best is None or bound < best[0]:
                best = (bound, u)
            if bound <= REFINED or stalled or step == REFINEMENT_STEPS:
                break
            u = u + correction
        return best[1], best[0]


def assembly_share(estimated, values):
    """The largest share by which the eigenvalues of the assembled matrix differ from those of
    the element stiffness."""
    with np.errstate(divide="ignore", invalid="ignore"):
        share = np.max(np.abs(np.sort(estimated) / values - 1))
    return share if np.isfinite(share) else np.inf


def structure_extent(frame):
    positions = np.array([frame.nodes[node] for node in frame.node_ids])
    return float(np.linalg.norm(positions.max(axis=0) - positions.min(axis=0)))


def solved_model(frame, count, log):
    """The model divided as the modes need, its scaled system, and the lowest `solved` modes on
    the assembled matrices (eigenvalues, vectors over all unknowns)."""
    if len(frame.beams) > MAX_ELEMENTS:
        raise ScriptError("%s: the file has %d beams, more than the %d elements the analysis "
                          "divides a frame into" % (frame.path, len(frame.beams), MAX_ELEMENTS))
    massive = mass_unknowns(frame)
    if count > massive:
        raise ScriptError("%s: %d modes are asked for, but the structure has only %d unknowns "
                          "with mass" % (frame.path, count, massive))
    solved = min(count + GUARD_MODES, massive)
    frame = straight_beams(frame)
    # As many unknowns with mass as modes to solve: the file's division of its beams has them.
    subdivisions = [1] * len(frame.beams)
    model = Model(frame, subdivisions)
    while model.mass_unknowns() < solved:
        subdivisions = [min(pieces, 2 * s) for pieces, s in zip(frame.pieces, subdivisions)]
        model = Model(frame, subdivisions)
    system = ScaledSystem(model)
    while True:
        values, vectors = system.lowest(solved)
        needed = subdivisions_for(frame, float(np.sqrt(max(values[count - 1], 0.0))))
        if all(n <= s for n, s in zip(needed, subdivisions)):
            break
        subdivisions = [max(s, min(n, GROWTH * s)) for n, s in zip(needed, subdivisions)]
        if sum(subdivisions) > MAX_ELEMENTS:
            raise ScriptError("%s: mode %d needs the beams divided into more than the %d elements "
                              "the analysis divides a frame into" % (frame.path, count,
                                                                     MAX_ELEMENTS))
        model = Model(frame, subdivisions)
        system = ScaledSystem(model)
    if model.node_count > len(frame.node_ids):
        log("the beams are divided into %d elements for the accuracy of mode %d"
            % (sum(subdivisions), count))
    # Guard modes within the solve's round-off (not above 0: beside a heavy mass on light
    # beams) would only spoil the refinement.
    positive = len(values) if np.all(resolved(values)) else int(np.argmin(resolved(values)))
    solved = max(count, positive)
    X = np.zeros((6 * model.node_count, solved))
    X[model.free] = system.D[:, None] * vectors[:, :solved]
    return model, system, values[:solved], X


def modes_of(frame, count, log):
    """[(omega, modal mass, shape rows at the file's nodes)] of the lowest modes that move a node
    of the file, and the model with its scaled system they were found on."""
    model, system, estimated, X = solved_model(frame, count, log)
    try:
        # What round-off spoils is refused below by the bounds, not warned about.
        with np.errstate(all="ignore"):
            values, shapes, bounds, share = Refinement(model, system).modes(X, estimated)
    except np.linalg.LinAlgError:
        raise precision_fault(model, "the refinement of the modes cannot be solved")
    if not share <= TRUSTED_SHARE:
        raise precision_fault(model, "round-off moves the modes of the assembled stiffness "
                                     "matrix by %.2g of omega^2, more than the %g it may"
                                     % (share, TRUSTED_SHARE))
    for k in range(count):
        if not bounds[k] <= ERROR_LIMIT:
            if not values[k] > 0:
                raise precision_fault(model, "mode %d has no positive stiffness" % (k + 1))
            raise precision_fault(model, "mode %d is good only to %.2g in omega^2, not to %g"
                                  % (k + 1, bounds[k], ERROR_LIMIT))
    shapes = model.with_inner_nodes(shapes)
    file_nodes = len(frame.node_ids)
    translations = shapes.reshape(-1, 6, shapes.shape[1])[:, :3]
    rotations = shapes.reshape(-1, 6, shapes.shape[1])[:, 3:]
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
    """The translations [m] of the file's nodes under the test load: K u = f, solved for the
    load scaled to a largest component of 1 (the response is linear, its bound relative), so
    that a load of any size in the range of a double keeps its digits."""
    f = model.load()
    if not np.any(f):
        return np.zeros((len(frame.node_ids), 3)).tolist()
    scale = np.max(np.abs(f))
    with np.errstate(all="ignore"):
        u, bound = Refinement(model, system).static(f / scale)
    if not bound <= ERROR_LIMIT:
        raise precision_fault(model, "the static response to the test load is good only to "
                                     "%.2g, not to %g" % (bound, ERROR_LIMIT))
    with np.errstate(over="ignore"):
        rows = model.with_inner_nodes(u).reshape(-1, 6)[:len(frame.node_ids), :3] * scale
    if not np.all(np.isfinite(rows)):
        raise ScriptError("%s: the displacement under the test load is beyond the range of a "
                          "double" % frame.path)
    return rows.tolist()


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
    frame = read_kinp(analysis, project.unit, project.terminals())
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
