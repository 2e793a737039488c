// The straight piezoresistor: a resistor diffused into the top surface of a beam. The twelve end
// displacements of the beam give, through coefficients of the resistor's position and
// orientation, a fibre elongation s: the beam's strain there is s / Lb. Under the beam's
// uniaxial stress E s / Lb the resistance follows as R0 (1 + (k + E pi) s / Lb), pi the
// longitudinal or transverse coefficient and k the change of the resistor's shape: 1 + 2 nu
// for a resistor along the beam (longer, narrower, thinner), -1 for one across it (wider, its
// length and thickness shrinking alike). The electrical rows carry the conductance and their
// Newton coupling to the beam's displacement unknowns; nothing is loaded back onto the beam.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "simulator/core/device_stop.h"
#include "simulator/core/formula_setters.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"
#include "simulator/devices/mems/mech_support.h"

namespace {

constexpr double default_pi11 = 6.6e-11;
constexpr double default_pi12 = -1.1e-11;
constexpr double default_pi44 = 1.381e-9;
constexpr double default_resistivity = 0.078; // ohm m
constexpr double ohm_cm = 0.01;
constexpr int angle_element_scale = 1000;

enum PiezoParam : int {
    pr_t = 1,
    pr_w = 2,
    pr_l = 3,
    pr_melem = 4,
    pr_surf = 5,
    pr_posi = 6,
    pr_angle = 7,
    pr_res = 200,
    pr_v = 201,
    pr_model_flag = 100,
    pr_pi11 = 101,
    pr_pi12 = 102,
    pr_pi44 = 103,
    pr_pil = 104,
    pr_pit = 105,
    pr_resistivity = 106,
    pr_pangle = 107,
    pr_vangle = 108,
};

enum PiezoModelGiven : unsigned {
    given_pi11 = 0x1,
    given_pi12 = 0x2,
    given_pi44 = 0x4,
    given_pil = 0x8,
    given_pit = 0x10,
    given_resistivity = 0x20,
    given_pangle = 0x40,
    given_vangle = 0x80,
};

enum PiezoGiven : unsigned {
    given_t = 0x1,
    given_w = 0x2,
    given_l = 0x4,
    given_melem = 0x8,
    given_surf = 0x10,
    given_posi = 0x20,
    given_angle = 0x40,
};

template <size_t N> struct Values {
    std::array<double, N> value{};
    std::array<FormulaText, N> text;
};

struct PiezoModel : ModelHeader {
    double pi11 = 0.0;
    FormulaText pi11_text;
    double pi12 = 0.0;
    FormulaText pi12_text;
    double pi44 = 0.0;
    FormulaText pi44_text;
    double pil = 0.0;
    FormulaText pil_text;
    double pit = 0.0;
    FormulaText pit_text;
    double resistivity = 0.0; // ohm m
    FormulaText resistivity_text;
    Values<3> pangle; // degrees
    Values<3> vangle;
    unsigned given = 0;
};

struct PiezoInstance : InstanceHeader {
    std::string melem_name;
    InstanceHeader* melem = nullptr; // the beam, bound by setup
    int surface = 0;                 // 0: "+z"
    Values<2> position;              // x0 along the beam, y0 across it
    double angle = 0.0;
    FormulaText angle_text;
    double T = 0.0;
    FormulaText T_text;
    double W = 0.0;
    FormulaText W_text;
    double L = 0.0;
    FormulaText L_text;
    double resistance = 0.0;
    double v = 0.0;
    // The derivative of the current leaving enode1 with respect to the beam's twelve
    // displacement unknowns (global axes), from the last load.
    std::array<double, 12> coupling{};
    double conductance = 0.0;
    unsigned given = 0;
    // (enode1, enode1), (enode1, enode2), (enode1, k) for the 12 beam unknowns, then the same
    // for enode2: (enode2, enode1), (enode2, enode2), (enode2, k).
    std::array<double*, 28> handles{};
};

int terminal_count = 2;
// A piezoresistive coefficient (1/Pa): either sign, far beyond any crystal's 1e-9.
constexpr ParamDomain coefficient = domain::of(domain::range(-1e-6, 1e-6)).formulas();

const char* terminal_names[] = {"enode1", "enode2"};

ParamEntry instance_params[] = {
    {"t", pr_t, param_real | param_io, "thickness", domain::size.formulas()},
    {"w", pr_w, param_real | param_io, "width", domain::size.formulas()},
    {"l", pr_l, param_real | param_io, "length", domain::size.formulas()},
    {"melemName", pr_melem, param_instance | param_set, "name of the beam the resistor lies on"},
    {"surf", pr_surf, param_string | param_set, "surface"},
    {"posi", pr_posi, param_real | param_vector | param_io, "position on the beam", domain::of(domain::range(0.0, 1.0)).formulas().elements(2, 2)},
    {"angle", pr_angle, param_real | param_io, "orientation on the beam (degrees)", domain::angle.formulas()},
    {"res", pr_res, param_real | param_ask, "resistance"},
    {"v", pr_v, param_real | param_ask, "voltage"},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

ParamEntry model_params[] = {
    {"pr", pr_model_flag, param_flag | param_set, "piezoresistor model"},
    {"pi11", pr_pi11, param_real | param_io | param_redundant, "piezoresistive coefficient pi11", coefficient},
    {"pi12", pr_pi12, param_real | param_io | param_redundant, "piezoresistive coefficient pi12", coefficient},
    {"pi44", pr_pi44, param_real | param_io | param_redundant, "piezoresistive coefficient pi44", coefficient},
    {"pil", pr_pil, param_real | param_io, "longitudinal coefficient", coefficient},
    {"pit", pr_pit, param_real | param_io, "transverse coefficient", coefficient},
    {"resistivity", pr_resistivity, param_real | param_io, "resistivity (ohm cm)", domain::of(domain::range(0.0, 1e12, true, false, domain::smallest)).formulas()},
    {"pangle", pr_pangle, param_real | param_vector | param_io | param_redundant,
     "angles of the length to the crystal axes (degrees)", domain::angle.formulas().elements(3, 3)},
    {"vangle", pr_vangle, param_real | param_vector | param_io | param_redundant,
     "angles of the width to the crystal axes (degrees)", domain::angle.formulas().elements(3, 3)},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

double number_of(const ParamValue* value) {
    return (value->type & param_kind_mask) == param_integer ? value->integer : value->real;
}

// An N-value vector: one value with a selector, else the values (numbers or texts; the table's
// domain gives their count).
template <size_t N>
int values_set(Values<N>& values, const ParamValue* value, const ParamValue* selector) {
    int index = -1;
    if (selector_index(selector, &index)) {
        if (index < 0 || index >= static_cast<int>(N)) return err_param_value;
        values.value[static_cast<size_t>(index)] = number_of(value);
        return err_none;
    }
    if (!(value->type & param_vector)) return err_param_value;
    const int count = std::min(value->vector.count, static_cast<int>(N));
    const bool texts = mems_text_value(value);
    for (int i = 0; i < count; i++) {
        const size_t at = static_cast<size_t>(i);
        if (texts) {
            const char* text = value->vector.strings[i];
            values.text[at] = text && *text ? FormulaText(text) : FormulaText();
        } else {
            values.value[at] = (value->type & param_kind_mask) == param_integer
                                   ? value->vector.integers[i]
                                   : value->vector.reals[i];
        }
    }
    return err_none;
}

int pr_set_instance_param(int id, ParamValue* value, InstanceHeader* header, ParamValue* selector) {
    auto& resistor = *static_cast<PiezoInstance*>(header);
    switch (id) {
    case pr_t:
        number_or_text_set(value, resistor.T, resistor.T_text, resistor.given, given_t);
        return err_none;
    case pr_w:
        number_or_text_set(value, resistor.W, resistor.W_text, resistor.given, given_w);
        return err_none;
    case pr_l:
        number_or_text_set(value, resistor.L, resistor.L_text, resistor.given, given_l);
        return err_none;
    case pr_angle:
        number_or_text_set(value, resistor.angle, resistor.angle_text, resistor.given, given_angle);
        return err_none;
    case pr_melem:
        resistor.melem_name = value->string ? value->string : "";
        resistor.given |= given_melem;
        return err_none;
    case pr_surf:
        if (!mems_text_value(value) || !value->string || std::string(value->string) != "+z") {
            mems_report(severity_error, "%s: invalid value of \"SURF\"", resistor.name);
            return err_param_value;
        }
        resistor.surface = 0;
        resistor.given |= given_surf;
        return err_none;
    case pr_posi:
        if (int error = values_set(resistor.position, value, selector)) return error;
        resistor.given |= given_posi;
        return err_none;
    default:
        return err_bad_param;
    }
}

int pr_set_model_param(int id, ParamValue* value, ModelHeader* header) {
    auto& model = *static_cast<PiezoModel*>(header);
    switch (id) {
    case pr_model_flag:
        return err_none;
    case pr_pi11:
        number_or_text_set(value, model.pi11, model.pi11_text, model.given, given_pi11);
        return err_none;
    case pr_pi12:
        number_or_text_set(value, model.pi12, model.pi12_text, model.given, given_pi12);
        return err_none;
    case pr_pi44:
        number_or_text_set(value, model.pi44, model.pi44_text, model.given, given_pi44);
        return err_none;
    case pr_pil:
        number_or_text_set(value, model.pil, model.pil_text, model.given, given_pil);
        return err_none;
    case pr_pit:
        number_or_text_set(value, model.pit, model.pit_text, model.given, given_pit);
        return err_none;
    case pr_resistivity:
        // Given in ohm cm, kept in ohm m; a formula's value comes back through here as well.
        number_or_text_set(value, model.resistivity, model.resistivity_text, model.given,
                           given_resistivity);
        if (!mems_text_value(value)) model.resistivity *= ohm_cm;
        return err_none;
    default:
        break;
    }
    if (id == pr_pangle || id == pr_vangle) {
        if (int error = values_set(id == pr_pangle ? model.pangle : model.vangle, value, nullptr))
            return error;
        model.given |= id == pr_pangle ? given_pangle : given_vangle;
        return err_none;
    }
    // The model setter has no selector, so a formula of one angle comes back under the id of
    // its vector times angle_element_scale, plus the index.
    const int vector_id = id / angle_element_scale, index = id % angle_element_scale;
    if ((vector_id == pr_pangle || vector_id == pr_vangle) && index < 3) {
        if (int refused = param_element_check(*device_array[model.type], vector_id, index,
                                              model.name, value))
            return refused;
        Values<3>& angles = vector_id == pr_pangle ? model.pangle : model.vangle;
        angles.value[static_cast<size_t>(index)] = number_of(value);
        return err_none;
    }
    return err_bad_param;
}

int answer(ParamValue* value, double number) {
    value->type = param_real;
    value->real = number;
    return err_none;
}

int model_ask(const PiezoModel& model, int id, ParamValue* value, const ParamValue* selector) {
    switch (id) {
    case pr_pi11:
        return answer(value, model.pi11);
    case pr_pi12:
        return answer(value, model.pi12);
    case pr_pi44:
        return answer(value, model.pi44);
    case pr_pil:
        return answer(value, model.pil);
    case pr_pit:
        return answer(value, model.pit);
    case pr_resistivity:
        return answer(value, model.resistivity);
    case pr_pangle:
    case pr_vangle: {
        int index = -1;
        if (!selector_index(selector, &index) || index < 0 || index > 2) return err_bad_param;
        const Values<3>& angles = id == pr_pangle ? model.pangle : model.vangle;
        return answer(value, angles.value[static_cast<size_t>(index)]);
    }
    default:
        return err_bad_param;
    }
}

int pr_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    return model_ask(*static_cast<PiezoModel*>(header), id, value, nullptr);
}

int pr_ask_instance(CircuitRecord*, InstanceHeader* header, int id, ParamValue* value,
                    ParamValue* selector) {
    const auto& resistor = *static_cast<PiezoInstance*>(header);
    switch (id) {
    case pr_t:
        return answer(value, resistor.T);
    case pr_w:
        return answer(value, resistor.W);
    case pr_l:
        return answer(value, resistor.L);
    case pr_posi: {
        int index = -1;
        if (!selector_index(selector, &index) || index < 0 || index > 1) return err_bad_param;
        return answer(value, resistor.position.value[static_cast<size_t>(index)]);
    }
    case pr_angle:
        return answer(value, resistor.angle);
    case pr_res:
        return answer(value, resistor.resistance);
    case pr_v:
        return answer(value, resistor.v);
    default:
        return model_ask(*static_cast<const PiezoModel*>(resistor.model), id, value, selector);
    }
}

// The instance of that name among the straight beams, by its text.
InstanceHeader* beam_named(CircuitRecord* circuit, const std::string& name) {
    const int type = device_type_index("Beam");
    if (type < 0 || name.empty()) return nullptr;
    for (ModelHeader* model = circuit->models[static_cast<size_t>(type)]; model;
         model = model->next)
        for (InstanceHeader* instance = model->instances; instance; instance = instance->next)
            if (instance->name && name == instance->name) return instance;
    return nullptr;
}

int pr_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int*) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<PiezoModel*>(header);
        if (!(model.given & given_pi11)) model.pi11 = default_pi11;
        if (!(model.given & given_pi12)) model.pi12 = default_pi12;
        if (!(model.given & given_pi44)) model.pi44 = default_pi44;
        if (!(model.given & given_resistivity)) model.resistivity = default_resistivity;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& resistor = *static_cast<PiezoInstance*>(instance);
            resistor.melem = beam_named(circuit, resistor.melem_name);
            BeamBody beam;
            if (!resistor.melem || !beam_body(resistor.melem, &beam)) {
                resistor.melem = nullptr;
                const std::string what =
                    resistor.melem_name + " does not exist or is not BEAM element";
                return device_stop(circuit, &resistor, "setup", "error: " + what + "\n",
                                   std::string(resistor.name ? resistor.name : "") + ": " + what,
                                   err_no_device);
            }
            const int e1 = resistor.terminal[0], e2 = resistor.terminal[1];
            size_t at = 0;
            for (int row : {e1, e2}) {
                resistor.handles[at++] = sparse_element_address(matrix, row, e1);
                resistor.handles[at++] = sparse_element_address(matrix, row, e2);
                for (int k = 0; k < 12; k++)
                    resistor.handles[at++] = sparse_element_address(
                        matrix, row, beam.terminals[k / 6].disp[static_cast<size_t>(k % 6)]);
            }
            for (double* handle : resistor.handles)
                if (!handle) return err_no_memory;
        }
    }
    return err_none;
}

