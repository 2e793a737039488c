// Gap level 3: the electrostatic gap between two rigid plates facing each other across their
// common local z axis. The capacitance is the permittivity times the integral of dA / (local
// gap) over the rectangular overlap of the plates, the local gap being linear over the overlap
// (small rotations tilt it); the integral of 1 / (linear gap) over the rectangle is taken in
// closed form with its first and second derivatives, so that the loads (v^2 / 2) dC/dq and their
// Jacobian are exact derivatives of the capacitance used, up to the plates' touching.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "simulator/core/device_stop.h"
#include "simulator/core/integration.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/mems/electrostatic_support.h"
#include "simulator/devices/mems/rplate.h"

namespace {

constexpr int gap3_states = 2;
constexpr int dofs = 12;
enum Gap3Param : int {
    gap3_electrode1 = 1,
    gap3_electrode2 = 2,
    gap3_shift = 3,
    gap3_gap = 4,
    gap3_shift_x = 5,
    gap3_shift_y = 6,
    gap3_cap = 200,
    gap3_overlap = 201,
    gap3_v = 202,
    gap3_force_b1 = 312,
    gap3_force_b2 = 313,
    gap3_model_flag = 100,
    gap3_relperm = 101,
    gap3_czero = 102,
};

enum Gap3Given : unsigned {
    given_shift = 0x1,
    given_gap = 0x2,
};

enum Gap3ModelGiven : unsigned {
    given_relperm = 0x1,
    given_czero = 0x2,
};

struct Gap3Model : ModelHeader {
    double permittivity = 0.0;
    FormulaText relperm_text;
    double criterion_zero = 0.0;
    FormulaText criterion_zero_text;
    unsigned flags = 0;
};

struct Gap3Instance : InstanceHeader {
    std::array<RPlateInstance*, 2> plate{};
    std::array<Uid, 2> electrode_name{};
    std::array<int, dofs> pos{};
    std::array<int, dofs> vel{};
    std::array<double, 2> size_x{};
    std::array<double, 2> size_y{};
    TextVector<2> shift;
    double gap = 0.0;
    FormulaText gap_text;
    std::array<double, 3> eulerangle{};
    std::array<double, 2> overlap{};
    std::array<std::array<double, dofs>, 2> overlap_deriv{};
    std::array<int, 2> overlap_edge{};
    double v = 0.0;
    double cap = 0.0;
    std::array<double, dofs> cap_deriv{};
    std::array<double, dofs> force{};
    std::array<std::array<double, 14>, dofs> jacobian{};
    double rot[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<double*, 4> electric{};
    std::array<std::array<double*, dofs>, 2> motion{};
    std::array<std::array<double*, 14>, dofs> rows{};
    unsigned flags = 0;
    bool active = false; // the last load found an overlap
    // Where the step under way heads: the gap at the overlap's nearest corner at the last load
    // and at the last accepted solution (rest before any), and at the first load of the step
    // that moved it over the one accepted (NaN until one did).
    double evaluated_nearest = HUGE_VAL;
    bool has_accepted = false;
    double accepted_nearest = 0.0;
    double first_move = std::nan("");
};

int terminal_count = 2;
const char* terminal_names[] = {"enode1", "enode2"};

ParamEntry instance_params[] = {
    {"electrode1", gap3_electrode1, param_instance | param_set, "first rigid plate"},
    {"electrode2", gap3_electrode2, param_instance | param_set, "second rigid plate"},
    {"gap", gap3_gap, param_real | param_io, "gap", gap_distance},
    {"shift", gap3_shift, param_real | param_vector | param_io, "offset of plate 2 along local x and y", gap_distance.elements(1, 2)},
    {"shift_x", gap3_shift_x, param_real | param_io | param_redundant, "offset along local x", gap_distance},
    {"shift_y", gap3_shift_y, param_real | param_io | param_redundant, "offset along local y", gap_distance},
    {"overlap", gap3_overlap, param_real | param_vector | param_ask, "overlap along local x and y"},
    {"cap", gap3_cap, param_real | param_ask, "capacitance"},
    {"v", gap3_v, param_real | param_ask, "voltage"},
    {"force_b1", gap3_force_b1, param_real | param_vector | param_ask, "load on plate 1"},
    {"force_b1_x", 300, param_real | param_ask | param_redundant, nullptr},
    {"force_b1_y", 301, param_real | param_ask | param_redundant, nullptr},
    {"force_b1_z", 302, param_real | param_ask | param_redundant, nullptr},
    {"force_b1_px", 303, param_real | param_ask | param_redundant, nullptr},
    {"force_b1_py", 304, param_real | param_ask | param_redundant, nullptr},
    {"force_b1_pz", 305, param_real | param_ask | param_redundant, nullptr},
    {"force_b2", gap3_force_b2, param_real | param_vector | param_ask, "load on plate 2"},
    {"force_b2_x", 306, param_real | param_ask | param_redundant, nullptr},
    {"force_b2_y", 307, param_real | param_ask | param_redundant, nullptr},
    {"force_b2_z", 308, param_real | param_ask | param_redundant, nullptr},
    {"force_b2_px", 309, param_real | param_ask | param_redundant, nullptr},
    {"force_b2_py", 310, param_real | param_ask | param_redundant, nullptr},
    {"force_b2_pz", 311, param_real | param_ask | param_redundant, nullptr},
    {"force_b1_lx", 400, param_real | param_ask | param_redundant, nullptr},
    {"force_b1_ly", 401, param_real | param_ask | param_redundant, nullptr},
    {"force_b1_lz", 402, param_real | param_ask | param_redundant, nullptr},
    {"force_b1_lpx", 403, param_real | param_ask | param_redundant, nullptr},
    {"force_b1_lpy", 404, param_real | param_ask | param_redundant, nullptr},
    {"force_b1_lpz", 405, param_real | param_ask | param_redundant, nullptr},
    {"force_b2_lx", 406, param_real | param_ask | param_redundant, nullptr},
    {"force_b2_ly", 407, param_real | param_ask | param_redundant, nullptr},
    {"force_b2_lz", 408, param_real | param_ask | param_redundant, nullptr},
    {"force_b2_lpx", 409, param_real | param_ask | param_redundant, nullptr},
    {"force_b2_lpy", 410, param_real | param_ask | param_redundant, nullptr},
    {"force_b2_lpz", 411, param_real | param_ask | param_redundant, nullptr},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

ParamEntry model_params[] = {
    {"gap", gap3_model_flag, param_flag | param_set, "gap model"},
    {"relperm", gap3_relperm, param_real | param_io, "relative permittivity", domain::relative_permittivity.formulas()},
    {"c_zero", gap3_czero, param_real | param_io | param_redundant, "tilt criterion", domain::of(domain::range(1e-20, 1.0, true)).formulas()},
    {"criterion_zero", gap3_czero, param_real | param_io | param_redundant, "tilt criterion", domain::of(domain::range(1e-20, 1.0, true)).formulas()},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

int gap3_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue* selector) {
    auto& gap = *static_cast<Gap3Instance*>(header);
    int index = -1;
    switch (id) {
    case gap3_electrode1:
    case gap3_electrode2:
        gap.electrode_name[static_cast<size_t>(id - gap3_electrode1)] = value->string;
        return err_none;
    case gap3_gap:
        number_or_text_set(value, gap.gap, gap.gap_text, gap.flags, given_gap);
        return err_none;
    case gap3_shift:
        if (selector_index(selector, &index)) {
            if (int error = text_vector_element_set(gap.shift, value, index)) return error;
        } else {
            text_vector_set(gap.shift, value, VectorFill::keep);
        }
        gap.flags |= given_shift;
        return err_none;
    case gap3_shift_x:
    case gap3_shift_y:
        text_vector_element_set(gap.shift, value, id - gap3_shift_x);
        gap.flags |= given_shift;
        return err_none;
    default:
        return err_bad_param;
    }
}

int gap3_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& model = *static_cast<Gap3Model*>(header);
    switch (id) {
    case gap3_model_flag:
        return err_none;
    case gap3_relperm:
        number_or_text_set(value, model.permittivity, model.relperm_text, model.flags,
                           given_relperm);
        if (!mems_text_value(value)) model.permittivity *= vacuum_permittivity;
        return err_none;
    case gap3_czero:
        number_or_text_set(value, model.criterion_zero, model.criterion_zero_text, model.flags,
                           given_czero);
        return err_none;
    default:
        return err_bad_param;
    }
}

int gap3_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    if (id != gap3_relperm) return err_bad_param;
    return answer_real(value, static_cast<Gap3Model*>(header)->permittivity / vacuum_permittivity);
}

int gap3_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                      ParamValue* selector) {
    auto& gap = *static_cast<Gap3Instance*>(header);
    int index = -1;
    const bool indexed = selector_index(selector, &index);
    // Plate b's force (c 0..2) or moment (3..5) in local axes.
    auto local = [&](int body, int c) {
        const double* f = gap.force.data() + 6 * body + (c < 3 ? 0 : 3);
        const double* r = gap.rot + 3 * (c % 3);
        return r[0] * f[0] + r[1] * f[1] + r[2] * f[2];
    };
    switch (id) {
    case gap3_gap:
        return answer_real(value, gap.gap);
    case gap3_cap:
        return answer_real(value, gap.cap);
    case gap3_v:
        return answer_real(value, std::fabs(gap.v));
    case gap3_overlap:
        if (!indexed || index < 0 || index > 1) return err_param_value;
        return answer_real(value, gap.overlap[static_cast<size_t>(index)]);
    case gap3_force_b1:
    case gap3_force_b2:
        if (!indexed || index < 0 || index > 5) return err_param_value;
        return answer_real(value, gap.force[static_cast<size_t>(6 * (id - gap3_force_b1) + index)]);
    case gap3_relperm:
        return gap3_ask_model(circuit, gap.model, id, value);
    default:
        if (id >= 300 && id < 312) return answer_real(value, gap.force[static_cast<size_t>(id - 300)]);
        if (id >= 400 && id < 412) return answer_real(value, local((id - 400) / 6, (id - 400) % 6));
        return err_bad_param;
    }
}

