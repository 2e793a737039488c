/*
 * Supplies the small services that the linear devices' table functions lean on: fetching matrix
 * elements, reporting messages, answering parameter requests and limiting the time step. Setup
 * functions obtain their element pointers here, and ask functions read states and refuse values
 * that AC analysis cannot give. Failures come back as error codes that a caller can return
 * directly.
 */
#include "simulator/devices/linear/linear_support.h"

#include <algorithm>
#include <cstring>

#include "simulator/core/errors.h"
#include "simulator/core/integration.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"
#include "simulator/util/utilities.h"

int matrix_element(SparseMatrix* matrix, int row, int col, double*& element) {
    element = sparse_element_address(matrix, row, col);
    return element ? err_none : err_no_memory;
}

// Fills the second `%s` here and leaves the first for the front end's callback: "%s and %s" with
// second "b" is passed on as "%s and b" together with the name.
void device_report(int severity, const char* format, Uid name, const char* second) {
    if (!sim_front_end || !sim_front_end->error_report) return;
    if (!second) {
        sim_front_end->error_report(severity, format, name);
        return;
    }
    std::string message = format;
    size_t first = message.find("%s");
    size_t other = first == std::string::npos ? first : message.find("%s", first + 2);
    if (other != std::string::npos) message.replace(other, 2, second);
    sim_front_end->error_report(severity, message.c_str(), name);
}

int ac_current_unavailable(int code, const char* text, const char* routine) {
    error_text = text;
    error_routine = routine;
    return code;
}

bool ac_analysis_running(const CircuitRecord* circuit) {
    return circuit && (circuit->current_analysis & 4);
}

// The answer is a newly allocated copy, so later changes to the device's own array do not reach
// it.
void real_vector_answer(ParamValue* value, const double* values, int count) {
    auto* copy = static_cast<double*>(mem_alloc(sizeof(double) * static_cast<size_t>(count)));
    if (count > 0) std::copy_n(values, count, copy);
    value->type = param_real | param_vector;
    value->vector.count = count;
    value->vector.reals = copy;
}

bool is_text_value(const ParamValue* value) {
    return value && (value->type & param_kind_mask) == param_string;
}

int unsetup_nothing(ModelHeader*, CircuitRecord*) {
    return err_none;
}

int reactive_truncation_step(ModelHeader* models, CircuitRecord* circuit, double* step) {
    const LteContext context = lte_context(circuit);
    return for_each_instance<InstanceHeader>(models, [&](InstanceHeader& instance) {
        lte_timestep(context, instance.state, step);
        return 0;
    });
}

// An index outside the vector reads as 0, so a state can be asked for before the vectors have been
// sized.
double state_value(const CircuitRecord* circuit, int vector, int index) {
    const std::vector<double>& states = circuit->states[static_cast<size_t>(vector)];
    if (index < 0 || static_cast<size_t>(index) >= states.size()) return 0.0;
    return states[static_cast<size_t>(index)];
}
