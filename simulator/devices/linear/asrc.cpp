// The arbitrary source: a voltage or current source whose value is an expression of node
// voltages, mechanical unknowns and branch currents, read as a parse tree with one derivative
// tree per variable. Every load evaluates the value and the partial derivatives at the previous
// solution and stamps the source linearised there, so it is exact at convergence; the AC load
// uses the derivatives kept at the small-signal operating point.
//
// A value may carry the range a model holds in ("min", "max": a converged solution outside it
// is no result) and a contact level ("contact": the solution cannot reach it); the analysis
// stops at either, as the gap devices stop when their electrodes touch.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "simulator/core/device_stop.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/parse_tree.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/linear/linear_support.h"

namespace {

enum AsrcParam : int {
    asrc_voltage = 1,
    asrc_current = 2,
    asrc_pos_node = 3,
    asrc_neg_node = 4,
    asrc_output_voltage = 6,
    asrc_output_current = 7,
    asrc_min = 8,
    asrc_max = 9,
    asrc_contact = 10,
};

enum AsrcKind : int {
    asrc_voltage_form = 1,
    asrc_current_form = 2,
};

struct AsrcInstance : InstanceHeader {
    int pos_node() const { return terminal[0]; }
    int neg_node() const { return terminal[1]; }

    int source_kind = 0;
    int branch = 0;           // branch-current unknown of the voltage form
    ExprTree* tree = nullptr; // owned by the circuit
    // Voltage form: (src+, branch), (src-, branch), (branch, src-), (branch, src+), then
    // (branch, X) per variable; current form: (src+, X), (src-, X) per variable.
    std::vector<double*> elements;
    double prev_value = 0.0;
    // The derivatives at the small-signal operating point, then the right-hand-side constant.
    std::vector<double> ac_values;
    int cont_branch = 0;
    std::vector<int> unknowns; // the unknown of each variable, fixed at setup
    double range_min = 0.0, range_max = 0.0, contact = 0.0;
    bool min_given = false, max_given = false, contact_given = false;
    // Where the step under way heads, for a contact: the value at the last accepted solution
    // and at the step's first load (NaN before any), and what the step's first move away from
    // that leaves of the distance to the contact (NaN until a load moved).
    double accepted = std::nan(""), step_start = std::nan(""), first_move = std::nan("");
};

int two_terminals = 2;
const char* asrc_terminals[] = {"src+", "src-"};
int no_model_params = 0;

ParamEntry asrc_params[] = {
    {"i", asrc_current, param_tree | param_set, "Current source"},
    {"v", asrc_voltage, param_tree | param_set, "Voltage source"},
    {"i", asrc_output_current, param_real | param_ask, "Current through source"},
    {"v", asrc_output_voltage, param_real | param_ask, "Voltage across source"},
    {"pos_node", asrc_pos_node, param_integer | param_ask | param_redundant, "Positive Node"},
    {"neg_node", asrc_neg_node, param_integer | param_ask | param_redundant, "Negative Node"},
    {"min", asrc_min, param_real | param_set, "Lowest value the model holds for", domain::any},
    {"max", asrc_max, param_real | param_set, "Highest value the model holds for", domain::any},
    {"contact", asrc_contact, param_real | param_set, "Value at which the electrodes touch", domain::any},
};
int asrc_param_count = sizeof(asrc_params) / sizeof(asrc_params[0]);

// Variable values and derivatives of the evaluation in progress, shared by every instance; they
// grow to the largest variable count met.
std::vector<double> scratch_values;
std::vector<double> scratch_derivatives;

int asrc_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& a = *static_cast<AsrcInstance*>(header);
    if (id == asrc_min || id == asrc_max || id == asrc_contact) {
        (id == asrc_min ? a.range_min : id == asrc_max ? a.range_max : a.contact) = value->real;
        (id == asrc_min ? a.min_given : id == asrc_max ? a.max_given : a.contact_given) = true;
        return err_none;
    }
    if (id != asrc_voltage && id != asrc_current) return err_bad_param;
    // Anything but a parse tree (a formula text, say) would be read as a pointer.
    if (!value || (value->type & param_kind_mask) != param_tree) return err_param_value;
    a.source_kind = id == asrc_voltage ? asrc_voltage_form : asrc_current_form;
    a.tree = value->tree;
    return err_none;
}

