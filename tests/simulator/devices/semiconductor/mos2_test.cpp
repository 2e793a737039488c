// The level 2 MOSFET: the drain current against the bulk-charge closed forms where the
// corrections are off, weak inversion, velocity saturation, zero drain voltage, stamps against
// the residual with every correction on, temperature defaults and distortion.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mos_bench.h"

namespace {

// In kelvin, 27 degrees Celsius. The expected leakage and subthreshold slopes below take vt at
// this temperature, about 25.87 mV, so they hold only while the bench simulates at the same
// temperature.
constexpr double room = 300.15;

// Parameters in n-channel sign. The table rows name only what they change, so a row with just
// gamma keeps vto = 0.9 and lambda = 0.
struct BulkCharge {
    double vto = 0.9, kp = 3e-5, gamma = 0.0, phi = 0.6, lambda = 0.0;
};

// The classic bulk-charge current of an n-channel device at vds >= 0 (eta = 1, no short- or
// narrow-channel terms, no mobility reduction), with length modulation 1 / (1 - lambda vds).
double bulk_charge_current(const BulkCharge& p, double beta, double vgs, double vds, double vbs) {
    // vto already contains the body term at vbs = 0. Taking it out here lets the current formula
    // put the term back at the actual bias through P; leaving it in would count it twice.
    const double vb = p.vto - p.gamma * std::sqrt(p.phi);
    const double P = p.phi - vbs;
    double vdsat = vgs - vb;
    // The correction divides by gamma squared, so gamma = 0 must skip it, and vdsat is then the
    // plain overdrive. For gamma = 0.6, vgs = 2.5 and vbs = -1, vgs - vb is 2.065 V and the
    // correction takes off 0.983 V, leaving vdsat at about 1.08 V.
    if (p.gamma > 0.0) {
        const double g2 = p.gamma * p.gamma;
        vdsat = vgs - vb + g2 * (1.0 - std::sqrt(1.0 + 4.0 * (vgs - vb + P) / g2)) / 2.0;
    }
    // Above vdsat the voltage is clamped, so only the lambda factor still depends on vds. Nothing
    // here handles cut-off: with vgs = 0.5 and gamma = 0 both vdsat and v become -0.4 and the
    // formula yields a positive current. Callers must test for conduction first.
    const double v = std::min(vds, vdsat);
    const double body = std::pow(P + v, 1.5) - std::pow(P, 1.5);
    const double current = beta * ((vgs - vb - v / 2.0) * v - 2.0 / 3.0 * p.gamma * body);
    return current / (1.0 - p.lambda * vds);
}

// Only the threshold changes sign for a p-channel model; the other parameters are passed unchanged
// for both polarities.
ModelValues values_of(const BulkCharge& p, bool pmos) {
    return {{"vto", pmos ? -p.vto : p.vto},
            {"kp", p.kp},
            {"gamma", p.gamma},
            {"phi", p.phi},
            {"lambda", p.lambda}};
}

TEST(Mos2, DrainCurrentFollowsTheBulkChargeForm) {
    const struct Case {
        const char* name;
        BulkCharge p;
        double vgs, vds, vbs;
    } cases[] = {
        {"cut off", {}, 0.5, 2.0, 0.0},
        {"linear", {}, 3.0, 0.4, 0.0},
        {"saturation", {}, 2.0, 3.0, 0.0},
        {"length modulation", {.lambda = 0.03}, 2.0, 3.0, 0.0},
        {"bulk charge, linear", {.gamma = 0.6}, 3.0, 0.5, -1.0},
        {"bulk charge, saturation", {.gamma = 0.6}, 2.5, 4.0, -1.0},
        {"bulk charge with modulation", {.gamma = 0.4, .lambda = 0.02}, 2.5, 4.0, -0.5},
    };
    const double w = 10e-6, l = 2e-6;
    for (const Case& c : cases) {
        for (bool pmos : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pmos ? ", pmos" : ", nmos"));
            // Mirrors the terminal voltages for pmos. The expected values are not mirrored,
            // because id, gm and gds are compared with the same positive numbers for both
            // polarities.
            const double type = pmos ? -1.0 : 1.0;
            HeldTransistor t("Mos2", values_of(c.p, pmos), pmos, type * c.vds, type * c.vgs,
                             type * c.vbs, w, l);
            ASSERT_EQ(t.solve(), err_none);
            // The threshold at the actual body bias. With gamma = 0.6 and vbs = -1 it rises from
            // 0.9 to about 1.194 V.
            const bool on = c.vgs > c.p.vto + c.p.gamma * (std::sqrt(c.p.phi - c.vbs) -
                                                           std::sqrt(c.p.phi));
            const double expected =
                on ? bulk_charge_current(c.p, c.p.kp * w / l, c.vgs, c.vds, c.vbs) : 0.0;
            // The reverse-biased drain junction enters as a conductance is / vt times vbd, which
            // is negative here, so subtracting it raises the expected drain current. In the
            // cut-off row it is all that remains: 3.87e-13 S times 2 V, about 7.7e-13 A. In the
            // conducting rows it also exceeds the tolerance, so it can't be dropped.
            const double leak = 1e-14 / thermal_voltage(room) * (c.vbs - c.vds);
            EXPECT_NEAR(t.bench.asked(t.m, "id"), expected - leak, 1e-9 * expected + 1e-15);
            // The conductances are the derivatives of that current.
            if (on) {
                // Central differences of the closed form, not of the simulated device. A new row
                // needs its vds more than h away from vdsat, or the two gds samples fall in
                // different regions.
                const double h = 1e-6;
                const double beta = c.p.kp * w / l;
                const double gm = (bulk_charge_current(c.p, beta, c.vgs + h, c.vds, c.vbs) -
                                   bulk_charge_current(c.p, beta, c.vgs - h, c.vds, c.vbs)) /
                                  (2 * h);
                const double gds = (bulk_charge_current(c.p, beta, c.vgs, c.vds + h, c.vbs) -
                                    bulk_charge_current(c.p, beta, c.vgs, c.vds - h, c.vbs)) /
                                   (2 * h);
                EXPECT_NEAR(t.bench.asked(t.m, "gm"), gm, 1e-6 * gm);
                // The tolerance is scaled by gm because gds is zero in saturation when lambda = 0,
                // and a tolerance relative to it would vanish.
                EXPECT_NEAR(t.bench.asked(t.m, "gds"), gds, 1e-6 * gm);
            }
        }
    }
}

