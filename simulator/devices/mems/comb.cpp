// The comb drive: two interleaved combs on two mechanical nodes between two electrical nodes.
// The capacitance between the combs and its gradient with respect to their relative
// displacement give the electrostatic forces and the capacitive and motional currents; the
// device also carries the inertia of both combs, their gas films, and the velocity rows of the
// nodes that no rigid plate owns. Local axes: x along the fingers, y across the side gaps, z
// along the thickness.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "simulator/core/device_stop.h"
#include "simulator/core/integration.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/passes.h"
#include "simulator/devices/mems/comb_finger.h"
#include "simulator/devices/mems/electrostatic_support.h"
#include "simulator/devices/mems/gas_damping.h"

namespace {

// Stamps an electrostatic comb drive into the circuit matrix. The setters store numbers or
// formulas and mark what was given; setup fills model defaults and reserves matrix elements and
// states; the temperature pass evaluates formulas and derives the base length and rotation. A load
// turns the last solution into gaps, overlaps and heights, stops on contact, then stamps
// kinematics, inertia, films, forces and currents. The results stay in the instance, where the
// queries and the AC load read them, so an AC load needs a finished load at the operating point
// before it.
constexpr double pi = 3.141592653589793;
constexpr double default_density = 2330.0;
// Nine slots for each of the two combs (0 to 8 and 9 to 17), then the voltage at 18 and its time
// derivative at 19. Within a comb, each axis has three slots in a row, with the displacement first
// and the velocity second.
constexpr int comb_states = 20;
constexpr int voltage_slot = 18;

// The bits tell a given parameter from a default, which the value alone could not do, since fields
// start at 0.
enum CombModelGiven : unsigned {
    given_nofringe = 0x1,
    given_density = 0x2,
    given_relperm = 0x4,
};

enum CombGiven : unsigned {
    given_t = 0x1,
    given_w = 0x2,
    given_l = 0x4,
    given_wb = 0x8,
    given_lb = 0x10,
    given_gap = 0x20,
    given_overlap = 0x40,
    given_airgap = 0x80,
    given_z0 = 0x100,
    given_n = 0x200,
    given_rf1 = 0x400,
    given_rf2 = 0x800,
    given_kf1 = 0x1000,
    given_kf2 = 0x2000,
    // One bit out of these four is enough to switch off the computed films of both combs,
    // stiffness included.
    given_films = given_rf1 | given_rf2 | given_kf1 | given_kf2,
};

// Some values are bound by arithmetic: the queries use id minus comb_capdx and id minus
// comb_capdxdx as array indices, so those two runs must stay consecutive and in this order.
// Instance and model ids must also stay distinct, because an instance query passes an unknown id
// on to the model query.
enum CombParam : int {
    comb_t = 1,
    comb_w = 2,
    comb_l = 3,
    comb_gap = 4,
    comb_overlap = 5,
    comb_airgap = 6,
    comb_euler = 7,
    comb_n = 8,
    comb_wb = 9,
    comb_lb = 10,
    comb_z0 = 11,
    comb_node = 12,
    comb_node_v = 13,
    comb_rf1 = 14,
    comb_rf2 = 15,
    comb_kf1 = 16,
    comb_kf2 = 17,
    comb_rf = 18,
    comb_kf = 19,
    comb_cap = 200,
    comb_capdx = 201,
    comb_capdy = 202,
    comb_capdz = 203,
    comb_capdxdx = 204,
    comb_capdydy = 205,
    comb_capdzdz = 206,
    comb_capdxdy = 207,
    comb_capdydz = 208,
    comb_capdzdx = 209,
    comb_overlapx = 210,
    comb_overlapz = 211,
    comb_h = 212,
    comb_mass = 213,
    comb_v = 214,
    comb_force_b1 = 215,
    comb_force_b2 = 216,
    comb_model_flag = 100,
    comb_density = 101,
    comb_relperm = 102,
    comb_viscos = 103,
    comb_meanpath = 104,
    comb_pressure = 105,
    comb_slefactor = 106,
    comb_nofringe = 107,
    comb_sqfactor = 108,
    comb_sqc1 = 109,
    comb_sqc2 = 110,
    comb_gasdensity = 111,
};

constexpr int gas_ids[4] = {comb_viscos, comb_meanpath, comb_pressure, comb_gasdensity};
// The entries of -1 fill the places for which the comb has no parameter of its own.
constexpr int factor_ids[6] = {-1, comb_slefactor, comb_sqfactor, comb_sqc1, comb_sqc2, -1};

struct CombModel : ModelHeader {
    double density = 0.0;
    FormulaText density_text;
    // Absolute permittivity in F/m, not the relative value the user types; the setter multiplies
    // by the vacuum permittivity and the query divides by it again.
    double permittivity = 0.0;
    FormulaText relperm_text;
    GasDampingParams gas;
    unsigned flags = 0;
};

struct CombInstance : InstanceHeader {
    std::array<MechTerminal, 2> terminals; // disp = "node", vel = "node_v", rows = mech
    TextVector<2> t;
    double w = 0.0;
    FormulaText w_text;
    double l = 0.0;
    FormulaText l_text;
    // The gaps at rest, as given. The displaced ones are in gap_now, and a query of "gap" answers
    // with those.
    TextVector<2> gap;
    double overlap = 0.0;
    FormulaText overlap_text;
    double airgap = 0.0;
    FormulaText airgap_text;
    double z0 = 0.0;
    FormulaText z0_text;
    TextVector<2> wb;
    TextVector<2> lb;
    // Kept as a real so that it can share the number-or-formula setter with the lengths; code that
    // counts fingers goes through n().
    double n_real = 0.0; // the finger count as set (an integer parameter)
    FormulaText n_text;
    TextVector<3> euler;
    // From here to capd, the fields are results of the latest load, overwritten at each iteration.
    // The AC load reads them without computing them again, and the queries report them.
    std::array<double, 2> gap_now{};
    double d_tip = 0.0;
    double overlap_now = 0.0;
    double overlap_z = 0.0;
    std::array<double, 2> h{};
    double v = 0.0;
    double cap = 0.0;
    // dC/dx, dC/dy and dC/dz in global axes, taken with respect to a movement of comb 2 against
    // comb 1. Comb 1 therefore gets the same terms with the opposite sign.
    std::array<double, 3> capd{};
    std::array<double, 6> capdd{};
    TextVector<3> rf1, rf2, kf1, kf2;
    unsigned flags = 0;
    // Row-major rotation from global to local axes: local = R global, and global = Rt local. The
    // identity stands until the temperature pass computes it from the Euler angles.
    double R[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    // The matrix pointers below are filled at setup and address a complex element each: index 0 is
    // the real part, index 1 the imaginary part. The order here matters to the stamps, which add
    // to the first two and subtract from the last two.
    std::array<double*, 4> electric{};               // (e1,e1) (e2,e2) (e1,e2) (e2,e1)
    std::array<std::array<double*, 6>, 2> force_v{}; // [enode][K*3+i]: (mechK[i], enode)
    std::array<std::array<double*, 6>, 2> motion{};  // [enode][K*3+i]: (enode, node_vK[i])
    std::array<double*, 36> disp_table{};            // (mechK[i], nodeK'[j])
    std::array<double*, 36> vel_table{};             // (mechK[i], node_vK'[j])

    // Truncates towards zero, so a formula giving 10.9 counts as 10 fingers. The domain of "n"
    // ends at 1e6, well inside the range of int.
    int n() const { return static_cast<int>(n_real); }
};

// A comb of more fingers than this is no drive a structure carries.
constexpr ParamDomain finger_count = domain::of(domain::range(1.0, 1e6)).formulas();

int terminal_count = 4;
const char* terminal_names[] = {"node1", "node2", "enode1", "enode2"};

// Names may share an id: "v" and "bias" both read the voltage. "rf" and "kf" are write-only
// shorthands that set one axis on both combs at once, while "rf1" to "kf2" address one comb and
// can be read back.
ParamEntry instance_params[] = {
    {"t", comb_t, param_real | param_vector | param_io, nullptr, domain::size.formulas().elements(1, 2)},
    {"w", comb_w, param_real | param_io, nullptr, domain::size.formulas()},
    {"l", comb_l, param_real | param_io, nullptr, domain::size.formulas()},
    {"gap", comb_gap, param_real | param_vector | param_io, nullptr, domain::size.formulas().elements(1, 2)},
    {"overlap", comb_overlap, param_real | param_set, nullptr, domain::of(domain::range(0.0, 1.0)).formulas()},
    {"overlapx", comb_overlapx, param_real | param_ask, nullptr},
    {"overlapz", comb_overlapz, param_real | param_ask, nullptr},
    {"h", comb_h, param_real | param_vector | param_ask, nullptr},
    {"airgap", comb_airgap, param_real | param_set, nullptr, domain::non_negative.formulas()},
    {"wb", comb_wb, param_real | param_vector | param_io, nullptr, domain::of(domain::range(0.0, 1.0)).formulas().elements(1, 2)},
    {"lb", comb_lb, param_real | param_vector | param_io, nullptr, domain::of(domain::range(0.0, 1.0)).formulas().elements(1, 2)},
    {"eulerangle", comb_euler, param_real | param_vector | param_io, nullptr, domain::angle.formulas().elements(3, 3)},
    {"n", comb_n, param_integer | param_set, nullptr, finger_count},
    {"node", comb_node, param_integer | param_vector | param_set, nullptr, domain::terminal_unknowns},
    {"node_v", comb_node_v, param_integer | param_vector | param_set, nullptr, domain::terminal_unknowns},
    {"z0", comb_z0, param_real | param_set, nullptr, domain::any.formulas()},
    {"rf", comb_rf, param_real | param_set, nullptr, domain::non_negative.formulas()},
    {"kf", comb_kf, param_real | param_set, nullptr, domain::non_negative.formulas()},
    {"rf1", comb_rf1, param_real | param_vector | param_io, nullptr, domain::non_negative.formulas().elements(1, 3)},
    {"rf2", comb_rf2, param_real | param_vector | param_io, nullptr, domain::non_negative.formulas().elements(1, 3)},
    {"kf1", comb_kf1, param_real | param_vector | param_io, nullptr, domain::non_negative.formulas().elements(1, 3)},
    {"kf2", comb_kf2, param_real | param_vector | param_io, nullptr, domain::non_negative.formulas().elements(1, 3)},
    {"cap", comb_cap, param_real | param_ask, nullptr},
    {"capdx", comb_capdx, param_real | param_ask | param_redundant, nullptr},
    {"capdy", comb_capdy, param_real | param_ask | param_redundant, nullptr},
    {"capdz", comb_capdz, param_real | param_ask | param_redundant, nullptr},
    {"capdxdx", comb_capdxdx, param_real | param_ask | param_redundant, nullptr},
    {"capdydy", comb_capdydy, param_real | param_ask | param_redundant, nullptr},
    {"capdzdz", comb_capdzdz, param_real | param_ask | param_redundant, nullptr},
    {"capdxdy", comb_capdxdy, param_real | param_ask | param_redundant, nullptr},
    {"capdydz", comb_capdydz, param_real | param_ask | param_redundant, nullptr},
    {"capdzdx", comb_capdzdx, param_real | param_ask | param_redundant, nullptr},
    {"v", comb_v, param_real | param_ask, nullptr},
    {"bias", comb_v, param_real | param_ask | param_redundant, nullptr},
    {"mass", comb_mass, param_real | param_vector | param_ask, nullptr},
    {"force_b1", comb_force_b1, param_real | param_vector | param_ask, nullptr},
    {"force_b2", comb_force_b2, param_real | param_vector | param_ask, nullptr},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

ParamEntry model_params[] = {
    {"comb", comb_model_flag, param_flag | param_set, nullptr},
    {"density", comb_density, param_real | param_io, nullptr, domain::mass_density.formulas()},
    {"relperm", comb_relperm, param_real | param_io, nullptr, domain::relative_permittivity.formulas()},
    {"viscos", comb_viscos, param_real | param_io, nullptr, gas_domain},
    {"meanpath", comb_meanpath, param_real | param_io, nullptr, gas_domain},
    {"pressure", comb_pressure, param_real | param_io, nullptr, gas_domain},
    {"gasdensity", comb_gasdensity, param_real | param_io, nullptr, gas_domain},
    {"slefactor", comb_slefactor, param_real | param_io | param_redundant, nullptr, gas_domain},
    {"sqfactor", comb_sqfactor, param_real | param_io | param_redundant, nullptr, gas_domain},
    {"sqc1", comb_sqc1, param_real | param_io | param_redundant, nullptr, gas_domain},
    {"sqc2", comb_sqc2, param_real | param_io | param_redundant, nullptr, gas_domain},
    {"nofringe", comb_nofringe, param_flag | param_set, nullptr},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

// The downcast holds because the instances of this device hang from models created as CombModel.
CombModel& model_of(CombInstance& comb) {
    return *static_cast<CombModel*>(comb.model);
}

// A vector parameter: with a selector one element (`both` also sets every element), else whole.
template <int N>
int vector_param(CombInstance& comb, TextVector<N>& vector, const ParamValue* value,
                 const ParamValue* selector, unsigned bit) {
    int index = -1;
    if (selector_index(selector, &index)) {
        // Index 2 means "both" for a pair only; for the three-element film vectors it is the
        // ordinary z element and takes the branch below.
        if (N == 2 && index == 2) {
            text_vector_element_set(vector, value, 0);
            text_vector_element_set(vector, value, 1);
        } else if (int error = text_vector_element_set(vector, value, index)) {
            return error;
        }
    } else {
        // With repeat_last a single number serves both elements, for instance one thickness for
        // both combs or one width for both side gaps.
        text_vector_set(vector, value, VectorFill::repeat_last);
    }
    comb.flags |= bit;
    return err_none;
}

int comb_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue* selector) {
    auto& comb = *static_cast<CombInstance*>(header);
    int index = -1;
    const bool indexed = selector_index(selector, &index);
    switch (id) {
    case comb_t:
        return vector_param(comb, comb.t, value, selector, given_t);
    case comb_gap:
        return vector_param(comb, comb.gap, value, selector, given_gap);
    case comb_wb:
        return vector_param(comb, comb.wb, value, selector, given_wb);
    case comb_lb:
        return vector_param(comb, comb.lb, value, selector, given_lb);
    case comb_rf1:
        return vector_param(comb, comb.rf1, value, selector, given_rf1);
    case comb_rf2:
        return vector_param(comb, comb.rf2, value, selector, given_rf2);
    case comb_kf1:
        return vector_param(comb, comb.kf1, value, selector, given_kf1);
    case comb_kf2:
        return vector_param(comb, comb.kf2, value, selector, given_kf2);
    case comb_w:
        number_or_text_set(value, comb.w, comb.w_text, comb.flags, given_w);
        return err_none;
    case comb_l:
        number_or_text_set(value, comb.l, comb.l_text, comb.flags, given_l);
        return err_none;
    case comb_overlap:
        number_or_text_set(value, comb.overlap, comb.overlap_text, comb.flags, given_overlap);
        return err_none;
    case comb_airgap:
        number_or_text_set(value, comb.airgap, comb.airgap_text, comb.flags, given_airgap);
        return err_none;
    case comb_z0:
        number_or_text_set(value, comb.z0, comb.z0_text, comb.flags, given_z0);
        return err_none;
    case comb_n:
        number_or_text_set(value, comb.n_real, comb.n_text, comb.flags, given_n);
        return err_none;
    // No given bit is kept for the angles, since the rotation is computed from whatever the vector
    // holds.
    case comb_euler:
        if (indexed) return text_vector_element_set(comb.euler, value, index);
        text_vector_set(comb.euler, value, VectorFill::keep);
        return err_none;
    case comb_rf:
    case comb_kf: {
        // These shorthands need an axis index, 0 to 2 for local x, y and z. The node parameters
        // below count from 1 instead, so index 1 is comb 1 there but the y axis here.
        if (!indexed || index < 0 || index > 2) return err_param_value;
        const bool rf = id == comb_rf;
        text_vector_element_set(rf ? comb.rf1 : comb.kf1, value, index);
        text_vector_element_set(rf ? comb.rf2 : comb.kf2, value, index);
        // Both combs are marked even though one axis was set. Giving just rf for y thus replaces
        // the computed films on the other axes as well.
        comb.flags |= rf ? (given_rf1 | given_rf2) : (given_kf1 | given_kf2);
        return err_none;
    }
    case comb_node:
    case comb_node_v:
        if (!indexed || index < 1 || index > 2) return err_param_value;
        return terminal_unknowns_set(comb.terminals[static_cast<size_t>(index - 1)],
                                     id == comb_node_v, value);
    default:
        return err_bad_param;
    }
}

int comb_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& model = *static_cast<CombModel*>(header);
    switch (id) {
    case comb_model_flag:
        return err_none;
    case comb_density:
        number_or_text_set(value, model.density, model.density_text, model.flags, given_density);
        return err_none;
    case comb_relperm:
        number_or_text_set(value, model.permittivity, model.relperm_text, model.flags,
                           given_relperm);
        // A formula has no number yet at this point, so there is nothing to scale. For a number
        // the product is taken once per assignment: 3.9 becomes about 3.45e-11 F/m.
        if (!mems_text_value(value)) model.permittivity *= vacuum_permittivity;
        return err_none;
    case comb_viscos:
        return gas_props_set(model.gas, gas_viscos, value) ? err_param_value : err_none;
    case comb_meanpath:
        return gas_props_set(model.gas, gas_meanpath, value) ? err_param_value : err_none;
    case comb_pressure:
        return gas_props_set(model.gas, gas_pressure, value) ? err_param_value : err_none;
    case comb_gasdensity:
        return gas_props_set(model.gas, gas_density, value) ? err_param_value : err_none;
    case comb_slefactor:
        return damping_factor_set(model.gas, factor_slefactor, value) ? err_param_value : err_none;
    case comb_sqfactor:
        return damping_factor_set(model.gas, factor_sqfactor, value) ? err_param_value : err_none;
    case comb_sqc1:
        return damping_factor_set(model.gas, factor_sqc1, value) ? err_param_value : err_none;
    case comb_sqc2:
        return damping_factor_set(model.gas, factor_sqc2, value) ? err_param_value : err_none;
    case comb_nofringe:
        model.flags |= given_nofringe;
        return err_none;
    default:
        return err_bad_param;
    }
}

int comb_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    auto& model = *static_cast<CombModel*>(header);
    switch (id) {
    case comb_density:
        return answer_real(value, model.density);
    case comb_relperm:
        // Undoes the scaling of the setter, so that 3.9 set is 3.9 read. With no relperm given,
        // setup stores the vacuum value and the answer is 1.
        return answer_real(value, model.permittivity / vacuum_permittivity);
    case comb_viscos:
        return answer_real(value, model.gas.viscos());
    case comb_meanpath:
        return answer_real(value, model.gas.meanpath());
    case comb_pressure:
        return answer_real(value, model.gas.pressure());
    case comb_gasdensity:
        return answer_real(value, model.gas.gasdensity());
    case comb_slefactor:
        return answer_real(value, model.gas.factor[factor_slefactor]);
    case comb_sqfactor:
        return answer_real(value, model.gas.factor[factor_sqfactor]);
    case comb_sqc1:
        return answer_real(value, model.gas.factor[factor_sqc1]);
    case comb_sqc2:
        return answer_real(value, model.gas.factor[factor_sqc2]);
    default:
        return err_bad_param;
    }
}

// Comb 1 carries n + 1 fingers and comb 2 carries n, which sit between them. With n = 10, l = 40
// um, w = t = 2 um, a base of zero width and 2330 kg/m3, the masses are about 4.10e-12 kg and
// 3.73e-12 kg. The sizes must have been evaluated before, or formulas count as 0.
std::array<double, 2> comb_masses(const CombInstance& comb, const CombModel& model) {
    const double n = comb.n();
    return {(comb.lb.value[0] * comb.wb.value[0] + comb.l * comb.w * (n + 1)) * comb.t.value[0] *
                model.density,
            (comb.lb.value[1] * comb.wb.value[1] + comb.l * comb.w * n) * comb.t.value[1] *
                model.density};
}

int comb_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                      ParamValue* selector) {
    auto& comb = *static_cast<CombInstance*>(header);
    int index = -1;
    const bool indexed = selector_index(selector, &index);
    // Answers one element of an array and refuses a query without an index or with one out of
    // range, so the vector cases need no bounds check of their own.
    auto element = [&](const double* values, int count) -> int {
        if (!indexed || index < 0 || index >= count) return err_param_value;
        return answer_real(value, values[index]);
    };
    switch (id) {
    case comb_t:
        return element(comb.t.value.data(), 2);
    case comb_w:
        return answer_real(value, comb.w);
    case comb_l:
        return answer_real(value, comb.l);
    // Reports the gaps of the latest load, not the ones set: with gaps of 2 um and comb 2 moved
    // 0.5 um along local y, the answers are 1.5 um and 2.5 um.
    case comb_gap:
        return element(comb.gap_now.data(), 2);
    case comb_overlapx:
        return answer_real(value, comb.overlap_now);
    case comb_overlapz:
        return answer_real(value, comb.overlap_z);
    case comb_h:
        return element(comb.h.data(), 2);
    case comb_wb:
        return element(comb.wb.value.data(), 2);
    case comb_lb:
        return element(comb.lb.value.data(), 2);
    case comb_euler:
        return element(comb.euler.value.data(), 3);
    case comb_rf1:
        return element(comb.rf1.value.data(), 3);
    case comb_rf2:
        return element(comb.rf2.value.data(), 3);
    case comb_kf1:
        return element(comb.kf1.value.data(), 3);
    case comb_kf2:
        return element(comb.kf2.value.data(), 3);
    case comb_cap:
        return answer_real(value, comb.cap);
    case comb_capdx:
    case comb_capdy:
    case comb_capdz:
        // The distance between the ids is the axis: comb_capdz minus comb_capdx is 2, the z
        // component.
        return answer_real(value, comb.capd[static_cast<size_t>(id - comb_capdx)]);
    case comb_capdxdx:
    case comb_capdydy:
    case comb_capdzdz:
    case comb_capdxdy:
    case comb_capdydz:
    case comb_capdzdx:
        return answer_real(value, comb.capdd[static_cast<size_t>(id - comb_capdxdx)]);
    case comb_v:
        return answer_real(value, comb.v);
    case comb_mass: {
        const auto masses = comb_masses(comb, model_of(comb));
        return element(masses.data(), 2);
    }
    case comb_force_b1:
    case comb_force_b2: {
        // The gradient belongs to a movement of comb 2, so the force v^2 / 2 grad C acts on comb 2
        // as it stands and on comb 1 reversed. The signs match those of comb_force_stamp, and the
        // components are global.
        const double sign = id == comb_force_b1 ? -1.0 : 1.0;
        double forces[3];
        for (int i = 0; i < 3; i++)
            forces[i] = sign * comb.v * comb.v / 2.0 * comb.capd[static_cast<size_t>(i)];
        return element(forces, 3);
    }
    default:
        // Lets model parameters be read through an instance; an id unknown to both ends as
        // err_bad_param there.
        return comb_ask_model(circuit, comb.model, id, value);
    }
}

