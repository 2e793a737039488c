/*
 * Implements the compose and reshape commands on word lists. com_compose builds one new record,
 * either from evaluated expressions in compose_values or from name=value settings in
 * compose_parameters, and both hand it to add_composed to be registered. com_reshape creates no
 * data: it reads names and bracketed shapes from left to right and rewrites the dimensions of
 * existing vectors through reshape_vectors. Errors are reported as text and end the work on the
 * command, or on the one vector concerned.
 */
#include "simulator/output/compose_command.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "simulator/output/expression_eval.h"
#include "simulator/output/expression_parser.h"
#include "simulator/output/output_services.h"
#include "simulator/output/text_util.h"

namespace {

// Each end is handled by itself, so a quote at only one end is removed too.
std::string without_quotes(std::string_view word) {
    if (!word.empty() && word.front() == '"') word.remove_prefix(1);
    if (!word.empty() && word.back() == '"') word.remove_suffix(1);
    return std::string(word);
}

// A count of zero gives 1, the empty product.
long product(int count, const std::array<int, max_dimensions>& sizes) {
    long result = 1;
    for (int i = 0; i < count; i++)
        result *= sizes[i];
    return result;
}

// Registers the record as a permanent vector with a single dimension. Values of several dimensions
// therefore end up as one flat run in the order compose_values laid them out.
void add_composed(std::unique_ptr<VectorRecord> vector) {
    vector->flags = static_cast<short>(vector->flags | vector_permanent);
    vector->numdims = 1;
    vector->dims = {};
    vector->dims[0] = vector->length;
    // The name is copied first because the record is given away in the call to vec_new, and
    // word_add needs the name after it.
    const std::string name = vector->name;
    if (vec_new(std::move(vector)) && output_services.word_add)
        output_services.word_add(class_vectors, name);
}

// Tells a single value (0) from a plain vector (1), which numdims alone does not do; from two
// dimensions on numdims counts as it is.
int dimensionality(const VectorRecord* v) {
    if (v->numdims >= 2) return v->numdims;
    return v->length >= 2 ? 1 : 0;
}

// Evaluates every expression before building anything, so a failure in one of them leaves no
// partial result. Single values are strung together; larger ones get a block each, all blocks
// having the same size.
void compose_values(const std::string& name, const WordList& words) {
    ParseTree trees = parse_expression_list(words, true);
    if (!trees) return;
    std::vector<VectorRecord*> values;
    for (ParseNode* tree = trees.get(); tree; tree = tree->next.get()) {
        VectorRecord* value = ft_evaluate(tree);
        if (!value) return;
        // One expression may yield several vectors chained through link2, and each counts as a
        // value of its own.
        for (VectorRecord* v = value; v; v = v->link2)
            values.push_back(v);
    }
    const int dims = dimensionality(values.front());
    // Laying the values side by side amounts to one more dimension, so values already at the
    // maximum are refused.
    if (dims == max_dimensions) {
        std::fprintf(err_stream(), "Error: max dimensionality is %d\n", max_dimensions);
        return;
    }
    bool complex_result = false;
    for (VectorRecord* v : values) {
        // Makes numdims and dims[0] agree with the length, because the size computation and
        // compose_place below read them and not the length alone.
        if (v->numdims < 2) {
            v->numdims = 1;
            v->dims[0] = v->length;
        }
        if (dimensionality(v) != dims) {
            std::fputs("Error: all vectors must be of the same dimensionality\n", err_stream());
            return;
        }
        complex_result = complex_result || !v->is_real();
    }
    auto result = std::make_unique<VectorRecord>();
    result->name = name;
    result->flags = complex_result ? vector_complex : vector_real;
    auto element = [](const VectorRecord* v, size_t i) {
        return v->is_real() ? ComplexValue{v->real_data[i], 0.0} : v->complex_data[i];
    };
    std::vector<ComplexValue> data;
    if (dims == 0) {
        for (const VectorRecord* v : values)
            data.push_back(element(v, 0));
    } else {
        std::array<int, max_dimensions> sizes{};
        // Takes the largest size in each dimension, so every value fits in a block. Vectors of 3
        // and 2 elements give blocks of 3, and the result is a1 a2 a3 b1 b2 0: the zeros of the
        // assign below pad what compose_place does not reach.
        for (const VectorRecord* v : values)
            for (int d = 0; d < v->numdims; d++)
                sizes[d] = std::max(sizes[d], v->dims[d]);
        const long block = product(dims, sizes);
        data.assign(static_cast<size_t>(block) * values.size(), ComplexValue{0.0, 0.0});
        for (size_t k = 0; k < values.size(); k++)
            compose_place(values[k], data.data() + static_cast<long>(k) * block, sizes);
    }
    result->length = static_cast<int>(data.size());
    // One complex value makes the whole result complex. Otherwise the imaginary parts are all zero
    // and only the real parts are kept.
    if (complex_result)
        result->complex_data = std::move(data);
    else
        for (const ComplexValue& z : data)
            result->real_data.push_back(z.real);
    add_composed(std::move(result));
}

// Optional fields keep a setting that was not given apart from one given as zero;
// compose_parameters works out the missing ones.
struct ComposeSettings {
    std::optional<double> start, stop, step, lin, log, dec, gauss, random;
};

// The settings name=value of the words; false after a message.
bool settings_read(const WordList& words, ComposeSettings& settings) {
    // Accepts the setting in one, two or three words: name=value, name= value, name =value and
    // name = value. The index moves past the words taken as a value, so they are not read as
    // names.
    for (size_t i = 0; i < words.size(); i++) {
        std::string name = words[i];
        std::string value;
        const size_t equal = name.find('=');
        if (equal != std::string::npos) {
            value = name.substr(equal + 1);
            name.erase(equal);
            if (value.empty()) {
                if (i + 1 >= words.size()) {
                    std::fputs("Error: bad syntax\n", err_stream());
                    return false;
                }
                value = words[++i];
            }
        } else if (i + 1 < words.size() && !words[i + 1].empty() && words[i + 1][0] == '=') {
            value = words[++i].substr(1);
            if (value.empty()) {
                if (i + 1 >= words.size()) {
                    std::fputs("Error: bad syntax\n", err_stream());
                    return false;
                }
                value = words[++i];
            }
        } else {
            std::fputs("Error: bad syntax\n", err_stream());
            return false;
        }
        static const char* const numbered[] = {"start", "stop",   "step",   "lin",  "log",  "dec",
                                               "gauss", "random", "center", "span", "mean", "sd"};
        bool takes_number = false;
        for (const char* known : numbered)
            takes_number = takes_number || equal_nocase(name, known);
        if (!takes_number) continue;
        const char* cursor = value.c_str();
        const std::optional<double> number = out_numparse(&cursor);
        if (!number) {
            std::fprintf(err_stream(), "Error: bad parm %s = %s\n", name.c_str(), value.c_str());
            return false;
        }
        const std::pair<const char*, std::optional<double>*> slots[] = {
            {"start", &settings.start}, {"stop", &settings.stop},     {"step", &settings.step},
            {"lin", &settings.lin},     {"log", &settings.log},       {"dec", &settings.dec},
            {"gauss", &settings.gauss}, {"random", &settings.random},
        };
        // A setting given twice keeps its last value.
        for (const auto& [known, slot] : slots)
            if (equal_nocase(name, known)) *slot = *number;
    }
    return true;
}

void compose_parameters(const std::string& name, const WordList& words) {
    ComposeSettings s;
    if (!settings_read(words, s)) return;
    // The step divides the range further down, so zero must be stopped here.
    if (s.step && *s.step == 0.0) {
        std::fputs("Error: step cannot = 0.0\n", err_stream());
        return;
    }
    bool reversed = false;
    // From here on start is not above stop when both were given; `reversed` remembers that the
    // sequence has to run down from the larger end.
    if (s.start && s.stop && *s.stop < *s.start) {
        std::swap(s.start, s.stop);
        reversed = true;
    }
    const int modes = (s.lin ? 1 : 0) + (s.log ? 1 : 0) + (s.dec ? 1 : 0) + (s.random ? 1 : 0) +
                      (s.gauss ? 1 : 0);
    if (modes > 1) {
        std::fputs("Error: can have at most one of (lin, log, dec, random, gauss)\n", err_stream());
        return;
    }
    std::vector<double> values;
    if (modes == 0) {
        if (!s.start || !s.stop || !s.step) {
            std::fputs(
                "Error: either one of (lin, log, dec, random, gauss) must be given, or all\n",
                err_stream());
            std::fputs("\tof (start, stop, and step) must be given.\n", err_stream());
            return;
        }
        // Both ends belong to the sequence, spaced by the given step.
        const double step = std::fabs(*s.step);
        // The factor just above 1 makes up for a quotient that rounds to slightly less than a
        // whole number. For 0 to 0.3 by 0.1 the division gives 2.9999999999999996, and without it
        // the end value would be lost: 3 values instead of 4.
        const double count = std::floor((*s.stop - *s.start) / step * (1 + 1e-12) + 1.0);
        // Written as a negation so that a NaN count is refused as well; the loop below converts
        // the count to int.
        if (!(count < 2147483647.0)) {
            std::fprintf(err_stream(), "Error: bad parm step = %G\n", *s.step);
            return;
        }
        // After the swap stop holds the start the user gave: start=5 stop=1 step=2 yields 5, 3, 1.
        double value = reversed ? *s.stop : *s.start;
        for (int k = 0; k < static_cast<int>(count); k++, value += reversed ? -step : step)
            values.push_back(value);
    } else if (s.lin) {
        const double c = *s.lin;
        // Fewer than one value would make an empty vector.
        if (!(std::fabs(c) < 2147483647.0) || c < 1.0) {
            std::fprintf(err_stream(), "Error: bad parm lin = %G\n", c);
            return;
        }
        const int n = static_cast<int>(c);
        // With all four settings given the step is redundant. On a mismatch it is dropped after
        // the warning, and the range and count decide. A downward run is expected to have a
        // negative step: start=10 stop=0 lin=5 wants -2.
        if (s.step && s.start && s.stop) {
            double expected = (*s.stop - *s.start) / c;
            if (reversed) expected = -expected;
            if (*s.step != expected) {
                std::fprintf(err_stream(), "Warning: bad step -- should be %lg\n", expected);
                s.step.reset();
            }
        }
        // Fills in what is missing, in this order: start from a lone stop, then start as 0, then
        // stop, then the step. lin=4 stop=10 gives 6, 7, 8, 9. The range is divided by the count,
        // so stop is not part of the sequence: start=0 stop=10 lin=5 gives 0, 2, 4, 6, 8.
        if (!s.start && s.stop) s.start = s.step ? *s.stop - c * *s.step : *s.stop - c;
        if (!s.start) s.start = 0.0;
        if (!s.stop) s.stop = s.step ? *s.start + c * *s.step : *s.start + c;
        if (!s.step) s.step = (*s.stop - *s.start) / c;
        // A sequence that runs down steps by the step's size whatever its sign.
        const double step = reversed ? -std::fabs(*s.step) : *s.step;
        double value = reversed ? *s.stop : *s.start;
        for (int k = 0; k < n; k++, value += step)
            values.push_back(value);
    } else {
        std::fputs("Error: only lin sequences can be composed\n", err_stream());
        return;
    }
    auto result = std::make_unique<VectorRecord>();
    result->name = name;
    result->flags = vector_real;
    // The length has to be read before the next line moves the values out.
    result->length = static_cast<int>(values.size());
    result->real_data = std::move(values);
    add_composed(std::move(result));
}

// One group's shape: sizes, with -1 for the one size to infer. False (after a message when
// `syntax` stays false) when the group is not applied; `syntax` marks a malformed shape.
bool shape_read(std::string_view text, size_t& at, std::vector<int>& sizes, bool& syntax) {
    auto blanks = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            at++;
    };
    // Too many sizes or a second empty one do not stop the reading: `at` must still get past the
    // group so that com_reshape can go on with the names after it.
    bool too_many = false;
    int empty_at = -1;
    bool underspecified = false;
    // Brackets that follow each other form one shape, so [2][3], [2] [3] and [2,3] all give the
    // sizes 2 and 3.
    while (at < text.size() && text[at] == '[') {
        at++;
        for (;;) {
            blanks();
            // Stays -1 when no digit follows, which marks the size to infer; a written 0 remains
            // 0.
            long size = -1;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
                size = (size < 0 ? 0 : size) * 10 + (text[at++] - '0');
                if (size > 2147483647L) {
                    syntax = true;
                    return false;
                }
            }
            blanks();
            if (size < 0) {
                if (empty_at >= 0 && !underspecified) {
                    std::fprintf(out_stream(), "dimensions underspecified at dimension %d\n",
                                 static_cast<int>(sizes.size()));
                    underspecified = true;
                }
                empty_at = static_cast<int>(sizes.size());
            }
            if (static_cast<int>(sizes.size()) == max_dimensions && !too_many) {
                std::fprintf(out_stream(), "Maximum of %d dimensions possible\n", max_dimensions);
                too_many = true;
            }
            sizes.push_back(static_cast<int>(size));
            if (at < text.size() && text[at] == ',') {
                at++;
                continue;
            }
            if (at < text.size() && text[at] == ']') {
                at++;
                break;
            }
            syntax = true;
            std::fputs("syntax error specifying dimensions\n", out_stream());
            return false;
        }
        blanks();
    }
    return !too_many && !underspecified;
}

