/*
 * Keeps the state of a drawing view (pan, zoom, rotation, grid, active mouse tool, overlay) and
 * turns pointer and key events into tool calls. An event point passes through screenPoint and, for
 * tools that work on the model, through pixelToModel before it reaches the tool. Document, manager
 * and plane are looked up through the frame on each use, since there may be none. Zoom and grid
 * sizes are also written to the shared MEnv settings, and changes to the view set m_gridDirty.
 * Holding Alt swaps in a temporary tool, and the button's release brings the saved one back.
 */
#include "design/view/canvas_core.h"

#include "design/model/document.h"
#include "design/model/elem_manager.h"
#include "design/model/enum_names.h"
#include "design/model/menv.h"
#include "design/model/variant_compat.h"
#include "design/model/working_plane.h"
#include "design/view/mouse_act.h"
#include "design/view/mouse_act_tools.h"
#include "design/view/view_host.h"

#include <QThread>

#include <cmath>

namespace {
MEnv& env() {
    return *MEnv::instance();
}
// Qt key codes the dispatch cares about.
constexpr int kKeyUnknown = 0x01ffffff;
constexpr int kKeyAlt = 0x01000023;
} // namespace

CanvasCore::CanvasCore()
    : m_lastKey(kKeyUnknown), m_axisMapper(new TrCoordAxes(0, 0, 0, 1, 0, 0)) {
    m_autoGridSpacing = m_fixedGridSpacing = env().getInt(MEnv::G_DOT_GRId_SIZE);
    env().setDouble(MEnv::G_GRId_SIZE, m_fixedGridSpacing);
    enlargeZoomForGrid();
}

CanvasCore::~CanvasCore() = default;

PMCdata* CanvasCore::document() const { return m_frame ? m_frame->document() : nullptr; }

ElemManager* CanvasCore::manager() const {
    PMCdata* doc = document();
    return doc ? doc->manager() : nullptr;
}

int CanvasCore::plane() const {
    ElemManager* m = manager();
    return m ? m->workingPlane().planeIndex() : 0;
}

int CanvasCore::displayMode() const {
    return m_frame ? m_frame->displayMode() : DisplayMode::STRUCTURE_3D;
}

void CanvasCore::setStatusText(int index, const QString& text) const {
    if (m_frame) m_frame->setStatusText(index, text);
}

void CanvasCore::redraw() { ++m_redraws; }

void CanvasCore::paintWithoutRebuild() { ++m_replays; }

void CanvasCore::viewSize(double& width, double& height) const {
    width = m_view.width();
    height = m_view.height();
}

// Besides the size this moves the pan by half the view, 400 and 300 for 800 by 600, and does so
// again on each call. resizeView is the one that leaves the pan alone.
void CanvasCore::setViewportSize(int width, int height) {
    m_view.setSize(width, height);
    m_axisMapper->setSize(width, height);
    Vec3 pan = m_view.pan();
    pan.x += width / 2.0;
    pan.y += height / 2.0;
    m_view.setPan(pan, plane());
    m_gridDirty = true;
}

void CanvasCore::resizeView(int width, int height) {
    m_view.setSize(width, height);
    m_axisMapper->setSize(width, height);
    m_gridDirty = true;
}

void CanvasCore::setPan(const Vec3& pan) {
    m_view.setPan(pan, plane());
    m_gridDirty = true;
}

// Only zoom.x is published to MEnv and the status text, and the automatic grid follows it too, so
// its spacing has to be recalculated here.
void CanvasCore::setZoom(const Vec3& zoom) {
    m_view.setZoom(zoom);
    env().setDouble(MEnv::G_ZOOM, zoom.x);
    setStatusText(3, QStringLiteral("x%1").arg(shortReal(zoom.x)));
    if (m_gridMode == ViewState::kAutomaticGrid) updateAutoGrid();
    m_gridDirty = true;
}

