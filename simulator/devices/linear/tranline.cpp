// The lossless transmission line by the method of characteristics: each port is Z0 in series
// with a source carrying the wave that left the other port TD earlier. The transient keeps a
// table of past port waves and interpolates in it; DC passes the ports through; AC turns the
// delay into a phase factor.
#include <algorithm>
#include <cmath>

#include "simulator/core/integration.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/linear/linear_support.h"
#include "simulator/devices/parameter_refusal.h"

namespace {

// These bits record which values were set, since a stored 0.0 cannot tell. Setup gives nl, f, rel
// and abs a default when their bit is clear, and temperature derives td when given_td is clear.
enum TranlineGiven : unsigned {
    given_z0 = 0x1,
    given_td = 0x2,
    given_nl = 0x4,
    given_f = 0x8,
    given_v1 = 0x10,
    given_i1 = 0x20,
    given_v2 = 0x40,
    given_i2 = 0x80,
    given_rel = 0x100,
    given_abs = 0x200,
};

// The ids tie the rows of instance_params to the switches that set and ask. The set switch alone
// knows tra_ic, and the ask switch alone knows tra_delays.
enum TranlineParam : int {
    tra_z0 = 1,
    tra_td = 2,
    tra_nl = 3,
    tra_f = 4,
    tra_v1 = 5,
    tra_i1 = 6,
    tra_v2 = 7,
    tra_i2 = 8,
    tra_ic = 9,
    tra_rel = 10,
    tra_abs = 11,
    tra_pos_node1 = 12,
    tra_neg_node1 = 13,
    tra_pos_node2 = 14,
    tra_neg_node2 = 15,
    tra_delays = 18,
};

// One row of the delay table: a time and the waves arriving at port 1 and port 2 from then.
struct DelayEntry {
    // Times rise from row to row, because waves_interpolate divides by their differences.
    double time;
    // Holds V2 + z0 * I2 as it stood at `time`; it acts on port 1 one td later.
    double wave1;
    double wave2;
};

// Setup fills the unknown numbers, the defaults and the matrix pointers, temperature fills
// conductance and a derived td, the transient load renews the inputs, and accept maintains the
// delay table. The load functions therefore need setup and temperature to have run.
struct TranlineInstance : InstanceHeader {
    int pos1() const { return terminal[0]; }
    int neg1() const { return terminal[1]; }
    int pos2() const { return terminal[2]; }
    int neg2() const { return terminal[3]; }

    int internal1 = 0; // between port 1's series resistor and its source
    int internal2 = 0;
    double z0 = 0.0; // ohms
    double conductance = 0.0;
    double td = 0.0; // s
    // The delay counted in periods of f: td = nl / f when td is not given.
    double nl = 0.0;
    double f = 0.0; // Hz
    // Voltage of port 1's source. It has to survive between calls, because only the init_tran and
    // init_predict loads renew it.
    double input1 = 0.0;
    double input2 = 0.0;
    // Starting port voltages and currents. Load reads them only at init_tran with mode_uic.
    double init_v1 = 0.0;
    double init_i1 = 0.0;
    double init_v2 = 0.0;
    double init_i2 = 0.0;
    // rel and abs are the tolerances of slope_changed and apply to the slopes of both waves.
    double rel = 0.0;
    double abs = 0.0;
    std::vector<DelayEntry> delays; // entries 0..last; capacity for allocated + 1
    // Index of the newest row, not a count: three rows in use give last = 2.
    int last = 0;
    int allocated = 0;
    // Unknown numbers of the port currents. A positive current enters the line at the port's
    // positive terminal.
    int branch1 = 0;
    int branch2 = 0;
    // Matrix elements named row_column: b is a branch current, i an internal node, p and n a
    // port's positive and negative terminal.
    double* b1_b2 = nullptr;
    double* b1_i1 = nullptr;
    double* b1_n1 = nullptr;
    double* b1_n2 = nullptr;
    double* b1_p2 = nullptr;
    double* b2_b1 = nullptr;
    double* b2_i2 = nullptr;
    double* b2_n1 = nullptr;
    double* b2_n2 = nullptr;
    double* b2_p1 = nullptr;
    double* i1_b1 = nullptr;
    double* i1_i1 = nullptr;
    double* i1_p1 = nullptr;
    double* i2_b2 = nullptr;
    double* i2_i2 = nullptr;
    double* i2_p2 = nullptr;
    double* n1_b1 = nullptr;
    double* n2_b2 = nullptr;
    double* p1_i1 = nullptr;
    double* p1_p1 = nullptr;
    double* p2_i2 = nullptr;
    double* p2_p2 = nullptr;
    unsigned given = 0;

