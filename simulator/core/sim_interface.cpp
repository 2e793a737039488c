/*
 * Implements the simulator's call table: functions that build, query, edit and delete a circuit's
 * nodes, device models, instances and analysis jobs, collected in sim_interface and handed out by
 * SIMinit. A model sits in the circuit's list for its device type, an instance sits in its model's
 * list, and a job sits in its task's list. Parameter calls find the DeviceTable or AnalysisRecord
 * through the stored type number and forward to the function held there. Functions report an error
 * code and pass objects back through pointer arguments. SIMinit has to run first, because it sets
 * the front end pointer and the shared constants that start at null and zero.
 */
#include "simulator/core/sim_interface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "simulator/core/param_domain.h"
#include "simulator/core/passes.h"

// Set by SIMinit and may stay null; front_end_seconds and forget_uid both test it, and the
// callback they need, before calling through it.
SimFrontEnd* sim_front_end = nullptr;
std::string error_text;
std::string nonconvergence_cause;
const char* error_routine = nullptr;

// Gives 0.0 when there is no front end or it has no clock, so a difference of two readings is then
// zero rather than an error.
double front_end_seconds() {
    return sim_front_end && sim_front_end->seconds ? sim_front_end->seconds() : 0.0;
}

// These four hold 0.0 until SIMinit computes them, so nothing may read them during static
// initialisation.
double const_root2 = 0.0;
double const_vt0 = 0.0;
double const_k_over_q = 0.0;
double const_e = 0.0;

namespace {

// Checks the type number before using it as an index. The result is null for a null model, a type
// out of range or an empty table slot, and callers turn that one null into their own error code.
DeviceTable* device_of(const ModelHeader* model) {
    if (!model || model->type < 0 || model->type >= device_type_count) return nullptr;
    return device_array[model->type];
}

// An instance stores no type of its own, so its table is reached through its model. Null is passed
// along, which lets callers call this before they test the instance.
DeviceTable* device_of(const InstanceHeader* instance) {
    return instance ? device_of(instance->model) : nullptr;
}

AnalysisRecord* analysis_of(const JobHeader* job) {
    if (!job || job->type < 0 || job->type >= analysis_type_count) return nullptr;
    return analysis_array[job->type];
}

// A front end without a delete_uid callback counts as success, so deletion also works when nobody
// keeps a name table.
int forget_uid(CircuitRecord* circuit, Uid uid, int kind) {
    if (!sim_front_end || !sim_front_end->delete_uid) return err_none;
    return sim_front_end->delete_uid(circuit, uid, kind);
}

InstanceHeader* instance_named(ModelHeader* model, Uid name) {
    return model->instance_index.find(name);
}

// Frees every instance of the model and leaves it with an empty list and index, so neither keeps a
// pointer to freed memory. Results from forget_uid are ignored here, so one failure does not stop
// the rest from being freed.
void free_instances(CircuitRecord* circuit, ModelHeader* model) {
    InstanceHeader* instance = model->instances;
    while (instance) {
        // The link has to be read before the delete, since it lives inside the object being freed.
        InstanceHeader* next = instance->next;
        forget_uid(circuit, instance->name, uid_instance);
        delete instance;
        instance = next;
    }
    model->instances = nullptr;
    model->instance_index.clear();
}

// The ids 1, 2 and 3 are the case labels in node_set_param and node_ask_param. A new row needs a
// case in both and a higher row count in sim_interface.
ParamEntry node_param_table[] = {
    {"nodeset", 1, param_real | param_set, ""},
    {"ic", 2, param_real | param_set, ""},
    {"type", 3, param_integer | param_set, ""},
};

const char* signal_names[] = {"time"};

}  // namespace

int circuit_create(CircuitRecord** circuit) {
    if (!circuit) return err_bad_param;
    *circuit = new CircuitRecord();
    return err_none;
}

