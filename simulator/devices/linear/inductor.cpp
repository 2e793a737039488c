// The linear inductor: a branch-current unknown whose flux is kept in the state vectors and
// integrated like a capacitor's charge. Its load also stamps every mutual coupling of the
// circuit, so the coupled system is one load.
#include "simulator/core/integration.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/linear/inductor_records.h"
#include "simulator/devices/linear/linear_support.h"

namespace {

// Bits of `given`; the values agree with the ones noted beside that field in the inductor's
// record, so the two have to change together.
enum InductorGiven : unsigned {
    given_inductance = 0x1,
    given_ic = 0x2,
};

// Ids that tie the parameter table to the set and ask switches. Flux, voltage, current, power and
// the sensitivity results can be asked but not set; setting one of them ends in `err_bad_param`.
enum InductorParam : int {
    ind_inductance = 1,
    ind_ic = 2,
    ind_flux = 3,
    ind_voltage = 4,
    ind_sens_ind = 5,
    ind_current = 6,
    ind_power = 7,
    ind_sens_real = 201,
    ind_sens_imag = 202,
    ind_sens_mag = 203,
    ind_sens_ph = 204,
    ind_sens_cplx = 205,
    ind_sens_dc = 206,
};

// The device table uses this one number for both its terminal count and its name count, so
// `terminal_names` must keep exactly this many entries.
int terminal_count = 2;
const char* terminal_names[] = {"L+", "L-"};

// Several keywords may share an id: `v` and `volt` both reach `ind_voltage`, `i` and `current`
// both reach `ind_current`. The `inductance` entry is also named by the device card as its leading
// parameter, so renaming it here means renaming it there.
ParamEntry instance_params[] = {
    {"inductance", ind_inductance, param_real | param_io | param_principal | param_small_signal, "Inductance", domain::any},
    {"ic", ind_ic, param_real | param_io | param_small_signal | param_redundant, "Initial current", domain::any},
    {"sens_ind", ind_sens_ind, param_flag | param_set, "Sensitivity parameter number"},
    {"flux", ind_flux, param_real | param_ask, "Flux"},
    {"v", ind_voltage, param_real | param_ask, "Voltage"},
    {"volt", ind_voltage, param_real | param_ask | param_alias, "Voltage"},
    {"i", ind_current, param_real | param_ask, "Current"},
    {"current", ind_current, param_real | param_ask | param_alias, "Current"},
    {"p", ind_power, param_real | param_ask, "Power"},
    {"sens_dc", ind_sens_dc, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_real", ind_sens_real, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_imag", ind_sens_imag, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_mag", ind_sens_mag, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_ph", ind_sens_ph, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_cplx", ind_sens_cplx, param_complex | param_ask | param_redundant, "Sensitivity"},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);
int model_param_count = 0;

int inductor_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& l = *static_cast<InductorInstance*>(header);
    // The values are numbers only: a formula's text would be read as a number.
    if (is_text_value(value)) return err_param_value;
    switch (id) {
    case ind_inductance:
        l.inductance = value->real;
        l.given |= given_inductance;
        return err_none;
    case ind_ic:
        l.init_cond = value->real;
        l.given |= given_ic;
        return err_none;
    case ind_sens_ind:
        l.sens_param = value->integer;
        return err_none;
    default:
        return err_bad_param;
    }
}

// Flux and voltage come from state vector 0, current from the solution entry of the branch
// unknown. They are therefore results of the latest load and solve, while inductance and initial
// current come straight from the record.
int inductor_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                          ParamValue*) {
    auto& l = *static_cast<InductorInstance*>(header);
    switch (id) {
    case ind_inductance:
        value->real = l.inductance;
        return err_none;
    case ind_ic:
        value->real = l.init_cond;
        return err_none;
    case ind_flux:
        value->real = state_value(circuit, 0, l.state);
        return err_none;
    case ind_voltage:
        value->real = state_value(circuit, 0, l.state + 1);
        return err_none;
    case ind_current:
        if (ac_analysis_running(circuit))
            return ac_current_unavailable(111, "Current and power not available for ac analysis",
                                          "INDask");
        value->real = solution_value(circuit, l.branch);
        return err_none;
    // Power is the stored voltage times the branch current, positive when the inductor absorbs
    // energy: 2 V across it with 3 A flowing from L+ to L- gives 6 W. During an AC analysis the
    // request is refused with an error code instead.
    case ind_power:
        if (ac_analysis_running(circuit))
            return ac_current_unavailable(112, "Current and power not available for ac analysis",
                                          "INDask");
        value->real = state_value(circuit, 0, l.state + 1) * solution_value(circuit, l.branch);
        return err_none;
    case ind_sens_dc:
    case ind_sens_real:
    case ind_sens_imag:
    case ind_sens_mag:
    case ind_sens_ph:
    case ind_sens_cplx:
        return err_none;
    default:
        return err_bad_param;
    }
}

// Makes the branch unknown, the five matrix elements and the two state entries that the load
// functions use through the record. It also serves as the pole-zero setup, and has to run before
// any load, because the element pointers are null until then.
int inductor_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit,
                   int* state_count) {
    return for_each_instance<InductorInstance>(models, [&](InductorInstance& l) {
        // A nonzero branch is kept, so a repeated setup does not create a second unknown for the
        // same inductor; the matrix elements are looked up again each time.
        if (l.branch == 0) {
            NodeRecord* node = nullptr;
            if (int error = branch_node_create(circuit, l.name, &node)) return error;
            l.branch = node->number;
        }
        const int p = l.pos_node(), n = l.neg_node(), b = l.branch;
        if (int error = matrix_element(matrix, p, b, l.pos_branch)) return error;
        if (int error = matrix_element(matrix, n, b, l.neg_branch)) return error;
        if (int error = matrix_element(matrix, b, n, l.branch_neg)) return error;
        if (int error = matrix_element(matrix, b, p, l.branch_pos)) return error;
        if (int error = matrix_element(matrix, b, b, l.branch_branch)) return error;
        // Reserves two consecutive entries, flux first and voltage second. If the count stands at
        // 10, this inductor gets 10 and 11 and the next one starts at 12.
        l.state = *state_count;
        *state_count += 2;
        return 0;
    });
}

