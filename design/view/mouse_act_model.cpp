/*
 * Gives the drag shapes their effect on the model: box, circle and line drags place an element of
 * the tool's kind, a force is drawn from a node, and the pressure tool gathers surfaces. Placement
 * runs through placeElement(), which creates the element, joins it to its neighbours and records
 * both as one undo step. The force and pressure tools work in two stages: their events prepare a
 * force or a selection, and finish() completes the job, returning false when the force or the
 * pressure is missing.
 */
#include "design/model/document.h"
#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_kind.h"
#include "design/model/enum_names.h"
#include "design/model/menv.h"
#include "design/model/node.h"
#include "design/view/canvas_core.h"
#include "design/view/mouse_act_tools.h"
#include "design/view/view_edit_commands.h"
#include "design/view/view_host.h"

#include <QCoreApplication>

#include <cmath>

namespace {
// The nodes the new element shares with others, each with the elements on it, for the status
// bar: a part drawn over others takes their nodes, or gives them its own.
QString joinedNodesText(const ElemManager& manager, const ElemBase& added) {
    // A node counts as joined only if it carries the new element, recognised by address, and at
    // least one other. Node 7 holding the new element together with A and B is reported as "7 (A,
    // B)".
    QStringList joined;
    for (int i = 0; i < manager.nodeCount(); ++i) {
        const Node* node = manager.nodeAt(i);
        bool onAdded = false;
        QStringList others;
        for (int c = 0; c < node->connectionCount(); ++c) {
            const ElemBase* other =
                manager.findElement(node->connectionType(c), node->connectionId(c));
            if (other == &added)
                onAdded = true;
            else if (other)
                others.append(other->name());
        }
        if (!onAdded || others.isEmpty()) continue;
        joined.append(
            QStringLiteral("%1 (%2)").arg(node->id()).arg(others.join(QStringLiteral(", "))));
    }
    if (joined.isEmpty())
        return QCoreApplication::translate("MouseActModel", "%1 joined no existing node.")
            .arg(added.name());
    return QCoreApplication::translate("MouseActModel", "%1 joined nodes %2.")
        .arg(added.name(), joined.join(QStringLiteral(", ")));
}

// One placement as one undoable step; nothing is selected afterwards.
ElemBase* placeElement(PMCdata* document, CanvasCore* canvas, int kind, const Vec3& p1,
                       const Vec3& p2) {
    const ModelEditCommands& commands = modelEditCommands();
    ElemManager* manager = document->manager();
    CommMacro* macro = commands.createMacro(manager->documentId());
    ElemBase* added = viewEditCommands().placeElement(macro, p1, p2, kind, manager->documentId());
    // The new element meets its neighbours in the same step, where the user sees it: an anchor
    // drawn over a plate clamps it now, not first when the model is saved.
    if (macro && added) manager->rebuildNodes(macro);
    if (macro) {
        if (commands.childCount(macro) > 0) commands.pushToHistory(macro);
        else commands.deleteMacro(macro);
    }
    manager->deselectAll();
    canvas->redraw();
    // The text is read from the node connections, so it has to come after rebuildNodes(). If
    // nothing was added, the status bar keeps its previous message.
    if (added) canvas->setStatusText(0, joinedNodesText(*manager, *added));
    return added;
}
} // namespace

MouseActModelBox::MouseActModelBox(PMCdata* document, CanvasCore* canvas, int kind, double halfU,
                                   double halfV)
    : MouseActBox(document, canvas), m_halfU(halfU), m_halfV(halfV) {
    m_mode = PART;
    m_elemKind = kind;
}

void MouseActModelBox::createElement() {
    placeElement(m_document, m_canvas, m_elemKind, to3D(x1, y1), to3D(x2, y2));
}

void MouseActModelBox::createDefault() {
    // Returning here leaves the box flat, and release() then creates nothing. The negated tests
    // turn away NaN as well as zero and negative values, and the one on the zoom also guards the
    // divisions below.
    if (!(m_halfU > 0) || !(m_halfV > 0)) return;
    const double z = MEnv::instance()->getDouble(MEnv::G_ZOOM);
    if (!(z > 0)) return;
    // The box is centred on the press point and shrinks as the zoom grows: a half width of 20 at
    // zoom 4 gives 5 units on each side.
    x1 = m_pressX - m_halfU / z;
    x2 = m_pressX + m_halfU / z;
    y1 = m_pressY - m_halfV / z;
    y2 = m_pressY + m_halfV / z;
}

