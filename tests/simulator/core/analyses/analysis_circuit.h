// Builds small circuits and tasks through the SimInterface, the way the deck reader does, and
// runs them against the recording front end.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/support/test_front_end.h"

// Holds one circuit and one task for a test and hides the ParamValue and parameter-id work needed
// to fill them. Nodes and models come into being when add() first needs them; set() turns a
// keyword into an id through the tables in device_array or analysis_array, then passes the value
// on. Jobs made by job() hang on the task, run() starts it, and the results collect in front_end,
// where plot() finds them. Failed creations and unknown keywords become test failures here, while
// set(), run() and resume() return the simulator's code for the caller to check.
class AnalysisCircuit {
public:
    // The circuit comes first because the task and the nodes are created in it. Ground is entered
    // in nodes_ as "0", so a terminal written "0" resolves to the ground node instead of making
    // node() create a new one.
    AnalysisCircuit() {
        sim_ = front_end.sim;
        sim_->circuit_create(&circuit);
        sim_->task_create(circuit, &task, front_end.uid("task"));
        NodeRecord* ground = nullptr;
        sim_->node_ground(circuit, &ground, front_end.uid("0"));
        nodes_["0"] = ground;
    }
    // The body runs before the members are destroyed, so front_end is still alive for both calls.
    // The task goes before the circuit because task_delete needs the circuit it belongs to.
    ~AnalysisCircuit() {
        sim_->task_delete(circuit, task);
        sim_->circuit_destroy(circuit);
    }
    // A copy would hold the same circuit and task pointers, and both destructors would delete
    // them.
    AnalysisCircuit(const AnalysisCircuit&) = delete;
    AnalysisCircuit& operator=(const AnalysisCircuit&) = delete;

    NodeRecord* node(const std::string& name) {
        auto found = nodes_.find(name);
        if (found != nodes_.end()) return found->second;
        NodeRecord* created = nullptr;
        EXPECT_EQ(sim_->node_create(circuit, &created, front_end.uid(name)), 0);
        nodes_[name] = created;
        return created;
    }

    // An instance of the named device kind (one model per kind) bound to the named nodes.
    InstanceHeader* add(const char* device, const std::string& name,
                        const std::vector<std::string>& terminals) {
        const int type = device_type_index(device);
        EXPECT_GE(type, 0) << device;
        // The reference names the slot inside models_, so model_create stores the new pointer
        // straight into the map and the next instance of this kind finds it.
        ModelHeader*& model = models_[type];
        if (!model) {
            EXPECT_EQ(sim_->model_create(circuit, type, &model,
                                         front_end.uid(std::string(device) + "_model")),
                      0);
        }
        InstanceHeader* instance = nullptr;
        EXPECT_EQ(sim_->instance_create(circuit, model, &instance, front_end.uid(name)), 0);
        // Terminals are numbered from 1 in terminal_bind: {"in", "0"} binds "in" as terminal 1 and
        // ground as terminal 2. Repeated names share one node, which is how devices get connected.
        for (size_t i = 0; i < terminals.size(); i++)
            EXPECT_EQ(
                sim_->terminal_bind(circuit, instance, static_cast<int>(i) + 1, node(terminals[i])),
                0);
        return instance;
    }

    int set(InstanceHeader* instance, const char* keyword, double real) {
        ParamValue value{};
        value.type = param_real;
        value.real = real;
        return sim_->instance_set_param(circuit, instance, instance_param(instance, keyword),
                                        &value, nullptr);
    }
    // The vector is taken by value so that data() is writable and callers can pass a temporary.
    // The pointer in the ParamValue is good only until this method returns.
    int set(InstanceHeader* instance, const char* keyword, std::vector<double> reals) {
        ParamValue value{};
        value.type = param_real | param_vector;
        value.vector.count = static_cast<int>(reals.size());
        value.vector.reals = reals.data();
        return sim_->instance_set_param(circuit, instance, instance_param(instance, keyword),
                                        &value, nullptr);
    }
    // An instance-reference parameter (an interned instance name).
    int set_name(InstanceHeader* instance, const char* keyword, const std::string& name) {
        ParamValue value{};
        value.type = param_instance;
        value.string = const_cast<char*>(front_end.uid(name));
        return sim_->instance_set_param(circuit, instance, instance_param(instance, keyword),
                                        &value, nullptr);
    }

