"""The analysis data file (".kinp"): a 3-D frame of Euler-Bernoulli beams with point masses,
anchors, electrodes and test loads, and its finite-element matrices.

Lengths in the file are in the project's length unit; everything computed here is in SI units.
Each node has six unknowns: x, y, z, then the rotations about x, y, z."""

import copy
import math
import sys
from collections import namedtuple

import numpy as np
import scipy.sparse
from scipy.sparse.csgraph import connected_components

from dravik_io import ScriptError, at, conductor_fault, excerpt, integer, number, records_after

AXES = {"X": (1.0, 0.0, 0.0), "Y": (0.0, 1.0, 0.0), "Z": (0.0, 0.0, 1.0),
        "-X": (-1.0, 0.0, 0.0), "-Y": (0.0, -1.0, 0.0), "-Z": (0.0, 0.0, -1.0)}

Material = namedtuple("Material", "young poisson density")
# w, t in m; axis: the thickness axis as given, None for the default.
Beam = namedtuple("Beam", "id node1 node2 material w t axis line")
# A plate of `conductor` on `node` facing `counter` across `gap` [m] along `axis`; area in m^2.
Electrode = namedtuple("Electrode", "conductor node area gap axis counter line")


class Frame:
    def __init__(self, path):
        self.path = path
        self.materials = {}   # name -> Material (E [Pa], nu, density [kg/m^3])
        self.nodes = {}       # id -> position [m]
        self.node_ids = []    # in file order
        self.node_lines = {}  # id -> line of its NODE record
        self.beams = []
        self.masses = []      # (node, kg)
        self.anchors = set()
        self.electrodes = []
        self.loads = []       # (node, (Fx, Fy, Fz) [N])
        self.positions = {}   # id -> position in node_ids
        self.axes = []        # per beam: its local axes (rows) and length [m]
        self.inner = None     # per beam of a frame of joined beams (see straight_beams)
        self.pieces = None

    def index(self, node):
        """Position of the node's first unknown."""
        return 6 * self.positions[node]


FIELDS = {"MATERIAL": (5,), "NODE": (5,), "BEAM": (7, 10), "MASS": (3,), "ANCHOR": (2,),
          "ELECTRODE": (7,), "LOAD": (5,)}


