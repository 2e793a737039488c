/*
 * Tests what the manager works out from nodes and their connections: which nodes wires join into
 * one net, what name a node gets in the netlist, and which nodes a set of elements shares with the
 * rest. It also checks merging two nodes, where terminals, connection entries and the command log
 * have to agree afterwards. The models are built by giving nodes explicit ids where the smallest
 * id decides the result.
 */
#include "manager_fixture.h"

#include <algorithm>

namespace {

using Nets = ManagerTest;

// Copies the list in its stored order, so the comparisons below check order as well as content.
std::vector<int> ids(const Ary1d<int>& list) {
    return std::vector<int>(list.data(), list.data() + list.size());
}

TEST_F(Nets, GroundedNetsAreNamedZeroAndOthersByTheirSmallestNode) {
    Node* n7 = node(Node::kElectrical, Vec3(), 7);
    Node* n4 = node(Node::kElectrical, Vec3(), 4);
    Node* n9 = node(Node::kElectrical, Vec3(), 9);
    // The three nodes form a chain with the smallest id in the middle. Each of them has to give
    // net 4, whichever end the search starts from.
    wire(n7, n4);
    wire(n4, n9);
    for (int id : {7, 4, 9})
        EXPECT_EQ(m->netlistNodeName(id), QStringLiteral("n4")) << id;
    EXPECT_EQ(m->netId(*n9), 4);

    Node* a = node(Node::kElectrical);
    Node* b = node(Node::kElectrical);
    wire(a, b);
    ElemBase* gnd = m->addGnd();
    // Ground sits on b only, yet a gets the name 0 as well, because the wire makes them one net.
    // The net id of a grounded net is -1.
    attach(gnd, 0, b);
    EXPECT_EQ(m->netId(*a), -1);
    EXPECT_EQ(m->netlistNodeName(a->id()), QStringLiteral("0"));
    EXPECT_EQ(m->netlistNodeName(b->id()), QStringLiteral("0"));
    EXPECT_EQ(m->netId(*n7), 4) << "the other net is untouched";
}

TEST_F(Nets, MechanicalAndAnchoredNodeNames) {
    ElemBase* anchor = m->addAnchor();
    FakeElem* b = beam(Vec3(), Vec3(10, 0, 0));
    Node* fixed = nodeAt(b, 0);
    attach(anchor, 0, fixed);
    Node* free = nodeAt(b, 1);
    Node* untyped = node(Node::kNoType, Vec3(), 30);
    EXPECT_EQ(m->netlistNodeName(fixed->id()), QStringLiteral("ANCHOR"));
    EXPECT_EQ(m->netlistNodeName(free->id()), QStringLiteral("n%1").arg(free->id()));
    EXPECT_EQ(m->netlistNodeName(untyped->id()), QStringLiteral("n30"));
    // Ids without a node, and the node of type 5 below, give an empty name. In Qt a null and an
    // empty QString compare equal, so either would pass.
    EXPECT_EQ(m->netlistNodeName(-1), QString());
    EXPECT_EQ(m->netlistNodeName(55), QString());
    node(5, Vec3(), 31);
    EXPECT_EQ(m->netlistNodeName(31), QString());
}

TEST_F(Nets, CollectNetListsWiresAndNodesInTheOrderMet) {
    Node* a = node(Node::kElectrical);
    Node* b = node(Node::kElectrical);
    Node* c = node(Node::kElectrical);
    Node* d = node(Node::kElectrical);
    ElemBase* ab = wire(a, b);
    ElemBase* bc = wire(b, c);
    // This third wire closes a ring. Each wire and node must still be listed once, and the search
    // must come to an end.
    ElemBase* ca = wire(c, a);
    Ary1d<ElemBase*> wires;
    Ary1d<Node*> net;
    m->collectNet(b, wires, net);
    ASSERT_EQ(net.size(), 3);
    EXPECT_EQ(net.at(0), b);
    EXPECT_EQ(wires.size(), 3);
    EXPECT_NE(wires.indexOf(ab), -1);
    EXPECT_NE(wires.indexOf(bc), -1);
    EXPECT_NE(wires.indexOf(ca), -1);
    // The lists still hold the ring at this point; sizes 1 and 0 show that the call replaces their
    // content instead of adding to it.
    m->collectNet(d, wires, net);
    EXPECT_EQ(net.size(), 1);
    EXPECT_EQ(wires.size(), 0);
    // The wire was made from b to c and is asked for from c to b: direction does not matter.
    EXPECT_EQ(m->wireBetween(c->id(), b->id()), bc);
    EXPECT_EQ(m->wireBetween(a->id(), d->id()), nullptr);
}

TEST_F(Nets, CommonElementsAndIsolation) {
    ElemBase* sub = m->addSubCircuit();
    Node* a = node(Node::kElectrical);
    Node* b = node(Node::kElectrical);
    attach(sub, 0, a);
    attach(sub, 1, b);
    EXPECT_FALSE(m->noCommonElement(*a, *b));
    // Having nodes is not enough to be connected: the subcircuit stays isolated until a second
    // element sits on one of them.
    EXPECT_TRUE(m->isIsolated(*sub));
    ElemBase* cap = m->addCap();
    attach(cap, 0, b);
    EXPECT_FALSE(m->isIsolated(*sub));
    Node* c = node(Node::kElectrical);
    attach(cap, 1, c);
    // a and c are linked only by way of b, through two different elements, so they have none in
    // common.
    EXPECT_TRUE(m->noCommonElement(*a, *c));
}

TEST_F(Nets, ClassifyNodesSplitsSharedFromOwnNodes) {
    FakeElem* first = beam(Vec3(), Vec3(10, 0, 0));
    FakeElem* second = beam(Vec3(10, 0, 0), Vec3(20, 0, 0));
    Node* own = nodeAt(first, 0);
    Node* shared = nodeAt(first, 1);
    attach(second, 0, shared);
    Node* loose = node(Node::kMechanical);
    // The terminal is added on the element's side only, so the node has no connection entry for
    // it. Such a node is put with the outer ones, whichever elements are in the set.
    first->addTerminal(ElemBase::kMechanical, loose->id(), Vec3());
    ElemBase* gap = m->addElement(ElemType::CAP);
    Node* electrical = nodeAt(gap, 0, Node::kElectrical);
    attach(second, 1, electrical);

    Ary1d<ElemBase*> set;
    set.append(first);
    Ary1d<int> outer;
    Ary1d<int> inner;
    m->classifyNodes(set, outer, inner);
    EXPECT_EQ(ids(outer), (std::vector<int>{shared->id(), loose->id()}));
    EXPECT_EQ(ids(inner), (std::vector<int>{own->id()}));
    set.append(second);
    // With second in the set, the shared node changes from outer to inner. The electrical node is
    // inner too, although the capacitor on it stays outside the set.
    m->classifyNodes(set, outer, inner);
    EXPECT_EQ(ids(outer), (std::vector<int>{loose->id()}));
    EXPECT_EQ(ids(inner), (std::vector<int>{own->id(), shared->id(), electrical->id()}));
}

TEST_F(Nets, MergeMovesEveryTerminalToTheSmallerNode) {
    FakeElem* a = beam(Vec3(), Vec3(10, 0, 0));
    FakeElem* b = beam(Vec3(10, 0, 0), Vec3(20, 0, 0));
    Node* n5 = node(Node::kMechanical, Vec3(10, 0, 0), 5);
    Node* n12 = node(Node::kMechanical, Vec3(10, 0, 0), 12);
    attach(a, 1, n5);
    attach(b, 0, n12);
    attach(b, 1, n12); // both ends of b on node 12
    CommMacro macro(kDocument);
    // Node 12 goes into node 5. Its delete is the last of the five commands, after both terminals
    // of b have been moved.
    EXPECT_EQ(m->mergeNodes(&macro, 12, 5, true), n5);
    EXPECT_EQ(m->findNode(12), nullptr);
    EXPECT_EQ(b->terminalNodeFlat(0), 5);
    EXPECT_EQ(b->terminalNodeFlat(1), 5);
    // One entry is for a and one for b: an element with two terminals on the node is entered once.
    EXPECT_EQ(n5->connectionCount(), 2);
    EXPECT_EQ(macro.log.back(), "delete node n12");
    EXPECT_EQ(macro.log.size(), 5u);

    CommMacro same(kDocument);
    // Merging a node with itself returns it and must log nothing, or the node would be deleted.
    EXPECT_EQ(m->mergeNodes(&same, 5, 5, true), n5);
    EXPECT_TRUE(same.log.empty());
}

// An anchor's terminals are removed when disconnected; merging away a node that is not on its
// last terminal must not put another terminal on the kept node.
TEST_F(Nets, MergeKeepsTheOtherTerminalsOfAnAnchor) {
    FakeElem* anchor = box(ElemType::ANCHOR, Vec3());
    Node* kept = node(Node::kMechanical, Vec3(0, 0, 0));
    std::vector<Node*> onAnchor;
    for (double x : {-1.0, 0.0, 1.0}) {
        Node* n = node(Node::kMechanical, Vec3(x, 0, 0));
        // The link has two sides, the anchor's terminal and the node's connection entry, and both
        // are set by hand here.
        anchor->addTerminal(ElemBase::kMechanical, n->id(), n->position());
        n->addConnection(ElemType::ANCHOR, anchor->id());
        onAnchor.push_back(n);
    }
    CommMacro macro(kDocument);
    EXPECT_EQ(m->mergeNodes(&macro, onAnchor[1]->id(), kept->id(), true), kept);
    std::vector<int> nodes;
    for (int t = 0; t < anchor->terminalCount(ElemBase::kMechanical); ++t)
        nodes.push_back(anchor->terminalNode(ElemBase::kMechanical, t));
    // Taking a terminal away can change the order of the rest, so only the set of nodes is
    // compared. kept was created first and has the smallest id, so the expected list is already
    // sorted.
    std::sort(nodes.begin(), nodes.end());
    EXPECT_EQ(nodes, (std::vector<int>{kept->id(), onAnchor[0]->id(), onAnchor[2]->id()}));
    EXPECT_TRUE(onAnchor[2]->hasAnchor());
    EXPECT_TRUE(kept->hasAnchor());
}

TEST_F(Nets, ProbesAndNetIndicesAreReset) {
    Node* a = node(Node::kElectrical);
    Node* b = node(Node::kMechanical);
    ElemBase* w = wire(a, node(Node::kElectrical));
    a->setProbe(1);
    b->setProbe(1);
    a->setNetIndex(3);
    fake(w)->wireNet = 3;
    // Probes are cleared in both domains. A net index of -1 means none, on the node and on the
    // wire alike.
    m->clearProbes();
    m->resetNetIndices();
    EXPECT_EQ(a->probe(), 0);
    EXPECT_EQ(b->probe(), 0);
    EXPECT_EQ(a->netIndex(), -1);
    EXPECT_EQ(fake(w)->wireNet, -1);
}

} // namespace
