/*
 * Takes the simulator's results point by point and puts them into a raw file, into vectors in
 * memory, or both. out_begin_plot builds a RunDescriptor from the output names and the save list,
 * opens the stream and creates the memory plot; the descriptor then travels as an opaque handle
 * through OUTpData for each point to out_end_plot, which deletes it. raw_run_begin and raw_run_end
 * bracket a run and set the file-level state that the plots share. Points for a file are gathered
 * in last_point_end, so code that writes to or closes a raw stream must empty that batch first.
 */
#include "simulator/output/output_interface.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <memory>

#include <unistd.h>
#if defined(__GLIBC__)
#include <stdio_ext.h>
#endif

#include "simulator/output/output_services.h"
#include "simulator/output/raw_writer.h"
#include "simulator/output/text_util.h"
#include "simulator/util/utilities.h"

LastPlotInfo last_plot_info;
// Null until a plot with measurements begins; from then on it is stderr or a file opened by
// measurement_output_open, which closes that file when it is next called.
std::FILE* measure_output = nullptr;

// A plot written to this stream gets whole_length -1: its points go through stdio one by one,
// without batching, and a failed write can't be cut back.
std::FILE* raw_standard_output = stdout;

namespace {

// Askable elements of a vector parameter are asked one by one; a device that ignores the
// selector must not keep the loop going for ever.
constexpr int max_vector_elements = 1024;

// The run's own stream (one file for the whole run) and the file of the last plot otherwise.
RawStream run_stream;
// Kept apart from the streams because plot_stream is reset for each new file and needs the format
// again.
bool run_binary = false;
RawStream plot_stream;
bool raw_failure = false; // a raw-file write of this run failed
// The raw-file name the run was asked to write (empty: none); a file of it that could not be
// opened fails the run.
std::string run_file_name;
// Set when a plot's file can't be opened and cleared by raw_run_begin; the plot itself carries on
// in memory.
bool run_file_failed = false;
bool run_several_analyses = false;

// The file and its length after the last whole point, while nothing but that plot's points has
// been written into it since: the stream's buffer is empty then, so the next points go to the
// file in one write and its length follows from their bytes, without asking the system (a seek
// per point) for the position. Such points are gathered in `pending` and written together, the
// count that covers them patched right after: the file always holds every point its header
// counts, and a run costs two system calls per batch instead of per point. Everything else that
// writes or closes a raw stream writes the batch first and forgets the rest.
struct PointEnd {
    std::FILE* file = nullptr;
    // No plot with a tracked length has -1, so an emptied record can't pass only_points_since.
    long length = -1;
    // Not owned. out_end_plot empties this record before the descriptor is deleted, otherwise a
    // later flush would follow a dangling pointer.
    RunDescriptor* plot = nullptr;
    std::vector<char> pending;
    double since = 0.0; // clock reading of the last batch written
};
PointEnd last_point_end;
// A batch goes to the file when it reaches this size or when this long has passed since the
// last one, so that a reader of the growing file falls behind by little.
constexpr size_t batch_bytes = 1 << 16;
// Both limits are tested when a point arrives; no timer runs, so if points stop coming the batch
// waits for raw_points_flush or the end of the plot.
constexpr double batch_seconds = 0.1;
void pending_points_write_and_forget();

// One save entry while a plot begins.
struct SaveEntry {
    // An entry without an analysis applies to whichever analysis is starting. `done` means that no
    // later step need look at the entry, which includes entries meant for another analysis.
    std::string name;
    std::optional<std::string> analysis;
    bool used = false;
    bool done = false;
};

// The type is checked against the table's range first, since a job may be null or carry a type
// without an entry; such jobs are called "unknown".
const char* analysis_name(JobHeader* job) {
    if (job && job->type >= 0 && job->type < analysis_type_count && analysis_array[job->type])
        return analysis_array[job->type]->name;
    return "unknown";
}

// Call it straight after the failed open, because other library calls may overwrite errno.
void report_open_failure(const std::string& name) {
    std::fprintf(err_stream(), "%s: %s\n", name.c_str(), std::strerror(errno));
}

// The per-sweep-point name: the sweep part goes in front of the file's own name, the folder
// stays where it was.
std::string sweep_file_name(const std::string& raw_name, const std::string& sweep_name,
                            double sweep_value) {
    // With raw name "out/run.raw", sweep name "temp" and value 27 the result is
    // "out/temp_27_run.raw".
    const std::filesystem::path path(raw_name);
    char value[64];
    std::snprintf(value, sizeof value, "%g", sweep_value);
    const std::string file = sweep_name + "_" + value + "_" + path.filename().string();
    return (path.parent_path() / file).string();
}

// Where the plot's data go; sets has_file, file, binary and stream.
void raw_stream_open(RunDescriptor& d) {
    // A single-file run shares run_stream among its plots. When that has no file, has_file stays
    // unset and the plot lives in memory only.
    if (d.single_file) {
        if (run_stream.file) {
            d.file = run_stream.file;
            d.stream = &run_stream;
        }
    } else {
        // The previous plot's file is closed here and not when that plot ends; the caller must
        // have written the pending points by now, as they would go to a closed stream.
        if (plot_stream.file) std::fclose(plot_stream.file);
        plot_stream = RawStream{};
        // The run's own name first; without one, a raw file only when "rawfile" names one, and
        // otherwise the plot stays in memory without a word.
        std::string name = run_file_name.empty() ? out_text("rawfile").value_or("") : run_file_name;
        if (name.empty()) return;
        if (d.has_sweep) name = sweep_file_name(name, d.sweep_name, d.sweep_value);
        plot_stream.file = std::fopen(name.c_str(), run_binary ? "wb" : "w");
        if (!plot_stream.file) {
            report_open_failure(name);
            run_file_failed = true;
        } else {
            d.file = plot_stream.file;
            d.stream = &plot_stream;
        }
    }
    if (d.file) {
        d.has_file = 1;
        d.binary = run_binary ? 1 : 0;
        d.stream->binary = run_binary;
    }
}

// The memory plot is created even when the data go to a file, because its title, date and name are
// used for last_plot_info and the measurement output. Its vectors then stay empty unless
// keep_vectors is set.
void memory_plot_create(RunDescriptor& d) {
    std::unique_ptr<PlotRecord> plot = plot_new(d.plot_name);
    plot->title = d.title;
    plot->date = date_string();
    plot->scale_given = 0;
    d.plot = plot_add(std::move(plot));
    plot_make_current(d.plot);
    for (OutputEntry& entry : d.entries) {
        auto vector = std::make_unique<VectorRecord>();
        // Voltages are stored under their bare node name and shown wrapped: "2" becomes "V(2)".
        vector->name = entry.kind == vtype_voltage ? "V(" + entry.name + ")" : entry.name;
        vector->type = entry.kind;
        vector->flags =
            static_cast<short>((d.complex ? vector_complex : vector_real) | vector_permanent);
        vector->numdims = 1;
        vector->plot = d.plot;
        // vec_new takes the vector over; the entry keeps a plain pointer for appending values,
        // which may be null.
        entry.vector = vec_new(std::move(vector));
    }
}

// `index` is the position in the value array that the analysis passes with each point. The scale
// has -1, as its value arrives separately.
void run_entry_add(RunDescriptor& d, const char* name, int data_type, int kind, int index) {
    OutputEntry entry;
    entry.name = name ? name : "";
    entry.data_type = data_type;
    entry.kind = kind;
    entry.data_index = index;
    d.entries.push_back(std::move(entry));
}

// Clearing from_analysis makes OUTpData ask the device for the value at each point. The entry's
// data_type is set by that fetch in param_entry_value, according to what the device returned.
void param_entry_add(RunDescriptor& d, const std::string& name, const std::string& element,
                     const std::string& parameter, int index) {
    OutputEntry entry;
    entry.name = name;
    entry.grid = 0;
    entry.from_analysis = 0;
    entry.reference = std::make_unique<ParamReference>();
    entry.reference->device = element;
    entry.reference->param = parameter;
    entry.reference->index = index;
    d.entries.push_back(std::move(entry));
}

// The element named `name`: an instance of any device type, else a model.
struct ElementFound {
    // A type of -1 means nothing was found. A null instance with a valid type means the name
    // belongs to a model.
    int type = -1;
    InstanceHeader* instance = nullptr;
    ModelHeader* model = nullptr;
};

// Two full passes are needed: with one, a model of an early device type would hide an instance of
// a later type with the same name. An instance is returned with its model, so that model
// parameters can be asked through it too. Names are compared with case.
ElementFound element_find(CircuitRecord* circuit, const std::string& name) {
    ElementFound found;
    if (!circuit) return found;
    for (int type = 0; type < device_type_count; type++)
        for (ModelHeader* model = circuit->models[type]; model; model = model->next)
            for (InstanceHeader* instance = model->instances; instance; instance = instance->next)
                if (instance->name && name == instance->name) return {type, instance, model};
    for (int type = 0; type < device_type_count; type++)
        for (ModelHeader* model = circuit->models[type]; model; model = model->next)
            if (model->name && name == model->name) return {type, nullptr, model};
    return found;
}

bool param_askable(const ParamEntry& row) {
    return (row.type & param_ask) && !(row.type & param_redundant);
}

// The askable row of that keyword (any case): the instance table first, then the model table.
const ParamEntry* askable_row(const ElementFound& element, const std::string& keyword,
                              bool* in_model) {
    // The element must have been found, since its type indexes the table. in_model tells
    // ask_element which of the two id spaces the row belongs to.
    const DeviceTable* device = device_array[element.type];
    if (!device) return nullptr;
    auto search = [&](int* count, ParamEntry* rows) -> const ParamEntry* {
        if (!count || !rows) return nullptr;
        for (int i = 0; i < *count; i++)
            if (param_askable(rows[i]) && rows[i].keyword && equal_nocase(rows[i].keyword, keyword))
                return &rows[i];
        return nullptr;
    };
    if (element.instance)
        if (const ParamEntry* row = search(device->instance_param_count, device->instance_params)) {
            *in_model = false;
            return row;
        }
    *in_model = true;
    return search(device->model_param_count, device->model_params);
}

// The value is cleared first, so a type still 0 afterwards shows that the device didn't fill it
// in. A negative index sends no selector. The model call takes none at all, so callers must pick
// the element out of the answer themselves.
int ask_element(CircuitRecord* circuit, const ElementFound& element, bool in_model, int id,
                int index, ParamValue* value) {
    *value = ParamValue{};
    ParamValue selector{};
    selector.type = param_integer;
    selector.integer = index;
    if (!in_model)
        return instance_ask_param(circuit, element.instance, id, value,
                                  index >= 0 ? &selector : nullptr);
    return model_ask_param(circuit, element.model, id, value);
}

int builtin_param_ref_check(int* type, CircuitRecord* circuit, const char* element_name,
                            const char* keyword, int index) {
    const ElementFound element = element_find(circuit, element_name);
    if (element.type < 0) return err_no_device;
    bool in_model = false;
    const ParamEntry* row = askable_row(element, keyword, &in_model);
    if (!row) return err_bad_param;
    // A scalar is settled by its table row. For a vector the table doesn't tell the length, so the
    // element is asked for as a trial and the device's own error becomes the result; `type` is
    // left alone in that case.
    if (!(row->type & param_vector)) {
        if (type) *type = row->type & (param_kind_mask | param_vector);
        return err_none;
    }
    if (index < 0) return err_param_value;
    ParamValue value;
    return ask_element(circuit, element, in_model, row->id, index, &value);
}

int builtin_param_ref_value(const char* element_name, int* device_type, const char* keyword,
                            ParamValue* value, CircuitRecord* circuit, void** object,
                            int* type_bits, int index) {
    // The element is looked up by name at each call; the earlier device_type and object are
    // overwritten and not used as a shortcut.
    const ElementFound element = element_find(circuit, element_name);
    if (element.type < 0) return err_no_device;
    *device_type = element.type;
    *object = element.instance ? static_cast<void*>(element.instance) : element.model;
    bool in_model = false;
    const ParamEntry* row = askable_row(element, keyword, &in_model);
    if (!row) return err_bad_param;
    // If the device left the type at 0, the table row decides: for a vector of reals, index 2
    // reports a plain real, while index -1 reports the row's full type with its vector bit.
    if (int error = ask_element(circuit, element, in_model, row->id, index, value)) return error;
    // Devices answer without filling the value's type: an element of a vector is one number.
    if (type_bits)
        *type_bits = value->type  ? value->type
                     : index >= 0 ? (row->type & param_kind_mask)
                                  : row->type;
    return err_none;
}

int param_ref_check(int* type, CircuitRecord* circuit, const char* element, const char* keyword,
                    int index) {
    // An installed service replaces the built-in check entirely; its error is not followed by a
    // second try here. param_ref_value works the same way.
    if (output_services.param_ref_check)
        return output_services.param_ref_check(type, circuit, element, keyword, index);
    return builtin_param_ref_check(type, circuit, element, keyword, index);
}

int param_ref_value(ParamReference& ref, CircuitRecord* circuit, ParamValue* value,
                    int* type_bits) {
    if (output_services.param_ref_value)
        return output_services.param_ref_value(ref.device.c_str(), &ref.device_type,
                                               ref.param.c_str(), value, circuit, &ref.device_ptr,
                                               type_bits, ref.index);
    return builtin_param_ref_value(ref.device.c_str(), &ref.device_type, ref.param.c_str(), value,
                                   circuit, &ref.device_ptr, type_bits, ref.index);
}

// param_ref_name hands back allocated text, which must go back through mem_free; null becomes an
// empty name.
std::string ref_name(const std::string& element, const char* keyword, int index) {
    char* text = param_ref_name(index, element.c_str(), keyword);
    std::string name = text ? text : "";
    mem_free(text);
    return name;
}

// One entry per askable integer or real parameter (and per element of such a vector) of a row
// table; `only` restricts it to one keyword.
void param_rows_add(RunDescriptor& d, const ElementFound& element, bool in_model, int* count,
                    ParamEntry* rows, const std::string& name, const std::string* only, bool* any) {
    if (!count || !rows) return;
    for (int i = 0; i < *count; i++) {
        const ParamEntry& row = rows[i];
        if (!param_askable(row) || !row.keyword) continue;
        if (only && !equal_nocase(row.keyword, *only)) continue;
        // Masking drops the other flag bits, so the comparisons see just kind and vector bit. Rows
        // of other kinds, such as strings or complex values, are passed over.
        const int value_type = row.type & (param_kind_mask | param_vector);
        if (value_type == param_integer || value_type == param_real) {
            param_entry_add(d, ref_name(name, row.keyword, -1), name, row.keyword, -1);
            *any = true;
        } else if (value_type == (param_vector | param_integer) ||
                   value_type == (param_vector | param_real)) {
            *any = true;
            // The length of a vector is found by asking until the device refuses: three elements
            // give entries 0, 1 and 2, and the request for 3 ends the loop. `any` is already set,
            // so a vector without elements still counts as a parameter found.
            for (int index = 0; index < max_vector_elements; index++) {
                ParamValue value;
                if (ask_element(d.circuit, element, in_model, row.id, index, &value)) break;
                // A model has no selector: its vector comes whole.
                if (in_model && (value.type & param_vector) && index >= value.vector.count) break;
                param_entry_add(d, ref_name(name, row.keyword, index), name, row.keyword, index);
                // A model that answers with a single number would give the same number for the
                // next index too, so one entry is enough.
                if (in_model && !(value.type & param_vector)) break;
            }
        }
    }
}

bool param_entries_add(RunDescriptor& d, const std::string& name, const std::string* only) {
    const ElementFound element = element_find(d.circuit, name);
    if (element.type < 0 || !device_array[element.type]) return false;
    const DeviceTable* device = device_array[element.type];
    bool any = false;
    if (element.instance)
        param_rows_add(d, element, false, device->instance_param_count, device->instance_params,
                       name, only, &any);
    // With no keyword the model's rows are added to the instance's. With one, the model is tried
    // only if the instance has no such parameter, so the instance's value takes precedence.
    if (!only || !any)
        param_rows_add(d, element, true, device->model_param_count, device->model_params, name,
                       only, &any);
    return any;
}

bool digits_only(const std::string& text) {
    if (text.empty() || text.size() > 511) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Expects text that passed digits_only. The bound is tested after each digit, so a long number
// ends early with -1, which param_reference_add reports as an invalid index: "2000000000" gives
// -1, "1000000000" still passes.
int digits_value(const std::string& text) {
    long value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        if (value > 1000000000L) return -1;
    }
    return static_cast<int>(value);
}

// A save name left over by the output names: a device-parameter reference.
void param_reference_add(RunDescriptor& d, const std::string& reference, int name_count, Uid* names,
                         int data_type, int* kinds) {
    std::FILE* err = err_stream();
    std::string element, parameter, index_text;
    // From here the index text is turned into a number before the parameter is looked up; what the
    // text may be depends on the first letters of the element's name. When either part is "all" no
    // number is needed and this step is skipped.
    if (!split_param_ref(reference, &element, &parameter, &index_text)) {
        std::fprintf(err, "Warning: can't parse '%s': ignored\n", reference.c_str());
        return;
    }
    const bool index_all = equal_nocase(index_text, "all");
    int index = -1;
    if (!index_text.empty() && !index_all && !equal_nocase(parameter, "all")) {
        const std::string lowered = lower_case(element);
        // These "_" prefixes have to be tested before the general "_" case below, which would read
        // their index as a mechanical component.
        const bool source = lowered.starts_with("v") || lowered.starts_with("i") ||
                            lowered.starts_with("_f") || lowered.starts_with("_m") ||
                            lowered.starts_with("_v");
        if (source) {
            index = source_param_index(parameter, index_text);
            if (index < 0) {
                std::fprintf(err, "Warning: invalid index '%s': value '%s' ignored\n",
                             index_text.c_str(), reference.c_str());
                return;
            }
        } else if (lowered.starts_with("_")) {
            index = mech_component_index(index_text);
            if (index < 0) {
                std::fprintf(err, "Warning: can't find '%s': value '%s' ignored\n",
                             index_text.c_str(), reference.c_str());
                return;
            }
        } else {
            // For the remaining elements the index names an output of the analysis, and its
            // position in the value array becomes the number. Entries already in the plot are
            // searched first, so that the output isn't added twice; the scale, with data_index -1,
            // can't match.
            for (const OutputEntry& entry : d.entries)
                if (entry.from_analysis && entry.data_index >= 0 &&
                    output_names_equal(index_text, entry.name.c_str())) {
                    index = entry.data_index;
                    break;
                }
            if (index < 0) {
                for (int i = 0; i < name_count && index < 0; i++)
                    if (names[i] && output_names_equal(index_text, names[i])) {
                        // The output wasn't saved yet, so it is added to the plot along with the
                        // parameter that refers to it.
                        run_entry_add(d, names[i], data_type, kinds ? kinds[i] : 0, i);
                        index = i;
                    }
                if (index < 0) {
                    std::fprintf(err, "Warning: can't find '%s': value '%s' ignored\n",
                                 index_text.c_str(), reference.c_str());
                    return;
                }
            }
        }
    }
    if (equal_nocase(parameter, "all")) {
        if (!param_entries_add(d, element, nullptr))
            std::fprintf(err, "Warning: can't find the element '%s' : value '%s' ignored\n",
                         element.c_str(), reference.c_str());
        return;
    }
    if (index_all) {
        if (!param_entries_add(d, element, &parameter))
            std::fprintf(err, "Warning: can't find '%s' : value '%s' ignored\n", reference.c_str(),
                         reference.c_str());
        return;
    }
    // The reference is tried once now, so a wrong one costs a single warning here and gets no
    // entry, rather than failing at the points.
    int type = 0;
    switch (param_ref_check(&type, d.circuit, element.c_str(), parameter.c_str(), index)) {
    case err_none:
        param_entry_add(d, reference, element, parameter, index);
        break;
    case err_no_device:
        std::fprintf(err, "Warning: can't find the element '%s' : value '%s' ignored\n",
                     element.c_str(), reference.c_str());
        break;
    case err_bad_param:
        std::fprintf(err, "Warning: can't find the parameter '%s': value '%s' ignored\n",
                     parameter.c_str(), reference.c_str());
        break;
    case err_param_value:
        if (!index_text.empty())
            std::fprintf(err, "Warning: can't find the index '%s' : value '%s' ignored\n",
                         index_text.c_str(), reference.c_str());
        else
            std::fprintf(err, "Warning: can't find the index of vector data: value '%s' ignored\n",
                         reference.c_str());
        break;
    default:
        std::fprintf(err, "Warning: can't find '%s': '%s' ignored\n", parameter.c_str(),
                     reference.c_str());
        break;
    }
}

// The strings are moved out of what the service returns. Without the service the list is empty,
// which begin_plot_common reads as a wish to save the outputs of the analysis.
std::vector<SaveEntry> save_list_take() {
    std::vector<SaveEntry> list;
    if (!output_services.save_list) return list;
    for (SavedVector& saved : output_services.save_list())
        list.push_back({std::move(saved.name), std::move(saved.analysis)});
    return list;
}

// Needs the memory plot, whose title and date head the output. After a failed open stderr is put
// back, so measure_output is usable on return in either case.
void measurement_output_open(RunDescriptor& d) {
    if (measure_output && measure_output != stderr) std::fclose(measure_output);
    measure_output = stderr;
    const auto name = output_services.measure_file_name
                          ? output_services.measure_file_name(d.circuit)
                          : std::nullopt;
    if (name) {
        measure_output = std::fopen(name->c_str(), "w");
        if (!measure_output) {
            std::fprintf(stderr, "error: failed to open file \"%s\"\n", name->c_str());
            measure_output = stderr;
        }
    }
    std::fprintf(measure_output, "Title: %s\n", d.plot->title.c_str());
    std::fprintf(measure_output, "Date: %s\n", d.plot->date.c_str());
}

int begin_plot_common(CircuitRecord* circuit, JobHeader* job, const char* plot_name, Uid scale_name,
                      int scale_type, int scale_kind, int name_count, Uid* names, int data_type,
                      int* kinds, void** out) {
    // After a failed raw-file write the run is over: no later analysis starts, and none reopens
    // (and empties) the file the message describes.
    if (raw_failure) {
        *out = nullptr;
        return err_pause;
    }
    if (out_flag("printinfo")) std::fputs("(debug printing enabled)\n", err_stream());

    // Held by a unique_ptr until setup is nearly over, so the early return for missing data frees
    // it.
    auto d = std::make_unique<RunDescriptor>();
    d->job = job;
    d->circuit = circuit;
    std::optional<std::string> title;
    if (output_services.circuit_title) title = output_services.circuit_title(circuit);
    d->title = title.value_or("circuit name");
    d->plot_name = plot_name ? plot_name : "";
    std::string sweep_name;
    double sweep_value = 0.0;
    if (output_services.sweep_point &&
        output_services.sweep_point(circuit, &sweep_name, &sweep_value)) {
        d->has_sweep = 1;
        d->sweep_name = sweep_name;
        d->sweep_value = sweep_value;
    }
    d->single_file = out_flag("rawfileIsSingle") ? 1 : 0;
    // Measurements, probes and let expressions work on vectors, so their presence keeps the values
    // in memory although a file receives them as well.
    d->keep_vectors =
        circuit && (circuit->measure_head || circuit->probe_head || circuit->let_head) ? 1 : 0;

    const char* analysis = analysis_name(job);
    std::vector<SaveEntry> saves = save_list_take();
    bool save_all = false;
    // Entries for other analyses are marked done but stay in the list. If nothing else is in it,
    // the list is still not empty, so the analysis saves nothing and ends in the error below
    // instead of saving its outputs by default.
    for (SaveEntry& save : saves) {
        if (save.analysis && !equal_nocase(*save.analysis, analysis)) {
            save.done = true;
        } else if (save.name == "all") {
            save.done = save.used = true;
            save_all = true;
        }
    }
    d->entries.reserve(static_cast<std::size_t>(std::max(name_count, 0)) + saves.size() + 1);
    // The scale becomes entry 0 whether or not the save list names it. A save entry that does is
    // marked done here, or it would add the scale a second time.
    if (scale_name) {
        run_entry_add(*d, scale_name, scale_type, scale_kind, -1);
        d->scale_index = 0;
        for (SaveEntry& save : saves)
            if (!save.done && output_names_equal(save.name, scale_name))
                save.done = save.used = true;
    }
    auto is_scale = [&](Uid name) {
        return scale_name && name && std::strcmp(name, scale_name) == 0;
    };
    if (saves.empty() || save_all) {
        for (int i = 0; i < name_count; i++)
            if (names[i] && !is_scale(names[i]))
                run_entry_add(*d, names[i], data_type, kinds ? kinds[i] : 0, i);
    } else {
        // The plot's order follows the save list, not the order of the analysis. A name is matched
        // to the first output that fits.
        for (SaveEntry& save : saves) {
            if (save.done) continue;
            for (int i = 0; i < name_count; i++)
                if (names[i] && output_names_equal(save.name, names[i])) {
                    run_entry_add(*d, names[i], data_type, kinds ? kinds[i] : 0, i);
                    save.done = save.used = true;
                    break;
                }
        }
    }
    // Comes after the outputs so that param_reference_add can find them among the entries when an
    // index names one.
    for (SaveEntry& save : saves)
        if (!save.done) {
            param_reference_add(*d, save.name, name_count, names, data_type, kinds);
            save.done = true;
        }

    // The scale alone doesn't count as data. An analysis that announces no outputs is let through,
    // since there was nothing to select from.
    const size_t analysis_entries = d->entries.size();
    if (name_count > 0 &&
        (analysis_entries == 0 || (analysis_entries == 1 && d->scale_index == 0))) {
        std::fprintf(err_stream(), "Error: no data saved for %s; analysis not run\n", analysis);
        *out = nullptr;
        return err_not_found;
    }

    // One complex entry makes the whole plot complex; real values are then written with an
    // imaginary part of 0.
    for (const OutputEntry& entry : d->entries)
        if (entry.data_type == param_complex) d->complex = 1;
    // Must precede raw_stream_open, which may close the file that the pending points belong to.
    pending_points_write_and_forget();
    raw_stream_open(*d);
    if (d->has_file) {
        // Flushing first makes the position returned by ftell the real length of the file, the one
        // raw_write_failure can cut back to.
        std::fflush(d->file);
        d->whole_length = d->file == raw_standard_output ? -1 : std::ftell(d->file);
        // This form needs a sweep, a common file and a single analysis. A header is then written
        // only if raw_sweep_header_fits says that the one in the stream doesn't serve this plot.
        d->sweep_form = d->has_sweep && d->single_file && d->stream && !run_several_analyses;
        if (!d->sweep_form)
            raw_header_write(*d);
        else if (!raw_sweep_header_fits(*d))
            raw_sweep_header_write(*d);
    }
    memory_plot_create(*d);
    if (!d->has_file && scale_name) d->plot->scale_given = 1;

    last_plot_info = {d->plot->title, d->plot->date, d->plot->name, sim_interface.version};

    // From here the descriptor belongs to whoever holds the handle, until out_end_plot. If a setup
    // service below fails, `fail` deletes it and clears the handle, so no stale pointer gets out;
    // the memory plot already added remains.
    RunDescriptor* descriptor = d.release();
    *out = descriptor;
    auto fail = [&] {
        delete descriptor;
        *out = nullptr;
        return 1;
    };
    if (output_services.probe_setup_kinds && output_services.probe_setup_kinds(circuit))
        return fail();
    if (output_services.probe_bind_vectors &&
        output_services.probe_bind_vectors(circuit, descriptor))
        return fail();
    if (output_services.measure_setup && output_services.measure_setup(descriptor, circuit))
        return fail();
    if (circuit && circuit->measure_head) measurement_output_open(*descriptor);
    return 0;
}

// A device parameter's value at this point in the plot's form; 0 after a warning (once per
// entry and plot) when it can't be had, so every point keeps one value per entry.
ComplexValue param_entry_value(RunDescriptor& d, OutputEntry& entry) {
    ParamValue value{};
    int type_bits = 0;
    bool fetched = false;
    ComplexValue result{0.0, 0.0};
    // The entry's data_type follows what was fetched, because memory_value_append and OUTpData
    // choose between real and complex appending by it. Integers are stored as reals. A vector
    // returned whole is reduced to the element at the reference's index, or to element 0 when it
    // has none.
    if (param_ref_value(*entry.reference, d.circuit, &value, &type_bits) == err_none) {
        const int kind = type_bits & (param_kind_mask | param_vector);
        fetched = true;
        if (kind == param_real) {
            result.real = value.real;
            entry.data_type = param_real;
        } else if (kind == param_complex) {
            result = value.complex;
            entry.data_type = param_complex;
        } else if (kind == param_integer) {
            result.real = value.integer;
            entry.data_type = param_real;
        } else if (kind == (param_vector | param_real) && value.vector.count > 0) {
            const int at = entry.reference->index >= 0 ? entry.reference->index : 0;
            if (at < value.vector.count && value.vector.reals)
                result.real = value.vector.reals[at];
            else
                fetched = false;
            entry.data_type = param_real;
        } else {
            if (!entry.fetch_warned) std::fputs("OUTpData: unsupported data type\n", stderr);
            entry.fetch_warned = true;
            return result;
        }
    } else if (output_services.statistic) {
        // When the parameter can't be had, the name without its first character, the '@' of a
        // reference, is tried as a statistic.
        const auto statistic = output_services.statistic(d.circuit, entry.name.c_str() + 1);
        if (statistic) {
            result.real = *statistic;
            entry.data_type = param_real;
            fetched = true;
        }
    }
    if (!fetched && !entry.fetch_warned) {
        std::fprintf(err_stream(), "Warning: can't get the value of '%s': 0 written\n",
                     entry.name.c_str());
        entry.fetch_warned = true;
    }
    return result;
}

// The scale is appended as a real value even when its entry has a complex type.
void memory_value_append(OutputEntry& entry, bool scale, ComplexValue value) {
    if (!entry.vector) return;
    if (!scale && entry.data_type == param_complex)
        vec_append_complex(entry.vector, value);
    else
        vec_append_real(entry.vector, value.real);
}

// A point may come without data or with fewer values than announced; such entries read as 0, so
// the columns stay in step. The entry's data_type says which of the two arrays is filled.
ComplexValue analysis_value(const OutputEntry& entry, const ParamValue* data) {
    if (!data || entry.data_index < 0 || entry.data_index >= data->vector.count) return {0.0, 0.0};
    if (entry.data_type == param_complex) {
        if (!data->vector.complexes) return {0.0, 0.0};
        return data->vector.complexes[entry.data_index];
    }
    if (!data->vector.reals) return {0.0, 0.0};
    return {data->vector.reals[entry.data_index], 0.0};
}

} // namespace

