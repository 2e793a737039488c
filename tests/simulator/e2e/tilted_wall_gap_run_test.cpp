// The level-2 gap between beams whose facing side walls are tilted (the usual result of deep
// etching) or parallel, through the built tarnsim: its loads per unit length against
// independent solves of the same cross-section, the field between the walls alone far from
// alignment and the open space around the beams near it.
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

// The open space around two beams in cross-section: each outline is cut into straight
// panels, finer towards every corner, with a constant charge on each; the potential at each
// panel's midpoint sums the exact integrals of the logarithmic kernel over the panels. The
// potentials 1 and 0 on the two beams, no net charge and a free potential at infinity give the
// capacitance per unit length. 80 panels on each facing wall and 24 on each other side give
// the loads to 2e-4 of a solve with twice as many.
struct Panel {
    double ax, ay, bx, by;
};

// The integral of ln |p - s| over the points s of the panel.
double log_integral(const Panel& panel, double px, double py) {
    const double dx = panel.bx - panel.ax, dy = panel.by - panel.ay, L = std::hypot(dx, dy);
    const double ux = dx / L, uy = dy / L, rx = px - panel.ax, ry = py - panel.ay;
    const double u0 = rx * ux + ry * uy, v = ry * ux - rx * uy;
    auto antiderivative = [&](double t) {
        const double r2 = t * t + v * v;
        return 0.5 * ((r2 > 0.0 ? t * std::log(r2) : 0.0) - 2.0 * t +
                      (v != 0.0 ? 2.0 * v * std::atan(t / v) : 0.0));
    };
    return antiderivative(L - u0) - antiderivative(-u0);
}

// n panels from a to b, with cosine spacing.
void add_side(std::vector<Panel>& panels, double ax, double ay, double bx, double by, int n) {
    double x0 = ax, y0 = ay;
    for (int i = 1; i <= n; i++) {
        const double t = 0.5 - 0.5 * std::cos(pi * i / n);
        const double x1 = ax + (bx - ax) * t, y1 = ay + (by - ay) * t;
        panels.push_back({x0, y0, x1, y1});
        x0 = x1;
        y0 = y1;
    }
}

// Two beams of thickness h and top width b across the gap g, their walls tilted by theta so
// that each narrows towards its top and the gap widens: electrode 1's facing wall rises from
// (-g / 2, 0), electrode 2 is its mirror image raised by D.
struct Beams {
    double theta, g, h, b;
    int facing = 80, other = 24;
};

