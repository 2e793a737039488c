/*
 * Brings the links between elements and nodes back in line with the geometry, then numbers the
 * nets. The rebuild runs in a fixed order: it checks existing links against current positions,
 * cuts and joins line elements, attaches or joins the remaining pairs, and last drops connections
 * left unflagged and nodes left without connections. Some changes go through commands gathered in
 * a macro, others straight into nodes and elements, and both count for the result. Net numbering
 * comes after the rebuild because nets are collected from the nodes it leaves behind.
 */
#include "design/model/box_grid.h"
#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/element_classes.h"
#include "design/model/element_kind.h"
#include "design/model/menv.h"
#include "design/model/node.h"

#include <algorithm>
#include <vector>

namespace {

// Anchors and lines meet through the line steps, which cut and fix the lines.
bool isAnchorOrLine(const ElemBase& element) {
    return element.type() == ElemType::ANCHOR || kindOf(element.type()).lineElement;
}

// Pairs made up only of anchors and forces, in either combination, are left out of the attach and
// join step.
bool isAnchorOrForce(int type) {
    return type == ElemType::ANCHOR || type == ElemType::FORCE;
}

// Boxes that only touch count as meeting: with a.high 5 and b.low 5 the test 5 < 5 fails, so that
// axis does not separate them. One separating axis is enough to rule a pair out.
bool boxesMeet(const BoxGrid::Box& a, const BoxGrid::Box& b) {
    for (int k = 0; k < 3; ++k)
        if (a.high[k] < b.low[k] || b.high[k] < a.low[k]) return false;
    return true;
}

} // namespace

