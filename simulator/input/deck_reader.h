// Deck reading: a deck file becomes the current circuit of the front end. read_deck splits the
// file into circuit cards and front-end command lines, folds the circuit cards to lower case,
// collects the output cards, and hands the deck to deck_load, which builds the simulator circuit
// (deck_to_circuit), prints the card messages, registers the circuit and applies its ".options"
// cards. The same reader runs command files, in which every line is a command. Also the deck
// listings and the "listing", "source" and "edit" commands.
//
// The reader sits below the command language: what it needs of the front end (variables,
// command execution, the control stack, word classes, the pager) it reaches through the hooks of
// `deck_front_end`, which the front end fills at start-up. An empty hook means the service is
// absent: no variable is set, command lines are not run, nothing is paged.
//
// Single-threaded.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulator/core/records.h"
#include "simulator/input/card.h"
#include "simulator/input/name_tables.h"

struct VariableRecord; // a variable of the command language

// An output card of a deck (".print", ".plot", ".save" ...) and the line it stands on.
struct OutputCommand {
    std::string text;
    int line = 0; // 1 for the first line of the deck file
};

// One loaded deck. Owns its simulator circuit, its name tables, its deck and its tasks.
struct LoadedCircuit {
    LoadedCircuit() = default;
    ~LoadedCircuit();
    LoadedCircuit(const LoadedCircuit&) = delete;
    LoadedCircuit& operator=(const LoadedCircuit&) = delete;

    std::string name;                 // the title line, as written
    CircuitRecord* circuit = nullptr; // null when the deck was read with "noparse"
    NameTables* name_tables = nullptr;
    std::unique_ptr<CardRecord> deck; // expanded, title card first
    // The deck as read (".options" cards taken out, command lines and subcircuits still in),
    // title first, packed by card_list_pack; none when `deck` is what was read.
    std::optional<std::string> deck_as_read;
    std::unique_ptr<CardRecord> options_cards; // reverse file order
    VariableRecord* option_vars = nullptr;     // owned; freed through deck_front_end
    bool in_progress = false;                  // an interrupted run can be resumed
    bool run_once = false;
    // ".width", ".four...", ".plot", ".print", ".save", ".op" and ".tf" cards, file order.
    std::vector<OutputCommand> output_commands;
    int card_warnings = 0; // warning messages of the cards when the deck was read
    std::unique_ptr<LoadedCircuit> next; // circuit_list, newest first
    // The node-name and device-name word classes, kept here while another circuit is current.
    std::vector<std::string> node_names;
    std::vector<std::string> device_names;
    std::optional<std::string> file_name; // none for joined decks and standard input
    TaskRecord* default_task = nullptr;
    TaskRecord* special_task = nullptr;
    TaskRecord* current_task = nullptr;
    JobHeader* default_options = nullptr;
    JobHeader* special_options = nullptr;
    JobHeader* current_options = nullptr;
};

extern LoadedCircuit* current_circuit;
extern std::unique_ptr<LoadedCircuit> circuit_list;

// The front-end services the reader calls; see the header comment.
struct DeckFrontEnd {
    std::FILE* (*output_stream)();              // the front end's output stream
    bool (*boolean_variable)(const char* name); // "nosubckt", "noparse", "renumber"
    // A variable as text: a string without one surrounding pair of double quotes and with its
    // quote bits cleared, an integer as "%d", a real as "%f"; none otherwise.
    std::optional<std::string> (*text_variable)(const char* name);
    // Around one read_deck: save the current streams, set them to the front end's and open a
    // control level; then close the level and restore. Calls nest.
    void* (*read_context_enter)();
    void (*read_context_leave)(void* saved);
    int (*command_line_run)(const char* line); // cp_evloop on one line
    // One ".options" card, its first word skipped: parse the words as a set command, chain the
    // variables onto loaded->option_vars and hand each to if_option in chain order; false when
    // an option's value was refused.
    bool (*options_card_apply)(LoadedCircuit* loaded, const char* words);
    void (*option_vars_free)(VariableRecord* variables);
    // Word classes: move the current node and device names into the circuit (and empty them),
    // make a circuit's names current, and add a title to the circuit-name class.
    void (*word_classes_stash)(LoadedCircuit* loaded);
    void (*word_classes_adopt)(LoadedCircuit* loaded);
    void (*circuit_name_add)(const char* title);
    void (*paged_output_start)();
    // Subcircuit expansion of the cards after the title; null after its messages when it fails.
    std::unique_ptr<CardRecord> (*subcircuits_expand)(std::unique_ptr<CardRecord> cards);
    bool (*interactive_set)(bool on); // returns the previous setting
    void (*circuit_run)();            // the command "run" without arguments
    // One line of the command input as the command reader reads it, with its newline; at most
    // `limit` - 1 characters; none at the end of the input.
    std::optional<std::string> (*input_line)(std::size_t limit);
};
extern DeckFrontEnd deck_front_end;

std::FILE* deck_output();

// Reads the whole stream and closes it; 0 on success, 1 on failure. A command file runs every
// line as a command. `file_name` (may be null) is kept in the new circuit.
int read_deck(bool is_command_file, std::FILE* stream, const char* file_name);

// Builds, checks, registers and configures one circuit from its cards; 0, or 1 when any card has
// an error text or the core refused the circuit (nothing is registered then, and the circuit
// that was current stays current). `deck_as_read` is kept for listings.
int deck_load(std::unique_ptr<CardRecord> deck, const std::string& title,
              std::vector<OutputCommand> output_commands, std::unique_ptr<CardRecord> options_cards,
              const char* file_name, std::optional<std::string> deck_as_read = std::nullopt);

// Prints the error and warning texts of the cards on the error stream, each warning followed by
// its card; true when any card has an error. `warnings` gets the number of warning messages.
bool card_messages_print(const CardRecord* deck, int* warnings);

// Creates the simulator circuit of `loading` from its deck (title card first): name tables sized
// by the card count and attached to `loading` and to the circuit, the circuit, the "default"
// task with its "options" job, then the model pass and the card pass. Null when the core refused
// (printed); the messages of the cards stay on the cards. `loading` does not become current.
CircuitRecord* deck_to_circuit(CardRecord* deck, LoadedCircuit* loading);

// Takes every card after the title that begins with ".opt" (any case) out of the deck, cleaned,
// in reverse deck order.
std::unique_ptr<CardRecord> options_cards_take(CardRecord* deck);

enum ListingKind : int {
    listing_logical = 1,
    listing_physical = 2,
    listing_deck = 3,
};

// Lists a deck and then `extra_cards`. With the variable "renumber" set, the cards are renumbered
// as they are listed.
void inp_list(std::FILE* stream, CardRecord* deck, CardRecord* extra_cards, int kind);

// The commands "listing", "source" and "edit" (argument words after the command word).
void com_listing(const std::vector<std::string>& args);
void com_source(const std::vector<std::string>& args);
void com_edit(const std::vector<std::string>& args);
void source_file(const char* name);

// Runs the editor on `file_name` as a child process with an argument list (the editor setting
// split at blanks, then the file name as one argument); true when it exited with status 0.
bool run_editor(const char* file_name);

// Forgets every loaded circuit (the program keeps them to the end; tests start afresh).
void circuit_list_clear();
