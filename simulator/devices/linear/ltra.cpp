// The lossy transmission line: a uniform line of per-unit-length R, L, G and C. Which of them are
// zero chooses the kind: RLC, RC and LC lines are computed in the transient by convolving the
// port waveforms with the line's impulse responses over the stored time points; the RG line is
// a frequency-independent two-port. Each port's current is an unknown of its own.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "simulator/core/integration.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/linear/linear_support.h"
#include "simulator/devices/linear/ltra_convolution.h"

namespace {

constexpr double pi = 3.141592653589793;
// The coefficient series run over every stored point.
constexpr double chop_tolerance = 0.0;

// A model's line_kind stays 0, which is none of these, until setup chooses one. The temperature
// pass answers a kind outside this list with err_bad_param, so setup must come first.
enum LtraKind : int {
    kind_rlc = 37,
    kind_rc = 38,
    kind_rg = 39,
    kind_lc = 40,
};

// These numbers serve twice: as parameter ids in model_params and as the values stored in
// control_kind, step_limit_kind and interpolation_kind. They share the switches of the model
// setter and asker with LtraParam, so a new value must not collide with one there.
enum LtraControl : int {
    control_none = 28,
    step_limit = 32,
    no_step_limit = 33,
    linear_interpolation = 34,
    quadratic_interpolation = 35,
    mixed_interpolation = 36,
};

// The two "given" bits protect a set rel or abs from the default of 1.0 that setup writes
// otherwise. The other two record flag parameters, and nothing in the setter clears them again.
enum LtraFlags : unsigned {
    flag_rel_given = 0x1,
    flag_abs_given = 0x2,
    flag_truncnr = 0x4,
    flag_truncdontcut = 0x8,
};

// A bit says that a value was set, not that it is nonzero. An explicit 0 silences the
// missing-value report of setup, but the choice of the line kind treats it like a parameter left
// out.
enum LtraModelGiven : unsigned {
    given_r = 0x1,
    given_g = 0x2,
    given_l = 0x4,
    given_c = 0x8,
    given_len = 0x10,
};

// The bits follow the order v1, i1, v2, i2 of the parameter ids, because the setter makes a bit by
// shifting 1 by the id's distance from ltra_v1.
enum LtraInstanceGiven : unsigned {
    given_v1 = 0x1,
    given_i1 = 0x2,
    given_v2 = 0x4,
    given_i2 = 0x8,
};

// Two runs of ids must stay consecutive and in this order: ltra_v1 to ltra_i2 index the initial
// values and their given bits, and ltra_pos_node1 to ltra_neg_node2 index the terminals.
enum LtraParam : int {
    ltra_model_kind = 0,
    ltra_r = 1,
    ltra_l = 2,
    ltra_g = 3,
    ltra_c = 4,
    ltra_len = 5,
    ltra_v1 = 6,
    ltra_i1 = 7,
    ltra_v2 = 8,
    ltra_i2 = 9,
    ltra_ic = 10,
    ltra_rel = 11,
    ltra_abs = 12,
    ltra_pos_node1 = 13,
    ltra_neg_node1 = 14,
    ltra_pos_node2 = 15,
    ltra_neg_node2 = 16,
    ltra_compact_rel = 42,
    ltra_compact_abs = 43,
    ltra_truncnr = 46,
    ltra_truncdontcut = 47,
};

// The fields are filled in stages: the setters write the parameters, setup the defaults and
// line_kind, the temperature pass the constants derived from them, and each new time point the
// coefficients, weights and delayed index. All instances of a model share them, so nothing that
// depends on one instance's waveforms may be kept here.
struct LtraModel : ModelHeader {
    // Convolution coefficients of the present time point: the first ones and the series.
    double h1_first = 0.0;
    double h2_first = 0.0;
    double h3_first = 0.0;
    std::vector<double> h1_coeffs, h2_coeffs, h3_coeffs; // one per stored time point
    double g = 0.0;                                      // per unit length
    double r = 0.0;
    double l = 0.0;
    double c = 0.0;
    double length = 0.0;
    double td = 0.0; // delay
    double z0 = 0.0;
    double y0 = 0.0;
    double alpha = 0.0;
    double beta = 0.0;
    double attenuation = 0.0;
    double c_over_r = 0.0;  // RC line
    double rc_length = 0.0; // R C length^2
    double int_h1 = 0.0;    // integrals of the three impulse responses
    double int_h2 = 0.0;
    double int_h3 = 0.0;
    double cosh_term = 0.0; // RG two-port
    double series_term = 0.0;
    double shunt_term = 0.0;
    // Used as the upper end of the h2 and h3 sums of an RLC line, whose responses are zero until
    // one delay has passed.
    int aux_index = 0; // last stored point at least td before the present time
    double compact_rel = 0.0;
    double compact_abs = 0.0;
    unsigned flags = 0;
    double max_safe_step = 0.0; // RLC line
    unsigned given = 0;
    int control_kind = 0;
    int interpolation_kind = 0;
    int step_limit_kind = 0;
    double abs = 0.0;
    double rel = 0.0;
    int line_kind = 0;
    // Where the delayed values of the present time point come from (RLC and LC lines).
    bool past_delay = false;
    int delayed_index = 0; // -1: only the first point is stored
    // Weights of the stored points delayed_index - 1, delayed_index and delayed_index + 1. They
    // are computed only when delayed_index is above 0 and the interpolation is not linear.
    double quadratic[3] = {0.0, 0.0, 0.0};
    // Weights of the stored points delayed_index and delayed_index + 1.
    double linear[2] = {0.0, 0.0};
};

// The branch numbers and matrix pointers come from setup. The histories are indexed like the
// circuit's time_points, so entry k of each belongs to the same time, and dropping a time point
// must drop the entry from all four.
struct LtraInstance : InstanceHeader {
    int pos1() const { return terminal[0]; }
    int neg1() const { return terminal[1]; }
    int pos2() const { return terminal[2]; }
    int neg2() const { return terminal[3]; }

