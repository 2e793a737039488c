/*
 * Reads an arithmetic expression from card text into a tree, adds a derivative tree for each
 * variable in it, and evaluates them. expr_tree_read runs the chain: Lexer yields tokens,
 * expr_parse shifts and reduces them by a table of precedence relations, and TreeBuilder makes the
 * nodes and numbers the variables. expr_check must pass before expr_differentiate runs, because
 * differentiation expects known node kinds and non-null children. The finished tree belongs to the
 * circuit, and expr_eval takes the variable values in the order in which the tree numbered them.
 */
#include "simulator/input/expression_tree.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "simulator/core/sim_interface.h"
#include "simulator/input/card_values.h"
#include "simulator/input/name_tables.h"
#include "simulator/util/utilities.h"

namespace {

constexpr double two_pi = 6.283185307179586;
constexpr double pi = 3.141592653589793;
// Marks a result as out of range: node_eval compares results with it and stops with code 11.
constexpr double infinity = std::numeric_limits<double>::infinity();
// Limits the tokens waiting on the parse stack, the end token at the bottom included; deeply
// nested parentheses can fill it.
constexpr std::size_t parse_stack_limit = 200;
// Evaluation and differentiation recurse over the tree; a long chain such as 1+1+...+1 is
// refused before it can exhaust the call stack.
constexpr int depth_limit = 1000;

// --- Operations ---

double sum(double a, double b, double) {
    return a + b;
}
double difference(double a, double b, double) {
    return a - b;
}
double product(double a, double b, double) {
    return a * b;
}
// A positive guard moves the divisor away from zero: with guard 0.5, b = -2 divides by -2.5 and b
// = 0 divides by 0.5. If the moved divisor is still zero, as for b = 0 and guard 0, the infinity
// makes node_eval report the operation.
double guarded_quotient(double a, double b, double guard) {
    const double moved = b >= 0.0 ? b + guard : b - guard;
    return moved == 0.0 ? infinity : a / moved;
}
double guarded_power(double a, double b, double) {
    // With a negative base, a whole exponent keeps the sign rule, so (-2)^3 gives -8. A positive
    // exponent with a fraction works on the magnitude: (-4)^0.5 gives 2, where std::pow would give
    // NaN.
    if (a < 0.0) {
        if (std::fabs(b - std::trunc(b)) / (b + 0.001) < 1e-6) return std::pow(a, std::trunc(b));
        return std::pow(-a, b);
    }
    return std::pow(a, b);
}

double f_abs(double u, double) {
    return std::fabs(u);
}
double f_acos(double u, double) {
    return std::acos(u);
}
double f_acosh(double u, double) {
    // Arguments below 1 are raised to 1, which gives log(1 + 0) = 0 and keeps the square root
    // real.
    const double w = u < 1.0 ? 1.0 : u;
    return std::log(w + std::sqrt(w * w - 1.0));
}
double f_asin(double u, double) {
    return std::asin(u);
}
double f_asinh(double u, double) {
    return std::log(u + std::sqrt(u * u + 1.0));
}
double f_atan(double u, double) {
    return std::atan(u);
}
double f_atanh(double u, double guard) {
    double w = u;
    // An argument beyond -1 or 1 is pulled back inside the interval by the guard plus 1e-10, so
    // that the logarithm gets a positive quotient. With guard 0, u = 3 is evaluated at 1 - 1e-10.
    if (u < -1.0) w = -1.0 + guard + 1e-10;
    if (u > 1.0) w = 1.0 - guard - 1e-10;
    return 0.5 * std::log((1.0 + w) / (1.0 - w));
}
double f_cos(double u, double) {
    // Whole periods come off first: u = 7 becomes about 0.717. Truncation goes toward zero, so a
    // negative u keeps its sign.
    return std::cos(u - std::trunc(u / two_pi) * two_pi);
}
double f_cosh(double u, double) {
    return std::cosh(u);
}
double f_exp(double u, double) {
    return std::exp(u);
}
double f_ln(double u, double) {
    // Works on the magnitude, so ln(-2) equals ln(2). The derivative 1/u fits both signs.
    return std::log(std::fabs(u));
}
double f_log(double u, double) {
    return std::log10(std::fabs(u));
}
double f_sgn(double u, double) {
    return u > 0.0 ? 1.0 : (u < 0.0 ? -1.0 : 0.0);
}
double f_sin(double u, double) {
    return std::sin(u - std::trunc(u / two_pi) * two_pi);
}
double f_sinh(double u, double) {
    return std::sinh(u);
}
double f_sqrt(double u, double) {
    return std::sqrt(std::fabs(u));
}
double f_tan(double u, double) {
    // The tangent repeats after pi, so multiples of pi are removed here, not of two_pi as for sine
    // and cosine.
    return std::tan(u - std::trunc(u / pi) * pi);
}
double f_tanh(double u, double) {
    return std::tanh(u);
}
double f_step(double u, double) {
    // Exactly 0 gives 0.5. As this is also the derivative of uramp, the slope of uramp at 0 is
    // 0.5.
    return u < 0.0 ? 0.0 : (u > 0.0 ? 1.0 : 0.5);
}
double f_uramp(double u, double) {
    return u < 0.0 ? 0.0 : u;
}
double f_negate(double u, double) {
    return -u;
}

// The number is kept in a function node and selects the case in derivative_factor. A new function
// needs a number here, a row in function_table and a case there.
enum FunctionNumber : int {
    fn_acos = 0,
    fn_acosh = 1,
    fn_asin = 2,
    fn_asinh = 3,
    fn_atan = 4,
    fn_atanh = 5,
    fn_cos = 6,
    fn_cosh = 7,
    fn_exp = 8,
    fn_ln = 9,
    fn_log = 10,
    fn_sin = 11,
    fn_sinh = 12,
    fn_sqrt = 13,
    fn_tan = 14,
    fn_tanh = 15,
    fn_negate = 16,
    fn_abs = 17,
    fn_sgn = 18,
    fn_step = 19,
    fn_uramp = 20,
};

struct FunctionRow {
    const char* name;
    int number;
    // Called with the argument and the guard; f_atanh is the one function that uses the guard.
    double (*value)(double, double);
};

// In lookup order; the unary minus cannot be written as a call.
constexpr FunctionRow function_table[] = {
    {"abs", fn_abs, f_abs},       {"acos", fn_acos, f_acos},    {"acosh", fn_acosh, f_acosh},
    {"asin", fn_asin, f_asin},    {"asinh", fn_asinh, f_asinh}, {"atan", fn_atan, f_atan},
    {"atanh", fn_atanh, f_atanh}, {"cos", fn_cos, f_cos},       {"cosh", fn_cosh, f_cosh},
    {"exp", fn_exp, f_exp},       {"ln", fn_ln, f_ln},          {"log", fn_log, f_log},
    {"sgn", fn_sgn, f_sgn},       {"sin", fn_sin, f_sin},       {"sinh", fn_sinh, f_sinh},
    {"sqrt", fn_sqrt, f_sqrt},    {"tan", fn_tan, f_tan},       {"tanh", fn_tanh, f_tanh},
    {"u", fn_step, f_step},       {"uramp", fn_uramp, f_uramp}, {"-", fn_negate, f_negate},
};

// The table is in lower case, so the caller must lower the name first. An unknown name gives null.
const FunctionRow* function_by_name(const std::string& name) {
    for (const FunctionRow& row : function_table)
        if (name == row.name && row.number != fn_negate) return &row;
    return nullptr;
}

// Finds the unary minus too. reduce() dereferences that result directly, so its row must stay in
// the table.
const FunctionRow* function_by_number(int number) {
    for (const FunctionRow& row : function_table)
        if (row.number == number) return &row;
    return nullptr;
}

struct OperatorRow {
    int kind;
    const char* name;
    double (*operation)(double, double, double);
};

// The comma has no operation: it holds the two arguments of v(a,b) until node_call takes them
// apart. One left anywhere else is refused by expr_check, so node_eval does not meet the null
// pointer.
constexpr OperatorRow operator_table[] = {
    {expr_comma, ",", nullptr},           {expr_plus, "+", sum},
    {expr_minus, "-", difference},        {expr_times, "*", product},
    {expr_divide, "/", guarded_quotient}, {expr_power, "^", guarded_power},
};

// --- Tokens and the precedence relations ---

enum TokenKind : int {
    // Zero is also the kind of a default Token, so an untouched token means the end of the
    // expression. The numbers index the rows and columns of `relations`, and 1 to 5 must equal
    // expr_plus to expr_power, because reduce() uses them as node kinds.
    tok_end = 0,
    tok_plus = 1,
    tok_minus = 2,
    tok_times = 3,
    tok_divide = 4,
    tok_power = 5,
    tok_negate = 6,
    tok_open = 7,
    tok_close = 8,
    tok_value = 9,
    tok_comma = 10,
};

struct Token {
    int kind = tok_end;
    // Values: a number, a name, or a node built by a reduction.
    bool is_number = false;
    double number = 0.0;
    std::string name;
    ExprNode* node = nullptr;
    // A name that has not become a node yet; reduce() accepts nothing else in front of a call's
    // parenthesis.
    bool is_name() const { return kind == tok_value && !is_number && !node; }
};

// Row: the topmost operator on the stack; column: the next token. G reduce, L and E shift,
// R syntax error.
constexpr const char* relations[] = {
    "RLLLLLLLRLR", // end
    "GGGLLLLLGLG", // +
    "GGGLLLLLGLG", // -
    "GGGGGLLLGLG", // *
    "GGGGGLLLGLG", // /
    "GGGGGLLLGLG", // ^
    "GGGGGGGLGLR", // unary minus
    "RLLLLLLLELL", // (
    "GGGGGGGRGRG", // )
    "GGGGGGGGGRG", // value
    "GLLLLLLLGLG", // ,
};

// With + on the stack and * next the answer is L, so 1+2*3 shifts the * and reduces 2*3 first. ^
// against ^ is also L, so 2^3^2 means 2^(3^2). Unary minus against ^ is G, so -2^2 means (-2)^2 =
// 4.
char relation(int top, int next) {
    return relations[top][next];
}

// The lexer of one expression. Its memory of the last token starts afresh with every
// expression, so a leading "-" or "(" never depends on what was read before.
class Lexer {
public:
    explicit Lexer(const char* position) : position_(position) {}

