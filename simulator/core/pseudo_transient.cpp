#include "simulator/core/pseudo_transient.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "simulator/core/integration.h"
#include "simulator/core/newton.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"

namespace {

// The capacitance of each voltage node to ground and the first step. Only their ratio and the
// circuit's own time constants matter: the steps grow as the circuit settles, from C / step far
// above any conductance of the circuit to far below the smallest.
constexpr double node_capacitance = 1e-12; // F
constexpr double first_step = 1e-12;       // s
// A step whose Newton solve needs no more iterations than this doubles the next one.
constexpr int easy_iterations = 6;
// A step whose Newton solve needs more iterations than this is taken again, eight times shorter.
constexpr int step_iterations = 20;
// Below this step the walk gives up: it cannot get on.
constexpr double smallest_step = 1e-21; // s
// The longest step; the capacitances then weigh nothing beside any gmin.
constexpr double largest_step = 1e9; // s
// The walk gives up after this many steps: a circuit that keeps moving (an oscillator) has no
// settled point to find this way.
constexpr int most_steps = 1000;

void report(int severity, const std::string& message) {
    if (sim_front_end && sim_front_end->error_report)
        sim_front_end->error_report(severity, message.c_str(), nullptr);
}

// What the walk changes in the circuit and gives back at its end.
class SavedStepping {
public:
    explicit SavedStepping(CircuitRecord* circuit)
        : c_(circuit), delta_(circuit->delta), delta_old_(circuit->delta_old), ag_(circuit->ag),
          agp_(circuit->agp), order_(circuit->order), time_(circuit->time),
          past_(circuit->states[1]), older_(circuit->states[2]) {}
    ~SavedStepping() {
        c_->node_capacitances = nullptr;
        c_->delta = delta_;
        c_->delta_old = delta_old_;
        c_->ag = ag_;
        c_->agp = agp_;
        c_->order = order_;
        c_->time = time_;
        c_->states[1] = std::move(past_);
        c_->states[2] = std::move(older_);
    }
    SavedStepping(const SavedStepping&) = delete;
    SavedStepping& operator=(const SavedStepping&) = delete;

private:
    CircuitRecord* c_;
    double delta_;
    std::array<double, 7> delta_old_, ag_, agp_;
    int order_;
    double time_;
    std::vector<double> past_, older_;
};

// Whether any unknown moved from `before` to `now` by more than the convergence tolerance.
bool moved(const CircuitRecord* circuit, const std::vector<double>& before,
           const std::vector<double>& now) {
    const std::size_t size = std::min(before.size(), now.size());
    std::size_t i = 1;
    for (const NodeRecord* node = circuit->nodes ? circuit->nodes->next : nullptr; node && i < size;
         node = node->next, i++) {
        const double change = std::fabs(now[i] - before[i]);
        const double tolerance =
            circuit->reltol * std::max(std::fabs(now[i]), std::fabs(before[i])) +
            absolute_tolerance(circuit, node);
        if (!(change <= tolerance)) return true;
    }
    return false;
}

// The capacitances' rows and diagonal elements: 0, or 8 when an element cannot be made.
int voltage_nodes(CircuitRecord* circuit, NodeCapacitances* caps) {
    const int size = sparse_size(circuit->matrix);
    for (NodeRecord* node = circuit->nodes; node; node = node->next) {
        if (node->type != node_voltage || node->number < 1 || node->number > size) continue;
        double* diagonal = sparse_element_find(circuit->matrix, node->number, node->number);
        if (!diagonal) {
            // A node without a diagonal of its own yet: the next factorisation orders anew.
            diagonal = sparse_element_address(circuit->matrix, node->number, node->number);
            if (!diagonal) return err_no_memory;
            circuit->iteration_state |= state_reorder;
        }
        caps->rows.push_back(node->number);
        caps->diagonals.push_back(diagonal);
    }
    caps->previous.assign(caps->rows.size(), 0.0);
    return err_none;
}

} // namespace

void node_capacitances_load(CircuitRecord* circuit) {
    const NodeCapacitances& caps = *circuit->node_capacitances;
    for (std::size_t k = 0; k < caps.rows.size(); k++) {
        *caps.diagonals[k] += caps.conductance;
        circuit->rhs[static_cast<std::size_t>(caps.rows[k])] += caps.conductance * caps.previous[k];
    }
}

