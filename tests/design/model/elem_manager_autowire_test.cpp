/*
 * Runs autoWire() on small models and compares the wires it adds between electrical nodes of one
 * mechanical structure. run() marks the model dirty and starts it, wires() reads the result back
 * as pairs of node ids, and the fixture's command counters show whether a command was stored.
 * Elements form one structure by sharing a mechanical node; lying at the same place is not enough.
 */
#include "manager_fixture.h"

namespace {

class AutoWire : public ManagerTest {
public:
    void run() {
        // autoWire() does nothing while this flag is off and clears it when it has run, so a
        // repeated run has to set it again.
        m->setAutoWireDirty(true);
        m->autoWire();
    }
    // The gap between two beams with a node on each of its terminals.
    ElemBase* gapWithNodes(ElemBase* a, ElemBase* b) {
        // Terminal 0 lies on a and terminal 1 on b, which is why the tests read terminal 0 for the
        // side they expect to be wired.
        ElemBase* gap = m->addGap(-1, a->type(), a->id(), b->type(), b->id());
        EXPECT_NE(gap, nullptr);
        nodeAt(gap, 0, Node::kElectrical);
        nodeAt(gap, 1, Node::kElectrical);
        return gap;
    }
    // The comparisons with this list also fix the order of the wires and which node sits on
    // terminal 0.
    std::vector<std::pair<int, int>> wires() const {
        std::vector<std::pair<int, int>> out;
        for (int id : m->elementIds(ElemType::WIRE)) {
            const ElemBase* w = m->findWire(id);
            out.emplace_back(w->terminalNodeFlat(0), w->terminalNodeFlat(1));
        }
        return out;
    }
};

TEST_F(AutoWire, GapsOnOneElectrodeAreWiredOnce) {
    FakeElem* moving = beam(Vec3(0, 0, 0), Vec3(10, 0, 0));
    FakeElem* above = beam(Vec3(0, 5, 0), Vec3(10, 5, 0));
    FakeElem* below = beam(Vec3(0, -5, 0), Vec3(10, -5, 0));
    ElemBase* g1 = gapWithNodes(moving, above);
    ElemBase* g2 = gapWithNodes(moving, below);
    run();
    EXPECT_EQ(wires(), (std::vector<std::pair<int, int>>{
                           {g1->terminalNodeFlat(0), g2->terminalNodeFlat(0)}}));
    EXPECT_FALSE(m->autoWireDirty());
    ASSERT_EQ(commands.history.size(), 1u);
    // The second run finds nothing to add: the history stays at one entry and one command is
    // dropped instead of stored.
    run();
    EXPECT_EQ(wires().size(), 1u) << "the wire already joins both nodes";
    EXPECT_EQ(commands.history.size(), 1u);
    EXPECT_EQ(commands.deleted, 1);
}

TEST_F(AutoWire, NothingHappensWhileTheModelIsUnchanged) {
    FakeElem* moving = beam(Vec3(0, 0, 0), Vec3(10, 0, 0));
    gapWithNodes(moving, beam(Vec3(0, 5, 0), Vec3(10, 5, 0)));
    gapWithNodes(moving, beam(Vec3(0, -5, 0), Vec3(10, -5, 0)));
    // Cleared after the model is built, so whatever the setup calls did to the flag no longer
    // matters.
    m->setAutoWireDirty(false);
    m->autoWire();
    EXPECT_TRUE(wires().empty());
    EXPECT_EQ(commands.created, 0);
}

TEST_F(AutoWire, GapsOfOneStructureAreChained) {
    FakeElem* left = beam(Vec3(0, 0, 0), Vec3(10, 0, 0));
    FakeElem* right = beam(Vec3(10, 0, 0), Vec3(20, 0, 0));
    // This shared node makes left and right one structure. The two upper beams also meet, at (10,
    // 5, 0), but have no node there, so their gap terminals stay unwired.
    attach(right, 0, nodeAt(left, 1));
    ElemBase* gl = gapWithNodes(left, beam(Vec3(0, 5, 0), Vec3(10, 5, 0)));
    ElemBase* gr = gapWithNodes(right, beam(Vec3(10, 5, 0), Vec3(20, 5, 0)));
    run();
    EXPECT_EQ(wires(), (std::vector<std::pair<int, int>>{
                           {gl->terminalNodeFlat(0), gr->terminalNodeFlat(0)}}));
}

TEST_F(AutoWire, AnAnchoredBeamWithOneGapNeedsNoWire) {
    ElemBase* anchor = m->addAnchor();
    FakeElem* b = beam(Vec3(0, 0, 0), Vec3(10, 0, 0));
    attach(anchor, 0, nodeAt(b, 0));
    gapWithNodes(b, beam(Vec3(0, 5, 0), Vec3(10, 5, 0)));
    run();
    EXPECT_TRUE(wires().empty());
    EXPECT_TRUE(commands.history.empty());
}

TEST_F(AutoWire, CombBodiesBelongToTheStructuresTheyAreJoinedTo) {
    ElemBase* anchor = m->addAnchor();
    FakeElem* b = beam(Vec3(0, 0, 0), Vec3(10, 0, 0));
    ElemBase* gap = gapWithNodes(b, beam(Vec3(0, 5, 0), Vec3(10, 5, 0)));
    ElemBase* comb = m->addComb();
    attach(comb, 0, nodeAt(b, 1));
    Node* held = node(Node::kMechanical);
    attach(comb, 1, held);
    attach(anchor, 0, held);
    // Electrode terminal 2 goes with the body at terminal 0, which hangs on the beam, so it is
    // wired to the beam's gap. Terminal 3 goes with the anchored body at terminal 1 and keeps the
    // comb as its only connection.
    Node* electrode0 = nodeAt(comb, 2, Node::kElectrical);
    Node* electrode1 = nodeAt(comb, 3, Node::kElectrical);
    run();
    EXPECT_EQ(wires(),
              (std::vector<std::pair<int, int>>{{gap->terminalNodeFlat(0), electrode0->id()}}));
    EXPECT_EQ(electrode1->connectionCount(), 1);
}

TEST_F(AutoWire, JoinedLaminatedBeamsAreWiredLayerByLayer) {
    FakeElem* first = lbeam(Vec3(0, 0, 0), Vec3(10, 0, 0), 2);
    FakeElem* second = lbeam(Vec3(10, 0, 0), Vec3(20, 0, 0), 2);
    attach(second, 0, nodeAt(first, 1));
    Node* layers[2][2];
    for (int i = 0; i < 2; ++i) {
        // Terminals 2 and 3 are the electrical nodes of layers 0 and 1. Each layer may be joined
        // only to the same layer of the next beam, so two layers give two separate wires.
        layers[0][i] = nodeAt(first, 2 + i, Node::kElectrical);
        layers[1][i] = nodeAt(second, 2 + i, Node::kElectrical);
    }
    run();
    EXPECT_EQ(wires(),
              (std::vector<std::pair<int, int>>{{layers[0][0]->id(), layers[1][0]->id()},
                                                {layers[0][1]->id(), layers[1][1]->id()}}));
}

} // namespace