// Reserves matrix elements and state slots and fills the model values that weren't given. The
// later stamps write through the stored pointers without a check, which makes a complete pass here
// a precondition of both loads.
int comb_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit,
               int* state_count) {
    const int comb_type = device_type_index("Comb");
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<CombModel*>(header);
        if (!(model.flags & given_density)) model.density = default_density;
        if (!(model.flags & given_relperm)) model.permittivity = vacuum_permittivity;
        gas_props_defaults(model.gas);
        gas_damping_defaults(model.gas, comb_type);
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& comb = *static_cast<CombInstance*>(instance);
            // Must come before the reservations below, which use the row and velocity indices of
            // the terminals as matrix positions.
            if (int error = mech_terminals_setup(matrix, comb.name, circuit, comb.terminals.data(),
                                                 2, 3, comb.disp_table.data(),
                                                 comb.vel_table.data()))
                return error;
            ElementReserver element(matrix);
            // The electrical unknowns of the comb; the mechanical ones come from the terminals
            // array.
            const int e[2] = {comb.terminal[0], comb.terminal[1]};
            comb.electric = {element(e[0], e[0]), element(e[1], e[1]), element(e[0], e[1]),
                             element(e[1], e[0])};
            for (int k = 0; k < 2; k++)
                for (int i = 0; i < 3; i++)
                    for (int c = 0; c < 2; c++) {
                        const MechTerminal& terminal = comb.terminals[static_cast<size_t>(k)];
                        // Two couplings are reserved for each comb, axis and electrical node: the
                        // force row against the voltage column here, and the current row against
                        // the velocity column next. The index 3 k + i puts comb 1 at 0 to 2 and
                        // comb 2 at 3 to 5.
                        comb.force_v[c][static_cast<size_t>(3 * k + i)] =
                            element(terminal.rows[i], e[c]);
                        comb.motion[c][static_cast<size_t>(3 * k + i)] =
                            element(e[c], terminal.vel[static_cast<size_t>(i)]);
                    }
            // One test after the loops covers every reservation made through this object.
            if (element.failed()) return err_no_memory;
            // The offset of this instance in the shared state vectors; the next instance starts 20
            // slots further on.
            comb.state = *state_count;
            *state_count += comb_states;
        }
    }
    return err_none;
}

