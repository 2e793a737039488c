// The rigid plate's parameters, setup, checks and the precompute of its temperature pass: the
// direction matrix, the arms of the attached nodes and the geometry of the joints to other
// plates. The loads are in rplate_load.cpp, the films and serial groups in rplate_film.cpp.
#include "simulator/core/param_domain.h"
#include "simulator/devices/mems/rplate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "simulator/core/formula_setters.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"

namespace {

constexpr double pi = 3.141592653589793;
// The number of state slots that rplate_setup reserves for each plate. The slots run on from
// plate.state, so code that uses more would write into the next plate's block.
constexpr int plate_states = 24;

// Instance ids (1 to 17, 200, 201) and model ids (100 to 110) must stay apart, because
// rplate_ask_instance passes an id it doesn't know on to rplate_ask_model.
enum PlateParam : int {
    plate_t = 1,
    plate_w = 2,
    plate_l = 3,
    plate_r = 4,
    plate_airgap = 5,
    plate_euler = 6,
    plate_node = 7,
    plate_node_v = 8,
    plate_danode = 9,
    plate_ehs = 10,
    plate_ehn = 11,
    plate_ehoffset = 12,
    plate_rf = 13,
    plate_kf = 14,
    plate_nnode = 15,
    plate_pos = 16,
    plate_type = 17,
    plate_mass = 200,
    plate_inertia = 201,
    plate_model_flag = 100,
    plate_density = 101,
    plate_viscos = 102,
    plate_pressure = 103,
    plate_meanpath = 104,
    plate_slefactor = 105,
    plate_sqfactor = 106,
    plate_sqc1 = 107,
    plate_sqc2 = 108,
    plate_gasdensity = 109,
    plate_jstiff = 110,
};

// Handed to gas_props_eval and damping_factors_eval by position, so the order matters and not just
// the set. The entries of -1 hold places for which this plate has no parameter.
constexpr int gas_ids[4] = {plate_viscos, plate_meanpath, plate_pressure, plate_gasdensity};
constexpr int factor_ids[6] = {-1, plate_slefactor, plate_sqfactor, plate_sqc1, plate_sqc2, -1};

// The outer size and the opening of a plate or frame (an opening of 0 for none), and the etch
// holes' sizes and offsets.
constexpr ParamRange dims_ranges[] = {domain::size.range, domain::range(0.0, 1.0)};
constexpr ParamDomain plate_dims = domain::size.formulas().each(dims_ranges, 2).elements(1, 2);
constexpr ParamDomain hole_size = domain::of(domain::range(0.0, 1.0)).formulas().elements(1, 2);

// Zero because the plate has no positional terminals: its unknowns arrive by number through
// "node", "node_v" and "danode".
int terminal_count = 0;

ParamEntry instance_params[] = {
    {"nnode", plate_nnode, param_integer | param_set, "number of attached nodes", domain::terminal_unknowns},
    {"type", plate_type, param_string | param_set, "rectanglar or circular"},
    {"t", plate_t, param_real | param_io, "thickness", domain::size.formulas()},
    {"w", plate_w, param_real | param_vector | param_io, "outer and opening width", plate_dims},
    {"l", plate_l, param_real | param_vector | param_io, "outer and opening length", plate_dims},
    {"r", plate_r, param_real | param_vector | param_io, "outer and opening radius", plate_dims},
    {"pos", plate_pos, param_real | param_vector | param_set, "positions of the attached nodes", domain::any.elements(3, 0)},
    {"airgap", plate_airgap, param_real | param_vector | param_io, "gaps to the -Z, +Z, -Y, +Y, -X and +X surfaces", domain::non_negative.formulas().elements(1, 6)},
    {"eulerangle", plate_euler, param_real | param_vector | param_io, "Euler angles (degrees)", domain::angle.formulas().elements(3, 3)},
    {"node", plate_node, param_integer | param_vector | param_set, "displacement unknowns", domain::terminal_unknowns},
    {"node_v", plate_node_v, param_integer | param_vector | param_set, "velocity unknowns", domain::terminal_unknowns},
    {"danode", plate_danode, param_integer | param_vector | param_set, "rates of the rotation angles", domain::terminal_unknowns},
    {"ehs", plate_ehs, param_real | param_vector | param_io, "etch hole sizes", hole_size},
    {"ehn", plate_ehn, param_integer | param_vector | param_io, "etch hole counts", domain::of(domain::range(0.0, 1e6)).formulas().elements(1, 2)},
    {"ehoffset", plate_ehoffset, param_real | param_vector | param_io, "offsets of the etch hole grid", hole_size},
    {"rf", plate_rf, param_real | param_vector | param_io, "user damping", domain::non_negative.formulas().elements(1, 6)},
    {"kf", plate_kf, param_real | param_vector | param_io, "user film stiffness", domain::non_negative.formulas().elements(1, 6)},
    {"mass", plate_mass, param_real | param_ask, "mass"},
    {"inertiamatrix", plate_inertia, param_real | param_vector | param_ask | param_redundant, "inertia tensor"},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

ParamEntry model_params[] = {
    {"rplate", plate_model_flag, param_flag | param_set, "rigid plate model"},
    {"density", plate_density, param_real | param_io, "density", domain::mass_density.formulas()},
    {"viscos", plate_viscos, param_real | param_io, "viscosity of the gas", gas_domain},
    {"meanpath", plate_meanpath, param_real | param_io, "mean free path of the gas", gas_domain},
    {"pressure", plate_pressure, param_real | param_io, "gas pressure", gas_domain},
    {"gasdensity", plate_gasdensity, param_real | param_io, "gas density", gas_domain},
    {"slefactor", plate_slefactor, param_real | param_io | param_redundant, "slide film effective gap coefficient", gas_domain},
    {"sqfactor", plate_sqfactor, param_real | param_io | param_redundant, "squeeze film factor", gas_domain},
    {"sqc1", plate_sqc1, param_real | param_io | param_redundant, "edge elongation coefficient", gas_domain},
    {"sqc2", plate_sqc2, param_real | param_io | param_redundant, "Knudsen coefficient of the edge elongation", gas_domain},
    {"jstiff", plate_jstiff, param_real | param_io | param_redundant, "joint stiffness coefficient", domain::positive.formulas()},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

// Looked up at the first call and kept for the rest of the run, so later changes to the device
// numbering wouldn't be seen.
int rplate_type() {
    static const int type = device_type_index("RPlate");
    return type;
}

// Reads the union member that the type names. A text value would be read as a real, so callers
// that accept formulas must sort them out first.
double number_of(const ParamValue* value) {
    return (value->type & param_kind_mask) == param_integer ? value->integer : value->real;
}

// The number of elements of a vector value (a lone number counts as one).
int element_count(const ParamValue* value) {
    return value->type & param_vector ? value->vector.count : 1;
}
// A lone number answers for every i, which fits element_count reporting 1 for it.
double real_element(const ParamValue* value, int i) {
    if (!(value->type & param_vector)) return number_of(value);
    return (value->type & param_kind_mask) == param_integer ? value->vector.integers[i]
                                                            : value->vector.reals[i];
}
// Null when a vector has no string array; the callers turn a null or empty text into an empty
// formula.
const char* text_element(const ParamValue* value, int i) {
    if (!(value->type & param_vector)) return value->string;
    return value->vector.strings ? value->vector.strings[i] : nullptr;
}

// A whole vector into (value, text) pairs of at most `limit` entries (the table's domain refuses
// more); `fill` repeats the last given entry to the end. The count taken.
int pairs_set(double* values, FormulaText* texts, int limit, const ParamValue* value, bool fill) {
    // With fill and a limit of 6, the values 1 and 2 are stored as 1, 2, 2, 2, 2, 2. Without fill,
    // entries past the given ones keep what they held before.
    const int count = std::min(element_count(value), limit);
    const bool is_text = mems_text_value(value);
    for (int i = 0; i < limit; i++) {
        // The test on count also keeps an empty vector from repeating entry -1.
        if (i >= count && !(fill && count > 0)) break;
        const int from = i < count ? i : count - 1;
        // A call writes either the texts or the numbers, never both.
        if (is_text) {
            const char* text = text_element(value, from);
            texts[i] = text && *text ? FormulaText(text) : FormulaText();
        } else {
            values[i] = real_element(value, from);
        }
    }
    return count;
}

// An indexed call changes one number and leaves the stored formula text alone, so the text is
// still there for the next temperature pass. A call without index takes the whole vector.
template <int N>
int plate_vector_param(PlateVector<N>& vector, const ParamValue* value, bool indexed, int index,
                       bool fill) {
    if (indexed) {
        // The index comes from the input and isn't limited elsewhere in this path.
        if (index < 0 || index >= N) return err_param_value;
        vector.value[static_cast<size_t>(index)] = number_of(value);
        return err_none;
    }
    pairs_set(vector.value.data(), vector.text.data(), N, value, fill);
    return err_none;
}

// Fresh zeroed dimension arrays for a shape.
void dims_reset(RPlateInstance& plate, int shape) {
    // A rectangle holds L0, W0, L1, W1 and a circle R0, R1. The given flags are cleared along with
    // the sizes, so sizes entered before a reset are lost.
    const size_t n = shape == plate_rectangular ? 4 : 2;
    plate.shape = shape;
    plate.shape_set = true;
    plate.dims.assign(n, 0.0);
    plate.dims_text.assign(n, FormulaText());
    plate.dims_given.assign(n, false);
}

// "w", "l", "r": elements `first` and `first + 2` (rectangular) or `first`, `first + 1`.
int dims_param(RPlateInstance& plate, int id, const ParamValue* value, bool indexed, int index) {
    const bool round = id == plate_r;
    // Without TYPE, the first size decides: "r" makes the plate circular, "w" or "l" rectangular.
    // From then on a size of the other kind is refused.
    if (!plate.shape_set) dims_reset(plate, round ? plate_circular : plate_rectangular);
    if (round && plate.shape != plate_circular) {
        mems_report(severity_error, "%s: TYPE must be circular", plate.name);
        return err_param_value;
    }
    if (!round && plate.shape != plate_rectangular) {
        mems_report(severity_error, "%s: TYPE must be rectanglar", plate.name);
        return err_param_value;
    }
    // Lengths take the even slots and widths the odd ones, so l[1] goes to slot 2 and w[1] to slot
    // 3; r[1] goes to slot 1. rplate_ask_instance and instance_formulas rely on the same layout.
    auto slot = [&](int element) {
        if (round) return element;
        return (id == plate_l ? 0 : 1) + 2 * element;
    };
    if (indexed) {
        if (index < 0 || index > 1) return err_param_value;
        plate.dims[static_cast<size_t>(slot(index))] = number_of(value);
        plate.dims_given[static_cast<size_t>(slot(index))] = true;
        return err_none;
    }
    double values[2] = {};
    FormulaText texts[2];
    const int count = pairs_set(values, texts, 2, value, false);
    // Only the entries that were supplied are marked as given. The shape checks use this to
    // require the outer size while letting the opening stay at 0. Storing the text along with the
    // number also removes an earlier formula when a plain number is entered.
    for (int i = 0; i < count; i++) {
        const size_t at = static_cast<size_t>(slot(i));
        plate.dims[at] = values[i];
        plate.dims_text[at] = texts[i];
        plate.dims_given[at] = true;
    }
    return err_none;
}

// "airgap" as one number: a surface below only, and no slide, squeeze or drag for any plate
// of the model.
void single_gap(RPlateInstance& plate, double gap) {
    // Entry 1, the +Z surface, gets 0 and the other five get the gap. For a gap of 2 the vector is
    // 2, 0, 2, 2, 2, 2.
    plate.airgap.value = {gap, 0.0, gap, gap, gap, gap};
    // These settings live in the model, so one plate's single gap changes them for its sibling
    // plates too. A factor entered on the model afterwards goes through the same setter.
    GasDampingParams& gas = plate_model(plate).gas;
    ParamValue zero{};
    zero.type = param_real;
    zero.real = 0.0;
    for (int slot : {factor_slefactor, factor_sqfactor, factor_drag_scale})
        damping_factor_set(gas, slot, &zero);
    zero.real = 2.0;
    damping_factor_set(gas, factor_slide_level, &zero);
}

// Sizes the arrays for the attached nodes. Node numbers and positions are accepted only for nodes
// that exist, so "nnode" has to come before "node", "node_v" with an index of 0 or more, and
// "pos". Zero nodes is allowed.
int nodes_allocate(RPlateInstance& plate, const ParamValue* value) {
    // A second count is refused, since resizing would wipe the node numbers and positions already
    // stored.
    if (plate.nodes_allocated) return err_param_value;
    const int n = (value->type & param_kind_mask) == param_integer ? value->integer
                                                                   : static_cast<int>(value->real);
    if (n < 0) return err_param_value;
    const size_t count = static_cast<size_t>(n);
    plate.node_disp.assign(count, {});
    plate.node_vel.assign(count, {});
    plate.node_pos.assign(count, {});
    plate.node_arm.assign(count, {});
    plate.node_disp_handles.assign(count, {});
    plate.node_vel_handles.assign(count, {});
    plate.nodes_allocated = true;
    return err_none;
}

// Takes a flat list of three coordinates per node: with two nodes the vector must have exactly six
// numbers, and node 1 takes entries 3 to 5. Formulas aren't accepted for positions.
int pos_set(RPlateInstance& plate, const ParamValue* value) {
    if (!plate.nodes_allocated) return err_param_value;
    const int n = plate.node_count();
    if (!(value->type & param_vector) || mems_text_value(value) || value->vector.count != 3 * n) {
        mems_report(severity_error,
                    "%s: number of argument of \"POS\" must be 3\x81\x7E[number of nodes]",
                    plate.name);
        return err_param_value;
    }
    for (int i = 0; i < n; i++)
        for (int k = 0; k < 3; k++)
            plate.node_pos[static_cast<size_t>(i)][static_cast<size_t>(k)] =
                real_element(value, 3 * i + k);
    // Set only after a complete vector was stored. The shape checks read the flag to tell entered
    // positions from missing ones.
    plate.given |= plate_given_pos;
    return err_none;
}

// The selector says which node the numbers belong to: -1 is the reference node, 0 and up an
// attached node. It's therefore required, and an index past the allocated nodes is an error.
int unknowns_set(RPlateInstance& plate, int id, const ParamValue* value, bool indexed, int index) {
    if (!indexed) return err_param_value;
    const bool velocity = id == plate_node_v;
    int* numbers = nullptr;
    if (index == -1)
        numbers = velocity ? plate.ref_vel.data() : plate.ref_disp.data();
    else if (index >= 0 && index < plate.node_count())
        numbers = velocity ? plate.node_vel[static_cast<size_t>(index)].data()
                           : plate.node_disp[static_cast<size_t>(index)].data();
    else
        return err_param_value;
    return unknown_vector_set(value, numbers, mech_components);
}

// Hole counts are integers, so they can't use plate_vector_param, which works on real values. A
// real number loses its fraction here: 3.9 becomes 3.
int ehn_set(RPlateInstance& plate, const ParamValue* value, bool indexed, int index) {
    if (indexed) {
        if (index < 0 || index > 1) return err_param_value;
        plate.ehn[static_cast<size_t>(index)] = static_cast<int>(number_of(value));
        return err_none;
    }
    const int count = std::min(element_count(value), 2);
    for (int i = 0; i < count; i++) {
        if (mems_text_value(value)) {
            const char* text = text_element(value, i);
            plate.ehn_text[static_cast<size_t>(i)] =
                text && *text ? FormulaText(text) : FormulaText();
        } else {
            plate.ehn[static_cast<size_t>(i)] = static_cast<int>(real_element(value, i));
        }
    }
    return err_none;
}

// Reads the selector once and sends each parameter to its setter. The given flags set here decide
// later what the checks demand, so a new optional parameter needs a flag as well if a check
// depends on it.
int rplate_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue* selector) {
    auto& plate = *static_cast<RPlateInstance*>(header);
    int index = 0;
    const bool indexed = selector_index(selector, &index);
    if (!value) return err_param_value;
    switch (id) {
    case plate_t:
        number_or_text_set(value, plate.thickness, plate.thickness_text, plate.given,
                           plate_given_t);
        return err_none;
    case plate_w:
    case plate_l:
    case plate_r:
        return dims_param(plate, id, value, indexed, index);
    case plate_type: {
        // The string member is read only for a text value. The word accepted for a rectangle is
        // spelled "rectanglar", as in the parameter table and the messages; input files depend on
        // it.
        const std::string text = mems_text_value(value) && value->string ? value->string : "";
        if (text == "rectanglar") {
            // This clears the sizes, so TYPE must stand before "w", "l" and "r".
            dims_reset(plate, plate_rectangular);
        } else if (text == "circular") {
            dims_reset(plate, plate_circular);
        } else {
            mems_report(severity_error, "%s: illegal \"TYPE\"", plate.name);
            return err_param_value;
        }
        return err_none;
    }
    case plate_airgap: {
        if (int error = plate_vector_param(plate.airgap, value, indexed, index, false))
            return error;
        // Only a lone number entered without an index is spread over the surfaces. It's done after
        // the plain store, which has put the number into entry 0 alone.
        if (!indexed && !mems_text_value(value) && element_count(value) == 1)
            single_gap(plate, real_element(value, 0));
        plate.given |= plate_given_airgap;
        return err_none;
    }
    case plate_euler:
        plate.given |= plate_given_euler;
        return plate_vector_param(plate.euler, value, indexed, index, false);
    case plate_node:
    case plate_node_v:
        return unknowns_set(plate, id, value, indexed, index);
    case plate_danode:
        // The three unknowns for the rates of the rotation angles belong to the reference node, so
        // no node index is needed.
        return unknown_vector_set(value, plate.rate_nodes.data(), 3);
    case plate_ehs:
        plate.given |= plate_given_ehs;
        return plate_vector_param(plate.ehs, value, indexed, index, false);
    case plate_ehoffset:
        plate.given |= plate_given_ehoffset;
        return plate_vector_param(plate.ehoffset, value, indexed, index, false);
    case plate_ehn:
        plate.given |= plate_given_ehn;
        return ehn_set(plate, value, indexed, index);
    case plate_rf:
    case plate_kf: {
        const bool damping = id == plate_rf;
        // A vector without values leaves the coefficients as they were.
        if (!indexed && element_count(value) == 0) return err_none;
        // With fill on, a short vector covers all six surfaces: one value applies to each of them.
        if (int error =
                plate_vector_param(damping ? plate.rf : plate.kf, value, indexed, index, true))
            return error;
        plate.given |= damping ? plate_given_rf : plate_given_kf;
        return err_none;
    }
    case plate_nnode:
        return nodes_allocate(plate, value);
    case plate_pos:
        return pos_set(plate, value);
    default:
        return err_bad_param;
    }
}

// Density and joint stiffness are stored in the model itself, the gas data in its gas block.
// Numbers and formula texts are both accepted; texts wait for the temperature pass.
int rplate_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& model = *static_cast<RPlateModel*>(header);
    switch (id) {
    case plate_model_flag:
        // The "rplate" flag only selects the model kind, so there is nothing to store.
        return err_none;
    case plate_density:
        number_or_text_set(value, model.density, model.density_text, model.given,
                           plate_given_density);
        return err_none;
    case plate_jstiff:
        number_or_text_set(value, model.jstiff, model.jstiff_text, model.given, plate_given_jstiff);
        return err_none;
    case plate_viscos:
        return gas_props_set(model.gas, gas_viscos, value);
    case plate_meanpath:
        return gas_props_set(model.gas, gas_meanpath, value);
    case plate_pressure:
        return gas_props_set(model.gas, gas_pressure, value);
    case plate_gasdensity:
        return gas_props_set(model.gas, gas_density, value);
    case plate_slefactor:
        return damping_factor_set(model.gas, factor_slefactor, value);
    case plate_sqfactor:
        return damping_factor_set(model.gas, factor_sqfactor, value);
    case plate_sqc1:
        return damping_factor_set(model.gas, factor_sqc1, value);
    case plate_sqc2:
        return damping_factor_set(model.gas, factor_sqc2, value);
    default:
        return err_bad_param;
    }
}

// Every answer is a real, including the hole counts, so the caller can read one member without
// looking at the parameter.
int answer(ParamValue* value, double number) {
    value->type = param_real;
    value->real = number;
    return err_none;
}

int rplate_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    auto& model = *static_cast<RPlateModel*>(header);
    switch (id) {
    case plate_density:
        return answer(value, model.density);
    case plate_jstiff:
        return answer(value, model.jstiff);
    case plate_viscos:
        return answer(value, model.gas.viscos());
    case plate_meanpath:
        return answer(value, model.gas.meanpath());
    case plate_pressure:
        return answer(value, model.gas.pressure());
    case plate_gasdensity:
        return answer(value, model.gas.gasdensity());
    case plate_slefactor:
        return answer(value, model.gas.factor[factor_slefactor]);
    case plate_sqfactor:
        return answer(value, model.gas.factor[factor_sqfactor]);
    case plate_sqc1:
        return answer(value, model.gas.factor[factor_sqc1]);
    case plate_sqc2:
        return answer(value, model.gas.factor[factor_sqc2]);
    default:
        return err_bad_param;
    }
}

