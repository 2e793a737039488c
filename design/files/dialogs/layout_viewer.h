#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class LayoutDocument;
class QLabel;
class QToolButton;

// The colour of a layout layer number from the settings palette: entry 12 for negative numbers
// (the anchor layer), else the number modulo 13.
QColor layoutLayerColour(int layer);

// A small preview of a layout drawn into an off-screen pixmap on every refresh and resize.
class LayoutViewer : public QWidget {
    Q_OBJECT

public:
    explicit LayoutViewer(QWidget* parent = nullptr);

    void setLayout(LayoutDocument* layout);
    LayoutDocument* layout() const { return m_layout; }
    const QPixmap& pixmap() const { return m_pixmap; }
    double flipY(double y) const { return height() - y; }

public slots:
    virtual void refresh() = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The pixmap recreated at the widget's size and filled; false without a layout.
    bool startDrawing();
    // The plan fitted to 90 % of the widget: pixel lengths of the x and y extents.
    void fitPlan(double dx, double dy, int& wX, int& wY) const;

    LayoutDocument* m_layout = nullptr;
    QPixmap m_pixmap;
    double m_bounds[6] = {};
};

// The layout from above; a button turns it in steps of 90 degrees.
class TopLayoutViewer : public LayoutViewer {
    Q_OBJECT

public:
    explicit TopLayoutViewer(QWidget* parent = nullptr);
    int angle() const { return m_angle; }
    QToolButton* rotateButton() const { return m_button; }

public slots:
    void refresh() override;
    void rotate();

signals:
    void rotated(int angle);

private:
    int m_angle = 0;
    QToolButton* m_button;
};

// A section of the layer stacks seen from the side the top view's angle selects, the vertical
// axis stretched to fill the widget; the stretch is printed in a corner.
class SideLayoutViewer : public LayoutViewer {
    Q_OBJECT

public:
    explicit SideLayoutViewer(QWidget* parent = nullptr);
    int angle() const { return m_angle; }
    double verticalScale() const { return m_verticalScale; }
    QLabel* scaleLabel() const { return m_label; }

public slots:
    void refresh() override;
    void rotate(int angle);

private:
    int m_angle = 0;
    double m_verticalScale = 1.0;
    QLabel* m_label;
};