def read_kinp(path, unit, terminals=None):
    """The frame of the analysis data file; terminals: the folded names of the macromodel's
    nodes (folded name -> node id), which no conductor may take."""
    frame = Frame(path)
    beam_ids = set()
    conductors = {}  # folded name -> name
    totals = {}      # node -> the sum of its loads [N]
    for line, text in records_after(path, "$$KINP", "an analysis data file"):
        fields = [f.strip() for f in text.split(",")]
        key = fields[0]
        if key not in FIELDS:
            raise ScriptError("%s: unknown keyword %s" % (at(path, line), excerpt(key)))
        if len(fields) not in FIELDS[key]:
            raise ScriptError("%s: %s has %s fields" % (
                at(path, line), key, " or ".join(str(n) for n in FIELDS[key])))
        where = at(path, line, "%s %s" % (key.lower(), excerpt(fields[1])))

        def node_of(text_):
            node = integer(text_, where, "a node id")
            if node not in frame.nodes:
                raise ScriptError("%s: node %d is not defined before" % (where, node))
            return node

        def positive(text_, what, scale=1.0):
            """The field times scale (the unit of a length or an area)."""
            value = number(text_, where, what)
            if value <= 0:
                raise ScriptError("%s: %s must be positive" % (where, what))
            return in_range(value * scale, what)

        def in_range(value, what):
            if not math.isfinite(value) or 0 < abs(value) < sys.float_info.min:
                raise ScriptError("%s: %s is beyond the range of a double in SI units"
                                  % (where, what))
            return value

        if key == "MATERIAL":
            if fields[1] in frame.materials:
                raise ScriptError("%s is defined twice" % where)
            young = positive(fields[2], "Young's modulus")
            poisson = number(fields[3], where, "Poisson's ratio")
            if not -1 < poisson < 0.5:
                raise ScriptError("%s: Poisson's ratio must lie between -1 and 0.5: %s"
                                  % (where, fields[3]))
            density = number(fields[4], where, "the density")
            if density < 0:
                raise ScriptError("%s: the density must not be negative" % where)
            frame.materials[fields[1]] = Material(young, poisson, density)
        elif key == "NODE":
            node = integer(fields[1], at(path, line), "the node id")
            if node in frame.nodes:
                raise ScriptError("%s is defined twice" % where)
            frame.nodes[node] = np.array([in_range(number(f, where, "a coordinate") * unit,
                                                   "a coordinate") for f in fields[2:5]])
            frame.positions[node] = len(frame.node_ids)
            frame.node_ids.append(node)
            frame.node_lines[node] = line
        elif key == "BEAM":
            if fields[1] in beam_ids:
                raise ScriptError("%s is defined twice" % where)
            beam_ids.add(fields[1])
            a, b = node_of(fields[2]), node_of(fields[3])
            if fields[4] not in frame.materials:
                raise ScriptError("%s: material %s is not defined before"
                                  % (where, excerpt(fields[4])))
            axis = None
            if len(fields) == 10:
                axis = np.array([number(f, where, "the thickness axis") for f in fields[7:10]])
            frame.beams.append(Beam(fields[1], a, b, fields[4],
                                    positive(fields[5], "the width", unit),
                                    positive(fields[6], "the thickness", unit), axis, line))
        elif key == "MASS":
            frame.masses.append((node_of(fields[1]), positive(fields[2], "the mass")))
        elif key == "ANCHOR":
            frame.anchors.add(node_of(fields[1]))
        elif key == "ELECTRODE":
            axis = fields[5].upper()
            if axis not in AXES:
                raise ScriptError("%s: the axis must be one of %s" % (where, ", ".join(AXES)))
            for name in (fields[1], fields[6]):
                fault = conductor_fault(name)
                if fault:
                    raise ScriptError("%s: %s" % (where, fault))
                # The macromodel's terminals do not tell the case of a name.
                known = conductors.setdefault(name.lower(), name)
                if known != name:
                    raise ScriptError("%s: conductors %s and %s differ only in case"
                                      % (where, known, name))
                if terminals and name.lower() in terminals:
                    raise ScriptError("%s: the conductor %s has the name of node %d of the "
                                      "macromodel (NODE in the project): each terminal of the "
                                      "macromodel needs a name of its own, whatever its case"
                                      % (where, name, terminals[name.lower()]))
            if fields[1] == fields[6]:
                raise ScriptError("%s: an electrode faces a conductor of its own" % where)
            frame.electrodes.append(Electrode(fields[1], node_of(fields[2]),
                                              positive(fields[3], "the area", unit * unit),
                                              positive(fields[4], "the gap", unit),
                                              np.array(AXES[axis]), fields[6], line))
        elif key == "LOAD":
            node = node_of(fields[1])
            force = [in_range(number(f, where, "a force"), "a force") for f in fields[2:5]]
            total = [a + b for a, b in zip(totals.get(node, (0.0, 0.0, 0.0)), force)]
            if not all(math.isfinite(value) for value in total):
                raise ScriptError("%s: the loads on node %d add up beyond the range of a double"
                                  % (where, node))
            totals[node] = total
            frame.loads.append((node, np.array(force)))
    if not frame.nodes:
        raise ScriptError("%s: the structure has no node" % path)
    return frame


