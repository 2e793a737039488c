/*
 * Reads parameter values from card text, sets them on device instances, binds terminals to nodes
 * and answers queries for parameters by name. device_params_parse drives a card: it finds the
 * keyword's row, has card_value_refusal check the text without moving the position, and then
 * card_param_value_set reads the value and passes it on. card_value_read returns a pointer into
 * one shared record, so a value must be used before the next read. Terminal binding makes nodes
 * through terminal_find_or_create, so the order of those calls matters.
 */
#include "simulator/input/card_values.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "simulator/core/param_domain.h"
#include "simulator/core/sim_interface.h"
#include "simulator/input/card_pass.h"
#include "simulator/input/card_tokens.h"
#include "simulator/util/utilities.h"

// While this is null, card_value_read gives null for expression-tree values and
// card_param_value_set turns that into err_param_value.
ExprTree* (*card_tree_reader)(CircuitRecord* circuit, NameTables* tables,
                              const char** position) = nullptr;

namespace {

// card_value_read fills this record and returns a pointer into it. The next read overwrites it, so
// reads must neither nest nor run in parallel.
CardValue card_value_record;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `word` must be lower case, since only `text` is folded: "MEGohm" begins with "meg". A shorter
// text fails at its NUL, before anything behind it is read.
bool starts_nocase(const char* text, const char* word) {
    for (; *word; text++, word++)
        if (lower(*text) != *word) return false;
    return true;
}

// Exponents beyond this already give 0 or infinity; the cap keeps the sums from overflowing.
constexpr long exponent_cap = 100000;

long capped(long value) {
    return value > exponent_cap ? exponent_cap : value < -exponent_cap ? -exponent_cap : value;
}

// "0" + mantissa digits (with their point) times ten to `exponent`, rounded once.
double decimal_value(const std::string& mantissa, long exponent) {
    // The scale goes into the text instead of being multiplied in afterwards, so "1.5" with
    // exponent 3 is converted as "01.5e3". The leading zero gives a mantissa such as ".5" its
    // integer digit.
    std::string text = "0" + mantissa + "e" + std::to_string(capped(exponent));
    return std::strtod(text.c_str(), nullptr);
}

// The first row with exactly this keyword, case included, and all of the required type bits; rows
// that lack a bit are passed over. A null table, count or keyword finds nothing.
const ParamEntry* entry_find(const ParamEntry* entries, const int* count, const char* keyword,
                             int required_bits = 0) {
    if (!entries || !count || !keyword) return nullptr;
    for (int i = 0; i < *count; i++)
        if (std::strcmp(entries[i].keyword, keyword) == 0 &&
            (entries[i].type & required_bits) == required_bits)
            return &entries[i];
    return nullptr;
}

// Checks the range before indexing, so the type -1 gives null. Callers treat null as a device
// without parameters.
DeviceTable* device_table(int type) {
    return type >= 0 && type < device_type_count ? device_array[type] : nullptr;
}

// Indexed by the axis number 0 to 5 and made part of node names, so the order decides which
// unknown an axis number means.
const char* const axis_suffixes[6] = {"x", "y", "z", "px", "py", "pz"};

// Truncation toward zero; values beyond int (and NaN) are pinned so the conversion stays defined.
int truncated(double number) {
    if (std::isnan(number)) return 0;
    if (number >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (number <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(number);
}

// A missing instance gives a null name, for which vector_setup_error_text makes an empty message.
Uid instance_name(InstanceHeader* instance) {
    return instance ? instance->name : nullptr;
}

ParamValue integer_value(int integer) {
    ParamValue value{};
    value.type = param_integer;
    value.integer = integer;
    return value;
}

} // namespace

bool is_fixed_node(const std::string& node) {
    return node == "0" || node == "anchor";
}

// The copied value still points into the other record's storage until point() directs it to this
// one's. The list of text pointers is not copied because point() builds it anew.
CardValue& CardValue::operator=(const CardValue& other) {
    if (this == &other) return *this;
    value = other.value;
    text_ = other.text_;
    integers_ = other.integers_;
    reals_ = other.reals_;
    texts_ = other.texts_;
    point();
    return *this;
}

// Sets the value's pointers and counts from the record's own storage. It has to run after each
// change of that storage, since a moved or regrown string or vector may lie elsewhere. Scalars,
// nodes, trees and instance names hold no such pointer and are left alone.
void CardValue::point() {
    const int kind = value.type & value_kind_mask;
    // The mask removes additional type bits such as param_formula_places, which would otherwise
    // hide the kind.
    if (kind == param_string) {
        value.string = text_.data();
    } else if (kind == kind_integer_vector) {
        value.vector.count = static_cast<int>(integers_.size());
        value.vector.integers = integers_.data();
    } else if (kind == kind_real_vector) {
        value.vector.count = static_cast<int>(reals_.size());
        value.vector.reals = reals_.data();
    } else if (kind == kind_string_vector) {
        text_pointers_.clear();
        for (std::string& text : texts_)
            text_pointers_.push_back(text.data());
        value.vector.count = static_cast<int>(text_pointers_.size());
        value.vector.strings = text_pointers_.data();
    }
}

void CardValue::set_flag() {
    // A flag also carries the integer 1. The type is written afterwards because set_integer sets
    // its own.
    set_integer(1);
    value.type = param_flag;
}

void CardValue::set_integer(int integer) {
    // Clearing first drops pointers and type bits left by an earlier kind. The storage of that
    // kind may keep its old contents; the type decides what is read.
    value = {};
    value.type = param_integer;
    value.integer = integer;
}

void CardValue::set_real(double real) {
    value = {};
    value.type = param_real;
    value.real = real;
}

void CardValue::set_node(NodeRecord* node) {
    value = {};
    value.type = param_node;
    value.node = node;
}

void CardValue::set_string(std::string text) {
    value = {};
    value.type = param_string;
    text_ = std::move(text);
    point();
}

// Keeps the name's pointer without copying the text, so the name must outlive the value. The cast
// only fits the field's type; the text behind it is not to be written. Having its own kind keeps
// point() from replacing the pointer by text_.
void CardValue::set_instance_name(Uid name) {
    value = {};
    value.type = param_instance;
    value.string = const_cast<char*>(name);
}

// Stores only the pointer, so copies of this record refer to the same tree.
void CardValue::set_tree(ExprTree* tree) {
    value = {};
    value.type = param_tree;
    value.tree = tree;
}

void CardValue::set_integers(std::vector<int> elements) {
    value = {};
    value.type = kind_integer_vector;
    integers_ = std::move(elements);
    point();
}

void CardValue::set_reals(std::vector<double> elements) {
    value = {};
    value.type = kind_real_vector;
    reals_ = std::move(elements);
    point();
}

void CardValue::set_strings(std::vector<std::string> elements) {
    value = {};
    value.type = kind_string_vector;
    texts_ = std::move(elements);
    point();
}

// With `gobble` the whole token is consumed, unit letters included: "10um" gives 1e-5 and leaves
// the position behind the separators that follow. Without it the text is read in place and the
// position stops at the scale letter, although the scale still counts: "10u" gives 1e-5 with the
// position at "u".
double number_read(int* error, const char** position, bool gobble) {
    const char* start = *position;
    std::string token;
    const char* p = *position;
    if (gobble) {
        token = number_token(position);
        p = token.c_str();
    }
    bool negative = false;
    if (*p == '+') p++;
    if (*p == '-') {
        negative = true;
        p++;
    }
    // A failed gobbling read puts the position back, so the caller can read the same text again as
    // a keyword. A failed read in place leaves it behind the sign.
    auto fail = [&] {
        *error = 1;
        *position = gobble ? start : p;
        return 0.0;
    };
    // This test is how callers tell a value from a keyword: "w" fails at once, before any digit is
    // collected.
    if (!is_digit(*p) && *p != '.') return fail();
    const char* after_sign = p;
    std::string mantissa;
    while (is_digit(*p))
        mantissa += *p++;
    // Digits followed by a colon, as in "1:2", are no number at all, so the digits already taken
    // are given back.
    if (*p == ':') {
        p = after_sign;
        return fail();
    }
    if (*p == '.') {
        mantissa += *p++;
        while (is_digit(*p))
            mantissa += *p++;
    }
    long exponent = 0;
    // An exponent and a scale letter add up: "1e3k" has exponent 3 + 3 and gives 1e6. An "e"
    // without digits adds nothing, so "2e" is 2.
    if (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D') {
        p++;
        if (*p == '+') p++;
        bool exponent_negative = false;
        if (*p == '-') {
            exponent_negative = true;
            p++;
        }
        // The sum is capped at each digit, so an exponent of any length can't overflow.
        while (is_digit(*p))
            exponent = capped(exponent * 10 + (*p++ - '0'));
        if (exponent_negative) exponent = -exponent;
    }
    // Stored before the scale letter is looked at, which is why a read in place stops in front of
    // it.
    if (!gobble) *position = p;
    double value;
    // One letter picks the scale, in either case, and what follows it is ignored; a letter outside
    // the list scales nothing. So "3volts" is 3, but "1F" is 1e-15, not a plain 1.
    switch (lower(*p)) {
    case 't':
        value = decimal_value(mantissa, exponent + 12);
        break;
    case 'g':
        value = decimal_value(mantissa, exponent + 9);
        break;
    case 'k':
        value = decimal_value(mantissa, exponent + 3);
        break;
    case 'u':
        value = decimal_value(mantissa, exponent - 6);
        break;
    case 'n':
        value = decimal_value(mantissa, exponent - 9);
        break;
    case 'p':
        value = decimal_value(mantissa, exponent - 12);
        break;
    case 'f':
        value = decimal_value(mantissa, exponent - 15);
        break;
    case 'm':
        // "m" alone is milli, so the longer words are tested first: "1meg" is 1e6, "1mil" is
        // 25.4e-6 and "1mA" is 1e-3.
        if (starts_nocase(p + 1, "eg"))
            value = decimal_value(mantissa, exponent + 6);
        else if (starts_nocase(p + 1, "il"))
            value = decimal_value(mantissa, exponent) * 25.4e-6;
        else
            value = decimal_value(mantissa, exponent - 3);
        break;
    default:
        value = decimal_value(mantissa, exponent);
        break;
    }
    *error = 0;
    return negative ? -value : value;
}

// For "-12k" the value is -12 and `used` is 3, the sign included. The value is held within
// ±100000, which suits exponents but not integers in general. It returns 0 only when nothing was
// consumed.
int signed_integer_read(const char* text, int* value, int* used) {
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long magnitude = 0;
    while (is_digit(*p))
        magnitude = capped(magnitude * 10 + (*p++ - '0'));
    *value = static_cast<int>(negative ? -magnitude : magnitude);
    *used = static_cast<int>(p - text);
    return *used != 0 ? 1 : 0;
}

// Decides whether a whole text is a number or a formula, so it is stricter than number_read:
// "3volts" and "2*w" fail because "v" and "*" begin no scale word. Behind a scale word the rest is
// ignored, so "10um" is 1e-5. On failure the value is 0.
int scaled_number(const char* text, double* value) {
    *value = 0.0;
    if (!text || !*text) return 0;
    const char* p = text;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    std::string mantissa;
    bool point = false;
    bool digits = false;
    long exponent = 0;
    while (*p) {
        if (is_digit(*p)) {
            mantissa += *p++;
            digits = true;
        } else if (*p == '.') {
            if (point) return 0;
            point = true;
            mantissa += *p++;
        } else if (*p == 'e' || *p == 'E') {
            int power = 0;
            int used = 0;
            // An "e" must have an exponent here: "2e" is not a number, although number_read takes
            // it as 2.
            if (!signed_integer_read(p + 1, &power, &used)) return 0;
            exponent = capped(exponent + power);
            p += 1 + used;
        } else {
            // The first match wins, so "meg" has to stand before "m"; otherwise "1meg" would
            // become 1e-3.
            static const struct {
                const char* word;
                int power;
            } scales[] = {{"t", 12}, {"g", 9},  {"meg", 6}, {"k", 3},  {"m", -3},
                          {"u", -6}, {"n", -9}, {"p", -12}, {"f", -15}};
            int scale_power = 0;
            bool found = false;
            for (const auto& scale : scales) {
                if (starts_nocase(p, scale.word)) {
                    scale_power = scale.power;
                    found = true;
                    break;
                }
            }
            if (!found) return 0;
            exponent += scale_power;
            break;
        }
    }
    // A name that begins with a scale letter, such as "k" or "nw", gets this far without a digit
    // and is left to be a formula.
    if (!digits) return 0;
    *value = decimal_value(mantissa, exponent);
    if (negative) *value = -*value;
    return 1;
}

// Looks only at this parameter's own part of the text. For "1 2 w='a'" the search for "=" finds
// the next assignment and the walk back over "w" ends the range at "1 2 ", so the quote behind it
// doesn't count and the result is 0. "1,{a} w=2" gives 1.
int vector_has_formula(const char* position) {
    const char* end = std::strchr(position, '=');
    if (end) {
        while (end > position && end[-1] != ' ' && end[-1] != '\t')
            end--;
    } else {
        end = position + std::strlen(position);
    }
    for (const char* p = position; p < end; p++) {
        if (*p == '\'' || *p == '{') return 1;
        // A "}" that comes before any opening quote or brace gives -1, which card_param_value_set
        // refuses.
        if (*p == '}') return -1;
    }
    return 0;
}

// Null means that no value could be read or made. A number that can't be read is not such a case:
// it becomes 0 and the position stays. device_params_parse therefore runs card_value_refusal
// first, to report such words.
ParamValue* card_value_read(int kind, CircuitRecord* circuit, NameTables* tables,
                            const char** position) {
    CardValue& record = card_value_record;
    switch (kind) {
    case param_flag:
        // A flag consumes no text; naming it is enough.
        record.set_flag();
        break;
    case param_integer: {
        int error = 0;
        double number = number_read(&error, position, true);
        record.set_integer(error ? 0 : truncated(number));
        break;
    }
    case param_real: {
        int error = 0;
        double number = number_read(&error, position, true);
        record.set_real(error ? 0.0 : number);
        break;
    }
    case param_string: {
        std::string text;
        if (string_value_read(position, &text, true) != 0) return nullptr;
        record.set_string(std::move(text));
        break;
    }
    case param_node: {
        // The call takes the address of a changeable name, hence the copy. A node that already
        // exists is a success; on other errors the copy is freed here.
        char* name = str_copy(card_token(position, true).c_str());
        NodeRecord* node = nullptr;
        int error = terminal_find_or_create(&name, circuit, &node, tables);
        if (error != err_none && error != err_exists) {
            mem_free(name);
            return nullptr;
        }
        record.set_node(node);
        break;
    }
    case param_instance: {
        char* name = str_copy(card_token(position, true).c_str());
        // name_intern may replace the pointer. The record keeps what it leaves there, so the name
        // is not freed here.
        name_intern(&name, tables);
        record.set_instance_name(name);
        break;
    }
    case param_tree: {
        ExprTree* tree = card_tree_reader ? card_tree_reader(circuit, tables, position) : nullptr;
        if (!tree) return nullptr;
        record.set_tree(tree);
        break;
    }
    case kind_real_vector:
    case kind_integer_vector: {
        std::vector<double> numbers;
        // The vector ends at the first text that is no number, and the failed read gives that text
        // back. For "(1,2) w=3" the position is left at ")", which the next card_token skips
        // before it reads "w". The end of the text ends the loop in the same way, and a vector may
        // come out empty.
        for (;;) {
            int error = 0;
            double number = number_read(&error, position, true);
            if (error) break;
            numbers.push_back(number);
        }
        if (kind == kind_real_vector) {
            record.set_reals(std::move(numbers));
        } else {
            std::vector<int> integers;
            for (double number : numbers)
                integers.push_back(truncated(number));
            record.set_integers(std::move(integers));
        }
        break;
    }
    case kind_string_vector: {
        std::vector<std::string> elements;
        std::string text;
        // Read without `gobble`, so the comma behind an element is still there to be tested. In
        // "{a},{b},{c} w=1" no comma follows the third element and the loop ends in front of "w".
        // After a single element it is the reader's refusal of a word with "=" that ends the loop.
        while (string_value_read(position, &text, false) == 0) {
            elements.push_back(text);
            if (elements.size() > 1 && **position != ',') break;
        }
        record.set_strings(std::move(elements));
        break;
    }
    default:
        return nullptr;
    }
    return &record.value;
}

// `set` is called once, or twice for a number vector that contains formulas. The value it gets
// lies in the shared record or in a local one, so its pointers are good only during the call. The
// result is 0, err_param_value for unreadable text, or the code `set` returned.
int card_param_value_set(const ParamEntry& entry, const char** position, CircuitRecord* circuit,
                         NameTables* tables, const std::function<int(ParamValue*)>& set) {
    const int own_kind = entry.type & value_kind_mask;
    // `own_kind` is what the parameter takes and `kind` is how the text is read. They differ when
    // a formula stands in place of a number.
    int kind = own_kind;
    if (kind == param_integer || kind == param_real) {
        // A quoted or braced text for a number parameter is handed on as a string, so `set` must
        // accept both kinds for it.
        if (**position == '\'' || **position == '{') kind = param_string;
        if (**position == '}') return err_param_value;
    } else if (kind == kind_integer_vector || kind == kind_real_vector) {
        int formula = vector_has_formula(*position);
        if (formula < 0) return err_param_value;
        // All elements are read as strings, because the number reader would end the vector at the
        // first formula.
        if (formula > 0) kind = kind_string_vector;
    }
    ParamValue* value = card_value_read(kind, circuit, tables, position);
    if (!value) return err_param_value;
    // Only a number vector that was read as strings goes on to be split below.
    if (kind != kind_string_vector || own_kind == kind_string_vector) return set(value);

    // Number elements go first as the parameter's own vector, then the formulas as texts. The
    // formulas' places in the numbers are NaN, which the domain check passes by and the device
    // gets as 0; an integer vector has no such place and gets its 0 as before.
    std::vector<std::string> texts = card_value_record.strings();
    // For "1u,{a},3" the numbers become 1e-6, NaN and 3 and the texts "", "a" and "". Both lists
    // keep the full length, so an element's index is the same in each. A quoted plain number
    // counts as a number, since its quotes are gone by now.
    std::vector<double> numbers(texts.size(), std::nan(""));
    for (size_t i = 0; i < texts.size(); i++) {
        double number = 0.0;
        if (scaled_number(texts[i].c_str(), &number)) {
            numbers[i] = number;
            texts[i].clear();
        }
    }
    CardValue numeric;
    if (own_kind == kind_real_vector) {
        numeric.set_reals(std::move(numbers));
        // Added after set_reals, which resets the type.
        numeric.value.type |= param_formula_places;
    } else {
        std::vector<int> integers;
        for (double number : numbers)
            integers.push_back(std::isnan(number) ? 0 : truncated(number));
        numeric.set_integers(std::move(integers));
    }
    // If the numbers are refused, the formulas are not set at all.
    if (int error = set(&numeric.value)) return error;
    CardValue formulas;
    formulas.set_strings(std::move(texts));
    return set(&formulas.value);
}

// True for words that strtod reads to their end as infinite or not a number, such as "nan", "inf"
// or "1e999". "info" is not one, because its "o" is left over.
bool non_finite_word(const std::string& word) {
    if (word.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    return *end == '\0' && !std::isfinite(value);
}

// A trial read on a copy of the position. It returns the word that stands where a number should,
// or an empty text when there is no complaint. Formulas, an empty rest and parameters of other
// kinds are passed by.
std::string number_missing(const ParamEntry& entry, const char* position,
                           const ParamEntry* keywords, const int* keyword_count) {
    const int kind = entry.type & value_kind_mask;
    if ((kind != param_integer && kind != param_real) || !*position ||
        std::strchr("'{}", *position))
        return {};
    int missing = 0;
    const char* probe = position;
    number_read(&missing, &probe, true);
    if (!missing) return {};
    // The failed read has put `probe` back, so this takes the same word. A keyword of the table is
    // not reported as a bad number.
    const std::string word = card_token(&probe);
    return entry_find(keywords, keyword_count, word.c_str()) ? std::string() : word;
}

std::string integer_out_of_range(const ParamEntry& entry, const char* position) {
    const int kind = entry.type & value_kind_mask;
    if (kind != param_integer && kind != kind_integer_vector) return {};
    for (;;) {
        // Skipped first so that `start` is at the element itself, which the message quotes.
        while (*position && std::strchr(" \t,(", *position))
            position++;
        const char* start = position;
        int error = 0;
        const double number = number_read(&error, &position, true);
        if (error) return {};
        // The limits lie one outside int because the fraction is dropped later: with 32-bit int,
        // 2147483647.9 passes and becomes 2147483647, while 2147483648 is refused. The negated
        // form would also catch a NaN.
        if (!(number > static_cast<double>(INT_MIN) - 1.0 &&
              number < static_cast<double>(INT_MAX) + 1.0)) {
            std::string text(start, static_cast<std::size_t>(position - start));
            // The gobbling read also took the separators behind the number; they don't belong in
            // the message.
            while (!text.empty() && std::strchr(" \t,()", text.back()))
                text.pop_back();
            return text;
        }
        // A single integer is done after one number. A vector goes on until a read fails.
        if (kind == param_integer) return {};
    }
}

namespace {

// The first element of a vector at the position, in parentheses or bare, that is neither a number
// nor a formula ("nan" of "(nan,45,90)" or of "nan"), or empty. The number reader would end the
// vector there and take the word for the next keyword.
std::string vector_word_missing(const ParamEntry& entry, const char* position) {
    const int kind = entry.type & value_kind_mask;
    if (kind != kind_real_vector && kind != kind_integer_vector) return {};
    while (*position == ' ' || *position == '\t')
        position++;
    // A bare vector ends at the first blank.
    const bool bracketed = *position == '(';
    // Inside parentheses blanks separate elements. Outside them only commas do, so "45 w=1" ends
    // before "w" and the keyword isn't taken for a bad element.
    const char* separators = bracketed ? " \t," : ",";
    if (bracketed) position++;
    while (*position && *position != ')') {
        while (*position && std::strchr(separators, *position))
            position++;
        if (!*position || *position == ')' || *position == ' ' || *position == '\t') break;
        // A formula is jumped over as a whole, since it may hold commas and parentheses of its
        // own. An unclosed one ends the check without a complaint.
        if (*position == '{' || *position == '\'') {
            const char close = *position == '{' ? '}' : '\'';
            const char* end = std::strchr(position + 1, close);
            if (!end) return {};
            position = end + 1;
            continue;
        }
        const char* start = position;
        while (*position && !std::strchr(" \t,()", *position))
            position++;
        const std::string word(start, static_cast<std::size_t>(position - start));
        int error = 0;
        const char* cursor = word.c_str();
        // Reads a copy of the word in place. A number at its start is enough, so "3volts" passes
        // as it does when the value is read.
        number_read(&error, &cursor, false);
        if (error) return word;
    }
    return {};
}

} // namespace

// Checks the text of a value before anything is read or set; an empty result means that no check
// objects. The position is passed by value, so the caller's stays. Single numbers, vector elements
// and the integer range are checked in this order, and the first complaint is returned, in the
// form "m1: w = abc is not a number".
std::string card_value_refusal(const DeviceTable& device, const ParamEntry& entry,
                               const ParamEntry* keywords, const int* count, Uid owner,
                               const char* position) {
    const std::string named = std::string(owner ? owner : "") + ": " +
                              param_keyword_text(device, entry.keyword) + " = ";
    if (std::string word = number_missing(entry, position, keywords, count); !word.empty())
        return named + word + " is not a number";
    if (std::string word = vector_word_missing(entry, position); !word.empty())
        return named + word + " is not a number";
    if (std::string text = integer_out_of_range(entry, position); !text.empty())
        return named + text + " is outside the integer range";
    return {};
}

// A failed set may leave a detailed refusal in the shared error_text. It is taken and cleared
// here, so a later failure can't report it again. Without one the general message of the code is
// returned.
std::string set_failure_message(int code) {
    if (code == err_param_value && !error_text.empty()) {
        std::string refusal = std::move(error_text);
        // A moved-from string need not be empty, so it is cleared explicitly.
        error_text.clear();
        return refusal;
    }
    return error_message(code);
}

std::string card_set_failure(int code, const DeviceTable& device, const ParamEntry& entry,
                             const ParamEntry* keywords, const int* keyword_count, Uid owner,
                             const char* value_start, const char* value_end) {
    if (code == err_param_value && !error_text.empty()) {
        // The refusal names the parameter by its row; the card's own keyword may be an alias.
        std::string refusal = set_failure_message(code);
        // The row found by the id may bear another keyword than the one on the card. Only then is
        // the name in the refusal exchanged, so that the user sees the word that was written.
        const ParamEntry* row = param_row(keywords, keyword_count, entry.id);
        if (row && row != &entry) {
            // The colon in front and the blank behind keep the search from matching the name
            // inside another word.
            const std::string named = ": " + param_keyword_text(device, row->keyword) + " ";
            if (const std::size_t at = refusal.find(named); at != std::string::npos)
                refusal.replace(at, named.size(),
                                ": " + param_keyword_text(device, entry.keyword) + " ");
        }
        return refusal;
    }
    // A value that could not be read at all is shown as the token that stands there.
    const char* peek = value_start;
    // If the reader moved, the text it consumed is shown. If it failed without moving, the token
    // at that place is read through `peek`, which leaves the caller's pointers as they are.
    std::string written = value_end > value_start
                              ? std::string(value_start,
                                            static_cast<std::size_t>(value_end - value_start))
                              : card_token(&peek, false);
    while (!written.empty() && std::strchr(" \t,=", written.front()))
        written.erase(written.begin());
    while (!written.empty() && std::strchr(" \t,", written.back()))
        written.pop_back();
    // The reader stops before a vector's closing parenthesis.
    if (std::count(written.begin(), written.end(), '(') >
        std::count(written.begin(), written.end(), ')'))
        written += ')';
    return std::string(owner ? owner : "") + ": " + param_keyword_text(device, entry.keyword) +
           " = " + written + ": " + set_failure_message(code);
}

// Each round takes either the one leading value or a keyword with its value. "10k w=2" gives the
// leading value 1e4, then sets "w". The leading value is only handed back through `leading` and
// `leading_found`; setting it is up to the caller. The result is empty or the first complaint, and
// parameters set before that complaint stay set.
std::string device_params_parse(int type, InstanceHeader* instance, const char** position,
                                CircuitRecord* circuit, CardValue* leading, bool* leading_found,
                                NameTables* tables) {
    *leading_found = false;
    DeviceTable* device = device_table(type);
    while (**position) {
        if (!*leading_found) {
            if (**position == '\'' || **position == '{') {
                std::string text;
                // If this fails the position has not moved, and the text is read below as a
                // keyword.
                if (string_value_read(position, &text, true) == 0) {
                    leading->set_string(std::move(text));
                    *leading_found = true;
                    continue;
                }
            } else {
                int error = 0;
                // The same holds for a failed number. Once a leading value is found this branch is
                // closed, so a second bare number is reported as an unknown parameter.
                double number = number_read(&error, position, true);
                if (!error) {
                    leading->set_real(number);
                    *leading_found = true;
                    continue;
                }
            }
        }
        std::string keyword = card_token(position, true);
        // An empty token means that only separators were left, such as a closing parenthesis. The
        // position is then at the NUL and the loop ends.
        if (keyword.empty()) continue;
        const ParamEntry* entry = device ? entry_find(device->instance_params,
                                                      device->instance_param_count, keyword.c_str())
                                         : nullptr;
        if (!entry) {
            // A bare value that is no number stands where the leading value would.
            if (!*leading_found && non_finite_word(keyword)) {
                // The keyword of the device's leading parameter; within this block it hides the
                // argument of the same name.
                const char* leading = device ? device->card.leading_param : nullptr;
                return std::string(instance->name ? instance->name : "") + ": " +
                       (leading ? param_keyword_text(*device, leading) + " = " : std::string()) +
                       keyword + " is not a number";
            }
            return " unknown parameter (" + keyword + ")";
        }
        // Must come before the value is read, because card_value_read turns an unreadable number
        // into 0. A found entry implies a device, so both may be dereferenced.
        if (std::string refusal =
                card_value_refusal(*device, *entry, device->instance_params,
                                   device->instance_param_count, instance->name, *position);
            !refusal.empty())
            return refusal;
        // Kept because reading moves the position; card_set_failure quotes the text between the
        // two.
        const char* value_start = *position;
        int error = card_param_value_set(*entry, position, circuit, tables, [&](ParamValue* v) {
            return instance_set_param(circuit, instance, entry->id, v, nullptr);
        });
        if (error)
            return card_set_failure(error, *device, *entry, device->instance_params,
                                    device->instance_param_count, instance->name, value_start,
                                    *position);
    }
    return {};
}

// Sets a parameter from a ready value instead of from card text; mech_terminal_bind passes its
// node numbers this way, with the terminal number as `selector`. An unknown type or keyword gives
// err_bad_param.
int card_instance_param_set(const char* keyword, ParamValue* selector, ParamValue* value,
                            CircuitRecord* circuit, int type, InstanceHeader* instance) {
    DeviceTable* device = device_table(type);
    const ParamEntry* entry =
        device ? entry_find(device->instance_params, device->instance_param_count, keyword)
               : nullptr;
    if (!entry) return err_bad_param;
    // Rows whose domain is not marked `deck` go through instance_param_bind, which takes the value
    // before the selector as well.
    if (!entry->domain.deck) return instance_param_bind(instance, entry->id, value, selector);
    return instance_set_param(circuit, instance, entry->id, value, selector);
}

// Each unknown is a node with a derived name: node "a" with axis 0 is "a$$x", and its velocity is
// "adiv$$x". Devices that name the same node therefore share the unknown. On failure 1 is returned
// and `number` is not written.
int mech_unknown_number(const std::string& node, int axis, int* number, bool velocity,
                        CircuitRecord* circuit, NameTables* tables) {
    if (axis < 0 || axis > 5) return 1;
    std::string text = node + (velocity ? "div$$" : "$$") + axis_suffixes[axis];
    char* name = str_copy(text.c_str());
    NodeRecord* made = nullptr;
    int error = terminal_find_or_create(&name, circuit, &made, tables);
    if (error != err_none && error != err_exists) {
        mem_free(name);
        return 1;
    }
    *number = made->number;
    return 0;
}

// A fixed node gets six zeros and no nodes are made for it. If one axis fails, the numbers before
// it are already filled in and their nodes remain.
int mech_node_vector(const std::string& node, bool velocity, CircuitRecord* circuit,
                     NameTables* tables, std::array<int, 6>* numbers) {
    numbers->fill(0);
    if (is_fixed_node(node)) return 0;
    for (int axis = 0; axis < 6; axis++)
        if (mech_unknown_number(node, axis, &(*numbers)[axis], velocity, circuit, tables)) return 1;
    return 0;
}

std::string vector_setup_error_text(const char* what, const char* instance_name) {
    // The empty text for a null argument adds nothing to the card, since text_append_line ignores
    // empty lines.
    if (!what || !instance_name) return {};
    return std::string("failed to setup ") + what + " vector for \"" + instance_name + "\"";
}

// Works in two steps: first it gets the node numbers of all unknowns, then it passes them to the
// parameters "node" and "node_v". Only a failure of the first step returns 1; a refused parameter
// leaves a message and the result is still 0. `axis` is read only for an axial binding at a node
// that isn't fixed, and must then hold three components.
int mech_terminal_bind(int selector, const std::string& node, int type, CircuitRecord* circuit,
                       InstanceHeader* instance, NameTables* tables, CardRecord* card,
                       const double* axis) {
    const DeviceTable* device = device_table(type);
    const MechBinding binding = device ? device->card.binding : MechBinding::full;
    const std::string terminal = "node" + std::to_string(selector);
    auto setup_failed = [&](const char* keyword) {
        const std::string what = keyword + std::to_string(selector);
        text_append_line(card->error_text(),
                         vector_setup_error_text(what.c_str(), instance_name(instance)));
        return 1;
    };
    // The unknown numbers of the displacement [0] and the velocity [1]; empty when not bound.
    std::array<std::vector<int>, 2> numbers;
    if (binding == MechBinding::axial) {
        // Axis by axis, the displacement before the velocity: the order numbers the unknowns.
        numbers = {std::vector<int>(3, 0), std::vector<int>(3, 0)};
        if (!is_fixed_node(node))
            for (int k = 0; k < 3; k++) {
                // Without a component along an axis no unknown is made and its number stays 0. For
                // the axis (1,0,0) at node "a" only "a$$x" and "adiv$$x" are made.
                if (std::fabs(axis[k]) <= 1e-15) continue;
                for (bool velocity : {false, true})
                    if (mech_unknown_number(node, k, &numbers[velocity][static_cast<size_t>(k)],
                                            velocity, circuit, tables))
                        return setup_failed(velocity ? "node_v" : "node");
            }
    } else {
        // Here all six displacements are made before the first velocity, unlike the axial case.
        for (bool velocity : {false, true}) {
            // Leaves the velocity list empty, so the loop below passes it over.
            if (velocity && binding == MechBinding::displacement_only) break;
            std::array<int, 6> unknowns{};
            if (mech_node_vector(node, velocity, circuit, tables, &unknowns))
                return setup_failed(velocity ? "node_v" : "node");
            numbers[velocity].assign(unknowns.begin(), unknowns.end());
        }
    }
    ParamValue selector_value = integer_value(selector);
    for (bool velocity : {false, true}) {
        std::vector<int>& unknowns = numbers[velocity];
        if (unknowns.empty()) continue;
        const char* keyword = velocity ? "node_v" : "node";
        ParamValue value{};
        value.type = kind_integer_vector;
        value.vector.count = static_cast<int>(unknowns.size());
        value.vector.integers = unknowns.data();
        // An error doesn't end the loop, so "node_v" is still tried after "node" was refused.
        if (int error =
                card_instance_param_set(keyword, &selector_value, &value, circuit, type, instance))
            text_append_line(card->error_text(), "terminal " + terminal + " (" + node +
                                                     "): parameter \"" + keyword +
                                                     "\": " + set_failure_message(error));
    }
    return 0;
}

// Goes through the device's terminal names in order and takes the card's nodes by the same index.
// The name's prefix chooses the kind of binding and its digits give the terminal number: "enode2"
// binds one node as terminal 2, "node2" a set of unknowns. Names with another prefix are passed
// over. A result of 0 doesn't mean that no message was left on the card.
int mems_terminals_bind(const std::vector<std::string>& nodes, int type, CircuitRecord* circuit,
                        InstanceHeader* instance, NameTables* tables, CardRecord* card,
                        const double* axis) {
    DeviceTable* device = device_table(type);
    if (!device || !device->terminal_count || !device->terminal_names) return 0;
    for (int i = 0; i < *device->terminal_count; i++) {
        const char* terminal = device->terminal_names[i];
        // A card with too few nodes gives an empty text here instead of an index past the end.
        const std::string text = i < static_cast<int>(nodes.size()) ? nodes[i] : std::string();
        if (text.empty() &&
            (std::strncmp(terminal, "enode", 5) == 0 || std::strncmp(terminal, "node", 4) == 0)) {
            // Without this the terminal would be bound to a node with an empty name.
            text_append_line(card->error_text(),
                             std::string("missing node for terminal ") + terminal);
            return 1;
        }
        if (std::strncmp(terminal, "enode", 5) == 0) {
            char* name = str_copy(text.c_str());
            NodeRecord* node = nullptr;
            int error = terminal_find_or_create(&name, circuit, &node, tables);
            if (error != err_none && error != err_exists) {
                mem_free(name);
                text_append_line(card->error_text(), error_message(error));
                // A node that can't be made costs only this terminal, while a failed mechanical
                // terminal ends the binding.
                continue;
            }
            error = terminal_bind(circuit, instance, scan_decimal(terminal + 5), node);
            if (error) text_append_line(card->error_text(), error_message(error));
        } else if (std::strncmp(terminal, "node", 4) == 0) {
            if (mech_terminal_bind(scan_decimal(terminal + 4), text, type, circuit, instance,
                                   tables, card, axis))
                return 1;
        }
    }
    return 0;
}

namespace {

// A set `instance` means that `entry` belongs to the instance's parameters; if it is null, `entry`
// belongs to the model's. A null `entry` means that no askable parameter of that name was found.
struct ParamOwner {
    InstanceHeader* instance = nullptr;
    ModelHeader* model = nullptr;
    const ParamEntry* entry = nullptr;
};

// The askable entry for `keyword`: the instance's own, else its model's; a model's own when
// there is no instance. 3 when the name is neither.
int param_owner_find(CircuitRecord* circuit, Uid name, const char* keyword, int* type,
                     ParamOwner* owner) {
    InstanceHeader* instance = nullptr;
    int instance_type = *type;
    // Instances are searched first, so an instance hides a model of the same name.
    if (instance_find(circuit, &instance_type, &instance, name, nullptr, nullptr) == err_none &&
        instance) {
        *type = instance_type;
        owner->instance = instance;
        owner->model = instance->model;
        DeviceTable* device = device_table(instance_type);
        if (device)
            owner->entry = entry_find(device->instance_params, device->instance_param_count,
                                      keyword, param_ask);
        if (!owner->entry && device) {
            // Clearing the instance is what makes owner_ask put the question to the model.
            owner->instance = nullptr;
            owner->entry =
                entry_find(device->model_params, device->model_param_count, keyword, param_ask);
        }
        // Returned even when no entry was found, so callers must test `entry` before they use it.
        return err_none;
    }
    ModelHeader* model = nullptr;
    int model_type = *type;
    if (model_find(circuit, &model_type, &model, name) != err_none || !model) return err_no_device;
    *type = model_type;
    owner->model = model;
    DeviceTable* device = device_table(model_type);
    if (device)
        owner->entry =
            entry_find(device->model_params, device->model_param_count, keyword, param_ask);
    return err_none;
}

// `owner.entry` must not be null. A model question carries no selector.
int owner_ask(CircuitRecord* circuit, const ParamOwner& owner, ParamValue* value,
              ParamValue* selector) {
    if (owner.instance)
        return instance_ask_param(circuit, owner.instance, owner.entry->id, value, selector);
    return model_ask_param(circuit, owner.model, owner.entry->id, value);
}

Uid interned_copy(const char* name, NameTables* tables) {
    char* copy = str_copy(name);
    name_intern(&copy, tables);
    return copy;
}

} // namespace

// Gives the parameter's kind and, for a number vector, also tests whether the element `index` can
// be asked. The value obtained is discarded and only the status is returned. `kind` is already set
// when the index is refused.
int param_kind_by_name(int* kind, CircuitRecord* circuit, const char* name, const char* keyword,
                       int index, NameTables* tables) {
    if (!circuit || !name || !tables) return err_no_device;
    Uid uid = interned_copy(name, tables);
    int type = -1;
    ParamOwner owner;
    if (int error = param_owner_find(circuit, uid, keyword, &type, &owner)) return error;
    if (!owner.entry) return err_bad_param;
    *kind = owner.entry->type & value_kind_mask;
    if (*kind != kind_real_vector && *kind != kind_integer_vector) return err_none;
    if (index < 0) return err_param_value;
    ParamValue selector = integer_value(index);
    ParamValue value{};
    value.type = *kind;
    // The index is also put into the value, because owner_ask doesn't pass the selector on to a
    // model.
    value.integer = index;
    return owner_ask(circuit, owner, &value, &selector);
}

// `type` is the device type to start the search with and receives the type found. The answer goes
// into `value`.
int param_ask_by_name(const char* keyword, ParamValue* value, CircuitRecord* circuit, int* type,
                      const char* name, int* type_bits, ParamValue* selector) {
    if (!circuit || !name || !circuit->name_tables) return err_no_device;
    Uid uid = interned_copy(name, circuit->name_tables);
    ParamOwner owner;
    if (int error = param_owner_find(circuit, uid, keyword, type, &owner)) return error;
    if (!owner.entry) return err_bad_param;
    // Gives the row's whole type with its additional bits, where param_kind_by_name masks them
    // off. It is written before the question is put, so it is set even if that fails.
    if (type_bits) *type_bits = owner.entry->type;
    return owner_ask(circuit, owner, value, selector);
}
