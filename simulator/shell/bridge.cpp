#include "simulator/shell/bridge.h"

#include <climits>
#include <cstring>
#include <memory>

#include "simulator/input/card_pass.h"
#include "simulator/input/name_tables.h"
#include "simulator/shell/error_report.h"
#include "simulator/shell/lexer.h"
#include "simulator/shell/simulator_options.h"
#include "simulator/util/utilities.h"

SimInterface* ft_sim = nullptr;
RunPreparation run_preparation{};

namespace {

int discarded_plot = 0;

int discard_begin_plot(CircuitRecord*, JobHeader*, const char*, Uid, int, int, int, Uid*, int, int*,
                       void** plot) {
    *plot = &discarded_plot;
    return 0;
}

int discard_append_data(void*, double, ParamValue*) {
    return 0;
}

int discard_end_plot(void*) {
    return 0;
}

int discard_set_attributes(void*, Uid, int, ParamValue*) {
    return 0;
}

SimInterface& sim() {
    return ft_sim ? *ft_sim : sim_interface;
}

int analysis_index(const char* name) {
    for (int i = 0; i < sim().analysis_count; ++i)
        if (std::strcmp(sim().analysis_array[i]->name, name) == 0) return i;
    return -1;
}

// Interns a copy of `text`; null after printing a failure with the routine word "newUid".
Uid intern(const char* text, NameTables* tables) {
    char* name = str_copy(text);
    int error = name_intern(&name, tables);
    if (error != 0 && error != 2) {
        mem_free(name);
        sim_error_print(error, "newUid");
        return nullptr;
    }
    return name;
}

bool is_analysis_name(const char* name) {
    for (const char* analysis :
         {"tran", "ac", "dc", "op", "pz", "disto", "adjsen", "sens", "tf", "noise"})
        if (std::strcmp(name, analysis) == 0) return true;
    return false;
}

// Replaces the "special" task by one made from the card ".<words>".
bool special_task_make(LoadedCircuit* loaded, const WordList& words) {
    CircuitRecord* circuit = loaded->circuit;
    if (loaded->special_task) {
        int error = sim().task_delete(circuit, loaded->special_task);
        loaded->special_task = nullptr;
        loaded->special_options = nullptr;
        if (error) {
            sim_error_print(error, "deleteTask");
            return false;
        }
    }
    Uid task_name = intern("special", loaded->name_tables);
    if (!task_name) return false;
    int error = sim().task_create(circuit, &loaded->special_task, task_name);
    if (error) {
        sim_error_print(error, "newTask");
        return false;
    }
    int options = analysis_index("options");
    if (options >= 0) {
        Uid options_name = intern("options", loaded->name_tables);
        if (!options_name) return false;
        error = sim().job_create(circuit, options, options_name, &loaded->special_options,
                                 loaded->special_task);
        if (error) {
            sim_error_print(error, "createOptions");
            return false;
        }
        loaded->current_options = loaded->special_options;
    }
    loaded->current_task = loaded->special_task;

    CardRecord card(0, "." + wordlist_join(words));
    parse_cards(&card, circuit, loaded->name_tables, loaded->special_task);
    if (!card.error_text().empty()) {
        std::fprintf(error_stream, "Warning: %s\n", card.error_text().c_str());
        return false;
    }
    return true;
}

const ParamEntry* resolve_alias(const ParamEntry* table, int index) {
    if ((table[index].type & param_alias) && index > 0) return &table[index - 1];
    return &table[index];
}

const ParamEntry* table_lookup(const ParamEntry* table, int count, const char* name, int direction,
                               bool principal_rule) {
    for (int i = 0; i < count; ++i) {
        const ParamEntry& entry = table[i];
        if (!name) {
            if (principal_rule && (entry.type & param_principal)) return resolve_alias(table, i);
            continue;
        }
        if (std::strcmp(entry.keyword, name) == 0 &&
            (entry.type & (direction == 1 ? param_set : param_ask)))
            return resolve_alias(table, i);
    }
    return nullptr;
}

int count_of(const int* count) {
    return count ? *count : 0;
}

const DeviceTable* device_of(int type) {
    return type >= 0 && type < sim().device_count ? sim().device_array[type] : nullptr;
}

// The interned copy of a device or model name in the circuit's tables.
Uid interned_name(LoadedCircuit* loaded, const std::string& name) {
    char* copy = str_copy(name.c_str());
    int error = name_intern(&copy, loaded->name_tables);
    if (error != 0 && error != 2) {
        mem_free(copy);
        return nullptr;
    }
    return copy;
}

std::optional<VariableRecord> statistic(CircuitRecord* circuit, TaskRecord* task,
                                        const ParamEntry& entry) {
    ParamValue value{};
    if (sim().job_ask_param(circuit, task, entry.id, &value) == -1) {
        std::fprintf(error_stream, "if_getstat: Internal Error: can't get %s\n", entry.keyword);
        return std::nullopt;
    }
    return parmtovar(value, entry);
}

} // namespace

