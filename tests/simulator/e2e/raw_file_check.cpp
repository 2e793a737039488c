/*
 * Reads raw files back for the checks, either as plots built by the simulator's own reader or as
 * plain header text. Lookups by name give null when nothing matches, while the two numeric helpers
 * build on them and throw instead, so a missing vector cannot pass as a number.
 */
#include "raw_file_check.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "simulator/output/raw_reader.h"

PlotRecord* RawFile::plot(const std::string& name) const {
    for (PlotRecord* found : plots)
        if (found->name == name) return found;
    return nullptr;
}

RawFile raw_file_read(const std::string& path) {
    RawFile file;
    file.chain = raw_read(path);
    // Inserting at the front reverses the chain into file order. The list only borrows the plots,
    // which live as long as the chain does.
    for (PlotRecord* plot = file.chain.get(); plot; plot = plot->next.get())
        file.plots.insert(file.plots.begin(), plot);
    return file;
}

const VectorRecord* raw_vector(const PlotRecord* plot, const std::string& name) {
    if (!plot) return nullptr;
    for (const VectorRecord* vector = plot->vectors.get(); vector; vector = vector->next.get())
        if (vector->name == name) return vector;
    return nullptr;
}

double value_at(const PlotRecord* plot, const std::string& name, double x) {
    const VectorRecord* scale = plot ? plot->scale : nullptr;
    const VectorRecord* vector = raw_vector(plot, name);
    if (!scale || !vector || !vector->is_real() || scale->real_data.size() < 2)
        throw std::runtime_error("no real vector " + name);
    const std::vector<double>& xs = scale->real_data;
    const std::vector<double>& ys = vector->real_data;
    // Stops at the first scale value at or past x, so the scale must ascend. With points (1, 10)
    // and (2, 20), x = 1.5 gives t = 0.5 and the result 15.
    for (std::size_t i = 1; i < xs.size() && i < ys.size(); i++)
        if (xs[i] >= x) {
            const double t = (x - xs[i - 1]) / (xs[i] - xs[i - 1]);
            return ys[i - 1] + t * (ys[i] - ys[i - 1]);
        }
    throw std::runtime_error("scale ends before the point");
}

double magnitude_near(const PlotRecord* plot, const std::string& name, double x) {
    const VectorRecord* scale = plot ? plot->scale : nullptr;
    const VectorRecord* vector = raw_vector(plot, name);
    if (!scale || !vector || vector->is_real()) throw std::runtime_error("no complex " + name);
    std::size_t nearest = 0;
    double distance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < static_cast<std::size_t>(scale->length); i++) {
        // A complex scale is compared by its real part.
        const double at = scale->is_real() ? scale->real_data[i] : scale->complex_data[i].real;
        // The strict comparison keeps the earlier of two equally near points.
        if (std::abs(at - x) < distance) {
            distance = std::abs(at - x);
            nearest = i;
        }
    }
    const ComplexValue value = vector->complex_data.at(nearest);
    return std::hypot(value.real, value.imag);
}

std::vector<std::vector<std::string>> raw_headers(const std::string& path) {
    std::vector<std::vector<std::string>> blocks;
    std::ifstream file(path);
    std::string line;
    bool in_header = false;
    while (std::getline(file, line)) {
        if (line.rfind("Title: ", 0) == 0) {
            blocks.emplace_back();
            in_header = true;
        }
        // Skips data and anything before the first title, so blocks is not empty when back() is
        // called.
        if (!in_header) continue;
        blocks.back().push_back(line);
        if (line == "Values:" || line == "Binary:") in_header = false;
    }
    return blocks;
}
