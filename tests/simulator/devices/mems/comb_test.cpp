// The comb drive: its vector parameters, the parallel-plate and fringe capacitance with its
// gradient, the vertical-derivative model of unequal combs, the forces and their voltage
// Jacobian, the pull-in stop, a DC equilibrium on a spring, and its checks.
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>

#include "mech_bench.h"

namespace {

// The last digits matter: the capacitances below are about 1.77e-15 F and are compared within
// 1e-22 F, so writing 8.8541878e-12 here would already shift the expected value by more than the
// tolerance.
constexpr double eps0 = 8.854187e-12;

// Looks for the report text as it was passed in, with its %s still unexpanded. Order, severity and
// additional reports play no part in the answer.
bool reported(const TestFrontEnd& front_end, const std::string& message) {
    return std::any_of(front_end.reports.begin(), front_end.reports.end(),
                       [&](const RecordedReport& r) { return r.message == message; });
}

// A comb between electrical nodes e1, e2: comb 1 on node a, comb 2 on node b.
struct CombBench {
    MechBench bench;
    MechNode a, b;
    InstanceHeader* comb = nullptr;
    ModelHeader* model = nullptr;
    // Lengths in metres. The overlap is half the finger length, so comb 2 can move 10 um further
    // in before the tips touch (l - overlap) and 10 um out before the fingers disengage.
    double t = 2e-6, w = 2e-6, l = 20e-6, g = 2e-6, overlap = 10e-6;
    int n = 10;

