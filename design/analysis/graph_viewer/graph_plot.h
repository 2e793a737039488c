#pragma once

#include "design/analysis/graph_data.h"

#include <QList>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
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

// Where the legend of the curves goes: beside the panels, in as many columns as its entries need
// to fit the plot's height (a picture), or nowhere (the window lists the entries beside the plot).
enum class GraphLegendPlace { Beside, None };

// Fills a plot, emptied first: one panel, or two panels with linked frequency axes for an AC
// result; axes with ticks and units, a logarithmic frequency axis (and magnitude axis) where the
// values allow it, one curve per column, each variable and sweep value in a pen of its own, and
// the peaks marked with their Q values. The labels of the peaks are placed at every replot:
// inside their panel and clear of one another. A legend beside the panels is laid out for the
// plot's size at the call.
void buildGraph(QCustomPlot& plot, const GraphData& data, GraphLayout layout,
                GraphLegendPlace legend = GraphLegendPlace::Beside);

// The legend's width in pixels (0 without one), so that a picture can be made wide enough for
// the panels beside it.
int graphLegendWidth(const QCustomPlot& plot);

// One entry of the legend: a variable (with its sweep value) and its pen. Both parts of a
// complex variable share one entry and one pen.
struct GraphLegendEntry {
    QString label;
    QPen pen;
};
QList<GraphLegendEntry> graphLegend(const GraphData& data, GraphLayout layout);

// The pen of the n-th distinct variable and sweep value: a colour and a dash, no two alike at any
// count.
QPen curvePen(int index);

// What a peak of the curve says: "Q = 40.9"; "Q > N (grid-limited)" when the half-power band
// is narrower than three steps of the curve's grid at the peak, so that the grid and not the
// resonance decides the number (N is the peak's frequency over three such steps); "no Q" when
// the band was not found.
QString peakLabel(const GraphPeak& peak, const GraphCurve& curve);
// The curve's value at x, between its points along a straight line; the nearest end outside
// them.
double curveValueAt(const GraphCurve& curve, double x);

// Where labels of the given sizes stand in `panel` (pixels), each wanting to sit centred above
// its anchor: shifted sideways to stay inside, put below the anchor where the top is near, and
// stacked over (or under) the labels already placed where they would cover them; the highest
// anchors are placed first, none more than three rows from its place above or below its anchor.
// A label that finds no free place there gets an empty rectangle and is not drawn (its peak stays
// marked, its Q stays in the graph data).
QList<QRectF> placeLabels(const QList<QPointF>& anchors, const QList<QSizeF>& sizes,
                          const QRectF& panel);
