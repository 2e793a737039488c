/*
 * Implements the tool that joins electrodes with gaps and the tool that draws wires between
 * terminals. The gap tool takes its pair from two clicks or a dragged box; makeOrWarn() handles
 * two electrodes, and stack() sorts more into layers. Both routes test a pair with canMakeGap()
 * and collect edits in a macro that finishMacro() closes. The pair travels in m_electrode1 and
 * m_electrode2, which must be set before these helpers run. A wire drag starts only on a terminal
 * and ends in a new wire, or in a selection of wires already there.
 */
#include "design/elements/gap.h"
#include "design/model/document.h"
#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_classes.h"
#include "design/model/enum_names.h"
#include "design/model/geometry.h"
#include "design/model/node.h"
#include "design/view/canvas_core.h"
#include "design/view/mouse_act_tools.h"
#include "design/view/view_edit_commands.h"
#include "design/view/view_host.h"

#include <cmath>
#include <vector>

namespace {
bool isElectrode(const ElemBase* e) {
    return e && (e->type() == ElemType::BEAM || e->type() == ElemType::RECT_RPLATE);
}

bool nearlyEqual(double a, double b, double t) {
    // Values are equal within t absolutely or relative to the larger one: with t = 1e-6, 1000 and
    // 1000.0005 match because 0.0005 is below 1e-6 * 1000. The absolute test covers values near
    // zero, where the relative tolerance shrinks to nothing.
    const double d = std::fabs(a - b);
    return d <= t || d <= t * std::max(std::fabs(a), std::fabs(b));
}

bool tiny(const Vec3& v) {
    return std::fabs(v.x) < 1e-6 && std::fabs(v.y) < 1e-6 && std::fabs(v.z) < 1e-6;
}

Vec3 direction(const ElemBase* e) {
    Vec3 a, b;
    e->endPoints(a, b);
    return b - a;
}

Vec3 cross(const Vec3& a, const Vec3& b) { return crossProduct(a.x, a.y, a.z, b.x, b.y, b.z); }

Vec3 reducedAngles(const ElemBase* e) {
    // Angles at or above the limit are folded by repeated subtraction, so plates that differ by
    // such a turn compare as equal: x = 200 becomes 20 and z = 180 becomes 0. Values below the
    // limit, negative ones included, stay as they are.
    Vec3 r = e->rotation();
    while (r.x >= 180) r.x -= 180;
    while (r.y >= 90) r.y -= 90;
    while (r.z >= 90) r.z -= 90;
    return r;
}

bool shareGap(const ElemBase* a, const ElemBase* b) {
    Ary1d<int> ga, gb;
    a->attachedIds(ElemType::GAP, ga);
    b->attachedIds(ElemType::GAP, gb);
    for (int i = 0; i < ga.size(); ++i)
        for (int k = 0; k < gb.size(); ++k)
            if (ga.at(i) == gb.at(k)) return true;
    return false;
}

void finishMacro(CommMacro* macro) {
    // The macro goes to the history if it holds an edit and is deleted if it does not, so an
    // attempt that changed nothing leaves no undo step. Callers must not use the pointer
    // afterwards.
    const ModelEditCommands& commands = modelEditCommands();
    if (!macro) return;
    if (commands.childCount(macro) > 0) commands.pushToHistory(macro);
    else commands.deleteMacro(macro);
}
} // namespace

// --- Gap tool ---

MouseActModelGap::MouseActModelGap(PMCdata* document, CanvasCore* canvas)
    : MouseAct(document, canvas) {
    m_mode = PART;
    m_elemKind = ElemType::GAP;
    manager()->deselectAll();
    m_canvas->setStatusText(0, tr("Please select the first electrode."));
    m_canvas->redraw();
}

void MouseActModelGap::reset() {
    m_electrode1 = m_electrode2 = nullptr;
    m_pressed = m_armed = m_bandShown = false;
    // The overlay is cleared directly and not through removeBand(), because the outline of the
    // first electrode is drawn without setting m_bandShown.
    m_canvas->clearOverlay();
    manager()->deselectAll();
    m_canvas->setStatusText(0, tr("Please select the first electrode."));
    m_canvas->redraw();
}

