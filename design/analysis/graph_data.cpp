#include "design/analysis/graph_data.h"

#include <QFile>
#include <QStringList>

#include <cmath>

namespace {

QString unquoted(QString cell) {
    cell = cell.trimmed();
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
    QStringList lines;
    while (!file.atEnd()) {
        QString line = QString::fromLocal8Bit(file.readLine());
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines.append(line);
    }
    auto fault = [&](int line, const QString& what) {
        message = QStringLiteral("%1: L.%2: %3").arg(path).arg(line + 1).arg(what);
        return false;
    };
    if (lines.size() < 4 || lines.at(0).trimmed().isEmpty() || !lines.at(1).trimmed().isEmpty())
        return fault(0, QStringLiteral("not graph data: a title line and an empty line are "
                                       "expected first"));
    data.title = unquoted(lines.at(0));
    int at = 2;
    if (unquoted(lines.at(at).section(QLatin1Char(','), 0, 0)) == QLatin1String("Peaks:")) {
        for (at += 2; at < lines.size() && !lines.at(at).trimmed().isEmpty(); ++at)
            readPeak(lines.at(at), data.peaks);
        ++at;
    }
    if (lines.size() < at + 2) return fault(at, QStringLiteral("the column names and units are missing"));
    data.nameLine = at + 1;
    const QStringList names = lines.at(at).split(QLatin1Char(','));
    const QStringList units = lines.at(at + 1).split(QLatin1Char(','));
    const int columns = int(names.size());
    data.scaleName = unquoted(names.at(0));
    data.scaleUnit = unitOf(units.value(0));
    if (columns < 2 || data.scaleName.isEmpty())
        return fault(at, QStringLiteral("a scale column and at least one curve are expected"));
    if (units.size() != columns)
        return fault(at + 1, QStringLiteral("%1 units for %2 columns").arg(units.size()).arg(columns));

    // Each column's values, NaN where a row leaves it empty.
    QVector<QVector<double>> values(columns);
    for (int row = at + 2; row < lines.size(); ++row) {
        if (lines.at(row).trimmed().isEmpty()) continue;
        const QStringList cells = lines.at(row).split(QLatin1Char(','));
        if (cells.size() > columns)
            return fault(row, QStringLiteral("%1 cells for %2 columns").arg(cells.size()).arg(columns));
        for (int c = 0; c < columns; ++c) {
            const QString cell = c < cells.size() ? cells.at(c).trimmed() : QString();
            double value = std::nan("");
            if (!cell.isEmpty() && !number(cell, value))
                return fault(row, QStringLiteral("column %1: %2 is not a number").arg(c + 1).arg(cell));
            values[c].append(value);
        }
    }
    int scaleColumn = 0;
    for (int c = 1; c < columns; ++c) {
        const QString name = unquoted(names.at(c));
        if (name == data.scaleName) {
            scaleColumn = c;
            continue;
        }
        GraphCurve curve;
        curve.name = name;
        curve.unit = unitOf(units.at(c));
        const QVector<double>& x = values.at(scaleColumn);
        const QVector<double>& y = values.at(c);
        for (int i = 0; i < y.size(); ++i)
            if (std::isfinite(x.at(i)) && std::isfinite(y.at(i))) {
                curve.x.append(x.at(i));
                curve.y.append(y.at(i));
            }
        data.curves.append(curve);
    }
    return true;
}

int complexFormOf(const GraphData& data) {
    for (const GraphCurve& curve : data.curves) {
        if (curve.name.startsWith(QLatin1String("Mag(")) || curve.name.startsWith(QLatin1String("Ph(")))
            return 2;
        if (curve.name.startsWith(QLatin1String("Re(")) || curve.name.startsWith(QLatin1String("Im(")))
            return 1;
    }
    return 0;
}
