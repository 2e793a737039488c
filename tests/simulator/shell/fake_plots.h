// An in-memory stand-in for the output side's plots.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "simulator/shell/plot_access.h"

// Plain data that a test fills in directly or through add. The defaults describe a transient plot,
// so a test sets only what it checks. The map sorts its names, so the order of adding is kept in a
// separate list.
struct PlotRecord {
    std::string name = "Transient Analysis";
    std::string title = "test deck";
    std::string date = "Mon Jan  1 00:00:00  2024";
    std::string type = "tran1";
    std::vector<std::string> order; // vector names, scale first
    std::map<std::string, std::vector<ComplexValue>> vectors;
    // A test enters the vectors that are to count as complex. Reading a name that is not there
    // yields false.
    std::map<std::string, bool> complex;
    std::vector<VariableRecord> environment;

    // The first vector added becomes the scale. With no values the name is listed in order but
    // gets no entry in vectors, so vector_found does not find it.
    void add(const std::string& vector, std::vector<double> values) {
        order.push_back(vector);
        for (double v : values)
            vectors[vector].push_back({v, 0.0});
    }
};

// Answers from the records a test supplies and notes the requests it receives for later checks. It
// holds plain pointers and deletes nothing, so the records must outlive it.
class FakePlots : public PlotAccess {
public:
    // The order matters: searches that go through this list stop at or prefer the first match,
    // which is the newest plot.
    std::vector<PlotRecord*> all; // newest first
    PlotRecord* current = nullptr;
    std::vector<std::string> current_requests;
    std::vector<std::vector<std::string>> iplot_calls;
    int next_graph = 7;
    int display_updates = 0;

    PlotRecord* current_plot() override { return current; }
    std::vector<PlotRecord*> plots() override { return all; }
    std::string plot_name(PlotRecord* p) override { return p->name; }
    std::string plot_title(PlotRecord* p) override { return p->title; }
    std::string plot_date(PlotRecord* p) override { return p->date; }
    std::string plot_type(PlotRecord* p) override { return p->type; }
    void set_plot_name(PlotRecord* p, const std::string& t) override { p->name = t; }
    void set_plot_title(PlotRecord* p, const std::string& t) override { p->title = t; }
    void set_plot_date(PlotRecord* p, const std::string& t) override { p->date = t; }
    // Only notes the request. current stays as it is, so a test that needs the switch has to set
    // it.
    void set_current_plot(const std::string& type) override { current_requests.push_back(type); }
    std::vector<VariableRecord> plot_environment(PlotRecord* p) override { return p->environment; }
    std::vector<std::string> vector_names(PlotRecord* p) override { return p->order; }
    std::string scale_name(PlotRecord* p) override {
        return p->order.empty() ? std::string() : p->order.front();
    }
    // The given plot has priority over newer ones. The result names the plot that really holds the
    // vector, which may not be the one asked for.
    std::optional<FoundVector> vector_found(PlotRecord* p, const std::string& name) override {
        if (p->vectors.count(name)) return FoundVector{p, name};
        for (PlotRecord* other : all)
            if (other->vectors.count(name)) return FoundVector{other, name};
        return std::nullopt;
    }
    std::optional<ComplexValue> last_value(PlotRecord* p, const std::string& name,
                                           bool* is_complex) override {
        auto found = p->vectors.find(name);
        // An empty vector is treated like a missing one, and is_complex is then left unwritten.
        if (found == p->vectors.end() || found->second.empty()) return std::nullopt;
        *is_complex = p->complex[name];
        return found->second.back();
    }
    // Returns the real parts from the newest plot that has the name, and the number of plots that
    // have it. For a name in two plots that is the newer plot's data and a count of 2.
    std::optional<std::vector<double>> vector_values(const std::string& name,
                                                     int* matches) override {
        *matches = 0;
        std::optional<std::vector<double>> values;
        for (PlotRecord* p : all) {
            auto found = p->vectors.find(name);
            if (found == p->vectors.end()) continue;
            ++*matches;
            // The loop goes on after the values are found, because the remaining plots still have
            // to be counted.
            if (values) continue;
            // Makes the result present even for a vector without points, which keeps it apart from
            // an unknown name.
            values.emplace();
            for (const ComplexValue& v : found->second)
                values->push_back(v.real);
        }
        return values;
    }
    int incremental_plot(PlotRecord*, const std::vector<std::string>& vectors, int graph) override {
        iplot_calls.push_back(vectors);
        // A graph of 0 asks for a new one and gets 7, then 8 and so on. For an existing graph the
        // answer is 0 and no number is used up.
        return graph ? 0 : next_graph++;
    }
    void display_update() override { ++display_updates; }
};
