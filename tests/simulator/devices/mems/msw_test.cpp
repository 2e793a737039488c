// The MEMS switch: parallel-plate force and stiffness against the residual, the pull-in voltage
// of a switch on a spring against sqrt(8 k g^3 / (27 eps A)), the two-thirds stop, and its
// parameter checks.
#include <gtest/gtest.h>

#include "mech_bench.h"

namespace {

// Puts a two-electrode switch between two mechanical nodes and checks what it computes against
// parallel-plate formulas. SwitchBench builds the device; tests then run setup, and either load a
// hand-written solution vector, after which the asked values belong to that vector, or let
// PullInBench add a spring and a source and solve for the operating point. Indices into the vector
// come from the bench's nodes and unknowns. The last tests cover refused parameters and the AC
// load.
constexpr double eps0 = 8.854187e-12;

struct SwitchBench {
    MechBench bench;
    MechNode a, b;
    InstanceHeader* msw = nullptr;
    double w = 100e-6, l = 100e-6, gap = 2e-6;

    // Passing "0" as node_b ties the second plate to ground, which PullInBench uses; any other
    // name gives it a node of its own.
    explicit SwitchBench(const std::string& node_b = "b") {
        a = bench.mech_node("a");
        b = bench.mech_node(node_b);
        ModelHeader* model = bench.model("MSW", "sw");
        bench.set_model(model, "density", 2330.0);
        bench.set_model(model, "viscos", 0.0);
        msw = bench.add("MSW", "_w1", {"e1", "e2"}, "sw");
        bench.set(msw, "t", std::vector<double>{2e-6});
        bench.set(msw, "w", w);
        bench.set(msw, "l", l);
        bench.set(msw, "gap", gap);
        EXPECT_EQ(bench.connect(msw, 1, a), 0);
        EXPECT_EQ(bench.connect(msw, 2, b), 0);
    }
};

TEST(Msw, ForceStiffnessAndOutputs) {
    SwitchBench s;
    ASSERT_EQ(s.bench.setup(), 0);
    std::vector<double> x = s.bench.zero_solution();
    // The negative y1 closes the gap from 2 um to 1.8 um, still above the 1.333 um at which the
    // load fails. The capacitance is then about 4.92e-14 F and the pull about 3.42e-7 N.
    const double v = 5.0, y1 = -0.2e-6;
    x[static_cast<size_t>(s.bench.unknown("e1"))] = v;
    x[static_cast<size_t>(s.a.disp[1])] = y1;
    ASSERT_EQ(s.bench.load(x, mode_dcop | init_float), 0);
    const double g = s.gap + y1;
    EXPECT_NEAR(s.bench.ask_real(s.msw, "gap"), g, 1e-18);
    EXPECT_NEAR(s.bench.ask_real(s.msw, "cap"), eps0 * s.w * s.l / g, 1e-24);
    EXPECT_NEAR(s.bench.ask_real(s.msw, "capdg"), -eps0 * s.w * s.l / (g * g), 1e-18);
    EXPECT_NEAR(s.bench.ask_real(s.msw, "capdgdg"), 2 * eps0 * s.w * s.l / (g * g * g), 1e-12);
    // Node 1 is pulled towards node 2 (-y) by 0.5 eps A v^2 / g^2: the residual's force part.
    const double force = 0.5 * eps0 * s.w * s.l * v * v / (g * g);
    const std::vector<double> r = s.bench.residual(x, mode_dcop | init_float);
    // The residual carries the force with its sign reversed, so a pull towards -y appears as a
    // positive entry at node 1. Node 2 must hold the equal and opposite value.
    EXPECT_NEAR(r[static_cast<size_t>(s.a.disp[1])], force, 1e-9 * force);
    EXPECT_NEAR(r[static_cast<size_t>(s.b.disp[1])], -force, 1e-9 * force);
}

// Plates of centimetres, so that the bench's finite-difference steps stay small against the gap.
TEST(Msw, StampsMatchTheResidual) {
    for (double gamma : {0.0, 90.0, 30.0}) {
        SwitchBench s;
        // These calls change the device but not s.w, s.l and s.gap, which keep their micrometre
        // values. The gap check below therefore spells out 5e-3.
        s.bench.set(s.msw, "w", 0.1);
        s.bench.set(s.msw, "l", 0.1);
        s.bench.set(s.msw, "gap", 5e-3);
        s.bench.set(s.msw, "eulerangle", std::vector<double>{0, 0, gamma});
        ASSERT_EQ(s.bench.setup(), 0);
        std::vector<double> x = s.bench.zero_solution();
        // Both electrodes are off zero, so the force has to follow the 470 V between them and not
        // the voltage of e1 alone.
        x[static_cast<size_t>(s.bench.unknown("e1"))] = 500.0;
        x[static_cast<size_t>(s.bench.unknown("e2"))] = 30.0;
        x[static_cast<size_t>(s.a.disp[0])] = 100e-6;
        x[static_cast<size_t>(s.a.disp[1])] = -200e-6;
        x[static_cast<size_t>(s.b.disp[1])] = 50e-6;
        s.bench.expect_stamps_match_residual(x, mode_dcop | init_float);
        // Turned by gamma about z the gap follows the local y axis.
        const double c = std::cos(gamma * pi / 180), sn = std::sin(gamma * pi / 180);
        // For 30 degrees y1 = -50 um - 173.2 um = -223.2 um and y2 = 43.3 um, which leaves a gap
        // of about 4.7335 mm. The x displacement of node 1 counts as soon as gamma is not 0.
        const double y1 = -sn * 100e-6 + c * -200e-6, y2 = c * 50e-6;
        EXPECT_NEAR(s.bench.ask_real(s.msw, "gap"), 5e-3 + y1 - y2, 1e-15) << gamma;
    }
}

TEST(Msw, TwoThirdsOfTheGapStopsTheLoad) {
    SwitchBench s;
    ASSERT_EQ(s.bench.setup(), 0);
    std::vector<double> x = s.bench.zero_solution();
    // Raising node 2 closes the gap: 0.999 of a third leaves 1.334 um and loads, 1.001 leaves
    // 1.33267 um and fails. Both voltages are zero, so the limit depends on geometry alone.
    x[static_cast<size_t>(s.b.disp[1])] = s.gap / 3 * 0.999;
    EXPECT_EQ(s.bench.load(x, mode_dcop | init_float), 0);
    x[static_cast<size_t>(s.b.disp[1])] = s.gap / 3 * 1.001;
    testing::internal::CaptureStderr();
    EXPECT_EQ(s.bench.load(x, mode_dcop | init_float), err_load);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "pull-in occurred for _w1 at V = 0: the gap closed to 1.33267e-06 m, below two "
              "thirds of 2e-06 m\n");
}

