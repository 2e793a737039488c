/*
 * Works on nodes and on the nets that wires form between them. Nodes record their connections as
 * pairs of element type and id, while elements record node ids per terminal, and the methods here
 * go back and forth between the two through findNode, findWire and findElement. collectNet and
 * netId spread out from a node along wires, and netlistNodeName turns the result of netId into the
 * name written to the netlist. mergeNodes changes the model, through edit commands, by moving
 * connections from one node to another.
 */
#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_classes.h"
#include "design/model/id_marks.h"
#include "design/model/node.h"

#include <algorithm>
#include <vector>

// Looks the node up by id; a null node or one not in the list is ignored.
void ElemManager::removeNode(Node* node) {
    if (!node) return;
    const int i = indexOfNode(node->id());
    if (i >= 0) deleteNodeAt(i);
}

void ElemManager::clearProbes() {
    for (int i = 0; i < m_nodes.size(); ++i)
        m_nodes.at(i)->setProbe(0);
}

// Sets the index to -1 on nodes and wires alike, so that neither keeps a number from an earlier
// numbering.
void ElemManager::resetNetIndices() {
    for (int i = 0; i < m_nodes.size(); ++i)
        m_nodes.at(i)->setNetIndex(-1);
    const Ary1d<ElemBase*>& wires = registered(ElemType::WIRE);
    for (int i = 0; i < wires.size(); ++i)
        elementClasses().setWireNetIndex(*wires.at(i), -1);
}

// The direction of the wire does not matter. With several wires between the two nodes, the first
// registered one is returned.
ElemBase* ElemManager::wireBetween(int nodeIdA, int nodeIdB) const {
    const Ary1d<ElemBase*>& wires = registered(ElemType::WIRE);
    for (int i = 0; i < wires.size(); ++i) {
        const int n0 = wires.at(i)->terminalNodeFlat(0);
        const int n1 = wires.at(i)->terminalNodeFlat(1);
        if ((n0 == nodeIdA && n1 == nodeIdB) || (n0 == nodeIdB && n1 == nodeIdA))
            return wires.at(i);
    }
    return nullptr;
}

// Type and id have to match together, since an id alone does not identify an element. A node
// without connections shares nothing, so the answer is then true.
bool ElemManager::noCommonElement(const Node& nodeA, const Node& nodeB) const {
    for (int i = 0; i < nodeA.connectionCount(); ++i)
        for (int j = 0; j < nodeB.connectionCount(); ++j)
            if (nodeA.connectionType(i) == nodeB.connectionType(j) &&
                nodeA.connectionId(i) == nodeB.connectionId(j))
                return false;
    return true;
}

// Terminals without a node are skipped, and connections of the element to itself do not count. An
// element with two terminals on one node is therefore still isolated if nothing else is on that
// node.
bool ElemManager::isIsolated(const ElemBase& element) const {
    for (int t = 0; t < element.terminalCount(ElemBase::kBothDomains); ++t) {
        const Node* node = findNode(element.terminalNodeFlat(t));
        if (!node) continue;
        for (int i = 0; i < node->connectionCount(); ++i)
            if (node->connectionType(i) != element.type() || node->connectionId(i) != element.id())
                return false;
    }
    return true;
}

// Sorts the nodes of a set of elements into those that also hold something outside the set and
// those that do not. If A and B of the set meet at node 5, it is inner; once C from outside is
// connected there too, it is outer. Electrical nodes are put among the inner ones without looking
// at their connections. Both lists are emptied first.
void ElemManager::classifyNodes(const Ary1d<ElemBase*>& elements, Ary1d<int>& outerIds,
                                Ary1d<int>& innerIds) const {
    outerIds.setSize(0);
    innerIds.setSize(0);
    IdMarks visited;
    auto inSet = [&](int type, int id) {
        for (int k = 0; k < elements.size(); ++k)
            if (elements.at(k)->type() == type && elements.at(k)->id() == id) return true;
        return false;
    };
    for (int e = 0; e < elements.size(); ++e) {
        const ElemBase* element = elements.at(e);
        for (int t = 0; t < element->terminalCount(ElemBase::kBothDomains); ++t) {
            const int nodeId = element->terminalNodeFlat(t);
            if (nodeId < 0 || visited.test(nodeId)) continue;
            const Node* node = findNode(nodeId);
            if (!node) continue;
            if (node->type() == Node::kElectrical) {
                // Marking the node as visited at the end of the pass keeps a node shared by
                // several terminals from being listed twice.
                innerIds.append(nodeId);
            } else if (node->connectionCount() == 0) {
                outerIds.append(nodeId);
            } else {
                bool shared = false;
                for (int i = 0; i < node->connectionCount() && !shared; ++i)
                    shared = !inSet(node->connectionType(i), node->connectionId(i));
                (shared ? outerIds : innerIds).append(nodeId);
            }
            visited.set(nodeId);
        }
    }
}

