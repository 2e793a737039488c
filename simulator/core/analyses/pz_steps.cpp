// The two numeric steps of the pole-zero search.
#include <cmath>
#include <complex>

#include "simulator/core/analyses/pz.h"
#include "simulator/core/errors.h"
#include "simulator/core/sim_interface.h"

namespace {

// m * 2^e with |m| in [0.5, 1), or 0 with exponent 0.
struct Scaled {
    double m = 0.0;
    int e = 0;
};

// The result keeps m * 2^e unchanged: normalised(12, 3) gives frexp's 0.75 and 4, so {0.75, 7},
// which is 96 either way. Zero drops its exponent; an infinity or NaN passes through with its
// exponent as given.
Scaled normalised(double m, int e) {
    if (m == 0.0 || !std::isfinite(m)) return {m == 0.0 ? 0.0 : m, m == 0.0 ? 0 : e};
    int k = 0;
    const double fraction = std::frexp(m, &k);
    return {fraction, e + k};
}

Scaled scaled(double x) {
    return normalised(x, 0);
}

// The number with the smaller exponent is aligned to the larger one (0 beyond 50 places).
Scaled sum(Scaled a, Scaled b) {
    // Zero is handled first because its exponent 0 says nothing about size: aligned to it, a
    // number with exponent -200 would vanish.
    if (a.m == 0.0) return b;
    if (b.m == 0.0) return a;
    if (a.e < b.e) std::swap(a, b);
    const int shift = a.e - b.e;
    const double aligned = shift > 50 ? 0.0 : std::ldexp(b.m, -shift);
    return normalised(a.m + aligned, a.e);
}

Scaled negated(Scaled a) {
    return {-a.m, a.e};
}

Scaled quotient(Scaled a, Scaled b) {
    return normalised(a.m / b.m, a.e - b.e);
}

Scaled product(Scaled a, Scaled b) {
    return normalised(a.m * b.m, a.e + b.e);
}

double plain(Scaled a) {
    return std::ldexp(a.m, a.e);
}

// The square root of a non-negative scaled number: an odd exponent is made even first.
Scaled root(Scaled a) {
    if (a.m == 0.0) return {};
    // Halving needs an even exponent: 4 is {0.5, 3}, becomes 1.0 * 2^2, and its root is 1.0 * 2^1.
    // The test is for non-zero because the remainder of a negative odd exponent is -1.
    if (a.e % 2 != 0) {
        a.m *= 2.0;
        a.e -= 1;
    }
    return normalised(std::sqrt(a.m), a.e / 2);
}

Scaled deflated_real(const PzTrial* t) {
    return normalised(t->deflated.real, t->deflated_exp);
}

// The first divided difference (f(xb) - f(xa)) / (xb - xa).
Scaled divided_difference(const PzTrial* a, const PzTrial* b) {
    const Scaled difference = sum(deflated_real(b), negated(deflated_real(a)));
    // Equal values return a zero slope before the division, so the distance between the points
    // does not matter.
    if (difference.m == 0.0) return {};
    return quotient(difference, scaled(b->point.real - a->point.real));
}

bool inside(double x, double low, double high) {
    return x >= low && x <= high;
}

} // namespace

// The parabola through the three trials is solved for its offset u from the middle point, as u^2 -
// 2bu + k = 0. For s^2 - 1 at 0, 2 and 3 the slopes are 2 and 5, c = 2, b = 2 and k = 3, so u = 3
// and the candidates are y = -1 and x = 1; only 1 lies inside, and it is taken.
int pz_real_step(PzTrial* const set[3], PzTrial* trial, PzStepState& state) {
    const double x0 = set[0]->point.real, x1 = set[1]->point.real, x2 = set[2]->point.real;
    const Scaled f1 = deflated_real(set[1]);
    const Scaled d1 = divided_difference(set[0], set[1]);
    const Scaled d2 = divided_difference(set[1], set[2]);
    Scaled c = sum(d2, negated(d1));
    if (c.m != 0.0) c = quotient(c, scaled((x2 - x0) / 2.0));

    trial->point = {0.0, 0.0};
    // A curvature more than 40 binary places below each non-zero slope counts as zero, as dividing
    // by it would only magnify rounding; a secant step replaces the parabola.
    const bool linear =
        c.m == 0.0 || ((d1.m == 0.0 || c.e < d1.e - 40) && (d2.m == 0.0 || c.e < d2.e - 40));
    if (linear) {
        const Scaled a = d1.m != 0.0 ? d1 : d2;
        trial->point.real = a.m == 0.0 ? x1 : x1 - plain(quotient(f1, a));
        return err_none;
    }

    const Scaled b = sum(quotient(d1, c), scaled(x1 - (x0 + x1) / 2.0));
    const Scaled k = normalised(2.0 * f1.m / c.m, f1.e - c.e);
    const Scaled discriminant = sum(product(b, b), negated(k));
    Scaled radical;
    // The parabola does not cross zero here. The radical stays 0, which makes y its extremum, and
    // the imaginary size is saved unless an earlier estimate is still held.
    if (discriminant.m < 0.0) {
        if (state.saved_radical == 0.0) {
            const Scaled saved = root(negated(discriminant));
            state.saved_radical = saved.m;
            state.saved_radical_exp = saved.e;
        }
    } else {
        radical = root(discriminant);
    }
    // The radical takes the sign of b so the two add without cancellation; the other solution
    // follows from the product k of both.
    const Scaled u = b.m * radical.m >= 0.0 ? sum(b, radical) : sum(b, negated(radical));
    const double y = x1 - plain(u);
    const double x = u.m == 0.0 ? x1 : x1 - plain(quotient(k, u));

    double next = 0.0;
    if (inside(x, x0, x2)) {
        // With two real roots inside and b non-zero this takes the larger one: x when b is
        // positive, y when it is negative.
        next = !inside(y, x0, x2) || b.m > 0.0 ? x : y;
    } else if (inside(y, x0, x2)) {
        next = y;
    } else {
        // Neither candidate lies in the interval, so the known trap decides: halve the part with
        // the sign change, or go halfway from the middle point to the nearer candidate.
        switch (state.trap) {
        case 1:
            next = (x0 + x1) / 2.0;
            break;
        case 2:
            next = (x1 + x2) / 2.0;
            break;
        case 3:
            next = (x1 + (std::fabs(x - x1) < std::fabs(y - x1) ? x : y)) / 2.0;
            break;
        default:
            error_text = "Lost numerical stability";
            return err_internal;
        }
    }
    trial->point.real = next;
    return err_none;
}

