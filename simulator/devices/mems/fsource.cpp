// The force source: a force along a fixed direction at one mechanical terminal, its magnitude a
// source waveform. On a rigid-plate node the force goes to the plate's reference node together
// with its moment about the plate's reference point.
#include "simulator/core/sim_interface.h"
#include "simulator/devices/mems/mech_source.h"
#include "simulator/devices/waveform_domains.h"

namespace {

// Turns each source's magnitude into a force vector and adds it to the right-hand side only, since
// the force does not depend on any unknown and so has no matrix entry. Setup, parameter setting
// and the temperature step are handed to the shared mechanical source helpers, which work on the
// same MechSourceInstance records. The load functions then read the direction, rows and arm from
// those records, so setup and the temperature step have to run before them. The transient and DC
// path goes through fsource_load, the small-signal path through fsource_ac_load, and both end in
// force_add.
struct FsourceModel : ModelHeader {};

int terminal_count = 1;
const char* terminal_names[] = {"node1"};

// The ids are the contract with the set and ask functions: 20 and 21 are tested as literals in
// fsource_ask, so changing them here means changing them there. The keywords sine and sin share id
// 6 and therefore reach the same parameter, but only sin is marked param_io.
ParamEntry instance_params[] = {
    {"node", 19, param_integer | param_vector | param_set, "displacement unknowns", domain::terminal_unknowns},
    {"phi", 20, param_real | param_io | param_redundant, "azimuth of the direction (degrees)", domain::angle.formulas()},
    {"theta", 21, param_real | param_io | param_redundant, "polar angle of the direction (degrees)", domain::angle.formulas()},
    {"dc", 1, param_real | param_io | param_principal, "DC value", domain::any.formulas()},
    {"acmag", 2, param_real | param_io | param_principal | param_ac_phase, "AC magnitude", domain::any.formulas()},
    {"acphase", 3, param_real | param_io | param_ac_phase, "AC phase (degrees)", domain::any.formulas()},
    {"ac", 4, param_real | param_vector | param_set, "AC magnitude and phase", waveform_domain::phasor.formulas()},
    {"pulse", 5, param_real | param_vector | param_io, "pulse description", waveform_domain::pulse.formulas()},
    {"sine", 6, param_real | param_vector | param_set, "sinusoidal description", waveform_domain::sine.formulas()},
    {"sin", 6, param_real | param_vector | param_io, "sinusoidal description", waveform_domain::sine.formulas()},
    {"exp", 7, param_real | param_vector | param_io, "exponential description", waveform_domain::exp.formulas()},
    {"pwl", 8, param_real | param_vector | param_io, "piecewise linear description", waveform_domain::pwl.formulas()},
    {"sffm", 9, param_real | param_vector | param_io, "single frequency FM description", waveform_domain::sffm.formulas()},
    {"distof1", 17, param_real | param_vector | param_set, "distortion magnitude and phase at f1", waveform_domain::phasor.formulas()},
    {"distof2", 18, param_real | param_vector | param_set, "distortion magnitude and phase at f2", waveform_domain::phasor.formulas()},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

// The keyword only marks the model as a force source. FsourceModel adds no field of its own and
// the device table gives no model setter, so there is no value to store.
ParamEntry model_params[] = {
    {"fsrc", 100, param_flag | param_set, "force source model"},
};
int model_param_count = 1;

// The matrix and the state counter are left unnamed because a pure right-hand-side load reserves
// no elements and keeps no integration history here.
int fsource_setup(SparseMatrix*, ModelHeader* models, CircuitRecord* circuit, int*) {
    return mech_source_setup(models, circuit, true);
}

// The force f (x, y, z) at the source's rows, and its moment when it acts on a plate.
void force_add(std::vector<double>& rhs, const MechSourceInstance& source, const double f[3]) {
    for (int k = 0; k < 3; k++)
        source_rhs_add(rhs, source.rows[k], f[k]);
    // A null arm means the node is not on a plate, and rows 3 to 5 are then left alone. Otherwise
    // they receive the cross product of arm and force: r = (2, 0, 0) with f = (0, 0, 3) gives the
    // moment (0, -6, 0).
    if (const double* r = source.arm) {
        source_rhs_add(rhs, source.rows[3], r[1] * f[2] - r[2] * f[1]);
        source_rhs_add(rhs, source.rows[4], r[2] * f[0] - r[0] * f[2]);
        source_rhs_add(rhs, source.rows[5], r[0] * f[1] - r[1] * f[0]);
    }
}

int fsource_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<MechSourceInstance*>(header);
            // One scalar waveform value scales the whole direction, so the three components stay
            // in a fixed ratio at every time point.
            const double v = waveform_value(source, circuit);
            const double f[3] = {v * source.direction[0], v * source.direction[1],
                                 v * source.direction[2]};
            force_add(circuit->rhs, source, f);
        }
    return err_none;
}

int fsource_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<MechSourceInstance*>(header);
            // The phasor has one phase for all three axes, so its real and imaginary parts are
            // scaled by the same direction. They go to separate vectors, rhs and irhs, and each
            // carries its own moment when there is an arm.
            double real[3], imag[3];
            for (int k = 0; k < 3; k++) {
                real[k] = source.ac_real * source.direction[k];
                imag[k] = source.ac_imag * source.direction[k];
            }
            force_add(circuit->rhs, source, real);
            force_add(circuit->irhs, source, imag);
        }
    return err_none;
}

int fsource_ask(CircuitRecord*, InstanceHeader* header, int id, ParamValue* value,
                ParamValue* selector) {
    auto& source = *static_cast<MechSourceInstance*>(header);
    // The two angles belong to the mechanical source and not to the waveform, so they are answered
    // here before the remaining ids go to waveform_param_ask.
    if (id == 20 || id == 21) {
        value->type = param_real;
        value->real = id == 20 ? source.phi : source.theta;
        return err_none;
    }
    return waveform_param_ask(source, id, value, selector);
}

// The sizes must name the same record types as the instance_new and model_new entries below,
// because the load functions cast the headers to those types.
int instance_size = record_size<MechSourceInstance>;
int model_size = record_size<FsourceModel>;

} // namespace

DeviceTable fsource_table = {
    .name = "Fsource",
    .description = "force source",
    .card = {.letter = "_F", .nodes = -1, .leading_param = "dc", .binding = MechBinding::displacement_only},
    .element_prefix = "_f",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = mech_source_set_instance,
    .load = fsource_load,
    .setup = fsource_setup,
    .pz_setup = fsource_setup,
    .update_temperature = mech_source_temperature,
    .ac_load = fsource_ac_load,
    .ask_instance = fsource_ask,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<MechSourceInstance, InstanceHeader>,
    .model_new = record_new<FsourceModel, ModelHeader>,
};
