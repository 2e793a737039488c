/*
 * Evaluates text formulas over .PARAM entries and feeds the results to instance and model
 * parameters. dot_param stores definitions in the circuit's parameter list and leaves quoted text
 * unevaluated; formula_eval later splits a formula into tokens, reorders them to postfix and runs
 * them on a value stack. A name used as an operand leads back through param_value_by_name into the
 * evaluator, so formulas recurse, held in check by a busy mark per entry and a per-thread depth
 * count. A per-thread warning flag turns a replaced infinity into a failure.
 * formula_evaluator_install must run before the hooks reach this code.
 */
#include "simulator/input/formula.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "simulator/core/formula_setters.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/sim_interface.h"
#include "simulator/input/card_pass.h"
#include "simulator/input/card_tokens.h"
#include "simulator/input/card_values.h"
#include "simulator/input/dot_cards.h"

namespace {

// The kind decides both how to_postfix stacks a token and how many values evaluate pops for it. A
// parenthesis or separator has no meaning in postfix, so evaluate refuses one that gets that far.
enum TokenKind : int {
    unary_function = 0,
    binary_function = 1,
    binary_operator = 2,
    open_paren = 4,
    close_paren = 5,
    separator = 6,
    operand = -1,
};

constexpr double two_pi = 6.283185307179586;
constexpr double pi = 3.141592653589793;
// Bounds the pending operators in to_postfix and the values in evaluate, each on its own stack.
constexpr std::size_t stack_limit = 100;

// Whether a warning was printed during the current evaluation. Once set it stays set: a
// formula whose intermediate result was replaced by 1e30 must not pass as a good value.
thread_local int warning_flag = 0;

// Each .PARAM reference evaluates the referenced entry on the call stack; a deck-sized chain
// must not be able to exhaust it.
constexpr int max_reference_depth = 1000;
// Counts the param_value_by_name calls in progress on this thread. It rises and falls around
// param_eval, so it is back at 0 when the outermost reference returns.
thread_local int reference_depth = 0;

// An infinity of either sign becomes +1e30, so the rest of the formula still computes with finite
// numbers, while the flag makes evaluate report failure at the end. The format must hold exactly
// one floating-point conversion, which receives the argument and not the result.
double infinite_warning(double result, const char* format, double x) {
    if (std::isinf(result)) {
        std::fprintf(stderr, format, x);
        warning_flag = 1;
        return 1e30;
    }
    return result;
}

// The std math functions are overloaded, so the token table points to plain wrappers with one
// double signature each.
double negate(double x) {
    return -x;
}
double absolute(double x) {
    return std::fabs(x);
}
double square_root(double x) {
    return std::sqrt(x);
}
double exponential(double x) {
    return std::exp(x);
}
double natural_log(double x) {
    return std::log(x);
}
double decimal_log(double x) {
    return std::log10(x);
}
// Whole turns are removed first, rounding toward zero, so the remainder keeps the sign of x and
// stays within one turn: for 7, one turn is taken off and sin(0.716815) is computed.
double sine(double x) {
    return std::sin(x - std::trunc(x / two_pi) * two_pi);
}
double cosine(double x) {
    return std::cos(x - std::trunc(x / two_pi) * two_pi);
}
double tangent(double x) {
    return infinite_warning(std::tan(x - std::trunc(x / pi) * pi), "warning: tan(%e) is Inf.\n", x);
}

// For a negative base, a whole exponent is passed on as an exact integer, so pow(-2,3) is -8. With
// a fractional one such as 0.5 the magnitude of the base is used, so pow(-4,0.5) is 2 where
// std::pow would give NaN. The added 0.001 keeps the test from dividing by zero when y is 0.
double table_pow(double x, double y) {
    if (x < 0.0) {
        if (std::fabs(y - std::trunc(y)) / (y + 0.001) < 1e-6) return std::pow(x, std::trunc(y));
        return std::pow(std::fabs(x), y);
    }
    return std::pow(x, y);
}

// Computes half the logarithm of (x+1)/(x-1), so acoth(2) is 0.5*ln(3), about 0.549. The two
// checks overlap inside (-1,1) but differ at the ends: x = 1 gives an infinite quotient and is
// caught only by the first, x = -1 gives a zero quotient and is caught only by the second.
double arc_coth(double x) {
    const double quotient = (x + 1.0) / (x - 1.0);
    if (x > -1.0 && x <= 1.0) {
        std::fprintf(stderr, "warning: argument Out of range (%e)", x);
        std::fprintf(stderr, "in acoth()\n");
        warning_flag = 1;
    }
    if (quotient <= 0.0) {
        std::fprintf(stderr, "warning: argument %e less than 0.0.", quotient);
        std::fprintf(stderr, "in acoth()");
        warning_flag = 1;
    }
    return 0.5 * std::log(quotient);
}
double arc_cos(double x) {
    return std::acos(x);
}
double arc_cosh(double x) {
    return infinite_warning(std::acosh(x), "warning: acosh(%e) is Inf.\n", x);
}
double arc_sin(double x) {
    return std::asin(x);
}
double arc_sinh(double x) {
    return infinite_warning(std::asinh(x), "warning: asinh(%e) is Inf.\n", x);
}
double arc_tan(double x) {
    return std::atan(x);
}
double arc_tanh(double x) {
    return std::atanh(x);
}
double hyp_cos(double x) {
    return infinite_warning(std::cosh(x), "warning: cosh(%e) is Inf.\n", x);
}
double hyp_sin(double x) {
    return infinite_warning(std::sinh(x), "warning: sinh(%e) is Inf.\n", x);
}
double hyp_tan(double x) {
    return std::tanh(x);
}
// At x = 0 the sine is 0 and the quotient infinite, so infinite_warning supplies 1e30 and marks
// the evaluation as failed. secant and cotangent work the same way.
double cosecant(double x) {
    return infinite_warning(1.0 / std::sin(x), "warning: cosec(%e) is Inf.\n", x);
}
double secant(double x) {
    return infinite_warning(1.0 / std::cos(x), "warning: sec(%e) is Inf.\n", x);
}
double cotangent(double x) {
    return infinite_warning(1.0 / std::tan(x), "warning: _cot(%e) is Inf.\n", x);
}
// Subtracting from pi/2 gives a result between 0 and pi without a jump at x = 0: acot(-1) is about
// 2.356, not -0.785.
double arc_cot(double x) {
    return 1.5707963267948966 - std::atan(x);
}

double add(double x, double y) {
    return x + y;
}
double subtract(double x, double y) {
    return x - y;
}
double multiply(double x, double y) {
    return x * y;
}
double divide(double x, double y) {
    const double result = x / y;
    // This also catches a quotient that overflows with a nonzero divisor, such as 1e308/1e-10, and
    // it is reported with the same message.
    if (std::isinf(result)) {
        std::fprintf(stderr, "warning: Divided by zero.\n");
        warning_flag = 1;
        return 1e30;
    }
    return result;
}
// The quotient is cut toward zero, so the remainder takes the sign of x: -7 % 3 has the quotient
// -2.33, cut to -2, and gives -1.
double modulo(double x, double y) {
    const double quotient = x / y;
    // A quotient outside the 32-bit range is truncated as a real instead of overflowing.
    const double whole = (quotient > INT_MIN && quotient < INT_MAX)
                             ? static_cast<double>(static_cast<int>(quotient))
                             : std::trunc(quotient);
    return x - y * whole;
}
double power(double x, double y) {
    return std::pow(x, y);
}

// A row for a function or operator must set the pointer that matches its kind, because evaluate
// calls it without a null check. The priority matters only for functions and operators;
// parentheses and separators are handled by kind alone. Higher numbers bind tighter.
struct FormulaToken {
    const char* text;
    int kind;
    int priority;
    double (*unary)(double);
    double (*binary)(double, double);
};

// Entry 0 (the empty token) is never matched.
constexpr FormulaToken token_table[] = {
    {"", separator, 0, nullptr, nullptr},
    {",", separator, 0, nullptr, nullptr},
    {"(", open_paren, 0, nullptr, nullptr},
    {")", close_paren, 0, nullptr, nullptr},
    {"_", unary_function, 6, negate, nullptr},
    {"abs", unary_function, 6, absolute, nullptr},
    {"sqrt", unary_function, 6, square_root, nullptr},
    {"exp", unary_function, 6, exponential, nullptr},
    {"ln", unary_function, 6, natural_log, nullptr},
    {"log", unary_function, 6, decimal_log, nullptr},
    {"sin", unary_function, 6, sine, nullptr},
    {"cos", unary_function, 6, cosine, nullptr},
    {"tan", unary_function, 6, tangent, nullptr},
    {"pow", binary_function, 6, nullptr, table_pow},
    {"acoth", unary_function, 6, arc_coth, nullptr},
    {"acos", unary_function, 6, arc_cos, nullptr},
    {"acosh", unary_function, 6, arc_cosh, nullptr},
    {"asin", unary_function, 6, arc_sin, nullptr},
    {"asinh", unary_function, 6, arc_sinh, nullptr},
    {"atan", unary_function, 6, arc_tan, nullptr},
    {"atanh", unary_function, 6, arc_tanh, nullptr},
    {"cosh", unary_function, 6, hyp_cos, nullptr},
    {"sinh", unary_function, 6, hyp_sin, nullptr},
    {"tanh", unary_function, 6, hyp_tan, nullptr},
    {"cosec", unary_function, 6, cosecant, nullptr},
    {"sec", unary_function, 6, secant, nullptr},
    {"cot", unary_function, 6, cotangent, nullptr},
    {"acot", unary_function, 6, arc_cot, nullptr},
    {"+", binary_operator, 4, nullptr, add},
    {"-", binary_operator, 4, nullptr, subtract},
    {"*", binary_operator, 5, nullptr, multiply},
    {"/", binary_operator, 5, nullptr, divide},
    {"%", binary_operator, 5, nullptr, modulo},
    {"^", binary_operator, 5, nullptr, power},
};

// Compares the whole token, case included, so "sinh" is never taken for "sin", and "SIN" is not a
// function but goes on as an operand.
const FormulaToken* token_lookup(const std::string& text) {
    for (std::size_t i = 1; i < std::size(token_table); ++i) {
        if (text == token_table[i].text) return &token_table[i];
    }
    return nullptr;
}

bool is_name_char(char c) {
    // The character class functions are undefined for negative values, which a plain char can hold
    // for bytes from 0x80 up. Accepting those bytes keeps multibyte characters in one name.
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || byte >= 0x80 || c == '.' || c == ':';
}

std::vector<std::string> formula_tokenize(const char* text) {
    std::vector<std::string> tokens;
    const char* p = text;
    while (*p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == ' ' || c == '\t') {
            ++p;
            continue;
        }
        // Every token takes at least one character, which keeps the scan moving and lets later
        // code read the first character of a token without testing for empty text.
        const char* end = p + 1;
        if (std::isalpha(c) || c >= 0x80) {
            while (*end && is_name_char(*end))
                ++end;
        } else if (std::isdigit(c) || c == '.') {
            char* number_end = nullptr;
            // Only the end of the number matters here; the value is read later in formula_operand.
            // In "1e-3" strtod reaches past the 3, while the run of name characters stops at the
            // minus sign.
            std::strtod(p, &number_end);
            const char* run = p;
            while (*run && is_name_char(*run))
                ++run;
            // The longer reach wins: strtod carries a signed exponent such as "1e-3", and the run
            // keeps letters behind the digits in the same token, so "10k" is not split into a
            // number and a name.
            end = std::max<const char*>(number_end, run);
            if (end == p) end = p + 1;
        } else if (c == '$') {
            while (*end && !std::strchr(" \t+-*/%)", *end))
                ++end;
        }
        tokens.emplace_back(p, end);
        p = end;
    }
    // A minus that starts the formula or follows "(", "*" or "/" is a negation.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] != "-") continue;
        if (i == 0 || tokens[i - 1][0] == '(' || tokens[i - 1][0] == '*' || tokens[i - 1][0] == '/')
            tokens[i] = "_";
    }
    return tokens;
}

