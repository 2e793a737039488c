// The pole-zero search's trial points and the two steps that propose a new point from three
// trials: a parabola (or secant) along the real axis and a complex step by Muller's method.
//
// Determinants span hundreds of decades, so they are carried as a mantissa and a power-of-two
// exponent (value = mantissa * 2^exponent).
#pragma once

#include "simulator/core/records.h"

enum PzTrialFlags : int {
    pz_is_root = 0x2,
    pz_is_repeat = 0x4,   // a root found again
    pz_is_minimum = 0x10, // a magnitude minimum off the real axis: a complex search starts here
};

// One evaluated point of the search; the roots are trials too.
struct PzTrial {
    ComplexValue point{}; // s; the imaginary part is never negative
    ComplexValue value{}; // determinant at s
    int value_exp = 0;
    ComplexValue deflated{}; // the determinant with the roots found so far divided out
    int deflated_exp = 0;
    PzTrial* next = nullptr; // the list of trials, ascending by real then imaginary part
    PzTrial* prev = nullptr;
    int multiplicity = 0;
    int flags = 0;
    int serial = 0;
    int retries = 0; // how often a new point that coincided with this one was moved away
};

// The part of the search state the steps read and write.
struct PzStepState {
    int trap = 0; // 0 none, 1 sign change in slots 0-1, 2 in slots 1-2, 3 a minimum inside
    double saved_radical = 0.0; // an estimate of an imaginary part; 0 when none
    int saved_radical_exp = 0;
};

// The real-axis step through the three trials (ascending real parts): 0, or 1 with "Lost
// numerical stability" in the error-text slot. The new point's imaginary part is 0.
int pz_real_step(PzTrial* const set[3], PzTrial* trial, PzStepState& state);
// The complex step through the three trials (set[0] the newest): 0.
int pz_muller_step(PzTrial* const set[3], PzTrial* trial);
