/*
 * Keeps the table of graphs and draws their curves on the current display device, for finished
 * plots as well as plots that grow while data arrives. gr_init makes a graph current, opens its
 * viewport and draws the grid; plotcurve then registers a curve through gr_start_curve and turns
 * its data into calls of gr_draw_segment, which maps, clips and draws one piece. Curves, marks and
 * settings stay in the GraphRecord, so gr_redraw and gr_rescale can rebuild the picture without
 * the command that made it. The drawing functions share current_graph and the style, colour and
 * key counters, so gr_init has to come before the first curve. iplot uses the same path but
 * borrows the plot's live vectors until iplot_release replaces them with copies.
 */
#include "simulator/output/graphs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "simulator/output/display_devices.h"
#include "simulator/output/graph_grids.h"
#include "simulator/output/interpolation.h"
#include "simulator/output/output_services.h"

// Not an owner: graph_table holds the record. It is null before the first graph and after the
// current graph is destroyed, so the drawing functions test it first.
GraphRecord* current_graph = nullptr;
// Optional hook; while it is null, graph_destroy treats no graph as held.
bool (*graph_held_by_iplot)(int graph_id) = nullptr;

namespace {

constexpr int table_slots = 16;
// Owns the graphs, hashed by id modulo table_slots. The records live behind unique_ptr, so raw
// pointers to them stay valid when a slot's vector grows or shifts.
std::array<std::vector<std::unique_ptr<GraphRecord>>, table_slots> graph_table;
int next_graph_id = 1;
// Graphs to return to after nested gr_redraw calls, innermost first. The pointers do not own, so
// graph_destroy removes a graph from here before freeing it.
std::vector<GraphRecord*> graph_stack;

const char* const default_point_chars = "oxabcdefhgijklmnpqrstuvwyz";
std::string point_chars = default_point_chars;
// Position of the next key entry, not only a total: gr_draw_key derives row and column from it,
// and gr_redraw sets it anew for each curve.
int curve_count = 0;
// Last style handed out, or 0 when line curves are not to be given styles in turn. With
// plot_points it is an index into point_chars instead.
int line_style_counter = 0;
int color_counter = 0;

// The range test comes first because the type is used directly as a table index.
bool type_named(const VectorRecord* v, const char* name) {
    return v->type >= 0 && v->type < type_table_size && type_table[v->type].name == name;
}

size_t length_of(const VectorRecord* v) {
    return v->is_real() ? v->real_data.size() : v->complex_data.size();
}

double real_at(const VectorRecord* v, size_t k) {
    return v->is_real() ? v->real_data[k] : v->complex_data[k].real;
}

// A real vector yields the same number here as from real_at.
double imag_at(const VectorRecord* v, size_t k) {
    return v->is_real() ? v->real_data[k] : v->complex_data[k].imag;
}

// An integer setting: an integer, or a real truncated.
std::optional<int> integer_setting(const char* name) {
    return out_integer(name);
}

// The first pair sets the direction and equal neighbours are accepted in either direction: 0, 1,
// 1, 2 passes, 0, 1, 0 fails. Fewer than two points count as monotonic.
bool is_monotonic(const VectorRecord* scale) {
    const size_t n = length_of(scale);
    if (n < 2) return true;
    const bool rising = real_at(scale, 1) >= real_at(scale, 0);
    for (size_t k = 1; k < n; k++)
        if ((real_at(scale, k) >= real_at(scale, k - 1)) != rising &&
            real_at(scale, k) != real_at(scale, k - 1))
            return false;
    return true;
}

// Elements are joined with blanks and split again, so a string element "10 20" gives two entries
// just as two integers do. Words that do not start with a number are skipped, and the list stops
// at 99 values.
void tic_list_read(GraphRecord* graph) {
    const std::optional<VariableRecord> variable = out_variable("ticlist");
    if (!variable || variable->type != var_list) return;
    std::string joined;
    for (const VariableRecord& element : variable->list) {
        if (!joined.empty()) joined += ' ';
        if (element.type == var_string)
            joined += element.string;
        else if (element.type == var_int)
            joined += std::to_string(element.integer);
        else if (element.type == var_real)
            joined += std::to_string(element.real);
    }
    std::istringstream words(joined);
    std::string word;
    while (words >> word && graph->tic_list.size() < 99) {
        double value = 0.0;
        if (std::sscanf(word.c_str(), "%lf", &value) == 1) graph->tic_list.push_back(value);
    }
}

// The polynomial drawn between abscissas a and b in short pieces; `swapped`: x = p(y).
void plot_poly_segment(VectorRecord* vector, double a, double b, const double* coefficients,
                       int degree, bool swapped) {
    // polysteps counts the inner points, so the default 10 gives eleven pieces of (b - a) / 11,
    // and the last one ends at b.
    const int steps = integer_setting("polysteps").value_or(10);
    const double h = (b - a) / (steps + 1);
    double last_t = a;
    double last_p = poly_eval(a, coefficients, degree);
    for (int i = 0; i <= steps; i++) {
        const double t = a + (i + 1) * h;
        const double p = poly_eval(t, coefficients, degree);
        // With x = p(y) the running parameter is the ordinate, so the pairs are exchanged before
        // drawing. Index -1 still draws the line but never meets the tic_marks test, because the
        // ends of these pieces are not data points.
        if (swapped)
            gr_draw_segment(vector, p, t, last_p, last_t, -1);
        else
            gr_draw_segment(vector, t, p, last_t, last_p, -1);
        last_t = t;
        last_p = p;
    }
}

// Fits a polynomial through the window of points [first, first + degree]: with the scale as x,
// else with the vector as x. False when neither fits.
bool window_fit(const std::vector<double>& x, const std::vector<double>& y, size_t first,
                int degree, std::vector<double>& coefficients, bool& swapped) {
    // The caller guarantees that first + degree is a valid index. The fit gets (degree + 1) *
    // (degree + 2) doubles of scratch space, 12 for degree 2.
    std::vector<double> workspace(static_cast<size_t>((degree + 1) * (degree + 2)));
    coefficients.assign(static_cast<size_t>(degree + 1), 0.0);
    if (ft_polyfit(&x[first], &y[first], coefficients.data(), degree, workspace.data())) {
        swapped = false;
        return true;
    }
    // Exchanging the roles of x and y can still describe a stretch where x repeats and y does not,
    // such as a vertical edge.
    if (ft_polyfit(&y[first], &x[first], coefficients.data(), degree, workspace.data())) {
        swapped = true;
        return true;
    }
    return false;
}

// Slides a window of d + 1 points along the curve. With d = 2 and five points, the window 0 to 2
// draws the intervals 0-1 and 1-2, the window 1 to 3 draws 2-3, and the window 2 to 4 draws 3-4.
void smooth_curve(VectorRecord* vector, const std::vector<double>& x, const std::vector<double>& y,
                  int degree) {
    const size_t n = x.size();
    std::vector<double> coefficients;
    bool swapped = false;
    int d = degree;
    // A failed first window lowers d for the whole curve; once even degree 1 fails, nothing is
    // drawn.
    while (!window_fit(x, y, 0, d, coefficients, swapped)) {
        if (--d < 1) {
            std::fputs("plotcurve: Internal Error: ack...\n", err_stream());
            return;
        }
    }
    // The first polynomial covers each of its d intervals, since no earlier window could have
    // drawn them. The limits are taken from y when the fit is x = p(y).
    for (int i = 0; i < d; i++) {
        const size_t k = static_cast<size_t>(i);
        plot_poly_segment(vector, swapped ? y[k] : x[k], swapped ? y[k + 1] : x[k + 1],
                          coefficients.data(), d, swapped);
    }
    for (size_t last = static_cast<size_t>(d) + 1; last < n; last++) {
        // Each window starts again from d, so a degree lowered for one window does not carry over
        // to the next.
        int fit = d;
        const size_t first = last - static_cast<size_t>(d);
        while (!window_fit(x, y, first, fit, coefficients, swapped)) {
            if (--fit < 1) {
                std::fputs("plotcurve: Internal Error: ack...\n", err_stream());
                return;
            }
        }
        plot_poly_segment(vector, swapped ? y[last - 1] : x[last - 1], swapped ? y[last] : x[last],
                          coefficients.data(), fit, swapped);
    }
}

void resampled_curve(VectorRecord* vector, const std::vector<double>& x,
                     const std::vector<double>& y, int degree, int grid_size) {
    const double low = *std::min_element(x.begin(), x.end());
    const double high = *std::max_element(x.begin(), x.end());
    // The new grid runs in the direction of the data, so that ft_interpolate gets both scales in
    // the same order. From 0 to 10 on 5 points, rising data gets 0, 2, 4, 6, 8 and falling data
    // 10, 8, 6, 4, 2.
    const bool falling = x.size() > 1 && x[1] < x[0];
    const double step = (high - low) / grid_size;
    std::vector<double> new_x(static_cast<size_t>(grid_size));
    for (int k = 0; k < grid_size; k++)
        new_x[static_cast<size_t>(k)] = falling ? high - k * step : low + k * step;
    std::vector<double> new_y(new_x.size());
    if (!ft_interpolate(degree, y.data(), new_y.data(), x.data(), static_cast<int>(x.size()),
                        new_x.data(), grid_size)) {
        std::fprintf(err_stream(), "Error: can't put %s on gridsize %d\n", vector->name.c_str(),
                     grid_size);
        return;
    }
    for (size_t k = 0; k < new_x.size(); k++) {
        // The first point is joined to itself, which gives the curve a start without a
        // predecessor.
        const size_t previous = k ? k - 1 : 0;
        gr_draw_segment(vector, new_x[k], new_y[k], new_x[previous], new_y[previous], -1);
    }
}

} // namespace

