// The moment source: a moment about a fixed axis at one mechanical terminal, its magnitude a
// source waveform. On a rigid-plate node the moment goes to the plate's reference node.
#include "simulator/core/sim_interface.h"
#include "simulator/devices/mems/mech_source.h"
#include "simulator/devices/waveform_domains.h"

namespace {

// Adds a moment to the right-hand side of the equations and nothing to the matrix. Setup and the
// temperature pass are handed to the shared mechanical-source code; the load functions here read
// each instance's rows and direction, so these must be filled before a load runs. The plain load
// takes its magnitude from the waveform, the AC load from the stored real and imaginary parts, and
// both send it through moment_add. The device table at the end publishes these functions to the
// simulator.
struct MsourceModel : ModelHeader {};

int terminal_count = 1;
const char* terminal_names[] = {"node1"};

// The id ties an entry to its case in mech_source_set_instance, so the numbers must agree with
// that shared setter. Both "sine" and "sin" carry id 6, which makes them two spellings of one
// parameter.
ParamEntry instance_params[] = {
    {"node", 19, param_integer | param_vector | param_io, "displacement unknowns", domain::terminal_unknowns},
    {"phi", 20, param_real | param_set, "azimuth of the axis (degrees)", domain::angle.formulas()},
    {"theta", 21, param_real | param_set, "polar angle of the axis (degrees)", domain::angle.formulas()},
    {"dc", 1, param_real | param_io | param_principal, "DC value", domain::any.formulas()},
    {"acmag", 2, param_real | param_io | param_principal | param_ac_phase, "AC magnitude", domain::any.formulas()},
    {"acphase", 3, param_real | param_io | param_ac_phase | param_redundant, "AC phase (degrees)", domain::any.formulas()},
    {"ac", 4, param_real | param_vector | param_set, "AC magnitude and phase", waveform_domain::phasor.formulas()},
    {"pulse", 5, param_real | param_vector | param_set, "pulse description", waveform_domain::pulse.formulas()},
    {"sine", 6, param_real | param_vector | param_set, "sinusoidal description", waveform_domain::sine.formulas()},
    {"sin", 6, param_real | param_vector | param_set, "sinusoidal description", waveform_domain::sine.formulas()},
    {"exp", 7, param_real | param_vector | param_set, "exponential description", waveform_domain::exp.formulas()},
    {"pwl", 8, param_real | param_vector | param_set, "piecewise linear description", waveform_domain::pwl.formulas()},
    {"sffm", 9, param_real | param_vector | param_set, "single frequency FM description", waveform_domain::sffm.formulas()},
    {"distof1", 17, param_real | param_vector | param_set, "distortion magnitude and phase at f1", waveform_domain::phasor.formulas()},
    {"distof2", 18, param_real | param_vector | param_set, "distortion magnitude and phase at f2", waveform_domain::phasor.formulas()},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

ParamEntry model_params[] = {
    {"msrc", 100, param_flag | param_io, "moment source model"},
};
// Written by hand, unlike the instance count, so it must change together with the number of
// entries in model_params.
int model_param_count = 1;

// The matrix and the state counter go unused because the source reserves neither matrix entries
// nor state slots.
int msource_setup(SparseMatrix*, ModelHeader* models, CircuitRecord* circuit, int*) {
    return mech_source_setup(models, circuit, false);
}

// Spreads the magnitude over the terminal's x, y and z moment rows, which follow its three force
// rows. A magnitude of 2 about the axis (0, 0.6, 0.8) adds 0, 1.2 and 1.6 to rows 3, 4 and 5.
void moment_add(std::vector<double>& rhs, const MechSourceInstance& source, double magnitude) {
    for (int k = 0; k < 3; k++)
        source_rhs_add(rhs, source.rows[3 + k], magnitude * source.direction[k]);
}

int msource_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<MechSourceInstance*>(header);
            moment_add(circuit->rhs, source, waveform_value(source, circuit));
        }
    return err_none;
}

// The two parts go to separate right-hand sides so that the phase is kept: parts 3 and 4 about the
// axis (0, 0, 1) add 3 to rhs and 4 to irhs, both at rows[5].
int msource_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<MechSourceInstance*>(header);
            moment_add(circuit->rhs, source, source.ac_real);
            moment_add(circuit->irhs, source, source.ac_imag);
        }
    return err_none;
}

int instance_size = record_size<MechSourceInstance>;
int model_size = record_size<MsourceModel>;

} // namespace

// Designated initializers must keep the order in which DeviceTable declares its members, and a
// member left out takes its default.
DeviceTable msource_table = {
    .name = "Msource",
    .description = "moment source",
    .card = {.letter = "_M", .nodes = -1, .leading_param = "dc", .binding = MechBinding::displacement_only},
    .element_prefix = "_m",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = mech_source_set_instance,
    .load = msource_load,
    .setup = msource_setup,
    .pz_setup = msource_setup,
    .update_temperature = mech_source_temperature,
    .ac_load = msource_ac_load,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<MechSourceInstance, InstanceHeader>,
    .model_new = record_new<MsourceModel, ModelHeader>,
};