// An electrode can lie under another (an electrode plate below the moving plate): where several
// electrodes not yet chosen lie under the point, the user picks one. Null with picked false when
// the user cancelled.
ElemBase* MouseActModelGap::electrodeAt(const Vec3& point, ElemBase* topmost, bool& picked) const {
    picked = true;
    Ary1d<ElemBase*> under, candidates;
    manager()->pickElements(point, under);
    // The first electrode is left out, so a second click at the same spot can reach an electrode
    // lying below it.
    for (int i = 0; i < under.size(); ++i)
        if (isElectrode(under.at(i)) && under.at(i) != m_electrode1) candidates.append(under.at(i));
    // With no new electrode here the plain pick is passed back. It may be null, another kind of
    // element or the first electrode again, and press() tells these cases apart.
    if (candidates.size() == 0) return topmost;
    if (candidates.size() == 1) return candidates.at(0);
    Ary1d<int> wholeElements;
    for (int i = 0; i < candidates.size(); ++i)
        wholeElements.append(-1);
    const int chosen = viewDialogs().chooseTerminal(tr("Element"), candidates, wholeElements);
    picked = chosen >= 0 && chosen < candidates.size();
    return picked ? candidates.at(chosen) : nullptr;
}

bool MouseActModelGap::canMakeGap() const {
    if (!m_electrode1 || !m_electrode2) return false;
    // The test builds a trial gap with id -1 and lets setTargets() judge the pair, 0 meaning
    // accepted. The trial is deleted in either case and never enters a macro. A result of another
    // class than Gap is accepted without this test.
    ElemBase* scratch = elementClasses().createGap(m_electrode1->type(), m_electrode1->id(),
                                                   m_electrode2->type(), m_electrode2->id(),
                                                   manager()->documentId(), -1);
    if (!scratch) return false;
    bool ok = true;
    if (auto* gap = dynamic_cast<Gap*>(scratch))
        ok = gap->setTargets(m_electrode1->type(), m_electrode1->id(), m_electrode2->type(),
                             m_electrode2->id()) == 0;
    delete scratch;
    return ok;
}

void MouseActModelGap::pushGap(CommMacro* macro) {
    viewEditCommands().placeGap(macro, m_electrode1, m_electrode2, manager()->documentId());
}

void MouseActModelGap::createGap() {
    CommMacro* macro = modelEditCommands().createMacro(manager()->documentId());
    pushGap(macro);
    finishMacro(macro);
}

void MouseActModelGap::drawRubberBand() {
    m_canvas->setOverlaySelectBox(to3D(m_pressX, m_pressY), to3D(m_currentX, m_currentY));
    m_canvas->redraw();
}

void MouseActModelGap::removeBand() {
    if (!m_bandShown) return;
    m_bandShown = false;
    m_canvas->clearOverlay();
}

// The first electrode is outlined on top of everything: it often lies below the other one, where
// its own selection colour is hidden.
void MouseActModelGap::outlineFirstElectrode() {
    if (!m_electrode1 || m_electrode2) {
        if (!m_bandShown) m_canvas->clearOverlay();
        return;
    }
    Vec3 low, high;
    m_electrode1->boundingBox(low, high);
    m_canvas->setOverlayBox(low, high);
}

void MouseActModelGap::press(double x, double y) {
    ElemManager* m = manager();
    m->deselectAll();
    if (m_electrode1) m->select(m_electrode1);
    if (m_electrode2) m->select(m_electrode2);
    int hit = -1;
    ElemBase* e = m->pickElement(to3D(x, y), hit);
    if (!m_electrode2) {
        bool picked = true;
        e = electrodeAt(to3D(x, y), e, picked);
        if (!picked) {
            m_canvas->redraw();
            return;
        }
    }
    if (!e) {
        m->deselectAll();
        m_electrode1 = m_electrode2 = nullptr;
    } else if (isElectrode(e)) {
        if (!m_electrode1) {
            m_electrode1 = e;
            m->select(e);
            m_canvas->setStatusText(0, tr("Please select the next electrode."));
        }
        // The first electrode stored just above also gets here; the comparison with e keeps it
        // from being taken as its own partner.
        if (!m_electrode2 && e != m_electrode1) {
            if (e->type() != m_electrode1->type()) {
                viewDialogs().warning(tr("Please select %1 as the second electrode.")
                                          .arg(elemTypeName(m_electrode1->type())));
                // Returning before m_pressed is set makes the matching release do nothing. The
                // first electrode stays chosen, so the user can try another partner.
                return;
            }
            m_electrode2 = e;
            m->select(e);
        }
    }
    // Elements are picked with the true pointer position; snapping comes afterwards and serves
    // only the drag box.
    snap(x, y);
    m_pressX = m_currentX = x;
    m_pressY = m_currentY = y;
    m_pressed = m_armed = true;
    m_canvas->redraw();
}

