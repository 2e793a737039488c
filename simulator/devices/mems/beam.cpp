// The straight two-node beam: rectangular or trapezoidal section, orientation from Euler angles,
// elasticity from Young's modulus or from the cubic constants along crystal directions, linear
// or large-deflection stiffness, consistent mass, gas-film or user damping, and the AC form of
// all of these. The element matrices that do not change between loads are kept in global axes
// from the temperature pass on.
#include <array>
#include <cmath>
#include <cstdio>

#include "simulator/core/formula_setters.h"
#include "simulator/core/integration.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/mems/beam_kernel.h"

namespace {

// These three defaults stand in while the model gives no value: the elastic ones when an instance
// is precomputed or the model is asked, the density at setup and again at precompute.
constexpr double default_young = 1.69e11;
constexpr double default_poisson = 0.3;
constexpr double default_density = 2330.0;
// Slots per beam: 12 for each terminal's kinematic rows (offsets 0 to 23), then 12 for each
// terminal's velocity integration (offsets 24 to 47). beam_load relies on these offsets, so they
// and this number must change together.
constexpr int beam_states = 48;

// Bits of BeamModel::given. They tell a value written by the user from an untouched zero, which
// decides between default, crystal and plain elasticity.
enum BeamModelGiven : unsigned {
    given_density = 0x1,
    given_young = 0x2,
    given_poisson = 0x4,
    given_c11 = 0x8,
    given_c12 = 0x10,
    given_c44 = 0x20,
};

// Bits of BeamInstance::given. T, W and L are required; the others switch behaviour, such as the
// film gaps, user damping, or a torsion constant that is not to be computed.
enum BeamGiven : unsigned {
    given_t = 0x1,
    given_w = 0x2,
    given_l = 0x4,
    given_airgap = 0x8,
    given_euler = 0x10,
    given_sidewall = 0x20,
    given_torsion = 0x40,
    given_rf = 0x80,
    given_kf = 0x100,
    given_ldirec = 0x200,
    given_wdirec = 0x400,
};

// Instance and model parameters share one number space without overlap, since beam_ask_instance
// passes an id it does not know on to beam_ask_model.
enum BeamParam : int {
    beam_t = 1,
    beam_w = 2,
    beam_l = 3,
    beam_airgap = 4,
    beam_euler = 5,
    beam_node = 6,
    beam_node_v = 7,
    beam_sidewall = 8,
    beam_torsion = 9,
    beam_rf = 10,
    beam_kf = 11,
    beam_iy = 12,
    beam_iz = 13,
    beam_wdirec = 14,
    beam_ldirec = 15,
    beam_tension = 201,
    beam_model_flag = 100,
    beam_young = 101,
    beam_density = 102,
    beam_poisson = 103,
    beam_viscos = 104,
    beam_slefactor = 105,
    beam_type = 106,
    beam_c11 = 107,
    beam_c12 = 108,
    beam_c44 = 109,
    beam_meanpath = 110,
    beam_pressure = 111,
    beam_sqfactor = 112,
    beam_sqc1 = 113,
    beam_sqc2 = 114,
    beam_gasdensity = 117,
};

// Position matters in both lists: an entry is the parameter id for the gas property or damping
// factor in that slot. -1 marks a factor that has no parameter in this device.
constexpr int gas_ids[4] = {beam_viscos, beam_meanpath, beam_pressure, beam_gasdensity};
constexpr int factor_ids[6] = {-1, beam_slefactor, beam_sqfactor, beam_sqc1, beam_sqc2, -1};

// Material and gas data shared by the model's beams. Numbers are paired with formula texts, which
// beam_temperature evaluates before it precomputes the beams.
struct BeamModel : ModelHeader {
    int kind = 0; // 0 linear, 1 nonlinear
    double density = 0.0;
    FormulaText density_text;
    double young = 0.0;
    FormulaText young_text;
    double poisson = 0.0;
    FormulaText poisson_text;
    double c11 = 0.0;
    FormulaText c11_text;
    double c12 = 0.0;
    FormulaText c12_text;
    double c44 = 0.0;
    FormulaText c44_text;
    GasDampingParams gas;
    unsigned given = 0;
};

// A real vector parameter of up to N elements, each with its formula text.
template <int N> struct RealVector {
    std::array<double, N> value{};
    std::array<FormulaText, N> text;
};

// Filled in stages: parameters and terminal unknowns first, then matrix handles and the state
// offset at setup, then rotation, section values and element matrices in the temperature pass. The
// loads read the results and do not derive them again.
struct BeamInstance : InstanceHeader {
    std::array<MechTerminal, 2> terminals;
    double t = 0.0;
    FormulaText t_text;
    double w = 0.0;
    FormulaText w_text;
    double l = 0.0;
    FormulaText l_text;
    RealVector<2> sidewall; // degrees
    double torsion = 0.0;   // J, given or from the section
    FormulaText torsion_text;
    RealVector<3> euler;         // degrees
    RealVector<4> airgap;        // -Z, +Z, -Y, +Y as given
    // Kept apart from airgap because the loads shrink it as the beam moves, while contact
    // detection must start from the gaps as given.
    std::array<double, 4> gap{}; // the same, after contact detection
    RealVector<6> rf;
    RealVector<6> kf;
    // Rotation between global and local axes, made from the Euler angles and the section's own
    // angle. Matrices are turned once in advance; displacements are turned at each load that needs
    // them.
    double R[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Handles to the same rows in two sets of columns: displacement unknowns here, velocity
    // unknowns in vel_table. Stiffness goes through the first, mass and damping through the
    // second.
    std::array<double*, beam_entries> disp_table{};
    std::array<double*, beam_entries> vel_table{};
    double Iy = 0.0;
    double Iz = 0.0;
    // Written by the nonlinear branches of the load and the AC load; a linear beam leaves it at
    // zero.
    double tension = 0.0;
    RealVector<3> ldirec;
    RealVector<3> wdirec;
    // The elastic constants in effect for this beam. They are kept per instance since crystal
    // directions may differ between beams of one model.
    double young = 0.0;
    double poisson = 0.0;
    unsigned given = 0;

    // From the temperature pass: the element matrices in global axes.
    std::array<double, beam_entries> stiffness{};
    std::array<double, beam_entries> mass{};
    std::array<double, beam_entries> user_damping{};
    std::array<double, beam_entries> user_stiffness{};
    double r2 = 0.0; // (Iy + Iz) / (w t)
};

int terminal_count = 2;
const char* terminal_names[] = {"node1", "node2"};

// "airgap", "sidewallangle", "rf" and "kf" accept fewer elements than they can hold, and
// beam_set_instance decides what a short list means. "tension", "iy" and "iz" are results and can
// only be asked.
ParamEntry instance_params[] = {
    {"t", beam_t, param_real | param_io, "thickness", domain::size.formulas()},
    {"w", beam_w, param_real | param_io, "width", domain::size.formulas()},
    {"l", beam_l, param_real | param_io, "length", domain::size.formulas()},
    {"airgap", beam_airgap, param_real | param_vector | param_io, "air gaps to the -Z, +Z, -Y and +Y surfaces", domain::non_negative.formulas().elements(1, 4)},
    {"eulerangle", beam_euler, param_real | param_vector | param_io, "Euler angles (degrees)", domain::angle.formulas().elements(3, 3)},
    {"node", beam_node, param_integer | param_vector | param_set, "displacement unknowns", domain::terminal_unknowns},
    {"node_v", beam_node_v, param_integer | param_vector | param_set, "velocity unknowns", domain::terminal_unknowns},
    {"sidewallangle", beam_sidewall, param_real | param_vector | param_io, "sidewall angles (degrees)", domain::of(domain::range(-90.0, 90.0, true, true)).formulas().elements(1, 2)},
    {"torsionconstant", beam_torsion, param_real | param_io, "torsion constant", domain::of(domain::range(1e-36, 1.0)).formulas()},
    {"rf", beam_rf, param_real | param_vector | param_io, "user damping", domain::non_negative.formulas().elements(1, 6)},
    {"kf", beam_kf, param_real | param_vector | param_io, "user stiffness", domain::non_negative.formulas().elements(1, 6)},
    {"tension", beam_tension, param_real | param_ask, "axial force"},
    {"iy", beam_iy, param_real | param_ask, "second moment about y"},
    {"iz", beam_iz, param_real | param_ask, "second moment about z"},
    {"ldirec", beam_ldirec, param_real | param_vector | param_io | param_redundant, "crystal direction along the length", domain::any.formulas().elements(3, 3)},
    {"wdirec", beam_wdirec, param_real | param_vector | param_io | param_redundant, "crystal direction across the width", domain::any.formulas().elements(3, 3)},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

ParamEntry model_params[] = {
    {"beam", beam_model_flag, param_flag | param_set, "beam model"},
    {"young", beam_young, param_real | param_io, "Young's modulus", domain::elastic_modulus.formulas()},
    {"density", beam_density, param_real | param_io, "density", domain::mass_density.formulas()},
    {"poisson", beam_poisson, param_real | param_io, "Poisson's ratio", domain::poisson_ratio.formulas()},
    {"c11", beam_c11, param_real | param_io | param_redundant, "elastic constant c11", domain::elastic_constant.formulas()},
    {"c12", beam_c12, param_real | param_io | param_redundant, "elastic constant c12", domain::elastic_constant.formulas()},
    {"c44", beam_c44, param_real | param_io | param_redundant, "elastic constant c44", domain::elastic_constant.formulas()},
    {"viscos", beam_viscos, param_real | param_io, "viscosity of the gas", gas_domain},
    {"meanpath", beam_meanpath, param_real | param_io, "mean free path of the gas", gas_domain},
    {"pressure", beam_pressure, param_real | param_io, "gas pressure", gas_domain},
    {"gasdensity", beam_gasdensity, param_real | param_io, "gas density", gas_domain},
    {"slefactor", beam_slefactor, param_real | param_io | param_redundant, "slide film effective gap coefficient", gas_domain},
    {"sqfactor", beam_sqfactor, param_real | param_io | param_redundant, "squeeze film factor", gas_domain},
    {"sqc1", beam_sqc1, param_real | param_io | param_redundant, "edge elongation coefficient", gas_domain},
    {"sqc2", beam_sqc2, param_real | param_io | param_redundant, "Knudsen coefficient of the edge elongation", gas_domain},
    {"type", beam_type, param_string | param_set, "linear or nonlinear"},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

BeamModel& model_of(BeamInstance& beam) {
    return *static_cast<BeamModel*>(beam.model);
}

// A vector parameter set whole: numbers, or formula texts (an empty text is a number element);
// the table's domain bounds the count. `fill` repeats the last element up to N.
template <int N> int vector_set(RealVector<N>& vector, const ParamValue* value, bool fill) {
    if (!(value->type & param_vector)) return err_param_value;
    // The table's domain already bounds the count; the minimum keeps the copy inside the arrays in
    // any case.
    const int count = std::min(value->vector.count, N);
    const bool texts = mems_text_value(value);
    for (int i = 0; i < N; i++) {
        // Without fill, elements past the given ones keep their present contents. With fill, the
        // last one given is repeated: two numbers 1 and 2 for "rf" become 1, 2, 2, 2, 2, 2. An
        // empty list changes nothing either way.
        if (i >= count && !(fill && count > 0)) break;
        const int from = i < count ? i : count - 1;
        if (texts) {
            const char* text = value->vector.strings[from];
            // Only the text is stored here; its number arrives later, element by element, through
            // element_set.
            vector.text[static_cast<size_t>(i)] = text && *text ? FormulaText(text) : FormulaText();
        } else {
            vector.value[static_cast<size_t>(i)] = value->vector.reals[from];
        }
    }
    return count;
}

// One element set with a selector (from a formula, or element-wise).
template <int N> int element_set(RealVector<N>& vector, const ParamValue* value, int index) {
    if (index < 0 || index >= N) return err_param_value;
    vector.value[static_cast<size_t>(index)] =
        (value->type & param_kind_mask) == param_integer ? value->integer : value->real;
    return err_none;
}

// "airgap" given as one number: only plain slide films act, for every beam of the model.
void single_gap(BeamInstance& beam, BeamModel& model, const ParamValue* value) {
    // vector_set has already stored element 0, the -Z gap. It is copied to -Y, and the two
    // opposite faces are cleared, so 2e-6 becomes the gaps 2e-6, 0, 2e-6, 0. Formula texts are
    // spread in the same way, so the evaluation pass fills both faces.
    if (mems_text_value(value)) {
        beam.airgap.text[2] = beam.airgap.text[0];
        beam.airgap.text[1] = beam.airgap.text[3] = FormulaText();
    } else {
        beam.airgap.value[2] = beam.airgap.value[0];
        beam.airgap.value[1] = beam.airgap.value[3] = 0.0;
    }
    // One scalar value is reused to set the factors through the ordinary setter: three factors to
    // zero, then the slide level to 2. The factors live in the model, so this reaches beyond the
    // one beam.
    ParamValue zero{};
    zero.type = param_real;
    for (int slot : {factor_slefactor, factor_sqfactor, factor_drag_scale})
        damping_factor_set(model.gas, slot, &zero);
    zero.real = 2.0;
    damping_factor_set(model.gas, factor_slide_level, &zero);
}

// Stores one instance parameter. Scalars take a number or a formula text, vectors go through
// vector_param, and the terminal unknowns need a selector naming the node.
int beam_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue* selector) {
    auto& beam = *static_cast<BeamInstance*>(header);
    int index = -1;
    const bool indexed = selector_index(selector, &index);

    // A vector parameter: element-wise with a selector, else whole.
    auto vector_param = [&](auto& vector, unsigned bit, bool fill) -> int {
        // Formula results and single elements come with an index and take the first path; a list
        // from the card comes without one.
        if (indexed) {
            if (int error = element_set(vector, value, index)) return error;
        } else {
            const int count = vector_set(vector, value, fill);
            if (count < 0) return err_param_value;
            // An empty list counts as not given, so the bit stays clear and the defaults go on
            // applying.
            if (count == 0) return err_none;
        }
        beam.given |= bit;
        return err_none;
    };

    switch (id) {
    case beam_t:
        number_or_text_set(value, beam.t, beam.t_text, beam.given, given_t);
        return err_none;
    case beam_w:
        number_or_text_set(value, beam.w, beam.w_text, beam.given, given_w);
        return err_none;
    case beam_l:
        number_or_text_set(value, beam.l, beam.l_text, beam.given, given_l);
        return err_none;
    case beam_torsion:
        number_or_text_set(value, beam.torsion, beam.torsion_text, beam.given, given_torsion);
        return err_none;
    case beam_airgap: {
        if (int error = vector_param(beam.airgap, given_airgap, false)) return error;
        // Only a whole list of length one asks for the plain slide film. A single element set by
        // index, as a formula result is, must not trigger it, or evaluating the first of four gaps
        // would overwrite the others.
        if (!indexed && (value->type & param_vector) && value->vector.count == 1)
            single_gap(beam, model_of(beam), value);
        return err_none;
    }
    case beam_euler:
        return vector_param(beam.euler, given_euler, false);
    case beam_sidewall:
        // Index 2 is one past the last element and means both sides at once, so one number makes
        // the two sidewalls equal.
        if (indexed && index == 2) {
            element_set(beam.sidewall, value, 0);
            element_set(beam.sidewall, value, 1);
            beam.given |= given_sidewall;
            return err_none;
        }
        // With fill, a single angle serves both sidewalls.
        return vector_param(beam.sidewall, given_sidewall, true);
    case beam_rf:
        return vector_param(beam.rf, given_rf, true);
    case beam_kf:
        return vector_param(beam.kf, given_kf, true);
    case beam_ldirec:
        return vector_param(beam.ldirec, given_ldirec, false);
    case beam_wdirec:
        return vector_param(beam.wdirec, given_wdirec, false);
    case beam_node:
    case beam_node_v:
        // Node selectors count from 1: index 1 is terminals[0] and index 2 is terminals[1].
        // Without an index it would be unclear which end is meant, so that is refused.
        if (!indexed || index < 1 || index > 2) return err_param_value;
        return terminal_unknowns_set(beam.terminals[static_cast<size_t>(index - 1)],
                                     id == beam_node_v, value);
    default:
        return err_bad_param;
    }
}

// The elastic constants and the density record a given bit in the model. Gas properties and
// damping factors are handed to the gas record instead, which is shared code with its own
// defaults.
int beam_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& model = *static_cast<BeamModel*>(header);
    switch (id) {
    case beam_model_flag:
        return err_none;
    case beam_young:
        number_or_text_set(value, model.young, model.young_text, model.given, given_young);
        return err_none;
    case beam_density:
        number_or_text_set(value, model.density, model.density_text, model.given, given_density);
        return err_none;
    case beam_poisson:
        number_or_text_set(value, model.poisson, model.poisson_text, model.given, given_poisson);
        return err_none;
    case beam_c11:
        number_or_text_set(value, model.c11, model.c11_text, model.given, given_c11);
        return err_none;
    case beam_c12:
        number_or_text_set(value, model.c12, model.c12_text, model.given, given_c12);
        return err_none;
    case beam_c44:
        number_or_text_set(value, model.c44, model.c44_text, model.given, given_c44);
        return err_none;
    case beam_viscos:
        return gas_props_set(model.gas, gas_viscos, value);
    case beam_meanpath:
        return gas_props_set(model.gas, gas_meanpath, value);
    case beam_pressure:
        return gas_props_set(model.gas, gas_pressure, value);
    case beam_gasdensity:
        return gas_props_set(model.gas, gas_density, value);
    case beam_slefactor:
        return damping_factor_set(model.gas, factor_slefactor, value);
    case beam_sqfactor:
        return damping_factor_set(model.gas, factor_sqfactor, value);
    case beam_sqc1:
        return damping_factor_set(model.gas, factor_sqc1, value);
    case beam_sqc2:
        return damping_factor_set(model.gas, factor_sqc2, value);
    case beam_type: {
        // Comparison is exact, so only "linear" and "nonlinear" in lower case pass. A value that
        // is no text, or a null string, turns into an empty string and ends in the error below.
        const std::string text = mems_text_value(value) && value->string ? value->string : "";
        if (text == "linear") {
            model.kind = 0;
        } else if (text == "nonlinear") {
            model.kind = 1;
        } else {
            mems_report(severity_error, "%s: illegal \"TYPE\"", model.name);
            return err_param_value;
        }
        return err_none;
    }
    default:
        return err_bad_param;
    }
}

// Answers one number per id. The type and value are written at the end, so a refused id leaves the
// caller's value untouched.
int beam_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    auto& model = *static_cast<BeamModel*>(header);
    double answer = 0.0;
    // The elastic constants the beams use: the defaults while none is given.
    switch (id) {
    case beam_young:
        answer = model.given & given_young ? model.young : default_young;
        break;
    // No default is chosen here because beam_setup has already written one into the model when no
    // density was given.
    case beam_density:
        answer = model.density;
        break;
    case beam_poisson:
        answer = model.given & given_poisson ? model.poisson : default_poisson;
        break;
    case beam_viscos:
        answer = model.gas.viscos();
        break;
    case beam_slefactor:
        answer = model.gas.factor[factor_slefactor];
        break;
    case beam_c11:
        answer = model.c11;
        break;
    case beam_c12:
        answer = model.c12;
        break;
    case beam_c44:
        answer = model.c44;
        break;
    case beam_meanpath:
        answer = model.gas.meanpath();
        break;
    case beam_pressure:
        answer = model.gas.pressure();
        break;
    case beam_sqfactor:
        answer = model.gas.factor[factor_sqfactor];
        break;
    case beam_sqc1:
        answer = model.gas.factor[factor_sqc1];
        break;
    case beam_sqc2:
        answer = model.gas.factor[factor_sqc2];
        break;
    case beam_gasdensity:
        answer = model.gas.gasdensity();
        break;
    default:
        return err_bad_param;
    }
    value->type = param_real;
    value->real = answer;
    return err_none;
}

// Answers from the beam first and falls back to its model, so a material value can be asked
// through an instance.
int beam_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                      ParamValue* selector) {
    auto& beam = *static_cast<BeamInstance*>(header);
    int index = -1;
    const bool indexed = selector_index(selector, &index);
    auto answer = [&](double number) {
        value->type = param_real;
        value->real = number;
        return static_cast<int>(err_none);
    };
    // Vectors are answered one element at a time. A missing or outside index is refused with the
    // code the caller names, which differs for the crystal directions.
    auto element = [&](const double* values, int count, int refusal) -> int {
        if (!indexed || index < 0 || index >= count) return refusal;
        return answer(values[index]);
    };
    switch (id) {
    case beam_t:
        return answer(beam.t);
    case beam_w:
        return answer(beam.w);
    case beam_l:
        return answer(beam.l);
    case beam_torsion:
        return answer(beam.torsion);
    case beam_iy:
        return answer(beam.Iy);
    case beam_iz:
        return answer(beam.Iz);
    case beam_tension:
        return answer(beam.tension);
    case beam_airgap:
        // Answers the gaps that are left after contact detection, not the ones given. Before any
        // load has moved them the two are equal.
        return element(beam.gap.data(), 4, err_bad_param);
    case beam_euler:
        return element(beam.euler.value.data(), 3, err_bad_param);
    case beam_sidewall:
        return element(beam.sidewall.value.data(), 2, err_bad_param);
    case beam_rf:
        return element(beam.rf.value.data(), 6, err_bad_param);
    case beam_kf:
        return element(beam.kf.value.data(), 6, err_bad_param);
    case beam_ldirec:
        return element(beam.ldirec.value.data(), 3, err_param_value);
    case beam_wdirec:
        return element(beam.wdirec.value.data(), 3, err_param_value);
    default:
        return beam_ask_model(circuit, beam.model, id, value);
    }
}

