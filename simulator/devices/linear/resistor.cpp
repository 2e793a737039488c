// The linear resistor: a conductance between R+ and R-, its resistance given or derived from the
// model's sheet resistance and the drawn size, corrected for temperature by a quadratic law.
// Every real parameter may be a formula, evaluated again at each temperature pass.
#include <vector>

#include "simulator/core/formula_setters.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/linear/linear_support.h"
#include "simulator/devices/linear/thermal_noise.h"

namespace {

// Temperatures are stored in kelvin but set and asked in degrees Celsius, so the setters add this
// and the askers subtract it: 27 is kept as 300.15.
constexpr double celsius_offset = 273.15;

// Bits of ResistorInstance::given. The temperature pass writes defaults into the same fields as
// the given values, so only these bits tell the two apart.
enum ResistorGiven : unsigned {
    given_resistance = 0x1,
    given_width = 0x2,
    given_length = 0x4,
    given_temp = 0x8,
};

enum ResistorModelGiven : unsigned {
    given_tnom = 0x1,
    given_tc1 = 0x2,
    given_tc2 = 0x4,
    given_rsh = 0x8,
    given_defw = 0x10,
    given_narrow = 0x20,
};

// What the load reads of one instance.
struct ResistorStamp {
    // A copy of the instance's value, not a reference to it: a new conductance reaches the load
    // only once the model's cache is marked stale and built again.
    double conductance;
    double* pos_pos;
    double* neg_neg;
    double* pos_neg;
    double* neg_pos;
};

// A model with a number and an optional formula text for each real parameter. The rest of the code
// reads the numbers; the texts serve only to compute them again.
struct ResistorModel : ModelHeader {
    StampCache<ResistorStamp> stamps; // stale after setup and the temperature pass
    double tnom = 0.0; // kelvin
    FormulaText tnom_text;
    double tc1 = 0.0;
    FormulaText tc1_text;
    double tc2 = 0.0;
    FormulaText tc2_text;
    double rsh = 0.0;
    FormulaText rsh_text;
    double defw = 0.0;
    FormulaText defw_text;
    // Taken off both the length and the width before the sheet resistance is applied.
    double narrow = 0.0;
    FormulaText narrow_text;
    unsigned given = 0;
};

struct ResistorInstance : InstanceHeader, PooledRecord<ResistorInstance> {
    int pos_node() const { return terminal[0]; }
    int neg_node() const { return terminal[1]; }

