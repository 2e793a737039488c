/*
 * Computes the value of a pulse, sine, exponential, FM or piecewise linear waveform at a time, and
 * sets breakpoints so that the time steps land on the corners of pulses and piecewise linear
 * curves. waveform_value and waveform_breakpoints pick the routine by the waveform kind and keep
 * no state between calls. Omitted coefficients are filled in from the step and stop time held in
 * the Waveform. Breakpoints form a chain: each accepted point that lies on a corner sets the next
 * one.
 */
#include "simulator/devices/linear/waveform.h"

#include <cmath>

#include "simulator/core/integration.h"

namespace {

constexpr double pi = 3.141592653589793;

// Pulse coefficients with the defaults already applied, shared by value and breakpoint code so
// that both see the same edges.
struct PulseTimes {
    double v1, v2, delay, rise, fall, width, period;
};

// Reads coefficients by position with a fallback. It keeps a reference, so the Waveform has to
// outlive it, and at() does not check the count.
class Coefficients {
public:
    explicit Coefficients(const Waveform& waveform) : w_(waveform) {}
    double at(int k) const { return w_.coeffs[k]; }
    double given_or(int k, double fallback) const { return w_.count > k ? at(k) : fallback; }
    // An explicit 0 counts as omitted here, unlike in given_or. It suits durations and frequencies
    // that are divided by or must not vanish.
    double nonzero_or(int k, double fallback) const {
        return w_.count > k && at(k) != 0.0 ? at(k) : fallback;
    }

private:
    const Waveform& w_;
};

// With just two levels, a step of 1 ns and a stop time of 1 us, the delay is 0, rise and fall are
// 1 ns, and width and period are 1 us.
PulseTimes pulse_times(const Waveform& waveform) {
    Coefficients c(waveform);
    return {c.at(0),
            c.at(1),
            c.given_or(2, 0.0),
            c.nonzero_or(3, waveform.tstep),
            c.nonzero_or(4, waveform.tstep),
            c.nonzero_or(5, waveform.tstop),
            c.nonzero_or(6, waveform.tstop)};
}

// With levels 0 and 5, delay 1, rise 2, width 4, fall 2 and period 10, time 18 gives local 17,
// folded to 7. That is 1 into the fall, so the result is 5 - 5 * 1 / 2 = 2.5.
double pulse_value(const Waveform& waveform, double t) {
    const PulseTimes p = pulse_times(waveform);
    double local = t - p.delay;
    if (local > p.period) local -= p.period * std::floor(local / p.period);
    if (local <= 0.0 || local >= p.rise + p.width + p.fall) return p.v1;
    if (local >= p.rise && local <= p.rise + p.width) return p.v2;
    if (local > 0.0 && local < p.rise) return p.v1 + (p.v2 - p.v1) * local / p.rise;
    return p.v2 + (p.v1 - p.v2) * (local - (p.rise + p.width)) / p.fall;
}

double sine_value(const Waveform& waveform, double t) {
    Coefficients c(waveform);
    const double offset = c.at(0), amplitude = c.at(1);
    // Without a frequency, one full cycle spans the transient.
    const double frequency = c.nonzero_or(2, 1.0 / waveform.tstop);
    const double delay = c.given_or(3, 0.0), damping = c.given_or(4, 0.0);
    const double local = t - delay;
    if (local <= 0.0) return offset;
    return offset + amplitude * std::sin(2.0 * pi * frequency * local) * std::exp(-local * damping);
}

double exp_value(const Waveform& waveform, double t) {
    Coefficients c(waveform);
    const double v1 = c.at(0), v2 = c.at(1);
    const double delay1 = c.given_or(2, waveform.tstep);
    const double tau1 = c.nonzero_or(3, waveform.tstep);
    // Counted from delay1, so the second phase starts one step after the first by default.
    const double delay2 = c.nonzero_or(4, delay1 + waveform.tstep);
    const double tau2 = c.nonzero_or(5, waveform.tstep);
    if (t <= delay1) return v1;
    if (t <= delay2) return v1 + (v2 - v1) * (1.0 - std::exp(-(t - delay1) / tau1));
    return v1 + (v2 - v1) * (1.0 - std::exp(-(delay2 - delay1) / tau1)) +
           (v1 - v2) * (1.0 - std::exp(-(t - delay2) / tau2));
}

double sffm_value(const Waveform& waveform, double t, double two_pi) {
    Coefficients c(waveform);
    const double offset = c.at(0), amplitude = c.at(1);
    const double carrier = c.nonzero_or(2, 1.0 / waveform.tstop);
    const double index = c.given_or(3, 0.0);
    const double signal = c.nonzero_or(4, 1.0 / waveform.tstop);
    // Both phases are 0 at time 0; the default frequencies are infinite until a transient has
    // set its stop time, and infinity times 0 is not a phase.
    if (t == 0.0) return offset;
    return offset +
           amplitude * std::sin(two_pi * carrier * t + index * std::sin(two_pi * signal * t));
}

// Holds the first value before the first time and the last coefficient after the last. The points
// 0 0 1 5 give 2.5 at time 0.5.
double pwl_value(const Waveform& waveform, double t) {
    const double* c = waveform.coeffs;
    const int pairs = waveform.count / 2;
    if (t < c[0]) return c[1];
    for (int i = 0; i <= pairs - 2; i++) {
        const double t0 = c[2 * i], v0 = c[2 * i + 1];
        const double t1 = c[2 * i + 2], v1 = c[2 * i + 3];
        // With this exact match and the strict test below, two points at the same time form a step
        // and never cause a division by zero.
        if (t == t0) return v0;
        if (t0 < t && t < t1) return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
    }
    return c[waveform.count - 1];
}

// The next pulse edge after the edge the present point sits on.
int pulse_breakpoints(const Waveform& waveform, CircuitRecord* circuit) {
    // Most accepted points are not on a breakpoint: nothing to work out for them.
    if (!circuit->break_flag) return 0;
    const PulseTimes p = pulse_times(waveform);
    double local = circuit->time - p.delay;
    double shift = p.delay;
    // A point exactly on the period end becomes local 0 of the next period, with shift moved
    // along. With delay 1, rise 2 and period 10, time 11 gives local 0 and shift 11, so the next
    // breakpoint is 13.
    if (local >= p.period) {
        const double base = p.period * std::floor(local / p.period);
        local -= base;
        shift = base + p.delay;
    }
    // Folding by the period leaves rounding errors, so edges are compared within a tolerance
    // scaled by the width.
    auto same = [&](double a, double b) { return std::fabs(a - b) <= 1e-7 * p.width; };
    const double top = p.rise + p.width, end = p.rise + p.width + p.fall;
    auto set = [&](double time) { return breakpoint_set(circuit, time); };
    if (local <= 0.0 || local >= end) {
        if (same(local, 0.0)) return set(shift + p.rise);
        if (same(end, local)) return set(shift + p.period);
        // Holds at time 0, where the start of the first pulse is announced.
        if (local == -p.delay) return set(shift);
        // Rounding can leave local just under the period, where the point really starts the next
        // pulse.
        if (same(p.period, local)) return set(shift + p.rise + p.period);
    } else if (local >= p.rise && local <= top) {
        if (same(local, p.rise)) return set(shift + top);
        if (same(top, local)) return set(shift + end);
    } else if (local > 0.0 && local < p.rise) {
        if (same(local, 0.0)) return set(shift + p.rise);
        if (same(local, p.rise)) return set(shift + top);
    } else {
        if (same(local, top)) return set(shift + end);
        if (same(local, end)) return set(shift + p.period);
    }
    return 0;
}

int pwl_breakpoints(const Waveform& waveform, CircuitRecord* circuit) {
    const double* c = waveform.coeffs;
    const int pairs = waveform.count / 2;
    const double t = circuit->time;
    if (t < c[0]) return circuit->break_flag ? breakpoint_set(circuit, c[0]) : 0;
    for (int i = 0; i <= pairs - 2; i++) {
        // Exact comparison works because the breakpoint was set from this same coefficient. The
        // last point is not looked at, so the chain ends there.
        if (t == c[2 * i]) return circuit->break_flag ? breakpoint_set(circuit, c[2 * i + 2]) : 0;
    }
    return 0;
}

} // namespace

double waveform_value(const Waveform& waveform, double t, double two_pi) {
    switch (waveform.kind) {
    case waveform_pulse:
        return pulse_value(waveform, t);
    case waveform_sine:
        return sine_value(waveform, t);
    case waveform_exp:
        return exp_value(waveform, t);
    case waveform_sffm:
        return sffm_value(waveform, t, two_pi);
    case waveform_pwl:
        return pwl_value(waveform, t);
    default:
        return 0.0;
    }
}

// Sine, exponential and FM waveforms set no breakpoints and report success.
int waveform_breakpoints(const Waveform& waveform, CircuitRecord* circuit) {
    switch (waveform.kind) {
    case waveform_pulse:
        return pulse_breakpoints(waveform, circuit);
    case waveform_pwl:
        return pwl_breakpoints(waveform, circuit);
    default:
        return 0;
    }
}
