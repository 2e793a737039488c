/*
 * Checks how the manager brings nodes back in line with geometry that has changed. The tests build
 * elements and nodes with the fixture helpers, move the geometry without telling the nodes, run
 * the pass, then read terminals, nodes and the recorded command history. Rebuild covers the whole
 * pass, which needs the dirty flag set first and records its work in its own macro or in a
 * parent's. AnchorCut runs the anchoring step alone, where a line element that reaches into an
 * anchor is shortened, divided or just attached.
 */
#include "manager_fixture.h"

namespace {

class Rebuild : public ManagerTest {
public:
    // The flag has to be raised first, because rebuildNodes returns at once on clean nodes. With a
    // null parent the pass makes its own macro, which lands in commands.history if it holds
    // anything.
    void rebuild() {
        m->setNodesDirty(true);
        m->rebuildNodes(nullptr);
    }
    // Gives the two end positions of each beam in registry order, so tests can index the pieces
    // left by a cut.
    std::vector<std::pair<Vec3, Vec3>> beamSegments() const {
        std::vector<std::pair<Vec3, Vec3>> out;
        for (int id : m->elementIds(ElemType::BEAM)) {
            const ElemBase* b = m->findBeam(id);
            out.emplace_back(b->terminalPosFlat(0), b->terminalPosFlat(1));
        }
        return out;
    }
};

TEST_F(Rebuild, RunsOnlyWhenNodesAreDirty) {
    FakeElem* b = beam(Vec3(), Vec3(10, 0, 0));
    Node* n = nodeAt(b, 1);
    b->setEndPoints(Vec3(), Vec3(30, 0, 0)); // geometry and node disagree
    // The flag is not raised here, so the pass stops before it creates a macro: the node stays at
    // x = 10 although the beam now ends at x = 30.
    m->rebuildNodes(nullptr);
    EXPECT_EQ(n->position(), Vec3(10, 0, 0));
    EXPECT_EQ(commands.created, 0);
    EXPECT_TRUE(commands.history.empty());
}

TEST_F(Rebuild, NothingToChangePushesNothingButClearsTheFlags) {
    beam(Vec3(), Vec3(10, 0, 0));
    m->setNetlistText(QStringLiteral("* stale\n"));
    // A known value of 0 lets the last check show that the pass leaves this setting as it found
    // it.
    MEnv::instance()->setInt(MEnv::BLOCK_SELECT, 0);
    rebuild();
    EXPECT_TRUE(commands.history.empty());
    EXPECT_EQ(commands.deleted, 1) << "the empty macro is deleted";
    EXPECT_FALSE(m->nodesDirty());
    EXPECT_TRUE(m->netlistText().isEmpty());
    EXPECT_EQ(MEnv::instance()->getInt(MEnv::BLOCK_SELECT), 0);
}

TEST_F(Rebuild, AMovedEndLeavesOrDragsItsNode) {
    // Three beams meet at the origin; the first one's end is moved far away.
    FakeElem* first = beam(Vec3(), Vec3(10, 0, 0));
    FakeElem* second = beam(Vec3(), Vec3(0, 10, 0));
    FakeElem* third = beam(Vec3(), Vec3(0, -10, 0));
    Node* hub = nodeAt(first, 0);
    attach(second, 0, hub);
    attach(third, 0, hub);
    // The hub has three connections. Losing the first leaves two, so it is still a joint and keeps
    // both its place and its mechanical type.
    first->setEndPoints(Vec3(50, 50, 0), Vec3(10, 0, 0));
    rebuild();
    EXPECT_EQ(first->terminalNodeFlat(0), -1);
    EXPECT_EQ(hub->connectionCount(), 2);
    EXPECT_EQ(hub->type(), Node::kMechanical);

    // Shared with exactly one other element: the node stays with it and loses its type.
    second->setEndPoints(Vec3(0, 20, 20), Vec3(0, 10, 0));
    rebuild();
    EXPECT_EQ(second->terminalNodeFlat(0), -1);
    EXPECT_EQ(hub->connectionCount(), 1);
    EXPECT_EQ(hub->type(), Node::kNoType);

    // Used by this end alone: the node moves along.
    third->setEndPoints(Vec3(-7, -7, 0), Vec3(0, -10, 0));
    rebuild();
    EXPECT_EQ(third->terminalNodeFlat(0), hub->id());
    EXPECT_EQ(hub->position(), Vec3(-7, -7, 0));
}

TEST_F(Rebuild, AnAnchorThatMovedAwayDropsItsNode) {
    FakeElem* anchor = box(ElemType::ANCHOR, Vec3());
    Node* alone = node(Node::kMechanical, Vec3(1, 1, 0));
    Node* withForce = node(Node::kMechanical, Vec3(-1, 1, 0));
    // A link has two halves, the terminal on the element and the connection on the node. Both are
    // written by hand here, since an anchor gets its terminals one by one.
    anchor->addTerminal(ElemBase::kMechanical, alone->id(), alone->position());
    alone->addConnection(ElemType::ANCHOR, anchor->id());
    anchor->addTerminal(ElemBase::kMechanical, withForce->id(), withForce->position());
    withForce->addConnection(ElemType::ANCHOR, anchor->id());
    // The force is a second user of this node, so the node survives with one connection when the
    // anchor lets go. The other node drops to none and is deleted.
    FakeElem* force = box(ElemType::FORCE, Vec3(-1, 1, 0));
    force->setTerminalPosFlat(0, withForce->position());
    attach(force, 0, withForce);
    // Taken before the rebuild, because the node is gone afterwards and its pointer must not be
    // read.
    const int aloneId = alone->id();
    anchor->centre = Vec3(100, 0, 0);
    rebuild();
    EXPECT_EQ(anchor->terminalCount(ElemBase::kMechanical), 0);
    EXPECT_EQ(m->findNode(aloneId), nullptr);
    EXPECT_EQ(withForce->connectionCount(), 1);
    EXPECT_EQ(withForce->type(), Node::kNoType);
    EXPECT_EQ(force->terminalNodeFlat(0), withForce->id());
    EXPECT_EQ(commands.history.size(), 1u) << "the disconnections can be undone";
}

TEST_F(Rebuild, CoincidentTerminalsOfOtherKindsAreJoined) {
    FakeElem* c1 = box(ElemType::COMB, Vec3(0, 0, 0));
    FakeElem* c2 = box(ElemType::COMB, Vec3(20, 0, 0));
    c1->setTerminalPosFlat(0, Vec3(10, 5, 0));
    // The two y values differ by 1e-7, which still counts as the same position.
    c2->setTerminalPosFlat(1, Vec3(10, 5.0000001, 0));
    // The remaining comb terminals are placed far apart, so just one pair can match.
    c1->setTerminalPosFlat(1, Vec3(-40, 0, 0));
    c2->setTerminalPosFlat(0, Vec3(40, 0, 0));
    FakeElem* f1 = box(ElemType::FORCE, Vec3(), Vec3());
    FakeElem* f2 = box(ElemType::FORCE, Vec3(), Vec3());
    FakeElem* anchor = box(ElemType::ANCHOR, Vec3(0, 100, 0));
    f1->setTerminalPosFlat(0, Vec3(0, 100, 0)); // inside the anchor, but never attached to it
    f2->setTerminalPosFlat(0, Vec3(0, 100, 0));
    rebuild();
    // Checked before the comparison, because two unattached terminals would both be -1 and compare
    // equal.
    ASSERT_GE(c1->terminalNodeFlat(0), 0);
    EXPECT_EQ(c1->terminalNodeFlat(0), c2->terminalNodeFlat(1));
    EXPECT_EQ(f1->terminalNodeFlat(0), -1);
    EXPECT_EQ(f2->terminalNodeFlat(0), -1);
    EXPECT_EQ(anchor->terminalCount(ElemBase::kMechanical), 0);
}

TEST_F(Rebuild, BeamEndsInsidePlatesAreAttachedOnlyWhenTheOptionSaysSo) {
    // The plate is 20 wide around the origin and reaches from x = -10 to 10, so the beam end at 5
    // lies inside and the end at 40 outside.
    FakeElem* plate = box(ElemType::RECT_RPLATE, Vec3(), Vec3(20, 20, 2));
    FakeElem* b = beam(Vec3(5, 0, 0), Vec3(40, 0, 0));
    MEnv::instance()->setInt(MEnv::PLATE_AUTO_MAKE_NODE, 0);
    rebuild();
    EXPECT_EQ(b->terminalNodeFlat(0), -1);
    EXPECT_EQ(plate->terminalCount(ElemBase::kMechanical), 0);
    MEnv::instance()->setInt(MEnv::PLATE_AUTO_MAKE_NODE, 1);
    rebuild();
    ASSERT_EQ(plate->terminalCount(ElemBase::kMechanical), 1);
    EXPECT_EQ(b->terminalNodeFlat(0), plate->terminalNode(ElemBase::kMechanical, 0));
}

TEST_F(Rebuild, BeamsAreJoinedAndAnchoredThroughTheParentMacro) {
    FakeElem* anchor = box(ElemType::ANCHOR, Vec3());
    beam(Vec3(0, 0, 0), Vec3(20, 0, 0));
    nodeAt(beam(Vec3(20, 0, 0), Vec3(20, 20, 0)), 1); // the free end, as a placed beam has it
    CommMacro parent(kDocument);
    m->setNodesDirty(true);
    // Given a parent, the pass writes its commands into that macro and neither creates nor pushes
    // one itself. Three nodes result: the anchored end at the origin, the joint at (20, 0, 0) and
    // the free end at (20, 20, 0).
    m->rebuildNodes(&parent);
    EXPECT_FALSE(parent.log.empty());
    EXPECT_TRUE(commands.history.empty());
    EXPECT_EQ(commands.created, 0);
    EXPECT_EQ(anchor->terminalCount(ElemBase::kMechanical), 1);
    EXPECT_EQ(m->nodeCount(), 3);
    QString message;
    EXPECT_EQ(m->checkNetwork(message), 0) << message.toStdString();
}

TEST_F(Rebuild, NetNumbersAreTheRunningTerminalCount) {
    ElemBase* gnd = m->addGnd();
    Node* ground = node(Node::kElectrical);
    attach(gnd, 0, ground);
    FakeElem* a = beam(Vec3(0, 0, 0), Vec3(10, 0, 0));
    FakeElem* b = beam(Vec3(0, 5, 0), Vec3(10, 5, 0));
    ElemBase* gap = m->addGap(-1, 2, a->id(), 2, b->id());
    Node* grounded = node(Node::kElectrical);
    Node* other = node(Node::kElectrical);
    attach(gap, 0, grounded);
    attach(gap, 1, other);
    // The wire puts both nodes on the ground net, so they and the wire itself carry number 0.
    ElemBase* w = wire(ground, grounded);
    m->numberNets();
    EXPECT_EQ(ground->netIndex(), 0);
    EXPECT_EQ(grounded->netIndex(), 0);
    EXPECT_EQ(fake(w)->wireNet, 0);
    // Net numbers have holes: this is the second net, yet it gets 2 and not 1.
    EXPECT_EQ(other->netIndex(), 2);
}

class AnchorCut : public Rebuild {
public:
    // The box is centred on the origin, so unrotated its faces lie at x = -5 and 5, y = -5 and 5,
    // z = -1 and 1. The cut positions expected below come from these.
    FakeElem* anchor(bool autoDiv, const Vec3& rotation = Vec3()) {
        FakeElem* a = box(ElemType::ANCHOR, Vec3(), Vec3(10, 10, 2));
        a->autoDiv = autoDiv;
        a->angles = rotation;
        return a;
    }
    // The macro lives just for this call. What the tests read afterwards is the state that the
    // step has already applied to the model.
    void run(ElemBase* element) {
        CommMacro macro(kDocument);
        m->anchorLineElement(element, &macro, true);
    }
};

TEST_F(AnchorCut, WithoutAutomaticDivisionAnEndIsOnlyAttached) {
    // With division off, the end at the centre of the box keeps its position and merely shares a
    // node with the new anchor terminal.
    FakeElem* a = anchor(false);
    FakeElem* b = beam(Vec3(0, 0, 0), Vec3(20, 0, 0));
    run(b);
    EXPECT_EQ(b->terminalPosFlat(0), Vec3(0, 0, 0));
    ASSERT_EQ(a->terminalCount(ElemBase::kMechanical), 1);
    EXPECT_EQ(b->terminalNodeFlat(0), a->terminalNode(ElemBase::kMechanical, 0));
}

TEST_F(AnchorCut, ABeamReachingInIsShortenedToTheBoundary) {
    for (const bool shared : {true, false}) {
        SCOPED_TRACE(shared ? "old node shared" : "old node its own");
        // The framework calls SetUp once per test, so each pass tears the fixture down and builds
        // it again to start from an empty manager.
        TearDown();
        SetUp();
        FakeElem* a = anchor(true);
        FakeElem* b = beam(Vec3(0, 0, 0), Vec3(20, 0, 0));
        Node* old = nodeAt(b, 0);
        ElemBase* force = m->addForce();
        if (shared) attach(force, 0, old);
        // The beam runs from x = 0 to 20 and leaves the box at x = 5, so the part from 0 to 5
        // goes. A node used by something else must stay behind at the origin, and the beam end
        // gets another one.
        run(b);
        EXPECT_EQ(b->terminalPosFlat(0), Vec3(5, 0, 0));
        EXPECT_EQ(b->terminalPosFlat(1), Vec3(20, 0, 0));
        const Node* end = m->findNode(b->terminalNodeFlat(0));
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->position(), Vec3(5, 0, 0));
        EXPECT_TRUE(end->hasAnchor());
        ASSERT_EQ(a->terminalCount(ElemBase::kMechanical), 1);
        if (shared) {
            EXPECT_NE(end->id(), old->id());
            EXPECT_EQ(old->position(), Vec3(0, 0, 0));
            EXPECT_EQ(old->connectionCount(), 1);
            EXPECT_EQ(force->terminalNodeFlat(0), old->id());
        } else {
            EXPECT_EQ(end->id(), old->id()) << "the node itself moved";
        }
    }
}

