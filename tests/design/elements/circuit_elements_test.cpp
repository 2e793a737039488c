/*
 * Exercises the capacitor, resistor, ground, wire and voltage source through their geometry,
 * netlist lines and output expressions. Geometry is set as a box or a size and read back through
 * terminal positions, point tests and bounds. Expected netlist text is built from the id the
 * manager gave the element. A ground's remembered defaults outlive the test that set them, so the
 * test class puts plain ones back afterwards.
 */
#include "design/elements/circuit_elements.h"
#include "design/elements/vsrc.h"

#include "element_fixture.h"

namespace {

class CircuitElementsTest : public ElementTest {
protected:
    // The base class restores the damper's defaults but not the ground's. Without this step the
    // thickness 7 remembered by the ground test would seed grounds in later tests.
    void TearDown() override {
        Gnd pristine(-1, -1);
        pristine.setSize(Vec3(40, 40, 1));
        pristine.setRotation(Vec3());
        Gnd::rememberDefaults(pristine);
        ElementTest::TearDown();
    }
};

TEST_F(CircuitElementsTest, capacitor_box_from_a_drag_on_each_plane) {
    auto* cap = added<Cap>(manager, ElemType::CAP);
    // The middle of the box becomes the position and its spans the size. The terminals are the
    // middles of the two edges across y: 10 + 10 and 10 - 10 at x = 20.
    cap->setFromBox(Vec3(0, 0, 5), Vec3(40, 20, 5), 0);
    EXPECT_TRUE(near(cap->position(), Vec3(20, 10, 5)));
    EXPECT_TRUE(near(cap->size(), Vec3(40, 20, 1)));
    EXPECT_TRUE(near(cap->rotation(), Vec3(0, 0, 0)));
    EXPECT_TRUE(near(cap->terminalPosFlat(0), Vec3(20, 20, 5)));
    EXPECT_TRUE(near(cap->terminalPosFlat(1), Vec3(20, 0, 5)));

    // On plane 1 the box is flat in x: its 40 along y becomes the local width and its 20 along z
    // the local height. The rotation carries local x to y and local y to z, so terminal 0, half
    // the height up in local y, ends 10 above the centre in z.
    cap->setFromBox(Vec3(5, 0, 0), Vec3(5, 40, 20), 1);
    EXPECT_TRUE(near(cap->size(), Vec3(40, 20, 1)));
    EXPECT_TRUE(near(cap->rotation(), Vec3(90, 0, 90)));
    EXPECT_TRUE(near(cap->terminalPosFlat(0), cap->position() + Vec3(0, 0, 10), 1e-9));
    EXPECT_TRUE(cap->isRotated());

    auto* res = added<Res>(manager, ElemType::RES);
    res->setSize(Vec3(40, 20, 1));
    res->setPosition(Vec3(100, 0, 0));
    // A resistor's terminals lie along its length instead: 100 - 20 and 100 + 20.
    EXPECT_TRUE(near(res->terminalPosFlat(0), Vec3(80, 0, 0)));
    EXPECT_TRUE(near(res->terminalPosFlat(1), Vec3(120, 0, 0)));
}

TEST_F(CircuitElementsTest, point_test_and_bounds) {
    Res res(-1, 1);
    res.setSize(Vec3(40, 20, 2));
    EXPECT_TRUE(res.contains(Vec3(20, 10, 1)));
    // The edge has a small tolerance: 5e-7 past the half length of 20 still counts as inside, 0.01
    // past it does not.
    EXPECT_TRUE(res.contains(Vec3(20 + 5e-7, 0, 0)));
    EXPECT_FALSE(res.contains(Vec3(20.01, 0, 0)));
    res.setRotation(Vec3(0, 0, 90));
    EXPECT_TRUE(res.contains(Vec3(0, 19, 0)));
    EXPECT_FALSE(res.contains(Vec3(19, 0, 0)));
    Vec3 min, max;
    res.boundingBox(min, max);
    EXPECT_TRUE(near(min, Vec3(-10, -20, -1)));
    EXPECT_TRUE(near(max, Vec3(10, 20, 1)));
}

TEST_F(CircuitElementsTest, circuit_lines_and_outputs) {
    auto* cap = added<Cap>(manager, ElemType::CAP);
    auto* res = added<Res>(manager, ElemType::RES);
    cap->setParam(0, QStringLiteral("1e-12"), false);
    const QStringList two = {QStringLiteral("n5"), QStringLiteral("0")};
    EXPECT_TRUE(
        sameCard(cap->circuitLine(two, true), QStringLiteral("C%1 n5 0 1e-12\n").arg(cap->id())));
    // The node names must number two; one or three give an empty line rather than a partial card.
    EXPECT_TRUE(cap->circuitLine(two.mid(1), true).isEmpty());
    EXPECT_TRUE(cap->circuitLine(two + QStringList{QStringLiteral("x")}, true).isEmpty());
    QString error;
    ASSERT_NE(GVarManager::instance()->add(QStringLiteral("r0"), QStringLiteral("2000"), error),
              nullptr);
    res->setParam(0, QStringLiteral("r0*2"), false);
    EXPECT_TRUE(
        sameCard(kindCard(*res, two, true), QStringLiteral("R%1 n5 0 {r0*2}\n").arg(res->id())));
    // Without formulas the value is worked out through the variable: 2000 * 2 = 4000.
    EXPECT_TRUE(
        sameCard(kindCard(*res, two, false), QStringLiteral("R%1 n5 0 4000\n").arg(res->id())));
    EXPECT_EQ(cap->outputExpression(0), QStringLiteral("@C%1[I]").arg(cap->id()));
    EXPECT_EQ(res->outputExpression(1), QStringLiteral("@R%1[P]").arg(res->id()));
    EXPECT_TRUE(cap->outputExpression(2).isEmpty());
    EXPECT_EQ(cap->paramKey(0), QStringLiteral("c"));
    EXPECT_EQ(res->paramUnit(0), UNIT_OHM);
    EXPECT_TRUE(res->paramKey(1).isNull());
    EXPECT_EQ(cap->name(), QStringLiteral("C%1").arg(cap->id()));
}

TEST_F(CircuitElementsTest, ground_remembers_thickness_and_moves_its_node) {
    auto* gnd = added<Gnd>(manager, ElemType::GND);
    EXPECT_TRUE(near(gnd->size(), Vec3(40, 40, 1)));
    gnd->setSize(Vec3(40, 40, 7));
    Gnd::rememberDefaults(*gnd);
    auto* next = added<Gnd>(manager, ElemType::GND);
    EXPECT_DOUBLE_EQ(next->size().z, 7.0);
    next->setFromBox(Vec3(0, 0, 0), Vec3(20, 20, 0), 0);
    EXPECT_DOUBLE_EQ(next->size().z, 7.0);
    EXPECT_TRUE(near(next->terminalPosFlat(0), Vec3(10, 20, 0)));
    connectAll(*next);
    next->setPosition(Vec3(100, 100, 0));
    // The node was made at the terminal's old place, (10, 20, 0). After this call it is at the new
    // one, half the height of 20 above the centre: 100 + 10 = 110.
    next->updateNodePosition();
    EXPECT_TRUE(near(manager->findNode(next->terminalNodeFlat(0))->position(), Vec3(100, 110, 0)));
}

TEST_F(CircuitElementsTest, wire_net_index_through_the_classes) {
    auto* wire = added<Wire>(manager, ElemType::WIRE);
    EXPECT_EQ(wire->netIndex(), -1);
    elementClasses().setWireNetIndex(*wire, 4);
    EXPECT_EQ(wire->netIndex(), 4);
    expectCopiesFaithful(*wire);
}

TEST_F(CircuitElementsTest, voltage_source_lines_and_outputs) {
    auto* v = added<Vsrc>(manager, ElemType::VSRC);
    const int id = v->id();
    const QStringList two = {QStringLiteral("n7"), QStringLiteral("0")};
    EXPECT_TRUE(sameCard(v->circuitLine(two), QStringLiteral("V%1 n7 0 DC 0\n").arg(id)));
    EXPECT_TRUE(v->circuitLine(two.mid(1)).isEmpty());
    EXPECT_EQ(v->outputCount(), 4);
    EXPECT_EQ(v->outputExpression(0), QStringLiteral("I(V%1)").arg(id));
    EXPECT_EQ(v->outputExpression(2), QStringLiteral("@V%1[V]").arg(id));
    EXPECT_EQ(v->outputExpression(3), QStringLiteral("@V%1[DC]").arg(id));
    EXPECT_EQ(v->outputLabel(1), QStringLiteral("power"));
    v->setSourceType(Source::SIN);
    v->setParam(1, QVariant(1.0), false);
    v->setParam(2, QVariant(1000.0), false);
    EXPECT_TRUE(
        sameCard(kindCard(*v, two, true), QStringLiteral("V%1 n7 0 SIN(0 1 1000 0 0)\n").arg(id)));
    // A formula source is written as a B element, so the letter changes in the output expressions
    // too, and the outputs drop from four to three.
    v->setSourceType(Source::FORMULA);
    v->setParam(0, QStringLiteral(" 1+2 "), false);
    EXPECT_TRUE(sameCard(v->circuitLine(two), QStringLiteral("B%1 n7 0 V=1+2\n").arg(id)));
    EXPECT_EQ(v->outputCount(), 3);
    EXPECT_EQ(v->outputExpression(0), QStringLiteral("@B%1[I]").arg(id));
    // Back on DC the value reads 0, not the formula text set a few lines above.
    v->setSourceType(Source::DC);
    EXPECT_TRUE(sameCard(v->circuitLine(two), QStringLiteral("V%1 n7 0 DC 0\n").arg(id)));

    v->setFromBox(Vec3(0, 0, 0), Vec3(20, 40, 0), 0);
    EXPECT_TRUE(near(v->terminalPosFlat(0), Vec3(10, 40, 0)));
    Vsrc copy(*v);
    copy.setName(QStringLiteral("renamed"));
    EXPECT_FALSE(equalElements(&copy, v, 0));
    copy.setName(v->name());
    EXPECT_TRUE(equalElements(&copy, v, 0));
    copy.setSize(Vec3(20, 41, 1));
    EXPECT_FALSE(equalElements(&copy, v, 0));
}

} // namespace
