// The mechanical sources' waveform (a DC value, an AC phasor, or one of the time functions pulse,
// sin, exp, sffm and pwl) and the record of the force and moment sources, which the DC transfer
// curve steps through its DC value and given bits.
#pragma once

#include <array>
#include <vector>

#include "simulator/devices/mems/mech_support.h"

enum MechWaveformKind : int {
    mech_waveform_none = 0,
    mech_waveform_pulse = 1,
    mech_waveform_sin = 2,
    mech_waveform_exp = 3,
    mech_waveform_sffm = 4,
    mech_waveform_pwl = 5,
};

enum MechSourceGiven : unsigned {
    mech_dc_given = 0x1,
    mech_ac_given = 0x2,
    mech_acmag_given = 0x4,
    mech_acphase_given = 0x8,
    mech_kind_given = 0x10,
    mech_coefficients_given = 0x20,
    mech_disto_given = 0x40,
    mech_disto_f1_given = 0x80,
    mech_disto_f2_given = 0x100,
};

// Setter ids shared by every mechanical source.
enum MechWaveformParam : int {
    mech_param_dc = 1,
    mech_param_acmag = 2,
    mech_param_acphase = 3,
    mech_param_ac = 4,
    mech_param_pulse_id = 5,
    mech_param_sin_id = 6,
    mech_param_exp_id = 7,
    mech_param_pwl_id = 8,
    mech_param_sffm_id = 9,
    mech_param_coefficient = 16, // one coefficient, by the selector's index
    mech_param_distof1 = 17,
    mech_param_distof2 = 18,
    mech_param_disto_f1_mag = 22,
    mech_param_disto_f1_phase = 23,
    mech_param_disto_f2_mag = 24,
    mech_param_disto_f2_phase = 25,
};

struct SourceWaveform {
    int kind = mech_waveform_none;
    std::vector<double> coefficients;
    std::vector<FormulaText> coefficient_texts; // empty, or one per coefficient
    double dc_value = 0.0;
    FormulaText dc_text;
    double ac_phase = 0.0; // degrees
    FormulaText ac_phase_text;
    double ac_magnitude = 0.0;
    FormulaText ac_magnitude_text;
    double ac_real = 0.0;
    double ac_imag = 0.0;
    double disto_f1_magnitude = 0.0;
    FormulaText disto_f1_magnitude_text;
    double disto_f2_magnitude = 0.0;
    FormulaText disto_f2_magnitude_text;
    double disto_f1_phase = 0.0;
    FormulaText disto_f1_phase_text;
    double disto_f2_phase = 0.0;
    FormulaText disto_f2_phase_text;
    unsigned given = 0; // MechSourceGiven
};

// The force and moment sources (the same record for both).
struct MechSourceInstance : InstanceHeader, SourceWaveform {
    std::array<int, 6> disp{}; // the loaded node's displacement unknowns ("node")
    bool disp_bound = false;
    const int* rows = nullptr;   // where the load goes: disp, or the plate's reference rows
    const double* arm = nullptr; // force sources on a plate node only
    double phi = 0.0;            // degrees, from x towards y
    FormulaText phi_text;
    double theta = 0.0; // degrees, from z
    FormulaText theta_text;
    double direction[3] = {};
};

// The waveform's value at the circuit's present time and mode.
double waveform_value(const SourceWaveform& wave, const CircuitRecord* circuit);

// Sets one of the MechWaveformParam ids: 0, 7 for another id or a vector of the wrong length, 11
// for a coefficient of another kind or outside the list.
int waveform_param_set(SourceWaveform& wave, int id, const ParamValue* value,
                       const ParamValue* selector);
// The first steps of a source's temperature pass: the AC defaults and the warning about a
// missing DC value.
void waveform_defaults(SourceWaveform& wave, Uid name);
// Every waveform formula (dc, acmag, acphase, coefficients, distortion), then the AC phasor;
// false when a formula failed (all are still tried).
bool waveform_formulas(SourceWaveform& wave, InstanceHeader* instance, CircuitRecord* circuit);
// Asks dc, acmag, acphase, or a coefficient of the kind the id names; 7 otherwise.
int waveform_param_ask(const SourceWaveform& wave, int id, ParamValue* value,
                       const ParamValue* selector);

// The shared slots of the force and moment sources: the setter (ids 19 node, 20 phi, 21 theta
// and the waveform's), the setup that finds where the load goes, and the temperature step.
int mech_source_set_instance(int id, ParamValue* value, InstanceHeader* instance,
                             ParamValue* selector);
int mech_source_setup(ModelHeader* models, CircuitRecord* circuit, bool with_arm);
int mech_source_temperature(ModelHeader* models, CircuitRecord* circuit);
// Adds `value` at unknown `row` of a right-hand side, dropping ground and unknowns that no
// matrix element reaches.
void source_rhs_add(std::vector<double>& rhs, int row, double value);
