#include "simulator/frontend/command_table.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "simulator/frontend/batch_output.h"
#include "simulator/frontend/control_blocks.h"
#include "simulator/frontend/device_listings.h"
#include "simulator/frontend/help.h"
#include "simulator/frontend/small_commands.h"
#include "simulator/frontend/startup.h"
#include "simulator/input/deck_reader.h"
#include "simulator/output/compose_command.h"
#include "simulator/output/diff_command.h"
#include "simulator/output/fourier_command.h"
#include "simulator/output/let_command.h"
#include "simulator/output/plot_command.h"
#include "simulator/output/print_command.h"
#include "simulator/output/raw_reader.h"
#include "simulator/output/user_functions.h"
#include "simulator/output/vector_commands.h"
#include "simulator/output/vectors.h"
#include "simulator/output/write_command.h"
#include "simulator/shell/aliases.h"
#include "simulator/shell/breakpoints.h"
#include "simulator/shell/error_report.h"
#include "simulator/shell/history.h"
#include "simulator/shell/lexer.h"
#include "simulator/shell/paged_output.h"
#include "simulator/shell/shell_variables.h"
#include "simulator/shell/variables.h"
#include "simulator/util/whole_file_save.h"

extern char** environ;

namespace {

// Word classes of the arguments, one bit per class.
constexpr std::uint32_t bit(int word_class) {
    return std::uint32_t{1} << word_class;
}
constexpr std::uint32_t files = bit(0);
constexpr std::uint32_t aliases = bit(class_aliases);
constexpr std::uint32_t circuits = bit(class_circuit_titles);
constexpr std::uint32_t commands = bit(class_commands);
constexpr std::uint32_t breakpoints = bit(class_breakpoints);
constexpr std::uint32_t devices = bit(class_devices);
constexpr std::uint32_t listing_words = bit(class_listing_words);
constexpr std::uint32_t nodes = bit(class_nodes);
constexpr std::uint32_t plots = bit(class_plot_names);
constexpr std::uint32_t plot_keywords = bit(class_plot_keywords);
constexpr std::uint32_t resources = bit(class_resource_words);
constexpr std::uint32_t stop_words = bit(class_stop_words);
constexpr std::uint32_t functions = bit(class_user_functions);
constexpr std::uint32_t variables = bit(class_variables);
constexpr std::uint32_t vectors = bit(class_vectors);
constexpr std::uint32_t labels = bit(class_labels);
constexpr std::uint32_t vector_types = bit(class_vector_types);

constexpr CommandMasks all_four(std::uint32_t mask) {
    return {mask, mask, mask, mask};
}
constexpr CommandMasks none{};

template <std::size_t N> struct Name {
    constexpr Name(const char (&text)[N]) { std::copy_n(text, N, value); }
    char value[N];
};

template <Name name> void unavailable(const WordList&) {
    not_available(name.value);
}

// One line typed in answer to `question`, as one word, to the row's handler.
void answer_run(const CommandRow& row, const char* question) {
    std::fprintf(output_stream, "%s: ", question);
    std::fflush(output_stream);
    std::optional<std::string> line = read_input_line(input_stream, 100);
    if (!line) return;
    std::string word = std::move(*line);
    word.pop_back();
    std::optional<WordList> words = substitute_variables(WordList{word});
    if (!words) return;
    row.handler(glob_words(substitute_backquotes(*words)));
}

void which_vector(const WordList&, const CommandRow& row) {
    answer_run(row, "which vector");
}

void which_variable(const WordList&, const CommandRow& row) {
    answer_run(row, "which variable");
}

void handler_anyway(const WordList& words, const CommandRow& row) {
    row.handler(words);
}

void nothing(const WordList&, const CommandRow&) {}

constexpr int level_b = help_beginning;
constexpr int level_i = help_intermediate;
constexpr int level_a = help_advanced;

const CommandRow rows[] = {
    {"let", com_let, true, all_four(vectors), level_i, 0, any_count, which_vector,
     "varname = expr : Assign vector variables."},
    {"reshape", com_reshape, true, all_four(vectors), level_i, 1, any_count, which_vector,
     "vector ... [ shape ] : change the dimensions of a vector."},
    {"define",
     com_define,
     true,
     {functions, vectors, vectors, vectors},
     level_i,
     0,
     any_count,
     nullptr,
     "[[func (args)] stuff] : Define a user-definable function."},
    {"set", com_set, true, all_four(variables), level_i, 0, any_count, which_variable,
     "[option] [option = value] ... : Set a variable."},
    {"alias",
     com_alias,
     false,
     {aliases, commands, commands, commands},
     level_a,
     0,
     any_count,
     nullptr,
     "[[word] alias] : Define an alias."},
    {"deftype", com_deftype, false, none, level_i, 3, any_count, nullptr,
     "spec name pat ... : Redefine vector and plot types.\n"},
    {"plot", com_plot, true, all_four(vectors | plot_keywords), level_b | help_has_plots, 1,
     any_count, which_variable, "expr ... [vs expr] [xl xlo xhi] [yl ylo yhi] : Plot things."},
    {"display", com_display, true, all_four(vectors), level_b, 0, any_count, nothing,
     ": Display vector status."},
    {"destroy", com_destroy, false, all_four(plots), level_i, 0, any_count, nullptr,
     "[plotname] ... : Throw away all the data in the plot."},
    {"setplot",
     com_setplot,
     true,
     {plots, 0, 0, 0},
     level_i,
     0,
     1,
     nullptr,
     "[plotname] : Change the current working plot."},
    {"setcirc",
     com_setcirc,
     false,
     {circuits, 0, 0, 0},
     level_i,
     0,
     1,
     nullptr,
     "[circuit name] : Change the current circuit."},
    {"setscale",
     com_setscale,
     false,
     {vectors, 0, 0, 0},
     level_i,
     0,
     1,
     nullptr,
     "[vecname] : Change default scale of current working plot."},
    {"transpose", com_transpose, false, all_four(vectors), level_i, 1, any_count, nullptr,
     "varname ... : Perform matrix transposition on multi-D vectors."},
    {"xgraph",
     com_xgraph,
     true,
     {files, vectors | plot_keywords, vectors | plot_keywords, vectors | plot_keywords},
     level_i,
     1,
     any_count,
     nullptr,
     "file plotargs : Send plot to Xgraph-11."},
    {"hardcopy",
     com_hardcopy,
     true,
     {files, vectors | plot_keywords, vectors | plot_keywords, vectors | plot_keywords},
     level_i,
     0,
     any_count,
     nullptr,
     "file plotargs : Produce hardcopy plots."},
    {"asciiplot", com_asciiplot, true, all_four(vectors | plot_keywords), level_i, 1, any_count,
     nullptr, "plotargs : Produce ascii plots."},
    {"write",
     com_write,
     true,
     {files, vectors, vectors, vectors},
     level_i,
     0,
     any_count,
     nullptr,
     "file expr ... : Write data to a file."},
    {"compose",
     com_compose,
     false,
     {vectors, 0, 0, 0},
     level_i,
     2,
     any_count,
     nullptr,
     "var parm=val ... : Compose a vector."},
    {"unlet", com_unlet, false, all_four(vectors), level_i, 1, any_count, nullptr,
     "varname ... : Undefine vectors."},
    {"print", com_print, true, all_four(vectors), level_b, 1, any_count, which_variable,
     "[col] expr ... : Print vector values."},
    {"load", com_load, true, all_four(files), level_b | help_no_plots, 1, any_count, handler_anyway,
     "file ... : Load in data."},
    {"cross",
     com_cross,
     true,
     {vectors, 0, vectors, vectors},
     level_i,
     2,
     any_count,
     nullptr,
     "vecname number [ vector ... ] : Make a vector in a strange way."},
    {"undefine", com_undefine, false, all_four(functions), level_i, 0, any_count, nullptr,
     "[func ...] : Undefine a user-definable function."},
    {"op", com_op, true, none, level_i, 0, any_count, nullptr,
     "[.op line args] : Determine the operating point of the circuit."},
    {"tf",
     com_tf,
     true,
     {nodes, devices, 0, 0},
     level_i,
     0,
     any_count,
     nullptr,
     "[.tf line args] : Do a transfer function analysis."},
    {"tran", com_tran, true, none, level_i, 0, any_count, nullptr,
     "[.tran line args] : Do a transient analysis."},
    {"ac", com_ac, true, none, level_i, 0, any_count, nullptr,
     "[.ac line args] : Do an ac analysis."},
    {"dc",
     com_dc,
     true,
     {devices, 0, 0, 0},
     level_i,
     0,
     any_count,
     nullptr,
     "[.dc line args] : Do a dc analysis."},
    {"pz", com_pz, false, all_four(nodes), level_i, 0, any_count, nullptr,
     "[.pz line args] : Do a pole / zero analysis."},
    {"sens", com_sens, true, none, level_i, 0, any_count, nullptr,
     "[.sens line args] : Do a sensitivity analysis."},
    {"disto", com_disto, false, none, level_i, 0, any_count, nullptr,
     "[.disto line args] : Do an distortion analysis."},
    {"noise",
     com_noise,
     true,
     {nodes, nodes, devices, 0},
     level_i,
     0,
     any_count,
     nullptr,
     "[.noise line args] : Do a noise analysis."},
    {"listing", com_listing, true, all_four(listing_words), level_i, 0, any_count, nullptr,
     "[logical] [physical] [deck] : Print the current circuit."},
    {"edit",
     com_edit,
     true,
     {files, 0, 0, 0},
     level_i,
     0,
     1,
     nullptr,
     "[filename] : Edit a deck and then load it in."},
    {"dump", com_dump, false, none, level_i, 0, 0, nullptr,
     ": Print a dump of the current circuit."},
    {"fourier",
     com_fourier,
     true,
     {0, vectors, vectors, vectors},
     level_i,
     1,
     any_count,
     nullptr,
     "fund_freq vector ... : Do a fourier analysis of some data."},
    {"show", com_show, false, all_four(devices), level_i, 0, any_count, nullptr,
     "devices ... : parameters ... : Print out device summary."},
    {"showmod", com_showmod, false, all_four(devices), level_i, 0, any_count, nullptr,
     "models ... : parameters ... : Print out model summary."},
    {"alter", com_alter, false, all_four(devices), level_i, 0, any_count, nullptr,
     "devspecs : parmname value : Alter device parameters."},
    {"resume", com_resume, false, none, level_i, 0, 0, nullptr, ": Continue after a stop."},
    {"state", com_state, false, none, level_i, 0, any_count, nullptr,
     "(unimplemented) : Print the state of the circuit."},
    {"stop", com_stop, false, all_four(stop_words | vectors), level_i, 0, any_count, nullptr,
     "[stop args] : Set a breakpoint."},
    {"trace", com_trace, false, all_four(nodes), level_i, 0, any_count, nullptr,
     "[all] [node ...] : Trace a node."},
    {"save", com_save, false, all_four(nodes), level_i, 0, any_count, nullptr,
     "[all] [node ...] : Save a simulation output."},
    {"iplot", com_iplot, true, all_four(nodes), level_i, 0, any_count, nullptr,
     "[all] [node ...] : Incrementally plot a node."},
    {"status", com_sttus, false, none, level_i, 0, 0, nullptr,
     ": Print the current breakpoints and traces."},
    {"delete", com_delete, false, all_four(breakpoints), level_i, 0, any_count, nullptr,
     "[all] [break number ...] : Delete breakpoints and traces."},
    {"step", com_step, false, none, level_i, 0, 1, nullptr,
     "[number] : Iterate number times, or one."},
    {"reset", com_reset, true, none, level_i, 0, 0, nullptr,
     ": Terminate a simulation after a breakpoint (formerly 'end')."},
    {"run",
     com_run,
     true,
     {files, 0, 0, 0},
     level_i,
     0,
     1,
     nullptr,
     "[rawfile] : Run the simulation as specified in the input file."},
    {"ajob",
     com_ajob,
     false,
     {files, files, 0, 0},
     level_i,
     1,
     2,
     nullptr,
     "file [outfile] : Run a simulation job asynchronously."},
    {"jobs", com_ajob, false, none, level_i, 0, 0, nullptr,
     ": Report on asynchronous simulation jobs."},
    {"rjob", com_rjob, false, all_four(files), level_i, 0, any_count, nullptr,
     "[input file] : Run a simulation job remotely."},
    {"bug", com_bug, true, none, level_i, 0, 0, nullptr, ": Report a %s bug."},
    {"where", com_where, true, none, level_i, 0, 0, nullptr,
     ": Print last non-converging node or device"},
    {"newhelp", com_newhelp, true, all_four(commands), level_i, 0, any_count, nullptr,
     "[command name] ... : help."},
    {"tutorial", com_help, true, all_four(commands), level_b, 0, any_count, nullptr,
     "[subject] ... : Hierarchical documentation browser."},
    {"help", com_help, true, all_four(commands), level_i, 0, any_count, nullptr,
     "[subject] ... : Hierarchical documentation browser."},
    {"oldhelp", com_oldhelp, true, all_four(commands), level_i, 0, any_count, nullptr,
     "[command name] ... : Print help."},
    {"quit", com_quit, true, none, level_b, 0, 0, nullptr, ": Quit %s."},
    {"source", com_source, true, all_four(files), level_i, 1, any_count, nullptr,
     "file : Source a %s file."},
    {"shift",
     com_shift,
     false,
     {variables, 0, 0, 0},
     level_i,
     0,
     2,
     nullptr,
     "[var] [number] : Shift argv or the named list var to the left."},
    {"unset", com_unset, false, all_four(variables), level_i, 1, any_count, nullptr,
     "varname ... : Unset a variable."},
    {"unalias", com_unalias, false, all_four(aliases), level_i, 1, any_count, nullptr,
     "word ... : Undefine an alias."},
    {"history", com_history, false, none, level_i, 0, 2, nullptr,
     "[-r] [number] : Print command history."},
    {"echo", com_echo, false, none, level_i, 0, any_count, nullptr, "[stuff ...] : Print stuff."},
    {"shell",
     com_shell,
     true,
     {commands | files, files, files, files},
     level_i,
     0,
     any_count,
     nullptr,
     "[args] : Fork a shell, or execute the command.",
     true},
    {"rusage", com_rusage, false, all_four(resources), level_i, 0, any_count, nullptr,
     "[resource ...] : Print current resource usage."},
    {"cd",
     com_cd,
     false,
     {files, 0, 0, 0},
     level_i,
     0,
     1,
     nullptr,
     "[directory] : Change working directory."},
    {"version", com_version, false, none, level_i, 0, any_count, nullptr,
     "[number] : Print the version number."},
    {"diff",
     com_diff,
     false,
     {plots, plots, vectors, vectors},
     level_i,
     0,
     any_count,
     nullptr,
     "plotname plotname [vec ...] : 'diff' two plots."},
    {"rehash", com_rehash, false, none, level_i, 0, 0, nullptr,
     ": Rebuild the unix command database."},
    {"while", nullptr, false, all_four(vectors), level_i, 1, any_count, nullptr,
     "condition : Execute while the condition is true."},
    {"repeat", nullptr, false, none, level_i, 0, 1, nullptr,
     "[number] : Repeat number times, or forever."},
    {"dowhile", nullptr, false, all_four(vectors), level_i, 1, any_count, nullptr,
     "condition : Execute while the condition is true."},
    {"foreach",
     nullptr,
     false,
     {variables, 0, 0, 0},
     level_i,
     2,
     any_count,
     nullptr,
     "variable value ... : Do once for each value."},
    {"if", nullptr, false, all_four(vectors), level_i, 1, any_count, nullptr,
     "condition : Execute if the condition is true."},
    {"else", nullptr, false, none, level_i, 0, 0, nullptr, ": Goes with if."},
    {"end", nullptr, false, none, level_i, 0, 0, nullptr, ": End a block."},
    {"break", nullptr, false, none, level_i, 0, 0, nullptr, ": Break out of a block."},
    {"continue", nullptr, false, none, level_i, 0, 0, nullptr, ": Continue a loop."},
    {"label",
     nullptr,
     false,
     {labels, 0, 0, 0},
     level_i,
     1,
     1,
     nullptr,
     "word : Create someplace to go to."},
    {"goto", nullptr, false, {labels, 0, 0, 0}, level_i, 1, 1, nullptr, "word : Go to a label."},
    {"cdump", com_cdump, false, none, level_i, 0, 0, nullptr,
     ": Dump the current control structures."},
    {"settype",
     com_settype,
     false,
     {vector_types, vectors, vectors, vectors},
     level_i,
     2,
     any_count,
     nullptr,
     "type vec ... : Change the type of a vector."},
    {"strcmp",
     com_strcmp,
     false,
     {variables, 0, 0, 0},
     level_i,
     3,
     3,
     nullptr,
     "varname s1 s2 : Set $varname to strcmp(s1, s2)."},
    {"linearize", com_linearize, false, all_four(vectors), level_i, 0, any_count, nullptr,
     " [ vec ... ] : Convert plot into one with linear scale."},
};

void words_trace(const char* stage, const WordList& words) {
    if (!debug_trace) return;
    std::fprintf(error_stream, "%s : [ ", stage);
    for (const std::string& word : words)
        std::fprintf(error_stream, "%s ", word.c_str());
    std::fputs("]\n", error_stream);
}

bool begins_with(const std::string& word, char c) {
    return !word.empty() && word.front() == c;
}

void system_error(const std::string& name) {
    std::fprintf(error_stream, "%s: %s\n", name.c_str(), std::strerror(errno));
}

// Finds the command and calls its handler after the argument checks. `quoted` holds the same
// words with their quoting marked.
void dispatch(const WordList& command, const WordList& quoted) {
    const std::string& name = command.front();
    const WordList arguments(command.begin() + 1, command.end());
    const CommandRow* row = command_find(name);
    if ((!row || !row->handler) && command_fallback(name, arguments)) return;
    if (!row || !row->handler) {
        if (!row && frontend_settings.unix_commands && shell_run(quoted) == 0) return;
        std::fprintf(error_stream, "%s: no such command available in %s\n", name.c_str(),
                     frontend_settings.program_name.c_str());
        return;
    }
    const int count = static_cast<int>(arguments.size());
    if (count < row->min_args) {
        if (row->prompter)
            row->prompter(arguments, *row);
        else
            std::fprintf(error_stream, "%s: too few args.\n", name.c_str());
        return;
    }
    if (row->max_args != any_count && count > row->max_args) {
        std::fprintf(error_stream, "%s: too many args.\n", name.c_str());
        return;
    }
    row->handler(row->takes_quoted_words ? WordList(quoted.begin() + 1, quoted.end()) : arguments);
}

} // namespace