// Below von the current falls off with the slope 1 / (n vt), n = 1 + q nfs / cox.
TEST(Mos2, WeakInversionFallsOffExponentially) {
    const double nfs = 1e11, tox = 5e-8;
    HeldTransistor t("Mos2", {{"vto", 1.0}, {"nfs", nfs}, {"tox", tox}}, false, 2.0, 0.9, 0.0);
    ASSERT_EQ(t.solve(), err_none);
    const double cox = 3.45314379969e-11 / tox;
    // The factor 1e4 turns nfs from per square centimetre into per square metre to match cox. Here
    // cox is 6.91e-4 F/m2 and n comes to about 1.232, which puts von near 1.032 V, above the
    // applied gate voltage of 0.9 V.
    const double n = 1.0 + 1.6021918e-19 * nfs * 1e4 / cox;
    const double vt = thermal_voltage(room);
    EXPECT_NEAR(t.bench.asked(t.m, "von"), 1.0 + vt * n, 1e-12);
    // The channel current: the drain current without the drain junction's leakage.
    const double id = t.bench.asked(t.m, "id") + t.bench.asked(t.m, "ibd");
    EXPECT_GT(id, 0.0);
    // For an exponential the ratio gm / id does not depend on the size of the current, so the
    // slope is checked without knowing the prefactor: about 31.4 per volt.
    EXPECT_NEAR(t.bench.asked(t.m, "gm") / id, 1.0 / (n * vt), 1e-6 / (n * vt));

    // Without nfs the same bias is off.
    HeldTransistor off("Mos2", {{"vto", 1.0}, {"tox", tox}}, false, 2.0, 0.9, 0.0);
    ASSERT_EQ(off.solve(), err_none);
    // Only the junction leakage at 2 V is left, about 7.7e-13 A. The channel derivatives are
    // compared with exact zeros.
    EXPECT_NEAR(off.bench.asked(off.m, "id"), 1e-14 / thermal_voltage(room) * 2.0, 1e-20);
    EXPECT_EQ(off.bench.asked(off.m, "gm"), 0.0);
    EXPECT_EQ(off.bench.asked(off.m, "gds"), 0.0);
}

TEST(Mos2, ZeroDrainVoltageLeavesOnlyTheChannelConductance) {
    const BulkCharge p{.gamma = 0.5};
    HeldTransistor t("Mos2", values_of(p, false), false, 0.0, 3.0, -1.0);
    ASSERT_EQ(t.solve(), err_none);
    // No w or l is passed to the transistor above, so these numbers must agree with the bench's
    // default size.
    const double beta = p.kp * 10e-6 / 2e-6;
    const double vb = p.vto - p.gamma * std::sqrt(p.phi);
    // The derivative of the bulk-charge current at vds = 0, where the 3/2-power term contributes
    // gamma * sqrt(phi - vbs). That gives 1.5e-4 * 1.855, about 2.78e-4 S. gm and gmbs are exactly
    // zero because the channel current is zero at any gate or body voltage.
    EXPECT_NEAR(t.bench.asked(t.m, "gds"), beta * (3.0 - vb - p.gamma * std::sqrt(p.phi + 1.0)),
                1e-12);
    EXPECT_EQ(t.bench.asked(t.m, "gm"), 0.0);
    EXPECT_EQ(t.bench.asked(t.m, "gmbs"), 0.0);
}

