// The bipolar transistor: operating points and beta against the Gummel-Poon closed forms, the
// small-signal model in AC, temperature, limiting, stamps against the residual, and parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "semiconductor_bench.h"
#include "simulator/core/passes.h"

namespace {

// Checks the simulated transistor against a small reference model kept beside the tests. One
// parameter set goes two ways: bjt_model writes it into the device model, and gummel_poon turns it
// into the currents expected at the same junction voltages. A test builds its own bench, adds
// devices and values, then either calls setup before an operating point or a single load, or adds
// an analysis job and calls run. Results are read back from the instance, the solution or the
// recorded plot. Polarity loops mirror the applied voltages for pnp and keep the npn expectation.
// The constant is 27 degrees Celsius in kelvin.
constexpr double room = 300.15;

// Zero in vaf, var, ikf or ikr means the effect is absent, not an infinite slope or roll-off:
// gummel_poon drops the term and bjt_model leaves the keyword unset. Zero in ise or isc simply
// makes that leakage current vanish.
struct GummelPoon {
    double is = 1e-16, bf = 100, nf = 1, vaf = 0, ikf = 0, ise = 0, ne = 1.5;
    double br = 1, nr = 1, var = 0, ikr = 0, isc = 0, nc = 2;
};

// Both currents count as positive into the terminal of an npn, so a reverse-biased or
// reverse-active device can give negative values.
struct Currents {
    double ic, ib;
};

// The transport model's collector and base currents (both junctions above -5 n vt).
Currents gummel_poon(const GummelPoon& p, double vbe, double vbc, double vt = thermal_voltage(room),
                     double gmin = 1e-12) {
    // The gmin term has to be here because the comparisons are tight: at vbc = -4.3 it adds about
    // 4e-12 A, which against a collector current near 6e-5 A is well above a relative tolerance of
    // 1e-9.
    const double cbe = p.is * (std::exp(vbe / (p.nf * vt)) - 1.0) + gmin * vbe;
    const double cbc = p.is * (std::exp(vbc / (p.nr * vt)) - 1.0) + gmin * vbc;
    // The leakage diodes have their own emission coefficients and no gmin term, and they are not
    // divided by the base charge below.
    const double cben = p.ise * (std::exp(vbe / (p.ne * vt)) - 1.0);
    const double cbcn = p.isc * (std::exp(vbc / (p.nc * vt)) - 1.0);
    // Early effect: with vaf = 50, vbe = 0.7 and vce = 10, vbc is -9.3, so q1 = 1 / 1.186 and the
    // transport current grows by 18.6 percent.
    const double q1 = 1.0 / (1.0 - (p.vaf ? vbc / p.vaf : 0.0) - (p.var ? vbe / p.var : 0.0));
    // High injection: is = 1e-15 and ikf = 1e-3 at vbe = 0.8 give cbe of about 27 mA, so q2 is
    // about 27 and qb about 5.7, which cuts the collector current to roughly 4.7 mA.
    const double q2 = (p.ikf ? cbe / p.ikf : 0.0) + (p.ikr ? cbc / p.ikr : 0.0);
    const double qb = p.ikf || p.ikr ? q1 * (1.0 + std::sqrt(1.0 + 4.0 * q2)) / 2.0 : q1;
    // Only the transport part is divided by qb. The base current is not, so beta falls as qb
    // rises. The cbc / br and cbcn terms leave the collector and enter the base with the same
    // size, so they cancel in the emitter current.
    return {(cbe - cbc) / qb - cbc / p.br - cbcn, cbe / p.bf + cben + cbc / p.br + cbcn};
}

// Sets the model from the same numbers the closed form uses, so the two cannot drift apart.
// Polarity is the one thing the closed form does not know; callers handle it by mirroring
// voltages.
ModelHeader* bjt_model(SemiconductorBench& bench, const GummelPoon& p, bool pnp = false) {
    ModelHeader* model = bench.model("BJT");
    if (pnp) bench.set_model(model, "pnp", 1.0);
    const struct {
        const char* keyword;
        double value;
    } values[] = {{"is", p.is},   {"bf", p.bf},   {"nf", p.nf}, {"vaf", p.vaf}, {"ikf", p.ikf},
                  {"ise", p.ise}, {"ne", p.ne},   {"br", p.br}, {"nr", p.nr},   {"var", p.var},
                  {"ikr", p.ikr}, {"isc", p.isc}, {"nc", p.nc}};
    // A zero is not passed on, so the device model falls back on its own default for that keyword;
    // an explicit zero would test the handling of a given value instead.
    for (const auto& v : values)
        if (v.value) bench.set_model(model, v.keyword, v.value);
    return model;
}

// A voltage source's current is an extra unknown of the circuit, named after the source. It comes
// back with the opposite sign to the current the source delivers, hence the minus signs where it
// is compared.
double branch_current(SemiconductorBench& bench, const char* source) {
    return bench.solution(bench.unknown(std::string(source) + "#branch"));
}

// Voltage sources hold base and collector, the emitter is grounded and no series resistance is
// given, so the junction voltages are exactly those of the case. That is what allows a relative
// tolerance of 1e-9 on exponential currents.
TEST(Bjt, OperatingPointAndBetaFollowTheGummelPoonForms) {
    struct Case {
        const char* name;
        GummelPoon p;
        double vbe, vce;
    } cases[] = {
        {"ideal forward", {}, 0.7, 5.0},
        {"forward Early voltage", {.vaf = 50}, 0.7, 10.0},
        {"both Early voltages", {.vaf = 50, .var = 5}, 0.72, 3.0},
        {"high-injection roll-off", {.is = 1e-15, .ikf = 1e-3}, 0.8, 5.0},
        {"reverse roll-off", {.is = 1e-15, .ikr = 1e-4}, 0.3, -0.5},
        {"base-emitter leakage", {.ise = 1e-13, .ne = 2}, 0.55, 5.0},
        {"saturation", {.isc = 1e-14}, 0.75, 0.1},
        {"reverse active", {.br = 2, .nr = 1.1}, -0.3, -1.0},
    };
    // The cases cover forward, saturated and reverse operation. For reverse roll-off, vbe = 0.3
    // and vce = -0.5 put vbc at 0.8, so the collector junction is the one driven into high
    // injection.
    for (const Case& c : cases) {
        for (bool pnp : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pnp ? ", pnp" : ", npn"));
            // The sources are mirrored for pnp while the expectation stays in npn terms, so this
            // also checks that the instance reports its currents in the model's own polarity.
            const double type = pnp ? -1.0 : 1.0;
            SemiconductorBench bench;
            bjt_model(bench, c.p, pnp);
            InstanceHeader* q = bench.add("BJT", "q1", {"c", "b", "0", "0"});
            bench.set(bench.add("Vsource", "vb", {"b", "0"}), "dc", type * c.vbe);
            bench.set(bench.add("Vsource", "vc", {"c", "0"}), "dc", type * c.vce);
            ASSERT_EQ(bench.setup(), err_none);
            ASSERT_EQ(bench.operating_point(), err_none);
            const Currents expected = gummel_poon(c.p, c.vbe, c.vbe - c.vce);
            const double ic = bench.asked(q, "ic"), ib = bench.ask_real(q, "ib");
            // The small absolute part of the tolerance keeps the check meaningful when the
            // expected current is close to zero.
            EXPECT_NEAR(ic, expected.ic, 1e-9 * std::fabs(expected.ic) + 1e-18);
            EXPECT_NEAR(ib, expected.ib, 1e-9 * std::fabs(expected.ib) + 1e-18);
            EXPECT_NEAR(ic / ib, expected.ic / expected.ib,
                        1e-6 * std::fabs(expected.ic / expected.ib));
            // Terminal currents are counted into the device, so the emitter must carry away what
            // collector and base bring in; the grounded substrate adds nothing at DC here.
            EXPECT_NEAR(bench.ask_real(q, "ie"), -ic - ib, 1e-18);
            // The sources deliver the terminal currents, in the real polarity of the device.
            EXPECT_NEAR(branch_current(bench, "vc"), -type * ic, 1e-9 * std::fabs(ic) + 1e-18);
            EXPECT_NEAR(branch_current(bench, "vb"), -type * ib, 1e-9 * std::fabs(ib) + 1e-18);
        }
    }
}