    double temp = 0.0; // kelvin
    FormulaText temp_text;
    // The value before temperature correction; it is also what a query for the resistance returns.
    double resistance = 0.0; // ohms
    FormulaText resistance_text;
    double width = 0.0;
    FormulaText width_text;
    double length = 0.0;
    FormulaText length_text;
    // Temperature corrected, and written only by the temperature pass. Load, noise, current and
    // power all read it, so that pass has to run before them.
    double conductance = 0.0;
    // The four matrix elements are null until setup fills them, and the load writes through them
    // unchecked, so setup must succeed first.
    double* pos_pos = nullptr;
    double* neg_neg = nullptr;
    double* pos_neg = nullptr;
    double* neg_pos = nullptr;
    unsigned given = 0;
    int sens_param = 0;
    ThermalNoiseState noise;
};

// Instance and model parameters are numbered in one enum without overlap, but each set or ask
// function accepts only ids of its own group.
enum ResistorParam : int {
    res_resistance = 1,
    res_width = 2,
    res_length = 3,
    res_conductance = 4,
    res_sens_resist = 5,
    res_current = 6,
    res_power = 7,
    res_temp = 8,
    res_sens_real = 201,
    res_sens_imag = 202,
    res_sens_mag = 203,
    res_sens_ph = 204,
    res_sens_cplx = 205,
    res_sens_dc = 206,
    res_model_tc1 = 101,
    res_model_tc2 = 102,
    res_model_rsh = 103,
    res_model_defw = 104,
    res_model_narrow = 105,
    res_model_r = 106,
    res_model_tnom = 107,
};

// A variable rather than a constant, because the device table takes its address, both for the
// terminal count and for the name count.
int terminal_count = 2;
const char* terminal_names[] = {"R+", "R-"};

// The resistance has no range here, so negative values are allowed and a zero gets through; the
// temperature pass rejects the zero.
ParamEntry instance_params[] = {
    {"resistance", res_resistance, param_real | param_io | param_principal, "Resistance", domain::any.formulas()},
    {"temp", res_temp, param_real | param_io | param_dependent | param_redundant, "Temperature (degrees Celsius)", domain::celsius.formulas()},
    {"l", res_length, param_real | param_io | param_switch | param_redundant, "Length", domain::non_negative.formulas()},
    {"w", res_width, param_real | param_io | param_dependent | param_redundant, "Width", domain::positive.formulas()},
    {"sens_resist", res_sens_resist, param_flag | param_set, "Sensitivity parameter number"},
    {"i", res_current, param_real | param_ask, "Current"},
    {"p", res_power, param_real | param_ask, "Power"},
    {"sens_dc", res_sens_dc, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_real", res_sens_real, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_imag", res_sens_imag, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_mag", res_sens_mag, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_ph", res_sens_ph, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_cplx", res_sens_cplx, param_complex | param_ask | param_redundant, "Sensitivity"},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

ParamEntry model_params[] = {
    {"rsh", res_model_rsh, param_real | param_io | param_switch | param_redundant, "Sheet resistance", domain::non_negative.formulas()},
    {"narrow", res_model_narrow, param_real | param_io | param_dependent | param_redundant, "Narrowing of length and width", domain::non_negative.formulas()},
    {"tc1", res_model_tc1, param_real | param_io | param_switch | param_redundant, "First-order temperature coefficient", domain::any.formulas()},
    {"tc2", res_model_tc2, param_real | param_io | param_switch | param_redundant, "Second-order temperature coefficient", domain::any.formulas()},
    {"defw", res_model_defw, param_real | param_io | param_not_sensitive | param_redundant, "Default width", domain::positive.formulas()},
    {"tnom", res_model_tnom, param_real | param_io | param_not_sensitive | param_redundant, "Nominal temperature (degrees Celsius)", domain::celsius.formulas()},
    {"r", res_model_r, param_flag | param_set, "Marks a resistor model"},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

// A real goes into `number`, a text into `text`; either marks the parameter given.
void set_number_or_text(const ParamValue* value, double& number, FormulaText& text, unsigned& given,
                        unsigned bit, double offset = 0.0) {
    // The offset is added to a number only; a text is kept as written. The number branch leaves a
    // kept text in place, so its formula is still there for the next temperature pass.
    if (is_text_value(value))
        text = value->string ? value->string : "";
    else
        number = value->real + offset;
    // A formula counts as given as soon as its text is stored, before it has a value, so the
    // temperature pass does not put a default over its result.
    given |= bit;
}

// Only stores the value: neither the conductance nor the cached stamps change here. A new value
// takes effect in the load after the next temperature pass.
int resistor_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& r = *static_cast<ResistorInstance*>(header);
    switch (id) {
    case res_resistance:
        set_number_or_text(value, r.resistance, r.resistance_text, r.given, given_resistance);
        return err_none;
    case res_width:
        set_number_or_text(value, r.width, r.width_text, r.given, given_width);
        return err_none;
    case res_length:
        set_number_or_text(value, r.length, r.length_text, r.given, given_length);
        return err_none;
    case res_temp:
        set_number_or_text(value, r.temp, r.temp_text, r.given, given_temp, celsius_offset);
        return err_none;
    case res_sens_resist:
        r.sens_param = value->integer;
        return err_none;
    default:
        return err_bad_param;
    }
}

// Like the instance setter, this stores without deriving anything; the defaults and the instances
// that depend on the model follow in the temperature pass.
int resistor_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& m = *static_cast<ResistorModel*>(header);
    switch (id) {
    case res_model_tc1:
        set_number_or_text(value, m.tc1, m.tc1_text, m.given, given_tc1);
        break;
    case res_model_tc2:
        set_number_or_text(value, m.tc2, m.tc2_text, m.given, given_tc2);
        break;
    case res_model_rsh:
        set_number_or_text(value, m.rsh, m.rsh_text, m.given, given_rsh);
        break;
    case res_model_defw:
        set_number_or_text(value, m.defw, m.defw_text, m.given, given_defw);
        break;
    case res_model_narrow:
        set_number_or_text(value, m.narrow, m.narrow_text, m.given, given_narrow);
        break;
    case res_model_tnom:
        set_number_or_text(value, m.tnom, m.tnom_text, m.given, given_tnom, celsius_offset);
        break;
    // The word only marks the kind of model, so it is accepted and nothing is stored.
    case res_model_r:
        break;
    default:
        return err_bad_param;
    }
    return err_none;
}

// Reads back what the temperature pass left, so an instance without its own width reports the
// model's default width after that pass, and 0 before it.
int resistor_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                          ParamValue*) {
    auto& r = *static_cast<ResistorInstance*>(header);
    // Reads the solution when called, as R+ minus R-, so a positive current flows through the
    // resistor from R+ to R-.
    auto voltage = [&] {
        return solution_value(circuit, r.pos_node()) - solution_value(circuit, r.neg_node());
    };
    switch (id) {
    case res_resistance:
        value->real = r.resistance;
        return err_none;
    case res_width:
        value->real = r.width;
        return err_none;
    case res_length:
        value->real = r.length;
        return err_none;
    case res_conductance:
        value->real = r.conductance;
        return err_none;
    case res_temp:
        // Undoes the offset added on setting: 300.15 K is reported as 27.
        value->real = r.temp - celsius_offset;
        return err_none;
    case res_current:
        if (ac_analysis_running(circuit))
            return ac_current_unavailable(111, "Current and power not available for ac analysis",
                                          "RESask");
        value->real = voltage() * r.conductance;
        return err_none;
    case res_power:
        if (ac_analysis_running(circuit))
            return ac_current_unavailable(112, "Current and power not available for ac analysis",
                                          "RESask");
        // With 2 V across 1000 ohms, the conductance 0.001 gives 0.004 W. The sign of the voltage
        // drops out, so the power is negative only for a negative conductance.
        value->real = voltage() * voltage() * r.conductance;
        return err_none;
    case res_sens_dc:
    case res_sens_real:
    case res_sens_imag:
    case res_sens_mag:
    case res_sens_ph:
    case res_sens_cplx:
        return err_none;
    default:
        return err_bad_param;
    }
}

int resistor_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    auto& m = *static_cast<ResistorModel*>(header);
    switch (id) {
    case res_model_tc1:
        value->real = m.tc1;
        return err_none;
    case res_model_tc2:
        value->real = m.tc2;
        return err_none;
    case res_model_rsh:
        value->real = m.rsh;
        return err_none;
    case res_model_defw:
        value->real = m.defw;
        return err_none;
    case res_model_narrow:
        value->real = m.narrow;
        return err_none;
    case res_model_tnom:
        value->real = m.tnom - celsius_offset;
        return err_none;
    default:
        return err_bad_param;
    }
}

