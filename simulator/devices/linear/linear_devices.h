// The device tables of the linear kinds, listed in the core's device array.
#pragma once

#include "simulator/core/records.h"

extern DeviceTable asrc_table;
extern DeviceTable capacitor_table;
extern DeviceTable cccs_table;
extern DeviceTable ccvs_table;
extern DeviceTable cswitch_table;
extern DeviceTable inductor_table;
extern DeviceTable mutual_table;
extern DeviceTable isource_table;
extern DeviceTable ltra_table;
extern DeviceTable resistor_table;
extern DeviceTable switch_table;
extern DeviceTable tranline_table;
extern DeviceTable urc_table;
extern DeviceTable vccs_table;
extern DeviceTable vcvs_table;
extern DeviceTable vsource_table;
