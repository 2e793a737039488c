/*
 * Prints tables of a circuit's instances or models with their parameter values, and changes one
 * parameter from a typed assignment. show_listing splits its words into groups; group_list
 * collects the admitted elements of each device type, cuts them into tables that fit the line
 * width, and has parameters_print turn the values into fixed-width cells. A leading "-v" takes a
 * separate path through show_verbose and the paged output. alter_apply finds its target in the
 * shape of the parsed trees, evaluates the right-hand side and only then writes to the circuit.
 * Both halves work on the global current_circuit.
 */
#include "simulator/frontend/device_listings.h"

#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/core/sim_interface.h"
#include "simulator/input/deck_reader.h"
#include "simulator/input/include_files.h"
#include "simulator/output/expression_eval.h"
#include "simulator/output/expression_parser.h"
#include "simulator/shell/bridge.h"
#include "simulator/shell/lexer.h"
#include "simulator/shell/paged_output.h"
#include "simulator/shell/shell_variables.h"
#include "simulator/util/utilities.h"

namespace {

constexpr int default_width = 80;
// The width reckoned for one column when the line is divided up. Number and string cells take ten
// characters, a blank and nine more; node and instance cells take eleven.
constexpr int field_width = 11;

// Refers to what ft_sim points to, or to sim_interface while ft_sim is null, so callers have a
// record to read either way.
const SimInterface& simulator() {
    return ft_sim ? *ft_sim : sim_interface;
}

// The parameter counts in a device table are pointers and may be null, which reads as no
// parameters.
int count_of(const int* count) {
    return count ? *count : 0;
}

// Null for a type number past the table as well as for an empty slot, so the result is tested
// before use. Only the upper bound is checked; the type must not be negative.
const DeviceTable* device_table(int type) {
    const SimInterface& sim = simulator();
    return type < sim.device_count ? sim.device_array[type] : nullptr;
}

bool has_model_params(const DeviceTable& device) {
    return device.model_params && count_of(device.model_param_count) > 0;
}

// One field is given up for the labels at the left: a width of 80 gives 80 / 11 = 7 fields and so
// 6 elements side by side. The result is at least 1, however narrow the line, because group_list
// advances by it and would not end with 0.
int column_count() {
    int width = default_width;
    // The default is put back so that nothing depends on what a failed cp_getvar leaves in width.
    if (!cp_getvar("width", &width)) width = default_width;
    return std::max(width / field_width - 1, 1);
}

// An empty prefix fits any text. The casts are needed because tolower is undefined for negative
// char values.
bool prefix_nocase(std::string_view prefix, std::string_view text) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(prefix[i])) !=
            std::tolower(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

// One element pattern against an instance (null for a model alone) and its model's name.
bool pattern_match(std::string_view pattern, const char* instance, const char* model) {
    // A model alone has an empty name here, so a pattern that begins with a device letter cannot
    // admit it, while one that begins with "#" or ":" still can.
    std::string_view name = instance ? instance : "";
    // The first character is compared exactly, with case, and then dropped on both sides: pattern
    // "r1" against instance "r1" goes on as "1" against "1".
    if (!pattern.empty() && pattern.front() != ':' && pattern.front() != '#') {
        if (name.empty() || name.front() != pattern.front()) return false;
        pattern.remove_prefix(1);
    }
    if (!name.empty()) name.remove_prefix(1);
    // The last ":" or "#" divides the pattern, and an earlier ":" stays in the prefix: "rx1:#fast"
    // has by now lost its "r" and splits into the prefix "x1:" and the model name "fast".
    const std::size_t separator = pattern.find_last_of(":#");
    // Without a separator the rest must be equal in full or be absent: "r" admits the instances
    // whose names begin with "r", but "r1" does not admit "r12".
    if (separator == std::string_view::npos) return pattern.empty() || pattern == name;
    std::string_view prefix = pattern.substr(0, separator);
    const char kind = pattern[separator];
    const std::string_view after = pattern.substr(separator + 1);
    const bool any_name = kind == ':' && !prefix.empty() && prefix.back() == ':';
    if (any_name) prefix.remove_suffix(1);
    if (prefix.empty()) {
        // With no prefix, a name that has ":" as its second character is refused unless the
        // pattern had the doubled colon. So "r#fast" passes over an instance named "r:x1:1",
        // whatever its model.
        if (!any_name && !name.empty() && name.front() == ':') return false;
    } else {
        if (!prefix_nocase(prefix, name)) return false;
        name.remove_prefix(prefix.size());
    }
    // With nothing after the separator the prefix alone decides: "rx1:" admits names that start
    // with "rx1", and the "x1" may be in either case.
    if (after.empty()) return true;
    if (kind == ':') return after == name;
    // The "#" form compares the model's name exactly, with case; a null model name does not fit.
    return model && after == model;
}

// The element patterns of one group and the device types they admit.
struct Selection {
    WordList patterns;
    bool all_types = false;     // "all" or "++"
    bool default_types = false; // "+", or no patterns at all
};

bool selected(const Selection& selection, const DeviceTable& device, const char* instance,
              const char* model) {
    // The tests are alternatives, so "+" together with patterns widens the choice and never
    // narrows it. Bit 0 of the device flags marks the types that belong to the default listing.
    if (selection.all_types) return true;
    if (selection.default_types && (device.flags & 1)) return true;
    for (const std::string& pattern : selection.patterns)
        if (pattern_match(pattern, instance, model)) return true;
    return false;
}

// The parameters shown of one group.
struct ParameterChoice {
    int mode = 0; // 1 the default parameters, 2 all including secondary ones
    WordList names;
};

// Both pointers refer into the circuit and own nothing, so a list of elements must not outlive the
// circuit.
struct Element {
    ModelHeader* model;
    InstanceHeader* instance; // null in the model listing
};

// The printed cells of one parameter value, one per row.
std::vector<std::string> value_cells(const ParamEntry& entry, const ParamValue& value) {
    char cell[64];
    std::vector<std::string> cells;
    // Appends the cells of one scalar. A complex number gives two, the real part above the
    // imaginary part, so even a value that is not a vector may need more than one row.
    auto scalar = [&](int kind, int integer, double real, ComplexValue complex, const char* text) {
        switch (kind) {
        case param_flag:
        case param_integer:
            std::snprintf(cell, sizeof cell, " % 9d", integer);
            cells.emplace_back(cell);
            break;
        case param_real:
            std::snprintf(cell, sizeof cell, " % 9.3g", real);
            cells.emplace_back(cell);
            break;
        case param_complex:
            std::snprintf(cell, sizeof cell, " % 9.3g", complex.real);
            cells.emplace_back(cell);
            std::snprintf(cell, sizeof cell, " % 9.3g", complex.imag);
            cells.emplace_back(cell);
            break;
        case param_string:
            // The precision cuts the text to nine characters, so a long string cannot shift the
            // columns after it; a null pointer prints as blanks.
            std::snprintf(cell, sizeof cell, " %9.9s", text ? text : "");
            cells.emplace_back(cell);
            break;
        case param_node:
        case param_instance:
            std::snprintf(cell, sizeof cell, " %9.9s ", text ? text : "");
            cells.emplace_back(cell);
            break;
        default:
            // A kind without a case still fills ten characters, which keeps the columns in line.
            cells.emplace_back(" ******** ");
            break;
        }
    };
    const int kind = entry.type & param_kind_mask;
    if (entry.type & param_vector) {
        // The elements of a vector go one under another. A count of 0 leaves the list empty, which
        // parameter_rows shows as "-".
        const ParamVector& vector = value.vector;
        for (int i = 0; i < vector.count; ++i) {
            switch (kind) {
            case param_flag:
            case param_integer:
                scalar(kind, vector.integers[i], 0.0, {}, nullptr);
                break;
            case param_real:
                scalar(kind, 0, vector.reals[i], {}, nullptr);
                break;
            case param_complex:
                scalar(kind, 0, 0.0, vector.complexes[i], nullptr);
                break;
            case param_string:
                scalar(kind, 0, 0.0, {}, vector.strings[i]);
                break;
            case param_node:
                scalar(kind, 0, 0.0, {}, vector.nodes[i] ? vector.nodes[i]->name : nullptr);
                break;
            default:
                // Instance references end up here and give blank cells, since no text is passed
                // on; kinds that scalar has no case for give asterisks.
                scalar(kind, 0, 0.0, {}, nullptr);
                break;
            }
        }
        return cells;
    }
    const char* text = nullptr;
    // An instance reference carries the interned instance name, not the record.
    if (kind == param_string || kind == param_instance) text = value.string;
    if (kind == param_node && value.node) text = value.node->name;
    scalar(kind, value.integer, value.real, value.complex, text);
    return cells;
}

// One parameter's rows for the elements of a group; `label` heads the first row.
void parameter_rows(const char* label, const std::vector<std::vector<std::string>>& cells) {
    // Starting at 1 keeps the label's line even when none of the elements has a value.
    std::size_t rows = 1;
    for (const auto& element : cells)
        rows = std::max(rows, element.size());
    for (std::size_t row = 0; row < rows; ++row) {
        if (row == 0)
            std::fprintf(output_stream, "%10.10s", label);
        else
            std::fputs("          ", output_stream);
        for (const auto& element : cells) {
            // An element that has run out of cells gets a ten-character filler: a dash in the
            // first row, where it means no value at all, and blanks below. A real number beside a
            // complex one therefore has blanks in the second row.
            if (row < element.size())
                std::fputs(element[row].c_str(), output_stream);
            else
                std::fputs(row == 0 ? "         -" : "          ", output_stream);
        }
        std::fputc('\n', output_stream);
    }
}

// One parameter's row; in a listing of whole tables (`by_name` false) a value the device does
// not hold is shown as "-" without a message.
void parameter_values(const ParamEntry& entry, const std::vector<Element>& elements,
                      CircuitRecord* circuit, bool models, bool by_name) {
    std::vector<std::vector<std::string>> cells;
    for (const Element& element : elements) {
        // A null result becomes an empty cell list instead of being left out, so the element keeps
        // its column.
        const ParamValue* value = if_getparam(&entry, models ? nullptr : element.instance,
                                              element.model, circuit, 0, !by_name);
        cells.push_back(value ? value_cells(entry, *value) : std::vector<std::string>{});
    }
    parameter_rows(entry.keyword, cells);
}

// Fills the row of a parameter that is shown for none of the elements. The cell has to be ten
// characters wide to stay in step with the names row.
void same_cell_row(const std::string& name, std::size_t count, const char* cell) {
    std::fprintf(output_stream, "%10.10s", name.c_str());
    for (std::size_t i = 0; i < count; ++i)
        std::fputs(cell, output_stream);
    std::fputc('\n', output_stream);
}

void parameters_print(const DeviceTable& device, const std::vector<Element>& elements,
                      const ParameterChoice& choice, CircuitRecord* circuit, bool models) {
    const ParamEntry* table = models ? device.model_params : device.instance_params;
    const int count = count_of(models ? device.model_param_count : device.instance_param_count);
    // While the circuit's old right-hand side is empty, only parameters that can also be set are
    // read; those that can only be asked for count as not available yet.
    const bool set_up = !circuit->rhs_old.empty();
    // Mode 0 turns into the default listing only when no name was given either. With names alone
    // it stays 0, so ": w" prints the row of w without the default table.
    const int mode = choice.mode == 0 && choice.names.empty() ? 1 : choice.mode;
    if (mode > 0)
        for (int i = 0; i < count; ++i) {
            const ParamEntry& entry = table[i];
            // Entries that cannot be asked for and alias entries are passed over here. The search
            // by name below tests only for param_ask, so an alias can still be requested by its
            // own keyword.
            if (!(entry.type & param_ask) || (entry.type & param_alias)) continue;
            if (!set_up && !(entry.type & param_set)) continue;
            // Secondary parameters appear only after "all", which sets mode 2.
            if ((entry.type & param_redundant) && mode != 2) continue;
            parameter_values(entry, elements, circuit, models, false);
        }
    // Named parameters come after the table rows and are not compared with them, so one may be
    // printed twice. The first askable entry whose keyword fits, in either case, is taken. An
    // unknown name gives a row of question marks, and a value that is not available before set-up
    // a row of dashes.
    for (const std::string& name : choice.names) {
        const ParamEntry* found = nullptr;
        for (int i = 0; i < count && !found; ++i)
            if ((table[i].type & param_ask) && str_eq_nocase(table[i].keyword, name.c_str()))
                found = &table[i];
        if (!found)
            same_cell_row(name, elements.size(), " ?????????");
        else if ((found->type & param_set) || set_up)
            parameter_values(*found, elements, circuit, models, true);
        else
            same_cell_row(name, elements.size(), " ---------");
    }
}

void names_row(const char* head, const std::vector<Element>& elements, bool model_names) {
    std::fputs(head, output_stream);
    for (const Element& element : elements) {
        const char* name = model_names ? (element.model ? element.model->name : nullptr)
                                       : (element.instance ? element.instance->name : nullptr);
        if (name)
            std::fprintf(output_stream, " %9.9s", name);
        else
            std::fputs(" <\?\?\?\?\?\?\?>", output_stream);
    }
    std::fputc('\n', output_stream);
}

// The elements of one device type that the selection admits.
std::vector<Element> elements_of(CircuitRecord* circuit, int type, const DeviceTable& device,
                                 const Selection& selection, bool models) {
    std::vector<Element> elements;
    for (ModelHeader* model = circuit->models[type]; model; model = model->next) {
        // Only a model without instances is tested by itself. One with instances is judged through
        // them, so in the model listing the pattern "r1" finds the model that r1 uses.
        bool model_selected =
            models && !model->instances && selected(selection, device, nullptr, model->name);
        for (InstanceHeader* instance = model->instances; instance; instance = instance->next) {
            if (!selected(selection, device, instance->name, model->name)) continue;
            if (!models) elements.push_back({model, instance});
            model_selected = true;
        }
        // Appended after the instance loop, so a model is listed once however many of its
        // instances were admitted.
        if (models && model_selected) elements.push_back({model, nullptr});
    }
    return elements;
}

// Shared by the groups of one command, so the closing message appears only when no group printed a
// table. matched without printed means that elements were admitted, but only of device types
// without model parameters.
struct ListingCounts {
    bool matched = false;
    bool printed = false;
};

void group_list(const Selection& selection, const ParameterChoice& choice, ShowMode mode,
                ListingCounts& counts) {
    CircuitRecord* circuit = current_circuit->circuit;
    const bool models = mode == show_models;
    const std::size_t columns = static_cast<std::size_t>(column_count());
    const SimInterface& sim = simulator();
    // The type number indexes both the device array and the circuit's model lists, so the loop
    // stops at the smaller of the two limits.
    for (int type = 0; type < sim.device_count && type < device_type_count; ++type) {
        const DeviceTable* device = device_table(type);
        if (!device) continue;
        const std::vector<Element> elements =
            elements_of(circuit, type, *device, selection, models);
        if (elements.empty()) continue;
        counts.matched = true;
        if (models && !has_model_params(*device)) continue;
        counts.printed = true;
        // With 6 columns, 14 elements come out as tables of 6, 6 and 2, each with its own heading
        // and full set of parameter rows. The end is clamped so that the last slice does not run
        // past the list.
        for (std::size_t start = 0; start < elements.size(); start += columns) {
            const std::vector<Element> group(
                elements.begin() + static_cast<std::ptrdiff_t>(start),
                elements.begin() +
                    static_cast<std::ptrdiff_t>(std::min(start + columns, elements.size())));
            if (models) {
                std::fprintf(output_stream, " %s models (%s)\n", device->name, device->description);
                names_row(" model    ", group, true);
            } else {
                std::fprintf(output_stream, " %s: %s\n", device->name, device->description);
                names_row(" device   ", group, false);
                if (has_model_params(*device)) names_row(" model    ", group, true);
            }
            parameters_print(*device, group, choice, circuit, models);
            std::fputc('\n', output_stream);
        }
    }
}

} // namespace

