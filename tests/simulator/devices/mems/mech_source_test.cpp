// The force and moment sources and their waveforms: the time functions with their defaults,
// the setter's refusals, where the loads land (free nodes, rigid plates, ground), the AC
// phasor, and a DC transfer curve stepping a force.
#include <gtest/gtest.h>

#include "mech_bench.h"
#include "simulator/devices/mems/mech_source.h"

namespace {

// One row of the waveform table. The kind and coefficients go into a SourceWaveform and the time
// into the circuit; the name labels a failing row and takes no part in the evaluation.
struct WaveCase {
    const char* name;
    int kind;
    std::vector<double> coefficients;
    double time;
    double expected;
};

// Several rows lean on the step of 1e-4 and final time of 1 set below the table, so changing
// either changes their expected values. The pulse {0, 1} at 5e-5 is halfway up a rise of one step,
// hence 0.5; the sin {1, 2} at 0.25 is a quarter period into 1 Hz, hence 1 + 2 = 3.
TEST(MechWaveform, TimeFunctionsAndTheirDefaults) {
    const double e = std::exp(1.0);
    // Times are measured from the delays. The repeating pulse at 11.5e-3 is one period of 1e-2
    // past 1.5e-3, so it matches the rising row. The damped sin is 0.025 past its delay, a quarter
    // period at 10 Hz, with damping 2 * 0.025 = 0.05. The exp at 4 has risen for 3 / 0.5 = 6 time
    // constants and fallen for 1 / 0.25 = 4.
    const WaveCase cases[] = {
        // pulse: base, peak, delay, rise, fall, width, period; rise and fall default to the
        // print step, width and period to the stop time
        {"pulse before its delay",
         mech_waveform_pulse,
         {0, 2, 1e-3, 1e-3, 1e-3, 2e-3, 1e-2},
         5e-4,
         0},
        {"pulse rising", mech_waveform_pulse, {0, 2, 1e-3, 1e-3, 1e-3, 2e-3, 1e-2}, 1.5e-3, 1},
        {"pulse at its peak", mech_waveform_pulse, {0, 2, 1e-3, 1e-3, 1e-3, 2e-3, 1e-2}, 3e-3, 2},
        {"pulse falling", mech_waveform_pulse, {0, 2, 1e-3, 1e-3, 1e-3, 2e-3, 1e-2}, 4.5e-3, 1},
        {"pulse repeating", mech_waveform_pulse, {0, 2, 1e-3, 1e-3, 1e-3, 2e-3, 1e-2}, 11.5e-3, 1},
        {"pulse of two values rises over a step", mech_waveform_pulse, {0, 1}, 5e-5, 0.5},
        {"pulse of two values stays up to the stop", mech_waveform_pulse, {0, 1}, 0.9, 1},
        // sin: offset, amplitude, frequency (default 1 / stop time), delay, damping
        {"sin of two values", mech_waveform_sin, {1, 2}, 0.25, 3},
        {"sin before its delay", mech_waveform_sin, {0, 1, 10, 0.1, 2}, 0.05, 0},
        {"damped sin", mech_waveform_sin, {0, 1, 10, 0.1, 2}, 0.125, std::exp(-0.05)},
        // exp: start, target, rise delay, rise time, fall delay, fall time
        {"exp before its rise", mech_waveform_exp, {0, 1, 1, 0.5, 3, 0.25}, 0.5, 0},
        {"exp rising", mech_waveform_exp, {0, 1, 1, 0.5, 3, 0.25}, 2, 1 - std::pow(e, -2)},
        {"exp falling",
         mech_waveform_exp,
         {0, 1, 1, 0.5, 3, 0.25},
         4,
         (1 - std::pow(e, -6)) - (1 - std::pow(e, -4))},
        {"sffm",
         mech_waveform_sffm,
         {0, 1, 10, 2, 1},
         0.0125,
         std::sin(2 * pi * 10 * 0.0125 + 2 * std::sin(2 * pi * 0.0125))},
        // pwl: time-value pairs
        {"pwl before the first time", mech_waveform_pwl, {1, 5, 2, 7}, 0.5, 5},
        {"pwl at a point", mech_waveform_pwl, {0, 0, 1, 2, 3, 2, 4, 0}, 1, 2},
        {"pwl between points", mech_waveform_pwl, {0, 0, 1, 2, 3, 2, 4, 0}, 3.5, 1},
        {"pwl after the last time", mech_waveform_pwl, {0, 0, 1, 2, 3, 2, 4, -1}, 10, -1},
        {"pwl with a time left unpaired", mech_waveform_pwl, {0, 1, 2, 3, 4}, 10, 3},
        // lists too short for their first values read the missing ones as 0
        {"empty pulse", mech_waveform_pulse, {}, 0.5, 0},
        {"pulse without a peak", mech_waveform_pulse, {5}, 0.0, 5},
        {"empty sin", mech_waveform_sin, {}, 0.3, 0},
        {"exp without a target", mech_waveform_exp, {1}, 0.5, 1},
        {"empty pwl", mech_waveform_pwl, {}, 0.5, 0},
        {"pwl of one time", mech_waveform_pwl, {7}, 8, 0},
    };
    CircuitRecord circuit;
    circuit.step = 1e-4;
    circuit.final_time = 1.0;
    // Transient mode makes the coefficients and the time count; the operating-point modes choose
    // between the DC value and the waveform, as the next test checks.
    circuit.mode = mode_tran;
    for (const WaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SourceWaveform wave;
        wave.kind = c.kind;
        wave.coefficients = c.coefficients;
        circuit.time = c.time;
        EXPECT_NEAR(waveform_value(wave, &circuit), c.expected, 1e-12);
    }
}

// The source factor of 0.5 tells the two answers apart: a DC value of 4 comes out as 2.0, while
// the waveform answer equals the pulse's base of 1.0. The transient operating point gives the
// waveform answer even though a DC value is given.
TEST(MechWaveform, OperatingPointsTakeTheDcValueOrTheStartOfTheWaveform) {
    CircuitRecord circuit;
    circuit.src_fact = 0.5;
    circuit.time = 3.0;
    SourceWaveform wave;
    wave.kind = mech_waveform_pulse;
    wave.coefficients = {1.0, 2.0};
    wave.dc_value = 4.0;
    wave.given = mech_dc_given;
    circuit.mode = mode_dcop | init_float;
    EXPECT_EQ(waveform_value(wave, &circuit), 2.0);
    circuit.mode = mode_dc_sweep | init_float;
    EXPECT_EQ(waveform_value(wave, &circuit), 2.0);
    circuit.mode = mode_tranop | init_float;
    EXPECT_EQ(waveform_value(wave, &circuit), 1.0);
    // Without the given flag the stored 4.0 is passed over in favour of the pulse, so the same
    // mode now answers 1.0 instead of 2.0.
    wave.given = 0;
    circuit.mode = mode_dcop | init_float;
    EXPECT_EQ(waveform_value(wave, &circuit), 1.0);
    // With no waveform to fall back on, the stored DC value counts even without its flag: 4.0 *
    // 0.5 = 2.0.
    wave.kind = mech_waveform_none;
    EXPECT_EQ(waveform_value(wave, &circuit), 2.0);
}

// A node held by a beam and loaded by one force and one moment. The instances are kept so that a
// test can change their parameters, and setup is left to the test so that this can happen first.
struct SourceBench {
    MechBench bench;
    MechNode node;
    InstanceHeader* force = nullptr;
    InstanceHeader* moment = nullptr;

