/*
 * Keeps the plots and their vectors in singly linked owning lists, newest first, and resolves
 * vector names against them. A second, non-owning link (link2) strings vectors into result chains,
 * such as those returned for "all". Lookups may add temporary copies to a plot's list, and vec_gc
 * later frees the vectors without the permanent flag and clears the remaining chains, so pointers
 * to temporaries and chains held across it are no longer usable. New plots pass through plot_new
 * for their name, plot_add for ownership and plot_make_current for selection. The type and
 * plot-pattern tables start as copies of the built-in ones, can be changed by commands, and return
 * to them in vectors_reset.
 */
#include "simulator/output/vectors.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

#include "simulator/output/output_services.h"
#include "simulator/output/text_util.h"
#include "simulator/util/utilities.h"

namespace {

// The position in the table is the numeric type code, so the order must stay fixed. Entries with
// nullopt have no unit text, and type_abbreviation returns null for them.
const std::array<VectorType, type_table_size> builtin_types = {{
    {"notype", "unit"},
    {"time", "s"},
    {"frequency", "Hz"},
    {"voltage", "V"},
    {"current", "A"},
    {"translational-displacement", "m"},
    {"angular-displacement", "rad"},
    {"translational-velocity", "m/s"},
    {"angular-velocity", "rad/s"},
    {"translational-acceleration", "G"},
    {"force", "N"},
    {"moment", "Nm"},
    {"pressure", "Pa"},
    {"onoise-spectrum", "(V or A)^2/Hz"},
    {"onoise-integrated", "V or A"},
    {"inoise-spectrum", "(V or A)^2/Hz"},
    {"inoise-integrated", "V or A"},
    {"pole", std::nullopt},
    {"zero", std::nullopt},
    {"s-param", std::nullopt},
}};

// Type name first, then the text searched for in a plot's name. The order decides, since
// plot_type_name takes the first row that fits: "transfer characteristic" contains both "transfer"
// and "ac", and gets "dc" because the "transfer" row stands earlier.
const std::vector<PlotAbbrev> builtin_plot_abbrevs = {
    {"tran", "transient"}, {"op", "op"},       {"tf", "function"},  {"dc", "d.c."},
    {"dc", "dc"},          {"dc", "transfer"}, {"ac", "a.c."},      {"ac", "ac"},
    {"pz", "pz"},          {"pz", "p.z."},     {"pz", "pole-zero"}, {"disto", "disto"},
    {"dist", "dist"},      {"noise", "noise"}, {"sens", "sens"},    {"sens", "sensitivity"},
    {"sens2", "sens2"},    {"sp", "s.p."},     {"sp", "sp"},        {"harm", "harm"},
    {"spect", "spect"},
};

// A non-owning shortcut to the constants plot; the plot itself belongs to the plot_list chain.
// make_constant_plot sets it again for every new constants plot.
PlotRecord* constant_plot_record = nullptr;

// Besides building the plot, this stores its address in constant_plot_record, so the returned
// pointer must go into plot_list or that address dangles. The type name "const" is what vec_get
// tests to leave this plot out of "all." searches.
std::unique_ptr<PlotRecord> make_constant_plot() {
    auto plot = std::make_unique<PlotRecord>();
    plot->title = "Constant values";
    plot->date = "Sat Aug 16 10:55:15 PDT 1986";
    plot->name = "constants";
    plot->type_name = "const";
    plot->written = 1;
    constant_plot_record = plot.get();
    return plot;
}

// Frees a plot chain one plot at a time.
void free_plot_chain(std::unique_ptr<PlotRecord> head) {
    // The move detaches the next plot before the old head is deleted, so a plot dies with an empty
    // next link. Letting the chain destroy itself would nest one destructor call per plot.
    while (head)
        head = std::move(head->next);
}

// Lets plot_find tell a full name such as "tran1" from a bare kind such as "tran". The cast is
// needed because isdigit is undefined for negative char values.
bool ends_in_digit(std::string_view text) {
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text.back()));
}

// The owning link of a vector in its plot's list, or null when it is not there.
std::unique_ptr<VectorRecord>* link_of(VectorRecord* vector) {
    // Walks the links themselves instead of the vectors, so the caller can take the vector out by
    // moving from the link and storing its successor there. The vector's plot must not be null.
    std::unique_ptr<VectorRecord>* link = &vector->plot->vectors;
    while (*link && link->get() != vector)
        link = &(*link)->next;
    return *link ? link : nullptr;
}

