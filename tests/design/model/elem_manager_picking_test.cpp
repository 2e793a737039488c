/*
 * Tests finding and selecting elements, nodes, wires and terminals by point or box, and the bounds
 * and counts taken over the model. Results depend on state outside the call: the view mode, the
 * grid size in MEnv and the working plane, whose normal direction is ignored when picking in 2-D.
 * Tests that rely on one of these set it before they pick. A miss is reported through the outputs
 * as well, with a null pointer and a code or index of -1.
 */
#include "manager_fixture.h"

namespace {

using Picking = ManagerTest;

std::vector<ElemBase*> selected(const ElemManager& m) {
    Ary1d<ElemBase*> list;
    m.selection(list);
    return std::vector<ElemBase*>(list.data(), list.data() + list.size());
}

TEST_F(Picking, SelectionKeepsFlagsAndListTogether) {
    ElemBase* a = m->addAnchor();
    ElemBase* b = m->addAnchor();
    ElemBase* c = m->addAnchor();
    m->select(a);
    m->select(b);
    m->select(c);
    // Selecting an element again adds no second entry.
    m->select(a);
    EXPECT_EQ(selected(*m), (std::vector<ElemBase*>{a, b, c}));
    m->deselect(a);
    // The last entry moves into the hole, so a, b, c becomes c, b. The order of the selection is
    // therefore not the order of picking once something has been deselected.
    EXPECT_EQ(selected(*m), (std::vector<ElemBase*>{c, b}));
    EXPECT_EQ(a->isSelected(), 0);
    m->toggleSelect(b);
    m->toggleSelect(a);
    EXPECT_EQ(selected(*m), (std::vector<ElemBase*>{c, a}));
    EXPECT_EQ(b->isSelected(), 0);
    m->deselectAll();
    EXPECT_TRUE(selected(*m).empty());
    EXPECT_EQ(c->isSelected(), 0);
}

TEST_F(Picking, SelectAllLeavesOutWiresAndLoadsWithoutGeometry) {
    ElemBase* w = m->addWire();
    m->addPressure();
    m->addAccel();
    ElemGroup* group = m->addGroup();
    ElemBase* b1 = beam(Vec3(), Vec3(1, 0, 0));
    ElemBase* b2 = beam(Vec3(), Vec3(0, 1, 0), group);
    // The wire is selected beforehand to show that selectAll() starts afresh and drops it, flag
    // included.
    m->select(w);
    m->selectAll();
    EXPECT_EQ(selected(*m), (std::vector<ElemBase*>{b2, b1})) << "walk order: the group first";
    EXPECT_EQ(w->isSelected(), 0);
}

TEST_F(Picking, CircuitViewPicksOnlyCircuitSymbols) {
    beam(Vec3(-50, 0, 0), Vec3(50, 0, 0));
    FakeElem* cap = box(ElemType::CAP, Vec3(0, 0, 0), Vec3(40, 40, 1));
    int code = 0;
    // Beam and capacitor overlap at the origin, so the view mode alone decides between them.
    EXPECT_EQ(m->pickElement(Vec3(0, 0, 0), code)->type(), ElemType::BEAM);
    view.mode = DisplayMode::CIRCUIT;
    EXPECT_EQ(m->pickElement(Vec3(0, 0, 0), code), cap);
    Vec3 lo;
    Vec3 hi;
    cap->boundingBox(lo, hi);
    // The code has to be the one pointInBoxHit() gives for the capacitor's own box.
    EXPECT_EQ(code, pointInBoxHit(Vec3(), lo, hi));
    EXPECT_EQ(m->pickElement(Vec3(100, 0, 0), code), nullptr);
    EXPECT_EQ(code, -1);
}

TEST_F(Picking, FrameOpeningAndRotatedSolidsUseThePointTest) {
    FakeElem* frame = box(ElemType::RECT_FRAME, Vec3(), Vec3(20, 20, 2));
    // The opening reaches 5 to each side and the frame 10, so x = 0 falls through and x = 8 hits
    // solid material.
    frame->opening = Vec3(10, 10, 0);
    int code = 0;
    EXPECT_EQ(m->pickElement(Vec3(0, 0, 0), code), nullptr) << "the opening is no hit";
    EXPECT_EQ(m->pickElement(Vec3(8, 0, 0), code), frame);
    EXPECT_GT(code, 0);

    FakeElem* anchor = box(ElemType::ANCHOR, Vec3(100, 0, 0), Vec3(20, 2, 2));
    // Turned by 90 degrees about z, the 20 long side runs along y. A point 8 above the centre is
    // then inside, and one 8 to the right is outside although the unrotated box would hold it.
    anchor->angles = Vec3(0, 0, 90);
    EXPECT_EQ(m->pickElement(Vec3(100, 8, 0), code), anchor);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(m->pickElement(Vec3(108, 0, 0), code), nullptr) << "inside the unrotated box only";
}

TEST_F(Picking, WiresArePickedAlongTheirNodes) {
    Node* a = node(Node::kElectrical, Vec3(0, 0, 0));
    Node* b = node(Node::kElectrical, Vec3(100, 0, 0));
    m->addWire(); // no nodes: never picked
    ElemBase* w = wire(a, b);
    int code = 0;
    EXPECT_EQ(m->pickWire(Vec3(50, 0, 0), code), w);
    EXPECT_GT(code, 0);
    EXPECT_EQ(m->pickWire(Vec3(50, 30, 0), code), nullptr);
    EXPECT_EQ(code, -1);
}

TEST_F(Picking, TerminalsArePickedIgnoringThePlaneNormal) {
    MEnv::instance()->setDouble(MEnv::G_GRId_SIZE, 1.0);
    FakeElem* cap = box(ElemType::CAP, Vec3());
    // Both terminals lie 50 above the picking point. On the XY plane z is ignored, which leaves
    // distances of 0.3 and about 0.58, but the position returned is the real one with z = 50.
    cap->setTerminalPos(ElemBase::kElectrical, 0, Vec3(0, 0, 50));
    cap->setTerminalPos(ElemBase::kElectrical, 1, Vec3(0, 0.5, 50));
    ElemBase* element = nullptr;
    int index = -1;
    Vec3 position;
    m->pickTerminal(Vec3(0.3, 0, 0), element, index, position);
    EXPECT_EQ(element, cap);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(position, Vec3(0, 0, 50));
    Ary1d<ElemBase*> elements;
    Ary1d<int> indexes;
    Ary1d<Vec3> positions;
    m->pickTerminals(Vec3(0.3, 0.2, 0), elements, indexes, positions);
    ASSERT_EQ(indexes.size(), 2);
    EXPECT_EQ(indexes.at(1), 1);
    // On this plane the 50 in z separates point and terminal, so nothing is found and the outputs
    // are reset.
    m->workingPlane().setPlane(1); // YZ: x is the normal now, z counts
    m->pickTerminal(Vec3(0.3, 0, 0), element, index, position);
    EXPECT_EQ(element, nullptr);
    EXPECT_EQ(index, -1);
}

TEST_F(Picking, NodePickingToleranceFollowsGridAndScale) {
    MEnv::instance()->setDouble(MEnv::G_GRId_SIZE, 1e-6);
    // The node is 0.99 grid steps away in the plane. Scale 1.4 reaches it and 1.0 does not, so the
    // reach at scale 1.0 is less than a full step.
    Node* n = node(Node::kMechanical, Vec3(0.7e-6, 0.7e-6, 5.0));
    EXPECT_EQ(m->pickNode(Vec3(), 0, 1.4), n);
    EXPECT_EQ(m->pickNode(Vec3(), 1, 1.4), n);
    EXPECT_EQ(m->pickNode(Vec3(), 2, 1.4), nullptr) << "domain 2 takes electrical nodes only";
    EXPECT_EQ(m->pickNode(Vec3(), 0, 1.0), nullptr);
    EXPECT_EQ(m->pickNode3D(Vec3(), 0, 1.4), nullptr) << "the normal distance counts in 3-D";
    EXPECT_EQ(m->pickNode3D(Vec3(0, 0, 5.0), 1, 1.4), n);
    m->workingPlane().setPlane(1);
    EXPECT_EQ(m->pickNode(Vec3(), 0, 1.4), nullptr) << "on YZ the offset in z counts";
    EXPECT_EQ(m->findNodeAt(Vec3(0.7e-6, 0.7e-6, 5.0), 0), n);
    EXPECT_EQ(m->findNodeAt(Vec3(0.7e-6, 0.7e-6, 5.0), 2), nullptr);
}

TEST_F(Picking, BoxSelectionTakesDirectChildrenOnly) {
    ElemGroup* group = m->addGroup();
    FakeElem* inGroup = box(ElemType::ANCHOR, Vec3());
    m->rootGroup()->remove(inGroup);
    group->append(inGroup);
    FakeElem* outside = box(ElemType::ANCHOR, Vec3(100, 0, 0));
    // Its edge just meets the selection box at 19, and touching counts.
    FakeElem* touching = box(ElemType::ANCHOR, Vec3(24, 0, 0)); // box from 19 to 29
    // Both ends are outside, but the beam passes through the box and is taken.
    ElemBase* crossing = beam(Vec3(-50, 1, 0), Vec3(50, 1, 0));
    // The force starts outside at y = -40; its length of 30 brings it to y = -10, inside the box.
    FakeElem* force = box(ElemType::FORCE, Vec3(0, -40, 0), Vec3(0, 30, 0));
    m->addAccel();
    m->addWire();
    Ary1d<ElemBase*> out;
    m->elementsInBox(out, Vec3(-19, -19, -19), Vec3(19, 19, 19));
    std::vector<ElemBase*> taken(out.data(), out.data() + out.size());
    EXPECT_EQ(taken, (std::vector<ElemBase*>{touching, crossing, force}));
    (void)outside;
    // Given a group, the search covers that group's children instead of the root's, and the
    // earlier result is replaced.
    m->elementsInBox(out, Vec3(-19, -19, -19), Vec3(19, 19, 19), group);
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out.at(0), inGroup);
}

