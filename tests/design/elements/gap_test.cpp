/*
 * Tests the gaps that join two beams or two plates: geometry taken from the electrodes, text for
 * the simulator, remembered defaults, copying and comparing. Tests place electrodes with beam()
 * and plate(), then either have the manager create a registered gap or build one directly and call
 * computeWithElectrodes() for its result code. The codes pinned here are 0 for a usable gap, 1 for
 * beams too close and 2 for electrodes out of parallel. Lengths reach the cards multiplied by
 * 1e-6.
 */
#include "design/elements/beam.h"
#include "design/elements/beam_gap.h"
#include "design/elements/rect_rplate.h"
#include "design/elements/rplate_gap.h"

#include "element_fixture.h"

#include "design/model/elem_types.h"

#include <cmath>

namespace {

class GapTest : public ElementTest {
protected:
    // No section is set, so the expected numbers rest on the default 10 by 10, with 5 on each side
    // of the line from start to end.
    Beam* beam(const Vec3& start, const Vec3& end) {
        auto* b = added<Beam>(manager, ElemType::BEAM);
        b->setFromBox(start, end, 0);
        return b;
    }
    RectRPlate* plate(const Vec3& corner1, const Vec3& corner2, double angle = 0.0) {
        auto* p = added<RectRPlate>(manager, ElemType::RECT_RPLATE);
        p->setFromBox(corner1, corner2, 0);
        p->setRotation(Vec3(0, 0, angle));
        return p;
    }
    // A registered gap between two elements, or null when refused.
    Gap* gapBetween(const ElemBase* a, const ElemBase* b) {
        // Both elements must already be in the manager, which receives only their type and id. The
        // id -1 leaves the choice to the manager, so a test's first gap is _Gap0.
        return static_cast<Gap*>(manager->addGap(-1, a->type(), a->id(), b->type(), b->id()));
    }
};

TEST_F(GapTest, beams_side_by_side_give_the_gap_between_their_faces) {
    Beam* a = beam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    Beam* b = beam(Vec3(0, 20, 0), Vec3(100, 20, 0));
    Gap* gap = gapBetween(a, b);
    ASSERT_NE(gap, nullptr);
    EXPECT_NE(dynamic_cast<BeamGap*>(gap), nullptr);
    EXPECT_EQ(gap->level(), ModelGap::kLargeDeflection);
    EXPECT_TRUE(near(gap->position(), Vec3(50, 10, 0)));
    EXPECT_TRUE(near(gap->size(), Vec3(100, 10, 0)));
    EXPECT_DOUBLE_EQ(gap->paramValue(0), 10.0);
    EXPECT_DOUBLE_EQ(gap->paramValue(1), 0.0);
    EXPECT_EQ(gap->facing(0), 2);
    EXPECT_TRUE(near(gap->terminalPosFlat(0), Vec3(50, 5, 0)));
    EXPECT_TRUE(near(gap->terminalPosFlat(1), Vec3(50, 15, 0)));
    Ary1d<int> attached;
    a->attachedIds(ElemType::GAP, attached);
    EXPECT_EQ(attached.size(), 1);
    connectAll(*gap);
    EXPECT_EQ(gap->netlistText(namesOf(*gap), 0, true),
              QStringLiteral("_Gap0 _Beam0 _Beam1 n0 n1 modelGap0 GAP=1e-05 SHIFT=0 "
                             "OVSURFACE=XZ\n"));
    // Parameter 3 is the second film's thickness: 0.5 appears as 5e-07 in the second place of
    // FILMT, which the card above leaves out.
    gap->setParamValue(3, 0.5, false);
    EXPECT_TRUE(gap->netlistText(namesOf(*gap), 0, true)
                    .endsWith(QStringLiteral(" OVSURFACE=XZ FILMT=0,5e-07\n")));
    // The simulator's other levels have no films.
    for (const int level : {ModelGap::kSmallDeflection, ModelGap::kUserDefined}) {
        gap->setLevel(level);
        EXPECT_TRUE(gap->netlistText(namesOf(*gap), 0, true)
                        .endsWith(QStringLiteral(" OVSURFACE=XZ\n")))
            << level;
    }
    EXPECT_TRUE(gap->netlistText(namesOf(*gap).mid(0, 1), 0, true).isEmpty());
}

TEST_F(GapTest, beam_gap_geometry_cases) {
    struct Case {
        const char* what;
        Vec3 start;
        Vec3 end;
        int result;
        double gap;
        Vec3 size;
    };
    // One degree lifts the far end by about 1.75. The beams stay well apart, so code 2 comes from
    // the angle alone.
    const double tilt = 100.0 * std::tan(std::acos(-1.0) / 180.0);
    // The sign tells the side: y -20 gives -10. The x size is the shared length, 0 to 70 for the
    // beam shifted back, but beams that share none get the distance between their nearest ends,
    // 150 - 100 = 50. At 9 apart the half widths overlap by 1, which gives code 1.
    const Case cases[] = {
        {"below", {0, -20, 0}, {100, -20, 0}, 0, -10, {100, 10, 0}},
        {"anti-parallel", {100, 20, 0}, {0, 20, 0}, 0, 10, {100, 10, 0}},
        {"beyond the end", {150, 20, 0}, {250, 20, 0}, 0, 10, {50, 10, 0}},
        {"shifted back", {-30, 20, 0}, {70, 20, 0}, 0, 10, {70, 10, 0}},
        {"one degree", {0, 20, 0}, {100, 20 + tilt, 0}, 2, 0, {0, 0, 0}},
        {"too close", {0, 9, 0}, {100, 9, 0}, 1, 0, {0, 0, 0}},
        {"stacked", {0, 0, 20}, {100, 0, 20}, 0, 10, {100, 10, 0}},
    };
    for (const Case& c : cases) {
        Beam* a = beam(Vec3(0, 0, 0), Vec3(100, 0, 0));
        Beam* b = beam(c.start, c.end);
        BeamGap gap(0, 9);
        EXPECT_EQ(gap.computeWithElectrodes(a, b), c.result) << c.what;
        EXPECT_TRUE(near(gap.size(), c.size, 1e-9)) << c.what;
        if (c.result == 0) {
            EXPECT_NEAR(gap.paramValue(0), c.gap, 1e-9) << c.what;
        }
    }
    Beam* a = beam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    Beam* far = beam(Vec3(150, 20, 0), Vec3(250, 20, 0));
    BeamGap beyond(0, 9);
    beyond.computeWithElectrodes(a, far);
    EXPECT_TRUE(near(beyond.position(), Vec3(125, 10, 0)));
    Beam* above = beam(Vec3(0, 0, 20), Vec3(100, 0, 20));
    BeamGap stacked(0, 9);
    stacked.computeWithElectrodes(a, above);
    // Beams apart in z turn the gap by 90 degrees about x, and its first terminal sits on the
    // lower beam's top at z 5.
    EXPECT_EQ(stacked.facing(0), 0);
    EXPECT_DOUBLE_EQ(stacked.rotation().x, 90.0);
    EXPECT_TRUE(near(stacked.terminalPosFlat(0), Vec3(50, 0, 5), 1e-9));
}

TEST_F(GapTest, plates_one_above_the_other) {
    RectRPlate* low = plate(Vec3(0, 0, -0.5), Vec3(4, 2, 0.5));
    RectRPlate* high = plate(Vec3(0, 0, 4.5), Vec3(4, 2, 5.5));
    Gap* gap = gapBetween(low, high);
    ASSERT_NE(gap, nullptr);
    EXPECT_NE(dynamic_cast<RPlateGap*>(gap), nullptr);
    EXPECT_EQ(gap->level(), ModelGap::kPlates);
    EXPECT_TRUE(near(gap->size(), Vec3(4, 2, 4)));
    EXPECT_TRUE(near(gap->position(), Vec3(2, 1, 2.5)));
    EXPECT_DOUBLE_EQ(gap->paramValue(0), 4.0);
    EXPECT_TRUE(near(gap->terminalPosFlat(0), Vec3(2, 1, 0.5)));
    connectAll(*gap);
    EXPECT_EQ(gap->netlistText(namesOf(*gap), 1, true),
              QStringLiteral("_Gap0 _RPlate0 _RPlate1 n0 n1 modelGap1 GAP=4e-06 SHIFT=0,0\n"));
    // Electrode order sets the sign, not the place.
    Gap* reversed = gapBetween(high, low);
    ASSERT_NE(reversed, nullptr);
    EXPECT_DOUBLE_EQ(reversed->paramValue(0), -4.0);
    EXPECT_TRUE(near(reversed->position(), Vec3(2, 1, 2.5)));

    // Plates in contact are accepted, though nothing lies between them.
    RectRPlate* touching = plate(Vec3(0, 0, 0.5), Vec3(4, 2, 1.5));
    EXPECT_NE(gapBetween(low, touching), nullptr);
    // This plate starts at x 5, past the low one's end at x 4. Plates must overlap, while beams
    // may lie beyond each other's ends.
    RectRPlate* beside = plate(Vec3(5, 0, 4.5), Vec3(9, 2, 5.5));
    EXPECT_EQ(gapBetween(low, beside), nullptr);
    RectRPlate* turned = plate(Vec3(0, 0, 4.5), Vec3(4, 2, 5.5), 30.0);
    RectRPlate* turnedMore = plate(Vec3(0, 0, 9.5), Vec3(4, 2, 10.5), 30.5);
    // Half a degree is already too much. The gap is built directly because the manager would
    // answer a refusal with null and hide the code.
    RPlateGap misaligned(0, 9);
    EXPECT_EQ(misaligned.computeWithElectrodes(turned, turnedMore), 2);
    EXPECT_EQ(gapBetween(low, beam(Vec3(0, 0, 0), Vec3(10, 0, 0))), nullptr);
}

TEST_F(GapTest, relative_permittivity_must_be_positive) {
    BeamGap gap(0, 3);
    QString message;
    EXPECT_TRUE(gap.validate(message));
    // Even 1e-6 is refused, so the bound lies above zero. The message is replaced on each failure,
    // not appended to.
    for (const QVariant& value :
         {QVariant(1e-6), QVariant(0.0), QVariant(QStringLiteral("eps*2"))}) {
        gap.setRelPerm(value);
        EXPECT_FALSE(gap.validate(message));
        EXPECT_EQ(message, QStringLiteral("relative permittivity must be positive"));
    }
    gap.setRelPerm(QVariant(1.5));
    EXPECT_TRUE(gap.validate(message));
}

TEST_F(GapTest, model_cards_by_level) {
    ModelGap model;
    // With -1 there is no film material, and the level 2 card falls back to 4.5 and 7e+10 for the
    // films.
    model.filmMaterial[0] = model.filmMaterial[1] = -1;
    model.level = ModelGap::kSmallDeflection;
    EXPECT_EQ(model.modelCard(1, true), QStringLiteral(".MODEL modelGap1 GAP LEVEL=1 RELPERM=1\n"));
    model.level = ModelGap::kPlates;
    model.relPerm = QVariant(QStringLiteral("3.9"));
    EXPECT_EQ(model.modelCard(0, true),
              QStringLiteral(".MODEL modelGap0 GAP LEVEL=3 RELPERM=3.9\n"));
    model.level = ModelGap::kLargeDeflection;
    model.relPerm = QVariant(1.0);
    EXPECT_EQ(model.modelCard(0, true),
              QStringLiteral(".MODEL modelGap0 GAP LEVEL=2 RELPERM=4.5,4.5,1 FILMYOUNG=7e+10,7e+10 "
                             "FILMRHO=0,0 ADHESION=0\n"));
    // RELPERM lists the first film, the second film and the gap itself, so only the middle value
    // turns into 3.9.
    model.filmMaterial[1] = kFilm;
    EXPECT_EQ(
        model.modelCard(0, true),
        QStringLiteral(".MODEL modelGap0 GAP LEVEL=2 RELPERM=4.5,3.9,1 FILMYOUNG=7e+10,7.3e+10 "
                       "FILMRHO=0,1e+12 ADHESION=0\n"));
    model.level = ModelGap::kUserDefined;
    // The variable type, 0 here, becomes the first argument after the outer bracket. A formula
    // without brackets gets it in front, as in 1,CAPF.
    model.capFormula = QStringLiteral("CAPF(a,(b+1))");
    EXPECT_EQ(model.modelCard(2, true),
              QStringLiteral(".MODEL modelGap2 GAP LEVEL=4 CAPF(0,a,(b+1))\n"));
    model.varType = 1;
    model.capFormula = QStringLiteral("CAPF");
    EXPECT_EQ(model.modelCard(2, true), QStringLiteral(".MODEL modelGap2 GAP LEVEL=4 1,CAPF\n"));
}

TEST_F(GapTest, defaults_take_the_surface_film_and_never_give_beams_the_plate_level) {
    EXPECT_EQ(BeamGap(0, 1).filmMaterial(0), kFilm) << "reset found Surface_film";
    MEnv::instance()->setInt(MEnv::GAP_LEVEL, 1);
    MEnv::instance()->setDouble(MEnv::MAIN_RELPERM, 2.5);
    Gap::resetDefaults();
    BeamGap gap(0, 2);
    EXPECT_EQ(gap.level(), 1);
    EXPECT_EQ(gap.relPerm(), QVariant(2.5));
    RPlateGap plates(0, 3);
    // A remembered plate gap must not hand its level to beams, so the next beam gap falls back to
    // large deflection.
    Gap::rememberDefaults(plates);
    EXPECT_EQ(BeamGap(0, 4).level(), ModelGap::kLargeDeflection);
    // Defaults outlive the test. Settings go back first, since resetDefaults() reads them, and the
    // film-free model comes last, because a reset brings the surface film back.
    MEnv::instance()->setDefaults();
    Gap::resetDefaults();
    ModelGap clean;
    clean.filmMaterial[0] = clean.filmMaterial[1] = -1;
    ModelGap::rememberDefaults(clean);
}

TEST_F(GapTest, copies_keep_their_class_and_ignore_facing_and_pointers) {
    Beam* a = beam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    Beam* b = beam(Vec3(0, 20, 0), Vec3(100, 20, 0));
    Gap* gap = gapBetween(a, b);
    ASSERT_NE(gap, nullptr);
    expectCopiesFaithful(*gap);
    RectRPlate* low = plate(Vec3(0, 0, -0.5), Vec3(4, 2, 0.5));
    RectRPlate* high = plate(Vec3(0, 0, 4.5), Vec3(4, 2, 5.5));
    Gap* plateGap = gapBetween(low, high);
    std::unique_ptr<ElemBase> copy(cloneElement(plateGap));
    EXPECT_NE(dynamic_cast<RPlateGap*>(copy.get()), nullptr);
    EXPECT_EQ(cloneGap(*a), nullptr);

    std::unique_ptr<Gap> other(cloneGap(*gap));
    // Swapped electrodes reverse the gap's direction. With the targets named in the original
    // order, the two must still compare equal.
    other->computeWithElectrodes(b, a);
    other->setTargets(ElemType::BEAM, a->id(), ElemType::BEAM, b->id());
    EXPECT_TRUE(equalElements(other.get(), gap, 0));
    other->setRelPerm(QVariant(2.0));
    EXPECT_FALSE(equalElements(other.get(), gap, 0));
    assignElement(gap, other.get());
    EXPECT_EQ(gap->relPerm(), QVariant(2.0));
}

TEST_F(GapTest, moved_electrodes_move_the_gap) {
    Beam* a = beam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    Beam* b = beam(Vec3(0, 20, 0), Vec3(100, 20, 0));
    Gap* gap = gapBetween(a, b);
    b->setEndPoints(Vec3(0, 30, 0), Vec3(100, 30, 0));
    EXPECT_EQ(elementClasses().computeGapGeometry(*gap), 0);
    EXPECT_DOUBLE_EQ(gap->paramValue(0), 20.0);
    int types[2];
    int ids[2];
    elementClasses().gapTargets(*gap, types, ids);
    EXPECT_EQ(types[1], ElemType::BEAM);
    EXPECT_EQ(ids[1], b->id());
    b->setEndPoints(Vec3(0, 5, 0), Vec3(100, 5, 0));
    EXPECT_EQ(elementClasses().computeGapGeometry(*gap), 1);
}

// While formulas place or size the electrodes, GAP and SHIFT reach the card as formulas of the
// same geometry (the simulator then follows a sweep of them); the plain numbers otherwise.
TEST_F(GapTest, formulas_of_the_electrodes_reach_gap_and_shift_as_formulas) {
    QString error;
    ASSERT_NE(GVarManager::instance()->add("Zp", "5", error), nullptr);
    ASSERT_NE(GVarManager::instance()->add("Xs", "1", error), nullptr);
    ASSERT_NE(GVarManager::instance()->add("Wb", "4", error), nullptr);
    RectRPlate* low = plate(Vec3(0, 0, -0.5), Vec3(4, 2, 0.5));
    RectRPlate* high = plate(Vec3(0, 0, 4.5), Vec3(4, 2, 5.5));
    // Set before the gap exists, so its first calculation uses them: z is 5 and x is 1 + 2 = 3.
    // The gap is 5 less two half thicknesses of 0.5, and the shift is 3 less the low plate's
    // centre at 2.
    high->setParamText(2, "Zp", true);
    high->setParamText(0, "Xs+2", true);
    Gap* plates = gapBetween(low, high);
    ASSERT_NE(plates, nullptr);
    EXPECT_DOUBLE_EQ(plates->paramValue(0), 4.0);
    EXPECT_DOUBLE_EQ(plates->paramValue(1), 1.0);
    connectAll(*plates);
    EXPECT_EQ(plates->netlistText(namesOf(*plates), 0, true),
              QStringLiteral("_Gap0 _RPlate0 _RPlate1 n0 n1 modelGap0 GAP={((abs(Zp))-1) * 1e-06} "
                             "SHIFT={((Xs+2)-2) * 1e-06},0\n"));
    // Written as numbers, the formulas give the geometry's own values.
    EXPECT_EQ(plates->netlistText(namesOf(*plates), 0, false),
              QStringLiteral("_Gap0 _RPlate0 _RPlate1 n0 n1 modelGap0 GAP=4e-06 SHIFT=1e-06,0\n"));

    Beam* a = beam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    Beam* b = beam(Vec3(0, 20, 0), Vec3(100, 20, 0));
    // Parameter 7 is the width. In the card, 15 is the distance 20 less the fixed half width of a,
    // and only the half of b stays a formula: 15 - 4/2 = 13.
    b->setParamText(7, "Wb", true);
    Gap* beams = gapBetween(a, b);
    ASSERT_NE(beams, nullptr);
    EXPECT_DOUBLE_EQ(beams->paramValue(0), 20.0 - 5.0 - 2.0); // widths 10 and Wb
    connectAll(*beams);
    EXPECT_TRUE(beams->netlistText(namesOf(*beams), 0, true)
                    .contains(QStringLiteral(" GAP={(15-((Wb)/2)) * 1e-06} SHIFT=0 ")))
        << beams->netlistText(namesOf(*beams), 0, true).toStdString();
}

} // namespace
