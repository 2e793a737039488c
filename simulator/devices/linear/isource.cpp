// The independent current source: a current from I+ through the source to I-, at the DC value,
// the AC phasor or a waveform. It adds no unknown and takes numbers only.
#include <cmath>

#include "simulator/core/sim_interface.h"
#include "simulator/devices/linear/independent_sources.h"
#include "simulator/devices/linear/waveform.h"
#include "simulator/devices/waveform_domains.h"

namespace {

constexpr double pi = 3.141592653589793;

// The ids 5 to 9 are handed to `waveform_kind_of_id`, which expects these very numbers for pulse,
// sine, exp, pwl and sffm. Renumbering them would break that mapping as well as the table below.
enum IsourceParam : int {
    isrc_dc = 1,
    isrc_ac_mag = 2,
    isrc_ac_phase = 3,
    isrc_ac = 4,
    isrc_pulse = 5,
    isrc_sine = 6,
    isrc_exp = 7,
    isrc_pwl = 8,
    isrc_sffm = 9,
    isrc_neg_node = 10,
    isrc_pos_node = 11,
    isrc_ac_real = 12,
    isrc_ac_imag = 13,
    isrc_function = 14,
    isrc_order = 15,
    isrc_coeffs = 16,
    isrc_power = 17,
    isrc_distof1 = 18,
    isrc_distof2 = 19,
    isrc_voltage = 20,
};

// Used for both the terminal count and the name count of the device table, so it has to match the
// length of `terminal_names`.
int terminal_count = 2;
const char* terminal_names[] = {"I+", "I-"};

// Some keywords are second names for one id: `c` sets the same DC value as `dc`, and `sin` the
// same waveform as `sine`. The waveform keywords are declared for setting, and their stored
// coefficients are listed for asking under `coeffs`.
ParamEntry instance_params[] = {
    {"dc", isrc_dc, param_real | param_io | param_principal, "DC value of source", domain::any},
    {"acmag", isrc_ac_mag, param_real | param_io | param_principal | param_ac_phase, "AC magnitude", domain::any},
    {"acphase", isrc_ac_phase, param_real | param_io | param_ac_phase | param_redundant, "AC phase (degrees)", domain::any},
    {"pulse", isrc_pulse, param_real | param_vector | param_set, "Pulse description", waveform_domain::pulse},
    {"sine", isrc_sine, param_real | param_vector | param_set, "Sinusoidal source description", waveform_domain::sine},
    {"sin", isrc_sine, param_real | param_vector | param_set, "Sinusoidal source description", waveform_domain::sine},
    {"exp", isrc_exp, param_real | param_vector | param_set, "Exponential source description", waveform_domain::exp},
    {"pwl", isrc_pwl, param_real | param_vector | param_set, "Piecewise linear description", waveform_domain::pwl},
    {"sffm", isrc_sffm, param_real | param_vector | param_set, "Single-frequency FM description", waveform_domain::sffm},
    {"neg_node", isrc_neg_node, param_integer | param_ask | param_redundant, "Node of I+"},
    {"pos_node", isrc_pos_node, param_integer | param_ask | param_redundant, "Node of I-"},
    {"acreal", isrc_ac_real, param_real | param_ask | param_redundant, "AC phasor real part"},
    {"acimag", isrc_ac_imag, param_real | param_ask | param_redundant, "AC phasor imaginary part"},
    {"function", isrc_function, param_integer | param_ask | param_redundant, "Waveform kind"},
    {"order", isrc_order, param_integer | param_ask | param_redundant, "Coefficient count"},
    {"coeffs", isrc_coeffs, param_real | param_vector | param_ask | param_redundant, "Waveform coefficients"},
    {"v", isrc_voltage, param_real | param_ask, "Voltage across the source"},
    {"p", isrc_power, param_real | param_ask, "Power"},
    {"ac", isrc_ac, param_real | param_vector | param_set, "AC magnitude and phase", waveform_domain::phasor},
    {"c", isrc_dc, param_real | param_set, "DC value of source", domain::any},
    {"distof1", isrc_distof1, param_real | param_vector | param_set, "Distortion input F1 magnitude and phase", waveform_domain::phasor},
    {"distof2", isrc_distof2, param_real | param_vector | param_set, "Distortion input F2 magnitude and phase", waveform_domain::phasor},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);
int model_param_count = 0;

// Stores one distortion input, F1 when `first` is true and F2 otherwise. Omitted values are filled
// in at once: no values give magnitude 1 and phase 0, a single 0.5 gives 0.5 and 0. A count
// outside 0 to 2 is refused before anything in the record changes.
int set_distortion(const ParamValue* value, IsourceInstance& source, bool first) {
    const int count = value->vector.count;
    if (count < 0 || count > 2) return err_bad_param;
    double& mag = first ? source.f1_mag : source.f2_mag;
    double& phase = first ? source.f1_phase : source.f2_phase;
    source.given |= source_disto_given | (first ? source_f1_given : source_f2_given);
    mag = count >= 1 ? value->vector.reals[0] : 1.0;
    phase = count == 2 ? value->vector.reals[1] : 0.0;
    return err_none;
}

// Each accepted value also sets its bit in `given`, since `isource_temperature` later tells an
// omitted value from an explicit zero by these bits alone. An id that can just be asked ends in
// `err_bad_param`.
int isource_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue* selector) {
    auto& source = *static_cast<IsourceInstance*>(header);
    // Formulas are kept and evaluated by the voltage source only; here they have no meaning.
    if (value && (value->type & param_kind_mask) == param_string) return err_param_value;
    switch (id) {
    case isrc_dc:
        source.dc_value = value->real;
        source.given |= source_dc_given;
        return err_none;
    // Giving the magnitude or the phase by itself also marks the source as an AC source, so the
    // missing half gets its default in `isource_temperature`.
    case isrc_ac_mag:
        source.ac_mag = value->real;
        source.given |= source_ac_given | source_ac_mag_given;
        return err_none;
    case isrc_ac_phase:
        source.ac_phase = value->real;
        source.given |= source_ac_given | source_ac_phase_given;
        return err_none;
    // Takes up to two values and sets a bit for those present. An empty list still marks the
    // source as AC, which later yields magnitude 1 and phase 0. A phase set earlier survives a
    // one-value list: `acphase` 90 followed by `ac` with 2 gives 2 at 90 degrees.
    case isrc_ac: {
        const int count = value->vector.count;
        if (count < 0 || count > 2) return err_bad_param;
        source.given |= source_ac_given;
        if (count >= 1) {
            source.ac_mag = value->vector.reals[0];
            source.given |= source_ac_mag_given;
        }
        if (count == 2) {
            source.ac_phase = value->vector.reals[1];
            source.given |= source_ac_phase_given;
        }
        return err_none;
    }
    case isrc_distof1:
        return set_distortion(value, source, true);
    case isrc_distof2:
        return set_distortion(value, source, false);
    case isrc_pulse:
    case isrc_sine:
    case isrc_exp:
    case isrc_pwl:
    case isrc_sffm: {
        // With a selector, a single coefficient of an existing waveform is replaced. The waveform
        // must be of the same kind, and the index counts from zero: with seven coefficients, 0 to
        // 6 are accepted and 7 is refused. Kind, order and the other coefficients stay untouched.
        if (selector) {
            const int index = selector->integer;
            if (source.function_type != waveform_kind_of_id(id) || index < 0 ||
                index >= source.function_order)
                return err_param_value;
            source.coeffs[static_cast<size_t>(index)] = value->real;
            return err_none;
        }
        const int count = value->vector.count;
        // A waveform needs at least two numbers. The check comes before the assignments, so a list
        // that is too short leaves the previous waveform intact.
        if (count < 2) return err_bad_param;
        source.function_type = waveform_kind_of_id(id);
        // `function_order` must equal the length of `coeffs`: the index check above, the answer to
        // a coefficient request and the waveform evaluation all take the length from it.
        source.function_order = count;
        // The numbers are copied into the record's own vector, replacing the earlier ones, so the
        // record does not depend on the caller's array afterwards.
        source.coeffs.assign(value->vector.reals, value->vector.reals + count);
        source.given |= source_function_given | source_coeffs_given;
        return err_none;
    }
    default:
        return err_bad_param;
    }
}

