/*
 * Writes the results of a list of expressions to a raw file, plot by plot. com_write evaluates the
 * expressions, and for each plot that owns a result plot_to_write builds a temporary plot of
 * renamed copies, which raw_write then puts into the file. The copies matter because raw_write
 * changes the plot it is given: it reorders the vectors and sets the dimensions of plain ones. The
 * vector lines and the values of each point both follow the order of the plot's list, so that
 * order must be settled before the first vector line.
 */
#include "simulator/output/write_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "simulator/output/expression_eval.h"
#include "simulator/output/expression_parser.h"
#include "simulator/output/output_services.h"
#include "simulator/output/text_util.h"
#include "simulator/util/environment.h"
#include "simulator/util/whole_file_save.h"

namespace {

// The words of an option's value as the set command would read them back.
std::string option_value(const VariableRecord& variable) {
    char number[64];
    switch (variable.type) {
    case var_int:
        std::snprintf(number, sizeof number, "%d", variable.integer);
        return number;
    case var_real:
        std::snprintf(number, sizeof number, "%G", variable.real);
        return number;
    case var_string:
        return copy_unquoted(variable.string);
    // Blanks go before each element and before the closing parenthesis, so 1 and 2 give "( 1 2 )";
    // an element that is itself a list nests through the recursive call.
    case var_list: {
        std::string text = "(";
        for (const VariableRecord& element : variable.list)
            text += " " + option_value(element);
        return text + " )";
    }
    default:
        return "true";
    }
}

// Compares just the first numdims sizes. raw_write has given plain vectors one dimension by then,
// so vectors of lengths 5 and 3 count as different shapes.
bool same_shape(const VectorRecord* v, int numdims, const std::array<int, max_dimensions>& dims) {
    if (v->numdims != numdims) return false;
    for (int i = 0; i < numdims; i++)
        if (v->dims[i] != dims[i]) return false;
    return true;
}

// Puts the vector of `plot` that `vector` points at first in the list.
void move_to_head(PlotRecord* plot, const VectorRecord* vector) {
    std::unique_ptr<VectorRecord>* link = &plot->vectors;
    while (*link && link->get() != vector)
        link = &(*link)->next;
    if (!*link || link == &plot->vectors) return;
    // The node's successor must go into *link before its next takes the old head, or the rest of
    // the list would be freed. With a, b, t and t as the vector, the list becomes t, a, b.
    std::unique_ptr<VectorRecord> moved = std::move(*link);
    *link = std::move(moved->next);
    moved->next = std::move(plot->vectors);
    plot->vectors = std::move(moved);
}

// Past its own end a vector yields zeros. In a complex file a real value gets an imaginary part
// too, so all columns have the same form: 0.5 at precision 3 is written 5.000e-01,0.0.
void text_value(std::FILE* file, bool complex_file, const VectorRecord* v, int i, int precision) {
    const bool present = i < v->length;
    if (!complex_file) {
        std::fprintf(file, "\t%.*e\n", precision,
                     present ? v->real_data[static_cast<size_t>(i)] : 0.0);
    } else if (v->is_real()) {
        std::fprintf(file, "\t%.*e,0.0\n", precision,
                     present ? v->real_data[static_cast<size_t>(i)] : 0.0);
    } else {
        const ComplexValue z =
            present ? v->complex_data[static_cast<size_t>(i)] : ComplexValue{0.0, 0.0};
        std::fprintf(file, "\t%.*e,%.*e\n", precision, z.real, precision, z.imag);
    }
}

// Writes doubles in the machine's own byte order, one per value in a real file and two in a
// complex one. The zeros set up front serve as padding and as the imaginary part of a real vector.
void binary_value(std::FILE* file, bool complex_file, const VectorRecord* v, int i) {
    double values[2] = {0.0, 0.0};
    if (i < v->length) {
        if (v->is_real()) {
            values[0] = v->real_data[static_cast<size_t>(i)];
        } else {
            values[0] = v->complex_data[static_cast<size_t>(i)].real;
            values[1] = v->complex_data[static_cast<size_t>(i)].imag;
        }
    }
    std::fwrite(values, sizeof(double), complex_file ? 2 : 1, file);
}

// The vector must not be null, since vec_copy would then return null and there would be no copy to
// name.
std::unique_ptr<VectorRecord> named_copy(const VectorRecord* v) {
    std::unique_ptr<VectorRecord> copy = vec_copy(v);
    copy->name = vec_basename(v);
    return copy;
}

// The temporary plot that holds the copies of one plot's results, in writing order.
std::unique_ptr<PlotRecord> plot_to_write(PlotRecord* plot,
                                          const std::vector<VectorRecord*>& results) {
    auto written = std::make_unique<PlotRecord>();
    written->title = plot->title;
    written->date = plot->date;
    written->name = plot->name;
    written->type_name = plot->type_name;
    written->commands = plot->commands;
    written->variables = plot->variables;
    std::vector<std::unique_ptr<VectorRecord>> order;
    for (VectorRecord* v : results)
        if (v->plot == plot) order.push_back(named_copy(v));
    // A copy still has the plot pointer of its source, so plot and name together tell whether a
    // scale is among the copies. The pointers may therefore be changed to the temporary plot only
    // after the last use of this test.
    auto listed = [&](const VectorRecord* scale) {
        const std::string name = vec_basename(scale);
        for (const auto& v : order)
            if (v->plot == scale->plot && equal_nocase(v->name, name)) return true;
        return false;
    };
    if (plot->scale && !listed(plot->scale)) order.insert(order.begin(), named_copy(plot->scale));
    // Brings in the vectors' own scales as well. An insert shifts the indexes and may add a vector
    // with a scale of its own, so the search starts over. It ends because an added scale counts as
    // listed from then on.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < order.size() && !changed; i++) {
            const VectorRecord* scale = order[i]->scale;
            if (scale && !listed(scale)) {
                order.insert(order.begin(), named_copy(scale));
                changed = true;
            }
        }
    }
    // Each copy is pushed at the head, so the walk goes backwards: time, a, b is pushed as b, a,
    // time and reads time, a, b.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        (*it)->next = std::move(written->vectors);
        written->vectors = std::move(*it);
    }
    // The scale must point at the copy, because raw_write looks for it in the temporary list.
    if (plot->scale) {
        const std::string scale_name = vec_basename(plot->scale);
        for (VectorRecord* v = written->vectors.get(); v && !written->scale; v = v->next.get())
            if (equal_nocase(v->name, scale_name)) written->scale = v;
    }
    for (VectorRecord* v = written->vectors.get(); v; v = v->next.get())
        v->plot = written.get();
    return written;
}

} // namespace