// Digit runs compared by value without converting them (they may be arbitrarily long).
int compare_digit_runs(std::string_view a, size_t& i, std::string_view b, size_t& j) {
    // Skips leading zeros but stops at the last digit of the run, so "007" yields "7" and "000"
    // yields "0". The position ends up behind the whole run.
    auto run = [](std::string_view text, size_t& at) {
        while (at < text.size() && text[at] == '0' && at + 1 < text.size() &&
               std::isdigit(static_cast<unsigned char>(text[at + 1])))
            at++;
        const size_t start = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
            at++;
        return text.substr(start, at - start);
    };
    const std::string_view x = run(a, i);
    const std::string_view y = run(b, j);
    // Without leading zeros the longer run is the larger number: "12" beats "7" on length alone.
    // Runs of equal length compare correctly as text.
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    const int order = x.compare(y);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Orders text so that embedded numbers count by value: "v(9)" comes before "v(10)", though '1'
// sorts before '9' as a character. Text that is a prefix of the other comes first. Letters compare
// by byte, so case matters, and "a01" and "a1" are equal.
int natural_compare(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    for (;;) {
        if (i == a.size() || j == b.size()) {
            if (i == a.size() && j == b.size()) return 0;
            return i == a.size() ? -1 : 1;
        }
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[j]);
        if (std::isdigit(ca) && std::isdigit(cb)) {
            // Equal runs do not end the comparison. The call has moved i and j past both of them,
            // so the loop goes on with the text behind.
            if (int order = compare_digit_runs(a, i, b, j)) return order;
        } else if (ca == cb) {
            i++;
            j++;
        } else {
            return ca < cb ? -1 : 1;
        }
    }
}

// Appends a link2 list to the end of another; returns the head.
VectorRecord* chain_append(VectorRecord* head, VectorRecord* tail_list) {
    // An empty tail list leaves the chain as it was, so vec_get can append the result of a plot
    // where nothing was found.
    if (!head) return tail_list;
    VectorRecord* last = head;
    while (last->link2)
        last = last->link2;
    last->link2 = tail_list;
    return head;
}

// A temporary copy added to the vector's plot.
VectorRecord* temporary_copy(VectorRecord* vector) {
    // vec_copy drops the permanent flag and does not carry over link2, so the copy can join
    // another chain and is freed by the next vec_gc. vec_new puts it at the front of the list,
    // where a walk already under way does not meet it.
    return vec_new(vec_copy(vector));
}

// The "@element[parameter]" lookup through the front end's circuit.
VectorRecord* circuit_parameter_vector(std::string_view name) {
    // The first character, the "@", is dropped without a test, so the caller checks for it.
    // "@r1[resistance]" gives element "r1" and parameter "resistance"; plain "@r1" passes a null
    // parameter to the query. Without a closing bracket the rest of the text is the parameter.
    std::string_view rest = name.substr(1);
    std::string element(rest.substr(0, rest.find('[')));
    std::optional<std::string> parameter;
    if (const size_t open = rest.find('['); open != std::string_view::npos) {
        std::string_view inner = rest.substr(open + 1);
        parameter = std::string(inner.substr(0, inner.find(']')));
    }
    // A service that was not installed counts as no circuit, so the message appears in both cases.
    if (!output_services.circuit_loaded || !output_services.circuit_loaded()) {
        std::fputs("Error: No circuit loaded.\n", err_stream());
        return nullptr;
    }
    if (!output_services.parameter_query) return nullptr;
    const auto answer =
        output_services.parameter_query(element, parameter ? parameter->c_str() : nullptr);
    if (!answer) return nullptr;
    auto vector = std::make_unique<VectorRecord>();
    vector->name = answer->element;
    vector->type = vtype_notype;
    vector->flags = vector_real;
    vector->length = 1;
    vector->real_data = {answer->value};
    // The flags hold vector_real alone, so this one-element vector is a temporary of the current
    // plot and lasts until the next vec_gc.
    vector->plot = current_plot;
    return vec_new(std::move(vector));
}

} // namespace

// Frees the vectors one at a time, as their next links would otherwise destroy the list
// recursively, to a depth equal to its length.
PlotRecord::~PlotRecord() {
    while (vectors)
        vectors = std::move(vectors->next);
}

