#pragma once

#include <QString>
#include <QVector>

// Korvath's graph data read back from the CSV the graph data dialog writes: the graph viewer
// draws it, the optimizer compares simulated data with a target in this layout.

// One curve: a named column with the values of its scale column (frequency, time or the swept
// value) beside it; points the column leaves empty are left out.
struct GraphCurve {
    QString name;
    QString unit;
    QVector<double> x;
    QVector<double> y;
};

// A line of the peak block; q is NaN where the file has no Q value.
struct GraphPeak {
    QString column;
    double x = 0;
    double y = 0;
    double q = 0;
};

struct GraphData {
    QString title;
    int nameLine = 0;  // 1-based line of the column names: 3, or more after a peak block
    QString scaleName;
    QString scaleUnit;
    QVector<GraphCurve> curves;
    QVector<GraphPeak> peaks;
};

// The layout: a title line, an empty line, an optional peak block that begins with "Peaks:"
// and ends with an empty line, the column names, the units (each "[unit]"), then one row per
// point. Column 0 is the scale; a later column with the same name is the scale of the columns
// after it (each block of a swept transient carries its own times). False with a message
// ("<path>: L.<n>: ...") when the file is not in this layout or a cell is not a number.
bool readGraphData(const QString& path, GraphData& data, QString& message);

// The form of complex columns in the data: 2 magnitude and phase ("Mag(", "Ph("), 1 real and
// imaginary parts ("Re(", "Im("), 0 neither.
int complexFormOf(const GraphData& data);