// Node 2 anchored, node 1 on a spring of stiffness k along y; only y is free.
struct PullInBench : SwitchBench {
    double k = 5.0;
    PullInBench() : SwitchBench("0") {
        InstanceHeader* spring = bench.add("Spring", "_s1", {}, "Spring");
        bench.set_unknowns(spring, "node", 1, {0, 0, 0});
        bench.set_unknowns(spring, "node_v", 1, {0, 0, 0});
        bench.set_unknowns(spring, "node", 2, {0, a.disp[1], 0});
        bench.set_unknowns(spring, "node_v", 2, {0, a.vel[1], 0});
        bench.set(spring, "k1", k);
        bench.set(spring, "phi", 90.0);
        // Weak springs hold x and z to ground, so these displacements have a stiffness of their
        // own. They do not enter the balance along y.
        for (int axis : {0, 2}) {
            InstanceHeader* hold = bench.add("Spring", axis == 0 ? "_s2" : "_s3", {}, "Spring");
            // Entries left at 0 refer to ground, so each holding spring acts on a single
            // displacement and its velocity.
            std::vector<int> d(3, 0), vel(3, 0);
            d[static_cast<size_t>(axis)] = a.disp[static_cast<size_t>(axis)];
            vel[static_cast<size_t>(axis)] = a.vel[static_cast<size_t>(axis)];
            bench.set_unknowns(hold, "node", 1, {0, 0, 0});
            bench.set_unknowns(hold, "node_v", 1, {0, 0, 0});
            bench.set_unknowns(hold, "node", 2, d);
            bench.set_unknowns(hold, "node_v", 2, vel);
            bench.set(hold, "k1", 1.0);
            bench.set(hold, "theta", axis == 0 ? 90.0 : 0.0);
        }
        // The default initializer of source runs before the constructor body, so this assignment
        // is the one that lasts, although the member is declared further down.
        source = bench.add("Vsource", "v1", {"e1", "0"}, "V");
        bench.add("Resistor", "r1", {"e2", "0"}, "R");
    }
    // The spring balances the pull up to a travel of a third of the gap; the voltage there is
    // about 11.57 V with these sizes and k = 5.
    double pull_in() const { return std::sqrt(8 * k * gap * gap * gap / (27 * eps0 * w * l)); }
    InstanceHeader* source = nullptr;
};

