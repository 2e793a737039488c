#include "simulator/devices/mems/gap2_film.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "simulator/devices/mems/gap_common.h"

namespace {

constexpr double pi = 3.141592653589793;

double cubic(const double a[4], double x) {
    return ((a[3] * x + a[2]) * x + a[1]) * x + a[0];
}
double cubic_slope(const double a[4], double x) {
    return (3 * a[3] * x + 2 * a[2]) * x + a[1];
}

// The real roots of the cubic (degree from the leading coefficients), unsorted; false when the
// refinement failed.
bool all_roots(const double a[4], int degree, const CubicControl& control, double roots[3],
               int* count) {
    *count = 0;
    if (degree == 1) {
        roots[(*count)++] = -a[0] / a[1];
        return true;
    }
    if (degree == 2) {
        if ((a[0] - a[1] * a[1] / (4 * a[2])) * a[2] < 0.0) {
            const double sign = a[1] < 0.0 ? -1.0 : 1.0;
            const double q = -(a[1] + sign * std::sqrt(a[1] * a[1] - 4 * a[0] * a[2])) / 2.0;
            roots[(*count)++] = q / a[2];
            if (q != 0.0) roots[(*count)++] = a[0] / q;
        }
        return true;
    }
    const double c = control.start_coefficient;
    const double D = a[2] * a[2] - 3 * a[1] * a[3];
    auto refine = [&](double start) {
        double x = start;
        const bool ok = solve3rdEq(a, start, control, &x) == 0;
        roots[(*count)++] = x;
        return ok;
    };
    if (D <= 0.0) return refine(std::fabs(D) <= 1e-5 ? -a[2] / a[3] : -a[2] / (3 * a[3]));
    // The extrema without cancellation: q = -(a2 + sign(a2) sqrt(D)), roots q / (3 a3) and
    // a1 / q.
    const double sign = a[2] < 0.0 ? -1.0 : 1.0;
    const double q = -(a[2] + sign * std::sqrt(D));
    double e1 = q / (3 * a[3]);
    double e2 = q != 0.0 ? a[1] / q : -e1;
    if (e1 > e2) std::swap(e1, e2);
    if (cubic(a, e1) * a[3] < 0.0) return refine((1 + c) * e2 - c * e1);
    if (cubic(a, e2) * a[3] <= 0.0) {
        const bool first = refine((1 + c) * e1 - c * e2);
        const bool middle = refine(-a[2] / (3 * a[3]));
        const bool last = refine((1 + c) * e2 - c * e1);
        return first && middle && last;
    }
    return refine((1 + c) * e1 - c * e2);
}

// Gauss-Legendre rule on [-1, 1].
constexpr int rule_points = 8;
constexpr double rule_x[rule_points] = {-0.9602898564975363, -0.7966664774136267,
                                        -0.5255324099163290, -0.1834346424956498,
                                        0.1834346424956498,  0.5255324099163290,
                                        0.7966664774136267,  0.9602898564975363};
constexpr double rule_w[rule_points] = {0.1012285362903763, 0.2223810344533745,
                                        0.3137066458778873, 0.3626837833783620,
                                        0.3626837833783620, 0.3137066458778873,
                                        0.2223810344533745, 0.1012285362903763};
constexpr int segments = 4;

using Vector = std::array<double, gap2_dofs>;
using Matrix = std::array<Vector, gap2_dofs>;

// The transverse curve of both electrodes at one axial position, as a function of u.
struct Curve {
    double G = 0.0; // |gap| + sigma (d2 - d1): the gap between the electrode surfaces
    Vector dG{};
    Matrix d2G{};
};

// Hermite functions of the local coordinate X on [0, L], and their first two derivatives.
void hermite(double X, double L, double N[4], double dN[4], double d2N[4]) {
    const double s = X / L;
    N[0] = 1 - 3 * s * s + 2 * s * s * s;
    N[1] = X * (1 - s) * (1 - s);
    N[2] = 3 * s * s - 2 * s * s * s;
    N[3] = X * (s * s - s);
    dN[0] = (-6 * s + 6 * s * s) / L;
    dN[1] = (1 - s) * (1 - s) - 2 * s * (1 - s);
    dN[2] = (6 * s - 6 * s * s) / L;
    dN[3] = 3 * s * s - 2 * s;
    d2N[0] = (-6 + 12 * s) / (L * L);
    d2N[1] = (-4 + 6 * s) / L;
    d2N[2] = (6 - 12 * s) / (L * L);
    d2N[3] = (6 * s - 2) / L;
}

struct Projection {
    // The four Hermite unknowns of each electrode over u: displacement and slope at terminal 1,
    // then at terminal 2; each the three components `axis` of one terminal's translations (even
    // k) or rotations (odd k), the unknowns from `first` on.
    int first[2][4]{};
    double axis[2][4][3]{};
    Vector E[2]{}; // the axial translation of each electrode's terminal 1 (its coordinate shift)

