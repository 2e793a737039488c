/*
 * Maps waveform parameter ids to waveform kinds and computes the value an independent source has
 * at load time, with one template for voltage and current sources.
 */
#include "simulator/devices/linear/independent_sources.h"
#include "simulator/devices/linear/waveform.h"

int waveform_kind_of_id(int id) {
    switch (id) {
    case 5:
        return waveform_pulse;
    case 6:
        return waveform_sine;
    case 7:
        return waveform_exp;
    case 8:
        return waveform_pwl;
    case 9:
        return waveform_sffm;
    default:
        return waveform_none;
    }
}

template <class Source>
double source_load_value(const Source& source, const CircuitRecord* circuit, double unscaled_factor,
                         double two_pi) {
    // A given DC value goes before the waveform here and is scaled by src_fact: at 0.5, a source
    // of 10 loads 5.
    if ((circuit->mode & (mode_dcop | mode_dc_sweep)) && (source.given & source_dc_given))
        return circuit->src_fact * source.dc_value;
    if (!source.function_type) return unscaled_factor * source.dc_value;
    // In DC modes the waveform counts with its value at time zero.
    const double t = (circuit->mode & mode_dc) ? 0.0 : circuit->time;
    Waveform waveform{source.function_type, source.coeffs.data(), source.function_order,
                      circuit->step, circuit->final_time};
    return waveform_value(waveform, t, two_pi);
}

template double source_load_value(const VsourceInstance&, const CircuitRecord*, double, double);
template double source_load_value(const IsourceInstance&, const CircuitRecord*, double, double);
