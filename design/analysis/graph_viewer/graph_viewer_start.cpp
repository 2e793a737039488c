/*
 * Runs the viewer from its command line: it takes out the export option, reads the CSV, checks the
 * remaining numbers against it, and then writes a picture or opens a window. A failed step returns
 * through refuse, so no plot is built from input that did not pass. Whether an export file is
 * named decides both the kind of output and whether errors also appear in a message box.
 */
#include "design/analysis/graph_viewer/graph_viewer_start.h"

#include "design/analysis/graph_viewer/graph_window.h"

#include "common/japanese_texts.h"

#include <qcustomplot.h>

#include <QMessageBox>
#include <QTranslator>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kFailed = 2;

// Returns the exit code so that callers can report and leave in one statement. The message box
// waits for a click, so an export run must pass false.
int refuse(const QString& message, bool window) {
    std::fprintf(stderr, "velmora-graph: %s\n", qPrintable(message));
    if (window)
        QMessageBox::critical(nullptr, QCoreApplication::translate("GraphWindow", "Velmora Graph"),
                              message);
    return kFailed;
}

} // namespace

int runGraphViewer(const QString& programFolder, QStringList arguments,
                   const GraphEventLoop& loop) {
    // The translators leave the application when they go out of scope.
    QTranslator translator;
    QTranslator qtTexts;
    velmora::installJapaneseTexts(translator, qtTexts, QStringLiteral("korvath_ja"), programFolder);
    QString exportPath;
    const qsizetype option = arguments.indexOf(QStringLiteral("--export"));
    if (option >= 0) {
        exportPath = arguments.value(option + 1);
        // When the option is the last argument, value() has given an empty name and only one entry
        // is removed.
        arguments.remove(option, std::min<qsizetype>(2, arguments.size() - option));
        if (exportPath.isEmpty())
            return refuse(QStringLiteral("--export needs a file name"), false);
    }
    const bool window = exportPath.isEmpty();
    if (arguments.isEmpty())
        return refuse(QStringLiteral("usage: velmora-graph [--export FILE] CSV [numbers]"), window);
    const QString csv = arguments.takeFirst();
    GraphData data;
    GraphArguments layout;
    QString message;
    // takeFirst has left only the numbers for the parser. The first failure ends the test, so the
    // message is its own.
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
    // A layout given in the arguments wins over the one the data suggest.
    const GraphLayout kind = layout.layoutGiven         ? layout.layout
                             : complexFormOf(data) != 0 ? GraphLayout::Frequency
                                                        : GraphLayout::Plain;
    if (!window) {
        QCustomPlot plot;
        const int height = kind == GraphLayout::Frequency ? 760 : 560;
        plot.resize(900, height);
        buildGraph(plot, data, kind);
        // A legend of many columns widens the picture instead of squeezing the panels.
        const int width = std::max(900, 700 + graphLegendWidth(plot));
        // Only the width changes, since the legend was wrapped for this height. A legend 350
        // pixels wide gives 1050; up to 200 the picture stays at 900.
        plot.resize(width, height);
        QString reason;
        return savePlot(plot, exportPath, width, height, &reason)
                   ? 0
                   : refuse(QStringLiteral("cannot write %1: %2").arg(exportPath, reason), false);
    }
    GraphWindow graph(data, kind, csv);
    graph.show();
    return loop(graph);
}
