// The operating point's last way there, once the stepping has failed: pseudo-transient
// continuation. The circuit with its own charges and a capacitance from every voltage node to
// ground is stepped in time from the start point, with the sources at their operating-point
// values, until nothing moves; the capacitances are then removed and the point counts only when
// a plain Newton solve of the circuit as it stands converges from it.
#pragma once

#include <vector>

#include "simulator/core/records.h"

// The capacitances while the continuation steps: a conductance C / step on the diagonal of
// each row and a current C / step times the row's voltage at the last accepted step.
struct NodeCapacitances {
    double conductance = 0.0;
    std::vector<int> rows;
    std::vector<double*> diagonals;
    std::vector<double> previous; // by row, as `rows`
};

// Adds the node capacitances to the loaded matrix and right-hand side (the load pass calls it
// while the circuit has them).
void node_capacitances_load(CircuitRecord* circuit);

// Steps from `start` (the last converged point; empty or of another size: from zero) with the
// analysis bits of `first_mode` and ends with the plain Newton solve in `continue_mode` up to
// `max_iterations`: 0 with the point in rhs_old, or a device's own stop; when no point is found,
// `failure` (the stepping's) with the detail text the stepping left. The circuit's step, order
// and past states are as they were after it.
int pseudo_transient_operating_point(CircuitRecord* circuit, int first_mode, int continue_mode,
                                     int max_iterations, const std::vector<double>& start,
                                     int failure);
