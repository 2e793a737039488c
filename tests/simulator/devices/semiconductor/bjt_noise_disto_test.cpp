// The transistor's noise generators through a common-emitter stage, and its distortion products
// against the derivatives of the stage's DC transfer and against closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <utility>

#include "semiconductor_bench.h"

namespace {

constexpr double boltzmann = 1.3806226e-23, charge = 1.6021918e-19, room = 300.15;
constexpr char density_plot[] = "Noise Spectral Density Curves - (V^2 or A^2)/Hz";

using Complex = std::complex<double>;
using ModelValues = std::vector<std::pair<const char*, double>>;

void set_models(SemiconductorBench& bench, const ModelValues& values, bool pnp) {
    ModelHeader* model = bench.model("BJT");
    if (pnp) bench.set_model(model, "pnp", 1.0);
    for (const auto& [keyword, value] : values)
        bench.set_model(model, keyword, value);
}

// vin drives the base (through rb of the model), vcc -- rl -- c, emitter grounded.
TEST(BjtNoise, GeneratorsOfACommonEmitterStage) {
    SemiconductorBench bench;
    const double rl = 5e3, kf = 1e-15, rb = 300.0;
    set_models(bench, {{"vaf", 50.0}, {"rb", rb}, {"kf", kf}}, false);
    InstanceHeader* q = bench.add("BJT", "q1", {"c", "b", "0", "0"});
    InstanceHeader* vin = bench.add("Vsource", "vin", {"b", "0"});
    bench.set(vin, "dc", 0.68);
    bench.set(vin, "ac", std::vector<double>{1.0});
    bench.set(bench.add("Vsource", "vcc", {"vcc", "0"}), "dc", 10.0);
    bench.set(bench.add("Resistor", "rl", {"vcc", "c"}), "resistance", rl);
    ASSERT_EQ(bench.run_noise("c", "vin"), err_none);

    const double ic = bench.asked(q, "ic"), ib = bench.asked(q, "ib");
    const double gm = bench.asked(q, "gm"), go = bench.asked(q, "go");
    const double gpi = bench.asked(q, "gpi"), gx = bench.asked(q, "gx");
    EXPECT_NEAR(gx, 1.0 / rb, 1e-12);
    const double zout = 1.0 / (1.0 / rl + go);
    // A current into the internal base reaches the collector through rb || r_pi and gm.
    const double base_transfer = gm / (gx + gpi) * zout;
    const RecordedPlot& density = bench.plot(density_plot);
    for (size_t i = 0; i < density.reference.size(); i++) {
        const double f = density.reference[i];
        SCOPED_TRACE(f);
        auto value = [&](const char* name) { return density.column(name).at(i); };
        const struct {
            const char* name;
            double expected;
        } cases[] = {
            {"onoise_q1_ic", 2 * charge * ic * zout * zout},
            {"onoise_q1_ib", 2 * charge * ib * base_transfer * base_transfer},
            {"onoise_q1_rb", 4 * boltzmann * room * gx * base_transfer * base_transfer},
            {"onoise_q1_1overf", kf * ib / f * base_transfer * base_transfer},
            {"onoise_q1_rc", 0.0},
            {"onoise_q1_re", 0.0},
        };
        double sum = 0.0;
        for (const auto& c : cases) {
            EXPECT_NEAR(value(c.name), c.expected, 1e-6 * c.expected + 1e-40) << c.name;
            sum += value(c.name);
        }
        EXPECT_NEAR(value("onoise_q1"), sum, 1e-12 * sum);
    }
}

// The second and third derivatives of the collector supply's current with respect to the base
// drive, from DC operating points solved to tight tolerances.
struct Derivatives {
    double second, third;
};
Derivatives transfer_derivatives(SemiconductorBench& bench, InstanceHeader* vin, double vb) {
    CircuitRecord* circuit = bench.circuit;
    circuit->reltol = 1e-12;
    circuit->abstol = 1e-20;
    circuit->volt_tol = 1e-15;
    auto current = [&](double v) {
        bench.set(vin, "dc", v);
        EXPECT_EQ(bench.operating_point(), err_none);
        return bench.solution(bench.unknown("vcc#branch"));
    };
    const double h2 = 2e-4, h3 = 1e-3;
    const double i0 = current(vb);
    const double second = (current(vb + h2) - 2 * i0 + current(vb - h2)) / (h2 * h2);
    const double third = (current(vb + 2 * h3) - 2 * current(vb + h3) + 2 * current(vb - h3) -
                          current(vb - 2 * h3)) /
                         (2 * h3 * h3 * h3);
    return {second, third};
}

// Only for a base resistance that does not vary with bias: the small-signal load keeps a varying
// one at its operating-point value, so the first-order response is not the DC transfer's slope
// there (see the next test for those).
TEST(BjtDistortion, HarmonicsFollowTheDcTransferOfAResistiveStage) {
    const ModelValues transport = {{"is", 1e-15}, {"vaf", 30.0},  {"var", 6.0},   {"ikf", 5e-3},
                                   {"ikr", 1e-3}, {"ise", 1e-13}, {"isc", 1e-14}, {"ne", 1.7}};
    ModelValues series = transport;
    series.insert(series.end(), {{"re", 4.0}, {"rc", 30.0}, {"rb", 100.0}});
    const struct {
        const char* name;
        ModelValues model;
    } cases[] = {
        {"transport currents", transport},
        {"series resistances", series},
    };
    const double a = 2e-3, vb = 0.76, vcc = 2.0;
    for (const auto& c : cases) {
        for (bool pnp : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pnp ? ", pnp" : ", npn"));
            const double type = pnp ? -1.0 : 1.0;
            SemiconductorBench bench;
            set_models(bench, c.model, pnp);
            bench.add("BJT", "q1", {"c", "b", "0", "0"});
            InstanceHeader* vin = bench.add("Vsource", "vin", {"b", "0"});
            bench.set(vin, "dc", type * vb);
            bench.set(vin, "distof1", std::vector<double>{a, 0.0});
            bench.set(bench.add("Vsource", "vcc", {"c", "0"}), "dc", type * vcc);
            JobHeader* job = bench.job("DISTO", "Distortion Analysis");
            bench.set(job, "lin", 1);
            bench.set(job, "numsteps", 1);
            bench.set(job, "start", 1e3);
            bench.set(job, "stop", 1e3);
            ASSERT_EQ(bench.run(), err_none);
            const ComplexValue second =
                complex_column(bench.plot("DISTORTION - 2nd harmonic"), "vcc#branch").at(0);
            const ComplexValue third =
                complex_column(bench.plot("DISTORTION - 3rd harmonic"), "vcc#branch").at(0);

            const Derivatives d = transfer_derivatives(bench, vin, type * vb);
            const double expected2 = d.second * a * a / 4.0;
            const double expected3 = d.third * a * a * a / 24.0;
            EXPECT_NEAR(second.real, expected2, 1e-4 * std::fabs(expected2));
            EXPECT_NEAR(second.imag, 0.0, 1e-6 * std::fabs(expected2));
            EXPECT_NEAR(third.real, expected3, 3e-3 * std::fabs(expected3));
            EXPECT_NEAR(third.imag, 0.0, 1e-6 * std::fabs(expected3));
        }
    }
}