    double value(int e, int k, const double* u) const {
        double sum = 0.0;
        for (int c = 0; c < 3; c++)
            sum += axis[e][k][c] * u[first[e][k] + c];
        return sum;
    }
};

// The projections onto the gap-frame axis `normal` (1 ey, 2 ez) and the slopes along ex.
Projection projections(const Gap2Setting& setting, int normal) {
    Projection out;
    const double* ex = setting.M;
    const double* n = setting.M + 3 * normal;
    const double a[3] = {ex[1] * n[2] - ex[2] * n[1], ex[2] * n[0] - ex[0] * n[2],
                         ex[0] * n[1] - ex[1] * n[0]}; // slope axis ex x n
    for (int e = 0; e < 2; e++) {
        for (int k = 0; k < 2; k++) {
            const int base = 6 * (2 * e + k);
            out.first[e][2 * k] = base;
            out.first[e][2 * k + 1] = base + 3;
            for (int c = 0; c < 3; c++) {
                out.axis[e][2 * k][c] = n[c];
                out.axis[e][2 * k + 1][c] = a[c];
            }
        }
        for (int c = 0; c < 3; c++)
            out.E[e][static_cast<size_t>(12 * e + c)] = ex[c];
    }
    return out;
}

double dot(const Vector& a, const double* u) {
    double sum = 0.0;
    for (int k = 0; k < gap2_dofs; k++)
        sum += a[static_cast<size_t>(k)] * u[k];
    return sum;
}

void add_outer(Matrix& M, double f, const Vector& a, const Vector& b) {
    if (f == 0.0) return;
    for (int i = 0; i < gap2_dofs; i++) {
        const double ai = f * a[static_cast<size_t>(i)];
        if (ai == 0.0) continue;
        for (int j = 0; j < gap2_dofs; j++)
            M[static_cast<size_t>(i)][static_cast<size_t>(j)] += ai * b[static_cast<size_t>(j)];
    }
}

// At axial position s (electrode 1's frame) whose own derivative in u is dS: base plus sigma
// times electrode 2's displacement less electrode 1's, along the projection's axis.
void curve_into(Curve& out, const Gap2Setting& setting, const Projection& pr, const double* u,
                double s, const Vector& dS, double base, double sigma, bool second) {
    out.G = base;
    out.dG.fill(0.0);
    if (second) out.d2G = Matrix{};
    const double origin[2] = {0.0, setting.shift};
    const double L[2] = {setting.L1, setting.L2};
    for (int e = 0; e < 2; e++) {
        const double sign = (e == 1 ? 1.0 : -1.0) * sigma;
        const double X = s - origin[e] - dot(pr.E[e], u);
        Vector dX;
        for (int k = 0; k < gap2_dofs; k++)
            dX[static_cast<size_t>(k)] =
                dS[static_cast<size_t>(k)] - pr.E[e][static_cast<size_t>(k)];
        double N[4], dN[4], d2N[4];
        hermite(X, L[e], N, dN, d2N);
        double d = 0.0, slope = 0.0, curvature = 0.0;
        for (int k = 0; k < 4; k++) {
            const double q = pr.value(e, k, u);
            d += N[k] * q;
            slope += dN[k] * q;
            curvature += d2N[k] * q;
        }
        out.G += sign * d;
        for (int k = 0; k < 4; k++)
            for (int c = 0; c < 3; c++)
                out.dG[static_cast<size_t>(pr.first[e][k] + c)] +=
                    sign * N[k] * pr.axis[e][k][c];
        for (int j = 0; j < gap2_dofs; j++)
            out.dG[static_cast<size_t>(j)] += sign * slope * dX[static_cast<size_t>(j)];
        if (!second) continue;
        // The Hermite unknowns' rows and columns against dX, both ways.
        for (int k = 0; k < 4; k++) {
            const double f = sign * dN[k];
            if (f == 0.0) continue;
            for (int c = 0; c < 3; c++) {
                const size_t row = static_cast<size_t>(pr.first[e][k] + c);
                const double ai = f * pr.axis[e][k][c];
                if (ai != 0.0)
                    for (int j = 0; j < gap2_dofs; j++)
                        out.d2G[row][static_cast<size_t>(j)] += ai * dX[static_cast<size_t>(j)];
            }
            for (int i = 0; i < gap2_dofs; i++) {
                const double ai = f * dX[static_cast<size_t>(i)];
                if (ai == 0.0) continue;
                for (int c = 0; c < 3; c++)
                    out.d2G[static_cast<size_t>(i)][static_cast<size_t>(pr.first[e][k] + c)] +=
                        ai * pr.axis[e][k][c];
            }
        }
        add_outer(out.d2G, sign * curvature, dX, dX);
    }
}

Curve curve_at(const Gap2Setting& setting, const Projection& pr, const double* u, double s,
               const Vector& dS, double base, double sigma) {
    Curve out;
    curve_into(out, setting, pr, u, s, dS, base, sigma, true);
    return out;
}

// One quadrature point of a side-wall density d at the gap c and the offset z into the sums
// (the sums without their factor eps w, the second derivatives already times f = eps w h
// weight); the derivatives in the gap only while the gap is above its floor. Grouped as the
// parallel form's own terms, so that a zero offset adds exact zeros to them.
void wall_density_add(const Gap2Density& d, bool above_floor, const Curve& c, const Curve& z,
                      double weight, double f, double& sum, Vector& first, Matrix& d2C) {
    const double dg = above_floor ? d.g : 0.0;
    sum += weight * d.value;
    for (int k = 0; k < gap2_dofs; k++)
        first[static_cast<size_t>(k)] += weight * dg * c.dG[static_cast<size_t>(k)] +
                                         weight * d.z * z.dG[static_cast<size_t>(k)];
    if (above_floor) {
        add_outer(d2C, f * d.gg, c.dG, c.dG);
        add_outer(d2C, f * d.gz, c.dG, z.dG);
        add_outer(d2C, f * d.gz, z.dG, c.dG);
    }
    add_outer(d2C, f * d.zz, z.dG, z.dG);
    for (const auto& [factor, curve] : {std::pair{f * dg, &c}, std::pair{f * d.z, &z}}) {
        if (factor == 0.0) continue;
        for (int a = 0; a < gap2_dofs; a++)
            for (int b = 0; b < gap2_dofs; b++)
                d2C[static_cast<size_t>(a)][static_cast<size_t>(b)] +=
                    factor * curve->d2G[static_cast<size_t>(a)][static_cast<size_t>(b)];
    }
}

// How far the turn of the field at two facing ends spreads, in local gaps. Fitted to
// open-space solves of beam cross-sections near alignment (0 to 10 degrees, 0.5 to 4 um gaps,
// the stiffness along the height: 1.50 to 1.64).
constexpr double end_spread = 1.54;

// s ln cosh(z / s), the rounded |z| of two ends passed by z, and its derivatives in ge and z
// for a scale s whose own derivatives in them are s_g, s_z and s_zz. Homogeneous in z and s.
Gap2Density rounded_offset(double z, double s, double s_g, double s_z, double s_zz = 0.0) {
    const double u = z / s, size = std::fabs(u);
    double f, t, q; // ln cosh u, tanh u, 1 / (s cosh^2 u)
    if (size < 20.0) {
        const double half = std::sinh(u / 2.0), c = std::cosh(u);
        f = std::log1p(2.0 * half * half);
        t = std::tanh(u);
        q = 1.0 / (s * c * c);
    } else {
        f = size - 0.6931471805599453;
        t = u < 0.0 ? -1.0 : 1.0;
        q = 0.0;
    }
    const double by_s = f - u * t, zs = -u * q, ss = u * u * q;
    Gap2Density out;
    out.value = s * f;
    out.g = by_s * s_g;
    out.z = t + by_s * s_z;
    out.gg = ss * s_g * s_g;
    out.gz = s_g * (zs + ss * s_z);
    out.zz = q + 2.0 * zs * s_z + ss * s_z * s_z + by_s * s_zz;
    return out;
}

// Where the offset reaches the facing height the two inner ends, electrode 1's upper and
// electrode 2's lower, pass each other and the field between the walls becomes the one their
// passed ends share, in the corners of the two beams. The facing height left rounds to nothing
// over `end_fade` of the walls' spread w tan(theta) plus a twentieth of their height either side
// of that point; the shared field goes on beyond it and falls as the ends part, over half the
// facing height. Both are lengths of the walls alone, never of the gap: a fringe spread over
// the gap has the same shape at every gap and grows as the gap widens, pushing the walls apart.
constexpr double end_fade = 4.0;

double fade_width(const Gap2Setting& setting) {
    const double w = setting.width;
    return std::min(end_fade * w * std::tan(setting.tilt) + w / 20.0, w);
}

double shared_reach(const Gap2Setting& setting) {
    return setting.width / 2.0;
}

// P(x), the smooth positive part of x over [-L, L] (a quintic step's integral), and its first
// two derivatives.
void rounded_positive(double x, double L, double* P, double* P1, double* P2) {
    *P = *P1 = *P2 = 0.0;
    if (x <= -L) return;
    if (x >= L) {
        *P = x;
        *P1 = 1.0;
        return;
    }
    const double t = (x + L) / (2.0 * L), r = 1.0 - t;
    *P = 2.0 * L * t * t * t * t * (2.5 - 3.0 * t + t * t);
    *P1 = t * t * t * (10.0 - 15.0 * t + 6.0 * t * t);
    *P2 = 15.0 * t * t * r * r / L;
}

// One end's rounded |c| `E` (the height it loses, with its derivatives in ge and z) at the
// counted offset c across the gap ge, as the facing height w ends: what faces is the overlap
// o = w - |c| rounded to its positive part over [-L, L], and the field the passed ends share,
// |c| - E, times S, which falls from 1 as the ends part by q (rounded alike) over the reach R:
// ln S = -ln(1 + q / R) - G q R / (R + q)^3 with G = ge R / (R + ge), so that a wider gap holds
// less of it (the walls attract across) while S never grows with q. The height left never
// grows as the gap widens or the offset grows; left alone from o = L on.
void fade_end(Gap2Density& E, double c, double w, double L, double R, double ge) {
    const double a = std::fabs(c), o = w - a;
    if (o >= L) return;
    const double sign = c < 0.0 ? -1.0 : 1.0;
    double P = 0.0, tau = 0.0, tau1 = 0.0; // the overlap left, in o
    rounded_positive(o, L, &P, &tau, &tau1);
    double q = 0.0, q1 = 0.0, q2 = 0.0; // the ends passed, in a
    rounded_positive(-o, L, &q, &q1, &q2);
    // ln S and its derivatives in q and ge, then S's.
    const double Rq = R + q, Rg = R + ge;
    const double G = ge * R / Rg, G1 = R * R / (Rg * Rg), G2 = -2.0 * R * R / (Rg * Rg * Rg);
    const double psi = q * R / (Rq * Rq * Rq), psi1 = R * (R - 2.0 * q) / (Rq * Rq * Rq * Rq);
    const double psi2 = 6.0 * R * (q - R) / (Rq * Rq * Rq * Rq * Rq);
    const double lnS = -std::log1p(q / R) - G * psi;
    const double Lq = -1.0 / Rq - G * psi1, Lqq = 1.0 / (Rq * Rq) - G * psi2;
    const double Lg = -G1 * psi, Lgg = -G2 * psi, Lgq = -G1 * psi1;
    const double S = std::exp(lnS);
    const double S_q = S * Lq, S_qq = S * (Lqq + Lq * Lq);
    const double S_g = S * Lg, S_gg = S * (Lgg + Lg * Lg), S_gq = S * (Lgq + Lg * Lq);
    // In a (= |c|) through q.
    const double S_a = S_q * q1, S_aa = S_qq * q1 * q1 + S_q * q2, S_ga = S_gq * q1;
    const double shared = a - E.value, shared_z = sign - E.z;
    Gap2Density out;
    out.value = w - P - shared * S;
    out.g = E.g * S - shared * S_g;
    out.z = sign * tau - shared_z * S - shared * S_a * sign;
    out.gg = E.gg * S + 2.0 * E.g * S_g - shared * S_gg;
    out.gz = E.gz * S + E.g * S_a * sign - shared_z * S_g - shared * S_ga * sign;
    out.zz = -tau1 + E.zz * S - 2.0 * shared_z * S_a * sign - shared * S_aa;
    E = out;
}

// The offset that counts: beyond the shorter wall's free travel; `moves` tells whether it
// follows z there.
double counted_offset(const Gap2Setting& setting, double z, bool* moves) {
    *moves = std::fabs(z) >= setting.travel;
    if (!*moves) return 0.0;
    return z < 0.0 ? z + setting.travel : z - setting.travel;
}

void drop_offset_derivatives(Gap2Density& d) {
    d.z = d.gz = d.zz = 0.0;
}

// The gap between the electrode surfaces: |gap| plus their approach, the sign of the gap
// telling which way electrode 2 lies.
Curve gap_at(const Gap2Setting& setting, const Projection& pr, const double* u, double s,
             const Vector& dS) {
    return curve_at(setting, pr, u, s, dS, std::fabs(setting.gap), setting.gap < 0.0 ? -1.0 : 1.0);
}

} // namespace