int asrc_ask(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
             ParamValue*) {
    auto& a = *static_cast<AsrcInstance*>(header);
    switch (id) {
    case asrc_voltage:
    case asrc_current: {
        const int kind = id == asrc_voltage ? asrc_voltage_form : asrc_current_form;
        value->type = param_tree;
        value->tree = a.source_kind == kind ? a.tree : nullptr;
        return err_none;
    }
    case asrc_pos_node:
        value->integer = a.pos_node();
        return err_none;
    case asrc_neg_node:
        value->integer = a.neg_node();
        return err_none;
    case asrc_output_voltage:
        value->real = solution_value(circuit, a.pos_node()) - solution_value(circuit, a.neg_node());
        return err_none;
    case asrc_output_current:
        value->real = solution_value(circuit, a.branch);
        return err_none;
    default:
        return err_bad_param;
    }
}

int branch_make(CircuitRecord* circuit, AsrcInstance& a) {
    if (a.branch) return err_none;
    NodeRecord* node = nullptr;
    if (int error = branch_node_create(circuit, a.name, &node)) return error;
    a.branch = node->number;
    return err_none;
}

// The unknowns of the tree's variables; 7 for a variable the source cannot sense.
int variables_resolve(CircuitRecord* circuit, AsrcInstance& a) {
    const ExprTree& tree = *a.tree;
    a.unknowns.assign(static_cast<size_t>(tree.var_count), 0);
    for (int i = 0; i < tree.var_count; i++) {
        const ParamValue& var = tree.vars[static_cast<size_t>(i)];
        switch (tree.var_kinds[static_cast<size_t>(i)]) {
        case expr_var_node:
            if (!var.node) return err_bad_param;
            a.unknowns[static_cast<size_t>(i)] = var.node->number;
            break;
        case expr_var_branch:
            a.cont_branch = var.string ? circuit_find_branch(circuit, var.string) : 0;
            if (!a.cont_branch) {
                device_report(severity_fatal, "%s: unknown controlling source %s", a.name,
                              var.string ? var.string : "");
                return err_bad_param;
            }
            a.unknowns[static_cast<size_t>(i)] = a.cont_branch;
            break;
        default:
            return err_bad_param;
        }
    }
    return err_none;
}

int element_add(SparseMatrix* matrix, AsrcInstance& a, int row, int col) {
    double* element = nullptr;
    if (int error = matrix_element(matrix, row, col, element)) return error;
    a.elements.push_back(element);
    return err_none;
}

// A constant voltage form still gets its incidence entries: without them the branch row would
// stay empty and the matrix singular.
int asrc_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int*) {
    return for_each_instance<AsrcInstance>(models, [&](AsrcInstance& a) {
        a.elements.clear();
        a.accepted = a.step_start = a.first_move = std::nan("");
        if (a.source_kind == asrc_voltage_form)
            if (int error = branch_make(circuit, a)) return error;
        if (!a.tree) return static_cast<int>(err_param_value);
        if (a.source_kind != asrc_voltage_form && a.source_kind != asrc_current_form)
            return static_cast<int>(err_bad_param);
        if (int error = variables_resolve(circuit, a)) return error;
        const int p = a.pos_node(), n = a.neg_node(), b = a.branch;
        if (a.source_kind == asrc_voltage_form) {
            for (auto [row, col] : {std::pair{p, b}, {n, b}, {b, n}, {b, p}})
                if (int error = element_add(matrix, a, row, col)) return error;
            for (int x : a.unknowns)
                if (int error = element_add(matrix, a, b, x)) return error;
        } else {
            for (int x : a.unknowns) {
                if (int error = element_add(matrix, a, p, x)) return error;
                if (int error = element_add(matrix, a, n, x)) return error;
            }
        }
        return static_cast<int>(err_none);
    });
}

// The value at the last solution into `f` and the derivatives into scratch_derivatives; 7 when
// the evaluation fails.
int evaluate(CircuitRecord* circuit, AsrcInstance& a, double& f) {
    const size_t count = a.unknowns.size();
    if (scratch_values.size() < count) {
        scratch_values.resize(count);
        scratch_derivatives.resize(count);
    }
    for (size_t i = 0; i < count; i++)
        scratch_values[i] = solution_value(circuit, a.unknowns[i]);
    ExprTree* tree = a.tree;
    if (!tree || !tree->eval ||
        tree->eval(tree, circuit->gmin, &f, scratch_values.data(), scratch_derivatives.data()))
        return err_bad_param;
    return err_none;
}