TEST_F(Picking, NodesInBoxGrowByHalfTheGrid) {
    MEnv::instance()->setDouble(MEnv::G_GRId_SIZE, 2.0);
    // Half of the grid size 2.0 moves the edge from 10 to 11, so 10.9 is inside and 11.1 is not.
    // The z of 99 plays no part on the XY plane.
    Node* inside = node(Node::kMechanical, Vec3(10.9, 0, 99));
    node(Node::kMechanical, Vec3(11.1, 0, 0));
    Node* electrical = node(Node::kElectrical, Vec3(0, 0, 0));
    Ary1d<Node*> out;
    m->nodesInBox(out, Vec3(-10, -10, 0), Vec3(10, 10, 0), 0);
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out.at(0), inside);
    EXPECT_EQ(out.at(1), electrical);
    // Domain 0 took both kinds of node; domain 1 leaves out the electrical one.
    m->nodesInBox(out, Vec3(-10, -10, 0), Vec3(10, 10, 0), 1);
    EXPECT_EQ(out.size(), 1);
}

TEST_F(Picking, ModelAndViewBounds) {
    Vec3 lo(9, 9, 9);
    Vec3 hi(9, 9, 9);
    m->updateModelBounds();
    EXPECT_FALSE(m->modelBoundsValid());
    // Without valid bounds the outputs are set to zero, whereas viewBounds() below leaves them
    // untouched.
    m->modelBounds(lo, hi);
    EXPECT_EQ(lo, Vec3());
    EXPECT_EQ(hi, Vec3());
    lo = hi = Vec3(9, 9, 9);
    m->viewBounds(lo, hi);
    EXPECT_EQ(lo, Vec3(9, 9, 9)) << "neither box: left as it was";

    m->setOutlineBounds(Vec3(-100, -100, 0), Vec3(100, 100, 0));
    m->viewBounds(lo, hi);
    EXPECT_EQ(lo, Vec3(-100, -100, 0));
    m->addPressure(); // no geometry: no contribution
    beam(Vec3(0, 0, -5), Vec3(300, 0, 5));
    // The bounds are not read from the elements on request; they have to be updated after the
    // model changes.
    m->updateModelBounds();
    ASSERT_TRUE(m->modelBoundsValid());
    m->modelBounds(lo, hi);
    EXPECT_EQ(lo, Vec3(0, 0, -5));
    EXPECT_EQ(hi, Vec3(300, 0, 5));
    // The view box encloses outline and model: x runs from the outline's -100 to the beam's 300,
    // and z comes from the beam alone.
    m->viewBounds(lo, hi);
    EXPECT_EQ(lo, Vec3(-100, -100, -5));
    EXPECT_EQ(hi, Vec3(300, 100, 5));
    m->clearOutline();
    m->viewBounds(lo, hi);
    EXPECT_EQ(lo, Vec3(0, 0, -5));
}

TEST_F(Picking, CountsByKindAndNetwork) {
    m->addCircRPlate();
    m->addRectRPlate();
    m->addCircRPlate();
    beam(Vec3(), Vec3(1, 0, 0));
    m->addPResistor(-1, ElemType::BEAM, 0);
    m->addCap();
    m->addGnd();
    m->addWire();
    m->addForce();
    EXPECT_EQ(m->elementCount(ElemType::CIRC_RPLATE), 2);
    EXPECT_EQ(m->elementCount(ElemType::ELEM_GROUP), 0);
    // Three plates, the beam and the force make 5. Nine elements were added but the two totals sum
    // to 8, so an element can belong to neither.
    EXPECT_EQ(m->mechanicalElementCount(), 5);
    EXPECT_EQ(m->electricalElementCount(), 3);
}

} // namespace