void MouseActModelGap::move(double x, double y) {
    snap(x, y);
    if (!m_pressed) {
        showPosition(x, y);
        return;
    }
    if (!m_armed) return;
    showDrag(m_pressX, m_pressY, x, y);
    m_currentX = x;
    m_currentY = y;
    drawRubberBand();
    m_bandShown = true;
}

void MouseActModelGap::makeOrWarn() {
    // Both electrodes must be set here. The pair is forgotten whether or not the gap could be
    // made, so the next click chooses a first electrode again.
    if (canMakeGap()) {
        createGap();
    } else if (m_electrode1->type() == ElemType::BEAM) {
        viewDialogs().warning(
            tr("The selected pair of beams is not parallel or has no overlapping region.\n") +
            tr("Again, please select two beams."));
    } else {
        viewDialogs().warning(
            tr("The selected pair of plates is not parallel, has no overlapping region or no "
               "space between them.\n") +
            tr("Again, please select two plates."));
    }
    m_electrode1 = m_electrode2 = nullptr;
    manager()->deselectAll();
    m_canvas->setStatusText(0, tr("Please select the first electrode."));
}

void MouseActModelGap::release(double x, double y) {
    if (!m_pressed || !m_armed) return;
    snap(x, y);
    removeBand();
    m_currentX = x;
    m_currentY = y;
    m_pressed = false;
    // Both points are snapped, so with the grid on a small movement that rounds to the same grid
    // point still counts as a click.
    if (m_currentX == m_pressX && m_currentY == m_pressY) {
        if (m_electrode1 && m_electrode2) makeOrWarn();
        outlineFirstElectrode();
        m_canvas->redraw();
        return;
    }
    ElemManager* m = manager();
    Ary1d<ElemBase*> found, chosen;
    m->elementsInBox(found, to3D(std::min(m_pressX, x), std::min(m_pressY, y)),
                     to3D(std::max(m_pressX, x), std::max(m_pressY, y)));
    // The first electrode found fixes the type, and only elements of that type are kept: beam,
    // plate, beam gives the two beams. This matches press(), which demands a second electrode of
    // the first one's type.
    int type = ElemType::ARBITRARY;
    for (int i = 0; i < found.size(); ++i) {
        ElemBase* e = found.at(i);
        if (type == ElemType::ARBITRARY && isElectrode(e)) type = e->type();
        if (type != ElemType::ARBITRARY && e->type() == type) chosen.append(e);
    }
    m->deselectAll();
    for (int i = 0; i < chosen.size(); ++i)
        m->select(chosen.at(i));
    if (chosen.size() < 2) {
        outlineFirstElectrode();
        m_canvas->redraw();
        m_canvas->setStatusText(0, tr("Few elements are selected."));
        return;
    }
    if (chosen.size() == 2) {
        m_electrode1 = chosen.at(0);
        m_electrode2 = chosen.at(1);
        if (!shareGap(m_electrode1, m_electrode2)) makeOrWarn();
        m_canvas->redraw();
        return;
    }
    stack(chosen);
    m_electrode1 = m_electrode2 = nullptr;
    m_canvas->redraw();
}