void CanvasCore::setZoomAboutCentre(const Vec3& zoom) {
    // Written as !(x > 0) so that NaN is refused along with zero and negative values; the zoom is
    // a divisor below.
    if (!(zoom.x > 0) || !(zoom.y > 0)) return;
    double u, v;
    // The model point at the centre must be read before the zoom changes. For a width of 800, u =
    // 50 and a new zoom of 2, the pan becomes 400 / 2 - 50 = 150, which keeps that point in the
    // middle.
    m_view.pixelToModel(m_view.width() / 2.0, m_view.height() / 2.0, u, v);
    setZoom(zoom);
    const Vec3 pan = m_view.pan();
    setPan(Vec3(m_view.width() / 2.0 / zoom.x - u, m_view.height() / 2.0 / zoom.y - v, pan.z));
}

// Takes the largest absolute coordinate of the bounds, e.g. 30 for a box from -30 to 20, together
// with the working plane's offset; projectionDepth derives both planes from it. Without a manager
// it works from 0.
void CanvasCore::projectionRange(double& nearPlane, double& farPlane) const {
    double largest = 0.0;
    if (ElemManager* m = manager()) {
        m->updateModelBounds();
        Vec3 lo, hi;
        if (m->hasOutlineBounds() && m_projectionShown) m->viewBounds(lo, hi);
        else m->modelBounds(lo, hi);
        for (int i = 0; i < 3; ++i)
            largest = std::max({largest, std::fabs(lo[i]), std::fabs(hi[i])});
        largest = std::max(largest, std::fabs(m->workingPlane().offset(-1)));
    }
    ViewState::projectionDepth(largest, nearPlane, farPlane);
}

void CanvasCore::waitFrame(int ms) {
    if (ms > 0) QThread::msleep(ms);
}

// Turns the view to plane p in 21 steps from the old orientation to the new one. The steps run
// inside this call, so an animation delay of 10 ms holds the caller for at least 210 ms. A plane
// outside 0 to 2, or the current one, changes nothing, not even the selection.
void CanvasCore::setWorkingPlane(int p) {
    ElemManager* m = manager();
    if (!m || p == m->workingPlane().planeIndex() || p < 0 || p > 2) return;
    m->deselectAll();
    const double angle0 = m_view.rotationAngle();
    const Vec3 axis0 = m_view.rotationAxis(), pan0 = m_view.pan();
    double angle1;
    Vec3 axis1;
    ViewState::planeOrientation(p, angle1, axis1);
    const Vec3 pan1 = m_view.targetPanForPlane(p);
    const Vec3 memory = m_view.centreMemory();
    for (int i = 0; i <= 20; ++i) {
        double angle;
        Vec3 axis, pan;
        ViewState::interpolate(i / 20.0, angle0, axis0, pan0, angle1, axis1, pan1, angle, axis,
                               pan);
        m_view.setRotation(angle, axis);
        m_view.setPan(pan, p);
        // The in-between pans must not overwrite what the planes remember.
        m_view.setCentreMemory(memory);
        m_gridDirty = true;
        waitFrame(m_animationDelay);
        paintWithoutRebuild();
    }
    // Sets the exact end values, and this time leaves the centre memory as setPan makes it. The
    // manager's planes change only after this, so during the steps plane() still gives the old
    // plane, which is why p is passed to setPan directly.
    m_view.setRotation(angle1, axis1);
    m_view.setPan(pan1, p);
    m->levelGrid().setPlane(p);
    m->workingPlane().setPlane(p);
    m_gridDirty = true;
    redraw();
}

void CanvasCore::resetView(bool forgetProjection) {
    m_gridMode = ViewState::kFixedGrid;
    m_autoGridSpacing = env().getInt(MEnv::G_DOT_GRId_SIZE);
    m_fixedGridSpacing = env().getDouble(MEnv::G_GRId_SIZE);
    setGridSize(env().getDouble(MEnv::G_GRId_SIZE), 2);
    // m_view is set directly, not through setZoom, so the setting and the zoom text are brought up
    // to date by hand below.
    m_view.setZoom(Vec3(1, 1, 1));
    m_view.setRotation(0, Vec3());
    m_view.setPan(Vec3(m_view.width() / 2, m_view.height() / 2, 0), plane());
    // Comes after setPan, which can itself write the memory.
    m_view.setCentreMemory(Vec3());
    env().setDouble(MEnv::G_ZOOM, 1.0);
    setStatusText(3, QStringLiteral("x%1").arg(shortReal(1.0)));
    if (forgetProjection) {
        projectionReset();
        if (m_frame) m_frame->clearCadOutline();
    }
    m_gridDirty = true;
}