// Single values are answered directly and vector parameters need a selector. Ids that aren't
// instance parameters go to the model, so a plate can be asked for its density as well.
int rplate_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                        ParamValue* selector) {
    auto& plate = *static_cast<RPlateInstance*>(header);
    // The start value of -1 together with indexed makes a vector query without a selector fail
    // instead of returning entry 0.
    int index = -1;
    const bool indexed = selector_index(selector, &index);
    auto element = [&](const double* values, int count) -> int {
        if (!indexed || index < 0 || index >= count) return err_bad_param;
        return answer(value, values[index]);
    };
    switch (id) {
    case plate_t:
        return answer(value, plate.thickness);
    case plate_w:
    case plate_l: {
        if (plate.shape != plate_rectangular || plate.dims.size() < 4 || !indexed || index < 0 ||
            index > 1)
            return err_bad_param;
        // The same slot rule as in dims_param: l[1] is read from slot 2 and w[1] from slot 3.
        return answer(value, plate.dims[static_cast<size_t>((id == plate_l ? 0 : 1) + 2 * index)]);
    }
    case plate_r:
        if (plate.shape != plate_circular || plate.dims.size() < 2) return err_bad_param;
        return element(plate.dims.data(), 2);
    case plate_airgap:
        // The answer comes from plate.gap, not from the entered airgap vector, so it reflects what
        // was stored there and not the input.
        return element(plate.gap, 6);
    case plate_euler:
        return element(plate.euler.value.data(), 3);
    case plate_ehs:
        return element(plate.ehs.value.data(), 2);
    case plate_ehoffset:
        return element(plate.ehoffset.value.data(), 2);
    case plate_ehn: {
        // Copied into reals because the element helper reads an array of double.
        const double counts[2] = {static_cast<double>(plate.ehn[0]),
                                  static_cast<double>(plate.ehn[1])};
        return element(counts, 2);
    }
    case plate_rf:
        return element(plate.rf.value.data(), 6);
    case plate_kf:
        return element(plate.kf.value.data(), 6);
    case plate_mass:
        return answer(value, plate.mass);
    case plate_inertia:
        return element(plate.inertia, 6);
    default:
        return rplate_ask_model(circuit, plate.model, id, value);
    }
}

