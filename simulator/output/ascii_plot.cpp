/*
 * Draws vectors as rows of text, one row per scale point, with the values running across the line.
 * ft_agraf settles the margins, rounds the y range through y_axis_round and divisions, and builds
 * the tick and label lines; then it fills a grid of characters in memory, finding each cell with
 * agraf_position, and only after that writes the page. Problems with the limits or the scale are
 * thus reported before any plot text goes out. The caller's y limits and the line_style of the
 * vectors may already be changed when a later check fails.
 */
#include "simulator/output/ascii_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "simulator/output/graph_grids.h"
#include "simulator/output/output_services.h"
#include "simulator/output/text_columns.h"
#include "simulator/output/text_util.h"

namespace {

// Taken in chain order: the first vector draws with '+', the sixteenth with '9', and later ones
// share '#'.
constexpr char point_characters[] = "+*=$%!0123456789";
constexpr int point_character_count = sizeof point_characters - 1;

// Zero, negative and NaN input give minus infinity; callers test what they compute from it with
// isfinite.
double lg(double value) {
    return value > 0.0 ? std::log10(value) : -std::numeric_limits<double>::infinity();
}

double element_real(const VectorRecord* vector, int i) {
    return vector->is_real() ? vector->real_data[i] : vector->complex_data[i].real;
}

// Bounds the recorded length by the data really held, so an index below this count is within the
// storage.
int element_count(const VectorRecord* vector) {
    const size_t held = vector->is_real() ? vector->real_data.size() : vector->complex_data.size();
    return std::clamp(vector->length, 0, static_cast<int>(held));
}

// The value at a scale index; a vector shorter than its scale keeps its last value.
double value_at(const VectorRecord* vector, int i) {
    // An empty vector would give index -1 here; ft_agraf skips such vectors before it asks for a
    // value.
    return element_real(vector, std::min(i, element_count(vector) - 1));
}

std::string number_field(double value) {
    char text[48];
    // The leading blank stands where a minus sign would, so either sign takes 11 columns with a
    // two-digit exponent. The margin in ft_agraf counts on that width.
    std::snprintf(text, sizeof text, value >= 0.0 ? " %.3e " : "%.3e ", value);
    return text;
}

// Writes `text` into `line` from `at` on, as far as the line reaches.
void text_place(std::string& line, int at, const std::string& text) {
    for (size_t k = 0; k < text.size(); k++) {
        const long position = at + static_cast<long>(k);
        if (position < 0) continue;
        if (position >= static_cast<long>(line.size())) break;
        line[static_cast<size_t>(position)] = text[k];
    }
}

// Puts as much of `name` as fits in columns `at` to `last` of `line`, whose bytes up to `last`
// stand one for each column; whole characters only.
void name_place(std::string& line, int at, int last, const std::string& name) {
    if (at < 0 || last < at || static_cast<size_t>(last) >= line.size()) return;
    const std::string_view cut = cut_to_width(name, static_cast<size_t>(last - at + 1));
    // Replaces as many bytes as the name has columns. A name of 3 columns in 4 bytes makes the
    // line one byte longer, while everything to its right stays in its column.
    line.replace(static_cast<size_t>(at), display_width(cut), cut);
}

// Blanks that centre a text of `length` on a line of `width`.
std::string centring(int width, int length) {
    const int blanks = (width - length) / 2;
    return std::string(blanks > 0 ? static_cast<size_t>(blanks) : 0, ' ');
}

// A y axis counted in whole units of 10^mag. Limits 0.3 and 4.2 span 3.9, so mag is 0, lmt 0, hmt
// 5 and nsp 5.
struct YAxis {
    int mag = 0;
    // The limits in units of 10^mag: a narrow range far from zero counts up to about 10 / the
    // machine epsilon of them, beyond an int but well within 64 bits.
    long long lmt = 0;
    long long hmt = 0;
    int nsp = 0;
};

// Rounds the y limits (drawable, see axis_limits_drawable) out to whole multiples of a power of
// ten.
YAxis y_axis_round(double* y_limits) {
    YAxis axis;
    double magnitude;
    if (y_limits[1] == 0.0)
        magnitude = std::floor(lg(-y_limits[0]));
    else if (y_limits[0] == 0.0)
        magnitude = std::floor(lg(y_limits[1]));
    else
        magnitude = std::floor(lg(y_limits[1] - y_limits[0]));
    // A span of zero has no magnitude; the axis then counts in units.
    axis.mag = std::isfinite(magnitude) ? static_cast<int>(magnitude) : 0;
    const double unit = std::pow(10.0, axis.mag);
    axis.lmt = static_cast<long long>(std::floor(y_limits[0] / unit));
    axis.hmt = static_cast<long long>(std::ceil(y_limits[1] / unit));
    // The rounded limits go back to the caller because agraf_position must scale the points to the
    // same range as the ticks.
    y_limits[0] = static_cast<double>(axis.lmt) * unit;
    y_limits[1] = static_cast<double>(axis.hmt) * unit;
    axis.nsp = static_cast<int>(axis.hmt - axis.lmt);
    if (axis.nsp == 11) {
        axis.nsp = 12;
    } else if (axis.nsp == 1) {
        // A single unit cannot be divided, so it becomes ten of the next smaller one: 0 to 1 with
        // mag 0 turns into 0 to 10 with mag -1, the same range.
        axis.mag--;
        axis.lmt *= 10;
        axis.hmt *= 10;
        axis.nsp = 10;
    } else if (axis.nsp == 0) {
        axis.lmt--;
        axis.hmt++;
        axis.nsp = 2;
    }
    return axis;
}

// Picks how many equal parts the axis gets, preferring 4 to 7 and falling back on 2 or 3. 8 units
// give 4 parts of 2, 10 give 5 parts of 2, and 9 give 3 parts of 3.
int divisions(int nsp) {
    for (int d : {4, 5, 6, 7})
        if (nsp % d == 0) return d;
    for (int d : {2, 3})
        if (nsp % d == 0) return d;
    return 4;
}

} // namespace

