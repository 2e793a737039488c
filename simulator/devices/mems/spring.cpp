// The axial spring between two mechanical terminals: force k1 d + k3 d^3 along a direction given
// by two angles, acting on the translations only. A node on a rigid plate hands the force to the
// plate's reference rows and its moment about the reference point to the plate's turn rows.
#include <array>
#include <cstdio>

#include "simulator/core/formula_setters.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"
#include "simulator/devices/mems/mech_support.h"

namespace {

constexpr int spring_components = 3;
constexpr int spring_dofs = 2 * spring_components;
constexpr int spring_states = 12;

enum SpringGiven : unsigned {
    given_k1 = 0x1,
    given_k3 = 0x2,
    given_phi = 0x4,
    given_theta = 0x8,
};

enum SpringParam : int {
    spring_k = 1,
    spring_k1 = 2,
    spring_k3 = 3,
    spring_phi = 4,
    spring_theta = 5,
    spring_node = 6,
    spring_node_v = 7,
    spring_model_flag = 100,
};

struct SpringModel : ModelHeader {};

struct SpringInstance : InstanceHeader {
    std::array<MechTerminal, 2> terminals; // x, y, z only
    double k1 = 0.0;
    FormulaText k1_text;
    double k3 = 0.0;
    FormulaText k3_text;
    double phi = 0.0; // degrees
    FormulaText phi_text;
    double theta = 0.0; // degrees
    FormulaText theta_text;
    double n[3] = {};
    double k_t = 0.0; // tangent stiffness of the last load
    unsigned given = 0;
    std::array<double*, spring_dofs * spring_dofs> table{};
    // Rows: the turn rows (rows 3..5) of terminal 1, then of terminal 2, on a plate only;
    // columns as in `table`.
    std::array<double*, spring_dofs * spring_dofs> moment_table{};
};

int terminal_count = 2;
const char* terminal_names[] = {"node1", "node2"};

ParamEntry instance_params[] = {
    {"k1", spring_k1, param_real | param_io, "linear stiffness", domain::positive.formulas()},
    {"k3", spring_k3, param_real | param_io, "cubic stiffness", domain::any.formulas()},
    {"phi", spring_phi, param_real | param_io, "azimuth of the axis (degrees)", domain::angle.formulas()},
    {"theta", spring_theta, param_real | param_io, "angle of the axis from z (degrees)", domain::angle.formulas()},
    {"node", spring_node, param_integer | param_vector | param_io, "displacement unknowns x, y, z", domain::terminal_unknowns},
    {"node_v", spring_node_v, param_integer | param_vector | param_io, "velocity unknowns x, y, z", domain::terminal_unknowns},
    {"k", spring_k, param_real | param_ask, "stiffness"},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

ParamEntry model_params[] = {
    {"spring", spring_model_flag, param_flag | param_io, "spring model"},
};
int model_param_count = 1;

int spring_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue* selector) {
    auto& spring = *static_cast<SpringInstance*>(header);
    switch (id) {
    case spring_k1:
        number_or_text_set(value, spring.k1, spring.k1_text, spring.given, given_k1);
        return err_none;
    case spring_k3:
        number_or_text_set(value, spring.k3, spring.k3_text, spring.given, given_k3);
        return err_none;
    case spring_phi:
        number_or_text_set(value, spring.phi, spring.phi_text, spring.given, given_phi);
        return err_none;
    case spring_theta:
        number_or_text_set(value, spring.theta, spring.theta_text, spring.given, given_theta);
        return err_none;
    case spring_node:
    case spring_node_v: {
        int terminal = 0;
        if (!selector_index(selector, &terminal) || terminal < 1 || terminal > 2)
            return err_param_value;
        return terminal_unknowns_set(spring.terminals[static_cast<size_t>(terminal - 1)],
                                     id == spring_node_v, value, spring_components);
    }
    default:
        return err_bad_param;
    }
}

int spring_set_model(int id, ParamValue*, ModelHeader*) {
    return id == spring_model_flag ? err_none : err_bad_param;
}

int spring_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit,
                 int* state_count) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& spring = *static_cast<SpringInstance*>(header);
            if (!(spring.given & given_k3)) spring.k3 = 0.0;
            if (!(spring.given & given_phi)) spring.phi = 0.0;
            if (!(spring.given & given_theta)) spring.theta = 90.0;
            for (int t = 0; t < 2; t++)
                if ((spring.terminals[static_cast<size_t>(t)].bound &
                     (terminal_disp_bound | terminal_vel_bound)) !=
                    (terminal_disp_bound | terminal_vel_bound)) {
                    std::fprintf(stderr, "error: %s: node%d is not connected\n",
                                 spring.name ? spring.name : "", t + 1);
                    return err_param_value;
                }
            if (int error =
                    mech_terminals_setup(matrix, spring.name, circuit, spring.terminals.data(), 2,
                                         spring_components, spring.table.data(), nullptr))
                return error;
            for (int t = 0; t < 2; t++) {
                const MechTerminal& terminal = spring.terminals[static_cast<size_t>(t)];
                if (!terminal.arm) continue;
                for (int i = 0; i < 3; i++)
                    for (int j = 0; j < spring_dofs; j++) {
                        const MechTerminal& column = spring.terminals[static_cast<size_t>(j / 3)];
                        double*& handle =
                            spring.moment_table[static_cast<size_t>((3 * t + i) * spring_dofs + j)];
                        handle = sparse_element_address(matrix, terminal.rows[3 + i],
                                                        column.disp[static_cast<size_t>(j % 3)]);
                        if (!handle) return err_no_memory;
                    }
            }
            spring.state = *state_count;
            *state_count += spring_states;
        }
    return err_none;
}