    // Once the end token has been returned, this is the character at which the expression stopped,
    // so the caller can go on reading the card from there.
    const char* position() const { return position_; }

    Token next() {
        Token token = read();
        // Kept because the meaning of '-', of '(' and of a new operand depends on the token before
        // it.
        last_kind_ = token.kind;
        last_number_ = token.kind == tok_value && token.is_number;
        return token;
    }

private:
    Token read() {
        // '=' is skipped like a blank, so "= 2*x" and "2*x" read alike.
        while (*position_ == ' ' || *position_ == '\t' || *position_ == '=')
            position_++;
        Token token;
        const bool after_operand = last_kind_ == tok_value || last_kind_ == tok_close;
        switch (*position_) {
        case '\0':
            return token;
        case ',':
            return single(tok_comma);
        case ')':
            return single(tok_close);
        case '*':
            return single(tok_times);
        case '+':
            return single(tok_plus);
        case '/':
            return single(tok_divide);
        case '^':
            return single(tok_power);
        case '-':
            // In "a-b" the minus follows an operand and subtracts. At the start, or after an
            // operator as in "2*-3", it negates.
            return single(after_operand ? tok_minus : tok_negate);
        case '(':
            // A '(' behind a number or ')' does not belong to the expression: "2 (x)" ends after
            // the 2, with the position at '('. Behind a name it is taken, since the two form a
            // call.
            if (last_number_ || last_kind_ == tok_close) return token;
            return single(tok_open);
        default:
            break;
        }
        // Two operands in a row end the expression: in "x+1 y" the end token is returned at y,
        // which stays unread for the caller.
        if (after_operand) return token;
        token.kind = tok_value;
        int error = 0;
        // A copy, so that position_ still stands at the start of the word if it is no number and
        // has to be read as a name.
        const char* cursor = position_;
        const double number = number_read(&error, &cursor, false);
        if (!error) {
            token.is_number = true;
            token.number = number;
            position_ = cursor;
            return token;
        }
        const char* end = position_;
        // `*end` is tested first because std::strchr also finds the terminating zero. The blank
        // loop and the switch have dealt with the listed characters, so a name has at least one
        // character and the lexer moves on.
        while (*end && !std::strchr(" \t()^+-*/,", *end))
            end++;
        token.name.assign(position_, end);
        position_ = end;
        return token;
    }

