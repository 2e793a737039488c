// Numerical integration of the devices' charge-like states, local truncation error and the
// breakpoint list of the transient analysis.
//
// States are addressed by their index in the circuit's state vectors: a charge (or flux) at q,
// its time derivative (current) at q + 1.
#pragma once

#include <array>
#include <cstddef>

#include "simulator/core/records.h"

// The circuit's `method` values and the highest order of the Gear rules.
inline constexpr int method_trapezoidal = 1;
inline constexpr int method_gear = 2;
inline constexpr int max_gear_order = 6;

// Fills `ag` and `agp` for the circuit's method and order: 0, 104 or 105.
int integration_coefficients(CircuitRecord* circuit);
// Extrapolates the solution into `pred` and `rhs`: 0, 104 or 105.
int predict_solution(CircuitRecord* circuit);
// Integrates the charge at q: writes the current at q + 1 of state vector 0 and gives the
// companion model (conductance geq = ag[0] * capacitance, current ceq); 0, 104 or 105.
int integrate_state(CircuitRecord* circuit, double* geq, double* ceq, double capacitance, int q);
// integrate_state for the many states of one load: the method, the order and the state vectors
// are looked at once, and each state then costs its arithmetic alone (the same as
// integrate_state's). `usable` is false for a method or order that integrate_state refuses; a
// load then calls integrate_state, which reports it.
class StateIntegrator {
public:
    // Inline, as a load makes one at every call: only the state vectors the rule reads are
    // looked up.
    explicit StateIntegrator(CircuitRecord* circuit) : order_(circuit->order) {
        ag_ = circuit->ag.data();
        if (circuit->method == method_trapezoidal && (order_ == 1 || order_ == 2))
            rule_ = order_ == 1 ? Rule::trapezoidal_first : Rule::trapezoidal_second;
        else if (circuit->method == method_gear && order_ >= 1 && order_ <= max_gear_order)
            rule_ = Rule::gear;
        else
            return;
        const int used = rule_ == Rule::gear ? order_ + 1 : 2;
        for (int i = 0; i < used; i++)
            states_[static_cast<std::size_t>(i)] =
                circuit->states[static_cast<std::size_t>(i)].data();
    }
    bool usable() const { return rule_ != Rule::refused; }
    void integrate(int q, double capacitance, double* geq, double* ceq) const {
        const double q0 = states_[0][q];
        double current;
        switch (rule_) {
        case Rule::trapezoidal_first:
            current = ag_[0] * q0 + ag_[1] * states_[1][q];
            break;
        case Rule::trapezoidal_second:
            current = ag_[0] * (q0 - states_[1][q]) - ag_[1] * states_[1][q + 1];
            break;
        default:
            current = 0.0;
            for (int j = 0; j <= order_; j++)
                current += ag_[j] * states_[j][q];
            break;
        }
        states_[0][q + 1] = current;
        *ceq = current - ag_[0] * q0;
        *geq = ag_[0] * capacitance;
    }

private:
    enum class Rule { trapezoidal_first, trapezoidal_second, gear, refused };
    Rule rule_ = Rule::refused;
    int order_ = 0;
    const double* ag_ = nullptr;
    std::array<double*, 8> states_{};
};

// Lowers `step` (s) to what the local truncation error of the charge at q allows.
void lte_timestep(CircuitRecord* circuit, int q, double* step);
// What that estimate shares between the states of one truncation pass: the order, the method's
// error factor, the spans of the divided differences of each level and the state vectors. Valid
// while the circuit's step history and state vectors stay as they are.
struct LteContext {
    const CircuitRecord* circuit = nullptr;
    int order = 0;
    double factor = 0.0;  // 0: no estimate for this method and order
    std::size_t entries = 0; // entries every state vector up to order + 1 has
    std::array<const double*, 8> states{};
    // By level, then by index; only what lte_timestep reads is set (a time point makes two).
    std::array<std::array<double, 7>, 7> spans;
};
LteContext lte_context(const CircuitRecord* circuit);
// The same as lte_timestep, for a kind that walks many states.
void lte_timestep(const LteContext& context, int q, double* step);
// Inserts a breakpoint (s), merging it with one closer than `min_break`: 0, or 1 (with a Panic
// report) for a time before the present time.
int breakpoint_set(CircuitRecord* circuit, double time);
// Removes the breakpoint just passed; the list keeps two entries, the last `final_time`.
int drop_first_breakpoint(CircuitRecord* circuit);