// These initializers run in the order written: plot_list must exist before current_plot reads it,
// and the built-in tables above must be ready before they are copied.
std::unique_ptr<PlotRecord> plot_list = make_constant_plot();
PlotRecord* current_plot = plot_list.get();
int plot_count = 1;
std::array<VectorType, type_table_size> type_table = builtin_types;
std::vector<PlotAbbrev> plot_abbrev_table = builtin_plot_abbrevs;

PlotRecord* constant_plot() {
    return constant_plot_record;
}

// Pointers to plots and vectors obtained earlier are invalid after this call. current_plot is set
// again because it would otherwise point into the freed chain; the constants pointer is renewed by
// make_constant_plot.
void vectors_reset() {
    free_plot_chain(std::move(plot_list));
    plot_list = make_constant_plot();
    current_plot = plot_list.get();
    plot_count = 1;
    type_table = builtin_types;
    plot_abbrev_table = builtin_plot_abbrevs;
}

// The result points into type_table, so its text changes when com_deftype or vectors_reset alters
// that entry. A code outside the table gives null, as does a type without an abbreviation.
const std::string* type_abbreviation(int type) {
    if (type < 0 || type >= type_table_size || !type_table[type].abbreviation) return nullptr;
    return &*type_table[type].abbreviation;
}

// Takes ownership and returns a plain pointer for further use. If there is neither an own plot nor
// a current one, the vector is destroyed on return and the caller gets null.
VectorRecord* vec_new(std::unique_ptr<VectorRecord> vector) {
    if (!vector) return nullptr;
    if (!vector->plot) vector->plot = current_plot;
    if (!vector->plot) {
        std::fputs("vec_new: Internal Error: no cur plot\n", err_stream());
        return nullptr;
    }
    PlotRecord* plot = vector->plot;
    // The first permanent vector to enter a plot without a scale becomes that scale; temporaries
    // do not qualify. The pointer must be read before the vector is moved into the list below.
    if ((vector->flags & vector_permanent) && !plot->scale) plot->scale = vector.get();
    // No dimensions means a plain list: a vector of length 5 gets the single dimension 5.
    if (vector->numdims == 0) {
        vector->numdims = 1;
        vector->dims[0] = vector->length;
    }
    // The old list has to hang on the new vector before the head is replaced; the other order
    // would lose it.
    vector->next = std::move(plot->vectors);
    plot->vectors = std::move(vector);
    return plot->vectors.get();
}

// Unlinks and destroys a vector, then repairs the scale pointers in its plot. Null and unnamed
// vectors are ignored, and a vector missing from its plot's list is reported and left alone.
void vec_free(VectorRecord* vector) {
    if (!vector || vector->name.empty()) return;
    if (!vector->plot) {
        std::fputs("vec_free: Internal Error: plot ptr is 0\n", err_stream());
        return;
    }
    std::unique_ptr<VectorRecord>* link = link_of(vector);
    if (!link) {
        std::fprintf(err_stream(), "vec_free: Internal Error: %s not in plot\n",
                     vector->name.c_str());
        return;
    }
    PlotRecord* plot = vector->plot;
    // The vector stays alive in this local until the function ends, after its successor has taken
    // its place in the list.
    std::unique_ptr<VectorRecord> owned = std::move(*link);
    *link = std::move(owned->next);
    // The scale falls to the head of the list, which is the newest vector, or to null once the
    // plot is empty.
    if (plot->scale == vector) plot->scale = plot->vectors.get();
    // Copies of vectors keep their scale pointer; none may outlive the scale.
    for (VectorRecord* other = plot->vectors.get(); other; other = other->next.get())
        if (other->scale == vector) other->scale = nullptr;
}

