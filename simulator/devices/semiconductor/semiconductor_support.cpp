#include "simulator/devices/semiconductor/semiconductor_support.h"

#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"

namespace semiconductor {

int matrix_element(SparseMatrix* matrix, int row, int col, double*& element) {
    element = sparse_element_address(matrix, row, col);
    return element ? err_none : err_no_memory;
}

int prime_node(CircuitRecord* circuit, Uid instance, const char* suffix, int external,
               bool resistive, int& prime) {
    if (!resistive) {
        prime = external;
        return err_none;
    }
    if (prime != 0 && prime != external) return err_none;
    NodeRecord* node = nullptr;
    if (int error = internal_node_create(circuit, &node, instance, suffix)) return error;
    if (!node) return err_internal;
    prime = node->number;
    return err_none;
}

void report(int severity, const char* message, Uid name) {
    if (sim_front_end && sim_front_end->error_report)
        sim_front_end->error_report(severity, message, name);
}

int ac_unavailable(int code, const char* text, const char* routine) {
    error_text = text;
    error_routine = routine;
    return code;
}

double state0(const CircuitRecord* circuit, int index) {
    const std::vector<double>& states = circuit->states[0];
    return index >= 0 && static_cast<size_t>(index) < states.size()
               ? states[static_cast<size_t>(index)]
               : 0.0;
}

double solution_at(const CircuitRecord* circuit, int number) {
    return number > 0 && static_cast<size_t>(number) < circuit->rhs_old.size()
               ? circuit->rhs_old[static_cast<size_t>(number)]
               : 0.0;
}

int unsetup_none(ModelHeader*, CircuitRecord*) {
    return err_none;
}

} // namespace semiconductor
