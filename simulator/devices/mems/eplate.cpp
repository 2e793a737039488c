// The elastic plate: a rectangular four-node plate element of uniform thickness with six
// unknowns per corner, its membrane, bending and drilling stiffness, consistent mass, user or
// gas-film damping, the contact check against the surfaces below and above, and the AC form.
//
// Local frame: node1 at the origin, node2 at (0, w), node3 at (l, w), node4 at (l, 0); local z is
// the plate normal. The element matrices are built in local axes from closed-form coefficients
// and turned into global axes block by block.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "simulator/core/formula_setters.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/mems/eplate.h"
#include "simulator/devices/mems/gas_damping.h"

namespace {

constexpr int plate_nodes = 4;
constexpr int plate_dofs = 24;
constexpr int plate_entries = plate_dofs * plate_dofs;
// Each corner owns 24 state slots in two separate runs: slots 0 to 47 hold twelve per corner for
// the kinematic rows, slots 48 to 95 twelve per corner for integrating the six velocities.
// eplate_load relies on this layout, so a change here must be matched by the offsets there.
constexpr int plate_states = 96;

// These bits record which values the user supplied, so that eplate_setup can fill in the rest. The
// gas properties and film factors keep their own record inside GasDampingParams.
enum EPlateModelGiven : unsigned {
    given_young = 0x1,
    given_poisson = 0x2,
    given_density = 0x4,
    given_vstiffcoef = 0x8,
    given_stmattype = 0x10,
};

enum EPlateGiven : unsigned {
    given_t = 0x1,
    given_w = 0x2,
    given_l = 0x4,
    given_airgap = 0x8,
    given_euler = 0x10,
    given_rf = 0x20,
    given_kf = 0x40,
};

// Model ids start at 100 and must not overlap the instance ids: eplate_ask_instance hands an id it
// doesn't know to eplate_ask_model, which lets a plate answer for the parameters of its model.
enum EPlateParam : int {
    ep_t = 1,
    ep_w = 2,
    ep_l = 3,
    ep_airgap = 4,
    ep_euler = 5,
    ep_node = 6,
    ep_node_v = 7,
    ep_rf = 8,
    ep_kf = 9,
    ep_model_flag = 100,
    ep_young = 101,
    ep_poisson = 102,
    ep_density = 103,
    ep_viscos = 104,
    ep_pressure = 105,
    ep_meanpath = 106,
    ep_slefactor = 107,
    ep_sqfactor = 108,
    ep_sqc1 = 109,
    ep_sqc2 = 110,
    ep_gasdensity = 111,
    ep_vstiffcoef = 112,
    ep_stmattype = 113,
};

// The ids go to the shared gas routines by position, so the order matters. An entry of -1 in the
// factor list is a slot for which the plate has no parameter of its own.
constexpr int gas_ids[4] = {ep_viscos, ep_meanpath, ep_pressure, ep_gasdensity};
constexpr int factor_ids[6] = {-1, ep_slefactor, ep_sqfactor, ep_sqc1, ep_sqc2, -1};

struct EPlateModel : ModelHeader {
    double young = 0.0;
    FormulaText young_text;
    double poisson = 0.0;
    FormulaText poisson_text;
    double density = 0.0;
    FormulaText density_text;
    double vstiffcoef = 0.0;
    FormulaText vstiffcoef_text;
    int stmattype = 1; // 1 linear stress, 0 linear displacement
    GasDampingParams gas;
    unsigned given = 0;
};

// Numbers and their formula texts are kept side by side under the same index. instance_formulas
// walks the texts, and the index it passes on names the element the result belongs to.
template <int N> struct EVector {
    std::array<double, N> value{};
    std::array<FormulaText, N> text;
};

struct EPlateInstance : InstanceHeader {
    std::array<MechTerminal, plate_nodes> terminals;
    double t = 0.0;
    FormulaText t_text;
    double w = 0.0;
    FormulaText w_text;
    double l = 0.0;
    FormulaText l_text;
    EVector<3> euler;
    // A value of 0 means there is no surface on that side, not a plate in contact.
    EVector<2> airgap; // -z, +z
    // The gaps at the latest solution, as opposed to the given ones above. eplate_load refreshes
    // them, the gas films read them, and a query for "airgap" answers with them, so they are 0
    // until a load in transient or small-signal mode has run.
    double gap_now[2] = {};
    EVector<6> rf;
    EVector<6> kf;
    // Turns global components into local ones, row by row. It is the identity until
    // eplate_temperature derives it from the Euler angles, so that pass has to come before a load.
    double rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Places in the sparse matrix for the 24 by 24 unknowns, filled by eplate_setup: this table
    // takes forces that follow displacement, the next one forces that follow velocity. Both stay
    // null until then.
    std::array<double*, plate_entries> disp_table{};
    std::array<double*, plate_entries> vel_table{};
    unsigned given = 0;
};

int terminal_count = plate_nodes;
const char* terminal_names[] = {"node1", "node2", "node3", "node4"};

// The element limits given here work together with eplate_set_instance: "rf" and "kf" accept one
// to six values because missing ones are filled by repetition, while "eulerangle" needs all three.
ParamEntry instance_params[] = {
    {"t", ep_t, param_real | param_io, "thickness", domain::size.formulas()},
    {"w", ep_w, param_real | param_io, "width (node1 to node2)", domain::size.formulas()},
    {"l", ep_l, param_real | param_io, "length (node2 to node3)", domain::size.formulas()},
    {"airgap", ep_airgap, param_real | param_vector | param_io, "gaps to the -Z and +Z surfaces", domain::non_negative.formulas().elements(1, 2)},
    {"eulerangle", ep_euler, param_real | param_vector | param_io, "Euler angles (degrees)", domain::angle.formulas().elements(3, 3)},
    {"rf", ep_rf, param_real | param_vector | param_io, "user damping", domain::non_negative.formulas().elements(1, 6)},
    {"kf", ep_kf, param_real | param_vector | param_io, "user film stiffness", domain::non_negative.formulas().elements(1, 6)},
    {"node", ep_node, param_integer | param_vector | param_set, "displacement unknowns", domain::terminal_unknowns},
    {"node_v", ep_node_v, param_integer | param_vector | param_set, "velocity unknowns", domain::terminal_unknowns},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

ParamEntry model_params[] = {
    {"eplate", ep_model_flag, param_flag | param_set, "elastic plate model"},
    {"young", ep_young, param_real | param_io, "Young's modulus", domain::elastic_modulus.formulas()},
    {"poisson", ep_poisson, param_real | param_io, "Poisson's ratio", domain::poisson_ratio.formulas()},
    {"density", ep_density, param_real | param_io, "density", domain::mass_density.formulas()},
    {"vstiffcoef", ep_vstiffcoef, param_real | param_io | param_redundant, "drilling stiffness coefficient", domain::of(domain::range(1e-20, 1e6, true)).formulas()},
    {"stmattype", ep_stmattype, param_string | param_set, "membrane formulation"},
    {"viscos", ep_viscos, param_real | param_io, "viscosity of the gas", gas_domain},
    {"meanpath", ep_meanpath, param_real | param_io, "mean free path of the gas", gas_domain},
    {"pressure", ep_pressure, param_real | param_io, "gas pressure", gas_domain},
    {"gasdensity", ep_gasdensity, param_real | param_io, "gas density", gas_domain},
    {"slefactor", ep_slefactor, param_real | param_io | param_redundant, "slide film effective gap coefficient", gas_domain},
    {"sqfactor", ep_sqfactor, param_real | param_io | param_redundant, "squeeze film factor", gas_domain},
    {"sqc1", ep_sqc1, param_real | param_io | param_redundant, "edge elongation coefficient", gas_domain},
    {"sqc2", ep_sqc2, param_real | param_io | param_redundant, "Knudsen coefficient of the edge elongation", gas_domain},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

// The model comes back writable even from a const plate, and it is shared by the plates on its
// list, so a write through this reference reaches them all.
EPlateModel& model_of(const EPlateInstance& plate) {
    return *static_cast<EPlateModel*>(plate.model);
}

double number_of(const ParamValue* value) {
    return (value->type & param_kind_mask) == param_integer ? value->integer : value->real;
}

// A vector parameter: one element with a selector, or the whole vector (at most N values, as the
// table's domain says; `fill` repeats the last one). The count taken, or -1 for a bad selector.
template <int N>
int vector_param(EVector<N>& vector, const ParamValue* value, bool indexed, int index, bool fill) {
    // The selector counts from 0 here, unlike the node selectors, which count from 1. Just the
    // number is written; a formula text already stored for the element stays in place.
    if (indexed) {
        if (index < 0 || index >= N) return -1;
        vector.value[static_cast<size_t>(index)] = number_of(value);
        return 1;
    }
    // A plain scalar counts as one value. With fill, two values 1 and 2 for six elements become 1
    // 2 2 2 2 2; without it the elements past the count keep what they had. An empty vector writes
    // nothing and returns 0, which the caller takes as "not given".
    const int count = std::min(value->type & param_vector ? value->vector.count : 1, N);
    const bool texts = mems_text_value(value);
    const bool whole = value->type & param_vector;
    for (int i = 0; i < N; i++) {
        if (i >= count && !(fill && count > 0)) break;
        const int from = i < count ? i : count - 1;
        if (texts) {
            const char* text = whole ? value->vector.strings[from] : value->string;
            vector.text[static_cast<size_t>(i)] = text && *text ? FormulaText(text) : FormulaText();
        } else {
            vector.value[static_cast<size_t>(i)] =
                !whole                                             ? number_of(value)
                : (value->type & param_kind_mask) == param_integer ? value->vector.integers[from]
                                                                   : value->vector.reals[from];
        }
    }
    return count;
}

// "airgap" as one number: a surface below only, and only the plain slide film for every plate
// of the model.
void single_gap(EPlateInstance& plate) {
    // The upper gap is cleared explicitly, since an earlier setting may have left a value there.
    plate.airgap.value[1] = 0.0;
    GasDampingParams& gas = model_of(plate).gas;
    ParamValue zero{};
    zero.type = param_real;
    for (int slot : {factor_slefactor, factor_sqfactor, factor_drag_scale})
        damping_factor_set(gas, slot, &zero);
    // The same value record is used again, now holding 2 for the slide level, so this has to come
    // after the loop that writes the zeros.
    zero.real = 2.0;
    damping_factor_set(gas, factor_slide_level, &zero);
}

int eplate_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue* selector) {
    auto& plate = *static_cast<EPlateInstance*>(header);
    int index = -1;
    const bool indexed = selector_index(selector, &index);
    if (!value) return err_param_value;
    // The given bit is set once at least one element was taken. A bad selector becomes an error
    // before the bit is touched, so a failed call leaves the plate's record of given values as it
    // was.
    auto vector = [&](auto& v, unsigned bit, bool fill) -> int {
        const int count = vector_param(v, value, indexed, index, fill);
        if (count < 0) return err_param_value;
        if (count > 0) plate.given |= bit;
        return err_none;
    };
    switch (id) {
    case ep_t:
        number_or_text_set(value, plate.t, plate.t_text, plate.given, given_t);
        return err_none;
    case ep_w:
        number_or_text_set(value, plate.w, plate.w_text, plate.given, given_w);
        return err_none;
    case ep_l:
        number_or_text_set(value, plate.l, plate.l_text, plate.given, given_l);
        return err_none;
    case ep_airgap: {
        if (int error = vector(plate.airgap, given_airgap, false)) return error;
        // Just a whole numeric vector of length one selects the simplified film. A single element
        // set by selector, a formula text or a plain scalar goes no further than the gap itself,
        // because single_gap changes the model and with it the other plates.
        if (!indexed && !mems_text_value(value) && (value->type & param_vector) &&
            value->vector.count == 1)
            single_gap(plate);
        return err_none;
    }
    case ep_euler:
        return vector(plate.euler, given_euler, false);
    case ep_rf:
        return vector(plate.rf, given_rf, true);
    case ep_kf:
        return vector(plate.kf, given_kf, true);
    case ep_node:
    case ep_node_v:
        // Nodes are numbered from 1 to 4 as in the terminal names, hence the shift by one below. A
        // selector is required, because a set of unknowns means nothing without its node.
        if (!indexed || index < 1 || index > plate_nodes) return err_param_value;
        return terminal_unknowns_set(plate.terminals[static_cast<size_t>(index - 1)],
                                     id == ep_node_v, value);
    default:
        return err_bad_param;
    }
}

int eplate_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& model = *static_cast<EPlateModel*>(header);
    switch (id) {
    case ep_model_flag:
        return err_none;
    case ep_young:
        number_or_text_set(value, model.young, model.young_text, model.given, given_young);
        return err_none;
    case ep_poisson:
        number_or_text_set(value, model.poisson, model.poisson_text, model.given, given_poisson);
        return err_none;
    case ep_density:
        number_or_text_set(value, model.density, model.density_text, model.given, given_density);
        return err_none;
    case ep_vstiffcoef:
        number_or_text_set(value, model.vstiffcoef, model.vstiffcoef_text, model.given,
                           given_vstiffcoef);
        return err_none;
    case ep_stmattype: {
        // A value that isn't text, or a null string, becomes an empty string and ends in the
        // warning branch. That branch returns no error and leaves the formulation as it stood, so
        // one unknown word doesn't stop the run.
        const std::string text = mems_text_value(value) && value->string ? value->string : "";
        if (text == "linear_stress") {
            model.stmattype = 1;
            model.given |= given_stmattype;
        } else if (text == "linear_displacement" || text == "linear_disp") {
            model.stmattype = 0;
            model.given |= given_stmattype;
        } else {
            mems_report(severity_warning, "%s: unknown type of \"STMATTYPE\" - ignored",
                        model.name);
        }
        return err_none;
    }
    case ep_viscos:
        return gas_props_set(model.gas, gas_viscos, value);
    case ep_meanpath:
        return gas_props_set(model.gas, gas_meanpath, value);
    case ep_pressure:
        return gas_props_set(model.gas, gas_pressure, value);
    case ep_gasdensity:
        return gas_props_set(model.gas, gas_density, value);
    case ep_slefactor:
        return damping_factor_set(model.gas, factor_slefactor, value);
    case ep_sqfactor:
        return damping_factor_set(model.gas, factor_sqfactor, value);
    case ep_sqc1:
        return damping_factor_set(model.gas, factor_sqc1, value);
    case ep_sqc2:
        return damping_factor_set(model.gas, factor_sqc2, value);
    default:
        return err_bad_param;
    }
}

int answer(ParamValue* value, double number) {
    value->type = param_real;
    value->real = number;
    return err_none;
}

// The membrane formulation and the model flag can be set but not asked for; they end in the
// default branch as a bad parameter.
int eplate_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    auto& model = *static_cast<EPlateModel*>(header);
    switch (id) {
    case ep_young:
        return answer(value, model.young);
    case ep_poisson:
        return answer(value, model.poisson);
    case ep_density:
        return answer(value, model.density);
    case ep_vstiffcoef:
        return answer(value, model.vstiffcoef);
    case ep_viscos:
        return answer(value, model.gas.viscos());
    case ep_meanpath:
        return answer(value, model.gas.meanpath());
    case ep_pressure:
        return answer(value, model.gas.pressure());
    case ep_gasdensity:
        return answer(value, model.gas.gasdensity());
    case ep_slefactor:
        return answer(value, model.gas.factor[factor_slefactor]);
    case ep_sqfactor:
        return answer(value, model.gas.factor[factor_sqfactor]);
    case ep_sqc1:
        return answer(value, model.gas.factor[factor_sqc1]);
    case ep_sqc2:
        return answer(value, model.gas.factor[factor_sqc2]);
    default:
        return err_bad_param;
    }
}

