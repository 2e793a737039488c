/*
 * Fits a plot's axes to its data limits and draws the grid lines, rings, spokes and labels for
 * linear, logarithmic, polar and Smith plots. gr_fixgrid must run first: it picks a setup routine
 * by grid type, which stores the rounded window, viewport size and axis fields in the GraphRecord.
 * gr_draw_grid then reads those fields to place lines in pixels. Linear and log axes keep their
 * first result through the grid_fixed flags, while polar and Smith setups are worked out again on
 * every call. Colour and line style are device state shared by the drawing helpers, so the order
 * of those calls matters.
 */
#include "simulator/output/graph_grids.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "simulator/output/display_devices.h"
#include "simulator/output/graphs.h"
#include "simulator/output/output_services.h"
#include "simulator/output/vectors.h"

namespace {

constexpr double pi = 3.141592653589793;

// A candidate line spacing, `step`, for ranges above `threshold`, both in units of the axis's
// ten_pow_mag.
struct StepRow {
    float threshold;
    float step;
};
constexpr StepRow step_rows[] = {{100, 10}, {50, 5},   {20, 2},  {6, 1},   {3, 0.5f},
                                 {1, 0.2f}, {0.5f, 0.1f}, {0, 0.05f}, {0, 0.01f}};
// Must equal the number of rows above, as it bounds the search.
constexpr int step_row_count = 9;

// Neighbours differ by a factor of 1000. Index 6 is 10^0, index 0 is 10^-18 and index 10 is 10^12.
const char* const scale_letters[] = {"a", "f", "p", "n", "u", "m", "", "k", "M", "G", "T"};

// A format with a star needs `decimals` of 0 or more, since the extra int is passed in that case
// alone.
std::string format_text(const char* format, double value, int decimals = -1) {
    char text[64];
    if (decimals >= 0)
        std::snprintf(text, sizeof text, format, decimals, value);
    else
        std::snprintf(text, sizeof text, format, value);
    // A label that rounds to zero carries no sign: "-0.0" reads as a tick below zero.
    if (text[0] == '-' && text[1] && std::strspn(text + 1, "0.") == std::strlen(text + 1))
        return text + 1;
    return text;
}

std::string int_text(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

int text_length(const std::string& text) {
    return static_cast<int>(text.size());
}

bool is_log_x(int grid) {
    return grid == grid_xlog || grid == grid_loglog;
}
bool is_log_y(int grid) {
    return grid == grid_ylog || grid == grid_loglog;
}
bool is_smith(int grid) {
    return grid == grid_smith || grid == grid_smithgrid;
}

// Minus infinity survives the callers' floor and ceil, so they can test for it with isfinite
// before converting to int.
double log_or_minus_infinity(double value) {
    return value > 0.0 ? std::log10(value) : -HUGE_VAL;
}

// The window limits of a linear axis: low and high in units of 10^mag.
void lin_setup(GraphRecord* graph, double lo, double hi, double delta, int type, bool y_axis,
               double* window_low, double* window_high) {
    AxisGrid& axis = y_axis ? graph->y_axis : graph->x_axis;
    int& fixed = y_axis ? graph->y_grid_fixed : graph->x_grid_fixed;
    // Once fixed, the stored window is returned and new limits or deltas have no effect until the
    // flag is cleared. The stored limits are in units of ten_pow_mag, hence the product.
    if (fixed) {
        *window_low = axis.low * axis.ten_pow_mag;
        *window_high = axis.high * axis.ten_pow_mag;
        return;
    }
    if (delta < 0.0) {
        std::fprintf(err_stream(), "Warning: %cdelta is negative -- reversed\n", y_axis ? 'y' : 'x');
        delta = -delta;
    }
    // Equal limits count as an extent of 1, which keeps log10 away from zero.
    const double extent = std::fabs(hi - lo) > 0.0 ? std::fabs(hi - lo) : 1.0;
    // The unit is the power of ten at or below the extent: 0 to 47 gives mag 1 and p = 10.
    const int mag = static_cast<int>(std::floor(std::log10(extent)));
    const double p = std::pow(10.0, mag);
    // Rounds down to a tenth of p but forgives an overshoot of less than a thousandth: with p = 1,
    // 0.25 becomes 0.2 while 0.2999 becomes 0.3.
    double low = std::floor(std::ceil(1000.0 * lo / p) / 1000.0 * 10.0) / 10.0;
    // The mirror image, rounding up with a smaller tolerance: with p = 1, 4.72 becomes 4.8 and
    // 4.70005 stays 4.7.
    double high = std::ceil(std::floor(1000.0 * hi / p + 0.9) / 1000.0 * 10.0) / 10.0;
    const double largest = std::max(std::fabs(low * p), std::fabs(high * p));
    const int mag2 = largest > 0.0 ? static_cast<int>(std::floor(std::log10(largest))) : mag;
    // The power of ten for the unit prefix, a multiple of 3. Dividing by 3.0 before floor matters
    // for small values: mag2 = -4 gives -6, where integer division would give -3.
    const int mag3 = 3 * static_cast<int>(std::floor(mag2 / 3.0));
    // Extra decimals for a narrow range far from zero: limits 1000 and 1002 have mag 0 and mag3 3,
    // so digits is 3.
    const int digits = std::max(0, mag3 - mag);
    const int w = graph->font_width, h = graph->font_height;
    // The left margin is widened to hold the y labels. The x axis takes its length from this
    // offset, so the y axis has to be set up before it.
    if (y_axis) graph->viewport_x_offset = (digits + mag2 - mag3 + 5) * w;
    double range = high - low;
    const int length = y_axis ? graph->abs_height - 2 * graph->viewport_y_offset
                              : graph->abs_width - 2 * graph->viewport_x_offset;
    axis.label_scale = std::pow(10.0, mag3);
    axis.units = linear_units_text(mag3, axis_unit_name(type)).substr(0, 15);

    int divisions = 0;
    int spacing = 0;
    // Tries a step and sets the count and pixel spacing together. The count rounds up except for a
    // sliver under 0.0001: a range of 4 with step 1 gives 4 divisions, not 5.
    auto divide = [&](double step) {
        divisions = static_cast<int>((range + step - 0.0001) / step);
        spacing = divisions > 0 ? length / divisions : length;
    };
    // A given delta is in data units, so the range is multiplied back by p. The cap of 100 is
    // applied before the conversion to int, and the limits are not moved to multiples of delta.
    if (delta != 0.0) {
        divisions = static_cast<int>(std::min(100.0, (high - low) * p / delta));
    } else {
        int i = 0;
        while (i < step_row_count && !(step_rows[i].threshold < range))
            i++;
        if (i == step_row_count) i = step_row_count - 1;
        int row = i;
        // Goes to finer rows while lines are over 50 pixels apart. A range of 4.7 on 600 pixels
        // starts at step 0.5 with 10 divisions of 60 pixels, then takes 0.2 with 24 divisions of
        // 25.
        do {
            row = i;
            divide(step_rows[row].step);
            i++;
        } while (i < step_row_count && spacing > 50);
        const int least = y_axis ? 3 * h + 3 : (digits + mag2 - mag3 + 6) * w + 3;
        // Goes back to coarser rows until a label fits between lines. On a y axis with an 8 pixel
        // font `least` is 27, so the 25 pixels above return to step 0.5.
        while (spacing < least && row > 0)
            divide(step_rows[--row].step);
        const double step = step_rows[row].step;
        // Widens the window to multiples of the step, so that lines fall on the limits: 0 to 4.7
        // with step 0.5 becomes 0 to 5, again 10 divisions.
        low = step * std::floor(low / step);
        high = step * std::ceil(high / step);
        range = high - low;
        divisions = static_cast<int>((range + step - 0.0001) / step);
    }
    const bool whole = divisions >= 1;
    if (divisions < 1) divisions = 1;
    spacing = length / divisions;
    // Trims the viewport to a whole number of spacings so the last line lies on its edge: 405
    // pixels in 10 divisions become 400. A given delta leaves the size alone.
    if (delta == 0.0 && whole) (y_axis ? graph->viewport_height : graph->viewport_width) = spacing * divisions;

    axis.digits = digits;
    axis.ten_pow_mag = p;
    axis.range = range;
    axis.low = low;
    axis.high = high;
    axis.spacing = spacing;
    axis.divisions = divisions;
    fixed = 1;
    *window_low = low * p;
    *window_high = high * p;
}

// The window ends on whole decades: 3 to 2000 gives decades 0 to 4, a window from 1 to 10000.
void log_axis_setup(GraphRecord* graph, double lo, double hi, int type, bool y_axis,
                    double* window_low, double* window_high) {
    AxisGrid& axis = y_axis ? graph->y_axis : graph->x_axis;
    int& fixed = y_axis ? graph->y_grid_fixed : graph->x_grid_fixed;
    if (!fixed) {
        const int length = y_axis ? graph->abs_height - 2 * graph->viewport_y_offset
                                  : graph->abs_width - 2 * graph->viewport_x_offset;
        const double high_log = std::ceil(log_or_minus_infinity(hi));
        double low_log = std::floor(log_or_minus_infinity(lo));
        // An upper limit that is not positive falls back to decade 1.
        int high = std::isfinite(high_log) ? static_cast<int>(high_log) : 1;
        // A limit that is not positive has no decade: one decade below the other stands for it.
        int low = std::isfinite(low_log) ? static_cast<int>(low_log) : high - 1;
        // Keeps at least one decade, as the length is divided by the count: 100 to 100 becomes
        // decades 2 to 3.
        if (high <= low) high = low + 1;
        int decades = high - low;
        int per = length / decades;
        int step = 1, subdivisions = 1;
        if (per < 20) {
            // Labels so many decades at a time that they stand about 20 pixels apart: 10 pixels
            // per decade gives a step of 2. The max covers more decades than pixels, where `per`
            // is 0.
            step = static_cast<int>(std::ceil(20.0 / std::max(per, 1)));
        } else if (per > 50) {
            // Picks the finest split whose narrowest gap, the last one in the decade, exceeds 5
            // pixels. At 100 pixels per decade 20 and 10 fail with about 2.2 and 4.6 pixels, and 5
            // passes with 9.7.
            for (int n : {20, 10, 5, 4, 2})
                if (-std::log10((n - 1.0) / n) > 5.0 / per) {
                    subdivisions = n;
                    break;
                }
        }
        // Moves the low end down to a multiple of the step, negative decades included: -5 with
        // step 2 becomes -6. The count and spacing must then be worked out again.
        low = step * static_cast<int>(std::floor(static_cast<double>(low) / step));
        decades = std::max(1, high - low);
        per = length / decades;
        (y_axis ? graph->viewport_height : graph->viewport_width) = per * decades;
        axis.units = axis_unit_name(type).substr(0, 15);
        axis.high_decade = high;
        axis.low_decade = low;
        axis.decade_spacing = per;
        axis.subdivisions = subdivisions;
        axis.decade_step = step;
        fixed = 1;
    }
    *window_low = std::pow(10.0, axis.low_decade);
    *window_high = std::pow(10.0, axis.high_decade);
}

// A square viewport with the circle's radius and centre; false for an empty viewport.
void square_viewport(GraphRecord* graph) {
    int side = std::min(graph->viewport_width, graph->viewport_height);
    // An even side makes the radius exactly half of it; an odd side of 101 becomes 102.
    if (side % 2) side++;
    graph->viewport_width = graph->viewport_height = side;
    graph->x_axis.radius = side / 2;
    graph->x_axis.centre = graph->viewport_x_offset + side / 2;
    graph->y_axis.centre = side / 2 + graph->viewport_y_offset;
}

// The smaller extent of the window widened equally on both sides to the larger.
void square_window(GraphRecord* graph) {
    // Gives both axes the same scale so circles stay round, and keeps the centre: 0 to 4 by 0 to 2
    // becomes 0 to 4 by -1 to 3.
    std::array<double, 4>& w = graph->data_window;
    const double dx = w[2] - w[0], dy = w[3] - w[1];
    if (dx > dy) {
        const double grow = (dx - dy) / 2.0;
        w[1] -= grow;
        w[3] += grow;
    } else {
        const double grow = (dy - dx) / 2.0;
        w[0] -= grow;
        w[2] += grow;
    }
}

void polar_setup(GraphRecord* graph) {
    square_viewport(graph);
    const std::array<double, 4>& l = graph->data_limits;
    // t is the distance from the origin to the middle of the data and u half the x extent; their
    // sum serves as the outermost radius.
    const double t = std::hypot((l[0] + l[2]) / 2.0, (l[1] + l[3]) / 2.0);
    const double u = (l[2] - l[0]) / 2.0;
    const double outer = t + u;
    // log10 of this radius follows, so zero has to leave here, before window and rings are set.
    if (outer == 0.0) {
        std::fputs("Error: 0 radius in polargrid\n", err_stream());
        return;
    }
    const bool encloses = l[0] <= 0.0 && l[2] >= 0.0 && l[1] <= 0.0 && l[3] >= 0.0;
    // With the origin among the data the rings start at 0, otherwise at the near side of the data.
    const double inner = encloses ? 0.0 : t - u;
    const int mag = static_cast<int>(std::floor(std::log10(outer)));
    const double e = std::pow(10.0, mag);
    graph->data_window = l;
    square_window(graph);
    // Rings are counted in units of 10^mag: an outer radius of 37 has mag 1 and ends at ring 4.
    graph->x_axis.highest_ring = static_cast<int>(std::ceil(outer / e));
    graph->x_axis.lowest_ring = static_cast<int>(std::floor(inner / e));
    graph->x_axis.ring_magnitude = mag;
}

void smith_setup(GraphRecord* graph) {
    device::set_line_style(0);
    square_viewport(graph);
    std::array<double, 4>& w = graph->data_window;
    w = graph->data_limits;
    const double mx = std::max(std::fabs(w[0]), std::fabs(w[2]));
    const double my = std::max(std::fabs(w[1]), std::fabs(w[3]));
    // Mirroring the larger limits puts the origin in the middle, and square_window then makes all
    // four limits the same size. That is why testing w[3] alone covers every direction.
    w = {-mx, -my, mx, my};
    square_window(graph);
    if (w[3] > 1.1) {
        std::fputs("\nwarning: exceeding range for smith chart", out_stream());
        std::fputs("\nplease normalize your data to -1 < r < +1\n", out_stream());
    }
}

// The grid line across the viewport at `position` along the axis.
void grid_line(GraphRecord* graph, bool y_axis, int position) {
    if (y_axis)
        device::draw_line(graph->viewport_x_offset, graph->viewport_y_offset + position,
                          graph->viewport_x_offset + graph->viewport_width,
                          graph->viewport_y_offset + position);
    else
        device::draw_line(graph->viewport_x_offset + position, graph->viewport_y_offset,
                          graph->viewport_x_offset + position,
                          graph->viewport_y_offset + graph->viewport_height);
}

void units_text(GraphRecord* graph, bool y_axis, const std::string& units) {
    if (y_axis)
        dev_draw_text(units.c_str(), graph->font_width, graph->abs_height - 2 * graph->font_height);
    else
        dev_draw_text(units.c_str(), static_cast<int>(0.6 * graph->abs_width), graph->font_height);
    device::update();
}

void draw_lin_axis(GraphRecord* graph, bool y_axis) {
    const AxisGrid& axis = y_axis ? graph->y_axis : graph->x_axis;
    device::set_line_style(1);
    // Turns axis units of ten_pow_mag into the units of the prefix shown with the axis name.
    const double factor = axis.ten_pow_mag / axis.label_scale;
    // The walk counts in whole hundredths. The tiny addition saves a step that comes out as
    // 19.9999999 from being cut to 19.
    const double step = std::floor(axis.range / axis.divisions * 100.0 + 0.000001);
    double v = axis.low * 100.0;
    const double end = axis.high * 100.0;
    int position = 0;
    // Each line moves on by at least one hundredth, so the walk ends.
    for (int line = 0; v - 0.001 <= end && line <= 1000; line++) {
        // The conversion truncates, so a line nearer to zero than one hundredth counts as the zero
        // line. It gets style 0, and style 1 is put back for the next line.
        const bool zero = static_cast<int>(v) == 0;
        if (zero) device::set_line_style(0);
        grid_line(graph, y_axis, position);
        if (zero) device::set_line_style(1);
        // With label_scale 1000 and digits 3, a value of 1000.2 reads 1.0002.
        const std::string label = format_text("%.*f", v * factor / 100.0, axis.digits + 1);
        if (y_axis)
            dev_draw_text(label.c_str(), graph->viewport_x_offset - text_length(label) * graph->font_width,
                          graph->viewport_y_offset + position - graph->font_height / 2);
        else
            dev_draw_text(label.c_str(),
                          graph->viewport_x_offset + position - (text_length(label) / 2) * graph->font_width,
                          static_cast<int>(2.5 * graph->font_height));
        // A step below one hundredth was floored to 0 and could not advance, so one line is all
        // that is drawn.
        if (step <= 0.0) break;
        v += step;
        position += axis.spacing;
    }
    units_text(graph, y_axis, axis.units);
}

std::string decade_label(int decade) {
    switch (decade) {
    case 0:
        return "1";
    case 1:
        return "10";
    case 2:
        return "100";
    case -2:
        return "0.01";
    case -1:
        return "0.1";
    default:
        return int_text("10^%d", decade);
    }
}

void draw_log_axis(GraphRecord* graph, bool y_axis) {
    const AxisGrid& axis = y_axis ? graph->y_axis : graph->x_axis;
    const int n = axis.subdivisions;
    // Decade lines take style 0 when there are finer lines, which are drawn in style 1, so the two
    // can be told apart.
    if (n > 1) device::set_line_style(0);
    int position = 0;
    // The decade and its pixel position must advance together, both by decade_step.
    for (int d = axis.low_decade;; d += axis.decade_step, position += axis.decade_step * axis.decade_spacing) {
        grid_line(graph, y_axis, position);
        const std::string label = decade_label(d);
        if (y_axis)
            dev_draw_text(label.c_str(),
                          graph->viewport_x_offset - (text_length(label) + 1) * graph->font_width,
                          graph->viewport_y_offset + position - graph->font_height / 2);
        else
            dev_draw_text(label.c_str(),
                          graph->viewport_x_offset + position - (text_length(label) / 2) * graph->font_width,
                          static_cast<int>(2.5 * graph->font_height));
        // Leaves after the top line and its label but before the finer lines, which would fall
        // outside the window.
        if (d >= axis.high_decade) break;
        if (n > 1) {
            device::set_line_style(1);
            // Line i stands for the value 10i/n within the decade, and the start skips the decade
            // line itself. With n = 10 the lines are 2 to 9; at 200 pixels per decade the line for
            // 2 is 60 pixels in.
            for (int i = static_cast<int>(std::ceil(n / 10.0) + 1); i < n; i++)
                grid_line(graph, y_axis,
                          position + static_cast<int>(axis.decade_spacing *
                                                      std::log10(10.0 / n * i)));
            device::set_line_style(0);
        }
    }
    units_text(graph, y_axis, axis.units);
}

// The degrees of a spoke beside its end, with a raised "o".
void polar_angle_label(GraphRecord* graph, int degrees, int end_x, int end_y, int start_x,
                       int start_y, int centre_x, int centre_y) {
    // A spoke with under 10 visible pixels gets no label.
    if (std::hypot(end_x - start_x, end_y - start_y) < 10.0) return;
    const std::string text = int_text("%d", degrees);
    // One extra character leaves room for the raised "o", as do the one and a half font heights
    // below.
    const int w = (text_length(text) + 1) * graph->font_width;
    const int k = static_cast<int>(1.5 * graph->font_height);
    // Measured from the circle's centre rather than along the spoke, so labels move outwards even
    // when the origin is off centre.
    const double phi = std::atan2(end_y - centre_y, end_x - centre_x);
    // Moves the middle of the label's box away from the rim by half its size in that direction
    // plus 5 pixels. Straight to the right, a box 24 wide moves 17 and starts 5 pixels from the
    // end.
    const int r = static_cast<int>(std::fabs(std::cos(phi)) * w / 2 +
                                   std::fabs(std::sin(phi)) * k / 2 + 5);
    const int x = static_cast<int>(std::cos(phi) * r + end_x - w / 2.0);
    const int y = static_cast<int>(std::sin(phi) * r + end_y - k / 2.0);
    dev_draw_text(text.c_str(), x, y);
    dev_draw_text("o", x + text_length(text) * graph->font_width, y + graph->font_height / 2);
}

double normalised_angle(double angle) {
    // fmod keeps the sign of its argument, so negative angles need a turn added: -pi/2 becomes
    // 3pi/2.
    angle = std::fmod(angle, 2.0 * pi);
    return angle < 0.0 ? angle + 2.0 * pi : angle;
}

// Draws the part of an arc inside the clip circle; the end angle of a drawn part, or -1.
double clip_arc(double x, double y, double r, double start, double end, double clip_x,
                double clip_y, double radius, int which) {
    // Distance between the two centres, which decides whether the circles are nested, apart or
    // crossing.
    const double d = std::hypot(clip_x - x, clip_y - y);
    if (r <= 0.0 || radius <= 0.0) return -1.0;
    const int ix = static_cast<int>(x), iy = static_cast<int>(y), ir = static_cast<int>(r);
    // The whole circle lies inside the clip circle, so the arc is drawn uncut.
    if (radius > d + r) {
        dev_draw_arc(ix, iy, ir, start, end);
        return which == 1 ? start : end;
    }
    // Either the circles are apart or the clip circle lies inside this one without reaching its
    // line. Concentric circles have all returned by now, so the division by d below cannot meet
    // zero.
    if (radius <= d - r || radius <= r - d) return -1.0;
    double beta = 0.0;
    if (clip_x == x)
        beta = clip_y > y ? pi / 2.0 : 3.0 * pi / 2.0;
    else
        beta = std::atan((clip_y - y) / (clip_x - x)) + (x > clip_x ? pi : 0.0);
    // The law of cosines gives half the visible angle. With d, r and radius all equal the cosine
    // is 0.5, gamma is 60 degrees and 120 degrees are visible. The clamp keeps rounding from
    // pushing acos out of its domain.
    const double cosine = std::clamp((d * d + r * r - radius * radius) / (2.0 * d * r), -1.0, 1.0);
    const double gamma = std::acos(cosine);
    // Inside the clip circle: the angles from beta - gamma to beta + gamma.
    const double inside_start = normalised_angle(beta - gamma);
    // Left beyond 2 pi where needed, so that the end stays above the start for the comparisons
    // below.
    const double inside_end = inside_start + 2.0 * gamma;
    double from = normalised_angle(start);
    // An end below the start runs on through zero: 1.5pi to 0.5pi sweeps pi. Equal angles mean a
    // full circle.
    double to = from + (end > start ? end - start : end + 2.0 * pi - start);
    if (end == start) to = from + 2.0 * pi;
    double result = -1.0;
    int drawn = 0;
    // The visible span is tried a turn earlier and later to catch overlaps across zero. A full
    // circle visible from 330 to 390 degrees is drawn as 0 to 30 and 330 to 360.
    for (double shift : {-2.0 * pi, 0.0, 2.0 * pi}) {
        const double a = std::max(from, inside_start + shift);
        const double b = std::min(to, inside_end + shift);
        if (b <= a || drawn == 2) continue;
        dev_draw_arc(ix, iy, ir, a, b);
        drawn++;
        // `which` 1 returns the start of the first part drawn, 0 and 2 the end of the last one.
        if (which == 0 || (which == 1 && result < 0.0)) result = which == 1 ? a : b;
        if (which == 2) result = b;
    }
    return result < 0.0 ? -1.0 : normalised_angle(result);
}

void draw_polar_grid(GraphRecord* graph) {
    const AxisGrid& x = graph->x_axis;
    const int radius = x.radius, cx = x.centre, cy = graph->y_axis.centre;
    const int lowest = x.lowest_ring, highest = x.highest_ring, mag = x.ring_magnitude;
    const double e = std::pow(10.0, mag);
    int ring_step = 1;
    const int apart = highest - lowest;
    // Thins out six or more rings when they begin at the origin: 8 rings go in twos, 9 in threes,
    // and 7 are all kept.
    if (!(lowest * e != 0.0 || apart < 6)) ring_step = apart % 2 == 0 ? 2 : apart % 3 == 0 ? 3 : 1;
    const std::array<double, 4>& w = graph->data_window;
    const double extent = w[2] - w[0];
    if (extent <= 0.0) return;
    // Pixels per data unit. ox and oy then give the origin's offset from the circle's centre: a
    // window of 0 to 4 with radius 100 has u = 50 and ox = -100.
    const double u = 2.0 * radius / extent;
    const int ox = static_cast<int>(-u * (w[0] + w[2]) / 2.0);
    const int oy = static_cast<int>(-u * (w[1] + w[3]) / 2.0);
    const int dist = static_cast<int>(std::sqrt(static_cast<double>(ox) * ox + static_cast<double>(oy) * oy));

    device::set_line_style(0);
    dev_draw_arc(cx, cy, radius, 0.0, 0.0);
    device::set_line_style(1);
    // Ring numbers follow the line from the origin through the circle's centre. With both in one
    // place there is no such direction, and pi puts the numbers to the right.
    const double theta = ox == 0 && oy == 0 ? pi : std::atan2(oy, ox);
    for (int i = lowest; i <= highest + ring_step * 1000; i += ring_step) {
        const int rho = static_cast<int>(i * e * u);
        // No point of the circle is further from the origin than this, so here the loop really
        // ends. Rings may go past highest_ring to fill the view.
        if (rho > radius + dist) break;
        clip_arc(cx + ox, cy + oy, rho, 0.0, 2.0 * pi, cx, cy, radius, 0);
        // Ring 0 is a point, and a ring short of the circle's near edge is out of view; neither
        // gets a number.
        if (i != 0 && rho > dist - radius) {
            const std::string text = int_text("%d", i);
            int tx = static_cast<int>(cx - std::cos(theta) * (rho - dist));
            int ty = static_cast<int>(cy - std::sin(theta) * (rho - dist));
            tx -= text_length(text) * graph->font_width + 3;
            // The numbers would lie on a horizontal spoke here, so they move below it.
            if (theta == pi) ty -= graph->font_height + 2;
            dev_draw_text(text.c_str(), tx, ty);
        }
    }

    const bool origin_inside = w[0] <= 0.0 && w[2] >= 0.0 && w[1] <= 0.0 && w[3] >= 0.0;
    int spoke_step = 30;
    int spoke_end = 330;
    double length = 2.0 * radius;
    if (!origin_inside && dist > 0) {
        // The angle the circle fills as seen from the origin sets the spacing. With radius 100 and
        // dist 200 it is 60 degrees: 60/30 is not above 3 but 60/15 is, so spokes come every 15
        // degrees.
        const double visible = 2.0 * std::asin(std::min(1.0, static_cast<double>(radius) / dist)) * 180.0 / pi;
        spoke_step = visible / 30 > 3 ? 30 : visible / 15 > 3 ? 15 : visible / 5 > 3 ? 5 : 1;
        spoke_end = 359;
        length = 2.0 * dist;
    }
    for (int degrees = 0; degrees <= spoke_end; degrees += spoke_step) {
        const double a = degrees * pi / 180.0;
        int x1 = cx + ox, y1 = cy + oy;
        int x2 = static_cast<int>(x1 + length * std::cos(a));
        int y2 = static_cast<int>(y1 + length * std::sin(a));
        // A nonzero result means nothing of the spoke is inside. Otherwise the end points have
        // been moved to the rim, and the label depends on those clipped ends.
        if (clip_to_circle(&x1, &y1, &x2, &y2, cx, cy, radius)) continue;
        device::draw_line(x1, y1, x2, y2);
        polar_angle_label(graph, degrees, x2, y2, x1, y1, cx, cy);
    }
    // The ring numbers leave out the power of ten, which is written here: ring 3 beside "e1" means
    // 30.
    dev_draw_text(int_text("e%d", mag).c_str(), radius + cx, cy - radius);
    device::update();
}

// One number serves as both a resistance and a reactance, with its radii in pixels. For 1, rho is
// half the pixels per unit, c is one full unit and angle is pi/2.
struct SmithValue {
    double value;
    double rho;   // resistance circle radius
    double c;     // reactance circle radius
    double angle; // 2 atan(value)
    std::string text;
};

void smith_circle_pair(GraphRecord* graph, const SmithValue& v, double next_rho, double next_c,
                       int px, int py, int cx, int cy, int radius, int h, int oy) {
    device::set_color(18);
    // All these circles pass through (px, py). The arc stops where it meets the next value's
    // reactance circle, which keeps lines from crowding at that point. A next_c of 0 gives phi =
    // 0, a full circle.
    const double phi = 2.0 * std::atan2(next_c, v.rho);
    clip_arc(px - v.rho, py, v.rho, phi, 2.0 * pi - phi, cx, cy, radius, 0);
    clip_arc(px + v.rho, py, v.rho, phi + pi, pi - phi, cx, cy, radius, 0);
    device::set_color(19);
    const double psi = 2.0 * std::atan2(next_rho, v.c);
    // The start of the upper arc and the end of the lower one are kept, as the degree labels go
    // there.
    const double alpha = clip_arc(px, py + v.c, v.c, psi + 1.5 * pi, 1.5 * pi - psi, cx, cy, radius, 1);
    const double beta = clip_arc(px, py - v.c, v.c, psi + pi / 2.0, pi / 2.0 - psi, cx, cy, radius, 2);
    // Degrees on the rim, rounded: an angle of pi/2 gives 90 for the upper circle and 270 for the
    // lower.
    const int first = static_cast<int>((pi - v.angle) * 180.0 / pi + 0.5);
    const int second = static_cast<int>((pi + v.angle) * 180.0 / pi + 0.5);
    device::set_color(1);
    // clip_arc's -1 fails this test and the one for beta, so a circle with no visible part gets no
    // degree label.
    if (alpha > 0.017453292519943295 && first > 1) {
        const int x = static_cast<int>(px + v.c * std::cos(alpha));
        const int y = static_cast<int>(py + v.c * (std::sin(alpha) + 1.0));
        if (y > cy + graph->font_height) polar_angle_label(graph, first, x, y, cx, cy, cx, cy);
    }
    if (beta >= 0.0 && beta < 6.265732014659643 && first < 359) {
        const int x = static_cast<int>(px + v.c * std::cos(beta));
        const int y = static_cast<int>(py + v.c * (std::sin(beta) - 1.0));
        polar_angle_label(graph, second, x, y, cx, cy, cx, cy);
    }
    // The resistance circle crosses the horizontal axis 2 rho left of px, and its value ends just
    // before that crossing.
    const int tx = static_cast<int>(px - 2.0 * v.rho) - text_length(v.text) * graph->font_width - 2;
    if (tx > cx - h && tx < cx + h) {
        // With the horizontal axis out of view the values go below the viewport instead.
        const int ty = -radius < oy && oy < radius ? oy + cy - graph->font_height - 1
                                                   : graph->viewport_y_offset - 3 * graph->font_height - 2;
        dev_draw_text(v.text.c_str(), tx, ty);
    }
}

void drawsmithgrid(GraphRecord* graph) {
    const std::array<double, 4>& w = graph->data_window;
    const double extent = w[2] - w[0];
    if (extent <= 0.0) return;
    const int radius = graph->x_axis.radius, cx = graph->x_axis.centre, cy = graph->y_axis.centre;
    const double t = std::hypot((w[0] + w[2]) / 2.0, (w[1] + w[3]) / 2.0);
    const double outer = t + extent / 2.0;
    const double u = graph->viewport_width / extent;
    const int ox = static_cast<int>(-u * (w[0] + w[2]) / 2.0);
    const int oy = static_cast<int>(-u * (w[1] + w[3]) / 2.0);

    int e = -20;
    int q = static_cast<int>(std::pow(10.0, e) * radius / outer);
    // Finds the first power of ten that covers more than 2 pixels. With radius 200 and outer 1
    // that is 10^-1, so q = 20 and base = 1.
    while (q <= 2 && e < 19)
        q = static_cast<int>(std::pow(10.0, ++e) * radius / outer);
    const int base = q > 10 ? 1 : q > 5 ? 2 : 5;
    device::set_line_style(0);

    int m = e - 2;
    // k is the power of ten in the circle values and m the one in the stop test; both rise when
    // the counter wraps.
    int k = q >= 21 ? -2 : -3;
    int counter = 10 * base;
    std::vector<SmithValue> chosen;
    while (m < 20) {
        const double v = counter * std::pow(10.0, k);
        if (radius + std::abs(ox) < static_cast<int>(std::pow(10.0, m) * counter * u / 2.0) / 5) break;
        SmithValue value{v, u / (1.0 + v), u / v, 2.0 * std::atan(v), format_text("%lg", v)};
        const int label = graph->font_width * text_length(value.text) + 4;
        // From six values on, stops once the axis crossing is too close to the right rim for its
        // label.
        if (chosen.size() >= 6 &&
            static_cast<int>(radius - ox - u + 2.0 * value.rho) < label - 2)
            break;
        // Skips a value whose label would not fit after the left rim or would run into the
        // previous one. rho falls as the value grows, so the difference is positive.
        const bool skip = static_cast<int>(std::abs(oy) + u - 2.0 * value.rho + radius + ox) < label ||
                          (!chosen.empty() && label > 2.0 * (chosen.back().rho - value.rho));
        if (!skip) {
            chosen.push_back(value);
            // The circles collected so far are still drawn after this message.
            if (chosen.size() == 49) {
                std::fputs("drawsmithgrid: grid too complex\n", out_stream());
                break;
            }
        }
        // Values go by ones from 10 to 20 and then by fives to 95, so a decade reads 1, 1.1 up to
        // 2, then 2.5 up to 9.5.
        counter += counter < 20 ? 1 : 5;
        if (counter > 95) {
            counter = 10;
            m++;
            k++;
        }
    }
    // The breaks above leave with m below 20, so getting here means no end was found, and no
    // circles or rim are drawn.
    if (m >= 20) {
        std::fputs("smithgrid: Internal Error: screwed up\n", err_stream());
        return;
    }
    // Half the length of the horizontal axis inside the circle: radius 100 with oy = 60 gives
    // about 80.
    const int h = -radius < oy && oy < radius
                      ? std::abs(static_cast<int>(radius * std::cos(std::asin(static_cast<double>(oy) / radius))))
                      : radius;
    // The data point (1, 0), where all the circles touch.
    const int px = static_cast<int>(cx + ox + u), py = cy + oy;
    // Runs from the largest value to the smallest. The test before the decrement lets the unsigned
    // index stop after 0, and the last value, having no successor, is drawn as full circles.
    for (size_t i = chosen.size(); i-- > 0;) {
        const double next_rho = i + 1 < chosen.size() ? chosen[i + 1].rho : 0.0;
        const double next_c = i + 1 < chosen.size() ? chosen[i + 1].c : 0.0;
        smith_circle_pair(graph, chosen[i], next_rho, next_c, px, py, cx, cy, radius, h, oy);
    }
    device::set_line_style(0);
    dev_draw_arc(cx, cy, radius, 0.0, 0.0);
    if (-radius < oy && oy < radius) {
        device::draw_line(cx - h, cy + oy, cx + h, cy + oy);
        dev_draw_text("0", cx + h + graph->font_width, cy + oy - graph->font_height / 2);
        dev_draw_text("o", cx + h + 2 * graph->font_width, cy + oy);
        dev_draw_text("180", cx - 5 * graph->font_width - h, cy + oy - graph->font_height / 2);
        dev_draw_text("o", cx - 2 * graph->font_width - h, cy + oy);
    }
    dev_draw_text("e0", radius + cx, cy - radius);
    device::update();
}

} // namespace

std::string axis_unit_name(int type) {
    // The range is checked before the table is asked; an unknown type or a missing abbreviation
    // reads "Units".
    const std::string* abbreviation = type >= 0 && type < type_table_size ? type_abbreviation(type) : nullptr;
    return abbreviation ? *abbreviation : "Units";
}

std::string linear_units_text(int mag3, const std::string& unit) {
    // 3 gives index 7 and "k". Beyond the table the plain unit is used and the power is written
    // out: 15 gives "x10^15 ".
    int pos = (mag3 + 18) / 3;
    if (pos < 0 || pos > 10) pos = 6;
    const int rest = mag3 + 18 - 3 * pos;
    std::string text;
    if (rest == 1)
        text = "x10 ";
    else if (rest == 2)
        text = "x100 ";
    else if (rest != 0)
        text = int_text("x10^%d ", rest);
    return text + scale_letters[pos] + unit;
}

bool axis_limits_drawable(double low, double high) {
    // The linear grid scales each limit by 1000 before dividing by its power of ten and rounds
    // the window out by up to ten steps of it: beyond this a tick would be no number.
    constexpr double largest = std::numeric_limits<double>::max() / 1e4;
    // Two finite limits can still lie an infinite distance apart, so the difference is tested as
    // well. A high below low fails too, while equal limits pass.
    const double distance = high - low;
    return std::isfinite(low) && std::isfinite(high) && std::isfinite(distance) &&
           (distance == 0.0 || distance >= std::numeric_limits<double>::min()) &&
           std::fabs(low) <= largest && std::fabs(high) <= largest;
}

void gr_fixgrid(GraphRecord* graph, double x_delta, double y_delta, int x_type, int y_type) {
    if (graph->grid_type == grid_none) graph->grid_type = grid_linear;
    device::set_color(1);
    device::set_line_style(1);
    const std::array<double, 4>& l = graph->data_limits;
    // Both axes are tested before any setup runs, so bad limits leave the window and axis fields
    // as they were.
    if (!axis_limits_drawable(l[0], l[2]) || !axis_limits_drawable(l[1], l[3])) {
        std::fprintf(err_stream(), "gr_fixgrid: Internal Error - bad limits: %lg, %lg, %lg, %lg\r\n",
                     l[0], l[2], l[1], l[3]);
        return;
    }
    if (graph->grid_type == grid_polar) {
        // gr_draw_grid also reads this flag to place the y label higher, away from the middle of
        // the circle.
        graph->circular = 1;
        polar_setup(graph);
        return;
    }
    if (is_smith(graph->grid_type)) {
        graph->circular = 1;
        smith_setup(graph);
        return;
    }
    graph->circular = 0;
    // The y axis goes first because its linear setup changes the left margin that the x axis's
    // length depends on. Window entries 0 and 2 belong to x, 1 and 3 to y.
    if (is_log_y(graph->grid_type))
        log_axis_setup(graph, l[1], l[3], y_type, true, &graph->data_window[1], &graph->data_window[3]);
    else
        lin_setup(graph, l[1], l[3], y_delta, y_type, true, &graph->data_window[1], &graph->data_window[3]);
    if (is_log_x(graph->grid_type))
        log_axis_setup(graph, l[0], l[2], x_type, false, &graph->data_window[0], &graph->data_window[2]);
    else
        lin_setup(graph, l[0], l[2], x_delta, x_type, false, &graph->data_window[0], &graph->data_window[2]);
}

void gr_draw_grid(GraphRecord* graph) {
    device::set_color(1);
    device::set_line_style(1);
    if (graph->x_label)
        dev_draw_text(graph->x_label->c_str(), static_cast<int>(0.35 * graph->abs_width), graph->font_height);
    if (graph->y_label)
        dev_draw_text(graph->y_label->c_str(), graph->font_width,
                      graph->circular ? graph->abs_height * 3 / 4 : graph->abs_height / 2);
    const int grid = graph->grid_type;
    // Polar and Smith grids are drawn whole in this first choice, so the second one for the y axis
    // has to pass over them.
    if (is_log_x(grid))
        draw_log_axis(graph, false);
    else if (grid == grid_polar)
        draw_polar_grid(graph);
    else if (is_smith(grid))
        drawsmithgrid(graph);
    else
        draw_lin_axis(graph, false);
    if (is_log_y(grid))
        draw_log_axis(graph, true);
    else if (grid != grid_polar && !is_smith(grid))
        draw_lin_axis(graph, true);
}