// Visits the plates of a model list and passes over instances that as_plate doesn't recognise. The
// visitor gets a reference and may change the plate.
template <class Visit> void for_each_plate(ModelHeader* models, Visit visit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* instance = model->instances; instance; instance = instance->next)
            if (RPlateInstance* plate = as_plate(instance)) visit(*plate);
}

// Puts two joined plates into one group. A plate starts with -1 for no group. Joining two free
// plates opens a new group, a free plate takes the other's number, and two groups are merged into
// one.
void plate_group_join(ModelHeader* models, RPlateInstance& a, RPlateInstance& b) {
    a.link_count++;
    b.link_count++;
    if (a.group_id < 0 && b.group_id < 0) {
        // The counter starts at -1 and is raised before use, so the first group is 0.
        a.group_id = b.group_id = ++rplate_group_counter();
    } else if (a.group_id < 0) {
        a.group_id = b.group_id;
    } else if (b.group_id < 0) {
        b.group_id = a.group_id;
    } else if (a.group_id != b.group_id) {
        const int larger = std::max(a.group_id, b.group_id);
        const int smaller = std::min(a.group_id, b.group_id);
        // The smaller number survives, and the whole list is walked because other plates may carry
        // the larger one. Joining a plate of group 0 to one of group 2 turns each plate of group 2
        // into group 0.
        for_each_plate(models, [&](RPlateInstance& plate) {
            if (plate.group_id == larger) plate.group_id = smaller;
        });
    }
}