// Fills model defaults, checks that both ends are connected, allocates the matrix elements and
// reserves state slots. The beam's numbers are not needed yet; they come with the temperature
// pass.
int beam_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit,
               int* state_count) {
    const int beam_type_number = device_type_index("Beam");
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<BeamModel*>(header);
        // The given bit stays clear, so a later pass can still tell that this is the default.
        if (!(model.given & given_density)) model.density = default_density;
        gas_props_defaults(model.gas);
        gas_damping_defaults(model.gas, beam_type_number);
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& beam = *static_cast<BeamInstance*>(instance);
            // Each end needs both its displacement and its velocity unknowns. With one of them
            // missing, the handles would be made from equation numbers that were never set.
            for (int t = 0; t < 2; t++)
                if ((beam.terminals[static_cast<size_t>(t)].bound &
                     (terminal_disp_bound | terminal_vel_bound)) !=
                    (terminal_disp_bound | terminal_vel_bound)) {
                    std::fprintf(stderr, "error: %s: node%d is not connected\n",
                                 beam.name ? beam.name : "", t + 1);
                    return err_param_value;
                }
            // Creates the elements for both ends in one call and fills the displacement and
            // velocity tables the stamps use later.
            if (int error = mech_terminals_setup(matrix, beam.name, circuit, beam.terminals.data(),
                                                 2, mech_components, beam.disp_table.data(),
                                                 beam.vel_table.data()))
                return error;
            // Each beam takes the present count as its base and moves it on by 48: from 100, two
            // beams get 100 and 148 and leave the counter at 196.
            beam.state = *state_count;
            *state_count += beam_states;
        }
    }
    return err_none;
}