int solve3rdEq(const double a[4], double x0, const CubicControl& control, double* x) {
    double current = x0;
    for (int iteration = 0; iteration < control.max_iterations; iteration++) {
        const double f = cubic(a, current), slope = cubic_slope(a, current);
        if (std::fabs(slope) <= 1e-15) {
            *x = current;
            return 1;
        }
        double lambda = 1.0;
        double next = current - lambda * f / slope;
        while (std::fabs(cubic(a, next)) >= (1 - lambda / 4) * std::fabs(f) && lambda > 1e-6) {
            lambda /= 2;
            next = current - lambda * f / slope;
        }
        if (next == 0.0 ? current == 0.0 : std::fabs(1 - current / next) < control.tolerance) {
            *x = next;
            return 0;
        }
        current = next;
    }
    std::fputs("solve3rdEq(): failed to converge:", stderr);
    std::fprintf(stderr, " %e (reltol=%e)\n", current, control.tolerance);
    *x = current;
    return 1;
}

int cubic_zero_points(const double a[4], double sa, double sb, const CubicControl& control,
                      double roots[3], int* count, double* c0, double* c1) {
    *count = 0;
    *c0 = *c1 = 0.0;
    if (sb - sa < 1e-20) return 0;
    // A cubic that varies over the interval by less than its constant term keeps that term's
    // sign and has no root there. Electrodes a fraction of a femtometre out of straight give
    // such a cubic, whose flat slope the root search would take for a failure.
    const double reach = std::max(std::fabs(sa), std::fabs(sb));
    const double variation =
        ((std::fabs(a[3]) * reach + std::fabs(a[2])) * reach + std::fabs(a[1])) * reach;
    if (variation < std::fabs(a[0])) {
        if (a[0] < 0.0) {
            *c0 = sa;
            *c1 = sb;
        }
        return 0;
    }
    int degree = 3;
    while (degree > 0 && std::fabs(a[degree]) <= 1e-20)
        degree--;
    if (degree == 0) {
        if (a[0] <= 0.0) {
            *c0 = sa;
            *c1 = sb;
        }
        return 0;
    }
    double found[3];
    int n = 0;
    if (!all_roots(a, degree, control, found, &n)) {
        std::fputs("failed to calculate zero points", stderr);
        std::fputs(" of 3rd polynomial\n", stderr);
        return 1;
    }
    for (int i = 1; i < n; i++)
        for (int j = i; j > 0 && found[j - 1] > found[j]; j--)
            std::swap(found[j - 1], found[j]);
    double points[5];
    int m = 0;
    points[m++] = sa;
    for (int i = 0; i < n; i++)
        if (found[i] > sa && found[i] < sb && (*count == 0 || found[i] != roots[*count - 1])) {
            roots[(*count)++] = found[i];
            points[m++] = found[i];
        }
    points[m++] = sb;
    // The pieces between consecutive points where the cubic is not positive; taken as one.
    bool any = false;
    for (int i = 0; i + 1 < m; i++) {
        double mid = (points[i] + points[i + 1]) / 2;
        if (cubic(a, mid) > 0.0) continue;
        if (!any) *c0 = points[i];
        *c1 = points[i + 1];
        any = true;
    }
    return 0;
}

