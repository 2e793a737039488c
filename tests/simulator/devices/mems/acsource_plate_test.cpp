// The sources without terminals on a rigid plate: the acceleration's inertial force and the
// pressure's force at the plate's reference node, and the Coriolis coupling of the angular
// velocity source in the plate's own matrix elements.
#include <gtest/gtest.h>

#include "rplate_bench.h"

namespace {

constexpr double g0 = 9.80665;
constexpr double L = 100e-6, W = 50e-6, T = 2e-6, rho = 2330.0;

struct Plate {
    PlateBench bench;
    PlateNodes nodes;
    InstanceHeader* plate = nullptr;

    // A free rectangular plate turned by 30 degrees about z.
    Plate() {
        plate = bench.plate("_r1", {"a", "b", "c", "d"}, &nodes);
        bench.size(plate, L, W, T);
        bench.set(plate, "eulerangle", std::vector<double>{0.0, 0.0, 30.0});
        bench.set_model(bench.model("RPlate", "rplate"), "density", rho);
    }
    InstanceHeader* source(const char* device, const char* name, double dc, double phi,
                           double theta) {
        InstanceHeader* s = bench.add(device, name, {}, device);
        EXPECT_EQ(bench.set(s, "dc", dc), 0);
        EXPECT_EQ(bench.set(s, "phi", phi), 0);
        EXPECT_EQ(bench.set(s, "theta", theta), 0);
        return s;
    }
    // Right-hand side and matrix after a load at rest.
    void load() {
        ASSERT_EQ(bench.setup(), 0);
        ASSERT_EQ(bench.load(bench.zero_solution(), mode_dcop | init_float), 0);
    }
    int ref(int k) const { return nodes.reference.disp[static_cast<size_t>(k)]; }
    int ref_vel(int k) const { return nodes.reference.vel[static_cast<size_t>(k)]; }
};

TEST(ACsourcePlate, InertialForceAtTheReferenceNode) {
    Plate without;
    without.load();
    Plate with;
    with.source("ACsource", "_i1", 2.0, 90.0, 0.0); // along x
    with.load();
    const double m = L * W * T * rho;
    EXPECT_DOUBLE_EQ(with.bench.rhs(with.ref(0)) - without.bench.rhs(without.ref(0)),
                     -2.0 * g0 * m);
    for (int k = 1; k < 6; k++)
        EXPECT_NEAR(with.bench.rhs(with.ref(k)) - without.bench.rhs(without.ref(k)), 0.0,
                    1e-12 * g0 * m)
            << k;
}

// Pressure on the top face pushes along the plate's own z; on its +x end face across its
// width and thickness, along its own x, which the Euler angle turns.
TEST(PsourcePlate, ForceOnTheFaceAtTheReferenceNode) {
    const double p = 100.0;
    struct Case {
        const char* face;
        double force[3];
    };
    const double c = std::cos(pi / 6.0), s = std::sin(pi / 6.0);
    const Case cases[] = {
        {"pz", {0.0, 0.0, -p * L * W}},
        {"px", {-p * W * T * c, -p * W * T * s, 0.0}},
        {"my", {-p * L * T * s, p * L * T * c, 0.0}},
    };
    Plate without;
    without.load();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.face);
        Plate with;
        InstanceHeader* source = with.bench.add("Psource", "_v1", {}, "psrc");
        with.bench.set_texts(source, "ename", {"_r1"});
        with.bench.set_texts(source, "surface", {test.face});
        with.bench.set(source, "dc", p);
        with.load();
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(with.bench.rhs(with.ref(k)) - without.bench.rhs(without.ref(k)),
                        test.force[k], 1e-12 * p * L * W)
                << k;
    }
}

