// The variables of the command language: the variable list and its operations, the "set",
// "unset", "shift" and "strcmp" commands, "$" substitution, the backquote step and the number
// reader numparse.
//
// Variables the program itself interprets pass through cp_usrset (variables.h), which may refuse
// them, keep them out of the list, or hand them to the current circuit as simulator options.
//
// Single-threaded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/shell/word_lists.h"

enum VariableType : char {
    var_bool = 1,
    var_int = 2,
    var_real = 3,
    var_string = 4,
    var_list = 5,
};

struct VariableRecord {
    VariableType type = var_bool;
    std::string name;                 // empty for list elements
    bool boolean = true;              // var_bool: true while the variable exists
    int integer = 0;                  // var_int
    double real = 0.0;                // var_real
    std::string string;               // var_string (may hold quote bits)
    std::vector<VariableRecord> list; // var_list: unnamed reals and strings

    static VariableRecord of_bool(std::string name, bool value);
    static VariableRecord of_int(std::string name, int value);
    static VariableRecord of_real(std::string name, double value);
    static VariableRecord of_string(std::string name, std::string value);
    static VariableRecord of_list(std::string name, std::vector<VariableRecord> elements);
};

// The front-end variables, newest first.
extern std::vector<VariableRecord> variable_list;

// The history length of the command history (the variable "history"; start-up sets 1000).
extern int history_limit;

// Sets the variable named by `variable.name` (one surrounding pair of double quotes removed) to
// its type and value. A false boolean removes the variable instead. "history", "prompt",
// "ignoreeof" and "cpdebug" also change the lexer's settings (lexer.h). Then cp_usrset decides
// where the variable goes: the list, nowhere (refused or handled), or the current circuit's
// option variables.
void cp_vset(VariableRecord variable);

// Removes a variable (cp_usrset is asked as for a set; read-only ones stay).
void cp_remvar(std::string_view name);

// cp_getvar looks only in variable_list. Each form returns true when the variable exists and
// can be given in the requested type:
// boolean request: true only for a boolean variable; `*result` says the same (false when absent).
bool cp_getvar(std::string_view name, bool* result);
// integer request: an integer, or a real cut toward zero.
bool cp_getvar(std::string_view name, int* result);
// real request: a real, or an integer.
bool cp_getvar(std::string_view name, double* result);
// string request: a string without one surrounding pair of double quotes and with the quote bits
// cleared; an integer as "%d", a real as "%f".
bool cp_getvar(std::string_view name, std::string* result);
// list request: the elements of a list variable, else null. Valid until the variable changes.
const std::vector<VariableRecord>* cp_getvar_list(std::string_view name);

// The words of a variable's value: "true" for a boolean, "%d", "%G", a string without one
// surrounding pair of double quotes, or the words of all list elements in order. A bad type
// prints "cp_varwl: Internal Error: bad variable type %d\n" and gives nothing.
std::optional<WordList> cp_varwl(const VariableRecord& variable);

// The syntax of "set" and of ".options" cards ("name", "name = value", "name=value",
// "name = ( a b c )"); the variables in reverse written order, or nothing after an error (the
// error is printed on the front end's error stream).
std::optional<std::vector<VariableRecord>> parse_set_form(const WordList& words);

// Command handlers (their argument words, substituted and with quote bits cleared).
void com_set(const WordList& words);
void com_unset(const WordList& words);
void com_shift(const WordList& words);
void com_strcmp(const WordList& words);

// The listing of "set" without arguments, on the front end's output stream.
void print_variables();

// "$" substitution in every word. Nothing when a reference that stood at the start of its word
// yielded no value (its error is printed): the command is dropped.
std::optional<WordList> substitute_variables(const WordList& words);

// The words of one "$" reference (the text after the "$"), or nothing after its error.
std::optional<WordList> evaluate_variable(std::string_view name);

// Removes the backquotes around backquoted text (nothing is executed).
WordList substitute_backquotes(const WordList& words);

// Reads a number with its optional sign, exponent or scale suffix ("10k", "1.5meg", "2mil") and
// units ("5v"). On success the cursor moves past the number and the letters after it; otherwise
// the cursor stays and nothing is returned. With "strictnumparse" on, a letter directly after a
// digit must be "_".
std::optional<double> numparse(const char** cursor);
// As above on a whole text, from its start.
std::optional<double> numparse(std::string_view text);