// Accepts null as nothing to do. Each device's destroy function receives the address of the list
// head and is called just for types that have models; this must happen before the circuit record,
// which holds those heads, is deleted.
int circuit_destroy(CircuitRecord* circuit) {
    if (!circuit) return err_none;
    for (int type = 0; type < device_type_count; type++) {
        DeviceTable* device = device_array[type];
        if (circuit->models[type] && device && device->destroy) device->destroy(&circuit->models[type]);
    }
    // Kinds without a destroy slot of their own (the MEMS devices) are freed by the record.
    delete circuit;
    return err_none;
}

// Appends a new node without looking the name up first; node_find is the call that tells whether a
// name is already in use. The output pointer is optional.
int node_create(CircuitRecord* circuit, NodeRecord** node, Uid name) {
    if (!circuit) return err_bad_param;
    NodeRecord* created = node_alloc(circuit);
    created->name = name;
    created->type = node_type_from_name(name);
    node_list_append(circuit, created);
    if (node) *node = created;
    return err_none;
}

// Ground is the head of the node list and has number 0. A head that already has a name is taken as
// the existing ground and returned with err_exists; a head without a name is filled in, and an
// empty list gets a new node as both head and tail.
int node_ground(CircuitRecord* circuit, NodeRecord** node, Uid name) {
    if (!circuit) return err_bad_param;
    NodeRecord* ground = circuit->nodes;
    if (ground && ground->name) {
        if (node) *node = ground;
        return err_exists;
    }
    if (!ground) {
        ground = node_alloc(circuit);
        circuit->nodes = circuit->last_node = ground;
    }
    ground->name = name;
    ground->type = node_voltage;
    ground->number = 0;
    if (node) *node = ground;
    return err_none;
}

// Stores the node's number in the instance, not its pointer, so terminal_node has to look the node
// up again by number.
int terminal_bind(CircuitRecord* circuit, InstanceHeader* instance, int terminal,
                  NodeRecord* node) {
    (void)circuit;
    DeviceTable* device = device_of(instance);
    if (!instance) return err_no_device;
    if (!device) return err_no_model;
    if (!node) return err_not_found;
    int count = device->terminal_count ? *device->terminal_count : 0;
    // Terminals count from 1 for callers but from 0 in the array. With a count of 4, terminal 4
    // writes terminal[3], while 0 and 5 give err_no_terminal. A device without a terminal count
    // has 0, so every terminal is refused.
    if (terminal < 1 || terminal > count || terminal > terminal_slots) return err_no_terminal;
    instance->terminal[terminal - 1] = node->number;
    return err_none;
}

int node_number(NodeRecord* node, int* number) {
    if (!node) return err_not_found;
    if (number) *number = node->number;
    return err_none;
}

// Compares names with ==, which for these character pointers means the same address, not the same
// text. The caller must pass the Uid the node was created with; job_find, by contrast, compares
// characters.
int node_find(CircuitRecord* circuit, NodeRecord** node, Uid name) {
    if (!circuit) return err_bad_param;
    for (NodeRecord* candidate = circuit->nodes; candidate; candidate = candidate->next) {
        if (candidate->name == name) {
            if (node) *node = candidate;
            return err_none;
        }
    }
    return err_not_found;
}

int terminal_node(CircuitRecord* circuit, InstanceHeader* instance, int terminal,
                  NodeRecord** node, Uid* name) {
    if (!circuit) return err_bad_param;
    DeviceTable* device = device_of(instance);
    if (!instance) return err_no_device;
    if (!device) return err_no_model;
    int count = device->terminal_count ? *device->terminal_count : 0;
    if (terminal < 1 || terminal > 5 || terminal > count) return err_no_terminal;
    NodeRecord* found = node_by_number(circuit, instance->terminal[terminal - 1]);
    if (!found) return err_not_found;
    if (node) *node = found;
    if (name) *name = found->name;
    return err_none;
}