// Evaluates every formula of the model even after one has failed, so a single run can show all the
// faulty ones. The two gas functions return nonzero on failure, the opposite sense of
// model_text_evaluate.
bool model_formulas_evaluate(BeamModel& model, CircuitRecord* circuit) {
    bool ok = true;
    auto evaluate = [&](const FormulaText& text, int id) {
        if (!model_text_evaluate(text, &model, circuit, id)) ok = false;
    };
    evaluate(model.density_text, beam_density);
    evaluate(model.young_text, beam_young);
    evaluate(model.poisson_text, beam_poisson);
    evaluate(model.c11_text, beam_c11);
    evaluate(model.c12_text, beam_c12);
    evaluate(model.c44_text, beam_c44);
    if (gas_props_eval(model.gas, &model, circuit, gas_ids)) ok = false;
    if (damping_factors_eval(model.gas, &model, circuit, factor_ids)) ok = false;
    return ok;
}

// Same scheme as for the model: failures are collected, not returned at once. The order among the
// parameters does not matter, as nothing is derived from them until all have been evaluated.
bool instance_formulas_evaluate(BeamInstance& beam, CircuitRecord* circuit) {
    bool ok = true;
    auto evaluate = [&](const FormulaText& text, int id, int index) {
        if (!instance_text_evaluate(text, &beam, circuit, id, index)) ok = false;
    };
    // The element's index goes along with each text, so the result can be written back to that
    // element alone. Scalars use -1.
    auto evaluate_vector = [&](const auto& vector, int id) {
        for (size_t i = 0; i < vector.text.size(); i++)
            evaluate(vector.text[i], id, static_cast<int>(i));
    };
    evaluate(beam.t_text, beam_t, -1);
    evaluate(beam.w_text, beam_w, -1);
    evaluate(beam.l_text, beam_l, -1);
    evaluate_vector(beam.airgap, beam_airgap);
    evaluate_vector(beam.euler, beam_euler);
    evaluate_vector(beam.sidewall, beam_sidewall);
    evaluate(beam.torsion_text, beam_torsion, -1);
    evaluate_vector(beam.rf, beam_rf);
    evaluate_vector(beam.kf, beam_kf);
    evaluate_vector(beam.ldirec, beam_ldirec);
    evaluate_vector(beam.wdirec, beam_wdirec);
    return ok;
}