// The first pair of attached nodes the two plates share, as (i, j); false when none.
bool shared_node(const RPlateInstance& a, const RPlateInstance& b, int* i, int* j) {
    for (int p = 0; p < a.node_count(); p++) {
        const int number = a.node_disp[static_cast<size_t>(p)][0];
        // Number 0 never makes a joint; otherwise two plates would be tied together as soon as
        // each had a node numbered 0.
        if (number == 0) continue;
        for (int q = 0; q < b.node_count(); q++)
            if (b.node_disp[static_cast<size_t>(q)][0] == number) {
                *i = p;
                *j = q;
                return true;
            }
    }
    return false;
}

// Compares the plate with others by their attached nodes and records one joint for the first node
// a pair has in common. The searched plate becomes a and the other b; the 12 by 12 joint table and
// the sign of joint.offset both depend on that order.
void rplate_find_joints(ModelHeader* models, RPlateInstance& plate) {
    auto visit = [&](RPlateInstance& other) {
        int i = 0, j = 0;
        if (!shared_node(plate, other, &i, &j)) return;
        PlateJoint joint;
        joint.a = &plate;
        joint.b = &other;
        joint.node_a = i;
        joint.node_b = j;
        plate.joints.push_back(joint);
        plate_group_join(models, plate, other);
    };
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* instance = model->instances; instance; instance = instance->next) {
            if (instance == &plate) break;
            if (RPlateInstance* other = as_plate(instance)) visit(*other);
        }
}

