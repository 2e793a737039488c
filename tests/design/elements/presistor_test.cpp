/*
 * Tests resistors laid on the top face of a beam: their starting size, the place of their
 * terminals, their coefficients, cards and copies. The helpers add a beam 10 wide and 2 thick and
 * have the manager put a resistor on it. Place and direction come from the beam through the stored
 * surface, so once that surface names a plate, changing the angle no longer moves the terminals.
 */
#include "design/elements/beam.h"
#include "design/elements/presistor.h"

#include "element_fixture.h"

#include "design/model/elem_types.h"

namespace {

class PResistorTest : public ElementTest {
protected:
    Beam* beam(const Vec3& end) {
        auto* b = added<Beam>(manager, ElemType::BEAM);
        b->setFromBox(Vec3(0, 0, 0), end, 0);
        b->setWidthThickness(10.0, 2.0);
        return b;
    }
    // The beam must be in the manager, since only its id is handed over.
    PResistor* on(const Beam* b) {
        return static_cast<PResistor*>(manager->addPResistor(-1, ElemType::BEAM, b->id()));
    }
};

TEST_F(PResistorTest, added_resistor_is_sized_from_its_beam) {
    Beam* b = beam(Vec3(100, 0, 0));
    PResistor* r = on(b);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name(), QStringLiteral("_PRes0"));
    // Thickness, width and length start at a tenth of the beam's 2, 10 and 100, and the position
    // across is half the width. The terminals lie half the resistor's thickness below the top: 1 -
    // 0.1 = 0.9.
    EXPECT_DOUBLE_EQ(r->paramValue(PResistor::kT), 0.2);
    EXPECT_DOUBLE_EQ(r->paramValue(PResistor::kW), 1.0);
    EXPECT_DOUBLE_EQ(r->paramValue(PResistor::kL), 10.0);
    EXPECT_DOUBLE_EQ(r->paramValue(PResistor::kPosY), 5.0);
    EXPECT_EQ(r->surface(), Surface(ElemType::BEAM, b->id(), 0));
    EXPECT_TRUE(near(r->terminalPosFlat(0), Vec3(0, 0, 0.9)));
    EXPECT_EQ(manager->addPResistor(-1, ElemType::RECT_RPLATE, 0), nullptr);
    EXPECT_EQ(r->outputCount(), 11);
    EXPECT_EQ(r->outputExpression(2), QStringLiteral("@_PRes0[PIL]"));
    EXPECT_EQ(r->outputExpression(10), QStringLiteral("@_PRes0[ANGLE]"));
    QString message;
    EXPECT_TRUE(r->validate(message));
}

TEST_F(PResistorTest, terminals_lie_in_the_beam_top_face) {
    PResistor* r = on(beam(Vec3(100, 0, 0)));
    // Position 3 across is counted from the -y edge at -5, giving y -2. The second terminal lies
    // the length 20 further on, at x 25, or at y 18 after the turn by 90 degrees.
    const double values[] = {0.2, 1.0, 20.0, 5.0, 3.0, 0.0};
    for (int i = 0; i < 6; ++i)
        r->setParamValue(i, values[i], true);
    Vec3 plus, minus;
    r->endPoints(plus, minus);
    EXPECT_TRUE(near(plus, Vec3(5, -2, 0.9)));
    EXPECT_TRUE(near(minus, Vec3(25, -2, 0.9)));
    r->setParamValue(PResistor::kAngle, 90.0, true);
    EXPECT_TRUE(near(r->terminalPosFlat(1), Vec3(5, 18, 0.9)));
    r->setSurface(Surface(ElemType::RECT_RPLATE, 0, 0));
    r->setParamValue(PResistor::kAngle, 0.0, true);
    EXPECT_TRUE(near(r->terminalPosFlat(1), Vec3(5, 18, 0.9))) << "no beam: nothing moves";
}

TEST_F(PResistorTest, coefficients_from_direction_face_and_crystal_axes) {
    struct Case {
        Vec3 end;
        int material;
        double pil;
        double pit;
    };
    const SolidValues& si = materials.solids[kSilicon].values;
    // Along x, pi11 and pi12 are used as they stand; at 45 degrees half of pi44 is added for pil
    // and taken away for pit. Polysilicon gets zeros.
    const Case cases[] = {
        {{100, 0, 0}, kSilicon, si.pi11, si.pi12},
        {{100, 100, 0},
         kSilicon,
         (si.pi11 + si.pi12 + si.pi44) / 2,
         (si.pi11 + si.pi12 - si.pi44) / 2},
        {{100, 0, 0}, kPolySilicon, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        PResistor* r = on(beam(c.end));
        r->setMaterial(0, c.material);
        r->updateCoefficients();
        EXPECT_NEAR(r->model().pil, c.pil, 1e-20);
        EXPECT_NEAR(r->model().pit, c.pit, 1e-20);
    }
}

TEST_F(PResistorTest, card_and_model_card_golden_text) {
    PResistor* r = on(beam(Vec3(100, 0, 0)));
    r->setMaterial(0, kSilicon);
    connectAll(*r);
    EXPECT_EQ(r->netlistText(namesOf(*r), 0, true),
              QStringLiteral("_PRes0 _Beam0 n0 n1 modelPRes0 L=1e-05 W=1e-06 T=2e-07 ANGLE=0 "
                             "POSI=0,5e-06\n"));
    EXPECT_TRUE(r->netlistText(namesOf(*r).mid(1), 0, true).isEmpty());
    QStringList ports;
    const QString section = manager->electromechanicalSection(ports, true);
    EXPECT_TRUE(section.contains(
        QStringLiteral(".MODEL modelPRes0 PR RESISTIVITY=0.078 PIT=-1.1e-11 PIL=6.6e-11\n")))
        << section.toStdString();
    // Index 99 gives no resistivity to write, so that entry is left out, while PIT and PIL keep
    // the values stored before.
    r->setMaterial(0, 99);
    EXPECT_EQ(r->model().modelCard(2, true),
              QStringLiteral(".MODEL modelPRes2 PR PIT=-1.1e-11 PIL=6.6e-11\n"));
}

TEST_F(PResistorTest, copies_compare_terminals_model_and_surface) {
    PResistor* r = on(beam(Vec3(100, 0, 0)));
    expectCopiesFaithful(*r);
    PResistor other(*r);
    other.setEndPoints(Vec3(1, 1, 1), Vec3(2, 2, 2));
    EXPECT_FALSE(equalElements(&other, r, 0));
    assignElement(r, &other);
    EXPECT_TRUE(equalElements(&other, r, 0));
    // Same beam, other face: that alone makes the two differ.
    other.setSurface(Surface(ElemType::BEAM, 0, 1));
    EXPECT_FALSE(equalElements(&other, r, 0));
    PResistor::rememberDefaults(other);
    EXPECT_DOUBLE_EQ(PResistor(0, 7).paramValue(PResistor::kL), 10.0);
    // Defaults outlive the test, so a resistor with zeros and material 0 is remembered last.
    PResistor pristine(-1, -1);
    for (int i = 0; i < PResistor::kParamCount; ++i)
        pristine.setParam(i, QVariant(0.0), false);
    pristine.setMaterial(0, 0);
    PResistor::rememberDefaults(pristine);
}

} // namespace