// What the table's domains cannot say: the sizes a beam needs.
bool instance_checks(BeamInstance& beam) {
    bool ok = true;
    const std::pair<unsigned, const char*> sizes[] = {
        {given_t, "%s: \"T\" is not given"},
        {given_w, "%s: \"W\" is not given"},
        {given_l, "%s: \"L\" is not given"},
    };
    // The loop runs through all three sizes, so a beam lacking several is told about each of them.
    for (const auto& [bit, missing] : sizes)
        if (!(beam.given & bit)) {
            mems_report(severity_error, missing, beam.name);
            ok = false;
        }
    return ok;
}

// Young's modulus and Poisson's ratio along the beam's crystal directions. The directions are
// taken as unit vectors whatever length they were written with.
bool crystal_elasticity(BeamInstance& beam, const BeamModel& model) {
    // l is the unit vector along the beam and m the one across its width. The stiffness constants
    // are first turned into compliances, since Young's modulus in a direction is one over the
    // compliance in that direction.
    double l[3], m[3];
    for (auto [direction, out, keyword] :
         {std::tuple{&beam.ldirec, l, "%s: \"LDIREC\" must not be the zero vector"},
          std::tuple{&beam.wdirec, m, "%s: \"WDIREC\" must not be the zero vector"}}) {
        const auto& v = direction->value;
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // Written as "not greater than zero" so that a NaN length is caught along with zero.
        // Without the test the division below would spread NaN into every matrix of the beam.
        if (!(length > 0.0) || !std::isfinite(length)) {
            mems_report(severity_error, keyword, beam.name);
            return false;
        }
        for (int i = 0; i < 3; i++)
            out[i] = v[static_cast<size_t>(i)] / length;
    }
    const double c11 = model.c11, c12 = model.c12, c44 = model.c44;
    // Inversion of the cubic stiffness matrix. f is zero when c11 equals c12 or -2 c12, and then
    // there is no inverse; the test further down catches that before the results are used.
    const double f = (c11 + 2.0 * c12) * (c11 - c12);
    const double s11 = (c11 + c12) / f, s12 = -c12 / f, s44 = 1.0 / c44;
    // Measures how far the crystal is from isotropic. With c44 = (c11 - c12) / 2 it is zero, and
    // neither modulus nor ratio depends on the directions any more.
    const double t = s11 - s12 - s44 / 2.0;
    const double p2 = l[0] * l[0], q2 = l[1] * l[1], r2 = l[2] * l[2];
    // Direction correction, zero along a cube axis. With c11, c12 and c44 of 165.7, 63.9 and 79.6
    // GPa, the direction (1, 0, 0) gives about 130 GPa and (1, 1, 0) gives about 169 GPa.
    const double G = 2.0 * t * (p2 * q2 + q2 * r2 + r2 * p2);
    const double compliance = s11 - G;
    // The divisions above may have produced infinity or NaN; nothing is stored in the beam until
    // the compliance has proved positive and finite.
    if (f == 0.0 || c44 == 0.0 || !(compliance > 0.0) || !std::isfinite(compliance)) {
        mems_report(severity_error, "%s: \"C11\", \"C12\" and \"C44\" give no Young's modulus",
                    beam.name);
        return false;
    }
    beam.young = 1.0 / compliance;
    // Lateral compliance between the length and width directions over the axial one. In the
    // example above, length (1, 1, 0) and width (-1, 1, 0) give about 0.06.
    beam.poisson =
        -(s12 + t * (p2 * m[0] * m[0] + q2 * m[1] * m[1] + r2 * m[2] * m[2])) / compliance;
    std::fprintf(stderr, "Applied Crystal direction: young=%g, poisson=%g\n", beam.young,
                 beam.poisson);
    return true;
}