// --- Grid ---

void CanvasCore::setGridAutomatic(bool automatic) {
    m_gridMode = automatic ? ViewState::kAutomaticGrid : ViewState::kFixedGrid;
    m_gridDirty = true;
}

double CanvasCore::gridSpacing(int mode) const {
    if (mode == 1 || (mode == 0 && m_gridMode == ViewState::kAutomaticGrid))
        return m_autoGridSpacing;
    return m_fixedGridSpacing;
}

void CanvasCore::setGridSize(double value, int mode) {
    setStatusText(4, QStringLiteral("G=%1").arg(shortReal(value)));
    // Mode 0 is replaced by the current grid mode, so kAutomaticGrid must be 1 for the test below
    // to work.
    if (mode == 0) mode = m_gridMode;
    if (mode == 1) {
        // In automatic mode the value is a dot size cut to an int, 12.7 to 12, and not the spacing
        // itself; updateAutoGrid then derives that and overwrites the status text set above.
        env().setInt(MEnv::G_DOT_GRId_SIZE, static_cast<int>(value));
        updateAutoGrid();
    } else {
        m_fixedGridSpacing = value;
        env().setDouble(MEnv::G_GRId_SIZE, value);
    }
    m_gridDirty = true;
}

void CanvasCore::updateAutoGrid() {
    const double spacing =
        ViewState::autoGridSpacing(env().getInt(MEnv::G_DOT_GRId_SIZE), m_view.zoom().x);
    // A spacing of 0 would stop the snapping of every tool; keep the last one.
    if (spacing > 0) m_autoGridSpacing = spacing;
    env().setDouble(MEnv::G_GRId_SIZE, m_autoGridSpacing);
    setStatusText(4, QStringLiteral("G=%1").arg(shortReal(m_autoGridSpacing)));
}

bool CanvasCore::isSpacingTooSmall(double value, int mode) const {
    if (mode == 1) return value < 1;
    return value < env().getDouble(MEnv::G_MIN_GRId_SIZE);
}

bool CanvasCore::isGridTooSmall() const {
    return ViewState::gridTooSmall(m_gridMode, env().getInt(MEnv::G_DOT_GRId_SIZE),
                                   m_fixedGridSpacing, m_view.zoom().x, m_view.zoom().y,
                                   env().getDouble(MEnv::G_MIN_GRId_SIZE));
}

double CanvasCore::shownGridSpacing() const {
    const double minimum =
        m_gridMode == ViewState::kAutomaticGrid ? 1.0 : env().getDouble(MEnv::G_MIN_GRId_SIZE);
    return ViewState::shownGridSpacing(gridSpacing(0), m_view.zoom().x, m_view.zoom().y, minimum);
}

void CanvasCore::enlargeZoomForGrid() {
    if (m_gridMode != ViewState::kFixedGrid) return;
    const double factor =
        ViewState::zoomFactorForGrid(m_fixedGridSpacing, m_view.zoom().x, m_view.zoom().y,
                                     env().getDouble(MEnv::G_MIN_GRId_SIZE));
    if (factor == 1.0) return;
    m_view.setZoom(m_view.zoom() * factor);
    m_gridDirty = true;
    redraw();
}

// The two axes of the working plane carry their crystal direction, as in X[a,b,c]; the third, or
// any axis without a manager, is the bare letter. The axis indexes the name table, so it must be 0
// to 2.
QString CanvasCore::axisLabel(int axis) const {
    static const char* const names[3] = {"X%1", "Y%1", "Z%1"};
    QString suffix;
    const int p = plane();
    if (ElemManager* m = manager(); m && (axis == planeAxis1(p) || axis == planeAxis2(p))) {
        const Vec3 c = m->crystalAxis(axis);
        suffix = QStringLiteral("[%1,%2,%3]").arg(shortReal(c.x), shortReal(c.y), shortReal(c.z));
    }
    return QString::fromLatin1(names[axis]).arg(suffix);
}

// --- Tools ---

void CanvasCore::setTool(int mode, int kind) {
    // The old tool is destroyed before the next is created, so the two never overlap here. Mode -1
    // leaves the canvas without a tool.
    m_tool.reset();
    if (mode != -1) m_tool.reset(MouseAct::create(document(), this, mode, kind));
}