struct PostfixToken {
    std::string text;
    const FormulaToken* entry; // null for an operand
};

bool push_limited(std::vector<PostfixToken>& stack, PostfixToken token) {
    if (stack.size() >= stack_limit) {
        std::printf("Stack Over! \n");
        return false;
    }
    stack.push_back(std::move(token));
    return true;
}

// Moves operators behind their operands with a stack: "2+3*4" becomes 2 3 4 * +, because the
// multiplication has the higher priority and leaves the stack first. It returns false after a
// message when the stack is full or a closing parenthesis has no partner.
bool to_postfix(const std::vector<std::string>& tokens, std::vector<PostfixToken>* output) {
    // Operands go straight to the output, so each stacked token has a table entry and the entry
    // pointers below need no null test.
    std::vector<PostfixToken> stack;
    auto pending_until_open = [&]() {
        while (!stack.empty() && stack.back().entry->kind != open_paren) {
            output->push_back(std::move(stack.back()));
            stack.pop_back();
        }
    };
    for (const std::string& text : tokens) {
        const FormulaToken* entry = token_lookup(text);
        if (!entry) {
            output->push_back({text, nullptr});
            continue;
        }
        switch (entry->kind) {
        case open_paren:
            if (!push_limited(stack, {text, entry})) return false;
            break;
        case close_paren:
            pending_until_open();
            if (stack.empty()) {
                std::printf("Stack is empty! \n");
                return false;
            }
            // Only the parenthesis is dropped. A function name in front of it stays on the stack
            // until an operator of lower priority or the end of the formula sends it out, behind
            // its arguments.
            stack.pop_back();
            break;
        case separator:
            // The first argument of pow is complete at the comma: its pending operators go out.
            pending_until_open();
            break;
        default: {
            const int p = entry->priority;
            // Equal priorities leave the stack first, which groups to the left: "8-3-2" becomes 8
            // 3 - 2 - and gives 3. Priority 6 is the exception because those tokens stand before
            // their operand: in "-sqrt(4)" the negation must wait under sqrt, giving 4 sqrt _ and
            // the value -2.
            while (!stack.empty() && stack.back().entry->kind != open_paren &&
                   (stack.back().entry->priority > p ||
                    (stack.back().entry->priority == p && p != 6))) {
                output->push_back(std::move(stack.back()));
                stack.pop_back();
            }
            if (!push_limited(stack, {text, entry})) return false;
        }
        }
    }
    // An open parenthesis that was never closed is moved out here too; evaluate then meets its
    // kind and refuses the formula, as with "(1+2".
    while (!stack.empty()) {
        output->push_back(std::move(stack.back()));
        stack.pop_back();
    }
    return true;
}

