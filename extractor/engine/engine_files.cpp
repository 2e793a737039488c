/*
 * Reads and writes the engine's text files: mode shapes, displacements, capacitance tables, mode
 * contributions and fitted capacitance coefficients. The readers refuse a file by appending a
 * message and returning false, and some of them have the front end's checks judge the layout
 * before they pick out the fields. The writers build the complete text in memory and hand it to
 * one routine that saves it. Numbers are written so that they read back as the same double, which
 * lets a fit pass through its file unchanged.
 */
#include "extractor/engine/engine.h"

#include "common/whole_file_save.h"

#include "extractor/core/cap_table.h"
#include "extractor/core/line_reader.h"
#include "extractor/core/mprj.h"
#include "extractor/core/util.h"

#include <cmath>
#include <cstdio>

namespace dravik::engine {

namespace {

// The significant lines of a file split into fields, each with its line number.
struct Line {
    // Kept for the messages: the index in the vector differs from the line in the file wherever
    // the reader passes over lines.
    int number;
    QStringList fields;
};

// Appends to `lines`. A fault met while reading makes the result false even though earlier lines
// were already stored, so callers must not use them then.
bool significantLines(const QString& path, std::vector<Line>& lines, QString& messages) {
    LineReader reader(path);
    if (!reader.open()) {
        messages += Util::errorText(10, path);
        return false;
    }
    QString text;
    while (reader.next(text))
        lines.push_back({reader.lineNumber(), splitFields(text)});
    messages += reader.fault();
    return reader.fault().isEmpty();
}

// `column` counts from 0, the message from 1. QStringList::value gives an empty string past the
// end, so a short line does not index out of range; infinities and NaN are refused along with
// unreadable text.
bool realField(const Line& line, int column, const QString& path, double& value,
               QString& messages) {
    if (isReal(line.fields.value(column), &value) && std::isfinite(value)) return true;
    messages += Util::errorText(0, path, line.number, column + 1);
    return false;
}

} // namespace

// Tries 15, 16, then 17 significant digits and stops at the first text that converts back to the
// same value. 0.1 stops at 15 digits as "0.1", while 0.1 + 0.2 needs 17 and gives
// "0.30000000000000004". Seventeen digits are enough for every finite double. Negative zero is
// written as "0".
QString exact(double value) {
    if (value == 0) return "0";
    char text[32];
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return QString::fromLatin1(text);
}

// The pointer leads into `modes`, so adding a mode can leave it dangling. Null means that no mode
// has the number.
const ModeShape* EigenData::mode(int number) const {
    for (const ModeShape& shape : modes)
        if (shape.number == number) return &shape;
    return nullptr;
}

int EigenData::nodeIndex(int id) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i] == id) return int(i);
    return -1;
}

// The check comes first because it supplies `nodeCount`, and the loops below rely on the layout it
// has judged when they index fields and step through lines. `data` stays untouched until both
// passes over the file have succeeded; a fault found later can leave it partly filled.
bool readEigenShapes(const QString& path, EigenData& data, QString& messages) {
    int nodeCount = 0;
    if (!ModeList().checkEigenFile(path, messages, nodeCount)) return false;
    std::vector<Line> lines;
    if (!significantLines(path, lines, messages)) return false;
    size_t position = 1;
    // The count part: lines up to the one where both counts are known.
    int counts = 0;
    // A line counts when its second field is an integer of at least 1; others are passed over. The
    // line after the second such one is the first mode's header.
    while (position < lines.size() && counts < 2) {
        const Line& line = lines[position++];
        int value = 0;
        if (line.fields.size() >= 2 && isInt(line.fields[1], &value) && value >= 1) ++counts;
    }
    data = EigenData();
    while (position < lines.size()) {
        const Line& header = lines[position++];
        ModeShape shape;
        isInt(header.fields[0], &shape.number);
        if (!realField(header, 1, path, shape.omega, messages) ||
            !realField(header, 2, path, shape.modalMass, messages))
            return false;
        // A lookup by number returns the first match, so a second mode of the same number could
        // never be reached.
        if (data.mode(shape.number)) {
            messages +=
                path +
                QString(": L.%1: mode %2 is given twice.").arg(header.number).arg(shape.number);
            return false;
        }
        std::vector<int> ids;
        // Each mode is a header followed by one line per node: with 4 nodes a block takes 5 lines,
        // and `position` then stands on the next header.
        for (int n = 0; n < nodeCount; ++n) {
            const Line& line = lines[position++];
            int id = 0;
            isInt(line.fields[0], &id);
            ids.push_back(id);
            Vector3 row{};
            for (int c = 0; c < 3; ++c)
                if (!realField(line, c + 1, path, row[size_t(c)], messages)) return false;
            shape.rows.push_back(row);
        }
        // The first mode sets the node list for all. The comparison includes the order, since row
        // i of every shape must belong to nodes[i].
        if (data.modes.empty()) {
            data.nodes = ids;
        } else if (ids != data.nodes) {
            messages += path + QString(": L.%1: mode %2 lists other nodes than mode %3.")
                                   .arg(header.number)
                                   .arg(shape.number)
                                   .arg(data.modes.front().number);
            return false;
        }
        data.modes.push_back(std::move(shape));
    }
    if (data.modes.empty()) {
        messages += path + ": " + QString("the file holds no mode.");
        return false;
    }
    return true;
}

