// Helpers the linear device kinds share: walking a kind's instances, making matrix elements,
// reporting through the front end, reading the solution and the slots several kinds fill with
// the same body.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulator/core/records.h"
#include "simulator/util/record_pool.h"

struct SparseMatrix;

// A formula kept beside a number; evaluated again at every temperature pass.
using FormulaText = std::optional<std::string>;

// Calls `visit(instance)` for every instance of every model of the list, in list order; the
// first nonzero result stops the walk and is returned.
template <class Instance, class Visit> int for_each_instance(ModelHeader* models, Visit visit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next)
            if (int error = visit(*static_cast<Instance*>(header))) return error;
    return 0;
}

// The element (row, col) of the matrix in `element`: 0, or 8 when it cannot be made.
int matrix_element(SparseMatrix* matrix, int row, int col, double*& element);

// A kind's copy of what its load reads of the instances of one model, one entry per instance in
// list order, so that a load walks one array instead of a record per instance. It is made from the
// records whenever it is asked for after a change: the owner marks it stale where a value it
// holds changes (setup, the temperature pass, a parameter), and the model's count of list
// changes tells when instances were linked in or out.
template <class Stamp> class StampCache {
public:
    void mark_stale() { fresh_ = false; }
    // `make(instance)` gives the entry of one instance.
    template <class Instance, class Make>
    const std::vector<Stamp>& get(const ModelHeader& model, Make make) {
        if (fresh_ && made_at_ == model.instance_list_changes) return entries_;
        entries_.clear();
        for (InstanceHeader* header = model.instances; header; header = header->next)
            entries_.push_back(make(*static_cast<Instance*>(header)));
        fresh_ = true;
        made_at_ = model.instance_list_changes;
        return entries_;
    }

private:
    std::vector<Stamp> entries_;
    bool fresh_ = false;
    unsigned made_at_ = 0;
};

// Reports through the front end's error_report. A second name fills the format's second "%s"
// here, since the front end substitutes one name.
void device_report(int severity, const char* format, Uid name, const char* second = nullptr);

// The value of unknown `number` in the last solution (rhs_old); 0 when there is none yet.
inline double solution_value(const CircuitRecord* circuit, int number) {
    if (number <= 0 || static_cast<size_t>(number) >= circuit->rhs_old.size()) return 0.0;
    return circuit->rhs_old[static_cast<size_t>(number)];
}

// Current and power cannot be asked while an AC analysis runs: leaves the detail text and the
// routine name in the core's error slots and returns `code` (111 or 112).
int ac_current_unavailable(int code, const char* text, const char* routine);

// True while the circuit runs an AC analysis (the asks of currents and powers refuse then).
bool ac_analysis_running(const CircuitRecord* circuit);

// A new vector value of `count` reals copied from `values`; the caller frees the elements with
// mem_free.
void real_vector_answer(ParamValue* value, const double* values, int count);

// True when a parameter value is a formula text (a single text or a vector of texts).
bool is_text_value(const ParamValue* value);

// The unsetup slot of kinds that keep nothing beyond setup.
int unsetup_nothing(ModelHeader* models, CircuitRecord* circuit);

// Truncation step of the kinds that integrate one charge-like state pair at their `state`
// (capacitor, inductor).
int reactive_truncation_step(ModelHeader* models, CircuitRecord* circuit, double* step);

// Entry `index` of state vector `vector`; 0 while the vectors are not made.
double state_value(const CircuitRecord* circuit, int vector, int index);
