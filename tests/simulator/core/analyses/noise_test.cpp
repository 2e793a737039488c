// The noise analysis on resistive dividers: the thermal noise densities of the resistors at the
// output and referred to the input against 4kTR, their integrals, the sweeps and summary points,
// pause and resume, refused inputs and the step integral.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis_circuit.h"
#include "job_values.h"
#include "simulator/core/analyses/noise.h"

namespace {

// Boltzmann's constant in J/K. It differs from the exact SI value 1.380649e-23 by about 2 parts in
// 100000, far more than the 1e-9 tolerances below, so it must stay equal to the constant the
// simulator computes with.
constexpr double boltzmann = 1.3806226e-23;
// 27 degrees Celsius in kelvin. No test sets a temperature, so the expected values hold only while
// the circuits run at this one.
constexpr double temperature = 300.15;
// Voltage noise density per ohm, about 1.6576e-20 V^2/Hz. Multiplying by a resistance gives a
// thermal voltage density, dividing by it a current density.
constexpr double four_kt = 4.0 * boltzmann * temperature;
// Plots are looked up by these exact titles, so a change of wording in the analysis has to be made
// here too.
constexpr char density_plot[] = "Noise Spectral Density Curves - (V^2 or A^2)/Hz";
constexpr char integrated_plot[] = "Integrated Noise - V^2 or A^2";

// in -- r1 -- out -- r2 -- 0, driven by v1 (ac 1 unless `ac` is false).
void divider(AnalysisCircuit& c, double r1, double r2, bool ac = true) {
    InstanceHeader* v = c.add("Vsource", "v1", {"in", "0"});
    c.set(v, "dc", 0.0);
    // With ac false the parameter is never given at all, rather than given as zero; RefusedInputs
    // relies on that.
    if (ac) c.set(v, "ac", std::vector<double>{1.0});
    c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", r1);
    c.set(c.add("Resistor", "r2", {"out", "0"}), "resistance", r2);
}

// Sets up a job with output v(out, 0). The type is the keyword of the sweep flag: dec, oct or lin.
// With pts_per_sum at 0 the plots hold just the totals, without vectors for the single generators.
// The checks are EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value. The job is returned so that a test can alter it before running.
JobHeader* noise_job(AnalysisCircuit& c, const char* type, int steps, double start, double stop,
                     int pts_per_sum = 0, const char* input = "v1") {
    JobHeader* job = c.job("NOISE", "Noise Analysis");
    EXPECT_EQ(set_node(c, job, "output", "out"), 0);
    EXPECT_EQ(set_node(c, job, "outputref", "0"), 0);
    EXPECT_EQ(set_name(c, job, "input", input), 0);
    EXPECT_EQ(set_flag(c, job, type), 0);
    EXPECT_EQ(c.set(job, "numsteps", steps), 0);
    EXPECT_EQ(c.set(job, "start", start), 0);
    EXPECT_EQ(c.set(job, "stop", stop), 0);
    EXPECT_EQ(c.set(job, "ptspersum", pts_per_sum), 0);
    return job;
}

// Thermal noise is flat over frequency, so one number is expected at each sweep point. At the
// output that is 4kT * 750, about 1.243e-17 V^2/Hz; referred to the input it is divided by 0.75^2
// = 0.5625, giving about 2.210e-17.
TEST(NoiseAnalysis, DividerThermalNoiseAndItsIntegral) {
    AnalysisCircuit c;
    divider(c, 1e3, 3e3);
    noise_job(c, "lin", 10, 1e3, 10e3);
    ASSERT_EQ(c.run(), 0);

    // The source shorts the input: the output sees r1 || r2; the gain is r2 / (r1 + r2).
    const double parallel = 750.0;
    // This is a voltage gain, while the densities are in V^2/Hz, so it enters squared wherever
    // noise is referred to the input.
    const double gain = 0.75;
    const RecordedPlot& density = c.plot(density_plot);
    EXPECT_EQ(density.reference_name, "frequency");
    EXPECT_EQ(density.reference_vector_type, 2);
    EXPECT_EQ(density.data_type, param_real);
    EXPECT_TRUE(density.ended);
    ASSERT_EQ(density.names, (std::vector<std::string>{"onoise_spectrum", "inoise_spectrum"}));
    // 1 kHz to 10 kHz in steps of 9 kHz / 11.
    ASSERT_EQ(density.reference.size(), 12u);
    for (size_t i = 0; i < density.reference.size(); i++)
        EXPECT_NEAR(density.reference[i], 1e3 + i * 9e3 / 11.0, 1e-6);
    for (double value : density.column("onoise_spectrum"))
        EXPECT_NEAR(value, four_kt * parallel, 1e-9 * four_kt * parallel);
    for (double value : density.column("inoise_spectrum"))
        EXPECT_NEAR(value, four_kt * parallel / (gain * gain), 1e-9 * four_kt * parallel);

    const RecordedPlot& total = c.plot(integrated_plot);
    EXPECT_EQ(total.reference_name, "");
    EXPECT_TRUE(total.ended);
    ASSERT_EQ(total.names, (std::vector<std::string>{"onoise_total", "inoise_total"}));
    ASSERT_EQ(total.points.size(), 1u);
    // Stop minus start, 10 kHz - 1 kHz. As the density is flat, its integral is simply density
    // times bandwidth, about 1.119e-13 V^2 at the output.
    const double band = 9e3;
    EXPECT_NEAR(total.points[0][0], four_kt * parallel * band, 1e-9 * four_kt * parallel * band);
    EXPECT_NEAR(total.points[0][1], four_kt * parallel * band / (gain * gain),
                1e-9 * four_kt * parallel * band);
}

// With a summary every point the resistors' own vectors come first: each generator's share is
// 4kT/R times the square of the transfer r1 || r2 from its current to the output.
TEST(NoiseAnalysis, PerGeneratorVectors) {
    AnalysisCircuit c;
    divider(c, 1e3, 3e3);
    noise_job(c, "dec", 1, 100.0, 1e3, 1);
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& density = c.plot(density_plot);
    // The generators come in the reverse of the order in which divider() adds the resistors, r2
    // before r1. The numeric indices below depend on this order.
    ASSERT_EQ(density.names, (std::vector<std::string>{"onoise_r2", "onoise_r1", "onoise_spectrum",
                                                       "inoise_spectrum"}));
    ASSERT_EQ(density.points.size(), 2u);
    const double transfer = 750.0 * 750.0;
    // Column 1 is r1, contributing 4kT * 562.5; column 0 is r2, contributing 4kT * 187.5. Together
    // they make the 4kT * 750 of the whole divider.
    EXPECT_NEAR(density.points[1][1], four_kt / 1e3 * transfer, 1e-9 * four_kt * transfer);
    EXPECT_NEAR(density.points[1][0], four_kt / 3e3 * transfer, 1e-9 * four_kt * transfer);

    const RecordedPlot& total = c.plot(integrated_plot);
    ASSERT_EQ(total.names,
              (std::vector<std::string>{"onoise_total_r2", "inoise_total_r2", "onoise_total_r1",
                                        "inoise_total_r1", "onoise_total", "inoise_total"}));
    ASSERT_EQ(total.points.size(), 1u);
    const std::vector<double>& values = total.points[0];
    // The generators are uncorrelated, so their powers add: the output shares at 0 and 2 sum to
    // the total at 4, and the input shares at 1 and 3 to the total at 5.
    EXPECT_NEAR(values[0] + values[2], values[4], 1e-12 * values[4]);
    EXPECT_NEAR(values[1] + values[3], values[5], 1e-12 * values[5]);
    // 900 is the bandwidth in Hz of the sweep from 100 Hz to 1 kHz.
    EXPECT_NEAR(values[2], four_kt / 1e3 * transfer * 900.0, 1e-9 * values[2]);
}

// Both ends of a sweep are counted: three decades at 10 steps give 3 * 10 + 1 = 31 points, and
// three octaves at 2 steps give 3 * 2 + 1 = 7. A sweep of a single frequency has no band to
// integrate over, so it leaves no integrated plot.
TEST(NoiseAnalysis, SweepPointsAndSummarySteps) {
    struct Case {
        const char* type;
        int steps;
        double start, stop;
        // When nonzero, only each pts_per_sum-th step is recorded in the density plot, counted
        // from step 0, and the two resistors add their own vectors.
        int pts_per_sum;
        size_t points;
        bool integrated;
    };
    const Case cases[] = {
        {"dec", 10, 1e3, 1e6, 0, 31, true},
        {"oct", 2, 1e3, 8e3, 0, 7, true},
        {"dec", 10, 1e3, 1e3, 0, 1, false},
        {"dec", 10, 1e3, 1e6, 5, 7, true}, // steps 0, 5, ..., 30
        {"dec", 0, 1e3, 1e4, 0, 2, true},  // no steps count as one per decade
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.type) + " " + std::to_string(test.steps));
        AnalysisCircuit c;
        divider(c, 1e3, 1e3);
        noise_job(c, test.type, test.steps, test.start, test.stop, test.pts_per_sum);
        ASSERT_EQ(c.run(), 0);
        const RecordedPlot& density = c.plot(density_plot);
        EXPECT_EQ(density.reference.size(), test.points);
        EXPECT_EQ(density.names.size(), test.pts_per_sum ? 4u : 2u);
        if (test.pts_per_sum) {
            // The second recorded point is step 5 of 10 per decade, half a decade above the start:
            // 1 kHz * 10^0.5, about 3162.28 Hz.
            EXPECT_NEAR(density.reference[1], test.start * std::pow(10.0, 0.5), 1e-6);
        }
        EXPECT_EQ(c.front_end.plots.size(), test.integrated ? 2u : 1u);
    }
}