const std::span<const CommandRow> command_table(rows);

const CommandRow* command_find(std::string_view name) {
    for (const CommandRow& row : command_table)
        if (name == row.name) return &row;
    return nullptr;
}

std::span<const CommandRow> command_rows_with_handlers() {
    std::size_t count = 0;
    while (count < command_table.size() && command_table[count].handler)
        ++count;
    return command_table.first(count);
}

std::string command_help_text(const CommandRow& row) {
    std::string text = row.help_text;
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, frontend_settings.program_name);
    return text;
}

void command_words_add() {
    for (const CommandRow& row : command_rows_with_handlers()) {
        command_word_add(row.name, row.classes);
        cp_addkword(class_commands, row.name);
    }
}

void docommand(WordList words) {
    if (debug_trace) {
        std::fputs("docommand ", output_stream);
        wordlist_print(words, output_stream);
        std::fputc('\n', output_stream);
    }
    std::optional<WordList> substituted = substitute_variables(words);
    if (!substituted) return;
    words_trace("After variable substitution", *substituted);
    WordList line = substitute_backquotes(*substituted);
    words_trace("After backquote substitution", line);
    line = glob_words(std::move(line));
    words_trace("After globbing", line);
    if (line.empty()) return;

    std::vector<WordList> commands(1);
    for (std::string& word : line) {
        if (word == ";")
            commands.emplace_back();
        else
            commands.back().push_back(std::move(word));
    }
    for (WordList& command : commands) {
        if (command.empty()) continue;
        io_reset();
        if (command.front() != "stop") {
            std::optional<WordList> redirected = io_redirect(command);
            if (!redirected) {
                io_reset();
                break;
            }
            command = std::move(*redirected);
        }
        const WordList quoted = command;
        strip_list_quote_marks(command);
        // A command that runs out of memory (a vector too long to allocate) or fails in any
        // other way is abandoned; the program, its plots and its circuits go on.
        try {
            dispatch(command, quoted);
        } catch (const std::bad_alloc&) {
            std::fprintf(error_stream, "Error: %s: out of memory, command abandoned\n",
                         command.front().c_str());
        } catch (const std::exception& failure) {
            std::fprintf(error_stream, "Error: %s: %s, command abandoned\n",
                         command.front().c_str(), failure.what());
        }
    }
    sim_running = 0;
    interrupt_pending = 0;
    vec_gc();
    io_reset();
}

