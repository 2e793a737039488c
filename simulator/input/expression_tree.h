// Reading the parse trees (core/parse_tree.h) of the expressions that drive the arbitrary
// sources: the text of a card parameter becomes a tree, and for every variable a derivative tree
// is built by symbolic differentiation and simplification.
//
// Syntax: + - * / ^ (^ binds tighter and groups to the right; the unary minus binds tighter than
// ^, so -2^2 is 4), parentheses, numbers with scale letters, the constants e and pi, the calls of
// the function table, v(node), v(node,node), i(source), the mechanical calls x y z px py pz and
// vx vy vz vpx vpy vpz, and the signal names of the simulator ("time").
//
// A tree is owned by the circuit it was read for (CircuitRecord::extension_records). Messages go
// to standard error. Single-threaded.
#pragma once

#include "simulator/core/parse_tree.h"

struct NameTables;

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
