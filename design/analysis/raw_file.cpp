/*
 * Reads simulator raw files with text values and writes chosen variables of them as CSV graph
 * data. The header pass collects names, units, point counts and, for each value block, its file
 * offset and line number; the writing pass reopens the file and seeks to those places, so
 * readHeader() must come first. A plain file has one block that becomes rows directly, while a
 * sweep file has several, which are laid side by side and read in turn, one point each per row.
 * Both forms take their values through readPoint(), which also finds early ends and malformed
 * lines. A refused header leaves an error text that stops the writing.
 */
#include "design/analysis/raw_file.h"

#include "design/analysis/analyze.h"
#include "design/analysis/stdio_file.h"
#include "design/model/text_helpers.h"
#include "simulator/util/raw_text_lines.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Buffer for header lines. A longer line arrives in pieces, of which countedLine() counts only the
// one with the line end.
constexpr int lineSize = 1024;

bool startsWith(const char* line, const char* keyword) {
    return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
}

const char* afterBlanks(const char* line) {
    skipBlanks(line);
    return line;
}

QString quoted(const QString& text) {
    return "\"" + text + "\"";
}

// No fault gives a null string. Without a default branch, a compiler can warn about a new fault
// that has no text here.
QString faultText(RawValueFault fault) {
    switch (fault) {
    case RawValueFault::no_index:
        return QCoreApplication::translate("RawFile", "no point index where a point begins");
    case RawValueFault::wrong_index:
        return QCoreApplication::translate("RawFile", "another point index than the point's");
    case RawValueFault::no_value:
        return QCoreApplication::translate("RawFile", "no value after the point index");
    case RawValueFault::not_a_number:
        return QCoreApplication::translate("RawFile", "a value that is no number");
    case RawValueFault::extra_text:
        return QCoreApplication::translate("RawFile", "more than one value on the line");
    case RawValueFault::too_long:
        return QCoreApplication::translate("RawFile", "a line too long for a value");
    case RawValueFault::stray_value:
        return QCoreApplication::translate("RawFile", "a value line after the last point");
    case RawValueFault::none:
        break;
    }
    return QString();
}

QString textOf(std::string_view text) {
    // A string_view need not end in a zero byte, so the length is passed along.
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The value cells of one variable in a display form, from the texts the file has; frequency
// names only matter in the plain form. A single number in complex data is a real value.
QString valueCells(const RawValue& value, int form, bool isFrequency) {
    // Real and imaginary parts are copied as the file spells them, so no digits are lost or added
    // by a conversion.
    const QString re = textOf(value.real_text);
    if (form == 0 || isFrequency) return re;
    if (form == 1)
        return re + "," +
               (value.imaginary_text.empty() ? QStringLiteral("0") : textOf(value.imaginary_text));
    const double pi = std::acos(-1.0);
    // Only this form is computed from the numbers: 3 and 4 become magnitude 5 and a phase of about
    // 53.13 degrees.
    return QString::asprintf("%.15e,%.15e", std::hypot(value.real, value.imaginary),
                             std::atan2(value.imaginary, value.real) * 180 / pi);
}

// Name and unit cells of one variable in a display form.
void headerCells(const QString& name, const QString& unit, int form, bool plain,
                 const QString& suffix, QStringList& names, QStringList& units) {
    // Names starting with @ fill one name cell in each form. The frequency is single only in the
    // plain form; a sweep gets its scale column from writeSweeps(). The unit row is decided
    // separately, from the unit text.
    const bool single = name.startsWith('@') || (plain && name == "frequency");
    const bool singleUnit = unit == "unit" || (plain && unit == "Hz");
    if (form == 0) {
        names << quoted(name + suffix);
        units << quoted("[" + unit + "]");
        return;
    }
    // A variable v with suffix _5 is headed Re(v)_5 and Im(v)_5 in form 1, and Mag(v)_5 and
    // Ph(v)_5 in the magnitude form.
    if (single)
        names << (plain ? name : quoted(name + suffix));
    else if (form == 1)
        names << quoted("Re(" + name + ")" + suffix) << quoted("Im(" + name + ")" + suffix);
    else
        names << quoted("Mag(" + name + ")" + suffix) << quoted("Ph(" + name + ")" + suffix);
    if (singleUnit)
        units << quoted("[" + unit + "]");
    else
        units << quoted("[" + unit + "]") << quoted(form == 1 ? "[" + unit + "]" : "[degree]");
}

bool contains(const Ary1d<int>& list, int value) {
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i) == value) return true;
    return false;
}