void com_show(const WordList& words) {
    show_listing(words, show_instances);
}

void com_showmod(const WordList& words) {
    show_listing(words, show_models);
}

void show_listing(const WordList& words, ShowMode mode) {
    // Both pointers are tested here because group_list follows them without testing again.
    if (!current_circuit || !current_circuit->circuit) {
        std::fprintf(error_stream, "Error: no circuit loaded\n");
        return;
    }
    // "-v" counts only as the first word; anywhere else it is taken as a pattern or a parameter
    // name.
    if (!words.empty() && words.front() == "-v") {
        show_verbose(WordList(words.begin() + 1, words.end()));
        return;
    }
    ListingCounts counts;
    std::size_t next = 0;
    // Each pass reads one group, up to ";" or ",". For "r1 : resistance ; + : all" the first group
    // shows one parameter of r1, the second the full parameter table of the default types. A
    // separator as the last word starts one more group, an empty one, which lists the default
    // types.
    for (;;) {
        Selection selection;
        ParameterChoice choice;
        bool parameters = false;
        for (; next < words.size() && words[next] != ";" && words[next] != ","; ++next) {
            const std::string& word = words[next];
            // From here to the end of the group "all" and "+" choose parameters; before the colon
            // the same words choose device types.
            if (word == ":") {
                parameters = true;
            } else if (word == "all" || word == "++") {
                if (parameters)
                    choice.mode = 2;
                else
                    selection.all_types = true;
            } else if (word == "+") {
                if (parameters)
                    choice.mode = std::max(choice.mode, 1);
                else
                    selection.default_types = true;
            } else {
                (parameters ? choice.names : selection.patterns).push_back(word);
            }
        }
        // A group without patterns falls back to the default types. After "all" this changes
        // nothing, because selected tests all_types first.
        if (selection.patterns.empty()) selection.default_types = true;
        group_list(selection, choice, mode, counts);
        if (next >= words.size()) break;
        ++next;
    }
    if (counts.printed) return;
    std::fputs(counts.matched ? "No matching models\n" : "No matching instances or models\n",
               output_stream);
}

