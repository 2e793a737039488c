// The controlled sources: their gains in the operating point and in AC, the stamps against the
// residual, controlling branches found through the other kinds, formula gains, and the asks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "simulator/core/analyses/analysis_circuit.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/linear/formula_stub.h"
#include "simulator/support/device_bench.h"

namespace {

// What a circuit builder needs of either harness.
struct Builder {
    // Both harnesses are reached through the same three calls, so build() can make one circuit for
    // either. A keyword that fails is reported inside set and reference, and building goes on.
    std::function<InstanceHeader*(const char*, const std::string&, std::vector<std::string>)> add;
    std::function<void(InstanceHeader*, const char*, double)> set;
    std::function<void(InstanceHeader*, const char*, const std::string&)> reference;
};

Builder bench_builder(DeviceBench& harness) {
    // The lambdas hold a pointer to the harness, which must therefore outlive the Builder.
    DeviceBench* bench = &harness;
    return {[bench](const char* device, const std::string& name, std::vector<std::string> nodes) {
                return bench->add(device, name, nodes);
            },
            [bench](InstanceHeader* i, const char* keyword, double value) {
                EXPECT_EQ(bench->set(i, keyword, value), err_none) << keyword;
            },
            [bench](InstanceHeader* i, const char* keyword, const std::string& name) {
                EXPECT_EQ(bench->set_reference(i, keyword, name), err_none) << keyword;
            }};
}

Builder circuit_builder(AnalysisCircuit& harness) {
    AnalysisCircuit* c = &harness;
    return {[c](const char* device, const std::string& name, std::vector<std::string> nodes) {
                return c->add(device, name, nodes);
            },
            [c](InstanceHeader* i, const char* keyword, double value) {
                EXPECT_EQ(c->set(i, keyword, value), err_none) << keyword;
            },
            [c](InstanceHeader* i, const char* keyword, const std::string& name) {
                EXPECT_EQ(c->set_name(i, keyword, name), err_none) << keyword;
            }};
}

// v1 drives 2 V (AC 1) into 1k at "in"; the source under test drives 1k at "out". Its branch
// current i(v1) is -2 mA in the operating point.
struct GainCase {
    const char* device;
    double gain;
    std::vector<std::string> terminals; // the output pair, then the control pair if any
    bool current_controlled;
    double out_op; // v(out) in the operating point
};

// With 2 V at "in" and i(v1) = -2 mA: VCVS 3 * 2 = 6 V; VCCS 1e-3 * 2 = 2 mA into 1k = 2 V; CCVS
// 500 * -2 mA = -1 V; CCCS 2 * -2 mA = -4 mA drawn from out, so 4 V. AsksOfCurrentVoltageAndPower
// pairs its own cases with these by index, so the order must stay the same in both.
const GainCase gain_cases[] = {
    {"VCVS", 3.0, {"out", "0", "in", "0"}, false, 6.0},
    // The current flows from V+ through the source to V-, so V- = out raises out.
    {"VCCS", 1e-3, {"0", "out", "in", "0"}, false, 2.0},
    {"CCVS", 500.0, {"out", "0"}, true, -1.0},
    {"CCCS", 2.0, {"out", "0"}, true, 4.0},
};

struct Built {
    InstanceHeader* v1;
    InstanceHeader* source;
};

// Only adds devices and sets values; running setup or the analyses is left to the caller.
Built build(const Builder& b, const GainCase& c) {
    InstanceHeader* v1 = b.add("Vsource", "v1", {"in", "0"});
    b.set(v1, "dc", 2.0);
    b.set(b.add("Resistor", "r1", {"in", "0"}), "resistance", 1e3);
    // The controlled source is made first, so its setup runs into a control not set up yet.
    InstanceHeader* source = b.add(c.device, "x1", c.terminals);
    b.set(source, "gain", c.gain);
    if (c.current_controlled) b.reference(source, "control", "v1");
    b.set(b.add("Resistor", "r2", {"out", "0"}), "resistance", 1e3);
    return {v1, source};
}

int quiet_run(AnalysisCircuit& c) {
    // gtest allows one capture of each stream at a time, so both are ended before returning; their
    // text is dropped.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int result = c.run();
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return result;
}

TEST(ControlledSources, GainInTheOperatingPointAndInAc) {
    for (const GainCase& gc : gain_cases) {
        SCOPED_TRACE(gc.device);
        AnalysisCircuit c;
        // The circuit is linear, so an AC drive of 1 in place of the 2 V DC gives half the
        // operating point output and no imaginary part: 3.0 for the VCVS, 2.0 for the CCCS.
        c.set(build(circuit_builder(c), gc).v1, "ac", std::vector<double>{1.0});
        c.job("OP", "Operating Point");
        JobHeader* ac = c.job("AC", "AC Analysis");
        c.set(ac, "lin", 1);
        c.set(ac, "numsteps", 1);
        c.set(ac, "start", 1e3);
        c.set(ac, "stop", 1e3);
        ASSERT_EQ(quiet_run(c), err_none);
        EXPECT_NEAR(c.plot("Operating Point").column("out")[0], gc.out_op, 1e-9);
        const ComplexValue out = complex_column(c.plot("AC Analysis"), "out").at(0);
        EXPECT_NEAR(out.real, gc.out_op / 2.0, 1e-9);
        EXPECT_NEAR(out.imag, 0.0, 1e-12);
    }
}

TEST(ControlledSources, StampsMatchTheResidualAndControlsShareTheirBranch) {
    for (const GainCase& gc : gain_cases) {
        SCOPED_TRACE(gc.device);
        DeviceBench bench;
        build(bench_builder(bench), gc);
        ASSERT_EQ(bench.setup(), err_none);
        // Character 2 is 'V' for VCVS and CCVS, which have an output branch, and 'C' for VCCS and
        // CCCS, which do not.
        const bool own_branch = gc.device[2] == 'V';
        // v1's branch made once (by the control's lookup or its own setup), plus the output
        // branch of the voltage kinds.
        EXPECT_EQ(bench.unknowns(), 3 + (own_branch ? 1 : 0));
        bench.unknown("v1#branch");
        // An arbitrary point, not a solution: the unknowns get -0.2, 0.1, 0.4 and, with an output
        // branch, 0.7, so none is zero and no two agree. Index 0 is ground and is left alone.
        std::vector<double> x = bench.zero_solution();
        for (int i = 1; i <= bench.unknowns(); i++)
            x[static_cast<size_t>(i)] = 0.3 * i - 0.5;
        bench.expect_stamps_match_residual(x, mode_dcop | init_float);
        ASSERT_EQ(bench.operating_point(), err_none);
        EXPECT_NEAR(bench.solution(bench.unknown("out")), gc.out_op, 1e-9);
    }
}

// All four sources share the output pair a, b, and the two voltage-controlled ones take c, d as
// control. The gains 2, 3, 5 and 7 differ, so an entry shows which source stamped it.
TEST(ControlledSources, StampsOfEachKind) {
    DeviceBench bench;
    bench.set(bench.add("Vsource", "v1", {"c", "d"}), "dc", 1.0);
    InstanceHeader* e = bench.add("VCVS", "e1", {"a", "b", "c", "d"});
    bench.set(e, "gain", 2.0);
    InstanceHeader* g = bench.add("VCCS", "g1", {"a", "b", "c", "d"});
    bench.set(g, "gain", 3.0);
    InstanceHeader* h = bench.add("CCVS", "h1", {"a", "b"});
    bench.set(h, "gain", 5.0);
    bench.set_reference(h, "control", "v1");
    InstanceHeader* f = bench.add("CCCS", "f1", {"a", "b"});
    bench.set(f, "gain", 7.0);
    bench.set_reference(f, "control", "v1");
    ASSERT_EQ(bench.setup(), err_none);
    const int a = bench.unknown("a"), b = bench.unknown("b"), c = bench.unknown("c"),
              d = bench.unknown("d");
    const int be = bench.unknown("e1#branch"), bh = bench.unknown("h1#branch"),
              bv = bench.unknown("v1#branch");
    ASSERT_EQ(bench.load(bench.zero_solution(), mode_dcop | init_float), err_none);
    // The branch row of e1 states v(a) - v(b) - 2 * (v(c) - v(d)) = 0.
    EXPECT_EQ(bench.entry(be, a), 1.0);
    EXPECT_EQ(bench.entry(be, b), -1.0);
    EXPECT_EQ(bench.entry(be, c), -2.0);
    EXPECT_EQ(bench.entry(be, d), 2.0);
    // g1 takes 3 * (v(c) - v(d)) out of a and puts it into b, hence the opposite signs in the two
    // rows.
    EXPECT_EQ(bench.entry(a, c), 3.0);
    EXPECT_EQ(bench.entry(a, d), -3.0);
    EXPECT_EQ(bench.entry(b, c), -3.0);
    EXPECT_EQ(bench.entry(b, d), 3.0);
    // The row of h1 has the control current in place of a control voltage: v(a) - v(b) - 5 * i(v1)
    // = 0.
    EXPECT_EQ(bench.entry(bh, bv), -5.0);
    // Both output branches and f1 meet in rows a and b.
    EXPECT_EQ(bench.entry(a, bv), 7.0);
    EXPECT_EQ(bench.entry(b, bv), -7.0);
    EXPECT_EQ(bench.entry(a, be), 1.0);
    EXPECT_EQ(bench.entry(b, bh), -1.0);
    // The controlled sources are linear and add nothing to the right-hand side; the one value
    // there is v1's 1 V in its branch row.
    for (int i = 1; i <= bench.unknowns(); i++)
        EXPECT_EQ(bench.rhs(i), i == bv ? 1.0 : 0.0);

    // The small-signal loads stamp the same real entries.
    ASSERT_EQ(bench.ac_load(1e3), err_none);
    EXPECT_EQ(bench.ac_entry(be, c).real, -2.0);
    EXPECT_EQ(bench.ac_entry(bh, bv).real, -5.0);
    EXPECT_EQ(bench.ac_entry(a, bv).real, 7.0);
    EXPECT_EQ(bench.ac_entry(a, c).imag, 0.0);
}

bool reported(const DeviceBench& bench, int severity, const std::string& message) {
    // The text must match in full. A recorded message still has its "%s" in place, so the expected
    // strings contain it too.
    for (const RecordedReport& report : bench.front_end.reports)
        if (report.severity == severity && report.message == message) return true;
    return false;
}

TEST(ControlledSources, AControlWithoutABranchFailsTheSetup) {
    struct Case {
        const char* device;
        const char* control;
    } cases[] = {
        {"CCVS", "l1"}, // inductors own a branch but answer no lookups
        {"CCCS", "l1"},
        {"CCVS", "nothing"},
        {"CCCS", "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.control);
        DeviceBench bench;
        // l1 is in the circuit for every case, so "nothing" is a name that no device has.
        bench.set(bench.add("Inductor", "l1", {"a", "0"}), "inductance", 1e-3);
        InstanceHeader* source = bench.add(c.device, "x1", {"a", "0"});
        bench.set(source, "gain", 1.0);
        bench.set_reference(source, "control", c.control);
        // A reference is taken without looking for its device, so a wrong one shows up only in
        // setup.
        EXPECT_EQ(bench.setup(), err_bad_param);
        EXPECT_TRUE(reported(bench, severity_fatal,
                             std::string("%s: unknown controlling source ") + c.control));
    }
}

TEST(ControlledSources, FormulaGainFollowsItsParameter) {
    // Declared before the bench, so it is destroyed after it: its constructor replaces the global
    // formula setters and its destructor puts the earlier ones back.
    NamedFormulas formulas;
    formulas.values["k"] = 2.0;
    DeviceBench bench;
    bench.set(bench.add("Vsource", "v1", {"in", "0"}), "dc", 1.0);
    InstanceHeader* e = bench.add("VCVS", "e1", {"out", "0", "in", "0"});
    ASSERT_EQ(bench.set_text(e, "gain", "k"), err_none);
    bench.set(bench.add("Resistor", "r1", {"out", "0"}), "resistance", 1e3);
    ASSERT_EQ(bench.setup(), err_none);
    EXPECT_EQ(bench.ask_real(e, "gain"), 2.0);
    ASSERT_EQ(bench.operating_point(), err_none);
    EXPECT_NEAR(bench.solution(bench.unknown("out")), 2.0, 1e-9);

    // A sweep point changes the parameter and runs the temperature pass again.
    formulas.values["k"] = -4.0;
    // This pass evaluates the formula again, which carries the new k into the gain; no second
    // setup is needed.
    ASSERT_EQ(circuit_temperature(bench.circuit), err_none);
    ASSERT_EQ(bench.operating_point(), err_none);
    EXPECT_NEAR(bench.solution(bench.unknown("out")), -4.0, 1e-9);

    // With no entry for k the lookup fails, and the pass must report that rather than go on with
    // the old gain.
    formulas.values.clear();
    EXPECT_EQ(circuit_temperature(bench.circuit), err_instance_params);
}

TEST(ControlledSources, AsksOfCurrentVoltageAndPower) {
    // The current i counts from the positive terminal through the source. The VCVS holds out at 6
    // V, so 6 mA leave it for the 1k and i = -6e-3. The VCCS has out as its negative terminal, so
    // v = 0 - 2 = -2. The power is i * v, -36 mW for the VCVS.
    struct Case {
        const char* device;
        double i, v; // in the operating point of the gain circuit
        const char* pos_node;
        const char* routine;
    } cases[] = {
        {"VCVS", -6e-3, 6.0, "out", "VCVSask"},
        {"VCCS", 2e-3, -2.0, "0", "VCCSask"},
        {"CCVS", 1e-3, -1.0, "out", "CCVSask"},
        {"CCCS", -4e-3, 4.0, "out", "CCCSask"},
    };
    for (size_t k = 0; k < std::size(cases); k++) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.device);
        DeviceBench bench;
        InstanceHeader* source = build(bench_builder(bench), gain_cases[k]).source;
        ASSERT_EQ(bench.setup(), err_none);
        ASSERT_EQ(bench.operating_point(), err_none);
        EXPECT_NEAR(bench.ask_real(source, "i"), c.i, 1e-12);
        EXPECT_NEAR(bench.ask_real(source, "v"), c.v, 1e-9);
        EXPECT_NEAR(bench.ask_real(source, "p"), c.i * c.v, 1e-12);
        EXPECT_EQ(bench.ask_real(source, "gain"), gain_cases[k].gain);
        ParamValue node{};
        ASSERT_EQ(bench.ask(source, "pos_node", &node), err_none);
        // Ground is equation 0; another node answers with its equation number.
        EXPECT_EQ(node.integer, c.pos_node[0] == '0' ? 0 : bench.unknown(c.pos_node));

        // Analysis 4 is AC: current and power are refused, each with its own code, while v and
        // sens_dc still answer.
        bench.circuit->current_analysis = 4;
        ParamValue value{};
        EXPECT_EQ(bench.ask(source, "i", &value), 111);
        EXPECT_EQ(error_text, "Current and power not available for ac analysis");
        EXPECT_STREQ(error_routine, c.routine);
        EXPECT_EQ(bench.ask(source, "p", &value), 112);
        EXPECT_EQ(bench.ask(source, "v", &value), err_none);
        EXPECT_EQ(bench.ask(source, "sens_dc", &value), err_none);
    }
}

