/*
 * Finds elements, wires, terminals and nodes at a point or in a box, and keeps the selection, the
 * drawing bounds and the element counts. Picks by point go through elementHit, which chooses the
 * hit test from the element's kind, and node picks use a tolerance taken from the grid size. Model
 * bounds are worked out by updateModelBounds and stay as they are until it runs again; modelBounds
 * and viewBounds only read them. The outline has its own bounds and its own copies of the point
 * lists, which clearOutline frees.
 */
#include "design/model/elem_base.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/element_classes.h"
#include "design/model/element_kind.h"
#include "design/model/enum_names.h"
#include "design/model/geometry.h"
#include "design/model/menv.h"
#include "design/model/node.h"
#include "design/model/view_mode.h"

#include <cfloat>
#include <cmath>

namespace {

double gridSize() {
    return MEnv::instance()->getDouble(MEnv::G_GRId_SIZE);
}

// Domain 1 takes whatever is not electrical, including nodes without a type, and 2 takes
// electrical ones. Other values accept all nodes.
bool inDomain(const Node& node, int domain) {
    if (domain == 1) return node.type() != Node::kElectrical;
    if (domain == 2) return node.type() == Node::kElectrical;
    return true;
}

int lineHit(const ElemBase& element, const Vec3& point) {
    Vec3 a;
    Vec3 b;
    element.endPoints(a, b);
    return pointNearSegment(point, a, b, 1, -1.0);
}

// The bounding box of an element; an element without a box of its own gives an empty one
// (low above high), which no box test accepts.
void boxOf(const ElemBase& element, Vec3& lo, Vec3& hi) {
    lo = Vec3(DBL_MAX, DBL_MAX, DBL_MAX);
    hi = Vec3(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    element.boundingBox(lo, hi);
}

int boxHit(const ElemBase& element, const Vec3& point) {
    Vec3 lo;
    Vec3 hi;
    boxOf(element, lo, hi);
    return pointInBoxHit(point, lo, hi);
}

// Point test when rotated, box test otherwise.
int solidHit(const ElemBase& element, const Vec3& point) {
    if (element.isRotated()) return element.contains(point) ? 1 : -1;
    return boxHit(element, point);
}

// How the element is hit at the point, as its kind says; in the circuit display only circuit
// symbols are.
int elementHit(const ElemBase& element, const Vec3& point, bool circuit) {
    const ElementKind* kind = elementKind(element.type());
    if (!kind) return -1;
    if (circuit) return kind->circuitSymbol ? solidHit(element, point) : -1;
    switch (kind->pick) {
    case ElementKind::Pick::Solid:
        return solidHit(element, point);
    case ElementKind::Pick::Segment:
        return lineHit(element, point);
    case ElementKind::Pick::Shape:
        return element.contains(point) ? 1 : -1;
    case ElementKind::Pick::Frame: {
        if (element.isRotated()) return element.contains(point) ? 1 : -1;
        // The frame's opening passes the box test but is no hit.
        const int code = boxHit(element, point);
        // Only a hit is turned down here; a code of zero or less passes through unchanged.
        return code > 0 && !element.contains(point) ? -1 : code;
    }
    case ElementKind::Pick::Box:
        return boxHit(element, point);
    case ElementKind::Pick::None:
        break;
    }
    return -1;
}

} // namespace

// Keeps m_selection and the element's own flag in step. A null element or one already selected
// changes nothing, so the list holds no duplicates.
void ElemManager::select(ElemBase* element) {
    if (!element || m_selection.indexOf(element) >= 0) return;
    m_selection.append(element);
    element->setSelected(1);
}

void ElemManager::deselect(ElemBase* element) {
    const int i = m_selection.indexOf(element);
    if (i < 0) return;
    element->setSelected(0);
    const int last = m_selection.size() - 1;
    // The last entry fills the gap, which avoids shifting the rest but changes the order of the
    // selection. Deselecting the first of A, B, C leaves C, B.
    m_selection.at(i) = m_selection.at(last);
    m_selection.setSize(last);
}

void ElemManager::toggleSelect(ElemBase* element) {
    if (m_selection.indexOf(element) >= 0)
        deselect(element);
    else
        select(element);
}

// Clears the flags before the list is emptied, since afterwards there is nothing left to find the
// elements by.
void ElemManager::deselectAll() {
    for (int i = 0; i < m_selection.size(); ++i)
        m_selection.at(i)->setSelected(0);
    m_selection.setSize(0);
}

// Starts from an empty selection, so elements of kinds without selectedByAll end up deselected
// even if they were selected before.
void ElemManager::selectAll() {
    deselectAll();
    ElemIterator it(m_rootGroup);
    for (it.first(); !it.isDone(); it.next()) {
        const ElementKind* kind = elementKind(it.current()->type());
        if (kind && kind->selectedByAll) select(it.current());
    }
}

// Returns the first element hit, not the nearest. In the circuit display the order is that of the
// kinds and then of registration; otherwise it is the order of the root group. hitCode stays -1
// when the result is null.
ElemBase* ElemManager::pickElement(const Vec3& point, int& hitCode) const {
    hitCode = -1;
    if (currentDisplayMode() == DisplayMode::CIRCUIT) {
        for (const ElementKind* kind : elementKinds()) {
            if (!kind->circuitSymbol) continue;
            const Ary1d<ElemBase*>& list = registered(kind->type);
            for (int i = 0; i < list.size(); ++i) {
                const int code = elementHit(*list.at(i), point, true);
                if (code > 0) {
                    hitCode = code;
                    return list.at(i);
                }
            }
        }
        return nullptr;
    }
    ElemIterator it(m_rootGroup);
    for (it.first(); !it.isDone(); it.next()) {
        const int code = elementHit(*it.current(), point, false);
        if (code > 0) {
            hitCode = code;
            return it.current();
        }
    }
    return nullptr;
}

void ElemManager::pickElements(const Vec3& point, Ary1d<ElemBase*>& out) const {
    out.setSize(0);
    const bool circuit = currentDisplayMode() == DisplayMode::CIRCUIT;
    const int normal = planeNormalAxis(m_workingPlane.planeIndex());
    ElemIterator it(m_rootGroup);
    for (it.first(); !it.isDone(); it.next()) {
        // Tested at the element's own depth, so that one lying below another is found too.
        Vec3 lo, hi, probe = point;
        boxOf(*it.current(), lo, hi);
        // With z as the normal axis and a box from z = 2 to 6, the probe goes to z = 4. An element
        // without a box has low above high and is tested at the point itself.
        if (lo[normal] <= hi[normal]) probe[normal] = (lo[normal] + hi[normal]) / 2;
        if (elementHit(*it.current(), probe, circuit) > 0) out.append(it.current());
    }
}

// Measures against the positions of the two end nodes instead of the wire's own end points. The
// first wire hit wins, and hitCode is -1 if there is none.
ElemBase* ElemManager::pickWire(const Vec3& point, int& hitCode) const {
    hitCode = -1;
    ElemIterator it(m_rootGroup);
    for (it.first(); !it.isDone(); it.next()) {
        ElemBase* wire = it.current();
        if (wire->type() != ElemType::WIRE) continue;
        const Node* a = findNode(wire->terminalNodeFlat(0));
        const Node* b = findNode(wire->terminalNodeFlat(1));
        // A wire needs both ends on nodes to have a segment at all.
        if (!a || !b) continue;
        const int code = pointNearSegment(point, a->position(), b->position(), 1, -1.0);
        if (code > 0) {
            hitCode = code;
            return wire;
        }
    }
    return nullptr;
}

// Looks at electrical terminals only and stops at the first one found. Without a hit, element is
// null and flatIndex is -1, but position keeps whatever the caller had in it, so check one of the
// other two first.
void ElemManager::pickTerminal(const Vec3& point, ElemBase*& element, int& flatIndex,
                               Vec3& position) const {
    element = nullptr;
    flatIndex = -1;
    const int ignored = planeNormalAxis(m_workingPlane.planeIndex());
    ElemIterator it(m_rootGroup);
    for (it.first(); !it.isDone(); it.next()) {
        // A wire's ends keep no positions of their own: its nodes are the terminals it joins.
        if (it.current()->type() == ElemType::WIRE) continue;
        Vec3 found;
        const int index = it.current()->pickTerminal(point, &found, ElemBase::kElectrical, ignored);
        if (index >= 0) {
            element = it.current();
            flatIndex = index;
            position = found;
            return;
        }
    }
}

// The three lists run in parallel: entry i of each describes the same terminal. An element with
// several terminals at the point appears once for each of them.
void ElemManager::pickTerminals(const Vec3& point, Ary1d<ElemBase*>& elements,
                                Ary1d<int>& flatIndexes, Ary1d<Vec3>& positions) const {
    elements.setSize(0);
    flatIndexes.setSize(0);
    positions.setSize(0);
    const int ignored = planeNormalAxis(m_workingPlane.planeIndex());
    ElemIterator it(m_rootGroup);
    // Shared by all passes of the loop, so this relies on the element's pickTerminals starting
    // both lists afresh.
    Ary1d<Vec3> found;
    Ary1d<int> indexes;
    for (it.first(); !it.isDone(); it.next()) {
        if (it.current()->type() == ElemType::WIRE) continue;
        it.current()->pickTerminals(point, found, indexes, ElemBase::kElectrical, ignored);
        for (int i = 0; i < indexes.size(); ++i) {
            elements.append(it.current());
            flatIndexes.append(indexes.at(i));
            positions.append(found.at(i));
        }
    }
}

// Shared by pickNode and pickNode3D. A node matches if it is within half a grid step, times scale,
// along both axes of the working plane: a grid of 2 with scale 1 allows a distance of 1. The first
// match in m_nodes is returned, even if a later node is closer.
Node* ElemManager::pickNodeOn(const Vec3& point, int domain, double scale, bool allAxes) const {
    const double tolerance = gridSize() * scale * 0.5;
    const int plane = m_workingPlane.planeIndex();
    const int axisU = planeAxis1(plane);
    const int axisV = planeAxis2(plane);
    for (int i = 0; i < m_nodes.size(); ++i) {
        Node* node = m_nodes.at(i);
        if (!inDomain(*node, domain)) continue;
        const Vec3 d = node->position() - point;
        bool near = std::fabs(d[axisU]) <= tolerance && std::fabs(d[axisV]) <= tolerance;
        // Without this test a node at any depth matches, as long as it lies over the point in the
        // working plane.
        if (allAxes) near = near && std::fabs(d[planeNormalAxis(plane)]) <= tolerance;
        if (near) return node;
    }
    return nullptr;
}

Node* ElemManager::pickNode(const Vec3& point, int domain, double scale) const {
    return pickNodeOn(point, domain, scale, false);
}

Node* ElemManager::pickNode3D(const Vec3& point, int domain, double scale) const {
    return pickNodeOn(point, domain, scale, true);
}

// Compares the positions themselves, independent of the grid size and the working plane, unlike
// pickNode.
Node* ElemManager::findNodeAt(const Vec3& point, int domain) const {
    for (int i = 0; i < m_nodes.size(); ++i) {
        Node* node = m_nodes.at(i);
        const Vec3 p = node->position();
        if (inDomain(*node, domain) && pointsEqual(p.x, p.y, p.z, point.x, point.y, point.z))
            return node;
    }
    return nullptr;
}

// Goes through the entries of the given group, or of the root group when group is null. How an
// element is tested depends on its kind, and an element of unknown kind is never taken.
void ElemManager::elementsInBox(Ary1d<ElemBase*>& out, const Vec3& low, const Vec3& high,
                                ElemGroup* group) const {
    out.setSize(0);
    const ElemGroup* from = group ? group : m_rootGroup;
    for (int i = 0; i < from->count(); ++i) {
        ElemBase* element = from->at(i);
        if (!element) continue;
        const ElementKind* kind = elementKind(element->type());
        bool taken = false;
        switch (kind ? kind->boxTake : ElementKind::BoxTake::None) {
        case ElementKind::BoxTake::Segment: {
            Vec3 a;
            Vec3 b;
            element->endPoints(a, b);
            taken = segmentInBox(low, high, a, b, 1);
            break;
        }
        case ElementKind::BoxTake::Arrow: {
            // Within this block, from hides the group pointer of the same name.
            Vec3 from;
            Vec3 to;
            elementClasses().forceArrow(*element, from, to);
            taken = segmentInBox(low, high, from, to, 1);
            break;
        }
        case ElementKind::BoxTake::Box: {
            Vec3 lo;
            Vec3 hi;
            boxOf(*element, lo, hi);
            taken = boxesOverlap(lo, hi, low, high) != 0;
            break;
        }
        case ElementKind::BoxTake::None:
            break;
        }
        if (taken) out.append(element);
    }
}

// The box is widened by half a grid step on all sides, and depth along the normal of the working
// plane is ignored. In the plane, a box from (0,0) to (10,4) with a grid of 2 has centre (5,2) and
// half size (6,3), so it takes nodes from (-1,-1) to (11,5). low must not exceed high, or the half
// size shrinks instead.
void ElemManager::nodesInBox(Ary1d<Node*>& out, const Vec3& low, const Vec3& high,
                             int domain) const {
    out.setSize(0);
    const Vec3 centre = (low + high) * 0.5;
    const double grow = gridSize() * 0.5;
    const Vec3 half = (high - low) * 0.5 + Vec3(grow, grow, grow);
    const int plane = m_workingPlane.planeIndex();
    const int axisU = planeAxis1(plane);
    const int axisV = planeAxis2(plane);
    for (int i = 0; i < m_nodes.size(); ++i) {
        Node* node = m_nodes.at(i);
        if (!inDomain(*node, domain)) continue;
        const Vec3 d = node->position() - centre;
        if (std::fabs(d[axisU]) <= half[axisU] && std::fabs(d[axisV]) <= half[axisV])
            out.append(node);
    }
}

// Has to run again after elements change, because the readers use the stored result.
void ElemManager::updateModelBounds() {
    Vec3 min(DBL_MAX, DBL_MAX, DBL_MAX);
    Vec3 max(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    ElemIterator it(m_rootGroup);
    for (it.first(); !it.isDone(); it.next()) {
        Vec3 lo;
        Vec3 hi;
        boxOf(*it.current(), lo, hi);
        for (int axis = 0; axis < 3; ++axis) {
            // An element without a box leaves min and max as they are, since its low is DBL_MAX
            // and its high -DBL_MAX.
            min[axis] = std::min(min[axis], lo[axis]);
            max[axis] = std::max(max[axis], hi[axis]);
        }
    }
    // If no element has a box, max is still below min and the bounds are marked invalid. The old
    // m_modelMin and m_modelMax then stay in place, so they may be read only after checking the
    // flag.
    m_modelValid = max.x > min.x;
    if (m_modelValid) {
        m_modelMin = min;
        m_modelMax = max;
    }
}

// Gives two zero vectors when there are no valid bounds.
void ElemManager::modelBounds(Vec3& min, Vec3& max) const {
    if (m_modelValid) {
        min = m_modelMin;
        max = m_modelMax;
    } else {
        min = max = Vec3();
    }
}

// Combines outline and model: an outline from x = 0 to 10 and a model from -2 to 5 give -2 to 10.
// If neither is valid, min and max are not written, so the caller should set them beforehand.
void ElemManager::viewBounds(Vec3& min, Vec3& max) const {
    if (m_outlineValid) {
        min = m_outlineMin;
        max = m_outlineMax;
        if (m_modelValid) {
            for (int axis = 0; axis < 3; ++axis) {
                min[axis] = std::min(min[axis], m_modelMin[axis]);
                max[axis] = std::max(max[axis], m_modelMax[axis]);
            }
        }
    } else if (m_modelValid) {
        min = m_modelMin;
        max = m_modelMax;
    }
}

// The bounds are set separately from the shapes; adding a polygon or polyline does not widen them.
void ElemManager::setOutlineBounds(const Vec3& min, const Vec3& max) {
    m_outlineMin = min;
    m_outlineMax = max;
    m_outlineValid = true;
}

// Stores a copy that the manager owns until clearOutline deletes it, so the caller may reuse
// points.
void ElemManager::addOutlinePolygon(const Ary1d<double>& points) {
    m_outlinePolygons.append(new Ary1d<double>(points));
}

void ElemManager::addOutlinePolyline(const Ary1d<double>& points) {
    m_outlinePolylines.append(new Ary1d<double>(points));
}

// Deletes the copies before emptying the lists, which hold plain pointers. The model bounds are
// not affected.
void ElemManager::clearOutline() {
    for (int i = 0; i < m_outlinePolygons.size(); ++i)
        delete m_outlinePolygons.at(i);
    for (int i = 0; i < m_outlinePolylines.size(); ++i)
        delete m_outlinePolylines.at(i);
    m_outlinePolygons.setSize(0);
    m_outlinePolylines.setSize(0);
    m_outlineValid = false;
    m_outlineMin = m_outlineMax = Vec3();
}

// A registry list may be shared by several types, and then only elements of the asked type are
// counted: a shared list with three of one type and two of another gives 3 for the first. An
// unshared list needs no walk.
int ElemManager::elementCount(int type) const {
    const Ary1d<ElemBase*>& list = registered(type);
    if (!registryShared(type)) return list.size();
    int count = 0;
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i)->type() == type) ++count;
    return count;
}

// Adds up per type, so kinds that share a registry list are not counted twice. A kind marked both
// mechanical and electrical counts here and in electricalElementCount, which means the two results
// need not add up to the number of elements.
int ElemManager::mechanicalElementCount() const {
    int count = 0;
    for (const ElementKind* kind : elementKinds())
        if (kind->mechanical) count += elementCount(kind->type);
    return count;
}

int ElemManager::electricalElementCount() const {
    int count = 0;
    for (const ElementKind* kind : elementKinds())
        if (kind->electrical) count += elementCount(kind->type);
    return count;
}
