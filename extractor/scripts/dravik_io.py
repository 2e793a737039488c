"""What the extraction scripts share: the project file, the result files they write and read,
and the way a script fails (one message on standard error, exit status 1)."""

import math
import os
import sys


class ScriptError(Exception):
    """A fault the user can act on; its text is the whole message."""


def real(value):
    """A float written so that it reads back exactly."""
    return repr(float(value) + 0.0)


def run(main):
    """Runs main(project_path) with the project file as the last argument and turns every
    failure into one line on standard error and exit status 1."""
    name = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    try:
        if len(sys.argv) < 2:
            raise ScriptError("usage: %s project.mprj" % os.path.basename(sys.argv[0]))
        main(sys.argv[-1])
    except ScriptError as error:
        sys.stderr.write("%s: %s\n" % (name, error))
        sys.exit(1)
    except OSError as error:
        where = error.filename if error.filename else ""
        sys.stderr.write("%s: %s%s\n" % (name, where + ": " if where else "", error.strerror))
        sys.exit(1)
    except Exception as error:  # the last guard: a fault of the script itself, still one line
        sys.stderr.write("%s: internal error: %s: %s\n" % (name, type(error).__name__, error))
        sys.exit(1)


def significant_lines(path):
    """(line number, trimmed text) of every line that is neither empty nor a "*" comment."""
    with open(path, "r", encoding="utf-8", errors="replace") as stream:
        for number, line in enumerate(stream, 1):
            text = line.strip()
            if text and not text.startswith("*"):
                yield number, text


def records_after(path, header, kind):
    """The significant lines after the file's first one, which must be `header`: a file that
    does not start so, or is empty, is not of `kind`."""
    lines = significant_lines(path)
    first = next(lines, None)
    if first is None or first[1] != header:
        raise ScriptError("%s: not %s (no %s line)" % (path, kind, header))
    yield from lines


def number(text, path, line, what):
    try:
        value = float(text)
    except ValueError:
        raise ScriptError("%s: line %d: %s is not a number: %r" % (path, line, what, text))
    if not math.isfinite(value):
        raise ScriptError("%s: line %d: %s is not finite: %r" % (path, line, what, text))
    return value


def integer(text, path, line, what):
    try:
        return int(text)
    except ValueError:
        raise ScriptError("%s: line %d: %s is not an integer: %r" % (path, line, what, text))


class Project:
    """The keys of a project file (MPRJ) that the scripts use."""

    def __init__(self, path):
        self.path = path
        self.fields = {}
        self.mode_count = 0
        self.selected = []   # mode numbers, in the order of the MODE_SEL line
        self.q_range = {}    # mode number -> (minimum, maximum, step), modal coordinate in m
        self.unit = 1e-6     # length unit of the analysis data, m
        for line, text in records_after(path, "$$MPRJ", "a project file"):
            fields = text.split(",")
            key = fields[0]
            if len(fields) < 2 or not fields[1].strip():
                continue
            if key == "MODE_N_ANA":
                self.mode_count = integer(fields[1], path, line, "the number of modes")
            elif key == "MODE_SEL" and len(fields) >= 3:
                if fields[1] == "LIST":
                    self.selected = [integer(f, path, line, "a mode number") for f in fields[2:]]
                elif fields[1] == "LOWEST":
                    lowest = integer(fields[2], path, line, "the number of modes")
                    self.selected = list(range(1, lowest + 1))
            elif key == "Q_RANGE" and len(fields) >= 5:
                mode = integer(fields[1], path, line, "a mode number")
                self.q_range[mode] = tuple(
                    number(f, path, line, "a contribution") for f in fields[2:5])
            elif key == "UNIT":
                self.unit = number(fields[1], path, line, "the length unit")
            else:
                self.fields[key] = fields[1]
        if self.unit <= 0:
            raise ScriptError("%s: the length unit must be positive" % path)

    def file(self, key):
        """The path under the key; a script that needs it fails when it is empty."""
        value = self.fields.get(key, "")
        if not value:
            raise ScriptError("%s: the project names no %s" % (self.path, key))
        return value