// vcc -- rc -- c, b driven through rb by vin, e to ground through re: series resistances become
// internal nodes and the converged currents satisfy the circuit's own laws.
TEST(Bjt, CommonEmitterStageWithSeriesResistances) {
    // The junction voltages now come out of the iteration instead of being forced by sources, so
    // the tolerances are around 1e-3 rather than 1e-9.
    SemiconductorBench bench;
    const GummelPoon p{.is = 1e-15, .bf = 150, .vaf = 80, .ikf = 0.05};
    ModelHeader* model = bjt_model(bench, p);
    bench.set_model(model, "rb", 100.0);
    bench.set_model(model, "rc", 10.0);
    bench.set_model(model, "re", 2.0);
    // The emitter has its own node because the model's re of 2 ohms sits inside the device, in
    // series with the 100 ohm resistor outside.
    InstanceHeader* q = bench.add("BJT", "q1", {"c", "b", "e", "0"});
    bench.set(bench.add("Vsource", "vcc", {"vcc", "0"}), "dc", 10.0);
    bench.set(bench.add("Vsource", "vin", {"in", "0"}), "dc", 1.0);
    bench.set(bench.add("Resistor", "rl", {"vcc", "c"}), "resistance", 2e3);
    bench.set(bench.add("Resistor", "rs", {"in", "b"}), "resistance", 10e3);
    bench.set(bench.add("Resistor", "rem", {"e", "0"}), "resistance", 100.0);
    ASSERT_EQ(bench.setup(), err_none);
    ASSERT_EQ(bench.operating_point(), err_none);

    auto v = [&](const char* node) { return bench.solution(bench.unknown(node)); };
    const double ic = bench.asked(q, "ic"), ib = bench.ask_real(q, "ib");
    // The external resistors measure the terminal currents independently of what the device
    // reports.
    EXPECT_NEAR((10.0 - v("c")) / 2e3, ic, 2e-3 * ic);
    EXPECT_NEAR((1.0 - v("b")) / 10e3, ib, 2e-3 * ib);
    EXPECT_NEAR(v("e") / 100.0, ic + ib, 2e-3 * (ic + ib));
    // Each series resistance carries its terminal current.
    EXPECT_NEAR(v("c") - v("q1#collector"), 10.0 * ic, 2e-3 * 10.0 * ic);
    EXPECT_NEAR(v("b") - v("q1#base"), 100.0 * ib, 2e-3 * 100.0 * ib);
    EXPECT_NEAR(v("q1#emitter") - v("e"), 2.0 * (ic + ib), 2e-3 * 2.0 * (ic + ib));
    // The intrinsic transistor follows the closed form at its internal voltages.
    const double vbe = v("q1#base") - v("q1#emitter"), vbc = v("q1#base") - v("q1#collector");
    // The internal nodes must be used: an error of 1 mV in vbe changes the exponential by about 4
    // percent, far more than the tolerance below.
    const Currents expected = gummel_poon(p, vbe, vbc);
    EXPECT_NEAR(ic, expected.ic, 1e-3 * expected.ic);
    EXPECT_NEAR(ib, expected.ib, 1e-3 * expected.ib);
}