// Name and unit of a variable line, split as tarnsim's load splits it; false for a line of
// another form.
bool variableLine(const char* line, QString* name, QString* unit) {
    // The fields are views into line, which fgets leaves with its line feed; it is cut off so that
    // it does not become part of the unit.
    std::string_view text(line);
    while (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    RawVariableFields fields;
    if (!raw_variable_fields(text, fields)) return false;
    *name = QString::fromLocal8Bit(fields.name.data(), qsizetype(fields.name.size()));
    *unit = QString::fromLocal8Bit(fields.type.data(), qsizetype(fields.type.size()));
    return true;
}

// fgets, counting the line ends read.
char* countedLine(char* buffer, std::FILE* raw, long& ended) {
    char* line = std::fgets(buffer, lineSize, raw);
    // A piece of a long line has no line feed and is not counted, which keeps the line numbers in
    // error messages true to the file.
    if (line && std::strchr(line, '\n')) ++ended;
    return line;
}

// Cells are joined as they are; quoting is up to the caller.
void writeLine(std::FILE* csv, const QStringList& cells) {
    std::fputs(cells.join(',').toLocal8Bit().constData(), csv);
    std::fputc('\n', csv);
}

} // namespace

// The lines of a value block, read by the rule tarnsim's load reads them by: blank lines pass, a
// line that does not hold what its place calls for stops the reading, a last line the file ends
// inside ends it.
class RawValueLines {
public:
    // `lineNumber`: the number of the line that `raw` reads next, from 1.
    RawValueLines(std::FILE* raw, long lineNumber) : m_raw(raw), m_next(lineNumber) {}

    // The next line that is not blank; false at the end of the file or on a cut last line.
    bool next(std::string& text) {
        for (;;) {
            text.clear();
            int c = std::getc(m_raw);
            if (c == EOF) return false;
            // Numbered as soon as the line has a first character, so blank lines count too and a
            // message names the line an editor would show.
            m_line = m_next++;
            while (c != EOF && c != '\n') {
                // Keeps one character more than the longest valid line: enough to tell that it is
                // too long, without storing all of it. The rest is still consumed.
                if (text.size() <= raw_value_line_longest) text += char(c);
                c = std::getc(m_raw);
            }
            // Without a line feed the last number may have lost digits, 1.25 cut to 1.2 for
            // instance, so the line is treated as the end and not as a value.
            if (c != '\n') return false;
            if (!raw_line_is_blank(text)) return true;
        }
    }
    // The next line next() would give, without moving on; `number` is its line.
    bool peek(std::string& text, long& number) {
        // The file position and both line counters are put back, so the next call to next() gives
        // this same line again.
        const long here = std::ftell(m_raw);
        const long next = m_next, line = m_line;
        const bool found = this->next(text);
        number = m_line;
        m_next = next;
        m_line = line;
        std::fseek(m_raw, here, SEEK_SET);
        return found;
    }
    // The number of the line next() gave.
    long line() const { return m_line; }
    // Together with the file position this lets a new object continue where this one stopped, as
    // writeSweeps() does for every point.
    long nextLine() const { return m_next; }

private:
    // Borrowed: the caller keeps the file open and closes it. Two readers on one file would move
    // each other's position.
    std::FILE* m_raw;
    long m_next;
    long m_line = 0;
};

RawFile::~RawFile() {
    clearStrings();
}

// The three lists own their strings, so this must run before they are filled again.
void RawFile::clearStrings() {
    for (Ary1d<QString*>* list : {&m_names, &m_units, &m_sweepValues}) {
        // The storage stays for the next pass, so no slot may keep a deleted string.
        for (int i = 0; i < list->size(); ++i) {
            delete list->at(i);
            list->at(i) = nullptr;
        }
        list->setSize(0);
    }
}

// The lists carry the pointers and not copies of the strings. RawFile still owns them, and the
// next readHeader() or the destructor deletes them.
void RawFile::variables(Ary1d<QString*>& names, Ary1d<QString*>& units) const {
    names = m_names;
    units = m_units;
}

void RawFile::sweepValues(Ary1d<QString*>& values) const {
    values = m_sweepValues;
}

void RawFile::pointCounts(Ary1d<int>& counts) const {
    counts = m_pointCounts;
}

