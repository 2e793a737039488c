#include "simulator/output/vector_commands.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "simulator/output/expression_eval.h"
#include "simulator/output/expression_parser.h"
#include "simulator/output/interpolation.h"
#include "simulator/output/output_services.h"
#include "simulator/output/text_columns.h"
#include "simulator/output/text_util.h"
#include "simulator/output/user_functions.h"
#include "simulator/util/utilities.h"

namespace {

std::string unquoted(std::string_view word) {
    if (!word.empty() && word.front() == '"') word.remove_prefix(1);
    if (!word.empty() && word.back() == '"') word.remove_suffix(1);
    return std::string(word);
}

const char* grid_text(int grid_type) {
    switch (grid_type) {
    case 2:
        return ", grid = loglog";
    case 3:
        return ", grid = xlog";
    case 4:
        return ", grid = ylog";
    case 5:
        return ", grid = polar";
    case 6:
        return ", grid = smith (xformed)";
    case 7:
        return ", grid = smithgrid (not xformed)";
    default:
        return "";
    }
}

const char* plot_type_text(int plot_type) {
    switch (plot_type) {
    case 1:
        return ", plot = comb";
    case 2:
        return ", plot = point";
    default:
        return "";
    }
}

// Nothing may keep pointing into a plot that goes away.
void references_drop(const PlotRecord* plot) {
    user_functions_forget_plot(plot);
    for (PlotRecord* other = plot_list.get(); other; other = other->next.get()) {
        if (other == plot) continue;
        if (other->scale && other->scale->plot == plot) other->scale = other->vectors.get();
        for (VectorRecord* v = other->vectors.get(); v; v = v->next.get())
            if (v->scale && v->scale->plot == plot) v->scale = nullptr;
    }
}

// Evaluates every expression of the words; the results, each followed by its link2 list, in
// order. False after the first failure.
bool evaluate_all(const WordList& words, std::vector<VectorRecord*>& results) {
    ParseTree trees = parse_expression_list(words, true);
    if (!trees) return false;
    for (ParseNode* tree = trees.get(); tree; tree = tree->next.get()) {
        VectorRecord* value = ft_evaluate(tree);
        if (!value) return false;
        for (VectorRecord* v = value; v; v = v->link2)
            results.push_back(v);
    }
    return true;
}

} // namespace

void vector_status_line(const VectorRecord* v) {
    std::string line;
    char part[256];
    const char* type_name =
        v->type >= 0 && v->type < type_table_size ? type_table[v->type].name.c_str() : "";
    line = "    " + pad_to_width(v->name, 20);
    std::snprintf(part, sizeof part, ": %s, %s, %d long", type_name,
                  v->is_real() ? "real" : "complex", v->length);
    line += part;
    if (v->flags & vector_min_given) {
        std::snprintf(part, sizeof part, ", min = %lg", v->min_signal);
        line += part;
    }
    if (v->flags & vector_max_given) {
        std::snprintf(part, sizeof part, ", max = %lg", v->max_signal);
        line += part;
    }
    line += grid_text(v->grid_type);
    line += plot_type_text(v->plot_type);
    if (!v->default_color.empty()) line += ", color = " + v->default_color;
    if (v->scale) line += ", scale = " + v->scale->name;
    if (v->numdims > 1) line += ", dims = [" + dims_to_text(v->numdims, v->dims) + "]";
    if (v->plot && v->plot->scale == v) line += " [default scale]";
    line += '\n';
    out_page_puts(line);
}

void com_display(const WordList& words) {
    out_page_start();
    if (!words.empty()) {
        for (const std::string& word : words) {
            VectorRecord* found = vec_get(unquoted(word));
            if (!found) {
                std::fprintf(err_stream(), "Error: no such vector as %s.\n", word.c_str());
                continue;
            }
            for (VectorRecord* v = found; v; v = v->link2)
                vector_status_line(v);
        }
        return;
    }
    if (!current_plot || !current_plot->vectors) {
        out_page_puts("There are no vectors currently active.\n");
        return;
    }
    out_page_puts("Here are the vectors currently active:\n\n");
    std::vector<const VectorRecord*> vectors;
    for (const VectorRecord* v = current_plot->vectors.get(); v; v = v->next.get())
        vectors.push_back(v);
    if (!out_flag("nosort"))
        std::stable_sort(vectors.begin(), vectors.end(),
                         [](const VectorRecord* a, const VectorRecord* b) {
                             return std::strcmp(a->name.c_str(), b->name.c_str()) < 0;
                         });
    out_page_printf("Title: %s\n", current_plot->title.c_str());
    out_page_printf("Name: %s (%s)\nDate: %s\n\n", current_plot->type_name.c_str(),
                    current_plot->name.c_str(), current_plot->date.c_str());
    for (const VectorRecord* v : vectors)
        vector_status_line(v);
}

