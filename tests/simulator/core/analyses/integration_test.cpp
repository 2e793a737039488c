// Integration coefficients, the predictor, state integration, the truncation-error step and the
// breakpoint list, on circuit records whose history is set by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "simulator/core/integration.h"
#include "simulator/core/sim_interface.h"
#include "simulator/support/test_front_end.h"

namespace {

// Checks the time integration routines against closed forms, on circuit records built by hand
// instead of by a simulation run. Most tests set the method, the order and the step history, call
// integration_coefficients, and then use its results: ag in integrate_state, agp in
// predict_solution. The coefficients belong to one method, order and history, so they are computed
// after these are set. In states and sols, index 0 is the newest entry. The truncation-error and
// breakpoint tests need no coefficients, and the breakpoint tests share a fixture with a front end
// that records reports.
constexpr int trapezoidal = 1;
constexpr int gear = 2;

// Unequal past steps (s), newest first.
const std::array<double, 7> uneven_steps = {1e-6, 2.5e-6, 0.7e-6, 1.3e-6, 3e-6, 0.9e-6, 1.1e-6};

// The present step and the newest entry of the history are the same step, so both are set
// together. A circuit where they differ would put the new point at two different times.
void set_steps(CircuitRecord& circuit, const std::array<double, 7>& steps) {
    circuit.delta_old = steps;
    circuit.delta = steps[0];
}

// The tolerance is relative above magnitude 1 and absolute below it. An expected 1e9 may be off by
// 0.1, while an expected 1.5e-6 may be off by 1e-10, which is about 7e-5 of its value.
void expect_relative(double actual, double expected, double tolerance = 1e-10) {
    EXPECT_NEAR(actual, expected, tolerance * std::max(1.0, std::fabs(expected)));
}

TEST(IntegrationCoefficients, TrapezoidalTable) {
    CircuitRecord circuit;
    circuit.method = trapezoidal;
    circuit.delta_old.fill(1e-9);
    circuit.delta = 1e-9;
    circuit.order = 1;
    ASSERT_EQ(integration_coefficients(&circuit), 0);
    expect_relative(circuit.ag[0], 1e9);
    expect_relative(circuit.ag[1], -1e9);
    circuit.order = 2;
    ASSERT_EQ(integration_coefficients(&circuit), 0);
    // At order 2 the first coefficient is 2/h, but the second is a plain factor without 1/h,
    // because it weights the previous current and not a charge.
    expect_relative(circuit.ag[0], 2e9);
    expect_relative(circuit.ag[1], 1.0);
    // Predictor weights a linear extrapolation over the previous step.
    expect_relative(circuit.agp[0], 1.5);
    // The two weights sum to 1, so a constant is kept. On points at -1 and -2 steps they give 1.5
    // * -1 + 0.5 * 2 = -0.5, the middle of the new step.
    expect_relative(circuit.agp[1], -0.5);
}

// The backward differentiation formulas with equal steps, times h.
TEST(IntegrationCoefficients, GearTableWithEqualSteps) {
    // Row order - 1 holds the weights of the new point and of the points before it. Each row sums
    // to zero, since a constant has no derivative: 1.5 - 2 + 0.5 = 0 at order 2.
    const std::vector<std::vector<double>> table = {
        {1.0, -1.0},
        {1.5, -2.0, 0.5},
        {11.0 / 6, -3.0, 1.5, -1.0 / 3},
        {25.0 / 12, -4.0, 3.0, -4.0 / 3, 0.25},
        {137.0 / 60, -5.0, 5.0, -10.0 / 3, 1.25, -0.2},
        {147.0 / 60, -6.0, 7.5, -20.0 / 3, 3.75, -1.2, 1.0 / 6},
    };
    const double h = 1e-6;
    for (int order = 1; order <= 6; order++) {
        SCOPED_TRACE(order);
        CircuitRecord circuit;
        circuit.method = gear;
        circuit.order = order;
        circuit.delta_old.fill(h);
        circuit.delta = h;
        ASSERT_EQ(integration_coefficients(&circuit), 0);
        for (int j = 0; j <= order; j++)
            expect_relative(circuit.ag[j] * h, table[order - 1][j], 1e-9);
        // Entries beyond the order must be exactly zero, not merely small.
        for (int j = order + 1; j < 7; j++)
            EXPECT_EQ(circuit.ag[j], 0.0);
    }
}

// The corrector differentiates every polynomial up to the circuit's order exactly at the new
// point, and the predictor reproduces it there from the accepted points, for the circuit's steps.
void expect_gear_exact(const CircuitRecord& circuit) {
    // Both formulas use order + 1 points, but the corrector's start at the new point and the
    // predictor's one step earlier. The predictor therefore reaches back to delta_old[order],
    // which at order 6 is the last of the seven steps.
    const int order = circuit.order;
    const double h = circuit.delta;
    // Times in units of h, relative to the new point.
    std::vector<double> corrector_times = {0.0};
    std::vector<double> predictor_times;
    double span = 0.0;
    for (int i = 0; i <= order; i++) {
        // With the uneven steps at order 1 the span is 1, then 3.5, giving corrector times {0, -1}
        // and predictor times {-1, -3.5}. The predictor weights are then 1.4 and -0.4.
        span += circuit.delta_old[i] / h;
        if (i < order) corrector_times.push_back(-span);
        predictor_times.push_back(-span);
    }
    for (int power = 0; power <= order; power++) {
        double derivative = 0.0;
        double value = 0.0;
        for (int j = 0; j <= order; j++) {
            // Times are in units of h, so the coefficient is multiplied by h to match. At power 0
            // the new point still counts, because std::pow(0.0, 0) is 1.
            derivative += circuit.ag[j] * h * std::pow(corrector_times[j], power);
            value += circuit.agp[j] * std::pow(predictor_times[j], power);
        }
        // At u = 0 the derivative of u^p is 1 for p = 1 alone, and the value of u^p is 1 for p = 0
        // alone.
        EXPECT_NEAR(derivative, power == 1 ? 1.0 : 0.0, 1e-8) << "power " << power;
        EXPECT_NEAR(value, power == 0 ? 1.0 : 0.0, 1e-8) << "power " << power;
    }
}

// One circuit stepping through step histories gets, at each, the very bits a fresh circuit
// solves for: a repeated history reuses its coefficients, any change solves again, and a
// coefficient overwritten between steps is put back.
TEST(IntegrationCoefficients, GearFollowsEveryChangeOfTheStepHistory) {
    struct History {
        int order;
        double delta;
        std::array<double, 7> delta_old;
    };
    const std::array<double, 7> even = {1e-9, 1e-9, 1e-9, 1e-9, 1e-9, 1e-9, 1e-9};
    std::array<double, 7> deep = even;
    // At order 3 the corrector uses delta_old[0] to delta_old[2], so this entry alters only the
    // predictor. Reuse decided from the corrector's steps alone would miss the change.
    deep[3] = 2e-9;
    std::array<double, 7> first = even;
    first[0] = 5e-10;
    // The second entry repeats the first; the later ones change the newest step, the order or an
    // older step. The last falls from order 6 to 1, so the higher coefficients left from order 6
    // must be cleared as well.
    const std::vector<History> histories = {{2, 1e-9, even}, {2, 1e-9, even}, {2, 5e-10, first},
                                            {2, 1e-9, even}, {3, 1e-9, even}, {3, 1e-9, deep},
                                            {6, 1e-9, deep}, {6, 1e-9, even}, {1, 1e-9, even}};
    CircuitRecord stepping;
    stepping.method = gear;
    for (std::size_t i = 0; i < histories.size(); i++) {
        SCOPED_TRACE(i);
        const History& h = histories[i];
        CircuitRecord fresh;
        for (CircuitRecord* c : {&stepping, &fresh}) {
            c->method = gear;
            c->order = h.order;
            c->delta = h.delta;
            c->delta_old = h.delta_old;
        }
        // Stands for code that overwrites coefficients between steps. Even when the history
        // repeats, the call has to write them again.
        stepping.ag[0] = stepping.ag[1] = 0.0;
        ASSERT_EQ(integration_coefficients(&stepping), 0);
        ASSERT_EQ(integration_coefficients(&fresh), 0);
        // Compares the whole arrays bit by bit, unused entries included, so even a zero of the
        // other sign would fail.
        EXPECT_EQ(std::memcmp(stepping.ag.data(), fresh.ag.data(), sizeof fresh.ag), 0);
        EXPECT_EQ(std::memcmp(stepping.agp.data(), fresh.agp.data(), sizeof fresh.agp), 0);
        // Remembered coefficients are those of this history, not of one met before.
        expect_gear_exact(stepping);
    }
}

// With uneven steps too.
TEST(IntegrationCoefficients, GearIsExactForPolynomialsWithUnevenSteps) {
    for (int order = 1; order <= 6; order++) {
        SCOPED_TRACE(order);
        CircuitRecord circuit;
        circuit.method = gear;
        circuit.order = order;
        set_steps(circuit, uneven_steps);
        ASSERT_EQ(integration_coefficients(&circuit), 0);
        expect_gear_exact(circuit);
    }
}

TEST(IntegrationCoefficients, RefusesOrdersAndMethodsOutsideTheTable) {
    struct Case {
        int method;
        int order;
        int expected;
    };
    // Trapezoidal covers orders 1 and 2, gear 1 to 6. The cases take the orders just outside,
    // which give 104, and then the method numbers on either side of the two known ones, which give
    // 105 although their order is valid.
    for (const Case& c : {Case{trapezoidal, 0, 104}, Case{trapezoidal, 3, 104}, Case{gear, 0, 104},
                          Case{gear, 7, 104}, Case{3, 1, 105}, Case{0, 2, 105}}) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " order " << c.order);
        CircuitRecord circuit;
        circuit.method = c.method;
        circuit.order = c.order;
        set_steps(circuit, uneven_steps);
        // The vectors have room for three unknowns, so predict_solution gets a well-formed circuit
        // and its result reflects the method and order alone.
        circuit.pred.assign(3, 0.0);
        circuit.rhs.assign(3, 0.0);
        for (auto& solution : circuit.sols)
            solution.assign(3, 0.0);
        EXPECT_EQ(integration_coefficients(&circuit), c.expected);
        EXPECT_EQ(predict_solution(&circuit), c.expected);
    }
}

