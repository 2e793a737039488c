// The direct complex solves of the small-signal analyses (AC, distortion, noise).
#include <algorithm>
#include <utility>

#include "simulator/core/newton.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"

namespace {

// Factors the complex matrix, reordering on the first use or after a zero pivot. `reload` puts
// the matrix back after a zero pivot of the kept order.
template <class Reload> int factor_complex(CircuitRecord* circuit, Reload reload) {
    SparseMatrix* matrix = circuit->matrix;
    for (;;) {
        sparse_set_complex(matrix);
        // Ordering ends the loop with its own result, so a matrix that is singular even when
        // reordered is reported and not tried again; at most one reload happens per call.
        if (circuit->iteration_state & state_reorder_complex) {
            int error =
                sparse_order_and_factor(matrix, circuit->pivot_rel_tol, circuit->pivot_abs_tol);
            circuit->iteration_state &= ~state_reorder_complex;
            return error;
        }
        int error = sparse_factor(matrix);
        if (error != err_singular) return error;
        circuit->iteration_state |= state_reorder_complex;
        circuit->noncon = 0;
        if (int reload_error = reload()) return reload_error;
    }
}

void solve_and_exchange(CircuitRecord* circuit) {
    sparse_solve(circuit->matrix, circuit->rhs.data(), circuit->rhs.data(), circuit->irhs.data(),
                 circuit->irhs.data());
    unstamped_unknowns_clear(circuit, circuit->rhs);
    unstamped_unknowns_clear(circuit, circuit->irhs);
    // The solve never touches index 0, so ground is set to zero here in the current, old and spare
    // vectors alike.
    for (auto* vector : {&circuit->rhs, &circuit->rhs_old, &circuit->rhs_spare, &circuit->irhs,
                         &circuit->irhs_old, &circuit->irhs_spare})
        if (!vector->empty()) (*vector)[0] = 0.0;
    // The solution ends up in rhs_old and irhs_old by exchanging buffers, not by copying.
    std::swap(circuit->rhs, circuit->rhs_old);
    std::swap(circuit->irhs, circuit->irhs_old);
}

} // namespace

// An error returns before the exchange, leaving rhs_old and irhs_old as they were.
int ac_solve(CircuitRecord* circuit) {
    circuit->noncon = 0;
    if (int error = circuit_ac_load(circuit)) return error;
    int error = factor_complex(circuit, [circuit] { return circuit_ac_load(circuit); });
    if (error) return error;
    solve_and_exchange(circuit);
    return err_none;
}

// Unlike ac_solve, loads nothing up front: the caller must have loaded the matrix and put its
// excitation in rhs and irhs.
int distortion_solve(CircuitRecord* circuit) {
    circuit->noncon = 0;
    // The reload goes into the spare vectors so that the caller's right-hand side survives.
    int error = factor_complex(circuit, [circuit] {
        std::swap(circuit->rhs, circuit->rhs_spare);
        std::swap(circuit->irhs, circuit->irhs_spare);
        circuit->noncon = 0;
        int load_error = circuit_ac_load(circuit);
        // Swapped back before the error is returned, so the caller's vectors are in place on
        // failure too.
        std::swap(circuit->rhs, circuit->rhs_spare);
        std::swap(circuit->irhs, circuit->irhs_spare);
        return load_error;
    });
    if (error) return error;
    solve_and_exchange(circuit);
    return err_none;
}

// Needs a matrix already factored in complex mode. One transposed solve gives, for each equation,
// the transfer from a unit source there to the voltage between positive and negative; the result
// stays in rhs and irhs, with no exchange.
void noise_adjoint_solve(CircuitRecord* circuit, int positive, int negative) {
    const size_t count = std::min({circuit->rhs.size(), circuit->irhs.size(),
                                   static_cast<size_t>(sparse_size(circuit->matrix)) + 1});
    std::fill_n(circuit->rhs.begin(), count, 0.0);
    std::fill_n(circuit->irhs.begin(), count, 0.0);
    // Either node may be ground: with positive 3 and negative 0, the -1 lands in entry 0, which
    // the solve ignores and the end clears.
    circuit->rhs[positive] = 1.0;
    circuit->rhs[negative] = -1.0;
    sparse_solve_transposed(circuit->matrix, circuit->rhs.data(), circuit->rhs.data(),
                            circuit->irhs.data(), circuit->irhs.data());
    circuit->rhs[0] = 0.0;
    circuit->irhs[0] = 0.0;
}
