// Plots and vectors made directly in the plot list, for the commands that compare or draw them.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "simulator/output/vectors.h"

inline PlotRecord* plot_make(const std::string& type_name, const std::string& title = "circuit",
                             const std::string& name = "Transient Analysis") {
    auto plot = std::make_unique<PlotRecord>();
    plot->type_name = type_name;
    plot->title = title;
    plot->name = name;
    plot->date = "Thu Dec 31 12:00:00 2026";
    return plot_add(std::move(plot));
}

// A permanent real vector; the newest vector comes first in its plot's list.
inline VectorRecord* real_vector(PlotRecord* plot, const std::string& name, int type,
                                 std::vector<double> values) {
    auto vector = std::make_unique<VectorRecord>();
    vector->name = name;
    vector->type = type;
    vector->flags = vector_real | vector_permanent;
    vector->length = static_cast<int>(values.size());
    vector->real_data = std::move(values);
    vector->plot = plot;
    return vec_new(std::move(vector));
}

inline VectorRecord* complex_vector(PlotRecord* plot, const std::string& name, int type,
                                    std::vector<ComplexValue> values) {
    auto vector = std::make_unique<VectorRecord>();
    vector->name = name;
    vector->type = type;
    vector->flags = vector_complex | vector_permanent;
    vector->length = static_cast<int>(values.size());
    vector->complex_data = std::move(values);
    vector->plot = plot;
    return vec_new(std::move(vector));
}

// Empties a captured stream.
inline void stream_clear(std::FILE* stream) {
    std::fflush(stream);
    if (ftruncate(fileno(stream), 0) != 0) std::perror("ftruncate");
    std::rewind(stream);
}