// Fills the accepted solutions with a polynomial per unknown: entry p holds u^p, u the time in
// units of the present step relative to the new point.
void fill_polynomial_history(CircuitRecord& circuit, int unknowns) {
    // Needs delta and delta_old set beforehand, since the times are scaled by the present step.
    circuit.pred.assign(static_cast<size_t>(unknowns), 0.0);
    circuit.rhs.assign(static_cast<size_t>(unknowns), 0.0);
    double span = 0.0;
    for (int i = 0; i < 8; i++) {
        // There are eight solutions but only seven steps, so the last solution repeats the time of
        // the one before. With the uneven steps sols[0] lies at -1 and sols[1] at -3.5, where the
        // entry for p = 2 is 12.25.
        span += i < 7 ? circuit.delta_old[i] / circuit.delta : 0.0;
        circuit.sols[i].resize(static_cast<size_t>(unknowns));
        for (int p = 0; p < unknowns; p++)
            circuit.sols[i][p] = std::pow(-span, p);
    }
}

TEST(PredictSolution, ExtrapolatesPolynomialsUpToItsOrder) {
    struct Case {
        int method;
        int order;
        int exact_degree;
    };
    for (const Case& c : {Case{trapezoidal, 1, 1}, Case{trapezoidal, 2, 1}, Case{gear, 1, 1},
                          Case{gear, 2, 2}, Case{gear, 4, 4}, Case{gear, 6, 6}}) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " order " << c.order);
        CircuitRecord circuit;
        circuit.method = c.method;
        circuit.order = c.order;
        set_steps(circuit, uneven_steps);
        fill_polynomial_history(circuit, c.exact_degree + 1);
        ASSERT_EQ(integration_coefficients(&circuit), 0);
        ASSERT_EQ(predict_solution(&circuit), 0);
        for (int p = 0; p <= c.exact_degree; p++) {
            // The new point is u = 0, where every power except the zeroth vanishes.
            EXPECT_NEAR(circuit.pred[p], p == 0 ? 1.0 : 0.0, 1e-8) << "power " << p;
            // The prediction is also written to the right-hand side, as the same value and not a
            // recomputed one.
            EXPECT_EQ(circuit.rhs[p], circuit.pred[p]);
        }
    }
}