int plate_find(CircuitRecord* circuit, Uid name, RPlateInstance** plate) {
    int type = device_type_index("RPlate");
    if (type < 0 && element_type_from_name(name, &type)) return err_no_device;
    InstanceHeader* found = nullptr;
    if (!name || instance_find(circuit, &type, &found, name, nullptr, nullptr) || !found)
        return err_no_device;
    *plate = dynamic_cast<RPlateInstance*>(found);
    return *plate ? err_none : err_no_device;
}

int gap3_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit,
               int* state_count) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<Gap3Model*>(header);
        if (!(model.flags & given_relperm)) model.permittivity = vacuum_permittivity;
        if (!(model.flags & given_czero)) model.criterion_zero = 0.001;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap3Instance*>(instance);
            for (int p = 0; p < 2; p++)
                if (plate_find(circuit, gap.electrode_name[static_cast<size_t>(p)],
                               &gap.plate[static_cast<size_t>(p)])) {
                    mems_report(severity_error, "%s: failed to find the electrode", gap.name);
                    return err_instance_params;
                }
            for (int p = 0; p < 2; p++)
                for (int k = 0; k < 6; k++) {
                    gap.pos[static_cast<size_t>(6 * p + k)] =
                        gap.plate[static_cast<size_t>(p)]->ref_disp[static_cast<size_t>(k)];
                    gap.vel[static_cast<size_t>(6 * p + k)] =
                        gap.plate[static_cast<size_t>(p)]->ref_vel[static_cast<size_t>(k)];
                }
            ElementReserver element(matrix);
            const int e[2] = {gap.terminal[0], gap.terminal[1]};
            gap.electric = {element(e[0], e[0]), element(e[1], e[1]), element(e[0], e[1]),
                            element(e[1], e[0])};
            for (int k = 0; k < dofs; k++)
                for (int c = 0; c < 2; c++)
                    gap.motion[static_cast<size_t>(c)][static_cast<size_t>(k)] =
                        element(e[c], gap.vel[static_cast<size_t>(k)]);
            for (int i = 0; i < dofs; i++) {
                auto& row = gap.rows[static_cast<size_t>(i)];
                for (int j = 0; j < dofs; j++)
                    row[static_cast<size_t>(j)] =
                        element(gap.pos[static_cast<size_t>(i)], gap.pos[static_cast<size_t>(j)]);
                row[12] = element(gap.pos[static_cast<size_t>(i)], e[0]);
                row[13] = element(gap.pos[static_cast<size_t>(i)], e[1]);
            }
            if (element.failed()) return err_no_memory;
            gap.has_accepted = false;
            gap.first_move = std::nan("");
            gap.state = *state_count;
            *state_count += gap3_states;
        }
    }
    return err_none;
}

