/*
 * Checks the damping settings of an element and the gas part of its model card. Two flags choose
 * what a damper writes: zero coefficients, air gaps or the coefficients that were set, in a layout
 * that depends on the element kind. Gaps are normalised when stored, and scaled from micrometres
 * to metres when written. Remembered settings seed dampers of other kinds as well, and equality
 * looks at the stored values.
 */
#include "design/elements/damper.h"

#include "element_fixture.h"

#include "design/model/elem_types.h"
#include "design/model/element_kind.h"

#include <memory>

namespace {

class DamperTest : public ElementTest {};

TEST_F(DamperTest, damping_items_by_kind_and_mode) {
    struct Case {
        int kind;
        bool viscos;
        bool coefficients;
        const char* text;
    };
    // With both flags off the coefficients are written as zeros, although the loop below has set
    // them. The first flag alone switches to air gaps, as many as the kind has faces for: four for
    // a beam, two for an EPLATE, one for a comb, six for a RECT_RPLATE. With both on, the
    // coefficients win.
    const Case cases[] = {
        {ElemType::BEAM, false, false, " RF=0,0,0,0,0,0 KF=0,0,0,0,0,0"},
        {ElemType::COMB, false, false, " RF1=0,0,0 RF2=0,0,0 KF1=0,0,0 KF2=0,0,0"},
        {ElemType::BEAM, true, false, " AIRGAP=0,0,0,0"},
        {ElemType::LBEAM, true, false, " AIRGAP=0,0,0,0"},
        {ElemType::EPLATE, true, false, " AIRGAP=0,0"},
        {ElemType::COMB, true, false, " AIRGAP=0"},
        {ElemType::RECT_RPLATE, true, false, " AIRGAP=0,0,0,0,0,0"},
        {ElemType::BEAM, true, true, " RF=1,2,3,4,5,6 KF=7,8,9,10,11,12"},
        {ElemType::COMB, true, true, " RF1=1,2,3 RF2=1,2,3 KF1=7,8,9 KF2=7,8,9"},
    };
    // Each element's own damper, as its class makes it.
    auto damperOf = [](int kind) {
        std::unique_ptr<ElemBase> element(elementKind(kind)->create(0, 0));
        // The damper is returned by value because the element that owns it is destroyed when the
        // lambda ends.
        return *element->damper();
    };
    for (const Case& c : cases) {
        Damper damper = damperOf(c.kind);
        damper.setViscosValid(c.viscos);
        damper.setDampCoefValid(c.coefficients);
        for (int i = 0; i < Damper::kSlots; ++i) {
            // A comb gets slots 0 to 2, and its text repeats them for both parts, as in RF1=1,2,3
            // RF2=1,2,3.
            if (c.kind != ElemType::COMB || i < 3) {
                damper.setRf(i, QVariant(double(i + 1)));
                damper.setKf(i, QVariant(double(i + 7)));
            }
        }
        EXPECT_EQ(damper.dampingText(true), QString::fromLatin1(c.text)) << c.kind;
    }
}

TEST_F(DamperTest, air_gaps_near_zero_become_empty_and_are_written_as_zero) {
    Damper damper(ElemType::BEAM, 4);
    damper.setViscosValid(true);
    damper.setAirGap(0, QVariant(1e-7));
    damper.setAirGap(1, QVariant(2e-6));
    damper.setAirGap(2, QVariant(QStringLiteral("g*2")));
    // A negative gap is left out of the text, so the lists below have three entries and not four.
    damper.setAirGap(3, QVariant(-1.0));
    QString error;
    GVarManager::instance()->add(QStringLiteral("g"), QStringLiteral("3"), error);
    EXPECT_EQ(damper.airGap(0), QVariant(QStringLiteral("")));
    // A formula can't be scaled in advance, so the factor is written into the braces. Evaluated
    // with g = 3 it gives 3 * 2 * 1e-06 = 6e-06.
    EXPECT_EQ(damper.dampingText(true), QStringLiteral(" AIRGAP=0,2e-12,{(g*2) * 1e-06}"));
    EXPECT_EQ(damper.dampingText(false), QStringLiteral(" AIRGAP=0,2e-12,6e-06"));
    // Index 6 is past a beam's faces and reads as the number 0, unlike a stored zero gap, which
    // reads as an empty string.
    EXPECT_EQ(damper.airGap(6), QVariant(0.0));
    // A new damper holds its zero gaps in the same form, so a reread one compares equal.
    Damper fresh(ElemType::BEAM, 4);
    Damper reread(ElemType::BEAM, 4);
    reread.setAirGap(0, QVariant(QStringLiteral("0")));
    EXPECT_EQ(fresh.airGap(0), QVariant(QStringLiteral("")));
    EXPECT_TRUE(fresh == reread);
}

TEST_F(DamperTest, gas_part_of_model_cards) {
    ModelDamper air(ElemType::BEAM);
    EXPECT_EQ(air.cardText(true), QStringLiteral(" PRESSURE=101325 VISCOS=1.85e-005 "
                                                 "MEANPATH=6.5e-008 GASDENSITY=1.177"));
    ModelDamper nitrogen(ElemType::BEAM);
    nitrogen.setGas(kNitrogen);
    // Pressure given as text is written as a plain number, 1e3 as 1000.
    nitrogen.setPressure(QVariant(QStringLiteral("1e3")));
    EXPECT_EQ(nitrogen.cardText(true),
              QStringLiteral(" PRESSURE=1000 VISCOS=1.76e-05 MEANPATH=6.7e-08 GASDENSITY=1.16"));
    EXPECT_FALSE(air == nitrogen);
    EXPECT_FALSE(ModelDamper(ElemType::BEAM) == ModelDamper(ElemType::COMB));
}

TEST_F(DamperTest, only_a_negative_pressure_fails_and_only_while_damping_is_on) {
    Damper damper(ElemType::BEAM, 4);
    QString message;
    damper.setPressure(QVariant(-1.0));
    EXPECT_TRUE(damper.validate(message));
    damper.setViscosValid(true);
    EXPECT_FALSE(damper.validate(message));
    EXPECT_EQ(message, QStringLiteral("pressure: please enter non-negative value."));
    damper.setPressure(QVariant(0.0));
    message.clear();
    EXPECT_TRUE(damper.validate(message));
}

TEST_F(DamperTest, remembered_settings_seed_every_kind_but_keep_faces_a_kind_lacks) {
    Damper beam(ElemType::BEAM);
    beam.setViscosValid(true);
    beam.setAirGap(0, QVariant(5.0));
    beam.setPressure(QVariant(500.0));
    Damper::rememberDefaults(beam);
    Damper plate(ElemType::RECT_RPLATE);
    EXPECT_TRUE(plate.viscosValid());
    // The gap of 5 comes from the beam. A beam has four faces, so the plate's last two have
    // nothing to take over and stay 0.
    EXPECT_EQ(plate.dampingText(true), QStringLiteral(" AIRGAP=5e-06,0,0,0,0,0"));
    EXPECT_EQ(plate.pressure(), QVariant(500.0));
}

TEST_F(DamperTest, equality_covers_values_flags_and_gas) {
    Damper a(ElemType::BEAM);
    Damper b(a);
    EXPECT_TRUE(a == b);
    b.setKf(5, QVariant(1.0));
    EXPECT_FALSE(a == b);
    // Assigning first undoes the coefficient change, so the gas is the one difference left to
    // detect.
    b = a;
    b.setGas(kNitrogen);
    EXPECT_FALSE(a == b);
}

} // namespace
