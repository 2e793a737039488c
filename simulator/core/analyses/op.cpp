// Not built yet: the record names the analysis and holds no parameters or job records.
#include "simulator/core/sim_interface.h"

AnalysisRecord op_analysis_record = {"OP", "D.C. Operating point analysis", 0, nullptr, 12,
                                     domain_none, 1, no_such_param, no_such_param, nullptr,
                                     nullptr, nullptr};
