// The BSIM1 device: the drain current against its closed form with body factor, mobility and
// drain-induced lowering, the subthreshold current, the charges in their regions and
// partitions, gate capacitance in AC, stamps against the residual, parameters, refusals and
// distortion against the DC transfer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mos_bench.h"

namespace {

// Checks each simulated BSIM1 quantity against a number worked out independently. B1 holds one
// parameter set; values_of passes it to the simulator while cox_of and b1_current evaluate the
// same set by hand, so both sides start from equal values. The Bsim1Charges fixture instead loads
// the device at fixed voltages and reads its stored charges. The remaining tests compare stamps
// with the residual, check parameter handling and setup refusals, and compare harmonics with the
// DC transfer. vt0 is the thermal voltage near 27 °C, used in the exponential and leakage terms.
constexpr double vt0 = 0.02586418638455146;

// The defaults give a threshold of vfb + phi = -0.1 V with no body effect, lowering or mobility
// reduction, so a test that sets one field sees that effect alone. n0 = 200 keeps the subthreshold
// current off, which the exact zero below threshold in b1_current depends on.
struct B1 {
    double vfb = -0.8, phi = 0.7, k1 = 0.0, k2 = 0.0, eta = 0.0, muz = 600.0, u0 = 0.0;
    double tox = 0.02, vdd = 5.0, n0 = 200.0;
};

ModelValues values_of(const B1& p) {
    // mus is tied to muz here because b1_current has no term for a mobility that changes with vds;
    // separate values would break the comparison in saturation.
    return {{"vfb", p.vfb}, {"phi", p.phi},   {"k1", p.k1},   {"k2", p.k2},
            {"eta", p.eta}, {"muz", p.muz},   {"mus", p.muz}, {"u0", p.u0},
            {"tox", p.tox}, {"vdd", p.vdd},   {"n0", p.n0}};
}

double cox_of(const B1& p) {
    // tox is in micrometres and the factor 1e-4 turns it into centimetres: 0.02 becomes 2e-6 cm
    // and the result is 1.7265e-7 F/cm², matching muz in cm²/Vs.
    return 3.453e-13 / (p.tox * 1e-4);
}

// The strong-inversion current at vds >= 0 with constant mobility over vds (mus = muz), no
// velocity saturation (u1 = 0), the body factor through k1 and k2.
double b1_current(const B1& p, double w, double l, double vgs, double vds, double vbs) {
    // Forward body bias is ignored, so vpb does not fall below phi and the square root and the
    // division by sq stay defined for a positive phi.
    const double vpb = vbs < 0.0 ? p.phi - vbs : p.phi;
    const double sq = std::sqrt(vpb);
    // With k1 = 0.6, k2 = 0.05 and vbs = -1, vpb is 1.7 and the threshold is -0.8 + 0.7 + 0.782 -
    // 0.085 = 0.597 V. eta lowers it in proportion to vds: 0.02 at 3 V takes off 0.06 V.
    const double von = p.vfb + p.phi + p.k1 * sq - p.k2 * vpb - p.eta * vds;
    const double vgst = vgs - von;
    if (vgst < 0.0) return 0.0;
    const double g = 1.0 - 1.0 / (0.8364 * vpb + 1.744);
    // The body effect steepens the bulk charge along the channel, so a above 1 brings saturation
    // forward. With k1 = 0 it is exactly 1; for the body factor cases at vbs = -1 it is about
    // 1.157.
    const double a = std::max(1.0 + 0.5 * g * p.k1 / sq, 1.0);
    const double beta = p.muz * cox_of(p) * w / l / std::max(1.0 + p.u0 * vgst, 1.0);
    const double vdsat = vgst / a;
    // Both branches give 0.5 * beta * vgst² / a at vds = vdsat, so the choice at equality does not
    // matter. The plain saturation case has vgst = 1.6 V below vds = 3 V and beta = 5.18e-4, hence
    // about 0.663 mA.
    if (vds >= vdsat) return 0.5 * beta * vgst * vgst / a;
    return beta * (vgst - 0.5 * a * vds) * vds;
}

TEST(Bsim1, DrainCurrentFollowsTheClosedForm) {
    const struct Case {
        const char* name;
        B1 p;
        double vgs, vds, vbs;
    } cases[] = {
        {"cut off", {}, -0.2, 2.0, 0.0},
        {"triode", {}, 2.0, 0.3, 0.0},
        {"saturation", {}, 1.5, 3.0, 0.0},
        {"body factor, saturation", {.k1 = 0.6, .k2 = 0.05}, 2.0, 3.0, -1.0},
        {"body factor, triode", {.k1 = 0.6, .k2 = 0.05}, 2.5, 0.4, -1.0},
        {"mobility reduction", {.u0 = 0.1}, 2.0, 3.0, 0.0},
        {"drain-induced lowering", {.eta = 0.02}, 1.5, 3.0, 0.0},
    };
    const double w = 10e-6, l = 2e-6;
    for (const Case& c : cases) {
        for (bool pmos : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pmos ? ", pmos" : ", nmos"));
            const double type = pmos ? -1.0 : 1.0;
            // The PMOS run negates every terminal voltage and the sign of the measured current, so
            // one table row and one expected value serve both polarities.
            HeldTransistor t("BSIM1", values_of(c.p), pmos, type * c.vds, type * c.vgs,
                             type * c.vbs, w, l);
            ASSERT_EQ(t.solve(), err_none);
            const double expected = b1_current(c.p, w, l, c.vgs, c.vds, c.vbs);
            // The drain supply delivers the channel current, the junction leakage and gmin.
            const double junction = (1e-15 / vt0 + 1e-12) * (c.vds - c.vbs);
            // A voltage source's branch current is counted into its positive terminal, hence the
            // minus sign. The absolute 1e-18 is what remains of the tolerance in the cut-off row,
            // where expected is zero and only about 2 pA of leakage flows.
            EXPECT_NEAR(-type * t.bench.solution(t.bench.unknown("vd#branch")),
                        expected + junction, 1e-9 * expected + 1e-18);
        }
    }
}