// Fetches the address of each matrix entry the plate will write, so that the load can add to the
// entries without searching. A null address is reported as lack of memory. The index layouts used
// here are a contract with the code that fills the entries.
int plate_handles(SparseMatrix* matrix, RPlateInstance& plate) {
    auto address = [&](double** slot, int row, int col) {
        *slot = sparse_element_address(matrix, row, col);
        return *slot != nullptr;
    };
    // Without a reference node the plate has no unknowns of its own to couple, and just the
    // diagonals of the attached nodes are fetched.
    const bool reference = plate.has_reference();
    if (reference) {
        // Eight 3 by 3 blocks stored one after another at 9b + 3i + k. Rows are the reference
        // node's force or moment balance; columns are its velocities or displacements, translation
        // or rotation. For block_r_vr with i = 1 and k = 2 the entry is row ref_disp[4], column
        // ref_vel[5].
        for (int b = 0; b < 8; b++) {
            const int row0 =
                b == block_r_vt || b == block_r_vr || b == block_r_t || b == block_r_r ? 3 : 0;
            const bool rotation_col =
                b == block_t_vr || b == block_r_vr || b == block_t_r || b == block_r_r;
            // Relies on the block enumeration listing its four velocity blocks first.
            const int* columns = b < 4 ? plate.ref_vel.data() : plate.ref_disp.data();
            for (int i = 0; i < 3; i++)
                for (int k = 0; k < 3; k++)
                    if (!address(&plate.ref_blocks[static_cast<size_t>(9 * b + 3 * i + k)],
                                 plate.ref_disp[static_cast<size_t>(row0 + i)],
                                 columns[rotation_col ? 3 + k : k]))
                        return err_no_memory;
        }
        // Slots 0 to 5 couple the translation velocities to themselves and to the displacements.
        // Slots 6 to 8 are the diagonal of the rotation velocities, and 9 to 14 couple the angle
        // rates to themselves and to the angles.
        double** kin = plate.kinematic.data();
        const auto& rv = plate.ref_vel;
        const auto& rd = plate.ref_disp;
        const auto& rn = plate.rate_nodes;
        for (int k = 0; k < 3; k++) {
            if (!address(&kin[k], rv[k], rv[k]) || !address(&kin[3 + k], rv[k], rd[k]) ||
                !address(&kin[6 + k], rv[3 + k], rv[3 + k]) ||
                !address(&kin[9 + k], rn[k], rn[k]) || !address(&kin[12 + k], rn[k], rd[3 + k]))
                return err_no_memory;
        }
        // Slots 15 to 23 couple the rotation velocities to the angle rates and slots 24 to 32 to
        // the angles. These are full 3 by 3 blocks, unlike the diagonal ones before them.
        for (int i = 0; i < 3; i++)
            for (int k = 0; k < 3; k++)
                if (!address(&kin[15 + 3 * i + k], rv[3 + i], rn[k]) ||
                    !address(&kin[24 + 3 * i + k], rv[3 + i], rd[3 + k]))
                    return err_no_memory;
    }
    for (int n = 0; n < plate.node_count(); n++) {
        const auto& nd = plate.node_disp[static_cast<size_t>(n)];
        const auto& nv = plate.node_vel[static_cast<size_t>(n)];
        auto& dh = plate.node_disp_handles[static_cast<size_t>(n)];
        auto& vh = plate.node_vel_handles[static_cast<size_t>(n)];
        // Slots 0 to 5 are the diagonals. rplate_pin_nodes writes to them, with or without a
        // reference node.
        for (int k = 0; k < 6; k++)
            if (!address(&dh[static_cast<size_t>(k)], nd[k], nd[k]) ||
                !address(&vh[static_cast<size_t>(k)], nv[k], nv[k]))
                return err_no_memory;
        if (!reference) continue;
        // Slots 6 to 11 couple each component of the node to the same component of the reference
        // node.
        for (int k = 0; k < 6; k++)
            if (!address(&dh[static_cast<size_t>(6 + k)], nd[k], plate.ref_disp[k]) ||
                !address(&vh[static_cast<size_t>(6 + k)], nv[k], plate.ref_vel[k]))
                return err_no_memory;
        // From slot 12 on come the blocks that tie the node's translations to the reference
        // rotations. The velocity rows have two of them: 12 to 20 for the angles and 21 to 29 for
        // the rotation velocities.
        for (int i = 0; i < 3; i++)
            for (int k = 0; k < 3; k++)
                if (!address(&dh[static_cast<size_t>(12 + 3 * i + k)], nd[i],
                             plate.ref_disp[3 + k]) ||
                    !address(&vh[static_cast<size_t>(12 + 3 * i + k)], nv[i],
                             plate.ref_disp[3 + k]) ||
                    !address(&vh[static_cast<size_t>(21 + 3 * i + k)], nv[i], plate.ref_vel[3 + k]))
                    return err_no_memory;
    }
    for (PlateJoint& joint : plate.joints)
        for (int r = 0; r < 12; r++)
            for (int c = 0; c < 12; c++) {
                // Indices 0 to 5 belong to plate a and 6 to 11 to plate b. For r = 7 and c = 2,
                // slot 86 is row 1 of b's reference node and column 2 of a's.
                const int row = (r < 6 ? joint.a : joint.b)->ref_disp[static_cast<size_t>(r % 6)];
                const int col = (c < 6 ? joint.a : joint.b)->ref_disp[static_cast<size_t>(c % 6)];
                if (!address(&joint.handles[static_cast<size_t>(12 * r + c)], row, col))
                    return err_no_memory;
            }
    return err_none;
}

// Works in passes over the whole model list: groups and counter are reset, model defaults filled
// in, joints cleared, and only then are joints found and matrix entries fetched. Each pass needs
// the one before it finished for all plates, since joining two plates changes both.
int rplate_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord*, int* state_count) {
    // Must happen before the first join, or a group number from an earlier setup would be taken
    // for a current one.
    for_each_plate(models, [](RPlateInstance& plate) { plate.group_id = -1; });
    rplate_group_counter() = -1;
    for (ModelHeader* header = models; header; header = header->next) {
        auto* found = dynamic_cast<RPlateModel*>(header);
        if (!found) continue;
        RPlateModel& model = *found;
        // Defaults fill in only what wasn't given, judged by the flag and not by the value, so an
        // entered 0 isn't mistaken for a missing density.
        if (!(model.given & plate_given_density)) model.density = 2330.0;
        if (!(model.given & plate_given_jstiff)) model.jstiff = 1e15;
        gas_props_defaults(model.gas);
        gas_damping_defaults(model.gas, rplate_type());
    }
    // A separate loop, because a join raises the link counts of both plates: all counts have to be
    // zero before the first join.
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* instance = header->instances; instance; instance = instance->next) {
            RPlateInstance* found = as_plate(instance);
            if (!found) continue;
            RPlateInstance& plate = *found;
            // A plate without any size still gets its four slots, so that code indexing dims finds
            // them; the missing sizes are reported by the temperature pass.
            if (!plate.shape_set) dims_reset(plate, plate_rectangular);
            // A new setup finds the joints afresh instead of adding them a second time.
            plate.joints.clear();
            plate.link_count = 0;
        }
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* instance = header->instances; instance; instance = instance->next) {
            RPlateInstance* found = as_plate(instance);
            if (!found) continue;
            RPlateInstance& plate = *found;
            // Joints come before the handles, since plate_handles also fetches the 144 entries of
            // each joint already in plate.joints.
            if (plate.has_reference()) rplate_find_joints(models, plate);
            if (int error = plate_handles(matrix, plate)) return error;
            // Takes the next free block of states and moves the shared count past it. With a count
            // of 48 on entry, this plate owns 48 to 71 and the next starts at 72.
            plate.state = *state_count;
            *state_count += plate_states;
        }
    return err_none;
}

// Evaluates everything even after a failure, so one run can report several bad formulas. The
// result is false if at least one failed.
bool model_formulas(RPlateModel& model, CircuitRecord* circuit) {
    bool ok = true;
    auto evaluate = [&](const FormulaText& text, int id) {
        if (!model_text_evaluate(text, &model, circuit, id)) ok = false;
    };
    evaluate(model.density_text, plate_density);
    evaluate(model.jstiff_text, plate_jstiff);
    if (gas_props_eval(model.gas, &model, circuit, gas_ids)) ok = false;
    if (damping_factors_eval(model.gas, &model, circuit, factor_ids)) ok = false;
    return ok;
}

