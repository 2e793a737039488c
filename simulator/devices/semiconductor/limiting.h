// Newton-step limiting of the controlling voltages of junctions and FETs, and the Meyer gate
// capacitances of a MOS channel: pure arithmetic shared by the semiconductor and MOSFET loads.
// All voltages in volts, capacitances in farads.
#pragma once

// The junction voltage to evaluate instead of `vnew` when the step from `vold` would carry the
// exponential far beyond what the last iterate linearised; `vt` is the thermal voltage times the
// emission coefficient, `vcrit` the junction's critical voltage. `limited` is set to 1 when the
// step was limited, else to 0.
double limit_junction_voltage(double vnew, double vold, double vt, double vcrit, int* limited);

// The gate voltage to use for a FET whose threshold (or pinch-off) voltage is `vto`.
double limit_fet_gate(double vnew, double vold, double vto);

// The MOS drain-source voltage to use.
double limit_vds(double vnew, double vold);

// Half of the intrinsic gate-source, gate-drain and gate-bulk capacitances (Meyer) of a channel
// with the total oxide capacitance `cox`; a load in inverse mode passes (vgd, vgs) and gets the
// drain and source results exchanged.
void meyer_capacitances(double vgs, double vgd, double von, double vdsat, double phi, double cox,
                        double* capgs, double* capgd, double* capgb);
