// The MEMS switch: a parallel-plate electrostatic actuator between two electrical nodes and two
// mechanical nodes, the gap along the switch's local y axis. The voltage pulls the nodes
// together with the parallel-plate force (no current is drawn); the device carries the inertia
// of both plates in transient analysis and the velocity rows of nodes that no rigid plate owns,
// and stops the analysis where the plates snap together: in a DC analysis once the gap closes
// below two thirds of its initial value (no balance exists beyond), in a transient once the
// plates touch (a plate in motion may swing past two thirds and come back).
#include <cmath>
#include <cstdio>

#include "simulator/core/device_stop.h"
#include "simulator/core/param_domain.h"
#include "simulator/devices/mems/electrostatic_support.h"

namespace {

// Models two parallel plates whose electrostatic pull depends on voltage and gap, linearised anew
// at each load. The setters fill instance and model, setup reserves matrix entries and state
// slots, and the temperature pass applies defaults, checks the sizes and builds the rotation; the
// load uses all of these, so that order must hold. In the load the last iterate gives voltages and
// displacements, these give the gap, and the gap gives the force and its slopes. msw_kinematics
// then adds the velocity rows and the inertia. The gap and capacitance figures left in the
// instance answer later queries.
constexpr double default_density = 2330.0;
// Terminal k's displacement run starts at offset 4 + 9k and its velocity run one slot later, so
// each terminal takes nine slots after the first four: 4 + 2 * 9 = 22. A change to the offsets in
// msw_kinematics must be matched here.
constexpr int msw_states = 22;

enum MswModelGiven : unsigned {
    given_density = 0x1,
    given_viscos = 0x2,
    given_relperm = 0x4,
};

// These bits reuse the values of the model's bits; the two sets do not clash because each record
// has its own flags word.
enum MswGiven : unsigned {
    given_t = 0x1,
    given_w = 0x2,
    given_l = 0x4,
    given_gap = 0x8,
};

enum MswParam : int {
    msw_t = 1,
    msw_w = 2,
    msw_l = 3,
    msw_gap = 4,
    msw_euler = 5,
    msw_node = 6,
    msw_node_v = 7,
    msw_cap = 200,
    msw_capdg = 201,
    msw_capdgdg = 202,
    msw_model_flag = 100,
    msw_density = 101,
    msw_viscos = 102,
    msw_relperm = 103,
};

// Keeps the permittivity as an absolute value, already multiplied by the vacuum constant, so the
// load applies no further factor.
struct MswModel : ModelHeader {
    double density = 0.0;
    double viscos = 0.0;
    double permittivity = 0.0;
    unsigned flags = 0;
};

// The 6 by 6 handle tables are stored by rows: row i, column j sits at i * 6 + j, with plate 1 at
// indices 0 to 2 and plate 2 at 3 to 5. The handles point into the matrix, so setup must have
// filled them before a load writes through them.
struct MswInstance : InstanceHeader {
    std::array<MechTerminal, 2> terminals; // disp = "node", vel = "node_v", rows = mech
    std::array<double, 2> t{};
    double w = 0.0;
    double l = 0.0;
    double gap = 0.0;
    // Recomputed at each load from the displacements, while gap keeps the separation at rest that
    // the pull-in test compares against.
    double gap_now = 0.0;
    std::array<double, 3> euler{};
    double v = 0.0;
    double cap = 0.0;
    double capdg = 0.0;
    double capdgdg = 0.0;
    // Each row is one local axis in global components, so R + 3 is the local y axis. It stays the
    // identity until the temperature pass fills it from the Euler angles.
    double R[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    unsigned flags = 0;
    std::array<double*, 36> disp_table{};           // (mechK[i], nodeK'[j])
    std::array<double*, 36> vel_table{};            // (mechK[i], node_vK'[j]); inertia only
    std::array<std::array<double*, 6>, 2> force_v{}; // [enode][K*3+i]: (mechK[i], enode)
    std::array<std::array<double*, 6>, 2> sense{};   // [enode][K*3+i]: (enode, nodeK[i]), unused
    std::array<double*, 4> electric{};               // reserved, unused
};

int terminal_count = 4;
const char* terminal_names[] = {"node1", "node2", "enode1", "enode2"};

ParamEntry instance_params[] = {
    {"t", msw_t, param_real | param_vector | param_io, nullptr, domain::size.elements(1, 2)},
    {"w", msw_w, param_real | param_io, nullptr, domain::size},
    {"l", msw_l, param_real | param_io, nullptr, domain::size},
    {"gap", msw_gap, param_real | param_io, nullptr, domain::size},
    {"eulerangle", msw_euler, param_real | param_vector | param_io, nullptr, domain::angle.elements(3, 3)},
    {"node", msw_node, param_integer | param_vector | param_io, nullptr, domain::terminal_unknowns},
    {"node_v", msw_node_v, param_integer | param_vector | param_io, nullptr, domain::terminal_unknowns},
    {"cap", msw_cap, param_real | param_ask, nullptr},
    {"capdg", msw_capdg, param_real | param_ask, nullptr},
    {"capdgdg", msw_capdgdg, param_real | param_ask, nullptr},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

ParamEntry model_params[] = {
    {"msw", msw_model_flag, param_flag | param_set, nullptr},
    {"density", msw_density, param_real | param_set, nullptr, domain::of(domain::range(0.0, 1e5, true))},
    {"viscos", msw_viscos, param_real | param_set, nullptr, domain::non_negative},
    {"relperm", msw_relperm, param_real | param_set, nullptr, domain::relative_permittivity},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

// Stores one parameter, either whole or, for the vectors, one element picked by the selector. The
// index bases differ: t and the nodes count from 1, the Euler angles from 0. An index out of range
// is refused before anything is written.
int msw_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue* selector) {
    auto& msw = *static_cast<MswInstance*>(header);
    int index = -1;
    const bool indexed = selector_index(selector, &index);
    switch (id) {
    case msw_t: {
        if (indexed) {
            if (index < 1 || index > 2) return err_param_value;
            msw.t[static_cast<size_t>(index - 1)] = value_number_at(value, 0);
            return err_none;
        }
        const int count = value_count(value);
        msw.t[0] = value_number_at(value, 0);
        // Reading the last element lets one number serve both plates: with a count of 1 both reads
        // hit element 0, while {2e-6, 3e-6} gives plate 1 the first and plate 2 the second.
        msw.t[1] = value_number_at(value, count - 1);
        msw.flags |= given_t;
        return err_none;
    }
    case msw_w:
        msw.w = value_number_at(value, 0);
        msw.flags |= given_w;
        return err_none;
    case msw_l:
        msw.l = value_number_at(value, 0);
        msw.flags |= given_l;
        return err_none;
    case msw_gap:
        msw.gap = value_number_at(value, 0);
        msw.flags |= given_gap;
        return err_none;
    case msw_euler: {
        if (indexed) {
            if (index < 0 || index > 2) return err_param_value;
            msw.euler[static_cast<size_t>(index)] = value_number_at(value, 0);
            return err_none;
        }
        // The loop has no bound of its own against the three-element array; it relies on the
        // parameter table, whose domain admits exactly three angles.
        for (int i = 0; i < value_count(value); i++)
            msw.euler[static_cast<size_t>(i)] = value_number_at(value, i);
        return err_none;
    }
    // A write without an index is refused, because the unknown numbers belong to one terminal and
    // the index says which. The id then tells displacement numbers from velocity numbers.
    case msw_node:
    case msw_node_v:
        if (!indexed || index < 1 || index > 2) return err_param_value;
        return terminal_unknowns_set(msw.terminals[static_cast<size_t>(index - 1)],
                                     id == msw_node_v, value);
    default:
        return err_bad_param;
    }
}

int msw_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& model = *static_cast<MswModel*>(header);
    switch (id) {
    case msw_model_flag:
        return err_none;
    case msw_density:
        model.density = value_number_at(value, 0);
        model.flags |= given_density;
        return err_none;
    case msw_viscos:
        model.viscos = value_number_at(value, 0);
        model.flags |= given_viscos;
        return err_none;
    case msw_relperm:
        // The relative value becomes absolute here, so a relperm of 3.9 is stored as 3.9 times the
        // vacuum constant.
        model.permittivity = value_number_at(value, 0) * vacuum_permittivity;
        model.flags |= given_relperm;
        return err_none;
    default:
        return err_bad_param;
    }
}

// Answers from what the last load left in the instance. Asking for the gap therefore gives the
// present separation, not the value that was set under the same id.
int msw_ask_instance(CircuitRecord*, InstanceHeader* header, int id, ParamValue* value,
                     ParamValue*) {
    auto& msw = *static_cast<MswInstance*>(header);
    switch (id) {
    case msw_gap:
        return answer_real(value, msw.gap_now);
    case msw_cap:
        return answer_real(value, msw.cap);
    case msw_capdg:
        return answer_real(value, msw.capdg);
    case msw_capdgdg:
        return answer_real(value, msw.capdgdg);
    default:
        return err_bad_param;
    }
}

// Reserves the matrix entries and state slots of every switch, stopping at the first failure. The
// mechanical terminals come first, since the reservations after them read the terminals' rows and
// displacement numbers.
int msw_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int* state_count) {
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* instance = header->instances; instance; instance = instance->next) {
            auto& msw = *static_cast<MswInstance*>(instance);
            if (int error = mech_terminals_setup(matrix, msw.name, circuit, msw.terminals.data(), 2,
                                                 3, msw.disp_table.data(), msw.vel_table.data()))
                return error;
            // All reservations are requested before failed() is read once at the end, so no handle
            // may be written through ahead of that check.
            ElementReserver element(matrix);
            const int e[2] = {msw.terminal[0], msw.terminal[1]};
            for (int k = 0; k < 2; k++)
                for (int i = 0; i < 3; i++)
                    for (int c = 0; c < 2; c++) {
                        const MechTerminal& terminal = msw.terminals[static_cast<size_t>(k)];
                        // The force on a plate depends on both node voltages, hence one column per
                        // electrical node. Slot 3k + i is plate k's component i, so the z row of
                        // the second plate is slot 5.
                        msw.force_v[c][static_cast<size_t>(3 * k + i)] =
                            element(terminal.rows[i], e[c]);
                        msw.sense[c][static_cast<size_t>(3 * k + i)] =
                            element(e[c], terminal.disp[static_cast<size_t>(i)]);
                    }
            msw.electric = {element(e[0], e[0]), element(e[0], e[1]), element(e[1], e[0]),
                            element(e[1], e[1])};
            if (element.failed()) return err_no_memory;
            // Each switch owns its own block of slots: if 10 are already taken, the first switch
            // starts at 10 and the next at 32.
            msw.state = *state_count;
            *state_count += msw_states;
        }
    return err_none;
}

