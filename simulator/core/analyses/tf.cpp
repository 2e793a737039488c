// Not built yet: the record names the analysis and holds no parameters or job records.
#include "simulator/core/sim_interface.h"

AnalysisRecord tf_analysis_record = {"TF", "transfer function analysis", 0, nullptr, 36,
                                     domain_none, 0, nullptr, no_such_param, nullptr, nullptr,
                                     nullptr};