int eplate_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                        ParamValue* selector) {
    auto& plate = *static_cast<EPlateInstance*>(header);
    int index = -1;
    const bool indexed = selector_index(selector, &index);
    // Vector parameters are answered one element at a time: a query without a selector, or with
    // one outside 0 to count - 1, is refused rather than cut to the range.
    auto element = [&](const double* values, int count) -> int {
        if (!indexed || index < 0 || index >= count) return err_bad_param;
        return answer(value, values[index]);
    };
    switch (id) {
    case ep_t:
        return answer(value, plate.t);
    case ep_w:
        return answer(value, plate.w);
    case ep_l:
        return answer(value, plate.l);
    // This is the gap left after deflection, not the one the user gave: with 2e-6 given below and
    // a mean deflection of -0.5e-6 the answer for element 0 is 1.5e-6.
    case ep_airgap:
        return element(plate.gap_now, 2);
    case ep_euler:
        return element(plate.euler.value.data(), 3);
    case ep_rf:
        return element(plate.rf.value.data(), 6);
    case ep_kf:
        return element(plate.kf.value.data(), 6);
    default:
        // No instance id matched, so the model gets its turn and decides whether the id is known
        // at all.
        return eplate_ask_model(circuit, plate.model, id, value);
    }
}

// Also entered as the pole-zero setup. It fills the defaults, connects each plate to the matrix
// and reserves its states; the element matrices themselves are built later, at load.
int eplate_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit,
                 int* state_count) {
    const int type = device_type_index("EPlate");
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<EPlateModel*>(header);
        // The given bits are left clear when a default is filled in, so running setup again gives
        // the same default instead of treating it as a user value.
        if (!(model.given & given_young)) model.young = 1.69e11;
        if (!(model.given & given_poisson)) model.poisson = 0.3;
        if (!(model.given & given_density)) model.density = 2330.0;
        if (!(model.given & given_vstiffcoef)) model.vstiffcoef = 1e-7;
        if (!(model.given & given_stmattype)) model.stmattype = 1;
        gas_props_defaults(model.gas);
        gas_damping_defaults(model.gas, type);
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& plate = *static_cast<EPlateInstance*>(instance);
            if (int error = mech_terminals_setup(
                    matrix, plate.name, circuit, plate.terminals.data(), plate_nodes,
                    mech_components, plate.disp_table.data(), plate.vel_table.data()))
                return error;
            // The plate keeps the first slot and the shared counter moves on by 96: if one plate
            // starts at slot 0, the next one starts at 96. The offsets in eplate_load are relative
            // to this slot.
            plate.state = *state_count;
            *state_count += plate_states;
        }
    }
    return err_none;
}

