// The transient analysis on small linear circuits built through the SimInterface: step responses
// against their closed forms, breakpoints, output grid, pause and resume, and refused parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis_circuit.h"
#include "test_junction.h"

namespace {

struct Waveform {
    std::vector<double> time;
    std::vector<double> value;
};

Waveform waveform(const RecordedPlot& plot, const std::string& vector) {
    return {plot.reference, plot.column(vector)};
}

// Linear interpolation between the written points.
double value_at(const Waveform& w, double t) {
    for (size_t i = 1; i < w.time.size(); i++)
        if (w.time[i] >= t) {
            const double f = (t - w.time[i - 1]) / (w.time[i] - w.time[i - 1]);
            return w.value[i - 1] + f * (w.value[i] - w.value[i - 1]);
        }
    ADD_FAILURE() << "no point at " << t;
    return 0.0;
}

// The first time the waveform rises through `level`.
double rising_crossing(const Waveform& w, double level) {
    for (size_t i = 1; i < w.time.size(); i++)
        if (w.value[i - 1] < level && w.value[i] >= level) {
            const double f = (level - w.value[i - 1]) / (w.value[i] - w.value[i - 1]);
            return w.time[i - 1] + f * (w.time[i] - w.time[i - 1]);
        }
    ADD_FAILURE() << "never reaches " << level;
    return 0.0;
}

struct Peak {
    double time;
    double value;
};

// The largest point refined by the parabola through it and its neighbours.
Peak peak_of(const Waveform& w) {
    size_t i = 1;
    for (size_t k = 1; k + 1 < w.time.size(); k++)
        if (w.value[k] > w.value[i]) i = k;
    const double t0 = w.time[i - 1], t1 = w.time[i], t2 = w.time[i + 1];
    const double v0 = w.value[i - 1], v1 = w.value[i], v2 = w.value[i + 1];
    const double d01 = (v1 - v0) / (t1 - t0), d12 = (v2 - v1) / (t2 - t1);
    const double a = (d12 - d01) / (t2 - t0);
    const double b = d01 - a * (t0 + t1);
    const double t = -b / (2 * a);
    return {t, v0 + (t - t0) * (d01 + a * (t - t1))};
}

void expect_relative(double actual, double expected, double tolerance) {
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected));
}

// in -- R -- out -- C -- 0, driven by a voltage source with the given pulse.
void rc_low_pass(AnalysisCircuit& c, const std::vector<double>& pulse, double r = 1e3,
                 double cap = 1e-6) {
    InstanceHeader* v = c.add("Vsource", "v1", {"in", "0"});
    c.set(v, "dc", 0.0);
    c.set(v, "pulse", pulse);
    c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", r);
    c.set(c.add("Capacitor", "c1", {"out", "0"}), "capacitance", cap);
}

JobHeader* tran_job(AnalysisCircuit& c, double tstep, double tstop) {
    JobHeader* job = c.job("TRAN", "Transient Analysis");
    EXPECT_EQ(c.set(job, "tstep", tstep), 0);
    EXPECT_EQ(c.set(job, "tstop", tstop), 0);
    return job;
}

TEST(TranAnalysis, RcStepResponseAtTheTimeConstant) {
    for (const char* method : {"gear", "trap"}) {
        SCOPED_TRACE(method);
        AnalysisCircuit c;
        ASSERT_EQ(c.option("method", method), 0);
        rc_low_pass(c, {0.0, 1.0, 0.0, 1e-9, 1e-9, 1.0});
        tran_job(c, 1e-5, 3e-3);
        ASSERT_EQ(c.run(), 0);
        const RecordedPlot& plot = c.plot("Transient Analysis");
        EXPECT_TRUE(plot.ended);
        EXPECT_EQ(plot.reference_name, "time");
        const Waveform out = waveform(plot, "out");
        const double tau = 1e-3;
        expect_relative(value_at(out, tau), 1.0 - std::exp(-1.0), 1e-3);
        expect_relative(value_at(out, 2 * tau), 1.0 - std::exp(-2.0), 1e-3);
        EXPECT_EQ(plot.reference.back(), 3e-3);
        EXPECT_EQ(c.circuit->current_analysis, 0);
    }
}

