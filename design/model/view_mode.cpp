#include "design/model/view_mode.h"

namespace {

const ViewModeSource* g_source = nullptr;

} // namespace

void setViewModeSource(const ViewModeSource* source) {
    g_source = source;
}

int currentDisplayMode() {
    return g_source ? g_source->displayMode() : DisplayMode::STRUCTURE_3D;
}
