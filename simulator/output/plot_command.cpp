/*
 * Turns the words of a plot command into curves on a graphics device, a character plot or a
 * hardcopy file. com_plot, com_asciiplot and com_hardcopy choose the output and call plot_driver,
 * which takes the keywords out of the word list, evaluates the rest as expressions, and settles
 * scales, grid and limits before anything is drawn. Keyword values live in the file-wide settings,
 * which outlast the command so that samep can reuse them. Permanent vectors are copied before
 * their data is changed, because later commands may read them.
 */
#include "simulator/output/plot_command.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <utility>

#include "simulator/output/ascii_plot.h"
#include "simulator/output/display_devices.h"
#include "simulator/output/expression_eval.h"
#include "simulator/output/expression_parser.h"
#include "simulator/output/graph_grids.h"
#include "simulator/output/graphs.h"
#include "simulator/output/interpolation.h"
#include "simulator/output/output_services.h"
#include "simulator/util/utilities.h"

// Optional hook that turns the line typed at the hardcopy prompt into words. While it is null the
// line is used unchanged as one word; when it returns none, com_hardcopy ends without plotting.
std::optional<WordList> (*hardcopy_reply_words)(const std::string& line) = nullptr;

namespace {

// The interpolation and the character plot count points in int.
constexpr int max_regular_points = std::numeric_limits<int>::max();

using Numbers = std::optional<std::vector<double>>;

// What the last plot command was given, for "samep".
struct PlotSettings {
    // None means the keyword was not given. Limits and index ranges hold two numbers, compression
    // and the deltas one; the readers index them without a size check, so the count passed to
    // keyword_pair must fit.
    Numbers x_limits, y_limits, x_compress, x_indices, x_delta, y_delta;
    std::optional<std::string> x_label, y_label, title;
    bool no_interpolation = false;
    int grid_type = grid_linear;
    int plot_type = plot_lines;
};
// Written while the keywords are parsed, before any expression is evaluated, so a command that
// fails later still leaves its settings for the next samep.
PlotSettings settings;

// Counts the stored data rather than reading the length field, so code that resizes the data must
// also bring length up to date.
size_t length_of(const VectorRecord* v) {
    return v->is_real() ? v->real_data.size() : v->complex_data.size();
}

double real_at(const VectorRecord* v, size_t k) {
    return v->is_real() ? v->real_data[k] : v->complex_data[k].real;
}

// The range test comes first because type is used as an index into type_table.
bool type_named(const VectorRecord* v, const char* name) {
    return v->type >= 0 && v->type < type_table_size && type_table[v->type].name == name;
}

// Only the text is lowered, so the prefix must be written in lower case: "TRAN2" matches "tran".
bool equal_nocase_prefix(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; i++)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The keyword pair's numbers: with samep and a remembered value both forms go and the value
// stays; otherwise the first form present gives the value.
void keyword_pair(WordList& words, bool samep, Numbers& kept, const char* first,
                  const char* second, int count) {
    // The numbers returned here are dropped, but the calls still matter: they take the keywords
    // out of the list, where they would otherwise be evaluated as expressions.
    if (samep && kept) {
        plot_get_limits(words, first, count);
        plot_get_limits(words, second, count);
        return;
    }
    kept = plot_get_limits(words, first, count);
    if (!kept) kept = plot_get_limits(words, second, count);
}

// The keyword and its word are removed in either case, but with samep a remembered text wins over
// the new one. Without samep an absent keyword clears what was kept, because given is then none.
void text_setting(WordList& words, bool samep, std::optional<std::string>& kept, const char* keyword) {
    std::optional<std::string> given = plot_get_word(words, keyword);
    if (!samep || !kept) kept = std::move(given);
}

// Matches the whole word, case included, and returns -1 for an unknown name, leaving the warning
// to the caller.
int grid_of_word(const std::string& word) {
    static const std::pair<const char*, int> words[] = {
        {"lingrid", grid_linear}, {"loglog", grid_loglog}, {"xlog", grid_xlog}, {"ylog", grid_ylog},
        {"smith", grid_smith},    {"smithgrid", grid_smithgrid}, {"polar", grid_polar},
        {"nogrid", grid_none}};
    for (const auto& [name, grid] : words)
        if (word == name) return grid;
    return -1;
}

// The grid keywords in their order; true when one was given or the variable set it.
bool grid_keywords(WordList& words, bool samep) {
    static const std::pair<const char*, int> keywords[] = {
        {"lingrid", grid_linear}, {"loglog", grid_loglog}, {"nogrid", grid_none},
        {"linear", grid_linear},  {"xlog", grid_xlog},     {"ylog", grid_ylog},
        {"polar", grid_polar},    {"smith", grid_smith},   {"smithgrid", grid_smithgrid}};
    bool chosen = false;
    // The table's order decides, not the order typed: "ylog xlog" gives grid_xlog and a warning
    // for ylog. plot_get_flag also takes the surplus word out, so it is not evaluated as a vector
    // name.
    for (const auto& [keyword, grid] : keywords) {
        if (!plot_get_flag(words, keyword)) continue;
        if (chosen) {
            std::fputs("Warning: too many grid types given\n", err_stream());
            continue;
        }
        // Unlike the limits and labels, a grid keyword replaces the remembered value even with
        // samep.
        settings.grid_type = grid;
        chosen = true;
    }
    // With samep the remembered grid stands and the variable is not consulted. A false result
    // still lets plot_driver adjust that grid to the vectors.
    if (chosen || samep) return chosen;
    if (std::optional<std::string> style = out_text("gridstyle")) {
        const int grid = grid_of_word(*style);
        if (grid < 0) std::fprintf(err_stream(), "Warning: strange grid type %s\n", style->c_str());
        // An unknown style falls back to the linear grid and still counts as chosen, so the grid
        // types of the vectors are then ignored.
        settings.grid_type = grid < 0 ? grid_linear : grid;
        return true;
    }
    settings.grid_type = grid_linear;
    return false;
}

// Follows the same rules as grid_keywords, with the variable "plotstyle" as the fallback. The
// result tells plot_driver whether a vector's own plot type may still decide.
bool plot_type_keywords(WordList& words, bool samep) {
    static const std::pair<const char*, int> keywords[] = {
        {"linplot", plot_lines}, {"combplot", plot_combs}, {"pointplot", plot_points}};
    bool chosen = false;
    for (const auto& [keyword, type] : keywords) {
        if (!plot_get_flag(words, keyword)) continue;
        if (chosen) {
            std::fputs("Warning: too many plot types given\n", err_stream());
            continue;
        }
        settings.plot_type = type;
        chosen = true;
    }
    if (chosen || samep) return chosen;
    if (std::optional<std::string> style = out_text("plotstyle")) {
        int type = -1;
        for (const auto& [keyword, t] : keywords)
            if (*style == keyword) type = t;
        if (type < 0) std::fprintf(err_stream(), "Warning: strange plot type %s\n", style->c_str());
        settings.plot_type = type < 0 ? plot_lines : type;
        return true;
    }
    settings.plot_type = plot_lines;
    return false;
}

// The vectors of the expressions, "vs" giving the scale of the vectors before it; false after
// a message (or the evaluator's).
bool evaluate_groups(const WordList& words, std::vector<VectorRecord*>& vectors) {
    // Each "vs" starts a new group: "a b vs c d" becomes {a, b} and {c, d}. Vectors wait in
    // pending until the first expression of the next group gives their scale; here c becomes the
    // scale of a and b, and d waits in turn.
    std::vector<WordList> groups(1);
    for (const std::string& word : words) {
        if (word == "vs")
            groups.emplace_back();
        else
            groups.back().push_back(word);
    }
    std::vector<VectorRecord*> pending;
    for (size_t g = 0; g < groups.size(); g++) {
        // In "a vs b vs c" the second "vs" ends here: b was used up as the scale of a, so nothing
        // is pending that c could serve.
        if (g > 0 && pending.empty()) {
            std::fputs("Error: misplaced vs arg\n", err_stream());
            return false;
        }
        if (g > 0 && groups[g].empty()) {
            std::fputs("Error: missing vs arg\n", err_stream());
            return false;
        }
        // Passes over an empty first group, so that the next round can report the misplaced "vs".
        if (groups[g].empty()) continue;
        ParseTree trees = parse_expression_list(groups[g], true);
        if (!trees) return false;
        bool first = g > 0;
        for (ParseNode* tree = trees.get(); tree; tree = tree->next.get()) {
            VectorRecord* result = ft_evaluate(tree);
            if (!result) return false;
            if (first) {
                for (VectorRecord* v : pending)
                    v->scale = result;
                vectors.insert(vectors.end(), pending.begin(), pending.end());
                pending.clear();
                first = false;
                continue;
            }
            // One expression may yield several vectors chained through link2; each becomes a curve
            // of its own.
            for (VectorRecord* v = result; v; v = v->link2)
                pending.push_back(v);
        }
    }
    // Vectors after the last "vs", or all of them when there is none, keep the scale they have;
    // plot_driver fills in a default.
    vectors.insert(vectors.end(), pending.begin(), pending.end());
    return true;
}

// Widens low and high to take in the extremes of v, so the caller starts from an inverted range
// and calls this once for each vector.
void limits_from(const VectorRecord* v, bool real, bool use_signals, double& low, double& high) {
    const std::array<double, 2> extremes = vec_minmax(v, real);
    low = std::min(low, extremes[0]);
    high = std::max(high, extremes[1]);
    if (!use_signals) return;
    // A bound stored with the vector can only pull a limit inward: with min_signal 0, a low of -5
    // becomes 0 while a low of 2 stays.
    if ((v->flags & vector_min_given) && low < v->min_signal) low = v->min_signal;
    if ((v->flags & vector_max_given) && high > v->max_signal) high = v->max_signal;
}

// Makes the limits ascending and gives them a width. Equal limits move apart by a tenth each way,
// with the factors exchanged for negative numbers so that the order holds: 5 and 5 become 4.5 and
// 5.5, -2 and -2 become -2.2 and -1.8. A tenth of zero is no width, hence the fixed -1 to 1.
void spread_limits(double* limits) {
    if (limits[0] == 0.0 && limits[1] == 0.0) {
        limits[0] = -1.0;
        limits[1] = 1.0;
    }
    if (limits[0] > limits[1]) std::swap(limits[0], limits[1]);
    if (limits[0] == limits[1]) {
        limits[0] *= limits[0] > 0.0 ? 0.9 : 1.1;
        limits[1] *= limits[1] > 0.0 ? 1.1 : 0.9;
    }
}

// True when every value a plot would draw of `v` is a finite number: its real parts, and the
// imaginary parts too when each complex value is a point of its own.
bool drawn_values_finite(const VectorRecord* v, bool one_value) {
    if (v->is_real())
        return std::all_of(v->real_data.begin(), v->real_data.end(),
                           [](double x) { return std::isfinite(x); });
    return std::all_of(v->complex_data.begin(), v->complex_data.end(), [&](const ComplexValue& z) {
        return std::isfinite(z.real) && (!one_value || std::isfinite(z.imag));
    });
}

// A copy kept in the vector's plot, so that the driver may change it freely.
VectorRecord* working_copy(const VectorRecord* v) {
    std::unique_ptr<VectorRecord> copy = vec_copy(v);
    // The copy refers to the same scale as the original, so changing the scale's data needs a
    // working copy of the scale too. vec_new takes ownership, and its result is the pointer to use
    // from then on.
    copy->plot = v->plot;
    copy->scale = v->scale;
    return vec_new(std::move(copy));
}

// Puts every vector on the regular time scale of the current circuit's transient; false after a
// message when a vector can't be interpolated.
bool regular_time_scale(std::vector<VectorRecord*>& vectors) {
    double start = 0.0, stop = 0.0, step = 0.0;
    // True here means there is nothing to do: without transient times, or when the current plot is
    // not a transient one, the vectors stay as they are and the character plot goes on.
    if (!output_services.tran_times || !output_services.tran_times(&start, &stop, &step)) return true;
    // A zero step fails the product test, so the division below has a nonzero divisor; the
    // negation makes NaN leave here too.
    if (!((stop - start) * step > 0.0 && stop - start >= step)) return true;
    if (!current_plot || !current_plot->vectors || !current_plot->scale ||
        !current_plot->scale->is_real() || !equal_nocase_prefix(current_plot->type_name, "tran"))
        return true;
    // tstop / tstep may exceed any count a plot can hold; refuse it before building the scale.
    const double points_wanted = std::floor((stop - start) / step + 1.5);
    // From 0 to 10 in steps of 1 the count is floor(11.5) = 11, both ends included; the extra half
    // absorbs rounding in the division. Testing the double before the cast keeps the conversion to
    // int in range.
    if (!(points_wanted <= max_regular_points)) {
        std::fprintf(err_stream(),
                     "Error: tstop / tstep gives %.15g time points, more than the %d that can be "
                     "plotted\n",
                     points_wanted, max_regular_points);
        return false;
    }
    const VectorRecord* old_scale = current_plot->scale;
    const int n = static_cast<int>(points_wanted);
    auto scale = std::make_unique<VectorRecord>();
    scale->name = old_scale->name;
    scale->type = old_scale->type;
    // The new scale serves this plot alone, so it does not inherit the permanent flag.
    scale->flags = old_scale->flags & ~vector_permanent;
    scale->grid_type = old_scale->grid_type;
    scale->plot = current_plot;
    scale->real_data.reserve(static_cast<size_t>(n));
    double t = start;
    for (int k = 0; k < n; k++, t += step)
        scale->real_data.push_back(t);
    scale->length = n;
    VectorRecord* new_scale = vec_new(std::move(scale));
    for (VectorRecord*& v : vectors) {
        // The vector's own scale comes first, then the default scale of its plot. A vector with
        // neither, or with complex data, passes through unchanged.
        const VectorRecord* own = v->scale ? v->scale : v->plot ? v->plot->scale : nullptr;
        if (!own || !v->is_real() || own == new_scale) continue;
        std::vector<double> data(static_cast<size_t>(n));
        // Data and scale may differ in length; only points that have both are used, and fewer than
        // two are refused below.
        const int points = static_cast<int>(std::min(length_of(v), length_of(own)));
        std::vector<double> x(static_cast<size_t>(points));
        for (int k = 0; k < points; k++)
            x[static_cast<size_t>(k)] = real_at(own, static_cast<size_t>(k));
        if (points < 2 || !ft_interpolate(1, v->real_data.data(), data.data(), x.data(), points,
                                          new_scale->real_data.data(), n)) {
            std::fprintf(err_stream(), "Error: can't interpolate %s\n", v->name.c_str());
            return false;
        }
        // The old data has been read by now, so v can be replaced. It is a reference into the
        // caller's list, which from here on holds the copy.
        v = working_copy(v);
        v->real_data = std::move(data);
        v->length = n;
        v->scale = new_scale;
    }
    // The data now lies on an even scale; plot_driver passes this flag on to ft_agraf.
    settings.no_interpolation = true;
    // plot_driver hands ft_agraf the first vector's scale as the scale of the whole plot, so that
    // vector must carry the new one.
    if (!vectors.empty()) vectors.front()->scale = new_scale;
    return true;
}

} // namespace

