/*
 * Turns the edge distances, scaled by pi / g, into exponentials that give a modulus and two
 * amplitudes, then sums two elliptic integrals to D. The derivative is a factor P over D squared,
 * plus a fitted term over part of the range. calcDerivCapac offers the same calculation through a
 * void pointer, and no state is kept between calls.
 */
#include "simulator/devices/mems/comb_finger.h"

#include <cmath>
#include <cstdio>

#include "simulator/devices/mems/elliptic.h"

namespace {

constexpr double pi = 3.141592653589793;
constexpr double eps0 = 8.854187e-12;
constexpr double quarter_pi_squared = 2.4674011002723395;

double amplitude(double q) {
    return std::fabs(q - 1.0) <= 2.2250738585072014e-308 ? 1.5707963267948966 : std::asin(q);
}

} // namespace

double comb_finger_fit(double r) {
    return 1.2128e9 * std::pow(r, 1.8) - 2.7092e8 * std::pow(r, 3.6) + 1.8637e9;
}

int VCombCalcDCapac(const CombFingerParams& params, double* result, double z) {
    const double a = params.a, b = params.b, g = params.g;
    const double s1 = pi * (z - b + a) / g;
    const double s2 = pi * (z - b) / g;
    // The absolute values keep the rho terms at or below 1, so they cannot overflow; the signs are
    // handled by the branches below.
    const double rho1 = std::exp(-std::fabs(s1));
    const double rho2 = std::exp(-std::fabs(s2));
    const double rho3 = std::exp(-pi * std::fabs(z) / g);
    const double rho4 = std::exp(-pi * std::fabs(z + a) / g);
    const double alpha = std::exp(-pi * a / g);
    const double beta = std::exp(-pi * b / g);
    const double E3 = std::exp(-pi * z / g);
    const double E4 = std::exp(-pi * (z + a) / g);

    if (std::fabs(1.0 - alpha) < 2.220446049250313e-16) {
        std::fputs("error: VCombCalcDCapac(): dc/dz is infinite\n", stderr);
        return 1;
    }

    double k2, q1s, q2s;
    // With a = 2 and b = 4, z = 1 makes s1 and s2 negative (within the height), z = 3 only s2
    // (across the top edge), and z = 5 neither (above).
    if (s1 < 0.0 && s2 < 0.0) {
        if (z < 0.0 && z + a < 0.0) {
            k2 = (1 + rho1) * (1 + rho3) / ((1 + rho4) * (1 + rho2));
            q1s = (1 + rho2) / (1 + rho3);
            q2s = (1 + rho3) * alpha * (1 + rho4);
        } else if (z < 0.0) {
            k2 = (1 + rho1) * rho4 * (1 + rho3) / ((1 + rho4) * (1 + rho2));
            q1s = (1 + rho2) / (1 + rho3);
            q2s = (1 + rho4) * rho3 / (1 + rho3);
        } else {
            k2 = (1 + rho1) * (1 + rho3) * alpha / ((1 + rho4) * (1 + rho2));
            q1s = rho3 * (1 + rho2) / (1 + rho3);
            q2s = (1 + rho4) / (1 + rho3);
        }
    } else if (s2 < 0.0) {
        k2 = (1 + rho1) * (rho2 + beta) / ((1 + rho1 * beta) * (1 + rho2));
        q1s = rho3 * (1 + rho2) / (1 + rho3);
        q2s = (1 + rho1 * beta) / (1 + rho3);
    } else {
        k2 = (1 + rho1) * (1 + rho2 * beta) / ((1 + beta * rho1) * (1 + rho2));
        q1s = (1 + rho2) * beta / (1 + rho2 * beta);
        q2s = (1 + beta * rho1) / (1 + rho2 * beta);
    }
    const double k = std::sqrt(k2);
    const double phi1 = amplitude(std::sqrt(q1s));
    const double phi2 = amplitude(std::sqrt(q2s));

    EllipticResult f1, f2;
    // A nonzero return from elliptic_f yields a derivative of 0 with a success code, without the
    // fitted term.
    if (elliptic_f(&f1, phi1, k) || elliptic_f(&f2, phi2, k)) {
        *result = 0.0;
        return 0;
    }
    const double D = f1.val + f2.val;

    double P;
    // All three forms equal ((1 + exp(s2)) / (1 + exp(s1)) - (1 + E4) / (1 + E3)) / (1 - alpha);
    // the middle one uses rho1 * rho2 = alpha.
    if (s1 < 0.0 && s2 < 0.0)
        P = (1 + rho2) / ((1 - alpha) * (1 + rho1)) - (1 + E4) / ((1 - alpha) * (1 + E3));
    else if (s2 < 0.0)
        P = (alpha + rho1) / ((1 - alpha) * (1 + rho1)) - (1 + E4) / ((1 - alpha) * (1 + E3));
    else
        P = ((1 + rho2) * alpha / (1 + rho1) - (1 + rho1 * beta) / (1 + rho2 * beta)) /
            (1 - alpha);

    double dcdz = P * (quarter_pi_squared / g) / (D * D) * eps0;
    // The cubic is zero at z = 0, H and 2H, so the term joins both ends without a jump. With b - a
    // = 2, H is 1, and z = 0.5 and 1.5 give 0.375 and -0.375 for the product after the fit.
    if (s1 <= 0.0 && z > 0.0) {
        const double H = (b - a) / 2.0;
        dcdz += 4.0 * comb_finger_fit(params.w / g) * z * (H - z) * (2.0 * H - z);
    }
    *result = dcdz;
    return 0;
}

double calcDerivCapac(double z, void* params) {
    double result = 0.0;
    if (VCombCalcDCapac(*static_cast<CombFingerParams*>(params), &result, z)) {
        std::fputs("error: calcDerivCapac()\n", stderr);
        return -1.0;
    }
    return result;
}