// A base resistance that falls with qb or with the base current: the second harmonic of the
// collector current by the Volterra series of the stage (vin -- rb -- b', collector and emitter
// held), with the first-order response of the small-signal conductances and the second-order
// currents from central differences of the closed forms.
TEST(BjtDistortion, BiasDependentBaseResistanceInTheSecondHarmonic) {
    const double is = 1e-15, bf = 100.0, var = 6.0, rb = 400.0, rbm = 50.0, irb = 2e-5;
    const double vt = thermal_voltage(room), gmin = 1e-12, vb = 0.74, vcc = 2.0, a = 2e-3;
    auto junction = [&](double v) { return is * (std::exp(v / vt) - 1.0) + gmin * v; };
    auto qb = [&](double x) { return 1.0 / (1.0 - x / var); };
    auto ic = [&](double x, double y) { return (junction(x) - junction(y)) / qb(x) - junction(y); };
    auto ib = [&](double x, double y) { return junction(x) / bf + junction(y); };
    // The resistance falling with its current: the load's form, as a function of that current.
    auto falling = [&](double i) {
        const double u = std::max(i / irb, 1e-9);
        const double z = (std::sqrt(1.0 + 14.59025 * u) - 1.0) / 2.4317 / std::sqrt(u);
        const double t = std::tan(z);
        return rbm + 3.0 * (rb - rbm) * (t - z) / (z * t * t);
    };
    const struct {
        const char* name;
        bool with_irb;
    } cases[] = {{"resistance with qb", false}, {"resistance falling with current", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModelValues model = {{"is", is}, {"var", var}, {"rb", rb}, {"rbm", rbm}};
        if (c.with_irb) model.emplace_back("irb", irb);
        std::function<double(double, double, double)> ibb;
        if (c.with_irb)
            ibb = [&](double, double, double w) {
                double lo = 0.0, hi = w / rbm; // w = i R(i), R falling from rb to rbm
                for (int i = 0; i < 200; i++) {
                    const double mid = (lo + hi) / 2;
                    (mid * falling(mid) < w ? lo : hi) = mid;
                }
                return (lo + hi) / 2;
            };
        else
            ibb = [&](double x, double, double w) { return w / (rbm + (rb - rbm) / qb(x)); };

        SemiconductorBench bench;
        set_models(bench, model, false);
        InstanceHeader* q = bench.add("BJT", "q1", {"c", "b", "0", "0"});
        InstanceHeader* vin = bench.add("Vsource", "vin", {"b", "0"});
        bench.set(vin, "dc", vb);
        bench.set(vin, "distof1", std::vector<double>{a, 0.0});
        bench.set(bench.add("Vsource", "vcc", {"c", "0"}), "dc", vcc);
        JobHeader* job = bench.job("DISTO", "Distortion Analysis");
        bench.set(job, "lin", 1);
        bench.set(job, "numsteps", 1);
        bench.set(job, "start", 1e3);
        bench.set(job, "stop", 1e3);
        // The operating point to the precision of the differences below.
        bench.circuit->reltol = 1e-12;
        bench.circuit->abstol = 1e-20;
        bench.circuit->volt_tol = 1e-15;
        ASSERT_EQ(bench.run(), err_none);
        const ComplexValue second =
            complex_column(bench.plot("DISTORTION - 2nd harmonic"), "vcc#branch").at(0);

        const double x0 = bench.asked(q, "vbe"), y0 = bench.asked(q, "vbc"), w0 = vb - x0;
        const double g = bench.asked(q, "gx") + bench.asked(q, "gpi") + bench.asked(q, "gmu");
        // Half the second derivative along the first-order response, and the first derivative.
        auto along = [](auto f, double dx, double dy, double dw, double x, double y, double w) {
            const double h = 1e-5 / std::max({std::fabs(dx), std::fabs(dy), std::fabs(dw)});
            const double f0 = f(x, y, w), fp = f(x + h * dx, y + h * dy, w + h * dw),
                         fm = f(x - h * dx, y - h * dy, w - h * dw);
            return std::pair{(fp - 2 * f0 + fm) / (2 * h * h), (fp - fm) / (2 * h)};
        };
        auto ic3 = [&](double x, double y, double) { return ic(x, y); };
        auto ib3 = [&](double x, double y, double) { return ib(x, y); };
        const double v1 = bench.asked(q, "gx") * (a / 2) / g, w1 = a / 2 - v1;
        const double ibb2 = along(ibb, v1, v1, w1, x0, y0, w0).first;
        const double ib2 = along(ib3, v1, v1, 0.0, x0, y0, w0).first;
        const double v2 = (ibb2 - ib2) / g;
        const double ic2 = along(ic3, v1, v1, 0.0, x0, y0, w0).first +
                           along(ic3, 1.0, 1.0, 0.0, x0, y0, w0).second * v2;
        EXPECT_NEAR(second.real, -2.0 * ic2, 1e-4 * std::fabs(ic2));
        EXPECT_NEAR(second.imag, 0.0, 1e-6 * std::fabs(ic2));
    }
}

struct Stage {
    SemiconductorBench bench;
    InstanceHeader* q = nullptr;
    double a = 2e-3;

    Stage(const ModelValues& values, bool pnp, double f) {
        const double type = pnp ? -1.0 : 1.0;
        set_models(bench, values, pnp);
        q = bench.add("BJT", "q1", {"c", "b", "0", "0"});
        InstanceHeader* vin = bench.add("Vsource", "vin", {"b", "0"});
        bench.set(vin, "dc", type * 0.7);
        bench.set(vin, "distof1", std::vector<double>{a, 0.0});
        bench.set(bench.add("Vsource", "vcc", {"c", "0"}), "dc", type * 3.0);
        JobHeader* job = bench.job("DISTO", "Distortion Analysis");
        bench.set(job, "lin", 1);
        bench.set(job, "numsteps", 1);
        bench.set(job, "start", f);
        bench.set(job, "stop", f);
        EXPECT_EQ(bench.run(), err_none);
    }
    Complex second() const {
        const ComplexValue v =
            complex_column(bench.plot("DISTORTION - 2nd harmonic"), "vcc#branch").at(0);
        return {v.real, v.imag};
    }
};

// Excess phase delays the forward current: its second harmonic turns by twice the delay.
TEST(BjtDistortion, ExcessPhaseTurnsTheSecondHarmonic) {
    const double tf = 1e-9, ptf = 40.0, f = 5e7;
    Stage stage({{"tf", tf}, {"ptf", ptf}}, false, f);
    const double vt = thermal_voltage(room);
    const double c2 = 1e-16 * std::exp(0.7 / vt) / (2 * vt * vt);
    const double td = ptf / 57.29577951308232 * tf;
    const double x1 = stage.a / 2;
    // The transit-time charge adds j 2 omega tf c2 x1^2 through the base, not the collector.
    const Complex expected = -2.0 * c2 * x1 * x1 * std::polar(1.0, -2.0 * 2 * M_PI * f * td);
    const Complex v = stage.second();
    EXPECT_NEAR(v.real(), expected.real(), 1e-6 * std::abs(expected));
    EXPECT_NEAR(v.imag(), expected.imag(), 1e-6 * std::abs(expected));
}

// The collector-base depletion charge's second harmonic flows into the collector; for a pnp
// mirrored in every voltage the whole second harmonic changes sign.
TEST(BjtDistortion, CollectorBaseChargeFollowsTheModelType) {
    const double cjc = 2e-12, vjc = 0.75, mjc = 0.33, f = 1e7;
    const double vt = thermal_voltage(room);
    const double c2_current = 1e-16 * std::exp(0.7 / vt) / (2 * vt * vt);
    const double vbc = 0.7 - 3.0, arg = 1.0 - vbc / vjc;
    const double c2_charge = cjc * std::pow(arg, -mjc) * mjc / (2 * vjc * arg);
    const double x1 = 2e-3 / 2;
    const Complex npn = 2.0 * x1 * x1 * Complex(-c2_current, 2.0 * 2 * M_PI * f * c2_charge);
    for (bool pnp : {false, true}) {
        SCOPED_TRACE(pnp ? "pnp" : "npn");
        Stage stage({{"cjc", cjc}}, pnp, f);
        const Complex expected = pnp ? -npn : npn;
        const Complex v = stage.second();
        EXPECT_NEAR(v.real(), expected.real(), 1e-6 * std::abs(expected));
        EXPECT_NEAR(v.imag(), expected.imag(), 1e-6 * std::abs(expected));
    }
}

TEST(BjtDistortion, OtherModesAreRefused) {
    SemiconductorBench bench;
    bench.add("BJT", "q1", {"c", "b", "0", "0"});
    ASSERT_EQ(bench.setup(), err_none);
    ModelHeader* model = bench.model("BJT");
    const DeviceTable& table = *device_array[model->type];
    for (int mode : {0, 2, 3, 9})
        EXPECT_EQ(table.distortion(mode, model, bench.circuit), err_bad_param);
}

} // namespace