// Frees in two passes over the plots: first the vectors without the permanent flag, then the link2
// chains of the survivors. Call it only when no result of a lookup is still in use.
void vec_gc() {
    const bool debug = vector_debug();
    for (PlotRecord* plot = plot_list.get(); plot; plot = plot->next.get()) {
        // Gathered first because vec_free destroys the vector whose next link the walk would need.
        std::vector<VectorRecord*> temporaries;
        for (VectorRecord* v = plot->vectors.get(); v; v = v->next.get())
            if (!(v->flags & vector_permanent)) temporaries.push_back(v);
        for (VectorRecord* v : temporaries) {
            if (debug)
                std::fprintf(err_stream(), "vec_gc: throwing away %s.%s\n", plot->type_name.c_str(),
                             v->name.c_str());
            vec_free(v);
        }
    }
    // Survivors may still link to freed temporaries. Clearing link2 also lets later lookups return
    // the vectors themselves again instead of copies.
    for (PlotRecord* plot = plot_list.get(); plot; plot = plot->next.get())
        for (VectorRecord* v = plot->vectors.get(); v; v = v->next.get())
            v->link2 = nullptr;
}

// The copy has its own data but shares the plot and scale pointers. It is not in any list yet, so
// the caller passes it to vec_new or keeps ownership.
std::unique_ptr<VectorRecord> vec_copy(const VectorRecord* vector) {
    if (!vector) return nullptr;
    auto copy = std::make_unique<VectorRecord>();
    copy->name = vector->name;
    copy->type = vector->type;
    copy->flags = static_cast<short>(vector->flags & ~vector_permanent);
    copy->real_data = vector->real_data;
    copy->complex_data = vector->complex_data;
    copy->min_signal = vector->min_signal;
    copy->max_signal = vector->max_signal;
    copy->grid_type = vector->grid_type;
    copy->plot_type = vector->plot_type;
    copy->length = vector->length;
    copy->default_color = vector->default_color;
    copy->numdims = vector->numdims;
    copy->dims = vector->dims;
    copy->plot = vector->plot;
    copy->scale = vector->scale;
    return copy;
}

// Names compare without regard to case. "all" chains the permanent vectors through link2 in list
// order; any other name gives one vector, the newest that matches, or null.
VectorRecord* vec_find_in_plot(PlotRecord* plot, std::string_view name) {
    if (!plot) return nullptr;
    if (equal_nocase(name, "all")) {
        VectorRecord* head = nullptr;
        VectorRecord* tail = nullptr;
        for (VectorRecord* v = plot->vectors.get(); v; v = v->next.get()) {
            if (!(v->flags & vector_permanent)) continue;
            // A vector has only one link2. One already linked into another chain is replaced by a
            // temporary copy, since relinking it would cut that chain.
            VectorRecord* member = v->link2 ? temporary_copy(v) : v;
            if (tail)
                tail->link2 = member;
            else
                head = member;
            tail = member;
        }
        return head;
    }
    VectorRecord* found = nullptr;
    for (VectorRecord* v = plot->vectors.get(); v && !found; v = v->next.get())
        if (equal_nocase(v->name, name)) found = v;
    if (!found) {
        // Lets a bare node name find its voltage: "3" finds "v(3)". This runs only after no vector
        // had the plain name.
        const std::string decorated = "v(" + std::string(name) + ")";
        for (VectorRecord* v = plot->vectors.get(); v && !found; v = v->next.get())
            if (equal_nocase(v->name, decorated)) found = v;
    }
    if (found && found->link2) return temporary_copy(found);
    return found;
}

// Tries the name as a stored name first and only then as a notation to be translated, so a vector
// really called "v(out)" is found before "out" is tried.
VectorRecord* vec_lookup_in_plot(PlotRecord* plot, std::string_view name) {
    if (VectorRecord* v = vec_find_in_plot(plot, name)) return v;
    if (VectorRecord* v = vec_find_in_plot(plot, lower_case(name))) return v;
    if (VectorRecord* v = vec_find_in_plot(plot, upper_case(name))) return v;
    if (const size_t open = name.find('('); open != std::string_view::npos && name.back() == ')') {
        // Splits "vx(arm)" into "vx" and "arm", which becomes "armdiv$$x". If that vector is
        // absent the search goes on below, so "x(arm)" is also tried as "arm".
        const std::string unknown = mechanical_unknown_name(
            name.substr(0, open), name.substr(open + 1, name.size() - open - 2));
        if (!unknown.empty())
            if (VectorRecord* v = vec_find_in_plot(plot, unknown)) return v;
    }
    // One letter around a name: "i(vin)" looks for "vin#branch" and "v(out)" for "out".
    if (name.size() >= 3 && name[1] == '(' && name.back() == ')') {
        const std::string inner(name.substr(2, name.size() - 3));
        if (name.substr(0, 2) == "i(") return vec_find_in_plot(plot, inner + "#branch");
        return vec_find_in_plot(plot, inner);
    }
    return nullptr;
}