bool model_formulas(PiezoModel& model, CircuitRecord* circuit) {
    bool ok = true;
    auto evaluate = [&](const FormulaText& text, int id) {
        if (!model_text_evaluate(text, &model, circuit, id)) ok = false;
    };
    evaluate(model.pi11_text, pr_pi11);
    evaluate(model.pi12_text, pr_pi12);
    evaluate(model.pi44_text, pr_pi44);
    evaluate(model.pil_text, pr_pil);
    evaluate(model.pit_text, pr_pit);
    evaluate(model.resistivity_text, pr_resistivity);
    for (int i = 0; i < 3; i++)
        evaluate(model.pangle.text[static_cast<size_t>(i)], pr_pangle * angle_element_scale + i);
    for (int i = 0; i < 3; i++)
        evaluate(model.vangle.text[static_cast<size_t>(i)], pr_vangle * angle_element_scale + i);
    return ok;
}

// The direction cosines of three angles to the crystal axes; false after a message naming the
// model when they are not those of a direction.
bool direction_cosines(const PiezoModel& model, const Values<3>& angles, const char* keyword,
                       double cosines[3]) {
    double ignored, sum = 0.0;
    for (size_t i = 0; i < 3; i++) {
        sin_cos_deg(angles.value[i], &ignored, &cosines[i]);
        sum += cosines[i] * cosines[i];
    }
    // Angles typed to four decimals ([111] is 54.7356 degrees to each axis) miss a unit vector
    // by some 1e-6.
    if (std::fabs(sum - 1.0) <= 1e-4) return true;
    char text[200];
    std::snprintf(text, sizeof text,
                  "%%s: \"%s\" = (%g,%g,%g) gives no direction: the squares of the cosines of its "
                  "angles sum to %.10g, not 1",
                  keyword, angles.value[0], angles.value[1], angles.value[2], sum);
    mems_report(severity_error, text, model.name);
    return false;
}

