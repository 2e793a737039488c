// The instance records of the independent voltage and current sources. The DC transfer curve
// saves, overwrites and restores `dc_value` and the dc bit of `given`; the distortion analysis
// reads the F1 and F2 values and bits. Everything else reaches the sources through their tables.
#pragma once

#include <vector>

#include "simulator/core/records.h"
#include "simulator/devices/linear/linear_support.h"

enum SourceGiven : unsigned {
    source_dc_given = 0x1,
    source_ac_given = 0x2,
    source_ac_mag_given = 0x4,
    source_ac_phase_given = 0x8,
    source_function_given = 0x10,
    source_coeffs_given = 0x20,
    source_disto_given = 0x40,
    source_f1_given = 0x80,
    source_f2_given = 0x100,
};

struct VsourceInstance : InstanceHeader {
    int pos_node() const { return terminal[0]; }
    int neg_node() const { return terminal[1]; }

    int branch = 0; // branch-current unknown; 0 until setup or find_branch
    int function_type = 0;
    int function_order = 0;
    std::vector<double> coeffs;
    std::vector<FormulaText> coeff_texts; // empty when no coefficient is a formula
    double dc_value = 0.0;                // V
    FormulaText dc_text;
    double ac_phase = 0.0; // degrees
    FormulaText ac_phase_text;
    double ac_mag = 0.0;
    FormulaText ac_mag_text;
    double ac_real = 0.0;
    double ac_imag = 0.0;
    double f1_mag = 0.0;
    FormulaText f1_mag_text;
    double f2_mag = 0.0;
    FormulaText f2_mag_text;
    double f1_phase = 0.0;
    FormulaText f1_phase_text;
    double f2_phase = 0.0;
    FormulaText f2_phase_text;
    double* pos_branch = nullptr;
    double* neg_branch = nullptr;
    double* branch_neg = nullptr;
    double* branch_pos = nullptr;
    double* branch_branch = nullptr; // made by pz_setup only
    unsigned given = 0;
};

struct IsourceInstance : InstanceHeader {
    int plus_node() const { return terminal[0]; }
    int minus_node() const { return terminal[1]; }

    int function_type = 0;
    int function_order = 0;
    std::vector<double> coeffs;
    double dc_value = 0.0; // A
    double ac_phase = 0.0; // degrees
    double ac_mag = 0.0;
    double ac_real = 0.0;
    double ac_imag = 0.0;
    double f1_mag = 0.0;
    double f2_mag = 0.0;
    double f1_phase = 0.0;
    double f2_phase = 0.0;
    unsigned given = 0;
};

// The waveform kind a waveform keyword's id names (5 pulse, 6 sine, 7 exp, 8 pwl, 9 sffm), the
// same in both source kinds.
int waveform_kind_of_id(int id);

// The source's value for the present load: the scaled DC value in a DC operating point or
// sweep point, else its waveform at the evaluation time (0 in any DC mode). Without a waveform
// the DC value times `unscaled_factor` (1 for the voltage source, the source factor for the
// current source).
template <class Source>
double source_load_value(const Source& source, const CircuitRecord* circuit, double unscaled_factor,
                         double two_pi);
