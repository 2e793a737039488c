// The one place that lists every device table, in device-type order. The order fixes the order
// of every pass over the devices, and so the numbering of unknowns: it never changes, and a kind
// that is not built yet keeps its place with a table that has only its name.
#include "simulator/core/sim_interface.h"
#include "simulator/devices/linear/linear_devices.h"
#include "simulator/devices/mems/mems_devices.h"
#include "simulator/devices/semiconductor/semiconductor_devices.h"

namespace {

DeviceTable named_table(const char* name) {
    DeviceTable table{};
    table.name = name;
    table.description = "";
    return table;
}

DeviceTable bsim1_table = named_table("BSIM1");
DeviceTable bsim2_table = named_table("BSIM2");
DeviceTable jfet_table = named_table("JFET");
DeviceTable mes_table = named_table("MES");
DeviceTable mos1_table = named_table("Mos1");
DeviceTable mos2_table = named_table("Mos2");
DeviceTable mos3_table = named_table("Mos3");
DeviceTable mos6_table = named_table("Mos6");
DeviceTable rplate_table = named_table("RPlate");
DeviceTable comb_table = named_table("Comb");
DeviceTable eplate_table = named_table("EPlate");
DeviceTable lbeam_table = named_table("LBeam");
DeviceTable msw_table = named_table("MSW");
DeviceTable gap1_table = named_table("Gap1");
DeviceTable gap2_table = named_table("Gap2");
DeviceTable gap3_table = named_table("Gap3");
DeviceTable gap4_table = named_table("Gap4");
DeviceTable psource_table = named_table("Psource");
DeviceTable pe_table = named_table("PE");
DeviceTable piezoresistor_table = named_table("Piezoresistor");
DeviceTable avsource_table = named_table("AVsource");
DeviceTable acsource_table = named_table("ACsource");

}  // namespace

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