// Keeps going after a failure, so that each faulty formula gets its turn before the result is
// returned. The text evaluators return true for success, whereas the two gas evaluators return
// nonzero for failure, hence the opposite tests.
bool model_formulas_evaluate(CombModel& model, CircuitRecord* circuit) {
    bool ok = model_text_evaluate(model.density_text, &model, circuit, comb_density);
    if (!model_text_evaluate(model.relperm_text, &model, circuit, comb_relperm)) ok = false;
    if (gas_props_eval(model.gas, &model, circuit, gas_ids)) ok = false;
    if (damping_factors_eval(model.gas, &model, circuit, factor_ids)) ok = false;
    return ok;
}

// Evaluates the whole list even after a failure, as the model version does. The id passed with a
// formula names the parameter it belongs to, so the pairs must match.
bool instance_formulas_evaluate(CombInstance& comb, CircuitRecord* circuit) {
    bool ok = true;
    auto scalar = [&](const FormulaText& text, int id) {
        if (!instance_text_evaluate(text, &comb, circuit, id)) ok = false;
    };
    auto vector = [&](const auto& values, int id) {
        if (!instance_vector_evaluate(values, &comb, circuit, id)) ok = false;
    };
    vector(comb.t, comb_t);
    scalar(comb.w_text, comb_w);
    scalar(comb.l_text, comb_l);
    vector(comb.gap, comb_gap);
    scalar(comb.overlap_text, comb_overlap);
    scalar(comb.airgap_text, comb_airgap);
    scalar(comb.z0_text, comb_z0);
    vector(comb.wb, comb_wb);
    vector(comb.lb, comb_lb);
    scalar(comb.n_text, comb_n);
    vector(comb.euler, comb_euler);
    vector(comb.rf1, comb_rf1);
    vector(comb.rf2, comb_rf2);
    vector(comb.kf1, comb_kf1);
    vector(comb.kf2, comb_kf2);
    return ok;
}

