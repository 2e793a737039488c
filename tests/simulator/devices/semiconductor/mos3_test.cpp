// The level 3 MOSFET: the drain current against its closed form with the body factor, mobility
// reduction, static feedback and square-root length modulation, the zero-drain conductance,
// stamps with every correction on, the badmos3 field expression, refusals, derived model values
// and distortion.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mos_bench.h"

namespace {

// Checks the simulator's "Mos3" device against a hand-written reference current and against finite
// differences. level3_current works in the n-channel sense with vds >= 0; values_of turns the same
// Level3 parameters into model settings, and the tests multiply the threshold and terminal
// voltages by -1 for the p-channel run. HeldTransistor fixes the terminals with sources, so the
// answers asked after a solve belong to known voltages. Effects outside the reference formula,
// such as nfs, vmax and reverse operation, are covered by comparing stamps with the residual and
// harmonics with derivatives of the DC transfer.
constexpr double room = 300.15;
constexpr double eps_si = 1.0359431399069999e-10, charge = 1.6021918e-19;
constexpr double cox_default = 3.45314379969e-11 / 1e-7; // tox defaults to 100 nm

// Only nsub has a default that means "not given": at zero, length modulation is skipped in the
// reference and the keyword is not passed to the model. The other defaults are passed on as they
// stand.
struct Level3 {
    double vto = 0.9, kp = 3e-5, gamma = 0.0, phi = 0.6, theta = 0.0, eta = 0.0, kappa = 0.2;
    double nsub = 0.0;
};

// The n-channel current at vds >= 0 without short-channel, narrow-width, velocity-saturation
// and weak-inversion terms.
double level3_current(const Level3& p, double w, double l, double vgs, double vds, double vbs) {
    const double beta = p.kp * w / l;
    const double sb = std::sqrt(p.phi - vbs);
    // Static feedback lowers the threshold in proportion to vds and grows with 1/l^3. With eta = 1
    // and l = 2 um, es is about 0.295, so vds = 3 takes 0.885 V off the threshold and leaves 0.015
    // V of the default 0.9 V.
    const double es = p.eta * 8.15e-22 / (cox_default * l * l * l);
    const double vth = p.vto - p.gamma * std::sqrt(p.phi) - es * vds + p.gamma * sb;
    if (vgs <= vth) return 0.0;
    const double fbody = p.gamma / (4.0 * sb);
    const double ff = 1.0 / (1.0 + p.theta * (vgs - vth));
    const double vdsat = (vgs - vth) / (1.0 + fbody);
    // Clamping v at vdsat holds the current at its peak, because the derivative of the parabola
    // below is zero at vdsat. One expression therefore serves both the linear and the saturated
    // region.
    const double v = std::min(vds, vdsat);
    double current = beta * ff * (vgs - vth - 0.5 * (1.0 + fbody) * v) * v;
    if (vds > vdsat && p.nsub > 0.0) {
        // The factor 1e6 turns nsub from per cubic centimetre into per cubic metre.
        const double alpha = 2.0 * eps_si / (charge * p.nsub * 1e6);
        double dl = std::sqrt(p.kappa * (vds - vdsat) * alpha);
        // Past half the channel the shortening is bent so that it approaches l without reaching
        // it, which keeps the divisor below positive. Value and slope agree at dl = l/2. In the
        // punch-through case dl starts near 50 um for a 2 um channel and becomes about 1.98 um, so
        // the current grows roughly a hundredfold instead of changing sign.
        if (dl > 0.5 * l) dl = l - l * l / (4.0 * dl);
        current /= 1.0 - dl / l;
    }
    return current;
}

ModelValues values_of(const Level3& p, bool pmos) {
    // Only the threshold changes sign for a p-channel model; gamma, phi and the rest keep theirs.
    ModelValues values = {{"vto", pmos ? -p.vto : p.vto}, {"kp", p.kp},       {"gamma", p.gamma},
                          {"phi", p.phi},                 {"theta", p.theta}, {"eta", p.eta},
                          {"kappa", p.kappa}};
    // A zero cannot be passed on: the model refuses an nsub that is not above 1.45e10, and
    // mos_model expects every setting to be accepted.
    if (p.nsub > 0.0) values.emplace_back("nsub", p.nsub);
    return values;
}

TEST(Mos3, DrainCurrentFollowsTheClosedForm) {
    const struct Case {
        const char* name;
        Level3 p;
        double vgs, vds, vbs;
    } cases[] = {
        {"cut off", {}, 0.6, 2.0, 0.0},
        {"linear", {}, 3.0, 0.4, 0.0},
        {"saturation", {}, 2.0, 3.0, 0.0},
        {"body factor, linear", {.gamma = 0.5}, 3.0, 0.5, -1.0},
        {"body factor, saturation", {.gamma = 0.5}, 2.5, 4.0, -1.0},
        {"mobility reduction", {.theta = 0.1}, 3.0, 4.0, 0.0},
        {"static feedback", {.eta = 1.0}, 2.0, 3.0, 0.0},
        {"length modulation", {.gamma = 0.3, .kappa = 0.5, .nsub = 1e16}, 2.0, 4.0, -0.5},
        {"punch-through", {.kappa = 50.0, .nsub = 1e14}, 2.0, 5.0, 0.0},
    };
    const double w = 10e-6, l = 2e-6;
    for (const Case& c : cases) {
        for (bool pmos : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pmos ? ", pmos" : ", nmos"));
            const double type = pmos ? -1.0 : 1.0;
            // Turning all three voltages along with the threshold gives the p-channel device the
            // mirrored bias, so one expected value serves both polarities.
            HeldTransistor t("Mos3", values_of(c.p, pmos), pmos, type * c.vds, type * c.vgs,
                             type * c.vbs, w, l);
            ASSERT_EQ(t.solve(), err_none);
            const double expected = level3_current(c.p, w, l, c.vgs, c.vds, c.vbs);
            // The reverse-biased drain junction adds a small current, taken as linear in the
            // bulk-drain voltage with conductance 1e-14 / Vt. At vds = 3 and vbs = 0 it is about
            // -1.16e-12 A, so subtracting it raises the expected id. In the cut-off case it is the
            // whole current.
            const double leak = 1e-14 / thermal_voltage(room) * (c.vbs - c.vds);
            EXPECT_NEAR(t.bench.asked(t.m, "id"), expected - leak, 1e-9 * expected + 1e-15);
            // In cut-off the slopes are zero and a relative tolerance would shrink to nothing, so
            // the conductances are compared only where the channel conducts.
            if (expected > 0.0) {
                const double h = 1e-6;
                const double gm = (level3_current(c.p, w, l, c.vgs + h, c.vds, c.vbs) -
                                   level3_current(c.p, w, l, c.vgs - h, c.vds, c.vbs)) /
                                  (2 * h);
                const double gmbs = (level3_current(c.p, w, l, c.vgs, c.vds, c.vbs + h) -
                                     level3_current(c.p, w, l, c.vgs, c.vds, c.vbs - h)) /
                                    (2 * h);
                EXPECT_NEAR(t.bench.asked(t.m, "gm"), gm, 1e-6 * gm);
                EXPECT_NEAR(t.bench.asked(t.m, "gmbs"), gmbs, 1e-6 * gm);
            }
        }
    }
}