// A failed formula doesn't end the pass. The rest are still evaluated, so one run can bring up the
// trouble in all of them, and the caller stops afterwards on the combined result.
bool model_formulas(EPlateModel& model, CircuitRecord* circuit) {
    bool ok = true;
    auto evaluate = [&](const FormulaText& text, int id) {
        if (!model_text_evaluate(text, &model, circuit, id)) ok = false;
    };
    evaluate(model.density_text, ep_density);
    evaluate(model.young_text, ep_young);
    evaluate(model.poisson_text, ep_poisson);
    evaluate(model.vstiffcoef_text, ep_vstiffcoef);
    if (gas_props_eval(model.gas, &model, circuit, gas_ids)) ok = false;
    if (damping_factors_eval(model.gas, &model, circuit, factor_ids)) ok = false;
    return ok;
}

// Works like model_formulas, with an element index added: -1 stands for a scalar, while vector
// elements are passed with their position from 0, the same count that vector_param expects.
bool instance_formulas(EPlateInstance& plate, CircuitRecord* circuit) {
    bool ok = true;
    auto evaluate = [&](const FormulaText& text, int id, int index) {
        if (!instance_text_evaluate(text, &plate, circuit, id, index)) ok = false;
    };
    auto evaluate_all = [&](const auto& vector, int id) {
        for (size_t i = 0; i < vector.text.size(); i++)
            evaluate(vector.text[i], id, static_cast<int>(i));
    };
    evaluate(plate.t_text, ep_t, -1);
    evaluate(plate.w_text, ep_w, -1);
    evaluate(plate.l_text, ep_l, -1);
    evaluate_all(plate.airgap, ep_airgap);
    evaluate_all(plate.euler, ep_euler);
    evaluate_all(plate.rf, ep_rf);
    evaluate_all(plate.kf, ep_kf);
    return ok;
}