    int branch1 = 0; // current into P1+
    int branch2 = 0; // current into P2+
    // Right-hand sides of the two branch equations. They are computed at the first load of a time
    // point and added again by its later loads, since the stored past does not change while the
    // solution is iterated.
    double input1 = 0.0;
    double input2 = 0.0;
    // The state the line is taken to have held before time zero. The convolutions work on
    // deviations from it.
    double init_v1 = 0.0;
    double init_i1 = 0.0;
    double init_v2 = 0.0;
    double init_i2 = 0.0;
    // Port values at the stored time points.
    std::vector<double> v1_history, i1_history, v2_history, i2_history;
    // Each pointer is named row_column: b1 and b2 are the branch rows or columns, p and n the
    // terminals of a port. In an AC load the same pointer addresses a real part followed by an
    // imaginary part.
    double* b1_p1 = nullptr;
    double* b1_n1 = nullptr;
    double* b1_p2 = nullptr;
    double* b1_n2 = nullptr;
    double* b1_b1 = nullptr;
    double* b1_b2 = nullptr;
    double* b2_p1 = nullptr;
    double* b2_n1 = nullptr;
    double* b2_p2 = nullptr;
    double* b2_n2 = nullptr;
    double* b2_b1 = nullptr;
    double* b2_b2 = nullptr;
    double* p1_b1 = nullptr;
    double* n1_b1 = nullptr;
    double* p2_b2 = nullptr;
    double* n2_b2 = nullptr;
    double* p1_p1 = nullptr;
    double* n1_n1 = nullptr;
    double* p2_p2 = nullptr;
    double* n2_n2 = nullptr;
    unsigned given = 0;
};

// Used both as the number of terminals and as the number of names in the device table, so it must
// agree with terminal_names and with the four nodes of the card.
int terminal_count = 4;
// The order fixes what terminal[0] to terminal[3] mean in pos1(), neg1(), pos2() and neg2().
const char* terminal_names[] = {"P1+", "P1-", "P2+", "P2-"};

// The vector "ic" fills the same four fields as the single parameters, in the order v1, i1, v2,
// i2, so the one set later wins.
ParamEntry instance_params[] = {
    {"v1", ltra_v1, param_real | param_io | param_small_signal | param_redundant, "Initial voltage at end 1", domain::any},
    {"v2", ltra_v2, param_real | param_io | param_small_signal | param_redundant, "Initial voltage at end 2", domain::any},
    {"i1", ltra_i1, param_real | param_io | param_small_signal | param_redundant, "Initial current at end 1", domain::any},
    {"i2", ltra_i2, param_real | param_io | param_small_signal | param_redundant, "Initial current at end 2", domain::any},
    {"ic", ltra_ic, param_real | param_vector | param_set, "Initial v1, i1, v2, i2", domain::any.elements(1, 4)},
    {"pos_node1", ltra_pos_node1, param_integer | param_ask | param_redundant, "Node of P1+"},
    {"neg_node1", ltra_neg_node1, param_integer | param_ask | param_redundant, "Node of P1-"},
    {"pos_node2", ltra_pos_node2, param_integer | param_ask | param_redundant, "Node of P2+"},
    {"neg_node2", ltra_neg_node2, param_integer | param_ask | param_redundant, "Node of P2-"},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

// The control and interpolation entries take their ids from LtraControl. Within each group
// (steplimit with nosteplimit, and the three interpolations) the setter stores the id in one
// field, so the last flag set replaces the earlier one.
ParamEntry model_params[] = {
    {"ltra", ltra_model_kind, param_flag | param_io, "Marks a lossy line model"},
    {"r", ltra_r, param_real | param_io | param_redundant, "Resistance per length", domain::non_negative},
    {"l", ltra_l, param_real | param_io | param_small_signal | param_redundant, "Inductance per length", domain::non_negative},
    {"g", ltra_g, param_real | param_io | param_alias, "Conductance per length", domain::non_negative},
    {"c", ltra_c, param_real | param_io | param_small_signal | param_redundant, "Capacitance per length", domain::non_negative},
    {"len", ltra_len, param_real | param_io | param_redundant, "Length of the line", domain::positive},
    {"rel", ltra_rel, param_real | param_ask, "Relative tolerance of breakpoints and steps"},
    {"abs", ltra_abs, param_real | param_ask, "Absolute tolerance of breakpoints and steps"},
    {"nocontrol", control_none, param_flag | param_io | param_redundant, "No truncation error control"},
    {"steplimit", step_limit, param_flag | param_io | param_redundant, "Time step at most the delay"},
    {"nosteplimit", no_step_limit, param_flag | param_io | param_redundant, "Time step at most the delay where a wave bends"},
    {"lininterp", linear_interpolation, param_flag | param_io | param_redundant, "Linear interpolation of delayed values"},
    {"quadinterp", quadratic_interpolation, param_flag | param_io | param_redundant, "Quadratic interpolation of delayed values"},
    {"mixedinterp", mixed_interpolation, param_flag | param_io | param_redundant,
     "Quadratic interpolation, linear where it leaves its points' range"},
    {"truncnr", ltra_truncnr, param_flag | param_io | param_redundant, "Newton refinement of the step (no effect)"},
    {"truncdontcut", ltra_truncdontcut, param_flag | param_io | param_redundant, "No limit of the step to the safe step"},
    {"compactrel", ltra_compact_rel, param_real | param_io | param_small_signal | param_redundant, "Relative tolerance of straight-line tests", domain::non_negative},
    {"compactabs", ltra_compact_abs, param_real | param_io | param_small_signal | param_redundant, "Absolute tolerance of straight-line tests", domain::non_negative},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

int ltra_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& t = *static_cast<LtraInstance*>(header);
    double* initial[] = {&t.init_v1, &t.init_i1, &t.init_v2, &t.init_i2};
    switch (id) {
    case ltra_v1:
    case ltra_i1:
    case ltra_v2:
    case ltra_i2: {
        // For example ltra_v2 is 8 and ltra_v1 is 6, so the index is 2, which selects init_v2 and
        // the bit 1 << 2 = 0x4, given_v2.
        const int index = id - ltra_v1;
        *initial[index] = value->real;
        t.given |= 1u << index;
        return err_none;
    }
    case ltra_ic: {
        // A short vector sets the leading values and leaves the others as they were: two elements
        // set v1 and i1. The bound of the array rests on the 1 to 4 elements declared for "ic" in
        // instance_params.
        for (int i = 0; i < value->vector.count; i++)
            *initial[i] = value->vector.reals[i];
        return err_none;
    }
    default:
        return err_bad_param;
    }
}

int ltra_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& m = *static_cast<LtraModel*>(header);
    switch (id) {
    case ltra_r:
        m.r = value->real;
        m.given |= given_r;
        return err_none;
    case ltra_l:
        m.l = value->real;
        m.given |= given_l;
        return err_none;
    case ltra_g:
        m.g = value->real;
        m.given |= given_g;
        return err_none;
    case ltra_c:
        m.c = value->real;
        m.given |= given_c;
        return err_none;
    case ltra_len:
        m.length = value->real;
        m.given |= given_len;
        return err_none;
    case ltra_rel:
        m.rel = value->real;
        m.flags |= flag_rel_given;
        return err_none;
    case ltra_abs:
        m.abs = value->real;
        m.flags |= flag_abs_given;
        return err_none;
    case control_none:
        m.control_kind = id;
        return err_none;
    case step_limit:
    case no_step_limit:
        m.step_limit_kind = id;
        return err_none;
    case linear_interpolation:
    case quadratic_interpolation:
    case mixed_interpolation:
        m.interpolation_kind = id;
        return err_none;
    case ltra_compact_rel:
        m.compact_rel = value->real;
        return err_none;
    case ltra_compact_abs:
        m.compact_abs = value->real;
        return err_none;
    case ltra_truncnr:
        m.flags |= flag_truncnr;
        return err_none;
    case ltra_truncdontcut:
        m.flags |= flag_truncdontcut;
        return err_none;
    case ltra_model_kind:
        return err_none;
    default:
        return err_bad_param;
    }
}

int ltra_ask_instance(CircuitRecord*, InstanceHeader* header, int id, ParamValue* value,
                      ParamValue*) {
    auto& t = *static_cast<LtraInstance*>(header);
    switch (id) {
    case ltra_v1:
        value->real = t.init_v1;
        return err_none;
    case ltra_i1:
        value->real = t.init_i1;
        return err_none;
    case ltra_v2:
        value->real = t.init_v2;
        return err_none;
    case ltra_i2:
        value->real = t.init_i2;
        return err_none;
    case ltra_pos_node1:
    case ltra_neg_node1:
    case ltra_pos_node2:
    case ltra_neg_node2:
        // For example ltra_pos_node2 is 15 and ltra_pos_node1 is 13, so terminal[2] is given.
        value->integer = t.terminal[static_cast<size_t>(id - ltra_pos_node1)];
        return err_none;
    default:
        return err_bad_param;
    }
}

int ltra_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    auto& m = *static_cast<LtraModel*>(header);
    auto real = [&](double number) {
        value->real = number;
        return static_cast<int>(err_none);
    };
    auto integer = [&](int number) {
        value->integer = number;
        return static_cast<int>(err_none);
    };
    switch (id) {
    case ltra_model_kind:
        return integer(1);
    case ltra_r:
        return real(m.r);
    case ltra_l:
        return real(m.l);
    case ltra_g:
        return real(m.g);
    case ltra_c:
        return real(m.c);
    case ltra_len:
        return real(m.length);
    case ltra_rel:
        return real(m.rel);
    case ltra_abs:
        return real(m.abs);
    case control_none:
        return integer(m.control_kind);
    // Both names answer with the stored choice itself, not with 0 or 1. After setup, asking
    // "steplimit" gives 32 when the limit is on and 33 when it is not. The interpolation names
    // answer in the same way with 34, 35 or 36.
    case step_limit:
    case no_step_limit:
        return integer(m.step_limit_kind);
    case linear_interpolation:
    case quadratic_interpolation:
    case mixed_interpolation:
        return integer(m.interpolation_kind);
    case ltra_compact_rel:
        return real(m.compact_rel);
    case ltra_compact_abs:
        return real(m.compact_abs);
    case ltra_truncnr:
        return integer((m.flags & flag_truncnr) ? 1 : 0);
    case ltra_truncdontcut:
        return integer((m.flags & flag_truncdontcut) ? 1 : 0);
    default:
        return err_bad_param;
    }
}

