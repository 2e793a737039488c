// The graph viewer: "velmora-graph [--export FILE] CSV [numbers]" draws Korvath's graph data.
// The numbers are those the graph data dialog gives (column-name line, 1, layout, ...). With
// --export it writes the plot as PNG or PDF and ends; otherwise it shows a window. A file it
// cannot read as graph data ends it with exit code 2 after saying why.
#include "design/analysis/graph_viewer/graph_window.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace {

constexpr int kFailed = 2;

int refuse(const QString& message, bool window) {
    std::fprintf(stderr, "velmora-graph: %s\n", qPrintable(message));
    if (window) QMessageBox::critical(nullptr, QStringLiteral("Velmora Graph"), message);
    return kFailed;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    QString exportPath;
    const qsizetype option = arguments.indexOf(QStringLiteral("--export"));
    if (option >= 0) {
        exportPath = arguments.value(option + 1);
        arguments.remove(option, std::min<qsizetype>(2, arguments.size() - option));
        if (exportPath.isEmpty()) return refuse(QStringLiteral("--export needs a file name"), false);
    }
    const bool window = exportPath.isEmpty();
    if (arguments.isEmpty())
        return refuse(QStringLiteral("usage: velmora-graph [--export FILE] CSV [numbers]"), window);
    const QString csv = arguments.takeFirst();
    GraphData data;
    GraphArguments layout;
    QString message;
    if (!readGraphData(csv, data, message) || !parseGraphArguments(arguments, layout, message))
        return refuse(message, window);
    if (layout.nameLine != 0 && layout.nameLine != data.nameLine)
        return refuse(QStringLiteral("%1: the column names stand on line %2, not on line %3 as "
                                     "the arguments say")
                          .arg(csv)
                          .arg(data.nameLine)
                          .arg(layout.nameLine),
                      window);
    bool points = false;
    for (const GraphCurve& curve : data.curves)
        points = points || !curve.x.isEmpty();
    if (!points) return refuse(QStringLiteral("%1: the graph data hold no point").arg(csv), window);
    const GraphLayout kind = layout.layoutGiven ? layout.layout
                             : complexFormOf(data) != 0 ? GraphLayout::Frequency
                                                        : GraphLayout::Plain;
    if (!window) {
        QCustomPlot plot;
        const int height = kind == GraphLayout::Frequency ? 760 : 560;
        plot.resize(900, height);
        buildGraph(plot, data, kind);
        return savePlot(plot, exportPath, 900, height)
                   ? 0
                   : refuse(QStringLiteral("cannot write %1").arg(exportPath), false);
    }
    GraphWindow graph(data, kind, csv);
    graph.show();
    return QApplication::exec();
}