// The longitudinal and transverse coefficients from the cubic ones and the directions of the
// resistor's length and width to the crystal axes. The resistor lies in a (001) surface: without
// angles its length runs along [110], and a direction that is not given is the one turned by
// 90 degrees in that surface from the other. False after a message.
bool derive_coefficients(PiezoModel& model) {
    if ((model.given & given_pil) && (model.given & given_pit)) return true;
    double l[3] = {M_SQRT1_2, M_SQRT1_2, 0.0}, t[3] = {M_SQRT1_2, -M_SQRT1_2, 0.0};
    const bool length_given = model.given & given_pangle, width_given = model.given & given_vangle;
    if (length_given && !direction_cosines(model, model.pangle, "PANGLE", l)) return false;
    if (width_given && !direction_cosines(model, model.vangle, "VANGLE", t)) return false;
    // The width runs across the length: two directions at another angle are no resistor.
    if (const double cosine = l[0] * t[0] + l[1] * t[1] + l[2] * t[2];
        length_given && width_given && !(std::fabs(cosine) <= 1e-6)) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "%%s: \"PANGLE\" and \"VANGLE\" are not perpendicular: the cosine "
                      "between them is %g",
                      cosine);
        mems_report(severity_error, text, model.name);
        return false;
    }
    // Only the squares of the cosines enter: which way the turn goes does not matter.
    auto turned = [](const double from[3], double to[3]) {
        const double in_plane = std::hypot(from[0], from[1]);
        to[0] = in_plane > 0.0 ? from[1] / in_plane : 1.0;
        to[1] = in_plane > 0.0 ? -from[0] / in_plane : 0.0;
        to[2] = 0.0;
    };
    if (length_given && !width_given) turned(l, t);
    if (width_given && !length_given) turned(t, l);
    const double h = model.pi11 - model.pi12 - model.pi44;
    const double l1 = l[0] * l[0], l2 = l[1] * l[1], l3 = l[2] * l[2];
    if (!(model.given & given_pil))
        model.pil = model.pi11 - 2.0 * h * (l1 * l2 + l2 * l3 + l3 * l1);
    if (!(model.given & given_pit))
        model.pit = model.pi12 + h * (l1 * t[0] * t[0] + l2 * t[1] * t[1] + l3 * t[2] * t[2]);
    return true;
}

