// Not built yet: the record names the analysis and holds no parameters or job records.
#include "simulator/core/sim_interface.h"

AnalysisRecord dc_analysis_record = {"DC", "D.C. Transfer curve analysis", 0, nullptr, 128,
                                     domain_sweep, 1, nullptr, no_such_param, nullptr, nullptr,
                                     nullptr};
