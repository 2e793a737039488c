#pragma once

#include "design/analysis/graph_viewer/graph_plot.h"

#include <QMainWindow>

class QCustomPlot;
class QListWidget;

// The graph viewer's window: the plot (drag to pan, wheel to zoom) with the legend listed beside
// it, scrolling when it is long, so that the window fits the screen at any number of curves;
// "Fit" shows all of the plot again and "Save As..." writes it as PNG or PDF with its legend.
class GraphWindow : public QMainWindow {
    Q_OBJECT
public:
    GraphWindow(const GraphData& data, GraphLayout layout, const QString& csvPath);
    QCustomPlot* plot() const { return m_plot; }
    QListWidget* legend() const { return m_legend; }

    // Writes what the window shows, the axes as dragged and zoomed, as a picture with the legend
    // beside the panels; false with the system's reason when the file can't be written (the old
    // file then stays).
    bool savePicture(const QString& path, QString* reason);

public slots:
    void fit();
    void saveAs();

private:
    GraphData m_data;
    GraphLayout m_layout;
    QCustomPlot* m_plot;
    QListWidget* m_legend;
};

// Writes the plot as PDF when the path ends in ".pdf", else as PNG, whole or not at all: false
// with the reason when the picture can't be drawn or the file can't be written, and the old file
// stays as it was.
bool savePlot(QCustomPlot& plot, const QString& path, int width, int height, QString* reason);
