"""The analysis data file (".kinp"): a 3-D frame of Euler-Bernoulli beams with point masses,
anchors, electrodes and test loads, and its finite-element matrices.

Lengths in the file are in the project's length unit; everything computed here is in SI units.
Each node has six unknowns: x, y, z, then the rotations about x, y, z."""

import numpy as np

from dravik_io import ScriptError, integer, number, records_after

AXES = {"X": (1.0, 0.0, 0.0), "Y": (0.0, 1.0, 0.0), "Z": (0.0, 0.0, 1.0),
        "-X": (-1.0, 0.0, 0.0), "-Y": (0.0, -1.0, 0.0), "-Z": (0.0, 0.0, -1.0)}


class Frame:
    def __init__(self):
        self.materials = {}   # name -> (E [Pa], nu, density [kg/m^3])
        self.nodes = {}       # id -> position [m]
        self.node_ids = []    # in file order
        self.beams = []       # (id, node 1, node 2, material, w [m], t [m], thickness axis)
        self.masses = []      # (node, kg)
        self.anchors = set()
        self.electrodes = []  # (conductor, node, area [m^2], gap [m], axis, counter conductor)
        self.loads = []       # (node, (Fx, Fy, Fz) [N])

    def index(self, node):
        """Position of the node's first unknown."""
        return 6 * self.node_ids.index(node)


def read_kinp(path, unit):
    frame = Frame()
    for line, text in records_after(path, "$$KINP", "an analysis data file"):
        fields = [f.strip() for f in text.split(",")]
        key = fields[0]

        def need(count):
            if len(fields) < count:
                raise ScriptError("%s: line %d: %s needs %d fields" % (path, line, key, count))

        def node_of(text_):
            node = integer(text_, path, line, "a node id")
            if node not in frame.nodes:
                raise ScriptError("%s: line %d: node %d is not defined before" % (path, line, node))
            return node

        def positive(text_, what):
            value = number(text_, path, line, what)
            if value <= 0:
                raise ScriptError("%s: line %d: %s must be positive" % (path, line, what))
            return value

        if key == "MATERIAL":
            need(5)
            density = number(fields[4], path, line, "the density")
            if density < 0:
                raise ScriptError("%s: line %d: the density must not be negative" % (path, line))
            frame.materials[fields[1]] = (positive(fields[2], "Young's modulus"),
                                          number(fields[3], path, line, "Poisson's ratio"), density)
        elif key == "NODE":
            need(5)
            node = integer(fields[1], path, line, "the node id")
            if node in frame.nodes:
                raise ScriptError("%s: line %d: node %d is defined twice" % (path, line, node))
            frame.nodes[node] = np.array([number(f, path, line, "a coordinate")
                                          for f in fields[2:5]]) * unit
            frame.node_ids.append(node)
        elif key == "BEAM":
            need(7)
            a, b = node_of(fields[2]), node_of(fields[3])
            if fields[4] not in frame.materials:
                raise ScriptError("%s: line %d: material %s is not defined before"
                                  % (path, line, fields[4]))
            axis = np.array([0.0, 0.0, 1.0])
            if len(fields) >= 10:
                axis = np.array([number(f, path, line, "the thickness axis") for f in fields[7:10]])
            frame.beams.append((fields[1], a, b, fields[4], positive(fields[5], "the width") * unit,
                                positive(fields[6], "the thickness") * unit, axis))
        elif key == "MASS":
            need(3)
            frame.masses.append((node_of(fields[1]), positive(fields[2], "the mass")))
        elif key == "ANCHOR":
            need(2)
            frame.anchors.add(node_of(fields[1]))
        elif key == "ELECTRODE":
            need(7)
            axis = fields[5].upper()
            if axis not in AXES:
                raise ScriptError("%s: line %d: the axis must be one of %s"
                                  % (path, line, ", ".join(AXES)))
            if fields[1] == fields[6]:
                raise ScriptError("%s: line %d: an electrode faces a conductor of its own" % (path, line))
            frame.electrodes.append((fields[1], node_of(fields[2]),
                                     positive(fields[3], "the area") * unit * unit,
                                     positive(fields[4], "the gap") * unit, np.array(AXES[axis]),
                                     fields[6]))
        elif key == "LOAD":
            need(5)
            frame.loads.append((node_of(fields[1]),
                                np.array([number(f, path, line, "a force") for f in fields[2:5]])))
        else:
            raise ScriptError("%s: line %d: unknown keyword %s" % (path, line, key))
    if not frame.nodes:
        raise ScriptError("%s: the structure has no node" % path)
    return frame


