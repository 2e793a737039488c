// The DC transfer curve: sweeps of one and two sources, the stop test, pausing and resuming,
// and putting the swept sources back on every way out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "simulator/core/analyses/analysis_circuit.h"
#include "simulator/core/analyses/test_junction.h"
#include "simulator/devices/linear/independent_sources.h"

namespace {

using junction_test::InstalledJunction;
using junction_test::JunctionInstance;
using junction_test::loads_seen;

// Runs DC jobs on small resistive circuits and checks the recorded points, the return code, the
// messages and the state of the swept source afterwards. A test builds its circuit, describes each
// level with a Sweep that sweep_level() turns into job parameters, then runs the task and reads
// the plot back by this name, which is also the name given to the job. The fixture covers tests
// with one circuit, while table-driven tests build a fresh AnalysisCircuit for each case. Nearly
// every path ends in expect_restored(), since the sweep works by overwriting the source's own DC
// value.
constexpr const char* plot_name = "DC transfer characteristic";

struct Sweep {
    const char* source;
    double start, stop, step;
};

// Level 1 is the inner sweep and level 2 the outer one. The source name is set by id, 4 for level
// 1 and 9 otherwise, and must be an interned uid; the numbers go by keywords built from the level,
// such as "start1" or "step2".
void sweep_level(AnalysisCircuit& circuit, JobHeader* job, int level, const Sweep& sweep) {
    const std::string n = std::to_string(level);
    ParamValue name{};
    name.type = param_instance;
    name.string = const_cast<char*>(circuit.front_end.uid(sweep.source));
    EXPECT_EQ(circuit.front_end.sim->job_set_param(circuit.circuit, job, level == 1 ? 4 : 9, &name),
              0);
    EXPECT_EQ(circuit.set(job, ("start" + n).c_str(), sweep.start), 0);
    EXPECT_EQ(circuit.set(job, ("stop" + n).c_str(), sweep.stop), 0);
    EXPECT_EQ(circuit.set(job, ("step" + n).c_str(), sweep.step), 0);
}

// 3 V across 1k, with a DC job sweeping the source "v1".
VsourceInstance* swept_source(AnalysisCircuit& circuit, const Sweep& sweep) {
    auto* v1 = static_cast<VsourceInstance*>(circuit.add("Vsource", "v1", {"in", "0"}));
    circuit.set(v1, "dc", 3.0);
    circuit.set(circuit.add("Resistor", "r1", {"in", "0"}), "resistance", 1e3);
    sweep_level(circuit, circuit.job("DC", plot_name), 1, sweep);
    return v1;
}

class DcTest : public ::testing::Test {
protected:
    // 10 V at "in", 1k from in to out, 1k from out to ground.
    VsourceInstance* divider() {
        auto* v1 = static_cast<VsourceInstance*>(c.add("Vsource", "v1", {"in", "0"}));
        c.set(v1, "dc", 10.0);
        c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", 1e3);
        c.set(c.add("Resistor", "r2", {"out", "0"}), "resistance", 1e3);
        return v1;
    }
    JobHeader* dc_job(const Sweep& first) {
        JobHeader* job = c.job("DC", plot_name);
        set_level(job, 1, first);
        return job;
    }
    void set_level(JobHeader* job, int level, const Sweep& sweep) {
        sweep_level(c, job, level, sweep);
    }
    // Runs from the start, or resumes a paused task when reset is false. Both streams are captured
    // because the progress lines appear on each of them; out and err hold the text of the latest
    // call only.
    int run(bool reset = true) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int result = reset ? c.run() : c.resume();
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return result;
    }
    const RecordedPlot& plot() const { return c.plot(plot_name); }
    // Keeps only the fatal reports, so a test can compare the whole list and notice an extra fatal
    // message as well as a missing one.
    std::vector<std::string> fatal_errors() const {
        std::vector<std::string> messages;
        for (const RecordedReport& report : c.front_end.reports)
            if (report.severity == severity_fatal) messages.push_back(report.message);
        return messages;
    }