int isource_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                         ParamValue*) {
    auto& source = *static_cast<IsourceInstance*>(header);
    // V(I-) minus V(I+), which is positive when the source pushes its current towards the higher
    // potential. It is a lambda so that the solution is read just for the voltage and power
    // requests.
    auto across = [&] {
        return solution_value(circuit, source.minus_node()) -
               solution_value(circuit, source.plus_node());
    };
    switch (id) {
    case isrc_dc:
        value->real = source.dc_value;
        return err_none;
    case isrc_ac_mag:
        value->real = source.ac_mag;
        return err_none;
    case isrc_ac_phase:
        value->real = source.ac_phase;
        return err_none;
    case isrc_ac_real:
        value->real = source.ac_real;
        return err_none;
    case isrc_ac_imag:
        value->real = source.ac_imag;
        return err_none;
    case isrc_pulse:
    case isrc_sine:
    case isrc_exp:
    case isrc_pwl:
    case isrc_sffm:
    // The waveform ids and `coeffs` share one answer, a fresh copy of the whole list whichever
    // kind is stored. A source without a waveform has order 0 and so answers with an empty vector.
    case isrc_coeffs:
        real_vector_answer(value, source.coeffs.data(), source.function_order);
        return err_none;
    case isrc_function:
        value->integer = source.function_type;
        return err_none;
    case isrc_order:
        value->integer = source.function_order;
        return err_none;
    case isrc_neg_node:
        value->integer = source.plus_node();
        return err_none;
    case isrc_pos_node:
        value->integer = source.minus_node();
        return err_none;
    case isrc_voltage:
        value->real = across();
        return err_none;
    // Power counts as positive when absorbed. With 1 A flowing from I+ at 0 V through the source
    // to I- at 5 V, the voltage across is 5 V and the result is -5 W, so the source delivers 5 W.
    case isrc_power:
        if (ac_analysis_running(circuit))
            return ac_current_unavailable(112, "Current and power not available in ac analysis",
                                          "ISRCask");
        value->real = -(source.dc_value * across());
        return err_none;
    default:
        return err_bad_param;
    }
}