    // The node comes first because the beam and both sources bind its unknown numbers as they are
    // made.
    SourceBench() {
        node = bench.mech_node("n");
        // A beam gives the node's unknowns their matrix rows; it loads no right-hand side.
        bench.beam("_b1", bench.mech_node("0"), node, 1e-4, 1e-5, 1e-6);
        force = bench.source("Fsource", "_f1", node, 2.0, 0.0, 90.0);
        moment = bench.source("Msource", "_m1", node, 3.0, 90.0, 90.0);
    }
};

TEST(MechSources, LoadsGoToTheNodeAlongTheirDirection) {
    SourceBench s;
    ASSERT_EQ(s.bench.setup(), 0);
    std::vector<double> x = s.bench.zero_solution();
    ASSERT_EQ(s.bench.load(x, mode_dcop | init_float), 0);
    // phi 0, theta 90 is exactly x; the moment (phi 90) exactly about y.
    const double expected[6] = {2.0, 0.0, 0.0, 0.0, 3.0, 0.0};
    // Components 0 to 2 take the force and 3 to 5 the moment. Equality is exact, so a cosine of 90
    // degrees that came out as 6e-17 instead of 0 would fail here.
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(s.bench.rhs(s.node.disp[static_cast<size_t>(k)]), expected[k]) << k;
    ASSERT_EQ(s.bench.set(s.force, "theta", 0.0), 0);
    // Setting up a circuit that is already set up answers err_no_change, not 0. The temperature
    // pass then runs before the load that must show the new angle, which moves the force from x to
    // z.
    ASSERT_EQ(s.bench.setup(), err_no_change);
    ASSERT_EQ(circuit_temperature(s.bench.circuit), 0);
    ASSERT_EQ(s.bench.load(x, mode_dcop | init_float), 0);
    EXPECT_EQ(s.bench.rhs(s.node.disp[0]), 0.0);
    EXPECT_EQ(s.bench.rhs(s.node.disp[2]), 2.0);
}

// The pair {2, 90} is magnitude and phase in degrees: 2 cos 90 = 0 goes to the real side and 2 sin
// 90 = 2 to the imaginary one. A magnitude given alone has phase 0, so the moment stays purely
// real at 1.5.
TEST(MechSources, AcPhasorGoesToTheRealAndImaginaryRightHandSides) {
    SourceBench s;
    ASSERT_EQ(s.bench.set(s.force, "ac", std::vector<double>{2.0, 90.0}), 0);
    ASSERT_EQ(s.bench.set(s.moment, "acmag", 1.5), 0);
    ASSERT_EQ(s.bench.setup(), 0);
    ASSERT_EQ(s.bench.ac_load(1e3), 0);
    const ComplexValue f = s.bench.ac_rhs(s.node.disp[0]);
    EXPECT_NEAR(f.real, 0.0, 1e-15);
    EXPECT_NEAR(f.imag, 2.0, 1e-15);
    const ComplexValue m = s.bench.ac_rhs(s.node.disp[4]);
    EXPECT_EQ(m.real, 1.5);
    EXPECT_EQ(m.imag, 0.0);
}

TEST(MechSources, SetterRefusalsAndAnswers) {
    MechBench bench;
    InstanceHeader* f = bench.source("Fsource", "_f1", bench.mech_node("n"), 1.0, 0.0, 0.0);
    EXPECT_EQ(bench.set(f, "ac", std::vector<double>{1.0, 2.0, 3.0}), err_param_value);
    // The whole text is compared, so the instance name, the list format and the allowed count all
    // belong to what the setter promises.
    EXPECT_EQ(error_text, "_f1: AC = (1,2,3) must have 0 to 2 elements");
    // Three values fix the valid elements at 0 to 2. Setting element 2 replaces it, while element
    // 3 is refused rather than appended, and an element of another waveform than the current one
    // is refused too.
    EXPECT_EQ(bench.set(f, "pulse", std::vector<double>{0.0, 1.0, 2.0}), 0);
    EXPECT_EQ(bench.set_element(f, "pulse", 2, 5.0), 0);
    EXPECT_EQ(bench.ask_real(f, "pulse", 2), 5.0);
    EXPECT_EQ(bench.set_element(f, "pulse", 3, 5.0), err_param_value);
    EXPECT_EQ(bench.set_element(f, "sin", 0, 5.0), err_param_value);
    ParamValue answer{};
    // Questions fail with err_bad_param where the setter answers err_param_value: for a waveform
    // that is not the current one, for a list asked without an element number, and for an element
    // past the end.
    EXPECT_EQ(bench.ask(f, "sin", &answer, 0), err_bad_param);
    EXPECT_EQ(bench.ask(f, "pulse", &answer), err_bad_param);
    EXPECT_EQ(bench.ask(f, "pulse", &answer, 3), err_bad_param);
    EXPECT_EQ(bench.ask_real(f, "dc"), 1.0);
    EXPECT_EQ(bench.set(f, "distof1", std::vector<double>{}), 0);
    EXPECT_EQ(bench.set(f, "distof2", std::vector<double>{1.0, 2.0, 3.0}), err_param_value);
    ParamValue value{};
    value.type = param_real;
    // These calls pass a parameter id straight to the simulator interface, without the lookup by
    // keyword.
    EXPECT_EQ(sim_interface.instance_set_param(bench.circuit, f, 16, &value, nullptr),
              err_bad_param);
    EXPECT_EQ(sim_interface.instance_set_param(bench.circuit, f, 99, &value, nullptr),
              err_bad_param);
}

TEST(MechSources, MissingDcValueIsAWarning) {
    struct Case {
        bool waveform;
        const char* warning;
    };
    // The expected texts still hold %s because the recorded message is the unfilled format. The
    // first ends in a newline and the second does not, and the comparison covers that.
    for (const Case& c : {Case{false, "Source %s has no value, DC 0 assumed\n"},
                          Case{true, "Source %s has no DC value, transient time 0 value used"}}) {
        MechBench bench;
        InstanceHeader* f = bench.add("Fsource", "_f1", {}, "Fsource");
        // The source must be connected, because setup fails for an unconnected node before the
        // warning could be judged.
        bench.connect(f, -1, bench.mech_node("n"), false);
        if (c.waveform)
            bench.set(f, "sin", std::vector<double>{0.0, 1.0});
        else
            bench.set(f, "ac", std::vector<double>{1.0});
        // A missing DC value does not stop the setup, which still answers 0. The count of one is
        // asserted before element 0 is read.
        ASSERT_EQ(bench.setup(), 0);
        ASSERT_EQ(bench.front_end.reports.size(), 1u);
        EXPECT_EQ(bench.front_end.reports[0].severity, severity_warning);
        EXPECT_EQ(bench.front_end.reports[0].message, c.warning);
        if (!c.waveform) {
            EXPECT_EQ(bench.ask_real(f, "acmag"), 1.0);
        }
    }
}

TEST(MechSources, GroundAndUnconnectedNodes) {
    {
        // The loaded node is fixed and all its unknowns are 0, so the force must leave no trace in
        // the rows of the real unknowns, which are numbered from 1.
        MechBench bench;
        const MechNode n = bench.mech_node("n");
        bench.beam("_b1", bench.mech_node("0"), n, 1e-4, 1e-5, 1e-6);
        bench.source("Fsource", "_f0", bench.mech_node("anchor"), 1.0, 0.0, 0.0);
        ASSERT_EQ(bench.setup(), 0);
        ASSERT_EQ(bench.load(bench.zero_solution(), mode_dcop | init_float), 0);
        for (int i = 1; i <= bench.unknowns(); i++)
            EXPECT_EQ(bench.rhs(i), 0.0);
    }
    {
        MechBench bench;
        InstanceHeader* f = bench.add("Msource", "_m1", {}, "Msource");
        // With a DC value set, the missing-value warning plays no part and the unconnected node is
        // the one complaint.
        bench.set(f, "dc", 1.0);
        testing::internal::CaptureStderr();
        EXPECT_EQ(bench.setup(), err_param_value);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: _m1: node1 is not connected\n");
    }
}

// A DC transfer curve steps the force's DC value; a spring of 2 N/m along x answers x = F / 2,
// and the force keeps its own value afterwards. The node has its x unknowns only.
TEST(MechSources, DcTransferCurveStepsAForce) {
    MechAnalysis a;
    // The ten unknowns not made here stay 0, the number of a fixed unknown, so the force's other
    // components have no row to land in.
    MechNode n;
    n.disp[0] = a.make_unknown("n$$x");
    n.vel[0] = a.make_unknown("ndiv$$x");
    InstanceHeader* spring = a.add("Spring", "_s1", {}, "Spring");
    std::vector<int> x_only = {n.disp[0], 0, 0};
    std::vector<int> v_only = {n.vel[0], 0, 0};
    a.set_unknowns(spring, "node", 1, {0, 0, 0});
    a.set_unknowns(spring, "node_v", 1, {0, 0, 0});
    a.set_unknowns(spring, "node", 2, x_only);
    a.set_unknowns(spring, "node_v", 2, v_only);
    a.set(spring, "k1", 2.0);
    InstanceHeader* force = a.source("Fsource", "_f1", n, 0.25, 0.0, 90.0);
    JobHeader* dc = a.job("DC", "DC transfer characteristic");
    ParamValue name{};
    name.type = param_instance;
    name.string = const_cast<char*>(a.front_end.uid("_f1"));
    // The swept source is named by its uid under param_instance. The set overloads of the bench
    // offer real, integer and string values, so this one goes through the interface by id.
    ASSERT_EQ(sim_interface.job_set_param(a.circuit, dc, 4, &name), 0);
    a.set(dc, "start1", 0.0);
    a.set(dc, "stop1", 1.0);
    a.set(dc, "step1", 0.5);
    ASSERT_EQ(a.run(), 0);
    const RecordedPlot& plot = a.plot("DC transfer characteristic");
    EXPECT_EQ(plot.reference_vector_type, 10);
    ASSERT_EQ(plot.reference, (std::vector<double>{0.0, 0.5, 1.0}));
    // Unknowns are numbered from 1 while a plot point starts at index 0, hence the - 1. At the
    // force 0.5 the spring answers 0.5 / 2 = 0.25.
    for (size_t i = 0; i < plot.points.size(); i++)
        EXPECT_NEAR(plot.points[i].at(static_cast<size_t>(n.disp[0] - 1)), plot.reference[i] / 2.0,
                    1e-12);
    // The sweep ended at 1.0, so reading 0.25 shows that the source's own value was put back.
    EXPECT_EQ(a.ask_real(force, "dc"), 0.25);
}

} // namespace
