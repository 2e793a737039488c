// The debug list: saved vectors, traces, incremental plots and breakpoints, the commands that edit
// and show it, and the checks the output side makes after every data point.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulator/shell/plot_access.h"
#include "simulator/shell/word_lists.h"

enum DebugKind : unsigned char {
    debug_trace_vector = 1,
    debug_trace_all = 2,
    debug_stop_after = 3,
    debug_stop_when = 4,
    debug_iplot_vector = 5,
    debug_iplot_all = 6,
    debug_save = 7,
    debug_save_all = 8,
    debug_iplot_finished = 9,
};

enum DebugOp : unsigned char {
    op_eq = 1,
    op_ne = 2,
    op_gt = 3,
    op_lt = 4,
    op_ge = 5,
    op_le = 6,
};

// One entry of the debug list, or one further condition (or plotted vector) of an entry.
struct DebugEntry {
    DebugEntry() = default;
    ~DebugEntry();
    DebugEntry(const DebugEntry&) = delete;
    DebugEntry& operator=(const DebugEntry&) = delete;

    int number = 0;
    unsigned char kind = 0;              // DebugKind
    std::optional<std::string> name1;    // vector name; left operand of a "when"
    std::optional<std::string> name2;    // right operand of a "when"
    std::optional<std::string> analysis; // analysis a save entry is for (none: every one)
    int iteration = 0;                   // point number of an "after"
    unsigned char op = 0;                // DebugOp of a "when"
    double value1 = 0.0;                 // left operand when it is a number
    double value2 = 0.0;                 // right operand when it is a number
    int graph = 0;                       // incremental plot's graph id (0 before the first point)
    std::unique_ptr<DebugEntry> also;    // the next condition (or vector) of the same entry
    std::unique_ptr<DebugEntry> next;    // the next entry of the list
};

// The entries in creation order.
extern std::unique_ptr<DebugEntry> debug_list;
// The number the next entry gets (starts at 1, never reused).
extern int debug_next_number;
// The "step" command's remaining steps and step count.
extern int steps_remaining;
extern int step_count;

// "resume" (the analysis commands), which "step" runs; null: "step" only sets the count.
extern void (*resume_command)(const WordList& words);

enum DebugMode : int {
    debug_mode_save = 0,
    debug_mode_trace = 1,
};

// Command handlers of "save", "trace", "iplot", "stop", "status", "delete" and "step".
void com_save(const WordList& words);
void com_trace(const WordList& words);
void com_iplot(const WordList& words);
void com_stop(const WordList& words);
void com_sttus(const WordList& words);
void com_delete(const WordList& words);
void com_step(const WordList& words);

// One entry per word, appended: save entries (kind 7) or trace entries (kind 1, "all" kind 2).
void debug_entries_add(const char* analysis, const WordList& words, DebugMode mode);
// A save entry per word unless an entry already names that vector; 0.
int save_list_add(const char* analysis, const WordList& words);

// One save entry of save_list_get.
struct SavedVector {
    std::string name;
    std::optional<std::string> analysis;
};
// The save entries in list order (none: nothing to restrict, every vector is kept).
std::vector<SavedVector> save_list_get();

// After every data point: 1 go on, 0 stop (then the output side sets stop_requested).
int ft_bpcheck(PlotRecord* plot, int point);
// Whether a "when" condition holds for the plot's last values.
bool satisfied(const DebugEntry& condition, PlotRecord* plot);
// The conditions of an entry: " after %ld", " when %s <op> %s" and the like.
void printcond(const DebugEntry& entry, std::FILE* stream);
// After every data point, before ft_bpcheck: prints the traced vectors and feeds the incremental
// plots.
void trace_display(PlotRecord* plot);
// A trace value lined up at its decimal point ("    % .5g" from four characters before the
// point).
std::string trace_value_text(double value);

// Empties the list and resets numbers and steps (used by tests and at start-up).
void debug_list_clear();
