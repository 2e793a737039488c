/*
 * Fits polynomials through small windows of old points and evaluates them, to move data onto
 * another scale or to take its derivative. ft_polyfit solves one window, poly_eval and poly_deriv
 * work on its coefficients (lowest power first), and fill_interval writes the new points that fall
 * to a window. ft_interpolate slides the window along the old scale for cx_interpolate and
 * linearize_vector; cx_deriv slides its own and evaluates at the old points themselves. Failures
 * are reported on the error stream, and interpolation then gives no result, while cx_deriv goes on
 * to the next window.
 */
#include "simulator/output/interpolation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "simulator/output/output_services.h"
#include "simulator/output/vectors.h"

namespace {

// The real values of a scale vector; none for a complex one.
const std::vector<double>* real_scale(const PlotRecord* plot) {
    if (!plot || !plot->scale || !plot->scale->is_real()) return nullptr;
    return &plot->scale->real_data;
}

// A scale is monotonic when every step rises, or every step does not.
bool monotonic(const std::vector<double>& scale) {
    if (scale.size() < 2) return true;
    // The first step sets the direction and equal neighbours count as not rising, so 3, 2, 2, 1
    // passes while 1, 2, 2, 3 does not.
    const bool rising = scale[1] > scale[0];
    for (size_t i = 1; i + 1 < scale.size(); i++)
        if ((scale[i + 1] > scale[i]) != rising) return false;
    return true;
}

int degree_setting(const char* variable, int fallback) {
    return out_integer(variable).value_or(fallback);
}

// The fit of the window of degree + 1 old points that starts at `first` (or, with `from_end`,
// ends at it), lowering the degree while it fails; false after `message` when even degree 1
// fails.
bool window_fit(const double* scale, const double* data, int first, bool from_end,
                double* coefficients, int& degree, double* workspace, const char* message) {
    for (;;) {
        // Worked out anew for each degree, so that the fixed end stays put: with from_end and
        // first 5, degree 2 takes points 3 to 5 and degree 1 takes points 4 and 5.
        const int start = from_end ? first - degree : first;
        if (ft_polyfit(scale + start, data + start, coefficients, degree, workspace)) return true;
        if (degree <= 1) {
            std::fputs(message, err_stream());
            return false;
        }
        // This is the caller's variable, so the lowered degree holds for the windows after this
        // one too.
        degree--;
    }
}

} // namespace

int ft_polyfit(const double* x, const double* y, double* coefficients, int degree,
               double* workspace) {
    const int n = degree + 1;
    // The workspace holds the n by n matrix and then the right side, so it needs (degree + 1) *
    // (degree + 2) values.
    double* matrix = workspace;
    double* rhs = workspace + n * n;
    auto at = [&](int row, int column) -> double& { return matrix[row * n + column]; };
    for (int i = 0; i < n; i++)
        coefficients[i] = 0.0;
    for (int i = 0; i < n * n; i++)
        matrix[i] = 0.0;
    for (int j = 0; j < n; j++)
        rhs[j] = y[j];
    for (int j = 0; j < n; j++) {
        double power = 1.0;
        for (int k = 0; k < n; k++) {
            // Row j holds the powers of x[j], so that solving gives the polynomial through all n
            // points; x = 3 at degree 2 gives 1, 3, 9.
            at(j, k) = power;
            power *= x[j];
        }
    }
    for (int j = 0; j < n; j++) {
        // Swapping in the column's largest entry limits rounding errors and gets past a zero on
        // the diagonal. When no nonzero entry is left, as with a repeated x, the fit is refused
        // and the coefficients stay zero.
        int pivot = j;
        for (int row = j + 1; row < n; row++)
            if (std::fabs(at(row, j)) > std::fabs(at(pivot, j))) pivot = row;
        if (pivot != j) {
            for (int k = 0; k < n; k++)
                std::swap(at(j, k), at(pivot, k));
            std::swap(rhs[j], rhs[pivot]);
        }
        if (at(j, j) == 0.0) return 0;
        for (int k = j + 1; k < n; k++) {
            const double f = at(k, j) / at(j, j);
            for (int column = 0; column < n; column++)
                at(k, column) -= f * at(j, column);
            rhs[k] -= f * rhs[j];
        }
    }
    for (int j = n - 1; j > 0; j--)
        for (int k = j - 1; k >= 0; k--) {
            const double f = at(k, j) / at(j, j);
            for (int column = 0; column < n; column++)
                at(k, column) -= f * at(j, column);
            rhs[k] -= f * rhs[j];
        }
    for (int j = 0; j < n; j++)
        coefficients[j] = rhs[j] / at(j, j);
    for (int j = 0; j < n; j++) {
        const double p = poly_eval(x[j], coefficients, degree);
        const double e = std::fabs(p - y[j]);
        // The solution is checked against its own points. The error may be at most 0.001 and at
        // most a thousandth of the value, which counts as no less than 0.001: near 5 the limit is
        // 0.001, near 0.01 it is 0.00001, and at 0 it is 0.000001.
        if (e > 0.001 || e / std::max(std::fabs(p), 0.001) > 0.001) return 0;
    }
    return 1;
}

