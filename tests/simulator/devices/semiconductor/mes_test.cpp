// The GaAs MESFET: the Statz channel current in each region, gate junctions at the reference
// thermal voltage, the gate charge's partial capacitances in AC, stamps against the residual and
// parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "semiconductor_bench.h"

namespace {

// Checks a MESFET device model against formulas written out again here. Each test builds its own
// circuit on a SemiconductorBench, sets the model through mes_model, runs setup before any load or
// analysis, and compares what the instance or a supply branch reports with channel_current,
// junction or gate_charge. Those three take voltages in the n-channel sense; tests that cover the
// p-channel multiply node voltages and branch currents by a type of +1 or -1. Capacitances come
// from numerical differences of gate_charge, and the transient test integrates current to compare
// with the same function.
constexpr double room = 300.15, gmin = 1e-12;

using ModelValues = std::vector<std::pair<const char*, double>>;

// The channel type goes in before the values, which are then set in list order. A p-channel model
// takes vto with the same sign as an n-channel one, so callers do not mirror it.
ModelHeader* mes_model(SemiconductorBench& bench, const ModelValues& values, bool p = false) {
    ModelHeader* model = bench.model("MES");
    if (p) bench.set_model(model, "pmf", 1.0);
    for (const auto& [keyword, value] : values)
        bench.set_model(model, keyword, value);
    return model;
}

// Parameters of the reference law. The channel test copies all five into the model, so the law and
// the device agree whatever the device's own defaults are.
struct Statz {
    double vto = -2.0, alpha = 2.0, beta = 2.5e-3, lambda = 0.0, b = 0.3;
};

// The square law over 1 + b vgst, with the cubic tanh stand-in below vds = 3 / alpha.
double normal_current(const Statz& s, double vgs, double vds) {
    // Needs vds >= 0; channel_current sees to that. Leaving at vgst <= 0 gives a true zero and
    // keeps 1 + b vgst at 1 or more for the positive b used here. With vgs = -1 and the defaults,
    // vgst = 1 and the saturated current is 2.5e-3 / 1.3 = 1.92 mA.
    const double vgst = vgs - s.vto;
    if (vgst <= 0.0) return 0.0;
    const double saturated = s.beta * (1.0 + s.lambda * vds) * vgst * vgst / (1.0 + s.b * vgst);
    // At vds = 3 / alpha the cubic's l is 0, so both branches give the same current and the join
    // has no step. The case with alpha = 2 and vds = 1.5 sits exactly on it.
    if (vds >= 3.0 / s.alpha) return saturated;
    // For alpha = 2 and vds = 0.7, l = 1 - 1.4 / 3 = 0.533 and the factor 1 - l^3 is 0.848. At vds
    // = 0, l is 1 and the current vanishes.
    const double l = 1.0 - s.alpha * vds / 3.0;
    return saturated * (1.0 - l * l * l);
}

// A negative vds exchanges drain and source: the controlling voltage becomes vgd = vgs - vds and
// the result changes sign. For vgs = -1.2 and vds = -0.4 the law is taken at -0.8 and 0.4, then
// negated.
double channel_current(const Statz& s, double vgs, double vds) {
    return vds >= 0.0 ? normal_current(s, vgs, vds) : -normal_current(s, vgs - vds, -vds);
}

// Below -5 vt, about -0.129 V, the exponential gives way to a constant -is plus the gmin leakage,
// since (gmin - is / v) v = gmin v - is. The boundary itself belongs to the second form, and v = 0
// to the first, so the division never meets zero.
double junction(double v, double is = 1e-14) {
    const double vt = thermal_voltage(room);
    return v > -5 * vt ? is * (std::exp(v / vt) - 1.0) + gmin * v : (gmin - is / v) * v;
}

TEST(Mes, ChannelCurrentFollowsTheStatzFormInEachRegion) {
    const struct {
        const char* name;
        Statz law;
        double vgs, vds;
    } cases[] = {
        {"cut off", {}, -2.2, 2.0},
        {"saturated", {}, -1.0, 3.0},
        {"saturated with lambda", {.lambda = 0.1}, -0.5, 2.5},
        {"at 3 / alpha", {.lambda = 0.05}, -1.0, 1.5},
        {"tanh region", {.lambda = 0.05, .b = 0.5}, -0.8, 0.7},
        {"inverse, tanh region", {.lambda = 0.05}, -1.2, -0.4},
        {"inverse, saturated", {.alpha = 3.0}, -3.0, -2.0},
    };
    for (const auto& c : cases) {
        for (bool p : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (p ? ", p-channel" : ", n-channel"));
            // Mirrors the applied voltages for the p-channel. The instance's "cd" stays in the
            // n-channel sense, so type appears in the branch check below but not in the check of
            // "cd".
            const double type = p ? -1.0 : 1.0;
            const Statz& s = c.law;
            SemiconductorBench bench;
            mes_model(bench,
                      {{"vto", s.vto},
                       {"alpha", s.alpha},
                       {"beta", s.beta},
                       {"lambda", s.lambda},
                       {"b", s.b}},
                      p);
            InstanceHeader* z = bench.add("MES", "z1", {"d", "g", "0"});
            bench.set(bench.add("Vsource", "vd", {"d", "0"}), "dc", type * c.vds);
            bench.set(bench.add("Vsource", "vg", {"g", "0"}), "dc", type * c.vgs);
            ASSERT_EQ(bench.setup(), err_none);
            ASSERT_EQ(bench.operating_point(), err_none);
            // Current from gate to drain leaves through the drain terminal, so the gate-drain
            // junction at vgd is subtracted. In the cut-off case, vgd = -4.2 V, only this leakage
            // of about 4.2 pA remains, and there the absolute 1e-15 sets the tolerance.
            const double expected = channel_current(s, c.vgs, c.vds) - junction(c.vgs - c.vds);
            EXPECT_NEAR(bench.asked(z, "cd"), expected, 1e-9 * std::fabs(expected) + 1e-15);
            // A source's branch current runs from its positive node through the source, so a
            // supply that delivers current reads negative.
            EXPECT_NEAR(bench.solution(bench.unknown("vd#branch")), -type * expected,
                        1e-9 * std::fabs(expected) + 1e-15);
        }
    }
}

