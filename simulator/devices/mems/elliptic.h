// Small numerical routines of the electrostatic transducers: Carlson's symmetric integral R_F,
// the complete and incomplete elliptic integrals of the first kind built on it, and a
// central-difference derivative with an error estimate.
//
// The value routines write a (value, absolute error) pair and return 0, or -1 on a domain error
// with the pair left as it was; none of them prints anything.
#pragma once

struct EllipticResult {
    double val = 0.0;
    double err = 0.0;
};

struct DerivFunction {
    double (*function)(double x, void* user_data) = nullptr;
    void* user_data = nullptr;
};

double max3(double a, double b, double c);

int elliptic_rf(EllipticResult* out, double x, double y, double z);
// K(k), the complete integral of modulus k.
int elliptic_k(EllipticResult* out, double k);
// F(phi, k).
int elliptic_f(EllipticResult* out, double phi, double k);

// One central-difference evaluation at step h.
void numeric_deriv_step(const DerivFunction& f, double x, double h, double* result,
                        double* round_off, double* truncation);
// The derivative at x from a first step h, retried once at the step that balances round-off
// against truncation when that promises a smaller error. Always 0.
int numeric_deriv(const DerivFunction& f, double* result, double* error, double x, double h);
