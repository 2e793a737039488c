// The level 1 MOSFET: drain current and conductances against the square law in every region
// and for both channel types, body effect, Meyer capacitances in AC and transient, stamps
// against the residual, temperature-derived values and the parameters.
#include <gtest/gtest.h>

#include <tuple>

#include <array>
#include <cmath>
#include <string>

#include "mos_bench.h"
#include "simulator/core/passes.h"
#include "simulator/devices/semiconductor/mos_common.h"

namespace {

constexpr double room = 300.15;
constexpr double oxide_permittivity = 3.45314379969e-11;

struct Level1 {
    double vto = 1.0, kp = 2e-5, gamma = 0.0, phi = 0.6, lambda = 0.0;
};

struct SquareLaw {
    double id, gm, gds, gmbs;
};

// The n-channel square law at vds >= 0, with beta = kp w / l.
SquareLaw square_law(const Level1& p, double beta, double vgs, double vds, double vbs) {
    const double sarg = std::sqrt(p.phi - vbs);
    const double von = p.vto + p.gamma * (sarg - std::sqrt(p.phi));
    const double vgst = vgs - von;
    if (vgst <= 0.0) return {0, 0, 0, 0};
    const double betap = beta * (1.0 + p.lambda * vds);
    SquareLaw s{};
    if (vgst <= vds) {
        s.id = betap * vgst * vgst / 2.0;
        s.gm = betap * vgst;
        s.gds = p.lambda * beta * vgst * vgst / 2.0;
    } else {
        s.id = betap * vds * (vgst - vds / 2.0);
        s.gm = betap * vds;
        s.gds = betap * (vgst - vds) + p.lambda * beta * vds * (vgst - vds / 2.0);
    }
    s.gmbs = s.gm * p.gamma / (2.0 * sarg);
    return s;
}

ModelValues values_of(const Level1& p, bool pmos) {
    return {{"vto", pmos ? -p.vto : p.vto},
            {"kp", p.kp},
            {"gamma", p.gamma},
            {"phi", p.phi},
            {"lambda", p.lambda}};
}

TEST(Mos1, DrainCurrentFollowsTheSquareLaw) {
    const struct Case {
        const char* name;
        Level1 p;
        double vgs, vds, vbs;
    } cases[] = {
        {"cut off", {}, 0.8, 2.0, 0.0},
        {"at threshold", {}, 1.0, 2.0, 0.0},
        {"linear", {}, 3.0, 0.5, 0.0},
        {"saturation", {}, 2.0, 3.0, 0.0},
        {"edge of saturation", {}, 2.0, 1.0, 0.0},
        {"length modulation, saturation", {.lambda = 0.05}, 2.5, 4.0, 0.0},
        {"length modulation, linear", {.lambda = 0.05}, 2.5, 0.7, 0.0},
        {"body effect", {.gamma = 0.5, .lambda = 0.02}, 2.5, 3.0, -2.0},
        {"body effect, linear", {.gamma = 0.4}, 3.0, 0.3, -1.0},
        {"body effect cuts off", {.gamma = 0.8}, 1.5, 3.0, -3.0},
    };
    const double w = 10e-6, l = 2e-6;
    for (const Case& c : cases) {
        for (bool pmos : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pmos ? ", pmos" : ", nmos"));
            const double type = pmos ? -1.0 : 1.0;
            HeldTransistor t("Mos1", values_of(c.p, pmos), pmos, type * c.vds, type * c.vgs,
                             type * c.vbs, w, l);
            ASSERT_EQ(t.solve(), err_none);
            const SquareLaw s = square_law(c.p, c.p.kp * w / l, c.vgs, c.vds, c.vbs);
            // The reverse-biased drain junction adds its small leakage.
            const double leak = 1e-14 / thermal_voltage(room) * (c.vbs - c.vds);
            // The currents are reported in the n-channel sense of the mirrored voltages.
            EXPECT_NEAR(t.bench.asked(t.m, "id"), s.id - leak, 1e-9 * s.id + 1e-15);
            EXPECT_NEAR(t.bench.asked(t.m, "gm"), s.gm, 1e-9 * s.gm + 1e-15);
            EXPECT_NEAR(t.bench.asked(t.m, "gds"), s.gds, 1e-9 * s.gds + 1e-15);
            EXPECT_NEAR(t.bench.asked(t.m, "gmbs"), s.gmbs, 1e-9 * s.gmbs + 1e-15);
            const double von = c.p.vto + c.p.gamma * (std::sqrt(c.p.phi - c.vbs) - std::sqrt(c.p.phi));
            EXPECT_NEAR(t.bench.asked(t.m, "von"), type * von, 1e-12);
            EXPECT_NEAR(t.bench.asked(t.m, "vdsat"), type * std::max(c.vgs - von, 0.0), 1e-12);
            // The drain supply delivers the drain current and what gmin across the drain
            // junction takes.
            EXPECT_NEAR(-t.bench.solution(t.bench.unknown("vd#branch")),
                        type * (t.bench.asked(t.m, "id") + 1e-12 * (c.vds - c.vbs)),
                        1e-9 * s.id + 1e-18);
        }
    }
}