// At vds = 0 the slope of the channel current is beta * ff * (vgs - vth), since the body factor
// multiplies only the term in v squared. Here vth is about 1.145 V and gds about 2.55e-4 S. With
// no drain voltage the gate cannot change the current, so gm must be exactly zero.
TEST(Mos3, ZeroDrainVoltageLeavesOnlyTheChannelConductance) {
    const Level3 p{.gamma = 0.5, .theta = 0.05};
    HeldTransistor t("Mos3", values_of(p, false), false, 0.0, 3.0, -1.0);
    ASSERT_EQ(t.solve(), err_none);
    const double vth = p.vto - p.gamma * std::sqrt(p.phi) + p.gamma * std::sqrt(p.phi + 1.0);
    const double beta = p.kp * 10e-6 / 2e-6;
    const double ff = 1.0 / (1.0 + p.theta * (3.0 - vth));
    EXPECT_NEAR(t.bench.asked(t.m, "gds"), beta * ff * (3.0 - vth), 1e-12);
    EXPECT_EQ(t.bench.asked(t.m, "gm"), 0.0);
}

TEST(Mos3, StampsMatchTheResidual) {
    // vto has to stay the first entry, because the stamp check negates values[0] for the p-channel
    // run. rd and rs are nonzero because that check also sets voltages on the internal drain and
    // source nodes.
    const ModelValues full = {{"vto", 0.8},   {"tox", 3e-8},  {"nsub", 1e16}, {"xj", 3e-7},
                              {"ld", 1e-7},   {"delta", 0.8}, {"theta", 0.08}, {"eta", 0.5},
                              {"kappa", 0.4}, {"rd", 30.0},   {"rs", 20.0}};
    ModelValues weak = full;
    weak.emplace_back("nfs", 2e11);
    ModelValues fast = full;
    fast.emplace_back("vmax", 8e4);
    // Builds on fast, so the transient case exercises the capacitances together with velocity
    // saturation.
    ModelValues dynamic = fast;
    dynamic.insert(dynamic.end(), {{"cgso", 2e-10}, {"cgdo", 3e-10}, {"cgbo", 1e-10},
                                   {"cbd", 2e-14}, {"cbs", 3e-14}});
    const MosStampCase cases[] = {
        {"saturation", full, 4.0, 2.5, 0.0, -1.0, mode_dcop | init_float},
        {"linear", full, 0.3, 3.0, 0.0, -0.5, mode_dcop | init_float},
        {"inverse", full, -0.8, 2.5, 0.0, -1.5, mode_dcop | init_float},
        {"forward body bias", full, 3.0, 2.5, 0.0, 0.3, mode_dcop | init_float},
        {"weak inversion", weak, 2.0, 0.7, 0.0, -1.0, mode_dcop | init_float},
        {"weak inversion, linear", weak, 0.02, 0.75, 0.0, -1.0, mode_dcop | init_float},
        {"velocity saturation", fast, 4.0, 2.5, 0.0, -1.0, mode_dcop | init_float},
        {"velocity saturation, linear", fast, 0.2, 2.5, 0.0, -1.0, mode_dcop | init_float},
        {"transient", dynamic, 3.0, 2.5, 0.2, -1.0, mode_tran | init_float},
    };
    // Both field expressions go through every bias, since the derivatives must match the residual
    // whichever one is in use.
    for (bool bad_field : {false, true}) {
        SCOPED_TRACE(bad_field ? "badmos3" : "");
        for (const MosStampCase& c : cases)
            expect_mos_stamps_match({.kind = "Mos3",
                                     .internal = "m1#internal#",
                                     .circuit_flags = bad_field ? circuit_bad_mos3 : 0},
                                    c);
    }
}