// The part of the stamp that is the same in every analysis. The branch current leaves the L+ node
// and enters the L- node, and the branch row begins as V(L+) - V(L-). Each caller then adds its
// own impedance term on the branch diagonal.
void stamp_branch(InductorInstance& l) {
    *l.pos_branch += 1.0;
    *l.neg_branch -= 1.0;
    *l.branch_pos += 1.0;
    *l.branch_neg -= 1.0;
}

// The couplings belong to another device kind, so their model list is found by name. A negative
// index yields null rather than being used as a subscript.
ModelHeader* mutual_models(CircuitRecord* circuit) {
    const int type = device_type_index("mutual");
    return type < 0 ? nullptr : circuit->models[static_cast<size_t>(type)];
}

// Works in three passes whose order matters: own flux is assigned, mutual flux is added to it,
// then the total is integrated and stamped. Merging the first two would let a later assignment
// wipe out a contribution already added to the partner inductor.
int inductor_load(ModelHeader* models, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    const bool dc = mode & mode_dc;
    // In DC and in a predictor pass the flux entries are left as they stand instead of being
    // recomputed from the solution.
    const bool fluxes_follow = !(mode & (mode_dc | init_predict));
    std::vector<double>& now = circuit->states[0];
    std::vector<double>& previous = circuit->states[1];

    if (fluxes_follow) {
        for_each_instance<InductorInstance>(models, [&](InductorInstance& l) {
            // At the first transient load with `mode_uic`, the own flux comes from the given
            // initial current; otherwise from the present branch current. With 2 mH and an `ic` of
            // 3 A the entry starts at 6 mWb.
            const double current = (mode & mode_uic) && (mode & init_tran)
                                       ? l.init_cond
                                       : solution_value(circuit, l.branch);
            now[static_cast<size_t>(l.state)] = l.inductance * current;
            return 0;
        });
    }

    // The coupling's companion term uses the present integration coefficient, which means
    // nothing in DC (and may be left over from an earlier transient).
    for_each_instance<MutualInstance>(mutual_models(circuit), [&](MutualInstance& m) {
        if (!m.active()) return 0;
        if (fluxes_follow) {
            // Each inductor receives the flux caused by the other one's current: with a factor of
            // 1 mH and 2 A in the second inductor, the first gains 2 mWb.
            now[static_cast<size_t>(m.inductor1->state)] +=
                m.factor * solution_value(circuit, m.inductor2->branch);
            now[static_cast<size_t>(m.inductor2->state)] +=
                m.factor * solution_value(circuit, m.inductor1->branch);
        }
        if (!dc) {
            *m.branch1_branch2 -= m.factor * circuit->ag[0];
            *m.branch2_branch1 -= m.factor * circuit->ag[0];
        }
        return 0;
    });

    return for_each_instance<InductorInstance>(models, [&](InductorInstance& l) {
        const auto flux = static_cast<size_t>(l.state);
        // The branch row reads V(L+) - V(L-) - req * i = veq. In DC both terms stay zero, which
        // leaves V(L+) = V(L-), an ideal short whose current is still solved for.
        double req = 0.0, veq = 0.0;
        if (!dc) {
            // The first transient load has no earlier time point, so the past flux is set equal to
            // the present one before integrating. Otherwise the integration would see a flux jump
            // from whatever the older vector held.
            if (mode & init_tran) previous[flux] = now[flux];
            if (int error = integrate_state(circuit, &req, &veq, l.inductance, l.state))
                return error;
        }
        circuit->rhs[static_cast<size_t>(l.branch)] += veq;
        // The voltage entry is copied after the integration, unlike the flux entry, which must be
        // in place before it.
        if (mode & init_tran) previous[flux + 1] = now[flux + 1];
        stamp_branch(l);
        *l.branch_branch -= req;
        return 0;
    });
}

