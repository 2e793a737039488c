// ".param" cards and the formula evaluator that devices use for parameter values written as
// {formula} or 'formula'.
//
// Formulas are arithmetic over numbers (no scale suffixes inside a formula: 10k is 10), the
// names of ".param" entries, + - * / % ^ (all of one priority except + and -, grouping from the
// left), unary minus (binding tighter than any operator) and a fixed set of functions. Messages
// go to standard error, the two stack messages to standard output. Single-threaded.
#pragma once

#include "simulator/core/records.h"
#include "simulator/input/card.h"

struct NameTables;

// The ".param" handler: `rest` is the card text behind ".param" (cut by the token reader).
// 0 when read; 1 after a card error appended to the card's error text; -1 after an
// "illigal data" error, printed only.
int dot_param(CircuitRecord* circuit, TaskRecord* task, CardRecord* card, char* rest,
              NameTables* tables);

// 0 and the value; 1 after a message. A null text gives 0 and leaves `value` alone.
int formula_eval(const char* text, CircuitRecord* circuit, double* value);

// The first entry named `name` (a parameter, or a function by its name); null when none.
ParamRecord* param_lookup(ParamRecord* list, const char* name);
// 0 and the entry's value, or 1 after a message (unknown name, a failed or cyclic value).
int param_value_by_name(CircuitRecord* circuit, ParamRecord* list, const char* name, double* value);

// The setters devices call in their temperature pass: evaluate the text and set the result
// through the simulator interface (with a selector: one element of a vector parameter, as a
// real). 0, or 1 after a message.
int instance_formula_set(ParamValue* selector, const char* text, InstanceHeader* instance,
                         CircuitRecord* circuit, int id);
int model_formula_set(ParamValue* selector, const char* text, ModelHeader* model,
                      CircuitRecord* circuit, int id);

// Puts the setters above into the hooks of simulator/core/formula_setters.h and the ".param"
// handler into the dot-card handlers.
void formula_evaluator_install();