// The older field expression leaves kappa out of the drain field: with kappa = 1 both agree.
TEST(Mos3, BadMos3ChangesTheDrainFieldOnlyThroughKappa) {
    auto current = [](double kappa, bool bad_field) {
        HeldTransistor t("Mos3", {{"vto", 0.8}, {"nsub", 1e16}, {"vmax", 1e5}, {"kappa", kappa}},
                         false, 4.0, 2.5, 0.0);
        EXPECT_EQ(t.bench.setup(), err_none);
        // The flag goes in between setup and the operating point, which is why the two steps are
        // called here one by one instead of through solve().
        if (bad_field) t.bench.circuit->flags2 |= circuit_bad_mos3;
        EXPECT_EQ(t.bench.operating_point(), err_none);
        return t.bench.asked(t.m, "id");
    };
    EXPECT_NEAR(current(1.0, true), current(1.0, false), 1e-12 * current(1.0, false));
    // Guards against the flag being ignored: away from kappa = 1 the two currents must differ by
    // more than 1e-4 relative, in either direction.
    EXPECT_GT(std::fabs(current(0.3, true) - current(0.3, false)), 1e-4 * current(0.3, false));
}

TEST(Mos3, RefusalsAndDerivedModelValues) {
    {
        SemiconductorBench bench;
        // ld is taken off at both ends: 2e-6 - 2 * 1e-6 is exactly 0, so this tests the boundary
        // and not a negative length.
        mos_model(bench, "Mos3", {{"ld", 1e-6}}, false);
        InstanceHeader* m = bench.add("Mos3", "m1", {"d", "g", "0", "0"});
        bench.set(m, "l", 2e-6);
        EXPECT_EQ(bench.setup(), err_bad_param) << "level 3 stops at a non-positive length";
        ASSERT_EQ(bench.front_end.reports.size(), 1u);
        EXPECT_EQ(bench.front_end.reports[0].severity, severity_fatal);
        // The report is compared as the bare format, with %s still in place of the name.
        EXPECT_EQ(bench.front_end.reports[0].message,
                  "%s: effective channel length less than zero");
    }
    {
        SemiconductorBench bench;
        ModelHeader* model = mos_model(bench, "Mos3", {}, false);
        // The value is refused when it is set, before any setup runs.
        EXPECT_EQ(bench.set_model(model, "nsub", 1e10), err_param_value);
        EXPECT_EQ(error_text, "default: nsub = 1e+10 must be above 1.45e+10");
    }
    SemiconductorBench bench;
    const double nsub = 1e16, delta = 0.7, tox = 3e-8;
    ModelHeader* model =
        mos_model(bench, "Mos3", {{"nsub", nsub}, {"delta", delta}, {"tox", tox}}, false);
    bench.add("Mos3", "m1", {"d", "g", "0", "0"});
    ASSERT_EQ(bench.setup(), err_none);
    ParamValue value{};
    auto ask = [&](const char* keyword) {
        EXPECT_EQ(bench.ask_model(model, keyword, &value), err_none) << keyword;
        return value.real;
    };
    const double alpha = 2 * eps_si / (charge * nsub * 1e6);
    EXPECT_DOUBLE_EQ(ask("alpha"), alpha);
    EXPECT_DOUBLE_EQ(ask("xd"), std::sqrt(alpha));
    // Asking for delta gives the derived length, about 9.9e-8 for the input 0.7, and not the
    // number that was set; input_delta gives that one back.
    EXPECT_DOUBLE_EQ(ask("delta"), delta * 0.5 * M_PI * eps_si / (3.45314379969e-11 / tox));
    EXPECT_DOUBLE_EQ(ask("input_delta"), delta);
    EXPECT_DOUBLE_EQ(ask("kappa"), 0.2);
    // xd and alpha can be asked but not set.
    EXPECT_EQ(bench.set_model(model, "xd", 1e-7), err_bad_param);
    EXPECT_EQ(bench.set_model(model, "alpha", 1.0), err_bad_param);
}

