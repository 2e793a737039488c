// The ideal switches: on and off conductances, the threshold with its hysteresis in a DC sweep
// and in a transient, the start state, the current switch's control, model values and asks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "simulator/core/analyses/analysis_circuit.h"
#include "simulator/core/sim_interface.h"
#include "simulator/support/device_bench.h"

namespace {

// A switch is driven through its control voltage or current, and its state is read from the
// conductance it stamps or from the voltage it passes to a load. Whole analyses run on
// SwitchedLoad, which builds the circuit, takes a job and captures the simulator's output; single
// loads run on a DeviceBench, where the solution is written by hand. The state outlasts a load,
// since inside the hysteresis band the previous state decides, so the order of loads matters and
// separate sweep cases get fresh circuits. Parameter ids come from the device tables by keyword,
// so the tests need few fixed numbers.
int param_id(InstanceHeader* instance, const char* keyword) {
    const DeviceTable& table = *device_array[instance->model->type];
    for (int i = 0; i < *table.instance_param_count; i++)
        if (std::strcmp(table.instance_params[i].keyword, keyword) == 0)
            return table.instance_params[i].id;
    ADD_FAILURE() << "no parameter " << keyword;
    return -1;
}

// A flag as the card reader hands it over.
int set_flag(CircuitRecord* circuit, InstanceHeader* instance, const char* keyword) {
    // The value 1 marks the flag as present; "on" and "off" are two separate flags, not two values
    // of one.
    ParamValue value{};
    value.type = param_flag;
    value.integer = 1;
    return sim_interface.instance_set_param(circuit, instance, param_id(instance, keyword), &value,
                                            nullptr);
}

bool reported(const std::vector<RecordedReport>& reports, int severity,
              const std::string& message) {
    for (const RecordedReport& report : reports)
        if (report.severity == severity && report.message == message) return true;
    return false;
}

constexpr double ron = 1.0, roff = 1e6, rload = 1e3;
// The load and the switch divide 1 V, giving about 0.999 V when on and 0.000999 V when off, so the
// output voltage tells the state without doubt.
constexpr double v_on = rload / (rload + ron), v_off = rload / (rload + roff);

// 1 V at "in" through the switch into 1k at "out"; the switch follows v(c) with vt 1, vh 0.5.
struct SwitchedLoad {
    AnalysisCircuit c;
    InstanceHeader* control = nullptr;
    InstanceHeader* s1 = nullptr;