    // Declared before c, so the test device is installed before the circuit is built and removed
    // only after the circuit has been destroyed.
    InstalledJunction installed;
    AnalysisCircuit c;
    std::string out, err;
};

// The comparison is exact because the saved value must be put back, not recomputed. The given bit
// matters as much as the value: a source that had no DC value must not seem to have one after the
// sweep.
void expect_restored(const VsourceInstance* source, double value, bool given) {
    EXPECT_EQ(source->dc_value, value);
    EXPECT_EQ((source->given & source_dc_given) != 0, given);
}

TEST_F(DcTest, sweep_of_the_divider_source_from_0_to_10_volts_in_11_points) {
    VsourceInstance* v1 = divider();
    // The probe is there to record its loads in loads_seen. With saturation 0 it must not disturb
    // the divider, as the check of "out" against half the input shows.
    static_cast<JunctionInstance*>(c.add("TestJunction", "probe", {"out", "0"}))->saturation = 0;
    dc_job({"v1", 0.0, 10.0, 1.0});
    ASSERT_EQ(run(), err_none);
    const RecordedPlot& p = plot();
    EXPECT_TRUE(p.ended);
    EXPECT_EQ(p.reference_name, "sweep");
    EXPECT_EQ(p.reference_type, param_real);
    EXPECT_EQ(p.reference_vector_type, node_voltage);
    // Both ends count: 0 to 10 in steps of 1 is ten steps and eleven points.
    ASSERT_EQ(p.points.size(), 11u);
    const std::vector<double> in = p.column("in"), half = p.column("out");
    for (int i = 0; i <= 10; i++) {
        EXPECT_NEAR(p.reference[i], i, 1e-12);
        EXPECT_NEAR(in[i], i, 1e-9);
        EXPECT_NEAR(half[i], i / 2.0, 1e-9);
    }
    const std::string line = "sweep = 1.00000000e+00 [V] - Analyzing...\n";
    EXPECT_NE(out.find(line), std::string::npos) << out;
    EXPECT_NE(err.find(line), std::string::npos);
    expect_restored(v1, 10.0, true);
    // Every load during the sweep must see the same current_analysis, and the field must be back
    // at 0 once the run is over.
    for (const auto& load : loads_seen)
        EXPECT_EQ(load.current_analysis, 2);
    EXPECT_EQ(c.circuit->current_analysis, 0);
}

// The number of points is checked exactly but the last value only to 1e-9, because 0.1 has no
// exact binary form and ten steps of it need not land exactly on 1 or 0.
TEST_F(DcTest, the_stop_test_keeps_a_last_value_that_rounding_pushed_past_stop) {
    struct Case {
        Sweep sweep;
        size_t points;
    };
    const Case cases[] = {
        {{"v1", 0.0, 1.0, 0.1}, 11},  // the eleventh value is 1 plus rounding
        {{"v1", 1.0, 0.0, -0.1}, 11}, // downward with the same test
        {{"v1", 1.0, 0.0, 0.1}, 0},   // stop behind the start: nothing solved
        {{"v1", 2.0, 2.0, 1.0}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.sweep.step);
        // A new circuit for each case keeps the plots apart: all cases use the same plot name, and
        // plot() returns the first match.
        AnalysisCircuit local;
        VsourceInstance* v1 = swept_source(local, test.sweep);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int result = local.run();
        // Both captures are closed before the first ASSERT, which leaves the test at once on
        // failure and would otherwise leave a capture open.
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(result, err_none);
        const RecordedPlot& p = local.plot(plot_name);
        EXPECT_TRUE(p.ended);
        ASSERT_EQ(p.points.size(), test.points);
        // The sweep whose stop lies behind its start still gives an ended plot, but an empty one,
        // where back() would be undefined.
        if (test.points > 0) {
            EXPECT_NEAR(p.reference.back(), test.sweep.stop, 1e-9);
        }
        expect_restored(v1, 3.0, true);
    }
}

