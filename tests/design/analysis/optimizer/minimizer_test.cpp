/*
 * Runs minimize() on closed-form objectives, so the place and height of the floor are known before
 * the search starts. The settings carry start, bounds and tolerances; the callback returns a value
 * with a flag for the caller's own criterion, or an empty optional when there is no value. The
 * tests compare the flags, reason, best point and evaluation count in the result with what the
 * callbacks recorded themselves.
 */
#include "design/analysis/optimizer/minimizer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A valley at (0.3, -0.2): its floor is 0.
double valley(const std::vector<double>& x) {
    // The second axis weighs double, so the two directions curve differently. At the start (0.9,
    // 0.9) this gives 0.36 + 2 * 1.21 = 2.78.
    return std::pow(x[0] - 0.3, 2) + 2 * std::pow(x[1] + 0.2, 2);
}

// The start is fixed at 0.9 on both axes, so the bounds passed in must enclose 0.9.
MinimizeSettings box(double lower, double upper) {
    MinimizeSettings settings;
    settings.start = {0.9, 0.9};
    settings.lower = {lower, lower};
    settings.upper = {upper, upper};
    settings.stepTolerance = 1e-6;
    settings.valueTolerance = 1e-12;
    return settings;
}

TEST(Minimizer, finds_the_floor_evaluating_only_inside_the_bounds) {
    int outside = 0;
    const MinimizeResult result = minimize(box(-1, 1), [&](const std::vector<double>& x) {
        outside += x[0] < -1 || x[0] > 1 || x[1] < -1 || x[1] > 1;
        return std::optional<Evaluation>(Evaluation{valley(x), false});
    });
    // The steps ran out at the floor, but the caller's own test never passed: a stop.
    EXPECT_FALSE(result.converged) << result.reason.toStdString();
    EXPECT_TRUE(result.reason == "the parameter steps fell below their tolerance" ||
                result.reason == "the objective changed less than its tolerance")
        << result.reason.toStdString();
    EXPECT_FALSE(result.failed);
    EXPECT_NEAR(result.best[0], 0.3, 1e-3);
    EXPECT_NEAR(result.best[1], -0.2, 1e-3);
    EXPECT_DOUBLE_EQ(result.startValue, valley({0.9, 0.9}));
    EXPECT_LT(result.bestValue, 1e-6);
    EXPECT_EQ(outside, 0);
}

TEST(Minimizer, a_floor_outside_the_bounds_ends_on_the_nearest_bound) {
    // The valley is a sum of one term per axis, so each coordinate goes to its own nearest bound:
    // the lowest value in the box is 0.04 + 2 * 0.49 = 1.02 at (0.5, 0.5).
    const MinimizeResult result = minimize(box(0.5, 1), [](const std::vector<double>& x) {
        return std::optional<Evaluation>(Evaluation{valley(x), false});
    });
    EXPECT_NEAR(result.best[0], 0.5, 1e-4);
    EXPECT_NEAR(result.best[1], 0.5, 1e-4);
}

TEST(Minimizer, stops_at_the_budget_the_tolerance_or_a_failure) {
    MinimizeSettings settings = box(-1, 1);
    settings.budget = 7;
    int calls = 0;
    MinimizeResult result = minimize(settings, [&](const std::vector<double>& x) {
        ++calls;
        return std::optional<Evaluation>(Evaluation{valley(x), false});
    });
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(result.evaluations, 7);
    EXPECT_FALSE(result.converged);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.reason, "the budget of 7 simulator runs is used up");

    // The caller's own test ends it at once, at the point where it passed.
    calls = 0;
    std::vector<double> met;
    result = minimize(box(-1, 1), [&](const std::vector<double>& x) {
        ++calls;
        // Only the first passing point is kept; if the search went on after it, best or the call
        // count could differ.
        if (valley(x) < 0.05 && met.empty()) met = x;
        return std::optional<Evaluation>(Evaluation{valley(x), valley(x) < 0.05});
    });
    EXPECT_TRUE(result.converged);
    EXPECT_EQ(result.reason, "the relative tolerance is met");
    EXPECT_EQ(result.best, met);
    EXPECT_LT(result.bestValue, 0.05);
    EXPECT_EQ(calls, result.evaluations);

    // An objective that cannot be evaluated at the start is a failure.
    result = minimize(box(-1, 1),
                      [](const std::vector<double>&) { return std::optional<Evaluation>(); });
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.evaluations, 0);
}

TEST(Minimizer, one_parameter_is_tuned_as_well) {
    MinimizeSettings settings;
    settings.start = {1.0};
    settings.lower = {2.0 / 3};
    settings.upper = {4.0 / 3};
    const MinimizeResult result = minimize(settings, [](const std::vector<double>& x) {
        // The absolute value has a kink at its floor, so there is no smooth curvature to follow
        // there.
        return std::optional<Evaluation>(Evaluation{std::abs(x[0] - 0.8889), false});
    });
    EXPECT_NEAR(result.best[0], 0.8889, 1e-3);
}

} // namespace
