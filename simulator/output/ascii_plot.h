// The character plot: vectors against a common x scale on the output stream, one text line per x
// point, the y axis across with tick labels above and below, each vector drawn with its own
// character (stored in its line_style), optionally with the first vector's value beside x.
#pragma once

#include "simulator/output/vectors.h"

// The vectors are chained through link2 from `vectors`. The y limits are rounded out and written
// back. y_log is taken from the scale's grid type (2 or 4); x_spacing, y_spacing and the y_log
// argument are not used.
void ft_agraf(double* x_limits, double* y_limits, VectorRecord* x_scale, PlotRecord* plot,
              VectorRecord* vectors, double x_spacing, double y_spacing, bool x_log, bool y_log,
              bool no_interpolation);
// The column of a value: clamped into the limits, mapped onto 0..maxy (linearly or on log10)
// and truncated.
int agraf_position(double value, const double* limits, int maxy, bool y_log);