// What the table's domains cannot say: the sizes a plate needs.
bool instance_checks(EPlateInstance& plate) {
    bool ok = true;
    // Each size is tested through its given bit and not through its value, and the loop runs to
    // the end so that a plate lacking both "t" and "w" gets both messages.
    const std::pair<unsigned, const char*> sizes[] = {
        {given_t, "%s: \"T\" is not given"},
        {given_w, "%s: \"W\" is not given"},
        {given_l, "%s: \"L\" is not given"},
    };
    for (const auto& [bit, missing] : sizes)
        if (!(plate.given & bit)) {
            mems_report(severity_error, missing, plate.name);
            ok = false;
        }
    return ok;
}

// The order matters: model formulas first, then those of the plate, then the check of sizes, and
// the rotation last because the Euler angles may themselves come from formulas. The first failure
// ends the pass, leaving later plates with their old values and rotation.
int eplate_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<EPlateModel*>(header);
        if (!model_formulas(model, circuit)) return err_model_params;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& plate = *static_cast<EPlateInstance*>(instance);
            if (!instance_formulas(plate, circuit)) return err_instance_params;
            if (!instance_checks(plate)) return err_param_value;
            euler_rotation_deg(plate.euler.value.data(), nullptr, plate.rotation);
        }
    }
    return err_none;
}

// Element matrices.

enum Relation : int { same = 0, along_w = 1, diagonal = 2, along_l = 3 };

// On a rectangle the size of a coefficient depends just on how two corners lie to each other, so
// four classes replace sixteen pairs. Corners 0-1 and 2-3 share an edge along w, 0-3 and 1-2 one
// along l. For example (3, 0) sorts to (0, 3) and falls through to along_l.
Relation relation(int i, int j) {
    if (i == j) return same;
    const int lo = std::min(i, j), hi = std::max(i, j);
    if ((lo == 0 && hi == 1) || (lo == 2 && hi == 3)) return along_w;
    if ((lo == 0 && hi == 2) || (lo == 1 && hi == 3)) return diagonal;
    return along_l;
}

// The side of the centre on which each corner lies, x running along l and y along w. The second
// corner at (0, w) is therefore -1, +1. The order must follow the node order, as assemble takes
// the signs of the coupling terms from here.
constexpr double sx[4] = {-1.0, -1.0, 1.0, 1.0};
constexpr double sy[4] = {-1.0, 1.0, 1.0, -1.0};

// The coefficients of one matrix by relation class; pz only for the stiffness.
struct Pattern {
    // Each array is indexed by Relation. The letters u, v, w stand for displacements and x, y, z
    // for rotations, with the first letter giving the row. Whatever a builder leaves out stays
    // zero, which is how the mass goes without drilling terms and the film stiffness without
    // membrane terms.
    double uu[4] = {}, vv[4] = {}, uv[4] = {};
    double ww[4] = {}, xw[4] = {}, yw[4] = {};
    double xx[4] = {}, yy[4] = {}, xy[4] = {};
    double zz_same = 0.0, zz_other = 0.0;
};

using LocalMatrix = std::array<double, plate_entries>;

// Writes an entry and its mirror image, so the matrix comes out symmetric by construction. The
// test keeps a diagonal entry from being added twice.
void put(LocalMatrix& X, int row, int col, double value) {
    X[static_cast<size_t>(row * plate_dofs + col)] += value;
    if (row != col) X[static_cast<size_t>(col * plate_dofs + row)] += value;
}

// The 24x24 local matrix of a pattern (u, v, w, px, py, pz per node).
LocalMatrix assemble(const Pattern& p) {
    LocalMatrix X{};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            const int r = relation(i, j);
            const int a = 6 * i, b = 6 * j;
            // Mirroring the plate about one axis flips the sign of these couplings, so the sign
            // alternates around the corners: +1, -1, +1, -1.
            const double s = sx[i] * sy[i];
            // Diagonal-type entries once per ordered pair, the symmetric half from the pair (j, i).
            if (i <= j) {
                put(X, a, b, p.uu[r]);
                put(X, a + 1, b + 1, p.vv[r]);
                put(X, a + 2, b + 2, p.ww[r]);
                put(X, a + 3, b + 3, p.xx[r]);
                put(X, a + 4, b + 4, p.yy[r]);
                put(X, a + 5, b + 5, i == j ? p.zz_same : p.zz_other);
            }
            // These couple two different components, so the pairs (i, j) and (j, i) land in
            // different cells. They run over all sixteen pairs, outside the test above, and put
            // supplies the transposed half.
            put(X, a, b + 1, s * p.uv[r]);
            put(X, a + 3, b + 2, sy[i] * p.xw[r]);
            put(X, a + 4, b + 2, sx[i] * p.yw[r]);
            put(X, a + 3, b + 4, s * p.xy[r]);
        }
    return X;
}

// The members are doubles and shape_of fills them by position, so a change in their order here
// would compile and silently swap, say, length and width.
struct Shape {
    double E, nu, t, l, w;
};

Shape shape_of(const EPlateInstance& plate) {
    const EPlateModel& model = model_of(plate);
    return {model.young, model.poisson, plate.t, plate.l, plate.w};
}

