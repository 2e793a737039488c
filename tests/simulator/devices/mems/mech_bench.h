// The device bench with mechanical nodes: each named node gets its six displacement and six
// velocity unknowns as the deck reader makes them (N$$x ... N$$pz, Ndiv$$x ... Ndiv$$pz); "0"
// and "anchor" are fixed (all unknowns 0). Also the beam's closed-form quantities the tests
// compare against.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"
#include "simulator/support/device_bench.h"

constexpr double pi = 3.141592653589793;

struct MechNode {
    std::array<int, 6> disp{};
    std::array<int, 6> vel{};
};

inline const char* const mech_suffixes[6] = {"x", "y", "z", "px", "py", "pz"};

class MechBench : public DeviceBench {
public:
    MechNode mech_node(const std::string& name) {
        MechNode node;
        if (name == "0" || name == "anchor") return node;
        for (int k = 0; k < 6; k++) {
            node.disp[static_cast<size_t>(k)] = make_unknown(name + "$$" + mech_suffixes[k]);
            node.vel[static_cast<size_t>(k)] = make_unknown(name + "div$$" + mech_suffixes[k]);
        }
        return node;
    }

    // Sets an integer-vector parameter ("node", "node_v") with a selector.
    int set_unknowns(InstanceHeader* instance, const char* keyword, int selector,
                     std::vector<int> numbers) {
        ParamValue value{};
        value.type = param_vector | param_integer;
        value.vector.count = static_cast<int>(numbers.size());
        value.vector.integers = numbers.data();
        ParamValue index{};
        index.type = param_integer;
        index.integer = selector;
        return circuit_call_set(instance, keyword, &value, selector >= 0 ? &index : nullptr);
    }
    int connect(InstanceHeader* instance, int terminal, const MechNode& node,
                bool velocity = true) {
        int error = set_unknowns(instance, "node", terminal,
                                 std::vector<int>(node.disp.begin(), node.disp.end()));
        if (!error && velocity)
            error = set_unknowns(instance, "node_v", terminal,
                                 std::vector<int>(node.vel.begin(), node.vel.end()));
        return error;
    }

    // A beam of length l (m), width w and thickness t between two mechanical nodes.
    InstanceHeader* beam(const std::string& name, const MechNode& n1, const MechNode& n2, double l,
                         double w, double t, const std::string& model = "beam") {
        InstanceHeader* instance = add("Beam", name, {}, model);
        EXPECT_EQ(set(instance, "l", l), 0);
        EXPECT_EQ(set(instance, "w", w), 0);
        EXPECT_EQ(set(instance, "t", t), 0);
        EXPECT_EQ(connect(instance, 1, n1), 0);
        EXPECT_EQ(connect(instance, 2, n2), 0);
        return instance;
    }

    // A force or moment source ("Fsource", "Msource") of DC value `dc` along (phi, theta).
    InstanceHeader* source(const std::string& device, const std::string& name, const MechNode& node,
                           double dc, double phi, double theta) {
        InstanceHeader* instance = add(device, name, {}, device);
        EXPECT_EQ(connect(instance, -1, node, false), 0);
        EXPECT_EQ(set(instance, "dc", dc), 0);
        EXPECT_EQ(set(instance, "phi", phi), 0);
        EXPECT_EQ(set(instance, "theta", theta), 0);
        return instance;
    }

    double value(const MechNode& node, int component) const {
        return solution(node.disp[static_cast<size_t>(component)]);
    }

    // One unknown, its type from its name.
    int make_unknown(const std::string& name) {
        NodeRecord* node = nullptr;
        EXPECT_EQ(sim_interface.node_create(circuit, &node, front_end.uid(name)), 0);
        return node ? node->number : 0;
    }

private:
    // The unknowns are bound as the deck reader binds them, past the domain check of values a
    // deck gives.
    int circuit_call_set(InstanceHeader* instance, const char* keyword, ParamValue* value,
                         ParamValue* selector) {
        const DeviceTable& table = *device_array[instance->model->type];
        for (int i = 0; i < *table.instance_param_count; i++)
            if (std::string(table.instance_params[i].keyword) == keyword)
                return instance_param_bind(instance, table.instance_params[i].id, value,
                                           selector);
        ADD_FAILURE() << "no parameter " << keyword;
        return -1;
    }
};