def local_axes(frame, beam):
    """Rows: the beam axis, the width axis and the thickness axis, and the length."""
    where = at(frame.path, beam.line, "beam " + excerpt(beam.id))
    with np.errstate(over="ignore"):  # a length beyond the range is refused just below
        along = frame.nodes[beam.node2] - frame.nodes[beam.node1]
    length = math.hypot(*along)
    if length == 0:
        raise ScriptError("%s has no length (nodes %d and %d lie at one point)"
                          % (where, beam.node1, beam.node2))
    if not math.isfinite(length):
        raise ScriptError("%s: its length is beyond the range of a double" % where)
    ex = along / length
    if beam.axis is None:
        ez = np.array([0.0, 0.0, 1.0])
    elif not np.any(beam.axis):
        raise ScriptError("%s: the thickness axis is (0, 0, 0)" % where)
    else:
        ez = beam.axis / np.linalg.norm(beam.axis)
    ez = ez - ex * np.dot(ez, ex)
    if np.linalg.norm(ez) < 1e-9:
        if beam.axis is not None:
            raise ScriptError("%s: the thickness axis (%s) lies along the beam"
                              % (where, ", ".join("%g" % v for v in beam.axis)))
        # A beam along the global z axis takes the global x axis as its thickness axis.
        ez = np.array([1.0, 0.0, 0.0]) - ex * ex[0]
    ez /= np.linalg.norm(ez)
    ey = np.array([ez[1] * ex[2] - ez[2] * ex[1], ez[2] * ex[0] - ez[0] * ex[2],
                   ez[0] * ex[1] - ez[1] * ex[0]])
    return np.array([ex, ey, ez]), length


def check_geometry(frame):
    """Finds every beam's local axes and length, refusing a beam that has none."""
    frame.axes = [local_axes(frame, beam) for beam in frame.beams]


def check_anchoring(frame):
    """Refuses a node that no beam holds and any part of the frame that no anchor holds: their
    modes would be the rigid-body motions of a loose part."""
    count = len(frame.node_ids)
    held = set(frame.anchors)
    a = [frame.positions[beam.node1] for beam in frame.beams]
    b = [frame.positions[beam.node2] for beam in frame.beams]
    for beam in frame.beams:
        held.update((beam.node1, beam.node2))
    for node in frame.node_ids:
        if node not in held:
            raise ScriptError("%s is neither anchored nor held by a beam"
                              % at(frame.path, frame.node_lines[node], "node %d" % node))
    graph = scipy.sparse.coo_matrix((np.ones(len(a)), (a, b)), shape=(count, count))
    _, part = connected_components(graph, directed=False)
    anchored = {part[frame.positions[node]] for node in frame.anchors}
    loose = {}
    for beam in frame.beams:
        label = part[frame.positions[beam.node1]]
        if label not in anchored:
            loose.setdefault(label, []).append(beam)
    if loose:
        faults = []
        for beams in loose.values():
            names = ", ".join(excerpt(beam.id) for beam in beams[:10])
            if len(beams) > 10:
                names += " and %d more" % (len(beams) - 10)
            faults.append("line %d: beam%s %s %s connected to no anchor" % (
                beams[0].line, "s" if len(beams) > 1 else "", names,
                "are" if len(beams) > 1 else "is"))
        raise ScriptError("%s: %s" % (frame.path, "; ".join(faults)))


# Two beams are one straight beam where the sines of the angles between their axes and between
# their thickness axes are at most this.
STRAIGHT = 1e-9


def mass_unknowns(frame):
    """The unknowns of the file's nodes that carry mass, which bound the modes the file has: six
    at a free node of a beam with density, three at a free node with only a point mass."""
    beams = {n for beam in frame.beams if frame.materials[beam.material].density > 0
             for n in (beam.node1, beam.node2)}
    points = {node for node, _ in frame.masses}
    return sum(6 if node in beams else 3 if node in points else 0
               for node in frame.node_ids if node not in frame.anchors)


