/*
 * Turns edits of a model (adding, placing, deleting, changing and detaching elements) into ordered
 * lists of commands in a macro, so that an edit made of many steps can be undone as one. An add
 * takes a template element, finds or makes a node for its terminals, then pushes node adds, the
 * element add and the connections, in that order. Deletes run the other way: connections go first,
 * then nodes left over, then the element. With executeNow set, commands change the model while the
 * loops here are still walking it, so loops count downwards and test their index again, and
 * elements are looked up afresh by type and id.
 */
#include "design/edit/edit_operations.h"

#include "design/edit/comm_base.h"
#include "design/edit/comm_model.h"
#include "design/edit/comm_node.h"
#include "design/edit/comm_property.h"
#include "design/edit/comm_support.h"
#include "design/elements/gap.h"
#include "design/elements/loads.h"
#include "design/elements/presistor.h"
#include "design/model/box_grid.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/element_kind.h"
#include "design/model/geometry.h"
#include "design/model/node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

// Tells how many ids are still free above the highest one used or handed out for this counter.
// With a highest id of 41 the result is 2147483647 - 41 = 2147483606. The 0 in the maximum keeps a
// negative id from raising the result above the int range. An unknown document or a counter
// outside the kinds gives 0, which reads as no room.
long long idRoom(int documentId, int counter) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager || counter < 0 || counter >= elementKindLimit()) return 0;
    const int highest = std::max({manager->maxId(counter), manager->lastId(counter), 0});
    return std::numeric_limits<int>::max() - static_cast<long long>(highest);
}

// ---------------------------------------------------------------- node finder

// The nodes of the list up to `indexed`, by their place in the list, on a grid.
struct NodeFinder::Index {
    explicit Index(double cell) : grid(cell) {}
    BoxGrid grid;
    // Nodes at places below this number are in the grid; find() carries on from here.
    int indexed = 0;
};

namespace {
// A cube edge for the grid of node positions: the extent they span over the cube root of their
// number, so that a cube holds a few nodes.
double nodeCell(const ElemManager& manager) {
    const int n = manager.nodeCount();
    // An empty model has no extent to measure, and nodeAt(0) below needs at least one node.
    if (n == 0) return 1.0;
    Vec3 low = manager.nodeAt(0)->position();
    Vec3 high = low;
    for (int i = 1; i < n; ++i)
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], manager.nodeAt(i)->position()[k]);
            high[k] = std::max(high[k], manager.nodeAt(i)->position()[k]);
        }
    double extent = 0.0;
    for (int k = 0; k < 3; ++k) extent = std::max(extent, high[k] - low[k]);
    // For 1000 nodes spanning 200 x 50 x 0 the longest side counts: 200 / 10 gives a cube edge of
    // 20.
    const double cell = extent / std::cbrt(static_cast<double>(n));
    // Nodes that all share one position give an extent of 0, and broken coordinates may give a
    // value that isn't finite. Neither can serve as a cube edge, so 1.0 stands in.
    return std::isfinite(cell) && cell > 0.0 ? cell : 1.0;
}
} // namespace

// The cube edge is worked out once, from the nodes present now. Nodes added later enter the same
// grid and affect only how full its cubes are, not which node is found.
NodeFinder::NodeFinder(const ElemManager& manager)
    : m_manager(manager), m_index(new Index(nodeCell(manager))) {}

NodeFinder::~NodeFinder() { delete m_index; }

// Looks up a node at the point, in the domain asked for: 1 skips electrical nodes, 2 skips the
// others, and another value accepts both. Null means that no node matches. The index grows only at
// its end, so a finder suits a run of operations that appends nodes; places and positions already
// indexed have to stay as they are while it is in use.
Node* NodeFinder::find(const Vec3& point, int domain) const {
    // Takes in the nodes appended since the last call, so a node added by an element earlier in
    // the same run is found by the next one.
    for (; m_index->indexed < m_manager.nodeCount(); ++m_index->indexed) {
        const Vec3 p = m_manager.nodeAt(m_index->indexed)->position();
        m_index->grid.insert(m_index->indexed, {p, p});
    }
    std::vector<int> near;
    // The grid gives only candidates from a box widened by a tolerance; pointsEqual below decides.
    m_index->grid.query(BoxGrid::tolerantBox(point, point), near);
    // Ascending places: the first match is the one the node list holds first.
    for (int i : near) {
        Node* node = m_manager.nodeAt(i);
        const bool electric = node->type() == Node::kElectrical;
        if ((domain == 1 && electric) || (domain == 2 && !electric)) continue;
        const Vec3 p = node->position();
        if (pointsEqual(p.x, p.y, p.z, point.x, point.y, point.z)) return node;
    }
    return nullptr;
}

namespace {

// Selects terminals of both domains. The flat index used with it runs through the mechanical
// terminals (1) first and then the electrical ones (2).
constexpr int kBoth = 3;

// The nodes an add operation uses: found in the model (not owned) or made for it (owned).
struct TerminalNodes {
    // The place in this list is the terminal's flat index, so use() has to be called in terminal
    // order.
    std::vector<Node*> nodes;
    // New nodes live until this object goes out of scope at the end of the add operation, and so
    // do the pointers to them in the list above.
    std::vector<std::unique_ptr<Node>> made;
    // Optional and not owned; without it the manager does the search.
    NodeFinder* finder = nullptr;

