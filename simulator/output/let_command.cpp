/*
 * Evaluates an expression and stores its values in a named vector of the current plot. com_let
 * joins its words and cuts them at the first '=', let_assign gets the two parts ready-made, and
 * both hand over to assign, which checks the name, evaluates, finds or makes the target and copies
 * the values last, so a refusal leaves an existing vector's values as they were. com_unlet works
 * on the same permanent flag that assign sets on a new vector.
 */
#include "simulator/output/let_command.h"

#include <cstdio>
#include <memory>

#include "simulator/output/expression_eval.h"
#include "simulator/output/expression_parser.h"
#include "simulator/output/output_services.h"
#include "simulator/output/text_util.h"
#include "simulator/output/vector_commands.h"

namespace {

// The text after the name must be bracket groups ("[1][2]", "[1,2]"); false when it is not.
bool index_part_valid(std::string_view text) {
    // Brackets may nest: in "[a[0]]" the inner pair takes depth to 1 and back to 0, and the last
    // ']' ends the group. What stands between the brackets is not looked at, and blanks alone
    // pass.
    size_t at = 0;
    for (;;) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            at++;
        if (at == text.size()) return true;
        if (text[at] != '[') return false;
        at++;
        int depth = 0;
        for (;;) {
            if (at == text.size()) return false;
            const char c = text[at++];
            if (c == '[') {
                depth++;
            } else if (c == ']') {
                if (depth == 0) break;
                depth--;
            }
        }
    }
}

// The vector a name assigns to. The expression's leaves put temporary copies of the vectors they
// name at the head of their plots, where a lookup would find them first; the assignment goes to
// the permanent vector they were copied from.
VectorRecord* assignment_target(const std::string& name) {
    // Null means no such vector, and assign then makes one. A temporary vector without a permanent
    // namesake in its plot is returned itself.
    VectorRecord* found = vec_get(name);
    if (!found || (found->flags & vector_permanent) || !found->plot) return found;
    for (VectorRecord* v = found->plot->vectors.get(); v; v = v->next.get())
        if ((v->flags & vector_permanent) && v->name == found->name) return v;
    return found;
}

// Everything the two forms share after the text has been split into name and expression.
VectorRecord* assign(std::string name, std::string_view expression, std::FILE* index_messages) {
    // The index part is checked for form and then cut off, so the lookup below works with the bare
    // name.
    if (const size_t open = name.find('['); open != std::string::npos) {
        if (!index_part_valid(std::string_view(name).substr(open))) {
            std::fputs("syntax error specifying index\n", index_messages);
            return nullptr;
        }
        name.erase(open);
    }
    // Cuts trailing blanks and control characters, such as the blank "x = 1" leaves in "x ". The
    // cast keeps bytes above 127 from counting as negative and being cut too.
    while (!name.empty() && static_cast<unsigned char>(name.back()) < '!')
        name.pop_back();
    // Both have a meaning of their own in save lists: "all" selects the outputs and '@' begins a
    // device-parameter reference.
    if (name == "all" || name.find('@') != std::string::npos) {
        std::fprintf(err_stream(), "Error: bad variable name %s\n", name.c_str());
        return nullptr;
    }
    while (!expression.empty() && (expression.front() == ' ' || expression.front() == '\t'))
        expression.remove_prefix(1);
    const std::string text(expression);
    ParseTree trees = parse_expression_list(WordList{text}, true);
    VectorRecord* result = trees ? ft_evaluate(trees.get()) : nullptr;
    if (!result) {
        std::fprintf(err_stream(), "Error: Can't evaluate %s\n", text.c_str());
        return nullptr;
    }
    if (result->link2) std::fputs("Warning: extra wildcard values ignored\n", err_stream());

    VectorRecord* target = assignment_target(name);
    const bool made = target == nullptr;
    // A new vector takes its length from the result, so the length check further down can refuse
    // only an existing one.
    if (made) {
        auto vector = std::make_unique<VectorRecord>();
        vector->name = name;
        vector->type = result->type;
        vector->flags = static_cast<short>(result->flags | vector_permanent);
        vector->length = result->length;
        vector->numdims = result->numdims;
        vector->dims = result->dims;
        if (vector->numdims == 0) {
            vector->numdims = 1;
            vector->dims[0] = vector->length;
        }
        if (result->is_real())
            vector->real_data.assign(static_cast<size_t>(vector->length), 0.0);
        else
            vector->complex_data.assign(static_cast<size_t>(vector->length),
                                        ComplexValue{0.0, 0.0});
        vector->plot = current_plot;
        target = vec_new(std::move(vector));
        if (!target) return nullptr;
    }
    if (target->numdims == 0) {
        target->numdims = 1;
        target->dims[0] = target->length;
    }
    const char* refusal = nullptr;
    char need[64];
    // A longer result is accepted and its surplus dropped: a target of length 3 takes the first 3
    // of 5 values. A shorter one would leave the copy reading past its end.
    if (result->length < target->length) {
        std::snprintf(need, sizeof need, "left-hand expression is too small (need %d)\n",
                      target->length);
        refusal = need;
    } else if (result->is_real() != target->is_real()) {
        refusal = "Types of vectors are not the same (real vs. complex)\n";
    }
    if (refusal) {
        std::fputs(refusal, err_stream());
        // vec_new has already taken the new vector over, so it is made temporary here instead of
        // being deleted.
        if (made) target->flags = static_cast<short>(target->flags & ~vector_permanent);
        return nullptr;
    }
    const size_t n = static_cast<size_t>(target->length);
    if (target->is_real()) {
        target->real_data.assign(result->real_data.begin(),
                                 result->real_data.begin() + static_cast<long>(n));
    } else {
        target->complex_data.assign(result->complex_data.begin(),
                                    result->complex_data.begin() + static_cast<long>(n));
    }
    // The old range belonged to the values just replaced.
    target->min_signal = 0.0;
    target->max_signal = 0.0;
    target->scale = result->scale;
    if (made && output_services.word_add) output_services.word_add(class_vectors, name);
    return target;
}

} // namespace

void com_let(const WordList& words) {
    if (words.empty()) {
        com_display({});
        return;
    }
    std::string text;
    for (size_t i = 0; i < words.size(); i++) {
        if (i) text += ' ';
        text += words[i];
    }
    // Later '=' signs stay in the expression: "a = b = 1" splits into "a " and " b = 1".
    const size_t equal = text.find('=');
    if (equal == std::string::npos) {
        std::fputs("Error: bad let syntax\n", err_stream());
        return;
    }
    assign(text.substr(0, equal), std::string_view(text).substr(equal + 1), out_stream());
}

VectorRecord* let_assign(const std::string& name, const std::string& expression) {
    return assign(name, expression, err_stream());
}

void com_unlet(const WordList& words) {
    if (!current_plot) return;
    // One vector is changed per word, the first permanent match in the list; words without a match
    // are passed over silently.
    for (const std::string& word : words)
        for (VectorRecord* v = current_plot->vectors.get(); v; v = v->next.get())
            if ((v->flags & vector_permanent) && equal_nocase(v->name, word)) {
                v->flags = static_cast<short>(v->flags & ~vector_permanent);
                if (output_services.word_remove) output_services.word_remove(class_vectors, word);
                break;
            }
}