// The defaults of what is not given; the table's domains check what is.
void model_prepare(MswModel& model) {
    const char* name = model.name ? model.name : "";
    // Applying the default does not set the given bit, so the warning is printed again each time
    // the temperature pass runs.
    if (!(model.flags & given_density)) {
        model.density = default_density;
        std::fprintf(stderr, "Warning: the value of \"density\" of %s is not set. ", name);
        std::fputs("Default value is used. \n", stderr);
    }
    if (!(model.flags & given_viscos)) {
        model.viscos = 0.0;
        std::fprintf(stderr, "Warning: the value of \"viscos\" of %s is not set. ", name);
        std::fputs("Default value is used. \n", stderr);
    }
    // This default is silent and equals a relperm of 1.
    if (!(model.flags & given_relperm)) model.permittivity = vacuum_permittivity;
}

// Goes through all four sizes before answering, so one run reports every missing value instead of
// only the first.
bool instance_checks(const MswInstance& msw) {
    const char* name = msw.name ? msw.name : "";
    bool ok = true;
    struct Check {
        unsigned bit;
        const char* keyword;
    };
    // The table's domains keep the sizes given positive; these must be given.
    const Check checks[] = {{given_t, "t"}, {given_w, "w"}, {given_l, "l"}, {given_gap, "gap"}};
    for (const Check& check : checks)
        if (!(msw.flags & check.bit)) {
            std::fprintf(stderr, "Error: do not set the value of \"%s\" of %s\n", check.keyword,
                         name);
            ok = false;
        }
    return ok;
}

