/*
 * Selects, moves and resizes elements with the mouse. A press finds the element under the pointer
 * and settles the action: 1 draws a selection band, 2 moves, 3 resizes. For 2 and 3 it clones the
 * elements as snapshots; moves then change the live elements directly, and the release puts the
 * snapshot values back and applies the new values through commands in one macro. A click on
 * overlapping elements starts a timer instead, and the choice among them is offered once the
 * double-click interval has passed.
 */
#include "design/elements/circuit_elements.h"
#include "design/elements/gap.h"
#include "design/elements/loads.h"
#include "design/model/document.h"
#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_classes.h"
#include "design/model/element_kind.h"
#include "design/model/enum_names.h"
#include "design/model/geometry.h"
#include "design/model/menv.h"
#include "design/model/node.h"
#include "design/model/view_mode.h"
#include "design/view/canvas_core.h"
#include "design/view/mouse_act_tools.h"
#include "design/view/view_edit_commands.h"
#include "design/view/view_host.h"

#include <QApplication>

#include <cmath>

namespace {
constexpr int kKeyControl = 0x01000021;

// Moved by their position; a gap, whose place follows its electrodes, moves its own way.
bool isBoxType(int t) {
    return t != ElemType::GAP && kindOf(t).placement == ElementKind::Placement::Position;
}
bool isResizableBox(int t) {
    return isBoxType(t) && kindOf(t).boxResizable;
}
bool isLineType(int t) {
    return kindOf(t).placement == ElementKind::Placement::Ends;
}
bool isCircuitSymbol(int t) {
    return kindOf(t).circuitSymbol;
}

bool contains(const Ary1d<ElemBase*>& list, const ElemBase* e) {
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i) == e) return true;
    return false;
}

// Corner k of a box: bit pattern of the upper bounds per axis.
const int kCornerSigns[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
// The diagonal partner, differing on all three axes: corner 1 is (1,0,0) and its partner 7 is
// (0,1,1). It is the point that stays fixed while a corner is dragged.
const int kOppositeCorner[8] = {6, 7, 4, 5, 2, 3, 0, 1};

Vec3 corner(const Vec3& lo, const Vec3& hi, int k) {
    return Vec3(kCornerSigns[k][0] ? hi.x : lo.x, kCornerSigns[k][1] ? hi.y : lo.y,
                kCornerSigns[k][2] ? hi.z : lo.z);
}

// Recomputes the gaps attached to e after e has changed. A positive result from computeGapGeometry
// marks a gap as invalid; such gaps are collected once each, as a gap can be reached from more
// than one element. With a null list the geometry is still recomputed, but nothing is reported.
void recomputeAttachedGaps(ElemManager* manager, ElemBase* e, Ary1d<ElemBase*>* invalid) {
    Ary1d<int> gapIds;
    e->attachedIds(ElemType::GAP, gapIds);
    for (int k = 0; k < gapIds.size(); ++k) {
        ElemBase* gap = manager->findGap(gapIds.at(k));
        if (!gap) continue;
        if (elementClasses().computeGapGeometry(*gap) > 0 && invalid && !contains(*invalid, gap))
            invalid->append(gap);
    }
}
} // namespace

MouseActSelect::MouseActSelect(PMCdata* document, CanvasCore* canvas) : MouseAct(document, canvas) {
    m_mode = SELECT;
    m_clickChoice.setSingleShot(true);
    QObject::connect(&m_clickChoice, &QTimer::timeout, [this] { chooseClicked(); });
}

MouseActSelect::~MouseActSelect() { deleteSnapshots(); }

// The timer is stopped first, so a choice still pending from an earlier click cannot open after
// the reset.
void MouseActSelect::reset() {
    m_clickChoice.stop();
    m_pressed = false;
    m_bandShown = false;
}

bool MouseActSelect::ctrlHeld() const { return m_canvas->lastKey() == kKeyControl; }

void MouseActSelect::deleteSnapshots() {
    for (int i = 0; i < m_snapshots.size(); ++i)
        delete m_snapshots.at(i);
    m_snapshots.setSize(0);
}

