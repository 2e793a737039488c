// What the distortion slots of the semiconductor kinds share: the value of a response across a
// branch, the stamping of a distortion current, and Taylor coefficients from derivative records.
#pragma once

#include <complex>

#include "simulator/core/analyses/disto.h"
#include "simulator/core/records.h"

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

// A derivative record of a function of the first (p), second (q) or third (r) variable alone,
// from its value and its first three derivatives.
DerivRecord deriv_of(int variable, double value, double d1, double d2, double d3);

} // namespace semiconductor