TEST(TranAnalysis, NodeInitialConditionStartsTheRun) {
    AnalysisCircuit c;
    InstanceHeader* v = c.add("Vsource", "v1", {"in", "0"});
    c.set(v, "dc", 1.0);
    c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", 1e3);
    c.set(c.add("Capacitor", "c1", {"out", "0"}), "capacitance", 1e-6);
    ParamValue ic{};
    ic.type = param_real;
    ic.real = 0.25;
    ASSERT_EQ(c.front_end.sim->node_set_param(c.circuit, c.node("out"), 2, &ic), 0);
    tran_job(c, 1e-5, 3e-3);
    ASSERT_EQ(c.run(), 0);
    const Waveform out = waveform(c.plot("Transient Analysis"), "out");
    EXPECT_NEAR(value_at(out, 0.0), 0.25, 1e-9);
    expect_relative(value_at(out, 1e-3), 1.0 - 0.75 * std::exp(-1.0), 1e-3);
}

// Series R-L-C driven by a step: the capacitor voltage overshoots to 1 + exp(-alpha pi / wd) at
// pi / wd.
void series_rlc(AnalysisCircuit& c, double r, double l, double cap) {
    InstanceHeader* v = c.add("Vsource", "v1", {"in", "0"});
    c.set(v, "dc", 0.0);
    c.set(v, "pulse", std::vector<double>{0.0, 1.0, 0.0, 1e-9, 1e-9, 1.0});
    c.set(c.add("Resistor", "r1", {"in", "a"}), "resistance", r);
    c.set(c.add("Inductor", "l1", {"a", "b"}), "inductance", l);
    c.set(c.add("Capacitor", "c1", {"b", "0"}), "capacitance", cap);
}

TEST(TranAnalysis, SeriesRlcPeakMatchesTheClosedForm) {
    const double r = 10.0, l = 1e-3, cap = 1e-6;
    AnalysisCircuit c;
    series_rlc(c, r, l, cap);
    tran_job(c, 1e-7, 3e-4);
    ASSERT_EQ(c.run(), 0);

    const double alpha = r / (2 * l);
    const double wd = std::sqrt(1.0 / (l * cap) - alpha * alpha);
    const Peak peak = peak_of(waveform(c.plot("Transient Analysis"), "b"));
    expect_relative(peak.time, 3.141592653589793 / wd, 1e-3);
    expect_relative(peak.value, 1.0 + std::exp(-alpha * 3.141592653589793 / wd), 1e-3);
}

// A transformer 1:2 (4 times the inductance) with k near 1 driven by a sine: the secondary
// follows twice the primary.
void transformer(AnalysisCircuit& c) {
    InstanceHeader* v = c.add("Vsource", "v1", {"in", "0"});
    c.set(v, "dc", 0.0);
    c.set(v, "sin", std::vector<double>{0.0, 1.0, 1e3});
    c.set(c.add("Resistor", "rs", {"in", "p"}), "resistance", 1.0);
    c.set(c.add("Inductor", "l1", {"p", "0"}), "inductance", 1e-3);
    c.set(c.add("Inductor", "l2", {"s", "0"}), "inductance", 4e-3);
    c.set(c.add("Resistor", "rl", {"s", "0"}), "resistance", 1e3);
    InstanceHeader* k = c.add("mutual", "k1", {});
    c.set(k, "k", 0.999999);
    c.set_name(k, "inductor1", "l1");
    c.set_name(k, "inductor2", "l2");
}