// snap works on a pair and changes its arguments in place; the second coordinate is only a dummy
// here.
double MouseActSelect::snapValue(double x) const {
    double y = 0;
    snap(x, y);
    return x;
}

// Snaps in the work plane only: q starts as a copy of p and receives just u and v, so the
// coordinate along the plane's normal stays that of p.
Vec3 MouseActSelect::snapPoint(const Vec3& p) const {
    double u, v;
    plane().from3D(p, u, v);
    snap(u, v);
    Vec3 q = p;
    plane().setInPlane(u, v, q);
    return q;
}

// Gap electrodes, then everything attached, transitively.
void MouseActSelect::grow(Ary1d<ElemBase*>& list) const {
    if (list.size() == 0) return;
    ElemBase* g = list.at(0);
    if (g->type() == ElemType::GAP) {
        int types[2], ids[2];
        elementClasses().gapTargets(*g, types, ids);
        for (int k = 0; k < 2; ++k)
            if (ElemBase* t = manager()->findElement(types[k], ids[k]); t && !contains(list, t))
                list.append(t);
    }
    // The size is read again on each turn, so elements appended here are visited too. The contains
    // test ends the walk when attachments form a cycle.
    for (int i = 0; i < list.size(); ++i) {
        Ary1d<int> types, ids;
        list.at(i)->attachedElements(types, ids);
        for (int k = 0; k < types.size(); ++k)
            if (ElemBase* t = manager()->findElement(types.at(k), ids.at(k));
                t && !contains(list, t))
                list.append(t);
    }
}

// Fills under with the elements at the point that the display mode allows to be picked: none in
// LOADS mode, only circuit symbols in CIRCUIT mode. Returns the hit on the plane only if it passed
// that filter. hitCode is not adjusted to the filter, so press corrects it afterwards.
ElemBase* MouseActSelect::pickableUnder(const Vec3& point, Ary1d<ElemBase*>& under,
                                        int& hitCode) const {
    ElemBase* onPlane = elementsUnder(point, under, hitCode);
    const int mode = m_canvas->displayMode();
    Ary1d<ElemBase*> pickable;
    for (int i = 0; i < under.size(); ++i)
        if (mode != DisplayMode::LOADS &&
            (mode != DisplayMode::CIRCUIT || isCircuitSymbol(under.at(i)->type())))
            pickable.append(under.at(i));
    under = pickable;
    return under.indexOf(onPlane) >= 0 ? onPlane : nullptr;
}

// Cancels a pending choice and takes back the selection change its click had made. When no choice
// is pending the selection is left alone, so callers need not check first.
void MouseActSelect::dropClickChoice() {
    if (!m_clickChoice.isActive()) return;
    m_clickChoice.stop();
    restorePriorSelection();
}

// The selection is remembered as pairs of type and id and looked up again, because pointers might
// not outlast a change of the model in the meantime.
void MouseActSelect::restorePriorSelection() {
    ElemManager* m = manager();
    m->deselectAll();
    for (const auto& [type, id] : m_priorSelection)
        m->select(m->findElement(type, id));
    m_canvas->redraw();
}

// Runs when the timer expires. It searches again at the unsnapped press point, since the list
// found by press is not kept.
void MouseActSelect::chooseClicked() {
    Ary1d<ElemBase*> under;
    int hit = -1;
    pickableUnder(to3D(m_rawPressX, m_rawPressY), under, hit);
    // The model changed since the click: nothing is asked about what is no longer there.
    if (under.size() < 2) return;
    // The press has already selected one of the candidates. Going back first lets the choice act
    // on the selection before the click, and a cancelled choice leaves that selection in place.
    restorePriorSelection();
    ElemBase* chosen = chooseElement(under);
    ElemManager* m = manager();
    // The Ctrl state is the one stored at the press, because the key may have been released while
    // the timer ran.
    if (chosen && m_ctrlAtPress) {
        m->toggleSelect(chosen);
    } else if (chosen && !chosen->isSelected()) {
        Ary1d<ElemBase*> L;
        L.append(chosen);
        grow(L);
        m->deselectAll();
        for (int i = 0; i < L.size(); ++i)
            m->select(L.at(i));
    }
    m_canvas->redraw();
}

