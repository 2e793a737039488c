/*
 * Turns pointer events on the model view into picks, selections and new elements. The drag tools
 * share one cycle: press stores the snapped anchor and sets m_pressed, move redraws the rubber
 * band, and release removes the band and calls createElement() if the drag has an extent. A
 * release without a press is ignored. Tools work in working-plane coordinates, which to3D() maps
 * into space for picking and overlays. Double clicks and context menus share a second path:
 * collect the elements under the point, let the user choose one, then change the selection.
 */
#include "design/view/mouse_act.h"

#include "design/model/document.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_classes.h"
#include "design/model/element_kind.h"
#include "design/model/menv.h"
#include "design/view/canvas_core.h"
#include "design/view/mouse_act_tools.h"
#include "design/view/view_host.h"

#include <cmath>

namespace {
QString number(double value) { return QString::number(value, 'g', 6); }
} // namespace

MouseAct::MouseAct(PMCdata* document, CanvasCore* canvas) : m_document(document), m_canvas(canvas) {}

MouseAct* MouseAct::create(PMCdata* document, CanvasCore* canvas, int mode, int kind) {
    if (!document || !document->manager()) return nullptr;
    switch (mode) {
    case SELECT: return new MouseActSelect(document, canvas);
    case SLIDE: return new MouseActViewMove(document, canvas);
    case ZOOM: return new MouseActViewScale(document, canvas);
    case ROTATE: return new MouseActViewRotate(document, canvas);
    case CENTER: return new MouseActViewMoveCenter(document, canvas);
    case PROBE: return new MouseActProbe(document, canvas);
    case PART: break;
    default: return nullptr;
    }
    // Only PART gets here. The kind's table entry supplies the factory, so a kind without an entry
    // or without a createTool yields null, just as an unknown mode does.
    const ElementKind* placed = elementKind(kind);
    return placed && placed->createTool ? placed->createTool(document, canvas, kind) : nullptr;
}

void MouseAct::snapToGrid(double& x, double& y, double g) { ViewState::snapToGrid(x, y, g); }

ElemManager* MouseAct::manager() const { return m_document->manager(); }

const TrCoordCS& MouseAct::plane() const { return manager()->workingPlane(); }

Vec3 MouseAct::to3D(double u, double v) const {
    Vec3 p;
    plane().to3D(u, v, p);
    return p;
}

void MouseAct::snap(double& x, double& y) const {
    if (MEnv::instance()->getInt(MEnv::G_GRId_DRAW) != 0)
        snapToGrid(x, y, MEnv::instance()->getDouble(MEnv::G_GRId_SIZE));
}

void MouseAct::showPosition(double x, double y) const {
    const Vec3 p = to3D(x, y);
    m_canvas->setStatusText(
        2, QStringLiteral("(X=%1, Y=%2, Z=%3)").arg(number(p.x), number(p.y), number(p.z)));
}

void MouseAct::showDrag(double u0, double v0, double u1, double v1) const {
    // The text gives both corners and the absolute extents: a drag from (10,5) to (4,8) reads
    // (10,5)-(4,8):(6,3).
    m_canvas->setStatusText(2, QStringLiteral("(%1,%2)-(%3,%4):(%5,%6)")
                                   .arg(number(u0), number(v0), number(u1), number(v1),
                                        number(std::fabs(u1 - u0)), number(std::fabs(v1 - v0))));
}

ElemBase* MouseAct::elementsUnder(const Vec3& point, Ary1d<ElemBase*>& under, int& hitCode) const {
    // The two picks can overlap, so the in-plane hit is appended only if pickElements has not
    // listed it already; a duplicate would make one element look like a choice between two.
    ElemBase* onPlane = manager()->pickElement(point, hitCode);
    manager()->pickElements(point, under);
    if (onPlane && under.indexOf(onPlane) < 0) under.append(onPlane);
    return onPlane;
}

ElemBase* MouseAct::chooseElement(const Ary1d<ElemBase*>& under) const {
    if (under.size() < 2) return under.size() == 1 ? under.at(0) : nullptr;
    // The chooser also serves terminals and takes an index per entry; -1 marks each entry here as
    // a whole element.
    Ary1d<int> wholeElements;
    for (int i = 0; i < under.size(); ++i)
        wholeElements.append(-1);
    const int chosen = viewDialogs().chooseTerminal(tr("Element"), under, wholeElements);
    return chosen >= 0 && chosen < under.size() ? under.at(chosen) : nullptr;
}

