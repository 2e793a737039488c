/*
 * Does the numerical work of a transient time step: integration weights for the trapezoidal and
 * Gear methods, a predicted solution, the current of a stored charge, a step limit from the
 * truncation error, and the breakpoint list. The functions share the circuit record.
 * integration_coefficients turns delta and delta_old into ag and agp, which integrate_state and
 * the Gear branch of predict_solution read, so it must run again after a change of step, order or
 * method. States and solutions are indexed by age, with 0 the newest.
 */
#include "simulator/core/integration.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "simulator/core/sim_interface.h"

namespace {

using CoefficientMatrix = std::array<std::array<double, 7>, 7>;

// Gaussian elimination without pivoting on the first n rows and columns; `x` holds the right-hand
// side on entry and the solution on return. The Vandermonde-like matrices of the Gear rules are
// totally positive, so no pivot search is needed.
void solve_unpivoted(CoefficientMatrix& m, int n, double* x) {
    // The matrix is overwritten. Entries below the diagonal keep stale values, which is harmless
    // because the back substitution reads only the diagonal and what lies right of it.
    for (int k = 0; k < n - 1; k++) {
        for (int row = k + 1; row < n; row++) {
            const double factor = m[row][k] / m[k][k];
            if (factor == 0.0) continue;
            for (int col = k + 1; col < n; col++)
                m[row][col] -= factor * m[k][col];
            x[row] -= factor * x[k];
        }
    }
    for (int row = n - 1; row >= 0; row--) {
        double sum = x[row];
        for (int col = row + 1; col < n; col++)
            sum -= m[row][col] * x[col];
        x[row] = sum / m[row][row];
    }
}

// Row 0 all ones, row j the j-th powers of the spans divided by h.
void fill_power_rows(CoefficientMatrix& m, int size, const double* spans, double h) {
    for (int col = 0; col < size; col++) {
        m[0][col] = 1.0;
        // Dividing by h keeps the powers near 1; powers of raw spans of, say, 1e-12 would shrink
        // out of scale by the sixth row.
        const double ratio = spans[col] / h;
        double power = 1.0;
        for (int row = 1; row < size; row++) {
            power *= ratio;
            m[row][col] = power;
        }
    }
}

// The table's entry for a step history (order 0: empty).
CircuitRecord::GearHistory& remembered_coefficients(int order, const std::array<double, 8>& steps) {
    constexpr int slot_bits = 10;
    thread_local std::vector<CircuitRecord::GearHistory> table(std::size_t{1} << slot_bits);
    std::uint64_t hash = static_cast<std::uint64_t>(order);
    for (int i = 0; i <= order; i++) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &steps[static_cast<std::size_t>(i)], sizeof bits);
        hash = (hash ^ bits) * 0x9e3779b97f4a7c15u;
    }
    // The multiplication mixes best into the high bits, so the top 10 pick one of 1024 slots.
    // Different histories may share a slot, so the caller must compare the full key before using
    // the entry.
    return table[hash >> (64 - slot_bits)];
}

