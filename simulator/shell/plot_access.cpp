/*
 * Holds the installed plot interface as a plain, unowned pointer.
 */
#include "simulator/shell/plot_access.h"

namespace {

PlotAccess* installed = nullptr;

} // namespace

PlotAccess* plot_access() {
    return installed;
}

void plot_access_set(PlotAccess* access) {
    installed = access;
}