void MouseAct::doubleClick(double x, double y) {
    Ary1d<ElemBase*> under;
    int hit = -1;
    elementsUnder(to3D(x, y), under, hit);
    ElemBase* e = chooseElement(under);
    // A cancelled choice leaves the selection as it was.
    if (!e && under.size() > 0) return;
    // With e null this is reached only when nothing lies under the point, so a double click on
    // empty space clears the selection and opens no dialog.
    manager()->deselectAll();
    if (!e) return;
    manager()->select(e);
    // A gap is selected together with the beams or plates it joins. Targets of other types, and
    // ids that findElement does not resolve, are skipped.
    if (e->type() == ElemType::GAP) {
        int types[2], ids[2];
        elementClasses().gapTargets(*e, types, ids);
        for (int k = 0; k < 2; ++k) {
            if (types[k] != ElemType::BEAM && types[k] != ElemType::RECT_RPLATE) continue;
            if (ElemBase* target = manager()->findElement(types[k], ids[k]))
                manager()->select(target);
        }
    }
    m_canvas->redraw();
    viewDialogs().openProperty(m_document, e);
}

void MouseAct::contextMenu(int globalX, int globalY, double x, double y) {
    Ary1d<ElemBase*> under;
    int hit = -1;
    elementsUnder(to3D(x, y), under, hit);
    // One selected element under the point is enough to keep the whole selection, so a right click
    // on a multiple selection does not reduce it to one element.
    bool onSelection = false;
    for (int i = 0; i < under.size(); ++i)
        onSelection = onSelection || under.at(i)->isSelected();
    // On the selection the menu is the selection's; elsewhere it is the element's under the
    // pointer, which the user names where several lie (Cancel: no menu).
    if (!onSelection && under.size() > 0) {
        ElemBase* e = chooseElement(under);
        if (!e) return;
        manager()->deselectAll();
        manager()->select(e);
        m_canvas->redraw();
    }
    Ary1d<ElemBase*> selection;
    manager()->selection(selection);
    const QString property = tr("Property"), add = tr("Add"), piezo = tr("Piezoresistor"),
                  remove = tr("Delete"), autoScale = tr("Auto Scale"), repaint = tr("Repaint");
    QList<MenuEntry> entries;
    if (selection.size() > 0) {
        bool beam = false;
        for (int i = 0; i < selection.size(); ++i)
            beam = beam || selection.at(i)->type() == ElemType::BEAM;
        // Only the first selected element decides whether Property is offered, while one beam
        // anywhere in the selection is enough for the piezoresistor entry.
        if (selection.at(0)->type() != ElemType::WIRE) {
            entries.append({property, {}, {}, false});
            entries.append({{}, {}, {}, true});
        }
        if (beam) entries.append({piezo, add, {}, false});
        entries.append({remove, {}, QStringLiteral(":/Korvath/Resources/delete-20.png"), false});
        entries.append({{}, {}, {}, true});
        entries.append({{}, {}, {}, true});
    }
    entries.append({autoScale, {}, {}, false});
    entries.append({repaint, {}, {}, false});
    const QString chosen = viewDialogs().runMenu(entries, globalX, globalY);
    ViewFrame* frame = m_canvas->frame();
    if (!frame || chosen.isEmpty()) return;
    // The choice comes back as the entry's text, so it is compared with the same translated
    // strings that built the menu; a label changed in one place only would match nothing.
    if (chosen == property) frame->OnPmMProperty();
    else if (chosen == piezo) frame->OnItemAdd(ElemType::PRESISTOR);
    else if (chosen == remove) frame->OnEDelete();
    else if (chosen == autoScale) frame->OnPmMResize();
    else if (chosen == repaint) frame->OnVRepaint();
}

// --- Box ---

void MouseActBox::press(double x, double y) {
    snap(x, y);
    // m_pressX and m_pressY keep the anchor for the whole drag, while x1 and y1 are overwritten by
    // the sorted box on release.
    m_pressX = x;
    m_pressY = y;
    x1 = x;
    y1 = y;
    m_pressed = true;
}

void MouseActBox::move(double x, double y) {
    snap(x, y);
    if (m_pressed) showDrag(x1, y1, x, y);
    else showPosition(x, y);
    if (!m_pressed) return;
    x2 = x;
    y2 = y;
    drawRubberBand();
    m_bandShown = true;
}

void MouseActBox::drawRubberBand() {
    m_canvas->setOverlayBox(to3D(x1, y1), to3D(x2, y2));
    m_canvas->paintWithoutRebuild();
}

void MouseActBox::removeBand() {
    if (!m_bandShown) return;
    m_bandShown = false;
    m_canvas->clearOverlay();
}