// The drive amplitude a is small enough for the harmonics to follow the Taylor terms of the DC
// transfer: the second is a^2 / 4 = 1e-6 times the second derivative, the third a^3 / 24 = 3.3e-10
// times the third. The bulk sits at -1 V so that even the inverse case, with its drain at -0.4 V,
// keeps both junctions reverse biased.
TEST(Mos3Distortion, HarmonicsFollowTheDcTransfer) {
    const ModelValues full = {{"vto", 0.8},   {"tox", 3e-8}, {"nsub", 1e16}, {"xj", 3e-7},
                              {"theta", 0.08}, {"eta", 0.5}, {"kappa", 0.4}, {"rs", 200.0},
                              {"rd", 50.0}};
    ModelValues fast = full;
    fast.emplace_back("vmax", 8e4);
    const struct {
        const char* name;
        ModelValues model;
        double vgs, vds;
    } cases[] = {
        {"saturation", full, 2.0, 4.0},
        {"linear", full, 3.0, 0.3},
        {"velocity saturation", fast, 2.0, 4.0},
        {"inverse", full, 2.5, -0.4},
    };
    const double a = 2e-3;
    for (const auto& c : cases) {
        for (bool pmos : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pmos ? ", pmos" : ", nmos"));
            const double type = pmos ? -1.0 : 1.0;
            // A copy, because the case is used again for the other polarity; the sign change
            // relies on vto being the first entry.
            ModelValues values = c.model;
            values[0].second *= type;
            HeldTransistor t("Mos3", values, pmos, type * c.vds, type * c.vgs, type * -1.0,
                             20e-6, 2e-6);
            const Harmonics h = expect_harmonics_follow_transfer(t, a, type * c.vgs);
            // At 1 kHz the third harmonic should have next to no quadrature part. After a failed
            // run all values are zero and this passes, but the helper has already recorded the
            // failure.
            EXPECT_NEAR(h.third.imag, 0.0, 1e-3 * std::fabs(h.expected3));
        }
    }
}

} // namespace
