/*
 * Stores, evaluates and queries the time functions of the mechanical sources, and prepares the
 * direction and the target rows of force and moment loads. Parameters arrive through the setters
 * as numbers or as formula texts; the temperature step fills defaults, evaluates the texts into
 * the same record, and derives the AC phasor and the unit direction from the results. Setup
 * separately finds which unknowns take the load, the node's own or those of a rigid plate.
 * waveform_value combines the finished record with the circuit's mode and time, so a parameter
 * given as text counts only after the temperature step.
 */
#include "simulator/devices/mems/mech_source.h"

#include <cmath>
#include <cstdio>

#include "simulator/core/formula_setters.h"
#include "simulator/core/sim_interface.h"

namespace {

constexpr double pi = 3.141592653589793;

// These ids must stay clear of MechWaveformParam, which leaves 19 to 21 free:
// mech_source_set_instance tests them first and hands the rest to the waveform setter, so an
// overlap would hide a waveform parameter.
enum MechSourceParam : int {
    source_node = 19,
    source_phi = 20,
    source_theta = 21,
};

// The type word carries flags beside the kind, so it is masked before the comparison.
double number_of(const ParamValue* value) {
    return (value->type & param_kind_mask) == param_integer ? value->integer : value->real;
}

// The waveform kind a coefficient id sets.
int kind_of_id(int id) {
    // The setter and the getter compare the result with wave.kind, so a coefficient of a sin
    // source cannot be reached through the pulse id.
    switch (id) {
    case mech_param_pulse_id:
        return mech_waveform_pulse;
    case mech_param_sin_id:
        return mech_waveform_sin;
    case mech_param_exp_id:
        return mech_waveform_exp;
    case mech_param_pwl_id:
        return mech_waveform_pwl;
    case mech_param_sffm_id:
        return mech_waveform_sffm;
    default:
        return mech_waveform_none;
    }
}

// Element i of a vector value as a number or a text (an empty text is no formula).
void element_of(const ParamValue* value, int i, double& number, FormulaText& text) {
    // A text leaves `number` as it was until the formula is evaluated. The caller has to keep i
    // below the vector's count.
    if (mems_text_value(value)) {
        const char* element = value->vector.strings[i];
        text = element && *element ? FormulaText(element) : FormulaText();
    } else {
        number = value->vector.reals[i];
    }
}

// "ac", "distof1" and "distof2": magnitude and phase from a vector of 0, 1 or 2 values.
int phasor_set(const ParamValue* value, double& magnitude, FormulaText& magnitude_text,
               double& phase, FormulaText& phase_text, bool defaults) {
    // The type and the count are checked before the first write, so a refused value leaves the
    // phasor unchanged.
    if (!(value->type & param_vector)) return err_bad_param;
    const int count = value->vector.count;
    if (count < 0 || count > 2) return err_bad_param;
    // The distortion inputs take their defaults here: an empty list means 1 at 0 degrees, and a
    // list holding just 3 means 3 at 0 degrees. "ac" passes false and leaves the gaps to
    // waveform_defaults, which goes by the given bits.
    if (defaults && count == 0) {
        magnitude = 1.0;
        phase = 0.0;
    }
    if (count >= 1) element_of(value, 0, magnitude, magnitude_text);
    if (defaults && count == 1) phase = 0.0;
    if (count == 2) element_of(value, 1, phase, phase_text);
    return err_none;
}

// Gives the default frequency, one cycle over the whole run; a final time of 0 yields frequency 0
// instead of a division by zero.
double inverse_or_zero(double value) {
    return value > 0.0 ? 1.0 / value : 0.0;
}

} // namespace

