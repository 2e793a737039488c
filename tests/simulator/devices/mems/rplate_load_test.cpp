// The rigid plate in use: carried by beams it deflects as a rigid extension of them, turns
// through finite rotations, weighs what its size says, resonates with its mass and inertia on a
// massless beam, is damped by its gas films, and its stamps match its own residual.
#include <gtest/gtest.h>

#include <complex>

#include "ringing.h"
#include "rplate_bench.h"

namespace {

const Cantilever beam_c;

// A cantilever from the anchor to node "tip", which is node 0 of a plate whose reference point
// lies `offset` along x from it; node 1 of the plate is "far" at +offset beyond the reference.
struct CarriedPlate {
    explicit CarriedPlate(double offset, double beam_density = 2330.0) {
        bench.beam("_b1", bench.node("0"), bench.node("tip"), beam_c.L, beam_c.w, beam_c.t);
        ModelHeader* model = bench.model("Beam", "beam");
        bench.set_model(model, "young", beam_c.E);
        bench.set_model(model, "density", beam_density);
        plate = bench.plate("_r1", {"tip", "far"}, &nodes);
        bench.size(plate, 2.0 * offset + 2e-6, 500e-6, 2e-6);
        bench.positions(plate, {-offset, 0, 0, offset, 0, 0});
    }
    PlateBench bench;
    InstanceHeader* plate = nullptr;
    PlateNodes nodes;
};

TEST(RPlateStatics, PlateActsAsARigidExtensionOfTheBeam) {
    const double a = 50e-6; // from the beam tip to the reference point, and on to the load
    CarriedPlate c(a);
    const double F = 1e-7;
    c.bench.source("Fsource", "_f1", c.nodes.nodes[1], F, 0.0, 0.0);
    ASSERT_EQ(c.bench.setup(), 0);
    ASSERT_EQ(c.bench.operating_point(), 0);
    const double EI = beam_c.E * beam_c.Iy(), Lb = beam_c.L;
    const double M = F * 2.0 * a; // about the beam tip
    const double tip = F * Lb * Lb * Lb / (3 * EI) + M * Lb * Lb / (2 * EI);
    const double slope = F * Lb * Lb / (2 * EI) + M * Lb / EI;
    expect_relative(c.bench.value(c.nodes.nodes[0], 2), tip, 1e-4);
    expect_relative(c.bench.value(c.nodes.reference, 2), tip + slope * a, 1e-3);
    expect_relative(c.bench.value(c.nodes.nodes[1], 2), tip + slope * 2 * a, 1e-3);
    // The plate turns with the beam tip: same rotation at every node and the reference.
    const double py = c.bench.value(c.nodes.nodes[0], 4);
    EXPECT_NEAR(c.bench.value(c.nodes.reference, 4), py, 1e-9 * std::fabs(py));
    EXPECT_NEAR(c.bench.value(c.nodes.nodes[1], 4), py, 1e-9 * std::fabs(py));
    // At rest in an operating point, with the mass computed.
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(c.bench.solution(c.nodes.reference.vel[static_cast<size_t>(k)]), 0.0);
    EXPECT_GT(c.bench.ask_real(c.plate, "mass"), 0.0);
}

// A large moment turns the plate through a finite angle: the far node moves on the circle about
// the reference point, not along the tangent.
TEST(RPlateStatics, FiniteRotationMovesNodesOnTheCircle) {
    const double a = 50e-6;
    CarriedPlate c(a);
    const double EI = beam_c.E * beam_c.Iy();
    c.bench.source("Msource", "_m1", c.nodes.nodes[1], 0.3 * EI / beam_c.L, 90.0, 90.0);
    ASSERT_EQ(c.bench.setup(), 0);
    ASSERT_EQ(c.bench.operating_point(), 0);
    const double theta = c.bench.value(c.nodes.reference, 4);
    EXPECT_GT(std::fabs(theta), 0.2);
    double P[9];
    euler_rotation_rad(P, 0.0, theta, 0.0);
    // Pt p - p for p = (a, 0, 0) and (-a, 0, 0).
    for (int n = 0; n < 2; n++) {
        const double px = n == 0 ? -a : a;
        const double dx = P[0] * px - px, dz = P[2] * px;
        EXPECT_NEAR(c.bench.value(c.nodes.nodes[static_cast<size_t>(n)], 0) -
                        c.bench.value(c.nodes.reference, 0),
                    dx, 1e-9 * a);
        EXPECT_NEAR(c.bench.value(c.nodes.nodes[static_cast<size_t>(n)], 2) -
                        c.bench.value(c.nodes.reference, 2),
                    dz, 1e-9 * a);
    }
}

TEST(RPlateBody, MassAndInertiaOfEachShape) {
    struct Case {
        const char* what;
        bool circular;
        std::vector<double> dims;
        double mass;
        double I[3];
    };
    const double L = 100e-6, W = 50e-6, T = 2e-6, R = 50e-6, rho = 2330.0;
    const double m = L * W * T * rho, md = 3.141592653589793 * R * R * T * rho;
    const double mf = (L * W - 0.25 * L * W) * T * rho;
    const double g = L * W, o = 0.25 * g;
    const Case cases[] = {
        {"rectangle",
         false,
         {L, W},
         m,
         {m * (W * W + T * T) / 12, m * (L * L + T * T) / 12, m * (W * W + L * L) / 12}},
        {"disc",
         true,
         {R},
         md,
         {md * (T * T + 3 * R * R) / 12, md * (T * T + 3 * R * R) / 12, md * R * R / 2}},
        {"frame",
         false,
         {L, W, L / 2, W / 2},
         mf,
         {mf * ((W * W * g - W * W / 4 * o) / (g - o) + T * T) / 12,
          mf * ((L * L * g - L * L / 4 * o) / (g - o) + T * T) / 12,
          mf * (g * (W * W + L * L) - o * (L * L + W * W) / 4) / (g - o) / 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlateBench b;
        PlateNodes nodes;
        InstanceHeader* plate = b.plate("_r1", {"a", "b", "c", "d"}, &nodes);
        if (c.circular) {
            b.set(plate, "r", c.dims);
            b.positions(plate, {R, 0, 0, 0, R, 0, -R, 0, 0, 0, -R, 0});
        } else {
            b.set(plate, "l", std::vector<double>{c.dims[0], c.dims.size() > 2 ? c.dims[2] : 0});
            b.set(plate, "w", std::vector<double>{c.dims[1], c.dims.size() > 2 ? c.dims[3] : 0});
        }
        b.set(plate, "t", T);
        // Anchored through beams so that the operating point exists.
        for (int n = 0; n < 4; n++)
            b.beam("_b" + std::to_string(n), b.node("0"), nodes.nodes[static_cast<size_t>(n)],
                   100e-6, 10e-6, 2e-6);
        ASSERT_EQ(b.setup(), 0);
        ASSERT_EQ(b.operating_point(), 0);
        expect_relative(b.ask_real(plate, "mass"), c.mass, 1e-12);
        expect_relative(b.ask_real(plate, "inertiamatrix", 0), c.I[0], 1e-12);
        expect_relative(b.ask_real(plate, "inertiamatrix", 3), c.I[1], 1e-12);
        expect_relative(b.ask_real(plate, "inertiamatrix", 5), c.I[2], 1e-12);
        EXPECT_EQ(b.ask_real(plate, "inertiamatrix", 1), 0.0);
    }
}

// On a massless cantilever the plate is a mass m with rotary inertia J at the tip; the lowest
// root of det(K - w^2 M) over (deflection, slope) is the resonance.
TEST(RPlateDynamics, MassAndInertiaSetTheResonance) {
    const double a = 20e-6;
    CarriedPlate c(a, 0.0);
    c.bench.set_model(c.bench.model("RPlate", "rplate"), "viscos", 0.0);
    InstanceHeader* force = c.bench.source("Fsource", "_f1", c.nodes.nodes[0], 0.0, 0.0, 0.0);
    ASSERT_EQ(c.bench.set(force, "ac", std::vector<double>{1e-9}), 0);
    const RPlateInstance& r = PlateBench::record(c.plate);
    const double L = 2.0 * a + 2e-6, W = 500e-6, T = 2e-6;
    const double m = L * W * T * 2330.0;
    // Inertia about the beam tip's y axis: the reference point lies a beyond it.
    const double J = m * (L * L + T * T) / 12.0 + m * a * a;
    const double Lb = beam_c.L, k = beam_c.E * beam_c.Iy() / (Lb * Lb * Lb);
    // Tip stiffness of a cantilever in (w, slope), the mass m at arm a from the tip: in terms
    // of (w_tip, slope) the kinetic energy is m (w + a s)^2 / 2 + J0 s^2 / 2.
    const double J0 = m * (L * L + T * T) / 12.0;
    const double M11 = m, M12 = m * a, M22 = J0 + m * a * a;
    const double K11 = 12 * k, K12 = -6 * k * Lb, K22 = 4 * k * Lb * Lb;
    // det(K - l M) = 0: (M11 M22 - M12^2) l^2 - (K11 M22 + K22 M11 - 2 K12 M12) l + det K.
    const double A = M11 * M22 - M12 * M12;
    const double B = K11 * M22 + K22 * M11 - 2 * K12 * M12;
    const double C = K11 * K22 - K12 * K12;
    const double lambda = (B - std::sqrt(B * B - 4 * A * C)) / (2 * A);
    const double f0 = std::sqrt(lambda) / (2 * pi);
    EXPECT_GT(J, 0.0);
    JobHeader* ac = c.bench.job("AC", "AC Analysis");
    c.bench.set(ac, "lin", 1);
    c.bench.set(ac, "numsteps", 801);
    c.bench.set(ac, "start", 0.9 * f0);
    c.bench.set(ac, "stop", 1.1 * f0);
    ASSERT_EQ(c.bench.run(), 0);
    const RecordedPlot& plot = c.bench.plot("AC Analysis");
    const int z = c.nodes.nodes[0].disp[2];
    double f = 0.0;
    for (size_t i = 1; i < plot.complex_points.size(); i++) {
        const double before = plot.complex_points[i - 1].at(static_cast<size_t>(z - 1)).real;
        const double after = plot.complex_points[i].at(static_cast<size_t>(z - 1)).real;
        if (before > 0.0 && after <= 0.0) {
            f = plot.reference[i - 1] +
                (plot.reference[i] - plot.reference[i - 1]) * before / (before - after);
            break;
        }
    }
    expect_relative(f, f0, 2e-3);
    EXPECT_GT(r.mass, 0.0);
}

// A squeeze film under the plate: the ringing after a force step decays at c / (2 m), with c
// the plate's own normal film coefficient.
TEST(RPlateDynamics, SqueezeFilmDampsTheRinging) {
    const double a = 20e-6;
    CarriedPlate c(a, 0.0);
    c.bench.set(c.plate, "airgap", std::vector<double>{20e-6, 0.0});
    InstanceHeader* source = c.bench.add("Fsource", "_f1", {}, "Fsource");
    c.bench.connect(source, -1, c.nodes.reference, false);
    c.bench.set(source, "pulse", std::vector<double>{0.0, 1e-9, 0.0, 1e-10, 1e-10, 1.0, 2.0});
    const double L = 2.0 * a + 2e-6, W = 500e-6, T = 2e-6;
    const double m = L * W * T * 2330.0;
    const double Lb = beam_c.L, k = 3 * beam_c.E * beam_c.Iy() / (Lb * Lb * Lb);
    const double period = 2 * pi * std::sqrt(m / k);
    c.bench.set(c.bench.task, "method", "trap");
    JobHeader* tran = c.bench.job("TRAN", "Transient Analysis");
    c.bench.set(tran, "tstep", period / 200.0);
    c.bench.set(tran, "tstop", 10 * period);
    c.bench.set(tran, "tmax", period / 200.0);
    ASSERT_EQ(c.bench.run(), 0);
    const RPlateInstance& r = PlateBench::record(c.plate);
    const double cz = r.rf.value[2];
    EXPECT_GT(cz, 0.0);
    EXPECT_GT(r.rf.value[0], 0.0); // slide film along x
    const RecordedPlot& plot = c.bench.plot("Transient Analysis");
    std::vector<double> z;
    for (const auto& point : plot.points)
        z.push_back(point.at(static_cast<size_t>(c.nodes.reference.disp[2] - 1)));
    // The static deflection of the reference point under the step, a beyond the tip.
    const double EI = beam_c.E * beam_c.Iy();
    const double rest = 1e-9 * (Lb * Lb * Lb / (3 * EI) + a * Lb * Lb / (2 * EI) +
                                a * (Lb * Lb / (2 * EI) + a * Lb / EI));
    const Ringing ring = ringing(plot.reference, z, rest);
    ASSERT_GE(ring.peak_heights.size(), 4u);
    // The rotary inertia and the tilt film are small beside m and the normal film.
    expect_relative(ring.decay_rate(), cz / (2 * m), 0.1);
}

// The stamps against the plate's own residual, in an operating point and in a transient step,
// for a turned plate moved and spinning a little, joined to a second plate whose group puts the
// damping centre away from its reference point.
class PlateJacobian : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 2; i++) {
            plates[i] = b.plate("_r" + std::to_string(i),
                                {"j" + std::to_string(i), "j" + std::to_string(i + 1)}, &nodes[i]);
            b.size(plates[i], L, 50e-6, 2e-6);
            b.positions(plates[i], {-L / 2, 0, 1e-6, L / 2, 0, 0});
            b.set(plates[i], "eulerangle", std::vector<double>{10, 20, 30});
        }
        b.set_model(b.model("RPlate", "rplate"), "jstiff", 1e6);
    }
    std::vector<double> iterate() const {
        std::vector<double> x = b.zero_solution();
        const double values[6] = {0.015, -0.01, 0.025, 0.1, -0.2, 0.15};
        for (int i = 0; i < 2; i++) {
            const PlateNodes& n = nodes[i];
            for (int k = 0; k < 6; k++) {
                const double scale = k < 3 ? L : 1.0;
                x[static_cast<size_t>(n.reference.disp[static_cast<size_t>(k)])] =
                    scale * values[k] * (i + 1);
                x[static_cast<size_t>(n.reference.vel[static_cast<size_t>(k)])] =
                    (k < 3 ? L : 1.0) * 0.3 * (k - 2);
            }
            for (int k = 0; k < 3; k++)
                x[static_cast<size_t>(n.rates[static_cast<size_t>(k)])] = 0.2 * (k + 1);
            for (const MechNode& node : n.nodes)
                for (int k = 0; k < 6; k++) {
                    x[static_cast<size_t>(node.disp[static_cast<size_t>(k)])] = 0.01 * (k + 1) * L;
                    x[static_cast<size_t>(node.vel[static_cast<size_t>(k)])] = 0.02 * (k - 1);
                }
        }
        return x;
    }
    const double L = 100e-6;
    PlateBench b;
    InstanceHeader* plates[2] = {};
    PlateNodes nodes[2];
};