// Velocity saturation lowers the saturation voltage; a very large vmax gives back the
// Grove-Frohman value, and the current is continuous where the device saturates.
TEST(Mos2, VelocitySaturationLowersTheSaturationVoltage) {
    auto vdsat_for = [](double vmax) {
        ModelValues values = {{"vto", 0.8}, {"gamma", 0.4}, {"tox", 4e-8}};
        // Zero means that vmax is left out of the model, not that it is given as zero.
        if (vmax > 0) values.emplace_back("vmax", vmax);
        HeldTransistor t("Mos2", values, false, 5.0, 3.0, 0.0, 10e-6, 1e-6);
        EXPECT_EQ(t.solve(), err_none);
        return t.bench.asked(t.m, "vdsat");
    };
    const double grove_frohman = vdsat_for(0.0);
    EXPECT_LT(vdsat_for(5e4), 0.8 * grove_frohman);
    EXPECT_NEAR(vdsat_for(1e12), grove_frohman, 1e-4 * grove_frohman);

    const ModelValues values = {{"vto", 0.8}, {"gamma", 0.4}, {"tox", 4e-8}, {"vmax", 5e4}};
    HeldTransistor t("Mos2", values, false, 5.0, 3.0, 0.0, 10e-6, 1e-6);
    ASSERT_EQ(t.solve(), err_none);
    const double vdsat = t.bench.asked(t.m, "vdsat");
    // Moves the drain source of the same transistor and solves again, so both samples differ in
    // vds alone.
    auto current_at = [&](double vds) {
        t.bench.set(t.vd, "dc", vds);
        EXPECT_EQ(t.bench.operating_point(), err_none);
        return t.bench.asked(t.m, "id");
    };
    // The samples lie 0.1 uV either side of the vdsat read at vds = 5 V. Over that distance the
    // ordinary slope is negligible, so a difference beyond 1e-5 of the current means a step
    // between the two regions.
    const double below = current_at(vdsat - 1e-7), above = current_at(vdsat + 1e-7);
    EXPECT_NEAR(below, above, 1e-5 * above);
}

TEST(Mos2, StampsMatchTheResidual) {
    const ModelValues full = {{"vto", 0.8},   {"tox", 4e-8},  {"nsub", 1e16}, {"xj", 3e-7},
                              {"delta", 0.5}, {"uexp", 0.15}, {"ucrit", 2e4}, {"rd", 30.0},
                              {"rs", 20.0},   {"is", 1e-14}};
    // Each variant copies the full set and appends to it, so its extra effect is tested together
    // with the other corrections, not alone.
    ModelValues weak = full;
    weak.emplace_back("nfs", 2e11);
    ModelValues fast = full;
    fast.emplace_back("vmax", 6e4);
    fast.emplace_back("neff", 2.0);
    ModelValues dynamic = full;
    dynamic.insert(dynamic.end(), {{"cgso", 2e-10}, {"cgdo", 3e-10}, {"cgbo", 1e-10},
                                   {"cbd", 2e-14}, {"cbs", 3e-14}, {"cjsw", 1e-10}});
    const MosStampCase cases[] = {
        {"saturation", full, 4.0, 2.5, 0.0, -1.0, mode_dcop | init_float},
        {"linear", full, 0.3, 3.0, 0.0, -0.5, mode_dcop | init_float},
        {"inverse", full, -0.8, 2.5, 0.0, -1.5, mode_dcop | init_float},
        {"weak inversion", weak, 2.0, 0.7, 0.0, -1.0, mode_dcop | init_float},
        {"weak inversion, linear", weak, 0.02, 0.75, 0.0, -1.0, mode_dcop | init_float},
        {"velocity saturation", fast, 4.0, 2.5, 0.0, -1.0, mode_dcop | init_float},
        {"velocity saturation, linear", fast, 0.2, 2.5, 0.0, -1.0, mode_dcop | init_float},
        {"forward body bias", full, 3.0, 2.5, 0.0, 0.3, mode_dcop | init_float},
        {"transient", dynamic, 3.0, 2.5, 0.2, -1.0, mode_tran | init_float},
    };
    // The models all give rd and rs, so the transistor has internal drain and source nodes, whose
    // names start with this prefix.
    for (const MosStampCase& c : cases)
        expect_mos_stamps_match({.kind = "Mos2", .internal = "m1#internal#"}, c);
}