constexpr const char* waveform_words[] = {"pwl", "PWL",  "sin",  "SIN",   "exp",
                                          "EXP", "sffm", "SFFM", "pulse", "PLUSE"};

int formula_operand(const std::string& token, CircuitRecord* circuit, double* value) {
    if (std::isdigit(static_cast<unsigned char>(token[0]))) {
        *value = std::strtod(token.c_str(), nullptr);
        return 0;
    }
    // This test comes before the parameter lookup, so an operand spelled like one of these words
    // is refused even if a parameter has that name.
    for (const char* word : waveform_words) {
        if (token == word) {
            std::fprintf(stderr, "error: \"%s\" is unknown keyword.\n", token.c_str());
            return 1;
        }
    }
    // Without a circuit the list is null and any name fails with a message, while a formula made
    // only of numbers still evaluates.
    return param_value_by_name(circuit, circuit ? circuit->param_head.get() : nullptr,
                               token.c_str(), value);
}

// Steps of one evaluation without the outer messages of formula_eval: 0 or 1.
int evaluate(const char* text, CircuitRecord* circuit, double* result) {
    std::vector<PostfixToken> postfix;
    if (!to_postfix(formula_tokenize(text), &postfix)) return 1;

    // A parameter reference runs evaluate again inside this one. The outer flag is saved so that
    // the inner run neither clears a warning already raised nor leaves its own behind; an inner
    // warning comes back as a failed operand instead.
    const int outer_warning = warning_flag;
    warning_flag = 0;
    std::vector<double> values;
    auto pop = [&](double* x) {
        if (values.empty()) {
            std::printf("Stack is empty! \n");
            return false;
        }
        *x = values.back();
        values.pop_back();
        return true;
    };
    // Errors leave the loop by break and not by return, so the saved flag is restored on every
    // path below.
    int failed = 0;
    for (const PostfixToken& token : postfix) {
        double x = 0.0;
        double y = 0.0;
        if (!token.entry) {
            if (formula_operand(token.text, circuit, &x)) {
                failed = 1;
                break;
            }
        } else if (token.entry->kind == unary_function) {
            if (!pop(&x)) {
                failed = 1;
                break;
            }
            x = token.entry->unary(x);
        } else if (token.entry->kind == binary_function || token.entry->kind == binary_operator) {
            // The right operand was pushed last and comes off first: for 8 3 - the pops give y = 3
            // and x = 8.
            if (!pop(&y) || !pop(&x)) {
                failed = 1;
                break;
            }
            x = token.entry->binary(x, y);
        } else {
            std::fprintf(stderr, "error: Illegal character or unspported");
            std::fprintf(stderr, " function name \"%s\"\n", token.text.c_str());
            failed = 1;
            break;
        }
        if (values.size() >= stack_limit) {
            std::printf("Stack Over! \n");
            failed = 1;
            break;
        }
        values.push_back(x);
    }
    if (!failed) {
        // Exactly one value must remain. Empty text leaves none and "1 2" leaves two, and both
        // fail without a message of their own.
        if (values.size() == 1) {
            *result = values.back();
            // The result has already been stored even when a warning makes this a failure, so
            // callers must check the return value before using the number.
            failed = warning_flag;
        } else {
            failed = 1;
        }
    }
    warning_flag = outer_warning;
    return failed;
}