// Groups of parallel electrodes, sorted across their layers; each layer gets gaps to the next.
void MouseActModelGap::stack(const Ary1d<ElemBase*>& S) {
    m_canvas->redraw();
    CommMacro* macro = modelEditCommands().createMacro(manager()->documentId());
    const int n = S.size();
    // Each element joins exactly one group, led by the first element not yet grouped. Later ones
    // are compared with that leader only, not with each other.
    std::vector<bool> grouped(n, false);
    const bool beams = S.at(0)->type() == ElemType::BEAM;
    for (int i = 0; i < n; ++i) {
        if (grouped[i]) continue;
        std::vector<ElemBase*> G{S.at(i)};
        grouped[i] = true;
        for (int j = i + 1; j < n; ++j) {
            if (grouped[j]) continue;
            bool parallel;
            if (beams) {
                // The cross product vanishes for parallel and for opposite directions, so the
                // order of a beam's end points does not matter.
                parallel = tiny(cross(direction(S.at(i)), direction(S.at(j))));
            } else {
                const Vec3 a = reducedAngles(S.at(i)), b = reducedAngles(S.at(j));
                parallel = nearlyEqual(a.x, b.x, 1e-6) && nearlyEqual(a.y, b.y, 1e-6) &&
                           nearlyEqual(a.z, b.z, 1e-6);
            }
            if (parallel) {
                G.push_back(S.at(j));
                grouped[j] = true;
            }
        }
        // Layers are ordered along this axis: for beams, the direction in the working plane
        // perpendicular to them; for plates, their own z axis after rotation. A beam along the
        // plane's normal gives a zero cross product, which has no direction to normalise, so a
        // fixed diagonal takes its place.
        Vec3 axis;
        if (beams) {
            Vec3 normal;
            normal[planeNormalAxis(plane().planeIndex())] = 1;
            axis = cross(direction(G[0]), normal);
            if (tiny(axis)) axis = Vec3(1, 1, 1);
        } else {
            axis = Vec3(0, 0, 1);
            rotateXYZ(G[0]->rotation(), axis);
        }
        axis.normalize();
        // This is the element's coordinate along the axis. One end point is enough for a beam,
        // because an axis perpendicular to the beam gives both ends the same value.
        auto key = [&](const ElemBase* e) {
            if (!beams) return e->position().dot(axis);
            Vec3 a, b;
            e->endPoints(a, b);
            return a.dot(axis);
        };
        std::vector<ElemBase*> sorted;
        for (ElemBase* e : G) {
            auto at = sorted.begin();
            while (at != sorted.end() && key(*at) < key(e))
                ++at;
            sorted.insert(at, e);
        }
        // run gathers neighbours at one level until the key changes. For keys 0, 0, 5, 9 the first
        // two are each paired with the element at 5; then run restarts, and that element is paired
        // with the one at 9.
        std::vector<int> run;
        for (int k = 0; k + 1 < static_cast<int>(sorted.size()); ++k) {
            run.push_back(k);
            if (nearlyEqual(key(sorted[k]), key(sorted[k + 1]), 1e-6)) continue;
            for (int r : run) {
                // canMakeGap() and pushGap() read the pair from the members, so it has to be
                // stored there first. Pairs that fail the test are skipped without a message.
                m_electrode1 = sorted[r];
                m_electrode2 = sorted[k + 1];
                if (!shareGap(m_electrode1, m_electrode2) && canMakeGap()) pushGap(macro);
            }
            run.clear();
        }
    }
    finishMacro(macro);
}

void MouseActModelGap::contextMenu(int globalX, int globalY, double x, double y) {
    removeBand();
    m_pressX = x;
    m_pressY = y;
    MouseAct::contextMenu(globalX, globalY, x, y);
}

// --- Wire tool ---

MouseActModelWire::MouseActModelWire(PMCdata* document, CanvasCore* canvas)
    : MouseActLine(document, canvas) {
    m_mode = PART;
    m_elemKind = ElemType::WIRE;
}