// A plain word comes back even when no such device exists, so the caller learns that only when it
// asks for parameters. Wildcards are matched with case, and FNM_NOESCAPE makes a backslash an
// ordinary character. An empty list means that there is no circuit or no match.
WordList device_names_expand(const std::string& word) {
    const bool all = word == "all";
    const bool pattern = word.find_first_of("*[?") != std::string::npos;
    if (!all && !pattern) return WordList{word};
    WordList names;
    if (!current_circuit || !current_circuit->circuit) return names;
    for (ModelHeader* models : current_circuit->circuit->models)
        for (ModelHeader* model = models; model; model = model->next)
            for (InstanceHeader* instance = model->instances; instance; instance = instance->next)
                if (instance->name &&
                    (all || fnmatch(word.c_str(), instance->name, FNM_NOESCAPE) == 0))
                    names.emplace_back(instance->name);
    wordlist_sort(names);
    return names;
}

void show_verbose(const WordList& words) {
    const auto colon = std::find(words.begin(), words.end(), ":");
    WordList parameters;
    if (colon != words.end()) parameters.assign(colon + 1, words.end());
    if (parameters.empty()) parameters.push_back("all");
    WordList elements;
    for (auto word = words.begin(); word != colon; ++word) {
        // Works on a copy, because normalize_card_line changes the string it is given.
        std::string cleaned = *word;
        normalize_card_line(cleaned);
        WordList expanded = device_names_expand(cleaned);
        elements.insert(elements.end(), expanded.begin(), expanded.end());
    }
    // With no words before ":" every device is listed. The test looks at the words and not at
    // elements, so that a pattern which matched nothing does not turn into a listing of
    // everything.
    if (words.begin() == colon) elements = device_names_expand("all");
    paged_output_start();
    for (const std::string& element : elements) {
        paged_printf("%s:\n", element.c_str());
        for (const std::string& parameter : parameters) {
            std::optional<std::vector<VariableRecord>> values =
                spif_getparam(current_circuit, element, parameter.c_str(), 0, false);
            // An absent or empty answer is asked for once more with the last argument true. A
            // parameter that is still absent is passed over, and the listing goes on with the next
            // one.
            if (!values || values->empty())
                values = spif_getparam(current_circuit, element, parameter.c_str(), 0, true);
            if (!values) continue;
            for (const VariableRecord& variable : *values) {
                paged_printf("\t%s =", variable.name.c_str());
                if (std::optional<WordList> value = cp_varwl(variable))
                    for (const std::string& text : *value)
                        paged_printf(" %s", text.c_str());
                paged_puts("\n");
            }
        }
    }
}