// A message about the line's kind with the values that make it, so the parameter to change can
// be seen.
std::string kind_text(const LtraModel& m, const char* message) {
    // The "%s" of the message is kept for device_report to fill with the model's name. The
    // appended values are plain numbers and add no further format directive to it.
    char values[160];
    std::snprintf(values, sizeof values, " (r = %g, l = %g, g = %g, c = %g)", m.r, m.l, m.g, m.c);
    return message + std::string(values);
}

// Defaults, the warnings for what is missing, and the line kind; 7 for a line this device
// cannot compute.
int model_prepare(LtraModel& m, const CircuitRecord* circuit) {
    // Written again at every setup unless the user gave a value.
    if (!(m.flags & flag_rel_given)) m.rel = 1.0;
    if (!(m.flags & flag_abs_given)) m.abs = 1.0;
    if (!(m.given & given_r)) {
        device_report(severity_warning, "%s: lossy line series resistance not given, assumed zero",
                      m.name);
        m.r = 0.0;
    }
    // Zero stands for "not set" here, so an explicit compactrel = 0 or compactabs = 0 also ends up
    // with the circuit's tolerance.
    if (m.compact_rel == 0.0) m.compact_rel = circuit->reltol;
    if (m.compact_abs == 0.0) m.compact_abs = circuit->abstol;
    // An explicit choice is kept even when the circuit tries to compact. The linear default fits
    // compaction, which drops points lying on a straight line between their neighbours and so
    // leaves uneven gaps.
    if (!m.interpolation_kind) {
        if (circuit->flags2 & circuit_try_to_compact) {
            m.interpolation_kind = linear_interpolation;
            device_report(severity_warning,
                          "%s: using linear interpolation because trytocompact option specified",
                          m.name);
        } else {
            m.interpolation_kind = quadratic_interpolation;
        }
    }
    // Turns the unset 0 into step_limit, so ltra_truncation has two cases to tell apart.
    if (m.step_limit_kind != no_step_limit) m.step_limit_kind = step_limit;
    m.control_kind = control_none;
    if (!(m.given & given_g)) m.g = 0.0;
    if (!(m.given & given_l)) {
        device_report(severity_warning, "%s: lossy line series inductance not given, assumed zero",
                      m.name);
        m.l = 0.0;
    }
    if (!(m.given & given_c)) {
        device_report(severity_fatal, "%s: lossy line parallel capacitance not given, assumed zero",
                      m.name);
        m.c = 0.0;
    }
    if (!(m.given & given_len)) {
        device_report(severity_fatal, "%s: lossy line length must be given", m.name);
        return err_bad_param;
    }

    // The kind depends on which values are nonzero. For example r = 5, l = 250n, c = 100p with g =
    // 0 gives an RLC line, and setting r to 0 turns it into an LC line. A nonzero g is accepted
    // only together with r alone, and a single nonzero value ends in the last branch.
    const bool r = m.r != 0.0, l = m.l != 0.0, g = m.g != 0.0, c = m.c != 0.0;
    if (!r && !g && c && l) {
        m.line_kind = kind_lc;
    } else if (r && c && l && !g) {
        m.line_kind = kind_rlc;
    } else if (r && c && !g && !l) {
        m.line_kind = kind_rc;
    } else if (r && l && !g && !c) {
        device_report(severity_fatal, kind_text(m, "%s: RL line not supported yet").c_str(),
                      m.name);
        return err_bad_param;
    } else if (r && g && !c && !l) {
        m.line_kind = kind_rg;
    } else if (g && (c || l)) {
        device_report(severity_fatal,
                      kind_text(m, "%s: Nonzero G (except RG) line not supported yet").c_str(),
                      m.name);
        return err_bad_param;
    } else {
        device_report(severity_fatal,
                      kind_text(m, "%s: At least two of R,L,G,C must be specified and nonzero")
                          .c_str(),
                      m.name);
        return err_bad_param;
    }
    return err_none;
}

// The nonzero test lets setup run again, for instance as the pole-zero setup, without making a
// second unknown: the unsetup slot does not reset the number. Number 0 therefore means "not made
// yet".
int unknown_make(CircuitRecord* circuit, LtraInstance& t, int& number, const char* suffix) {
    if (number) return err_none;
    NodeRecord* node = nullptr;
    if (int error = internal_node_create(circuit, &node, t.name, suffix)) return error;
    number = node->number;
    return err_none;
}

