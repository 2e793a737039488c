/*
 * Computes the weights with which stored samples enter the convolution integrals of a lossy line,
 * plus interpolation and special-function helpers. Both coefficient routines walk the stored times
 * from newest to oldest, evaluate integrated responses at each lag, turn neighbouring values into
 * a slope and store the change of slope. rc_coefficients uses the closed forms in RcResponses,
 * whereas rlc_coefficients integrates two of its responses piecewise and starts those at the
 * delay. Nothing is kept between calls, and the caller supplies the series arrays. Both need t
 * later than time_points[n] and strictly increasing times, because they divide by those gaps.
 */
#include "simulator/devices/linear/ltra_convolution.h"

#include <cmath>

namespace {

constexpr double pi = 3.141592653589793;

// Polynomials of the Bessel approximations: below 3.75 in (x/3.75)^2, above in 3.75/|x|.
double i0_small(double t2) {
    return 1.0 +
           t2 * (3.5156229 +
                 t2 * (3.0899424 +
                       t2 * (1.2067492 + t2 * (0.2659732 + t2 * (0.0360768 + t2 * 0.0045813)))));
}

// I1(x)/x is even, so a polynomial in t2 alone covers both signs, and its constant 0.5 is the
// limit at x = 0, where a plain division would be 0/0.
double i1_over_x_small(double t2) {
    return 0.5 +
           t2 *
               (0.87890594 +
                t2 * (0.51498869 +
                      t2 * (0.15084934 + t2 * (0.02658733 + t2 * (0.00301532 + t2 * 0.00032411)))));
}

double i0_large(double u) {
    return 0.39894228 +
           u * (0.01328592 +
                u * (0.00225319 +
                     u * (-0.00157565 +
                          u * (0.00916281 +
                               u * (-0.02057706 +
                                    u * (0.02635537 + u * (-0.01647633 + u * 0.00392377)))))));
}

double i1_large(double u) {
    return 0.39894228 +
           u * (-0.03988024 +
                u * (-0.00362018 +
                     u * (0.00163801 +
                          u * (-0.01031555 +
                               u * (0.02282967 +
                                    u * (-0.02895312 + u * (0.01787654 - u * 0.00420059)))))));
}

// e^-|x| I0(x) and e^-|x| I1(x) / x: the responses multiply the Bessel functions by decaying
// exponentials, and the scaled forms keep large arguments from overflowing.
double i0_scaled(double x) {
    const double a = std::fabs(x);
    if (a < 3.75) return std::exp(-a) * i0_small((a / 3.75) * (a / 3.75));
    // The e^a of the large-argument form has cancelled against e^-a, so no exponential is
    // evaluated: x = 1000 gives about 0.0126.
    return i0_large(3.75 / a) / std::sqrt(a);
}

double i1_over_x_scaled(double x) {
    const double a = std::fabs(x);
    if (a < 3.75) return std::exp(-a) * i1_over_x_small((a / 3.75) * (a / 3.75));
    return i1_large(3.75 / a) / (std::sqrt(a) * a);
}

// The twice-integrated h1 response of the RLC line.
double rlc_h1_integral(double x, double beta) {
    if (x == 0.0) return 0.0;
    const double z = beta * x;
    // The scaled terms carry e^-|z|, and this factor turns them into e^-z (I0(z) + I1(z)); for z
    // >= 0 it is 1. With beta = 0 the sum is exactly 1, so the result is 0 at every lag.
    const double sum = std::exp(std::fabs(z) - z) * (i0_scaled(z) + z * i1_over_x_scaled(z));
    return x * sum - x;
}

// The propagation response tail h2 of the RLC line, from the delay on.
double rlc_h2(double x, double td, double alpha, double beta) {
    if (alpha == 0.0 || x < td) return 0.0;
    // At x = td the root is 0 and I1(z)/z is 1/2, so the tail starts at the finite value alpha^2
    // td e^(-beta td) / 2.
    const double z = x > td ? alpha * std::sqrt(x * x - td * td) : 0.0;
    // The exponents are combined before exp is taken, so a large |z| can cancel against beta x
    // instead of overflowing by itself.
    return alpha * alpha * td * std::exp(std::fabs(z) - beta * x) * i1_over_x_scaled(z);
}

// The once-integrated response h3 of the RLC line's admittance times its propagation.
double rlc_h3(double x, double td, double alpha, double beta) {
    if (beta == 0.0 || !(x > td)) return 0.0;
    const double z = alpha * std::sqrt(x * x - td * td);
    // Subtracting the first term's own value at x = td makes the response start from 0 at the
    // delay; rlc_coefficients relies on this when it sets first[2] to h3_now / 2.
    return std::exp(std::fabs(z) - beta * x) * i0_scaled(z) - std::exp(-beta * td);
}

// The twice-integrated responses of the RC line: admittance, propagation and their product.
struct RcResponses {
    double c_over_r, rc_length;

