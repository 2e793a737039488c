/*
 * Checks how beams and other line elements are split at a point and joined where they meet.
 * Splitting shortens the given element, makes a second piece for the rest, links both at one node
 * and carries gaps over to the part that still faces the other electrode. Joining looks for a
 * shared end or a crossing point and uses splits to make the joint. The operations write to a
 * macro, and the tests read both its log and the resulting model.
 */
#include "manager_fixture.h"

#include <algorithm>

namespace {

class LineElements : public ManagerTest {
public:
    void SetUp() override {
        ManagerTest::SetUp();
        // A new macro comes with each SetUp, so tests that rebuild the fixture in a loop start
        // each pass with an empty log.
        macro = std::make_unique<CommMacro>(kDocument);
    }

    // Beams come in registry order. As nothing is removed in these tests, new pieces follow the
    // beams they were cut from.
    std::vector<FakeElem*> beams() const {
        std::vector<FakeElem*> out;
        for (int id : m->elementIds(ElemType::BEAM))
            out.push_back(fake(m->findBeam(id)));
        return out;
    }
    bool hasCommand(const std::string& prefix) const {
        // rfind with position 0 can match just at the start of the line, which makes this a test
        // for a prefix.
        return std::any_of(macro->log.begin(), macro->log.end(),
                           [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }
    // Node and element agree on every terminal of every element.
    void expectConsistent() const {
        // Goes through each node's connection list and looks for the node's id among the terminals
        // of the element named there. A failed ASSERT leaves this helper but not the test that
        // called it.
        Ary1d<Node*> all;
        m->nodes(all);
        for (int i = 0; i < all.size(); ++i) {
            const Node* n = all.at(i);
            for (int c = 0; c < n->connectionCount(); ++c) {
                const ElemBase* e = m->findElement(n->connectionType(c), n->connectionId(c));
                ASSERT_NE(e, nullptr) << "node " << n->id() << " lists a missing element";
                bool found = false;
                for (int t = 0; t < e->terminalCount(ElemBase::kBothDomains); ++t)
                    found = found || e->terminalNodeFlat(t) == n->id();
                EXPECT_TRUE(found) << "node " << n->id() << " lists " << e->type() << ":" << e->id()
                                   << " which is not on it";
            }
        }
    }

    std::unique_ptr<CommMacro> macro;
};

TEST_F(LineElements, SplittingABeamMakesASecondPieceJoinedAtANewNode) {
    FakeElem* b = beam(Vec3(0, 0, 0), Vec3(10, 0, 0));
    b->width = 3;
    b->thickness = 2;
    b->setParamValue(11, 45.0, false);
    nodeAt(b, 0);
    Node* end = nodeAt(b, 1);
    int pieceId = -1;
    // The call returns the id of the node at the cut and passes the new piece's id back through
    // pieceId. The last argument, -1, asks for a new node. The beam keeps 0 to 4 and the piece
    // takes 4 to 10 together with the old end node.
    const int cut = m->splitLineElement(macro.get(), b, Vec3(4, 0, 0), pieceId, true, false, -1);
    FakeElem* piece = fake(m->findBeam(pieceId));
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(piece, b);
    EXPECT_EQ(b->terminalPosFlat(1), Vec3(4, 0, 0));
    EXPECT_EQ(piece->terminalPosFlat(0), Vec3(4, 0, 0));
    EXPECT_EQ(piece->terminalPosFlat(1), Vec3(10, 0, 0));
    const Node* cutNode = m->findNode(cut);
    ASSERT_NE(cutNode, nullptr);
    EXPECT_EQ(cutNode->position(), Vec3(4, 0, 0));
    EXPECT_EQ(cutNode->type(), Node::kMechanical);
    EXPECT_EQ(b->terminalNodeFlat(1), cut);
    EXPECT_EQ(piece->terminalNodeFlat(0), cut);
    EXPECT_EQ(piece->terminalNodeFlat(1), end->id());
    EXPECT_EQ(piece->width, 3);
    EXPECT_EQ(piece->thickness, 2);
    EXPECT_DOUBLE_EQ(piece->paramValue(11), 45.0);
    // Beam 0, of type 2, must release node 1 at its terminal 1 before that end moves to the cut.
    // Otherwise the node would still list the beam at x = 10.
    EXPECT_EQ(macro->log.front(), "disconnect 2:0 t1 n1");
    expectConsistent();
}

TEST_F(LineElements, SplittingAtAGivenNodeAndWithAFreeEnd) {
    FakeElem* b = beam(Vec3(0, 0, 0), Vec3(10, 0, 0));
    Node* given = node(Node::kMechanical, Vec3(4, 0, 0));
    int pieceId = -1;
    EXPECT_EQ(m->splitLineElement(macro.get(), b, Vec3(4, 0, 0), pieceId, true, false, given->id()),
              given->id());
    EXPECT_EQ(m->nodeCount(), 1) << "no node is made";
    EXPECT_FALSE(hasCommand("disconnect")) << "end 1 had no node";
    EXPECT_EQ(m->findBeam(pieceId)->terminalNodeFlat(1), -1);
    // The given node now joins terminal 1 of the beam and terminal 0 of the piece.
    EXPECT_EQ(given->connectionCount(), 2);

    const int stale = m->splitLineElement(macro.get(), b, Vec3(2, 0, 0), pieceId, true, false, 77);
    EXPECT_NE(stale, 77) << "a node id naming no node gets a node of its own";
    EXPECT_NE(m->findNode(stale), nullptr);
    expectConsistent();
}

TEST_F(LineElements, GapsFollowTheCut) {
    FakeElem* moving = beam(Vec3(0, 0, 0), Vec3(10, 0, 0));
    FakeElem* fixed = beam(Vec3(0, 5, 0), Vec3(10, 5, 0));
    ElemBase* gap = m->addGap(-1, 2, moving->id(), 2, fixed->id());
    ASSERT_NE(gap, nullptr);
    Node* g0 = nodeAt(gap, 0, Node::kElectrical);
    nodeAt(gap, 1, Node::kElectrical);
    int pieceId = -1;
    m->splitLineElement(macro.get(), moving, Vec3(6, 0, 0), pieceId, true, false, -1);
    // The gap's terminal sits in the middle of the facing length. That was x = 5 on a beam from 0
    // to 10, and is x = 3 once the beam ends at 6. The piece from 6 to 10 gets a gap of its own.
    EXPECT_EQ(g0->position(), Vec3(3, 0, 0)) << "the gap's node moved with its terminal";
    EXPECT_EQ(m->elementCount(ElemType::GAP), 2);
    // The piece takes the place of the beam it was cut from: the gap's first electrode.
    EXPECT_TRUE(hasCommand("add gap 2:2 2:1"));

    // A cut that leaves the first piece facing nothing: its gap goes with its own nodes.
    FakeElem* other = beam(Vec3(0, 20, 0), Vec3(10, 20, 0));
    FakeElem* short0 = beam(Vec3(20, 25, 0), Vec3(30, 25, 0));
    ElemBase* lost = m->addGap(-1, 2, short0->id(), 2, other->id());
    ASSERT_EQ(lost, nullptr) << "no overlap, no gap";
    FakeElem* longBeam = beam(Vec3(-10, 25, 0), Vec3(10, 25, 0));
    ElemBase* gap2 = m->addGap(-1, 2, longBeam->id(), 2, other->id());
    ASSERT_NE(gap2, nullptr);
    // Saved now, because the split deletes this gap and its pointer must not be used afterwards.
    const int gap2Id = gap2->id();
    nodeAt(gap2, 0, Node::kElectrical);
    // Emptied so that the checks below see commands of this cut alone.
    macro->log.clear();
    // The other electrode spans x = 0 to 10. After the cut the first piece covers -10 to -5 and
    // faces nothing, while the new piece covers -5 to 10 and takes over the gap.
    m->splitLineElement(macro.get(), longBeam, Vec3(-5, 25, 0), pieceId, true, false, -1);
    EXPECT_TRUE(hasCommand("delete with own nodes 5:" + std::to_string(gap2Id)));
    EXPECT_EQ(m->findGap(gap2Id), nullptr);
    EXPECT_TRUE(
        hasCommand("add gap 2:" + std::to_string(pieceId) + " 2:" + std::to_string(other->id())));
}

TEST_F(LineElements, LaminatedPieceCarriesEveryValue) {
    FakeElem* l = lbeam(Vec3(0, 0, 0), Vec3(10, 0, 0));
    l->model = QStringLiteral("two layers");
    m->select(l);
    // The copied values include the selected flag. It has to be cleared on the piece even while
    // this setting is on, or the piece would look selected.
    MEnv::instance()->setInt(MEnv::BLOCK_SELECT, 1); // as while nodes are rebuilt
    nodeAt(l, 0);
    nodeAt(l, 1);
    int pieceId = -1;
    m->splitLineElement(macro.get(), l, Vec3(5, 0, 0), pieceId, true, false, -1);
    FakeElem* piece = fake(m->findLBeam(pieceId));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->model, l->model);
    EXPECT_EQ(piece->isSelected(), 0) << "the copied selected flag is not kept";
    EXPECT_EQ(piece->terminalPosFlat(0), Vec3(5, 0, 0));
    EXPECT_EQ(piece->terminalPosFlat(1), Vec3(10, 0, 0));
    expectConsistent();
}

TEST_F(LineElements, CoincidentEndsAreJoinedEvenWhenCollinear) {
    FakeElem* a = beam(Vec3(0, 0, 0), Vec3(10, 0, 0));
    FakeElem* b = beam(Vec3(10.0000005, 0, 0), Vec3(20, 0, 0));
    // The ends are 5e-7 apart and count as one point. This has to be tested before collinear pairs
    // are turned away, and since ends meet, neither beam is split.
    m->joinLineElements(a, b, macro.get(), true);
    ASSERT_GE(a->terminalNodeFlat(1), 0);
    EXPECT_EQ(a->terminalNodeFlat(1), b->terminalNodeFlat(0));
    EXPECT_EQ(beams().size(), 2u);
}

TEST_F(LineElements, PairsThatDoNotMeetAreLeftAlone) {
    struct Case {
        const char* name;
        Vec3 a0, a1, b0, b1;
    };
    // Each pair fails for its own reason. The overlap has no single meeting point, and the
    // parallel planes are 1e-3 apart. An end 2e-5 off a beam of length 10 gives t = -2e-6, which
    // is out of tolerance. The skew pair crosses at (5, 5) seen from above, but at heights 5 and
    // 2.5.
    const Case cases[] = {
        {"collinear overlap", {0, 0, 0}, {10, 0, 0}, {5, 0, 0}, {15, 0, 0}},
        {"parallel planes", {0, 0, 0}, {10, 0, 0}, {5, -5, 1e-3}, {5, 5, 1e-3}},
        {"apart", {0, 0, 0}, {10, 0, 0}, {20, -5, 0}, {20, 5, 0}},
        {"end just before the other", {0, 0, 0}, {10, 0, 0}, {-2e-5, -5, 0}, {-2e-5, 5, 0}},
        {"skew in space", {0, 0, 0}, {10, 10, 10}, {0, 10, 0}, {10, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        FakeElem* a = beam(c.a0, c.a1);
        FakeElem* b = beam(c.b0, c.b1);
        m->joinLineElements(a, b, macro.get(), true);
        EXPECT_TRUE(macro->log.empty());
        EXPECT_EQ(m->nodeCount(), 0);
    }
}

TEST_F(LineElements, AnEndOnTheOtherSplitsItAndJoinsThere) {
    // A rotation that leaves no axis-aligned plane, so the general test must find the same T.
    const Vec3 tilt(30, 20, 10);
    for (const bool tilted : {false, true}) {
        SCOPED_TRACE(tilted ? "tilted plane" : "XY plane");
        TearDown();
        SetUp();
        // Turns a point of the flat layout into the tilted one, so both passes use the same
        // coordinates for input and expected results.
        auto place = [&](Vec3 p) {
            if (tilted) rotateXYZ(tilt, p);
            return p;
        };
        FakeElem* a = beam(place(Vec3(5, 0, 0)), place(Vec3(5, 10, 0)));
        FakeElem* b = beam(place(Vec3(0, 0, 0)), place(Vec3(10, 0, 0)));
        Node* bEnd = nodeAt(b, 1);
        m->joinLineElements(a, b, macro.get(), true);
        const std::vector<FakeElem*> all = beams();
        ASSERT_EQ(all.size(), 3u);
        // The two original beams come first, so index 2 is the piece cut from B.
        FakeElem* piece = all[2];
        EXPECT_EQ(b->terminalPosFlat(1), place(Vec3(5, 0, 0)));
        EXPECT_EQ(piece->terminalPosFlat(0), place(Vec3(5, 0, 0)));
        EXPECT_EQ(piece->terminalPosFlat(1), place(Vec3(10, 0, 0)));
        EXPECT_EQ(piece->terminalNodeFlat(1), bEnd->id());
        const int joint = a->terminalNodeFlat(0);
        ASSERT_GE(joint, 0);
        EXPECT_EQ(b->terminalNodeFlat(1), joint);
        EXPECT_EQ(piece->terminalNodeFlat(0), joint);
        EXPECT_EQ(a->terminalPosFlat(1), place(Vec3(5, 10, 0))) << "A is not split";
        expectConsistent();
    }
}

TEST_F(LineElements, EndWithinTheToleranceStillCounts) {
    FakeElem* a = beam(Vec3(0, 0, 0), Vec3(10, 0, 0));
    FakeElem* b = beam(Vec3(10.000005, -5, 0), Vec3(10.000005, 5, 0)); // t = 1 + 5e-7
    m->joinLineElements(a, b, macro.get(), true);
    // B passes 5e-6 beyond the end of A, within tolerance, so A is joined at its end without a
    // split and B is divided in two. That makes three beams.
    EXPECT_EQ(beams().size(), 3u);
    EXPECT_GE(a->terminalNodeFlat(1), 0);
    EXPECT_EQ(a->terminalNodeFlat(1), b->terminalNodeFlat(1));
}

TEST_F(LineElements, CrossingBeamsAreBothSplitAtOneNode) {
    FakeElem* a = beam(Vec3(0, 0, 0), Vec3(10, 0, 0));
    FakeElem* b = beam(Vec3(4, -5, 0), Vec3(4, 5, 0));
    m->joinLineElements(a, b, macro.get(), true);
    const std::vector<FakeElem*> all = beams();
    ASSERT_EQ(all.size(), 4u);
    // The second split has to reuse the node made by the first. With a node for each split the
    // four pieces would not be connected to each other.
    ASSERT_EQ(m->nodeCount(), 1);
    Ary1d<Node*> nodes;
    m->nodes(nodes);
    const Node* joint = nodes.at(0);
    EXPECT_EQ(joint->position(), Vec3(4, 0, 0));
    EXPECT_EQ(joint->connectionCount(), 4);
    expectConsistent();
}

} // namespace
