// The junction FET: channel current in each region against the closed forms, the gate
// junctions, series resistances, gate capacitances in AC, temperature, stamps against the
// residual, start values and parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "semiconductor_bench.h"
#include "simulator/core/passes.h"

namespace {

// 300.15 K is 27 degrees Celsius, the nominal temperature that the last parameter test reads back.
// The closed forms below add gmin across each gate junction, so it has to match the conductance
// the simulator uses.
constexpr double room = 300.15, gmin = 1e-12;

using ModelValues = std::vector<std::pair<const char*, double>>;

// The values keep their n-channel sign for both polarities: a vto of -2 is passed unchanged to a
// p-channel model, and the tests mirror the applied voltages instead. An empty list leaves the
// model at its defaults.
ModelHeader* jfet_model(SemiconductorBench& bench, const ModelValues& values, bool p = false) {
    ModelHeader* model = bench.model("JFET");
    if (p) bench.set_model(model, "pjf", 1.0);
    for (const auto& [keyword, value] : values)
        bench.set_model(model, keyword, value);
    return model;
}

// The defaults have to agree with the model's own, because several tests set only the parameters
// that differ and compare with a Law built the same way. A b of 1 removes the doping tail.
struct Law {
    double vto = -2.0, beta = 1e-4, lambda = 0.0, b = 1.0, pb = 1.0;
};

// The doping-tail law in the normal orientation (vds >= 0): the square law of the overdrive
// times b + (1 - b) vgst / (pb - vto) in saturation.
double normal_current(const Law& l, double vgs, double vds) {
    // For the case with b = 0.6, vgs = -0.8 and vds = 2, vgst is 1.2, bf is 0.4 / 3 and betap is
    // 1.04e-4. The device is saturated and the current is 1.04e-4 * 1.44 * 0.76, about 1.138e-4 A.
    const double vgst = vgs - l.vto;
    if (vgst <= 0.0) return 0.0;
    const double bf = (1.0 - l.b) / (l.pb - l.vto);
    const double betap = l.beta * (1.0 + l.lambda * vds);
    // At vgst equal to vds the linear form is taken; both give betap * vgst^2 * (b + bf * vgst)
    // there, so the side chosen for equality does not matter.
    if (vgst < vds) return betap * vgst * vgst * (l.b + bf * vgst);
    // This is the general form below with bf = 0 and a = 2, so the exact comparison with 1.0
    // selects a shorter expression and not another law.
    if (l.b == 1.0) return betap * vds * (2.0 * vgst - vds);
    const double a = 2.0 * l.b + 3.0 * bf * (vgst - vds);
    return betap * vds * (vgst * a + vds * (bf * vds - l.b));
}

// Drain and source exchange their parts when vds < 0.
double channel_current(const Law& l, double vgs, double vds) {
    // In the inverse case the gate-drain voltage takes the part of vgs. With vgs = -3.5, vds =
    // -2.5 and lambda = 0.03 the normal law sees -1.0 and 2.5, and the result is -1.075e-4 A.
    return vds >= 0.0 ? normal_current(l, vgs, vds) : -normal_current(l, vgs - vds, -vds);
}

// The branch current counts as positive when it flows into the source's positive node, so a supply
// that feeds the drain reads the negative of the drain current.
double branch_current(SemiconductorBench& bench, const char* source) {
    return bench.solution(bench.unknown(std::string(source) + "#branch"));
}

// Each case runs as an n-channel and a p-channel device with mirrored supplies. The quantities
// asked from the instance are compared without a sign change, while the supply current, which
// belongs to the circuit, takes the sign of the polarity.
TEST(Jfet, ChannelCurrentFollowsTheClosedFormInEachRegion) {
    const struct {
        const char* name;
        Law law;
        double vgs, vds;
    } cases[] = {
        {"cut off", {}, -2.5, 3.0},
        {"saturation", {}, -1.0, 3.0},
        {"saturation with lambda", {.lambda = 0.05}, -0.5, 4.0},
        {"linear", {.lambda = 0.02}, -0.5, 0.4},
        {"doping tail, saturation", {.lambda = 0.02, .b = 0.6}, -0.8, 2.0},
        {"doping tail, linear", {.b = 0.6}, -0.2, 0.7},
        {"inverse, saturation", {.lambda = 0.03}, -1.0 - 2.5, -2.5},
        {"inverse, linear", {.b = 0.7}, -0.5, -0.3},
        {"steep threshold", {.vto = -1.0, .beta = 1e-3}, -0.4, 1.5},
    };
    for (const auto& c : cases) {
        for (bool p : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (p ? ", p-channel" : ", n-channel"));
            const double type = p ? -1.0 : 1.0;
            SemiconductorBench bench;
            const Law& l = c.law;
            jfet_model(bench, {{"vto", l.vto}, {"beta", l.beta}, {"lambda", l.lambda}, {"b", l.b}},
                       p);
            InstanceHeader* j = bench.add("JFET", "j1", {"d", "g", "0"});
            bench.set(bench.add("Vsource", "vd", {"d", "0"}), "dc", type * c.vds);
            bench.set(bench.add("Vsource", "vg", {"g", "0"}), "dc", type * c.vgs);
            ASSERT_EQ(bench.setup(), err_none);
            ASSERT_EQ(bench.operating_point(), err_none);
            // The gate-drain junction's reverse current is part of the drain current.
            const double vgd = c.vgs - c.vds;
            // Beyond five thermal voltages of reverse bias the junction is the constant saturation
            // current plus the gmin part. For the plain saturation case vgd is -4, which gives
            // -4.01e-12 A. A vgd of zero takes the exponential branch, so the division by vgd
            // never meets zero.
            const double gate_drain =
                vgd > -5 * thermal_voltage(room)
                    ? 1e-14 * (std::exp(vgd / thermal_voltage(room)) - 1.0) + gmin * vgd
                    : (gmin - 1e-14 / vgd) * vgd;
            const double expected = channel_current(l, c.vgs, c.vds) - gate_drain;
            // In the cut off case the channel carries nothing and only 5.51e-12 A of junction
            // current is left. The relative tolerance would be far below rounding level there, so
            // the absolute 1e-15 decides.
            EXPECT_NEAR(bench.asked(j, "id"), expected, 1e-9 * std::fabs(expected) + 1e-15);
            EXPECT_NEAR(branch_current(bench, "vd"), -type * expected,
                        1e-9 * std::fabs(expected) + 1e-15);
            EXPECT_DOUBLE_EQ(bench.asked(j, "vgs"), c.vgs);
            EXPECT_DOUBLE_EQ(bench.asked(j, "vgd"), vgd);
        }
    }
}

