// Kinds of this family still waiting for their models; each line goes when its device lands.
#include "simulator/devices/unbuilt_table.h"
#include "simulator/devices/mems/mems_devices.h"

DeviceTable gap2_table = unbuilt_device_table("Gap2");
