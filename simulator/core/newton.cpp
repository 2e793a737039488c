#include "simulator/core/newton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "simulator/core/passes.h"
#include "simulator/core/progress.h"
#include "simulator/core/pseudo_transient.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"

namespace {

void report(int severity, const std::string& message) {
    if (sim_front_end && sim_front_end->error_report)
        sim_front_end->error_report(severity, message.c_str(), nullptr);
}

void set_init_state(CircuitRecord* circuit, int init_bit) {
    circuit->mode = (circuit->mode & ~init_mask) | init_bit;
}

// The smallest of the absolute tolerances of the node types; NaN when any of them is.
double smallest_absolute_tolerance(const CircuitRecord* circuit) {
    double least = circuit->abstol;
    for (double tolerance :
         {circuit->volt_tol, circuit->tdtol, circuit->adtol, circuit->tvtol, circuit->avtol})
        if (tolerance < least || std::isnan(tolerance)) least = tolerance;
    return least;
}

// The phase times of the Newton iterations (load, ordering, factorisation, solve). A time point
// of a long transient costs a few microseconds, so it must not read the clock at each phase:
// every iteration is timed while the circuit has made fewer than `timed_in_full` of them, and
// every ordering is; past that one iteration in `timing_stride` is, and its phases count for the
// iterations left untimed. The stride is odd, so that the timed ones fall on every iteration of
// a point in turn.
class IterationTimer {
public:
    IterationTimer(StatsRecord& stats, int iteration)
        : stats_(stats),
          timed_(iteration < timed_in_full || iteration % timing_stride == 0),
          weight_(iteration < timed_in_full ? 1.0 : timing_stride) {
        if (timed_) last_ = front_end_seconds();
    }
    void loaded() { add(stats_.load_time); }
    // An ordering is timed whatever the iteration: it is rare and may cost more than the rest.
    void before_ordering() {
        if (timed_) return;
        timed_ = true;
        weight_ = 1.0;
        last_ = front_end_seconds();
    }
    void ordered() { add(stats_.reorder_time); }
    void factored() { add(stats_.decomp_time); }
    void solved() { add(stats_.solve_time); }
    void restart() {
        if (timed_) last_ = front_end_seconds();
    }

private:
    static constexpr int timed_in_full = 1000;
    static constexpr int timing_stride = 7;
    void add(double& phase) {
        if (!timed_) return;
        const double now = front_end_seconds();
        phase += weight_ * (now - last_);
        last_ = now;
    }
    StatsRecord& stats_;
    bool timed_;
    double weight_;
    double last_ = 0.0;
};

// Ends one Newton call: the iterations it made count towards the statistics.
int finish(CircuitRecord* circuit, int iterations, int result) {
    circuit->stats->total_iterations += iterations;
    return result;
}

void report_singular(CircuitRecord* circuit) {
    int row = 0, col = 0;
    sparse_where_singular(circuit->matrix, &row, &col);
    report(severity_warning, std::string("singular matrix:  check nodes ") +
                                 node_name_of(circuit, col) + " and " + node_name_of(circuit, row) +
                                 "\n");
}

// With the "bypass" option the factors of an earlier iteration of a transient point serve its
// later iterations while the Newton steps shrink: such an iteration solves with them for the
// correction of the residual of the system it loaded, a chord step that costs a product and a
// solve instead of a refactorisation. A step that shrinks by less than half goes back to fresh
// factors and does not end the iteration. Only where a refactorisation costs many times what a
// chord iteration adds (its product and solve, and the load a failed one wastes, of about the
// matrix's size) are the factors kept: a small or banded matrix refactors at every iteration.
class StepHistory {
public:
    explicit StepHistory(const CircuitRecord* circuit)
        : circuit_(circuit), on_(circuit->bypass && (circuit->mode & mode_tran)) {}

    // Whether the steps are followed: where keeping the factors may pay.
    bool tracked() const {
        if (!on_) return false;
        double refactor = 0.0, solve = 0.0, product = 0.0;
        sparse_work(circuit_->matrix, &refactor, &solve, &product);
        return refactor > refactor_per_chord * (solve + 2.0 * product);
    }
    // Whether the iteration about to solve may keep the factors.
    bool factors_kept(int iteration) const {
        return (circuit_->mode & init_float) && iteration >= 2 && shrinking() && tracked();
    }
    // Takes the step the last solve made.
    void record() {
        before_ = last_;
        last_ = step_in_tolerances();
    }
    bool shrinking() const { return last_ < HUGE_VAL && last_ <= 0.5 * before_; }

private:
    static constexpr double refactor_per_chord = 8.0;

