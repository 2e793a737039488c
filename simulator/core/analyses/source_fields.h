// What the analyses reach of an independent source's own record. The DC transfer curve steps the
// DC value and sets its given bit, and puts both back after the sweep; the noise analysis asks
// whether the input source has an AC value; the distortion analysis reads the F1 and F2 inputs.
// The source kinds answer for their own records (devices/source_fields.cpp).
#pragma once

#include "simulator/core/records.h"

struct SourceFields {
    double* dc_value = nullptr; // V, A, N, Nm, Pa, G or rad/s by kind; null: no such source
    unsigned* given = nullptr;  // the source's given bits
    unsigned dc_given = 0;      // the bit of `given` that marks the DC value
    bool ac_given = false;
    // The distortion inputs: only the voltage and current sources have them.
    bool disto_given = false;
    bool f1_given = false;
    bool f2_given = false;
    double f1_mag = 0.0;
    double f1_phase = 0.0; // degrees
    double f2_mag = 0.0;
    double f2_phase = 0.0; // degrees
    int branch = 0;        // a voltage source's branch unknown
};

// The fields of a voltage, current, force, moment, pressure, acceleration or angular-velocity
// source; an empty record (null pointers) for any other instance.
SourceFields source_fields(InstanceHeader* instance);