    DelayEntry& entry(int index) { return delays[static_cast<size_t>(index)]; }
};

// The URC defines several of the same names; the unnamed namespace keeps each set private to its
// device.
int terminal_count = 4;
const char* terminal_names[] = {"P1+", "P1-", "P2+", "P2-"};

// Rows may share an id: zo is another spelling of z0. The positive domains matter later, where
// temperature divides by z0 and f.
ParamEntry instance_params[] = {
    {"z0", tra_z0, param_real | param_io | param_redundant, "", domain::positive},
    {"zo", tra_z0, param_real | param_io | param_alias, ""},
    {"f", tra_f, param_real | param_io | param_small_signal | param_redundant, "", domain::positive},
    {"td", tra_td, param_real | param_io | param_small_signal | param_redundant, "", domain::positive},
    {"nl", tra_nl, param_real | param_io | param_small_signal | param_redundant, "", domain::positive},
    {"v1", tra_v1, param_real | param_io | param_small_signal | param_redundant, "", domain::any},
    {"v2", tra_v2, param_real | param_io | param_small_signal | param_redundant, "", domain::any},
    {"i1", tra_i1, param_real | param_io | param_small_signal | param_redundant, "", domain::any},
    {"i2", tra_i2, param_real | param_io | param_small_signal | param_redundant, "", domain::any},
    {"ic", tra_ic, param_real | param_vector | param_set, "", domain::any.elements(1, 4)},
    {"rel", tra_rel, param_real | param_ask, ""},
    {"abs", tra_abs, param_real | param_ask, ""},
    {"pos_node1", tra_pos_node1, param_integer | param_ask | param_redundant, ""},
    {"neg_node1", tra_neg_node1, param_integer | param_ask | param_redundant, ""},
    {"pos_node2", tra_pos_node2, param_integer | param_ask | param_redundant, ""},
    {"neg_node2", tra_neg_node2, param_integer | param_ask | param_redundant, ""},
    {"delays", tra_delays, param_real | param_vector | param_ask | param_redundant, ""},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);
int model_param_count = 0;

int tranline_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& t = *static_cast<TranlineInstance*>(header);
    // Setting the bit along with the value keeps setup from replacing it with a default. The cast
    // gives the lambda the int return type of the enclosing function.
    auto store = [&](double& field, unsigned bit) {
        field = value->real;
        t.given |= bit;
        return static_cast<int>(err_none);
    };
    switch (id) {
    case tra_z0:
        return store(t.z0, given_z0);
    case tra_td:
        return store(t.td, given_td);
    case tra_nl:
        return store(t.nl, given_nl);
    case tra_f:
        return store(t.f, given_f);
    case tra_v1:
        return store(t.init_v1, given_v1);
    case tra_i1:
        return store(t.init_i1, given_i1);
    case tra_v2:
        return store(t.init_v2, given_v2);
    case tra_i2:
        return store(t.init_i2, given_i2);
    case tra_rel:
        return store(t.rel, given_rel);
    case tra_abs:
        return store(t.abs, given_abs);
    case tra_ic: {
        // Voltage comes before current, port 1 before port 2. A shorter vector leaves the later
        // values alone: 5, 0.1 sets only port 1.
        double* targets[] = {&t.init_v1, &t.init_i1, &t.init_v2, &t.init_i2};
        for (int i = 0; i < value->vector.count; i++)
            *targets[i] = value->vector.reals[i];
        return err_none;
    }
    default:
        return err_bad_param;
    }
}