// Evaluates the instance's formulas with the parameter id and index under which each result
// belongs. Like model_formulas it carries on after a failure and reports it at the end.
bool instance_formulas(RPlateInstance& plate, CircuitRecord* circuit) {
    bool ok = true;
    auto evaluate = [&](const FormulaText& text, int id, int index) {
        if (!instance_text_evaluate(text, &plate, circuit, id, index)) ok = false;
    };
    evaluate(plate.thickness_text, plate_t, -1);
    // The reverse of the slot rule in dims_param: slot 2 is evaluated as l[1] and slot 3 as w[1].
    // The size tests guard against a vector that doesn't fit the shape.
    if (plate.shape == plate_rectangular && plate.dims_text.size() >= 4) {
        evaluate(plate.dims_text[0], plate_l, 0);
        evaluate(plate.dims_text[1], plate_w, 0);
        evaluate(plate.dims_text[2], plate_l, 1);
        evaluate(plate.dims_text[3], plate_w, 1);
    } else if (plate.shape == plate_circular && plate.dims_text.size() >= 2) {
        evaluate(plate.dims_text[0], plate_r, 0);
        evaluate(plate.dims_text[1], plate_r, 1);
    }
    // Passes the position in the vector along as the index, so each result returns to the entry
    // its text came from.
    auto evaluate_all = [&](const auto& texts, int id) {
        for (size_t i = 0; i < texts.size(); i++)
            evaluate(texts[i], id, static_cast<int>(i));
    };
    evaluate_all(plate.airgap.text, plate_airgap);
    evaluate_all(plate.euler.text, plate_euler);
    evaluate_all(plate.ehs.text, plate_ehs);
    evaluate_all(plate.ehn_text, plate_ehn);
    evaluate_all(plate.ehoffset.text, plate_ehoffset);
    evaluate_all(plate.rf.text, plate_rf);
    evaluate_all(plate.kf.text, plate_kf);
    return ok;
}

// The message of a node position off the plate, with the position.
std::string outside_text(const std::array<double, 3>& p) {
    // The doubled percent sign leaves a "%s" in the text, because the result is itself used as a
    // format: mems_report puts the plate's name there. Dropping one of the signs would consume a
    // coordinate as a string.
    char text[128];
    std::snprintf(text, sizeof text, "%%s: out-of-range value of \"POS\" (%g, %g, %g)", p[0],
                  p[1], p[2]);
    return text;
}

// The checks of a circular plate; false after a failure (`stop` when checking ends there).
bool circular_check(RPlateInstance& plate, bool* stop) {
    bool ok = true;
    // Notes the failure and lets the checks go on, so the user sees several problems at once.
    auto fail = [&](const char* message) {
        mems_report(severity_error, message, plate.name);
        ok = false;
    };
    const double R0 = plate.dims[0], R1 = plate.dims[1];
    if (!plate.dims_given[0]) fail("%s: \"R[0]\" is not given");
    if (plate.dims_given[1] && (R1 < 0.0 || R1 > R0)) fail("%s: \"R[1]\" is invalid");
    if (plate.given & plate_given_pos) {
        for (const auto& p : plate.node_pos) {
            // The distance from the centre may pass either radius by 0.01 percent, so a node
            // placed on the rim isn't refused for rounding. With R0 = 100, a distance of 100.01 is
            // about the limit.
            const double r = std::sqrt(p[0] * p[0] + p[1] * p[1]);
            if (r < 0.9999 * R1 || r > 1.0001 * R0 || p[2] < -1.0001 * R0 || p[2] > 1.0001 * R0)
                fail(outside_text(p).c_str());
        }
    } else {
        fail("%s: \"POS\" is not given");
    }
    // The rest concerns etch holes only; instance_check has set this flag beforehand.
    if (!(plate.given & plate_given_holes)) return ok;
    if (R1 > 0.0) {
        fail("%s: frame cannot have etch holes");
        *stop = true;
        return false;
    }
    const double* off = plate.ehoffset.value.data();
    const double* ehs = plate.ehs.value.data();
    // Tests the corner of the hole grid, which lies at R0 minus the offset in both directions and
    // must be inside the circle. With R0 = 10, offsets of 2 put it at 11.3, which fails; offsets
    // of 3 put it at 9.9, which passes.
    if (std::sqrt((R0 - off[1]) * (R0 - off[1]) + (R0 - off[0]) * (R0 - off[0])) > R0)
        fail("%s: EHOFFSET is large");
    for (int i = 0; i < 2; i++) {
        const int n = plate.ehn[static_cast<size_t>(i)];
        if (n > 1) {
            // The clear distance between neighbouring holes: the span between the offsets, less
            // the holes, shared among n - 1 gaps. With R0 = 10, offset 3, size 2 and n = 4 it is
            // (14 - 8) / 3 = 2. The branch needs n > 1 to avoid dividing by zero.
            plate.eh_pitch[i] = (2.0 * (R0 - off[i]) - ehs[i] * n) / (n - 1);
            // Written as a negation so that a NaN fails as well.
            if (!(plate.eh_pitch[i] > 0.0))
                fail("%s: the distance between etching holes must be over zero");
        } else if (ehs[i] + off[i] > 2.0 * R0) {
            // A single hole has no pitch, so only its far edge is tested against the diameter.
            fail("%s: EHOFFSET or EHS is large");
        }
    }
    return ok;
}