int gap3_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<Gap3Model*>(header);
        const bool relperm_ok = model_text_evaluate(model.relperm_text, &model, circuit,
                                                    gap3_relperm);
        const bool czero_ok =
            model_text_evaluate(model.criterion_zero_text, &model, circuit, gap3_czero);
        if (!relperm_ok || !czero_ok) return err_model_params;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap3Instance*>(instance);
            const bool gap_ok = instance_text_evaluate(gap.gap_text, &gap, circuit, gap3_gap);
            const bool shift_ok = instance_vector_evaluate(gap.shift, &gap, circuit, gap3_shift);
            if (!gap_ok || !shift_ok) return err_instance_params;
            bool checked = true;
            if (!(gap.flags & given_gap)) {
                mems_report(severity_error, "%s: \"GAP\" is not given", gap.name);
                checked = false;
            } else if (std::fabs(gap.gap) <= 1e-20) {
                mems_report(severity_error, "%s: \"GAP\" must be nonzero", gap.name);
                checked = false;
            }
            if (!(gap.flags & given_shift)) {
                mems_report(severity_error, "%s: \"SHIFT\" is not given", gap.name);
                checked = false;
            }
            if (!checked) return err_param_value;
            for (int p = 0; p < 2; p++) {
                const RPlateInstance& plate = *gap.plate[static_cast<size_t>(p)];
                const bool round = plate.shape != plate_rectangular;
                const double x = round ? 2.0 * plate.dims[0] : plate.dims[0];
                const double y = round ? 2.0 * plate.dims[0] : plate.dims[1];
                gap.size_x[static_cast<size_t>(p)] = x;
                gap.size_y[static_cast<size_t>(p)] = y;
            }
            if (gap.plate[0]->euler.value != gap.plate[1]->euler.value) {
                mems_report(severity_error,
                            "%s: Euler angle of two electrodes (rigid plates) must be the same",
                            gap.name);
                return err_instance_params;
            }
            gap.eulerangle = gap.plate[0]->euler.value;
            euler_rotation_deg(gap.eulerangle.data(), nullptr, gap.rot);
        }
    }
    return err_none;
}

