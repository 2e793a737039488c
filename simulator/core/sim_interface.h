// The two records through which the core and the front end reach each other: SimInterface (the
// core's operations on circuits, nodes, models, instances, tasks and jobs) and SimFrontEnd (the
// front end's callbacks that the core calls).
#pragma once

#include <string>

#include "simulator/core/errors.h"
#include "simulator/core/records.h"


struct SimFrontEnd {
    int (*new_uid)(CircuitRecord* circuit, Uid* out, Uid base, const char* suffix, int kind,
                   void** object);
    int (*delete_uid)(CircuitRecord* circuit, Uid uid, int kind);
    int (*pause_test)();
    double (*seconds)();
    void (*error_report)(int severity, const char* message, Uid name);
    int (*begin_plot)(CircuitRecord* circuit, JobHeader* job, const char* plot_name,
                      Uid reference_name, int reference_type, int reference_vector_type,
                      int count, Uid* names, int data_type, int* node_types, void** plot);
    int (*append_data)(void* plot, double reference, ParamValue* data);
    int (*begin_window_plot)();
    int (*window_reference)();
    int (*window_data)();
    int (*window_end)();
    int (*end_plot)(void* plot);
    int (*begin_domain)();
    int (*end_domain)();
    int (*set_attributes)(void* plot, Uid name, int attribute, ParamValue* value);
};

struct SimInterface {
    const char* name;
    const char* description;
    const char* version;

    int (*circuit_create)(CircuitRecord** circuit);
    int (*circuit_destroy)(CircuitRecord* circuit);
    int (*node_create)(CircuitRecord* circuit, NodeRecord** node, Uid name);
    int (*node_ground)(CircuitRecord* circuit, NodeRecord** node, Uid name);
    int (*terminal_bind)(CircuitRecord* circuit, InstanceHeader* instance, int terminal,
                         NodeRecord* node);
    int (*node_number)(NodeRecord* node, int* number);
    int (*node_find)(CircuitRecord* circuit, NodeRecord** node, Uid name);
    int (*terminal_node)(CircuitRecord* circuit, InstanceHeader* instance, int terminal,
                         NodeRecord** node, Uid* name);
    int (*node_set_param)(CircuitRecord* circuit, NodeRecord* node, int id, ParamValue* value);
    int (*node_ask_param)(CircuitRecord* circuit, NodeRecord* node, int id, ParamValue* value);
    int (*node_delete)(CircuitRecord* circuit, NodeRecord* node);
    int (*instance_create)(CircuitRecord* circuit, ModelHeader* model, InstanceHeader** instance,
                           Uid name);
    int (*instance_set_param)(CircuitRecord* circuit, InstanceHeader* instance, int id,
                              ParamValue* value, ParamValue* selector);
    int (*instance_ask_param)(CircuitRecord* circuit, InstanceHeader* instance, int id,
                              ParamValue* value, ParamValue* selector);
    int (*instance_find)(CircuitRecord* circuit, int* type, InstanceHeader** instance, Uid name,
                         ModelHeader* model, Uid model_name);
    int (*instance_delete)();
    int (*model_create)(CircuitRecord* circuit, int type, ModelHeader** model, Uid name);
    int (*model_set_param)(CircuitRecord* circuit, ModelHeader* model, int id, ParamValue* value);
    int (*model_ask_param)(CircuitRecord* circuit, ModelHeader* model, int id, ParamValue* value);
    int (*model_find)(CircuitRecord* circuit, int* type, ModelHeader** model, Uid name);
    int (*model_delete)(CircuitRecord* circuit, ModelHeader* model);
    int (*task_create)(CircuitRecord* circuit, TaskRecord** task, Uid name);
    int (*job_create)(CircuitRecord* circuit, int type, Uid name, JobHeader** job,
                      TaskRecord* task);
    int (*job_set_param)(CircuitRecord* circuit, JobHeader* job, int id, ParamValue* value);
    int (*job_ask_param)(CircuitRecord* circuit, JobHeader* job, int id, ParamValue* value);
    int (*job_find)(CircuitRecord* circuit, int type, JobHeader** job, const char* name,
                    TaskRecord* task);
    int (*task_find)();
    int (*task_delete)(CircuitRecord* circuit, TaskRecord* task);
    int (*task_run)(CircuitRecord* circuit, int reset, TaskRecord* task);
    std::string (*nonconvergence_text)(CircuitRecord* circuit, const char* text);
    int (*let_save_vectors)(CircuitRecord* circuit);
    void (*probe_write)(CircuitRecord* circuit, int binary);

    int device_count;
    DeviceTable** device_array;
    int analysis_count;
    AnalysisRecord** analysis_array;
    int node_param_count;
    ParamEntry* node_params;
    int signal_count;
    const char** signals;
};

// The device tables in type order and the analysis records in analysis order.
extern DeviceTable* device_array[];
extern AnalysisRecord* analysis_array[analysis_type_count];

