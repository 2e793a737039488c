// The decks of examples/ through the built tarnsim, both as a user runs them (tarnsim -b deck,
// a listing on the standard output) and as the design program does (tarnsim -u -b -r out.raw
// -e err.log deck), each against the figures its comment block states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "raw_file_check.h"
#include "simulator/devices/mems/ringing.h"
#include "tarnsim_process.h"

namespace {

// In farads per metre. The comb's rest position is compared to 1e-6 and is proportional to this
// constant, so the simulator's own value must agree with it at least that closely.
constexpr double eps0 = 8.854187e-12;
constexpr double pi = 3.141592653589793;

// Holds both runs of one deck. `real` and `scale` hand out references into `raw`, so the Example
// must outlive the vectors a test takes from it.
struct Example {
    std::string deck;
    TarnsimResult listing; // tarnsim -b deck
    TarnsimResult batch;   // the design program's run
    std::string log;
    RawFile raw;

    const PlotRecord* plot(const std::string& name) const {
        const PlotRecord* found = raw.plot(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A missing vector is recorded as a failure without stopping the test. The empty fallback is
    // static so that the returned reference stays valid.
    const std::vector<double>& real(const std::string& plot_name, const std::string& name) const {
        static const std::vector<double> none;
        const VectorRecord* v = raw_vector(plot(plot_name), name);
        EXPECT_NE(v, nullptr) << plot_name << ": " << name;
        return v ? v->real_data : none;
    }
    const std::vector<double>& scale(const std::string& plot_name) const {
        static const std::vector<double> none;
        const PlotRecord* found = plot(plot_name);
        return found && found->scale ? found->scale->real_data : none;
    }
    // `at` throws on an empty vector, so a missing operating point value ends the test instead of
    // being compared.
    double op(const std::string& name) const { return real("Operating Point", name).at(0); }
};

// Runs examples/<name> both ways in a fresh folder; `status` is the exit both must give.
Example run_example(const WorkFolder& folder, const std::string& name, int status = 0) {
    // The runs name the deck and their output files without a path, so the deck has to stand in
    // the work folder. Without the overwrite option copy_file would fail on a deck already there.
    std::filesystem::copy_file(std::filesystem::path(VELMORA_EXAMPLES) / name, folder.path() / name,
                               std::filesystem::copy_options::overwrite_existing);
    Example e;
    e.deck = file_text(folder.file(name));
    e.listing = tarnsim_run(folder, {"-b", name});
    e.batch = tarnsim_run(folder, {"-u", "-b", "-r", "out.raw", "-e", "err.log", name});
    e.log = file_text(folder.file("err.log"));
    EXPECT_EQ(e.listing.status, status) << e.listing.err;
    EXPECT_EQ(e.batch.status, status) << e.log;
    // Read whatever the exit status was: a sweep that stops with status 1 still has its finished
    // points checked from this file.
    e.raw = raw_file_read(folder.file("out.raw"));
    // The listing prints a table for every ".print" card.
    const std::pair<const char*, const char*> tables[] = {
        {"\n.print dc ", "DC transfer characteristic"},
        {"\n.print ac ", "AC Analysis"},
        {"\n.print tran ", "Transient Analysis"}};
    // The leading newline in each pattern accepts a card only at the start of a line, so one
    // quoted inside a comment line such as "* .print dc" asks for no table.
    for (const auto& [card, title] : tables) {
        if (e.deck.find(card) == std::string::npos) continue;
        EXPECT_NE(e.listing.out.find(std::string(title) + "  "), std::string::npos)
            << title << "\n"
            << e.listing.out;
    }
    return e;
}

// The magnitude of `expected` sets the tolerance, so negative expectations work. An expected value
// of zero leaves no tolerance and passes only on exact equality.
void expect_relative(double actual, double expected, double tolerance) {
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected));
}

// Times at which `v` crosses `level` upwards (or downwards), linearly interpolated.
std::vector<double> crossings(const std::vector<double>& t, const std::vector<double>& v,
                              double level, bool rising) {
    std::vector<double> at;
    for (size_t i = 1; i < v.size() && i < t.size(); i++) {
        // A sample exactly on the level counts as the arrival, not as the departure, so offsets
        // -1, 0, 1 give one upward crossing, at the middle sample. The strict test on `a` also
        // keeps b - a from being zero. Offsets -1 and 3 place the crossing a quarter of the way
        // through the step.
        const double a = v[i - 1] - level, b = v[i] - level;
        if (rising ? (a < 0.0 && b >= 0.0) : (a > 0.0 && b <= 0.0))
            at.push_back(t[i - 1] + (t[i] - t[i - 1]) * -a / (b - a));
    }
    return at;
}

// The mean over all intervals, which depends only on the first and last crossing. It needs at
// least two entries.
double period_of(const std::vector<double>& at) {
    return (at.back() - at.front()) / static_cast<double>(at.size() - 1);
}

// The frequency of the largest magnitude of a complex vector.
double peak_frequency(const PlotRecord* ac, const std::string& name) {
    // The result is a sweep point, not an interpolated maximum, so a caller's tolerance has to
    // cover the sweep's spacing. Equal magnitudes keep the lower index. A missing vector gives 0,
    // which fails the comparison with a resonance.
    const VectorRecord* v = raw_vector(ac, name);
    if (!v || !ac->scale) return 0.0;
    size_t best = 0;
    for (size_t i = 0; i < v->complex_data.size(); i++)
        if (std::hypot(v->complex_data[i].real, v->complex_data[i].imag) >
            std::hypot(v->complex_data[best].real, v->complex_data[best].imag))
            best = i;
    return ac->scale->complex_data.at(best).real;
}

TEST(ExampleRuns, RcFilter) {
    WorkFolder folder;
    const Example e = run_example(folder, "rc_filter.cir");
    EXPECT_NEAR(e.op("V(out)"), 1.0, 1e-9);
    const std::vector<double>& sweep = e.scale("DC transfer characteristic");
    const std::vector<double>& out = e.real("DC transfer characteristic", "V(out)");
    ASSERT_EQ(out.size(), 5u);
    for (size_t i = 0; i < out.size(); i++)
        EXPECT_NEAR(out[i], sweep[i], 1e-9);
    const PlotRecord* ac = e.plot("AC Analysis");
    // The corner is 1 / (2 pi RC) = 100 Hz, where the magnitude is 1 / sqrt(2). At 10 kHz the
    // frequency ratio is 100, hence the 1 + 1e4 under the root.
    EXPECT_NEAR(magnitude_near(ac, "V(out)", 100.0), 1 / std::sqrt(2.0), 1e-5);
    EXPECT_NEAR(magnitude_near(ac, "V(out)", 1e4), 1 / std::sqrt(1.0 + 1e4), 1e-6);
    const double tau = 1e3 * 1.5915494e-6;
    const PlotRecord* tran = e.plot("Transient Analysis");
    EXPECT_NEAR(value_at(tran, "V(out)", tau), 1 - std::exp(-1.0), 2e-3);
    EXPECT_NEAR(value_at(tran, "V(out)", 5 * tau), 1 - std::exp(-5.0), 2e-3);
}

TEST(ExampleRuns, Divider) {
    WorkFolder folder;
    const Example e = run_example(folder, "divider.cir");
    EXPECT_NEAR(e.op("V(out)"), 5.0, 1e-9);
    // Negative because a source's current is counted into its positive terminal, and this source
    // delivers 5 mA.
    EXPECT_NEAR(e.op("I(v1)"), -5e-3, 1e-12);
    EXPECT_NE(e.listing.out.find("\tV(out)\t5.000000e+00\n"), std::string::npos) << e.listing.out;
}

TEST(ExampleRuns, CantileverResonator) {
    WorkFolder folder;
    const Example e = run_example(folder, "cantilever_resonator.cir");
    const double E = 160e9, rho = 2330, w = 20e-6, t = 2e-6, L = 200e-6;
    const double I = w * t * t * t / 12;
    // Tip deflection per newton of a clamped beam loaded at its end: E I = 2.133e-12 N m^2 gives
    // 1.25 m/N, so 1 uN moves the tip by 1.25 um.
    const double compliance = L * L * L / (3 * E * I);
    EXPECT_NEAR(compliance * 1e-6, 1.25e-6, 1e-10);
    expect_relative(e.real("DC transfer characteristic", "Z(tip)").back(), compliance * 1e-6, 1e-9);
    // The first bending mode of a clamped-free beam; 1.8751041 is the first root of cos(x) cosh(x)
    // = -1.
    const double f1 =
        1.8751041 * 1.8751041 / (2 * pi) * std::sqrt(E * I / (rho * w * t * L * L * L * L));
    EXPECT_NEAR(f1, 66.93e3, 10.0);
    expect_relative(peak_frequency(e.plot("AC Analysis"), "Z(tip)"), f1, 1e-3);
    // The step response: its period, and swings from 0 to twice the rest position.
    const double rest = compliance * 1e-9;
    const std::vector<double>& z = e.real("Transient Analysis", "Z(tip)");
    // The swings are measured about the static deflection under the 1 nN step, 1.25 nm, so the
    // undamped peak is expected at 2.5 nm.
    const Ringing r = ringing(e.scale("Transient Analysis"), z, rest);
    ASSERT_GE(r.crossings.size(), 4u);
    expect_relative(r.period(), 1 / f1, 5e-3);
    expect_relative(*std::max_element(z.begin(), z.end()), 2 * rest, 1e-2);
}

TEST(ExampleRuns, SwitchSweptThroughPullIn) {
    WorkFolder folder;
    // The sweep is meant to run into pull-in, so both runs must exit with 1 and still leave the
    // points solved before it.
    const Example e = run_example(folder, "switch_pull_in.cir", 1);
    const double k = 5.0, g = 2e-6, A = 1e-8;
    // The spring can balance the plates only up to a travel of g / 3, which is reached at this
    // voltage. The deck's 0.1 V steps therefore solve 11.5 V, the 116th point, and fail at 11.6 V.
    EXPECT_NEAR(std::sqrt(8 * k * g * g * g / (27 * eps0 * A)), 11.57, 0.005);
    // Every point up to 11.5 V balances the spring against the plates' pull, to the relative
    // tolerance the deck sets.
    const std::vector<double>& v = e.scale("DC transfer characteristic");
    const std::vector<double>& y = e.real("DC transfer characteristic", "Y(n)");
    ASSERT_EQ(y.size(), 116u);
    EXPECT_NEAR(v.back(), 11.5, 1e-9);
    // Y is negative towards the fixed plate, so the remaining gap is g + y. At 10 V, y = -0.31 um
    // leaves 1.69 um, and both sides come to -1.55 uN. The absolute 1e-18 keeps a tolerance where
    // the deflection, and with it the relative term, vanishes.
    for (size_t i = 0; i < y.size(); i++)
        EXPECT_NEAR(k * y[i], -eps0 * A * v[i] * v[i] / (2 * (g + y[i]) * (g + y[i])),
                    1e-5 * std::fabs(k * y[i]) + 1e-18)
            << v[i];
    EXPECT_NEAR(y[100], -0.3100e-6, 0.00005e-6) << "10 V";
    // One line names the switch and the voltage; the run's failure line gives it again.
    EXPECT_EQ(count_of(e.log, "pull-in occurred for _w1 at V = 11.6: "), 1u) << e.log;
    EXPECT_NE(e.log.find("doAnalyses: pull-in occurred for _w1 at V = 11.6\n"), std::string::npos)
        << e.log;
    EXPECT_EQ(count_of(e.listing.err, "pull-in occurred for _w1 at V = 11.6: "), 1u)
        << e.listing.err;
}

TEST(ExampleRuns, CombResonator) {
    WorkFolder folder;
    const Example e = run_example(folder, "comb_resonator.cir");
    const double k = 1.0, n = 20, t = 2e-6, g = 2e-6;
    const double m = (162e-6 * 10e-6 + 20e-6 * 2e-6 * n) * t * 2330;
    // The change of capacitance per metre of sliding, two gaps to each finger. It does not depend
    // on the position, so the force V^2 / 2 * dC is constant along the travel: 20 V gives 70.8 nN,
    // and 70.8 nm on a spring of 1 N/m.
    const double dC = 2 * n * eps0 * t / g;
    expect_relative(e.op("X(n)"), -20.0 * 20.0 / 2 * dC / k, 1e-6);
    const double f0 = std::sqrt(k / m) / (2 * pi);
    EXPECT_NEAR(f0, 47.39e3, 5.0);
    const PlotRecord* ac = e.plot("AC Analysis");
    for (double f : {40e3, 45e3, 50e3}) {
        const double omega = 2 * pi * f;
        // The small-signal force is the derivative of V^2 / 2 * dC, that is 20 V * dC per volt of
        // drive. There is no damping term, so the chosen frequencies stay away from the resonance.
        // Above it the denominator is negative (about -0.113 at 50 kHz), hence the fabs.
        expect_relative(magnitude_near(ac, "X(n)", f), 20.0 * dC / std::fabs(k - m * omega * omega),
                        1e-6);
    }
    expect_relative(peak_frequency(ac, "X(n)"), f0, 1e-3);
}

TEST(ExampleRuns, ElectrostaticResonator) {
    WorkFolder folder;
    const Example e = run_example(folder, "electrostatic_resonator.cir");
    // Two guided beams hold the plate; the moving mass takes 13/35 of each beam's.
    const double E = 160e9, rho = 2330, L = 100e-6, w = 4e-6, t = 2e-6, A = 200e-6 * 200e-6;
    const double g = 2e-6, b = 1e-6, V = 5.0, v_ac = 0.01;
    // Each guided beam contributes 12 E I / L^3 = E w t^3 / L^3 = 5.12 N/m, so the pair gives
    // 10.24 N/m.
    const double k = 2 * E * w * t * t * t / (L * L * L);
    const double m = rho * A * 2e-6 + 2 * 13.0 / 35.0 * rho * L * w * t;
    // Solves spring force = electrostatic pull by fixed-point iteration from the undeflected
    // plate. At 5 V the first step gives 108 nm and the later ones settle at 122.67 nm. Each step
    // shrinks the error by about 2x / (g - x), here 0.13; the factor reaches 1 at x = g / 3, so
    // the function serves only for voltages below pull-in.
    auto balance = [&](double volts) {
        double x = 0.0;
        for (int i = 0; i < 60; i++)
            x = eps0 * A * volts * volts / (2 * k * (g - x) * (g - x));
        return x;
    };
    const double x = balance(V);
    EXPECT_NEAR(x, 122.670e-9, 0.0005e-9);
    expect_relative(e.op("Z(_r1)"), x, 1e-6);
    const std::vector<double>& bias = e.scale("DC transfer characteristic");
    const std::vector<double>& z = e.real("DC transfer characteristic", "Z(_r1)");
    ASSERT_EQ(z.size(), 11u);
    // Starts at the second point because a deflection of zero would leave expect_relative without
    // a tolerance.
    for (size_t i = 1; i < z.size(); i++)
        expect_relative(z[i], balance(bias[i]), 1e-4);

    // The pull grows as the gap closes, which acts as a negative spring: 1.34 N/m taken from the
    // 10.24 N/m. Frequency and Q must both use the difference k - ke at the biased position.
    const double ke = eps0 * A * V * V / ((g - x) * (g - x) * (g - x));
    const double f0 = std::sqrt((k - ke) / m) / (2 * pi), Q = std::sqrt((k - ke) * m) / b;
    EXPECT_NEAR(f0, 34.652e3, 0.5);
    EXPECT_NEAR(Q, 40.89, 0.005);
    // The AC response is the plate's under the force of the drive through the biased gap.
    const PlotRecord* ac = e.plot("AC Analysis");
    // The derivative of the pull with respect to voltage, times the drive amplitude; the factor 2
    // from V^2 cancels the one in the denominator.
    const double force = eps0 * A * V * v_ac / ((g - x) * (g - x));
    // Sweep points at the ends, near the half-power points f0 (1 -+ 1 / 2Q) and at the peak.
    for (double f : {33e3, 34.225e3, 34.65e3, 35.075e3, 37e3}) {
        const double omega = 2 * pi * f;
        const std::complex<double> stiffness(k - ke - m * omega * omega, omega * b);
        expect_relative(magnitude_near(ac, "Z(_r1)", f), force / std::abs(stiffness), 1e-3);
    }
    // With damping the displacement peaks slightly below f0, here by about 5 Hz. The tolerance
    // also has to take in the distance to the nearest sweep point.
    EXPECT_NEAR(peak_frequency(ac, "Z(_r1)"), f0 * std::sqrt(1 - 1 / (2 * Q * Q)), 12.5);

    // After the pulse (it ends at 22.2 us) the plate rings about its rest position: the swings
    // between upward crossings of it.
    const std::vector<double>& t_all = e.scale("Transient Analysis");
    const std::vector<double>& z_all = e.real("Transient Analysis", "Z(_r1)");
    // The index of the first sample strictly later than the pulse's end, applied to both vectors
    // so that times and positions stay paired.
    const auto after = std::upper_bound(t_all.begin(), t_all.end(), 22.2e-6) - t_all.begin();
    const std::vector<double> time(t_all.begin() + after, t_all.end());
    const std::vector<double> ring(z_all.begin() + after, z_all.end());
    Ringing r;
    r.crossings = crossings(time, ring, x, true);
    ASSERT_GE(r.crossings.size(), 15u);
    r.peak_heights.assign(r.crossings.size() - 1, 0.0);
    for (size_t i = 0; i < time.size(); i++) {
        // Counts the crossings up to this sample, so swing s lies between crossings s - 1 and s.
        // With three crossings, swings 1 and 2 fill heights 0 and 1, while 0 and 3 are the
        // incomplete ends and are skipped.
        const auto swing = std::upper_bound(r.crossings.begin(), r.crossings.end(), time[i]) -
                           r.crossings.begin();
        if (swing == 0 || swing == static_cast<std::ptrdiff_t>(r.crossings.size())) continue;
        double& height = r.peak_heights[static_cast<size_t>(swing - 1)];
        height = std::max(height, ring[i] - x);
    }
    expect_relative(1 / r.period(), f0 * std::sqrt(1 - 1 / (4 * Q * Q)), 5e-4);
    // An amplitude decays at b / (2 m), which equals pi f0 / Q: about 2660 per second here.
    expect_relative(r.decay_rate(), pi * f0 / Q, 1e-2);
}

TEST(ExampleRuns, PressureSensorBridge) {
    WorkFolder folder;
    const Example e = run_example(folder, "pressure_sensor.cir");
    const double E = 160e9, I = 20e-6 * 8e-18 / 12, L = 100e-6, xc = 15e-6;
    // The bending moment at the resistor is the pressure force on the plate times the 185 um from
    // the plate's centre. At 100 Pa that is 7.4e-10 N m, a strain of 2.60e-4 at 0.75 um from the
    // mid-plane, and dR = 0.0296. The dR in the denominator makes the bridge slightly nonlinear:
    // 25 Pa gives -18.40 mV, not a quarter of -72.81 mV.
    auto bridge = [&](double p) {
        const double M = p * 4e-8 * (L - xc + 100e-6);
        const double strain = M * (2e-6 - 0.5e-6) / 2 / (E * I);
        const double dR = (1 + 2 * 0.3 + E * 7e-10) * strain;
        return -5.0 * dR / (2 + dR);
    };
    EXPECT_NEAR(bridge(100.0), -72.81e-3, 0.005e-3);
    EXPECT_NEAR(bridge(25.0), -18.40e-3, 0.005e-3);
    expect_relative(e.op("V(o1)") - e.op("V(o2)"), bridge(100.0), 1e-6);
    const std::vector<double>& p = e.scale("DC transfer characteristic");
    const std::vector<double>& o1 = e.real("DC transfer characteristic", "V(o1)");
    const std::vector<double>& o2 = e.real("DC transfer characteristic", "V(o2)");
    ASSERT_EQ(o1.size(), 5u);
    for (size_t i = 1; i < o1.size(); i++)
        expect_relative(o1[i] - o2[i], bridge(p[i]), 1e-6);
}

TEST(ExampleRuns, GyroscopeSensesTheCoriolisForce) {
    WorkFolder folder;
    const Example e = run_example(folder, "gyroscope.cir");
    const double m = 2330 * 200e-6 * 200e-6 * 20e-6, W = 100, X0 = 1e-6;
    const double wx = std::sqrt(10 / m), wy = std::sqrt(12 / m);
    // The drive X0 cos(wx t) exerts a Coriolis force on the sense axis, which follows y'' + wy^2 y
    // = 2 W X0 wx sin(wx t). This is the amplitude of its forced part.
    const double A = 2 * W * X0 * wx / (wy * wy - wx * wx);
    EXPECT_NEAR(A, 13.65e-9, 0.005e-9);
    const std::vector<double>& t = e.scale("Transient Analysis");
    const std::vector<double>& x = e.real("Transient Analysis", "X(_r1)");
    const std::vector<double>& y = e.real("Transient Analysis", "Y(_r1)");
    // Stops here on a short run, since the loop below would pass on an empty one.
    ASSERT_GT(t.size(), 500u);
    expect_relative(1 / period_of(crossings(t, x, 0.0, true)), wx / (2 * pi), 5e-3);
    for (size_t i = 0; i < t.size(); i++) {
        EXPECT_NEAR(x[i], X0 * std::cos(wx * t[i]), 1e-2 * X0) << t[i];
        // The wy term is the free oscillation that makes the sense velocity zero at the start. The
        // two frequencies beat, so the tolerance is scaled by the largest possible sum, A (1 + wx
        // / wy), about 26 nm.
        EXPECT_NEAR(y[i], A * (std::sin(wx * t[i]) - wx / wy * std::sin(wy * t[i])),
                    2e-2 * A * (1 + wx / wy))
            << t[i];
    }
}

TEST(ExampleRuns, CmosInverter) {
    WorkFolder folder;
    const Example e = run_example(folder, "cmos_inverter.cir");
    EXPECT_NEAR(e.op("V(out)"), 1.65, 1e-9);
    const std::vector<double>& out = e.real("DC transfer characteristic", "V(out)");
    EXPECT_NEAR(out.front(), 3.3, 1e-6);
    EXPECT_NEAR(out.back(), 0.0, 1e-6);
    // The ratio gm / gds of two matched saturated transistors at 1.65 V on input and output: 2 *
    // 1.033 / (0.02 * 0.95) = 108.74.
    const double lambda = 0.02, gain = 2 * (1 + lambda * 1.65) / (lambda * (1.65 - 0.7));
    EXPECT_NEAR(gain, 108.74, 0.005);
    expect_relative(magnitude_near(e.plot("AC Analysis"), "V(out)", 1e3), gain, 1e-6);
}

TEST(ExampleRuns, RingOscillator) {
    WorkFolder folder;
    const Example e = run_example(folder, "ring_oscillator.cir");
    // u = ln(2 / (1 + exp(-5 u))) by fixed-point iteration; T = 10 u tau.
    double u = 0.69;
    for (int i = 0; i < 60; i++)
        u = std::log(2 / (1 + std::exp(-5 * u)));
    EXPECT_NEAR(u, 0.6563, 5e-5);
    // A period is ten stage delays, five stages switching twice: with tau = 10 ns, T is about 65.6
    // ns.
    const double tau = 1e6 * 10e-15, T = 10 * u * tau;
    const std::vector<double>& t = e.scale("Transient Analysis");
    const std::vector<double>& n1 = e.real("Transient Analysis", "V(n1)");
    const std::vector<double>& n2 = e.real("Transient Analysis", "V(n2)");
    std::vector<double> rises = crossings(t, n1, 1.65, true);
    ASSERT_GE(rises.size(), 4u);
    rises.erase(rises.begin()); // the start from the balanced point
    const double period = period_of(rises);
    expect_relative(period, T, 0.05);
    // n2 falls a stage delay after n1 rises.
    const std::vector<double> falls = crossings(t, n2, 1.65, false);
    // The first fall of n2 after the last rise of n1; the run has to go on long enough after that
    // rise to contain one.
    const double fall = *std::upper_bound(falls.begin(), falls.end(), rises.back());
    expect_relative(fall - rises.back(), period / 10, 0.05);
    // Half a period, 5 u tau, is too short for a node to reach the rails, so it swings between
    // about 0.12 V and 3.18 V.
    const double high = 3.3 / (1 + std::exp(-5 * u));
    // Only the second half of the samples is used, to leave out the growth from the balanced
    // start.
    const auto late = n1.begin() + static_cast<std::ptrdiff_t>(n1.size() / 2);
    EXPECT_NEAR(*std::max_element(late, n1.end()), high, 0.05);
    EXPECT_NEAR(*std::min_element(late, n1.end()), 3.3 - high, 0.05);
}

} // namespace