// Reads count numbers after the keyword and erases keyword and numbers together: "xl 0 10" with
// count 2 gives {0, 10} and removes three words. On bad or too few numbers it prints a message,
// returns none and leaves the words in the list. The search starts at the second word, so the list
// must begin with a placeholder.
std::optional<std::vector<double>> plot_get_limits(WordList& words, const char* keyword, int count) {
    auto found = std::find(words.begin() + (words.empty() ? 0 : 1), words.end(), keyword);
    if (found == words.end()) return std::nullopt;
    if (found == words.begin()) {
        std::fprintf(err_stream(), "Syntax error: looking for plot parameters \"%s\".\n", keyword);
        return std::nullopt;
    }
    std::vector<double> numbers;
    auto word = found + 1;
    for (int i = 0; i < count; i++, ++word) {
        if (word == words.end()) {
            std::fprintf(err_stream(), "Syntax error: not enough parameters for \"%s\".\n", keyword);
            return std::nullopt;
        }
        // Only the start of the word has to be a number; where the cursor stops is not checked, so
        // text after the number is ignored.
        const char* cursor = word->c_str();
        std::optional<double> value = out_numparse(&cursor);
        if (!value) {
            std::fprintf(err_stream(), "Syntax error: bad parameters for \"%s\".\n", keyword);
            return std::nullopt;
        }
        numbers.push_back(*value);
    }
    words.erase(found, word);
    return numbers;
}