bool readDisp(const QString& path, DispData& data, QString& messages) {
    // The check is a member of the project class and takes no path, so a temporary project carries
    // the file name to it.
    Mprj probe;
    probe.setDispFile(path);
    int nodeCount = 0;
    if (path.isEmpty()) {
        messages += Util::errorText(9, QString(), 0, 0, "DISP file");
        return false;
    }
    if (!probe.checkDispFile(messages, nodeCount)) return false;
    std::vector<Line> lines;
    if (!significantLines(path, lines, messages)) return false;
    data = DispData();
    // Starts at 1 to pass the heading; field 0 is the node and fields 1 to 3 its displacement,
    // stored at the same index in `nodes` and `rows`.
    for (size_t i = 1; i < lines.size(); ++i) {
        int id = 0;
        isInt(lines[i].fields[0], &id);
        Vector3 row{};
        for (int c = 0; c < 3; ++c)
            isReal(lines[i].fields[c + 1], &row[size_t(c)]);
        data.nodes.push_back(id);
        data.rows.push_back(row);
    }
    if (data.nodes.empty()) {
        messages += path + ": " + QString("the file holds no node.");
        return false;
    }
    return true;
}

bool readCap(const QString& path, CapData& data, QString& messages) {
    if (path.isEmpty()) {
        messages += Util::errorText(9, QString(), 0, 0, "CAP file");
        return false;
    }
    CapTable table;
    if (!readCapTable(path, messages, &table, true)) return false;
    data = CapData();
    // Sorts the columns into two groups. A coordinate column carries its mode number in the second
    // header; any other column names a pair of conductors.
    for (int c = 0; c < table.headers.size(); ++c) {
        if (!table.coordinates[c]) {
            data.first << table.headers[c];
            data.second << table.seconds[c];
            continue;
        }
        int mode = 0;
        isInt(table.seconds[c], &mode);
        // Each mode may have one coordinate column, so that a mode number points to a single place
        // in every point.
        if (data.modes.contains(mode)) {
            messages += path + QString(": mode %1 has two coordinate columns.").arg(mode);
            return false;
        }
        data.modes << mode;
    }
    // Splits each row the way the headers were split, keeping column order, so point[k] belongs to
    // modes[k] and values[j] to first[j] and second[j]. With two coordinate columns and one
    // capacitance, the row 1e-6, 2e-6, 3e-15 gives the point (1e-6, 2e-6) and the value 3e-15.
    for (const QList<double>& row : table.values) {
        std::vector<double> point, values;
        for (int c = 0; c < row.size(); ++c)
            (table.coordinates[c] ? point : values).push_back(row[c]);
        data.points.push_back(point);
        data.values.push_back(values);
    }
    if (data.points.empty()) {
        messages += path + ": " + QString("the file holds no data line.");
        return false;
    }
    return true;
}