GraphRecord* graph_new() {
    auto graph = std::make_unique<GraphRecord>();
    graph->graph_id = next_graph_id++;
    // Taken before the move into the table; moving the unique_ptr does not move the record, so the
    // pointer stays good.
    GraphRecord* made = graph.get();
    auto& slot = graph_table[static_cast<size_t>(made->graph_id % table_slots)];
    slot.insert(slot.begin(), std::move(graph));
    return made;
}

GraphRecord* graph_find(int id) {
    // A negative id would give a negative remainder and, after the cast, an index far outside the
    // table.
    if (id < 0) return nullptr;
    for (const auto& graph : graph_table[static_cast<size_t>(id % table_slots)])
        if (graph->graph_id == id) return graph.get();
    return nullptr;
}

// Returns 1 when the graph was freed, 0 when it is held by the hook or does not exist; only the
// second case gives a message.
int graph_destroy(int id) {
    if (graph_held_by_iplot && graph_find(id) && graph_held_by_iplot(id)) return 0;
    // The absolute value keeps the index in range for a negative id, which then matches no graph
    // and reaches the error below.
    auto& slot = graph_table[static_cast<size_t>(std::abs(id) % table_slots)];
    for (auto graph = slot.begin(); graph != slot.end(); ++graph) {
        if ((*graph)->graph_id != id) continue;
        // Both places that may still point at the record are cleared before the erase frees it.
        // The erase also invalidates the iterator, hence the immediate return.
        if (current_graph == graph->get()) current_graph = nullptr;
        std::erase(graph_stack, graph->get());
        slot.erase(graph);
        return 1;
    }
    internal_error("tried to destroy non-existent graph");
    return 0;
}