namespace {

// The file of a ">" redirection takes the place of the old one when the command is done, and
// only when all its output got there.
WholeFileSave redirected_output;
std::string redirected_output_name;

} // namespace

std::optional<WordList> io_redirect(const WordList& words) {
    WordList command;
    bool input = false;
    bool output = false;
    // A command whose redirection fails does not run, and the file it was to write stays as it
    // was; the message goes where it would have gone without the redirection.
    const auto output_drop = [&] {
        if (!output) return;
        redirected_output.abandon();
        output_stream = current_output;
        error_stream = current_error;
        output_is_terminal = true;
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (i == 0 || (!begins_with(word, '<') && !begins_with(word, '>'))) {
            command.push_back(word);
            continue;
        }
        if (begins_with(word, '<')) {
            if (input) {
                output_drop();
                std::fprintf(error_stream, "Error: ambiguous input redirect.\n");
                return std::nullopt;
            }
            if (i + 1 >= words.size() || begins_with(words[i + 1], '<')) {
                output_drop();
                std::fprintf(error_stream, "Error: missing name for input.\n");
                return std::nullopt;
            }
            const std::string name = copy_unquoted(words[++i]);
            std::FILE* file = std::fopen(name.c_str(), "r");
            if (!file) {
                output_drop();
                system_error(name);
                return std::nullopt;
            }
            input_stream = file;
            input = true;
            continue;
        }
        if (output) {
            output_drop();
            std::fprintf(error_stream, "Error: ambiguous output redirect.\n");
            return std::nullopt;
        }
        std::size_t next = i + 1;
        const bool append = next < words.size() && begins_with(words[next], '>');
        if (append) ++next;
        const bool errors_too = next < words.size() && begins_with(words[next], '&');
        if (errors_too) ++next;
        if (next >= words.size()) {
            std::fprintf(error_stream, "Error: missing name for output.\n");
            return std::nullopt;
        }
        const std::string name = copy_unquoted(words[next]);
        std::FILE* file = redirected_output.open(name, append, false);
        redirected_output_name = name;
        if (!file) {
            system_error(name);
            return std::nullopt;
        }
        output_stream = file;
        if (errors_too) error_stream = file;
        output_is_terminal = false;
        output = true;
        i = next;
    }
    return command;
}