SimFrontEnd front_end_record = {
    uid_new,
    uid_delete,
    pause_requested,
    seconds_elapsed_coarse,
    error_report,
    discard_begin_plot,
    discard_append_data,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    discard_end_plot,
    nullptr,
    nullptr,
    discard_set_attributes,
};

int frontend_sim_init() {
    int error = SIMinit(&front_end_record, &ft_sim);
    if (error) sim_error_print(error, "SIMinit");
    return error;
}

RunResult if_run(LoadedCircuit* loaded, const char* run_name, const WordList& words) {
    if (!loaded || !loaded->circuit) {
        std::fprintf(error_stream, "Error: no circuit loaded.\n");
        return run_failed;
    }
    CircuitRecord* circuit = loaded->circuit;
    const bool analysis = is_analysis_name(run_name);
    if (analysis) {
        if (!special_task_make(loaded, words)) return run_failed;
    } else if (std::strcmp(run_name, "run") == 0) {
        loaded->current_task = loaded->default_task;
        loaded->current_options = loaded->default_options;
    }
    if (run_preparation.probe_save_prepare && run_preparation.probe_save_prepare(circuit))
        return run_failed;
    if (run_preparation.st_resolve && run_preparation.st_resolve(circuit)) return run_failed;

    // A detail text left by an earlier failure (a card's, say) must not be taken for this run's.
    error_text.clear();
    // The phase times read the coarse clock, the cheapest on the hot path, unless accounting is
    // asked for (".options acct"): its times of a short run would read 0.
    front_end_record.seconds = listing_flags.acct ? seconds_elapsed : seconds_elapsed_coarse;
    int error;
    if (analysis || std::strcmp(run_name, "run") == 0) {
        error = sim().task_run(circuit, 1, loaded->current_task);
    } else if (std::strcmp(run_name, "resume") == 0) {
        error = sim().task_run(circuit, 0, loaded->current_task);
    } else {
        std::fprintf(error_stream, "if_run: Internal Error: bad run type %s\n", run_name);
        return run_failed;
    }
    if (error == 0) return run_done;
    sim_error_print(error, "doAnalyses");
    return error == err_pause ? run_paused : run_failed;
}

const ParamEntry* parmlookup(const DeviceTable* device, const char* name, bool model,
                             int direction) {
    const int instance_count = count_of(device->instance_param_count);
    if (!model && instance_count > 0)
        return table_lookup(device->instance_params, instance_count, name, direction, true);
    return table_lookup(device->model_params, count_of(device->model_param_count), name, direction,
                        false);
}

int find_device(CircuitRecord* circuit, Uid name, InstanceHeader** instance, ModelHeader** model) {
    *instance = nullptr;
    *model = nullptr;
    int type = -1;
    if (sim().instance_find(circuit, &type, instance, name, nullptr, nullptr) == 0) return type;
    *instance = nullptr;
    type = -1;
    if (sim().model_find(circuit, &type, model, name) == 0) return type;
    *model = nullptr;
    return -1;
}

