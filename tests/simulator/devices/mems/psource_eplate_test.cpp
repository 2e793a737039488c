// The sources without terminals on an elastic plate: a pressure on its top face bends a plate
// clamped along one edge as beam theory says, only its flat faces take a pressure, and a
// square plate's in-plane inertial loads under an acceleration along its x axis.
#include <gtest/gtest.h>

#include "mech_bench.h"

namespace {

constexpr double L = 200e-6, W = 20e-6, T = 2e-6, E = 160e9, rho = 2330.0;

struct Plate {
    MechAnalysis bench;
    MechNode nodes[4];
    InstanceHeader* plate = nullptr;

    Plate(const std::vector<std::string>& names, double l, double w) {
        plate = bench.add("EPlate", "_e1", {}, "eplate");
        for (int k = 0; k < 4; k++) {
            nodes[k] = bench.mech_node(names[static_cast<size_t>(k)]);
            EXPECT_EQ(bench.connect(plate, k + 1, nodes[k]), 0);
        }
        bench.set(plate, "l", l);
        bench.set(plate, "w", w);
        bench.set(plate, "t", T);
        ModelHeader* model = bench.model("EPlate", "eplate");
        bench.set_model(model, "young", E);
        bench.set_model(model, "poisson", 0.0);
        bench.set_model(model, "density", rho);
    }
};

// Clamped along node1-node2, free along node3-node4: a cantilever of length L under the line
// load p W; with the consistent nodal loads one plate element gives its tip deflection exactly.
TEST(PsourceEPlate, PressureBendsTheClampedPlate) {
    const double p = 100.0;
    for (const char* face : {"pz", "mz"}) {
        SCOPED_TRACE(face);
        Plate f({"0", "0", "n3", "n4"}, L, W);
        InstanceHeader* source = f.bench.add("Psource", "_v1", {}, "psrc");
        f.bench.set_texts(source, "ename", {"_e1"});
        f.bench.set_texts(source, "surface", {face});
        f.bench.set(source, "dc", p);
        ASSERT_EQ(f.bench.setup(), 0);
        ASSERT_EQ(f.bench.operating_point(), 0);
        const double I = W * T * T * T / 12.0;
        const double q = (face[0] == 'p' ? -p : p) * W;
        for (int k : {2, 3})
            expect_relative(f.bench.value(f.nodes[k], 2), q * L * L * L * L / (8 * E * I), 1e-9);
    }
}

TEST(PsourceEPlate, OnlyTheFlatFacesTakeAPressure) {
    Plate f({"n1", "n2", "n3", "n4"}, L, W);
    InstanceHeader* source = f.bench.add("Psource", "_v1", {}, "psrc");
    f.bench.set_texts(source, "ename", {"_e1"});
    ASSERT_EQ(f.bench.set_texts(source, "surface", {"px"}), 0);
    ASSERT_EQ(f.bench.front_end.reports.size(), 1u);
    EXPECT_EQ(f.bench.front_end.reports[0].message,
              "%s: surface type of elastic plate must be \"mz\" or \"pz\"- ignored");
    f.bench.set(source, "dc", 1.0);
    ASSERT_EQ(f.bench.setup(), 0);
    ASSERT_EQ(f.bench.load(f.bench.zero_solution(), mode_dcop | init_float), 0);
    for (const MechNode& node : f.nodes)
        for (int k = 0; k < 6; k++)
            EXPECT_EQ(f.bench.rhs(node.disp[static_cast<size_t>(k)]), 0.0);
}

// nu = 0 and l = w: nodes 1 and 3 get Fx = -m a / 4, Fy = -m a / 12, nodes 2 and 4
// Fx = -m a / 4, Fy = +m a / 12.
TEST(ACsourceEPlate, InPlaneLoadsOfASquarePlate) {
    Plate f({"n1", "n2", "n3", "n4"}, W, W);
    InstanceHeader* source = f.bench.add("ACsource", "_i1", {}, "acsrc");
    f.bench.set(source, "dc", 1.0);
    f.bench.set(source, "phi", 90.0);
    f.bench.set(source, "theta", 0.0);
    ASSERT_EQ(f.bench.setup(), 0);
    ASSERT_EQ(f.bench.load(f.bench.zero_solution(), mode_dcop | init_float), 0);
    const double m = W * W * T * rho, a = 9.80665;
    for (int k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(f.bench.rhs(f.nodes[k].disp[0]), -m * a / 4, 1e-12 * m * a);
        EXPECT_NEAR(f.bench.rhs(f.nodes[k].disp[1]), (k % 2 == 0 ? -1 : 1) * m * a / 12,
                    1e-12 * m * a);
        EXPECT_NEAR(f.bench.rhs(f.nodes[k].disp[2]), 0.0, 1e-12 * m * a);
    }
}

} // namespace
