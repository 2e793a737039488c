// The lossless line: delay from its parameters, refused impedances, DC pass-through, the AC
// phase factor and the transient delay table.
#include <gtest/gtest.h>

#include <cmath>

#include "simulator/core/passes.h"
#include "simulator/support/device_bench.h"
#include "simulator/util/utilities.h"

namespace {

// Both fields must match exactly, and the text is compared as the report stored it: the expected
// fatal message further down still holds its "%s", so pass the format string, not the finished
// sentence.
bool reported(const DeviceBench& bench, int severity, const std::string& message) {
    for (const RecordedReport& report : bench.front_end.reports)
        if (report.severity == severity && report.message == message) return true;
    return false;
}

struct DelayCase {
    const char* name;
    double td, nl, f; // 0: not given
    double expected;
};

// Without td the delay is nl / f: 0.5 / 1e8 = 5 ns. In the second case the same nl and f are set,
// yet td's 2 ns is the answer.
TEST(Tranline, DelayFromTdOrFromNormalisedLength) {
    const DelayCase cases[] = {
        {"defaults", 0, 0, 0, 0.25e-9},
        {"td wins", 2e-9, 0.5, 1e8, 2e-9},
        {"nl at f", 0, 0.5, 1e8, 5e-9},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceBench bench;
        InstanceHeader* t = bench.add("Tranline", "t1", {"a", "0", "b", "0"});
        ASSERT_EQ(bench.set(t, "z0", 50.0), err_none);
        // A zero skips the call altogether, so the parameter stays ungiven. Setting it to 0 would
        // be a different case.
        if (c.td) bench.set(t, "td", c.td);
        if (c.nl) bench.set(t, "nl", c.nl);
        if (c.f) bench.set(t, "f", c.f);
        ASSERT_EQ(bench.setup(), err_none);
        EXPECT_DOUBLE_EQ(bench.ask_real(t, "td"), c.expected);
    }
}

// A refused value leaves the impedance ungiven, which is why setup then fails as well. Both
// keywords have to be refused for that: one accepted value would let setup find an impedance.
TEST(Tranline, ImpedanceMustBeGivenAndPositive) {
    for (double z0 : {0.0, -50.0}) {
        DeviceBench bench;
        InstanceHeader* t = bench.add("Tranline", "t1", {"a", "0", "b", "0"});
        EXPECT_EQ(bench.set(t, "z0", z0), err_param_value);
        EXPECT_EQ(bench.set(t, "zo", z0), err_param_value);
        EXPECT_EQ(bench.setup(), err_bad_param);
        EXPECT_TRUE(reported(bench, severity_fatal, "%s: transmission line z0 must be given"));
    }
}

// The vector fills v1, i1, v2, i2 in that order. A shorter one replaces the leading values and
// leaves the rest, so after {5.0} v1 is 5 while i1 keeps its 2.
TEST(Tranline, InitialConditionVectorOfOneToFourValues) {
    DeviceBench bench;
    InstanceHeader* t = bench.add("Tranline", "t1", {"a", "0", "b", "0"});
    ASSERT_EQ(bench.set(t, "ic", {1.0, 2.0, 3.0, 4.0}), err_none);
    EXPECT_EQ(bench.ask_real(t, "v1"), 1.0);
    EXPECT_EQ(bench.ask_real(t, "i1"), 2.0);
    EXPECT_EQ(bench.ask_real(t, "v2"), 3.0);
    EXPECT_EQ(bench.ask_real(t, "i2"), 4.0);
    // The vector type is spelled out because a bare {5.0} can also initialise a double, the type
    // the scalar calls pass.
    ASSERT_EQ(bench.set(t, "ic", std::vector<double>{5.0}), err_none);
    EXPECT_EQ(bench.ask_real(t, "v1"), 5.0);
    EXPECT_EQ(bench.ask_real(t, "i1"), 2.0);
    EXPECT_EQ(bench.set(t, "ic", std::vector<double>{}), err_param_value);
    EXPECT_EQ(bench.set(t, "ic", {1.0, 2.0, 3.0, 4.0, 5.0}), err_param_value);
}

// A 3 V source on port 1 and a 50 ohm load on port 2 of a 50 ohm line with a 1 ns delay.
struct Driven {
    DeviceBench bench;
    InstanceHeader* line = nullptr;
    int in = 0, out = 0, b1 = 0, b2 = 0;