double open_space_capacitance(const Beams& x, double D) {
    const double T = std::tan(x.theta), top = x.g / 2 + x.h * T;
    std::vector<Panel> panels;
    for (double side : {-1.0, 1.0}) {
        const double lift = side > 0 ? D : 0.0;
        add_side(panels, side * x.g / 2, lift, side * top, lift + x.h, x.facing);
        add_side(panels, side * top, lift + x.h, side * (top + x.b), lift + x.h, x.other);
        add_side(panels, side * (top + x.b), lift + x.h, side * (top + x.b + x.h * T), lift,
                 x.other);
        add_side(panels, side * (top + x.b + x.h * T), lift, side * x.g / 2, lift, x.other);
    }
    const int n = static_cast<int>(panels.size()), half = n / 2, m = n + 1;
    // Unknowns: the charge per length over eps0 of each panel, then the potential at infinity.
    std::vector<double> A(static_cast<size_t>(m) * m, 0.0), rhs(static_cast<size_t>(m), 0.0);
    auto at = [&](int i, int j) -> double& { return A[static_cast<size_t>(i) * m + j]; };
    std::vector<double> length(static_cast<size_t>(n));
    for (int j = 0; j < n; j++) {
        const Panel& q = panels[static_cast<size_t>(j)];
        length[static_cast<size_t>(j)] = std::hypot(q.bx - q.ax, q.by - q.ay);
    }
    for (int i = 0; i < n; i++) {
        const Panel& p = panels[static_cast<size_t>(i)];
        const double mx = (p.ax + p.bx) / 2, my = (p.ay + p.by) / 2;
        for (int j = 0; j < n; j++)
            at(i, j) = -log_integral(panels[static_cast<size_t>(j)], mx, my) /
                       (2 * pi * length[static_cast<size_t>(j)]);
        at(i, n) = 1.0;
        rhs[static_cast<size_t>(i)] = i < half ? 1.0 : 0.0;
        at(n, i) = 1.0;
    }
    // Gaussian elimination with partial pivoting.
    for (int k = 0; k < m; k++) {
        int pivot = k;
        for (int i = k + 1; i < m; i++)
            if (std::fabs(at(i, k)) > std::fabs(at(pivot, k))) pivot = i;
        if (pivot != k) {
            for (int j = 0; j < m; j++)
                std::swap(at(k, j), at(pivot, j));
            std::swap(rhs[static_cast<size_t>(k)], rhs[static_cast<size_t>(pivot)]);
        }
        for (int i = k + 1; i < m; i++) {
            const double f = at(i, k) / at(k, k);
            if (f == 0.0) continue;
            for (int j = k; j < m; j++)
                at(i, j) -= f * at(k, j);
            rhs[static_cast<size_t>(i)] -= f * rhs[static_cast<size_t>(k)];
        }
    }
    for (int k = m - 1; k >= 0; k--) {
        double sum = rhs[static_cast<size_t>(k)];
        for (int j = k + 1; j < m; j++)
            sum -= at(k, j) * rhs[static_cast<size_t>(j)];
        rhs[static_cast<size_t>(k)] = sum / at(k, k);
    }
    double charge = 0.0;
    for (int j = 0; j < half; j++)
        charge += rhs[static_cast<size_t>(j)];
    return eps0 * charge;
}

// The loads per unit length on electrode 2 at v volts in the open: v^2 / 2 times the
// capacitance's change with a shift of electrode 2 along the thickness and across the gap.
double open_space_load_along(const Beams& x, double D, double v) {
    const double step = 0.01 * x.g;
    return v * v / 2 *
           (open_space_capacitance(x, D + step) - open_space_capacitance(x, D - step)) /
           (2 * step);
}