// With drain and source exchanged the device conducts the other way; its current keeps the
// sign of the external drain.
TEST(Mos1, ReversedDrainAndSourceConductTheOtherWay) {
    const Level1 p{.gamma = 0.3, .lambda = 0.03};
    for (bool pmos : {false, true}) {
        SCOPED_TRACE(pmos ? "pmos" : "nmos");
        const double type = pmos ? -1.0 : 1.0;
        // Drain at -1.5 V: the drain acts as the source, vgd = 1.5 + 1.5.
        HeldTransistor t("Mos1", values_of(p, pmos), pmos, type * -1.5, type * 1.5, type * -2.0);
        ASSERT_EQ(t.solve(), err_none);
        const SquareLaw s = square_law(p, p.kp * 10e-6 / 2e-6, 3.0, 1.5, -0.5);
        EXPECT_NEAR(t.bench.asked(t.m, "id"), -s.id, 1e-6 * s.id);
        EXPECT_NEAR(t.bench.asked(t.m, "gm"), s.gm, 1e-9 * s.gm);
    }
}

// A forward-biased bulk uses the linearised body term, held at 0 once it would turn negative.
TEST(Mos1, ForwardBodyBiasUsesTheLinearisedTerm) {
    for (auto [phi, vbs] : {std::pair{0.6, 0.3}, std::pair{0.2, 0.5}}) {
        SCOPED_TRACE(vbs);
        const Level1 p{.gamma = 0.5, .phi = phi};
        const double sphi = std::sqrt(phi);
        HeldTransistor t("Mos1", values_of(p, false), false, 3.0, 2.0, vbs);
        ASSERT_EQ(t.solve(), err_none);
        const double sarg = std::max(sphi - vbs / (2 * sphi), 0.0);
        EXPECT_NEAR(t.bench.asked(t.m, "von"), p.vto + p.gamma * (sarg - sphi), 1e-12);
        if (sarg == 0.0) {
            EXPECT_EQ(t.bench.asked(t.m, "gmbs"), 0.0);
        }
    }
}

TEST(Mos1, StampsMatchTheResidual) {
    const ModelValues resistive = {{"vto", 0.8}, {"kp", 5e-5},   {"gamma", 0.45},
                                   {"phi", 0.7}, {"lambda", 0.04}, {"rd", 20.0},
                                   {"rs", 10.0}, {"is", 1e-14}};
    ModelValues dynamic = resistive;
    dynamic.insert(dynamic.end(), {{"cgso", 2e-10}, {"cgdo", 3e-10}, {"cgbo", 1e-10},
                                   {"cbd", 2e-14}, {"cbs", 3e-14}, {"cj", 1e-4},
                                   {"cjsw", 1e-10}, {"mj", 0.45}, {"mjsw", 0.3}});
    const MosStampCase cases[] = {
        {"saturation", resistive, 3.0, 2.0, 0.0, -1.0, mode_dcop | init_float},
        {"linear", resistive, 0.4, 3.0, 0.0, -0.5, mode_dcop | init_float},
        {"cut off", resistive, 2.0, 0.2, 0.0, -1.0, mode_dcop | init_float},
        {"inverse", resistive, -1.2, 2.0, 0.0, -2.0, mode_dcop | init_float},
        {"transient, saturation", dynamic, 3.0, 2.0, 0.2, -1.0, mode_tran | init_float},
        {"transient, inverse linear", dynamic, -0.3, 2.5, 0.0, -1.0, mode_tran | init_float},
        // Cut off, since the forward body term is linearised without its derivative.
        {"transient, forward junction", dynamic, 2.0, 0.2, 0.0, 0.6, mode_tran | init_float},
    };
    for (const MosStampCase& c : cases)
        expect_mos_stamps_match({.kind = "Mos1", .internal = "m1#", .junction_areas = true}, c);
}

// Gate capacitance seen by an AC source on the gate with the drain held: Meyer's 2/3 of the
// oxide capacitance in saturation, half each to source and drain at vds = 0, the whole oxide to
// the bulk in accumulation, plus the overlaps.
TEST(Mos1, MeyerCapacitancesInAc) {
    const double tox = 2e-8, w = 20e-6, l = 4e-6, ld = 0.2e-6;
    const double cgso = 3e-10, cgdo = 2e-10, cgbo = 1e-10;
    const double leff = l - 2 * ld;
    const double cox = oxide_permittivity / tox * w * leff;
    const double overlaps = (cgso + cgdo) * w + cgbo * leff;
    const struct {
        const char* name;
        double vds, vgs;
        double intrinsic;
    } cases[] = {
        {"saturation", 4.0, 2.0, 2.0 / 3.0 * cox},
        {"linear at vds = 0", 0.0, 3.0, cox},
        {"accumulation", 2.0, -3.0, cox},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeldTransistor t("Mos1",
                         {{"vto", 1.0}, {"tox", tox}, {"ld", ld}, {"cgso", cgso}, {"cgdo", cgdo},
                          {"cgbo", cgbo}},
                         false, c.vds, c.vgs, 0.0, w, l);
        t.bench.set(t.vg, "ac", std::vector<double>{1.0});
        JobHeader* ac = t.bench.job("AC", "AC Analysis");
        const double f = 1e6;
        t.bench.set(ac, "lin", 1);
        t.bench.set(ac, "numsteps", 1);
        t.bench.set(ac, "start", f);
        t.bench.set(ac, "stop", f);
        ASSERT_EQ(t.bench.run(), err_none);
        const ComplexValue i =
            complex_column(t.bench.plot("AC Analysis"), "vg#branch").at(0);
        const double expected = 2 * M_PI * f * (c.intrinsic + overlaps);
        EXPECT_NEAR(-i.imag, expected, 1e-9 * expected);
        EXPECT_NEAR(i.real, 0.0, 1e-9 * expected);
    }
}