// Takes the keyword and the one word after it out of the list, so a title with blanks has to
// arrive as a single word. The placeholder rule of plot_get_limits holds here as well.
std::optional<std::string> plot_get_word(WordList& words, const char* keyword) {
    auto found = std::find(words.begin() + (words.empty() ? 0 : 1), words.end(), keyword);
    if (found == words.end()) return std::nullopt;
    if (found == words.begin() || found + 1 == words.end()) {
        std::fprintf(err_stream(), "Syntax error: looking for plot keyword at \"%s\".\n", keyword);
        return std::nullopt;
    }
    std::string word = *(found + 1);
    words.erase(found, found + 2);
    return word;
}

// Removes the first occurrence only, and does not look at the placeholder in front.
bool plot_get_flag(WordList& words, const char* keyword) {
    auto found = std::find(words.begin() + (words.empty() ? 0 : 1), words.end(), keyword);
    if (found == words.end()) return false;
    words.erase(found);
    return true;
}

// Repeats the last value until the vector holds length elements. An empty vector is left alone
// because it has no last value, and a vector that is already long enough is not shortened.
void vec_extend(VectorRecord* vector, int length) {
    const size_t n = length_of(vector);
    if (n == 0 || static_cast<int>(n) >= length) return;
    if (vector->is_real())
        vector->real_data.resize(static_cast<size_t>(length), vector->real_data.back());
    else
        vector->complex_data.resize(static_cast<size_t>(length), vector->complex_data.back());
    vector->length = length;
}

