#include "simulator/output/print_command.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "simulator/output/expression_eval.h"
#include "simulator/output/expression_parser.h"
#include "simulator/output/output_services.h"
#include "simulator/output/text_columns.h"
#include "simulator/output/text_util.h"
#include "simulator/output/vector_functions.h"
#include "simulator/util/scientific_text.h"

namespace {

constexpr int index_width = 8;
constexpr int real_width = 16;
constexpr int complex_width = 32;

int column_width(const VectorRecord* v) {
    return v->is_real() ? real_width : complex_width;
}

std::string element_text(const VectorRecord* v, int i) {
    if (v->is_real()) return number_text(v->real_data[static_cast<size_t>(i)]);
    const ComplexValue& z = v->complex_data[static_cast<size_t>(i)];
    return number_text(z.real) + "," + number_text(z.imag);
}

void print_line_form(const std::vector<VectorRecord*>& vectors, bool several_plots) {
    for (const VectorRecord* v : vectors) {
        std::string name = vec_basename(v);
        if (several_plots && v->plot) name = v->plot->type_name + "." + name;
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (v->length == 1) {
            out_page_puts(name + " = " + element_text(v, 0) + "\n");
            continue;
        }
        std::string line = name + " = (  ";
        int column = 10;
        for (int i = 0; i < v->length; i++) {
            const std::string text = element_text(v, i);
            line += text;
            column += static_cast<int>(text.size()) + 7;
            column = column / 8 * 8 + 1;
            if (column > 60) {
                line += "\n\t";
                column = 9;
            } else {
                line += "\t";
            }
        }
        line += ")\n";
        out_page_puts(line);
    }
}

int setting(const char* name, int fallback, int least) {
    return std::max(out_integer(name).value_or(fallback), least);
}

class ColumnPrinter {
public:
    ColumnPrinter(int width, int height, bool page_breaks)
        : width_(width), height_(height), page_breaks_(page_breaks) {}

    void group(const std::vector<const VectorRecord*>& columns, bool first_group) {
        if (!first_group) put("\f\n");
        const PlotRecord* plot = columns.front()->plot;
        const std::string title = plot ? plot->title : "";
        const std::string blanks(
            static_cast<size_t>(std::max(0, (width_ - static_cast<int>(display_width(title))) / 2)),
            ' ');
        put(blanks + title + "\n");
        put(blanks + (plot ? plot->name : "") + "  " + (plot ? plot->date : "") + "\n");
        put(dashes());
        // Repeated on every page of the group.
        const std::string header = column_header(columns);
        put(header);
        int lines = 5;
        int rows = 0;
        for (const VectorRecord* v : columns)
            rows = std::max(rows, v->length);
        // A row is made in `row` and appended whole: the index, and per column two numbers, a
        // comma and two tabs at most.
        std::vector<char> row(index_room + 2 + columns.size() * (2 * number_room + 4));
        for (int i = 0; i < rows; i++) {
            if (lines >= height_) {
                if (page_breaks_) {
                    put("\f\n");
                    put(header);
                    lines = 2;
                } else {
                    lines = 0;
                }
            }
            char* at = std::to_chars(row.data(), row.data() + index_room, i).ptr;
            *at++ = '\t';
            for (const VectorRecord* v : columns) {
                if (i >= v->length) {
                    at = std::fill_n(at, v->is_real() ? 2 : 4, '\t');
                } else if (v->is_real()) {
                    at = scientific_text(at, v->real_data[static_cast<size_t>(i)], precision);
                    *at++ = '\t';
                } else {
                    const ComplexValue& z = v->complex_data[static_cast<size_t>(i)];
                    at = scientific_text(at, z.real, precision);
                    *at++ = ',';
                    *at++ = '\t';
                    at = scientific_text(at, z.imag, precision);
                    *at++ = '\t';
                }
            }
            *at++ = '\n';
            rows_.append(row.data(), at);
            if (rows_.size() >= flush_size) flush();
            lines++;
        }
        flush();
    }

private:
    // The text goes out in blocks of many rows: a transient's table has a row per time point,
    // and the paged output costs more per call than a row's text. The pager sees the same
    // characters.
    static constexpr std::size_t flush_size = 16384;
    void flush() {
        if (rows_.empty()) return;
        out_page_puts(rows_);
        rows_.clear();
    }
    void put(const std::string& text) { rows_ += text; }

    // printf's "%e" digits at a fraction of its cost: a transient's table has a row per time
    // point.
    static constexpr int precision = 6;
    static constexpr std::size_t number_room = scientific_text_size(precision);
    static constexpr std::size_t index_room = 12;

    std::string dashes() const { return std::string(static_cast<size_t>(width_), '-') + "\n"; }

    // The column names and the dashes below them.
    std::string column_header(const std::vector<const VectorRecord*>& columns) const {
        std::string header = "Index   ";
        for (const VectorRecord* v : columns) {
            const std::size_t room = v->is_real() ? 16 : 32;
            header += pad_to_width(cut_to_width(v->name, room - 1), room);
        }
        return header + "\n" + dashes();
    }

    int width_;
    int height_;
    bool page_breaks_;
    std::string rows_; // text not yet handed to the paged output
};

void print_column_form(const std::vector<VectorRecord*>& vectors) {
    const int width = setting("width", 80, 40);
    const int height = setting("height", 60, 20);
    const bool page_breaks = !out_flag("nobreak") && !out_no_page();
    const bool scale_column = !out_flag("noprintscale");
    ColumnPrinter printer(width, height, page_breaks);
    size_t next = 0;
    bool first_group = true;
    while (next < vectors.size()) {
        std::vector<const VectorRecord*> columns;
        const VectorRecord* first = vectors[next];
        const PlotRecord* plot = first->plot;
        if (scale_column && plot && plot->scale_given && plot->scale) {
            const VectorRecord* scale = plot->scale;
            if (first->plot != scale->plot ||
                !equal_nocase(vec_basename(first), vec_basename(scale)))
                columns.push_back(scale);
        }
        int used = index_width;
        for (const VectorRecord* c : columns)
            used += column_width(c);
        while (next < vectors.size()) {
            const VectorRecord* v = vectors[next];
            if (columns.size() >= 2 && used + column_width(v) > width) break;
            columns.push_back(v);
            used += column_width(v);
            next++;
        }
        printer.group(columns, first_group);
        first_group = false;
    }
}

} // namespace

void com_print(const WordList& words) {
    WordList expressions = words;
    std::string form;
    if (!expressions.empty() && (expressions[0] == "col" || expressions[0] == "line")) {
        form = expressions[0];
        expressions.erase(expressions.begin());
    }
    ParseTree trees = parse_expression_list(expressions, true);
    std::vector<VectorRecord*> vectors;
    for (ParseNode* tree = trees.get(); tree; tree = tree->next.get())
        for (VectorRecord* v = ft_evaluate(tree); v; v = v->link2)
            vectors.push_back(v);
    if (vectors.empty()) return;
    bool several_plots = false;
    bool long_vector = false;
    for (const VectorRecord* v : vectors) {
        several_plots = several_plots || v->plot != vectors.front()->plot;
        long_vector = long_vector || v->length > 1;
    }
    if (form.empty()) form = long_vector ? "col" : "line";
    out_page_start();
    if (form == "line")
        print_line_form(vectors, several_plots);
    else
        print_column_form(vectors);
}
