/*
 * Connects the output code (plots, printing, expressions, measurements, probes) to the front end's
 * state by filling tables of function pointers. The small functions in the unnamed namespace adapt
 * the front end's globals to the shapes those tables expect. They read the current circuit, the
 * streams and the lists at each call, so a change of circuit or stream needs no new installation.
 * Two of them also share the list of debug entries: one marks a finished incremental plot, the
 * other removes it when the run's plot ends.
 */
#include "simulator/frontend/output_hookup.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "simulator/core/task_run.h"
#include "simulator/frontend/batch_output.h"
#include "simulator/frontend/startup.h"
#include "simulator/input/deck_reader.h"
#include "simulator/input/measurements.h"
#include "simulator/input/probes.h"
#include "simulator/output/deck_vectors.h"
#include "simulator/output/display_devices.h"
#include "simulator/output/fourier_command.h"
#include "simulator/output/graphs.h"
#include "simulator/output/let_command.h"
#include "simulator/output/output_interface.h"
#include "simulator/output/output_plot_access.h"
#include "simulator/output/output_services.h"
#include "simulator/output/plot_command.h"
#include "simulator/output/print_command.h"
#include "simulator/output/probe_files.h"
#include "simulator/output/user_functions.h"
#include "simulator/shell/breakpoints.h"
#include "simulator/shell/bridge.h"
#include "simulator/shell/error_report.h"
#include "simulator/shell/lexer.h"
#include "simulator/shell/shell_variables.h"
#include "simulator/shell/simulator_options.h"

namespace {

// The stream is handed out through a function so that a redirected output_stream takes effect at
// the next call; a pointer copied at installation would go stale.
std::FILE* front_end_output() {
    return output_stream;
}

std::FILE* front_end_errors() {
    return error_stream;
}

std::FILE* front_end_input() {
    return input_stream;
}

std::optional<double> number_read(const char** cursor) {
    return numparse(cursor);
}

// The listing flag alone is enough. Otherwise the variable must both be found and be true, so a
// "nopage" variable that holds false does not suppress paging.
bool no_page() {
    bool set = false;
    return listing_flags.nopage || (cp_getvar("nopage", &set) && set);
}

bool tran_times(double* start, double* stop, double* step) {
    return tran_get_times(current_circuit, start, stop, step);
}

// The name must match exactly, and the first match wins. The caller gets a copy, which stays valid
// when the list changes later.
std::optional<VariableRecord> variable(std::string_view name) {
    auto found = std::find_if(variable_list.begin(), variable_list.end(),
                              [&](const VariableRecord& v) { return v.name == name; });
    if (found == variable_list.end()) return std::nullopt;
    return *found;
}

// Only raises the flag; nothing is interrupted here, so the running code has to look at it.
void request_stop() {
    stop_requested = 1;
}

std::optional<std::string> circuit_title(CircuitRecord* circuit) {
    // The test for a null circuit is needed because a deck read with "noparse" has a null circuit
    // field, which would otherwise compare equal. A circuit that is loaded but not current gets no
    // title.
    if (!current_circuit || !circuit || current_circuit->circuit != circuit) return std::nullopt;
    return current_circuit->name;
}

bool circuit_loaded() {
    return current_circuit != nullptr;
}

// Booleans count as 1 and 0. Types without a single numeric value give nothing, which callers pass
// on as "no answer".
std::optional<double> variable_number(const VariableRecord& value) {
    switch (value.type) {
    case var_real:
        return value.real;
    case var_int:
        return static_cast<double>(value.integer);
    case var_bool:
        return value.boolean ? 1.0 : 0.0;
    default:
        return std::nullopt;
    }
}

std::optional<ParameterAnswer> parameter_query(const std::string& element, const char* parameter) {
    std::optional<std::vector<VariableRecord>> values =
        spif_getparam(current_circuit, element, parameter, 0, false);
    // No list and an empty list are treated alike, which also keeps front() from being called on
    // an empty vector. Only the first value is used, so a parameter with several values answers
    // with its first.
    if (!values || values->empty()) return std::nullopt;
    std::optional<double> number = variable_number(values->front());
    if (!number) return std::nullopt;
    return ParameterAnswer{element, *number};
}

std::optional<double> statistic(CircuitRecord* circuit, const char* name) {
    // if_getstat() is given the front end's record rather than the simulator's circuit, so the
    // answer is right only if the two belong together; any other circuit gets none.
    if (!current_circuit || current_circuit->circuit != circuit) return std::nullopt;
    std::optional<std::vector<VariableRecord>> values = if_getstat(current_circuit, name);
    if (!values || values->empty()) return std::nullopt;
    return variable_number(values->front());
}

// Probe files are named after the deck the circuit was read from.
std::string probe_prefix(CircuitRecord* circuit) {
    // The prefix is empty for a circuit that is not the current one and for a deck without a file
    // name, such as one read from standard input.
    if (!current_circuit || current_circuit->circuit != circuit || !current_circuit->file_name)
        return {};
    // stem() drops the directory and the last extension only: "decks/amp.v2.cir" gives "amp.v2".
    return std::filesystem::path(*current_circuit->file_name).stem().string();
}

// The probe files take the form of the run's raw file.
void probe_files_of_run(CircuitRecord* circuit, int) {
    probe_files_write(circuit, raw_binary ? 1 : 0);
}

// An incremental plot's graph is destroyed only after its run: until then its entry is marked.
bool graph_held(int graph_id) {
    bool held = false;
    for (DebugEntry* entry = debug_list.get(); entry; entry = entry->next.get())
        if ((entry->kind == debug_iplot_vector || entry->kind == debug_iplot_all) &&
            entry->graph == graph_id) {
            // Only the kind changes; the graph number stays, because incremental_plots_end() needs
            // it to destroy the graph. The walk goes on to mark further entries of the same graph.
            // A second call for this graph finds no match and returns false.
            entry->kind = debug_iplot_finished;
            held = true;
        }
    return held;
}

// When a run's plot ends, its incremental plots keep their graphs with copies of the curves;
// the entries marked to go are removed with their graphs.
void incremental_plots_end(PlotRecord*) {
    // `link` is the pointer that owns the current entry, either the list head or the previous
    // entry's `next`, so removing the first entry needs no special case.
    for (std::unique_ptr<DebugEntry>* link = &debug_list; *link;) {
        DebugEntry* entry = link->get();
        if (entry->kind == debug_iplot_finished) {
            // The graph must go first, since the assignment below frees the entry that holds its
            // number. That assignment detaches the rest of the list before the old entry is
            // deleted, so the entries behind it survive.
            graph_destroy(entry->graph);
            *link = std::move(entry->next);
            // `link` already owns the successor; advancing here would skip that entry.
            continue;
        }
        if (entry->kind == debug_iplot_vector || entry->kind == debug_iplot_all) {
            // Zero means that no graph is attached, so the plot never ran and a warning is due.
            // After a release the number returns to zero, and the entry stays in the list ready
            // for another run.
            if (entry->graph) {
                iplot_release(entry->graph);
                entry->graph = 0;
            } else {
                std::fprintf(error_stream, "Warning: iplot %d was not executed.\n", entry->number);
            }
        }
        link = &entry->next;
    }
}

// The answer to hardcopy's question passes the substitutions of a typed command word.
std::optional<WordList> hardcopy_reply(const std::string& line) {
    // The line enters as one word and is not split at blanks here. Variables are replaced first,
    // then backquotes, then file patterns, so a variable's value may itself contain a backquoted
    // command or a pattern. A failed variable substitution gives no reply at all.
    std::optional<WordList> words = substitute_variables(WordList{line});
    if (!words) return std::nullopt;
    return glob_words(substitute_backquotes(*words));
}

std::FILE* measurement_stream() {
    return measure_output ? measure_output : error_stream;
}

} // namespace

