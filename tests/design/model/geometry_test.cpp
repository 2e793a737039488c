/*
 * Checks the vector geometry helpers: rotations in degrees, angle normalisation, quaternions, box
 * tests and hit tests for points and segments. Rotations change the vector passed in, so table
 * cases work on a copy of their input. The hit tests answer with zone numbers whose reach can
 * depend on the grid size in the global MEnv settings. Such tests set the grid before the first
 * call, and the fixture puts the old value back for whatever runs next.
 */
#include "design/model/geometry.h"

#include "design/model/menv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

void expectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-12) << what;
}

// Runs each test with a chosen grid size and restores the process-wide setting afterwards.
class GeometryTest : public ::testing::Test {
protected:
    void SetUp() override { m_savedGrid = MEnv::instance()->getDouble(MEnv::G_GRId_SIZE); }
    void TearDown() override { MEnv::instance()->setDouble(MEnv::G_GRId_SIZE, m_savedGrid); }
    static void setGrid(double size) { MEnv::instance()->setDouble(MEnv::G_GRId_SIZE, size); }

private:
    double m_savedGrid = 0.0;
};

TEST_F(GeometryTest, axis_rotations_are_right_handed) {
    const struct {
        void (*rotate)(double, Vec3&);
        Vec3 in;
        double angle;
        Vec3 out;
        const char* what;
    } cases[] = {
        {rotateAboutZ, {1, 0, 0}, 90, {0, 1, 0}, "z 90"},
        {rotateAboutX, {0, 1, 0}, 90, {0, 0, 1}, "x 90"},
        {rotateAboutY, {0, 0, 1}, 90, {1, 0, 0}, "y 90"},
        {rotateAboutZ, {1, 2, 3}, 180, {-1, -2, 3}, "z 180 keeps z"},
        {rotateAboutX, {1, 2, 3}, -90, {1, 3, -2}, "x -90 keeps x"},
        {rotateAboutY, {1, 2, 3}, 90, {3, 2, -1}, "y 90 keeps y"},
    };
    for (const auto& c : cases) {
        Vec3 v = c.in;
        c.rotate(c.angle, v);
        expectNear(v, c.out, c.what);
    }
}

TEST_F(GeometryTest, rotate_xyz_turns_about_x_then_y_then_z) {
    Vec3 v(1.25, -3.5, 7.0 / 3.0);
    const Vec3 before = v;
    // A zero turn must give back exactly the same values, hence the exact comparison and a
    // component such as 7/3 that would show rounding.
    rotateXYZ(Vec3(0, 0, 0), v);
    EXPECT_EQ(v.x, before.x);
    EXPECT_EQ(v.y, before.y);
    EXPECT_EQ(v.z, before.z);

    // (0, 1, 0) about X by 90 is (0, 0, 1); about Y by 90 that is (1, 0, 0); about Z by 90 it
    // ends at (0, 1, 0). Any other order ends elsewhere.
    Vec3 w(0, 1, 0);
    rotateXYZ(Vec3(90, 90, 90), w);
    expectNear(w, Vec3(0, 1, 0), "x, y, z order");
    // The turn about X leaves (1, 0, 0) alone and the one about Y takes it to (0, 0, -1). With Y
    // first the result would be (0, 1, 0).
    Vec3 u(1, 0, 0);
    rotateXYZ(Vec3(90, 90, 0), u);
    expectNear(u, Vec3(0, 0, -1), "x then y");
}

TEST_F(GeometryTest, rotate_2d_with_and_without_the_cache) {
    double x = 3.0;
    double y = -4.0;
    rotate2D(0, x, y);
    EXPECT_EQ(x, 3.0);
    EXPECT_EQ(y, -4.0);
    rotate2D(90, x, y);
    EXPECT_NEAR(x, 4.0, 1e-12);
    EXPECT_NEAR(y, 3.0, 1e-12);
    rotate2D(90, x, y);
    EXPECT_NEAR(x, -3.0, 1e-12);
    EXPECT_NEAR(y, 4.0, 1e-12);
    // The angle changes here. If the sine and cosine of the previous 90 were used again, (-3, 4)
    // would go to (-4, -3) instead of (4, 3).
    rotate2D(-90, x, y);
    EXPECT_NEAR(x, 4.0, 1e-12);
    EXPECT_NEAR(y, 3.0, 1e-12);

    double a = 1.0;
    double b = 0.0;
    // The sine comes first. Swapped arguments would mean a turn by 0 and leave (1, 0) in place.
    rotate2DSinCos(1.0, 0.0, a, b);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 1.0);
}