// The base is held by the AC source and the emitter by ground, so the charges from cje and tf do
// not reach the output. The expected gain needs just gm, go, the load and cmu.
TEST(Bjt, AcGainOfACommonEmitterStage) {
    SemiconductorBench bench;
    ModelHeader* model = bjt_model(bench, {.vaf = 60});
    bench.set_model(model, "cjc", 1e-12);
    bench.set_model(model, "cje", 2e-12);
    bench.set_model(model, "tf", 1e-10);
    InstanceHeader* q = bench.add("BJT", "q1", {"c", "b", "0", "0"});
    InstanceHeader* vin = bench.add("Vsource", "vin", {"b", "0"});
    bench.set(vin, "dc", 0.7);
    bench.set(vin, "ac", std::vector<double>{1.0});
    bench.set(bench.add("Vsource", "vcc", {"vcc", "0"}), "dc", 10.0);
    const double rl = 1e3;
    bench.set(bench.add("Resistor", "rl", {"vcc", "c"}), "resistance", rl);
    JobHeader* ac = bench.job("AC", "AC Analysis");
    bench.set(ac, "dec", 1);
    bench.set(ac, "numsteps", 1);
    bench.set(ac, "start", 1.0);
    bench.set(ac, "stop", 1e10);
    ASSERT_EQ(bench.run(), err_none);
    const RecordedPlot& plot = bench.plot("AC Analysis");
    // The position of the node's name in the plot is also its column in the complex points; the
    // sweep's first and last points serve as the low and high frequency limits.
    const size_t out = static_cast<size_t>(std::find(plot.names.begin(), plot.names.end(), "c") -
                                           plot.names.begin());
    const double gm = bench.ask_real(q, "gm"), go = bench.ask_real(q, "go");
    const ComplexValue low = plot.complex_points.front().at(out);
    // The load sits in parallel with the output conductance. At 1 Hz cmu is negligible, so the
    // gain is real and inverted, around -2.5 for this bias.
    EXPECT_NEAR(low.real, -gm * rl / (1.0 + go * rl), 1e-6 * gm * rl);
    EXPECT_NEAR(low.imag, 0.0, 1e-6 * gm * rl);
    // At high frequency the collector-base capacitance feeds the input straight through.
    const double omega = 2 * M_PI * plot.reference.back();
    // The capacitance is asked from the device because it depends on the bias; the given cjc is
    // its value at zero junction voltage.
    const double cmu = bench.ask_real(q, "cmu");
    const ComplexValue high = plot.complex_points.back().at(out);
    const double g_out = 1.0 / rl + go, b_out = omega * cmu;
    // v_c (g_out + j b_out) = -gm + j b_out
    const double den = g_out * g_out + b_out * b_out;
    // Real and imaginary parts of (-gm + j b_out) / (g_out + j b_out) after multiplying by the
    // conjugate of the denominator. As b_out grows the real part tends to +1, the feedthrough the
    // high end is meant to show.
    EXPECT_NEAR(high.real, (-gm * g_out + b_out * b_out) / den, 1e-6);
    EXPECT_NEAR(high.imag, (b_out * g_out + gm * b_out) / den, 1e-6);
}