// The matrix entries of the linearised source with the derivatives `d`.
void stamp(AsrcInstance& a, const double* d) {
    std::vector<double*>::iterator element = a.elements.begin();
    if (a.source_kind == asrc_voltage_form) {
        **element++ += 1.0;
        **element++ -= 1.0;
        **element++ -= 1.0;
        **element++ += 1.0;
        for (size_t i = 0; i < a.unknowns.size(); i++)
            **element++ -= d[i];
    } else {
        for (size_t i = 0; i < a.unknowns.size(); i++) {
            **element++ += d[i];
            **element++ -= d[i];
        }
    }
}

// Ends the analysis at the present solution: `detail` follows the source's name on its line,
// `cause` on the failure line.
int source_stop(CircuitRecord* circuit, AsrcInstance& a, const char* kind, const char* detail,
                const char* cause) {
    const std::string name = a.name ? a.name : "";
    return device_stop(circuit, &a, kind, "error: " + name + ": " + detail + "\n",
                       name + ": " + cause, err_load);
}

// The share of the distance to the contact that the step's first move leaves.
void first_move_note(AsrcInstance& a, double f) {
    if (std::isnan(a.step_start)) {
        a.step_start = f;
        return;
    }
    const double before = a.contact - a.step_start;
    if (std::isnan(a.first_move) && f != a.step_start && before > 0.0)
        a.first_move = (a.contact - f) / before;
}

// The electrodes touch. Which ones is the contact the step heads for fastest from the last
// accepted solution: past a pull-in the iterates swing about and may pass another contact
// first. The value quoted is the one at that solution, not an iterate's.
int contact_stop(ModelHeader* models, CircuitRecord* circuit, AsrcInstance& passed) {
    AsrcInstance* closing = nullptr;
    for_each_instance<AsrcInstance>(models, [&](AsrcInstance& a) {
        if (a.contact_given && !std::isnan(a.first_move) &&
            (!closing || a.first_move < closing->first_move))
            closing = &a;
        return 0;
    });
    if (!closing) closing = &passed;
    char detail[160];
    if (std::isnan(closing->accepted))
        std::snprintf(detail, sizeof detail,
                      "the step goes past the contact value %g: the electrodes touch (pull-in or "
                      "contact)",
                      closing->contact);
    else
        std::snprintf(detail, sizeof detail,
                      "the value %g of the last solution goes past the contact value %g: the "
                      "electrodes touch (pull-in or contact)",
                      closing->accepted, closing->contact);
    return source_stop(circuit, *closing, "contact", detail,
                       "the electrodes touch (pull-in or contact)");
}

// A solution the model does not hold for (beyond the grid a fit was made over) is no result.
int range_stop(CircuitRecord* circuit, AsrcInstance& a, double f) {
    const double low = a.min_given ? a.range_min : -HUGE_VAL;
    const double high = a.max_given ? a.range_max : HUGE_VAL;
    char detail[200];
    std::snprintf(detail, sizeof detail,
                  "the value %g leaves the range %g to %g the model holds for (min = %g, max = %g)",
                  f, low, high, low, high);
    return source_stop(circuit, a, "range", detail, detail);
}

// An iterate at which the expression cannot be evaluated (an exponential overflowing on the way
// to the solution) is an iteration gone astray, not a stop: stepping or a shorter time step may
// still reach the solution.
int astray(CircuitRecord* circuit, AsrcInstance& a) {
    error_text = std::string(a.name ? a.name : "") +
                 ": the expression cannot be evaluated on the way to a solution";
    circuit->trouble_node = 0;
    circuit->trouble_instance = &a;
    return err_iteration_limit;
}

