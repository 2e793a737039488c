// The piezoelectric patch: one layer of a laminated beam driven between two electrical nodes.
// The voltage pushes the beam's ends apart along its axis and bends it about the local y axis;
// the ends' relative axial and rotational velocities drive the same coefficients back as a
// current; and the patch is a capacitor between its nodes. It has no mechanical terminal of its
// own: it stamps into the unknowns of the beam it names.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "simulator/core/device_stop.h"
#include "simulator/core/formula_setters.h"
#include "simulator/core/integration.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"
#include "simulator/devices/mems/lbeam.h"

namespace {

// Couples a voltage to the end forces and moments of a laminated beam, and the beam's end
// velocities back to a current, next to a plain capacitor. Setup finds the beam by name, checks
// the layer and reserves matrix entries at the beam's own unknowns. The temperature pass evaluates
// the model's formulas and derives the force, moment and capacitance figures from the beam's layer
// data. The load and the AC load both stamp these through coupling_stamp and differ only in the
// capacitor. Setup must therefore run first, then the temperature pass, then a load.
constexpr double default_d31 = 2.1e-10;
constexpr double default_eps33 = 2400.0;
constexpr double vacuum_permittivity = 8.854187e-12;

enum PEParam : int {
    pe_melem = 1,
    pe_layer = 2,
    pe_cap = 200,
    pe_v = 201,
    pe_model_flag = 100,
    pe_d31 = 101,
    pe_eps33 = 102,
};

// Holds two sets of bits with the same values: the first two belong in a model's given word and
// the last two in an instance's, and they must not be mixed.
enum PEGiven : unsigned {
    given_d31 = 0x1,
    given_eps33 = 0x2,
    given_melem = 0x1,
    given_layer = 0x2,
};

// A coefficient can arrive as a number or as formula text. The text is kept beside the number, and
// the temperature pass evaluates it into the number that the calculations read.
struct PEModel : ModelHeader {
    double d31 = 0.0;
    FormulaText d31_text;
    double eps33 = 0.0;
    FormulaText eps33_text;
    unsigned given = 0;
};

// Ties one patch to one layer of one beam. Terminal k, component i and electrical node n share
// slot 12k + 2i + n in both handle arrays, so a force entry and its matching current entry have
// the same index.
struct PEInstance : InstanceHeader {
    std::string melem_name;
    LBeamInstance* melem = nullptr; // bound by setup, not owned
    int layer = 0;
    // Force along the beam axis for one volt, and below it the moment about local y for one volt.
    // Both are derived in the temperature pass and stay fixed during the loads.
    double force_per_volt = 0.0;  // a
    double moment_per_volt = 0.0; // b
    double cap = 0.0;
    double v = 0.0;
    // Per beam terminal k and component i: (disp_k[i], enode1), (disp_k[i], enode2).
    std::array<double*, 24> mech_handles{};
    // (enode1, vel_k[i]) and (enode2, vel_k[i]).
    std::array<double*, 24> current_handles{};
    // (enode1, enode1), (enode1, enode2), (enode2, enode1), (enode2, enode2).
    std::array<double*, 4> cap_handles{};
    unsigned given = 0;
};

int terminal_count = 2;
const char* terminal_names[] = {"enode1", "enode2"};

// Layers are counted from 0, so a beam of three layers takes 0 to 2. The last two entries can only
// be asked for, not set.
ParamEntry instance_params[] = {
    {"melemName", pe_melem, param_instance | param_set, "name of the laminated beam carrying the patch"},
    {"layer", pe_layer, param_integer | param_set, "layer index", domain::non_negative},
    {"cap", pe_cap, param_real | param_ask, "capacitance"},
    {"v", pe_v, param_real | param_ask, "voltage"},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

ParamEntry model_params[] = {
    {"pe", pe_model_flag, param_flag | param_set, "piezoelectric patch model"},
    {"d31", pe_d31, param_real | param_io | param_redundant, "transverse piezoelectric coefficient", domain::of(domain::range(-1e-6, 1e-6)).formulas()},
    {"eps33", pe_eps33, param_real | param_io | param_redundant, "relative permittivity", domain::relative_permittivity.formulas()},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

int pe_set_instance_param(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& patch = *static_cast<PEInstance*>(header);
    switch (id) {
    case pe_melem:
        // A null string becomes an empty name, which lbeam_named rejects, so setup reports it as
        // an unknown beam.
        patch.melem_name = value->string ? value->string : "";
        patch.given |= given_melem;
        return err_none;
    case pe_layer:
        // The layer may arrive as a real number; the cast drops the fraction, so 1.9 selects layer
        // 1.
        patch.layer = (value->type & param_kind_mask) == param_real ? static_cast<int>(value->real)
                                                                    : value->integer;
        patch.given |= given_layer;
        return err_none;
    default:
        return err_bad_param;
    }
}

int pe_set_model_param(int id, ParamValue* value, ModelHeader* header) {
    auto& model = *static_cast<PEModel*>(header);
    switch (id) {
    case pe_model_flag:
        return err_none;
    case pe_d31:
        // A number or a formula text may come in here, so the value, the text and the given bit
        // are handed over together.
        number_or_text_set(value, model.d31, model.d31_text, model.given, given_d31);
        return err_none;
    case pe_eps33:
        number_or_text_set(value, model.eps33, model.eps33_text, model.given, given_eps33);
        return err_none;
    default:
        return err_bad_param;
    }
}

// Sets the type along with the number, so the caller knows which member of the value to read.
int answer(ParamValue* value, double number) {
    value->type = param_real;
    value->real = number;
    return err_none;
}

int pe_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    const auto& model = *static_cast<PEModel*>(header);
    switch (id) {
    case pe_d31:
        return answer(value, model.d31);
    case pe_eps33:
        return answer(value, model.eps33);
    default:
        return err_bad_param;
    }
}

// Answers from the figures left by the temperature pass and the last load. A question about a
// model coefficient is passed on to the patch's model, which works because the model ids differ
// from the instance ids.
int pe_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                    ParamValue*) {
    const auto& patch = *static_cast<PEInstance*>(header);
    switch (id) {
    case pe_cap:
        return answer(value, patch.cap);
    case pe_v:
        return answer(value, patch.v);
    case pe_d31:
    case pe_eps33:
        return pe_ask_model(circuit, patch.model, id, value);
    default:
        return err_bad_param;
    }
}

// The laminated beam of that name, by its text.
LBeamInstance* lbeam_named(CircuitRecord* circuit, const std::string& name) {
    const int type = device_type_index("LBeam");
    // A negative type means that no device of that name is registered; returning here keeps it
    // from being used as an index into the model lists.
    if (type < 0 || name.empty()) return nullptr;
    // Looks through the instances of all laminated-beam models; the first exact name match ends
    // the search. The dynamic_cast gives null for an instance of another type, which the caller
    // treats like a name not found.
    for (ModelHeader* model = circuit->models[static_cast<size_t>(type)]; model;
         model = model->next)
        for (InstanceHeader* instance = model->instances; instance; instance = instance->next)
            if (instance->name && name == instance->name)
                return dynamic_cast<LBeamInstance*>(instance);
    return nullptr;
}

// Binds each patch to its beam and reserves what the loads write to. It stops at the first unknown
// beam, bad layer or failed reservation, so patches after that one remain unbound.
int pe_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit, int* state_count) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<PEModel*>(header);
        // The defaults leave the given bits unset and print no warning.
        if (!(model.given & given_d31)) model.d31 = default_d31;
        if (!(model.given & given_eps33)) model.eps33 = default_eps33;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& patch = *static_cast<PEInstance*>(instance);
            // The pointer is looked up afresh at each setup, so it follows the name even if the
            // circuit's records have changed since.
            patch.melem = lbeam_named(circuit, patch.melem_name);
            const char* own = patch.name ? patch.name : "";
            if (!patch.melem) {
                const std::string what =
                    patch.melem_name + " does not exist or is not LBEAM element";
                return device_stop(circuit, &patch, "setup", "error: " + what + "\n",
                                   std::string(own) + ": " + what, err_no_device);
            }
            // Keeps the index inside the beam's layers. A layer that was never given is still 0
            // and passes here; the temperature pass reports that case.
            if (patch.layer < 0 || patch.layer >= patch.melem->layer_count)
                return device_stop(circuit, &patch, "setup",
                                   printf_text("error: invalid layerID %d\n", patch.layer),
                                   printf_text("%s: invalid layerID %d of %s", own, patch.layer,
                                               patch.melem_name.c_str()),
                                   err_param_value);
            const int e1 = patch.terminal[0], e2 = patch.terminal[1];
            for (int k = 0; k < 2; k++) {
                // Reads the beam's unknown numbers, so the beam's terminals must have been
                // numbered before the patch is set up.
                const MechTerminal& terminal = patch.melem->terminals[static_cast<size_t>(k)];
                for (int i = 0; i < 6; i++) {
                    // Terminal 1 takes slots 0 to 11 and terminal 2 takes 12 to 23, two per
                    // component. For k = 1 and i = 2 the pair is 16 and 17.
                    const size_t at = static_cast<size_t>(12 * k + 2 * i);
                    const int disp = terminal.disp[static_cast<size_t>(i)];
                    const int vel = terminal.vel[static_cast<size_t>(i)];
                    // Voltages act on the displacement rows and velocities act on the electrical
                    // rows, hence entries on both sides of the diagonal and not a symmetric pair
                    // at the same unknowns.
                    patch.mech_handles[at] = sparse_element_address(matrix, disp, e1);
                    patch.mech_handles[at + 1] = sparse_element_address(matrix, disp, e2);
                    patch.current_handles[at] = sparse_element_address(matrix, e1, vel);
                    patch.current_handles[at + 1] = sparse_element_address(matrix, e2, vel);
                }
            }
            patch.cap_handles = {
                sparse_element_address(matrix, e1, e1), sparse_element_address(matrix, e1, e2),
                sparse_element_address(matrix, e2, e1), sparse_element_address(matrix, e2, e2)};
            // The loads write through the handles without a test, so a null one has to be caught
            // here.
            for (const auto* handles : {patch.mech_handles.data(), patch.current_handles.data()})
                for (int i = 0; i < 24; i++)
                    if (!handles[i]) return err_no_memory;
            for (double* handle : patch.cap_handles)
                if (!handle) return err_no_memory;
            // Two slots per patch: the charge at state and, right after it, the current that
            // integration derives from it.
            patch.state = *state_count;
            *state_count += 2;
        }
    }
    return err_none;
}