// A value with its gradient and Hessian in three variables (s, a, b of the tilted gap).
struct Jet {
    double v = 0.0;
    double g[3] = {};
    double h[3][3] = {};
};

Jet jet_constant(double value) {
    Jet x;
    x.v = value;
    return x;
}

Jet jet_variable(double value, int index) {
    Jet x;
    x.v = value;
    x.g[index] = 1.0;
    return x;
}

Jet operator+(const Jet& x, const Jet& y) {
    Jet r;
    r.v = x.v + y.v;
    for (int i = 0; i < 3; i++) {
        r.g[i] = x.g[i] + y.g[i];
        for (int j = 0; j < 3; j++)
            r.h[i][j] = x.h[i][j] + y.h[i][j];
    }
    return r;
}

Jet operator*(double c, const Jet& x) {
    Jet r;
    r.v = c * x.v;
    for (int i = 0; i < 3; i++) {
        r.g[i] = c * x.g[i];
        for (int j = 0; j < 3; j++)
            r.h[i][j] = c * x.h[i][j];
    }
    return r;
}

Jet operator-(const Jet& x, const Jet& y) {
    return x + (-1.0) * y;
}

Jet operator+(double c, const Jet& x) {
    Jet r = x;
    r.v += c;
    return r;
}

Jet operator-(double c, const Jet& x) {
    return c + (-1.0) * x;
}

Jet operator*(const Jet& x, const Jet& y) {
    Jet r;
    r.v = x.v * y.v;
    for (int i = 0; i < 3; i++) {
        r.g[i] = x.v * y.g[i] + y.v * x.g[i];
        for (int j = 0; j < 3; j++)
            r.h[i][j] = x.v * y.h[i][j] + y.v * x.h[i][j] + x.g[i] * y.g[j] + y.g[i] * x.g[j];
    }
    return r;
}

// f(x) from f, f' and f'' at x.
Jet chain(const Jet& x, double f, double f1, double f2) {
    Jet r;
    r.v = f;
    for (int i = 0; i < 3; i++) {
        r.g[i] = f1 * x.g[i];
        for (int j = 0; j < 3; j++)
            r.h[i][j] = f1 * x.h[i][j] + f2 * x.g[i] * x.g[j];
    }
    return r;
}

Jet operator/(const Jet& x, const Jet& y) {
    const double u = 1.0 / y.v;
    return x * chain(y, u, -u * u, 2.0 * u * u * u);
}

// psi(x) = atanh(x) / x on (-1, 1), by its series near 0 where the quotient would cancel.
Jet psi(const Jet& x) {
    const double t = x.v;
    double f = 0.0, f1 = 0.0, f2 = 0.0;
    if (std::fabs(t) < 0.3) {
        // The sum of t^(2k) / (2k + 1) and its two derivatives.
        f = 1.0;
        double power = 1.0; // t^(2k - 2)
        for (int k = 1; k < 18; k++) {
            const double c = 1.0 / (2 * k + 1);
            f += c * power * t * t;
            f1 += 2 * k * c * power * t;
            f2 += 2 * k * (2 * k - 1) * c * power;
            power *= t * t;
        }
    } else {
        const double q = 1.0 / (1.0 - t * t);
        f = std::atanh(t) / t;
        f1 = (q - f) / t;
        f2 = 2.0 * q * q - 2.0 * f1 / t;
    }
    return chain(x, f, f1, f2);
}

// T(alpha, beta), the integral of 1 / (1 + alpha xi + beta eta) over the square [-1, 1]^2,
// for |alpha| + |beta| < 1. Near 0 by its series (every odd moment vanishes); otherwise from the
// antiderivative u ln u, grouped so that only the larger tilt divides.
Jet unit_tilted_integral(Jet alpha, Jet beta) {
    if (std::fabs(alpha.v) > std::fabs(beta.v)) std::swap(alpha, beta);
    if (std::fabs(beta.v) < 0.05) {
        const Jet a2 = alpha * alpha, b2 = beta * beta;
        Jet sum;
        Jet a_power = jet_constant(1.0); // alpha^(2j)
        for (int j = 0; j <= 10; j++) {
            Jet b_power = jet_constant(1.0); // beta^(2i)
            double binomial = 1.0;           // (2(i + j))! / ((2j)! (2i)!)
            for (int i = 0; i + j <= 10; i++) {
                const int n = 2 * (i + j);
                if (i > 0) binomial *= double(n) * (n - 1) / ((2 * i) * (2 * i - 1));
                sum = sum + (binomial / ((2 * j + 1) * (2 * i + 1))) * (a_power * b_power);
                b_power = b_power * b2;
            }
            a_power = a_power * a2;
        }
        return 4.0 * sum;
    }
    const Jet one_plus_a = 1.0 + alpha, one_minus_a = 1.0 - alpha;
    const Jet one_plus_b = 1.0 + beta, one_minus_b = 1.0 - beta;
    return 2.0 * ((psi(alpha / one_plus_b) - psi(alpha / one_minus_b)) / beta) +
           2.0 * (psi(beta / one_minus_a) / one_minus_a) +
           2.0 * (psi(beta / one_plus_a) / one_plus_a);
}

