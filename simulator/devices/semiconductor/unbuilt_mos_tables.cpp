// Kinds of this family still waiting for their models; each line goes when its device lands.
#include "simulator/devices/unbuilt_table.h"
#include "simulator/devices/semiconductor/semiconductor_devices.h"

DeviceTable bsim2_table = unbuilt_device_table("BSIM2");