// With the doping tail the linear and saturated forms meet in value and slope at vds = vgst.
TEST(Jfet, DopingTailRegionsMeetAtTheSaturationVoltage) {
    const Law l{.lambda = 0.04, .b = 0.5};
    // The regions meet at vds = 1.4 here. The two points lie 0.1 uV on either side, so the first
    // uses the linear form and the second the saturated one, and their difference quotient is a
    // slope taken across the boundary.
    const double vgs = -0.6, vgst = vgs - l.vto, h = 1e-7;
    const double below = channel_current(l, vgs, vgst - h),
                 above = channel_current(l, vgs, vgst + h);
    const double slope = (above - below) / (2 * h);
    SemiconductorBench bench;
    jfet_model(bench, {{"lambda", l.lambda}, {"b", l.b}});
    InstanceHeader* j = bench.add("JFET", "j1", {"d", "g", "0"});
    ASSERT_EQ(bench.setup(), err_none);
    // The two bias points are only 0.2 uV apart. With bypass on, the device could keep its earlier
    // evaluation and the two conductances would agree without being computed.
    bench.circuit->bypass = 0;
    double gds[2];
    for (int side = 0; side < 2; side++) {
        std::vector<double> x = bench.zero_solution();
        x[static_cast<size_t>(bench.unknown("g"))] = vgs;
        x[static_cast<size_t>(bench.unknown("d"))] = vgst + (side ? h : -h);
        ASSERT_TRUE(bench.settle(x, mode_dcop | init_float));
        gds[side] = bench.asked(j, "gds");
    }
    EXPECT_NEAR(gds[0], gds[1], 1e-5 * gds[1]);
    EXPECT_NEAR(slope, gds[1], 1e-5 * gds[1]);
}

