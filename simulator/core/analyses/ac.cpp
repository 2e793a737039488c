/*
 * Solves the linearised circuit at one frequency after another and writes each complex solution to
 * a sweep plot. ac_analysis either starts a sweep, which works out the step, finds the operating
 * point, reloads the devices for small signals and begins the plot, or picks up a paused one at
 * its saved frequency; both ways lead into ac_sweep. What a resume needs lies in the job (next
 * frequency, step) and in the process-wide plot pointer. The frequency_sweep functions hold the
 * stepping rules without any job state, so other analyses can share them, as they do
 * output_complex_point.
 */
#include "simulator/core/analyses/ac.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "simulator/core/newton.h"
#include "simulator/core/passes.h"
#include "simulator/core/progress.h"
#include "simulator/core/sim_interface.h"

namespace {

constexpr double two_pi = 6.283185307179586;
constexpr int attribute_logarithmic = 2;
constexpr int doing_ac = 4;

struct AcJob : JobHeader {
    double start = 0.0;      // Hz
    double stop = 0.0;       // Hz
    double freq_delta = 0.0; // factor (decade, octave) or increment (linear, Hz)
    double save_freq = 0.0;  // where a paused sweep continues; 0 when none
    int step_type = 0;       // FrequencyStepType, 0 when none chosen
    int num_steps = 0;       // per decade or octave, or in total for a linear sweep
};

// The values 1 to 3 equal those of FrequencyStepType, which lets ac_set_param store the parameter
// id as the step type and ac_ask_param compare the two directly.
enum AcParamId : int {
    ac_dec = 1,
    ac_oct = 2,
    ac_lin = 3,
    ac_start = 4,
    ac_stop = 5,
    ac_steps = 6,
};

ParamEntry ac_params[] = {
    {"start", ac_start, param_real | param_io, "starting frequency"},
    {"stop", ac_stop, param_real | param_io, "ending frequency"},
    {"numsteps", ac_steps, param_integer | param_io, "number of frequencies"},
    {"dec", ac_dec, param_flag | param_set, "step by decades"},
    {"oct", ac_oct, param_flag | param_set, "step by octaves"},
    {"lin", ac_lin, param_flag | param_set, "step linearly"},
};

// One sweep plot per process, so that a resumed sweep appends to it.
void* sweep_plot = nullptr;

int ac_set_param(CircuitRecord*, JobHeader* job_header, int id, ParamValue* value) {
    auto* job = static_cast<AcJob*>(job_header);
    switch (id) {
    case ac_dec:
    case ac_oct:
    case ac_lin:
        // A zero flag withdraws only its own choice: after "dec" = 1, "lin" = 0 leaves the decade
        // sweep chosen, while "dec" = 0 leaves none, which frequency_sweep_step rejects.
        if (value->integer)
            job->step_type = id;
        else if (job->step_type == id)
            job->step_type = 0;
        return err_none;
    case ac_start:
    case ac_stop: {
        double& field = id == ac_start ? job->start : job->stop;
        if (value->real > 0.0 && std::isfinite(value->real)) {
            field = value->real;
            return err_none;
        }
        // An infinite end frequency would never end a sweep, like one of 0 never starts it.
        if (value->real > 0.0) {
            error_text = "Frequency of inf is invalid";
        } else {
            error_text = "Frequency of 0 is invalid";
        }
        field = 1.0;
        return err_param_value;
    }
    case ac_steps:
        job->num_steps = value->integer;
        return err_none;
    default:
        return err_bad_param;
    }
}

int ac_ask_param(CircuitRecord*, JobHeader* job_header, int id, ParamValue* value) {
    auto* job = static_cast<AcJob*>(job_header);
    switch (id) {
    case ac_start:
        value->real = job->start;
        return err_none;
    case ac_stop:
        value->real = job->stop;
        return err_none;
    case ac_steps:
        value->integer = job->num_steps;
        return err_none;
    case ac_dec:
    case ac_oct:
    case ac_lin:
        value->integer = job->step_type == id ? 1 : 0;
        return err_none;
    default:
        return err_bad_param;
    }
}

void frequency_progress(double frequency) {
    progress_value_line("frequency = ", frequency, " [Hz] - Analyzing...\n");
}

// The operating point as its own one-point plot ("keepopinfo").
int write_operating_point(CircuitRecord* circuit, JobHeader* job, int count,
                          std::vector<Uid>& names, std::vector<int>& types) {
    void* plot = nullptr;
    if (int error =
            sim_front_end->begin_plot(circuit, job, "AC Operating Point", nullptr, param_real, 0,
                                      count, names.data(), param_real, types.data(), &plot))
        return error;
    output_data_point(plot, circuit, 0.0);
    sim_front_end->end_plot(plot);
    return err_none;
}

// Does everything a new sweep needs before its first frequency, in a fixed order: the step type is
// checked first, so a bad one costs no operating point, and the sweep plot begins last, so an
// earlier failure leaves none to end.
int ac_start_sweep(CircuitRecord* circuit, AcJob* job) {
    const int uic = circuit->mode & mode_uic;
    if (int error = frequency_sweep_step(job->step_type, &job->num_steps, job->start, job->stop,
                                         &job->freq_delta))
        return error;
    if (int error = dc_operating_point(circuit, mode_dcop | init_junction | uic,
                                       mode_dcop | init_float | uic, circuit->dc_max_iter))
        return error;
    // The devices are loaded once more at the converged point, now in small-signal mode, ahead of
    // the first AC solve. The assignment replaces the whole mode word, hence the saved uic bit is
    // put back.
    circuit->mode = mode_dcop | init_small_signal | uic;
    if (int error = circuit_load(circuit)) return error;

    int count = 0;
    std::vector<Uid> names;
    std::vector<int> types;
    if (int error = node_name_list(circuit, &count, &names, &types)) return error;
    if (circuit->flags2 & circuit_keep_op_info)
        if (int error = write_operating_point(circuit, job, count, names, types)) return error;

    Uid frequency_name = nullptr;
    if (int error = sim_front_end->new_uid(circuit, &frequency_name, nullptr, "frequency",
                                           uid_other, nullptr))
        return error;
    if (int error =
            sim_front_end->begin_plot(circuit, job, job->name, frequency_name, param_real, 2, count,
                                      names.data(), param_complex, types.data(), &sweep_plot))
        return error;
    if (job->step_type != step_linear)
        sim_front_end->set_attributes(sweep_plot, nullptr, attribute_logarithmic, nullptr);
    return err_none;
}

int ac_sweep(CircuitRecord* circuit, AcJob* job, double frequency) {
    const int uic = circuit->mode & mode_uic;
    // A resumed sweep has not passed through frequency_sweep_step in this call, so the step type
    // is tested here too.
    if (job->step_type < step_decade || job->step_type > step_linear) return err_bad_param;
    const double tolerance =
        frequency_sweep_tolerance(job->step_type, job->freq_delta, job->stop, circuit->reltol);
    bool done = false;
    while (!done && frequency <= job->stop + tolerance) {
        // The test comes before the solve: the saved frequency has no point in the plot yet, so a
        // resume neither repeats nor skips one. The plot stays open.
        if (sim_front_end->pause_test && sim_front_end->pause_test()) {
            job->save_freq = frequency;
            return err_pause;
        }
        circuit->omega = two_pi * frequency;
        circuit->mode = mode_ac | uic;
        frequency_progress(frequency);
        int error = ac_solve(circuit);
        if (!error) error = output_complex_point(circuit, sweep_plot, frequency);
        if (!error)
            error = frequency_sweep_next(job->step_type, job->freq_delta, &frequency, &done);
        if (error) {
            // A failed sweep is not resumed: its plot ends, so the raw file is complete.
            sim_front_end->end_plot(sweep_plot);
            return error;
        }
    }
    sim_front_end->end_plot(sweep_plot);
    return err_none;
}

int ac_analysis(CircuitRecord* circuit, int reset) {
    auto* job = static_cast<AcJob*>(circuit->cur_job);
    if (!job || !sim_front_end) return err_internal;
    // Only this analysis's bit: a paused transient keeps its own mark for its resume.
    circuit->current_analysis |= doing_ac;
    double frequency;
    int error = err_none;
    if (reset || job->save_freq == 0.0) {
        error = ac_start_sweep(circuit, job);
        frequency = job->start;
    } else {
        frequency = job->save_freq;
        // Cleared on resuming, so that once this sweep ends a later call without reset starts a
        // new one instead of continuing from here.
        job->save_freq = 0.0;
    }
    if (!error) error = ac_sweep(circuit, job, frequency);
    // After a pause the bit stays set; completion and failure both clear it.
    if (error != err_pause) circuit->current_analysis &= ~doing_ac;
    return error;
}

} // namespace

