/*
 * Serves one conductance through the stages of a noise run: it registers output names on opening,
 * and at a frequency point it turns the adjoint solution into a noise density and adds that to the
 * caller's sum. The state argument carries the previous ln density and the running totals from
 * point to point, so one state must see its frequencies in sweep order.
 */
#include "simulator/devices/linear/thermal_noise.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "simulator/core/analyses/noise.h"
#include "simulator/core/errors.h"

namespace {

constexpr double boltzmann = 1.3806226e-23; // J/K

} // namespace

int thermal_noise(int mode, int operation, CircuitRecord* circuit, void* noise_data, double* summed,
                  Uid name, int pos, int neg, double conductance, ThermalNoiseState& state) {
    auto* data = static_cast<NoiseData*>(noise_data);
    auto* job = static_cast<NoiseJob*>(circuit->cur_job);
    if (!data || !job) return err_internal;
    const std::string instance = name ? name : "";
    switch (operation) {
    case noise_open:
        if (job->pts_per_sum == 0) return err_none;
        if (mode == noise_density) return noise_name_add(circuit, data, "onoise_" + instance);
        if (int error = noise_name_add(circuit, data, "onoise_total_" + instance)) return error;
        // The output total is named before the input total; the calculate branch adds the values
        // in the same order.
        return noise_name_add(circuit, data, "inoise_total_" + instance);
    case noise_calculate:
        if (mode == noise_integrated) {
            if (job->pts_per_sum == 0) return err_none;
            noise_value_add(data, state.out_total);
            noise_value_add(data, state.in_total);
            return err_none;
        }
        break;
    default:
        return err_none;
    }
    // The adjoint solution in rhs/irhs is the transfer from this generator to the output.
    const double re = circuit->rhs[pos] - circuit->rhs[neg];
    const double im = circuit->irhs[pos] - circuit->irhs[neg];
    const double density = 4.0 * boltzmann * circuit->temp * conductance * (re * re + im * im);
    // The floor keeps the logarithm finite, near -87.5, when the conductance or the transfer is
    // zero.
    const double ln_density = std::log(std::max(density, 1e-38));
    *summed += density;
    // With no interval behind it, a point only supplies the left end for the next one. The totals
    // restart only at the job's start frequency.
    if (data->delta_freq == 0.0) {
        state.last_ln_density = ln_density;
        if (data->freq == job->start) {
            state.out_total = 0.0;
            state.in_total = 0.0;
        }
    } else {
        const double out = noise_step_integral(density, ln_density, state.last_ln_density, data);
        // Multiplying by the inverse gain becomes an addition in logarithms, so both ends shift by
        // ln_gain_inv.
        const double in =
            noise_step_integral(density * data->gain_sq_inv, ln_density + data->ln_gain_inv,
                                state.last_ln_density + data->ln_gain_inv, data);
        state.out_total += out;
        state.in_total += in;
        data->out_noise += out;
        data->in_noise += in;
        state.last_ln_density = ln_density;
    }
    if (data->print_summary) noise_value_add(data, density);
    return err_none;
}
