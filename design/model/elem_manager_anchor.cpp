/*
 * Ties a line element to the registered anchors it meets, and cuts away the part inside an anchor
 * that allows automatic division. The ends are taken into the anchor's own frame, where its faces
 * are axis-aligned, and the line is tested against the six faces. One crossing shortens the
 * element to the face; two crossings split it twice and delete the stretch between. Moves, splits
 * and deletions go as commands into the caller's macro, and nodes are looked up again by id after
 * commands that may change them. Gaps on a shortened element are recomputed, then kept or deleted.
 */
#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/element_classes.h"
#include "design/model/fuzzy.h"
#include "design/model/geometry.h"
#include "design/model/node.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kTol = 1e-6;

bool samePoint(const Vec3& a, const Vec3& b) {
    return pointsEqual(a.x, a.y, a.z, b.x, b.y, b.z);
}

// Compares within kTol, for points in the anchor frame, whereas samePoint leaves the tolerance to
// pointsEqual.
bool equalComponents(const Vec3& a, const Vec3& b) {
    return fuzzyEqual(a.x, b.x, kTol) && fuzzyEqual(a.y, b.y, kTol) && fuzzyEqual(a.z, b.z, kTol);
}

// Model coordinates into the anchor's frame (centre at the origin, unrotated).
Vec3 intoAnchorFrame(Vec3 p, const Vec3& centre, const Vec3& rotation) {
    p -= centre;
    // Undoes the turn made by outOfAnchorFrame, so the axes come in reverse order (z, y, x) with
    // negated angles. Another order would give a different point once two angles are non-zero.
    if (rotation.z != 0.0) rotateAboutZ(-rotation.z, p);
    if (rotation.y != 0.0) rotateAboutY(-rotation.y, p);
    if (rotation.x != 0.0) rotateAboutX(-rotation.x, p);
    return p;
}

Vec3 outOfAnchorFrame(Vec3 p, const Vec3& centre, const Vec3& rotation) {
    // The turn is made about the origin, so the centre is added last.
    if (rotation.x != 0.0) rotateAboutX(rotation.x, p);
    if (rotation.y != 0.0) rotateAboutY(rotation.y, p);
    if (rotation.z != 0.0) rotateAboutZ(rotation.z, p);
    return p + centre;
}

double squaredDistance(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return d.dot(d);
}

} // namespace

