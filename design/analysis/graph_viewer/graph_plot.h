#pragma once

#include "design/analysis/graph_data.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QCustomPlot;

// How the graph data dialog says the CSV is laid out (the numbers after the CSV path).
enum class GraphLayout {
    Plain,      // a DC sweep or a transient: one panel over the scale
    Frequency,  // an AC result: magnitude and phase (or real and imaginary parts) over frequency
    SweptTime,  // a swept transient: each block with its own time column
};

struct GraphArguments {
    int nameLine = 0;  // 1-based line of the column names; 0 when not given
    GraphLayout layout = GraphLayout::Plain;
    bool layoutGiven = false;
};

// The numbers after the CSV path: the column-name line, 1, then 0 (plain), 1 (AC, followed by
// the point count and the column count) or 2 (swept transient, followed by column triples).
// False with a message when a number is missing or is not one.
bool parseGraphArguments(const QStringList& numbers, GraphArguments& arguments, QString& message);

// Fills an empty plot: one panel, or two panels with linked frequency axes for an AC result;
// axes with ticks and units, a logarithmic frequency axis (and magnitude axis) where the values
// allow it, one curve per column with a legend of variables and sweep values, and the peaks
// marked with their Q values.
void buildGraph(QCustomPlot& plot, const GraphData& data, GraphLayout layout);

// What a peak of the curve says: "Q = 40.9"; "Q > N (grid-limited)" when the half-power band
// is narrower than three steps of the curve's grid at the peak, so that the grid and not the
// resonance decides the number (N is the peak's frequency over three such steps); "no Q" when
// the band was not found.
QString peakLabel(const GraphPeak& peak, const GraphCurve& curve);
// The curve's value at x, between its points along a straight line; the nearest end outside
// them.
double curveValueAt(const GraphCurve& curve, double x);

// The colours of the curves, in order: the n-th distinct variable and sweep value takes
// colour n modulo the count.
const QList<QColor>& curveColours();