// What the table's domains cannot say: the sizes a comb needs, and fingers that leave a gap at
// their tips.
bool instance_checks(const CombInstance& comb) {
    bool ok = true;
    auto fail = [&](const char* message) {
        mems_report(severity_error, message, comb.name);
        ok = false;
    };
    const std::pair<unsigned, const char*> sizes[] = {
        {given_t, "%s: failed to parse \"T\""},
        {given_w, "%s: failed to parse \"W\""},
        {given_l, "%s: failed to parse \"L\""},
        {given_gap, "%s: failed to parse \"GAP\""},
        {given_n, "%s: failed to parse \"N\""},
    };
    // Tests the given bits, not the values.
    for (const auto& [bit, missing] : sizes)
        if (!(comb.flags & bit)) fail(missing);
    // Fingers overlapping by their whole length reach the other comb's base: no gap is left at
    // their tips.
    if ((comb.flags & given_overlap) && (comb.flags & given_l) && comb.overlap >= comb.l)
        fail("%s: \"OVERLAP\" must be less than the finger length \"L\"");
    return ok;
}

// The order inside matters: formulas first, then the base sizes that depend on them, then the
// checks, then the rotation. The first model or instance that fails ends the pass.
int comb_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<CombModel*>(header);
        if (!model_formulas_evaluate(model, circuit)) return err_model_params;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& comb = *static_cast<CombInstance*>(instance);
            if (!instance_formulas_evaluate(comb, circuit)) return err_instance_params;
            // The base takes the span of the fingers from the evaluated sizes, so that widths
            // given as formulas count in the masses too.
            if (!(comb.flags & given_wb)) comb.wb.value = {0.0, 0.0};
            // The given bit isn't set for the derived value, so a later pass computes it afresh
            // when w, n or a gap has changed.
            if (!(comb.flags & given_lb)) {
                // The width of 2 n + 1 fingers and 2 n side gaps. With w = 2 um, both gaps 2 um
                // and n = 10 this gives 2 + 10 * 8 = 82 um.
                const double span = comb.w + comb.n() * (2.0 * comb.w + comb.gap.value[0] +
                                                         comb.gap.value[1]);
                comb.lb.value = {span, span};
            }
            if (!instance_checks(comb)) return err_param_value;
            euler_rotation_deg(comb.euler.value.data(), nullptr, comb.R);
        }
    }
    return err_none;
}

