/*
 * Runs analyses on the current circuit and writes the listing a batch deck asked for.
 * run_simulation readies the raw output, passes the command to if_run and settles the outcome; a
 * paused run keeps its state until com_resume goes on with it, while com_reset rebuilds the
 * circuit from its deck. For batch work, batch_output_wanted turns the deck's output lines into
 * save entries, and batch_listing later walks the same lines to print the results. The functions
 * share current_circuit, the current plot and the raw stream with its open flag, so selecting a
 * circuit or plot must come before the code that reads it.
 */
#include "simulator/frontend/batch_output.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/core/progress.h"
#include "simulator/core/sim_interface.h"
#include "simulator/input/deck_reader.h"
#include "simulator/input/name_tables.h"
#include "simulator/output/expression_parser.h"
#include "simulator/output/output_interface.h"
#include "simulator/output/vectors.h"
#include "simulator/shell/breakpoints.h"
#include "simulator/shell/bridge.h"
#include "simulator/shell/error_report.h"
#include "simulator/shell/lexer.h"
#include "simulator/shell/shell_variables.h"
#include "simulator/shell/simulator_options.h"
#include "simulator/shell/variables.h"
#include "simulator/util/environment.h"
#include "simulator/util/utilities.h"

// Null unless "run" was given a file name while rawfileIsSingle is set; only then do all plots of
// the run share one stream opened here.
std::FILE* raw_output_stream = nullptr;
bool raw_binary = false;
// Hooks for the listing commands. Any of them may be empty, so each is tested before its call and
// a note is printed in its place.
ListingCommands listing_commands;

