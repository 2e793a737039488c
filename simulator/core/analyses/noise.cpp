// Not built yet: the record names the analysis and holds no parameters or job records.
#include "simulator/core/sim_interface.h"

AnalysisRecord noise_analysis_record = {"NOISE", "Noise analysis", 0, nullptr, 88,
                                        domain_frequency, 1, nullptr, nullptr, nullptr, nullptr,
                                        nullptr};