    // Settles the node for the next terminal. With reuse off a new node is made even if one
    // already lies at the position, so the element is not joined to what is there. The search sees
    // only the model: nodes in `made` are not part of it until their add commands have run.
    void use(ElemManager& manager, const Vec3& position, int domain, bool reuse) {
        Node* node = nullptr;
        if (reuse) node = finder ? finder->find(position, domain) : manager.findNodeAt(position, domain);
        if (!node) {
            made.emplace_back(manager.newNode(-1));
            node = made.back().get();
            node->setPosition(position);
            node->setType(domain);
        }
        nodes.push_back(node);
    }

    // Only the nodes made here need an add command; those found are in the model already. This has
    // to come before connect(), which refers to the nodes.
    void pushAdds(CommMacro* macro, int documentId, bool executeNow) {
        for (auto& node : made)
            macro->addCommand(new CommNodeAdd(node.get(), documentId, executeNow));
    }

    // Pairs terminal i with the i-th node. If fewer nodes than terminals were collected, the
    // remaining terminals are left unconnected by this call.
    void connect(CommMacro* macro, ElemBase* element, int documentId, bool executeNow,
                 bool alsoApply) {
        for (size_t i = 0; i < nodes.size(); ++i)
            macro->addCommand(new CommConnectElemNode(element, static_cast<int>(i), nodes[i],
                                                      documentId, executeNow, alsoApply));
    }
};

// Gives opposite corners of the element's box by turning the half diagonal with the element's
// rotation. Unrotated, a size of (4, 2, 0) at (10, 10, 0) gives (8, 9, 0) and (12, 11, 0).
void centreBox(const ElemBase& e, Vec3& corner1, Vec3& corner2) {
    Vec3 half = e.size() / 2.0;
    rotateXYZ(e.rotation(), half);
    corner1 = e.position() - half;
    corner2 = e.position() + half;
}

// The box of a circuit symbol, laid flat in the current working plane. It depends on the plane and
// not on the symbol's own rotation.
void symbolBox(ElemManager& manager, const ElemBase& e, Vec3& corner1, Vec3& corner2) {
    const Vec3 centre = e.position();
    const Vec3 size = e.size();
    const int plane = manager.workingPlane().planeIndex();
    if (plane == 0) {
        corner1 = centre - size / 2.0;
        corner2 = corner1 + size;
        return;
    }
    // The size is given as if the symbol lay in XY. The turn about X carries its y extent to z,
    // which suits XZ; for YZ the further turn about Z carries the x extent to y. A size of (4, 2,
    // 0) thus spans 4 along y and 2 along z on plane 1.
    Vec3 half = size / 2.0;
    rotateAboutX(90.0, half);
    if (plane == 1) rotateAboutZ(90.0, half);
    corner1 = centre - half;
    corner2 = centre + half;
}

// Node adds, the element add, then terminal i onto node i.
int addWithNodes(CommMacro* macro, int type, const Vec3& corner1, const Vec3& corner2,
                 TerminalNodes& terminals, int documentId, bool executeNow) {
    // The nodes come first so that they precede the connections that refer to them.
    terminals.pushAdds(macro, documentId, executeNow);
    auto* add = new CommModelAdd(corner1, corner2, type, documentId, executeNow);
    macro->addCommand(add);
    // The connections below go to the element the command made, not to the template the caller
    // passed in. Without such an element the result is -1, and the commands pushed so far stay in
    // the macro.
    ElemBase* element = add->addedElement();
    if (!element) return -1;
    terminals.connect(macro, element, documentId, executeNow, false);
    return element->id();
}

// Shared by the symbols with two terminals. Both get new electrical nodes even where a node
// already exists, so putting a symbol on top of another does not join them; that takes a wire.
int addSymbol(CommMacro* macro, const ElemBase* symbol, int documentId, bool executeNow) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !macro) return -1;
    Vec3 c1;
    Vec3 c2;
    symbolBox(*manager, *symbol, c1, c2);
    TerminalNodes terminals;
    for (int i = 0; i < 2; ++i)
        terminals.use(*manager, symbol->terminalPosFlat(i), Node::kElectrical, false);
    return addWithNodes(macro, symbol->type(), c1, c2, terminals, documentId, executeNow);
}

// The element built from the box, with nodes at the first count terminals of the template.
int addInBox(CommMacro* macro, const ElemBase* e, int count, const Vec3& c1, const Vec3& c2,
             int documentId, bool executeNow, NodeFinder* finder = nullptr) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !macro) return -1;
    TerminalNodes terminals;
    terminals.finder = finder;
    // Mechanical terminals come first in the flat order. With 4 of them and a count of 6,
    // terminals 0 to 3 look for mechanical nodes and 4 and 5 for electrical ones.
    const int mechanical = e->terminalCount(1);
    for (int i = 0; i < count; ++i)
        terminals.use(*manager, e->terminalPosFlat(i), i < mechanical ? 1 : 2, true);
    return addWithNodes(macro, e->type(), c1, c2, terminals, documentId, executeNow);
}

// Adds an element whose box is centred on its position, taking the rotation into account.
int addCentred(CommMacro* macro, const ElemBase* e, int count, int documentId, bool executeNow,
               NodeFinder* finder = nullptr) {
    Vec3 c1;
    Vec3 c2;
    centreBox(*e, c1, c2);
    return addInBox(macro, e, count, c1, c2, documentId, executeNow, finder);
}

