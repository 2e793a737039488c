/*
 * Turns option settings into a task record, copies that record into the circuit and runs the
 * task's analyses, once or repeatedly under a parameter sweep. Option values travel one way:
 * options_set_param writes the task, copy_options moves it into the circuit when task_run starts,
 * and options_ask_param reads the circuit and its statistics. task_run then readies the matrix,
 * and for each sweep entry alternates run_jobs, which makes one pass over the jobs, with
 * advance_sweep, which picks the next value. Sweeps, measurements and probes are reached through
 * deck_extension_hooks, a shared table of function pointers. An analysis error is remembered while
 * the run goes on, whereas a failed hook or setup step ends it at once.
 */
#include "simulator/core/task_run.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "simulator/core/param_domain.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"

// Starts with every pointer null, so a hook has to be tested before it is called. The three sweep
// hooks are tested together by sweeps_runnable, and the code behind a non-null sweep entry relies
// on that test.
DeckExtensionHooks deck_extension_hooks{};

namespace {

// Options are given and reported in Celsius but held in kelvin in both the task and the circuit:
// 27 is stored as 300.15 and read back as 27.
constexpr double celsius_to_kelvin = 273.15;

constexpr int set_flag = param_set | param_flag;
constexpr int set_integer = param_set | param_integer;
constexpr int set_real = param_set | param_real;
constexpr int ask_integer = param_ask | param_integer;
constexpr int ask_real = param_ask | param_real;

// An absent hook counts as success, so a caller treats any nonzero result as a failure raised by
// the hook itself.
int call_hook(int (*hook)(CircuitRecord*), CircuitRecord* circuit) {
    return hook ? hook(circuit) : 0;
}

// Only the lowest bit of the integer decides: 1 and 3 set the option, 0 and 2 clear it. The other
// option bits are left as they were.
void set_option_flag(TaskRecord* task, int bit, const ParamValue* value) {
    if (value->integer & 1)
        task->option_flags |= bit;
    else
        task->option_flags &= ~bit;
}

// A relative tolerance or ratio: above zero, at most the whole.
constexpr ParamDomain fraction_above_zero = domain::of(domain::range(0.0, 1.0, true));
// An iteration limit starts at 1, while a step count may also be 0.
constexpr ParamDomain iteration_limit = domain::of(domain::range(1.0, domain::unbounded));
constexpr ParamDomain step_count = domain::of(domain::range(0.0, domain::unbounded));
// The integration rules go up to the sixth order.
constexpr ParamDomain integration_order = domain::of(domain::range(1.0, 6.0));

}  // namespace