TEST_F(AnchorCut, ABeamPassingThroughLosesItsMiddle) {
    FakeElem* a = anchor(true);
    FakeElem* b = beam(Vec3(-20, 0, 0), Vec3(20, 0, 0));
    nodeAt(b, 1);
    // Of the span from -20 to 20 the part between -5 and 5 is removed, which leaves two beams,
    // each with an anchored node at its cut end.
    run(b);
    const auto segments = beamSegments();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].first, Vec3(-20, 0, 0));
    EXPECT_EQ(segments[0].second, Vec3(-5, 0, 0));
    EXPECT_EQ(segments[1].first, Vec3(5, 0, 0));
    EXPECT_EQ(segments[1].second, Vec3(20, 0, 0));
    EXPECT_EQ(a->terminalCount(ElemBase::kMechanical), 2);
    for (int id : m->elementIds(ElemType::BEAM)) {
        const ElemBase* piece = m->findBeam(id);
        // The left piece is cut at its terminal 1, at x = -5, and the right piece at its terminal
        // 0, at x = 5.
        const int cutEnd = piece->terminalPosFlat(1) == Vec3(-5, 0, 0) ? 1 : 0;
        const Node* cut = m->findNode(piece->terminalNodeFlat(cutEnd));
        ASSERT_NE(cut, nullptr);
        EXPECT_TRUE(cut->hasAnchor());
    }
}