// The last letter is the axis and the letters before it choose the form. For node "n", "x" gives
// "n$$x", "px" gives "n$$px", "vx" gives "ndiv$$x" and "vpx" gives "ndiv$$px". Other letters or an
// empty part give an empty text, meaning no such notation. Case is ignored in the letters but kept
// in the node.
std::string mechanical_unknown_name(std::string_view letters, std::string_view node) {
    const std::string form = lower_case(letters);
    if (node.empty() || form.empty()) return {};
    const char axis = form.back();
    if (axis != 'x' && axis != 'y' && axis != 'z') return {};
    const std::string_view head = std::string_view(form).substr(0, form.size() - 1);
    std::string name(node);
    if (head.empty()) return name + "$$" + axis;
    if (head == "p") return name + "$$p" + axis;
    if (head == "v") return name + "div$$" + axis;
    if (head == "vp") return name + "div$$p" + axis;
    return {};
}

// An empty name selects the head of the list, the plot added last.
PlotRecord* plot_find(std::string_view type_name) {
    if (type_name.empty()) return plot_list.get();
    for (PlotRecord* plot = plot_list.get(); plot; plot = plot->next.get()) {
        if (plot->type_name == type_name) return plot;
        // A bare kind picks the newest plot that begins with it: "tran" may find "tran3". A name
        // ending in a digit must match exactly, or "tran1" could select "tran10".
        if (!ends_in_digit(type_name) && plot->type_name.starts_with(type_name)) return plot;
    }
    return nullptr;
}

// Searches the named or current plot, then the constants plot, then the circuit for "@" names. The
// result may be a link2 chain, so callers must follow it. It belongs to the plots and must not be
// deleted.
VectorRecord* vec_get(std::string_view name) {
    PlotRecord* plot = current_plot;
    std::string_view wanted = name;
    if (const size_t dot = name.find('.'); dot != std::string_view::npos) {
        const std::string_view prefix = name.substr(0, dot);
        const std::string_view rest = name.substr(dot + 1);
        if (equal_nocase(prefix, "all")) {
            VectorRecord* results = nullptr;
            for (PlotRecord* p = plot_list.get(); p; p = p->next.get())
                if (p->type_name != "const")
                    results = chain_append(results, vec_lookup_in_plot(p, rest));
            if (!results)
                std::fprintf(err_stream(), "Error: plot wildcard (name %s) matches nothing\n",
                             std::string(rest).c_str());
            return vec_sort(results);
        }
        // A prefix that names no plot is taken as part of the vector's name, so "x1.out" is then
        // looked up whole in the current plot.
        if (PlotRecord* match = plot_find(prefix)) {
            plot = match;
            wanted = rest;
        }
    }
    VectorRecord* result = vec_lookup_in_plot(plot, wanted);
    if (!result) result = vec_lookup_in_plot(constant_plot(), wanted);
    if (!result && wanted.starts_with("@")) result = circuit_parameter_vector(wanted);
    return vec_sort(result);
}

// Sorts a link2 chain by plot type name and then by vector name, both in natural order; equal
// names keep their sequence. The head can change, so only the returned pointer leads to the whole
// chain.
VectorRecord* vec_sort(VectorRecord* list) {
    if (!list || !list->link2) return list;
    std::vector<VectorRecord*> vectors;
    for (VectorRecord* v = list; v; v = v->link2)
        vectors.push_back(v);
    static const std::string no_plot;
    std::stable_sort(vectors.begin(), vectors.end(), [](VectorRecord* a, VectorRecord* b) {
        const std::string& pa = a->plot ? a->plot->type_name : no_plot;
        const std::string& pb = b->plot ? b->plot->type_name : no_plot;
        if (int order = natural_compare(pa, pb)) return order < 0;
        return natural_compare(a->name, b->name) < 0;
    });
    // The links are rewritten from the sorted array. The last one must be cut, as its old link
    // could lead back into the chain and make a loop.
    for (size_t i = 0; i + 1 < vectors.size(); i++)
        vectors[i]->link2 = vectors[i + 1];
    vectors.back()->link2 = nullptr;
    return vectors.front();
}