// No temperature enters: a hotter circuit leaves the gate current at the 300.15 K law.
TEST(Mes, GateJunctionsIgnoreTheCircuitTemperature) {
    // One voltage in forward bias, one exactly on the switch between the two forms, and one deep
    // in reverse. The middle one is written as junction computes it, so the comparison there is an
    // equality and selects the linear form.
    for (double vgs : {0.5, -5 * thermal_voltage(room), -2.0}) {
        SCOPED_TRACE(vgs);
        SemiconductorBench bench;
        mes_model(bench, {});
        InstanceHeader* z = bench.add("MES", "z1", {"0", "g", "0"});
        bench.set(bench.add("Vsource", "vg", {"g", "0"}), "dc", vgs);
        bench.circuit->temp = 400.0;
        ASSERT_EQ(bench.setup(), err_none);
        ASSERT_EQ(bench.operating_point(), err_none);
        // Drain and source are both grounded, so the two junctions see the same vgs and the
        // channel carries nothing at vds = 0.
        const double expected = 2.0 * junction(vgs);
        EXPECT_NEAR(bench.asked(z, "cg"), expected, 1e-9 * std::fabs(expected));
        // The three terminal currents sum to zero, which fixes the source current from the other
        // two.
        EXPECT_NEAR(bench.asked(z, "is"), -bench.asked(z, "cd") - expected, 1e-18);
    }
}

// The gate charge of both voltages; its partial derivatives are the capacitances of the AC load.
double gate_charge(double ugs, double ugd, double pb, double vcap, double vto, double cgs,
                   double cgd) {
    // The root is a smoothed |ugs - ugd|, which makes veff1 a smooth maximum of the two gate
    // voltages and veff2 a smooth minimum. With equal voltages of -0.3 and vcap = 0.4 they are
    // -0.1 and -0.5, so the derivatives stay continuous where drain and source swap roles.
    const double veroot = std::hypot(ugs - ugd, vcap);
    const double veff1 = 0.5 * (ugs + ugd + veroot), veff2 = veff1 - veroot;
    // The same smoothing against vto: vnew1 stays above vto, so the cgs charge levels off below
    // pinch-off. At veff1 = vto the root is 0.2 and vnew1 is vto + 0.1.
    const double vnroot = std::sqrt((veff1 - vto) * (veff1 - vto) + 0.04);
    double vnew1 = 0.5 * (veff1 + vto + vnroot), ext = 0.0;
    // From 0.5 V on the charge continues along its tangent, which keeps the square root's argument
    // away from zero. This needs pb above 0.5; for pb = 0.9 the slope is 1 / sqrt(0.444) = 1.5
    // times cgs.
    if (vnew1 >= 0.5) {
        ext = (vnew1 - 0.5) / std::sqrt(1.0 - 0.5 / pb);
        vnew1 = 0.5;
    }
    return cgs * (2.0 * pb * (1.0 - std::sqrt(1.0 - vnew1 / pb)) + ext) + cgd * veff2;
}