    // Without the fringe the capacitance is the plain parallel-plate formula, which most tests
    // compute by hand. Passing "0" as node_a anchors comb 1.
    explicit CombBench(bool nofringe = true, const std::string& node_a = "a") {
        a = bench.mech_node(node_a);
        b = bench.mech_node("b");
        model = bench.model("Comb", "cm");
        if (nofringe) bench.set_model(model, "nofringe", 1.0);
        comb = bench.add("Comb", "_c1", {"e1", "e2"}, "cm");
        // One thickness serves both combs and one gap both sides of a finger; a test that needs
        // unequal values sets the vector again before setup.
        bench.set(comb, "t", std::vector<double>{t});
        bench.set(comb, "w", w);
        bench.set(comb, "l", l);
        bench.set(comb, "gap", std::vector<double>{g});
        bench.set(comb, "overlap", overlap);
        bench.set(comb, "n", static_cast<double>(n));
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_EQ(bench.connect(comb, 1, a), 0);
        EXPECT_EQ(bench.connect(comb, 2, b), 0);
    }
    // Builds an iterate in which e2, node a and all velocities stay zero, so v is the whole
    // voltage across the comb and dx2, dy2 are the whole relative displacement.
    std::vector<double> at(double v, double dx2 = 0, double dy2 = 0) {
        std::vector<double> x = bench.zero_solution();
        x[static_cast<size_t>(bench.unknown("e1"))] = v;
        x[static_cast<size_t>(b.disp[0])] = dx2;
        x[static_cast<size_t>(b.disp[1])] = dy2;
        return x;
    }
    // Loads the comb at the displacement and then asks for its capacitance. The comb keeps the
    // results of this load, so asks that follow a call describe this position until the next load.
    double cap_at(double dx2, double dy2) {
        EXPECT_EQ(bench.load(at(1.0, dx2, dy2), mode_dcop | init_float), 0);
        return bench.ask_real(comb, "cap");
    }
};

TEST(Comb, VectorParametersFillAndRefuseTooMany) {
    CombBench c;
    EXPECT_EQ(c.bench.set(c.comb, "rf1", std::vector<double>{3.0}), 0);
    // Two values for three elements: the last one is repeated, giving (1, 2, 2).
    EXPECT_EQ(c.bench.set(c.comb, "rf2", std::vector<double>{1.0, 2.0}), 0);
    EXPECT_EQ(c.bench.set(c.comb, "kf1", std::vector<double>{1, 2, 3}), 0);
    // Refused whole: the (1, 2, 3) set before remains, as the ask after setup confirms.
    EXPECT_EQ(c.bench.set(c.comb, "kf1", std::vector<double>{1, 2, 3, 4}), err_param_value);
    EXPECT_EQ(error_text, "_c1: KF1 = (1,2,3,4) must have 1 to 3 elements");
    EXPECT_EQ(c.bench.set(c.comb, "t", std::vector<double>{1e-6, 2e-6}), 0);
    EXPECT_EQ(c.bench.set(c.comb, "t", std::vector<double>{1e-6, 2e-6, 3e-6}), err_param_value);
    // Selector 2 sets both elements, which is why wb reads 5e-6 at 0 and at 1 below; selector 3 is
    // out of range.
    EXPECT_EQ(c.bench.set_element(c.comb, "wb", 2, 5e-6), 0);
    EXPECT_EQ(c.bench.set_element(c.comb, "wb", 3, 5e-6), err_param_value);
    // Selector 1 overwrites element 1 of rf2, turning (1, 2, 2) into (1, 7, 2). Without a selector
    // rf is refused.
    EXPECT_EQ(c.bench.set_element(c.comb, "rf", 1, 7.0), 0);
    EXPECT_EQ(c.bench.set(c.comb, "rf", 7.0), err_param_value);
    EXPECT_EQ(c.bench.set_unknowns(c.comb, "node", 3, std::vector<int>(6, 0)), err_param_value);
    ASSERT_EQ(c.bench.setup(), 0);
    EXPECT_EQ(c.bench.ask_real(c.comb, "rf1", 2), 3.0);
    EXPECT_EQ(c.bench.ask_real(c.comb, "rf2", 2), 2.0);
    EXPECT_EQ(c.bench.ask_real(c.comb, "rf2", 1), 7.0);
    EXPECT_EQ(c.bench.ask_real(c.comb, "kf1", 2), 3.0);
    EXPECT_EQ(c.bench.ask_real(c.comb, "t", 1), 2e-6);
    EXPECT_EQ(c.bench.ask_real(c.comb, "wb", 0), 5e-6);
    EXPECT_EQ(c.bench.ask_real(c.comb, "wb", 1), 5e-6);
    ParamValue value{};
    EXPECT_EQ(c.bench.ask(c.comb, "t", &value, 2), err_param_value);
    EXPECT_EQ(c.bench.ask(c.comb, "t", &value), err_param_value);
}

TEST(Comb, ParallelPlateCapacitanceAndGradient) {
    CombBench c;
    ASSERT_EQ(c.bench.setup(), 0);
    // Capacitance per unit of overlap / gap for one side of all fingers. With both gaps at 2 um
    // the total is K * 10e-6 * 2 / 2e-6, about 1.77e-15 F.
    const double K = c.n * c.t * eps0;
    EXPECT_NEAR(c.cap_at(0, 0), K * c.overlap * 2 / c.g, 1e-22);
    // Comb 2 moves into the fingers (-x) and across (+y): capd is the gradient in node 2's
    // displacement, capd.x = -K (1/g1 + 1/g2), capd.y = K ov (1/g1^2 - 1/g2^2).
    const double dx = -1e-6, dy = 0.3e-6;
    // A move in +y closes gap 1 and opens gap 2, and a move in -x lengthens the overlap: here g1 =
    // 1.7 um, g2 = 2.3 um and ov = 11 um.
    const double g1 = c.g - dy, g2 = c.g + dy, ov = c.overlap - dx;
    // This load must come before the asks below, which read the gradient, gaps and overlaps it
    // leaves behind.
    EXPECT_NEAR(c.cap_at(dx, dy), K * ov * (1 / g1 + 1 / g2), 1e-22);
    EXPECT_NEAR(c.bench.ask_real(c.comb, "capdx"), -K * (1 / g1 + 1 / g2), 1e-18);
    EXPECT_NEAR(c.bench.ask_real(c.comb, "capdy"), K * ov * (1 / (g1 * g1) - 1 / (g2 * g2)),
                1e-14);
    EXPECT_EQ(c.bench.ask_real(c.comb, "capdz"), 0.0);
    EXPECT_NEAR(c.bench.ask_real(c.comb, "overlapx"), ov, 1e-18);
    EXPECT_NEAR(c.bench.ask_real(c.comb, "gap", 0), g1, 1e-18);
    EXPECT_NEAR(c.bench.ask_real(c.comb, "gap", 1), g2, 1e-18);
    EXPECT_NEAR(c.bench.ask_real(c.comb, "overlapz"), c.t, 1e-18);
    // Without fringe the capacitance is linear in the overlap, so its second derivative in x
    // vanishes.
    EXPECT_EQ(c.bench.ask_real(c.comb, "capdxdx"), 0.0);
    // Pulled out of engagement: no overlap, no parallel-plate capacitance.
    EXPECT_EQ(c.cap_at(c.overlap + 1e-6, 0), 0.0);
    // The displacement of 11 um would make the overlap -1 um; it is held at 0 instead of turning
    // the capacitance negative.
    EXPECT_EQ(c.bench.ask_real(c.comb, "overlapx"), 0.0);
}

TEST(Comb, FringeGradientMatchesCapacitance) {
    CombBench c(false);
    ASSERT_EQ(c.bench.setup(), 0);
    const double dx = -0.5e-6, dy = 0.2e-6, h = 1e-10;
    // Called only for the state it leaves. Both gradients have to be read before the differences
    // below, since each of those calls reloads the comb at another position.
    c.cap_at(dx, dy);
    const double capdx = c.bench.ask_real(c.comb, "capdx");
    const double capdy = c.bench.ask_real(c.comb, "capdy");
    const double cx = (c.cap_at(dx + h, dy) - c.cap_at(dx - h, dy)) / (2 * h);
    const double cy = (c.cap_at(dx, dy + h) - c.cap_at(dx, dy - h)) / (2 * h);
    EXPECT_NEAR(capdx, cx, 1e-5 * std::fabs(cx));
    EXPECT_NEAR(capdy, cy, 1e-4 * std::fabs(cy));
    // The fringe adds to the parallel-plate value.
    EXPECT_GT(c.cap_at(0, 0), c.n * c.t * eps0 * c.overlap * 2 / c.g);
}

TEST(Comb, ForcesAndVoltageJacobian) {
    CombBench c;
    ASSERT_EQ(c.bench.setup(), 0);
    const double v = 10.0;
    // The offset in y keeps the two gaps unequal; with centred fingers the y force would be zero
    // and its check would prove little.
    const std::vector<double> x = c.at(v, -1e-6, 0.2e-6);
    ASSERT_EQ(c.bench.load(x, mode_dcop | init_float), 0);
    double capd[3];
    for (int i = 0; i < 3; i++)
        capd[i] = c.bench.ask_real(c.comb, i == 0 ? "capdx" : i == 1 ? "capdy" : "capdz");
    // The forces on the two combs are equal and opposite. In x, capd is about -1.79e-10 F/m, so 10
    // V give 50 * capd = -8.9e-9 N on comb 2, pulling it into the fingers.
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(c.bench.ask_real(c.comb, "force_b2", i), v * v / 2 * capd[i], 1e-18);
        EXPECT_NEAR(c.bench.ask_real(c.comb, "force_b1", i), -v * v / 2 * capd[i], 1e-18);
    }
    // The voltage columns of the force rows are the derivative of the residual.
    const int e1 = c.bench.unknown("e1");
    std::vector<double> moved = x;
    const double dv = 1e-4;
    moved[static_cast<size_t>(e1)] += dv;
    const std::vector<double> up = c.bench.residual(moved, mode_dcop | init_float);
    // Twice dv, because moved already stands at v + dv; the result is v - dv. The force is
    // quadratic in the voltage, so the central difference is exact apart from rounding.
    moved[static_cast<size_t>(e1)] -= 2 * dv;
    const std::vector<double> down = c.bench.residual(moved, mode_dcop | init_float);
    // The residuals were taken at shifted voltages, so the matrix is loaded again at x before its
    // entries are read.
    ASSERT_EQ(c.bench.load(x, mode_dcop | init_float), 0);
    for (int row : {c.b.disp[0], c.b.disp[1], c.a.disp[0]}) {
        const double fd = (up[static_cast<size_t>(row)] - down[static_cast<size_t>(row)]) / (2 * dv);
        // The absolute 1e-20 keeps the bound above zero should a difference come out as zero.
        EXPECT_NEAR(c.bench.entry(row, e1), fd, 1e-6 * std::fabs(fd) + 1e-20) << row;
    }
}