// Preparing the model comes first because an unusable line must stop setup before unknowns or
// matrix elements are made for its instances.
int ltra_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int*) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<LtraModel*>(header);
        if (int error = model_prepare(m, circuit)) return error;
        for (InstanceHeader* instance = m.instances; instance; instance = instance->next) {
            auto& t = *static_cast<LtraInstance*>(instance);
            if (int error = unknown_make(circuit, t, t.branch1, "i1")) return error;
            if (int error = unknown_make(circuit, t, t.branch2, "i2")) return error;
            const int p1 = t.pos1(), n1 = t.neg1(), p2 = t.pos2(), n2 = t.neg2();
            const int b1 = t.branch1, b2 = t.branch2;
            struct Element {
                int row, col;
                double*& address;
            } elements[] = {
                {b1, p1, t.b1_p1}, {b1, n1, t.b1_n1}, {b1, p2, t.b1_p2}, {b1, n2, t.b1_n2},
                {b1, b1, t.b1_b1}, {b1, b2, t.b1_b2}, {b2, p1, t.b2_p1}, {b2, n1, t.b2_n1},
                {b2, p2, t.b2_p2}, {b2, n2, t.b2_n2}, {b2, b1, t.b2_b1}, {b2, b2, t.b2_b2},
                {p1, b1, t.p1_b1}, {n1, b1, t.n1_b1}, {p2, b2, t.p2_b2}, {n2, b2, t.n2_b2},
                {p1, p1, t.p1_p1}, {n1, n1, t.n1_n1}, {p2, p2, t.p2_p2}, {n2, n2, t.n2_n2},
            };
            // The entries hold references to the instance's pointers, so matrix_element stores
            // each address directly in the instance. The set covers every kind and analysis, since
            // one setup serves them all; a given stamp touches some of the elements.
            for (Element& element : elements)
                if (int error = matrix_element(matrix, element.row, element.col, element.address))
                    return error;
        }
    }
    return err_none;
}

// The largest step after the delay over which the RLC response stays straight enough to be
// interpolated linearly.
double safe_step(const LtraModel& m) {
    // The search starts with the span from td to 10 td and its middle at 5.5 td. Each failed test
    // moves the far end to the middle, which halves the step: 9 td, 4.5 td, 2.25 td and so on.
    double small = m.td, big = 10.0 * m.td, mid = (big + small) / 2.0;
    auto y = [&](double x) { return rlc_response(x, m.td, m.alpha, m.beta); };
    // The bound ends the search when no span passes. After 51 failures the result is 9 td / 2^51,
    // a tiny but still positive step.
    for (int tries = 0; tries <= 50; tries++) {
        if (straight_line(small, y(small), mid, y(mid), big, y(big), m.compact_rel, m.compact_abs))
            break;
        big = mid;
        mid = (mid + small) / 2.0;
    }
    return big - m.td;
}

// Needs the line_kind and defaults left by setup, and must run before a load, which reads the
// constants derived here.
int ltra_temperature(ModelHeader* models, CircuitRecord*) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<LtraModel*>(header);
        switch (m.line_kind) {
        case kind_rlc:
            // With l = 250 nH/m, c = 100 pF/m, r = 5 ohm/m and a length of 2 m: z0 = 50 ohm, td =
            // 5 ns/m * 2 m = 10 ns, alpha = 5 / 500n = 1e7 per second and the attenuation is
            // exp(-0.1), about 0.905.
            m.z0 = std::sqrt(m.l / m.c);
            m.y0 = 1.0 / m.z0;
            m.td = std::sqrt(m.l * m.c) * m.length;
            // With g = 0 the two constants of the general line, one from r/l and g/c added and one
            // from their difference, become equal.
            m.alpha = m.beta = m.r / (2.0 * m.l);
            m.attenuation = std::exp(-m.alpha * m.td);
            if (m.alpha > 0.0) {
                // These integrals make a line at rest stay at rest. The h2 integral plus the
                // attenuation is 1 and the h3 integral plus the attenuation is 0, so for constant
                // port values the first branch equation reduces to i1 = -i2, as in DC.
                m.int_h1 = -1.0;
                m.int_h2 = 1.0 - m.attenuation;
                m.int_h3 = -m.attenuation;
            } else {
                m.int_h1 = m.int_h2 = m.int_h3 = 0.0;
            }
            // Skipped when the step is not to be cut. ltra_truncation reads the result under the
            // same flag test, so the two conditions must stay alike.
            if (!(m.flags & flag_truncdontcut)) m.max_safe_step = safe_step(m);
            break;
        case kind_rc:
            m.c_over_r = m.c / m.r;
            m.rc_length = m.r * m.c * m.length * m.length;
            // An RC line has no pure delay and no separate attenuated wave, so the h2 integral
            // alone carries the full current: constant port values again give i1 = -i2.
            m.int_h1 = 0.0;
            m.int_h2 = 1.0;
            m.int_h3 = 0.0;
            break;
        case kind_lc:
            m.z0 = std::sqrt(m.l / m.c);
            m.y0 = 1.0 / m.z0;
            m.td = std::sqrt(m.l * m.c) * m.length;
            m.attenuation = 1.0;
            break;
        // The two-port terms of an RG line are computed by the loads themselves.
        case kind_rg:
            break;
        default:
            return err_bad_param;
        }
        if (m.line_kind == kind_rlc || m.line_kind == kind_rc) {
            m.h1_coeffs.clear();
            m.h2_coeffs.clear();
            m.h3_coeffs.clear();
        }
        for (InstanceHeader* instance = m.instances; instance; instance = instance->next) {
            auto& t = *static_cast<LtraInstance*>(instance);
            // Forgets the waveforms of an earlier run. An empty vector makes room_for start again
            // with 10 zero entries.
            t.v1_history.clear();
            t.i1_history.clear();
            t.v2_history.clear();
            t.i2_history.clear();
        }
    }
    return err_none;
}

// The line as a two-port with x = sqrt(r g) * length: cosh(x), sqrt(r/g) sinh(x) and sqrt(g/r)
// sinh(x). With r = 1, g = 0.01 and length 1, x is 0.1 and the terms are about 1.005, 1.0017 and
// 0.010017.
void rg_terms(LtraModel& m) {
    const double x = std::sqrt(m.r * m.g) * m.length;
    const double grow = std::exp(x), decay = std::exp(-x);
    m.cosh_term = (grow + decay) / 2.0;
    // For a tiny g or r the quotient under the root would blow up or divide by almost zero, so the
    // limit for small x is used: the total series resistance here, the total shunt conductance in
    // the next line.
    m.series_term = m.g > 1e-10 ? std::sqrt(m.r / m.g) * (grow - decay) / 2.0 : m.r * m.length;
    m.shunt_term = m.r > 1e-10 ? std::sqrt(m.g / m.r) * (grow - decay) / 2.0 : m.g * m.length;
}

// Row b1 states v1 - cosh v2 + series i2 = 0 and row b2 states i1 + cosh i2 - shunt v2 = 0, with
// series and shunt scaled by 1 + gmin. Both right-hand sides are 0. The values are real, so the AC
// load uses the same stamp and touches the real parts alone.
void rg_stamp(const LtraModel& m, LtraInstance& t, double gmin) {
    *t.b1_p1 += 1.0;
    *t.b1_n1 -= 1.0;
    *t.b1_p2 -= m.cosh_term;
    *t.b1_n2 += m.cosh_term;
    *t.b1_b2 += (1.0 + gmin) * m.series_term;
    *t.b2_b2 += m.cosh_term;
    *t.b2_p2 -= (1.0 + gmin) * m.shunt_term;
    *t.b2_n2 += (1.0 + gmin) * m.shunt_term;
    *t.b2_b1 += 1.0;
    *t.p1_b1 += 1.0;
    *t.n1_b1 -= 1.0;
    *t.p2_b2 += 1.0;
    *t.n2_b2 -= 1.0;
}