// A gate ramp in accumulation charges the whole oxide plus the overlaps: i = C dv/dt.
TEST(Mos1, GateChargeFollowsARampInTransient) {
    const double tox = 2e-8, w = 50e-6, l = 10e-6, cgso = 2e-10, cgdo = 2e-10, cgbo = 1e-10;
    SemiconductorBench bench;
    mos_model(bench, "Mos1",
              {{"vto", 1.0}, {"tox", tox}, {"cgso", cgso}, {"cgdo", cgdo}, {"cgbo", cgbo}},
              false);
    InstanceHeader* m = bench.add("Mos1", "m1", {"0", "g", "0", "0"});
    bench.set(m, "w", w);
    bench.set(m, "l", l);
    InstanceHeader* vg = bench.add("Vsource", "vg", {"g", "0"});
    bench.set(vg, "dc", -5.0);
    bench.set(vg, "pwl", std::vector<double>{0.0, -5.0, 1e-7, -5.0, 1.1e-6, -4.0, 2e-6, -4.0});
    JobHeader* tran = bench.job("TRAN", "Transient Analysis");
    bench.set(tran, "tstep", 1e-8);
    bench.set(tran, "tstop", 1.5e-6);
    ASSERT_EQ(bench.run(), err_none);
    const RecordedPlot& plot = bench.plot("Transient Analysis");
    const double c = oxide_permittivity / tox * w * l + (cgso + cgdo) * w + cgbo * l;
    const double slope = 1.0 / 1e-6;
    EXPECT_NEAR(-value_at(plot.reference, plot.column("vg#branch"), 6e-7), c * slope,
                1e-3 * c * slope);
    EXPECT_NEAR(value_at(plot.reference, plot.column("vg#branch"), 1.4e-6), 0.0, 1e-3 * c * slope);
}

// A gate in accumulation driven through a resistor: the pole-zero analysis finds the pole of
// the resistor with the whole oxide capacitance.
TEST(Mos1, PoleOfAGateDrivenThroughAResistor) {
    const double tox = 2e-8, w = 50e-6, l = 10e-6, r = 1e3;
    SemiconductorBench bench;
    mos_model(bench, "Mos1", {{"vto", 1.0}, {"tox", tox}, {"rd", 10.0}, {"rs", 10.0}}, false);
    InstanceHeader* m = bench.add("Mos1", "m1", {"0", "g", "0", "0"});
    bench.set(m, "w", w);
    bench.set(m, "l", l);
    InstanceHeader* v = bench.add("Vsource", "v1", {"in", "0"});
    bench.set(v, "dc", -3.0);
    bench.set(v, "ac", std::vector<double>{1.0});
    bench.set(bench.add("Resistor", "r1", {"in", "g"}), "resistance", r);
    JobHeader* job = bench.job("PZ", "Pole-Zero Analysis");
    bench.set_node(job, "nodei", "in");
    bench.set_node(job, "nodeg", "0");
    bench.set_node(job, "nodej", "g");
    bench.set_node(job, "nodek", "0");
    bench.set(job, "vol", 1);
    bench.set(job, "pz", 1);
    ASSERT_EQ(bench.run(), err_none);
    const RecordedPlot& plot = bench.plot("Pole-Zero Analysis");
    ASSERT_EQ(plot.names, std::vector<std::string>{"pole(1)"});
    const double c = oxide_permittivity / tox * w * l;
    const ComplexValue pole = plot.complex_points.at(0).at(0);
    EXPECT_NEAR(pole.real, -1.0 / (r * c), 1e-6 / (r * c));
    EXPECT_NEAR(pole.imag, 0.0, 1e-6 / (r * c));
}

