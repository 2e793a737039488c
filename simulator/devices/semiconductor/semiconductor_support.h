// Plumbing the semiconductor kinds share: physical constants of the temperature rules, matrix
// elements and internal nodes of the setups, reports and the refusals of the ask operations.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "simulator/core/errors.h"
#include "simulator/core/records.h"
#include "simulator/devices/parameter_refusal.h"

namespace semiconductor {

constexpr double boltzmann = 1.3806226e-23; // J/K
constexpr double charge = 1.6021918e-19;    // C
constexpr double reference_temp = 300.15;   // K
constexpr double celsius_offset = 273.15;   // K at 0 degrees Celsius

// Band gap of silicon (eV) at temperature t (K).
inline double band_gap(double t) {
    return 1.16 - 7.02e-4 * t * t / (t + 1108.0);
}

// Shift of a junction potential from the reference temperature to t, with vt = kT/q at t.
inline double potential_shift(double vt, double t) {
    const double arg = 1.3454442398941469e20 - band_gap(t) / (2.0 * boltzmann * t);
    return -2.0 * vt * (1.5 * std::log(t / reference_temp) + charge * arg);
}

// Whether a change `delta` between a and b lies within the tolerances reltol x the larger
// magnitude + tol: the bypass tests of the kinds that keep their stamps while nothing moved.
inline bool within(double delta, double a, double b, double reltol, double tol) {
    return std::fabs(delta) < reltol * std::max(std::fabs(a), std::fabs(b)) + tol;
}

// The element (row, col) in `element`: 0, or 8 when it cannot be made.
int matrix_element(SparseMatrix* matrix, int row, int col, double*& element);

// The node behind a series resistance: the external node when there is no resistance, else an
// internal node "<instance>#<suffix>", made once and kept across setups. 0 or the node's error.
int prime_node(CircuitRecord* circuit, Uid instance, const char* suffix, int external,
               bool resistive, int& prime);

// Reports through the front end; `name` fills the message's "%s".
void report(int severity, const char* message, Uid name);

// The refusals of parameters outside the models' domains (simulator/devices/parameter_refusal.h).
using ::refuse;
using ::refuse_value;

// The distortion and noise slots of a kind that has no model of that analysis: they say so once
// per analysis, naming the kind, and add nothing.
int distortion_absent(int mode, ModelHeader* models, CircuitRecord* circuit);
int noise_absent(int mode, int operation, ModelHeader* models, CircuitRecord* circuit,
                 void* noise_data, double* summed);

// Refuses a current or power asked during an AC analysis: leaves the detail text and the routine
// in the core's error slots and returns `code` (111 or 112).
int ac_unavailable(int code, const char* text, const char* routine);

// True while an AC analysis runs.
inline bool ac_running(const CircuitRecord* circuit) {
    return circuit && (circuit->current_analysis & 4);
}

// Entry `index` of state vector 0; 0 before the vectors exist.
double state0(const CircuitRecord* circuit, int index);

// The last solution's value of unknown `number`; 0 before there is one.
double solution_at(const CircuitRecord* circuit, int number);

// Numeric parameters take numbers only: a formula text here is refused with 11.
inline bool is_text(const ParamValue* value) {
    return (value->type & param_kind_mask) == param_string;
}

// The integer of a flag or integer parameter; a real value given in its place counts by its
// integer part.
inline int integer_value(const ParamValue* value) {
    return (value->type & param_kind_mask) == param_real ? static_cast<int>(value->real)
                                                         : value->integer;
}

// The unsetup slot: the kinds keep nothing beyond setup.
int unsetup_none(ModelHeader* models, CircuitRecord* circuit);

// The frame the junction FET and the MESFET share: the same state entries, matrix elements,
// choice of terminal voltages, bypass, limiting, convergence test and stamps.

// State entries from the instance's first state index; each charge is followed by its current.
enum FetState : int {
    fet_vgs = 0,
    fet_vgd,
    fet_cg,  // total gate current
    fet_cd,  // drain current
    fet_cgd, // gate-drain current
    fet_gm,
    fet_gds,
    fet_ggs,
    fet_ggd,
    fet_qgs, // the capacitance after a small-signal load
    fet_cqgs,
    fet_qgd, // likewise
    fet_cqgd,
    fet_states,
};

struct FetNodes {
    int d, g, s, dp, sp; // terminals, then the nodes behind the series resistances
};

struct FetElements {
    double* d_dp = nullptr;
    double* g_dp = nullptr;
    double* g_sp = nullptr;
    double* s_sp = nullptr;
    double* dp_d = nullptr;
    double* dp_g = nullptr;
    double* dp_sp = nullptr;
    double* sp_g = nullptr;
    double* sp_s = nullptr;
    double* sp_dp = nullptr;
    double* d_d = nullptr;
    double* g_g = nullptr;
    double* s_s = nullptr;
    double* dp_dp = nullptr;
    double* sp_sp = nullptr;
};

// The model values both kinds refuse below zero: each turns its own current around.
// Makes the internal source node, then the internal drain node, then reserves the elements.
int fet_setup_instance(SparseMatrix* matrix, CircuitRecord* circuit, Uid name,
                       bool source_resistive, bool drain_resistive, FetNodes& nodes,
                       FetElements& elements);

// What the frame needs of one instance; voltages and currents in the n-channel sense.
struct FetFrame {
    InstanceHeader* instance;
    FetNodes nodes;
    FetElements* elements;
    int type;
    bool off;
    double icvds, icvgs; // V, as given
    double vto;          // V
    double vt, vcrit;    // V: thermal voltage of the junctions and the limiter's critical voltage
    double csat;         // A: junction saturation current times area
    double gdpr, gspr;   // S: series conductances times area
};

struct FetChannel {
    double cdrain, gm, gds;
};

struct FetCaps {
    double capgs, capgd;
};

// One load of an instance. `channel`(vgs, vgd, vds) gives the channel current; `charges`(vgs,
// vgd) writes the two gate charges into state vector 0 and gives their capacitances, and is
// called only when `charged` says the mode needs them. 0 or the error of the integration.
int fet_load(CircuitRecord* circuit, const FetFrame& f, bool charged,
             const std::function<FetChannel(double, double, double)>& channel,
             const std::function<FetCaps(double, double)>& charges);

// Conductances into the real parts, and the gate capacitances times s = (s_re, s_im) into both
// parts: the AC load passes s = j omega, the pole-zero load the complex frequency.
void fet_small_signal(const FetFrame& f, const double* st, double s_re, double s_im);

// The small-signal, pole-zero and initial-condition slots, which both kinds fill alike over their
// own records: `frame` gives an instance's frame, the two flags mark initial voltages given.
template <class Model, class Instance, FetFrame (*frame)(const Model&, Instance&),
          unsigned icvds_given, unsigned icvgs_given>
struct FetSlots {
    static void small_signal(ModelHeader* models, CircuitRecord* circuit, double s_re,
                             double s_im) {
        for (ModelHeader* header = models; header; header = header->next) {
            const auto& m = *static_cast<const Model*>(header);
            for (InstanceHeader* ih = m.instances; ih; ih = ih->next) {
                auto& x = *static_cast<Instance*>(ih);
                fet_small_signal(frame(m, x), circuit->states[0].data() + x.state, s_re, s_im);
            }
        }
    }

