#include "simulator/output/expression_parser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "simulator/output/expression_eval.h"
#include "simulator/output/output_services.h"
#include "simulator/output/text_util.h"
#include "simulator/output/user_functions.h"

const OperatorRow operator_table[18] = {
    {tok_plus, "+", 2, expression_ops::op_plus},     {tok_minus, "-", 2, expression_ops::op_minus},
    {tok_times, "*", 2, expression_ops::op_times},   {tok_mod, "%", 2, expression_ops::op_mod},
    {tok_divide, "/", 2, expression_ops::op_divide}, {tok_comma, ",", 2, expression_ops::op_comma},
    {tok_power, "^", 2, expression_ops::op_power},   {tok_eq, "=", 2, expression_ops::op_eq},
    {tok_gt, ">", 2, expression_ops::op_gt},         {tok_lt, "<", 2, expression_ops::op_lt},
    {tok_ge, ">=", 2, expression_ops::op_ge},        {tok_le, "<=", 2, expression_ops::op_le},
    {tok_ne, "<>", 2, expression_ops::op_ne},        {tok_and, "&", 2, expression_ops::op_and},
    {tok_or, "|", 2, expression_ops::op_or},         {tok_index, "[", 2, expression_ops::op_ind},
    {tok_range, "[[", 2, expression_ops::op_range},  {0, nullptr, 0, nullptr},
};

const OperatorRow unary_operator_table[3] = {
    {tok_uminus, "-", 1, expression_ops::op_uminus},
    {tok_not, "~", 1, expression_ops::op_not},
    {0, nullptr, 0, nullptr},
};

