// Not built yet: the record names the analysis and holds no parameters or job records.
#include "simulator/core/sim_interface.h"

AnalysisRecord ac_analysis_record = {"AC", "A.C. Small signal analysis", 0, nullptr, 56,
                                     domain_frequency, 1, nullptr, nullptr, nullptr, nullptr,
                                     nullptr};
