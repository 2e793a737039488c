/*
 * Keeps the numbered stop, trace, save and iplot requests and acts on them during a run. In
 * debug_list, next links separate requests, while also links the parts of one request: the
 * conditions of a stop or the vectors of an iplot. For a point of the run, ft_bpcheck decides
 * whether to go on, and trace_display prints the traced vectors and feeds the incremental plots.
 * Both reach vector values through the object plot_access returns, which may be null.
 */
#include "simulator/shell/breakpoints.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "simulator/shell/lexer.h"
#include "simulator/shell/shell_variables.h"

std::unique_ptr<DebugEntry> debug_list;
int debug_next_number = 1;
// Points left until a pending step ends; at 0 no step is pending.
int steps_remaining = 0;
// The count the last step asked for, kept because steps_remaining has reached 0 when the message
// is printed.
int step_count = 0;
void (*resume_command)(const WordList& words) = nullptr;

namespace {

std::unique_ptr<DebugEntry>* list_end() {
    std::unique_ptr<DebugEntry>* link = &debug_list;
    while (*link)
        link = &(*link)->next;
    return link;
}

void append(std::unique_ptr<DebugEntry> entry) {
    *list_end() = std::move(entry);
}

bool all_digits(const std::string& word) {
    if (word.empty()) return false;
    for (char c : word)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::unique_ptr<DebugEntry> new_entry(unsigned char kind, const char* analysis) {
    auto entry = std::make_unique<DebugEntry>();
    entry->number = debug_next_number++;
    entry->kind = kind;
    if (analysis) entry->analysis = analysis;
    return entry;
}

const char* op_text(unsigned char op) {
    switch (op) {
    case op_eq:
        return " =";
    case op_ne:
        return " <>";
    case op_gt:
        return " >";
    case op_lt:
        return " <";
    case op_ge:
        return " >=";
    case op_le:
        return " <=";
    default:
        return nullptr;
    }
}

// Accepts the word and the symbol, so "ge" and ">=" give the same code. The result 0 means no
// operator, which com_stop treats as a syntax error.
unsigned char op_from_word(const std::string& word) {
    struct Op {
        const char* word;
        const char* symbol;
        unsigned char op;
    };
    const Op ops[] = {{"eq", "=", op_eq}, {"ne", "<>", op_ne}, {"gt", ">", op_gt},
                      {"lt", "<", op_lt}, {"ge", ">=", op_ge}, {"le", "<=", op_le}};
    for (const Op& each : ops)
        if (word == each.word || word == each.symbol) return each.op;
    return 0;
}

// One operand of a "when": a number, or the name of a vector.
void when_operand(const std::string& word, std::optional<std::string>* name, double* value) {
    // Sets either the value or the name; a name that is set later marks the operand as a vector.
    const char* cursor = word.c_str();
    if (std::optional<double> number = numparse(&cursor))
        *value = *number;
    else
        *name = word;
}

// Gives just the real part of a complex value. Without a plot, plot access or a value for that
// name it prints the message and returns nothing, which satisfied() takes as a condition not met.
std::optional<double> operand_value(const std::optional<std::string>& name, double value,
                                    PlotRecord* plot) {
    if (!name) return value;
    PlotAccess* plots = plot_access();
    bool is_complex = false;
    std::optional<ComplexValue> last =
        plots && plot ? plots->last_value(plot, *name, &is_complex) : std::nullopt;
    if (!last) {
        std::fprintf(error_stream, "Error: %s: no such node\n", name->c_str());
        return std::nullopt;
    }
    return last->real;
}

std::string changed_case(std::string name, int (*change)(int)) {
    // The cast is required: tolower and toupper are undefined for negative char values other than
    // EOF.
    for (char& c : name)
        c = static_cast<char>(change(static_cast<unsigned char>(c)));
    return name;
}

// The name of the plot's vector an entry names: the name itself, in lower or upper case, or the
// inner name of "v(x)" ("x") and of "i(x)" ("x#branch"), as the plot's lookup resolves it (the
// vector's own name, which is what the trace prints). Warns when marking (not when clearing)
// that the plot lacks it.
std::optional<std::string> traced_vector(PlotAccess& plots, PlotRecord* plot,
                                         const std::string& name) {
    std::vector<std::string> candidates = {name, changed_case(name, std::tolower),
                                           changed_case(name, std::toupper)};
    // Any letter before the parenthesis counts: "v(out)" adds "out" and "i(vin)" adds
    // "vin#branch". These forms are tried last, so a vector that really has the full name wins.
    if (name.size() > 3 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == '(') {
        std::string inner = name.substr(2);
        std::size_t blank = inner.find_first_of(" \t");
        if (blank != std::string::npos) inner.resize(blank);
        if (!inner.empty()) inner.pop_back();
        if (name[0] == 'i' || name[0] == 'I') inner += "#branch";
        candidates.push_back(inner);
    }
    // The first candidate found settles the search; if it lies in another plot, the rest aren't
    // tried and the warning follows.
    for (const std::string& candidate : candidates) {
        std::optional<FoundVector> found = plots.vector_found(plot, candidate);
        if (!found) continue;
        if (found->plot == plot) return found->name;
        break;
    }
    // Node 0 is the ground node, so its absence gets no warning.
    if (name != "0")
        std::fprintf(error_stream, "Warning: node %s non-existent in %s.\n", name.c_str(),
                     plots.plot_name(plot).c_str());
    return std::nullopt;
}

std::string value_text(const ComplexValue& value, bool is_complex) {
    std::string text = trace_value_text(value.real);
    if (is_complex) text += ", " + trace_value_text(value.imag);
    return text;
}

void print_trace_line(PlotAccess& plots, PlotRecord* plot, const std::string& name) {
    bool is_complex = false;
    std::optional<ComplexValue> last = plots.last_value(plot, name, &is_complex);
    std::fprintf(output_stream, "%12s:", name.c_str());
    if (last) std::fputs(value_text(*last, is_complex).c_str(), output_stream);
    std::fputc('\n', output_stream);
}

} // namespace

// Frees both chains in a loop. Each assignment takes the rest out of a node before that node is
// destroyed, so its destructor finds an empty link. Default destruction would recurse once per
// entry and could exhaust the stack on a long list.
DebugEntry::~DebugEntry() {
    std::unique_ptr<DebugEntry> rest = std::move(next);
    while (rest)
        rest = std::move(rest->next);
    rest = std::move(also);
    while (rest)
        rest = std::move(rest->also);
}

void debug_entries_add(const char* analysis, const WordList& words, DebugMode mode) {
    for (const std::string& raw : words) {
        std::string word = copy_unquoted(raw);
        std::unique_ptr<DebugEntry> entry;
        // In save mode "all" is stored as an ordinary name; in trace mode it gets a kind of its
        // own.
        if (mode == debug_mode_save) {
            entry = new_entry(debug_save, analysis);
            entry->name1 = word;
        } else if (word == "all") {
            entry = new_entry(debug_trace_all, analysis);
        } else {
            entry = new_entry(debug_trace_vector, analysis);
            entry->name1 = word;
        }
        append(std::move(entry));
    }
}

void com_save(const WordList& words) {
    debug_entries_add(nullptr, words, debug_mode_save);
}

void com_trace(const WordList& words) {
    debug_entries_add(nullptr, words, debug_mode_trace);
}

void com_iplot(const WordList& words) {
    std::unique_ptr<DebugEntry> chain;
    for (const std::string& raw : words) {
        std::string word = copy_unquoted(raw);
        std::unique_ptr<DebugEntry> entry =
            new_entry(word == "all" ? debug_iplot_all : debug_iplot_vector, nullptr);
        if (word != "all") entry->name1 = word;
        // New parts go in front. If the next number is 1, "iplot a b" makes a with number 1, then
        // b with number 2 and a on its also chain. The head's number, here 2, is the one com_sttus
        // shows and com_delete looks for.
        entry->also = std::move(chain);
        chain = std::move(entry);
    }
    if (chain) append(std::move(chain));
}

void com_stop(const WordList& raw_words) {
    WordList words;
    for (const std::string& raw : raw_words)
        words.push_back(copy_unquoted(raw));
    std::unique_ptr<DebugEntry> chain;
    std::unique_ptr<DebugEntry>* tail = &chain;
    auto syntax_error = [] {
        std::fprintf(error_stream, "Syntax error parsing breakpoint specification.\n");
    };
    std::size_t i = 0;
    while (i < words.size()) {
        auto condition = std::make_unique<DebugEntry>();
        // Read without counting up, because all conditions of one stop share the number. It is
        // used up only after the whole line has parsed, so a syntax error leaves both the
        // numbering and the list as they were.
        condition->number = debug_next_number;
        // The length is tested before the words are read. "after 10 when v(1) > 4" takes two words
        // and then four, so i goes 0, 2, 6 and ends at the size.
        if (words[i] == "after" && i + 1 < words.size() && all_digits(words[i + 1])) {
            condition->kind = debug_stop_after;
            condition->iteration = std::atoi(words[i + 1].c_str());
            i += 2;
        } else if (words[i] == "when" && i + 3 < words.size() + 0 &&
                   op_from_word(words[i + 2]) != 0) {
            condition->kind = debug_stop_when;
            when_operand(words[i + 1], &condition->name1, &condition->value1);
            condition->op = op_from_word(words[i + 2]);
            when_operand(words[i + 3], &condition->name2, &condition->value2);
            i += 4;
        } else {
            syntax_error();
            return;
        }
        *tail = std::move(condition);
        // Later conditions are hung on at the end, which keeps the typed order.
        tail = &(*tail)->also;
    }
    if (!chain) {
        syntax_error();
        return;
    }
    append(std::move(chain));
    cp_addkword(class_breakpoints, std::to_string(debug_next_number));
    ++debug_next_number;
}

void com_sttus(const WordList&) {
    for (const DebugEntry* entry = debug_list.get(); entry; entry = entry->next.get()) {
        const char* name = entry->name1 ? entry->name1->c_str() : "";
        switch (entry->kind) {
        case debug_trace_vector:
            std::fprintf(output_stream, "%-4d trace %s", entry->number, name);
            break;
        case debug_trace_all:
            std::fprintf(output_stream, "%-4d trace all", entry->number);
            break;
        case debug_stop_after:
        case debug_stop_when:
            std::fprintf(output_stream, "%-4d stop", entry->number);
            printcond(*entry, output_stream);
            break;
        case debug_iplot_vector:
        case debug_iplot_finished:
            std::fprintf(output_stream,
                         entry->kind == debug_iplot_vector ? "%-4d iplot %s"
                                                           : "%-4d exiting iplot %s",
                         entry->number, name);
            for (const DebugEntry* other = entry->also.get(); other; other = other->also.get())
                std::fprintf(output_stream, " %s", other->name1 ? other->name1->c_str() : "all");
            break;
        case debug_iplot_all:
            std::fprintf(output_stream, "%-4d iplot all", entry->number);
            break;
        case debug_save:
            std::fprintf(output_stream, "%-4d save %s", entry->number, name);
            break;
        case debug_save_all:
            std::fprintf(output_stream, "%-4d save all", entry->number);
            break;
        default:
            std::fprintf(error_stream, "com_sttus: Internal Error: bad db %d\n", entry->kind);
            continue;
        }
        std::fputc('\n', output_stream);
    }
}

// Walks the also chain and starts each piece with a blank, so the text can follow the caller's
// prefix directly: " after 10 when v(1) > 4".
void printcond(const DebugEntry& entry, std::FILE* stream) {
    for (const DebugEntry* condition = &entry; condition; condition = condition->also.get()) {
        if (condition->kind == debug_stop_after) {
            std::fprintf(stream, " after %ld", static_cast<long>(condition->iteration));
            continue;
        }
        if (condition->name1)
            std::fprintf(stream, " when %s", condition->name1->c_str());
        else
            std::fprintf(stream, " when %lg", condition->value1);
        const char* op = op_text(condition->op);
        if (op)
            std::fputs(op, stream);
        else
            std::fprintf(error_stream, "printcond: Internal Error: bad cond %d", condition->op);
        if (condition->name2)
            std::fprintf(stream, " %s", condition->name2->c_str());
        else
            std::fprintf(stream, " %lg", condition->value2);
    }
}

void com_delete(const WordList& words) {
    if (words.empty()) {
        if (!debug_list) std::fprintf(error_stream, "Error: no debugs in effect\n");
        return;
    }
    if (copy_unquoted(words.front()) == "all") {
        debug_list.reset();
        return;
    }
    for (const std::string& raw : words) {
        std::string word = copy_unquoted(raw);
        if (!all_digits(word)) {
            std::fprintf(error_stream, "Error: %s isn't a number.\n", word.c_str());
            continue;
        }
        int number = std::atoi(word.c_str());
        for (std::unique_ptr<DebugEntry>* link = &debug_list; *link; link = &(*link)->next) {
            if ((*link)->number != number) continue;
            // Taking the entry out before joining the rest means that just this entry and its also
            // chain are freed. The search ends here, since *link now holds the following entry or
            // nothing.
            std::unique_ptr<DebugEntry> removed = std::move(*link);
            *link = std::move(removed->next);
            keyword_remove(class_breakpoints, word);
            break;
        }
    }
}

void com_step(const WordList& words) {
    // Both counters must be set before the run resumes, because ft_bpcheck counts down during it.
    // With "step 3" the third checked point stops the run; a count of 0, which atoi also gives for
    // a word without a leading number, sets no limit.
    step_count = words.empty() ? 1 : std::atoi(words.front().c_str());
    steps_remaining = step_count;
    if (resume_command) resume_command(WordList{});
}

int save_list_add(const char* analysis, const WordList& words) {
    for (const std::string& raw : words) {
        std::string word = copy_unquoted(raw);
        bool named = false;
        // The search covers entries added a moment ago, so a word repeated in the same call is
        // added once.
        for (const DebugEntry* entry = debug_list.get(); entry && !named; entry = entry->next.get())
            named = entry->name1 && *entry->name1 == word;
        if (named) continue;
        std::unique_ptr<DebugEntry> entry = new_entry(debug_save, analysis);
        entry->name1 = word;
        append(std::move(entry));
    }
    return 0;
}

std::vector<SavedVector> save_list_get() {
    std::vector<SavedVector> saved;
    for (const DebugEntry* entry = debug_list.get(); entry; entry = entry->next.get())
        if (entry->kind == debug_save)
            saved.push_back({entry->name1.value_or(std::string()), entry->analysis});
    return saved;
}

// Returns 0 when the run should stop and 1 when it may go on. A finished step stops it before the
// breakpoints are looked at, and is announced only if it was longer than one point.
int ft_bpcheck(PlotRecord* plot, int point) {
    if (steps_remaining > 0 && --steps_remaining == 0) {
        if (step_count > 1) std::fprintf(error_stream, "Stopped after %d steps.\n", step_count);
        return 0;
    }
    for (const DebugEntry* entry = debug_list.get(); entry; entry = entry->next.get()) {
        bool breakpoint = true;
        bool holds = true;
        // All conditions of a stop must hold, while one such entry is enough to end the run. "stop
        // after 10 when v(1) > 4" stops at point 10 if v(1) is above 4 there; at point 11 the
        // first condition fails and the second isn't evaluated.
        for (const DebugEntry* condition = entry; condition && holds;
             condition = condition->also.get()) {
            switch (condition->kind) {
            case debug_stop_after:
                // Tests for equality, so a resumed run isn't stopped again by the same entry at
                // later points.
                holds = point == condition->iteration;
                break;
            case debug_stop_when:
                holds = satisfied(*condition, plot);
                break;
            case debug_trace_vector:
            case debug_trace_all:
            case debug_iplot_vector:
            case debug_iplot_all:
            case debug_save:
            case debug_save_all:
            case debug_iplot_finished:
                breakpoint = false;
                break;
            default:
                std::fprintf(error_stream, "ft_bpcheck: Internal Error: bad db %d\n",
                             condition->kind);
                break;
            }
            if (!breakpoint) break;
        }
        if (breakpoint && holds) {
            std::fprintf(error_stream, "%-2d: condition met: stop ", entry->number);
            printcond(*entry, error_stream);
            std::fputc('\n', error_stream);
            return 0;
        }
    }
    return 1;
}

// A missing operand makes the condition false, so it can't stop the run. Comparisons have no
// tolerance: in doubles, 0.1 + 0.2 isn't equal to 0.3.
bool satisfied(const DebugEntry& condition, PlotRecord* plot) {
    std::optional<double> left = operand_value(condition.name1, condition.value1, plot);
    if (!left) return false;
    std::optional<double> right = operand_value(condition.name2, condition.value2, plot);
    if (!right) return false;
    switch (condition.op) {
    case op_eq:
        return *left == *right;
    case op_ne:
        return *left != *right;
    case op_gt:
        return *left > *right;
    case op_lt:
        return *left < *right;
    case op_ge:
        return *left >= *right;
    case op_le:
        return *left <= *right;
    default:
        std::fprintf(error_stream, "satisfied: Internal Error: bad cond %d\n", condition.op);
        return false;
    }
}

void trace_display(PlotRecord* plot) {
    // Called for every point a run writes, where the list mostly holds save entries alone.
    auto shown = [](const DebugEntry& entry) {
        return entry.kind == debug_trace_all || entry.kind == debug_trace_vector ||
               entry.kind == debug_iplot_vector || entry.kind == debug_iplot_all;
    };
    const DebugEntry* first_shown = debug_list.get();
    while (first_shown && !shown(*first_shown))
        first_shown = first_shown->next.get();
    if (!first_shown) return;
    PlotAccess* plots = plot_access();
    if (!plots || !plot) return;
    std::vector<std::string> marked;
    // Keeps a vector from being printed twice when "trace out" and "trace v(out)" both resolve to
    // out.
    auto mark = [&](const std::string& name) {
        for (const std::string& each : marked)
            if (each == name) return;
        marked.push_back(name);
    };
    for (DebugEntry* entry = debug_list.get(); entry; entry = entry->next.get()) {
        if (entry->kind == debug_trace_all) {
            for (const std::string& name : plots->vector_names(plot))
                mark(name);
        } else if (entry->kind == debug_trace_vector && entry->name1) {
            if (std::optional<std::string> name = traced_vector(*plots, plot, *entry->name1))
                mark(*name);
        } else if (entry->kind == debug_iplot_vector || entry->kind == debug_iplot_all) {
            std::vector<std::string> vectors;
            // Starts at the entry itself, so the head and its also parts go into one graph. A name
            // the plot lacks is left out.
            for (DebugEntry* each = entry; each; each = each->also.get()) {
                if (each->kind == debug_iplot_all) {
                    for (const std::string& name : plots->vector_names(plot))
                        vectors.push_back(name);
                } else if (each->name1) {
                    if (std::optional<std::string> name = traced_vector(*plots, plot, *each->name1))
                        vectors.push_back(*name);
                }
            }
            // The number handed back is stored in the entry and passed in again at the next point;
            // a 0 leaves the stored one unchanged.
            if (int graph = plots->incremental_plot(plot, vectors, entry->graph))
                entry->graph = graph;
        }
    }
    if (marked.empty()) return;

    const std::string scale = plots->scale_name(plot);
    std::fprintf(output_stream, "\tExecution trace (remove with the \"delete\" command)\n");
    if (!scale.empty()) print_trace_line(*plots, plot, scale);
    // Walks the plot's vectors rather than marked, so the lines follow the plot's order and not
    // that of the trace entries. The scale is skipped because it was printed first, traced or not.
    for (const std::string& name : plots->vector_names(plot)) {
        if (name == scale) continue;
        for (const std::string& each : marked)
            if (each == name) print_trace_line(*plots, plot, name);
    }
}

std::string trace_value_text(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "    % .5g", value);
    std::string text(buffer);
    std::size_t point = text.find('.');
    // The four blanks in the format leave room for this cut, which puts the decimal point at index
    // 4: 3.14159 becomes 3.1416 after three blanks, and 123.45 gets one blank.
    if (point != std::string::npos) return text.substr(point >= 4 ? point - 4 : 0);
    // A short number without a point keeps its last four characters, so the 5 of a plain 5 stands
    // at index 3, just left of the point column. Longer ones such as 12345 lose only the four
    // added blanks.
    if (text.size() < 9) return text.substr(text.size() - 4);
    return text.substr(4);
}

// Unlike "delete all", this also restarts the numbering and drops a pending step.
void debug_list_clear() {
    debug_list.reset();
    debug_next_number = 1;
    steps_remaining = 0;
    step_count = 0;
}
