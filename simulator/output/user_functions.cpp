#include "simulator/output/user_functions.h"

#include <cstdio>
#include <vector>

#include "simulator/output/output_services.h"

std::unique_ptr<UserFunction> user_function_list;

namespace {

bool is_comma(const ParseNode* node) {
    return node && node->op && node->op->id == tok_comma;
}

// The formal arguments of a definition's text.
std::vector<std::string_view> formal_arguments(const UserFunction& definition) {
    std::vector<std::string_view> arguments;
    const std::string& text = definition.text;
    size_t at = text.find('\0') + 1;
    while (at < text.size() && text[at] != '\0') {
        const size_t end = text.find('\0', at);
        arguments.push_back(std::string_view(text).substr(at, end - at));
        at = end + 1;
    }
    return arguments;
}

ParseTree copy_leaf(const ParseNode* node) {
    auto copy = std::make_unique<ParseNode>();
    copy->value = node->value;
    copy->own_value = node->own_value;
    return copy;
}

template <typename Visit> void each_leaf(ParseNode* node, Visit visit) {
    if (!node) return;
    if (node->value) {
        visit(node);
        return;
    }
    each_leaf(node->left.get(), visit);
    each_leaf(node->right.get(), visit);
}

void word_add(std::string_view name) {
    if (output_services.word_add) output_services.word_add(class_user_functions, name);
}

void word_remove(std::string_view name) {
    if (output_services.word_remove) output_services.word_remove(class_user_functions, name);
}

} // namespace

void com_define(const WordList& words) {
    if (words.empty()) {
        user_function_show("");
        return;
    }
    std::string head;
    size_t next = 0;
    bool closed = false;
    std::string rest_of_head_word;
    while (next < words.size()) {
        const std::string& word = words[next++];
        const size_t close = word.find(')');
        if (close == std::string::npos) {
            head += word;
            continue;
        }
        head += word.substr(0, close);
        head += ')';
        rest_of_head_word = word.substr(close + 1);
        closed = true;
        break;
    }
    WordList body_words;
    if (!rest_of_head_word.empty()) body_words.push_back(rest_of_head_word);
    body_words.insert(body_words.end(), words.begin() + static_cast<long>(next), words.end());
    if (!closed || body_words.empty()) {
        user_function_show(head);
        return;
    }
    const std::string name = head.substr(0, head.find_first_of(" \t("));
    if (function_lookup(name)) {
        std::fprintf(err_stream(), "Error: %s is a predefined function.\n", name.c_str());
        return;
    }
    ParseTree trees = parse_expression_list(body_words, false);
    if (!trees) return;
    ParseTree body = std::move(trees);
    body->next.reset();
    user_function_freeze(body.get());

    std::string text = head;
    int arity = 0;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '(') {
            if (i + 1 >= text.size() || text[i + 1] != ')') arity++;
            text[i] = '\0';
        } else if (text[i] == ',') {
            arity++;
            text[i] = '\0';
        } else if (text[i] == ')') {
            text[i] = '\0';
        }
    }
    text += '\0';
    for (UserFunction* f = user_function_list.get(); f; f = f->next.get())
        if (f->name() == name && f->arity == arity) {
            f->text = std::move(text);
            f->body = std::move(body);
            word_add(name);
            return;
        }
    auto definition = std::make_unique<UserFunction>();
    definition->text = std::move(text);
    definition->arity = arity;
    definition->body = std::move(body);
    definition->next = std::move(user_function_list);
    user_function_list = std::move(definition);
    word_add(name);
}

void com_undefine(const WordList& words) {
    if (words.empty()) return;
    if (!words[0].empty() && words[0][0] == '*') {
        while (user_function_list)
            user_function_list = std::move(user_function_list->next);
        return;
    }
    for (const std::string& word : words) {
        std::unique_ptr<UserFunction>* link = &user_function_list;
        while (*link) {
            if ((*link)->name() == word)
                *link = std::move((*link)->next);
            else
                link = &(*link)->next;
        }
        word_remove(word);
    }
}

ParseTree user_function_apply(std::string_view name, const ParseNode* arguments) {
    int arity = 0;
    if (arguments) {
        arity = 1;
        for (const ParseNode* node = arguments; is_comma(node); node = node->right.get())
            arity++;
    }
    const UserFunction* same_name = nullptr;
    for (const UserFunction* f = user_function_list.get(); f; f = f->next.get()) {
        if (f->name() != name) continue;
        if (f->arity == arity) return trcopy(f->body.get(), *f, arguments);
        same_name = f;
    }
    if (same_name)
        std::fprintf(err_stream(), "Warning: the user-defined function %s has %d args\n",
                     std::string(name).c_str(), same_name->arity);
    return nullptr;
}

