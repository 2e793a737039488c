"""What the extraction scripts share: the project file, the result files they write and read,
the number grammar of the files, and the way a script fails (one message on standard error,
exit status 1)."""

import math
import os
import re
import sys


class ScriptError(Exception):
    """A fault the user can act on; its text is the whole message."""


# The files' own number forms: decimal digits with an optional sign, point and exponent. Python's
# float() and int() would also take "1_6e11", "inf", "nan" and digits of other scripts.
REAL = re.compile(r"[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?")
INTEGER = re.compile(r"[+-]?[0-9]+")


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


# The longest line the scripts read; a longer one is refused before it fills the memory.
MAX_LINE = 1 << 20
# A text from a file is quoted in a message up to this many characters.
EXCERPT = 40
# The most grid points a capacitance analysis takes (the engine and Dravik_GUI hold the same
# bound): the CAP file then holds some 10 MB, and the fit stays within its memory.
MAX_GRID_POINTS = 100000
# The longest name a macromodel carries (in UTF-16 units, as the engine counts).
MAX_NAME = 63


def excerpt(text):
    """A text of a file as a message shows it: at most EXCERPT characters of it."""
    if len(text) <= EXCERPT:
        return text
    return "%s... (%d characters)" % (text[:EXCERPT], len(text))


def quoted(text):
    if len(text) <= EXCERPT:
        return repr(text)
    return "%r... (%d characters)" % (text[:EXCERPT], len(text))


def is_utf8(text):
    """False for a text read with bytes that are no UTF-8 (kept as lone surrogates)."""
    return not any("\udc80" <= c <= "\udcff" for c in text)


def is_deck_name(name):
    """The engine's rule (isDeckName) for a name the macromodel carries: a letter first (a
    character beyond ASCII counts as one), then letters, digits and "_", at most MAX_NAME
    characters, and not "anchor", the fixed node."""
    def letter(c):
        return "a" <= c <= "z" or "A" <= c <= "Z" or ord(c) >= 0x80
    return (0 < len(name.encode("utf-16-le")) // 2 <= MAX_NAME and letter(name[0]) and
            all(letter(c) or "0" <= c <= "9" or c == "_" for c in name) and
            name.lower() != "anchor")


def conductor_fault(name):
    """Why a conductor name cannot go into the CAP file and the macromodel, None if it can: it
    becomes a terminal of the subcircuit, so the engine's name rule holds, and "q" marks a modal
    coordinate in the CAP file's header."""
    if not is_utf8(name):
        return "the conductor name is not UTF-8 text"
    if name == "q":
        return "the conductor name q marks a modal coordinate in the CAP file"
    internal = (len(name) > 2 and name[0] in "mM" and name[1].lower() in "qwdcprg" and
                name[2].isdigit())
    if not is_deck_name(name) or internal:
        return ("the conductor name %s cannot name a terminal of the macromodel: it must begin "
                "with a letter and hold only letters, digits and \"_\", at most %d characters, "
                "and not be anchor or a name such as mq1, mw1 or mc1 that the macromodel uses "
                "inside" % (quoted(name), MAX_NAME))
    return None


def one_line(kind, error, trace):
    """The guard of what escapes run(): an import of NumPy or SciPy that failed before it."""
    name = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    if issubclass(kind, ImportError):
        sys.stderr.write("%s: %s: the scripts need Python 3 with NumPy and SciPy (Debian: "
                         "python3-numpy, python3-scipy)\n" % (name, error))
    else:
        sys.stderr.write("%s: internal error: %s: %s\n" % (name, kind.__name__, error))


sys.excepthook = one_line


def at(path, line, item=None):
    """The place a message names: the file, the line and, where there is one, the item."""
    place = "%s: line %d" % (path, line)
    return place + ": " + item if item else place


