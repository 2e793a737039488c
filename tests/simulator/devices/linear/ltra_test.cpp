// The lossy transmission line: line kinds and setup messages, DC and AC against the closed
// forms of a uniform line, transients of the LC, RLC and RC lines against a delayed copy, a
// lumped ladder and the diffusion series, compaction, breakpoints and step limits.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <map>
#include <string>

#include "simulator/core/analyses/analysis_circuit.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/support/device_bench.h"

namespace {

using Complex = std::complex<double>;
constexpr double pi = 3.141592653589793;

using LineParams = std::map<std::string, double>;

bool reported(const std::vector<RecordedReport>& reports, int severity,
              const std::string& message) {
    for (const RecordedReport& report : reports)
        if (report.severity == severity && report.message == message) return true;
    return false;
}

int model_id(const char* keyword) {
    const DeviceTable& table = *device_array[device_type_index("LTRA")];
    for (int i = 0; i < *table.model_param_count; i++)
        if (std::strcmp(table.model_params[i].keyword, keyword) == 0)
            return table.model_params[i].id;
    ADD_FAILURE() << "no model parameter " << keyword;
    return -1;
}

// Sets reals, and flags (keywords without a value in the map are given as 1 there too).
void model_set(CircuitRecord* circuit, ModelHeader* model, const LineParams& params) {
    const char* flags[] = {"nocontrol",  "steplimit",   "nosteplimit", "lininterp",
                           "quadinterp", "mixedinterp", "truncnr",     "truncdontcut"};
    for (const auto& [keyword, real] : params) {
        ParamValue value{};
        value.type = param_real;
        value.real = real;
        for (const char* flag : flags)
            if (keyword == flag) {
                value.type = param_flag;
                value.integer = 1;
            }
        EXPECT_EQ(sim_interface.model_set_param(circuit, model, model_id(keyword.c_str()), &value),
                  err_none)
            << keyword;
    }
}

int quiet_run(AnalysisCircuit& c) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int result = c.run();
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return result;
}