// Setting nodeset or ic also raises a flag, which is what distinguishes a value given as 0.0 from
// one not given. The type has no such flag. Values go straight into the node, without the check
// that instance and model parameters pass through.
int node_set_param(CircuitRecord* circuit, NodeRecord* node, int id, ParamValue* value) {
    (void)circuit;
    if (!node || !value) return err_bad_param;
    switch (id) {
    case 1:
        node->nodeset = value->real;
        node->flags |= node_nodeset_given;
        return err_none;
    case 2:
        node->ic = value->real;
        node->flags |= node_ic_given;
        return err_none;
    case 3:
        node->type = value->integer;
        return err_none;
    default:
        return err_bad_param;
    }
}

// Returns the stored field whether or not its given flag is set, so a caller that cares about the
// difference must look at the flags.
int node_ask_param(CircuitRecord* circuit, NodeRecord* node, int id, ParamValue* value) {
    (void)circuit;
    if (!node || !value) return err_bad_param;
    switch (id) {
    case 1: value->real = node->nodeset; return err_none;
    case 2: value->real = node->ic; return err_none;
    case 3: value->integer = node->type; return err_none;
    default: return err_bad_param;
    }
}

// Finds the node by number rather than by pointer, and a number that is not in the list counts as
// success. After a successful unlink the caller's pointer to that node must not be used again.
int node_delete(CircuitRecord* circuit, NodeRecord* node) {
    if (!circuit || !node) return err_bad_param;
    NodeRecord* previous = nullptr;
    NodeRecord* found = circuit->nodes;
    while (found && found->number != node->number) {
        previous = found;
        found = found->next;
    }
    if (!found) return err_none;
    if (previous)
        previous->next = found->next;
    else
        circuit->nodes = found->next;
    // When the tail is removed, its predecessor becomes the tail, or null if the list is now
    // empty; otherwise last_node would point at a freed node.
    if (circuit->last_node == found) circuit->last_node = previous;
    circuit->max_eq_num--;
    // The name is read from the node, so this comes before node_free. The result is kept and
    // returned afterwards, meaning an error here still leaves the node removed.
    int result = forget_uid(circuit, found->name, uid_node);
    node_free(circuit, found);
    return result;
}

// Names are unique within one model, not across the circuit: a repeat under the same model returns
// the existing instance with err_exists, while another model may use the same name.
int instance_create(CircuitRecord* circuit, ModelHeader* model, InstanceHeader** instance,
                    Uid name) {
    (void)circuit;
    if (!model) return err_no_model;
    if (!instance) return err_bad_param;
    if (InstanceHeader* existing = instance_named(model, name)) {
        *instance = existing;
        return err_exists;
    }
    DeviceTable* device = device_of(model);
    // A device type with no table, no size, a size of zero or no constructor cannot have
    // instances, and all of these are reported as err_no_memory.
    if (!device || !device->instance_size || *device->instance_size == 0 || !device->instance_new)
        return err_no_memory;
    InstanceHeader* created = device->instance_new();
    created->model = model;
    created->name = name;
    // New instances go to the front, so the list runs from newest to oldest. The list and
    // instance_index must change together, because lookups by name use the index while
    // free_instances walks the list.
    created->next = model->instances;
    model->instances = created;
    model->instance_list_changes++;
    model->instance_index.insert(name, created);
    *instance = created;
    return err_none;
}

int instance_set_param(CircuitRecord* circuit, InstanceHeader* instance, int id,
                       ParamValue* value, ParamValue* selector) {
    (void)circuit;
    if (!instance) return err_no_device;
    DeviceTable* device = device_of(instance);
    if (!device || !device->set_instance_param) return err_bad_param;
    // A non-zero result from the check is returned as it is, and the device's setter is not
    // called, so a refused value leaves the instance as it was. The false marks an instance
    // parameter; model_set_param passes true.
    if (int refused = param_value_check(*device, false, id, instance->name, value, selector))
        return refused;
    return device->set_instance_param(id, value, instance, selector);
}

