// The piezoelectric patch: a voltage on one layer of an unsymmetric laminated cantilever bends
// it as the composite-beam closed form says, the charge of a short-circuited patch follows the
// layer's elongation, the coupling and capacitance stamps, and the setup and check failures.
#include <gtest/gtest.h>

#include "lbeam_bench.h"

namespace {

constexpr double L = 200e-6;
constexpr double d31 = 2.1e-10;
constexpr double eps0 = 8.854187e-12;

// A cantilever of the stack with a patch on one layer between "e1" (driven by "v1") and ground.
struct Patch {
    LayerBench bench;
    MechNode tip;
    InstanceHeader* beam = nullptr;
    InstanceHeader* patch = nullptr;
    InstanceHeader* source = nullptr;
    Stack stack;

    Patch(const Stack& layers, int layer, double volts, int level = 2) : stack(layers) {
        tip = bench.mech_node("tip");
        ModelHeader* model = bench.lbeam_model("lb", stack, level);
        bench.set_model(model, "viscos", 0.0);
        beam = bench.lbeam("_l1", bench.mech_node("0"), tip, L, stack, "lb");
        source = bench.add("Vsource", "v1", {"e1", "0"});
        bench.set(source, "dc", volts);
        patch = bench.add("PE", "_d1", {"e1", "0"}, "pe");
        EXPECT_EQ(bench.set_reference(patch, "melemName", "_l1"), 0);
        EXPECT_EQ(bench.set(patch, "layer", static_cast<double>(layer)), 0);
    }

