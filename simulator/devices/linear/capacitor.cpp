// The linear capacitor: its charge and current live in the circuit's state vectors and are
// integrated by the core's rule; open in DC, j omega C in AC. The capacitance may be a formula,
// evaluated again at each temperature pass as a resistance is.
#include <memory>
#include <string>
#include <vector>

#include "simulator/core/formula_setters.h"
#include "simulator/core/integration.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/linear/linear_support.h"

namespace {

// Stores a two-terminal capacitor, works out its value and adds its contribution to the circuit
// matrix for transient, AC and pole-zero analysis. The setters record values and mark them with
// these bits; setup then fills model defaults, obtains the matrix elements and reserves two state
// entries, and the temperature pass settles the capacitance from a formula, a given number or the
// geometry. The transient load and the truncation pass read flat per-instance copies cached on the
// model, while the AC and pole-zero loads read the instances themselves. Whatever changes a copied
// value must therefore mark the cache stale, and setup must come before any load because it
// creates the matrix elements.
enum CapacitorGiven : unsigned {
    given_capacitance = 0x1,
    given_ic = 0x2,
    given_width = 0x4,
    given_length = 0x8,
};

// These bits belong to the model's own `given` word and reuse the values of the instance bits: 0x1
// is cj here but the capacitance on an instance, so a bit must be tested against the matching
// word.
enum CapacitorModelGiven : unsigned {
    given_cj = 0x1,
    given_cjsw = 0x2,
    given_defw = 0x4,
    given_narrow = 0x8,
};

// What the load and the truncation pass read of one instance.
struct CapacitorStamp {
    double capacitance;
    double init_cond;
    // Index of the charge in each state vector; the current sits at the next index, so the load
    // addresses both from this one number.
    int state;
    int pos_node;
    int neg_node;
    // The four pointers aim at the real parts of matrix elements obtained by setup; the copy does
    // not own them, and a new setup makes them out of date.
    double* pos_pos;
    double* neg_neg;
    double* pos_neg;
    double* neg_pos;
};

// Holds the geometry defaults shared by its instances as well as their cached copies. The loads
// never read the geometry values: these act only through the capacitance that the temperature pass
// computes.
struct CapacitorModel : ModelHeader {
    // Stale after setup, the temperature pass and whatever sets a capacitance or an initial
    // condition.
    StampCache<CapacitorStamp> stamps;
    double cj = 0.0;   // F/m^2
    double cjsw = 0.0; // F/m
    double defw = 0.0; // m
    double narrow = 0.0;
    // Setup resets every parameter whose bit is clear to its default, so a value written without
    // its bit would be lost there.
    unsigned given = 0;
};

// The matrix elements of an instance, made by its setup: a deck read without an analysis holds
// none.
struct CapacitorElements : PooledRecord<CapacitorElements> {
    double* pos_pos = nullptr;
    double* neg_neg = nullptr;
    double* pos_neg = nullptr;
    double* neg_pos = nullptr;
};

// State entries: the charge at `state`, the current at `state` + 1.
struct CapacitorInstance : InstanceHeader, PooledRecord<CapacitorInstance> {
    int pos_node() const { return terminal[0]; }
    int neg_node() const { return terminal[1]; }