// Obtains the four elements that a conductance between two nodes touches. The pole-zero analysis
// uses the same function for its setup.
int resistor_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord*, int*) {
    const int error = for_each_instance<ResistorInstance>(models, [&](ResistorInstance& r) {
        const int p = r.pos_node(), n = r.neg_node();
        if (int error = matrix_element(matrix, p, p, r.pos_pos)) return error;
        if (int error = matrix_element(matrix, n, n, r.neg_neg)) return error;
        if (int error = matrix_element(matrix, p, n, r.pos_neg)) return error;
        return matrix_element(matrix, n, p, r.neg_pos);
    });
    // The caches still hold the element pointers from before this setup, and a load through them
    // would write to outdated places. The marking also happens after an error, since some
    // instances may already have new pointers.
    for (ModelHeader* model = models; model; model = model->next)
        static_cast<ResistorModel*>(model)->stamps.mark_stale();
    return error;
}

// Adds to the matrix elements instead of assigning, because other devices share them; the caller
// must have cleared the matrix. Nothing goes to the right-hand side. A 1000 ohm resistor adds
// 0.001 to both diagonal elements and takes 0.001 off the other two.
int resistor_load(ModelHeader* models, CircuitRecord*) {
    for (ModelHeader* model = models; model; model = model->next) {
        auto& m = *static_cast<ResistorModel*>(model);
        // The function given here turns an instance into its stamp when the cache has to be
        // rebuilt. Every value the loop below needs must be copied in it.
        const auto& stamps = m.stamps.get<ResistorInstance>(m, [](const ResistorInstance& r) {
            return ResistorStamp{r.conductance, r.pos_pos, r.neg_neg, r.pos_neg, r.neg_pos};
        });
        for (const ResistorStamp& r : stamps) {
            *r.pos_pos += r.conductance;
            *r.neg_neg += r.conductance;
            *r.pos_neg -= r.conductance;
            *r.neg_pos -= r.conductance;
        }
    }
    return 0;
}

