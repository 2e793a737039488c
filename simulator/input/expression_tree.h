// Parse trees of the expressions that drive the arbitrary sources: the text of a card parameter
// becomes a tree of operators, functions, constants and variables (node voltages, mechanical
// displacements and velocities, branch currents, simulator signals), and for every variable a
// derivative tree is built by symbolic differentiation and simplification, so that one
// evaluation gives the value and all partial derivatives.
//
// Syntax: + - * / ^ (^ binds tighter and groups to the right; the unary minus binds tighter than
// ^, so -2^2 is 4), parentheses, numbers with scale letters, the constants e and pi, the calls of
// the function table, v(node), v(node,node), i(source), the mechanical calls x y z px py pz and
// vx vy vz vpx vpy vpz, and the signal names of the simulator ("time").
//
// A tree is owned by the circuit it was read for (CircuitRecord::extension_records). Messages go
// to standard error. Single-threaded.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "simulator/core/records.h"

struct NameTables;

// Node kinds.
enum ExprNodeKind : int {
    expr_placeholder = 0, // a name not yet given a meaning
    expr_plus = 1,
    expr_minus = 2,
    expr_times = 3,
    expr_divide = 4,
    expr_power = 5,
    expr_function = 6,
    expr_constant = 7,
    expr_variable = 8,
    expr_comma = 10, // the two arguments of a node-difference call
};

// Variable kinds.
enum ExprVariableKind : int {
    expr_var_node = 16,
    expr_var_signal = 32,
    expr_var_branch = 64,
};

struct ExprNode {
    int kind = expr_placeholder;
    ExprNode* left = nullptr; // also the argument of a function
    ExprNode* right = nullptr;
    double constant = 0.0;
    int var_index = 0;
    std::string name; // the operator's or function's name, or the placeholder's text
    int func_number = 0;
    // The operation; `guard` is the guard value of the evaluation.
    double (*function)(double u, double guard) = nullptr;
    double (*operation)(double a, double b, double guard) = nullptr;
};

struct ExprTree {
    int var_count = 0;
    std::vector<int> var_kinds;
    // Kind 16: `node`; kind 64: `string` is the source's interned name; kind 32: `string` is the
    // signal's name.
    std::vector<ParamValue> vars;
    int (*eval)(ExprTree* tree, double guard, double* value, const double* values,
                double* derivatives) = nullptr;
    ExprNode* root = nullptr;
    std::vector<ExprNode*> derivs;

    std::vector<std::unique_ptr<ExprNode>> nodes; // every node of the root and derivative trees
    std::deque<std::string> texts;                // signal names the variables point at
};

// Reads one expression at the position (which then stands where the expression ended) into a
// tree with its derivative trees, owned by `circuit`. Null after the messages of a failure (none
// for a name that was never given a meaning, or without a circuit and tables). Nodes are found
// or made in `tables`.
ExprTree* expr_tree_read(CircuitRecord* circuit, NameTables* tables, const char** position);

// The value and the partial derivatives (in `vars` order) for the variable values `values`.
// `guard` (the circuit's gmin) keeps quotients and inverse hyperbolic tangents away from their
// poles. 0; 11 when a function or operator gives +infinity (printed); 1 for a node of unknown
// kind.
int expr_eval(ExprTree* tree, double guard, double* value, const double* values,
              double* derivatives);

// Makes expr_tree_read the card reader's parse-tree reader.
void expression_trees_install();