// S(s, a, b), the integral of 1 / (s + a xi + b eta) over [-1, 1]^2 for s > |a| + |b|, with its
// derivatives in (s, a, b).
void tilted_gap_integral(double s, double a, double b, double* S, double dS[3], double d2S[3][3]) {
    const Jet js = jet_variable(s, 0), ja = jet_variable(a, 1), jb = jet_variable(b, 2);
    const Jet result = unit_tilted_integral(ja / js, jb / js) / js;
    *S = result.v;
    for (int i = 0; i < 3; i++) {
        dS[i] = result.g[i];
        for (int j = 0; j < 3; j++)
            d2S[i][j] = result.h[i][j];
    }
}

// A quantity of the overlap integral with its gradient and (constant) Hessian in the twelve
// local unknowns (plate 1: t x, y, z, r x, y, z; plate 2 the same).
struct Quadratic {
    double value = 0.0;
    double g[dofs] = {};
    double H[dofs][dofs] = {};
};

// The overlap of [0, L1] with [m, m + L2] along one local axis: its ends a, b in plate 1's
// coordinate and their derivatives in m.
struct Interval {
    double a = 0.0, b = 0.0, da = 0.0, db = 0.0;
    int edge = 0;
    double length() const { return b - a; }
};

Interval overlap_interval(double m, double L1, double L2) {
    Interval out;
    if (m < -L2 || m >= L1) {
        out.edge = m < -L2 ? 0 : 1;
        return out;
    }
    // Edges within a hundred-thousandth of the smaller extent coincide: equal plates face each
    // other without the cusp of |m| at m = 0, which would flip the lateral force every iteration.
    const double tol = 1e-5 * std::min(L1, L2);
    if (std::fabs(m) <= tol) {
        out.a = 0.0;
    } else if (m > 0.0) {
        out.a = m;
        out.da = 1.0;
    }
    if (std::fabs(m + L2 - L1) <= tol) {
        out.b = L1;
    } else if (m + L2 < L1) {
        out.b = m + L2;
        out.db = 1.0;
    } else {
        out.b = L1;
    }
    if (out.b < out.a) out.b = out.a;
    out.edge = m < L1 - L2 ? 0 : 1;
    return out;
}