TEST(Mos1, ProcessParametersDeriveThresholdAndGain) {
    SemiconductorBench bench;
    const double tox = 5e-8, nsub = 1e16, nss = 1e10, u0 = 700;
    ModelHeader* model =
        mos_model(bench, "Mos1", {{"tox", tox}, {"nsub", nsub}, {"nss", nss}, {"u0", u0}}, false);
    InstanceHeader* m = bench.add("Mos1", "m1", {"d", "g", "0", "0"});
    ASSERT_EQ(bench.setup(), err_none);
    const double q = 1.6021918e-19, vt = thermal_voltage(room);
    const double cox = oxide_permittivity / tox;
    const double phi = 2 * vt * std::log(nsub * 1e6 / 1.45e16);
    const double gamma = std::sqrt(3.3195592080504964e-29 * nsub * 1e6) / cox;
    const double eg = 1.16 - 7.02e-4 * room * room / (room + 1108.0);
    const double wkfngs = (3.25 + eg / 2 - eg / 2) - (3.25 + eg / 2 + phi / 2);
    const double vto = wkfngs - nss * 1e4 * q / cox + gamma * std::sqrt(phi) + phi;
    ParamValue value{};
    auto ask = [&](const char* keyword) {
        EXPECT_EQ(bench.ask_model(model, keyword, &value), err_none) << keyword;
        return value.real;
    };
    EXPECT_NEAR(ask("phi"), phi, 1e-12);
    EXPECT_NEAR(ask("gamma"), gamma, 1e-12);
    EXPECT_NEAR(ask("vto"), vto, 1e-12);
    EXPECT_NEAR(ask("kp"), u0 * cox * 1e-4, 1e-18);
    EXPECT_EQ(bench.ask_model(model, "tpg", &value), err_none);
    EXPECT_EQ(value.integer, 1);
    // At the nominal temperature the instance takes the model's values.
    EXPECT_EQ(bench.load(bench.zero_solution(), mode_dcop | init_float), err_none);
    EXPECT_NEAR(bench.asked(m, "von"), vto, 1e-12);
    // The circuit's default geometry.
    EXPECT_EQ(bench.asked(m, "l"), 1e-4);
    EXPECT_EQ(bench.asked(m, "w"), 1e-4);
}

TEST(Mos1, ProcessParametersNeedAnOxideThickness) {
    SemiconductorBench bench;
    ModelHeader* model = mos_model(bench, "Mos1", {{"nsub", 1e16}}, false);
    bench.add("Mos1", "m1", {"d", "g", "0", "0"});
    ASSERT_EQ(bench.setup(), err_none);
    ParamValue value{};
    ASSERT_EQ(bench.ask_model(model, "phi", &value), err_none);
    EXPECT_EQ(value.real, 0.6);
    ASSERT_EQ(bench.ask_model(model, "gamma", &value), err_none);
    EXPECT_EQ(value.real, 0.0);
    ASSERT_EQ(bench.ask_model(model, "vto", &value), err_none);
    EXPECT_EQ(value.real, 0.0);
    ASSERT_EQ(bench.ask_model(model, "kp", &value), err_none);
    EXPECT_EQ(value.real, 2e-5);
}

TEST(Mos1, TemperatureUpdateRefusals) {
    {
        // A substrate doping below the intrinsic density is refused where it is set.
        SemiconductorBench bench;
        ModelHeader* model = mos_model(bench, "Mos1", {{"tox", 1e-7}}, false);
        EXPECT_EQ(bench.set_model(model, "nsub", 1e10), err_param_value);
        EXPECT_EQ(error_text, "default: nsub = 1e+10 must be above 1.45e+10");
    }
    // A channel without length or width is refused in every level, naming the instance.
    const struct {
        const char* kind;
        double l, w;
        int code;
        const char* message;
    } channels[] = {
        {"Mos1", 1.5e-6, 10e-6, err_bad_param, "%s: effective channel length less than zero"},
        {"Mos2", 2e-6, 10e-6, err_bad_param, "%s: effective channel length less than zero"},
        {"Mos3", 1e-6, 10e-6, err_bad_param, "%s: effective channel length less than zero"},
        {"Mos6", 2e-6, 10e-6, err_bad_param, "%s: effective channel length less than zero"},
    };
    for (const auto& c : channels) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.message);
        SemiconductorBench bench;
        mos_model(bench, c.kind, {{"ld", 1e-6}}, false);
        InstanceHeader* m = bench.add(c.kind, "m1", {"d", "g", "0", "0"});
        bench.set(m, "l", c.l);
        bench.set(m, "w", c.w);
        EXPECT_EQ(bench.setup(), c.code);
        ASSERT_EQ(bench.front_end.reports.size(), 1u);
        EXPECT_EQ(bench.front_end.reports[0].message, c.message);
        EXPECT_EQ(bench.front_end.reports[0].severity, severity_fatal);
    }
    // A width given at or below zero is refused where it is set.
    for (const auto& [kind, w, message] :
         {std::tuple{"Mos1", -10e-6, "m1: w = -1e-05 must be positive"},
          std::tuple{"Mos6", 0.0, "m1: w = 0 must be positive"}}) {
        SCOPED_TRACE(kind);
        SemiconductorBench bench;
        mos_model(bench, kind, {}, false);
        InstanceHeader* m = bench.add(kind, "m1", {"d", "g", "0", "0"});
        EXPECT_EQ(bench.set(m, "w", w), err_param_value);
        EXPECT_EQ(error_text, message);
    }
}