// With the collector held by a source, the AC collector current is the transconductance, which
// excess phase delays by ptf degrees at 1 / (2 pi tf).
TEST(Bjt, ExcessPhaseDelaysTheAcTransconductance) {
    SemiconductorBench bench;
    const double tf = 1e-9, ptf = 30.0;
    ModelHeader* model = bjt_model(bench, {.vaf = 30});
    bench.set_model(model, "tf", tf);
    bench.set_model(model, "ptf", ptf);
    InstanceHeader* q = bench.add("BJT", "q1", {"c", "b", "0", "0"});
    InstanceHeader* vin = bench.add("Vsource", "vin", {"b", "0"});
    bench.set(vin, "dc", 0.7);
    bench.set(vin, "ac", std::vector<double>{1.0});
    bench.set(bench.add("Vsource", "vcc", {"c", "0"}), "dc", 5.0);
    JobHeader* ac = bench.job("AC", "AC Analysis");
    bench.set(ac, "lin", 1);
    bench.set(ac, "numsteps", 1);
    // At this frequency omega times tf is 1, so the delay, ptf in radians times tf, turns the
    // phase by exactly ptf, here 30 degrees.
    const double frequency = 1.0 / (2 * M_PI * tf);
    bench.set(ac, "start", frequency);
    bench.set(ac, "stop", frequency);
    ASSERT_EQ(bench.run(), err_none);
    const RecordedPlot& plot = bench.plot("AC Analysis");
    const size_t branch = static_cast<size_t>(
        std::find(plot.names.begin(), plot.names.end(), "vcc#branch") - plot.names.begin());
    const ComplexValue i = plot.complex_points.at(0).at(branch);
    const double gm = bench.ask_real(q, "gm"), go = bench.ask_real(q, "go");
    const double phase = ptf * M_PI / 180.0;
    // The drive is 1 V, so the current reads directly as a conductance. The sum gm + go is delayed
    // as a whole and go is then subtracted undelayed; with zero phase this reduces to plain gm.
    EXPECT_NEAR(-i.real, (gm + go) * std::cos(phase) - go, 1e-9 * gm);
    EXPECT_NEAR(-i.imag, -(gm + go) * std::sin(phase), 1e-9 * gm);
}