bool split_param_ref(const std::string& text, std::string* element, std::string* parameter,
                     std::string* index) {
    // "@m1[id]" gives "m1", "id" and an empty index; "@v1[pulse,td]" gives index "td"; "@r1" is
    // accepted with the element alone. Text after the closing bracket, as in "@m1[id]x", makes it
    // fail, and the three results may then be partly filled.
    if (text.empty() || text[0] != '@') return false;
    const size_t open = text.find('[');
    element->clear();
    parameter->clear();
    index->clear();
    if (open == std::string::npos) {
        *element = text.substr(1);
        return true;
    }
    *element = text.substr(1, open - 1);
    const size_t end_param = text.find_first_of(",]", open + 1);
    if (end_param == std::string::npos) return false;
    *parameter = text.substr(open + 1, end_param - open - 1);
    size_t close = end_param;
    if (text[end_param] == ',') {
        close = text.find(']', end_param + 1);
        if (close == std::string::npos) return false;
        *index = text.substr(end_param + 1, close - end_param - 1);
    }
    return close + 1 == text.size();
}

// Digits are taken as the index directly, without comparing them with the length of the waveform's
// list.
int source_param_index(const std::string& parameter, const std::string& index) {
    if (digits_only(index)) return digits_value(index);
    struct Waveform {
        const char* names[2];
        std::vector<const char*> indices;
    };
    // The position in each list is the result, so the order matters: "pulse" with "td" gives 2,
    // "sin" with "freq" also gives 2. Inserting a name would shift the ones after it.
    static const Waveform waveforms[] = {
        {{"sin", "sine"}, {"v0", "va", "freq", "td", "theta"}},
        {{"pulse", nullptr}, {"v1", "v2", "td", "tr", "tf", "pw", "per"}},
        {{"exp", nullptr}, {"v1", "v2", "td1", "tau1", "td2", "tau2"}},
        {{"sffm", nullptr}, {"v0", "va", "fc", "mdi", "fs"}},
    };
    for (const Waveform& waveform : waveforms) {
        const bool named = equal_nocase(parameter, waveform.names[0]) ||
                           (waveform.names[1] && equal_nocase(parameter, waveform.names[1]));
        if (!named) continue;
        for (size_t i = 0; i < waveform.indices.size(); i++)
            if (equal_nocase(index, waveform.indices[i])) return static_cast<int>(i);
        return -1;
    }
    return -1;
}

