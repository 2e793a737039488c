// Result vectors and the plots that group them: the plot list and the current plot, the unique
// type names of plots, vector lookup by name (plot prefixes, "all", V(x) and I(x) forms), the
// creation, copying, sorting and removal of vectors, the vector type table and the deftype and
// settype commands.
//
// Ownership: the plot list owns its plots, a plot owns its vectors, a vector owns its name and
// data. `link2` chains are temporary lists of vectors that stay owned by their plots.
//
// Single-threaded; the plot list and the current plot are process-wide.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/core/records.h"
#include "simulator/shell/shell_variables.h"
#include "simulator/shell/word_lists.h"

enum VectorFlagBits : int {
    vector_real = 0x1,
    vector_complex = 0x2,
    vector_iplotted = 0x8, // drawn by an incremental plot while a run goes on
    vector_traced = 0x10,  // printed by a trace while a run goes on
    vector_min_given = 0x20,
    vector_max_given = 0x40,
    vector_permanent = 0x80, // without it the vector is thrown away after the command
};

// Type numbers of type_table that other code names.
enum VectorTypeNumber : int {
    vtype_notype = 0,
    vtype_time = 1,
    vtype_frequency = 2,
    vtype_voltage = 3,
    vtype_current = 4,
    vtype_translational_displacement = 5,
    vtype_angular_displacement = 6,
    vtype_translational_velocity = 7,
    vtype_angular_velocity = 8,
};

inline constexpr int max_dimensions = 8;

struct PlotRecord;

struct VectorRecord {
    std::string name;
    int type = vtype_notype;                // index into type_table
    short flags = 0;                        // VectorFlagBits
    std::vector<double> real_data;          // the elements while the real bit is set
    std::vector<ComplexValue> complex_data; // the elements while the real bit is clear
    double min_signal = 0.0;
    double max_signal = 0.0;
    int grid_type = 0;
    int plot_type = 0;
    int length = 0;
    int line_style = 0;
    int color = 0;
    std::string default_color;
    int numdims = 0; // 0 or 1: a plain vector
    std::array<int, max_dimensions> dims{};
    PlotRecord* plot = nullptr;
    std::unique_ptr<VectorRecord> next; // next vector of the same plot (owned by the plot chain)
    VectorRecord* link2 = nullptr;      // next vector of a temporary result list
    VectorRecord* scale = nullptr;      // own scale when it differs from the plot's

    bool is_real() const { return (flags & vector_real) != 0; }
};

struct PlotRecord {
    PlotRecord() = default;
    ~PlotRecord(); // frees the vector chain without recursion
    PlotRecord(const PlotRecord&) = delete;
    PlotRecord& operator=(const PlotRecord&) = delete;

    std::string title;
    std::string date;
    std::string name;
    std::string type_name;
    std::unique_ptr<VectorRecord> vectors; // newest first
    VectorRecord* scale = nullptr;
    std::unique_ptr<PlotRecord> next;
    WordList commands;                     // "Command:" texts of a loaded raw file
    std::vector<VariableRecord> variables; // "Option:" lines of a loaded raw file
    WordClass completion_tree;             // its vector names while the plot is not current
    int written = 0;
    int scale_given = 0;
};

// The plot list, newest first; the constant plot is always its last element.
extern std::unique_ptr<PlotRecord> plot_list;
extern PlotRecord* current_plot;
PlotRecord* constant_plot();
// Numbers plot type names; starts at 1.
extern int plot_count;

// Throws every plot away and starts again with the constant plot alone (start-up and tests); the
// type and plot-pattern tables go back to their built-in rows as well.
void vectors_reset();

struct VectorType {
    std::string name;
    std::optional<std::string> abbreviation; // the unit written into raw files
};
inline constexpr int type_table_size = 20;
extern std::array<VectorType, type_table_size> type_table;
// The unit of a type number; none outside the table or for a type without one.
const std::string* type_abbreviation(int type);