void MouseActSelect::press(double x, double y) {
    // Only the timer stops here; unlike dropClickChoice, the selection made by the previous click
    // stays and becomes the starting point of this press.
    m_clickChoice.stop();
    ElemManager* m = manager();
    m_action = 0;
    m->selection(m_selectionAtPress);
    // A second copy is needed because m_selectionAtPress can be overwritten further down, while
    // releaseBand needs the selection as it was before the press.
    m_selectionCopy = m_selectionAtPress;
    m_priorSelection.clear();
    for (int i = 0; i < m_selectionAtPress.size(); ++i)
        m_priorSelection.emplace_back(m_selectionAtPress.at(i)->type(),
                                      m_selectionAtPress.at(i)->id());
    m_ctrlAtPress = ctrlHeld();
    const Vec3 P = to3D(x, y);
    m_hitCode = -1;
    Ary1d<ElemBase*> under;
    ElemBase* onPlane = pickableUnder(P, under, m_hitCode);
    m_askOnClick = under.size() > 1;
    // A single candidate is taken even if it was not the hit on the plane; among several, the hit
    // on the plane comes first.
    ElemBase* g = under.size() == 1 ? under.at(0) : onPlane;
    // Of several, a selected one is taken, so that a drag moves what the user chose before.
    for (int i = 0; i < under.size() && !(g && g->isSelected()); ++i)
        if (under.at(i)->isSelected()) g = under.at(i);
    if (!g && under.size() > 0) g = under.at(0);
    // The hit code describes the element on the plane. If another element was taken, its handles
    // were not tested, so it gets 1, which is below the 2 needed for resizing.
    if (!g || g != onPlane) m_hitCode = g ? 1 : -1;
    if (g && g->type() == ElemType::FORCE) {
        // A force's handles are its two ends (11 application point, 12 tip), whatever part of
        // its box was hit.
        const auto* force = dynamic_cast<const Force*>(g);
        const Vec3 a = force ? force->applicationPoint() : g->position();
        const Vec3 tip = force ? a + force->direction() : a;
        const int end = pointNearSegment(P, a, tip, 0, -1);
        m_hitCode = end == 11 || end == 12 ? end : 1;
    }

    Ary1d<ElemBase*> L;
    if (g) L.append(g);
    const bool ctrl = ctrlHeld();
    // Attached elements join only for a plain press on an unselected element. With Ctrl the
    // element is toggled alone, and a selected one brings the present selection along.
    if (g && !g->isSelected() && !ctrl) grow(L);

    // Settles the action once g is known to be selected or not. Resizing needs a handle and g as
    // the only selected element; otherwise the selection moves. If Ctrl has just deselected g,
    // there is nothing to drag and a band starts.
    auto ruleR = [&] {
        if (g->isSelected()) {
            m_selectionAtPress = L;
            m_action = m->selectionCount() == 1 && m_hitCode >= 2 ? 3 : 2;
        } else {
            m_action = 1;
        }
    };
    // With nothing selected before, the press always moves, even on a handle. An element is
    // resized only by a press that finds it already selected.
    if (g && m_selectionAtPress.size() == 0) {
        for (int i = 0; i < L.size(); ++i)
            m->select(L.at(i));
        m_action = 2;
    } else if (g && ctrl) {
        for (int i = 0; i < L.size(); ++i)
            m->toggleSelect(L.at(i));
        // The toggle changed the selection, so L is read again and the snapshots below cover all
        // that will move.
        m->selection(L);
        ruleR();
    } else if (g && g->isSelected()) {
        L = m_selectionAtPress;
        ruleR();
    } else if (g) {
        m->deselectAll();
        for (int i = 0; i < L.size(); ++i)
            m->select(L.at(i));
        m_action = 2;
    } else {
        if (!ctrl) m->deselectAll();
        m_action = 1;
    }

    // The clones are made before anything moves. Each later mouse move computes from them, so
    // rounding by the grid does not add up over a drag.
    if (m_action == 2 || m_action == 3) {
        deleteSnapshots();
        m_grabU = m_grabV = 0;
        for (int i = 0; i < L.size(); ++i)
            if (ElemBase* clone = cloneElement(L.at(i))) m_snapshots.append(clone);
    }

    if (m_action == 3 && g) {
        const int p = plane().planeIndex(), n = planeNormalAxis(p);
        // A line is resized by one end. Whatever is not recognised as the first end counts as the
        // second, and the opposite end becomes the origin of the displayed drag distance.
        if (kindOf(g->type()).lineElement) {
            Vec3 e1, e2;
            g->endPoints(e1, e2);
            const bool atFirst = pointNearSegment(P, e1, e2, 1, -1) == 11;
            m_hitCode = atFirst ? 11 : 12;
            plane().from3D(atFirst ? e2 : e1, m_grabU, m_grabV);
        } else if (isResizableBox(g->type())) {
            const Vec3 S = g->size(), K = g->position();
            const Vec3 lo = K - S / 2, hi = lo + S;
            // Codes 10 to 17 are corners 0 to 7. For code 12, corner 2 is dragged and corner 4
            // stays fixed.
            if (m_hitCode >= 10 && m_hitCode < 18) {
                m_anchor = corner(lo, hi, kOppositeCorner[m_hitCode - 10]);
            } else if (m_hitCode >= 100) {
                // Codes from 100 name an edge by its two corners. Code 112 joins corners 1 (1,0,0)
                // and 2 (1,1,0), which differ on axis 1, so the edge runs along that axis.
                const int i = (m_hitCode - 100) / 10, j = (m_hitCode - 100) % 10;
                int along = 0;
                for (int a = 0; a < 3; ++a)
                    if (kCornerSigns[i][a] != kCornerSigns[j][a]) along = a;
                // An edge along the plane's normal appears as a point in the plane, so it is
                // treated as a corner. Code 104 joins corners 0 and 4; on a plane with normal axis
                // 2 it becomes corner 4, code 14, with corner 2 fixed.
                if (along == n) {
                    const int upper = kCornerSigns[i][n] ? i : j;
                    m_hitCode = 10 + upper;
                    m_anchor = corner(lo, hi, kOppositeCorner[upper]);
                } else {
                    // An edge lying in the plane moves across its own direction, so the other axis
                    // of the plane changes and the opposite side is held. For code 112 on a plane
                    // of axes 0 and 1, the edge is at the upper bound of axis 0 and the lower
                    // bound is the anchor.
                    m_anchorAxis = planeAxis1(p) == along ? planeAxis2(p) : planeAxis1(p);
                    m_anchorValue = kCornerSigns[i][m_anchorAxis] ? lo[m_anchorAxis]
                                                                  : hi[m_anchorAxis];
                }
            }
            if (m_hitCode >= 10 && m_hitCode < 18) plane().from3D(m_anchor, m_grabU, m_grabV);
        }
    }

    m_canvas->redraw();
    // Both forms of the press point are kept: the unsnapped one for the later search and for
    // single-element snapping, the snapped one for the band and the common displacement.
    m_rawPressX = m_rawX = x;
    m_rawPressY = m_rawY = y;
    snap(x, y);
    m_pressX = m_currentX = x;
    m_pressY = m_currentY = y;
    m_pressed = true;
}

