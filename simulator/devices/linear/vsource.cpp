// The independent voltage source: a branch-current unknown whose equation holds v(V+) - v(V-)
// at the DC value, the AC phasor or a waveform. Its values and coefficients may be formulas,
// evaluated again at every temperature pass.
#include <cmath>

#include "simulator/core/formula_setters.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/linear/independent_sources.h"
#include "simulator/devices/linear/waveform.h"
#include "simulator/devices/waveform_domains.h"

namespace {

// Turns the AC phase from degrees to radians in the temperature pass.
constexpr double pi = 3.141592653589793;
// Handed to source_load_value by the load pass. It is about 8e-10 larger than 2 * pi, so putting 2
// * pi in its place would shift every phase computed from it in the last digits.
constexpr double fm_two_pi = 6.283185308;

// Ids that tie the rows of instance_params to the cases of the set and ask functions. vsrc_f1_mag
// to vsrc_f2_phase have no row in the table: formulas_evaluate passes them to put one computed
// number into a distortion input whose card form is a whole vector.
enum VsourceParam : int {
    vsrc_dc = 1,
    vsrc_ac = 2,
    vsrc_ac_mag = 3,
    vsrc_ac_phase = 4,
    vsrc_pulse = 5,
    vsrc_sine = 6,
    vsrc_exp = 7,
    vsrc_pwl = 8,
    vsrc_sffm = 9,
    vsrc_function = 11,
    vsrc_order = 12,
    vsrc_coeffs = 13,
    vsrc_ac_real = 14,
    vsrc_ac_imag = 15,
    vsrc_pos_node = 16,
    vsrc_neg_node = 17,
    vsrc_current = 18,
    vsrc_power = 19,
    vsrc_distof1 = 20,
    vsrc_distof2 = 21,
    vsrc_f1_mag = 22,
    vsrc_f1_phase = 23,
    vsrc_f2_mag = 24,
    vsrc_f2_phase = 25,
};

// A variable and not a constant because vsource_table stores its address, both as the terminal
// count and as the name count. It must match the length of terminal_names.
int terminal_count = 2;
const char* terminal_names[] = {"V+", "V-"};

// "sine" and "sin" share one id, so either spelling reaches the same case. Rows marked param_ask
// without param_io or param_set are answers, and the setter ends in err_bad_param for them, except
// that "coeffs" is also accepted there with a selector, which formulas_evaluate relies on.
ParamEntry instance_params[] = {
    {"dc", vsrc_dc, param_real | param_io | param_principal, "DC value of source", domain::any.formulas()},
    {"acmag", vsrc_ac_mag, param_real | param_io | param_principal | param_ac_phase, "AC magnitude", domain::any.formulas()},
    {"acphase", vsrc_ac_phase, param_real | param_io | param_ac_phase, "AC phase (degrees)", domain::any.formulas()},
    {"pulse", vsrc_pulse, param_real | param_vector | param_io, "Pulse description", waveform_domain::pulse.formulas()},
    {"sine", vsrc_sine, param_real | param_vector | param_io, "Sinusoidal source description", waveform_domain::sine.formulas()},
    {"sin", vsrc_sine, param_real | param_vector | param_io, "Sinusoidal source description", waveform_domain::sine.formulas()},
    {"exp", vsrc_exp, param_real | param_vector | param_io, "Exponential source description", waveform_domain::exp.formulas()},
    {"pwl", vsrc_pwl, param_real | param_vector | param_io, "Piecewise linear description", waveform_domain::pwl.formulas()},
    {"sffm", vsrc_sffm, param_real | param_vector | param_io, "Single-frequency FM description", waveform_domain::sffm.formulas()},
    {"pos_node", vsrc_pos_node, param_integer | param_ask | param_redundant, "Node of V+"},
    {"neg_node", vsrc_neg_node, param_integer | param_ask | param_redundant, "Node of V-"},
    {"function", vsrc_function, param_integer | param_ask | param_redundant, "Waveform kind"},
    {"order", vsrc_order, param_integer | param_ask | param_redundant, "Coefficient count"},
    {"coeffs", vsrc_coeffs, param_real | param_vector | param_ask | param_redundant, "Waveform coefficient"},
    {"acreal", vsrc_ac_real, param_real | param_ask | param_redundant, "AC phasor real part"},
    {"acimag", vsrc_ac_imag, param_real | param_ask | param_redundant, "AC phasor imaginary part"},
    {"ac", vsrc_ac, param_real | param_vector | param_set, "AC magnitude and phase", waveform_domain::phasor.formulas()},
    {"i", vsrc_current, param_real | param_ask, "Branch current"},
    {"p", vsrc_power, param_real | param_ask, "Power"},
    {"distof1", vsrc_distof1, param_real | param_vector | param_set, "Distortion input F1 magnitude and phase", waveform_domain::phasor.formulas()},
    {"distof2", vsrc_distof2, param_real | param_vector | param_set, "Distortion input F2 magnitude and phase", waveform_domain::phasor.formulas()},
};
// Counted from the array, so a new row needs no second edit here.
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);
int model_param_count = 0;