    Driven() {
        bench.set(bench.add("Vsource", "v1", {"in", "0"}), "dc", 3.0);
        line = bench.add("Tranline", "t1", {"in", "0", "out", "0"});
        bench.set(line, "z0", 50.0);
        bench.set(line, "td", 1e-9);
        bench.set(bench.add("Resistor", "r1", {"out", "0"}), "resistance", 50.0);
        // gtest's ASSERT macros return from the function and cannot be used in a constructor, so a
        // failed setup is recorded here and construction goes on.
        EXPECT_EQ(bench.setup(), err_none);
        in = bench.unknown("in");
        out = bench.unknown("out");
        // The line's own two unknowns are its port currents. Their equations carry the waves that
        // the AC and transient tests look at.
        b1 = bench.unknown("t1#i1");
        b2 = bench.unknown("t1#i2");
    }
};

TEST(Tranline, DcPassesThePortVoltageThrough) {
    Driven d;
    ASSERT_EQ(d.bench.operating_point(), err_none);
    EXPECT_NEAR(d.bench.solution(d.out), 3.0, 1e-9);
    // This is a copy, so the point under test stays the solved one whatever later loads do to the
    // circuit's vectors.
    const std::vector<double> x = d.bench.circuit->rhs_old;
    d.bench.expect_stamps_match_residual(x, mode_dcop | init_float);
}

// A delay multiplies a wave by exp(-j omega TD), here -j. The port equations hold it with a minus
// sign: the voltage entry is -(-j) = +j, and the current entry is that times z0, +50j. The 1/z0 on
// the port's diagonal has no phase.
TEST(Tranline, AcPortSourcesCarryThePhaseOfTheDelay) {
    Driven d;
    const double omega = 3.141592653589793 / 2.0 / 1e-9; // omega TD = pi/2: factor -j
    ASSERT_EQ(d.bench.ac_load(omega), err_none);
    const ComplexValue through = d.bench.ac_entry(d.b1, d.out);
    EXPECT_NEAR(through.real, 0.0, 1e-12);
    EXPECT_NEAR(through.imag, 1.0, 1e-12);
    const ComplexValue coupling = d.bench.ac_entry(d.b2, d.b1);
    EXPECT_NEAR(coupling.real, 0.0, 1e-9);
    EXPECT_NEAR(coupling.imag, 50.0, 1e-9);
    EXPECT_DOUBLE_EQ(d.bench.ac_entry(d.in, d.in).real, 1.0 / 50.0);
}

// The answer's array belongs to the caller, so the value is read out before the array is freed. An
// index at or past the count gives NAN, which fails every comparison made on it.
double delay_entry(DeviceBench& bench, InstanceHeader* line, int index) {
    ParamValue table{};
    EXPECT_EQ(bench.ask(line, "delays", &table), err_none);
    const double value = index < table.vector.count ? table.vector.reals[index] : NAN;
    mem_free(table.vector.reals);
    return value;
}

TEST(Tranline, TransientStartsFromTheOperatingPointWavesAndGrowsItsTable) {
    Driven d;
    ASSERT_EQ(d.bench.operating_point(), err_none);
    CircuitRecord* circuit = d.bench.circuit;
    // With a matched load nothing is reflected: the current into port 2 is about -60 mA, so the
    // wave towards port 1 is about 3 - 50 * 0.06 = 0 V.
    const std::vector<double> op = circuit->rhs_old;
    // The wave arriving at port 1 is v(out) + z0 i(b2).
    const double wave1 = op[static_cast<size_t>(d.out)] + 50.0 * op[static_cast<size_t>(d.b2)];
    // The first transient load fills the delay table from the operating point. Its first entry is
    // a time two delays before zero, -2 ns, followed by the wave arriving at port 1.
    ASSERT_EQ(d.bench.load(op, mode_tran | init_tran), err_none);
    EXPECT_NEAR(d.bench.rhs(d.b1), wave1, 1e-12);
    EXPECT_DOUBLE_EQ(delay_entry(d.bench, d.line, 0), -2e-9);
    EXPECT_NEAR(delay_entry(d.bench, d.line, 1), wave1, 1e-12);

    // A constant drive predicts the same waves at a later point.
    circuit->time = 0.5e-9;
    circuit->delta_old.fill(0.5e-9);
    circuit->breaks = {0.5e-9, 1e-6};
    // What arrives at 0.5 ns left the far port at 0.5 - 1 = -0.5 ns, before the run began. The
    // entries with negative times make that lookup possible.
    ASSERT_EQ(d.bench.load(op, mode_tran | init_predict), err_none);
    EXPECT_NEAR(d.bench.rhs(d.b1), wave1, 1e-12);
    ASSERT_EQ(circuit_accept(circuit), err_none);
    ParamValue table{};
    ASSERT_EQ(d.bench.ask(d.line, "delays", &table), err_none);
    EXPECT_EQ(table.vector.count, 3); // the last index
    mem_free(table.vector.reals);
    EXPECT_EQ(circuit->breaks.size(), 2u); // no slope change, no breakpoint
}

TEST(Tranline, ASlopeChangeAtPortOneSetsABreakpointOneDelayLater) {
    Driven d;
    ASSERT_EQ(d.bench.set(d.line, "rel", 0.5), err_none);
    ASSERT_EQ(d.bench.operating_point(), err_none);
    CircuitRecord* circuit = d.bench.circuit;
    std::vector<double> x = circuit->rhs_old;
    ASSERT_EQ(d.bench.load(x, mode_tran | init_tran), err_none);
    circuit->time = 0.5e-9;
    circuit->delta_old.fill(0.5e-9);
    circuit->breaks = {0.5e-9, 1e-6};
    // No solve is run: the new point is written by hand and placed in rhs_old before the accept.
    // Port 1 was flat up to time 0 and then rises 1 V in 0.5 ns.
    x[static_cast<size_t>(d.in)] = 4.0; // port 1 jumps after time 0
    circuit->rhs_old = x;
    ASSERT_EQ(circuit_accept(circuit), err_none);
    // The count is asserted first because the next line indexes the list. The new time must land
    // between the current time and the far end.
    ASSERT_EQ(circuit->breaks.size(), 3u);
    EXPECT_NEAR(circuit->breaks[1], 1e-9, 1e-18); // time of the kink (0) plus TD

    // The proposed step starts far too large, so the value checked below has to come from the
    // line's own limit.
    double step = 1.0;
    circuit->time = 0.7e-9;
    x[static_cast<size_t>(d.in)] = 9.0;
    circuit->rhs_old = x;
    ASSERT_EQ(circuit_truncation(circuit, &step), err_none);
    // The slope goes from 1 V in 0.5 ns to 5 V in 0.2 ns, a kink at 0.5 ns. It reaches the far
    // port at 1.5 ns, so 0.8 ns is left from 0.7 ns.
    EXPECT_NEAR(step, 0.5e-9 + 1e-9 - 0.7e-9, 1e-18);
}

} // namespace