// Global translations of both combs' acting unknowns and their local forms.
struct CombMotion {
    double d[2][3] = {};
    double local[2][3] = {};
};

CombMotion comb_motion(const CombInstance& comb, const CircuitRecord* circuit) {
    CombMotion motion;
    // At the first iteration of a DC solution the old solution isn't used as a displacement; the
    // comb is taken at its drawn position, where the gaps are as given.
    const bool undeformed = (circuit->mode & mode_dc) && (circuit->mode & init_predict);
    for (int k = 0; k < 2; k++) {
        const int* rows = comb.terminals[static_cast<size_t>(k)].rows;
        for (int i = 0; i < 3; i++)
            motion.d[k][i] =
                undeformed ? 0.0 : circuit->rhs_old[static_cast<size_t>(rows[i])];
        for (int i = 0; i < 3; i++)
            motion.local[k][i] = comb.R[3 * i] * motion.d[k][0] +
                                 comb.R[3 * i + 1] * motion.d[k][1] +
                                 comb.R[3 * i + 2] * motion.d[k][2];
    }
    return motion;
}

// Displacements count as comb 1 against comb 2, so moving both together along x or y changes
// nothing. With l = 40 um and an overlap of 20 um the tips are 20 um away; moving comb 2 by +5 um
// along x gives a tip distance of 25 um and an overlap of 15 um.
void comb_geometry(CombInstance& comb, const CombMotion& motion) {
    const double* L1 = motion.local[0];
    const double* L2 = motion.local[1];
    comb.d_tip = comb.l - comb.overlap + (L2[0] - L1[0]);
    // Fingers pulled fully apart have no overlap, not a negative one, which would make the plate
    // capacitance negative.
    comb.overlap_now = std::max(0.0, comb.overlap + L1[0] - L2[0]);
    // What one side gap loses the other gains, so their sum stays at the drawn value.
    comb.gap_now[0] = comb.gap.value[0] + L1[1] - L2[1];
    comb.gap_now[1] = comb.gap.value[1] - L1[1] + L2[1];
    // Heights of the two undersides above the substrate; z0 raises comb 2 alone.
    comb.h[0] = comb.airgap + L1[2];
    comb.h[1] = comb.airgap + comb.z0 + L2[2];
    const double bottom1 = comb.h[0], bottom2 = comb.h[1];
    const double top1 = bottom1 + comb.t.value[0], top2 = bottom2 + comb.t.value[1];
    // Length of the intersection of the two thickness ranges. For example, with t = 2 um each and
    // undersides at 2 um and 2.5 um, the ranges are 2 to 4 and 2.5 to 4.5, top2 lies above top1,
    // and the shared height is 4 - 2.5 = 1.5 um.
    if (top2 <= bottom1)
        comb.overlap_z = 0.0;
    else if (top2 > top1)
        comb.overlap_z = bottom1 >= bottom2 ? comb.t.value[0]
                         : bottom2 <= top1  ? top1 - bottom2
                                            : 0.0;
    else
        comb.overlap_z = bottom1 >= bottom2 ? top2 - bottom1 : comb.t.value[1];
}

// 0, or the stop (120) after the pull-in messages when a gap, a height or the tip distance has
// closed.
int comb_geometry_check(CircuitRecord* circuit, CombInstance& comb) {
    const char* what = nullptr;
    if (comb.gap_now[0] <= 0.0)
        what = "gap1";
    else if (comb.gap_now[1] <= 0.0)
        what = "gap2";
    else if (comb.airgap > 0.0 && comb.h[0] <= 0.0)
        what = "h1";
    else if (comb.airgap > 0.0 && comb.h[1] <= 0.0)
        what = "h2";
    else if (comb.d_tip <= 0.0)
        what = "d_tip";
    if (!what) return err_none;
    const char* name = comb.name ? comb.name : "";
    return device_stop(circuit, &comb, what,
                       printf_text("error: %s <= 0 for %s\n", what, name) +
                           printf_text("PULL-IN occurred for %s: analysis halted\n", name),
                       printf_text("PULL-IN occurred for %s at V = %g (%s <= 0)", name, comb.v,
                                   what),
                       err_load);
}