    // Height of layer i's centre above the reference face.
    double centre(int i) const {
        double z = 0.0;
        for (int j = 0; j < i; j++)
            z += stack.layers[static_cast<size_t>(j)].t;
        return z + stack.layers[static_cast<size_t>(i)].t / 2.0;
    }
    double force_per_volt(int i) const {
        const Layer& layer = stack.layers[static_cast<size_t>(i)];
        return d31 * layer.E * layer.w;
    }
};

// The layer's force a V acts at its centre, off the neutral axis: the stack curves uniformly
// under the moment a V (z_i - z_na).
TEST(PEActuation, VoltageBendsTheCantileverAsTheCompositeBeam) {
    const double V = 10.0;
    for (int layer : {0, 1}) {
        SCOPED_TRACE(layer);
        Patch p(bilayer(), layer, V);
        ASSERT_EQ(p.bench.setup(), 0);
        ASSERT_EQ(p.bench.operating_point(), 0);
        const double moment =
            p.force_per_volt(layer) * V * (p.centre(layer) - p.stack.neutral_axis());
        expect_relative(p.bench.value(p.tip, 2), moment * L * L / (2.0 * p.stack.EI()), 1e-9);
        expect_relative(p.bench.value(p.tip, 4), -moment * L / p.stack.EI(), 1e-9);
        EXPECT_EQ(p.bench.ask_real(p.patch, "v"), V);
    }
}

// Sensing is the reverse coupling: a tip moment curves the beam, the patch layer stretches by
// its strain times L, and a short-circuited patch passes the current j omega q with
// q = -a eps_i L.
TEST(PESensing, ShortCircuitChargeFollowsTheLayerElongation) {
    const double M = 1e-9, f = 10.0, omega = 2.0 * pi * f;
    Patch p(bilayer(), 1, 0.0);
    InstanceHeader* moment = p.bench.add("Msource", "_m1", {}, "Msource");
    ASSERT_EQ(p.bench.connect(moment, -1, p.tip, false), 0);
    p.bench.set(moment, "phi", 90.0);
    p.bench.set(moment, "theta", 90.0);
    p.bench.set(moment, "acmag", M);
    JobHeader* ac = p.bench.job("AC", "AC Analysis");
    p.bench.set(ac, "lin", 1);
    p.bench.set(ac, "numsteps", 1);
    p.bench.set(ac, "start", f);
    p.bench.set(ac, "stop", f);
    ASSERT_EQ(p.bench.run(), 0);
    const int branch = p.bench.unknown("v1#branch");
    const ComplexValue current =
        p.bench.plot("AC Analysis").complex_points.at(0).at(static_cast<size_t>(branch - 1));
    const double strain = (p.centre(1) - p.stack.neutral_axis()) * M / p.stack.EI();
    const double charge = -p.force_per_volt(1) * strain * L;
    // The source carries the patch's current the other way round.
    EXPECT_NEAR(current.real, 0.0, 1e-6 * omega * std::fabs(charge));
    expect_relative(current.imag, -omega * charge, 1e-6);
}

// Two equal layers: the centre of layer 0 lies t/2 towards the reference face from the middle,
// so its moment per volt is a t/2, and layer 1's is the opposite. At DC the patch only couples;
// in AC it is also its capacitance.
TEST(PEStamps, MomentPerVoltCapacitanceAndNoDcConductance) {
    const double t = 1e-6, w = 10e-6, E = 100e9;
    const Stack equal{{{t, w, E, 2000.0}, {t, w, E, 2000.0}}};
    for (int layer : {0, 1}) {
        SCOPED_TRACE(layer);
        Patch p(equal, layer, 1.0);
        ASSERT_EQ(p.bench.setup(), 0);
        const int e1 = p.bench.unknown("e1");
        ASSERT_EQ(p.bench.load(p.bench.zero_solution(), mode_dcop | init_float), 0);
        const double a = d31 * E * w, b = (layer == 0 ? 1.0 : -1.0) * a * t / 2.0;
        EXPECT_DOUBLE_EQ(p.bench.entry(p.tip.disp[4], e1), -b);
        EXPECT_DOUBLE_EQ(p.bench.entry(p.tip.disp[0], e1), a);
        // The current row couples the end velocities with the opposite sign.
        EXPECT_DOUBLE_EQ(p.bench.entry(e1, p.tip.vel[4]), b);
        EXPECT_DOUBLE_EQ(p.bench.entry(e1, p.tip.vel[0]), -a);
        EXPECT_EQ(p.bench.entry(e1, e1), 0.0);
        const double cap = L * 2400.0 * eps0 * w / t;
        expect_relative(p.bench.ask_real(p.patch, "cap"), cap, 1e-12);
        ASSERT_EQ(p.bench.ac_load(1e4), 0);
        expect_relative(p.bench.ac_entry(e1, e1).imag, 1e4 * cap, 1e-12);
        EXPECT_DOUBLE_EQ(p.bench.ac_entry(p.tip.disp[4], e1).real, -b);
    }
}

// On a beam turned by Euler angles, in a transient step with the patch's charge integrated.
TEST(PEStamps, TransientMatchesTheResidual) {
    Patch p(bilayer(), 1, 1.0);
    p.bench.set(p.beam, "eulerangle", std::vector<double>{10.0, 20.0, 30.0});
    p.bench.set(p.beam, "rf", std::vector<double>{1e-6});
    ASSERT_EQ(p.bench.setup(), 0);
    CircuitRecord* circuit = p.bench.circuit;
    circuit->method = 1;
    circuit->order = 1;
    circuit->delta = 1e-6;
    circuit->ag[0] = 1.0 / circuit->delta;
    circuit->ag[1] = -1.0 / circuit->delta;
    std::vector<double> x = p.bench.zero_solution();
    for (int k = 0; k < 6; k++) {
        x[static_cast<size_t>(p.tip.disp[static_cast<size_t>(k)])] =
            (k < 3 ? 1e-6 : 1e-2) * (k + 1);
        x[static_cast<size_t>(p.tip.vel[static_cast<size_t>(k)])] = 0.1 * (k + 1);
    }
    x[static_cast<size_t>(p.bench.unknown("e1"))] = 2.0;
    p.bench.expect_stamps_match_residual(x, mode_tran | init_float, 1e-6);
}

TEST(PEParams, AsksDefaultsAndModelValues) {
    Patch p(bilayer(), 1, 1.0);
    ModelHeader* model = p.bench.model("PE", "pe");
    ASSERT_EQ(p.bench.set_model(model, "eps33", 1000.0), 0);
    ASSERT_EQ(p.bench.setup(), 0);
    ParamValue value{};
    ASSERT_EQ(sim_interface.instance_ask_param(p.bench.circuit, p.patch, 101, &value, nullptr), 0);
    EXPECT_EQ(value.real, d31);
    ASSERT_EQ(sim_interface.instance_ask_param(p.bench.circuit, p.patch, 102, &value, nullptr), 0);
    EXPECT_EQ(value.real, 1000.0);
    EXPECT_EQ(p.bench.ask(p.patch, "layer", &value), err_bad_param);
}

TEST(PESetup, MissingBeamOrLayerIsRefused) {
    struct Case {
        const char* beam;
        int layer;
        std::string printed;
        int code;
    };
    const Case cases[] = {
        {"_l9", 0, "error: _l9 does not exist or is not LBEAM element\n", err_no_device},
        {"_l1", 2, "error: invalid layerID 2\n", err_param_value},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        Patch p(bilayer(), c.layer, 1.0);
        p.bench.set_reference(p.patch, "melemName", c.beam);
        testing::internal::CaptureStderr();
        EXPECT_EQ(p.bench.setup(), c.code);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed);
    }
}

TEST(PEChecks, LayerMustBeGiven) {
    LayerBench bench;
    bench.lbeam_model("lb", bilayer());
    bench.lbeam("_l1", bench.mech_node("0"), bench.mech_node("tip"), L, bilayer(), "lb");
    InstanceHeader* patch = bench.add("PE", "_d1", {"e1", "0"}, "pe");
    bench.set_reference(patch, "melemName", "_l1");
    EXPECT_EQ(bench.setup(), err_param_value);
    ASSERT_EQ(bench.front_end.reports.size(), 1u);
    EXPECT_EQ(bench.front_end.reports[0].message, "%s: failed to parse \"LAYER\"");
}

} // namespace