TEST(Msw, PullInVoltageOfASwitchOnASpring) {
    {
        PullInBench p;
        // With u = -y / gap the balance reads u (1 - u)^2 = 0.81 * 4 / 27 = 0.12. Its smaller root
        // is u = 0.177, a travel of about 0.355 um.
        const double v = 0.9 * p.pull_in();
        p.bench.set(p.source, "dc", v);
        ASSERT_EQ(p.bench.setup(), 0);
        ASSERT_EQ(p.bench.operating_point(), 0);
        // k y = -eps A v^2 / (2 (g + y)^2): the root on the stable branch.
        const double y = p.bench.value(p.a, 1);
        const double g = p.gap + y;
        EXPECT_NEAR(p.k * y, -eps0 * p.w * p.l * v * v / (2 * g * g), 1e-9);
        // The balance has a second, unstable root beyond a third of the gap that would pass the
        // equation above, so the travel is bounded as well.
        EXPECT_LT(-y, p.gap / 3);
        EXPECT_GT(-y, 0.1 * p.gap);
    }
    {
        PullInBench p;
        // u (1 - u)^2 cannot exceed 4 / 27, and 1.05 times the voltage asks for 1.1025 times that,
        // so no equilibrium exists and the solve must fail.
        p.bench.set(p.source, "dc", 1.05 * p.pull_in());
        ASSERT_EQ(p.bench.setup(), 0);
        testing::internal::CaptureStderr();
        EXPECT_NE(p.bench.operating_point(), 0);
        // One line, however often the operating point's fall-backs meet the pull-in again.
        const std::string err = testing::internal::GetCapturedStderr();
        const size_t first = err.find("pull-in occurred for _w1 at V = ");
        EXPECT_NE(first, std::string::npos) << err;
        EXPECT_EQ(err.find("pull-in occurred", first + 1), std::string::npos) << err;
        // rfind from position 0 tests for a prefix. The voltage is left out of the comparison
        // because it depends on where the solver met the pull-in.
        EXPECT_EQ(error_text.rfind("pull-in occurred for _w1 at V = ", 0), 0u) << error_text;
    }
}

TEST(Msw, ParameterChecksAndDefaults) {
    // A plain bench is used because SwitchBench sets the very parameters whose absence is tested
    // here.
    MechBench bench;
    InstanceHeader* msw = bench.add("MSW", "_w1", {"e1", "e2"}, "sw");
    bench.connect(msw, 1, bench.mech_node("a"));
    bench.connect(msw, 2, bench.mech_node("b"));
    EXPECT_EQ(bench.set(msw, "t", std::vector<double>{1e-6, 2e-6, 3e-6}), err_param_value);
    EXPECT_EQ(error_text, "_w1: T = (1e-06,2e-06,3e-06) must have 1 to 2 elements");
    EXPECT_EQ(bench.set_element(msw, "t", 0, 1.0), err_param_value);
    // The three Euler angles have indices 0 to 2, so 3 is the first one out of range.
    EXPECT_EQ(bench.set_element(msw, "eulerangle", 3, 1.0), err_param_value);
    EXPECT_EQ(bench.set(msw, "w", -1.0), err_param_value);
    EXPECT_EQ(error_text, "_w1: W = -1 must be between 1e-09 and 1");
    EXPECT_EQ(bench.set_model(bench.model("MSW", "sw"), "relperm", 0.0), err_param_value);
    EXPECT_EQ(error_text, "sw: RELPERM = 0 must be between 1 and 1e+06");
    testing::internal::CaptureStderr();
    // The refused values of t and w must not have been stored, so setup still reports both as
    // unset, next to l and gap. Density and viscos only draw warnings; the missing instance values
    // cause the error code.
    EXPECT_EQ(bench.setup(), err_param_value);
    const std::string err = testing::internal::GetCapturedStderr();
    for (const char* text :
         {"Warning: the value of \"density\" of sw is not set. Default value is used. \n",
          "Warning: the value of \"viscos\" of sw is not set. Default value is used. \n",
          "Error: do not set the value of \"t\" of _w1\n",
          "Error: do not set the value of \"w\" of _w1\n",
          "Error: do not set the value of \"l\" of _w1\n",
          "Error: do not set the value of \"gap\" of _w1\n"})
        EXPECT_NE(err.find(text), std::string::npos) << text;
}

TEST(Msw, NoAcContribution) {
    SwitchBench s;
    ASSERT_EQ(s.bench.setup(), 0);
    ASSERT_EQ(s.bench.ac_load(1e4), 0);
    const int e1 = s.bench.unknown("e1");
    // At rest the plates have about 4.43e-14 F, so a capacitor stamp at omega = 1e4 would put
    // 4.43e-10 here instead of zero.
    EXPECT_EQ(s.bench.ac_entry(e1, e1).imag, 0.0);
    EXPECT_EQ(s.bench.ac_entry(s.a.disp[1], e1).real, 0.0);
}

} // namespace
