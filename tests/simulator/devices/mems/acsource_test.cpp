// The acceleration source: a uniform acceleration bends straight and laminated cantilevers as
// their own weight would, along the direction its angles give, with the AC phasor and several
// sources adding up.
#include <gtest/gtest.h>

#include "lbeam_bench.h"

namespace {

constexpr double g0 = 9.80665;

InstanceHeader* acceleration(LayerBench& bench, const std::string& name, double dc, double phi,
                             double theta) {
    InstanceHeader* source = bench.add("ACsource", name, {}, "acsrc");
    EXPECT_EQ(bench.set(source, "dc", dc), 0);
    EXPECT_EQ(bench.set(source, "phi", phi), 0);
    EXPECT_EQ(bench.set(source, "theta", theta), 0);
    return source;
}

// The inertial line load -(m / L) a on a cantilever: tip deflection q L^4 / (8 E I).
TEST(ACsourceStatics, AccelerationBendsCantileversAsTheirWeight) {
    const Cantilever c;
    const double a = 100.0; // g
    const double L4 = c.L * c.L * c.L * c.L;
    struct Case {
        const char* name;
        double phi, theta;
        int component;
        double EI;
    };
    const Case cases[] = {
        {"along z", 0.0, 0.0, 2, c.E * c.Iy()},
        {"along y", 90.0, 90.0, 1, c.E * c.Iz()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        LayerBench bench;
        const MechNode tip = bench.mech_node("tip");
        bench.beam("_b1", bench.mech_node("0"), tip, c.L, c.w, c.t);
        ModelHeader* model = bench.model("Beam", "beam");
        bench.set_model(model, "young", c.E);
        bench.set_model(model, "density", c.rho);
        acceleration(bench, "_i1", a, test.phi, test.theta);
        ASSERT_EQ(bench.setup(), 0);
        ASSERT_EQ(bench.operating_point(), 0);
        const double q = -c.rho * c.A() * g0 * a;
        expect_relative(bench.value(tip, test.component), q * L4 / (8.0 * test.EI), 1e-6);
    }
}

TEST(ACsourceStatics, LaminatedCantileverUnderItsLayersWeight) {
    const Stack stack = bilayer();
    const double L = 200e-6, a = 50.0;
    LayerBench bench;
    const MechNode tip = bench.mech_node("tip");
    bench.lbeam_model("lb", stack);
    bench.lbeam("_l1", bench.mech_node("0"), tip, L, stack, "lb");
    acceleration(bench, "_i1", a, 0.0, 0.0);
    ASSERT_EQ(bench.setup(), 0);
    ASSERT_EQ(bench.operating_point(), 0);
    const double q = -stack.mass_per_length() * g0 * a;
    expect_relative(bench.value(tip, 2), q * L * L * L * L / (8.0 * stack.EI()), 1e-6);
}

// A beam along x under a z acceleration: -m a / 2 at each node and end moments of m L a / 12;
// two sources add, and a beam turned about z by the Euler angles sees the same loads.
TEST(ACsourceLoads, NodalLoadsOfABeamAndTwoSourcesAdd) {
    const Cantilever c;
    LayerBench bench;
    const MechNode a = bench.mech_node("a"), b = bench.mech_node("b");
    InstanceHeader* beam = bench.beam("_b1", a, b, c.L, c.w, c.t);
    bench.set(beam, "eulerangle", std::vector<double>{0.0, 0.0, 30.0});
    bench.set_model(bench.model("Beam", "beam"), "density", c.rho);
    acceleration(bench, "_i1", 1.0, 0.0, 0.0);
    acceleration(bench, "_i2", 2.0, 0.0, 0.0);
    ASSERT_EQ(bench.setup(), 0);
    ASSERT_EQ(bench.load(bench.zero_solution(), mode_dcop | init_float), 0);
    const double m = c.rho * c.A() * c.L, A = 3.0 * g0;
    EXPECT_DOUBLE_EQ(bench.rhs(a.disp[2]), -m * A / 2.0);
    EXPECT_DOUBLE_EQ(bench.rhs(b.disp[2]), -m * A / 2.0);
    // The local y moment m L a / 12 of node 1; local y is (-sin 30, cos 30, 0) in global axes.
    const double moment = m * c.L * A / 12.0;
    EXPECT_NEAR(bench.rhs(a.disp[3]), -moment * std::sin(pi / 6.0), 1e-12 * moment);
    EXPECT_NEAR(bench.rhs(a.disp[4]), moment * std::cos(pi / 6.0), 1e-12 * moment);
    EXPECT_NEAR(bench.rhs(b.disp[4]), -moment * std::cos(pi / 6.0), 1e-12 * moment);
    EXPECT_EQ(bench.rhs(a.disp[0]), 0.0);
}

TEST(ACsourceAc, PhasorAndAcOnlyWarning) {
    const Cantilever c;
    LayerBench bench;
    const MechNode tip = bench.mech_node("tip");
    bench.beam("_b1", bench.mech_node("0"), tip, c.L, c.w, c.t);
    bench.set_model(bench.model("Beam", "beam"), "density", c.rho);
    InstanceHeader* source = bench.add("ACsource", "_i1", {}, "acsrc");
    ASSERT_EQ(bench.set(source, "ac", std::vector<double>{2.0, -90.0}), 0);
    ASSERT_EQ(bench.setup(), 0);
    ASSERT_EQ(bench.front_end.reports.size(), 1u);
    EXPECT_EQ(bench.front_end.reports[0].message, "Source %s has no value, DC 0 assumed\n");
    ASSERT_EQ(bench.ac_load(1.0), 0);
    const double m = c.rho * c.A() * c.L;
    const ComplexValue fz = bench.ac_rhs(tip.disp[2]);
    EXPECT_NEAR(fz.real, 0.0, 1e-12 * m * g0);
    EXPECT_DOUBLE_EQ(fz.imag, m * 2.0 * g0 / 2.0);
    ASSERT_EQ(bench.load(bench.zero_solution(), mode_dcop | init_float), 0);
    EXPECT_EQ(bench.rhs(tip.disp[2]), 0.0);
}

TEST(ACsourceParams, DirectionAnglesAndAsks) {
    LayerBench bench;
    InstanceHeader* source = acceleration(bench, "_i1", 1.0, 90.0, 0.0);
    ASSERT_EQ(bench.set(source, "sin", std::vector<double>{0.0, 1.0, 1e3}), 0);
    ASSERT_EQ(bench.setup(), 0);
    EXPECT_EQ(bench.ask_real(source, "phi"), 90.0);
    EXPECT_EQ(bench.ask_real(source, "theta"), 0.0);
    EXPECT_EQ(bench.ask_real(source, "sin", 2), 1e3);
    EXPECT_EQ(bench.ask_real(source, "dc"), 1.0);
    ParamValue value{};
    EXPECT_EQ(bench.ask(source, "pulse", &value, 0), err_bad_param);
    // Nothing carries mass: the source loads nothing.
    ASSERT_EQ(bench.load(bench.zero_solution(), mode_dcop | init_float), 0);
}

} // namespace