int spring_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& spring = *static_cast<SpringInstance*>(header);
            bool ok = true;
            for (auto [text, id] :
                 {std::pair{&spring.k1_text, spring_k1}, std::pair{&spring.k3_text, spring_k3},
                  std::pair{&spring.phi_text, spring_phi},
                  std::pair{&spring.theta_text, spring_theta}})
                if (!instance_text_evaluate(*text, &spring, circuit, id)) ok = false;
            if (!ok) return err_instance_params;
            if (!(spring.given & given_k1)) {
                mems_report(severity_error, "%s: \"K1\" is not given", spring.name);
                return err_param_value;
            }
            double sin_phi, cos_phi, sin_theta, cos_theta;
            sin_cos_deg(spring.phi, &sin_phi, &cos_phi);
            sin_cos_deg(spring.theta, &sin_theta, &cos_theta);
            spring.n[0] = sin_theta * cos_phi;
            spring.n[1] = sin_theta * sin_phi;
            spring.n[2] = cos_theta;
        }
    return err_none;
}

// a x f.
void cross(const double a[3], const double f[3], double out[3]) {
    out[0] = a[1] * f[2] - a[2] * f[1];
    out[1] = a[2] * f[0] - a[0] * f[2];
    out[2] = a[0] * f[1] - a[1] * f[0];
}

