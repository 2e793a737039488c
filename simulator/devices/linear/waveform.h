// The time functions of the independent sources ("pulse", "sin", "exp", "sffm", "pwl"), their
// defaults and the transient breakpoints they set. Every source kind that offers these keywords
// evaluates them here, so the rules hold once for all of them.
#pragma once

#include "simulator/core/records.h"

enum WaveformKind : int {
    waveform_none = 0,
    waveform_pulse = 1,
    waveform_sine = 2,
    waveform_exp = 3,
    waveform_sffm = 4,
    waveform_pwl = 5,
};

// The coefficients of one waveform and the transient step and stop time (s) that stand in for
// omitted times and frequencies.
struct Waveform {
    int kind = waveform_none;
    const double* coeffs = nullptr;
    int count = 0;
    double tstep = 0.0;
    double tstop = 0.0;
};

// Value at time t (s). `two_pi` is the angle factor of the FM waveform, which the source kinds
// give with different precision.
double waveform_value(const Waveform& waveform, double t, double two_pi);

// At an accepted time point: the next breakpoint of a pulse or piecewise-linear waveform while
// the circuit's present point is a breakpoint (`break_flag`). 0, or breakpoint_set's error.
int waveform_breakpoints(const Waveform& waveform, CircuitRecord* circuit);
