#pragma once

// The closed-form figures of examples/plate_actuator.net: a 200 um x 200 um x 2 um polysilicon
// plate on two folded suspensions over a 140 um x 260 um electrode 2 um below it.
// - Each suspension: a 100 um x 4 um x 2 um beam from the plate's edge out to a rigid truss
//   (10 um x 280 um x 2 um), and two such beams from the truss back to anchors beside the plate.
//   The truss neither tilts nor turns, so every beam bends guided at both ends (12 E I / L^3);
//   the truss travels a third of the plate's travel, and one suspension is 8 E I / L^3.
// - Parallel plates over the overlap A = 140 um x 200 um: pull-in where the gap has closed by
//   a third, V = sqrt(8 k g^3 / (27 eps0 A)); below it k x = eps0 A V^2 / (2 (g - x)^2) and the
//   electrostatic spring -eps0 A V^2 / (g - x)^3 softens the resonance.
// - Mass: the plate, a ninth of each truss (it moves a third as far) and the beams' kinetic
//   energy along their guided shape (13/315 of each anchored beam, 157/315 of each plate beam).

#include <cmath>

namespace plate_actuator {

constexpr double pi = 3.141592653589793;
constexpr double E = 1.6e11, rho = 2330, eps0 = 8.854187817e-12;
constexpr double L = 100e-6, w = 4e-6, t = 2e-6, gap = 2e-6;
constexpr double area = 140e-6 * 200e-6;
constexpr double I = w * t * t * t / 12;
constexpr double k = 2 * 8 * E * I / (L * L * L);
constexpr double plateMass = rho * 200e-6 * 200e-6 * t;
constexpr double trussMass = rho * 10e-6 * 280e-6 * t;
constexpr double beamMass = rho * w * t * L;
constexpr double mass = plateMass + 2 * (trussMass / 9 + beamMass * (2 * 13 + 157) / 315.0);

inline double pullInVoltage() {
    return std::sqrt(8 * k * gap * gap * gap / (27 * eps0 * area));
}

// The plate's travel towards the electrode at bias v (m), by bisection below a third of the gap.
inline double travel(double v) {
    double lo = 0, hi = gap / 3;
    for (int i = 0; i < 200; ++i) {
        const double x = (lo + hi) / 2;
        (k * x < eps0 * area * v * v / (2 * (gap - x) * (gap - x)) ? lo : hi) = x;
    }
    return (lo + hi) / 2;
}

// The first resonance at bias v (Hz).
inline double resonance(double v) {
    const double x = travel(v);
    const double softening = eps0 * area * v * v / std::pow(gap - x, 3);
    return std::sqrt((k - softening) / mass) / (2 * pi);
}

} // namespace plate_actuator
