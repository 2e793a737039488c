// The laminated beam: a straight two-node frame element made of a stack of layers, each with
// its own material and trapezoidal cross-section. The temperature pass reduces the stack to
// equivalent section properties (transformed to the first layer's modulus) and keeps the element
// matrices in global axes; the loads stamp them with the beam kernel's stiffness, mass and
// damping. Level 2 replaces the bending about y by the laminate's own stiffness about the
// mid-thickness, with the axial-bending coupling of a stack that is not symmetric.
#include "simulator/core/param_domain.h"
#include "simulator/devices/mems/lbeam.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "simulator/core/formula_setters.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"

namespace {

constexpr double pi = 3.141592653589793;
// One beam owns 48 state slots. The first 24 go to the kinematic rows, 12 per terminal. The other
// 24 go to the integration of the velocities in the transient load, again 12 per terminal, at
// offsets 24 and 36. Changing the layout means changing the offsets in lbeam_load as well.
constexpr int lbeam_states = 48;

// The ids must stay below layer_element_scale (1000). Larger ids are read as a packed vector id
// and layer index by the model setter, so a new parameter numbered 1000 or more would never reach
// its own case.
enum LBeamParam : int {
    lbeam_sidewall = 1,
    lbeam_t = 2,
    lbeam_w = 3,
    lbeam_l = 4,
    lbeam_airgap = 5,
    lbeam_euler = 6,
    lbeam_torsion = 7,
    lbeam_node = 8,
    lbeam_node_v = 9,
    lbeam_rf = 10,
    lbeam_kf = 11,
    lbeam_iy = 200,
    lbeam_iz = 201,
    lbeam_eqpoisson = 202,
    lbeam_model_flag = 100,
    lbeam_young = 101,
    lbeam_density = 102,
    lbeam_poisson = 103,
    lbeam_viscos = 104,
    lbeam_slefactor = 105,
    lbeam_level = 106,
    lbeam_meanpath = 107,
    lbeam_pressure = 108,
    lbeam_sqfactor = 109,
    lbeam_sqc1 = 110,
    lbeam_sqc2 = 111,
    lbeam_gasdensity = 112,
};

// Both lists are positional: they give the parameter id under which an evaluated formula returns
// to the setter. An entry of -1 marks a position for which this model has no parameter.
constexpr int gas_ids[4] = {lbeam_viscos, lbeam_meanpath, lbeam_pressure, lbeam_gasdensity};
constexpr int factor_ids[6] = {-1, lbeam_slefactor, lbeam_sqfactor, lbeam_sqc1, lbeam_sqc2, -1};

// The section is transformed to the first layer's modulus, which must not vanish; a later layer
// may carry mass without stiffness.
constexpr ParamRange layer_moduli[] = {domain::elastic_modulus.range,
                                       domain::range(0.0, 1e13, false, false, 1e3)};
constexpr ParamDomain layer_modulus =
    domain::elastic_modulus.formulas().each(layer_moduli, 2).elements(1, 0);

int terminal_count = 2;
const char* terminal_names[] = {"node1", "node2"};

// The entries iy, iz and eqpoisson can only be asked for. Their values come from
// section_properties, so they are meaningful once the temperature pass has run.
ParamEntry instance_params[] = {
    {"t", lbeam_t, param_real | param_vector | param_io, "layer thicknesses", domain::size.formulas().elements(1, 0)},
    {"w", lbeam_w, param_real | param_vector | param_io, "layer widths", domain::size.formulas().elements(1, 0)},
    {"l", lbeam_l, param_real | param_io, "length", domain::size.formulas()},
    {"sidewallangle", lbeam_sidewall, param_real | param_vector | param_io, "layer side-wall angles (degrees)", domain::of(domain::range(-90.0, 90.0, true, true)).formulas().elements(1, 0)},
    {"airgap", lbeam_airgap, param_real | param_vector | param_io, "air gaps to the -Z, +Z, -Y and +Y surfaces", domain::non_negative.formulas().elements(1, 4)},
    {"eulerangle", lbeam_euler, param_real | param_vector | param_io, "Euler angles (degrees)", domain::angle.formulas().elements(3, 3)},
    {"node", lbeam_node, param_integer | param_vector | param_set, "displacement unknowns", domain::terminal_unknowns},
    {"node_v", lbeam_node_v, param_integer | param_vector | param_set, "velocity unknowns", domain::terminal_unknowns},
    {"torsionconstant", lbeam_torsion, param_real | param_io, "torsion constant", domain::of(domain::range(1e-36, 1.0)).formulas()},
    {"rf", lbeam_rf, param_real | param_vector | param_io, "user damping", domain::non_negative.formulas().elements(1, 6)},
    {"kf", lbeam_kf, param_real | param_vector | param_io, "user stiffness", domain::non_negative.formulas().elements(1, 6)},
    {"iy", lbeam_iy, param_real | param_ask, "second moment about y"},
    {"iz", lbeam_iz, param_real | param_ask, "second moment about z"},
    {"eqpoisson", lbeam_eqpoisson, param_real | param_ask | param_redundant, "equivalent Poisson's ratio"},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

ParamEntry model_params[] = {
    {"lbeam", lbeam_model_flag, param_flag | param_set, "laminated beam model"},
    {"level", lbeam_level, param_integer | param_set, "stiffness formulation (1 or 2)", domain::of(domain::range(1.0, 2.0)).formulas()},
    {"young", lbeam_young, param_real | param_vector | param_io, "Young's modulus per layer", layer_modulus},
    {"density", lbeam_density, param_real | param_vector | param_io, "density per layer", domain::mass_density.formulas().elements(1, 0)},
    {"poisson", lbeam_poisson, param_real | param_vector | param_io, "Poisson's ratio per layer", domain::poisson_ratio.formulas().elements(1, 0)},
    {"viscos", lbeam_viscos, param_real | param_io, "viscosity of the gas", gas_domain},
    {"meanpath", lbeam_meanpath, param_real | param_io, "mean free path of the gas", gas_domain},
    {"pressure", lbeam_pressure, param_real | param_io, "gas pressure", gas_domain},
    {"gasdensity", lbeam_gasdensity, param_real | param_io, "gas density", gas_domain},
    {"slefactor", lbeam_slefactor, param_real | param_io | param_redundant, "slide film effective gap coefficient", gas_domain},
    {"sqfactor", lbeam_sqfactor, param_real | param_io | param_redundant, "squeeze film factor", gas_domain},
    {"sqc1", lbeam_sqc1, param_real | param_io | param_redundant, "edge elongation coefficient", gas_domain},
    {"sqc2", lbeam_sqc2, param_real | param_io | param_redundant, "Knudsen coefficient of the edge elongation", gas_domain},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

// The mask strips the flag bits from the type, so the comparison also holds for a value that
// carries other flags besides its kind. A value that is not an integer is read as a real.
double number_of(const ParamValue* value) {
    return (value->type & param_kind_mask) == param_integer ? value->integer : value->real;
}

// Element i of a vector value that holds numbers.
double vector_number(const ParamValue* value, int i) {
    return (value->type & param_kind_mask) == param_integer ? value->vector.integers[i]
                                                            : value->vector.reals[i];
}

// Element i of a text vector as a formula (an empty text is a number element).
FormulaText vector_text(const ParamValue* value, int i) {
    const char* text = value->vector.strings[i];
    return text && *text ? FormulaText(text) : FormulaText();
}

// The messages of a per-layer vector parameter.
struct LayerMessages {
    // The first piece is a printf format whose one %s takes the instance or model name. The other
    // two are written with fputs, so a conversion in them would be printed literally.
    const char* size_first;
    const char* size_second;
    const char* size_third;
};

// A per-layer vector: one element with a selector, else the whole vector, whose length must
// agree with the other vectors of its group (`layer_count`, set by the first of them).
int layer_vector_set(LayerVector& vector, int& layer_count, const ParamValue* value,
                     const ParamValue* selector, Uid name, const LayerMessages& messages) {
    int index = -1;
    if (selector_index(selector, &index)) {
        // An element can be written only into a vector that was already given whole, since that is
        // what sizes it. This is the way the result of an instance formula comes back, with the
        // layer index as the selector. The size test also refuses an element of a vector that was
        // never set while another vector of the group already fixed the layer count.
        if (index < 0 || index >= layer_count || vector.value.size() != size_t(layer_count))
            return err_param_value;
        vector.value[static_cast<size_t>(index)] = number_of(value);
        return err_none;
    }
    // A per-layer parameter without a selector has to be a vector. A bare number is refused rather
    // than spread over the layers.
    if (!(value->type & param_vector)) return err_param_value;
    // The table's domain refuses an empty vector.
    const int count = value->vector.count;
    const char* shown = name ? name : "";
    // Zero means that no vector of the group has been accepted yet, so the first one fixes the
    // count. If "t" has three layers and "w" then brings two, "w" is refused, nothing of it is
    // stored, and the count stays at three.
    if (layer_count == 0) {
        layer_count = count;
    } else if (layer_count != count) {
        std::fprintf(stderr, messages.size_first, shown);
        std::fputs(messages.size_second, stderr);
        std::fputs(messages.size_third, stderr);
        return err_param_value;
    }
    const size_t n = static_cast<size_t>(count);
    // The numbers get their slots even when the vector consists of texts. The later formula
    // results are written by index, and the size test at the top of this function would refuse
    // them if the slots did not exist.
    vector.value.resize(n, 0.0);
    if (mems_text_value(value)) {
        vector.text.assign(n, FormulaText());
        for (int i = 0; i < count; i++)
            vector.text[static_cast<size_t>(i)] = vector_text(value, i);
    } else {
        for (int i = 0; i < count; i++)
            vector.value[static_cast<size_t>(i)] = vector_number(value, i);
    }
    return err_none;
}

const LayerMessages t_messages = {"Error: %s: the size of \"T\" vector must be",
                                  " equal to that of the vectors of the other",
                                  " shape parameters"};
const LayerMessages w_messages = {"Error: %s: the size of \"W\" vector must be",
                                  " equal to that of the vectors of the other",
                                  " shape parameters\n"};
const LayerMessages sidewall_messages = {"Error: %s: the size of \"SIDEWALLANGLE\" vector must be",
                                         " equal to that of the vectors of the other",
                                         " shape parameters\n"};
const LayerMessages young_messages = {"Error: %s: the size of \"YOUNG\" vector must be",
                                      " equal to that of the vectors of the other material",
                                      "  parameter\n"};
const LayerMessages density_messages = {"Error: %s: the size of \"DENSITY\" vector must be",
                                        " equal to that of the vectors of the other material",
                                        "  parameter\n"};
const LayerMessages poisson_messages = {"Error: %s: the size of \"POISSON\" vector must be",
                                        " equal to that of the vectors of the other material",
                                        "  parameter\n"};

// A fixed-length vector given whole: the first N values count (the table's domain refuses more);
// `fill` repeats the last given value or text up to N. The number of values taken, or -1.
template <size_t N> int fixed_vector_set(FixedVector<N>& vector, const ParamValue* value, bool fill) {
    if (!(value->type & param_vector)) return -1;
    // Clamping to N keeps the copy inside the fixed array whatever count arrives.
    const int count = std::min(value->vector.count, static_cast<int>(N));
    // An empty vector leaves the target as it was and returns 0. The callers treat only a negative
    // result as an error, so this counts as success.
    if (count <= 0) return 0;
    const bool texts = mems_text_value(value);
    // Old formulas are dropped before new ones are stored. Without this, a shorter text vector
    // would leave formulas of an earlier assignment in the tail, and instance_formulas would still
    // evaluate them.
    if (texts) vector.text.fill(FormulaText());
    const int last = fill ? static_cast<int>(N) : count;
    for (int i = 0; i < last; i++) {
        // With N = 6 and two given values {1, 2}, filling gives {1, 2, 2, 2, 2, 2}. Without
        // filling the loop ends at the count, and elements 2 to 5 keep what they held.
        const int from = i < count ? i : count - 1;
        if (texts)
            vector.text[static_cast<size_t>(i)] = vector_text(value, from);
        else
            vector.value[static_cast<size_t>(i)] = vector_number(value, from);
    }
    return count;
}

LBeamModel& model_of(LBeamInstance& beam) {
    return *static_cast<LBeamModel*>(beam.model);
}

// "airgap" as one number g: surfaces on the -Z and -Y sides only, with plain slide films for
// every beam of the model.
void single_gap(LBeamInstance& beam, double g) {
    // The order is -Z, +Z, -Y, +Y, and a gap of 0 stands for a side without a surface. A value of
    // 2e-6 therefore becomes {2e-6, 0, 2e-6, 0}.
    beam.airgap.value = {g, 0.0, g, 0.0};
    GasDampingParams& gas = model_of(beam).gas;
    ParamValue zero{};
    zero.type = param_real;
    for (int slot : {factor_slefactor, factor_sqfactor, factor_drag_scale})
        damping_factor_set(gas, slot, &zero);
    // The same value record is reused, now holding 2, so the name "zero" no longer fits it from
    // here on. The factors belong to the model, which is why one beam's short form changes the
    // films of its siblings.
    zero.real = 2.0;
    damping_factor_set(gas, factor_slide_level, &zero);
}

int lbeam_set_instance_param(int id, ParamValue* value, InstanceHeader* header,
                             ParamValue* selector) {
    auto& beam = *static_cast<LBeamInstance*>(header);
    int index = -1;
    const bool indexed = selector_index(selector, &index);
    // Writes one element of a fixed-length vector; the index counts from 0. It does not touch the
    // "given" bits, so a caller that wants the bit set for a single element has to do it itself,
    // as the rf and kf case does.
    auto element = [&](auto& vector, int count) -> int {
        if (index < 0 || index >= count) return err_param_value;
        vector.value[static_cast<size_t>(index)] = number_of(value);
        return err_none;
    };
    switch (id) {
    case lbeam_node:
    case lbeam_node_v:
        // The node selector counts from 1, unlike the selectors of the vector parameters: index 1
        // addresses terminals[0]. A node without a selector is refused because the terminal would
        // be unknown.
        if (!indexed || index < 1 || index > 2) return err_param_value;
        return terminal_unknowns_set(beam.terminals[static_cast<size_t>(index - 1)],
                                     id == lbeam_node_v, value);
    case lbeam_t:
    case lbeam_w:
    case lbeam_sidewall: {
        LayerVector& vector = id == lbeam_t ? beam.t : id == lbeam_w ? beam.w : beam.sidewall;
        const LayerMessages& messages = id == lbeam_t   ? t_messages
                                        : id == lbeam_w ? w_messages
                                                        : sidewall_messages;
        if (int error =
                layer_vector_set(vector, beam.layer_count, value, selector, beam.name, messages))
            return error;
        // The bit is set only for a whole vector. An element write can succeed only after the
        // vector was given, so the bit is already there.
        if (!indexed)
            beam.given |= id == lbeam_t   ? lbeam_given_t
                          : id == lbeam_w ? lbeam_given_w
                                          : lbeam_given_sidewall;
        return err_none;
    }
    case lbeam_l:
        number_or_text_set(value, beam.l, beam.l_text, beam.given, lbeam_given_l);
        return err_none;
    case lbeam_torsion:
        number_or_text_set(value, beam.torsion, beam.torsion_text, beam.given, lbeam_given_torsion);
        return err_none;
    case lbeam_airgap: {
        if (indexed) return element(beam.airgap, 4);
        if (!(value->type & param_vector)) return err_param_value;
        // A vector with exactly one number takes the short form. It also changes the gas factors
        // of the model, whereas the general form below touches nothing but this beam.
        if (!mems_text_value(value) && value->vector.count == 1) {
            single_gap(beam, vector_number(value, 0));
        } else if (fixed_vector_set(beam.airgap, value, false) < 0) {
            return err_param_value;
        }
        beam.given |= lbeam_given_airgap;
        return err_none;
    }
    case lbeam_euler:
        if (indexed) return element(beam.euler, 3);
        if (fixed_vector_set(beam.euler, value, false) < 0)
            return err_param_value;
        beam.given |= lbeam_given_euler;
        return err_none;
    case lbeam_rf:
    case lbeam_kf: {
        const bool damping = id == lbeam_rf;
        FixedVector<6>& vector = damping ? beam.rf : beam.kf;
        if (indexed) {
            if (int error = element(vector, 6)) return error;
        } else if (fixed_vector_set(vector, value, true) < 0) {
            return err_param_value;
        }
        // Either bit switches the beam from the gas films to the user matrices; see user_damping.
        // A single element is enough to do so.
        beam.given |= damping ? lbeam_given_rf : lbeam_given_kf;
        return err_none;
    }
    default:
        return err_bad_param;
    }
}

// The model setter has no selector, so a formula of one layer's material value comes back under
// the id of its vector times this, plus the layer index.
constexpr int layer_element_scale = 1000;

int layer_element_set(LBeamModel& model, int id, const ParamValue* value) {
    const int vector_id = id / layer_element_scale, index = id % layer_element_scale;
    LayerVector* vector = vector_id == lbeam_young     ? &model.young
                          : vector_id == lbeam_density ? &model.density
                          : vector_id == lbeam_poisson ? &model.poisson
                                                       : nullptr;
    if (!vector) return err_bad_param;
    // The index is a remainder of a positive id and cannot be negative, so only the upper end is
    // tested. The vector was sized when its texts were stored.
    if (index >= static_cast<int>(vector->value.size())) return err_param_value;
    // The packed id is not an entry of the parameter table, so the number is checked here against
    // the domain of the vector it belongs to. The layer index matters to that check: a modulus of
    // zero is refused for layer 0 but accepted for later layers.
    if (int refused = param_element_check(*device_array[model.type], vector_id, index, model.name,
                                          value))
        return refused;
    vector->value[static_cast<size_t>(index)] = number_of(value);
    return err_none;
}

int lbeam_set_model_param(int id, ParamValue* value, ModelHeader* header) {
    auto& model = *static_cast<LBeamModel*>(header);
    // Packed ids are sorted out before the switch, whose cases know only the plain ids.
    if (id >= layer_element_scale) return layer_element_set(model, id, value);
    switch (id) {
    // The flag carries no data; it is accepted so that the model word on the card is not refused
    // as an unknown parameter.
    case lbeam_model_flag:
        return err_none;
    case lbeam_young:
        return layer_vector_set(model.young, model.layer_count, value, nullptr, model.name,
                                young_messages);
    case lbeam_density:
        return layer_vector_set(model.density, model.layer_count, value, nullptr, model.name,
                                density_messages);
    case lbeam_poisson:
        return layer_vector_set(model.poisson, model.layer_count, value, nullptr, model.name,
                                poisson_messages);
    case lbeam_level:
        // A formula is kept as text and evaluated in the temperature pass, where the result
        // arrives here again as a number. A real is cut to an integer, so 1.9 selects level 1.
        if (mems_text_value(value))
            model.level_text = value->string ? value->string : "";
        else
            model.level = (value->type & param_kind_mask) == param_real
                              ? static_cast<int>(value->real)
                              : value->integer;
        // Setting the bit for a text as well keeps lbeam_setup from writing its default level over
        // a parameter that was given.
        model.given |= lbeam_given_level;
        return err_none;
    case lbeam_viscos:
        return gas_props_set(model.gas, gas_viscos, value);
    case lbeam_meanpath:
        return gas_props_set(model.gas, gas_meanpath, value);
    case lbeam_pressure:
        return gas_props_set(model.gas, gas_pressure, value);
    case lbeam_gasdensity:
        return gas_props_set(model.gas, gas_density, value);
    case lbeam_slefactor:
        return damping_factor_set(model.gas, factor_slefactor, value);
    case lbeam_sqfactor:
        return damping_factor_set(model.gas, factor_sqfactor, value);
    case lbeam_sqc1:
        return damping_factor_set(model.gas, factor_sqc1, value);
    case lbeam_sqc2:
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

// A model parameter; the per-layer vectors need the element index of a selector.
int model_ask(const LBeamModel& model, int id, ParamValue* value, const ParamValue* selector) {
    int index = -1;
    const bool indexed = selector_index(selector, &index);
    switch (id) {
    case lbeam_young:
    case lbeam_density:
    case lbeam_poisson: {
        const LayerVector& vector = id == lbeam_young     ? model.young
                                    : id == lbeam_density ? model.density
                                                          : model.poisson;
        // Without a selector the index stays at -1 and the question is refused, because the answer
        // holds one number and not a vector. Layers count from 0.
        if (!indexed || index < 0 || index >= static_cast<int>(vector.value.size()))
            return err_bad_param;
        return answer(value, vector.value[static_cast<size_t>(index)]);
    }
    case lbeam_viscos:
        return answer(value, model.gas.viscos());
    case lbeam_meanpath:
        return answer(value, model.gas.meanpath());
    case lbeam_pressure:
        return answer(value, model.gas.pressure());
    case lbeam_gasdensity:
        return answer(value, model.gas.gasdensity());
    case lbeam_slefactor:
        return answer(value, model.gas.factor[factor_slefactor]);
    case lbeam_sqfactor:
        return answer(value, model.gas.factor[factor_sqfactor]);
    case lbeam_sqc1:
        return answer(value, model.gas.factor[factor_sqc1]);
    case lbeam_sqc2:
        return answer(value, model.gas.factor[factor_sqc2]);
    default:
        return err_bad_param;
    }
}

int lbeam_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    // No selector is available on this path, so the per-layer vectors cannot be asked for through
    // the model. Asked through an instance, they can be, because lbeam_ask_instance hands its
    // selector on.
    return model_ask(*static_cast<LBeamModel*>(header), id, value, nullptr);
}

int lbeam_ask_instance(CircuitRecord*, InstanceHeader* header, int id, ParamValue* value,
                       ParamValue* selector) {
    auto& beam = *static_cast<LBeamInstance*>(header);
    int index = -1;
    const bool indexed = selector_index(selector, &index);
    // The element questions count from 0. A vector that was never given has size 0 and refuses any
    // index.
    auto element = [&](const double* values, int count) -> int {
        if (!indexed || index < 0 || index >= count) return err_bad_param;
        return answer(value, values[index]);
    };
    switch (id) {
    case lbeam_sidewall:
        return element(beam.sidewall.value.data(), static_cast<int>(beam.sidewall.value.size()));
    case lbeam_t:
        return element(beam.t.value.data(), static_cast<int>(beam.t.value.size()));
    case lbeam_w:
        return element(beam.w.value.data(), static_cast<int>(beam.w.value.size()));
    case lbeam_airgap:
        // The answer is the gap left at the last solution seen by the load, not the value that was
        // entered. The load refreshes it in transient analysis and when a small-signal analysis is
        // prepared.
        return element(beam.gap_now.data(), 4);
    case lbeam_euler:
        return element(beam.euler.value.data(), 3);
    case lbeam_rf:
        return element(beam.rf.value.data(), 6);
    case lbeam_kf:
        return element(beam.kf.value.data(), 6);
    case lbeam_l:
        return answer(value, beam.l);
    case lbeam_torsion:
        return answer(value, beam.torsion);
    case lbeam_iy:
        return answer(value, beam.iy);
    case lbeam_iz:
        return answer(value, beam.iz);
    case lbeam_eqpoisson:
        return answer(value, beam.eqpoisson);
    default:
        // An id the instance does not know is passed to the model, so material and gas values can
        // be read through any of its beams.
        return model_ask(model_of(beam), id, value, selector);
    }
}

int lbeam_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit,
                int* state_count) {
    // The name must match the one in lbeam_table at the end of the file, since the index is looked
    // up by it.
    const int type = device_type_index("LBeam");
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<LBeamModel*>(header);
        gas_props_defaults(model.gas);
        gas_damping_defaults(model.gas, type);
        // The default is written here and not in the record, so that a level given on the card, as
        // number or formula, is left alone.
        if (!(model.given & lbeam_given_level)) model.level = 1;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& beam = *static_cast<LBeamInstance*>(instance);
            // A terminal needs both its displacement and its velocity unknowns. The beam stamps
            // into the matrix positions of both sets, so a terminal with one of them missing stops
            // the setup. The message counts the nodes from 1, as the card does.
            for (int t = 0; t < 2; t++)
                if ((beam.terminals[static_cast<size_t>(t)].bound &
                     (terminal_disp_bound | terminal_vel_bound)) !=
                    (terminal_disp_bound | terminal_vel_bound)) {
                    std::fprintf(stderr, "error: %s: node%d is not connected\n",
                                 beam.name ? beam.name : "", t + 1);
                    return err_param_value;
                }
            if (int error = mech_terminals_setup(matrix, beam.name, circuit, beam.terminals.data(),
                                                 2, mech_components, beam.disp_table.data(),
                                                 beam.vel_table.data()))
                return error;
            // The beam takes the next free block of the shared state vector. The offsets used by
            // the load are relative to this start.
            beam.state = *state_count;
            *state_count += lbeam_states;
        }
    }
    return err_none;
}

bool model_formulas(LBeamModel& model, CircuitRecord* circuit) {
    // A failing formula does not end the function. The remaining ones are still evaluated, so one
    // run reports all the bad formulas of the model.
    bool ok = true;
    auto vector = [&](const LayerVector& v, int id) {
        // The text list is empty for a vector given as numbers, so the loop then does nothing.
        for (size_t i = 0; i < v.text.size(); i++)
            if (!model_text_evaluate(v.text[i], &model, circuit,
                                     id * layer_element_scale + static_cast<int>(i),
                                     static_cast<int>(i)))
                ok = false;
    };
    vector(model.density, lbeam_density);
    vector(model.young, lbeam_young);
    vector(model.poisson, lbeam_poisson);
    if (!model_text_evaluate(model.level_text, &model, circuit, lbeam_level))
        ok = false;
    // The two gas evaluators return non-zero on failure, the opposite sense of
    // model_text_evaluate.
    if (gas_props_eval(model.gas, &model, circuit, gas_ids)) ok = false;
    if (damping_factors_eval(model.gas, &model, circuit, factor_ids)) ok = false;
    return ok;
}

// What the table's domains cannot say: the material vectors a laminate needs.
bool model_checks(const LBeamModel& model) {
    bool ok = true;
    // Checking for an empty vector is enough. The setter forces the vectors of one model to a
    // common length, so non-empty ones all have layer_count elements, and section_properties can
    // index them without further tests.
    const std::pair<const LayerVector&, const char*> materials[] = {
        {model.density, "%s: failed to parse \"DENSITY\" vector"},
        {model.young, "%s: failed to parse \"YOUNG\" vector"},
        {model.poisson, "%s: failed to parse \"POISSON\" vector"},
    };
    for (const auto& [vector, missing] : materials)
        if (vector.value.empty()) {
            mems_report(severity_error, missing, model.name);
            ok = false;
        }
    return ok;
}

bool instance_formulas(LBeamInstance& beam, CircuitRecord* circuit) {
    bool ok = true;
    // The index selects the vector element that receives the result. The scalars pass -1, as they
    // have none.
    auto one = [&](const FormulaText& text, int id, int index) {
        if (!instance_text_evaluate(text, &beam, circuit, id, index)) ok = false;
    };
    auto layers = [&](const LayerVector& v, int id) {
        for (size_t i = 0; i < v.text.size(); i++)
            one(v.text[i], id, static_cast<int>(i));
    };
    auto fixed = [&](const auto& v, int id) {
        for (size_t i = 0; i < v.text.size(); i++)
            one(v.text[i], id, static_cast<int>(i));
    };
    layers(beam.t, lbeam_t);
    layers(beam.w, lbeam_w);
    layers(beam.sidewall, lbeam_sidewall);
    one(beam.l_text, lbeam_l, -1);
    fixed(beam.airgap, lbeam_airgap);
    fixed(beam.euler, lbeam_euler);
    one(beam.torsion_text, lbeam_torsion, -1);
    fixed(beam.rf, lbeam_rf);
    fixed(beam.kf, lbeam_kf);
    return ok;
}

// What the table's domains cannot say: the layers agree with the model's, and the shape a
// laminate needs is given.
bool instance_checks(const LBeamInstance& beam, const LBeamModel& model) {
    bool ok = true;
    auto fail = [&](const char* message) {
        mems_report(severity_error, message, beam.name);
        ok = false;
    };
    // The section loops run over the beam's layer count but index the model's material vectors
    // too, so unequal counts would read past their ends. As the model's vectors are already known
    // to be non-empty, equality also guarantees at least one layer, and with it a non-zero total
    // thickness.
    if (beam.layer_count != model.layer_count)
        fail("%s: number of layers is not equal to that of the model");
    if (!(beam.given & lbeam_given_t)) fail("%s: failed to parse \"T\"");
    if (!(beam.given & lbeam_given_w)) fail("%s: failed to parse \"W\"");
    if (!(beam.given & lbeam_given_sidewall)) fail("%s: failed to parse \"SIDEWALLANGLE\"");
    if (!(beam.given & lbeam_given_l)) fail("%s: \"L\" is not given");
    return ok;
}

// The transformed section and the inertia of the stack; each layer is a symmetric trapezoid of
// mean width w_i whose width changes by 2 t_i tan_i over its thickness.
void section_properties(LBeamInstance& beam, const LBeamModel& model) {
    const size_t n = static_cast<size_t>(beam.layer_count);
    // This modulus is the reference of the transformed section: a layer counts with its width
    // scaled by E_i / E0. The domain of "young" keeps the first layer's modulus above zero, so the
    // division holds.
    const double E0 = model.young.value[0];
    double area = 0.0, first_moment = 0.0, height = 0.0, mass = 0.0, width_sum = 0.0;
    std::vector<double> ratio(n), tangent(n), bottom(n);
    for (size_t i = 0; i < n; i++) {
        const double t = beam.t.value[i], w = beam.w.value[i];
        ratio[i] = model.young.value[i] / E0;
        tangent[i] = std::tan(beam.sidewall.value[i] * pi / 180.0);
        bottom[i] = height;
        height += t;
        area += ratio[i] * w * t;
        // At height s from mid-layer the width is w + 2 s tan, so the layer widens upward for a
        // positive angle. The rectangle gives w t times the mid-height, and the slope adds the
        // integral of 2 tan s^2 over the thickness, tan t^3 / 6. For w = 10, t = 2 and 45 degrees
        // the bottom layer gives 20 + 1.333, a centroid at 1.0667 instead of 1.
        first_moment += ratio[i] * (w * t * (bottom[i] + t / 2.0) + tangent[i] * t * t * t / 6.0);
        mass += model.density.value[i] * w * t;
        width_sum += w;
    }
    beam.total_thickness = height;
    beam.area = area;
    // The height is measured from the bottom of layer 0. Two upright layers with w = 10, t = 2 and
    // moduli in the ratio 1 : 2 give area 60 and first moment 20 * 1 + 40 * 3 = 140, so the axis
    // lies at 2.333, shifted from the middle at 2 toward the stiffer layer.
    beam.neutral_axis = first_moment / area;
    beam.mass = beam.l * mass;
    beam.mean_width = width_sum / static_cast<double>(n);
    // A second pass is needed because the distances d refer to the neutral axis, which is known
    // only after all layers have been summed.
    double iy = 0.0, iz = 0.0, poisson = 0.0, polar = 0.0, transformed_width = 0.0;
    for (size_t i = 0; i < n; i++) {
        const double t = beam.t.value[i], w = beam.w.value[i];
        // The width changes by r * w from mid-layer to either face. With w = 10, t = 2 and 45
        // degrees r is 0.2, and the faces are 8 and 12 wide.
        const double r = t * tangent[i] / w;
        const double d = bottom[i] + t / 2.0 + tangent[i] * t * t / (6.0 * w) - beam.neutral_axis;
        // The parallel-axis term plus the layer's own moment about its centroid. The factor 1 -
        // r^2 / 3 removes the shift of the centroid from mid-layer. For w = 10, t = 2 and r = 0.2
        // the own part is 6.667 * 0.98667 = 6.578, the exact value for that trapezoid.
        const double about_y = w * t * d * d + w * t * t * t * (1.0 - r * r / 3.0) / 12.0;
        // This is the integral of width^3 / 12 over the thickness; the terms odd in height cancel
        // and leave 1 + r^2. For w = 10, t = 2 and r = 0.2 it gives 173.33. The layers are centred
        // on the z axis, so there is no parallel-axis term.
        const double about_z = t * w * w * w * (1.0 + r * r) / 12.0;
        iy += ratio[i] * about_y;
        iz += ratio[i] * about_z;
        poisson += ratio[i] * model.poisson.value[i] * w * t;
        // Weighted by density and not by stiffness, because this is rotary inertia per unit
        // length. A layer with zero modulus therefore still contributes here and to the mass.
        polar += model.density.value[i] * (about_y + about_z);
        transformed_width += ratio[i] * w;
    }
    beam.iy = iy;
    beam.iz = iz;
    beam.eqpoisson = poisson / area;
    beam.polar_inertia = polar;
    beam.r2 = (iy + iz) / (beam.mean_width * height);
    // A given torsion constant is left alone. Otherwise it is computed from a rectangle of the
    // full height and the mean transformed width: widths of 10 with ratios 1 and 2 give (10 + 20)
    // / 2 = 15. The "given" bit is not set by this, so a repeated temperature pass computes the
    // constant afresh.
    if (!(beam.given & lbeam_given_torsion)) {
        const double rectangle[2] = {0.0, 0.0};
        torsion_constant(rectangle, transformed_width / static_cast<double>(n), height, beam.name,
                         &beam.torsion);
    }
}

// The laminate's own stiffness: bending about y and the axial force from the moduli about the
// mid-thickness (with the coupling B of an unsymmetric stack), the rest from the first layer's
// modulus and the transformed section.
void laminate_stiffness(const LBeamInstance& beam, const LBeamModel& model,
                        double K[beam_entries]) {
    const double E0 = model.young.value[0];
    const double G = E0 / (2.0 * (1.0 + beam.eqpoisson));
    const double L = beam.l, J = beam.torsion;
    double S = 0.0, B = 0.0, D = 0.0;
    // The coordinate starts at +h/2 with layer 0 and runs down to -h/2, while section_properties
    // stacks the layers upward from layer 0. It therefore points against the local z axis. S and D
    // do not notice, but B changes its sign, which the coupling entries at the end of this
    // function take into account.
    double top = beam.total_thickness / 2.0;
    for (size_t i = 0; i < static_cast<size_t>(beam.layer_count); i++) {
        const double bottom = top - beam.t.value[i];
        const double Ew = model.young.value[i] * beam.w.value[i];
        // S, B and D are the integrals of E w times 1, z and z^2 over the stack, using each
        // layer's mean width. Two layers of thickness 1 with E w of 1 and 3 give S = 4, B = 1/2 -
        // 3/2 = -1 and D = 1/3 + 3/3 = 4/3. A symmetric stack gives B = 0, and one layer gives the
        // usual E w h^3 / 12.
        S += Ew * beam.t.value[i];
        B += Ew * (top * top - bottom * bottom) / 2.0;
        D += Ew * (top * top * top - bottom * bottom * bottom) / 3.0;
        top = bottom;
    }
    const double EIz = E0 * beam.iz;
    // Only the coupled pairs are written below, so the rest of the matrix has to be cleared first.
    std::fill_n(K, beam_entries, 0.0);
    // Six components per node, displacements before rotations, node 1 before node 2. The same
    // order is used by the position tables and by the solution vector in surfaces_reached, where
    // component k of terminal t has index 6 t + k.
    enum { ux1, uy1, uz1, rx1, ry1, rz1, ux2, uy2, uz2, rx2, ry2, rz2 };
    // Writes an entry and its mirror image, so the matrix is symmetric by construction and a pair
    // must be listed once only. On the diagonal both writes hit the same cell.
    auto put = [K](int i, int j, double value) {
        K[i * beam_dofs + j] = value;
        K[j * beam_dofs + i] = value;
    };
    const double L2 = L * L, L3 = L2 * L;
    put(ux1, ux1, S / L);
    put(ux2, ux2, S / L);
    put(ux1, ux2, -S / L);
    put(uy1, uy1, 12.0 * EIz / L3);
    put(uy2, uy2, 12.0 * EIz / L3);
    put(uy1, uy2, -12.0 * EIz / L3);
    put(uz1, uz1, 12.0 * D / L3);
    put(uz2, uz2, 12.0 * D / L3);
    put(uz1, uz2, -12.0 * D / L3);
    put(rx1, rx1, G * J / L);
    put(rx2, rx2, G * J / L);
    put(rx1, rx2, -G * J / L);
    put(ry1, ry1, 4.0 * D / L);
    put(ry2, ry2, 4.0 * D / L);
    put(ry1, ry2, 2.0 * D / L);
    put(rz1, rz1, 4.0 * EIz / L);
    put(rz2, rz2, 4.0 * EIz / L);
    put(rz1, rz2, 2.0 * EIz / L);
    put(uy1, rz1, 6.0 * EIz / L2);
    put(uy1, rz2, 6.0 * EIz / L2);
    put(uy2, rz1, -6.0 * EIz / L2);
    put(uy2, rz2, -6.0 * EIz / L2);
    // The signs are opposite to those of the y and rz pairs above. In right-handed axes a positive
    // rotation about y tips the beam downward along x, so the slope of z is -ry, while the slope
    // of y is +rz.
    put(uz1, ry1, -6.0 * D / L2);
    put(uz1, ry2, -6.0 * D / L2);
    put(uz2, ry1, 6.0 * D / L2);
    put(uz2, ry2, 6.0 * D / L2);
    // Stretching and bending are coupled through (ux2 - ux1) and (ry2 - ry1). The minus sign at
    // (ux1, ry1) belongs to the downward coordinate used for B: with the B of -1 from two layers
    // with E w of 1 and 3, the entry is +1 / L. Turning the layer loop around requires turning
    // these four signs too.
    put(ux1, ry1, -B / L);
    put(ux1, ry2, B / L);
    put(ux2, ry1, B / L);
    put(ux2, ry2, -B / L);
}

void instance_precompute(LBeamInstance& beam, const LBeamModel& model) {
    euler_rotation_deg(beam.euler.value.data(), nullptr, beam.R);
    // This has to come before the matrices, which read the area, moments, mass, Poisson's ratio
    // and torsion constant it stores in the beam.
    section_properties(beam, model);
    // One scratch matrix serves all the local forms. Each is rotated into its own global matrix
    // before the next overwrites it, so the pairs of calls below must stay together.
    double local[beam_entries];
    // Level 2 changes the stiffness matrix alone; mass, damping and the surface geometry come from
    // the same section properties at both levels.
    if (model.level == 2)
        laminate_stiffness(beam, model, local);
    else
        beam_linear_stiffness(beam.l, model.young.value[0], beam.eqpoisson, beam.area, beam.iy,
                              beam.iz, beam.torsion, local);
    beam_to_global(beam.R, local, beam.stiffness.data());
    beam_consistent_mass(beam.l, beam.mass, beam.polar_inertia, local);
    beam_to_global(beam.R, local, beam.mass_matrix.data());
    beam_user_matrix(beam.rf.value.data(), local);
    beam_to_global(beam.R, local, beam.user_damping.data());
    beam_user_matrix(beam.kf.value.data(), local);
    beam_to_global(beam.R, local, beam.user_stiffness.data());
}

int lbeam_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<LBeamModel*>(header);
        // The order matters: formulas are evaluated first, so that the vectors hold their numbers,
        // then the checks, then the beams, whose sections need the model's moduli and densities.
        // The first failing model or beam ends the pass.
        if (!model_formulas(model, circuit)) return err_model_params;
        if (!model_checks(model)) return err_param_value;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& beam = *static_cast<LBeamInstance*>(instance);
            if (!instance_formulas(beam, circuit)) return err_instance_params;
            if (!instance_checks(beam, model)) return err_param_value;
            instance_precompute(beam, model);
        }
    }
    return err_none;
}

