#pragma once

#include "design/app/canvas_view.h"
#include "design/view/model_canvas.h"
#include "design/view/view_host.h"

#include <memory>

// The main window as the model view's host: every operation the view calls, carried out by the
// window.
class FrameViewHost : public ViewFrame {
public:
    explicit FrameViewHost(ModelFrame* frame) : m_frame(frame) {}

    PMCdata* document() const override;
    int displayMode() const override;
    void setStatusText(int index, const QString& text) override;
    void clearCadOutline() override;
    void addLoad(int type, int id) override;
    void OnESelect() override;
    void OnDisLoad() override;
    void OnPmMProperty() override;
    void OnEDelete() override;
    void OnPmMResize() override;
    void OnVRepaint() override;
    void OnItemAdd(int type) override;
    void OnPmSelectAllPressure() override;
    void OnPmDeselectAllPressure() override;
    void OnPmSelectAllProbe() override;
    void OnPmDeselectAllProbe() override;

private:
    ModelFrame* m_frame;
};

// The OpenGL model view in the main window: ModelCanvas behind the window's view seam, with the
// window behind the view's host seam. The start-up installs it, except on the offscreen
// platform, which has no OpenGL and keeps the plain stand-in.
class ViewCanvas : public ModelCanvas, public CanvasView {
    Q_OBJECT

public:
    explicit ViewCanvas(QWidget* parent = nullptr);
    ~ViewCanvas() override;

    QWidget* widget() override { return this; }
    void setFrame(ModelFrame* frame) override;
    void redraw() override { ModelCanvas::redraw(); }
    void paintWithoutRebuild() override { ModelCanvas::paintWithoutRebuild(); }
    void resetView(bool full) override { CanvasCore::resetView(full); }
    void setViewportSize() override { ModelCanvas::setViewportSize(); }
    void updateProjection() override { ModelCanvas::updateProjection(); }
    void viewSize(double& width, double& height) const override {
        CanvasCore::viewSize(width, height);
    }
    void centerOn(const Vec3& point) override;
    void setZoom(const Vec3& zoom) override { CanvasCore::setZoom(zoom); }
    void setZoomAboutCentre(const Vec3& zoom) override { CanvasCore::setZoomAboutCentre(zoom); }
    Vec3 zoom() const override { return zoomVector(); }
    Vec3 center() const override { return m_center; }
    void drawGrid() override;
    void enlargeZoomForGrid() override { CanvasCore::enlargeZoomForGrid(); }
    void setGridAutomatic(bool automatic) override { CanvasCore::setGridAutomatic(automatic); }
    void setGridSize(double spacing, int kind) override { CanvasCore::setGridSize(spacing, kind); }
    bool isProjectionShown() const override { return CanvasCore::isProjectionShown(); }
    void setProjectionShown(bool shown) override { CanvasCore::setProjectionShown(shown); }
    void buildProjectionList() override { ModelCanvas::buildProjectionList(); }
    void setTool(int mode, int elementType) override { CanvasCore::setTool(mode, elementType); }
    int toolMode() const override { return CanvasCore::toolMode(); }
    int toolElemKind() const override { return CanvasCore::toolElemKind(); }
    void setWorkingPlane(int plane) override { CanvasCore::setWorkingPlane(plane); }

private:
    std::unique_ptr<FrameViewHost> m_host;
    Vec3 m_center;
};

// Installs ViewCanvas as the main window's model view.
void installViewCanvas();

// Installs the program's handlers of the view's dialogs and boxes: property dialogs, the
// pressure's picked surfaces, the probe dialog, the terminal chooser, boxes and pop-up menus, all
// run through the shell's prompter.
void installViewDialogs();