void gap2_wall_offset_loss(const Gap2Setting& setting, double ge, double z, Gap2Density* loss) {
    const double w = setting.width;
    bool moves = false;
    const double counted = counted_offset(setting, z, &moves);
    // Both ends across the same gap: the lost height E = s ln cosh(z / s) with s = spread ge,
    // as the facing height ends.
    *loss = Gap2Density{};
    Gap2Density E = rounded_offset(counted, end_spread * ge, end_spread, 0.0);
    fade_end(E, counted, w, fade_width(setting), shared_reach(setting), ge);
    const double by = 1.0 / (ge * w);
    loss->value = -E.value * by;
    loss->g = (-E.g + E.value / ge) * by;
    loss->z = -E.z * by;
    loss->gg = (-E.gg + (2.0 * E.g - 2.0 * E.value / ge) / ge) * by;
    loss->gz = (-E.gz + E.z / ge) * by;
    loss->zz = -E.zz * by;
    if (!moves) drop_offset_derivatives(*loss);
}

Gap2Density gap2_tilted_wall_loads(const Gap2Setting& setting, double ge, double z) {
    const double w = setting.width, T = std::tan(setting.tilt);
    bool moves = false;
    const double counted = counted_offset(setting, z, &moves);
    // The rounded |z| of each end, over the local gap there; with A = ge / T the facing parts
    // run from P = A + lo to Q = 2 w + A - hi (times 1 / (2 cos)).
    // Past the facing height the ends meet across the gap where the walls end: the offset that
    // sets the local gaps stops at w, rounded over the fade (exactly |z| short of it).
    const double L = fade_width(setting), R = shared_reach(setting);
    Gap2Density out;
    double kept = 0.0, kept_1 = 0.0, kept_2 = 0.0;
    rounded_positive(w - std::fabs(counted), L, &kept, &kept_1, &kept_2);
    const double sign = counted < 0.0 ? -1.0 : 1.0;
    const double side = (w - kept) * T, side_z = sign * T * kept_1, side_zz = -T * kept_2;
    Gap2Density lo = rounded_offset(counted, end_spread * (ge + side), end_spread,
                                    end_spread * side_z, end_spread * side_zz);
    Gap2Density hi = rounded_offset(counted, end_spread * (ge + 2.0 * w * T - side), end_spread,
                                    -end_spread * side_z, -end_spread * side_zz);
    fade_end(lo, counted, w, L, R, ge);
    fade_end(hi, counted, w, L, R, ge);
    const double span = 2.0 * w - lo.value - hi.value; // Q - P
    if (span <= 0.0) return out;
    const double A = ge / T, P = A + lo.value, Q = 2.0 * w + A - hi.value;
    const double scale = 1.0 / (2.0 * setting.tilt * w);
    // ln(Q / P) / (alpha w) and its derivatives, written without differences of the large A
    // of walls close to parallel: Q_g P - P_g Q = -span / T - hi_g P - lo_g Q.
    out.value = std::log1p(span / P) * scale;
    const double PQ = P * Q;
    out.g = (-span / T - hi.g * P - lo.g * Q) / PQ * scale;
    out.z = (-hi.z / Q - lo.z / P) * scale;
    const double Qg = (1.0 / T - hi.g) / Q, Pg = (1.0 / T + lo.g) / P;
    const double Qz = -hi.z / Q, Pz = lo.z / P;
    out.gg = (-hi.gg / Q - lo.gg / P) * scale - out.g * (Qg + Pg);
    out.gz = (-hi.gz / Q - lo.gz / P) * scale - out.g * Qz - Pg * out.z;
    out.zz = (-hi.zz / Q - lo.zz / P) * scale - out.z * (Qz + Pz);
    if (!moves) drop_offset_derivatives(out);
    return out;
}