bool RawFile::readHeader(const QString& path) {
    m_path = path;
    m_error.clear();
    clearStrings();
    m_pointCounts.setSize(0);
    m_valueOffsets.setSize(0);
    m_valueLines.setSize(0);
    // Drops whatever was collected, so a refused file leaves no half-filled lists. The text in
    // m_error is what writeCsv() and largestMagnitudes() test.
    auto refuse = [this](const char* why) {
        m_error = QString::fromLatin1(why);
        clearStrings();
        m_pointCounts.setSize(0);
        m_valueOffsets.setSize(0);
        m_valueLines.setSize(0);
        return false;
    };
    StdioFile file = openStdioFile(path, "r");
    if (!file) return refuse("it cannot be opened");
    char buffer[lineSize];
    long ended = 0;
    if (!countedLine(buffer, file.get(), ended)) return refuse("it is empty");
    // The first line alone decides between the two forms; it is not searched for header fields.
    m_multiSweep = startsWith(buffer, "#Sweep");

    bool variables = false;
    bool values = false;
    int index = 0;
    // Stays -1 if the header gives no number of variables, and the comparison below is then
    // skipped.
    int declared = -1;
    while (countedLine(buffer, file.get(), ended)) {
        const char* line = afterBlanks(buffer);
        if (!variables) {
            if (startsWith(line, "Plotname: ")) {
                const char* rest = line + std::strlen("Plotname: ");
                m_kind = startsWith(rest, "DC transfer characteristic") ? 1
                         : startsWith(rest, "Transient Analysis")        ? 2
                                                                          : 0;
            } else if (startsWith(line, "Sweepname: ")) {
                m_sweepName = QString::fromLocal8Bit(line + std::strlen("Sweepname: "));
                m_sweepName.remove(m_sweepName.indexOf('\n'), 1);
            } else if (startsWith(line, "Flags: ")) {
                m_complexForm = startsWith(line + std::strlen("Flags: "), "complex") ? 1 : 0;
            } else if (startsWith(line, "No. Variables: ")) {
                declared = std::atoi(line + std::strlen("No. Variables: "));
            } else if (startsWith(line, "No. Points: ")) {
                // In a sweep file each block announces its own count, which the block loop below
                // collects, so a count in the header is passed over.
                if (!m_multiSweep) {
                    m_pointCounts.setSize(0);
                    m_pointCounts.append(std::atoi(line + std::strlen("No. Points: ")));
                }
            } else if (startsWith(line, "Variables:")) {
                variables = true;
            }
            continue;
        }
        if (startsWith(line, "Binary:"))
            return refuse("its values are binary; only raw files with text values are read");
        if (startsWith(line, "Values:") || startsWith(line, "Results:")) {
            values = true;
            break;
        }
        QString name, unit;
        // Lines that do not look like a variable are skipped without using up an index, so indices
        // stay equal to positions in a point.
        if (!variableLine(line, &name, &unit)) continue;
        m_names.atGrow(index) = new QString(name);
        m_units.atGrow(index) = new QString(unit);
        ++index;
    }
    if (!variables) return refuse("it is not a raw file: it lists no variables");
    if (!values) return refuse("it ends before its values");
    if (index == 0) return refuse("it lists no variables");
    if (declared >= 0 && declared != index)
        return refuse("its header announces another number of variables than it lists");
    // A run that failed before its first point leaves a whole header with no values.
    if (!m_multiSweep && m_pointCounts.size() == 1 && m_pointCounts.at(0) == 0)
        return refuse("it holds no values");
    if (!m_multiSweep) {
        // The position just after the "Values:" line is where the writing pass starts; the first
        // value line is one past the line ends counted so far. Whether a plain file holds all its
        // points only shows when it is read.
        m_valueOffsets.append(std::ftell(file.get()));
        m_valueLines.append(ended + 1);
        return true;
    }

    // Value lines are counted, not parsed, so a block that ends early is found here.
    int block = 0;
    // Counts the lines since the last "Values:", for the check that the block is whole.
    long lines = 0;
    // block is the number of blocks begun, so the current one has index block - 1. With 3 points
    // of 4 variables it needs at least 12 lines. Before the first block, or without a count for
    // it, there is nothing to check.
    auto blockComplete = [&] {
        return block == 0 || block > m_pointCounts.size() ||
               lines >= long(m_pointCounts.at(block - 1)) * index;
    };
    while (countedLine(buffer, file.get(), ended)) {
        if (startsWith(buffer, "#Sweep")) {
            // A later header: its blocks belong here when it lists the same variables; a plot of
            // other variables ends the sweep, as a second plot ends the plain form.
            if (!blockComplete()) return refuse("a sweep block ends before its last point");
            // On a match the file stands just after the "Values:" or "Results:" line of that
            // header, and the loop goes on with the blocks below it.
            if (!sameVariables(file.get(), buffer, ended)) break;
            continue;
        }
        if (buffer[0] == '#') {
            if (!blockComplete()) return refuse("a sweep block ends before its last point");
            int number = 0;
            char value[512] = {};
            // The number is only needed for the line to have the right form. Blocks are filed by
            // their order, and the value text runs to the first blank, at most 511 characters.
            if (std::sscanf(buffer + 1, "%d,%511s", &number, value) == 2) {
                // A block may name its value twice; the later text wins.
                QString*& slot = m_sweepValues.atGrow(block);
                delete slot;
                slot = new QString(QString::fromLocal8Bit(value));
            }
        } else if (startsWith(buffer, "No. Points: ")) {
            // The counter moves on only at "Values:", so a count or sweep value before that line
            // belongs to the block about to begin.
            m_pointCounts.atGrow(block) = std::atoi(buffer + std::strlen("No. Points: "));
        } else if (startsWith(buffer, "Values:")) {
            if (!blockComplete()) return refuse("a sweep block ends before its last point");
            m_valueOffsets.atGrow(block) = std::ftell(file.get());
            m_valueLines.atGrow(block) = ended + 1;
            ++block;
            lines = 0;
        } else {
            ++lines;
        }
    }
    // No further header follows the last block to trigger the check, so it is made once more here.
    if (!blockComplete()) return refuse("a sweep block ends before its last point");
    return true;
}

