// Job parameters of kinds the analysis circuit's own setters do not cover: nodes, names and
// flags, set by keyword.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "analysis_circuit.h"

// Sets and reads job parameters by keyword. job_param_id finds the id in the parameter table of
// the job's analysis, and job_set and job_ask hand it to the simulator; the typed setters fill a
// ParamValue and go through job_set.
inline int job_param_id(JobHeader* job, const char* keyword) {
    const AnalysisRecord& analysis = *analysis_array[job->type];
    for (int i = 0; i < analysis.param_count; i++)
        if (std::strcmp(analysis.params[i].keyword, keyword) == 0) return analysis.params[i].id;
    ADD_FAILURE() << "no parameter " << keyword;
    // ADD_FAILURE does not end the test, so callers carry on and pass -1 to the simulator.
    return -1;
}

inline int job_set(AnalysisCircuit& c, JobHeader* job, const char* keyword, ParamValue value) {
    return c.front_end.sim->job_set_param(c.circuit, job, job_param_id(job, keyword), &value);
}

inline int set_node(AnalysisCircuit& c, JobHeader* job, const char* keyword,
                    const std::string& node) {
    ParamValue value{};
    value.type = param_node;
    value.node = c.node(node);
    return job_set(c, job, keyword, value);
}

inline int set_name(AnalysisCircuit& c, JobHeader* job, const char* keyword,
                    const std::string& name, int kind = param_instance) {
    ParamValue value{};
    value.type = kind;
    // The field is a plain char pointer, so the const of the front end's name is cast away.
    value.string = const_cast<char*>(c.front_end.uid(name));
    return job_set(c, job, keyword, value);
}

inline int set_flag(AnalysisCircuit& c, JobHeader* job, const char* keyword, int on = 1) {
    ParamValue value{};
    value.type = param_flag;
    value.integer = on;
    return job_set(c, job, keyword, value);
}

inline ParamValue job_ask(AnalysisCircuit& c, JobHeader* job, const char* keyword,
                          int* result = nullptr) {
    ParamValue value{};
    const int code =
        c.front_end.sim->job_ask_param(c.circuit, job, job_param_id(job, keyword), &value);
    // Without a result pointer the code is dropped, and a failed ask goes unnoticed.
    if (result) *result = code;
    return value;
}