// Three inner values for each of two outer values give six points in one plot, whose scale shows
// only the inner source and so runs 0, 1, 2 twice. Equal resistors put "out" at the mean of the
// sources: the last point has v1 = 2 and v2 = 1, hence 1.5 V.
TEST_F(DcTest, nested_sweep_restarts_the_inner_source_for_each_outer_value) {
    c.set(c.add("Vsource", "v1", {"a", "0"}), "dc", 0.0);
    c.set(c.add("Vsource", "v2", {"b", "0"}), "dc", 0.0);
    c.set(c.add("Resistor", "ra", {"a", "out"}), "resistance", 1e3);
    c.set(c.add("Resistor", "rb", {"b", "out"}), "resistance", 1e3);
    static_cast<JunctionInstance*>(c.add("TestJunction", "probe", {"out", "0"}))->saturation = 0;
    JobHeader* job = dc_job({"v1", 0.0, 2.0, 1.0});
    set_level(job, 2, {"v2", 0.0, 1.0, 1.0});
    ASSERT_EQ(run(), err_none);
    const RecordedPlot& p = plot();
    ASSERT_EQ(p.points.size(), 6u);
    const std::vector<double> v1 = {0, 1, 2, 0, 1, 2}, v2 = {0, 0, 0, 1, 1, 1};
    const std::vector<double> middle = p.column("out");
    for (size_t i = 0; i < 6; i++) {
        EXPECT_NEAR(p.reference[i], v1[i], 1e-12);
        EXPECT_NEAR(middle[i], (v1[i] + v2[i]) / 2.0, 1e-9);
    }
    // A load in init_junction mode marks a solution begun from scratch. Six points with only two
    // such loads mean that the other four start from the point before them.
    int junction_starts = 0;
    for (const auto& load : loads_seen)
        if (load.mode & init_junction) junction_starts++;
    EXPECT_EQ(junction_starts, 2); // the first point of each inner sweep
}

// The source v2 never gets a "dc" value, so its given bit is clear before the run. The sweep 0,
// 0.5, 1 must leave both the value 0 and the clear bit behind.
TEST_F(DcTest, a_source_without_a_dc_value_gets_its_given_bit_back_clear) {
    divider();
    auto* v2 = static_cast<VsourceInstance*>(c.add("Vsource", "v2", {"x", "0"}));
    c.set(c.add("Resistor", "rx", {"x", "0"}), "resistance", 1e3);
    dc_job({"v2", 0.0, 1.0, 0.5});
    ASSERT_EQ(run(), err_none);
    EXPECT_EQ(plot().points.size(), 3u);
    expect_restored(v2, 0.0, false);
}

TEST_F(DcTest, a_current_source_sweep_has_a_current_scale) {
    // With ground as the first terminal, positive current flows through the source into "a", so
    // the last point, 2 mA through 1k, gives +2 V.
    auto* i1 = static_cast<IsourceInstance*>(c.add("Isource", "i1", {"0", "a"}));
    c.set(i1, "dc", 1e-3);
    c.set(c.add("Resistor", "r1", {"a", "0"}), "resistance", 1e3);
    dc_job({"i1", 0.0, 2e-3, 1e-3});
    ASSERT_EQ(run(), err_none);
    const RecordedPlot& p = plot();
    EXPECT_EQ(p.reference_vector_type, node_current);
    ASSERT_EQ(p.points.size(), 3u);
    EXPECT_NEAR(p.column("a")[2], 2.0, 1e-9);
    EXPECT_NE(out.find("sweep = 1.00000000e-03 [A] - Analyzing...\n"), std::string::npos);
    EXPECT_EQ(i1->dc_value, 1e-3);
}