// Completes the models and instances before the load, which reads the density, the permittivity
// and the rotation set here. The first switch with a missing size ends the pass with an error.
int msw_temperature(ModelHeader* models, CircuitRecord*) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<MswModel*>(header);
        model_prepare(model);
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& msw = *static_cast<MswInstance*>(instance);
            if (!instance_checks(msw)) return err_param_value;
            euler_rotation_deg(msw.euler.data(), nullptr, msw.R);
        }
    }
    return err_none;
}

// Stamps the motion of both plates in two passes. The first ties velocity to displacement, but
// only at terminals that have velocity rows; the second adds inertia at both terminals, and only
// in a transient.
int msw_kinematics(MswInstance& msw, const MswModel& model, CircuitRecord* circuit) {
    const bool transient = circuit->mode & mode_tran;
    for (int k = 0; k < 2; k++) {
        MechTerminal& terminal = msw.terminals[static_cast<size_t>(k)];
        const int first = msw.state + 4 + 9 * k;
        if (terminal.has_vel_rows) {
            // The 1.0 on the velocity itself makes the row read v = 0 outside a transient. Without
            // it the row would be left empty by this device and the velocity undetermined.
            for (int j = 0; j < 3; j++)
                *terminal.vel_rows[static_cast<size_t>(j)] += 1.0;
            if (transient) {
                double geq = 0.0, ceq[3] = {};
                if (integrate_state_run(circuit, first, first + 6, 3, terminal.disp.data(), &geq,
                                        ceq)) {
                    std::fprintf(stderr, "Error: %s: failed to integrate velocity numerically\n",
                                 msw.name ? msw.name : "");
                    return err_load;
                }
                // Turns the row into v - geq * d = ceq, the integration formula with the unknowns
                // on the left. With geq = 1e6 and ceq = -3 it reads v = 1e6 * d - 3.
                for (int j = 0; j < 3; j++) {
                    *terminal.vel_rows[static_cast<size_t>(6 + j)] -= geq;
                    circuit->rhs[static_cast<size_t>(terminal.vel[static_cast<size_t>(j)])] +=
                        ceq[j];
                }
            }
        }
    }
    // Past this point there is only inertia, which needs an acceleration and so a time step.
    if (!transient) return err_none;
    for (int k = 0; k < 2; k++) {
        MechTerminal& terminal = msw.terminals[static_cast<size_t>(k)];
        const int first = msw.state + 5 + 9 * k;
        double geq = 0.0, ceq[3] = {};
        if (integrate_state_run(circuit, first, first + 6, 3, terminal.vel.data(), &geq, ceq)) {
            std::fprintf(stderr, "Error: %s: failed to integrate acceleration numerically\n",
                         msw.name ? msw.name : "");
            return err_load;
        }
        // Each plate has its own thickness but shares width and length. With t = 2e-6, w = l =
        // 1e-4 and the default density, the mass is 2e-14 * 2330 = 4.66e-11.
        const double m = msw.t[static_cast<size_t>(k)] * msw.w * msw.l * model.density;
        // The acceleration is geq * v + ceq, so m * geq goes to the matrix and m * ceq changes
        // sign on its way to the right-hand side. Only diagonal entries are touched: k = 1, j = 2
        // gives 5 * 6 + 5 = 35.
        for (int j = 0; j < 3; j++) {
            *msw.vel_table[static_cast<size_t>((3 * k + j) * 6 + 3 * k + j)] += m * geq;
            circuit->rhs[static_cast<size_t>(terminal.rows[j])] -= m * ceq[j];
        }
    }
    return err_none;
}