// Removes the prefix only when it names the vector's own plot: "tran1.V(2)" in plot "tran1"
// becomes "v(2)", while a dot in another name stays.
std::string vec_basename(const VectorRecord* vector) {
    std::string_view name = vector->name;
    if (const size_t dot = name.find('.');
        dot != std::string_view::npos && vector->plot &&
        equal_nocase(name.substr(0, dot), vector->plot->type_name))
        name = name.substr(dot + 1);
    std::string result = lower_case(name);
    const size_t first = result.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const size_t last = result.find_last_not_of(" \t");
    return result.substr(first, last - first + 1);
}

// Swaps the last two dimensions and treats the outer ones as a series of separate matrices. A 2 by
// 3 matrix 1 2 3 4 5 6 becomes the 3 by 2 matrix 1 4 2 5 3 6. The data must hold as many elements
// as length says.
void vec_transpose(VectorRecord* vector) {
    if (!vector || vector->numdims < 2 || vector->length < 2) return;
    int& rows = vector->dims[vector->numdims - 2];
    int& columns = vector->dims[vector->numdims - 1];
    const long block = static_cast<long>(rows) * columns;
    // Zero dimensions would make the division below fail.
    if (block <= 0) return;
    const long blocks = vector->length / block;
    auto transpose = [&](auto& data) {
        // Starting from a copy keeps elements behind the last whole block: with length 8 and 2 by
        // 3 matrices, elements 6 and 7 stay in place.
        auto result = data;
        for (long b = 0; b < blocks; b++)
            for (long i = 0; i < rows; i++)
                for (long j = 0; j < columns; j++)
                    result[b * block + j * rows + i] = data[b * block + i * columns + j];
        data = std::move(result);
    };
    if (vector->is_real())
        transpose(vector->real_data);
    else
        transpose(vector->complex_data);
    // Both names are references into dims, so this changes the vector's shape. It must follow the
    // copying, which uses the old sizes.
    std::swap(rows, columns);
}

// Splits a vector along its last dimension into one-dimensional members and returns them as a
// link2 chain. "a" with dimensions 2 and 3 gives "a[0]" with elements 0 to 2 and "a[1]" with 3 to
// 5. A vector with fewer than two dimensions is returned unchanged.
VectorRecord* vec_mkfamily(VectorRecord* vector) {
    if (!vector || vector->numdims < 2) return vector;
    const int outer_dims = vector->numdims - 1;
    const int size = vector->dims[outer_dims];
    long count = 1;
    for (int d = 0; d < outer_dims; d++)
        count *= vector->dims[d];
    VectorRecord* head = nullptr;
    VectorRecord* tail = nullptr;
    std::array<int, max_dimensions> index{};
    for (long k = 0; k < count; k++) {
        std::string suffix;
        for (int d = 0; d < outer_dims; d++)
            suffix += "[" + std::to_string(index[d]) + "]";
        auto member = std::make_unique<VectorRecord>();
        member->name = vector->name + suffix;
        member->type = vector->type;
        // The permanent flag is inherited, so the members of a permanent vector survive vec_gc.
        member->flags = vector->flags;
        member->min_signal = vector->min_signal;
        member->max_signal = vector->max_signal;
        member->grid_type = vector->grid_type;
        member->plot_type = vector->plot_type;
        member->scale = vector->scale;
        member->numdims = 1;
        member->length = size;
        member->dims[0] = size;
        const long first = k * size;
        // Positions past the stored data are filled with zeros, so a member has its full length
        // even when the source is short.
        for (long i = first; i < first + size; i++) {
            if (vector->is_real())
                member->real_data.push_back(
                    i < static_cast<long>(vector->real_data.size()) ? vector->real_data[i] : 0.0);
            else
                member->complex_data.push_back(i < static_cast<long>(vector->complex_data.size())
                                                   ? vector->complex_data[i]
                                                   : ComplexValue{0.0, 0.0});
        }
        member->plot = current_plot;
        VectorRecord* added = vec_new(std::move(member));
        if (tail)
            tail->link2 = added;
        else
            head = added;
        tail = added;
        // Counts the outer indices like an odometer, the last one fastest: for outer sizes 2 and 2
        // the suffixes run [0][0], [0][1], [1][0], [1][1]. This matches the order of the elements
        // in the data.
        for (int d = outer_dims - 1; d >= 0; d--) {
            if (++index[d] < vector->dims[d]) break;
            index[d] = 0;
        }
    }
    return head;
}