TEST(Ltra, TheGivenValuesChooseTheLineKind) {
    const char* no_r = "%s: lossy line series resistance not given, assumed zero";
    const char* no_l = "%s: lossy line series inductance not given, assumed zero";
    const char* no_c = "%s: lossy line parallel capacitance not given, assumed zero";
    struct Case {
        const char* name;
        LineParams params;
        int code;
        std::vector<std::pair<int, std::string>> reports;
    } cases[] = {
        {"LC", {{"l", 1e-7}, {"c", 1e-10}, {"len", 1}}, 0, {{severity_warning, no_r}}},
        {"RLC", {{"r", 1}, {"l", 1e-7}, {"c", 1e-10}, {"len", 1}}, 0, {}},
        {"RC", {{"r", 1}, {"c", 1e-10}, {"len", 1}}, 0, {{severity_warning, no_l}}},
        {"RG", {{"r", 1}, {"g", 1e-3}, {"len", 1}}, 0, {{severity_fatal, no_c}}},
        {"RL",
         {{"r", 1}, {"l", 1e-7}, {"len", 1}},
         7,
         {{severity_fatal, "%s: RL line not supported yet (r = 1, l = 1e-07, g = 0, c = 0)"}}},
        {"RGC",
         {{"r", 1}, {"g", 1e-3}, {"c", 1e-10}, {"len", 1}},
         7,
         {{severity_fatal,
           "%s: Nonzero G (except RG) line not supported yet (r = 1, l = 0, g = 0.001, c = 1e-10)"}}},
        {"C only",
         {{"c", 1e-10}, {"len", 1}},
         7,
         {{severity_fatal, "%s: At least two of R,L,G,C must be specified and nonzero (r = 0, l "
                           "= 0, g = 0, c = 1e-10)"}}},
        {"no length",
         {{"r", 1}, {"l", 1e-7}, {"c", 1e-10}},
         7,
         {{severity_fatal, "%s: lossy line length must be given"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DeviceBench bench;
        bench.add("LTRA", "o1", {"a", "0", "b", "0"}, "lmod");
        model_set(bench.circuit, bench.model("LTRA", "lmod"), k.params);
        EXPECT_EQ(bench.setup(), k.code);
        for (const auto& [severity, message] : k.reports)
            EXPECT_TRUE(reported(bench.front_end.reports, severity, message)) << message;
        if (k.reports.empty()) {
            EXPECT_TRUE(bench.front_end.reports.empty());
        }
    }
}

TEST(Ltra, DcLineIsItsSeriesResistance) {
    DeviceBench bench;
    bench.set(bench.add("Vsource", "v1", {"in", "0"}), "dc", 2.0);
    bench.add("LTRA", "o1", {"in", "0", "out", "0"}, "lmod");
    model_set(bench.circuit, bench.model("LTRA", "lmod"),
              {{"r", 10}, {"l", 2.5e-7}, {"c", 1e-10}, {"len", 5}});
    bench.set(bench.add("Resistor", "r1", {"out", "0"}), "resistance", 50.0);
    ASSERT_EQ(bench.setup(), err_none);
    ASSERT_EQ(bench.operating_point(), err_none);
    EXPECT_NEAR(bench.solution(bench.unknown("out")), 1.0, 1e-9);
    EXPECT_NEAR(bench.solution(bench.unknown("o1#i1")), 0.02, 1e-12);
    EXPECT_NEAR(bench.solution(bench.unknown("o1#i2")), -0.02, 1e-12);
    bench.expect_stamps_match_residual(bench.circuit->rhs_old, mode_dcop | init_float);
}

TEST(Ltra, DcRgLineIsTheClosedFormTwoPort) {
    DeviceBench bench;
    bench.set(bench.add("Vsource", "v1", {"in", "0"}), "dc", 1.0);
    bench.add("LTRA", "o1", {"in", "0", "out", "0"}, "lmod"); // port 2 open
    model_set(bench.circuit, bench.model("LTRA", "lmod"), {{"r", 2}, {"g", 0.5}, {"len", 1}});
    ASSERT_EQ(bench.setup(), err_none);
    ASSERT_EQ(bench.operating_point(), err_none);
    const double x = std::sqrt(2.0 * 0.5);
    EXPECT_NEAR(bench.solution(bench.unknown("out")), 1.0 / std::cosh(x), 1e-9);
    EXPECT_NEAR(bench.solution(bench.unknown("o1#i1")), std::tanh(x) * std::sqrt(0.5 / 2.0), 1e-9);
}

// 1 V AC through 50 ohms into port 1, 100 ohms on port 2: v(b) from the chain matrix of a
// uniform line of the same R, L, G, C per length.
TEST(Ltra, AcResponseOfEachKindIsTheUniformLine) {
    struct Case {
        const char* name;
        double r, l, g, c, len;
    } cases[] = {
        {"RLC", 5, 2.5e-7, 0, 1e-10, 1.5},
        {"LC", 0, 2.5e-7, 0, 1e-10, 1.5},
        {"RC", 1e3, 0, 0, 1e-10, 0.5},
        {"RG", 2, 0, 0.5, 0, 1.0},
    };
    const double rs = 50.0, rl = 100.0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AnalysisCircuit c;
        InstanceHeader* v1 = c.add("Vsource", "v1", {"in", "0"});
        c.set(v1, "dc", 0.0);
        c.set(v1, "ac", std::vector<double>{1.0});
        c.set(c.add("Resistor", "rs", {"in", "a"}), "resistance", rs);
        InstanceHeader* line = c.add("LTRA", "o1", {"a", "0", "b", "0"});
        LineParams params{{"len", k.len}};
        if (k.r) params["r"] = k.r;
        if (k.l) params["l"] = k.l;
        if (k.g) params["g"] = k.g;
        if (k.c) params["c"] = k.c;
        model_set(c.circuit, line->model, params);
        c.set(c.add("Resistor", "rl", {"b", "0"}), "resistance", rl);
        JobHeader* ac = c.job("AC", "AC Analysis");
        c.set(ac, "dec", 1);
        c.set(ac, "numsteps", 2);
        c.set(ac, "start", 1e6);
        c.set(ac, "stop", 1e9);
        ASSERT_EQ(quiet_run(c), err_none);
        const RecordedPlot& plot = c.plot("AC Analysis");
        const std::vector<ComplexValue> out = complex_column(plot, "b");
        ASSERT_EQ(out.size(), 7u);
        for (size_t i = 0; i < out.size(); i++) {
            const double w = 2.0 * pi * plot.reference[i];
            const Complex series(k.r, w * k.l), shunt(k.g, w * k.c);
            const Complex gamma_len = std::sqrt(series * shunt) * k.len;
            const Complex zc = std::sqrt(series / shunt);
            const Complex a = std::cosh(gamma_len), b = zc * std::sinh(gamma_len),
                          cc = std::sinh(gamma_len) / zc;
            const Complex expected = 1.0 / (a + b / rl + rs * (cc + a / rl));
            EXPECT_NEAR(out[i].real, expected.real(), 1e-9) << plot.reference[i];
            EXPECT_NEAR(out[i].imag, expected.imag(), 1e-9) << plot.reference[i];
        }
    }
}

// The plot value of a vector at time t, linearly interpolated.
double at_time(const RecordedPlot& plot, const std::vector<double>& values, double t) {
    const std::vector<double>& times = plot.reference;
    if (t <= times.front()) return values.front();
    for (size_t i = 1; i < times.size(); i++)
        if (times[i] >= t)
            return values[i - 1] +
                   (values[i] - values[i - 1]) * (t - times[i - 1]) / (times[i] - times[i - 1]);
    return values.back();
}

// A 2 V ramp of 0.2 ns through 50 ohms into port 1, 50 ohms on port 2; the line has
// L = 250 nH/m and C = 100 pF/m (Z0 = 50 ohms, 5 ns/m) and 0.2 m (TD = 1 ns).
struct MatchedLine {
    AnalysisCircuit c;
    InstanceHeader* line = nullptr;

    void source() {
        InstanceHeader* v1 = c.add("Vsource", "v1", {"in", "0"});
        c.set(v1, "pwl", {0.0, 0.0, 2e-10, 2.0});
        c.set(c.add("Resistor", "rs", {"in", "a"}), "resistance", 50.0);
        c.set(c.add("Resistor", "rl", {"b", "0"}), "resistance", 50.0);
    }
    void with_line(double r) {
        source();
        line = c.add("LTRA", "o1", {"a", "0", "b", "0"});
        LineParams params{{"l", 2.5e-7}, {"c", 1e-10}, {"len", 0.2}};
        if (r) params["r"] = r;
        model_set(c.circuit, line->model, params);
    }
    const RecordedPlot& run(double stop, double step) {
        JobHeader* job = c.job("TRAN", "Transient Analysis");
        c.set(job, "tstep", step);
        c.set(job, "tstop", stop);
        EXPECT_EQ(quiet_run(c), err_none);
        return c.plot("Transient Analysis");
    }
};

TEST(Ltra, LosslessLineDelaysTheWaveByTd) {
    MatchedLine m;
    m.with_line(0.0);
    const RecordedPlot& plot = m.run(3e-9, 1e-11);
    const std::vector<double> a = plot.column("a"), b = plot.column("b");
    for (size_t i = 0; i < plot.reference.size(); i++) {
        const double t = plot.reference[i];
        if (t < 1e-9) {
            EXPECT_NEAR(b[i], 0.0, 1e-6) << t;
        }
        // The near end carries half the source; the far end the same one delay later.
        EXPECT_NEAR(b[i], at_time(plot, a, t - 1e-9), 5e-3) << t;
    }
    EXPECT_NEAR(b.back(), 1.0, 1e-6);
}

// The far end of the matched line against the exact response of a uniform line, inverted
// numerically from its Laplace transform: nothing before the delay, a front damped by
// exp(-alpha TD), then the slow rise to the DC value 2 V x 50 / (50 + R len + 50).
TEST(Ltra, LossyLineFollowsTheUniformLineResponse) {
    struct Case {
        double r;                                        // ohms per metre; alpha TD = r / 500
        std::vector<std::pair<double, double>> expected; // time, v(b)
    } cases[] = {
        {50.0,
         {{0.95e-9, 0.0},
          {1.1e-9, 0.452531},
          {1.25e-9, 0.905482},
          {1.5e-9, 0.906432},
          {2e-9, 0.907869},
          {3e-9, 0.909075},
          {5e-9, 0.909091},
          {8e-9, 0.909091}}},
        {500.0,
         {{0.95e-9, 0.0},
          {1.1e-9, 0.188353},
          {1.25e-9, 0.392716},
          {1.5e-9, 0.425488},
          {2e-9, 0.466443},
          {3e-9, 0.495577},
          {5e-9, 0.499916},
          {8e-9, 0.5}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.r);
        MatchedLine m;
        m.with_line(k.r);
        const RecordedPlot& plot = m.run(8e-9, 1e-11);
        const std::vector<double> b = plot.column("b");
        for (const auto& [t, v] : k.expected)
            EXPECT_NEAR(at_time(plot, b, t), v, 2e-3) << t;
    }
}

// A line of 1 ps in a run whose first step is longer: the delayed values of that step lie
// between the operating point and the present, with only the operating point stored. (Without
// the step limit the run needs few steps once the ramp has passed.)
TEST(Ltra, ALineShorterThanTheFirstStep) {
    MatchedLine m;
    m.source();
    InstanceHeader* line = m.c.add("LTRA", "o1", {"a", "0", "b", "0"});
    model_set(m.c.circuit, line->model,
              {{"l", 2.5e-7}, {"c", 1e-10}, {"len", 2e-4}, {"nosteplimit", 1}});
    const RecordedPlot& plot = m.run(1e-8, 1e-9);
    ASSERT_GT(plot.reference.size(), 2u);
    const std::vector<double> a = plot.column("a"), b = plot.column("b");
    for (size_t i = 0; i < b.size(); i++)
        EXPECT_NEAR(b[i], a[i], 1e-2) << plot.reference[i];
    EXPECT_NEAR(b.back(), 1.0, 1e-6);
}

// An open RC line driven by a 1 V step: the far end follows the diffusion series
// 1 - 4/pi sum (-1)^n / (2n + 1) exp(-(2n + 1)^2 pi^2 t / (4 R C)).
TEST(Ltra, RcLineFarEndFollowsTheDiffusionSeries) {
    AnalysisCircuit c;
    c.set(c.add("Vsource", "v1", {"a", "0"}), "pwl", {0.0, 0.0, 1e-9, 1.0});
    InstanceHeader* line = c.add("LTRA", "o1", {"a", "0", "b", "0"});
    model_set(c.circuit, line->model, {{"r", 1e3}, {"c", 1e-9}, {"len", 1.0}}); // RC = 1 us
    JobHeader* job = c.job("TRAN", "Transient Analysis");
    c.set(job, "tstep", 1e-8);
    c.set(job, "tstop", 3e-6);
    c.set(job, "tmax", 2e-8);
    ASSERT_EQ(quiet_run(c), err_none);
    const RecordedPlot& plot = c.plot("Transient Analysis");
    const std::vector<double> b = plot.column("b");
    for (double t : {0.1e-6, 0.2e-6, 0.5e-6, 1e-6, 2e-6, 3e-6}) {
        double sum = 0.0;
        for (int n = 0; n < 50; n++) {
            const double k = 2.0 * n + 1.0;
            sum += (n % 2 ? -1.0 : 1.0) / k * std::exp(-k * k * pi * pi * t / 4e-6);
        }
        EXPECT_NEAR(at_time(plot, b, t), 1.0 - 4.0 / pi * sum, 5e-3) << t;
    }
}

TEST(Ltra, TryToCompactInterpolatesLinearlyAndDropsStraightPoints) {
    AnalysisCircuit c;
    ASSERT_EQ(c.option("trytocompact", 1), 0);
    c.set(c.add("Vsource", "v1", {"a", "0"}), "dc", 1.0);
    InstanceHeader* line = c.add("LTRA", "o1", {"a", "0", "b", "0"});
    model_set(c.circuit, line->model, {{"l", 2.5e-7}, {"c", 1e-10}, {"len", 0.2}});
    c.set(c.add("Resistor", "rl", {"b", "0"}), "resistance", 50.0);
    JobHeader* job = c.job("TRAN", "Transient Analysis");
    c.set(job, "tstep", 1e-10);
    c.set(job, "tstop", 1e-8);
    ASSERT_EQ(quiet_run(c), err_none);
    EXPECT_TRUE(reported(c.front_end.reports, severity_warning,
                         "%s: using linear interpolation because trytocompact option specified"));
    ParamValue value{};
    ASSERT_EQ(sim_interface.model_ask_param(c.circuit, line->model, model_id("lininterp"), &value),
              err_none);
    EXPECT_EQ(value.integer, 34);
    // Constant port values lie on straight lines: every middle point was dropped.
    EXPECT_GT(c.plot("Transient Analysis").reference.size(), 10u);
    EXPECT_LE(c.circuit->time_index, 2);
    EXPECT_NEAR(c.plot("Transient Analysis").column("b").back(), 1.0, 1e-9);
}

// A bench with a line of 0.2 m between "a" and "b" (an LC line of 1 ns unless told otherwise),
// set up and past its operating point, with accepted points written by hand.
struct AcceptBench {
    DeviceBench bench;
    InstanceHeader* line = nullptr;

    explicit AcceptBench(LineParams params = {{"l", 2.5e-7}, {"c", 1e-10}}) {
        bench.set(bench.add("Vsource", "v1", {"a", "0"}), "dc", 0.0);
        line = bench.add("LTRA", "o1", {"a", "0", "b", "0"}, "lmod");
        params["len"] = 0.2;
        model_set(bench.circuit, line->model, params);
        bench.set(bench.add("Resistor", "rl", {"b", "0"}), "resistance", 50.0);
        EXPECT_EQ(bench.setup(), err_none);
        EXPECT_EQ(bench.operating_point(), err_none);
        CircuitRecord* c = bench.circuit;
        c->time_points.assign(20, 0.0);
        c->size_incr = 10;
        c->breaks = {0.0, 1e-6};
        c->time_index = 0;
        c->mode = mode_tran | init_tran;
        EXPECT_EQ(circuit_accept(c), err_none);
        c->mode = mode_tran | init_predict;
    }
    void present(double t, double va) {
        bench.circuit->time = t;
        bench.circuit->rhs_old[static_cast<size_t>(bench.unknown("a"))] = va;
    }
    // Accepts a point at time t with v(a) = va (the rest of the solution as it is).
    int accept(double t, double va) {
        CircuitRecord* c = bench.circuit;
        present(t, va);
        c->time_index++;
        c->time_points[static_cast<size_t>(c->time_index)] = t;
        return circuit_accept(c);
    }
};

TEST(Ltra, ABendSetsABreakpointOneDelayLater) {
    // With the default relative tolerance of 1 only a slope that turns its sign counts.
    AcceptBench b({{"l", 2.5e-7}, {"c", 1e-10}, {"rel", 0.5}});
    ASSERT_EQ(b.accept(0.1e-9, 0.0), err_none);
    ASSERT_EQ(b.accept(0.2e-9, 1.0), err_none); // the wave at port 1 bends at 0.1 ns
    ASSERT_EQ(b.bench.circuit->breaks.size(), 3u);
    EXPECT_NEAR(b.bench.circuit->breaks[1], 1.1e-9, 1e-18);
}

TEST(Ltra, ABendThatArrivedAlreadyNeedsNoBreakpoint) {
    // Steps longer than the delay are allowed without the step limit.
    AcceptBench b({{"l", 2.5e-7}, {"c", 1e-10}, {"rel", 0.5}, {"nosteplimit", 1}});
    ASSERT_EQ(b.accept(2e-9, 0.0), err_none);
    ASSERT_EQ(b.accept(4e-9, 1.0), err_none); // a bend at 2 ns arrived at 3 ns
    EXPECT_EQ(b.bench.circuit->breaks.size(), 2u);
}

TEST(Ltra, StepLimits) {
    const LineParams lc{{"l", 2.5e-7}, {"c", 1e-10}};
    LineParams bends = lc, rlc = lc, rlc_uncut = lc, rc{{"r", 1e3}, {"c", 1e-10}};
    bends["nosteplimit"] = 1;
    bends["rel"] = 0.5;
    rlc["r"] = rlc_uncut["r"] = 500.0;
    rlc_uncut["truncdontcut"] = 1;
    struct Case {
        const char* name;
        LineParams params;
        bool bend;
        double low, high; // the limit expected
    } cases[] = {
        {"LC: at most the delay", lc, false, 1e-9, 1e-9},
        {"LC: the delay only where a wave bends, none", bends, false, 2.0, 2.0},
        {"LC: the delay only where a wave bends", bends, true, 1e-9, 1e-9},
        {"RLC: the safe step too", rlc, false, 1e-12, 1e-9},
        {"RLC without the safe step", rlc_uncut, false, 1e-9, 1e-9},
        {"RC: none", rc, true, 2.0, 2.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AcceptBench b(k.params);
        ASSERT_EQ(b.accept(0.1e-9, 0.0), err_none);
        ASSERT_EQ(b.accept(0.2e-9, 0.0), err_none);
        b.present(0.3e-9, k.bend ? 1.0 : 0.0);
        double step = 1.0; // doubled when nothing limits it
        ASSERT_EQ(circuit_truncation(b.bench.circuit, &step), err_none);
        EXPECT_GE(step, k.low);
        EXPECT_LE(step, k.high);
    }
}

TEST(Ltra, ParametersAndAsks) {
    DeviceBench bench;
    InstanceHeader* line = bench.add("LTRA", "o1", {"a", "0", "b", "0"}, "lmod");
    ASSERT_EQ(bench.set(line, "ic", {1.0, 2.0, 3.0, 4.0}), err_none);
    EXPECT_EQ(bench.ask_real(line, "v1"), 1.0);
    EXPECT_EQ(bench.ask_real(line, "i1"), 2.0);
    EXPECT_EQ(bench.ask_real(line, "v2"), 3.0);
    EXPECT_EQ(bench.ask_real(line, "i2"), 4.0);
    ASSERT_EQ(bench.set(line, "ic", std::vector<double>{5.0, 6.0}), err_none);
    EXPECT_EQ(bench.ask_real(line, "i1"), 6.0);
    EXPECT_EQ(bench.ask_real(line, "v2"), 3.0);
    EXPECT_EQ(bench.set(line, "ic", {1.0, 2.0, 3.0, 4.0, 5.0}), err_param_value);
    EXPECT_EQ(bench.set(line, "ic", std::vector<double>{}), err_param_value);
    ASSERT_EQ(bench.set(line, "v2", 7.0), err_none);
    EXPECT_EQ(bench.ask_real(line, "v2"), 7.0);
    // Formulas are not taken by this kind.
    EXPECT_EQ(bench.set_text(line, "v1", "x"), err_param_value);
    ParamValue value{};
    ASSERT_EQ(bench.ask(line, "pos_node2", &value), err_none);
    EXPECT_EQ(value.integer, bench.unknown("b"));
    EXPECT_EQ(bench.ask(line, "ic", &value), err_bad_param);

    ModelHeader* model = line->model;
    model_set(bench.circuit, model, {{"r", 1}, {"c", 1e-10}, {"len", 2}, {"truncnr", 1}});
    auto model_integer = [&](const char* keyword) {
        ParamValue answer{};
        EXPECT_EQ(bench.ask_model(model, keyword, &answer), err_none) << keyword;
        return answer.integer;
    };
    EXPECT_EQ(model_integer("ltra"), 1);
    EXPECT_EQ(model_integer("truncnr"), 1);
    EXPECT_EQ(model_integer("truncdontcut"), 0);
    ASSERT_EQ(bench.setup(), err_none);
    EXPECT_EQ(model_integer("quadinterp"), 35);
    EXPECT_EQ(model_integer("steplimit"), 32);
    EXPECT_EQ(model_integer("nocontrol"), 28);
    ASSERT_EQ(bench.ask_model(model, "compactrel", &value), err_none);
    EXPECT_EQ(value.real, 1e-3); // the circuit's reltol
    ASSERT_EQ(bench.ask_model(model, "rel", &value), err_none);
    EXPECT_EQ(value.real, 1.0);
    ASSERT_EQ(bench.ask_model(model, "len", &value), err_none);
    EXPECT_EQ(value.real, 2.0);
}

} // namespace