// The first terminal of the element that holds the node, or -1.
int terminalOnNode(const ElemBase& element, int nodeId) {
    for (int t = 0; t < element.terminalCount(kBoth); ++t)
        if (element.terminalNodeFlat(t) == nodeId) return t;
    return -1;
}

void deleteWiresOn(CommMacro* macro, ElemManager& manager, Node* node, int documentId,
                   bool executeNow) {
    // Deleting a wire at once takes its connections off this node while the loop runs, and a wire
    // with both ends here takes two. Hence the downward count and the second test of c against the
    // current size.
    for (int c = node->connectionCount() - 1; c >= 0; --c) {
        if (c >= node->connectionCount() || node->connectionType(c) != ElemType::WIRE) continue;
        if (ElemBase* wire = manager.findWire(node->connectionId(c)))
            pushDeleteWire(macro, wire, documentId, executeNow);
    }
}

// Frees the element's terminals from the last to the first and removes the nodes that nothing
// holds any more. The element itself is left for the caller to delete, which has to happen
// afterwards, while its terminals can still be read here.
void disconnectAll(CommMacro* macro, ElemManager& manager, ElemBase* element, int documentId,
                   bool executeNow, bool deleteWires) {
    for (int t = element->terminalCount(kBoth) - 1; t >= 0; --t) {
        // A disconnect can remove the terminal itself, so the count is read again on each pass.
        if (t >= element->terminalCount(kBoth)) continue;
        const int nodeId = element->terminalNodeFlat(t);
        Node* node = nodeId >= 0 ? manager.findNode(nodeId) : nullptr;
        if (!node) continue;
        macro->addCommand(
            new CommDisConnectElemNode(element, t, node, documentId, executeNow, false));
        // Wires go before the test below, since a wire still attached would keep the node alive.
        if (deleteWires && node->type() == Node::kElectrical)
            deleteWiresOn(macro, manager, node, documentId, executeNow);
        // A node shared with another element still has connections and stays.
        if (node->connectionCount() == 0)
            macro->addCommand(new CommNodeDelete(node, documentId, executeNow));
    }
}

} // namespace

// ---------------------------------------------------------------- adds

int pushAddBeam(CommMacro* macro, const ElemBase* beam, int documentId, bool executeNow,
                NodeFinder* finder) {
    // A beam is defined by its end points, so these serve as the box corners and as the places of
    // terminals 0 and 1. Existing mechanical nodes there are reused, which is what joins beams
    // that meet at an end.
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !macro) return -1;
    Vec3 a;
    Vec3 b;
    beam->endPoints(a, b);
    TerminalNodes terminals;
    terminals.finder = finder;
    terminals.use(*manager, a, 1, true);
    terminals.use(*manager, b, 1, true);
    return addWithNodes(macro, ElemType::BEAM, a, b, terminals, documentId, executeNow);
}

int pushAddLBeam(CommMacro* macro, const ElemBase* beam, int documentId, bool executeNow,
                 NodeFinder* finder) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !macro) return -1;
    Vec3 a;
    Vec3 b;
    beam->endPoints(a, b);
    TerminalNodes terminals;
    terminals.finder = finder;
    terminals.use(*manager, a, 1, true);
    terminals.use(*manager, b, 1, true);
    // Terminals 0 and 1 are the mechanical ends handled above; the rest are electrical and are
    // placed where the template has them.
    for (int i = 2; i < beam->terminalCount(kBoth); ++i)
        terminals.use(*manager, beam->terminalPosFlat(i), 2, true);
    return addWithNodes(macro, ElemType::LBEAM, a, b, terminals, documentId, executeNow);
}

int pushAddComb(CommMacro* macro, const ElemBase* comb, int documentId, bool executeNow) {
    return addCentred(macro, comb, comb->terminalCount(kBoth), documentId, executeNow);
}

int pushAddEPlate(CommMacro* macro, const ElemBase* plate, int documentId, bool executeNow,
                  NodeFinder* finder) {
    // Only the first four terminals get nodes here, whatever else the template carries.
    return addCentred(macro, plate, 4, documentId, executeNow, finder);
}

int pushAddRPlate(CommMacro* macro, const ElemBase* plate, int documentId, bool executeNow,
                  NodeFinder* finder) {
    // Only the mechanical terminals get nodes; electrical ones of the template are not carried
    // over.
    return addCentred(macro, plate, plate->terminalCount(1), documentId, executeNow, finder);
}

int pushAddForce(CommMacro* macro, const ElemBase* force, int documentId, bool executeNow) {
    ElemManager* manager = comm::manager(documentId);
    auto* typed = dynamic_cast<const Force*>(force);
    if (!manager || !macro || !typed) return -1;
    // The force joins a mechanical node already at its application point, or gets a new one there.
    // With the point (10, 0, 0) and the direction (0, -5, 0) the box corners are (10, 0, 0) and
    // (10, -5, 0).
    const Vec3 point = typed->applicationPoint();
    TerminalNodes terminals;
    terminals.use(*manager, point, 1, true);
    // A force has no extent: its box runs from the application point along its direction.
    return addWithNodes(macro, ElemType::FORCE, point, point + typed->direction(), terminals,
                        documentId, executeNow);
}

int pushAddCap(CommMacro* macro, const ElemBase* cap, int documentId, bool executeNow) {
    return addSymbol(macro, cap, documentId, executeNow);
}