TEST(TranAnalysis, CoupledInductorsGiveTheTurnsRatio) {
    AnalysisCircuit c;
    transformer(c);
    tran_job(c, 1e-6, 2e-3);
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& plot = c.plot("Transient Analysis");
    const Waveform primary = waveform(plot, "p");
    const Waveform secondary = waveform(plot, "s");
    for (double t : {2.5e-4, 7.5e-4, 1.25e-3, 1.75e-3}) {
        SCOPED_TRACE(t);
        const double p = value_at(primary, t);
        EXPECT_GT(std::fabs(p), 0.5);
        EXPECT_NEAR(value_at(secondary, t), 2.0 * p, 1e-4 * std::fabs(p));
    }
}

// A matched 50-ohm line of 1 ns: the pulse arrives at the far end 1 ns after the near end.
TEST(TranAnalysis, LosslessLineDelaysAPulse) {
    AnalysisCircuit c;
    InstanceHeader* v = c.add("Vsource", "v1", {"src", "0"});
    c.set(v, "dc", 0.0);
    c.set(v, "pulse", std::vector<double>{0.0, 1.0, 1e-9, 1e-10, 1e-10, 2e-9});
    c.set(c.add("Resistor", "rs", {"src", "near"}), "resistance", 50.0);
    InstanceHeader* line = c.add("Tranline", "t1", {"near", "0", "far", "0"});
    c.set(line, "z0", 50.0);
    c.set(line, "td", 1e-9);
    c.set(c.add("Resistor", "rl", {"far", "0"}), "resistance", 50.0);
    tran_job(c, 1e-11, 6e-9);
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& plot = c.plot("Transient Analysis");
    const Waveform near_end = waveform(plot, "near");
    const Waveform far_end = waveform(plot, "far");
    EXPECT_NEAR(rising_crossing(far_end, 0.25) - rising_crossing(near_end, 0.25), 1e-9, 1e-12);
    EXPECT_NEAR(value_at(far_end, 1.9e-9), 0.0, 1e-6);
    EXPECT_NEAR(value_at(near_end, 2e-9), 0.5, 1e-3);
    EXPECT_NEAR(value_at(far_end, 3e-9), 0.5, 1e-3);
}

// Every corner of a repeating pulse becomes an accepted (and here written) time point.
TEST(TranAnalysis, TimePointsLandOnPulseEdges) {
    AnalysisCircuit c;
    rc_low_pass(c, {0.0, 1.0, 1e-4, 1e-5, 1e-5, 2e-4, 5e-4});
    JobHeader* job = tran_job(c, 1e-9, 1e-3);
    ASSERT_EQ(c.set(job, "tmax", 1e-5), 0);
    ASSERT_EQ(c.run(), 0);
    const std::vector<double>& times = c.plot("Transient Analysis").reference;
    for (double edge : {1e-4, 1.1e-4, 3.1e-4, 3.2e-4, 6e-4, 6.1e-4, 8.1e-4, 8.2e-4}) {
        SCOPED_TRACE(edge);
        auto nearest = std::min_element(times.begin(), times.end(), [edge](double a, double b) {
            return std::fabs(a - edge) < std::fabs(b - edge);
        });
        EXPECT_NEAR(*nearest, edge, 1e-15);
    }
}

TEST(TranAnalysis, OutputFollowsTstepAndTstart) {
    AnalysisCircuit c;
    rc_low_pass(c, {0.0, 1.0, 0.0, 1e-6, 1e-6, 1.0});
    JobHeader* job = tran_job(c, 1e-4, 1e-3);
    ASSERT_EQ(c.set(job, "tmax", 1e-6), 0);
    ASSERT_EQ(c.set(job, "tstart", 5e-4), 0);
    ASSERT_EQ(c.run(), 0);
    const std::vector<double>& times = c.plot("Transient Analysis").reference;
    ASSERT_GE(times.size(), 5u);
    EXPECT_GE(times.front(), 5e-4);
    EXPECT_LT(times.front(), 5e-4 + 1e-6 + 1e-12);
    EXPECT_EQ(times.back(), 1e-3);
    for (size_t i = 1; i + 1 < times.size(); i++)
        EXPECT_GE(times[i] - times[i - 1], 1e-4);
    // One point per tstep and the final point.
    EXPECT_LE(times.size(), 7u);
}

