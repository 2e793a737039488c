#pragma once

#include "design/view/canvas_core.h"
#include "design/view/draw_sink.h"
#include "design/view/model_painter.h"

#include <QOpenGLWidget>

#include <vector>

class QTimer;

// The OpenGL model view of one document inside the main window. It needs a compatibility-profile
// context (fixed-function drawing: display lists, logic-op rubber bands, line stipple). The view
// state, the tools and the input dispatch are CanvasCore's; this class adds the widget, the
// display lists and the painting.
class ModelCanvas : public QOpenGLWidget, public CanvasCore {
    Q_OBJECT

public:
    explicit ModelCanvas(QWidget* parent = nullptr, QWidget* shareWidget = nullptr,
                         Qt::WindowFlags flags = Qt::WindowFlags());
    ~ModelCanvas() override;

    // Sets the default surface format to a compatibility profile; call before QApplication.
    static void useCompatibilityProfile();

    void redraw() override;
    void paintWithoutRebuild() override;
    // Takes the widget's current size (once, at start-up).
    void setViewportSize();
    // Recomputes the depth range of the projection for the model extent.
    void updateProjection();
    // Pans so the point is in the middle of the view.
    void centerOn(const Vec3& point);
    void buildProjectionList();
    // Whether the last paint had a usable GL context.
    bool hasGlContext() const { return m_glReady; }

public slots:
    void OnTimer();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void overlayChanged() override { m_overlayDirty = true; }
    void projectionReset() override { m_projectionDirty = true; m_projectionCleared = true; }

private:
    void repaintNow(bool rebuild);
    void buildModelList();
    void compileOverlay();
    void compileProjection();
    void drawLabels(const std::vector<RecordingSink::Label>& labels, bool modelFrame);
    PaintContext paintContext() const;

    QTimer* m_scrollTimer = nullptr;
    bool m_rebuildOnPaint = true;
    bool m_overlayDirty = false;
    bool m_projectionDirty = false;
    bool m_projectionCleared = false;
    bool m_glReady = false;
    double m_near = 100;
    double m_far = -100;
    unsigned m_modelList = 0;
    unsigned m_gridList = 0;
    unsigned m_axisList = 0;
    unsigned m_overlayList = 0;
    unsigned m_projectionList = 0;
    std::vector<RecordingSink::Label> m_modelLabels;
};