double waveform_value(const SourceWaveform& wave, const CircuitRecord* circuit) {
    const int mode = circuit->mode;
    // In a DC analysis an explicit DC value outranks the time function. mode_tranop is left out of
    // this test, so the operating point before a transient uses the time function at t = 0 and
    // agrees with where the transient starts.
    if ((mode & (mode_dcop | mode_dc_sweep)) && (wave.given & mech_dc_given))
        return circuit->src_fact * wave.dc_value;
    const double t = mode & (mode_dcop | mode_tranop | mode_dc_sweep) ? 0.0 : circuit->time;
    const int n = static_cast<int>(wave.coefficients.size());
    // Coefficients a short list leaves out read as 0.
    auto c = [&](int i) { return i < n ? wave.coefficients[static_cast<size_t>(i)] : 0.0; };
    // For these coefficients a 0 counts as left out, because most of them end up as divisors: a
    // pulse with rise time 0 rises over one `step`.
    auto given_nonzero = [&](int i, double fallback) {
        return n > i && c(i) != 0.0 ? c(i) : fallback;
    };
    const double step = circuit->step, final_time = circuit->final_time;
    switch (wave.kind) {
    case mech_waveform_pulse: {
        const double base = c(0), peak = c(1);
        // A delay of 0 is meaningful, so the delay goes by the count and not by given_nonzero.
        const double td = n > 2 ? c(2) : 0.0;
        const double tr = given_nonzero(3, step), tf = given_nonzero(4, step);
        const double pw = given_nonzero(5, final_time), per = given_nonzero(6, final_time);
        double u = t - td;
        // The delay is taken off before folding, so it applies once and not in each period. With
        // base 0, peak 5, delay 1, rise 1, width 2, fall 1 and period 10, t = 14.5 gives u = 13.5,
        // folded to 3.5, which is halfway down the fall: 2.5.
        if (per > 0.0 && u > per) u -= per * std::floor(u / per);
        if (u <= 0.0 || u >= tr + pw + tf) return base;
        if (u >= tr && u <= tr + pw) return peak;
        if (u > 0.0 && u < tr) return base + (peak - base) * u / tr;
        return peak + (base - peak) * (u - (tr + pw)) / tf;
    }
    case mech_waveform_sin: {
        const double vo = c(0), va = c(1);
        const double u = t - (n >= 4 ? c(3) : 0.0);
        // Up to the delay the offset holds; without this return a damped sine would be evaluated
        // at negative u, where its exponential grows.
        if (u <= 0.0) return vo;
        const double frequency = given_nonzero(2, inverse_or_zero(final_time));
        const double damping = n >= 5 ? c(4) : 0.0;
        return vo + va * std::sin(2.0 * pi * frequency * u) * std::exp(-damping * u);
    }
    case mech_waveform_exp: {
        const double start = c(0), target = c(1);
        // An explicit first delay of 0 is kept, while a 0 for the second delay or for a time
        // constant falls back to its default.
        const double td1 = n >= 3 ? c(2) : step;
        const double tau1 = given_nonzero(3, step);
        const double td2 = given_nonzero(4, td1 + step);
        const double tau2 = given_nonzero(5, step);
        if (t <= td1) return start;
        // The second exponential is added to the first, which keeps running. With start 0 and
        // target 1, long after both delays the rise is 1 and the second term is -1, so the value
        // returns to the start.
        const double rise = start + (target - start) * (1.0 - std::exp(-(t - td1) / tau1));
        if (t <= td2) return rise;
        return rise + (start - target) * (1.0 - std::exp(-(t - td2) / tau2));
    }
    case mech_waveform_sffm: {
        const double vo = c(0), va = c(1);
        // The carrier and the signal frequency both default to one cycle over the run, while a
        // missing modulation index is 0 and leaves a plain sine.
        const double fc = given_nonzero(2, inverse_or_zero(final_time));
        const double mdi = n >= 4 ? c(3) : 0.0;
        const double fs = given_nonzero(4, inverse_or_zero(final_time));
        return vo + va * std::sin(2.0 * pi * fc * t + mdi * std::sin(2.0 * pi * fs * t));
    }
    case mech_waveform_pwl: {
        // The list is time, value, time, value, with times ascending. Before the first time the
        // first value holds; with no complete pair c(1) lies outside the list and reads as 0.
        const int pairs = n / 2;
        if (pairs == 0 || t < c(0)) return c(1);
        // Pairs (0, 0) and (2, 10) give 0 + 0.5 * 10 / 2 = 2.5 at t = 0.5. Two pairs with the same
        // time form a jump: at that instant the earlier value is returned, later the next interval
        // starts from the second one, and the strict comparisons keep the zero-length interval
        // from being divided by.
        for (int i = 0; i < pairs; i++) {
            const double time = c(2 * i);
            if (t == time) return c(2 * i + 1);
            if (i + 1 < pairs && t > time && t < c(2 * i + 2))
                return c(2 * i + 1) +
                       (t - time) * (c(2 * i + 3) - c(2 * i + 1)) / (c(2 * i + 2) - time);
        }
        // Beyond the last time: the last pair's value (an odd count leaves a time unpaired).
        return c(2 * pairs - 1);
    }
    default:
        // Without a time function the DC value holds in the other modes too, still scaled by
        // src_fact.
        return circuit->src_fact * wave.dc_value;
    }
}