double poly_eval(double x, const double* coefficients, int degree) {
    if (!coefficients) return 0.0;
    double result = 0.0;
    // Horner's scheme from the highest power down: coefficients 1, 2, 3 at x = 2 go through 3 and
    // 8 to 17.
    for (int k = degree; k >= 0; k--)
        result = result * x + coefficients[k];
    return result;
}

void poly_deriv(double* coefficients, int degree) {
    // Works in place and must go upwards, since entry k needs entry k + 1 before that is replaced.
    // 1, 2, 3 becomes 2, 6 with the old 3 left behind, so the result has to be evaluated at degree
    // - 1.
    for (int k = 0; k < degree; k++)
        coefficients[k] = (k + 1) * coefficients[k + 1];
}

int fill_interval(const double* coefficients, int degree, double* new_data, int last,
                  const double* new_scale, int new_length, double limit, int direction) {
    // Multiplying by direction turns the comparison round for a falling scale. There is no lower
    // bound, so new points ahead of the first old one are extrapolated from the first window. The
    // returned index lets the next window carry on where this one stopped.
    for (int k = last + 1; k < new_length && direction * new_scale[k] <= direction * limit; k++) {
        new_data[k] = poly_eval(new_scale[k], coefficients, degree);
        last = k;
    }
    return last;
}

int ft_interpolate(int degree, const double* data, double* new_data, const double* old_scale,
                   int old_length, const double* new_scale, int new_length) {
    if (old_length < 2 || new_length < 2) {
        std::fputs("Error: lengths too small to interpolate.\n", err_stream());
        return 0;
    }
    if (degree < 1 || degree >= old_length) {
        std::fprintf(err_stream(), "Error: degree is %d, can't interpolate.\n", degree);
        return 0;
    }
    const int direction = old_scale[0] > old_scale[1] ? -1 : 1;
    // The fits run on the values scaled by a power of two to a largest size of 1 to 2, which is
    // exact: values near the range of a double then fit as values near 1 do, their polynomials'
    // coefficients staying numbers and the test of the fit measuring against their own size.
    double largest = 0.0;
    for (int k = 0; k < old_length; k++)
        largest = std::max(largest, std::fabs(data[k]));
    // Data whose largest size is 1000 give exponent 9 and are divided by 512, which makes that
    // largest about 1.95. All-zero or infinite data keep exponent 0.
    const int exponent = largest > 0.0 && std::isfinite(largest) ? std::ilogb(largest) : 0;
    std::vector<double> scaled(data, data + old_length);
    for (double& value : scaled)
        value = std::ldexp(value, -exponent);
    data = scaled.data();
    std::vector<double> workspace(static_cast<size_t>((degree + 1) * (degree + 2)));
    std::vector<double> coefficients(static_cast<size_t>(degree + 1));
    if (!window_fit(old_scale, data, 0, false, coefficients.data(), degree, workspace.data(),
                    "ft_interpolate: Internal Error.\n"))
        return 0;
    // The first window covers the new points up to its last old point, so that no stretch of
    // the new scale is filled from a window lying wholly beyond it.
    int last = -1;
    for (int i = 0; i <= degree; i++)
        last = fill_interval(coefficients.data(), degree, new_data, last, new_scale, new_length,
                             old_scale[i], direction);
    // Each later window ends at old point i; a lowered degree keeps the newest points.
    for (int i = degree + 1; i < old_length; i++) {
        if (!window_fit(old_scale, data, i, true, coefficients.data(), degree, workspace.data(),
                        "interpolate: Internal Error.\n"))
            return 0;
        // Adds just the new points between old points i - 1 and i. With degree 2 and five old
        // points, the first window serves up to point 2, window 1 to 3 up to point 3, and window 2
        // to 4 up to point 4.
        last = fill_interval(coefficients.data(), degree, new_data, last, new_scale, new_length,
                             old_scale[i], direction);
    }
    for (int k = 0; k <= last; k++)
        new_data[k] = std::ldexp(new_data[k], exponent);
    // New points past the last old one are not extrapolated: the final one takes the last old
    // value, and those before it keep what the caller put in new_data, which is zeros for the
    // callers here.
    if (last < new_length - 1)
        new_data[new_length - 1] = std::ldexp(data[old_length - 1], exponent);
    return 1;
}

