// Stands in for the deck's formula evaluator while a test runs: a formula text is the name of
// an entry of `values` (anything else fails), and the value is stored through the simulator
// interface as the real evaluator would.
#pragma once

#include <map>
#include <string>

#include "simulator/core/formula_setters.h"
#include "simulator/core/sim_interface.h"

class NamedFormulas {
public:
    NamedFormulas() : instance_(instance_param_set_formula), model_(model_param_set_formula) {
        active_ = this;
        instance_param_set_formula = [](ParamValue* selector, const char* text,
                                        InstanceHeader* instance, CircuitRecord* circuit, int id) {
            ParamValue value{};
            if (!active_->lookup(text, value)) return 1;
            return sim_interface.instance_set_param(circuit, instance, id, &value, selector) ? 1
                                                                                             : 0;
        };
        model_param_set_formula = [](ParamValue*, const char* text, ModelHeader* model,
                                     CircuitRecord* circuit, int id) {
            ParamValue value{};
            if (!active_->lookup(text, value)) return 1;
            return sim_interface.model_set_param(circuit, model, id, &value) ? 1 : 0;
        };
    }
    ~NamedFormulas() {
        instance_param_set_formula = instance_;
        model_param_set_formula = model_;
        active_ = nullptr;
    }
    NamedFormulas(const NamedFormulas&) = delete;
    NamedFormulas& operator=(const NamedFormulas&) = delete;

    std::map<std::string, double> values;
    int evaluations = 0;

private:
    bool lookup(const char* text, ParamValue& value) {
        evaluations++;
        auto found = values.find(text ? text : "");
        if (found == values.end()) return false;
        value.type = param_real;
        value.real = found->second;
        return true;
    }

    InstanceFormulaSetter instance_;
    ModelFormulaSetter model_;
    static inline NamedFormulas* active_ = nullptr;
};
