// The thermal-noise generator of a conductance, shared by the resistor and the switches.
#pragma once

#include "simulator/core/records.h"

// What one noise generator keeps between the frequency points and after the analysis.
struct ThermalNoiseState {
    double last_ln_density = 0.0; // ln of the density at the previous frequency
    double out_total = 0.0;       // integrated output noise
    double in_total = 0.0;        // integrated input-referred noise
};

// The noise slot's work for one instance named `name` with conductance `conductance` between
// the unknowns `pos` and `neg`; adds its density to `summed`. 0 or the uid error.
int thermal_noise(int mode, int operation, CircuitRecord* circuit, void* noise_data, double* summed,
                  Uid name, int pos, int neg, double conductance, ThermalNoiseState& state);
