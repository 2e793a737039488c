// The simulator's side of the command-language variables: variables with an immediate effect on
// front-end settings, read-only ones, simulator options passed to the current circuit, the
// variables no "set" made (vector values, plot properties, circuit options), and the option
// variables of loaded circuits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "simulator/input/deck_reader.h"
#include "simulator/shell/shell_variables.h"

// What cp_vset and cp_remvar do with a variable (the result of cp_usrset).
enum UserSetResult : int {
    us_internal_error = 0,
    us_ordinary = 1,   // keep it as an ordinary front-end variable
    us_read_only = 2,  // refuse it ("Error: %s is a read-only variable.\n" from the caller)
    us_handled = 3,    // handled here, not recorded
    us_simvar = 4,     // a simulator option applied to the current circuit (kept in option_vars)
    us_no_circuit = 5, // a simulator option while no circuit is loaded (not recorded)
};

// Front-end settings changed by variables (process-wide).
struct FrontEndSettings {
    std::string program_name = "Velmora";      // "program"
    std::string raw_file_name = "rawtarn.raw"; // "rawfile"
    bool strict_numparse = false;              // "strictnumparse"
    int raw_file_precision = -1;               // "rawfileprec"; -1 the output side's default
    int number_digits = -1;                    // "numdgt"; -1 the default
    bool unix_commands = false;                // "unixcom"
    bool units_degrees = false;                // "units": phase angles in degrees
};
extern FrontEndSettings frontend_settings;

// The debug classes of the variable "debug". cshpar is the lexer's debug_trace (lexer.h).
struct DebugClasses {
    bool parser = false;
    bool eval = false;
    bool vecdb = false;
    bool graf = false;
    bool control = false;
    bool siminterface = false;
    bool ginterface = false;
    bool async = false;
};
extern DebugClasses debug_classes;

// Decides for cp_vset (is_set true) and cp_remvar (false) what happens to the variable, and
// applies its effect on the settings above, the lexer and the current plot and circuit.
UserSetResult cp_usrset(bool is_set, const VariableRecord& variable);

// The variables no "set" made: "&vector" (the values of a vector), the current plot's own
// environment and its "curplot", "curplotname", "curplottitle", "curplotdate" and "plots", and
// the current circuit's option variables. Nothing when the name is none of these.
std::optional<VariableRecord> frontend_var_lookup(std::string_view name);

// For the listing of "set": the current plot's built-in and environment variables, and the
// current circuit's option variables.
void frontend_var_list(std::vector<VariableRecord>& plot_variables,
                       std::vector<VariableRecord>& circuit_variables);

// print_number's "numdgt" setting (installed into print_number by variables_init).
int number_digits_setting();

// Connects print_number to the "numdgt" setting.
void variables_init();

// The option variables of a loaded circuit, newest first. LoadedCircuit::option_vars holds them
// as one list variable (made on first use), which option_vars_free releases.
std::vector<VariableRecord>& circuit_option_vars(LoadedCircuit& loaded);
void option_vars_free(VariableRecord* variables);

// One ".options" card of a loaded circuit, its first word skipped: the words are parsed as a set
// command, the variables are appended to the circuit's option variables in reverse written
// order, and each (lists excepted) is handed to if_option in that order. The deck loader calls
// it for its options cards in reverse file order, so of an option written twice the first one
// takes effect. False when an option's value was refused.
bool options_card_apply(LoadedCircuit* loaded, const char* words);
