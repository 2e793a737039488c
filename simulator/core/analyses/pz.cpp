// Not built yet: the record names the analysis and holds no parameters or job records.
#include "simulator/core/sim_interface.h"

AnalysisRecord pz_analysis_record = {"PZ", "pole-zero analysis", 0, nullptr, 72, domain_none, 1,
                                     nullptr, nullptr, nullptr, nullptr, nullptr};