// A "minbreak" that is not positive takes the default, so the run still stops at tstop; one that
// is no number is refused where it is set.
TEST(TranAnalysis, MinbreakBelowZeroStillStopsAtTstop) {
    {
        AnalysisCircuit c;
        error_text.clear();
        EXPECT_EQ(c.option("minbreak", std::nan("")), 11);
        EXPECT_EQ(error_text, "options: minbreak = nan is not a number");
    }
    for (double min_break : {-1.0, -1e-9}) {
        SCOPED_TRACE(min_break);
        AnalysisCircuit c;
        rc_low_pass(c, {0.0, 1.0, 0.0, 1e-6, 1e-6, 1.0});
        tran_job(c, 1e-5, 1e-3);
        ASSERT_EQ(c.option("minbreak", min_break), 0);
        c.front_end.pause_after_points = 100000; // a run past tstop pauses instead of hanging
        ASSERT_EQ(c.run(), 0);
        const RecordedPlot& plot = c.plot("Transient Analysis");
        EXPECT_TRUE(plot.ended);
        EXPECT_EQ(plot.reference.back(), 1e-3);
    }
}

TEST(TranAnalysis, PausedRunResumesIntoTheSamePlot) {
    double final_value = 0.0;
    {
        AnalysisCircuit whole;
        rc_low_pass(whole, {0.0, 1.0, 0.0, 1e-6, 1e-6, 1.0});
        tran_job(whole, 1e-5, 1e-3);
        ASSERT_EQ(whole.run(), 0);
        final_value = whole.plot("Transient Analysis").column("out").back();
    }
    AnalysisCircuit c;
    rc_low_pass(c, {0.0, 1.0, 0.0, 1e-6, 1e-6, 1.0});
    tran_job(c, 1e-5, 1e-3);
    c.front_end.pause_after_points = 20;
    ASSERT_EQ(c.run(), -1);
    EXPECT_EQ(c.circuit->current_analysis, 8);
    EXPECT_FALSE(c.front_end.plots.at(0).ended);
    c.front_end.pause_after_points = -1;
    ASSERT_EQ(c.resume(), 0);
    ASSERT_EQ(c.front_end.plots.size(), 1u);
    const RecordedPlot& plot = c.front_end.plots[0];
    EXPECT_TRUE(plot.ended);
    EXPECT_EQ(plot.reference.back(), 1e-3);
    EXPECT_NEAR(plot.column("out").back(), final_value, 1e-6);
    // Time never runs backwards across the pause.
    for (size_t i = 1; i < plot.reference.size(); i++)
        EXPECT_GT(plot.reference[i], plot.reference[i - 1]);
    EXPECT_EQ(c.circuit->current_analysis, 0);
}

// The resume runs the AC job of the task again before the transient; that must not cost the
// transient its place.
TEST(TranAnalysis, PausedRunResumesAfterAnAcJobOfTheSameTask) {
    AnalysisCircuit c;
    rc_low_pass(c, {0.0, 1.0, 0.0, 1e-6, 1e-6, 1.0});
    c.set(c.circuit->models[device_type_index("Vsource")]->instances, "ac",
          std::vector<double>{1.0});
    JobHeader* ac = c.job("AC", "AC Analysis");
    ASSERT_EQ(c.set(ac, "lin", 1), 0);
    ASSERT_EQ(c.set(ac, "numsteps", 1), 0);
    ASSERT_EQ(c.set(ac, "start", 100.0), 0);
    ASSERT_EQ(c.set(ac, "stop", 100.0), 0);
    tran_job(c, 1e-5, 1e-3);
    c.front_end.pause_after_points = 20;
    ASSERT_EQ(c.run(), -1);
    c.front_end.pause_after_points = -1;
    ASSERT_EQ(c.resume(), 0);
    std::vector<const RecordedPlot*> transients;
    for (const RecordedPlot& plot : c.front_end.plots)
        if (plot.name == "Transient Analysis") transients.push_back(&plot);
    ASSERT_EQ(transients.size(), 1u);
    const RecordedPlot& plot = *transients[0];
    EXPECT_TRUE(plot.ended);
    EXPECT_EQ(plot.reference.back(), 1e-3);
    for (size_t i = 1; i < plot.reference.size(); i++)
        EXPECT_GT(plot.reference[i], plot.reference[i - 1]);
}

