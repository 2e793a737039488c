// User-defined functions of the expression language: "define f(x, y) x * y + 1" makes f(a, b)
// usable in later expressions. A definition keeps its body as a parse tree with named formal
// arguments; a call is expanded at parse time into a copy of the body with the actual argument
// trees in place of the formal arguments. Names may be overloaded by the number of arguments.
//
// Messages go to the error stream, listings to the output stream. Single-threaded.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "simulator/output/expression_parser.h"
#include "simulator/shell/word_lists.h"

struct UserFunction {
    // The name and each formal argument, every one ended by a zero byte, then one more zero byte
    // ("f\0x\0y\0\0" for f(x, y)).
    std::string text;
    int arity = 0;
    ParseTree body; // leaves with data are frozen copies; unknown names stand for arguments
    std::unique_ptr<UserFunction> next;

    std::string_view name() const { return std::string_view(text.c_str()); }
};

// All definitions, newest first.
extern std::unique_ptr<UserFunction> user_function_list;

// "define" (min 0, max 1000 words): no words lists all; a head without body lists that name.
void com_define(const WordList& words);
// "undefine" (min 0, max 1000): each name's definitions of every arity; "*" forgets them all.
void com_undefine(const WordList& words);

// The expanded call of a user function with this name (exact) and the call's arity, or none.
ParseTree user_function_apply(std::string_view name, const ParseNode* arguments);
// A copy of `node` with each unknown-name leaf that matches the n-th formal argument replaced by
// a copy of the n-th actual argument.
ParseTree trcopy(const ParseNode* node, const UserFunction& definition, const ParseNode* arguments);
// The n-th (1-based) actual argument of a comma chain, or none.
const ParseNode* user_function_arg(const ParseNode* arguments, int n);

// Prints every definition of a name (the text up to its first "("), or all for an empty name.
void user_function_show(std::string_view name);
void user_function_print(const UserFunction& definition);
// The tree as "(left)op(right)", "f (arg)", "-(x)" and leaf names.
void parse_tree_print(const ParseNode* node, std::FILE* stream);
// Gives every leaf with data (or named "list") its own copy of its vector.
void user_function_freeze(ParseNode* body);

// A plot is going away: frozen vectors of function bodies stop pointing at it.
void user_functions_forget_plot(const PlotRecord* plot);
// Forgets every definition (start-up and tests).
void user_functions_reset();