// Principal second moments and the principal angle (degrees) of the section.
double section(BeamInstance& beam) {
    const double w = beam.w, t = beam.t;
    // Second moments of the plain rectangle. For w = 4 um and t = 2 um, Iy0 is 4 * 8 / 12 = 2.67
    // um^4 and Iz0 is 64 * 2 / 12 = 10.67 um^4.
    const double Iy0 = w * t * t * t / 12.0, Iz0 = w * w * w * t / 12.0;
    const double a1 = beam.sidewall.value[0], a2 = beam.sidewall.value[1];
    // Vertical sidewalls leave the rectangle as it is, with no turn of the axes, so the rest is
    // skipped.
    if (a1 == 0.0 && a2 == 0.0) {
        beam.Iy = Iy0;
        beam.Iz = Iz0;
        return 0.0;
    }
    const double pi = 3.141592653589793;
    const double T1 = std::tan(a2 * pi / 180.0), T2 = std::tan(a1 * pi / 180.0);
    // A is the square of the total width change over the thickness, which makes w the width at
    // mid-height. B carries the skew of the section and vanishes when both angles are equal. For w
    // = 4, t = 2 and two angles of 45 degrees, A = 16 and B = 0, so Iyy = (1 - 16 / 192) * 2.67 =
    // 2.44 and Izz = 1.25 * 10.67 = 13.33.
    const double A = (T2 + T1) * (T2 + T1) * t * t;
    const double B = (T2 - T1) * t * t * t * (12.0 * w * w - A) / (288.0 * w);
    const double Izz =
        ((T2 * T2 + T1 * T1 - (T2 - T1) * (T2 - T1) * A / (24.0 * w * w)) * t * t / (2.0 * w * w) +
         1.0) *
        Iz0;
    const double Iyy = (1.0 - A / (12.0 * w * w)) * Iy0;
    const double difference = Izz - Iyy;
    const double psi = difference != 0.0 ? std::atan(B / difference)
                       : B == 0.0        ? 0.0
                                         : std::copysign(pi / 2.0, B);
    beam.Iy = (Iyy + Izz) / 2.0 + (Iyy - Izz) / 2.0 * std::cos(psi) - B * std::sin(psi);
    beam.Iz = (Iyy + Izz) / 2.0 - (Iyy - Izz) / 2.0 * std::cos(psi) + B * std::sin(psi);
    return psi / 2.0 * 180.0 / pi;
}