namespace {

// The text a replacing number is kept as, when its row takes formulas; empty otherwise.
std::string replacing_text(const ParamEntry* rows, const int* count, int id,
                           const ParamValue& value, const ParamValue* selector) {
    // Gives text just for a single real number set without a selector. A vector of reals fails
    // because its vector bit survives the mask, and integers and strings fail on their kind.
    if (selector || (value.type & (param_kind_mask | param_vector)) != param_real) return {};
    const ParamEntry* row = param_row(rows, count, id);
    if (!row || !row->domain.formula) return {};
    char text[32];
    // Seventeen significant digits are enough for a double to read back as exactly the same value.
    // The longest result, with sign, point and a three-digit exponent, is 24 characters and fits
    // the buffer.
    std::snprintf(text, sizeof text, "%.17g", value.real);
    return text;
}

} // namespace

// Sets the parameter as a number first, then, if its row accepts formulas, sets it again as that
// number's text. For example, 0.5 is followed by the string "0.5", while a row without formulas
// gets just the first call. If the number is refused, no text is sent.
int instance_value_replace(CircuitRecord* circuit, InstanceHeader* instance, int id,
                           ParamValue* value, ParamValue* selector) {
    if (int error = instance_set_param(circuit, instance, id, value, selector)) return error;
    // Needs no null test, because instance_set_param has already returned an error for a missing
    // instance or table.
    const DeviceTable* device = device_of(instance);
    std::string text =
        replacing_text(device->instance_params, device->instance_param_count, id, *value, selector);
    if (text.empty()) return err_none;
    ParamValue formula{};
    formula.type = param_string;
    // Points into the local string, which lives until this function returns.
    formula.string = text.data();
    return instance_set_param(circuit, instance, id, &formula, nullptr);
}

// Works like instance_value_replace but on the model's own rows; models take no selector, so a
// plain real on a formula row is always sent twice.
int model_value_replace(CircuitRecord* circuit, ModelHeader* model, int id, ParamValue* value) {
    if (int error = model_set_param(circuit, model, id, value)) return error;
    const DeviceTable* device = device_of(model);
    std::string text =
        replacing_text(device->model_params, device->model_param_count, id, *value, nullptr);
    if (text.empty()) return err_none;
    ParamValue formula{};
    formula.type = param_string;
    formula.string = text.data();
    return model_set_param(circuit, model, id, &formula);
}

// Calls the device's setter directly, skipping the param_value_check that instance_set_param makes
// first. A caller has to be sure the value suits the parameter.
int instance_param_bind(InstanceHeader* instance, int id, ParamValue* value,
                        ParamValue* selector) {
    if (!instance) return err_no_device;
    DeviceTable* device = device_of(instance);
    if (!device || !device->set_instance_param) return err_bad_param;
    return device->set_instance_param(id, value, instance, selector);
}

int instance_ask_param(CircuitRecord* circuit, InstanceHeader* instance, int id,
                       ParamValue* value, ParamValue* selector) {
    if (!instance) return err_no_device;
    DeviceTable* device = device_of(instance);
    if (!device || !device->ask_instance) return err_bad_param;
    return device->ask_instance(circuit, instance, id, value, selector);
}

