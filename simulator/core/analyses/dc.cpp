// The DC transfer curve: the operating point over a sweep of the DC value of one independent
// source, or of two nested ones. The sweep can pause after any point and resume into the same
// plot.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "simulator/core/analyses/source_fields.h"
#include "simulator/core/newton.h"
#include "simulator/core/passes.h"
#include "simulator/core/progress.h"
#include "simulator/core/sim_interface.h"

namespace {

constexpr int doing_dc = 2;
constexpr int levels = 2;

// Level 0 is the inner, fast sweep and level 1 the outer one; the arrays are indexed by level. The
// job outlives a call of DCtrCurv, and after a pause it holds what a resume needs: the open plot,
// the saved source values and nest_state.
struct DcJob : JobHeader {
    // A sweep still paused when its job goes ends its plot.
    ~DcJob() override {
        if (plot && sim_front_end) sim_front_end->end_plot(plot);
    }
    double start[levels] = {};
    double stop[levels] = {};
    double step[levels] = {};
    double saved_value[levels] = {};
    // Only the dc_given bit of the source's given word, as it was before the sweep.
    int saved_given[levels] = {};
    Uid source_name[levels] = {};
    // Set by begin_sweep; they point at records reached through the circuit's model lists.
    InstanceHeader* source[levels] = {};
    int source_type[levels] = {};
    int level1_given = 0;
    int level2_given = 0;
    // The highest level in use: 0 for one source, 1 for two.
    int nest_level = 0;
    // The level whose source was stepped last when the sweep paused; -1 once a sweep has ended.
    int nest_state = 0;
    // The plot of a sweep that paused; a resumed run appends to it.
    void* plot = nullptr;
    // The point a failed sweep stopped at (its sources are restored), for the failure text.
    bool failed = false;
    double failed_value[levels] = {};
};

// The kinds a sweep can step, in the order a source name is looked up.
struct SweptKind {
    const char* device;
    int scale_type;
    const char* unit;
};

const SweptKind swept_kinds[] = {
    {"Vsource", 3, "V"},   {"Isource", 4, "A"},  {"Fsource", 10, "N"},     {"Msource", 11, "Nm"},
    {"Psource", 12, "Pa"}, {"ACsource", 9, "G"}, {"AVsource", 8, "rad/s"},
};

const SweptKind* kind_of_type(int type) {
    // The index of an absent kind is negative, so a type of -1 must not be allowed to match one;
    // hence the test of `type`.
    for (const SweptKind& kind : swept_kinds)
        if (device_type_index(kind.device) == type && type >= 0) return &kind;
    return nullptr;
}

SourceFields fields_at(const DcJob* job, int level) {
    return source_fields(job->source[level]);
}

// Refers to the value inside the source's own record: writing through it changes what the next
// solve sees. The level's source must have been found already; find_source accepts only sources
// that have a DC value.
double& value_at(const DcJob* job, int level) {
    return *fields_at(job, level).dc_value;
}

ParamEntry dc_params[] = {
    {"start1", 1, param_set | param_real, "starting voltage/current"},
    {"stop1", 2, param_set | param_real, "ending voltage/current"},
    {"step1", 3, param_set | param_real, "voltage/current step"},
    {"start2", 6, param_set | param_real, "starting voltage/current"},
    {"stop2", 7, param_set | param_real, "ending voltage/current"},
    {"step2", 8, param_set | param_real, "voltage/current step"},
    {"name1", 4, param_set | param_instance, "name of source to step"},
    {"name2", 9, param_set | param_instance, "name of source to step"},
    {"type1", 5, param_set | param_integer, "type of source to step"},
    {"type2", 10, param_set | param_integer, "type of source to step"},
};

int dc_set_param(CircuitRecord* circuit, JobHeader* job, int id, ParamValue* value) {
    (void)circuit;
    auto* dc = static_cast<DcJob*>(job);
    if (!dc || !value || id < 1 || id > 10) return err_bad_param;
    // Ids 1 to 5 belong to level 0 and 6 to 10 to level 1: id 8 becomes level 1, case 3, the
    // second source's step.
    const int level = id <= 5 ? 0 : 1;
    switch (id - 5 * level) {
    case 1:
        dc->start[level] = value->real;
        break;
    case 2:
        dc->stop[level] = value->real;
        break;
    case 3:
        dc->step[level] = value->real;
        break;
    case 4:
        dc->source_name[level] = value->string;
        break;
    case 5:
        dc->source_type[level] = value->integer;
        break;
    }
    if (level == 0)
        dc->level1_given = 1;
    else
        dc->level2_given = 1;
    // The level only rises, so a single parameter of the second source is enough to nest the
    // sweep, which then needs a name and usable values for that source as well.
    dc->nest_level = std::max(dc->nest_level, level);
    return err_none;
}

void report(int severity, const char* format, Uid name) {
    const char* text = name ? name : "";
    // The first call only measures. The second writes into the string and puts its ending zero in
    // the place std::string keeps behind its last character, hence size() + 1.
    const int length = std::snprintf(nullptr, 0, format, text);
    std::string message(static_cast<size_t>(length), '\0');
    std::snprintf(message.data(), message.size() + 1, format, text);
    sim_front_end->error_report(severity, message.c_str(), nullptr);
}

// Tells where the sweep stands, with one piece per level that has a source, such as " V1 = 2.5: ".
// DCtrCurv installs it in sweep_point_text.
std::string sweep_point(CircuitRecord* circuit, JobHeader* job) {
    (void)circuit;
    auto* dc = static_cast<DcJob*>(job);
    std::string out;
    for (int level = 0; level <= dc->nest_level && level < levels; level++) {
        SourceFields fields = dc->source[level] ? fields_at(dc, level) : SourceFields{};
        if (!fields.dc_value) continue;
        // After a failure the sources already hold the circuit's own values again, so the stopping
        // point comes from the copy `finish` made.
        const double value = dc->failed ? dc->failed_value[level] : *fields.dc_value;
        const char* name = dc->source_name[level] ? dc->source_name[level] : "";
        const int length = std::snprintf(nullptr, 0, " %s = %g: ", name, value);
        std::string part(static_cast<size_t>(length), '\0');
        std::snprintf(part.data(), part.size() + 1, " %s = %g: ", name, value);
        out += part;
    }
    return out;
}

// Puts back the values and given bits of the first `count` levels' sources.
void restore_sources(DcJob* job, int count) {
    for (int level = 0; level < count; level++) {
        if (!job->source[level]) continue;
        // Only the dc_given bit is put back; the other bits of the word stay as they are now. With
        // the word at binary 101, dc_given 001 and a saved 0, the result is 100.
        SourceFields fields = fields_at(job, level);
        *fields.dc_value = job->saved_value[level];
        *fields.given = (*fields.given & ~fields.dc_given) |
                        (static_cast<unsigned>(job->saved_given[level]) & fields.dc_given);
    }
}

// Ends the sweep on every exit that is not a pause, so later jobs see the sources as given.
int finish(CircuitRecord* circuit, DcJob* job, int result) {
    job->failed = result != err_none;
    // The values must be copied before restore_sources overwrites them.
    for (int level = 0; level <= job->nest_level && job->failed; level++)
        if (job->source[level]) job->failed_value[level] = value_at(job, level);
    restore_sources(job, job->nest_level + 1);
    if (job->plot) sim_front_end->end_plot(job->plot);
    job->plot = nullptr;
    job->nest_state = -1;
    circuit->current_analysis &= ~doing_dc;
    return result;
}

// Names are compared as pointers, not as text, so `name` must be the same Uid the instance
// carries. The order of swept_kinds decides when several kinds hold a match, and `type` is written
// only when a source is found.
InstanceHeader* find_source(CircuitRecord* circuit, Uid name, int* type) {
    for (const SweptKind& kind : swept_kinds) {
        const int index = device_type_index(kind.device);
        if (index < 0) continue;
        for (ModelHeader* model = circuit->models[index]; model; model = model->next)
            for (InstanceHeader* instance = model->instances; instance; instance = instance->next)
                if (instance->name == name && source_fields(instance).dc_value) {
                    *type = index;
                    return instance;
                }
    }
    return nullptr;
}

bool sweep_values_usable(const DcJob* job, int level) {
    return std::isfinite(job->start[level]) && std::isfinite(job->stop[level]) &&
           std::isfinite(job->step[level]) && job->step[level] != 0.0;
}

int begin_sweep(CircuitRecord* circuit, DcJob* job) {
    const int uic = circuit->mode & mode_uic;
    // The values of all levels are checked before any source is touched, so this exit has nothing
    // to restore.
    for (int level = 0; level <= job->nest_level; level++) {
        if (!sweep_values_usable(job, level)) {
            // A zero step (or a value that is not a number) would never reach the stop value.
            report(severity_fatal, "DCtrCurv: bad sweep values for source %s",
                   job->source_name[level]);
            return err_param_value;
        }
    }
    state_history_make(circuit);
    circuit->time = 0.0;
    circuit->delta = job->step[0];
    circuit->order = 1;
    circuit->mode = mode_dc_sweep | init_junction | uic;
    circuit->delta_old.fill(circuit->delta);

    for (int level = 0; level <= job->nest_level; level++) {
        int type = -1;
        InstanceHeader* source = find_source(circuit, job->source_name[level], &type);
        if (!source) {
            // Only the levels before this one have been changed: when the second source is
            // missing, level = 1 puts back the first.
            restore_sources(job, level);
            report(severity_fatal, "DCtrCurv: source %s not in circuit", job->source_name[level]);
            return err_no_device;
        }
        job->source[level] = source;
        job->source_type[level] = type;
        SourceFields fields = fields_at(job, level);
        // Value and bit are saved before the start value replaces them; the other order would lose
        // the circuit's own.
        job->saved_value[level] = *fields.dc_value;
        job->saved_given[level] = static_cast<int>(*fields.given & fields.dc_given);
        *fields.given |= fields.dc_given;
        *fields.dc_value = job->start[level];
    }

    int count = 0;
    std::vector<Uid> names;
    std::vector<int> types;
    Uid sweep = nullptr;
    int error = node_name_list(circuit, &count, &names, &types);
    if (!error)
        error = sim_front_end->new_uid(circuit, &sweep, nullptr, "sweep", uid_other, nullptr);
    if (!error) {
        // The plot's scale takes its type from the inner source. The kind cannot be null, since
        // find_source took the type from the same table.
        const SweptKind* kind = kind_of_type(job->source_type[0]);
        error =
            sim_front_end->begin_plot(circuit, job, job->name, sweep, param_real, kind->scale_type,
                                      count, names.data(), param_real, types.data(), &job->plot);
    }
    // The sources already stand at their start values here, so a failure must put them back.
    if (error) {
        job->plot = nullptr;
        restore_sources(job, job->nest_level + 1);
    }
    return error;
}

bool level_finished(const DcJob* job, int level) {
    // The sign lets one comparison serve rising and falling sweeps. The relative margin keeps a
    // last point that rounding pushed past the stop: three steps of 0.1 give 0.30000000000000004,
    // which is still solved for a stop of 0.3, while 0.4 ends the level.
    const double sign = job->step[level] >= 0.0 ? 1.0 : -1.0;
    const double v = sign * value_at(job, level);
    const double w = sign * job->stop[level];
    return v - w > 1e-6 * std::max(std::fabs(v), std::fabs(w));
}

void rotate_states(CircuitRecord* circuit) {
    // The oldest entry moves to the front for reuse and the others age by one: with max_order 2
    // and at least four entries, [s0, s1, s2, s3] becomes [s3, s0, s1, s2].
    const int count = std::min(circuit->max_order + 2, static_cast<int>(circuit->states.size()));
    if (count < 2) return;
    std::rotate(circuit->states.begin(), circuit->states.begin() + (count - 1),
                circuit->states.begin() + count);
}

int DCtrCurv(CircuitRecord* circuit, int reset) {
    if (!circuit || !circuit->cur_job || !sim_front_end) return err_internal;
    auto* job = static_cast<DcJob*>(circuit->cur_job);
    sweep_point_text = sweep_point;
    job->failed = false;
    circuit->current_analysis |= doing_dc;
    const int uic = circuit->mode & mode_uic;

    int level = 0;
    // A resume needs an open plot and a level left by a pause; anything else, a first run
    // included, starts from the beginning.
    if (!reset && job->nest_state >= 0 && job->plot) {
        level = job->nest_state;
    } else {
        if (job->plot) {
            // Starting over from a paused sweep: its sources go back first, so that the values
            // saved again are the circuit's own.
            sim_front_end->end_plot(job->plot);
            // Cleared because begin_sweep can fail before it begins a new plot, and the job would
            // then end the old one a second time.
            job->plot = nullptr;
            restore_sources(job, job->nest_level + 1);
        }
        if (int error = begin_sweep(circuit, job)) {
            circuit->current_analysis &= ~doing_dc;
            return error;
        }
    }

    // "sweep = %.8e [%s] - Analyzing...\n" with the swept kind's unit.
    const std::string progress_after =
        std::string(" [") + kind_of_type(job->source_type[0])->unit + "] - Analyzing...\n";
    bool first_point = true;
    // Each pass solves one point or ends a level, then steps one source. With V1 (inner) and V2
    // both swept from 0 to 1 by 1, the points (V1, V2) are (0,0), (1,0), (0,1), (1,1): when V1
    // reaches 2, level 0 ends, V2 is stepped to 1 and V1 goes back to 0. When V2 reaches 2, no
    // level is left and the sweep ends.
    for (;;) {
        if (level_finished(job, level)) {
            circuit->mode = mode_dc_sweep | init_junction | uic;
            first_point = true;
            level++;
            if (level > job->nest_level) return finish(circuit, job, err_none);
        } else {
            for (int inner = level - 1; inner >= 0; inner--)
                value_at(job, inner) = job->start[inner];
            level = 0;
            rotate_states(circuit);

            const double value = value_at(job, 0);
            progress_value_line("sweep = ", value, progress_after.c_str());

            // The last converged point, for the fall-backs to start from.
            const std::vector<double> converged = circuit->rhs_old;
            if (int failed = newton_iterate(circuit, circuit->dc_trcv_max_iter)) {
                // A device that stopped (a contact, a pull-in) ends the sweep at its last point.
                if (!newton_failure_retryable(failed)) return finish(circuit, job, failed);
                if (converged.size() == circuit->rhs_old.size()) circuit->rhs_old = converged;
                if (int error =
                        dc_operating_point(circuit, mode_dc_sweep | init_junction | uic,
                                           mode_dc_sweep | init_float | uic, circuit->dc_max_iter))
                    return finish(circuit, job, error);
            }
            circuit->mode = mode_dc_sweep | init_predict | uic;
            // The swept value takes the place of the time, and output_data_point gets it as the
            // position of the point.
            circuit->time = value;
            output_data_point(job->plot, circuit, circuit->time);
            if (first_point) {
                // The first point of a level has no neighbour to predict from. The copy gives the
                // next prediction a previous state equal to this one, in place of what the
                // rotation left there.
                std::copy(circuit->states[0].begin(), circuit->states[0].end(),
                          circuit->states[1].begin());
                first_point = false;
            }
        }

        // Stepping comes before the pause test, so a paused sweep keeps the next point's value in
        // the source and a resume does not repeat the point already written.
        double& swept = value_at(job, level);
        const double before = swept;
        swept += job->step[level];
        // A step lost in rounding, such as 1e-20 added to 1, would repeat the same point for ever.
        if (swept == before) {
            report(severity_fatal, "DCtrCurv: step of source %s too small to change its value",
                   job->source_name[level]);
            return finish(circuit, job, err_param_value);
        }
        if (sim_front_end->pause_test && sim_front_end->pause_test()) {
            // The level is kept so that the resumed loop first tests whether the source just
            // stepped has passed its stop value. The sources keep their swept values during the
            // pause.
            job->nest_state = level;
            circuit->current_analysis &= ~doing_dc;
            return err_pause;
        }
    }
}

} // namespace

AnalysisRecord dc_analysis_record = {
    "DC",
    "D.C. Transfer curve analysis",
    10,
    dc_params,
    128,
    domain_sweep,
    1,
    dc_set_param,
    no_such_param,
    nullptr,
    DCtrCurv,
    record_new<DcJob, JobHeader>,
};