// The text is converted to bytes beforehand, so the callback can compare the count written with
// the full size and report a short write as a failure.
bool writeWhole(const QString& path, const QString& text, QString& messages) {
    if (path.isEmpty()) {
        messages += "the project names no file to write.";
        return false;
    }
    const QByteArray bytes = text.toLocal8Bit();
    QString reason;
    if (saveFileWhole(
            path, [&](QIODevice& file) { return file.write(bytes) == bytes.size(); }, nullptr,
            false, &reason))
        return true;
    // In the scripts' words: the file and the system's reason.
    messages += path + ": cannot be written: " + (reason.isEmpty() ? "write failed" : reason);
    return false;
}

// Writes one line per mode in the order of `result`: number, contribution, angular frequency,
// modal mass, scale.
bool writeCont(const QString& path, const std::vector<Contribution>& result, QString& messages) {
    QString text = "* contribution [m] of each mode under the test load, angular frequency "
                   "[rad/s], modal mass [kg], scaling coefficient [m]\n$$CONT\n";
    for (const Contribution& c : result)
        text += QString("%1,%2,%3,%4,%5\n")
                    .arg(c.number)
                    .arg(exact(c.contribution), exact(c.omega), exact(c.modalMass), exact(c.scale));
    return writeWhole(path, text, messages);
}

// The order of the lines matters to readCapFit: the three shape lines, then each PAIR followed
// directly by its TERM lines. Orders 2,1 give (2+1)*(1+1) = 6 terms per pair, and term 3 is
// written with the exponents 1,1.
bool writeCapFit(const QString& path, const CapFit& fit, QString& messages) {
    auto join = [](const auto& values, auto text) {
        QStringList parts;
        for (const auto& value : values)
            parts << text(value);
        return parts.join(',');
    };
    auto integer = [](int value) { return QString::number(value); };
    QString text = "* capacitance of each conductor pair: sum over the terms of coefficient [F] "
                   "times the product of (q_k / s_k)^e_k\n$$CCOEF\n";
    text += "MODES," + join(fit.modes, integer) + "\n";
    text += "ORDERS," + join(fit.orders, integer) + "\n";
    text += "SCALES," + join(fit.scales, exact) + "\n";
    for (const CapFit::Pair& pair : fit.pairs) {
        // The names and numbers go into one arg call, which fills all the places in a single pass,
        // so a conductor name containing "%3" is not taken for a place to fill.
        text += QString("PAIR,%1,%2,%3,%4\n")
                    .arg(pair.first, pair.second, exact(pair.rms), exact(pair.maxError));
        for (int t = 0; t < fit.termCount(); ++t)
            text += "TERM," + join(fit.exponents(t), integer) + "," +
                    exact(pair.coefficients[size_t(t)]) + "\n";
    }
    return writeWhole(path, text, messages);
}

