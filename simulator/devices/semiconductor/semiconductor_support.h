// Plumbing the semiconductor kinds share: physical constants of the temperature rules, matrix
// elements and internal nodes of the setups, reports and the refusals of the ask operations.
#pragma once

#include <cmath>

#include "simulator/core/records.h"

namespace semiconductor {

constexpr double boltzmann = 1.3806226e-23; // J/K
constexpr double charge = 1.6021918e-19;    // C
constexpr double reference_temp = 300.15;   // K
constexpr double celsius_offset = 273.15;   // K at 0 degrees Celsius

// Band gap of silicon (eV) at temperature t (K).
inline double band_gap(double t) {
    return 1.16 - 7.02e-4 * t * t / (t + 1108.0);
}

// Shift of a junction potential from the reference temperature to t, with vt = kT/q at t.
inline double potential_shift(double vt, double t) {
    const double arg = 1.3454442398941469e20 - band_gap(t) / (2.0 * boltzmann * t);
    return -2.0 * vt * (1.5 * std::log(t / reference_temp) + charge * arg);
}

// The element (row, col) in `element`: 0, or 8 when it cannot be made.
int matrix_element(SparseMatrix* matrix, int row, int col, double*& element);

// The node behind a series resistance: the external node when there is no resistance, else an
// internal node "<instance>#<suffix>", made once and kept across setups. 0 or the node's error.
int prime_node(CircuitRecord* circuit, Uid instance, const char* suffix, int external,
               bool resistive, int& prime);

// Reports through the front end; `name` fills the message's "%s".
void report(int severity, const char* message, Uid name);

// Refuses a current or power asked during an AC analysis: leaves the detail text and the routine
// in the core's error slots and returns `code` (111 or 112).
int ac_unavailable(int code, const char* text, const char* routine);

// True while an AC analysis runs.
inline bool ac_running(const CircuitRecord* circuit) {
    return circuit && (circuit->current_analysis & 4);
}

// Entry `index` of state vector 0; 0 before the vectors exist.
double state0(const CircuitRecord* circuit, int index);

// The last solution's value of unknown `number`; 0 before there is one.
double solution_at(const CircuitRecord* circuit, int number);

// Numeric parameters take numbers only: a formula text here is refused with 11.
inline bool is_text(const ParamValue* value) {
    return (value->type & param_kind_mask) == param_string;
}

// The integer of a flag or integer parameter; a real value given in its place counts by its
// integer part.
inline int integer_value(const ParamValue* value) {
    return (value->type & param_kind_mask) == param_real ? static_cast<int>(value->real)
                                                         : value->integer;
}

// The unsetup slot: the kinds keep nothing beyond setup.
int unsetup_none(ModelHeader* models, CircuitRecord* circuit);

} // namespace semiconductor