// With n0 below 200 a subthreshold current flows below threshold, limited by Ilimit.
TEST(Bsim1, SubthresholdCurrentBelowThreshold) {
    B1 p;
    p.n0 = 1.5;
    const double w = 10e-6, l = 2e-6, vds = 2.0, vgs = -0.2;
    HeldTransistor t("BSIM1", values_of(p), false, vds, vgs, 0.0, w, l);
    ASSERT_EQ(t.solve(), err_none);
    const double beta_zero = p.muz * cox_of(p) * w / l;
    // The drive is -0.2 + 0.1 = -0.1 V, so the exponential is about 0.076 and iexp about 0.159 uA.
    const double vgst = vgs - (p.vfb + p.phi);
    const double iexp = 6.04965 * vt0 * vt0 * beta_zero * std::exp(vgst / (p.n0 * vt0)) *
                        (1.0 - std::exp(-vds / vt0));
    const double ilimit = 4.5 * vt0 * vt0 * beta_zero;
    // Combining the two like parallel conductances keeps the result below both. Here ilimit is
    // about 1.56 uA, so the current drops only from 0.159 to 0.144 uA; far below threshold the
    // limit hardly counts.
    const double expected = ilimit * iexp / (ilimit + iexp);
    const double junction = (1e-15 / vt0 + 1e-12) * vds;
    EXPECT_NEAR(-t.bench.solution(t.bench.unknown("vd#branch")), expected + junction,
                1e-9 * expected);

    // The same bias with n0 = 200 must leave the junction leakage alone, which shows that the
    // current above came from n0.
    HeldTransistor off("BSIM1", values_of(B1{}), false, vds, vgs, 0.0, w, l);
    ASSERT_EQ(off.solve(), err_none);
    EXPECT_NEAR(-off.bench.solution(off.bench.unknown("vd#branch")), junction, 1e-20);
}