void graph_set_current(int id) {
    // An unknown id leaves no current graph, which turns later drawing calls into no-ops.
    current_graph = graph_find(id);
}

// Frees graphs without asking graph_held_by_iplot. Ids start at 1 again, so an id remembered from
// before may come to name a different graph.
void graphs_reset() {
    for (auto& slot : graph_table)
        slot.clear();
    next_graph_id = 1;
    current_graph = nullptr;
    graph_stack.clear();
}

// Returns 1 on success. On 0 the new record stays in the table as the current graph, and the
// caller has to destroy it. Each limits array holds low, then high.
int gr_init(const double* x_limits, const double* y_limits, const char* x_name, const char* title,
            const char* hardcopy_file, int, double x_delta, double y_delta, int grid_type,
            int plot_type, const char* x_label, const char* y_label, int x_type, int y_type,
            const char* plot_type_name, const char* command_line) {
    GraphRecord* graph = graph_new();
    current_graph = graph;
    curve_count = 0;
    // Without an x name there is no scale: the graph shows imaginary against real parts, and
    // gr_redraw passes plotcurve a null scale.
    graph->one_value = x_name ? 0 : 1;
    if (hardcopy_file) graph->device_file = hardcopy_file;

    point_chars = out_text("pointchars").value_or(default_point_chars);
    // A plain boolean setting means a mark at every tenth point; a real number is truncated.
    if (const std::optional<VariableRecord> marks = out_variable("ticmarks")) {
        if (marks->type == var_int) graph->tic_marks = marks->integer;
        else if (marks->type == var_real) graph->tic_marks = static_cast<int>(marks->real);
        else if (marks->type == var_bool) graph->tic_marks = 10;
    }
    tic_list_read(graph);

    if (!x_limits || !y_limits) {
        internal_error("gr_init:  no range specified");
        return 0;
    }
    // Stored as x low, y low, x high, y high; gr_fix_viewport reads data_window in the same order.
    graph->data_limits = {x_limits[0], y_limits[0], x_limits[1], y_limits[1]};
    if (!current_device || current_device->new_viewport(graph) == 1) {
        std::fputs("Can't open viewport for graphics.\n", err_stream());
        return 0;
    }
    // The margins are measured in characters, so they are set only after the device has opened the
    // viewport for this record.
    graph->viewport_x_offset = graph->font_width * 8;
    graph->viewport_y_offset = graph->font_height * 4;
    device::clear();

    graph->x_delta = x_delta;
    graph->y_delta = y_delta;
    graph->grid_type = grid_type;
    graph->plot_type = plot_type;
    graph->x_type = x_type;
    graph->y_type = y_type;
    // Zero lets gr_fix_viewport work out both viewport sizes from the margins.
    graph->x_grid_fixed = graph->y_grid_fixed = 0;

    if (graph->one_value) {
        graph->x_label = x_label ? x_label : "real";
        graph->y_label = y_label ? y_label : "imag";
    } else {
        graph->x_label = x_label ? x_label : x_name;
        if (y_label) graph->y_label = y_label;
    }
    graph->graph_title = std::string(plot_type_name ? plot_type_name : "(unknown)") + ": " +
                         (title ? title : "(unknown)");

    // Needs the deltas, grid type and axis types stored above. It has to run before gr_draw_grid,
    // which draws what the fixing step has decided.
    gr_fix_viewport(graph);
    gr_draw_grid(graph);

    // gr_start_curve increments before use, so a start at 1 gives the first line curve style 2 and
    // leaves style 1 to the grid. A device with a single style starts at 0, which turns the
    // cycling off.
    line_style_counter = device::line_styles() == 1 ? 0 : 1;
    // Ordinary graphs give their first curve colour 2, again leaving 1 to the grid. Smith charts
    // on devices with at least three colours start the count at 3, past the low colours.
    color_counter = device::colors() >= 3 &&
                            (grid_type == grid_smith || grid_type == grid_smithgrid)
                        ? 3
                        : 1;
    graph->command_line = command_line ? command_line : "";
    return 1;
}

void gr_fix_viewport(GraphRecord* graph) {
    // The width gives up the left margin and 0.4 of it on the right: 800 pixels with an offset of
    // 64 leave 710. The height gives up the margin twice, so 600 with an offset of 64 leaves 472.
    if (!graph->x_grid_fixed)
        graph->viewport_width =
            static_cast<int>(graph->abs_width - 1.4 * graph->viewport_x_offset);
    if (!graph->y_grid_fixed)
        graph->viewport_height = graph->abs_height - 2 * graph->viewport_y_offset;
    // Rounds the limits and may shrink the viewport, so the window size and the scale factors
    // below can be computed only afterwards.
    gr_fixgrid(graph, graph->x_delta, graph->y_delta, graph->x_type, graph->y_type);
    graph->window_width = graph->data_window[2] - graph->data_window[0];
    graph->window_height = graph->data_window[3] - graph->data_window[1];
    // Data units per pixel. The fallback of 1.0 avoids a division by zero when the viewport has no
    // width.
    graph->aspect_x = graph->viewport_width ? graph->window_width / graph->viewport_width : 1.0;
    graph->aspect_y = graph->viewport_height ? graph->window_height / graph->viewport_height : 1.0;
}