// The integral is accumulated from step to step, so a pause must preserve both the running sums
// and the previous point's values. Losing either would change the total compared at the end.
TEST(NoiseAnalysis, PauseAndResumeGiveTheUninterruptedIntegral) {
    double uninterrupted = 0.0;
    {
        AnalysisCircuit c;
        divider(c, 1e3, 3e3);
        noise_job(c, "dec", 10, 1e3, 1e5);
        ASSERT_EQ(c.run(), 0);
        uninterrupted = c.plot(integrated_plot).points.at(0).at(0);
    }
    AnalysisCircuit c;
    divider(c, 1e3, 3e3);
    noise_job(c, "dec", 10, 1e3, 1e5);
    // Stops the run inside the sweep, which has 2 * 10 + 1 = 21 points in all.
    c.front_end.pause_after_points = 7;
    ASSERT_EQ(c.run(), -1);
    // Only the density plot exists and it is still open, since the integrated plot is not begun
    // until the sweep has finished.
    ASSERT_EQ(c.front_end.plots.size(), 1u);
    EXPECT_FALSE(c.front_end.plots[0].ended);
    // Turns the pause off; the resumed run then goes through to the end.
    c.front_end.pause_after_points = -1;
    ASSERT_EQ(c.resume(), 0);
    // Resuming carries on in the open density plot. A restarted one would make three plots here,
    // and the 21 points below would not be found in one piece.
    ASSERT_EQ(c.front_end.plots.size(), 2u);
    const RecordedPlot& density = c.plot(density_plot);
    EXPECT_TRUE(density.ended);
    EXPECT_EQ(density.reference.size(), 21u);
    EXPECT_NEAR(c.plot(integrated_plot).points.at(0).at(0), uninterrupted, 1e-9 * uninterrupted);
}