// "x", "y", "z" give 0 to 2 and "px", "py", "pz" give 3 to 5, in any case. Letters after the
// deciding ones are ignored; -1 stands for no component.
int mech_component_index(const std::string& index) {
    if (digits_only(index)) return digits_value(index);
    if (index.empty()) return -1;
    const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(index[0])));
    if (first >= 'x' && first <= 'z') return first - 'x';
    if (first == 'p' && index.size() >= 2) {
        const char second = static_cast<char>(std::tolower(static_cast<unsigned char>(index[1])));
        if (second >= 'x' && second <= 'z') return 3 + (second - 'x');
    }
    return -1;
}

// The text between '(' and ')' is compared, whatever stands before it, so "V(2)" matches the
// output "2". Without brackets the whole text must be equal, case included; an unclosed bracket
// matches nothing.
bool output_names_equal(const std::string& saved, const char* name) {
    if (!name) return false;
    const size_t open = saved.find('(');
    if (open == std::string::npos) return saved == name;
    const size_t close = saved.find(')', open + 1);
    if (close == std::string::npos) return false;
    return saved.compare(open + 1, close - open - 1, name) == 0;
}

int out_begin_plot(CircuitRecord* circuit, JobHeader* job, const char* plot_name, Uid scale_name,
                   int scale_type, int scale_kind, int name_count, Uid* names, int data_type,
                   int* kinds, void** descriptor) {
    return begin_plot_common(circuit, job, plot_name, scale_name, scale_type, scale_kind,
                             name_count, names, data_type, kinds, descriptor);
}

