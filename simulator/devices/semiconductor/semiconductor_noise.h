// The noise slots' shared scheme: the generators of one instance, their output names, their
// densities through the adjoint transfer in rhs/irhs, and their integrals over the sweep.
#pragma once

#include "simulator/core/records.h"

namespace semiconductor {

enum NoiseKind : int {
    noise_thermal, // 4 k T G, G a conductance
    noise_shot,    // 2 q |I|
    noise_flicker, // kf |I|^af / f
};

struct NoiseGenerator {
    const char* suffix; // output name suffix ("_rs")
    NoiseKind kind;
    int a, b;     // the nodes it lies between
    double value; // conductance or current
};

// One noise slot operation for one instance with `count` generators; `ln_last`, `out` and `in`
// have count + 1 entries, the last for the instance's total. 0, or the error of a name
// registration.
int instance_noise(int mode, int operation, CircuitRecord* circuit, void* noise_data,
                   double* summed, Uid name, const NoiseGenerator* generators, int count, double kf,
                   double af, double* ln_last, double* out, double* in);

} // namespace semiconductor