// Moves the connections of the node with the higher id to the one with the lower id and deletes
// the former: merging 7 and 3 leaves 3. If only one of the two exists it is returned unchanged,
// and if neither does the result is null.
Node* ElemManager::mergeNodes(CommMacro* macro, int nodeIdA, int nodeIdB, bool executeNow) {
    Node* a = findNode(nodeIdA);
    Node* b = findNode(nodeIdB);
    if (!a || !b) return a ? a : b;
    if (a == b) return a;
    Node* keep = a->id() < b->id() ? a : b;
    Node* drop = keep == a ? b : a;
    // Copies are taken because the commands below change the nodes and finally delete one of them.
    const Node keepCopy = *keep;
    const Node dropCopy = *drop;
    const ModelEditCommands& commands = modelEditCommands();
    // The connection list shrinks while the commands act; walk the list as it was.
    for (int c = 0; c < dropCopy.connectionCount(); ++c) {
        ElemBase* element = findElement(dropCopy.connectionType(c), dropCopy.connectionId(c));
        if (!element) continue;
        std::vector<int> onDrop;
        // Goes from the highest index down, because removing a terminal moves the last one into
        // its place. With removable terminals 1 and 3 of four on drop, taking 1 first would move 3
        // to index 1, and the later step for index 3 would miss it.
        for (int t = element->terminalCount(ElemBase::kBothDomains) - 1; t >= 0; --t)
            if (element->terminalNodeFlat(t) == dropCopy.id()) onDrop.push_back(t);
        for (int t : onDrop) {
            // Asked before the disconnect, while index t still means this terminal.
            const bool removable = element->isRemovableTerminal(t);
            commands.disconnect(macro, element, t, dropCopy, m_documentId, executeNow, false);
            // Disconnecting a removable terminal removes it and moves the last terminal into its
            // place; reconnecting at the old index would put that other terminal on keep. Such a
            // terminal comes back as a new one instead.
            const int index = removable ? element->terminalCount(ElemBase::kBothDomains) : t;
            commands.connect(macro, element, index, keepCopy, m_documentId, executeNow, false);
        }
    }
    commands.deleteNode(macro, dropCopy, m_documentId, executeNow);
    // Looked up again by id, so the caller gets the node as it stands after the commands.
    return findNode(keepCopy.id());
}

// Gathers the wires and nodes reachable from start through wires. netNodes is both the result and
// the queue: nodes appended in the loop are visited by it later. A null start gives two empty
// lists.
void ElemManager::collectNet(Node* start, Ary1d<ElemBase*>& wires, Ary1d<Node*>& netNodes) const {
    wires.setSize(0);
    netNodes.setSize(0);
    if (!start) return;
    IdMarks nodeSeen;
    IdMarks wireSeen;
    netNodes.append(start);
    nodeSeen.set(start->id());
    for (int k = 0; k < netNodes.size(); ++k) {
        const Node* node = netNodes.at(k);
        for (int i = 0; i < node->connectionCount(); ++i) {
            if (node->connectionType(i) != ElemType::WIRE) continue;
            const int wireId = node->connectionId(i);
            if (wireSeen.test(wireId)) continue;
            ElemBase* wire = findWire(wireId);
            if (!wire) continue;
            wireSeen.set(wireId);
            // The wire belongs to the net even if its other end has no node.
            wires.append(wire);
            const int other =
                wire->terminalNodeFlat(wire->terminalNodeFlat(0) == node->id() ? 1 : 0);
            Node* next = findNode(other);
            if (next && !nodeSeen.test(next->id())) {
                nodeSeen.set(next->id());
                netNodes.append(next);
            }
        }
    }
}

// Names a net by the smallest node id on it, so its nodes agree on the answer: nodes 4, 9 and 2
// joined by wires give 2 from whichever one starts. A ground element on any node reached makes the
// result -1.
int ElemManager::netId(const Node& node) const {
    int smallest = node.id();
    IdMarks nodeSeen;
    IdMarks wireSeen;
    std::vector<const Node*> net{&node};
    nodeSeen.set(node.id());
    for (std::size_t k = 0; k < net.size(); ++k) {
        const Node* current = net[k];
        for (int i = 0; i < current->connectionCount(); ++i) {
            const int type = current->connectionType(i);
            const int id = current->connectionId(i);
            if (type == ElemType::ARBITRARY || id < 0) continue;
            // Tested before the wire check, since ground is not a wire and would be skipped there.
            if (type == ElemType::GND) return -1;
            if (type != ElemType::WIRE || wireSeen.test(id)) continue;
            const ElemBase* wire = findWire(id);
            if (!wire) continue;
            wireSeen.set(id);
            for (int t = 0; t < wire->terminalCount(ElemBase::kBothDomains); ++t) {
                const Node* next = findNode(wire->terminalNodeFlat(t));
                if (!next || nodeSeen.test(next->id())) continue;
                nodeSeen.set(next->id());
                net.push_back(next);
                smallest = std::min(smallest, next->id());
            }
        }
    }
    return smallest;
}

// The anchor test comes first and overrides the node type. Mechanical and untyped nodes use their
// own id, while electrical ones use the id of their net, so that wired nodes get one name: nodes 4
// and 2 on a wire are both n2. Ground, by mark or by net, is 0. An unknown node gives empty text.
QString ElemManager::netlistNodeName(int nodeId) const {
    const Node* node = findNode(nodeId);
    if (!node) return QString();
    if (node->hasAnchor()) return QStringLiteral("ANCHOR");
    if (node->type() == Node::kMechanical || node->type() == Node::kNoType)
        return QStringLiteral("n%1").arg(nodeId);
    if (node->type() != Node::kElectrical) return QString();
    if (groundMark(nodeId)) return QStringLiteral("0");
    const int net = netId(*node);
    return net < 0 ? QStringLiteral("0") : QStringLiteral("n%1").arg(net);
}