namespace {

// A write of the raw file failed: the points not yet whole in the file go (the file ends with the
// last whole one, whose counts were patched), the run is stopped, and no more is written into
// this stream.
void raw_write_failure(RunDescriptor& d, int error) {
    // Drops the gathered points too. This is possible while a batch is being written because
    // pending_points_write has moved its bytes out of the record first.
    last_point_end = {};
    d.point_count = d.points_in_file;
    if (d.whole_length >= 0) {
#if defined(__GLIBC__)
        __fpurge(d.file); // the failed bytes must not follow later
#endif
        // The seek brings the stream's own position back to the shortened end, and clearing the
        // error flag lets the stream be used again.
        if (::ftruncate(fileno(d.file), d.whole_length) == 0)
            std::fseek(d.file, d.whole_length, SEEK_SET);
        std::clearerr(d.file);
    }
    std::fprintf(err_stream(),
                 "Error: the raw file can't be written (%s): the run is stopped; the file holds "
                 "the %d points written before\n",
                 std::strerror(error), d.point_count);
    // write_failed makes OUTpData and out_end_plot skip this plot's file, while raw_failure keeps
    // later plots from beginning until the next raw_run_begin.
    d.write_failed = true;
    raw_failure = true;
    if (output_services.request_stop) output_services.request_stop();
}

// Whether the stream holds nothing since `d`'s last point: its buffer is empty then, and the
// next point can go to the file directly.
bool only_points_since(const RunDescriptor& d) {
    // Both file and length must agree: another plot may have written to the same stream, and a
    // length of -1 rules the shortcut out for untracked streams.
    return d.whole_length >= 0 && last_point_end.file == d.file &&
           last_point_end.length == d.whole_length;
}

// A point's bytes straight into the stream's file; false (with errno) when they don't all go.
bool write_whole(std::FILE* stream, const char* text, size_t bytes) {
    // write may take fewer bytes than offered, so the loop goes on with the rest; an interrupted
    // call is repeated. A return of 0 sets no errno, so EIO is put there for the message.
    while (bytes > 0) {
        const ssize_t written = ::write(fileno(stream), text, bytes);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        text += written;
        bytes -= static_cast<size_t>(written);
    }
    return true;
}

// Writes and flushes a point's bytes (or a batch of them): true when they reached the file,
// which then ends with a whole point.
bool raw_point_written(RunDescriptor& d, const char* text, size_t bytes) {
    // Cleared so that an old error isn't reported as the cause; if the failing call sets none, EIO
    // is used.
    errno = 0;
    const bool followed = only_points_since(d);
    // The direct write bypasses stdio and is right only while the stream's buffer is empty.
    // Otherwise fwrite keeps the bytes behind what is buffered, and the flush shows at once
    // whether they reached the file.
    const bool written = followed ? write_whole(d.file, text, bytes)
                                  : std::fwrite(text, 1, bytes, d.file) == bytes &&
                                        std::fflush(d.file) == 0 && !std::ferror(d.file);
    if (!written) {
        raw_write_failure(d, errno ? errno : EIO);
        return false;
    }
    // OUTpData raises point_count before it hands a point over, so for a batch this covers the
    // last point gathered.
    d.points_in_file = d.point_count;
    if (d.whole_length < 0) return true;
    // In the direct case the length is computed: 1000 bytes plus a batch of 240 makes 1240. After
    // stdio writing it has to be asked for.
    d.whole_length = followed ? d.whole_length + static_cast<long>(bytes) : std::ftell(d.file);
    last_point_end.file = d.file;
    last_point_end.length = d.whole_length;
    last_point_end.plot = &d;
    last_point_end.since = front_end_seconds();
    return true;
}

// The gathered points into the file, then the count that covers them.
void pending_points_write() {
    PointEnd& end = last_point_end;
    if (!end.plot || end.pending.empty()) return;
    RunDescriptor& d = *end.plot;
    // The batch moves into a local first, as a failed write resets last_point_end and would
    // otherwise free the bytes in use.
    std::vector<char> batch;
    batch.swap(end.pending);
    if (raw_point_written(d, batch.data(), batch.size())) raw_counts_patch(d);
    batch.clear();
    // After a failure the record no longer names this plot, and the storage is let go.
    if (last_point_end.plot == &d) batch.swap(last_point_end.pending); // keeps the storage
}

// Before anything else writes into or closes a raw stream.
void pending_points_write_and_forget() {
    pending_points_write();
    last_point_end = {};
}

// One point's bytes: straight into the file (with its count) when the file doesn't end with
// this plot's points, else into the batch.
void raw_point_put(RunDescriptor& d, const char* text, size_t bytes) {
    // A plot's first point takes this way. raw_point_written then records the file's end, so the
    // following points can be gathered. With an untracked stream every point comes through here.
    if (!only_points_since(d) || last_point_end.plot != &d) {
        pending_points_write_and_forget();
        if (raw_point_written(d, text, bytes)) raw_counts_patch(d);
        return;
    }
    std::vector<char>& pending = last_point_end.pending;
    pending.insert(pending.end(), text, text + bytes);
    // With points of 100 bytes the 656th reaches the 65536-byte limit, unless a tenth of a second
    // has passed sooner.
    if (pending.size() >= batch_bytes ||
        front_end_seconds() - last_point_end.since >= batch_seconds)
        pending_points_write();
}

} // namespace

