// Not built yet: the record names the analysis and holds no parameters or job records.
#include "simulator/core/sim_interface.h"

AnalysisRecord disto_analysis_record = {"DISTO", "Small signal distortion analysis", 0, nullptr,
                                        200, domain_frequency, 1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr};