    unsigned given = 0;       // first, in the header's last four bytes
    double capacitance = 0.0; // F
    // A capacitance given as a formula; a pointer, as few instances have one.
    std::unique_ptr<std::string> capacitance_text;
    double init_cond = 0.0;   // V
    double width = 0.0;
    double length = 0.0;
    // Null until setup runs; the stamp copies and the AC and pole-zero loads dereference it
    // without a test, so they depend on setup having succeeded.
    std::unique_ptr<CapacitorElements> elements;
};

// An instance not attached to a model has no cache to mark, hence the test; its copy is made
// later, once the model's list is read.
void stamps_stale(const CapacitorInstance& c) {
    if (c.model) static_cast<CapacitorModel*>(c.model)->stamps.mark_stale();
}

// Gives the model's copies, built from the instances through the lambda when they are needed. The
// initialiser is positional and must follow the field order of CapacitorStamp: two swapped
// pointers or two swapped doubles would still compile.
const std::vector<CapacitorStamp>& stamps_of(CapacitorModel& m) {
    return m.stamps.get<CapacitorInstance>(m, [](const CapacitorInstance& c) {
        const CapacitorElements& e = *c.elements;
        return CapacitorStamp{c.capacitance, c.init_cond, c.state,   c.pos_node(), c.neg_node(),
                              e.pos_pos,     e.neg_neg,   e.pos_neg, e.neg_pos};
    });
}

// The parameter tables hand these numbers out and the switches below take them back, so a new
// parameter needs an id, a table row and a case in each setter or query that its flags allow.
enum CapacitorParam : int {
    cap_capacitance = 1,
    cap_ic = 2,
    cap_width = 3,
    cap_length = 4,
    cap_sens_cap = 5,
    cap_current = 6,
    cap_power = 7,
    cap_sens_real = 201,
    cap_sens_imag = 202,
    cap_sens_mag = 203,
    cap_sens_ph = 204,
    cap_sens_cplx = 205,
    cap_sens_dc = 206,
    cap_model_cj = 101,
    cap_model_cjsw = 102,
    cap_model_defw = 103,
    cap_model_c = 104,
    cap_model_narrow = 105,
};

// A variable rather than a constant because the device table stores its address, for both the
// terminal count and the name count.
int terminal_count = 2;
const char* terminal_names[] = {"C+", "C-"};

// Only the capacitance row accepts a formula, and its name is repeated as the card's leading
// parameter in the device table, so the two must be renamed together. Width and length must be
// positive when given, though setup uses a length of 0 for one left out.
ParamEntry instance_params[] = {
    {"capacitance", cap_capacitance, param_real | param_io | param_principal | param_small_signal, "Capacitance", domain::any.formulas()},
    {"ic", cap_ic, param_real | param_io | param_small_signal | param_redundant, "Initial voltage", domain::any},
    {"w", cap_width, param_real | param_io | param_small_signal | param_redundant, "Width", domain::positive},
    {"l", cap_length, param_real | param_io | param_small_signal | param_redundant, "Length", domain::positive},
    {"sens_cap", cap_sens_cap, param_flag | param_set, "Sensitivity parameter number"},
    {"i", cap_current, param_real | param_ask, "Current"},
    {"p", cap_power, param_real | param_ask, "Power"},
    {"sens_dc", cap_sens_dc, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_real", cap_sens_real, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_imag", cap_sens_imag, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_mag", cap_sens_mag, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_ph", cap_sens_ph, param_real | param_ask | param_redundant, "Sensitivity"},
    {"sens_cplx", cap_sens_cplx, param_complex | param_ask | param_redundant, "Sensitivity"},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

ParamEntry model_params[] = {
    {"cj", cap_model_cj, param_real | param_io | param_small_signal | param_redundant, "Area capacitance", domain::non_negative},
    {"cjsw", cap_model_cjsw, param_real | param_io | param_small_signal | param_redundant, "Sidewall capacitance", domain::non_negative},
    {"defw", cap_model_defw, param_real | param_io | param_not_sensitive | param_redundant, "Default width", domain::positive},
    {"c", cap_model_c, param_flag | param_set, "Marks a capacitor model"},
    {"narrow", cap_model_narrow, param_real | param_io | param_small_signal | param_redundant, "Narrowing", domain::non_negative},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

// A formula is only stored here; `capacitance` keeps its former number until the temperature pass
// evaluates the text. An unknown id returns before anything is changed or marked stale.
int capacitor_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& c = *static_cast<CapacitorInstance*>(header);
    switch (id) {
    case cap_capacitance:
        if (is_text_value(value))
            c.capacitance_text = std::make_unique<std::string>(value->string ? value->string : "");
        else
            c.capacitance = value->real;
        // Set for a number and a formula alike, so that the temperature pass does not replace
        // either with the geometric value.
        c.given |= given_capacitance;
        break;
    case cap_ic:
        c.init_cond = value->real;
        c.given |= given_ic;
        break;
    case cap_width:
        c.width = value->real;
        c.given |= given_width;
        break;
    case cap_length:
        c.length = value->real;
        c.given |= given_length;
        break;
    case cap_sens_cap:
        break; // taken; the sensitivity analysis keeps nothing of it on the instance
    default:
        return err_bad_param;
    }
    stamps_stale(c);
    return err_none;
}

// The cache needs no marking here, as no model value is copied into a stamp. A changed cj or
// narrow reaches the loads through the next temperature pass, which recomputes the capacitance and
// marks the copies stale itself.
int capacitor_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& m = *static_cast<CapacitorModel*>(header);
    switch (id) {
    case cap_model_cj:
        m.cj = value->real;
        m.given |= given_cj;
        break;
    case cap_model_cjsw:
        m.cjsw = value->real;
        m.given |= given_cjsw;
        break;
    case cap_model_defw:
        m.defw = value->real;
        m.given |= given_defw;
        break;
    case cap_model_narrow:
        m.narrow = value->real;
        m.given |= given_narrow;
        break;
    case cap_model_c:
        break;
    default:
        return err_bad_param;
    }
    return err_none;
}

int capacitor_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    auto& m = *static_cast<CapacitorModel*>(header);
    switch (id) {
    case cap_model_cj:
        value->real = m.cj;
        return err_none;
    case cap_model_cjsw:
        value->real = m.cjsw;
        return err_none;
    case cap_model_defw:
        value->real = m.defw;
        return err_none;
    case cap_model_narrow:
        value->real = m.narrow;
        return err_none;
    default:
        return err_bad_param;
    }
}

