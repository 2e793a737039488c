// The diode's noise generators against their closed forms through the circuit's transfer, and
// its distortion products against the Volterra series of a biased junction.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "semiconductor_bench.h"

namespace {

// Builds a diode biased through a resistor from 5 V, runs a noise or distortion analysis on it and
// compares the recorded plots with values worked out by hand. The expected values are not fixed
// numbers: each of those tests reads the diode's current, conductance or voltage back after the
// run and puts them into small-signal formulas, so the run has to come before the reads.
// Distortion formulas work in half-amplitude phasors and are scaled back to peak values just
// before comparison. The last test runs no analysis and calls the device's distortion entry
// itself.
constexpr double boltzmann = 1.3806226e-23, charge = 1.6021918e-19, room = 300.15;
constexpr char density_plot[] = "Noise Spectral Density Curves - (V^2 or A^2)/Hz";
constexpr char integrated_plot[] = "Integrated Noise - V^2 or A^2";

// in -- r1 -- a -- d1 (rs) -- 0, the source at 5 V with an AC value.
struct BiasedDiode {
    SemiconductorBench bench;
    InstanceHeader* diode = nullptr;
    InstanceHeader* source = nullptr;
    double r = 1e3;

    // A parameter passed as zero is not set at all, so the model keeps its own default. The tests
    // with rs = 0 then treat node a as the junction itself, with no inner node in their formulas.
    explicit BiasedDiode(double rs, double kf = 0.0, double cjo = 0.0) {
        ModelHeader* model = bench.model("Diode");
        if (rs) bench.set_model(model, "rs", rs);
        if (kf) bench.set_model(model, "kf", kf);
        if (cjo) bench.set_model(model, "cjo", cjo);
        source = bench.add("Vsource", "v1", {"in", "0"});
        bench.set(source, "dc", 5.0);
        bench.set(source, "ac", std::vector<double>{1.0});
        bench.set(bench.add("Resistor", "r1", {"in", "a"}), "resistance", r);
        diode = bench.add("Diode", "d1", {"a", "0"});
    }
};

TEST(DiodeNoise, GeneratorsThroughTheCircuitTransfer) {
    const double rs = 20.0, kf = 1e-14, f1 = 100.0, f2 = 1e4;
    BiasedDiode d(rs, kf);
    JobHeader* job = d.bench.job("NOISE", "Noise Analysis");
    d.bench.set_node(job, "output", "a");
    d.bench.set_node(job, "outputref", "0");
    d.bench.set_name(job, "input", "v1");
    d.bench.set(job, "lin", 1);
    d.bench.set(job, "numsteps", 4);
    d.bench.set(job, "start", f1);
    d.bench.set(job, "stop", f2);
    // Asks for the per-generator columns read below; the next test leaves this out and gets just
    // the two total spectra.
    d.bench.set(job, "ptspersum", 1);
    ASSERT_EQ(d.bench.run(), err_none);

    // Read after the run, because the closed forms need the bias the analysis itself settled on.
    const double current = d.bench.ask_real(d.diode, "id");
    const double rd = 1.0 / d.bench.ask_real(d.diode, "gd");
    const double sum = d.r + rs + rd;
    const double to_junction = d.r * rd / sum; // transfer from the junction node to a
    const double across_rs = d.r * rs / sum;   // transfer of a current across rs
    const double shot = 2.0 * charge * current * to_junction * to_junction;
    const double thermal = 4.0 * boltzmann * room / rs * across_rs * across_rs;
    // With kf = 1e-14 this is about 312 times the shot noise at 100 Hz (1e-16 against 3.2e-19 per
    // ampere) and still about 3 times at 10 kHz, so it counts over the whole band.
    auto flicker = [&](double f) { return kf * current / f * to_junction * to_junction; };

    const RecordedPlot& density = d.bench.plot(density_plot);
    const std::vector<double> id = density.column("onoise_d1_id");
    const std::vector<double> rs_noise = density.column("onoise_d1_rs");
    const std::vector<double> one_over_f = density.column("onoise_d1_1overf");
    const std::vector<double> total = density.column("onoise_d1");
    ASSERT_EQ(id.size(), density.reference.size());
    for (size_t i = 0; i < id.size(); i++) {
        SCOPED_TRACE(density.reference[i]);
        EXPECT_NEAR(id[i], shot, 1e-9 * shot);
        EXPECT_NEAR(rs_noise[i], thermal, 1e-9 * thermal);
        // The tolerance is scaled by the value at f1, the largest in the band. At f2 the density
        // is 100 times smaller, so the check there is 1e-7 relative.
        EXPECT_NEAR(one_over_f[i], flicker(density.reference[i]), 1e-9 * flicker(f1));
        EXPECT_NEAR(total[i], id[i] + rs_noise[i] + one_over_f[i], 1e-12 * total[i]);
    }

    // White noise integrates to density times band, 1/f noise to its logarithm.
    const RecordedPlot& integrated = d.bench.plot(integrated_plot);
    ASSERT_EQ(integrated.points.size(), 1u);
    auto value = [&](const char* name) { return integrated.column(name).at(0); };
    EXPECT_NEAR(value("onoise_total_d1_id"), shot * (f2 - f1), 1e-9 * shot * (f2 - f1));
    EXPECT_NEAR(value("onoise_total_d1_rs"), thermal * (f2 - f1), 1e-9 * thermal * (f2 - f1));
    // The integral of 1/f from 100 Hz to 10 kHz is ln(100), about 4.605. On a sweep this coarse,
    // joining the points by straight lines would overshoot it far beyond the tolerance.
    const double flicker_total = kf * current * to_junction * to_junction * std::log(f2 / f1);
    EXPECT_NEAR(value("onoise_total_d1_1overf"), flicker_total, 1e-9 * flicker_total);
    EXPECT_NEAR(value("onoise_total_d1"),
                value("onoise_total_d1_id") + value("onoise_total_d1_rs") +
                    value("onoise_total_d1_1overf"),
                1e-12 * value("onoise_total_d1"));
    // Referred to the input through the divider's gain.
    const double gain = (rs + rd) / sum;
    // The densities are in V^2/Hz, so the voltage gain from in to a divides twice.
    EXPECT_NEAR(value("inoise_total_d1_id"), value("onoise_total_d1_id") / (gain * gain),
                1e-9 * value("inoise_total_d1_id"));
}

TEST(DiodeNoise, WithoutSummariesNoNamesAreRegistered) {
    BiasedDiode d(0.0);
    JobHeader* job = d.bench.job("NOISE", "Noise Analysis");
    d.bench.set_node(job, "output", "a");
    d.bench.set_name(job, "input", "v1");
    d.bench.set(job, "dec", 1);
    d.bench.set(job, "numsteps", 1);
    d.bench.set(job, "start", 10.0);
    d.bench.set(job, "stop", 1e3);
    ASSERT_EQ(d.bench.run(), err_none);
    const RecordedPlot& density = d.bench.plot(density_plot);
    // The exact list is compared, so an extra per-device column fails the test as much as a
    // missing one.
    EXPECT_EQ(density.names, (std::vector<std::string>{"onoise_spectrum", "inoise_spectrum"}));
    // Shot noise and the resistor's thermal noise, both through r || rd.
    const double current = d.bench.ask_real(d.diode, "id");
    const double rd = 1.0 / d.bench.ask_real(d.diode, "gd");
    // With rs absent, both noise currents flow between node a and AC ground and meet the same
    // impedance, so their densities add before the one factor z * z.
    const double z = d.r * rd / (d.r + rd);
    const double expected = (2.0 * charge * current + 4.0 * boltzmann * room / d.r) * z * z;
    for (double v : density.column("onoise_spectrum"))
        EXPECT_NEAR(v, expected, 1e-9 * expected);
}

using Complex = std::complex<double>;

Complex at(const RecordedPlot& plot, size_t point) {
    const ComplexValue v = complex_column(plot, "a").at(point);
    return {v.real, v.imag};
}

// The junction's Taylor coefficients at its operating point.
struct Junction {
    // Coefficients of i = gd v + id2 v^2 + id3 v^3 for a small v around the bias; the factorials
    // are already divided in.
    double gd, id2, id3;
};
// Call it after the run, since gd comes from the instance. The 1e-12 is a conductance in parallel
// with the exponential; it adds to the slope but not to the higher derivatives, so it is taken off
// first. Each further derivative of the exponential divides by vt, giving the 1/2! and 1/3! terms.
Junction junction(SemiconductorBench& bench, InstanceHeader* diode) {
    const double vt = thermal_voltage(room);
    const double gd = bench.ask_real(diode, "gd");
    const double exponential = (gd - 1e-12) * vt; // csat exp(vd / vt)
    return {gd, exponential / (2 * vt * vt), exponential / (6 * vt * vt * vt)};
}

TEST(DiodeDistortion, HarmonicsOfAResistivelyBiasedJunction) {
    BiasedDiode d(0.0);
    const double a1 = 0.02;
    d.bench.set(d.source, "distof1", std::vector<double>{a1, 0.0});
    JobHeader* job = d.bench.job("DISTO", "Distortion Analysis");
    d.bench.set(job, "dec", 1);
    d.bench.set(job, "numsteps", 1);
    d.bench.set(job, "start", 1e3);
    d.bench.set(job, "stop", 1e4);
    ASSERT_EQ(d.bench.run(), err_none);
    const Junction j = junction(d.bench, d.diode);
    const double y = 1.0 / d.r + j.gd;
    // A cosine of amplitude a1 is two phasors of a1 / 2 at plus and minus f, hence the 0.5.
    // Dividing by r turns the source into a current into node a, whose admittance is y.
    const double x1 = 0.5 * a1 / d.r / y;
    const double x11 = -j.id2 * x1 * x1 / y;
    // The third harmonic has two sources: the square term mixing the fundamental with the second
    // harmonic, in two orders, and the cube of the fundamental. Nothing here stores charge, so the
    // same y serves at every frequency.
    const double x111 = -(2.0 * j.id2 * x1 * x11 + j.id3 * x1 * x1 * x1) / y;
    const RecordedPlot& second = d.bench.plot("DISTORTION - 2nd harmonic");
    const RecordedPlot& third = d.bench.plot("DISTORTION - 3rd harmonic");
    for (size_t i = 0; i < second.reference.size(); i++) {
        // The factor 2 joins the phasors at plus and minus 2f into a peak amplitude.
        EXPECT_NEAR(at(second, i).real(), 2.0 * x11, 1e-6 * std::fabs(x11));
        EXPECT_NEAR(at(second, i).imag(), 0.0, 1e-6 * std::fabs(x11));
        EXPECT_NEAR(at(third, i).real(), 2.0 * x111, 1e-6 * std::fabs(x111));
    }
}

TEST(DiodeDistortion, IntermodulationOfAResistivelyBiasedJunction) {
    BiasedDiode d(0.0);
    const double a1 = 0.02, a2 = 0.01;
    d.bench.set(d.source, "distof1", std::vector<double>{a1, 0.0});
    // Magnitude and phase in degrees. The 30 degrees make x2 complex, so a missing or misplaced
    // conjugate in the difference products shows up in the result.
    d.bench.set(d.source, "distof2", std::vector<double>{a2, 30.0});
    JobHeader* job = d.bench.job("DISTO", "Distortion Analysis");
    d.bench.set(job, "lin", 1);
    d.bench.set(job, "numsteps", 1);
    d.bench.set(job, "start", 1e3);
    d.bench.set(job, "stop", 1e3);
    d.bench.set(job, "f2overf1", 0.9);
    ASSERT_EQ(d.bench.run(), err_none);
    const Junction j = junction(d.bench, d.diode);
    const double y = 1.0 / d.r + j.gd;
    const Complex x1 = 0.5 * a1 / d.r / y;
    const Complex x2 = std::polar(0.5 * a2, 30.0 * M_PI / 180.0) / d.r / y;
    const Complex x11 = -j.id2 * x1 * x1 / y;
    // Holds half of the component at f1 + f2, since squaring x1 + x2 gives 2 x1 x2. The 4.0 in the
    // table below supplies that 2 and the 2 for the peak value; the difference product works the
    // same way.
    const Complex sum = -j.id2 * x1 * x2 / y;
    const Complex difference = -j.id2 * x1 * std::conj(x2) / y;
    // Holds a third of the component at 2f1 - f2, which the factor 6.0 below makes up as 3 times
    // 2. The 4.0 before x1 * difference is 2 for the two orders of the product and 2 because
    // difference is itself a half.
    const Complex im3 = -(3.0 * j.id3 * x1 * x1 * std::conj(x2) +
                          j.id2 * (2.0 * std::conj(x2) * x11 + 4.0 * x1 * difference)) /
                        3.0 / y;
    const struct {
        const char* plot;
        Complex expected;
    } products[] = {{"DISTORTION - IM: f1+f2", 4.0 * sum},
                    {"DISTORTION - IM: f1-f2", 4.0 * difference},
                    {"DISTORTION - IM: 2f1-f2", 6.0 * im3}};
    for (const auto& p : products) {
        SCOPED_TRACE(p.plot);
        const Complex v = at(d.bench.plot(p.plot), 0);
        EXPECT_NEAR(v.real(), p.expected.real(), 1e-6 * std::abs(p.expected));
        EXPECT_NEAR(v.imag(), p.expected.imag(), 1e-6 * std::abs(p.expected));
    }
}

TEST(DiodeDistortion, DepletionChargeAddsAQuadratureSecondHarmonic) {
    const double cjo = 1e-9, vj = 1.0, m = 0.5;
    BiasedDiode d(0.0, 0.0, cjo);
    const double a1 = 0.02, f = 1e5;
    d.bench.set(d.source, "distof1", std::vector<double>{a1, 0.0});
    JobHeader* job = d.bench.job("DISTO", "Distortion Analysis");
    d.bench.set(job, "lin", 1);
    d.bench.set(job, "numsteps", 1);
    d.bench.set(job, "start", f);
    d.bench.set(job, "stop", f);
    ASSERT_EQ(d.bench.run(), err_none);
    const Junction j = junction(d.bench, d.diode);
    const double vd = d.bench.ask_real(d.diode, "vd");
    const double fc_vj = 0.5 * vj;
    ASSERT_GT(vd, fc_vj) << "forward biased beyond the break point";
    // Beyond fc_vj the depletion capacitance continues as a straight line in vd. With these values
    // it is cjo / 0.3536 * (0.25 + 0.5 vd), about 1.7 nF at vd = 0.7 V.
    const double cap = cjo / std::pow(0.5, 1.5) * (1.0 - 0.5 * 1.5 + m * vd / vj);
    // Half the slope of that line, the coefficient of v^2 in the charge: about 0.707 nF/V,
    // whatever vd is. This holds only past the break point, which is why the assertion above stops
    // the test otherwise.
    const double q2 = cjo * m / (2.0 * vj * std::pow(0.5, 1.5));
    const double w = 2 * M_PI * f;
    auto y = [&](double omega) { return Complex(1.0 / d.r + j.gd, omega * cap); };
    const Complex x1 = 0.5 * a1 / d.r / y(w);
    // The v^2 part of the charge oscillates at 2w, so its current is j 2w q2 x1^2, in quadrature
    // with the conductive part. The response must likewise use the admittance at 2w, not at w.
    const Complex current = (j.id2 + Complex(0.0, 2.0 * w * q2)) * x1 * x1;
    const Complex expected = -2.0 * current / y(2.0 * w);
    const Complex v = at(d.bench.plot("DISTORTION - 2nd harmonic"), 0);
    EXPECT_NEAR(v.real(), expected.real(), 1e-6 * std::abs(expected));
    EXPECT_NEAR(v.imag(), expected.imag(), 1e-6 * std::abs(expected));
}

TEST(DiodeDistortion, OtherModesAreRefused) {
    SemiconductorBench bench;
    bench.add("Diode", "d1", {"a", "0"});
    ASSERT_EQ(bench.setup(), err_none);
    // The entry is called through the device table, so the mode values are the test's own choice
    // and not those an analysis would pass.
    const DeviceTable& table = *device_array[bench.model("Diode")->type];
    for (int mode : {0, 2, 3, 9})
        EXPECT_EQ(table.distortion(mode, bench.model("Diode"), bench.circuit), err_bad_param);
}

} // namespace
