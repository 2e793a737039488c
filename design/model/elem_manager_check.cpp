/*
 * Checks whether the model can be written to a netlist and simulated, and supplies helpers that
 * remove elements, set probes and join nodes. The check first looks for elements that could not be
 * written. It then spreads marks from fixed ends, grounds and subcircuit terminals through the
 * elements until nothing more is reached, and reports the nodes left unmarked. The marks live on
 * the nodes themselves, so they are reset before each walk. The joining helpers bring two
 * terminals onto one node by creating, sharing or merging nodes, with commands in the caller's
 * macro.
 */
#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/element_classes.h"
#include "design/model/element_kind.h"
#include "design/model/id_marks.h"
#include "design/model/menv.h"
#include "design/model/node.h"

#include <algorithm>
#include <vector>

namespace {

// The mechanical walk passes neither through these nor from them.
bool stopsMechanicalWalk(int type) {
    // A type without a kind entry does not stop the walk.
    const ElementKind* kind = elementKind(type);
    return kind && !kind->carriesMechanicalWalk;
}

} // namespace

void ElemManager::removeWithWires(ElemBase* element, ElemGroup* group, bool electricalOnly) {
    if (!element) return;
    deselect(element);
    takeOutOfTree(element, group);
    // The wires are gathered first and removed afterwards, so no node's connection list is being
    // walked while wires are taken out.
    Ary1d<ElemBase*> wires;
    for (int t = 0; t < element->terminalCount(ElemBase::kBothDomains); ++t) {
        const Node* node = findNode(element->terminalNodeFlat(t));
        // With electricalOnly set, wires on other nodes of the element stay.
        if (!node || (electricalOnly && node->type() != Node::kElectrical)) continue;
        for (int i = 0; i < node->connectionCount(); ++i) {
            if (node->connectionType(i) != ElemType::WIRE) continue;
            ElemBase* wire = findWire(node->connectionId(i));
            // A wire may join two terminals of this element and so be met twice; listing it twice
            // would delete it twice.
            if (wire && wires.indexOf(wire) < 0) wires.append(wire);
        }
    }
    for (int i = 0; i < wires.size(); ++i) {
        deselect(wires.at(i));
        takeOutOfTree(wires.at(i), nullptr);
        deleteFromRegistry(wires.at(i));
    }
    // The element goes last, since its terminals were needed to find the wires.
    deleteFromRegistry(element);
}

void ElemManager::selectAllProbes() {
    IdMarks marked;
    Ary1d<ElemBase*> wires;
    Ary1d<Node*> net;
    for (int i = 0; i < m_nodes.size(); ++i) {
        Node* node = m_nodes.at(i);
        if (node->type() == Node::kElectrical) {
            // Grounded nets have nothing to save.
            if (marked.test(node->id()) || netId(*node) < 0) continue;
            // One call yields the whole net, so its nodes are probed together and marked, and the
            // outer loop skips them when it gets to them.
            collectNet(node, wires, net);
            for (int k = 0; k < net.size(); ++k) {
                net.at(k)->setProbe(1);
                marked.set(net.at(k)->id());
            }
        } else if (!node->hasAnchor()) {
            // Nodes held by an anchor get no probe.
            node->setProbe(1);
        }
    }
}

