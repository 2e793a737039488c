// The analysis records in analysis-type order; each analysis defines its record in its own file.
#include "simulator/core/sim_interface.h"
#include "simulator/core/task_run.h"

// These declarations stand outside the unnamed namespace below; inside it they would name separate
// objects with internal linkage, not the records defined elsewhere.
extern AnalysisRecord ac_analysis_record;
extern AnalysisRecord dc_analysis_record;
extern AnalysisRecord op_analysis_record;
extern AnalysisRecord tran_analysis_record;
extern AnalysisRecord pz_analysis_record;
extern AnalysisRecord tf_analysis_record;
extern AnalysisRecord disto_analysis_record;
extern AnalysisRecord noise_analysis_record;
extern AnalysisRecord sens_analysis_record;

namespace {

AnalysisRecord options_analysis = {
    "options", "Task option selection", options_param_count, options_params, 0, domain_none, 0,
    options_set_param, options_ask_param, nullptr, nullptr, nullptr,
};

}  // namespace

// Options take index 0 and ac index 1, so a record moved here answers to another type number. Too
// few entries would leave null pointers at the end; too many fail to compile.
AnalysisRecord* analysis_array[analysis_type_count] = {
    &options_analysis,     &ac_analysis_record,    &dc_analysis_record,
    &op_analysis_record,   &tran_analysis_record,  &pz_analysis_record,
    &tf_analysis_record,   &disto_analysis_record, &noise_analysis_record,
    &sens_analysis_record,
};