// Unlike the version that forgets, this keeps the record of the file's end, so gathering goes on
// with the next point.
void raw_points_flush() {
    pending_points_write();
}

bool raw_write_failed() {
    return raw_failure;
}

// One call per point, for a handle from out_begin_plot. It returns 0 in all cases; a stop is asked
// for through request_stop, not through the result.
int OUTpData(void* handle, double scale_value, ParamValue* data) {
    auto* d = static_cast<RunDescriptor*>(handle);
    if (!d || d->write_failed) return 0;
    // Must come before the point is put, as the count written to the file is taken from here.
    d->point_count++;
    if (d->has_file) {
        if (d->point_count == 1) raw_data_begin(*d);
        const bool binary = d->binary != 0;
        std::vector<char>& text = d->point_text;
        // One room per entry and one more for the point number of the text form. The buffer lives
        // in the descriptor, so its storage is reused from point to point.
        text.resize((d->entries.size() + 1) * raw_value_room);
        char* at = text.data();
        // Numbers in the file start at 0: the first point, with point_count 1, is written as 0.
        if (!binary) at = std::to_chars(at, at + raw_value_room, d->point_count - 1).ptr;
        if (!binary) *at++ = '\t';
        for (size_t i = 0; i < d->entries.size(); i++) {
            OutputEntry& entry = d->entries[i];
            // The scale's value comes from the argument and not from `data`; device parameters are
            // fetched now, while the circuit is at this point.
            const ComplexValue value = static_cast<int>(i) == d->scale_index
                                           ? ComplexValue{scale_value, 0.0}
                                       : entry.from_analysis ? analysis_value(entry, data)
                                                             : param_entry_value(*d, entry);
            at = d->complex ? raw_complex_put(at, binary, value.real, value.imag)
                            : raw_real_put(at, binary, value.real);
            if (d->keep_vectors)
                memory_value_append(entry, static_cast<int>(i) == d->scale_index, value);
        }
        raw_point_put(*d, text.data(), static_cast<size_t>(at - text.data()));
    } else {
        for (size_t i = 0; i < d->entries.size(); i++) {
            OutputEntry& entry = d->entries[i];
            if (!entry.vector) continue;
            if (static_cast<int>(i) == d->scale_index) {
                vec_append_real(entry.vector, scale_value);
                continue;
            }
            const ComplexValue value =
                entry.from_analysis ? analysis_value(entry, data) : param_entry_value(*d, entry);
            if (entry.data_type == param_complex)
                vec_append_complex(entry.vector, value);
            else
                vec_append_real(entry.vector, value.real);
        }
        if (output_services.trace_display) output_services.trace_display(d->plot);
    }
    // A false answer means that a breakpoint was hit, and the simulator is asked to stop; the
    // point has already been handed on by then.
    if (output_services.breakpoint_check &&
        !output_services.breakpoint_check(d->plot, d->point_count))
        if (output_services.request_stop) output_services.request_stop();
    return 0;
}