// Chooses style and colour, stores the curve in the graph and draws its key. Without `copy` the
// entry only points at the caller's vector, which must then outlive the graph's use of it or be
// replaced through iplot_release.
void gr_start_curve(VectorRecord* vector, bool copy) {
    GraphRecord* graph = current_graph;
    if (!graph) return;
    // Poles and zeros get a fixed mark and leave early: they use up no style or colour, get no key
    // and are not stored for redrawing.
    if (type_named(vector, "pole") || type_named(vector, "zero")) {
        vector->line_style = type_named(vector, "pole") ? 'x' : 'o';
        return;
    }
    if (graph->plot_type == plot_points) {
        // Past the last character the cycle goes back to index 2, which is 'a' in the default set.
        // The 'x' covers a pointchars setting too short to have that index.
        const size_t next = static_cast<size_t>(line_style_counter) + 1;
        line_style_counter = next < point_chars.size() ? static_cast<int>(next) : 2;
        vector->line_style = static_cast<size_t>(line_style_counter) < point_chars.size()
                                 ? point_chars[static_cast<size_t>(line_style_counter)]
                                 : 'x';
    } else if (line_style_counter > 0) {
        // With five styles the curves get 2, 3, 4, 2 and so on; style 1 is not reused.
        if (++line_style_counter == device::line_styles()) line_style_counter = 2;
        vector->line_style = line_style_counter;
    }
    if (color_counter > 0) {
        // The same cycle for colours, except that Smith charts on devices with more than three
        // colours restart at 4.
        if (++color_counter == device::colors())
            color_counter = (graph->grid_type == grid_smith || graph->grid_type == grid_smithgrid) &&
                                    device::colors() > 3
                                ? 4
                                : 2;
        vector->color = color_counter;
    }
    CurveEntry entry;
    entry.vector = vector;
    if (copy) {
        entry.copy = vec_copy(vector);
        entry.copy->line_style = vector->line_style;
        entry.copy->color = vector->color;
        entry.copy->flags |= vector_permanent;
        // The graph may outlive the command's temporary vectors, its scale among them.
        const VectorRecord* scale = vector->scale ? vector->scale
                                    : vector->plot ? vector->plot->scale
                                                   : nullptr;
        if (scale && scale != vector) {
            entry.scale_copy = vec_copy(scale);
            entry.scale_copy->plot = nullptr;
            entry.scale_copy->flags |= vector_permanent;
        }
        // The copy must not lead back to the caller's plot or scale, so it refers only to the
        // scale copy owned by the same entry.
        entry.copy->scale = entry.scale_copy ? entry.scale_copy.get() : nullptr;
        entry.copy->plot = nullptr;
        entry.vector = entry.copy.get();
    }
    // Moving the entry hands over its unique_ptrs while the copied vectors stay where they are, so
    // the raw pointers in the entry and in the copy remain valid.
    graph->curves.insert(graph->curves.begin(), std::move(entry));
    gr_draw_key(graph, vector);
    // Counted after the key is drawn, because gr_draw_key takes the old value as this curve's
    // position.
    curve_count++;
}

void gr_draw_key(GraphRecord* graph, VectorRecord* vector) {
    const int n = curve_count;
    // Keys fill two columns: even positions start at half the viewport width, odd ones at the left
    // margin. Positions 0 and 1 share the row two font heights below the top, 2 and 3 the row
    // three below.
    const int x = n % 2 == 0 ? graph->viewport_width / 2 : graph->viewport_x_offset;
    const int y = graph->abs_height - graph->font_height * ((n + 2) / 2 + 1);
    const int k = graph->viewport_width / 20;
    device::set_color(vector->color);
    if (graph->plot_type == plot_points) {
        char text[16];
        // With plot_points the line_style field holds a character code, not a style number.
        std::snprintf(text, sizeof text, "%c : ", static_cast<char>(vector->line_style));
        device::draw_text(text, x + k - 3 * graph->font_width, y);
    } else {
        device::set_line_style(vector->line_style);
        // Puts the line sample at about half the height of the text beside it.
        const int line_y = y + graph->font_height / 2 + 1;
        device::draw_line(x, line_y, x + k, line_y);
    }
    device::set_color(1);
    // An expression's source text may end in the blank that separated it from the next one.
    std::string name = vector->name;
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    device::draw_text(name.c_str(), x + k + graph->font_width, y);
}