// An inverter switched by a pulse: the output swings between the supply and saturation.
TEST(Bjt, InverterSwitchesInTransient) {
    SemiconductorBench bench;
    ModelHeader* model = bjt_model(bench, {.vaf = 100});
    for (auto [keyword, value] : std::vector<std::pair<const char*, double>>{
             {"cje", 1e-12}, {"cjc", 0.5e-12}, {"tf", 0.3e-9}, {"tr", 10e-9}, {"rb", 100.0}})
        bench.set_model(model, keyword, value);
    bench.add("BJT", "q1", {"out", "b", "0", "0"});
    InstanceHeader* vin = bench.add("Vsource", "vin", {"in", "0"});
    bench.set(vin, "dc", 0.0);
    // Low at 0 V, high at 5 V, 50 ns delay, 1 ns edges, 200 ns width. The input is high from 51 to
    // 251 ns, and the 1 us period lies past the stop time, so there is a single pulse.
    bench.set(vin, "pulse", std::vector<double>{0.0, 5.0, 50e-9, 1e-9, 1e-9, 200e-9, 1e-6});
    // About 0.4 mA of base drive could support some 40 mA at a beta of 100, while the load passes
    // at most 5 mA, so the transistor saturates deeply.
    bench.set(bench.add("Resistor", "rb", {"in", "b"}), "resistance", 10e3);
    bench.set(bench.add("Vsource", "vcc", {"vcc", "0"}), "dc", 5.0);
    bench.set(bench.add("Resistor", "rl", {"vcc", "out"}), "resistance", 1e3);
    JobHeader* tran = bench.job("TRAN", "Transient Analysis");
    bench.set(tran, "tstep", 1e-9);
    bench.set(tran, "tstop", 500e-9);
    ASSERT_EQ(bench.run(), err_none);
    const RecordedPlot& plot = bench.plot("Transient Analysis");
    const std::vector<double> out = plot.column("out");
    EXPECT_NEAR(value_at(plot.reference, out, 40e-9), 5.0, 1e-3);
    // 240 ns is just before the input falls. The last sample at 500 ns leaves about 250 ns for the
    // stored charge to drain, which tr = 10 ns makes slow.
    EXPECT_LT(value_at(plot.reference, out, 240e-9), 0.3) << "saturated";
    EXPECT_GT(value_at(plot.reference, out, 240e-9), 0.0);
    EXPECT_NEAR(value_at(plot.reference, out, 500e-9), 5.0, 1e-2) << "off again";
}

// The 27 degree case is the control: it equals the nominal temperature, so the ratio is 1 and the
// parameters must come through unchanged.
TEST(Bjt, TemperatureScalesSaturationCurrentAndBeta) {
    const GummelPoon base{.is = 1e-16, .bf = 100};
    for (double celsius : {-20.0, 27.0, 100.0}) {
        SCOPED_TRACE(celsius);
        SemiconductorBench bench;
        ModelHeader* model = bjt_model(bench, base);
        bench.set_model(model, "xtb", 1.5);
        bench.set_model(model, "xti", 3.5);
        bench.set_model(model, "eg", 1.16);
        InstanceHeader* q = bench.add("BJT", "q1", {"c", "b", "0", "0"});
        // The temperature is set on the instance in degrees Celsius, while the closed forms below
        // need kelvin.
        bench.set(q, "temp", celsius);
        bench.set(bench.add("Vsource", "vb", {"b", "0"}), "dc", 0.65);
        bench.set(bench.add("Vsource", "vc", {"c", "0"}), "dc", 3.0);
        ASSERT_EQ(bench.setup(), err_none);
        ASSERT_EQ(bench.operating_point(), err_none);
        const double t = celsius + 273.15, vt = thermal_voltage(t);
        const double ratio = t / room;
        GummelPoon p = base;
        // At 100 degrees the ratio is 1.243 and vt 0.03215, so the exponent is 8.77 + 0.76 and the
        // saturation current grows about 14000 times. The vt in this formula is the one at the
        // device temperature.
        p.is = 1e-16 * std::exp((ratio - 1.0) * 1.16 / vt + 3.5 * std::log(ratio));
        p.bf = 100 * std::pow(ratio, 1.5);
        // The reverse beta starts at 1 and scales with the same power as the forward one; leaving
        // it at 1 would shift the expected currents slightly.
        p.br = std::pow(ratio, 1.5);
        // The thermal voltage is passed explicitly because the default argument is the one at room
        // temperature.
        const Currents expected = gummel_poon(p, 0.65, 0.65 - 3.0, vt);
        EXPECT_NEAR(bench.asked(q, "ic"), expected.ic, 1e-9 * expected.ic);
        EXPECT_NEAR(bench.ask_real(q, "ib"), expected.ib, 1e-9 * expected.ib);
    }
}

// An unlimited junction at 20 V would need exp(773), which overflows a double. The solution lies
// near vbe = 1.1 V with almost 2 A of base current, and the iteration bound also rules out
// creeping down to it in steps of one vt.
TEST(Bjt, LimitingConvergesAHardDrivenTransistor) {
    SemiconductorBench bench;
    bjt_model(bench, {});
    bench.add("BJT", "q1", {"c", "b", "0", "0"});
    bench.set(bench.add("Vsource", "vb", {"in", "0"}), "dc", 20.0);
    bench.set(bench.add("Resistor", "rb", {"in", "b"}), "resistance", 10.0);
    bench.set(bench.add("Vsource", "vc", {"c", "0"}), "dc", 20.0);
    ASSERT_EQ(bench.setup(), err_none);
    ASSERT_EQ(bench.operating_point(), err_none);
    EXPECT_LT(bench.iterations(), 60);
}