void MouseActBox::release(double x, double y) {
    if (!m_pressed) return;
    snap(x, y);
    removeBand();
    m_pressed = false;
    x1 = std::min(m_pressX, x);
    x2 = std::max(m_pressX, x);
    y1 = std::min(m_pressY, y);
    y2 = std::max(m_pressY, y);
    // A drag without width or height, such as (3,3) to (3,8), first gets the chance of a default
    // box, since createDefault() may overwrite x1 to y2. The extents are then tested again, so if
    // it leaves them alone, as the base version does, nothing is created.
    if (x1 >= x2 || y1 >= y2) createDefault();
    if (x1 < x2 && y1 < y2) createElement();
}

void MouseActBox::contextMenu(int globalX, int globalY, double x, double y) {
    removeBand();
    m_pressX = x;
    m_pressY = y;
    MouseAct::contextMenu(globalX, globalY, x, y);
}

// --- Circle ---

void MouseActCircle::squareCorner(double a, double b, double& p, double& q) {
    // The longer side is cut to the shorter one and the drag direction is kept: from (0,0), the
    // corner (5,-3) becomes (3,-3). A purely horizontal or vertical drag shrinks to the press
    // point itself, and release() then creates nothing.
    const double dx = std::fabs(p - a), dy = std::fabs(q - b);
    if (dx < dy) q = q > b ? b + dx : b - dx;
    else p = p > a ? a + dy : a - dy;
}

void MouseActCircle::press(double x, double y) {
    snap(x, y);
    m_pressX = x;
    m_pressY = y;
    x1 = x;
    y1 = y;
    m_pressed = true;
}

void MouseActCircle::move(double x, double y) {
    snap(x, y);
    if (!m_pressed) {
        showPosition(x, y);
        return;
    }
    squareCorner(m_pressX, m_pressY, x, y);
    m_canvas->setStatusText(2, QStringLiteral("(%1,%2)-(%3,%4):(%5)")
                                   .arg(number(m_pressX), number(m_pressY), number(x), number(y),
                                        number(std::fabs(x - m_pressX) / 2)));
    x2 = x;
    y2 = y;
    drawRubberBand();
    m_bandShown = true;
}

void MouseActCircle::drawRubberBand() {
    // The disc is centred in the square and has half its side as radius. x1 and y1 are still the
    // unsorted press point during the drag, hence the fabs.
    m_canvas->setOverlayDisc(to3D((x1 + x2) / 2, (y1 + y2) / 2), std::fabs(x2 - x1) / 2, 360);
    m_canvas->paintWithoutRebuild();
}

void MouseActCircle::removeBand() {
    if (!m_bandShown) return;
    m_bandShown = false;
    m_canvas->clearOverlay();
}

void MouseActCircle::release(double x, double y) {
    if (!m_pressed) return;
    snap(x, y);
    squareCorner(m_pressX, m_pressY, x, y);
    removeBand();
    m_pressed = false;
    x1 = std::min(m_pressX, x);
    x2 = std::max(m_pressX, x);
    y1 = std::min(m_pressY, y);
    y2 = std::max(m_pressY, y);
    if (x1 < x2 && y1 < y2) createElement();
}

void MouseActCircle::contextMenu(int globalX, int globalY, double x, double y) {
    removeBand();
    m_pressX = x;
    m_pressY = y;
    MouseAct::contextMenu(globalX, globalY, x, y);
}

// --- Line ---

void MouseActLine::press(double x, double y) {
    snap(x, y);
    m_pressX = endX = x;
    m_pressY = endY = y;
    m_pressed = true;
}

void MouseActLine::move(double x, double y) {
    snap(x, y);
    if (m_pressed) showDrag(m_pressX, m_pressY, x, y);
    else showPosition(x, y);
    if (!m_pressed) return;
    endX = x;
    endY = y;
    drawRubberBand();
    m_bandShown = true;
}

void MouseActLine::drawRubberBand() {
    m_canvas->setOverlayLine(to3D(m_pressX, m_pressY), to3D(endX, endY));
    m_canvas->paintWithoutRebuild();
}

void MouseActLine::removeBand() {
    if (!m_bandShown) return;
    m_bandShown = false;
    m_canvas->clearOverlay();
}

void MouseActLine::release(double x, double y) {
    if (!m_pressed) return;
    snap(x, y);
    removeBand();
    m_pressed = false;
    endX = x;
    endY = y;
    // A line may be horizontal or vertical, so a difference in one coordinate is enough, whereas
    // the box and the circle need an extent in both.
    if (endX != m_pressX || endY != m_pressY) createElement();
}

void MouseActLine::contextMenu(int globalX, int globalY, double x, double y) {
    removeBand();
    m_pressX = x;
    m_pressY = y;
    MouseAct::contextMenu(globalX, globalY, x, y);
}