// Compares the kind and the vector bit together and masks the other flags out, so a single text or
// a vector of reals gives false. The callers use the answer to choose between vector.strings and
// vector.reals.
bool is_text_vector(const ParamValue* value) {
    return (value->type & (param_kind_mask | param_vector)) == (param_string | param_vector);
}

// An empty text is no formula: the card reader leaves the number elements of a vector that
// also holds formulas as empty texts.
FormulaText text_of(const char* text) {
    return text && *text ? FormulaText(text) : FormulaText();
}

// A real, or for a formula text the kept text; the number is left as it is then.
void set_value(const ParamValue* value, double& number, FormulaText& text) {
    // The number branch leaves the text alone on purpose: formulas_evaluate reads the kept text
    // again at each temperature pass, so a number stored in between must not wipe it.
    if (is_text_value(value))
        text = text_of(value->string);
    else
        number = value->real;
}

// Element `index` of a vector value: real, or formula text (a null text keeps the number).
void set_element(const ParamValue* value, int index, double& number, FormulaText& text) {
    if (is_text_vector(value)) {
        // An empty element is skipped like a null one, so in a mixed vector the number already
        // stored for that position survives, and so does any text kept for it earlier.
        if (const char* element = value->vector.strings[index]; element && *element)
            text = text_of(element);
    } else {
        number = value->vector.reals[index];
    }
}

// Stores magnitude and phase of one distortion input, with `first` choosing between the f1 and f2
// fields. Missing elements fall back to magnitude 1 and phase 0: a vector holding just 0.5 gives
// 0.5 at 0 degrees, an empty one gives 1 at 0 degrees.
int set_distortion(const ParamValue* value, VsourceInstance& v, bool first) {
    double& mag = first ? v.f1_mag : v.f2_mag;
    double& phase = first ? v.f1_phase : v.f2_phase;
    FormulaText& mag_text = first ? v.f1_mag_text : v.f2_mag_text;
    FormulaText& phase_text = first ? v.f1_phase_text : v.f2_phase_text;
    const int count = value->vector.count;
    // Tested before anything is written, so a rejected vector leaves the instance as it was.
    if (count < 0 || count > 2) return err_bad_param;
    v.given |= source_disto_given | (first ? source_f1_given : source_f2_given);
    // The defaults go in before the elements, because set_element writes no number for a formula
    // text; the field then holds the default until the formula is evaluated.
    mag = 1.0;
    phase = 0.0;
    if (count >= 1) set_element(value, 0, mag, mag_text);
    if (count == 2) set_element(value, 1, phase, phase_text);
    return err_none;
}

