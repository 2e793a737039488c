// The noise generators of the junction FET and the MESFET through a common-source stage, and
// their distortion products against the derivatives of a stage's DC transfer and closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <utility>
#include <vector>

#include "semiconductor_bench.h"

namespace {

// The digits matter: the noise densities are compared to 1e-6, and the present SI value of the
// constant differs by about 2e-5, enough to fail the test.
constexpr double boltzmann = 1.3806226e-23, room = 300.15;
// Plots are looked up by their full title, so this text must match the simulator's character for
// character.
constexpr char density_plot[] = "Noise Spectral Density Curves - (V^2 or A^2)/Hz";

using Complex = std::complex<double>;
using ModelValues = std::vector<std::pair<const char*, double>>;

const char* p_flag(const std::string& device) {
    return device == "JFET" ? "pjf" : "pmf";
}

// The polarity flag is set before the other values, and just for p devices, so an n-channel case
// runs with the default type. The parameter values are the same for both polarities; the callers
// mirror the bias voltages.
void set_models(SemiconductorBench& bench, const std::string& device, const ModelValues& values,
                bool p) {
    ModelHeader* model = bench.model(device);
    if (p) bench.set_model(model, p_flag(device), 1.0);
    for (const auto& [keyword, value] : values)
        bench.set_model(model, keyword, value);
}

// vdd -- rl -- d, the gate at a fixed bias (the noise input), source grounded; the channel and
// the drain resistance seen from the output through rd and the channel's output conductance.
TEST(FetNoise, GeneratorsOfACommonSourceStage) {
    const double rl = 1e3, rd = 40.0, kf = 1e-14, af = 1.2;
    for (const char* device : {"JFET", "MES"}) {
        SCOPED_TRACE(device);
        SemiconductorBench bench;
        // No rs is given, so the internal source is the grounded node and the rs generator must
        // come out as zero. The nonzero lambda gives the channel a finite output conductance,
        // which enters every gain below.
        set_models(bench, device, {{"rd", rd}, {"lambda", 0.02}, {"kf", kf}, {"af", af}}, false);
        InstanceHeader* j = bench.add(device, "j1", {"d", "g", "0"});
        InstanceHeader* vin = bench.add("Vsource", "vin", {"g", "0"});
        bench.set(vin, "dc", -1.0);
        bench.set(vin, "ac", std::vector<double>{1.0});
        bench.set(bench.add("Vsource", "vdd", {"vdd", "0"}), "dc", 10.0);
        bench.set(bench.add("Resistor", "rl", {"vdd", "d"}), "resistance", rl);
        ASSERT_EQ(bench.run_noise("d", "vin"), err_none);

        const double gm = bench.asked(j, "gm");
        // The two devices publish their drain current under different names, "id" for the JFET and
        // "cd" for the MESFET.
        const double cd = bench.asked(j, std::string(device) == "JFET" ? "id" : "cd");
        // The gate is held by a voltage source and counts as ground for noise, so the gate-drain
        // conductance lies in parallel with the channel's.
        const double r = 1.0 / (bench.asked(j, "gds") + bench.asked(j, "ggd"));
        const double sum = r + rd + rl;
        // A current into D' sees r in parallel with rd + rl, and rl / (rd + rl) of that voltage
        // reaches the output, which multiplies out to r rl / sum.
        const double channel = r * rl / sum; // a current from D' to S' at the output
        // A noise current across rd acts as a voltage i rd in the loop of r, rd and rl. The loop
        // current i rd / sum then flows through rl.
        const double across_rd = rd * rl / sum;
        const RecordedPlot& density = bench.plot(density_plot);
        for (size_t i = 0; i < density.reference.size(); i++) {
            const double f = density.reference[i];
            SCOPED_TRACE(f);
            auto value = [&](const char* name) { return density.column(name).at(i); };
            // Densities are squared currents, so each gain enters squared. The channel contributes
            // 4kT * 2/3 gm, the resistor 4kT / rd, and the flicker term kf I^af / f, the only one
            // that changes with frequency here.
            const struct {
                const char* name;
                double expected;
            } cases[] = {
                {"onoise_j1_id", 4 * boltzmann * room * 2.0 / 3.0 * gm * channel * channel},
                {"onoise_j1_rd", 4 * boltzmann * room / rd * across_rd * across_rd},
                {"onoise_j1_1overf", kf * std::pow(cd, af) / f * channel * channel},
                {"onoise_j1_rs", 0.0},
            };
            double total = 0.0;
            for (const auto& c : cases) {
                // The absolute floor of 1e-40 is there for the rs generator, whose expected value
                // of zero would otherwise leave no tolerance at all.
                EXPECT_NEAR(value(c.name), c.expected, 1e-6 * c.expected + 1e-40) << c.name;
                total += value(c.name);
            }
            // The device total must equal the sum of its listed generators, which shows that none
            // is counted twice or left out.
            EXPECT_NEAR(value("onoise_j1"), total, 1e-12 * total);
        }
    }
}

// Second and third derivatives of a source's current in its own voltage, from DC operating
// points solved to tight tolerances.
struct Derivatives {
    double second, third;
};
Derivatives transfer_derivatives(SemiconductorBench& bench, InstanceHeader* drive,
                                 const char* branch, double v0) {
    CircuitRecord* circuit = bench.circuit;
    // Dividing by h2 squared multiplies a solver error by 2.5e7, and dividing by 2 h3^3 by 5e8, so
    // the default tolerances would drown both derivatives. The tight values and the last swept
    // bias stay on the bench afterwards, so callers read their analysis results first.
    circuit->reltol = 1e-12;
    circuit->abstol = 1e-20;
    circuit->volt_tol = 1e-15;
    auto current = [&](double v) {
        bench.set(drive, "dc", v);
        EXPECT_EQ(bench.operating_point(), err_none);
        return bench.solution(bench.unknown(branch));
    };
    // The third derivative divides by the cube of its step and needs a wider one to stay above
    // rounding, at the price of a larger truncation error. This is why the third harmonic is
    // checked more loosely than the second.
    const double h2 = 2e-4, h3 = 1e-3;
    const double i0 = current(v0);
    const double second = (current(v0 + h2) - 2 * i0 + current(v0 - h2)) / (h2 * h2);
    // Central difference for the third derivative, in which even-order terms cancel. For v cubed
    // around 0 it gives (8 - 2 - 2 + 8) h^3 / (2 h^3) = 6, as it should.
    const double third = (current(v0 + 2 * h3) - 2 * current(v0 + h3) + 2 * current(v0 - h3) -
                          current(v0 - 2 * h3)) /
                         (2 * h3 * h3 * h3);
    return {second, third};
}

// The gate or the drain source carries the distortion input; the other holds its bias. The
// harmonics of the drain supply's current are the Taylor terms of the DC transfer.
TEST(FetDistortion, HarmonicsFollowTheDcTransferOfAResistiveStage) {
    const struct {
        const char* name;
        const char* device;
        ModelValues model;
        double vgs, vds;
        bool drain_driven;
    } cases[] = {
        {"saturation", "JFET", {{"lambda", 0.05}}, -1.0, 3.0, false},
        {"linear, drain", "JFET", {{"lambda", 0.05}}, -0.5, 0.5, true},
        {"inverse", "JFET", {{"lambda", 0.05}}, -1.8, -0.6, true},
        {"gate forward", "JFET", {{"lambda", 0.02}, {"rd", 20.0}, {"rs", 10.0}}, 0.45, 0.2, false},
        {"saturated tail", "MES", {{"lambda", 0.05}}, -1.0, 3.0, false},
        {"tanh region, gate", "MES", {{"lambda", 0.05}}, -1.0, 0.6, false},
        {"tanh region, drain", "MES", {{"lambda", 0.05}}, -0.5, 0.8, true},
        {"inverse", "MES", {{"lambda", 0.03}, {"b", 0.5}}, -1.6, -0.5, true},
        {"gate forward", "MES", {{"rd", 5.0}, {"rs", 3.0}}, 0.5, 1.0, false},
    };
    // Input amplitude in volts. It is small enough for the Taylor terms to describe the response,
    // and the products scale with its square and cube.
    const double a = 2e-3;
    for (const auto& c : cases) {
        for (bool p : {false, true}) {
            SCOPED_TRACE(std::string(c.device) + ", " + c.name + (p ? ", p" : ", n"));
            // Mirroring a p device negates its bias voltages, so the same table row puts both
            // polarities at the same internal operating point.
            const double type = p ? -1.0 : 1.0;
            SemiconductorBench bench;
            set_models(bench, c.device, c.model, p);
            bench.add(c.device, "j1", {"d", "g", "0"});
            InstanceHeader* vg = bench.add("Vsource", "vg", {"g", "0"});
            InstanceHeader* vd = bench.add("Vsource", "vd", {"d", "0"});
            bench.set(vg, "dc", type * c.vgs);
            bench.set(vd, "dc", type * c.vds);
            // With the drain driven, the source whose voltage is varied also carries the measured
            // current, so the derivatives are those of the output characteristic and not of the
            // transfer from the gate.
            InstanceHeader* drive = c.drain_driven ? vd : vg;
            bench.set(drive, "distof1", std::vector<double>{a, 0.0});
            JobHeader* job = bench.job("DISTO", "Distortion Analysis");
            bench.set(job, "lin", 1);
            bench.set(job, "numsteps", 1);
            bench.set(job, "start", 1e3);
            bench.set(job, "stop", 1e3);
            ASSERT_EQ(bench.run(), err_none);
            const ComplexValue second =
                complex_column(bench.plot("DISTORTION - 2nd harmonic"), "vd#branch").at(0);
            const ComplexValue third =
                complex_column(bench.plot("DISTORTION - 3rd harmonic"), "vd#branch").at(0);

            const Derivatives d = transfer_derivatives(bench, drive, "vd#branch",
                                                       type * (c.drain_driven ? c.vds : c.vgs));
            // For a cos(wt), the term d2 v^2 / 2 contains d2 a^2 / 4 at twice the frequency, and
            // d3 v^3 / 6 contains d3 a^3 / 24 at three times. With a = 2 mV the factors are 1e-6
            // and 3.3e-10. Both sides use the current of the same branch, so no sign correction is
            // needed.
            const double expected2 = d.second * a * a / 4.0;
            const double expected3 = d.third * a * a * a / 24.0;
            // A saturated square-law channel driven at the gate has no third derivative, and a
            // purely relative tolerance would shrink to nothing. The floor ties the allowance to
            // the second harmonic instead.
            const double floor3 = 1e-6 * std::fabs(expected2) * a;
            EXPECT_NEAR(second.real, expected2, 1e-4 * std::fabs(expected2));
            EXPECT_NEAR(second.imag, 0.0, 1e-6 * std::fabs(expected2));
            EXPECT_NEAR(third.real, expected3, 3e-3 * std::fabs(expected3) + floor3);
            EXPECT_NEAR(third.imag, 0.0, 1e-6 * std::fabs(expected3) + floor3);
        }
    }
}

// f1 and f2 at the gate of a saturated square-law channel: the sum and difference products are
// 2 c2 X1 X2 with c2 = beta of the overdrive's square (conjugated X2 for the difference).
TEST(FetDistortion, IntermodulationOfASquareLawChannel) {
    const double beta = 2e-4, a1 = 2e-3, a2 = 1e-3;
    SemiconductorBench bench;
    set_models(bench, "JFET", {{"beta", beta}}, false);
    bench.add("JFET", "j1", {"d", "g", "0"});
    InstanceHeader* vg = bench.add("Vsource", "vg", {"g", "0"});
    bench.set(vg, "dc", -1.0);
    bench.set(vg, "distof1", std::vector<double>{a1, 0.0});
    bench.set(vg, "distof2", std::vector<double>{a2, 30.0});
    bench.set(bench.add("Vsource", "vd", {"d", "0"}), "dc", 4.0);
    JobHeader* job = bench.job("DISTO", "Distortion Analysis");
    bench.set(job, "lin", 1);
    bench.set(job, "numsteps", 1);
    bench.set(job, "start", 1e3);
    bench.set(job, "stop", 1e3);
    bench.set(job, "f2overf1", 0.7);
    ASSERT_EQ(bench.run(), err_none);
    // Phasors carry half the amplitude of each cosine, and the second tone keeps its 30 degree
    // phase so that the conjugation in the difference product can be seen.
    const Complex x1 = a1 / 2, x2 = std::polar(a2 / 2, 30.0 * M_PI / 180.0);
    auto at = [&](const char* plot) {
        const ComplexValue v = complex_column(bench.plot(plot), "vd#branch").at(0);
        return Complex(v.real, v.imag);
    };
    // The cross term of beta (a1 cos + a2 cos)^2 has amplitude beta a1 a2 = 4e-10 A at both the
    // sum and the difference frequency. In phasors that is 2 * 2 beta |x1| |x2|, the outer 2
    // turning half amplitudes back into peaks. The minus sign is there because the drain draws its
    // current out of the supply.
    const Complex sum = -2.0 * 2.0 * beta * x1 * x2;
    const Complex difference = -2.0 * 2.0 * beta * x1 * std::conj(x2);
    EXPECT_NEAR(std::abs(at("DISTORTION - IM: f1+f2") - sum), 0.0, 1e-6 * std::abs(sum));
    EXPECT_NEAR(std::abs(at("DISTORTION - IM: f1-f2") - difference), 0.0,
                1e-6 * std::abs(difference));
    // The square law has no third-order term.
    EXPECT_NEAR(std::abs(at("DISTORTION - IM: 2f1-f2")), 0.0, 1e-9 * std::abs(sum));
}

// The gate-source depletion charge of a JFET feeds j 2 omega qgs_2 X1^2 back into the gate
// source; a p-channel device mirrored in every voltage flips it.
TEST(FetDistortion, GateChargeOfTheJunctionFet) {
    const double cgs = 5e-12, pb = 0.9, vgs = -1.2, f = 1e7, a = 2e-3;
    const double s2 = 1.0 - vgs / pb;
    // The second Taylor coefficient of the charge is half the slope of cgs / sqrt(1 - v / pb),
    // which is cgs / (4 pb s2^1.5). At -1.2 V s2 is 2.333 and c2 about 3.9e-13 F/V.
    const double c2 = cgs / std::sqrt(s2) / (4.0 * pb * s2);
    const Complex x1 = a / 2;
    for (bool p : {false, true}) {
        SCOPED_TRACE(p ? "p" : "n");
        const double type = p ? -1.0 : 1.0;
        SemiconductorBench bench;
        // With vto at -1 V and the gate at -1.2 V the channel is cut off, so the gate-source
        // charge is left as the source of distortion.
        set_models(bench, "JFET", {{"cgs", cgs}, {"pb", pb}, {"vto", -1.0}}, p);
        bench.add("JFET", "j1", {"d", "g", "0"});
        InstanceHeader* vg = bench.add("Vsource", "vg", {"g", "0"});
        bench.set(vg, "dc", type * vgs);
        bench.set(vg, "distof1", std::vector<double>{a, 0.0});
        bench.set(bench.add("Vsource", "vd", {"d", "0"}), "dc", 0.0);
        JobHeader* job = bench.job("DISTO", "Distortion Analysis");
        bench.set(job, "lin", 1);
        bench.set(job, "numsteps", 1);
        bench.set(job, "start", f);
        bench.set(job, "stop", f);
        ASSERT_EQ(bench.run(), err_none);
        const ComplexValue v =
            complex_column(bench.plot("DISTORTION - 2nd harmonic"), "vg#branch").at(0);
        // The charge current leaves the gate: the source delivers it.
        const Complex expected = -type * 2.0 * Complex(0.0, 2.0 * 2 * M_PI * f) * c2 * x1 * x1;
        // A charge product is purely imaginary, so the real part is expected to be zero and needs
        // a tolerance taken from the magnitude, about 9.8e-11 A.
        EXPECT_NEAR(v.real, expected.real(), 1e-6 * std::abs(expected) + 1e-24);
        EXPECT_NEAR(v.imag, expected.imag(), 1e-6 * std::abs(expected));
    }
}

// The MESFET's gate charges vgs cgs(vgs, vgd) and vgd cgd(vgs, vgd), the capacitances split as
// in the load's gate charge: driven at the gate with the drain held, both move with x1.
TEST(FetDistortion, GateChargesOfTheMesfet) {
    const double cgs = 4e-12, cgd = 1e-12, pb = 0.9, alpha = 2.5, vto = -1.5;
    const double vgs = -0.6, vds = 0.8, f = 1e7, a = 2e-3;
    // Here p is the gate-source and q the gate-drain voltage. The square roots are smooth
    // switches: veff1 follows the larger of p and q, and vnew1 follows veff1 but levels off near
    // vto. The cap at 0.5 keeps 1 - vnew1 / pb positive. The weights cplus and cminus add up to 1
    // and trade places when p and q do; at the bias used here they are about 0.95 and 0.05.
    auto charges = [&](double p, double q) {
        const double veroot = std::hypot(p - q, 1.0 / alpha);
        const double veff1 = 0.5 * (p + q + veroot);
        const double vnroot = std::sqrt((veff1 - vto) * (veff1 - vto) + 0.04);
        const double vnew1 = std::min(0.5 * (veff1 + vto + vnroot), 0.5);
        const double qroot = std::sqrt(1.0 - vnew1 / pb);
        const double par1 = 0.5 * (1.0 + (veff1 - vto) / vnroot);
        const double cfact = (p - q) / veroot;
        const double cplus = 0.5 + 0.5 * cfact, cminus = 0.5 - 0.5 * cfact;
        return p * (cgs * cplus * par1 / qroot + cgd * cminus) +
               q * (cgs * cminus * par1 / qroot + cgd * cplus);
    };
    const double h = 1e-3, vgd = vgs - vds;
    // The gate moves while the drain is held, so both voltages shift by the same h. Dividing the
    // second difference by 2 h^2 gives half the second derivative, which is the Taylor coefficient
    // that the closed form in the JFET test stands for.
    const double c2 =
        (charges(vgs + h, vgd + h) - 2 * charges(vgs, vgd) + charges(vgs - h, vgd - h)) /
        (2 * h * h);
    const Complex x1 = a / 2;
    for (bool p : {false, true}) {
        SCOPED_TRACE(p ? "p" : "n");
        const double type = p ? -1.0 : 1.0;
        SemiconductorBench bench;
        set_models(bench, "MES",
                   {{"cgs", cgs}, {"cgd", cgd}, {"pb", pb}, {"alpha", alpha}, {"vto", vto}}, p);
        bench.add("MES", "z1", {"d", "g", "0"});
        InstanceHeader* vg = bench.add("Vsource", "vg", {"g", "0"});
        bench.set(vg, "dc", type * vgs);
        bench.set(vg, "distof1", std::vector<double>{a, 0.0});
        bench.set(bench.add("Vsource", "vd", {"d", "0"}), "dc", type * vds);
        JobHeader* job = bench.job("DISTO", "Distortion Analysis");
        bench.set(job, "lin", 1);
        bench.set(job, "numsteps", 1);
        bench.set(job, "start", f);
        bench.set(job, "stop", f);
        ASSERT_EQ(bench.run(), err_none);
        const ComplexValue v =
            complex_column(bench.plot("DISTORTION - 2nd harmonic"), "vg#branch").at(0);
        const Complex expected = -type * 2.0 * Complex(0.0, 2.0 * 2 * M_PI * f) * c2 * x1 * x1;
        // The channel conducts at this bias, but its current flows from drain to source and stays
        // out of the gate branch. The tolerance is wider than in the JFET test because c2 comes
        // from a finite difference.
        EXPECT_NEAR(v.real, expected.real(), 1e-4 * std::abs(expected));
        EXPECT_NEAR(v.imag, expected.imag(), 1e-4 * std::abs(expected));
    }
}

TEST(FetDistortion, OtherModesAreRefused) {
    for (const char* device : {"JFET", "MES"}) {
        SCOPED_TRACE(device);
        SemiconductorBench bench;
        bench.add(device, "j1", {"d", "g", "0"});
        ASSERT_EQ(bench.setup(), err_none);
        ModelHeader* model = bench.model(device);
        const DeviceTable& table = *device_array[model->type];
        // The device's distortion routine is called directly with mode numbers it does not handle.
        // It has to return an error for each of them instead of computing something.
        for (int mode : {0, 2, 3, 9})
            EXPECT_EQ(table.distortion(mode, model, bench.circuit), err_bad_param);
    }
}

} // namespace