int pushAddRes(CommMacro* macro, const ElemBase* res, int documentId, bool executeNow) {
    return addSymbol(macro, res, documentId, executeNow);
}

int pushAddVsrc(CommMacro* macro, const ElemBase* vsrc, int documentId, bool executeNow) {
    return addSymbol(macro, vsrc, documentId, executeNow);
}

// A single terminal, with a new electrical node of its own. The id is returned only when the
// commands run at once, so -1 with executeNow off does not mean that the add failed.
int pushAddGnd(CommMacro* macro, ElemBase* gnd, int documentId, bool executeNow) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !macro) return -1;
    Vec3 c1;
    Vec3 c2;
    symbolBox(*manager, *gnd, c1, c2);
    TerminalNodes terminals;
    terminals.use(*manager, gnd->terminalPosFlat(0), Node::kElectrical, false);
    terminals.pushAdds(macro, documentId, executeNow);
    auto* add = new CommModelAdd(c1, c2, ElemType::GND, documentId, executeNow);
    macro->addCommand(add);
    terminals.connect(macro, gnd, documentId, executeNow, false);
    return executeNow && add->addedElement() ? add->addedElement()->id() : -1;
}

// A gap exists only between two electrodes, named in the template by type and id. Both have to be
// in the model, otherwise nothing is pushed and the result is -1. As with pushAddGnd, -1 also
// comes back when executeNow is off.
int pushAddGap(CommMacro* macro, ElemBase* gap, int documentId, bool executeNow) {
    ElemManager* manager = comm::manager(documentId);
    auto* typed = dynamic_cast<Gap*>(gap);
    if (!manager || !macro || !typed) return -1;
    int t1;
    int i1;
    int t2;
    int i2;
    typed->targets(t1, i1, t2, i2);
    ElemBase* electrode1 = manager->findElement(t1, i1);
    ElemBase* electrode2 = manager->findElement(t2, i2);
    if (!electrode1 || !electrode2) return -1;
    TerminalNodes terminals;
    // Only the electrical terminals get nodes, each of them new.
    for (int i = 0; i < gap->terminalCount(2); ++i)
        terminals.use(*manager, gap->terminalPosFlat(i), Node::kElectrical, false);
    terminals.pushAdds(macro, documentId, executeNow);
    auto* add = new CommModelAddGap(electrode1, electrode2, documentId, executeNow);
    macro->addCommand(add);
    if (!add->addedElement()) return -1;
    terminals.connect(macro, gap, documentId, executeNow, true);
    return executeNow ? add->addedElement()->id() : -1;
}

int pushAddPResistor(CommMacro* macro, ElemBase* presistor, int documentId, bool executeNow) {
    ElemManager* manager = comm::manager(documentId);
    auto* typed = dynamic_cast<PResistor*>(presistor);
    if (!manager || !macro || !typed) return -1;
    // The resistor lies on a surface of another element. That carrier is looked up by type and id
    // and has to exist before anything is pushed.
    const Surface surface = typed->surface();
    ElemBase* carrier = manager->findElement(surface.elementType, surface.elementId);
    if (!carrier) return -1;
    TerminalNodes terminals;
    for (int i = 0; i < presistor->terminalCount(2); ++i)
        terminals.use(*manager, presistor->terminalPosFlat(i), Node::kElectrical, false);
    terminals.pushAdds(macro, documentId, executeNow);
    auto* add = new CommModelAddPResistor(carrier, documentId, executeNow);
    macro->addCommand(add);
    if (!add->addedElement()) return -1;
    terminals.connect(macro, presistor, documentId, executeNow, true);
    return executeNow ? add->addedElement()->id() : -1;
}

int pushAddWithNodes(CommMacro* macro, const ElemBase* element, int documentId, bool executeNow,
                     NodeFinder* finder) {
    if (!comm::manager(documentId) || !macro || !element) return -1;
    Vec3 c1;
    Vec3 c2;
    // Kinds placed by their ends take the two end points as corners; the others take the rotated
    // box about their centre.
    if (kindOf(element->type()).placement == ElementKind::Placement::Ends)
        element->endPoints(c1, c2);
    else
        centreBox(*element, c1, c2);
    return addInBox(macro, element, element->terminalCount(kBoth), c1, c2, documentId, executeNow,
                    finder);
}

// Picks the way to add an element from its kind: the kind's own add function if it has one, else
// the general add with nodes, else a plain element add for kinds that have no nodes. The order
// matters, as a kind's own function wins over the flag.
int pushAddOfKind(CommMacro* macro, ElemBase* element, int documentId, bool executeNow,
                  NodeFinder* finder) {
    if (!macro || !element) return -1;
    const ElementKind& kind = kindOf(element->type());
    if (kind.addLike) return kind.addLike(macro, element, documentId, executeNow, finder);
    if (!kind.addedWithoutNodes)
        return pushAddWithNodes(macro, element, documentId, executeNow, finder);
    // The plain box about the position, without the element's rotation.
    const Vec3 corner1 = element->position() - element->size() / 2.0;
    auto* add = new CommModelAdd(corner1, corner1 + element->size(), element->type(), documentId,
                                 executeNow);
    macro->addCommand(add);
    return add->addedElement() ? add->addedElement()->id() : -1;
}