def text_lines(path):
    """(line number, text) of every line of the file, UTF-8 (bytes that are no UTF-8 kept as
    lone surrogates, see is_utf8); a line longer than MAX_LINE bytes (its end, LF or CR LF, not
    counted) is refused."""
    with open(path, "rb") as stream:
        number_ = 0
        while True:
            line = stream.readline(MAX_LINE + 2)
            if not line:
                return
            number_ += 1
            end = 2 if line.endswith(b"\r\n") else 1 if line.endswith(b"\n") else 0
            if len(line) - end > MAX_LINE:
                raise ScriptError("%s: the line is longer than %d bytes"
                                  % (at(path, number_), MAX_LINE))
            yield number_, line.decode("utf-8", errors="surrogateescape")


def significant_lines(path):
    """(line number, trimmed text) of every line that is neither empty nor a "*" comment."""
    for number_, line in text_lines(path):
        text = line.strip()
        if text and not text.startswith("*"):
            yield number_, text


def records_after(path, header, kind):
    """The significant lines after the file's first one, which must be `header`: a file that
    does not start so, or is empty, is not of `kind`."""
    lines = significant_lines(path)
    first = next(lines, None)
    if first is None or first[1] != header:
        raise ScriptError("%s: not %s (no %s line)" % (path, kind, header))
    yield from lines


def number(text, where, what):
    """A real of the files' grammar; `where` is the place of the field (see `at`)."""
    text = text.strip()
    if not REAL.fullmatch(text):
        raise ScriptError("%s: %s is not a number: %s" % (where, what, quoted(text)))
    value = float(text)
    if not math.isfinite(value):
        raise ScriptError("%s: %s is out of range: %s" % (where, what, quoted(text)))
    return value


# The integers the files carry (ids, numbers and counts), as the engine and Dravik_GUI read them.
INT_MIN, INT_MAX = -2 ** 31, 2 ** 31 - 1


def integer(text, where, what):
    text = text.strip()
    if not INTEGER.fullmatch(text):
        raise ScriptError("%s: %s is not an integer: %s" % (where, what, quoted(text)))
    value = int(text)
    if not INT_MIN <= value <= INT_MAX:
        raise ScriptError("%s: %s is beyond the integers from %d to %d: %s"
                          % (where, what, INT_MIN, INT_MAX, quoted(text)))
    return value


class Project:
    """The keys of a project file (MPRJ) that the scripts use."""

    def __init__(self, path):
        self.path = path
        self.fields = {}
        self.mode_count = 0
        self.selected = []   # mode numbers, in the order of the MODE_SEL line
        self.selection_line = 0
        self.q_range = {}    # mode number -> (minimum, maximum, step), modal coordinate in m
        self.q_range_lines = {}
        self.unit = 1e-6     # length unit of the analysis data, m
        self.nodes = {}      # node id -> its name on the macromodel, the first line of an id
        for line, text in records_after(path, "$$MPRJ", "a project file"):
            fields = text.split(",")
            key = fields[0]
            if len(fields) < 2 or not fields[1].strip():
                continue
            where = at(path, line, excerpt(key))
            if key == "MODE_N_ANA":
                self.mode_count = integer(fields[1], where, "the number of modes")
            elif key == "MODE_SEL" and len(fields) >= 3:
                self.selection_line = line
                if fields[1] == "LIST":
                    self.selected = [integer(f, where, "a mode number") for f in fields[2:]]
                elif fields[1] == "LOWEST":
                    lowest = integer(fields[2], where, "the number of modes")
                    # A range, not a list: the count is not known to be sane here.
                    self.selected = range(1, lowest + 1)
            elif key == "Q_RANGE" and len(fields) >= 5:
                mode = integer(fields[1], where, "a mode number")
                self.q_range[mode] = tuple(number(f, where, "a contribution") for f in fields[2:5])
                self.q_range_lines[mode] = line
            elif key == "NODE":
                node = integer(fields[1], where, "the node id")
                # As Dravik_GUI takes the list: no negative id, the first name of an id.
                if node >= 0:
                    self.nodes.setdefault(node, fields[2] if len(fields) >= 3 else fields[1])
            elif key == "UNIT":
                self.unit = number(fields[1], where, "the length unit")
                if self.unit <= 0:
                    raise ScriptError("%s: the length unit must be positive" % where)
            else:
                self.fields[key] = fields[1]

    def terminals(self):
        """The folded names of the macromodel's nodes, which its conductors, terminals too, may
        not take (folded name -> node id); none for a mechanical macromodel, which has no
        conductors."""
        if self.fields.get("MODEL_TYPE") == "MECHANICAL":
            return {}
        return {name.lower(): node for node, name in self.nodes.items()}

    def file(self, key):
        """The path under the key; a script that needs it fails when it is empty."""
        value = self.fields.get(key, "")
        if not value:
            raise ScriptError("%s: the project names no %s" % (self.path, key))
        return value