// 2 m (omega x v) about the z axis: the (x, vy) and (y, vx) elements change by -+2 m omega;
// two sources add their terms, and the diagonal is left alone.
TEST(AVsourcePlate, CoriolisCouplingOfTwoSources) {
    const double omega = 30.0;
    Plate without;
    without.load();
    Plate with;
    with.source("AVsource", "_o1", omega, 0.0, 0.0);
    with.source("AVsource", "_o2", omega, 0.0, 0.0);
    with.load();
    const double m = L * W * T * rho, a = 2.0 * m * 2.0 * omega;
    auto change = [&](int i, int k) {
        return with.bench.entry(with.ref(i), with.ref_vel(k)) -
               without.bench.entry(without.ref(i), without.ref_vel(k));
    };
    EXPECT_NEAR(change(0, 1), -a, 1e-12 * a);
    EXPECT_NEAR(change(1, 0), a, 1e-12 * a);
    for (auto [i, k] : {std::pair{0, 0}, {1, 1}, {2, 2}, {0, 2}, {2, 0}, {1, 2}, {2, 1}})
        EXPECT_NEAR(change(i, k), 0.0, 1e-12 * a) << i << k;
    ASSERT_EQ(with.bench.ac_load(1.0), 0);
    ASSERT_EQ(without.bench.ac_load(1.0), 0);
    EXPECT_EQ(with.bench.ac_entry(with.ref(0), with.ref_vel(1)).real,
              without.bench.ac_entry(without.ref(0), without.ref_vel(1)).real);
}

// A beam whose tip is a plate's node hands that node's pressure load to the plate's reference
// node, with the moment of its force about the reference point.
TEST(PsourcePlate, BeamNodeOnAPlateLoadsThePlate) {
    const double p = 100.0, Lb = 200e-6, wb = 10e-6;
    auto build = [&](PlateBench& bench, PlateNodes& nodes, double pressure) {
        InstanceHeader* plate = bench.plate("_r1", {"tip", "far"}, &nodes);
        bench.size(plate, L, W, T);
        bench.positions(plate, {-L / 2, 0, 0, L / 2, 0, 0});
        bench.beam("_b1", bench.node("0"), nodes.nodes[0], Lb, wb, 2e-6);
        InstanceHeader* source = bench.add("Psource", "_v1", {}, "psrc");
        bench.set_texts(source, "ename", {"_b1"});
        bench.set(source, "dc", pressure);
        EXPECT_EQ(bench.setup(), 0);
        EXPECT_EQ(bench.load(bench.zero_solution(), mode_dcop | init_float), 0);
        return plate;
    };
    PlateBench with, without;
    PlateNodes nodes, unloaded;
    InstanceHeader* plate = build(with, nodes, p);
    build(without, unloaded, 0.0);
    const double* arm = PlateBench::record(plate).node_arm[0].data();
    const double F[3] = {0.0, 0.0, -p * wb * Lb / 2.0};
    const double moment[3] = {arm[1] * F[2] - arm[2] * F[1],
                              arm[2] * F[0] - arm[0] * F[2] - p * wb * Lb * Lb / 12.0,
                              arm[0] * F[1] - arm[1] * F[0]};
    ASSERT_NE(arm[0], 0.0);
    for (int k = 0; k < 6; k++) {
        const int row = nodes.reference.disp[static_cast<size_t>(k)];
        const double expected = k < 3 ? F[k] : moment[k - 3];
        EXPECT_NEAR(with.rhs(row) - without.rhs(row), expected, 1e-12 * p * wb * Lb) << k;
    }
}

TEST(AVsourceParams, AxisOriginAndAsks) {
    PlateBench bench;
    InstanceHeader* source = bench.add("AVsource", "_o1", {}, "AVsource");
    bench.set(source, "dc", 1.0);
    bench.set(source, "phi", 90.0);
    EXPECT_EQ(bench.set(source, "origin", std::vector<double>{1, 2, 3, 4}), err_param_value);
    EXPECT_EQ(error_text, "_o1: ORIGIN = (1,2,3,4) must have 3 elements");
    ASSERT_EQ(bench.set(source, "origin", std::vector<double>{1, 2, 3}), 0);
    ASSERT_EQ(bench.setup(), 0);
    EXPECT_EQ(bench.ask_real(source, "origin", 2), 3.0);
    EXPECT_EQ(bench.ask_real(source, "phi"), 90.0);
    ParamValue value{};
    EXPECT_EQ(bench.ask(source, "origin", &value, 3), err_bad_param);
    EXPECT_EQ(bench.set_element(source, "origin", 3, 1.0), err_param_value);
    // No plate in the circuit: nothing to load.
    ASSERT_EQ(bench.load(bench.zero_solution(), mode_dcop | init_float), 0);
}

} // namespace