// Gives one line for each problem found and an empty string when there is none, which checkNetwork
// takes as leave to go on.
QString ElemManager::unwrittenElements() const {
    QString message;
    ElemIterator it(m_rootGroup);
    for (it.first(); !it.isDone(); it.next()) {
        const ElemBase* element = it.current();
        // Kinds that write no card of their own, or whose terminals other checks look after.
        if (!kindOf(element->type()).cardNeedsNodes) continue;
        const int terminals = element->terminalCount(ElemBase::kBothDomains);
        // With no terminals to name, the element is reported as a whole and its layers are not
        // looked at.
        if (terminals == 0) {
            message += tr("%1 has no node and cannot be written into the netlist; please "
                          "connect it or delete it.\n")
                           .arg(element->name());
            continue;
        }
        // Terminals are numbered from 1 in the message, so k = 0 is shown as terminal 1.
        for (int k = 0; k < terminals; ++k)
            if (!findNode(element->terminalNodeFlat(k)))
                message += tr("%1: terminal %2 has no node and cannot be written into the "
                              "netlist; please connect it or delete the element.\n")
                               .arg(element->name())
                               .arg(k + 1);
        // A layer whose material the database lacked when the model was read has none.
        for (int k = 0; k < element->layerCount(); ++k) {
            if (element->material(k) >= 0) continue;
            // A recorded name is quoted so that the user can tell which material the database
            // lacks; an empty one leads to the plain request to choose a material.
            const QString missing = missingMaterial(element->type(), element->id(), k);
            message += missing.isEmpty()
                           ? tr("%1: its mask layer has no material; please choose one.\n")
                                 .arg(element->name())
                           : tr("%1: its material %2 is not in the material database; please "
                                "choose one.\n")
                                 .arg(element->name(), missing);
        }
    }
    return message;
}

