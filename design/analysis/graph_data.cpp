/*
 * Reads a graph data CSV into curves and peaks. The file is taken strictly in order through one
 * line reader, which also keeps the line number used in error messages. The rows are first
 * gathered by column, and the curves are built only after the last row has been read, so a failed
 * read leaves no curves, though the title, names or peaks read so far may remain. Empty cells
 * travel as NaN until the curves are built, where they are dropped.
 */
#include "design/analysis/graph_data.h"

#include <QFile>
#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace {

QString unquoted(QString cell) {
    cell = cell.trimmed();
    // The length check keeps a lone quote, which both begins and ends the cell, from being taken
    // for a quoted text.
    if (cell.size() >= 2 && cell.startsWith(QLatin1Char('"')) && cell.endsWith(QLatin1Char('"')))
        cell = cell.mid(1, cell.size() - 2);
    return cell;
}

// "[V]" gives V.
QString unitOf(const QString& cell) {
    QString unit = unquoted(cell);
    if (unit.startsWith(QLatin1Char('[')) && unit.endsWith(QLatin1Char(']')))
        unit = unit.mid(1, unit.size() - 2);
    return unit;
}

bool number(const QString& text, double& value) {
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

// "name,x,y,q" of the peak block; a dash line or a malformed one gives no peak.
void readPeak(const QString& line, QVector<GraphPeak>& peaks) {
    const QStringList cells = line.split(QLatin1Char(','));
    GraphPeak peak;
    if (cells.size() < 4 || !number(cells.at(1), peak.x) || !number(cells.at(2), peak.y)) return;
    peak.column = unquoted(cells.at(0));
    // A peak without a Q value is kept; the failed conversion has already overwritten q, so NaN is
    // set here.
    if (!number(cells.at(3), peak.q)) peak.q = std::nan("");
    peaks.append(peak);
}

} // namespace