void io_reset() {
    std::FILE* output = output_stream;
    std::FILE* errors = error_stream;
    if (input_stream != current_input) {
        std::fclose(input_stream);
        input_stream = current_input;
    }
    if (output != current_output) {
        if (output != redirected_output.stream())
            std::fclose(output);
        else if (!redirected_output.commit())
            std::fprintf(current_error, "%s\n", whole_file_failure(redirected_output_name).c_str());
        output_stream = current_output;
    }
    if (errors != current_error) {
        if (errors != output) std::fclose(errors);
        error_stream = current_error;
    }
    output_is_terminal = true;
}

bool program_runs_logged = false;

namespace {

// Starts the program of `arguments` (the first names it, found on PATH) and waits for it; what
// the batch log names it by is `shown`.
int spawn_and_wait(const WordList& arguments, const std::string& shown) {
    if (program_runs_logged) std::fprintf(error_stream, "Running program: %s\n", shown.c_str());
    std::vector<char*> argv;
    for (const std::string& word : arguments)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    std::fflush(output_stream);
    std::fflush(error_stream);
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv.front(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        errno = error;
        return -1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Appends `quoted` to `line` as one single-quoted word of the shell (a quote inside as '\'').
void shell_quote(std::string& line, const std::string& quoted) {
    line += '\'';
    for (char c : quoted) {
        if (c == '\'')
            line += "'\\''";
        else
            line += c;
    }
    line += '\'';
}

} // namespace

int program_run(const WordList& words) {
    if (words.empty()) {
        errno = EINVAL;
        return -1;
    }
    std::string shown;
    for (const std::string& word : words)
        shown += (shown.empty() ? "" : " ") + without_quote_marks(word);
    return spawn_and_wait(words, shown);
}

std::string shell_command_line(const WordList& quoted_words) {
    std::string line;
    for (const std::string& word : quoted_words) {
        if (!line.empty()) line += ' ';
        const std::size_t word_start = line.size();
        bool in_double_quotes = false;
        bool had_quotes = false;
        std::string quoted; // quoted characters not yet written
        for (std::size_t i = 0; i < word.size(); ++i) {
            const auto byte = static_cast<unsigned char>(word[i]);
            const auto next = i + 1 < word.size() ? static_cast<unsigned char>(word[i + 1]) : 0;
            if ((byte == 0xC0 || byte == 0xC1) && (next & 0xC0) == 0x80) {
                quoted += without_quote_marks(word.substr(i++, 2));
                had_quotes = true;
            } else if (word[i] == '"') {
                in_double_quotes = !in_double_quotes;
                had_quotes = true;
            } else if (in_double_quotes || word[i] == ' ' || word[i] == '\t' || word[i] == '\n') {
                // A blank inside a word (from a substituted value) is no place to split it.
                quoted += word[i];
            } else {
                if (!quoted.empty()) shell_quote(line, quoted);
                quoted.clear();
                line += word[i];
            }
        }
        // A word of nothing but quotes ("") stays an argument, an empty one.
        if (!quoted.empty() || (had_quotes && line.size() == word_start)) shell_quote(line, quoted);
    }
    return line;
}

int shell_run(const WordList& quoted_words) {
    const std::string line = shell_command_line(quoted_words);
    return spawn_and_wait({"/bin/sh", "-c", line}, line);
}