LocalMatrix stiffness(const EPlateInstance& plate) {
    const Shape s = shape_of(plate);
    const double nu = s.nu, l = s.l, w = s.w;
    // Cm scales the membrane terms and grows with the thickness, Dv scales the bending terms and
    // grows with its cube. Both need a Poisson's ratio other than 1 in magnitude, and the ratios
    // below need l and w above zero.
    const double Cm = s.E * s.t / (12.0 * (1.0 - nu * nu));
    const double Dv = s.E * s.t * s.t * s.t / (12.0 * (1.0 - nu * nu)) / (l * w);
    // P and Q are the squared aspect ratio and its inverse; a square plate has both at 1. Terms
    // with P weigh the bending along l against w, and those with Q do the reverse, so the two
    // trade places when the sides are swapped.
    const double a = Dv / 35.0, rho = w / l, P = rho * rho, Q = 1.0 / (rho * rho);
    const double f5 = 1.0 + 5.0 * nu;
    Pattern p;
    if (model_of(plate).stmattype == 1) {
        const double c = 1.5 * (1.0 - nu);
        // The four entries of a class array must sum to zero, or moving the whole plate sideways
        // would cost force. With nu = 0.3 and a square plate the factors of Cm are 4.96, 1.04,
        // -3.14 and -2.86.
        const double u[4] = {
            Cm * ((4 - nu * nu) * rho + c / rho), Cm * ((2 + nu * nu) * rho - c / rho),
            -Cm * ((2 + nu * nu) * rho + c / rho), Cm * (c / rho - (4 - nu * nu) * rho)};
        const double v[4] = {
            Cm * ((4 - nu * nu) / rho + c * rho), Cm * (c * rho - (4 - nu * nu) / rho),
            -Cm * ((2 + nu * nu) / rho + c * rho), Cm * ((2 + nu * nu) / rho - c * rho)};
        std::copy(u, u + 4, p.uu);
        std::copy(v, v + 4, p.vv);
    } else {
        // The alternative formulation changes just the direct u and v terms. The u-v coupling
        // below is common to both, and here too the four entries cancel.
        const double u[4] = {Cm * (4 * rho + 2 * (1 - nu) / rho),
                             Cm * (2 * rho - 2 * (1 - nu) / rho), -Cm * (2 * rho + (1 - nu) / rho),
                             Cm * ((1 - nu) / rho - 4 * rho)};
        const double v[4] = {Cm * (4 / rho + 2 * (1 - nu) * rho), Cm * ((1 - nu) * rho - 4 / rho),
                             -Cm * (2 / rho + (1 - nu) * rho), Cm * (2 / rho - 2 * (1 - nu) * rho)};
        std::copy(u, u + 4, p.uu);
        std::copy(v, v + 4, p.vv);
    }
    const double uv[4] = {1.5 * Cm * (1 + nu), 1.5 * Cm * (1 - 3 * nu), -1.5 * Cm * (1 + nu),
                          -1.5 * Cm * (1 - 3 * nu)};
    std::copy(uv, uv + 4, p.uv);
    // A shift along the normal must be free of force as well: for a square plate the factors of a
    // are 412.8, -202.8, -7.2 and -202.8, which sum to zero. The rows of xw and yw cancel in the
    // same way.
    const double ww[4] = {a * (156 * (P + Q) + 100.8), a * (54 * P - 156 * Q - 100.8),
                          -a * (54 * (P + Q) - 100.8), a * (54 * Q - 156 * P - 100.8)};
    const double xw[4] = {-w * a * (8.4 * f5 + 22 * P + 78 * Q), w * a * (78 * Q - 13 * P + 8.4),
                          w * a * (27 * Q + 13 * P - 8.4), w * a * (22 * P - 27 * Q + 8.4 * f5)};
    const double yw[4] = {l * a * (8.4 * f5 + 78 * P + 22 * Q),
                          l * a * (27 * P - 22 * Q - 8.4 * f5), -l * a * (13 * Q + 27 * P - 8.4),
                          -l * a * (78 * P - 13 * Q + 8.4)};
    const double xx[4] = {w * w * a * (52 * Q + 4 * P + 11.2), w * w * a * (26 * Q - 3 * P - 2.8),
                          w * w * a * (9 * Q + 3 * P + 2.8), w * w * a * (18 * Q - 4 * P - 11.2)};
    const double yy[4] = {l * l * a * (4 * Q + 52 * P + 11.2), l * l * a * (18 * P - 4 * Q - 11.2),
                          l * l * a * (3 * Q + 9 * P + 2.8), l * l * a * (26 * P - 3 * Q - 2.8)};
    const double xy[4] = {-l * w * a * (0.7 * (1 + 60 * nu) + 11 * (P + Q)),
                          l * w * a * (11 * Q - 6.5 * P + 0.7 * f5),
                          l * w * a * (0.7 - 6.5 * (P + Q)),
                          l * w * a * (6.5 * Q - 11 * P - 0.7 * f5)};
    std::copy(ww, ww + 4, p.ww);
    std::copy(xw, xw + 4, p.xw);
    std::copy(yw, yw + 4, p.yw);
    std::copy(xx, xx + 4, p.xx);
    std::copy(yy, yy + 4, p.yy);
    std::copy(xy, xy + 4, p.xy);
    // The plate theory gives no stiffness against turning a corner about the normal, so without
    // this small term the pz rows would get nothing from the stiffness. Each corner is held
    // against the mean of the other three: kd - 3 * kd / 3 = 0, so a common turn of all four stays
    // free.
    const double kd = model_of(plate).vstiffcoef * s.E * l * w * s.t;
    p.zz_same = kd;
    p.zz_other = -kd / 3.0;
    return assemble(p);
}