    static int ac_load(ModelHeader* models, CircuitRecord* circuit) {
        small_signal(models, circuit, 0.0, circuit->omega);
        return err_none;
    }

    static int pz_load(ModelHeader* models, CircuitRecord* circuit, ComplexValue* s) {
        small_signal(models, circuit, s->real, s->imag);
        return err_none;
    }

    static int initial_conditions(ModelHeader* models, CircuitRecord* circuit) {
        for (ModelHeader* header = models; header; header = header->next)
            for (InstanceHeader* ih = header->instances; ih; ih = ih->next) {
                auto& x = *static_cast<Instance*>(ih);
                const FetNodes n = x.nodes();
                auto v = [&](int node) { return circuit->rhs[static_cast<size_t>(node)]; };
                if (!(x.flags & icvds_given)) x.icvds = v(n.d) - v(n.s);
                if (!(x.flags & icvgs_given)) x.icvgs = v(n.g) - v(n.s);
            }
        return err_none;
    }
};

// "is" (the source current) and "p" (the power) of a FET from its stored currents and the
// external node voltages.
double fet_source_current(const CircuitRecord* circuit, int state);
double fet_power(const CircuitRecord* circuit, int state, const FetNodes& nodes);

// The truncation step of both kinds: the two gate charges of every instance.
int fet_truncation(ModelHeader* models, CircuitRecord* circuit, double* step);

} // namespace semiconductor