// Stamps the force and its slopes by gap and voltage, as one Newton step around the last iterate.
// Any pull-in or integration error ends the load at once.
int msw_load(ModelHeader* models, CircuitRecord* circuit) {
    // On the predicting pass of a DC analysis the displacements are taken as zero, so the first
    // gap equals the gap at rest and cannot trigger the pull-in test.
    const bool undeformed = (circuit->mode & mode_dc) && (circuit->mode & init_predict);
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<MswModel*>(header);
        const double eps = model.permittivity;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& msw = *static_cast<MswInstance*>(instance);
            const double V1 = circuit->rhs_old[static_cast<size_t>(msw.terminal[0])];
            const double V2 = circuit->rhs_old[static_cast<size_t>(msw.terminal[1])];
            msw.v = V1 - V2;
            double d[2][3] = {};
            double local_y[2] = {};
            const double* r = msw.R + 3; // the local y row
            for (int k = 0; k < 2; k++) {
                const int* rows = msw.terminals[static_cast<size_t>(k)].rows;
                for (int i = 0; i < 3; i++)
                    d[k][i] = undeformed ? 0.0 : circuit->rhs_old[static_cast<size_t>(rows[i])];
                local_y[k] = r[0] * d[k][0] + r[1] * d[k][1] + r[2] * d[k][2];
            }
            // Motion of plate 1 along local y opens the gap and the same motion of plate 2 closes
            // it. From 3e-6, shifts of -0.5e-6 and 0.2e-6 leave 2.3e-6.
            msw.gap_now = msw.gap + local_y[0] - local_y[1];
            const bool moving = circuit->mode & mode_tran;
            // Must come before the divisions by the gap below, which need it above zero. For a gap
            // of 3e-6 at rest, a DC analysis stops below 2e-6, while a transient goes on until the
            // gap reaches zero.
            if (moving ? msw.gap_now <= 0.0 : msw.gap_now < 2.0 * msw.gap / 3.0) {
                const char* name = msw.name ? msw.name : "";
                const std::string line =
                    moving ? printf_text("pull-in occurred for %s at V = %g: the plates touched "
                                         "at time %g s\n",
                                         name, msw.v, circuit->time)
                           : printf_text("pull-in occurred for %s at V = %g: the gap closed to %g "
                                         "m, below two thirds of %g m\n",
                                         name, msw.v, msw.gap_now, msw.gap);
                return device_stop(circuit, &msw, "pull-in", line,
                                   printf_text("pull-in occurred for %s at V = %g", name, msw.v),
                                   err_load);
            }
            const double g = msw.gap_now;
            const double e = msw.w * msw.l * msw.v * msw.v * eps / 2.0;
            // Force on plate 1 along local y, negative because it points towards plate 2. With w =
            // l = 1e-4, V = 10, eps = 8.854e-12 and g = 2e-6, e is 4.427e-18 and f is about
            // -1.107e-6.
            const double f = -e / (g * g);
            double* rhs = circuit->rhs.data();
            const int* rows1 = msw.terminals[0].rows;
            const int* rows2 = msw.terminals[1].rows;
            // The plates get equal and opposite forces, so the pair adds no net force to the
            // structure.
            for (int i = 0; i < 3; i++) {
                rhs[rows1[i]] += r[i] * f;
                rhs[rows2[i]] -= r[i] * f;
            }
            for (int i = 0; i < 3; i++)
                for (int k = 0; k < 3; k++) {
                    // This is the slope of f by the gap, 2e / g^3, projected on global axes i and
                    // k; the figures above give about 1.107 when both lie along local y. The
                    // matrix takes it with changed sign because it stands on the left. The
                    // right-hand side repeats the product with the old displacements, so at
                    // convergence the linear terms cancel and only f remains.
                    const double P = r[i] * r[k] * 2.0 * e / (g * g * g);
                    *msw.disp_table[static_cast<size_t>(i * 6 + k)] -= P;
                    *msw.disp_table[static_cast<size_t>(i * 6 + 3 + k)] += P;
                    *msw.disp_table[static_cast<size_t>((3 + i) * 6 + k)] += P;
                    *msw.disp_table[static_cast<size_t>((3 + i) * 6 + 3 + k)] -= P;
                    rhs[rows1[i]] += -P * d[0][k] + P * d[1][k];
                    rhs[rows2[i]] += P * d[0][k] - P * d[1][k];
                }
            for (int i = 0; i < 3; i++) {
                // The slope of f by the voltage, about -2.21e-7 in the same example, which is 2f /
                // V. It is zero at zero voltage. The right-hand side again takes out the part
                // already counted at the old voltages.
                const double Q = -(msw.w * msw.l * eps * msw.v / (g * g)) * r[i];
                const size_t m1 = static_cast<size_t>(i), m2 = static_cast<size_t>(3 + i);
                *msw.force_v[0][m1] -= Q;
                *msw.force_v[0][m2] += Q;
                *msw.force_v[1][m1] += Q;
                *msw.force_v[1][m2] -= Q;
                rhs[rows1[i]] += -V1 * Q + V2 * Q;
                rhs[rows2[i]] += V1 * Q - V2 * Q;
            }
            if (int error = msw_kinematics(msw, model, circuit)) return error;
            // Kept for queries only: the capacitance and its first and second derivatives by the
            // gap. The example gives 4.427e-14, about -2.21e-8 and 0.0221. A load that stops at
            // pull-in leaves the earlier figures in place.
            msw.cap = eps * msw.w * msw.l / g;
            msw.capdg = -msw.cap / g;
            msw.capdgdg = 2.0 * eps * msw.w * msw.l / (g * g * g);
        }
    }
    return err_none;
}

int msw_ac_load(ModelHeader*, CircuitRecord*) {
    return err_none;
}

int instance_size = record_size<MswInstance>;
int model_size = record_size<MswModel>;

} // namespace

// Pole-zero analysis shares msw_setup, so the handles and state slots are laid out the same way
// for it.
DeviceTable msw_table = {
    .name = "MSW",
    .description = "mems switch",
    .card = {.letter = "_W",
             .nodes = -1,
             .model = CardModelToken::optional,
             .leading_warning = "MEMS switch has no unlabeled number - ignored"},
    .model_words = {"msw"},
    .element_prefix = "_w",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = msw_set_instance,
    .set_model_param = msw_set_model,
    .load = msw_load,
    .setup = msw_setup,
    .pz_setup = msw_setup,
    .update_temperature = msw_temperature,
    .ac_load = msw_ac_load,
    .ask_instance = msw_ask_instance,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<MswInstance, InstanceHeader>,
    .model_new = record_new<MswModel, ModelHeader>,
};