// Has several modes, chosen by what the caller fills in. A non-null *instance just reports its
// type; a given model limits the search to that model; a type in range limits it to that type; and
// -1 searches all types. *instance must therefore be null on entry for a search to happen.
int instance_find(CircuitRecord* circuit, int* type, InstanceHeader** instance, Uid name,
                  ModelHeader* model, Uid model_name) {
    if (!circuit || !type || !instance) return err_bad_param;
    if (*instance) {
        *type = (*instance)->model ? (*instance)->model->type : -1;
        return err_none;
    }
    if (model) {
        *type = model->type;
        *instance = instance_named(model, name);
        return *instance ? err_none : err_no_device;
    }
    // Searches one type; 0 found, 3 when the named model lacks the instance, 4 otherwise.
    auto search_type = [&](int t) {
        for (ModelHeader* candidate = circuit->models[t]; candidate; candidate = candidate->next) {
            if (model_name && candidate->name != model_name) continue;
            if (InstanceHeader* found = instance_named(candidate, name)) {
                *instance = found;
                return err_none;
            }
            // Models with another name were skipped above, so reaching this with a name given
            // means the right model was searched and lacks the instance. Without a model name the
            // loop goes on to the next model.
            if (model_name) return err_no_device;
        }
        return err_no_model;
    };
    if (*type >= 0 && *type < device_type_count) return search_type(*type);
    if (*type != -1) return err_bad_param;
    for (int t = 0; t < device_type_count; t++) {
        int result = search_type(t);
        if (result == err_none) {
            *type = t;
            return err_none;
        }
        // A model with the requested name ends the search even though the instance is absent, and
        // *type reports where that model was. Later types are not tried, unlike after
        // err_no_model.
        if (result == err_no_device) {
            *type = t;
            return err_no_device;
        }
    }
    *type = -1;
    return err_no_device;
}

// Fills two slots of sim_interface, so calling either gives an error code instead of jumping
// through a null pointer.
int unsupported_operation() { return err_unsupported; }

// Follows the same pattern as instance_find: a non-null *model just reports its type, a type in
// range searches one list, and -1 searches them all, lowest type first, storing the type where the
// name was found. Names match by pointer.
int model_find(CircuitRecord* circuit, int* type, ModelHeader** model, Uid name) {
    if (!circuit || !type || !model) return err_bad_param;
    if (*model) {
        *type = (*model)->type;
        return err_none;
    }
    auto search_type = [&](int t) {
        for (ModelHeader* candidate = circuit->models[t]; candidate; candidate = candidate->next) {
            if (candidate->name == name) {
                *model = candidate;
                return true;
            }
        }
        return false;
    };
    if (*type >= 0 && *type < device_type_count) return search_type(*type) ? err_none : err_no_model;
    if (*type != -1) return err_bad_param;
    for (int t = 0; t < device_type_count; t++) {
        if (search_type(t)) {
            *type = t;
            return err_none;
        }
    }
    *type = -1;
    return err_no_model;
}

int model_create(CircuitRecord* circuit, int type, ModelHeader** model, Uid name) {
    if (!circuit || !model) return err_bad_param;
    // Must start as null, since model_find treats a non-null pointer as an already known model and
    // does no search.
    ModelHeader* existing = nullptr;
    int search_type = type;
    int result = model_find(circuit, &search_type, &existing, name);
    if (result == err_none) {
        *model = existing;
        return err_exists;
    }
    // err_no_model is the one result that means the name is free; anything else is passed back and
    // nothing is created.
    if (result != err_no_model) return result;
    DeviceTable* device = device_array[type];
    if (!device || !device->model_size || *device->model_size == 0 || !device->model_new)
        return err_no_memory;
    ModelHeader* created = device->model_new();
    created->type = type;
    created->name = name;
    created->next = circuit->models[type];
    circuit->models[type] = created;
    // Keeps model_types in ascending order without repeats. Adding type 3 to {2, 5} gives {2, 3,
    // 5}; adding another model of type 5 finds 5 already there and inserts nothing.
    auto at = std::lower_bound(circuit->model_types.begin(), circuit->model_types.end(), type);
    if (at == circuit->model_types.end() || *at != type) circuit->model_types.insert(at, type);
    *model = created;
    return err_none;
}

int model_set_param(CircuitRecord* circuit, ModelHeader* model, int id, ParamValue* value) {
    (void)circuit;
    if (!model) return err_no_model;
    DeviceTable* device = device_of(model);
    if (!device || !device->set_model_param) return err_bad_param;
    if (int refused = param_value_check(*device, true, id, model->name, value, nullptr))
        return refused;
    return device->set_model_param(id, value, model);
}