// Reads line by line, with `shape` telling whether the first PAIR has fixed the modes, orders and
// scales. Before that a repeated shape line replaces the earlier one; afterwards it is refused.
// TERM lines go to the latest pair.
bool readCapFit(const QString& path, CapFit& fit, QString& messages) {
    if (path.isEmpty()) {
        messages += Util::errorText(9, QString(), 0, 0, "CCOEF file");
        return false;
    }
    std::vector<Line> lines;
    if (!significantLines(path, lines, messages)) return false;
    if (lines.empty() || lines[0].fields.join(',') != "$$CCOEF") {
        messages += Util::errorText(1, path, 0, 0, "CCOEF");
        return false;
    }
    fit = CapFit();
    bool shape = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const QString& key = line.fields[0];
        const int n = int(line.fields.size());
        // Returns false so that a caller can report the fault and leave in one statement; `column`
        // counts from 1, the keyword being column 1.
        auto bad = [&](int column) {
            messages += Util::errorText(0, path, line.number, column);
            return false;
        };
        auto shapeFirst = [&] {
            messages += path + QString(": L.%1: MODES, ORDERS and SCALES must come first "
                                       "with one value per mode.")
                                   .arg(line.number);
            return false;
        };
        // The shape is fixed by the first pair: a later shape line would change the count of
        // terms the pairs already hold.
        if (shape && (key == "MODES" || key == "ORDERS" || key == "SCALES")) return shapeFirst();
        if (key == "MODES" || key == "ORDERS") {
            QList<int>& list = key == "MODES" ? fit.modes : fit.orders;
            list.clear();
            for (int c = 1; c < n; ++c) {
                int value = 0;
                // An order of 0 is allowed and leaves the capacitance independent of that mode. A
                // repeated mode number is refused.
                if (!isInt(line.fields[c], &value) || (key == "ORDERS" && value < 0) ||
                    (key == "MODES" && list.contains(value)))
                    return bad(c + 1);
                list << value;
            }
        } else if (key == "SCALES") {
            fit.scales.clear();
            for (int c = 1; c < n; ++c) {
                double value = 0;
                // Coordinates are divided by their scale, so zero must not get through; written as
                // !(value > 0), the test also catches NaN.
                if (!isReal(line.fields[c], &value) || !(value > 0) || !std::isfinite(value))
                    return bad(c + 1);
                fit.scales.push_back(value);
            }
        } else if (key == "PAIR") {
            if (!shape) {
                shape = fit.modes.size() == fit.orders.size() &&
                        fit.modes.size() == qsizetype(fit.scales.size());
                if (!shape) return shapeFirst();
                // Each term has a line of its own, so the file bounds the count.
                long long terms = 1;
                // The product is tested after every factor, so it stops growing as soon as it
                // passes the line count and cannot overflow. Orders 2,1 give 3, then 6; a file of
                // 5 significant lines is refused at the second factor.
                for (int order : fit.orders)
                    if ((terms *= order + 1LL) > qint64(lines.size())) {
                        messages += path + QString(": L.%1: the orders ask for more terms than "
                                                   "the file holds.")
                                               .arg(line.number);
                        return false;
                    }
            }
            if (n < 5) {
                messages += Util::errorText(8, path, line.number);
                return false;
            }
            CapFit::Pair pair;
            pair.first = line.fields[1];
            pair.second = line.fields[2];
            if (!isReal(line.fields[3], &pair.rms)) return bad(4);
            if (!isReal(line.fields[4], &pair.maxError)) return bad(5);
            fit.pairs.push_back(pair);
        } else if (key == "TERM") {
            if (fit.pairs.empty()) {
                messages += Util::errorText(7, path, line.number, 0, "PAIR");
                return false;
            }
            const int k = int(fit.modes.size());
            // The keyword, one exponent per mode and the coefficient: with 2 modes a TERM line has
            // 4 fields.
            if (n != k + 2) {
                messages += Util::errorText(4, path, line.number);
                return false;
            }
            CapFit::Pair& pair = fit.pairs.back();
            // A term's index is the number of coefficients the pair already holds, so position in
            // the file decides it. The exponents on the line are a cross-check: with orders 2,1
            // the fourth TERM must read 1,1, and a swapped or left-out line is caught here.
            const int term = int(pair.coefficients.size());
            if (term >= fit.termCount()) {
                messages +=
                    path + QString(": L.%1: more terms than the orders allow.").arg(line.number);
                return false;
            }
            const std::vector<int> expected = fit.exponents(term);
            for (int c = 0; c < k; ++c) {
                int value = -1;
                if (!isInt(line.fields[c + 1], &value) || value != expected[size_t(c)])
                    return bad(c + 2);
            }
            double coefficient = 0;
            if (!isReal(line.fields[k + 1], &coefficient) || !std::isfinite(coefficient))
                return bad(k + 2);
            pair.coefficients.push_back(coefficient);
        } else {
            messages += Util::errorText(3, path, line.number);
            return false;
        }
    }
    // Too many terms are refused as they are read, but too few show only once the file has ended.
    // Without this test, code that goes through termCount() coefficients, as writeCapFit does,
    // would run past the end.
    for (const CapFit::Pair& pair : fit.pairs)
        if (int(pair.coefficients.size()) != fit.termCount()) {
            messages +=
                path + QString(": the pair %1-%2 lacks terms.").arg(pair.first, pair.second);
            return false;
        }
    if (fit.pairs.empty()) {
        messages += path + ": " + QString("the file holds no pair.");
        return false;
    }
    return true;
}

} // namespace dravik::engine
