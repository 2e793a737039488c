// The level 6 MOSFET: the n-th power law in saturation and below it, its conductances, zero
// drain voltage, stamps against the residual, defaults and its slots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mos_bench.h"
#include "simulator/devices/semiconductor/mos_common.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

namespace {

// Checks the simulator's "Mos6" device against a reference n-th power law written in the n-channel
// sense. A PowerLaw goes both to power_law, for the expected current and its numerical slopes, and
// through values_of to the model, with voltages and threshold negated for the p-channel run.
// Stamps are compared with the residual through the shared helper, and the last test covers
// default values, the internal drain node and the entries of the device table.
constexpr double room = 300.15;

// The defaults switch off the body, drain-feedback and length-modulation terms, so a case names
// just the ones it wants to see.
struct PowerLaw {
    double vto = 0.8, kc = 4e-5, nc = 1.3, kv = 1.5, nv = 0.8, gamma = 0.0, gamma1 = 0.0;
    double sigma = 0.0, phi = 0.6, lambda0 = 0.0, lambda1 = 0.0;
};

double power_law(const PowerLaw& p, double beta, double vgs, double vds, double vbs) {
    // A negative vbs raises the threshold through both body terms, and sigma lowers it with vds.
    // With gamma = 0.4, gamma1 = 0.05 and vbs = -1.5 the shifts are about 0.270 V and 0.075 V,
    // giving 1.145 V from 0.8 V.
    const double von = p.vto - p.gamma * std::sqrt(p.phi) + p.gamma * std::sqrt(p.phi - vbs) -
                       p.gamma1 * vbs - p.sigma * vds;
    const double vgon = vgs - von;
    if (vgon <= 0.0) return 0.0;
    const double vdsat = p.kv * std::pow(vgon, p.nv);
    // Length modulation applies below saturation too, so the current has no step at vdsat. With
    // lambda0 = 0.04, lambda1 = 0.01, vbs = -1 and vds = 4 the factor is 1 + 0.05 * 4 = 1.2.
    double current = beta * std::pow(vgon, p.nc) * (1.0 + (p.lambda0 - p.lambda1 * vbs) * vds);
    if (vds < vdsat) {
        const double r = vds / vdsat;
        // The factor reaches 1 with zero slope at r = 1, which joins the two regions smoothly. For
        // vgs = 2.5 and vds = 0.5, vdsat is about 2.29, r about 0.218 and the factor about 0.39.
        current *= (2.0 - r) * r;
    }
    return current;
}

ModelValues values_of(const PowerLaw& p, bool pmos) {
    return {{"vto", pmos ? -p.vto : p.vto}, {"kc", p.kc},         {"nc", p.nc},
            {"kv", p.kv},                   {"nv", p.nv},         {"gamma", p.gamma},
            {"gamma1", p.gamma1},           {"sigma", p.sigma},   {"phi", p.phi},
            {"lambda0", p.lambda0},         {"lambda1", p.lambda1}};
}

TEST(Mos6, DrainCurrentFollowsThePowerLaw) {
    const struct Case {
        const char* name;
        PowerLaw p;
        double vgs, vds, vbs;
    } cases[] = {
        {"cut off", {}, 0.7, 2.0, 0.0},
        {"saturation", {}, 2.0, 4.0, 0.0},
        {"below saturation", {}, 2.5, 0.5, 0.0},
        {"body terms", {.gamma = 0.4, .gamma1 = 0.05}, 2.5, 4.0, -1.5},
        {"drain-induced threshold shift", {.sigma = 0.03}, 2.0, 1.0, 0.0},
        {"length modulation", {.lambda0 = 0.04, .lambda1 = 0.01}, 2.0, 4.0, -1.0},
        {"everything, below saturation",
         {.gamma = 0.4, .gamma1 = 0.05, .sigma = 0.03, .lambda0 = 0.04, .lambda1 = 0.01},
         3.0,
         0.6,
         -1.0},
    };
    // beta repeats the default kc of PowerLaw; a case with its own kc would need its own beta.
    // There is no factor 1/2 here, as kc already contains it.
    const double w = 10e-6, l = 2e-6, beta = 4e-5 * w / l;
    for (const Case& c : cases) {
        for (bool pmos : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pmos ? ", pmos" : ", nmos"));
            const double type = pmos ? -1.0 : 1.0;
            HeldTransistor t("Mos6", values_of(c.p, pmos), pmos, type * c.vds, type * c.vgs,
                             type * c.vbs, w, l);
            ASSERT_EQ(t.solve(), err_none);
            const double expected = power_law(c.p, beta, c.vgs, c.vds, c.vbs);
            // Current of the reverse-biased drain junction, linear in the bulk-drain voltage; it
            // is negative here, so subtracting it adds to the channel current.
            const double leak = 1e-14 / thermal_voltage(room) * (c.vbs - c.vds);
            EXPECT_NEAR(t.bench.asked(t.m, "id"), expected - leak, 1e-9 * expected + 1e-15);
            if (expected == 0.0) continue;
            const double h = 1e-6;
            // Central difference along one terminal voltage: the arguments pick the direction, and
            // h sets the step.
            auto slope = [&](double dg, double dd, double db) {
                return (power_law(c.p, beta, c.vgs + dg * h, c.vds + dd * h, c.vbs + db * h) -
                        power_law(c.p, beta, c.vgs - dg * h, c.vds - dd * h, c.vbs - db * h)) /
                       (2 * h);
            };
            const double gm = slope(1, 0, 0);
            EXPECT_NEAR(t.bench.asked(t.m, "gm"), gm, 1e-6 * gm);
            // The tolerance is scaled by gm and not by the slope itself, because gds and gmbs are
            // exactly zero in the reference when the lambda, sigma and body terms are off.
            EXPECT_NEAR(t.bench.asked(t.m, "gds"), slope(0, 1, 0), 1e-6 * gm);
            EXPECT_NEAR(t.bench.asked(t.m, "gmbs"), slope(0, 0, 1), 1e-6 * gm);
        }
    }
}