int capacitor_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id,
                           ParamValue* value, ParamValue*) {
    auto& c = *static_cast<CapacitorInstance*>(header);
    switch (id) {
    case cap_capacitance:
        value->real = c.capacitance;
        return err_none;
    case cap_ic:
        value->real = c.init_cond;
        return err_none;
    case cap_width:
        value->real = c.width;
        return err_none;
    case cap_length:
        value->real = c.length;
        return err_none;
    case cap_current:
    case cap_power: {
        const int analysis = circuit->current_analysis;
        if (analysis & 4)
            return ac_current_unavailable(id == cap_current ? 111 : 112,
                                          "Current and power not available for ac analysis",
                                          "CAPask");
        // A current flows only once the transient has left its operating point.
        if (!(analysis & 8) || (circuit->mode & mode_tranop)) return err_none;
        const double current = state_value(circuit, 0, c.state + 1);
        // The stored current counts as positive from C+ to C-, so the power is positive while the
        // capacitor takes up energy: 1 mA with the nodes at 5 V and 2 V gives 3 mW.
        value->real = id == cap_current ? current
                                        : current * (solution_value(circuit, c.pos_node()) -
                                                     solution_value(circuit, c.neg_node()));
        return err_none;
    }
    case cap_sens_dc:
    case cap_sens_real:
    case cap_sens_imag:
    case cap_sens_mag:
    case cap_sens_ph:
    case cap_sens_cplx:
        return err_none;
    default:
        return err_bad_param;
    }
}

// Serves both ordinary and pole-zero setup, and may run again on the same instances: the element
// record is reused, while its pointers and the state index are assigned afresh.
int capacitor_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord*, int* state_count) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<CapacitorModel*>(header);
        if (!(m.given & given_cj)) m.cj = 0.0;
        if (!(m.given & given_cjsw)) m.cjsw = 0.0;
        // The default width is 10 micrometres; the temperature pass copies it to instances without
        // a width, so it has to be settled before that pass.
        if (!(m.given & given_defw)) m.defw = 1e-5;
        if (!(m.given & given_narrow)) m.narrow = 0.0;
    }
    // The error is kept rather than returned at once, so that the stale marking below also happens
    // when setup stops halfway with some instances already changed.
    const int error = for_each_instance<CapacitorInstance>(models, [&](CapacitorInstance& c) {
        if (!(c.given & given_length)) c.length = 0.0;
        const int p = c.pos_node(), n = c.neg_node();
        if (!c.elements) c.elements = std::make_unique<CapacitorElements>();
        CapacitorElements& e = *c.elements;
        // A branch between two nodes touches both diagonal entries and both cross entries;
        // obtaining the pointers once lets every load add to them without searching the matrix.
        if (int error = matrix_element(matrix, p, p, e.pos_pos)) return error;
        if (int error = matrix_element(matrix, n, n, e.neg_neg)) return error;
        if (int error = matrix_element(matrix, p, n, e.pos_neg)) return error;
        if (int error = matrix_element(matrix, n, p, e.neg_pos)) return error;
        // Claims two consecutive entries, charge then current: with the count at 6 this instance
        // gets 6 and 7, and the next one starts at 8.
        c.state = *state_count;
        *state_count += 2;
        return 0;
    });
    for (ModelHeader* model = models; model; model = model->next)
        static_cast<CapacitorModel*>(model)->stamps.mark_stale();
    return error;
}

