// The graph viewer: "velmora-graph [--export FILE] CSV [numbers]" draws Korvath's graph data.
// The numbers are those the graph data dialog gives (column-name line, 1, layout, ...). With
// --export it writes the plot as PNG or PDF and ends; otherwise it shows a window. A file it
// cannot read as graph data ends it with exit code 2 after saying why.
#include "design/analysis/graph_viewer/graph_viewer_start.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return runGraphViewer(QCoreApplication::applicationDirPath(), application.arguments().mid(1),
                          [](GraphWindow&) { return QApplication::exec(); });
}
