// The setters through which a device turns a formula text it keeps into a parameter value: they
// evaluate the text and store the number through the simulator interface's set operation (with
// the selector for one element of a vector parameter). Both return 0, or 1 after printing why.
//
// The deck's formula evaluator installs its setters here when it is linked in. Until then every
// formula fails with a message, so a device that keeps one fails its temperature pass (118 or
// 119) instead of running on a number the formula never produced.
#pragma once

#include <cstdio>

#include "simulator/core/records.h"

using InstanceFormulaSetter = int (*)(ParamValue* selector, const char* text,
                                      InstanceHeader* instance, CircuitRecord* circuit, int id);
using ModelFormulaSetter = int (*)(ParamValue* selector, const char* text, ModelHeader* model,
                                   CircuitRecord* circuit, int id);

inline int formula_evaluator_missing(const char* text) {
    std::fprintf(stderr, "Error: formulas cannot be evaluated here: %s\n", text ? text : "");
    return 1;
}

inline InstanceFormulaSetter instance_param_set_formula = [](ParamValue*, const char* text,
                                                             InstanceHeader*, CircuitRecord*, int) {
    return formula_evaluator_missing(text);
};
inline ModelFormulaSetter model_param_set_formula = [](ParamValue*, const char* text, ModelHeader*,
                                                       CircuitRecord*, int) {
    return formula_evaluator_missing(text);
};