void gear_coefficients(CircuitRecord* circuit) {
    const int order = circuit->order;
    const int size = order + 1;
    const double h = circuit->delta;
    CircuitRecord::GearHistory& history = circuit->gear_history;
    std::array<double, 8> steps{};
    steps[0] = h;
    // The key is h followed by order + 1 past steps, at most 8 numbers. The unused tail stays
    // zero, so comparing the whole array is well defined.
    std::copy_n(circuit->delta_old.begin(), size, steps.begin() + 1);
    // Compared bit for bit: the coefficients then are those the solve would give.
    auto same = [&](const CircuitRecord::GearHistory& entry) {
        return entry.order == order &&
               std::memcmp(entry.steps.data(), steps.data(), sizeof steps) == 0;
    };
    auto take = [&](const CircuitRecord::GearHistory& entry) {
        circuit->ag = entry.ag;
        circuit->agp = entry.agp;
    };
    // First the circuit's own last result, which serves repeated calls at an unchanged step, then
    // the thread's table.
    if (same(history)) return take(history);
    // The steps that follow a breakpoint repeat from one period of a source to the next: the
    // coefficients are a function of the order and the steps alone, kept in a table of the
    // thread by a hash of them.
    CircuitRecord::GearHistory& remembered = remembered_coefficients(order, steps);
    if (same(remembered)) {
        history = remembered;
        return take(history);
    }
    CoefficientMatrix m{};

    // Corrector: column 0 is the present point (span 0), column i lies i steps back.
    std::array<double, 7> spans{};
    for (int i = 1; i < size; i++)
        spans[i] = spans[i - 1] + circuit->delta_old[i - 1];
    fill_power_rows(m, size, spans.data(), h);
    for (int row = 1; row < size; row++)
        m[row][0] = 0.0;
    circuit->ag.fill(0.0);
    // The rows ask that the weights sum to 0, that the first power gives -1/h and that higher
    // powers vanish, which makes the result a derivative. With equal steps at order 2 the solve
    // yields ag = 1.5/h, -2/h, 0.5/h.
    circuit->ag[1] = -1.0 / h;
    solve_unpivoted(m, size, circuit->ag.data());

    // Predictor: column i is the accepted point i + 1 steps before the new one.
    double sum = 0.0;
    for (int i = 0; i < size; i++) {
        sum += circuit->delta_old[i];
        spans[i] = sum;
    }
    m = {};
    fill_power_rows(m, size, spans.data(), h);
    circuit->agp.fill(0.0);
    // Here the weights must sum to 1 and cancel the higher powers, which extrapolates to the new
    // point. With equal steps at order 1 they are 2 and -1, so the prediction is 2*x0 - x1.
    circuit->agp[0] = 1.0;
    solve_unpivoted(m, size, circuit->agp.data());
    history.order = order;
    history.steps = steps;
    history.ag = circuit->ag;
    history.agp = circuit->agp;
    remembered = history;
}

// Truncation-error constant of the method at the order; 0 when the pair has none.
double truncation_factor(int method, int order) {
    static constexpr double gear[] = {0.5,   0.2222222222,  0.1363636364,
                                      0.096, 0.07299270073, 0.0583090379};
    static constexpr double trapezoidal[] = {0.5, 0.08333333333};
    // The range test guards the index: the table needs an entry for every order up to
    // max_gear_order.
    if (method == method_gear && order >= 1 && order <= max_gear_order) return gear[order - 1];
    if (method == method_trapezoidal && order >= 1 && order <= 2) return trapezoidal[order - 1];
    return 0.0;
}

} // namespace

int integration_coefficients(CircuitRecord* circuit) {
    const double h = circuit->delta;
    switch (circuit->method) {
    case method_trapezoidal:
        if (circuit->order == 1) {
            circuit->ag[0] = 1.0 / h;
            circuit->ag[1] = -1.0 / h;
        } else if (circuit->order == 2) {
            // At order 2, ag[1] is not a charge weight but the factor of the previous current,
            // which integrate_state subtracts.
            circuit->ag[0] = 2.0 / h;
            circuit->ag[1] = 1.0;
        } else {
            return err_order;
        }
        {
            // Weights for the last two slopes, set for both orders, so delta_old[1] must be
            // nonzero even at order 1. For h = 2 and a previous step of 1 they are 2 and -1.
            // predict_solution works out its trapezoidal weights itself from delta_old.
            const double a = h / (2.0 * circuit->delta_old[1]);
            circuit->agp[0] = 1.0 + a;
            circuit->agp[1] = -a;
        }
        return err_none;
    case method_gear:
        if (circuit->order < 1 || circuit->order > max_gear_order) return err_order;
        gear_coefficients(circuit);
        return err_none;
    default:
        return err_method;
    }
}

