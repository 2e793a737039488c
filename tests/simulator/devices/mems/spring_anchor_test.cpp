// The axial spring: where its stiffness lands for a direction, its cubic stiffness against the
// displacement a force gives, its stamps against the residual, its kinematic rows and its
// checks; and the anchor, which only makes matrix elements.
#include <gtest/gtest.h>

#include "mech_bench.h"
#include "rplate_bench.h"

namespace {

// A spring from the anchor to node n along (phi, theta), its vectors holding the components
// the direction uses, as the spring card gives them (selectors 0 and 1).
InstanceHeader* spring(MechBench& bench, const MechNode& n, double phi, double theta, double k1,
                       double k3) {
    InstanceHeader* s = bench.add("Spring", "_s1", {}, "Spring");
    const double d[3] = {std::sin(theta * pi / 180) * std::cos(phi * pi / 180),
                         std::sin(theta * pi / 180) * std::sin(phi * pi / 180),
                         std::cos(theta * pi / 180)};
    std::vector<int> disp(3, 0), vel(3, 0);
    for (int k = 0; k < 3; k++)
        if (std::fabs(d[k]) > 1e-15) {
            disp[static_cast<size_t>(k)] = n.disp[static_cast<size_t>(k)];
            vel[static_cast<size_t>(k)] = n.vel[static_cast<size_t>(k)];
        }
    EXPECT_EQ(bench.set_unknowns(s, "node", 1, {0, 0, 0}), 0);
    EXPECT_EQ(bench.set_unknowns(s, "node_v", 1, {0, 0, 0}), 0);
    EXPECT_EQ(bench.set_unknowns(s, "node", 2, disp), 0);
    EXPECT_EQ(bench.set_unknowns(s, "node_v", 2, vel), 0);
    bench.set(s, "k1", k1);
    if (k3 != 0.0) bench.set(s, "k3", k3);
    bench.set(s, "phi", phi);
    bench.set(s, "theta", theta);
    return s;
}

TEST(Spring, AlongYStiffensOnlyY) {
    MechBench bench;
    const MechNode a = bench.mech_node("a"), b = bench.mech_node("b");
    InstanceHeader* s = bench.add("Spring", "_s1", {}, "Spring");
    bench.set_unknowns(s, "node", 1, {0, a.disp[1], 0});
    bench.set_unknowns(s, "node_v", 1, {0, a.vel[1], 0});
    bench.set_unknowns(s, "node", 2, {0, b.disp[1], 0});
    bench.set_unknowns(s, "node_v", 2, {0, b.vel[1], 0});
    bench.set(s, "k1", 5.0);
    bench.set(s, "phi", 90.0);
    ASSERT_EQ(bench.setup(), 0);
    ASSERT_EQ(bench.load(bench.zero_solution(), mode_dcop | init_float), 0);
    EXPECT_EQ(bench.entry(a.disp[1], a.disp[1]), 5.0);
    EXPECT_EQ(bench.entry(b.disp[1], b.disp[1]), 5.0);
    EXPECT_EQ(bench.entry(a.disp[1], b.disp[1]), -5.0);
    EXPECT_EQ(bench.entry(b.disp[1], a.disp[1]), -5.0);
    EXPECT_EQ(bench.entry(a.vel[1], a.vel[1]), 1.0);
    for (int i = 1; i <= bench.unknowns(); i++)
        EXPECT_EQ(bench.rhs(i), 0.0);
}

// F = k1 d + k3 d^3: the operating point solves the cubic for the chosen force.
TEST(Spring, CubicStiffnessGivesTheCubicsRoot) {
    const double k1 = 2.0, k3 = 4e12, force = 1e-5;
    MechBench bench;
    const MechNode n = bench.mech_node("n");
    spring(bench, n, 0.0, 90.0, k1, k3);
    bench.source("Fsource", "_f1", n, force, 0.0, 90.0);
    ASSERT_EQ(bench.setup(), 0);
    ASSERT_EQ(bench.operating_point(), 0);
    const double d = bench.value(n, 0);
    EXPECT_NEAR(k1 * d + k3 * d * d * d, force, 1e-6 * force);
    // Stiffer than linear: well short of F / k1.
    EXPECT_LT(d, 0.5 * force / k1);
}

TEST(Spring, StampsMatchTheResidual) {
    MechBench bench;
    const MechNode a = bench.mech_node("a"), b = bench.mech_node("b");
    InstanceHeader* s = bench.add("Spring", "_s1", {}, "Spring");
    bench.set_unknowns(s, "node", 1, {a.disp[0], a.disp[1], a.disp[2]});
    bench.set_unknowns(s, "node_v", 1, {a.vel[0], a.vel[1], a.vel[2]});
    bench.set_unknowns(s, "node", 2, {b.disp[0], b.disp[1], b.disp[2]});
    bench.set_unknowns(s, "node_v", 2, {b.vel[0], b.vel[1], b.vel[2]});
    bench.set(s, "k1", 3.0);
    bench.set(s, "k3", 50.0);
    bench.set(s, "phi", 30.0);
    bench.set(s, "theta", 70.0);
    ASSERT_EQ(bench.setup(), 0);
    std::vector<double> x = bench.zero_solution();
    for (int k = 0; k < 3; k++) {
        x[static_cast<size_t>(a.disp[static_cast<size_t>(k)])] = 0.1 * (k + 1);
        x[static_cast<size_t>(b.disp[static_cast<size_t>(k)])] = -0.07 * (k + 2);
    }
    bench.expect_stamps_match_residual(x, mode_dcop | init_float, 1e-6);
    CircuitRecord* circuit = bench.circuit;
    circuit->method = 1;
    circuit->order = 1;
    circuit->ag[0] = 10.0;
    circuit->ag[1] = -10.0;
    bench.expect_stamps_match_residual(x, mode_tran | init_float, 1e-6);
    EXPECT_EQ(bench.entry(a.vel[0], a.disp[0]), -10.0);
    // AC: the tangent stiffness of the last load and v = j omega x.
    ASSERT_EQ(bench.ac_load(100.0), 0);
    EXPECT_EQ(bench.ac_entry(b.vel[2], b.disp[2]).imag, -100.0);
    EXPECT_EQ(bench.ac_entry(b.vel[2], b.vel[2]).real, 1.0);
}

// A law that bends within a micrometre (a stiff cubic at the displacements a MEMS spring sees):
// the bench's difference quotient settles only at steps below the displacement's own size.
TEST(Spring, stamps_of_a_law_on_micrometres_match_the_residual) {
    MechBench bench;
    const MechNode a = bench.mech_node("a"), b = bench.mech_node("b");
    spring(bench, b, 0.0, 90.0, 1.0, 0.0); // b held on x only
    InstanceHeader* s = bench.add("Spring", "_s2", {}, "Spring");
    bench.set_unknowns(s, "node", 1, {a.disp[0], a.disp[1], a.disp[2]});
    bench.set_unknowns(s, "node_v", 1, {a.vel[0], a.vel[1], a.vel[2]});
    bench.set_unknowns(s, "node", 2, {b.disp[0], b.disp[1], b.disp[2]});
    bench.set_unknowns(s, "node_v", 2, {b.vel[0], b.vel[1], b.vel[2]});
    bench.set(s, "k1", 2.0);
    bench.set(s, "k3", 4e12);
    bench.set(s, "phi", 30.0);
    bench.set(s, "theta", 70.0);
    ASSERT_EQ(bench.setup(), 0);
    std::vector<double> x = bench.zero_solution();
    for (int k = 0; k < 3; k++) {
        x[static_cast<size_t>(a.disp[static_cast<size_t>(k)])] = 0.3e-6 * (k + 1);
        x[static_cast<size_t>(b.disp[static_cast<size_t>(k)])] = -0.2e-6 * (k + 2);
    }
    bench.expect_stamps_match_residual(x, mode_dcop | init_float, 1e-6);
}

// On a node of a rigid plate the force goes to the plate's reference rows and its moment about
// the reference point to the plate's turn rows, both linearised like the force itself.
TEST(Spring, OnAPlateNodeItsMomentIsStampedToo) {
    PlateBench b;
    PlateNodes nodes;
    InstanceHeader* plate = b.plate("_r1", {"c"}, &nodes);
    b.size(plate, 200e-6, 200e-6, 2e-6);
    ASSERT_EQ(b.positions(plate, {60e-6, -40e-6, 0.0}), 0);
    spring(b, nodes.nodes[0], 30.0, 70.0, 3.0, 50.0);
    ASSERT_EQ(b.setup(), 0);
    std::vector<double> x = b.zero_solution();
    for (int k = 0; k < 6; k++) {
        x[static_cast<size_t>(nodes.nodes[0].disp[static_cast<size_t>(k)])] =
            (k < 3 ? 0.1 : 1e-3) * (k + 1);
        x[static_cast<size_t>(nodes.reference.disp[static_cast<size_t>(k)])] =
            (k < 3 ? -0.05 : 2e-3) * (k + 1);
    }
    b.expect_stamps_match_residual(x, mode_dcop | init_float, 1e-6);
    // A pull along z at the node turns the plate about x by the arm's y: the (px, z) entry is
    // the arm's y times the (z, z) entry.
    const int z = nodes.nodes[0].disp[2];
    EXPECT_NE(b.entry(nodes.reference.disp[2], z), 0.0);
    EXPECT_NEAR(b.entry(nodes.reference.disp[3], z), -40e-6 * b.entry(nodes.reference.disp[2], z),
                1e-12 * std::fabs(b.entry(nodes.reference.disp[2], z)));
}

TEST(Spring, ChecksAndSelectors) {
    struct Case {
        bool given;
        double k1;
        const char* message;
    };
    for (const Case& c : {Case{false, 0.0, "%s: \"K1\" is not given"},
                          Case{true, -1.0, "%s: \"K1\" must be more than zero"}}) {
        MechBench bench;
        InstanceHeader* s = bench.add("Spring", "_s1", {}, "Spring");
        for (int terminal : {1, 2}) {
            bench.set_unknowns(s, "node", terminal, {0, 0, 0});
            bench.set_unknowns(s, "node_v", terminal, {0, 0, 0});
        }
        if (c.given) bench.set(s, "k1", c.k1);
        EXPECT_EQ(bench.setup(), err_param_value);
        ASSERT_EQ(bench.front_end.reports.size(), 1u);
        EXPECT_EQ(bench.front_end.reports[0].message, c.message);
    }
    MechBench bench;
    InstanceHeader* s = bench.add("Spring", "_s1", {}, "Spring");
    EXPECT_EQ(bench.set_unknowns(s, "node", 3, {0, 0, 0}), err_param_value);
    EXPECT_EQ(bench.set_unknowns(s, "node", 0, {0, 0, 0}), err_param_value);
    EXPECT_EQ(bench.set_unknowns(s, "node", 2, {0, 0, 0, 0, 0, 0}), err_param_value);
    testing::internal::CaptureStderr();
    EXPECT_EQ(bench.setup(), err_param_value);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: _s1: node1 is not connected\n");
}

TEST(Anchor, MakesDiagonalElementsAndStampsNothing) {
    MechBench bench;
    const MechNode n = bench.mech_node("n");
    InstanceHeader* anchor = bench.add("Anchor", "_a1", {}, "Anchor");
    ASSERT_EQ(
        bench.set_unknowns(anchor, "node", -1, std::vector<int>(n.disp.begin(), n.disp.end())), 0);
    ParamValue v{};
    v.type = param_real;
    EXPECT_EQ(sim_interface.instance_set_param(bench.circuit, anchor, 1, &v, nullptr),
              err_bad_param);
    EXPECT_EQ(sim_interface.model_set_param(bench.circuit, anchor->model, 100, &v), 0);
    ASSERT_EQ(bench.setup(), 0);
    for (int k = 0; k < 6; k++)
        EXPECT_NE(sparse_element_find(bench.circuit->matrix, n.disp[static_cast<size_t>(k)],
                                      n.disp[static_cast<size_t>(k)]),
                  nullptr);
    ASSERT_EQ(bench.load(bench.zero_solution(), mode_dcop | init_float), 0);
    ASSERT_EQ(bench.ac_load(10.0), 0);
    for (int i = 1; i <= bench.unknowns(); i++) {
        EXPECT_EQ(bench.ac_entry(i, i).real, 0.0);
        EXPECT_EQ(bench.ac_rhs(i).real, 0.0);
    }
}

} // namespace
