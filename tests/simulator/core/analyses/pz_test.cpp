// The pole-zero analysis on RC and RLC circuits against their closed-form roots, the refused
// port choices, the plot, and the two root-search steps on known functions.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "analysis_circuit.h"
#include "job_values.h"
#include "simulator/core/analyses/pz.h"
#include "test_junction.h"

namespace {

// Checks the pole-zero analysis at two levels. The circuit tests drive the input with this source,
// queue a job through pz_job, run it and compare the roots read back from the plot with
// closed-form values. The step tests need no circuit: they hand three made-up trials, each a point
// with a scaled function value, to pz_real_step or pz_muller_step and check the next point
// proposed. In the circuit tests the devices and the job must be in place before the run, and the
// plot is looked up by the job's name.
void source(AnalysisCircuit& c) {
    InstanceHeader* v = c.add("Vsource", "v1", {"in", "0"});
    c.set(v, "dc", 0.0);
    c.set(v, "ac", std::vector<double>{1.0});
}

// Sets the input port to "in" against ground and the output port to `output` against ground;
// `find` and `input` are flag keywords such as "pz" and "vol". The checks are EXPECT because
// ASSERT returns without a value and so cannot be used in a function that returns a pointer.
JobHeader* pz_job(AnalysisCircuit& c, const char* output, const char* find,
                  const char* input = "vol") {
    JobHeader* job = c.job("PZ", "Pole-Zero Analysis");
    EXPECT_EQ(set_node(c, job, "nodei", "in"), 0);
    EXPECT_EQ(set_node(c, job, "nodeg", "0"), 0);
    EXPECT_EQ(set_node(c, job, "nodej", output), 0);
    EXPECT_EQ(set_node(c, job, "nodek", "0"), 0);
    EXPECT_EQ(set_flag(c, job, input), 0);
    EXPECT_EQ(set_flag(c, job, find), 0);
    return job;
}

// Names and values share an index, so a root is picked by its name: rfind(kind, 0) == 0 holds just
// for names that start with `kind`. With the names pole(1) and zero(1), "zero" yields the value at
// index 1. The at() calls throw if the plot has no point.
std::vector<std::complex<double>> roots(const RecordedPlot& plot, const char* kind) {
    std::vector<std::complex<double>> found;
    for (size_t i = 0; i < plot.names.size(); i++)
        if (plot.names[i].rfind(kind, 0) == 0)
            found.emplace_back(plot.complex_points.at(0).at(i).real,
                               plot.complex_points.at(0).at(i).imag);
    return found;
}

// Both parts are measured against the magnitude of the whole root, so an expected imaginary part
// of 0 still gets some room: 1e-3 for a root at -1000. An expected root at the origin would leave
// no tolerance at all.
void expect_root(std::complex<double> found, std::complex<double> expected) {
    EXPECT_NEAR(found.real(), expected.real(), 1e-6 * std::abs(expected)) << found;
    EXPECT_NEAR(found.imag(), expected.imag(), 1e-6 * std::abs(expected)) << found;
}

// in -- r -- out -- c -- 0: one pole at -1/RC and no zero.
TEST(PzAnalysis, RcLowPassPole) {
    AnalysisCircuit c;
    source(c);
    c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", 1e3);
    c.set(c.add("Capacitor", "c1", {"out", "0"}), "capacitance", 1e-6);
    pz_job(c, "out", "pz");
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& plot = c.plot("Pole-Zero Analysis");
    EXPECT_EQ(plot.data_type, param_complex);
    EXPECT_EQ(plot.reference_name, "");
    EXPECT_TRUE(plot.ended);
    // The job asks for poles and zeros, so a single name also proves that no zero was reported. It
    // guards the [0] below as well.
    ASSERT_EQ(plot.names, std::vector<std::string>{"pole(1)"});
    expect_root(roots(plot, "pole")[0], {-1e3, 0.0});
}

// in -- r1 -- out -- r2 -- x -- c -- 0: H = (1 + s r2 C) / (1 + s (r1 + r2) C).
TEST(PzAnalysis, RcLeadLagPoleAndZero) {
    AnalysisCircuit c;
    source(c);
    c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", 3e3);
    c.set(c.add("Resistor", "r2", {"out", "x"}), "resistance", 1e3);
    c.set(c.add("Capacitor", "c1", {"x", "0"}), "capacitance", 1e-6);
    pz_job(c, "out", "pz");
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& plot = c.plot("Pole-Zero Analysis");
    ASSERT_EQ(plot.names, (std::vector<std::string>{"pole(1)", "zero(1)"}));
    // The pole is -1 / ((3e3 + 1e3) * 1e-6) = -250 and the zero is -1 / (1e3 * 1e-6) = -1000.
    expect_root(roots(plot, "pole")[0], {-250.0, 0.0});
    expect_root(roots(plot, "zero")[0], {-1e3, 0.0});
}

// in -- r -- a -- l -- out -- c -- 0: s^2 + (R/L) s + 1/(LC) = 0.
void rlc(AnalysisCircuit& c, double r, double l, double cap) {
    source(c);
    c.set(c.add("Resistor", "r1", {"in", "a"}), "resistance", r);
    c.set(c.add("Inductor", "l1", {"a", "out"}), "inductance", l);
    c.set(c.add("Capacitor", "c1", {"out", "0"}), "capacitance", cap);
}

TEST(PzAnalysis, RlcComplexPolePair) {
    AnalysisCircuit c;
    const double r = 10.0, l = 1e-3, cap = 1e-6;
    rlc(c, r, l, cap);
    pz_job(c, "out", "pol");
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& plot = c.plot("Pole-Zero Analysis");
    ASSERT_EQ(plot.names, (std::vector<std::string>{"pole(1)", "pole(2)"}));
    // Here sigma = -10 / 2e-3 = -5000 and 1/(LC) = 1e9, so omega = sqrt(1e9 - 2.5e7), about 31225.
    // The term under the root is positive, which makes the pair complex.
    const double sigma = -r / (2.0 * l);
    const double omega = std::sqrt(1.0 / (l * cap) - sigma * sigma);
    const auto poles = roots(plot, "pole");
    expect_root(poles[0], {sigma, omega});
    expect_root(poles[1], {sigma, -omega}); // the conjugate follows
}

TEST(PzAnalysis, RlcTwoRealPoles) {
    AnalysisCircuit c;
    const double r = 1e3, l = 1e-3, cap = 1e-6;
    rlc(c, r, l, cap);
    pz_job(c, "out", "pol");
    ASSERT_EQ(c.run(), 0);
    const auto poles = roots(c.plot("Pole-Zero Analysis"), "pole");
    ASSERT_EQ(poles.size(), 2u);
    // With 1 kOhm, half = 5e5 and its square 2.5e11 exceeds 1/(LC) = 1e9, so both poles are real:
    // about -998999 and -1001. The more negative one is expected first.
    const double half = r / (2.0 * l);
    const double spread = std::sqrt(half * half - 1.0 / (l * cap));
    expect_root(poles[0], {-half - spread, 0.0});
    expect_root(poles[1], {-half + spread, 0.0});
}

TEST(PzAnalysis, PauseWarnsAndTheNextRunStartsOver) {
    AnalysisCircuit c;
    source(c);
    c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", 1e3);
    c.set(c.add("Capacitor", "c1", {"out", "0"}), "capacitance", 1e-6);
    pz_job(c, "out", "pol");
    // A value of 0 asks for a pause before a point has been written, which the run reports as -1;
    // setting -1 further down switches pausing off again.
    c.front_end.pause_after_points = 0;
    EXPECT_EQ(c.run(), -1);
    EXPECT_TRUE(c.front_end.plots.empty());
    ASSERT_FALSE(c.front_end.reports.empty());
    EXPECT_EQ(c.front_end.reports.back().severity, severity_warning);
    // The exact counts tie the test to the moment at which the search looks for a pause request.
    EXPECT_EQ(c.front_end.reports.back().message,
              "Pole-Zero analysis interrupted; 2 trials, 0 roots\n");
    c.front_end.pause_after_points = -1;
    // This goes on without a reset, and the full result shows that the interrupted search left
    // nothing behind that disturbs a new one.
    ASSERT_EQ(c.resume(), 0);
    expect_root(roots(c.plot("Pole-Zero Analysis"), "pole").at(0), {-1e3, 0.0});
}

// A device without a pole-zero setup stamps nothing into the search, and its elements move to
// the new matrix with the others, so that the analyses after it load it safely.
TEST(PzAnalysis, DeviceWithoutPoleZeroSlotsAndTheAnalysesAfterIt) {
    junction_test::InstalledJunction installed;
    AnalysisCircuit c;
    source(c);
    c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", 1e3);
    c.set(c.add("Capacitor", "c1", {"out", "0"}), "capacitance", 1e-6);
    c.add("TestJunction", "d1", {"0", "out"});
    pz_job(c, "out", "pol");
    JobHeader* sens = c.job("SENS", "Sensitivity Analysis");
    ASSERT_EQ(set_node(c, sens, "outpos", "out"), 0);
    ASSERT_EQ(set_node(c, sens, "outneg", "0"), 0);
    ASSERT_EQ(c.run(), 0);
    expect_root(roots(c.plot("Pole-Zero Analysis"), "pole").at(0), {-1e3, 0.0});
    // At DC the capacitor carries no current and the unbiased junction next to none, so "out"
    // follows the source and the derivative is 1.
    EXPECT_NEAR(c.plot("Sensitivity Analysis").column("v1").at(0), 1.0, 1e-6);
}

TEST(PzAnalysis, RefusedPorts) {
    struct Case {
        const char *i, *g, *j, *k;
        const char* text;
        int code;
    };
    // The first pair of names is the input port, the second the output port. In the last row the
    // output is the input with its ends swapped, hence a transfer function of -1.
    const Case cases[] = {
        {"in", "in", "out", "0", "Input is shorted", err_shorted},
        {"in", "0", "out", "out", "Output is shorted", err_shorted},
        {"in", "0", "in", "0", "Transfer function is unity", err_transfer_one},
        {"in", "0", "0", "in", "Transfer function is -1", err_transfer_one},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        AnalysisCircuit c;
        source(c);
        c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", 1e3);
        c.set(c.add("Capacitor", "c1", {"out", "0"}), "capacitance", 1e-6);
        JobHeader* job = pz_job(c, "out", "pz");
        // These calls replace the ports that pz_job has just chosen; the flags it set stay.
        ASSERT_EQ(set_node(c, job, "nodei", test.i), 0);
        ASSERT_EQ(set_node(c, job, "nodeg", test.g), 0);
        ASSERT_EQ(set_node(c, job, "nodej", test.j), 0);
        ASSERT_EQ(set_node(c, job, "nodek", test.k), 0);
        EXPECT_EQ(c.run(), test.code);
        EXPECT_EQ(error_text, test.text);
        // The ports are refused before a plot is opened, unlike a failure during an operating
        // point.
        EXPECT_TRUE(c.front_end.plots.empty());
    }
}

TEST(PzAnalysis, Parameters) {
    AnalysisCircuit c;
    source(c);
    c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", 1e3);
    JobHeader* job = pz_job(c, "out", "zer", "cur");
    EXPECT_EQ(job_ask(c, job, "nodej").node, c.node("out"));
    // The two input flags are one choice, so asking for one answers 1 and for the other 0.
    EXPECT_EQ(job_ask(c, job, "cur").integer, 1);
    EXPECT_EQ(job_ask(c, job, "vol").integer, 0);
    EXPECT_EQ(job_ask(c, job, "zer").integer, 1);
    ASSERT_EQ(set_flag(c, job, "pol", 0), 0); // a false flag changes nothing
    EXPECT_EQ(job_ask(c, job, "zer").integer, 1);
    ParamValue value{};
    EXPECT_EQ(c.front_end.sim->job_set_param(c.circuit, job, 99, &value), err_bad_param);
}

// Builds a trial on the real axis whose function value is f * 2^exponent.
PzTrial trial(double x, double f, int exponent = 0) {
    PzTrial t;
    t.point = {x, 0.0};
    t.deflated = {f, 0.0};
    t.deflated_exp = exponent;
    return t;
}

// Mantissa and exponent of a value, as the search keeps them.
PzTrial scaled_trial(double x, double value) {
    int exponent = 0;
    // frexp splits off a power of two: -6.0 becomes -0.75 with exponent 3, as -0.75 * 8 = -6.
    const double mantissa = std::frexp(value, &exponent);
    return trial(x, mantissa, exponent);
}

TEST(PzSteps, RealStepOnALineIsTheSecantFromTheMiddle) {
    // f(x) = 3 (x - 2): the root 2.
    PzTrial a = scaled_trial(0.0, -6.0), b = scaled_trial(1.0, -3.0), d = scaled_trial(5.0, 9.0);
    // The step takes the trials in ascending order of x, with the middle one as the point it
    // starts from: 1 - (-3) / 3 = 2. On a line the quadratic term is 0, so this covers the case in
    // which the parabola formula cannot be used.
    PzTrial* set[3] = {&a, &b, &d};
    PzTrial next;
    PzStepState state;
    ASSERT_EQ(pz_real_step(set, &next, state), 0);
    EXPECT_NEAR(next.point.real, 2.0, 1e-12);
    EXPECT_EQ(next.point.imag, 0.0);
}

TEST(PzSteps, RealStepOnAParabolaFindsTheRootInside) {
    // f(x) = (x - 1)(x + 3) over -2, 0, 2: the root 1 lies in the bracket.
    auto f = [](double x) { return (x - 1.0) * (x + 3.0); };
    // The values are -3, -3 and 5, so the sign changes between 0 and 2. The other root, -3, lies
    // outside the trials and must not be chosen.
    PzTrial a = scaled_trial(-2.0, f(-2.0)), b = scaled_trial(0.0, f(0.0)),
            d = scaled_trial(2.0, f(2.0));
    PzTrial* set[3] = {&a, &b, &d};
    PzTrial next;
    PzStepState state;
    ASSERT_EQ(pz_real_step(set, &next, state), 0);
    EXPECT_NEAR(next.point.real, 1.0, 1e-9);
    // The discriminant is positive, so the saved radical keeps its initial value.
    EXPECT_EQ(state.saved_radical, 0.0);
}

TEST(PzSteps, NegativeDiscriminantSavesTheRadicalOnce) {
    // f(x) = x^2 + 4 has roots +-2j: the radical estimates the imaginary part 2.
    auto f = [](double x) { return x * x + 4.0; };
    PzTrial a = scaled_trial(-1.0, f(-1.0)), b = scaled_trial(0.5, f(0.5)),
            d = scaled_trial(1.0, f(1.0));
    PzTrial* set[3] = {&a, &b, &d};
    PzTrial next;
    PzStepState state;
    state.trap = 3;
    ASSERT_EQ(pz_real_step(set, &next, state), 0);
    // The radical is kept as mantissa and exponent like the trial values, so ldexp puts it
    // together before the comparison.
    EXPECT_NEAR(std::ldexp(state.saved_radical, state.saved_radical_exp), 2.0, 1e-9);
    // u = b' alone: the vertex of the parabola.
    EXPECT_NEAR(next.point.real, 0.0, 1e-9);
    // 0.75 * 2^3 = 6 differs from the 2 this parabola gives, so an overwritten value would show.
    state.saved_radical = 0.75;
    state.saved_radical_exp = 3;
    ASSERT_EQ(pz_real_step(set, &next, state), 0);
    EXPECT_EQ(state.saved_radical, 0.75);
    EXPECT_EQ(state.saved_radical_exp, 3);

    // Both candidates outside and no side to fall back on.
    state.trap = 0;
    PzTrial e = scaled_trial(0.8, f(0.8));
    // The points 0.5, 0.8 and 1.0 do not enclose the vertex at 0, and with trap at 0 the step has
    // to give up.
    PzTrial* narrow[3] = {&b, &e, &d};
    EXPECT_EQ(pz_real_step(narrow, &next, state), 1);
    EXPECT_EQ(error_text, "Lost numerical stability");
}

TEST(PzSteps, MullerStepOnAQuadratic) {
    // f(z) = z^2 + 2z + 5, roots -1 +- 2j; Muller through three points of a quadratic is exact.
    using Complex = std::complex<double>;
    auto f = [](Complex z) { return z * z + 2.0 * z + 5.0; };
    const Complex points[3] = {{-0.5, 1.5}, {0.0, 1.0}, {0.5, 0.5}};
    PzTrial trials[3];
    PzTrial* set[3];
    for (int i = 0; i < 3; i++) {
        const Complex value = f(points[i]);
        trials[i].point = {points[i].real(), points[i].imag()};
        // Dividing by 16 and storing the exponent 4 leaves each value as it was, since 2^4 = 16,
        // but makes the step go through its scaling.
        trials[i].deflated = {value.real() / 16.0, value.imag() / 16.0};
        trials[i].deflated_exp = 4;
        set[i] = &trials[i];
    }
    PzTrial next;
    // Filled in beforehand so that the nullptr check below proves that the step clears the link.
    next.next = &trials[0];
    ASSERT_EQ(pz_muller_step(set, &next), 0);
    // The trials lie in the upper half plane, so the nearer root -1 + 2j is expected and not its
    // conjugate.
    EXPECT_NEAR(next.point.real, -1.0, 1e-9);
    EXPECT_NEAR(next.point.imag, 2.0, 1e-9);
    EXPECT_EQ(next.next, nullptr);

    // A trial scaled far below the others contributes nothing.
    trials[2].deflated_exp = -200;
    ASSERT_EQ(pz_muller_step(set, &next), 0);
    EXPECT_TRUE(std::isfinite(next.point.real) && std::isfinite(next.point.imag));
}

} // namespace