void com_setscale(const WordList& words) {
    if (!current_plot) {
        std::fputs("Error: no current plot.\n", err_stream());
        return;
    }
    if (words.empty()) {
        if (current_plot->scale) {
            out_page_start();
            vector_status_line(current_plot->scale);
        }
        return;
    }
    VectorRecord* found = vec_get(unquoted(words[0]));
    if (!found) {
        std::fprintf(err_stream(), "Error: no such vector as %s.\n", words[0].c_str());
        return;
    }
    current_plot->scale = found;
}

void com_transpose(const WordList& words) {
    for (const std::string& word : words) {
        VectorRecord* found = vec_get(unquoted(word));
        if (!found) {
            std::fprintf(err_stream(), "Error: no such vector as %s.\n", word.c_str());
            continue;
        }
        for (VectorRecord* v = found; v; v = v->link2)
            vec_transpose(v);
    }
}

void com_cross(const WordList& words) {
    if (words.size() < 2) return;
    const std::string& name = words[0];
    const char* cursor = words[1].c_str();
    const std::optional<double> number = out_numparse(&cursor);
    if (!number) {
        std::fprintf(err_stream(), "Error: bad number %s\n", words[1].c_str());
        return;
    }
    const double truncated = std::clamp(std::trunc(*number), -2147483647.0, 2147483647.0);
    if (truncated < 0.0) {
        std::fprintf(err_stream(), "Error: bad index %d\n", static_cast<int>(truncated));
        return;
    }
    const int index = static_cast<int>(truncated);
    std::vector<VectorRecord*> inputs;
    const WordList expressions(words.begin() + 2, words.end());
    if (!expressions.empty() && !evaluate_all(expressions, inputs)) return;
    const bool complex_result =
        std::any_of(inputs.begin(), inputs.end(), [](VectorRecord* v) { return !v->is_real(); });
    if (current_plot)
        for (VectorRecord* v = current_plot->vectors.get(); v; v = v->next.get())
            if ((v->flags & vector_permanent) && equal_nocase(v->name, name)) {
                v->flags = static_cast<short>(v->flags & ~vector_permanent);
                if (output_services.word_remove) output_services.word_remove(class_vectors, name);
                break;
            }
    auto result = std::make_unique<VectorRecord>();
    result->name = name;
    result->type = inputs.empty() ? vtype_notype : inputs.front()->type;
    result->flags = complex_result ? vector_complex : vector_real;
    result->length = static_cast<int>(inputs.size());
    for (VectorRecord* input : inputs) {
        // A real input enters a complex result with imaginary part 0.
        ComplexValue value{0.0, 0.0};
        if (index < input->length)
            value = input->is_real()
                        ? ComplexValue{input->real_data[static_cast<size_t>(index)], 0.0}
                        : input->complex_data[static_cast<size_t>(index)];
        if (complex_result)
            result->complex_data.push_back(value);
        else
            result->real_data.push_back(value.real);
    }
    VectorRecord* added = vec_new(std::move(result));
    if (!added) return;
    added->flags = static_cast<short>(added->flags | vector_permanent);
    if (output_services.word_add) output_services.word_add(class_vectors, name);
}

void plot_destroy(PlotRecord* plot) {
    if (!plot) return;
    if (plot->type_name == "const") {
        std::fputs("Error: can't destroy the constant plot\n", err_stream());
        return;
    }
    std::unique_ptr<PlotRecord>* link = &plot_list;
    PlotRecord* before = nullptr;
    while (*link && link->get() != plot) {
        before = link->get();
        link = &(*link)->next;
    }
    if (!*link) {
        std::fputs("Internal Error: kill plot -- not in list\n", err_stream());
        return;
    }
    if (plot == current_plot) plot_make_current(before ? before : plot->next.get());
    references_drop(plot);
    std::unique_ptr<PlotRecord> owned = std::move(*link);
    *link = std::move(owned->next);
}

