// Carlson's R_F and the elliptic integrals against known values, the central-difference
// derivative, and the vertical capacitance derivative of a comb finger.
#include <gtest/gtest.h>

#include <cmath>

#include "simulator/devices/mems/comb_finger.h"
#include "simulator/devices/mems/elliptic.h"

namespace {

constexpr double pi = 3.141592653589793;

TEST(Elliptic, KnownValues) {
    EllipticResult r;
    ASSERT_EQ(elliptic_rf(&r, 0.0, 1.0, 1.0), 0);
    EXPECT_NEAR(r.val, pi / 2, 1e-12);
    // R_F is symmetric in its arguments and finite with one of them at zero, so the zero is placed
    // last here after standing first above.
    ASSERT_EQ(elliptic_rf(&r, 1.0, 2.0, 0.0), 0);
    EXPECT_NEAR(r.val, 1.3110287771461, 1e-12); // lemniscate case
    struct Case {
        double k, K;
    };
    for (const Case& c : {Case{0.0, pi / 2}, Case{0.5, 1.685750354812596},
                          Case{std::sqrt(0.5), 1.854074677301372}, Case{0.99, 3.356600523361192}}) {
        ASSERT_EQ(elliptic_k(&r, c.k), 0) << c.k;
        EXPECT_NEAR(r.val, c.K, 1e-12) << c.k;
        EXPECT_LE(r.err, 1e-10);
    }
    // F(phi, k) for a few amplitudes; pi/2 gives K and pi gives 2 K.
    ASSERT_EQ(elliptic_f(&r, pi / 4, 0.5), 0);
    EXPECT_NEAR(r.val, 0.8043661012320, 1e-11);
    EllipticResult K;
    ASSERT_EQ(elliptic_k(&K, 0.8), 0);
    ASSERT_EQ(elliptic_f(&r, pi / 2, 0.8), 0);
    EXPECT_NEAR(r.val, K.val, 1e-12);
    // At phi = pi the bare form sin(phi) R_F(cos^2 phi, 1 - k^2 sin^2 phi, 1) gives 0, because
    // sin(pi) is 0. The expected 2 K holds only if whole half turns of the amplitude are counted
    // separately.
    ASSERT_EQ(elliptic_f(&r, pi, 0.8), 0);
    EXPECT_NEAR(r.val, 2 * K.val, 1e-12);
    ASSERT_EQ(elliptic_f(&r, -pi / 4, 0.5), 0);
    EXPECT_NEAR(r.val, -0.8043661012320, 1e-11);
}

TEST(Elliptic, NearUnitModulusAndDomainErrors) {
    // The 7.0 in both members is a marker. The successful call below overwrites it, so it is set
    // again before the refusals, and the last two checks prove that a refused call leaves the
    // result alone.
    EllipticResult r{7.0, 7.0};
    // Just below k^2 = 1 the logarithmic form: K ~ ln(4 / k') grows without bound.
    const double y = 1e-10;
    // With k'^2 = y = 1e-10, ln(4 / 1e-5) is about 12.9. The tolerance is wider than in the other
    // cases because the rounding of 1 - y is large relative to y.
    ASSERT_EQ(elliptic_k(&r, std::sqrt(1.0 - y)), 0);
    EXPECT_NEAR(r.val, std::log(4.0 / std::sqrt(y)), 1e-7);
    EllipticResult closer;
    ASSERT_EQ(elliptic_k(&closer, std::sqrt(1.0 - 1e-14)), 0);
    EXPECT_GT(closer.val, r.val);
    r = {7.0, 7.0};
    EXPECT_EQ(elliptic_k(&r, 1.0), -1);
    EXPECT_EQ(elliptic_rf(&r, -1.0, 1.0, 1.0), -1);
    // Two zero arguments make the integral diverge, unlike the single zero accepted in
    // KnownValues.
    EXPECT_EQ(elliptic_rf(&r, 0.0, 0.0, 1.0), -1);
    EXPECT_EQ(elliptic_rf(&r, 1.0, 1.0, 1e308), -1);
    EXPECT_EQ(elliptic_rf(&r, std::nan(""), 1.0, 1.0), -1);
    // Here 1 - k^2 sin^2(phi) = 1 - 2.25 is negative, so the integrand has no real value at the
    // end of the range.
    EXPECT_EQ(elliptic_f(&r, pi / 2, 1.5), -1);
    EXPECT_EQ(r.val, 7.0);
    EXPECT_EQ(r.err, 7.0);
}

double linear(double x, void*) {
    return 3.0 * x + 2.0;
}
double sine(double x, void*) {
    return std::sin(x);
}
int calls = 0;
double counted_cube(double x, void*) {
    calls++;
    return x * x * x;
}

TEST(NumericDeriv, LinearExactSmoothAccurate) {
    double result = 0.0, error = 1.0;
    calls = 0;
    DerivFunction f{linear, nullptr};
    ASSERT_EQ(numeric_deriv(f, &result, &error, 0.7, 1e-3), 0);
    EXPECT_NEAR(result, 3.0, 1e-12);
    DerivFunction cube{counted_cube, nullptr};
    // At 0 the central difference of x^3 is h^2 = 1e-16 for h = 1e-8, far inside the tolerance.
    // The counter limits how many evaluations the step selection may spend.
    ASSERT_EQ(numeric_deriv(cube, &result, &error, 0.0, 1e-8), 0);
    EXPECT_NEAR(result, 0.0, 1e-12);
    EXPECT_LE(calls, 8);
    DerivFunction s{sine, nullptr};
    // A plain three-point difference with h = 1e-2 would be off by h^2 cos(1) / 6, about 9e-6, so
    // 1e-9 needs a higher order or a smaller step.
    ASSERT_EQ(numeric_deriv(s, &result, &error, 1.0, 1e-2), 0);
    EXPECT_NEAR(result, std::cos(1.0), 1e-9);
    EXPECT_LT(error, 1e-6);
    // The error estimate may be pessimistic, but it must not fall below a tenth of the true error.
    EXPECT_GE(error, std::fabs(result - std::cos(1.0)) * 0.1);
}

CombFingerParams finger(double a, double b, double w, double g) {
    CombFingerParams p;
    p.a = a;
    p.b = b;
    p.w = w;
    p.g = g;
    return p;
}

TEST(CombFinger, VerticalDerivativeShape) {
    // The fitted correction vanishes at z = 0, z = (b - a) / 2 and above z = b - a.
    const CombFingerParams p = finger(2e-6, 4e-6, 2e-6, 2e-6);
    double at0 = 0, mid = 0, high = 0;
    ASSERT_EQ(VCombCalcDCapac(p, &at0, 0.0), 0);
    ASSERT_EQ(VCombCalcDCapac(p, &mid, 1e-6), 0);
    ASSERT_EQ(VCombCalcDCapac(p, &high, 4e-6), 0);
    EXPECT_NEAR(at0, 1.94e-6, 0.01e-6);
    EXPECT_NEAR(mid, 0.0, 1e-12);
    EXPECT_NEAR(high, -2.98e-6, 0.01e-6);
    // Continuous across the region boundaries z = 0, b - a and b, and antisymmetric about the
    // centred position.
    for (double z : {0.0, 2e-6, 4e-6}) {
        double below = 0, above = 0;
        VCombCalcDCapac(p, &below, z - 1e-12);
        VCombCalcDCapac(p, &above, z + 1e-12);
        EXPECT_NEAR(below, above, 1e-9) << z;
    }
    // Around the centre at 1 um these offsets reach z = 0.7 and 1.3, -1 and 3, and -4 and 6 um, so
    // each region is compared with its mirror image.
    for (double dz : {0.3e-6, 2e-6, 5e-6}) {
        double left = 0, right = 0;
        VCombCalcDCapac(p, &left, 1e-6 - dz);
        VCombCalcDCapac(p, &right, 1e-6 + dz);
        EXPECT_NEAR(left, -right, 1e-3 * std::fabs(left)) << dz;
        EXPECT_GT(left, 0.0);
    }
    double far = 0;
    VCombCalcDCapac(p, &far, 40e-6);
    EXPECT_LT(std::fabs(far), 1e-3 * std::fabs(high));
}

TEST(CombFinger, InfiniteDerivativeAndAdapter) {
    // An a of practically zero makes the derivative infinite at z = 0. The direct call then
    // returns 1 and keeps the old result, while the adapter has only its return value and gives
    // -1.0.
    CombFingerParams p = finger(1e-30, 4e-6, 2e-6, 2e-6);
    double result = 5.0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(VCombCalcDCapac(p, &result, 0.0), 1);
    EXPECT_EQ(calcDerivCapac(0.0, &p), -1.0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 5.0);
    EXPECT_NE(err.find("error: VCombCalcDCapac(): dc/dz is infinite\n"), std::string::npos);
    EXPECT_NE(err.find("error: calcDerivCapac()\n"), std::string::npos);
    p = finger(2e-6, 4e-6, 2e-6, 2e-6);
    double direct = 0;
    VCombCalcDCapac(p, &direct, 3e-6);
    // Exact equality is intended: the adapter must pass on the direct result without further
    // arithmetic.
    EXPECT_EQ(calcDerivCapac(3e-6, &p), direct);
    EXPECT_NEAR(comb_finger_fit(1.0), 1.2128e9 - 2.7092e8 + 1.8637e9, 1.0);
}

} // namespace
