// Kinds of this family still waiting for their models; each line goes when its device lands.
#include "simulator/devices/unbuilt_table.h"
#include "simulator/devices/semiconductor/semiconductor_devices.h"

DeviceTable mos1_table = unbuilt_device_table("Mos1");
DeviceTable mos2_table = unbuilt_device_table("Mos2");
DeviceTable mos3_table = unbuilt_device_table("Mos3");
DeviceTable mos6_table = unbuilt_device_table("Mos6");
DeviceTable bsim1_table = unbuilt_device_table("BSIM1");
DeviceTable bsim2_table = unbuilt_device_table("BSIM2");