int model_ask_param(CircuitRecord* circuit, ModelHeader* model, int id, ParamValue* value) {
    if (!model) return err_no_model;
    DeviceTable* device = device_of(model);
    if (!device || !device->ask_model) return err_bad_param;
    return device->ask_model(circuit, model, id, value);
}

// A null argument, a bad type or a model that is not in its list counts as success with nothing
// deleted. The model's instances are freed along with it, so pointers to them become invalid too.
int model_delete(CircuitRecord* circuit, ModelHeader* model) {
    if (!circuit || !model || model->type < 0 || model->type >= device_type_count) return err_none;
    // Points at the link rather than the model, so removing the first model and removing a later
    // one are the same assignment.
    ModelHeader** link = &circuit->models[model->type];
    while (*link && *link != model) link = &(*link)->next;
    if (!*link) return err_none;
    *link = model->next;
    free_instances(circuit, model);
    forget_uid(circuit, model->name, uid_model);
    delete model;
    return err_none;
}

int task_create(CircuitRecord* circuit, TaskRecord** task, Uid name) {
    (void)circuit;
    if (!task) return err_bad_param;
    *task = new TaskRecord();
    (*task)->task_name = name;
    return err_none;
}

// Type 0 is special: the task itself serves as the job, and its settings are stored in it. It is
// not added to task->jobs, so job_find does not return it. Other types get a new record at the
// front of the list, newest first.
int job_create(CircuitRecord* circuit, int type, Uid name, JobHeader** job, TaskRecord* task) {
    (void)circuit;
    if (!job || !task) return err_bad_param;
    if (type < 0 || type >= analysis_type_count) return err_no_analysis;
    if (type == 0) {
        task->name = name;
        task->type = 0;
        *job = task;
        return err_none;
    }
    AnalysisRecord* analysis = analysis_array[type];
    if (!analysis || analysis->job_size == 0 || !analysis->job_new) return err_no_memory;
    JobHeader* created = analysis->job_new();
    created->type = type;
    created->name = name;
    created->next = task->jobs;
    task->jobs = created;
    *job = created;
    return err_none;
}

// A null job or a type out of range ends as err_bad_param, because analysis_of gives null for
// both. The value is checked before the analysis sees it.
int job_set_param(CircuitRecord* circuit, JobHeader* job, int id, ParamValue* value) {
    AnalysisRecord* analysis = analysis_of(job);
    if (!analysis || !analysis->set_param) return err_bad_param;
    if (int refused = job_value_check(*analysis, id, value)) return refused;
    return analysis->set_param(circuit, job, id, value);
}

int job_ask_param(CircuitRecord* circuit, JobHeader* job, int id, ParamValue* value) {
    AnalysisRecord* analysis = analysis_of(job);
    if (!analysis || !analysis->ask_param) return err_bad_param;
    return analysis->ask_param(circuit, job, id, value);
}

// Compares the characters of the name, so any string with the same text will do. The type is
// ignored, and with two jobs of the same name the one created last is found.
int job_find(CircuitRecord* circuit, int type, JobHeader** job, const char* name,
             TaskRecord* task) {
    (void)circuit;
    (void)type;
    if (!task || !job || !name) return err_not_found;
    for (JobHeader* candidate = task->jobs; candidate; candidate = candidate->next) {
        if (candidate->name && std::strcmp(candidate->name, name) == 0) {
            *job = candidate;
            return err_none;
        }
    }
    return err_not_found;
}

int task_delete(CircuitRecord* circuit, TaskRecord* task) {
    (void)circuit;
    delete task;
    return err_none;
}

// Has the same arguments as an analysis's set_param and ask_param calls and refuses every id.
int no_such_param(CircuitRecord*, JobHeader*, int, ParamValue*) { return err_bad_param; }

