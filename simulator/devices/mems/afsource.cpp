// The arbitrary dependent force source: a force or a moment at one mechanical terminal whose
// magnitude is an expression of node unknowns (voltages, displacements, velocities) and branch
// currents. Each load linearises the expression at the previous solution: its partial
// derivatives go into the matrix, the remainder into the right-hand side.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "simulator/core/param_domain.h"
#include "simulator/core/parse_tree.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"
#include "simulator/devices/mems/mech_support.h"

namespace {

// Stamps a nonlinear force or moment as its tangent at the last solution. afsource_setup finds the
// unknown behind each variable of the expression and keeps the addresses of the matrix entries to
// be changed; afsource_temperature derives the direction. Both must come before a load, which
// evaluates the tree and writes through those addresses. The derivatives of a small-signal load
// are kept for afsource_ac_load, and the value of the last load is what afsource_convergence
// compares a new evaluation with.
enum AfsourceParam : int {
    af_force = 1,
    af_moment = 2,
    af_node = 3,
    af_phi = 4,
    af_theta = 5,
    af_value = 6,
};

// The kind decides which three of the node's six rows are driven: 0 to 2 for a force, 3 to 5 for a
// moment. kind_none lasts until "f" or "m" is given, and afsource_setup refuses such a source
// because its tree is still null.
enum AfsourceKind : int {
    kind_none = 0,
    kind_force = 1,
    kind_moment = 2,
};

struct AfsourceModel : ModelHeader {};

// The terminal, angles, kind and tree come from the parameters; rows, arm, columns and entries
// from setup; `direction` from the temperature pass; moment, value and derivatives from the loads.
// `entries` holds addresses inside the matrix, so it is only good for the matrix last passed to
// afsource_setup.
struct AfsourceInstance : InstanceHeader {
    std::array<int, 6> disp{};
    bool disp_bound = false;
    // Set by find_plate_of_node, like `arm`, and not owned here. Indexed 0 to 2 for forces and 3
    // to 5 for moments.
    const int* rows = nullptr;
    const double* arm = nullptr;
    bool has_moment = false; // a force on a plate node also turns the plate
    double moment[3] = {};   // arm x direction
    double phi = 0.0;        // degrees
    double theta = 0.0;      // degrees
    double direction[3] = {};
    int kind = kind_none;
    ExprTree* tree = nullptr;              // owned by the circuit
    std::vector<int> columns;              // the unknown of each controlling quantity
    std::vector<double*> entries;          // per quantity: 3 rows, or 6 for a force on a plate node
    double value = 0.0;                    // the expression at the last load
    std::vector<double> saved_derivatives; // at the small-signal operating point; empty before
    std::vector<double> values, derivatives;           // the load's work arrays
    // Kept apart so that a convergence test leaves the values and derivatives of the last load
    // intact.
    std::vector<double> test_values, test_derivatives; // the convergence test's
};

int terminal_count = 1;
const char* terminal_names[] = {"node1"};

// "f" and "m" fill the same tree. "val" can only be asked for, and the setter rejects its id.
ParamEntry instance_params[] = {
    {"node", af_node, param_integer | param_vector | param_set, "displacement unknowns", domain::terminal_unknowns},
    {"phi", af_phi, param_real | param_set, "azimuth of the direction (degrees)", domain::angle},
    {"theta", af_theta, param_real | param_set, "polar angle of the direction (degrees)", domain::angle},
    {"f", af_force, param_tree | param_set, "force expression"},
    {"m", af_moment, param_tree | param_set, "moment expression"},
    {"val", af_value, param_real | param_ask, "present value of the expression"},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

int model_param_count = 0;

// When both "f" and "m" are given, the later one replaces tree and kind together, so a source is
// either a force or a moment, not a sum of the two.
int afsource_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& source = *static_cast<AfsourceInstance*>(header);
    switch (id) {
    case af_force:
    case af_moment:
        source.kind = id == af_force ? kind_force : kind_moment;
        source.tree = value->tree;
        return err_none;
    case af_node:
        if (int error = unknown_vector_set(value, source.disp.data(), mech_components))
            return error;
        // Set only after the unknowns are stored, so a failed binding still counts as unconnected
        // in afsource_setup.
        source.disp_bound = true;
        return err_none;
    case af_phi:
    case af_theta:
        // The record has no field to keep a formula text for an angle, so only a number is
        // accepted.
        if (mems_text_value(value)) return err_param_value;
        (id == af_phi ? source.phi : source.theta) = value->real;
        return err_none;
    default:
        return err_bad_param;
    }
}

// Gives the result stored by the last afsource_load, 0 before the first; the expression is not
// evaluated again.
int afsource_ask(CircuitRecord*, InstanceHeader* header, int id, ParamValue* value, ParamValue*) {
    if (id != af_value) return err_bad_param;
    value->type = param_real;
    value->real = static_cast<AfsourceInstance*>(header)->value;
    return err_none;
}

// The branch unknown of a named source: the first device kind that knows the name.
int branch_of(CircuitRecord* circuit, Uid name) {
    for (int type = 0; type < device_type_count; type++) {
        DeviceTable* device = device_array[type];
        // Kinds without a lookup hook or without models in this circuit are passed over. If two
        // kinds know the name, the one with the lower type index wins; 0 is left to mean that none
        // does.
        if (!device || !device->find_branch || !circuit->models[type]) continue;
        if (int branch = device->find_branch(circuit, circuit->models[type], name)) return branch;
    }
    return 0;
}

// This is the stride of `entries`. Setup and derivatives_stamp both take it from here, so they
// agree on the layout: three quantities give 9 entries, or 18 for a force on a plate node.
int rows_per_quantity(const AfsourceInstance& source) {
    return source.kind == kind_force && source.has_moment ? 6 : 3;
}

// The row of the k-th matrix entry of a quantity.
int entry_row(const AfsourceInstance& source, int k) {
    // Valid for k from 0 to 2. For a moment, k = 1 gives rows[4]; for a force, rows[1].
    return source.kind == kind_moment ? source.rows[3 + k] : source.rows[k];
}

// Serves as both the setup and the pole-zero setup hook. It can run again on the same instance,
// since the vectors are reassigned and the entry addresses fetched anew.
int afsource_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int*) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<AfsourceInstance*>(header);
            if (!source.disp_bound) {
                std::fprintf(stderr, "error: %s: node1 is not connected\n",
                             source.name ? source.name : "");
                return err_param_value;
            }
            const int plates =
                find_plate_of_node(circuit, source.disp.data(), &source.rows, &source.arm);
            // Only a force needs the arm: moved to another point of a rigid body it gains a
            // moment, while a pure moment stays the same. Clearing `arm` otherwise keeps it in
            // step with the flag.
            source.has_moment = source.kind == kind_force && plates > 0 && source.arm;
            if (!source.has_moment) source.arm = nullptr;
            if (!source.tree) return err_param_value;

            const ExprTree& tree = *source.tree;
            const size_t count = static_cast<size_t>(tree.var_count);
            source.columns.assign(count, 0);
            for (size_t i = 0; i < count; i++) {
                const int kind = tree.var_kinds[i];
                if (kind == expr_var_node) {
                    // A variable without a node gets column 0 and is accepted, whereas 0 from
                    // branch_of below means an unknown name and stops the setup.
                    source.columns[i] = tree.vars[i].node ? tree.vars[i].node->number : 0;
                } else if (kind == expr_var_branch) {
                    source.columns[i] = branch_of(circuit, tree.vars[i].string);
                    if (!source.columns[i]) {
                        const std::string message =
                            std::string("%s: unknown controlling source ") +
                            (tree.vars[i].string ? tree.vars[i].string : "");
                        mems_report(severity_fatal, message.c_str(), source.name);
                        return err_bad_param;
                    }
                } else {
                    return err_bad_param;
                }
            }
            const int per = rows_per_quantity(source);
            source.entries.assign(count * static_cast<size_t>(per), nullptr);
            for (size_t i = 0; i < count; i++)
                for (int k = 0; k < per; k++) {
                    // Entries 0 to 2 follow the kind, 3 to 5 exist only for a force on a plate
                    // node and are its moment rows. With per = 6, the second quantity (i = 1) owns
                    // entries 6 to 11.
                    const int row = k < 3 ? entry_row(source, k) : source.rows[k];
                    double*& entry =
                        source.entries[i * static_cast<size_t>(per) + static_cast<size_t>(k)];
                    if (!(entry = sparse_element_address(matrix, row, source.columns[i])))
                        return err_no_memory;
                }
            source.values.assign(count, 0.0);
            source.derivatives.assign(count, 0.0);
            source.test_values.assign(count, 0.0);
            source.test_derivatives.assign(count, 0.0);
            // Derivatives from an earlier setup must not reach the AC load; emptying them makes it
            // linearise again unless a small-signal load comes first.
            source.saved_derivatives.clear();
        }
    return err_none;
}

