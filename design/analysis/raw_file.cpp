#include "design/analysis/raw_file.h"

#include "design/analysis/analyze.h"
#include "design/analysis/stdio_file.h"
#include "design/model/text_helpers.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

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

// The value text of a point's line: the token after the index on its first line, the first
// token after blanks on the others.
QString valueText(const char* line, bool firstLine) {
    char token[256] = {};
    if (firstLine) {
        int index = 0;
        if (std::sscanf(line, "%d\t\t%255s", &index, token) != 2) return QString();
    } else if (std::sscanf(line, "%255s", token) != 1) {
        return QString();
    }
    return QString::fromLocal8Bit(token);
}

// The value cells of one variable in a display form; frequency names only matter in the plain
// form.
QString valueCells(const QString& text, int form, bool isFrequency) {
    const int comma = int(text.indexOf(','));
    if (form == 0 || comma < 0) return text;
    const QString re = text.left(comma), im = text.mid(comma + 1);
    if (form == 1) return isFrequency ? re : re + "," + im;
    if (isFrequency) return re;
    double a = 0, b = 0;
    if (textToDouble(re, &a) == 0 && textToDouble(im, &b) == 0) {
        const double pi = std::acos(-1.0);
        return QString::asprintf("%.15e,%.15e", std::sqrt(a * a + b * b),
                                 std::atan2(b, a) * 180 / pi);
    }
    return re + "," + im;
}

// Name and unit cells of one variable in a display form.
void headerCells(const QString& name, const QString& unit, int form, bool plain,
                 const QString& suffix, QStringList& names, QStringList& units) {
    const bool single = name.startsWith('@') || (plain && name == "frequency");
    const bool singleUnit = unit == "unit" || (plain && unit == "Hz");
    if (form == 0) {
        names << quoted(name + suffix);
        units << quoted("[" + unit + "]");
        return;
    }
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

// Name and unit of a variable line ("%d\t%s\t%s"); false for a line of another form.
bool variableLine(const char* line, QString* name, QString* unit) {
    int number = 0;
    char nameText[512] = {}, unitText[512] = {};
    if (std::sscanf(line, "%d %511s %511s", &number, nameText, unitText) < 2) return false;
    *name = QString::fromLocal8Bit(nameText);
    *unit = QString::fromLocal8Bit(unitText);
    return true;
}

void writeLine(std::FILE* csv, const QStringList& cells) {
    std::fputs(cells.join(',').toLocal8Bit().constData(), csv);
    std::fputc('\n', csv);
}

} // namespace

RawFile::~RawFile() {
    clearStrings();
}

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
    auto refuse = [this](const char* why) {
        m_error = QString::fromLatin1(why);
        clearStrings();
        m_pointCounts.setSize(0);
        m_valueOffsets.setSize(0);
        return false;
    };
    StdioFile file = openStdioFile(path, "r");
    if (!file) return refuse("it cannot be opened");
    char buffer[lineSize];
    if (!std::fgets(buffer, lineSize, file.get())) return refuse("it is empty");
    m_multiSweep = startsWith(buffer, "#Sweep");

    bool variables = false;
    bool values = false;
    int index = 0;
    int declared = -1;
    while (std::fgets(buffer, lineSize, file.get())) {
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
    if (!m_multiSweep) return true;

    // Value lines are counted, not parsed, so a block that ends early is found here.
    int block = 0;
    long lines = 0;
    auto blockComplete = [&] {
        return block == 0 || block > m_pointCounts.size() ||
               lines >= long(m_pointCounts.at(block - 1)) * index;
    };
    while (std::fgets(buffer, lineSize, file.get())) {
        if (startsWith(buffer, "#Sweep")) {
            // A later header: its blocks belong here when it lists the same variables; a plot of
            // other variables ends the sweep, as a second plot ends the plain form.
            if (!blockComplete()) return refuse("a sweep block ends before its last point");
            if (!sameVariables(file.get(), buffer)) break;
            continue;
        }
        if (buffer[0] == '#') {
            if (!blockComplete()) return refuse("a sweep block ends before its last point");
            int number = 0;
            char value[512] = {};
            if (std::sscanf(buffer + 1, "%d,%511s", &number, value) == 2) {
                // A block may name its value twice; the later text wins.
                QString*& slot = m_sweepValues.atGrow(block);
                delete slot;
                slot = new QString(QString::fromLocal8Bit(value));
            }
        } else if (startsWith(buffer, "No. Points: ")) {
            m_pointCounts.atGrow(block) = std::atoi(buffer + std::strlen("No. Points: "));
        } else if (startsWith(buffer, "Values:")) {
            if (!blockComplete()) return refuse("a sweep block ends before its last point");
            m_valueOffsets.atGrow(block) = std::ftell(file.get());
            ++block;
            lines = 0;
        } else {
            ++lines;
        }
    }
    if (!blockComplete()) return refuse("a sweep block ends before its last point");
    return true;
}