// Derives everything the loads take as constant. The order is binding: the elastic constants and
// section moments feed the stiffness, and the section's angle feeds the rotation that every matrix
// is turned with.
int instance_precompute(BeamInstance& beam, BeamModel& model) {
    const unsigned crystal_model = model.given & (given_c11 | given_c12 | given_c44);
    const unsigned crystal_instance = beam.given & (given_ldirec | given_wdirec);
    // Crystal elasticity needs all three constants and both directions. With only some of them the
    // beam still works, using Young's modulus and Poisson's ratio after a warning.
    if (crystal_model == (given_c11 | given_c12 | given_c44) &&
        crystal_instance == (given_ldirec | given_wdirec)) {
        if (!crystal_elasticity(beam, model)) return err_param_value;
    } else {
        if (crystal_model || crystal_instance)
            mems_report(severity_warning,
                        "%s: crystal elasticity needs \"C11\", \"C12\", \"C44\", \"LDIREC\" and "
                        "\"WDIREC\"; \"YOUNG\" and \"POISSON\" used",
                        beam.name);
        beam.young = model.given & given_young ? model.young : default_young;
        beam.poisson = model.given & given_poisson ? model.poisson : default_poisson;
    }
    const double principal = section(beam);
    // The section's own angle is passed as an extra turn beside the user's Euler angles, so that
    // the local axes fit the moments section() has just stored.
    const double extra[3] = {principal, 0.0, 0.0};
    euler_rotation_deg(beam.euler.value.data(), extra, beam.R);
    // A computed constant does not set the given bit, so it is worked out again in each
    // temperature pass and follows changed sizes. A given one is left alone.
    if (!(beam.given & given_torsion)) {
        if (int error = torsion_constant(beam.sidewall.value.data(), beam.w, beam.t, beam.name,
                                         &beam.torsion))
            return error;
        // The negated test also refuses NaN, which a plain "less than or equal to zero" would let
        // through.
        if (!(beam.torsion > 0.0) || !std::isfinite(beam.torsion)) {
            std::fprintf(stderr,
                         "error: %s: the cross-section gives no torsion constant\n"
                         "You need to specify the value of the torsion constant\n",
                         beam.name ? beam.name : "");
            return err_param_value;
        }
    }

    // Holds for the trapezoid too, because w is its width at mid-height.
    const double area = beam.w * beam.t;
    const double density = model.given & given_density ? model.density : default_density;
    // Scratch space for all four matrices in turn. Each has to be turned into global axes before
    // the next one is built over it.
    double local[beam_entries];
    beam_linear_stiffness(beam.l, beam.young, beam.poisson, area, beam.Iy, beam.Iz, beam.torsion,
                          local);
    beam_to_global(beam.R, local, beam.stiffness.data());
    // Takes the whole translational mass, then the rotary inertia per unit length. A beam of 100
    // um by 2 um by 2 um at 2330 kg/m^3 weighs 2330 * 4e-12 * 1e-4 = 9.32e-13 kg.
    beam_consistent_mass(beam.l, density * area * beam.l, density * (beam.Iy + beam.Iz), local);
    beam_to_global(beam.R, local, beam.mass.data());
    // User damping and user stiffness have the same layout, so one builder serves both. With
    // neither given, these matrices stay unread, as the loads take the film branch.
    beam_user_matrix(beam.rf.value.data(), local);
    beam_to_global(beam.R, local, beam.user_damping.data());
    beam_user_matrix(beam.kf.value.data(), local);
    beam_to_global(beam.R, local, beam.user_stiffness.data());
    beam.r2 = (beam.Iy + beam.Iz) / area;
    // Starts again from the gaps as given, so gaps narrowed during an earlier analysis do not
    // carry over.
    beam.gap = beam.airgap.value;
    return err_none;
}

// A model's formulas are evaluated before its beams are touched, since the precomputation reads
// the model's numbers. The first failure ends the pass, and its code tells whether the model or an
// instance was at fault.
int beam_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<BeamModel*>(header);
        if (!model_formulas_evaluate(model, circuit)) return err_model_params;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& beam = *static_cast<BeamInstance*>(instance);
            if (!instance_formulas_evaluate(beam, circuit)) return err_instance_params;
            if (!instance_checks(beam)) return err_param_value;
            if (int error = instance_precompute(beam, model)) return error;
        }
    }
    return err_none;
}

// The stamping context of one instance: its terminals' rows and arms as lists.
struct Terminals {
    // Borrows pointers into the instance, so it must not outlive the beam. When neither end has an
    // arm, arms is null and the stamps are told there is none; when one has, the list goes along
    // with a null entry for the other end.
    explicit Terminals(BeamInstance& beam)
        : rows{beam.terminals[0].rows, beam.terminals[1].rows}, arm_list{beam.terminals[0].arm,
                                                                         beam.terminals[1].arm},
          arms(arm_list[0] || arm_list[1] ? arm_list : nullptr) {}
    const int* rows[2];
    const double* arm_list[2];
    // Points into this object's own arm_list. A copy would still point at the original's list, so
    // the context is passed by reference. It must also be declared after arm_list, because members
    // are initialised in that order.
    const double* const* arms;
};

// The previous solution at both terminals' displacement unknowns (global axes).
void displacements(const CircuitRecord* circuit, const BeamInstance& beam, double x[beam_dofs]) {
    // The first terminal fills x[0] to x[5] and the second x[6] to x[11], the order the element
    // matrices use for their rows and columns.
    for (int t = 0; t < 2; t++)
        for (int k = 0; k < 6; k++)
            x[6 * t + k] = circuit->rhs_old[static_cast<size_t>(
                beam.terminals[static_cast<size_t>(t)].disp[static_cast<size_t>(k)])];
}

