/*
 * Turns the whole selection as one rigid body. pushRotateSelection widens the selection to its
 * dependants, finds the centre of their common box and makes a turned copy of each element before
 * it pushes a command, so every copy is taken from an unturned model. The copies then go through
 * the macro one at a time, by the turn of their kind or by a detach and a property change, and one
 * node rebuild at the end joins what now meets. The vector of copies owns them until the function
 * returns.
 */
#include "design/edit/rotate_selection.h"

#include "design/edit/comm_base.h"
#include "design/edit/comm_node.h"
#include "design/edit/comm_property.h"
#include "design/edit/comm_support.h"
#include "design/edit/edit_geometry.h"
#include "design/edit/edit_operations.h"
#include "design/elements/gap.h"
#include "design/elements/loads.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/element_kind.h"
#include "design/model/node.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

bool listed(const Ary1d<ElemBase*>& list, int type, int id) {
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i)->type() == type && list.at(i)->id() == id) return true;
    return false;
}

// The selection with the gaps of its beams and plates and the electrodes of its gaps.
void gatherDependants(ElemManager& manager, Ary1d<ElemBase*>& list) {
    // The list grows while it is walked, and size() is read again each time, so appended elements
    // bring their own dependants: a selected gap adds its electrodes, and these add their other
    // gaps. The listed() checks end the walk, since no element is added a second time.
    for (int i = 0; i < list.size(); ++i) {
        ElemBase* e = list.at(i);
        if (auto* gap = dynamic_cast<Gap*>(e)) {
            int types[2];
            int ids[2];
            gap->targets(types[0], ids[0], types[1], ids[1]);
            for (int k = 0; k < 2; ++k) {
                ElemBase* target = manager.findElement(types[k], ids[k]);
                if (target && !listed(list, types[k], ids[k])) list.append(target);
            }
            continue;
        }
        Ary1d<int> gapIds;
        e->attachedIds(ElemType::GAP, gapIds);
        for (int g = 0; g < gapIds.size(); ++g) {
            ElemBase* gap = manager.findGap(gapIds.at(g));
            if (gap && !listed(list, ElemType::GAP, gap->id())) list.append(gap);
        }
    }
}

// The turned copy of the element, or null for kinds this operation leaves where they are.
ElemBase* turnedCopy(const ElemBase& e, const PlaneTurn& turn, const Vec3& centre) {
    const ElementKind::Placement placement = kindOf(e.type()).placement;
    ElemBase* copy = nullptr;
    if (placement == ElementKind::Placement::Ends) {
        copy = cloneElement(&e);
        Vec3 a;
        Vec3 b;
        copy->endPoints(a, b);
        copy->setEndPoints(turn.point(a, centre), turn.point(b, centre));
    } else if (placement == ElementKind::Placement::Position) {
        copy = cloneElement(&e);
        const Vec3 angles = turn.angles(copy->rotation());
        copy->setPosition(turn.point(copy->position(), centre));
        copy->setRotation(angles);
    } else if (placement == ElementKind::Placement::Point) {
        // A point load: its point and the tip of its direction turn.
        if (auto* force = dynamic_cast<const Force*>(&e)) {
            // The direction is turned as the difference of two turned points, which cancels the
            // centre. For a turn about the origin that takes +x to +y, the point (3,0,0) with
            // direction (1,0,0) gives p = (0,3,0) and q = (0,4,0), so the new direction is
            // (0,1,0).
            auto* turned = new Force(*force);
            const Vec3 p = turn.point(force->applicationPoint(), centre);
            const Vec3 q = turn.point(force->applicationPoint() + force->direction(), centre);
            turned->setApplicationPoint(p);
            turned->setDirection(q - p);
            copy = turned;
        }
    }
    if (copy) copy->setSelected(0);
    return copy;
}

} // namespace