namespace {

// A paused run keeps its raw streams open: the analysis still holds them and writes on when the
// run is resumed. They are closed when the run ends. A run that replaces a paused one leaves the
// paused run's stream open until the program ends, since its plot may still be ended (or resumed)
// later and would write into a closed stream otherwise.
bool raw_streams_open = false;
// Streams of replaced runs wait here until runs_release closes them.
std::vector<std::FILE*> retired_streams;

// raw_run_end comes first, while the stream is still open for whatever it has left to write.
// Standard output is flushed but not closed, since the program goes on using it. Clearing the
// pointer keeps a second call from closing the same file twice.
void raw_streams_close() {
    raw_run_end();
    if (raw_output_stream == raw_standard_output)
        std::fflush(raw_standard_output);
    else if (raw_output_stream)
        std::fclose(raw_output_stream);
    raw_output_stream = nullptr;
    raw_streams_open = false;
}

// Standard output is left out of the list, because runs_release closes everything in it.
void raw_streams_retire() {
    if (raw_output_stream && raw_output_stream != raw_standard_output)
        retired_streams.push_back(raw_output_stream);
    raw_output_stream = nullptr;
    raw_streams_open = false;
}

// The analyses a task runs (its options are no job of their own).
int analysis_jobs(const TaskRecord* task) {
    // A null task, as a circuit without a default task has, counts 0.
    int count = 0;
    for (const JobHeader* job = task ? task->jobs : nullptr; job; job = job->next)
        count++;
    return count;
}

bool equal(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

// False when the run's raw file (reported where it failed) or its output streams could not be
// written, as on a full disk; the streams' failure is told on whichever of them still works.
bool output_written() {
    // Buffered text can fail as late as the flush, so the flush must come before the error flags
    // are read.
    std::fflush(stdout);
    if (std::ferror(stdout) || std::ferror(stderr)) {
        const char* message = "Error: the output can't be written: the run is stopped\n";
        // The message goes to stderr first and to stdout only when stderr fails too.
        if (std::fputs(message, stderr) == EOF || std::ferror(stderr)) {
            std::fputs(message, stdout);
            std::fflush(stdout);
        }
        return false;
    }
    return !raw_write_failed();
}

std::string lower(std::string_view text) {
    std::string result(text);
    // tolower is undefined for negative values, which a plain char above 127 may have; hence the
    // cast.
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// The next token of a line (next_token's rules), empty at the end.
std::string take_token(const char** cursor) {
    // The token is a heap string that belongs to the caller, so it is copied and then freed here.
    char* token = next_token(cursor);
    if (!token) return {};
    std::string result(token);
    mem_free(token);
    return result;
}

// The names of one token of an output line (see output_names_from_line).
void token_names(const std::string& token, WordList& names) {
    // The token must not be empty, since front() is read at once; output_names_from_line stops at
    // an empty one. A token that opens with a bracket, as a limit pair does, names no vector.
    if (token.front() == '(') return;
    // The last "(" finds the innermost call. For "mag(i(vin))" the walk back over letters stops at
    // the bracket before "i", so letters is "i", first is "vin" and the name becomes "vin#branch".
    const std::size_t open = token.rfind('(');
    if (open == std::string::npos) {
        names.push_back(token);
        return;
    }
    std::size_t start = open;
    while (start > 0 && std::isalpha(static_cast<unsigned char>(token[start - 1])))
        start--;
    const std::string letters = lower(std::string_view(token).substr(start, open - start));
    const std::string inner = token.substr(open + 1);
    const std::size_t close = inner.find(')');
    const std::size_t comma = inner.find(',');
    // With neither a comma nor a closing bracket the position is npos, and the whole rest of the
    // token is taken.
    const std::string first = inner.substr(0, comma != std::string::npos ? comma : close);
    // "junk(" or "v()" names nothing: the token stays whole, so that the run names it when it
    // can't be matched.
    if (first.empty()) {
        names.push_back(token);
        return;
    }
    std::string second;
    if (comma != std::string::npos) {
        second = inner.substr(comma + 1);
        second = second.substr(0, second.find(')'));
    }
    if (letters == "i") {
        names.push_back(first + "#branch");
    } else if (const std::string unknown = mechanical_unknown_name(letters, first);
               !unknown.empty()) {
        names.push_back(unknown);
    } else if (letters.size() == 3 && letters.compare(0, 2, "vp") == 0) {
        // Another letter after vp names no unknown.
    } else {
        names.push_back(first);
        // A difference such as "v(a,b)" is worked out from both node voltages, so both names are
        // needed.
        if (comma != std::string::npos) names.push_back(second);
    }
}

// The text of `word` after a prefix of `length` characters, up to the first ")".
std::string argument_of(const std::string& word, std::size_t length) {
    // When the bracket is missing, find gives npos and the whole rest is kept.
    std::string rest = word.substr(length);
    return rest.substr(0, rest.find(')'));
}

// Turns the output shorthand into expressions for the parser: "v(a,b)" becomes "v(a)-v(b)",
// "vdb(out)" becomes "db(v(out))" and "i(vin)" becomes "vin#branch". Prefixes match in any case,
// and a word that fits none of them comes back unchanged.
std::string fix_word(const std::string& word) {
    const char* text = word.c_str();
    if (str_prefix_nocase("v(", text) && word.find(',') != std::string::npos) {
        const std::size_t comma = word.find(',');
        const std::string a = word.substr(2, comma - 2);
        std::string b = word.substr(comma + 1);
        b = b.substr(0, b.find(')'));
        // Node 0 is ground, whose voltage is zero, so its term is dropped: "v(a,0)" gives "v(a)"
        // and "v(0,b)" gives "-v(b)".
        if (b == "0") return "v(" + a + ")";
        if (a == "0") return "-v(" + b + ")";
        return "v(" + a + ")-v(" + b + ")";
    }
    if (str_prefix_nocase("vm(", text)) return "mag(v(" + argument_of(word, 3) + "))";
    if (str_prefix_nocase("vp(", text)) return "ph(v(" + argument_of(word, 3) + "))";
    if (str_prefix_nocase("vi(", text)) return "imag(v(" + argument_of(word, 3) + "))";
    if (str_prefix_nocase("vr(", text)) return "real(v(" + argument_of(word, 3) + "))";
    if (str_prefix_nocase("vdb(", text)) return "db(v(" + argument_of(word, 4) + "))";
    if (str_prefix_nocase("i(", text)) return argument_of(word, 2) + "#branch";
    return word;
}

// The limit pair "(lo,hi)"; false when malformed.
bool limits_parse(const std::string& word, double* low, double* high) {
    // Skips the opening bracket, which the caller has already checked. The two results are written
    // only once the whole word has proved well formed.
    const char* cursor = word.c_str() + 1;
    std::optional<double> first = numparse(&cursor);
    if (!first || *cursor != ',') return false;
    cursor++;
    std::optional<double> second = numparse(&cursor);
    // The bracket must end the word: "(0,5)" passes, "(0,5)x" does not.
    if (!second || cursor[0] != ')' || cursor[1] != '\0') return false;
    *low = *first;
    *high = *second;
    return true;
}

// Circuits count from 1 in list order. A number past the end gives null, and one below 1 gives the
// first circuit.
LoadedCircuit* circuit_number(int number) {
    LoadedCircuit* circuit = circuit_list.get();
    for (int i = 1; circuit && i < number; i++)
        circuit = circuit->next.get();
    return circuit;
}

// The outgoing circuit's word classes are stashed before the chosen one's are adopted; in the
// other order the stash would see the new circuit's classes. Either hook may be unset.
void circuit_make_current(LoadedCircuit* chosen) {
    if (current_circuit && deck_front_end.word_classes_stash)
        deck_front_end.word_classes_stash(current_circuit);
    if (deck_front_end.word_classes_adopt) deck_front_end.word_classes_adopt(chosen);
    current_circuit = chosen;
}

// The tasks go before the circuit, because task_delete is given the circuit they belong to.
// Clearing the pointers, the current task among them, leaves nothing aimed at freed records and
// lets com_reset call this again after a failed rebuild.
void simulator_circuit_free(LoadedCircuit* loaded) {
    if (loaded->special_task) task_delete(loaded->circuit, loaded->special_task);
    if (loaded->default_task) task_delete(loaded->circuit, loaded->default_task);
    if (loaded->circuit) circuit_destroy(loaded->circuit);
    name_tables_free(loaded->name_tables);
    loaded->special_task = loaded->default_task = loaded->current_task = nullptr;
    loaded->special_options = loaded->default_options = loaded->current_options = nullptr;
    loaded->circuit = nullptr;
    loaded->name_tables = nullptr;
}

// Elapsed milliseconds of the previous "time since last call" report.
long long last_report_ms = 0;

void listing_note(const char* what) {
    std::fprintf(error_stream, "Note: %s: not available in this program\n", what);
}

// Every plot whose type name begins with `prefix` (any case), newest first.
std::vector<PlotRecord*> plots_of_type(const std::string& prefix) {
    // The pointers are borrowed from plot_list, which keeps ownership, so no plot may be removed
    // while a caller walks the result. No match gives an empty vector.
    std::vector<PlotRecord*> found;
    for (PlotRecord* plot = plot_list.get(); plot; plot = plot->next.get())
        if (str_prefix_nocase(prefix.c_str(), plot->type_name.c_str())) found.push_back(plot);
    return found;
}

void op_vectors_list(PlotRecord* plot, int type) {
    for (VectorRecord* vector = plot->vectors.get(); vector; vector = vector->next.get()) {
        // An empty vector must be skipped, since the first element is read below.
        if (vector->type != type || vector->length < 1) continue;
        if (!vector->is_real()) {
            std::fprintf(error_stream, "Internal error: op vector %s not real\n",
                         vector->name.c_str());
            continue;
        }
        const std::string value = print_number(vector->real_data.front());
        std::fprintf(output_stream, "\t%s\t%s\n", vector->name.c_str(), value.c_str());
    }
}

// Reads current_plot, so the caller must have made the operating point plot current; batch_listing
// does so through plot_select_by_type. In terse mode the values are left to the raw file.
void op_listing(bool terse) {
    if (terse) {
        std::fputs("OP information in rawfile.\n", output_stream);
        return;
    }
    std::fputs("\nOperating point information:\n\n", output_stream);
    std::fputs("\tNode\tVoltage\n", output_stream);
    std::fputs("\t----\t-------\n", output_stream);
    op_vectors_list(current_plot, vtype_voltage);
    std::fputs("\n\tSource\tCurrent\n", output_stream);
    std::fputs("\t------\t-------\n\n", output_stream);
    op_vectors_list(current_plot, vtype_current);
    std::fputs("\n", output_stream);
    if (listing_flags.nomod) return;
    if (listing_commands.show_all)
        listing_commands.show_all();
    else
        listing_note("model and device listing");
}

// Whether the expressions of an output line read (a deck cut inside its ".print" card leaves one
// that does not); the parser says what is wrong. The names are checked when the line is listed.
bool expressions_read(const WordList& words) {
    // The parse result is tested and not kept. An empty list counts as unreadable without asking
    // the parser.
    return !words.empty() && parse_expression_list(words, false) != nullptr;
}

// One ".print" or ".plot" line (words after the command word); false for a bad line or one whose
// expressions don't read.
bool print_or_plot_line(const std::string& line, WordList words, bool plot) {
    if (words.empty()) {
        std::fprintf(error_stream, "Error: bad line %s\n", line.c_str());
        return false;
    }
    // The first word names the analysis and the rest are expressions: from "tran" and "v(a,b)",
    // "tran" selects the plots and "v(a)-v(b)" is listed. The words came by value, so the caller's
    // list stays whole.
    const std::string analysis = words.front();
    words.erase(words.begin());
    if (plot)
        plot_line_fix(words);
    else
        print_expr_fix(words);
    // Tested before the plots are looked up, so a line that can't be read is reported even when
    // its analysis never ran. A line with nothing after the analysis name fails here too.
    if (!expressions_read(words)) return false;
    const std::vector<PlotRecord*> plots = plots_of_type(analysis);
    // The name is matched as a prefix, so one line is listed once for each plot of that analysis.
    // The plot must be current before the hook runs, because the hook receives only words.
    for (PlotRecord* found : plots) {
        plot_make_current(found);
        if (plot) {
            if (listing_commands.plot)
                listing_commands.plot(words, "lpr");
            else
                listing_note(".plot");
        } else {
            // The leading "col" asks the print command for its column form.
            WordList column{"col"};
            column.insert(column.end(), words.begin(), words.end());
            if (listing_commands.print)
                listing_commands.print(column);
            else
                listing_note(".print");
        }
        std::fputs("\n", output_stream);
    }
    // A missing analysis is reported, yet the result stays true: the line itself was readable.
    if (plots.empty())
        std::fprintf(error_stream, "Error: %s: no %s analysis found.\n", plot ? ".plot" : ".print",
                     analysis.c_str());
    return true;
}

// An output line that does not read, named with the line it stands on.
void unread_line(const OutputCommand& card) {
    std::fprintf(error_stream,
                 "Error on line %d : %s\n\tthe line can't be read; it is not listed\n", card.line,
                 card.text.c_str());
}

// Takes the first word that begins with "out" and ignores the others. "out=80" sets the shell
// variable width to 80, which outlasts this listing.
void width_line(const std::string& line, const WordList& words) {
    for (std::size_t i = 1; i < words.size(); i++) {
        if (!str_prefix_nocase("out", words[i].c_str())) continue;
        const std::size_t equals = words[i].find('=');
        // Refuses both "out" without an equals sign and "out=" with nothing after it.
        if (equals == std::string::npos || equals + 1 >= words[i].size()) {
            std::fprintf(error_stream, "Error: bad line %s\n", line.c_str());
            return;
        }
        cp_vset(VariableRecord::of_int("width", std::atoi(words[i].c_str() + equals + 1)));
        return;
    }
}

} // namespace

// Returns 0 for a run that finished or paused and 1 for one that failed or could not start. For
// "run" the first word is the raw file name; any other name is itself the first word of the
// command, so "tran" with "1n 100n" reaches if_run as "tran 1n 100n".
int run_simulation(const char* name, const WordList& words) {
    const bool is_run = equal(name, "run");
    const bool to_file = is_run && !words.empty();
    WordList run_words;
    if (!is_run) run_words.push_back(name);
    run_words.insert(run_words.end(), words.begin(), words.end());

    // The environment sets the default form of the raw file; the shell variable filetype overrides
    // it when it says "binary" or "ascii".
    bool text_form = env_settings().ascii_raw_file;
    std::string file_type;
    if (cp_getvar("filetype", &file_type)) {
        if (file_type == "binary")
            text_form = false;
        else if (file_type == "ascii")
            text_form = true;
        else
            std::fprintf(error_stream, "Warning: strange file type \"%s\" (using \"ascii\")\n",
                         file_type.c_str());
    }

    if (!current_circuit) {
        std::fprintf(error_stream, "Error: there aren't any circuits loaded.\n");
        return 1;
    }
    if (!current_circuit->circuit) {
        std::fprintf(error_stream, "Error: circuit not parsed.\n");
        return 1;
    }
    // Starting a run gives up the paused runs of the other circuits: once the mark is gone,
    // com_resume no longer continues them.
    for (LoadedCircuit* other = circuit_list.get(); other; other = other->next.get()) {
        if (other == current_circuit || !other->in_progress) continue;
        std::fprintf(error_stream, "Warning: losing old state for circuit '%s'\n",
                     other->name.c_str());
        other->in_progress = false;
    }
    // Must come before raw_output_stream is set again below, or the paused run's stream would be
    // lost without being closed.
    if (raw_streams_open) raw_streams_retire();

    // Raised for the length of the run; each return below lowers it again.
    sim_running = 1;
    interrupt_pending = 0;
    // Stream error flags stay set until cleared, so a failure from an earlier run would otherwise
    // make output_written fail this one.
    std::clearerr(stdout);
    std::clearerr(stderr);
    bool single = false;
    cp_getvar("rawfileIsSingle", &single);
    if (to_file && single) {
        const std::string& file = words.front();
        // An empty file name selects the raw standard output.
        if (file.empty()) {
            raw_output_stream = raw_standard_output;
        } else {
            // Binary mode keeps platforms that translate line ends from altering the numbers.
            raw_output_stream = std::fopen(file.c_str(), text_form ? "w" : "wb");
            if (!raw_output_stream) {
                std::fprintf(error_stream, "%s: %s\n", file.c_str(), std::strerror(errno));
                // Nothing is in progress and no raw stream is marked open yet, so lowering the
                // flag is enough before leaving.
                sim_running = 0;
                return 1;
            }
        }
    }
    // A run without a file leaves the form chosen by the last run that had one.
    if (to_file) raw_binary = !text_form;
    raw_run_begin(raw_output_stream, raw_binary, to_file ? words.front() : std::string(),
                  to_file && analysis_jobs(current_circuit->default_task) > 1);
    // Set even when raw_output_stream is null, so that raw_run_end is still called when the run
    // ends.
    raw_streams_open = true;

    // Kept locally, so that the state written after the run goes to the circuit that started it.
    LoadedCircuit* loaded = current_circuit;
    loaded->in_progress = true;
    int status = 0;
    RunResult outcome = if_run(loaded, name, run_words);
    // A run whose output could not be written counts as failed even if it had only paused; it then
    // can't be resumed and its streams are closed. After a failed run the output is not tested
    // again.
    if (outcome != run_failed && !output_written()) outcome = run_failed;
    switch (outcome) {
    // in_progress stays true here, which keeps the raw streams open for com_resume. The points
    // gathered so far are flushed at the pause.
    case run_paused:
        std::fprintf(error_stream, "%s simulation interrupted\n", name);
        progress_flush();
        raw_points_flush();
        break;
    case run_failed:
        std::fprintf(error_stream, "%s simulation(s) aborted\n", name);
        loaded->in_progress = false;
        status = 1;
        break;
    case run_done:
        loaded->in_progress = false;
        break;
    }
    // Reached after all three outcomes; only a paused run still has the mark and skips the
    // closing.
    if (!loaded->in_progress) raw_streams_close();
    // The data of a plot whose raw file could not be opened stayed in memory; the file that was
    // asked for is missing all the same.
    if (raw_run_file_failed()) status = 1;
    loaded->run_once = true;
    sim_running = 0;
    return status;
}

// A null name runs without a raw file, whereas an empty name is still passed on as a file name.
int run_to_file(const char* raw_file_name) {
    if (raw_file_name) return run_simulation("run", WordList{raw_file_name});
    return run_simulation("run", {});
}

// The circuits go first: a paused analysis ends its plot as its circuit goes and may still write
// to its stream. Only then are the open stream and the retired ones closed.
void runs_release() {
    circuit_list_clear();
    if (raw_streams_open) raw_streams_close();
    for (std::FILE* stream : retired_streams)
        std::fclose(stream);
    retired_streams.clear();
}

// This and the commands below pass their own name on to run_simulation and drop its status, so a
// caller that needs the result must call run_simulation itself.
void com_op(const WordList& words) {
    run_simulation("op", words);
}
void com_dc(const WordList& words) {
    run_simulation("dc", words);
}
void com_ac(const WordList& words) {
    run_simulation("ac", words);
}
void com_tf(const WordList& words) {
    run_simulation("tf", words);
}
void com_tran(const WordList& words) {
    run_simulation("tran", words);
}
void com_sens(const WordList& words) {
    run_simulation("sens", words);
}
void com_disto(const WordList& words) {
    run_simulation("disto", words);
}
void com_noise(const WordList& words) {
    run_simulation("noise", words);
}
void com_pz(const WordList& words) {
    run_simulation("pz", words);
}
void com_run(const WordList& words) {
    run_simulation("run", words);
}

// With a word, picks the first circuit whose name begins with it in any case; without one, prints
// a numbered menu and reads the choice. The current circuit stays as it was when nothing fits.
void com_setcirc(const WordList& words) {
    if (!circuit_list) {
        std::fprintf(error_stream, "Error: there aren't any circuits loaded.\n");
        return;
    }
    LoadedCircuit* chosen = nullptr;
    if (!words.empty()) {
        for (LoadedCircuit* c = circuit_list.get(); c && !chosen; c = c->next.get())
            if (str_prefix_nocase(words.front().c_str(), c->name.c_str())) chosen = c;
        if (!chosen) {
            std::fprintf(error_stream, "Warning: no such circuit \"%s\"\n", words.front().c_str());
            return;
        }
        std::fprintf(output_stream, "\t%s\n", chosen->name.c_str());
    } else {
        std::fputs("\tType the number of the desired circuit:\n\n", output_stream);
        int count = 0;
        for (LoadedCircuit* c = circuit_list.get(); c; c = c->next.get()) {
            if (c == current_circuit) std::fputs("Current", output_stream);
            std::fprintf(output_stream, "\t%d\t%s\n", ++count, c->name.c_str());
        }
        std::fputs("? ", output_stream);
        std::fflush(output_stream);
        const std::optional<std::string> line = read_input_line(input_stream, 512);
        // An end of input at the prompt would otherwise stay set on the stream and end later reads
        // as well.
        std::clearerr(input_stream);
        int number = 0;
        // No input, text that is not a number, a negative number or one past the list leaves the
        // choice unmade.
        if (!line || std::sscanf(line->c_str(), " %d ", &number) != 1 || number < 0 ||
            number > count)
            return;
        // An answer of 0 counts as 1.
        chosen = circuit_number(number < 1 ? 1 : number);
    }
    circuit_make_current(chosen);
}

// With nothing paused this starts a fresh run without a raw file. Otherwise it continues into the
// streams the paused run left open.
void com_resume(const WordList&) {
    if (!current_circuit || !current_circuit->in_progress) {
        std::fprintf(error_stream, "Note: run starting\n");
        run_simulation("run", {});
        return;
    }
    LoadedCircuit* loaded = current_circuit;
    sim_running = 1;
    switch (if_run(loaded, "resume", {})) {
    case run_paused:
        std::fprintf(error_stream, "simulation interrupted\n");
        progress_flush();
        // Paused again: in_progress and the streams must stay as they are for the next resume.
        return;
    case run_failed:
        std::fprintf(error_stream, "simulation aborted\n");
        break;
    case run_done:
        break;
    }
    // Both a failed and a finished run end here, so neither can be resumed.
    loaded->in_progress = false;
    raw_streams_close();
}

// Frees the simulator's side of the circuit and builds it again from the deck kept in memory; the
// deck file is not read again. If the rebuild fails, the circuit stays in the list without a
// simulator circuit, and run_simulation refuses it as not parsed.
void com_reset(const WordList&) {
    LoadedCircuit* loaded = current_circuit;
    if (!loaded) {
        std::fprintf(error_stream, "Error: there is no circuit loaded.\n");
        return;
    }
    // The paused analyses end their plots as the circuit goes, so its streams close after it.
    const bool paused = loaded->in_progress;
    simulator_circuit_free(loaded);
    if (paused && raw_streams_open) raw_streams_close();
    if (loaded->option_vars && deck_front_end.option_vars_free)
        deck_front_end.option_vars_free(loaded->option_vars);
    // Cleared so that the freed options are not reached again; the options cards are applied
    // afresh below.
    loaded->option_vars = nullptr;
    // The rebuild gives every card its messages again.
    for (CardRecord* card = loaded->deck.get(); card; card = card->next.get()) {
        card->error_text().clear();
        card->warning_text().clear();
    }
    loaded->in_progress = false;
    loaded->run_once = false;
    loaded->output_commands.clear();

    bool no_parse = false;
    // With noparse set the circuit is left unbuilt, and a run then reports that it is not parsed.
    cp_getvar("noparse", &no_parse);
    if (!no_parse) {
        const bool built = deck_to_circuit(loaded->deck.get(), loaded) != nullptr;
        if (deck_front_end.paged_output_start) deck_front_end.paged_output_start();
        // Called before the build result is looked at, so the cards' messages appear even when the
        // build failed.
        const bool card_errors = card_messages_print(loaded->deck.get(), &loaded->card_warnings);
        if (card_errors || !built) {
            std::fprintf(stderr, "Error: failed to load the netlist without any errors\n");
            // Frees whatever part of the circuit was built before the error.
            simulator_circuit_free(loaded);
            return;
        }
        bool accepted = true;
        if (deck_front_end.options_card_apply)
            for (const CardRecord* card = loaded->options_cards.get(); card;
                 card = card->next.get()) {
                // Skips the card's first word: for ".options reltol=1e-4" the hook receives "
                // reltol=1e-4", with the leading blank.
                std::size_t skip = 0;
                while (skip < card->text.size() &&
                       !std::isspace(static_cast<unsigned char>(card->text[skip])))
                    skip++;
                // A refused card does not end the loop, so the remaining cards are still applied
                // and can give their own messages.
                if (!deck_front_end.options_card_apply(loaded, card->text.c_str() + skip))
                    accepted = false;
            }
        if (!accepted) {
            std::fprintf(stderr, "Error: failed to load the netlist without any errors\n");
            simulator_circuit_free(loaded);
            return;
        }
    }
    cp_addkword(class_circuit_titles, loaded->name);
}

// A null name prints every resource, then the circuit's statistics; any other name is tried as a
// resource and then as a statistic of the current circuit.
void resource_print(const char* name) {
    bool printed = false;
    const long long now = std::llround(seconds_elapsed() * 1000.0);
    if (!name || equal(name, "totalcputime")) {
        // Whole milliseconds are split for printing: 2050 gives 2 and 50, and the padding to three
        // digits makes it "2.050" rather than "2.50".
        std::fprintf(output_stream, "Total %s time: %lu.%03lu seconds.\n", "elapsed",
                     static_cast<unsigned long>(now / 1000),
                     static_cast<unsigned long>(now % 1000));
        printed = true;
    }
    if (!name || equal(name, "cputime")) {
        // Held at 0 when the clock has not moved on, because a negative difference would print as
        // a huge unsigned number. Asking for this report also starts the next interval.
        const long long since = now > last_report_ms ? now - last_report_ms : 0;
        last_report_ms = now;
        std::fprintf(output_stream, "%s time since last call: %lu.%03lu seconds.\n", "elapsed",
                     static_cast<unsigned long>(since / 1000),
                     static_cast<unsigned long>(since % 1000));
        printed = true;
    }
    if (!name || equal(name, "space")) {
        std::fprintf(output_stream, "Current dynamic memory usage = %lu,\n", 0ul);
        std::fprintf(output_stream, "Dynamic memory limit = %lu.\n", 0ul);
        printed = true;
    }
    if (current_circuit && current_circuit->circuit) {
        const char* statistic = name && !equal(name, "task") ? name : nullptr;
        std::optional<std::vector<VariableRecord>> values = if_getstat(current_circuit, statistic);
        if (values && !values->empty()) {
            // A value without a text form still gets its name and a line end.
            auto print_one = [](const VariableRecord& value) {
                std::fprintf(output_stream, "%s = ", value.name.c_str());
                if (std::optional<WordList> text = cp_varwl(value))
                    wordlist_print(*text, output_stream);
                std::fputs("\n", output_stream);
            };
            if (name) {
                print_one(values->front());
            } else {
                std::fputs("\n", output_stream);
                for (const VariableRecord& value : *values)
                    print_one(value);
            }
            return;
        }
    }
    // Reached when no statistic was found; the note appears only if the name was no resource
    // either.
    if (!printed) {
        std::fprintf(error_stream, "Note: no resource usage information for '%s',\n",
                     name ? name : "");
        std::fprintf(error_stream, "\tor no active circuit available\n");
    }
}

// Without words it prints the time since the last call, the total time and the memory figures.
// "everything" or "all" in first place prints the lot, and any other words are looked up one by
// one.
void com_rusage(const WordList& words) {
    if (words.empty()) {
        resource_print("cputime");
        std::fputs("\n", output_stream);
        resource_print("totalcputime");
        std::fputs("\n", output_stream);
        resource_print("space");
        return;
    }
    if (words.front() == "everything" || words.front() == "all") {
        resource_print(nullptr);
        return;
    }
    for (std::size_t i = 0; i < words.size(); i++) {
        if (i > 0) std::fputs("\n", output_stream);
        // The unquoted copy is a temporary that lives until the call returns, so its c_str() stays
        // valid throughout.
        resource_print(copy_unquoted(words[i]).c_str());
    }
}

// The text must start after the command word and any analysis word; callers move their cursor past
// those first. Names come in the order of the line, and repeated ones are kept.
WordList output_names_from_line(const char* text) {
    WordList names;
    const char* cursor = text;
    for (std::string token = take_token(&cursor); !token.empty(); token = take_token(&cursor))
        token_names(token, names);
    return names;
}

void print_expr_fix(WordList& words) {
    for (std::string& word : words)
        word = fix_word(word);
}

// Rewrites each word as print_expr_fix does, and also takes a bracketed last word as the x limits.
// A bracketed word anywhere else is left as an expression.
void plot_line_fix(WordList& words) {
    for (std::size_t i = 0; i < words.size(); i++) {
        words[i] = fix_word(words[i]);
        if (i + 1 != words.size() || words[i].empty() || words[i].front() != '(') continue;
        double low = 0.0;
        double high = 0.0;
        // A malformed pair is reported but stays in the list, so the expression parser meets it
        // next.
        if (!limits_parse(words[i], &low, &high)) {
            std::fprintf(error_stream, "Error: bad limits \"%s\"\n", words[i].c_str());
            return;
        }
        // One word becomes three: "(0,5)" turns into "xlimit" followed by the two numbers as
        // print_number writes them.
        words[i] = "xlimit";
        words.push_back(print_number(low));
        words.push_back(print_number(high));
        return;
    }
}

// Makes the first plot whose type begins with the prefix current and returns 1. When there is
// none, it returns 0 and leaves the current plot alone.
int plot_select_by_type(const char* prefix) {
    for (PlotRecord* plot = plot_list.get(); plot; plot = plot->next.get())
        if (str_prefix_nocase(prefix, plot->type_name.c_str())) {
            plot_make_current(plot);
            return 1;
        }
    return 0;
}

void save_cards_apply() {
    if (!current_circuit) return;
    for (const OutputCommand& card : current_circuit->output_commands) {
        const std::string& line = card.text;
        if (!str_prefix_nocase(".save", line.c_str())) continue;
        const char* cursor = line.c_str();
        // Drops the ".save" word itself, so that it is not taken for a vector name.
        take_token(&cursor);
        // The null analysis name ties these entries to no particular analysis, unlike those of
        // batch_output_wanted.
        debug_entries_add(nullptr, output_names_from_line(cursor), debug_mode_save);
    }
}

// Returns 1 when at least one output line named something to save. Other cards, such as ".width"
// and ".save", are passed over and do not count.
int batch_output_wanted() {
    if (!current_circuit) return 0;
    bool some = false;
    for (const OutputCommand& card : current_circuit->output_commands) {
        const std::string& line = card.text;
        const char* cursor = line.c_str();
        const std::string command = lower(take_token(&cursor));
        std::string analysis;
        WordList names;
        if (command == ".plot" || command == ".print") {
            analysis = take_token(&cursor);
            // On a ".plot" line "linear", "xlog", "ylog" and "loglog" choose the axes and are no
            // vectors. On a ".print" line they are taken as ordinary names.
            for (const std::string& name : output_names_from_line(cursor))
                if (command == ".print" ||
                    (name != "linear" && name != "xlog" && name != "ylog" && name != "loglog"))
                    names.push_back(name);
        } else if (command.compare(0, 5, ".four") == 0) {
            // Skips the fundamental frequency that stands before the outputs; Fourier analysis
            // works on transient data, hence the fixed "TRAN".
            take_token(&cursor);
            analysis = "TRAN";
            names = output_names_from_line(cursor);
        } else if (command == ".op" || command == ".tf") {
            analysis = command == ".op" ? "OP" : "TF";
            // These lines name no vectors of their own, so everything the analysis yields is
            // saved.
            names.push_back("all");
        } else {
            continue;
        }
        // A line without names gets a warning and adds no entry, so a deck of such lines alone
        // gives 0.
        if (names.empty()) {
            std::fprintf(error_stream, "Warning: no nodes given: %s\n", line.c_str());
            continue;
        }
        debug_entries_add(analysis.c_str(), names, debug_mode_save);
        some = true;
    }
    return some ? 1 : 0;
}

// Terse means a raw file holds the results, so values are left out and short notes stand in their
// place. Returns 1 when there is no circuit, when a command is unknown or when a line can't be
// read; after an unreadable line the listing still goes on.
int batch_listing(int terse) {
    LoadedCircuit* loaded = current_circuit;
    if (!loaded) return 1;
    int status = 0;
    if (!loaded->output_commands.empty()) {
        interactive = false;
        std::fprintf(output_stream, "Circuit: %s\nDate: %s\n\n", loaded->name.c_str(),
                     date_string());
        if (loaded->card_warnings > 0)
            std::fprintf(output_stream,
                         "Warning: %d warning%s while the deck was read; each is on the error "
                         "stream with its card.\n",
                         loaded->card_warnings,
                         loaded->card_warnings == 1 ? " was given" : "s were given");
        std::fputs("\n", output_stream);
        if (listing_flags.list) {
            if (terse)
                std::fputs(".options: no listing, rawfile was generated.\n", error_stream);
            else
                inp_list(output_stream, loaded->deck.get(), loaded->options_cards.get(),
                         listing_deck);
        }
        // The selection makes the plot current, which op_listing relies on; without an operating
        // point plot the section is left out.
        if (plot_select_by_type("op")) op_listing(terse != 0);
        const std::vector<PlotRecord*> tf_plots = plots_of_type("tf");
        if (terse && !tf_plots.empty()) std::fputs("TF information in rawfile.\n", output_stream);
        if (!terse)
            for (PlotRecord* plot : tf_plots) {
                plot_make_current(plot);
                std::fputs("Transfer function information:\n", output_stream);
                if (listing_commands.print)
                    listing_commands.print(WordList{"all"});
                else
                    listing_note("transfer function values");
                std::fputs("\n", output_stream);
            }

        for (const OutputCommand& card : loaded->output_commands) {
            const std::string& line = card.text;
            std::optional<WordList> lexed = lex_line(line.c_str());
            if (!lexed || lexed->empty()) {
                std::fprintf(error_stream, "Internal Error: ft_cktcoms: bad commands\n");
                // Ends the listing at once, before the options and resource report.
                return 1;
            }
            WordList words = std::move(*lexed);
            strip_list_quote_marks(words);
            const std::string& command = words.front();
            if (command == ".width") {
                width_line(line, words);
            } else if (command == ".print" || command == ".plot") {
                const bool plot = command == ".plot";
                if (terse) {
                    std::fprintf(output_stream, "%s line ignored since rawfile was produced.\n",
                                 command.c_str());
                    continue;
                }
                // The command word is dropped here; the whole line goes along for the error
                // message.
                if (!print_or_plot_line(line, WordList(words.begin() + 1, words.end()), plot)) {
                    unread_line(card);
                    status = 1;
                }
            } else if (command.compare(0, 5, ".four") == 0) {
                if (terse) {
                    std::fputs(".fourier line ignored since rawfile was produced.\n",
                               output_stream);
                } else if (plot_select_by_type("tran")) {
                    // The count must be tested first: with fewer than two words, begin() + 2 would
                    // lie past the end of the list.
                    if (words.size() < 2 ||
                        !expressions_read(WordList(words.begin() + 2, words.end()))) {
                        unread_line(card);
                        status = 1;
                    } else if (listing_commands.fourier) {
                        // The frequency goes along as the first word; only the expressions after
                        // it were tested above.
                        listing_commands.fourier(WordList(words.begin() + 1, words.end()));
                    } else {
                        listing_note(".four");
                    }
                    std::fputs("\n\n", output_stream);
                } else {
                    std::fputs("No transient data available for fourier analysis", error_stream);
                }
            } else if (command != ".save" && command != ".op" && command != ".tf") {
                // ".save", ".op" and ".tf" need nothing at this point and are passed over in
                // silence; any other command is an error.
                std::fprintf(error_stream, "Internal Error: ft_cktcoms: bad commands\n");
                return 1;
            }
        }
    }
    // Outside the test for output lines, so a deck without any still gets its options and resource
    // report.
    if (listing_flags.opts) {
        std::fputs("Options:\n\n", error_stream);
        print_variables();
        std::fputs("\n", output_stream);
    }
    com_rusage(listing_flags.acct ? WordList{"everything"} : WordList{});
    std::fputs("\n", output_stream);
    return status;
}