// charge_slot builds the circuit and sets m, so it has to run once, before any direct call of ask,
// which dereferences m. Later calls of ask in the same test read other quantities from that last
// load.
class Bsim1Charges : public ::testing::Test {
protected:
    // Loads once in the small-signal initialisation at fixed terminal voltages and returns the
    // state slot asked by its id.
    double charge_slot(const ModelValues& values, double vd, double vg, double vb, int id) {
        mos_model(bench, "BSIM1", values, false);
        m = bench.add("BSIM1", "m1", {"d", "g", "0", "b"});
        bench.set(m, "w", w);
        bench.set(m, "l", l);
        EXPECT_EQ(bench.setup(), err_none);
        std::vector<double> x = bench.zero_solution();
        x[static_cast<size_t>(bench.unknown("d"))] = vd;
        x[static_cast<size_t>(bench.unknown("g"))] = vg;
        x[static_cast<size_t>(bench.unknown("b"))] = vb;
        // The gate and drain-source limiting do not count as unconverged, so load until the
        // state holds the voltages themselves.
        for (int i = 0; i < 50; i++)
            EXPECT_EQ(bench.load(x, mode_dcop | init_float), err_none);
        // The source is grounded, so the stored gate-source voltage must equal vg. If limiting
        // still held it back, the charges would belong to another bias than the one the test
        // computes with.
        EXPECT_DOUBLE_EQ(ask(209), vg);
        EXPECT_EQ(bench.load(x, mode_dcop | init_small_signal), err_none);
        return ask(id);
    }
    double ask(int id) {
        ParamValue value{};
        const DeviceTable& table = *device_array[m->model->type];
        EXPECT_EQ(table.ask_instance(bench.circuit, m, id, &value, nullptr), err_none);
        return value.real;
    }
    static constexpr int qb_id = 219, qg_id = 221, qd_id = 223, cggb_id = 225;
    SemiconductorBench bench;
    InstanceHeader* m = nullptr;
    const double w = 10e-6, l = 2e-6;
    // Declared after w and l because members are initialised in declaration order. The 1e4
    // converts F/cm² to F/m², giving 3.453e-14 F for the 10 by 2 micrometre gate.
    const double wlcox = l * w * 3.453e-13 / (0.02 * 1e-4) * 1e4;
};

TEST_F(Bsim1Charges, AccumulationGateChargeFollowsTheFlatBand) {
    const double qg = charge_slot(values_of(B1{}), 2.0, -1.5, 0.0, qg_id);
    // The gate lies 0.7 V below the flat band of -0.8 V, so the charge is -0.7 * wlcox, about
    // -2.42e-14 C. No channel exists: the bulk mirrors the whole charge, the drain gets none and
    // the gate sees the full oxide capacitance.
    EXPECT_NEAR(qg, wlcox * (-1.5 - 0.0 + 0.8), 1e-9 * wlcox);
    EXPECT_NEAR(ask(qd_id), 0.0, 1e-25);
    EXPECT_NEAR(ask(qb_id), -qg, 1e-25);
    EXPECT_NEAR(ask(cggb_id), wlcox, 1e-9 * wlcox);
}

TEST_F(Bsim1Charges, SaturationDrainChargeDependsOnThePartition) {
    ModelValues values = values_of(B1{});
    const double vgst = 2.0 - (-0.8 + 0.7);
    // Without xpart the drain takes 40 % of the channel charge: 0.4 * 2/3 = 4/15. With vgst = 2.1
    // V that is -0.56 * wlcox. The gate carries 2.1 - 0.7 = 1.4 times wlcox, equal to the whole
    // channel charge since k1 = k2 = 0 leaves no bulk share.
    EXPECT_NEAR(charge_slot(values, 4.0, 2.0, 0.0, qd_id), -4.0 / 15.0 * wlcox * vgst,
                1e-9 * wlcox);
    EXPECT_NEAR(ask(qg_id), wlcox * (2.0 + 0.8 - 0.7 - vgst / 3.0), 1e-9 * wlcox);
    EXPECT_NEAR(ask(cggb_id), 2.0 / 3.0 * wlcox, 1e-9 * wlcox);
}