std::optional<VectorValues> cx_interpolate(const VectorSpan& data, const FunctionPlots* plots) {
    const int length = data.length();
    const int grouping = plots && plots->grouping ? plots->grouping : length;
    if (!plots || !plots->argument_plot || !plots->current || !plots->argument_plot->scale ||
        !plots->current->scale) {
        std::fputs("Internal error: cx_interpolate: bad scale\n", err_stream());
        return std::nullopt;
    }
    const std::vector<double>* new_scale = real_scale(plots->current);
    if (!new_scale) {
        std::fputs("Error: new scale has complex data\n", err_stream());
        return std::nullopt;
    }
    const std::vector<double>* old_scale = real_scale(plots->argument_plot);
    if (!old_scale) {
        std::fputs("Error: old scale has complex data\n", err_stream());
        return std::nullopt;
    }
    const int new_length = static_cast<int>(new_scale->size());
    // Runs of a multi-dimensional argument are laid onto the new scale at their own offsets, so
    // that scale must be as long as the argument.
    if (length != static_cast<int>(old_scale->size()) ||
        (grouping != length && new_length != length)) {
        std::fputs("Error: lengths don't match\n", err_stream());
        return std::nullopt;
    }
    if (data.type != data_real) {
        std::fputs("Error: argument has complex data\n", err_stream());
        return std::nullopt;
    }
    if (!monotonic(*old_scale)) {
        std::fputs("Error: old scale not monotonic\n", err_stream());
        return std::nullopt;
    }
    if (!monotonic(*new_scale)) {
        std::fputs("Error: new scale not monotonic\n", err_stream());
        return std::nullopt;
    }
    const int degree = degree_setting("polydegree", 1);
    VectorValues result;
    result.type = data_real;
    result.real.assign(static_cast<size_t>(new_length), 0.0);
    if (grouping == length) {
        if (!ft_interpolate(degree, data.real.data(), result.real.data(), old_scale->data(), length,
                            new_scale->data(), new_length))
            return std::nullopt;
        return result;
    }
    // Each run is fitted by itself against the same stretch of both scales: length 6 with grouping
    // 3 gives runs at 0 and 3. An incomplete run at the end keeps the zeros assigned above.
    for (int b = 0; b + grouping <= length; b += grouping)
        if (!ft_interpolate(degree, data.real.data() + b, result.real.data() + b,
                            old_scale->data() + b, grouping, new_scale->data() + b, grouping))
            return std::nullopt;
    return result;
}