int raw_write(const std::string& file_name, PlotRecord* plot, bool append, bool binary) {
    const bool padded = !out_flag("nopadding");
    // Returns before the file is opened. Past this point the list has at least one vector, so
    // longest is set after the loop below.
    if (!plot->vectors) {
        std::fputs("Error: plot is empty, nothing written.\n", err_stream());
        return 1;
    }
    WholeFileSave save;
    std::FILE* file = save.open(file_name, append, binary);
    if (!file) {
        std::fprintf(err_stream(), "%s: %s\n", file_name.c_str(), std::strerror(errno));
        return 1;
    }
    bool complex_file = false;
    const VectorRecord* longest = nullptr;
    int count = 0;
    for (VectorRecord* v = plot->vectors.get(); v; v = v->next.get()) {
        complex_file = complex_file || !v->is_real();
        if (v->numdims < 2) {
            v->numdims = 1;
            v->dims[0] = v->length;
        }
        // On equal lengths the first vector in the list wins. Its length sets the number of
        // points, and its shape is the one the other vectors are compared with.
        if (!longest || v->length > longest->length) longest = v;
        count++;
    }
    const int points = longest->length;
    const int precision = out_integer("rawfileprec").value_or(15);

    std::fprintf(file, "Title: %s\n", plot->title.c_str());
    std::fprintf(file, "Date: %s\n", plot->date.c_str());
    std::fprintf(file, "Plotname: %s\n", plot->name.c_str());
    std::fprintf(file, "Flags: %s%s\n", complex_file ? "complex" : "real",
                 padded ? "" : " unpadded");
    std::fprintf(file, "No. Variables: %d\n", count);
    std::fprintf(file, "No. Points: %d\n", points);
    if (longest->numdims > 1)
        std::fprintf(file, "Dimensions: %s\n",
                     dims_to_text(longest->numdims, longest->dims).c_str());
    for (const std::string& command : plot->commands)
        std::fprintf(file, "Command: %s\n", command.c_str());
    for (const VariableRecord& option : plot->variables) {
        if (option.type == var_bool)
            std::fprintf(file, "Option: %s\n", option.name.c_str());
        else
            std::fprintf(file, "Option: %s = %s\n", option.name.c_str(),
                         option_value(option).c_str());
    }
    // Must come before the vector lines, whose numbering has to match the order of the values in
    // each point. Nodes are relinked, not copied, so longest stays valid.
    if (plot->scale) move_to_head(plot, plot->scale);
    std::fputs("Variables:\n", file);
    int index = 0;
    for (const VectorRecord* v = plot->vectors.get(); v; v = v->next.get(), index++) {
        const char* type_name =
            v->type >= 0 && v->type < type_table_size ? type_table[v->type].name.c_str() : "";
        std::fprintf(file, "\t%d\t%s\t%s", index, v->name.c_str(), type_name);
        if (v->flags & vector_min_given) std::fprintf(file, " min=%e", v->min_signal);
        if (v->flags & vector_max_given) std::fprintf(file, " max=%e", v->max_signal);
        if (!v->default_color.empty()) std::fprintf(file, " color=%s", v->default_color.c_str());
        if (v->grid_type) std::fprintf(file, " grid=%d", v->grid_type);
        if (v->plot_type) std::fprintf(file, " plot=%d", v->plot_type);
        if (!same_shape(v, longest->numdims, longest->dims))
            std::fprintf(file, " dims=%s", dims_to_text(v->numdims, v->dims).c_str());
        std::fputc('\n', file);
    }
    std::fputs(binary ? "Binary:\n" : "Values:\n", file);
    for (int i = 0; i < points; i++) {
        if (!binary) std::fprintf(file, " %d", i);
        for (const VectorRecord* v = plot->vectors.get(); v; v = v->next.get()) {
            // Without padding, a vector that has ended is left out of the point: with lengths 5
            // and 3, points 3 and 4 hold one value. The dims on the shorter vector's line give its
            // length.
            if (i >= v->length && !padded) continue;
            if (binary)
                binary_value(file, complex_file, v, i);
            else
                text_value(file, complex_file, v, i, precision);
        }
        if (!binary) std::fputc('\n', file);
    }
    if (!save.commit()) {
        std::fprintf(err_stream(), "%s; the plot %s stays unsaved\n",
                     whole_file_failure(file_name).c_str(), plot->type_name.c_str());
        return 1;
    }
    return 0;
}