Loads open_space_loads(Beams x, double D, double v) {
    const double along = open_space_load_along(x, D, v), step = 0.01 * x.g;
    x.g += step;
    const double wider = open_space_capacitance(x, D);
    x.g -= 2 * step;
    return {along, v * v / 2 * (wider - open_space_capacitance(x, D)) / (2 * step)};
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

// Two 200 um beams side by side across the gap g, `thickness` thick and `width` wide, their
// facing walls tilted by `degrees` each: electrode 1 anchored, electrode 2 hung on two thin
// cantilevers (1.28 N/m together along the thickness, 12800 N/m across the gap) and lifted by
// `lift` at each end (and pushed across by `push`, along the gap's +y), at `volts` between
// them. What the run printed of electrode 2, its loads summed over its two ends and spread over
// the overlap.
struct LiftedRun {
    double D = 0.0, g = 0.0, overlap = 0.0, cap = 0.0;
    double along = 0.0, across = 0.0; // N/m
    bool ran = false;
};

LiftedRun run_lifted(double degrees, double g, double thickness, double width, double lift,
                     double volts, double push = 0.0) {
    char deck[1024];
    std::snprintf(deck, sizeof deck,
                  "Beams with tilted facing walls, one lifted\n"
                  ".model mb beam young=160e9\n"
                  ".model g2 gap level=2 relperm=(1,1,1)\n"
                  "_b1 anchor anchor mb l=200u w=%g t=%g sidewallangle=(%g,%g)\n"
                  "_b2 n1 n2 mb l=200u w=%g t=%g sidewallangle=(%g,%g)\n"
                  "_b3 anchor n1 mb l=100u w=2u t=2u eulerangle=(0,0,90)\n"
                  "_b4 anchor n2 mb l=100u w=2u t=2u eulerangle=(0,0,90)\n"
                  "_f1 n1 %g phi=0 theta=0\n_f2 n2 %g phi=0 theta=0\n"
                  "_f3 n1 %g phi=90 theta=90\n_f4 n2 %g phi=90 theta=90\n"
                  "_g1 _b1 _b2 e1 0 g2 gap=%g shift=0\n"
                  "v1 e1 0 %g\n.end\n",
                  width, thickness, degrees, degrees, width, thickness, degrees, degrees, lift,
                  lift, push, push, g, volts);
    WorkFolder folder;
    folder.write("deck.cir", deck);
    const TarnsimResult run =
        tarnsim_run(folder, {"-n", "deck.cir"},
                    "set nomoremode\nop\nprint z(n1) z(n2) y(n1) y(n2)\n"
                    "print @_g1[force_b2_z] @_g1[force_b2_y] @_g1[overlap] @_g1[cap]\nquit\n");
    std::map<std::string, double> got = printed(run.out);
    LiftedRun out;
    if (got.count("@_g1[cap]") != 1 || run.status != 0) {
        ADD_FAILURE() << run.out << run.err;
        return out;
    }
    out.ran = true;
    out.D = (got["z(n1)"] + got["z(n2)"]) / 2;
    out.g = g + (got["y(n1)"] + got["y(n2)"]) / 2;
    out.overlap = got["@_g1[overlap]"];
    out.cap = got["@_g1[cap]"];
    out.along = got["@_g1[force_b2_z]"] / out.overlap;
    out.across = got["@_g1[force_b2_y]"] / out.overlap;
    return out;
}

// 40 um thick beams, electrode 2 lifted by 15 uN at each end, some 23 um. Where that offset
// lies three local gaps past both ends of the facing walls, its loads per unit length at 10 V
// are those of the field between the walls: within 3 % of the wedge's solve (at 5 degrees and
// 2 um the facing height, 17 um short of its end, has begun to fade), the rest being the fringe
// fields outside, which the gap leaves out. At 5 and 10 degrees the wide upper end of the wedge
// (7 to 18 um across) is still turning round at that offset, and the facing height fading, as
// the field does in the open around the beams: there the load along the thickness lies within
// 12 % of the open-space solve (the facing height fades over lengths of the walls, not of the
// gap: at 5 degrees across 4 um it has not begun to at that offset), and the pull across the
// gap between the wedge's and the open space's.
TEST(TiltedWallGapRuns, LoadsPerUnitLengthMatchASolveOfTheCrossSection) {
    const double w = 40e-6, v = 10.0;
    std::printf("%8s %8s %12s %12s %12s %12s %12s %12s\n", "theta", "gap", "Fz tarnsim",
                "Fz wedge", "Fz open", "Fy tarnsim", "Fy wedge", "Fy open");
    for (double degrees : {1.0, 5.0, 10.0})
        for (double g : {0.5e-6, 2e-6, 4e-6}) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees, gap " << g);
            const LiftedRun run = run_lifted(degrees, g, w, 20e-6, 15e-6, v);
            ASSERT_TRUE(run.ran);
            // The whole length, stretched a little by the pull along it.
            EXPECT_NEAR(run.overlap, 200e-6, 1e-5 * run.overlap);
            ASSERT_GT(run.D, 10e-6);
            const double theta = degrees * pi / 180, T = std::tan(theta);
            const Loads wedge = wedge_loads({theta, run.g, w, run.D}, v);
            const double widest = run.g + (2 * w - run.D) * T; // across the upper facing end
            if (run.D >= 3 * widest) {
                std::printf("%8g %8g %12.5e %12.5e %12s %12.5e %12.5e\n", degrees, g, run.along,
                            wedge.along_width, "", run.across, wedge.across_gap);
                EXPECT_NEAR(run.along / wedge.along_width, 1.0, 0.03);
                EXPECT_NEAR(run.across / wedge.across_gap, 1.0, 0.03);
                continue;
            }
            const Loads open = open_space_loads({theta, run.g, w, 20e-6}, run.D, v);
            std::printf("%8g %8g %12.5e %12.5e %12.5e %12.5e %12.5e %12.5e\n", degrees, g,
                        run.along, wedge.along_width, open.along_width, run.across,
                        wedge.across_gap, open.across_gap);
            EXPECT_NEAR(run.along / open.along_width, 1.0, 0.12);
            EXPECT_LT(wedge.across_gap, 0.0);
            EXPECT_LT(run.across, wedge.across_gap);
            EXPECT_GT(run.across, open.across_gap);
        }
}