TEST(Mes, GateCapacitancesAreThePartialDerivativesOfTheCharge) {
    const double cgs = 3e-12, cgd = 1e-12, pb = 0.9, alpha = 2.5, vto = -1.5, f = 1e6;
    const struct {
        const char* name;
        double vgs, vds;
    } cases[] = {{"depleted", -1.0, 2.0},
                 {"equal gate voltages", -0.3, 0.0},
                 {"pinched off", -2.5, 1.0},
                 {"forward, held at 0.5 V", 0.8, 0.1},
                 {"inverse", -0.5, -1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SemiconductorBench bench;
        mes_model(bench, {{"cgs", cgs}, {"cgd", cgd}, {"pb", pb}, {"alpha", alpha}, {"vto", vto}});
        InstanceHeader* z = bench.add("MES", "z1", {"d", "g", "0"});
        InstanceHeader* vg = bench.add("Vsource", "vg", {"g", "0"});
        InstanceHeader* vd = bench.add("Vsource", "vd", {"d", "0"});
        bench.set(vg, "dc", c.vgs);
        // Only the gate source has an AC value, so the drain is at AC ground and the gate branch
        // carries the current of both capacitances.
        bench.set(vg, "ac", std::vector<double>{1.0});
        bench.set(vd, "dc", c.vds);
        JobHeader* job = bench.job("AC", "AC Analysis");
        // Equal start and stop with one linear step give a single frequency point, read below as
        // element 0.
        bench.set(job, "lin", 1);
        bench.set(job, "numsteps", 1);
        bench.set(job, "start", f);
        bench.set(job, "stop", f);
        ASSERT_EQ(bench.run(), err_none);
        const double vgd = c.vgs - c.vds, h = 1e-6;
        auto q = [&](double a, double b) {
            return gate_charge(a, b, pb, 1.0 / alpha, vto, cgs, cgd);
        };
        // Central differences move one gate voltage while the other is held, so each gives one
        // partial derivative.
        const double dq_gs = (q(c.vgs + h, vgd) - q(c.vgs - h, vgd)) / (2 * h);
        const double dq_gd = (q(c.vgs, vgd + h) - q(c.vgs, vgd - h)) / (2 * h);
        // After the AC run "qgs" and "qgd" hold capacitances. The tolerance scales with their sum,
        // so the smaller of the two is not held to its own size.
        EXPECT_NEAR(bench.asked(z, "qgs"), dq_gs, 1e-7 * (dq_gs + dq_gd));
        EXPECT_NEAR(bench.asked(z, "qgd"), dq_gd, 1e-7 * (dq_gs + dq_gd));
        const ComplexValue gate = complex_column(bench.plot("AC Analysis"), "vg#branch").at(0);
        const double omega = 2 * M_PI * f;
        // The conductance of the gate junctions lands in the real part, so only the imaginary part
        // is compared.
        EXPECT_NEAR(-gate.imag, omega * (dq_gs + dq_gd), 1e-6 * omega * (dq_gs + dq_gd));
    }
}

// The gate charged through a resistor with drain and source grounded: the resistor carries the
// change of the gate charge at vgs = vgd.
TEST(Mes, TransientGateChargeFollowsTheChargeFunction) {
    const double cgs = 2e-12, cgd = 1e-12, pb = 0.9, alpha = 2.0, vto = -2.0, r = 10e3;
    const double v0 = -0.3, v1 = -2.5;
    SemiconductorBench bench;
    mes_model(bench, {{"cgs", cgs}, {"cgd", cgd}, {"pb", pb}, {"alpha", alpha}, {"vto", vto}});
    bench.add("MES", "z1", {"0", "g", "0"});
    InstanceHeader* vin = bench.add("Vsource", "vin", {"in", "0"});
    bench.set(vin, "dc", v0);
    // Falls from -0.3 V to -2.5 V after 10 ns within 1 ns. The width of 1 s keeps it there for the
    // whole 400 ns run, many times the r (cgs + cgd) of 30 ns.
    bench.set(vin, "pulse", std::vector<double>{v0, v1, 10e-9, 1e-9, 1e-9, 1.0, 2.0});
    bench.set(bench.add("Resistor", "r1", {"in", "g"}), "resistance", r);
    JobHeader* tran = bench.job("TRAN", "Transient Analysis");
    bench.set(tran, "tstep", 0.2e-9);
    bench.set(tran, "tstop", 400e-9);
    ASSERT_EQ(bench.run(), err_none);
    const RecordedPlot& plot = bench.plot("Transient Analysis");
    const std::vector<double> in = plot.column("in"), g = plot.column("g");
    std::vector<double> current(in.size());
    for (size_t i = 0; i < in.size(); i++)
        current[i] = (in[i] - g[i]) / r;
    // With drain and source grounded both gate voltages equal v, so the charge depends on one
    // variable.
    auto charge = [&](double v) { return gate_charge(v, v, pb, 1.0 / alpha, vto, cgs, cgd); };
    EXPECT_NEAR(g.back(), v1, 1e-4);
    // The first two times fall while the gate is still moving, so the charge is checked along the
    // path and not just at its end.
    for (double t : {20e-9, 40e-9, 400e-9}) {
        SCOPED_TRACE(t);
        // The gate falls, so the moved charge is negative and the tolerance takes its magnitude.
        const double moved = charge(value_at(plot.reference, g, t)) - charge(v0);
        EXPECT_NEAR(time_integral(plot.reference, current, t), moved, 2e-3 * std::fabs(moved));
    }
}

TEST(Mes, StampsMatchTheResidual) {
    const ModelValues resistive = {{"rd", 8.0}, {"rs", 3.0}, {"lambda", 0.05}, {"b", 0.4}};
    ModelValues dynamic = resistive;
    dynamic.insert(dynamic.end(), {{"cgs", 2e-12}, {"cgd", 5e-13}, {"pb", 0.8}});
    const struct {
        const char* name;
        // A reference to one of the two lists above, which must outlive the table.
        const ModelValues& model;
        double vd, vg;
        int mode;
    } cases[] = {
        {"saturated", resistive, 3.0, -1.0, mode_dcop | init_float},
        {"tanh region", resistive, 0.6, -0.7, mode_dcop | init_float},
        {"inverse tanh region", resistive, -0.5, -0.9, mode_dcop | init_float},
        {"inverse saturated", resistive, -2.5, -3.0, mode_dcop | init_float},
        {"gate forward", resistive, 0.3, 0.55, mode_dcop | init_float},
        {"transient, tanh region", dynamic, 0.6, -0.7, mode_tran | init_float},
        {"transient, gate forward", dynamic, 1.0, 0.6, mode_tran | init_float},
    };
    for (const auto& c : cases) {
        for (bool p : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (p ? ", p-channel" : ", n-channel"));
            const double type = p ? -1.0 : 1.0;
            SemiconductorBench bench;
            mes_model(bench, c.model, p);
            InstanceHeader* z = bench.add("MES", "z1", {"d", "g", "s"});
            ASSERT_EQ(bench.setup(), err_none);
            // Bypass could let a load reuse earlier results when the voltages hardly change, which
            // would spoil a comparison based on small changes.
            bench.circuit->bypass = 0;
            bench.gear2(1e-9);
            std::vector<double> x = bench.zero_solution();
            auto put = [&](const char* node, double v) {
                x[static_cast<size_t>(bench.unknown(node))] = type * v;
            };
            // The external nodes sit 10 mV and 2 mV away from the internal ones, so rd and rs
            // carry current: 0.01 / 8 = 1.25 mA through rd. The internal source is at 0, which
            // makes vd and vg the vds and vgs of the channel.
            put("d", c.vd + 0.01);
            put("z1#drain", c.vd);
            put("g", c.vg);
            put("s", -0.002);
            put("z1#source", 0.0);
            ASSERT_TRUE(bench.settle(x, c.mode));
            // The charge moves by the average of its changes along the two voltages since the
            // last time point: with that point at the present voltages it is the load's
            // linearisation.
            for (int slot : {0, 1})
                bench.circuit->states[1][static_cast<size_t>(z->state + slot)] =
                    bench.circuit->states[0][static_cast<size_t>(z->state + slot)];
            // The copied voltages change what a transient load computes, so the state must settle
            // again before the stamps are compared.
            ASSERT_TRUE(bench.settle(x, c.mode));
            bench.expect_stamps_match_residual(x, c.mode, 1e-5);
        }
    }
}