// Must follow setup, which supplies the model defaults and the zero length used here. A formula is
// evaluated again on every pass, and a failure ends the pass with an error.
int capacitor_temperature(ModelHeader* models, CircuitRecord* circuit) {
    return for_each_instance<CapacitorInstance>(models, [&](CapacitorInstance& c) {
        if (c.capacitance_text && instance_param_set_formula(nullptr, c.capacitance_text->c_str(),
                                                             &c, circuit, cap_capacitance))
            return static_cast<int>(err_instance_params);
        const auto& m = *static_cast<const CapacitorModel*>(c.model);
        // The given bit stays clear, so a later pass picks up a changed default width instead of
        // keeping the old one.
        if (!(c.given & given_width)) c.width = m.defw;
        if (!(c.given & given_capacitance)) {
            // Narrowing is taken once off each dimension, then the area and the perimeter
            // contribute. With w = 11 um, l = 21 um and narrow = 1 um the effective sides are 10
            // um and 20 um; cj = 1e-4 gives 2e-14 F, cjsw = 1e-10 gives 6e-15 F, together 2.6e-14
            // F.
            const double w = c.width - m.narrow, l = c.length - m.narrow;
            c.capacitance = m.cj * w * l + 2.0 * m.cjsw * (l + w);
        }
        stamps_stale(c);
        return 0;
    });
}

// Turns each capacitor into a conductance and a current source for the present iteration. The
// order within the loop matters: the charge is stored first, the integration works on it, and only
// then is there a current to copy.
int capacitor_load(ModelHeader* models, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    if (!(mode & (mode_tran | mode_ac | mode_tranop))) return err_none;
    // In these two cases the stored initial voltage stands in for the solution: at the junction
    // start of a DC solution, and on the first transient step when the user's initial conditions
    // are to be used.
    const bool initial_condition =
        ((mode & mode_dc) && (mode & init_junction)) || ((mode & mode_uic) && (mode & init_tran));
    std::vector<double>& now = circuit->states[0];
    std::vector<double>& previous = circuit->states[1];
    const StateIntegrator integrator(circuit);
    for (ModelHeader* model = models; model; model = model->next)
        for (const CapacitorStamp& c : stamps_of(*static_cast<CapacitorModel*>(model))) {
            const double v = initial_condition ? c.init_cond
                                               : solution_value(circuit, c.pos_node) -
                                                     solution_value(circuit, c.neg_node);
            const auto q = static_cast<size_t>(c.state);
            now[q] = c.capacitance * v;
            // During the transient's operating point only the charge is recorded, so the first
            // time step has a value to start from; nothing is stamped and the capacitor stays
            // open.
            if (!(mode & (mode_tran | mode_ac))) continue;
            // The first step has no history, so the past charge is made equal to the present one;
            // otherwise the integration would see a charge jump and produce a false current.
            if (mode & init_tran) previous[q] = now[q];
            double geq = 0.0, ceq = 0.0;
            // Both routes fill the same conductance and constant current from the state entry; the
            // general routine is used when the prepared integrator does not apply, and it can
            // fail, which ends the load.
            if (integrator.usable())
                integrator.integrate(c.state, c.capacitance, &geq, &ceq);
            else if (int error = integrate_state(circuit, &geq, &ceq, c.capacitance, c.state))
                return error;
            // Has to wait until after the integration, as the present current is not known before
            // it.
            if (mode & init_tran) previous[q + 1] = now[q + 1];
            *c.pos_pos += geq;
            *c.neg_neg += geq;
            *c.pos_neg -= geq;
            *c.neg_pos -= geq;
            // The constant part of the current leaves C+ and enters C-, so it is subtracted on one
            // row and added on the other.
            circuit->rhs[static_cast<size_t>(c.pos_node)] -= ceq;
            circuit->rhs[static_cast<size_t>(c.neg_node)] += ceq;
        }
    return err_none;
}

