// Task options (the "options" pseudo-analysis, whose job is the task itself) and the task run.
#pragma once

#include "simulator/core/records.h"

// The 62 rows of the "options" parameter table.
extern ParamEntry options_params[];
extern const int options_param_count;

// Stores an option into the task: 0, 105 for an unknown method, -1 for an id it does not handle.
int options_set_param(CircuitRecord* circuit, JobHeader* task, int id, ParamValue* value);
// Reads an option or statistic from the circuit: 0, or -1 for an id it does not handle.
int options_ask_param(CircuitRecord* circuit, JobHeader* task, int id, ParamValue* value);

// The deck-extension steps of a task run (sweeps, ".modif", measurements, saved expressions,
// probes). The deck reader fills this record; an empty slot is a step with nothing to do, and
// without st_start and st_next the sweep entries are not run.
struct DeckExtensionHooks {
    int (*modif_prepare)(CircuitRecord* circuit);
    int (*modif_advance)(CircuitRecord* circuit);
    // Raises the ".modif" run number when it is below the number of runs: 1 when another run
    // follows, else 0.
    int (*modif_next_run)();
    // Makes the entry's current value its start value and names its label; 1 for an entry of a
    // kind the run cannot sweep.
    int (*st_start)(CircuitRecord* circuit, SweepEntry* entry, const char** label, double* start);
    double (*st_value)(SweepEntry* entry); // the entry's current value
    SweepEntry* (*st_next)(SweepEntry* entry);
    int (*st_set_value)(CircuitRecord* circuit, SweepEntry* entry);
    // Moves st_current to its next value: 1 when the progression is exhausted, else 0.
    int (*st_advance)(CircuitRecord* circuit);
    int (*measure_prepare)(CircuitRecord* circuit);
    int (*measure_evaluate)(CircuitRecord* circuit);
    int (*measure_report)(CircuitRecord* circuit);
    int (*let_save_vectors)(CircuitRecord* circuit);
    int (*let_evaluate)(CircuitRecord* circuit);
    int (*probe_point_add)(CircuitRecord* circuit, const char* label, double value);
    int (*probe_collect)(CircuitRecord* circuit);
    void (*probe_write)(CircuitRecord* circuit, int binary);
    const int* raw_binary; // nonzero while the current run writes binary raw files
};

extern DeckExtensionHooks deck_extension_hooks;
