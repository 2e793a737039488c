// The front end's record of a loaded deck, the current circuit and the list of circuits.
//
// The deck reader creates the record and fills the deck fields; the simulator bridge fills the
// simulator fields (circuit, name tables, tasks) and sets `release`, through which the record
// frees them when it is destroyed, so code that drops a record need not link the bridge.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulator/core/records.h"
#include "simulator/frontend/shell_variables.h"
#include "simulator/frontend/word_lists.h"
#include "simulator/input/card.h"
#include "simulator/input/name_tables.h"

struct LoadedCircuit {
    LoadedCircuit() = default;
    // Frees the simulator side through `release`, then the chain behind this record one record
    // at a time.
    ~LoadedCircuit();
    LoadedCircuit(const LoadedCircuit&) = delete;
    LoadedCircuit& operator=(const LoadedCircuit&) = delete;

    std::string name;                  // the title line, as written
    CircuitRecord* circuit = nullptr;  // null when the deck was read with "noparse"
    NameTables* name_tables = nullptr; // the deck's name tables
    std::unique_ptr<CardRecord> deck;  // the expanded deck, title card first
    // A copy of the deck as read (before command lines were taken out and subcircuits expanded);
    // null when none is attached: the deck itself stands for it (see deck_as_read()).
    std::unique_ptr<CardRecord> deck_as_read_copy;
    std::unique_ptr<CardRecord> options_cards; // the ".options" cards, reverse file order
    std::vector<VariableRecord> option_vars;   // variables of the options cards; newest first
    bool in_progress = false;                  // a run was interrupted and can be resumed
    bool run_once = false;                     // a run has been done at least once
    WordList output_commands; // ".width", ".four...", ".plot", ".print", ".save", ".op", ".tf"
    std::unique_ptr<LoadedCircuit> next;  // the next circuit of circuit_list
    WordClass node_names;                 // word class 7, kept while another circuit is current
    WordClass device_names;               // word class 5, likewise
    std::optional<std::string> file_name; // none for a joined deck or standard input

    // Filled by deck_to_circuit and the analysis commands; owned through `release`.
    TaskRecord* default_task = nullptr;
    TaskRecord* special_task = nullptr;
    TaskRecord* current_task = nullptr;
    JobHeader* default_options = nullptr;
    JobHeader* special_options = nullptr;
    JobHeader* current_options = nullptr;

    // Frees circuit, name tables and tasks and clears the fields; set by the bridge.
    void (*release)(LoadedCircuit& record) = nullptr;

    const CardRecord* deck_as_read() const {
        return deck_as_read_copy ? deck_as_read_copy.get() : deck.get();
    }
};

// All loaded circuits, newest first (the list owns them), and the one commands work on.
extern std::unique_ptr<LoadedCircuit> circuit_list;
extern LoadedCircuit* current_circuit;

// Builds the simulator circuit of a deck (`deck` is the title card) for the record being loaded:
// creates the name tables (returned through `tables` and stored in `loading`), the circuit, the
// "default" task with its "options" job, and runs the model pass and the card pass; card errors
// stay on the cards. The circuit, or null after a failure (printed). `loading` does not become
// current here.
//
// The body is the simulator bridge's (library tarn_bridge), which links the deck reader; the deck
// reader therefore calls it through this pointer, which frontend_sim_init sets. Until then it
// points at a stand-in that prints "deck_to_circuit: Internal Error: no simulator bridge\n" and
// returns null.
extern CircuitRecord* (*deck_to_circuit)(CardRecord* deck, NameTables** tables,
                                         LoadedCircuit* loading);