// Replaces the whole waveform: kind, count and coefficients. Afterwards coeffs holds at least
// function_order numbers, which the index checks in set_coefficient and vsource_ask_instance
// depend on.
int set_waveform(int id, const ParamValue* value, VsourceInstance& v) {
    const int count = value->vector.count;
    // Two coefficients are the least allowed, since the waveform functions read the first two
    // without looking at the count.
    if (count < 2) return err_bad_param;
    v.function_type = waveform_kind_of_id(id);
    v.function_order = count;
    v.given |= source_function_given | source_coeffs_given;
    if (is_text_vector(value)) {
        // One text per coefficient, empty where the element is a plain number. For three elements
        // with a formula in the middle, the list is empty, formula, empty, and formulas_evaluate
        // later overwrites coefficient 1 alone.
        v.coeff_texts.assign(static_cast<size_t>(count), FormulaText());
        for (int i = 0; i < count; i++)
            v.coeff_texts[static_cast<size_t>(i)] = text_of(value->vector.strings[i]);
        // The numbers arrive first; a text vector alone still leaves a coefficient per text.
        if (v.coeffs.size() < static_cast<size_t>(count))
            v.coeffs.resize(static_cast<size_t>(count), 0.0);
    } else {
        v.coeffs.assign(value->vector.reals, value->vector.reals + count);
        // Numbers do not clear the texts, they just cut off those beyond the new count. A text
        // left past the end would give formulas_evaluate an index that set_coefficient refuses,
        // and the temperature pass would fail.
        if (v.coeff_texts.size() > static_cast<size_t>(count))
            v.coeff_texts.resize(static_cast<size_t>(count));
    }
    return err_none;
}

// Changes one coefficient of the waveform already in place. A waveform id has to match the current
// kind, so a pulse element cannot be written into a sine; vsrc_coeffs skips that test and fits
// whichever kind is set.
int set_coefficient(int id, const ParamValue* value, VsourceInstance& v,
                    const ParamValue* selector) {
    if (id != vsrc_coeffs && v.function_type != waveform_kind_of_id(id)) return err_param_value;
    const int index = selector->integer;
    // Checked against function_order and not coeffs.size(), because a shorter text vector can
    // leave more numbers in coeffs than the waveform uses.
    if (index < 0 || index >= v.function_order) return err_param_value;
    v.coeffs[static_cast<size_t>(index)] = value->real;
    return err_none;
}

// Stores a value or formula text and marks it in `given`. The marks matter as much as the values:
// vsource_temperature fills in AC defaults and warns about DC by them, and vsource_pz_load picks
// the input source by source_ac_given.
int vsource_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue* selector) {
    auto& v = *static_cast<VsourceInstance*>(header);
    switch (id) {
    case vsrc_dc:
        set_value(value, v.dc_value, v.dc_text);
        v.given |= source_dc_given;
        return err_none;
    case vsrc_ac_mag:
        set_value(value, v.ac_mag, v.ac_mag_text);
        v.given |= source_ac_given | source_ac_mag_given;
        return err_none;
    case vsrc_ac_phase:
        set_value(value, v.ac_phase, v.ac_phase_text);
        v.given |= source_ac_given | source_ac_phase_given;
        return err_none;
    // "ac" with no numbers is valid: it sets source_ac_given alone, and the temperature pass then
    // supplies magnitude 1 and phase 0. With one number, just the phase is left to that default.
    case vsrc_ac: {
        const int count = value->vector.count;
        if (count < 0 || count > 2) return err_bad_param;
        v.given |= source_ac_given;
        if (count >= 1) {
            set_element(value, 0, v.ac_mag, v.ac_mag_text);
            v.given |= source_ac_mag_given;
        }
        if (count == 2) {
            set_element(value, 1, v.ac_phase, v.ac_phase_text);
            v.given |= source_ac_phase_given;
        }
        return err_none;
    }
    case vsrc_distof1:
        return set_distortion(value, v, true);
    case vsrc_distof2:
        return set_distortion(value, v, false);
    case vsrc_pulse:
    case vsrc_sine:
    case vsrc_exp:
    case vsrc_pwl:
    case vsrc_sffm:
        // A selector means one element of the existing waveform, no selector means a complete new
        // vector.
        if (selector) return set_coefficient(id, value, v, selector);
        return set_waveform(id, value, v);
    case vsrc_coeffs:
        if (!selector) return err_bad_param;
        return set_coefficient(id, value, v, selector);
    // These four cases take a plain number and do not set source_disto_given; set_distortion has
    // set it by the time a text exists for formulas_evaluate to work on.
    case vsrc_f1_mag:
        v.f1_mag = value->real;
        v.given |= source_f1_given;
        return err_none;
    case vsrc_f1_phase:
        v.f1_phase = value->real;
        v.given |= source_f1_given;
        return err_none;
    case vsrc_f2_mag:
        v.f2_mag = value->real;
        v.given |= source_f2_given;
        return err_none;
    case vsrc_f2_phase:
        v.f2_phase = value->real;
        v.given |= source_f2_given;
        return err_none;
    default:
        return err_bad_param;
    }
}

