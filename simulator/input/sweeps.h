// Parameter sweeps: the ".st" (".step") and ".modif" cards, the resolution of the swept names
// before a run, and the steps the task run calls to set, advance and end the sweeps.
//
// A ".st" card holds one or more sweeps (DEC, OCT, LIN or LIST) of a device instance parameter,
// a model parameter (@model[param]) or a ".param" number; the sweeps run one after another, each
// repeating every analysis once per value. After a sweep the parameter gets back the value it had
// before that sweep began. A ".modif" card changes instance parameters between repeated runs.
//
// The records live as long as their circuit (CircuitRecord::extension_records owns them).
// Messages go to standard error. Single-threaded.
#pragma once

#include <string>
#include <vector>

#include "simulator/core/records.h"
#include "simulator/input/card.h"

struct SweepEntry {
    enum Type : int { dec = 1, oct = 2, lin = 3, list = 4 };
    // Set by st_resolve; `unresolved` until then. A name such as "temp" is resolved like any
    // other: the circuit temperature is not swept.
    enum Kind : int {
        unresolved = -1,
        model_param = 0,
        instance_param = 1,
        deck_param = 2,
    };

    SweepEntry* next = nullptr;
    int type = lin;
    double start = 0.0;
    double stop = 0.0;
    double step = 0.0; // LIN: the increment; DEC, OCT: the factor between points (st_resolve)
    int points = 0;    // DEC, OCT: points per decade or octave
    std::vector<double> values; // LIST
    std::size_t list_position = 0;
    double current = 0.0;
    std::string name; // as written
    int kind = unresolved;
    void* object = nullptr; // the model, the instance or the ParamRecord
    int param_id = 0;
    int index = -1; // element of a vector parameter, -1 for a scalar
    int device_type = -1;
    int value_type = 0; // 2 integer, 4 real (kinds 0 and 1)
    // The value the parameter had when the sweep began, given back when it ends.
    bool saved_given = false;
    double saved = 0.0;
};

struct ModifEntry {
    std::string name; // instance name, or @dev[param]
    InstanceHeader* object = nullptr;
    std::vector<double> values;
    int param_id = 0;
    int device_type = -1;
    int value_type = 0;
};

// One per circuit; the last ".modif" card wins.
struct ModifRecord {
    int loop = 0; // number of runs; 0: as many as the longest value list
    std::vector<ModifEntry> entries;
};

// The card handlers (dot_extension_handlers): 0 when read; 1 after an error, which goes into the
// card's error text (the deck is then refused) and ends the card pass at the card.
int dot_st(CircuitRecord* circuit, TaskRecord* task, CardRecord* card, char* rest,
           NameTables* tables);
int dot_modif(CircuitRecord* circuit, TaskRecord* task, CardRecord* card, char* rest,
              NameTables* tables);

// Before a run: gives every sweep entry its kind, object, parameter and types, and prepares the
// progressions. 0, or 1 when any entry could not be resolved (all are tried, each failure
// printed).
int st_resolve(CircuitRecord* circuit);

// The instance (or, for sweep_model_param, the model written @model[param] or
// @model[param,index]) and parameter a sweep name stands for. `index` null: no index is wanted
// and vector parameters are refused. 0 when found; 1 otherwise (silently when the name is not of
// this form, else after a message).
int sweep_instance_param(void** object, int* index, CircuitRecord* circuit, const std::string& name,
                         int* device_type, int* param_id, int* value_type);
int sweep_model_param(void** object, int* index, CircuitRecord* circuit, const std::string& name,
                      int* device_type, int* param_id, int* value_type);

// Writes the entry's current value into the swept parameter: 0, 1, or the code of the set.
int st_set_value(CircuitRecord* circuit, SweepEntry* entry);
// Moves st_current to its next value; 1 when the progression is exhausted, and then the current
// value is the one to give back to the parameter.
int st_advance(CircuitRecord* circuit);

// The task run's start of one entry: the current value becomes the start value (the parameter's
// present value is kept to be given back), the label names the swept object. 1 for an entry of a
// kind the run cannot sweep.
int st_start(CircuitRecord* circuit, SweepEntry* entry, const char** label, double* start);

int modif_prepare(CircuitRecord* circuit);
int modif_advance(CircuitRecord* circuit);
// Raises the run number while it is below the number of runs: 1 when another run follows.
int modif_next_run();
// Drops the circuit's ".modif" record.
void modif_free(CircuitRecord* circuit);

// The swept name and value while the circuit runs a sweep point (for the output side's plots);
// false when it runs none.
bool st_sweep_point(CircuitRecord* circuit, std::string* name, double* value);

// Puts the handlers above into dot_extension_handlers and the run steps into
// deck_extension_hooks.
void sweeps_install();
