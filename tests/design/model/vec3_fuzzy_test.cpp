#include "design/model/fuzzy.h"
#include "design/model/vec3.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct FuzzyCase {
    double a, b, t;
    bool equal, lessEqual, greaterEqual, less, relative;
};

TEST(Fuzzy, ComparisonTable) {
    const FuzzyCase cases[] = {
        {1.0, 1.0, 1e-6, true, true, true, false, true},
        {1.0, 1.0000001, 1e-6, true, true, true, false, true},
        {1.0, 1.1, 1e-6, false, true, false, true, false},
        {1.1, 1.0, 1e-6, false, false, true, false, false},
        {1000.0, 1000.0009, 1e-6, true, true, true, false, true},
        {0.0, 2e-6, 1e-6, false, true, false, true, false},
        {-5.0, -5.0000000001, 1e-6, true, true, true, false, true},
        {0.0, 0.0, 0.0, true, true, true, false, true},
        {1.0, 2.0, 0.0, false, true, false, true, false},
        // Within the absolute margin, but twice as large.
        {1e-12, 2e-12, 1e-6, true, true, true, false, false},
    };
    for (const FuzzyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b << " t " << c.t);
        EXPECT_EQ(fuzzyEqual(c.a, c.b, c.t), c.equal);
        EXPECT_EQ(fuzzyLessEqual(c.a, c.b, c.t), c.lessEqual);
        EXPECT_EQ(fuzzyGreaterEqual(c.a, c.b, c.t), c.greaterEqual);
        EXPECT_EQ(fuzzyLess(c.a, c.b, c.t), c.less);
        EXPECT_EQ(relativeEqual(c.a, c.b, c.t), c.relative);
    }
}

TEST(Fuzzy, ThresholdFunctions) {
    EXPECT_TRUE(absLess(0.5, 1.0));
    EXPECT_TRUE(absLess(-0.5, 1.0));
    EXPECT_FALSE(absLess(1.0, 1.0));
    EXPECT_TRUE(isGreater(2.0, 1.0));
    EXPECT_FALSE(isGreater(1.0, 1.0));
    EXPECT_TRUE(lessThanNegated(-2e-6, 1e-6));
    EXPECT_FALSE(lessThanNegated(-1e-6, 1e-6));
    EXPECT_TRUE(notBelowNegated(-1e-6, 1e-6));
    EXPECT_FALSE(notBelowNegated(-2e-6, 1e-6));
}

TEST(Fuzzy, EveryComparisonWithNaNIsFalse) {
    for (double other : {0.0, 1.0, kNaN}) {
        for (auto [a, b] : {std::pair{kNaN, other}, std::pair{other, kNaN}}) {
            EXPECT_FALSE(fuzzyEqual(a, b, 1e-6));
            EXPECT_FALSE(fuzzyLessEqual(a, b, 1e-6));
            EXPECT_FALSE(fuzzyGreaterEqual(a, b, 1e-6));
            EXPECT_FALSE(fuzzyLess(a, b, 1e-6));
            EXPECT_FALSE(relativeEqual(a, b, 1e-6));
            EXPECT_FALSE(absLess(a, b));
            EXPECT_FALSE(isGreater(a, b));
            EXPECT_FALSE(lessThanNegated(a, b));
            EXPECT_FALSE(notBelowNegated(a, b));
        }
    }
}

TEST(Vec3, EqualityIsTolerantPerComponent) {
    struct Case {
        Vec3 a, b;
        bool equal;
    };
    const Case cases[] = {
        {Vec3(1, 2, 3), Vec3(1 + 5e-7, 2, 3), true},
        {Vec3(1000, 0, 0), Vec3(1000.0009, 0, 0), true},
        {Vec3(0, 0, 0), Vec3(2e-6, 0, 0), false},
        {Vec3(0, 0, 0), Vec3(0, 0, 2e-6), false},
        {Vec3(kNaN, 0, 0), Vec3(kNaN, 0, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
        EXPECT_EQ(pointsEqual(c.a.x, c.a.y, c.a.z, c.b.x, c.b.y, c.b.z), c.equal);
    }
}

TEST(Vec3, ArithmeticAndIndexing) {
    Vec3 v(1, 2, 3);
    v[0] = 4;
    v[2] += 1;
    EXPECT_DOUBLE_EQ(v.x, 4);
    EXPECT_DOUBLE_EQ(v[1], 2);
    EXPECT_DOUBLE_EQ(v.z, 4);
    Vec3 w(1, 1, 1);
    w += Vec3(1, 2, 3);
    EXPECT_EQ(w, Vec3(2, 3, 4));
    w -= Vec3(2, 2, 2);
    EXPECT_EQ(w, Vec3(0, 1, 2));
    EXPECT_EQ(v + w, Vec3(4, 3, 6));
    EXPECT_EQ(v - w, Vec3(4, 1, 2));
    EXPECT_EQ(-w, Vec3(0, -1, -2));
    EXPECT_EQ(w * 2.5, Vec3(0, 2.5, 5));
    EXPECT_EQ(w / 2.0, Vec3(0, 0.5, 1));
    EXPECT_TRUE(std::isinf((Vec3(1, 0, 0) / 0.0).x));
    EXPECT_DOUBLE_EQ(Vec3(3, 0, 4).length(), 5.0);
    EXPECT_DOUBLE_EQ(Vec3(1, 2, 3).dot(Vec3(4, -5, 6)), 12.0);
}

TEST(Vec3, Normalize) {
    Vec3 zero;
    zero.normalize();
    EXPECT_EQ(zero.x, 0.0);
    EXPECT_EQ(zero.y, 0.0);
    EXPECT_EQ(zero.z, 0.0);
    Vec3 v(3, 0, 4);
    v.normalize();
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_DOUBLE_EQ(v.y, 0.0);
    EXPECT_DOUBLE_EQ(v.z, 0.8);
}

TEST(Vec3, RawComponentProducts) {
    EXPECT_DOUBLE_EQ(dotProduct(1, 2, 3, 4, -5, 6), 12.0);
    EXPECT_EQ(crossProduct(1, 0, 0, 0, 1, 0), Vec3(0, 0, 1));
    EXPECT_EQ(crossProduct(0, 1, 0, 1, 0, 0), Vec3(0, 0, -1));
    EXPECT_EQ(crossProduct(1, 2, 3, 4, 5, 6), Vec3(-3, 6, -3));
}

} // namespace