    // The switch has to exist before model_set runs, because the model is reached through it. No
    // job is added here: the caller adds one, by dc_sweep or directly, before run.
    explicit SwitchedLoad(bool starts_on) {
        c.set(c.add("Vsource", "v1", {"in", "0"}), "dc", 1.0);
        control = c.add("Vsource", "vc", {"c", "0"});
        c.set(control, "dc", 0.0);
        s1 = c.add("Switch", "s1", {"in", "out", "c", "0"});
        model_set("vt", 1.0);
        model_set("vh", 0.5);
        model_set("ron", ron);
        model_set("roff", roff);
        if (starts_on) {
            EXPECT_EQ(set_flag(c.circuit, s1, "on"), err_none);
        }
        c.set(c.add("Resistor", "r1", {"out", "0"}), "resistance", rload);
    }
    void model_set(const char* keyword, double real) {
        const DeviceTable& table = *device_array[s1->model->type];
        for (int i = 0; i < *table.model_param_count; i++) {
            // Keywords are compared as text over the whole table, and the id found is what the
            // interface takes.
            if (std::strcmp(table.model_params[i].keyword, keyword) != 0) continue;
            ParamValue value{};
            value.type = param_real;
            value.real = real;
            EXPECT_EQ(c.front_end.sim->model_set_param(c.circuit, s1->model,
                                                       table.model_params[i].id, &value),
                      err_none);
        }
    }
    int run() {
        // The captured text is dropped, which keeps the simulator's output out of the test log.
        // Both captures must be ended before the next run, because gtest aborts when a stream is
        // captured twice at once.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int result = c.run();
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        return result;
    }
    void dc_sweep(double start, double stop, double step) {
        JobHeader* job = c.job("DC", "DC transfer characteristic");
        ParamValue name{};
        name.type = param_instance;
        // The cast is needed because ParamValue holds a non-const pointer. The name is the front
        // end's uid for "vc", not a fresh string.
        name.string = const_cast<char*>(c.front_end.uid("vc"));
        EXPECT_EQ(c.front_end.sim->job_set_param(c.circuit, job, 4, &name), 0);
        // The step carries the direction: a sweep from 2 to 0 needs a negative one.
        EXPECT_EQ(c.set(job, "start1", start), 0);
        EXPECT_EQ(c.set(job, "stop1", stop), 0);
        EXPECT_EQ(c.set(job, "step1", step), 0);
    }
};

// v(out) at each control value of the sweep: on or off.
std::string states_of(const RecordedPlot& plot) {
    std::string states;
    for (double out : plot.column("out")) {
        // The off level is near 1e-3 V, so it gets a tighter tolerance than the on level. A
        // voltage at neither level becomes '?', which keeps one character per point and shows
        // where the sweep went wrong.
        if (std::fabs(out - v_on) < 1e-9)
            states += '1';
        else if (std::fabs(out - v_off) < 1e-12)
            states += '0';
        else
            states += '?';
    }
    return states;
}

// The limits themselves keep the previous state: rising, the seventh point at 1.5 V is still off,
// and falling, the seventh at 0.5 V is still on. Steps of 0.25 are exact in binary, so the sweep
// meets both limits without rounding.
TEST(Switch, DcSweepTurnsOnAboveAndOffBelowTheBand) {
    struct Case {
        const char* name;
        bool starts_on;
        double start, stop, step;
        const char* states; // one per point
    } cases[] = {
        // 0 .. 2 V in 0.25 V steps: on only above vt + vh = 1.5 V.
        {"rising from off", false, 0.0, 2.0, 0.25, "000000011"},
        // 2 .. 0 V: on down to vt - vh = 0.5 V, off below it.
        {"falling from on", true, 2.0, 0.0, -0.25, "111111100"},
        // Inside the band the start state stays.
        {"band from on", true, 0.75, 1.25, 0.25, "111"},
        {"band from off", false, 0.75, 1.25, 0.25, "000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new circuit for each case keeps the final state of one sweep from becoming the start
        // of the next.
        SwitchedLoad load(k.starts_on);
        load.dc_sweep(k.start, k.stop, k.step);
        ASSERT_EQ(load.run(), err_none);
        EXPECT_EQ(states_of(load.c.plot("DC transfer characteristic")), k.states);
    }
}

TEST(Switch, TransientFollowsATriangleWithHysteresis) {
    SwitchedLoad load(false);
    // 0 V at 0, 2 V at 1 ms, 0 V at 2 ms.
    load.c.set(load.control, "pwl", {0.0, 0.0, 1e-3, 2.0, 2e-3, 0.0});
    JobHeader* job = load.c.job("TRAN", "Transient Analysis");
    load.c.set(job, "tstep", 1e-5);
    load.c.set(job, "tstop", 2e-3);
    ASSERT_EQ(load.run(), err_none);
    const RecordedPlot& plot = load.c.plot("Transient Analysis");
    const std::vector<double> c = plot.column("c"), out = plot.column("out");
    // The comparison loop would pass on an empty plot, so a minimum number of points is required
    // first.
    ASSERT_GT(c.size(), 50u);
    for (size_t i = 0; i < c.size(); i++) {
        const double t = plot.reference[i];
        const bool rising = t <= 1e-3;
        // The ramp climbs 2 V per ms, so the switch closes at about 0.75 ms and opens at about
        // 1.75 ms. Between those times v(c) passes 1 V twice, off on the way up and on on the way
        // down, which is why the direction has to be known.
        const bool on = rising ? c[i] > 1.5 : c[i] >= 0.5;
        // Points right at a crossing may still show the other state; skip the two edges.
        if (std::fabs(c[i] - 1.5) < 0.03 || std::fabs(c[i] - 0.5) < 0.03) continue;
        EXPECT_NEAR(out[i], on ? v_on : v_off, 1e-9) << "t = " << t << ", v(c) = " << c[i];
    }
}

TEST(Switch, StampsTheStateConductanceAndMatchesTheResidual) {
    DeviceBench bench;
    bench.set(bench.add("Vsource", "vc", {"c", "0"}), "dc", 0.0);
    InstanceHeader* s1 = bench.add("Switch", "s1", {"a", "b", "c", "0"});
    // The threshold stays at its default of 0 with no hysteresis, so -1 V and 1 V lie clearly on
    // either side. The conductances are 1 / 2 and 1 / 1000.
    bench.set_model(s1->model, "ron", 2.0);
    bench.set_model(s1->model, "roff", 1e3);
    ASSERT_EQ(bench.setup(), err_none);
    const int a = bench.unknown("a"), b = bench.unknown("b"), c = bench.unknown("c");
    std::vector<double> x = bench.zero_solution();
    x[static_cast<size_t>(a)] = 3.0;
    x[static_cast<size_t>(b)] = 1.0;
    for (double control : {-1.0, 1.0}) { // off, then on
        SCOPED_TRACE(control);
        x[static_cast<size_t>(c)] = control;
        ASSERT_EQ(bench.load(x, mode_dcop | init_float), err_none);
        const double g = control > 0 ? 0.5 : 1e-3;
        EXPECT_EQ(bench.entry(a, a), g);
        EXPECT_EQ(bench.entry(b, b), g);
        EXPECT_EQ(bench.entry(a, b), -g);
        EXPECT_EQ(bench.entry(b, a), -g);
        bench.expect_stamps_match_residual(x, mode_dcop | init_float);
        // With 2 V across the switch the current is 2 * g and the power 2 * 2 * g.
        EXPECT_NEAR(bench.ask_real(s1, "i"), 2.0 * g, 1e-15);
        EXPECT_NEAR(bench.ask_real(s1, "p"), 4.0 * g, 1e-15);

        // The small-signal loads take the state the iteration left.
        ASSERT_EQ(bench.ac_load(1e3), err_none);
        // ac_load is given no control voltage, so this entry can match only if the state of the
        // load before it was kept.
        EXPECT_EQ(bench.ac_entry(a, b).real, -g);
    }
}

TEST(Switch, DeclaredOnStartsClosedThenTheIterationDecides) {
    DeviceBench bench;
    InstanceHeader* s1 = bench.add("Switch", "s1", {"a", "0", "c", "0"});
    ASSERT_EQ(set_flag(bench.circuit, s1, "on"), err_none);
    // The threshold is raised so that a control of 0 lies below it and not exactly on it.
    ASSERT_EQ(bench.set_model(s1->model, "vt", 0.5), err_none);
    ASSERT_EQ(bench.setup(), err_none);
    const int a = bench.unknown("a");
    const std::vector<double> x = bench.zero_solution(); // control 0, below the threshold
    // With init_junction the declared state is stamped and the control ignored, so the switch is
    // closed at 0 V and casts no vote.
    ASSERT_EQ(bench.load(x, mode_dcop | init_junction), err_none);
    EXPECT_EQ(bench.entry(a, a), 1.0);
    EXPECT_EQ(bench.circuit->noncon, 0);
    ASSERT_EQ(bench.load(x, mode_dcop | init_float), err_none);
    EXPECT_EQ(bench.entry(a, a), 1e-12); // off: gmin
    // The change from on to off counts as one vote against convergence and names the instance,
    // which makes the iteration go round again. The count starts afresh with each load, as the
    // next one shows.
    EXPECT_EQ(bench.circuit->noncon, 1);
    EXPECT_EQ(bench.circuit->trouble_instance, s1);
    ASSERT_EQ(bench.load(x, mode_dcop | init_float), err_none);
    EXPECT_EQ(bench.circuit->noncon, 0); // no change, no vote against convergence

    // "off" after "on" takes the start state back.
    ASSERT_EQ(set_flag(bench.circuit, s1, "off"), err_none);
    // Another init_junction load picks up the new start state without a new setup.
    ASSERT_EQ(bench.load(x, mode_dcop | init_junction), err_none);
    EXPECT_EQ(bench.entry(a, a), 1e-12);
}

TEST(Switch, ModelDefaultsAndStoredValues) {
    DeviceBench bench;
    InstanceHeader* s1 = bench.add("Switch", "s1", {"a", "0", "c", "0"});
    ModelHeader* model = s1->model;
    ASSERT_EQ(bench.set_model(model, "vh", -0.2), err_none);
    ASSERT_EQ(bench.set_model(model, "sw", 1.0), err_none);
    ASSERT_EQ(bench.setup(), err_none);
    auto model_value = [&](const char* keyword) {
        ParamValue value{};
        EXPECT_EQ(bench.ask_model(model, keyword, &value), err_none) << keyword;
        return value.real;
    };
    // The hysteresis is stored as a magnitude, so -0.2 comes back as 0.2.
    EXPECT_EQ(model_value("vh"), 0.2);
    EXPECT_EQ(model_value("vt"), 0.0);
    EXPECT_EQ(model_value("gon"), 1.0);
    EXPECT_EQ(model_value("ron"), 1.0);
    EXPECT_EQ(model_value("goff"), 1e-12);
    // The resistance is answered as the inverse of the stored conductance, and 1 / 1e-12 may be
    // off in the last bit.
    EXPECT_DOUBLE_EQ(model_value("roff"), 1e12);
    ParamValue value{};
    // "sw" can be set but not asked, while "gon" can be asked but not set.
    EXPECT_EQ(bench.ask_model(model, "sw", &value), err_bad_param);
    EXPECT_EQ(bench.set_model(model, "gon", 3.0), err_bad_param);
    // A zero resistance would stamp an infinite conductance.
    EXPECT_EQ(bench.set_model(model, "ron", 0.0), err_param_value);
    EXPECT_EQ(bench.set_model(model, "roff", 0.0), err_param_value);
    // The refused zero left the earlier conductance in place.
    EXPECT_EQ(model_value("gon"), 1.0);
    ASSERT_EQ(bench.set_model(model, "roff", 4.0), err_none);
    // Setting the resistance updates the conductance at once, 1 / 4 = 0.25, with no further setup.
    EXPECT_EQ(model_value("goff"), 0.25);

    // The node numbers come from the connections and can only be read, whereas "on" can only be
    // set.
    EXPECT_EQ(bench.set(s1, "pos_node", 1.0), err_param_value);
    EXPECT_EQ(bench.ask(s1, "on", &value), err_bad_param);
    ASSERT_EQ(bench.ask(s1, "cont_p_node", &value), err_none);
    EXPECT_EQ(value.integer, bench.unknown("c"));
    bench.circuit->current_analysis = 4;
    EXPECT_EQ(bench.ask(s1, "i", &value), 111);
    EXPECT_EQ(error_text, "Current and power not available in ac analysis");
    EXPECT_STREQ(error_routine, "SWask");
    EXPECT_EQ(bench.ask(s1, "p", &value), 112);
}

TEST(CSwitch, FollowsTheCurrentOfItsControl) {
    DeviceBench bench;
    // 2 mA through vsense (from its + through the source to -) with "it" 1 mA.
    bench.set(bench.add("Isource", "i1", {"0", "m"}), "dc", 2e-3);
    // A source of 0 V serves as an ammeter: its branch unknown carries the controlling current
    // without changing the voltage at m.
    bench.set(bench.add("Vsource", "vsense", {"m", "0"}), "dc", 0.0);
    bench.set(bench.add("Vsource", "v1", {"in", "0"}), "dc", 1.0);
    InstanceHeader* w1 = bench.add("CSwitch", "w1", {"in", "out"});
    ASSERT_EQ(bench.set_reference(w1, "control", "vsense"), err_none);
    bench.set_model(w1->model, "it", 1e-3);
    bench.set_model(w1->model, "ron", ron);
    bench.set_model(w1->model, "roff", roff);
    bench.set(bench.add("Resistor", "r1", {"out", "0"}), "resistance", rload);
    ASSERT_EQ(bench.setup(), err_none);
    ASSERT_EQ(bench.operating_point(), err_none);
    EXPECT_NEAR(bench.solution(bench.unknown("vsense#branch")), 2e-3, 1e-12);
    EXPECT_NEAR(bench.solution(bench.unknown("out")), v_on, 1e-9);
    ParamValue value{};
    ASSERT_EQ(bench.ask(w1, "control", &value), err_none);
    // The pointers are compared, not the characters: the answer is the front end's own uid.
    EXPECT_EQ(value.string, bench.front_end.uid("vsense"));
    // The operating point left its solution in rhs_old, so the residual is checked at a point
    // where the switch is on.
    bench.expect_stamps_match_residual(bench.circuit->rhs_old, mode_dcop | init_float);
}

TEST(CSwitch, AControlWithoutABranchFailsTheSetup) {
    DeviceBench bench;
    InstanceHeader* w1 = bench.add("CSwitch", "w1", {"a", "0"});
    // The name is stored without a look-up; setup searches for the branch and fails when there is
    // none.
    ASSERT_EQ(bench.set_reference(w1, "control", "vnone"), err_none);
    EXPECT_EQ(bench.setup(), err_bad_param);
    // The control's name is already written into the message, while "%s" is left unexpanded.
    EXPECT_TRUE(
        reported(bench.front_end.reports, severity_fatal, "%s: unknown controlling source vnone"));
}

} // namespace