// Connects two nodes the caller already has: terminal 0 to node1 and terminal 1 to node2. No node
// is searched for or made, and the wire's id is returned, or -1 if there is no wire.
int pushAddWire(CommMacro* macro, Node* node1, Node* node2, int documentId, bool executeNow) {
    if (!macro || !node1 || !node2) return -1;
    auto* add = new CommModelAddWire(documentId, executeNow);
    macro->addCommand(add);
    ElemBase* wire = add->addedWire();
    if (!wire) return -1;
    macro->addCommand(new CommConnectElemNode(wire, 0, node1, documentId, executeNow, false));
    macro->addCommand(new CommConnectElemNode(wire, 1, node2, documentId, executeNow, false));
    return wire->id();
}

// Places a new element from a box drawn by the user. The commands run at once, since the result is
// the live element, which is looked up in the model.
ElemBase* pushPlaceElement(CommMacro* macro, const Vec3& corner, const Vec3& oppositeCorner,
                           int type, int documentId) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !macro) return nullptr;
    const ElementKind& kind = kindOf(type);
    // Without nodes there are no terminal positions to work out, so no template is needed.
    if (kind.addedWithoutNodes) {
        auto* command = new CommModelAdd(corner, oppositeCorner, type, documentId, true);
        macro->addCommand(command);
        return command->addedElement();
    }
    // A temporary element with no real id, filled from the box only to learn its position, size
    // and terminal places. It is released on return, so the caller gets the element added from it
    // and not this one.
    const std::unique_ptr<ElemBase> element(manager->newElement(type, -1));
    if (!element) return nullptr;
    element->setFromBox(corner, oppositeCorner, manager->workingPlane().planeIndex());
    // A comb is fitted to the box it is placed in; built again from its own smaller extent it
    // would be fitted anew (turned, with other fingers), so it is built from the dragged box.
    const int id = kind.placedInDraggedBox
                       ? addInBox(macro, element.get(), element->terminalCount(kBoth), corner,
                                  oppositeCorner, documentId, true)
                       : pushAddOfKind(macro, element.get(), documentId, true);
    return id >= 0 ? manager->findElement(type, id) : nullptr;
}

ElemBase* pushPlaceGap(CommMacro* macro, const ElemBase* electrode1, const ElemBase* electrode2,
                       int documentId) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !macro || !electrode1 || !electrode2) return nullptr;
    // The temporary gap carries the electrodes by type and id, and pushAddGap looks them up again
    // in the model.
    const std::unique_ptr<ElemBase> gap(manager->newGap(-1, electrode1->type(), electrode1->id(),
                                                        electrode2->type(), electrode2->id()));
    if (!gap) return nullptr;
    const int id = pushAddGap(macro, gap.get(), documentId, true);
    return id >= 0 ? manager->findElement(ElemType::GAP, id) : nullptr;
}

// ---------------------------------------------------------------- deletes

void pushDeleteWire(CommMacro* macro, ElemBase* wire, int documentId, bool executeNow) {
    // Takes the wire off the nodes at its ends and then deletes it. The nodes stay, even if the
    // wire was their last connection; a caller that wants them gone has to check and delete them
    // itself.
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !macro || !wire) return;
    for (int t = 0; t < wire->terminalCount(kBoth); ++t) {
        const int nodeId = wire->terminalNodeFlat(t);
        if (Node* node = nodeId >= 0 ? manager->findNode(nodeId) : nullptr)
            macro->addCommand(
                new CommDisConnectElemNode(wire, t, node, documentId, executeNow, false));
    }
    macro->addCommand(new CommModelDeleteWire(wire, documentId, executeNow));
}

void pushDeleteElement(CommMacro* macro, ElemBase* element, int documentId, bool executeNow) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !macro || !element) return;
    // Wires on the element's electrical nodes go with it, as do nodes that nothing else uses.
    disconnectAll(macro, *manager, element, documentId, executeNow, true);
    macro->addCommand(new CommModelDelete(element, documentId, executeNow));
}

void pushDeleteWithOwnNodes(CommMacro* macro, ElemBase* element, int documentId, bool executeNow,
                            bool alsoApply) {
    // Unlike pushDeleteElement, this removes the element's nodes even if other elements are
    // connected to them: those are disconnected first and stay in the model. It suits elements
    // whose nodes are their own, such as those attached to another element.
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !macro || !element) return;
    for (int t = 0; t < element->terminalCount(kBoth); ++t) {
        const int nodeId = element->terminalNodeFlat(t);
        Node* node = nodeId >= 0 ? manager->findNode(nodeId) : nullptr;
        if (!node) continue;
        for (int c = node->connectionCount() - 1; c >= 0; --c) {
            if (c >= node->connectionCount()) continue;
            const int type = node->connectionType(c);
            // The element being deleted is itself among the connections of its node, so this loop
            // frees its terminal as well.
            ElemBase* connected = manager->findElement(type, node->connectionId(c));
            if (!connected) continue;
            if (type == ElemType::WIRE) {
                pushDeleteWire(macro, connected, documentId, executeNow);
                continue;
            }
            const int terminal = terminalOnNode(*connected, nodeId);
            if (terminal >= 0)
                macro->addCommand(new CommDisConnectElemNode(connected, terminal, node, documentId,
                                                             executeNow, alsoApply));
        }
        // Comes after the loop, so that the node is deleted once its connections have been dealt
        // with.
        macro->addCommand(new CommNodeDelete(node, documentId, executeNow));
    }
    // Some kinds bring their own delete command; the general one serves the rest.
    const ElementKind& kind = kindOf(element->type());
    macro->addCommand(kind.deleteCommand ? kind.deleteCommand(element, documentId, executeNow)
                                         : new CommModelDelete(element, documentId, executeNow));
}

