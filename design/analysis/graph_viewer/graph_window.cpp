#include "design/analysis/graph_viewer/graph_window.h"

#include <qcustomplot.h>

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QToolBar>

GraphWindow::GraphWindow(const GraphData& data, GraphLayout layout, const QString& csvPath)
    : m_data(data), m_layout(layout), m_plot(new QCustomPlot(this)) {
    setWindowTitle(QStringLiteral("%1 - %2").arg(data.title, QFileInfo(csvPath).fileName()));
    setCentralWidget(m_plot);
    QToolBar* tools = addToolBar(tr("Graph"));
    QAction* fitAction = tools->addAction(tr("Fit"), this, &GraphWindow::fit);
    fitAction->setShortcut(QKeySequence(Qt::Key_Home));
    QAction* saveAction = tools->addAction(tr("Save As..."), this, &GraphWindow::saveAs);
    saveAction->setShortcut(QKeySequence::SaveAs);
    buildGraph(*m_plot, m_data, m_layout);
    resize(900, layout == GraphLayout::Frequency ? 760 : 560);
}

void GraphWindow::fit() {
    buildGraph(*m_plot, m_data, m_layout);
    m_plot->replot();
}

void GraphWindow::saveAs() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Graph"), QString(),
                                                      tr("PNG image (*.png);;PDF document (*.pdf)"));
    if (path.isEmpty()) return;
    if (!savePlot(*m_plot, path, m_plot->width(), m_plot->height()))
        QMessageBox::critical(this, tr("Velmora Graph"), tr("Failed to save the graph (%1).").arg(path));
}

bool savePlot(QCustomPlot& plot, const QString& path, int width, int height) {
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return plot.savePdf(path, width, height);
    return plot.savePng(path, width, height);
}
