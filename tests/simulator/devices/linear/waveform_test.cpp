// Waveform values at chosen times and the breakpoints that pulse and piecewise-linear sources
// set at accepted time points.
#include <gtest/gtest.h>

#include <cmath>

#include "simulator/devices/linear/waveform.h"
#include "simulator/support/test_front_end.h"

namespace {

constexpr double two_pi = 2.0 * 3.141592653589793;

struct ValueCase {
    const char* name;
    int kind;
    std::vector<double> coeffs;
    double t;
    double expected;
};

// The waveform holds a bare pointer into the case's coefficients, so the case must outlive the
// call. The count passed along tells which trailing coefficients were left out.
double value_at(const ValueCase& c, double tstep, double tstop) {
    Waveform waveform{c.kind, c.coeffs.data(), static_cast<int>(c.coeffs.size()), tstep, tstop};
    return waveform_value(waveform, c.t, two_pi);
}

TEST(Waveform, ValuesAtChosenTimes) {
    // TSTEP 1 ns, TSTOP 1 us stand in for omitted times and frequencies.
    const std::vector<double> bare_pulse = {0.0, 1.0};
    // Delay 0, rise 1 ns, fall 2 ns, width 8 ns: the fall starts at 1 + 8 = 9 ns and ends at 11
    // ns, so 10 ns is halfway down at 0.5.
    const std::vector<double> narrow_pulse = {0.0, 1.0, 0.0, 1e-9, 2e-9, 8e-9};
    // The first period starts at 1 us, and its fall runs from 1.4 to 1.5 us, so 1.45 us gives 2.5.
    // At 2.05 us one whole period is taken off, which leaves 0.05 us into the rise and 2.5 again.
    const std::vector<double> periodic = {0.0, 5.0, 1e-6, 1e-7, 1e-7, 3e-7, 1e-6};
    // Edges belong to the new level: at exactly tr the pulse is already at v2. The damped sine is
    // read 0.25 ms after its delay, a quarter of its 1 ms period, so the sine is 1 and the damping
    // is exp(-100 * 0.25e-3) = exp(-0.025).
    const ValueCase cases[] = {
        {"pulse before the rise", waveform_pulse, bare_pulse, 0.0, 0.0},
        {"pulse rises over one tstep", waveform_pulse, bare_pulse, 0.5e-9, 0.5},
        {"pulse at exactly tr is v2", waveform_pulse, bare_pulse, 1e-9, 1.0},
        {"pulse stays for tstop", waveform_pulse, bare_pulse, 0.9e-6, 1.0},
        {"pulse period defaults to tstop", waveform_pulse, bare_pulse, 1e-6 + 0.5e-9, 0.5},
        {"pulse falls after tr+pw", waveform_pulse, narrow_pulse, 1.0e-8, 0.5},
        {"pulse at exactly tr+pw+tf is v1", waveform_pulse, narrow_pulse, 1.1e-8, 0.0},
        {"periodic pulse before its delay", waveform_pulse, periodic, 0.5e-6, 0.0},
        {"periodic pulse rising", waveform_pulse, periodic, 1.05e-6, 2.5},
        {"periodic pulse high", waveform_pulse, periodic, 1.2e-6, 5.0},
        {"periodic pulse falling", waveform_pulse, periodic, 1.45e-6, 2.5},
        {"periodic pulse repeats", waveform_pulse, periodic, 2.05e-6, 2.5},
        {"sine before its delay", waveform_sine, {1, 2, 1e3, 1e-3, 100}, 0.5e-3, 1.0},
        {"damped sine",
         waveform_sine,
         {1, 2, 1e3, 1e-3, 100},
         1.25e-3,
         1.0 + 2.0 * std::exp(-0.025)},
        {"sine frequency defaults to 1/tstop", waveform_sine, {0, 1}, 0.25e-6, 1.0},
        {"exp waits one tstep by default", waveform_exp, {0, 1}, 0.5e-9, 0.0},
        {"exp rises with tau tstep", waveform_exp, {0, 1}, 2e-9, 1.0 - std::exp(-1.0)},
        {"exp falls back after td2", waveform_exp, {0, 1}, 3e-9, 0.0},
        {"exp with td1 given 0 starts at once",
         waveform_exp,
         {0, 1, 0, 1e-9},
         0.5e-9,
         1.0 - std::exp(-0.5)},
        {"exp full rise",
         waveform_exp,
         {1, 3, 1e-6, 1e-7, 2e-6, 2e-7},
         1.5e-6,
         1.0 + 2.0 * (1.0 - std::exp(-5.0))},
        {"exp full fall",
         waveform_exp,
         {1, 3, 1e-6, 1e-7, 2e-6, 2e-7},
         3e-6,
         1.0 + 2.0 * (1.0 - std::exp(-10.0)) - 2.0 * (1.0 - std::exp(-5.0))},
        {"sffm",
         waveform_sffm,
         {0.5, 2, 1e3, 3, 100},
         1e-4,
         0.5 + 2.0 * std::sin(two_pi * 1e3 * 1e-4 + 3.0 * std::sin(two_pi * 100 * 1e-4))},
        {"sffm frequencies default to 1/tstop", waveform_sffm, {0, 1}, 0.25e-6, 1.0},
        {"pwl before its first point", waveform_pwl, {1e-3, 2, 2e-3, 4}, 0.0, 2.0},
        {"pwl interpolates", waveform_pwl, {0, 0, 1e-3, 1, 3e-3, -1}, 0.5e-3, 0.5},
        {"pwl at a listed point", waveform_pwl, {0, 0, 1e-3, 1, 3e-3, -1}, 1e-3, 1.0},
        {"pwl second segment", waveform_pwl, {0, 0, 1e-3, 1, 3e-3, -1}, 2e-3, 0.0},
        {"pwl after its last point", waveform_pwl, {0, 0, 1e-3, 1, 3e-3, -1}, 5e-3, -1.0},
        {"pwl odd count ends on its last coefficient",
         waveform_pwl,
         {0, 0, 1e-3, 1, 3e-3},
         5e-3,
         3e-3},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // With these times a bare pulse rises in 1 ns and repeats after 1 us, so 0.5 ns and 1 us +
        // 0.5 ns both read 0.5.
        EXPECT_NEAR(value_at(c, 1e-9, 1e-6), c.expected, 1e-9);
    }
}

// An operating point before any transient evaluates the waveforms at time 0 with TSTEP and TSTOP
// still 0, so the defaults drawn from them are 0 or infinite.
TEST(Waveform, TimeZeroValuesBeforeATransientSetItsTimes) {
    // A frequency of 1 / TSTOP is infinite here, and infinity times a time of 0 is NaN. Each kind
    // has to come out at its starting value all the same; for the piecewise-linear one that is the
    // value of its first point, which lies later than time 0.
    const ValueCase cases[] = {
        {"pulse", waveform_pulse, {0.5, 1}, 0.0, 0.5},
        {"sine", waveform_sine, {0.5, 1}, 0.0, 0.5},
        {"exp", waveform_exp, {0.5, 1}, 0.0, 0.5},
        {"sffm", waveform_sffm, {0.5, 1}, 0.0, 0.5},
        {"pwl", waveform_pwl, {1e-3, 0.5, 2e-3, 1}, 0.0, 0.5},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison is exact: with no time elapsed there is nothing to round, and a NaN would
        // fail it.
        EXPECT_EQ(value_at(c, 0.0, 0.0), c.expected);
    }
}

// One accepted time point and the single breakpoint it should add. Zero can stand for none because
// no case expects a breakpoint at time 0.
struct BreakCase {
    const char* name;
    int kind;
    std::vector<double> coeffs;
    double time;
    bool at_breakpoint;
    double expected; // the breakpoint added; 0 for none
};

// Breakpoints come one at a time: accepting an edge adds just the next one. The pulse runs through
// 1, 1.1, 1.6 and 1.7 us, then 1 + 2 = 3 us for the next period. If an edge were not accepted as a
// breakpoint, the chain would stop there.
TEST(Waveform, BreakpointsAtAcceptedPoints) {
    // TD 1 us, TR 0.1 us, TF 0.1 us, PW 0.5 us, PER 2 us.
    const std::vector<double> pulse = {0.0, 1.0, 1e-6, 1e-7, 1e-7, 5e-7, 2e-6};
    const std::vector<double> pwl = {1e-3, 0.0, 2e-3, 1.0, 4e-3, 0.0};
    // Position and flag both matter. A time between edges adds nothing even with the flag set, and
    // a time exactly on an edge adds nothing without it.
    const BreakCase cases[] = {
        {"start gives the delay", waveform_pulse, pulse, 0.0, true, 1e-6},
        {"delay gives the top of the rise", waveform_pulse, pulse, 1e-6, true, 1.1e-6},
        {"top of the rise gives the fall", waveform_pulse, pulse, 1.1e-6, true, 1.6e-6},
        {"start of the fall gives its end", waveform_pulse, pulse, 1.6e-6, true, 1.7e-6},
        {"end of the fall gives the next period", waveform_pulse, pulse, 1.7e-6, true, 3e-6},
        {"next period gives its rise", waveform_pulse, pulse, 3e-6, true, 3.1e-6},
        {"no breakpoint between edges", waveform_pulse, pulse, 1.3e-6, true, 0.0},
        {"nothing off a breakpoint", waveform_pulse, pulse, 1e-6, false, 0.0},
        {"before the first pwl point", waveform_pwl, pwl, 0.0, true, 1e-3},
        {"pwl point gives the next", waveform_pwl, pwl, 1e-3, true, 2e-3},
        {"second pwl point gives the third", waveform_pwl, pwl, 2e-3, true, 4e-3},
        {"last pwl point gives nothing", waveform_pwl, pwl, 4e-3, true, 0.0},
        {"between pwl points nothing", waveform_pwl, pwl, 1.5e-3, true, 0.0},
        {"pwl off a breakpoint", waveform_pwl, pwl, 0.0, false, 0.0},
        {"sine sets none", waveform_sine, {0, 1, 1e3}, 0.0, true, 0.0},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared ahead of the circuit, the front end is destroyed after it.
        TestFrontEnd front_end;
        CircuitRecord circuit;
        circuit.time = c.time;
        circuit.step = 1e-9;
        // The end lies far beyond all the breakpoints expected here, so none is dropped for
        // falling past it.
        circuit.final_time = 1.0;
        circuit.break_flag = c.at_breakpoint ? 1 : 0;
        // The list holds the current point and the end of the run in rising order. A new
        // breakpoint belongs between them, which is why index 1 is read below.
        circuit.breaks = {c.time, 1.0};
        Waveform waveform{c.kind, c.coeffs.data(), static_cast<int>(c.coeffs.size()), circuit.step,
                          circuit.final_time};
        // Adding nothing is not an error: zero is returned in those cases too.
        ASSERT_EQ(waveform_breakpoints(waveform, &circuit), 0);
        if (c.expected == 0.0) {
            EXPECT_EQ(circuit.breaks.size(), 2u);
        } else {
            // Asserted, not just expected, because the next line reads the second entry.
            ASSERT_EQ(circuit.breaks.size(), 3u);
            // The tolerance is far below the shortest edge of 0.1 us, so a neighbouring edge
            // cannot pass for the right one.
            EXPECT_NEAR(circuit.breaks[1], c.expected, 1e-15);
        }
    }
}

} // namespace