void MouseActSelect::move(double x, double y) {
    const double rawX = x, rawY = y;
    snap(x, y);
    m_currentX = x;
    m_currentY = y;
    m_rawX = rawX;
    m_rawY = rawY;
    if (!m_pressed) {
        showPosition(x, y);
        return;
    }
    switch (m_action) {
    case 1:
        showDrag(m_pressX, m_pressY, x, y);
        m_canvas->setOverlaySelectBox(to3D(m_pressX, m_pressY), to3D(x, y));
        m_canvas->redraw();
        m_bandShown = true;
        break;
    case 2:
        showPosition(x, y);
        moveSelection(x, y);
        m_canvas->redraw();
        break;
    case 3:
        showDrag(m_grabU, m_grabV, x, y);
        resize(x, y);
        m_canvas->redraw();
        break;
    default:
        break;
    }
}

// Places each live element at its snapshot position plus the displacement since the press. W is
// the snapped displacement, shared by a group so that its members keep their distances; D is the
// unsnapped one, used when a single element snaps by its own points.
void MouseActSelect::moveSelection(double x, double y) {
    ElemManager* m = manager();
    const int a1 = planeAxis1(plane().planeIndex()), a2 = planeAxis2(plane().planeIndex());
    Vec3 W, D;
    W[a1] = x - m_pressX;
    W[a2] = y - m_pressY;
    D[a1] = m_rawX - m_rawPressX;
    D[a2] = m_rawY - m_rawPressY;
    const bool single = m_snapshots.size() == 1;
    for (int i = 0; i < m_snapshots.size(); ++i) {
        const ElemBase* o = m_snapshots.at(i);
        ElemBase* e = m->findElement(o->type(), o->id());
        if (!e) continue;
        const int t = e->type();
        if (isBoxType(t)) {
            Vec3 position = o->position() + W;
            // A single box may snap by its centre (A) or its lower corner (B), and on each axis
            // the smaller step wins. With a grid of 1 and rounding to the nearest line, a box of
            // size 3 at centre 2.5 dragged by 0.6 gives A = 3 and B = 2 + 1.5 = 3.5, so it goes to
            // 3.
            if (single) {
                const Vec3 A = snapPoint(o->position() + D);
                const Vec3 B = snapPoint(o->position() - o->size() / 2 + D) + o->size() / 2;
                for (int k = 0; k < 3; ++k)
                    position[k] = std::fabs(B[k] - o->position()[k]) <
                                          std::fabs(A[k] - o->position()[k])
                                      ? B[k]
                                      : A[k];
            }
            e->setPosition(position);
            // Snapping can make the real step differ from W, and releaseMove must shift the nodes
            // by the step the element really took.
            m_appliedDelta = position - o->position();
            if (auto* gnd = dynamic_cast<Gnd*>(e)) gnd->updateNodePosition();
        } else if (isLineType(t)) {
            Vec3 e0, e1;
            o->endPoints(e0, e1);
            Vec3 first = e0 + W;
            // Same rule as for boxes, with the two ends as candidates. B is converted to a
            // position of the first end, so length and direction stay unchanged.
            if (single) {
                const Vec3 A = snapPoint(e0 + D);
                const Vec3 B = snapPoint(e1 + D) - (e1 - e0);
                for (int k = 0; k < 3; ++k)
                    first[k] = std::fabs(B[k] - e0[k]) < std::fabs(A[k] - e0[k]) ? B[k] : A[k];
            }
            e->setEndPoints(first, first + (e1 - e0));
            m_appliedDelta = first - e0;
        } else if (t == ElemType::GAP) {
            auto* gap = dynamic_cast<Gap*>(e);
            const auto* old = dynamic_cast<const Gap*>(o);
            if (!gap || !old) continue;
            Vec3 p = old->referencePoint(0) + W;
            if (single) p = snapPoint(p);
            // moveBy is relative and the live gap has already moved during this drag, so the step
            // is measured from its current reference point, not from the snapshot's.
            gap->moveBy(p - gap->referencePoint(0));
        } else if (t == ElemType::FORCE) {
            auto* force = dynamic_cast<Force*>(e);
            const auto* old = dynamic_cast<const Force*>(o);
            if (!force || !old) continue;
            Vec3 p = old->applicationPoint() + W;
            if (single) p = snapPoint(p);
            force->setApplicationPoint(p);
        }
    }
    Ary1d<ElemBase*> selection;
    m->selection(selection);
    for (int i = 0; i < selection.size(); ++i)
        recomputeAttachedGaps(m, selection.at(i), nullptr);
}