// The new point comes first, then the one before it. In a line plot index 0 draws no line and so
// begins a strand, while the index of a data point decides whether it gets a mark.
void gr_draw_segment(VectorRecord* vector, double x2, double y2, double x1, double y1, int index) {
    GraphRecord* graph = current_graph;
    if (!graph) return;
    int sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
    device::data_to_screen(graph, x1, y1, &sx1, &sy1);
    device::data_to_screen(graph, x2, y2, &sx2, &sy2);
    // The end before clipping. A point plot compares against it, since a point moved onto the
    // border by clipping would otherwise be drawn at a place where there is no data.
    const int kept_x = sx2, kept_y = sy2;
    const int clipped =
        graph->circular
            ? clip_to_circle(&sx1, &sy1, &sx2, &sy2, graph->x_axis.centre, graph->y_axis.centre,
                             graph->x_axis.radius)
            : clip_to_box(&sx1, &sy1, &sx2, &sy2, graph->viewport_x_offset,
                          graph->viewport_y_offset,
                          graph->viewport_x_offset + graph->viewport_width,
                          graph->viewport_y_offset + graph->viewport_height);
    if (clipped) return;
    if (graph->plot_type == plot_points) {
        if (sx2 != kept_x || sy2 != kept_y) return;
    } else {
        device::set_line_style(vector->line_style);
    }
    device::set_color(vector->color);
    const int half_width = graph->font_width / 2, half_height = graph->font_height / 2;
    switch (graph->plot_type) {
    case plot_lines: {
        if (index != 0) device::draw_line(sx1, sy1, sx2, sy2);
        bool mark = false;
        // A tic list takes the place of the regular spacing. Its values are compared exactly with
        // the index, so 2.5 matches nothing, whereas tic_marks = 10 marks points 10, 20, 30.
        if (!graph->tic_list.empty())
            mark = std::find(graph->tic_list.begin(), graph->tic_list.end(),
                             static_cast<double>(index)) != graph->tic_list.end();
        else if (graph->tic_marks >= 1)
            mark = index >= 1 && index % graph->tic_marks == 0;
        if (mark) {
            device::draw_text("x", sx2 - half_width, sy2 - half_height);
            // Keeps the mark with its screen position, so that gr_rescale can move it and
            // gr_draw_keyed_texts repeat it.
            gr_keep_mark(sx2 - half_width, sy2 - half_height);
        }
        break;
    }
    case plot_combs: {
        int bottom_x = 0, bottom_y = 0;
        // A comb tooth starts at the lower edge of the data window, whatever the previous point
        // was.
        device::data_to_screen(graph, x2, graph->data_window[1], &bottom_x, &bottom_y);
        device::draw_line(sx2, bottom_y, sx2, sy2);
        break;
    }
    default: {
        const char text[2] = {static_cast<char>(vector->line_style), '\0'};
        device::draw_text(text, sx2 - half_width, sy2 - half_height);
        break;
    }
    }
}

void gr_keep_mark(int x, int y) {
    if (current_graph) current_graph->keyed_texts.push_back({"x", x, y, current_graph->current_color});
}

void gr_draw_keyed_texts(GraphRecord* graph) {
    for (const KeyedText& text : graph->keyed_texts) {
        device::set_color(text.color);
        device::draw_text(text.text.c_str(), text.x, text.y);
    }
}

// Chooses how a curve is drawn: imaginary against real parts without a scale, straight lines for
// degree 1 without a grid size, otherwise resampled or piecewise polynomials. `redraw` skips
// gr_start_curve, for curves that already have their style and entry.
void plotcurve(VectorRecord* vector, VectorRecord* scale, bool redraw) {
    GraphRecord* graph = current_graph;
    if (!graph || !vector) return;
    int degree = redraw ? graph->poly_degree : integer_setting("polydegree").value_or(1);
    // Stored before the limit to this curve's length, so that a short curve does not lower the
    // degree used when the graph is redrawn.
    graph->poly_degree = degree;
    const int length = static_cast<int>(length_of(vector));
    degree = std::min(degree, length);
    // An empty vector ends here too, since the limit above turns its degree into 0.
    if (degree <= 0) {
        std::fprintf(err_stream(), "Error: polydegree is %d, can't plot...\n", degree);
        return;
    }
    int grid_size = integer_setting("gridsize").value_or(0);
    if (grid_size < 0 || grid_size > 10000) {
        std::fprintf(err_stream(), "Error: bad grid size %d\n", grid_size);
        return;
    }
    if (grid_size && scale && !is_monotonic(scale)) {
        std::fputs("Warning: scale not monotonic, gridsize not relevant.\n", err_stream());
        grid_size = 0;
    }
    if (!scale) grid_size = 0;
    // Comes after the setting checks, so a rejected curve gets no entry or key, and before the
    // first segment, which needs the style and colour assigned here.
    if (!redraw) gr_start_curve(vector, true);

    const size_t n = length_of(vector);
    if (!scale) {
        // A lone point is joined to itself so that it still reaches the device.
        if (n == 1) {
            gr_draw_segment(vector, real_at(vector, 0), imag_at(vector, 0), real_at(vector, 0),
                            imag_at(vector, 0), 1);
        } else {
            for (size_t j = 1; j < n; j++)
                gr_draw_segment(vector, real_at(vector, j), imag_at(vector, j),
                                real_at(vector, j - 1), imag_at(vector, j - 1),
                                static_cast<int>(j));
        }
        device::update();
        return;
    }

    scale->flags |= vector_permanent;
    // Vector and scale may differ in length; points without a partner are ignored.
    const size_t points = std::min(n, length_of(scale));
    std::vector<double> x(points), y(points);
    for (size_t k = 0; k < points; k++) {
        x[k] = real_at(scale, k);
        y[k] = real_at(vector, k);
    }
    if (points == 0) {
        device::update();
        return;
    }
    if (degree == 1 && grid_size == 0) {
        if (points == 1) {
            gr_draw_segment(vector, x[0], y[0], x[0], y[0], 1);
        } else {
            // A scale of its own plot that turns back starts a new strand (nested sweeps).
            const bool own_scale = vector->plot && vector->plot->scale == scale;
            // The first pair sets the direction, and points == 1 was handled before, so x[1]
            // exists.
            const bool rising = x[1] >= x[0];
            // Index 0 places the start: a point plot draws it, a line plot does not.
            gr_draw_segment(vector, x[0], y[0], x[0], y[0], 0);
            for (size_t k = 1; k < points; k++) {
                // For a scale 0, 1, 2, 0, 1, 2 the step from 2 back to 0 is a reversal, so no line
                // runs back across the plot. The next step rises again and is joined as usual.
                const bool reverses = own_scale && (x[k] >= x[k - 1]) != rising && x[k] != x[k - 1];
                if (reverses)
                    gr_draw_segment(vector, x[k], y[k], x[k], y[k], 0);
                else
                    gr_draw_segment(vector, x[k], y[k], x[k - 1], y[k - 1], static_cast<int>(k));
            }
        }
    } else if (grid_size >= degree + 1) {
        // Reached only when the grid has at least degree + 1 points; a smaller grid size is
        // ignored and the data points are used as they are.
        resampled_curve(vector, x, y, degree, grid_size);
    } else if (points > static_cast<size_t>(degree)) {
        smooth_curve(vector, x, y, degree);
    } else {
        // A polynomial of degree d needs d + 1 points, so three points with polydegree 3 are drawn
        // with degree 2.
        smooth_curve(vector, x, y, static_cast<int>(points) - 1 > 0 ? static_cast<int>(points) - 1 : 1);
    }
    device::update();
}

