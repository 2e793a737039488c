// The capacitor: capacitance from the model, stamps by mode, initial conditions and asks.
#include <gtest/gtest.h>

#include "simulator/core/integration.h"
#include "simulator/core/passes.h"
#include "simulator/support/device_bench.h"

namespace {

// Gear order 2 over equal steps of h.
void gear2(CircuitRecord* circuit, double h) {
    // Every entry of delta_old gets h, so the coefficients are those of a uniform step history. A
    // failing ASSERT here leaves this helper only, not the test that called it.
    circuit->method = 2;
    circuit->order = 2;
    circuit->delta = h;
    circuit->delta_old.fill(h);
    ASSERT_EQ(integration_coefficients(circuit), err_none);
}

// One geometry and the capacitance it must give. A zero in cj, cjsw, narrow or length means the
// parameter is not set at all; the width has its own flag.
struct CapacitanceCase {
    const char* name;
    double cj, cjsw, narrow;
    bool width_given;
    double width, length;
    double expected;
};

// The expected value is cj * w * l + 2 * cjsw * (w + l), with narrow taken off both w and l first.
// In the narrowed case 3e-6 by 4e-6 becomes 2e-6 by 3e-6, so 6e-15 + 1e-14 = 1.6e-14. Without a
// width the case expects 1e-5 in its place.
TEST(Capacitor, CapacitanceFromTheModelWhenNotGiven) {
    const CapacitanceCase cases[] = {
        {"area", 1e-3, 0, 0, true, 2e-6, 3e-6, 1e-3 * 2e-6 * 3e-6},
        {"sidewall", 0, 1e-9, 0, true, 2e-6, 3e-6, 2e-9 * 5e-6},
        {"narrowed", 1e-3, 1e-9, 1e-6, true, 3e-6, 4e-6, 1e-3 * 2e-6 * 3e-6 + 2e-9 * 5e-6},
        {"default width", 1e-3, 0, 0, false, 0, 1e-6, 1e-3 * 1e-5 * 1e-6},
        {"nothing given", 0, 0, 0, false, 0, 0, 0},
    };
    for (const CapacitanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceBench bench;
        ModelHeader* model = bench.model("Capacitor");
        if (c.cj) bench.set_model(model, "cj", c.cj);
        if (c.cjsw) bench.set_model(model, "cjsw", c.cjsw);
        if (c.narrow) bench.set_model(model, "narrow", c.narrow);
        InstanceHeader* cap = bench.add("Capacitor", "c1", {"a", "0"});
        if (c.width_given) bench.set(cap, "w", c.width);
        if (c.length) bench.set(cap, "l", c.length);
        ASSERT_EQ(bench.setup(), err_none);
        // The first part scales with the result; the 1e-30 keeps the tolerance above zero when the
        // expected capacitance is 0.
        EXPECT_NEAR(bench.ask_real(cap, "capacitance"), c.expected, 1e-12 * c.expected + 1e-30);
    }
}

struct Fixture {
    DeviceBench bench;
    InstanceHeader* cap = nullptr;
    int a = 0, b = 0;

