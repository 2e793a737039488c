// The device tables of the semiconductor kinds, listed in the core's device array.
#pragma once

#include "simulator/core/records.h"

extern DeviceTable bjt_table;
extern DeviceTable diode_table;
extern DeviceTable jfet_table;
extern DeviceTable mes_table;
extern DeviceTable mos1_table;
extern DeviceTable mos2_table;
extern DeviceTable mos3_table;
extern DeviceTable mos6_table;
extern DeviceTable bsim1_table;
extern DeviceTable bsim2_table;