// Here theta is the polar angle from z and phi the azimuth, the reverse of the acceleration
// source. theta = 90, phi = 0 points along x; theta = 0 points along z for any phi.
int afsource_temperature(ModelHeader* models, CircuitRecord*) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<AfsourceInstance*>(header);
            double sin_phi, cos_phi, sin_theta, cos_theta;
            sin_cos_deg(source.phi, &sin_phi, &cos_phi);
            sin_cos_deg(source.theta, &sin_theta, &cos_theta);
            source.direction[0] = sin_theta * cos_phi;
            source.direction[1] = sin_theta * sin_phi;
            source.direction[2] = cos_theta;
        }
    return err_none;
}

// The expression at the previous solution, into `values` and `derivatives`.
int evaluate(AfsourceInstance& source, CircuitRecord* circuit, std::vector<double>& values,
             std::vector<double>& derivatives, double* result) {
    // The order of `columns` is that of the tree's variables, so values[i] and derivatives[i]
    // belong to the same variable in the expression and in the stamps.
    for (size_t i = 0; i < source.columns.size(); i++)
        values[i] = circuit->rhs_old[static_cast<size_t>(source.columns[i])];
    ExprTree* tree = source.tree;
    // A tree without an evaluator and an evaluation that fails both end in err_bad_param, which
    // the callers return at once.
    if (!tree->eval || tree->eval(tree, circuit->gmin, result, values.data(), derivatives.data()))
        return err_bad_param;
    return err_none;
}