// Cuts out the index range first and then thins what is left, so the step counts from the start of
// the range. A vector and its scale must get the same arguments, or their elements no longer pair
// up.
void vec_compress(VectorRecord* vector, const Numbers& index_range, const Numbers& compression) {
    auto keep = [&](auto& data) {
        using Data = std::decay_t<decltype(data)>;
        const int length = static_cast<int>(data.size());
        if (index_range) {
            // The end is exclusive: 2 and 5 keep elements 2, 3 and 4. A pair that fails the test
            // below leaves the data whole.
            const int lo = static_cast<int>((*index_range)[0]);
            const int hi = static_cast<int>((*index_range)[1]);
            if (lo > 0 && lo <= hi && lo < length && hi > 1 && hi <= length)
                data = Data(data.begin() + lo, data.begin() + hi);
        }
        if (compression) {
            const int n = static_cast<int>((*compression)[0]);
            // With n = 3, ten elements shrink to those at 0, 3, 6 and 9. A step of 1 would change
            // nothing and a step of 0 would keep the loop from advancing, so both are left out.
            if (n >= 2 && n < static_cast<int>(data.size())) {
                Data kept;
                for (size_t k = 0; k < data.size(); k += static_cast<size_t>(n))
                    kept.push_back(data[k]);
                data = std::move(kept);
            }
        }
        vector->length = static_cast<int>(data.size());
    };
    if (vector->is_real())
        keep(vector->real_data);
    else
        keep(vector->complex_data);
    // A one-dimensional vector repeats its length in dims[0], and the two must agree after the
    // cut.
    if (vector->numdims <= 1) vector->dims[0] = vector->length;
}

