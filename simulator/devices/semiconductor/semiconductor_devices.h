// The device tables of the semiconductor kinds, listed in the core's device array.
#pragma once

#include "simulator/core/records.h"

extern DeviceTable bjt_table;
extern DeviceTable diode_table;