// Electrode 2 of 20 um thick and 10 um wide beams across 2 um, lifted by 0.13 and 0.32 uN at
// each end (about a tenth and a quarter of the gap), at 10 V: its load along the thickness
// and the load's slope between the two offsets against the open-space solve, and the
// suspension's stiffness along the thickness, 1.28 N/m without the field.
TEST(TiltedWallGapRuns, LoadAlongTheThicknessNearAlignmentMatchesTheOpenSpace) {
    const double w = 20e-6, b = 10e-6, g = 2e-6, v = 10.0, lifts[2] = {0.128e-6, 0.32e-6};
    std::printf("%8s %10s %12s %12s %12s %12s %14s %14s\n", "theta", "offset", "Fz tarnsim",
                "Fz open", "slope", "slope open", "k tarnsim", "k open");
    for (double degrees : {0.5, 1.0, 3.0}) {
        SCOPED_TRACE(testing::Message() << degrees << " degrees");
        const double theta = degrees * pi / 180;
        LiftedRun runs[2];
        double open[2];
        for (int i = 0; i < 2; i++) {
            runs[i] = run_lifted(degrees, g, w, b, lifts[i], v);
            ASSERT_TRUE(runs[i].ran);
            open[i] = open_space_load_along({theta, runs[i].g, w, b}, runs[i].D, v);
            EXPECT_NEAR(runs[i].along / open[i], 1.0, 0.03) << runs[i].D;
        }
        const double span = runs[1].D - runs[0].D;
        const double slope = (runs[1].along - runs[0].along) / span;
        const double slope_open = (open[1] - open[0]) / span;
        EXPECT_NEAR(slope / slope_open, 1.0, 0.05);
        // The suspension: the lift over the offset, with and without the field's pull back.
        const LiftedRun bare = run_lifted(degrees, g, w, b, lifts[1], 0.0);
        ASSERT_TRUE(bare.ran);
        const double k0 = 2 * lifts[1] / bare.D, k = 2 * lifts[1] / runs[1].D;
        const double k_open = k0 - open[1] * runs[1].overlap / runs[1].D;
        EXPECT_NEAR(k0, 1.28, 0.01);
        EXPECT_NEAR((k - k0) / (k_open - k0), 1.0, 0.05);
        for (int i = 0; i < 2; i++)
            std::printf("%8g %10.3e %12.5e %12.5e %12.5e %12.5e %14.6f %14.6f\n", degrees,
                        runs[i].D, runs[i].along, open[i], slope, slope_open, k, k_open);
    }
    // The solve is converged: twice the panels move the load by less than 1e-3.
    const Beams coarse = {3 * pi / 180, g, w, b}, fine = {3 * pi / 180, g, w, b, 160, 48};
    EXPECT_NEAR(open_space_load_along(coarse, 0.5e-6, v) / open_space_load_along(fine, 0.5e-6, v),
                1.0, 1e-3);
}