TEST_F(PlateJacobian, OperatingPointStampsMatchTheResidual) {
    ASSERT_EQ(b.setup(), 0);
    b.expect_stamps_match_residual(iterate(), mode_dcop | init_float, 1e-6);
}

TEST_F(PlateJacobian, TransientStampsMatchTheResidual) {
    ASSERT_EQ(b.setup(), 0);
    bool arm = false;
    for (InstanceHeader* p : plates)
        arm = arm || PlateBench::record(p).damp_arm[0] != 0.0;
    EXPECT_TRUE(arm);
    CircuitRecord* circuit = b.circuit;
    circuit->method = 1;
    circuit->order = 1;
    circuit->delta = 1e-2;
    circuit->ag[0] = 1.0 / circuit->delta;
    circuit->ag[1] = -1.0 / circuit->delta;
    for (double& s : circuit->states[1])
        s = 1e-3;
    b.expect_stamps_match_residual(iterate(), mode_tran | init_float, 1e-6);
}

TEST(RPlateLoad, AnchoredPlateOnlyHoldsItsNodes) {
    PlateBench b;
    PlateNodes nodes;
    InstanceHeader* plate = b.plate("_r1", {"a", "b", "c", "d"}, &nodes, "rplate", false);
    b.size(plate, 100e-6, 50e-6, 2e-6);
    ASSERT_EQ(b.setup(), 0);
    ASSERT_EQ(b.load(b.zero_solution(), mode_dcop | init_float), 0);
    for (const MechNode& n : nodes.nodes)
        for (int k = 0; k < 6; k++) {
            EXPECT_EQ(b.entry(n.disp[static_cast<size_t>(k)], n.disp[static_cast<size_t>(k)]), 1.0);
            EXPECT_EQ(b.entry(n.vel[static_cast<size_t>(k)], n.vel[static_cast<size_t>(k)]), 1.0);
        }
    EXPECT_EQ(PlateBench::record(plate).mass, 0.0);
}

