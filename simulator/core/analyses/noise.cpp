// The noise analysis: over a frequency sweep, the output noise density of every device's noise
// generators weighted through the adjoint solution, the same referred to the input source, and
// their integrals over the band.
#include "simulator/core/analyses/noise.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "simulator/core/analyses/ac.h"
#include "simulator/core/analyses/source_fields.h"
#include "simulator/core/newton.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"

namespace {

// Runs a small-signal noise sweep and writes two plots, one of densities against frequency and one
// of a single point with the band integrals. noise_analysis checks the input source, then either
// starts afresh with an operating point or takes back the NoiseData of a paused run, and hands it
// to noise_sweep. Each swept point solves the circuit forwards for the gain, then solves the
// adjoint, then calls the device slots. Names are collected while a plot is opened and values are
// written later by position, so both must come in the same order: devices first, the two totals
// last.
constexpr double two_pi = 6.283185307179586;
constexpr int attribute_logarithmic = 2;
constexpr const char* density_plot_name = "Noise Spectral Density Curves - (V^2 or A^2)/Hz";
constexpr const char* integrated_plot_name = "Integrated Noise - V^2 or A^2";

// The ids of dec, oct and lin must stay consecutive and in the order of the step type constants,
// because setting and asking both compute the step type from the offset to noise_dec.
enum NoiseParamId : int {
    noise_output = 1,
    noise_output_ref = 2,
    noise_input = 3,
    noise_start = 4,
    noise_stop = 5,
    noise_steps = 6,
    noise_pts_per_sum = 7,
    noise_dec = 8,
    noise_oct = 9,
    noise_lin = 10,
};

// The record at the end of the file takes its count from this table's size, so a new row needs no
// count changed, but it does need a case in both noise_set_param and noise_ask_param.
ParamEntry noise_params[] = {
    {"output", noise_output, param_string | param_set, "output noise summation node"},
    {"outputref", noise_output_ref, param_string | param_set, "output noise reference node"},
    {"input", noise_input, param_string | param_set, "input noise source"},
    {"dec", noise_dec, param_flag | param_set, "step by decades"},
    {"oct", noise_oct, param_flag | param_set, "step by octaves"},
    {"lin", noise_lin, param_flag | param_set, "step linearly"},
    {"numsteps", noise_steps, param_integer | param_set, "number of frequencies"},
    {"start", noise_start, param_real | param_set, "starting frequency"},
    {"stop", noise_stop, param_real | param_set, "ending frequency"},
    {"ptspersum", noise_pts_per_sum, param_integer | param_set, "frequency points per summary report"},
};

int noise_set_param(CircuitRecord*, JobHeader* job_header, int id, ParamValue* value) {
    auto* job = static_cast<NoiseJob*>(job_header);
    switch (id) {
    case noise_output:
        job->output = value->node;
        return err_none;
    case noise_output_ref:
        job->output_ref = value->node;
        return err_none;
    case noise_input:
        // Just the pointer is kept, so the string has to outlive the job.
        job->input = value->string;
        return err_none;
    case noise_start:
    case noise_stop: {
        double& field = id == noise_start ? job->start : job->stop;
        // The test is written so that NaN fails it too. A refused value still leaves the field at
        // 1 Hz, so the job holds a positive frequency even after the error.
        if (value->real > 0.0) {
            field = value->real;
            return err_none;
        }
        error_text = "Frequency of 0 is invalid";
        field = 1.0;
        return err_param_value;
    }
    case noise_steps:
        job->num_steps = value->integer;
        return err_none;
    case noise_pts_per_sum:
        job->pts_per_sum = value->integer;
        return err_none;
    case noise_dec:
    case noise_oct:
    case noise_lin:
        job->step_type = id - noise_dec + step_decade;
        return err_none;
    default:
        return err_bad_param;
    }
}

int noise_ask_param(CircuitRecord*, JobHeader* job_header, int id, ParamValue* value) {
    auto* job = static_cast<NoiseJob*>(job_header);
    switch (id) {
    case noise_output:
        value->node = job->output;
        return err_none;
    case noise_output_ref:
        value->node = job->output_ref;
        return err_none;
    case noise_input:
        // The caller gets the job's own pointer, not a copy, and must not write through it.
        value->string = const_cast<char*>(job->input);
        return err_none;
    case noise_start:
        value->real = job->start;
        return err_none;
    case noise_stop:
        value->real = job->stop;
        return err_none;
    case noise_steps:
        value->integer = job->num_steps;
        return err_none;
    case noise_pts_per_sum:
        value->integer = job->pts_per_sum;
        return err_none;
    case noise_dec:
    case noise_oct:
    case noise_lin:
        value->integer = job->step_type == id - noise_dec + step_decade ? 1 : 0;
        return err_none;
    default:
        return err_bad_param;
    }
}

int append_values(NoiseData* data, double reference) {
    ParamValue values{};
    values.type = param_real | param_vector;
    values.vector.count = data->out_number;
    // The front end reads straight from out_values, and the count is the number of values written
    // for this point rather than the number of names.
    values.vector.reals = data->out_values.data();
    return sim_front_end->append_data(data->plot, reference, &values);
}

// The device slots, then the analysis's own part of the operation.
int noise_dispatch(CircuitRecord* circuit, NoiseData* data, int mode, int operation) {
    if ((mode != noise_density && mode != noise_integrated) ||
        (operation < noise_open || operation > noise_close))
        return err_internal;
    // One accumulator is handed to each device slot in turn; after the loop it serves as the total
    // output density of this frequency point.
    double summed = 0.0;
    for (int type = 0; type < device_type_count; type++) {
        DeviceTable* device = device_array[type];
        // Skips empty places in the device table, devices without a noise slot and types that have
        // no model in this circuit.
        if (!device || !device->noise || !circuit->models[type]) continue;
        if (int error =
                device->noise(mode, operation, circuit->models[type], circuit, data, &summed))
            return error;
    }
    switch (operation) {
    case noise_open: {
        const bool density = mode == noise_density;
        // The totals are named after the devices have added theirs, which puts them at the end,
        // where the calculate step writes their values.
        for (const char* name : {density ? "onoise_spectrum" : "onoise_total",
                                 density ? "inoise_spectrum" : "inoise_total"})
            if (int error = noise_name_add(circuit, data, name)) return error;
        // Sizing has to wait until all names are in: noise_value_add drops whatever lies beyond
        // this size.
        data->out_values.assign(static_cast<size_t>(data->num_plots), 0.0);
        return err_none;
    }
    case noise_calculate:
        if (mode == noise_density) {
            auto* job = static_cast<NoiseJob*>(circuit->cur_job);
            // With a summary interval set, points between summaries are not written. The device
            // slots have already been called by now, so they still see each point of the sweep.
            if (job->pts_per_sum != 0 && !data->print_summary) return err_none;
            noise_value_add(data, summed);
            // Refers the density to the input by dividing by the squared gain. With a gain of 10,
            // gain_sq_inv is 0.01, so an output density of 4e-12 becomes 4e-14.
            noise_value_add(data, summed * data->gain_sq_inv);
        } else {
            noise_value_add(data, data->out_noise);
            noise_value_add(data, data->in_noise);
        }
        return append_values(data, mode == noise_density ? data->freq : 0.0);
    default:
        // Closing leaves the record ready for a second plot. The pointer is cleared because
        // noise_analysis ends whatever plot is still set after an error, and this one must not be
        // ended twice.
        sim_front_end->end_plot(data->plot);
        data->plot = nullptr;
        data->names.clear();
        data->num_plots = 0;
        data->out_values.clear();
        return err_none;
    }
}

// Gives null alike for an unknown device type, a null name and a name that is not found, so the
// caller can simply try the next type.
InstanceHeader* source_named(CircuitRecord* circuit, const char* device, Uid name) {
    int type = device_type_index(device);
    if (type < 0 || !name) return nullptr;
    InstanceHeader* instance = nullptr;
    if (instance_find(circuit, &type, &instance, name, nullptr, nullptr) != err_none)
        return nullptr;
    return instance;
}

// The input source must exist and carry an AC value.
int input_source_check(CircuitRecord* circuit, const NoiseJob* job) {
    InstanceHeader* source = source_named(circuit, "Vsource", job->input);
    if (!source) source = source_named(circuit, "Isource", job->input);
    if (!source) {
        // A job without an input name holds a null pointer, which must not reach std::string,
        // hence the empty text in its place.
        const std::string message =
            std::string("Noise input source ") + (job->input ? job->input : "") + " not in circuit";
        sim_front_end->error_report(severity_warning, message.c_str(), nullptr);
        return err_not_found;
    }
    // The gain in noise_sweep comes from the AC solution that this source drives, so a source
    // without an AC value would give nothing to refer the noise to.
    if (source_fields(source).ac_given) return err_none;
    error_text = "noise input source has no AC value";
    return err_no_ac_input;
}

int noise_fresh_start(CircuitRecord* circuit, NoiseJob* job, NoiseData* data) {
    // At least one step: without it a decade sweep's factor is infinite and never ends.
    if (job->num_steps < 1) job->num_steps = 1;
    switch (job->step_type) {
    case step_decade:
        // The factor between neighbouring points: with 10 steps per decade it is 10^(1/10), about
        // 1.259, and ten steps multiply the frequency by 10.
        job->freq_delta = std::exp(std::log(10.0) / job->num_steps);
        break;
    case step_octave:
        job->freq_delta = std::exp(std::log(2.0) / job->num_steps);
        break;
    case step_linear:
        // num_steps counts the points strictly between the two ends. From 100 to 1100 Hz with 9
        // steps the spacing is 1000 / 10 = 100 Hz, which makes 11 points.
        job->freq_delta = (job->stop - job->start) / (job->num_steps + 1);
        break;
    default:
        return err_bad_param;
    }
    const int uic = circuit->mode & mode_uic;
    if (int error = dc_operating_point(circuit, mode_dcop | init_junction | uic,
                                       mode_dcop | init_float | uic, circuit->dc_max_iter))
        return error;
    data->freq = job->start;
    // Starting both at the same frequency gives the first point a step of zero width, so
    // delta_freq and delta_ln_freq are 0 there.
    data->last_freq = job->start;
    Uid frequency_name = nullptr;
    if (int error = sim_front_end->new_uid(circuit, &frequency_name, nullptr, "frequency",
                                           uid_other, nullptr))
        return error;
    // Must come before begin_plot, which needs the names and their number that this step collects.
    if (int error = noise_dispatch(circuit, data, noise_density, noise_open)) return error;
    if (int error = sim_front_end->begin_plot(circuit, job, density_plot_name, frequency_name,
                                              param_real, 2, data->num_plots, data->names.data(),
                                              param_real, nullptr, &data->plot)) {
        // Cleared so that the caller's clean-up does not end a plot that failed to open.
        data->plot = nullptr;
        return error;
    }
    if (job->step_type != step_linear)
        sim_front_end->set_attributes(data->plot, nullptr, attribute_logarithmic, nullptr);
    return err_none;
}

// The sweep from step k on; a pause keeps the data record in the job.
int noise_sweep(CircuitRecord* circuit, NoiseJob* job, std::unique_ptr<NoiseData>& data, int k) {
    const int uic = circuit->mode & mode_uic;
    // A node that was not given counts as node 0, ground, so an output without a reference node is
    // measured against ground.
    const int p = job->output ? job->output->number : 0;
    const int n = job->output_ref ? job->output_ref->number : 0;
    const double tolerance =
        frequency_sweep_tolerance(job->step_type, job->freq_delta, job->stop, circuit->reltol);
    bool done = false;
    // The tolerance keeps rounding in the repeated stepping from losing the point at the stop
    // frequency.
    while (!done && data->freq <= job->stop + tolerance) {
        // Tested before the point is solved, so k names the first point still to do. Moving the
        // record into the job leaves data null, and the caller must not touch it after err_pause.
        // A pause at k = 0 saves 0, which reads as nothing saved, so that run starts over.
        if (sim_front_end->pause_test && sim_front_end->pause_test()) {
            job->saved_step = k;
            job->saved_out_noise = data->out_noise;
            job->saved_in_noise = data->in_noise;
            job->paused = std::move(data);
            return err_pause;
        }
        circuit->omega = two_pi * data->freq;
        circuit->mode = mode_ac | uic;
        if (int error = ac_solve(circuit)) return error;

        const double real = circuit->rhs_old[p] - circuit->rhs_old[n];
        const double imag = circuit->irhs_old[p] - circuit->irhs_old[n];
        // The inverse of the squared output magnitude. A difference of 3 + 4j gives 1 / 25 = 0.04.
        // The floor of 1e-20 keeps the result at 1e20 or below when the output is zero.
        data->gain_sq_inv = 1.0 / std::max(real * real + imag * imag, 1e-20);
        data->ln_gain_inv = std::log(data->gain_sq_inv);
        data->delta_freq = data->freq - data->last_freq;
        data->ln_freq = std::log(std::max(data->freq, 1e-38));
        data->ln_last_freq = std::log(std::max(data->last_freq, 1e-38));
        data->delta_ln_freq = data->ln_freq - data->ln_last_freq;
        // With pts_per_sum at 5 this is set for k = 0, 5, 10 and so on; at 0 it stays clear and
        // noise_dispatch writes each point.
        data->print_summary = job->pts_per_sum != 0 && k % job->pts_per_sum == 0 ? 1 : 0;
        // Rewinds the output so that this point's values start again under the first name.
        data->out_number = 0;

        noise_adjoint_solve(circuit, p, n);
        if (int error = noise_dispatch(circuit, data.get(), noise_density, noise_calculate))
            return error;

        // Has to be taken before the next call overwrites freq, and after the device slots have
        // used the old value for their step.
        data->last_freq = data->freq;
        if (int error = frequency_sweep_next(job->step_type, job->freq_delta, &data->freq, &done))
            return error;
        k++;
    }
    return noise_dispatch(circuit, data.get(), noise_density, noise_close);
}

// Reuses the record of the sweep, since out_noise and in_noise in it are the results to be written
// here.
int noise_integrated_plot(CircuitRecord* circuit, NoiseJob* job, NoiseData* data) {
    data->num_plots = 0;
    data->names.clear();
    // Closing the density plot does not reset this index. Left at the end of the last point, it
    // could push the integrated values past the vector, where they are dropped.
    data->out_number = 0;
    if (int error = noise_dispatch(circuit, data, noise_integrated, noise_open)) return error;
    if (int error = sim_front_end->begin_plot(circuit, job, integrated_plot_name, nullptr, 0, 0,
                                              data->num_plots, data->names.data(), param_real,
                                              nullptr, &data->plot)) {
        data->plot = nullptr;
        return error;
    }
    double summed = 0.0;
    for (int type = 0; type < device_type_count; type++) {
        DeviceTable* device = device_array[type];
        if (!device || !device->noise || !circuit->models[type]) continue;
        if (int error = device->noise(noise_integrated, noise_calculate, circuit->models[type],
                                      circuit, data, &summed))
            return error;
    }
    noise_value_add(data, data->out_noise);
    noise_value_add(data, data->in_noise);
    if (int error = append_values(data, 0.0)) return error;
    return noise_dispatch(circuit, data, noise_integrated, noise_close);
}

int noise_analysis(CircuitRecord* circuit, int reset) {
    auto* job = static_cast<NoiseJob*>(circuit->cur_job);
    if (!job || !sim_front_end) return err_internal;
    if (int error = input_source_check(circuit, job)) return error;

    std::unique_ptr<NoiseData> data;
    int k = 0;
    // Resuming needs all three: no reset asked for, a nonzero saved step and a record still held
    // by the job.
    if (!reset && job->saved_step != 0.0 && job->paused) {
        data = std::move(job->paused);
        k = static_cast<int>(job->saved_step);
        switch (job->step_type) {
        case step_decade:
        case step_octave:
            // Recomputes start * freq_delta^k from the factor left in the job. From 1 Hz with 10
            // steps per decade, k = 20 gives 100 Hz.
            data->freq = job->start * std::exp(k * std::log(job->freq_delta));
            break;
        case step_linear:
            data->freq = job->start + k * job->freq_delta;
            break;
        default:
            return err_bad_param;
        }
        job->saved_step = 0.0;
        data->out_noise = job->saved_out_noise;
        data->in_noise = job->saved_in_noise;
        // last_freq stays the last point solved, so the resumed step is integrated too.
    } else {
        // Destroying the record would just drop its plot pointer, so the plot of an abandoned run
        // is ended first.
        if (job->paused && job->paused->plot) sim_front_end->end_plot(job->paused->plot);
        job->paused.reset();
        job->saved_step = 0.0;
        data = std::make_unique<NoiseData>();
        if (int error = noise_fresh_start(circuit, job, data.get())) {
            if (data->plot) sim_front_end->end_plot(data->plot);
            return error;
        }
    }

    int error = noise_sweep(circuit, job, data, k);
    // Must be checked before the general error case, because a pause has moved the record away and
    // data is null.
    if (error == err_pause) return error;
    if (error) {
        // A failed sweep is not resumed: its plot ends, so the raw file stays whole.
        if (data->plot) sim_front_end->end_plot(data->plot);
        return error;
    }
    // A single frequency has no band to integrate over, so no second plot is made.
    if (job->start != job->stop) {
        error = noise_integrated_plot(circuit, job, data.get());
        if (error && data->plot) sim_front_end->end_plot(data->plot);
    }
    return error;
}

} // namespace