def write_text(path, lines):
    """Writes the lines into a new file beside `path` and puts it in the place of `path` only
    once it is complete, so that a failed write leaves the file that was there."""
    folder, name = os.path.split(os.path.abspath(path))
    temporary = os.path.join(folder, ".%s.%d.tmp" % (name, os.getpid()))
    try:
        descriptor = os.open(temporary, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o666)
        try:
            with open(descriptor, "w", encoding="utf-8", newline="\n") as stream:
                for line in lines:
                    stream.write(line + "\n")
            os.replace(temporary, path)
        except BaseException:
            os.remove(temporary)
            raise
    except OSError as error:
        raise ScriptError("%s: cannot be written: %s" % (path, error.strerror))


def write_eigen(path, node_ids, modes):
    """modes: (omega rad/s, modal mass kg, shape rows (x, y, z) per node) in mode order."""
    lines = ["* eigenmodes: angular frequency [rad/s], modal mass [kg], mode shape per node",
             "$$EIGEN", "NMODE,%d" % len(modes), "NNODE,%d" % len(node_ids)]
    for k, (omega, mass, shape) in enumerate(modes, 1):
        lines.append("%d,%s,%s" % (k, real(omega), real(mass)))
        for node, row in zip(node_ids, shape):
            lines.append("%d,%s,%s,%s" % (node, real(row[0]), real(row[1]), real(row[2])))
    write_text(path, lines)


def write_disp(path, node_ids, rows):
    """rows: the displacement (x, y, z) [m] of each node under the test load."""
    lines = ["* displacement [m] of every node under the test load", "$$DISP"]
    lines += ["%d,%s,%s,%s" % (node, real(x), real(y), real(z))
              for node, (x, y, z) in zip(node_ids, rows)]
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
            raise ScriptError("%s: NMODE and NNODE must come first" % at(path, line))
        counts[fields[0]] = integer(fields[1], at(path, line), fields[0])
        position += 1
    if len(counts) < 2 or min(counts.values()) < 1:
        raise ScriptError("%s: NMODE and NNODE must both be 1 or more" % path)
    node_count = counts["NNODE"]
    node_ids, modes = [], []
    while position < len(rows):
        line, text = rows[position]
        fields = text.split(",")
        if len(fields) != 3:
            raise ScriptError("%s: a mode line has 3 fields" % at(path, line))
        where = at(path, line, "mode " + excerpt(fields[0]))
        mode = (integer(fields[0], at(path, line), "the mode number"),
                number(fields[1], where, "the angular frequency"),
                number(fields[2], where, "the modal mass"), [])
        ids = []
        for line, text in rows[position + 1:position + 1 + node_count]:
            fields = text.split(",")
            if len(fields) != 4:
                raise ScriptError("%s: a node line has 4 fields" % at(path, line))
            ids.append(integer(fields[0], at(path, line), "the node id"))
            where = at(path, line, "mode %d, node %d" % (mode[0], ids[-1]))
            mode[3].append([number(f, where, "a shape component") for f in fields[1:]])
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


def largest_translation(shape):
    """The component of largest magnitude among the translations (x, y, z) of every node,
    with its sign; 0 when the shape moves no node."""
    largest = 0.0
    for row in shape:
        for value in row:
            if abs(value) > abs(largest):
                largest = value
    return largest


def significant_sol_lines(path):
    """(line number, text) of the outside tool's files: "#" starts a comment, blank lines skip."""
    for number_, line in text_lines(path):
        text = line.split("#", 1)[0].strip()
        if text:
            yield number_, text
