// The small-signal distortion analysis: over a sweep of f1, the second and third harmonics, or
// with a second input frequency the intermodulation products, by a Volterra series. Each order
// and product is one more complex solve whose right-hand side the nonlinear devices fill with
// their distortion currents from the responses solved before it.
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "simulator/core/analyses/ac.h"
#include "simulator/core/analyses/disto.h"
#include "simulator/core/analyses/source_fields.h"
#include "simulator/core/newton.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"

namespace {

constexpr double two_pi = 6.283185307179586;
constexpr double pi = 3.141592653589793;
constexpr int attribute_logarithmic = 2;

// Values 1 to 3 are also those of FrequencyStepType, so the id of a step flag can be stored as the
// step type.
enum DistoParamId : int {
    disto_dec = 1,
    disto_oct = 2,
    disto_lin = 3,
    disto_start = 4,
    disto_stop = 5,
    disto_steps = 6,
    disto_f2_ratio = 7,
};

ParamEntry disto_params[] = {
    {"start", disto_start, param_real | param_set, "starting frequency"},
    {"stop", disto_stop, param_real | param_set, "ending frequency"},
    {"numsteps", disto_steps, param_integer | param_set, "number of frequencies"},
    {"dec", disto_dec, param_flag | param_set, "step by decades"},
    {"oct", disto_oct, param_flag | param_set, "step by octaves"},
    {"lin", disto_lin, param_flag | param_set, "step linearly"},
    {"f2overf1", disto_f2_ratio, param_real | param_set, "ratio of F2 to F1"},
};

int disto_set_param(CircuitRecord*, JobHeader* job_header, int id, ParamValue* value) {
    auto* job = static_cast<DistoJob*>(job_header);
    switch (id) {
    case disto_dec:
    case disto_oct:
    case disto_lin:
        job->step_type = id;
        return err_none;
    case disto_start:
    case disto_stop: {
        double& field = id == disto_start ? job->start : job->stop;
        if (value->real > 0.0) {
            field = value->real;
            return err_none;
        }
        error_text = "Frequency of 0 is invalid";
        field = 1.0;
        return err_param_value;
    }
    case disto_steps:
        job->num_steps = value->integer;
        return err_none;
    case disto_f2_ratio:
        job->f2_over_f1 = value->real;
        // Giving the ratio is what switches the analysis from harmonics to intermodulation
        // products.
        job->f2_wanted = 1;
        return err_none;
    default:
        return err_bad_param;
    }
}

int disto_ask_param(CircuitRecord*, JobHeader* job_header, int id, ParamValue* value) {
    auto* job = static_cast<DistoJob*>(job_header);
    switch (id) {
    case disto_start:
        value->real = job->start;
        return err_none;
    case disto_stop:
        value->real = job->stop;
        return err_none;
    case disto_steps:
        value->integer = job->num_steps;
        return err_none;
    case disto_f2_ratio:
        value->real = job->f2_over_f1;
        return err_none;
    case disto_dec:
    case disto_oct:
    case disto_lin:
        value->integer = job->step_type == id ? 1 : 0;
        return err_none;
    default:
        return err_bad_param;
    }
}

// `last` is included; indices past the end of the vector are passed over.
void clear_from(std::vector<double>& vector, int first, int last) {
    for (int i = first; i <= last && i < static_cast<int>(vector.size()); i++)
        vector[static_cast<size_t>(i)] = 0.0;
}

// The F1 or F2 inputs of the independent sources as the right-hand side.
void source_inputs(CircuitRecord* circuit, DistoJob* job, int mode) {
    // Both parts are zeroed first, since only sources with a matching input write to them below.
    const int size = sparse_size(circuit->matrix);
    clear_from(circuit->rhs, 0, size);
    clear_from(circuit->irhs, 0, size);
    const bool f1 = mode == disto_f1_inputs;
    // Tells whether a source drives the frequency being set up, and if so gives its magnitude and
    // its angle, converted from degrees to radians.
    auto input = [&](const SourceFields& source, double* magnitude, double* angle) {
        if (!source.disto_given) return false;
        // Recorded in the F1 pass as well, because disto_sweep tests f2_given before it solves
        // with the F2 inputs.
        if (source.f2_given) job->f2_given = 1;
        if (f1 && source.f1_given) {
            *magnitude = source.f1_mag;
            *angle = source.f1_phase * pi / 180.0;
            return true;
        }
        if (!f1 && source.f2_given) {
            *magnitude = source.f2_mag;
            *angle = source.f2_phase * pi / 180.0;
            return true;
        }
        return false;
    };
    // An index outside the vector is led to a dummy, so the writes below need no range test; the
    // dummy is static because a reference to it is returned.
    auto at = [&](std::vector<double>& vector, int index) -> double& {
        static double trash = 0.0;
        return index >= 0 && index < static_cast<int>(vector.size())
                   ? vector[static_cast<size_t>(index)]
                   : trash;
    };
    const int vsource = device_type_index("Vsource");
    if (vsource >= 0)
        for (ModelHeader* model = circuit->models[vsource]; model; model = model->next)
            for (InstanceHeader* header = model->instances; header; header = header->next) {
                const SourceFields v = source_fields(header);
                double magnitude = 0.0, angle = 0.0;
                if (!input(v, &magnitude, &angle)) continue;
                // A cosine of amplitude A is the sum of two phasors of A/2 at plus and minus its
                // frequency, and one of them is used here: magnitude 1 at 90 degrees gives 0 +
                // j0.5. For a voltage source it belongs in the row of the branch equation.
                at(circuit->rhs, v.branch) = 0.5 * magnitude * std::cos(angle);
                at(circuit->irhs, v.branch) = 0.5 * magnitude * std::sin(angle);
            }
    const int isource = device_type_index("Isource");
    if (isource >= 0)
        for (ModelHeader* model = circuit->models[isource]; model; model = model->next)
            for (InstanceHeader* header = model->instances; header; header = header->next) {
                double magnitude = 0.0, angle = 0.0;
                if (!input(source_fields(header), &magnitude, &angle)) continue;
                // A current source is entered at its terminals instead of a branch row: the same
                // half-amplitude phasor goes into the two rows with opposite signs.
                const double re = 0.5 * magnitude * std::cos(angle);
                const double im = 0.5 * magnitude * std::sin(angle);
                const int plus = header->terminal[0], minus = header->terminal[1];
                at(circuit->rhs, minus) = -re;
                at(circuit->rhs, plus) = re;
                at(circuit->irhs, minus) = -im;
                at(circuit->irhs, plus) = im;
            }
}

// Prepares the right-hand side for one solve. The two input modes take it from the independent
// sources and return at once; the product modes clear it and let the devices' distortion functions
// fill it. disto_setup calls the same functions without clearing anything.
int disto_dispatch(CircuitRecord* circuit, int mode) {
    auto* job = static_cast<DistoJob*>(circuit->cur_job);
    switch (mode) {
    case disto_f1_inputs:
        // Reset in the F1 pass only, where source_inputs then works it out afresh; the F2 pass
        // leaves the result standing.
        job->f2_given = 0;
        source_inputs(circuit, job, mode);
        return err_none;
    case disto_f2_inputs:
        source_inputs(circuit, job, mode);
        return err_none;
    case disto_setup:
        break;
    case disto_second_harmonic:
    case disto_third_harmonic:
    case disto_sum:
    case disto_difference:
    case disto_im_third: {
        // The right-hand side of the solve before must not leak into this product.
        const int size = sparse_size(circuit->matrix);
        clear_from(circuit->rhs, 1, size);
        clear_from(circuit->irhs, 1, size);
        break;
    }
    default:
        return err_bad_param;
    }
    for (int type = 0; type < device_type_count; type++) {
        DeviceTable* device = device_array[type];
        // Device types that are absent, have no distortion function or have no models in this
        // circuit are skipped.
        if (!device || !device->distortion || !circuit->models[type]) continue;
        if (int error = device->distortion(mode, circuit->models[type], circuit)) return error;
    }
    return err_none;
}

// One solve at `omega` with the right-hand side of `mode`; the solution goes to `response`.
int disto_solve(CircuitRecord* circuit, double omega, int mode, DistoResponse& response) {
    // The matrix depends on omega, so it is loaded again for each solve. disto_dispatch has to
    // follow the load, since the right-hand side it leaves is the one to be solved.
    circuit->omega = omega;
    if (int error = circuit_ac_load(circuit)) return error;
    if (int error = disto_dispatch(circuit, mode)) return error;
    if (int error = distortion_solve(circuit)) return error;
    // These are copies, because the next solve reuses rhs_old and irhs_old while later products
    // are built from the responses kept in the job.
    response.real = circuit->rhs_old;
    response.imag = circuit->irhs_old;
    return err_none;
}

// Ties a plot name to the response it shows, given as a member pointer into the job, and to the
// `kind` that is handed to disto_scale.
struct ProductPlot {
    const char* name;
    DistoResponse DistoJob::*response;
    int kind;
};

// Writes the whole sweep of one product as a plot of its own; points[i] belongs to frequencies[i].
// The stored points are passed to disto_scale in place, so a store is meant to be written once.
int write_plot(CircuitRecord* circuit, DistoJob* job, const ProductPlot& product,
               std::vector<DistoResponse>& points, const std::vector<double>& frequencies,
               bool logarithmic) {
    int count = 0;
    std::vector<Uid> names;
    std::vector<int> types;
    if (int error = node_name_list(circuit, &count, &names, &types)) return error;
    Uid frequency_name = nullptr;
    if (int error = sim_front_end->new_uid(circuit, &frequency_name, nullptr, "frequency",
                                           uid_other, nullptr))
        return error;
    void* plot = nullptr;
    if (int error =
            sim_front_end->begin_plot(circuit, job, product.name, frequency_name, param_real, 2,
                                      count, names.data(), param_complex, types.data(), &plot))
        return error;
    if (logarithmic) sim_front_end->set_attributes(plot, nullptr, attribute_logarithmic, nullptr);
    int error = err_none;
    for (size_t i = 0; i < points.size() && !error; i++) {
        DistoResponse& kept = points[i];
        disto_scale(circuit, kept.real.data(), kept.imag.data(), product.kind);
        // The kept vectors take the solution's place for the output.
        std::swap(kept.real, circuit->rhs_old);
        std::swap(kept.imag, circuit->irhs_old);
        error = output_complex_point(circuit, plot, frequencies[i]);
        // Swapped back before the loop looks at `error`, so the circuit gets its own vectors back
        // even when the output failed.
        std::swap(kept.real, circuit->rhs_old);
        std::swap(kept.imag, circuit->irhs_old);
    }
    // Reached after a failed point too, so a plot that was begun is also ended.
    sim_front_end->end_plot(plot);
    return error;
}

// Writes a one-point plot without a sweep scale. It has to run before the first disto_solve, which
// replaces the operating point in rhs_old.
int operating_point_plot(CircuitRecord* circuit, DistoJob* job) {
    int count = 0;
    std::vector<Uid> names;
    std::vector<int> types;
    if (int error = node_name_list(circuit, &count, &names, &types)) return error;
    void* plot = nullptr;
    if (int error =
            sim_front_end->begin_plot(circuit, job, "Distortion Operating Point", nullptr, 0, 0,
                                      count, names.data(), param_real, types.data(), &plot))
        return error;
    output_data_point(plot, circuit, 0.0);
    sim_front_end->end_plot(plot);
    return err_none;
}

// Swapping with an empty vector gives up the storage, whereas clear() would keep the capacity for
// as long as the job lives.
void responses_release(DistoJob* job) {
    for (DistoResponse DistoJob::*response :
         {&DistoJob::h1, &DistoJob::h11, &DistoJob::h111, &DistoJob::h2, &DistoJob::h12,
          &DistoJob::h1m2, &DistoJob::h11m2}) {
        std::vector<double>().swap((job->*response).real);
        std::vector<double>().swap((job->*response).imag);
    }
}

int disto_sweep(CircuitRecord* circuit, DistoJob* job) {
    // At least one step: with none a decade sweep's factor is infinite.
    if (job->num_steps < 1) job->num_steps = 1;
    switch (job->step_type) {
    case step_decade:
        job->freq_delta = std::exp(std::log(10.0) / job->num_steps);
        break;
    case step_octave:
        job->freq_delta = std::exp(std::log(2.0) / job->num_steps);
        break;
    case step_linear:
        // The count here covers the points strictly between the two ends: 10 to 110 Hz with 9
        // steps advances by 10 Hz and solves 11 frequencies.
        job->freq_delta = (job->stop - job->start) / (job->num_steps + 1);
        break;
    default:
        return err_bad_param;
    }
    const double tolerance =
        frequency_sweep_tolerance(job->step_type, job->freq_delta, job->stop, circuit->reltol);

    const int uic = circuit->mode & mode_uic;
    if (int error = dc_operating_point(circuit, mode_dcop | init_junction | uic,
                                       mode_dcop | init_float | uic, circuit->dc_max_iter))
        return error;
    // Loads the devices in small-signal mode at the converged operating point, which the
    // distortion set-up and the complex solves below build on.
    circuit->mode = mode_dcop | init_small_signal | uic;
    if (int error = circuit_load(circuit)) return error;
    if (circuit->flags2 & circuit_keep_op_info)
        if (int error = operating_point_plot(circuit, job)) return error;
    // Runs once per analysis, while rhs_old still holds the operating point.
    if (int error = disto_dispatch(circuit, disto_setup)) return error;

    double f1 = job->start;
    // f2 is fixed from the start frequency and does not follow f1: a start of 1000 Hz and a ratio
    // of 0.9 keep f2 at 900 Hz, also when f1 has reached 2000 Hz.
    if (job->f2_wanted) job->omega2 = two_pi * job->start * job->f2_over_f1;
    // Only these responses are plotted. h1 and h2, and h11 when a second frequency is wanted, are
    // solved at each frequency but not written.
    const std::vector<ProductPlot> products =
        job->f2_wanted
            ? std::vector<ProductPlot>{{"DISTORTION - IM: f1+f2", &DistoJob::h12, 4},
                                       {"DISTORTION - IM: f1-f2", &DistoJob::h1m2, 5},
                                       {"DISTORTION - IM: 2f1-f2", &DistoJob::h11m2, 6}}
            : std::vector<ProductPlot>{{"DISTORTION - 2nd harmonic", &DistoJob::h11, 2},
                                       {"DISTORTION - 3rd harmonic", &DistoJob::h111, 3}};
    // The products are solved together at each frequency but plotted one after another, so their
    // responses are kept until the sweep ends: 3 products over 31 frequencies hold 93 responses.
    std::vector<std::vector<DistoResponse>> stores(products.size());
    std::vector<double> frequencies;

    bool done = false;
    while (!done && f1 <= job->stop + tolerance) {
        job->omega1 = two_pi * f1;
        circuit->mode = mode_ac | uic;
        // The order of the solves matters: the first-order response comes first, because the
        // devices form the second-order currents from it, and the third-order products come last.
        if (int error = disto_solve(circuit, job->omega1, disto_f1_inputs, job->h1)) return error;
        if (int error = disto_solve(circuit, 2.0 * job->omega1, disto_second_harmonic, job->h11))
            return error;
        if (job->f2_wanted) {
            // This flag is valid only after the F1 pass above. A second frequency that is wanted
            // but supplied by no source ends the analysis here, at the first point.
            if (!job->f2_given) {
                error_text = "No source with f2 distortion input";
                return err_no_f2_source;
            }
            // With f1 = 1000 Hz and f2 = 900 Hz the four solves below run at 900, 1900, 100 and
            // 1100 Hz.
            const double w1 = job->omega1, w2 = job->omega2;
            if (int error = disto_solve(circuit, w2, disto_f2_inputs, job->h2)) return error;
            if (int error = disto_solve(circuit, w1 + w2, disto_sum, job->h12)) return error;
            if (int error = disto_solve(circuit, w1 - w2, disto_difference, job->h1m2))
                return error;
            if (int error = disto_solve(circuit, 2.0 * w1 - w2, disto_im_third, job->h11m2))
                return error;
        } else if (int error =
                       disto_solve(circuit, 3.0 * job->omega1, disto_third_harmonic, job->h111)) {
            return error;
        }
        for (size_t i = 0; i < products.size(); i++) {
            // A copy, since the job's response is overwritten at the next frequency.
            DistoResponse kept = job->*products[i].response;
            // Entry 0 takes the frequency. output_complex_point reads from entry 1 on, so this
            // does not appear among the plotted values; the plot's scale comes from `frequencies`.
            if (!kept.real.empty()) kept.real[0] = f1;
            if (!kept.imag.empty()) kept.imag[0] = 0.0;
            stores[i].push_back(std::move(kept));
        }
        frequencies.push_back(f1);
        if (int error = frequency_sweep_next(job->step_type, job->freq_delta, &f1, &done))
            return error;
    }

    // Reached only when the whole sweep has succeeded: a failure at any frequency returns before a
    // product plot is begun.
    for (size_t i = 0; i < products.size(); i++) {
        // Only the second-harmonic plot is marked logarithmic.
        const bool logarithmic = !job->f2_wanted && i == 0 && job->step_type != step_linear;
        if (int error = write_plot(circuit, job, products[i], stores[i], frequencies, logarithmic))
            return error;
    }
    return err_none;
}

// The reset argument is ignored: each call runs the complete sweep, and there is no pause to
// resume from.
int disto_analysis(CircuitRecord* circuit, int) {
    auto* job = static_cast<DistoJob*>(circuit->cur_job);
    if (!job || !sim_front_end) return err_internal;
    const int error = disto_sweep(circuit, job);
    // Done after a failed sweep as well, so the job does not hold on to the large vectors.
    responses_release(job);
    return error;
}

} // namespace

AnalysisRecord disto_analysis_record = {
    "DISTO",
    "Small signal distortion analysis",
    static_cast<int>(std::size(disto_params)),
    disto_params,
    200,
    domain_frequency,
    1,
    disto_set_param,
    disto_ask_param,
    nullptr,
    disto_analysis,
    record_new<DistoJob, JobHeader>,
};