    // The largest change of an unknown from rhs_old to rhs in units of its tolerance, as the
    // convergence test measures it; infinite for a change that is not a number.
    double step_in_tolerances() {
        const int size = sparse_size(circuit_->matrix);
        if (static_cast<int>(absolute_.size()) != size + 1) {
            absolute_.assign(static_cast<size_t>(size) + 1, 0.0);
            const NodeRecord* node = circuit_->nodes ? circuit_->nodes->next : nullptr;
            for (int i = 1; i <= size; i++, node = node ? node->next : nullptr)
                absolute_[static_cast<size_t>(i)] = absolute_tolerance(circuit_, node);
        }
        double largest = 0.0;
        for (int i = 1; i <= size; i++) {
            const double now = circuit_->rhs[i];
            const double before = circuit_->rhs_old[i];
            const double tolerance = circuit_->reltol * std::max(std::fabs(now), std::fabs(before)) +
                                     absolute_[static_cast<size_t>(i)];
            const double step = std::fabs(now - before) / tolerance;
            if (!(step <= largest)) largest = std::isnan(step) ? HUGE_VAL : step;
        }
        return largest;
    }

    const CircuitRecord* circuit_;
    const bool on_;
    std::vector<double> absolute_; // by unknown, made at the first step
    double last_ = HUGE_VAL;
    double before_ = HUGE_VAL;
};

// The chord step: rhs = rhs_old + d with d from the kept factors and the residual
// rhs - A rhs_old of the loaded system. False, changing nothing, when there are no factors to
// keep.
bool solve_with_kept_factors(CircuitRecord* circuit) {
    SparseMatrix* matrix = circuit->matrix;
    std::vector<double>& correction = circuit->rhs_spare;
    sparse_multiply(matrix, correction.data(), nullptr, circuit->rhs_old.data(), nullptr);
    if (!sparse_keep_factors(matrix)) return false;
    const int size = sparse_size(matrix);
    for (int i = 1; i <= size; i++)
        correction[i] = circuit->rhs[i] - correction[i];
    sparse_solve(matrix, correction.data(), correction.data(), nullptr, nullptr);
    for (int i = 1; i <= size; i++)
        circuit->rhs[i] = circuit->rhs_old[i] + correction[i];
    return true;
}

// Whether every kind the circuit holds loads linearly (DeviceTable::linear).
bool loads_linearly(const CircuitRecord* circuit) {
    for (const int type : circuit->model_types) {
        const DeviceTable* device = device_array[type];
        if (circuit->models[type] && !(device && device->linear)) return false;
    }
    return true;
}

void clear_ground(CircuitRecord* circuit) {
    for (auto* vector : {&circuit->rhs, &circuit->rhs_old, &circuit->rhs_spare})
        if (!vector->empty()) (*vector)[0] = 0.0;
}

} // namespace

double absolute_tolerance(const CircuitRecord* circuit, const NodeRecord* node) {
    switch (node ? node->type : node_current) {
    case node_voltage:
        return circuit->volt_tol;
    case node_translation:
        return circuit->tdtol;
    case node_rotation:
        return circuit->adtol;
    case node_translational_velocity:
        return circuit->tvtol;
    case node_angular_velocity:
        return circuit->avtol;
    default:
        return circuit->abstol;
    }
}