// The mass pattern with the membrane scaled by mu (u and u-v) and mv (v), the bending by mb;
// the mass itself has all three equal to the plate's mass.
LocalMatrix mass_pattern(const EPlateInstance& plate, double mu_total, double mv_total,
                         double mb_total, bool membrane) {
    const Shape s = shape_of(plate);
    const double l = s.l, w = s.w, nu = s.nu;
    Pattern p;
    // The squeeze film stiffness asks for the bending part alone; the membrane arrays then stay
    // zero.
    if (membrane) {
        if (model_of(plate).stmattype == 1) {
            const double lw = l / w, wl = w / l;
            // The corrections su and sv shift mass between corners without changing the sum: (10 +
            // su) + (5 - su) + (2.5 + su) + (5 - su) is 22.5, and 22.5 / 90 is a quarter of the
            // total, one corner's share.
            const double su = 1.25 * nu + 0.75 * lw * lw + 0.75 * nu * nu * wl * wl;
            const double sv = 1.25 * nu + 0.75 * nu * nu * lw * lw + 0.75 * wl * wl;
            const double mu = mu_total / 90.0, mv = mv_total / 90.0;
            const double uu[4] = {mu * (10 + su), mu * (5 - su), mu * (2.5 + su), mu * (5 - su)};
            const double vv[4] = {mv * (10 + sv), mv * (5 - sv), mv * (2.5 + sv), mv * (5 - sv)};
            const double a = 18.75 * mu * (1 + nu) * (lw + wl),
                         b = 18.75 * mu * (1 - nu) * (lw - wl);
            const double uv[4] = {a, b, a, b};
            std::copy(uu, uu + 4, p.uu);
            std::copy(vv, vv + 4, p.vv);
            std::copy(uv, uv + 4, p.uv);
        } else {
            // The bilinear weights: 1/9 + 1/18 + 1/36 + 1/18 = 1/4. There is no u-v coupling in
            // this formulation, so uv stays zero.
            const double uu[4] = {mu_total / 9, mu_total / 18, mu_total / 36, mu_total / 18};
            const double vv[4] = {mv_total / 9, mv_total / 18, mv_total / 36, mv_total / 18};
            std::copy(uu, uu + 4, p.uu);
            std::copy(vv, vv + 4, p.vv);
        }
    }
    // The bending entries are products of the consistent mass coefficients of a beam (156, 22, 54,
    // 13, 4, -3 over 420), one factor for each direction, hence 420 * 420 = 176400. So 24336 is
    // 156 * 156 and 8424 is 156 * 54. The four ww entries sum to 44100, again a quarter of the
    // total.
    const double tau = mb_total / 176400.0;
    const double ww[4] = {24336 * tau, 8424 * tau, 2916 * tau, 8424 * tau};
    const double xw[4] = {-3432 * w * tau, -2028 * w * tau, -702 * w * tau, -1188 * w * tau};
    const double yw[4] = {3432 * l * tau, 1188 * l * tau, 702 * l * tau, 2028 * l * tau};
    const double xx[4] = {624 * w * w * tau, -468 * w * w * tau, -162 * w * w * tau,
                          216 * w * w * tau};
    const double yy[4] = {624 * l * l * tau, 216 * l * l * tau, -162 * l * l * tau,
                          -468 * l * l * tau};
    const double xy[4] = {-484 * l * w * tau, -286 * l * w * tau, 169 * l * w * tau,
                          286 * l * w * tau};
    std::copy(ww, ww + 4, p.ww);
    std::copy(xw, xw + 4, p.xw);
    std::copy(yw, yw + 4, p.yw);
    std::copy(xx, xx + 4, p.xx);
    std::copy(yy, yy + 4, p.yy);
    std::copy(xy, xy + 4, p.xy);
    return assemble(p);
}

LocalMatrix mass(const EPlateInstance& plate) {
    // At the default density a plate of 100 by 100 by 2 micrometres comes to 4.66e-11 kg.
    const double m = model_of(plate).density * plate.l * plate.w * plate.t;
    return mass_pattern(plate, m, m, m, true);
}

// Local to global: every 3x3 block B becomes Rt B R.
LocalMatrix to_global(const double R[9], const LocalMatrix& X) {
    LocalMatrix G{};
    // The 24 unknowns form eight triples, displacement and rotation for each of the four corners,
    // and each triple turns as a vector. All 64 blocks are therefore treated alike, including
    // those that couple a displacement with a rotation.
    for (int bi = 0; bi < 8; bi++)
        for (int bj = 0; bj < 8; bj++) {
            double B[9];
            for (int i = 0; i < 3; i++)
                for (int j = 0; j < 3; j++)
                    B[3 * i + j] = X[static_cast<size_t>((3 * bi + i) * plate_dofs + 3 * bj + j)];
            // Works in place on the copy B, so the local matrix X stays as it was for the blocks
            // still to come.
            mat3_similarity(R, B);
            for (int i = 0; i < 3; i++)
                for (int j = 0; j < 3; j++)
                    G[static_cast<size_t>((3 * bi + i) * plate_dofs + 3 * bj + j)] = B[3 * i + j];
        }
    return G;
}

// Collects per corner what the stamping routines want as plain arrays. The pointers lead into the
// plate, and arms leads into this object itself, so it is built in place, passed by reference and
// used while the plate lives; a copy would still point at the arm list of its source.
struct Terminals {
    explicit Terminals(EPlateInstance& plate) {
        bool any = false;
        for (int k = 0; k < plate_nodes; k++) {
            rows[k] = plate.terminals[static_cast<size_t>(k)].rows;
            arm_list[k] = plate.terminals[static_cast<size_t>(k)].arm;
            any = any || arm_list[k];
        }
        // A null list tells the stamping routines that no corner has a lever arm; one arm anywhere
        // is enough to pass the whole list, with null entries for the other corners.
        arms = any ? arm_list : nullptr;
    }
    const int* rows[plate_nodes];
    const double* arm_list[plate_nodes];
    const double* const* arms;
};

void stamp(double* const* table, const LocalMatrix& global, const Terminals& terminals, double x,
           bool imag = false) {
    // Entries are added with the factor x, so a caller picks the meaning by its table: the
    // displacement table for stiffness, the velocity table for damping and mass. With imag the
    // contribution belongs to the imaginary part, as the AC mass needs.
    stamp_global_matrix(table, plate_dofs, global.data(), terminals.arms, x, imag);
}