    JobHeader* job(const char* analysis, const char* name) {
        JobHeader* created = nullptr;
        EXPECT_EQ(
            sim_->job_create(circuit, analysis_type(analysis), front_end.uid(name), &created, task),
            0);
        return created;
    }
    // The C++ type of the argument picks the overload and with it the ParamValue field that is
    // filled: 10 goes into integer, 10.0 into real. Write real job parameters with a decimal point
    // or an exponent.
    int set(JobHeader* job, const char* keyword, double real) {
        ParamValue value{};
        value.type = param_real;
        value.real = real;
        return sim_->job_set_param(circuit, job, job_param(job, keyword), &value);
    }
    int set(JobHeader* job, const char* keyword, int integer) {
        ParamValue value{};
        value.type = param_integer;
        value.integer = integer;
        return sim_->job_set_param(circuit, job, job_param(job, keyword), &value);
    }
    // Options are parameters of the task itself, which is passed as a job, so their keywords are
    // looked up in the analysis_array entry for the task's type.
    int option(const char* keyword, int integer) { return set(task, keyword, integer); }
    int option(const char* keyword, double real) { return set(task, keyword, real); }
    int option(const char* keyword, const char* text) {
        ParamValue value{};
        value.type = param_string;
        value.string = const_cast<char*>(text);
        return sim_->job_set_param(circuit, task, job_param(task, keyword), &value);
    }

    int run() { return sim_->task_run(circuit, 1, task); }
    // The 0 in place of 1 continues a paused task instead of starting it afresh.
    int resume() { return sim_->task_run(circuit, 0, task); }

    // Returns the first plot of that name. After a second run with the same job name, use
    // front_end.plots by index to reach the later one.
    const RecordedPlot& plot(const std::string& name) const {
        for (const RecordedPlot& recorded : front_end.plots)
            if (recorded.name == name) return recorded;
        throw std::out_of_range("no plot " + name);
    }

    TestFrontEnd front_end;
    CircuitRecord* circuit = nullptr;
    TaskRecord* task = nullptr;

private:
    static int analysis_type(const char* name) {
        for (int type = 0; type < analysis_type_count; type++)
            if (std::strcmp(analysis_array[type]->name, name) == 0) return type;
        ADD_FAILURE() << "no analysis " << name;
        return -1;
    }
    // Returns the id stored in the entry, which need not equal its position in the table. An
    // unknown keyword fails the test and yields -1.
    static int find_param(const ParamEntry* table, int count, const char* keyword) {
        for (int i = 0; i < count; i++)
            if (std::strcmp(table[i].keyword, keyword) == 0) return table[i].id;
        ADD_FAILURE() << "no parameter " << keyword;
        return -1;
    }
    static int instance_param(InstanceHeader* instance, const char* keyword) {
        const DeviceTable& device = *device_array[instance->model->type];
        return find_param(device.instance_params, *device.instance_param_count, keyword);
    }
    static int job_param(JobHeader* job, const char* keyword) {
        const AnalysisRecord& analysis = *analysis_array[job->type];
        return find_param(analysis.params, analysis.param_count, keyword);
    }

    SimInterface* sim_ = nullptr;
    std::map<std::string, NodeRecord*> nodes_;
    std::map<int, ModelHeader*> models_;
};

// The values of the named vector over all points of a complex plot.
inline std::vector<ComplexValue> complex_column(const RecordedPlot& plot, const std::string& name) {
    auto found = std::find(plot.names.begin(), plot.names.end(), name);
    if (found == plot.names.end()) throw std::out_of_range("no vector " + name);
    const size_t index = static_cast<size_t>(found - plot.names.begin());
    std::vector<ComplexValue> values;
    // at() throws if a point has fewer values than the plot has names, so a short point cannot be
    // read past its end.
    for (const auto& point : plot.complex_points)
        values.push_back(point.at(index));
    return values;
}