def straight_beams(frame):
    """The frame with each straight run of beams joined into one beam: a run goes on through a
    node that only its two beams hold (no anchor, mass, load or electrode) where they are of one
    material and section and their axes and thickness axes agree (to STRAIGHT). So the model is
    divided as the modes need, however finely the file divides its beams, and its round-off
    does not grow with their count. A joined beam carries the id and line of its first piece;
    `inner` gives, per beam, the file's nodes inside it and their distances from its first
    node, `pieces` the count of the file's beams it holds."""
    attached = {node: [] for node in frame.node_ids}
    for index, beam in enumerate(frame.beams):
        attached[beam.node1].append(index)
        attached[beam.node2].append(index)
    held = set(frame.anchors) | {node for node, _ in frame.masses}
    held |= {node for node, _ in frame.loads} | {e.node for e in frame.electrodes}

    def section(index):
        beam = frame.beams[index]
        return beam.material, beam.w, beam.t

    candidates = [node for node, ends in attached.items()
                  if node not in held and len(ends) == 2 and ends[0] != ends[1] and
                  section(ends[0]) == section(ends[1])]
    passing = set()
    if candidates:
        axes = np.array([R for R, _ in frame.axes])
        first, second = (np.array([attached[node][k] for node in candidates]) for k in (0, 1))

        def away(beams):
            """The beams' axes pointing away from the candidate nodes."""
            starts = np.array([frame.beams[b].node1 == node for b, node in zip(beams, candidates)])
            return np.where(starts[:, None], axes[beams, 0], -axes[beams, 0])

        bend = np.linalg.norm(away(first) + away(second), axis=1)
        twist = np.linalg.norm(np.cross(axes[first, 2], axes[second, 2]), axis=1)
        passing = {node for node, straight in zip(candidates, (bend <= STRAIGHT) &
                                                  (twist <= STRAIGHT)) if straight}

    def walk(index, node):
        """The beams and nodes from the beam on through its end `node` while the run goes on."""
        beams, nodes = [], []
        while node in passing:
            index = next(i for i in attached[node] if i != index)
            nodes.append(node)
            beams.append(index)
            beam = frame.beams[index]
            node = beam.node2 if beam.node1 == node else beam.node1
        return beams, nodes, node

    joined = copy.copy(frame)
    joined.beams, joined.axes, joined.inner, joined.pieces = [], [], [], []
    taken = np.zeros(len(frame.beams), dtype=bool)
    for index, beam in enumerate(frame.beams):
        if taken[index]:
            continue
        back_beams, back_nodes, first = walk(index, beam.node1)
        on_beams, on_nodes, last = walk(index, beam.node2)
        run = back_beams[::-1] + [index] + on_beams
        taken[run] = True
        inner = back_nodes[::-1] + on_nodes
        whole = beam if not inner else beam._replace(node1=first, node2=last)
        joined.beams.append(whole)
        joined.axes.append(local_axes(frame, whole) if inner else frame.axes[index])
        joined.inner.append([(node, math.dist(frame.nodes[node], frame.nodes[first]))
                             for node in inner])
        joined.pieces.append(len(run))
    return joined


# The sum over odd n of 1 / n^5: (1 - 2^-5) zeta(5).
ODD_ZETA5 = 31.0 / 32.0 * 1.0369277551433699263


def torsion_constant(w, t):
    """Saint-Venant torsion constant of a w x t rectangle (a the longer side, b the shorter) from
    its series solution, J = a b^3 / 3 (1 - 192 b / (pi^5 a) sum over odd n of
    tanh(n pi a / (2 b)) / n^5). The sum is taken as the sum of 1 / n^5 less
    2 / (n^5 (e^(n pi a / b) + 1)), whose terms fall below round-off by n = 11."""
    a, b = np.maximum(w, t), np.minimum(w, t)
    ratio = b / a
    remainder = sum(2.0 / n ** 5 * np.exp(-n * np.pi / ratio) / (1.0 + np.exp(-n * np.pi / ratio))
                    for n in range(1, 13, 2))
    return a * b ** 3 / 3.0 * (1.0 - 192.0 / np.pi ** 5 * ratio * (ODD_ZETA5 - remainder))


# Patterns of the bending blocks over (deflection 1, rotation 1, deflection 2, rotation 2): the
# stiffness is EI/L^3 (S0 + s L S1 + L^2 S2), the mass rho A L/420 (N0 + s L N1 + L^2 N2), s = -1
# where the rotation turns the other way round.
S0 = np.array([[12, 0, -12, 0], [0, 0, 0, 0], [-12, 0, 12, 0], [0, 0, 0, 0]], float)
S1 = np.array([[0, 6, 0, 6], [6, 0, -6, 0], [0, -6, 0, -6], [6, 0, -6, 0]], float)
S2 = np.array([[0, 0, 0, 0], [0, 4, 0, 2], [0, 0, 0, 0], [0, 2, 0, 4]], float)
N0 = np.array([[156, 0, 54, 0], [0, 0, 0, 0], [54, 0, 156, 0], [0, 0, 0, 0]], float)
N1 = np.array([[0, 22, 0, -13], [22, 0, 13, 0], [0, 13, 0, -22], [-13, 0, -22, 0]], float)
N2 = np.array([[0, 0, 0, 0], [0, 4, 0, -3], [0, 0, 0, 0], [0, -3, 0, 4]], float)
BAR = np.array([[1.0, -1.0], [-1.0, 1.0]])
BAR_MASS = np.array([[2.0, 1.0], [1.0, 2.0]]) / 6.0