// The capacitance and its derivatives; false when the finger model gives no dC/dz.
bool comb_capacitance(CombInstance& comb, const CombModel& model, const CombMotion& motion) {
    comb.cap = 0.0;
    comb.capd.fill(0.0);
    comb.capdd.fill(0.0);
    const double g1 = comb.gap_now[0], g2 = comb.gap_now[1], ov = comb.overlap_now;
    const double eps = model.permittivity;
    const double n = comb.n();
    const double t0 = comb.t.value[0], t1 = comb.t.value[1];
    double capd[3] = {};
    // Combs of equal thickness without a built-in offset use the full thickness whatever their
    // vertical displacement, and their vertical gradient stays 0. The tolerance of 1e-15 m absorbs
    // rounding in z0.
    const bool symmetric = t0 == t1 && std::fabs(comb.z0) <= 1e-15;
    // Offset or unequal fingers face each other over the height their thickness ranges share;
    // the vertical force then comes from the finger model below.
    const double height = symmetric ? t0 : comb.overlap_z;
    // Parallel plates: n gaps of width g1 and n of width g2. With n = 10, height 2 um, vacuum,
    // both gaps 2 um and 20 um overlap, K is 1.77e-16 F, the capacitance 3.54e-15 F and dC/dx
    // -1.77e-10 F/m. dC/dy is 0 because the two sides balance.
    const double K = n * height * eps;
    comb.cap = K * ov * (1.0 / g1 + 1.0 / g2);
    capd[0] = -K * (1.0 / g1 + 1.0 / g2);
    capd[1] = K * ov * (1.0 / (g1 * g1) - 1.0 / (g2 * g2));
    // Adds the fringe field along the fingers, proportional to the overlap, and the plate
    // capacitance of the finger tips.
    if (!(model.flags & given_nofringe)) {
        const double w = comb.w;
        double F = 0.0, L[2];
        const double g[2] = {g1, g2};
        for (int i = 0; i < 2; i++) {
            const double A = 1.0 + w / g[i];
            L[i] = std::log(1.0 + 2.0 * g[i] / w);
            // The logarithm needs A > 1, which holds because w and the gaps are positive here. For
            // w = g = 2 um, A is 2 and both logarithms are ln 3, so each side contributes 3.30 and
            // F is 6.59.
            F += A * L[i] + std::log(A * A - 1.0);
        }
        const double Q = eps * n * F / pi;
        // There are n + 1 tips on comb 1 and n on comb 2, each of area height times w, facing the
        // other base at the tip distance.
        const double tips = (2.0 * n + 1.0) * eps * height * w;
        comb.cap += Q * ov + tips / comb.d_tip;
        capd[0] += -Q - tips / (comb.d_tip * comb.d_tip);
        // Follows from F term by term: in the derivative with respect to a gap g, the parts from L
        // and from ln(A^2 - 1) cancel, leaving -w L / g^2. Moving comb 2 along +y narrows g1 and
        // widens g2, which gives the two signs.
        capd[1] += ov * (eps * n * w / pi) * (L[0] / (g1 * g1) - L[1] / (g2 * g2));
    }
    if (!symmetric) {
        CombFingerParams finger;
        finger.w = comb.w;
        double sigma, z;
        const double offset = comb.z0 + motion.local[1][2] - motion.local[0][2];
        // The finger model gets the thinner finger as a and the thicker one as b, with z as the
        // offset of a against b. When comb 1 is the thinner one, both the offset and the resulting
        // derivative change sign, so that capd[2] still refers to comb 2.
        if (t1 <= t0) {
            finger.a = t1;
            finger.b = t0;
            sigma = 1.0;
            z = offset;
        } else {
            finger.a = t0;
            finger.b = t1;
            sigma = -1.0;
            z = -offset;
        }
        double fi = 0.0;
        for (double g : {g1, g2}) {
            finger.g = g;
            if (VCombCalcDCapac(finger, &fi, z)) return false;
            // The model's value is per unit of overlap length and for one gap, so it is multiplied
            // by the overlap and by the n gaps of this width.
            capd[2] += sigma * fi * ov * n;
        }
    }
    // Local to global: capd := Rt capd.
    for (int i = 0; i < 3; i++)
        comb.capd[static_cast<size_t>(i)] =
            comb.R[i] * capd[0] + comb.R[3 + i] * capd[1] + comb.R[6 + i] * capd[2];
    sym_tensor_rotate(comb.capdd.data(), comb.R);
    return true;
}

// v = 0 outside transient analysis, v = dx/dt in it, for each free node.
int comb_velocity_rows(CombInstance& comb, CircuitRecord* circuit) {
    for (int k = 0; k < 2; k++) {
        MechTerminal& terminal = comb.terminals[static_cast<size_t>(k)];
        // These rows belong to another device, such as a rigid plate; adding to them would write
        // the equation twice.
        if (!terminal.has_vel_rows) continue;
        // The row now reads v = 0, which is complete outside transient analysis. The transient
        // part below turns it into v - geq x = ceq.
        for (int j = 0; j < 3; j++)
            *terminal.vel_rows[static_cast<size_t>(j)] += 1.0;
        if (!(circuit->mode & mode_tran)) continue;
        // The displacements of x, y and z go to slots 0, 3 and 6 of this comb's nine.
        const int first = comb.state + 9 * k;
        double geq = 0.0, ceq[3] = {};
        if (integrate_state_run(circuit, first, first + 6, 3, terminal.disp.data(), &geq, ceq)) {
            mems_report(severity_error, "%s: fail to integrate velocity numerically", comb.name);
            return err_load;
        }
        for (int j = 0; j < 3; j++) {
            *terminal.vel_rows[static_cast<size_t>(6 + j)] -= geq;
            circuit->rhs[static_cast<size_t>(terminal.vel[static_cast<size_t>(j)])] += ceq[j];
        }
    }
    return err_none;
}

// Replaces the acceleration by geq v + ceq and adds m times it to the force rows. The mass is the
// same along each axis, so no rotation is needed.
int comb_inertia(CombInstance& comb, const CombModel& model, CircuitRecord* circuit) {
    const auto masses = comb_masses(comb, model);
    for (int k = 0; k < 2; k++) {
        MechTerminal& terminal = comb.terminals[static_cast<size_t>(k)];
        // One slot further than in comb_velocity_rows: the velocities use slots 1, 4 and 7 of this
        // comb's nine.
        const int first = comb.state + 9 * k + 1;
        double geq = 0.0, ceq[3] = {};
        if (integrate_state_run(circuit, first, first + 6, 3, terminal.vel.data(), &geq, ceq)) {
            std::fprintf(stderr, "Error: %s: fail to integrate numerically the acceleration\n",
                         comb.name ? comb.name : "");
            return err_load;
        }
        const double m = masses[static_cast<size_t>(k)];
        for (int j = 0; j < 3; j++) {
            *comb.vel_table[static_cast<size_t>((3 * k + j) * 6 + 3 * k + j)] += m * geq;
            circuit->rhs[static_cast<size_t>(terminal.rows[j])] -= m * ceq[j];
        }
    }
    return err_none;
}

FilmGeometry film_of(const GasDampingParams& gas, double a, double b, double thick, double gap) {
    FilmGeometry film;
    film.len_a = a;
    film.len_b = b;
    film.thick = thick;
    film.gap = gap;
    // Keeps the address and not a copy, so the parameters must outlive the film.
    film.params = &gas;
    return film;
}