// A conductance does not depend on frequency, so the complex frequency is ignored and the ordinary
// load serves.
int resistor_pz_load(ModelHeader* models, CircuitRecord* circuit, ComplexValue*) {
    return resistor_load(models, circuit);
}

// Evaluates every kept model formula; all are tried before the failure is reported.
bool model_formulas_evaluate(ResistorModel& m, CircuitRecord* circuit) {
    bool ok = true;
    auto evaluate = [&](const FormulaText& text, int id) {
        // A nonzero return means failure. Parameters without a text are skipped, which leaves
        // directly given numbers and earlier defaults as they are.
        if (text && model_param_set_formula(nullptr, text->c_str(), &m, circuit, id)) ok = false;
    };
    evaluate(m.tnom_text, res_model_tnom);
    evaluate(m.tc1_text, res_model_tc1);
    evaluate(m.tc2_text, res_model_tc2);
    evaluate(m.rsh_text, res_model_rsh);
    evaluate(m.defw_text, res_model_defw);
    evaluate(m.narrow_text, res_model_narrow);
    return ok;
}

// The instance counterpart of model_formulas_evaluate: a failing formula does not keep the
// remaining ones from being tried, but it makes the result false.
bool instance_formulas_evaluate(ResistorInstance& r, CircuitRecord* circuit) {
    bool ok = true;
    auto evaluate = [&](const FormulaText& text, int id) {
        if (text && instance_param_set_formula(nullptr, text->c_str(), &r, circuit, id)) ok = false;
    };
    evaluate(r.resistance_text, res_resistance);
    evaluate(r.length_text, res_length);
    evaluate(r.width_text, res_width);
    evaluate(r.temp_text, res_temp);
    return ok;
}