def element_matrices(E, nu, rho, w, t, L):
    """Local stiffness and consistent mass of 12-unknown beams, one per entry of the arrays:
    axial, torsion, bending along the width (second moment t w^3 / 12) and along the thickness
    (w t^3 / 12). Returns two arrays of shape (elements, 12, 12)."""
    A = w * t
    Iy = w * t ** 3 / 12.0   # bending along the thickness: rotation about the width axis
    Iz = t * w ** 3 / 12.0   # bending along the width: rotation about the thickness axis
    J = torsion_constant(w, t)
    G = E / (2.0 * (1.0 + nu))
    K = np.zeros((len(L), 12, 12))
    M = np.zeros((len(L), 12, 12))
    column = (slice(None), None, None)

    def put(matrix, dofs, block):
        matrix[:, np.array(dofs)[:, None], np.array(dofs)[None, :]] += block

    put(K, (0, 6), (E * A / L)[column] * BAR)
    put(M, (0, 6), (rho * A * L)[column] * BAR_MASS)
    put(K, (3, 9), (G * J / L)[column] * BAR)
    put(M, (3, 9), (rho * (Iy + Iz) * L)[column] * BAR_MASS)
    for EI, s, dofs in ((E * Iz, 1.0, (1, 5, 7, 11)), (E * Iy, -1.0, (2, 4, 8, 10))):
        put(K, dofs, (EI / L ** 3)[column] * (S0 + (s * L)[column] * S1 + (L * L)[column] * S2))
        put(M, dofs, (rho * A * L / 420.0)[column] *
            (N0 + (s * L)[column] * N1 + (L * L)[column] * N2))
    return K, M


# Sub-element lengths for a relative frequency error of about 1e-5: the cubic bending element
# errs by about 1e-3 (beta h)^4, the linear axial and torsion elements by (k h)^2 / 24.
BENDING_STEP = 0.316
WAVE_STEP = 0.0155


def subdivisions_for(frame, omega):
    """Sub-elements per beam that resolve the bending, axial and torsion waves of angular
    frequency omega [rad/s]."""
    counts = []
    for beam, (_, L) in zip(frame.beams, frame.axes):
        E, nu, rho = frame.materials[beam.material]
        A = beam.w * beam.t
        I = min(beam.w * beam.t ** 3, beam.t * beam.w ** 3) / 12.0
        J = float(torsion_constant(beam.w, beam.t))
        G = E / (2.0 * (1.0 + nu))
        bending = (omega * omega * rho * A / (E * I)) ** 0.25
        axial = omega * np.sqrt(rho / E)
        torsion = omega * np.sqrt(rho * (beam.w * beam.t * (beam.w ** 2 + beam.t ** 2) / 12.0)
                                  / (G * J))
        counts.append(max(1, int(np.ceil(L * bending / BENDING_STEP)),
                          int(np.ceil(L * max(axial, torsion) / WAVE_STEP))))
    return counts


