// Reading back the raw files a run wrote: through the output side's reader into plots (in file
// order), and as text for the header lines of each block.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "simulator/output/vectors.h"

struct RawFile {
    std::unique_ptr<PlotRecord> chain; // as the reader returns them
    std::vector<PlotRecord*> plots;    // file order

    // The plot of that name ("Transient Analysis"), null when the file has none.
    PlotRecord* plot(const std::string& name) const;
};

RawFile raw_file_read(const std::string& path);

// The vector of that name in the plot, null when there is none.
const VectorRecord* raw_vector(const PlotRecord* plot, const std::string& name);

// The real value of `vector` at `x` of the plot's scale, linearly interpolated.
double value_at(const PlotRecord* plot, const std::string& vector, double x);

// The magnitude of a complex vector at the point whose scale value is nearest to `x`.
double magnitude_near(const PlotRecord* plot, const std::string& vector, double x);

// The header lines of every block of a text raw file, each block from its "Title:" line to its
// "Values:" or "Binary:" line.
std::vector<std::vector<std::string>> raw_headers(const std::string& path);