Gap2Overlap gap2_overlap(const Gap2Setting& setting, const double u[gap2_dofs]) {
    const double* ex = setting.M;
    auto axial = [&](int t) {
        return ex[0] * u[6 * t] + ex[1] * u[6 * t + 1] + ex[2] * u[6 * t + 2];
    };
    const double s[4] = {axial(0), setting.L1 + axial(1), setting.shift + axial(2),
                         setting.shift + setting.L2 + axial(3)};
    const GapOverlapCase r = gap_overlap_case(s, setting.L1, setting.L2);
    Gap2Overlap out;
    out.overlap_case = r.overlap_case;
    out.flag = r.flag;
    if (!r.overlap_case) return out;
    out.start = s[r.lo];
    out.end = s[r.hi];
    for (int c = 0; c < 3; c++) {
        out.dstart[static_cast<size_t>(6 * r.lo + c)] = ex[c];
        out.dend[static_cast<size_t>(6 * r.hi + c)] = ex[c];
    }
    return out;
}

bool gap2_film_loads(const Gap2Setting& setting, const Gap2Overlap& overlap,
                     const double u[gap2_dofs], const char* name, Gap2Result* result) {
    Gap2Result& out = *result;
    out = Gap2Result{};
    const Projection pr = projections(setting, setting.normal);
    const bool tilted = setting.side_walls && setting.tilt != 0.0;
    const Projection width_pr =
        setting.side_walls ? projections(setting, 3 - setting.normal) : Projection{};
    const double eps = setting.eps_gap;
    const double films = setting.film[0] + setting.film[1];
    const double delta = (1 - eps / setting.eps_film[0]) * setting.film[0] +
                         (1 - eps / setting.eps_film[1]) * setting.film[1];
    // Films touching: only their own layers remain in series.
    const double floor = std::max(films - delta, 1e-6 * std::fabs(setting.gap));
    const double K = eps * setting.width;

    // Capacitance: the integral of the density over the overlap, K / (G - delta) between
    // parallel faces.
    const double length = overlap.length();
    Vector dh{};
    for (int k = 0; k < gap2_dofs; k++)
        dh[static_cast<size_t>(k)] =
            (overlap.dend[static_cast<size_t>(k)] - overlap.dstart[static_cast<size_t>(k)]) /
            (2.0 * segments);
    const double h = length / (2.0 * segments);
    double sum = 0.0;
    Vector first{};
    Curve z; // the offset along the facing height at each point
    for (int seg = 0; seg < segments; seg++) {
        const double centre_t = (2.0 * seg + 1.0) / (2.0 * segments);
        for (int i = 0; i < rule_points; i++) {
            const double t = centre_t + rule_x[i] / (2.0 * segments); // fraction of the overlap
            const double s = overlap.start + t * length;
            Vector dS;
            for (int k = 0; k < gap2_dofs; k++)
                dS[static_cast<size_t>(k)] =
                    (1 - t) * overlap.dstart[static_cast<size_t>(k)] +
                    t * overlap.dend[static_cast<size_t>(k)];
            const Curve c = gap_at(setting, pr, u, s, dS);
            const double ge = c.G - delta;
            const double w = rule_w[i];
            if (setting.side_walls) {
                // The offset's own second derivatives only where the offset pulls.
                curve_into(z, setting, width_pr, u, s, dS, 0.0, 1.0, false);
                const bool above = ge > floor;
                const double at = above ? ge : floor;
                Gap2Density d;
                if (tilted)
                    d = gap2_tilted_wall_loads(setting, at, z.G);
                else
                    gap2_wall_offset_loss(setting, at, z.G, &d);
                if (d.z != 0.0) curve_into(z, setting, width_pr, u, s, dS, 0.0, 1.0, true);
                wall_density_add(d, above, c, z, w, K * h * w, sum, first, out.d2C);
                if (tilted) continue;
            }
            if (ge <= floor) {
                sum += w / floor;
                continue;
            }
            const double f = 1.0 / ge, f1 = -f * f, f2 = 2.0 * f * f * f;
            sum += w * f;
            for (int k = 0; k < gap2_dofs; k++)
                first[static_cast<size_t>(k)] += w * f1 * c.dG[static_cast<size_t>(k)];
            add_outer(out.d2C, K * h * w * f2, c.dG, c.dG);
            for (int a = 0; a < gap2_dofs; a++)
                for (int b = 0; b < gap2_dofs; b++)
                    out.d2C[static_cast<size_t>(a)][static_cast<size_t>(b)] +=
                        K * h * w * f1 * c.d2G[static_cast<size_t>(a)][static_cast<size_t>(b)];
        }
    }
    // The sums leave out K.
    out.C = K * h * sum;
    for (int k = 0; k < gap2_dofs; k++)
        out.dC[static_cast<size_t>(k)] =
            K * (dh[static_cast<size_t>(k)] * sum + h * first[static_cast<size_t>(k)]);
    add_outer(out.d2C, K, dh, first);
    add_outer(out.d2C, K, first, dh);

    // Contact: the cubic air gap p = G - (1 - ptol)(t1 + t2) over the overlap, in t = (s -
    // start) / L1.
    const double offset = (1 - setting.ptol) * films;
    double p_at[4];
    const double span = length / setting.L1;
    const Vector none{};
    for (int i = 0; i < 4; i++) {
        const double t = span * i / 3.0;
        p_at[i] = gap_at(setting, pr, u, overlap.start + t * setting.L1, none).G - offset;
    }
    // Newton form through t = 0, span/3, 2 span/3, span, then monomial coefficients.
    double a[4] = {};
    if (span > 1e-20) {
        const double step = span / 3.0;
        const double d1[3] = {(p_at[1] - p_at[0]) / step, (p_at[2] - p_at[1]) / step,
                              (p_at[3] - p_at[2]) / step};
        const double d2[2] = {(d1[1] - d1[0]) / (2 * step), (d1[2] - d1[1]) / (2 * step)};
        const double d3 = (d2[1] - d2[0]) / (3 * step);
        const double t1 = step, t2 = 2 * step;
        a[0] = p_at[0];
        a[1] = d1[0] - d2[0] * t1 + d3 * t1 * t2;
        a[2] = d2[0] - d3 * (t1 + t2);
        a[3] = d3;
    }
    // The least surface gap: the cubic's least value over the overlap, at an end or where its
    // slope a1 + 2 a2 t + 3 a3 t^2 vanishes inside.
    out.nearest = std::min(p_at[0], p_at[3]);
    if (span > 1e-20) {
        const double slope[4] = {a[1], 2 * a[2], 3 * a[3], 0.0};
        double turns[3], t0 = 0.0, t1 = 0.0;
        int turn_count = 0;
        if (!cubic_zero_points(slope, 0.0, span, setting.control, turns, &turn_count, &t0, &t1))
            for (int i = 0; i < turn_count; i++)
                out.nearest = std::min(out.nearest, cubic(a, turns[i]));
    }
    out.nearest += offset;
    double roots[3], c0 = 0.0, c1 = 0.0;
    int count = 0;
    if (cubic_zero_points(a, 0.0, span, setting.control, roots, &count, &c0, &c1)) return false;
    out.xc[0] = overlap.start + c0 * setting.L1;
    out.xc[1] = overlap.start + c1 * setting.L1;
    out.lc = (c1 - c0) * setting.L1;
    if (out.lc <= 1e-20 || films <= 0.0) return true;
    if (count % 2 == 1) out.odd_zero_points = count;
    // Contact energy kc / 2 times the integral of p^2 over the region; its ends move with the
    // overlap's where they are the overlap's (inner ends are zeros of p).
    const double kc = setting.cy * setting.kf * setting.width;
    Vector dlo{}, dhi{};
    if (c0 <= 1e-12 * span) dlo = overlap.dstart;
    if (c1 >= span * (1 - 1e-12)) dhi = overlap.dend;
    const double half = out.lc / 2, centre = (out.xc[0] + out.xc[1]) / 2;
    Vector dhalf, dcentre;
    for (int k = 0; k < gap2_dofs; k++) {
        dhalf[static_cast<size_t>(k)] = (dhi[static_cast<size_t>(k)] - dlo[static_cast<size_t>(k)]) / 2;
        dcentre[static_cast<size_t>(k)] =
            (dhi[static_cast<size_t>(k)] + dlo[static_cast<size_t>(k)]) / 2;
    }
    double mean = 0.0, squares = 0.0;
    Vector dmean{}, pdp{};
    for (int i = 0; i < rule_points; i++) {
        const double s = centre + half * rule_x[i];
        Vector dS;
        for (int k = 0; k < gap2_dofs; k++)
            dS[static_cast<size_t>(k)] =
                dcentre[static_cast<size_t>(k)] + rule_x[i] * dhalf[static_cast<size_t>(k)];
        const Curve c = gap_at(setting, pr, u, s, dS);
        const double p = c.G - offset;
        const double w = rule_w[i];
        mean += w * half * p;
        squares += w * p * p;
        for (int k = 0; k < gap2_dofs; k++) {
            dmean[static_cast<size_t>(k)] += w * half * c.dG[static_cast<size_t>(k)];
            pdp[static_cast<size_t>(k)] += w * p * c.dG[static_cast<size_t>(k)];
        }
        add_outer(out.dcontact, -kc * half * w, c.dG, c.dG);
        for (int r = 0; r < gap2_dofs; r++)
            for (int k = 0; k < gap2_dofs; k++)
                out.dcontact[static_cast<size_t>(r)][static_cast<size_t>(k)] -=
                    kc * half * w * p * c.d2G[static_cast<size_t>(r)][static_cast<size_t>(k)];
    }
    for (int k = 0; k < gap2_dofs; k++)
        out.contact[static_cast<size_t>(k)] =
            -kc * (dhalf[static_cast<size_t>(k)] * squares / 2 + half * pdp[static_cast<size_t>(k)]);
    add_outer(out.dcontact, -kc, dhalf, pdp);
    add_outer(out.dcontact, -kc, pdp, dhalf);
    out.d = -mean / out.lc;
    if (out.d < 0.0) {
        std::fprintf(stderr, "%s:d=%g,lc=%g\n", name, out.d, out.lc);
        out.contact.fill(0.0);
        out.dcontact = Matrix{};
        return true;
    }
    if (setting.adhesion > 0.0 && out.d > 1e-20) {
        // The adhesion pulls the films together at the centre of the contact region.
        const Curve c = gap_at(setting, pr, u, centre, none);
        const double magnitude = 0.5 * setting.adhesion * out.lc * setting.width / out.d;
        for (int k = 0; k < gap2_dofs; k++)
            out.contact[static_cast<size_t>(k)] -= magnitude * c.dG[static_cast<size_t>(k)];
        Vector dd;
        for (int k = 0; k < gap2_dofs; k++)
            dd[static_cast<size_t>(k)] = -dmean[static_cast<size_t>(k)] / out.lc;
        add_outer(out.dcontact, magnitude / out.d, c.dG, dd);
        for (int r = 0; r < gap2_dofs; r++)
            for (int k = 0; k < gap2_dofs; k++)
                out.dcontact[static_cast<size_t>(r)][static_cast<size_t>(k)] -=
                    magnitude * c.d2G[static_cast<size_t>(r)][static_cast<size_t>(k)];
    }
    out.res = 0.0025 * setting.rho_sum * std::sqrt(pi / (out.lc * setting.width));
    return true;
}