bool instance_formulas(PiezoInstance& resistor, CircuitRecord* circuit) {
    bool ok = true;
    auto evaluate = [&](const FormulaText& text, int id, int index) {
        if (!instance_text_evaluate(text, &resistor, circuit, id, index)) ok = false;
    };
    evaluate(resistor.T_text, pr_t, -1);
    evaluate(resistor.W_text, pr_w, -1);
    evaluate(resistor.L_text, pr_l, -1);
    evaluate(resistor.angle_text, pr_angle, -1);
    evaluate(resistor.position.text[0], pr_posi, 0);
    evaluate(resistor.position.text[1], pr_posi, 1);
    return ok;
}

bool instance_checks(const PiezoInstance& resistor) {
    bool ok = true;
    auto fail = [&](const char* message) {
        mems_report(severity_error, message, resistor.name);
        ok = false;
    };
    BeamBody beam;
    const bool found = resistor.melem != nullptr;
    if (!found)
        fail("%s: failed to get the mechanical element");
    else if (!beam_body(resistor.melem, &beam))
        fail("%s: invalid type of mechanical element");
    // A resistor without length, width or thickness has no resistance to compute.
    const std::pair<unsigned, const char*> sizes[] = {
        {given_t, "%s: failed to parse \"T\""},
        {given_w, "%s: failed to parse \"W\""},
        {given_l, "%s: failed to parse \"L\""},
    };
    for (const auto& [bit, missing] : sizes)
        if (!(resistor.given & bit)) fail(missing);
    if (!(resistor.given & given_melem) || resistor.melem_name.empty())
        fail("%s: failed to parse the name of mechanical element");
    const double x0 = resistor.position.value[0], y0 = resistor.position.value[1];
    if (ok && (beam.l - resistor.L < x0 || y0 > beam.w - resistor.W)) fail("%s: invalid position");
    if (!(std::fabs(resistor.angle) <= 1e-20 || std::fabs(resistor.angle - 90.0) <= 1e-20)) {
        char text[96];
        std::snprintf(text, sizeof text, "%%s: \"ANGLE\" = %g must be 0 or 90 in this version",
                      resistor.angle);
        fail(text);
    }
    return ok;
}

