// The device tables of the MEMS structural devices and mechanical sources.
#pragma once

#include "simulator/core/records.h"

// Declares, one per MEMS device, the global DeviceTable objects that carry a device's parameter
// lists, record sizes and entry points. The definitions sit in the devices' own source files, as
// msource.cpp, msw.cpp and pe.cpp show.
extern DeviceTable beam_table;
extern DeviceTable anchor_table;
extern DeviceTable spring_table;
extern DeviceTable fsource_table;
extern DeviceTable msource_table;
extern DeviceTable afsource_table;
extern DeviceTable rplate_table;
extern DeviceTable eplate_table;
extern DeviceTable lbeam_table;
extern DeviceTable pe_table;
extern DeviceTable piezoresistor_table;
extern DeviceTable psource_table;
extern DeviceTable avsource_table;
extern DeviceTable acsource_table;
extern DeviceTable comb_table;
extern DeviceTable msw_table;
extern DeviceTable gap1_table;
extern DeviceTable gap2_table;
extern DeviceTable gap3_table;
extern DeviceTable gap4_table;