    Token single(int kind) {
        position_++;
        Token token;
        token.kind = kind;
        return token;
    }

    const char* position_;
    int last_kind_ = tok_end;
    bool last_number_ = false;
};

std::string lower_case(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Builds the nodes of one tree and its variable list while an expression is read.
class TreeBuilder {
public:
    TreeBuilder(CircuitRecord* circuit, NameTables* tables)
        : tree_(std::make_unique<ExprTree>()), circuit_(circuit), tables_(tables) {}

    ExprTree* tree() { return tree_.get(); }
    // Empties the builder, so no node may be made afterwards. A pointer taken from tree() before
    // stays valid, since the tree object itself does not move.
    std::unique_ptr<ExprTree> release() { return std::move(tree_); }

    // The tree's list owns the nodes, and nodes refer to one another by plain pointers. Subtrees
    // can therefore be shared, as derivatives share parts of the root, and an unused node simply
    // stays in the list until the tree is destroyed.
    ExprNode* make(int kind) {
        tree_->nodes.push_back(std::make_unique<ExprNode>());
        ExprNode* node = tree_->nodes.back().get();
        node->kind = kind;
        return node;
    }
    ExprNode* constant(double value) {
        ExprNode* node = make(expr_constant);
        node->constant = value;
        return node;
    }
    ExprNode* variable(int index) {
        ExprNode* node = make(expr_variable);
        node->var_index = index;
        return node;
    }

    // Keeps the operation as written, without folding; the parser uses this form, derivatives use
    // op_simplified. A kind without a row in operator_table gives null.
    ExprNode* op(int kind, ExprNode* left, ExprNode* right) {
        for (const OperatorRow& row : operator_table) {
            if (row.kind != kind) continue;
            ExprNode* node = make(kind);
            node->name = row.name;
            node->operation = row.operation;
            node->left = left;
            node->right = right;
            return node;
        }
        std::fprintf(stderr, "Internal Error: no such op num %d\n", kind);
        return nullptr;
    }

    ExprNode* function(const FunctionRow& row, ExprNode* argument) {
        ExprNode* node = make(expr_function);
        node->name = row.name;
        node->func_number = row.number;
        node->function = row.value;
        node->left = argument;
        return node;
    }

    // Folds two constants and drops neutral operands, so the derivative of x*x, built as 1*x +
    // x*1, becomes x + x. A null operand gives null, which carries a failure deep in a derivative
    // up through the nested calls to expr_tree_read.
    ExprNode* op_simplified(int kind, ExprNode* left, ExprNode* right) {
        if (!left || !right) return nullptr;
        const bool lc = left->kind == expr_constant;
        const bool rc = right->kind == expr_constant;
        if (lc && rc) {
            const double a = left->constant;
            const double b = right->constant;
            switch (kind) {
            case expr_plus:
                return constant(a + b);
            case expr_minus:
                return constant(a - b);
            case expr_times:
                return constant(a * b);
            case expr_divide:
                return constant(a / b);
            case expr_power:
                return constant(std::pow(a, b));
            default:
                break;
            }
        }
        auto is = [](bool is_constant, const ExprNode* node, double value) {
            return is_constant && node->constant == value;
        };
        switch (kind) {
        case expr_plus:
            if (is(lc, left, 0.0)) return right;
            if (is(rc, right, 0.0)) return left;
            break;
        case expr_minus:
            if (is(rc, right, 0.0)) return left;
            // 0 - u cannot be reduced to one of its operands, so it becomes a unary minus on u.
            if (is(lc, left, 0.0)) return function_simplified(fn_negate, right);
            break;
        case expr_times:
            // The existing zero node is returned, and the other factor drops out of the result.
            if (is(lc, left, 0.0)) return left;
            if (is(rc, right, 0.0)) return right;
            if (is(lc, left, 1.0)) return right;
            if (is(rc, right, 1.0)) return left;
            break;
        case expr_divide:
            if (is(lc, left, 0.0)) return left;
            if (is(rc, right, 1.0)) return left;
            break;
        case expr_power:
            if (is(rc, right, 0.0)) return constant(1.0);
            if (is(rc, right, 1.0)) return left;
            break;
        default:
            break;
        }
        return op(kind, left, right);
    }

    ExprNode* function_simplified(int number, ExprNode* argument) {
        if (!argument) return nullptr;
        const FunctionRow* row = function_by_number(number);
        if (!row) {
            std::fprintf(stderr, "Internal Error: bad type %d\n", number);
            return nullptr;
        }
        // A constant argument is computed now, with guard 0, since the real guard is known no
        // earlier than evaluation.
        if (argument->kind == expr_constant) return constant(row->value(argument->constant, 0.0));
        return function(*row, argument);
    }

    // A value token as a node: a number is a constant, a name goes through name_node().
    ExprNode* token_node(const Token& token) {
        if (token.node) return token.node;
        if (token.is_number) return constant(token.number);
        return name_node(token.name);
    }

    // A name: a signal variable, the constant e or pi, or else a placeholder.
    ExprNode* name_node(const std::string& text) {
        // The text is compared in lower case, so the signal table must hold lower-case names to
        // match. Signals are tried before e and pi and would win over them.
        const std::string lower = lower_case(text);
        for (int i = 0; i < sim_interface.signal_count; i++) {
            if (lower != sim_interface.signals[i]) continue;
            // A signal used twice shares one entry in the variable list, and so one value and one
            // derivative.
            for (int v = 0; v < tree_->var_count; v++)
                if (tree_->var_kinds[v] == expr_var_signal && lower == tree_->vars[v].string)
                    return variable(v);
            // The variable points into the string kept by the tree, so `texts` must not move its
            // strings when it grows.
            tree_->texts.push_back(lower);
            ParamValue value{};
            value.type = param_string;
            value.string = tree_->texts.back().data();
            return variable(variable_add(expr_var_signal, value));
        }
        if (lower == "e") return constant(2.718281828459045);
        if (lower == "pi") return constant(pi);
        // Keeps the spelling as written, because the name may turn out to be the argument of v()
        // or i(). A placeholder that no such call uses up is refused by expr_check.
        ExprNode* placeholder = make(expr_placeholder);
        placeholder->name = text;
        return placeholder;
    }

    // A call of `name` on `argument`: the node and current calls, or a function.
    ExprNode* call(const std::string& called, ExprNode* argument) {
        const std::string lower = lower_case(called);
        if (lower == "v")
            return node_call(argument, "", false, "Error: badly formed node voltage\n");
        if (lower == "i") {
            std::string name;
            if (!argument_name(argument, &name)) {
                std::fputs("Error: badly formed branch current\n", stderr);
                return nullptr;
            }
            return branch_variable(name);
        }
        // x(5) stands for the node "5$$x" and vx(5) for the node "5div$$x".
        for (const char* axis : {"x", "y", "z", "px", "py", "pz"}) {
            if (lower == axis)
                return node_call(argument, axis, false, "Error: badly formed node displacement\n");
            if (lower == std::string("v") + axis)
                return node_call(argument, axis, true, "Error: badly formed node velocity\n");
        }
        // Reached after the v, i and axis calls, so a function added under one of those names
        // could not be called.
        const FunctionRow* row = function_by_name(lower);
        if (!row) {
            std::fprintf(stderr, "Error: no such function '%s'\n", lower.c_str());
            return nullptr;
        }
        return function(*row, argument);
    }

private:
    // The three updates must stay together: the index returned is valid in both lists, and
    // var_count is their common length.
    int variable_add(int kind, const ParamValue& value) {
        tree_->var_kinds.push_back(kind);
        tree_->vars.push_back(value);
        return tree_->var_count++;
    }

    // The name a node or current call's argument stands for: a placeholder's text, or a
    // constant's integer part.
    static bool argument_name(const ExprNode* argument, std::string* name) {
        if (argument->kind == expr_placeholder) {
            *name = argument->name;
            return true;
        }
        if (argument->kind != expr_constant) return false;
        // v(5) and v(5.7) both name the node "5".
        const double whole = std::trunc(argument->constant);
        char text[64];
        // Converting a double outside the range of int is undefined, so larger numbers are printed
        // as doubles without decimals.
        if (whole >= INT_MIN && whole <= INT_MAX)
            std::snprintf(text, sizeof text, "%d", static_cast<int>(whole));
        else
            std::snprintf(text, sizeof text, "%.0f", whole);
        *name = text;
        return true;
    }

    // v(a), v(a,b) and the mechanical calls: the node named a (+ "$$" or "div$$" and the axis).
    ExprNode* node_call(ExprNode* argument, const char* axis, bool velocity, const char* message) {
        // v(a,b) becomes v(a) - v(b). The second node is resolved first, so when both are new to
        // the tree b gets the lower variable index. The comma node itself is not used further.
        if (argument->kind == expr_comma) {
            ExprNode* second = node_call(argument->right, axis, velocity, message);
            if (!second) return nullptr;
            ExprNode* first = node_call(argument->left, axis, velocity, message);
            if (!first) return nullptr;
            return op(expr_minus, first, second);
        }
        std::string name;
        if (!argument_name(argument, &name)) {
            std::fputs(message, stderr);
            return nullptr;
        }
        if (*axis) name += (velocity ? "div$$" : "$$") + std::string(axis);
        return node_variable(name);
    }

    ExprNode* node_variable(const std::string& name) {
        char* copy = str_copy(name.c_str());
        NodeRecord* node = nullptr;
        const int code = terminal_find_or_create(&copy, circuit_, &node, tables_);
        // Codes 0 and 2 both deliver a node; for another code the copied name is freed here.
        if (code != 0 && code != 2) {
            mem_free(copy);
            return nullptr;
        }
        // Compared by node pointer, so v(a) used twice gives one variable.
        for (int v = 0; v < tree_->var_count; v++)
            if (tree_->var_kinds[v] == expr_var_node && tree_->vars[v].node == node)
                return variable(v);
        ParamValue value{};
        value.type = param_node;
        value.node = node;
        return variable(variable_add(expr_var_node, value));
    }

    ExprNode* branch_variable(const std::string& name) {
        char* uid = str_copy(name.c_str());
        // Interning must come before the search below, which compares pointers: equal names are
        // one variable because they share one interned pointer.
        const int code = name_intern(&uid, tables_);
        if (code != 0 && code != 2) {
            mem_free(uid);
            return nullptr;
        }
        for (int v = 0; v < tree_->var_count; v++)
            if (tree_->var_kinds[v] == expr_var_branch && tree_->vars[v].string == uid)
                return variable(v);
        ParamValue value{};
        // Typed as an instance, but what is stored is the interned name; no instance is looked up
        // here.
        value.type = param_instance;
        value.string = uid;
        return variable(variable_add(expr_var_branch, value));
    }

    std::unique_ptr<ExprTree> tree_;
    CircuitRecord* circuit_;
    NameTables* tables_;
};

// --- Parsing ---

// Reduces the handle at the top of the stack to one value; false after a failure (a syntax
// error is printed here, a failed call has printed its own message).
bool reduce(std::vector<Token>& stack, TreeBuilder& builder) {
    // Starts at the topmost operator, stepping over a value above it, and walks down until an L
    // relation marks the start of the handle. In "2*(3)" the E between '(' and ')' carries i down
    // to '(', and the L between '*' and '(' stops it there.
    std::size_t i = stack.size() - 1;
    if (stack[i].kind == tok_value) i--;
    while (i > 1) {
        std::size_t j = i - 1;
        if (stack[j].kind == tok_value) j--;
        if (j == 0 || relation(stack[j].kind, stack[i].kind) == 'L') break;
        i = j;
    }
    std::size_t first = i;
    // A value just below belongs to the handle as well: it is the left operand or the name of a
    // call. With 1 + 2 * 3 on the stack the handle is 2 * 3, and 1 + stays.
    if (first > 0 && stack[first - 1].kind == tok_value) first--;
    const std::vector<Token> handle(stack.begin() + static_cast<std::ptrdiff_t>(first),
                                    stack.end());
    auto kinds_are = [&](std::initializer_list<int> kinds) {
        if (handle.size() != kinds.size()) return false;
        std::size_t k = 0;
        for (int kind : kinds)
            if (handle[k++].kind != kind) return false;
        return true;
    };

    ExprNode* node = nullptr;
    if (kinds_are({tok_value})) {
        node = builder.token_node(handle[0]);
    } else if (kinds_are({tok_negate, tok_value})) {
        // "-5" becomes a function node on the constant 5, not the constant -5.
        node = builder.function(*function_by_number(fn_negate), builder.token_node(handle[1]));
    } else if (kinds_are({tok_open, tok_value, tok_close})) {
        node = builder.token_node(handle[1]);
    } else if (kinds_are({tok_value, tok_open, tok_value, tok_close})) {
        if (!handle[0].is_name()) {
            std::fputs("Syntax error.\n", stderr);
            return false;
        }
        node = builder.call(handle[0].name, builder.token_node(handle[2]));
        if (!node) return false;
    } else if (handle.size() == 3 && handle[0].kind == tok_value && handle[2].kind == tok_value &&
               ((handle[1].kind >= tok_plus && handle[1].kind <= tok_power) ||
                handle[1].kind == tok_comma)) {
        const int kind = handle[1].kind == tok_comma ? expr_comma : handle[1].kind;
        node = builder.op(kind, builder.token_node(handle[0]), builder.token_node(handle[2]));
        if (!node) return false;
    } else {
        std::fputs("Syntax error.\n", stderr);
        return false;
    }
    // The handle gives way to a single value that carries the new node. The caller then compares
    // the same next token with the operator now on top.
    stack.resize(first);
    Token value;
    value.kind = tok_value;
    value.node = node;
    stack.push_back(std::move(value));
    return true;
}

ExprNode* expr_parse(Lexer& lexer, TreeBuilder& builder) {
    std::vector<Token> stack(1); // the end token at the bottom
    Token next = lexer.next();
    // Ends when the next token is the end and at most one item lies above the bottom token. An
    // empty expression or a lone '(' leaves the loop too and is refused by the test behind it.
    while (stack.size() > 2 || next.kind != tok_end) {
        std::size_t top = stack.size() - 1;
        // Values take no part in precedence, so the operator below is compared. The end token at
        // index 0 stops the loop.
        while (stack[top].kind == tok_value)
            top--;
        switch (relation(stack[top].kind, next.kind)) {
        case 'L':
        case 'E':
            if (stack.size() >= parse_stack_limit) {
                std::fputs("Error: stack overflow\n", stderr);
                return nullptr;
            }
            // The end token is not shifted, since its column in `relations` holds just G and R.
            // The lexer is therefore not read past the end of the expression.
            stack.push_back(std::move(next));
            next = lexer.next();
            break;
        case 'R':
            std::fputs("Syntax error.\n", stderr);
            return nullptr;
        default:
            if (!reduce(stack, builder)) return nullptr;
        }
    }
    if (stack.size() != 2 || stack[1].kind != tok_value) {
        std::fputs("Syntax error.\n", stderr);
        return nullptr;
    }
    return builder.token_node(stack[1]);
}

// A tree without placeholders, of known kinds, not deeper than the limit; false otherwise (a
// placeholder fails silently).
bool expr_check(const ExprNode* node, int depth) {
    if (!node) return false;
    // The parse stack does not bound the depth: 1+1+1 is reduced at each further +, so the stack
    // stays short while the tree grows one level to the left.
    if (depth > depth_limit) {
        std::fputs("Error: expression nested too deeply\n", stderr);
        return false;
    }
    switch (node->kind) {
    case expr_placeholder:
        return false;
    case expr_plus:
    case expr_minus:
    case expr_times:
    case expr_divide:
    case expr_power:
        return expr_check(node->left, depth + 1) && expr_check(node->right, depth + 1);
    case expr_function:
        return expr_check(node->left, depth + 1);
    case expr_constant:
    case expr_variable:
        return true;
    // A comma outside the node calls arrives here, for instance from sin(1,2).
    default:
        std::fprintf(stderr, "Internal error: bad node type %d\n", node->kind);
        return false;
    }
}

// --- Differentiation ---

// The factor f'(u) of the chain rule for function `number`.
ExprNode* derivative_factor(TreeBuilder& b, int number, ExprNode* u) {
    auto one = [&] { return b.constant(1.0); };
    auto square = [&] { return b.op_simplified(expr_power, u, b.constant(2.0)); };
    auto f = [&](int fn, ExprNode* argument) { return b.function_simplified(fn, argument); };
    auto inverse_root = [&](ExprNode* radicand) {
        return b.op_simplified(expr_divide, one(), f(fn_sqrt, radicand));
    };
    switch (number) {
    case fn_abs:
        return f(fn_sgn, u);
    case fn_acos:
        return b.op_simplified(expr_divide, b.constant(-1.0),
                               f(fn_sqrt, b.op_simplified(expr_minus, one(), square())));
    case fn_acosh:
        return inverse_root(b.op_simplified(expr_minus, square(), one()));
    case fn_asin:
        return inverse_root(b.op_simplified(expr_minus, one(), square()));
    case fn_asinh:
        return inverse_root(b.op_simplified(expr_plus, square(), one()));
    case fn_atan:
        return b.op_simplified(expr_divide, one(), b.op_simplified(expr_plus, square(), one()));
    case fn_atanh:
        return b.op_simplified(expr_divide, one(), b.op_simplified(expr_minus, one(), square()));
    case fn_cos:
        return f(fn_negate, f(fn_sin, u));
    case fn_cosh:
        return f(fn_sinh, u);
    case fn_exp:
        return f(fn_exp, u);
    case fn_ln:
        return b.op_simplified(expr_divide, one(), u);
    case fn_log:
        // log is to base 10, so its derivative is that of ln divided by ln(10), which is about
        // 0.434/u.
        return b.op_simplified(expr_divide, b.constant(0.4342944819032518), u);
    case fn_sgn:
    case fn_step:
        // Both are flat on either side of 0; the jump itself adds nothing to the derivative.
        return b.constant(0.0);
    case fn_sin:
        return f(fn_cos, u);
    case fn_sinh:
        return f(fn_cosh, u);
    case fn_sqrt:
        return b.op_simplified(expr_divide, one(),
                               b.op_simplified(expr_times, b.constant(2.0), f(fn_sqrt, u)));
    case fn_tan:
        return b.op_simplified(expr_divide, one(),
                               b.op_simplified(expr_power, f(fn_cos, u), b.constant(2.0)));
    case fn_tanh:
        return b.op_simplified(expr_divide, one(),
                               b.op_simplified(expr_power, f(fn_cosh, u), b.constant(2.0)));
    case fn_uramp:
        return f(fn_step, u);
    case fn_negate:
        return b.constant(-1.0);
    default:
        std::fprintf(stderr, "Internal Error: bad type %d\n", number);
        return nullptr;
    }
}

// Applies the sum, product, quotient and chain rules, recursing as deep as the tree. For x*y and
// the index of x it builds 1*y + x*0, which simplifies to y.
ExprNode* expr_differentiate(TreeBuilder& b, ExprNode* node, int index) {
    switch (node->kind) {
    case expr_constant:
        return b.constant(0.0);
    case expr_variable:
        return b.constant(node->var_index == index ? 1.0 : 0.0);
    case expr_plus:
    case expr_minus:
        return b.op_simplified(node->kind, expr_differentiate(b, node->left, index),
                               expr_differentiate(b, node->right, index));
    case expr_times:
        return b.op_simplified(
            expr_plus,
            b.op_simplified(expr_times, expr_differentiate(b, node->left, index), node->right),
            b.op_simplified(expr_times, node->left, expr_differentiate(b, node->right, index)));
    case expr_divide: {
        // For x/y and the index of y the numerator 0*y - x*1 simplifies to -x, giving -x / y^2.
        ExprNode* numerator = b.op_simplified(
            expr_minus,
            b.op_simplified(expr_times, expr_differentiate(b, node->left, index), node->right),
            b.op_simplified(expr_times, node->left, expr_differentiate(b, node->right, index)));
        return b.op_simplified(expr_divide, numerator,
                               b.op_simplified(expr_power, node->right, b.constant(2.0)));
    }
    case expr_power: {
        ExprNode* base = node->left;
        ExprNode* exponent = node->right;
        // A constant exponent needs no logarithm: x^3 gives (3 * x^2) * 1, which simplifies to 3 *
        // x^2.
        if (exponent->kind == expr_constant) {
            const double c = exponent->constant;
            return b.op_simplified(
                expr_times,
                b.op_simplified(expr_times, b.constant(c),
                                b.op_simplified(expr_power, base, b.constant(c - 1.0))),
                expr_differentiate(b, base, index));
        }
        // For a variable exponent f^g is treated as exp(g * ln f), so the derivative is exp(g * ln
        // f) * (g * f'/f + g' * ln f).
        ExprNode* log_base = b.function_simplified(fn_ln, base);
        ExprNode* whole =
            b.function_simplified(fn_exp, b.op_simplified(expr_times, exponent, log_base));
        ExprNode* inner = b.op_simplified(
            expr_plus,
            b.op_simplified(expr_times, exponent,
                            b.op_simplified(expr_divide, expr_differentiate(b, base, index), base)),
            b.op_simplified(expr_times, expr_differentiate(b, exponent, index), log_base));
        return b.op_simplified(expr_times, whole, inner);
    }
    case expr_function:
        return b.op_simplified(expr_times, derivative_factor(b, node->func_number, node->left),
                               expr_differentiate(b, node->left, index));
    default:
        std::fprintf(stderr, "Internal error: bad node type %d\n", node->kind);
        return nullptr;
    }
}

// --- Evaluation ---

int node_eval(const ExprNode* node, double guard, const double* values, double* result) {
    switch (node->kind) {
    case expr_constant:
        *result = node->constant;
        return 0;
    case expr_variable:
        *result = values[node->var_index];
        return 0;
    case expr_function: {
        double u = 0.0;
        if (int code = node_eval(node->left, guard, values, &u)) return code;
        *result = node->function(u, guard);
        // Catches overflow, for example exp(1000), and names the function and its argument in the
        // message.
        if (*result == infinity) {
            std::fprintf(stderr, "Error: %lg out of range for %s\n", u, node->name.c_str());
            return 11;
        }
        return 0;
    }
    case expr_plus:
    case expr_minus:
    case expr_times:
    case expr_divide:
    case expr_power: {
        double a = 0.0;
        double b = 0.0;
        if (int code = node_eval(node->left, guard, values, &a)) return code;
        if (int code = node_eval(node->right, guard, values, &b)) return code;
        *result = node->operation(a, b, guard);
        if (*result == infinity) {
            std::fprintf(stderr, "Error: %lg, %lg out of range for %s\n", a, b, node->name.c_str());
            return 11;
        }
        return 0;
    }
    default:
        std::fprintf(stderr, "Internal Error: bad node type %d\n", node->kind);
        return 1;
    }
}

} // namespace

// The pointer returned is borrowed: a successful tree is owned by the circuit's extension_records.
// On failure the result is null and the builder destroys the unfinished tree, but *position has
// moved on once parsing was tried.
ExprTree* expr_tree_read(CircuitRecord* circuit, NameTables* tables, const char** position) {
    if (!circuit || !tables || !position || !*position) return nullptr;
    TreeBuilder builder(circuit, tables);
    Lexer lexer(*position);
    ExprNode* root = expr_parse(lexer, builder);
    *position = lexer.position();
    if (!root || !expr_check(root, 0)) return nullptr;

    ExprTree* tree = builder.tree();
    tree->root = root;
    tree->eval = expr_eval;
    for (int i = 0; i < tree->var_count; i++) {
        // Derivatives are stored in index order, so derivs[i] belongs to vars[i]. Differentiation
        // adds nodes but no variables, so the loop bound does not change.
        ExprNode* derivative = expr_differentiate(builder, root, i);
        if (!derivative) return nullptr;
        tree->derivs.push_back(derivative);
    }
    // Ownership passes to the circuit last, after the derivatives have succeeded. `tree` still
    // points at the same object.
    circuit->extension_records.push_back(std::shared_ptr<ExprTree>(builder.release()));
    return tree;
}

// `values` and `derivatives` both need var_count entries. For x*y at x = 3 and y = 4 the value is
// 12 and the derivatives are 4 and 3. A failure returns its code at once and leaves the later
// derivatives unwritten.
int expr_eval(ExprTree* tree, double guard, double* value, const double* values,
              double* derivatives) {
    if (int code = node_eval(tree->root, guard, values, value)) return code;
    for (int i = 0; i < tree->var_count; i++)
        if (int code = node_eval(tree->derivs[static_cast<std::size_t>(i)], guard, values,
                                 &derivatives[i]))
            return code;
    return 0;
}

// Must run before the first card with an expression is read, since expr_tree_read is reached
// through this pointer.
void expression_trees_install() {
    card_tree_reader = expr_tree_read;
}