// The number in each row is the id that the switches in options_set_param and options_ask_param
// test, so a new option needs a row here and a case there with the same id. Two names may share an
// id: itl6 and srcsteps both reach case 36. Rows with id 0 have no case in either switch, and both
// functions answer that id with -1. The domain at the end of a row is not checked again by the
// setter's cases.
ParamEntry options_params[] = {
    {"noopiter", 39, set_flag, "Go directly to gmin stepping"},
    {"gmin", 1, set_real, "Minimum conductance", domain::non_negative},
    {"reltol", 2, set_real, "Relative error tolerence", fraction_above_zero},
    {"abstol", 3, set_real, "Absolute error tolerence", domain::positive},
    {"vntol", 4, set_real, "Voltage error tolerence", domain::positive},
    {"trtol", 5, set_real, "Truncation error overestimation factor", domain::positive},
    {"chgtol", 6, set_real, "Charge error tolerence", domain::positive},
    {"pivtol", 7, set_real, "Minimum acceptable pivot", domain::non_negative},
    {"pivrel", 8, set_real, "Minimum acceptable ratio of pivot", fraction_above_zero},
    {"tnom", 9, set_real | param_ask, "Nominal temperature", domain::celsius},
    {"temp", 33, set_real | param_ask, "Operating temperature", domain::celsius},
    {"itl1", 10, set_integer, "DC iteration limit", iteration_limit},
    {"itl2", 11, set_integer, "DC transfer curve iteration limit", iteration_limit},
    {"itl3", 12, param_integer, "Lower transient iteration limit"},
    {"itl4", 13, set_integer, "Upper transient iteration limit", iteration_limit},
    {"itl5", 14, param_integer, "Total transient iteration limit"},
    {"itl6", 36, set_integer, "number of source steps", step_count},
    {"srcsteps", 36, set_integer, "number of source steps", step_count},
    {"gminsteps", 37, set_integer, "number of Gmin steps", step_count},
    {"acct", 0, param_flag, "Print accounting"},
    {"list", 0, param_flag, "Print a listing"},
    {"nomod", 0, param_flag, "Don't print a model summary"},
    {"nopage", 0, param_flag, "Don't insert page breaks"},
    {"node", 0, param_flag, "Print a node connection summary"},
    {"opts", 0, param_flag, "Print a list of the options"},
    {"oldlimit", 34, set_flag, "use old-style MOSfet limiting"},
    {"numdgt", 0, param_integer, "Set number of digits printed"},
    {"cptime", 0, param_real, "Total cpu time in seconds"},
    {"limtim", 0, param_integer, "Time to reserve for output"},
    {"limpts", 0, param_integer, "Maximum points per analysis"},
    {"lvlcod", 0, param_integer, "Generate machine code"},
    {"lvltim", 0, param_integer, "Type of timestep control"},
    {"method", 42, param_set | param_string, "Integration method"},
    {"maxord", 20, set_integer, "Maximum integration order", integration_order},
    {"defl", 15, set_real, "Default MOSfet length", domain::positive},
    {"defw", 16, set_real, "Default MOSfet width", domain::positive},
    {"minbreak", 38, set_real, "Minimum time between breakpoints", domain::any},
    {"defad", 17, set_real, "Default MOSfet area of drain", domain::non_negative},
    {"defas", 18, set_real, "Default MOSfet area of source", domain::non_negative},
    {"bypass", 19, set_integer, "Allow bypass of unchanging elements", domain::any},
    {"totiter", 21, ask_integer, "Total iterations"},
    {"traniter", 22, ask_integer, "Transient iterations"},
    {"equations", 40, ask_integer, "Circuit Equations"},
    {"tranpoints", 23, ask_integer, "Transient timepoints"},
    {"accept", 24, ask_integer, "Accepted timepoints"},
    {"rejected", 25, ask_integer, "Rejected timepoints"},
    {"time", 26, ask_real, "Total Analysis Time"},
    {"trantime", 27, ask_real, "Transient time"},
    {"reordertime", 41, ask_real, "matrix reordering time"},
    {"lutime", 29, ask_real, "L-U decomposition time"},
    {"solvetime", 30, ask_real, "Matrix solve time"},
    {"tranlutime", 31, ask_real, "transient L-U decomp time"},
    {"transolvetime", 32, ask_real, "Transient solve time"},
    {"trancuriters", 35, ask_integer, "Transient iters per point"},
    {"loadtime", 28, ask_real, "Load time"},
    {"trytocompact", 43, set_flag, "Try compaction for LTRA lines"},
    {"badmos3", 44, set_flag, "use old mos3 model (discontinuous with respect to kappa)"},
    {"keepopinfo", 45, set_flag, "Record operating point for each small-signal analysis"},
    {"tdtol", 101, set_real, "translation displcement error tolerence", domain::positive},
    {"adtol", 102, set_real, "angular displcement error tolerence", domain::positive},
    {"tvtol", 103, set_real, "translation velocity error tolerence", domain::positive},
    {"avtol", 104, set_real, "angular velocity error tolerence", domain::positive},
};
const int options_param_count = static_cast<int>(std::size(options_params));