void pushDeleteElementsWithAttached(CommMacro* macro, const Ary1d<ElemBase*>& elements,
                                    int documentId, bool executeNow) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !macro) return;
    for (int e = 0; e < elements.size(); ++e) {
        ElemBase* element = elements.at(e);
        Ary1d<int> types;
        Ary1d<int> ids;
        // Attached elements go first, while the element that leads to them is still there. They
        // are looked up again by type and id: a gap between two elements of the list is deleted
        // with the first, and for the second the lookup finds nothing and skips it.
        element->attachedElements(types, ids);
        for (int a = 0; a < types.size(); ++a)
            if (ElemBase* attached = manager->findElement(types.at(a), ids.at(a)))
                pushDeleteWithOwnNodes(macro, attached, documentId, executeNow, false);
        // The element's remover would take the wires on its electrical nodes without a command,
        // and undo could not bring them back: they go through their own commands first.
        disconnectAll(macro, *manager, element, documentId, executeNow, true);
        macro->addCommand(new CommModelDelete(element, documentId, executeNow));
    }
}

void pushDeleteElementWithAttached(CommMacro* macro, ElemBase* element, int documentId,
                                   bool executeNow) {
    Ary1d<ElemBase*> one;
    one.append(element);
    pushDeleteElementsWithAttached(macro, one, documentId, executeNow);
}

// ---------------------------------------------------------------- changes

void pushPropertyCommand(CommMacro* macro, ElemBase* edited, int documentId, bool executeNow,
                         bool updateGaps) {
    // Pushes the change of an element's properties. With updateGaps, the nodes of the gaps
    // attached to it are moved first, to where the gaps will lie once the edited shape holds.
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !macro || !edited) return;
    if (updateGaps) {
        Ary1d<int> gapIds;
        edited->attachedIds(ElemType::GAP, gapIds);
        for (int g = 0; g < gapIds.size(); ++g) {
            ElemBase* liveGap = manager->findGap(gapIds.at(g));
            if (!liveGap) continue;
            // The new shape is worked out on a copy, so the live gap is untouched and only node
            // moves are pushed for it.
            std::unique_ptr<ElemBase> copy(cloneElement(liveGap));
            auto* gap = static_cast<Gap*>(copy.get());
            int types[2];
            int ids[2];
            gap->targets(types[0], ids[0], types[1], ids[1]);
            // Tells which of the gap's two electrodes is being edited. The edited version takes
            // that side and the model's element the other, so the order of the electrodes is kept.
            const bool first = types[0] == edited->type() && ids[0] == edited->id();
            ElemBase* other =
                manager->findElement(first ? types[1] : types[0], first ? ids[1] : ids[0]);
            if (first)
                gap->computeWithElectrodes(edited, other);
            else
                gap->computeWithElectrodes(other, edited);
            for (int t = 0; t < gap->terminalCount(kBoth); ++t) {
                const Node* node = manager->findNode(gap->terminalNodeFlat(t));
                if (!node) continue;
                // The command gets a changed copy; the node in the model changes only through the
                // command.
                Node moved(*node);
                moved.setPosition(gap->terminalPosFlat(t));
                macro->addCommand(new CommNodeProperty(&moved, documentId, executeNow));
            }
        }
    }
    // There may be no command for this element, in which case nothing is added.
    if (CommBase* command = makePropertyCommand(edited, documentId, executeNow))
        macro->addCommand(command);
}

void pushPropertyChange(CommMacro* macro, ElemBase* edited, int documentId, bool executeNow) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !macro || !edited) return;
    if (edited->type() == ElemType::SUBCIRCUIT) {
        if (ElemBase* live = manager->findSubCircuit(edited->id()))
            pushSubCircuitChange(macro, live, edited, documentId, executeNow, true);
    }
    ElemBase* live = manager->findElement(edited->type(), edited->id());
    // If the element is not in the model, the edited one stands in for it. Both counts are then
    // equal, so no terminals are dropped or added.
    ElemBase* counted = live ? live : edited;
    const int liveCount = counted->terminalCount(kBoth);
    const int editedCount = edited->terminalCount(kBoth);
    // Runs downwards because dropping a terminal can shorten the list, and the lower indices have
    // to keep their meaning.
    for (int n = liveCount - 1; n >= 0; --n) {
        if (n >= counted->terminalCount(kBoth)) continue;
        Node* node = manager->findNode(counted->terminalNodeFlat(n));
        if (!node) continue;
        // Terminals the edited element no longer has. With 6 live and 4 edited, terminals 5 and 4
        // are disconnected, the wires on their nodes are deleted, and a node left empty goes too.
        // Other elements on the node keep it.
        if (n >= editedCount) {
            bool pushed = false;
            for (int c = node->connectionCount() - 1; c >= 0; --c) {
                if (c >= node->connectionCount()) continue;
                const int type = node->connectionType(c);
                const int id = node->connectionId(c);
                if (type == counted->type() && id == counted->id()) {
                    macro->addCommand(
                        new CommDisConnectElemNode(counted, n, node, documentId, executeNow, true));
                    pushed = true;
                } else if (type == ElemType::WIRE) {
                    if (ElemBase* wire = manager->findWire(id)) {
                        pushDeleteWire(macro, wire, documentId, executeNow);
                        pushed = true;
                    }
                }
            }
            if (pushed && node->connectionCount() == 0)
                macro->addCommand(new CommNodeDelete(node, documentId, executeNow));
        } else if (edited->type() != ElemType::ANCHOR && edited->terminalNodeFlat(n) >= 0) {
            // Terminals in both versions keep their node, which moves to the new place. Anchors
            // are left out, so their nodes stay put.
            const Vec3 position = edited->terminalPosFlat(n);
            // A node that is already in place gets no command.
            if (!(position == node->position())) {
                Node moved(*node);
                moved.setPosition(position);
                macro->addCommand(new CommNodeProperty(&moved, documentId, executeNow));
            }
        }
    }
    pushPropertyCommand(macro, edited, documentId, executeNow, true);
    // Terminals the edited element has gained. With 4 live and 6 edited, nodes are added and
    // connected for 4 and 5. The live count was read before anything ran, so it is still the old
    // one here.
    for (int i = liveCount; i < editedCount; ++i) {
        std::unique_ptr<Node> node(manager->newNode(-1));
        node->setPosition(edited->terminalPosFlat(i));
        node->setType(edited->terminalDomain(i));
        macro->addCommand(new CommNodeAdd(node.get(), documentId, executeNow));
        macro->addCommand(
            new CommConnectElemNode(edited, i, node.get(), documentId, executeNow, true));
    }
}