// Does nothing unless m_nodesDirty is set. With a parent macro the commands are added to it and
// the caller decides what becomes of it; with null a macro is created here and either pushed to
// the history or deleted. The result also covers changes that produced no command.
bool ElemManager::rebuildNodes(CommMacro* parentMacro) {
    if (!m_nodesDirty) return false;
    MEnv* env = MEnv::instance();
    env->setInt(MEnv::BLOCK_SELECT, 1);
    const ModelEditCommands& commands = modelEditCommands();
    CommMacro* macro = parentMacro ? parentMacro : commands.createMacro(m_documentId);
    // A parent macro may already hold commands, so only growth counts: 4 children now and 5 at the
    // end mean a change, 4 and 4 mean that no command was added.
    const int commandsBefore = commands.childCount(macro);
    // Changes made without a command; the commands tell the rest.
    bool changedDirectly = false;

    // Existing links against the terminals' current positions.
    ElemIterator it(m_rootGroup);
    for (it.first(); !it.isDone(); it.next()) {
        ElemBase* element = it.current();
        const bool anchor = element->type() == ElemType::ANCHOR;
        for (int k = 0; k < element->terminalCount(ElemBase::kMechanical);) {
            Node* node = findNode(element->terminalNodeFlat(k));
            if (!node) {
                ++k;
                continue;
            }
            if (anchor) {
                // The sweep at the end drops unflagged connections, so an anchor's link is
                // confirmed here. Links of other elements are not flagged in this walk.
                node->flagConnection(ElemType::ANCHOR, element->id());
                if (node->connectionCount() == 1) node->setType(Node::kNoType);
                if (element->contains(node->position())) {
                    node->setType(Node::kMechanical);
                    ++k;
                    continue;
                }
                // The node has left the anchor; the disconnection removes the anchor's terminal.
                const int before = element->terminalCount(ElemBase::kMechanical);
                // A copy, because the node may be gone after the disconnection; it is looked up
                // again by id below.
                const Node left = *node;
                changedDirectly = true;
                commands.disconnect(macro, element, k, left, m_documentId, true, false);
                if (Node* stays = findNode(left.id())) {
                    if (stays->connectionCount() == 1) {
                        stays->setType(Node::kNoType);
                    } else if (stays->connectionCount() == 0) {
                        element->removeTerminalOfNode(ElemBase::kMechanical, left.id());
                        removeNode(stays);
                    }
                }
                // The terminal that took k's place comes next; should the terminal have stayed,
                // moving on keeps the walk from examining it forever.
                if (element->terminalCount(ElemBase::kMechanical) >= before) ++k;
                continue;
            }
            // The count includes this element, so 1 means that no other element uses the node.
            const int connections = node->connectionCount();
            const Vec3 position = element->terminalPosFlat(k);
            if (position == node->position()) {
                if (connections > 1)
                    node->setType(Node::kMechanical);
                else if (connections == 1)
                    node->setType(Node::kNoType);
            } else if (connections >= 2) {
                // The terminal has moved away from a shared node: this element lets go and the
                // node stays where the others have it. The count was read before the removal, so 2
                // means one connection is left and the node joins nothing.
                changedDirectly = true;
                node->removeConnection(element->type(), element->id());
                element->setTerminalNodeFlat(k, -1);
                if (connections == 2) node->setType(Node::kNoType);
            } else if (connections == 1) {
                // Nothing else holds the node, so it follows the terminal and the link is kept.
                changedDirectly = true;
                node->setType(Node::kNoType);
                node->setPosition(position);
            }
            ++k;
        }
    }

    // Line elements against each other and against the anchors. Splits append to the
    // registries, so sizes are read again at every step. Only pairs whose boxes meet can join;
    // the grid of the boxes taken before the walk finds them (a split only shortens a line).
    std::vector<int> lineRegistries;
    for (const ElementKind* kind : elementKinds())
        if (kind->lineElement && !kind->idFamily) lineRegistries.push_back(kind->type);
    std::vector<int> before;
    std::vector<int> offsets;
    auto segmentBox = [](const ElemBase* line) {
        return BoxGrid::tolerantBox(line->terminalPosFlat(0), line->terminalPosFlat(1));
    };
    std::vector<BoxGrid::Box> lineBoxes;
    for (int registry : lineRegistries) {
        const Ary1d<ElemBase*>& list = registryList(registry);
        offsets.push_back(static_cast<int>(lineBoxes.size()));
        before.push_back(list.size());
        for (int i = 0; i < list.size(); ++i)
            lineBoxes.push_back(segmentBox(list.at(i)));
    }
    BoxGrid lines(BoxGrid::cellFor(lineBoxes));
    for (int i = 0; i < static_cast<int>(lineBoxes.size()); ++i) lines.insert(i, lineBoxes[i]);
    std::vector<int> near;
    // Joins the line with every line of the registry that its box may meet, in registry order.
    auto joinWith = [&](ElemBase* line, std::size_t r) {
        const Ary1d<ElemBase*>& list = registryList(lineRegistries[r]);
        // Taken afresh from the current end points, since an earlier join may have shortened the
        // line.
        const BoxGrid::Box box = segmentBox(line);
        lines.query(box, near);
        for (int k : near) {
            const int j = k - offsets[r];
            if (j < 0 || j >= before[r] || !boxesMeet(box, lineBoxes[static_cast<size_t>(k)]))
                continue;
            ElemBase* other = list.at(j);
            if (other != line) joinLineElements(line, other, macro, true);
        }
        // Lines appended by splits since the grid was filled are not in it, so they are tried
        // without a box test.
        for (int j = before[r]; j < list.size(); ++j)
            if (list.at(j) != line) joinLineElements(line, list.at(j), macro, true);
    };
    // A line meets the lines of its own registry and of those after it.
    for (std::size_t r = 0; r < lineRegistries.size(); ++r) {
        const Ary1d<ElemBase*>& list = registryList(lineRegistries[r]);
        // Pieces appended to this registry during the walk get their own turn, as the size is read
        // at each step. Two lines of the same registry can be offered to each other twice, once
        // from either side; lines of different registries are paired from the earlier registry.
        for (int i = 0; i < list.size(); ++i) {
            ElemBase* line = list.at(i);
            for (std::size_t other = r; other < lineRegistries.size(); ++other)
                joinWith(line, other);
            anchorLineElement(line, macro, true);
        }
    }

    // Every other pair: terminals inside a container are attached to it, coincident ones joined.
    // A pair can do either only where the reach of both meets: the box of an element's
    // mechanical terminals, and a container's own box (an attachment adds terminals inside it).
    Ary1d<ElemBase*> elements;
    // Collected after the line steps, so that the pieces made by splits take part as well.
    for (it.first(); !it.isDone(); it.next())
        elements.append(it.current());
    const bool plateContainers = env->getInt(MEnv::PLATE_AUTO_MAKE_NODE) != 0;
    std::vector<BoxGrid::Box> reach(static_cast<size_t>(elements.size()));
    std::vector<char> reaches(static_cast<size_t>(elements.size()), 0);
    for (int i = 0; i < elements.size(); ++i) {
        const ElemBase* e = elements.at(i);
        std::vector<Vec3> points;
        for (int k = 0; k < e->terminalCount(ElemBase::kMechanical); ++k)
            points.push_back(e->terminalPosFlat(k));
        if (e->type() == ElemType::ANCHOR || (plateContainers && kindOf(e->type()).rigidBody)) {
            Vec3 low;
            Vec3 high;
            e->boundingBox(low, high);
            points.push_back(low);
            points.push_back(high);
        }
        // An element without mechanical terminals that is no container either has nothing to
        // attach or join; it stays out of the grid and is skipped as first element.
        if (points.empty()) continue;
        Vec3 low = points.front();
        Vec3 high = points.front();
        for (const Vec3& p : points)
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], p[k]);
                high[k] = std::max(high[k], p[k]);
            }
        reach[static_cast<size_t>(i)] = BoxGrid::tolerantBox(low, high);
        reaches[static_cast<size_t>(i)] = 1;
    }
    BoxGrid reachGrid(BoxGrid::cellFor(reach));
    for (int i = 0; i < elements.size(); ++i)
        if (reaches[static_cast<size_t>(i)]) reachGrid.insert(i, reach[static_cast<size_t>(i)]);
    for (int i = 0; i < elements.size(); ++i) {
        ElemBase* first = elements.at(i);
        if (!reaches[static_cast<size_t>(i)]) continue;
        reachGrid.query(reach[static_cast<size_t>(i)], near);
        for (int j : near) {
            // The grid yields a pair from both sides; keeping only j > i handles it once, with the
            // earlier element as first. The box test then removes candidates that are merely near.
            if (j <= i || !boxesMeet(reach[static_cast<size_t>(i)], reach[static_cast<size_t>(j)]))
                continue;
            ElemBase* second = elements.at(j);
            const int t1 = first->type();
            const int t2 = second->type();
            if ((isAnchorOrLine(*first) && isAnchorOrLine(*second)) ||
                (isAnchorOrForce(t1) && isAnchorOrForce(t2)))
                continue;
            ElemBase* container = nullptr;
            ElemBase* other = nullptr;
            // An anchor takes precedence over a rigid body as container, and of two rigid bodies
            // the earlier one is chosen. Rigid bodies count only while plateContainers is on.
            if (t1 == ElemType::ANCHOR) {
                container = first;
                other = second;
            } else if (t2 == ElemType::ANCHOR) {
                container = second;
                other = first;
            } else if (plateContainers && kindOf(t1).rigidBody) {
                container = first;
                other = second;
            } else if (plateContainers && kindOf(t2).rigidBody) {
                container = second;
                other = first;
            }
            if (container) {
                const int count = other->terminalCount(ElemBase::kMechanical);
                for (int k = 0; k < count; ++k) {
                    const Vec3 p = other->terminalPosFlat(k);
                    if (container->contains(p))
                        attachToElement(macro, other, k, container, p, true, false);
                }
                // A pair with a container is finished here, even if no terminal lay inside; its
                // terminals are not compared with each other.
                continue;
            }
            const int count = first->terminalCount(ElemBase::kMechanical);
            for (int k = 0; k < count; ++k) {
                const Vec3 pa = first->terminalPosFlat(k);
                for (int m = 0; m < second->terminalCount(ElemBase::kMechanical); ++m)
                    if (second->terminalPosFlat(m) == pa)
                        joinTerminals(macro, first, k, second, m, pa, true, false);
            }
        }
    }

    // Connections nothing confirmed, and nodes that join nothing any more.
    Ary1d<int> types;
    Ary1d<int> ids;
    for (int i = 0; i < m_nodes.size();) {
        Node* node = m_nodes.at(i);
        // Only mechanical terminals were examined above, so a missing flag says nothing about an
        // electrical node.
        if (node->type() == Node::kElectrical) {
            ++i;
            continue;
        }
        node->unflaggedConnections(types, ids);
        changedDirectly = changedDirectly || types.size() > 0;
        // types and ids run in parallel, one pair per unconfirmed connection. Both ends of the
        // link are cleared: an anchor loses the terminal itself, any other element keeps it with
        // node -1. The node's side is removed even when the element no longer exists.
        for (int c = 0; c < types.size(); ++c) {
            if (ElemBase* element = findElement(types.at(c), ids.at(c))) {
                for (int k = 0; k < element->terminalCount(ElemBase::kBothDomains); ++k) {
                    if (element->terminalNodeFlat(k) != node->id()) continue;
                    if (element->type() == ElemType::ANCHOR)
                        element->removeTerminalOfNode(ElemBase::kMechanical, node->id());
                    else
                        element->setTerminalNodeFlat(k, -1);
                    break;
                }
            }
            node->removeConnection(types.at(c), ids.at(c));
        }
        if (node->connectionCount() == 0) {
            // The index stays, because the next node moves into the freed place.
            deleteNodeAt(i);
            continue;
        }
        ++i;
    }

    const bool changed = changedDirectly || commands.childCount(macro) > commandsBefore;
    if (!parentMacro) {
        // Direct changes alone leave the macro empty, so the function can return true without a
        // history entry.
        if (commands.childCount(macro) > 0)
            commands.pushToHistory(macro);
        else
            commands.deleteMacro(macro);
    }
    env->setInt(MEnv::BLOCK_SELECT, 0);
    m_nodesDirty = false;
    discardNetlist();
    return changed;
}