std::optional<VectorValues> cx_deriv(const VectorSpan& data, const FunctionPlots* plots) {
    const int length = data.length();
    if (!plots || !plots->argument_plot || !plots->current || !plots->argument_plot->scale ||
        !plots->current->scale) {
        std::fputs("Internal error: cx_deriv: bad scale\n", err_stream());
        return std::nullopt;
    }
    const int grouping = plots->grouping ? plots->grouping : length;
    const VectorRecord* scale = plots->argument_plot->scale;
    std::vector<double> x;
    if (scale->is_real()) {
        x = scale->real_data;
    } else {
        // A complex scale is usable here through its real parts, whereas cx_interpolate refuses
        // one.
        for (const ComplexValue& z : scale->complex_data)
            x.push_back(z.real);
    }
    // The windows read x values at the argument's positions.
    if (length > static_cast<int>(x.size())) {
        std::fputs("Error: lengths don't match\n", err_stream());
        return std::nullopt;
    }
    int d = degree_setting("dpolydegree", 2);
    if (d < 1) d = 2;
    const int h = d / 2;
    std::vector<double> workspace(static_cast<size_t>((d + 1) * (d + 2)));
    std::vector<double> real_coefficients(static_cast<size_t>(d + 1), 0.0);
    std::vector<double> imag_coefficients(static_cast<size_t>(d + 1), 0.0);
    VectorValues result;
    result.type = data.type;
    if (data.type == data_real)
        result.real.assign(static_cast<size_t>(length), 0.0);
    else
        result.complex.assign(static_cast<size_t>(length), ComplexValue{0.0, 0.0});
    std::vector<double> y_real(static_cast<size_t>(d + 1)), y_imag(static_cast<size_t>(d + 1));

    // Evaluates at degree d - 1, so poly_deriv must have been applied to the coefficients first.
    auto put = [&](int position) {
        const double at = x[static_cast<size_t>(position)];
        if (data.type == data_real) {
            result.real[static_cast<size_t>(position)] =
                poly_eval(at, real_coefficients.data(), d - 1);
        } else {
            result.complex[static_cast<size_t>(position)] = {
                poly_eval(at, real_coefficients.data(), d - 1),
                poly_eval(at, imag_coefficients.data(), d - 1)};
        }
    };
    for (int b = 0; b < length; b += grouping) {
        const int run = std::min(grouping, length - b);
        int k = 0;
        // i is the window's last point, counted within the run, so no window reaches into a
        // neighbouring run.
        for (int i = d; i < run; i++) {
            const double* window_x = x.data() + b + i - d;
            if (data.type == data_real) {
                if (!ft_polyfit(window_x, data.real.data() + b + i - d, real_coefficients.data(), d,
                                workspace.data()))
                    std::fprintf(err_stream(), "ft_polyfit @ %d failed\n", b + i);
                poly_deriv(real_coefficients.data(), d);
            } else {
                for (int p = 0; p <= d; p++) {
                    y_real[static_cast<size_t>(p)] = data.complex[b + i - d + p].real;
                    y_imag[static_cast<size_t>(p)] = data.complex[b + i - d + p].imag;
                }
                if (!ft_polyfit(window_x, y_real.data(), real_coefficients.data(), d,
                                workspace.data()))
                    std::fprintf(err_stream(), "ft_polyfit @ %d failed\n", i);
                if (!ft_polyfit(window_x, y_imag.data(), imag_coefficients.data(), d,
                                workspace.data()))
                    std::fprintf(err_stream(), "ft_polyfit @ %d failed\n", i);
                poly_deriv(real_coefficients.data(), d);
                poly_deriv(imag_coefficients.data(), d);
            }
            // The first window also serves the points before its middle, and later ones serve one
            // point each. With d = 2 and five points, i = 2 puts 0 and 1, i = 3 puts 2, i = 4 puts
            // 3, and the loop after this one puts 4 from the last window.
            for (int j = k; j <= i - h; j++)
                put(b + j);
            k = i - h + 1;
        }
        for (int j = k; j < run; j++)
            put(b + j);
    }
    return result;
}

void linearize_vector(const VectorRecord* vector, std::span<const double> new_scale,
                      const VectorRecord* old_scale) {
    if (!vector->is_real()) {
        std::fprintf(err_stream(), "Warning: %s is not real\n", vector->name.c_str());
        return;
    }
    // A longer vector is accepted, and just its first old_scale->length values are used.
    if (vector->length < old_scale->length) {
        std::fprintf(err_stream(), "Warning: %s is too short\n", vector->name.c_str());
        return;
    }
    auto result = std::make_unique<VectorRecord>();
    result->name = vector->name;
    result->type = vector->type;
    result->flags = static_cast<short>(vector->flags | vector_permanent);
    result->length = static_cast<int>(new_scale.size());
    result->real_data.assign(new_scale.size(), 0.0);
    // Degree 1 joins the old points by straight lines. The old scale is read through real_data, so
    // it has to be a real vector. On failure the unfinished result is freed on return and vec_new
    // is not reached.
    if (!ft_interpolate(1, vector->real_data.data(), result->real_data.data(),
                        old_scale->real_data.data(), old_scale->length, new_scale.data(),
                        result->length)) {
        std::fprintf(err_stream(), "Error: can't interpolate %s\n", vector->name.c_str());
        return;
    }
    vec_new(std::move(result));
}
