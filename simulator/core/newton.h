// The Newton iteration over the load pass, its convergence test, the operating point with its
// Gmin and source stepping, and the direct complex solves of the small-signal analyses.
#pragma once

#include "simulator/core/records.h"

// 0 converged, 103 iteration limit, 102 singular matrix, 1 internal error, or a device error.
int newton_iterate(CircuitRecord* circuit, int max_iterations);
// The convergence test's absolute tolerance of an unknown of `node`'s type (a current's when
// `node` is null).
double absolute_tolerance(const CircuitRecord* circuit, const NodeRecord* node);
// 0 converged, 1 not converged, or a device error.
int solution_convergence_test(CircuitRecord* circuit);
// True for a failed Newton call that another start may retry (Gmin or source stepping, a sweep
// point from the operating point, a shorter time step): the iteration limit or a singular
// matrix. Any other failure is a device's own stop (its electrodes touch, it pulls in, its model
// cannot be evaluated) and ends the operating point and the sweep.
bool newton_failure_retryable(int result);
int dc_operating_point(CircuitRecord* circuit, int first_mode, int continue_mode,
                       int max_iterations);
// Loads the complex matrix and solves; the solution ends in rhs_old and irhs_old.
int ac_solve(CircuitRecord* circuit);
// Solves the complex system the caller loaded; the solution ends in rhs_old and irhs_old.
int distortion_solve(CircuitRecord* circuit);
// Unit current into the output pair, solved with the transposed matrix; result in rhs/irhs.
void noise_adjoint_solve(CircuitRecord* circuit, int positive, int negative);
