// Axis grids of a graph: gr_fixgrid rounds the data limits to readable values, chooses the
// number and spacing of grid lines and the label format of each axis (linear, logarithmic,
// polar or Smith) and may shrink the viewport to a whole number of divisions; gr_draw_grid draws
// the axis labels, the grid lines (line style 1, colour 1) and the tick labels on the current
// display device.
//
// Messages go to the front end's error stream, the Smith chart notes to its output stream.
// Single-threaded.
#pragma once

#include <string>

struct GraphRecord;

// True when an axis can be marked from `low` to `high`: both finite, in order, apart by a
// finite distance that is zero or at least the smallest normal double (the powers of ten that
// count the ticks stay numbers), and no larger in size than a ten-thousandth of the largest
// double (the ticks of the window rounded out stay numbers). Every plot path checks its limits
// with this before drawing.
bool axis_limits_drawable(double low, double high);

// Both axes (y first), then the graph's data window. Limits no axis can be drawn between give
// an internal-error message and no grid.
void gr_fixgrid(GraphRecord* graph, double x_delta, double y_delta, int x_type, int y_type);
void gr_draw_grid(GraphRecord* graph);

// The units text of a linear axis whose labels show multiples of 10^mag3: "x10 ", "x100 " or
// "x10^%d " for the power left over, the scale letter, then the unit name.
std::string linear_units_text(int mag3, const std::string& unit);
// The unit name of a vector type: its abbreviation, or "Units".
std::string axis_unit_name(int type);