namespace {

// S shift, M shift a closing parenthesis, R reduce, E error; row by the topmost operator on the
// stack, column by the incoming token. Row 11 (a value) is never consulted.
constexpr const char* precedence_table[token_count] = {
    // 0    5    10   15   20
    "ESSSSSSSSESSSSSSSSSSSSS", // 0 end
    "RRRSSSSSSRRSRRRRRRRRRSS", // 1 +
    "RRRSSSSSSRRSRRRRRRRRRSS", // 2 -
    "RRRRRRSSSRRSRRRRRRRRRSS", // 3 *
    "RRRRRRSSSRRSRRRRRRRRRSS", // 4 %
    "RRRRRRSSSRRSRRRRRRRRRSS", // 5 /
    "RRRRRRSSSRRSRRRRRRRRRSS", // 6 ^
    "RRRRRRRRSRRSRRRRRRRRRSS", // 7 unary -
    "ESSSSSSSSMSSSSSSSSSSSSS", // 8 (
    "RRRRRRRRERRERRRRRRRRRRR", // 9 )
    "RSSSSSSSSRSSRRRRRRRRRSS", // 10 ,
    "EEEEEEEEEEEEEEEEEEEEEEE", // 11 value
    "RSSSSSSSSRSSRRRRRRRRSSS", // 12 =
    "RSSSSSSSSRSSRRRRRRRRSSS", // 13 >
    "RSSSSSSSSRSSRRRRRRRRSSS", // 14 <
    "RSSSSSSSSRSSRRRRRRRRSSS", // 15 >=
    "RSSSSSSSSRSSRRRRRRRRSSS", // 16 <=
    "RSSSSSSSSRSSRRRRRRRRSSS", // 17 <>
    "RSSSSSSSSRSSSSSSSSRRSSS", // 18 &
    "RSSSSSSSSRSSSSSSSSSRSSS", // 19 |
    "RSSSSSSSSRSSRRRRRRRRRSS", // 20 ~
    "RRRRRRRRSRRSRRRRRRRRRRS", // 21 [
    "RRRRRRRRSRRSRRRRRRRRRRR", // 22 [[
};

char relation(int top, int incoming) {
    return precedence_table[top][incoming];
}

constexpr int stack_size = 200;
constexpr const char* delimiters = " \t%()-^+*,/|&<>~=";

struct LexElement {
    int token = tok_end;
    int kind = lex_none;
    double number = 0.0;
    std::string text;
    ParseTree tree;
};

// The lexer's state; one parse at a time.
struct LexerState {
    std::string_view text;
    size_t position = 0;
    int last_token = tok_end;
    int last_kind = lex_none;
    bool bracket_pending = false;
    bool trace = false;
};
LexerState lex;

bool is_delimiter(char c) {
    return c != '\0' && std::strchr(delimiters, c) != nullptr;
}

bool at_end() {
    return lex.position >= lex.text.size();
}

char peek(size_t offset = 0) {
    const size_t at = lex.position + offset;
    return at < lex.text.size() ? lex.text[at] : '\0';
}

bool after_value() {
    return lex.last_token == tok_value || lex.last_token == tok_close;
}

LexElement token_only(int token, size_t consumed) {
    lex.position += consumed;
    LexElement element;
    element.token = token;
    return element;
}

LexElement lex_word() {
    // A number, unless a colon follows it (1:2 is a name).
    // The text is a whole std::string, so it ends in a zero byte.
    const char* start = lex.text.data() + lex.position;
    const char* cursor = start;
    if (const std::optional<double> number = out_numparse(&cursor); number && *cursor != ':') {
        if (after_value()) return token_only(tok_end, 0);
        LexElement element;
        element.token = tok_value;
        element.kind = lex_number;
        element.number = *number;
        lex.position += static_cast<size_t>(cursor - start);
        return element;
    }
    static const std::pair<const char*, int> keywords[] = {
        {"gt", tok_gt}, {"lt", tok_lt}, {"ge", tok_ge},   {"le", tok_le},   {"ne", tok_ne},
        {"eq", tok_eq}, {"or", tok_or}, {"and", tok_and}, {"not", tok_not},
    };
    for (const auto& [word, token] : keywords) {
        const size_t length = std::strlen(word);
        if (lex.text.substr(lex.position, length) == word &&
            (lex.position + length >= lex.text.size() || is_delimiter(peek(length))))
            return token_only(token, length);
    }
    if (after_value()) return token_only(tok_end, 0);
    size_t end = lex.position;
    bool reference = false;
    // A device-parameter reference keeps its brackets; any other name ends at a bracket, so
    // that a vector can stand inside an index (x[n]).
    while (end < lex.text.size() && !is_delimiter(lex.text[end])) {
        if (lex.text[end] == '@') reference = true;
        if ((lex.text[end] == '[' || lex.text[end] == ']') && !reference) break;
        end++;
    }
    LexElement element;
    element.token = tok_value;
    element.kind = lex_name;
    element.text = std::string(lex.text.substr(lex.position, end - lex.position));
    lex.position = end;
    return element;
}

LexElement lex_token() {
    if (lex.bracket_pending) {
        lex.bracket_pending = false;
        return token_only(tok_open, 0);
    }
    while (peek() == ' ' || peek() == '\t')
        lex.position++;
    if (at_end()) return token_only(tok_end, 0);
    const char c = peek();
    switch (c) {
    case '"': {
        if (after_value()) return token_only(tok_end, 0);
        const size_t close = lex.text.find('"', lex.position + 1);
        LexElement element;
        element.token = tok_value;
        element.kind = lex_name;
        if (close == std::string_view::npos) {
            element.text = std::string(lex.text.substr(lex.position + 1));
            lex.position = lex.text.size();
        } else {
            element.text = std::string(lex.text.substr(lex.position + 1, close - lex.position - 1));
            lex.position = close + 1;
        }
        return element;
    }
    case '%':
        return token_only(tok_mod, 1);
    case '&':
        return token_only(tok_and, 1);
    case ')':
        return token_only(tok_close, 1);
    case '*':
        return token_only(tok_times, 1);
    case '+':
        return token_only(tok_plus, 1);
    case ',':
        return token_only(tok_comma, 1);
    case '/':
        return token_only(tok_divide, 1);
    case '=':
        return token_only(tok_eq, 1);
    case '^':
        return token_only(tok_power, 1);
    case '|':
        return token_only(tok_or, 1);
    case '~':
        return token_only(tok_not, 1);
    case '(':
        if (lex.last_token == tok_close ||
            (lex.last_token == tok_value && lex.last_kind == lex_number))
            return token_only(tok_end, 0);
        return token_only(tok_open, 1);
    case '-':
        return token_only(after_value() ? tok_minus : tok_uminus, 1);
    case '<':
    case '>': {
        const char other = c == '<' ? '>' : '<';
        size_t after = 1;
        while (peek(after) == ' ' || peek(after) == '\t')
            after++;
        if (peek(after) == other) return token_only(tok_ne, after + 1);
        if (peek(1) == '=') return token_only(c == '>' ? tok_ge : tok_le, 2);
        return token_only(c == '>' ? tok_gt : tok_lt, 1);
    }
    case '[':
        lex.bracket_pending = true;
        if (peek(1) == '[') return token_only(tok_range, 2);
        return token_only(tok_index, 1);
    case ']':
        return token_only(tok_close, peek(1) == ']' ? 2 : 1);
    default:
        return lex_word();
    }
}

LexElement lexer() {
    LexElement element = lex_token();
    lex.last_token = element.token;
    lex.last_kind = element.kind;
    if (lex.trace) {
        if (element.kind == lex_number)
            std::fprintf(err_stream(), "lexer: double %G\n", element.number);
        else if (element.kind == lex_name)
            std::fprintf(err_stream(), "lexer: string %s\n", element.text.c_str());
        std::fprintf(err_stream(), "lexer: token %d\n", element.token);
    }
    return element;
}

ParseTree element_to_node(LexElement& element) {
    switch (element.kind) {
    case lex_number:
        return make_number_node(element.number);
    case lex_name:
        return make_string_node(element.text);
    case lex_tree:
        return std::move(element.tree);
    default:
        return nullptr;
    }
}

bool is_binary_operator(int token) {
    for (const OperatorRow* row = operator_table; row->name; row++)
        if (row->id == token) return true;
    return false;
}

void not_understood() {
    std::fputs("Syntax error: expression not understood.\n", err_stream());
}

// Reduces the handle stack[first..] to one value; false after a failure.
bool reduce_handle(std::vector<LexElement>& stack, size_t first) {
    const size_t length = stack.size() - first;
    LexElement* h = &stack[first];
    auto value = [](const LexElement& e) { return e.token == tok_value; };
    ParseTree tree;
    if (length == 1 && value(h[0])) {
        tree = element_to_node(h[0]);
        if (!tree) return false;
    } else if (length == 2 && (h[0].token == tok_uminus || h[0].token == tok_not) && value(h[1])) {
        ParseTree operand = element_to_node(h[1]);
        if (!operand) return false;
        tree = mkunode(h[0].token, std::move(operand));
    } else if (length == 3 && h[0].token == tok_open && value(h[1]) && h[2].token == tok_close) {
        tree = element_to_node(h[1]);
        if (!tree) return false;
    } else if (length == 4 && value(h[0]) && h[1].token == tok_open && value(h[2]) &&
               h[3].token == tok_close) {
        if (h[0].kind != lex_name) {
            not_understood();
            return false;
        }
        ParseTree argument = element_to_node(h[2]);
        if (!argument) return false;
        tree = make_function_node(h[0].text, std::move(argument));
        if (!tree) return false;
    } else if (length == 3 && value(h[0]) && is_binary_operator(h[1].token) && value(h[2])) {
        ParseTree left = element_to_node(h[0]);
        if (!left) return false;
        ParseTree right = element_to_node(h[2]);
        if (!right) return false;
        tree = mkbnode(h[1].token, std::move(left), std::move(right));
    } else {
        not_understood();
        return false;
    }
    if (!tree) return false;
    stack.resize(first);
    LexElement reduced;
    reduced.token = tok_value;
    reduced.kind = lex_tree;
    reduced.tree = std::move(tree);
    stack.push_back(std::move(reduced));
    return true;
}

// The start of the handle below the top of the stack.
size_t handle_start(const std::vector<LexElement>& stack) {
    size_t i = stack.size() - 1;
    if (stack[i].token == tok_value) i--;
    while (i > 0) {
        size_t j = i - 1;
        if (j > 0 && stack[j].token == tok_value) j--;
        if (j == 0 || relation(stack[j].token, stack[i].token) == 'S') break;
        i = j;
    }
    return stack[i - 1].token == tok_value ? i - 1 : i;
}

ParseTree parse_expression() {
    std::vector<LexElement> stack;
    stack.reserve(stack_size);
    stack.emplace_back();
    LexElement incoming = lexer();
    for (;;) {
        if (stack.size() <= 2 && incoming.token == tok_end) {
            ParseTree tree = stack.size() == 2 ? element_to_node(stack[1]) : nullptr;
            if (!tree) not_understood();
            return tree;
        }
        size_t top = stack.size() - 1;
        while (stack[top].token == tok_value)
            top--;
        switch (relation(stack[top].token, incoming.token)) {
        case 'S':
        case 'M':
            if (stack.size() >= static_cast<size_t>(stack_size)) {
                std::fputs("Error: stack overflow\n", err_stream());
                return nullptr;
            }
            stack.push_back(std::move(incoming));
            incoming = lexer();
            break;
        case 'R':
            if (!reduce_handle(stack, handle_start(stack))) return nullptr;
            break;
        default:
            std::fputs("Syntax error: parsing expression.\n", err_stream());
            return nullptr;
        }
    }
}

bool check_tree(const ParseNode* node) {
    if (!node) return true;
    if (node->value) {
        const VectorRecord* vector = node->value;
        if (vector->length != 0 || vector->name == "list") return true;
        if (vector->name == "all")
            std::fprintf(err_stream(), "Error: %s: no matching vectors.\n", vector->name.c_str());
        else
            std::fprintf(err_stream(), "Error: %s: no such vector.\n", vector->name.c_str());
        return false;
    }
    if (node->function) return check_tree(node->left.get());
    if (node->op) {
        if ((node->op->arity & 0xff) == 1) return check_tree(node->left.get());
        if ((node->op->arity & 0xff) == 2)
            return check_tree(node->left.get()) && check_tree(node->right.get());
    }
    std::fputs("checkvalid: Internal Error: bad node\n", err_stream());
    return true;
}

const OperatorRow* operator_row(const OperatorRow* table, int id) {
    for (const OperatorRow* row = table; row->name; row++)
        if (row->id == id) return row;
    return nullptr;
}

} // namespace