int pr_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<PiezoModel*>(header);
        if (!model_formulas(model, circuit)) return err_model_params;
        if (!derive_coefficients(model)) return err_param_value;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& resistor = *static_cast<PiezoInstance*>(instance);
            if (!instance_formulas(resistor, circuit)) return err_instance_params;
            if (!instance_checks(resistor)) return err_param_value;
        }
    }
    return err_none;
}

// The elongation coefficients of beam node 1 (c[0..5]) and node 2 (c[6..11]) in local axes, and
// the relative change of resistance per unit elongation, (k + E pi) / Lb.
void elongation_coefficients(const PiezoInstance& resistor, const PiezoModel& model,
                             const BeamBody& beam, double c[12], double* gauge) {
    const double Lb = beam.l, Wb = beam.w, Tb = beam.t;
    const double x0 = resistor.position.value[0], y0 = resistor.position.value[1];
    const double L = resistor.L, W = resistor.W, T = resistor.T;
    const double zeta = (Tb - T) / Lb;
    if (std::fabs(resistor.angle) <= 1e-10) {
        const double kappa = (W + 2.0 * y0 - Wb) / Lb;
        const double tau = 3.0 * (Lb - 2.0 * x0 - L) / Lb;
        const double u1 = 2.0 * Lb - 3.0 * x0 - 1.5 * L, u2 = Lb - 3.0 * x0 - 1.5 * L;
        const double first[6] = {-1.0, kappa * tau, zeta * tau, 0.0, -zeta * u1, kappa * u1};
        const double second[6] = {1.0, -kappa * tau, -zeta * tau, 0.0, -zeta * u2, kappa * u2};
        std::copy(first, first + 6, c);
        std::copy(second, second + 6, c + 6);
        *gauge = (1.0 + 2.0 * beam.poisson + beam.young * model.pil) / Lb;
    } else {
        // The centre across the beam, like kappa's, is taken from the beam's middle line.
        const double xc = x0 + W / 2.0, yc = y0 + L / 2.0 - Wb / 2.0;
        const double o = (2.0 * xc - Lb) * 6.0 * yc / (Lb * Lb);
        const double q = 3.0 * zeta * (2.0 * xc - Lb) / Lb;
        const double first[6] = {-1.0,
                                 -o,
                                 -q,
                                 0.0,
                                 zeta * (3.0 * xc - 2.0 * Lb),
                                 -2.0 * yc * (3.0 * xc - 2.0 * Lb) / Lb};
        const double second[6] = {
            1.0, o, q, 0.0, zeta * (3.0 * xc - Lb), -2.0 * yc * (3.0 * xc - Lb) / Lb};
        std::copy(first, first + 6, c);
        std::copy(second, second + 6, c + 6);
        *gauge = (beam.young * model.pit - 1.0) / Lb;
    }
}