TEST_F(GeometryTest, normalize_angles_into_0_to_360) {
    const struct {
        Vec3 in;
        Vec3 out;
    } cases[] = {
        {{-30, 360, 725}, {330, 0, 5}},
        {{0, 359.5, -720}, {0, 359.5, 0}},
        {{-1e-20, 1e20, 1e6 + 30}, {0, std::fmod(1e20, 360.0), 310}},
    };
    // The delicate input is -1e-20: adding 360 to it rounds to exactly 360.0, which the half-open
    // range excludes, so 0 is expected.
    for (const auto& c : cases) {
        Vec3 v = c.in;
        normalizeAngles(v);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(v[i], c.out[i], 1e-9) << c.in[i];
            EXPECT_GE(v[i], 0.0) << c.in[i];
            EXPECT_LT(v[i], 360.0) << c.in[i];
        }
    }
    Vec3 huge(-1e300, 1e300, 0);
    normalizeAngles(huge);
    EXPECT_GE(huge.x, 0.0);
    EXPECT_LT(huge.x, 360.0);
    EXPECT_GE(huge.y, 0.0);
    EXPECT_LT(huge.y, 360.0);
    // An infinite angle cannot be normalised; it is left alone rather than looping forever.
    Vec3 inf(std::numeric_limits<double>::infinity(), 10, 20);
    normalizeAngles(inf);
    EXPECT_TRUE(std::isinf(inf.x));
    EXPECT_EQ(inf.y, 10);
}

TEST_F(GeometryTest, quaternion_turns_about_its_normalised_axis) {
    Quaternion q(90, Vec3(0, 0, 2));
    // The constructor leaves the matrix at zero. The first transform fills it, and the later call
    // to rotate works from that filled matrix.
    for (const auto& row : q.matrix)
        for (double m : row)
            EXPECT_EQ(m, 0.0);
    Vec3 v(1, 0, 0);
    q.transform(v);
    expectNear(v, Vec3(0, 1, 0), "90 about z");

    Quaternion r(120, Vec3(1, 1, 1));
    Vec3 x(1, 0, 0);
    r.transform(x);
    expectNear(x, Vec3(0, 1, 0), "120 about the diagonal cycles the axes");
    r.rotate(x);
    expectNear(x, Vec3(0, 0, 1), "rotate reuses the filled matrix");
    EXPECT_EQ(r.matrix[3][3], 1.0);
    EXPECT_EQ(r.matrix[0][3], 0.0);
}

TEST_F(GeometryTest, boxes_and_corners) {
    Vec3 lo;
    Vec3 hi;
    orderedCorners(Vec3(3, -1, 2), Vec3(-2, 4, 2), lo, hi);
    expectNear(lo, Vec3(-2, -1, 2), "lo");
    expectNear(hi, Vec3(3, 4, 2), "hi");

    const Vec3 lo1(0, 0, 0), hi1(1, 1, 1);
    // Boxes are closed, so a shared corner counts as overlap, and so does full containment. A gap
    // of 1e-7 on a single axis is enough to separate them.
    EXPECT_EQ(boxesOverlap(lo1, hi1, Vec3(1, 1, 1), Vec3(2, 2, 2)), 1);
    EXPECT_EQ(boxesOverlap(lo1, hi1, Vec3(0.2, 0.2, 0.2), Vec3(0.3, 0.3, 0.3)), 1);
    EXPECT_EQ(boxesOverlap(lo1, hi1, Vec3(0, 0, 1.0000001), Vec3(2, 2, 2)), 0);
    EXPECT_EQ(boxesOverlap(Vec3(-2, 0, 0), Vec3(-1, 1, 1), lo1, hi1), 0);
}