    explicit Fixture(double capacitance) {
        cap = bench.add("Capacitor", "c1", {"a", "b"});
        bench.set(cap, "capacitance", capacitance);
        EXPECT_EQ(bench.setup(), err_none);
        a = bench.unknown("a");
        b = bench.unknown("b");
    }
    std::vector<double> solution(double va, double vb) const {
        std::vector<double> x = bench.zero_solution();
        x[static_cast<size_t>(a)] = va;
        x[static_cast<size_t>(b)] = vb;
        return x;
    }
    // cap->state is the capacitor's first slot in each state vector and holds its charge. Vector 0
    // is the present point; 1, 2 and 3 are the earlier ones.
    double charge(int vector) const {
        return bench.circuit->states[static_cast<size_t>(vector)][static_cast<size_t>(cap->state)];
    }
};

TEST(Capacitor, OpenInTheOperatingPoint) {
    Fixture f(1e-9);
    ASSERT_EQ(f.bench.load(f.solution(2.0, 0.0), mode_dcop | init_junction), err_none);
    EXPECT_EQ(f.bench.entry(f.a, f.a), 0.0);
    EXPECT_EQ(f.bench.rhs(f.a), 0.0);
    EXPECT_EQ(f.charge(0), 0.0);
}

TEST(Capacitor, TransientOperatingPointKeepsTheChargeWithoutStamps) {
    Fixture f(1e-9);
    // 1e-9 * (2.0 - 0.5) = 1.5e-9 goes into the present state even though the matrix stays empty.
    ASSERT_EQ(f.bench.load(f.solution(2.0, 0.5), mode_tranop | init_float), err_none);
    EXPECT_DOUBLE_EQ(f.charge(0), 1.5e-9);
    EXPECT_EQ(f.bench.entry(f.a, f.a), 0.0);
}

TEST(Capacitor, TransientStampsMatchItsIntegratedResidual) {
    Fixture f(1e-12);
    gear2(f.bench.circuit, 1e-9);
    // Second-order Gear looks back two points. Both charges differ from the present 1e-12 * 0.75 =
    // 0.75e-12, so the history terms count in the residual.
    f.bench.circuit->states[1][static_cast<size_t>(f.cap->state)] = 0.8e-12;
    f.bench.circuit->states[2][static_cast<size_t>(f.cap->state)] = 0.5e-12;
    f.bench.expect_stamps_match_residual(f.solution(1.0, 0.25), mode_tran | init_float, 1e-6);
    EXPECT_DOUBLE_EQ(f.bench.entry(f.a, f.a), f.bench.circuit->ag[0] * 1e-12);
    EXPECT_DOUBLE_EQ(f.bench.entry(f.a, f.b), -f.bench.circuit->ag[0] * 1e-12);
}

// The load reads its copy of the instances' values: every change must reach it, a new value
// set between two loads as much as one from the temperature pass or a second instance.
TEST(Capacitor, LoadFollowsEveryChangeOfItsValues) {
    Fixture f(1e-12);
    CircuitRecord* circuit = f.bench.circuit;
    gear2(circuit, 1e-9);
    const double ag0 = circuit->ag[0];
    const int tran = mode_tran | init_float;
    ASSERT_EQ(f.bench.load(f.solution(1.0, 0.0), tran), err_none);
    EXPECT_DOUBLE_EQ(f.bench.entry(f.a, f.a), ag0 * 1e-12);
    // No setup or temperature pass follows this set: the next load alone must show 3e-12 in the
    // stamp and in the charge at 1 V.
    f.bench.set(f.cap, "capacitance", 3e-12);
    ASSERT_EQ(f.bench.load(f.solution(1.0, 0.0), tran), err_none);
    EXPECT_DOUBLE_EQ(f.bench.entry(f.a, f.a), ag0 * 3e-12);
    EXPECT_DOUBLE_EQ(f.charge(0), 3e-12);
    // With mode_uic and init_tran the charge comes from ic, not from the zero solution: 3e-12 *
    // 2.0 = 6e-12, which also needs the new capacitance.
    f.bench.set(f.cap, "ic", 2.0);
    ASSERT_EQ(f.bench.load(f.solution(0.0, 0.0), mode_tran | mode_uic | init_tran), err_none);
    EXPECT_DOUBLE_EQ(f.charge(0), 6e-12);

    DeviceBench bench;
    ModelHeader* model = bench.model("Capacitor");
    bench.set_model(model, "cj", 1e-3);
    InstanceHeader* drawn = bench.add("Capacitor", "c1", {"a", "0"});
    bench.set(drawn, "w", 2e-6);
    bench.set(drawn, "l", 3e-6);
    ASSERT_EQ(bench.setup(), err_none);
    gear2(bench.circuit, 1e-9);
    const int a = bench.unknown("a");
    std::vector<double> x = bench.zero_solution();
    x[static_cast<size_t>(a)] = 1.0;
    ASSERT_EQ(bench.load(x, tran), err_none);
    EXPECT_DOUBLE_EQ(bench.entry(a, a), bench.circuit->ag[0] * 6e-15);
    bench.set_model(model, "cj", 2e-3);
    // The instance's capacitance follows from the model's cj in this pass, so doubling cj gives
    // 12e-15 without another setup.
    ASSERT_EQ(circuit_temperature(bench.circuit), err_none);
    ASSERT_EQ(bench.load(x, tran), err_none);
    EXPECT_DOUBLE_EQ(bench.entry(a, a), bench.circuit->ag[0] * 12e-15);
}

TEST(Capacitor, FirstTransientLoadChargesToTheGivenInitialVoltage) {
    Fixture f(2e-12);
    f.bench.set(f.cap, "ic", 3.0);
    gear2(f.bench.circuit, 1e-9);
    ASSERT_EQ(f.bench.load(f.solution(0.0, 0.0), mode_tran | mode_uic | init_tran), err_none);
    EXPECT_DOUBLE_EQ(f.charge(0), 6e-12);
    // The previous point gets the same charge, so the first step does not begin with a jump.
    EXPECT_DOUBLE_EQ(f.charge(1), 6e-12);
}

TEST(Capacitor, InitialConditionsComeFromTheSolutionWhenNotGiven) {
    DeviceBench bench;
    // Both capacitors sit between a and ground. c1 has no ic and takes the 4.0 given to the node;
    // c2 keeps its own 1.0.
    InstanceHeader* free_cap = bench.add("Capacitor", "c1", {"a", "0"});
    InstanceHeader* fixed_cap = bench.add("Capacitor", "c2", {"a", "0"});
    bench.set(fixed_cap, "ic", 1.0);
    ASSERT_EQ(bench.setup(), err_none);
    NodeRecord* a = nullptr;
    ASSERT_EQ(node_find(bench.circuit, &a, bench.front_end.uid("a")), err_none);
    ParamValue ic{};
    ic.real = 4.0;
    ASSERT_EQ(node_set_param(bench.circuit, a, 2, &ic), err_none);
    bench.circuit->mode = mode_tran | mode_uic;
    ASSERT_EQ(circuit_initial_conditions(bench.circuit), err_none);
    EXPECT_DOUBLE_EQ(bench.ask_real(free_cap, "ic"), 4.0);
    EXPECT_DOUBLE_EQ(bench.ask_real(fixed_cap, "ic"), 1.0);
}

TEST(Capacitor, SusceptanceInAc) {
    Fixture f(1e-6);
    // The argument acts as an angular frequency: 1e3 * 1e-6 = 1e-3, with no factor of 2 pi.
    ASSERT_EQ(f.bench.ac_load(1e3), err_none);
    EXPECT_DOUBLE_EQ(f.bench.ac_entry(f.a, f.a).imag, 1e-3);
    EXPECT_DOUBLE_EQ(f.bench.ac_entry(f.a, f.b).imag, -1e-3);
    EXPECT_DOUBLE_EQ(f.bench.ac_entry(f.a, f.a).real, 0.0);
}

struct AskCase {
    const char* name;
    int analysis;
    int mode;
    int code;
    double value; // 42 is the untouched value
};

TEST(Capacitor, CurrentFlowsOnlyInTheTransientProper) {
    // The transient and its operating point share analysis 8 and differ only in mode. Outside the
    // transient the ask succeeds but writes nothing, except in AC, where it fails with 111.
    const AskCase cases[] = {
        {"operating point", 1, mode_dcop, 0, 42.0},
        {"dc sweep", 2, mode_dc_sweep, 0, 42.0},
        {"transient operating point", 8, mode_tranop, 0, 42.0},
        {"transient", 8, mode_tran, 0, 7e-6},
        {"ac", 4, mode_ac, 111, 42.0},
    };
    for (const AskCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(1e-9);
        // The slot after the charge holds the current that the ask reads.
        f.bench.circuit->states[0][static_cast<size_t>(f.cap->state) + 1] = 7e-6;
        f.bench.circuit->current_analysis = c.analysis;
        f.bench.circuit->mode = c.mode;
        ParamValue value{};
        value.real = 42.0;
        EXPECT_EQ(f.bench.ask(f.cap, "i", &value), c.code);
        EXPECT_EQ(value.real, c.value);
    }
}

TEST(Capacitor, TruncationStepShrinksWhenTheChargeBends) {
    Fixture f(1e-9);
    CircuitRecord* circuit = f.bench.circuit;
    gear2(circuit, 1e-9);
    const auto q = static_cast<size_t>(f.cap->state);
    // All four charges are written on each call, so nothing remains from the one before, and step
    // starts again at 1e-9.
    auto step_for = [&](double q0, double q1, double q2, double q3) {
        circuit->states[0][q] = q0;
        circuit->states[1][q] = q1;
        circuit->states[2][q] = q2;
        circuit->states[3][q] = q3;
        double step = 1e-9;
        EXPECT_EQ(circuit_truncation(circuit, &step), err_none);
        return step;
    };
    // A constant charge has no truncation error, and the step comes back at twice its 1e-9.
    EXPECT_DOUBLE_EQ(step_for(1e-9, 1e-9, 1e-9, 1e-9), 2e-9);
    // The third difference is 4e-9 - 3 * 1e-9 + 0 - 0 = 1e-9, not zero, so the step must shrink.
    EXPECT_LT(step_for(4e-9, 1e-9, 0.0, 0.0), 1e-9);
}

} // namespace