int out_end_plot(void* handle) {
    // Takes the descriptor back and deletes it on return, so the handle must not be used again.
    std::unique_ptr<RunDescriptor> d(static_cast<RunDescriptor*>(handle));
    if (!d) return 0;
    // Comes before raw_plot_end, so that the last points precede whatever is written there, and
    // before the deletion, as the record points to the descriptor.
    pending_points_write_and_forget();
    if (d->has_file) {
        if (!d->write_failed) raw_plot_end(*d); // a failed plot was cut back already
    } else if (output_services.iplot_end)
        output_services.iplot_end(d->plot);
    return 0;
}

// Without a name the scale is meant, otherwise the entries with exactly that name. The grid is
// kept in the entry when a file is written and in the vector when the plot is only in memory. An
// unknown attribute is refused even for a null handle.
int out_attributes(void* handle, Uid name, int attribute, ParamValue*) {
    auto* d = static_cast<RunDescriptor*>(handle);
    int grid = 0;
    if (attribute == attribute_linear)
        grid = 1;
    else if (attribute == attribute_logarithmic)
        grid = 3;
    else
        return err_unsupported;
    if (!d) return 0;
    for (size_t i = 0; i < d->entries.size(); i++) {
        OutputEntry& entry = d->entries[i];
        const bool chosen = name ? entry.name == name : static_cast<int>(i) == d->scale_index;
        if (!chosen) continue;
        if (d->has_file)
            entry.grid = grid;
        else if (entry.vector)
            entry.vector->grid_type = grid;
    }
    return 0;
}

