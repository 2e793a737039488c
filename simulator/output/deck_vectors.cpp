/*
 * Turns vectors and run descriptors into plain structures: vector_points exposes a vector's real
 * or complex array, and plot_vectors gathers a run's name and outputs.
 */
#include "simulator/output/deck_vectors.h"

VectorPoints vector_points(const VectorRecord* vector) {
    // These pointers borrow the vector's storage, so resizing it invalidates them.
    if (vector->is_real())
        return {true, vector->real_data.data(), nullptr, vector->real_data.size()};
    return {false, nullptr, vector->complex_data.data(), vector->complex_data.size()};
}

PlotVectors plot_vectors(const RunDescriptor& descriptor) {
    PlotVectors plot;
    plot.job = descriptor.job && descriptor.job->name ? descriptor.job->name : "";
    plot.scale_first = descriptor.scale_index == 0;
    plot.outputs.reserve(descriptor.entries.size());
    for (const OutputEntry& entry : descriptor.entries)
        plot.outputs.emplace_back(entry.name, entry.vector);
    return plot;
}