// Only the flag and the completion word go now; the vector stays usable until the next vec_gc
// frees it. The name must match exactly, including case.
void vec_make_temporary(std::string_view name) {
    if (!current_plot) return;
    for (VectorRecord* v = current_plot->vectors.get(); v; v = v->next.get())
        if ((v->flags & vector_permanent) && v->name == name) {
            v->flags = static_cast<short>(v->flags & ~vector_permanent);
            if (output_services.word_remove) output_services.word_remove(class_vectors, name);
            return;
        }
}

void vec_append_real(VectorRecord* vector, double value) {
    if (vector->is_real())
        vector->real_data.push_back(value);
    else
        vector->complex_data.push_back({value, 0.0});
    vector->length++;
}

// A real vector keeps only the real part. length is a separate counter and must grow with the
// data.
void vec_append_complex(VectorRecord* vector, ComplexValue value) {
    if (vector->is_real())
        vector->real_data.push_back(value.real);
    else
        vector->complex_data.push_back(value);
    vector->length++;
}

// The counter is shared by all kinds of plot and moves only on a clash: if "tran1" exists the next
// is "tran2", and an "ac" plot after it starts at "ac2". Only listed plots are checked, so a plot
// should be added before the next one is named.
void plot_name_unique(PlotRecord* plot) {
    const std::string base = plot_type_name(plot->name).value_or("unknown");
    auto taken = [](const std::string& candidate) {
        for (PlotRecord* p = plot_list.get(); p; p = p->next.get())
            if (equal_nocase(p->type_name, candidate)) return true;
        return false;
    };
    std::string candidate = base + std::to_string(plot_count);
    while (taken(candidate))
        candidate = base + std::to_string(++plot_count);
    plot->type_name = candidate;
    if (output_services.word_add) output_services.word_add(class_plot_names, candidate);
}

// The plot has its unique name but is not in the list yet; the caller owns it until plot_add takes
// it.
std::unique_ptr<PlotRecord> plot_new(std::string_view plot_name) {
    auto plot = std::make_unique<PlotRecord>();
    plot->name = plot_name;
    plot_name_unique(plot.get());
    plot->completion_tree = {"all"};
    return plot;
}

// Adding at the front is what makes plot_find prefer the newest plot. The current plot does not
// change here.
PlotRecord* plot_add(std::unique_ptr<PlotRecord> plot) {
    plot->next = std::move(plot_list);
    plot_list = std::move(plot);
    return plot_list.get();
}

// The active completion words belong to the current plot. The switch hands in the new plot's words
// and gets back the old ones, which are stored with the outgoing plot for its return. Selecting
// the current plot again must do nothing, since its stored set is not the active one.
void plot_make_current(PlotRecord* plot) {
    if (!plot || plot == current_plot) return;
    if (output_services.class_switch) {
        WordClass active =
            output_services.class_switch(class_vectors, std::move(plot->completion_tree));
        // A moved-from container has unspecified contents, so it is emptied explicitly.
        plot->completion_tree.clear();
        if (current_plot) current_plot->completion_tree = std::move(active);
    }
    current_plot = plot;
}

void plot_set(std::string_view type_name) {
    if (equal_nocase(type_name, "new")) {
        std::unique_ptr<PlotRecord> plot = plot_new("unknown");
        plot->title = "Anonymous";
        plot->date = date_string();
        plot_make_current(plot_add(std::move(plot)));
        return;
    }
    PlotRecord* plot = plot_find(type_name);
    if (!plot) {
        std::fprintf(err_stream(), "Error: no such plot named %s\n",
                     std::string(type_name).c_str());
        return;
    }
    plot_make_current(plot);
}

// Searches for the pattern anywhere in the lowered name, and the first row that fits wins. With no
// fit the result is empty, and plot_name_unique then uses "unknown".
std::optional<std::string> plot_type_name(std::string_view plot_name) {
    const std::string lowered = lower_case(plot_name);
    for (const PlotAbbrev& row : plot_abbrev_table)
        if (lowered.find(row.pattern) != std::string::npos) return row.type_name;
    return std::nullopt;
}