    double h1(double x) const { return std::sqrt(4.0 * c_over_r * x / pi); }
    double h2(double x) const {
        // Lag 0 would divide by zero in u; 0 is the limit of the expression there, and likewise in
        // h3.
        if (x == 0.0) return 0.0;
        const double u = rc_length / (4.0 * x);
        return (x + rc_length / 2.0) * e(u) - std::sqrt(x * rc_length / pi) * std::exp(-u);
    }
    double h3(double x) const {
        if (x == 0.0) return 0.0;
        const double u = rc_length / (4.0 * x);
        return std::sqrt(c_over_r) *
               (2.0 * std::sqrt(x / pi) * std::exp(-u) - std::sqrt(rc_length) * e(u));
    }
    // The index follows the order of LineCoefficients::first and series, which lets
    // rc_coefficients treat the three responses in one loop.
    double operator()(int which, double x) const {
        return which == 0 ? h1(x) : which == 1 ? h2(x) : h3(x);
    }
    // From u = 100 on the argument is at least 10 and erfc is below 1e-44, so very short lags take
    // 0 without evaluating it.
    static double e(double u) { return u >= 100.0 ? 0.0 : erfc_approximation(std::sqrt(u)); }
};

} // namespace

bool quadratic_weights(double t, double t1, double t2, double t3, double weights[3]) {
    // Exact hits are tested before coinciding points, so t = t1 = t2 still succeeds with weights
    // 1, 0, 0. On a false return the weights are left unwritten.
    if (t == t1) {
        weights[0] = 1.0, weights[1] = 0.0, weights[2] = 0.0;
    } else if (t == t2) {
        weights[0] = 0.0, weights[1] = 1.0, weights[2] = 0.0;
    } else if (t == t3) {
        weights[0] = 0.0, weights[1] = 0.0, weights[2] = 1.0;
    } else {
        if (t2 == t1 || t3 == t2 || t1 == t3) return false;
        // The weights sum to 1 and also extrapolate: t = 3 over the points 0, 1, 2 gives 1, -3, 3.
        weights[0] = (t - t2) * (t - t3) / ((t1 - t2) * (t1 - t3));
        weights[1] = (t - t1) * (t - t3) / ((t2 - t1) * (t2 - t3));
        weights[2] = (t - t1) * (t - t2) / ((t3 - t1) * (t3 - t2));
    }
    return true;
}

bool linear_weights(double t, double t1, double t2, double weights[2]) {
    // Coincidence is tested first here, so t1 = t2 fails even when t equals both.
    if (t2 == t1) return false;
    if (t == t1) {
        weights[0] = 1.0, weights[1] = 0.0;
    } else if (t == t2) {
        weights[0] = 0.0, weights[1] = 1.0;
    } else {
        weights[1] = (t - t1) / (t2 - t1);
        weights[0] = 1.0 - weights[1];
    }
    return true;
}

double twice_integrated_segment(double lo, double hi, double other_lo, double y1, double y2,
                                double t1, double t2) {
    if (t2 == t1) return 0.0;
    const double m = (y2 - y1) / (t2 - t1);
    auto square = [](double v) { return v * v; };
    auto cube = [](double v) { return v * v * v; };
    // With the line written as y1 + m (s - t1), the inner integral from other_lo gives a square
    // and the outer one a cube. For y = x on 0..1 with all lower limits 0, the result is 1/6.
    return 0.5 * (y1 * (square(hi - other_lo) - square(lo - other_lo)) +
                  m * ((cube(hi - t1) - cube(lo - t1)) / 3.0 - (hi - lo) * square(other_lo - t1)));
}