// The rectangular counterpart of circular_check. It may also supply the node positions, and it
// stores the hole pitch in both directions. Messages are collected as far as possible; stop is set
// where the checking ends.
bool rectangular_check(RPlateInstance& plate, bool* stop) {
    bool ok = true;
    auto fail = [&](const char* message) {
        mems_report(severity_error, message, plate.name);
        ok = false;
    };
    // The order is that of the slots in dims_param: outer length, outer width, then the opening.
    const double L0 = plate.dims[0], W0 = plate.dims[1], L1 = plate.dims[2], W1 = plate.dims[3];
    if (!plate.dims_given[0]) fail("%s: \"L[0]\" is not given");
    if (plate.dims_given[2] && (L1 < 0.0 || L1 > L0)) fail("%s: \"L[1]\" is invalid");
    if (!plate.dims_given[1]) fail("%s: \"W[0]\" is not given");
    if (plate.dims_given[3] && (W1 < 0.0 || W1 > W0)) fail("%s: \"W[1]\" is invalid");
    const double T = plate.thickness;
    if (plate.given & plate_given_pos) {
        for (const auto& p : plate.node_pos) {
            // Coordinates count from the plate's centre, so the limit is half the size plus a
            // margin of 0.01 percent. With L0 = 100, x may reach 50.005.
            const bool outside = std::fabs(p[0]) > 0.50005 * L0 || std::fabs(p[1]) > 0.50005 * W0 ||
                                 std::fabs(p[2]) > 1.0001 * T;
            // The opening is shrunk by a similar margin so that a node on its edge is accepted:
            // with L1 = 40, x counts as inside only below 19.998. Without an opening the strict
            // comparisons are never true.
            const bool in_opening = -0.49995 * L1 < p[0] && p[0] < 0.49995 * L1 &&
                                    -0.49995 * W1 < p[1] && p[1] < 0.49995 * W1;
            if (outside || in_opening) fail(outside_text(p).c_str());
        }
    } else if (plate.node_count() == 4) {
        // Four nodes without positions are placed at the middle of the edges, in the order -x, +y,
        // +x, -y. The flag then makes them count as given, so a later pass checks them like
        // entered ones.
        plate.node_pos = {{{-L0 / 2.0, 0.0, 0.0}},
                          {{0.0, W0 / 2.0, 0.0}},
                          {{L0 / 2.0, 0.0, 0.0}},
                          {{0.0, -W0 / 2.0, 0.0}}};
        plate.given |= plate_given_pos;
    } else {
        fail("%s: \"POS\" is not given");
    }
    if (!(plate.given & plate_given_holes)) return ok;
    // Both sizes of the opening must be positive for the plate to be a frame; one alone leaves no
    // opening.
    if (L1 > 0.0 && W1 > 0.0) {
        fail("%s: frame cannot have etch holes");
        *stop = true;
        return false;
    }
    const double* off = plate.ehoffset.value.data();
    const double* ehs = plate.ehs.value.data();
    const int nx = plate.ehn[0], ny = plate.ehn[1];
    if (nx > 1) {
        // The clear distance between holes along the length. With L0 = 100, offset 10, size 5 and
        // 5 holes it is (100 - 20 - 25) / 4 = 13.75.
        plate.eh_pitch[0] = (L0 - 2.0 * off[0] - ehs[0] * nx) / (nx - 1);
        if (!(plate.eh_pitch[0] > 0.0))
            fail("%s: the distance between etching holes in L direction must be over zero");
    } else if (off[0] + ehs[0] > L0) {
        fail("%s: EHOFFSET[0] or EHS[0] is too large");
    }
    // Returning here keeps the division by ny - 1 below away from a single row of holes, which
    // just has to fit within the width.
    if (ny < 2) {
        if (off[1] + ehs[1] > W0) {
            fail("%s: EHOFFSET[1] or EHS[1] is too large");
            *stop = true;
        }
        return ok;
    }
    plate.eh_pitch[1] = (W0 - 2.0 * off[1] - ehs[1] * ny) / (ny - 1);
    if (!(plate.eh_pitch[1] > 0.0)) {
        fail("%s: the distance between etching holes in W direction must be over zero");
        *stop = true;
    }
    return ok;
}

// Combines the checks common to both shapes with those of the plate's own shape. It must run after
// the formulas, since it compares final numbers, and it sets the flag for etch holes on the way.
bool instance_check(RPlateInstance& plate) {
    bool ok = true;
    auto fail = [&](const char* message) {
        mems_report(severity_error, message, plate.name);
        ok = false;
    };
    if (!(plate.given & plate_given_t)) fail("%s: \"T\" is not given");
    // An offset is demanded only in a direction that has holes with a positive size and count; a
    // zero offset is accepted where there are none.
    if (plate.given & plate_given_ehoffset)
        for (int i = 0; i < 2; i++)
            if (plate.ehs.value[static_cast<size_t>(i)] > 0.0 &&
                plate.ehn[static_cast<size_t>(i)] > 0 &&
                !(plate.ehoffset.value[static_cast<size_t>(i)] > 0.0))
                fail("%s: \"EHOFFSET\" must be more than zero");
    // Holes exist only if size and count are positive in both directions. This has to come before
    // the shape checks, which read the flag to decide whether to look at the hole grid.
    if (plate.ehs.value[0] > 0.0 && plate.ehs.value[1] > 0.0 && plate.ehn[0] > 0 &&
        plate.ehn[1] > 0)
        plate.given |= plate_given_holes;
    bool stop = false;
    // Called even if a check above failed, so that its messages appear in the same run.
    const bool shape_ok = plate.shape == plate_circular ? circular_check(plate, &stop)
                                                        : rectangular_check(plate, &stop);
    return ok && shape_ok;
}

// v_global = Rt v_plate.
void to_global(const double R[9], const double* p, double* out) {
    // The rows of R are the plate's axes in global components. The plate vector (1, 0, 0)
    // therefore comes out as the first row.
    for (int j = 0; j < 3; j++)
        out[j] = R[j] * p[0] + R[3 + j] * p[1] + R[6 + j] * p[2];
}

// Derives the global arms of the attached nodes and the axes of the joints. It needs dir of this
// plate and of each plate it is joined to, so it may only run after the first loop of
// rplate_temperature.
void precompute(RPlateInstance& plate) {
    for (int i = 0; i < plate.node_count(); i++)
        to_global(plate.dir, plate.node_pos[static_cast<size_t>(i)].data(),
                  plate.node_arm[static_cast<size_t>(i)].data());
    for (PlateJoint& joint : plate.joints) {
        double arm_a[3], arm_b[3];
        to_global(joint.a->dir, joint.a->node_pos[static_cast<size_t>(joint.node_a)].data(), arm_a);
        to_global(joint.b->dir, joint.b->node_pos[static_cast<size_t>(joint.node_b)].data(), arm_b);
        // Both arms end at the shared node, so their difference runs from a's reference node to
        // b's. With arms (5, 0, 0) and (-5, 0, 0) the offset is (10, 0, 0).
        for (int k = 0; k < 3; k++)
            joint.offset[k] = arm_a[k] - arm_b[k];
        double angles[3];
        // The offset's direction gives the angles of the joint's own axes, in which
        // rplate_joint_stiffness writes its blocks.
        direction_angles(joint.offset, angles);
        euler_rotation_deg(angles, nullptr, joint.dir);
    }
}

// For each plate the order is formulas, checks, direction matrix: the checks need evaluated sizes,
// and the matrix needs evaluated angles. A failure returns at once, before any arm or joint has
// been computed in this pass.
int rplate_temperature(ModelHeader* models, CircuitRecord* circuit) {
    // The joints read their partners' directions: all directions first.
    for (ModelHeader* header = models; header; header = header->next) {
        auto* found_model = dynamic_cast<RPlateModel*>(header);
        if (!found_model) continue;
        RPlateModel& model = *found_model;
        // Model formulas go first, so the values of the model are settled before its plates are
        // handled.
        if (!model_formulas(model, circuit)) return err_model_params;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            RPlateInstance* found = as_plate(instance);
            if (!found) continue;
            RPlateInstance& plate = *found;
            if (!plate.shape_set) dims_reset(plate, plate_rectangular);
            if (!instance_formulas(plate, circuit)) return err_instance_params;
            if (!instance_check(plate)) return err_param_value;
            euler_rotation_deg(plate.euler.value.data(), nullptr, plate.dir);
        }
    }
    // A second walk over all plates, because a joint may lead to a plate that comes later in the
    // list.
    for_each_plate(models, [](RPlateInstance& plate) { precompute(plate); });
    RPLATEgroupID(models);
    return err_none;
}

// Joint blocks: J^t B J into the 12x12 table at (r, c).
void joint_block_add(PlateJoint& joint, int r, int c, double B[9]) {
    // B is turned into global axes in place, so the caller's block is overwritten and can't be
    // used for a second position.
    mat3_similarity(joint.dir, B);
    for (int i = 0; i < 3; i++)
        for (int k = 0; k < 3; k++)
            *joint.handles[static_cast<size_t>(12 * (r + i) + c + k)] += B[3 * i + k];
}