// Nothing is cached: a formula is evaluated anew at each reference, against the parameter list as
// it stands at that moment.
int param_eval(CircuitRecord* circuit, const ParamData& data, double* value) {
    switch (data.kind) {
    case ParamData::number_kind:
        *value = data.number;
        return 0;
    case ParamData::formula_kind:
        return evaluate(data.text.c_str(), circuit, value);
    case ParamData::name_kind:
        return param_value_by_name(circuit, circuit->param_head.get(), data.text.c_str(), value);
    default:
        return 1;
    }
}

// Counts the names of "a, b, c)": 0 when the list holds a "(" or two words side by side.
int param_arg_count(const char* text) {
    int commas = 0;
    bool word = false;
    bool gap_after_word = false;
    for (const char* p = text; *p && *p != ')'; ++p) {
        if (*p == '(') return 0;
        if (*p == ',') {
            ++commas;
            word = false;
            gap_after_word = false;
        } else if (*p == ' ' || *p == '\t') {
            if (word) gap_after_word = true;
        } else {
            if (gap_after_word) return 0;
            word = true;
        }
    }
    return word || commas ? commas + 1 : 0;
}

// The text of a quoted or braced value: leading quotes and braces are skipped, the text runs to
// the next single quote or closing brace, and the separators behind it are consumed.
std::string param_quoted_text(char** position) {
    char* p = *position;
    while (*p == '\'' || *p == '{')
        ++p;
    char* end = p;
    while (*end && *end != '\'' && *end != '}')
        ++end;
    std::string text(p, end);
    if (*end) ++end;
    // The test for the end of the text must stay, since strchr also finds the terminating zero and
    // the loop would run past the string. From "{a+b} c=2" the text is a+b and the position lands
    // on c.
    while (*end && std::strchr(" \t=(),\"", *end))
        ++end;
    *position = end;
    return text;
}