// Answers show the working values: after setup nl and f read as their defaults if they were not
// given, and after temperature td reads as the derived delay.
int tranline_ask_instance(CircuitRecord*, InstanceHeader* header, int id, ParamValue* value,
                          ParamValue*) {
    auto& t = *static_cast<TranlineInstance*>(header);
    switch (id) {
    case tra_z0:
        value->real = t.z0;
        return err_none;
    case tra_td:
        value->real = t.td;
        return err_none;
    case tra_nl:
        value->real = t.nl;
        return err_none;
    case tra_f:
        value->real = t.f;
        return err_none;
    case tra_v1:
        value->real = t.init_v1;
        return err_none;
    case tra_i1:
        value->real = t.init_i1;
        return err_none;
    case tra_v2:
        value->real = t.init_v2;
        return err_none;
    case tra_i2:
        value->real = t.init_i2;
        return err_none;
    case tra_rel:
        value->real = t.rel;
        return err_none;
    case tra_abs:
        value->real = t.abs;
        return err_none;
    case tra_pos_node1:
        value->integer = t.pos1();
        return err_none;
    case tra_neg_node1:
        value->integer = t.neg1();
        return err_none;
    case tra_pos_node2:
        value->integer = t.pos2();
        return err_none;
    case tra_neg_node2:
        value->integer = t.neg2();
        return err_none;
    case tra_delays: {
        std::vector<double> flat;
        for (const DelayEntry& entry : t.delays)
            flat.insert(flat.end(), {entry.time, entry.wave1, entry.wave2});
        const int count = std::min(t.last, static_cast<int>(flat.size()));
        real_vector_answer(value, flat.data(), count);
        return err_none;
    }
    default:
        return err_bad_param;
    }
}

// Makes one extra unknown for the line. A nonzero number means it exists already, so a repeated
// setup keeps it; on failure the number stays 0 and the error goes up.
int unknown_make(CircuitRecord* circuit, TranlineInstance& t, int& number, const char* suffix) {
    if (number) return err_none;
    NodeRecord* node = nullptr;
    if (int error = internal_node_create(circuit, &node, t.name, suffix)) return error;
    number = node->number;
    return err_none;
}

// The unknowns come first, because the matrix elements are requested by their numbers.
int tranline_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int*) {
    return for_each_instance<TranlineInstance>(models, [&](TranlineInstance& t) {
        if (int error = unknown_make(circuit, t, t.branch1, "i1")) return error;
        if (int error = unknown_make(circuit, t, t.branch2, "i2")) return error;
        if (int error = unknown_make(circuit, t, t.internal1, "int1")) return error;
        if (int error = unknown_make(circuit, t, t.internal2, "int2")) return error;
        // Five rows match allocated = 4, the highest usable index. Their times coincide until load
        // starts the history.
        t.delays.assign(5, DelayEntry{0.0, 0.0, 0.0});
        t.allocated = 4;
        t.last = 0;

        const int p1 = t.pos1(), n1 = t.neg1(), p2 = t.pos2(), n2 = t.neg2();
        const int b1 = t.branch1, b2 = t.branch2, i1 = t.internal1, i2 = t.internal2;
        // The address member refers to the instance's own pointer, so the result lands in t
        // directly. An element that a load function writes must be listed here, or its pointer
        // stays null.
        struct Element {
            int row, col;
            double*& address;
        } elements[] = {
            {b1, b2, t.b1_b2}, {b1, i1, t.b1_i1}, {b1, n1, t.b1_n1}, {b1, n2, t.b1_n2},
            {b1, p2, t.b1_p2}, {b2, b1, t.b2_b1}, {b2, i2, t.b2_i2}, {b2, n1, t.b2_n1},
            {b2, n2, t.b2_n2}, {b2, p1, t.b2_p1}, {i1, b1, t.i1_b1}, {i1, i1, t.i1_i1},
            {i1, p1, t.i1_p1}, {i2, b2, t.i2_b2}, {i2, i2, t.i2_i2}, {i2, p2, t.i2_p2},
            {n1, b1, t.n1_b1}, {n2, b2, t.n2_b2}, {p1, i1, t.p1_i1}, {p1, p1, t.p1_p1},
            {p2, i2, t.p2_i2}, {p2, p2, t.p2_p2},
        };
        for (Element& element : elements)
            if (int error = matrix_element(matrix, element.row, element.col, element.address))
                return error;

        // Defaults leave the given bits clear. If td is not given either, they lead to a delay of
        // 0.25 / 1e9 s = 0.25 ns, a quarter period at 1 GHz.
        if (!(t.given & given_nl)) t.nl = 0.25;
        if (!(t.given & given_f)) t.f = 1e9;
        if (!(t.given & given_rel)) t.rel = 1.0;
        if (!(t.given & given_abs)) t.abs = 1.0;
        // z0 has no default, since the port conductance and both wave equations depend on it. The
        // casts in this lambda make its return statements agree on int, which type deduction
        // requires.
        if (!(t.given & given_z0)) {
            device_report(severity_fatal, "%s: transmission line z0 must be given", t.name);
            return static_cast<int>(err_bad_param);
        }
        return 0;
    });
}

