/*
 * Carlson's R_F is the one integral computed here by iteration. The complete and incomplete
 * integrals turn modulus and angle into its three arguments and scale what comes back, and the
 * incomplete one adds the complete one for angles beyond a half turn. A failure status passes
 * straight up, and a result is stored once nothing more can fail. The derivative routines stand
 * apart: they share just the machine precision with the integrals, and they keep no state between
 * calls.
 */
#include "simulator/devices/mems/elliptic.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double machine_eps = 2.220446049250313e-16;
// Five times the smallest normal double, and below it a fifth of the largest, so the sums and
// products of the iteration neither underflow nor overflow.
constexpr double lower_limit = 1.1125369292536007e-307;
constexpr double upper_limit = 3.5953862697246315e307;
constexpr double rf_tolerance = 0.001;
constexpr double pi = 3.141592653589793;

} // namespace

double max3(double a, double b, double c) {
    return std::max(a, std::max(b, c));
}

int elliptic_rf(EllipticResult* out, double x, double y, double z) {
    // A NaN never meets the convergence test below.
    if (std::isnan(x) || std::isnan(y) || std::isnan(z)) return -1;
    if (x < 0.0 || y < 0.0 || z < 0.0) return -1;
    // At most one argument may be zero, as the integral diverges when two vanish.
    if (x + y < lower_limit || x + z < lower_limit || y + z < lower_limit) return -1;
    if (!(max3(x, y, z) < upper_limit)) return -1;
    double mu, dx, dy, dz;
    // Adding lambda and dividing by four leaves R_F unchanged while the distance of each argument
    // from the mean shrinks fourfold, so the loop ends after a few passes.
    for (;;) {
        mu = (x + y + z) / 3.0;
        dx = 2.0 - (mu + x) / mu;
        dy = 2.0 - (mu + y) / mu;
        dz = 2.0 - (mu + z) / mu;
        if (max3(std::fabs(dx), std::fabs(dy), std::fabs(dz)) < rf_tolerance) break;
        const double sx = std::sqrt(x), sy = std::sqrt(y), sz = std::sqrt(z);
        const double lambda = sx * (sy + sz) + sy * sz;
        x = (x + lambda) / 4.0;
        y = (y + lambda) / 4.0;
        z = (z + lambda) / 4.0;
    }
    // The deviations sum to zero, so two symmetric products are enough for the closing series.
    const double e2 = dx * dy - dz * dz;
    const double e3 = dx * dy * dz;
    const double s = 1.0 + (e2 / 24.0 - 0.1 - 3.0 * e3 / 44.0) * e2 + e3 / 14.0;
    out->val = s / std::sqrt(mu);
    out->err = machine_eps * std::fabs(out->val);
    return 0;
}

int elliptic_k(EllipticResult* out, double k) {
    const double k2 = k * k;
    if (!(k2 < 1.0)) return -1;
    // Close to modulus 1 a logarithmic fit takes over: K grows like ln 4 - ln(1 - k2) / 2.
    if (k2 >= 1.0 - std::sqrt(machine_eps)) {
        const double y = 1.0 - k2;
        const double a = 1.38629436112 + y * (0.09666344259 + 0.03590092383 * y);
        const double b = 0.5 + y * (0.12498593597 + 0.06880248576 * y);
        out->val = a - std::log(y) * b;
        out->err = 2.0 * machine_eps * out->val;
        return 0;
    }
    EllipticResult rf;
    const int status = elliptic_rf(&rf, 0.0, 1.0 - k2, 1.0);
    if (status) return status;
    out->val = rf.val;
    out->err = rf.err + 0.5 * machine_eps / (1.0 - k2);
    return 0;
}

int elliptic_f(EllipticResult* out, double phi, double k) {
    // The nearest multiple of pi is split off: phi = 2 gives n = 1 and a remainder of -1.14. Each
    // multiple adds 2K below.
    const double n = std::floor(phi / pi + 0.5);
    const double s = std::sin(phi - n * pi);
    const double s2 = s * s;
    EllipticResult rf;
    if (int status = elliptic_rf(&rf, 1.0 - s2, 1.0 - s2 * k * k, 1.0)) return status;
    EllipticResult result;
    result.val = s * rf.val;
    result.err = std::fabs(s * rf.err) + machine_eps * std::fabs(result.val);
    if (n != 0.0) {
        EllipticResult complete;
        if (int status = elliptic_k(&complete, k)) return status;
        result.val += 2.0 * n * complete.val;
        result.err += 2.0 * std::fabs(n) * complete.err;
    }
    *out = result;
    return 0;
}

void numeric_deriv_step(const DerivFunction& f, double x, double h, double* result,
                        double* round_off, double* truncation) {
    const double fm1 = f.function(x - h, f.user_data);
    const double fp1 = f.function(x + h, f.user_data);
    const double fmh = f.function(x - h / 2.0, f.user_data);
    const double fph = f.function(x + h / 2.0, f.user_data);
    // Three-point and five-point differences, still multiplied by h; their gap serves as the
    // truncation error. h must be positive.
    const double r3 = (fp1 - fm1) / 2.0;
    const double r5 = (4.0 / 3.0) * (fph - fmh) - r3 / 3.0;
    const double e3 = (std::fabs(fp1) + std::fabs(fm1)) * machine_eps;
    const double e5 = 2.0 * (std::fabs(fph) + std::fabs(fmh)) * machine_eps + e3;
    const double dy =
        std::max(std::fabs(r3 / h), std::fabs(r5 / h)) * (std::fabs(x) / h) * machine_eps;
    *result = r5 / h;
    *truncation = std::fabs((r5 - r3) / h);
    *round_off = std::fabs(e5 / h) + dy;
}

int numeric_deriv(const DerivFunction& f, double* result, double* error, double x, double h) {
    double r0, round_off, truncation;
    numeric_deriv_step(f, x, h, &r0, &round_off, &truncation);
    double total = round_off + truncation;
    if (round_off < truncation && round_off > 0.0 && truncation > 0.0) {
        // Round-off goes as 1/h and truncation as h squared, so their sum is least here: 1e-12
        // against 5e-4 gives 0.001 h.
        const double h_opt = h * std::pow(round_off / (2.0 * truncation), 1.0 / 3.0);
        double r_opt, round_opt, trunc_opt;
        numeric_deriv_step(f, x, h_opt, &r_opt, &round_opt, &trunc_opt);
        const double total_opt = round_opt + trunc_opt;
        if (total_opt < total && std::fabs(r_opt - r0) < 4.0 * total) {
            r0 = r_opt;
            total = total_opt;
        }
    }
    *result = r0;
    *error = total;
    return 0;
}
