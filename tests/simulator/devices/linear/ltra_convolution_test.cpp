// The lossy line's numerical routines: interpolation weights, the special functions, the
// straight-line test, and the convolution coefficients against the integrals they stand for.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "simulator/devices/linear/ltra_convolution.h"

namespace {

constexpr double pi = 3.141592653589793;

TEST(LtraInterpolation, WeightsAtThePointsAndBetween) {
    double w[3];
    ASSERT_TRUE(quadratic_weights(2.0, 1.0, 2.0, 2.0, w)); // at a point, whatever the others
    EXPECT_EQ(w[0], 0.0);
    EXPECT_EQ(w[1], 1.0);
    EXPECT_EQ(w[2], 0.0);
    ASSERT_TRUE(quadratic_weights(5.0, 1.0, 1.0, 5.0, w));
    EXPECT_EQ(w[2], 1.0);
    EXPECT_FALSE(quadratic_weights(1.5, 1.0, 2.0, 2.0, w));
    EXPECT_FALSE(quadratic_weights(1.5, 1.0, 2.0, 1.0, w));
    // Exact for a quadratic.
    auto f = [](double t) { return 3.0 * t * t - 2.0 * t + 1.0; };
    for (double t : {0.5, 1.3, 2.7, 4.0}) {
        ASSERT_TRUE(quadratic_weights(t, 1.0, 2.0, 3.5, w));
        EXPECT_NEAR(w[0] * f(1.0) + w[1] * f(2.0) + w[2] * f(3.5), f(t), 1e-12) << t;
    }

    double l[2];
    EXPECT_FALSE(linear_weights(1.5, 2.0, 2.0, l));
    ASSERT_TRUE(linear_weights(1.0, 1.0, 3.0, l));
    EXPECT_EQ(l[0], 1.0);
    ASSERT_TRUE(linear_weights(2.5, 1.0, 3.0, l));
    EXPECT_DOUBLE_EQ(l[0], 0.25);
    EXPECT_DOUBLE_EQ(l[1], 0.75);
}

TEST(LtraInterpolation, TwiceIntegratedSegment) {
    // From the segment's start: (t2 - t1)^2 (2 y1 + y2) / 6.
    EXPECT_DOUBLE_EQ(twice_integrated_segment(1.0, 3.0, 1.0, 2.0, 5.0, 1.0, 3.0),
                     4.0 * (4.0 + 5.0) / 6.0);
    EXPECT_EQ(twice_integrated_segment(1.0, 3.0, 1.0, 2.0, 5.0, 2.0, 2.0), 0.0);
    // In general the inner integral runs from other_lo: compare with a quadrature.
    const double lo = 1.5, hi = 2.5, other = 0.5, y1 = 2.0, y2 = 5.0, t1 = 1.0, t2 = 3.0;
    auto line = [&](double x) { return y1 + (y2 - y1) * (x - t1) / (t2 - t1); };
    auto inner = [&](double s) { return (s - other) * (line(other) + line(s)) / 2.0; };
    double outer = 0.0;
    const int steps = 2000;
    for (int i = 0; i < steps; i++) {
        const double a = lo + (hi - lo) * i / steps, b = lo + (hi - lo) * (i + 1) / steps;
        outer += (b - a) * (inner(a) + 4.0 * inner((a + b) / 2.0) + inner(b)) / 6.0;
    }
    EXPECT_NEAR(twice_integrated_segment(lo, hi, other, y1, y2, t1, t2), outer, 1e-12);
}

TEST(LtraFunctions, BesselFunctionsAndTheirSymmetry) {
    for (double x : {0.0, 0.3, 1.0, 3.7, 3.75, 5.0, 12.0, 40.0}) {
        SCOPED_TRACE(x);
        const double i0 = std::cyl_bessel_i(0.0, x), i1 = std::cyl_bessel_i(1.0, x);
        EXPECT_NEAR(bessel_i0(x), i0, 2e-7 * i0);
        EXPECT_NEAR(bessel_i1(x), i1, 2e-7 * i0);
        EXPECT_EQ(bessel_i0(-x), bessel_i0(x));
        EXPECT_EQ(bessel_i1(-x), -bessel_i1(x));
        EXPECT_EQ(bessel_i1_over_x(-x), bessel_i1_over_x(x));
        if (x > 0.0) {
            EXPECT_NEAR(bessel_i1_over_x(x), i1 / x, 2e-7 * i0 / x);
        }
    }
    EXPECT_EQ(bessel_i1_over_x(0.0), 0.5);
}

TEST(LtraFunctions, ComplementaryErrorFunction) {
    for (double y : {0.0, 0.1, 0.5, 1.0, 2.0, 4.0, 9.9})
        EXPECT_NEAR(erfc_approximation(y), std::erfc(y), 1.5e-7) << y;
}

TEST(LtraFunctions, RlcResponseStartsAtTheDelay) {
    EXPECT_EQ(rlc_response(0.9, 1.0, 2.0, 2.0), 0.0);
    EXPECT_EQ(rlc_response(2.0, 1.0, 0.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(rlc_response(1.0, 1.0, 2.0, 2.0), 4.0 * std::exp(-2.0) / 2.0);
    const double z = 2.0 * std::sqrt(3.0);
    EXPECT_NEAR(rlc_response(2.0, 1.0, 2.0, 2.0),
                4.0 * std::exp(-4.0) * std::cyl_bessel_i(1.0, z) / z, 1e-8);
}

TEST(LtraFunctions, StraightLineCheck) {
    // Collinear points: their areas add up exactly, but a strict test with no tolerance fails.
    EXPECT_FALSE(straight_line(0, 1, 1, 2, 2, 3, 0.0, 0.0));
    EXPECT_TRUE(straight_line(0, 1, 1, 2, 2, 3, 0.0, 1e-12));
    EXPECT_TRUE(straight_line(0, 1, 1, 2, 3, 4, 1e-9, 0.0));
    EXPECT_FALSE(straight_line(0, 1, 1, 3, 2, 3, 1e-3, 1e-12));
    EXPECT_TRUE(straight_line(0, 1, 1, 3, 2, 3, 0.6, 0.0));
}

// Irregular stored time points from 0 with steps near `step`.
std::vector<double> time_points(int count, double step) {
    std::vector<double> points(1, 0.0);
    for (int k = 1; k < count; k++)
        points.push_back(points.back() + step * (1.0 + 0.3 * std::sin(1.7 * k)));
    return points;
}

struct Series {
    std::vector<double> c1, c2, c3;
    LineCoefficients out;
    explicit Series(size_t size) : c1(size, -7.0), c2(size, -7.0), c3(size, -7.0) {
        out.series[0] = c1.data();
        out.series[1] = c2.data();
        out.series[2] = c3.data();
    }
};

// The weighted sum of a waveform g sampled at the stored points, its present value weighted by
// the first coefficient.
double weighted(const Series& s, int which, const std::vector<double>& points, int to, double now,
                const std::function<double(double)>& g) {
    const std::vector<double>& c = which == 0 ? s.c1 : which == 1 ? s.c2 : s.c3;
    double sum = s.out.first[which] * g(now);
    for (int k = 1; k <= to; k++)
        sum += c[static_cast<size_t>(k)] * g(points[static_cast<size_t>(k)]);
    return sum;
}

// For a waveform that is 0 at time 0 and linear between the stored points the RC weights are
// exact: a ramp turning flat at one stored point convolves with the response h into
// H(t) - H(t - s) for the twice-integrated H.
TEST(LtraCoefficients, RcSeriesAreExactForPiecewiseLinearWaveforms) {
    const std::vector<double> points = time_points(25, 0.1);
    const int n = static_cast<int>(points.size()) - 1;
    const double t = points.back() + 0.07, c = 2.0, q = 0.5;
    Series s(points.size());
    rc_coefficients(s.out, points.data(), n, c, q, t, 0.0);
    auto e = [&](double x) { return std::erfc(std::sqrt(q / (4.0 * x))); };
    const std::function<double(double)> integrated[3] = {
        [&](double x) { return std::sqrt(4.0 * c * x / pi); },
        [&](double x) {
            return x <= 0 ? 0.0
                          : (x + q / 2.0) * e(x) - std::sqrt(x * q / pi) * std::exp(-q / (4 * x));
        },
        [&](double x) {
            return x <= 0 ? 0.0
                          : std::sqrt(c) * (2.0 * std::sqrt(x / pi) * std::exp(-q / (4 * x)) -
                                            std::sqrt(q) * e(x));
        },
    };
    const double knee = points[10];
    auto ramp = [&](double time) { return std::min(time, knee); };
    for (int which = 0; which < 3; which++) {
        SCOPED_TRACE(which);
        const double expected = integrated[which](t) - integrated[which](t - knee);
        EXPECT_NEAR(weighted(s, which, points, n, t, ramp), expected,
                    1e-6 * (1.0 + std::fabs(expected)))
            << "approximated erfc";
    }
}

struct RlcLine {
    double td, alpha;
    double h2(double x) const { return rlc_response(x, td, alpha, alpha); }
    double h3(double x) const {
        if (x <= td) return 0.0;
        return std::exp(-alpha * x) * std::cyl_bessel_i(0.0, alpha * std::sqrt(x * x - td * td)) -
               std::exp(-alpha * td);
    }
    double h1_integrated(double x) const {
        const double z = alpha * x;
        return x * std::exp(-z) * (std::cyl_bessel_i(0.0, z) + std::cyl_bessel_i(1.0, z)) - x;
    }
};

// Simpson's rule over [a, b].
double integral(const std::function<double(double)>& f, double a, double b) {
    const int steps = 4000;
    double sum = 0.0;
    for (int i = 0; i < steps; i++) {
        const double x0 = a + (b - a) * i / steps, x1 = a + (b - a) * (i + 1) / steps;
        sum += (x1 - x0) * (f(x0) + 4.0 * f((x0 + x1) / 2.0) + f(x1)) / 6.0;
    }
    return sum;
}

TEST(LtraCoefficients, RlcSeriesConvolveARampWithTheResponses) {
    const std::vector<double> points = time_points(31, 0.1);
    const int n = static_cast<int>(points.size()) - 1;
    struct Case {
        const char* name;
        double td, last_step;
        bool aux_is_n;
    } cases[] = {
        {"delay within the history", 1.0, 0.05, false},
        // The last step is longer than the delay: the auxiliary point is the newest.
        {"delay within the last step", 0.04, 0.06, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const RlcLine line{k.td, 0.8};
        const double t = points.back() + k.last_step;
        Series s(points.size());
        const int aux =
            rlc_coefficients(s.out, points.data(), n, line.td, line.alpha, line.alpha, t, 0.0);
        EXPECT_EQ(aux == n, k.aux_is_n);
        EXPECT_LT(points[static_cast<size_t>(aux)], t - line.td);
        if (aux < n) {
            EXPECT_GE(points[static_cast<size_t>(aux) + 1], t - line.td);
        }
        auto ramp = [](double time) { return time; };

        // h1: exact, from its twice-integrated response.
        EXPECT_NEAR(weighted(s, 0, points, n, t, ramp), line.h1_integrated(t), 1e-6);

        // h2 and h3 weigh the delayed value with the first coefficients and the stored values
        // up to the auxiliary point.
        const double delayed = t - line.td;
        double h2_sum = s.out.first[1] * delayed, h3_sum = s.out.first[2] * delayed;
        for (int j = 1; j <= aux; j++) {
            h2_sum += s.c2[static_cast<size_t>(j)] * points[static_cast<size_t>(j)];
            h3_sum += s.c3[static_cast<size_t>(j)] * points[static_cast<size_t>(j)];
        }
        const double h2_expected =
            integral([&](double x) { return line.h2(x) * (t - x); }, line.td, t);
        // For the ramp, the convolution with h3' integrates h3 by parts.
        const double h3_expected = integral([&](double x) { return line.h3(x); }, line.td, t);
        EXPECT_NEAR(h2_sum, h2_expected, 2e-3 * std::fabs(h2_expected));
        EXPECT_NEAR(h3_sum, h3_expected, 2e-3 * std::fabs(h3_expected));
    }
}

TEST(LtraCoefficients, RlcBeforeItsDelayHasNoPropagatedTerms) {
    const std::vector<double> points = time_points(6, 0.1);
    Series s(points.size());
    const int n = static_cast<int>(points.size()) - 1;
    EXPECT_EQ(rlc_coefficients(s.out, points.data(), n, 5.0, 0.8, 0.8, points.back() + 0.1, 0.0),
              0);
    EXPECT_EQ(s.out.first[1], 0.0);
    EXPECT_EQ(s.out.first[2], 0.0);
    EXPECT_NE(s.out.first[0], 0.0);
    // The series above the auxiliary index are left as they were.
    EXPECT_EQ(s.c2[1], -7.0);
}

} // namespace
