#include "design/model/node.h"

#include "design/model/elem_types.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::pair<int, int>> connections(const Node& n) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < n.connectionCount(); ++i)
        out.emplace_back(n.connectionType(i), n.connectionId(i));
    return out;
}

TEST(Node, NewNodeDefaultsAndProbeEnable) {
    Node n(7);
    EXPECT_EQ(n.id(), 7);
    EXPECT_EQ(n.type(), Node::kNoType);
    EXPECT_EQ(n.probe(), 0);
    EXPECT_EQ(n.netIndex(), -1);
    EXPECT_EQ(n.errorMark(), 0);
    EXPECT_EQ(n.mark(), 0);
    EXPECT_EQ(n.position(), Vec3());
    EXPECT_EQ(n.connectionCount(), 0);
    n.setProbe(1);
    EXPECT_EQ(n.probe(), 1);
    n.setProbeEnabled(0);
    EXPECT_EQ(n.probe(), 0);
    Node disabled(8);
    disabled.setProbeEnabled(0);
    disabled.setProbe(1);
    disabled.setProbeEnabled(1);
    EXPECT_EQ(disabled.probe(), 0);
}

TEST(Node, ConnectionsAreUniqueAndRemovalMovesTheLast) {
    Node n(1);
    n.addConnection(2, 5);
    n.addConnection(2, 5);
    EXPECT_EQ(n.connectionCount(), 1);
    Ary1d<int> types, ids;
    n.unflaggedConnections(types, ids);
    EXPECT_EQ(types.size(), 0);

    Node m(2);
    m.addConnection(1, 3);
    m.addConnection(2, 5);
    m.addConnection(2, 6);
    m.removeConnection(1, 3);
    EXPECT_EQ(connections(m), (std::vector<std::pair<int, int>>{{2, 6}, {2, 5}}));
    m.removeConnection(9, 9);
    EXPECT_EQ(m.connectionCount(), 2);
    m.clearConnections();
    EXPECT_EQ(m.connectionCount(), 0);
}

TEST(Node, FlagConnection) {
    Node empty(1);
    EXPECT_EQ(empty.flagConnection(1, 1), 0);
    Node n(2);
    n.addConnection(1, 3);
    n.addConnection(2, 5);
    n.addConnection(2, 6);
    EXPECT_EQ(n.flagConnection(2, 6), 2);
    EXPECT_EQ(n.flagConnection(2, 7), 3);
}

TEST(Node, UnflaggedConnectionsSurviveCopyAndAssignmentKeepsTheId) {
    Node n(4);
    n.setType(Node::kMechanical);
    n.setPosition(Vec3(1, 2, 3));
    n.setNetIndex(2);
    n.addConnection(ElemType::ANCHOR, 1);
    EXPECT_TRUE(n.hasAnchor());
    EXPECT_FALSE(n.isShared());
    n.addConnection(ElemType::BEAM, 2);
    EXPECT_TRUE(n.isShared());

    Node copy(n);
    EXPECT_EQ(copy.id(), 4);
    EXPECT_EQ(connections(copy), connections(n));

    Node target(9);
    target = n;
    EXPECT_EQ(target.id(), 9);
    EXPECT_EQ(target.type(), Node::kMechanical);
    EXPECT_EQ(target.position(), Vec3(1, 2, 3));
    EXPECT_EQ(target.netIndex(), 2);
    EXPECT_EQ(connections(target), connections(n));
    target.removeConnection(ElemType::BEAM, 2);
    EXPECT_EQ(n.connectionCount(), 2) << "the copy has its own lists";
}

} // namespace