MouseActModelCircle::MouseActModelCircle(PMCdata* document, CanvasCore* canvas, int kind)
    : MouseActCircle(document, canvas) {
    m_mode = PART;
    m_elemKind = kind;
}

void MouseActModelCircle::createElement() {
    placeElement(m_document, m_canvas, m_elemKind, to3D(x1, y1), to3D(x2, y2));
}

MouseActModelLine::MouseActModelLine(PMCdata* document, CanvasCore* canvas, int kind)
    : MouseActLine(document, canvas) {
    m_mode = PART;
    m_elemKind = kind;
}

void MouseActModelLine::createElement() {
    placeElement(m_document, m_canvas, m_elemKind, to3D(m_pressX, m_pressY), to3D(endX, endY));
}

// --- Force ---

MouseActModelForce::MouseActModelForce(PMCdata* document, CanvasCore* canvas)
    : MouseActLine(document, canvas) {
    m_mode = PART;
    m_elemKind = ElemType::FORCE;
}

void MouseActModelForce::press(double x, double y) {
    m_pressed = false;
    // Without a node near the point m_pressed stays false and no drag begins. Otherwise the drag
    // starts at the node's own plane coordinates rather than at the pointer.
    const Node* node = manager()->pickNode3D(to3D(x, y), Node::kMechanical, 1.4);
    if (!node) return;
    plane().from3D(node->position(), m_pressX, m_pressY);
    endX = m_pressX;
    endY = m_pressY;
    m_pressed = true;
    // The picked node is ringed until the drag draws the force's arrow from it.
    m_canvas->setOverlayDisc(node->position(), MEnv::instance()->getDouble(MEnv::G_GRId_SIZE) * 0.7,
                             32);
    m_bandShown = true;
    m_canvas->setStatusText(0, tr("Node %1: drag in the direction of the force.").arg(node->id()));
    m_canvas->paintWithoutRebuild();
}

void MouseActModelForce::move(double x, double y) {
    snap(x, y);
    if (m_pressed) showDrag(m_pressX, m_pressY, x, y);
    else showPosition(x, y);
    // This takes down either the ring set by press() or the arrow of the previous move, as both
    // are recorded in m_bandShown.
    removeBand();
    if (!m_pressed) return;
    const double dx = x - m_pressX, dy = y - m_pressY, d = std::sqrt(dx * dx + dy * dy);
    // Only the direction of the drag counts, since the arrow has the fixed length FORCE_DNLEN. If
    // that were 10, a drag of (3,4) has d = 5 and the arrow ends (6,8) from the node. Below 1e-6
    // the division by d is avoided and the end follows the pointer.
    if (d >= 1e-6) {
        const double n = MEnv::instance()->getDouble(MEnv::FORCE_DNLEN);
        endX = m_pressX + n * dx / d;
        endY = m_pressY + n * dy / d;
    } else {
        endX = x;
        endY = y;
    }
    drawRubberBand();
    m_bandShown = true;
}

void MouseActModelForce::drawRubberBand() {
    // This overlay takes plane coordinates, so to3D() is not applied as it is for the line band.
    m_canvas->setOverlayArrow(m_pressX, m_pressY, endX, endY);
    m_canvas->paintWithoutRebuild();
}

void MouseActModelForce::release(double, double) {
    if (!m_pressed) return;
    removeBand();
    m_pressed = false;
    // The release point is ignored; the end set by the last move() is used, which is the arrow on
    // screen. A press without a move creates nothing, and once m_createdForce is set further drags
    // add no second force.
    if (!m_createdForce && (endX != m_pressX || endY != m_pressY)) createElement();
}

void MouseActModelForce::createElement() {
    m_createdForce = placeElement(m_document, m_canvas, ElemType::FORCE,
                                  to3D(m_pressX, m_pressY), to3D(endX, endY));
}

bool MouseActModelForce::finish() {
    if (!m_createdForce) return false;
    if (ViewFrame* frame = m_canvas->frame()) frame->addLoad(ElemType::FORCE, m_createdForce->id());
    viewDialogs().openProperty(m_document, m_createdForce);
    return true;
}