bool readGraphData(const QString& path, GraphData& data, QString& message) {
    data = GraphData();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        message = QStringLiteral("%1: cannot be read").arg(path);
        return false;
    }
    // Read line by line: graph data of a long run hold millions of rows. A line is read only up
    // to the bound, so that no line of a damaged file takes the memory of its whole length.
    constexpr qint64 kLineLimit = qint64(1) << 24;
    int lineNumber = 0;
    QByteArray bytes;
    bool overlong = false;
    // Gives the next line without its line end, or false at the end of the file or at an overlong
    // line. Once a line was too long, each later call fails without moving the line number, so the
    // fault is reported at the right line even when a caller notices it one call later.
    auto nextLine = [&]() {
        if (file.atEnd() || overlong) return false;
        bytes = file.readLine(kLineLimit + 2);
        ++lineNumber;
        if (bytes.size() > kLineLimit && !bytes.endsWith('\n')) {
            overlong = true;
            return false;
        }
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        return true;
    };
    // An overlong line takes precedence over the caller's text, because it is the real cause of
    // the missing line. Returns false so that callers can return its result directly.
    auto fault = [&](const QString& what) {
        message = QStringLiteral("%1: L.%2: %3")
                      .arg(path)
                      .arg(lineNumber)
                      .arg(overlong ? QStringLiteral("the line is longer than %1 bytes (%2...)")
                                          .arg(kLineLimit)
                                          .arg(QString::fromLocal8Bit(bytes.left(40)))
                                    : what);
        return false;
    };
    const QString notGraphData =
        QStringLiteral("not graph data: a title line and an empty line are expected first");
    if (!nextLine() || bytes.trimmed().isEmpty()) return fault(notGraphData);
    data.title = unquoted(QString::fromLocal8Bit(bytes));
    if (!nextLine() || !bytes.trimmed().isEmpty()) return fault(notGraphData);
    if (!nextLine()) return fault(QStringLiteral("the column names and units are missing"));
    if (unquoted(QString::fromLocal8Bit(bytes).section(QLatin1Char(','), 0, 0)) ==
        QLatin1String("Peaks:")) {
        nextLine();  // the heading of the peak columns
        // The loop also ends when the file does; the read after it then fails and reports the
        // missing names.
        while (nextLine() && !bytes.trimmed().isEmpty())
            readPeak(QString::fromLocal8Bit(bytes), data.peaks);
        if (!nextLine()) return fault(QStringLiteral("the column names and units are missing"));
    }
    data.nameLine = lineNumber;
    const QStringList names = QString::fromLocal8Bit(bytes).split(QLatin1Char(','));
    const int columns = int(names.size());
    data.scaleName = unquoted(names.at(0));
    if (columns < 2 || data.scaleName.isEmpty())
        return fault(QStringLiteral("a scale column and at least one curve are expected"));
    if (!nextLine()) return fault(QStringLiteral("the units are missing"));
    const QStringList units = QString::fromLocal8Bit(bytes).split(QLatin1Char(','));
    if (units.size() != columns)
        return fault(QStringLiteral("%1 units for %2 columns").arg(units.size()).arg(columns));
    data.scaleUnit = unitOf(units.value(0));

    // Each column's values, NaN where a row leaves it empty.
    QVector<QVector<double>> values(columns);
    // Each accepted row adds one value to every column, so the columns stay equally long and can
    // be read with a common index below.
    while (nextLine()) {
        if (bytes.trimmed().isEmpty()) continue;
        const QList<QByteArray> cells = bytes.split(',');
        // Every row has a cell for each column, empty where it has no value: a row with fewer is
        // cut off.
        if (cells.size() != columns)
            return fault(QStringLiteral("%1 cells for %2 columns").arg(cells.size()).arg(columns));
        for (int c = 0; c < columns; ++c) {
            const QByteArray cell = cells.at(c).trimmed();
            double value = std::nan("");
            if (!cell.isEmpty()) {
                char* end = nullptr;
                // The whole cell has to be consumed: "1.5V" stops after three of its four
                // characters and is refused.
                value = std::strtod(cell.constData(), &end);
                if (end != cell.constData() + cell.size() || !std::isfinite(value))
                    return fault(QStringLiteral("column %1: %2 is not a number")
                                     .arg(c + 1)
                                     .arg(QString::fromLocal8Bit(cell.left(40)) +
                                          (cell.size() > 40 ? QStringLiteral("...") : QString())));
            }
            values[c].append(value);
        }
    }
    // The row loop ends in the same way at the end of the file and at an overlong line; only this
    // check tells them apart.
    if (overlong) return fault(QString());
    int scaleColumn = 0;
    for (int c = 1; c < columns; ++c) {
        const QString name = unquoted(names.at(c));
        // With the names time, a, time, b, curve a is paired with column 0 and curve b with column
        // 2; the repeated time column makes no curve of its own.
        if (name == data.scaleName) {
            scaleColumn = c;
            continue;
        }
        GraphCurve curve;
        curve.name = name;
        curve.unit = unitOf(units.at(c));
        const QVector<double>& x = values.at(scaleColumn);
        const QVector<double>& y = values.at(c);
        curve.x.reserve(y.size());
        curve.y.reserve(y.size());
        for (int i = 0; i < y.size(); ++i)
            if (std::isfinite(x.at(i)) && std::isfinite(y.at(i))) {
                curve.x.append(x.at(i));
                curve.y.append(y.at(i));
            }
        data.curves.append(curve);
    }
    return true;
}

// The first curve with one of the four prefixes decides, so data that mix both forms are classed
// by the earlier column.
int complexFormOf(const GraphData& data) {
    for (const GraphCurve& curve : data.curves) {
        if (curve.name.startsWith(QLatin1String("Mag(")) || curve.name.startsWith(QLatin1String("Ph(")))
            return 2;
        if (curve.name.startsWith(QLatin1String("Re(")) || curve.name.startsWith(QLatin1String("Im(")))
            return 1;
    }
    return 0;
}