// The first level names a real source and the second one does not. The lookup must fail before a
// plot is opened, and v1, already found by then, must keep its 10 V.
TEST_F(DcTest, a_missing_source_is_fatal_and_leaves_the_found_ones_as_they_were) {
    VsourceInstance* v1 = divider();
    JobHeader* job = dc_job({"v1", 0.0, 1.0, 1.0});
    set_level(job, 2, {"vx", 0.0, 1.0, 1.0});
    EXPECT_EQ(run(), err_no_device);
    EXPECT_EQ(fatal_errors(), std::vector<std::string>{"DCtrCurv: source vx not in circuit"});
    EXPECT_TRUE(c.front_end.plots.empty());
    expect_restored(v1, 10.0, true);
}

TEST_F(DcTest, a_failed_point_restores_the_source_and_ends_the_plot) {
    VsourceInstance* v1 = divider();
    auto* fuse = static_cast<JunctionInstance*>(c.add("TestJunction", "fuse", {"out", "0"}));
    fuse->saturation = 0.0;
    // The node "out" is half of v1: at v1 = 6 it is 3 V, not yet above the limit, and at v1 = 7 it
    // is 3.5 V. So seven points, 0 to 6, are recorded before the load fails.
    fuse->fail_above = 3.0; // "out" passes 3 V at the eighth point
    dc_job({"v1", 0.0, 10.0, 1.0});
    EXPECT_EQ(run(), err_load);
    EXPECT_TRUE(plot().ended);
    EXPECT_EQ(plot().points.size(), 7u);
    expect_restored(v1, 10.0, true);
    EXPECT_EQ(c.circuit->current_analysis, 0);
    // The failure still names the point where it happened.
    const std::string text = c.front_end.sim->nonconvergence_text(c.circuit, nullptr);
    // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
    // test; the text after the colon is left open.
    EXPECT_EQ(text.rfind("DC:   v1 = 7: ", 0), 0u) << text;
    // A device's stop is the sweep's end: no Gmin or source step looks for a solution past it.
    for (const auto& load : loads_seen) {
        // No extra diagonal conductance and full source strength in every load show that neither
        // fallback was tried.
        EXPECT_EQ(load.diag_gmin, 0.0);
        EXPECT_EQ(load.src_fact, 1.0);
    }
}

TEST_F(DcTest, a_job_after_a_failed_sweep_sees_the_source_as_it_was) {
    VsourceInstance* v1 = divider();
    // At the divider's usual 10 V the fuse would see 5 V and fail in the operating point too. With
    // 2 V it sees 1 V, whereas a source left at the failing sweep value of 7 V would give 3.5 V.
    c.set(v1, "dc", 2.0);
    auto* fuse = static_cast<JunctionInstance*>(c.add("TestJunction", "fuse", {"out", "0"}));
    fuse->saturation = 0.0;
    fuse->fail_above = 3.0;
    dc_job({"v1", 0.0, 10.0, 1.0});
    c.job("OP", "Operating Point");
    EXPECT_EQ(run(), err_load); // the sweep's failure; the operating point still runs
    EXPECT_NEAR(c.plot("Operating Point").column("out")[0], 1.0, 1e-9);
}

TEST_F(DcTest, a_paused_sweep_resumes_with_the_next_value_into_the_same_plot) {
    VsourceInstance* v1 = divider();
    dc_job({"v1", 0.0, 10.0, 1.0});
    // Pausing after the points 0, 1, 2 and 3 leaves the sweep ready to solve 4. The source is not
    // restored at a pause, since the resumed run goes on from the value it holds.
    c.front_end.pause_after_points = 4;
    EXPECT_EQ(run(), err_pause);
    ASSERT_EQ(c.front_end.plots.size(), 1u);
    EXPECT_FALSE(plot().ended);
    EXPECT_EQ(plot().points.size(), 4u);
    EXPECT_EQ(v1->dc_value, 4.0); // the next value to solve

    // With -1 the front end no longer asks for a pause, so the resumed run goes through to the
    // end.
    c.front_end.pause_after_points = -1;
    ASSERT_EQ(run(false), err_none);
    ASSERT_EQ(c.front_end.plots.size(), 1u);
    EXPECT_TRUE(plot().ended);
    ASSERT_EQ(plot().points.size(), 11u);
    for (int i = 0; i <= 10; i++)
        EXPECT_NEAR(plot().column("out")[i], i / 2.0, 1e-9);
    expect_restored(v1, 10.0, true);
}

