// The level-2 gap between beams whose facing side walls are tilted (the usual result of deep
// etching), through the built tarnsim: its loads per unit length against an independent
// solve of the same cross-section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tarnsim_process.h"

namespace {

constexpr double eps0 = 8.854187e-12;
constexpr double pi = 3.141592653589793;

// The cross-section: electrode 1's wall leaves (-g / 2, 0) leaning away from the gap by theta,
// electrode 2's wall, raised by D, leaves (g / 2, D) leaning the other way; each faces the gap
// over the height w. The field fills the gap between the two wall planes.
struct CrossSection {
    double theta, g, w, D;
};

// Node counts of the grid between its key points, kept while the geometry is moved a little so
// that the capacitance changes smoothly.
using Counts = std::vector<int>;

// The capacitance per unit length (F/m) between the two walls. The gap between two planes
// meeting at an angle alpha maps onto the rectangle of ln r (r the distance from where they
// meet) and the angle phi in [0, alpha]; capacitance is kept by the map. Five-point finite
// volumes on that rectangle, each electrode end on a grid line, the walls outside the
// electrodes and the rectangle's short sides without flux; solved by banded Cholesky.
double wedge_capacitance(const CrossSection& x, Counts& counts, int across = 24) {
    // Where the walls meet: (-g/2, 0) + s d1 = (g/2, D) + t d2.
    const double sn = std::sin(x.theta), cs = std::cos(x.theta);
    const double d1[2] = {-sn, cs}, d2[2] = {sn, cs};
    const double rx = x.g, rz = x.D; // right-hand side (P2 - P1)
    const double det = d1[0] * (-d2[1]) - (-d2[0]) * d1[1];
    const double s = (rx * (-d2[1]) - (-d2[0]) * rz) / det;
    const double t = (d1[0] * rz - d1[1] * rx) / det;
    const double height = x.w / cs; // each wall's length over the facing height
    double a1 = -s, a2 = -t;
    const double b1 = height - s, b2 = height - t;
    const double alpha = std::acos(d1[0] * d2[0] + d1[1] * d2[1]);
    const double h = alpha / across;
    const double margin = 4.0 * alpha;
    // A lower end that lies beyond where the planes meet (the other electrode raised past it)
    // faces nothing: the wall is kept to a few gaps below the other's end, inside the wedge.
    a1 = std::max(a1, a2 * std::exp(-margin));
    a2 = std::max(a2, a1 * std::exp(-margin));
    std::vector<double> keys = {
        std::log(std::min(a1, a2)) - margin, std::log(a1), std::log(b1), std::log(a2), std::log(b2),
        std::log(std::max(b1, b2)) + margin};
    std::sort(keys.begin(), keys.end());
    if (counts.empty())
        for (size_t k = 0; k + 1 < keys.size(); k++)
            counts.push_back(std::max(1, static_cast<int>(std::ceil((keys[k + 1] - keys[k]) / h))));
    std::vector<double> rho;
    for (size_t k = 0; k + 1 < keys.size(); k++)
        for (int i = 0; i < counts[k]; i++)
            rho.push_back(keys[k] + (keys[k + 1] - keys[k]) * i / counts[k]);
    rho.push_back(keys.back());
    const int N = static_cast<int>(rho.size()), M = across, width = M + 1;
    const int n = N * width, p = width; // unknowns and half bandwidth
    auto node = [&](int i, int j) { return i * width + j; };
    // Dirichlet values: 1 on electrode 1 (phi = 0), 0 on electrode 2 (phi = alpha).
    std::vector<int> fixed(static_cast<size_t>(n), 0);
    std::vector<double> u(static_cast<size_t>(n), 0.0);
    const double tolerance = 1e-9 * h;
    for (int i = 0; i < N; i++) {
        if (rho[i] >= std::log(a1) - tolerance && rho[i] <= std::log(b1) + tolerance) {
            fixed[static_cast<size_t>(node(i, 0))] = 1;
            u[static_cast<size_t>(node(i, 0))] = 1.0;
        }
        if (rho[i] >= std::log(a2) - tolerance && rho[i] <= std::log(b2) + tolerance)
            fixed[static_cast<size_t>(node(i, M))] = 1;
    }
    struct Edge {
        int a, b;
        double weight;
    };
    std::vector<Edge> edges;
    for (int i = 0; i < N; i++)
        for (int j = 0; j <= M; j++) {
            const double side = (j == 0 || j == M) ? h / 2 : h;
            if (i + 1 < N)
                edges.push_back({node(i, j), node(i + 1, j), side / (rho[i + 1] - rho[i])});
            if (j < M) {
                const double dual = ((i > 0 ? rho[i] - rho[i - 1] : 0.0) +
                                     (i + 1 < N ? rho[i + 1] - rho[i] : 0.0)) /
                                    2;
                edges.push_back({node(i, j), node(i, j + 1), dual / h});
            }
        }
    // The band of the lower triangle: band[i * (p + 1) + d] = A(i, i - d).
    std::vector<double> band(static_cast<size_t>(n) * (p + 1), 0.0),
        rhs(static_cast<size_t>(n), 0.0);
    auto at = [&](int i, int j) -> double& {
        return band[static_cast<size_t>(i) * (p + 1) + (i - j)];
    };
    for (int i = 0; i < n; i++)
        if (fixed[static_cast<size_t>(i)]) {
            at(i, i) = 1.0;
            rhs[static_cast<size_t>(i)] = u[static_cast<size_t>(i)];
        }
    for (const Edge& e : edges)
        for (auto [self, other] : {std::pair{e.a, e.b}, std::pair{e.b, e.a}}) {
            if (fixed[static_cast<size_t>(self)]) continue;
            at(self, self) += e.weight;
            if (fixed[static_cast<size_t>(other)])
                rhs[static_cast<size_t>(self)] += e.weight * u[static_cast<size_t>(other)];
            else if (other < self)
                at(self, other) -= e.weight;
        }
    for (int i = 0; i < n; i++)
        for (int j = std::max(0, i - p); j <= i; j++) {
            double sum = at(i, j);
            for (int k = std::max(0, i - p); k < j; k++)
                if (j - k <= p) sum -= at(i, k) * at(j, k);
            at(i, j) = j == i ? std::sqrt(sum) : sum / at(j, j);
        }
    for (int i = 0; i < n; i++) {
        double sum = rhs[static_cast<size_t>(i)];
        for (int k = std::max(0, i - p); k < i; k++)
            sum -= at(i, k) * rhs[static_cast<size_t>(k)];
        rhs[static_cast<size_t>(i)] = sum / at(i, i);
    }
    for (int i = n - 1; i >= 0; i--) {
        double sum = rhs[static_cast<size_t>(i)];
        for (int k = i + 1; k <= std::min(n - 1, i + p); k++)
            sum -= at(k, i) * rhs[static_cast<size_t>(k)];
        rhs[static_cast<size_t>(i)] = sum / at(i, i);
    }
    double energy = 0.0;
    for (const Edge& e : edges) {
        const double du = rhs[static_cast<size_t>(e.a)] - rhs[static_cast<size_t>(e.b)];
        energy += e.weight * du * du;
    }
    return eps0 * energy;
}

// The loads per unit length at v volts on electrode 2: v^2 / 2 times the capacitance's change
// with a shift of electrode 2 along the width (towards alignment: negative) and across the gap
// (towards electrode 1: negative).
struct Loads {
    double along_width, across_gap;
};

Loads wedge_loads(const CrossSection& x, double v) {
    Counts counts;
    wedge_capacitance(x, counts);
    auto moved = [&](double dD, double dg) {
        CrossSection y = x;
        y.D += dD;
        y.g += dg;
        return wedge_capacitance(y, counts);
    };
    const double step = 1e-3 * x.g;
    return {v * v / 2 * (moved(step, 0) - moved(-step, 0)) / (2 * step),
            v * v / 2 * (moved(0, step) - moved(0, -step)) / (2 * step)};
}

// The value of each "name = value" line the listing printed.
std::map<std::string, double> printed(const std::string& out) {
    std::map<std::string, double> values;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t at = line.rfind(" = ");
        if (at == std::string::npos) continue;
        size_t start = line.rfind("> ", at);
        start = start == std::string::npos ? 0 : start + 2;
        values[line.substr(start, at - start)] = std::strtod(line.c_str() + at + 3, nullptr);
    }
    return values;
}

