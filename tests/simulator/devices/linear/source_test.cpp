// The independent voltage and current sources: stamps, source values by mode, AC phasors,
// parameters, asks and formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "simulator/core/passes.h"
#include "simulator/devices/linear/formula_stub.h"
#include "simulator/support/device_bench.h"
#include "simulator/util/utilities.h"

namespace {

// One voltage or current source, with resistors where a node needs a load, is set up on a bench,
// loaded in a chosen mode and read back through the right-hand side, the solution or an ask. A
// voltage source shows its value in the row of its branch unknown, a current source in the rows of
// its nodes. Values and formula texts go in before setup; mode-dependent circuit fields such as
// time and src_fact are written after it and before the load. Several tests run both devices
// through the same steps, with the current source's nodes swapped where the signs have to agree.
constexpr int dc_float = mode_dcop | init_float;

// Messages are compared whole and with "%s" unexpanded, so a trailing newline in a format counts
// too.
bool reported(const DeviceBench& bench, int severity, const std::string& message) {
    for (const RecordedReport& report : bench.front_end.reports)
        if (report.severity == severity && report.message == message) return true;
    return false;
}

TEST(Vsource, StampsTheBranchEquationAndItsValue) {
    DeviceBench bench;
    InstanceHeader* v = bench.add("Vsource", "v1", {"a", "b"});
    ASSERT_EQ(bench.set(v, "dc", 10.0), err_none);
    ASSERT_EQ(bench.setup(), err_none);
    // The branch unknown is looked up by the source name plus "#branch", after setup has made it.
    const int a = bench.unknown("a"), b = bench.unknown("b"), branch = bench.unknown("v1#branch");
    std::vector<double> x = bench.zero_solution();
    x[static_cast<size_t>(a)] = 4.0;
    x[static_cast<size_t>(branch)] = 1e-3;
    // At this solution v(a) - v(b) is 4 V against a source value of 10 V, so the branch equation
    // has a residual of -6 that the stamps must reproduce.
    bench.expect_stamps_match_residual(x, dc_float);
    EXPECT_EQ(bench.entry(a, branch), 1.0);
    EXPECT_EQ(bench.entry(b, branch), -1.0);
    EXPECT_EQ(bench.entry(branch, a), 1.0);
    EXPECT_EQ(bench.entry(branch, b), -1.0);
    // The branch row reads v(a) - v(b) = 10, while the branch column adds the current to the
    // balance of a and takes it from that of b.
    EXPECT_EQ(bench.rhs(branch), 10.0);
}

TEST(Vsource, DividerOperatingPoint) {
    DeviceBench bench;
    bench.set(bench.add("Vsource", "v1", {"in", "0"}), "dc", 10.0);
    bench.set(bench.add("Resistor", "r1", {"in", "out"}), "resistance", 1000.0);
    bench.set(bench.add("Resistor", "r2", {"out", "0"}), "resistance", 1000.0);
    ASSERT_EQ(bench.setup(), err_none);
    ASSERT_EQ(bench.operating_point(), err_none);
    EXPECT_NEAR(bench.solution(bench.unknown("out")), 5.0, 1e-9);
    // The branch current counts from the plus node through the source to the minus node. A source
    // that feeds 10 V / 2000 ohms therefore reads -5 mA.
    EXPECT_NEAR(bench.solution(bench.unknown("v1#branch")), -5e-3, 1e-12);
}

TEST(Isource, DrivesItsCurrentFromPlusThroughTheSourceToMinus) {
    DeviceBench bench;
    InstanceHeader* i = bench.add("Isource", "i1", {"0", "a"});
    bench.set(i, "dc", 1e-3);
    bench.set(bench.add("Resistor", "r1", {"a", "0"}), "resistance", 1000.0);
    ASSERT_EQ(bench.setup(), err_none);
    const int a = bench.unknown("a");
    bench.load(bench.zero_solution(), dc_float);
    // The current leaves the source at its second node, so it enters a with a positive sign; 1 mA
    // into 1000 ohms then gives 1 V.
    EXPECT_EQ(bench.rhs(a), 1e-3);
    ASSERT_EQ(bench.operating_point(), err_none);
    EXPECT_NEAR(bench.solution(a), 1.0, 1e-9);
    // "v" is the voltage of the second node minus that of the first, here v(a) - 0 = 1. "p" is
    // negative for a current source that delivers power, the opposite sign to the voltage source's
    // answer in CurrentAndPowerFromTheSolution.
    EXPECT_NEAR(bench.ask_real(i, "v"), 1.0, 1e-9);
    EXPECT_NEAR(bench.ask_real(i, "p"), -1e-3, 1e-12);
    ParamValue node{};
    ASSERT_EQ(bench.ask(i, "pos_node", &node), err_none);
    EXPECT_EQ(node.integer, a); // "pos_node" answers terminal I-
    ASSERT_EQ(bench.ask(i, "neg_node", &node), err_none);
    EXPECT_EQ(node.integer, 0);
}

// expected is the right-hand side entry after one load, not a solved voltage, so it shows the
// source value directly.
struct ValueCase {
    const char* name;
    const char* device;
    bool dc_given;
    bool pulse;
    int mode;
    double src_fact;
    double time;
    double expected;
};

// A given DC value of 2 is scaled by src_fact in the operating point and the sweep, giving 1.
// Without one, or in mode_tranop, the waveform at time 0 is taken unscaled, giving 3. In a
// transient a plain DC value stays 2 for the voltage source but is scaled to 1 for the current
// source. Halfway up the rise both waveforms give 3 + 2 * 0.5 = 4.
TEST(Sources, LoadValueByModeAndSourceFactor) {
    // dc 2; pulse from 3 to 5 rising over 1 ns from time 0.
    const ValueCase cases[] = {
        {"vsource dc scaled in op", "Vsource", true, false, mode_dcop, 0.5, 0, 1.0},
        {"vsource dc scaled in sweep", "Vsource", true, true, mode_dc_sweep, 0.5, 0, 1.0},
        {"vsource tranop uses the waveform at 0", "Vsource", true, true, mode_tranop, 0.5, 0, 3},
        {"vsource waveform at 0 unscaled", "Vsource", false, true, mode_dcop, 0.5, 0, 3.0},
        {"vsource dc unscaled in tran", "Vsource", true, false, mode_tran, 0.5, 1e-9, 2.0},
        {"vsource waveform in tran", "Vsource", true, true, mode_tran, 1, 0.5e-9, 4.0},
        {"isource dc scaled in tran", "Isource", true, false, mode_tran, 0.5, 1e-9, 1.0},
        {"isource waveform unscaled", "Isource", true, true, mode_tran, 0.5, 0.5e-9, 4.0},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceBench bench;
        const bool voltage = std::string(c.device) == "Vsource";
        // A current source from ground to a drives its current into a, so its entry has the same
        // sign as the voltage source's branch entry.
        const std::vector<std::string> nodes =
            voltage ? std::vector<std::string>{"a", "0"} : std::vector<std::string>{"0", "a"};
        InstanceHeader* source = bench.add(c.device, "s1", nodes);
        // The resistor gives node a a matrix element, without which a lone current source would
        // leave it outside the vectors. Its own stamp goes to the matrix and does not disturb the
        // right-hand side.
        bench.set(bench.add("Resistor", "r1", {"a", "0"}), "resistance", 1.0);
        if (c.dc_given) bench.set(source, "dc", 2.0);
        if (c.pulse) {
            ASSERT_EQ(bench.set(source, "pulse", {3.0, 5.0, 0.0, 1e-9}), err_none);
        }
        ASSERT_EQ(bench.setup(), err_none);
        bench.circuit->src_fact = c.src_fact;
        bench.circuit->time = c.time;
        // The pulse stops after four coefficients. In SPICE the missing fall time and width
        // default to the time step and the final time, so both fields need values before the load.
        bench.circuit->step = 1e-10;
        bench.circuit->final_time = 1e-6;
        ASSERT_EQ(bench.load(bench.zero_solution(), c.mode | init_float), err_none);
        const int row = voltage ? bench.unknown("s1#branch") : bench.unknown("a");
        EXPECT_NEAR(bench.rhs(row), c.expected, 1e-12);
    }
}

// ac is the list as given, of zero to two numbers; magnitude and phase are what the source must
// make of it, the phase in degrees.
struct PhasorCase {
    std::vector<double> ac;
    double magnitude;
    double phase;
};

TEST(Sources, AcValuesGiveThePhasor) {
    // An empty list still means an AC source, with magnitude 1 and phase 0; a single number is the
    // magnitude.
    const PhasorCase cases[] = {{{}, 1.0, 0.0}, {{2.0}, 2.0, 0.0}, {{2.0, 45.0}, 2.0, 45.0}};
    for (const char* device : {"Vsource", "Isource"}) {
        for (const PhasorCase& c : cases) {
            SCOPED_TRACE(std::string(device) + " with " + std::to_string(c.ac.size()));
            DeviceBench bench;
            const bool voltage = std::string(device) == "Vsource";
            const std::vector<std::string> nodes =
                voltage ? std::vector<std::string>{"a", "0"} : std::vector<std::string>{"0", "a"};
            InstanceHeader* source = bench.add(device, "s1", nodes);
            bench.set(bench.add("Resistor", "r1", {"a", "0"}), "resistance", 1.0);
            // A DC value is set so that setup has no reason to warn about a missing one.
            bench.set(source, "dc", 0.0);
            ASSERT_EQ(bench.set(source, "ac", c.ac), err_none);
            ASSERT_EQ(bench.setup(), err_none);
            // Phases are given in degrees and the functions take radians: 2 at 45 degrees becomes
            // about 1.414 in both parts.
            const double angle = c.phase * 3.141592653589793 / 180.0;
            EXPECT_DOUBLE_EQ(bench.ask_real(source, "acreal"), c.magnitude * std::cos(angle));
            EXPECT_DOUBLE_EQ(bench.ask_real(source, "acimag"), c.magnitude * std::sin(angle));
            ASSERT_EQ(bench.ac_load(1.0), err_none);
            const ComplexValue rhs = bench.ac_rhs(voltage ? bench.unknown("s1#branch") : 1);
            EXPECT_DOUBLE_EQ(rhs.real, c.magnitude * std::cos(angle));
            EXPECT_DOUBLE_EQ(rhs.imag, c.magnitude * std::sin(angle));
        }
    }
}

TEST(Sources, RefuseMalformedValues) {
    for (const char* device : {"Vsource", "Isource"}) {
        SCOPED_TRACE(device);
        DeviceBench bench;
        InstanceHeader* s = bench.add(device, "s1", {"a", "0"});
        EXPECT_EQ(bench.set(s, "ac", {1.0, 2.0, 3.0}), err_bad_param);
        EXPECT_EQ(bench.set(s, "distof1", {1.0, 2.0, 3.0}), err_bad_param);
        // The vector type is spelled out because a braced single number would bind to the overload
        // for a plain double.
        EXPECT_EQ(bench.set(s, "pulse", std::vector<double>{1.0}), err_bad_param);
        ASSERT_EQ(bench.set(s, "pulse", {0.0, 1.0, 2e-9}), err_none);
        // The source holds a pulse, so an element of another waveform is refused. For the pulse
        // itself, with three coefficients, 3 is one past the end and 2 the last valid index.
        EXPECT_EQ(bench.set_element(s, "sin", 0, 1.0), err_param_value);
        EXPECT_EQ(bench.set_element(s, "pulse", 3, 1.0), err_param_value);
        EXPECT_EQ(bench.set_element(s, "pulse", -1, 1.0), err_param_value);
        ASSERT_EQ(bench.set_element(s, "pulse", 2, 5e-9), err_none);
        ParamValue value{};
        EXPECT_EQ(sim_interface.instance_set_param(bench.circuit, s, 999, &value, nullptr),
                  err_bad_param);
    }
}

TEST(Vsource, CoefficientsByKindAndSelector) {
    DeviceBench bench;
    InstanceHeader* v = bench.add("Vsource", "v1", {"a", "0"});
    // Each coefficient equals its own index, so an answer from the wrong place shows at once.
    ASSERT_EQ(bench.set(v, "pulse", {0, 1, 2, 3, 4, 5, 6}), err_none);
    ParamValue value{};
    ASSERT_EQ(bench.ask(v, "order", &value), err_none);
    EXPECT_EQ(value.integer, 7);
    ASSERT_EQ(bench.ask(v, "function", &value), err_none);
    EXPECT_EQ(value.integer, 1);
    EXPECT_DOUBLE_EQ(bench.ask_real(v, "pulse", 3), 3.0);
    EXPECT_DOUBLE_EQ(bench.ask_real(v, "coeffs", 6), 6.0);
    // A waveform keyword answers for the waveform in use and needs a selector; "coeffs" takes the
    // selector for either kind, and 7 is one past the last.
    EXPECT_EQ(bench.ask(v, "sin", &value, 0), err_bad_param);
    EXPECT_EQ(bench.ask(v, "pulse", &value), err_bad_param);
    EXPECT_EQ(bench.ask(v, "coeffs", &value, 7), err_bad_param);
    EXPECT_EQ(bench.set_element(v, "coeffs", 4, 40.0), err_none);
    // Writing through "coeffs" and reading through "pulse" shows that both names reach the same
    // list.
    EXPECT_DOUBLE_EQ(bench.ask_real(v, "pulse", 4), 40.0);
    value.type = param_real;
    value.real = 1.0;
    EXPECT_EQ(bench.ask(v, "coeffs", &value), err_bad_param);
    const int coeffs_id = 13;
    // The element write above works, but a plain real for "coeffs" as a whole is refused.
    EXPECT_EQ(sim_interface.instance_set_param(bench.circuit, v, coeffs_id, &value, nullptr),
              err_bad_param);

    ParamValue ac{};
    bench.set(v, "ac", {2.0, 30.0});
    ASSERT_EQ(bench.ask(v, "ac", &ac), err_none);
    ASSERT_EQ(ac.vector.count, 2);
    EXPECT_EQ(ac.vector.reals[0], 2.0);
    EXPECT_EQ(ac.vector.reals[1], 30.0);
    // A vector answer is an array that the asker owns and has to release with mem_free.
    mem_free(ac.vector.reals);
}

TEST(Isource, NodeThatNothingElseTouchesStaysOutsideTheVectors) {
    DeviceBench bench;
    InstanceHeader* i = bench.add("Isource", "i1", {"0", "a"});
    bench.set(i, "dc", 1.0);
    // Here too a bare {1.0} would choose the overload for a single double, not the list.
    bench.set(i, "ac", std::vector<double>{1.0});
    ASSERT_EQ(bench.setup(), err_none);
    // A current source has no matrix entries, so a node with no other device has no place in the
    // right-hand side. Both loads must leave the vectors alone there, and the voltage across the
    // source is answered as 0.
    EXPECT_EQ(bench.load(bench.zero_solution(), dc_float), err_none);
    EXPECT_EQ(bench.ac_load(1.0), err_none);
    EXPECT_EQ(bench.ask_real(i, "v"), 0.0);
}

TEST(Isource, CoefficientsAreAskedAsACopyOfAll) {
    DeviceBench bench;
    InstanceHeader* i = bench.add("Isource", "i1", {"a", "0"});
    ASSERT_EQ(bench.set(i, "pwl", {0, 1, 1e-3, 2}), err_none);
    // The current source returns its whole list whatever waveform keyword is used: "sin" answers
    // the four pwl numbers without a selector, where the voltage source would refuse.
    for (const char* keyword : {"sin", "coeffs"}) {
        ParamValue value{};
        ASSERT_EQ(bench.ask(i, keyword, &value), err_none);
        ASSERT_EQ(value.vector.count, 4);
        EXPECT_EQ(value.vector.reals[3], 2.0);
        // Both passes of the loop receive an array of their own, so the release belongs inside it.
        mem_free(value.vector.reals);
    }
}

TEST(Isource, FormulaTextsAreRefused) {
    DeviceBench bench;
    InstanceHeader* i = bench.add("Isource", "i1", {"a", "0"});
    EXPECT_EQ(bench.set_text(i, "dc", "2*x"), err_param_value);
    EXPECT_EQ(bench.set_text(i, "acmag", "x"), err_param_value);
    EXPECT_EQ(bench.set_texts(i, "pulse", {nullptr, "x"}), err_param_value);
    EXPECT_EQ(bench.set_texts(i, "ac", {"x"}), err_param_value);
    ASSERT_EQ(bench.setup(), err_none);
    // The refused texts left no value behind, which is why setup still reports the source as
    // having none.
    EXPECT_TRUE(reported(bench, severity_warning, "Source %s has no value, DC 0 assumed\n"));
}

TEST(Sources, MissingDcValueWarns) {
    struct Case {
        const char* device;
        bool waveform;
        const char* message;
    } cases[] = {
        {"Vsource", true, "%s: no DC value, transient time 0 value used"},
        {"Vsource", false, "%s: has no value, DC 0 assumed"},
        {"Isource", true, "Source %s has no DC value, transient time 0 value used"},
        {"Isource", false, "Source %s has no value, DC 0 assumed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        DeviceBench bench;
        InstanceHeader* s = bench.add(c.device, "s1", {"a", "0"});
        if (c.waveform) bench.set(s, "sin", {0.0, 1.0, 1e3});
        ASSERT_EQ(bench.setup(), err_none);
        EXPECT_TRUE(reported(bench, severity_warning, c.message));
    }
}

TEST(Sources, CurrentAndPowerAreNotAvailableDuringAc) {
    DeviceBench bench;
    InstanceHeader* v = bench.add("Vsource", "v1", {"a", "0"});
    InstanceHeader* i = bench.add("Isource", "i1", {"a", "0"});
    bench.set(v, "dc", 1.0);
    bench.set(i, "dc", 1.0);
    ASSERT_EQ(bench.setup(), err_none);
    bench.circuit->current_analysis = 4;
    ParamValue value{};
    EXPECT_EQ(bench.ask(v, "i", &value), 111);
    EXPECT_EQ(error_text, "Current and power not available in ac analysis");
    EXPECT_STREQ(error_routine, "VSRCask");
    EXPECT_EQ(bench.ask(v, "p", &value), 112);
    EXPECT_EQ(bench.ask(i, "p", &value), 112);
    EXPECT_STREQ(error_routine, "ISRCask");
    // The voltage across a current source stays available in the analysis that refuses its power.
    EXPECT_EQ(bench.ask(i, "v", &value), err_none);
}

TEST(Vsource, CurrentAndPowerFromTheSolution) {
    DeviceBench bench;
    InstanceHeader* v = bench.add("Vsource", "v1", {"a", "0"});
    bench.set(v, "dc", 2.0);
    bench.set(bench.add("Resistor", "r1", {"a", "0"}), "resistance", 100.0);
    ASSERT_EQ(bench.setup(), err_none);
    ASSERT_EQ(bench.operating_point(), err_none);
    EXPECT_NEAR(bench.ask_real(v, "i"), -0.02, 1e-12);
    // The source feeds 2 V / 100 ohms = 20 mA, so "i" is negative while "p", the power delivered,
    // is +0.04 W.
    EXPECT_NEAR(bench.ask_real(v, "p"), 0.04, 1e-12);
}

TEST(Vsource, FindBranchMakesTheUnknownOnce) {
    DeviceBench bench;
    bench.add("Vsource", "v1", {"a", "0"});
    // Asking for the branch before setup already makes the unknown. A second search and the later
    // setup must reuse its number, or the source would get two branches. An unknown name gives 0,
    // a number that no branch has.
    const int branch = circuit_find_branch(bench.circuit, bench.front_end.uid("v1"));
    EXPECT_GT(branch, 0);
    EXPECT_EQ(circuit_find_branch(bench.circuit, bench.front_end.uid("v1")), branch);
    EXPECT_EQ(circuit_find_branch(bench.circuit, bench.front_end.uid("v2")), 0);
    ASSERT_EQ(bench.setup(), err_none);
    EXPECT_EQ(bench.unknown("v1#branch"), branch);
}

TEST(Vsource, FormulasAreEvaluatedIntoValuesAndCoefficients) {
    NamedFormulas formulas;
    formulas.values = {{"vdd", 3.3}, {"high", 5.0}, {"phase", 90.0}};
    DeviceBench bench;
    InstanceHeader* v = bench.add("Vsource", "v1", {"a", "0"});
    ASSERT_EQ(bench.set_text(v, "dc", "vdd"), err_none);
    ASSERT_EQ(bench.set(v, "pulse", {1.0, 0.0, 2e-9}), err_none);
    // A null text leaves the number at its position alone: the pulse becomes 1, 5, 2e-9, with the
    // formula replacing the 0 in the middle. The numbers have to be set before the texts for this
    // to work.
    ASSERT_EQ(bench.set_texts(v, "pulse", {nullptr, "high", nullptr}), err_none);
    // No magnitude is given with the phase, so it stays 0, unlike an entirely empty "ac", which
    // means magnitude 1.
    ASSERT_EQ(bench.set_texts(v, "ac", {nullptr, "phase"}), err_none);
    ASSERT_EQ(bench.setup(), err_none);
    EXPECT_DOUBLE_EQ(bench.ask_real(v, "dc"), 3.3);
    EXPECT_DOUBLE_EQ(bench.ask_real(v, "pulse", 0), 1.0);
    EXPECT_DOUBLE_EQ(bench.ask_real(v, "pulse", 1), 5.0);
    EXPECT_DOUBLE_EQ(bench.ask_real(v, "pulse", 2), 2e-9);
    EXPECT_DOUBLE_EQ(bench.ask_real(v, "acphase"), 90.0);
    EXPECT_NEAR(bench.ask_real(v, "acimag"), 0.0, 1e-15); // ac without a magnitude gives 0

    formulas.values["vdd"] = 1.8;
    ASSERT_EQ(circuit_temperature(bench.circuit), err_none);
    EXPECT_DOUBLE_EQ(bench.ask_real(v, "dc"), 1.8);
}

// The card reader hands the numbers of a list that also holds formulas over as empty texts: they
// keep their numbers, they are no formulas to evaluate.
TEST(Vsource, EmptyTextsOfAFormulaListKeepTheirNumbers) {
    NamedFormulas formulas;
    formulas.values = {{"vb", 2.5}, {"amp", 0.5}};
    DeviceBench bench;
    InstanceHeader* v = bench.add("Vsource", "v1", {"a", "0"});
    // The zeros at the first two positions hold places for vb and amp; 1e3 and the phase of 45
    // further down are the numbers that must survive.
    ASSERT_EQ(bench.set(v, "sin", {0.0, 0.0, 1e3, 0.0, 0.0}), err_none);
    ASSERT_EQ(bench.set_texts(v, "sin", {"vb", "amp", "", "", ""}), err_none);
    ASSERT_EQ(bench.set(v, "ac", {0.0, 45.0}), err_none);
    ASSERT_EQ(bench.set_texts(v, "ac", {"amp", ""}), err_none);
    ASSERT_EQ(bench.setup(), err_none);
    EXPECT_DOUBLE_EQ(bench.ask_real(v, "sin", 0), 2.5);
    EXPECT_DOUBLE_EQ(bench.ask_real(v, "sin", 1), 0.5);
    EXPECT_DOUBLE_EQ(bench.ask_real(v, "sin", 2), 1e3);
    EXPECT_DOUBLE_EQ(bench.ask_real(v, "acphase"), 45.0);
}

TEST(Vsource, FailedFormulaFailsTheTemperaturePass) {
    DeviceBench bench;
    InstanceHeader* v = bench.add("Vsource", "v1", {"a", "0"});
    // Storing the text succeeds even though nothing defines the name; the error comes from the
    // evaluation during setup.
    ASSERT_EQ(bench.set_text(v, "dc", "nothing"), err_none);
    EXPECT_EQ(bench.setup(), err_instance_params);
}

TEST(Vsource, AcceptedPointsSetThePulseEdgesAsBreakpoints) {
    DeviceBench bench;
    InstanceHeader* v = bench.add("Vsource", "v1", {"a", "0"});
    bench.set(v, "dc", 0.0);
    bench.set(v, "pulse", {0.0, 1.0, 1e-6, 1e-7, 1e-7, 5e-7, 2e-6});
    ASSERT_EQ(bench.setup(), err_none);
    bench.circuit->final_time = 1e-5;
    // The list starts with just the two ends of the run. Accepting the point at time 0 inserts the
    // end of the delay, 1e-6, in order between them. The later edges, such as 1.1e-6 where the
    // rise ends, are not entered yet.
    bench.circuit->breaks = {0.0, 1e-5};
    bench.circuit->time = 0.0;
    bench.circuit->break_flag = 1;
    ASSERT_EQ(circuit_accept(bench.circuit), err_none);
    EXPECT_EQ(bench.circuit->breaks, (std::vector<double>{0.0, 1e-6, 1e-5}));
}

} // namespace