// S = k_t n nt at (1, 1) and (2, 2), -S at (1, 2) and (2, 1); on a plate the terminal's rows
// of S also go to the plate's turn rows as the moment arm x (S column).
void stiffness_stamp(SpringInstance& spring, int part) {
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            const double s = spring.k_t * spring.n[i] * spring.n[j];
            auto at = [&](int row, int col) -> double& {
                return spring.table[static_cast<size_t>(row * spring_dofs + col)][part];
            };
            at(i, j) += s;
            at(3 + i, 3 + j) += s;
            at(i, 3 + j) -= s;
            at(3 + i, j) -= s;
        }
    for (int t = 0; t < 2; t++) {
        const double* arm = spring.terminals[static_cast<size_t>(t)].arm;
        if (!arm) continue;
        for (int j = 0; j < spring_dofs; j++) {
            // Column j of the terminal's rows of the block: k_t n n_j, signed by the side.
            const double sign = (j / 3 == t) ? 1.0 : -1.0;
            const double column[3] = {sign * spring.k_t * spring.n[0] * spring.n[j % 3],
                                      sign * spring.k_t * spring.n[1] * spring.n[j % 3],
                                      sign * spring.k_t * spring.n[2] * spring.n[j % 3]};
            double moment[3];
            cross(arm, column, moment);
            for (int i = 0; i < 3; i++)
                spring.moment_table[static_cast<size_t>((3 * t + i) * spring_dofs + j)][part] +=
                    moment[i];
        }
    }
}

int spring_load(ModelHeader* models, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    const bool zero_displacement = (mode & mode_dc) && (mode & init_predict);
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& spring = *static_cast<SpringInstance*>(header);
            double delta = 0.0;
            if (!zero_displacement)
                for (int k = 0; k < 3; k++) {
                    const double u1 = circuit->rhs_old[static_cast<size_t>(
                        spring.terminals[0].disp[static_cast<size_t>(k)])];
                    const double u2 = circuit->rhs_old[static_cast<size_t>(
                        spring.terminals[1].disp[static_cast<size_t>(k)])];
                    delta += spring.n[k] * (u2 - u1);
                }
            spring.k_t = spring.k1 + 3.0 * spring.k3 * delta * delta;
            const double force = delta * (spring.k1 + spring.k3 * delta * delta);
            stiffness_stamp(spring, 0);
            const double remainder = force - spring.k_t * delta;
            double* rhs = circuit->rhs.data();
            for (int k = 0; k < 3; k++) {
                rhs[spring.terminals[0].rows[k]] += remainder * spring.n[k];
                rhs[spring.terminals[1].rows[k]] -= remainder * spring.n[k];
            }
            for (int t = 0; t < 2; t++) {
                const MechTerminal& terminal = spring.terminals[static_cast<size_t>(t)];
                if (!terminal.arm) continue;
                const double sign = t == 0 ? 1.0 : -1.0;
                const double f[3] = {sign * remainder * spring.n[0],
                                     sign * remainder * spring.n[1],
                                     sign * remainder * spring.n[2]};
                double moment[3];
                cross(terminal.arm, f, moment);
                for (int i = 0; i < 3; i++)
                    rhs[terminal.rows[3 + i]] += moment[i];
            }
            for (int t = 0; t < 2; t++)
                if (int error =
                        kinematic_rows_load(circuit, spring.terminals[static_cast<size_t>(t)],
                                            spring.state + 6 * t, spring_components, spring.name,
                                            "%s: fail to integrate velocity numerically"))
                    return error;
        }
    return err_none;
}

int spring_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& spring = *static_cast<SpringInstance*>(header);
            stiffness_stamp(spring, 0);
            for (MechTerminal& terminal : spring.terminals)
                kinematic_rows_ac_load(circuit, terminal, spring_components);
        }
    return err_none;
}

int instance_size = record_size<SpringInstance>;
int model_size = record_size<SpringModel>;

} // namespace

DeviceTable spring_table = {
    .name = "Spring",
    .description = "spring",
    .card = {.letter = "_S",
             .nodes = 2,
             .leading_warning = "Spring has no unlabeled number - ignored",
             .binding = MechBinding::axial},
    .model_words = {"spring"},
    .element_prefix = "_s",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = spring_set_instance,
    .set_model_param = spring_set_model,
    .load = spring_load,
    .setup = spring_setup,
    .pz_setup = spring_setup,
    .update_temperature = spring_temperature,
    .ac_load = spring_ac_load,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<SpringInstance, InstanceHeader>,
    .model_new = record_new<SpringModel, ModelHeader>,
};
