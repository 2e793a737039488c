// Graphs: one picture on the current display device with its data limits, viewport, grid,
// curves and kept marks. gr_init starts a graph and draws its grid; plotcurve draws a vector
// into the current graph as a curve (lines, combs or point characters, with optional
// polynomial smoothing or resampling and tick marks) with its key line.
//
// The graph table owns its graphs; a curve entry points at its vector, or owns a copy of it.
// Messages go to the front end's error stream. Single-threaded.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulator/output/hardcopy_drivers.h"
#include "simulator/output/vectors.h"

enum GridType : int {
    grid_none = 0,
    grid_linear = 1,
    grid_loglog = 2,
    grid_xlog = 3,
    grid_ylog = 4,
    grid_polar = 5,
    grid_smith = 6,
    grid_smithgrid = 7,
};

enum PlotType : int {
    plot_lines = 0,
    plot_combs = 1,
    plot_points = 2,
};

// The grid numbers of one axis (filled by gr_fixgrid); which fields count depends on the grid.
struct AxisGrid {
    std::string units; // at most 15 characters
    // Linear axis.
    int spacing = 0; // device units between grid lines
    int divisions = 0;
    double range = 0.0; // range, low and high in units of ten_pow_mag
    double low = 0.0;
    double high = 0.0;
    double ten_pow_mag = 1.0;
    double label_scale = 1.0; // the power of ten the units text shows
    int digits = 0;           // decimals shown, less one
    // Logarithmic axis.
    int high_decade = 0;
    int low_decade = 0;
    int decade_spacing = 0; // device units per decade
    int subdivisions = 1;
    int decade_step = 1; // decades per labelled line
    // Polar and Smith grids (x axis: radius, centre x and rings; y axis: centre y).
    int radius = 0;
    int centre = 0;
    int lowest_ring = 0;
    int highest_ring = 0;
    int ring_magnitude = 0;
};

struct CurveEntry {
    VectorRecord* vector = nullptr;
    std::unique_ptr<VectorRecord> copy;       // the graph's own copy, when it keeps one
    std::unique_ptr<VectorRecord> scale_copy; // and of its scale, once the run's plot is gone
};

struct KeyedText {
    std::string text;
    int x = 0;
    int y = 0;
    int color = 0;
};

struct GraphRecord {
    int graph_id = 0;
    std::vector<CurveEntry> curves; // newest first
    std::string graph_title;
    int one_value = 0; // no x name: complex values drawn as points (real across, imaginary up)
    int poly_degree = 1;
    int current_color = 0;
    int current_line_style = -1;
    int viewport_height = 0;
    int viewport_width = 0;
    int viewport_x_offset = 0;
    int viewport_y_offset = 0;
    int abs_width = 0;
    int abs_height = 0;
    std::array<double, 4> data_limits{};  // x min, y min, x max, y max as requested
    std::array<double, 4> data_window{};  // the same after the grid rounded them
    double window_width = 0.0;
    double window_height = 0.0;
    double aspect_x = 0.0; // data units per device unit
    double aspect_y = 0.0;
    int tic_marks = 0;            // mark every n-th point of a line plot; 0 none
    std::vector<double> tic_list; // point indices to mark; empty none
    int font_width = 0;
    int font_height = 0;
    int plot_type = plot_lines;
    int grid_type = grid_linear;
    int circular = 0; // polar and Smith grids clip against a circle
    AxisGrid x_axis;
    AxisGrid y_axis;
    int x_type = 0;
    int y_type = 0;
    int x_grid_fixed = 0;
    int y_grid_fixed = 0;
    double x_delta = 0.0; // requested grid spacing, 0 automatic
    double y_delta = 0.0;
    std::optional<std::string> x_label;
    std::optional<std::string> y_label;
    std::vector<KeyedText> keyed_texts;
    std::string command_line;
    std::string device_file; // the hardcopy file until the device opens it
    std::unique_ptr<PsDeviceData> ps_data;
};

// The graph table, its current graph and the graphs made current for a while.
extern GraphRecord* current_graph;

// A new graph with the next id (from 1), in the table.
GraphRecord* graph_new();
// The graph with that id, or null.
GraphRecord* graph_find(int id);
// 1 when the graph was destroyed; 0 after "tried to destroy non-existent graph".
int graph_destroy(int id);
void graph_set_current(int id);
// Throws every graph away and starts the ids at 1 again (tests).
void graphs_reset();

// Starts a graph on the current device and draws its grid: 1 when it is ready. `x_limits`,
// `y_limits`: two values each; the x name null for a one-value graph.
int gr_init(const double* x_limits, const double* y_limits, const char* x_name, const char* title,
            const char* hardcopy_file, int curve_total, double x_delta, double y_delta,
            int grid_type, int plot_type, const char* x_label, const char* y_label, int x_type,
            int y_type, const char* plot_type_name, const char* command_line);
// Draws a vector against its scale (null for a one-value graph) into the current graph; `redraw`
// reuses the graph's degree and starts no new curve.
void plotcurve(VectorRecord* vector, VectorRecord* scale, bool redraw);
void gr_start_curve(VectorRecord* vector, bool copy);
// One segment between two data points; `index`: the point's position, 0 the first, -1 an
// interpolated piece.
void gr_draw_segment(VectorRecord* vector, double x2, double y2, double x1, double y1, int index);
void gr_draw_key(GraphRecord* graph, VectorRecord* vector);
void gr_redraw(GraphRecord* graph);
void gr_fix_viewport(GraphRecord* graph);
void gr_rescale();
void gr_message(const char* text);
void gr_keep_mark(int x, int y);
void gr_draw_keyed_texts(GraphRecord* graph);
void gr_fit_styles(GraphRecord* graph);

// The incremental plot of a run: draws the newest point of the plot's vectors flagged
// vector_iplotted into the graph `graph_id`, starting a graph at the 20th point (or when there is
// none) and growing its limits when a point falls outside. 1 when it made a graph (then
// current), else 0.
int iplot(PlotRecord* plot, int graph_id);
// When the run's plot ends: the graph keeps copies of its curves' vectors, so that it outlives
// the run.
void iplot_release(int graph_id);
// Whether an incremental plot of the front end still draws into the graph; such a graph is
// marked to be destroyed later instead (graph_destroy then gives 0). Empty slot: none does.
extern bool (*graph_held_by_iplot)(int graph_id);

// The smallest and largest value: real parts (`real`) or imaginary parts of a complex vector,
// the values of a real one.
std::array<double, 2> vec_minmax(const VectorRecord* vector, bool real);

// Cohen-Sutherland clipping: 0 with the endpoints moved onto the box, 1 when nothing is inside.
int clip_to_box(int* x1, int* y1, int* x2, int* y2, int left, int bottom, int right, int top);
// 0 with the endpoints outside the circle moved onto it, 1 when nothing is inside.
int clip_to_circle(int* x1, int* y1, int* x2, int* y2, int centre_x, int centre_y, int radius);