// Returns 0 when nothing is wrong or both walks are off, 1 for a fault that ends the check early,
// 2 when message lists unreached nodes, and 3 when the passes run out before they settle.
// Unwritten elements are tested for whatever the settings say.
int ElemManager::checkNetwork(QString& message) {
    // An element the netlist would leave out, or write with an empty node, is no model to run.
    const QString unwritten = unwrittenElements();
    if (!unwritten.isEmpty()) {
        message += unwritten;
        return 1;
    }
    const MEnv* env = MEnv::instance();
    bool mechanicalWalk = env->getInt(MEnv::CHECK_MECH_NETWORK) != 0;
    const bool electricalWalk = env->getInt(MEnv::CHECK_ELE_NETWORK) != 0;
    if (mechanicalWalk) {
        int result = 0;
        const Ary1d<ElemBase*>& pressures = registered(ElemType::PRESSURE);
        for (int i = 0; i < pressures.size(); ++i) {
            if (elementClasses().pressureSurfaceCount(*pressures.at(i)) == 0) {
                // Separates the entries; result is still 0 at the first one, so no blank line is
                // put before it.
                if (result) message += QLatin1Char('\n');
                message += tr("Pressure Sorce (%1) is isolated.").arg(pressures.at(i)->name()) +
                           QLatin1Char('\n') +
                           tr("Pick its surfaces (Select Surfaces in its property dialog) or "
                              "delete it in the Load panel.");
                result = 1;
            }
        }
        // Returns after the loop, so that all isolated pressures are listed in one go.
        if (result) return result;
        bool structure = false;
        bool fixedEnd = false;
        // This asks only whether such kinds are present anywhere in the model. One fixed end is
        // enough to pass here, and parts it does not hold are found by the walk.
        for (const ElementKind* kind : elementKinds()) {
            const bool present = registered(kind->type).size() > 0;
            structure = structure || (kind->needsFixedEnd && present);
            fixedEnd = fixedEnd || (kind->fixedEnd && present);
        }
        if (structure && !fixedEnd) {
            message = tr("There is no fixed end.\nAdd an anchor to this model.");
            return 1;
        }
        // If no kind that needs a fixed end is present, the mechanical walk is dropped even though
        // the setting asks for it.
        mechanicalWalk = structure;
    }
    if (!mechanicalWalk && !electricalWalk) return 0;

    Ary1d<Node*> mechanical;
    Ary1d<Node*> electrical;
    for (int i = 0; i < m_nodes.size(); ++i) {
        Node* node = m_nodes.at(i);
        node->setErrorMark(0);
        const bool isElectrical = node->type() == Node::kElectrical;
        (isElectrical ? electrical : mechanical).append(node);
        // 0 stands for not reached yet. Nodes of a domain that is not walked start at 1, so they
        // are neither visited nor reported.
        node->setMark((isElectrical ? electricalWalk : mechanicalWalk) ? 0 : 1);
    }
    // These must equal the number of nodes with mark 0 in each domain, which holds because reach
    // is the one place where a node is marked during the walks.
    int mechanicalLeft = mechanicalWalk ? mechanical.size() : 0;
    int electricalLeft = electricalWalk ? electrical.size() : 0;
    // Null and already marked nodes return early, so a node lowers its counter once and the
    // counter is 0 when its domain is done.
    auto reach = [&](Node* node) {
        if (!node || node->mark()) return;
        node->setMark(1);
        --(node->type() == Node::kElectrical ? electricalLeft : mechanicalLeft);
    };
    // domain 1 or 2: the terminals an element passes the walk on through.
    auto reachTerminals = [&](const ElemBase& element, int domain) {
        for (int j = 0; j < element.terminalCount(domain); ++j)
            reach(findNode(element.terminalNode(domain, j)));
    };
    // True when the walk has reached another node of the element in this domain; self is the node
    // being asked about and does not count.
    auto touchesReached = [&](const ElemBase& element, int domain, const Node* self) {
        for (int j = 0; j < element.terminalCount(domain); ++j) {
            const Node* other = findNode(element.terminalNode(domain, j));
            if (other && other != self && other->mark()) return true;
        }
        return false;
    };
    // Passes over the unreached nodes of a list until one reaches nothing; false when the last
    // allowed pass still reached a node.
    auto passes = [&](Ary1d<Node*>& list, int domain, int& left, bool (*follows)(int)) {
        // The list order decides how many passes are needed. For a chain n1-n2-n3-n4 listed
        // backwards, with n1 and n2 already reached, the first pass tries n4 in vain and then
        // reaches n3, and the second reaches n4. Listed forwards, one pass would do.
        for (int pass = 0; pass < list.size(); ++pass) {
            bool reachedAny = false;
            for (int i = 0; i < list.size() && left > 0; ++i) {
                Node* node = list.at(i);
                if (node->mark()) continue;
                for (int c = 0; c < node->connectionCount(); ++c) {
                    // The filter lets the mechanical walk ignore connections that must not carry
                    // it.
                    if (!follows(node->connectionType(c))) continue;
                    const ElemBase* element =
                        findElement(node->connectionType(c), node->connectionId(c));
                    if (element && touchesReached(*element, domain, node)) {
                        reach(node);
                        reachedAny = true;
                        break;
                    }
                }
            }
            // A pass that reaches nothing would repeat itself without change, so the walk has
            // settled. Nodes may still be unreached at this point.
            if (!reachedAny || left == 0) return true;
            if (pass == list.size() - 1) return false;
        }
        // Only an empty list gets here.
        return true;
    };

    if (mechanicalWalk) {
        for (int i = 0; i < mechanical.size(); ++i) {
            Node* node = mechanical.at(i);
            // A fixed node that an earlier one has already reached is not expanded here; the
            // passes below pick up its neighbours.
            if (node->mark()) continue;
            bool fixed = false;
            for (int c = 0; c < node->connectionCount() && !fixed; ++c)
                fixed = kindOf(node->connectionType(c)).fixedEnd;
            if (!fixed) continue;
            reach(node);
            for (int c = 0; c < node->connectionCount(); ++c) {
                // Elements that stop the walk hand nothing on, so nodes that share just such an
                // element are not joined by it.
                if (stopsMechanicalWalk(node->connectionType(c))) continue;
                if (const ElemBase* element =
                        findElement(node->connectionType(c), node->connectionId(c)))
                    reachTerminals(*element, ElemBase::kMechanical);
            }
        }
        // The loop above goes one element deep from a fixed node; the passes carry the marks on
        // from there.
        if (!passes(mechanical, ElemBase::kMechanical, mechanicalLeft,
                    [](int type) { return !stopsMechanicalWalk(type); })) {
            message = tr("failed to check the topology of this model.");
            return 3;
        }
    }

    if (electricalWalk) {
        // Nets are kept rather than nodes, because the other nodes on a subcircuit's net are
        // starting points too. Duplicates do not matter, as the list is only searched.
        std::vector<int> subcircuitNets;
        const Ary1d<ElemBase*>& subcircuits = registered(ElemType::SUBCIRCUIT);
        for (int i = 0; i < subcircuits.size(); ++i) {
            const ElemBase* subcircuit = subcircuits.at(i);
            for (int j = 0; j < subcircuit->terminalCount(ElemBase::kElectrical); ++j) {
                Node* node = findNode(subcircuit->terminalNode(ElemBase::kElectrical, j));
                if (!node) continue;
                reach(node);
                subcircuitNets.push_back(netId(*node));
            }
        }
        for (int i = 0; i < electrical.size(); ++i) {
            Node* node = electrical.at(i);
            if (node->mark()) continue;
            // A net id of -1 is ground. Nodes that are grounded or on a subcircuit's net start the
            // walk; the others wait for the passes.
            const int net = netId(*node);
            if (net != -1 && std::find(subcircuitNets.begin(), subcircuitNets.end(), net) ==
                                 subcircuitNets.end())
                continue;
            reach(node);
            for (int c = 0; c < node->connectionCount(); ++c)
                if (const ElemBase* element =
                        findElement(node->connectionType(c), node->connectionId(c)))
                    reachTerminals(*element, ElemBase::kElectrical);
        }
        // Every element type carries the electrical walk, so the filter accepts them all.
        if (!passes(electrical, ElemBase::kElectrical, electricalLeft, [](int) { return true; })) {
            message = tr("Failed to check the topology of this model.");
            return 3;
        }
    }

    // The counter of a domain that is not walked has been 0 from the start.
    if (mechanicalLeft == 0 && electricalLeft == 0) return 0;

    int unreachedMechanical = 0;
    int unreachedElectrical = 0;
    QString mechanicalNames;
    QString electricalNames;
    for (int i = 0; i < m_nodes.size(); ++i) {
        Node* node = m_nodes.at(i);
        if (node->mark()) continue;
        // The error mark stays on the node after the check, and a later run clears it once it gets
        // as far as its walks.
        node->setErrorMark(1);
        const QString item = QStringLiteral("n%1 ").arg(node->id());
        if (node->type() == Node::kElectrical) {
            electricalNames += item;
            ++unreachedElectrical;
        } else {
            mechanicalNames += item;
            ++unreachedMechanical;
        }
    }
    // The node names are collected apart, so that message gives the counts first, then the
    // question, then the lists.
    QString lists;
    if (unreachedMechanical) {
        message += unreachedMechanical == 1
                       ? tr("The mechanical node shown below has")
                       : tr("The %1 mechanical nodes shown below have").arg(unreachedMechanical);
        message += tr(" no path to an anchor.\n");
        lists += tr("Mechanical Nodes: ") + mechanicalNames + QLatin1Char('\n');
    }
    if (unreachedElectrical) {
        message += unreachedElectrical == 1
                       ? tr("The electrical node shown below has")
                       : tr("The %1 electrical nodes shown below have").arg(unreachedElectrical);
        message += tr(" no path to an ground or a terminal of a subcircuit.\n");
        lists += tr("Electrical Nodes: ") + electricalNames + QLatin1Char('\n');
    }
    message += tr("Do you simulate this model?\n\n") + lists;
    return 2;
}