// Two 200 um beams side by side across the gap, 40 um thick, their facing walls tilted by
// theta each: electrode 1 anchored, electrode 2 hung on two thin cantilevers and lifted by
// 15 uN at each end, some 23 um. At 10 V its loads summed over its two ends, over the overlap,
// are the loads per unit length of the cross-section at the offset it reached: within 2 % of
// the solve, the rest being the fringe fields at the edges that the wedge leaves out.
TEST(TiltedWallGapRuns, LoadsPerUnitLengthMatchASolveOfTheCrossSection) {
    const double w = 40e-6, v = 10.0;
    std::printf("%8s %8s %12s %12s %9s %12s %12s %9s\n", "theta", "gap", "Fz tarnsim", "Fz solve",
                "rel", "Fy tarnsim", "Fy solve", "rel");
    for (double degrees : {1.0, 5.0, 10.0})
        for (double g : {0.5e-6, 2e-6, 4e-6}) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees, gap " << g);
            char deck[1024];
            std::snprintf(deck, sizeof deck,
                          "Beams with tilted facing walls, one lifted\n"
                          ".model mb beam young=160e9\n"
                          ".model g2 gap level=2 relperm=(1,1,1)\n"
                          "_b1 anchor anchor mb l=200u w=20u t=40u sidewallangle=(%g,%g)\n"
                          "_b2 n1 n2 mb l=200u w=20u t=40u sidewallangle=(%g,%g)\n"
                          "_b3 anchor n1 mb l=100u w=2u t=2u eulerangle=(0,0,90)\n"
                          "_b4 anchor n2 mb l=100u w=2u t=2u eulerangle=(0,0,90)\n"
                          "_f1 n1 15u phi=0 theta=0\n_f2 n2 15u phi=0 theta=0\n"
                          "_g1 _b1 _b2 e1 0 g2 gap=%g shift=0\n"
                          "v1 e1 0 %g\n.end\n",
                          degrees, degrees, degrees, degrees, g, v);
            WorkFolder folder;
            folder.write("deck.cir", deck);
            const TarnsimResult run =
                tarnsim_run(folder, {"-n", "deck.cir"},
                            "set nomoremode\nop\nprint z(n1) z(n2) y(n1) y(n2)\n"
                            "print @_g1[force_b2_z] @_g1[force_b2_y] @_g1[overlap]\nquit\n");
            std::map<std::string, double> got = printed(run.out);
            ASSERT_EQ(got.count("@_g1[force_b2_z]"), 1u) << run.out << run.err;
            // The whole length, stretched a little by the pull along it.
            const double X = got["@_g1[overlap]"];
            EXPECT_NEAR(X, 200e-6, 1e-5 * X);
            const CrossSection x = {degrees * pi / 180, g + (got["y(n1)"] + got["y(n2)"]) / 2, w,
                                    (got["z(n1)"] + got["z(n2)"]) / 2};
            ASSERT_GT(x.D, 10e-6);
            const Loads solve = wedge_loads(x, v);
            const double fz = got["@_g1[force_b2_z]"] / X, fy = got["@_g1[force_b2_y]"] / X;
            std::printf("%8g %8g %12.5e %12.5e %9.2e %12.5e %12.5e %9.2e\n", degrees, g, fz,
                        solve.along_width, fz / solve.along_width - 1, fy, solve.across_gap,
                        fy / solve.across_gap - 1);
            EXPECT_NEAR(fz / solve.along_width, 1.0, 0.02);
            EXPECT_NEAR(fy / solve.across_gap, 1.0, 0.02);
        }
}

} // namespace