// Turns the material coefficients and the beam's layer sizes into the figures the loads use. It
// reads the beam's thicknesses, widths and Young's moduli, so these must be up to date when it
// runs.
int pe_temperature(ModelHeader* models, CircuitRecord* circuit) {
    const int lbeam_type = device_type_index("LBeam");
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<PEModel*>(header);
        // Both formulas are evaluated before the result is tested, so errors in both are reported
        // in one run.
        bool ok = true;
        for (auto [text, id] :
             {std::pair{&model.d31_text, pe_d31}, std::pair{&model.eps33_text, pe_eps33}})
            if (!model_text_evaluate(*text, &model, circuit, id)) ok = false;
        if (!ok) return err_model_params;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& patch = *static_cast<PEInstance*>(instance);
            // In the same way the beam and the layer are both checked before the pass gives up on
            // a patch.
            bool checked = true;
            if (!patch.melem) {
                mems_report(severity_error, "%s: failed to get the mechanical element", patch.name);
                checked = false;
            } else if (!patch.melem->model || patch.melem->model->type != lbeam_type) {
                mems_report(severity_error, "%s: invalid type of mechanical element", patch.name);
                checked = false;
            }
            if (!(patch.given & given_layer)) {
                mems_report(severity_error, "%s: failed to parse \"LAYER\"", patch.name);
                checked = false;
            }
            if (!checked) return err_param_value;

            const LBeamInstance& beam = *patch.melem;
            const auto& beam_model = *static_cast<const LBeamModel*>(beam.model);
            const size_t i = static_cast<size_t>(patch.layer);
            // The three arrays have sizes of their own, apart from the layer count checked in
            // setup, so each is tested before it is indexed.
            if (i >= beam.t.value.size() || i >= beam.w.value.size() ||
                i >= beam_model.young.value.size())
                return err_param_value;
            const double t_i = beam.t.value[i], w_i = beam.w.value[i];
            double above = 0.0;
            for (size_t j = 0; j < i; j++)
                above += beam.t.value[j];
            // Height of the layer's middle over the middle of the stack, with layer 0 on top. For
            // thicknesses 2, 4 and 2 the total is 8 and the heights are 4 - 0 - 1 = 3, 4 - 2 - 2 =
            // 0 and 4 - 6 - 1 = -3. A layer in the middle thus bends nothing.
            const double z_i = beam.total_thickness / 2.0 - above - t_i / 2.0;
            // With d31 = 2.1e-10, a modulus of 1e11 and a width of 2e-5 this gives 4.2e-4 per
            // volt. At a height of 3e-6 the moment is then 1.26e-9 per volt.
            patch.force_per_volt = model.d31 * beam_model.young.value[i] * w_i;
            patch.moment_per_volt = patch.force_per_volt * z_i;
            // The parallel-plate formula, with the layer's length times width as area and its
            // thickness as spacing. The thickness is a divisor and must not be zero.
            patch.cap = beam.l * (model.eps33 * vacuum_permittivity * w_i) / t_i;
        }
    }
    return err_none;
}