// The order matters: model formulas come first, then model defaults, then each instance's formulas
// and defaults, which use the model's values, and last the resistance and its correction. The
// first failure ends the whole pass.
int resistor_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<ResistorModel*>(header);
        if (!model_formulas_evaluate(m, circuit)) return err_model_params;
        // The defaults are filled in without setting their bits, so the next pass chooses them
        // afresh and follows a changed nominal temperature.
        if (!(m.given & given_tnom)) m.tnom = circuit->nominal_temp;
        if (!(m.given & given_rsh)) m.rsh = 0.0;
        if (!(m.given & given_defw)) m.defw = 1e-5;
        if (!(m.given & given_tc1)) m.tc1 = 0.0;
        if (!(m.given & given_tc2)) m.tc2 = 0.0;
        if (!(m.given & given_narrow)) m.narrow = 0.0;

        for (InstanceHeader* instance = m.instances; instance; instance = instance->next) {
            auto& r = *static_cast<ResistorInstance*>(instance);
            if (!instance_formulas_evaluate(r, circuit)) return err_instance_params;
            // An instance without its own temperature follows the circuit's at every pass.
            if (!(r.given & given_temp)) r.temp = circuit->temp;
            if (!(r.given & given_width)) r.width = m.defw;
            // Zero stands for a length that was not drawn; it rules out the sheet resistance
            // below.
            if (!(r.given & given_length)) r.length = 0.0;
            // A derived resistance does not set its bit either, so it is computed again at each
            // pass from the current sheet resistance and size.
            if (!(r.given & given_resistance)) {
                if ((m.given & given_rsh) && m.rsh != 0.0 && r.length != 0.0) {
                    // With a sheet resistance of 100, length 11e-6, width 2e-6 and narrowing 1e-6,
                    // this is 100 * 10e-6 / 1e-6 = 1000 ohms.
                    r.resistance = m.rsh * (r.length - m.narrow) / (r.width - m.narrow);
                } else {
                    // Only a warning: the run goes on with the substitute. It is repeated at every
                    // pass in which the resistance can be neither read nor derived.
                    device_report(severity_warning, "%s: resistance=0, set to 1000", r.name);
                    r.resistance = 1000.0;
                }
            }
            // Protects the divisions below. Besides a given zero, this catches a length equal to
            // the narrowing, for which the derived resistance is 0.
            if (r.resistance >= -1e-20 && r.resistance <= 1e-20) {
                device_report(severity_error, "%s: resistance is zero", r.name);
                return err_instance_params;
            }
            const double difference = r.temp - m.tnom;
            // With a difference of 50 K, tc1 = 0.004 and tc2 = 1e-5, the factor is 1 + 0.2 + 0.025
            // = 1.225, so 1000 ohms act as 1225.
            const double factor = 1.0 + m.tc1 * difference + m.tc2 * difference * difference;
            // The factor can vanish with ordinary numbers: tc1 = -0.02 at a difference of 50 K
            // gives 1 - 1 = 0. The uncorrected resistance is then used instead of dividing by
            // zero.
            if (factor >= -1e-20 && factor <= 1e-20) {
                device_report(severity_warning,
                              "%s: factor for temperature correction is zero, no temperature "
                              "correction",
                              r.name);
                r.conductance = 1.0 / r.resistance;
            } else {
                r.conductance = 1.0 / (r.resistance * factor);
            }
        }
        // The cached stamps hold copies of the former conductances; without this the load would go
        // on using them.
        m.stamps.mark_stale();
    }
    return err_none;
}

// Uses the temperature-corrected conductance, and each instance hands over its own noise state,
// which has to last from one call to the next.
int resistor_noise(int mode, int operation, ModelHeader* models, CircuitRecord* circuit,
                   void* noise_data, double* summed) {
    return for_each_instance<ResistorInstance>(models, [&](ResistorInstance& r) {
        return thermal_noise(mode, operation, circuit, noise_data, summed, r.name, r.pos_node(),
                             r.neg_node(), r.conductance, r.noise);
    });
}

// The device table refers to the record sizes by address, so they need to be variables.
int instance_size = record_size<ResistorInstance>;
int model_size = record_size<ResistorModel>;

} // namespace

// The same load serves DC, transient and AC, and the same setup serves the pole-zero analysis,
// because the stamp is one real conductance in all of them. A change to either function therefore
// affects every analysis.
DeviceTable resistor_table = {
    .name = "Resistor",
    .description = "Simple linear resistor",
    .card = {.letter = "R",
             .nodes = 2,
             .model = CardModelToken::optional,
             .leading_param = "resistance"},
    .model_words = {"r"},
    .element_prefix = "r",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .linear = true,
    .set_instance_param = resistor_set_instance,
    .set_model_param = resistor_set_model,
    .load = resistor_load,
    .setup = resistor_setup,
    .pz_setup = resistor_setup,
    .update_temperature = resistor_temperature,
    .ac_load = resistor_load,
    .destroy = model_list_free,
    .ask_instance = resistor_ask_instance,
    .ask_model = resistor_ask_model,
    .pz_load = resistor_pz_load,
    .noise = resistor_noise,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<ResistorInstance, InstanceHeader>,
    .model_new = record_new<ResistorModel, ModelHeader>,
};