int waveform_param_set(SourceWaveform& wave, int id, const ParamValue* value,
                       const ParamValue* selector) {
    int index = -1;
    // With a selector, a waveform id addresses one coefficient instead of the whole list.
    const bool indexed = selector_index(selector, &index);
    switch (id) {
    case mech_param_dc:
        number_or_text_set(value, wave.dc_value, wave.dc_text, wave.given, mech_dc_given);
        return err_none;
    case mech_param_acmag:
        number_or_text_set(value, wave.ac_magnitude, wave.ac_magnitude_text, wave.given,
                           mech_ac_given | mech_acmag_given);
        return err_none;
    case mech_param_acphase:
        number_or_text_set(value, wave.ac_phase, wave.ac_phase_text, wave.given,
                           mech_ac_given | mech_acphase_given);
        return err_none;
    case mech_param_ac: {
        if (int error = phasor_set(value, wave.ac_magnitude, wave.ac_magnitude_text, wave.ac_phase,
                                   wave.ac_phase_text, false))
            return error;
        wave.given |= mech_ac_given;
        // Separate bits record how much of the phasor was given, so that waveform_defaults fills
        // in just the missing part.
        if (value->vector.count >= 1) wave.given |= mech_acmag_given;
        if (value->vector.count == 2) wave.given |= mech_acphase_given;
        return err_none;
    }
    case mech_param_pulse_id:
    case mech_param_sin_id:
    case mech_param_exp_id:
    case mech_param_pwl_id:
    case mech_param_sffm_id: {
        const int kind = kind_of_id(id);
        if (indexed) {
            // A single coefficient can be replaced only in a list of the same kind that was set
            // before; the list never grows here.
            if (wave.kind != kind || index < 0 ||
                index >= static_cast<int>(wave.coefficients.size()))
                return err_param_value;
            wave.coefficients[static_cast<size_t>(index)] = number_of(value);
            return err_none;
        }
        if (!(value->type & param_vector) || value->vector.count < 0) return err_param_value;
        const size_t count = static_cast<size_t>(value->vector.count);
        wave.kind = kind;
        wave.given |= mech_kind_given | mech_coefficients_given;
        wave.coefficients.resize(count, 0.0);
        if (mems_text_value(value)) {
            // One text per coefficient, empty ones included, so that waveform_formulas can use a
            // text's position as the coefficient's index.
            wave.coefficient_texts.assign(count, FormulaText());
            for (size_t i = 0; i < count; i++)
                element_of(value, static_cast<int>(i), wave.coefficients[i],
                           wave.coefficient_texts[i]);
        } else {
            // Old texts have to go, or the next temperature step would overwrite the new numbers
            // with their results.
            wave.coefficient_texts.clear();
            for (size_t i = 0; i < count; i++)
                wave.coefficients[i] = value->vector.reals[i];
        }
        return err_none;
    }
    case mech_param_coefficient:
        // This id ignores the waveform kind, which lets waveform_formulas store a result without
        // knowing which function the list belongs to.
        if (!indexed) return err_bad_param;
        if (index < 0 || index >= static_cast<int>(wave.coefficients.size()))
            return err_param_value;
        wave.coefficients[static_cast<size_t>(index)] = number_of(value);
        return err_none;
    case mech_param_distof1:
    case mech_param_distof2: {
        const bool f1 = id == mech_param_distof1;
        if (int error =
                f1 ? phasor_set(value, wave.disto_f1_magnitude, wave.disto_f1_magnitude_text,
                                wave.disto_f1_phase, wave.disto_f1_phase_text, true)
                   : phasor_set(value, wave.disto_f2_magnitude, wave.disto_f2_magnitude_text,
                                wave.disto_f2_phase, wave.disto_f2_phase_text, true))
            return error;
        wave.given |= mech_disto_given | (f1 ? mech_disto_f1_given : mech_disto_f2_given);
        return err_none;
    }
    case mech_param_disto_f1_mag:
        wave.disto_f1_magnitude = number_of(value);
        wave.given |= mech_disto_f1_given;
        return err_none;
    case mech_param_disto_f1_phase:
        wave.disto_f1_phase = number_of(value);
        wave.given |= mech_disto_f1_given;
        return err_none;
    case mech_param_disto_f2_mag:
        wave.disto_f2_magnitude = number_of(value);
        wave.given |= mech_disto_f2_given;
        return err_none;
    case mech_param_disto_f2_phase:
        wave.disto_f2_phase = number_of(value);
        wave.given |= mech_disto_f2_given;
        return err_none;
    default:
        return err_bad_param;
    }
}

