// A kind whose models are not in this binary keeps its place in the device array with a table
// that names it (its name, and its card and model words for the deck) but fills no slot; the card
// pass then reports the kind as not available.
#pragma once

#include "simulator/core/records.h"

inline DeviceTable unbuilt_device_table(const char* name) {
    DeviceTable table{};
    table.name = name;
    table.description = "";
    return table;
}
