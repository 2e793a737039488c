/*
 * Checks the plate element with a terminal at each corner: its geometry, netlist card, model card,
 * validation, copying and remembered thickness. Most tests draw a plate centred on the origin, so
 * expected corners are plain half sizes. The card tests connect the terminals to nodes before
 * asking for text, because the card is built from the node names. Sizes go on the element's own
 * card, and material and gas on a model card that similar plates share.
 */
#include "design/elements/eplate.h"
#include "design/elements/rect_rplate.h"

#include "element_fixture.h"

#include "design/model/elem_types.h"

namespace {

class EPlateTest : public ElementTest {
protected:
    EPlate* plate(double l = 4.0, double w = 2.0) {
        auto* p = added<EPlate>(manager, ElemType::EPLATE);
        p->setFromBox(Vec3(-l / 2, -w / 2, 0), Vec3(l / 2, w / 2, 0), 0);
        return p;
    }
};

TEST_F(EPlateTest, corner_terminals_in_order_and_turning_with_the_plate) {
    EPlate* p = plate();
    EXPECT_EQ(p->name(), QStringLiteral("_EPlate0"));
    EXPECT_TRUE(near(p->size(), Vec3(4, 2, 10)));
    // The corners run clockwise seen from +z, starting at the lowest x and y. The order is also
    // that of the node names on the card.
    const Vec3 corners[] = {{-2, -1, 0}, {-2, 1, 0}, {2, 1, 0}, {2, -1, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(p->terminalPosFlat(i), corners[i])) << i;
    p->setRotation(Vec3(0, 0, 90));
    // A quarter turn maps (x, y) to (-y, x), so the corner (-2, -1) moves to (1, -2).
    EXPECT_TRUE(near(p->terminalPosFlat(0), Vec3(1, -2, 0)));
    EXPECT_TRUE(near(p->terminalPosFlat(1), Vec3(-1, -2, 0)));
    EXPECT_DOUBLE_EQ(p->paramValue(8), 90.0);
    EXPECT_TRUE(p->contains(Vec3(0.9, 1.9, 0)));
    EXPECT_FALSE(p->contains(Vec3(1.9, 0.9, 0)));
    Vec3 min, max;
    p->boundingBox(min, max);
    EXPECT_TRUE(near(min, Vec3(-1, -2, -5)));
    EXPECT_TRUE(near(max, Vec3(1, 2, 5)));
    EXPECT_EQ(p->outputCount(), 3);
    EXPECT_EQ(p->outputExpression(2), QStringLiteral("@_EPlate0[T]"));
    EXPECT_TRUE(p->outputExpression(3).isEmpty());
}

TEST_F(EPlateTest, card_and_model_card_golden_text) {
    EPlate* a = plate();
    EPlate* b = plate(6.0, 2.0);
    auto* rigid = added<RectRPlate>(manager, ElemType::RECT_RPLATE);
    rigid->setFromBox(Vec3(0, 0, 0), Vec3(4, 2, 0), 0);
    for (ElemBase* e : std::initializer_list<ElemBase*>{a, b, rigid}) {
        e->setMaterial(0, kPolySilicon);
        connectAll(*e);
    }
    a->damper()->setViscosValid(true);
    b->damper()->setViscosValid(true);
    EXPECT_EQ(a->netlistText(namesOf(*a), 0, true),
              QStringLiteral("_EPlate0 n0 n1 n2 n3 modelEPlate0 L=4e-06 W=2e-06 T=1e-05 "
                             "AIRGAP=0,0 EULERANGLE=0,0,0\n"));
    EXPECT_TRUE(a->netlistText(namesOf(*a).mid(0, 3), 0, true).isEmpty());
    const QString section = manager->mechanicalSection(true);
    // Two plates of different length yield one model card, since they agree in material and gas.
    EXPECT_EQ(section.count(QStringLiteral(".MODEL modelEPlate")), 1);
    EXPECT_TRUE(section.contains(
        QStringLiteral(".MODEL modelEPlate0 EPLATE DENSITY=2330 YOUNG=1.69e+11 POISSON=0.3 "
                       "PRESSURE=101325 VISCOS=1.85e-005 MEANPATH=6.5e-008 GASDENSITY=1.177\n")));
    EXPECT_TRUE(section.contains(QStringLiteral(".MODEL modelPlate0 RPLATE ")));
    a->setMaterial(0, kSilicon);
    // The cubic material leaves density, Young's modulus and Poisson's ratio off the card, so just
    // the gas part remains. The first argument becomes the number in the model name.
    EXPECT_EQ(a->model().modelCard(1, true),
              QStringLiteral(".MODEL modelEPlate1 EPLATE PRESSURE=101325 VISCOS=1.85e-005 "
                             "MEANPATH=6.5e-008 GASDENSITY=1.177\n"));
}

TEST_F(EPlateTest, validation_and_copies) {
    EPlate empty(0, 5);
    QString message;
    EXPECT_FALSE(empty.validate(message));
    // Length and width start unset and are both reported in one pass. The thickness isn't, because
    // it starts from a default.
    EXPECT_EQ(message, QStringLiteral("_EPlate5: length: please enter a positive value.\n"
                                      "_EPlate5: width: please enter a positive value.\n"));
    EPlate* p = plate();
    EXPECT_TRUE(p->validate(message));
    expectCopiesFaithful(*p);
    EPlate other(*p);
    other.setSelected(1);
    EXPECT_TRUE(equalElements(&other, p, 1)) << "the selection is never compared";
    // Coefficients count in equality, and the copy's damper is separate, so p is unchanged until
    // the assignment below.
    other.damper()->setKf(2, QVariant(3.0));
    EXPECT_FALSE(equalElements(&other, p, 0));
    assignElement(p, &other);
    EXPECT_TRUE(equalElements(&other, p, 0));
}

TEST_F(EPlateTest, remembered_thickness_is_the_size_along_the_plane_normal) {
    manager->workingPlane().setPlane(1);
    EPlate p(0, 1);
    p.setSize(Vec3(7, 2, 3));
    EPlate::rememberDefaults(p);
    // The plane is switched back before the next plate is made, which shows that the thickness was
    // picked when it was remembered: plane 1 has its normal along x, so 7 was taken from (7, 2,
    // 3).
    manager->workingPlane().setPlane(0);
    EXPECT_DOUBLE_EQ(EPlate(0, 2).paramValue(5), 7.0);
    // Brings the thickness back to 10, and keeps the remembered 7 from reaching plates made in
    // later tests.
    EPlate::resetDefaults();
    EXPECT_DOUBLE_EQ(EPlate(0, 3).paramValue(5), 10.0);
}

} // namespace