// The faces (bits -Z, +Z, -Y, +Y) whose surfaces the beam has reached at the previous solution,
// and the gaps left into `gaps`.
unsigned surfaces_reached(const CircuitRecord* circuit, const BeamInstance& beam,
                          std::array<double, 4>& gaps) {
    // Gaps are measured along the beam's own axes, so the global displacements are turned first.
    // Half the width and half the thickness place the faces relative to the centre line.
    double x[beam_dofs], d[beam_dofs];
    displacements(circuit, beam, x);
    beam_vector_to_local(beam.R, x, d);
    return beam_surface_gaps(beam.airgap.value.data(), d, beam.l, beam.w / 2, beam.t / 2,
                             gaps.data());
}

// Giving either "rf" or "kf" is enough to replace the gas film for this beam. With "kf" alone the
// beam therefore has no film damping at all.
bool user_damping(const BeamInstance& beam) {
    return beam.given & (given_rf | given_kf);
}

// Builds the gas film's matrix from the present gaps and stamps it on the velocity columns. In AC
// the film also acts as a spring, which depends on frequency and goes to the displacement columns.
void film_damping(BeamInstance& beam, const BeamModel& model, const Terminals& terminals,
                  double omega, bool ac) {
    double c[3], k[3];
    // The stiffness part is requested in AC only; a null pointer tells the kernel to leave it out,
    // and k is then not read.
    beam_film_coefficients(model.gas, beam.gap.data(), beam.l, beam.w, beam.t, omega, c,
                           ac ? k : nullptr);
    double local[beam_entries], global[beam_entries];
    beam_film_matrix(c, beam.r2, beam.l, local);
    beam_to_global(beam.R, local, global);
    stamp_global_matrix(beam.vel_table.data(), beam_dofs, global, terminals.arms, 1.0);
    if (!ac) return;
    // The first of the three coefficients gets no stiffness part; only the other two have a
    // spring.
    const double stiffness[3] = {0.0, k[1], k[2]};
    beam_film_matrix(stiffness, beam.r2, beam.l, local);
    beam_to_global(beam.R, local, global);
    stamp_global_matrix(beam.disp_table.data(), beam_dofs, global, terminals.arms, 1.0);
}

// Adds a global force vector to the right-hand side. Where a terminal sits off its node, each
// force also makes a moment arm x force about that node: an arm of (1e-5, 0, 0) m and a force of
// (0, 2e-6, 0) N add 2e-11 N m to the third rotation row.
void vector_rhs_add(CircuitRecord* circuit, const Terminals& terminals, const double v[beam_dofs]) {
    double* rhs = circuit->rhs.data();
    for (int t = 0; t < 2; t++) {
        for (int k = 0; k < 6; k++)
            rhs[terminals.rows[t][k]] += v[6 * t + k];
        if (const double* a = terminals.arm_list[t]) {
            const double* f = v + 6 * t;
            rhs[terminals.rows[t][3]] += a[1] * f[2] - a[2] * f[1];
            rhs[terminals.rows[t][4]] += a[2] * f[0] - a[0] * f[2];
            rhs[terminals.rows[t][5]] += a[0] * f[1] - a[1] * f[0];
        }
    }
}

// Stamps each beam in layers: stiffness, then large-deflection terms, then the rows that tie
// velocity to displacement. Inertia and damping follow in transient analysis alone.
int beam_load(ModelHeader* models, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    // In this DC mode the local displacements d stay zero, so the large-deflection terms start
    // from the undeformed shape. The global vector x is still read from the previous solution
    // before the kernel is called.
    const bool zero_displacement = (mode & mode_dc) && (mode & init_predict);
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<BeamModel*>(header);
        const bool nonlinear = model.kind == 1;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& beam = *static_cast<BeamInstance*>(instance);
            const Terminals terminals(beam);
            // The films see the gaps of the present iterate; a solution through a surface is
            // refused by the convergence test.
            if ((mode & (mode_tran | init_small_signal)) && (beam.given & given_airgap))
                surfaces_reached(circuit, beam, beam.gap);
            double x[beam_dofs] = {}, d[beam_dofs] = {};
            if (nonlinear) {
                if (!zero_displacement) displacements(circuit, beam, x);
                beam_vector_to_local(beam.R, x, d);
            }
            // Keeps the operating point for the AC load: the 12 displacements go into the even
            // slots 0, 2 up to 22, and nothing is stamped for this beam. beam_ac_load reads the
            // same slots, so the two loops must agree on the spacing.
            if (nonlinear && (mode & init_small_signal)) {
                double* slots = circuit->states[0].data() + beam.state;
                displacements(circuit, beam, x);
                for (int i = 0; i < beam_dofs; i++)
                    slots[2 * i] = x[i];
                continue;
            }

            stamp_global_matrix(beam.disp_table.data(), beam_dofs, beam.stiffness.data(),
                                terminals.arms, 1.0);
            if (nonlinear) {
                BeamNonlinear added;
                displacements(circuit, beam, x);
                // The product passed is the axial stiffness, modulus times area. The kernel
                // returns a matrix and a right-hand side that belong together, so both must be
                // stamped or the iteration would settle on a wrong solution.
                beam_nonlinear_stiffness(d, x, beam.young * beam.w * beam.t, beam.l, beam.R, false,
                                         &added);
                beam.tension = added.tension;
                stamp_global_matrix(beam.disp_table.data(), beam_dofs, added.jacobian,
                                    terminals.arms, 1.0);
                vector_rhs_add(circuit, terminals, added.rhs);
            }
            // Each end uses its own 12 slots, at offsets 0 and 12 from the beam's base.
            for (int t = 0; t < 2; t++)
                if (int error = kinematic_rows_load(circuit, beam.terminals[static_cast<size_t>(t)],
                                                    beam.state + 12 * t, mech_components, beam.name,
                                                    "%s: failed to integrate velocity numerically"))
                    return error;
            // At rest there is neither inertia nor damping, so a DC load ends here.
            if (!(mode & mode_tran)) continue;

            double geq = 0.0, ceq[beam_dofs] = {};
            // Integrates the six velocities of each end into an acceleration of the form geq * v +
            // ceq. The slots are pairs: the first end runs from offset 24 to 34 in steps of 2, the
            // second from 36 to 46. Both ends share one geq, while ceq is kept for each unknown.
            for (int t = 0; t < 2; t++)
                if (integrate_state_run(circuit, beam.state + 24 + 12 * t, beam.state + 34 + 12 * t,
                                        2, beam.terminals[static_cast<size_t>(t)].vel.data(), &geq,
                                        ceq + 6 * t)) {
                    mems_report(severity_error, "%s: fail to integrate acceleration numerically",
                                beam.name);
                    return err_load;
                }
            // Inertia is mass times geq * v + ceq. The part with the unknown goes into the matrix,
            // and the known part moves to the right-hand side, hence the factor -1.
            stamp_global_matrix(beam.vel_table.data(), beam_dofs, beam.mass.data(), terminals.arms,
                                geq);
            stamp_global_rhs(circuit, terminals.rows, beam_dofs, beam.mass.data(), terminals.arms,
                             ceq, -1.0);
            if (user_damping(beam)) {
                stamp_global_matrix(beam.vel_table.data(), beam_dofs, beam.user_damping.data(),
                                    terminals.arms, 1.0);
                stamp_global_matrix(beam.disp_table.data(), beam_dofs, beam.user_stiffness.data(),
                                    terminals.arms, 1.0);
            } else {
                // Frequency zero and no spring part: in the time domain the film is a pure damper
                // with the gaps of this iterate.
                film_damping(beam, model, terminals, 0.0, false);
            }
        }
    }
    return err_none;
}