// Parallel side walls and walls a ten-thousandth of a degree apart are the same gap: lifted by
// a third of the 20 um facing height the two give the same capacitance and loads, close to
// those of plates facing over what is left (the pull back along the thickness eps v^2 / (2 g)
// per length, across the gap eps (w - D) v^2 / (2 g^2)); lifted past the facing height by a
// gap and a half, where the facing height has faded out, and by five gaps, where only the field
// their passed ends share is left, they still agree.
TEST(TiltedWallGapRuns, ParallelAndBarelyTiltedWallsLoseTheirFacingHeightAlike) {
    const double w = 20e-6, g = 2e-6, v = 10.0;
    for (double lift : {4.27e-6, 15e-6, 19e-6}) {
        SCOPED_TRACE(testing::Message() << "lift " << lift);
        const LiftedRun parallel = run_lifted(0.0, g, w, 10e-6, lift, v);
        const LiftedRun tilted = run_lifted(1e-4, g, w, 10e-6, lift, v);
        ASSERT_TRUE(parallel.ran && tilted.ran);
        std::printf("D %.4e: C %.6e %.6e, Fz %.6e %.6e, Fy %.6e %.6e\n", parallel.D,
                    parallel.cap, tilted.cap, parallel.along, tilted.along, parallel.across,
                    tilted.across);
        EXPECT_GT(parallel.cap, 0.0);
        EXPECT_NEAR(tilted.cap / parallel.cap, 1.0, 1e-4);
        EXPECT_NEAR(tilted.along / parallel.along, 1.0, 1e-4);
        EXPECT_NEAR(tilted.across / parallel.across, 1.0, 1e-4);
        if (parallel.D > w) continue;
        EXPECT_NEAR(parallel.D, w / 3, 0.01 * w);
        EXPECT_NEAR(parallel.along / (-eps0 * v * v / (2 * g)), 1.0, 0.03);
        const double across = -eps0 * (w - parallel.D) * v * v / (2 * parallel.g * parallel.g);
        EXPECT_NEAR(parallel.across / across, 1.0, 0.02);
    }
}

// Electrode 2 lifted past the facing height of 20 um walls 10 um wide, 1, 2 and 4 um apart and
// parallel, or 2 um apart at 5 degrees, at 10 V. Up to the end of the facing height the pull
// back along the thickness lies within a quarter of the pull between facing walls
// eps v^2 / (2 g) of the open-space solve of the cross-section. Past it the field their passed
// ends share goes on, falling as they part: the walls keep pulling each other across the gap
// and back along the thickness, less than in the open-space solve (whose fringe outside the gap
// the model leaves out, at alignment too, so that all the capacitance it can lose as the walls
// part is the one it has there) but never pushing them apart, and along the thickness by at
// least a seventh of that solve's pull, out to twice the facing height.
TEST(TiltedWallGapRuns, past_the_facing_height_the_walls_attract_and_fade_out) {
    const double w = 20e-6, b = 10e-6, v = 10.0;
    std::printf("%8s %8s %10s %12s %12s %12s %12s %12s %12s\n", "theta", "gap", "offset",
                "C tarnsim", "C open", "Fz tarnsim", "Fz open", "Fy tarnsim", "Fy open");
    const struct {
        double degrees, g;
        std::vector<double> offsets; // m
    } cases[] = {{0.0, 1e-6, {19e-6, 21e-6, 24e-6, 26e-6, 40e-6}},
                 {0.0, 2e-6, {19e-6, 21e-6, 23e-6, 25e-6, 29e-6}},
                 {0.0, 4e-6, {19e-6, 21e-6, 24e-6, 26e-6, 40e-6}},
                 {5.0, 2e-6, {21e-6, 27e-6, 36e-6}}};
    for (const auto& c : cases) {
        const double theta = c.degrees * pi / 180, between = eps0 * v * v / (2 * c.g);
        for (double offset : c.offsets) {
            SCOPED_TRACE(testing::Message()
                         << c.degrees << " degrees, gap " << c.g << ", offset " << offset);
            // The suspension's 1.28 N/m along the thickness, little changed by the field.
            const LiftedRun run = run_lifted(c.degrees, c.g, w, b, 0.64 * offset, v);
            ASSERT_TRUE(run.ran);
            const Loads open = open_space_loads({theta, run.g, w, b}, run.D, v);
            const double open_cap = open_space_capacitance({theta, run.g, w, b}, run.D);
            std::printf("%8g %8g %10.3e %12.5e %12.5e %12.5e %12.5e %12.5e %12.5e\n", c.degrees,
                        c.g, run.D, run.cap / run.overlap, open_cap, run.along, open.along_width,
                        run.across, open.across_gap);
            EXPECT_GT(run.cap, 0.0);
            EXPECT_LT(run.cap / run.overlap, open_cap);
            EXPECT_LT(run.across, 0.0);
            EXPECT_GT(run.across, open.across_gap);
            EXPECT_LT(run.along, 0.0);
            if (run.D <= w) {
                EXPECT_NEAR(run.along, open.along_width, 0.25 * between);
                continue;
            }
            EXPECT_GT(run.along, open.along_width);
            EXPECT_GT(run.along / open.along_width, 1.0 / 7);
        }
    }
}

