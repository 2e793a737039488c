// The acceleration source on a comb drive: each side's base and fingers (n + 1 on the first,
// n on the second) carry their inertial force at that side's terminal.
#include <gtest/gtest.h>

#include "mech_bench.h"

namespace {

// Returns the right-hand side at side 1's x, y, z, then at side 2's. The two sides differ in
// thickness and base size, so swapping them would show.
std::vector<double> comb_rhs(double g_value) {
    MechBench bench;
    const MechNode a = bench.mech_node("a"), b = bench.mech_node("b");
    bench.set_model(bench.model("Comb", "cm"), "density", 2000.0);
    InstanceHeader* comb = bench.add("Comb", "_c1", {"e1", "e2"}, "cm");
    bench.set(comb, "t", std::vector<double>{2e-6, 3e-6});
    bench.set(comb, "w", 2e-6);
    bench.set(comb, "l", 20e-6);
    bench.set(comb, "gap", std::vector<double>{2e-6});
    bench.set(comb, "overlap", 10e-6);
    bench.set(comb, "n", 10.0);
    bench.set(comb, "wb", std::vector<double>{5e-6, 6e-6});
    bench.set(comb, "lb", std::vector<double>{40e-6, 50e-6});
    EXPECT_EQ(bench.connect(comb, 1, a), 0);
    EXPECT_EQ(bench.connect(comb, 2, b), 0);
    // The source has no terminals of its own and is not connected to the comb.
    InstanceHeader* source = bench.add("ACsource", "_i1", {}, "acsrc");
    bench.set(source, "dc", g_value);
    bench.set(source, "phi", 90.0);
    bench.set(source, "theta", 90.0); // along y
    EXPECT_EQ(bench.setup(), 0);
    EXPECT_EQ(bench.load(bench.zero_solution(), mode_dcop | init_float), 0);
    std::vector<double> rhs;
    // This order, node first and then axis, is the one the expected array follows.
    for (const MechNode* node : {&a, &b})
        for (int k = 0; k < 3; k++)
            rhs.push_back(bench.rhs(node->disp[static_cast<size_t>(k)]));
    return rhs;
}

// Subtracting the run at zero acceleration leaves just the part due to the source.
TEST(ACsourceComb, EachSideCarriesItsOwnFingers) {
    const std::vector<double> at_rest = comb_rhs(0.0), loaded = comb_rhs(3.0);
    const double A = 3.0 * 9.80665, fingers = 20e-6 * 2e-6;
    // Base plus 11 fingers: 2000 * 2e-6 * (2e-10 + 4.4e-10) = 2.56e-12 kg. Side 2 has 10 fingers
    // and comes to 4.2e-12 kg.
    const double m1 = 2000.0 * 2e-6 * (40e-6 * 5e-6 + fingers * 11);
    const double m2 = 2000.0 * 3e-6 * (50e-6 * 6e-6 + fingers * 10);
    // The inertial force points against the acceleration, hence the minus signs, and x and z stay
    // zero.
    const double expected[6] = {0.0, -A * m1, 0.0, 0.0, -A * m2, 0.0};
    for (size_t i = 0; i < 6; i++)
        EXPECT_NEAR(loaded[i] - at_rest[i], expected[i], 1e-12 * A * m1) << i;
}

} // namespace