void gr_redraw(GraphRecord* graph) {
    // plotcurve and gr_draw_segment work on current_graph, so the graph is made current for the
    // redraw and the earlier one is put back at the end.
    graph_stack.insert(graph_stack.begin(), current_graph);
    current_graph = graph;
    device::clear();
    gr_draw_grid(graph);
    int position = 0;
    for (CurveEntry& entry : graph->curves) {
        curve_count = position++;
        gr_draw_key(graph, entry.vector);
        VectorRecord* scale = nullptr;
        if (!graph->one_value)
            scale = entry.vector->scale ? entry.vector->scale
                    : entry.vector->plot ? entry.vector->plot->scale
                                         : nullptr;
        // Passing true also protects this loop: gr_start_curve would insert into graph->curves
        // while it is being walked.
        plotcurve(entry.vector, scale, true);
    }
    gr_draw_keyed_texts(graph);
    current_graph = graph_stack.front();
    graph_stack.erase(graph_stack.begin());
}

void gr_rescale() {
    GraphRecord* graph = current_graph;
    if (!graph) return;
    // The old scale has to be read before gr_fix_viewport replaces it, because the marks are moved
    // by the ratio of old to new.
    const double old_x = graph->aspect_x, old_y = graph->aspect_y;
    graph->x_grid_fixed = graph->y_grid_fixed = 0;
    gr_fix_viewport(graph);
    // Marks are kept in pixels, so their distance from the viewport corner is rescaled. When a
    // pixel goes from 0.01 to 0.02 data units, a mark 200 pixels from the margin moves to 100.
    for (KeyedText& text : graph->keyed_texts) {
        text.x = static_cast<int>(old_x / graph->aspect_x * (text.x - graph->viewport_x_offset) +
                                  graph->viewport_x_offset);
        text.y = static_cast<int>(old_y / graph->aspect_y * (text.y - graph->viewport_y_offset) +
                                  graph->viewport_y_offset);
    }
    gr_redraw(graph);
}

void gr_message(const char* text) {
    device::update();
    const std::optional<std::string> device_name = out_text("device");
    // A device setting other than /dev/tty sends the text to the error stream instead of into the
    // picture.
    if (device_name && *device_name != "/dev/tty") {
        std::fprintf(err_stream(), "%s", text);
    } else if (current_graph && current_graph->x_label) {
        device::draw_text(text,
                          current_graph->viewport_width -
                              static_cast<int>(current_graph->x_label->size() + 3) *
                                  current_graph->font_width,
                          current_graph->abs_height - current_graph->font_height);
    } else {
        std::fprintf(err_stream(), " %s \n", text);
    }
    device::update();
    in_line(512);
}

void gr_fit_styles(GraphRecord* graph) {
    // In a point plot line_style is a character code, and a modulo would change the character.
    if (graph->plot_type == plot_points) return;
    const int styles = device::line_styles(), colors = device::colors();
    for (CurveEntry& entry : graph->curves) {
        // Brings styles chosen on a richer device into range: style 7 on a device with five
        // becomes 2. The test for a positive count avoids a modulo by zero.
        if (styles > 0 && entry.vector->line_style >= styles) entry.vector->line_style %= styles;
        if (colors > 0 && entry.vector->color >= colors) entry.vector->color %= colors;
    }
}

std::array<double, 2> vec_minmax(const VectorRecord* vector, bool real) {
    // An empty vector returns these start values, which change nothing when merged with another
    // range. A NaN never replaces a limit, as each comparison with it is false.
    std::array<double, 2> result{HUGE_VAL, -HUGE_VAL};
    for (size_t k = 0; k < length_of(vector); k++) {
        const double v = real ? real_at(vector, k) : imag_at(vector, k);
        result[0] = std::min(result[0], v);
        result[1] = std::max(result[1], v);
    }
    return result;
}

