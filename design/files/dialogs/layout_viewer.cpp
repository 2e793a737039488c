/*
 * Draws a LayoutDocument as a plan and as a side section, each into a pixmap that paintEvent
 * merely copies to the screen. A refresh calls startDrawing for a blank pixmap and the bounds,
 * then fitPlan for the pixel size of the plan, and maps layout units to that area with QPainter's
 * viewport and window. Layout y and z grow upwards but painter y grows downwards, hence flipY.
 * Both views share the plan fit, so widgets of equal size get the same horizontal scale.
 */
#include "design/files/dialogs/layout_viewer.h"

#include "design/files/layout_document.h"
#include "design/files/mask_layer.h"
#include "design/model/menv.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <vector>

QColor layoutLayerColour(int layer) {
    // A palette entry takes four consecutive settings: red, green, blue and alpha. Layer 15 gives
    // entry 2, which starts at COLOR_PALLET_0_R + 8; layers 12 and 25 share entry 12 with the
    // negative ones.
    const int i = layer < 0 ? 12 : layer % 13;
    const MEnv* settings = MEnv::instance();
    const int key = MEnv::COLOR_PALLET_0_R + 4 * i;
    return QColor::fromRgbF(float(settings->getDouble(key)), float(settings->getDouble(key + 1)),
                            float(settings->getDouble(key + 2)),
                            float(settings->getDouble(key + 3)));
}

LayoutViewer::LayoutViewer(QWidget* parent) : QWidget(parent) {
    QPalette p = palette();
    p.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::black, Qt::SolidPattern));
    setPalette(p);
    setAutoFillBackground(true);
}

void LayoutViewer::setLayout(LayoutDocument* layout) {
    // Kept by pointer and read again on later refreshes and resizes, so the document must stay
    // alive until another one, or null, is set.
    m_layout = layout;
    refresh();
}

void LayoutViewer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap);
}

void LayoutViewer::resizeEvent(QResizeEvent*) { refresh(); }

bool LayoutViewer::startDrawing() {
    if (!m_layout) return false;
    // A zero-sized pixmap would be null, and QPainter cannot paint on it.
    m_pixmap = QPixmap(std::max(1, width()), std::max(1, height()));
    m_pixmap.fill(palette().color(QPalette::Window));
    m_layout->bounds(m_bounds[0], m_bounds[1], m_bounds[2], m_bounds[3], m_bounds[4],
                     m_bounds[5]);
    return true;
}

void LayoutViewer::fitPlan(double dx, double dy, int& wX, int& wY) const {
    const double w = width(), h = height();
    // An empty extent would divide by zero; it is drawn as one unit.
    dx = dx > 0.0 ? dx : 1.0;
    dy = dy > 0.0 ? dy : 1.0;
    // The side that fills up first sets the scale. In a 200 x 100 widget a 10 x 10 plan has h/dy =
    // 10 and w/dx = 20, so the height decides: wY = 90 and wX = 90.
    if (h / dy > w / dx) {
        wX = int(w * 0.9);
        wY = int(dy / dx * wX);
    } else {
        wY = int(h * 0.9);
        wX = int(dx / dy * wY);
    }
}

TopLayoutViewer::TopLayoutViewer(QWidget* parent)
    : LayoutViewer(parent), m_button(new QToolButton(this)) {
    m_button->setIcon(QIcon(QStringLiteral(":/Korvath/Resources/rotate.png")));
    m_button->move(0, 0);
    m_button->adjustSize();
    connect(m_button, &QToolButton::clicked, this, &TopLayoutViewer::rotate);
}

void TopLayoutViewer::rotate() {
    m_angle += 90;
    if (m_angle > 359) m_angle = 0;
    refresh();
    emit rotated(m_angle);
}