TEST(Comb, UnequalCombsUseTheVerticalDerivative) {
    CombBench c;
    c.bench.set(c.comb, "t", std::vector<double>{2e-6, 4e-6});
    ASSERT_EQ(c.bench.setup(), 0);
    ASSERT_EQ(c.bench.load(c.at(1.0), mode_dcop | init_float), 0);
    // The fingers face each other over the 2 um their thicknesses share.
    const double K = c.n * 2e-6 * eps0;
    EXPECT_NEAR(c.bench.ask_real(c.comb, "overlapz"), 2e-6, 1e-18);
    EXPECT_NEAR(c.bench.ask_real(c.comb, "cap"), K * c.overlap * 2 / c.g, 1e-22);
    EXPECT_NEAR(c.bench.ask_real(c.comb, "capdx"), -K * 2 / c.g, 1e-18);
    EXPECT_NEAR(c.bench.ask_real(c.comb, "capdy"), 0.0, 1e-18);
    // Comb 1 is the thinner: a = t1, b = t2, sigma = -1 at z = -z0 = 0, two gaps.
    EXPECT_NEAR(c.bench.ask_real(c.comb, "capdz"), -2 * 1.94e-6 * c.overlap * c.n,
                0.02e-6 * c.overlap * c.n);
}

TEST(Comb, DcEquilibriumOnASpring) {
    // Comb 1 anchored, comb 2 on a spring along x: the constant electrostatic force (v^2/2)
    // capd.x displaces it by F / k.
    CombBench c(true, "0");
    // The force is 200 * 1.77e-10 = 3.54e-8 N towards -x, so the spring gives way by 17.7 nm, far
    // from the 10 um at which the tips would meet.
    const double k = 2.0, v = 20.0;
    InstanceHeader* spring = c.bench.add("Spring", "_s1", {}, "Spring");
    // Unknown 0 is ground. Displacements and velocities are connected separately, and only the x
    // component of node 2 is attached, so this spring offers nothing in y or z.
    c.bench.set_unknowns(spring, "node", 1, {0, 0, 0});
    c.bench.set_unknowns(spring, "node_v", 1, {0, 0, 0});
    c.bench.set_unknowns(spring, "node", 2, {c.b.disp[0], 0, 0});
    c.bench.set_unknowns(spring, "node_v", 2, {c.b.vel[0], 0, 0});
    c.bench.set(spring, "k1", k);
    c.bench.set(spring, "phi", 0.0);
    // The other components of node 2 held by a stiff spring each.
    for (int axis : {1, 2}) {
        // In y the narrower gap pulls harder, which acts as a negative stiffness of about 0.18 N/m
        // at 20 V; the 1e3 N/m here outweighs it by far.
        InstanceHeader* hold = c.bench.add("Spring", axis == 1 ? "_s2" : "_s3", {}, "Spring");
        std::vector<int> d(3, 0), vel(3, 0);
        d[static_cast<size_t>(axis)] = c.b.disp[static_cast<size_t>(axis)];
        vel[static_cast<size_t>(axis)] = c.b.vel[static_cast<size_t>(axis)];
        c.bench.set_unknowns(hold, "node", 1, {0, 0, 0});
        c.bench.set_unknowns(hold, "node_v", 1, {0, 0, 0});
        c.bench.set_unknowns(hold, "node", 2, d);
        c.bench.set_unknowns(hold, "node_v", 2, vel);
        c.bench.set(hold, "k1", 1e3);
        // Theta is measured from z and phi from x in the xy plane: (90, 90) points along y and (0,
        // 0) along z.
        c.bench.set(hold, "phi", axis == 1 ? 90.0 : 0.0);
        c.bench.set(hold, "theta", axis == 1 ? 90.0 : 0.0);
    }
    InstanceHeader* source = c.bench.add("Vsource", "v1", {"e1", "0"}, "V");
    c.bench.set(source, "dc", v);
    // Gives e2 a DC path to ground. The comb passes no direct current, so e2 sits at 0 V and the
    // full source voltage lies across the comb.
    c.bench.add("Resistor", "r1", {"e2", "0"}, "R");
    ASSERT_EQ(c.bench.setup(), 0);
    ASSERT_EQ(c.bench.operating_point(), 0);
    const double K = c.n * c.t * eps0;
    const double force = -v * v / 2 * K * 2 / c.g;
    EXPECT_NEAR(c.bench.value(c.b, 0), force / k, 1e-6 * std::fabs(force / k));
}

