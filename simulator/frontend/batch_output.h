// The analysis commands and the batch run's output: the one run function behind "run" and the
// analysis commands (raw-file form, raw stream, the run through if_run and its report), the
// commands "resume", "reset", "setcirc" and "rusage", and the steps batch mode adds around a run:
// the deck's ".save" lines as save entries, the ".plot", ".print", ".four", ".op" and ".tf" lines
// choosing what is saved, and the line-printer listing of the results afterwards.
//
// Messages go to the front end's error stream, listings to its output stream. Single-threaded.
#pragma once

#include <cstdio>

#include "simulator/shell/word_lists.h"

// The one raw stream of a run to a single raw file (null: the output side opens files per plot)
// and whether raw data are written in binary.
extern std::FILE* raw_output_stream;
extern bool raw_binary;

// Runs the current circuit: "run" with a word writes the run into that raw file; an analysis name
// runs a task made of the one card ".<name> <words>". 0 on success or when the run was
// interrupted (it stays resumable), 1 on failure.
int run_simulation(const char* name, const WordList& words);

// run_simulation("run") with the raw-file name as its one word, or without words for null.
int run_to_file(const char* raw_file_name);

// At the end of the program: frees the loaded circuits (a paused analysis ends its plot with its
// job) and closes the raw streams a paused run kept open.
void runs_release();

void com_op(const WordList& words);
void com_dc(const WordList& words);
void com_ac(const WordList& words);
void com_tf(const WordList& words);
void com_tran(const WordList& words);
void com_sens(const WordList& words);
void com_disto(const WordList& words);
void com_noise(const WordList& words);
void com_pz(const WordList& words);
void com_run(const WordList& words);
void com_setcirc(const WordList& words);
void com_resume(const WordList& words);
void com_reset(const WordList& words);
void com_rusage(const WordList& words);

// One resource ("totalcputime", "cputime", "space", or a statistic of the current task; null for
// all) on the output stream.
void resource_print(const char* name);

// The deck's ".save" lines become save entries for every analysis.
void save_cards_apply();
// Save entries from the ".plot", ".print", ".four", ".op" and ".tf" lines; 1 when any was made.
int batch_output_wanted();
// Prints what the deck's output lines ask for; `terse` (a raw file was written) lists notes
// instead of values. 0, or 1 for a malformed output line or without a current circuit.
int batch_listing(int terse);

// The vector names that the rest of an output line saves (v(a,b) gives a and b, i(v1) gives
// v1#branch, the mechanical forms their unknown names).
WordList output_names_from_line(const char* text);
// ".print" forms into expressions: v(a,b) as v(a)-v(b), vm(x) as mag(v(x)), i(x) as x#branch ...
void print_expr_fix(WordList& words);
// As print_expr_fix, and a trailing (lo,hi) becomes the words xlimit lo hi.
void plot_line_fix(WordList& words);
// 1 when a plot whose type name begins with `prefix` (any case) exists; it becomes current.
int plot_select_by_type(const char* prefix);

// Commands of other parts that the listing runs on the results; an empty slot is reported where
// the listing would need it.
struct ListingCommands {
    void (*print)(const WordList& words) = nullptr;                    // the print command
    void (*plot)(const WordList& words, const char* device) = nullptr; // plot on a device
    void (*fourier)(const WordList& words) = nullptr;                  // the fourier command
    void (*show_all)() = nullptr; // the model and device listings of "show all"
};
extern ListingCommands listing_commands;