// Changes the task only; the circuit sees the new value when task_run next copies the options.
// Returns err_none when the id is known, -1 for an unknown id or a null argument, and err_method
// for an integration method it does not recognise.
int options_set_param(CircuitRecord* circuit, JobHeader* job, int id, ParamValue* value) {
    (void)circuit;
    // The cast is unchecked, so the header passed in must belong to a TaskRecord. A null job stays
    // null through it, which is why the test can follow.
    auto* task = static_cast<TaskRecord*>(job);
    if (!task || !value) return -1;
    switch (id) {
    case 39: set_option_flag(task, option_noopiter, value); break;
    case 1: task->gmin = value->real; break;
    case 2: task->reltol = value->real; break;
    case 3: task->abstol = value->real; break;
    case 4: task->volt_tol = value->real; break;
    case 5: task->trtol = value->real; break;
    case 6: task->chgtol = value->real; break;
    case 7: task->pivot_abs_tol = value->real; break;
    case 8: task->pivot_rel_tol = value->real; break;
    case 9: task->nominal_temp = value->real + celsius_to_kelvin; break;
    case 33: task->temp = value->real + celsius_to_kelvin; break;
    case 10: task->dc_max_iter = value->integer; break;
    case 11: task->dc_trcv_max_iter = value->integer; break;
    // The ids of itl3 and itl5 are accepted and change nothing, so setting them gives err_none
    // rather than the -1 of an unknown id.
    case 12:
    case 14: break;
    case 13: task->tran_max_iter = value->integer; break;
    case 36: task->num_src_steps = value->integer; break;
    case 37: task->num_gmin_steps = value->integer; break;
    case 34: set_option_flag(task, option_oldlimit, value); break;
    case 42:
        // Four characters are compared for the first method, so "trap" and "trapezoidal" both
        // select 1, but "gear" must match exactly: "gear2" gives err_method. Case matters, and a
        // refused or null string leaves the previous method in place.
        if (value->string && std::strncmp(value->string, "trap", 4) == 0)
            task->method = 1;
        else if (value->string && std::strcmp(value->string, "gear") == 0)
            task->method = 2;
        else
            return err_method;
        break;
    case 20: task->max_order = value->integer; break;
    case 15: task->default_mos_l = value->real; break;
    case 16: task->default_mos_w = value->real; break;
    case 38: task->min_break = value->real; break;
    case 17: task->default_mos_ad = value->real; break;
    case 18: task->default_mos_as = value->real; break;
    case 19: task->bypass = value->integer; break;
    case 43: set_option_flag(task, option_trytocompact, value); break;
    case 44: set_option_flag(task, option_badmos3, value); break;
    case 45: set_option_flag(task, option_keepopinfo, value); break;
    case 101: task->tdtol = value->real; break;
    case 102: task->adtol = value->real; break;
    case 103: task->tvtol = value->real; break;
    case 104: task->avtol = value->real; break;
    default: return -1;
    }
    return err_none;
}

// Reads the circuit, not the task, so a temperature set since the last task_run is not yet
// reported here. An id without a case returns -1 and leaves the value untouched.
int options_ask_param(CircuitRecord* circuit, JobHeader* job, int id, ParamValue* value) {
    (void)job;
    if (!circuit || !value) return -1;
    const StatsRecord& stats = *circuit->stats;
    switch (id) {
    case 9: value->real = circuit->nominal_temp - celsius_to_kelvin; break;
    case 33: value->real = circuit->temp - celsius_to_kelvin; break;
    case 21: value->integer = stats.total_iterations; break;
    case 22: value->integer = stats.tran_iterations; break;
    case 40: value->integer = circuit->max_eq_num; break;
    case 23: value->integer = stats.tran_points; break;
    case 24: value->integer = stats.accepted; break;
    case 25: value->integer = stats.rejected; break;
    case 26: value->real = stats.total_time; break;
    case 27: value->real = stats.tran_time; break;
    case 41: value->real = stats.reorder_time; break;
    case 29: value->real = stats.decomp_time; break;
    case 30: value->real = stats.solve_time; break;
    case 31: value->real = stats.tran_decomp_time; break;
    case 32: value->real = stats.tran_solve_time; break;
    // Iterations counted since old_iterations was last recorded: a total of 120 with 100 recorded
    // gives 20.
    case 35: value->integer = stats.total_iterations - stats.old_iterations; break;
    case 28: value->real = stats.load_time; break;
    default: return -1;
    }
    return err_none;
}