char* skip_blanks(char* p) {
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

// The list owns its entries from param_head through next, and param_tail is only a pointer to the
// last one. The raw pointer is taken first because the move empties the unique_ptr. Entries keep
// their order of definition.
void param_append(CircuitRecord* circuit, std::unique_ptr<ParamRecord> entry) {
    ParamRecord* raw = entry.get();
    if (circuit->param_tail)
        circuit->param_tail->next = std::move(entry);
    else
        circuit->param_head = std::move(entry);
    circuit->param_tail = raw;
}

// The row of parameter `id` in the instance (or model) table of device type `type`, or null.
const ParamEntry* param_row_of(int type, int id, bool model) {
    if (type < 0 || type >= device_type_count) return nullptr;
    const DeviceTable* table = sim_interface.device_array[type];
    if (!table) return nullptr;
    const int* count = model ? table->model_param_count : table->instance_param_count;
    const ParamEntry* rows = model ? table->model_params : table->instance_params;
    for (int i = 0; count && i < *count; ++i)
        if (rows[i].id == id) return &rows[i];
    return nullptr;
}

// A number of the parameter's own kind from the formula's value: 0, or 1 after a message. An
// integer parameter refuses a value no int holds, naming `owner` and the parameter.
int typed_value(int device_type, const ParamEntry* row, Uid owner, double number,
                const char* text, ParamValue* value) {
    const int type = row ? row->type : param_real;
    // The vector flag stays in the compared bits so that a vector parameter falls to the refusal
    // below instead of being set from a single number.
    switch (type & (param_vector | param_kind_mask)) {
    case param_integer:
        // The open limits accept any value that truncates into int range, so 2147483647.9 passes
        // and becomes 2147483647. Writing the test as a negated range also refuses NaN, for which
        // every comparison is false.
        if (!(number > static_cast<double>(INT_MIN) - 1.0 &&
              number < static_cast<double>(INT_MAX) + 1.0)) {
            char shown[32];
            std::snprintf(shown, sizeof shown, "%g", number);
            // Indexing by device_type is valid here: the integer case requires a row, and
            // param_row_of returns one only for a type inside the device array.
            error_text = std::string(owner ? owner : "") + ": " +
                         param_keyword_text(*device_array[device_type], row->keyword) +
                         " = " + shown + " is outside the integer range";
            std::fprintf(stderr, "Error: %s\n", error_text.c_str());
            return 1;
        }
        value->type = param_integer;
        value->integer = static_cast<int>(std::trunc(number));
        return 0;
    case param_real:
        value->type = param_real;
        value->real = number;
        return 0;
    default:
        std::fprintf(stderr, "Error: bad data type for %s\n", text);
        return 1;
    }
}

// A refusal of the domain check stays in error_text, the cause the failed pass reports.
int report_set_failure(int code, Uid name) {
    if (!code) return 0;
    if (code == err_param_value && !error_text.empty())
        std::fprintf(stderr, "Error: %s\n", error_text.c_str());
    else
        std::fprintf(stderr, "Error: %s: %s\n", name ? name : "", error_message(code).c_str());
    return 1;
}

} // namespace