int asrc_load(ModelHeader* models, CircuitRecord* circuit) {
    return for_each_instance<AsrcInstance>(models, [&](AsrcInstance& a) {
        double f = 0.0;
        if (evaluate(circuit, a, f)) return astray(circuit, a);
        if (a.contact_given) {
            first_move_note(a, f);
            if (f >= a.contact) return contact_stop(models, circuit, a);
        }
        a.prev_value = f;
        const size_t count = a.unknowns.size();
        const bool small_signal = (circuit->mode & init_small_signal) != 0;
        if (small_signal) {
            a.ac_values.resize(count + 1);
            std::copy_n(scratch_derivatives.begin(), count, a.ac_values.begin());
        }
        double constant = f;
        for (size_t i = 0; i < count; i++)
            constant -= scratch_values[i] * scratch_derivatives[i];
        stamp(a, scratch_derivatives.data());
        if (a.source_kind == asrc_voltage_form) {
            circuit->rhs[static_cast<size_t>(a.branch)] += constant;
        } else {
            circuit->rhs[static_cast<size_t>(a.pos_node())] -= constant;
            circuit->rhs[static_cast<size_t>(a.neg_node())] += constant;
        }
        if (small_signal) a.ac_values[count] = constant;
        return 0;
    });
}

// Before any small-signal load the gains are taken as zero.
int asrc_ac_load(ModelHeader* models, CircuitRecord*) {
    return for_each_instance<AsrcInstance>(models, [&](AsrcInstance& a) {
        if (a.ac_values.size() < a.unknowns.size()) a.ac_values.assign(a.unknowns.size() + 1, 0.0);
        stamp(a, a.ac_values.data());
        return 0;
    });
}

int asrc_pz_load(ModelHeader* models, CircuitRecord* circuit, ComplexValue*) {
    return for_each_instance<AsrcInstance>(models, [&](AsrcInstance& a) {
        double f = 0.0;
        if (int error = evaluate(circuit, a, f)) return error;
        stamp(a, scratch_derivatives.data());
        return 0;
    });
}

int asrc_convergence_test(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& a = *static_cast<AsrcInstance*>(header);
            double f = 0.0;
            if (int error = evaluate(circuit, a, f)) return error;
            const double tolerance =
                (a.source_kind == asrc_voltage_form ? circuit->volt_tol : circuit->abstol) +
                circuit->reltol * std::max(std::fabs(a.prev_value), std::fabs(f));
            if (std::fabs(a.prev_value - f) > tolerance) {
                circuit->noncon++;
                circuit->trouble_instance = &a;
                return err_none;
            }
            const bool outside =
                (a.min_given && f < a.range_min) || (a.max_given && f > a.range_max);
            if (outside) return range_stop(circuit, a, f);
        }
    // A converged solution: the next step starts from it.
    for_each_instance<AsrcInstance>(models, [&](AsrcInstance& a) {
        a.accepted = a.prev_value;
        a.step_start = a.first_move = std::nan("");
        return 0;
    });
    return err_none;
}

// The voltage form of that name gives its branch, made on first request.
int asrc_find_branch(CircuitRecord* circuit, ModelHeader* models, Uid name) {
    int branch = 0;
    for_each_instance<AsrcInstance>(models, [&](AsrcInstance& a) {
        if (a.name != name) return 0;
        const int error = branch_make(circuit, a);
        branch = error ? error : a.branch;
        return 1;
    });
    return branch;
}

int asrc_size = record_size<AsrcInstance>;
int asrc_model_size = record_size<ModelHeader>;

} // namespace

DeviceTable asrc_table = {
    .name = "ASRC",
    .description = "Arbitrary Source ",
    .card = {.letter = "B",
             .nodes = 2,
             .leading_warning = "Asource has no unlabeled number - ignored"},
    .element_prefix = "b",
    .terminal_count = &two_terminals,
    .name_count = &two_terminals,
    .terminal_names = asrc_terminals,
    .instance_param_count = &asrc_param_count,
    .instance_params = asrc_params,
    .model_param_count = &no_model_params,
    .flags = 1,
    .set_instance_param = asrc_set_instance,
    .load = asrc_load,
    .setup = asrc_setup,
    .unsetup = unsetup_nothing,
    .pz_setup = asrc_setup,
    .find_branch = asrc_find_branch,
    .ac_load = asrc_ac_load,
    .destroy = model_list_free,
    .ask_instance = asrc_ask,
    .pz_load = asrc_pz_load,
    .convergence_test = asrc_convergence_test,
    .instance_size = &asrc_size,
    .model_size = &asrc_model_size,
    .instance_new = record_new<AsrcInstance, InstanceHeader>,
    .model_new = record_new<ModelHeader, ModelHeader>,
};