// The stamping context of one instance: its terminals' rows and arms as lists.
struct Terminals {
    // The members are initialized in the order of their declaration, and "arms" looks at arm_list,
    // so arm_list must stay declared before it. With no arm at either terminal "arms" is null.
    // Otherwise it points into this very object, so a copy would keep pointing at the original's
    // list.
    explicit Terminals(const LBeamInstance& beam)
        : rows{beam.terminals[0].rows, beam.terminals[1].rows}, arm_list{beam.terminals[0].arm,
                                                                         beam.terminals[1].arm},
          arms(arm_list[0] || arm_list[1] ? arm_list : nullptr) {}
    const int* rows[2];
    const double* arm_list[2];
    const double* const* arms;
};

// The faces (bits -Z, +Z, -Y, +Y) whose surfaces the beam has reached at the previous solution,
// and the gaps left into `gaps`.
unsigned surfaces_reached(const CircuitRecord* circuit, const LBeamInstance& beam,
                          std::array<double, 4>& gaps) {
    // The twelve displacements are gathered in global axes and then turned into the beam's own
    // axes, because the faces and their gaps are defined there.
    double x[beam_dofs], d[beam_dofs];
    for (int t = 0; t < 2; t++)
        for (int k = 0; k < 6; k++)
            x[6 * t + k] = circuit->rhs_old[static_cast<size_t>(
                beam.terminals[static_cast<size_t>(t)].disp[static_cast<size_t>(k)])];
    beam_vector_to_local(beam.R, x, d);
    // The unknowns describe the beam's axis, so the half width and half thickness are passed along
    // to place its faces. The gaps are entered as the initial ones and returned as those left
    // after the displacement.
    return beam_surface_gaps(beam.airgap.value.data(), d, beam.l, beam.mean_width / 2,
                             beam.total_thickness / 2, gaps.data());
}