int agraf_position(double value, const double* limits, int maxy, bool y_log) {
    const double low = limits[0];
    const double high = limits[1];
    // The limits may come in either order; clamp itself needs the smaller one first.
    value = std::clamp(value, std::min(low, high), std::max(low, high));
    double position;
    if (y_log)
        position = (lg(value) - lg(low)) / (lg(high) - lg(low)) * maxy;
    else
        position = maxy * (value - low) / (high - low);
    // Equal limits, a NaN value, or a log axis that starts at zero or below make the quotient
    // non-finite, and converting that to int would be undefined. Otherwise, with maxy 50, 2.5 on a
    // linear axis from 0 to 5 lands in column 25, as does 10 on a log axis from 1 to 100.
    if (!std::isfinite(position)) return 0;
    return std::clamp(static_cast<int>(position), 0, maxy);
}

void ft_agraf(double* x_limits, double* y_limits, VectorRecord* x_scale, PlotRecord* plot,
              VectorRecord* vectors, double, double, bool x_log, bool, bool no_interpolation) {
    std::FILE* err = err_stream();
    // At least two points are needed because the spacing of the x values divides by xlen - 1.
    const int xlen = x_scale ? element_count(x_scale) : 0;
    if (xlen < 2) {
        std::fprintf(err, "Error: asciiplot can't handle scale with length < 2\n");
        return;
    }
    if (!vectors) return;
    const bool y_log = x_scale->grid_type == 2 || x_scale->grid_type == 4;

    const int width = out_integer("width").value_or(80);
    const int height = out_integer("height").value_or(60);
    const bool no_break = out_flag("nobreak") || out_no_page();

    char zero[32];
    // Zero prints as 7 characters with a two-digit exponent, so s is 0 there and 1 where the C
    // library writes three exponent digits; the margins widen with it.
    const int s = std::snprintf(zero, sizeof zero, "%1.1e", 0.0) - 7;
    const int m0 = 11 + s;
    // The value column is also dropped when the first vector is the scale itself, by plot and
    // name, since it would only repeat x.
    const bool novalue =
        out_flag("noasciiplotvalue") ||
        (x_scale->plot == vectors->plot && equal_nocase(vec_basename(x_scale), vec_basename(vectors)));
    const int margin = novalue ? m0 : 2 * m0;
    // Too narrow a width still leaves one column for the points.
    int maxy = std::max(width - margin - 7, 1);
    const int row_length = maxy + 1;

    int vector_index = 0;
    for (VectorRecord* vector = vectors; vector; vector = vector->link2, vector_index++)
        vector->line_style =
            vector_index < point_character_count ? point_characters[vector_index] : '#';

    std::vector<std::string> field(static_cast<size_t>(xlen) + 1,
                                   std::string(static_cast<size_t>(row_length), ' '));
    std::string line1(static_cast<size_t>(margin + maxy + 7), '-');
    std::string line2(static_cast<size_t>(margin + maxy + 7), ' ');
    std::vector<double> row_values(novalue ? 0 : static_cast<size_t>(xlen));

    // Must come before y_axis_round, which turns the limits into 64-bit counts and relies on them
    // being drawable.
    if (x_limits[0] > x_limits[1] || !axis_limits_drawable(y_limits[0], y_limits[1])) {
        std::fprintf(err, "ft_agraf: Internal Error: bad limits %lg, %lg, %lg, %lg\n", x_limits[0],
                     x_limits[1], y_limits[0], y_limits[1]);
        return;
    }

    const YAxis axis = y_axis_round(y_limits);
    const int d = divisions(axis.nsp);
    // Cuts maxy down to a multiple of the spacing so that every division is a whole number of
    // columns. A width of 80 with the value column gives maxy 51; five divisions then get 10
    // columns each and maxy becomes 50. The rows keep their earlier length.
    const int spacing = maxy / d;
    maxy = spacing * d;

    int last_column = 0;
    int label_end = -1; // the column after the last label placed
    const int step = axis.nsp / d;
    for (int t = 0;; t++) {
        const long long j = axis.lmt + static_cast<long long>(t) * step;
        if (j > axis.hmt) break;
        const int c = t * spacing;
        if (c >= row_length) break;
        // The dotted tick lines go in before the points, which may then overwrite them.
        for (std::string& row : field)
            row[static_cast<size_t>(c)] = '.';
        text_place(line1, margin + 2 * s + c, "|");
        char label[48];
        const int length = std::snprintf(label, sizeof label, "%.2e",
                                         static_cast<double>(j) * std::pow(10.0, axis.mag));
        // Starts the label so that its decimal point stands under the tick mark when s is 0; a
        // minus sign moves the start one column further left.
        const int start = margin + c - s - (j < 0 ? 2 : 1);
        // Ticks closer than a label's width would run their labels together: such a tick keeps
        // its mark and goes without a label.
        if (start > label_end) {
            text_place(line2, start, label);
            label_end = start + length;
        }
        last_column = c;
        if (step == 0) break;
    }
    line1.resize(std::min(line1.size(), static_cast<size_t>(margin + last_column + 1)));

    // The first vector's name first: the scale's name left of it may take more bytes than
    // columns.
    if (!novalue) name_place(line2, m0 + 1, margin - 3, vectors->name);
    name_place(line2, 1, m0 - 2, x_scale->name);

    std::vector<double> x_values(static_cast<size_t>(xlen));
    // Indices of the scale points around x. They carry over from row to row, so a rising scale is
    // walked once instead of being searched for each x.
    int upper = 0;
    int lower = 0;
    for (int i = 0; i < xlen; i++) {
        double x;
        // Without interpolation x is the scale value itself. Otherwise xlen points are spread over
        // the limits, by equal ratios for a log scale: 1 to 100 in three points gives 1, 10, 100.
        if (no_interpolation)
            x = element_real(x_scale, i);
        else if (x_log && x_limits[0] > 0.0 && x_limits[1] > 0.0)
            x = x_limits[0] *
                std::pow(10.0, std::log10(x_limits[1] / x_limits[0]) * i / (xlen - 1));
        else
            x = x_limits[0] + (x_limits[1] - x_limits[0]) * i / (xlen - 1);
        x_values[static_cast<size_t>(i)] = x;

        while (x > element_real(x_scale, upper) && upper < xlen - 1)
            upper++;
        while (x > element_real(x_scale, lower) && lower < xlen - 1)
            lower++;
        // Both indices have moved to the first scale point not below x; lower steps back unless x
        // hits that point. On a scale 0, 1, 2 an x of 0.5 ends with lower 0 and upper 1, while an
        // x of 1 leaves both at 1 and needs no interpolation.
        if (x < element_real(x_scale, lower) && lower > 0) lower--;
        const double scale_lower = element_real(x_scale, lower);
        const double scale_upper = element_real(x_scale, upper);
        if (scale_upper < scale_lower) {
            std::fprintf(err, "Error: X scale (%s) not monotonic\n", x_scale->name.c_str());
            return;
        }

        for (VectorRecord* vector = vectors; vector; vector = vector->link2) {
            if (element_count(vector) == 0) continue;
            const double low_value = value_at(vector, lower);
            double y = low_value;
            if (scale_lower != scale_upper)
                y = low_value + (value_at(vector, upper) - low_value) * (x - scale_lower) /
                                    (scale_upper - scale_lower);
            if (vector == vectors && !novalue) row_values[static_cast<size_t>(i)] = y;
            char& cell = field[static_cast<size_t>(i)][static_cast<size_t>(
                agraf_position(y, y_limits, maxy, y_log))];
            // A blank or a tick dot takes the vector's character; a cell another vector already
            // holds becomes 'X', whichever vectors meet there.
            cell = cell == ' ' || cell == '.' ? static_cast<char>(vector->line_style) : 'X';
        }
    }

    out_page_start();
    const std::string rule(static_cast<size_t>(row_length + margin), '-');
    out_page_puts(rule + "\n");
    const size_t text_room = static_cast<size_t>(margin + maxy);
    const std::string title = plot ? plot->title : std::string();
    out_page_puts(centring(row_length + margin, static_cast<int>(display_width(title))) +
                  std::string(cut_to_width(title, text_room)) + "\n");
    const std::string name_and_date = plot ? plot->name + " " + plot->date : std::string(" ");
    const std::string name_date(cut_to_width(name_and_date, text_room));
    out_page_puts(centring(row_length + margin, static_cast<int>(display_width(name_date))) +
                  name_date + "\n\n");

    // The number of the next line to write: with a one-line legend, six lines come before the
    // labels. Further legend lines add to it below.
    long count = 7;
    const int per_line = std::max((margin + xlen - 8) / 20, 1);
    std::string legend = "Legend:  ";
    int entry = 0;
    for (VectorRecord* vector = vectors; vector; vector = vector->link2) {
        legend += static_cast<char>(vector->line_style);
        legend += " = " + pad_to_width(vector->name, 17);
        entry++;
        // Breaks only when another vector follows, so the legend never ends in an empty indented
        // line.
        if (entry % per_line == 0 && vector->link2) {
            legend += "\n         ";
            count++;
        }
    }
    out_page_puts(legend + "\n");
    out_page_puts(rule + "\n");
    out_page_puts(line2 + "\n" + line1 + "\n");
    count += 2;

    for (int i = 0; i < xlen; i++) {
        std::string row = number_field(x_values[static_cast<size_t>(i)]);
        if (!novalue) row += number_field(row_values[static_cast<size_t>(i)]);
        row += field[static_cast<size_t>(i)];
        out_page_puts(row + "\n");
        const long before = count++;
        // `before` is the number of the row just written, so a multiple of the height closes the
        // page with the axis and opens the next one with it. The last row is left out because the
        // closing axis follows anyway.
        if (height > 0 && before % height == 0 && i < xlen - 1 && !no_break) {
            out_page_puts(line1 + "\n" + line2 + "\n\f\n" + line2 + "\n" + line1 + "\n");
            count += 5;
        }
    }
    out_page_puts(line1 + "\n" + line2 + "\n");
}
