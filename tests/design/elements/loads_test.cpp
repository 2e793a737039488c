/*
 * Tests forces, accelerations and pressures: the angles taken from a direction, the source text
 * they write, and what comparing and assigning carry over. A force or acceleration turns its
 * direction into phi and theta, while a pressure keeps a list of element faces. Incomplete or
 * unmatched entries may stay in that list and are left out of the card, so its text can change as
 * elements come and go.
 */
#include "design/elements/loads.h"

#include "element_fixture.h"

namespace {

using LoadsTest = ElementTest;

TEST_F(LoadsTest, angles_of_a_direction) {
    struct Case {
        Vec3 direction;
        double phi;
        double theta;
    };
    // Theta is measured from +z, and phi turns about z. With x at zero and y not, phi stays 90 and
    // the sign of y goes to theta: {0, -2, 0} gives 90 and -90. With both nonzero, phi holds the
    // quadrant, so {-1, -1, 0} gives -135 and 90. The zero vector counts as pointing down, and -x
    // gives -180, not 180.
    const Case cases[] = {
        {{0, 0, -3}, 0, 180},   {{0, 0, 2}, 0, 0},       {{0, 0, 0}, 0, 180},
        {{0, 2, 0}, 90, 90},    {{0, -2, 0}, 90, -90},   {{1, 1, 0}, 45, 90},
        {{-1, 1, 0}, 135, 90},  {{-1, -1, 0}, -135, 90}, {{0, 1, 1}, 90, 45},
        {{0, 1, -1}, 90, 135},  {{0, -1, -1}, 90, -135}, {{1e-13, 0, 5}, 0, 0},
        {{-1, 0, 0}, -180, 90},
    };
    for (const Case& c : cases) {
        Accel accel(-1, 1);
        accel.setDirection(c.direction);
        double phi = 0.0;
        double theta = 0.0;
        accel.angles(phi, theta);
        EXPECT_NEAR(phi, c.phi, 1e-9)
            << c.direction.x << "," << c.direction.y << "," << c.direction.z;
        EXPECT_NEAR(theta, c.theta, 1e-9)
            << c.direction.x << "," << c.direction.y << "," << c.direction.z;
    }
}

TEST_F(LoadsTest, force_card_and_geometry) {
    auto* force = added<Force>(manager, ElemType::FORCE);
    // The first corner is where the force acts, and the way to the second gives the direction: z 3
    // to -7 points down, hence theta 180.
    force->setFromBox(Vec3(1, 2, 3), Vec3(1, 2, -7), 0);
    EXPECT_TRUE(near(force->terminalPosFlat(0), Vec3(1, 2, 3)));
    force->setParam(0, QVariant(1e-6), false);
    const int id = force->id();
    EXPECT_TRUE(sameCard(force->sourceLine({QStringLiteral("n12")}),
                         QStringLiteral("_Force%1 n12 phi=0 theta=180 DC 1e-06\n").arg(id)));
    // Exactly one node name is accepted; none or two give no text.
    EXPECT_TRUE(force->sourceLine({}).isEmpty());
    EXPECT_TRUE(force->sourceLine({QStringLiteral("a"), QStringLiteral("b")}).isEmpty());
    // A formula source changes the name to _Hforce and writes its text unchanged after F=.
    force->setSourceType(Source::FORMULA);
    force->setParam(0, QStringLiteral("1e-6*time"), false);
    EXPECT_TRUE(sameCard(force->sourceLine({QStringLiteral("n12")}),
                         QStringLiteral("_Hforce%1 n12 phi=0 theta=180 F=1e-6*time\n").arg(id)));

    Vec3 min, max;
    force->boundingBox(min, max);
    // The box holds the whole arrow from z 3 to z -7, widened by half the head on each axis.
    const double half = MEnv::instance()->getDouble(MEnv::FORCE_HEAD_WIdTH) / 2.0;
    EXPECT_TRUE(near(min, Vec3(1 - half, 2 - half, -7 - half)));
    EXPECT_TRUE(near(max, Vec3(1 + half, 2 + half, 3 + half)));
    Vec3 from, to;
    elementClasses().forceArrow(*force, from, to);
    EXPECT_TRUE(near(to - from, Vec3(0, 0, -10)));

    // Stored angles stay as given, whatever the direction says.
    force->setAngles(12.5, 33.0);
    Force copy(*force);
    copy.setApplicationPoint(Vec3(9, 9, 9));
    assignElement(force, &copy);
    EXPECT_TRUE(near(force->terminalPosFlat(0), Vec3(9, 9, 9)));
    EXPECT_TRUE(equalElements(force, &copy, 0));
    copy.setAngles(12.5, 33.5);
    EXPECT_FALSE(equalElements(force, &copy, 0));
}

TEST_F(LoadsTest, acceleration_card) {
    auto* accel = added<Accel>(manager, ElemType::ACCEL);
    const int id = accel->id();
    EXPECT_TRUE(sameCard(accel->waveformText(),
                         QStringLiteral("_IAcceleration%1 phi=0 theta=0 DC 0\n").arg(id)));
    accel->setDirection(Vec3(0, 0, -1));
    accel->setParam(0, QVariant(9.8), false);
    EXPECT_TRUE(sameCard(kindCard(*accel, {}, true),
                         QStringLiteral("_IAcceleration%1 phi=0 theta=180 DC 9.8\n").arg(id)));
    // Unlike a force, an acceleration writes nothing for a formula source.
    accel->setSourceType(Source::FORMULA);
    EXPECT_TRUE(accel->waveformText().isEmpty());
}

TEST_F(LoadsTest, pressure_card_and_surface_list) {
    auto* pressure = added<Pressure>(manager, ElemType::PRESSURE);
    const int id = pressure->id();
    EXPECT_TRUE(pressure->waveformText().isEmpty());
    EXPECT_EQ(elementClasses().pressureSurfaceCount(*pressure), 0);
    // Writing to index 3 of an empty list grows it to four. The skipped entries get type 0, id -1
    // and face -1, and reading a face past the end also gives -1.
    pressure->setSurfaceFace(3, 1);
    EXPECT_EQ(pressure->surfaceCount(), 4);
    EXPECT_EQ(pressure->surfaceElementType(0), 0);
    EXPECT_EQ(pressure->surfaceElementId(2), -1);
    EXPECT_EQ(pressure->surfaceFace(1), -1);
    EXPECT_EQ(pressure->surfaceFace(4), -1);
    // Only faces of elements that exist are loaded: the card names what the simulator can find.
    manager->addElement(ElemType::RECT_RPLATE, 2);
    pressure->setSurfaceCount(1);
    pressure->setSurfaceElementType(0, ElemType::RECT_RPLATE);
    pressure->setSurfaceElementId(0, 2);
    pressure->setSurfaceFace(0, 0);
    pressure->setParam(0, QVariant(100.0), false);
    EXPECT_TRUE(
        sameCard(pressure->waveformText(),
                 QStringLiteral("_VPressure%1 ename=_RPlate2 surface=pz DC 100\n").arg(id)));
    pressure->setSurfaceElementType(1, ElemType::BEAM);
    pressure->setSurfaceElementId(1, 7);
    pressure->setSurfaceFace(1, 5);
    EXPECT_TRUE(sameCard(pressure->waveformText(),
                         QStringLiteral("_VPressure%1 ename=_RPlate2 surface=pz DC 100\n").arg(id)))
        << "no beam 7 to load";
    EXPECT_EQ(elementClasses().pressureSurfaceCount(*pressure), 1);
    // Once beam 7 exists, its stored entry joins the card with no change to the pressure.
    ElemBase* beam = manager->addElement(ElemType::BEAM, 7);
    EXPECT_TRUE(sameCard(
        kindCard(*pressure, {}, true),
        QStringLiteral("_VPressure%1 ename=_RPlate2,_Beam7 surface=pz,mx DC 100\n").arg(id)));
    EXPECT_EQ(elementClasses().pressureSurfaceCount(*pressure), 2);
    EXPECT_EQ(elementClasses().pressureSurfaceCount(*pressure), 2);

    expectCopiesFaithful(*pressure);
    Pressure copy(*pressure);
    copy.setSurfaceFace(1, 4);
    EXPECT_FALSE(equalElements(&copy, pressure, 0));
    copy.setSurfaceCount(3);
    assignElement(pressure, &copy);
    EXPECT_EQ(pressure->surfaceCount(), 3);
    EXPECT_TRUE(equalElements(&copy, pressure, 0));
    EXPECT_EQ(surfaceFaceLabel(4), QStringLiteral("+X"));

    manager->removeElement(beam);
    // With the beam gone and the third entry blank, the plate's face was the last one loaded.
    pressure->setSurfaceFace(0, -1);
    EXPECT_TRUE(pressure->waveformText().isEmpty()) << "no face left to load";
    EXPECT_EQ(elementClasses().pressureSurfaceCount(*pressure), 0);
}

} // namespace