// Saturation current and surface potential at another temperature, with their effect on the
// threshold at zero body bias.
TEST(Mos1, InstanceTemperatureShiftsThresholdAndGain) {
    const double celsius = 100.0, t = celsius + 273.15;
    HeldTransistor hot("Mos1", {{"vto", 1.0}, {"kp", 3e-5}, {"gamma", 0.4}, {"phi", 0.65}}, false,
                       4.0, 3.0, 0.0);
    hot.bench.set(hot.m, "temp", celsius);
    ASSERT_EQ(hot.solve(), err_none);
    auto shift = [](double vt, double temp) {
        const double eg = 1.16 - 7.02e-4 * temp * temp / (temp + 1108.0);
        const double arg = 1.3454442398941469e20 - eg / (2.0 * 1.3806226e-23 * temp);
        return -2.0 * vt * (1.5 * std::log(temp / room) + 1.6021918e-19 * arg);
    };
    auto gap = [](double temp) { return 1.16 - 7.02e-4 * temp * temp / (temp + 1108.0); };
    const double vt = thermal_voltage(t);
    const double phio = 0.65 - shift(thermal_voltage(room), room);
    const double t_phi = t / room * phio + shift(vt, t);
    const double t_vbi = 1.0 - 0.4 * std::sqrt(0.65) + (gap(room) - gap(t)) / 2 + (t_phi - 0.65) / 2;
    const double von = t_vbi + 0.4 * std::sqrt(t_phi);
    EXPECT_NEAR(hot.bench.asked(hot.m, "von"), von, 1e-12);
    const double beta = 3e-5 / std::pow(t / room, 1.5) * 10e-6 / 2e-6;
    EXPECT_NEAR(hot.bench.asked(hot.m, "gm"), beta * (3.0 - von), 1e-9 * beta);
    EXPECT_DOUBLE_EQ(hot.bench.asked(hot.m, "temp"), celsius);
}

TEST(Mos1, InstanceParametersAndNodes) {
    SemiconductorBench bench;
    ModelHeader* model = mos_model(bench, "Mos1", {{"rsh", 50.0}}, true);
    InstanceHeader* m = bench.add("Mos1", "m1", {"d", "g", "s", "0"});
    InstanceHeader* plain = bench.add("Mos1", "m2", {"d", "g", "s", "0"}, "plain");
    bench.set(plain, "nrd", 0.0);
    bench.set(plain, "nrs", 0.0);
    EXPECT_EQ(bench.set(m, "ic", std::vector<double>{1.5}), err_none);
    EXPECT_EQ(bench.set(plain, "ic", std::vector<double>{1.0, 2.0, 3.0}), err_none);
    EXPECT_EQ(bench.set(plain, "ic", std::vector<double>{1.0, 2.0, 3.0, 4.0}), err_param_value);
    EXPECT_EQ(bench.set(m, "temp", 27.0), err_none);
    ASSERT_EQ(bench.setup(), err_none);
    // rsh with the default one square makes both internal nodes of m1.
    EXPECT_GT(bench.unknown("m1#drain"), 0);
    EXPECT_GT(bench.unknown("m1#source"), 0);
    EXPECT_EQ(bench.unknowns(), 5);
    EXPECT_EQ(bench.asked(m, "icvds"), 1.5);
    EXPECT_EQ(bench.asked(m, "icvgs"), 0.0);
    EXPECT_EQ(bench.asked(plain, "icvds"), 1.0);
    EXPECT_EQ(bench.asked(plain, "icvgs"), 2.0);
    EXPECT_EQ(bench.asked(plain, "icvbs"), 3.0);
    EXPECT_DOUBLE_EQ(bench.asked(m, "temp"), 27.0);
    EXPECT_DOUBLE_EQ(bench.asked(m, "rd"), 50.0);
    EXPECT_DOUBLE_EQ(bench.asked(m, "sourceconductance"), 1.0 / 50.0);
    EXPECT_EQ(bench.asked(plain, "rd"), 0.0) << "no internal drain, no resistance";
    ParamValue value{};
    ASSERT_EQ(bench.ask(plain, "dnodeprime", &value), err_none);
    EXPECT_EQ(value.integer, bench.unknown("d"));
    ASSERT_EQ(bench.ask(m, "dnodeprime", &value), err_none);
    EXPECT_EQ(value.integer, bench.unknown("m1#drain"));
    ASSERT_EQ(bench.ask_model(model, "type", &value), err_none);
    EXPECT_STREQ(value.string, "pmos");
    EXPECT_EQ(bench.ask_model(model, "pmos", &value), err_bad_param);
    ASSERT_EQ(bench.ask_model(bench.model("Mos1", "plain"), "type", &value), err_none);
    EXPECT_STREQ(value.string, "nmos");

    // A second setup (as the pole-zero analysis runs) keeps the internal nodes.
    const int drain_prime = bench.unknown("m1#drain");
    const DeviceTable& table = *device_array[m->model->type];
    int states = 0;
    ASSERT_EQ(table.setup(bench.circuit->matrix, model, bench.circuit, &states), err_none);
    ASSERT_EQ(bench.ask(m, "dnodeprime", &value), err_none);
    EXPECT_EQ(value.integer, drain_prime);
}

