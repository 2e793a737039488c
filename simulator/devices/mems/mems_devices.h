// The device tables of the MEMS structural devices and mechanical sources.
#pragma once

#include "simulator/core/records.h"

extern DeviceTable beam_table;
extern DeviceTable anchor_table;
extern DeviceTable spring_table;
extern DeviceTable fsource_table;
extern DeviceTable msource_table;
extern DeviceTable afsource_table;