// Contact: a plate pushed past its lower gap holds the gap at 0 and is refused as a solution.
TEST(RPlateLoad, TouchingTheLowerSurface) {
    PlateBench b;
    PlateNodes nodes;
    InstanceHeader* plate = b.plate("_r1", {"a", "b", "c", "d"}, &nodes);
    b.size(plate, 100e-6, 50e-6, 2e-6);
    b.set(plate, "airgap", std::vector<double>{2e-6, 4e-6});
    ASSERT_EQ(b.setup(), 0);
    std::vector<double> x = b.zero_solution();
    x[static_cast<size_t>(nodes.reference.disp[2])] = -3e-6;
    ASSERT_EQ(b.load(x, mode_dcop | init_small_signal), 0);
    EXPECT_EQ(b.ask_real(plate, "airgap", 0), 0.0);
    expect_relative(b.ask_real(plate, "airgap", 1), 7e-6, 1e-12);
    EXPECT_TRUE(b.front_end.reports.empty());
    expect_solution_refused(b, x, plate, "error: _r1: touches -Z surface\n");
    x[static_cast<size_t>(nodes.reference.disp[2])] = 3e-6;
    EXPECT_EQ(b.convergence_test(x, mode_dcop | init_float), 0);
}

// Given coefficients replace the film: stamped unchanged, in transient and AC alike.
TEST(RPlateLoad, GivenDampingIsStampedUnchanged) {
    PlateBench b;
    PlateNodes nodes;
    InstanceHeader* plate = b.plate("_r1", {"a", "b", "c", "d"}, &nodes);
    b.size(plate, 100e-6, 50e-6, 2e-6);
    b.set(plate, "airgap", std::vector<double>{2e-6, 2e-6});
    b.set(plate, "rf", std::vector<double>{1, 2, 3, 4, 5, 6});
    ASSERT_EQ(b.setup(), 0);
    ASSERT_EQ(b.ac_load(1e5), 0);
    const RPlateInstance& r = PlateBench::record(plate);
    const std::array<double, 6> given = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(r.rf.value, given);
    const std::array<double, 6> none{};
    EXPECT_EQ(r.kf.value, none);
    const MechNode& ref = nodes.reference;
    EXPECT_EQ(b.ac_entry(ref.disp[2], ref.vel[2]).real, 3.0);
    EXPECT_NEAR(b.ac_entry(ref.disp[5], ref.vel[5]).real, 6.0, 1e-12);
}

} // namespace
