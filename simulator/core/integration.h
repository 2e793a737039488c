// Numerical integration of the devices' charge-like states, local truncation error and the
// breakpoint list of the transient analysis.
//
// States are addressed by their index in the circuit's state vectors: a charge (or flux) at q,
// its time derivative (current) at q + 1.
#pragma once

#include "simulator/core/records.h"

// Fills `ag` and `agp` for the circuit's method and order: 0, 104 or 105.
int integration_coefficients(CircuitRecord* circuit);
// Extrapolates the solution into `pred` and `rhs`: 0, 104 or 105.
int predict_solution(CircuitRecord* circuit);
// Integrates the charge at q: writes the current at q + 1 of state vector 0 and gives the
// companion model (conductance geq = ag[0] * capacitance, current ceq); 0, 104 or 105.
int integrate_state(CircuitRecord* circuit, double* geq, double* ceq, double capacitance, int q);
// Lowers `step` (s) to what the local truncation error of the charge at q allows.
void lte_timestep(CircuitRecord* circuit, int q, double* step);
// Inserts a breakpoint (s), merging it with one closer than `min_break`: 0, or 1 (with a Panic
// report) for a time before the present time.
int breakpoint_set(CircuitRecord* circuit, double time);
// Removes the breakpoint just passed; the list keeps two entries, the last `final_time`.
int drop_first_breakpoint(CircuitRecord* circuit);