// One capacitor-like state pair at index 0, three points of history.
CircuitRecord& with_states(CircuitRecord& circuit, std::vector<double> charges,
                           std::vector<double> currents) {
    // Entry k is the time point k steps back, with the charge at index 0 and the current behind it
    // at index 1. The currents must be at least as many as the charges, for the loop counts
    // charges only.
    for (size_t k = 0; k < charges.size(); k++)
        circuit.states[k] = {charges[k], currents[k]};
    return circuit;
}

TEST(IntegrateState, TrapezoidalOrderTwoCompanionModel) {
    CircuitRecord circuit;
    circuit.method = trapezoidal;
    circuit.order = 2;
    circuit.delta_old.fill(1e-9);
    circuit.delta = 1e-9;
    with_states(circuit, {2e-12, 1e-12, 0.0}, {0.0, 5e-4, 0.0});
    ASSERT_EQ(integration_coefficients(&circuit), 0);
    double geq = 0.0, ceq = 0.0;
    ASSERT_EQ(integrate_state(&circuit, &geq, &ceq, 1e-12, 0), 0);
    expect_relative(geq, 2e-3);
    // i = 2/h (q0 - q1) - i1, and the companion current is i - geq v.
    expect_relative(circuit.states[0][1], 1.5e-3);
    // A charge of 2e-12 on 1e-12 F means v = 2 V, so geq v is 4e-3. The current is 2e9 * 1e-12 -
    // 5e-4 = 1.5e-3, which leaves -2.5e-3.
    expect_relative(ceq, 1.5e-3 - 4e-3);
}