// Each pass reads one name with its value and appends the entry only when both are complete. After
// an error the definitions read earlier from the same card remain in the list. Errors are written
// to the card: the result is 1, or -1 for a function definition without a quoted body, and 0 on
// success.
int dot_param(CircuitRecord* circuit, TaskRecord*, CardRecord* card, char* rest, NameTables*) {
    char* position = rest;
    while (position && *skip_blanks(position)) {
        auto entry = std::make_unique<ParamRecord>();
        std::string token;
        const int separator_seen = ext_token(&position, &token);
        if (separator_seen == '(' && param_arg_count(position) > 0) {
            const int count = param_arg_count(position);
            entry->name.kind = ParamData::function_kind;
            entry->name.text = token;
            entry->name.args.resize(count);
            entry->name.arg_values.assign(count, 0.0);
            char* p = std::strchr(position, ')');
            // Without a closing parenthesis the pointer goes to the end of the text, where the
            // quote test below refuses the card.
            p = p ? p + 1 : position + std::strlen(position);
            while (*p == ' ' || *p == '\t' || *p == '=')
                ++p;
            if (*p != '\'') {
                // On the card, so the deck is refused instead of loading without the cards
                // behind this one.
                char message[64];
                // A zero byte is shown as a blank, because printed with %c it would end the
                // message early.
                std::snprintf(message, sizeof message, "Error: %c is illigal data ", *p ? *p : ' ');
                text_append_line(card->error_text(), message + ("\"" + std::string(p) + "\".\n"));
                return -1;
            }
            position = p;
            entry->value.kind = ParamData::formula_kind;
            entry->value.text = param_quoted_text(&position);
            param_append(circuit, std::move(entry));
            continue;
        }
        // Only plain names are compared; function definitions have already left this pass through
        // the continue above.
        for (ParamRecord* old = circuit->param_head.get(); old; old = old->next.get()) {
            if (old->name.kind == ParamData::name_kind && old->name.text == token) {
                text_append_line(card->error_text(),
                                 "\"" + token + "\"" + " has already been defined\n");
                return 1;
            }
        }
        entry->name.kind = ParamData::name_kind;
        entry->name.text = token;
        if (separator_seen == 0 || !*skip_blanks(position)) {
            text_append_line(card->error_text(), "\"" + token + "\"" + " has no value");
            return 1;
        }
        position = skip_blanks(position);
        // Quoted or braced text is stored as it stands, so it may refer to parameters defined
        // further on, as long as they exist when the value is first needed.
        if (*position == '\'' || *position == '{') {
            entry->value.kind = ParamData::formula_kind;
            entry->value.text = param_quoted_text(&position);
        } else {
            std::string number;
            ext_token(&position, &number);
            int error = 0;
            const char* cursor = number.c_str();
            const double value = number_read(&error, &cursor, true);
            // A word that is no number (nan, inf, a name) would stand for a quiet 0.
            if (error || !std::isfinite(value)) {
                text_append_line(card->error_text(),
                                 "\"" + token + "\" = " + number + " is not a finite number");
                return 1;
            }
            entry->value.kind = ParamData::number_kind;
            entry->value.number = value;
        }
        param_append(circuit, std::move(entry));
    }
    return 0;
}