// Near vds = 0 the factor (2 - r) * r is close to 2 * vds / vdsat, so the conductance is 2 * idsat
// / vdsat. With vgon = 1.2 that is 2 * 2.535e-4 / 1.736, about 2.92e-4 S.
TEST(Mos6, ZeroDrainVoltageGivesTwiceTheSaturationCurrentOverVdsat) {
    const PowerLaw p;
    HeldTransistor t("Mos6", values_of(p, false), false, 0.0, 2.0, 0.0);
    ASSERT_EQ(t.solve(), err_none);
    const double vgon = 2.0 - p.vto;
    const double idsat = p.kc * 10e-6 / 2e-6 * std::pow(vgon, p.nc);
    const double vdsat = p.kv * std::pow(vgon, p.nv);
    EXPECT_NEAR(t.bench.asked(t.m, "gds"), 2 * idsat / vdsat, 1e-12 * idsat / vdsat);
    EXPECT_NEAR(t.bench.asked(t.m, "gm"), 0.0, 1e-15);
}

TEST(Mos6, StampsMatchTheResidual) {
    // vto must come first, since the stamp check negates the first value for the p-channel run,
    // and rd and rs provide the internal nodes on which it sets voltages.
    const ModelValues dc = {{"vto", 0.8},    {"kc", 4e-5},    {"nc", 1.3},    {"kv", 1.5},
                            {"nv", 0.8},     {"gamma", 0.4},  {"gamma1", 0.05}, {"sigma", 0.03},
                            {"lambda0", 0.04}, {"lambda1", 0.01}, {"rd", 20.0},  {"rs", 10.0}};
    ModelValues dynamic = dc;
    dynamic.insert(dynamic.end(), {{"cgso", 2e-10}, {"cgdo", 3e-10}, {"cgbo", 1e-10},
                                   {"cbd", 2e-14}, {"cbs", 3e-14}});
    const MosStampCase cases[] = {
        {"saturation", dc, 4.0, 2.0, 0.0, -1.0, mode_dcop | init_float},
        {"below saturation", dc, 0.5, 3.0, 0.0, -1.0, mode_dcop | init_float},
        {"inverse", dc, -0.5, 2.5, 0.0, -1.5, mode_dcop | init_float},
        {"transient", dynamic, 3.0, 2.5, 0.2, -1.0, mode_tran | init_float},
    };
    for (const MosStampCase& c : cases)
        expect_mos_stamps_match({.kind = "Mos6", .internal = "m1#"}, c);
}

TEST(Mos6, DefaultsAndSlots) {
    SemiconductorBench bench;
    const double tox = 4e-8;
    // lambda is given here and read back below as lambda0; rsh matters only together with a number
    // of squares.
    ModelHeader* model =
        mos_model(bench, "Mos6", {{"tox", tox}, {"lambda", 0.02}, {"rsh", 40.0}}, false);
    InstanceHeader* plain = bench.add("Mos6", "m1", {"d", "g", "s", "0"});
    InstanceHeader* squares = bench.add("Mos6", "m2", {"d", "g", "s", "0"});
    bench.set(squares, "nrd", 2.0);
    ASSERT_EQ(bench.setup(), err_none);
    ParamValue value{};
    auto ask = [&](const char* keyword) {
        EXPECT_EQ(bench.ask_model(model, keyword, &value), err_none) << keyword;
        return value.real;
    };
    // The default kc follows the oxide thickness: for tox = 4e-8 it comes to about 2.59e-5, with
    // the factor 1/2 of the square law included.
    EXPECT_DOUBLE_EQ(ask("kc"), 600 * 3.45314379969e-11 / tox * 0.5 * 1e-4);
    EXPECT_DOUBLE_EQ(ask("lambda0"), 0.02);
    // With kv = 2, nv = 0.5 and nc = 1 these defaults differ from the values the other tests pass
    // in, so they show what a bare model gets.
    EXPECT_DOUBLE_EQ(ask("kv"), 2.0);
    EXPECT_DOUBLE_EQ(ask("nv"), 0.5);
    EXPECT_DOUBLE_EQ(ask("nc"), 1.0);
    // Level 6 takes no default squares: only an instance with nrd gets an internal drain.
    EXPECT_EQ(bench.asked(plain, "rd"), 0.0);
    // rsh times nrd: 40 * 2 = 80 ohms.
    EXPECT_DOUBLE_EQ(bench.asked(squares, "rd"), 80.0);
    EXPECT_GT(bench.unknown("m2#drain"), 0);
    // The nodes d, g and s plus the internal drain of m2. Ground is not counted, and an extra
    // internal node on either transistor would show up here.
    EXPECT_EQ(bench.unknowns(), 4);

    // The small-signal loads are the other levels' ones; noise and distortion have no model of
    // this level and only say so.
    const DeviceTable& table = *device_array[model->type];
    EXPECT_EQ(table.ac_load, &mos::mos_ac_load);
    EXPECT_EQ(table.pz_load, &mos::mos_pz_load);
    EXPECT_EQ(table.noise, &semiconductor::noise_absent);
    EXPECT_EQ(table.distortion, &semiconductor::distortion_absent);
    EXPECT_STREQ(table.description, "Level 6 MOSfet model with Meyer capacitance model");
}

} // namespace