def local_axes(frame, beam):
    """Rows: the beam axis, the width axis and the thickness axis, and the length."""
    _, a, b, _, _, _, thickness = beam
    along = frame.nodes[b] - frame.nodes[a]
    length = np.linalg.norm(along)
    if length == 0:
        raise ScriptError("beam %s has no length" % beam[0])
    ex = along / length
    ez = np.asarray(thickness, dtype=float)
    ez = ez - ex * np.dot(ez, ex)
    if np.linalg.norm(ez) < 1e-9 * np.linalg.norm(thickness):
        # A beam along the thickness axis takes the global x axis as its thickness axis.
        ez = np.array([1.0, 0.0, 0.0]) - ex * ex[0]
    ez /= np.linalg.norm(ez)
    ey = np.cross(ez, ex)
    return np.array([ex, ey, ez]), length


def torsion_constant(w, t):
    a, b = max(w, t), min(w, t)
    return a * b ** 3 * (1.0 / 3.0 - 0.21 * b / a * (1.0 - b ** 4 / (12.0 * a ** 4)))


def element_matrices(E, nu, rho, w, t, L):
    """Local stiffness and consistent mass of a 12-unknown beam: axial, torsion, bending along
    the width (second moment t w^3 / 12) and along the thickness (w t^3 / 12)."""
    A = w * t
    Iy = w * t ** 3 / 12.0   # bending along the thickness: rotation about the width axis
    Iz = t * w ** 3 / 12.0   # bending along the width: rotation about the thickness axis
    J = torsion_constant(w, t)
    G = E / (2.0 * (1.0 + nu))
    K = np.zeros((12, 12))
    M = np.zeros((12, 12))

    def put(matrix, dofs, block):
        for i, p in enumerate(dofs):
            for j, q in enumerate(dofs):
                matrix[p, q] += block[i][j]

    bar = np.array([[1.0, -1.0], [-1.0, 1.0]])
    bar_mass = np.array([[2.0, 1.0], [1.0, 2.0]]) / 6.0
    put(K, (0, 6), E * A / L * bar)
    put(M, (0, 6), rho * A * L * bar_mass)
    put(K, (3, 9), G * J / L * bar)
    put(M, (3, 9), rho * (Iy + Iz) * L * bar_mass)

    def bending(EI, s):
        # Unknowns (deflection 1, rotation 1, deflection 2, rotation 2); s = -1 where the
        # rotation turns the other way round.
        k = EI / L ** 3 * np.array([[12, 6 * L * s, -12, 6 * L * s],
                                    [6 * L * s, 4 * L * L, -6 * L * s, 2 * L * L],
                                    [-12, -6 * L * s, 12, -6 * L * s],
                                    [6 * L * s, 2 * L * L, -6 * L * s, 4 * L * L]])
        m = rho * A * L / 420.0 * np.array([[156, 22 * L * s, 54, -13 * L * s],
                                            [22 * L * s, 4 * L * L, 13 * L * s, -3 * L * L],
                                            [54, 13 * L * s, 156, -22 * L * s],
                                            [-13 * L * s, -3 * L * L, -22 * L * s, 4 * L * L]])
        return k, m

    k, m = bending(E * Iz, 1.0)     # v with the rotation about z
    put(K, (1, 5, 7, 11), k)
    put(M, (1, 5, 7, 11), m)
    k, m = bending(E * Iy, -1.0)    # w with the rotation about y
    put(K, (2, 4, 8, 10), k)
    put(M, (2, 4, 8, 10), m)
    return K, M


def assemble(frame):
    """Global stiffness and mass over all unknowns."""
    n = 6 * len(frame.node_ids)
    K = np.zeros((n, n))
    M = np.zeros((n, n))
    for beam in frame.beams:
        E, nu, rho = frame.materials[beam[3]]
        R, L = local_axes(frame, beam)
        k, m = element_matrices(E, nu, rho, beam[4], beam[5], L)
        T = np.kron(np.eye(4), R)
        dofs = [frame.index(beam[1]) + i for i in range(6)] + \
               [frame.index(beam[2]) + i for i in range(6)]
        K[np.ix_(dofs, dofs)] += T.T @ k @ T
        M[np.ix_(dofs, dofs)] += T.T @ m @ T
    for node, mass in frame.masses:
        for i in range(3):
            M[frame.index(node) + i, frame.index(node) + i] += mass
    return K, M


def free_unknowns(frame):
    """The unknowns left once the anchored nodes are removed."""
    fixed = set()
    for node in frame.anchors:
        fixed.update(frame.index(node) + i for i in range(6))
    return [i for i in range(6 * len(frame.node_ids)) if i not in fixed]