// Parallel walls 20 um high and 1 um apart, electrode 2 lifted by 1.2 and 1.3 heights, at 10 V:
// a deck with a gap of 1 um and one with a gap of 2 um whose electrode 2 is pushed 1 um across
// are the same geometry and give the same capacitance and loads; the pull across the gap is
// (v^2 / 2) dC/dg and the one back along the thickness (v^2 / 2) dC/dD, both from the
// capacitance of runs 50 nm either side (its printed digits set the tolerance).
TEST(TiltedWallGapRuns, past_the_facing_height_the_walls_follow_their_geometry_alone) {
    const double w = 20e-6, b = 10e-6, v = 10.0;
    const double across = 6.4e-3; // N at each end for 1 um across the gap
    const double along = 0.64e-6; // N at each end for 1 um along the thickness
    for (double offset : {1.2 * w, 1.3 * w}) {
        SCOPED_TRACE(offset);
        const LiftedRun one = run_lifted(0.0, 1e-6, w, b, 0.64 * offset, v);
        const LiftedRun two = run_lifted(0.0, 2e-6, w, b, 0.64 * offset, v, -across);
        ASSERT_TRUE(one.ran && two.ran);
        EXPECT_NEAR(two.g, one.g, 1e-12);
        EXPECT_NEAR(two.D, one.D, 1e-12);
        EXPECT_NEAR(two.cap / one.cap, 1.0, 1e-5);
        EXPECT_NEAR(two.across / one.across, 1.0, 1e-4);
        EXPECT_NEAR(two.along / one.along, 1.0, 1e-4);
        const double push = 0.05 * across, lift = 0.05 * along;
        const LiftedRun wider = run_lifted(0.0, 1e-6, w, b, 0.64 * offset, v, push);
        const LiftedRun closer = run_lifted(0.0, 1e-6, w, b, 0.64 * offset, v, -push);
        const LiftedRun higher = run_lifted(0.0, 1e-6, w, b, 0.64 * offset + lift, v);
        const LiftedRun lower = run_lifted(0.0, 1e-6, w, b, 0.64 * offset - lift, v);
        const double dC_dg = (wider.cap - closer.cap) / (wider.g - closer.g);
        const double dC_dD = (higher.cap - lower.cap) / (higher.D - lower.D);
        EXPECT_NEAR(one.across * one.overlap / (v * v / 2 * dC_dg), 1.0, 1e-3);
        EXPECT_NEAR(one.along * one.overlap / (v * v / 2 * dC_dD), 1.0, 1e-3);
        std::printf("D %.4e: C %.6e F, Fy %.6e N (v^2/2 dC/dg %.6e), Fz %.6e N "
                    "(v^2/2 dC/dD %.6e)\n",
                    one.D, one.cap, one.across * one.overlap, v * v / 2 * dC_dg,
                    one.along * one.overlap, v * v / 2 * dC_dD);
    }
}

} // namespace
