/*
 * Turns pointer input into changes of pan and zoom on the canvas. The move and scale tools record
 * the zoom and pan at the press, and each drag computes the result from that record, not from the
 * previous drag, so rounding does not add up. Both work in pixels, because model coordinates shift
 * whenever the pan or zoom does; the other two tools take model coordinates.
 */
#include "design/model/menv.h"
#include "design/view/canvas_core.h"
#include "design/view/mouse_act_tools.h"

MouseActViewMove::MouseActViewMove(PMCdata* document, CanvasCore* canvas)
    : MouseAct(document, canvas) {
    m_mode = SLIDE;
}

void MouseActViewMove::press(double px, double py) {
    m_pressX = px;
    m_pressY = py;
    m_pressed = true;
    m_zoomAtPress = m_canvas->zoomVector();
    m_panAtPress = m_canvas->panVector();
}

void MouseActViewMove::drag(double px, double py, double u, double v) {
    snap(u, v);
    showPosition(u, v);
    if (!m_pressed) return;
    // Pan is in model units, so the pixel travel is divided by the zoom: 30 pixels at zoom 2 shift
    // it by 15.
    m_canvas->setPan(Vec3((px - m_pressX) / m_zoomAtPress.x + m_panAtPress.x,
                          (py - m_pressY) / m_zoomAtPress.y + m_panAtPress.y, 0));
    m_canvas->paintWithoutRebuild();
}

void MouseActViewMove::shiftReference(double fx, double fy) {
    // Same sign as in ViewState::edgePan, which subtracts fx and fy from the pan; otherwise the
    // next drag would undo the scroll.
    m_panAtPress.x -= fx;
    m_panAtPress.y -= fy;
}

MouseActViewScale::MouseActViewScale(PMCdata* document, CanvasCore* canvas)
    : MouseAct(document, canvas) {
    m_mode = ZOOM;
}

void MouseActViewScale::press(double px, double py) {
    m_pressX = px;
    m_pressY = py;
    m_pressed = true;
    m_zoomAtPress = m_canvas->zoomVector();
    // A net travel of 300 pixels adds the zoom at the press once more, doubling it.
    m_rate = m_zoomAtPress.x / 300;
    m_panAtPress = m_canvas->panVector();
}

void MouseActViewScale::drag(double px, double py, double u, double v) {
    snap(u, v);
    showPosition(u, v);
    if (!m_pressed) return;
    const double m = ((px - m_pressX) + (py - m_pressY)) * m_rate;
    // At 300 pixels of net backward travel the zoom would reach zero, so from there the current
    // zoom stays.
    const Vec3 zoom = m_zoomAtPress.x + m > 0 ? m_zoomAtPress + Vec3(m, m, m)
                                              : m_canvas->zoomVector();
    // Keeps the model point under the press in place: pressed at pixel 100 with zoom 1 and pan 0,
    // zoom 2 gives pan -50, and 100 / 2 + 50 is still 100.
    const Vec3 pan(m_pressX / zoom.x + m_panAtPress.x - m_pressX / m_zoomAtPress.x,
                   m_pressY / zoom.y + m_panAtPress.y - m_pressY / m_zoomAtPress.y,
                   m_panAtPress.z);
    m_canvas->setZoom(zoom);
    m_canvas->setPan(pan);
    m_canvas->redraw();
}

MouseActViewMoveCenter::MouseActViewMoveCenter(PMCdata* document, CanvasCore* canvas)
    : MouseAct(document, canvas) {
    m_mode = CENTER;
}

void MouseActViewMoveCenter::press(double u, double v) {
    m_pressed = true;
    m_pressX = u;
    m_pressY = v;
    double w, h;
    m_canvas->viewSize(w, h);
    const Vec3 zoom = m_canvas->zoomVector();
    // Solves size / 2 / zoom - pan = u for the pan: width 800, zoom 2 and u = 50 give 150.
    m_canvas->setPan(Vec3(w / zoom.x / 2 - u, h / zoom.y / 2 - v, 0));
    m_canvas->redraw();
}

void MouseActViewMoveCenter::move(double u, double v) {
    snap(u, v);
    showPosition(u, v);
}

MouseActViewRotate::MouseActViewRotate(PMCdata* document, CanvasCore* canvas)
    : MouseAct(document, canvas) {
    m_mode = ROTATE;
}

void MouseActViewRotate::press(double u, double v) {
    m_pressX = u;
    m_pressY = v;
    m_pressed = true;
}

void MouseActViewRotate::move(double u, double v) {
    snap(u, v);
    showPosition(u, v);
    if (m_pressed && (u != m_pressX || v != m_pressY)) m_canvas->paintWithoutRebuild();
}
