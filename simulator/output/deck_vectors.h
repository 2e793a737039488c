// What the deck's measurements and probes read of the output side (deck_vector_services and the
// plot-binding hooks): the points of a vector and the outputs of a plot being begun.
#pragma once

#include "simulator/input/probes.h"
#include "simulator/output/output_interface.h"

VectorPoints vector_points(const VectorRecord* vector);

// The plot's job name and its entries' vectors in entry order; the scale first when it has one.
// Valid while the plot's entries are.
PlotVectors plot_vectors(const RunDescriptor& descriptor);