// Null text counts as success and leaves the value untouched, so callers must initialize it.
int formula_eval(const char* text, CircuitRecord* circuit, double* value) {
    if (!text) return 0;
    if (evaluate(text, circuit, value)) {
        std::fprintf(stderr, "Error: failed to evaluate ");
        std::fprintf(stderr, "\"%s\"\n", text);
        return 1;
    }
    return 0;
}

// Names are compared with case, and the first match in order of definition wins.
ParamRecord* param_lookup(ParamRecord* list, const char* name) {
    for (ParamRecord* entry = list; entry; entry = entry->next.get()) {
        if ((entry->name.kind == ParamData::name_kind ||
             entry->name.kind == ParamData::function_kind) &&
            entry->name.text == name)
            return entry;
    }
    return nullptr;
}

// The starting name is searched in the given list, but names inside its formula are searched in
// the circuit's own list. Each level of a failing chain adds its own message, so the output shows
// the path from the innermost name outward.
int param_value_by_name(CircuitRecord* circuit, ParamRecord* list, const char* name,
                        double* value) {
    ParamRecord* entry = list ? param_lookup(list, name) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "Error: cannot find \"%s\" in .PARAM lines\n", name);
        return 1;
    }
    int failed = 1;
    // Finding an entry that is still being evaluated means a circular definition. With a='b+1' and
    // b='a*2', asking for a marks a, then b, and then meets a again and fails instead of recursing
    // without end.
    if (entry->busy) {
        std::fprintf(stderr, "Error: illigal .Param statement \"%s\"\n", name);
    } else if (reference_depth >= max_reference_depth) {
        std::fprintf(stderr, "Error: .PARAM references nested too deeply at \"%s\"\n", name);
    } else {
        ++reference_depth;
        entry->busy = 1;
        failed = param_eval(circuit, entry->value, value);
        // The mark and the depth are taken back whether or not the evaluation failed; otherwise a
        // later reference to the same entry would be mistaken for a cycle.
        entry->busy = 0;
        --reference_depth;
    }
    if (failed) std::fprintf(stderr, "Error: failed to solve \"%s\" for .PARAM\n", name);
    return failed;
}

int instance_formula_set(ParamValue* selector, const char* text, InstanceHeader* instance,
                         CircuitRecord* circuit, int id) {
    // The starting value matters: with null text formula_eval succeeds without writing, and the
    // parameter is then set to 0.
    double number = 0.0;
    if (formula_eval(text, circuit, &number)) return 1;
    ParamValue value{};
    // With a selector the number is passed on as a real without looking at the parameter table.
    // Otherwise the row in the instance table decides between integer and real, and an instance
    // without a model gets type -1, finds no row and is treated as real.
    if (selector) {
        value.type = param_real;
        value.real = number;
    } else if (const int type = instance->model ? instance->model->type : -1;
               typed_value(type, param_row_of(type, id, false), instance->name, number, text,
                           &value)) {
        return 1;
    }
    return report_set_failure(instance_set_param(circuit, instance, id, &value, selector),
                              instance->name);
}

// Follows the same steps as instance_formula_set, but takes the row from the model table, and
// reads the type directly from the model, which must not be null.
int model_formula_set(ParamValue* selector, const char* text, ModelHeader* model,
                      CircuitRecord* circuit, int id) {
    double number = 0.0;
    if (formula_eval(text, circuit, &number)) return 1;
    ParamValue value{};
    if (selector) {
        value.type = param_real;
        value.real = number;
    } else if (typed_value(model->type, param_row_of(model->type, id, true), model->name, number,
                           text, &value)) {
        return 1;
    }
    return report_set_failure(model_set_param(circuit, model, id, &value), model->name);
}

// Sets the hooks through which parameter setters and the .PARAM card reach this code, so it has to
// run before a deck that uses formulas is read. Calling it again only stores the same pointers.
void formula_evaluator_install() {
    instance_param_set_formula = instance_formula_set;
    model_param_set_formula = model_formula_set;
    dot_extension_handlers.param = dot_param;
}