// Answers from the instance fields, or from the solution for current and power. "acreal" and
// "acimag" are results of vsource_temperature, so a changed magnitude or phase shows up in them
// after the next temperature pass.
int vsource_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                         ParamValue* selector) {
    auto& v = *static_cast<VsourceInstance*>(header);
    switch (id) {
    case vsrc_dc:
        value->real = v.dc_value;
        return err_none;
    case vsrc_ac_mag:
        value->real = v.ac_mag;
        return err_none;
    case vsrc_ac_phase:
        value->real = v.ac_phase;
        return err_none;
    case vsrc_ac_real:
        value->real = v.ac_real;
        return err_none;
    case vsrc_ac_imag:
        value->real = v.ac_imag;
        return err_none;
    case vsrc_ac: {
        const double pair[2] = {v.ac_mag, v.ac_phase};
        real_vector_answer(value, pair, 2);
        return err_none;
    }
    case vsrc_pulse:
    case vsrc_sine:
    case vsrc_exp:
    case vsrc_pwl:
    case vsrc_sffm:
        // Asking for a waveform other than the one in place is an error; a matching kind goes on
        // to the element lookup shared with "coeffs", which needs a selector in range.
        if (v.function_type != waveform_kind_of_id(id)) return err_bad_param;
        [[fallthrough]];
    case vsrc_coeffs:
        if (!selector || selector->integer < 0 || selector->integer >= v.function_order)
            return err_bad_param;
        value->real = v.coeffs[static_cast<size_t>(selector->integer)];
        return err_none;
    case vsrc_function:
        value->integer = v.function_type;
        return err_none;
    case vsrc_order:
        value->integer = v.function_order;
        return err_none;
    case vsrc_pos_node:
        value->integer = v.pos_node();
        return err_none;
    case vsrc_neg_node:
        value->integer = v.neg_node();
        return err_none;
    case vsrc_current:
        if (ac_analysis_running(circuit))
            return ac_current_unavailable(111, "Current and power not available in ac analysis",
                                          "VSRCask");
        value->real = solution_value(circuit, v.branch);
        return err_none;
    // The branch current counts as flowing from V+ through the source to V-, so the minus sign
    // makes delivered power positive. A 5 V source feeding 1 kOhm has a branch current of -5 mA
    // and answers -(-0.005 * 5) = 0.025 W.
    case vsrc_power:
        if (ac_analysis_running(circuit))
            return ac_current_unavailable(112, "Current and power not available in ac analysis",
                                          "VSRCask");
        value->real =
            -(solution_value(circuit, v.branch) *
              (solution_value(circuit, v.pos_node()) - solution_value(circuit, v.neg_node())));
        return err_none;
    default:
        return err_bad_param;
    }
}

// Creates the branch unknown once. Both the setup passes and vsource_find_branch come through
// here, and whichever runs first makes the node; without the early return a second call would add
// another unknown for the same source.
int branch_make(CircuitRecord* circuit, VsourceInstance& v) {
    if (v.branch) return err_none;
    NodeRecord* node = nullptr;
    if (int error = branch_node_create(circuit, v.name, &node)) return error;
    v.branch = node->number;
    return err_none;
}

// Reserves the four elements that stamp_branch writes through. The branch has to exist first,
// since its number is a row and a column of all of them.
int elements_make(SparseMatrix* matrix, CircuitRecord* circuit, VsourceInstance& v) {
    if (int error = branch_make(circuit, v)) return error;
    const int p = v.pos_node(), n = v.neg_node(), b = v.branch;
    if (int error = matrix_element(matrix, p, b, v.pos_branch)) return error;
    if (int error = matrix_element(matrix, n, b, v.neg_branch)) return error;
    if (int error = matrix_element(matrix, b, n, v.branch_neg)) return error;
    return matrix_element(matrix, b, p, v.branch_pos);
}