TEST_F(Bsim1Charges, ZeroHundredPartitionLeavesNoDrainChargeInSaturation) {
    ModelValues values = values_of(B1{});
    values.emplace_back("xpart", 1.0);
    // Compared exactly, since xpart = 1 assigns the saturated channel charge to the source and the
    // drain share is a plain zero, not a small remainder.
    EXPECT_EQ(charge_slot(values, 4.0, 2.0, 0.0, qd_id), 0.0);
}

// The gate capacitance an AC source on the gate sees in saturation: 2/3 of the oxide plus the
// overlaps.
TEST(Bsim1, GateCapacitanceInAc) {
    ModelValues values = values_of(B1{});
    const double cgso = 3e-10, cgdo = 2e-10, cgbo = 1e-10;
    values.insert(values.end(), {{"cgso", cgso}, {"cgdo", cgdo}, {"cgbo", cgbo}});
    const double w = 10e-6, l = 2e-6;
    HeldTransistor t("BSIM1", values, false, 4.0, 2.0, 0.0, w, l);
    t.bench.set(t.vg, "ac", std::vector<double>{1.0});
    JobHeader* ac = t.bench.job("AC", "AC Analysis");
    const double f = 1e6;
    // Equal start and stop with a single linear point give one frequency, so row 0 of the column
    // is the whole result.
    t.bench.set(ac, "lin", 1);
    t.bench.set(ac, "numsteps", 1);
    t.bench.set(ac, "start", f);
    t.bench.set(ac, "stop", f);
    ASSERT_EQ(t.bench.run(), err_none);
    const ComplexValue i = complex_column(t.bench.plot("AC Analysis"), "vg#branch").at(0);
    const double wlcox = l * w * 3.453e-13 / (0.02 * 1e-4) * 1e4;
    // cgso and cgdo are per metre of width, cgbo per metre of length: 2.302e-14 + 5e-15 + 2e-16 =
    // 2.822e-14 F. The unit AC amplitude makes the imaginary current directly 2 * pi * f * c.
    const double c = 2.0 / 3.0 * wlcox + (cgso + cgdo) * w + cgbo * l;
    EXPECT_NEAR(-i.imag, 2 * M_PI * f * c, 1e-9 * 2 * M_PI * f * c);
}

TEST(Bsim1, StampsMatchTheResidual) {
    // Nearly every coefficient is non-zero so that its derivative contributes to the stamps; a
    // term left at zero could have a wrong derivative without the comparison showing it. lvfb and
    // wk1 bring in the length and width dependence.
    const ModelValues dc = {{"vfb", -0.8},  {"phi", 0.7},    {"k1", 0.6},    {"k2", 0.05},
                            {"eta", 0.01},  {"x2e", -0.002}, {"x3e", 0.001}, {"muz", 600.0},
                            {"x2mz", 5.0},  {"mus", 550.0},  {"x2ms", 4.0},  {"x3ms", 3.0},
                            {"u0", 0.08},   {"x2u0", 0.005}, {"u1", 0.3},    {"x2u1", 0.01},
                            {"x3u1", 0.02}, {"n0", 1.5},     {"nb", 0.1},    {"nd", 0.05},
                            {"tox", 0.02},  {"vdd", 5.0},    {"rsh", 20.0},  {"js", 1e-4},
                            {"lvfb", 0.02}, {"wk1", 0.1}};
    // Overlap and junction capacitances are added only for the transient rows, where the charges
    // contribute currents; the DC rows stay with the static set.
    ModelValues dynamic = dc;
    dynamic.insert(dynamic.end(), {{"cgso", 2e-10}, {"cgdo", 3e-10}, {"cgbo", 1e-10},
                                   {"cj", 1e-4}, {"cjsw", 1e-10}, {"mj", 0.5}, {"mjsw", 0.33},
                                   {"pb", 0.8}, {"pbsw", 0.9}});
    ModelValues zero_hundred = dynamic;
    zero_hundred.emplace_back("xpart", 1.0);
    const MosStampCase cases[] = {
        {"saturation", dc, 4.0, 2.0, 0.0, -1.0, mode_dcop | init_float},
        {"triode", dc, 0.3, 2.5, 0.0, -1.0, mode_dcop | init_float},
        {"subthreshold", dc, 2.0, -0.1, 0.0, -1.0, mode_dcop | init_float},
        {"inverse", dc, -0.4, 2.5, 0.0, -1.5, mode_dcop | init_float},
        {"transient, saturation", dynamic, 4.0, 2.0, 0.1, -1.0, mode_tran | init_float},
        {"transient, triode", dynamic, 0.3, 2.5, 0.0, -1.0, mode_tran | init_float},
        {"transient, inverse", dynamic, -0.4, 2.5, 0.0, -1.5, mode_tran | init_float},
        {"transient, accumulation", dynamic, 1.0, -2.0, 0.0, 0.0, mode_tran | init_float},
        {"transient, 0/100 triode", zero_hundred, 0.3, 2.5, 0.0, -1.0, mode_tran | init_float},
    };
    for (const MosStampCase& c : cases)
        expect_mos_stamps_match({.kind = "BSIM1",
                                 .internal = "m1#",
                                 .history_slots = 35,
                                 .junction_areas = true,
                                 .threshold_turned = false},
                                c);
}

