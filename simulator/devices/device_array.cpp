// The one place that lists every device table, in device-type order. The order fixes the order
// of every pass over the devices, and so the numbering of unknowns: it never changes, and a kind
// that is not built yet keeps its place with a table that has only its name.
#include "simulator/core/sim_interface.h"
#include "simulator/devices/linear/linear_devices.h"
#include "simulator/devices/mems/mems_devices.h"
#include "simulator/devices/semiconductor/semiconductor_devices.h"

DeviceTable* device_array[device_type_count] = {
    &urc_table,      &asrc_table,      &bjt_table,       &bsim1_table,     &bsim2_table,
    &capacitor_table, &cccs_table,     &ccvs_table,      &cswitch_table,   &diode_table,
    &inductor_table, &mutual_table,    &isource_table,   &jfet_table,      &ltra_table,
    &mes_table,      &mos1_table,      &mos2_table,      &mos3_table,      &mos6_table,
    &resistor_table, &switch_table,    &tranline_table,  &vccs_table,      &vcvs_table,
    &vsource_table,  &rplate_table,    &comb_table,      &eplate_table,    &lbeam_table,
    &beam_table,     &msw_table,       &anchor_table,    &gap1_table,      &gap2_table,
    &gap3_table,     &gap4_table,      &fsource_table,   &msource_table,   &afsource_table,
    &psource_table,  &pe_table,        &piezoresistor_table, &avsource_table, &acsource_table,
    &spring_table,
};
