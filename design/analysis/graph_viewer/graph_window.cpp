/*
 * Shows graph data in a window and renders the same graph to PNG or PDF. The window keeps its own
 * copy of the data and the layout, and the constructor, fit and savePicture all hand these to
 * buildGraph, so the three start from the same panels. saveAs asks for a path and calls
 * savePicture, which builds a second, off-screen plot and passes it to savePlot. savePlot draws
 * into memory and gives the bytes to saveBytesWhole only once the drawing has succeeded.
 */
#include "design/analysis/graph_viewer/graph_window.h"

#include "common/whole_file_save.h"

#include <qcustomplot.h>

#include <QAction>
#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>

#include <algorithm>

namespace {

// A short stretch of the curve's line, as the legend of a picture draws it.
QIcon penIcon(const QPen& pen) {
    QPixmap pixmap(40, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.drawLine(2, 7, 38, 7);
    return QIcon(pixmap);
}

} // namespace

GraphWindow::GraphWindow(const GraphData& data, GraphLayout layout, const QString& csvPath)
    : m_data(data), m_layout(layout), m_plot(new QCustomPlot), m_legend(new QListWidget) {
    setWindowTitle(QStringLiteral("%1 - %2").arg(data.title, QFileInfo(csvPath).fileName()));
    auto* split = new QSplitter(Qt::Horizontal);
    // The plot and the legend are created without a parent; the splitter takes them over here, and
    // the window takes over the splitter as its central widget.
    split->addWidget(m_plot);
    split->addWidget(m_legend);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    split->setChildrenCollapsible(false);
    setCentralWidget(split);
    m_legend->setIconSize(QSize(40, 14));
    m_legend->setSelectionMode(QAbstractItemView::NoSelection);
    m_legend->setFocusPolicy(Qt::NoFocus);
    for (const GraphLegendEntry& entry : graphLegend(data, layout))
        m_legend->addItem(new QListWidgetItem(penIcon(entry.pen), entry.label));
    QToolBar* tools = addToolBar(tr("Graph"));
    QAction* fitAction = tools->addAction(tr("Fit"), this, &GraphWindow::fit);
    fitAction->setShortcut(QKeySequence(Qt::Key_Home));
    QAction* saveAction = tools->addAction(tr("Save As..."), this, &GraphWindow::saveAs);
    saveAction->setShortcut(QKeySequence::SaveAs);
    buildGraph(*m_plot, m_data, m_layout, GraphLegendPlace::None);
    // The window's first size fits the screen it opens on, whatever the number of curves.
    QSize size(1140, layout == GraphLayout::Frequency ? 760 : 560);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    // An available area of 1280 by 800 bounds a Frequency window to 1140 by 720; the legend then
    // gets min(240, 285) = 240 pixels and the plot 900. A window 720 wide gives them 180 and 540.
    m_legend->setMinimumWidth(std::min(240, size.width() / 4));
    split->setSizes({size.width() - m_legend->minimumWidth(), m_legend->minimumWidth()});
    resize(size);
}

void GraphWindow::fit() {
    // Building again with the constructor's arguments replaces the ranges left by dragging and
    // zooming.
    buildGraph(*m_plot, m_data, m_layout, GraphLegendPlace::None);
    m_plot->replot();
}

bool GraphWindow::savePicture(const QString& path, QString* reason) {
    QCustomPlot picture;
    const int height = m_plot->height();
    picture.resize(m_plot->width(), height);
    buildGraph(picture, m_data, m_layout, GraphLegendPlace::Beside);
    const QList<QCPAxisRect*> shown = m_plot->axisRects();
    const QList<QCPAxisRect*> drawn = picture.axisRects();
    // Both plots are built from the same data and layout, so panels pair up by index. The ranges
    // are copied after buildGraph because the picture has no panels to set before it.
    for (qsizetype i = 0; i < shown.size() && i < drawn.size(); ++i)
        for (QCPAxis::AxisType type : {QCPAxis::atBottom, QCPAxis::atLeft})
            drawn[i]->axis(type)->setRange(shown[i]->axis(type)->range());
    // The panels keep the size they have in the window; the legend comes beside them.
    const int width = m_plot->width() + graphLegendWidth(picture);
    // The picture can be widened only now: the legend's width is measured on the finished picture.
    picture.resize(width, height);
    return savePlot(picture, path, width, height, reason);
}

void GraphWindow::saveAs() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Graph"), QString(),
                                                      tr("PNG image (*.png);;PDF document (*.pdf)"));
    // An empty path means that the dialog was cancelled, which is no error.
    if (path.isEmpty()) return;
    QString reason;
    if (!savePicture(path, &reason))
        QMessageBox::critical(this, tr("Velmora Graph"),
                              tr("Failed to save the graph (%1): %2").arg(path, reason));
}

bool savePlot(QCustomPlot& plot, const QString& path, int width, int height, QString* reason) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        // One page the size of the plot, a point per pixel.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch a dot is a point, so a plot of 1100 by 560 pixels fills a page of
        // 1100 by 560 points and the painter's window maps one to one.
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(width, height), QPageSize::Point),
                                         QPageLayout::Portrait, QMarginsF()));
        QCPPainter painter;
        if (painter.begin(&writer)) {
            // Each setMode call switches on one flag and leaves the others, so both modes hold
            // while the plot is drawn.
            painter.setMode(QCPPainter::pmVectorized);
            painter.setMode(QCPPainter::pmNoCaching);
            painter.setWindow(0, 0, width, height);
            plot.toPainter(&painter, width, height);
            // end() completes the document in the buffer, so its result decides whether the bytes
            // are worth saving.
            drawn = painter.end();
        }
    } else {
        drawn = plot.toPixmap(width, height).save(&buffer, "PNG");
    }
    if (!drawn) {
        if (reason) *reason = QCoreApplication::translate("GraphWindow", "the picture cannot be drawn");
        return false;
    }
    return saveBytesWhole(path, bytes, reason);
}
