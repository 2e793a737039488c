// The expression language's lexer and operator-precedence parser: the words of a command become a
// list of parse trees, one per expression. Expressions may follow each other without a separator;
// one ends where the next token could not continue it ("v(1) v(2)" holds two).
//
// Leaves point to vectors: temporary copies in the plots of the vectors a name found, number
// vectors in the current plot, or placeholders (length 0, owned by the leaf) for names that found
// nothing. Those plot vectors live until the front end's vec_gc after the command, so a tree is
// evaluated within the command that parsed it (user-function bodies freeze theirs).
//
// Messages go to the error stream. Not re-entrant: one parse at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "simulator/output/vector_functions.h"
#include "simulator/output/vectors.h"
#include "simulator/shell/word_lists.h"

// Token ids of the lexer; also the operator ids of the operator tables.
enum TokenId : int {
    tok_end = 0,
    tok_plus = 1,
    tok_minus = 2,
    tok_times = 3,
    tok_mod = 4,
    tok_divide = 5,
    tok_power = 6,
    tok_uminus = 7,
    tok_open = 8,
    tok_close = 9,
    tok_comma = 10,
    tok_value = 11,
    tok_eq = 12,
    tok_gt = 13,
    tok_lt = 14,
    tok_ge = 15,
    tok_le = 16,
    tok_ne = 17,
    tok_and = 18,
    tok_or = 19,
    tok_not = 20,
    tok_index = 21,
    tok_range = 22,
};
inline constexpr int token_count = 23;

// Kinds of a value token.
enum LexKind : int {
    lex_none = 0,
    lex_number = 1,
    lex_name = 2,
    lex_tree = 3,
};

struct ParseNode;
using ParseTree = std::unique_ptr<ParseNode>;

// An operator node's operation (the evaluator's handlers); right is null for one operand.
using OperatorHandler = VectorRecord* (*)(ParseNode* left, ParseNode* right);

struct OperatorRow {
    int id;
    const char* name;
    int arity; // 1 or 2
    OperatorHandler handler;
};

// The two-operand operators, ended by a row with id 0; the two one-operand ones likewise.
extern const OperatorRow operator_table[18];
extern const OperatorRow unary_operator_table[3];

// One node: exactly one of value, function and op is set.
struct ParseNode {
    ParseNode() = default;
    ~ParseNode(); // frees the `next` chain without recursion
    ParseNode(const ParseNode&) = delete;
    ParseNode& operator=(const ParseNode&) = delete;

    std::optional<std::string> name; // source text, on the root of each expression only
    VectorRecord* value = nullptr;   // a leaf's vector
    // Holds `value` when it lives in no plot: a placeholder, or a frozen copy in a function body.
    std::shared_ptr<VectorRecord> own_value;
    const FunctionRow* function = nullptr;
    const OperatorRow* op = nullptr;
    ParseTree left;  // operand of a one-operand node, left operand, or a function's argument
    ParseTree right; // right operand
    ParseTree next;  // root of the next expression of the list
};

// The words joined with blanks, parsed into trees linked by `next`; none after a failure (no tree
// of the text is returned then). With `check`, every leaf must name an existing vector
// (checkvalid); without it (the condition test's quiet form) names are not checked. No words:
// "Warning: NULL arithmetic expression\n".
ParseTree parse_expression_list(const WordList& words, bool check);
// The same for one text.
ParseTree parse_expression_text(std::string_view text, bool check);
// 1 when every leaf of every tree names a vector (or is "list"), else 0 after a message.
int checkvalid(const ParseNode* trees);

// Node makers of the parser (also used by the user functions).
ParseTree mkbnode(int id, ParseTree left, ParseTree right);
ParseTree mkunode(int id, ParseTree operand);
// A call: built-in function (v(a, b) as v(a) - v(b)), user-defined function, a vector whose name
// is the call's text, or none after "Error: no such function as %s.\n" or "Error: no function as
// %s with that arity.\n".
ParseTree make_function_node(std::string_view name, ParseTree argument);
ParseTree make_number_node(double value);
ParseTree make_string_node(std::string_view name);
// A leaf for an existing vector (no lookup, no copy).
ParseTree make_vector_leaf(VectorRecord* vector);

// A deep copy; leaves share their vectors with the original.
ParseTree parse_tree_clone(const ParseNode* node);