void TopLayoutViewer::refresh() {
    if (!startDrawing()) return;
    if (m_layout->figureCount() == 0) {
        update();
        return;
    }
    const double minX = m_bounds[0], minY = m_bounds[1], maxX = m_bounds[2], maxY = m_bounds[3];
    const double dx = maxX - minX, dy = maxY - minY;
    int wX = 0, wY = 0;
    fitPlan(dx, dy, wX, wY);
    QPainter painter(&m_pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setViewport((width() - wX) / 2, (height() - wY) / 2, wX, wY);
    // The window is the bounding box in flipped coordinates, with the flipped maxY as its top
    // edge. It takes whole numbers, and an extent below one becomes one so that the window is
    // never empty.
    painter.setWindow(int(minX), int(flipY(maxY)), std::max(1, int(dx)), std::max(1, int(dy)));
    const double cx = minX + dx / 2, cy = flipY(maxY) + dy / 2;
    // QPainter applies the last transform first: the plan's centre moves to the origin, the plan
    // turns, and it moves back.
    painter.translate(cx, cy);
    painter.rotate(m_angle);
    painter.translate(-cx, -cy);
    m_layout->forEachNode([&](FigureNode* node) {
        const Figure* f = node->figure;
        QPen pen(layoutLayerColour(f->layer()));
        // A cosmetic pen keeps its width in pixels; otherwise the window mapping would scale the
        // outlines.
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const LayoutPoint lo = f->minCorner(), hi = f->maxCorner();
        painter.drawRect(QRectF(lo.x, flipY(lo.y), hi.x - lo.x, flipY(hi.y) - flipY(lo.y)));
    });
    painter.end();
    update();
}

SideLayoutViewer::SideLayoutViewer(QWidget* parent) : LayoutViewer(parent), m_label(new QLabel(this)) {
    QPalette p = m_label->palette();
    p.setColor(QPalette::All, QPalette::WindowText, QColor(QStringLiteral("white")));
    m_label->setPalette(p);
    m_label->setFont(QFont(QStringLiteral("Times")));
}

void SideLayoutViewer::rotate(int angle) {
    m_angle = angle;
    refresh();
}

void SideLayoutViewer::refresh() {
    if (!startDrawing()) return;
    const double minX = m_bounds[0], minY = m_bounds[1], maxX = m_bounds[2], maxY = m_bounds[3];
    const double minZ = m_bounds[4], maxZ = m_bounds[5];
    const int W = width(), H = height();
    const bool empty = m_layout->figureCount() == 0;
    const double dx = empty ? 0.0 : maxX - minX, dy = empty ? 0.0 : maxY - minY;
    const double dz = empty ? 0.0 : maxZ - minZ;
    int wX = 0, wY = 0;
    fitPlan(dx, dy, wX, wY);
    const int vh = int(H * 0.9);
    const int top = (H - vh) / 2;
    const bool acrossY = m_angle % 180 != 0;
    QPainter painter(&m_pixmap);
    if (!empty) {
        if (acrossY) {
            painter.setViewport((W - wY) / 2, top, wY, vh);
        } else {
            painter.setViewport((W - wX) / 2, top, wX, vh);
        }
        const int windowLeft = acrossY ? int(minY) : int(minX);
        const int windowWidth = std::max(1, acrossY ? int(dy) : int(dx));
        if (std::fabs(dz) < 1e-6) {
            // A flat layout has no height to stretch: the window is as tall as the widget and puts
            // maxZ at its middle.
            painter.setWindow(windowLeft, int(H / 2 - maxZ), windowWidth, H);
            m_verticalScale = 1.0;
        } else {
            painter.setWindow(windowLeft, int(flipY(maxZ)), windowWidth, std::max(1, int(dz)));
            // Drawn height divided by the height dz would have at the plan's scale. In a 200 x 200
            // widget with dx = dy = 100 and dz = 10, wX and vh are both 180, which gives 180 / (10
            // / 100 * 180) = 10.
            m_verticalScale = acrossY ? vh / (dz / std::max(dy, 1e-12) * wY)
                                      : vh / (dz / std::max(dx, 1e-12) * wX);
        }
        // Adding 4 brings negative angles into 0..3: -90 gives -1, then 3.
        const int d = ((m_angle / 90) % 4 + 4) % 4;
        std::vector<FigureNode*> tops;
        for (FigureNode* n = m_layout->root()->firstChild; n; n = n->next) tops.push_back(n);
        auto farFirst = [d](const FigureNode* a, const FigureNode* b) {
            switch (d) {
            case 0: return figureGreaterByY(a->figure, b->figure);
            case 1: return figureLessByX(a->figure, b->figure);
            case 2: return figureLessByY(a->figure, b->figure);
            default: return figureGreaterByX(a->figure, b->figure);
            }
        };
        // Later figures paint over earlier ones, so the order depends on the viewing side. Sorting
        // a copy of the pointers leaves the document's order alone.
        std::sort(tops.begin(), tops.end(), farFirst);
        const double thin = dz / 1000.0;
        const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
        auto heightOf = [&](int layer) {
            return m_layout->hasLayer(layer) ? m_layout->layer(layer).height() : 0.0;
        };
        std::function<void(const FigureNode*, double)> drawNode = [&](const FigureNode* node,
                                                                      double base) {
            const Figure* f = node->figure;
            const LayoutPoint lo = f->minCorner(), hi = f->maxCorner();
            double x1 = lo.x, x2 = hi.x;
            if (d == 1) {
                x1 = lo.y;
                x2 = hi.y;
            } else if (d == 2) {
                // From this side x runs the other way and is mirrored about the centre: with
                // bounds 0 to 100, a figure from 10 to 30 runs from 90 to 70.
                x1 = 2 * cx - lo.x;
                x2 = 2 * cx - hi.x;
            } else if (d == 3) {
                x1 = 2 * cy - lo.y;
                x2 = 2 * cy - hi.y;
            }
            QColor colour = layoutLayerColour(f->layer());
            double z = base;
            if (m_layout->hasLayer(f->layer())) {
                for (const MaskLayer* m : m_layout->layer(f->layer()).maskLayers()) {
                    const double t = m->thickness();
                    if (t <= thin) {
                        // A sheet of at most a thousandth of the total height becomes a line, so
                        // that it stays visible. Below a thickness of one int(t) is 0, and a pen
                        // of width 0 is drawn one pixel wide.
                        QPen pen(colour, std::max(0, int(t)));
                        pen.setCapStyle(Qt::FlatCap);
                        painter.setPen(pen);
                        painter.drawLine(QPointF(x1, flipY(z + t)), QPointF(x2, flipY(z)));
                    } else {
                        painter.fillRect(QRectF(x1, flipY(z + t), x2 - x1, flipY(z) - flipY(z + t)),
                                         colour);
                    }
                    z += t;
                    colour = colour.darker(120);
                }
            }
            // Children stand on this figure's stack, so they start at the z reached above. A
            // figure whose layer the document lacks adds no height.
            for (const FigureNode* c = node->firstChild; c; c = c->next) drawNode(c, z);
        };
        for (const FigureNode* n : tops) drawNode(n, heightOf(n->figure->layer()));
    } else {
        m_verticalScale = 1.0;
    }
    painter.end();
    m_label->setText(QStringLiteral("Z x %1").arg(m_verticalScale, 0, 'g', 6));
    m_label->adjustSize();
    m_label->move(W - m_label->width() - 2, 2);
    update();
}