// "all" stands before any ":", so it selects the device types and leaves the parameters at the
// default set. Each of the two calls prints its own message when it has nothing to show.
void show_all() {
    show_listing(WordList{"all"}, show_models);
    show_listing(WordList{"all"}, show_instances);
}

namespace {

// What alter changes: an element, its parameter (none for the principal one) and the value's
// tree (inside the parsed expressions).
struct AlterTarget {
    std::string element;
    std::optional<std::string> parameter;
    // Not owned: the tree belongs to the expressions parsed in alter_apply and must not be used
    // after they are gone.
    ParseNode* value = nullptr;
};

// The element name up to its first character below "!".
std::string element_cut(const std::string& name) {
    // The cast keeps bytes above 127 in the name where char is signed; without it they would
    // compare below "!" and end the name. "m1 x" gives "m1".
    std::size_t end = 0;
    while (end < name.size() && static_cast<unsigned char>(name[end]) >= '!')
        ++end;
    return name.substr(0, end);
}

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // Blank text returns early, because npos as a start position would make substr throw.
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// A leaf whose source text is a name, not a number.
bool names_something(const ParseNode* node, const std::string& text) {
    if (!node || !node->value || node->function || node->op || text.empty()) return false;
    // Text counts as a number only when numparse reads it through to its end; with anything left
    // over it is taken as a name.
    const char* cursor = text.c_str();
    const std::optional<double> number = numparse(&cursor);
    return !number || *cursor != '\0';
}

// "name = value" with a plain name on the left: that name's text and the value's tree.
std::optional<std::pair<std::string, ParseNode*>> assignment_of(ParseNode* root) {
    if (!root || !root->op || root->op->id != tok_eq || !root->name) return std::nullopt;
    // The node's text is cut before its first "=", so "w = 2u" gives "w". The tree returned with
    // it still belongs to root.
    const std::string left = trimmed(std::string_view(*root->name).substr(0, root->name->find('=')));
    if (!names_something(root->left.get(), left)) return std::nullopt;
    return std::pair{left, root->right.get()};
}

// The shapes alter takes: "element parameter = value", "@element[parameter] = value" and
// "element = value".
std::optional<AlterTarget> alter_target(ParseNode* trees) {
    if (!trees) return std::nullopt;
    AlterTarget target;
    // Two trees: "m1 w = 2u" is the leaf m1 followed by an assignment, which gives the element
    // "m1" and the parameter "w". A third tree is refused.
    if (trees->next && trees->name && names_something(trees, trimmed(*trees->name))) {
        if (trees->next->next) return std::nullopt;
        auto assignment = assignment_of(trees->next.get());
        if (!assignment) return std::nullopt;
        target.element = element_cut(trimmed(*trees->name));
        target.parameter = assignment->first;
        target.value = assignment->second;
        return target;
    }
    if (trees->next) return std::nullopt;
    auto assignment = assignment_of(trees);
    if (!assignment) return std::nullopt;
    const std::string& name = assignment->first;
    target.value = assignment->second;
    // front is valid here, because names_something rejects empty text and so assignment_of never
    // returns an empty name.
    if (name.front() == '@') {
        const std::size_t open = name.find('[');
        const std::size_t close = name.rfind(']');
        // At least one character must stand between "@" and "[", and one between the brackets. In
        // "@m1[w]" open is 3 and close is 5, so the element is the 2 characters from position 1
        // and the parameter the 1 character from position 4.
        if (open == std::string::npos || close == std::string::npos || close < open + 2 || open < 2)
            return std::nullopt;
        target.element = name.substr(1, open - 1);
        target.parameter = name.substr(open + 1, close - open - 1);
        return target;
    }
    // The parameter stays unset, which alter_apply hands on as a null name.
    target.element = element_cut(name);
    return target;
}

// The values of the right-hand side, evaluated (the real part of each element); none after the
// evaluator's message.
std::optional<std::vector<double>> alter_values(ParseNode* value) {
    // No result and an empty result differ: alter_apply stays silent on the first, but reports the
    // second itself as a right-hand side of zero length.
    if (!checkvalid(value)) return std::nullopt;
    const VectorRecord* result = ft_evaluate(value);
    if (!result) return std::nullopt;
    std::vector<double> values;
    for (int i = 0; i < result->length; ++i)
        values.push_back(result->is_real() ? result->real_data[static_cast<std::size_t>(i)]
                                           : result->complex_data[static_cast<std::size_t>(i)].real);
    return values;
}

} // namespace

void com_alter(const WordList& words) {
    if (words.empty()) {
        std::fputs("usage: alter dev param = expression\n", error_stream);
        std::fputs("  or   alter @dev[param] = expression\n", error_stream);
        std::fputs("  or   alter dev = expression\n", error_stream);
        return;
    }
    alter_apply(words);
}

void alter_apply(const WordList& words) {
    if (!current_circuit) {
        std::fprintf(error_stream, "Error: no circuit loaded\n");
        return;
    }
    const std::string text = wordlist_join(words);
    ParseTree trees = parse_expression_list(words, false);
    std::optional<AlterTarget> target = alter_target(trees.get());
    if (!target || target->element.empty()) {
        std::fprintf(error_stream, "alter: don't understand \"%s\"\n", text.c_str());
        return;
    }
    // The value is worked out in full before if_setparam is called, so an expression that fails
    // leaves the parameter as it was.
    std::optional<std::vector<double>> values = alter_values(target->value);
    if (!values) return;
    if (values->empty()) {
        std::fprintf(error_stream, "alter: RHS has zero length\n");
        return;
    }
    if_setparam(current_circuit, target->element,
                target->parameter ? target->parameter->c_str() : nullptr, *values);
}
