// The BSIM2 device: a default model that works, continuity of the current across the weak,
// transition and strong regions, the voltage clamps, the cut-off floors, stamps against the
// residual in every region and charge region, parameters and refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mos_bench.h"

namespace {

double channel_current(HeldTransistor& t, double vgs) {
    t.bench.set(t.vg, "dc", vgs);
    EXPECT_EQ(t.bench.operating_point(), err_none);
    const double vds = t.bench.solution(t.bench.unknown("d"));
    const double vbs = t.bench.solution(t.bench.unknown("b"));
    // Without js the junctions carry 1e-15 A / vt0 and gmin per volt.
    const double junction = (1e-15 / 0.02586418638455146 + 1e-12) * (vds - vbs);
    return -t.bench.solution(t.bench.unknown("vd#branch")) - junction;
}

TEST(Bsim2, DefaultModelConductsAndAnswersItsDefaults) {
    HeldTransistor t("BSIM2", {}, false, 3.0, 3.0, 0.0);
    ASSERT_EQ(t.solve(), err_none);
    EXPECT_GT(channel_current(t, 3.0), 1e-5);
    EXPECT_LT(channel_current(t, -1.0), 1e-12) << "off well below threshold";
    ParamValue value{};
    ModelHeader* model = t.bench.model("BSIM2");
    const struct {
        const char* keyword;
        double value;
    } defaults[] = {{"vfb", -1.0}, {"phi", 0.75}, {"k1", 0.8},      {"mu0", 400.0},
                    {"mus0", 500.0}, {"n0", 1.4}, {"vghigh", 0.2},  {"vglow", -0.15},
                    {"tox", 0.03},  {"vdd", 5.0}, {"vbb", -5.0},    {"xpart", 0.0}};
    for (const auto& d : defaults) {
        ASSERT_EQ(t.bench.ask_model(model, d.keyword, &value), err_none) << d.keyword;
        EXPECT_EQ(value.real, d.value) << d.keyword;
    }
    EXPECT_EQ(t.bench.ask_model(model, "pmos", &value), err_bad_param);
}

// The effective gate drive is continuous where the weak-inversion exponential hands over to the
// cubic (vglow) and the cubic to the gate overdrive (vghigh). At vghigh the current is too; at
// vglow the weak-inversion current leaves out the mobility and saturation factors (1 + Vc at
// this drive), a step well under a percent.
TEST(Bsim2, CurrentIsContinuousAcrossTheTransitionRegion) {
    HeldTransistor t("BSIM2", {}, false, 3.0, 1.0, 0.0);
    ASSERT_EQ(t.solve(), err_none);
    // The default model's threshold at zero body bias (no k2, no drain-induced lowering).
    const double vth = -1.0 + 0.75 + 0.8 * std::sqrt(0.75);
    for (auto [edge, tolerance] : {std::pair{-0.15, 1e-2}, std::pair{0.2, 1e-5}}) {
        SCOPED_TRACE(edge);
        const double h = 1e-7;
        const double below = channel_current(t, vth + edge - h);
        const double above = channel_current(t, vth + edge + h);
        EXPECT_NEAR(below, above, tolerance * above);
    }
}

TEST(Bsim2, VoltagesAreClampedAndCutOffKeepsItsFloors) {
    HeldTransistor t("BSIM2", {{"n0", 0.0}}, false, 3.0, 10.0, 0.0);
    ASSERT_EQ(t.solve(), err_none);
    const double at_limit = channel_current(t, 10.0);
    EXPECT_NEAR(channel_current(t, 12.0), at_limit, 1e-12 * at_limit) << "vgs above 2 vgg";

    // With n0 = 0 there is no weak inversion: below threshold the current is the 1e-50 floor and
    // gds the 1e-20 floor.
    channel_current(t, -1.0);
    const DeviceTable& table = *device_array[t.m->model->type];
    ParamValue value{};
    ASSERT_EQ(table.ask_instance(t.bench.circuit, t.m, 247 + 8, &value, nullptr), err_none);
    EXPECT_EQ(value.real, 1e-20);
    ASSERT_EQ(table.ask_instance(t.bench.circuit, t.m, 247 + 4, &value, nullptr), err_none);
    const double leak = (1e-15 / 0.02586418638455146 + 1e-12) * (0.0 - 3.0);
    EXPECT_NEAR(value.real, 1e-50 - leak, 1e-24);
}

// A reverse body bias raises the threshold: the default vbb keeps the bulk clamp below it.
TEST(Bsim2, ReverseBodyBiasLowersTheCurrent) {
    HeldTransistor t("BSIM2", {}, false, 3.0, 2.0, 0.0);
    ASSERT_EQ(t.solve(), err_none);
    const double unbiased = channel_current(t, 2.0);
    t.bench.set(t.vb, "dc", -3.0);
    const double biased = channel_current(t, 2.0);
    EXPECT_LT(biased, 0.8 * unbiased);
}

TEST(Bsim2, StampsMatchTheResidual) {
    const ModelValues dc = {{"k2", 0.05},   {"eta0", 0.01}, {"etab", -0.002}, {"mu0b", 5.0},
                            {"musb", 4.0},  {"mu2b", 0.1},  {"mu2g", 0.05},   {"mu3b", 1.0},
                            {"mu3g", 0.5},  {"mu40", 0.5},  {"mu4b", 0.05},   {"mu4g", 0.02},
                            {"uab", 0.01},  {"ub0", 0.02},  {"ubb", 0.001},   {"u1b", 0.005},
                            {"u1d", 0.3},   {"nd", 0.02},   {"vofb", 0.05},   {"vofd", 0.02},
                            {"rsh", 20.0},  {"js", 1e-4},   {"lvfb", 0.02},   {"wk1", 0.05}};
    ModelValues ionising = dc;
    ionising.insert(ionising.end(), {{"ai0", 1.5}, {"aib", 0.1}, {"bi0", 20.0}, {"bib", 0.5}});
    ModelValues dynamic = dc;
    dynamic.insert(dynamic.end(), {{"cgso", 2e-10}, {"cgdo", 3e-10}, {"cgbo", 1e-10},
                                   {"cj", 1e-4}, {"cjsw", 1e-10}, {"mj", 0.5}, {"mjsw", 0.33},
                                   {"pb", 0.8}, {"pbsw", 0.9}});
    const double vth = -1.0 + 0.75 + 0.8 * std::sqrt(0.75);
    const MosStampCase cases[] = {
        {"saturation", dc, 4.0, 2.5, 0.0, -1.0, mode_dcop | init_float},
        {"triode", dc, 0.3, 3.0, 0.0, -1.0, mode_dcop | init_float},
        {"weak inversion", dc, 2.0, vth - 0.4, 0.0, 0.0, mode_dcop | init_float},
        {"transition", dc, 2.0, vth + 0.05, 0.0, 0.0, mode_dcop | init_float},
        {"forward body bias", dc, 3.0, 2.5, 0.0, 0.3, mode_dcop | init_float},
        {"impact ionisation", ionising, 4.0, 2.5, 0.0, -1.0, mode_dcop | init_float},
        {"inverse", dc, -0.4, 2.5, 0.0, -1.5, mode_dcop | init_float},
        {"transient, saturation", dynamic, 4.0, 2.5, 0.1, -1.0, mode_tran | init_float},
        {"transient, linear", dynamic, 0.3, 3.0, 0.0, -1.0, mode_tran | init_float},
        {"transient, depletion", dynamic, 2.0, 0.0, 0.0, -1.0, mode_tran | init_float},
        {"transient, accumulation", dynamic, 1.0, -2.5, 0.0, 0.0, mode_tran | init_float},
        {"transient, inverse", dynamic, -0.4, 2.5, 0.0, -1.5, mode_tran | init_float},
    };
    for (const MosStampCase& c : cases)
        expect_mos_stamps_match({.kind = "BSIM2",
                                 .internal = "m1#",
                                 .history_slots = 35,
                                 .junction_areas = true,
                                 .threshold_turned = false},
                                c);
}

TEST(Bsim2, ParametersAndRefusals) {
    SemiconductorBench bench;
    ModelHeader* model = mos_model(bench, "BSIM2", {{"xpart", 1.0}, {"pb", 0.0}}, false);
    InstanceHeader* m = bench.add("BSIM2", "m1", {"d", "g", "s", "0"});
    InstanceHeader* twin = bench.add("BSIM2", "m2", {"d", "g", "s", "0"});
    bench.set(twin, "w", 8e-6);
    EXPECT_EQ(bench.set(m, "ic", std::vector<double>{1.0, 2.0, 3.0}), err_none);
    ASSERT_EQ(bench.setup(), err_none);
    ParamValue value{};
    ASSERT_EQ(bench.ask_model(model, "xpart", &value), err_none);
    EXPECT_EQ(value.real, 1.0);
    ASSERT_EQ(bench.ask_model(model, "pb", &value), err_none);
    EXPECT_EQ(value.real, 0.1);
    EXPECT_EQ(bench.asked(m, "vbs"), 3.0);
    const DeviceTable& table = *device_array[model->type];
    ASSERT_EQ(table.ask_instance(bench.circuit, m, 243, &value, nullptr), err_none);
    EXPECT_EQ(value.integer, bench.unknown("s"));
    EXPECT_EQ(table.ask_instance(bench.circuit, m, 201, &value, nullptr), err_bad_param);
    // A second temperature pass rebuilds the size records the instances point at.
    ASSERT_EQ(table.update_temperature(model, bench.circuit), err_none);
    ASSERT_EQ(bench.load(bench.zero_solution(), mode_dcop | init_float), err_none);

    SemiconductorBench narrow;
    mos_model(narrow, "BSIM2", {{"dw", 3.0}}, false);
    InstanceHeader* n = narrow.add("BSIM2", "m9", {"d", "g", "s", "0"});
    narrow.set(n, "w", 2e-6);
    EXPECT_EQ(narrow.setup(), err_bad_param);
    ASSERT_EQ(narrow.front_end.reports.size(), 1u);
    EXPECT_EQ(narrow.front_end.reports[0].message,
              "B2: mosfet m9, model %s: Effective channel width <=0");
}

} // namespace
