#pragma once

#include "design/analysis/graph_viewer/graph_plot.h"

#include <QMainWindow>

class QCustomPlot;

// The graph viewer's window: the plot (drag to pan, wheel to zoom), "Fit" to show all of it
// again and "Save As..." to write it as PNG or PDF.
class GraphWindow : public QMainWindow {
    Q_OBJECT
public:
    GraphWindow(const GraphData& data, GraphLayout layout, const QString& csvPath);
    QCustomPlot* plot() const { return m_plot; }

public slots:
    void fit();
    void saveAs();

private:
    GraphData m_data;
    GraphLayout m_layout;
    QCustomPlot* m_plot;
};

// Writes the plot as PDF when the path ends in ".pdf", else as PNG; false when writing fails.
bool savePlot(QCustomPlot& plot, const QString& path, int width, int height);