// The faces (bits -Z, +Z) whose surfaces the plate reaches at the previous solution, and the gaps
// the films see into `gaps`: each given gap less the mean normal deflection towards it, at least
// 0; a face whose given gap is 0 has no surface and keeps its gap. The plate reaches a surface
// with its rim, each edge bending as the cubic of its two corners' deflections and slopes
// (dw/dy = px, dw/dx = -py): a free edge or corner comes down first.
unsigned surfaces_reached(const CircuitRecord* circuit, const EPlateInstance& plate,
                          double gaps[2]) {
    double local[plate_nodes][6];
    for (int k = 0; k < plate_nodes; k++) {
        const auto& disp = plate.terminals[static_cast<size_t>(k)].disp;
        for (int c = 0; c < 6; c++)
            local[k][c] = circuit->rhs_old[static_cast<size_t>(disp[static_cast<size_t>(c)])];
        // Displacements and rotations are separate vectors and are turned one after the other;
        // afterwards index 2 is the deflection along the plate normal, and 3 and 4 are the two
        // slopes.
        mat3_apply(plate.rotation, &local[k][0], &local[k][1], &local[k][2]);
        mat3_apply(plate.rotation, &local[k][3], &local[k][4], &local[k][5]);
    }
    // The mean of the cubic surface, not just of the corners. An edge of length L with end slopes
    // a and b adds L * (a - b) / 12 to its mean, and averaging the two opposite edges makes that
    // 24. The signs in the last line are turned because the slope along l is -py.
    const double wm = (local[0][2] + local[1][2] + local[2][2] + local[3][2]) / 4.0 +
                      plate.w * (local[0][3] - local[1][3] - local[2][3] + local[3][3]) / 24.0 +
                      plate.l * (local[2][4] + local[3][4] - local[0][4] - local[1][4]) / 24.0;
    // The edges node1-node2 and node4-node3 along w, node1-node4 and node2-node3 along l.
    const struct {
        // The slope is the index of the rotation that bends the edge: 3 for px, 4 for py. The
        // negative length on the edges along l turns py into the slope dw/dx = -py.
        int from, to, slope;
        double length;
    } edges[4] = {{0, 1, 3, plate.w}, {3, 2, 3, plate.w}, {0, 3, 4, -plate.l}, {1, 2, 4, -plate.l}};
    double lowest = 0.0, highest = 0.0;
    for (int e = 0; e < 4; e++) {
        const auto& edge = edges[e];
        double low, high;
        hermite_extremes(local[edge.from][2], edge.length * local[edge.from][edge.slope],
                         local[edge.to][2], edge.length * local[edge.to][edge.slope], 0.0, 0.0,
                         &low, &high);
        // The first edge sets the extremes, so a plate lying wholly above or below its rest
        // position isn't compared with a false zero.
        lowest = e ? std::min(lowest, low) : low;
        highest = e ? std::max(highest, high) : high;
    }
    // Both are counted as positive away from the surface in question, which lets one loop serve
    // the two faces; an upward deflection opens the lower gap and closes the upper one.
    const double towards[2] = {wm, -wm}, nearest[2] = {lowest, -highest};
    unsigned reached = 0;
    for (int i = 0; i < 2; i++) {
        const double given = plate.airgap.value[static_cast<size_t>(i)];
        if (!(given > 0.0)) continue;
        // The film gets the mean gap, while contact is judged by the rim. With 2e-6 given below, a
        // mean of -1e-6 and a corner at -2e-6, the film still sees 1e-6 but bit 0 is set.
        gaps[i] = std::max(given + towards[i], 0.0);
        if (given + nearest[i] <= 0.0) reached |= 1u << i;
    }
    return reached;
}

// One of the two is enough to switch the gas films off entirely, so giving just "kf" leaves the
// plate without any damping.
bool user_damping(const EPlateInstance& plate) {
    return plate.given & (given_rf | given_kf);
}

// A quarter of the given coefficients at each node, in local axes.
void user_damping_stamp(EPlateInstance& plate, const Terminals& terminals) {
    // The user's damping goes to the velocity table and the film stiffness to the displacement
    // table; apart from that the two vectors are handled alike.
    for (auto [table, values] : {std::pair{plate.vel_table.data(), plate.rf.value.data()},
                                 std::pair{plate.disp_table.data(), plate.kf.value.data()}})
        for (int k = 0; k < plate_nodes; k++)
            for (int half = 0; half < 2; half++) {
                // The first three values act on the displacements, the last three on the
                // rotations. They apply in local axes and are rotated while stamping. A single
                // "rf" of 4e-6, repeated over all six elements, puts 1e-6 on each component of
                // each corner.
                const double* c = values + 3 * half;
                double B[9] = {c[0] / 4, 0, 0, 0, c[1] / 4, 0, 0, 0, c[2] / 4};
                stamp_rotated_block(table, plate_dofs, 6 * k + 3 * half, 6 * k + 3 * half, B,
                                    plate.rotation, terminals.arms, 1.0);
            }
}

// The gas films below and above and the drag of the body: damping (and with `ac` the squeeze
// film stiffness) in the mass pattern.
void gas_damping(EPlateInstance& plate, const Terminals& terminals, double omega, bool ac) {
    const EPlateModel& model = model_of(plate);
    // A copy on purpose: the squeeze factor below depends on the size of this plate, and writing
    // it into the shared model would hand it to plates of other sizes.
    GasDampingParams gas = model.gas;
    const double l = plate.l, w = plate.w;
    // The fit takes the sides in micrometres, hence the factor 1e6. A plate of 100 by 100
    // micrometres gives 1602.343 / 39084, about 0.041. A factor the user gave is left alone.
    if (!(gas.factor_given & (1u << factor_sqfactor)))
        gas.factor[factor_sqfactor] = 1602.343 / (std::pow(std::max(l, w) * 1e6, 0.522) *
                                                  std::pow(std::min(l, w) * 1e6, 1.774));
    FilmGeometry film;
    film.len_a = l;
    film.len_b = w;
    film.thick = plate.t;
    // The geometry refers to the local copy, so both must live until the last film call below.
    film.params = &gas;
    double Ct = 0.0, Cs = 0.0, Ks = 0.0;
    for (double gap : plate.gap_now) {
        film.gap = gap;
        double c_t = 0.0, c_r = 0.0;
        // The rotational share c_r is required by the call but not used: the pattern below derives
        // the action on the corner rotations from the translational totals.
        slide_film_damping(film, &c_t, &c_r);
        Ct += c_t;
        // In AC the squeeze film depends on the frequency and acts partly as a spring, so it
        // returns a stiffness too. The transient load takes the damping alone.
        if (ac) {
            double c = 0.0, k = 0.0;
            squeeze_film_damping_ac(film, 2, omega, &c, &k);
            Cs += c;
            Ks += k;
        } else {
            Cs += squeeze_film_damping(film, 2);
        }
    }
    // The drag of the body belongs to no surface, so the gap left over from the loop is cleared
    // first.
    film.gap = 0.0;
    double D[3];
    rotational_film_damping(film, ac ? omega : 0.0, D);
    // Sliding in the plane meets the slide films, motion along the normal the squeeze films. The
    // drag components are stored with the normal first: D[0] goes with w, D[1] with v and D[2]
    // with u. The totals are then spread like a mass, a quarter to each corner.
    const double cu = Ct + D[2], cv = Ct + D[1], cw = Cs + D[0];
    stamp(plate.vel_table.data(), to_global(plate.rotation, mass_pattern(plate, cu, cv, cw, true)),
          terminals, 1.0);
    // The spring of the squeezed gas acts along the normal, so the membrane part is left out.
    if (ac)
        stamp(plate.disp_table.data(),
              to_global(plate.rotation, mass_pattern(plate, 0.0, 0.0, Ks, false)), terminals, 1.0);
}