int newton_iterate(CircuitRecord* circuit, int max_iterations) {
    if (!circuit || !circuit->matrix) return err_internal;
    if ((circuit->mode & mode_tranop) && (circuit->mode & mode_uic)) {
        std::swap(circuit->rhs, circuit->rhs_old);
        return circuit_load(circuit);
    }
    if (circuit->iteration_state & state_vectors_missing) {
        if (int error = iteration_vectors_create(circuit)) return error;
    }
    StatsRecord& stats = *circuit->stats;
    SparseMatrix* matrix = circuit->matrix;
    int iterations = 0;
    // Set once the nodesets have been released, so that one free iteration follows them.
    int pass_pending = 0;
    StepHistory steps(circuit);
    for (;;) {
        bool kept = false; // the iteration solved with the factors of an earlier one
        circuit->noncon = 0;
        nonconvergence_cause.clear();
        IterationTimer timer(stats, stats.total_iterations + iterations);
        int error = circuit_load_untimed(circuit);
        timer.loaded();
        iterations++;
        if (error) return finish(circuit, iterations, error);

        if (!(circuit->iteration_state & state_preordered)) {
            sparse_mna_preorder(matrix);
            if (int preorder_error = sparse_error(matrix))
                return finish(circuit, iterations, preorder_error);
            circuit->iteration_state |= state_preordered;
            timer.restart();
        }
        if ((circuit->mode & init_junction) || ((circuit->mode & init_tran) && iterations == 1))
            circuit->iteration_state |= state_reorder;

        if (circuit->iteration_state & state_reorder) {
            timer.before_ordering();
            sparse_set_real(matrix);
            sparse_load_gmin(matrix, circuit->diag_gmin);
            error = sparse_order_and_factor(matrix, circuit->pivot_rel_tol, circuit->pivot_abs_tol);
            timer.ordered();
            if (error) {
                report_singular(circuit);
                return finish(circuit, iterations, error);
            }
            circuit->iteration_state &= ~state_reorder;
        } else {
            sparse_set_real(matrix);
            sparse_load_gmin(matrix, circuit->diag_gmin);
            kept = steps.factors_kept(iterations) && solve_with_kept_factors(circuit);
            if (!kept) {
                error = sparse_factor(matrix);
                timer.factored();
                if (error == err_singular) {
                    // A zero pivot under the kept order: reload and choose a new order.
                    circuit->iteration_state |= state_reorder;
                    continue;
                }
                if (error) return finish(circuit, iterations, error);
            }
        }

        if (!kept) sparse_solve(matrix, circuit->rhs.data(), circuit->rhs.data(), nullptr, nullptr);
        timer.solved();
        clear_ground(circuit);
        unstamped_unknowns_clear(circuit, circuit->rhs);

        if (iterations > max_iterations) {
            error_text = "Too many iterations without convergence";
            if (!nonconvergence_cause.empty()) error_text += "; " + nonconvergence_cause;
            std::fputs("--> fail to converge\n", stderr);
            return finish(circuit, iterations, err_iteration_limit);
        }

        // A time point of a linear circuit is solved by its first solve: the next iteration
        // would stamp the same system. Of its load only the kinds that keep states are made,
        // which brings those (a capacitor's charge) to the solution.
        if (iterations == 1 && (circuit->mode & init_predict) && circuit->noncon == 0 &&
            loads_linearly(circuit)) {
            std::swap(circuit->rhs, circuit->rhs_old);
            set_init_state(circuit, init_float);
            timer.restart();
            error = circuit_state_load(circuit);
            timer.loaded();
            if (error) return finish(circuit, iterations, error);
            circuit->rhs = circuit->rhs_old;
            progress_count_note("--> converged: number of iteration = ", iterations);
            return finish(circuit, iterations, err_none);
        }

        if (steps.tracked()) {
            steps.record();
            if (kept && !steps.shrinking()) circuit->noncon = 1;
        }

        if (circuit->noncon == 0 && iterations != 1) {
            const int test = solution_convergence_test(circuit);
            // A device that refuses the solution (an expression it cannot evaluate there, a
            // model beyond its range) ends the iteration as a failed load does.
            if (test > 1) return finish(circuit, iterations, test);
            circuit->noncon = test;
        } else {
            circuit->noncon = 1;
        }

        switch (circuit->mode & init_mask) {
        case init_float:
            if ((circuit->mode & mode_dc) && (circuit->flags & circuit_had_nodeset)) {
                if (pass_pending) circuit->noncon = pass_pending;
                pass_pending = 0;
            }
            if (circuit->noncon == 0) {
                progress_count_note("--> converged: number of iteration = ", iterations);
                return finish(circuit, iterations, err_none);
            }
            break;
        case init_junction:
            set_init_state(circuit, init_fix);
            circuit->iteration_state |= state_reorder;
            break;
        case init_fix:
            if (circuit->noncon == 0) set_init_state(circuit, init_float);
            pass_pending = 1;
            break;
        case init_small_signal:
            set_init_state(circuit, init_float);
            break;
        case init_tran:
            if (iterations <= 1) circuit->iteration_state |= state_reorder;
            set_init_state(circuit, init_float);
            break;
        case init_predict:
            set_init_state(circuit, init_float);
            break;
        default:
            return finish(circuit, iterations, err_internal);
        }
        std::swap(circuit->rhs, circuit->rhs_old);
    }
}

