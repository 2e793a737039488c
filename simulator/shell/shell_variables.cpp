/*
 * Keeps the shell's variables and replaces "$" references in command words by their values.
 * cp_vset and cp_remvar first update the globals that mirror a few names, then ask cp_usrset where
 * the variable belongs: in variable_list, among the current circuit's options, or nowhere here.
 * com_set turns its words into records through parse_set_form, which tells numbers from text with
 * numparse. substitute_variables finds each reference and evaluate_variable resolves it, looking
 * in variable_list first, then at the front end and last in the environment. Lookups return
 * iterators into variable_list, so they must not be held across a change to it.
 */
#include "simulator/shell/shell_variables.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "simulator/shell/lexer.h"
#include "simulator/shell/variables.h"
#include "simulator/util/utilities.h"

// Names are unique as long as changes go through cp_vset, which replaces an entry of the same name
// in place and puts a new name in front.
std::vector<VariableRecord> variable_list;
int history_limit = 1000;

namespace {

std::string unquoted_name(std::string_view name) {
    return copy_unquoted(name);
}

std::vector<VariableRecord>::iterator find_variable(std::string_view name) {
    return std::find_if(variable_list.begin(), variable_list.end(),
                        [&](const VariableRecord& v) { return v.name == name; });
}

std::string format_int(int value) {
    return std::to_string(value);
}

std::string format_printf(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::vector<VariableRecord>* current_option_vars() {
    return current_circuit ? &circuit_option_vars(*current_circuit) : nullptr;
}

// The ordinary entry of the same name is erased first, because lookups search variable_list before
// the front end and would go on finding the old value. Without a circuit there is no list to store
// in.
void store_simvar(VariableRecord variable) {
    auto existing = find_variable(variable.name);
    if (existing != variable_list.end()) variable_list.erase(existing);
    std::vector<VariableRecord>* options = current_option_vars();
    if (!options) return;
    auto found = std::find_if(options->begin(), options->end(),
                              [&](const VariableRecord& v) { return v.name == variable.name; });
    if (found != options->end())
        *found = std::move(variable);
    else
        options->insert(options->begin(), std::move(variable));
}

// The value words of a variable, "true" or "false" for a boolean.
void append_value_words(const VariableRecord& variable, WordList& words) {
    switch (variable.type) {
    case var_bool:
        words.push_back(variable.boolean ? "true" : "false");
        break;
    case var_int:
        words.push_back(format_int(variable.integer));
        break;
    case var_real:
        // Six significant digits: 1234567 becomes 1.23457E+06.
        words.push_back(format_printf("%G", variable.real));
        break;
    case var_string:
        words.push_back(copy_unquoted(variable.string));
        break;
    case var_list:
        for (const VariableRecord& element : variable.list)
            append_value_words(element, words);
        break;
    }
}

// Numbers are stored as reals, also whole ones, and scale letters count: "2k" becomes 2000. This
// is why the integer lookup below must accept reals.
VariableRecord value_variable(const std::string& name, const std::string& text) {
    std::optional<double> number = numparse(text);
    if (number) return VariableRecord::of_real(name, *number);
    return VariableRecord::of_string(name, text);
}

// The range of a "$name[range]" reference: 1-based low and high words.
WordList apply_range(const WordList& words, std::string_view range) {
    // For "$x[2-3]" the text is "2-3]": low 2 and high 3 are passed on as the 0-based positions 1
    // and 2. "2-" runs to the last word, and "2" alone selects one word.
    std::string text(range);
    const char* s = text.c_str();
    int low = scan_decimal(s);
    while (std::isdigit(static_cast<unsigned char>(*s)))
        ++s;
    int high = low;
    if (*s == '-') {
        ++s;
        high = std::isdigit(static_cast<unsigned char>(*s)) ? scan_decimal(s)
                                                            : static_cast<int>(words.size());
    }
    return wordlist_range(words, low - 1, high - 1);
}

// Brackets, parentheses and "-" belong to a reference, so "$x[2-3]" is taken whole; a "/" or ","
// ends it. Bytes from 0x80 up count as name characters.
bool is_name_char(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || byte >= 0x80 || std::strchr("$-_<#?@.()[]&", c);
}

std::optional<VariableRecord> lookup_any(const std::string& name) {
    auto found = find_variable(name);
    if (found != variable_list.end()) return *found;
    return frontend_var_lookup(name);
}

} // namespace

VariableRecord VariableRecord::of_bool(std::string name, bool value) {
    VariableRecord v;
    v.type = var_bool;
    v.name = std::move(name);
    v.boolean = value;
    return v;
}

VariableRecord VariableRecord::of_int(std::string name, int value) {
    VariableRecord v;
    v.type = var_int;
    v.name = std::move(name);
    v.integer = value;
    return v;
}

VariableRecord VariableRecord::of_real(std::string name, double value) {
    VariableRecord v;
    v.type = var_real;
    v.name = std::move(name);
    v.real = value;
    return v;
}

VariableRecord VariableRecord::of_string(std::string name, std::string value) {
    VariableRecord v;
    v.type = var_string;
    v.name = std::move(name);
    v.string = std::move(value);
    return v;
}

VariableRecord VariableRecord::of_list(std::string name, std::vector<VariableRecord> elements) {
    VariableRecord v;
    v.type = var_list;
    v.name = std::move(name);
    v.list = std::move(elements);
    return v;
}

void cp_vset(VariableRecord variable) {
    variable.name = unquoted_name(variable.name);
    switch (variable.type) {
    case var_bool:
        // A false boolean means removal: this function stores booleans only as true, and absence
        // stands for false.
        if (!variable.boolean) {
            cp_remvar(variable.name);
            return;
        }
        break;
    case var_int:
    case var_real:
    case var_string:
    case var_list:
        break;
    default:
        std::fprintf(error_stream, "cp_vset: Internal Error: bad variable type %d.\n",
                     static_cast<int>(variable.type));
        return;
    }

    // "set history = 50" arrives from com_set as the real 50, so both number types are taken; 50.7
    // is cut to 50. The globals change before cp_usrset is asked.
    if (variable.name == "history" && (variable.type == var_int || variable.type == var_real))
        history_limit =
            variable.type == var_int ? variable.integer : static_cast<int>(variable.real);
    else if (variable.name == "prompt" && variable.type == var_string)
        prompt_text = variable.string;
    else if (variable.name == "ignoreeof")
        ignore_eof = true;
    else if (variable.name == "cpdebug") {
        debug_trace = true;
        std::fprintf(error_stream, "Warning: program not compiled with cshpar debug messages\n");
    }

    UserSetResult result = cp_usrset(true, variable);
    switch (result) {
    case us_ordinary: {
        // Looked up only now, after cp_usrset, so that the iterator cannot be stale if that call
        // changed the list.
        auto existing = find_variable(variable.name);
        if (existing != variable_list.end())
            *existing = std::move(variable);
        else
            variable_list.insert(variable_list.begin(), std::move(variable));
        break;
    }
    case us_read_only:
        std::fprintf(error_stream, "Error: %s is a read-only variable.\n", variable.name.c_str());
        break;
    case us_handled:
    case us_no_circuit:
        break;
    case us_simvar:
        store_simvar(std::move(variable));
        break;
    default:
        std::fprintf(error_stream, "cp_vset: Internal Error: bad US val %d\n",
                     static_cast<int>(result));
        break;
    }
}

void cp_remvar(std::string_view name_text) {
    // A copy, because the view may point into the record that is about to be erased.
    std::string name(name_text);
    auto found = find_variable(name);
    bool present = found != variable_list.end();
    // cp_usrset is given a record even for a name that is not in variable_list, such as a circuit
    // option, so an integer 0 stands in.
    VariableRecord variable = present ? *found : VariableRecord::of_int(name, 0);

    if (name == "prompt")
        prompt_text = std::string();
    else if (name == "cpdebug")
        debug_trace = false;
    else if (name == "ignoreeof")
        ignore_eof = false;

    UserSetResult result = cp_usrset(false, variable);
    switch (result) {
    case us_ordinary:
        if (present) variable_list.erase(find_variable(name));
        break;
    case us_read_only:
        std::fprintf(error_stream, "Error: %s is read-only.\n", name.c_str());
        break;
    case us_simvar:
        if (std::vector<VariableRecord>* options = current_option_vars()) {
            auto option = std::find_if(options->begin(), options->end(),
                                       [&](const VariableRecord& v) { return v.name == name; });
            if (option != options->end()) options->erase(option);
        }
        break;
    // Handled by cp_usrset itself, or an option without a circuit: nothing is recorded.
    case us_handled:
    case us_no_circuit:
        break;
    default:
        std::fprintf(error_stream, "cp_remvar: Internal Error: US val %d\n",
                     static_cast<int>(result));
        break;
    }
}

bool cp_getvar(std::string_view name, bool* result) {
    // Unlike the other forms, this one writes the result every time: false when the name is unset
    // or not a boolean. Return value and result are the same.
    auto found = find_variable(name);
    *result = found != variable_list.end() && found->type == var_bool;
    return *result;
}

// The result is left untouched when nothing fits, so callers may preset a default. A real is cut
// toward zero: 79.9 gives 79.
bool cp_getvar(std::string_view name, int* result) {
    auto found = find_variable(name);
    if (found == variable_list.end()) return false;
    if (found->type == var_int)
        *result = found->integer;
    else if (found->type == var_real)
        *result = static_cast<int>(found->real);
    else
        return false;
    return true;
}

bool cp_getvar(std::string_view name, double* result) {
    auto found = find_variable(name);
    if (found == variable_list.end()) return false;
    if (found->type == var_real)
        *result = found->real;
    else if (found->type == var_int)
        *result = found->integer;
    else
        return false;
    return true;
}

bool cp_getvar(std::string_view name, std::string* result) {
    auto found = find_variable(name);
    if (found == variable_list.end()) return false;
    if (found->type == var_string) {
        *result = copy_unquoted(found->string);
        strip_quote_marks(*result);
    } else if (found->type == var_int) {
        *result = format_int(found->integer);
    } else if (found->type == var_real) {
        *result = format_printf("%f", found->real);
    } else {
        return false;
    }
    return true;
}

// The pointer leads into variable_list and is valid only until the list or this variable changes.
const std::vector<VariableRecord>* cp_getvar_list(std::string_view name) {
    auto found = find_variable(name);
    if (found == variable_list.end() || found->type != var_list) return nullptr;
    return &found->list;
}

std::optional<WordList> cp_varwl(const VariableRecord& variable) {
    if (variable.type < var_bool || variable.type > var_list) {
        std::fprintf(error_stream, "cp_varwl: Internal Error: bad variable type %d\n",
                     static_cast<int>(variable.type));
        return std::nullopt;
    }
    WordList words;
    append_value_words(variable, words);
    return words;
}

// Accepts a, a=5, a =5, a= 5 and a = 5, and several of them in a row. Each record is put in front,
// so the result is in reverse order and com_set sets the last one first.
std::optional<std::vector<VariableRecord>> parse_set_form(const WordList& words) {
    std::vector<VariableRecord> result;
    std::size_t i = 0;
    const std::size_t n = words.size();
    auto bad_form = [] {
        std::fprintf(error_stream, "Error: bad set form.\n");
        return std::nullopt;
    };
    while (i < n) {
        std::string name = copy_unquoted(words[i++]);
        const std::string* next = i < n ? &words[i] : nullptr;
        if ((!next || next->empty() || next->front() != '=') &&
            name.find('=') == std::string::npos) {
            result.insert(result.begin(), VariableRecord::of_bool(name, true));
            continue;
        }
        std::string value;
        if (next && *next == "=") {
            if (i + 1 >= n) return bad_form();
            value = words[i + 1];
            i += 2;
        } else if (next && !next->empty() && next->front() == '=') {
            value = next->substr(1);
            ++i;
        } else {
            std::size_t equals = name.find('=');
            value = name.substr(equals + 1);
            name.resize(equals);
            // For "a= 5" the name word ends in "=", so the value is the next word; with no word
            // left the line is rejected.
            if (value.empty()) {
                if (i >= n) {
                    std::fprintf(error_stream, "Error:  %s equals what?.\n", name.c_str());
                    return std::nullopt;
                }
                value = words[i++];
            }
        }
        value = copy_unquoted(value);
        // A list needs blanks around its parentheses: the lexer leaves "(1" as one word, which is
        // taken as a plain string. In "( 1 2 )" the elements become two reals. Inner parentheses
        // are only balanced to find the closing one and stay as elements of one flat list.
        if (value == "(") {
            std::vector<VariableRecord> elements;
            int balance = 0;
            bool closed = false;
            while (i < n) {
                const std::string& element = words[i++];
                if (element == ")" && balance == 0) {
                    closed = true;
                    break;
                }
                if (element == "(") ++balance;
                if (element == ")") --balance;
                elements.push_back(value_variable(std::string(), element));
            }
            if (!closed) return bad_form();
            result.insert(result.begin(), VariableRecord::of_list(name, std::move(elements)));
        } else {
            result.insert(result.begin(), value_variable(name, value));
        }
    }
    return result;
}

void com_set(const WordList& words) {
    if (words.empty()) {
        print_variables();
        return;
    }
    // The whole line is parsed before anything is set, so one bad form leaves all variables as
    // they were.
    std::optional<std::vector<VariableRecord>> variables = parse_set_form(words);
    if (!variables) return;
    for (VariableRecord& variable : *variables)
        cp_vset(std::move(variable));
}

void print_variables() {
    struct Listed {
        char mark;
        VariableRecord variable;
    };
    std::vector<Listed> listed;
    for (const VariableRecord& v : variable_list)
        listed.push_back({' ', v});
    std::vector<VariableRecord> plot_variables;
    std::vector<VariableRecord> circuit_variables;
    frontend_var_list(plot_variables, circuit_variables);
    for (VariableRecord& v : plot_variables)
        listed.push_back({'*', std::move(v)});
    for (VariableRecord& v : circuit_variables)
        listed.push_back({'+', std::move(v)});
    // A name can come from several sources. Sorting by name and then by this rank puts the
    // ordinary variable before the plot's and the circuit's, and the loop below prints only the
    // first of equal names.
    auto mark_rank = [](char mark) { return mark == ' ' ? 0 : mark == '*' ? 1 : 2; };
    std::stable_sort(listed.begin(), listed.end(), [&](const Listed& a, const Listed& b) {
        if (a.variable.name != b.variable.name) return a.variable.name < b.variable.name;
        return mark_rank(a.mark) < mark_rank(b.mark);
    });
    const std::string* previous = nullptr;
    for (const Listed& entry : listed) {
        if (previous && *previous == entry.variable.name) continue;
        previous = &entry.variable.name;
        const char* name = entry.variable.name.c_str();
        if (entry.variable.type == var_bool) {
            std::fprintf(output_stream, "%c %s\n", entry.mark, name);
            continue;
        }
        std::fprintf(output_stream, "%c %s\t", entry.mark, name);
        // The value shown is what "$name" would give, not the listed record's own.
        std::optional<WordList> value = evaluate_variable(entry.variable.name);
        std::string text = value ? wordlist_join(*value) : std::string();
        strip_quote_marks(text);
        if (entry.variable.type == var_list)
            std::fprintf(output_stream, "( %s )\n", text.c_str());
        else
            std::fprintf(output_stream, "%s\n", text.c_str());
    }
}

void com_unset(const WordList& words) {
    if (!words.empty() && words.front() == "*") {
        // The names are copied first, since cp_remvar erases entries from the list being walked.
        std::vector<std::string> names;
        for (const VariableRecord& v : variable_list)
            names.push_back(v.name);
        for (const std::string& name : names)
            cp_remvar(name);
        return;
    }
    for (const std::string& word : words)
        cp_remvar(word);
}

void com_shift(const WordList& words) {
    // Without arguments one element is taken off argv. With argv holding a b c, "shift argv 2"
    // leaves c; a count equal to the length leaves an empty list.
    std::string name = words.empty() ? "argv" : words[0];
    int count = words.size() > 1 ? scan_decimal(words[1].c_str()) : 1;
    auto found = find_variable(name);
    if (found == variable_list.end()) {
        std::fprintf(error_stream, "Error: %s: no such variable\n", name.c_str());
        return;
    }
    if (found->type != var_list) {
        std::fprintf(error_stream, "Error: %s not of type list\n", name.c_str());
        return;
    }
    if (static_cast<int>(found->list.size()) < count) {
        std::fprintf(error_stream, "Error: variable %s not long enough\n", name.c_str());
        return;
    }
    found->list.erase(found->list.begin(), found->list.begin() + count);
}

void com_strcmp(const WordList& words) {
    if (words.size() < 3) return;
    std::string first = copy_unquoted(words[1]);
    std::string second = copy_unquoted(words[2]);
    // compare may return any negative or positive number, so the sign is reduced to -1, 0 or 1 for
    // scripts to test.
    int order = first.compare(second);
    cp_vset(VariableRecord::of_int(words[0], order < 0 ? -1 : order > 0 ? 1 : 0));
}

// With x holding a, b and c, the word "p$x/q" becomes pa, b and c/q: the text before goes to the
// first value word, the text after to the last, and the words between go straight to the result.
std::optional<WordList> substitute_variables(const WordList& words) {
    WordList result;
    for (const std::string& original : words) {
        std::string word = original;
        std::size_t search = 0;
        for (;;) {
            std::size_t dollar = word.find('$', search);
            if (dollar == std::string::npos) break;
            std::size_t end = dollar + 1;
            while (end < word.size() && is_name_char(word[end]))
                ++end;
            std::string prefix = word.substr(0, dollar);
            std::string suffix = word.substr(end);
            std::optional<WordList> value =
                evaluate_variable(std::string_view(word).substr(dollar + 1, end - dollar - 1));
            if (!value) {
                // An unknown reference at the start of a word fails the whole line; after other
                // text only the reference is cut out, so "a$none" leaves a.
                if (prefix.empty()) return std::nullopt;
                word = prefix + suffix;
                search = prefix.size();
                continue;
            }
            // An empty list becomes one empty word, since front and back below need an element and
            // the text around the reference must survive.
            if (value->empty()) value->push_back(std::string());
            value->front().insert(0, prefix);
            for (std::size_t i = 0; i + 1 < value->size(); ++i)
                result.push_back(std::move((*value)[i]));
            // The search goes on behind the inserted value, so a "$" in a value is not expanded
            // again and a lone "$", which yields itself, cannot loop.
            search = value->back().size();
            word = value->back() + suffix;
        }
        result.push_back(std::move(word));
    }
    return result;
}

std::optional<WordList> evaluate_variable(std::string_view reference) {
    std::string name(reference);
    strip_quote_marks(name);
    if (name.empty()) return WordList{"$"};
    if (name == "$") return WordList{"Process ID not available\n"};
    if (name == "<") {
        std::fflush(output_stream);
        std::optional<std::string> line = read_input_line(input_stream, lexer_buffer_size);
        if (!line) return WordList{"EOF"};
        if (line->back() == '\n') line->pop_back();
        std::optional<WordList> words = lex_line(line->c_str());
        if (!words || words->empty()) return WordList{std::string()};
        return words;
    }
    if (name.front() == '?') {
        bool exists = lookup_any(name.substr(1)).has_value();
        return WordList{exists ? "1" : "0"};
    }
    if (name.front() == '#') {
        std::string target = name.substr(1);
        std::optional<VariableRecord> variable = lookup_any(target);
        if (!variable) {
            std::fprintf(error_stream, "Error: %s: no such variable.\n", target.c_str());
            return std::nullopt;
        }
        int count = variable->type == var_list   ? static_cast<int>(variable->list.size())
                    : variable->type == var_bool ? 0
                                                 : 1;
        return WordList{format_int(count)};
    }

    std::size_t bracket = name.find('[');
    std::string base = name.substr(0, bracket);
    std::optional<std::string> range;
    // The closing bracket stays in the range text; apply_range stops before it.
    if (bracket != std::string::npos) range = name.substr(bracket + 1);

    std::optional<VariableRecord> variable;
    auto found = find_variable(base);
    if (found != variable_list.end()) {
        variable = *found;
    } else if (std::isdigit(static_cast<unsigned char>(base.front()))) {
        // "$2" is the second word of argv: the number itself becomes the range. This is tried only
        // when no variable in the list has that name.
        auto argv = find_variable("argv");
        if (argv != variable_list.end()) {
            variable = *argv;
            range = base;
        }
    }
    if (!variable) {
        // The front end gets the whole name, brackets included, and its answer, like one from the
        // environment, is not cut by a range.
        range.reset();
        variable = frontend_var_lookup(name);
    }
    if (!variable) {
        if (const char* environment = std::getenv(base.c_str()))
            variable = VariableRecord::of_string(base, environment);
    }
    if (!variable) {
        std::fprintf(error_stream, "Error: %s: no such variable.\n", base.c_str());
        return std::nullopt;
    }
    std::optional<WordList> words = cp_varwl(*variable);
    if (words && range) words = apply_range(*words, *range);
    return words;
}

// Only the marks are removed, the text between them stays and nothing is run: "a`b`c" becomes abc.
// An unpaired mark is dropped too.
WordList substitute_backquotes(const WordList& words) {
    WordList result;
    for (std::string word : words) {
        std::size_t search = 0;
        for (;;) {
            std::size_t open = word.find('`', search);
            if (open == std::string::npos) break;
            std::size_t close = word.find('`', open + 1);
            if (close == std::string::npos) {
                word.erase(open, 1);
                break;
            }
            word.erase(close, 1);
            word.erase(open, 1);
            search = close - 1;
        }
        result.push_back(std::move(word));
    }
    return result;
}

// The cursor moves only on success, then to the first character that is not part of the number,
// its scale or its unit. "-2.5k" gives -1 * 2.5 * 10^3 = -2500, and "10pF" gives 1e-11 with the F
// skipped as a unit.
std::optional<double> numparse(const char** cursor) {
    const char* s = *cursor;
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    double sign = 1.0;
    if (*s == '+' || *s == '-') {
        if (*s == '-') sign = -1.0;
        ++s;
    }
    // At least one digit is required, directly or after a point: ".5" is a number, "." and "+" are
    // not. The s[-1] further down relies on something having been consumed.
    if (!digit(*s) && !(*s == '.' && digit(s[1]))) return std::nullopt;

    double mantissa = 0.0;
    while (digit(*s))
        mantissa = mantissa * 10.0 + (*s++ - '0');
    if (*s == '.') {
        ++s;
        // For ".25" this adds 2/10 and then 5/100; a point without digits, as in "5.", adds
        // nothing.
        double place = 10.0;
        for (; digit(*s); ++s, place *= 10.0)
            mantissa += (*s - '0') / place;
    }
    double exponent = 0.0;
    switch (*s) {
    case 'e':
    case 'E': {
        ++s;
        double exponent_sign = 1.0;
        if (*s == '+' || *s == '-') {
            if (*s == '-') exponent_sign = -1.0;
            ++s;
        }
        while (digit(*s))
            exponent = exponent * 10.0 + (*s++ - '0');
        // The exponent may have a fraction: "1e0.5" is 10 to the power 0.5, about 3.162.
        if (*s == '.') {
            ++s;
            double place = 10.0;
            for (; digit(*s); ++s, place *= 10.0)
                exponent += (*s - '0') / place;
        }
        exponent *= exponent_sign;
        break;
    }
    case 't':
    case 'T':
        exponent = 12;
        ++s;
        break;
    case 'g':
    case 'G':
        exponent = 9;
        ++s;
        break;
    case 'k':
    case 'K':
        exponent = 3;
        ++s;
        break;
    case 'u':
    case 'U':
        exponent = -6;
        ++s;
        break;
    case 'n':
    case 'N':
        exponent = -9;
        ++s;
        break;
    case 'p':
    case 'P':
        exponent = -12;
        ++s;
        break;
    case 'f':
    case 'F':
        exponent = -15;
        ++s;
        break;
    case 'm':
    case 'M':
        // "meg" and "mil" must be tested before the single letter. Case does not matter, so "1M"
        // is 0.001 and "1MEG" a million; "1mil" is 25.4e-6.
        if (str_prefix_nocase("meg", s)) {
            exponent = 6;
            s += 3;
        } else if (str_prefix_nocase("mil", s)) {
            mantissa *= 25.4;
            exponent = -6;
            s += 3;
        } else {
            exponent = -3;
            ++s;
        }
        break;
    default:
        break;
    }

    // In strict mode a number that ends in a digit may be followed only by "_" and the unit:
    // "10_V" passes and "10V" is refused. After a scale letter the test does not apply, so "10kV"
    // is accepted.
    if (frontend_settings.strict_numparse && *s && digit(s[-1])) {
        if (*s != '_') return std::nullopt;
        while (letter(*s) || *s == '_')
            ++s;
    } else {
        while (letter(*s) || *s == '_')
            ++s;
    }
    double value = sign * mantissa * std::pow(10.0, exponent);
    if (debug_classes.parser) std::fprintf(error_stream, "numparse: got %e, left = %s\n", value, s);
    *cursor = s;
    return value;
}

std::optional<double> numparse(std::string_view text) {
    // The copy supplies the terminating zero that the scan depends on. Where the number ended is
    // not reported; callers who need that use the cursor form.
    std::string copy(text);
    const char* cursor = copy.c_str();
    return numparse(&cursor);
}