// Voltages are those of the internal nodes in npn polarity; the test mirrors them for pnp and
// offsets the outer nodes itself.
struct StampCase {
    const char* name;
    std::vector<std::pair<const char*, double>> model;
    double vc, vb, ve, vs;
    int mode;
};

// Checks that the matrix entries are the derivatives of the currents the load computes, at fixed
// points rather than at a solved operating point, across junction regions, both polarities, and DC
// and transient loads.
TEST(Bjt, StampsMatchTheResidual) {
    const std::vector<std::pair<const char*, double>> resistive = {
        {"rb", 50.0},  {"rbm", 10.0}, {"rc", 5.0},    {"re", 1.0},    {"vaf", 40.0}, {"var", 8.0},
        {"ikf", 1e-2}, {"ikr", 1e-3}, {"ise", 1e-14}, {"isc", 1e-13}, {"is", 1e-15}};
    std::vector<std::pair<const char*, double>> dynamic = resistive;
    // The dynamic set adds the charge parameters, and also irb, so the transient cases use the
    // base resistance that depends on base current.
    for (auto extra : std::vector<std::pair<const char*, double>>{{"irb", 1e-4},
                                                                  {"cje", 1e-12},
                                                                  {"cjc", 5e-13},
                                                                  {"xcjc", 0.6},
                                                                  {"cjs", 2e-13},
                                                                  {"mjs", 0.4},
                                                                  {"tf", 1e-10},
                                                                  {"xtf", 2.0},
                                                                  {"vtf", 3.0},
                                                                  {"itf", 0.05},
                                                                  {"tr", 1e-8},
                                                                  {"ptf", 30.0}})
        dynamic.push_back(extra);
    const StampCase cases[] = {
        {"forward active", resistive, 3.0, 0.75, 0.0, -1.0, mode_dcop | init_float},
        {"saturated", resistive, 0.1, 0.78, 0.0, -1.0, mode_dcop | init_float},
        {"reverse active", resistive, -1.0, -0.3, 0.4, -2.0, mode_dcop | init_float},
        {"cut off", resistive, 5.0, -2.0, 0.0, -1.0, mode_dcop | init_float},
        {"transient, forward", dynamic, 3.0, 0.75, 0.0, -1.0, mode_tran | init_float},
        {"transient, saturated", dynamic, 0.2, 0.8, 0.0, 0.5, mode_tran | init_float},
    };
    for (const StampCase& c : cases) {
        for (bool pnp : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pnp ? ", pnp" : ", npn"));
            const double type = pnp ? -1.0 : 1.0;
            SemiconductorBench bench;
            ModelHeader* model = bench.model("BJT");
            if (pnp) bench.set_model(model, "pnp", 1.0);
            for (const auto& [keyword, value] : c.model)
                bench.set_model(model, keyword, value);
            bench.add("BJT", "q1", {"c", "b", "e", "s"});
            ASSERT_EQ(bench.setup(), err_none);
            bench.gear2(1e-9);
            // Fills the two past time points with values that differ from slot to slot and between
            // the points, so history terms are nonzero and a mixed-up slot would change the
            // result. This must follow setup and precede the load.
            for (int slot = 0; slot < 21; slot++) {
                bench.circuit->states[1][static_cast<size_t>(slot)] = 1e-13 * (slot + 1);
                bench.circuit->states[2][static_cast<size_t>(slot)] = 0.7e-13 * (slot + 1);
            }
            std::vector<double> x = bench.zero_solution();
            auto put = [&](const char* node, double v) {
                x[static_cast<size_t>(bench.unknown(node))] = type * v;
            };
            // The 10 mV across rc drives 2 mA through its 5 ohms, and the 3 mV across re drives 3
            // mA through 1 ohm, so the series conductances carry current when they are checked.
            put("c", c.vc + 0.01);
            put("q1#collector", c.vc);
            // The base resistance follows qb and the base current without being linearised in
            // them, so the residual matches the stamps where no current flows through it.
            put("b", c.vb);
            put("q1#base", c.vb);
            put("e", c.ve - 0.003);
            put("q1#emitter", c.ve);
            put("s", c.vs);
            ASSERT_TRUE(bench.settle(x, c.mode));
            bench.expect_stamps_match_residual(x, c.mode, 1e-5);
        }
    }
}