// Changes the only selected element, in the plane coordinates u and v. Boxes and line ends are
// computed against the fixed side, corner or end, so the pointer may cross over it.
void MouseActSelect::resize(double u, double v) {
    ElemManager* m = manager();
    Ary1d<ElemBase*> selection;
    m->selection(selection);
    if (selection.size() == 0) return;
    ElemBase* e = selection.at(0);
    const int p = plane().planeIndex(), a1 = planeAxis1(p), a2 = planeAxis2(p);
    const int t = e->type();
    const bool corner = m_hitCode >= 10 && m_hitCode < 18;
    if (isResizableBox(t)) {
        Vec3 position = e->position(), size = e->size();
        // The side at m_anchorValue stays put and position is the centre. With the anchor at 2, a
        // pointer at 5 gives size 3 and centre 3.5; a pointer at -1 gives size 3 and centre 0.5.
        if (!corner && m_anchorAxis >= 0) {
            const double c = m_anchorAxis == a1 ? u : v;
            const double s = std::fabs(c - m_anchorValue);
            position[m_anchorAxis] = std::min(c, m_anchorValue) + s / 2;
            size[m_anchorAxis] = s;
            // A VSRC keeps its size along a2 at 1.5 times that along a1, so the other side is
            // derived: 2 along a1 gives 3 along a2, and the reverse.
            if (t == ElemType::VSRC) {
                if (m_anchorAxis == a1) size[a2] = 1.5 * s;
                else size[a1] = s * 2 / 3;
            }
        } else if (corner) {
            // Only u sets the size here; v merely tells on which side of the anchor the box lies.
            // With the anchor at (0, 0) and the pointer at (2, -1), the size is 2 by 3 and the
            // centre (1, -1.5).
            if (t == ElemType::VSRC) {
                size[a1] = std::fabs(u - m_anchor[a1]);
                size[a2] = 1.5 * size[a1];
                position[a1] = (m_anchor[a1] + u) / 2;
                position[a2] = v > m_anchor[a2] ? m_anchor[a2] + size[a2] / 2
                                                : m_anchor[a2] - size[a2] / 2;
            } else {
                position[a1] = (m_anchor[a1] + u) / 2;
                position[a2] = (m_anchor[a2] + v) / 2;
                size[a1] = std::fabs(u - m_anchor[a1]);
                size[a2] = std::fabs(v - m_anchor[a2]);
            }
        } else {
            return;
        }
        e->setPosition(position);
        e->setSize(size);
    } else if (kindOf(t).lineElement) {
        if (m_hitCode != 11 && m_hitCode != 12) return;
        Vec3 e1, e2;
        e->endPoints(e1, e2);
        // A reference, so that setInPlane changes e1 or e2 itself and the untouched end is written
        // back as it was.
        Vec3& end = m_hitCode == 11 ? e1 : e2;
        plane().setInPlane(u, v, end);
        e->setEndPoints(e1, e2);
        recomputeAttachedGaps(m, e, nullptr);
    } else if (t == ElemType::FORCE && m_hitCode == 12) {
        auto* force = dynamic_cast<Force*>(e);
        if (!force) return;
        double a, b;
        plane().from3D(force->applicationPoint(), a, b);
        const double dx = u - a, dy = v - b, L = std::sqrt(dx * dx + dy * dy);
        // The pointer gives only the direction; the length in the plane is the FORCE_DNLEN
        // setting. With the application point at (0, 0), the pointer at (3, 4) and n = 10, the tip
        // goes to (6, 8).
        const double n = MEnv::instance()->getDouble(MEnv::FORCE_DNLEN);
        Vec3 tip = force->applicationPoint() + force->direction();
        // With the pointer on the application point there is no direction, and L would be a
        // divisor near zero, so the tip is set along v instead.
        if (L < 1e-6) plane().setInPlane(u, v + static_cast<int>(n), tip);
        else plane().setInPlane(a + n * dx / L, b + n * dy / L, tip);
        force->setDirection(tip - force->applicationPoint());
    }
}

