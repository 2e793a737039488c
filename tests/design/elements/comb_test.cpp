/*
 * Checks how a comb turns its finger parameters into a size, terminals, messages and netlist text,
 * and how a dragged box is turned back into finger parameters. Tests that need exact numbers start
 * from one standard comb, owned by the manager, and change single parameters from there. Others
 * build combs directly to see what a new one starts with. The remembered defaults are shared by
 * later combs, so the tests that change them reset them before they end.
 */
#include "design/elements/comb.h"

#include "element_fixture.h"

#include "design/model/elem_types.h"
#include "design/model/variant_compat.h"

namespace {

class CombTest : public ElementTest {
protected:
    // L 100, OVERLAP 50, W 4, gaps 2, N 10, no bases, thicknesses 10, Z0 0.
    Comb* standard() {
        auto* comb = added<Comb>(manager, ElemType::COMB);
        // The order is that of the comb's parameter indices: overlap, two gaps, finger width and
        // finger length come first, then the finger count and the thicknesses, all 10, then zeros
        // for Z0 and the bases. Setting every one of these keeps remembered defaults out of the
        // result.
        const double values[] = {50, 2, 2, 4, 100, 10, 10, 10, 0, 0, 0, 0, 0};
        for (int i = 0; i < 13; ++i)
            comb->setParamValue(i, values[i], true);
        return comb;
    }
};

TEST_F(CombTest, size_from_the_finger_geometry) {
    Comb* comb = standard();
    // Along x two finger lengths share one overlap: 2 x 100 - 50 = 150. Along y a pitch is two
    // fingers and two gaps, 2 x 4 + 2 + 2 = 12, and ten pitches plus a closing finger give 10 x 12
    // + 4 = 124.
    EXPECT_TRUE(near(comb->size(), Vec3(150, 124, 10)));
    // The offset between the parts adds to the height by its magnitude, whichever way it points:
    // 10 + 3 here, 10 + 5 below.
    comb->setParamValue(Comb::kZ0, -3.0, true);
    EXPECT_DOUBLE_EQ(comb->size().z, 13.0);
    comb->setParamValue(Comb::kZ0, 5.0, true);
    EXPECT_DOUBLE_EQ(comb->size().z, 15.0);
    comb->setParamValue(Comb::kWB0, 20.0, true);
    EXPECT_DOUBLE_EQ(comb->size().x, 150.0) << "a base needs its width and its length";
    // Now the base counts: its width adds to x, 150 + 20 = 170, while y takes the larger of the
    // finger span 124 and the base length 200.
    comb->setParamValue(Comb::kLB0, 200.0, true);
    EXPECT_TRUE(near(comb->size(), Vec3(170, 200, 15)));
}

TEST_F(CombTest, terminals_sit_on_the_two_parts) {
    Comb* comb = standard();
    comb->setPosition(Vec3(0, 0, 0));
    EXPECT_TRUE(near(comb->terminalPosFlat(0), Vec3(-75, 0, 0)));
    EXPECT_TRUE(near(comb->terminalPosFlat(1), Vec3(75, 0, 0)));
    // Terminals 2 and 3 share the ends of the first two but sit a quarter of the width off the
    // axis: 124 / 4 = 31.
    EXPECT_TRUE(near(comb->terminalPosFlat(2), Vec3(-75, -31, 0)));
    EXPECT_TRUE(near(comb->terminalPosFlat(3), Vec3(75, -31, 0)));
    comb->setRotation(Vec3(0, 0, 90));
    EXPECT_TRUE(near(comb->terminalPosFlat(0), Vec3(0, -75, 0)));
    EXPECT_DOUBLE_EQ(comb->paramValue(Comb::kRotX + 2), 90.0);
    Vec3 min, max;
    comb->boundingBox(min, max);
    // Turned by 90 degrees, the half sizes 75 and 62 change places, and the point test below
    // follows the same turn.
    EXPECT_TRUE(near(min, Vec3(-62, -75, -5)));
    EXPECT_TRUE(near(max, Vec3(62, 75, 5)));
    EXPECT_TRUE(comb->contains(Vec3(61, 74, 0)));
    EXPECT_FALSE(comb->contains(Vec3(74, 61, 0)));
}

// The comb takes the box's length and as many fingers as fit across it: 40 x 200 gives
// N = floor((200 - 6.4) / 25.6) = 7, 185.6 across.
TEST_F(CombTest, box_drag_fills_unset_geometry_inside_the_box) {
    for (bool wide : {false, true}) {
        Comb comb(0, 1);
        // Both boxes must give the same comb, with the fingers stacked along the long side; the
        // wide box differs by the rotation of 90.
        const Vec3 corner = wide ? Vec3(200, 40, 0) : Vec3(40, 200, 0);
        comb.setFromBox(Vec3(0, 0, 0), corner, 0);
        EXPECT_TRUE(near(comb.rotation(), Vec3(0, 0, wide ? 90 : 0))) << wide;
        // The overlap is 3/4 of L, so the comb is 2L - 0.75L = 1.25L long and a box length of 40
        // gives L = 32. Finger width and gaps are L / 5 = 6.4, which makes the pitch 4 x 6.4 =
        // 25.6.
        EXPECT_DOUBLE_EQ(comb.paramValue(Comb::kL), 32.0);
        EXPECT_DOUBLE_EQ(comb.paramValue(Comb::kOverlap), 24.0);
        EXPECT_NEAR(comb.paramValue(Comb::kW), 6.4, 1e-12);
        EXPECT_NEAR(comb.paramValue(Comb::kGap0), 6.4, 1e-12);
        EXPECT_NEAR(comb.paramValue(Comb::kGap1), 6.4, 1e-12);
        EXPECT_DOUBLE_EQ(comb.paramValue(Comb::kN), 7.0);
        // The 200 side is not filled: 7 x 25.6 + 6.4 = 185.6, and the comb stays centred in the
        // box with the rest split between both ends.
        EXPECT_TRUE(near(comb.size(), Vec3(40, 185.6, comb.size().z)));
        EXPECT_TRUE(near(comb.position(), corner * 0.5));
    }
    // Bases count into the length; a box exactly as long as one pitch keeps its finger.
    Comb based(0, 2);
    for (int i : {Comb::kWB0, Comb::kWB1})
        based.setParamValue(i, 5.0, true);
    for (int i : {Comb::kLB0, Comb::kLB1})
        based.setParamValue(i, 20.0, true);
    // Fingers 60 - 2 x 5 long: L = 40, W = 8, pitch 32, so 8 + 3 x 32 = 104 holds 3.
    based.setFromBox(Vec3(0, 0, 0), Vec3(60, 104, 0), 0);
    EXPECT_DOUBLE_EQ(based.paramValue(Comb::kL), 40.0);
    EXPECT_DOUBLE_EQ(based.paramValue(Comb::kN), 3.0);
    // With the overlap at 3/4 of 40, the length adds up again: 2 x 40 - 30 + 2 x 5 = 60.
    EXPECT_NEAR(based.size().x, 60.0, 1e-9);
    EXPECT_NEAR(based.size().y, 104.0, 1e-9);
}

// A new comb is built from its box, whatever the comb remembered last had; its lengths read as
// the decimals they are, and an overlap past the fingers' length is refused.
TEST_F(CombTest, a_box_builds_the_comb_whatever_was_remembered) {
    Comb edited(0, 1);
    edited.setFromBox(Vec3(0, 0, 0), Vec3(30, 30, 0), 0);
    // An L of 100 fits none of the boxes below, so a comb that took over the remembered value
    // would show it.
    edited.setParamValue(Comb::kL, 100.0, true);
    Comb::rememberDefaults(edited);
    const struct {
        double length, width;
        const char *l, *w, *overlap;
    } boxes[] = {
        {30, 30, "24", "4.8", "18"}, {60, 60, "48", "9.6", "36"}, {45, 60, "36", "7.2", "27"}};
    for (const auto& box : boxes) {
        Comb comb(0, 2);
        comb.setFromBox(Vec3(0, 0, 0), Vec3(box.length, box.width, 0), 0);
        EXPECT_EQ(exactReal(comb.paramValue(Comb::kL)), QString::fromLatin1(box.l));
        EXPECT_EQ(exactReal(comb.paramValue(Comb::kW)), QString::fromLatin1(box.w));
        EXPECT_EQ(exactReal(comb.paramValue(Comb::kOverlap)), QString::fromLatin1(box.overlap));
        EXPECT_NEAR(comb.size().x, box.length, 1e-9);
        QString message;
        EXPECT_TRUE(comb.validate(message)) << message.toStdString();
        // Fingers overlapping by their whole length, or more, touch the other part's base.
        for (double beyond : {0.0, 1.0}) {
            comb.setParamValue(Comb::kOverlap, comb.paramValue(Comb::kL) + beyond, true);
            // The message is reused across both rounds, yet one sentence is expected each time, so
            // validate must replace the old text rather than add to it.
            EXPECT_FALSE(comb.validate(message));
            EXPECT_EQ(message, QStringLiteral("_Comb2: initial overlap in length direction must "
                                              "be less than finger length.\n"));
        }
    }
    Comb::resetDefaults();
}

TEST_F(CombTest, validation_messages) {
    Comb* comb = standard();
    QString message;
    EXPECT_TRUE(comb->validate(message));
    comb->setParamValue(Comb::kN, 0.5, true);
    comb->setParamValue(Comb::kOverlap, -1.0, true);
    comb->setParamValue(Comb::kW, 0.0, true);
    // A negative offset is allowed, so this value adds no line to the message. The other three are
    // reported in the order of validate's own checks, not in the order they were set.
    comb->setParamValue(Comb::kZ0, -4.0, true);
    EXPECT_FALSE(comb->validate(message));
    EXPECT_EQ(message,
              QStringLiteral(
                  "_Comb0: initial overlap in length direction: please enter a non-negative "
                  "value.\n"
                  "_Comb0: finger width: please enter a positive value.\n"
                  "_Comb0: number of fingers of structual part 2: please enter a value which is "
                  "over zero.\n"));
}

TEST_F(CombTest, card_and_model_card_golden_text) {
    Comb* comb = standard();
    comb->setMaterial(0, kPolySilicon);
    comb->setPosition(Vec3(0, 0, 0));
    connectAll(*comb);
    // Lengths are held in micrometres and written in metres, so T = 10 becomes 1e-05. The card
    // needs all four node names; with the first one dropped the text is empty.
    EXPECT_EQ(comb->netlistText(namesOf(*comb), 0, true),
              QStringLiteral("_Comb0 n0 n1 n2 n3 modelComb0 T=1e-05,1e-05 W=4e-06 L=0.0001 "
                             "GAP=2e-06,2e-06 OVERLAP=5e-05 Z0=0 N=10 WB=0,0 LB=0,0 RF1=0,0,0 "
                             "RF2=0,0,0 KF1=0,0,0 KF2=0,0,0 EULERANGLE=0,0,0\n"));
    EXPECT_TRUE(comb->netlistText(namesOf(*comb).mid(1), 0, true).isEmpty());
    comb->setFringeValid(false);
    // RELPERM is the comb's own setting, 1 by default, and not the 11.7 of its material; the
    // density does come from the material.
    EXPECT_EQ(comb->model().modelCard(0, true),
              QStringLiteral(".MODEL modelComb0 COMB DENSITY=2330 RELPERM=1 PRESSURE=101325 "
                             "VISCOS=1.85e-005 MEANPATH=6.5e-008 GASDENSITY=1.177 nofringe\n"));
    QStringList ports;
    const QString section = manager->electromechanicalSection(ports, true);
    EXPECT_TRUE(section.contains(QStringLiteral(".MODEL modelComb0 COMB ")));
    EXPECT_EQ(comb->outputCount(), 41);
    EXPECT_EQ(comb->outputExpression(27), QStringLiteral("@_Comb0[V]"));
    EXPECT_EQ(comb->outputExpression(40), QStringLiteral("@_Comb0[Z0]"));
    EXPECT_TRUE(comb->outputExpression(41).isEmpty());
}

TEST_F(CombTest, defaults_copies_and_remembering) {
    Comb fresh(0, 1);
    EXPECT_DOUBLE_EQ(fresh.paramValue(Comb::kT0), 10.0);
    EXPECT_EQ(fresh.relPerm(), QVariant(1.0));
    EXPECT_FALSE(fresh.fringeValid()) << "FRINGE_VALId is 0 by default";
    Comb* comb = standard();
    comb->setRelPerm(QVariant(3.0));
    expectCopiesFaithful(*comb);
    Comb other(*comb);
    // The copy has a damper of its own: were it shared, this change would reach both combs and
    // they would still compare equal.
    other.damper()->setViscosValid(true);
    EXPECT_FALSE(equalElements(&other, comb, 0));
    assignElement(comb, &other);
    EXPECT_TRUE(equalElements(&other, comb, 0));
    Comb::rememberDefaults(*comb);
    EXPECT_DOUBLE_EQ(Comb(0, 5).paramValue(Comb::kL), 100.0);
    EXPECT_EQ(Comb(0, 5).relPerm(), QVariant(3.0));
    // L goes back to 0, the unset state, and the values remembered above no longer reach combs
    // made by later tests.
    Comb::resetDefaults();
    EXPECT_DOUBLE_EQ(Comb(0, 6).paramValue(Comb::kL), 0.0);
}

} // namespace
