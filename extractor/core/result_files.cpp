/*
 * Reads and checks the text result files of a project: EIGEN, CONT, DISP and CAP. The lines from
 * LineReader pass through a small state machine that first wants a $$ header line; a fault that
 * ends the reading is added to messages, which are never cleared here, and gives false. In EIGEN
 * and CAP files earlier lines fix how many lines or columns must follow. The checks leave the
 * project's records alone, while the readers store values as they go, so a failed read can leave
 * part of them stored.
 */
#include "extractor/core/cap_table.h"
#include "extractor/core/deck_names.h"
#include "extractor/core/line_reader.h"
#include "extractor/core/mprj.h"
#include "extractor/core/util.h"

#include <cmath>
#include <map>

namespace dravik {

namespace {

// The count part of an EIGEN file, shared by the reader and the check. Returns false on a
// fault that ends the reading; sets done when both counts are known.
bool readCount(const QStringList& fields, const QString& path, int line, int& modeCount,
               int& nodeCount, QString& messages, bool& done) {
    // A line with fewer than two fields is passed over, not counted as a fault.
    if (fields.size() < 2) return true;
    const QString& key = fields[0];
    if (key != "NMODE" && key != "NNODE") {
        messages += Util::errorText(2, path, line);
        return false;
    }
    // The reference lets one path serve both keys. A value of 1 or more means the key was given
    // already, so a second NMODE line is refused.
    int& count = key == "NMODE" ? modeCount : nodeCount;
    if (count >= 1) {
        messages += Util::errorText(11, path, line, 0, key);
        return false;
    }
    int value = 0;
    const bool ok = isInt(fields[1], &value);
    count = ok ? value : 0;
    if (!ok) {
        messages += Util::errorText(0, path, line, 2);
        return false;
    }
    // A count below 1 is reported but does not end the reading. It leaves done false, so unless a
    // later line gives the same key a valid count, the file ends in the Counts state and the
    // caller returns false.
    if (value < 1) {
        count = key == "NNODE" ? value : 0;
        messages += Util::errorText(6, path, line, 2);
    }
    done = modeCount >= 1 && nodeCount >= 1;
    return true;
}

// Counts lasts until both NMODE and NNODE are known; after that the file alternates between one
// Mode line and NNODE lines of Nodes.
enum class EigenState { Header, Counts, Mode, Nodes };

} // namespace

// Fills omega and modal mass of the modes. Node lines are only counted here; checkEigenFile is the
// one that looks into them.
bool ModeList::readEigenFile(const QString& path, QString& messages) {
    if (path.isEmpty()) {
        messages += Util::errorText(9, QString(), 0, 0, "EIGEN file");
        return false;
    }
    LineReader reader(path);
    if (!reader.open()) {
        messages += Util::errorText(10, path);
        return false;
    }
    EigenState state = EigenState::Header;
    int modeCount = 0, nodeCount = 0, nodesLeft = 0;
    QString line;
    while (reader.next(line)) {
        const int lineNo = reader.lineNumber();
        if (state == EigenState::Header) {
            if (line != "$$EIGEN") {
                messages += Util::errorText(1, path, 0, 0, "EIGEN");
                return false;
            }
            state = EigenState::Counts;
            continue;
        }
        if (state == EigenState::Nodes) {
            // With NNODE 3 the counter goes 3, 2, 1, 0 over three lines, and the next line is a
            // mode line again. It starts at 1 or more, because Mode is reached only after
            // readCount has set done.
            if (--nodesLeft == 0) state = EigenState::Mode;
            continue;
        }
        const QStringList fields = splitFields(line);
        if (state == EigenState::Counts) {
            bool done = false;
            if (!readCount(fields, path, lineNo, modeCount, nodeCount, messages, done))
                return false;
            if (nodeCount < 1) nodeCount = 0;
            if (done) {
                // The list is sized before the first mode line, as indexOf below looks the mode
                // numbers up in it.
                resize(modeCount);
                state = EigenState::Mode;
            }
            continue;
        }
        if (fields.size() != 3) {
            messages += Util::errorText(2, path, lineNo);
            return false;
        }
        int number = 0;
        double omega = 0, mass = 0;
        if (!isInt(fields[0], &number)) {
            messages += Util::errorText(0, path, lineNo, 1);
            return false;
        }
        if (!isReal(fields[1], &omega)) {
            messages += Util::errorText(0, path, lineNo, 2);
            return false;
        }
        if (!isReal(fields[2], &mass)) {
            messages += Util::errorText(0, path, lineNo, 3);
            return false;
        }
        // A block for a mode the count did not announce is read past, touching no record.
        const int position = indexOf(number);
        if (position >= 0) {
            at(position).setOmega(omega);
            at(position).setModalMass(mass);
        }
        nodesLeft = nodeCount;
        state = EigenState::Nodes;
    }
    // A read fault is tested first, since a file cut short by it would otherwise be reported as a
    // malformed EIGEN file.
    if (!reader.fault().isEmpty()) {
        messages += reader.fault();
        return false;
    }
    // Mode is the state after the counts and after each whole block, so a file that stops among
    // its node lines fails. The number of blocks is not compared with NMODE.
    if (state == EigenState::Mode) return true;
    messages += Util::errorText(1, path, 0, 0, "EIGEN");
    return false;
}

// Walks the same states as readEigenFile but stores nothing in the list, and parses each node line
// as well. nodeCount gives back the file's NNODE and serves as the block length on the way.
bool ModeList::checkEigenFile(const QString& path, QString& messages, int& nodeCount) const {
    nodeCount = 0;
    if (path.isEmpty()) {
        messages += Util::errorText(9, QString(), 0, 0, "EIGEN file");
        return false;
    }
    LineReader reader(path);
    if (!reader.open()) {
        messages += Util::errorText(10, path);
        return false;
    }
    EigenState state = EigenState::Header;
    int modeCount = 0, nodesLeft = 0;
    QString line;
    while (reader.next(line)) {
        const int lineNo = reader.lineNumber();
        if (state == EigenState::Header) {
            if (line != "$$EIGEN") {
                messages += Util::errorText(1, path, 0, 0, "EIGEN");
                return false;
            }
            state = EigenState::Counts;
            continue;
        }
        const QStringList fields = splitFields(line);
        // Columns are counted from 1; 0 is passed when the fault is the number of fields and no
        // single one can be named.
        auto fail = [&](int code, int column) {
            messages += Util::errorText(code, path, lineNo, column);
            return false;
        };
        if (state == EigenState::Counts) {
            bool done = false;
            if (!readCount(fields, path, lineNo, modeCount, nodeCount, messages, done))
                return false;
            if (done) state = EigenState::Mode;
            continue;
        }
        if (state == EigenState::Mode) {
            if (fields.size() != 3) return fail(2, 0);
            if (!isInt(fields[0])) return fail(6, 1);
            if (!isReal(fields[1])) return fail(0, 2);
            if (!isReal(fields[2])) return fail(0, 3);
            nodesLeft = nodeCount;
            state = EigenState::Nodes;
            continue;
        }
        // A node line is an integer followed by three real numbers, the same form that
        // checkDispFile expects.
        if (fields.size() != 4) return fail(4, 0);
        if (!isInt(fields[0])) return fail(0, 1);
        for (int column = 2; column <= 4; ++column)
            if (!isReal(fields[column - 1])) return fail(0, column);
        if (--nodesLeft == 0) state = EigenState::Mode;
    }
    if (!reader.fault().isEmpty()) {
        messages += reader.fault();
        return false;
    }
    if (state == EigenState::Mode) return true;
    messages += Util::errorText(1, path, 0, 0, "EIGEN");
    return false;
}

// Reads contribution, omega, modal mass and scale for each mode and brings the list into the order
// of the file. Modes the file does not reach keep their values and end up behind those it names.
bool ModeList::readContFile(const QString& path, QString& messages) {
    if (path.isEmpty()) {
        messages += Util::errorText(9, QString(), 0, 0, "CONT file");
        return false;
    }
    LineReader reader(path);
    if (!reader.open()) {
        messages += Util::errorText(10, path);
        return false;
    }
    bool headerSeen = false;
    int row = 0;
    QString line;
    while (reader.next(line)) {
        const int lineNo = reader.lineNumber();
        if (!headerSeen) {
            if (line != "$$CONT") {
                messages += Util::errorText(1, path, 0, 0, "CONT");
                return false;
            }
            headerSeen = true;
            continue;
        }
        // Once each mode has its row, the rest of the file is read past unparsed.
        if (row >= count()) continue;
        const QStringList fields = splitFields(line);
        auto fail = [&](int code, int column) {
            messages += Util::errorText(code, path, lineNo, column);
            return false;
        };
        int number = 0;
        if (!isInt(fields[0], &number)) return fail(0, 1);
        const int position = indexOf(number);
        // A mode number that is not in the list is a fault here, whereas readEigenFile reads past
        // it.
        if (position < 0) return fail(0, 1);
        if (fields.size() < 5) return fail(4, 0);
        // The rows before this one are already in file order. For modes 1, 2, 3 and a file that
        // starts with 3, 1: row 0 swaps positions 2 and 0, giving 3, 2, 1; row 1 then finds mode 1
        // at position 2 and the swap gives 3, 1, 2.
        if (position != row) swap(position, row);
        // All four values are parsed before one is stored, so a bad field leaves the mode's values
        // as they were, though the mode may already have moved.
        double values[4];
        for (int column = 2; column <= 5; ++column)
            if (!isReal(fields[column - 1], &values[column - 2])) return fail(0, column);
        ModeData& mode = at(row);
        mode.setContribution(values[0]);
        mode.setOmega(values[1]);
        mode.setModalMass(values[2]);
        mode.setScale(values[3]);
        ++row;
    }
    messages += reader.fault();
    return reader.fault().isEmpty();
}

// A project without a DISP file passes with nodeCount 0. Otherwise nodeCount is the number of node
// lines read, as the format has no count line of its own.
bool Mprj::checkDispFile(QString& messages, int& nodeCount) const {
    nodeCount = 0;
    if (dispFile_.isEmpty()) return true;
    LineReader reader(dispFile_);
    if (!reader.open()) {
        messages += Util::errorText(10, dispFile_);
        return false;
    }
    bool headerSeen = false;
    QString line;
    while (reader.next(line)) {
        const int lineNo = reader.lineNumber();
        if (!headerSeen) {
            if (line != "$$DISP") {
                messages += Util::errorText(1, dispFile_, 0, 0, "DISP");
                return false;
            }
            headerSeen = true;
            continue;
        }
        const QStringList fields = splitFields(line);
        auto fail = [&](int code, int column) {
            messages += Util::errorText(code, dispFile_, lineNo, column);
            return false;
        };
        if (fields.size() != 4) return fail(4, 0);
        if (!isInt(fields[0])) return fail(0, 1);
        for (int column = 2; column <= 4; ++column)
            if (!isReal(fields[column - 1])) return fail(0, column);
        ++nodeCount;
    }
    messages += reader.fault();
    return reader.fault().isEmpty();
}

// Runs the strict reading only for its verdict; with nullptr no table is filled.
bool Mprj::checkCapFile(QString& messages) const {
    if (capFile_.isEmpty()) return true;
    return readCapTable(capFile_, messages, nullptr, true);
}

// Counts the grid values from minimum to maximum, starting at minimum. The caller must see to it
// that maximum is not below minimum and that step is above 0; with both ends equal the step plays
// no part. The result is a double so that a huge grid becomes infinity and does not overflow an
// integer.
double capGridCount(double minimum, double maximum, double step) {
    if (maximum == minimum) return 1;
    // The small factor makes up for rounding: 0.3 / 0.1 gives 2.9999999999999996, which would
    // floor to 2. Scaled it floors to 3, and the count is 4.
    const double steps = (maximum - minimum) / step * (1 + 1e-9);
    return std::isfinite(steps) ? std::floor(steps) + 1 : HUGE_VAL;
}

// Reads a CAP file into table, or only checks it when table is null. With strict it also refuses
// unusable conductor names, unreadable or negative values and conflicting grid points; without it
// an unreadable value becomes 0. The table must come in empty, since coordinates and rows are
// appended, and its content counts only when the result is true.
bool readCapTable(const QString& path, QString& messages, CapTable* table, bool strict) {
    if (path.isEmpty()) {
        messages += Util::errorText(9, QString(), 0, 0, "CAP file");
        return false;
    }
    LineReader reader(path);
    if (!reader.open()) {
        messages += Util::errorText(10, path);
        return false;
    }
    enum { Header, Columns, Second, Data } state = Header;
    QStringList columnFields, secondFields;
    int n = 0, headerLine = 0, pointCount = 0;
    // Each grid point read, with its line and its values.
    std::map<QList<double>, std::pair<int, QList<double>>> points;
    QString line;
    while (reader.next(line)) {
        const int lineNo = reader.lineNumber();
        if (state == Header) {
            if (line != "$$CAP") {
                messages += Util::errorText(1, path, 0, 0, "CAP");
                return false;
            }
            state = Columns;
            continue;
        }
        const QStringList fields = splitFields(line);
        auto fail = [&](int code, int column, const QString& text = QString()) {
            messages += Util::errorText(code, path, lineNo, column, text);
            return false;
        };
        if (state == Columns) {
            if (fields.size() < 2) return fail(8, 0);
            n = int(fields.size());
            // Columns named q are coordinates and the others capacitances; at least one of each is
            // needed, so k must lie between 1 and n - 1.
            const int k = int(fields.count("q"));
            if (k == 0) return fail(5, 0, "q");
            if (k == n) return fail(2, 0);
            columnFields = fields;
            headerLine = lineNo;
            if (table) {
                table->labels = fields;
                table->headers = fields;
                for (const QString& field : fields)
                    table->coordinates << (field == "q");
            }
            state = Second;
            continue;
        }
        // Later lines must have as many fields as the column line; the indexing up to n below
        // relies on it.
        if (fields.size() != n) return fail(4, 0);
        // The second label line completes the first: an integer below each q, the second
        // conductor's name below the others.
        if (state == Second) {
            for (int column = 1; column <= n; ++column)
                if (columnFields[column - 1] == "q" && !isInt(fields[column - 1]))
                    return fail(6, column);
            // The conductors become terminals of the macromodel: refused here, not at its end.
            auto conductor = [&](const QString& name, int at) {
                const QString fault = conductorNameFault(name);
                if (!fault.isEmpty()) messages += path + QString(": L.%1: %2.").arg(at).arg(fault);
                return fault.isEmpty();
            };
            // The first name of a pair stands on the column line and the second on this one, so
            // each is reported with its own line number.
            if (strict)
                for (int column = 0; column < n; ++column)
                    if (columnFields[column] != "q" &&
                        (!conductor(columnFields[column], headerLine) ||
                         !conductor(fields[column], lineNo)))
                        return false;
            secondFields = fields;
            if (table) {
                // The labels join both lines: q over 1 becomes q1, and A over B becomes C(A-B).
                table->seconds = fields;
                for (int i = 0; i < n; ++i)
                    table->labels[i] = columnFields[i] == "q"
                                           ? columnFields[i] + fields[i]
                                           : "C(" + columnFields[i] + "-" + fields[i] + ")";
            }
            state = Data;
            continue;
        }
        // Counted before the line is kept: a file past the bound is refused before it fills the
        // memory.
        if (++pointCount > maxCapGridPoints) {
            messages += path + QString(": L.%1: the file holds more than the %2 grid points a "
                                       "capacitance fit takes.")
                                   .arg(lineNo)
                                   .arg(maxCapGridPoints);
            return false;
        }
        QStringList cells;
        QList<double> values;
        for (int column = 1; column <= n; ++column) {
            double value = 0;
            // Infinity and NaN are refused as well: a NaN in a key would upset the ordering that
            // the map of points relies on.
            if (!isReal(fields[column - 1], &value) || !std::isfinite(value)) {
                if (strict) return fail(0, column);
                value = 0;
            }
            // Text cells are made for a lenient reading only; after a strict one the numbers are
            // found in values alone.
            if (!strict) cells << QString("%1").arg(value, 0, 'e', 5);
            values << value;
        }
        // A capacitance below 0, or a grid point given twice with other values, would reach the
        // fit as a point it misses, reported far from the line at fault.
        if (strict) {
            QList<double> point;
            QStringList where;
            for (int column = 0; column < n; ++column) {
                if (columnFields[column] == "q") {
                    point << values[column];
                    where << QString("q%1 = %2 m")
                                 .arg(secondFields[column])
                                 .arg(values[column], 0, 'g', 6);
                } else if (values[column] < 0) {
                    messages += path + QString(": L.%1: C(%2-%3) = %4 F is negative: a capacitance "
                                               "is 0 or more.")
                                           .arg(lineNo)
                                           .arg(columnFields[column], secondFields[column])
                                           .arg(values[column], 0, 'g', 6);
                    return false;
                }
            }
            // The map keeps the first line that gave a point. Two points are the same only when
            // their q values are exactly equal. A repeat with equal capacitances passes, is stored
            // as another row and counts toward the bound.
            const auto [known, fresh] = points.try_emplace(point, lineNo, values);
            if (!fresh && known->second.second != values) {
                messages += path + QString(": L.%1: the grid point %2 is given again, with other "
                                           "capacitances than at L.%3.")
                                       .arg(lineNo)
                                       .arg(where.join(", "))
                                       .arg(known->second.first);
                return false;
            }
        }
        // The three lists stay parallel, with one entry for each data line.
        if (table) {
            table->rows << cells;
            table->values << values;
            table->lineNumbers << lineNo;
        }
    }
    if (!reader.fault().isEmpty()) {
        messages += reader.fault();
        return false;
    }
    // An empty file, or one that ends before its two label lines, is no CAP file.
    if (state != Data) {
        messages += Util::errorText(1, path, 0, 0, "CAP");
        return false;
    }
    return true;
}

} // namespace dravik
