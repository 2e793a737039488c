// The device tables of the linear kinds, listed in the core's device array.
#pragma once

#include "simulator/core/records.h"

extern DeviceTable isource_table;
extern DeviceTable resistor_table;
extern DeviceTable vsource_table;
