/*
 * Reads a fundamental frequency and a list of expressions, then prints one table per usable result
 * vector. com_fourier checks the plot's scale and the settings, resamples the vector onto an even
 * grid or takes its points as they are, and passes the samples to fourier_transform. table_print
 * then lays out the returned rows, with fourier_number_text sizing the numbers to fit the column
 * width. Scale and vector are paired point by point, so their lengths must agree before any
 * sampling.
 */
#include "simulator/output/fourier_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "simulator/output/expression_eval.h"
#include "simulator/output/expression_parser.h"
#include "simulator/output/interpolation.h"
#include "simulator/output/output_services.h"
#include "simulator/output/vectors.h"

namespace {

constexpr double pi = 3.141592653589793;

// A value below `least` is dropped without a message, just like an unset one: nfreqs set to 0
// gives 10 harmonics.
int setting(const char* name, int fallback, int least) {
    const std::optional<int> value = out_integer(name);
    return value && *value >= least ? *value : fallback;
}

int significant_digits() {
    const int digits = numdgt_digits();
    return digits < 1 ? 6 : digits;
}

// `width` is a minimum, so a longer number pushes its row out of line but is not cut. The result
// must hold at least `harmonics` rows.
void table_print(std::FILE* out, const std::string& name, const FourierResult& result,
                 int harmonics, int grid_size, int degree, int width) {
    std::fprintf(out, "Fourier analysis for %s:\n", name.c_str());
    std::fprintf(out, "  No. Harmonics: %d, THD: %g %%, Gridsize: %d, Interpolation Degree: %d\n\n",
                 harmonics, result.thd, grid_size, degree);
    std::fprintf(out, "Harmonic %-*s %-*s %-*s %-*s %-*s\n", width, "Frequency", width, "Magnitude",
                 width, "Phase", width, "Norm. Mag", width, "Norm. Phase");
    std::fprintf(out, "-------- %-*s %-*s %-*s %-*s %-*s\n", width, "---------", width, "---------",
                 width, "-----", width, "---------", width, "-----------");
    for (int j = 0; j < harmonics; j++)
        std::fprintf(out, " %-4d    %-*s %-*s %-*s %-*s %-*s\n", j, width,
                     fourier_number_text(result.frequency[j]).c_str(), width,
                     fourier_number_text(result.magnitude[j]).c_str(), width,
                     fourier_number_text(result.phase[j]).c_str(), width,
                     fourier_number_text(result.norm_magnitude[j]).c_str(), width,
                     fourier_number_text(result.norm_phase[j]).c_str());
    std::fputc('\n', out);
}

} // namespace

std::string fourier_number_text(double x) {
    int digits = significant_digits();
    // The minus sign takes the place of one digit, which keeps negative numbers within the same
    // column width.
    if (x < 0.0) digits--;
    char text[64];
    std::snprintf(text, sizeof text, "%.*lg", digits, x);
    return text;
}

// Costs harmonics times samples sine and cosine calls. `samples` must not be empty, since the rows
// divide by its size.
FourierResult fourier_transform(const std::vector<double>& samples, int harmonics,
                                double fundamental) {
    const size_t n = samples.size();
    const double count = static_cast<double>(n);
    FourierResult result;
    const size_t m = static_cast<size_t>(std::max(harmonics, 0));
    result.frequency.assign(m, 0.0);
    result.magnitude.assign(m, 0.0);
    result.phase.assign(m, 0.0);
    result.norm_magnitude.assign(m, 0.0);
    result.norm_phase.assign(m, 0.0);
    double sum = 0.0;
    for (size_t j = 0; j < m; j++) {
        double sine = 0.0, cosine = 0.0;
        for (size_t i = 0; i < n; i++) {
            // Sample i sits at i/n of the period, so the period's end point must not be among the
            // samples. With n = 4 and j = 1 the angles are 0, 90, 180 and 270 degrees.
            const double theta = 2.0 * static_cast<double>(j) * pi * static_cast<double>(i) / count;
            sine += samples[i] * std::sin(theta);
            cosine += samples[i] * std::cos(theta);
        }
        // The cosine is 1 throughout row 0, so the sum over n is the mean, sign included. The
        // row's other columns stay 0.
        if (j == 0) {
            result.magnitude[0] = cosine / count;
            continue;
        }
        // 2/n turns the sums into amplitudes: the samples 0, 1, 0, -1 give a sine sum of 2 at j =
        // 1, hence b = 1 and magnitude 1.
        const double a = 2.0 / count * cosine;
        const double b = 2.0 * sine / count;
        result.frequency[j] = static_cast<double>(j) * fundamental;
        result.magnitude[j] = std::sqrt(a * a + b * b);
        // The cosine part comes first, so phase is measured against a sine: a pure sine has 0
        // degrees, a pure cosine 90.
        result.phase[j] = std::atan2(a, b) * 180.0 / pi;
        // Row 1 is filled before it is used as the divisor here, so j must rise from 1.
        result.norm_magnitude[j] = result.magnitude[j] / result.magnitude[1];
        // Not wrapped back: 170 against -170 degrees gives 340.
        result.norm_phase[j] = result.phase[j] - result.phase[1];
        if (j >= 2) sum += result.norm_magnitude[j] * result.norm_magnitude[j];
    }
    // Normalised magnitudes of 0.3 and 0.4 sum to 0.25 when squared, which gives 50 percent.
    // Harmonics beyond the requested rows do not count.
    result.thd = 100.0 * std::sqrt(sum);
    return result;
}