// Covers three sources of starting voltages: the built-in junction start, values given on the
// instance, and node values. The second transistor is marked off and has no given values, which
// contrasts with the first.
TEST(Bjt, StartValuesAndInitialConditions) {
    SemiconductorBench bench;
    bjt_model(bench, {});
    InstanceHeader* on = bench.add("BJT", "q1", {"c", "b", "0", "0"});
    InstanceHeader* off = bench.add("BJT", "q2", {"c", "b", "0", "0"});
    bench.set(off, "off", 1.0);
    ASSERT_EQ(bench.set(on, "ic", std::vector<double>{0.6, 2.0}), err_none);
    ASSERT_EQ(bench.setup(), err_none);
    std::vector<double> x = bench.zero_solution();
    // Nonzero node voltages show that the junction start ignores the solution vector: neither
    // transistor may report a voltage derived from 0.9.
    x[1] = x[2] = 0.9;
    ASSERT_EQ(bench.load(x, mode_dcop | init_junction), err_none);
    const double vt = thermal_voltage(room);
    // The start is the critical voltage of the junction, about 0.849 V for is = 1e-16, while vbc
    // starts at zero. A transistor marked off starts with vbe at zero too.
    EXPECT_NEAR(bench.ask_real(on, "vbe"), vt * std::log(vt / (std::sqrt(2.0) * 1e-16)), 1e-12);
    EXPECT_EQ(bench.ask_real(on, "vbc"), 0.0);
    EXPECT_EQ(bench.ask_real(off, "vbe"), 0.0);

    // With the flag for user initial conditions the same junction start takes the given pair,
    // which is vbe and vce; vbc therefore becomes 0.6 - 2.0 = -1.4.
    ASSERT_EQ(bench.load(x, mode_tranop | mode_uic | init_junction), err_none);
    EXPECT_DOUBLE_EQ(bench.ask_real(on, "vbe"), 0.6);
    EXPECT_DOUBLE_EQ(bench.ask_real(on, "vbc"), 0.6 - 2.0);

    // Not given: the initial conditions come from the node values.
    std::fill(bench.circuit->rhs.begin(), bench.circuit->rhs.end(), 0.0);
    bench.circuit->rhs[static_cast<size_t>(bench.unknown("b"))] = 0.7;
    bench.circuit->rhs[static_cast<size_t>(bench.unknown("c"))] = 4.0;
    bench.circuit->mode = mode_tran | mode_uic;
    const DeviceTable& table = *device_array[on->model->type];
    // The call takes the model and works through its instances, so one call serves both
    // transistors. Values already given must survive; the missing ones are taken from the node
    // voltages relative to the grounded emitter.
    ASSERT_EQ(table.set_initial_conditions(on->model, bench.circuit), err_none);
    EXPECT_DOUBLE_EQ(bench.ask_real(on, "icvbe"), 0.6);
    EXPECT_DOUBLE_EQ(bench.ask_real(on, "icvce"), 2.0);
    EXPECT_DOUBLE_EQ(bench.ask_real(off, "icvbe"), 0.7);
    EXPECT_DOUBLE_EQ(bench.ask_real(off, "icvce"), 4.0);
}