// The coupling between the voltage and the beam's end forces and moments, and between the
// ends' velocities and the current: F = Rt (-a, 0, 0), M = Rt (0, b, 0).
void coupling_stamp(PEInstance& patch) {
    const double* R = patch.melem->R;
    const double a = patch.force_per_volt, b = patch.moment_per_volt;
    double values[6];
    // Multiplying by the transposed rotation picks single rows of R: the axial row, R[0] to R[2],
    // for the force and the local y row, R[3] to R[5], for the moment.
    for (int j = 0; j < 3; j++) {
        values[j] = -a * R[j];
        values[3 + j] = b * R[3 + j];
    }
    // The signs flip between the two ends and between the two electrical nodes, so the end loads
    // cancel, and so do the two node currents. Each current entry is the negative of its force
    // entry, which keeps the power drawn electrically equal to the power delivered mechanically.
    // The terms are linear in the unknowns, so nothing goes to the right-hand side.
    for (int i = 0; i < 6; i++) {
        const double value = values[i];
        const size_t first = static_cast<size_t>(2 * i), second = static_cast<size_t>(12 + 2 * i);
        *patch.mech_handles[first] += value;
        *patch.mech_handles[first + 1] -= value;
        *patch.mech_handles[second] -= value;
        *patch.mech_handles[second + 1] += value;
        *patch.current_handles[first] -= value;
        *patch.current_handles[second] += value;
        *patch.current_handles[first + 1] += value;
        *patch.current_handles[second + 1] -= value;
    }
}