void waveform_defaults(SourceWaveform& wave, Uid name) {
    // A magnitude or phase given as text has its bit set as well, so it is not replaced by a
    // default here.
    if ((wave.given & mech_ac_given) && !(wave.given & mech_acmag_given)) wave.ac_magnitude = 1.0;
    if ((wave.given & mech_ac_given) && !(wave.given & mech_acphase_given)) wave.ac_phase = 0.0;
    if (!(wave.given & mech_dc_given))
        mems_report(severity_warning,
                    wave.given & mech_kind_given
                        ? "Source %s has no DC value, transient time 0 value used"
                        : "Source %s has no value, DC 0 assumed\n",
                    name);
}

bool waveform_formulas(SourceWaveform& wave, InstanceHeader* instance, CircuitRecord* circuit) {
    bool ok = true;
    // A failure is noted and the remaining formulas still run, so one pass brings up the source's
    // other errors too.
    auto evaluate = [&](const FormulaText& text, int id, int index) {
        if (!instance_text_evaluate(text, instance, circuit, id, index)) ok = false;
    };
    evaluate(wave.dc_text, mech_param_dc, -1);
    evaluate(wave.ac_magnitude_text, mech_param_acmag, -1);
    evaluate(wave.ac_phase_text, mech_param_acphase, -1);
    // The coefficient setter writes into `coefficients` and leaves `coefficient_texts` alone, so
    // this loop's vector does not change under it.
    for (size_t i = 0; i < wave.coefficient_texts.size(); i++)
        evaluate(wave.coefficient_texts[i], mech_param_coefficient, static_cast<int>(i));
    evaluate(wave.disto_f1_phase_text, mech_param_disto_f1_phase, -1);
    evaluate(wave.disto_f1_magnitude_text, mech_param_disto_f1_mag, -1);
    evaluate(wave.disto_f2_phase_text, mech_param_disto_f2_phase, -1);
    evaluate(wave.disto_f2_magnitude_text, mech_param_disto_f2_mag, -1);
    // Has to follow the magnitude and phase formulas. Magnitude 2 at 90 degrees gives a real part
    // of about 0 and an imaginary part of 2.
    wave.ac_real = wave.ac_magnitude * std::cos(wave.ac_phase * pi / 180.0);
    wave.ac_imag = wave.ac_magnitude * std::sin(wave.ac_phase * pi / 180.0);
    return ok;
}