// True only for the same names and units in the same order and number. A mismatch returns at once,
// with the file somewhere inside the header; the caller then stops reading.
bool RawFile::sameVariables(std::FILE* raw, char* buffer, long& ended) const {
    bool variables = false;
    int index = 0;
    while (countedLine(buffer, raw, ended)) {
        const char* line = afterBlanks(buffer);
        if (!variables) {
            variables = startsWith(line, "Variables:");
            continue;
        }
        if (startsWith(line, "Results:") || startsWith(line, "Values:"))
            return index == m_names.size();
        QString name, unit;
        if (!variableLine(line, &name, &unit)) continue;
        if (index >= m_names.size() || name != *m_names.at(index) || unit != *m_units.at(index))
            return false;
        ++index;
    }
    return false;
}

bool RawFile::writeCsv(const QString& csvPath, const Ary1d<int>& items,
                       const Ary1d<int>& sweeps) {
    auto fail = [&](const QString& text) {
        m_writeError = text;
        return false;
    };
    auto unreadable = [&](const QString& reason) {
        return fail(QCoreApplication::translate("RawFile", "the raw file cannot be read (%1): %2")
                        .arg(m_path, reason));
    };
    auto unwritable = [&](const QString& reason) {
        return fail(
            QCoreApplication::translate("RawFile", "the graph data cannot be written (%1): %2")
                .arg(csvPath, reason));
    };
    m_writeError.clear();
    // Tested before the target is opened, so a refused raw file leaves an existing CSV file alone.
    if (!m_error.isEmpty()) return unreadable(m_error);
    StdioFile raw = openStdioFile(m_path, "r");
    if (!raw) return unreadable(QString::fromLocal8Bit(std::strerror(errno)));
    StdioSaveFile csv(csvPath);
    if (!csv) return unwritable(csv.errorString());
    QString malformed;
    const ValuesRead read = m_multiSweep
                                ? writeSweeps(raw.get(), csv.get(), items, sweeps, malformed)
                                : writePlain(raw.get(), csv.get(), items, malformed);
    // A raw file that ends early or holds a malformed line still leaves the rows before it; a
    // failed write leaves nothing.
    if (!csv.commit()) return unwritable(csv.errorString());
    // Judged after the commit on purpose of the order above: the rows before the fault are in the
    // file, yet the caller still gets false and the reason.
    if (read == ValuesRead::malformed) return fail(malformed);
    if (read == ValuesRead::ended)
        return fail(
            QCoreApplication::translate("RawFile", "the raw file ends inside its values (%1)")
                .arg(m_path));
    return true;
}