void plot_settings_reset() {
    settings = PlotSettings{};
}

// Returns 0 when the command was empty or refused and 1 when it went through; com_hardcopy uses
// this to choose between its closing message and an error. A null device_name draws through
// gr_init, and "lpr" selects the character plot.
int plot_driver(const WordList& given, const char* hardcopy_file, const char* device_name) {
    if (given.empty()) return 0;
    const bool character_plot = device_name && std::strcmp(device_name, "lpr") == 0;
    const bool xgraph = device_name && std::strcmp(device_name, "xgraph") == 0;

    WordList command = given;
    command.insert(command.begin(), "");
    // The command text passed to gr_init leaves out axis limits: "v(1) xl 0 5" becomes "plot
    // v(1)". The parsing further down starts from a fresh copy of the given words, so the limits
    // are not lost by this.
    for (const char* keyword : {"xl", "xlimit", "yl", "ylimit"}) {
        auto found = std::find(command.begin() + 1, command.end(), keyword);
        if (found != command.end() && command.end() - found > 2) command.erase(found, found + 3);
    }
    command.erase(command.begin());
    std::string command_line = "plot";
    for (const std::string& word : command)
        command_line += " " + word;

    WordList words = given;
    // The placeholder lets the search functions, which begin at the second word, find a keyword
    // that was typed first. It is erased again before the expressions are evaluated.
    words.insert(words.begin(), "");
    // Must be read before the other keywords, since it decides how they treat the remembered
    // values.
    const bool samep = plot_get_flag(words, "samep");
    keyword_pair(words, samep, settings.x_limits, "xl", "xlimit", 2);
    keyword_pair(words, samep, settings.y_limits, "yl", "ylimit", 2);
    keyword_pair(words, samep, settings.x_compress, "xcompress", "xcomp", 1);
    keyword_pair(words, samep, settings.x_indices, "xindices", "xind", 2);
    keyword_pair(words, samep, settings.x_delta, "xdelta", "xdel", 1);
    keyword_pair(words, samep, settings.y_delta, "ydelta", "ydel", 1);
    const bool grid_chosen = grid_keywords(words, samep);
    const bool plot_type_chosen = plot_type_keywords(words, samep);
    text_setting(words, samep, settings.x_label, "xlabel");
    text_setting(words, samep, settings.y_label, "ylabel");
    text_setting(words, samep, settings.title, "title");
    const bool no_interpolation = plot_get_flag(words, "nointerp");
    // With samep, nointerp can be switched on but not off.
    if (!samep || no_interpolation) settings.no_interpolation = no_interpolation;
    words.erase(words.begin());
    if (words.empty()) {
        std::fputs("Error: no vectors given\n", err_stream());
        return 0;
    }

    std::vector<VectorRecord*> vectors;
    if (!evaluate_groups(words, vectors)) return 0;
    std::vector<VectorRecord*> flat;
    for (VectorRecord* v : vectors) {
        if (length_of(v) == 0) {
            std::fprintf(err_stream(), "Error: %s: no such vector\n", v->name.c_str());
            return 0;
        }
        if (v->numdims >= 2) {
            // vec_mkfamily splits a vector of two or more dimensions into rows chained through
            // link2; each row is drawn as a separate curve against the original's scale.
            for (VectorRecord* row = vec_mkfamily(v); row; row = row->link2) {
                row->scale = v->scale;
                flat.push_back(row);
            }
        } else {
            flat.push_back(v);
        }
    }
    vectors = std::move(flat);
    // A vector without a scale takes its plot's default, and failing that stands as its own scale,
    // so the steps below find one on each vector.
    for (VectorRecord* v : vectors)
        if (!v->scale) v->scale = v->plot && v->plot->scale ? v->plot->scale : v;

    if (!grid_chosen) {
        // Neither a keyword nor the variable chose a grid, so the vectors do: an xlog scale
        // together with a ylog vector gives loglog, and the first polar or Smith vector overrides
        // both. The result is stored, so a later samep starts from it.
        int grid = settings.grid_type;
        for (VectorRecord* v : vectors)
            if (v->scale && v->scale->grid_type == grid_xlog) grid = grid_xlog;
        for (VectorRecord* v : vectors)
            if (v->grid_type == grid_ylog)
                grid = grid == grid_xlog || grid == grid_loglog ? grid_loglog : grid_ylog;
        for (VectorRecord* v : vectors)
            if (v->grid_type == grid_polar || v->grid_type == grid_smith ||
                v->grid_type == grid_smithgrid) {
                grid = v->grid_type;
                break;
            }
        settings.grid_type = grid;
    }
    if (!samep && !plot_type_chosen) {
        settings.plot_type = plot_lines;
        // The first vector with a nonzero plot type decides for all the curves.
        for (VectorRecord* v : vectors)
            if (v->plot_type) {
                settings.plot_type = v->plot_type;
                break;
            }
    }

    // Set when each complex value is a point by itself. The scale then plays no part in the
    // limits, the finite-value check or the drawing.
    bool one_value = false;
    const bool pole_zero = type_named(vectors.front(), "pole") || type_named(vectors.front(), "zero");
    for (VectorRecord* v : vectors)
        if ((type_named(v, "pole") || type_named(v, "zero")) != pole_zero) {
            std::fputs("Error: plot must be either all pole-zero or contain no poles or zeros\n",
                       err_stream());
            return 0;
        }
    const int grid = settings.grid_type;
    if (pole_zero || grid == grid_polar || grid == grid_smith || grid == grid_smithgrid)
        one_value = true;

    // A single value, such as a constant, is repeated along its scale so that it draws as a level
    // line. The work is done on a copy, so the original keeps its one element.
    for (VectorRecord*& v : vectors)
        if (length_of(v) == 1 && v->scale && length_of(v->scale) > 1) {
            v = working_copy(v);
            vec_extend(v, static_cast<int>(length_of(v->scale)));
        }
    // The scale is cut in the same way as its vector, each on a copy, so that element k of one
    // still belongs to element k of the other.
    if (settings.x_compress || settings.x_indices) {
        for (VectorRecord*& v : vectors) {
            VectorRecord* scale = v->scale;
            v = working_copy(v);
            vec_compress(v, settings.x_indices, settings.x_compress);
            if (scale) {
                VectorRecord* scale_copy = working_copy(scale);
                vec_compress(scale_copy, settings.x_indices, settings.x_compress);
                v->scale = scale_copy;
            }
        }
    }
    // Maps each value z to (z - 1) / (z + 1), so 1 goes to 0 and 3 to 0.5; grid_smithgrid gets no
    // such mapping and draws the data as it stands. A value of -1 divides by zero, and the
    // finite-value check refuses the result, so that check has to come after this step.
    if (grid == grid_smith) {
        for (VectorRecord*& v : vectors) {
            // A vector without the permanent flag is changed in place.
            if (v->flags & vector_permanent) v = working_copy(v);
            if (v->is_real()) {
                std::fprintf(err_stream(), "Warning: plotting real data \"%s\" on a smith grid\n",
                             v->name.c_str());
                for (double& x : v->real_data)
                    x = (x - 1.0) / (x + 1.0);
            } else {
                for (ComplexValue& z : v->complex_data) {
                    const std::complex<double> w = (std::complex<double>(z.real, z.imag) - 1.0) /
                                                   (std::complex<double>(z.real, z.imag) + 1.0);
                    z = {w.real(), w.imag()};
                }
            }
        }
    }

    // An infinity or a NaN has no place on an axis; nothing is drawn and no file is opened.
    for (const VectorRecord* v : vectors) {
        const VectorRecord* scale = one_value ? nullptr : v->scale;
        const VectorRecord* bad = !drawn_values_finite(v, one_value)            ? v
                                  : scale && !drawn_values_finite(scale, false) ? scale
                                                                                : nullptr;
        if (bad) {
            std::fprintf(err_stream(),
                         "Error: %s holds values that are not finite numbers: nothing plotted\n",
                         bad->name.c_str());
            return 0;
        }
    }

    // Starts inverted, so the extremes of the first vector replace both ends. Limits from the
    // keyword are used instead of the data, not merged with it.
    double y_limits[2] = {HUGE_VAL, -HUGE_VAL};
    if (settings.y_limits) {
        y_limits[0] = (*settings.y_limits)[0];
        y_limits[1] = (*settings.y_limits)[1];
    } else {
        for (VectorRecord* v : vectors)
            limits_from(v, !one_value, !one_value, y_limits[0], y_limits[1]);
    }
    double x_limits[2] = {HUGE_VAL, -HUGE_VAL};
    if (settings.x_limits) {
        x_limits[0] = (*settings.x_limits)[0];
        x_limits[1] = (*settings.x_limits)[1];
    } else {
        // With one_value the x range comes from the vector itself, since it is not drawn against a
        // scale.
        for (VectorRecord* v : vectors)
            limits_from(one_value ? v : v->scale, true, !one_value, x_limits[0], x_limits[1]);
    }
    // Sorting first lets the logarithm tests below look at the lower limit alone; "xl 10 1" is
    // drawn as 1 to 10.
    spread_limits(x_limits);
    spread_limits(y_limits);
    if ((grid == grid_xlog || grid == grid_loglog) && x_limits[0] <= 0.0) {
        std::fputs("Error: X values must be > 0 for log scale\n", err_stream());
        return 0;
    }
    if ((grid == grid_ylog || grid == grid_loglog) && y_limits[0] <= 0.0) {
        std::fputs("Error: Y values must be > 0 for log scale\n", err_stream());
        return 0;
    }
    // A polar plot gets equal axes centred on zero: x from -2 to 1 and y from -0.5 to 3 both
    // become -3 to 3. Limits from the keywords stand only when both pairs were given; one pair
    // alone merely counts toward the maximum.
    if (grid == grid_polar && !(settings.x_limits && settings.y_limits)) {
        const double m = std::max({std::fabs(x_limits[0]), std::fabs(x_limits[1]),
                                   std::fabs(y_limits[0]), std::fabs(y_limits[1])});
        x_limits[0] = y_limits[0] = -m;
        x_limits[1] = y_limits[1] = m;
    } else if ((grid == grid_smith || grid == grid_smithgrid) &&
               !(settings.x_limits && settings.y_limits)) {
        // A Smith chart fills the unit circle, so the range is fixed instead of taken from the
        // data.
        x_limits[0] = y_limits[0] = -1.0;
        x_limits[1] = y_limits[1] = 1.0;
    }
    // Runs after the polar and Smith changes, so it judges the limits that will be used.
    for (const auto& [axis, limits] : {std::pair{'X', x_limits}, std::pair{'Y', y_limits}})
        if (!axis_limits_drawable(limits[0], limits[1])) {
            std::fprintf(err_stream(), "Error: %c limits %g and %g make no axis: nothing plotted\n",
                         axis, limits[0], limits[1]);
            return 0;
        }

    // Links the vectors in plotting order, replacing any chain left from evaluation or from
    // vec_mkfamily.
    for (size_t i = 0; i < vectors.size(); i++)
        vectors[i]->link2 = i + 1 < vectors.size() ? vectors[i + 1] : nullptr;
    const double x_delta = settings.x_delta ? (*settings.x_delta)[0] : 0.0;
    const double y_delta = settings.y_delta ? (*settings.y_delta)[0] : 0.0;

    if (character_plot) {
        if (!regular_time_scale(vectors)) return 0;
        // regular_time_scale may have put copies in the list, so the chain that ft_agraf receives
        // through first has to be built again.
        for (size_t i = 0; i < vectors.size(); i++)
            vectors[i]->link2 = i + 1 < vectors.size() ? vectors[i + 1] : nullptr;
        VectorRecord* first = vectors.front();
        ft_agraf(x_limits, y_limits, first->scale, first->plot, first, x_delta, y_delta,
                 grid == grid_xlog || grid == grid_loglog, grid == grid_ylog || grid == grid_loglog,
                 settings.no_interpolation);
        return 1;
    }

    // Vectors of differing types have no common unit, so the y axis then gets type 0.
    int y_type = vectors.front()->type;
    for (VectorRecord* v : vectors)
        if (v->type != y_type) y_type = 0;
    if (xgraph) return 1;

    VectorRecord* first = vectors.front();
    // The title keyword comes first, then the title of the first vector's plot, then an empty
    // text.
    const std::string title = settings.title ? *settings.title
                              : first->plot  ? first->plot->title
                                             : std::string();
    const std::string x_name = first->scale ? first->scale->name : std::string();
    // Must succeed before plotcurve is called; on a zero result the command ends without a curve.
    // The x name is null with one_value, as there is no scale to name.
    if (!gr_init(x_limits, y_limits, one_value ? nullptr : x_name.c_str(), title.c_str(),
                 hardcopy_file, static_cast<int>(vectors.size()), x_delta, y_delta, grid,
                 settings.plot_type, settings.x_label ? settings.x_label->c_str() : nullptr,
                 settings.y_label ? settings.y_label->c_str() : nullptr,
                 first->scale ? first->scale->type : 0, y_type,
                 current_plot ? current_plot->type_name.c_str() : nullptr, command_line.c_str()))
        return 0;
    for (VectorRecord* v : vectors)
        plotcurve(v, one_value ? nullptr : v->scale, false);
    // Called once after the last curve rather than after each.
    device::update();
    return 1;
}