// Cross product of arm and direction, refreshed at each DC, transient or AC load because `arm`
// points to data held elsewhere. Arm (1, 0, 0) with direction (0, 0, 1) gives (0, -1, 0).
void moment_update(AfsourceInstance& source) {
    if (!source.has_moment) return;
    const double* a = source.arm;
    const double* d = source.direction;
    source.moment[0] = a[1] * d[2] - a[2] * d[1];
    source.moment[1] = a[2] * d[0] - a[0] * d[2];
    source.moment[2] = a[0] * d[1] - a[1] * d[0];
}

// Subtracts the derivative of each quantity along the direction (and the plate's moment) from
// its entries' real parts.
void derivatives_stamp(AfsourceInstance& source, const std::vector<double>& derivatives) {
    // The minus signs below come from moving the part of the load that depends on the unknowns to
    // the matrix side of the equations. Entries are added to, not overwritten, as other devices
    // may share them.
    const size_t per = static_cast<size_t>(rows_per_quantity(source));
    for (size_t i = 0; i < source.columns.size(); i++) {
        double* const* entry = source.entries.data() + i * per;
        for (int k = 0; k < 3; k++)
            entry[k][0] -= derivatives[i] * source.direction[k];
        if (per == 6)
            for (int k = 0; k < 3; k++)
                entry[3 + k][0] -= derivatives[i] * source.moment[k];
    }
}