// With one Newton iteration allowed no time point can converge: the step shrinks to the minimum
// and the run gives up with 106 and the place it failed.
TEST(TranAnalysis, TimestepTooSmall) {
    AnalysisCircuit c;
    rc_low_pass(c, {0.0, 1.0, 0.0, 1e-6, 1e-6, 1.0});
    tran_job(c, 1e-5, 1e-3);
    ASSERT_EQ(c.option("itl4", 1), 0);
    error_text.clear();
    EXPECT_EQ(c.run(), 106);
    EXPECT_EQ(error_text, "TRAN:  Timestep too small; initial timepoint: cause unrecorded.\n");
    EXPECT_EQ(c.circuit->current_analysis, 8);
    EXPECT_LE(c.circuit->delta, c.circuit->delmin);
    EXPECT_FALSE(c.plot("Transient Analysis").ended);
}

// A junction that carries nothing, so that the circuit is not linear: its points need more than
// the one iteration itl4 allows below.
void inert_junction(AnalysisCircuit& c, const char* node) {
    static_cast<junction_test::JunctionInstance*>(c.add("TestJunction", "d1", {node, "0"}))
        ->saturation = 0.0;
}

// Each point of a linear circuit is solved by its first iteration, to the very values of the
// iteration that confirms it, which the inert junction makes the circuit take.
TEST(TranAnalysis, LinearCircuitTakesOneIterationPerPointAndKeepsTheValues) {
    struct Row {
        const char* name;
        void (*build)(AnalysisCircuit& c);
        const char* node;
        double tstep, tstop;
    };
    const Row rows[] = {
        {"rc", [](AnalysisCircuit& c) { rc_low_pass(c, {0.0, 1.0, 0.0, 1e-6, 1e-6, 1.0}); },
         "out", 1e-5, 1e-3},
        {"series rlc", [](AnalysisCircuit& c) { series_rlc(c, 10.0, 1e-3, 1e-6); }, "b", 1e-6,
         1e-4},
        {"transformer", transformer, "s", 1e-5, 1e-3},
    };
    junction_test::InstalledJunction installed;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::vector<double>> values[2];
        int iterations[2] = {}, points[2] = {};
        for (const int inert : {0, 1}) {
            AnalysisCircuit c;
            row.build(c);
            if (inert) inert_junction(c, row.node);
            tran_job(c, row.tstep, row.tstop);
            ASSERT_EQ(c.run(), 0);
            values[inert] = c.plot("Transient Analysis").points;
            iterations[inert] = c.circuit->stats->tran_iterations;
            points[inert] = c.circuit->stats->tran_points;
        }
        EXPECT_EQ(values[0], values[1]);
        EXPECT_EQ(points[0], points[1]);
        // The points count the operating point too; the first step takes two iterations.
        EXPECT_EQ(iterations[0], points[0]);
        EXPECT_EQ(iterations[1], 2 * (points[1] - 1));
    }
}