int CanvasCore::toolMode() const { return m_tool ? m_tool->mode() : -1; }

int CanvasCore::toolElemKind() const { return m_tool ? m_tool->elemKind() : 0; }

// --- Rubber band ---

void CanvasCore::setOverlay(const Overlay& overlay) {
    m_overlay = overlay;
    overlayChanged();
}

void CanvasCore::setOverlayBox(const Vec3& a, const Vec3& b) {
    setOverlay({kOverlayBox, a, b, 0, 0});
}

void CanvasCore::setOverlaySelectBox(const Vec3& a, const Vec3& b) {
    setOverlay({kOverlaySelectBox, a, b, 0, 0});
}

void CanvasCore::setOverlayDisc(const Vec3& centre, double radius, int segments) {
    setOverlay({kOverlayDisc, centre, Vec3(), radius, segments});
}

void CanvasCore::setOverlayLine(const Vec3& a, const Vec3& b) {
    setOverlay({kOverlayLine, a, b, 0, 0});
}

void CanvasCore::setOverlayArrow(double tailU, double tailV, double tipU, double tipV) {
    setOverlay({kOverlayArrow, Vec3(tailU, tailV, 0), Vec3(tipU, tipV, 0), 0, 0});
}

void CanvasCore::clearOverlay() {
    if (m_overlay.kind == kNoOverlay) return;
    setOverlay(Overlay());
}

// --- Input ---

void CanvasCore::screenPoint(double qx, double qy, double& px, double& py) const {
    px = qx;
    py = qy;
    m_axisMapper->map(px, py);
}

// Remembers mode and kind only: the tool itself is destroyed and restoreSaved creates a new one,
// so any progress it held is lost.
void CanvasCore::switchToTemporary(int mode) {
    m_savedToolMode = toolMode();
    m_savedToolKind = toolElemKind();
    m_tool.reset(MouseAct::create(document(), this, mode, 0));
}

void CanvasCore::restoreSaved() {
    m_tool.reset(MouseAct::create(document(), this, m_savedToolMode, m_savedToolKind));
    // -1 marks that no temporary tool is in use.
    m_savedToolMode = -1;
    m_savedToolKind = 0;
}

void CanvasCore::commonPress(double px, double py) {
    if (!m_tool) return;
    // ZOOM and SLIDE change the view itself, so they are given pixels; model coordinates would
    // shift under them.
    const int mode = m_tool->mode();
    if (mode == ZOOM || mode == SLIDE) {
        m_tool->press(px, py);
        return;
    }
    double u, v;
    m_view.pixelToModel(px, py, u, v);
    m_tool->press(u, v);
}

void CanvasCore::mousePress(int button, double qx, double qy, int globalX, int globalY) {
    double px, py;
    screenPoint(qx, qy, px, py);
    if (!m_tool) return;
    // The pointer of the last drag may have been left outside the view: the timer pans from
    // where this press is, and only once a drag from inside leaves the view.
    m_lastPointerX = px;
    m_lastPointerY = py;
    m_edgePanArmed = px >= 0 && px <= m_view.pixelWidth() && py >= 0 && py <= m_view.pixelHeight();
    // Alt is judged by the last key event and not by the mouse event, so another key pressed after
    // it cancels it.
    const bool alt = m_lastKey == kKeyAlt;
    switch (button) {
    case kLeft:
        m_buttonHeld = true;
        if (alt && displayMode() == DisplayMode::STRUCTURE_3D && toolMode() != ROTATE)
            switchToTemporary(ROTATE);
        commonPress(px, py);
        break;
    case kRight:
        if (alt) {
            if (toolMode() == ZOOM) return;
            switchToTemporary(ZOOM);
            m_buttonHeld = true;
            if (m_tool) m_tool->press(px, py);
        } else {
            double u, v;
            m_view.pixelToModel(px, py, u, v);
            m_tool->contextMenu(globalX, globalY, u, v);
        }
        break;
    case kMiddle:
        if (alt) {
            if (toolMode() != SLIDE) switchToTemporary(SLIDE);
            m_buttonHeld = true;
            commonPress(px, py);
        } else if (toolElemKind() == 6 || toolElemKind() == 8) {
            // For kinds 6 and 8 a middle press ends the tool instead of starting a drag, so
            // m_buttonHeld stays as it was.
            m_tool->finish();
            if (m_frame) {
                m_frame->OnESelect();
                m_frame->OnDisLoad();
            }
        } else {
            if (m_frame) m_frame->OnESelect();
            m_buttonHeld = true;
            commonPress(px, py);
        }
        break;
    default:
        break;
    }
}