void joint_block_diag(PlateJoint& joint, int r, int c, double a, double b, double d) {
    // A fresh block on every call, because joint_block_add changes the one it gets.
    double B[9] = {a, 0, 0, 0, b, 0, 0, 0, d};
    joint_block_add(joint, r, c, B);
}

// S(p, q): p at row 1 column 2, q at row 2 column 1.
void joint_block_skew(PlateJoint& joint, int r, int c, double p, double q) {
    double B[9] = {0, 0, 0, 0, 0, p, 0, q, 0};
    joint_block_add(joint, r, c, B);
}

} // namespace

// The highest group number handed out so far, -1 for none. A function-local static returned by
// reference lets other code share and reset it, as rplate_setup does at its start.
int& rplate_group_counter() {
    static int counter = -1;
    return counter;
}

// Gives the angles, in degrees, that describe the direction of d: the first is 0, the second comes
// from the slope out of the xy plane, the third from the heading within it. Second and third end
// up in 0 to 360. For d = (1, 0, 1) they are 315 and 0.
void direction_angles(const double d[3], double angles[3]) {
    const double small = 1e-20;
    const double deg = 180.0 / pi;
    angles[0] = 0.0;
    const double dx = d[0], dy = d[1], dz = d[2];
    // A vertical vector has no heading, so the third angle is fixed at 90 and only the sign of dz
    // decides the second. A vector of zero length gets zero angles instead of a division by zero.
    if (std::fabs(dx) <= small && std::fabs(dy) <= small) {
        if (std::fabs(dz) <= small) {
            angles[1] = angles[2] = 0.0;
        } else {
            angles[1] = dz > 0.0 ? 270.0 : 90.0;
            angles[2] = 90.0;
        }
        return;
    }
    double third;
    if (std::fabs(dx) <= small) {
        // Handled apart because dy / dx would divide by a value close to zero.
        third = dy > 0.0 ? 90.0 : 270.0;
    } else {
        third = std::atan(dy / dx) * deg;
        // The arctangent of a quotient can't tell opposite directions apart: (-1, -1) and (1, 1)
        // both give 45, and the added 180 turns the first into 225. For (1, -1) it gives -45,
        // which the next line makes 315.
        if (dx < 0.0) third += 180.0;
        if (third < 0.0) third += 360.0;
    }
    const double rho = std::sqrt(dx * dx + dy * dy);
    double second;
    if (std::fabs(rho) <= small) {
        second = dz > 0.0 ? 270.0 : 90.0;
    } else {
        // The sign is reversed, so a vector that rises gives a negative angle, brought back into
        // range by the next line: dz equal to rho gives -45 and then 315.
        second = -std::atan(dz / rho) * deg;
        if (second < 0.0) second += 360.0;
    }
    angles[1] = second;
    angles[2] = third;
}

// Adds a 12 by 12 stiffness for each joint, built like that of a beam between the two reference
// nodes and written in the joint's axes. It needs the offsets from precompute and the entry
// addresses from plate_handles. It adds to the matrix, so the caller must have cleared it for this
// pass.
void rplate_joint_stiffness(RPlateInstance& plate) {
    for (PlateJoint& joint : plate.joints) {
        const double* o = joint.offset;
        const double L = std::sqrt(o[0] * o[0] + o[1] * o[1] + o[2] * o[2]);
        // The two plates may belong to different models, so their coefficients are averaged.
        const double k = (plate_model(*joint.a).jstiff + plate_model(*joint.b).jstiff) / 2.0;
        // f acts on displacements, h couples them to rotations, and g acts on rotations. With k =
        // 3 and L = 2 they are 6, 6 and 24, which makes the bending terms g / 3 = 8 and g / 6 = 4.
        // Reference nodes at the same point give L = 0 and no stiffness at all.
        const double f = k * L, h = k * L * L / 2.0, g = k * L * L * L;
        for (int r : {0, 6})
            joint_block_diag(joint, r, r, f, f, f);
        // Equal and opposite to the diagonal blocks, so moving both plates by the same amount
        // produces no force.
        joint_block_diag(joint, 0, 6, -f, -f, -f);
        joint_block_diag(joint, 6, 0, -f, -f, -f);
        // The first axis is the twist about the joint and has its own, softer factor. Its opposite
        // sign in the coupling blocks below means that an equal twist of both ends gives no
        // moment.
        for (int r : {3, 9})
            joint_block_diag(joint, r, r, 0.07 * g, g / 3.0, g / 3.0);
        joint_block_diag(joint, 3, 9, -0.07 * g, g / 6.0, g / 6.0);
        joint_block_diag(joint, 9, 3, -0.07 * g, g / 6.0, g / 6.0);
        // These four blocks and the four below are transposes of each other, which keeps the
        // joint's stiffness symmetric. A sign changed in one list must be changed in the other.
        for (auto [r, c] : {std::pair{0, 3}, std::pair{0, 9}, std::pair{3, 6}, std::pair{9, 6}})
            joint_block_skew(joint, r, c, h, -h);
        for (auto [r, c] : {std::pair{3, 0}, std::pair{6, 3}, std::pair{6, 9}, std::pair{9, 0}})
            joint_block_skew(joint, r, c, -h, h);
    }
}

// Adds 1 to the diagonal of the displacement and velocity rows of every attached node. It uses
// slots 0 to 5, which plate_handles fills for all plates, and adds without clearing, so it should
// run once per matrix load.
void rplate_pin_nodes(RPlateInstance& plate) {
    for (int n = 0; n < plate.node_count(); n++)
        for (int k = 0; k < 6; k++) {
            *plate.node_disp_handles[static_cast<size_t>(n)][static_cast<size_t>(k)] += 1.0;
            *plate.node_vel_handles[static_cast<size_t>(n)][static_cast<size_t>(k)] += 1.0;
        }
}

namespace {

int instance_size = record_size<RPlateInstance>;
int model_size = record_size<RPlateModel>;

} // namespace

// The same setup serves the normal and the pole-zero analysis; each run clears its joints and
// reserves a new block of states.
DeviceTable rplate_table = {
    .name = "RPlate",
    .description = "rigid plate",
    .card = {.letter = "_R",
             .nodes = -1,
             .model = CardModelToken::optional,
             .leading_warning = "Rigid Plate has no unlabeled number - ignored"},
    .model_words = {"rplate"},
    .element_prefix = "_r",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = rplate_set_instance,
    .set_model_param = rplate_set_model,
    .load = rplate_load,
    .setup = rplate_setup,
    .pz_setup = rplate_setup,
    .update_temperature = rplate_temperature,
    .ac_load = rplate_ac_load,
    .ask_instance = rplate_ask_instance,
    .ask_model = rplate_ask_model,
    .convergence_test = rplate_convergence_test,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<RPlateInstance, InstanceHeader>,
    .model_new = record_new<RPlateModel, ModelHeader>,
};
