// The transfer function analysis: small-signal DC gain from a source to an output, and the input
// and output resistances, from the matrix factored at the operating point.
#include <algorithm>
#include <cmath>
#include <string>

#include "simulator/core/newton.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"

namespace {

// The two output bits are kept mutually exclusive by tf_set_param, and the two input bits by
// tf_analysis, which learns the source kind only when it looks the name up.
enum TfFlags : int {
    out_is_voltage = 0x1,
    out_is_current = 0x2,
    in_is_voltage = 0x4,
    in_is_current = 0x8,
};

// Filled by tf_set_param before the run. The source names stay unresolved until tf_analysis, and a
// node that was never given stays null and counts as ground, except that a voltage output must
// have its positive node.
struct TfJob : JobHeader {
    NodeRecord* out_pos = nullptr;
    NodeRecord* out_neg = nullptr;
    Uid out_src = nullptr;
    Uid in_src = nullptr;
    const char* out_name = nullptr;
    int flags = 0;
};

// The numbers are the case labels of tf_set_param, so the order of the rows is free but a number
// may not change on one side alone.
ParamEntry tf_params[] = {
    {"outpos", 1, param_set | param_node, "Positive output node"},
    {"outneg", 2, param_set | param_node, "Negative output node"},
    {"outname", 5, param_set | param_string, "Name of output variable"},
    {"outsrc", 3, param_set | param_instance, "Output source"},
    {"insrc", 4, param_set | param_instance, "Input source"},
};

// Each output parameter clears both output bits before setting its own, so the last one given
// decides: outpos followed by outsrc leaves a current output, although out_pos is still stored.
int tf_set_param(CircuitRecord* circuit, JobHeader* job, int id, ParamValue* value) {
    (void)circuit;
    auto* tf = static_cast<TfJob*>(job);
    if (!tf || !value) return err_bad_param;
    switch (id) {
    case 1:
        tf->out_pos = value->node;
        tf->flags = (tf->flags & ~(out_is_voltage | out_is_current)) | out_is_voltage;
        return err_none;
    case 2:
        tf->out_neg = value->node;
        tf->flags = (tf->flags & ~(out_is_voltage | out_is_current)) | out_is_voltage;
        return err_none;
    case 3:
        tf->out_src = value->string;
        tf->flags = (tf->flags & ~(out_is_voltage | out_is_current)) | out_is_current;
        return err_none;
    case 4:
        tf->in_src = value->string;
        return err_none;
    case 5:
        tf->out_name = value->string;
        return err_none;
    default:
        return err_bad_param;
    }
}

void report_missing(Uid name) {
    std::string message = "Transfer function source ";
    message += name ? name : "";
    message += " not in circuit";
    sim_front_end->error_report(severity_warning, message.c_str(), nullptr);
}

// Yields null when the device kind is not built in, the name is null or the search fails, so the
// caller can try one kind after another with a single null test.
InstanceHeader* source_named(CircuitRecord* circuit, const char* device, Uid name) {
    int type = device_type_index(device);
    if (type < 0 || !name) return nullptr;
    InstanceHeader* instance = nullptr;
    if (instance_find(circuit, &type, &instance, name, nullptr, nullptr) != err_none)
        return nullptr;
    return instance;
}

int node_number_of(const NodeRecord* node) {
    return node ? node->number : 0;
}

// Row 0 belongs to ground, hence one entry more than the matrix size; the bound by the vector's
// own length keeps the fill inside it.
void clear_rhs(CircuitRecord* circuit) {
    const size_t count =
        std::min(circuit->rhs.size(), static_cast<size_t>(sparse_size(circuit->matrix)) + 1);
    std::fill_n(circuit->rhs.begin(), count, 0.0);
}

// Solves in place, so the previous solution is lost and has to be read out first. Excitations may
// have written to entry 0; zeroing it afterwards lets grounded terminals read as 0 V without a
// special case.
void solve_rhs(CircuitRecord* circuit) {
    sparse_solve(circuit->matrix, circuit->rhs.data(), circuit->rhs.data(), nullptr, nullptr);
    circuit->rhs[0] = 0.0;
}

// Solves the operating point, then reuses its factored matrix for a unit excitation at the input,
// which yields the gain and input resistance, and for another at the output, which yields the
// output resistance. Nothing may reload the matrix between these solves.
int tf_analysis(CircuitRecord* circuit, int reset) {
    (void)reset;
    if (!circuit || !circuit->cur_job || !sim_front_end) return err_internal;
    auto* job = static_cast<TfJob*>(circuit->cur_job);
    const bool voltage_output = !(job->flags & out_is_current);
    if (voltage_output && !job->out_pos) {
        sim_front_end->error_report(severity_error, "Transfer function has no output", nullptr);
        return err_param_value;
    }
    const int uic = circuit->mode & mode_uic;
    if (int error = dc_operating_point(circuit, mode_dcop | init_junction | uic,
                                       mode_dcop | init_float | uic, circuit->dc_max_iter))
        return error;

    InstanceHeader* input = source_named(circuit, "Isource", job->in_src);
    if (input) {
        // Setting one bit and clearing the other drops what an earlier run of the same job left
        // behind.
        job->flags = (job->flags | in_is_current) & ~in_is_voltage;
    } else {
        job->flags = (job->flags | in_is_voltage) & ~in_is_current;
        input = source_named(circuit, "Vsource", job->in_src);
        if (!input) {
            report_missing(job->in_src);
            job->flags &= ~in_is_voltage;
            return err_not_found;
        }
    }
    // Only a voltage source has its branch looked up here; for a current source the index stays 0
    // and goes unused.
    const int input_branch =
        (job->flags & in_is_voltage) ? circuit_find_branch(circuit, job->in_src) : 0;
    const int output_branch = voltage_output ? 0 : circuit_find_branch(circuit, job->out_src);
    if (!voltage_output && output_branch == 0) {
        // Without the branch the "current" would read the ground row and look like a result.
        report_missing(job->out_src);
        return err_not_found;
    }
    // Terminals 1 and 2 of a current source are I+ and I-.
    const int plus_node = input->terminal[0];
    const int minus_node = input->terminal[1];

    clear_rhs(circuit);
    if (job->flags & in_is_current) {
        // One ampere is drawn from the plus node and delivered to the minus node. Both updates
        // accumulate, so a source with both terminals on one node cancels to zero.
        circuit->rhs[plus_node] -= 1.0;
        circuit->rhs[minus_node] += 1.0;
    } else {
        circuit->rhs[input_branch] += 1.0;
    }
    solve_rhs(circuit);

    // The order of the names must match that of `values` below: gain, input resistance, output
    // resistance.
    Uid names[3] = {};
    void* plot = nullptr;
    int error = sim_front_end->new_uid(circuit, &names[0], nullptr, "Transfer_function", uid_other,
                                       nullptr);
    if (!error)
        error = sim_front_end->new_uid(circuit, &names[1], job->in_src, "Input_impedance",
                                       uid_other, nullptr);
    if (!error) {
        if (!voltage_output) {
            error = sim_front_end->new_uid(circuit, &names[2], job->out_src, "Output_impedance",
                                           uid_other, nullptr);
        } else {
            const std::string output =
                std::string("output_impedance_at_") + (job->out_name ? job->out_name : "");
            error = sim_front_end->new_uid(circuit, &names[2], nullptr, output.c_str(), uid_other,
                                           nullptr);
        }
    }
    if (!error)
        error = sim_front_end->begin_plot(circuit, job, job->name, nullptr, 0, 0, 3, names,
                                          param_real, nullptr, &plot);
    if (error) return error;

    const int out_pos = node_number_of(job->out_pos);
    const int out_neg = node_number_of(job->out_neg);
    double values[3] = {};
    // The excitation was one unit, so the solution itself is the gain. It must be read before the
    // second solve overwrites the vector.
    values[0] = voltage_output ? circuit->rhs[out_pos] - circuit->rhs[out_neg]
                               : circuit->rhs[output_branch];
    if (job->flags & in_is_current) {
        // With plus at ground and 1 kOhm from minus to ground, the injected ampere lifts minus to
        // 1000 V, and 1000 - 0 gives 1000 Ohm.
        values[1] = circuit->rhs[minus_node] - circuit->rhs[plus_node];
    } else {
        const double branch_current = circuit->rhs[input_branch];
        // A 1 V source across 1 kOhm has a branch current of -1e-3 A, so -1 / -1e-3 gives 1000
        // Ohm. A current below 1e-20 A in magnitude is reported as 1e20 instead of dividing by
        // zero.
        values[1] = std::fabs(branch_current) < 1e-20 ? 1e20 : -1.0 / branch_current;
    }

    // Names are compared as pointers, not as text. When input and output are the same source, the
    // resistance is already known and the second solve is skipped.
    if (!voltage_output && job->out_src == job->in_src) {
        values[2] = values[1];
    } else {
        clear_rhs(circuit);
        if (voltage_output) {
            // The ampere leaves the positive output node, so its voltage falls and the later
            // difference, negative minus positive, comes out positive: 500 Ohm at the output gives
            // 0 - (-500) = 500.
            circuit->rhs[out_pos] -= 1.0;
            circuit->rhs[out_neg] += 1.0;
        } else {
            circuit->rhs[output_branch] += 1.0;
        }
        solve_rhs(circuit);
        values[2] = voltage_output ? circuit->rhs[out_neg] - circuit->rhs[out_pos]
                                   : 1.0 / std::max(1e-20, circuit->rhs[output_branch]);
    }

    // The single point carries all three values. It refers to the local array, so the pointer is
    // good only until this function returns.
    ParamValue data{};
    data.type = param_real | param_vector;
    data.vector.count = 3;
    data.vector.reals = values;
    sim_front_end->append_data(plot, 0.0, &data);
    sim_front_end->end_plot(plot);
    return err_none;
}

} // namespace

// The count of 5 has to follow the rows of tf_params. The null entry means there is no separate
// init step; tf_analysis does its own checks.
AnalysisRecord tf_analysis_record = {
    "TF",
    "transfer function analysis",
    5,
    tf_params,
    36,
    domain_none,
    0,
    tf_set_param,
    no_such_param,
    nullptr,
    tf_analysis,
    record_new<TfJob, JobHeader>,
};
