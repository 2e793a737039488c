// The one place that lists every device table, in device-type order. A kind's row number is its
// type number everywhere: it fixes the order of every pass over the devices and so the numbering
// of unknowns, and it never changes. A new kind is its own file, whose table names it to the deck
// (card letter, model words, element prefix), and one row at the end of this list.
#include <iterator>

#include "simulator/core/sim_interface.h"

// Each row declares a kind's table (`<kind>_table`, defined in the kind's own file) and takes its
// address for the array.
#define DEVICE_KINDS(KIND)                                                                         \
    KIND(urc)                                                                                      \
    KIND(asrc)                                                                                     \
    KIND(bjt)                                                                                      \
    KIND(bsim1)                                                                                    \
    KIND(bsim2)                                                                                    \
    KIND(capacitor)                                                                                \
    KIND(cccs)                                                                                     \
    KIND(ccvs)                                                                                     \
    KIND(cswitch)                                                                                  \
    KIND(diode)                                                                                    \
    KIND(inductor)                                                                                 \
    KIND(mutual)                                                                                   \
    KIND(isource)                                                                                  \
    KIND(jfet)                                                                                     \
    KIND(ltra)                                                                                     \
    KIND(mes)                                                                                      \
    KIND(mos1)                                                                                     \
    KIND(mos2)                                                                                     \
    KIND(mos3)                                                                                     \
    KIND(mos6)                                                                                     \
    KIND(resistor)                                                                                 \
    KIND(switch)                                                                                   \
    KIND(tranline)                                                                                 \
    KIND(vccs)                                                                                     \
    KIND(vcvs)                                                                                     \
    KIND(vsource)                                                                                  \
    KIND(rplate)                                                                                   \
    KIND(comb)                                                                                     \
    KIND(eplate)                                                                                   \
    KIND(lbeam)                                                                                    \
    KIND(beam)                                                                                     \
    KIND(msw)                                                                                      \
    KIND(anchor)                                                                                   \
    KIND(gap1)                                                                                     \
    KIND(gap2)                                                                                     \
    KIND(gap3)                                                                                     \
    KIND(gap4)                                                                                     \
    KIND(fsource)                                                                                  \
    KIND(msource)                                                                                  \
    KIND(afsource)                                                                                 \
    KIND(psource)                                                                                  \
    KIND(pe)                                                                                       \
    KIND(piezoresistor)                                                                            \
    KIND(avsource)                                                                                 \
    KIND(acsource)                                                                                 \
    KIND(spring)                                                                                   \
    /* a new kind's row goes above this line */

#define DECLARE_TABLE(kind) extern DeviceTable kind##_table;
// One list of device kinds is expanded twice, so the declarations and the array of pointers cannot
// drift apart. This first pass turns each row into an extern declaration: KIND(capacitor) becomes
// "extern DeviceTable capacitor_table;". The second pass turns the same row into
// "&capacitor_table,", which lands at index 5, because urc is row 0. The array owns nothing; it
// points at tables defined in the kinds' own files, so a row without such a definition fails at
// link time. Inserting a row anywhere but at the end would shift the type number of every kind
// after it.
DEVICE_KINDS(DECLARE_TABLE)
#undef DECLARE_TABLE

#define TABLE_ADDRESS(kind) &kind##_table,
DeviceTable* device_array[] = {DEVICE_KINDS(TABLE_ADDRESS)};
#undef TABLE_ADDRESS

// Derived from the array, so a new row raises it with no second place to edit; with the 46 rows
// from urc to spring, valid type numbers run from 0 to 45. The array has no terminating null
// entry, so a loop over it must stop at this count. std::size needs the complete array type, which
// is why the count is computed here, after the definition. A const at namespace scope is local to
// its file unless an earlier declaration in view says extern, so other files can link to the count
// only through such a declaration.
const int device_type_count = static_cast<int>(std::size(device_array));
