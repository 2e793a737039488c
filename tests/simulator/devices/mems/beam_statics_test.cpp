// Static deflections of beams built through the simulator interface against the closed forms of
// beam theory, in every direction and with rotated elements, and every beam stamp against the
// finite-difference Jacobian of the beam's own residual.
#include <gtest/gtest.h>

#include "mech_bench.h"

namespace {

struct StaticCase {
    const char* name;
    const char* device; // the load
    double phi, theta;  // its direction
    int component;      // the tip unknown that answers
    double expected;    // per unit load
};

// A cantilever from the anchor along x, loaded at its tip.
TEST(BeamStatics, CantileverTipMatchesClosedForms) {
    const Cantilever c;
    const double L3 = c.L * c.L * c.L;
    const double J = (1.0 - 192.0 * c.t / (std::pow(pi, 5) * c.w) *
                                [&] {
                                    double sum = 0.0;
                                    for (int i = 1; i <= 19; i += 2)
                                        sum +=
                                            std::tanh(i * pi * c.w / (2.0 * c.t)) / std::pow(i, 5);
                                    return sum;
                                }()) *
                     c.t * c.t * c.t * c.w / 3.0;
    const StaticCase cases[] = {
        {"z", "Fsource", 0.0, 0.0, 2, L3 / (3.0 * c.E * c.Iy())},
        {"y", "Fsource", 90.0, 90.0, 1, L3 / (3.0 * c.E * c.Iz())},
        {"axial", "Fsource", 0.0, 90.0, 0, c.L / (c.E * c.A())},
        {"torsion", "Msource", 0.0, 90.0, 3, c.L / (c.G() * J)},
        {"slope under a z force", "Fsource", 0.0, 0.0, 4, -c.L * c.L / (2.0 * c.E * c.Iy())},
    };
    for (const StaticCase& load : cases) {
        SCOPED_TRACE(load.name);
        MechBench bench;
        const MechNode tip = bench.mech_node("tip");
        bench.beam("_b1", bench.mech_node("0"), tip, c.L, c.w, c.t);
        ASSERT_EQ(bench.set_model(bench.model("Beam", "beam"), "young", c.E), 0);
        bench.source(load.device, "_f1", tip, 1e-6, load.phi, load.theta);
        ASSERT_EQ(bench.setup(), 0);
        ASSERT_EQ(bench.operating_point(), 0);
        expect_relative(bench.value(tip, load.component), 1e-6 * load.expected, 5e-3);
    }
}

// The same cantilever laid along y and along z by its Euler angles bends the same way.
TEST(BeamStatics, EulerAnglesTurnTheElement) {
    const Cantilever c;
    struct Orientation {
        std::vector<double> euler;
        int axial; // the global axis along the beam
    };
    for (const Orientation& o :
         {Orientation{{0.0, 0.0, 90.0}, 1}, Orientation{{0.0, -90.0, 0.0}, 2},
          Orientation{{0.0, 0.0, 0.0}, 0}}) {
        SCOPED_TRACE(o.axial);
        MechBench bench;
        const MechNode tip = bench.mech_node("tip");
        InstanceHeader* beam = bench.beam("_b1", bench.mech_node("anchor"), tip, c.L, c.w, c.t);
        ASSERT_EQ(bench.set(beam, "eulerangle", o.euler), 0);
        bench.set_model(bench.model("Beam", "beam"), "young", c.E);
        // An axial pull: the stretch is F L / (E A) whatever the orientation.
        const double phi = o.axial == 1 ? 90.0 : 0.0, theta = o.axial == 2 ? 0.0 : 90.0;
        bench.source("Fsource", "_f1", tip, 1e-3, phi, theta);
        ASSERT_EQ(bench.setup(), 0);
        ASSERT_EQ(bench.operating_point(), 0);
        expect_relative(bench.value(tip, o.axial), 1e-3 * c.L / (c.E * c.A()), 1e-9);
        for (int k = 0; k < 3; k++)
            if (k != o.axial) {
                EXPECT_NEAR(bench.value(tip, k), 0.0, 1e-15);
            }
    }
}

// Both ends clamped, one end free to translate: 12 E I / L^3. Fixed at both ends and loaded at
// the middle: 192 E I / L^3 (two elements of L / 2).
TEST(BeamStatics, GuidedAndFixedFixedStiffness) {
    const Cantilever c;
    const double F = 1e-6;
    {
        MechBench bench;
        MechNode end = bench.mech_node("end");
        for (int k = 3; k < 6; k++)
            end.disp[static_cast<size_t>(k)] = end.vel[static_cast<size_t>(k)] = 0;
        bench.beam("_b1", bench.mech_node("0"), end, c.L, c.w, c.t);
        bench.set_model(bench.model("Beam", "beam"), "young", c.E);
        bench.source("Fsource", "_f1", end, F, 0.0, 0.0);
        ASSERT_EQ(bench.setup(), 0);
        ASSERT_EQ(bench.operating_point(), 0);
        expect_relative(F / bench.value(end, 2), 12.0 * c.E * c.Iy() / std::pow(c.L, 3), 5e-3);
    }
    {
        MechBench bench;
        const MechNode middle = bench.mech_node("mid");
        bench.beam("_b1", bench.mech_node("0"), middle, c.L / 2, c.w, c.t);
        bench.beam("_b2", middle, bench.mech_node("anchor"), c.L / 2, c.w, c.t);
        bench.set_model(bench.model("Beam", "beam"), "young", c.E);
        bench.source("Fsource", "_f1", middle, F, 0.0, 0.0);
        ASSERT_EQ(bench.setup(), 0);
        ASSERT_EQ(bench.operating_point(), 0);
        expect_relative(F / bench.value(middle, 2), 192.0 * c.E * c.Iy() / std::pow(c.L, 3), 5e-3);
    }
}

// A free-free beam between two free nodes, turned arbitrarily, at a displaced iterate. The bench
// steps each unknown by 1e-6 (relative above 1), so the beam is a metre long here: the
// element's equations are the same at every scale.
struct JacobianBench {
    MechBench bench;
    MechNode a, b;
    InstanceHeader* beam = nullptr;
    static constexpr double length = 1.0;