bool RawFile::sameVariables(std::FILE* raw, char* buffer) const {
    bool variables = false;
    int index = 0;
    while (std::fgets(buffer, lineSize, raw)) {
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
    if (!m_error.isEmpty()) return unreadable(m_error);
    StdioFile raw = openStdioFile(m_path, "r");
    if (!raw) return unreadable(QString::fromLocal8Bit(std::strerror(errno)));
    StdioSaveFile csv(csvPath);
    if (!csv) return unwritable(csv.errorString());
    const bool whole = m_multiSweep ? writeSweeps(raw.get(), csv.get(), items, sweeps)
                                    : writePlain(raw.get(), csv.get(), items);
    // A raw file that ends early still leaves the rows it held; a failed write leaves nothing.
    if (!csv.commit()) return unwritable(csv.errorString());
    if (!whole)
        return fail(
            QCoreApplication::translate("RawFile", "the raw file ends inside its values (%1)")
                .arg(m_path));
    return true;
}

std::vector<double> RawFile::largestMagnitudes() const {
    std::vector<double> largest(m_names.size(), 0.0);
    if (!m_error.isEmpty()) return largest;
    StdioFile raw = openStdioFile(m_path, "r");
    if (!raw) return largest;
    char buffer[lineSize];
    while (std::fgets(buffer, lineSize, raw.get()))
        if (startsWith(afterBlanks(buffer), "Values:")) break;
    const int n = m_names.size();
    const int points = m_pointCounts.size() > 0 ? m_pointCounts.at(0) : 0;
    for (int point = 0; point < points; ++point) {
        for (int k = 0; k < n; ++k) {
            if (!std::fgets(buffer, lineSize, raw.get())) return largest;
            const QStringList parts = valueText(afterBlanks(buffer), k == 0).split(',');
            const double re = parts.value(0).toDouble(), im = parts.value(1).toDouble();
            largest[k] = std::max(largest[k], std::hypot(re, im));
        }
    }
    return largest;
}

bool RawFile::writePlain(std::FILE* raw, std::FILE* csv, const Ary1d<int>& items) {
    const int form = m_complexForm < 0 ? 1 : m_complexForm;
    std::fputs(Analyze::typeName(m_kind, false).toLocal8Bit().constData(), csv);
    std::fputs("\n\n", csv);
    QStringList names, units;
    for (int i = 0; i < items.size(); ++i) {
        const int k = items.at(i);
        if (k < 0 || k >= m_names.size()) continue;
        headerCells(*m_names.at(k), *m_units.at(k), form, true, QString(), names, units);
    }
    writeLine(csv, names);
    writeLine(csv, units);

    char buffer[lineSize];
    bool variables = false;
    while (std::fgets(buffer, lineSize, raw)) {
        const char* line = afterBlanks(buffer);
        if (!variables) {
            variables = startsWith(line, "Variables:");
        } else if (startsWith(line, "Values:")) {
            break;
        }
    }
    const int n = m_names.size();
    const int points = m_pointCounts.size() > 0 ? m_pointCounts.at(0) : 0;
    for (int point = 0; point < points; ++point) {
        QStringList cells;
        for (int k = 0; k < n; ++k) {
            if (!std::fgets(buffer, lineSize, raw)) return false;
            if (!contains(items, k)) continue;
            cells << valueCells(valueText(afterBlanks(buffer), k == 0), form,
                                *m_names.at(k) == "frequency");
        }
        writeLine(csv, cells);
    }
    return true;
}

bool RawFile::writeSweeps(std::FILE* raw, std::FILE* csv, const Ary1d<int>& items,
                          const Ary1d<int>& sweeps) {
    const bool complex = m_complexForm != 0;
    const int form = m_complexForm < 0 ? 1 : m_complexForm;
    const bool scaleChosen = contains(items, 0);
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
        blockCells << int(names.size() - before) + (s == 0 && scaleColumn ? 1 : 0);
    }
    writeLine(csv, names);
    writeLine(csv, units);

    const int n = m_names.size();
    // Only blocks with values have rows: a count after the last block's values names none.
    int rows = 0;
    for (int b = 0; b < m_pointCounts.size() && b < m_valueOffsets.size(); ++b)
        rows = std::max(rows, m_pointCounts.at(b));
    // Where the next point of each chosen block starts: each block is read once, front to back.
    QList<long> next;
    for (int s = 0; s < sweeps.size(); ++s) {
        const int block = sweeps.at(s);
        next << (block >= 0 && block < m_valueOffsets.size() ? m_valueOffsets.at(block) : -1L);
    }
    char buffer[lineSize];
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int s = 0; s < sweeps.size(); ++s) {
            const int block = sweeps.at(s);
            const int count =
                block >= 0 && block < m_pointCounts.size() ? m_pointCounts.at(block) : 0;
            if (r >= count || next[s] < 0) {
                for (int c = 0; c < blockCells[s]; ++c)
                    cells << QString();
                continue;
            }
            if (std::fseek(raw, next[s], SEEK_SET) != 0) return false;
            for (int k = 0; k < n; ++k) {
                if (!std::fgets(buffer, lineSize, raw)) return false;
                const QString text = valueText(afterBlanks(buffer), k == 0);
                if (k == 0 && scaleColumn) {
                    if (s == 0) cells << (complex ? text.section(',', 0, 0) : text);
                    continue;
                }
                if (contains(items, k)) cells << valueCells(text, complex ? form : 0, false);
            }
            next[s] = std::ftell(raw);
        }
        writeLine(csv, cells);
    }
    return true;
}