ParseNode::~ParseNode() {
    while (next)
        next = std::move(next->next);
}

ParseTree parse_expression_text(std::string_view text, bool check) {
    const std::string joined(text);
    lex = LexerState{};
    lex.text = joined;
    lex.trace = debug_class_on("parser");
    ParseTree head;
    ParseNode* tail = nullptr;
    while (!at_end()) {
        size_t start = lex.position;
        while (start < joined.size() && (joined[start] == ' ' || joined[start] == '\t'))
            start++;
        ParseTree tree = parse_expression();
        if (!tree) {
            lex = LexerState{};
            return nullptr;
        }
        tree->name = joined.substr(start, std::max(lex.position, start) - start);
        ParseNode* added = tree.get();
        if (tail)
            tail->next = std::move(tree);
        else
            head = std::move(tree);
        tail = added;
    }
    lex = LexerState{};
    if (check && !checkvalid(head.get())) return nullptr;
    return head;
}

ParseTree parse_expression_list(const WordList& words, bool check) {
    if (words.empty()) {
        std::fputs("Warning: NULL arithmetic expression\n", err_stream());
        return nullptr;
    }
    std::string joined;
    for (size_t i = 0; i < words.size(); i++) {
        if (i) joined += ' ';
        joined += words[i];
    }
    return parse_expression_text(joined, check);
}