TEST_F(GeometryTest, point_in_box_zones) {
    setGrid(1);
    const Vec3 lo(0, 0, 0);
    const Vec3 hi(10, 10, 10);
    // Corners are 10 to 17: 10 to 13 run round the low z face starting at lo, and 14 to 17 repeat
    // that on the high z face. An edge is 100 plus its two corner digits, lower first, so (10, 10,
    // 5) between corners 12 and 16 gives 126. Faces and the interior give 1, outside gives 0. With
    // grid 1 a zone reaches 1 inwards, limit included: (1, 1, 1) is still 10, but (1.01, 1, 1) is
    // 101.
    const struct {
        Vec3 p;
        int zone;
    } cases[] = {
        {{5, 5, 5}, 1},     {{0, 0, 0}, 10},    {{10, 0, 0}, 11},       {{10, 10, 0}, 12},
        {{0, 10, 0}, 13},   {{0, 0, 10}, 14},   {{10, 0, 10}, 15},      {{10, 10, 10}, 16},
        {{0, 10, 10}, 17},  {{5, 0, 0}, 101},   {{0, 5, 0}, 103},       {{0, 0, 5}, 104},
        {{10, 5, 0}, 112},  {{10, 0, 5}, 115},  {{5, 10, 0}, 123},      {{10, 10, 5}, 126},
        {{0, 10, 5}, 137},  {{5, 0, 10}, 145},  {{0, 5, 10}, 147},      {{10, 5, 10}, 156},
        {{5, 10, 10}, 167}, {{1, 1, 1}, 10},    {{1.01, 1, 1}, 101},    {{9, 9, 9}, 16},
        {{5, 5, 0}, 1},     {{-1e-9, 5, 5}, 0}, {{5, 10 + 1e-9, 5}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pointInBoxHit(c.p, lo, hi), c.zone) << c.p.x << " " << c.p.y << " " << c.p.z;

    // The zones reach a quarter of the width when the grid is coarser.
    setGrid(5);
    EXPECT_EQ(pointInBoxHit(Vec3(2.5, 2.5, 2.5), lo, hi), 10);
    EXPECT_EQ(pointInBoxHit(Vec3(2.6, 2.5, 2.5), lo, hi), 101);
    EXPECT_EQ(pointInBoxHit(Vec3(7.5, 7.5, 7.5), lo, hi), 16);
}

TEST_F(GeometryTest, point_near_segment) {
    setGrid(1);
    const Vec3 a(0, 0, 0);
    const Vec3 b(20, 0, 0);
    // Distance is measured to the endless line through a and b, which is why x = 100 is a hit
    // unless boxFirst is set. Results 11 and 12 mark the ends, here within 20 / 4 = 5 of a or b,
    // and 1 marks the rest of the line.
    const struct {
        Vec3 p;
        int boxFirst;
        double tolerance;
        int result;
        const char* what;
    } cases[] = {
        {{10, 0.4, 0}, 0, 0.5, 1, "along the middle"},
        {{10, 0.5, 0}, 0, 0.5, 1, "on the tolerance"},
        {{10, 0.6, 0}, 0, 0.5, 0, "too far across"},
        {{1, 0.2, 0}, 0, 0.5, 11, "near a"},
        {{5, 0, 0}, 0, 0.5, 11, "end zone is a quarter of the length"},
        {{19, 0, 0}, 0, 0.5, 12, "near b"},
        {{100, 0, 0}, 0, 0.5, 1, "beyond b on the extension"},
        {{100, 0, 0}, 1, 0.5, 0, "beyond b outside the box"},
        {{22.5, 0, 0}, 1, 0.5, 12, "tolerance 0.5 widens the box by 3"},
        {{23.5, 0, 0}, 1, 0.5, 0, "but not by more"},
        {{10, 1.5, 0}, 0, -1, 0, "negative tolerance means the grid size"},
        {{10, 0.9, 0}, 0, -1, 1, "within the grid size"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pointNearSegment(c.p, a, b, c.boxFirst, c.tolerance), c.result) << c.what;
    // The point 5 past b passes, but 5.5 past fails although that is below the tolerance of 5.9,
    // so the box grows by less than the full tolerance here.
    EXPECT_EQ(pointNearSegment(Vec3(25, 0, 0), a, b, 1, 5.9), 12);
    EXPECT_EQ(pointNearSegment(Vec3(25.5, 0, 0), a, b, 1, 5.9), 0);
}

TEST_F(GeometryTest, zero_length_segment_is_hit_only_near_its_point) {
    setGrid(1);
    const Vec3 a(3, 3, 3);
    EXPECT_EQ(pointNearSegment(Vec3(3.2, 3, 3), a, a, 0, 0.5), 11);
    EXPECT_EQ(pointNearSegment(Vec3(50, 3, 3), a, a, 0, 0.5), 0);
}

TEST_F(GeometryTest, segment_in_box_by_sample_points) {
    setGrid(1);
    const Vec3 lo(0, 0, 0);
    const Vec3 hi(10, 10, 10);
    // Only sample points of the segment are tested. From -100 to 60 both ends and the midpoint -20
    // lie outside although the segment runs through x = 0 to 10, so a false answer does not prove
    // that it misses the box.
    const struct {
        Vec3 a;
        Vec3 b;
        int boxFirst;
        bool inside;
        const char* what;
    } cases[] = {
        {{5, 5, 5}, {50, 50, 50}, 1, true, "one end inside"},
        {{-10, 5, 5}, {20, 5, 5}, 1, true, "midpoint inside"},
        {{-30, 5, 5}, {10, 5, 5}, 0, true, "far end on the face"},
        {{-40, 5, 5}, {0, 5, 5}, 0, true, "end on the face"},
        {{-50, 5, 5}, {-20, 5, 5}, 1, false, "apart"},
        {{-100, 5, 5}, {60, 5, 5}, 1, false, "crosses between the samples"},
        {{-10, 20, 5}, {20, 20, 5}, 0, false, "passes beside"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(segmentInBox(lo, hi, c.a, c.b, c.boxFirst), c.inside) << c.what;
}

} // namespace
