#pragma once

#include "design/model/vec3.h"

#include <QString>
#include <QWidget>

#include <functional>

class ModelFrame;

// What the main window needs of the 3-D model view. The view subsystem installs a factory that
// makes its OpenGL view; until then the window gets a PlainCanvas, which keeps the view state
// without drawing anything.
class CanvasView {
public:
    // Mouse-tool modes.
    enum Mode { kNone = -1, kSelect = 0, kSlide, kZoom, kRotate, kCenter, kPart, kProbe };

    virtual ~CanvasView() = default;
    virtual QWidget* widget() = 0;
    virtual void setFrame(ModelFrame* frame) = 0;

    virtual void redraw() = 0;
    virtual void paintWithoutRebuild() = 0;
    // New document: zoom, pan and grid back to their start; with full also the CAD projection
    // (the view then calls ModelFrame::clearCadOutline).
    virtual void resetView(bool full) = 0;
    virtual void setViewportSize() = 0;
    virtual void updateProjection() = 0;
    virtual void viewSize(double& width, double& height) const = 0;
    virtual void centerOn(const Vec3& point) = 0;
    virtual void setZoom(const Vec3& zoom) = 0;
    // The new zoom with the model point in the middle of the view kept there.
    virtual void setZoomAboutCentre(const Vec3& zoom) = 0;
    virtual Vec3 zoom() const = 0;
    virtual Vec3 center() const = 0;

    virtual void drawGrid() = 0;
    virtual void enlargeZoomForGrid() = 0;
    virtual void setGridAutomatic(bool automatic) = 0;
    virtual void setGridSize(double spacing, int kind) = 0;

    virtual bool isProjectionShown() const = 0;
    virtual void setProjectionShown(bool shown) = 0;
    virtual void buildProjectionList() = 0;

    // Mode -1 removes the tool; a mode and type without a tool leaves none.
    virtual void setTool(int mode, int elementType) = 0;
    virtual int toolMode() const = 0;
    virtual int toolElemKind() const = 0;
    // Plane 0 XY, 1 YZ, 2 XZ of the window's document.
    virtual void setWorkingPlane(int plane) = 0;
};

// Translated name of a mouse-tool mode.
QString mouseModeLabel(int mode);

using CanvasFactory = std::function<CanvasView*(QWidget* parent)>;
// Installs the view subsystem's factory; an empty one goes back to PlainCanvas.
void setCanvasFactory(CanvasFactory factory);
CanvasView* createCanvas(QWidget* parent);

// Stand-in view: remembers zoom, centre, tool and switches; draws a plain background.
class PlainCanvas : public QWidget, public CanvasView {
    Q_OBJECT

public:
    explicit PlainCanvas(QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    void setFrame(ModelFrame* frame) override { m_frame = frame; }
    void redraw() override;
    void paintWithoutRebuild() override { update(); }
    void resetView(bool full) override;
    void setViewportSize() override {}
    void updateProjection() override {}
    void viewSize(double& width, double& height) const override;
    void centerOn(const Vec3& point) override { m_center = point; }
    void setZoom(const Vec3& zoom) override;
    void setZoomAboutCentre(const Vec3& zoom) override { setZoom(zoom); }
    Vec3 zoom() const override { return m_zoom; }
    Vec3 center() const override { return m_center; }
    void drawGrid() override {}
    void enlargeZoomForGrid() override {}
    void setGridAutomatic(bool automatic) override { m_gridAutomatic = automatic; }
    void setGridSize(double, int) override {}
    bool isProjectionShown() const override { return m_projection; }
    void setProjectionShown(bool shown) override { m_projection = shown; }
    void buildProjectionList() override {}
    void setTool(int mode, int elementType) override;
    int toolMode() const override { return m_mode; }
    int toolElemKind() const override { return m_mode == kPart ? m_kind : 0; }
    void setWorkingPlane(int plane) override;

    int redrawCount() const { return m_redraws; }

private:
    ModelFrame* m_frame = nullptr;
    Vec3 m_zoom{1.0, 1.0, 1.0};
    Vec3 m_center;
    bool m_gridAutomatic = false;
    bool m_projection = false;
    int m_mode = kNone;
    int m_kind = 0;
    int m_redraws = 0;
};