TEST(IntegrateState, GearOrderTwoDifferentiatesTheCharge) {
    CircuitRecord circuit;
    circuit.method = gear;
    circuit.order = 2;
    circuit.delta_old.fill(1e-6);
    circuit.delta = 1e-6;
    with_states(circuit, {3e-12, 2e-12, 1.5e-12}, {0.0, 0.0, 0.0});
    ASSERT_EQ(integration_coefficients(&circuit), 0);
    double geq = 0.0, ceq = 0.0;
    ASSERT_EQ(integrate_state(&circuit, &geq, &ceq, 1e-12, 0), 0);
    const double current = (1.5 * 3e-12 - 2.0 * 2e-12 + 0.5 * 1.5e-12) / 1e-6;
    expect_relative(circuit.states[0][1], current);
    expect_relative(geq, 1.5e-6);
    // The current is 1.25e-6 and ag[0] q0 is 4.5e-6, so ceq is -3.25e-6. The stored past currents
    // are zero and do not enter the formula.
    expect_relative(ceq, current - 1.5e6 * 3e-12);
}

TEST(IntegrateState, ErrorsLeaveTheirDetailText) {
    struct Case {
        int method;
        int order;
        int expected;
        const char* text;
    };
    for (const Case& c : {Case{trapezoidal, 3, 104, "Illegal integration order"},
                          Case{gear, 7, 104, ""}, Case{5, 1, 105, "Unknown integration method"}}) {
        SCOPED_TRACE(c.expected);
        CircuitRecord circuit;
        circuit.method = c.method;
        circuit.order = c.order;
        with_states(circuit, {1.0, 1.0}, {1.0, 1.0});
        // The text is global, so what an earlier case left must not pass for this one's.
        error_text.clear();
        double geq = 7.0, ceq = 7.0;
        EXPECT_EQ(integrate_state(&circuit, &geq, &ceq, 1.0, 0), c.expected);
        EXPECT_EQ(error_text, c.text);
        // A refused call leaves the stored current as it was.
        EXPECT_EQ(circuit.states[0][1], 1.0);
    }
}

// The charge a t^(order+1) has the (order+1)-th divided difference a at any points, so the step
// that the truncation error allows has a closed form.
TEST(LteTimestep, StepFollowsTheDividedDifferenceAndTheOrdersRoot) {
    struct Case {
        int method;
        int order;
        double factor;
    };
    for (const Case& c : {Case{gear, 1, 0.5}, Case{gear, 2, 0.2222222222},
                          Case{gear, 3, 0.1363636364}, Case{trapezoidal, 2, 0.08333333333}}) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " order " << c.order);
        CircuitRecord circuit;
        circuit.method = c.method;
        circuit.order = c.order;
        set_steps(circuit, uneven_steps);
        const double a = 1e9;
        double t = 2e-6;
        // A divided difference of order + 1 needs order + 2 points, hence the inclusive bound.
        // Order 3 fills states[0] to states[4].
        for (int i = 0; i <= c.order + 1; i++) {
            circuit.states[i] = {a * std::pow(t, c.order + 1), i == 0 ? 1e-3 : 2e-3};
            t -= uneven_steps[i];
        }
        // The larger of a current and a charge tolerance applies. Before reltol, the charge side
        // is 8e-3 at order 2 against 2e-3 from the currents, but only about 1.6e-8 at order 3,
        // where the currents decide. The 2e-3 is the previous current, the larger of the two.
        const double tol = std::max(
            circuit.abstol + circuit.reltol * 2e-3,
            circuit.reltol *
                std::max(std::fabs(circuit.states[0][0]), std::fabs(circuit.states[1][0])) /
                circuit.delta);
        double expected = circuit.trtol * tol / (c.factor * a);
        // The error grows with the step to the power of the order, so order 2 takes the square
        // root and order 3 the cube root.
        expected = std::pow(expected, 1.0 / c.order);

        // Starts far above the limit, so the value read back is the limit itself.
        double step = 1.0;
        lte_timestep(&circuit, 0, &step);
        EXPECT_NEAR(step, expected, 1e-6 * expected);
        // It only ever lowers the step it is given.
        double small = expected / 3;
        lte_timestep(&circuit, 0, &small);
        EXPECT_EQ(small, expected / 3);
    }
}