// Cohen-Sutherland clipping. Returns 1 with the end points untouched when no part is visible, else
// 0 with them moved onto the box where needed. Points on the border count as inside.
int clip_to_box(int* x1, int* y1, int* x2, int* y2, int left, int bottom, int right, int top) {
    // One bit per side: 1 left, 4 right, 2 below, 8 above; 0 means inside.
    auto code = [&](long long x, long long y) {
        int c = 0;
        if (x < left) c |= 1;
        else if (x > right) c |= 4;
        if (y < bottom) c |= 2;
        else if (y > top) c |= 8;
        return c;
    };
    // Wide integers, because the products of two coordinate differences below can exceed an int.
    long long ax = *x1, ay = *y1, bx = *x2, by = *y2;
    int code_a = code(ax, ay), code_b = code(bx, by);
    // Each pass moves one endpoint onto a border line; four borders bound the passes.
    for (int pass = 0; pass < 8 && (code_a | code_b); pass++) {
        // A shared bit puts both ends beyond the same border. Past this test the ends differ in
        // the coordinate being clipped, so the divisions below cannot be by zero.
        if (code_a & code_b) return 1;
        const int outside = code_a ? code_a : code_b;
        long long x = 0, y = 0;
        if (outside & 1) {
            // In a box from 0 to 100, the line from (-50, 0) to (50, 100) is cut at x = 0 with y =
            // 0 + 100 * 50 / 100 = 50.
            y = ay + (by - ay) * (left - ax) / (bx - ax);
            x = left;
        } else if (outside & 4) {
            y = ay + (by - ay) * (right - ax) / (bx - ax);
            x = right;
        } else if (outside & 2) {
            x = ax + (bx - ax) * (bottom - ay) / (by - ay);
            y = bottom;
        } else {
            x = ax + (bx - ax) * (top - ay) / (by - ay);
            y = top;
        }
        if (outside == code_a) {
            ax = x;
            ay = y;
            code_a = code(ax, ay);
        } else {
            bx = x;
            by = y;
            code_b = code(bx, by);
        }
    }
    if (code_a | code_b) return 1;
    *x1 = static_cast<int>(ax);
    *y1 = static_cast<int>(ay);
    *x2 = static_cast<int>(bx);
    *y2 = static_cast<int>(by);
    return 0;
}

// Returns 1 when the segment stays outside the circle or only touches it, else 0 with the outer
// ends moved onto it. It works relative to the centre.
int clip_to_circle(int* x1, int* y1, int* x2, int* y2, int centre_x, int centre_y, int radius) {
    const double ax = *x1 - centre_x, ay = *y1 - centre_y;
    const double bx = *x2 - centre_x, by = *y2 - centre_y;
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    double nearest = 0.0;
    // Position of the point nearest the centre along the line. Between 0 and 1 the perpendicular
    // distance counts, otherwise that of the nearer end. A segment of zero length is judged by its
    // ends alone.
    const double t = length2 > 0.0 ? -(ax * dx + ay * dy) / length2 : 0.0;
    if (length2 > 0.0 && t > 0.0 && t < 1.0)
        nearest = std::fabs(ax * dy - ay * dx) / std::sqrt(length2);
    else
        nearest = std::min(std::hypot(ax, ay), std::hypot(bx, by));
    if (nearest >= radius) return 1;
    // The crossings of the line with the circle at parameters s (0 at a, 1 at b).
    const double r = radius;
    const double b = 2.0 * (ax * dx + ay * dy);
    const double c = ax * ax + ay * ay - r * r;
    // Rounding can push the discriminant slightly below zero, and the root would then be NaN.
    const double root = length2 > 0.0 ? std::sqrt(std::max(0.0, b * b - 4.0 * length2 * c)) : 0.0;
    // The end at a takes the smaller root, the end at b the larger. For radius 5 and a line from
    // (-10, 3) to (10, 3) the roots are 0.3 and 0.7, giving (-4, 3) and (4, 3).
    if (std::hypot(ax, ay) > r && length2 > 0.0) {
        const double s = (-b - root) / (2.0 * length2);
        *x1 = static_cast<int>(std::lround(centre_x + ax + s * dx));
        *y1 = static_cast<int>(std::lround(centre_y + ay + s * dy));
    }
    if (std::hypot(bx, by) > r && length2 > 0.0) {
        const double s = (-b + root) / (2.0 * length2);
        *x2 = static_cast<int>(std::lround(centre_x + ax + s * dx));
        *y2 = static_cast<int>(std::lround(centre_y + ay + s * dy));
    }
    return 0;
}

namespace {

bool debugging() {
    return debug_class_on("graf");
}

// Grows the limits so that `value` fits: by `factor` times their extent per step, not beyond
// the bounds. True when they moved.
bool limits_grow(double& low, double& high, double value, double factor, double lowest,
                 double highest) {
    // Growing by a multiple of the extent keeps rescaling rare as data moves on: limits 0 to 1
    // with factor 2 and value 5 become 0 to 3, then 0 to 9.
    bool moved = false;
    // An extent of zero would never grow; limits that reach their bound stop.
    for (int step = 0; value < low && low > lowest && step < 1000; step++) {
        const double extent = high - low > 0.0 ? high - low : std::max(std::fabs(low), 1.0);
        low = std::max(lowest, low - factor * extent);
        if (high < low) high = low;
        moved = true;
    }
    for (int step = 0; value > high && high < highest && step < 1000; step++) {
        const double extent = high - low > 0.0 ? high - low : std::max(std::fabs(high), 1.0);
        high = std::min(highest, high + factor * extent);
        moved = true;
    }
    return moved;
}

} // namespace