TEST(Mos1, CurrentsAndPowerAreRefusedDuringAc) {
    HeldTransistor t("Mos1", {{"vto", 1.0}}, false, 2.0, 3.0, 0.0);
    ASSERT_EQ(t.solve(), err_none);
    ParamValue value{};
    EXPECT_EQ(t.bench.ask(t.m, "ib", &value), err_none);
    const double id = t.bench.asked(t.m, "id");
    EXPECT_NEAR(t.bench.ask_real(t.m, "is"), -id - t.bench.ask_real(t.m, "ib"), 1e-18);
    EXPECT_EQ(t.bench.ask_real(t.m, "ig"), 0.0);
    EXPECT_NEAR(t.bench.ask_real(t.m, "p"), id * 2.0 + t.bench.ask_real(t.m, "ib") * 0.0, 1e-15);
    t.bench.circuit->current_analysis = 4;
    EXPECT_EQ(t.bench.ask(t.m, "ib", &value), 111);
    EXPECT_EQ(t.bench.ask(t.m, "ig", &value), 111);
    EXPECT_EQ(t.bench.ask(t.m, "p", &value), 112);
    EXPECT_EQ(error_text, "Current and power not available for ac analysis");
    EXPECT_STREQ(error_routine, "MOS1ask.c");
    error_text.clear();
}

TEST(Mos1, StartValuesAndInitialConditions) {
    SemiconductorBench bench;
    mos_model(bench, "Mos1", {{"vto", 0.7}}, false);
    InstanceHeader* on = bench.add("Mos1", "m1", {"d", "g", "0", "0"});
    InstanceHeader* off = bench.add("Mos1", "m2", {"d", "g", "0", "0"});
    bench.set(off, "off", 1.0);
    InstanceHeader* given = bench.add("Mos1", "m3", {"d", "g", "0", "0"});
    bench.set(given, "ic", std::vector<double>{2.0, 1.5, -0.5});
    ASSERT_EQ(bench.setup(), err_none);
    std::vector<double> x = bench.zero_solution();
    ASSERT_EQ(bench.load(x, mode_dcop | init_junction), err_none);
    EXPECT_EQ(bench.asked(on, "vbs"), -1.0);
    EXPECT_DOUBLE_EQ(bench.asked(on, "vgs"), 0.7);
    EXPECT_EQ(bench.asked(on, "vds"), 0.0);
    EXPECT_EQ(bench.asked(off, "vbs"), 0.0);
    EXPECT_EQ(bench.asked(given, "vds"), 2.0);
    EXPECT_EQ(bench.asked(given, "vgs"), 1.5);
    EXPECT_EQ(bench.asked(given, "vbs"), -0.5);
    EXPECT_EQ(bench.circuit->noncon, 3) << "the first iteration never counts as converged";

    // Not given: the initial conditions come from the node values.
    std::fill(bench.circuit->rhs.begin(), bench.circuit->rhs.end(), 0.0);
    bench.circuit->rhs[static_cast<size_t>(bench.unknown("d"))] = 3.0;
    bench.circuit->rhs[static_cast<size_t>(bench.unknown("g"))] = 1.0;
    const DeviceTable& table = *device_array[on->model->type];
    ASSERT_EQ(table.set_initial_conditions(on->model, bench.circuit), err_none);
    EXPECT_EQ(bench.asked(on, "icvds"), 3.0);
    EXPECT_EQ(bench.asked(on, "icvgs"), 1.0);
    EXPECT_EQ(bench.asked(given, "icvds"), 2.0);
}

TEST(Mos1, ConvergenceTestReportsTheFirstUnsettledInstance) {
    SemiconductorBench bench;
    mos_model(bench, "Mos1", {{"vto", 0.7}, {"kp", 1e-4}}, false);
    InstanceHeader* m1 = bench.add("Mos1", "m1", {"d", "g", "0", "0"});
    bench.add("Mos1", "m2", {"d", "g", "0", "0"});
    ASSERT_EQ(bench.setup(), err_none);
    std::vector<double> x = bench.zero_solution();
    x[static_cast<size_t>(bench.unknown("d"))] = 2.0;
    x[static_cast<size_t>(bench.unknown("g"))] = 2.0;
    ASSERT_TRUE(bench.settle(x, mode_dcop | init_float));
    const DeviceTable& table = *device_array[m1->model->type];
    bench.circuit->rhs = x;
    bench.circuit->noncon = 0;
    ASSERT_EQ(table.convergence_test(m1->model, bench.circuit), err_none);
    EXPECT_EQ(bench.circuit->noncon, 0);
    bench.circuit->rhs[static_cast<size_t>(bench.unknown("g"))] = 2.1;
    ASSERT_EQ(table.convergence_test(m1->model, bench.circuit), err_none);
    EXPECT_EQ(bench.circuit->noncon, 1);
    // Instances are listed newest first; the test stops at the first of the list.
    EXPECT_EQ(bench.circuit->trouble_instance, m1->model->instances);
}

