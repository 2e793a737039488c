/*
 * Checks the beam from its parameters and orientation to the netlist text it writes. End points,
 * roll and working plane give the rotation and the terminals; cross section, material and damper
 * then decide which fields appear on the element line and the model card. Beams whose names or
 * shared cards matter are added to the manager and connected before their text is asked for, and
 * the others stand alone.
 */
#include "design/elements/beam.h"

#include "element_fixture.h"

#include "design/model/elem_types.h"

#include <cmath>

namespace {

class BeamTest : public ElementTest {
protected:
    // The beam is registered with the manager, so several calls in one test give _Beam0, _Beam1
    // and so on.
    Beam* beamAlongX(double length = 100.0) {
        auto* beam = added<Beam>(manager, ElemType::BEAM);
        beam->setFromBox(Vec3(0, 0, 0), Vec3(length, 0, 0), 0);
        return beam;
    }
};

TEST_F(BeamTest, new_beam_takes_the_settings_and_offers_its_outputs) {
    auto* beam = added<Beam>(manager, ElemType::BEAM);
    EXPECT_EQ(beam->name(), QStringLiteral("_Beam0"));
    EXPECT_EQ(beam->paramCount(), 13);
    EXPECT_DOUBLE_EQ(beam->paramValue(Beam::kW), 10.0);
    EXPECT_DOUBLE_EQ(beam->paramValue(Beam::kT), 10.0);
    // The torsion constant starts as empty text and not as 0; validation then asks whether it can
    // be calculated automatically.
    EXPECT_EQ(beam->param(Beam::kTorsion), QVariant(QStringLiteral("")));
    EXPECT_EQ(beam->beamType(), ModelBeam::kLinear);
    EXPECT_EQ(beam->terminalCount(ElemBase::kMechanical), 2);
    EXPECT_EQ(beam->paramKey(9), QStringLiteral("SIDEWALLANGLE,0"));
    EXPECT_EQ(beam->paramLabel(12), QStringLiteral("torsion constant"));
    EXPECT_EQ(beam->paramUnit(12), UNIT_M4);
    // The indices run from 0 to 12, and a key past the end is a null string.
    EXPECT_TRUE(beam->paramKey(13).isNull());
    EXPECT_EQ(beam->outputCount(), 10);
    EXPECT_EQ(beam->outputExpression(0), QStringLiteral("@_Beam0[TENSION]"));
    EXPECT_EQ(beam->outputExpression(3), QStringLiteral("@_Beam0[L]"));
    EXPECT_EQ(beam->outputExpression(9), QStringLiteral("@_Beam0[TORSIONCONSTANT]"));
    EXPECT_TRUE(beam->outputExpression(10).isEmpty());
    EXPECT_EQ(beam->outputLabel(1), QStringLiteral("moment of inertia of area around Y axis"));
    EXPECT_EQ(beam->outputLabel(4), QStringLiteral("width"));
}

TEST_F(BeamTest, orientation_from_end_points_and_working_plane) {
    // The end point is measured from the origin; the three angles are the expected rotation in
    // degrees, with roll also set as input.
    struct Case {
        int plane;
        Vec3 end;
        double roll;
        double pitch;
        double yaw;
    };
    // Pitch counts downwards: an end at (10, 0, 10) rises by 45 degrees and gives 360 - 45 = 315.
    // A vertical beam has no direction in the xy plane, so the working plane decides its angles:
    // all 0 in plane 0, yaw 90 in plane 1 and yaw 0 in plane 2.
    const Case cases[] = {
        {0, {10, 0, 0}, 0, 0, 0},     {0, {-10, 0, 0}, 0, 0, 180}, {0, {0, -10, 0}, 0, 0, 270},
        {0, {0, 10, 0}, 0, 0, 90},    {0, {10, 10, 0}, 0, 0, 45},  {0, {10, 0, 10}, 0, 315, 0},
        {0, {10, 0, 10}, -10, 45, 0}, {0, {0, 0, 10}, 0, 0, 0},    {1, {0, 0, 10}, 0, 270, 90},
        {1, {0, 0, -10}, 0, 90, 90},  {2, {0, 0, 10}, 0, 270, 0},  {2, {0, 0, -10}, 0, 90, 0},
        {0, {0, 0, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The plane must be set before the beam gets its end points, since the angles of a
        // vertical beam depend on it.
        manager->workingPlane().setPlane(c.plane);
        Beam beam(0, 1);
        // Roll is set before the end points because it takes part in the result: the same end
        // gives pitch 315 with roll 0 and 45 with roll -10.
        beam.setParamValue(Beam::kRoll, c.roll, true);
        beam.setEndPoints(Vec3(0, 0, 0), c.end);
        EXPECT_TRUE(near(beam.rotation(), Vec3(c.roll, c.pitch, c.yaw), 1e-9))
            << c.plane << " " << c.end.x << "," << c.end.y << "," << c.end.z;
        EXPECT_NEAR(beam.paramValue(Beam::kL), c.end.length(), 1e-12);
    }
}

TEST_F(BeamTest, box_drag_sets_roll_by_plane_and_puts_the_terminals_on_the_ends) {
    Beam beam(0, 1);
    beam.setFromBox(Vec3(0, 0, 0), Vec3(0, 20, 0), 1);
    EXPECT_DOUBLE_EQ(beam.paramValue(Beam::kRoll), 90.0);
    EXPECT_TRUE(near(beam.terminalPosFlat(1), Vec3(0, 20, 0)));
    EXPECT_TRUE(near(beam.position(), Vec3(0, 10, 0)));
    Vec3 min, max;
    beam.boundingBox(min, max);
    // The default cross section is 10 by 10. The box reaches half of it, 5, beyond the axis on
    // every side, past the ends as well, so y runs from -5 to 25.
    EXPECT_TRUE(near(min, Vec3(-5, -5, -5)));
    EXPECT_TRUE(near(max, Vec3(5, 25, 5)));
    // The point test is false even at the beam's own centre.
    EXPECT_FALSE(beam.contains(Vec3(0, 10, 0)));
}

TEST_F(BeamTest, validation_messages) {
    // The parameters are pairs of index and value laid over a beam of length 100 with the default
    // section; an empty message means the beam is valid.
    struct Case {
        const char* what;
        std::vector<std::pair<int, QVariant>> params;
        const char* message;
    };
    // About 5.77 for the default thickness of 10. With the width measured at half height, walls at
    // 30 degrees take 5 * tan(30) = 2.89 from each side at one edge and add it at the other,
    // giving widths of 0 and 11.55: an equilateral triangle.
    const double triangle = 10.0 * std::tan(30.0 * std::acos(-1.0) / 180.0);
    // The messages add up, so a width of 0 also reports the torsion constant. The 30/30 triangle
    // passes, but the 15/15 one, which is not equilateral, has no automatic torsion constant. The
    // last case has unequal walls and passes because the constant is given.
    const std::vector<Case> cases = {
        {"fine", {}, ""},
        {"zero length", {{3, 0.0}}, "_Beam0: length: please enter a positive value.\n"},
        {"width",
         {{7, 0.0}},
         "_Beam0: width: please enter a positive value.\n"
         "_Beam0: the torsion constant cannot be calculated automatically.\n"},
        {"roll",
         {{11, 361.0}},
         "_Beam0: rotation around the long axis: please enter the value between 0 and 360.\n"},
        {"signs",
         {{9, 10.0}, {10, -5.0}},
         "_Beam0: angle of left sidewall and angle of right sidewall have the same sign.\n"},
        {"steep",
         {{9, 95.0}},
         "_Beam0: angle of left sidewall: please enter the value between -90 and 90.\n"},
        {"walls too wide",
         {{9, 80.0}},
         "_Beam0: please set a smaller value to thickness, angle of left sidewall or angle of "
         "right sidewall.\n"},
        {"triangle 30/30", {{7, triangle}, {9, 30.0}, {10, 30.0}}, ""},
        {"triangle 15/15",
         {{7, 10.0 * std::tan(15.0 * std::acos(-1.0) / 180.0)}, {9, 15.0}, {10, 15.0}},
         "_Beam0: the torsion constant cannot be calculated automatically.\n"},
        {"given torsion",
         {{7, triangle}, {9, 30.0}, {10, 20.0}, {12, QStringLiteral("1e-20")}},
         ""},
    };
    for (const Case& c : cases) {
        Beam beam(0, 0);
        beam.setEndPoints(Vec3(0, 0, 0), Vec3(100, 0, 0));
        for (const auto& [i, value] : c.params)
            beam.setParam(i, value, true);
        QString message;
        // The return value and the text must agree: true goes with an empty message and false with
        // at least one line.
        EXPECT_EQ(beam.validate(message), QString::fromLatin1(c.message).isEmpty()) << c.what;
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.what;
    }
}

TEST_F(BeamTest, damper_line_follows_the_beam_lines) {
    Beam beam(0, 0);
    beam.setEndPoints(Vec3(0, 0, 0), Vec3(100, 0, 0));
    // The length is overwritten after the end points were set, as setting them would compute it
    // again.
    beam.setParamValue(Beam::kL, 0.0, false);
    beam.damper()->setViscosValid(true);
    beam.damper()->setPressure(QVariant(-5.0));
    QString message;
    EXPECT_FALSE(beam.validate(message));
    // The damper's line comes last and, unlike the beam's, has neither the element name nor a line
    // break at its end.
    EXPECT_EQ(message, QStringLiteral("_Beam0: length: please enter a positive value.\n"
                                      "pressure: please enter non-negative value."));
}

TEST_F(BeamTest, element_card_golden_text) {
    Beam* beam = beamAlongX();
    connectAll(*beam);
    // Lengths are written in metres: 100 becomes 0.0001 and 10 becomes 1e-05. The angles are all 0
    // and the torsion constant is empty, so neither field appears.
    EXPECT_EQ(beam->netlistText(namesOf(*beam), 0, true),
              QStringLiteral("_Beam0 n0 n1 modelBeam0 L=0.0001 W=1e-05 T=1e-05 "
                             "RF=0,0,0,0,0,0 KF=0,0,0,0,0,0 SIDEWALLANGLE=0,0\n"));
    beam->setParamValue(Beam::kRoll, 90.0, true);
    beam->setParam(12, QStringLiteral("1e-21"), true);
    beam->damper()->setViscosValid(true);
    // With the viscosity switched on, AIRGAP takes the place of RF and KF. The second argument is
    // the number in the model name, here modelBeam2.
    EXPECT_EQ(beam->netlistText(namesOf(*beam), 2, true),
              QStringLiteral("_Beam0 n0 n1 modelBeam2 L=0.0001 W=1e-05 T=1e-05 AIRGAP=0,0,0,0 "
                             "SIDEWALLANGLE=0,0 TORSIONCONSTANT=1e-21 EULERANGLE=(90,0,0)\n"));
    // One node name for two terminals gives no line at all instead of an incomplete one.
    EXPECT_TRUE(beam->netlistText({QStringLiteral("n0")}, 0, true).isEmpty());
}

TEST_F(BeamTest, cubic_beams_write_their_crystal_directions) {
    Beam* beam = added<Beam>(manager, ElemType::BEAM);
    // The diagonal gives a yaw of 45 degrees. LDIREC is the unit vector along the beam and WDIREC
    // the one across it in the xy plane.
    beam->setEndPoints(Vec3(0, 0, 0), Vec3(10, 10, 0));
    beam->setMaterial(0, kSilicon);
    connectAll(*beam);
    const QString card = beam->netlistText(namesOf(*beam), 0, false);
    // The directions are compared to the last digit, so reordering the arithmetic behind them can
    // break this test even where the geometry stays right.
    EXPECT_TRUE(card.endsWith(QStringLiteral(
        " EULERANGLE=(0,0,45) LDIREC=(0.7071067811865475,0.7071067811865475,0) "
        "WDIREC=(-0.7071067811865476,0.7071067811865476,0)\n")))
        << card.toStdString();
    // Silicon is written with the three constants c11, c12 and c44, where the polysilicon cards in
    // the next test have YOUNG and POISSON.
    EXPECT_EQ(beam->model().modelCard(0, true),
              QStringLiteral(".MODEL modelBeam0 BEAM DENSITY=2330 c11=1.657e+11 c12=6.39e+10 "
                             "c44=7.96e+10 PRESSURE=101325 VISCOS=1.85e-005 MEANPATH=6.5e-008 "
                             "GASDENSITY=1.177\n"));
}

TEST_F(BeamTest, equal_models_share_one_card_in_the_netlist) {
    // The three beams differ in length, which stands on the element line and not in the model, so
    // length alone does not call for a card of its own.
    Beam* a = beamAlongX();
    Beam* b = beamAlongX(50.0);
    Beam* c = beamAlongX(20.0);
    for (Beam* beam : {a, b, c}) {
        beam->setMaterial(0, kPolySilicon);
        connectAll(*beam);
    }
    // The beam type is part of the model, so the third beam gets modelBeam1 while the first two
    // share modelBeam0: three element lines, two cards.
    c->setBeamType(ModelBeam::kNonlinear);
    const QString section = manager->mechanicalSection(true);
    EXPECT_EQ(section,
              QStringLiteral("**** Mechanical Elements ****\n"
                             "_Beam0 n0 n1 modelBeam0 L=0.0001 W=1e-05 T=1e-05 RF=0,0,0,0,0,0 "
                             "KF=0,0,0,0,0,0 SIDEWALLANGLE=0,0\n"
                             "_Beam1 n2 n3 modelBeam0 L=5e-05 W=1e-05 T=1e-05 RF=0,0,0,0,0,0 "
                             "KF=0,0,0,0,0,0 SIDEWALLANGLE=0,0\n"
                             "_Beam2 n4 n5 modelBeam1 L=2e-05 W=1e-05 T=1e-05 RF=0,0,0,0,0,0 "
                             "KF=0,0,0,0,0,0 SIDEWALLANGLE=0,0\n"
                             ".MODEL modelBeam0 BEAM DENSITY=2330 YOUNG=1.69e+11 POISSON=0.3 "
                             "PRESSURE=101325 VISCOS=1.85e-005 MEANPATH=6.5e-008 GASDENSITY=1.177\n"
                             ".MODEL modelBeam1 BEAM DENSITY=2330 YOUNG=1.69e+11 POISSON=0.3 "
                             "PRESSURE=101325 VISCOS=1.85e-005 MEANPATH=6.5e-008 GASDENSITY=1.177 "
                             "TYPE=NONLINEAR\n\n"));
}

TEST_F(BeamTest, copies_and_assignment) {
    Beam* beam = beamAlongX();
    beam->setBeamType(ModelBeam::kNonlinear);
    beam->damper()->setViscosValid(true);
    expectCopiesFaithful(*beam);
    Beam other(*beam);
    other.setEndPoints(Vec3(0, 0, 0), Vec3(0, 30, 0));
    EXPECT_FALSE(equalElements(&other, beam, 0));
    assignElement(beam, &other);
    EXPECT_TRUE(equalElements(&other, beam, 0));
    // Assignment carries the terminals along with the end points.
    EXPECT_TRUE(near(beam->terminalPosFlat(1), Vec3(0, 30, 0)));
    // The damper takes part in the comparison, so another gas alone makes the beams unequal.
    other.damper()->setGas(kNitrogen);
    EXPECT_FALSE(equalElements(&other, beam, 0));
}

TEST_F(BeamTest, cross_section_setter_and_remembered_defaults) {
    Beam beam(0, 1);
    beam.setWidthThickness(4.0, 2.0);
    EXPECT_DOUBLE_EQ(beam.paramValue(Beam::kW), 4.0);
    // No end points were set, so the length along x is 0.
    EXPECT_TRUE(near(beam.size(), Vec3(0, 4, 2)));
    beam.setBeamType(ModelBeam::kNonlinear);
    Beam::rememberDefaults(beam);
    Beam next(0, 2);
    EXPECT_DOUBLE_EQ(next.paramValue(Beam::kW), 4.0);
    EXPECT_EQ(next.beamType(), ModelBeam::kNonlinear);
    // The remembered values apply to every beam created afterwards; this brings the width back to
    // 10 and keeps them from later beams.
    Beam::resetDefaults();
    EXPECT_DOUBLE_EQ(Beam(0, 3).paramValue(Beam::kW), 10.0);
}

} // namespace