// Builds one message from the analysis name, optional text, the point reached and the suspected
// cause. A missing circuit, job or analysis gives an empty string; otherwise the message ends with
// a newline.
std::string nonconvergence_text(CircuitRecord* circuit, const char* text) {
    if (!circuit || !circuit->cur_job) return {};
    AnalysisRecord* analysis = analysis_of(circuit->cur_job);
    if (!analysis) return {};
    auto format = [](const char* pattern, auto... values) {
        // The first call just measures the length, the second writes. The size passed is one
        // larger than the string because snprintf also writes a terminating zero, which lands on
        // the string's own terminator.
        int length = std::snprintf(nullptr, 0, pattern, values...);
        std::string out(static_cast<size_t>(length), '\0');
        std::snprintf(out.data(), out.size() + 1, pattern, values...);
        return out;
    };
    std::string out = analysis->name;
    out += ":  ";
    if (text && *text) {
        out += text;
        out += "; ";
    }
    switch (analysis->domain) {
    case domain_time:
        if (circuit->time == 0.0)
            out += "initial timepoint: ";
        else
            out += format("time = %g, timestep = %g: ", circuit->time, circuit->delta);
        break;
    case domain_frequency:
        // Dividing by two pi turns angular frequency into hertz: an omega of 6283.185 prints as
        // "frequency = 1000: ".
        out += format("frequency = %g: ", circuit->omega / 6.283185307179586);
        break;
    case domain_sweep:
        if (sweep_point_text) out += sweep_point_text(circuit, circuit->cur_job);
        break;
    default:
        break;
    }
    // A recorded node takes precedence over a recorded instance, so the instance is named just
    // when trouble_node is zero.
    if (circuit->trouble_node) {
        out += "trouble with node \"";
        out += node_name_of(circuit, circuit->trouble_node);
        out += "\"\n";
    } else if (InstanceHeader* instance = circuit->trouble_instance) {
        out += "trouble with ";
        out += instance->model && instance->model->name ? instance->model->name : "";
        out += "-instance ";
        out += instance->name ? instance->name : "";
        out += "\n";
    } else {
        out += "cause unrecorded.\n";
    }
    return out;
}

// Optional hook for describing the current sweep point. While it is null, the sweep branch of
// nonconvergence_text adds nothing.
std::string (*sweep_point_text)(CircuitRecord* circuit, JobHeader* job) = nullptr;

// Filled by position, so the entries must stay in the order of the struct's fields. The literal 3
// and 1 are the lengths of node_param_table and signal_names and must change with those arrays.
SimInterface sim_interface = {
    "Velmora",
    "MEMS-circuit coupled simulation program",
    "3f4",
    circuit_create,
    circuit_destroy,
    node_create,
    node_ground,
    terminal_bind,
    node_number,
    node_find,
    terminal_node,
    node_set_param,
    node_ask_param,
    node_delete,
    instance_create,
    instance_set_param,
    instance_ask_param,
    instance_find,
    unsupported_operation,
    model_create,
    model_set_param,
    model_ask_param,
    model_find,
    model_delete,
    task_create,
    job_create,
    job_set_param,
    job_ask_param,
    job_find,
    unsupported_operation,
    task_delete,
    task_run,
    nonconvergence_text,
    let_save_vectors,
    probe_write,
    device_type_count,
    device_array,
    analysis_type_count,
    analysis_array,
    3,
    node_param_table,
    1,
    signal_names,
};

// Stores the front end and computes the constants; the interface pointer is optional. It hands out
// the address of the one shared table, not a copy.
int SIMinit(SimFrontEnd* front_end, SimInterface** interface) {
    sim_front_end = front_end;
    if (interface) *interface = &sim_interface;
    const double boltzmann = 1.3806226e-23;
    const double charge = 1.6021918e-19;
    const_root2 = std::sqrt(2.0);
    const_k_over_q = boltzmann / charge;
    // Thermal voltage at 300.15 K, which is 27 degrees Celsius: about 8.617e-5 times 300.15, or
    // roughly 0.02586 V. It depends on const_k_over_q, so that must be assigned first.
    const_vt0 = const_k_over_q * 300.15;
    const_e = std::exp(1.0);
    return err_none;
}
