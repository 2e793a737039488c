// What the front end's variables, traces and breakpoints read of the output side's plots and
// vectors. The output library implements this interface and installs it with plot_access_set;
// while none is installed there are no plots (every question answers "none").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "simulator/core/records.h"
#include "simulator/shell/shell_variables.h"

// A plot of the output side; only the output library knows its fields.
struct PlotRecord;

// A vector found by a name: the plot that holds it and the vector's own name there.
struct FoundVector {
    PlotRecord* plot = nullptr;
    std::string name;
};

class PlotAccess {
public:
    virtual ~PlotAccess() = default;

    virtual PlotRecord* current_plot() = 0;
    // Every plot, newest first.
    virtual std::vector<PlotRecord*> plots() = 0;
    virtual std::string plot_name(PlotRecord* plot) = 0; // "Transient Analysis"
    virtual std::string plot_title(PlotRecord* plot) = 0;
    virtual std::string plot_date(PlotRecord* plot) = 0;
    virtual std::string plot_type(PlotRecord* plot) = 0; // "tran1"
    virtual void set_plot_name(PlotRecord* plot, const std::string& text) = 0;
    virtual void set_plot_title(PlotRecord* plot, const std::string& text) = 0;
    virtual void set_plot_date(PlotRecord* plot, const std::string& text) = 0;
    // Makes the plot of that type name current ("new" makes a new empty one); prints its own
    // error for an unknown name.
    virtual void set_current_plot(const std::string& type_name) = 0;
    // The plot's own environment variables.
    virtual std::vector<VariableRecord> plot_environment(PlotRecord* plot) = 0;

    // The vector names of a plot, its scale first.
    virtual std::vector<std::string> vector_names(PlotRecord* plot) = 0;
    // The scale's name, empty when the plot has no vectors.
    virtual std::string scale_name(PlotRecord* plot) = 0;
    // The vector the output side's lookup finds by that name in the plot (with no plot: the full
    // lookup), with its own name ("v(out)" finds V(out)); none when nothing is found.
    virtual std::optional<FoundVector> vector_found(PlotRecord* plot, const std::string& name) = 0;
    // The last value of the named vector of the plot (imaginary part 0 for a real vector); nothing
    // when the plot has no such vector or it is empty. `is_complex` tells the vector's kind.
    virtual std::optional<ComplexValue> last_value(PlotRecord* plot, const std::string& name,
                                                   bool* is_complex) = 0;
    // All values of the vector named by the text ($&name; real parts of complex elements); the
    // count of vectors the name matched goes to `matches`. Nothing when none matched.
    virtual std::optional<std::vector<double>> vector_values(const std::string& name,
                                                             int* matches) = 0;

    // Draws the new point of the named vectors of the plot into the graph `graph` (0: none yet),
    // keeping the output side's current-graph stack; returns the id of a graph it made, else 0.
    virtual int incremental_plot(PlotRecord* plot, const std::vector<std::string>& vectors,
                                 int graph) = 0;
    // Shows pending graphics of the current display device, if any.
    virtual void display_update() = 0;
};

// The installed implementation; null while the output side has none.
PlotAccess* plot_access();
// Installs (or, with null, removes) the implementation; the caller keeps ownership.
void plot_access_set(PlotAccess* access);