void plot_on_device(const WordList& words, const char* device_name) {
    plot_driver(words, nullptr, device_name);
}

void com_plot(const WordList& words) {
    plot_driver(words, nullptr, nullptr);
}

void com_asciiplot(const WordList& words) {
    plot_driver(words, nullptr, "lpr");
}

void com_xgraph(const WordList&) {
    std::fputs("Sorry: xgraph not available.\n", err_stream());
}

// The words are a file name followed by expressions. With no words at all the plot goes to a
// temporary file, and without expressions the user is asked for them. Once DevSwitch has
// succeeded, both outcomes of the plot lead to dev_switch_back.
void com_hardcopy(const WordList& words) {
    const std::string printer = out_text("hcopydev").value_or("");
    std::string file_name;
    bool temporary = false;
    WordList expressions;
    if (words.empty()) {
        char* name = temp_file_name("hc");
        if (!name) {
            std::fprintf(err_stream(), "hc: %s\n", std::strerror(errno));
            return;
        }
        // The name is copied before its buffer is freed, since this function has to release what
        // temp_file_name returned.
        file_name = name;
        mem_free(name);
        temporary = true;
    } else {
        file_name = words.front();
        expressions.assign(words.begin() + 1, words.end());
    }
    // The temporary file was made empty when it was named; it goes again unless a plot fills it.
    struct TemporaryFile {
        // Refers to file_name, which is declared earlier and therefore outlives this guard.
        const std::string& name;
        bool remove;
        ~TemporaryFile() {
            // Written with std:: because the member remove hides the library function inside this
            // struct.
            if (remove) std::remove(name.c_str());
        }
    } unfilled{file_name, temporary};
    const std::string device_type = out_text("hcopydevtype").value_or("plot5");
    // Also reached when a file name was given without expressions.
    if (expressions.empty()) {
        std::fprintf(out_stream(), "%s: ", "which variable ? ");
        std::fflush(out_stream());
        // Takes up to 99 characters. At the end of the input there is no line; the command returns
        // and the guard removes a temporary file.
        const std::optional<std::string> typed = in_line(100);
        if (!typed) return;
        std::optional<WordList> substituted =
            hardcopy_reply_words ? hardcopy_reply_words(*typed) : WordList{*typed};
        if (!substituted) return;
        // The reply arrives as one word; its blanks separate the expressions.
        for (const std::string& each : *substituted) {
            std::istringstream reply(each);
            for (std::string word; reply >> word;)
                expressions.push_back(word);
        }
    }
    // A nonzero result means the switch failed, so this return does not switch back.
    if (DevSwitch(device_type.c_str())) return;
    if (plot_driver(expressions, file_name.c_str(), nullptr)) {
        // The message about printing the file only when the whole file is there.
        if (dev_switch_back() != 0) return;
        if (device_type == "plot5") {
            std::fprintf(out_stream(),
                         "The file \"%s\" may be printed with the Unix \"plot\" command,\n",
                         file_name.c_str());
            std::fputs("\tor by using the '-g' flag to the Unix lpr command.\n", out_stream());
        } else if (device_type == "postscript") {
            std::fprintf(out_stream(), "The file \"%s\" may be printed on a postscript printer.\n",
                         file_name.c_str());
        } else if (device_type == "MFB") {
            std::fprintf(out_stream(), "The file \"%s\" may be printed on a MFB device.\n",
                         file_name.c_str());
        }
        unfilled.remove = temporary && !printer.empty();
        return;
    }
    std::fputs("com_hardcopy: graph not defined\n", stdout);
    // A refused plot must restore the device too, or later plots would still go to the hardcopy
    // device.
    dev_switch_back();
}