ParseTree trcopy(const ParseNode* node, const UserFunction& definition,
                 const ParseNode* arguments) {
    if (!node) return nullptr;
    if (node->value) {
        const VectorRecord* vector = node->value;
        if (vector->length != 0 || vector->name == "list") return copy_leaf(node);
        const std::vector<std::string_view> formals = formal_arguments(definition);
        for (size_t n = 0; n < formals.size(); n++)
            if (formals[n] == vector->name)
                return parse_tree_clone(user_function_arg(arguments, static_cast<int>(n) + 1));
        return copy_leaf(node);
    }
    auto copy = std::make_unique<ParseNode>();
    if (node->function) {
        copy->function = node->function;
        if (node->left && !(copy->left = trcopy(node->left.get(), definition, arguments)))
            return nullptr;
        return copy;
    }
    if (node->op) {
        copy->op = node->op;
        if (!(copy->left = trcopy(node->left.get(), definition, arguments))) return nullptr;
        if ((node->op->arity & 0xff) == 2 &&
            !(copy->right = trcopy(node->right.get(), definition, arguments)))
            return nullptr;
        return copy;
    }
    std::fputs("trcopy: Internal Error: bad parse node\n", err_stream());
    return nullptr;
}

const ParseNode* user_function_arg(const ParseNode* arguments, int n) {
    const ParseNode* node = arguments;
    for (int step = 1; step < n; step++) {
        if (!is_comma(node)) return nullptr;
        node = node->right.get();
    }
    if (!node) return nullptr;
    return is_comma(node) ? node->left.get() : node;
}

void user_function_show(std::string_view name) {
    name = name.substr(0, name.find('('));
    for (const UserFunction* f = user_function_list.get(); f; f = f->next.get())
        if (name.empty() || f->name() == name) user_function_print(*f);
}

void user_function_print(const UserFunction& definition) {
    std::FILE* out = out_stream();
    std::fprintf(out, "%s (", std::string(definition.name()).c_str());
    const std::vector<std::string_view> formals = formal_arguments(definition);
    for (size_t i = 0; i < formals.size(); i++)
        std::fprintf(out, "%s%s", i ? ", " : "", std::string(formals[i]).c_str());
    std::fputs(") = ", out);
    parse_tree_print(definition.body.get(), out);
    std::fputc('\n', out);
}

void parse_tree_print(const ParseNode* node, std::FILE* stream) {
    if (node && node->value) {
        std::fputs(node->value->name.c_str(), stream);
    } else if (node && node->function) {
        std::fprintf(stream, "%s (", node->function->name);
        parse_tree_print(node->left.get(), stream);
        std::fputc(')', stream);
    } else if (node && node->op && (node->op->arity & 0xff) == 2) {
        std::fputc('(', stream);
        parse_tree_print(node->left.get(), stream);
        std::fprintf(stream, ")%s(", node->op->name);
        parse_tree_print(node->right.get(), stream);
        std::fputc(')', stream);
    } else if (node && node->op && (node->op->arity & 0xff) == 1) {
        std::fprintf(stream, "%s(", node->op->name);
        parse_tree_print(node->left.get(), stream);
        std::fputc(')', stream);
    } else {
        std::fputs("<something strange>", stream);
    }
}

void user_function_freeze(ParseNode* body) {
    each_leaf(body, [](ParseNode* leaf) {
        const VectorRecord* vector = leaf->value;
        if (vector->length == 0 && vector->name != "list") return;
        auto frozen = std::make_shared<VectorRecord>();
        frozen->name = vector->name;
        frozen->length = vector->length;
        frozen->type = vector->type;
        frozen->flags = static_cast<short>(vector->flags & ~vector_permanent);
        frozen->plot = vector->plot;
        frozen->real_data = vector->real_data;
        frozen->complex_data = vector->complex_data;
        leaf->value = frozen.get();
        leaf->own_value = std::move(frozen);
    });
}

void user_functions_forget_plot(const PlotRecord* plot) {
    for (UserFunction* f = user_function_list.get(); f; f = f->next.get())
        each_leaf(f->body.get(), [plot](ParseNode* leaf) {
            if (leaf->own_value && leaf->own_value->plot == plot) leaf->own_value->plot = nullptr;
        });
}

void user_functions_reset() {
    while (user_function_list)
        user_function_list = std::move(user_function_list->next);
}