TEST(NoiseAnalysis, RefusedInputs) {
    {
        AnalysisCircuit c;
        divider(c, 1e3, 1e3, false);
        noise_job(c, "dec", 10, 1e3, 1e4);
        EXPECT_EQ(c.run(), err_no_ac_input);
        EXPECT_EQ(error_text, "noise input source has no AC value");
        // The source is checked before output begins, so a refused run leaves no empty plot
        // behind.
        EXPECT_TRUE(c.front_end.plots.empty());
    }
    {
        AnalysisCircuit c;
        divider(c, 1e3, 1e3);
        // A current source is held to the same rule as a voltage source: a dc value alone does not
        // make it a noise input.
        c.set(c.add("Isource", "i1", {"out", "0"}), "dc", 0.0);
        noise_job(c, "dec", 10, 1e3, 1e4, 0, "i1");
        EXPECT_EQ(c.run(), err_no_ac_input);
    }
    {
        AnalysisCircuit c;
        divider(c, 1e3, 1e3);
        // noise_job() expects the unknown name to be accepted when it is set; it is looked up only
        // when the analysis runs.
        noise_job(c, "dec", 10, 1e3, 1e4, 0, "vmissing");
        EXPECT_EQ(c.run(), err_not_found);
        ASSERT_FALSE(c.front_end.reports.empty());
        EXPECT_EQ(c.front_end.reports.back().severity, severity_warning);
        EXPECT_EQ(c.front_end.reports.back().message, "Noise input source vmissing not in circuit");
    }
    {
        AnalysisCircuit c;
        JobHeader* job = c.job("NOISE", "Noise Analysis");
        for (const char* keyword : {"start", "stop"}) {
            // Cleared on each pass so that the message left by start cannot satisfy the check for
            // stop.
            error_text.clear();
            EXPECT_EQ(c.set(job, keyword, 0.0), err_param_value);
            EXPECT_EQ(error_text, "Frequency of 0 is invalid");
            // After a refused zero the frequency reads back as 1 Hz, so the job never holds a
            // zero, whose logarithm the sweep could not use.
            EXPECT_EQ(job_ask(c, job, keyword).real, 1.0);
        }
        EXPECT_EQ(c.set(job, "stop", 5e3), 0);
        EXPECT_EQ(job_ask(c, job, "stop").real, 5e3);
        // Naming the flag selects the sweep type even with a value of 0.
        EXPECT_EQ(set_flag(c, job, "oct", 0), 0);
        EXPECT_EQ(job_ask(c, job, "oct").integer, 1);
        EXPECT_EQ(job_ask(c, job, "dec").integer, 0);
        ParamValue value{};
        EXPECT_EQ(c.front_end.sim->job_set_param(c.circuit, job, 99, &value), err_bad_param);
    }
}

