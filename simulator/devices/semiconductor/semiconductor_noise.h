// The noise slots' shared scheme: the generators of one instance, their output names, their
// densities through the adjoint transfer in rhs/irhs, and their integrals over the sweep.
#pragma once

#include <cmath>

#include "simulator/core/records.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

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

// The noise slot of both FET kinds: thermal noise of the two series resistances and of the
// channel, and the channel's flicker noise.
template <class Model, class Instance>
int fet_noise(int mode, int operation, ModelHeader* models, CircuitRecord* circuit,
              void* noise_data, double* summed) {
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& m = *static_cast<const Model*>(header);
        for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
            auto& x = *static_cast<Instance*>(ih);
            const FetNodes n = x.nodes();
            const double gm = state0(circuit, x.state + fet_gm);
            const double cd = state0(circuit, x.state + fet_cd);
            const NoiseGenerator generators[] = {
                {"_rd", noise_thermal, n.dp, n.d, m.gd * x.area},
                {"_rs", noise_thermal, n.sp, n.s, m.gs * x.area},
                {"_id", noise_thermal, n.dp, n.sp, 0.6666666666666666 * std::fabs(gm)},
                {"_1overf", noise_flicker, n.dp, n.sp, cd},
            };
            if (int error =
                    instance_noise(mode, operation, circuit, noise_data, summed, x.name, generators,
                                   4, m.kf, m.af, x.noise_ln_last, x.noise_out, x.noise_in))
                return error;
        }
    }
    return err_none;
}

} // namespace semiconductor