void MouseActSelect::release(double, double) {
    if (!m_pressed) return;
    m_pressed = false;
    // The snapped points are compared, so a small tremble within one grid step still counts as a
    // click. The question waits for the double-click interval, since a second click may follow.
    if (m_currentX == m_pressX && m_currentY == m_pressY) {
        if (m_bandShown) {
            m_bandShown = false;
            m_canvas->clearOverlay();
        }
        if (m_askOnClick) m_clickChoice.start(QApplication::doubleClickInterval());
        return;
    }
    if (m_action == 1) releaseBand();
    else if (m_action == 2 || m_action == 3) releaseMove();
}

void MouseActSelect::releaseBand() {
    ElemManager* m = manager();
    if (m_bandShown) {
        m_bandShown = false;
        m_canvas->clearOverlay();
    }
    Vec3 b1 = to3D(std::min(m_pressX, m_currentX), std::min(m_pressY, m_currentY));
    Vec3 b2 = to3D(std::max(m_pressX, m_currentX), std::max(m_pressY, m_currentY));
    const double t = m->levelGrid().thickness(-1);
    const int n = planeNormalAxis(plane().planeIndex());
    // The band is flat, so its box is widened on both sides along the normal to catch elements
    // that do not lie exactly in the plane.
    b1[n] -= t;
    b2[n] += t;
    Ary1d<ElemBase*> found, L;
    m->elementsInBox(found, b1, b2);
    const int mode = m_canvas->displayMode();
    for (int i = 0; i < found.size(); ++i) {
        ElemBase* e = found.at(i);
        if (mode == DisplayMode::LOADS ||
            (mode == DisplayMode::CIRCUIT && !isCircuitSymbol(e->type())))
            continue;
        if (!contains(L, e)) L.append(e);
    }
    // Unlike grow, this looks at each gap in the list, as a band can catch several; the next loop
    // then adds attachments until none is new.
    for (int i = 0; i < L.size(); ++i) {
        if (L.at(i)->type() != ElemType::GAP) continue;
        int types[2], ids[2];
        elementClasses().gapTargets(*L.at(i), types, ids);
        for (int k = 0; k < 2; ++k)
            if (ElemBase* e = m->findElement(types[k], ids[k]); e && !contains(L, e)) L.append(e);
    }
    for (int i = 0; i < L.size(); ++i) {
        Ary1d<int> types, ids;
        L.at(i)->attachedElements(types, ids);
        for (int k = 0; k < types.size(); ++k)
            if (ElemBase* e = m->findElement(types.at(k), ids.at(k)); e && !contains(L, e))
                L.append(e);
    }
    m->deselectAll();
    if (ctrlHeld()) {
        // Rebuilds from the selection before the press and toggles what the band found. With A and
        // B selected and a band over B and C, A and C remain.
        for (int i = 0; i < m_selectionCopy.size(); ++i)
            m->select(m_selectionCopy.at(i));
        for (int i = 0; i < L.size(); ++i)
            m->toggleSelect(L.at(i));
    } else {
        for (int i = 0; i < L.size(); ++i)
            m->select(L.at(i));
    }
    m_canvas->redraw();
}