int afsource_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<AfsourceInstance*>(header);
            moment_update(source);
            double result = 0.0;
            if (int error = evaluate(source, circuit, source.values, source.derivatives, &result))
                return error;
            // Kept for "val" and as the reference value of afsource_convergence.
            source.value = result;
            if (circuit->mode & init_small_signal) source.saved_derivatives = source.derivatives;
            // The tangent's value where all controlling quantities are zero. For an expression v*v
            // at v = 3 the result is 9 and the derivative 6, so the remainder is 9 - 18 = -9; at v
            // = 3 the tangent gives 6 * 3 - 9 = 9 again. An expression without variables leaves
            // the remainder equal to the result.
            double remainder = result;
            for (size_t i = 0; i < source.columns.size(); i++)
                remainder -= source.derivatives[i] * source.values[i];
            derivatives_stamp(source, source.derivatives);
            double* rhs = circuit->rhs.data();
            for (int k = 0; k < 3; k++)
                rhs[entry_row(source, k)] += remainder * source.direction[k];
            // The same remainder also turns the plate, matching the three extra matrix rows
            // stamped above; dropping one of the two would make the moment inconsistent with its
            // tangent.
            if (source.has_moment)
                for (int k = 0; k < 3; k++)
                    rhs[source.rows[3 + k]] += remainder * source.moment[k];
        }
    return err_none;
}

// Adds only matrix terms: the source follows its controlling quantities and brings no excitation
// of its own, so neither right-hand side is touched.
int afsource_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<AfsourceInstance*>(header);
            moment_update(source);
            // Without a small-signal load before, the operating point in rhs_old linearises.
            if (source.saved_derivatives.size() != source.columns.size()) {
                double result = 0.0;
                if (int error =
                        evaluate(source, circuit, source.values, source.derivatives, &result))
                    return error;
                source.saved_derivatives = source.derivatives;
            }
            // An expression without variables has both sizes at 0, so it skips the evaluation
            // above and stamps nothing.
            derivatives_stamp(source, source.saved_derivatives);
        }
    return err_none;
}

// Evaluates the expression anew from rhs_old and compares it with the value of the last load,
// which is left unchanged. With reltol = 0.001, a change from 2 to 2.001 is within the tolerance
// of about 0.002.
int afsource_convergence(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<AfsourceInstance*>(header);
            double now = 0.0;
            if (int error =
                    evaluate(source, circuit, source.test_values, source.test_derivatives, &now))
                return error;
            // The absolute part keeps a value at (or crossing) zero from failing forever.
            const double tolerance =
                circuit->reltol * std::max(std::fabs(source.value), std::fabs(now)) +
                circuit->abstol;
            if (std::fabs(source.value - now) > tolerance) {
                // One failing source is enough to reject the iteration, so the pass ends here and
                // the count rises by at most one per call. Non-convergence is not an error, hence
                // err_none.
                circuit->noncon++;
                circuit->trouble_instance = &source;
                return err_none;
            }
        }
    return err_none;
}

int instance_size = record_size<AfsourceInstance>;
int model_size = record_size<AfsourceModel>;

} // namespace

// Both setup hooks share one function, so a pole-zero analysis gets entry addresses for its own
// matrix. The records hold vectors, so they must be constructed through record_new and not merely
// zeroed.
DeviceTable afsource_table = {
    .name = "AFsource",
    .description = "Arbitary Dependent Force Source",
    .card = {.letter = "_H",
             .nodes = -1,
             .leading_warning = "Arbitary Force Source has no unlabeled number - ignored",
             .binding = MechBinding::displacement_only},
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .flags = device_capital_keywords,
    .set_instance_param = afsource_set_instance,
    .load = afsource_load,
    .setup = afsource_setup,
    .pz_setup = afsource_setup,
    .update_temperature = afsource_temperature,
    .ac_load = afsource_ac_load,
    .ask_instance = afsource_ask,
    .convergence_test = afsource_convergence,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<AfsourceInstance, InstanceHeader>,
    .model_new = record_new<AfsourceModel, ModelHeader>,
};