// Adds the local diagonal coefficients (a, b, c) as Rt diag R into a 3x3 block of a table.
void stamp_local_diag(const CombInstance& comb, const std::array<double*, 36>& table, int k_row,
                      int k_col, const double diag[3], bool imag) {
    double M[9];
    mat3_rt_diag_r(comb.R, M, diag[0], diag[1], diag[2]);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            table[static_cast<size_t>((3 * k_row + i) * 6 + 3 * k_col + j)][imag ? 1 : 0] +=
                M[3 * i + j];
}

// The gas films of both combs: computed into rf1, rf2 (kf1, kf2 in AC) when none is given,
// then stamped with the coupling between the combs.
void comb_gas_damping(CombInstance& comb, const CombModel& model, double omega, bool ac) {
    const double n = comb.n();
    double coupling[3] = {};
    if (!(comb.flags & given_films)) {
        const GasDampingParams gas = model.gas;
        double c1[6] = {}, c2[6] = {}, k1[6] = {}, k2[6] = {}, finger[6] = {}, kfinger[6] = {};
        double* kk1 = ac ? k1 : nullptr;
        double* kk2 = ac ? k2 : nullptr;
        double* kfg = ac ? kfinger : nullptr;
        const double t0 = comb.t.value[0], t1 = comb.t.value[1];
        // Without a substrate (no airgap) a comb offset below the other has no film under it:
        // a negative height would damp with a negative coefficient.
        const double h0 = std::max(comb.h[0], 0.0), h1 = std::max(comb.h[1], 0.0);
        // The first argument is the axis normal to the film: 2 for the film above the substrate, 1
        // for the side gaps and 0 for the tips further down.
        surface_film_damping_add(2, film_of(gas, comb.lb.value[0], comb.wb.value[0], t0, h0),
                                 c1, kk1, omega);
        surface_film_damping_add(2, film_of(gas, comb.l, comb.w, t0, h0), finger, kfg,
                                 omega);
        for (int i = 0; i < 3; i++) {
            c1[i] += (n + 1.0) * finger[i];
            k1[i] += (n + 1.0) * kfinger[i];
            // The film function adds to its output, so the values for comb 1's fingers must be
            // cleared before comb 2's are computed at another height and thickness.
            finger[i] = kfinger[i] = 0.0;
        }
        surface_film_damping_add(2, film_of(gas, comb.lb.value[1], comb.wb.value[1], t1, h1),
                                 c2, kk2, omega);
        surface_film_damping_add(2, film_of(gas, comb.l, comb.w, t1, h1), finger, kfg,
                                 omega);
        for (int i = 0; i < 3; i++) {
            c2[i] += n * finger[i];
            k2[i] += n * kfinger[i];
        }
        double D[3];
        // Drag of the base as a body, hence the gap of 0. The result is added in reverse order,
        // its last component going to x.
        rotational_film_damping(film_of(gas, comb.wb.value[0], comb.lb.value[0], t0, 0.0), omega, D);
        c1[0] += D[2];
        c1[1] += D[1];
        c1[2] += D[0];
        rotational_film_damping(film_of(gas, comb.wb.value[1], comb.lb.value[1], t1, 0.0), omega, D);
        c2[0] += D[2];
        c2[1] += D[1];
        c2[2] += D[0];
        // The films between the combs: the finger side gaps and the finger tips.
        double side[6] = {}, tip[6] = {};
        for (double g : comb.gap_now)
            surface_film_damping_add(1, film_of(gas, comb.overlap_now, comb.overlap_z, comb.w, g),
                                     side, nullptr, omega);
        surface_film_damping_add(0, film_of(gas, comb.overlap_z, comb.w, comb.l, comb.d_tip), tip,
                                 nullptr, omega);
        for (int i = 0; i < 3; i++) {
            // The same counts as in the capacitance: 2 n + 1 tips and n pairs of side gaps.
            coupling[i] = (2.0 * n + 1.0) * tip[i] + n * side[i];
            // Each comb takes the coupling on its own diagonal and its negative towards the other
            // comb. The force then depends on the velocity difference: with a coefficient of 3 the
            // rows are (3, -3) and (-3, 3), and combs moving together feel nothing from these
            // films.
            c1[i] += coupling[i];
            c2[i] += coupling[i];
            // The values are stored for the stamps below and for queries, but without setting the
            // given bits; otherwise the next load would take them as user input and keep them
            // fixed.
            comb.rf1.value[static_cast<size_t>(i)] = c1[i];
            comb.rf2.value[static_cast<size_t>(i)] = c2[i];
            comb.kf1.value[static_cast<size_t>(i)] = k1[i];
            comb.kf2.value[static_cast<size_t>(i)] = k2[i];
        }
        const double minus[3] = {-coupling[0], -coupling[1], -coupling[2]};
        stamp_local_diag(comb, comb.vel_table, 0, 1, minus, false);
        stamp_local_diag(comb, comb.vel_table, 1, 0, minus, false);
    }
    stamp_local_diag(comb, comb.vel_table, 0, 0, comb.rf1.value.data(), false);
    stamp_local_diag(comb, comb.vel_table, 1, 1, comb.rf2.value.data(), false);
    // The films are linear in displacement and velocity at fixed coefficients, so these stamps
    // need no offset on the right-hand side. Outside AC the computed stiffness is 0, while a given
    // one acts here too.
    stamp_local_diag(comb, comb.disp_table, 0, 0, comb.kf1.value.data(), false);
    stamp_local_diag(comb, comb.disp_table, 1, 1, comb.kf2.value.data(), false);
}

// The voltage Jacobian of the forces (real parts); with rhs also the forces and their Newton
// offsets.
void comb_force_stamp(CombInstance& comb, CircuitRecord* circuit, bool with_rhs) {
    const double V1 = circuit->rhs_old[static_cast<size_t>(comb.terminal[0])];
    const double V2 = circuit->rhs_old[static_cast<size_t>(comb.terminal[1])];
    const double c = comb.v * comb.v / 2.0;
    double* rhs = circuit->rhs.data();
    for (int i = 0; i < 3; i++) {
        const double capd = comb.capd[static_cast<size_t>(i)];
        // Derivative of the force v^2 / 2 dC/dx with respect to the voltage.
        const double k = comb.v * capd;
        const size_t m1 = static_cast<size_t>(i), m2 = static_cast<size_t>(3 + i);
        comb.force_v[0][m2][0] -= k;
        comb.force_v[1][m2][0] += k;
        comb.force_v[0][m1][0] += k;
        comb.force_v[1][m1][0] -= k;
        if (!with_rhs) continue;
        const int row1 = comb.terminals[0].rows[i], row2 = comb.terminals[1].rows[i];
        // The force less its linear part at the old voltages, as the matrix supplies that part
        // again. With v = 10 V and dC/dx = -1.77e-10 F/m the force on comb 2 is -8.85e-9 N, k v is
        // -1.77e-8 N, and the right-hand side gets +8.85e-9 N.
        rhs[row2] += c * capd - k * V1 + k * V2;
        rhs[row1] += -c * capd + k * V1 - k * V2;
    }
}