void pushAnchorTurn(CommMacro* macro, ElemManager& manager, ElemBase* copy, int documentId,
                    bool executeNow) {
    ElemBase* live = manager.findAnchor(copy->id());
    if (!live) return;
    // Each disconnection removes a terminal of the anchor, so the walk runs from the last index
    // down and the lower ones stay valid. The check inside covers a step that removed more than
    // one.
    for (int t = live->terminalCount(3) - 1; t >= 0; --t) {
        if (t >= live->terminalCount(3)) continue;
        Node* node = manager.findNode(live->terminalNodeFlat(t));
        if (!node) continue;
        macro->addCommand(new CommDisConnectElemNode(live, t, node, documentId, executeNow, false));
        if (node->connectionCount() == 0)
            macro->addCommand(new CommNodeDelete(node, documentId, executeNow));
    }
    // The copy was made while the anchor still had its connections. It takes the live terminals as
    // they are after the disconnections, or the property command would carry the old ones.
    copy->copyTerminals(*live);
    macro->addCommand(
        new CommElementProperty(ElemType::ANCHOR, copy->id(), copy, documentId, executeNow));
}

void pushRotateSelection(CommMacro* macro, double degrees, int documentId, bool executeNow) {
    // The angle is brought into 0 to 360 for this test alone: -90 becomes 270 and goes on, 720
    // becomes 0 and returns. The turn itself uses the angle as given.
    const double reduced = degrees - std::floor(degrees / 360.0) * 360.0;
    if (reduced > -1e-6 && reduced < 1e-6) return;
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !macro) return;
    const int plane = manager->workingPlane().planeIndex();

    Ary1d<ElemBase*> list;
    manager->selection(list);
    if (list.size() == 0) return;
    gatherDependants(*manager, list);

    // Elements that turnedCopy leaves in place still count towards the box, and so towards the
    // centre.
    Vec3 low;
    Vec3 high;
    for (int i = 0; i < list.size(); ++i) {
        Vec3 lo;
        Vec3 hi;
        list.at(i)->boundingBox(lo, hi);
        for (int k = 0; k < 3; ++k) {
            if (i == 0 || lo[k] < low[k]) low[k] = lo[k];
            if (i == 0 || hi[k] > high[k]) high[k] = hi[k];
        }
    }
    const Vec3 centre = (low + high) / 2.0;
    const PlaneTurn turn(plane, degrees);

    // Entries are null for the kinds that do not turn; the loops below skip them.
    std::vector<std::unique_ptr<ElemBase>> copies;
    for (int i = 0; i < list.size(); ++i)
        copies.emplace_back(turnedCopy(*list.at(i), turn, centre));

    // A force whose node joins only turned elements turns with that node; a selected force is
    // turned once, as its own entry.
    Ary1d<ElemBase*> turned, loads;
    for (auto& owned : copies)
        if (owned) turned.append(owned.get());
    followingLoads(turned, documentId, loads);
    for (int i = 0; i < loads.size(); ++i) {
        auto* force = static_cast<Force*>(loads.at(i));
        // followingLoads has already moved the point of the load, so only the direction is left to
        // turn, about Vec3() and not about the centre of the group. The vector takes over the
        // ownership of the copy.
        force->setDirection(turn.point(force->direction(), Vec3()));
        copies.emplace_back(force);
    }

    for (auto& owned : copies) {
        ElemBase* copy = owned.get();
        if (!copy) continue;
        if (const auto turn = kindOf(copy->type()).pushTurn) {
            turn(macro, *manager, copy, documentId, executeNow);
            continue;
        }
        // The detach works on this element alone, so it also parts two turned elements that share
        // a node. Without it, changing the first would drag the node from under the second; the
        // rebuild below can join them again because both ends arrive at the same point.
        pushDetachElement(macro, copy, documentId, executeNow);
        pushPropertyChange(macro, copy, documentId, executeNow);
    }
    manager->discardNetlist();
    // The turned elements meet their new neighbours in the same step, so the view never shows
    // connections that only a later rebuild would make.
    manager->rebuildNodes(macro);
}