void CanvasCore::mouseRelease(int button, double qx, double qy) {
    // Cleared before the test for a tool, so that the timer stops panning in any case.
    m_buttonHeld = false;
    double px, py;
    screenPoint(qx, qy, px, py);
    m_lastPointerX = px;
    m_lastPointerY = py;
    if (!m_tool) return;
    double u, v;
    m_view.pixelToModel(px, py, u, v);
    const int mode = toolMode();
    switch (button) {
    case kLeft:
        if (mode == ZOOM || mode == SLIDE || mode == ROTATE) {
            m_tool->release(px, py);
        } else {
            m_tool->release(u, v);
            // The order matters: the release is handed over first, then finish() runs, and the
            // frame is told only if it returned true.
            if (toolElemKind() == 6 && m_tool->finish() && m_frame) {
                m_frame->OnESelect();
                m_frame->OnDisLoad();
            }
        }
        break;
    case kRight:
        if (mode == ZOOM) m_tool->release(px, py);
        break;
    case kMiddle:
        if (mode == ZOOM || mode == SLIDE) m_tool->release(px, py);
        else m_tool->release(u, v);
        break;
    default:
        break;
    }
    // Last, because the temporary tool has to receive its own release first.
    if (m_savedToolMode != -1) restoreSaved();
}

void CanvasCore::mouseMove(double qx, double qy) {
    double px, py;
    screenPoint(qx, qy, px, py);
    m_lastPointerX = px;
    m_lastPointerY = py;
    if (!m_tool) return;
    const int mode = toolMode();
    // Panning comes before pixelToModel, so the tool gets the point under the shifted view.
    if (mode != ZOOM && m_edgePanArmed) {
        double fx, fy;
        if (m_view.edgePan(px, py, env().getDouble(MEnv::G_SCROLL_DIV_MOUSE), 1.0, plane(), fx,
                           fy))
            m_gridDirty = true;
    }
    double u, v;
    m_view.pixelToModel(px, py, u, v);
    if (mode == ZOOM || mode == SLIDE) m_tool->drag(px, py, u, v);
    else m_tool->move(u, v);
}

void CanvasCore::mouseDoubleClick(int button, double qx, double qy) {
    if (button != kLeft || toolMode() == CENTER) return;
    double px, py;
    screenPoint(qx, qy, px, py);
    double u, v;
    m_view.pixelToModel(px, py, u, v);
    m_buttonHeld = false;
    if (m_tool) m_tool->doubleClick(u, v);
}

void CanvasCore::keyPress(int key) { m_lastKey = key; }

void CanvasCore::keyRelease(int) {
    // Letting go of Alt ends the temporary tool even while the button is still down.
    if (m_lastKey == kKeyAlt && m_savedToolMode != -1) restoreSaved();
    m_lastKey = kKeyUnknown;
}

double CanvasCore::scrollInterval() const { return env().getDouble(MEnv::G_SCROLL_INTERVAL); }

void CanvasCore::onTimer() {
    if (!m_buttonHeld || !m_tool || toolMode() == ZOOM || !m_edgePanArmed) return;
    // SLIDE pans the opposite way to the other tools.
    const double direction = toolMode() == SLIDE ? -1.0 : 1.0;
    double fx, fy;
    const bool changed = m_view.edgePan(m_lastPointerX, m_lastPointerY,
                                        env().getDouble(MEnv::G_SCROLL_DIV_TIMER), direction,
                                        plane(), fx, fy);
    if (changed) {
        m_gridDirty = true;
        // Only the slide tool is told of the shift; for other tools the cast gives null.
        if (auto* slide = dynamic_cast<MouseActViewMove*>(m_tool.get()))
            slide->shiftReference(fx, fy);
    }
    // Runs on every tick of a held button that gets this far, even when the pan did not change.
    redraw();
}