struct PlotAbbrev {
    std::string type_name;
    std::string pattern;
};
inline constexpr int plot_abbrev_max_rows = 511;
extern std::vector<PlotAbbrev> plot_abbrev_table;

// Adds a vector to its plot (the current plot when it has none), at the head of the list. A
// permanent vector becomes the plot's scale when the plot has none; numdims 0 becomes 1 with the
// first dimension equal to the length. Returns the vector, still owned by its plot.
VectorRecord* vec_new(std::unique_ptr<VectorRecord> vector);
// Unlinks the vector from its plot and frees it; null and unnamed vectors are ignored.
void vec_free(VectorRecord* vector);
// Frees every temporary vector of every plot, then clears every link2.
void vec_gc();
// A copy without the permanent bit, list links, line style and colour; null for null.
std::unique_ptr<VectorRecord> vec_copy(const VectorRecord* vector);
// Full lookup: one vector or a link2 list, sorted; null when nothing matched.
VectorRecord* vec_get(std::string_view name);
// Lookup in one plot as given, lower case, upper case, then the unknown a mechanical form such as
// z(tip) or vpx(tip) names, then the inner name of x(name) forms.
VectorRecord* vec_lookup_in_plot(PlotRecord* plot, std::string_view name);
// The unknown of mechanical node `node` that the output form letters(node) names (letters in
// either case): x, y, z "node$$x" ..., px, py, pz "node$$px" ..., vx, vy, vz "nodediv$$x" ...,
// vpx, vpy, vpz "nodediv$$px" ...; empty for any other letters.
std::string mechanical_unknown_name(std::string_view letters, std::string_view node);
// "all" (a link2 list of the permanent vectors) or the first vector of that name (or "v(name)").
VectorRecord* vec_find_in_plot(PlotRecord* plot, std::string_view name);
// Sorts a link2 list by plot type name, then vector name (digit runs compared by value).
VectorRecord* vec_sort(VectorRecord* list);
// The canonical output name: without its own plot's type-name prefix, lower case, trimmed.
std::string vec_basename(const VectorRecord* vector);
// Swaps the last two dimensions and reorders the data.
void vec_transpose(VectorRecord* vector);
// One vector per row of a multi-dimensional vector, added to the current plot, as a link2 list.
VectorRecord* vec_mkfamily(VectorRecord* vector);
// Clears the permanent bit of the first permanent vector of that name in the current plot.
void vec_make_temporary(std::string_view name);

// Appends one element; a real value appended to a complex vector gets imaginary part 0.
void vec_append_real(VectorRecord* vector, double value);
void vec_append_complex(VectorRecord* vector, ComplexValue value);

// A new plot with a unique type name, not yet in the plot list.
std::unique_ptr<PlotRecord> plot_new(std::string_view plot_name);
// Gives the plot its unique type name ("%s%d" of its pattern type and plot_count).
void plot_name_unique(PlotRecord* plot);
// Puts a plot at the head of the plot list (the list owns it from then on).
PlotRecord* plot_add(std::unique_ptr<PlotRecord> plot);
// Makes a plot current by type name ("new" makes a new empty plot).
void plot_set(std::string_view type_name);
// Makes the plot current, swapping the vector completion words.
void plot_make_current(PlotRecord* plot);
// The plot a type name or prefix selects (as plot_set matches), or null.
PlotRecord* plot_find(std::string_view type_name);
// The type of a plot name by the first pattern row that occurs in it; none when no row does.
std::optional<std::string> plot_type_name(std::string_view plot_name);
int type_by_name(std::string_view name);

void com_deftype(const WordList& words);
void com_settype(const WordList& words);

// Dimension texts of raw files ("2,3"): 0 and the sizes on success, 1 on failure.
int dims_from_text(std::string_view text, std::array<int, max_dimensions>& sizes, int& count);
std::string dims_to_text(int count, const std::array<int, max_dimensions>& sizes);