void com_fourier(const WordList& words) {
    char zero[32];
    // Printing a zero measures how long the exponent form is with this C library; the column width
    // is built from it.
    const int zero_length = std::snprintf(zero, sizeof zero, "%1.1e", 0.0);
    if (!current_plot || !current_plot->scale) {
        std::fputs("Error: no vectors loaded.\n", err_stream());
        return;
    }
    const int harmonics = setting("nfreqs", 10, 1);
    const int degree = setting("polydegree", 1, 0);
    const int grid_size = setting("fourgridsize", 200, 1);
    const VectorRecord* scale = current_plot->scale;
    if (!scale->is_real()) {
        std::fputs("Error: fourier needs real time scale\n", err_stream());
        return;
    }
    if (words.empty()) return;
    const char* cursor = words[0].c_str();
    const std::optional<double> fundamental = out_numparse(&cursor);
    if (!fundamental || *fundamental <= 0.0) {
        std::fprintf(err_stream(), "Error: bad fund freq %s\n", words[0].c_str());
        return;
    }
    ParseTree trees = parse_expression_list(WordList(words.begin() + 1, words.end()), true);
    // The measured text holds two digits, which the significant digits replace. With "0.0e+00" and
    // 6 digits the width is 7 + 6 - 2 = 11, the length of 1.23457e+06.
    const int width = zero_length + significant_digits() - 2;
    std::FILE* out = out_stream();
    for (ParseNode* tree = trees.get(); tree; tree = tree->next.get()) {
        for (VectorRecord* v = ft_evaluate(tree); v; v = v->link2) {
            // A mismatched or non-real vector is skipped and the loop goes on, while a short time
            // span or a failed interpolation further down ends the whole command. Tables printed
            // before that stay.
            if (v->length != scale->length) {
                std::fprintf(err_stream(), "Error: lengths don't match: %d, %d\n", v->length,
                             scale->length);
                continue;
            }
            if (!v->is_real()) {
                std::fprintf(err_stream(), "Error: %s isn't real!\n", v->name.c_str());
                continue;
            }
            std::vector<double> samples;
            int shown_grid = grid_size;
            if (degree > 0) {
                const auto [low_at, high_at] =
                    std::minmax_element(scale->real_data.begin(), scale->real_data.end());
                double low = *low_at;
                const double high = *high_at;
                const double period = 1.0 / *fundamental;
                if (high - low < period) {
                    std::fputs("Error: wavelength longer than time span\n", err_stream());
                    return;
                }
                // Keeps the last period alone: at 1 kHz a run from 0 to 5 ms is analysed from 4 to
                // 5 ms.
                if (high - low > period) low = high - period;
                std::vector<double> grid(static_cast<size_t>(grid_size));
                // Stops one step short of `high`, as fourier_transform expects: 200 points from 4
                // to 5 ms end at 4.995 ms.
                for (int k = 0; k < grid_size; k++)
                    grid[static_cast<size_t>(k)] = low + k * (high - low) / grid_size;
                samples.assign(static_cast<size_t>(grid_size), 0.0);
                if (!ft_interpolate(degree, v->real_data.data(), samples.data(),
                                    scale->real_data.data(), v->length, grid.data(), grid_size)) {
                    std::fputs("Error: can't interpolate\n", err_stream());
                    return;
                }
            } else {
                // Degree 0 uses the stored points unchanged: no window is cut, and all of them
                // together count as one period.
                samples = v->real_data;
                shown_grid = v->length;
            }
            const FourierResult result = fourier_transform(samples, harmonics, *fundamental);
            table_print(out, v->name, result, harmonics, shown_grid, degree, width);
        }
    }
}
