// The axial spring between two mechanical terminals: force k1 d + k3 d^3 along a direction given
// by two angles, acting on the translations only (stamped through the axial link).
#include <array>
#include <cstdio>

#include "simulator/core/formula_setters.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"
#include "simulator/devices/mems/mech_support.h"

namespace {

// Only x, y and z take part, so the terminals' unknowns are set and their kinematic rows loaded
// for three components.
constexpr int spring_components = 3;
// Six state values for each of the two terminals; spring_load finds those of terminal t at offset
// 6 * t.
constexpr int spring_states = 12;

// One bit for each parameter that can be given. Setup reads them to decide on defaults, and the
// temperature pass to insist on k1.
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

// The model carries no data of its own; its single parameter is a flag that is accepted and not
// stored.
struct SpringModel : ModelHeader {};

// Each parameter is a number paired with a formula text. The texts are evaluated in
// spring_temperature, so the numbers are final only after that pass.
struct SpringInstance : InstanceHeader {
    AxialLink link;
    double k1 = 0.0;
    FormulaText k1_text;
    double k3 = 0.0;
    FormulaText k3_text;
    double phi = 0.0; // degrees
    FormulaText phi_text;
    double theta = 0.0; // degrees
    FormulaText theta_text;
    double k_t = 0.0; // tangent stiffness of the last load
    unsigned given = 0;
};

int terminal_count = 2;
const char* terminal_names[] = {"node1", "node2"};

// The stiffness k is marked for reading only. It has no case in spring_set_instance, so setting it
// returns err_bad_param.
ParamEntry instance_params[] = {
    {"k1", spring_k1, param_real | param_io, "linear stiffness"},
    {"k3", spring_k3, param_real | param_io, "cubic stiffness"},
    {"phi", spring_phi, param_real | param_io, "azimuth of the axis (degrees)"},
    {"theta", spring_theta, param_real | param_io, "angle of the axis from z (degrees)"},
    {"node", spring_node, param_integer | param_vector | param_io, "displacement unknowns x, y, z"},
    {"node_v", spring_node_v, param_integer | param_vector | param_io, "velocity unknowns x, y, z"},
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
        // The setter receives the number, its text and the given bits together, so a parameter may
        // arrive as a value or as a formula.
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
        // Terminals are counted from 1 in the selector and from 0 in the link. A missing selector
        // or a number other than 1 or 2 is refused before the array is indexed.
        int terminal = 0;
        if (!selector_index(selector, &terminal) || terminal < 1 || terminal > 2)
            return err_param_value;
        return terminal_unknowns_set(spring.link.terminals[static_cast<size_t>(terminal - 1)],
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
            // Defaults apply only where the bit is clear. k1 gets none, because the temperature
            // pass treats a missing k1 as an error.
            if (!(spring.given & given_k3)) spring.k3 = 0.0;
            if (!(spring.given & given_phi)) spring.phi = 0.0;
            // An angle of 90 degrees from z puts the axis in the x-y plane, so with both angles
            // left out it points along x.
            if (!(spring.given & given_theta)) spring.theta = 90.0;
            if (int error = axial_link_setup(matrix, spring.name, circuit, spring.link))
                return error;
            // Each spring takes the present count as its base and then moves the counter on. From
            // a count of 0 the first spring starts at 0 and the second at 12, with its second
            // terminal at 18.
            spring.state = *state_count;
            *state_count += spring_states;
        }
    return err_none;
}

int spring_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& spring = *static_cast<SpringInstance*>(header);
            // A failure is only noted here, so all four texts are evaluated before the pass gives
            // up on the spring.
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
            // The negated comparison refuses NaN along with zero and negative values. It must
            // follow the evaluation of the texts, which can change k1.
            if (!(spring.k1 > 0.0)) {
                mems_report(severity_error, "%s: \"K1\" must be more than zero", spring.name);
                return err_param_value;
            }
            // Done last, once both angles are final, because the load and the AC load work along
            // the direction stored in the link.
            axial_link_direction(spring.link, spring.phi, spring.theta);
        }
    return err_none;
}

int spring_load(ModelHeader* models, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    // In this DC pass the spring is taken as unstretched instead of reading an extension from the
    // iterate, so it starts with force 0 and stiffness k1.
    const bool zero_displacement = (mode & mode_dc) && (mode & init_predict);
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& spring = *static_cast<SpringInstance*>(header);
            const double delta =
                zero_displacement ? 0.0 : axial_link_extension(spring.link, circuit);
            // The derivative of the force by the extension. With k1 = 10, k3 = 2 and an extension
            // of 0.5 it is 10 + 3 * 2 * 0.25 = 11.5, while the force is 0.5 * (10 + 0.5) = 5.25.
            spring.k_t = spring.k1 + 3.0 * spring.k3 * delta * delta;
            const double force = delta * (spring.k1 + spring.k3 * delta * delta);
            axial_link_stamp(spring.link, spring.k_t, 0);
            // The part of the force that the tangent line misses, -2 k3 d^3. In the example above
            // it is 5.25 - 5.75 = -0.5, and for a purely linear spring it is 0.
            axial_link_rhs(spring.link, circuit, force - spring.k_t * delta);
            // Each terminal also needs the rows that tie its velocities to its displacements, with
            // its own six state values. A failed integration ends the whole load with that error.
            for (int t = 0; t < 2; t++)
                if (int error =
                        kinematic_rows_load(circuit, spring.link.terminals[static_cast<size_t>(t)],
                                            spring.state + 6 * t, spring_components, spring.name,
                                            "%s: fail to integrate velocity numerically"))
                    return error;
        }
    return err_none;
}

// Uses the tangent stiffness kept by the last load and does not work out the extension again, so a
// load at the operating point has to come first.
int spring_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& spring = *static_cast<SpringInstance*>(header);
            axial_link_stamp(spring.link, spring.k_t, 0);
            for (MechTerminal& terminal : spring.link.terminals)
                kinematic_rows_ac_load(circuit, terminal, spring_components);
        }
    return err_none;
}

// The device table holds pointers to these sizes, so they need to be named variables that outlive
// the table's use.
int instance_size = record_size<SpringInstance>;
int model_size = record_size<SpringModel>;

} // namespace

// Connects the functions above to the simulator. Setup serves for pz_setup too, and one counter
// gives both the number of terminals and the number of their names.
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