// The rebuild has to come first, since numbering follows the node links; its result is not needed
// here.
void ElemManager::numberNets() {
    rebuildNodes(nullptr);
    renumberNets();
}

void ElemManager::renumberNets() {
    resetNetIndices();
    Ary1d<ElemBase*> wires;
    Ary1d<Node*> net;
    // Gives one number to every node and wire collected from the start node, so later terminals on
    // the same net find it numbered and skip it.
    auto numberNet = [&](Node* start, int number) {
        collectNet(start, wires, net);
        for (int k = 0; k < net.size(); ++k)
            net.at(k)->setNetIndex(number);
        for (int k = 0; k < wires.size(); ++k)
            elementClasses().setWireNetIndex(*wires.at(k), number);
    };
    const Ary1d<ElemBase*>& gnds = registered(ElemType::GND);
    // Grounded nets take 0 before the general walk; otherwise a net reached first through another
    // element would get a positive number. A second ground on the same net finds it already
    // numbered.
    for (int i = 0; i < gnds.size(); ++i) {
        Node* node = findNode(gnds.at(i)->terminalNodeFlat(0));
        if (node && node->netIndex() == -1) numberNet(node, 0);
    }
    // Net numbers are the running terminal count at which a net is first reached.
    int counter = 0;
    ElemIterator it(m_rootGroup);
    for (it.first(); !it.isDone(); it.next()) {
        const ElemBase* element = it.current();
        if (!kindOf(element->type()).numbersNets) continue;
        for (int k = 0; k < element->terminalCount(ElemBase::kBothDomains); ++k) {
            // Counts terminals without a node or on a numbered net too, so numbers stay unique but
            // may have gaps. If the first element's two terminals start nets 1 and 2, and the next
            // element's first terminal is on net 1, a new net at its second terminal gets 4.
            ++counter;
            Node* node = findNode(element->terminalNodeFlat(k));
            if (node && node->netIndex() == -1) numberNet(node, counter);
        }
    }
}