namespace {

// Overwrites the circuit's settings with the task's at the start of each run, so a change made
// directly to one of these circuit fields does not survive the next task_run. A new option that
// the analyses read from the circuit needs a line here as well as its case in the setter.
void copy_options(CircuitRecord* circuit, const TaskRecord* task) {
    circuit->temp = task->temp;
    circuit->nominal_temp = task->nominal_temp;
    circuit->max_order = task->max_order;
    circuit->method = task->method;
    circuit->bypass = task->bypass;
    circuit->dc_max_iter = task->dc_max_iter;
    circuit->dc_trcv_max_iter = task->dc_trcv_max_iter;
    circuit->tran_max_iter = task->tran_max_iter;
    circuit->num_src_steps = task->num_src_steps;
    circuit->num_gmin_steps = task->num_gmin_steps;
    circuit->min_break = task->min_break;
    circuit->abstol = task->abstol;
    circuit->pivot_abs_tol = task->pivot_abs_tol;
    circuit->pivot_rel_tol = task->pivot_rel_tol;
    circuit->reltol = task->reltol;
    circuit->chgtol = task->chgtol;
    circuit->volt_tol = task->volt_tol;
    circuit->gmin = task->gmin;
    circuit->delmin = task->delmin;
    circuit->trtol = task->trtol;
    circuit->default_mos_l = task->default_mos_l;
    circuit->default_mos_w = task->default_mos_w;
    circuit->default_mos_ad = task->default_mos_ad;
    circuit->default_mos_as = task->default_mos_as;
    // The task keeps its options in one word and the circuit spreads them over two with bit names
    // of its own, so each bit is carried over singly. Clearing matters as much as setting: an
    // option turned off since the last run must not stay on in the circuit, and unrelated circuit
    // flags must survive.
    auto copy_bit = [](int& target, int target_bit, int source, int source_bit) {
        if (source & source_bit)
            target |= target_bit;
        else
            target &= ~target_bit;
    };
    copy_bit(circuit->flags, circuit_fix_limit, task->option_flags, option_oldlimit);
    copy_bit(circuit->flags, circuit_no_op_iter, task->option_flags, option_noopiter);
    copy_bit(circuit->flags2, circuit_try_to_compact, task->option_flags, option_trytocompact);
    copy_bit(circuit->flags2, circuit_bad_mos3, task->option_flags, option_badmos3);
    copy_bit(circuit->flags2, circuit_keep_op_info, task->option_flags, option_keepopinfo);
    // Drops the node and instance noted by an earlier run, so that they are not taken for this
    // one's.
    circuit->trouble_node = 0;
    circuit->trouble_instance = nullptr;
    circuit->tdtol = task->tdtol;
    circuit->adtol = task->adtol;
    circuit->tvtol = task->tvtol;
    circuit->avtol = task->avtol;
}

// One run of every job in analysis order; `result` takes the last error met, and keeps an
// earlier pass's when this one has none: a sweep point that failed fails the run. False when a
// deck-extension step failed, which ends the task run with 1.
bool run_jobs(CircuitRecord* circuit, int reset, TaskRecord* task, bool& first_pass_done,
              int& result) {
    // Types form the outer loop, so the order of the job list matters only within a type: jobs of
    // types 2, 1, 2 run as the type 1 job, then both of type 2 in list order. A job whose type has
    // no analysis record is skipped without an error.
    for (int type = 0; type < analysis_type_count; type++) {
        AnalysisRecord* analysis = analysis_array[type];
        for (JobHeader* job = task->jobs; job; job = job->next) {
            if (job->type != type || !analysis) continue;
            circuit->cur_job = job;
            // The flag belongs to task_run, which clears it for each sweep entry, so these hooks
            // run once per entry, before its first job and with cur_job already set. Later passes
            // of the same entry skip them.
            if (!first_pass_done) {
                if (call_hook(deck_extension_hooks.measure_prepare, circuit)) return false;
                if (call_hook(deck_extension_hooks.let_save_vectors, circuit)) return false;
                first_pass_done = true;
            }
            // Both vectors are zeroed for each job, so none starts from the solution the previous
            // job or sweep point left behind.
            std::fill(circuit->rhs.begin(), circuit->rhs.end(), 0.0);
            std::fill(circuit->rhs_old.begin(), circuit->rhs_old.end(), 0.0);
            int error = err_none;
            if (analysis->init) error = analysis->init(circuit, job);
            // The transient's init sets the mode its initial conditions depend on, so they
            // come after it.
            if (!error && analysis->init_conditions) error = circuit_initial_conditions(circuit);
            // Each step runs only if the ones before it succeeded, but an error ends this job
            // alone; the loop carries on with the next.
            if (!error && analysis->run) error = analysis->run(circuit, reset);
            if (error) result = error;
        }
    }
    return true;
}

// All three are needed to walk a sweep. If one is missing, task_run ignores the circuit's sweep
// list and runs the jobs as if there were none.
bool sweeps_runnable() {
    return deck_extension_hooks.st_start && deck_extension_hooks.st_next &&
           deck_extension_hooks.st_advance;
}

int set_sweep_value(CircuitRecord* circuit, SweepEntry* entry) {
    return deck_extension_hooks.st_set_value ? deck_extension_hooks.st_set_value(circuit, entry)
                                             : err_none;
}

// Sets the sweep's present value: 0, or the code of a refused value after the message (the
// domain check's refusal stays in error_text as the run's cause).
int sweep_value_refused(CircuitRecord* circuit, SweepEntry* entry) {
    const int error = set_sweep_value(circuit, entry);
    if (!error) return 0;
    std::fputs("error: failed to set the value of the sweep parameter\n", stderr);
    // When the refusal left a text, its own code is returned to go with it; with no text the code
    // becomes plain 1.
    return error_text.empty() ? 1 : error;
}

int add_probe_point(CircuitRecord* circuit, const char* label, double value) {
    return deck_extension_hooks.probe_point_add
               ? deck_extension_hooks.probe_point_add(circuit, label, value)
               : err_none;
}

// What task_run does after a pass: run the jobs again for the same entry, leave the pass loop, or
// return the error.
enum class Advance { another_pass, last_pass, failed };

// Moves the sweep (or the ".modif" runs) on after a pass; `error` takes a pass error to return.
Advance advance_sweep(CircuitRecord* circuit, SweepEntry* entry, const char* label, int& error) {
    if (entry) {
        // Nonzero means the entry has no further value. A sweep of three values thus makes three
        // passes: task_run sets the first, two advances set the second and third, and the third
        // advance ends here.
        if (deck_extension_hooks.st_advance(circuit)) {
            // A value from before the sweep that is refused back leaves the last one in place.
            if (set_sweep_value(circuit, entry)) error_text.clear();
            return Advance::last_pass;
        }
        if ((error = sweep_value_refused(circuit, entry))) return Advance::failed;
        // The circuit is set up again only once the new value is in place, so that the next pass
        // is built from it; the probe point is recorded last, when both have succeeded.
        if ((error = circuit_setup_again(circuit))) return Advance::failed;
        const double value =
            deck_extension_hooks.st_value ? deck_extension_hooks.st_value(entry) : 0.0;
        if (add_probe_point(circuit, label, value)) {
            error = 1;
            return Advance::failed;
        }
        return Advance::another_pass;
    }
    // Reached only without a sweep entry, since the branch above returns on every path. The
    // advance hook runs after each pass, the last included, and modif_next_run then decides
    // whether another follows.
    if (circuit->modif) {
        if ((error = call_hook(deck_extension_hooks.modif_advance, circuit)))
            return Advance::failed;
        if (deck_extension_hooks.modif_next_run && deck_extension_hooks.modif_next_run())
            return Advance::another_pass;
    }
    return Advance::last_pass;
}

}  // namespace

