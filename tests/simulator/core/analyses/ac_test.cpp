// The AC analysis on small linear circuits built through the SimInterface: responses against
// their closed forms, the frequency sweeps, the operating-point plot, pause and resume, and
// refused parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

#include "analysis_circuit.h"
#include "test_junction.h"

namespace {

constexpr double pi = 3.141592653589793;

using Complex = std::complex<double>;

// One value for each sweep point, in the order of plot.reference, so index i of both belongs to
// the same frequency.
std::vector<Complex> response(const RecordedPlot& plot, const std::string& vector) {
    std::vector<Complex> values;
    for (const ComplexValue& v : complex_column(plot, vector))
        values.emplace_back(v.real, v.imag);
    return values;
}

// std::arg gives angles from -pi to pi, so the result lies between -180 and 180 degrees and a
// larger phase shift would wrap.
double degrees(Complex z) {
    return std::arg(z) * 180.0 / pi;
}

// in -- R -- out -- C -- 0 with a 1 V AC source.
void rc_low_pass(AnalysisCircuit& c, double r = 1e3, double cap = 1e-6) {
    // With the default values R C is 1e3 * 1e-6 = 1e-3 s, which puts the corner at 1 / (2 pi R C)
    // = 159.155 Hz.
    InstanceHeader* v = c.add("Vsource", "v1", {"in", "0"});
    c.set(v, "dc", 0.0);
    // A source of magnitude 1 makes the voltage at any node equal to the transfer function from
    // the source to that node.
    c.set(v, "ac", std::vector<double>{1.0});
    c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", r);
    c.set(c.add("Capacitor", "c1", {"out", "0"}), "capacitance", cap);
}

// `type` is the keyword of the sweep kind, "lin", "dec" or "oct", set as a flag. The checks are
// EXPECTs, so a refused parameter is reported here and the test goes on to its run.
JobHeader* ac_job(AnalysisCircuit& c, const char* type, int steps, double start, double stop) {
    JobHeader* job = c.job("AC", "AC Analysis");
    EXPECT_EQ(c.set(job, type, 1), 0);
    EXPECT_EQ(c.set(job, "numsteps", steps), 0);
    EXPECT_EQ(c.set(job, "start", start), 0);
    EXPECT_EQ(c.set(job, "stop", stop), 0);
    return job;
}

TEST(AcAnalysis, RcLowPassAtItsCornerFrequency) {
    AnalysisCircuit c;
    rc_low_pass(c);
    // One linear step is a single point at the start frequency. There w R C = 1, so the response
    // is 1 / (1 + j): magnitude 1 / sqrt(2) = 0.70711 and phase -45 degrees.
    ac_job(c, "lin", 1, 159.155, 159.155);
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& plot = c.plot("AC Analysis");
    EXPECT_EQ(plot.reference_name, "frequency");
    EXPECT_EQ(plot.reference_vector_type, 2);
    EXPECT_EQ(plot.data_type, param_complex);
    EXPECT_TRUE(plot.ended);
    ASSERT_EQ(plot.reference, std::vector<double>{159.155});
    const Complex out = response(plot, "out")[0];
    EXPECT_NEAR(std::abs(out), 0.70711, 1e-5);
    EXPECT_NEAR(degrees(out), -45.0, 1e-3);
    // Zero after a finished run; a paused one leaves another value, as
    // PausedSweepResumesIntoTheSamePlot shows.
    EXPECT_EQ(c.circuit->current_analysis, 0);
}

// A sweep that fails half way is not resumed, so its plot ends and the raw file stays whole.
TEST(AcAnalysis, FailedSweepEndsItsPlot) {
    // Declared before the circuit, so the device type is there when the circuit asks for it and is
    // destroyed only after the circuit that uses it.
    junction_test::InstalledJunction installed;
    AnalysisCircuit c;
    rc_low_pass(c);
    auto* junction =
        static_cast<junction_test::JunctionInstance*>(c.add("TestJunction", "d1", {"out", "0"}));
    // The limit is an angular frequency, hence the factor 2 pi. The sweep takes 10, 20, ... 100
    // Hz, so 50 Hz still loads and 60 Hz is the first to fail.
    junction->ac_fail_above = 2 * M_PI * 50.0;
    ac_job(c, "lin", 10, 10.0, 100.0);
    // The run passes on the device's error, and the five points solved before it stay in the plot.
    EXPECT_EQ(c.run(), err_load);
    const RecordedPlot& plot = c.plot("AC Analysis");
    EXPECT_EQ(plot.reference.size(), 5u); // 10 .. 50 Hz
    EXPECT_TRUE(plot.ended);
    EXPECT_EQ(c.circuit->current_analysis, 0);
}

// 10 points per decade from 1 Hz to 1 kHz: 31 frequencies, the last one within reltol of 1 kHz,
// each value the low-pass response 1 / (1 + j w R C).
TEST(AcAnalysis, DecadeSweepFollowsTheTransferFunction) {
    AnalysisCircuit c;
    rc_low_pass(c);
    // Three decades of 10 steps and the starting point make 3 * 10 + 1 = 31 frequencies.
    ac_job(c, "dec", 10, 1.0, 1e3);
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& plot = c.plot("AC Analysis");
    ASSERT_EQ(plot.reference.size(), 31u);
    EXPECT_NEAR(plot.reference.back(), 1e3, 1e3 * 1e-3);
    const std::vector<Complex> out = response(plot, "out");
    for (size_t i = 0; i < out.size(); i++) {
        const double f = plot.reference[i];
        // Neighbouring points differ by the factor 10^(1/10) = 1.2589, so point 10 lies at 10 Hz
        // and point 30 at 1 kHz.
        EXPECT_NEAR(f, std::pow(10.0, i / 10.0), 1e-9 * f);
        // The factor 1e-3 is R C of the default circuit. At 1 kHz w R C is 6.283 and the magnitude
        // falls to about 0.157. Comparing the complex difference checks magnitude and phase
        // together.
        const Complex expected = 1.0 / Complex(1.0, 2 * pi * f * 1e-3);
        EXPECT_NEAR(std::abs(out[i] - expected), 0.0, 1e-9) << f;
    }
}

TEST(AcAnalysis, SweepKinds) {
    struct Case {
        const char* type;
        int steps;
        double start;
        double stop;
        std::vector<double> frequencies;
    };
    // Five linear points from 1 to 5 lie (5 - 1) / (5 - 1) = 1 Hz apart, both ends included; a
    // single one is the start alone, whatever the stop. Zero points per decade sweep like one per
    // decade. A start above the stop is no error: the run succeeds and its plot has no points.
    for (const Case& sweep :
         {Case{"lin", 5, 1.0, 5.0, {1.0, 2.0, 3.0, 4.0, 5.0}}, Case{"lin", 1, 7.0, 100.0, {7.0}},
          Case{"oct", 1, 1.0, 8.0, {1.0, 2.0, 4.0, 8.0}},
          Case{"dec", 0, 10.0, 1e3, {10.0, 100.0, 1e3}}, Case{"dec", 10, 1e3, 1.0, {}}}) {
        SCOPED_TRACE(testing::Message() << sweep.type << " " << sweep.steps);
        AnalysisCircuit c;
        rc_low_pass(c);
        ac_job(c, sweep.type, sweep.steps, sweep.start, sweep.stop);
        ASSERT_EQ(c.run(), 0);
        const std::vector<double>& frequencies = c.plot("AC Analysis").reference;
        // An ASSERT, because the loop below indexes the expected list by the size of the recorded
        // one.
        ASSERT_EQ(frequencies.size(), sweep.frequencies.size());
        for (size_t i = 0; i < frequencies.size(); i++)
            EXPECT_NEAR(frequencies[i], sweep.frequencies[i], 1e-9 * sweep.frequencies[i]);
    }
}

// Series L-C-R with the output across R: the whole source voltage appears at resonance.
TEST(AcAnalysis, SeriesRlcResonance) {
    const double l = 1e-3, cap = 1e-6;
    // For 1 mH and 1 uF this is 1 / (2 pi sqrt(1e-9)), about 5033 Hz.
    const double f0 = 1.0 / (2 * pi * std::sqrt(l * cap));
    // Fills a circuit handed to it, so that each of the two sweeps starts from a fresh one.
    auto circuit = [&](AnalysisCircuit& c) {
        InstanceHeader* v = c.add("Vsource", "v1", {"in", "0"});
        c.set(v, "dc", 0.0);
        c.set(v, "ac", std::vector<double>{1.0});
        c.set(c.add("Inductor", "l1", {"in", "a"}), "inductance", l);
        c.set(c.add("Capacitor", "c1", {"a", "b"}), "capacitance", cap);
        c.set(c.add("Resistor", "r1", {"b", "0"}), "resistance", 10.0);
    };
    {
        AnalysisCircuit c;
        circuit(c);
        // Three linear points put the middle one on f0, where the reactances of L and C cancel and
        // only R is left across the source.
        ac_job(c, "lin", 3, f0 * 0.99, f0 * 1.01);
        ASSERT_EQ(c.run(), 0);
        const std::vector<Complex> out = response(c.plot("AC Analysis"), "b");
        ASSERT_EQ(out.size(), 3u);
        EXPECT_NEAR(std::abs(out[1]), 1.0, 1e-9);
        EXPECT_NEAR(degrees(out[1]), 0.0, 1e-6);
        // One percent off resonance the net reactance is about 0.64 Ohm against 10 Ohm, which
        // lowers the magnitude only to about 0.998 but turns the phase by about 3.6 degrees. Above
        // resonance the inductor prevails and the phase is negative.
        EXPECT_LT(std::abs(out[0]), std::abs(out[1]));
        EXPECT_LT(std::abs(out[2]), std::abs(out[1]));
        EXPECT_GT(degrees(out[0]), 0.0); // capacitive below resonance
        EXPECT_LT(degrees(out[2]), 0.0);
    }
    AnalysisCircuit c;
    circuit(c);
    ac_job(c, "dec", 100, 1e3, 1e5);
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& plot = c.plot("AC Analysis");
    const std::vector<Complex> out = response(plot, "b");
    // Finds the index of the largest magnitude. The points lie 0.01 apart in log10 of the
    // frequency, so the one nearest f0 is at most half of that away, which is the tolerance below:
    // log10(f0) is about 3.7018 and the nearest point is 3.70.
    size_t peak = 0;
    for (size_t i = 1; i < out.size(); i++)
        if (std::abs(out[i]) > std::abs(out[peak])) peak = i;
    // The peak lies on the grid point nearest f0 (1.2 % apart at 100 points per decade).
    EXPECT_NEAR(std::log10(plot.reference[peak]), std::log10(f0), 0.005);
}

// A 1:2 transformer (inductances 1 mH and 4 mH) with k close to 1 under a 1 kOhm load.
TEST(AcAnalysis, CoupledInductorsGiveTheTurnsRatio) {
    AnalysisCircuit c;
    InstanceHeader* v = c.add("Vsource", "v1", {"in", "0"});
    c.set(v, "dc", 0.0);
    c.set(v, "ac", std::vector<double>{1.0});
    // Keeps the ideal source from lying directly across an inductor, which is a short at the
    // operating point. The ratio is taken from node p, behind this resistor, so the voltage it
    // drops does not enter.
    c.set(c.add("Resistor", "rs", {"in", "p"}), "resistance", 1.0);
    c.set(c.add("Inductor", "l1", {"p", "0"}), "inductance", 1e-3);
    c.set(c.add("Inductor", "l2", {"s", "0"}), "inductance", 4e-3);
    c.set(c.add("Resistor", "rl", {"s", "0"}), "resistance", 1e3);
    // The coupling has no nodes of its own; it refers to the two inductors by their names.
    InstanceHeader* k = c.add("mutual", "k1", {});
    c.set(k, "k", 0.999999);
    c.set_name(k, "inductor1", "l1");
    c.set_name(k, "inductor2", "l2");
    // One point per decade from 100 Hz to 10 kHz gives the three frequencies 100, 1000 and 10000
    // Hz.
    ac_job(c, "dec", 1, 1e2, 1e4);
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& plot = c.plot("AC Analysis");
    const std::vector<Complex> primary = response(plot, "p");
    const std::vector<Complex> secondary = response(plot, "s");
    ASSERT_EQ(primary.size(), 3u);
    for (size_t i = 0; i < primary.size(); i++) {
        SCOPED_TRACE(plot.reference[i]);
        // The ratio is k sqrt(L2 / L1) = 0.999999 * sqrt(4) without load, about 2e-6 below 2, and
        // the leakage under load adds still less, so 1e-5 leaves room for both. As a complex
        // difference it also requires the two voltages to be in phase.
        EXPECT_NEAR(std::abs(secondary[i] / primary[i] - 2.0), 0.0, 1e-5);
    }
}

// A 1 ns line: each port's source carries exp(-j w td) of the other port's wave, so a matched
// line shifts the phase by w td.
TEST(AcAnalysis, LosslessLinePhaseDelay) {
    AnalysisCircuit c;
    InstanceHeader* v = c.add("Vsource", "v1", {"src", "0"});
    c.set(v, "dc", 0.0);
    c.set(v, "ac", std::vector<double>{1.0});
    // Source and load resistance both equal z0, so no wave is reflected and the far end is the
    // near end delayed by td. With another value the ratio would depend on the reflections too.
    c.set(c.add("Resistor", "rs", {"src", "near"}), "resistance", 50.0);
    InstanceHeader* line = c.add("Tranline", "t1", {"near", "0", "far", "0"});
    c.set(line, "z0", 50.0);
    c.set(line, "td", 1e-9);
    c.set(c.add("Resistor", "rl", {"far", "0"}), "resistance", 50.0);
    ac_job(c, "lin", 1, 1e8, 1e8);
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& plot = c.plot("AC Analysis");
    const Complex ratio = response(plot, "far")[0] / response(plot, "near")[0];
    EXPECT_NEAR(std::abs(ratio), 1.0, 1e-9);
    // The expected angle is -0.628 rad, a tenth of a turn. A delay of more than half a period
    // would wrap in std::arg and no longer compare with -w td.
    EXPECT_NEAR(std::arg(ratio), -2 * pi * 1e8 * 1e-9, 1e-9);
}

TEST(AcAnalysis, KeepOpInfoWritesTheOperatingPointFirst) {
    AnalysisCircuit c;
    InstanceHeader* v = c.add("Vsource", "v1", {"in", "0"});
    // The DC value differs from the AC magnitude so that the two plots cannot be mistaken for each
    // other: the equal resistors give 1 V at the operating point and 0.5 in the sweep.
    c.set(v, "dc", 2.0);
    c.set(v, "ac", std::vector<double>{1.0});
    c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", 1e3);
    c.set(c.add("Resistor", "r2", {"out", "0"}), "resistance", 1e3);
    ASSERT_EQ(c.option("keepopinfo", 1), 0);
    ac_job(c, "lin", 2, 10.0, 20.0);
    ASSERT_EQ(c.run(), 0);
    ASSERT_EQ(c.front_end.plots.size(), 2u);
    const RecordedPlot& op = c.front_end.plots[0];
    EXPECT_EQ(op.name, "AC Operating Point");
    EXPECT_TRUE(op.ended);
    // The operating point is a plot of one point at reference 0, ended before the sweep's plot
    // follows.
    EXPECT_EQ(op.reference, std::vector<double>{0.0});
    EXPECT_NEAR(op.column("out")[0], 1.0, 1e-9);
    EXPECT_EQ(c.front_end.plots[1].name, "AC Analysis");
    // Index 1 is the second frequency, 20 Hz; a circuit of resistors gives the same 0.5 at both.
    EXPECT_NEAR(response(c.front_end.plots[1], "out")[1].real(), 0.5, 1e-12);
}

TEST(AcAnalysis, PausedSweepResumesIntoTheSamePlot) {
    AnalysisCircuit c;
    rc_low_pass(c);
    ac_job(c, "dec", 10, 1.0, 1e3);
    // The front end asks for a pause after 12 of the 31 points, so the sweep stops in the middle
    // of its second decade.
    c.front_end.pause_after_points = 12;
    ASSERT_EQ(c.run(), -1);
    // Not zero while the sweep waits: the circuit still holds the analysis that resume() is to
    // continue.
    EXPECT_EQ(c.circuit->current_analysis, 4);
    ASSERT_EQ(c.front_end.plots.size(), 1u);
    EXPECT_EQ(c.front_end.plots[0].reference.size(), 12u);
    // Turns the pausing off, so that resume() runs to the end of the sweep.
    c.front_end.pause_after_points = -1;
    ASSERT_EQ(c.resume(), 0);
    // Still one plot: the remaining 19 points are appended to the 12 already there.
    ASSERT_EQ(c.front_end.plots.size(), 1u);
    const RecordedPlot& plot = c.front_end.plots[0];
    EXPECT_TRUE(plot.ended);
    ASSERT_EQ(plot.reference.size(), 31u);
    // Checking every frequency finds a point repeated or left out where the sweep was taken up
    // again, which the count alone could miss if both happened.
    for (size_t i = 0; i < plot.reference.size(); i++)
        EXPECT_NEAR(plot.reference[i], std::pow(10.0, i / 10.0), 1e-9 * plot.reference[i]);
    EXPECT_EQ(c.circuit->current_analysis, 0);
}

TEST(AcAnalysis, StepTypeFlags) {
    AnalysisCircuit c;
    rc_low_pass(c);
    JobHeader* job = c.job("AC", "AC Analysis");
    const AnalysisRecord& ac = *analysis_array[job->type];
    // Finds the parameter's id by its keyword in the analysis record and asks the job for its
    // value. An unknown keyword gives -1, which no flag here is expected to have.
    auto asked = [&](const char* keyword) {
        for (int i = 0; i < ac.param_count; i++)
            if (std::string(ac.params[i].keyword) == keyword) {
                ParamValue value{};
                EXPECT_EQ(ac.ask_param(c.circuit, job, ac.params[i].id, &value), 0);
                return value.integer;
            }
        return -1;
    };
    ASSERT_EQ(c.set(job, "start", 1.0), 0);
    ASSERT_EQ(c.set(job, "stop", 10.0), 0);
    ASSERT_EQ(c.set(job, "dec", 1), 0);
    ASSERT_EQ(c.set(job, "lin", 0), 0); // clearing another kind keeps the decade sweep
    EXPECT_EQ(asked("dec"), 1);
    EXPECT_EQ(asked("lin"), 0);
    // Clearing the kind that is set, unlike clearing another, leaves the job without any.
    ASSERT_EQ(c.set(job, "dec", 0), 0);
    EXPECT_EQ(asked("dec"), 0);
    // No sweep kind left: refused before anything is solved.
    EXPECT_EQ(c.run(), 7);
    // The refusal comes before a plot is begun, so the front end has received nothing.
    EXPECT_TRUE(c.front_end.plots.empty());
}

TEST(AcAnalysis, RefusesFrequenciesThatCannotBeSwept) {
    struct Case {
        const char* keyword;
        double value;
        const char* message;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, negative values and NaN share one message, which names 0 whatever the value was.
    // Infinity is greater than zero and has to be caught on its own, with a message that names it.
    for (const Case& bad : {Case{"start", 0.0, "Frequency of 0 is invalid"},
                            Case{"stop", -5.0, "Frequency of 0 is invalid"},
                            Case{"start", std::nan(""), "Frequency of 0 is invalid"},
                            Case{"stop", inf, "Frequency of inf is invalid"}}) {
        SCOPED_TRACE(testing::Message() << bad.keyword << " " << bad.value);
        AnalysisCircuit c;
        JobHeader* job = c.job("AC", "AC Analysis");
        // error_text is shared by the whole program, so it is emptied for each case; otherwise the
        // message of the case before could pass for this one's.
        error_text.clear();
        EXPECT_EQ(c.set(job, bad.keyword, bad.value), 11);
        EXPECT_EQ(error_text, bad.message);
        ParamValue value{};
        // The ids of start and stop are written out here, so they have to follow the analysis's
        // parameter table if that is renumbered.
        const int id = std::string(bad.keyword) == "start" ? 4 : 5;
        EXPECT_EQ(analysis_array[job->type]->ask_param(c.circuit, job, id, &value), 0);
        // The refused value is not stored: the job, on which nothing else was set, still answers
        // 1.0.
        EXPECT_EQ(value.real, 1.0);
    }
}

} // namespace