// A network dense enough that a refactorisation costs many chord iterations: every pair of its
// 90 nodes joined by a resistor, each node grounded through a capacitor, and a junction that a
// pulse drives on and off. With the option the later iterations of its points keep the factors
// of an earlier one: a clock that ticks at every reading then counts fewer factorisations than
// iterations, where without it every iteration refactors. The waveforms agree within the
// tolerances (reltol 1e-3, vntol 1e-6 V).
TEST(TranAnalysis, DenseNetworkKeepsFactorsWhileTheStepsShrink) {
    junction_test::InstalledJunction installed;
    static double ticks = 0.0;
    constexpr int nodes = 90;
    RecordedPlot plots[2];
    for (const int bypass : {1, 0}) {
        SCOPED_TRACE(bypass);
        AnalysisCircuit c;
        ticks = 0.0;
        sim_front_end->seconds = [] { return ticks += 1.0; };
        ASSERT_EQ(c.option("bypass", bypass), 0);
        InstanceHeader* v = c.add("Vsource", "v1", {"in", "0"});
        c.set(v, "dc", 0.0);
        c.set(v, "pulse", std::vector<double>{0.0, 5.0, 1e-6, 1e-6, 1e-6, 3e-6, 10e-6});
        c.set(c.add("Resistor", "rin", {"in", "n0"}), "resistance", 100.0);
        for (int i = 0; i < nodes; i++) {
            const std::string a = "n" + std::to_string(i);
            for (int j = i + 1; j < nodes; j++)
                c.set(c.add("Resistor", ("r" + std::to_string(i) + "_" + std::to_string(j)).c_str(),
                            {a.c_str(), ("n" + std::to_string(j)).c_str()}),
                      "resistance", 1e3 * (1 + (i * 7 + j) % 5));
            c.set(c.add("Capacitor", ("c" + std::to_string(i)).c_str(), {a.c_str(), "0"}),
                  "capacitance", 1e-10);
        }
        c.add("TestJunction", "d1", {"n0", "0"});
        // A maximum step below what the truncation error allows: both runs step alike.
        ASSERT_EQ(c.set(tran_job(c, 2e-7, 7e-6), "tmax", 5e-8), 0);
        ASSERT_EQ(c.run(), 0);
        const StatsRecord& stats = *c.circuit->stats;
        ASSERT_LT(stats.total_iterations, 1000); // every iteration timed
        const double factorisations = stats.reorder_time + stats.decomp_time;
        if (bypass)
            EXPECT_LT(factorisations, stats.total_iterations);
        else
            EXPECT_EQ(factorisations, stats.total_iterations);
        plots[bypass] = c.plot("Transient Analysis");
    }
    ASSERT_EQ(plots[0].reference, plots[1].reference);
    for (size_t i = 0; i < plots[0].points.size(); i++)
        for (size_t k = 0; k < plots[0].points[i].size(); k++) {
            const double a = plots[0].points[i][k], b = plots[1].points[i][k];
            EXPECT_LE(std::fabs(a - b), 1e-3 * std::max(std::fabs(a), std::fabs(b)) + 1e-6)
                << "point " << i << ", vector " << k;
        }
}

TEST(TranAnalysis, TimestepTooSmallLaterInTheRunNamesTheTime) {
    junction_test::InstalledJunction installed;
    AnalysisCircuit c;
    rc_low_pass(c, {0.0, 1.0, 0.0, 1e-6, 1e-6, 1.0});
    inert_junction(c, "out");
    tran_job(c, 1e-5, 1e-3);
    c.front_end.pause_after_points = 10;
    ASSERT_EQ(c.run(), -1);
    const double paused_at = c.circuit->time;
    c.front_end.pause_after_points = -1;
    ASSERT_EQ(c.option("itl4", 1), 0);
    error_text.clear();
    EXPECT_EQ(c.resume(), 106);
    EXPECT_EQ(c.circuit->time, paused_at);
    EXPECT_EQ(error_text.rfind("TRAN:  Timestep too small; time = ", 0), 0u) << error_text;
    EXPECT_NE(error_text.find(", timestep = "), std::string::npos) << error_text;
}