// Must follow setup, which supplies nl and f. A derived td leaves given_td clear, so a changed f
// or nl takes effect when this runs again.
int tranline_temperature(ModelHeader* models, CircuitRecord*) {
    // The table's domains keep z0, td, f and nl positive: a wave never leaves before it came.
    return for_each_instance<TranlineInstance>(models, [](TranlineInstance& t) {
        if (!(t.given & given_td)) t.td = t.nl / t.f;
        t.conductance = 1.0 / t.z0;
        return 0;
    });
}

// The waves arriving at port 1 (from port 2) and at port 2 (from port 1) in the last solution.
DelayEntry present_waves(const CircuitRecord* circuit, const TranlineInstance& t) {
    auto v = [&](int node) { return solution_value(circuit, node); };
    return {circuit->time, v(t.pos2()) - v(t.neg2()) + t.z0 * v(t.branch2),
            v(t.pos1()) - v(t.neg1()) + t.z0 * v(t.branch1)};
}

// Stamps the part that DC, transient and AC share: a conductance from the positive terminal to the
// internal node, then a source to the negative terminal. The branch row reads V(internal) - V(neg)
// = source, and the caller adds the source itself, as matrix terms or on the right-hand side.
// Elements are added to, not assigned, because other devices may share the terminal rows.
void stamp_ports(TranlineInstance& t) {
    const double g = t.conductance;
    *t.p1_p1 += g;
    *t.p1_i1 -= g;
    *t.i1_p1 -= g;
    *t.i1_i1 += g;
    *t.i1_b1 += 1.0;
    *t.n1_b1 -= 1.0;
    *t.b1_i1 += 1.0;
    *t.b1_n1 -= 1.0;
    *t.p2_p2 += g;
    *t.p2_i2 -= g;
    *t.i2_p2 -= g;
    *t.i2_i2 += g;
    *t.i2_b2 += 1.0;
    *t.n2_b2 -= 1.0;
    *t.b2_i2 += 1.0;
    *t.b2_n2 -= 1.0;
}

// Quadratic interpolation of the waves at `when`; false when two table times coincide.
bool waves_interpolate(TranlineInstance& t, double when) {
    // Finds the first row from index 2 on that lies after `when`, or the newest row if none does.
    // The parabola runs through that row and the two before it, so a `when` past the table is
    // extrapolated.
    int i = 2;
    while (i < t.last && !(t.entry(i).time > when))
        i++;
    const DelayEntry &e1 = t.entry(i - 2), &e2 = t.entry(i - 1), &e3 = t.entry(i);
    const double t1 = e1.time, t2 = e2.time, t3 = e3.time;
    // Equal neighbouring times would make the weights below divide by zero.
    if (t2 == t1 || t3 == t2) return false;
    // These are Lagrange weights, which sum to 1. For table times -2, -1 and 0 and when = -0.5
    // they are -0.125, 0.75 and 0.375, so three equal waves come back unchanged.
    const double f1 = (when - t2) * (when - t3) / ((t1 - t2) * (t1 - t3));
    const double f2 = (when - t1) * (when - t3) / ((t2 - t1) * (t2 - t3));
    const double f3 = (when - t1) * (when - t2) / ((t3 - t1) * (t3 - t2));
    t.input1 = f1 * e1.wave1 + f2 * e2.wave1 + f3 * e3.wave1;
    t.input2 = f1 * e1.wave2 + f2 * e2.wave2 + f3 * e3.wave2;
    return true;
}