// Hands the charge entry of each capacitor to the core's truncation estimate, with the same `step`
// passed along throughout; of the stamp only the state index is used.
int capacitor_truncation(ModelHeader* models, CircuitRecord* circuit, double* step) {
    const LteContext context = lte_context(circuit);
    for (ModelHeader* model = models; model; model = model->next)
        for (const CapacitorStamp& c : stamps_of(*static_cast<CapacitorModel*>(model)))
            lte_timestep(context, c.state, step);
    return err_none;
}

int capacitor_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    return for_each_instance<CapacitorInstance>(models, [&](CapacitorInstance& c) {
        // The admittance is purely imaginary: 1 nF at omega = 1e6 rad/s gives 1e-3 S. It goes to
        // the second double of each element, the imaginary part, and the real part is left alone.
        const double susceptance = c.capacitance * circuit->omega;
        const CapacitorElements& e = *c.elements;
        *(e.pos_pos + 1) += susceptance;
        *(e.neg_neg + 1) += susceptance;
        *(e.pos_neg + 1) -= susceptance;
        *(e.neg_pos + 1) -= susceptance;
        return 0;
    });
}

int capacitor_pz_load(ModelHeader* models, CircuitRecord*, ComplexValue* s) {
    return for_each_instance<CapacitorInstance>(models, [&](CapacitorInstance& c) {
        // The admittance s times C at a complex frequency: 1 pF at s = -1e6 + j2e6 gives -1e-6 +
        // j2e-6 S, added on the diagonal and subtracted on the cross entries.
        const double real = c.capacitance * s->real, imag = c.capacitance * s->imag;
        const CapacitorElements& e = *c.elements;
        for (double* element : {e.pos_pos, e.neg_neg}) {
            element[0] += real;
            element[1] += imag;
        }
        for (double* element : {e.pos_neg, e.neg_pos}) {
            element[0] -= real;
            element[1] -= imag;
        }
        return 0;
    });
}

// Fills in the initial voltage of instances that were given none, from the node values held in the
// right-hand side. The given bit is left clear, so a further call takes the voltage afresh, while
// a user's own value is never replaced.
int capacitor_initial_conditions(ModelHeader* models, CircuitRecord* circuit) {
    return for_each_instance<CapacitorInstance>(models, [&](CapacitorInstance& c) {
        if (c.given & given_ic) return 0;
        // Ground (node 0) and a node beyond the vector count as 0 V, so a capacitor from a 5 V
        // node to ground gets 5 V.
        auto at = [&](int node) {
            return node > 0 && static_cast<size_t>(node) < circuit->rhs.size()
                       ? circuit->rhs[static_cast<size_t>(node)]
                       : 0.0;
        };
        c.init_cond = at(c.pos_node()) - at(c.neg_node());
        stamps_stale(c);
        return 0;
    });
}

int instance_size = record_size<CapacitorInstance>;
int model_size = record_size<CapacitorModel>;

} // namespace

// Connects the functions above to the core, which calls them through these slots. The linear
// device has no convergence test, and the instance and model constructors must name the same types
// whose sizes are given and to which the functions cast their headers.
DeviceTable capacitor_table = {
    .name = "Capacitor",
    .description = "Fixed capacitor",
    .card = {.letter = "C",
             .nodes = 2,
             .model = CardModelToken::always,
             .leading_param = "capacitance"},
    .model_words = {"c"},
    .element_prefix = "c",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .linear = true,
    .set_instance_param = capacitor_set_instance,
    .set_model_param = capacitor_set_model,
    .load = capacitor_load,
    .setup = capacitor_setup,
    .pz_setup = capacitor_setup,
    .update_temperature = capacitor_temperature,
    .truncation_step = capacitor_truncation,
    .ac_load = capacitor_ac_load,
    .destroy = model_list_free,
    .set_initial_conditions = capacitor_initial_conditions,
    .ask_instance = capacitor_ask_instance,
    .ask_model = capacitor_ask_model,
    .pz_load = capacitor_pz_load,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<CapacitorInstance, InstanceHeader>,
    .model_new = record_new<CapacitorModel, ModelHeader>,
};
