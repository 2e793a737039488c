// The parse tree of an expression that drives an arbitrary source: operators, functions,
// constants and variables (node voltages, mechanical displacements and velocities, branch
// currents, simulator signals), with one derivative tree per variable, so that one evaluation
// gives the value and all partial derivatives. The deck reader builds it
// (input/expression_tree.h); the sources evaluate it through its `eval` slot.
//
// A tree is owned by the circuit it was read for (CircuitRecord::extension_records).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "simulator/core/records.h"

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