// Applies one shape to each named vector and to those chained to it. A vector that is not found or
// does not fit is reported and left as it was, and the rest are still handled.
void reshape_vectors(const std::vector<std::string>& names, const std::vector<int>& shape) {
    long given = 1;
    int empty_at = -1;
    for (size_t i = 0; i < shape.size(); i++) {
        if (shape[i] < 0)
            empty_at = static_cast<int>(i);
        else
            given *= shape[i];
    }
    for (const std::string& name : names) {
        VectorRecord* found = vec_get(name);
        if (!found) {
            std::fprintf(out_stream(), "'%s' vector not found\n", name.c_str());
            continue;
        }
        for (VectorRecord* v = found; v; v = v->link2) {
            long size = product(std::max(v->numdims, 1), v->dims);
            // When the recorded dimensions contradict the length, the length counts, since it is
            // the size to be divided up.
            if (size != v->length) {
                std::fprintf(out_stream(), "dimensions of \"%s\" were inconsistent\n",
                             v->name.c_str());
                size = v->length;
            }
            // A complete shape that covers only part of the data gets a further dimension for the
            // rest: 12 elements with [2,3] become 2 by 3 by 2.
            const bool extra = empty_at < 0 && given > 0 && size / given > 1;
            const bool room = static_cast<int>(shape.size()) + (extra ? 1 : 0) <= max_dimensions;
            // The test for zero comes first because the remainder would divide by it. With 12
            // elements [5] is refused, while [,4] passes and its empty size becomes 3.
            if (given == 0 || size % given != 0 || !room) {
                std::fprintf(out_stream(), "dimensions don't fit \"%s\" (total size = %ld)\n",
                             v->name.c_str(), size);
                continue;
            }
            const long q = size / given;
            v->numdims = static_cast<int>(shape.size());
            v->dims = {};
            for (size_t i = 0; i < shape.size(); i++)
                v->dims[i] = shape[i] < 0 ? static_cast<int>(q) : shape[i];
            if (extra) v->dims[v->numdims++] = static_cast<int>(q);
        }
    }
}

} // namespace

