// The numerical routines of the lossy transmission line: interpolation weights, the special
// functions of its impulse responses, the straight-line test of its step control, and the
// convolution coefficients over the stored time points.
//
// A terminal waveform is taken as piecewise linear between the stored points; its convolution
// with an impulse response is then a weighted sum of the stored values, whose weights are
// divided differences of the twice-integrated response. Everything here is a pure computation.
#pragma once

// Lagrange weights at t over t1, t2, t3; false when two of the points coincide (and t is none
// of them).
bool quadratic_weights(double t, double t1, double t2, double t3, double weights[3]);
// Weights at t over t1, t2; false when t1 = t2.
bool linear_weights(double t, double t1, double t2, double weights[2]);

// The line through (t1, y1) and (t2, y2) integrated twice, from `other_lo` for the inner and
// from `lo` to `hi` for the outer integral; 0 when t1 = t2.
double twice_integrated_segment(double lo, double hi, double other_lo, double y1, double y2,
                                double t1, double t2);

// Modified Bessel functions of the first kind by polynomial approximations.
double bessel_i0(double x);
double bessel_i1(double x);
// I1(x) / x, computed directly; 1/2 at x = 0.
double bessel_i1_over_x(double x);
// Complementary error function for y >= 0 by a rational approximation.
double erfc_approximation(double y);

// The tail of the RLC line's propagation response at lag x (delay td): 0 before the delay.
double rlc_response(double x, double td, double alpha, double beta);

// True when the three points lie on a straight line within the tolerances, judged by the
// trapezoid areas under them.
bool straight_line(double x1, double y1, double x2, double y2, double x3, double y3, double rel,
                   double abs);

// The three first coefficients (for the interval from the newest stored point to the present
// time) and the three coefficient series, written at 1..n.
struct LineCoefficients {
    double first[3] = {0.0, 0.0, 0.0};
    double* series[3] = {nullptr, nullptr, nullptr};
};

// The RC line (c_over_r = C/R, rc_length = R C length^2) at time t over time_points[0..n].
void rc_coefficients(LineCoefficients& out, const double* time_points, int n, double c_over_r,
                     double rc_length, double t, double chop);
// The RLC line (delay td) at time t; returns the auxiliary index, the last stored point at least
// td before t (0 while t <= td). The second and third series are written only up to it.
int rlc_coefficients(LineCoefficients& out, const double* time_points, int n, double td,
                     double alpha, double beta, double t, double chop);
