#pragma once

// The closed-form figures of examples/cantilever.net: a 200 um x 20 um x 2 um polysilicon
// cantilever with a tip force.

namespace cantilever {

constexpr double E = 1.6e11, rho = 2330, L = 200e-6, w = 20e-6, t = 2e-6;
constexpr double I = w * t * t * t / 12;

// The tip's travel per newton of tip force at angular frequency `omega` for the beam written as
// one element with cubic shape functions (free end: travel and slope).
inline double tipReceptance(double omega) {
    const double k = E * I / (L * L * L), c = rho * w * t * L / 420 * omega * omega;
    const double a = 12 * k - 156 * c, b = -6 * L * k + 22 * L * c, d = 4 * L * L * (k - c);
    return d / (a * d - b * b);
}

} // namespace cantilever