const ParamValue* if_getparam(const ParamEntry* entry, InstanceHeader* instance, ModelHeader* model,
                              CircuitRecord* circuit, int index, bool quiet_when_absent) {
    static ParamValue value;
    value = ParamValue{};
    value.integer = index;
    int error = instance ? sim().instance_ask_param(circuit, instance, entry->id, &value, nullptr)
                         : sim().model_ask_param(circuit, model, entry->id, &value);
    if (error) {
        const bool absent = error == err_bad_param || error == err_param_value;
        if (!(quiet_when_absent && absent)) sim_error_print(error, "if_getparam");
        return nullptr;
    }
    return &value;
}

std::optional<VariableRecord> parmtovar(const ParamValue& value, const ParamEntry& entry) {
    std::string name = entry.description && *entry.description ? entry.description : entry.keyword;
    switch (entry.type & (param_kind_mask | param_vector)) {
    case param_flag:
        return VariableRecord::of_bool(name, value.integer != 0);
    case param_integer:
        return VariableRecord::of_int(name, value.integer);
    case param_real:
    case param_complex:
        return VariableRecord::of_real(name, value.real);
    case param_string:
        return VariableRecord::of_string(name, value.string ? value.string : "");
    case param_vector | param_real: {
        std::vector<VariableRecord> elements;
        for (int i = 0; i < value.vector.count; ++i)
            elements.insert(elements.begin(),
                            VariableRecord::of_real(std::string(), value.vector.reals[i]));
        return VariableRecord::of_list(name, std::move(elements));
    }
    default:
        std::fprintf(error_stream, "parmtovar: Internal Error: bad PARM type %d.\n", entry.type);
        return std::nullopt;
    }
}

std::optional<std::vector<VariableRecord>> spif_getparam(LoadedCircuit* loaded,
                                                         const std::string& name,
                                                         const char* parameter, int index,
                                                         bool model) {
    if (!parameter) return if_getstat(loaded, name.c_str());
    if (!loaded || !loaded->circuit) return std::nullopt;
    CircuitRecord* circuit = loaded->circuit;
    Uid uid = interned_name(loaded, name);
    InstanceHeader* instance = nullptr;
    ModelHeader* found_model = nullptr;
    const int type = uid ? find_device(circuit, uid, &instance, &found_model) : -1;
    if (type < 0) {
        std::fprintf(error_stream, "Error: no such device or model name %s\n", name.c_str());
        return std::nullopt;
    }
    const DeviceTable* device = device_of(type);
    if (std::strcmp(parameter, "all") == 0) {
        std::vector<VariableRecord> variables;
        for (int i = 0; i < count_of(device->instance_param_count); ++i) {
            const ParamEntry& entry = device->instance_params[i];
            if (entry.type & (param_alias | param_redundant)) continue;
            if (!entry.description || !*entry.description || !(entry.type & param_ask)) continue;
            const ParamValue* value = if_getparam(&entry, instance, found_model, circuit, index);
            if (!value) {
                std::fprintf(error_stream, "Internal Error: no parameter '%s' on device '%s'\n",
                             entry.keyword, device->name);
                continue;
            }
            if (std::optional<VariableRecord> variable = parmtovar(*value, entry))
                variables.insert(variables.begin(), std::move(*variable));
        }
        return variables;
    }
    const ParamEntry* entry = parmlookup(device, parameter, model, 0);
    if (!entry) {
        std::fprintf(error_stream, "Error: no such parameter %s.\n", parameter);
        return std::nullopt;
    }
    const ParamValue* value = if_getparam(entry, instance, found_model, circuit, index);
    if (!value) return std::nullopt;
    std::optional<VariableRecord> variable = parmtovar(*value, *entry);
    if (!variable) return std::nullopt;
    return std::vector<VariableRecord>{std::move(*variable)};
}