// An inverter with a resistive load switches in transient.
TEST(Mos1, ResistorLoadedInverterSwitches) {
    SemiconductorBench bench;
    mos_model(bench, "Mos1",
              {{"vto", 0.8}, {"kp", 1e-4}, {"tox", 2e-8}, {"cgso", 1e-10}, {"cgdo", 1e-10},
               {"cbd", 1e-14}, {"lambda", 0.02}},
              false);
    InstanceHeader* m = bench.add("Mos1", "m1", {"out", "in", "0", "0"});
    bench.set(m, "w", 20e-6);
    bench.set(m, "l", 1e-6);
    InstanceHeader* vin = bench.add("Vsource", "vin", {"in", "0"});
    bench.set(vin, "dc", 0.0);
    bench.set(vin, "pulse", std::vector<double>{0.0, 5.0, 20e-9, 1e-9, 1e-9, 50e-9, 200e-9});
    bench.set(bench.add("Vsource", "vdd", {"vdd", "0"}), "dc", 5.0);
    bench.set(bench.add("Resistor", "rl", {"vdd", "out"}), "resistance", 10e3);
    JobHeader* tran = bench.job("TRAN", "Transient Analysis");
    bench.set(tran, "tstep", 1e-9);
    bench.set(tran, "tstop", 150e-9);
    ASSERT_EQ(bench.run(), err_none);
    const RecordedPlot& plot = bench.plot("Transient Analysis");
    const std::vector<double> out = plot.column("out");
    EXPECT_NEAR(value_at(plot.reference, out, 15e-9), 5.0, 1e-3);
    // On: 5 - v = 10k * beta ((5 - 0.8) v - v^2 / 2) (1 + 0.02 v) in the linear region.
    const double low = value_at(plot.reference, out, 65e-9);
    const double beta = 1e-4 * 20;
    EXPECT_NEAR(5.0 - low, 1e4 * beta * ((5.0 - 0.8) * low - low * low / 2) * (1 + 0.02 * low),
                1e-3);
    EXPECT_NEAR(value_at(plot.reference, out, 150e-9), 5.0, 1e-2);
}

// A level-1 model and four instances of it on the same nodes, m1 to m4.
static std::array<InstanceHeader*, 4> four_instances(SemiconductorBench& bench) {
    mos_model(bench, "Mos1", {}, false);
    std::array<InstanceHeader*, 4> made{};
    for (std::size_t i = 0; i < made.size(); ++i)
        made[i] = bench.add("Mos1", "m" + std::to_string(i + 1), {"d", "g", "0", "0"});
    return made;
}

// Instances of one model with the same values share one parameter record; a value set on one
// instance later leaves the others as they were, and a record goes with its last instance.
TEST(Mos1, InstancesOfTheSameParametersShareThemAndChangeAlone) {
    SemiconductorBench bench;
    const auto [a, b, hot, bare] = four_instances(bench);
    for (InstanceHeader* m : {a, b, hot}) {
        bench.set(m, "l", 2e-6);
        bench.set(m, "w", 10e-6);
    }
    bench.set(hot, "temp", 80.0);
    bench.set(hot, "ic", std::vector<double>{1.5});
    ASSERT_EQ(bench.setup(), err_none);
    auto params = [](InstanceHeader* m) { return static_cast<mos::MosInstance*>(m)->p; };
    EXPECT_EQ(params(a), params(b));
    EXPECT_NE(params(a), params(hot));
    // A value set after the setup, as an alter sets it, moves its own instance only.
    bench.set(b, "w", 20e-6);
    bench.set(hot, "nrd", 3.0);
    const struct {
        InstanceHeader* instance;
        const char* keyword;
        double value;
    } expected[] = {
        {a, "w", 10e-6},     {b, "w", 20e-6},   {hot, "w", 10e-6}, {b, "l", 2e-6},
        {a, "nrd", 1.0},     {hot, "nrd", 3.0}, {a, "temp", 27.0}, {hot, "temp", 80.0},
        {hot, "icvds", 1.5}, {a, "icvds", 0.0}, {bare, "l", 1e-4}, {bare, "w", 1e-4},
    };
    for (const auto& e : expected)
        EXPECT_DOUBLE_EQ(bench.asked(e.instance, e.keyword), e.value) << e.keyword;
    // Set back, b shares a's record again; the model keeps no record that no instance uses.
    bench.set(b, "w", 10e-6);
    EXPECT_EQ(params(a), params(b));
    const auto& model = *static_cast<const mos::MosModel*>(a->model);
    EXPECT_EQ(model.instance_params.size(), 3u) << "m1 and m2, m3, m4";
}

