// The angular velocity source: puts every rigid plate of the circuit into a frame turning about
// a fixed axis at a rate that follows a source waveform, adding the Coriolis coupling
// 2 m (omega x velocity) through each plate's own matrix elements.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "simulator/core/formula_setters.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/mems/psource_waveform.h"
#include "simulator/devices/mems/rplate.h"
#include "simulator/devices/waveform_domains.h"

namespace {

constexpr double pi = 3.141592653589793;

// These ids must stay clear of the waveform ids in the table below (1 to 9, 16 and 17), because
// the set and ask switches hand whatever they do not match to the waveform functions.
enum AVsourceParam : int {
    avsource_phi = 22,
    avsource_theta = 23,
    avsource_origin = 24,
};

struct AVsourceModel : ModelHeader {};

// Joins the header and the waveform data in one record, so the same object goes to the device
// lists and to the waveform functions. Each angle and origin component is a pair of number and
// formula text; the temperature pass evaluates the texts before the numbers are used.
struct AVsourceInstance : InstanceHeader, SourceWaveform {
    double phi = 0.0; // degrees, polar angle of the axis from z
    FormulaText phi_text;
    double theta = 0.0; // degrees, azimuth of the axis from x towards y
    FormulaText theta_text;
    // Unit vector derived from phi and theta in avsource_temperature. The load reads this and not
    // the angles, so a changed angle takes effect with the next temperature pass.
    double axis[3] = {};
    std::array<double, 3> origin{}; // a point of the axis; kept and answered, not used
    std::array<FormulaText, 3> origin_text;
};

// The source has no nodes: it acts through matrix elements that belong to the plates.
int terminal_count = 0;

// "sine" and "sin" share id 6 and so reach the same code; they differ in their flags, param_set
// against param_io.
ParamEntry instance_params[] = {
    {"phi", avsource_phi, param_real | param_io | param_redundant, "polar angle of the axis (degrees)", domain::angle.formulas()},
    {"theta", avsource_theta, param_real | param_io | param_redundant, "azimuth of the axis (degrees)", domain::angle.formulas()},
    {"origin", avsource_origin, param_real | param_vector | param_io | param_redundant, "a point of the axis", domain::any.formulas().elements(3, 3)},
    {"dc", 1, param_real | param_io | param_principal, "DC angular velocity", domain::any.formulas()},
    {"acmag", 2, param_real | param_io | param_principal | param_ac_phase, "AC magnitude", domain::any.formulas()},
    {"acphase", 3, param_real | param_io | param_ac_phase, "AC phase (degrees)", domain::any.formulas()},
    {"ac", 4, param_real | param_vector | param_set, "AC magnitude and phase", waveform_domain::phasor.formulas()},
    {"pulse", 5, param_real | param_vector | param_io, "pulse description", waveform_domain::pulse.formulas()},
    {"sine", 6, param_real | param_vector | param_set, "sinusoidal description", waveform_domain::sine.formulas()},
    {"sin", 6, param_real | param_vector | param_io, "sinusoidal description", waveform_domain::sine.formulas()},
    {"exp", 7, param_real | param_vector | param_io, "exponential description", waveform_domain::exp.formulas()},
    {"pwl", 8, param_real | param_vector | param_io, "piecewise linear description", waveform_domain::pwl.formulas()},
    {"sffm", 9, param_real | param_vector | param_io, "single frequency FM description", waveform_domain::sffm.formulas()},
    {"distof1", 16, param_real | param_vector | param_set, "distortion magnitude and phase at f1", waveform_domain::phasor.formulas()},
    {"distof2", 17, param_real | param_vector | param_set, "distortion magnitude and phase at f2", waveform_domain::phasor.formulas()},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

ParamEntry model_params[] = {
    {"avsrc", 100, param_flag | param_set, "angular velocity source model"},
};
int model_param_count = 1;

// Reads a scalar whichever way it was typed, so that an integer such as 3 on the card is not read
// through the real member.
double number_of(const ParamValue* value) {
    return (value->type & param_kind_mask) == param_integer ? value->integer : value->real;
}

// Two ways in: with a selector one component is written as a number, without one the value must be
// a vector of numbers or of formula texts.
int origin_set(AVsourceInstance& source, const ParamValue* value, const ParamValue* selector) {
    int index = -1;
    if (selector_index(selector, &index)) {
        if (index < 0 || index > 2) return err_param_value;
        source.origin[static_cast<size_t>(index)] = number_of(value);
        return err_none;
    }
    if (!(value->type & param_vector)) return err_param_value;
    // Entries past the third are dropped. A shorter list of numbers leaves the remaining
    // components as they were.
    const int count = std::min(value->vector.count, 3);
    const bool texts = mems_text_value(value);
    // All three texts are cleared first, so that a shorter list leaves no old formula behind:
    // after three texts, a new list of two would otherwise still have the third evaluated.
    if (texts) source.origin_text.fill(FormulaText());
    for (int i = 0; i < count; i++) {
        const size_t at = static_cast<size_t>(i);
        if (texts) {
            const char* text = value->vector.strings[i];
            // A null or empty string gives an empty formula, which leaves that component to its
            // number.
            source.origin_text[at] = text && *text ? FormulaText(text) : FormulaText();
        } else {
            source.origin[at] = (value->type & param_kind_mask) == param_integer
                                    ? value->vector.integers[i]
                                    : value->vector.reals[i];
        }
    }
    return err_none;
}

int avsource_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue* selector) {
    auto& source = *static_cast<AVsourceInstance*>(header);
    // number_or_text_set wants a word to record given bits in. Zero is a usable default for both
    // angles, so nothing needs recording: the mask is 0 and the word is thrown away.
    unsigned ignored = 0;
    switch (id) {
    case avsource_phi:
        number_or_text_set(value, source.phi, source.phi_text, ignored, 0);
        return err_none;
    case avsource_theta:
        number_or_text_set(value, source.theta, source.theta_text, ignored, 0);
        return err_none;
    case avsource_origin:
        return origin_set(source, value, selector);
    default:
        return source_waveform_set(source, body_source_waveform_ids, id, value, selector);
    }
}

int avsource_ask(CircuitRecord*, InstanceHeader* header, int id, ParamValue* value,
                 ParamValue* selector) {
    const auto& source = *static_cast<AVsourceInstance*>(header);
    value->type = param_real;
    switch (id) {
    case avsource_phi:
        value->real = source.phi;
        return err_none;
    case avsource_theta:
        value->real = source.theta;
        return err_none;
    case avsource_origin: {
        int index = -1;
        // Unlike setting, asking needs a selector, since the answer is a single real number; index
        // 0, 1 or 2 picks x, y or z.
        if (!selector_index(selector, &index) || index < 0 || index > 2) return err_bad_param;
        value->real = source.origin[static_cast<size_t>(index)];
        return err_none;
    }
    default:
        return source_waveform_ask(source, id, value, selector);
    }
}

// Prepares each source for loading in a fixed order: waveform defaults, then formulas, then the
// axis. The axis has to come last because the formulas may supply phi and theta.
int avsource_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<AVsourceInstance*>(header);
            waveform_defaults(source, source.name);
            // A failure is remembered, not returned at once, so the source's other formulas are
            // still tried before the pass stops. Among the origin components the first failure
            // ends the loop.
            bool ok = true;
            auto evaluate = [&](const FormulaText& text, int id, int index) {
                if (instance_text_evaluate(text, &source, circuit, id, index)) return true;
                ok = false;
                return false;
            };
            // Index -1 stands for a scalar parameter; the origin components below pass their own
            // index instead.
            evaluate(source.phi_text, avsource_phi, -1);
            evaluate(source.theta_text, avsource_theta, -1);
            for (int i = 0; i < 3; i++)
                if (!evaluate(source.origin_text[static_cast<size_t>(i)], avsource_origin, i))
                    break;
            if (!source_waveform_formulas(source, body_source_waveform_ids, &source, circuit))
                ok = false;
            if (!ok) return err_instance_params;
            // Spherical angles to a unit vector, with degrees turned into radians first. phi = 90
            // and theta = 0 give (1, 0, 0), phi = 90 and theta = 90 give (0, 1, 0), and phi = 0
            // gives (0, 0, 1) whatever theta is.
            const double phi = source.phi * pi / 180.0, theta = source.theta * pi / 180.0;
            source.axis[0] = std::sin(phi) * std::cos(theta);
            source.axis[1] = std::sin(phi) * std::sin(theta);
            source.axis[2] = std::cos(phi);
        }
    return err_none;
}