// In DC the line is its series resistance with equal and opposite port currents.
void dc_stamp(const LtraModel& m, LtraInstance& t) {
    *t.p1_b1 += 1.0;
    *t.n1_b1 -= 1.0;
    *t.p2_b2 += 1.0;
    *t.n2_b2 -= 1.0;
    *t.b1_b1 += 1.0;
    *t.b1_b2 += 1.0;
    *t.b2_p1 += 1.0;
    *t.b2_p2 -= 1.0;
    *t.b2_b1 -= m.r * m.length;
}

// Puts -i into each port's branch row, which then reads "admittance times voltage minus current =
// input". The current is also added to the node equations, entering at the positive terminal and
// returning at the negative one.
void port_currents_stamp(LtraInstance& t) {
    *t.b1_b1 -= 1.0;
    *t.p1_b1 += 1.0;
    *t.n1_b1 -= 1.0;
    *t.b2_b2 -= 1.0;
    *t.p2_b2 += 1.0;
    *t.n2_b2 -= 1.0;
}

// Uses the first coefficients left in the model by transient_prepare, so that must have run for
// the present time point. Later loads of the same point stamp the same numbers.
void transient_stamp(const LtraModel& m, LtraInstance& t) {
    switch (m.line_kind) {
    case kind_rlc:
    case kind_lc: {
        // The first h1 coefficient multiplies the present, still unknown voltage, so it belongs in
        // the matrix. An LC line has no such response and keeps the bare y0. The other port does
        // not appear, because what it does now arrives one delay later.
        const double y = m.line_kind == kind_rlc ? m.y0 * (1.0 + m.h1_first) : m.y0;
        *t.b1_p1 += y;
        *t.b1_n1 -= y;
        *t.b2_p2 += y;
        *t.b2_n2 -= y;
        port_currents_stamp(t);
        break;
    }
    // Without a delay the present voltage and current of the other port act at once, so their
    // first coefficients are matrix elements as well.
    case kind_rc:
        port_currents_stamp(t);
        *t.b1_p1 += m.h1_first;
        *t.b1_n1 -= m.h1_first;
        *t.b2_p2 += m.h1_first;
        *t.b2_n2 -= m.h1_first;
        *t.b1_b2 -= m.h2_first;
        *t.b2_b1 -= m.h2_first;
        *t.b1_p2 -= m.h3_first;
        *t.b1_n2 += m.h3_first;
        *t.b2_p1 -= m.h3_first;
        *t.b2_n1 += m.h3_first;
        break;
    default:
        break;
    }
}

// Grows a stored series so that `index` is inside it: 10 entries first, then by `increment`.
void room_for(std::vector<double>& series, int index, int increment) {
    // For example an empty series with index 12 and increment 5 grows from 10 to 15 entries. An
    // increment below 1 is taken as 1, since otherwise the loop would not end. Existing entries
    // keep their values.
    if (series.empty()) series.assign(10, 0.0);
    while (static_cast<int>(series.size()) <= index)
        series.resize(series.size() + static_cast<size_t>(std::max(increment, 1)), 0.0);
}

// Coefficients of the present time point and where its delayed values lie; 1 when no stored
// point lies before the delayed time.
int transient_prepare(LtraModel& m, CircuitRecord* circuit) {
    const int n = std::max(circuit->time_index, 0);
    const double t = circuit->time;
    const double* points = circuit->time_points.data();
    for (std::vector<double>* series : {&m.h1_coeffs, &m.h2_coeffs, &m.h3_coeffs})
        room_for(*series, n, circuit->size_incr);
    // The pointers are taken after room_for, because growing a vector may move its elements.
    LineCoefficients coefficients;
    coefficients.series[0] = m.h1_coeffs.data();
    coefficients.series[1] = m.h2_coeffs.data();
    coefficients.series[2] = m.h3_coeffs.data();

    // Until one delay has passed, nothing sent from the other port has arrived, and inputs_compute
    // uses the initial values in place of delayed ones. RC lines are never past the delay in this
    // sense.
    m.past_delay = (m.line_kind == kind_rlc || m.line_kind == kind_lc) && t > m.td;
    if (m.line_kind == kind_rlc)
        m.aux_index =
            rlc_coefficients(coefficients, points, n, m.td, m.alpha, m.beta, t, chop_tolerance);
    else if (m.line_kind == kind_rc)
        rc_coefficients(coefficients, points, n, m.c_over_r, m.rc_length, t, chop_tolerance);
    // An LC line has no convolution, so its coefficients are left alone.
    if (m.line_kind == kind_rlc || m.line_kind == kind_rc) {
        m.h1_first = coefficients.first[0];
        m.h2_first = coefficients.first[1];
        m.h3_first = coefficients.first[2];
    }
    if (!m.past_delay) return err_none;

    const double delayed = t - m.td;
    // Finds the last stored point strictly before the delayed time. With points at 0, 1, 2, 3 ns,
    // t = 4 ns and td = 1.5 ns, the delayed time is 2.5 ns and k is 2, so the value lies between
    // points 2 and 3.
    int k = n;
    while (k >= 0 && !(points[k] < delayed))
        k--;
    if (k < 0) return err_internal;
    // The delayed time can lie after the last stored point when the step is longer than the delay.
    // The last two points are then used to extrapolate: with td = 0.5 ns in the example above, k
    // goes from 3 to 2. When n is 0 this gives -1.
    if (k == n) k--;
    m.delayed_index = k;
    // With the first point alone stored, the line has not yet moved from it.
    if (k < 0) return err_none;
    if (!linear_weights(delayed, points[k], points[k + 1], m.linear)) return err_internal;
    // The parabola needs the point before k, so there is none for k = 0. The mixed kind also needs
    // these weights. delayed_value decides by the same two conditions and must not read the
    // weights when they were not computed.
    if (k > 0 && m.interpolation_kind != linear_interpolation &&
        !quadratic_weights(delayed, points[k - 1], points[k], points[k + 1], m.quadratic))
        return err_internal;
    return err_none;
}

// A history interpolated at the delayed time.
double delayed_value(const LtraModel& m, const std::vector<double>& history) {
    const int k = m.delayed_index;
    if (k < 0) return history[0];
    auto at = [&](int index) { return history[static_cast<size_t>(index)]; };
    const double linear = m.linear[0] * at(k) + m.linear[1] * at(k + 1);
    if (k == 0 || m.interpolation_kind == linear_interpolation) return linear;
    const double quadratic =
        m.quadratic[0] * at(k - 1) + m.quadratic[1] * at(k) + m.quadratic[2] * at(k + 1);
    // A parabola can overshoot at a corner. Through 0, 1, 1 at 1, 2, 3 ns it gives 1.125 at 2.5
    // ns, outside the range 0 to 1, so the linear value 1 is taken.
    if (m.interpolation_kind == mixed_interpolation) {
        const double low = std::min({at(k - 1), at(k), at(k + 1)});
        const double high = std::max({at(k - 1), at(k), at(k + 1)});
        if (quadratic < low || quadratic > high) return linear;
    }
    return quadratic;
}

// sum over j = from..to of series[j] (history[j] - initial), skipping zero coefficients.
double convolution(const std::vector<double>& series, const std::vector<double>& history,
                   double initial, int to) {
    double sum = 0.0;
    // Entry 0 is left out, and to = 0 gives a sum of 0. With coefficients 0.5 and 0.25 at entries
    // 1 and 2, history values 3 and 5 there and an initial value of 1, the sum is 0.5 * 2 + 0.25 *
    // 4 = 2.
    for (int j = 1; j <= to; j++) {
        const double coefficient = series[static_cast<size_t>(j)];
        if (coefficient != 0.0) sum += coefficient * (history[static_cast<size_t>(j)] - initial);
    }
    return sum;
}