// Stamps the coupling in every analysis mode, but the capacitor only in a transient or when
// preparing for AC; otherwise it acts as an open circuit.
int pe_load(ModelHeader* models, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* instance = header->instances; instance; instance = instance->next) {
            auto& patch = *static_cast<PEInstance*>(instance);
            // A patch without a beam has no handles to write through.
            if (!patch.melem) continue;
            coupling_stamp(patch);
            const int e1 = patch.terminal[0], e2 = patch.terminal[1];
            patch.v = circuit->rhs_old[static_cast<size_t>(e1)] -
                      circuit->rhs_old[static_cast<size_t>(e2)];
            const double q = patch.v * patch.cap;
            double* now = circuit->states[0].data();
            if (mode & (mode_tran | mode_ac)) {
                now[patch.state] = q;
                // The first transient step has no earlier charge, so the present one is copied
                // into the history; otherwise the capacitor would seem to charge from nothing
                // within one step.
                if (mode & init_tran) circuit->states[1][static_cast<size_t>(patch.state)] = q;
                double geq = 0.0, ceq = 0.0;
                if (int error = integrate_state(circuit, &geq, &ceq, patch.cap, patch.state))
                    return error;
                // Copied only after integrate_state has run, because the slot after the charge
                // holds the current that this call works out.
                if (mode & init_tran)
                    circuit->states[1][static_cast<size_t>(patch.state + 1)] = now[patch.state + 1];
                *patch.cap_handles[0] += geq;
                *patch.cap_handles[3] += geq;
                *patch.cap_handles[1] -= geq;
                *patch.cap_handles[2] -= geq;
                // The capacitor current is geq * v + ceq from enode1 to enode2. The first part is
                // in the matrix, so the constant part leaves one node and enters the other with
                // opposite signs.
                circuit->rhs[static_cast<size_t>(e1)] -= ceq;
                circuit->rhs[static_cast<size_t>(e2)] += ceq;
            } else if (mode & mode_tranop) {
                // At the operating point before a transient only the charge is recorded, and no
                // current is stamped.
                now[patch.state] = q;
            }
        }
    return err_none;
}

// The coupling entries are real even here, because the velocities are unknowns themselves and need
// no factor of omega.
int pe_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    const double omega = circuit->omega;
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* instance = header->instances; instance; instance = instance->next) {
            auto& patch = *static_cast<PEInstance*>(instance);
            if (!patch.melem) continue;
            coupling_stamp(patch);
            const double susceptance = omega * patch.cap;
            // A handle points at the real part of an entry and the imaginary part follows it,
            // hence the index 1. For omega = 1e6 and a capacitance of 2e-11 the susceptance is
            // 2e-5.
            patch.cap_handles[0][1] += susceptance;
            patch.cap_handles[3][1] += susceptance;
            patch.cap_handles[1][1] -= susceptance;
            patch.cap_handles[2][1] -= susceptance;
        }
    return err_none;
}

int instance_size = record_size<PEInstance>;
int model_size = record_size<PEModel>;

} // namespace

// Pole-zero analysis shares pe_setup, so it gets the same beam binding and handles. A new
// parameter needs an entry in its table and a case in the matching setter, or it is refused as a
// bad parameter.
DeviceTable pe_table = {
    .name = "PE",
    .description = "Piezoelectric patch",
    .card = {.letter = "_D",
             .nodes = -1,
             .model = CardModelToken::optional,
             .leading_warning = "Piezoelectric layer has no unlabeled number - ignored"},
    .model_words = {"pe"},
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = pe_set_instance_param,
    .set_model_param = pe_set_model_param,
    .load = pe_load,
    .setup = pe_setup,
    .pz_setup = pe_setup,
    .update_temperature = pe_temperature,
    .ac_load = pe_ac_load,
    .ask_instance = pe_ask_instance,
    .ask_model = pe_ask_model,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<PEInstance, InstanceHeader>,
    .model_new = record_new<PEModel, ModelHeader>,
};