int checkvalid(const ParseNode* trees) {
    for (const ParseNode* tree = trees; tree; tree = tree->next.get())
        if (!check_tree(tree)) return 0;
    return 1;
}

ParseTree mkbnode(int id, ParseTree left, ParseTree right) {
    const OperatorRow* row = operator_row(operator_table, id);
    if (!row) {
        std::fprintf(err_stream(), "mkbnode: Internal Error: no such op num %d\n", id);
        return nullptr;
    }
    auto node = std::make_unique<ParseNode>();
    node->op = row;
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
}

ParseTree mkunode(int id, ParseTree operand) {
    const OperatorRow* row = operator_row(unary_operator_table, id);
    if (!row) {
        std::fprintf(err_stream(), "mkunode: Internal Error: no such op num %d\n", id);
        return nullptr;
    }
    auto node = std::make_unique<ParseNode>();
    node->op = row;
    node->left = std::move(operand);
    return node;
}

ParseTree make_function_node(std::string_view name, ParseTree argument) {
    if (const FunctionRow* row = function_lookup(lower_case(name))) {
        if (!row->handler && argument && argument->op && argument->op->id == tok_comma) {
            ParseTree left = make_function_node(name, std::move(argument->left));
            if (!left) return nullptr;
            ParseTree right = make_function_node(name, std::move(argument->right));
            if (!right) return nullptr;
            return mkbnode(tok_minus, std::move(left), std::move(right));
        }
        auto node = std::make_unique<ParseNode>();
        node->function = row;
        node->left = std::move(argument);
        return node;
    }
    if (ParseTree expanded = user_function_apply(name, argument.get())) return expanded;
    if (argument && argument->value) {
        const std::string text = std::string(name) + "(" + argument->value->name + ")";
        if (vec_get(text)) return make_string_node(text);
        std::fprintf(err_stream(), "Error: no such function as %s.\n", std::string(name).c_str());
        return nullptr;
    }
    std::fprintf(err_stream(), "Error: no function as %s with that arity.\n",
                 std::string(name).c_str());
    return nullptr;
}