void output_hookup_install() {
    output_interface_install(&front_end_record);
    output_services.output_stream = front_end_output;
    output_services.error_stream = front_end_errors;
    output_services.variable = variable;
    output_services.save_list = save_list_get;
    output_services.trace_display = trace_display;
    output_services.breakpoint_check = ft_bpcheck;
    output_services.request_stop = request_stop;
    output_services.circuit_title = circuit_title;
    output_services.circuit_loaded = circuit_loaded;
    output_services.parameter_query = parameter_query;
    output_services.statistic = statistic;
    output_services.word_add = cp_addkword;
    output_services.word_remove = keyword_remove;
    output_services.class_switch = class_switch;
    output_services.parse_set_form = parse_set_form;
    output_services.input_stream = front_end_input;
    // input_stream is read inside the lambda, at each call, for the same reason as in the stream
    // functions above.
    output_services.input_line = [](std::size_t limit) { return read_input_line(input_stream, limit); };
    output_services.numparse = number_read;
    output_services.no_page = no_page;
    output_services.tran_times = tran_times;
    startup_hooks.let_command = com_let;
    startup_hooks.define_command = com_define;
    listing_commands.print = com_print;
    listing_commands.fourier = com_fourier;
    listing_commands.plot = plot_on_device;
    startup_hooks.display_init = display_init;
    // Works as a pair with `iplot_end` below: without that one, the entries marked here would stay
    // in the list along with their graphs.
    graph_held_by_iplot = graph_held;
    hardcopy_reply_words = hardcopy_reply;
    output_services.iplot_end = incremental_plots_end;
    plot_access_set(output_plot_access());
    // The deck's measurements, saved expressions and probes.
    output_services.probe_setup_kinds = probe_kind_set;
    // A null descriptor has no vectors to bind, so the answer is 0 and the descriptor is not
    // dereferenced. The same holds for the measurements below, where the two parameters come in
    // the opposite order.
    output_services.probe_bind_vectors = [](CircuitRecord* circuit, RunDescriptor* descriptor) {
        return descriptor ? probe_bind(circuit, plot_vectors(*descriptor)) : 0;
    };
    output_services.measure_setup = [](RunDescriptor* descriptor, CircuitRecord* circuit) {
        return descriptor ? measure_bind(plot_vectors(*descriptor), circuit) : 0;
    };
    deck_vector_services.let_assign = let_assign;
    deck_vector_services.save_list_add = save_list_add;
    deck_vector_services.output_names = output_names_from_line;
    // Passed as a function, so measure_output is looked up at each report and error_stream serves
    // while it is null.
    deck_vector_services.report_stream = measurement_stream;
    deck_vector_services.vector_points = vector_points;
    deck_extension_hooks.probe_write = probe_files_of_run;
    probe_run_prefix = probe_prefix;
}
