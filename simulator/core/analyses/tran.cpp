// Not built yet: the record names the analysis and holds no parameters or job records.
#include "simulator/core/sim_interface.h"

AnalysisRecord tran_analysis_record = {"TRAN", "Transient analysis", 0, nullptr, 56, domain_time,
                                       1, nullptr, nullptr, nullptr, nullptr, nullptr};
