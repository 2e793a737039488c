// The evaluator of the expression language: a parse tree becomes a vector. Operator and function
// nodes make new temporary vectors (permanent bit clear) in the current plot, which the front end
// throws away after the command unless a command such as let copies them. Also the two indexing
// operators: x[i] selects blocks along the first dimension by position, x[[a, b]] elements by the
// value of their scale.
//
// Every failure yields none after its message on the error stream. Single-threaded.
#pragma once

#include <string>
#include <string_view>

#include "simulator/output/expression_parser.h"
#include "simulator/output/vector_functions.h"

// The vector of a tree (possibly the head of a link2 list), or none. The root of an expression
// names its result with the expression's text.
VectorRecord* ft_evaluate(ParseNode* node);

// Both operands evaluated, brought to one length and combined by `function`; `c` names the
// result "(left)c(right)".
VectorRecord* binary_operation(char c, OperatorFunction function, ParseNode* left,
                               ParseNode* right);
// A function row applied to its argument (every vector of a wildcard list).
VectorRecord* apply_function(const FunctionRow* row, ParseNode* argument);

// The handlers of operator_table and unary_operator_table (in a namespace of their own: the
// front end's breakpoint operators use the same names).
namespace expression_ops {
VectorRecord* op_plus(ParseNode* left, ParseNode* right);
VectorRecord* op_minus(ParseNode* left, ParseNode* right);
VectorRecord* op_comma(ParseNode* left, ParseNode* right);
VectorRecord* op_times(ParseNode* left, ParseNode* right);
VectorRecord* op_mod(ParseNode* left, ParseNode* right);
VectorRecord* op_divide(ParseNode* left, ParseNode* right);
VectorRecord* op_power(ParseNode* left, ParseNode* right);
VectorRecord* op_eq(ParseNode* left, ParseNode* right);
VectorRecord* op_gt(ParseNode* left, ParseNode* right);
VectorRecord* op_lt(ParseNode* left, ParseNode* right);
VectorRecord* op_ge(ParseNode* left, ParseNode* right);
VectorRecord* op_le(ParseNode* left, ParseNode* right);
VectorRecord* op_ne(ParseNode* left, ParseNode* right);
VectorRecord* op_and(ParseNode* left, ParseNode* right);
VectorRecord* op_or(ParseNode* left, ParseNode* right);
VectorRecord* op_uminus(ParseNode* operand, ParseNode* unused);
VectorRecord* op_not(ParseNode* operand, ParseNode* unused);
VectorRecord* op_ind(ParseNode* vector, ParseNode* index);
VectorRecord* op_range(ParseNode* vector, ParseNode* range);
} // namespace expression_ops

// "(%s)%c(%s)"; '[' gives "%s[%s]" and ']' (the range operator) "%s[[%s]]".
std::string result_name(char c, std::string_view left, std::string_view right);

// The handler of the illegal-instruction signal while an arithmetic call runs: prints "Error:
// argument out of range for math function\n" and returns to the call, which then yields none.
void math_error_trap(int signal_number);