int pz_muller_step(PzTrial* const set[3], PzTrial* trial) {
    using Complex = std::complex<double>;
    // All three values are brought to one exponent, the average of the non-zero ones, raised if
    // needed to within 50 of the highest. Exponents 900, 0 and 0 average 300 but use 850; the
    // small two then shift by -850 and become 0.
    int reference = 0;
    int counted = 0;
    int highest = 0;
    bool any = false;
    for (int i = 0; i < 3; i++) {
        const PzTrial* t = set[i];
        if (t->deflated.real == 0.0 && t->deflated.imag == 0.0) continue;
        reference += t->deflated_exp;
        highest = any ? std::max(highest, t->deflated_exp) : t->deflated_exp;
        any = true;
        counted++;
    }
    if (counted) {
        reference /= counted;
        if (reference < highest - 50) reference = highest - 50;
    }
    Complex g[3];
    Complex z[3];
    for (int i = 0; i < 3; i++) {
        const PzTrial* t = set[i];
        z[i] = {t->point.real, t->point.imag};
        const int shift = t->deflated_exp - reference;
        g[i] = shift < -90 ? Complex{}
                           : Complex{std::ldexp(t->deflated.real, shift),
                                     std::ldexp(t->deflated.imag, shift)};
    }
    // set[1] and set[2] must be different points, since their distance is the divisor.
    const Complex q = (z[0] - z[1]) / (z[1] - z[2]);
    const Complex delta = 1.0 + q;
    Complex a = q * (g[0] - delta * g[1] + q * g[2]);
    Complex b = (2.0 * q + 1.0) * g[0] - delta * delta * g[1] + q * q * g[2];
    Complex c = delta * g[0];
    auto large = [](Complex v) { return std::fabs(v.real()) > 1.0 || std::fabs(v.imag()) > 1.0; };
    // Halving a, b and c together leaves the step 2c / (b ± w) unchanged, because w scales with
    // them, and keeps the squares below in range.
    while (large(a) || large(b) || large(c)) {
        a /= 2.0;
        b /= 2.0;
        c /= 2.0;
    }
    const Complex argument = b * b - 4.0 * a * c;
    Complex w;
    if (argument.imag() == 0.0) {
        w = argument.real() >= 0.0 ? Complex{std::sqrt(argument.real()), 0.0}
                                   : Complex{0.0, std::sqrt(-argument.real())};
    } else {
        // The root is built from its imaginary part: for 3+4i the magnitude is 5, t is 1 and w is
        // 2+1i. When t rounds to 0 the real part is used as the divisor instead.
        const double magnitude = std::abs(argument);
        const double t = (magnitude - argument.real()) / 2.0;
        if (t > 0.0) {
            const double imag = std::sqrt(t);
            w = {argument.imag() / (2.0 * imag), imag};
        } else {
            const double real = std::sqrt(magnitude);
            w = {real, argument.imag() / (2.0 * real)};
        }
    }
    // A positive dot product means w points along b, so this sign gives the larger denominator and
    // the shorter step.
    Complex d = w.real() * b.real() + w.imag() * b.imag() > 0.0 ? b + w : b - w;
    // A vanishing denominator (three equal values) steps by the last distance.
    if (d == Complex{}) d = 2.0 * c;
    // This is reached only when c is zero as well; the quotient is then 0 and the new point is
    // set[0] itself.
    if (d == Complex{}) d = Complex{-2.0, 0.0};
    const Complex next = z[0] + (z[0] - z[1]) * (-2.0 * c / d);
    trial->point = {next.real(), next.imag()};
    trial->next = nullptr;
    return err_none;
}