bool user_damping(const LBeamInstance& beam) {
    return beam.given & (lbeam_given_rf | lbeam_given_kf);
}

void damping(LBeamInstance& beam, const LBeamModel& model, const Terminals& terminals, double omega,
             bool ac) {
    // User values replace the films completely. With only "kf" given the film damping is dropped
    // as well, since one bit is enough to take this branch.
    if (user_damping(beam)) {
        stamp_global_matrix(beam.vel_table.data(), beam_dofs, beam.user_damping.data(),
                            terminals.arms, 1.0);
        stamp_global_matrix(beam.disp_table.data(), beam_dofs, beam.user_stiffness.data(),
                            terminals.arms, 1.0);
        return;
    }
    double c[3], k[3];
    // Film stiffness is requested for AC only. In the transient call k stays unset, and the early
    // return further down keeps it from being read.
    beam_film_coefficients(model.gas, beam.gap_now.data(), beam.l, beam.mean_width,
                           beam.total_thickness, omega, c, ac ? k : nullptr);
    double local[beam_entries], global[beam_entries];
    beam_film_matrix(c, beam.r2, beam.l, local);
    beam_to_global(beam.R, local, global);
    stamp_global_matrix(beam.vel_table.data(), beam_dofs, global, terminals.arms, 1.0);
    if (!ac) return;
    // The film stiffness k[0] is not used; its place is filled with zero, so only the other two
    // directions receive a spring term.
    const double stiffness[3] = {0.0, k[1], k[2]};
    beam_film_matrix(stiffness, beam.r2, beam.l, local);
    beam_to_global(beam.R, local, global);
    stamp_global_matrix(beam.disp_table.data(), beam_dofs, global, terminals.arms, 1.0);
}