int waveform_param_ask(const SourceWaveform& wave, int id, ParamValue* value,
                       const ParamValue* selector) {
    auto answer = [&](double number) {
        value->type = param_real;
        value->real = number;
        return static_cast<int>(err_none);
    };
    switch (id) {
    case mech_param_dc:
        return answer(wave.dc_value);
    case mech_param_acmag:
        return answer(wave.ac_magnitude);
    case mech_param_acphase:
        return answer(wave.ac_phase);
    case mech_param_pulse_id:
    case mech_param_sin_id:
    case mech_param_exp_id:
    case mech_param_pwl_id:
    case mech_param_sffm_id: {
        int index = -1;
        // Without a selector the request is refused, since the answer holds a single number.
        if (!selector_index(selector, &index) || wave.kind != kind_of_id(id) || index < 0 ||
            index >= static_cast<int>(wave.coefficients.size()))
            return err_bad_param;
        return answer(wave.coefficients[static_cast<size_t>(index)]);
    }
    default:
        return err_bad_param;
    }
}

int mech_source_set_instance(int id, ParamValue* value, InstanceHeader* header,
                             ParamValue* selector) {
    auto& source = *static_cast<MechSourceInstance*>(header);
    // The two angles have no given bits; their default of 0 serves as it is, so the setter's bit
    // argument goes to a dummy.
    unsigned ignored = 0;
    switch (id) {
    case source_node:
        if (int error = unknown_vector_set(value, source.disp.data(), mech_components))
            return error;
        source.disp_bound = true;
        return err_none;
    case source_phi:
        number_or_text_set(value, source.phi, source.phi_text, ignored, 0);
        return err_none;
    case source_theta:
        number_or_text_set(value, source.theta, source.theta_text, ignored, 0);
        return err_none;
    default:
        return waveform_param_set(source, id, value, selector);
    }
}

int mech_source_setup(ModelHeader* models, CircuitRecord* circuit, bool with_arm) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<MechSourceInstance*>(header);
            // This check comes first because the plate search reads the unknowns that the node
            // parameter stores.
            if (!source.disp_bound) {
                std::fprintf(stderr, "error: %s: node1 is not connected\n",
                             source.name ? source.name : "");
                return err_param_value;
            }
            // A node held by two plates is no error here: the last plate found takes the load.
            find_plate_of_node(circuit, source.disp.data(), &source.rows, &source.arm);
            // A pure moment is the same about each point of a rigid body, so a moment source goes
            // to the plate's rows without an arm.
            if (!with_arm) source.arm = nullptr;
        }
    return err_none;
}

int mech_source_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<MechSourceInstance*>(header);
            waveform_defaults(source, source.name);
            bool ok = true;
            for (auto [text, id] : {std::pair{&source.phi_text, source_phi},
                                    std::pair{&source.theta_text, source_theta}})
                if (!instance_text_evaluate(*text, &source, circuit, id)) ok = false;
            if (!waveform_formulas(source, &source, circuit)) ok = false;
            // The step ends at the first instance with a failed formula, so later instances keep
            // their earlier direction and phasor.
            if (!ok) return err_instance_params;
            double sin_phi, cos_phi, sin_theta, cos_theta;
            sin_cos_deg(source.phi, &sin_phi, &cos_phi);
            sin_cos_deg(source.theta, &sin_theta, &cos_theta);
            // The direction is a unit vector: phi = 90 and theta = 90 give exactly (0, 1, 0),
            // because sin_cos_deg is exact at right angles.
            source.direction[0] = sin_theta * cos_phi;
            source.direction[1] = sin_theta * sin_phi;
            source.direction[2] = cos_theta;
        }
    return err_none;
}

void source_rhs_add(std::vector<double>& rhs, int row, double value) {
    // The sign test comes before the cast, which would turn a negative row into a huge index.
    if (row > 0 && static_cast<size_t>(row) < rhs.size()) rhs[static_cast<size_t>(row)] += value;
}