void ElemManager::anchorLineElement(ElemBase* element, CommMacro* macro, bool executeNow) {
    const ModelEditCommands& commands = modelEditCommands();
    const ElementClasses& classes = elementClasses();
    const Vec3 p0 = element->terminalPosFlat(0);
    const Vec3 p1 = element->terminalPosFlat(1);

    const Ary1d<ElemBase*>& anchors = registered(ElemType::ANCHOR);
    for (int a = 0; a < anchors.size(); ++a) {
        ElemBase* anchor = anchors.at(a);
        const bool in0 = anchor->contains(p0);
        const bool in1 = anchor->contains(p1);
        // Without automatic division the geometry is left alone and whichever end lies inside is
        // attached where it stands. The same goes for a line with both ends inside, as no part of
        // it sticks out to be kept.
        if (!classes.anchorAutoDivision(*anchor) || (in0 && in1)) {
            if (in0) attachToElement(macro, element, 0, anchor, p0, executeNow, false);
            if (in1) attachToElement(macro, element, 1, anchor, p1, executeNow, false);
            continue;
        }

        const Vec3 centre = anchor->position();
        const Vec3 rotation = anchor->rotation();
        const Vec3 size = anchor->size();
        const Vec3 l = intoAnchorFrame(p0, centre, rotation);
        const Vec3 r1 = intoAnchorFrame(p1, centre, rotation);
        // Midpoint and half extents describe the box around the segment, used below to reject
        // crossings beyond its ends.
        const Vec3 mid = (l + r1) * 0.5;
        const Vec3 d = r1 - l;
        const Vec3 half(std::fabs(d.x) * 0.5, std::fabs(d.y) * 0.5, std::fabs(d.z) * 0.5);

        Vec3 hits[6];
        int hitCount = 0;
        for (int c = 0; c < 3; ++c) {
            // A line parallel to this pair of faces has no single crossing with them, and d[c]
            // would be a divisor near zero.
            if (absLess(d[c], kTol)) continue;
            for (double f : {-size[c] * 0.5, size[c] * 0.5}) {
                Vec3 s;
                // Fixes the coordinate on the face and interpolates the other two. With l = (0, 0,
                // 0), r1 = (20, 10, 0) and size.x = 10, the face f = 5 gives s = (5, 2.5, 0).
                s[c] = f;
                for (int o = 0; o < 3; ++o)
                    if (o != c) s[o] = (f - l[c]) * d[o] / d[c] + l[o];
                // The point must lie within the face's rectangle and also within the segment, as s
                // is computed for the endless line. In the example above f = -5 gives s.x = -5,
                // which is 15 from mid.x = 10 while half.x is 10, so it is no hit.
                bool hit = true;
                for (int o = 0; o < 3 && hit; ++o)
                    if (o != c) hit = fuzzyLessEqual(std::fabs(s[o]), size[o] * 0.5, kTol);
                for (int k = 0; k < 3 && hit; ++k)
                    hit = fuzzyLessEqual(std::fabs(s[k] - mid[k]), half[k], kTol);
                if (hit) hits[hitCount++] = s;
            }
        }

        if (hitCount == 2) {
            const bool startOnFace = equalComponents(hits[0], l) || equalComponents(hits[1], l);
            const bool endOnFace = equalComponents(hits[0], r1) || equalComponents(hits[1], r1);
            // One end lying on a face only touches the anchor there; the other hit is the way in.
            if (startOnFace != endOnFace) {
                // Leaves the crossing away from the touching end in hits[0], the one slot read
                // when hitCount is 1.
                if (equalComponents(hits[0], startOnFace ? l : r1)) hits[0] = hits[1];
                hitCount = 1;
            }
        }

        if (hitCount == 1) {
            const Vec3 x = outOfAnchorFrame(hits[0], centre, rotation);
            // An end on a face counts as inside within kTol, so in the touching case it is the
            // touching end that moves. If the start is not inside, end 1 is the one to move.
            bool startInside = true;
            for (int c = 0; c < 3; ++c)
                startInside = startInside && fuzzyLessEqual(std::fabs(l[c]), size[c] * 0.5, kTol);
            const int k = startInside ? 0 : 1;

            // The node has to be at x before attachToElement runs, because that call joins the
            // end's node without comparing its position. An end without a node gets one there.
            if (const Node* old = findNode(element->terminalNodeFlat(k));
                old && !samePoint(old->position(), x)) {
                const Node oldCopy = *old;
                if (oldCopy.connectionCount() > 1) {
                    // The node stays with the other elements; the end moves to a node of its own.
                    const std::unique_ptr<Node> fresh(newNode());
                    *fresh = oldCopy;
                    // The copied connections belong to the elements that stay on the old node.
                    fresh->clearConnections();
                    fresh->setPosition(x);
                    commands.addNode(macro, *fresh, m_documentId, executeNow);
                    commands.disconnect(macro, element, k, oldCopy, m_documentId, executeNow,
                                        false);
                    if (const Node* added = findNode(fresh->id()))
                        commands.connect(macro, element, k, *added, m_documentId, executeNow,
                                         false);
                } else {
                    // No other element uses this node, so it can move without touching its
                    // connections.
                    Node moved = oldCopy;
                    moved.setPosition(x);
                    commands.nodeProperty(macro, moved, m_documentId, executeNow);
                }
            }

            {
                // The clone carries the new end points into the command, which is addressed by the
                // element's own id.
                const std::unique_ptr<ElemBase> shortened(element->clone());
                if (k == 0)
                    shortened->setEndPoints(x, p1);
                else
                    shortened->setEndPoints(p0, x);
                commands.lineProperty(macro, element->id(), *shortened, m_documentId, executeNow);
            }
            attachToElement(macro, element, k, anchor, x, executeNow, false);

            // The ids are held in a local array, since the loop removes entries from the element's
            // own list.
            Ary1d<int> gapIds;
            element->attachedIds(ElemType::GAP, gapIds);
            for (int g = 0; g < gapIds.size(); ++g) {
                ElemBase* gap = findGap(gapIds.at(g));
                if (!gap) continue;
                // A non-zero result means the gap is given up: both of its electrodes drop their
                // reference before it is deleted.
                if (classes.computeGapGeometry(*gap) != 0) {
                    int types[2];
                    int ids[2];
                    classes.gapTargets(*gap, types, ids);
                    element->removeAttached(ElemType::GAP, gap->id());
                    for (int e = 0; e < 2; ++e)
                        if (ElemBase* electrode = findElement(types[e], ids[e]))
                            electrode->removeAttached(ElemType::GAP, gap->id());
                    commands.deleteWithOwnNodes(macro, gap, m_documentId, executeNow, false);
                    continue;
                }
                moveGapNodesToTerminals(macro, *gap, executeNow);
            }
            continue;
        }

        if (hitCount != 2) continue;

        Vec3 q0 = hits[0];
        Vec3 q1 = hits[1];
        // Makes q0 the cut nearer the start. Faces are tested from negative to positive, so a line
        // running from x = 20 to x = -20 through a box 10 wide finds -5 first and needs the swap.
        if (squaredDistance(q1, l) < squaredDistance(q0, l)) std::swap(q0, q1);
        q0 = outOfAnchorFrame(q0, centre, rotation);
        q1 = outOfAnchorFrame(q1, centre, rotation);

        // The anchor's node at a cut point, when it has one there.
        auto anchorNodeAt = [&](const Vec3& q) {
            // Gives -1 when no anchor node lies at q, which fixCut reads as a request for a new
            // terminal.
            for (int t = 0; t < anchor->terminalCount(ElemBase::kBothDomains); ++t) {
                const Node* node = findNode(anchor->terminalNodeFlat(t));
                if (node && samePoint(node->position(), q)) return node->id();
            }
            return -1;
        };
        // Makes the cut node part of the anchor. The terminal count used as an index is one past
        // the last terminal, so the connection goes to a new one.
        auto fixCut = [&](int anchorNode, int cutId) {
            Node* cut = findNode(cutId);
            if (!cut) return;
            if (anchorNode < 0) {
                commands.connect(macro, anchor, anchor->terminalCount(ElemBase::kBothDomains), *cut,
                                 m_documentId, executeNow, false);
            } else {
                cut->setType(Node::kMechanical);
                cut->flagConnection(ElemType::ANCHOR, anchor->id());
            }
        };

        const int entryNode = anchorNodeAt(q0);
        int middleId = -1;
        const int id0 =
            splitLineElement(macro, element, q0, middleId, executeNow, false, entryNode);
        fixCut(entryNode, id0);
        // The second cut is made on this piece, which starts at q0, and not on the element, which
        // now ends there.
        ElemBase* middle = findElement(element->type(), middleId);
        if (!middle) continue;
        const int exitNode = anchorNodeAt(q1);
        int discarded = -1;
        const int id1 = splitLineElement(macro, middle, q1, discarded, executeNow, false, exitNode);
        fixCut(exitNode, id1);
        // Fetched again by id, since the second split has changed the model. What is left under
        // this id is the stretch between the cuts.
        if ((middle = findElement(element->type(), middleId)))
            commands.deleteElementWithAttached(macro, middle, m_documentId, executeNow);
    }
}

// Expects the gap's geometry to be up to date, as its terminal positions are the goal. The
// comparison is exact, so even a tiny difference moves the node.
void ElemManager::moveGapNodesToTerminals(CommMacro* macro, const ElemBase& gap, bool executeNow) {
    const ModelEditCommands& commands = modelEditCommands();
    for (int t = 0; t < gap.terminalCount(ElemBase::kBothDomains); ++t) {
        const Node* node = findNode(gap.terminalNodeFlat(t));
        if (!node || node->position() == gap.terminalPosFlat(t)) continue;
        Node moved = *node;
        moved.setPosition(gap.terminalPosFlat(t));
        commands.nodeProperty(macro, moved, m_documentId, executeNow);
    }
}