// A mechanical circuit with a task: analysis jobs run through the simulator interface and their
// plots are kept by the recording front end.
class MechAnalysis : public MechBench {
public:
    MechAnalysis() { sim_interface.task_create(circuit, &task, front_end.uid("task")); }
    ~MechAnalysis() { sim_interface.task_delete(circuit, task); }

    JobHeader* job(const char* analysis, const char* name) {
        int type = -1;
        for (int i = 0; i < analysis_type_count; i++)
            if (std::string(analysis_array[i]->name) == analysis) type = i;
        JobHeader* created = nullptr;
        EXPECT_EQ(sim_interface.job_create(circuit, type, front_end.uid(name), &created, task), 0);
        return created;
    }
    int set(JobHeader* job, const char* keyword, double real) {
        ParamValue value{};
        value.type = param_real;
        value.real = real;
        return job_set(job, keyword, &value);
    }
    int set(JobHeader* job, const char* keyword, int integer) {
        ParamValue value{};
        value.type = param_integer;
        value.integer = integer;
        return job_set(job, keyword, &value);
    }
    int set(JobHeader* job, const char* keyword, const char* text) {
        ParamValue value{};
        value.type = param_string;
        value.string = const_cast<char*>(text);
        return job_set(job, keyword, &value);
    }
    using MechBench::set;

    int run() { return sim_interface.task_run(circuit, 1, task); }

    const RecordedPlot& plot(const std::string& name) const {
        for (const RecordedPlot& recorded : front_end.plots)
            if (recorded.name == name) return recorded;
        ADD_FAILURE() << "no plot " << name;
        return front_end.plots.at(0);
    }

    TaskRecord* task = nullptr;

private:
    int job_set(JobHeader* job, const char* keyword, ParamValue* value) {
        const AnalysisRecord& analysis = *analysis_array[job->type];
        for (int i = 0; i < analysis.param_count; i++)
            if (std::string(analysis.params[i].keyword) == keyword)
                return sim_interface.job_set_param(circuit, job, analysis.params[i].id, value);
        ADD_FAILURE() << "no parameter " << keyword;
        return -1;
    }
};

// The polysilicon-like cantilever of the examples: E = 160 GPa, rho = 2330 kg/m3,
// L = 200 um, w = 10 um, t = 2 um.
struct Cantilever {
    double E = 160e9;
    double nu = 0.3;
    double rho = 2330.0;
    double L = 200e-6;
    double w = 10e-6;
    double t = 2e-6;
    double Iy() const { return w * t * t * t / 12.0; } // bending in z
    double Iz() const { return t * w * w * w / 12.0; } // bending in y
    double A() const { return w * t; }
    double G() const { return E / (2.0 * (1.0 + nu)); }
    // First bending resonance in z (Hz).
    double first_resonance() const {
        return 3.516 / (2.0 * pi * L * L) * std::sqrt(E * Iy() / (rho * A()));
    }
};

inline void expect_relative(double actual, double expected, double tolerance) {
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected));
}

// A solution `x` with `instance` through a surface is refused by the convergence test with 120:
// `line` written once, also when a retried time point meets it again, and its cause left as the
// analysis's failure text, naming the instance.
inline void expect_solution_refused(DeviceBench& bench, const std::vector<double>& x,
                                    InstanceHeader* instance, const std::string& line) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(bench.convergence_test(x, mode_dcop | init_float), err_load);
    EXPECT_EQ(bench.convergence_test(x, mode_tran | init_float), err_load);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line);
    EXPECT_EQ(error_text, line.substr(7, line.size() - 8)); // without "error: " and "\n"
    EXPECT_EQ(bench.circuit->trouble_instance, instance);
    error_text.clear();
}
