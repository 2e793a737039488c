// The operating point analysis: one DC solution, written as a plot of one point.
#include <vector>

#include "simulator/core/newton.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"

namespace {

constexpr int doing_op = 1;

struct OpJob : JobHeader {};

int op_run(CircuitRecord* circuit, int plot_count, std::vector<Uid>& names,
           std::vector<int>& types) {
    void* plot = nullptr;
    if (int error = sim_front_end->begin_plot(circuit, circuit->cur_job, circuit->cur_job->name,
                                              nullptr, param_real, 0, plot_count, names.data(),
                                              param_real, types.data(), &plot))
        return error;
    const int uic = circuit->mode & mode_uic;
    int error = dc_operating_point(circuit, mode_dcop | init_junction | uic,
                                   mode_dcop | init_float | uic, circuit->dc_max_iter);
    if (error) {
        // A plot left open would never be finished by the output side.
        sim_front_end->end_plot(plot);
        return error;
    }
    circuit->mode = mode_dcop | init_small_signal | uic;
    error = circuit_load(circuit);
    // A device that stops there (a plate on its surface) leaves no point of the failed analysis.
    if (!error) output_data_point(plot, circuit, 0.0);
    sim_front_end->end_plot(plot);
    return error;
}

int op_analysis(CircuitRecord* circuit, int reset) {
    (void)reset;
    if (!circuit || !circuit->cur_job || !sim_front_end) return err_internal;
    int count = 0;
    std::vector<Uid> names;
    std::vector<int> types;
    if (int error = node_name_list(circuit, &count, &names, &types)) return error;
    circuit->current_analysis |= doing_op;
    const int result = op_run(circuit, count, names, types);
    circuit->current_analysis &= ~doing_op;
    return result;
}

} // namespace

AnalysisRecord op_analysis_record = {
    "OP",
    "D.C. Operating point analysis",
    0,
    nullptr,
    12,
    domain_none,
    1,
    no_such_param,
    no_such_param,
    nullptr,
    op_analysis,
    record_new<OpJob, JobHeader>,
};
