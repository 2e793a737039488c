/*
 * Adds the electrical wires that shared electrodes and joined mechanical structures call for. A
 * dirty flag gates the work, and the wires of one run go into a single macro, which is pushed to
 * the history as one step or dropped when empty. Gaps that face the same electrode element are
 * wired first. Then each mechanical structure is walked through its nodes, and its electrodes, or
 * failing those its laminated beam layers, are chained. The walk marks what it visits, so a
 * structure is not handled again from another of its elements.
 */
#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/element_classes.h"
#include "design/model/element_kind.h"
#include "design/model/node.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace {

// A member of a mechanical structure: an element, and for a comb which of its two bodies.
struct Member {
    ElemBase* element;
    // 0 or 1 for a comb, -1 for other elements.
    int body;
};

bool joinsStructure(int type) {
    return kindOf(type).structure != ElementKind::Structure::None;
}

// Kinds that share one registry share one id range and so one set of marks.
std::tuple<int, int, int> markOf(int type, int id, int body) {
    return {kindOf(type).registryType(), id, body};
}

} // namespace

void ElemManager::autoWire() {
    if (!m_autoWireDirty) return;
    const ModelEditCommands& commands = modelEditCommands();
    const ElementClasses& classes = elementClasses();
    CommMacro* macro = commands.createMacro(m_documentId);

    // Wires two nodes only if both exist, differ and share no element yet. A pair can be met from
    // both of its gaps, so the wire is executed at once for the later test to see it.
    auto wire = [&](int nodeIdA, int nodeIdB) {
        const Node* a = findNode(nodeIdA);
        const Node* b = findNode(nodeIdB);
        if (a && b && a != b && noCommonElement(*a, *b))
            commands.addWire(macro, *a, *b, m_documentId, true);
    };
    // Joins neighbours in the list, so n nodes take at most n - 1 wires: ids 4, 9, 12 give 4-9 and
    // 9-12.
    auto chain = [&](const std::vector<int>& nodeIds) {
        for (std::size_t i = 1; i < nodeIds.size(); ++i)
            wire(nodeIds[i - 1], nodeIds[i]);
    };

    // Gaps sharing an electrode element: their terminals facing it belong together.
    Ary1d<ElemBase*> gaps;
    ElemIterator it(m_rootGroup);
    for (it.first(); !it.isDone(); it.next())
        if (it.current()->type() == ElemType::GAP) gaps.append(it.current());
    Ary1d<int> attached;
    for (int g = 0; g < gaps.size(); ++g) {
        const ElemBase* gap = gaps.at(g);
        int types[2];
        int ids[2];
        // Entry k names the element that the gap's terminal k faces, so the indexes must stay
        // paired.
        classes.gapTargets(*gap, types, ids);
        for (int k = 0; k < 2; ++k) {
            const ElemBase* target = findElement(types[k], ids[k]);
            if (!target) continue;
            target->attachedIds(ElemType::GAP, attached);
            for (int i = 0; i < attached.size(); ++i) {
                const ElemBase* other = findGap(attached.at(i));
                if (!other || other == gap) continue;
                int otherTypes[2];
                int otherIds[2];
                classes.gapTargets(*other, otherTypes, otherIds);
                // The other gap may face the shared element with its other side: if k is 0 and the
                // match is at m = 1, terminal 0 here is wired to terminal 1 there.
                for (int m = 0; m < 2; ++m) {
                    if (otherTypes[m] != types[k] || otherIds[m] != ids[k]) continue;
                    wire(gap->terminalNodeFlat(k), other->terminalNodeFlat(m));
                    break;
                }
            }
        }
    }

    // Mechanical structures: the electrodes of one structure are chained by wires.
    std::set<std::tuple<int, int, int>> marked;
    for (it.first(); !it.isDone(); it.next()) {
        ElemBase* start = it.current();
        const int type = start->type();
        int body = -1;
        if (type == ElemType::COMB) {
            // The two bodies are marked separately, so a comb already reached through body 0 can
            // still start a walk from body 1.
            if (!marked.count(markOf(type, start->id(), 0)))
                body = 0;
            else if (!marked.count(markOf(type, start->id(), 1)))
                body = 1;
            else
                continue;
        } else if (kindOf(type).structure != ElementKind::Structure::Start ||
                   marked.count(markOf(type, start->id(), -1))) {
            // Other elements start a walk only if their kind allows it and no earlier walk has
            // reached them.
            continue;
        }
        std::vector<Member> members{{start, body}};
        marked.insert(markOf(type, start->id(), body));
        // The list grows while it is walked, which makes this a breadth-first search. The index
        // and the copied member stay valid when push_back moves the storage; an iterator or
        // reference would not.
        for (std::size_t m = 0; m < members.size(); ++m) {
            const Member member = members[m];
            const int count = member.element->terminalCount(ElemBase::kMechanical);
            for (int t = 0; t < count; ++t) {
                // Mechanical terminal t of a comb belongs to body t, so the walk does not cross
                // from one body to the other.
                if (member.element->type() == ElemType::COMB && t != member.body) continue;
                const Node* node = findNode(member.element->terminalNodeFlat(t));
                if (!node) continue;
                for (int c = 0; c < node->connectionCount(); ++c) {
                    const int ctype = node->connectionType(c);
                    const int cid = node->connectionId(c);
                    if (ctype == member.element->type() && cid == member.element->id()) continue;
                    ElemBase* next = findElement(ctype, cid);
                    if (!next) continue;
                    if (joinsStructure(ctype)) {
                        // The insert reports whether the mark is new, so closed loops in a
                        // structure come to an end.
                        if (marked.insert(markOf(ctype, cid, -1)).second)
                            members.push_back({next, -1});
                    } else if (ctype == ElemType::COMB) {
                        // The comb joins with the body whose terminal sits on this node, and is
                        // passed over if neither does.
                        int nextBody = -1;
                        if (next->terminalNodeFlat(0) == node->id())
                            nextBody = 0;
                        else if (next->terminalNodeFlat(1) == node->id())
                            nextBody = 1;
                        if (nextBody >= 0 && marked.insert(markOf(ctype, cid, nextBody)).second)
                            members.push_back({next, nextBody});
                    }
                }
            }
        }

        std::vector<int> electrodes;
        for (const Member& member : members) {
            const int mtype = member.element->type();
            if (mtype == ElemType::COMB) {
                // The two mechanical terminals come first in the flat order, so body 0 has its
                // electrode at index 2 and body 1 at index 3.
                electrodes.push_back(member.element->terminalNodeFlat(2 + member.body));
                continue;
            }
            // A gap electrode: its first gap's terminal on it.
            member.element->attachedIds(ElemType::GAP, attached);
            if (attached.size() == 0) continue;
            // One gap is enough, because the first stage has already dealt with gaps that share
            // this electrode.
            const ElemBase* gap = findGap(attached.at(0));
            if (!gap) continue;
            int types[2];
            int ids[2];
            classes.gapTargets(*gap, types, ids);
            for (int i = 0; i < 2; ++i) {
                if (types[i] != mtype || ids[i] != member.element->id()) continue;
                if (findNode(gap->terminalNodeFlat(i)))
                    electrodes.push_back(gap->terminalNodeFlat(i));
                break;
            }
        }
        if (!electrodes.empty()) {
            chain(electrodes);
            continue;
        }

        // Without gap or comb electrodes, the piezo layers of joined laminated beams.
        std::vector<const ElemBase*> layered;
        int layers = 0;
        for (const Member& member : members) {
            const int count = member.element->terminalCount(ElemBase::kElectrical);
            if (member.element->type() != ElemType::LBEAM || count == 0) continue;
            layered.push_back(member.element);
            // The largest count is kept, so the loop below covers the beam with the most layers.
            layers = std::max(layers, count);
        }
        for (int layer = 0; layer < layers; ++layer) {
            std::vector<int> layerNodes;
            for (const ElemBase* lbeam : layered) {
                // A layer is chained to the same layer of the next beam; different layers of one
                // beam are not joined here.
                const int nodeId = lbeam->terminalNode(ElemBase::kElectrical, layer);
                if (findNode(nodeId)) layerNodes.push_back(nodeId);
            }
            chain(layerNodes);
        }
    }

    // An empty macro would leave a step in the history that undoes nothing.
    if (commands.childCount(macro) > 0)
        commands.pushToHistory(macro);
    else
        commands.deleteMacro(macro);
    // Cleared last, and also when no wire was added, so later calls return at once until the flag
    // is set again.
    m_autoWireDirty = false;
}