void com_destroy(const WordList& words) {
    if (words.empty()) {
        plot_destroy(current_plot);
        return;
    }
    if (words[0] == "all") {
        std::vector<PlotRecord*> plots;
        for (PlotRecord* p = plot_list.get(); p; p = p->next.get())
            if (p->type_name != "const") plots.push_back(p);
        for (PlotRecord* p : plots)
            plot_destroy(p);
        return;
    }
    for (const std::string& word : words) {
        PlotRecord* found = nullptr;
        for (PlotRecord* p = plot_list.get(); p && !found; p = p->next.get())
            if (p->type_name == word) found = p;
        if (!found)
            std::fprintf(err_stream(), "Error: no such plot %s\n", word.c_str());
        else if (word == "const")
            std::fputs("Error: can't destroy the constant plot\n", err_stream());
        else
            plot_destroy(found);
    }
}

void com_setplot(const WordList& words) {
    if (!words.empty()) {
        plot_set(words[0]);
        return;
    }
    std::FILE* out = out_stream();
    std::fputs("\tType the name of the desired plot:\n\n", out);
    std::fputs("\tnew\tNew plot\n", out);
    for (PlotRecord* p = plot_list.get(); p; p = p->next.get())
        std::fprintf(out, "%s%s\t%s (%s)\n", p == current_plot ? "Current " : "\t",
                     p->type_name.c_str(), p->title.c_str(), p->name.c_str());
    std::fputs("? ", out);
    std::fflush(out);
    const std::optional<std::string> line = in_line(512);
    if (!line) {
        std::clearerr(in_stream());
        return;
    }
    const char* cursor = line->c_str();
    if (char* token = next_token(&cursor)) {
        plot_set(token);
        mem_free(token);
    }
}

void com_linearize(const WordList& words) {
    double start = 0.0, stop = 0.0, step = 0.0;
    if (!output_services.tran_times || !output_services.tran_times(&start, &stop, &step)) {
        std::fputs("Error: can't get transient parameters from circuit\n", err_stream());
        return;
    }
    const double points = (stop - start) / step + 1.5;
    // A grid beyond the integer range cannot be made.
    if ((stop - start) * step <= 0.0 || stop - start < step || !(points < INT_MAX)) {
        std::fprintf(err_stream(), "Error: bad parameters -- start = %G, stop = %G, step = %G\n",
                     start, stop, step);
        return;
    }
    PlotRecord* old_plot = current_plot;
    if (!old_plot || !old_plot->vectors || !old_plot->scale) {
        std::fputs("Error: no vectors available\n", err_stream());
        return;
    }
    const VectorRecord* old_scale = old_plot->scale;
    if (!old_scale->is_real()) {
        std::fprintf(err_stream(), "Error: non-real time scale for %s\n",
                     old_plot->type_name.c_str());
        return;
    }
    if (!prefix_nocase("tran", old_plot->type_name)) {
        std::fputs("Error: plot must be a transient analysis\n", err_stream());
        return;
    }
    std::unique_ptr<PlotRecord> made = plot_new("transient");
    made->name = old_plot->name + " (linearized)";
    made->title = old_plot->title;
    made->date = old_plot->date;
    PlotRecord* plot = plot_add(std::move(made));
    plot_set(plot->type_name);

    const int n = static_cast<int>(points);
    auto time = std::make_unique<VectorRecord>();
    time->name = old_scale->name;
    time->type = old_scale->type;
    time->flags = static_cast<short>(old_scale->flags | vector_permanent);
    time->length = n;
    time->plot = plot;
    double value = start;
    for (int i = 0; i < n; i++, value += step)
        time->real_data.push_back(value);
    const std::vector<double> grid = time->real_data;
    vec_new(std::move(time));

    if (!words.empty()) {
        for (const std::string& word : words) {
            VectorRecord* v = vec_lookup_in_plot(old_plot, word);
            if (!v) {
                std::fprintf(err_stream(), "Error: no such vector %s\n", word.c_str());
                continue;
            }
            linearize_vector(v, grid, old_scale);
        }
        return;
    }
    for (VectorRecord* v = old_plot->vectors.get(); v; v = v->next.get())
        if (v != old_scale) linearize_vector(v, grid, old_scale);
}