// Returns err_none when all went well, the last analysis error if some job failed but the run
// finished, and otherwise the code that ended it early, which is 1 for most hook failures.
int task_run(CircuitRecord* circuit, int reset, TaskRecord* task) {
    if (!circuit || !task) return err_bad_param;
    copy_options(circuit, task);
    // A reset rebuilds the circuit from time zero, with temperatures computed after setup. Without
    // one, the run continues on the matrix an earlier run left, and the check below turns away a
    // circuit that has none.
    if (reset) {
        circuit->delta = 0.0;
        circuit->current_analysis = 0;
        circuit->time = 0.0;
        if (int error = circuit_unsetup(circuit)) return error;
        if (int error = circuit_setup(circuit)) return error;
        if (int error = circuit_temperature(circuit)) return error;
    }
    if (!circuit->matrix) return err_no_change;
    if (int error = call_hook(deck_extension_hooks.modif_prepare, circuit)) return error;

    // With no sweep the entry is null, and the do loop still makes one round, so the jobs run at
    // least one pass.
    SweepEntry* entry = sweeps_runnable() ? circuit->st_head : nullptr;
    int result = err_none;
    do {
        bool first_pass_done = false;
        const char* label = nullptr;
        if (entry) {
            circuit->st_current = entry;
            double start = 0.0;
            // Supplies the label and the first value. The label is kept for the whole entry,
            // because advance_sweep records each later point under it.
            if (deck_extension_hooks.st_start(circuit, entry, &label, &start)) return 1;
            if (int error = sweep_value_refused(circuit, entry)) return error;
            if (int error = circuit_setup_again(circuit)) return error;
            if (add_probe_point(circuit, label, start)) return 1;
        }
        for (;;) {
            // Only the passes themselves are timed and added up over all points; moving the sweep
            // on and evaluating results are not counted.
            const double start = front_end_seconds();
            if (!run_jobs(circuit, reset, task, first_pass_done, result)) return 1;
            circuit->stats->total_time += front_end_seconds() - start;
            int error = err_none;
            // The sweep moves on before the hooks below run, so while they handle the finished
            // pass the circuit already carries the next value and its probe point. A failed
            // advance returns before that pass is evaluated.
            const Advance advance = advance_sweep(circuit, entry, label, error);
            if (advance == Advance::failed) return error;
            for (auto hook :
                 {deck_extension_hooks.let_evaluate, deck_extension_hooks.probe_collect,
                  deck_extension_hooks.measure_evaluate, deck_extension_hooks.measure_report})
                if (call_hook(hook, circuit)) return 1;
            if (advance == Advance::last_pass) break;
        }
        // Written once per entry, after its last pass, and only if the circuit has probes. A null
        // raw_binary counts as 0.
        if (circuit->probe_head && deck_extension_hooks.probe_write)
            deck_extension_hooks.probe_write(
                circuit, deck_extension_hooks.raw_binary ? *deck_extension_hooks.raw_binary : 0);
        entry = entry ? deck_extension_hooks.st_next(entry) : nullptr;
    } while (entry);
    // The result spans all entries, so an error in the first is still returned when later ones
    // succeed.
    return result;
}

// Lets code outside this unit run the same hook that run_jobs calls before the first job; gives 0
// when none is installed.
int let_save_vectors(CircuitRecord* circuit) {
    return call_hook(deck_extension_hooks.let_save_vectors, circuit);
}

// Does nothing without a hook. Unlike task_run, it does not look at probe_head first, and the
// caller chooses the format.
void probe_write(CircuitRecord* circuit, int binary) {
    if (deck_extension_hooks.probe_write) deck_extension_hooks.probe_write(circuit, binary);
}