TEST(Jfet, GateJunctionsAndSeriesResistances) {
    const double vt = thermal_voltage(room), is = 1e-14;
    // The expression is the same one the drain current test subtracts. The bias list includes
    // exactly -5 * vt, which fails the strict comparison and so belongs to the reverse branch.
    auto junction = [&](double v) {
        return v > -5 * vt ? is * (std::exp(v / vt) - 1.0) + gmin * v : (gmin - is / v) * v;
    };
    // Drain and source together: both junctions carry the gate current.
    for (double vgs : {0.45, 0.2, -5 * vt, -3.0}) {
        SCOPED_TRACE(vgs);
        SemiconductorBench bench;
        jfet_model(bench, {});
        // With drain and source on ground vds is zero and the channel carries no current. The
        // drain current is then only that of the gate-drain junction, and the three terminal
        // currents must still add up to zero.
        InstanceHeader* j = bench.add("JFET", "j1", {"0", "g", "0"});
        bench.set(bench.add("Vsource", "vg", {"g", "0"}), "dc", vgs);
        ASSERT_EQ(bench.setup(), err_none);
        ASSERT_EQ(bench.operating_point(), err_none);
        const double expected = 2.0 * junction(vgs);
        EXPECT_NEAR(bench.asked(j, "ig"), expected, 1e-9 * std::fabs(expected));
        EXPECT_NEAR(bench.asked(j, "igd"), junction(vgs), 1e-9 * std::fabs(expected));
        EXPECT_NEAR(bench.asked(j, "is"), -bench.asked(j, "id") - expected, 1e-18);
    }

    SemiconductorBench bench;
    const double rd = 200.0, rs = 50.0;
    // The gate is at 0 V and the internal source rises above it, so both junctions are reverse
    // biased and the same current passes through rd and rs. The junction leakage is far below the
    // relative tolerance of 1e-6.
    jfet_model(bench, {{"rd", rd}, {"rs", rs}, {"beta", 1e-3}});
    InstanceHeader* j = bench.add("JFET", "j1", {"d", "g", "s"});
    bench.set(bench.add("Vsource", "vd", {"d", "0"}), "dc", 5.0);
    bench.set(bench.add("Vsource", "vg", {"g", "0"}), "dc", 0.0);
    bench.set(bench.add("Vsource", "vs", {"s", "0"}), "dc", 0.0);
    ASSERT_EQ(bench.setup(), err_none);
    ASSERT_EQ(bench.operating_point(), err_none);
    auto v = [&](const char* node) { return bench.solution(bench.unknown(node)); };
    const double id = bench.asked(j, "id");
    EXPECT_NEAR(5.0 - v("j1#drain"), rd * id, 1e-6 * rd * id);
    EXPECT_NEAR(v("j1#source"), rs * id, 1e-6 * rs * id);
    // The channel law applies to the voltages between the internal nodes; using the outer 5 V
    // would leave out the drops across rd and rs.
    const double vgs = -v("j1#source"), vds = v("j1#drain") - v("j1#source");
    EXPECT_NEAR(id, channel_current({.beta = 1e-3}, vgs, vds), 1e-6 * id);
    ParamValue value{};
    ASSERT_EQ(bench.ask(j, "drain-prime-node", &value), err_none);
    EXPECT_EQ(value.integer, bench.unknown("j1#drain"));
    ASSERT_EQ(bench.ask(j, "source-prime-node", &value), err_none);
    EXPECT_EQ(value.integer, bench.unknown("j1#source"));
    ASSERT_EQ(bench.ask_model(j->model, "gd", &value), err_none);
    EXPECT_EQ(value.real, 1.0 / rd);
}