void if_setparam(LoadedCircuit* loaded, const std::string& name, const char* parameter,
                 const std::vector<double>& values) {
    if (!loaded || !loaded->circuit) return;
    CircuitRecord* circuit = loaded->circuit;
    Uid uid = interned_name(loaded, name);
    InstanceHeader* instance = nullptr;
    ModelHeader* model = nullptr;
    const int type = uid ? find_device(circuit, uid, &instance, &model) : -1;
    if (type < 0) {
        std::fprintf(error_stream, "Error: no such device or model name %s\n", name.c_str());
        return;
    }
    const ParamEntry* entry = parmlookup(device_of(type), parameter, false, 1);
    if (!entry) {
        if (parameter)
            std::fprintf(error_stream, "Error: no such parameter %s.\n", parameter);
        else
            std::fprintf(error_stream, "Error: no default parameter.\n");
        return;
    }
    const int kind = entry->type & param_kind_mask;
    if (kind == param_flag || kind == param_integer)
        for (double v : values)
            if (!(v > static_cast<double>(INT_MIN) - 1.0 && v < static_cast<double>(INT_MAX) + 1.0)) {
                std::fprintf(error_stream, "Error: %s: %s = %g is outside the integer range\n",
                             name.c_str(), entry->keyword, v);
                return;
            }
    ParamValue value{};
    value.type = entry->type & (param_kind_mask | param_vector);
    std::vector<int> integers;
    std::vector<double> reals;
    if (entry->type & param_vector) {
        if (kind == param_flag || kind == param_integer) {
            for (double v : values)
                integers.push_back(static_cast<int>(v));
            value.vector.count = static_cast<int>(integers.size());
            value.vector.integers = integers.data();
        } else if (kind == param_real) {
            reals = values;
            value.vector.count = static_cast<int>(reals.size());
            value.vector.reals = reals.data();
        } else {
            std::fprintf(error_stream, "Can't assign value to \"%s\" (unsupported vector type)\n",
                         entry->keyword);
            return;
        }
    } else {
        if (values.empty()) return;
        if (kind == param_flag || kind == param_integer) {
            value.integer = static_cast<int>(values.front());
        } else if (kind == param_real) {
            value.real = values.front();
        } else {
            std::fprintf(error_stream, "Can't assign value to \"%s\" (unsupported type)\n",
                         entry->keyword);
            return;
        }
    }
    int error = instance ? instance_value_replace(circuit, instance, entry->id, &value, nullptr)
                         : model_value_replace(circuit, model, entry->id, &value);
    if (error) sim_error_print(error, "if_setparam");
}

std::optional<std::vector<VariableRecord>> if_getstat(LoadedCircuit* loaded, const char* name) {
    int options = analysis_index("options");
    if (options < 0) {
        std::fprintf(error_stream, "Warning:  statistics unsupported\n");
        return std::nullopt;
    }
    if (!loaded || !loaded->circuit || !loaded->current_task) return std::nullopt;
    const AnalysisRecord* record = sim().analysis_array[options];
    std::vector<VariableRecord> variables;
    for (int i = 0; i < record->param_count; ++i) {
        const ParamEntry& entry = record->params[i];
        if (name ? std::strcmp(entry.keyword, name) != 0 : !(entry.type & param_ask)) continue;
        std::optional<VariableRecord> variable =
            statistic(loaded->circuit, loaded->current_task, entry);
        if (!variable) return std::nullopt;
        variables.push_back(std::move(*variable));
        if (name) return variables;
    }
    if (name) return std::nullopt;
    return variables;
}

bool tran_get_times(LoadedCircuit* loaded, double* start, double* stop, double* step) {
    if (!loaded || !loaded->current_task) return false;
    int tran = analysis_index("TRAN");
    if (tran < 0) return false;
    if (!intern("Transient Analysis", loaded->name_tables)) return false;
    JobHeader* job = nullptr;
    if (sim().job_find(loaded->circuit, tran, &job, "Transient Analysis", loaded->current_task))
        return false;
    ParamValue value{};
    const std::pair<const char*, double*> fields[] = {
        {"tstart", start}, {"tstop", stop}, {"tstep", step}};
    for (const auto& [keyword, out] : fields) {
        if (analysis_param_ask(tran, loaded->circuit, job, keyword, &value)) return false;
        *out = value.real;
    }
    return true;
}

int analysis_param_ask(int analysis_type, CircuitRecord* circuit, JobHeader* job,
                       const char* keyword, ParamValue* value) {
    const AnalysisRecord* record = sim().analysis_array[analysis_type];
    for (int i = 0; i < record->param_count; ++i)
        if (std::strcmp(record->params[i].keyword, keyword) == 0)
            return sim().job_ask_param(circuit, job, record->params[i].id, value);
    return err_bad_param;
}
