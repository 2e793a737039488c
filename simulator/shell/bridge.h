// The simulator bridge: the front end's way into the simulator core. It runs, resumes or replaces
// the analyses of a loaded circuit (the deck reader builds the circuit itself, deck_to_circuit),
// and reads and writes device and model parameters by name. Failures of the core are
// printed with sim_error_print and a routine word; the callers get a plain status.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "simulator/core/sim_interface.h"
#include "simulator/input/deck_reader.h"
#include "simulator/shell/shell_variables.h"

// The core's record, kept by frontend_sim_init.
extern SimInterface* ft_sim;

// The front end's callbacks that the core calls. The output side (plots and raw files) fills
// the slots begin_plot, append_data, end_plot and set_attributes with its own; until it does,
// they keep nothing (a plot handle that discards its points).
extern SimFrontEnd front_end_record;

// Hands front_end_record to the core (SIMinit) and keeps the core's record in ft_sim. 0, or the
// code of SIMinit after printing it.
int frontend_sim_init();

// The deck extensions' preparation of a run (probes, then sweeps), filled by the deck reader's
// side; an empty slot has nothing to prepare. A nonzero result refuses the run (the slot prints
// its own message).
struct RunPreparation {
    int (*probe_save_prepare)(CircuitRecord* circuit);
    int (*st_resolve)(CircuitRecord* circuit);
};
extern RunPreparation run_preparation;

// Results of if_run.
enum RunResult : int {
    run_done = 0,
    run_paused = 1,
    run_failed = 2,
};

// Runs the current circuit's analyses: an analysis name ("tran", "ac", "dc", "op", "pz",
// "disto", "adjsen", "sens", "tf", "noise") with its words replaces the "special" task by the
// one-card deck ".<words>"; "run" goes back to the deck's own analyses; "resume" continues
// without a reset.
RunResult if_run(LoadedCircuit* loaded, const char* run_name, const WordList& words);

// The parameter entry of a device or model by keyword (exact), settable (direction 1) or askable
// (0); with no name, the first principal instance entry. An alias entry stands for the one
// before it. Null when none.
const ParamEntry* parmlookup(const DeviceTable* device, const char* name, bool model,
                             int direction);

// The device type of the instance or model named `name` (an interned uid), with the object, or
// -1.
int find_device(CircuitRecord* circuit, Uid name, InstanceHeader** instance, ModelHeader** model);

// Asks one parameter of an instance (when given) or a model; the index primes the value as a
// selector. The value, valid until the next call, or null after a printed failure. With
// `quiet_when_absent` a parameter the device does not answer (7), or not without a selector
// (11), gives null without a message.
const ParamValue* if_getparam(const ParamEntry* entry, InstanceHeader* instance, ModelHeader* model,
                              CircuitRecord* circuit, int index, bool quiet_when_absent = false);

// A front-end variable made from a parameter value, named after the entry's description (its
// keyword when it has none). Nothing for an unsupported type (printed).
std::optional<VariableRecord> parmtovar(const ParamValue& value, const ParamEntry& entry);

// The @device[parameter] reference: without a parameter name the statistic `name` (if_getstat);
// "all" every askable described instance parameter (in reverse table order); else the one
// parameter. Nothing after a printed failure.
std::optional<std::vector<VariableRecord>> spif_getparam(LoadedCircuit* loaded,
                                                         const std::string& name,
                                                         const char* parameter, int index,
                                                         bool model);

// The alter command: sets a parameter of a device or model from the values of a vector.
void if_setparam(LoadedCircuit* loaded, const std::string& name, const char* parameter,
                 const std::vector<double>& values);

// A run statistic or option of the current task (all askable ones, in table order, without a
// name). Nothing after a printed failure or when the name is not in the table.
std::optional<std::vector<VariableRecord>> if_getstat(LoadedCircuit* loaded, const char* name);

// The start, stop and step of the current task's "Transient Analysis" job; false when it has
// none.
bool tran_get_times(LoadedCircuit* loaded, double* start, double* stop, double* step);

// Asks an analysis parameter by keyword: the core's code, 7 when the keyword is not in the
// analysis's table.
int analysis_param_ask(int analysis_type, CircuitRecord* circuit, JobHeader* job,
                       const char* keyword, ParamValue* value);