int solution_convergence_test(CircuitRecord* circuit) {
    const int size = sparse_size(circuit->matrix);
    // A change within the smallest absolute tolerance passes whatever its node's type; only the
    // others need their node, which the walk down the node list then catches up with.
    const double least = smallest_absolute_tolerance(circuit);
    NodeRecord* node = circuit->nodes ? circuit->nodes->next : nullptr;
    int node_number = 1;
    for (int i = 1; i <= size; i++) {
        const double now = circuit->rhs[i];
        const double before = circuit->rhs_old[i];
        const double relative = circuit->reltol * std::max(std::fabs(now), std::fabs(before));
        const double change = std::fabs(now - before);
        if (change <= relative + least) continue;
        for (; node && node_number < i; node_number++)
            node = node->next;
        // Written so that a NaN counts as a change beyond any tolerance.
        if (!(change <= relative + absolute_tolerance(circuit, node))) {
            circuit->trouble_node = i;
            circuit->trouble_instance = nullptr;
            return 1;
        }
    }
    for (std::size_t i = 0; i < circuit->model_types.size(); i++) {
        const int type = circuit->model_types[i];
        DeviceTable* device = device_array[type];
        if (!device || !device->convergence_test || !circuit->models[type]) continue;
        if (int error = device->convergence_test(circuit->models[type], circuit)) {
            circuit->trouble_node = 0;
            return error;
        }
        // A device that has not converged vetoes the iteration.
        if (circuit->noncon) return 1;
    }
    return 0;
}

bool newton_failure_retryable(int result) {
    return result == err_iteration_limit || result == err_singular;
}

int dc_operating_point(CircuitRecord* circuit, int first_mode, int continue_mode,
                       int max_iterations) {
    // A device's own stop ends the operating point at once: stepping would only look for
    // another solution beyond it (a fitted model's spurious root past a contact, say).
    int result = err_internal; // with "noopiter" the direct attempt counts as failed
    // The last converged point (empty: none yet, the iteration starts from zero).
    const std::vector<double> start = circuit->rhs_old;
    circuit->mode = first_mode;
    if (!(circuit->flags & circuit_no_op_iter)) {
        progress_line("DC Operating Analysis ...\n");
        result = newton_iterate(circuit, max_iterations);
        if (result == err_none || !newton_failure_retryable(result)) return result;
    }

    if (circuit->num_gmin_steps > 1) {
        circuit->mode = first_mode;
        report(severity_note, "starting Gmin stepping");
        circuit->diag_gmin = circuit->gmin;
        for (int i = 0; i < circuit->num_gmin_steps; i++)
            circuit->diag_gmin *= 10.0;
        for (int i = 0; i <= circuit->num_gmin_steps; i++) {
            circuit->noncon = 1;
            result = newton_iterate(circuit, max_iterations);
            if (result != err_none) {
                circuit->diag_gmin = 0.0;
                if (!newton_failure_retryable(result)) return result;
                report(severity_warning, "Gmin step failed");
                break;
            }
            circuit->diag_gmin /= 10.0;
            circuit->mode = continue_mode;
            report(severity_note, "One successful Gmin step");
        }
        circuit->diag_gmin = 0.0;
        result = newton_iterate(circuit, max_iterations);
        if (result == err_none) {
            report(severity_note, "Gmin stepping completed");
            return err_none;
        }
        if (!newton_failure_retryable(result)) return result;
        report(severity_warning, "Gmin stepping failed");
    }

    // The last way, once the stepping has failed.
    auto continuation = [&] {
        return pseudo_transient_operating_point(circuit, first_mode, continue_mode, max_iterations,
                                                start, result);
    };
    if (circuit->num_src_steps <= 1) {
        if (result == err_internal) {
            // Nothing was tried: the options turned every way to the operating point off.
            error_text = "the options leave no way to the operating point: noopiter skips the "
                         "direct iteration, and gminsteps and srcsteps of 1 or less turn "
                         "stepping off";
            error_routine = nullptr;
            return err_param_value;
        }
        // With the stepping turned off the first failure stands.
        return circuit->num_gmin_steps > 1 ? continuation() : result;
    }
    // Stepping from the failed iterate would start past a pull-in or a runaway: start from the
    // last converged point.
    if (start.size() == circuit->rhs_old.size())
        circuit->rhs_old = start;
    else
        std::fill(circuit->rhs_old.begin(), circuit->rhs_old.end(), 0.0);
    circuit->mode = first_mode;
    report(severity_note, "starting source stepping");
    for (int i = 0; i <= circuit->num_src_steps; i++) {
        circuit->src_fact = static_cast<double>(i) / circuit->num_src_steps;
        result = newton_iterate(circuit, max_iterations);
        circuit->mode = continue_mode;
        if (result != err_none) {
            circuit->src_fact = 1.0;
            if (!newton_failure_retryable(result)) return result;
            report(severity_warning, "source stepping failed");
            return continuation();
        }
        report(severity_note, "One successful source step");
    }
    report(severity_note, "Source stepping completed");
    circuit->src_fact = 1.0;
    return err_none;
}