double noise_step_integral(double density, double ln_density, double ln_last_density,
                           const NoiseData* data) {
    // The slope of the density on log-log axes. The step must have nonzero width, otherwise this
    // divides by zero.
    const double exponent = (ln_density - ln_last_density) / data->delta_ln_freq;
    if (std::fabs(exponent) < 1e-10) return density * data->delta_freq;
    const double a = std::exp(ln_density - exponent * data->ln_freq);
    const double raised = exponent + 1.0;
    // For a 1/f density the general formula would divide by zero, and the integral is a logarithm.
    // A density falling from 1 at 10 Hz to 0.1 at 100 Hz has exponent -1 and a = 10, giving 10 *
    // ln 10, about 23.
    if (std::fabs(raised) < 1e-10) return a * (data->ln_freq - data->ln_last_freq);
    // The general power law: falling from 1 at 10 Hz to 0.01 at 100 Hz gives exponent -2, a = 100
    // and 100 * (0.01 - 0.1) / -1 = 9.
    return a * (std::exp(raised * data->ln_freq) - std::exp(raised * data->ln_last_freq)) / raised;
}

int noise_name_add(CircuitRecord* circuit, NoiseData* data, const std::string& name) {
    Uid uid = nullptr;
    if (int error =
            sim_front_end->new_uid(circuit, &uid, nullptr, name.c_str(), uid_other, nullptr))
        return error;
    // The count follows the vector here, so the two agree when begin_plot receives them; a failed
    // uid adds nothing.
    data->names.push_back(uid);
    data->num_plots = static_cast<int>(data->names.size());
    return err_none;
}

void noise_value_add(NoiseData* data, double value) {
    // The index advances only on a write, so the count that append_values passes on stays within
    // the vector.
    if (data->out_number < 0 || static_cast<size_t>(data->out_number) >= data->out_values.size())
        return;
    data->out_values[static_cast<size_t>(data->out_number++)] = value;
}

// record_new creates a NoiseJob, which is what makes the casts from JobHeader in the functions
// above valid.
AnalysisRecord noise_analysis_record = {
    "NOISE",
    "Noise analysis",
    static_cast<int>(std::size(noise_params)),
    noise_params,
    88,
    domain_frequency,
    1,
    noise_set_param,
    noise_ask_param,
    nullptr,
    noise_analysis,
    record_new<NoiseJob, JobHeader>,
};