// At the pause v1 holds a sweep value, not its own 10 V. A full restart must put the 10 V back
// before saving it again, or the final restore would bring back the sweep value. The abandoned
// plot is ended and a second one takes all eleven points.
TEST_F(DcTest, starting_over_from_a_pause_saves_the_sources_own_values) {
    VsourceInstance* v1 = divider();
    dc_job({"v1", 0.0, 10.0, 1.0});
    c.front_end.pause_after_points = 2;
    EXPECT_EQ(run(), err_pause);
    c.front_end.pause_after_points = -1;
    ASSERT_EQ(run(), err_none);
    ASSERT_EQ(c.front_end.plots.size(), 2u);
    EXPECT_TRUE(c.front_end.plots[0].ended);
    EXPECT_EQ(c.front_end.plots[1].points.size(), 11u);
    expect_restored(v1, 10.0, true);
}

// A zero step, a start that is not a number and an infinite stop would each keep the stop test
// from ever ending the sweep. They are refused before a plot is opened, with one report and the
// source untouched at 3 V.
TEST_F(DcTest, sweep_values_that_never_reach_the_stop_are_refused) {
    const Sweep bad[] = {
        {"v1", 0.0, 1.0, 0.0},
        {"v1", std::nan(""), 1.0, 0.1},
        {"v1", 0.0, INFINITY, 0.1},
    };
    for (const Sweep& sweep : bad) {
        AnalysisCircuit local;
        VsourceInstance* v1 = swept_source(local, sweep);
        EXPECT_EQ(local.run(), err_param_value);
        ASSERT_EQ(local.front_end.reports.size(), 1u);
        EXPECT_EQ(local.front_end.reports[0].message, "DCtrCurv: bad sweep values for source v1");
        EXPECT_TRUE(local.front_end.plots.empty());
        expect_restored(v1, 3.0, true);
    }
}

TEST_F(DcTest, a_step_too_small_to_move_the_value_stops_the_sweep) {
    VsourceInstance* v1 = divider();
    // Neighbouring doubles near 1 are about 2e-16 apart, so 1 + 1e-17 is still 1. The step is not
    // zero and passes the first check of the values; the standstill shows only while sweeping, so
    // here a plot exists and has to be ended.
    dc_job({"v1", 1.0, 2.0, 1e-17});
    EXPECT_EQ(run(), err_param_value);
    EXPECT_EQ(fatal_errors(), std::vector<std::string>{
                                  "DCtrCurv: step of source v1 too small to change its value"});
    EXPECT_TRUE(plot().ended);
    expect_restored(v1, 10.0, true);
}

// Setting ids 0 and 11 must fail, although ids 4 and 9 are in use for the source names. Asking for
// id 1 gives the same error.
TEST_F(DcTest, parameters_outside_the_table_are_refused) {
    JobHeader* job = c.job("DC", plot_name);
    ParamValue value{};
    value.real = 1.0;
    EXPECT_EQ(c.front_end.sim->job_set_param(c.circuit, job, 11, &value), err_bad_param);
    EXPECT_EQ(c.front_end.sim->job_set_param(c.circuit, job, 0, &value), err_bad_param);
    EXPECT_EQ(c.front_end.sim->job_ask_param(c.circuit, job, 1, &value), err_bad_param);
}

} // namespace