TEST(TranAnalysis, SetterRefusesMeaninglessTimes) {
    struct Case {
        const char* keyword;
        double value;
        const char* message;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& bad :
         {Case{"tstop", 0.0, "TRAN: tstop = 0 must be greater than 0"},
          Case{"tstop", -1e-3, "TRAN: tstop = -0.001 must be greater than 0"},
          Case{"tstop", inf, "TRAN: tstop = inf is not a finite number"},
          Case{"tstep", -1e-6, "TRAN: tstep = -1e-06 must not be negative"},
          Case{"tmax", -1.0, "TRAN: tmax = -1 must not be negative"},
          Case{"tstart", -1.0, "TRAN: tstart = -1 must not be negative"},
          Case{"tstart", std::nan(""), "TRAN: tstart = nan is not a finite number"}}) {
        SCOPED_TRACE(bad.message);
        AnalysisCircuit c;
        JobHeader* job = c.job("TRAN", "Transient Analysis");
        error_text.clear();
        EXPECT_EQ(c.set(job, bad.keyword, bad.value), 11);
        EXPECT_EQ(error_text, bad.message);
    }
}

// Jobs whose times cannot make a meaningful run are refused before anything is solved.
TEST(TranAnalysis, RunRefusesInconsistentTimes) {
    struct Case {
        double tstart;
        double tstop;
        int max_order;
        const char* message;
    };
    for (const Case& bad :
         {Case{0.0, 0.0, 2, "TRAN: tstop = 0 must be greater than 0"},
          Case{1e-3, 1e-3, 2, "TRAN: tstart = 0.001 must be less than tstop = 0.001"},
          Case{2e-3, 1e-3, 2, "TRAN: tstart = 0.002 must be less than tstop = 0.001"},
          Case{0.0, 1e-3, 0, "TRAN: maximum integration order 0 is below 1"}}) {
        SCOPED_TRACE(bad.message);
        AnalysisCircuit c;
        rc_low_pass(c, {0.0, 1.0});
        // The options refuse an order below 1; a task record can still hold one.
        c.task->max_order = bad.max_order;
        JobHeader* job = c.job("TRAN", "Transient Analysis");
        if (bad.tstop > 0.0) {
            ASSERT_EQ(c.set(job, "tstop", bad.tstop), 0);
        }
        if (bad.tstart > 0.0) {
            ASSERT_EQ(c.set(job, "tstart", bad.tstart), 0);
        }
        error_text.clear();
        EXPECT_EQ(c.run(), 11);
        EXPECT_EQ(error_text, bad.message);
        EXPECT_TRUE(c.front_end.plots.empty());
    }
}

TEST(TranAnalysis, ParametersReadBack) {
    AnalysisCircuit c;
    JobHeader* job = c.job("TRAN", "Transient Analysis");
    ASSERT_EQ(c.set(job, "tstart", 1e-4), 0);
    ASSERT_EQ(c.set(job, "tstop", 1e-3), 0);
    ASSERT_EQ(c.set(job, "tstep", 1e-6), 0);
    ASSERT_EQ(c.set(job, "tmax", 2e-6), 0);
    ASSERT_EQ(c.set(job, "uic", 1), 0);
    ASSERT_EQ(c.set(job, "uic", 0), 0); // a false value leaves the bit set
    const AnalysisRecord& tran = *analysis_array[job->type];
    struct Case {
        int id;
        double real;
    };
    for (const Case& expected : {Case{1, 1e-4}, Case{2, 1e-3}, Case{3, 1e-6}, Case{4, 2e-6}}) {
        ParamValue value{};
        EXPECT_EQ(tran.ask_param(c.circuit, job, expected.id, &value), 0);
        EXPECT_EQ(value.real, expected.real);
    }
    ParamValue uic{};
    EXPECT_EQ(tran.ask_param(c.circuit, job, 5, &uic), 0);
    EXPECT_EQ(uic.integer, 1);
    EXPECT_EQ(tran.ask_param(c.circuit, job, 6, &uic), 7);
    EXPECT_EQ(tran.set_param(c.circuit, job, 6, &uic), 7);
}

} // namespace