// --- Pressure ---

MouseActModelPressure::MouseActModelPressure(PMCdata* document, CanvasCore* canvas)
    : MouseAct(document, canvas) {
    m_mode = PART;
    m_elemKind = ElemType::PRESSURE;
    manager()->deselectAll();
    m_canvas->redraw();
}

bool MouseActModelPressure::isSurfaceType(int type) {
    return kindOf(type).pressureSurfaces;
}

void MouseActModelPressure::reset() {
    m_pressed = m_armed = m_bandShown = false;
    manager()->deselectAll();
    m_canvas->redraw();
}

void MouseActModelPressure::removeBand() {
    if (!m_bandShown) return;
    m_bandShown = false;
    m_canvas->clearOverlay();
}

void MouseActModelPressure::drawRubberBand() {
    m_canvas->setOverlaySelectBox(to3D(m_pressX, m_pressY), to3D(m_currentX, m_currentY));
    m_canvas->redraw();
}

void MouseActModelPressure::press(double x, double y) {
    int hit = -1;
    ElemBase* e = manager()->pickElement(to3D(x, y), hit);
    // A click toggles one surface and leaves the others alone, so a set can be built up over
    // several clicks. Elements of other types are ignored.
    if (e && isSurfaceType(e->type())) {
        if (e->isSelected()) manager()->deselect(e);
        else manager()->select(e);
    }
    snap(x, y);
    m_pressX = m_currentX = x;
    m_pressY = m_currentY = y;
    m_pressed = m_armed = true;
    m_canvas->redraw();
}

void MouseActModelPressure::move(double x, double y) {
    snap(x, y);
    if (!m_pressed) {
        showPosition(x, y);
        return;
    }
    showDrag(m_pressX, m_pressY, x, y);
    m_currentX = x;
    m_currentY = y;
    drawRubberBand();
    m_bandShown = true;
}

void MouseActModelPressure::release(double x, double y) {
    if (!m_pressed || !m_armed) return;
    snap(x, y);
    removeBand();
    m_currentX = x;
    m_currentY = y;
    m_pressed = m_armed = false;
    // Unlike a click, a box does not toggle: it calls select() for each surface found. Sorting the
    // corners lets the user drag in any direction.
    if (x != m_pressX || y != m_pressY) {
        Ary1d<ElemBase*> found;
        manager()->elementsInBox(found, to3D(std::min(m_pressX, x), std::min(m_pressY, y)),
                                 to3D(std::max(m_pressX, x), std::max(m_pressY, y)));
        for (int i = 0; i < found.size(); ++i)
            if (isSurfaceType(found.at(i)->type())) manager()->select(found.at(i));
    }
    m_canvas->redraw();
}

void MouseActModelPressure::contextMenu(int globalX, int globalY, double x, double y) {
    removeBand();
    m_pressX = x;
    m_pressY = y;
    // This menu replaces the general one, so a right click neither picks an element nor changes
    // the selection by itself.
    const QString all = tr("Select All"), none = tr("Deselect All");
    const QString chosen =
        viewDialogs().runMenu({{all, {}, {}, false}, {none, {}, {}, false}}, globalX, globalY);
    ViewFrame* frame = m_canvas->frame();
    if (!frame) return;
    if (chosen == all) frame->OnPmSelectAllPressure();
    else if (chosen == none) frame->OnPmDeselectAllPressure();
}

bool MouseActModelPressure::finish() {
    Ary1d<ElemBase*> selection;
    manager()->selection(selection);
    ElemBase* pressure = nullptr;
    Ary1d<ElemBase*> surfaces;
    // The first pressure in the selection is the load to set up, and everything else selected is
    // passed on as its surfaces. The selection must therefore still hold that pressure along with
    // the surfaces when finish() is called.
    for (int i = 0; i < selection.size(); ++i) {
        if (!pressure && selection.at(i)->type() == ElemType::PRESSURE) pressure = selection.at(i);
        else surfaces.append(selection.at(i));
    }
    if (!pressure) return false;
    const int face = plane().planeIndex() == 2 ? 3 : 0;
    return viewDialogs().setPressureSurfaces(pressure, surfaces, face);
}
