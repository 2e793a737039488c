/*
 * Steps the circuit through time from an operating point, writing accepted points to a plot.
 * Parameters are collected in the job, checked together and copied to the circuit by tran_init,
 * which must run before tran_analysis. The run then alternates between advancing, which retries
 * with smaller steps until a point converges and passes the truncation test, and accepting, which
 * records the point and decides whether to finish or pause. Time, step sizes, breakpoints and
 * state history live in the circuit and the open plot in the job, so a later call can continue
 * where an earlier one stopped.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "simulator/core/integration.h"
#include "simulator/core/newton.h"
#include "simulator/core/passes.h"
#include "simulator/core/progress.h"
#include "simulator/core/sim_interface.h"

namespace {

// Outlives a single call of the analysis, which is why the plot handle is kept here: a resumed run
// appends to the same plot. A null handle means no plot is open.
struct TranJob : JobHeader {
    // A plot still open (a paused or failed run) ends with its job.
    ~TranJob() override {
        if (plot && sim_front_end) sim_front_end->end_plot(plot);
    }
    double final_time = 0.0; // "tstop", s
    double step = 0.0;       // "tstep", s
    double max_step = 0.0;   // "tmax", s; 0 when not given
    double init_time = 0.0;  // "tstart", s
    int mode = 0;            // only mode_uic
    void* plot = nullptr;
};

// Numbered from 1 in the order of the rows in tran_params, because tran_set_param finds the
// keyword for its messages at index id - 1.
enum TranParamId : int {
    tran_tstart = 1,
    tran_tstop = 2,
    tran_tstep = 3,
    tran_tmax = 4,
    tran_uic = 5,
};

ParamEntry tran_params[] = {
    {"tstart", tran_tstart, param_real | param_set, "starting time"},
    {"tstop", tran_tstop, param_real | param_set, "ending time"},
    {"tstep", tran_tstep, param_real | param_set, "time step"},
    {"tmax", tran_tmax, param_real | param_set, "maximum time step"},
    {"uic", tran_uic, param_flag | param_set, "use initial conditions"},
};

// Formats twice: the first pass only measures, the second writes. The extra byte passed to the
// second is the string's own terminator. A formatting error gives a negative length and so an
// empty string.
template <class... Values> std::string format_text(const char* pattern, Values... values) {
    const int length = std::snprintf(nullptr, 0, pattern, values...);
    std::string text(static_cast<size_t>(std::max(length, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, values...);
    return text;
}

// Times that would make the stepping meaningless or endless are refused with 11 and a message.
int refuse(std::string message) {
    error_text = std::move(message);
    return err_param_value;
}

// Finiteness is tested first because a NaN would slip through both comparisons. Zero passes unless
// `positive` is set, as tmax and tstep may be zero.
int check_time(const char* keyword, double value, bool positive) {
    if (!std::isfinite(value))
        return refuse(format_text("TRAN: %s = %g is not a finite number", keyword, value));
    if (positive && value <= 0.0)
        return refuse(format_text("TRAN: %s = %g must be greater than 0", keyword, value));
    if (value < 0.0)
        return refuse(format_text("TRAN: %s = %g must not be negative", keyword, value));
    return err_none;
}

// Checks each value alone. Parameters can arrive in any order, so comparing tstart with tstop is
// left to tran_init. A refused value leaves the field as it was.
int tran_set_param(CircuitRecord*, JobHeader* job_header, int id, ParamValue* value) {
    auto* job = static_cast<TranJob*>(job_header);
    double* field = nullptr;
    switch (id) {
    case tran_tstart:
        field = &job->init_time;
        break;
    case tran_tstop:
        field = &job->final_time;
        break;
    case tran_tstep:
        field = &job->step;
        break;
    case tran_tmax:
        field = &job->max_step;
        break;
    case tran_uic:
        // A zero does not clear the bit; once set, it stays for the life of the job.
        if (value->integer) job->mode |= mode_uic;
        return err_none;
    default:
        return err_bad_param;
    }
    if (int error = check_time(tran_params[id - 1].keyword, value->real, id == tran_tstop))
        return error;
    *field = value->real;
    return err_none;
}

int tran_ask_param(CircuitRecord*, JobHeader* job_header, int id, ParamValue* value) {
    auto* job = static_cast<TranJob*>(job_header);
    switch (id) {
    case tran_tstart:
        value->real = job->init_time;
        return err_none;
    case tran_tstop:
        value->real = job->final_time;
        return err_none;
    case tran_tstep:
        value->real = job->step;
        return err_none;
    case tran_tmax:
        value->real = job->max_step;
        return err_none;
    case tran_uic:
        value->integer = job->mode & mode_uic ? 1 : 0;
        return err_none;
    default:
        return err_bad_param;
    }
}

// Repeats the single checks because a parameter that was never set has not passed through
// tran_set_param: a missing tstop is still 0 and is refused here. The circuit is written only
// after every check has passed.
int tran_init(CircuitRecord* circuit, JobHeader* job_header) {
    auto* job = static_cast<TranJob*>(job_header);
    if (int error = check_time("tstop", job->final_time, true)) return error;
    if (int error = check_time("tstep", job->step, false)) return error;
    if (int error = check_time("tmax", job->max_step, false)) return error;
    if (int error = check_time("tstart", job->init_time, false)) return error;
    if (job->init_time >= job->final_time)
        return refuse(format_text("TRAN: tstart = %g must be less than tstop = %g", job->init_time,
                                  job->final_time));
    // The stepping keeps order + 2 past states; fewer than three would be read out of range.
    if (circuit->max_order < 1)
        return refuse(
            format_text("TRAN: maximum integration order %d is below 1", circuit->max_order));

    circuit->final_time = job->final_time;
    circuit->step = job->step;
    circuit->init_time = job->init_time;
    circuit->max_step = job->max_step;
    // Without tmax the limit is a fiftieth of the written span, or tstep if that is smaller and
    // not zero. With tstart 0, tstop 1e-3 and tstep 1e-5 the candidates are 2e-5 and 1e-5, so
    // max_step becomes 1e-5 and delmin 1e-14.
    if (circuit->max_step == 0.0) {
        circuit->max_step = (circuit->final_time - circuit->init_time) / 50.0;
        if (circuit->step > 0.0 && circuit->step < circuit->max_step)
            circuit->max_step = circuit->step;
    }
    circuit->delmin = 1e-9 * circuit->max_step;
    circuit->mode = job->mode;
    return err_none;
}

// Converting a double outside the range of int is undefined, so large values are capped. The
// negated test also sends NaN to 0.
int clamp_to_int(double value) {
    if (!(value > 0.0)) return 0;
    return value >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

// One call of the analysis: the locals that do not survive a pause.
class TranRun {
public:
    // Takes the initial-condition bit out of the circuit's mode now, since the mode is reassigned
    // many times during the run and each assignment has to put the bit back.
    TranRun(CircuitRecord* circuit, TranJob* job)
        : c_(circuit), job_(job), stats_(*circuit->stats), uic_(circuit->mode & mode_uic) {}

    // An empty result means keep stepping; any value ends the call and is returned. A fresh run
    // first accepts the operating point as the point at time 0, whereas a resumed one goes
    // straight to the next step.
    int run(int reset) {
        // Only a paused or failed transient continues; one that finished, or a `time` moved by
        // another analysis, starts over.
        const bool resume = !reset && c_->time != 0.0 && c_->current_analysis == 8;
        c_->current_analysis = 8;
        std::optional<int> result;
        if (resume) {
            // Statistics are measured per call, so a resumed call takes new starting readings and
            // the time spent paused is not counted.
            start_readings();
            if (!(c_->min_break > 0.0)) c_->min_break = c_->max_step * 5e-5;
            first_step_ = false;
            list_base_ = std::max(c_->step, c_->max_step);
            c_->mode = mode_tran | init_predict | uic_;
        } else {
            if (int error = fresh_start()) return error;
            result = accept();
        }
        while (!result) {
            result = advance();
            if (!result) result = accept();
        }
        return *result;
    }

private:
    int fresh_start() {
        // For tstop 1e-3 with tstep and max_step of 1e-5 this is min(2e-5, 1e-5, 1e-5) / 10 =
        // 1e-6; choose_step shortens it again for the first step.
        const double first_delta = std::min({c_->final_time / 50.0, c_->step, c_->max_step}) / 10.0;

        list_base_ = std::max(c_->step, c_->max_step);
        c_->time_points.clear();
        c_->size_incr = 10;
        c_->time_index = -1;
        // An estimate of the number of points, rounded to nearest: 1e-3 / 1e-5 + 0.5 gives 100.
        // The list itself is allocated only when the circuit has an LTRA model, and an empty list
        // turns recording off.
        c_->time_list_size = clamp_to_int(c_->final_time / list_base_ + 0.5);
        const int lossy_line = device_type_index("LTRA");
        if (lossy_line >= 0 && c_->models[lossy_line])
            c_->time_points.assign(static_cast<size_t>(c_->time_list_size), 0.0);

        state_history_make(c_);
        // Both ends of the run are breakpoints. The one at 0 makes the first step take the
        // cautious branch of choose_step, and the one at the stop time makes a step land on it.
        c_->breaks = {0.0, c_->final_time};
        c_->break_size = 2;
        // A negative (or NaN) "minbreak" would never let the last point count as the stop time.
        if (!(c_->min_break > 0.0)) c_->min_break = c_->max_step * 5e-5;

        int count = 0;
        std::vector<Uid> names;
        std::vector<int> types;
        if (int error = node_name_list(c_, &count, &names, &types)) return error;
        Uid time_name = nullptr;
        if (int error = sim_front_end->new_uid(c_, &time_name, nullptr, "time", uid_other, nullptr))
            return error;
        // A run that starts over may find the plot of an unfinished one still open; it is closed
        // before the handle is replaced.
        if (job_->plot) sim_front_end->end_plot(job_->plot);
        job_->plot = nullptr;
        if (int error =
                sim_front_end->begin_plot(c_, job_, job_->name, time_name, param_real, 1, count,
                                          names.data(), param_real, types.data(), &job_->plot))
            return error;

        c_->time = 0.0;
        c_->delta = 0.0;
        c_->break_flag = 1;
        first_step_ = true;
        if (int error = dc_operating_point(c_, mode_tranop | init_junction | uic_,
                                           mode_tranop | init_float | uic_, c_->dc_max_iter)) {
            // Nothing can resume a transient without its operating point: its plot ends now,
            // while the raw file is still open, as a whole header without points.
            sim_front_end->end_plot(job_->plot);
            job_->plot = nullptr;
            return error;
        }

        stats_.tran_points++;
        c_->order = 1;
        // No step has been taken yet, so the step history is filled with the largest step in place
        // of real ones.
        c_->delta_old.fill(c_->max_step);
        c_->delta = first_delta;
        c_->mode = mode_tran | init_tran | uic_;
        c_->save_delta = c_->final_time / 50.0;
        c_->ag[0] = c_->ag[1] = 0.0;
        // Gives the history a past equal to the operating point before the first rotation in
        // choose_step.
        c_->states[1] = c_->states[0];
        start_readings();
        return err_none;
    }

    void start_readings() {
        start_seconds_ = front_end_seconds();
        start_iterations_ = stats_.total_iterations;
        start_decomp_ = stats_.decomp_time;
        start_solve_ = stats_.solve_time;
    }

    // Adds what this call used to the transient totals and sets the marker that run tests: 8
    // leaves the analysis resumable, 0 makes the next call start over. Call it once per run, after
    // start_readings, or the usage is counted wrongly.
    int finish(int result, int analysis) {
        stats_.tran_time += front_end_seconds() - start_seconds_;
        stats_.tran_iterations += stats_.total_iterations - start_iterations_;
        stats_.tran_decomp_time += stats_.decomp_time - start_decomp_;
        stats_.tran_solve_time += stats_.solve_time - start_solve_;
        c_->current_analysis = analysis;
        return result;
    }

    void record_time_point() {
        if (c_->time_points.empty()) return;
        c_->time_index++;
        if (c_->time_index >= c_->time_list_size) {
            // Grows by the estimated number of points still to come, but by at least size_incr,
            // which itself rises by 1.4 each time: 10, 14, 19. This keeps reallocations rare when
            // steps turn out much shorter than estimated.
            int grow = clamp_to_int((c_->final_time - c_->time) / list_base_ + 0.5);
            grow = std::max(grow, c_->size_incr);
            c_->size_incr = clamp_to_int(c_->size_incr * 1.4);
            c_->time_list_size += grow;
            c_->time_points.resize(static_cast<size_t>(c_->time_list_size), 0.0);
        }
        c_->time_points[static_cast<size_t>(c_->time_index)] = c_->time;
    }

    void write_point() {
        output_data_point(job_->plot, c_, c_->time);
        last_written_ = c_->time;
        written_any_ = true;
    }

    // Takes the point at the current time as final. It returns a value when the run ends, pauses
    // or fails, and nothing when stepping should go on.
    std::optional<int> accept() {
        record_time_point();
        const int error = circuit_accept(c_);
        // A breakpoint equal to the current time is kept, because choose_step recognizes it there
        // and restarts with a small step.
        if (!c_->breaks.empty() && c_->breaks[0] < c_->time) drop_first_breakpoint(c_);
        stats_.accepted++;
        c_->break_flag = 0;
        if (error) return finish(error, 8);

        bool written_now = false;
        // Points before tstart are computed but not written. Later ones are thinned to at least
        // tstep apart; with tstep 0 each accepted point passes. The first eligible point of each
        // call is written regardless of spacing.
        if (c_->time >= c_->init_time && (!written_any_ || c_->time - last_written_ >= c_->step)) {
            write_point();
            written_now = true;
        }
        stats_.old_iterations = stats_.total_iterations;
        // Rounding can leave the last time slightly off tstop, so a distance below min_break
        // counts as arrival. The final point is written even if the spacing rule just skipped it.
        if (std::fabs(c_->time - c_->final_time) < c_->min_break) {
            if (!written_now) write_point();
            sim_front_end->end_plot(job_->plot);
            job_->plot = nullptr;
            return finish(err_none, 0);
        }
        if (sim_front_end->pause_test && sim_front_end->pause_test()) return finish(err_pause, 8);
        return std::nullopt;
    }

    // Runs once per time point, before any attempt; retries must not repeat it, or the histories
    // would shift again.
    void choose_step() {
        c_->delta = std::min(c_->delta, c_->max_step);
        const double first_break = c_->breaks[0];
        if (c_->time == first_break || first_break - c_->time <= c_->delmin) {
            c_->order = 1;
            const double gap = c_->breaks[1] - first_break;
            // Leaving a breakpoint, the step is at most a tenth of the gap to the next one and of
            // the step in use before it. On the first step 1e-6 meets 0.1 * 2e-5 = 2e-6, stays
            // 1e-6, and is then divided to 1e-7.
            c_->delta = std::min(c_->delta, 0.1 * std::min(c_->save_delta, gap));
            if (first_step_) c_->delta /= 10.0;
            c_->delta = std::max(c_->delta, 2.0 * c_->delmin);
        } else if (c_->time + c_->delta >= first_break) {
            // The step is cut to land on the breakpoint. The uncut length is remembered so that
            // the step after it is scaled from the real pace and not from the shortened remainder.
            c_->save_delta = c_->delta;
            c_->delta = first_break - c_->time;
            c_->break_flag = 1;
        }
        std::copy_backward(c_->delta_old.begin(), c_->delta_old.end() - 1, c_->delta_old.end());
        c_->delta_old[0] = c_->delta;
        // Rotates the oldest kept vector to the front to be overwritten, and the last accepted
        // state to index 1. With max_order 2, four vectors s0 s1 s2 s3 become s3 s0 s1 s2.
        const int kept = std::min(c_->max_order + 2, static_cast<int>(c_->states.size()));
        std::rotate(c_->states.begin(), c_->states.begin() + (kept - 1), c_->states.begin() + kept);
    }

    // Time is moved back by the step just tried, so this has to happen before delta is replaced.
    void reject(double new_delta) {
        std::printf("==== Smaller time step ====\n");
        c_->time -= c_->delta;
        stats_.rejected++;
        c_->delta = new_delta;
    }

    // Attempts the next time point until it converges and passes the truncation test.
    std::optional<int> advance() {
        choose_step();
        for (;;) {
            const double attempted = c_->delta;
            c_->time += c_->delta;
            c_->delta_old[0] = c_->delta;
            int error = integration_coefficients(c_);
            if (!error) error = predict_solution(c_);
            if (error) return finish(error, 8);
            progress_value_line("time = ", c_->time, " - Analyzing...\n");
            const int converged = newton_iterate(c_, c_->tran_max_iter);
            stats_.tran_points++;
            c_->mode = mode_tran | init_predict | uic_;
            if (first_step_) {
                // On the first step the older states hold no real past; copying the operating
                // point into them makes the history look constant. Index 3 is in use only when
                // max_order exceeds 1.
                c_->states[2] = c_->states[1];
                if (c_->max_order > 1) c_->states[3] = c_->states[1];
            }

            if (converged != err_none) {
                // A device that stopped the load (a pull-in, say) left its cause; a point that
                // merely did not converge has none. A shorter step either stays short of the
                // stop or meets it again, down to the smallest step.
                device_cause_ = newton_failure_retryable(converged) ? std::string() : error_text;
                // Retries with an eighth of the step at order 1. The first step also needs its
                // initial mode again, since the general predict mode was set just above.
                reject(c_->delta * 0.125);
                if (first_step_) c_->mode = mode_tran | init_tran | uic_;
                c_->order = 1;
            } else if (first_step_) {
                // The first point is accepted without a truncation test, and its step length is
                // kept as the next proposal.
                first_step_ = false;
                return std::nullopt;
            } else {
                double allowed = c_->delta;
                if (int trunc_error = circuit_truncation(c_, &allowed))
                    return finish(trunc_error, 8);
                // A limit slightly below the step just taken is tolerated; below 0.9 of it the
                // point is redone with the allowed step.
                if (allowed > 0.9 * c_->delta) {
                    // Order 2 only while the state vectors hold its history.
                    if (c_->order == 1 && c_->max_order > 1) {
                        c_->order = 2;
                        allowed = c_->delta;
                        if (int trunc_error = circuit_truncation(c_, &allowed))
                            return finish(trunc_error, 8);
                        // Order 2 is kept only if it allows a clearly longer step. After a step of
                        // 1e-6, an allowed 1.2e-6 keeps it, while 1.04e-6 falls back to order 1.
                        // Either way `allowed` becomes the next proposal, which choose_step caps.
                        if (allowed <= 1.05 * c_->delta) c_->order = 1;
                    }
                    c_->delta = allowed;
                    return std::nullopt;
                }
                reject(allowed);
            }

            // Reached only after a rejection. The smallest step gets one try of its own before the
            // run gives up: a cut from 4e-14 to 5e-15 with delmin 1e-14 is raised to 1e-14, and
            // only a failure at that length ends the run.
            if (c_->delta <= c_->delmin) {
                if (attempted > c_->delmin) {
                    c_->delta = c_->delmin;
                } else {
                    finish(err_timestep, 8);
                    const std::string cause = device_cause_.empty()
                                                  ? std::string("Timestep too small")
                                                  : "Timestep too small; " + device_cause_;
                    error_text = nonconvergence_text(c_, cause.c_str());
                    return err_timestep;
                }
            }
        }
    }

    // The members below start afresh with each call; whatever must survive a pause belongs in the
    // circuit or the job.
    CircuitRecord* c_;
    TranJob* job_;
    StatsRecord& stats_;
    const int uic_;
    bool first_step_ = false;
    std::string device_cause_; // of the last rejected point, when a device stopped its load
    bool written_any_ = false;
    double last_written_ = -1.0;
    double list_base_ = 0.0;
    double start_seconds_ = 0.0;
    int start_iterations_ = 0;
    double start_decomp_ = 0.0;
    double start_solve_ = 0.0;
};

// The circuit's statistics record must exist, since TranRun binds a reference to it on
// construction.
int tran_analysis(CircuitRecord* circuit, int reset) {
    auto* job = static_cast<TranJob*>(circuit->cur_job);
    if (!job || !sim_front_end) return err_internal;
    TranRun run(circuit, job);
    return run.run(reset);
}

} // namespace

// Supplies a query function and an init step besides the run itself, and takes its parameter count
// from the table, so a new row needs no change here.
AnalysisRecord tran_analysis_record = {
    "TRAN",
    "Transient analysis",
    static_cast<int>(std::size(tran_params)),
    tran_params,
    56,
    domain_time,
    1,
    tran_set_param,
    tran_ask_param,
    tran_init,
    tran_analysis,
    record_new<TranJob, JobHeader>,
};