// Starts each test with a list holding only the start and the stop time, with break_size equal to
// its length. Times closer together than min_break count as one breakpoint.
class Breakpoints : public testing::Test {
protected:
    void SetUp() override {
        circuit.final_time = 1e-3;
        circuit.min_break = 1e-12;
        circuit.breaks = {0.0, 1e-3};
        circuit.break_size = 2;
    }
    TestFrontEnd front_end;
    CircuitRecord circuit;
};

TEST_F(Breakpoints, InsertMergeAndAppend) {
    struct Case {
        double time;
        std::vector<double> expected;
    };
    // The cases build on one another, since the list carries over from row to row. Offsets of
    // 1e-15 lie well within min_break, so of two such times the earlier one stays. A time beyond
    // final_time is still appended.
    const std::vector<Case> steps = {
        {5e-4, {0.0, 5e-4, 1e-3}},
        {5e-4 + 1e-15, {0.0, 5e-4, 1e-3}},         // just after one: dropped
        {5e-4 - 1e-15, {0.0, 5e-4 - 1e-15, 1e-3}}, // just before one: it moves back
        {2e-3, {0.0, 5e-4 - 1e-15, 1e-3, 2e-3}},
        {2e-3 + 1e-15, {0.0, 5e-4 - 1e-15, 1e-3, 2e-3}},
        {1e-4, {0.0, 1e-4, 5e-4 - 1e-15, 1e-3, 2e-3}},
    };
    for (const Case& step : steps) {
        SCOPED_TRACE(step.time);
        EXPECT_EQ(breakpoint_set(&circuit, step.time), 0);
        EXPECT_EQ(circuit.breaks, step.expected);
        EXPECT_EQ(circuit.break_size, static_cast<int>(step.expected.size()));
    }
}

TEST_F(Breakpoints, TimeInThePastIsAPanic) {
    circuit.time = 2e-4;
    // The refused time leaves the list untouched, and the one report is the panic.
    EXPECT_EQ(breakpoint_set(&circuit, 1e-4), 1);
    EXPECT_EQ(circuit.breaks, (std::vector<double>{0.0, 1e-3}));
    ASSERT_EQ(front_end.reports.size(), 1u);
    EXPECT_EQ(front_end.reports[0].severity, severity_panic);
    EXPECT_EQ(front_end.reports[0].message, "breakpoint in the past - HELP!");
}

TEST_F(Breakpoints, EmptyListTakesTheTime) {
    circuit.breaks.clear();
    EXPECT_EQ(breakpoint_set(&circuit, 3e-4), 0);
    EXPECT_EQ(circuit.breaks, std::vector<double>{3e-4});
}

TEST_F(Breakpoints, DropFirstKeepsTwoEntriesEndingAtTheStopTime) {
    circuit.breaks = {1e-4, 2e-4, 3e-4};
    EXPECT_EQ(drop_first_breakpoint(&circuit), 0);
    EXPECT_EQ(circuit.breaks, (std::vector<double>{2e-4, 3e-4}));
    EXPECT_EQ(drop_first_breakpoint(&circuit), 0);
    // Dropping 2e-4 would leave a single entry, so the stop time from the fixture, 1e-3, is added
    // behind 3e-4.
    EXPECT_EQ(circuit.breaks, (std::vector<double>{3e-4, 1e-3}));
    EXPECT_EQ(circuit.break_size, 2);
}

} // namespace