// The core's record and the front end it reports to (set by SIMinit).
extern SimInterface sim_interface;
extern SimFrontEnd* sim_front_end;
// The front end's clock (its `seconds` slot); 0 without one.
double front_end_seconds();

// The core's single error-text slot and the routine that filled it; the front end prints and
// clears them.
extern std::string error_text;
extern const char* error_routine;
// Why the last load's values cannot settle, in a device's own words ("" when no device says):
// the Newton iteration empties it before each load and adds it to an iteration-limit failure.
extern std::string nonconvergence_cause;

// Stores the front end for the core, hands out the SimInterface and sets the physical constants.
int SIMinit(SimFrontEnd* front_end, SimInterface** interface);

// Physical constants set by SIMinit.
extern double const_root2;
extern double const_vt0;
extern double const_k_over_q;
extern double const_e;

// The operations of the SimInterface record, callable directly by the core's own parts.
int circuit_create(CircuitRecord** circuit);
int circuit_destroy(CircuitRecord* circuit);
int node_create(CircuitRecord* circuit, NodeRecord** node, Uid name);
int node_ground(CircuitRecord* circuit, NodeRecord** node, Uid name);
int terminal_bind(CircuitRecord* circuit, InstanceHeader* instance, int terminal,
                  NodeRecord* node);
int node_number(NodeRecord* node, int* number);
int node_find(CircuitRecord* circuit, NodeRecord** node, Uid name);
int terminal_node(CircuitRecord* circuit, InstanceHeader* instance, int terminal,
                  NodeRecord** node, Uid* name);
int node_set_param(CircuitRecord* circuit, NodeRecord* node, int id, ParamValue* value);
int node_ask_param(CircuitRecord* circuit, NodeRecord* node, int id, ParamValue* value);
int node_delete(CircuitRecord* circuit, NodeRecord* node);
int instance_create(CircuitRecord* circuit, ModelHeader* model, InstanceHeader** instance,
                    Uid name);
int instance_set_param(CircuitRecord* circuit, InstanceHeader* instance, int id,
                       ParamValue* value, ParamValue* selector);
int instance_ask_param(CircuitRecord* circuit, InstanceHeader* instance, int id,
                       ParamValue* value, ParamValue* selector);
// Set a number in the place of whatever the parameter held (a sweep pass, alter). A scalar row
// that takes formulas gets the number as its text too: the temperature pass evaluates a kept
// formula again and would bring the value it replaced back.
int instance_value_replace(CircuitRecord* circuit, InstanceHeader* instance, int id,
                           ParamValue* value, ParamValue* selector);
int model_value_replace(CircuitRecord* circuit, ModelHeader* model, int id, ParamValue* value);
// Sets what the deck reader binds from an element's terminals (the rows whose domain a deck
// never sets), past the domain check that instance_set_param makes of every other value.
int instance_param_bind(InstanceHeader* instance, int id, ParamValue* value,
                        ParamValue* selector);
int instance_find(CircuitRecord* circuit, int* type, InstanceHeader** instance, Uid name,
                  ModelHeader* model, Uid model_name);
int unsupported_operation();
int model_create(CircuitRecord* circuit, int type, ModelHeader** model, Uid name);
int model_set_param(CircuitRecord* circuit, ModelHeader* model, int id, ParamValue* value);
int model_ask_param(CircuitRecord* circuit, ModelHeader* model, int id, ParamValue* value);
int model_find(CircuitRecord* circuit, int* type, ModelHeader** model, Uid name);
int model_delete(CircuitRecord* circuit, ModelHeader* model);
int task_create(CircuitRecord* circuit, TaskRecord** task, Uid name);
int job_create(CircuitRecord* circuit, int type, Uid name, JobHeader** job, TaskRecord* task);
int job_set_param(CircuitRecord* circuit, JobHeader* job, int id, ParamValue* value);
int job_ask_param(CircuitRecord* circuit, JobHeader* job, int id, ParamValue* value);
int job_find(CircuitRecord* circuit, int type, JobHeader** job, const char* name,
             TaskRecord* task);
int task_delete(CircuitRecord* circuit, TaskRecord* task);
int task_run(CircuitRecord* circuit, int reset, TaskRecord* task);
// Where the last iteration failed; empty when the circuit or its current job is missing.
std::string nonconvergence_text(CircuitRecord* circuit, const char* text);
// The sweep point of a failed DC transfer curve (" %s = %g: " per level), set by that analysis.
extern std::string (*sweep_point_text)(CircuitRecord* circuit, JobHeader* job);
int let_save_vectors(CircuitRecord* circuit);
void probe_write(CircuitRecord* circuit, int binary);

// Returns 7: the asker and setter of analyses without parameters.
int no_such_param(CircuitRecord* circuit, JobHeader* job, int id, ParamValue* value);
