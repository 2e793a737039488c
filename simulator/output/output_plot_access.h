// The output side's answers to the front end's questions about plots and vectors (PlotAccess of
// plot_access.h). The front end installs it at start-up with plot_access_set.
#pragma once

#include "simulator/shell/plot_access.h"

PlotAccess* output_plot_access();