// Walks the elements with a counter for each dimension, the last running fastest. A 2 by 2 value
// in a block with sizes 2 and 3 goes to positions 0, 1, 3 and 4; positions 2 and 5 keep what the
// caller put there. No size may be smaller than the value's own dimension, or elements would land
// on each other.
void compose_place(const VectorRecord* value, ComplexValue* block,
                   const std::array<int, max_dimensions>& sizes) {
    const int count = value->numdims;
    std::array<int, max_dimensions> index{};
    for (int i = 0; i < value->length; i++) {
        long position = 0;
        for (int d = 0; d < count; d++)
            position = position * sizes[d] + index[d];
        block[position] = value->is_real()
                              ? ComplexValue{value->real_data[static_cast<size_t>(i)], 0.0}
                              : value->complex_data[static_cast<size_t>(i)];
        // Carries like an odometer: a counter that reaches its dimension returns to 0 and the one
        // before it advances.
        for (int d = count - 1; d >= 0; d--) {
            if (++index[d] < value->dims[d]) break;
            index[d] = 0;
        }
    }
}

void com_compose(const WordList& words) {
    if (words.empty()) return;
    const std::string name = without_quotes(words[0]);
    // Runs before the settings or expressions are read, so its effect stays even when the
    // composing then fails.
    vec_make_temporary(name);
    const WordList rest(words.begin() + 1, words.end());
    // This keyword must match exactly, whereas the setting names are compared without regard to
    // case.
    if (!rest.empty() && rest[0] == "values")
        compose_values(name, WordList(rest.begin() + 1, rest.end()));
    else
        compose_parameters(name, rest);
}