// C / eps of the overlap rectangle and its derivatives, and the gap at its nearest corner into
// `nearest`; false when the gap closes somewhere.
bool overlap_integral(Gap3Instance& gap, const double q[dofs], const Interval axis[2],
                      const double m[2], Quadratic* C, double* nearest) {
    enum { t1x = 0, t1y, t1z, r1x, r1y, r1z, t2x, t2y, t2z, r2x, r2y, r2z };
    const int t_index[2][2] = {{t1x, t2x}, {t1y, t2y}};
    // Centre x̄ and half width h of each axis: linear in the plates' relative translation.
    Quadratic centre[2], half[2];
    for (int i = 0; i < 2; i++) {
        const Interval& I = axis[i];
        centre[i].value = (I.a + I.b) / 2.0;
        half[i].value = (I.b - I.a) / 2.0;
        const double dc = (I.da + I.db) / 2.0, dh = (I.db - I.da) / 2.0;
        centre[i].g[t_index[i][1]] = dc;
        centre[i].g[t_index[i][0]] = -dc;
        half[i].g[t_index[i][1]] = dh;
        half[i].g[t_index[i][0]] = -dh;
    }
    const double sizes[2][2] = {{gap.size_x[0], gap.size_x[1]}, {gap.size_y[0], gap.size_y[1]}};
    // The signed gap at the overlap centre: gap + z2 - z1 with z = t_z + r_x dy - r_y dx about
    // each plate's centre (plate 2's centre at m + L2 / 2 in plate 1's coordinate).
    Quadratic s;
    s.value = gap.gap + q[t2z] - q[t1z];
    s.g[t2z] = 1.0;
    s.g[t1z] = -1.0;
    struct Term {
        int rotation;
        int axis;   // 0 x, 1 y: the offset's axis
        double sign; // of r * offset in z
        int plate;
    };
    const Term terms[4] = {{r2x, 1, 1.0, 1}, {r2y, 0, -1.0, 1}, {r1x, 1, -1.0, 0}, {r1y, 0, 1.0, 0}};
    for (const Term& term : terms) {
        // offset = centre - plate centre; plate 2's centre moves with m.
        const int a = term.axis;
        const double plate_centre =
            term.plate == 0 ? sizes[a][0] / 2.0 : m[a] + sizes[a][1] / 2.0;
        double offset_g[dofs];
        for (int k = 0; k < dofs; k++)
            offset_g[k] = centre[a].g[k];
        if (term.plate == 1) {
            offset_g[t_index[a][1]] -= 1.0;
            offset_g[t_index[a][0]] += 1.0;
        }
        const double offset = centre[a].value - plate_centre;
        const double r = q[term.rotation];
        s.value += term.sign * r * offset;
        s.g[term.rotation] += term.sign * offset;
        for (int k = 0; k < dofs; k++) {
            s.g[k] += term.sign * r * offset_g[k];
            s.H[term.rotation][k] += term.sign * offset_g[k];
            s.H[k][term.rotation] += term.sign * offset_g[k];
        }
    }
    // Tilt across each axis over its half width: a = kx hx, b = ky hy.
    Quadratic tilt[2];
    const int kx_plus = r1y, kx_minus = r2y, ky_plus = r2x, ky_minus = r1x;
    const double k_value[2] = {q[kx_plus] - q[kx_minus], q[ky_plus] - q[ky_minus]};
    const int plus[2] = {kx_plus, ky_plus}, minus[2] = {kx_minus, ky_minus};
    for (int i = 0; i < 2; i++) {
        tilt[i].value = k_value[i] * half[i].value;
        for (int k = 0; k < dofs; k++)
            tilt[i].g[k] = k_value[i] * half[i].g[k];
        tilt[i].g[plus[i]] += half[i].value;
        tilt[i].g[minus[i]] -= half[i].value;
        for (int k = 0; k < dofs; k++) {
            tilt[i].H[plus[i]][k] += half[i].g[k];
            tilt[i].H[k][plus[i]] += half[i].g[k];
            tilt[i].H[minus[i]][k] -= half[i].g[k];
            tilt[i].H[k][minus[i]] -= half[i].g[k];
        }
    }
    // I = hx hy S(s, a, b), S the integral of 1 / |s + a xi + b eta| over [-1, 1]^2: with the
    // separation's sign sigma, S = S+(sigma s, sigma a, sigma b), dS = sigma dS+, d2S = d2S+.
    const double sign = gap.gap < 0.0 ? -1.0 : 1.0;
    // The gap at the overlap's nearest corner; touching plates have no finite capacitance.
    *nearest = sign * s.value - std::fabs(tilt[0].value) - std::fabs(tilt[1].value);
    if (*nearest <= 1e-20) return false;
    double S = 0.0, dS[3] = {}, d2S[3][3] = {};
    tilted_gap_integral(sign * s.value, sign * tilt[0].value, sign * tilt[1].value, &S, dS, d2S);
    for (double& d : dS)
        d *= sign;
    const Quadratic* z[5] = {&s, &tilt[0], &tilt[1], &half[0], &half[1]};
    const double hx = half[0].value, hy = half[1].value;
    // Derivatives of I in the five intermediates.
    double dI[5] = {hx * hy * dS[0], hx * hy * dS[1], hx * hy * dS[2], hy * S, hx * S};
    double d2I[5][5] = {};
    for (int p = 0; p < 3; p++) {
        for (int r = 0; r < 3; r++)
            d2I[p][r] = hx * hy * d2S[p][r];
        d2I[p][3] = d2I[3][p] = hy * dS[p];
        d2I[p][4] = d2I[4][p] = hx * dS[p];
    }
    d2I[3][4] = d2I[4][3] = S;
    C->value = hx * hy * S;
    for (int k = 0; k < dofs; k++) {
        C->g[k] = 0.0;
        for (int p = 0; p < 5; p++)
            C->g[k] += dI[p] * z[p]->g[k];
    }
    for (int k = 0; k < dofs; k++)
        for (int l = 0; l < dofs; l++) {
            double h = 0.0;
            for (int p = 0; p < 5; p++) {
                h += dI[p] * z[p]->H[k][l];
                for (int r = 0; r < 5; r++)
                    h += d2I[p][r] * z[p]->g[k] * z[r]->g[l];
            }
            C->H[k][l] = h;
        }
    return true;
}

// Local 12-vector of a global one: each triple turned by R.
void to_local(const double R[9], const double* global, double* local) {
    for (int b = 0; b < 4; b++)
        for (int i = 0; i < 3; i++)
            local[3 * b + i] = R[3 * i] * global[3 * b] + R[3 * i + 1] * global[3 * b + 1] +
                               R[3 * i + 2] * global[3 * b + 2];
}