TEST(Bsim1, ParametersDefaultsAndRefusals) {
    SemiconductorBench bench;
    ModelHeader* model =
        mos_model(bench, "BSIM1", {{"tox", 0.02}, {"vdd", 5.0}, {"pb", 0.0}}, false);
    InstanceHeader* m = bench.add("BSIM1", "m1", {"d", "g", "s", "0"});
    // The list fills vds, then vgs, then vbs. Two values are accepted and leave vbs not given,
    // which the initial-condition check further down relies on; four are refused.
    EXPECT_EQ(bench.set(m, "ic", std::vector<double>{1.0, 2.0}), err_none);
    EXPECT_EQ(bench.set(m, "ic", std::vector<double>{1.0, 2.0, 3.0, 4.0}), err_param_value);
    ASSERT_EQ(bench.setup(), err_none);
    ParamValue value{};
    ASSERT_EQ(bench.ask_model(model, "pb", &value), err_none);
    EXPECT_EQ(value.real, 0.1) << "raised to the floor";
    ASSERT_EQ(bench.ask_model(model, "k1", &value), err_none);
    EXPECT_EQ(value.real, 0.0);
    EXPECT_EQ(bench.ask_model(model, "nmos", &value), err_bad_param);
    EXPECT_EQ(bench.asked(m, "l"), 5e-6);
    EXPECT_EQ(bench.asked(m, "vds"), 1.0);
    EXPECT_EQ(bench.asked(m, "vgs"), 2.0);
    EXPECT_EQ(bench.unknowns(), 3) << "no sheet resistance, no internal nodes";
    const DeviceTable& table = *device_array[model->type];
    EXPECT_EQ(table.ask_instance(bench.circuit, m, 229, &value, nullptr), err_bad_param);
    EXPECT_EQ(table.ask_instance(bench.circuit, m, 13, &value, nullptr), err_bad_param);
    ASSERT_EQ(table.ask_instance(bench.circuit, m, 205, &value, nullptr), err_none);
    EXPECT_EQ(value.integer, bench.unknown("d"));

    // Not given: vbs comes from the node values.
    std::fill(bench.circuit->rhs.begin(), bench.circuit->rhs.end(), 0.0);
    ASSERT_EQ(table.set_initial_conditions(model, bench.circuit), err_none);
    // The node values are all zero now, so a vds still at 1.0 shows that a given initial condition
    // is not overwritten.
    EXPECT_EQ(bench.asked(m, "vds"), 1.0);
    EXPECT_EQ(bench.asked(m, "vbs"), 0.0);

    SemiconductorBench short_channel;
    // dl is in micrometres and l in metres, so dl = 1.0 uses up the whole 1e-6 m and the effective
    // length lands on the refused boundary of zero.
    mos_model(short_channel, "BSIM1", {{"tox", 0.02}, {"vdd", 5.0}, {"dl", 1.0}}, false);
    InstanceHeader* s = short_channel.add("BSIM1", "m7", {"d", "g", "s", "0"});
    short_channel.set(s, "l", 1e-6);
    EXPECT_EQ(short_channel.setup(), err_bad_param);
    ASSERT_EQ(short_channel.front_end.reports.size(), 1u);
    // The report fills in the instance name but keeps %s where the model name belongs, so the
    // literal placeholder is part of the expected text.
    EXPECT_EQ(short_channel.front_end.reports[0].message,
              "B1: mosfet m7, model %s: Effective channel length <=0");
    EXPECT_EQ(short_channel.front_end.reports[0].severity, severity_fatal);

    SemiconductorBench sheet;
    mos_model(sheet, "BSIM1", {{"tox", 0.02}, {"vdd", 5.0}, {"rsh", 25.0}}, false);
    InstanceHeader* r = sheet.add("BSIM1", "m1", {"d", "g", "s", "0"});
    // The source resistance is rsh times nrs, so zero squares need no internal source node. The
    // drain keeps its default squares and gets m1#drain: three outer nodes plus one.
    sheet.set(r, "nrs", 0.0);
    ASSERT_EQ(sheet.setup(), err_none);
    EXPECT_GT(sheet.unknown("m1#drain"), 0);
    EXPECT_EQ(sheet.unknowns(), 4) << "nrs = 0 leaves the source external";

    // Nothing defaults the oxide thickness or the supply voltage of the mobility fit.
    for (const auto& [values, message] :
         {std::pair{ModelValues{{"vdd", 5.0}}, "%s: tox = 0 must be positive"},
          std::pair{ModelValues{{"tox", 0.02}}, "%s: vdd = 0 must be positive"}}) {
        // A new bench for each row keeps the count of reports at one; each row gives one of the
        // two required values and must be refused for the other.
        SemiconductorBench bare;
        mos_model(bare, "BSIM1", values, false);
        bare.add("BSIM1", "m1", {"d", "g", "s", "0"});
        EXPECT_EQ(bare.setup(), err_param_value);
        ASSERT_EQ(bare.front_end.reports.size(), 1u);
        EXPECT_EQ(bare.front_end.reports[0].message, message);
        EXPECT_EQ(bare.front_end.reports[0].severity, severity_fatal);
    }
}