TEST(Bjt, ModelParametersAndDerivedValues) {
    SemiconductorBench bench;
    ModelHeader* model = bench.model("BJT");
    bench.set_model(model, "pnp", 1.0);
    // The value is out of range on purpose: it must be cut to 0.9999 with exactly one report, and
    // the setup must still succeed.
    bench.set_model(model, "fc", 1.0);
    bench.set_model(model, "vaf", 0.0);
    bench.set_model(model, "ikf", 0.02);
    bench.set_model(model, "tnom", 50.0);
    InstanceHeader* q = bench.add("BJT", "q1", {"c", "b", "e", "0"});
    ASSERT_EQ(bench.setup(), err_none);
    ASSERT_EQ(bench.front_end.reports.size(), 1u);
    EXPECT_EQ(bench.front_end.reports[0].message, "BJT model %s, parameter fc limited to 0.9999");
    ParamValue value{};
    auto ask = [&](const char* keyword) {
        EXPECT_EQ(bench.ask_model(model, keyword, &value), err_none) << keyword;
        return value.real;
    };
    EXPECT_EQ(ask("fc"), 0.9999);
    // The model hands out inverses of the Early voltage and roll-off current. A given zero means
    // no effect and yields 0 rather than a division by zero, while ikf = 0.02 yields 50.
    EXPECT_EQ(ask("invearlyvoltf"), 0.0);
    EXPECT_DOUBLE_EQ(ask("invrollofff"), 50.0);
    EXPECT_DOUBLE_EQ(ask("tnom"), 50.0);
    EXPECT_EQ(ask("kf"), 0.0);
    EXPECT_EQ(ask("af"), 0.0);
    ASSERT_EQ(bench.ask_model(model, "type", &value), err_none);
    EXPECT_STREQ(value.string, "pnp");
    // No series resistance, no internal node.
    EXPECT_EQ(bench.unknowns(), 3);
    EXPECT_EQ(bench.ask(q, "colprimenode", &value), err_none);
    EXPECT_EQ(value.integer, bench.unknown("c"));

    // The initial condition holds at most vbe and vce, so a third value is refused and none of the
    // list may be stored.
    EXPECT_EQ(bench.set(q, "ic", std::vector<double>{0.1, 0.2, 0.3}), err_param_value);
    EXPECT_DOUBLE_EQ(bench.ask_real(q, "icvbe"), 0.0);

    // A model without fc gives no warning.
    SemiconductorBench plain;
    plain.model("BJT");
    plain.add("BJT", "q1", {"c", "b", "e", "0"});
    ASSERT_EQ(plain.setup(), err_none);
    EXPECT_TRUE(plain.front_end.reports.empty());
    ASSERT_EQ(plain.ask_model(plain.model("BJT"), "type", &value), err_none);
    EXPECT_STREQ(value.string, "npn");
}

TEST(Bjt, CurrentsAndPowerAreRefusedDuringAc) {
    SemiconductorBench bench;
    bjt_model(bench, {});
    InstanceHeader* q = bench.add("BJT", "q1", {"c", "b", "0", "0"});
    ASSERT_EQ(bench.setup(), err_none);
    bench.circuit->current_analysis = 4;
    ParamValue value{};
    // The emitter and substrate currents share one error code and power has another. The text
    // checked below was left by the last refused query.
    EXPECT_EQ(bench.ask(q, "ie", &value), 111);
    EXPECT_EQ(bench.ask(q, "is", &value), 111);
    EXPECT_EQ(bench.ask(q, "p", &value), 112);
    EXPECT_EQ(error_text, "Current and power not available for ac analysis");
    EXPECT_STREQ(error_routine, "BJTask");
    // The error text is shared state outside the bench, so it is cleared before the query that
    // should succeed and before other tests run. The base current stays available in this
    // analysis.
    error_text.clear();
    EXPECT_EQ(bench.ask(q, "ib", &value), err_none);
}

// A small-signal load leaves the substrate capacitance in the current slot of its charge; the
// next DC load must not take it for a current.
TEST(Bjt, DcLoadIgnoresCapacitancesLeftByTheSmallSignalLoad) {
    SemiconductorBench bench;
    ModelHeader* model = bjt_model(bench, {});
    bench.set_model(model, "cjs", 1e-12);
    bench.set_model(model, "cjc", 1e-12);
    // With a base resistance present, the xcjc fraction splits the collector-base capacitance
    // between the internal and the outer base node.
    bench.set_model(model, "xcjc", 0.5);
    bench.set_model(model, "rb", 10.0);
    bench.add("BJT", "q1", {"c", "b", "0", "s"});
    ASSERT_EQ(bench.setup(), err_none);
    std::vector<double> x = bench.zero_solution();
    x[static_cast<size_t>(bench.unknown("c"))] = 2.0;
    x[static_cast<size_t>(bench.unknown("s"))] = -1.0;
    // The order matters: settle at a DC point, let the small-signal load overwrite the state, then
    // load at DC again with the same voltages.
    ASSERT_TRUE(bench.settle(x, mode_dcop | init_float));
    ASSERT_EQ(bench.load(x, mode_dcop | init_small_signal), err_none);
    EXPECT_GT(bench.circuit->states[0][static_cast<size_t>(13)], 0.0) << "cqcs holds a capacitance";
    ASSERT_EQ(bench.load(x, mode_dcop | init_float), err_none);
    // The substrate node has no other element, so its right-hand side must be exactly zero at DC;
    // a leftover capacitance read as a current would show up here.
    EXPECT_EQ(bench.rhs(bench.unknown("s")), 0.0);
}

} // namespace