bool level_valid(const LBeamModel& model, const LBeamInstance& beam) {
    if (model.level == 1 || model.level == 2) return true;
    std::fprintf(stderr, "error: invalid level %d in %s\n", model.level,
                 beam.name ? beam.name : "");
    return false;
}

int lbeam_load(ModelHeader* models, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<LBeamModel*>(header);
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& beam = *static_cast<LBeamInstance*>(instance);
            const Terminals terminals(beam);
            // The films see the gaps of the present iterate; a solution through a surface is
            // refused by the convergence test.
            if (mode & (mode_tran | init_small_signal))
                surfaces_reached(circuit, beam, beam.gap_now);
            if (!level_valid(model, beam)) return err_load;
            // The beam is linear in its displacements, so the matrix entry is complete in itself
            // and no right-hand side is needed for it.
            stamp_global_matrix(beam.disp_table.data(), beam_dofs, beam.stiffness.data(),
                                terminals.arms, 1.0);
            // Ties displacements and velocities together for each terminal, using state slots 0 to
            // 23. It runs in every mode, whereas inertia and damping below are left out of a
            // static solution.
            for (int t = 0; t < 2; t++)
                if (int error = kinematic_rows_load(circuit, beam.terminals[static_cast<size_t>(t)],
                                                    beam.state + 12 * t, mech_components, beam.name,
                                                    "%s: failed to integrate velocity numerically"))
                    return error;
            if (!(mode & mode_tran)) continue;
            double geq = 0.0, ceq[beam_dofs] = {};
            // The six velocities of a terminal are integrated over state slots two apart, from 24
            // to 34 for the first terminal and from 36 to 46 for the second. The acceleration
            // comes back as geq * v + ceq, with one ceq per component. Both terminals share the
            // integration rule and step, so one geq serves the whole mass matrix.
            for (int t = 0; t < 2; t++)
                if (integrate_state_run(circuit, beam.state + 24 + 12 * t, beam.state + 34 + 12 * t,
                                        2, beam.terminals[static_cast<size_t>(t)].vel.data(), &geq,
                                        ceq + 6 * t)) {
                    mems_report(severity_error, "%s: failed to integrate acceleration numerically",
                                beam.name);
                    return err_load;
                }
            stamp_global_matrix(beam.vel_table.data(), beam_dofs, beam.mass_matrix.data(),
                                terminals.arms, geq);
            // The inertia force is M (geq v + ceq). The part with v went into the matrix above,
            // and the constant part moves to the right-hand side, hence the factor -1.
            stamp_global_rhs(circuit, terminals.rows, beam_dofs, beam.mass_matrix.data(),
                             terminals.arms, ceq, -1.0);
            damping(beam, model, terminals, 0.0, false);
        }
    }
    return err_none;
}