// Instances of one geometry share a record as the deck is read, before any setup, also with
// another geometry between them: a value for one instance ends the card of the instance given
// values before it. A value set again on one of them moves it alone, and the setup moves them
// among the model's shared records.
TEST(Mos1, CardsShareParameterRecordsBeforeTheSetup) {
    SemiconductorBench bench;
    const auto [a, b, c, e] = four_instances(bench);
    for (InstanceHeader* m : {a, b, c, e}) {
        bench.set(m, "l", 2e-6);
        bench.set(m, "w", m == c ? 5e-6 : 10e-6);
    }
    auto params = [](InstanceHeader* m) { return static_cast<mos::MosInstance*>(m)->p; };
    const auto& model = *static_cast<const mos::MosModel*>(a->model);
    EXPECT_EQ(params(a), params(b));
    EXPECT_TRUE(model.instance_params.empty());
    bench.set(a, "nrd", 2.0);
    bench.set(c, "l", 3e-6);
    EXPECT_NE(params(a), params(b));
    EXPECT_EQ(params(b), params(e));
    const struct {
        InstanceHeader* instance;
        const char* keyword;
        double value;
    } read[] = {{a, "w", 10e-6}, {a, "l", 2e-6}, {a, "nrd", 2.0}, {b, "w", 10e-6},
                {b, "nrd", 0.0}, {c, "w", 5e-6}, {c, "l", 3e-6}},
      set_up[] = {
          {a, "nrd", 2.0}, {b, "nrd", 1.0}, {c, "l", 3e-6}, {c, "w", 5e-6}, {e, "w", 10e-6}};
    for (const auto& e : read)
        EXPECT_DOUBLE_EQ(bench.asked(e.instance, e.keyword), e.value) << e.keyword;
    ASSERT_EQ(bench.setup(), err_none);
    for (const auto& e : set_up)
        EXPECT_DOUBLE_EQ(bench.asked(e.instance, e.keyword), e.value) << e.keyword;
    EXPECT_EQ(model.instance_params.size(), 3u) << "m1, m2 and m4, m3";
}

// The load takes the width and length of the latest setup: a width set between runs, as an
// alter sets it, doubles the next saturation current, and a doubled length then halves it.
TEST(Mos1, GeometrySetBetweenRunsReachesTheLoad) {
    SemiconductorBench bench;
    mos_model(bench, "Mos1", {{"vto", 0.7}, {"kp", 1e-4}}, false);
    InstanceHeader* m = bench.add("Mos1", "m1", {"d", "g", "0", "0"});
    bench.set(m, "l", 2e-6);
    bench.set(m, "w", 4e-6);
    ASSERT_EQ(bench.setup(), err_none);
    std::vector<double> x = bench.zero_solution();
    x[bench.unknown("d")] = 3.0;
    x[bench.unknown("g")] = 2.0;
    auto drain_current = [&] {
        // Until the limited voltages reach the iterate.
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(bench.load(x, mode_dcop | init_float), err_none);
        return bench.asked(m, "id");
    };
    const double narrow = drain_current();
    EXPECT_GT(narrow, 1e-5);
    bench.set(m, "w", 8e-6);
    ASSERT_EQ(circuit_setup_again(bench.circuit), err_none);
    EXPECT_NEAR(drain_current(), 2.0 * narrow, 1e-6 * narrow);
    bench.set(m, "l", 4e-6);
    ASSERT_EQ(circuit_setup_again(bench.circuit), err_none);
    EXPECT_NEAR(drain_current(), narrow, 1e-6 * narrow);
}

// Instances of one model share their temperature values only where every value agrees, and an
// update that a later instance refuses leaves the earlier ones readable.
TEST(Mos1, TemperatureValuesFollowEachInstance) {
    SemiconductorBench bench;
    mos_model(bench, "Mos1", {{"cj", 2e-4}, {"js", 1e-4}}, false);
    InstanceHeader* a = bench.add("Mos1", "m1", {"d", "g", "0", "0"});
    InstanceHeader* b = bench.add("Mos1", "m2", {"d", "g", "0", "0"});
    InstanceHeader* wide = bench.add("Mos1", "m3", {"d", "g", "0", "0"});
    InstanceHeader* hot = bench.add("Mos1", "m4", {"d", "g", "0", "0"});
    for (InstanceHeader* m : {a, b, wide, hot}) {
        bench.set(m, "ad", 1e-10);
        bench.set(m, "as", 1e-10);
    }
    bench.set(wide, "ad", 4e-10);
    bench.set(hot, "temp", 80.0);
    ASSERT_EQ(bench.setup(), err_none);
    EXPECT_EQ(bench.asked(a, "cbd0"), bench.asked(b, "cbd0"));
    EXPECT_DOUBLE_EQ(bench.asked(wide, "cbd0"), 4.0 * bench.asked(a, "cbd0"));
    EXPECT_EQ(bench.asked(wide, "cbs0"), bench.asked(a, "cbs0"));
    EXPECT_NE(bench.asked(hot, "drainvcrit"), bench.asked(a, "drainvcrit"));
    EXPECT_NE(bench.asked(hot, "cbd0"), bench.asked(a, "cbd0"));

    SemiconductorBench refused;
    // A channel shorter than its two lateral diffusions passes the card and fails the update.
    mos_model(refused, "Mos1", {{"cj", 2e-4}, {"ld", 0.5e-6}}, false);
    refused.set(refused.add("Mos1", "m2", {"d", "g", "0", "0"}), "l", 0.5e-6);
    InstanceHeader* first = refused.add("Mos1", "m1", {"d", "g", "0", "0"}); // updated first
    refused.set(first, "ad", 1e-10);
    EXPECT_NE(refused.setup(), err_none);
    EXPECT_GT(refused.asked(first, "cbd0"), 0.0);
}

} // namespace