TEST(Bsim1Distortion, HarmonicsFollowTheDcTransfer) {
    const ModelValues values = {{"vfb", -0.8}, {"phi", 0.7},   {"k1", 0.6},   {"k2", 0.05},
                                {"eta", 0.01}, {"muz", 600.0}, {"mus", 550.0}, {"x3ms", 3.0},
                                {"u0", 0.08},  {"u1", 0.3},    {"n0", 200.0}, {"tox", 0.02},
                                {"vdd", 5.0},  {"rsh", 20.0}};
    // At vbs = -1 the threshold is near 0.6 V, so the drives are about 0.9 V against vds = 4 V and
    // 1.9 V against 0.3 V, well inside their regions. The negative vds swaps the roles of drain
    // and source.
    const struct {
        const char* name;
        double vgs, vds;
    } cases[] = {
        {"saturation", 1.5, 4.0},
        {"triode", 2.5, 0.3},
        {"inverse", 2.5, -0.3},
    };
    const double a = 2e-3;
    for (const auto& c : cases) {
        for (bool pmos : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pmos ? ", pmos" : ", nmos"));
            const double type = pmos ? -1.0 : 1.0;
            HeldTransistor t("BSIM1", values, pmos, type * c.vds, type * c.vgs, type * -1.0,
                             20e-6, 2e-6);
            expect_harmonics_follow_transfer(t, a, type * c.vgs);
        }
    }
}

} // namespace