// The gate driven by an AC source with drain and source held: the gate current is the two
// junction conductances and j omega times the two depletion capacitances.
TEST(Jfet, GateCapacitancesInAc) {
    const double cgs = 2e-12, cgd = 1e-12, pb = 0.8, fc = 0.5, f = 1e6;
    // fc is not set on the model, so the test depends on its default of 0.5. The square-root law
    // holds up to fc * pb = 0.4 V and its tangent continues from there; at 0.4 V both give 1.414 *
    // cz. This is why 0.5 V and 0.55 V count as forward in the cases.
    auto depletion = [&](double cz, double v) {
        if (v < fc * pb) return cz / std::sqrt(1.0 - v / pb);
        const double f2 = std::pow(1.0 - fc, 1.5);
        return cz / f2 * (1.0 - 1.5 * fc + v / (2.0 * pb));
    };
    const struct {
        const char* name;
        double vgs, vds;
    } cases[] = {{"both depleted", -1.0, 2.0},
                 {"source side forward", 0.5, 1.0},
                 {"both forward", 0.55, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SemiconductorBench bench;
        jfet_model(bench, {{"cgs", cgs}, {"cgd", cgd}, {"pb", pb}});
        InstanceHeader* j = bench.add("JFET", "j1", {"d", "g", "0"});
        InstanceHeader* vg = bench.add("Vsource", "vg", {"g", "0"});
        bench.set(vg, "dc", c.vgs);
        // A magnitude of 1 makes the recorded branch current equal to the input admittance, apart
        // from its sign.
        bench.set(vg, "ac", std::vector<double>{1.0});
        bench.set(bench.add("Vsource", "vd", {"d", "0"}), "dc", c.vds);
        JobHeader* job = bench.job("AC", "AC Analysis");
        // One point with equal start and stop frequency gives a plot with a single row, read below
        // with at(0).
        bench.set(job, "lin", 1);
        bench.set(job, "numsteps", 1);
        bench.set(job, "start", f);
        bench.set(job, "stop", f);
        ASSERT_EQ(bench.run(), err_none);
        const ComplexValue gate = complex_column(bench.plot("AC Analysis"), "vg#branch").at(0);
        // Drain and source are held by ideal voltages and do not move in AC, so the gate sees both
        // capacitances in parallel, each at its own junction voltage.
        const double cap = depletion(cgs, c.vgs) + depletion(cgd, c.vgs - c.vds);
        const double omega = 2 * M_PI * f;
        EXPECT_NEAR(-gate.imag, omega * cap, 1e-9 * omega * cap);
        EXPECT_NEAR(-gate.real, bench.asked(j, "ggs") + bench.asked(j, "ggd"),
                    1e-9 * std::fabs(gate.real) + 1e-15);
    }
}

TEST(Jfet, TemperatureScalesTheGateSaturationCurrent) {
    const double temp = 400.0, vgs = 0.4, is = 1e-14;
    SemiconductorBench bench;
    jfet_model(bench, {{"is", is}});
    InstanceHeader* j = bench.add("JFET", "j1", {"0", "g", "0"});
    // The instance takes its temperature in degrees Celsius, while the closed form works in
    // kelvin.
    bench.set(j, "temp", temp - 273.15);
    bench.set(bench.add("Vsource", "vg", {"g", "0"}), "dc", vgs);
    ASSERT_EQ(bench.setup(), err_none);
    ASSERT_EQ(bench.operating_point(), err_none);
    const double vt = thermal_voltage(temp);
    // The ratio to the nominal temperature drives the exponent: 400 / 300.15 - 1 is 0.3327, the
    // exponent is about 10.7, and the saturation current grows from 1e-14 to about 4.5e-10 A. The
    // thermal voltage is that of the device temperature, not of the nominal one.
    const double t_is = is * std::exp(1.11 * (temp / room - 1.0) / vt);
    const double expected = 2.0 * (t_is * (std::exp(vgs / vt) - 1.0) + gmin * vgs);
    EXPECT_NEAR(bench.asked(j, "ig"), expected, 1e-9 * expected);
    EXPECT_NEAR(bench.ask_real(j, "temp"), temp - 273.15, 1e-9);
}

// Loads at a point in each region: the stamps are the derivatives of the residual, the
// charges' integration included.
TEST(Jfet, StampsMatchTheResidual) {
    // Each list is a copy of the previous one with more parameters, so the earlier ones stay as
    // they were. The cases refer to these vectors without copying them, so the vectors have to
    // outlive the loop.
    const ModelValues resistive = {{"rd", 30.0}, {"rs", 10.0}, {"lambda", 0.03}, {"beta", 5e-4}};
    ModelValues tail = resistive;
    tail.emplace_back("b", 0.6);
    ModelValues dynamic = tail;
    dynamic.insert(dynamic.end(), {{"cgs", 2e-12}, {"cgd", 1e-12}, {"pb", 0.9}});
    const struct {
        const char* name;
        const ModelValues& model;
        double vd, vg;
        int mode;
    } cases[] = {
        {"saturation", resistive, 3.0, -1.0, mode_dcop | init_float},
        {"linear", resistive, 0.4, -0.5, mode_dcop | init_float},
        {"inverse saturation", resistive, -3.0, -3.5, mode_dcop | init_float},
        {"inverse linear", tail, -0.3, -0.4, mode_dcop | init_float},
        {"doping tail, saturation", tail, 3.0, -1.2, mode_dcop | init_float},
        {"doping tail, linear", tail, 0.3, 0.1, mode_dcop | init_float},
        {"gate forward", tail, 0.2, 0.5, mode_dcop | init_float},
        {"transient, saturation", dynamic, 3.0, -1.0, mode_tran | init_float},
        {"transient, gate forward", dynamic, 0.3, 0.6, mode_tran | init_float},
    };
    for (const auto& c : cases) {
        for (bool p : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (p ? ", p-channel" : ", n-channel"));
            const double type = p ? -1.0 : 1.0;
            SemiconductorBench bench;
            jfet_model(bench, c.model, p);
            bench.add("JFET", "j1", {"d", "g", "s"});
            ASSERT_EQ(bench.setup(), err_none);
            // Every load has to evaluate the device at the solution it is given; a bypassed
            // evaluation would hide the effect of a small change in voltage.
            bench.circuit->bypass = 0;
            bench.gear2(1e-9);
            // Second-order integration uses two past time points. Distinct, nonzero histories let
            // their part show up in the transient residual, and a slot mistaken for another
            // changes the result.
            for (int slot = 0; slot < 13; slot++) {
                bench.circuit->states[1][static_cast<size_t>(slot)] = 1e-13 * (slot + 1);
                bench.circuit->states[2][static_cast<size_t>(slot)] = 0.7e-13 * (slot + 1);
            }
            std::vector<double> x = bench.zero_solution();
            auto put = [&](const char* node, double v) {
                // Mirroring all node voltages for the p-channel device lets one table of bias
                // points serve both polarities.
                x[static_cast<size_t>(bench.unknown(node))] = type * v;
            };
            // The point does not have to solve the circuit. The 10 mV across rd drives 0.33 mA and
            // the 4 mV across rs drives 0.4 mA, so both resistances contribute to the residual as
            // well as to the stamps.
            put("d", c.vd + 0.01);
            put("j1#drain", c.vd);
            put("g", c.vg);
            put("s", -0.004);
            ASSERT_TRUE(bench.settle(x, c.mode));
            bench.expect_stamps_match_residual(x, c.mode, 1e-5);
        }
    }
}