ParseTree make_number_node(double value) {
    auto vector = std::make_unique<VectorRecord>();
    char name[32];
    // Numbers within the integer range are named by their integer part.
    if (value < 2147483647.0 && value > -2147483648.0)
        std::snprintf(name, sizeof name, "%d", static_cast<int>(value));
    else
        std::snprintf(name, sizeof name, "%G", value);
    vector->name = name;
    vector->flags = vector_real;
    vector->length = 1;
    vector->real_data = {value};
    return make_vector_leaf(vec_new(std::move(vector)));
}

ParseTree make_string_node(std::string_view name) {
    VectorRecord* found = vec_get(name);
    if (!found) {
        auto placeholder = std::make_shared<VectorRecord>();
        placeholder->name = name;
        auto node = std::make_unique<ParseNode>();
        node->value = placeholder.get();
        node->own_value = std::move(placeholder);
        return node;
    }
    VectorRecord* head = nullptr;
    VectorRecord* tail = nullptr;
    for (VectorRecord* v = found; v; v = v->link2) {
        VectorRecord* copy = vec_new(vec_copy(v));
        if (tail)
            tail->link2 = copy;
        else
            head = copy;
        tail = copy;
    }
    return make_vector_leaf(head);
}

ParseTree make_vector_leaf(VectorRecord* vector) {
    auto node = std::make_unique<ParseNode>();
    node->value = vector;
    return node;
}

ParseTree parse_tree_clone(const ParseNode* node) {
    if (!node) return nullptr;
    auto copy = std::make_unique<ParseNode>();
    copy->name = node->name;
    copy->value = node->value;
    copy->own_value = node->own_value;
    copy->function = node->function;
    copy->op = node->op;
    copy->left = parse_tree_clone(node->left.get());
    copy->right = parse_tree_clone(node->right.get());
    return copy;
}