void com_reshape(const WordList& words) {
    // Joining the words lets a shape that was split at blanks, such as "[2," and "3]", be read as
    // one group.
    std::string text;
    for (size_t i = 0; i < words.size(); i++) {
        if (i) text += ' ';
        text += words[i];
    }
    size_t at = 0;
    std::vector<std::string> names;
    for (;;) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            at++;
        if (at == text.size()) break;
        if (text[at] == '[') {
            std::vector<int> shape;
            bool syntax = false;
            const bool apply = shape_read(text, at, shape, syntax);
            // A malformed shape ends the command, but groups applied before it stay in effect.
            if (syntax) return;
            if (apply) reshape_vectors(names, shape);
            // Each group serves only the names since the previous one, even when it was not
            // applied.
            names.clear();
            continue;
        }
        const size_t end = text.find_first_of(" \t[", at);
        names.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? text.size() : end;
    }
    // Names left without a shape take it from the first of them: after "a b c", b and c get the
    // dimensions of a, and a itself is not touched.
    if (names.empty()) return;
    VectorRecord* reference = vec_get(names.front());
    if (!reference) {
        std::fprintf(out_stream(), "'%s' reference vector not found\n", names.front().c_str());
        return;
    }
    const int count = std::max(reference->numdims, 1);
    std::vector<int> shape(reference->dims.begin(), reference->dims.begin() + count);
    // A reference with no recorded dimensions counts as flat, with its length as the only size.
    if (reference->numdims < 1) shape = {reference->length};
    reshape_vectors(std::vector<std::string>(names.begin() + 1, names.end()), shape);
}