int vsource_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int*) {
    return for_each_instance<VsourceInstance>(
        models, [&](VsourceInstance& v) { return elements_make(matrix, circuit, v); });
}

// Adds the diagonal element of the branch row to the usual four. vsource_pz_load writes to it for
// the input source, and vsource_setup does not reserve it, so this setup has to come before that
// load.
int vsource_pz_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int*) {
    return for_each_instance<VsourceInstance>(models, [&](VsourceInstance& v) {
        if (int error = elements_make(matrix, circuit, v)) return error;
        return matrix_element(matrix, v.branch, v.branch, v.branch_branch);
    });
}

// Gives the branch number of the source called `name`, creating the branch if setup has not done
// so yet. The result travels out through `branch`, which stays 0 when no name matches; the value
// of the walk itself is dropped.
int vsource_find_branch(CircuitRecord* circuit, ModelHeader* models, Uid name) {
    int branch = 0;
    for_each_instance<VsourceInstance>(models, [&](VsourceInstance& v) {
        if (v.name != name) return 0;
        int error = branch_make(circuit, v);
        branch = error ? error : v.branch;
        return 1;
    });
    return branch;
}

// Every kept formula is tried; false when any failed.
bool formulas_evaluate(VsourceInstance& v, CircuitRecord* circuit) {
    bool ok = true;
    auto evaluate = [&](const FormulaText& text, int id, ParamValue* selector) {
        // A failure is noted but does not stop the run, so the formulas after it are still tried.
        // Positions without a formula have an empty text and are skipped.
        if (text && instance_param_set_formula(selector, text->c_str(), &v, circuit, id))
            ok = false;
    };
    evaluate(v.dc_text, vsrc_dc, nullptr);
    evaluate(v.ac_mag_text, vsrc_ac_mag, nullptr);
    evaluate(v.ac_phase_text, vsrc_ac_phase, nullptr);
    for (size_t i = 0; i < v.coeff_texts.size(); i++) {
        ParamValue selector{};
        selector.type = param_integer;
        selector.integer = static_cast<int>(i);
        // Goes through vsrc_coeffs and a selector, so the element can be stored without knowing
        // which waveform kind is set.
        evaluate(v.coeff_texts[i], vsrc_coeffs, &selector);
    }
    evaluate(v.f1_phase_text, vsrc_f1_phase, nullptr);
    evaluate(v.f1_mag_text, vsrc_f1_mag, nullptr);
    evaluate(v.f2_phase_text, vsrc_f2_phase, nullptr);
    evaluate(v.f2_mag_text, vsrc_f2_mag, nullptr);
    return ok;
}

// Brings the instance up to date in a fixed order: AC defaults, formulas, then the phasor. The
// phasor has to come last because it is built from the magnitude and phase that the formulas may
// just have changed.
int vsource_temperature(ModelHeader* models, CircuitRecord* circuit) {
    return for_each_instance<VsourceInstance>(models, [&](VsourceInstance& v) {
        // Looks at the given marks and not at the numbers, so an explicit magnitude of 0 stays 0.
        if ((v.given & source_ac_given) && !(v.given & source_ac_mag_given)) v.ac_mag = 1.0;
        if ((v.given & source_ac_given) && !(v.given & source_ac_phase_given)) v.ac_phase = 0.0;
        // A DC formula counts as given, because the setter marks it when the text is stored. The
        // mark is not set here, so the warning comes again at each temperature pass.
        if (!(v.given & source_dc_given)) {
            if (v.given & source_function_given)
                device_report(severity_warning, "%s: no DC value, transient time 0 value used",
                              v.name);
            else
                device_report(severity_warning, "%s: has no value, DC 0 assumed", v.name);
        }
        if (!formulas_evaluate(v, circuit)) return static_cast<int>(err_instance_params);
        // Magnitude 2 at 90 degrees gives a real part of about 0 and an imaginary part of 2.
        const double radians = v.ac_phase * pi / 180.0;
        v.ac_real = v.ac_mag * std::cos(radians);
        v.ac_imag = v.ac_mag * std::sin(radians);
        return 0;
    });
}