int frequency_sweep_step(int step_type, int* num_steps, double start, double stop,
                         double* freq_delta) {
    // Keeps the divisions below away from zero. The raised count is written back to the caller's
    // job.
    if (*num_steps < 1) *num_steps = 1;
    switch (step_type) {
    // Ten steps per decade give the factor 10^(1/10), about 1.2589, so ten multiplications cover
    // one decade.
    case step_decade:
        *freq_delta = std::exp(std::log(10.0) / *num_steps);
        return err_none;
    case step_octave:
        *freq_delta = std::exp(std::log(2.0) / *num_steps);
        return err_none;
    // The count includes both ends: 1 to 5 Hz in 5 steps advances by 1 Hz. A single point gets
    // increment 0, which frequency_sweep_next turns into `done`.
    case step_linear:
        *freq_delta = *num_steps > 1 ? (stop - start) / (*num_steps - 1) : 0.0;
        return err_none;
    default:
        return err_bad_param;
    }
}

// Repeated stepping can land slightly above `stop`, and without a margin the last point would be
// lost. With stop = 1e6 Hz, factor 1.2589 and reltol 0.001 the margin is about 1259 Hz; a linear
// step of 10 Hz gets 0.01 Hz.
double frequency_sweep_tolerance(int step_type, double freq_delta, double stop, double reltol) {
    return step_type == step_linear ? freq_delta * reltol : freq_delta * stop * reltol;
}