def write_text(path, lines):
    """Writes the lines completely or fails; a partial file is removed."""
    try:
        with open(path, "w", encoding="utf-8", newline="\n") as stream:
            for line in lines:
                stream.write(line + "\n")
    except OSError:
        if os.path.exists(path):
            os.remove(path)
        raise


def write_eigen(path, node_ids, modes):
    """modes: (omega rad/s, modal mass kg, shape rows (x, y, z) per node) in mode order."""
    lines = ["* eigenmodes: angular frequency [rad/s], modal mass [kg], mode shape per node",
             "$$EIGEN", "NMODE,%d" % len(modes), "NNODE,%d" % len(node_ids)]
    for k, (omega, mass, shape) in enumerate(modes, 1):
        lines.append("%d,%s,%s" % (k, real(omega), real(mass)))
        for node, row in zip(node_ids, shape):
            lines.append("%d,%s,%s,%s" % (node, real(row[0]), real(row[1]), real(row[2])))
    write_text(path, lines)


def read_eigen(path):
    """(node ids, [(number, omega, mass, shape rows)]) of an EIGEN file."""
    rows = list(significant_lines(path))
    if not rows or rows[0][1] != "$$EIGEN":
        raise ScriptError("%s: not an EIGEN file (no $$EIGEN line)" % path)
    counts = {}
    position = 1
    while position < len(rows) and len(counts) < 2:
        line, text = rows[position]
        fields = text.split(",")
        if fields[0] not in ("NMODE", "NNODE") or len(fields) < 2:
            raise ScriptError("%s: line %d: NMODE and NNODE must come first" % (path, line))
        counts[fields[0]] = integer(fields[1], path, line, fields[0])
        position += 1
    if len(counts) < 2 or min(counts.values()) < 1:
        raise ScriptError("%s: NMODE and NNODE must both be 1 or more" % path)
    node_count = counts["NNODE"]
    node_ids, modes = [], []
    while position < len(rows):
        line, text = rows[position]
        fields = text.split(",")
        if len(fields) != 3:
            raise ScriptError("%s: line %d: a mode line has 3 fields" % (path, line))
        mode = (integer(fields[0], path, line, "the mode number"),
                number(fields[1], path, line, "the angular frequency"),
                number(fields[2], path, line, "the modal mass"), [])
        ids = []
        for line, text in rows[position + 1:position + 1 + node_count]:
            fields = text.split(",")
            if len(fields) != 4:
                raise ScriptError("%s: line %d: a node line has 4 fields" % (path, line))
            ids.append(integer(fields[0], path, line, "the node id"))
            mode[3].append([number(f, path, line, "a shape component") for f in fields[1:]])
        if len(ids) != node_count:
            raise ScriptError("%s: the last mode has fewer than %d node lines" % (path, node_count))
        if node_ids and ids != node_ids:
            raise ScriptError("%s: mode %d lists other nodes than mode %d"
                              % (path, mode[0], modes[0][0]))
        node_ids = ids
        modes.append(mode)
        position += 1 + node_count
    return node_ids, modes


def write_cap(path, mode_numbers, pairs, points, values):
    """pairs: (first, second) conductor names; points: modal coordinates per row; values: the
    capacitance [F] of each pair per row."""
    lines = ["* capacitances [F] of every conductor pair over the grid of modal coordinates [m]",
             "$$CAP",
             ",".join(["q"] * len(mode_numbers) + [a for a, _ in pairs]),
             ",".join([str(m) for m in mode_numbers] + [b for _, b in pairs])]
    for point, row in zip(points, values):
        lines.append(",".join(real(v) for v in list(point) + list(row)))
    write_text(path, lines)


def max_normalised(shape):
    """The shape scaled so that its largest translational component is +1, and the factor."""
    largest = 0.0
    for row in shape:
        for value in row:
            if abs(value) > abs(largest):
                largest = value
    if largest == 0.0:
        raise ScriptError("a mode shape is zero everywhere")
    return [[v / largest for v in row] for row in shape], 1.0 / largest


def significant_sol_lines(path):
    """(line number, text) of the outside tool's files: "#" starts a comment, blank lines skip."""
    with open(path, "r", encoding="utf-8", errors="replace") as stream:
        for number_, line in enumerate(stream, 1):
            text = line.split("#", 1)[0].strip()
            if text:
                yield number_, text
