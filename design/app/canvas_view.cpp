/*
 * Makes the model view through an exchangeable factory and implements the plain view used when
 * none is installed. The plain view only stores its state, reports the zoom to the frame's status
 * text and hands the working plane on to the document. Its frame pointer starts as null, so each
 * use of it is guarded.
 */
#include "design/app/canvas_view.h"

#include "design/app/model_frame.h"
#include "design/model/document.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_kind.h"
#include "design/model/menv.h"

#include <QCoreApplication>
#include <QPalette>

namespace {
// A static inside the function is built on first use, so a factory can be installed even during
// static initialisation.
CanvasFactory& factory() {
    static CanvasFactory installed;
    return installed;
}
} // namespace

QString mouseModeLabel(int mode) {
    switch (mode) {
    case CanvasView::kSelect: return QCoreApplication::translate("MouseAct", "Select");
    case CanvasView::kSlide: return QCoreApplication::translate("MouseAct", "Move");
    case CanvasView::kZoom: return QCoreApplication::translate("MouseAct", "Zoom");
    case CanvasView::kRotate: return QCoreApplication::translate("MouseAct", "Rotate");
    case CanvasView::kCenter: return QCoreApplication::translate("MouseAct", "Center");
    case CanvasView::kPart: return QCoreApplication::translate("MouseAct", "Part");
    case CanvasView::kProbe: return QCoreApplication::translate("MouseAct", "Probe");
    default: return QString();
    }
}

void setCanvasFactory(CanvasFactory installed) { factory() = std::move(installed); }

CanvasView* createCanvas(QWidget* parent) {
    // Calling an empty std::function would throw, hence the test.
    if (factory()) return factory()(parent);
    return new PlainCanvas(parent);
}

PlainCanvas::PlainCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("modelCanvas"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

// Counts the requests, not the paints: Qt may merge several update calls into one paint event.
void PlainCanvas::redraw() {
    ++m_redraws;
    update();
}

// Sets m_zoom directly, so unlike setZoom it leaves the G_ZOOM setting as it is.
void PlainCanvas::resetView(bool full) {
    m_zoom = Vec3(1.0, 1.0, 1.0);
    m_center = Vec3();
    if (full) {
        m_projection = false;
        if (m_frame) m_frame->clearCadOutline();
    }
    if (m_frame) m_frame->setStatusText(3, QStringLiteral("x%1").arg(m_zoom.x));
}

void PlainCanvas::viewSize(double& width, double& height) const {
    // The parameters hide the widget's functions of the same name, so this-> is needed.
    width = this->width();
    height = this->height();
}

void PlainCanvas::setZoom(const Vec3& zoom) {
    m_zoom = zoom;
    MEnv::instance()->setDouble(MEnv::G_ZOOM, zoom.x);
    if (m_frame) m_frame->setStatusText(3, QStringLiteral("x%1").arg(zoom.x));
}

void PlainCanvas::setTool(int mode, int elementType) {
    // Placing tools exist for the kinds that have one.
    const ElementKind* kind = elementKind(elementType);
    const bool valid =
        mode >= kSelect && mode <= kProbe && (mode != kPart || (kind && kind->createTool));
    // An invalid request, such as mode 7 or kPart with an unknown type, clears the tool instead of
    // keeping the previous one.
    m_mode = valid ? mode : kNone;
    m_kind = valid ? elementType : 0;
}

void PlainCanvas::setWorkingPlane(int plane) {
    if (!m_frame) return;
    m_frame->document()->manager()->workingPlane().setPlane(plane);
}