void MouseActModelWire::press(double x, double y) {
    m_startElement = m_endElement = nullptr;
    m_startTerminal = m_endTerminal = -1;
    // m_pressed stays false unless a terminal is hit. After a press that merely selects a wire,
    // move() therefore only shows the position and release() does nothing.
    m_pressed = false;
    ElemManager* m = manager();
    m->pickTerminal(to3D(x, y), m_startElement, m_startTerminal, m_startPosition);
    if (!m_startElement) {
        int hit = -1;
        ElemBase* wire = m->pickWire(to3D(x, y), hit);
        m->deselectAll();
        if (wire) m->select(wire);
        m_canvas->redraw();
        return;
    }
    // The line starts at the terminal itself and not at the pointer; the plane index tells which
    // two coordinates of the terminal serve as u and v.
    const int p = plane().planeIndex();
    m_pressX = endX = m_startPosition[planeAxis1(p)];
    m_pressY = endY = m_startPosition[planeAxis2(p)];
    m_pressed = true;
}

void MouseActModelWire::move(double x, double y) {
    if (m_pressed) showDrag(m_pressX, m_pressY, x, y);
    else showPosition(x, y);
    removeBand();
    if (!m_pressed) return;
    endX = x;
    endY = y;
    drawRubberBand();
    m_bandShown = true;
}

void MouseActModelWire::release(double x, double y) {
    if (!m_pressed) return;
    removeBand();
    m_pressed = false;
    ElemManager* m = manager();
    Ary1d<ElemBase*> elements;
    Ary1d<int> indexes;
    Ary1d<Vec3> positions;
    // The three lists run in parallel, so one index picks element, terminal and position together.
    // A cancelled choice ends the drag without a wire.
    m->pickTerminals(to3D(x, y), elements, indexes, positions);
    if (elements.size() == 0) {
        m_canvas->redraw();
        return;
    }
    int chosen = 0;
    if (elements.size() > 1) {
        chosen = viewDialogs().chooseTerminal(tr("Terminal"), elements, indexes);
        if (chosen < 0 || chosen >= elements.size()) {
            m_canvas->redraw();
            return;
        }
    }
    m_endElement = elements.at(chosen);
    m_endTerminal = indexes.at(chosen);
    m_endPosition = positions.at(chosen);
    // Releasing on the starting terminal makes no wire but selects the wires connected to its
    // node. A negative id means the terminal has no node, and the selection then stays as it is.
    if (m_endElement == m_startElement && m_endTerminal == m_startTerminal) {
        const int id = m_startElement->terminalNodeFlat(m_startTerminal);
        if (Node* node = id >= 0 ? m->findNode(id) : nullptr) {
            m->deselectAll();
            for (int i = 0; i < node->connectionCount(); ++i)
                if (node->connectionType(i) == ElemType::WIRE)
                    m->select(m->findWire(node->connectionId(i)));
        }
    } else {
        createElement();
    }
    m_canvas->redraw();
}

void MouseActModelWire::createElement() {
    ElemManager* m = manager();
    const int startId = m_startElement->terminalNodeFlat(m_startTerminal);
    const int endId = m_endElement->terminalNodeFlat(m_endTerminal);
    const Node* start = startId >= 0 ? m->findNode(startId) : nullptr;
    const Node* end = endId >= 0 ? m->findNode(endId) : nullptr;
    // A terminal without a node has nothing to wire to.
    if (!start || !end) return;
    CommMacro* macro = modelEditCommands().createMacro(m->documentId());
    // An existing wire between the two nodes is selected instead of doubled. The macro then stays
    // empty, and finishMacro() deletes it.
    ElemBase* wire = m->wireBetween(startId, endId);
    if (!wire) {
        const int id = modelEditCommands().addWire(macro, *start, *end, m->documentId(), true);
        wire = id >= 0 ? m->findWire(id) : nullptr;
    } else {
        viewDialogs().warning(QCoreApplication::translate("MouseActModelGap", "Already wired."));
    }
    finishMacro(macro);
    m->deselectAll();
    if (wire) m->select(wire);
    m_canvas->redraw();
}

void MouseActModelWire::doubleClick(double x, double y) {
    // Unlike the general double click, this looks for wires only and opens no property dialog.
    int hit = -1;
    ElemBase* wire = manager()->pickWire(to3D(x, y), hit);
    manager()->deselectAll();
    if (wire) manager()->select(wire);
    m_canvas->redraw();
}