int tranline_load(ModelHeader* models, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    return for_each_instance<TranlineInstance>(models, [&](TranlineInstance& t) {
        stamp_ports(t);
        if (mode & mode_dc) {
            const double through = (1.0 - circuit->gmin) * t.z0;
            *t.b1_p2 -= 1.0;
            *t.b1_n2 += 1.0;
            *t.b1_b2 -= through;
            *t.b2_p1 -= 1.0;
            *t.b2_n1 += 1.0;
            *t.b2_b1 -= through;
            // The DC sources depend on unknowns alone, so nothing goes to the right-hand side.
            return 0;
        }
        if (mode & init_tran) {
            // With mode_uic the stored initial values stand in for the solution; otherwise the
            // present solution supplies the first waves.
            if (mode & mode_uic) {
                t.input1 = t.init_v2 + t.z0 * t.init_i2;
                t.input2 = t.init_v1 + t.z0 * t.init_i1;
            } else {
                const DelayEntry waves = present_waves(circuit, t);
                t.input1 = waves.wave1;
                t.input2 = waves.wave2;
            }
            // Three rows of constant history give the first lookup a full parabola, and while
            // these rows are the ones used it returns the starting waves.
            t.entry(0) = {-2.0 * t.td, t.input1, t.input2};
            t.entry(1) = {-t.td, t.input1, t.input2};
            t.entry(2) = {0.0, t.input1, t.input2};
            t.last = 2;
        } else if (mode & init_predict) {
            // The delayed time stays the same while one time point is iterated, so the lookup
            // belongs to the predicting load. Loads in other transient modes reuse input1 and
            // input2.
            if (!waves_interpolate(t, circuit->time - t.td)) return 0;
        }
        circuit->rhs[static_cast<size_t>(t.branch1)] += t.input1;
        circuit->rhs[static_cast<size_t>(t.branch2)] += t.input2;
        return 0;
    });
}

int tranline_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    return for_each_instance<TranlineInstance>(models, [&](TranlineInstance& t) {
        stamp_ports(t);
        // A delay multiplies a phasor by exp(-j * omega * td). At 1 GHz with td = 0.25 ns the
        // phase is -pi/2, giving c = 0 and s = -1.
        const double phase = -t.td * circuit->omega;
        const double c = std::cos(phase), s = std::sin(phase);
        // An AC matrix element is a pair of doubles, the real part first and the imaginary part
        // after it.
        auto add = [](double* element, double real, double imag) {
            element[0] += real;
            element[1] += imag;
        };
        // The signs are those of the DC stamps: the other port's wave, turned by the phase, is
        // moved to the left side of the branch row.
        add(t.b1_p2, -c, -s);
        add(t.b1_n2, c, s);
        add(t.b1_b2, -t.z0 * c, -t.z0 * s);
        add(t.b2_p1, -c, -s);
        add(t.b2_n1, c, s);
        add(t.b2_b1, -t.z0 * c, -t.z0 * s);
        return 0;
    });
}

// True when the wave's slope changed between the last two intervals by more than the tolerances.
bool slope_changed(const TranlineInstance& t, double a, double b) {
    // With both tolerances at their default of 1, two slopes of the same sign never pass: 3 and 1
    // give 2 against 1 + 3 = 4. Slopes 3 and -1 give 4 against 4 and do pass.
    return std::fabs(a - b) >= t.abs + t.rel * std::max(std::fabs(a), std::fabs(b));
}