int no_op() {
    return 0;
}

// Fills the record through which the simulator reaches the functions above. Window and domain
// calls get no_op, which reports success and does nothing.
void output_interface_install(SimFrontEnd* record) {
    record->begin_plot = out_begin_plot;
    record->append_data = OUTpData;
    record->begin_window_plot = no_op;
    record->window_reference = no_op;
    record->window_data = no_op;
    record->window_end = no_op;
    record->end_plot = out_end_plot;
    record->begin_domain = no_op;
    record->end_domain = no_op;
    record->set_attributes = out_attributes;
}

void raw_run_begin(std::FILE* stream, bool binary, const std::string& file_name,
                   bool several_analyses) {
    // Points left from an earlier run must go out before run_stream is replaced and the failure
    // flags are cleared.
    pending_points_write_and_forget();
    raw_failure = false;
    run_stream = RawStream{};
    run_stream.file = stream;
    run_stream.binary = binary;
    run_binary = binary;
    run_file_name = file_name;
    run_file_failed = false;
    run_several_analyses = several_analyses;
}

bool raw_run_file_failed() {
    return run_file_failed;
}

// Closes the last plot's own file, which stays open after out_end_plot. The run's common stream is
// only let go: it was opened by the caller of raw_run_begin and isn't closed here.
void raw_run_end() {
    pending_points_write_and_forget();
    if (plot_stream.file) std::fclose(plot_stream.file);
    plot_stream = RawStream{};
    run_stream = RawStream{};
}