void pushSubCircuitChange(CommMacro* macro, ElemBase* live, ElemBase* edited, int documentId,
                          bool executeNow, bool alsoApply) {
    // Matches the terminals of the live subcircuit with the edited one in three steps: nodes in
    // both are moved and surplus ones removed, then the properties are changed, then nodes are
    // added for new terminals.
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !macro || !live || !edited) return;
    const int liveCount = live->terminalCount(kBoth);
    const int editedCount = edited->terminalCount(kBoth);
    // The second test guards against disconnects that shorten the live list during the loop.
    for (int i = 0; i < liveCount && i < live->terminalCount(kBoth); ++i) {
        const int liveNodeId = live->terminalNodeFlat(i);
        if (liveNodeId < 0) continue;
        if (i < editedCount) {
            const Node* node = manager->findNode(edited->terminalNodeFlat(i));
            if (!node) continue;
            Node moved(*node);
            moved.setPosition(edited->terminalPosFlat(i));
            macro->addCommand(new CommNodeProperty(&moved, documentId, executeNow));
            continue;
        }
        Node* node = manager->findNode(liveNodeId);
        if (!node) continue;
        // A surplus node is cleared of everything on it, other elements included, since it is
        // deleted below whether or not they still need it.
        for (int c = node->connectionCount() - 1; c >= 0; --c) {
            if (c >= node->connectionCount()) continue;
            ElemBase* connected =
                manager->findElement(node->connectionType(c), node->connectionId(c));
            if (!connected) continue;
            if (connected->type() == ElemType::WIRE) {
                pushDeleteWire(macro, connected, documentId, executeNow);
                continue;
            }
            const int terminal = terminalOnNode(*connected, liveNodeId);
            if (terminal >= 0)
                macro->addCommand(new CommDisConnectElemNode(connected, terminal, node, documentId,
                                                             executeNow, alsoApply));
        }
        macro->addCommand(new CommNodeDelete(node, documentId, executeNow));
    }
    macro->addCommand(new CommElementProperty(ElemType::SUBCIRCUIT, edited->id(), edited,
                                              documentId, executeNow));
    for (int i = liveCount; i < editedCount; ++i) {
        std::unique_ptr<Node> node(manager->newNode(-1));
        node->setPosition(edited->terminalPosFlat(i));
        // Terminals added to a subcircuit are electrical.
        node->setType(Node::kElectrical);
        macro->addCommand(new CommNodeAdd(node.get(), documentId, executeNow));
        macro->addCommand(
            new CommConnectElemNode(edited, i, node.get(), documentId, executeNow, alsoApply));
    }
}