// Does nothing below 20 scale points, opens a graph at 20 or when the id is unknown, and otherwise
// extends the graph by the newest points. Returns 1 only when it opened a graph, which then stays
// current; the extending path restores the previous one.
int iplot(PlotRecord* plot, int graph_id) {
    if (!plot || !plot->scale) return 0;
    std::vector<VectorRecord*> taking_part;
    // Empty vectors are left out, so the later length_of(v) - 1 cannot wrap around.
    for (VectorRecord* v = plot->vectors.get(); v; v = v->next.get())
        if ((v->flags & vector_iplotted) && v != plot->scale && length_of(v) > 0)
            taking_part.push_back(v);
    VectorRecord* scale = plot->scale;
    const size_t n = length_of(scale);
    if (debugging()) std::fprintf(err_stream(), "Entering iplot, len = %d\n\r", static_cast<int>(n));
    if (taking_part.empty() || n < 20) return 0;

    GraphRecord* graph = graph_find(graph_id);
    if (n == 20 || !graph) {
        const std::array<double, 2> x_limits = vec_minmax(scale, true);
        std::array<double, 2> y_limits{HUGE_VAL, -HUGE_VAL};
        int y_type = taking_part.front()->type;
        for (VectorRecord* v : taking_part) {
            const std::array<double, 2> extremes = vec_minmax(v, true);
            y_limits[0] = std::min(y_limits[0], extremes[0]);
            y_limits[1] = std::max(y_limits[1], extremes[1]);
            // Vectors of different types share no unit, so the axis type falls back to 0.
            if (v->type != y_type) y_type = 0;
        }
        if (debugging())
            std::fprintf(err_stream(), "iplot: after 5, xlims = %G, %G, ylims = %G, %G\n\r",
                         x_limits[0], x_limits[1], y_limits[0], y_limits[1]);
        const std::string command = "iplot " + scale->name;
        if (!gr_init(x_limits.data(), y_limits.data(), scale->name.c_str(), plot->title.c_str(),
                     nullptr, static_cast<int>(taking_part.size()), 0.0, 0.0, grid_linear,
                     plot_lines, scale->name.c_str(), taking_part.front()->name.c_str(),
                     scale->type, y_type,
                     current_plot ? current_plot->type_name.c_str() : plot->type_name.c_str(),
                     command.c_str())) {
            // A graph that could not open would stay behind at every later point.
            if (current_graph) graph_destroy(current_graph->graph_id);
            return 0;
        }
        for (VectorRecord* v : taking_part) {
            // Borrows the live vector, since its data keeps growing and the style set on it is
            // needed by later calls.
            gr_start_curve(v, false);
            plotcurve(v, scale, true);
        }
        return 1;
    }

    GraphRecord* previous = current_graph;
    current_graph = graph;
    double lowest = -HUGE_VAL, highest = HUGE_VAL;
    double start = 0.0, stop = 0.0, step = 0.0;
    const bool transient = plot->type_name.rfind("tran", 0) == 0;
    // The simulated interval caps the growth of the time axis, so the limits do not run past its
    // start or stop.
    if (transient && output_services.tran_times && output_services.tran_times(&start, &stop, &step)) {
        lowest = start;
        highest = stop;
    }
    std::array<double, 4>& limits = graph->data_limits;
    const double x = real_at(scale, n - 1);
    if (debugging()) std::fprintf(err_stream(), "x = %G\n\r", x);
    const std::array<double, 4> before = limits;
    bool moved = limits_grow(limits[0], limits[2], x, 2.0, lowest, highest);
    for (VectorRecord* v : taking_part) {
        const double y = real_at(v, length_of(v) - 1);
        if (debugging()) std::fprintf(err_stream(), "y = %G\n\r", y);
        // The call stands to the left of ||, so each vector gets its turn at growing the limits
        // even after one has moved them.
        moved = limits_grow(limits[1], limits[3], y, 1.5, -HUGE_VAL, HUGE_VAL) || moved;
    }
    if (moved) {
        if (debugging()) {
            const char* names[] = {"xlo", "ylo", "xhi", "yhi"};
            for (int k = 0; k < 4; k++)
                if (before[static_cast<size_t>(k)] != limits[static_cast<size_t>(k)])
                    std::fprintf(err_stream(), "resize: %s %G -> %G\n\r", names[k],
                                 before[static_cast<size_t>(k)], limits[static_cast<size_t>(k)]);
        }
        gr_message("Resizing screen");
        gr_rescale();
        gr_redraw(graph);
    } else {
        for (VectorRecord* v : taking_part) {
            // Each vector uses its own last index, as its length may differ from the scale's. A
            // segment needs a predecessor and a scale value at that index, otherwise the vector is
            // skipped.
            const size_t last = length_of(v) - 1;
            if (last < 1 || last >= n) continue;
            gr_draw_segment(v, real_at(scale, last), real_at(v, last), real_at(scale, last - 1),
                            real_at(v, last - 1), static_cast<int>(last));
        }
    }
    device::update();
    current_graph = previous;
    return 0;
}

// Gives each borrowed curve its own copy of vector and scale, so the graph can still be redrawn
// once the plot's vectors are gone. Entries that already own a copy are left alone.
void iplot_release(int graph_id) {
    GraphRecord* graph = graph_find(graph_id);
    if (!graph) return;
    for (CurveEntry& entry : graph->curves) {
        if (entry.copy) continue;
        const VectorRecord* scale = entry.vector->scale ? entry.vector->scale
                                    : entry.vector->plot ? entry.vector->plot->scale
                                                         : nullptr;
        std::unique_ptr<VectorRecord> copy = vec_copy(entry.vector);
        copy->line_style = entry.vector->line_style;
        copy->color = entry.vector->color;
        copy->flags |= vector_permanent;
        copy->plot = nullptr;
        if (scale) {
            entry.scale_copy = vec_copy(scale);
            entry.scale_copy->plot = nullptr;
            entry.scale_copy->flags |= vector_permanent;
        }
        copy->scale = entry.scale_copy.get();
        entry.copy = std::move(copy);
        // Redirected last, because style, colour and scale are still read through the borrowed
        // pointer above.
        entry.vector = entry.copy.get();
    }
}