TEST(Mos2, OxideAndProcessDefaults) {
    SemiconductorBench bench;
    ModelHeader* model = mos_model(bench, "Mos2", {{"nsub", 1e15}}, false);
    bench.add("Mos2", "m1", {"d", "g", "0", "0"});
    ASSERT_EQ(bench.setup(), err_none);
    ParamValue value{};
    auto ask = [&](const char* keyword) {
        EXPECT_EQ(bench.ask_model(model, keyword, &value), err_none) << keyword;
        return value.real;
    };
    // The oxide capacitance per area for a thickness of 1e-7 m, which the model must assume
    // because tox is not given.
    const double cox = 3.45314379969e-4;
    // The factor 1e-4 converts the mobility from cm2/Vs to m2/Vs, giving kp of about 2.07e-5 A/V2.
    EXPECT_DOUBLE_EQ(ask("kp"), 600 * cox * 1e-4);
    EXPECT_DOUBLE_EQ(ask("u0"), 600.0);
    // Doping is given per cubic centimetre, hence 1e6. The result is about 1.02e-4 F/m2.
    EXPECT_DOUBLE_EQ(ask("cj"), std::sqrt(1.6597796040252482e-29 * 1e15 * 1e6 / (2 * 0.8)));
    EXPECT_DOUBLE_EQ(ask("ucrit"), 1e4);
    EXPECT_DOUBLE_EQ(ask("neff"), 1.0);
    EXPECT_DOUBLE_EQ(ask("kf"), 0.0);
    EXPECT_DOUBLE_EQ(ask("af"), 1.0);
    // The type is answered as a string, so it can't go through the helper, which returns the real
    // member.
    ASSERT_EQ(bench.ask_model(model, "type", &value), err_none);
    EXPECT_STREQ(value.string, "nmos");

    // The derived cj gives the junctions no capacitance: only a given cj counts.
    SemiconductorBench junctions;
    mos_model(junctions, "Mos2", {{"nsub", 1e15}}, false);
    InstanceHeader* m = junctions.add("Mos2", "m1", {"d", "g", "0", "0"});
    // With this area, the derived cj would show up as about 1e-14 F if it were used.
    junctions.set(m, "ad", 1e-10);
    ASSERT_EQ(junctions.setup(), err_none);
    EXPECT_EQ(junctions.asked(m, "cbd0"), 0.0);
}

TEST(Mos2, InternalNodes) {
    SemiconductorBench bench;
    mos_model(bench, "Mos2", {{"rd", 10.0}, {"ld", 1e-6}}, false);
    InstanceHeader* m = bench.add("Mos2", "m1", {"d", "g", "s", "0"});
    bench.set(m, "l", 3e-6);
    ASSERT_EQ(bench.setup(), err_none);
    EXPECT_GT(bench.unknown("m1#internal#drain"), 0);
    // The four are d, g, s and the internal drain; ground is not counted.
    EXPECT_EQ(bench.unknowns(), 4) << "no source resistance, no internal source";
    EXPECT_TRUE(bench.front_end.reports.empty());
    EXPECT_DOUBLE_EQ(bench.asked(m, "rd"), 10.0);
}

TEST(Mos2Distortion, HarmonicsFollowTheDcTransfer) {
    // rs and rd differ, so exchanging them by mistake in the inverse case would alter the
    // harmonics.
    const ModelValues full = {{"vto", 0.8}, {"tox", 4e-8}, {"nsub", 1e16}, {"xj", 3e-7},
                              {"uexp", 0.15}, {"ucrit", 2e4}, {"rs", 200.0}, {"rd", 50.0}};
    ModelValues fast = full;
    fast.emplace_back("vmax", 6e4);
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
            ModelValues values = c.model;
            // Relies on vto being the first entry of the list. The copy is made per pass, so the
            // table keeps its positive threshold for the next polarity.
            values[0].second *= type;
            HeldTransistor t("Mos2", values, pmos, type * c.vds, type * c.vgs, type * -1.0,
                             20e-6, 2e-6);
            const Harmonics h = expect_harmonics_follow_transfer(t, a, type * c.vgs);
            // The third harmonic must be real. Its expected value may have either sign, so the
            // tolerance uses the magnitude.
            EXPECT_NEAR(h.third.imag, 0.0, 1e-3 * std::fabs(h.expected3));
        }
    }
}

} // namespace