// The V+ and V- rows take the branch current with opposite signs, and the branch row reads v(V+) -
// v(V-) = right side. Values are added, not assigned, so that contributions meeting in one element
// sum up, as they must when both terminals are on the same node and the +1 and -1 cancel.
void stamp_branch(VsourceInstance& v) {
    *v.pos_branch += 1.0;
    *v.neg_branch -= 1.0;
    *v.branch_pos += 1.0;
    *v.branch_neg -= 1.0;
}

// The value from source_load_value goes into the right side of the branch row and thereby becomes
// the voltage the source holds.
int vsource_load(ModelHeader* models, CircuitRecord* circuit) {
    return for_each_instance<VsourceInstance>(models, [&](VsourceInstance& v) {
        stamp_branch(v);
        circuit->rhs[static_cast<size_t>(v.branch)] +=
            source_load_value(v, circuit, 1.0, fm_two_pi);
        return 0;
    });
}

// Same equation as in vsource_load, with the phasor split over the real and imaginary right sides.
// A source without AC values adds whatever the temperature pass made of its fields, so that pass
// has to run first.
int vsource_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    return for_each_instance<VsourceInstance>(models, [&](VsourceInstance& v) {
        stamp_branch(v);
        circuit->rhs[static_cast<size_t>(v.branch)] += v.ac_real;
        circuit->irhs[static_cast<size_t>(v.branch)] += v.ac_imag;
        return 0;
    });
}

// No right side is written. For the input source the branch row reads i = 0, for the others v(V+)
// - v(V-) = 0; the current stamps in the node rows are the same for both.
int vsource_pz_load(ModelHeader* models, CircuitRecord*, ComplexValue*) {
    return for_each_instance<VsourceInstance>(models, [](VsourceInstance& v) {
        *v.pos_branch += 1.0;
        *v.neg_branch -= 1.0;
        // The pole-zero input source is an open branch, every other source a short.
        if (v.given & source_ac_given) {
            *v.branch_branch += 1.0;
        } else {
            *v.branch_pos += 1.0;
            *v.branch_neg -= 1.0;
        }
        return 0;
    });
}

// Lets the waveform ask for its next breakpoint once a time point is accepted. A source without a
// waveform has no edges to announce and is skipped; an error from setting the breakpoint is passed
// on.
int vsource_accept(CircuitRecord* circuit, ModelHeader* models) {
    return for_each_instance<VsourceInstance>(models, [&](VsourceInstance& v) {
        if (!v.function_type) return 0;
        Waveform waveform{v.function_type, v.coeffs.data(), v.function_order, circuit->step,
                          circuit->final_time};
        return waveform_breakpoints(waveform, circuit);
    });
}

// Variables for the same reason as terminal_count: the table keeps pointers to them.
int instance_size = record_size<VsourceInstance>;
int model_size = record_size<ModelHeader>;

} // namespace

// The one name here with external linkage; everything it points to is local to this translation
// unit. Members not named in the list get their default.
DeviceTable vsource_table = {
    .name = "Vsource",
    .description = "Independent voltage source",
    .card = {.letter = "V", .nodes = 2, .leading_param = "dc"},
    .element_prefix = "v",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .flags = 1,
    .linear = true,
    .set_instance_param = vsource_set_instance,
    .load = vsource_load,
    .setup = vsource_setup,
    .unsetup = unsetup_nothing,
    .pz_setup = vsource_pz_setup,
    .update_temperature = vsource_temperature,
    .find_branch = vsource_find_branch,
    .ac_load = vsource_ac_load,
    .accept_time_point = vsource_accept,
    .destroy = model_list_free,
    .ask_instance = vsource_ask_instance,
    .pz_load = vsource_pz_load,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<VsourceInstance, InstanceHeader>,
    .model_new = record_new<ModelHeader, ModelHeader>,
};
