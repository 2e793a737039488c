// The frequency sweep of the small-signal analyses (AC here; noise and distortion sweep the same
// way) and the complex output point.
#pragma once

#include "simulator/core/records.h"

enum FrequencyStepType : int {
    step_decade = 1,
    step_octave = 2,
    step_linear = 3,
};

// Raises `num_steps` to at least 1 and gives the step between two frequencies: a factor for a
// decade or octave sweep, an increment (Hz) for a linear one. 7 for another step type.
int frequency_sweep_step(int step_type, int* num_steps, double start, double stop,
                         double* freq_delta);
// How far (Hz) past `stop` a frequency may land and still be solved.
double frequency_sweep_tolerance(int step_type, double freq_delta, double stop, double reltol);
// Advances `frequency`; `done` is set when it would not move (a one-point sweep, or a step lost
// in rounding). 1 for a step type outside 1 to 3.
int frequency_sweep_next(int step_type, double freq_delta, double* frequency, bool* done);

// Appends one complex point (rhs_old + j irhs_old from index 1) at `frequency` (Hz).
int output_complex_point(CircuitRecord* circuit, void* plot, double frequency);