// Finds the plate device by its name in the device array, so no fixed type number is assumed.
// Empty slots are skipped, and -1 means that no such device is registered.
int rplate_type() {
    for (int type = 0; type < device_type_count; type++)
        if (device_array[type] && std::strcmp(device_array[type]->name, "RPlate") == 0) return type;
    return -1;
}

// Each source visits every plate in the circuit, not just some it was connected to. Contributions
// are added to the elements, so the effects of several sources sum up.
int avsource_load(ModelHeader* models, CircuitRecord* circuit) {
    const int type = rplate_type();
    // Without the plate device there is nothing to turn, which is no error.
    if (type < 0) return err_none;
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<AVsourceInstance*>(header);
            // One rate per source and load, taken from the waveform before the plates are visited,
            // so that all plates see the same rotation.
            const double omega = waveform_value(source, circuit);
            const double* d = source.axis;
            for (ModelHeader* plates = circuit->models[static_cast<size_t>(type)]; plates;
                 plates = plates->next)
                for (InstanceHeader* instance = plates->instances; instance;
                     instance = instance->next) {
                    // The record's real type is checked and not assumed from the type number; a
                    // null result skips the instance.
                    auto* plate = dynamic_cast<RPlateInstance*>(instance);
                    if (!plate) continue;
                    // The common factor 2 m omega. A plate of 1e-9 kg at 100 rad/s gives a = 2e-7.
                    const double a = 2.0 * plate->mass * omega;
                    // (x, y), (x, z), (y, x), (y, z), (z, x), (z, y); the diagonal stays.
                    const double coupling[3][3] = {
                        {0.0, -a * d[2], a * d[1]},
                        {a * d[2], 0.0, -a * d[0]},
                        {-a * d[1], a * d[0], 0.0},
                    };
                    for (int i = 0; i < 3; i++)
                        for (int k = 0; k < 3; k++)
                            if (double* handle = plate->block(block_t_vt, i, k); handle && i != k)
                                *handle += coupling[i][k];
                }
        }
    return err_none;
}

int avsource_ac_load(ModelHeader*, CircuitRecord*) {
    return err_none;
}

int instance_size = record_size<AVsourceInstance>;
int model_size = record_size<AVsourceModel>;

} // namespace

// There is no setup entry: the source allocates no matrix elements and writes through the handles
// the plates hold.
DeviceTable avsource_table = {
    .name = "AVsource",
    .description = "angular velocity source",
    .card = {.letter = "_O", .leading_param = "dc"},
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = avsource_set_instance,
    .load = avsource_load,
    .update_temperature = avsource_temperature,
    .ac_load = avsource_ac_load,
    .ask_instance = avsource_ask,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<AVsourceInstance, InstanceHeader>,
    .model_new = record_new<AVsourceModel, ModelHeader>,
};