TEST(ControlledSources, ParameterIdsEachKindRefuses) {
    DeviceBench bench;
    InstanceHeader* e = bench.add("VCVS", "e1", {"a", "0", "b", "0"});
    InstanceHeader* g = bench.add("VCCS", "g1", {"a", "0", "b", "0"});
    InstanceHeader* h = bench.add("CCVS", "h1", {"a", "0"});
    // Setting ic is refused for both kinds, but asking differs: VCVS answers 0.0 and VCCS refuses.
    EXPECT_EQ(bench.set(e, "ic", 1.0), err_bad_param);
    EXPECT_EQ(bench.set(g, "ic", 1.0), err_bad_param);
    EXPECT_EQ(bench.set(e, "pos_node", 1.0), err_bad_param);
    EXPECT_EQ(bench.ask_real(e, "ic"), 0.0);
    ParamValue value{};
    EXPECT_EQ(bench.ask(g, "ic", &value), err_bad_param);
    // No v9 exists and none is needed yet: the name is stored and handed back as the front end's
    // uid.
    ASSERT_EQ(bench.set_reference(h, "control", "v9"), err_none);
    ASSERT_EQ(bench.ask(h, "control", &value), err_none);
    EXPECT_EQ(value.string, bench.front_end.uid("v9"));
    for (const char* device : {"VCVS", "VCCS", "CCVS", "CCCS"}) {
        const DeviceTable& table = *device_array[device_type_index(device)];
        // The count depends on the control, told apart by the first letter: 16 for the
        // voltage-controlled kinds, 14 for the current-controlled ones.
        EXPECT_EQ(*table.instance_param_count, device[0] == 'V' ? 16 : 14) << device;
        EXPECT_EQ(table.flags, 1);
    }
}

} // namespace