int predict_solution(CircuitRecord* circuit) {
    const int order = circuit->order;
    const int method = circuit->method;
    if (method == method_trapezoidal) {
        if (order != 1 && order != 2) return err_order;
    } else if (method == method_gear) {
        if (order < 1 || order > max_gear_order) return err_order;
    } else {
        return err_method;
    }

    // The shortest vector involved bounds the loop; elements beyond it keep their old values.
    size_t count = std::min(circuit->pred.size(), circuit->rhs.size());
    const int history = method == method_gear ? order : 2;
    for (int j = 0; j <= history; j++)
        count = std::min(count, circuit->sols[j].size());
    const double h0 = circuit->delta_old[0];
    const double h1 = circuit->delta_old[1];
    const double h2 = circuit->delta_old[2];
    const auto& x0 = circuit->sols[0];
    const auto& x1 = circuit->sols[1];
    const auto& x2 = circuit->sols[2];
    for (size_t i = 0; i < count; i++) {
        double p;
        if (method == method_gear) {
            p = 0.0;
            for (int j = 0; j <= order; j++)
                p += circuit->agp[j] * circuit->sols[j][i];
        } else if (order == 1) {
            p = x0[i] + h0 * (x0[i] - x1[i]) / h1;
        } else {
            // The prediction follows a weighted mean of the last two slopes. With unit steps and
            // the values 0, 1, 4 from oldest to newest, b = -0.5 and a = 1.5, so p = 4 - 0.5 + 4.5
            // = 8.
            const double b = -h0 / (2.0 * h1);
            const double a = 1.0 - b;
            p = x0[i] + h0 * (b * (x1[i] - x2[i]) / h2 + a * (x0[i] - x1[i]) / h1);
        }
        circuit->pred[i] = p;
        circuit->rhs[i] = p;
    }
    return err_none;
}

// Slot q holds a charge and q + 1 its current, so a caller needs both slots in every state vector.
// The result is split into geq, the slope for the given capacitance, and ceq, the part left after
// removing ag[0] * q0. On an error neither the outputs nor the states are written.
int integrate_state(CircuitRecord* circuit, double* geq, double* ceq, double capacitance, int q) {
    auto& states = circuit->states;
    const double q0 = states[0][q];
    double current;
    switch (circuit->method) {
    case method_trapezoidal:
        if (circuit->order == 1) {
            current = circuit->ag[0] * q0 + circuit->ag[1] * states[1][q];
        } else if (circuit->order == 2) {
            // For h = 1, charges 3 now and 1 before, and a previous current of 1, this gives 2 * 2
            // - 1 = 3, and ceq becomes 3 - 6 = -3.
            current = circuit->ag[0] * (q0 - states[1][q]) - circuit->ag[1] * states[1][q + 1];
        } else {
            error_text = "Illegal integration order";
            return err_order;
        }
        break;
    case method_gear:
        if (circuit->order < 1 || circuit->order > max_gear_order) return err_order;
        current = 0.0;
        for (int j = 0; j <= circuit->order; j++)
            current += circuit->ag[j] * states[j][q];
        break;
    default:
        error_text = "Unknown integration method";
        return err_method;
    }
    states[0][q + 1] = current;
    *ceq = current - circuit->ag[0] * q0;
    *geq = circuit->ag[0] * capacitance;
    return err_none;
}

// Gathers what is common to all charges of a time point. It keeps raw pointers into the state
// vectors, so it must be rebuilt once they are resized or rotated, or once the steps or the order
// change.
LteContext lte_context(const CircuitRecord* circuit) {
    LteContext c;
    c.circuit = circuit;
    c.order = circuit->order;
    c.factor = truncation_factor(circuit->method, c.order);
    if (c.factor == 0.0) return c;
    c.entries = circuit->states[0].size();
    for (int i = 0; i <= c.order + 1; i++) {
        c.entries = std::min(c.entries, circuit->states[i].size());
        c.states[i] = circuit->states[i].data();
    }
    // The spans each level of the divided differences divides by: level j reads its first j + 1.
    for (int i = 0; i <= c.order; i++)
        c.spans[c.order][i] = circuit->delta_old[i];
    // Each level joins neighbouring spans. For order 2 and steps 1, 2, 3, level 2 holds 1, 2, 3,
    // level 1 holds 3, 5 and level 0 holds 6.
    for (int j = c.order; j > 0; j--)
        for (int i = 0; i < j; i++)
            c.spans[j - 1][i] = c.spans[j][i + 1] + circuit->delta_old[i];
    return c;
}