// The part of the current caused by movement: v dC/dx times the velocity of comb 2 less that of
// comb 1, flowing into the comb at the first electrical node and out at the second. It acts on the
// velocity unknowns, so it vanishes in DC where they are held at 0.
void comb_motional_stamp(CombInstance& comb) {
    for (int i = 0; i < 3; i++) {
        const double c = comb.v * comb.capd[static_cast<size_t>(i)];
        const size_t n1 = static_cast<size_t>(i), n2 = static_cast<size_t>(3 + i);
        comb.motion[0][n1][0] -= c;
        comb.motion[0][n2][0] += c;
        comb.motion[1][n1][0] += c;
        comb.motion[1][n2][0] -= c;
    }
}

// Splits d(C v)/dt into C dv/dt, integrated here, and v dC/dt, left to the motional stamp.
void comb_current_stamp(CombInstance& comb, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    const int s = comb.state + voltage_slot;
    if (mode & (mode_tran | mode_ac)) {
        double* now = circuit->states[0].data();
        // The state is the voltage and not the charge. Integrating C v would include the change of
        // C, which the motional stamp already supplies, and count it twice.
        now[s] = comb.v;
        // At the first transient point there is no history, so the previous state takes the
        // present voltage; the derivative in the next slot is copied likewise after the
        // integration.
        if (mode & init_tran) circuit->states[1][static_cast<size_t>(s)] = comb.v;
        double geq = 0.0, ceq = 0.0;
        // Integrated with a capacitance of 1, which makes geq and ceq describe dv/dt; the present
        // capacitance multiplies both afterwards.
        if (!integrate_state(circuit, &geq, &ceq, 1.0, s)) {
            if (mode & init_tran)
                circuit->states[1][static_cast<size_t>(s + 1)] = now[s + 1];
            const double f = comb.cap * geq;
            *comb.electric[0] += f;
            *comb.electric[1] += f;
            *comb.electric[2] -= f;
            *comb.electric[3] -= f;
            circuit->rhs[static_cast<size_t>(comb.terminal[0])] -= comb.cap * ceq;
            circuit->rhs[static_cast<size_t>(comb.terminal[1])] += comb.cap * ceq;
        }
    } else if (mode & mode_tranop) {
        // Nothing is integrated at the operating point before a transient; the voltage is recorded
        // for the steps that follow.
        circuit->states[0][static_cast<size_t>(s)] = comb.v;
    }
    comb_motional_stamp(comb);
}

// The order is binding: voltage and geometry first, then the contact check that guards the
// divisions, and the capacitance before the force and current stamps that read it. An error ends
// the load at once, leaving later instances unstamped.
int comb_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<CombModel*>(header);
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& comb = *static_cast<CombInstance*>(instance);
            const CombMotion motion = comb_motion(comb, circuit);
            comb.v = circuit->rhs_old[static_cast<size_t>(comb.terminal[0])] -
                     circuit->rhs_old[static_cast<size_t>(comb.terminal[1])];
            comb_geometry(comb, motion);
            if (int error = comb_geometry_check(circuit, comb)) return error;
            if (int error = comb_velocity_rows(comb, circuit)) return error;
            // Inertia and films act in transient analysis alone here; in DC the velocities are 0
            // and a given film stiffness isn't applied.
            if (circuit->mode & mode_tran) {
                if (int error = comb_inertia(comb, model, circuit)) return error;
                comb_gas_damping(comb, model, 0.0, false);
            }
            if (!comb_capacitance(comb, model, motion)) {
                const std::string name = comb.name ? comb.name : "";
                return device_stop(circuit, &comb, "dC/dz",
                                   "error: fail to calculate dC/dz of " + name + "\n",
                                   name + ": fail to calculate dC/dz", err_load);
            }
            comb_force_stamp(comb, circuit, true);
            comb_current_stamp(comb, circuit);
        }
    }
    return err_none;
}

// Linearises about the operating point left in the instance by the last load; gaps, capacitance,
// gradient and voltage aren't computed again here.
int comb_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    const double omega = circuit->omega;
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<CombModel*>(header);
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& comb = *static_cast<CombInstance*>(instance);
            for (MechTerminal& terminal : comb.terminals)
                kinematic_rows_ac_load(circuit, terminal, 3);
            const auto masses = comb_masses(comb, model);
            for (int k = 0; k < 2; k++)
                for (int j = 0; j < 3; j++)
                    comb.vel_table[static_cast<size_t>((3 * k + j) * 6 + 3 * k + j)][1] +=
                        omega * masses[static_cast<size_t>(k)];
            comb_gas_damping(comb, model, omega, true);
            comb_force_stamp(comb, circuit, false);
            // The capacitor as j omega C, written to the imaginary parts.
            const double admittance = omega * comb.cap;
            comb.electric[0][1] += admittance;
            comb.electric[1][1] += admittance;
            comb.electric[2][1] -= admittance;
            comb.electric[3][1] -= admittance;
            comb_motional_stamp(comb);
        }
    }
    return err_none;
}

int instance_size = record_size<CombInstance>;
int model_size = record_size<CombModel>;

} // namespace

// Gives other code the data of a comb without exposing its type. Any other device yields false and
// leaves `body` untouched. The sizes are those of the last temperature pass, before which formulas
// and a derived base length are still missing.
bool comb_body(const InstanceHeader* instance, CombBody* body) {
    const auto* comb = dynamic_cast<const CombInstance*>(instance);
    if (!comb) return false;
    // Points into the instance, so it is valid only as long as the instance exists.
    body->terminals = comb->terminals.data();
    for (size_t side = 0; side < 2; side++) {
        body->t[side] = comb->t.value[side];
        body->wb[side] = comb->wb.value[side];
        body->lb[side] = comb->lb.value[side];
    }
    body->w = comb->w;
    body->l = comb->l;
    body->n = comb->n();
    body->density = comb->model ? static_cast<const CombModel*>(comb->model)->density : 0.0;
    return true;
}

// The entry points the simulator calls for this device. Pole-zero analysis shares the setup
// function, and one variable serves as both the terminal count and the name count.
DeviceTable comb_table = {
    .name = "Comb",
    .description = "comb drive",
    .card = {.letter = "_C",
             .nodes = -1,
             .model = CardModelToken::optional,
             .leading_warning = "Comb has no unlabeled number - ignored"},
    .model_words = {"comb"},
    .element_prefix = "_c",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = comb_set_instance,
    .set_model_param = comb_set_model,
    .load = comb_load,
    .setup = comb_setup,
    .pz_setup = comb_setup,
    .update_temperature = comb_temperature,
    .ac_load = comb_ac_load,
    .ask_instance = comb_ask_instance,
    .ask_model = comb_ask_model,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<CombInstance, InstanceHeader>,
    .model_new = record_new<CombModel, ModelHeader>,
};