// The gate charged through a resistor with drain and source grounded: what the resistor carried
// is the change of both depletion charges (the reverse junction currents are a few pA).
TEST(Jfet, TransientGateChargeFollowsTheDepletionLaw) {
    const double cgs = 2e-12, cgd = 1e-12, pb = 1.0, r = 10e3, v0 = -0.5, v1 = -2.5;
    SemiconductorBench bench;
    jfet_model(bench, {{"cgs", cgs}, {"cgd", cgd}, {"pb", pb}});
    bench.add("JFET", "j1", {"0", "g", "0"});
    InstanceHeader* vin = bench.add("Vsource", "vin", {"in", "0"});
    // The DC value equals the starting level of the pulse, so the gate begins at v0 and the moved
    // charge can be counted from charge(v0).
    bench.set(vin, "dc", v0);
    // The step to v1 starts at 10 ns and takes 1 ns. The pulse lasts a full second, so the input
    // does not return within the 400 ns simulated.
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
    // The charge is the integral of the depletion capacitance from zero bias. From -0.5 V to -2.5
    // V it goes from -1.35e-12 to -5.22e-12 C, so about -3.88e-12 C has to pass through the
    // resistor in total.
    auto charge = [&](double v) {
        return (cgs + cgd) * 2.0 * pb * (1.0 - std::sqrt(1.0 - v / pb));
    };
    // The time constant is at most about 25 ns, from 10 kOhm and 2.45 pF at the starting bias, so
    // the gate has long settled at 400 ns.
    EXPECT_NEAR(g.back(), v1, 1e-4);
    for (double t : {20e-9, 40e-9, 400e-9}) {
        SCOPED_TRACE(t);
        // The charge is taken at the gate voltage reached at time t, so the balance must also hold
        // at 20 and 40 ns, before charging is complete.
        const double moved = charge(value_at(plot.reference, g, t)) - charge(v0);
        EXPECT_NEAR(time_integral(plot.reference, current, t), moved, 2e-3 * std::fabs(moved));
    }
}