TEST(Mes, ParametersDerivedValuesAndRefusals) {
    SemiconductorBench bench;
    ModelHeader* model = mes_model(bench, {{"rd", 4.0}, {"fc", 0.36}, {"pb", 0.8}});
    InstanceHeader* z = bench.add("MES", "z1", {"d", "g", "0"});
    bench.set(z, "off", 2.0);
    ASSERT_EQ(bench.setup(), err_none);
    EXPECT_TRUE(bench.front_end.reports.empty());
    ParamValue value{};
    auto model_value = [&](const char* keyword) {
        EXPECT_EQ(bench.ask_model(model, keyword, &value), err_none) << keyword;
        return value.real;
    };
    EXPECT_EQ(model_value("gd"), 0.25);
    EXPECT_EQ(model_value("gs"), 0.0);
    // The product fc pb, here 0.288 V.
    EXPECT_NEAR(model_value("depl_cap"), 0.36 * 0.8, 1e-15);
    const double vt0 = thermal_voltage(room);
    // Uses the saturation current 1e-14, which this model leaves at its default; the result is
    // about 0.73 V.
    EXPECT_NEAR(model_value("vcrit"), vt0 * std::log(vt0 / (std::sqrt(2.0) * 1e-14)), 1e-12);
    EXPECT_EQ(model_value("alpha"), 2.0);
    EXPECT_EQ(model_value("beta"), 2.5e-3);
    ASSERT_EQ(bench.ask_model(model, "type", &value), err_none);
    EXPECT_STREQ(value.string, "nmf");
    // The type can be set through "pmf" but is read back only as the string of "type".
    for (const char* refused : {"kf", "af", "nmf", "pmf"})
        EXPECT_EQ(bench.ask_model(model, refused, &value), err_bad_param) << refused;
    ASSERT_EQ(bench.ask(z, "off", &value), err_none);
    // The value is kept as given and not reduced to 0 or 1.
    EXPECT_EQ(value.integer, 2);
    ASSERT_EQ(bench.ask(z, "sprimenode", &value), err_none);
    // No rs was given, so there is no internal source node and the source terminal, ground, stands
    // in for it. The given rd does create z1#drain.
    EXPECT_EQ(value.integer, 0);
    ASSERT_EQ(bench.ask(z, "dprimenode", &value), err_none);
    EXPECT_EQ(value.integer, bench.unknown("z1#drain"));

    // Any non-zero "off" starts the instance off.
    std::vector<double> x = bench.zero_solution();
    ASSERT_EQ(bench.load(x, mode_dcop | init_junction), err_none);
    EXPECT_EQ(bench.ask_real(z, "vgs"), 0.0);

    // With this value a current request returns 111 and a power request 112.
    bench.circuit->current_analysis = 4;
    EXPECT_EQ(bench.ask(z, "is", &value), 111);
    EXPECT_EQ(error_text, "Current and power not available in ac analysis");
    EXPECT_STREQ(error_routine, "MESask");
    EXPECT_EQ(bench.ask(z, "p", &value), 112);
    // The text is shared between tests, so it is emptied once checked.
    error_text.clear();

    bench.set_model(model, "pmf", 1.0);
    ASSERT_EQ(bench.ask_model(model, "type", &value), err_none);
    EXPECT_STREQ(value.string, "pmf");
    // Goes to the device table directly because the bench sets parameters by keyword, and 999 is a
    // parameter number.
    const DeviceTable& table = *device_array[model->type];
    value.type = param_real;
    EXPECT_EQ(table.set_instance_param(999, &value, z, nullptr), err_bad_param);
    EXPECT_EQ(table.set_model_param(999, &value, model), err_bad_param);
}

// The AC load without the small-signal pass computes no charges; the small-signal load leaves
// the capacitances and stamps nothing.
TEST(Mes, ChargesOnlyInTransientAndSmallSignalLoads) {
    SemiconductorBench bench;
    mes_model(bench, {{"cgs", 1e-12}, {"cgd", 1e-12}});
    InstanceHeader* z = bench.add("MES", "z1", {"d", "g", "0"});
    ASSERT_EQ(bench.setup(), err_none);
    std::vector<double> x = bench.zero_solution();
    x[static_cast<size_t>(bench.unknown("d"))] = 2.0;
    x[static_cast<size_t>(bench.unknown("g"))] = -1.0;
    // An AC mode without the small-signal flag leaves the "qgs" slot at 0; the next load writes
    // the capacitance into that same slot.
    ASSERT_TRUE(bench.settle(x, mode_ac | init_float));
    EXPECT_EQ(bench.ask_real(z, "qgs"), 0.0);
    ASSERT_EQ(bench.load(x, mode_ac | init_small_signal), err_none);
    EXPECT_GT(bench.ask_real(z, "qgs"), 0.0);
    EXPECT_EQ(bench.rhs(bench.unknown("g")), 0.0);
}

} // namespace