// Fills in the AC defaults and turns magnitude and phase into the phasor that `isource_ac_load`
// reads. A change of magnitude or phase has no effect on the AC load until this has run again.
int isource_temperature(ModelHeader* models, CircuitRecord*) {
    return for_each_instance<IsourceInstance>(models, [](IsourceInstance& source) {
        // The `given` bits stay clear when a default is filled in, so a later pass still
        // recognizes the value as omitted. A source without any AC parameter skips both defaults
        // and keeps its magnitude of zero, hence a zero phasor.
        if ((source.given & source_ac_given) && !(source.given & source_ac_mag_given))
            source.ac_mag = 1.0;
        if ((source.given & source_ac_given) && !(source.given & source_ac_phase_given))
            source.ac_phase = 0.0;
        // This reports and changes nothing: `dc_value` keeps the value in the record, and the
        // missing bit stays clear.
        if (!(source.given & source_dc_given)) {
            if (source.given & source_function_given)
                device_report(severity_warning,
                              "Source %s has no DC value, transient time 0 value used",
                              source.name);
            else
                device_report(severity_warning, "Source %s has no value, DC 0 assumed\n",
                              source.name);
        }
        // The phase is kept in degrees, while the library functions take radians. Magnitude 2 at
        // 90 degrees becomes a real part of practically 0 and an imaginary part of 2.
        const double radians = source.ac_phase * pi / 180.0;
        source.ac_real = source.ac_mag * std::cos(radians);
        source.ac_imag = source.ac_mag * std::sin(radians);
        return 0;
    });
}

// The source makes no matrix elements, so a node that nothing else touches lies outside the
// solution vectors; its current has nowhere to go.
void rhs_add(std::vector<double>& rhs, int node, double value) {
    // Node 0 is ground, which has no equation of its own, so its share is dropped. The range test
    // must follow the sign test, because a negative node would turn into a huge unsigned index.
    if (node > 0 && static_cast<size_t>(node) < rhs.size()) rhs[static_cast<size_t>(node)] += value;
}

// The source's current enters the circuit at I- and is taken out at I+, so the right-hand side
// gets opposite signs: 2 mA adds 0.002 at I- and subtracts 0.002 at I+. With both terminals on one
// node the two cancel.
int isource_load(ModelHeader* models, CircuitRecord* circuit) {
    return for_each_instance<IsourceInstance>(models, [&](IsourceInstance& source) {
        const double current = source_load_value(source, circuit, circuit->src_fact, 2.0 * pi);
        rhs_add(circuit->rhs, source.minus_node(), current);
        rhs_add(circuit->rhs, source.plus_node(), -current);
        return 0;
    });
}

// Uses the same signs as `isource_load`, with the real part going to `rhs` and the imaginary part
// to `irhs`. The DC value and the waveform play no part here.
int isource_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    return for_each_instance<IsourceInstance>(models, [&](IsourceInstance& source) {
        rhs_add(circuit->rhs, source.minus_node(), source.ac_real);
        rhs_add(circuit->irhs, source.minus_node(), source.ac_imag);
        rhs_add(circuit->rhs, source.plus_node(), -source.ac_real);
        rhs_add(circuit->irhs, source.plus_node(), -source.ac_imag);
        return 0;
    });
}

// Hands the waveform to the breakpoint code once a time point is accepted. A zero `function_type`
// means no waveform was ever set, so such a source contributes no breakpoints. The step and final
// time are passed along with the coefficients.
int isource_accept(CircuitRecord* circuit, ModelHeader* models) {
    return for_each_instance<IsourceInstance>(models, [&](IsourceInstance& source) {
        if (!source.function_type) return 0;
        Waveform waveform{source.function_type, source.coeffs.data(), source.function_order,
                          circuit->step, circuit->final_time};
        return waveform_breakpoints(waveform, circuit);
    });
}

int instance_size = record_size<IsourceInstance>;
int model_size = record_size<ModelHeader>;

} // namespace

// There is no setup entry because the source needs no matrix elements, branch unknown or state;
// its loads touch the right-hand side alone.
DeviceTable isource_table = {
    .name = "Isource",
    .description = "Independent current source",
    .card = {.letter = "I", .nodes = 2, .leading_param = "dc"},
    .element_prefix = "i",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .flags = 1,
    .linear = true,
    .set_instance_param = isource_set_instance,
    .load = isource_load,
    .update_temperature = isource_temperature,
    .ac_load = isource_ac_load,
    .accept_time_point = isource_accept,
    .destroy = model_list_free,
    .ask_instance = isource_ask_instance,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<IsourceInstance, InstanceHeader>,
    .model_new = record_new<ModelHeader, ModelHeader>,
};