TEST(Jfet, StartValuesSmallSignalLoadAndInitialConditions) {
    SemiconductorBench bench;
    jfet_model(bench, {{"cgs", 1e-12}, {"cgd", 1e-12}});
    InstanceHeader* on = bench.add("JFET", "j1", {"d", "g", "0"});
    InstanceHeader* off = bench.add("JFET", "j2", {"d", "g", "0"});
    bench.set(off, "off", 1.0);
    // The list gives vds first and vgs second. The start with mode_uic therefore shows vgs = -1.5
    // and vgd = -1.5 - 3.0 = -4.5.
    ASSERT_EQ(bench.set(on, "ic", std::vector<double>{3.0, -1.5}), err_none);
    ASSERT_EQ(bench.setup(), err_none);
    std::vector<double> x = bench.zero_solution();
    // The solution is all zeros here, so the -1 V on both junctions comes from the start rule and
    // not from the nodes. The instance marked "off" starts at zero instead.
    ASSERT_EQ(bench.load(x, mode_dcop | init_junction), err_none);
    EXPECT_EQ(bench.ask_real(on, "vgs"), -1.0);
    EXPECT_EQ(bench.ask_real(on, "vgd"), -1.0);
    EXPECT_EQ(bench.ask_real(off, "vgs"), 0.0);
    ASSERT_EQ(bench.load(x, mode_tranop | mode_uic | init_junction), err_none);
    EXPECT_EQ(bench.ask_real(on, "vgs"), -1.5);
    EXPECT_EQ(bench.ask_real(on, "vgd"), -4.5);

    // The small-signal load leaves the capacitances in the charge entries and stamps nothing.
    x[static_cast<size_t>(bench.unknown("d"))] = 2.0;
    x[static_cast<size_t>(bench.unknown("g"))] = -1.0;
    ASSERT_TRUE(bench.settle(x, mode_dcop | init_float));
    ASSERT_EQ(bench.load(x, mode_dcop | init_small_signal), err_none);
    // With the default pb of 1, vgs = -1 gives 1e-12 / sqrt(1 + 1), and vgd = -3 gives 1e-12 /
    // sqrt(1 + 3), which is half.
    EXPECT_NEAR(bench.ask_real(on, "qgs"), 1e-12 / std::sqrt(2.0), 1e-24);
    EXPECT_NEAR(bench.ask_real(on, "qgd"), 1e-12 / 2.0, 1e-24);
    EXPECT_EQ(bench.rhs(bench.unknown("g")), 0.0);
    EXPECT_EQ(bench.entry(bench.unknown("g"), bench.unknown("g")), 0.0);

    // Initial conditions not given come from the node values.
    std::fill(bench.circuit->rhs.begin(), bench.circuit->rhs.end(), 0.0);
    bench.circuit->rhs[static_cast<size_t>(bench.unknown("d"))] = 1.25;
    bench.circuit->rhs[static_cast<size_t>(bench.unknown("g"))] = -0.5;
    ModelHeader* model = on->model;
    // One call on the model serves both instances. The first keeps the values it was given, and
    // the second takes 1.25 and -0.5 from the right-hand side, its source being ground.
    ASSERT_EQ(device_array[model->type]->set_initial_conditions(model, bench.circuit), err_none);
    EXPECT_EQ(bench.ask_real(on, "ic-vds"), 3.0);
    EXPECT_EQ(bench.ask_real(on, "ic-vgs"), -1.5);
    EXPECT_EQ(bench.ask_real(off, "ic-vds"), 1.25);
    EXPECT_EQ(bench.ask_real(off, "ic-vgs"), -0.5);
}

