#pragma once

#include "design/model/vec3.h"
#include "design/view/view_state.h"

#include <QString>

#include <memory>

class ElemManager;
class MouseAct;
class PMCdata;
class TrCoordAxes;
class ViewFrame;

// The model view without OpenGL: view state, grid settings, the active mouse tool, the rubber
// band, and the dispatch of mouse and key input to the tool. ModelCanvas adds the widget and
// the drawing; tests drive this class with synthetic events and count its repaints.
class CanvasCore {
public:
    // Rubber band kinds.
    enum OverlayKind { kNoOverlay, kOverlayBox, kOverlaySelectBox, kOverlayDisc, kOverlayLine,
                       kOverlayArrow };
    struct Overlay {
        OverlayKind kind = kNoOverlay;
        Vec3 a;
        Vec3 b;
        double radius = 0;
        int segments = 0;
    };
    // Mouse buttons as the dispatch sees them.
    enum Button { kLeft = 1, kRight = 2, kMiddle = 4 };

    CanvasCore();
    CanvasCore(const CanvasCore&) = delete;
    CanvasCore& operator=(const CanvasCore&) = delete;
    virtual ~CanvasCore();

    void setFrame(ViewFrame* frame) { m_frame = frame; }
    ViewFrame* frame() const { return m_frame; }
    PMCdata* document() const;
    ElemManager* manager() const;
    int plane() const;
    int displayMode() const;
    void setStatusText(int index, const QString& text) const;

    // --- Repaints (ModelCanvas paints; the core only counts here) ---
    // Paints at once with a rebuilt model list.
    virtual void redraw();
    // Paints at once replaying the last model list.
    virtual void paintWithoutRebuild();
    int redrawCount() const { return m_redraws; }
    int replayCount() const { return m_replays; }

    // --- View state ---
    ViewState& view() { return m_view; }
    const ViewState& view() const { return m_view; }
    void viewSize(double& width, double& height) const;
    // Takes a new size; the pan moves by half of it so the origin starts in the middle.
    void setViewportSize(int width, int height);
    virtual void resizeView(int width, int height);
    void setPan(const Vec3& pan);
    Vec3 panVector() const { return m_view.pan(); }
    Vec3 zoomVector() const { return m_view.zoom(); }
    void setZoom(const Vec3& zoom);
    // setZoom, then the pan that keeps the model point in the middle of the view there.
    void setZoomAboutCentre(const Vec3& zoom);
    // Depth range for the model extent (near, far).
    void projectionRange(double& nearPlane, double& farPlane) const;
    // Animated switch of the working plane (21 frames of 25 ms).
    void setWorkingPlane(int plane);
    void resetView(bool forgetProjection);
    void setProjectionShown(bool shown) { m_projectionShown = shown; }
    bool isProjectionShown() const { return m_projectionShown; }
    // Frame delay of the working-plane animation, milliseconds (tests set 0).
    void setAnimationDelay(int ms) { m_animationDelay = ms; }

    // --- Grid ---
    void setGridAutomatic(bool automatic);
    bool isGridAutomatic() const { return m_gridMode == ViewState::kAutomaticGrid; }
    double gridSpacing(int mode = 0) const;
    void setGridSize(double value, int mode = 0);
    void updateAutoGrid();
    bool isSpacingTooSmall(double value, int mode) const;
    bool isGridTooSmall() const;
    // The spacing the grid is drawn at: the current spacing, coarsened while it is too fine.
    double shownGridSpacing() const;
    void enlargeZoomForGrid();
    // Grid or size changed: the grid list is stale.
    bool gridDirty() const { return m_gridDirty; }
    void setGridDirty(bool dirty) { m_gridDirty = dirty; }
    // Gnomon labels "X%1" etc. with the crystal axes of the in-plane axes.
    QString axisLabel(int axis) const;

    // --- Tools ---
    void setTool(int mode, int kind);
    MouseAct* tool() const { return m_tool.get(); }
    int toolMode() const;
    int toolElemKind() const;
    int lastKey() const { return m_lastKey; }

    // --- Rubber band ---
    void setOverlayBox(const Vec3& a, const Vec3& b);
    void setOverlaySelectBox(const Vec3& a, const Vec3& b);
    void setOverlayDisc(const Vec3& centre, double radius, int segments);
    void setOverlayLine(const Vec3& a, const Vec3& b);
    void setOverlayArrow(double tailU, double tailV, double tipU, double tipV);
    void clearOverlay();
    const Overlay& overlay() const { return m_overlay; }

    // --- Input (positions in widget pixels, y downwards) ---
    void mousePress(int button, double qx, double qy, int globalX, int globalY);
    void mouseRelease(int button, double qx, double qy);
    void mouseMove(double qx, double qy);
    void mouseDoubleClick(int button, double qx, double qy);
    void keyPress(int key);
    void keyRelease(int key);
    // One tick of the edge-scroll timer.
    void onTimer();
    double scrollInterval() const;

protected:
    // The rubber band changed; ModelCanvas recompiles its overlay list.
    virtual void overlayChanged() {}
    // The CAD projection outlines are forgotten (a new document).
    virtual void projectionReset() {}
    // Pauses between the frames of the working-plane animation.
    virtual void waitFrame(int ms);

private:
    void screenPoint(double qx, double qy, double& px, double& py) const;
    void switchToTemporary(int mode);
    void restoreSaved();
    void commonPress(double px, double py);
    void setOverlay(const Overlay& overlay);

    ViewFrame* m_frame = nullptr;
    std::unique_ptr<MouseAct> m_tool;
    ViewState m_view;
    int m_gridMode = ViewState::kFixedGrid;
    double m_autoGridSpacing = 10.0;
    double m_fixedGridSpacing = 10.0;
    int m_lastKey;
    bool m_buttonHeld = false;
    // The held button was pressed inside the view: the edge pan follows a drag that leaves it,
    // not one that starts outside it.
    bool m_edgePanArmed = false;
    double m_lastPointerX = 0;
    double m_lastPointerY = 0;
    bool m_projectionShown = false;
    int m_savedToolMode = -1;
    int m_savedToolKind = 0;
    std::unique_ptr<TrCoordAxes> m_axisMapper;
    Overlay m_overlay;
    bool m_gridDirty = true;
    int m_animationDelay = 25;
    int m_redraws = 0;
    int m_replays = 0;
};