TEST(Comb, PullInStopsTheLoad) {
    CombBench c;
    ASSERT_EQ(c.bench.setup(), 0);
    testing::internal::CaptureStderr();
    // Moving by exactly the gap makes gap 1 zero, and zero already counts as contact.
    EXPECT_EQ(c.bench.load(c.at(1.0, 0.0, c.g), mode_dcop | init_float), err_load);
    // Pulling the combs 20 um apart is no error: the overlap merely ends.
    EXPECT_EQ(c.bench.load(c.at(1.0, c.l, 0.0), mode_dcop | init_float), 0);
    // Moving in by 10 um brings the overlap to the finger length of 20 um, leaving no clearance at
    // the tips.
    EXPECT_EQ(c.bench.load(c.at(1.0, -(c.l - c.overlap), 0.0), mode_dcop | init_float), err_load);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("error: gap1 <= 0 for _c1\nPULL-IN occurred for _c1: analysis halted\n"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("error: d_tip <= 0 for _c1\n"), std::string::npos);
    // With mode_init_predict in a DC analysis the comb is evaluated undeformed.
    EXPECT_EQ(c.bench.load(c.at(1.0, 0.0, c.g), mode_dcop | init_predict), 0);
}

TEST(Comb, ValuesOutsideTheirDomainsAreRefusedWhereSet) {
    // Neither terminals nor setup are needed, as each value is judged at the moment it is set.
    MechBench bench;
    InstanceHeader* comb = bench.add("Comb", "_c1", {"e1", "e2"}, "cm");
    ModelHeader* model = bench.model("Comb", "cm");
    const struct {
        std::function<int()> set;
        const char* message;
    } cases[] = {
        {[&] { return bench.set(comb, "w", -1.0); }, "_c1: W = -1 must be between 1e-09 and 1"},
        {[&] { return bench.set(comb, "gap", std::vector<double>{1e-6, 0.0}); },
         "_c1: GAP = (1e-06,0): element 2 must be between 1e-09 and 1"},
        {[&] { return bench.set(comb, "rf1", std::vector<double>{-1.0}); },
         "_c1: RF1 = (-1): element 1 must be zero or positive"},
        {[&] { return bench.set(comb, "n", 0.0); }, "_c1: N = 0 must be between 1 and 1e+06"},
        {[&] { return bench.set_model(model, "density", -1.0); },
         "cm: DENSITY = -1 must be zero or positive"},
        {[&] { return bench.set_model(model, "relperm", 0.5); },
         "cm: RELPERM = 0.5 must be between 1 and 1e+06"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(c.set(), err_param_value);
        EXPECT_EQ(error_text, c.message);
    }
}

TEST(Comb, InstanceChecksReportEveryFailure) {
    MechBench bench;
    InstanceHeader* comb = bench.add("Comb", "_c1", {"e1", "e2"}, "cm");
    bench.connect(comb, 1, bench.mech_node("a"));
    bench.connect(comb, 2, bench.mech_node("b"));
    // These two are given, so only T, L, GAP and N are missing; one setup has to name all four
    // instead of stopping at the first.
    bench.set(comb, "w", 20e-6);
    bench.set(comb, "overlap", 30e-6);
    EXPECT_EQ(bench.setup(), err_param_value);
    for (const char* message :
         {"%s: failed to parse \"T\"", "%s: failed to parse \"L\"", "%s: failed to parse \"GAP\"",
          "%s: failed to parse \"N\""})
        EXPECT_TRUE(reported(bench.front_end, message)) << message;
}

TEST(Comb, AcAdmittanceAndInertia) {
    CombBench c;
    ASSERT_EQ(c.bench.setup(), 0);
    // At zero bias the force does not change with voltage to first order, which leaves the plain
    // capacitance and inertia to check.
    ASSERT_EQ(c.bench.load(c.at(0.0), mode_dcop | init_float), 0);
    const double C = c.bench.ask_real(c.comb, "cap");
    const double omega = 1e5;
    ASSERT_EQ(c.bench.ac_load(omega), 0);
    const int e1 = c.bench.unknown("e1"), e2 = c.bench.unknown("e2");
    EXPECT_NEAR(c.bench.ac_entry(e1, e1).imag, omega * C, 1e-20);
    EXPECT_NEAR(c.bench.ac_entry(e1, e2).imag, -omega * C, 1e-20);
    const double m2 = c.bench.ask_real(c.comb, "mass", 1);
    const double lb = c.w + c.n * (2 * c.w + 2 * c.g);
    // The term with lb is multiplied by zero, so the mass is that of ten fingers alone: 10 * 20 um
    // * 2 um * 2 um * 2330 kg/m3 = 1.86e-12 kg.
    EXPECT_NEAR(m2, (lb * 0.0 + c.l * c.w * c.n) * c.t * 2330.0, 1e-20);
    EXPECT_NEAR(c.bench.ac_entry(c.b.disp[1], c.b.vel[1]).imag, omega * m2, 1e-12 * omega * m2);
    // The velocity row states that velocity minus j omega times displacement is zero, hence the
    // negative sign.
    EXPECT_EQ(c.bench.ac_entry(c.b.vel[0], c.b.disp[0]).imag, -omega);
}

} // namespace