int pseudo_transient_operating_point(CircuitRecord* circuit, int first_mode, int continue_mode,
                                     int max_iterations, const std::vector<double>& start,
                                     int failure) {
    report(severity_note, "starting pseudo-transient continuation");
    // The stepping's account of its failure stands for the whole when this way fails too.
    const std::string diagnosis = error_text;
    const int trouble_node = circuit->trouble_node;
    InstanceHeader* const trouble_instance = circuit->trouble_instance;
    SavedStepping saved(circuit);
    NodeCapacitances caps;
    if (int error = voltage_nodes(circuit, &caps)) return error;

    // The sources keep their operating-point values (the analysis's DC bit) while the charges
    // integrate (the transient bit), by backward Euler. The walk starts at rest: zero states,
    // whose charges and limiting references belong to no earlier attempt.
    const int stepping_mode = (first_mode & ~init_mask) | mode_tran;
    std::vector<double> accepted = circuit->rhs_old;
    if (start.size() == accepted.size())
        accepted = start;
    else
        std::fill(accepted.begin(), accepted.end(), 0.0);
    std::fill(circuit->states[0].begin(), circuit->states[0].end(), 0.0);
    circuit->states[1] = circuit->states[0];
    circuit->order = 1;
    circuit->time = 0.0;
    circuit->mode = stepping_mode | init_tran;
    // From this step on the capacitances weigh no more than the deck's gmin.
    const double weak_step = circuit->gmin > 0.0
                                 ? std::min(node_capacitance / circuit->gmin, largest_step)
                                 : largest_step;
    bool any_accepted = false;
    double step = first_step;
    double final_tried_at = 0.0; // the step of the last failed final solve
    int result = err_iteration_limit;

    for (int attempt = 0; attempt < most_steps && step >= smallest_step; attempt++) {
        circuit->rhs_old = accepted;
        for (std::size_t k = 0; k < caps.rows.size(); k++)
            caps.previous[k] = accepted[static_cast<std::size_t>(caps.rows[k])];
        caps.conductance = node_capacitance / step;
        circuit->node_capacitances = &caps;
        circuit->delta = step;
        std::copy_backward(circuit->delta_old.begin(), circuit->delta_old.end() - 1,
                           circuit->delta_old.end());
        circuit->delta_old[0] = step;
        if (int error = integration_coefficients(circuit)) return error;

        const int iterations_before = circuit->stats->total_iterations;
        result = newton_iterate(circuit, std::min(circuit->tran_max_iter, step_iterations));
        const bool easy = circuit->stats->total_iterations - iterations_before <= easy_iterations;
        if (result != err_none) {
            if (!newton_failure_retryable(result)) return result;
            // Again from the last accepted point and its states, shorter.
            circuit->states[0] = circuit->states[1];
            circuit->mode = stepping_mode | (any_accepted ? init_float : init_tran);
            step /= 8.0;
            continue;
        }

        const bool settled = !moved(circuit, accepted, circuit->rhs_old);
        accepted = circuit->rhs_old;
        any_accepted = true;
        circuit->states[2] = circuit->states[1];
        circuit->states[1] = circuit->states[0];
        circuit->mode = stepping_mode | init_float;

        if (settled && step >= weak_step && step >= 8.0 * final_tried_at) {
            // The capacitances removed, the circuit as it stands must converge from here.
            circuit->node_capacitances = nullptr;
            circuit->mode = continue_mode;
            result = newton_iterate(circuit, max_iterations);
            if (result == err_none) {
                report(severity_note, "Pseudo-transient continuation completed");
                return err_none;
            }
            if (!newton_failure_retryable(result) || step >= largest_step) break;
            final_tried_at = step;
            circuit->states[0] = circuit->states[1];
            circuit->mode = stepping_mode | init_float;
        }
        // An easy step doubles the next one; a harder one keeps it.
        if (easy) step = std::min(2.0 * step, largest_step);
    }
    if (result != err_none && !newton_failure_retryable(result)) return result;
    report(severity_warning, "pseudo-transient continuation failed");
    error_text = diagnosis;
    circuit->trouble_node = trouble_node;
    circuit->trouble_instance = trouble_instance;
    return failure;
}