TEST_F(AnchorCut, AGapWhoseElectrodesNoLongerFaceIsDeleted) {
    anchor(true);
    FakeElem* b = beam(Vec3(0, 0, 0), Vec3(20, 0, 0));
    // The partner spans x = -4 to 3 and faces the beam from 0 to 3. Once the beam starts at 5
    // nothing overlaps, so the gap must go, along with its record on both electrodes.
    FakeElem* partner = beam(Vec3(-4, 8, 0), Vec3(3, 8, 0));
    ElemBase* gap = m->addGap(-1, 2, b->id(), 2, partner->id());
    ASSERT_NE(gap, nullptr);
    const int gapId = gap->id();
    nodeAt(gap, 0, Node::kElectrical);
    run(b);
    EXPECT_EQ(m->findGap(gapId), nullptr);
    Ary1d<int> ids;
    partner->attachedIds(ElemType::GAP, ids);
    EXPECT_EQ(ids.size(), 0);
    b->attachedIds(ElemType::GAP, ids);
    EXPECT_EQ(ids.size(), 0);
}

TEST_F(AnchorCut, ARotatedAnchorCutsInItsOwnFrame) {
    anchor(true, Vec3(0, 0, 90));
    FakeElem* b = beam(Vec3(0, 0, 0), Vec3(0, 20, 0));
    // A quarter turn about z lays the beam along the anchor's own x axis. The face 5 from the
    // centre is found in that frame and turned back to (0, 5, 0).
    run(b);
    EXPECT_EQ(b->terminalPosFlat(0), Vec3(0, 5, 0));
}

TEST_F(AnchorCut, ABeamThroughACornerIsLeftAlone) {
    FakeElem* a = anchor(true);
    // Halfway along, the beam is at (5, 5, 1). Before that y is above 5 and after it x is, so no
    // length lies inside and there is nothing to cut or attach.
    FakeElem* b = beam(Vec3(0, 10, -4), Vec3(10, 0, 6)); // touches the box at (5, 5, 1) only
    run(b);
    EXPECT_EQ(b->terminalPosFlat(0), Vec3(0, 10, -4));
    EXPECT_EQ(a->terminalCount(ElemBase::kMechanical), 0);
    EXPECT_EQ(m->nodeCount(), 0);
}

} // namespace