// The right-hand sides of the two branch equations: what the stored past contributes.
void inputs_compute(const LtraModel& m, LtraInstance& t, int n) {
    // Each waveform is split into its constant initial value and the deviation from it. The
    // constant part is multiplied by the integral of the response, and the deviations go through
    // the coefficients, so the time before zero needs no stored points.
    const double v1 = t.init_v1, i1 = t.init_i1, v2 = t.init_v2, i2 = t.init_i2;
    double in1 = 0.0, in2 = 0.0;
    // Before one delay has passed, the delayed values are the initial ones, which makes their
    // deviations zero.
    double v1d = v1, i1d = i1, v2d = v2, i2d = i2;
    if (m.past_delay) {
        v1d = delayed_value(m, t.v1_history);
        i1d = delayed_value(m, t.i1_history);
        v2d = delayed_value(m, t.v2_history);
        i2d = delayed_value(m, t.i2_history);
    }
    // The admittance part (h1), the propagated current (h2) and the propagated voltage (h3).
    auto own = [&](double v, const std::vector<double>& history) {
        double sum = m.int_h1 != 0.0 ? v * m.int_h1 : 0.0;
        sum += convolution(m.h1_coeffs, history, v, n);
        // The matrix multiplies the first coefficient by the full present voltage, while the
        // convolution wants the deviation. This takes the initial part back out.
        if (m.h1_first != 0.0) sum -= m.h1_first * v;
        return sum;
    };
    auto current = [&](double i, double id, const std::vector<double>& history, int to) {
        double sum = m.int_h2 != 0.0 ? i * m.int_h2 : 0.0;
        // An RLC response does not begin before the delay, so to is 0 until then and the integral
        // part stands alone.
        if (to > 0) {
            // Unlike h1, the first h2 coefficient belongs to the delayed time, whose value is
            // already known, so it goes to the right-hand side and not into the matrix. The h3
            // part below works alike.
            if (m.h2_first != 0.0) sum += m.h2_first * (id - i);
            sum += convolution(m.h2_coeffs, history, i, to);
        }
        return sum;
    };
    auto voltage = [&](double v, double vd, const std::vector<double>& history, int to) {
        double sum = m.int_h3 != 0.0 ? v * m.int_h3 : 0.0;
        if (to > 0) {
            if (m.h3_first != 0.0) sum += m.h3_first * (vd - v);
            sum += convolution(m.h3_coeffs, history, v, to);
        }
        return sum;
    };
    if (m.line_kind == kind_rlc) {
        const int to = m.past_delay ? m.aux_index : 0;
        in1 = -m.y0 * own(v1, t.v1_history) + current(i2, i2d, t.i2_history, to) +
              m.y0 * voltage(v2, v2d, t.v2_history, to);
        in2 = -m.y0 * own(v2, t.v2_history) + current(i1, i1d, t.i1_history, to) +
              m.y0 * voltage(v1, v1d, t.v1_history, to);
    }
    if (m.line_kind == kind_rlc || m.line_kind == kind_lc) {
        // The wave that left the other port one delay ago. On an LC line with y0 = 0.02, v2d = 1
        // and i2d = 0.02 give in1 = 0.04. If port 1 is open, 0.02 v1 = 0.04 gives v1 = 2, the
        // doubling expected at an open end.
        in1 += (m.y0 * v2d + i2d) * m.attenuation;
        in2 += (m.y0 * v1d + i1d) * m.attenuation;
    }
    if (m.line_kind == kind_rc) {
        // The present values enter the matrix through the first coefficients.
        auto series_term = [&](const std::vector<double>& series, double integral, double first,
                               double initial, const std::vector<double>& history) {
            double sum = integral != 0.0 ? initial * integral : 0.0;
            sum += convolution(series, history, initial, n);
            // As in own above: the matrix applies the first coefficient to the full present value,
            // so its initial part is removed here.
            if (first != 0.0) sum -= first * initial;
            return sum;
        };
        in1 = -series_term(m.h1_coeffs, m.int_h1, m.h1_first, v1, t.v1_history) +
              series_term(m.h2_coeffs, m.int_h2, m.h2_first, i2, t.i2_history) +
              series_term(m.h3_coeffs, m.int_h3, m.h3_first, v2, t.v2_history);
        in2 = -series_term(m.h1_coeffs, m.int_h1, m.h1_first, v2, t.v2_history) +
              series_term(m.h2_coeffs, m.int_h2, m.h2_first, i1, t.i1_history) +
              series_term(m.h3_coeffs, m.int_h3, m.h3_first, v1, t.v1_history);
    }
    t.input1 = in1;
    t.input2 = in2;
}

double port_voltage(const CircuitRecord* circuit, int pos, int neg) {
    return solution_value(circuit, pos) - solution_value(circuit, neg);
}

int ltra_load(ModelHeader* models, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<LtraModel*>(header);
        // The RG equations hold no time or frequency, so one stamp serves every mode and neither
        // the history nor the initial values are used.
        if (m.line_kind == kind_rg) {
            rg_terms(m);
            for (InstanceHeader* instance = m.instances; instance; instance = instance->next) {
                auto& t = *static_cast<LtraInstance*>(instance);
                rg_stamp(m, t, circuit->gmin);
                t.input1 = t.input2 = 0.0;
            }
            continue;
        }
        if (mode & mode_dc) {
            for (InstanceHeader* instance = m.instances; instance; instance = instance->next) {
                auto& t = *static_cast<LtraInstance*>(instance);
                // Row b1 states i1 + i2 = 0, and row b2 states V(P1+) - V(P2+) = r * length * i1.
                // With r = 0.1 and length 10 the line acts as 1 ohm between the positive
                // terminals; with r = 0 it joins them.
                dc_stamp(m, t);
                t.input1 = t.input2 = 0.0;
            }
            continue;
        }
        // The other transient loads are further iterations at the same time point. They reuse the
        // coefficients in the model and the inputs in the instance.
        const bool new_point = mode & (init_tran | init_predict);
        if (new_point)
            if (int error = transient_prepare(m, circuit)) return error;
        const int n = std::max(circuit->time_index, 0);
        for (InstanceHeader* instance = m.instances; instance; instance = instance->next) {
            auto& t = *static_cast<LtraInstance*>(instance);
            // Without "uic" the transient starts from the operating point still found in the last
            // solution, which replaces the initial values set as parameters. This must come before
            // inputs_compute, which measures deviations from them.
            if ((mode & init_tran) && !(mode & mode_uic)) {
                t.init_v1 = port_voltage(circuit, t.pos1(), t.neg1());
                t.init_v2 = port_voltage(circuit, t.pos2(), t.neg2());
                t.init_i1 = solution_value(circuit, t.branch1);
                t.init_i2 = solution_value(circuit, t.branch2);
            }
            transient_stamp(m, t);
            if (new_point) {
                // The convolution reads entries up to n, so the histories must reach that far
                // before the inputs are computed.
                for (std::vector<double>* history :
                     {&t.v1_history, &t.i1_history, &t.v2_history, &t.i2_history})
                    room_for(*history, n, circuit->size_incr);
                inputs_compute(m, t, n);
            }
            circuit->rhs[static_cast<size_t>(t.branch1)] += t.input1;
            circuit->rhs[static_cast<size_t>(t.branch2)] += t.input2;
        }
    }
    return err_none;
}

