// What the distortion slots of the semiconductor kinds share: the value of a response across a
// branch, the stamping of a distortion current, and Taylor coefficients from derivative records.
#pragma once

#include <complex>

#include "simulator/core/analyses/disto.h"
#include "simulator/core/records.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

namespace semiconductor {

using Complex = std::complex<double>;

// The response's value across the branch from node a to node b.
inline Complex response_at(const DistoResponse& response, int a, int b) {
    const auto ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
    return {response.real[ia] - response.real[ib], response.imag[ia] - response.imag[ib]};
}

// A distortion current leaving node `leaves` and entering node `enters`.
inline void disto_stamp(CircuitRecord* circuit, int leaves, int enters, Complex current) {
    circuit->rhs[static_cast<size_t>(leaves)] -= current.real();
    circuit->irhs[static_cast<size_t>(leaves)] -= current.imag();
    circuit->rhs[static_cast<size_t>(enters)] += current.real();
    circuit->irhs[static_cast<size_t>(enters)] += current.imag();
}

// The current j omega Q of a distortion charge at the product's angular frequency.
inline Complex charge_current(double omega, Complex charge) {
    return {-omega * charge.imag(), omega * charge.real()};
}

// A derivative record of a constant.
inline DerivRecord deriv_constant(double value) {
    DerivRecord d{};
    d.value = value;
    return d;
}

// Second- and third-order Taylor coefficients of a branch in up to three variables, in the order
// of the core's kernels: x2, y2, z2, xy, yz, xz, x3, y3, z3, x2y, x2z, xy2, y2z, xz2, yz2, xyz.
struct Kernel16 {
    double c[16];
};

// Values of the three controlling variables in one response.
struct Triple {
    Complex x, y, z;
};

// The product of the mode for a branch in three variables, from the f1 (a), f2 (b, conjugated by
// the caller where the mode wants it), 2 f1 (c) and f1 - f2 (d) values.
Complex disto_product3(int mode, const Kernel16& k, const Triple& a, const Triple& b,
                       const Triple& c, const Triple& d);

// The same for one variable with coefficients c2, c3; x2 as the mode wants it (conjugated for
// the difference products).
Complex disto_product1(int mode, double c2, double c3, Complex x1, Complex x2, Complex x11,
                       Complex x12);

// The controlling voltages of a FET in one response: x = gate-source, z = drain-source and
// y = gate-drain, all at the internal nodes.
struct FetValues {
    Complex x, z, y;
    Triple xz() const { return {x, z, 0.0}; }
    Triple xy() const { return {x, y, 0.0}; }
};

// The responses a product of the mode reads: f1, f2 (conjugated for the difference products),
// 2 f1 and f1 - f2; zero where the analysis has not solved them.
struct FetResponses {
    FetValues f1, f2, f11, f12;
};
FetResponses fet_responses(int mode, const DistoJob& job, const FetNodes& nodes);

// A derivative record of a function of the first (p), second (q) or third (r) variable alone,
// from its value and its first three derivatives.
DerivRecord deriv_of(int variable, double value, double d1, double d2, double d3);

} // namespace semiconductor