TEST(Jfet, ParametersTypeAndRefusals) {
    SemiconductorBench bench;
    ModelHeader* model = bench.model("JFET");
    InstanceHeader* j = bench.add("JFET", "j1", {"d", "g", "0"});
    bench.set_model(model, "pjf", 0.0); // a zero flag changes nothing
    bench.set_model(model, "fc", 0.97);
    ASSERT_EQ(bench.setup(), err_none);
    ParamValue value{};
    ASSERT_EQ(bench.ask_model(model, "type", &value), err_none);
    EXPECT_STREQ(value.string, "njf");
    // The coefficient of 0.97 is accepted when set and is cut to 0.95 during setup, with exactly
    // one report. The message is compared with its %s still unfilled.
    ASSERT_EQ(bench.front_end.reports.size(), 1u);
    EXPECT_EQ(bench.front_end.reports[0].message,
              "%s: Depletion cap. coefficient too large, limited to .95");
    ASSERT_EQ(bench.ask_model(model, "fc", &value), err_none);
    EXPECT_EQ(value.real, 0.95);
    ASSERT_EQ(bench.ask_model(model, "tnom", &value), err_none);
    EXPECT_NEAR(value.real, 27.0, 1e-9);
    // These keywords cannot be read back, even "pjf", which can be set; the polarity is read
    // through "type".
    for (const char* refused : {"kf", "af", "njf", "pjf"})
        EXPECT_EQ(bench.ask_model(model, refused, &value), err_bad_param) << refused;
    EXPECT_EQ(bench.ask(j, "ic", &value), err_bad_param);
    EXPECT_EQ(bench.set(j, "ic", std::vector<double>{1.0, 2.0, 3.0}), err_param_value);
    EXPECT_DOUBLE_EQ(bench.ask_real(j, "area"), 1.0);
    bench.set_model(model, "pjf", 1.0);
    ASSERT_EQ(bench.ask_model(model, "type", &value), err_none);
    EXPECT_STREQ(value.string, "pjf");

    // Under this analysis value the source current and the power are refused, each with its own
    // code, while the stored drain current can still be asked.
    bench.circuit->current_analysis = 4;
    EXPECT_EQ(bench.ask(j, "is", &value), 111);
    EXPECT_EQ(error_text, "Current and power not available for ac analysis");
    EXPECT_STREQ(error_routine, "JFETask");
    EXPECT_EQ(bench.ask(j, "p", &value), 112);
    error_text.clear();
    EXPECT_EQ(bench.ask(j, "id", &value), err_none);

    const DeviceTable& table = *device_array[model->type];
    // The value was last filled by an ask, so its type is set again; the refusals then depend on
    // the unknown number 999 alone.
    value.type = param_real;
    EXPECT_EQ(table.set_instance_param(999, &value, j, nullptr), err_bad_param);
    EXPECT_EQ(table.set_model_param(999, &value, model), err_bad_param);
    EXPECT_EQ(bench.set_text(j, "area", "{2*x}"), err_param_value);
}

// The power from the stored currents and the external node voltages.
TEST(Jfet, PowerFromTheTerminalCurrents) {
    SemiconductorBench bench;
    jfet_model(bench, {{"rs", 20.0}});
    InstanceHeader* j = bench.add("JFET", "j1", {"d", "g", "s"});
    bench.set(bench.add("Vsource", "vd", {"d", "0"}), "dc", 4.0);
    bench.set(bench.add("Vsource", "vg", {"g", "0"}), "dc", 0.3);
    bench.set(bench.add("Vsource", "vs", {"s", "0"}), "dc", -0.2);
    ASSERT_EQ(bench.setup(), err_none);
    ASSERT_EQ(bench.operating_point(), err_none);
    const double id = bench.asked(j, "id"), ig = bench.asked(j, "ig");
    // The source current is -(id + ig), so the sum of current times voltage over the three
    // terminals becomes this expression. The outer source voltage of -0.2 V is used, which counts
    // the loss in rs as part of the device's power.
    EXPECT_NEAR(bench.asked(j, "p"), id * 4.0 + ig * 0.3 - (id + ig) * -0.2, 1e-15);
    EXPECT_NEAR(branch_current(bench, "vs"), -bench.asked(j, "is"), 1e-6 * id);
}

} // namespace
