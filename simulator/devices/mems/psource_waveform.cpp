/*
 * Adapts the shared waveform code to sources that number some parameters their own way, and adds
 * local element loads to a right-hand side. Setting and evaluating go through the caller's
 * WaveformIds, and the formula pass ends by deriving the AC phasor that the AC load reads. The
 * load routine keeps no state; it turns each node's loads first and moves them to a plate's
 * reference node afterwards.
 */
#include "simulator/devices/mems/psource_waveform.h"

#include <cmath>

#include "simulator/core/formula_setters.h"

namespace {

constexpr double pi = 3.141592653589793;

// The shared waveform's id for one of the source's ids; -1 for none.
int shared_id(const WaveformIds& ids, int id) {
    // These ids have the same numbers in both schemes.
    if (id >= mech_param_dc && id <= mech_param_sffm_id) return id;
    if (id == ids.coefficient) return mech_param_coefficient;
    if (id == ids.distof1) return mech_param_distof1;
    if (id == ids.distof2) return mech_param_distof2;
    if (id == ids.f1_magnitude) return mech_param_disto_f1_mag;
    if (id == ids.f1_phase) return mech_param_disto_f1_phase;
    if (id == ids.f2_magnitude) return mech_param_disto_f2_mag;
    if (id == ids.f2_phase) return mech_param_disto_f2_phase;
    return -1;
}

} // namespace

int source_waveform_set(SourceWaveform& wave, const WaveformIds& ids, int id,
                        const ParamValue* value, const ParamValue* selector) {
    const int shared = shared_id(ids, id);
    if (shared < 0) return err_bad_param;
    return waveform_param_set(wave, shared, value, selector);
}

int source_waveform_ask(const SourceWaveform& wave, int id, ParamValue* value,
                        const ParamValue* selector) {
    // AC is refused because it's a pair, not a single answer.
    if (id < mech_param_dc || id > mech_param_sffm_id || id == mech_param_ac) return err_bad_param;
    return waveform_param_ask(wave, id, value, selector);
}

bool source_waveform_formulas(SourceWaveform& wave, const WaveformIds& ids,
                              InstanceHeader* instance, CircuitRecord* circuit) {
    bool ok = true;
    auto evaluate = [&](const FormulaText& text, int id, int index) {
        // The failure is noted and the caller goes on, so one pass reaches the other formulas too.
        if (instance_text_evaluate(text, instance, circuit, id, index)) return true;
        ok = false;
        return false;
    };
    evaluate(wave.dc_text, mech_param_dc, -1);
    evaluate(wave.ac_magnitude_text, mech_param_acmag, -1);
    evaluate(wave.ac_phase_text, mech_param_acphase, -1);
    for (size_t i = 0; i < wave.coefficient_texts.size(); i++)
        if (!evaluate(wave.coefficient_texts[i], ids.coefficient, static_cast<int>(i))) break;
    evaluate(wave.disto_f1_phase_text, ids.f1_phase, -1);
    evaluate(wave.disto_f1_magnitude_text, ids.f1_magnitude, -1);
    evaluate(wave.disto_f2_phase_text, ids.f2_phase, -1);
    evaluate(wave.disto_f2_magnitude_text, ids.f2_magnitude, -1);
    // Done after the formulas so it uses their results. Magnitude 2 at 90 degrees gives about (0,
    // 2).
    wave.ac_real = wave.ac_magnitude * std::cos(wave.ac_phase * pi / 180.0);
    wave.ac_imag = wave.ac_magnitude * std::sin(wave.ac_phase * pi / 180.0);
    return ok;
}

void element_loads_add(std::vector<double>& rhs, const double R[9], const MechTerminal* terminals,
                       int count, const double (*loads)[6], double scale) {
    for (int node = 0; node < count; node++) {
        const MechTerminal& terminal = terminals[node];
        // A terminal without rows takes no load.
        if (!terminal.rows) continue;
        double global[6];
        for (int part = 0; part < 6; part += 3)
            for (int j = 0; j < 3; j++)
                global[part + j] =
                    scale * (loads[node][part] * R[j] + loads[node][part + 1] * R[3 + j] +
                             loads[node][part + 2] * R[6 + j]);
        // Adds arm x force, so the forces must already be global. An arm of (1, 0, 0) with Fz = 5
        // adds -5 to My.
        if (const double* a = terminal.arm) {
            global[3] += a[1] * global[2] - a[2] * global[1];
            global[4] += a[2] * global[0] - a[0] * global[2];
            global[5] += a[0] * global[1] - a[1] * global[0];
        }
        for (int k = 0; k < 6; k++)
            source_rhs_add(rhs, terminal.rows[k], global[k]);
    }
}