// A solution that puts a beam through one of its surfaces is no solution: the beam would have
// to pass the surface to get there.
int lbeam_convergence_test(ModelHeader* models, CircuitRecord* circuit) {
    // The order must follow the bits returned by surfaces_reached: -Z is bit 0 and +Y is bit 3.
    static const char* const faces[4] = {"-Z", "+Z", "-Y", "+Y"};
    return surfaces_test(models, circuit, "%s: touches %s surface", faces,
                         [circuit](InstanceHeader& instance) {
                             const auto& beam = static_cast<const LBeamInstance&>(instance);
                             // A local array takes the gaps, so that testing a solution leaves
                             // gap_now, which the films use, unchanged.
                             std::array<double, 4> gaps{};
                             // A beam without gaps has no surfaces to touch and reports no face.
                             return beam.given & lbeam_given_airgap
                                        ? surfaces_reached(circuit, beam, gaps)
                                        : 0u;
                         });
}

int lbeam_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    const double omega = circuit->omega;
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<LBeamModel*>(header);
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& beam = *static_cast<LBeamInstance*>(instance);
            const Terminals terminals(beam);
            if (!level_valid(model, beam)) return err_internal;
            stamp_global_matrix(beam.disp_table.data(), beam_dofs, beam.stiffness.data(),
                                terminals.arms, 1.0);
            for (MechTerminal& terminal : beam.terminals)
                kinematic_rows_ac_load(circuit, terminal, mech_components);
            // In the frequency domain the acceleration is j omega v, so the mass matrix enters the
            // velocity columns scaled by omega as an imaginary part.
            stamp_global_matrix(beam.vel_table.data(), beam_dofs, beam.mass_matrix.data(),
                                terminals.arms, omega, true);
            // The films are evaluated at the analysis frequency with the gaps of the operating
            // point, and here they also contribute a stiffness in the displacement columns.
            damping(beam, model, terminals, omega, true);
        }
    }
    return err_none;
}

int instance_size = record_size<LBeamInstance>;
int model_size = record_size<LBeamModel>;

} // namespace

// The functions and tables above are private to the file, so this record is the way they are
// reached. Pole-zero analysis shares the ordinary setup. The integer counts are passed by address,
// and one count serves both the terminals and their names.
DeviceTable lbeam_table = {
    .name = "LBeam",
    .description = "laminated beam",
    .card = {.letter = "_L",
             .nodes = -1,
             .model = CardModelToken::optional,
             .leading_warning = "Laminated Beam has no unlabeled parameter - ignored"},
    .model_words = {"lbeam"},
    .element_prefix = "_l",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = lbeam_set_instance_param,
    .set_model_param = lbeam_set_model_param,
    .load = lbeam_load,
    .setup = lbeam_setup,
    .pz_setup = lbeam_setup,
    .update_temperature = lbeam_temperature,
    .ac_load = lbeam_ac_load,
    .ask_instance = lbeam_ask_instance,
    .ask_model = lbeam_ask_model,
    .convergence_test = lbeam_convergence_test,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<LBeamInstance, InstanceHeader>,
    .model_new = record_new<LBeamModel, ModelHeader>,
};
