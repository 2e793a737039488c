// The device bench with a task beside it, so that tests can run whole analyses on the circuit
// they built, and a few helpers the semiconductor tests share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "simulator/core/integration.h"
#include "simulator/core/sim_interface.h"
#include "simulator/support/device_bench.h"

class SemiconductorBench : public DeviceBench {
public:
    SemiconductorBench() { sim_interface.task_create(circuit, &task, front_end.uid("task")); }
    ~SemiconductorBench() { sim_interface.task_delete(circuit, task); }

    using DeviceBench::set;

    JobHeader* job(const char* analysis, const char* name) {
        JobHeader* created = nullptr;
        EXPECT_EQ(sim_interface.job_create(circuit, analysis_type(analysis), front_end.uid(name),
                                           &created, task),
                  err_none);
        return created;
    }
    int set(JobHeader* job, const char* keyword, double real) {
        ParamValue value{};
        value.type = param_real;
        value.real = real;
        return sim_interface.job_set_param(circuit, job, job_param(job, keyword), &value);
    }
    int set(JobHeader* job, const char* keyword, int integer) {
        ParamValue value{};
        value.type = param_integer;
        value.integer = integer;
        return sim_interface.job_set_param(circuit, job, job_param(job, keyword), &value);
    }
    // A node (by name) or an instance name as a job parameter.
    int set_node(JobHeader* job, const char* keyword, const char* node) {
        ParamValue value{};
        value.type = param_node;
        EXPECT_EQ(sim_interface.node_find(circuit, &value.node, front_end.uid(node)), err_none);
        return sim_interface.job_set_param(circuit, job, job_param(job, keyword), &value);
    }
    int set_name(JobHeader* job, const char* keyword, const char* name) {
        ParamValue value{};
        value.type = param_instance;
        value.string = const_cast<char*>(front_end.uid(name));
        return sim_interface.job_set_param(circuit, job, job_param(job, keyword), &value);
    }
    int run() { return sim_interface.task_run(circuit, 1, task); }
    // A noise analysis from the voltage at `output` to the source `input`, one point a decade
    // from 10 Hz to 100 Hz with an integrated noise summary: the run's result.
    int run_noise(const char* output, const char* input) {
        JobHeader* job = this->job("NOISE", "Noise Analysis");
        set_node(job, "output", output);
        set_name(job, "input", input);
        set(job, "dec", 1);
        set(job, "numsteps", 1);
        set(job, "start", 10.0);
        set(job, "stop", 100.0);
        set(job, "ptspersum", 1);
        return run();
    }

    const RecordedPlot& plot(const std::string& name) const {
        for (const RecordedPlot& recorded : front_end.plots)
            if (recorded.name == name) return recorded;
        throw std::out_of_range("no plot " + name);
    }

    // Loads at `solution` until no instance limits its voltages any more, so that the stamps
    // of the last load belong to the solution itself; false when that never happens.
    bool settle(const std::vector<double>& solution, int mode) {
        for (int i = 0; i < 200; i++) {
            if (load(solution, mode) != err_none) return false;
            if (circuit->noncon == 0) return true;
        }
        return false;
    }

    // Gear order 2 over equal steps of h.
    void gear2(double h) {
        circuit->method = 2;
        circuit->order = 2;
        circuit->delta = h;
        circuit->delta_old.fill(h);
        ASSERT_EQ(integration_coefficients(circuit), err_none);
    }

    // The real answer of the askable row of that keyword, as the front end finds it (a table may
    // carry the keyword twice, once to set and once to ask).
    double asked(InstanceHeader* instance, const char* keyword) {
        const DeviceTable& table = *device_array[instance->model->type];
        for (int i = 0; i < *table.instance_param_count; i++) {
            const ParamEntry& entry = table.instance_params[i];
            if (std::strcmp(entry.keyword, keyword) != 0 || !(entry.type & param_ask)) continue;
            ParamValue value{};
            EXPECT_EQ(table.ask_instance(circuit, instance, entry.id, &value, nullptr), err_none)
                << keyword;
            return value.real;
        }
        ADD_FAILURE() << "nothing to ask by " << keyword;
        return 0.0;
    }

    int iterations() const { return circuit->stats->total_iterations; }

    TaskRecord* task = nullptr;

private:
    static int analysis_type(const char* name) {
        for (int type = 0; type < analysis_type_count; type++)
            if (std::strcmp(analysis_array[type]->name, name) == 0) return type;
        ADD_FAILURE() << "no analysis " << name;
        return -1;
    }
    static int job_param(JobHeader* job, const char* keyword) {
        const AnalysisRecord& analysis = *analysis_array[job->type];
        for (int i = 0; i < analysis.param_count; i++)
            if (std::strcmp(analysis.params[i].keyword, keyword) == 0) return analysis.params[i].id;
        ADD_FAILURE() << "no parameter " << keyword;
        return -1;
    }
};

// The values of a named vector over the points of a complex plot.
inline std::vector<ComplexValue> complex_column(const RecordedPlot& plot, const std::string& name) {
    const auto found = std::find(plot.names.begin(), plot.names.end(), name);
    if (found == plot.names.end()) throw std::out_of_range("no vector " + name);
    const auto index = static_cast<size_t>(found - plot.names.begin());
    std::vector<ComplexValue> values;
    for (const auto& point : plot.complex_points)
        values.push_back(point.at(index));
    return values;
}

// The thermal voltage at a temperature in kelvin.
inline double thermal_voltage(double kelvin) {
    return 1.3806226e-23 / 1.6021918e-19 * kelvin;
}

// Linear interpolation in a recorded waveform.
inline double value_at(const std::vector<double>& time, const std::vector<double>& value,
                       double t) {
    for (size_t i = 1; i < time.size(); i++)
        if (time[i] >= t) {
            const double f = (t - time[i - 1]) / (time[i] - time[i - 1]);
            return value[i - 1] + f * (value[i] - value[i - 1]);
        }
    ADD_FAILURE() << "no point at " << t;
    return 0.0;
}

// The trapezoidal integral of a sampled waveform from the first sample to time t_end.
inline double time_integral(const std::vector<double>& time, const std::vector<double>& value,
                            double t_end) {
    double sum = 0.0;
    for (size_t i = 1; i < time.size() && time[i - 1] < t_end; i++) {
        const double t1 = std::min(time[i], t_end);
        const double v1 = value_at(time, value, t1);
        sum += 0.5 * (value[i - 1] + v1) * (t1 - time[i - 1]);
    }
    return sum;
}