void conductance_stamp(PiezoInstance& resistor) {
    const double G = resistor.conductance;
    *resistor.handles[0] += G;
    *resistor.handles[1] -= G;
    *resistor.handles[14] -= G;
    *resistor.handles[15] += G;
    for (size_t k = 0; k < 12; k++) {
        *resistor.handles[2 + k] += resistor.coupling[k];
        *resistor.handles[16 + k] -= resistor.coupling[k];
    }
}

int pr_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        const auto& model = *static_cast<PiezoModel*>(header);
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& resistor = *static_cast<PiezoInstance*>(instance);
            BeamBody beam;
            if (!resistor.melem || !beam_body(resistor.melem, &beam)) continue;
            double x[12], d[12];
            for (int k = 0; k < 12; k++)
                x[k] = circuit->rhs_old[static_cast<size_t>(
                    beam.terminals[k / 6].disp[static_cast<size_t>(k % 6)])];
            for (int part = 0; part < 12; part += 3)
                for (int i = 0; i < 3; i++)
                    d[part + i] = beam.R[3 * i] * x[part] + beam.R[3 * i + 1] * x[part + 1] +
                                  beam.R[3 * i + 2] * x[part + 2];
            const int e1 = resistor.terminal[0], e2 = resistor.terminal[1];
            const double v = circuit->rhs_old[static_cast<size_t>(e1)] -
                             circuit->rhs_old[static_cast<size_t>(e2)];
            resistor.v = v;

            double c[12], gauge = 0.0;
            elongation_coefficients(resistor, model, beam, c, &gauge);
            double s = 0.0;
            for (int k = 0; k < 12; k++)
                s += c[k] * d[k];
            const double R0 = model.resistivity * resistor.L / (resistor.W * resistor.T);
            const double relative = 1.0 + gauge * s;
            resistor.resistance = R0 * relative;
            const bool conducting = std::isfinite(R0) && R0 > 0.0 && relative != 0.0;
            resistor.conductance = conducting ? 1.0 / resistor.resistance : 0.0;
            // dI/dx = -(v / R^2) dR/dx with dR/dx = R0 gauge c: the coefficients of the
            // current leaving enode1, turned into global axes.
            const double scale = conducting ? v * gauge / (R0 * relative * relative) : 0.0;
            double shift = 0.0;
            for (int part = 0; part < 12; part += 3)
                for (int j = 0; j < 3; j++) {
                    double global = 0.0;
                    for (int k = 0; k < 3; k++)
                        global += c[part + k] * beam.R[3 * k + j];
                    resistor.coupling[static_cast<size_t>(part + j)] = -scale * global;
                    shift += -scale * global * x[part + j];
                }
            conductance_stamp(resistor);
            circuit->rhs[static_cast<size_t>(e1)] += shift;
            circuit->rhs[static_cast<size_t>(e2)] -= shift;
        }
    }
    return err_none;
}

int pr_ac_load(ModelHeader* models, CircuitRecord*) {
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* instance = header->instances; instance; instance = instance->next) {
            auto& resistor = *static_cast<PiezoInstance*>(instance);
            if (resistor.melem) conductance_stamp(resistor);
        }
    return err_none;
}

int instance_size = record_size<PiezoInstance>;
int model_size = record_size<PiezoModel>;

} // namespace

DeviceTable piezoresistor_table = {
    .name = "Piezoresistor",
    .description = "straight piezoresistor",
    .card = {.letter = "_P",
             .nodes = -1,
             .model = CardModelToken::optional,
             .leading_warning = "Piezoresistor has no unlabeled number - ignored"},
    .model_words = {"pr"},
    .element_prefix = "_p",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = pr_set_instance_param,
    .set_model_param = pr_set_model_param,
    .load = pr_load,
    .setup = pr_setup,
    .pz_setup = pr_setup,
    .update_temperature = pr_temperature,
    .ac_load = pr_ac_load,
    .ask_instance = pr_ask_instance,
    .ask_model = pr_ask_model,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<PiezoInstance, InstanceHeader>,
    .model_new = record_new<PiezoModel, ModelHeader>,
};