double bessel_i0(double x) {
    const double a = std::fabs(x);
    if (a < 3.75) return i0_small((a / 3.75) * (a / 3.75));
    return std::exp(a) / std::sqrt(a) * i0_large(3.75 / a);
}

double bessel_i1(double x) {
    const double a = std::fabs(x);
    if (a < 3.75) return x * i1_over_x_small((a / 3.75) * (a / 3.75));
    // The large form is computed from |x|, so the sign of this odd function is restored
    // afterwards; the small branch gets it from the factor x.
    const double value = std::exp(a) / std::sqrt(a) * i1_large(3.75 / a);
    return x < 0.0 ? -value : value;
}

double bessel_i1_over_x(double x) {
    const double a = std::fabs(x);
    if (a < 3.75) return i1_over_x_small((a / 3.75) * (a / 3.75));
    return std::exp(a) / (std::sqrt(a) * a) * i1_large(3.75 / a);
}

double erfc_approximation(double y) {
    const double t = 1.0 / (1.0 + 0.3275911 * y);
    // At y = 0, t is 1 and the coefficients sum to 1 within about 1e-9, matching erfc(0).
    const double poly =
        t * (0.254829592 +
             t * (-0.284496736 + t * (1.421413741 + t * (-1.453152027 + t * 1.061405429))));
    return poly * std::exp(-y * y);
}

double rlc_response(double x, double td, double alpha, double beta) {
    return rlc_h2(x, td, alpha, beta);
}

bool straight_line(double x1, double y1, double x2, double y2, double x3, double y3, double rel,
                   double abs) {
    const double a12 = std::fabs(x2 - x1) * (std::fabs(y1) + std::fabs(y2)) / 2.0;
    const double a23 = std::fabs(x3 - x2) * (std::fabs(y2) + std::fabs(y3)) / 2.0;
    const double a13 = std::fabs(x3 - x1) * (std::fabs(y1) + std::fabs(y3)) / 2.0;
    // On a straight line the outer trapezoid equals the two inner ones: (0,0), (1,1), (2,2) give 2
    // = 0.5 + 1.5. Raising the middle value to 1.5 leaves a difference of 0.5. The comparison is
    // strict, so a true result needs a positive tolerance.
    return std::fabs(a13 - a12 - a23) < rel * (a12 + a23) + abs;
}

void rc_coefficients(LineCoefficients& out, const double* time_points, int n, double c_over_r,
                     double rc_length, double t, double chop) {
    const RcResponses h{c_over_r, rc_length};
    const double x0 = t - time_points[n];
    double previous_s[3], previous_h[3];
    bool stopped[3] = {false, false, false};
    for (int i = 0; i < 3; i++) {
        previous_h[i] = h(i, x0);
        // The integrated responses are 0 at lag 0, so value over lag is already the slope of the
        // newest interval.
        out.first[i] = previous_h[i] / x0;
        previous_s[i] = out.first[i];
    }
    for (int k = n; k >= 1; k--) {
        const double lag = t - time_points[k - 1];
        const double step = time_points[k] - time_points[k - 1];
        for (int i = 0; i < 3; i++) {
            if (stopped[i]) {
                out.series[i][k] = 0.0;
                continue;
            }
            const double value = h(i, lag);
            const double s = (value - previous_h[i]) / step;
            // Each stored coefficient is the slope of this interval minus that of the next newer
            // one. With h1(x) = sqrt(x), times 0 and 3 and t = 4, first is 1, the slope is (2 - 1)
            // / 3 and series[0][1] is -2/3.
            out.series[i][k] = s - previous_s[i];
            previous_s[i] = s;
            previous_h[i] = value;
            // The coefficient that falls below the threshold is itself kept; the older entries
            // become 0 and their responses are no longer evaluated.
            if (std::fabs(out.series[i][k]) < std::fabs(out.first[i] * chop)) stopped[i] = true;
        }
    }
}