// Trims the table, appends the new waves and then looks for a kink, in that order, so that the
// kink test sees the newest row.
int tranline_accept(CircuitRecord* circuit, ModelHeader* models) {
    return for_each_instance<TranlineInstance>(models, [&](TranlineInstance& t) {
        if (t.last < 2) return 0;
        const double now = circuit->time;
        if (now - t.td > t.entry(2).time) {
            // Keeps two rows before the delayed time for the parabola. With times 0 to 5, td = 2
            // and now = 5.5, the delayed time is 3.5, i stops at 4 and two rows go; the table then
            // starts 2, 3, 4 and last falls from 5 to 3.
            int i = 2;
            while (i < t.last && t.entry(i).time < now - t.td)
                i++;
            const int dropped = i - 2;
            std::copy(t.delays.begin() + dropped, t.delays.begin() + t.last + 1, t.delays.begin());
            t.last -= dropped;
        }
        // A point within min_break of the newest row is not stored, which keeps neighbouring times
        // apart for waves_interpolate.
        if (now - t.entry(t.last).time > circuit->min_break) {
            // Growth must come before last moves on. With allocated = 4 and last = 4 the table
            // grows to ten rows, and index 5 becomes usable.
            if (t.allocated <= t.last) {
                t.allocated += 5;
                t.delays.resize(static_cast<size_t>(t.allocated) + 1);
            }
            t.last++;
            t.entry(t.last) = present_waves(circuit, t);
        }
        const DelayEntry &d1 = t.entry(t.last), &d2 = t.entry(t.last - 1),
                         &d3 = t.entry(t.last - 2);
        const double h0 = circuit->delta_old[0], h1 = circuit->delta_old[1];
        // A kink lies at d2, where the two intervals meet, and it reaches the other port one td
        // later. The breakpoint marks that arrival, and its result is returned as this line's
        // status.
        if (slope_changed(t, (d1.wave1 - d2.wave1) / h0, (d2.wave1 - d3.wave1) / h1) ||
            slope_changed(t, (d1.wave2 - d2.wave2) / h0, (d2.wave2 - d3.wave2) / h1))
            return breakpoint_set(circuit, d2.time + t.td);
        return 0;
    });
}

// Does for the step size what accept does with breakpoints: it compares the slope from the newest
// row to the present solution with the slope between the last two rows.
int tranline_truncation(ModelHeader* models, CircuitRecord* circuit, double* step) {
    return for_each_instance<TranlineInstance>(models, [&](TranlineInstance& t) {
        if (t.last < 1) return 0;
        const DelayEntry waves = present_waves(circuit, t);
        const DelayEntry &e = t.entry(t.last), &before = t.entry(t.last - 1);
        const double h1 = circuit->delta_old[1], h2 = circuit->delta_old[2];
        // The step is only ever lowered. With e.time = 3 ns, td = 2 ns and the present time 3.5
        // ns, the limit is 1.5 ns, which ends on the kink's arrival at 5 ns.
        if (slope_changed(t, (waves.wave1 - e.wave1) / h1, (e.wave1 - before.wave1) / h2) ||
            slope_changed(t, (waves.wave2 - e.wave2) / h1, (e.wave2 - before.wave2) / h2))
            *step = std::min(*step, e.time + t.td - circuit->time);
        return 0;
    });
}

int instance_size = record_size<TranlineInstance>;
int model_size = record_size<ModelHeader>;

} // namespace

// The one name here visible to other files. Pole-zero analysis shares the ordinary setup, since
// the same unknowns and elements serve it. Designated initializers must follow the declaration
// order of DeviceTable, so a new slot cannot go just anywhere.
DeviceTable tranline_table = {
    .name = "Tranline",
    .description = "Lossless transmission line",
    .card = {.letter = "T",
             .nodes = 4,
             .leading_warning = "Tranline has no unlabeled number - ignored"},
    .element_prefix = "t",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .set_instance_param = tranline_set_instance,
    .load = tranline_load,
    .setup = tranline_setup,
    .unsetup = unsetup_nothing,
    .pz_setup = tranline_setup,
    .update_temperature = tranline_temperature,
    .truncation_step = tranline_truncation,
    .ac_load = tranline_ac_load,
    .accept_time_point = tranline_accept,
    .destroy = model_list_free,
    .ask_instance = tranline_ask_instance,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<TranlineInstance, InstanceHeader>,
    .model_new = record_new<ModelHeader, ModelHeader>,
};