// The node comes from newNode and belongs to the caller, who deletes it once the commands have
// been given it.
Node* ElemManager::newMechanicalNode(const Vec3& position) {
    Node* node = newNode();
    node->setType(Node::kMechanical);
    node->setPosition(position);
    return node;
}

// Null means that the terminal has no node; the joining code picks its case by that.
Node* ElemManager::nodeOfTerminal(const ElemBase& element, int flatIndex) const {
    return findNode(element.terminalNodeFlat(flatIndex));
}

// Brings the two terminals onto one node. With no node on either side a new one is made at point;
// with one, the other terminal is connected to it; with two, they are merged. point matters only
// in the first case.
void ElemManager::joinTerminals(CommMacro* macro, ElemBase* a, int terminalA, ElemBase* b,
                                int terminalB, const Vec3& point, bool executeNow, bool alsoApply) {
    const ModelEditCommands& commands = modelEditCommands();
    Node* nodeA = nodeOfTerminal(*a, terminalA);
    Node* nodeB = nodeOfTerminal(*b, terminalB);
    if (!nodeA && !nodeB) {
        const Node* node = newMechanicalNode(point);
        commands.addNode(macro, *node, m_documentId, executeNow);
        commands.connect(macro, a, terminalA, *node, m_documentId, executeNow, alsoApply);
        commands.connect(macro, b, terminalB, *node, m_documentId, executeNow, alsoApply);
        delete node;
    } else if (!nodeA) {
        // The id is saved before the command and the node is fetched again afterwards, so the flag
        // goes onto the node the manager then holds. The flag records the element that already had
        // the node.
        const int id = nodeB->id();
        commands.connect(macro, a, terminalA, *nodeB, m_documentId, executeNow, alsoApply);
        if (Node* node = findNode(id)) node->flagConnection(b->type(), b->id());
    } else if (!nodeB) {
        const int id = nodeA->id();
        commands.connect(macro, b, terminalB, *nodeA, m_documentId, executeNow, alsoApply);
        if (Node* node = findNode(id)) node->flagConnection(a->type(), a->id());
    } else if (Node* kept = mergeNodes(macro, nodeA->id(), nodeB->id(), executeNow)) {
        // Whichever of the two nodes survives the merge, it has to be mechanical and flagged for
        // both elements.
        kept->setType(Node::kMechanical);
        kept->flagConnection(a->type(), a->id());
        kept->flagConnection(b->type(), b->id());
    }
}