int rlc_coefficients(LineCoefficients& out, const double* time_points, int n, double td,
                     double alpha, double beta, double t, double chop) {
    int aux = 0;
    if (td == 0.0) {
        aux = n;
    } else if (t - td > 0.0) {
        for (int i = n; i >= 0; i--) {
            const double lag = t - time_points[i];
            if (lag == td) {
                // A lag of exactly td would make the first delayed interval empty and lag - td a
                // zero divisor, so the next older point is taken. For times 0, 1, 2, 3 and t = 4,
                // td = 2 gives 1, while td = 1.5 gives 2.
                aux = i > 0 ? i - 1 : 0;
                break;
            }
            if (lag > td) {
                aux = i;
                break;
            }
        }
    }

    const double x0 = t - time_points[n];
    double h1_previous = rlc_h1_integral(x0, beta);
    out.first[0] = h1_previous / x0;
    double s_previous = out.first[0];

    // The h2 and h3 series start at the delay: the first interval runs from td to the lag of the
    // auxiliary point, where the delayed value stands at its lower end.
    double lag_before = td, lag = td;
    double h2_before = rlc_h2(td, td, alpha, beta), h2_now = h2_before;
    double w_previous = 0.0, h3_now = 0.0, v_previous = 0.0;
    out.first[1] = out.first[2] = 0.0;
    if (aux > 0) {
        lag = t - time_points[aux];
        h2_now = rlc_h2(lag, td, alpha, beta);
        out.first[1] =
            twice_integrated_segment(td, lag, td, h2_before, h2_now, td, lag) / (lag - td);
        h3_now = rlc_h3(lag, td, alpha, beta);
        // This is the trapezoid from 0 at td to h3_now at lag, divided by its width lag - td.
        out.first[2] = h3_now / 2.0;
        w_previous = out.first[1];
        v_previous = out.first[2];
    }

    bool stopped[3] = {false, aux == 0, aux == 0};
    for (int k = n; k >= 1; k--) {
        const double next_lag = t - time_points[k - 1];
        const double step = time_points[k] - time_points[k - 1];
        if (stopped[0]) {
            out.series[0][k] = 0.0;
        } else {
            const double value = rlc_h1_integral(next_lag, beta);
            const double s = (value - h1_previous) / step;
            out.series[0][k] = s - s_previous;
            s_previous = s;
            h1_previous = value;
            if (std::fabs(out.series[0][k]) <= std::fabs(out.first[0] * chop)) stopped[0] = true;
        }
        // Until k reaches aux, lag and lag_before keep the values set for the auxiliary point, and
        // the entries above aux stay untouched, so callers must not read them.
        if (k > aux) continue;
        if (stopped[1]) {
            out.series[1][k] = 0.0;
        } else {
            const double h2_next = rlc_h2(next_lag, td, alpha, beta);
            const double w =
                twice_integrated_segment(lag, next_lag, lag, h2_now, h2_next, lag, next_lag) / step;
            double coefficient = w - w_previous;
            // Each segment's inner integral restarts at its own lower end, so the area gathered
            // over the previous segment has to be added to the slope difference.
            if (lag != lag_before) coefficient += (lag - lag_before) * (h2_before + h2_now) / 2.0;
            out.series[1][k] = coefficient;
            w_previous = w;
            h2_before = h2_now;
            h2_now = h2_next;
            if (std::fabs(coefficient) <= std::fabs(out.first[1] * chop)) stopped[1] = true;
        }
        if (stopped[2]) {
            out.series[2][k] = 0.0;
        } else {
            const double h3_next = rlc_h3(next_lag, td, alpha, beta);
            // h3 is already integrated once, so a single trapezoid per segment completes the
            // second integration.
            const double v = (next_lag - lag) * (h3_now + h3_next) / 2.0 / step;
            out.series[2][k] = v - v_previous;
            v_previous = v;
            h3_now = h3_next;
            if (std::fabs(out.series[2][k]) <= std::fabs(out.first[2] * chop)) stopped[2] = true;
        }
        // Both lags advance even after a series has stopped, and only after the h2 and h3 steps
        // have used the old pair.
        lag_before = lag;
        lag = next_lag;
    }
    return aux;
}
