// The beam kernel on its own: rigid-body motions cost no strain energy and carry the right
// kinetic energy, the film matrix has the mass matrix's shape, the gradient of the axial force
// is its derivative, and the torsion constant against known sections.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "mech_bench.h"
#include "simulator/devices/mems/beam_kernel.h"

namespace {

using Vector = std::array<double, beam_dofs>;

Vector product(const double M[beam_entries], const Vector& u) {
    Vector out{};
    for (int i = 0; i < beam_dofs; i++)
        for (int j = 0; j < beam_dofs; j++)
            out[static_cast<size_t>(i)] += M[i * beam_dofs + j] * u[static_cast<size_t>(j)];
    return out;
}

double energy(const double M[beam_entries], const Vector& u) {
    const Vector Mu = product(M, u);
    double sum = 0.0;
    for (int i = 0; i < beam_dofs; i++)
        sum += u[static_cast<size_t>(i)] * Mu[static_cast<size_t>(i)];
    return sum;
}

TEST(BeamKernel, RigidMotionsAndKineticEnergy) {
    const double L = 2.0, E = 3.0, nu = 0.25, A = 0.1, Iy = 0.02, Iz = 0.03, J = 0.01;
    double K[beam_entries], M[beam_entries];
    beam_linear_stiffness(L, E, nu, A, Iy, Iz, J, K);
    const double m = 5.0, Ip = 0.7;
    beam_consistent_mass(L, m, Ip, M);
    for (int i = 0; i < beam_dofs; i++)
        for (int j = 0; j < beam_dofs; j++) {
            EXPECT_EQ(K[i * beam_dofs + j], K[j * beam_dofs + i]);
            EXPECT_EQ(M[i * beam_dofs + j], M[j * beam_dofs + i]);
        }
    const double theta = 0.01;
    const std::vector<std::pair<const char*, Vector>> rigid = {
        {"x", {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {"y", {0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"z", {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {"about x", {0, 0, 0, theta, 0, 0, 0, 0, 0, theta, 0, 0}},
        {"about y", {0, 0, 0, 0, theta, 0, 0, 0, -L * theta, 0, theta, 0}},
        {"about z", {0, 0, 0, 0, 0, theta, 0, L * theta, 0, 0, 0, theta}},
    };
    for (const auto& [name, u] : rigid) {
        SCOPED_TRACE(name);
        for (double f : product(K, u))
            EXPECT_NEAR(f, 0.0, 1e-15);
    }
    // A translation moves the whole mass; a twist the polar inertia over the length.
    for (size_t i = 0; i < 3; i++)
        EXPECT_NEAR(energy(M, rigid[i].second), m, 1e-13);
    EXPECT_NEAR(energy(M, rigid[3].second), L * Ip * theta * theta, 1e-15);
}

TEST(BeamKernel, FilmMatrixHasTheShapeOfTheMassMatrix) {
    const double L = 2.0, m = 5.0, r2 = 0.3;
    double M[beam_entries], C[beam_entries];
    beam_consistent_mass(L, m, m * r2 / L, M);
    const double c[3] = {m, m, m};
    beam_film_matrix(c, r2, L, C);
    for (int i = 0; i < beam_entries; i++)
        EXPECT_DOUBLE_EQ(C[i], M[i]) << i;
}

TEST(BeamKernel, GlobalMatricesTurnWithTheElement) {
    double K[beam_entries], G[beam_entries];
    beam_linear_stiffness(1.0, 1.0, 0.3, 0.1, 0.01, 0.02, 0.005, K);
    double R[9];
    const double along_y[3] = {0, 0, 90};
    euler_rotation_deg(along_y, nullptr, R);
    beam_to_global(R, K, G);
    // Local x is global y and local y is global -x.
    EXPECT_EQ(G[1 * beam_dofs + 1], K[0]);
    EXPECT_EQ(G[0 * beam_dofs + 0], K[1 * beam_dofs + 1]);
    EXPECT_EQ(G[0 * beam_dofs + 5], -K[1 * beam_dofs + 5]);
    Vector x{}, local{};
    for (int i = 0; i < beam_dofs; i++)
        x[static_cast<size_t>(i)] = 0.1 * i - 0.3;
    beam_vector_to_local(R, x.data(), local.data());
    EXPECT_EQ(local[0], x[1]);
    EXPECT_EQ(local[1], -x[0]);
}

// The gradient of the axial force N is its derivative, at a bent and stretched state.
TEST(BeamKernel, AxialForceGradientIsItsDerivative) {
    const double L = 1.0, EA = 2.0;
    double R[9];
    const double angles[3] = {15, -25, 40};
    euler_rotation_deg(angles, nullptr, R);
    Vector x = {0.02, -0.01, 0.03, 0.05, -0.04, 0.03, -0.03, 0.02, -0.01, -0.02, 0.06, -0.05};
    auto N_at = [&](const Vector& global) {
        Vector d{}, g{};
        beam_vector_to_local(R, global.data(), d.data());
        double N = 0, EA_enl = 0;
        beam_axial_strain(d.data(), EA, L, R, &N, &EA_enl, g.data());
        return std::pair{N, g};
    };
    const Vector g = N_at(x).second;
    for (size_t j = 0; j < beam_dofs; j++) {
        Vector up = x, down = x;
        up[j] += 1e-6;
        down[j] -= 1e-6;
        EXPECT_NEAR((N_at(up).first - N_at(down).first) / 2e-6, g[j], 1e-8) << j;
    }
    // A pure stretch is E A (b - a).
    Vector stretch{};
    stretch[6] = 0.001;
    Vector unused{};
    double N_stretch = 0, EA_enl = 0;
    double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    beam_axial_strain(stretch.data(), EA, L, identity, &N_stretch, &EA_enl, unused.data());
    EXPECT_NEAR(N_stretch, EA * 0.001, 1e-8);
}

TEST(BeamKernel, TorsionConstantOfKnownSections) {
    TestFrontEnd front_end;
    const double rectangle[2] = {0, 0};
    double J = 0;
    // A square: 0.1406 a^4; a 5:1 rectangle: 0.291 a^3 b.
    ASSERT_EQ(torsion_constant(rectangle, 2.0, 2.0, front_end.uid("_b1"), &J), 0);
    EXPECT_NEAR(J / 16.0, 0.1406, 1e-4);
    ASSERT_EQ(torsion_constant(rectangle, 10.0, 2.0, front_end.uid("_b1"), &J), 0);
    EXPECT_NEAR(J / (8.0 * 10.0), 0.2913, 1e-3);
    const double rectangle_J = J;
    // A trapezoid that is nearly the rectangle.
    const double slight[2] = {0.01, 0.01};
    ASSERT_EQ(torsion_constant(slight, 10.0, 2.0, front_end.uid("_b1"), &J), 0);
    EXPECT_NEAR(J / rectangle_J, 1.0, 0.03);
    // Sidewalls of 30 degrees close a 1 x 2 section into an equilateral triangle of side
    // 2.1547: a^4 sqrt(3) / 80.
    const double thirty[2] = {30, 30};
    ASSERT_EQ(torsion_constant(thirty, 1.0, 2.0, front_end.uid("_b1"), &J), 0);
    const double side = 1.0 + 2.0 * std::tan(pi / 6);
    EXPECT_NEAR(J, std::pow(side, 4) * std::sqrt(3.0) / 80.0, 1e-3);
    // A flat triangle is out of the formulas' range: the caller must give the constant.
    const double steep[2] = {80, 80};
    testing::internal::CaptureStderr();
    EXPECT_EQ(torsion_constant(steep, 1.0, 2.0, front_end.uid("_b2"), &J), err_param_value);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error:  For the the trianglar cross-section of the beam _b2, the ratio of lower "
              "base to height is out of range.\nYou need to specify the value of the torsion "
              "constant\n");
}

} // namespace

// A surface is reached where any point of the beam comes to it: a cantilever's tip, the middle
// of a beam bowed between level ends, an edge of a twisted section; the films see the mean gap.
TEST(BeamKernel, a_surface_is_reached_at_the_beams_nearest_point) {
    const double L = 100e-6, given[4] = {1e-6, 1e-6, 1e-6, 1e-6};
    struct Case {
        const char* name;
        std::vector<std::pair<int, double>> values; // local end values set
        unsigned reached;
        double film_below; // the -Z film's gap
    };
    // A cantilever's tip deflection d comes with the slope 3 d / (2 L) there (theta_y = -dz/dx).
    const Case cases[] = {
        // Tip down 1.2 um: the mean 3/8 of it is 0.45 um, the tip past the -Z surface.
        {"cantilever tip", {{8, -1.2e-6}, {10, 1.5 * 1.2e-6 / L}}, 0x1, 1e-6 - 0.45e-6},
        // Both ends level, turned down at node 1 and up at node 2 by the same slope a: the
        // middle comes down by a L / 4, 1.25 um for a = 5e-2; the mean by a L / 6.
        {"bow between level ends", {{4, 5e-2}, {10, -5e-2}}, 0x1, 1e-6 - 5e-2 * L / 6},
        // The same bow upwards reaches the +Z surface.
        {"bow upwards", {{4, -5e-2}, {10, 5e-2}}, 0x2, 1e-6 + 5e-2 * L / 6},
        // Twisted by 0.3 rad at node 2: the width's edge (5 um from the axis) comes 1.5 um down
        // and up, the thickness's (1 um) 0.3 um sideways; the films see no deflection.
        {"twist", {{9, 0.3}}, 0x3, 1e-6},
        // Sideways at the tip: the -Y surface.
        {"sideways tip", {{7, -1.1e-6}, {11, -1.5 * 1.1e-6 / L}}, 0x4, 1e-6},
        // 0.9 um at the tip: nothing reached.
        {"short of the surface", {{8, -0.9e-6}, {10, 1.5 * 0.9e-6 / L}}, 0x0, 1e-6 - 0.3375e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double d[beam_dofs] = {}, gaps[4] = {};
        for (auto [index, value] : c.values)
            d[index] = value;
        EXPECT_EQ(beam_surface_gaps(given, d, L, 5e-6, 1e-6, gaps), c.reached);
        EXPECT_NEAR(gaps[0], c.film_below, 1e-12);
    }
}
