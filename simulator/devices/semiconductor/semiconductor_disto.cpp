/*
 * Turns a branch's Taylor coefficients and the controlling values of lower-order responses into
 * the complex distortion product that a mode asks for. fet_responses collects those values for a
 * FET, and the product functions then pick the formula by mode, for three variables or for one.
 * Conjugation for the difference products happens while the values are collected, so the formulas
 * take their inputs as they come. No state is kept between calls.
 */
#include "simulator/devices/semiconductor/semiconductor_disto.h"

namespace semiconductor {

// The record starts zeroed and only one variable's three slots are filled, so the cross
// derivatives stay zero. Variable 1 fills dq, dqq and dqqq; a number other than 0 or 1 is taken as
// the third variable.
DerivRecord deriv_of(int variable, double value, double d1, double d2, double d3) {
    DerivRecord d{};
    d.value = value;
    switch (variable) {
    case 0:
        d.dp = d1;
        d.dpp = d2;
        d.dppp = d3;
        break;
    case 1:
        d.dq = d1;
        d.dqq = d2;
        d.dqqq = d3;
        break;
    default:
        d.dr = d1;
        d.drr = d2;
        d.drrr = d3;
        break;
    }
    return d;
}

// Second harmonic reads a alone, sum and difference read a and b, and third harmonic reads a and
// c; these may leave the rest zero. The first two cases and the pair case need just the six
// second-order coefficients, except that third harmonic takes all sixteen.
Complex disto_product3(int mode, const Kernel16& k, const Triple& a, const Triple& b,
                       const Triple& c, const Triple& d) {
    const double* co = k.c;
    switch (mode) {
    case disto_second_harmonic:
        return {disto_square_real(co[0], co[1], co[2], co[3], co[4], co[5], a.x.real(), a.x.imag(),
                                  a.y.real(), a.y.imag(), a.z.real(), a.z.imag()),
                disto_square_imag(co[0], co[1], co[2], co[3], co[4], co[5], a.x.real(), a.x.imag(),
                                  a.y.real(), a.y.imag(), a.z.real(), a.z.imag())};
    case disto_third_harmonic: {
        auto third = [&](auto f) {
            return f(co[0], co[1], co[2], co[3], co[4], co[5], co[6], co[7], co[8], co[9], co[10],
                     co[11], co[12], co[13], co[14], co[15], a.x.real(), a.x.imag(), a.y.real(),
                     a.y.imag(), a.z.real(), a.z.imag(), c.x.real(), c.x.imag(), c.y.real(),
                     c.y.imag(), c.z.real(), c.z.imag());
        };
        return {third(disto_third_real), third(disto_third_imag)};
    }
    case disto_sum:
    case disto_difference: {
        auto pair = [&](auto f) {
            return f(co[0], co[1], co[2], co[3], co[4], co[5], a.x.real(), a.x.imag(), a.y.real(),
                     a.y.imag(), a.z.real(), a.z.imag(), b.x.real(), b.x.imag(), b.y.real(),
                     b.y.imag(), b.z.real(), b.z.imag());
        };
        return {pair(disto_pair_real), pair(disto_pair_imag)};
    }
    default: {
        // Filled by position: the coefficients, then a, b, c and d as real and imaginary pairs.
        const DistoPass pass = {
            co[0],      co[1],      co[2],      co[3],      co[4],      co[5],      co[6],
            co[7],      co[8],      co[9],      co[10],     co[11],     co[12],     co[13],
            co[14],     co[15],     a.x.real(), a.x.imag(), a.y.real(), a.y.imag(), a.z.real(),
            a.z.imag(), b.x.real(), b.x.imag(), b.y.real(), b.y.imag(), b.z.real(), b.z.imag(),
            c.x.real(), c.x.imag(), c.y.real(), c.y.imag(), c.z.real(), c.z.imag(), d.x.real(),
            d.x.imag(), d.y.real(), d.y.imag(), d.z.real(), d.z.imag()};
        return {disto_third_mixed_real(&pass), disto_third_mixed_imag(&pass)};
    }
    }
}

Complex disto_product1(int mode, double c2, double c3, Complex x1, Complex x2, Complex x11,
                       Complex x12) {
    switch (mode) {
    case disto_second_harmonic:
        return c2 * x1 * x1;
    case disto_third_harmonic:
        // The 2 comes from the cross term of a square: c2 = c3 = 1, x1 = 2 and x11 = 3 give 12 + 8
        // = 20.
        return 2.0 * c2 * x1 * x11 + c3 * x1 * x1 * x1;
    case disto_sum:
    case disto_difference:
        return c2 * x1 * x2;
    default:
        return {disto_third1_real(c2, c3, x1.real(), x1.imag(), x2.real(), x2.imag(), x11.real(),
                                  x11.imag(), x12.real(), x12.imag()),
                disto_third1_imag(c2, c3, x1.real(), x1.imag(), x2.real(), x2.imag(), x11.real(),
                                  x11.imag(), x12.real(), x12.imag())};
    }
}

FetResponses fet_responses(int mode, const DistoJob& job, const FetNodes& n) {
    auto values = [&](const DistoResponse& r, bool conjugate) {
        // An unsolved response has empty vectors, which must not be indexed.
        if (r.real.empty()) return FetValues{};
        auto at = [&](int a, int b) {
            const Complex value = response_at(r, a, b);
            return conjugate ? std::conj(value) : value;
        };
        // The order follows the fields x, z, y, so drain-source comes before gate-drain.
        return FetValues{at(n.g, n.sp), at(n.dp, n.sp), at(n.g, n.dp)};
    };
    // The comparison leans on the numeric order of the modes: disto_difference and those above it
    // get a conjugated f2.
    return {values(job.h1, false), values(job.h2, mode >= disto_difference), values(job.h11, false),
            values(job.h1m2, false)};
}

} // namespace semiconductor