// Between two points the density is taken as a power of frequency, a straight line on log-log
// axes. The three cases have exponents 0, -1 and 1. The exponent -1 needs a logarithm, because
// f^(n+1)/(n+1) would divide by zero there.
TEST(NoiseAnalysis, StepIntegralOfFlatAndOneOverFDensities) {
    NoiseData data;
    // No sweep fills the structure here, so the linear and logarithmic fields are set by hand and
    // must describe the same step.
    data.freq = 2e3;
    data.last_freq = 1e3;
    data.delta_freq = 1e3;
    data.ln_freq = std::log(2e3);
    data.ln_last_freq = std::log(1e3);
    data.delta_ln_freq = data.ln_freq - data.ln_last_freq;
    const double flat = 3e-16;
    EXPECT_NEAR(noise_step_integral(flat, std::log(flat), std::log(flat), &data), flat * 1e3,
                1e-12 * flat * 1e3);
    // A density proportional to 1/f: d(1 kHz) = 1e-14, d(2 kHz) = 5e-15.
    const double expected = 1e-14 * 1e3 * std::log(2.0);
    // The arguments are the density at the new frequency, its logarithm, then the logarithm of the
    // density at the previous one. The result is 1e-11 * ln 2, about 6.93e-12; a trapezoid would
    // give 7.5e-12 and fail.
    EXPECT_NEAR(noise_step_integral(5e-15, std::log(5e-15), std::log(1e-14), &data), expected,
                1e-9 * expected);
    // A density rising as f: the integral of k f from 1 kHz to 2 kHz.
    const double k = 1e-18;
    EXPECT_NEAR(noise_step_integral(k * 2e3, std::log(k * 2e3), std::log(k * 1e3), &data),
                k * (4e6 - 1e6) / 2.0, 1e-9 * k * 1.5e6);
}