// A solution that puts a beam through one of its surfaces is no solution: the beam would have
// to pass the surface to get there.
int beam_convergence_test(ModelHeader* models, CircuitRecord* circuit) {
    // The order of the names must match the face bits and the order of the airgap elements.
    static const char* const faces[4] = {"-Z", "+Z", "-Y", "+Y"};
    return surfaces_test(models, circuit, "%s: touches %s surface", faces,
                         [circuit](InstanceHeader& instance) {
                             const auto& beam = static_cast<const BeamInstance&>(instance);
                             // A local array, so that the test does not disturb the gaps the films
                             // work with.
                             std::array<double, 4> gaps{};
                             // A beam without air gaps has no surfaces to touch and reports no
                             // face.
                             return beam.given & given_airgap
                                        ? surfaces_reached(circuit, beam, gaps)
                                        : 0u;
                         });
}

// Small-signal counterpart of beam_load, with the same layers at one frequency. It adds nothing to
// the right-hand side, since only the linearised matrix is wanted.
int beam_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    const double omega = circuit->omega;
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<BeamModel*>(header);
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& beam = *static_cast<BeamInstance*>(instance);
            const Terminals terminals(beam);
            stamp_global_matrix(beam.disp_table.data(), beam_dofs, beam.stiffness.data(),
                                terminals.arms, 1.0);
            if (model.kind == 1) {
                double x[beam_dofs], d[beam_dofs];
                // Reads the displacements beam_load saved under init_small_signal, so that load
                // has to come first.
                const double* slots = circuit->states[0].data() + beam.state;
                for (int i = 0; i < beam_dofs; i++)
                    x[i] = slots[2 * i];
                beam_vector_to_local(beam.R, x, d);
                BeamNonlinear added;
                // Passes true where beam_load passes false, and takes over the matrix and the
                // tension but not the right-hand side.
                beam_nonlinear_stiffness(d, x, beam.young * beam.w * beam.t, beam.l, beam.R, true,
                                         &added);
                beam.tension = added.tension;
                stamp_global_matrix(beam.disp_table.data(), beam_dofs, added.jacobian,
                                    terminals.arms, 1.0);
            }
            for (MechTerminal& terminal : beam.terminals)
                kinematic_rows_ac_load(circuit, terminal, mech_components);
            if (user_damping(beam)) {
                stamp_global_matrix(beam.vel_table.data(), beam_dofs, beam.user_damping.data(),
                                    terminals.arms, 1.0);
                stamp_global_matrix(beam.disp_table.data(), beam_dofs, beam.user_stiffness.data(),
                                    terminals.arms, 1.0);
            } else {
                // The film depends on frequency, so its damping and spring are worked out again
                // for every AC point.
                film_damping(beam, model, terminals, omega, true);
            }
            // The velocity is itself an unknown, so the inertia force is j omega M v: the mass
            // matrix goes to the velocity columns, scaled by omega, as an imaginary part.
            stamp_global_matrix(beam.vel_table.data(), beam_dofs, beam.mass.data(), terminals.arms,
                                omega, true);
        }
    }
    return err_none;
}

int instance_size = record_size<BeamInstance>;
int model_size = record_size<BeamModel>;

} // namespace

// Lends the beam's geometry and material to other code. It returns false and leaves body untouched
// when the instance is not a beam. The terminals and R are pointers into the instance, valid as
// long as it lives, and the elastic constants and R are meaningful only after the temperature
// pass.
bool beam_body(const InstanceHeader* instance, BeamBody* body) {
    const auto* beam = dynamic_cast<const BeamInstance*>(instance);
    if (!beam) return false;
    body->terminals = beam->terminals.data();
    body->l = beam->l;
    body->w = beam->w;
    body->t = beam->t;
    body->R = beam->R;
    body->young = beam->young;
    body->poisson = beam->poisson;
    body->density = beam->model ? static_cast<const BeamModel*>(beam->model)->density : 0.0;
    return true;
}

// The order of passes the functions count on is setup, then temperature, then loads. Pole-zero
// analysis uses the same setup, so it gets the same handles and state slots.
DeviceTable beam_table = {
    .name = "Beam",
    .description = "beam(linear/non linear)",
    .card = {.letter = "_B",
             .nodes = -1,
             .model = CardModelToken::optional,
             .leading_warning = "Beam has no unlabeled number - ignored"},
    .model_words = {"beam"},
    .element_prefix = "_b",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = beam_set_instance,
    .set_model_param = beam_set_model,
    .load = beam_load,
    .setup = beam_setup,
    .pz_setup = beam_setup,
    .update_temperature = beam_temperature,
    .ac_load = beam_ac_load,
    .ask_instance = beam_ask_instance,
    .ask_model = beam_ask_model,
    .convergence_test = beam_convergence_test,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<BeamInstance, InstanceHeader>,
    .model_new = record_new<BeamModel, ModelHeader>,
};