// An unknown name gives the same code as "notype", so callers cannot tell the two apart;
// com_settype searches the table itself to report unknown names.
int type_by_name(std::string_view name) {
    if (name == "none") name = "notype";
    for (int i = 0; i < type_table_size; i++)
        if (equal_nocase(type_table[i].name, name)) return i;
    return vtype_notype;
}

// The first letter of the first word selects the table. "v" replaces the abbreviation of an
// existing type, as that table has a fixed size; "p" ties one or more patterns to a plot type
// name.
void com_deftype(const WordList& words) {
    if (words.empty()) return;
    const char kind = words[0].empty() ? '\0' : words[0][0];
    if (kind == 'v' || kind == 'V') {
        if (words.size() < 3) return;
        for (VectorType& type : type_table)
            if (equal_nocase(type.name, words[1])) {
                type.abbreviation = words[2];
                return;
            }
        std::fputs("Error: too many types defined\n", err_stream());
        return;
    }
    if (kind == 'p' || kind == 'P') {
        if (words.size() < 2) return;
        const std::string& type_name = words[1];
        for (size_t i = 2; i < words.size(); i++) {
            const auto existing = std::find_if(
                plot_abbrev_table.begin(), plot_abbrev_table.end(),
                [&](const PlotAbbrev& row) { return equal_nocase(row.pattern, words[i]); });
            if (existing != plot_abbrev_table.end()) {
                // A known pattern is redirected in place and keeps its rank in the search.
                existing->type_name = type_name;
                continue;
            }
            if (static_cast<int>(plot_abbrev_table.size()) >= plot_abbrev_max_rows) {
                std::fputs("Error: too many plot abs\n", err_stream());
                return;
            }
            // New patterns go to the end, so earlier rows that also fit a name take precedence.
            // Patterns added before the limit was hit stay in the table.
            plot_abbrev_table.push_back({type_name, words[i]});
        }
        return;
    }
    std::fputs("Error: missing 'p' or 'v' argument\n", err_stream());
}

void com_settype(const WordList& words) {
    if (words.empty()) return;
    int type = -1;
    for (int i = 0; i < type_table_size; i++)
        if (type_table[i].name == words[0]) type = i;
    if (type < 0) {
        std::fprintf(err_stream(), "Error: no such type as '%s'\n", words[0].c_str());
        return;
    }
    // A missing vector is reported and the remaining words are still handled. One word can stand
    // for several vectors, as with "all", so the whole chain is visited and its temporaries are
    // skipped.
    for (size_t i = 1; i < words.size(); i++) {
        VectorRecord* found = vec_get(words[i]);
        if (!found) {
            std::fprintf(err_stream(), "Error: no such vector %s.\n", words[i].c_str());
            continue;
        }
        for (VectorRecord* v = found; v; v = v->link2)
            if (v->flags & vector_permanent) v->type = type;
    }
}

// Returns 0 on success and 1 on failure. "2, 3" gives count 2 with sizes 2 and 3, and blank text
// succeeds with count 0. On failure count is 0, though sizes may already hold some of the numbers.
int dims_from_text(std::string_view text, std::array<int, max_dimensions>& sizes, int& count) {
    count = 0;
    size_t at = 0;
    auto skip_blanks = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            at++;
    };
    skip_blanks();
    if (at == text.size()) return 0;
    for (;;) {
        long value = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            value = value * 10 + (text[at++] - '0');
            if (value > INT_MAX) {
                count = 0;
                return 1;
            }
        }
        // Tested before the store, so one number too many cannot write past the array.
        if (count == max_dimensions) {
            std::fprintf(out_stream(), "Error: maximum of %d dimensions allowed.\n",
                         max_dimensions);
            count = 0;
            return 1;
        }
        sizes[count++] = static_cast<int>(value);
        skip_blanks();
        if (at == text.size()) return 0;
        // After a number and blanks only a comma may follow, so "2x3" fails.
        if (text[at] != ',') {
            count = 0;
            return 1;
        }
        at++;
        skip_blanks();
    }
}

// Writes the form dims_from_text reads, such as "2,3"; a count of 0 gives an empty text.
std::string dims_to_text(int count, const std::array<int, max_dimensions>& sizes) {
    std::string text;
    for (int i = 0; i < count && i < max_dimensions; i++) {
        if (i) text += ',';
        text += std::to_string(sizes[i]);
    }
    return text;
}
