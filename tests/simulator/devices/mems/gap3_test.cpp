// The gap between two rigid plates: parallel-plate capacitance and force of the overlap, the
// overlap rules, tilted plates against the integral, the stamps against the residual, and the
// checks.
#include <gtest/gtest.h>

#include <algorithm>

#include "rplate_bench.h"

namespace {

constexpr double eps0 = 8.854187e-12;

// Reports are matched on the raw format string, with its %s unfilled, so the tests pass the
// template and not the finished text.
bool reported(const TestFrontEnd& front_end, const std::string& message) {
    return std::any_of(front_end.reports.begin(), front_end.reports.end(),
                       [&](const RecordedReport& r) { return r.message == message; });
}

// Two free square plates of side L and thickness L / 20, a level-3 gap between e1 and e2.
struct Gap3Bench {
    PlateBench bench;
    PlateNodes n1, n2;
    InstanceHeader* p1 = nullptr;
    InstanceHeader* p2 = nullptr;
    InstanceHeader* gap = nullptr;
    ModelHeader* model = nullptr;
    // Both are kept for the expected values in the tests. g carries its sign, so a gap of -2e-6
    // stays negative here.
    double L, g;

    // Builds the circuit but leaves setup() to the test, so that sizes, references and parameters
    // can still be changed first. With viscos at 0 the gas films of the plates give no damping.
    explicit Gap3Bench(double side = 100e-6, double gap_value = 2e-6, double shift_x = 0.0,
                       double shift_y = 0.0)
        : L(side), g(gap_value) {
        bench.set_model(bench.model("RPlate", "rplate"), "viscos", 0.0);
        p1 = bench.plate("_r1", {"a1", "b1", "c1", "d1"}, &n1);
        p2 = bench.plate("_r2", {"a2", "b2", "c2", "d2"}, &n2);
        bench.size(p1, L, L, L / 20);
        bench.size(p2, L, L, L / 20);
        model = bench.model("Gap3", "gm");
        gap = bench.add("Gap3", "_g1", {"e1", "e2"}, "gm");
        bench.set_reference(gap, "electrode1", "_r1");
        bench.set_reference(gap, "electrode2", "_r2");
        bench.set(gap, "gap", g);
        bench.set(gap, "shift", std::vector<double>{shift_x, shift_y});
    }
    // A solution with v on e1 and zero elsewhere. As e2 stays at 0, v is also the voltage across
    // the gap. The tests call it after setup().
    std::vector<double> at(double v) {
        std::vector<double> x = bench.zero_solution();
        x[static_cast<size_t>(bench.unknown("e1"))] = v;
        return x;
    }
    // Returns a reference into x, so a test can assign a displacement directly. Indices 0 to 2 are
    // the translations of the plate's reference node and 4 is its rotation about y.
    double& ref(std::vector<double>& x, const PlateNodes& n, int k) {
        return x[static_cast<size_t>(n.reference.disp[static_cast<size_t>(k)])];
    }
};

TEST(Gap3, ParallelPlatesAttractAcrossTheOverlap) {
    // Turning the sign of the gap round must reverse the forces and leave the capacitance
    // positive: b.g * sign is 2e-6 in both passes.
    for (double sign : {1.0, -1.0}) {
        // Shifts of 30 and -20 um leave 100 - 30 = 70 um and 100 - 20 = 80 um of overlap, so A =
        // 5.6e-9 m^2, the capacitance is about 2.48e-14 F and the force at 10 V about 6.2e-7 N.
        Gap3Bench b(100e-6, sign * 2e-6, 30e-6, -20e-6);
        ASSERT_EQ(b.bench.setup(), 0);
        const double v = 10.0;
        ASSERT_EQ(b.bench.load(b.at(v), mode_dcop | init_float), 0);
        const double ox = 70e-6, oy = 80e-6, A = ox * oy;
        EXPECT_NEAR(b.bench.ask_real(b.gap, "overlap", 0), ox, 1e-18);
        EXPECT_NEAR(b.bench.ask_real(b.gap, "overlap", 1), oy, 1e-18);
        // The tolerance is built with 2e-6 and not with b.g, because a negative tolerance in the
        // second pass could never be met.
        EXPECT_NEAR(b.bench.ask_real(b.gap, "cap"), eps0 * A / b.g * sign, 1e-12 * eps0 * A / 2e-6);
        // Plate 1 is pulled towards plate 2 (+z for a positive gap) by 0.5 eps A v^2 / g^2.
        const double force = 0.5 * eps0 * A * v * v / (b.g * b.g);
        EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b1_z"), sign * force, 1e-9 * force);
        EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b2", 2), -sign * force, 1e-9 * force);
        EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b1_lz"), sign * force, 1e-9 * force);
        // The moment about plate 1's centre of a load centred at (x, y) = (65, 40) um - (50, 50).
        EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b1_px"), sign * force * (-10e-6), 1e-6 * force * 1e-5);
        // For a force along z the moment is (y F, -x F). With arms x = 65 - 50 = 15 um and y = 40
        // - 50 = -10 um this gives -10 um times F about x and -15 um times F about y.
        EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b1_py"), -sign * force * 15e-6, 1e-6 * force * 1e-5);
        EXPECT_EQ(b.bench.ask_real(b.gap, "v"), v);
        ParamValue value{};
        // The force has six components and the overlap two, so 6 and 2 are the first indices past
        // the end and must be refused.
        EXPECT_EQ(b.bench.ask(b.gap, "force_b1", &value, 6), err_param_value);
        EXPECT_EQ(b.bench.ask(b.gap, "overlap", &value, 2), err_param_value);
    }
}

TEST(Gap3, OverlapRules) {
    Gap3Bench b;
    ASSERT_EQ(b.bench.setup(), 0);
    struct Case {
        double shift, overlap;
    };
    // The expected overlap is 100 um less the size of the shift, held at zero: -40 um leaves 60
    // um, 99 um leaves 1 um, and 100 um either way leaves nothing.
    for (const Case& c : {Case{0.0, 100e-6}, Case{-40e-6, 60e-6}, Case{100e-6, 0.0},
                          Case{-100e-6, 0.0}, Case{99e-6, 1e-6}}) {
        b.bench.set(b.gap, "shift", std::vector<double>{c.shift, 0.0});
        // The shift changes after setup(), so the temperature pass is run again to take it up
        // before the load.
        ASSERT_EQ(circuit_temperature(b.bench.circuit), 0);
        ASSERT_EQ(b.bench.load(b.at(1.0), mode_dcop | init_float), 0);
        EXPECT_NEAR(b.bench.ask_real(b.gap, "overlap", 0), c.overlap, 1e-15) << c.shift;
        if (c.overlap == 0.0) {
            // Without overlap the force must be exactly zero, hence no tolerance.
            EXPECT_EQ(b.bench.ask_real(b.gap, "force_b1_z"), 0.0);
        }
    }
    // A smaller plate inside the larger one: the smaller extent, whatever the shift.
    Gap3Bench small;
    small.bench.size(small.p2, 40e-6, 40e-6, 5e-6);
    // Plate 2 now covers 20 to 60 um in x and 30 to 70 um in y, inside the 0 to 100 um of plate 1.
    small.bench.set(small.gap, "shift", std::vector<double>{20e-6, 30e-6});
    ASSERT_EQ(small.bench.setup(), 0);
    std::vector<double> x = small.at(1.0);
    // Moving plate 2 by 5 um puts it at 25 to 65 um, still inside plate 1, so the overlap must
    // stay at its full 40 um.
    small.ref(x, small.n2, 0) = 5e-6;
    ASSERT_EQ(small.bench.load(x, mode_dcop | init_float), 0);
    EXPECT_NEAR(small.bench.ask_real(small.gap, "overlap", 0), 40e-6, 1e-18);
    EXPECT_NEAR(small.bench.ask_real(small.gap, "cap"), eps0 * 1600e-12 / 2e-6, 1e-24);
}

TEST(Gap3, TiltedPlatesFollowTheIntegral) {
    Gap3Bench b;
    ASSERT_EQ(b.bench.setup(), 0);
    std::vector<double> x = b.at(1.0);
    // Plate 2 turned about local y by theta: gap g - theta (x - 50 um) along x.
    const double theta = 0.01;
    b.ref(x, b.n2, 4) = theta;
    ASSERT_EQ(b.bench.load(x, mode_dcop | init_float), 0);
    const double k = theta, ga = b.g + k * 50e-6, gb = b.g - k * 50e-6;
    // Integral of eps0 L dx / gap along x. ln(2.5 / 1.5) / 0.01 is about 51.1 against L / g = 50
    // for flat plates, so the tilt adds about 2 percent.
    const double expected = eps0 * b.L * std::log(ga / gb) / k;
    EXPECT_NEAR(b.bench.ask_real(b.gap, "cap"), expected, 1e-9 * expected);
}

TEST(Gap3, StampsMatchTheResidual) {
    // Metre-scale plates, so that the bench's steps stay small against the gap.
    Gap3Bench b(1.0, 0.05, 0.2, -0.1);
    ASSERT_EQ(b.bench.setup(), 0);
    std::vector<double> x = b.at(1e4);
    // A nonzero e2 leaves 9900 V across the gap and keeps both electrode voltages away from zero,
    // where a wrong term could vanish unseen.
    x[static_cast<size_t>(b.bench.unknown("e2"))] = 100.0;
    b.ref(x, b.n1, 0) = 0.01;
    // Plate 1 moves away by 0.002 and plate 2 by 0.001, which widens the gap from 0.05 to 0.053.
    // The small tilts then leave it open over the whole overlap.
    b.ref(x, b.n1, 2) = -0.002;
    b.ref(x, b.n1, 3) = 0.003;
    b.ref(x, b.n2, 1) = 0.02;
    b.ref(x, b.n2, 4) = -0.004;
    b.ref(x, b.n2, 2) = 0.001;
    b.bench.expect_stamps_match_residual(x, mode_dcop | init_float, 1e-5);
}

TEST(Gap3, ChecksAndMessages) {
    {
        Gap3Bench b;
        // The circuit has _r1 and _r2 but no _r9, so the reference can't be resolved. The error
        // appears at setup(), not when the reference is set.
        b.bench.set_reference(b.gap, "electrode2", "_r9");
        EXPECT_EQ(b.bench.setup(), err_instance_params);
        EXPECT_TRUE(reported(b.bench.front_end, "%s: failed to find the electrode"));
    }
    {
        Gap3Bench b;
        // Just plate 2 is turned, which leaves the two plates with different Euler angles.
        b.bench.set(b.p2, "eulerangle", std::vector<double>{0, 0, 10});
        EXPECT_EQ(b.bench.setup(), err_instance_params);
        EXPECT_TRUE(reported(b.bench.front_end,
                             "%s: Euler angle of two electrodes (rigid plates) must be the same"));
    }
    {
        // A gap of 1e-21 is not literally zero, yet setup() must treat it as zero.
        Gap3Bench b(100e-6, 1e-21);
        EXPECT_EQ(b.bench.set_model(b.model, "c_zero", -1.0), err_param_value);
        EXPECT_EQ(error_text, "gm: C_ZERO = -1 must be above 1e-20");
        // A valid c_zero goes in after the refused one, so the setup() error below comes from the
        // gap.
        b.bench.set_model(b.model, "c_zero", 0.001);
        EXPECT_EQ(b.bench.setup(), err_param_value);
        EXPECT_TRUE(reported(b.bench.front_end, "%s: \"GAP\" must be nonzero"));
    }
    {
        Gap3Bench b;
        EXPECT_EQ(b.bench.set(b.gap, "shift", std::vector<double>{1e-6, 2e-6, 3e-6}),
                  err_param_value);
        EXPECT_EQ(error_text, "_g1: SHIFT = (1e-06,2e-06,3e-06) must have 1 to 2 elements");
        b.bench.set_model(b.model, "relperm", 3.0);
        // A valid shift follows the refused one, and setup() must then succeed.
        b.bench.set(b.gap, "shift", std::vector<double>{0.0, 0.0});
        ASSERT_EQ(b.bench.setup(), 0);
        ParamValue value{};
        ASSERT_EQ(b.bench.ask_model(b.model, "relperm", &value), 0);
        EXPECT_NEAR(value.real, 3.0, 1e-12);
        // c_zero can be set, as above, but not asked back.
        EXPECT_EQ(b.bench.ask_model(b.model, "c_zero", &value), err_bad_param);
        // Plates closing onto each other fail the load.
        std::vector<double> x = b.at(1.0);
        // Plate 1 moves the full 2 um towards plate 2, so the gap left is 2 - 2 = 0.
        b.ref(x, b.n1, 2) = 2e-6;
        testing::internal::CaptureStderr();
        EXPECT_EQ(b.bench.load(x, mode_dcop | init_float), err_load);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "error: _g1: failed to calculate electrostatic force: the electrodes touch at "
                  "V = 1 (pull-in or contact)\n");
        EXPECT_EQ(error_text, "_g1: the electrodes touch at V = 1 (pull-in or contact)");
    }
}

TEST(Gap3, AcAdmittance) {
    Gap3Bench b;
    ASSERT_EQ(b.bench.setup(), 0);
    ASSERT_EQ(b.bench.load(b.at(0.0), mode_dcop | init_float), 0);
    const double C = eps0 * b.L * b.L / b.g;
    // The argument is the angular frequency: the entries below are 1e5 * C with no factor 2 pi.
    // With C of about 4.43e-14 F they come to about 4.43e-9 S.
    ASSERT_EQ(b.bench.ac_load(1e5), 0);
    const int e1 = b.bench.unknown("e1"), e2 = b.bench.unknown("e2");
    EXPECT_NEAR(b.bench.ac_entry(e1, e1).imag, 1e5 * C, 1e-9 * 1e5 * C);
    // What enters at e1 leaves at e2, so the two entries of this column are equal and opposite.
    EXPECT_NEAR(b.bench.ac_entry(e2, e1).imag, -1e5 * C, 1e-9 * 1e5 * C);
}

} // namespace