// Plates are stamped one by one: elastic forces and kinematic rows in each mode, inertia and
// damping in transient alone. The elastic forces are linear in the unknowns, so the matrix carries
// them whole and no right-hand side is needed for them.
int eplate_load(ModelHeader* models, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* instance = header->instances; instance; instance = instance->next) {
            auto& plate = *static_cast<EPlateInstance*>(instance);
            const Terminals terminals(plate);
            // The films see the gaps of the present iterate; a solution through a surface is
            // refused by the convergence test.
            if (mode & (mode_tran | init_small_signal))
                surfaces_reached(circuit, plate, plate.gap_now);
            stamp(plate.disp_table.data(), to_global(plate.rotation, stiffness(plate)), terminals,
                  1.0);
            // These rows tie the velocity unknowns to the displacements and use the first half of
            // the state slots, twelve per corner. They must be loaded for a static solution too,
            // or the velocity unknowns would go without these equations.
            for (int k = 0; k < plate_nodes; k++)
                if (int error =
                        kinematic_rows_load(circuit, plate.terminals[static_cast<size_t>(k)],
                                            plate.state + 12 * k, mech_components, plate.name,
                                            "%s: failed to integrate numerically velocity"))
                    return error;
            // At a static point nothing moves, so mass and damping contribute nothing.
            if (!(mode & mode_tran)) continue;
            // The integration replaces each acceleration by geq * velocity + ceq. geq is rewritten
            // by each corner's call and used once after the loop, while ceq keeps a separate entry
            // for each of the 24 unknowns.
            double geq = 0.0, ceq[plate_dofs] = {};
            for (int k = 0; k < plate_nodes; k++)
                if (integrate_state_run(
                        circuit, plate.state + 48 + 12 * k, plate.state + 58 + 12 * k, 2,
                        plate.terminals[static_cast<size_t>(k)].vel.data(), &geq, ceq + 6 * k)) {
                    std::fprintf(stderr,
                                 "Error: %s: failed to integrate numerically acceleration\n",
                                 plate.name ? plate.name : "");
                    return err_load;
                }
            // The mass matrix serves twice, for the matrix entries with geq and for the right-hand
            // side with ceq, so it is built once.
            const LocalMatrix M = to_global(plate.rotation, mass(plate));
            stamp(plate.vel_table.data(), M, terminals, geq);
            // The known part M * ceq moves to the other side of the equation, hence the factor -1.
            // Its sign must stay in step with the geq stamp above.
            stamp_global_rhs(circuit, terminals.rows, plate_dofs, M.data(), terminals.arms, ceq,
                             -1.0);
            if (user_damping(plate))
                user_damping_stamp(plate, terminals);
            else
                gas_damping(plate, terminals, 0.0, false);
        }
    return err_none;
}

// A solution that puts a plate through one of its surfaces is no solution: the plate would have
// to pass the surface to get there.
int eplate_convergence_test(ModelHeader* models, CircuitRecord* circuit) {
    // The order follows the bits that surfaces_reached returns, bit 0 for -Z and bit 1 for +Z.
    static const char* const faces[2] = {"-Z", "+Z"};
    return surfaces_test(models, circuit, "%s touches %s surface", faces,
                         [circuit](InstanceHeader& instance) {
                             const auto& plate = static_cast<const EPlateInstance&>(instance);
                             // A scratch pair: the test must not disturb gap_now, which belongs to
                             // the load. The const plate reference enforces this. A plate without
                             // a given "airgap" has no surface and passes at once.
                             double gaps[2] = {};
                             return plate.given & given_airgap
                                        ? surfaces_reached(circuit, plate, gaps)
                                        : 0u;
                         });
}

// Linear in the small signal around the operating point. The gaps are not computed again: the
// films use the gap_now left by the last load in transient or small-signal mode.
int eplate_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    const double omega = circuit->omega;
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* instance = header->instances; instance; instance = instance->next) {
            auto& plate = *static_cast<EPlateInstance*>(instance);
            const Terminals terminals(plate);
            stamp(plate.disp_table.data(), to_global(plate.rotation, stiffness(plate)), terminals,
                  1.0);
            for (MechTerminal& terminal : plate.terminals)
                kinematic_rows_ac_load(circuit, terminal, mech_components);
            // The acceleration is j * omega * velocity, so the mass goes to the velocity columns
            // as an imaginary part of size omega. Damping stays real, as the velocities are
            // unknowns in their own right.
            stamp(plate.vel_table.data(), to_global(plate.rotation, mass(plate)), terminals, omega,
                  true);
            if (user_damping(plate))
                user_damping_stamp(plate, terminals);
            else
                gas_damping(plate, terminals, omega, true);
        }
    return err_none;
}

int instance_size = record_size<EPlateInstance>;
int model_size = record_size<EPlateModel>;

} // namespace

// Lets other code read a plate without knowing its type. The cast fails for a null pointer or
// another kind of device, and the body is then left untouched. The terminals and the rotation
// remain pointers into the plate, so the body must not outlive it, and the model values are those
// at the time of the call.
bool eplate_body(const InstanceHeader* instance, ElasticPlateBody* body) {
    const auto* plate = dynamic_cast<const EPlateInstance*>(instance);
    if (!plate) return false;
    const EPlateModel& model = model_of(*plate);
    body->terminals = plate->terminals.data();
    body->l = plate->l;
    body->w = plate->w;
    body->t = plate->t;
    body->R = plate->rotation;
    body->young = model.young;
    body->poisson = model.poisson;
    body->density = model.density;
    return true;
}

// The simulator reaches the plate through this table alone, apart from eplate_body. Entries are
// tied to the routines above by address, the terminal count serves for the names as well, and one
// setup routine stands for both the ordinary and the pole-zero case.
DeviceTable eplate_table = {
    .name = "EPlate",
    .description = "elastic plate",
    .card = {.letter = "_E",
             .nodes = -1,
             .model = CardModelToken::optional,
             .leading_warning = "Elastic Plate has no unlabaled parameter"},
    .model_words = {"eplate"},
    .element_prefix = "_e",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = eplate_set_instance,
    .set_model_param = eplate_set_model,
    .load = eplate_load,
    .setup = eplate_setup,
    .pz_setup = eplate_setup,
    .update_temperature = eplate_temperature,
    .ac_load = eplate_ac_load,
    .ask_instance = eplate_ask_instance,
    .ask_model = eplate_ask_model,
    .convergence_test = eplate_convergence_test,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<EPlateInstance, InstanceHeader>,
    .model_new = record_new<EPlateModel, ModelHeader>,
};