// Reads one value line per variable and hands each to take as it comes. Values of a point that
// turns out faulty have been handed over by then, so callers must write a row only after
// ValuesRead::whole.
RawFile::ValuesRead RawFile::readPoint(RawValueLines& lines, long point, long points,
                                       const std::function<void(int, const RawValue&)>& take,
                                       QString& malformed) const {
    auto refuse = [&](long line, RawValueFault fault) {
        malformed = QCoreApplication::translate("RawFile",
                                                "the raw file %1 is unreadable from line %2 on: %3")
                        .arg(m_path)
                        .arg(line)
                        .arg(faultText(fault));
        return ValuesRead::malformed;
    };
    // A negative form counts as complex here, in line with the writers, which turn it into form 1.
    const bool complex = m_complexForm != 0;
    std::string text;
    for (int k = 0; k < m_names.size(); ++k) {
        if (!lines.next(text)) return ValuesRead::ended;
        RawValue value;
        // Only the first variable's line carries the point index, so only for k = 0 is one
        // demanded.
        const RawValueFault fault = raw_value_line(text, k == 0, point, complex, value);
        if (fault != RawValueFault::none) return refuse(lines.line(), fault);
        take(k, value);
    }
    // Looks one line ahead without consuming it, so a surplus or missing value is reported at this
    // point and not mistaken for part of the next. The end of the file is accepted here; if points
    // are still due, the next call reports it.
    long after = 0;
    if (!lines.peek(text, after)) return ValuesRead::whole;
    const RawValueFault fault = raw_point_follows(text, point + 1, points);
    return fault == RawValueFault::none ? ValuesRead::whole : refuse(after, fault);
}

// Covers the first block only. A file that cannot be read gives zeros, and one that breaks off
// gives the largest values up to that place.
std::vector<double> RawFile::largestMagnitudes() const {
    std::vector<double> largest(m_names.size(), 0.0);
    if (!m_error.isEmpty() || m_valueOffsets.size() == 0) return largest;
    StdioFile raw = openStdioFile(m_path, "r");
    if (!raw || std::fseek(raw.get(), m_valueOffsets.at(0), SEEK_SET) != 0) return largest;
    RawValueLines lines(raw.get(), m_valueLines.at(0));
    const int points = m_pointCounts.size() > 0 ? m_pointCounts.at(0) : 0;
    QString malformed;
    auto take = [&](int k, const RawValue& value) {
        largest[k] = std::max(largest[k], std::hypot(value.real, value.imaginary));
    };
    for (int point = 0; point < points; ++point)
        if (readPoint(lines, point, points, take, malformed) != ValuesRead::whole) break;
    return largest;
}

RawFile::ValuesRead RawFile::writePlain(std::FILE* raw, std::FILE* csv, const Ary1d<int>& items,
                                        QString& malformed) {
    const int form = m_complexForm < 0 ? 1 : m_complexForm;
    std::fputs(Analyze::typeName(m_kind, false).toLocal8Bit().constData(), csv);
    std::fputs("\n\n", csv);
    QStringList names, units;
    for (int i = 0; i < items.size(); ++i) {
        const int k = items.at(i);
        // Indices outside the variable list get no heading, and take() below never meets them
        // either.
        if (k < 0 || k >= m_names.size()) continue;
        headerCells(*m_names.at(k), *m_units.at(k), form, true, QString(), names, units);
    }
    writeLine(csv, names);
    writeLine(csv, units);

    if (std::fseek(raw, m_valueOffsets.at(0), SEEK_SET) != 0) return ValuesRead::ended;
    RawValueLines lines(raw, m_valueLines.at(0));
    const int points = m_pointCounts.size() > 0 ? m_pointCounts.at(0) : 0;
    QStringList cells;
    auto take = [&](int k, const RawValue& value) {
        // Values arrive in file order while the headings follow items, so items must be ascending
        // and without repeats for the columns to match.
        if (contains(items, k)) cells << valueCells(value, form, *m_names.at(k) == "frequency");
    };
    for (int point = 0; point < points; ++point) {
        cells.clear();
        const ValuesRead read = readPoint(lines, point, points, take, malformed);
        // Returns before the row is written, so no incomplete row reaches the file.
        if (read != ValuesRead::whole) return read;
        writeLine(csv, cells);
    }
    return ValuesRead::whole;
}