class Model:
    """The frame's matrices over all unknowns: the file's nodes first, in file order, then the
    inner nodes of the subdivided beams. K and M are sparse (CSR), in SI units. The elements are
    kept too, for the stiffness taken element by element (see `deformations`)."""

    def __init__(self, frame, subdivisions):
        self.frame = frame
        self.subdivisions = subdivisions
        node_count = len(frame.node_ids)
        first, second, props = [], [], []
        # The file's nodes inside joined beams: the element each lies in and where.
        self.inner_nodes, self.inner_elements, self.inner_places = [], [], []
        for beam, (R, L), count, inner in zip(frame.beams, frame.axes, subdivisions,
                                              frame.inner or [[]] * len(frame.beams)):
            E, nu, rho = frame.materials[beam.material]
            for node, distance in inner:
                element = min(int(distance / L * count), count - 1)
                self.inner_nodes.append(frame.positions[node])
                self.inner_elements.append(len(first) + element)
                self.inner_places.append(distance / L * count - element)
            chain = [frame.positions[beam.node1]]
            chain += list(range(node_count, node_count + count - 1))
            chain.append(frame.positions[beam.node2])
            node_count += count - 1
            first += chain[:-1]
            second += chain[1:]
            props += [(E, nu, rho, beam.w, beam.t, L / count) + tuple(R.ravel())] * count
        self.node_count = node_count
        n = 6 * node_count
        props = np.array(props, dtype=float).reshape(-1, 15)
        self.beam_of = np.repeat(np.arange(len(frame.beams)), subdivisions)
        self.lengths = props[:, 5]
        self.rotations = props[:, 6:].reshape(-1, 3, 3)
        # Matrices beyond the range of a double are refused by name just below.
        with np.errstate(all="ignore"):
            self.stiffness, mass = element_matrices(*props[:, :6].T)
        self.check_range(mass, props[:, 2] > 0)
        T = np.zeros((len(props), 12, 12))
        for block in range(4):
            T[:, 3 * block:3 * block + 3, 3 * block:3 * block + 3] = self.rotations
        Tt = T.transpose(0, 2, 1)
        self.dofs = np.concatenate([6 * np.array(first, dtype=int)[:, None] + np.arange(6),
                                    6 * np.array(second, dtype=int)[:, None] + np.arange(6)],
                                   axis=1)
        rows = np.repeat(self.dofs, 12, axis=1).ravel()
        columns = np.tile(self.dofs, (1, 12)).ravel()

        def assembled(local):
            return scipy.sparse.coo_matrix(((Tt @ local @ T).ravel(), (rows, columns)),
                                           shape=(n, n)).tocsr()

        self.K = assembled(self.stiffness)
        self.M = assembled(mass)
        if frame.masses:
            diagonal = np.zeros(n)
            for node, point_mass in frame.masses:
                diagonal[frame.index(node):frame.index(node) + 3] += point_mass
            self.M = (self.M + scipy.sparse.diags(diagonal)).tocsr()
        fixed = np.zeros(n, dtype=bool)
        for node in frame.anchors:
            fixed[frame.index(node):frame.index(node) + 6] = True
        # A node inside a joined beam has no unknowns: it follows the element it lies in.
        for position in self.inner_nodes:
            fixed[6 * position:6 * position + 6] = True
        self.free = np.flatnonzero(~fixed)  # the unknowns left once the anchors are removed
        # Sums the element ends' (element, 12) entries into the unknowns.
        self.gather = scipy.sparse.coo_matrix(
            (np.ones(self.dofs.size), (self.dofs.ravel(), np.arange(self.dofs.size))),
            shape=(n, self.dofs.size)).tocsr()

    def check_range(self, mass, massive):
        """Refuses a beam whose element matrices leave the range of a double: every stiffness on
        the diagonal, and every mass of a beam with density, must be a finite normal number."""
        stiffness = np.diagonal(self.stiffness, axis1=1, axis2=2)
        inertia = np.diagonal(mass, axis1=1, axis2=2)
        smallest = np.finfo(float).tiny
        bad = ~np.all(np.isfinite(stiffness) & (stiffness >= smallest), axis=1)
        bad |= massive & ~np.all(np.isfinite(inertia) & (inertia >= smallest), axis=1)
        if np.any(bad):
            element = int(np.flatnonzero(bad)[0])
            beam = self.frame.beams[self.beam_of[element]]
            raise ScriptError("%s: its elements of %.3g m have stiffnesses or masses beyond the "
                              "range of a double" % (at(self.frame.path, beam.line,
                                                        "beam " + excerpt(beam.id)),
                                                     self.lengths[element]))

    def stiffest_beam(self):
        """The place of the beam whose elements are the stiffest along an axis, and their length:
        the round-off of the stiffness matrix is a share of its largest entries."""
        translation = np.max(np.diagonal(self.stiffness, axis1=1, axis2=2)[:, :3], axis=1)
        # Of beams equally stiff, the first in the file.
        element = int(np.argmax(translation >= translation.max() * (1 - 1e-9)))
        beam = self.frame.beams[self.beam_of[element]]
        return at(self.frame.path, beam.line, "beam " + excerpt(beam.id)), self.lengths[element]

    def deformations(self, x):
        """The motion of each element's second end relative to the rigid motion of its first
        end, in the element's axes: (elements, 6, columns) for x over all unknowns (rows).

        K x is K_e applied to these alone, since a beam element takes no force from a rigid
        motion. Taken so, the stiffness does not lose the digits that the assembled matrix loses
        where it cancels the large terms of short elements (their rigid motions are not exactly
        in its null space after rounding): the accuracy does not fall with the number of
        elements along a beam."""
        ends = x[self.dofs]
        turn, far, far_turn = ends[:, 3:6], ends[:, 6:9] - ends[:, 0:3], ends[:, 9:12]
        along = self.rotations[:, 0, :, None]
        carried = self.lengths[:, None, None] * np.cross(turn, along, axis=1)
        relative = np.concatenate([far - carried, far_turn - turn], axis=1)
        rotated = np.empty_like(relative)
        rotated[:, :3] = self.rotations @ relative[:, :3]
        rotated[:, 3:] = self.rotations @ relative[:, 3:]
        return rotated

    def stiffness_products(self, x, y):
        """x^T K y, taken element by element from the deformations."""
        return np.einsum("eic,eid->cd", self.deformations(x),
                         self.stiffness[:, 6:, 6:] @ self.deformations(y))

    def elastic_forces(self, x):
        """K x over all unknowns, taken element by element from the deformations."""
        local = self.stiffness[:, :, 6:] @ self.deformations(x)
        blocks = local.reshape(len(local), 4, 3, -1)
        turned = np.einsum("eji,ebjc->ebic", self.rotations, blocks)
        return self.gather @ turned.reshape(len(local) * 12, -1)

    def mass_unknowns(self):
        """The free unknowns that carry mass."""
        return int(np.count_nonzero(self.M.diagonal()[self.free] > 0))

    def with_inner_nodes(self, x):
        """x (over all unknowns, one column or several) with the translations of the file's
        nodes inside joined beams taken from the shape functions of the elements they lie in:
        linear along the beam, cubic across it, whose slopes are the end rotations."""
        if not self.inner_nodes:
            return x
        x = x.copy()
        columns = x.reshape(len(x), -1)
        elements = np.array(self.inner_elements)
        R = self.rotations[elements]
        ends = columns[self.dofs[elements]]
        t1, r1, t2, r2 = (R @ ends[:, 3 * i:3 * i + 3] for i in range(4))
        xi = np.array(self.inner_places)[:, None]
        h = self.lengths[elements][:, None]
        n1, n3 = 1 - 3 * xi ** 2 + 2 * xi ** 3, 3 * xi ** 2 - 2 * xi ** 3
        n2, n4 = h * (xi - 2 * xi ** 2 + xi ** 3), h * (xi ** 3 - xi ** 2)
        local = np.stack([(1 - xi) * t1[:, 0] + xi * t2[:, 0],
                          n1 * t1[:, 1] + n2 * r1[:, 2] + n3 * t2[:, 1] + n4 * r2[:, 2],
                          n1 * t1[:, 2] - n2 * r1[:, 1] + n3 * t2[:, 2] - n4 * r2[:, 1]], axis=1)
        rows = 6 * np.array(self.inner_nodes)[:, None] + np.arange(3)
        columns[rows] = np.einsum("eji,ejc->eic", R, local)
        return x

    def load(self):
        """The test load over all unknowns [N]."""
        f = np.zeros(6 * self.node_count)
        for node, force in self.frame.loads:
            f[self.frame.index(node):self.frame.index(node) + 3] += force
        return f
