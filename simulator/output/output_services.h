// What the output side asks of the front end and of the deck extensions, as one record of
// function pointers. The output library links neither; whoever links them fills the slots at
// start-up. An empty slot gives the answer of a front end with nothing set: no variables, an
// empty save list, no breakpoints or traces, no loaded circuit, no sweep, no probes or
// measurements, the process's standard streams.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/core/records.h"
#include "simulator/shell/breakpoints.h"
#include "simulator/shell/shell_variables.h"
#include "simulator/shell/word_lists.h"

struct PlotRecord;
struct RunDescriptor;

// The answer of the circuit's parameter query for "@element[parameter]" in vector lookups.
struct ParameterAnswer {
    std::string element; // the name the query gives back
    double value = 0.0;
};

struct OutputServices {
    // Front end.
    std::FILE* (*output_stream)() = nullptr;
    std::FILE* (*error_stream)() = nullptr;
    std::FILE* (*input_stream)() = nullptr; // the command input
    // One line of the command input read as the command reader reads it (so an answer takes no
    // more than its own line of a piped script), with its newline; at most `limit` - 1
    // characters; none at the end of the input. Empty slot: fgets on the input stream.
    std::optional<std::string> (*input_line)(std::size_t limit) = nullptr;
    // The variable of that name (exact), none when it is not set.
    std::optional<VariableRecord> (*variable)(std::string_view name) = nullptr;
    std::vector<SavedVector> (*save_list)() = nullptr;
    // After every point of an in-memory plot: the traces and incremental plots.
    void (*trace_display)(PlotRecord* plot) = nullptr;
    // After every point: 1 go on, 0 the run must stop.
    int (*breakpoint_check)(PlotRecord* plot, int point) = nullptr;
    // Sets the front end's stop flag, which its pause test turns into a pause.
    void (*request_stop)() = nullptr;
    // Ends the incremental plotting of a plot kept in memory.
    void (*iplot_end)(PlotRecord* plot) = nullptr;
    // The current front-end circuit's name when `circuit` is its simulator circuit.
    std::optional<std::string> (*circuit_title)(CircuitRecord* circuit) = nullptr;
    // Whether a front-end circuit is loaded (vector lookups of "@..." names need one).
    bool (*circuit_loaded)() = nullptr;
    // The current circuit's answer for a device parameter (none for the whole element).
    std::optional<ParameterAnswer> (*parameter_query)(const std::string& element,
                                                      const char* parameter) = nullptr;
    // A simulator statistic or option by name (if_getstat), as a number.
    std::optional<double> (*statistic)(CircuitRecord* circuit, const char* name) = nullptr;
    // The completion words of word classes.
    void (*word_add)(int word_class, std::string_view word) = nullptr;
    void (*word_remove)(int word_class, std::string_view word) = nullptr;
    WordClass (*class_switch)(int word_class, WordClass words) = nullptr;
    // The words of an "Option:" line as a set command.
    std::optional<std::vector<VariableRecord>> (*parse_set_form)(const WordList& words) = nullptr;
    // The front end's number reader (numparse: sign, exponent, scale suffix); on success the
    // cursor moves past the number. Empty slot: plain decimal numbers only.
    std::optional<double> (*numparse)(const char** cursor) = nullptr;
    // Paged output: one command's output begins, then texts go through the pager. Empty slots:
    // straight to the output stream.
    void (*paged_output_start)() = nullptr;
    void (*paged_puts)(const char* text) = nullptr;
    // The start, stop and step of the current circuit's transient analysis (tran_get_times);
    // false without a current circuit or such an analysis. Empty slot: false.
    bool (*tran_times)(double* start, double* stop, double* step) = nullptr;
    // The front end's no-page setting (the variable "nopage" or the simulator option of that
    // name). Empty slot: the variable alone.
    bool (*no_page)() = nullptr;

    // Deck extensions.
    // The swept parameter and its value while the circuit runs a sweep point; false outside one.
    bool (*sweep_point)(CircuitRecord* circuit, std::string* name, double* value) = nullptr;
    // Checks a device-parameter reference: 0 (type bits & 0x80ff to `type`), 3 no element, 7 no
    // askable parameter, 11 a vector without index, or the code of asking that element.
    int (*param_ref_check)(int* type, CircuitRecord* circuit, const char* element,
                           const char* keyword, int index) = nullptr;
    // Fetches the present value; the device type and object are cached in the caller's fields.
    int (*param_ref_value)(const char* element, int* device_type, const char* keyword,
                           ParamValue* value, CircuitRecord* circuit, void** object, int* type_bits,
                           int index) = nullptr;
    int (*probe_setup_kinds)(CircuitRecord* circuit) = nullptr;
    int (*probe_bind_vectors)(CircuitRecord* circuit, RunDescriptor* descriptor) = nullptr;
    int (*measure_setup)(RunDescriptor* descriptor, CircuitRecord* circuit) = nullptr;
    // The file the measurement report goes to; none: the error stream.
    std::optional<std::string> (*measure_file_name)(CircuitRecord* circuit) = nullptr;
};

extern OutputServices output_services;

// The slots with their defaults filled in.
std::FILE* out_stream();
std::FILE* err_stream();
std::FILE* in_stream();
// The answer to a question: one line of the command input through the slot, its newline removed.
std::optional<std::string> in_line(std::size_t limit);
std::optional<VariableRecord> out_variable(std::string_view name);
// True when the variable is set as a boolean.
bool out_flag(std::string_view name);
// The variable as a text: a string without its quotes and quote bits, an integer "%d", a real
// "%f"; none for a boolean, a list or an unset variable.
std::optional<std::string> out_text(std::string_view name);
// The "debug" variable names the vector debug class ("vecdb", or debug set as a boolean).
bool vector_debug();
// The "debug" variable names the debug class (one word of its list, its string, or debug set as
// a boolean for every class).
bool debug_class_on(std::string_view debug_class);
// The variable as an integer (a real truncated toward zero); none for other kinds or unset.
std::optional<int> out_integer(std::string_view name);
// The variable as a number (an integer or a real); none for other kinds or unset.
std::optional<double> out_number(std::string_view name);
// numparse through the slot.
std::optional<double> out_numparse(const char** cursor);
// Paged output through the slots.
void out_page_start();
void out_page_puts(const std::string& text);
// printf through the pager.
void out_page_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool out_no_page();