// Only ever lowers *step, so a caller can start from an upper limit and pass the same variable
// through charge after charge. A method without an error constant, or a slot pair outside the
// states, leaves it unchanged.
void lte_timestep(const LteContext& c, int q, double* step) {
    if (c.factor == 0.0 || c.entries < static_cast<size_t>(q) + 2) return;
    const CircuitRecord* circuit = c.circuit;
    const int order = c.order;
    const double* const* states = c.states.data();

    const double current_tol =
        circuit->abstol +
        circuit->reltol * std::max(std::fabs(states[0][q + 1]), std::fabs(states[1][q + 1]));
    // Dividing by the step turns the charge tolerance into a current, comparable with current_tol;
    // the looser of the two applies.
    const double charge_tol =
        circuit->reltol *
        std::max({std::fabs(states[0][q]), std::fabs(states[1][q]), circuit->chgtol}) /
        circuit->delta;
    const double tol = std::max(current_tol, charge_tol);

    double difference;
    const auto& spans = c.spans;
    if (order == 1 || order == 2) {
        // The usual orders with the differences kept in registers: the same arithmetic as the
        // loop below, whose levels would otherwise wait for each other through memory.
        double d0 = states[0][q], d1 = states[1][q], d2 = states[2][q];
        if (order == 2) {
            const double d3 = states[3][q];
            d0 = (d0 - d1) / spans[2][0];
            d1 = (d1 - d2) / spans[2][1];
            d2 = (d2 - d3) / spans[2][2];
        }
        d0 = (d0 - d1) / spans[1][0];
        d1 = (d1 - d2) / spans[1][1];
        // For order 1, unit steps and charges 4, 1, 0, the first differences are 3 and 1 and the
        // result is (3 - 1) / 2 = 1.
        difference = (d0 - d1) / spans[0][0];
    } else {
        std::array<double, 8> diff{};
        for (int i = 0; i <= order + 1; i++)
            diff[i] = states[i][q];
        for (int j = order; j >= 0; j--)
            for (int i = 0; i <= j; i++)
                diff[i] = (diff[i] - diff[i + 1]) / spans[j][i];
        difference = diff[0];
    }

    // The abstol floor keeps a vanishing difference from dividing by zero. The quotient is a power
    // of the step, hence the root of the order below: 16 at order 4 gives 2.
    double del =
        circuit->trtol * tol / std::max(circuit->abstol, c.factor * std::fabs(difference));
    if (order == 2)
        del = std::sqrt(del);
    else if (order > 2)
        del = std::exp(std::log(del) / order);
    if (del <= *step) *step = del;
}

// Builds the context anew on each call; for many charges at one time point, build it once and use
// the other overload.
void lte_timestep(CircuitRecord* circuit, int q, double* step) {
    lte_timestep(lte_context(circuit), q, step);
}

// Keeps the list sorted, as the binary search requires, and merges times closer than min_break.
// With min_break 1 and breaks 10 and 20, 19.5 replaces 20, 10.5 is dropped because 10 covers it,
// and 15 is inserted.
int breakpoint_set(CircuitRecord* circuit, double time) {
    if (time < circuit->time) {
        if (sim_front_end && sim_front_end->error_report)
            sim_front_end->error_report(severity_panic, "breakpoint in the past - HELP!", nullptr);
        return err_internal;
    }
    auto& breaks = circuit->breaks;
    auto later = std::upper_bound(breaks.begin(), breaks.end(), time);
    if (later != breaks.end()) {
        if (*later - time <= circuit->min_break) {
            *later = time;
        } else if (later == breaks.begin() || time - *(later - 1) > circuit->min_break) {
            breaks.insert(later, time);
        }
    } else if (breaks.empty() || time - breaks.back() > circuit->min_break) {
        breaks.push_back(time);
    }
    circuit->break_size = static_cast<int>(breaks.size());
    return err_none;
}

// Leaves at least two entries, padding with the final time: 3 and 10 with a final time of 10
// become 10 and 10.
int drop_first_breakpoint(CircuitRecord* circuit) {
    auto& breaks = circuit->breaks;
    if (breaks.size() > 2) {
        breaks.erase(breaks.begin());
    } else {
        breaks.resize(2, circuit->final_time);
        breaks[0] = breaks[1];
        breaks[1] = circuit->final_time;
    }
    circuit->break_size = static_cast<int>(breaks.size());
    return err_none;
}