// Turns the finished drag into commands. m_snapshots, lives and newValues run in parallel: old
// value, live element and new value of the same element share an index, so an entry must be added
// to all three or to none.
void MouseActSelect::releaseMove() {
    ElemManager* m = manager();
    const ModelEditCommands& commands = modelEditCommands();
    const int doc = m->documentId();
    Ary1d<ElemBase*> selection, invalid;
    m->selection(selection);
    for (int i = 0; i < selection.size(); ++i)
        recomputeAttachedGaps(m, selection.at(i), &invalid);
    int answer = 0;
    bool asked = false;
    if (invalid.size() > 0) {
        asked = true;
        answer = viewDialogs().askYesNoCancel(
            nullptr, QStringLiteral("Velmora"),
            tr("Gap area is invalid. ") + tr("Do you remove the gap element?") +
                tr("(If you select \"No\", the gap element is put back in place)"));
    }

    // The live elements go back to their snapshot values; the commands then apply the new ones.
    Ary1d<ElemBase*> newValues, lives;
    for (int i = 0; i < m_snapshots.size(); ++i) {
        ElemBase* o = m_snapshots.at(i);
        ElemBase* e = m->findElement(o->type(), o->id());
        lives.append(e);
        // A missing element still takes its slot, as null, to keep the indexes aligned. The clone
        // must be made before the live element is set back, or the new values would be lost.
        newValues.append(e ? cloneElement(e) : nullptr);
        if (!e) continue;
        assignElement(e, o);
        if (auto* gnd = dynamic_cast<Gnd*>(e)) gnd->updateNodePosition();
        recomputeAttachedGaps(m, e, nullptr);
    }

    // Answer 1 records nothing, so the elements stay at the snapshot values restored above.
    if (!(asked && answer == 1)) {
        CommMacro* macro = commands.createMacro(doc);
        if (asked && answer == 0) {
            for (int i = 0; i < invalid.size(); ++i)
                if (!invalid.at(i)->isSelected())
                    commands.deleteWithOwnNodes(macro, invalid.at(i), doc, true, true);
        }
        // A force whose node joins only moved elements goes with that node, as one more moved
        // element; a selected force is among them already and moves once.
        Ary1d<ElemBase*> moved, loads;
        for (int i = 0; i < newValues.size(); ++i)
            if (newValues.at(i)) moved.append(newValues.at(i));
        viewEditCommands().followingLoads(moved, doc, loads);
        // These forces were not dragged, so the live element still holds the old value and serves
        // as the snapshot, while the entry in loads is the new value.
        for (int i = 0; i < loads.size(); ++i) {
            ElemBase* live = m->findElement(loads.at(i)->type(), loads.at(i)->id());
            m_snapshots.append(cloneElement(live));
            lives.append(live);
            newValues.append(loads.at(i));
        }
        viewEditCommands().detachElements(macro, m_snapshots, doc);
        // Only a move carries the nodes along; a resize has no single displacement that would suit
        // them all.
        if (m_action == 2) {
            Ary1d<int> outer, inner;
            m->classifyNodes(m_snapshots, outer, inner);
            for (const Ary1d<int>* ids : {&outer, &inner})
                for (int k = 0; k < ids->size(); ++k)
                    if (Node* node = m->findNode(ids->at(k))) {
                        Node moved(*node);
                        moved.setPosition(node->position() + m_appliedDelta);
                        commands.nodeProperty(macro, moved, doc, true);
                    }
        }
        // Gaps wait for the second pass, because their place follows the electrodes, which must
        // have their new values first.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < m_snapshots.size(); ++i) {
                ElemBase* o = m_snapshots.at(i);
                ElemBase* e = lives.at(i);
                ElemBase* N = newValues.at(i);
                if (!e || !N || (o->type() == ElemType::GAP) != (pass == 1)) continue;
                if (o->type() == ElemType::GAP && asked && answer == 0 && contains(invalid, e)) {
                    commands.deleteWithOwnNodes(macro, e, doc, true, true);
                    continue;
                }
                N->copyTerminals(*o);
                // Elements whose values did not change get no command, so they cannot by
                // themselves make the macro non-empty.
                if (!equalElements(N, o, 0)) viewEditCommands().propertyChange(macro, e, *N, doc);
            }
        }
        // The moved elements meet their new neighbours in the same step.
        m->rebuildNodes(macro);
        if (macro) {
            // The count is taken after rebuildNodes, which receives the macro as well, so node
            // changes alone are enough to keep the step.
            if (commands.childCount(macro) > 0) commands.pushToHistory(macro);
            else commands.deleteMacro(macro);
        }
    }
    // The new values, including those from followingLoads, belong to this method; the null slots
    // do no harm to delete.
    for (int i = 0; i < newValues.size(); ++i)
        delete newValues.at(i);
    deleteSnapshots();
    m_canvas->redraw();
}

void MouseActSelect::doubleClick(double x, double y) {
    // Must come before the base handling: it keeps the chooser from opening over the double click
    // and gives back the selection from before the first click.
    dropClickChoice();
    MouseAct::doubleClick(x, y);
}

void MouseActSelect::contextMenu(int globalX, int globalY, double x, double y) {
    dropClickChoice();
    if (m_bandShown) {
        m_bandShown = false;
        m_canvas->clearOverlay();
    }
    // The press point moves to the place of the menu, replacing the one left by the last press.
    m_pressX = x;
    m_pressY = y;
    MouseAct::contextMenu(globalX, globalY, x, y);
}