RawFile::ValuesRead RawFile::writeSweeps(std::FILE* raw, std::FILE* csv, const Ary1d<int>& items,
                                         const Ary1d<int>& sweeps, QString& malformed) {
    const bool complex = m_complexForm != 0;
    const int form = m_complexForm < 0 ? 1 : m_complexForm;
    const bool scaleChosen = contains(items, 0);
    // Complex and DC sweeps (kind 1) share one scale column at the left. In the other kinds each
    // block keeps its own column for variable 0, so blocks with different time points stay
    // readable.
    const bool scaleColumn = scaleChosen && (complex || m_kind == 1);
    const QString title = Analyze::typeName(m_kind, false) + " (Sweep " + m_sweepName + ")";
    writeLine(csv, {quoted(title)});
    std::fputc('\n', csv);

    QStringList names, units;
    if (scaleColumn) {
        names << quoted(complex ? "frequency" : "sweep");
        units << quoted(complex ? "[Hz]" : "[" + *m_units.at(0) + "]");
    }
    QList<int> blockCells; // cells of each chosen block in the column-name line
    for (int s = 0; s < sweeps.size(); ++s) {
        const int block = sweeps.at(s);
        const QString suffix =
            "_" + (block >= 0 && block < m_sweepValues.size() && m_sweepValues.at(block)
                       ? *m_sweepValues.at(block)
                       : QString());
        const qsizetype before = names.size();
        for (int i = 0; i < items.size(); ++i) {
            const int k = items.at(i);
            if (k < 0 || k >= m_names.size() || (k == 0 && scaleColumn)) continue;
            if (k == 0 && form == 0) {
                names << quoted(*m_names.at(0));
                units << quoted("[" + *m_units.at(0) + "]");
            } else {
                headerCells(*m_names.at(k), *m_units.at(k), complex ? form : 0, false, suffix,
                            names, units);
            }
        }
        // The first chosen block also writes the scale, so its width includes that cell. With one
        // real variable besides the scale, two blocks have widths 2 and 1.
        blockCells << int(names.size() - before) + (s == 0 && scaleColumn ? 1 : 0);
    }
    writeLine(csv, names);
    writeLine(csv, units);

    // Only blocks with values have rows: a count after the last block's values names none.
    int rows = 0;
    for (int b = 0; b < m_pointCounts.size() && b < m_valueOffsets.size(); ++b)
        rows = std::max(rows, m_pointCounts.at(b));
    // Where the next point of each chosen block starts, and its line: each block is read once,
    // front to back.
    QList<long> next, nextLine;
    for (int s = 0; s < sweeps.size(); ++s) {
        const int block = sweeps.at(s);
        const bool known = block >= 0 && block < m_valueOffsets.size();
        // -1 marks a chosen block that the file does not have; its columns stay empty in every
        // row.
        next << (known ? m_valueOffsets.at(block) : -1L);
        nextLine << (known ? m_valueLines.at(block) : 0L);
    }
    // Row r takes point r of each chosen block in turn, so the blocks are read interleaved and the
    // file position jumps between them.
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int s = 0; s < sweeps.size(); ++s) {
            const int block = sweeps.at(s);
            const int count =
                block >= 0 && block < m_pointCounts.size() ? m_pointCounts.at(block) : 0;
            // A block that has run out of points, or does not exist, is padded to its width, or
            // the cells of the blocks after it would slide to the left.
            if (r >= count || next[s] < 0) {
                for (int c = 0; c < blockCells[s]; ++c)
                    cells << QString();
                continue;
            }
            if (std::fseek(raw, next[s], SEEK_SET) != 0) return ValuesRead::ended;
            RawValueLines lines(raw, nextLine[s]);
            auto take = [&](int k, const RawValue& value) {
                if (k == 0 && scaleColumn) {
                    // Taken from the first chosen block only, so once that block has ended the
                    // scale cell is empty even if others go on.
                    if (s == 0) cells << textOf(value.real_text);
                    return;
                }
                if (contains(items, k)) cells << valueCells(value, complex ? form : 0, false);
            };
            const ValuesRead read = readPoint(lines, r, count, take, malformed);
            if (read != ValuesRead::whole) return read;
            // readPoint() has put the position back after its look ahead, so this is the start of
            // the block's next point.
            next[s] = std::ftell(raw);
            nextLine[s] = lines.nextLine();
        }
        writeLine(csv, cells);
    }
    return ValuesRead::whole;
}