// A resistor that the input does not reach: the gain is 0 and |H|^2 is floored at 1e-20.
TEST(NoiseAnalysis, ZeroGainUsesTheFloor) {
    AnalysisCircuit c;
    divider(c, 1e3, 1e3);
    c.set(c.add("Resistor", "r3", {"x", "0"}), "resistance", 2e3);
    JobHeader* job = noise_job(c, "dec", 1, 1e3, 1e3);
    // Replaces the output node that noise_job() set; x is connected to nothing but r3, so neither
    // v1 nor the divider's noise reaches it.
    ASSERT_EQ(set_node(c, job, "output", "x"), 0);
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& density = c.plot(density_plot);
    ASSERT_EQ(density.points.size(), 1u);
    EXPECT_NEAR(density.points[0][0], four_kt * 2e3, 1e-9 * four_kt * 2e3);
    // Dividing by the floor of 1e-20 multiplies the output density by 1e20, which keeps the
    // input-referred value finite.
    EXPECT_NEAR(density.points[0][1], four_kt * 2e3 * 1e20, 1e-9 * four_kt * 2e3 * 1e20);
}

// A closed switch makes the thermal noise of its on resistance, like a resistor.
TEST(NoiseAnalysis, ClosedSwitchNoiseIsThatOfItsOnResistance) {
    AnalysisCircuit c;
    InstanceHeader* v = c.add("Vsource", "v1", {"in", "0"});
    c.set(v, "dc", 0.0);
    c.set(v, "ac", std::vector<double>{1.0});
    c.set(c.add("Resistor", "r1", {"in", "out"}), "resistance", 1e3);
    // 2 V on the control nodes is above the threshold of 1 V set below, which closes the switch.
    c.set(c.add("Vsource", "vc", {"ctl", "0"}), "dc", 2.0);
    InstanceHeader* s = c.add("Switch", "s1", {"out", "0", "ctl", "0"});
    const DeviceTable& table = *device_array[s->model->type];
    // vt and ron belong to the switch's model, not to the instance, and the setter takes numeric
    // ids, so each keyword is first looked up in the device's parameter table. An on resistance of
    // 3 kohm puts the switch in the place of r2 in the earlier divider.
    for (auto [keyword, value] : {std::pair{"vt", 1.0}, std::pair{"ron", 3e3}})
        for (int i = 0; i < *table.model_param_count; i++)
            if (std::string(table.model_params[i].keyword) == keyword) {
                ParamValue real{};
                real.type = param_real;
                real.real = value;
                ASSERT_EQ(c.front_end.sim->model_set_param(c.circuit, s->model,
                                                           table.model_params[i].id, &real),
                          0);
            }
    // A summary every point is needed for the onoise_s1 vector to exist; one frequency is enough
    // because the noise is flat.
    noise_job(c, "dec", 1, 1e3, 1e3, 1);
    ASSERT_EQ(c.run(), 0);
    const RecordedPlot& density = c.plot(density_plot);
    const double transfer = 750.0 * 750.0;
    EXPECT_NEAR(density.column("onoise_s1").at(0), four_kt / 3e3 * transfer,
                1e-9 * four_kt * transfer);
    EXPECT_NEAR(density.column("onoise_spectrum").at(0), four_kt * 750.0, 1e-9 * four_kt * 750.0);
}

} // namespace