int frequency_sweep_next(int step_type, double freq_delta, double* frequency, bool* done) {
    // Comparing with the old value catches increment 0 and steps too small for a double, either of
    // which would repeat the same frequency for ever.
    const double previous = *frequency;
    switch (step_type) {
    case step_decade:
    case step_octave:
        *frequency *= freq_delta;
        break;
    case step_linear:
        *frequency += freq_delta;
        break;
    default:
        return err_internal;
    }
    *done = *frequency == previous;
    return err_none;
}

int output_complex_point(CircuitRecord* circuit, void* plot, double frequency) {
    // Equation 0 is left out, so value i comes from index i + 1: with max_eq_num = 4 the point
    // holds indices 1 to 3.
    const int count = circuit->max_eq_num - 1;
    std::vector<ComplexValue> values(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; i++)
        values[i] = {circuit->rhs_old[i + 1], circuit->irhs_old[i + 1]};
    ParamValue data{};
    data.type = param_complex | param_vector;
    data.vector.count = count;
    data.vector.complexes = values.data();
    return sim_front_end->append_data(plot, frequency, &data);
}

AnalysisRecord ac_analysis_record = {
    "AC",
    "A.C. Small signal analysis",
    static_cast<int>(std::size(ac_params)),
    ac_params,
    56,
    domain_frequency,
    1,
    ac_set_param,
    ac_ask_param,
    nullptr,
    ac_analysis,
    record_new<AcJob, JobHeader>,
};