// A complex matrix element is stored as two adjacent doubles, the real part first.
void complex_add(double* element, double real, double imag) {
    element[0] += real;
    element[1] += imag;
}

int ltra_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    const double w = circuit->omega;
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<LtraModel*>(header);
        if (m.line_kind == kind_rg) {
            rg_terms(m);
            for (InstanceHeader* instance = m.instances; instance; instance = instance->next)
                rg_stamp(m, *static_cast<LtraInstance*>(instance), circuit->gmin);
            continue;
        }
        // Y is the characteristic admittance and E the factor exp(-gamma * length) by which a wave
        // changes along the line. Each is held as a real and an imaginary part.
        double yr = 0.0, yi = 0.0, er = 1.0, ei = 0.0;
        if (m.line_kind == kind_lc) {
            yr = m.y0;
            // A lossless line only turns the phase by w * td, so E has magnitude 1: a quarter
            // turn, w * td = pi / 2, gives E = -j.
            er = std::cos(w * m.td);
            ei = -std::sin(w * m.td);
        } else {
            double lr = 0.0, li = 0.0;
            if (m.line_kind == kind_rlc) {
                // Y is sqrt(j w c / (r + j w l)), worked out by magnitude and angle. Its angle is
                // half of what the series impedance lacks to 90 degrees, which is atan2(r, w l) /
                // 2: 22.5 degrees when r equals w l, and near 0 when r is small.
                const double impedance = std::sqrt(m.r * m.r + w * w * m.l * m.l);
                const double theta = std::atan2(m.r, w * m.l) / 2.0;
                const double mag = std::sqrt(w * m.c / impedance);
                yr = mag * std::cos(theta);
                yi = mag * std::sin(theta);
                // The propagation constant is Y times the series impedance, whose angle is 90
                // degrees less twice theta. Adding theta leaves 90 degrees less theta. The real
                // part damps the wave and the imaginary part turns it.
                lr = mag * impedance * std::cos(pi / 2.0 - theta);
                li = mag * impedance * std::sin(pi / 2.0 - theta);
            } else {
                // With l = 0 both square roots have an angle of 45 degrees, so real and imaginary
                // parts are equal. For w r c = 2 and length 1, lr = li = 1 and the wave shrinks to
                // exp(-1), about 0.37.
                yr = yi = std::sqrt(w * m.c / (2.0 * m.r));
                lr = li = std::sqrt(w * m.r * m.c / 2.0);
            }
            const double decay = std::exp(-lr * m.length);
            er = decay * std::cos(li * m.length);
            ei = -decay * std::sin(li * m.length);
        }
        const double pr = yr * er - yi * ei, pi_ = yr * ei + yi * er; // Y E
        // Row b1 states Y v1 - i1 - E (Y v2 + i2) = 0, and row b2 the same with the ports
        // exchanged. It is the transient equation with the stored past replaced by the factor E.
        for (InstanceHeader* instance = m.instances; instance; instance = instance->next) {
            auto& t = *static_cast<LtraInstance*>(instance);
            complex_add(t.b1_p1, yr, yi);
            complex_add(t.b1_n1, -yr, -yi);
            complex_add(t.b1_b1, -1.0, 0.0);
            complex_add(t.b1_p2, -pr, -pi_);
            complex_add(t.b1_n2, pr, pi_);
            complex_add(t.b1_b2, -er, -ei);
            complex_add(t.b2_p2, yr, yi);
            complex_add(t.b2_n2, -yr, -yi);
            complex_add(t.b2_b2, -1.0, 0.0);
            complex_add(t.b2_p1, -pr, -pi_);
            complex_add(t.b2_n1, pr, pi_);
            complex_add(t.b2_b1, -er, -ei);
            complex_add(t.p1_b1, 1.0, 0.0);
            complex_add(t.n1_b1, -1.0, 0.0);
            complex_add(t.p2_b2, 1.0, 0.0);
            complex_add(t.n2_b2, -1.0, 0.0);
        }
    }
    return err_none;
}

// With rel = abs = 1, the slopes 3 and 0 do not count as different (3 < 4), while 3 and -2 do (5
// >= 4). Smaller tolerances find gentler bends.
bool slope_changed(const LtraModel& m, double d1, double d2) {
    return std::fabs(d1 - d2) >= m.rel * std::max(std::fabs(d1), std::fabs(d2)) + m.abs;
}

// A breakpoint one delay after the last point but one, where a wave leaving a port bent.
int wave_breakpoint(const LtraModel& m, CircuitRecord* circuit, const double waves[3], int n) {
    // waves[0] belongs to point n, waves[1] to n - 1 and waves[2] to n - 2. The result is -1 when
    // there is no bend worth a breakpoint, 0 when it needs none any more, and otherwise what
    // breakpoint_set returns. n must be at least 1.
    const double* points = circuit->time_points.data();
    const double d1 = (waves[0] - waves[1]) / (points[n] - points[n - 1]);
    // With two points stored, the line is taken as flat before the first one.
    const double d2 = n > 1 ? (waves[1] - waves[2]) / (points[n - 1] - points[n - 2]) : 0.0;
    // A change of slope in a tiny ripple must not cost a breakpoint. With waves 1, 1 and 1.1 and
    // reltol = 0.001, the spread 0.1 exceeds 50 * 0.001 / 3 * 3.1, about 0.052, and counts. The
    // absolute value is needed because the sum can be negative.
    const double spread =
        std::max({waves[0], waves[1], waves[2]}) - std::min({waves[0], waves[1], waves[2]});
    const double sum = waves[0] + waves[1] + waves[2];
    if (!slope_changed(m, d1, d2) ||
        !(spread >= std::fabs(50.0 * (circuit->reltol / 3.0 * sum + circuit->abstol))))
        return -1;
    // The bend sits at the middle one of the three points. If that is at 3 ns and td is 10 ns, it
    // reaches the other port at 13 ns.
    const double when = points[n - 1] + m.td;
    // A bend that arrives before the present time needs no breakpoint any more.
    if (!(when > circuit->time)) return 0;
    return breakpoint_set(circuit, when);
}