// Completes the branch row to V(L+) - V(L-) - jωL * i = 0. The imaginary part of a matrix element
// lies directly after its real part, hence the offset of one: 1 mH at 1000 rad/s subtracts 1
// there.
int inductor_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    return for_each_instance<InductorInstance>(models, [&](InductorInstance& l) {
        stamp_branch(l);
        *(l.branch_branch + 1) -= l.inductance * circuit->omega;
        return 0;
    });
}

// The AC stamp generalized to a complex frequency, with s * L subtracted from the branch diagonal.
// For L = 0.5 H and s = 2 + 3j the real part drops by 1 and the imaginary part by 1.5; a purely
// imaginary s gives the same stamp as the AC load.
int inductor_pz_load(ModelHeader* models, CircuitRecord*, ComplexValue* s) {
    return for_each_instance<InductorInstance>(models, [&](InductorInstance& l) {
        stamp_branch(l);
        l.branch_branch[0] -= l.inductance * s->real;
        l.branch_branch[1] -= l.inductance * s->imag;
        return 0;
    });
}

int instance_size = record_size<InductorInstance>;
int model_size = record_size<ModelHeader>;

} // namespace

// Since `unsetup_nothing` leaves the record alone, branch numbers survive between analyses, and
// the test for a zero branch in the setup relies on that.
DeviceTable inductor_table = {
    .name = "Inductor",
    .description = "Inductors",
    .card = {.letter = "L", .nodes = 2, .leading_param = "inductance"},
    .element_prefix = "l",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .linear = true,
    .set_instance_param = inductor_set_instance,
    .load = inductor_load,
    .setup = inductor_setup,
    .unsetup = unsetup_nothing,
    .pz_setup = inductor_setup,
    .truncation_step = reactive_truncation_step,
    .ac_load = inductor_ac_load,
    .destroy = model_list_free,
    .ask_instance = inductor_ask_instance,
    .pz_load = inductor_pz_load,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<InductorInstance, InstanceHeader>,
    .model_new = record_new<ModelHeader, ModelHeader>,
};
