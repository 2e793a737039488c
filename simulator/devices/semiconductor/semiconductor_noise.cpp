/*
 * Computes the noise of one device instance from its list of generators. Opening a run registers
 * output names; at each calculated frequency the generators' densities are formed from the
 * transfer held in rhs and irhs, added to the caller's sum and integrated over the step from the
 * previous frequency. The logarithms and running integrals live in the caller's arrays and must
 * survive between calls. The integrated mode then hands out those integrals in the order in which
 * the names were registered.
 */
#include "simulator/devices/semiconductor/semiconductor_noise.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "simulator/core/analyses/noise.h"
#include "simulator/core/errors.h"
#include "simulator/devices/semiconductor/semiconductor_support.h"

namespace semiconductor {

namespace {

// Bounds the local density arrays; a longer generator list is refused with err_internal.
constexpr int max_generators = 8;

// The pass with i == count names the instance's total. Integrated names alternate output and input
// for each entry, and instance_noise must add its values in the same order.
int names_register(int mode, CircuitRecord* circuit, NoiseData* data, const std::string& instance,
                   const NoiseGenerator* generators, int count) {
    for (int i = 0; i <= count; i++) {
        const std::string suffix = i < count ? generators[i].suffix : "";
        if (mode == noise_density) {
            if (int error = noise_name_add(circuit, data, "onoise_" + instance + suffix))
                return error;
        } else {
            if (int error = noise_name_add(circuit, data, "onoise_total_" + instance + suffix))
                return error;
            if (int error = noise_name_add(circuit, data, "inoise_total_" + instance + suffix))
                return error;
        }
    }
    return err_none;
}

} // namespace

int instance_noise(int mode, int operation, CircuitRecord* circuit, void* noise_data,
                   double* summed, Uid name, const NoiseGenerator* generators, int count, double kf,
                   double af, double* ln_last, double* out, double* in) {
    auto* data = static_cast<NoiseData*>(noise_data);
    auto* job = static_cast<NoiseJob*>(circuit->cur_job);
    if (!data || !job || count > max_generators) return err_internal;
    const bool summaries = job->pts_per_sum != 0;
    if (operation == noise_open)
        return summaries ? names_register(mode, circuit, data, name ? name : "", generators, count)
                         : err_none;
    if (operation != noise_calculate) return err_none;
    if (mode == noise_integrated) {
        if (!summaries) return err_none;
        // Out before in, total last, to match names_register.
        for (int i = 0; i <= count; i++) {
            noise_value_add(data, out[i]);
            noise_value_add(data, in[i]);
        }
        return err_none;
    }

    double density[max_generators + 1];
    double ln_density[max_generators + 1];
    double total = 0.0;
    for (int i = 0; i < count; i++) {
        const NoiseGenerator& g = generators[i];
        const double re =
            circuit->rhs[static_cast<size_t>(g.a)] - circuit->rhs[static_cast<size_t>(g.b)];
        const double im =
            circuit->irhs[static_cast<size_t>(g.a)] - circuit->irhs[static_cast<size_t>(g.b)];
        // Squared magnitude of the transfer: re = 3 and im = 4 give 25. A generator whose two
        // nodes coincide, as with an absent series resistance, gets zero gain and adds nothing.
        const double gain = re * re + im * im;
        switch (g.kind) {
        case noise_thermal:
            density[i] = 4.0 * boltzmann * circuit->temp * g.value * gain;
            break;
        case noise_shot:
            density[i] = 2.0 * charge * std::fabs(g.value) * gain;
            break;
        case noise_flicker:
            // exp(af ln|I|) is |I| to the power af; the floor keeps the logarithm finite at zero
            // current.
            density[i] = gain * kf * std::exp(af * std::log(std::max(std::fabs(g.value), 1e-38))) /
                         data->freq;
            break;
        }
        total += density[i];
    }
    density[count] = total;
    for (int i = 0; i <= count; i++)
        ln_density[i] = std::log(std::max(density[i], 1e-38));
    *summed += total;

    // A zero step has no interval to integrate, so it only records the logarithms for the next
    // one. The integrals are cleared only at the start frequency.
    if (data->delta_freq == 0.0) {
        for (int i = 0; i <= count; i++)
            ln_last[i] = ln_density[i];
        if (data->freq == job->start)
            for (int i = 0; i <= count; i++)
                out[i] = in[i] = 0.0;
    } else {
        for (int i = 0; i < count; i++) {
            const double out_step =
                noise_step_integral(density[i], ln_density[i], ln_last[i], data);
            // Referring to the input multiplies the density by the inverse gain, which in
            // logarithms is the same addition at both ends of the step.
            const double in_step = noise_step_integral(density[i] * data->gain_sq_inv,
                                                       ln_density[i] + data->ln_gain_inv,
                                                       ln_last[i] + data->ln_gain_inv, data);
            // Replaced only after both integrals have used the previous value.
            ln_last[i] = ln_density[i];
            data->out_noise += out_step;
            data->in_noise += in_step;
            if (summaries) {
                out[i] += out_step;
                in[i] += in_step;
                // The total is built from the generators' own steps, so it equals their sum.
                out[count] += out_step;
                in[count] += in_step;
            }
        }
    }
    if (data->print_summary)
        for (int i = 0; i <= count; i++)
            noise_value_add(data, density[i]);
    return err_none;
}

} // namespace semiconductor
