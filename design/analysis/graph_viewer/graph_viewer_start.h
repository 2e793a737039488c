// The graph viewer's start-up, called by main() and the tests.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class GraphWindow;

// Runs the event loop once the graph window is shown (QApplication::exec in the program).
using GraphEventLoop = std::function<int(GraphWindow&)>;

// After the application object exists: Korvath's Japanese translation "korvath_ja" from the
// program folder when it is there (the viewer's texts are Korvath's), with Qt's own, then the
// arguments "[--export FILE] CSV [numbers]" after the program name. With --export it writes the
// plot as PNG or PDF and returns 0; otherwise it shows the window and returns the loop's result.
// Graph data it cannot read, or a plot it cannot write, returns 2 after saying why on the error
// stream (and, with a window, in a message box).
int runGraphViewer(const QString& programFolder, QStringList arguments, const GraphEventLoop& loop);