void pushDetachElements(CommMacro* macro, const Ary1d<ElemBase*>& elements, int documentId,
                        bool executeNow) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !macro) return;
    Ary1d<int> outer;
    Ary1d<int> inner;
    // Only the outer nodes, shared with elements that are not being detached, are split below. The
    // inner ones are left alone, so the detached elements stay joined to each other.
    manager->classifyNodes(elements, outer, inner);
    if (outer.size() == 0) return;

    // One node to split: a copy of it as it was, and the node that takes its place on the detached
    // side.
    struct Detached {
        std::unique_ptr<Node> old;
        std::unique_ptr<Node> replacement;
        // Set once the replacement has its add command, so that several terminals can share it
        // without adding it twice.
        bool added = false;
    };
    std::vector<Detached> nodes;
    for (int i = 0; i < outer.size(); ++i) {
        const Node* live = manager->findNode(outer.at(i));
        if (!live) continue;
        Detached d;
        // A copy, because the live node may change or vanish while commands run, and its id is
        // still needed for the lookups below.
        d.old = std::make_unique<Node>(*live);
        d.replacement.reset(manager->newNode(-1));
        *d.replacement = *live;
        // The replacement starts with the place and settings of the old node but none of its
        // connections; those are made one by one below.
        d.replacement->clearConnections();
        nodes.push_back(std::move(d));
    }
    auto entryOf = [&](int nodeId) -> Detached* {
        for (auto& d : nodes)
            if (d.old->id() == nodeId) return &d;
        return nullptr;
    };

    for (int e = 0; e < elements.size(); ++e) {
        ElemBase* element = elements.at(e);
        for (int t = element->terminalCount(kBoth) - 1; t >= 0; --t) {
            if (t >= element->terminalCount(kBoth)) continue;
            // Terminals on inner nodes or on no node have no entry and are passed over.
            Detached* d = entryOf(element->terminalNodeFlat(t));
            if (!d) continue;
            const int countBefore = element->terminalCount(kBoth);
            macro->addCommand(
                new CommDisConnectElemNode(element, t, d->old.get(), documentId, executeNow, true));
            // Disconnecting can remove the terminal altogether. There is then nothing to connect,
            // and taking index t again would reach a different terminal or none.
            if (element->terminalCount(kBoth) < countBefore) continue;
            // Added only when a terminal really needs it. Detached elements that met at the old
            // node all connect to this one replacement and so still meet.
            if (!d->added) {
                macro->addCommand(new CommNodeAdd(d->replacement.get(), documentId, executeNow));
                d->added = true;
            }
            macro->addCommand(new CommConnectElemNode(element, t, d->replacement.get(), documentId,
                                                      executeNow, true));
        }
    }

    // Anchor and frame terminals that were only there for the detached elements go too.
    for (auto& d : nodes) {
        Node* live = manager->findNode(d.old->id());
        // Exactly one connection left means that only the owner of this terminal still uses the
        // node. With more, the node still joins other elements and stays.
        if (!live || live->connectionCount() != 1) continue;
        ElemBase* owner = manager->findElement(live->connectionType(0), live->connectionId(0));
        if (!owner) continue;
        const int terminal = terminalOnNode(*owner, live->id());
        if (terminal < 0 || !owner->isRemovableTerminal(terminal)) continue;
        macro->addCommand(
            new CommDisConnectElemNode(owner, terminal, live, documentId, executeNow, false));
        macro->addCommand(new CommNodeDelete(live, documentId, executeNow));
    }
}

void pushDetachElement(CommMacro* macro, ElemBase* element, int documentId, bool executeNow) {
    Ary1d<ElemBase*> one;
    one.append(element);
    pushDetachElements(macro, one, documentId, executeNow);
}

// Collects changed copies of the forces that should move along with the edited elements. It
// compares the edited copies with the nodes in the model, so it has to be called before the edit
// is applied; afterwards the positions agree and nothing is found.
void followingLoads(const Ary1d<ElemBase*>& edited, int documentId, Ary1d<ElemBase*>& loads) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager) return;
    auto isEdited = [&](int type, int id) {
        for (int i = 0; i < edited.size(); ++i)
            if (edited.at(i)->type() == type && edited.at(i)->id() == id) return true;
        return false;
    };
    // Stops a force from being collected twice when two edited elements share its node.
    auto taken = [&](int id) {
        for (int i = 0; i < loads.size(); ++i)
            if (loads.at(i)->id() == id) return true;
        return false;
    };
    for (int e = 0; e < edited.size(); ++e) {
        const ElemBase* copy = edited.at(e);
        // An anchor's nodes stay where they are fixed; a force moves only as its own edit says.
        if (copy->type() == ElemType::ANCHOR || copy->type() == ElemType::FORCE) continue;
        const ElemBase* live = manager->findElement(copy->type(), copy->id());
        if (!live) continue;
        // Only terminals that exist both before and after the edit can tell how far a node moves.
        const int count = std::min(live->terminalCount(ElemBase::kMechanical),
                                   copy->terminalCount(ElemBase::kMechanical));
        for (int k = 0; k < count; ++k) {
            const Node* node = manager->findNode(live->terminalNodeFlat(k));
            const Vec3 to = copy->terminalPosFlat(k);
            if (!node || to == node->position()) continue;
            std::vector<const Force*> forces;
            bool joinsOthers = false;
            for (int c = 0; c < node->connectionCount() && !joinsOthers; ++c) {
                const int type = node->connectionType(c);
                const int id = node->connectionId(c);
                // Connections of elements in the same edit, and of forces already collected, do
                // not hold the node in place.
                if (isEdited(type, id) || (type == ElemType::FORCE && taken(id))) continue;
                const auto* force = type == ElemType::FORCE
                                        ? dynamic_cast<const Force*>(manager->findElement(type, id))
                                        : nullptr;
                // Only a force acting exactly at the node follows it. Anything else connected here
                // means that the node is shared with an element outside the edit.
                if (force && force->applicationPoint() == node->position())
                    forces.push_back(force);
                else
                    joinsOthers = true;
            }
            // A shared node keeps all its forces where they are. If a plate corner goes from (0,
            // 0, 0) to (0, 10, 0) with just a force on it, a copy of the force at (0, 10, 0) is
            // collected; with an unedited beam there as well, none is.
            if (joinsOthers) continue;
            for (const Force* force : forces) {
                // The live force stays unchanged. The clone is handed over in `loads` and is not
                // deleted here, so releasing it is up to the caller.
                auto* moved = static_cast<Force*>(force->clone());
                moved->setApplicationPoint(to);
                loads.append(moved);
            }
        }
    }
}