// The loads, capacitance and Jacobian at the present solution, and the gap at the overlap's
// nearest corner into `nearest` (infinite without overlap); false when the plates touch
// somewhere over their overlap.
bool gap3_evaluate(Gap3Instance& gap, const Gap3Model& model, const double x[dofs],
                   double* nearest) {
    double q[dofs];
    to_local(gap.rot, x, q);
    double m[2];
    Interval axis[2];
    for (int i = 0; i < 2; i++) {
        m[i] = gap.shift.value[static_cast<size_t>(i)] + q[6 + i] - q[i];
        const double L1 = i == 0 ? gap.size_x[0] : gap.size_y[0];
        const double L2 = i == 0 ? gap.size_x[1] : gap.size_y[1];
        axis[i] = overlap_interval(m[i], L1, L2);
        gap.overlap[static_cast<size_t>(i)] = axis[i].length();
        gap.overlap_edge[static_cast<size_t>(i)] = axis[i].edge;
        auto& row = gap.overlap_deriv[static_cast<size_t>(i)];
        row.fill(0.0);
        row[static_cast<size_t>(i)] = -(axis[i].db - axis[i].da);
        row[static_cast<size_t>(6 + i)] = axis[i].db - axis[i].da;
    }
    gap.active = std::fabs(gap.overlap[0]) > 1e-20 && std::fabs(gap.overlap[1]) > 1e-20;
    *nearest = HUGE_VAL;
    if (!gap.active) {
        // Side by side: no capacitance and no load.
        gap.cap = 0.0;
        gap.cap_deriv.fill(0.0);
        gap.force.fill(0.0);
        return true;
    }
    Quadratic C;
    if (!overlap_integral(gap, q, axis, m, &C, nearest)) return false;
    const double eps = model.permittivity;
    // Back to global unknowns: g_global = Tt g_local, H_global = Tt H T.
    double g[dofs], H[dofs][dofs];
    for (int b = 0; b < 4; b++)
        for (int j = 0; j < 3; j++) {
            double sum = 0.0;
            for (int i = 0; i < 3; i++)
                sum += gap.rot[3 * i + j] * C.g[3 * b + i];
            g[3 * b + j] = eps * sum;
        }
    for (int k = 0; k < dofs; k++)
        for (int l = 0; l < dofs; l++) {
            double sum = 0.0;
            const int bk = k / 3, bl = l / 3, jk = k % 3, jl = l % 3;
            for (int i = 0; i < 3; i++)
                for (int j = 0; j < 3; j++)
                    sum += gap.rot[3 * i + jk] * C.H[3 * bk + i][3 * bl + j] * gap.rot[3 * j + jl];
            H[k][l] = eps * sum;
        }
    gap.cap = eps * C.value;
    const double v = gap.v;
    for (int k = 0; k < dofs; k++) {
        gap.cap_deriv[static_cast<size_t>(k)] = g[k];
        gap.force[static_cast<size_t>(k)] = v * v / 2.0 * g[k];
        auto& row = gap.jacobian[static_cast<size_t>(k)];
        for (int l = 0; l < dofs; l++)
            row[static_cast<size_t>(l)] = v * v / 2.0 * H[k][l];
        row[12] = v * g[k];
        row[13] = -v * g[k];
    }
    return true;
}

void stamp_jacobian(Gap3Instance& gap, int part) {
    for (int i = 0; i < dofs; i++)
        for (int j = 0; j < 14; j++)
            gap.rows[static_cast<size_t>(i)][static_cast<size_t>(j)][part] -=
                gap.jacobian[static_cast<size_t>(i)][static_cast<size_t>(j)];
}

// The nearest gap against the one at the last accepted solution, on the step's first move away
// from it: below 1 the step closes the gap, and the less it leaves the faster.
void first_move_note(Gap3Instance& gap, double nearest) {
    if (!std::isnan(gap.first_move)) return;
    const double reference = gap.has_accepted ? gap.accepted_nearest : std::fabs(gap.gap);
    if (!std::isfinite(reference) || std::fabs(nearest - reference) <= 1e-9 * reference) return;
    gap.first_move = std::max(nearest, 0.0) / reference;
}

double voltage_of(const CircuitRecord* circuit, const Gap3Instance& gap) {
    return circuit->rhs_old[static_cast<size_t>(gap.terminal[0])] -
           circuit->rhs_old[static_cast<size_t>(gap.terminal[1])];
}

// Plates that touch end the analysis. Which gap closes is the one the step closes fastest from
// the last accepted solution, of all the level-3 gaps: an iterate past that solution's pull-in
// swings the structure about, and may well touch first with another gap (the other side of a
// torsion mirror, say). An operating point has no accepted solution, and past pull-in its first
// step from rest may run against the pull: there a gap without voltage, which pulls on nothing,
// is not taken for the one that closes while one with a voltage is there. Without a move to
// judge by, the touching gap is the one. The voltage named is that gap's at the step.
int touch_stop(ModelHeader* models, CircuitRecord* circuit, Gap3Instance& touching) {
    bool accepted = false;
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* instance = header->instances; instance; instance = instance->next)
            accepted = accepted || static_cast<Gap3Instance*>(instance)->has_accepted;
    Gap3Instance *closing = nullptr, *pulled = nullptr;
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* instance = header->instances; instance; instance = instance->next) {
            auto* gap = static_cast<Gap3Instance*>(instance);
            if (std::isnan(gap->first_move)) continue;
            if (!closing || gap->first_move < closing->first_move) closing = gap;
            if (voltage_of(circuit, *gap) != 0.0 &&
                (!pulled || gap->first_move < pulled->first_move))
                pulled = gap;
        }
    if (!accepted && pulled) closing = pulled;
    if (!closing) closing = &touching;
    const double v = voltage_of(circuit, *closing);
    const char* name = closing->name ? closing->name : "";
    return device_stop(
        circuit, closing, "contact",
        printf_text("error: %s: failed to calculate electrostatic force: the "
                    "electrodes touch at V = %g (pull-in or contact)\n",
                    name, v),
        printf_text("%s: the electrodes touch at V = %g (pull-in or contact)", name, v), err_load);
}