// Stores the solution of the accepted point as entry n of each history, which later loads convolve
// and interpolate. It then asks for breakpoints where a bend will arrive, and may drop the middle
// one of the last three points.
int ltra_accept(CircuitRecord* circuit, ModelHeader* models) {
    const int n = circuit->time_index;
    if (n < 0) return err_none;
    const bool compacting = (circuit->flags2 & circuit_try_to_compact) && n > 1;
    // One answer for all models and instances, because they share the circuit's time points: a
    // point may go only when every waveform of every line is straight there.
    bool straight = compacting;
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<LtraModel*>(header);
        // The first transient pass discards what an earlier run left, before entry n is written.
        if (circuit->mode & init_tran) {
            m.h1_coeffs.assign(10, 0.0);
            m.h2_coeffs.assign(10, 0.0);
            m.h3_coeffs.assign(10, 0.0);
        }
        for (std::vector<double>* series : {&m.h1_coeffs, &m.h2_coeffs, &m.h3_coeffs})
            room_for(*series, n, circuit->size_incr);
        for (InstanceHeader* instance = m.instances; instance; instance = instance->next) {
            auto& t = *static_cast<LtraInstance*>(instance);
            std::vector<double>* histories[] = {&t.v1_history, &t.i1_history, &t.v2_history,
                                                &t.i2_history};
            for (std::vector<double>* history : histories) {
                if (circuit->mode & init_tran) history->assign(10, 0.0);
                room_for(*history, n, circuit->size_incr);
            }
            const size_t now = static_cast<size_t>(n);
            // The values must be stored before the straightness test and the breakpoint search,
            // which both read entry n.
            t.v1_history[now] = port_voltage(circuit, t.pos1(), t.neg1());
            t.v2_history[now] = port_voltage(circuit, t.pos2(), t.neg2());
            t.i1_history[now] = solution_value(circuit, t.branch1);
            t.i2_history[now] = solution_value(circuit, t.branch2);

            if (straight) {
                const double* points = circuit->time_points.data();
                for (std::vector<double>* history : histories) {
                    const std::vector<double>& h = *history;
                    if (!straight_line(points[n - 2], h[now - 2], points[n - 1], h[now - 1],
                                       points[n], h[now], m.compact_rel, m.compact_abs)) {
                        straight = false;
                        break;
                    }
                }
            }

            if (n == 0) continue;
            // The waves travelling from each port, in volts, at the last three points. With n = 1
            // the third repeats entry 0. The temperature pass sets z0 and attenuation for RLC and
            // LC lines; where they are 0 the waves are flat.
            double a[3], b[3];
            for (int back = 0; back < 3; back++) {
                const size_t k = static_cast<size_t>(std::max(n - back, 0));
                a[back] = (m.z0 * t.i1_history[k] + t.v1_history[k]) * m.attenuation;
                b[back] = (m.z0 * t.i2_history[k] + t.v2_history[k]) * m.attenuation;
            }
            int result = wave_breakpoint(m, circuit, a, n);
            // Port 2 is tried only when port 1 shows no bend. Any breakpoint from port 2 would
            // fall at the same time, points[n - 1] + td, so one of them serves both.
            if (result < 0) result = wave_breakpoint(m, circuit, b, n);
            if (result > 0) return result;
        }
    }
    // The newest point overwrites the one before it in every history and in the time points, and
    // the index steps back. Points 0, 1, 2, 3 ns become 0, 1, 3 ns with n = 2. The coefficients
    // need no such move, as they are computed anew at the next time point.
    if (compacting && straight) {
        for (ModelHeader* header = models; header; header = header->next)
            for (InstanceHeader* instance = header->instances; instance;
                 instance = instance->next) {
                auto& t = *static_cast<LtraInstance*>(instance);
                for (std::vector<double>* history :
                     {&t.v1_history, &t.i1_history, &t.v2_history, &t.i2_history})
                    (*history)[static_cast<size_t>(n - 1)] = (*history)[static_cast<size_t>(n)];
            }
        circuit->time_points[static_cast<size_t>(n - 1)] =
            circuit->time_points[static_cast<size_t>(n)];
        circuit->time_index--;
    }
    return err_none;
}

// Runs on a solved but not yet accepted time point: entry n is the last accepted one, and the
// present values come from the solution. The step is only ever lowered, so limits found by other
// devices stay in force.
int ltra_truncation(ModelHeader* models, CircuitRecord* circuit, double* step) {
    const int n = circuit->time_index;
    for (ModelHeader* header = models; header; header = header->next) {
        auto& m = *static_cast<LtraModel*>(header);
        // These kinds have no delay to resolve and put no limit on the step.
        if (m.line_kind == kind_rc || m.line_kind == kind_rg) continue;
        if (m.line_kind != kind_rlc && m.line_kind != kind_lc) return err_bad_param;
        for (InstanceHeader* instance = m.instances; instance; instance = instance->next) {
            auto& t = *static_cast<LtraInstance*>(instance);
            if (m.step_limit_kind == step_limit) {
                *step = std::min(*step, m.td);
            } else if (n >= 1 && static_cast<int>(t.v2_history.size()) > n) {
                const double* points = circuit->time_points.data();
                // Compares the slope from the last stored point to the present with the slope
                // before it. The wave is taken as a current, y0 v + i, whereas ltra_accept uses
                // volts, so the abs tolerance applies to another unit here.
                auto bends = [&](const std::vector<double>& v, const std::vector<double>& i,
                                 int pos, int neg, int branch) {
                    auto wave = [&](int k) {
                        const size_t index = static_cast<size_t>(k);
                        return (m.y0 * v[index] + i[index]) * m.attenuation;
                    };
                    const double present =
                        (m.y0 * port_voltage(circuit, pos, neg) + solution_value(circuit, branch)) *
                        m.attenuation;
                    const double d1 = (present - wave(n)) / (circuit->time - points[n]);
                    const double d2 = (wave(n) - wave(n - 1)) / (points[n] - points[n - 1]);
                    return slope_changed(m, d1, d2);
                };
                // Checks the waves of both ports; a bend at either one limits the step to the
                // delay, so that it is not stepped over at the other end.
                if (bends(t.v2_history, t.i2_history, t.pos2(), t.neg2(), t.branch2) ||
                    bends(t.v1_history, t.i1_history, t.pos1(), t.neg1(), t.branch1))
                    *step = std::min(*step, m.td);
            }
            // Applies on top of the delay limit, so the smaller of the two wins: td = 1 ns with a
            // safe step of 0.3 ns gives at most 0.3 ns.
            if (m.line_kind == kind_rlc && !(m.flags & flag_truncdontcut))
                *step = std::min(*step, m.max_safe_step);
        }
    }
    return err_none;
}

int instance_size = record_size<LtraInstance>;
int model_size = record_size<LtraModel>;

} // namespace

// The slots depend on each other through the records: setup chooses the line kind and makes the
// unknowns, the temperature pass derives the constants, the loads stamp from them, and in a
// transient the accept slot adds the history that the next load reads.
DeviceTable ltra_table = {
    .name = "LTRA",
    .description = "Lossy transmission line",
    .card = {.letter = "O",
             .nodes = 4,
             .model = CardModelToken::always,
             .leading_warning = "LossyXmissionLine has no unlabeled number - ignored"},
    .model_words = {"ltra"},
    .element_prefix = "o",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .set_instance_param = ltra_set_instance,
    .set_model_param = ltra_set_model,
    .load = ltra_load,
    .setup = ltra_setup,
    .unsetup = unsetup_nothing,
    .pz_setup = ltra_setup,
    .update_temperature = ltra_temperature,
    .truncation_step = ltra_truncation,
    .ac_load = ltra_ac_load,
    .accept_time_point = ltra_accept,
    .destroy = model_list_free,
    .ask_instance = ltra_ask_instance,
    .ask_model = ltra_ask_model,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<LtraInstance, InstanceHeader>,
    .model_new = record_new<LtraModel, ModelHeader>,
};