// Works like joinTerminals, except that the target's terminal is not given but looked for at
// point, and a new one is added to the target if none is found there.
void ElemManager::attachToElement(CommMacro* macro, ElemBase* element, int terminal,
                                  ElemBase* target, const Vec3& point, bool executeNow,
                                  bool alsoApply) {
    const ModelEditCommands& commands = modelEditCommands();
    Node* nodeE = nodeOfTerminal(*element, terminal);
    Node* nodeT = nullptr;
    for (int k = 0; k < target->terminalCount(ElemBase::kBothDomains) && !nodeT; ++k) {
        Node* node = nodeOfTerminal(*target, k);
        if (!node) continue;
        // The position of the node is compared, not that of the terminal, and the first match ends
        // the search.
        const Vec3 p = node->position();
        if (pointsEqual(p.x, p.y, p.z, point.x, point.y, point.z)) nodeT = node;
    }
    if (!nodeE && !nodeT) {
        const Node* node = newMechanicalNode(point);
        commands.addNode(macro, *node, m_documentId, executeNow);
        commands.connect(macro, element, terminal, *node, m_documentId, executeNow, alsoApply);
        // The terminal count as an index is one past the last terminal, so the target gains one.
        commands.connect(macro, target, target->terminalCount(ElemBase::kBothDomains), *node,
                         m_documentId, executeNow, alsoApply);
        delete node;
    } else if (!nodeE) {
        const int id = nodeT->id();
        commands.connect(macro, element, terminal, *nodeT, m_documentId, executeNow, alsoApply);
        if (Node* node = findNode(id)) node->flagConnection(target->type(), target->id());
    } else if (!nodeT) {
        // The element's node is used where it stands, without comparing it with point. A caller
        // that wants the joint at point has to move the node first, as anchorLineElement does.
        const int id = nodeE->id();
        commands.connect(macro, target, target->terminalCount(ElemBase::kBothDomains), *nodeE,
                         m_documentId, executeNow, alsoApply);
        if (Node* node = findNode(id)) node->flagConnection(element->type(), element->id());
    } else if (Node* kept = mergeNodes(macro, nodeE->id(), nodeT->id(), executeNow)) {
        kept->setType(Node::kMechanical);
        kept->flagConnection(element->type(), element->id());
        kept->flagConnection(target->type(), target->id());
    }
}
