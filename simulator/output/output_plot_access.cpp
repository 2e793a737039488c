/*
 * Answers queries about the program's plots and vectors through the PlotAccess interface, and
 * passes plot changes and drawing requests on to the plot and graph code. The class holds no data:
 * each call works on the global plot list, current plot, current graph and current device. A
 * caller takes a plot handle from the current plot or the list and hands it back to later calls,
 * while names, variables and values are returned as copies.
 */
#include "simulator/output/output_plot_access.h"

#include "simulator/output/display_devices.h"
#include "simulator/output/graphs.h"
#include "simulator/output/vectors.h"

namespace {

class OutputPlotAccess final : public PlotAccess {
public:
    PlotRecord* current_plot() override { return ::current_plot; }

    // The handles are plain pointers to nodes that the list owns through its head and next links,
    // so they must not be deleted, nor used once their plot is gone.
    std::vector<PlotRecord*> plots() override {
        std::vector<PlotRecord*> all;
        for (PlotRecord* plot = plot_list.get(); plot; plot = plot->next.get())
            all.push_back(plot);
        return all;
    }

    std::string plot_name(PlotRecord* plot) override { return plot ? plot->name : ""; }
    std::string plot_title(PlotRecord* plot) override { return plot ? plot->title : ""; }
    std::string plot_date(PlotRecord* plot) override { return plot ? plot->date : ""; }
    std::string plot_type(PlotRecord* plot) override { return plot ? plot->type_name : ""; }
    void set_plot_name(PlotRecord* plot, const std::string& text) override {
        if (plot) plot->name = text;
    }
    void set_plot_title(PlotRecord* plot, const std::string& text) override {
        if (plot) plot->title = text;
    }
    void set_plot_date(PlotRecord* plot, const std::string& text) override {
        if (plot) plot->date = text;
    }
    void set_current_plot(const std::string& type_name) override { plot_set(type_name); }

    std::vector<VariableRecord> plot_environment(PlotRecord* plot) override {
        return plot ? plot->variables : std::vector<VariableRecord>{};
    }

    std::vector<std::string> vector_names(PlotRecord* plot) override {
        std::vector<std::string> names;
        if (!plot) return names;
        // The scale goes first and is skipped in the walk, so it is listed once: vectors a, time,
        // b with scale time give time, a, b.
        if (plot->scale) names.push_back(plot->scale->name);
        for (VectorRecord* v = plot->vectors.get(); v; v = v->next.get())
            if (v != plot->scale) names.push_back(v->name);
        return names;
    }

    std::string scale_name(PlotRecord* plot) override {
        return plot && plot->vectors && plot->scale ? plot->scale->name : "";
    }

    std::optional<FoundVector> vector_found(PlotRecord* plot, const std::string& name) override {
        // A null plot means a search by vec_get instead of in one plot; the result names the plot
        // where the vector was found.
        VectorRecord* found = plot ? vec_lookup_in_plot(plot, name) : vec_get(name);
        if (!found) return std::nullopt;
        return FoundVector{found->plot, found->name};
    }

    std::optional<ComplexValue> last_value(PlotRecord* plot, const std::string& name,
                                           bool* is_complex) override {
        VectorRecord* found = vec_lookup_in_plot(plot, name);
        if (!found || found->length == 0) return std::nullopt;
        if (is_complex) *is_complex = !found->is_real();
        if (found->is_real()) {
            // The length is kept apart from the storage, so the storage is tested too: back() on
            // an empty vector is undefined.
            if (found->real_data.empty()) return std::nullopt;
            return ComplexValue{found->real_data.back(), 0.0};
        }
        if (found->complex_data.empty()) return std::nullopt;
        return found->complex_data.back();
    }

    std::optional<std::vector<double>> vector_values(const std::string& name,
                                                     int* matches) override {
        VectorRecord* found = vec_get(name);
        int count = 0;
        // Further matches hang on the link2 chain. They are only counted; the values come from the
        // first match, and a complex vector gives just its real parts.
        for (VectorRecord* v = found; v; v = v->link2)
            count++;
        if (matches) *matches = count;
        if (!found) return std::nullopt;
        if (found->is_real()) return found->real_data;
        std::vector<double> reals;
        for (const ComplexValue& value : found->complex_data)
            reals.push_back(value.real);
        return reals;
    }

    int incremental_plot(PlotRecord* plot, const std::vector<std::string>& vectors,
                         int graph) override {
        // Names without a vector in the plot are skipped. The flags are set before iplot runs, and
        // 0 is returned when it reports failure or leaves no current graph.
        for (const std::string& name : vectors)
            if (VectorRecord* v = vec_lookup_in_plot(plot, name)) v->flags |= vector_iplotted;
        return iplot(plot, graph) && current_graph ? current_graph->graph_id : 0;
    }
    void display_update() override {
        if (current_device) current_device->update();
    }
};

} // namespace

PlotAccess* output_plot_access() {
    // Built on the first call and shared by all callers, who must not delete it.
    static OutputPlotAccess access;
    return &access;
}