int gap3_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<Gap3Model*>(header);
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap3Instance*>(instance);
            double x[14];
            for (int k = 0; k < dofs; k++)
                x[k] = circuit->rhs_old[static_cast<size_t>(gap.pos[static_cast<size_t>(k)])];
            x[12] = circuit->rhs_old[static_cast<size_t>(gap.terminal[0])];
            x[13] = circuit->rhs_old[static_cast<size_t>(gap.terminal[1])];
            gap.v = x[12] - x[13];
            double nearest = 0.0;
            const bool open = gap3_evaluate(gap, model, x, &nearest);
            first_move_note(gap, open ? nearest : 0.0);
            if (!open) return touch_stop(models, circuit, gap);
            gap.evaluated_nearest = nearest;
            if (!gap.active) continue;
            stamp_jacobian(gap, 0);
            double* rhs = circuit->rhs.data();
            for (int i = 0; i < dofs; i++) {
                double sum = gap.force[static_cast<size_t>(i)];
                for (int j = 0; j < 14; j++)
                    sum -= gap.jacobian[static_cast<size_t>(i)][static_cast<size_t>(j)] * x[j];
                rhs[gap.pos[static_cast<size_t>(i)]] += sum;
            }
            const int mode = circuit->mode;
            const int s = gap.state;
            if (mode & mode_tran) {
                double* now = circuit->states[0].data();
                now[s] = gap.cap * gap.v;
                if (mode & init_tran) circuit->states[1][static_cast<size_t>(s)] = now[s];
                double geq = 0.0, ceq = 0.0;
                if (int error = integrate_state(circuit, &geq, &ceq, gap.cap, s)) {
                    std::fprintf(stderr, "error: %s: failed to load capacitance matrix\n",
                                 gap.name ? gap.name : "");
                    return error;
                }
                if (mode & init_tran) circuit->states[1][static_cast<size_t>(s + 1)] = now[s + 1];
                *gap.electric[0] += geq;
                *gap.electric[1] += geq;
                *gap.electric[2] -= geq;
                *gap.electric[3] -= geq;
                rhs[gap.terminal[0]] -= ceq;
                rhs[gap.terminal[1]] += ceq;
                for (int k = 0; k < dofs; k++) {
                    const double c = gap.v * gap.cap_deriv[static_cast<size_t>(k)];
                    *gap.motion[0][static_cast<size_t>(k)] += c;
                    *gap.motion[1][static_cast<size_t>(k)] -= c;
                }
            } else if (mode & mode_tranop) {
                circuit->states[0][static_cast<size_t>(s)] = gap.cap * gap.v;
            }
        }
    }
    return err_none;
}

// Each converged solution is where the next step starts from.
int gap3_convergence_test(ModelHeader* models, CircuitRecord*) {
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* instance = header->instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap3Instance*>(instance);
            gap.accepted_nearest = gap.evaluated_nearest;
            gap.has_accepted = true;
            gap.first_move = std::nan("");
        }
    return err_none;
}

int gap3_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    const double omega = circuit->omega;
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* instance = header->instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap3Instance*>(instance);
            if (!gap.active) continue;
            stamp_jacobian(gap, 0);
            const double y = omega * gap.cap;
            gap.electric[0][1] += y;
            gap.electric[1][1] += y;
            gap.electric[2][1] -= y;
            gap.electric[3][1] -= y;
            for (int k = 0; k < dofs; k++) {
                const double c = gap.v * gap.cap_deriv[static_cast<size_t>(k)];
                gap.motion[0][static_cast<size_t>(k)][0] += c;
                gap.motion[1][static_cast<size_t>(k)][0] -= c;
            }
        }
    return err_none;
}

int instance_size = record_size<Gap3Instance>;
int model_size = record_size<Gap3Model>;

} // namespace

DeviceTable gap3_table = {
    .name = "Gap3",
    .description = "Gap3",
    .model_words = {"gap"},
    .model_level = 3,
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = gap3_set_instance,
    .set_model_param = gap3_set_model,
    .load = gap3_load,
    .setup = gap3_setup,
    .pz_setup = gap3_setup,
    .update_temperature = gap3_temperature,
    .ac_load = gap3_ac_load,
    .ask_instance = gap3_ask_instance,
    .ask_model = gap3_ask_model,
    .convergence_test = gap3_convergence_test,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<Gap3Instance, InstanceHeader>,
    .model_new = record_new<Gap3Model, ModelHeader>,
};