    JacobianBench(const char* type, bool gaps) {
        a = bench.mech_node("a");
        b = bench.mech_node("b");
        beam = bench.beam("_b1", a, b, length, 0.05 * length, 0.01 * length);
        bench.set(beam, "eulerangle", std::vector<double>{10.0, 20.0, 30.0});
        if (gaps) bench.set(beam, "airgap", std::vector<double>{0.01, 0.015, 0.0125, 0.02});
        ModelHeader* model = bench.model("Beam", "beam");
        bench.set_model(model, "young", 1e6);
        ParamValue kind{};
        kind.type = param_string;
        kind.string = const_cast<char*>(type);
        EXPECT_EQ(bench.front_end.sim->model_set_param(bench.circuit, model, 106, &kind), 0);
    }
    // Displacements of a few percent of the length and rotations of a few hundredths.
    std::vector<double> iterate() const {
        std::vector<double> x = bench.zero_solution();
        const double values[12] = {0.015, -0.01, 0.025,  0.01,   -0.02, 0.015,
                                   -0.02, 0.03,  -0.015, -0.012, 0.03,  -0.01};
        for (int k = 0; k < 6; k++) {
            const double scale = k < 3 ? length : 1.0;
            x[static_cast<size_t>(a.disp[static_cast<size_t>(k)])] = scale * values[k];
            x[static_cast<size_t>(b.disp[static_cast<size_t>(k)])] = scale * values[6 + k];
            x[static_cast<size_t>(a.vel[static_cast<size_t>(k)])] = 0.1 * (k + 1);
            x[static_cast<size_t>(b.vel[static_cast<size_t>(k)])] = -0.2 * (k + 1);
        }
        return x;
    }
};

TEST(BeamStamps, LinearAndNonlinearMatchTheResidual) {
    for (const char* type : {"linear", "nonlinear"}) {
        SCOPED_TRACE(type);
        JacobianBench j(type, true);
        ASSERT_EQ(j.bench.setup(), 0);
        j.bench.expect_stamps_match_residual(j.iterate(), mode_dcop | init_float, 1e-6);
    }
}

// In a transient step the mass (through the integrated velocities), the gas drag and the
// kinematic rows are stamped as well; their right-hand sides do not depend on the iterate. (Air
// gaps are left out: the film damping follows the gaps that contact detection moves with the
// displacement, and that dependence is not linearised.)
TEST(BeamStamps, TransientMatchesTheResidual) {
    for (const char* type : {"linear", "nonlinear"}) {
        SCOPED_TRACE(type);
        JacobianBench j(type, false);
        ASSERT_EQ(j.bench.setup(), 0);
        CircuitRecord* circuit = j.bench.circuit;
        circuit->method = 1;
        circuit->order = 1;
        circuit->delta = 1e-2;
        circuit->ag[0] = 1.0 / circuit->delta;
        circuit->ag[1] = -1.0 / circuit->delta;
        for (double& s : circuit->states[1])
            s = 1e-3;
        j.bench.expect_stamps_match_residual(j.iterate(), mode_tran | init_float, 1e-6);
    }
}

// The nonlinear beam stiffens under tension: a cantilever pulled along its axis and pushed
// sideways deflects less than the linear one, and reports the axial force it carries.
TEST(BeamStatics, NonlinearBeamCarriesTension) {
    const Cantilever c;
    double deflection[2];
    int index = 0;
    for (const char* type : {"linear", "nonlinear"}) {
        MechBench bench;
        const MechNode tip = bench.mech_node("tip");
        InstanceHeader* beam = bench.beam("_b1", bench.mech_node("0"), tip, c.L, c.w, c.t);
        ModelHeader* model = bench.model("Beam", "beam");
        bench.set_model(model, "young", c.E);
        ParamValue kind{};
        kind.type = param_string;
        kind.string = const_cast<char*>(type);
        ASSERT_EQ(bench.front_end.sim->model_set_param(bench.circuit, model, 106, &kind), 0);
        bench.source("Fsource", "_pull", tip, 1e-3, 0.0, 90.0);
        bench.source("Fsource", "_push", tip, 1e-6, 0.0, 0.0);
        ASSERT_EQ(bench.setup(), 0);
        ASSERT_EQ(bench.operating_point(), 0);
        deflection[index++] = bench.value(tip, 2);
        if (std::string(type) == "nonlinear")
            expect_relative(bench.ask_real(beam, "tension"), 1e-3, 0.05);
    }
    EXPECT_LT(deflection[1], deflection[0]);
    EXPECT_GT(deflection[1], 0.0);
}

} // namespace