void com_write(const WordList& words) {
    bool binary = !env_settings().ascii_raw_file;
    // The filetype variable overrides the environment setting; an unknown value gives a warning
    // and a text file.
    if (const std::optional<std::string> type = out_text("filetype")) {
        if (*type == "binary") {
            binary = true;
        } else if (*type == "ascii") {
            binary = false;
        } else {
            std::fprintf(err_stream(), "Warning: strange file type %s\n", type->c_str());
            binary = false;
        }
    }
    const bool append_first = out_flag("appendwrite");
    const std::string file =
        words.empty() ? out_text("rawfile").value_or("rawtarn.raw") : words.front();
    WordList expressions(words.size() > 1 ? words.begin() + 1 : words.end(), words.end());
    if (expressions.empty()) expressions = {"all"};
    ParseTree trees = parse_expression_list(expressions, true);
    if (!trees) return;
    std::vector<VectorRecord*> results;
    for (ParseNode* tree = trees.get(); tree; tree = tree->next.get()) {
        VectorRecord* value = ft_evaluate(tree);
        if (!value) return;
        // The chain is read off at once: link2 is a single field per vector, so a later expression
        // that yields the same vector could relink it.
        for (VectorRecord* v = value; v; v = v->link2)
            results.push_back(v);
    }
    std::vector<PlotRecord*> plots;
    // Plots come in the order in which their vectors first appear among the results; a value
    // without a plot is left out.
    for (VectorRecord* v : results)
        if (v->plot && std::find(plots.begin(), plots.end(), v->plot) == plots.end())
            plots.push_back(v->plot);
    bool append = append_first;
    for (PlotRecord* plot : plots) {
        std::unique_ptr<PlotRecord> written = plot_to_write(plot, results);
        if (raw_write(file, written.get(), append, binary) != 0) return;
        plot->written = 1;
        // From the second plot on the file is extended whatever appendwrite says, or each plot
        // would replace the one before it.
        append = true;
    }
}
