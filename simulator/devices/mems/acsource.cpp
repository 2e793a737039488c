// The acceleration source: the whole structure under a uniform acceleration, in units of g,
// along a fixed direction and following a source waveform. Each load turns it into the inertial
// body loads (minus mass times acceleration, as consistent nodal forces and moments) of every
// beam, laminated beam, comb drive, rigid and elastic plate of the circuit.
#include <cmath>
#include <cstring>

#include "simulator/core/formula_setters.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/mems/eplate.h"
#include "simulator/devices/mems/lbeam.h"
#include "simulator/devices/mems/psource_waveform.h"
#include "simulator/devices/mems/rplate.h"
#include "simulator/devices/waveform_domains.h"

namespace {

// Turns an acceleration in g into right-hand-side loads on the unknowns of other devices; the
// source has no terminals of its own. Parameters enter through acsource_set_instance, then
// acsource_temperature resolves formulas and derives the direction, so it has to run before a
// load. acsource_load and acsource_ac_load scale to m/s2 and call inertial_loads, which walks the
// device types and picks an operation by device name. Beams and elastic plates are worked out in
// their local axes, combs and rigid plates directly in global ones.
constexpr double pi = 3.141592653589793;
constexpr double standard_gravity = 9.80665; // m/s2 per g

// Both ids stay clear of the ids 1 to 17 in instance_params, because the setter and acsource_ask
// test for these two first and pass the rest on to the waveform helpers.
enum ACsourceParam : int {
    acsource_phi = 22,
    acsource_theta = 23,
};

struct ACsourceModel : ModelHeader {};

// `direction` is derived, not set. The loads read it and not the angles, so a changed phi or theta
// acts only after the next acsource_temperature; before the first one it is zero and so are the
// loads.
struct ACsourceInstance : InstanceHeader, SourceWaveform {
    double phi = 0.0; // degrees, polar angle of the direction from z
    FormulaText phi_text;
    double theta = 0.0; // degrees, azimuth from x towards y
    FormulaText theta_text;
    double direction[3] = {};
};

// The table points to this zero for both the terminal count and the name count.
int terminal_count = 0;

// "sine" and "sin" share id 6, so either keyword reaches the same setting, but only "sin" is
// marked param_io. The ids other than phi and theta are the ones handed on together with
// body_source_waveform_ids.
ParamEntry instance_params[] = {
    {"phi", acsource_phi, param_real | param_io | param_redundant, "polar angle of the direction (degrees)", domain::angle.formulas()},
    {"theta", acsource_theta, param_real | param_io | param_redundant, "azimuth of the direction (degrees)", domain::angle.formulas()},
    {"dc", 1, param_real | param_io | param_principal, "DC acceleration (g)", domain::any.formulas()},
    {"acmag", 2, param_real | param_io | param_principal | param_ac_phase, "AC magnitude (g)", domain::any.formulas()},
    {"acphase", 3, param_real | param_io | param_ac_phase, "AC phase (degrees)", domain::any.formulas()},
    {"ac", 4, param_real | param_vector | param_set, "AC magnitude and phase", waveform_domain::phasor.formulas()},
    {"pulse", 5, param_real | param_vector | param_io, "pulse description", waveform_domain::pulse.formulas()},
    {"sine", 6, param_real | param_vector | param_set, "sinusoidal description", waveform_domain::sine.formulas()},
    {"sin", 6, param_real | param_vector | param_io, "sinusoidal description", waveform_domain::sine.formulas()},
    {"exp", 7, param_real | param_vector | param_io, "exponential description", waveform_domain::exp.formulas()},
    {"pwl", 8, param_real | param_vector | param_io, "piecewise linear description", waveform_domain::pwl.formulas()},
    {"sffm", 9, param_real | param_vector | param_io, "single frequency FM description", waveform_domain::sffm.formulas()},
    {"distof1", 16, param_real | param_vector | param_set, "distortion magnitude and phase at f1", waveform_domain::phasor.formulas()},
    {"distof2", 17, param_real | param_vector | param_set, "distortion magnitude and phase at f2", waveform_domain::phasor.formulas()},
};
int instance_param_count = sizeof(instance_params) / sizeof(instance_params[0]);

ParamEntry model_params[] = {
    {"acsrc", 100, param_flag | param_set, "acceleration source model"},
};
int model_param_count = 1;

// An angle may come as a number or as a formula text, which acsource_temperature evaluates later.
// Other ids, unknown ones included, go to source_waveform_set, and its result is returned
// unchanged.
int acsource_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue* selector) {
    auto& source = *static_cast<ACsourceInstance*>(header);
    // number_or_text_set requires this argument; its content is dropped on return.
    unsigned ignored = 0;
    switch (id) {
    case acsource_phi:
        number_or_text_set(value, source.phi, source.phi_text, ignored, 0);
        return err_none;
    case acsource_theta:
        number_or_text_set(value, source.theta, source.theta_text, ignored, 0);
        return err_none;
    default:
        return source_waveform_set(source, body_source_waveform_ids, id, value, selector);
    }
}

// An angle is answered in degrees from the stored number, not from its formula text.
int acsource_ask(CircuitRecord*, InstanceHeader* header, int id, ParamValue* value,
                 ParamValue* selector) {
    const auto& source = *static_cast<ACsourceInstance*>(header);
    if (id == acsource_phi || id == acsource_theta) {
        value->type = param_real;
        value->real = id == acsource_phi ? source.phi : source.theta;
        return err_none;
    }
    return source_waveform_ask(source, id, value, selector);
}

// The order inside the loop matters: waveform defaults, then formulas, then the direction, which
// needs the evaluated angles. The first instance with a failing formula ends the pass, and the
// instances after it keep their old directions.
int acsource_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<ACsourceInstance*>(header);
            waveform_defaults(source, source.name);
            // Failures are collected instead of returned at once, so both angles and the waveform
            // formulas are tried before the instance is given up.
            bool ok = true;
            for (auto [text, id] : {std::pair{&source.phi_text, acsource_phi},
                                    std::pair{&source.theta_text, acsource_theta}})
                if (!instance_text_evaluate(*text, &source, circuit, id)) ok = false;
            if (!source_waveform_formulas(source, body_source_waveform_ids, &source, circuit))
                ok = false;
            if (!ok) return err_instance_params;
            // Here phi is the polar angle and theta the azimuth, the reverse of the force source
            // in afsource.cpp. The result has unit length, so the waveform alone sets the
            // magnitude: phi = 90, theta = 0 gives (1, 0, 0) up to rounding, and phi = 0 gives (0,
            // 0, 1) whatever theta is.
            const double phi = source.phi * pi / 180.0, theta = source.theta * pi / 180.0;
            source.direction[0] = std::sin(phi) * std::cos(theta);
            source.direction[1] = std::sin(phi) * std::sin(theta);
            source.direction[2] = std::cos(phi);
        }
    return err_none;
}

// The acceleration vector A d in the local axes of R.
void local_acceleration(const double R[9], const double d[3], double A, double local[3]) {
    // R is stored by rows, row k being local axis k in global components, so each local component
    // is the dot product of d with one row.
    for (int k = 0; k < 3; k++)
        local[k] = A * (R[3 * k] * d[0] + R[3 * k + 1] * d[1] + R[3 * k + 2] * d[2]);
}

// A two-node beam of mass m and length L.
void beam_inertia(std::vector<double>& rhs, const double R[9], const MechTerminal* terminals,
                  double m, double L, const double d[3], double A) {
    double a[3];
    local_acceleration(R, d, A, a);
    // Per node, components 0 to 2 are local forces and 3 to 5 local moments. Index 3, the twist
    // about the beam's axis, stays zero.
    double loads[2][6] = {};
    for (int node = 0; node < 2; node++)
        for (int k = 0; k < 3; k++)
            loads[node][k] = -m / 2.0 * a[k];
    // End moments of a uniformly spread load, m L a / 12, equal and opposite at the two nodes. The
    // signs differ between the bending planes because a positive turn about y lowers the far end
    // in z, while one about z raises it in y. With m = 12, L = 1 and a = (0, 0, 1), each node gets
    // the force -6 in z, and the moments about y are +1 and -1.
    loads[0][4] = m * L * a[2] / 12.0;
    loads[0][5] = -m * L * a[1] / 12.0;
    loads[1][4] = -m * L * a[2] / 12.0;
    loads[1][5] = m * L * a[1] / 12.0;
    element_loads_add(rhs, R, terminals, 2, loads, 1.0);
}

// An instance that beam_body declines is passed over without an error. The mass is worked out from
// density and dimensions on each call.
int beams_inertia(ModelHeader* models, std::vector<double>& rhs, const double d[3], double A) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* instance = model->instances; instance; instance = instance->next) {
            BeamBody beam;
            if (!beam_body(instance, &beam)) continue;
            beam_inertia(rhs, beam.R, beam.terminals, beam.density * beam.w * beam.l * beam.t,
                         beam.l, d, A);
        }
    return err_none;
}

// Takes the mass stored in the instance instead of deriving it as beams_inertia does, so that
// field must be current before a load. The cast leaves out instances of another type.
int lbeams_inertia(ModelHeader* models, std::vector<double>& rhs, const double d[3], double A) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* instance = model->instances; instance; instance = instance->next)
            if (const auto* beam = dynamic_cast<const LBeamInstance*>(instance))
                beam_inertia(rhs, beam->R, beam->terminals.data(), beam->mass, beam->l, d, A);
    return err_none;
}

// Each side of a comb drive: its base and fingers, with no moment about a plate's reference.
int combs_inertia(ModelHeader* models, std::vector<double>& rhs, const double d[3], double A) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* instance = model->instances; instance; instance = instance->next) {
            CombBody comb;
            if (!comb_body(instance, &comb)) continue;
            const double fingers = comb.l * comb.w;
            // Side 0 has one finger more than side 1: n = 10 gives 11 fingers against 10. Each
            // side uses its own thickness and base, while finger size and density are common to
            // both.
            const double masses[2] = {
                comb.density * comb.t[0] * (comb.lb[0] * comb.wb[0] + fingers * (comb.n + 1)),
                comb.density * comb.t[1] * (comb.lb[1] * comb.wb[1] + fingers * comb.n)};
            for (int side = 0; side < 2; side++) {
                const int* rows = comb.terminals[side].rows;
                // A side without rows has no unknowns to load; the other side is still handled.
                if (!rows) continue;
                // The components of d are used unrotated, so the comb's orientation plays no part
                // here.
                for (int k = 0; k < 3; k++)
                    source_rhs_add(rhs, rows[k], -A * masses[side] * d[k]);
            }
        }
    return err_none;
}

// The whole force goes to the three displacement unknowns of the plate's reference, in global
// components; no moment is added.
int rplates_inertia(ModelHeader* models, std::vector<double>& rhs, const double d[3], double A) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* instance = model->instances; instance; instance = instance->next)
            if (const auto* plate = dynamic_cast<const RPlateInstance*>(instance))
                for (int k = 0; k < 3; k++)
                    source_rhs_add(rhs, plate->ref_disp[static_cast<size_t>(k)],
                                   -A * plate->mass * d[k]);
    return err_none;
}

int eplates_inertia(ModelHeader* models, std::vector<double>& rhs, const double d[3], double A) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* instance = model->instances; instance; instance = instance->next) {
            ElasticPlateBody plate;
            // Written as negated comparisons so that a NaN side is skipped too. A zero side would
            // divide by zero in P and Q.
            if (!eplate_body(instance, &plate) || !(plate.l > 0.0) || !(plate.w > 0.0)) continue;
            const double l = plate.l, w = plate.w, nu = plate.poisson;
            const double m = w * l * plate.t * plate.density;
            double a[3];
            local_acceleration(plate.R, d, A, a);
            // P and Q couple the in-plane axes: acceleration along one gives corner forces along
            // the other. They enter with one sign at nodes 0 and 2 and the opposite at 1 and 3, so
            // they cancel in the sum and the net force stays -m a. For a square plate with nu =
            // 0.25, m = 12 and a = (1, 0, 0), P = 0 and Q = 1.25: each node gets -3 in x, and in y
            // nodes 0 and 2 get -1.25, nodes 1 and 3 +1.25.
            const double P = a[1] * (l / w + nu * w / l);
            const double Q = a[0] * (w / l + nu * l / w);
            const double mx = m * w * a[2] / 24.0, my = m * l * a[2] / 24.0;
            // Each row has two plus and two minus signs, so the corner moments add up to zero over
            // the plate.
            const double mx_sign[4] = {-1, 1, 1, -1}, my_sign[4] = {1, 1, -1, -1};
            double loads[4][6];
            for (int node = 0; node < 4; node++) {
                const bool first_or_third = node == 0 || node == 2;
                double* load = loads[node];
                load[0] =
                    first_or_third ? -m * (P + 3.0 * a[0]) / 12.0 : -m * (3.0 * a[0] - P) / 12.0;
                load[1] =
                    first_or_third ? -m * (Q + 3.0 * a[1]) / 12.0 : -m * (3.0 * a[1] - Q) / 12.0;
                load[2] = -m * a[2] / 4.0;
                load[3] = mx_sign[node] * mx;
                load[4] = my_sign[node] * my;
                load[5] = 0.0;
            }
            element_loads_add(rhs, plate.R, plate.terminals, 4, loads, 1.0);
        }
    return err_none;
}

using InertialOperation = int (*)(ModelHeader* models, std::vector<double>& rhs, const double d[3],
                                  double A);

// The inertial loads of acceleration A (m/s2) along d on every mass-carrying element, in the
// order of the device types; 120 when an operation fails.
int inertial_loads(CircuitRecord* circuit, std::vector<double>& rhs, const double d[3], double A) {
    // The names are compared letter for letter with the names in the device tables. A type not
    // listed here gets no inertial load and no message, so a new mass-carrying device needs an
    // entry.
    static const std::pair<const char*, InertialOperation> operations[] = {
        {"Beam", beams_inertia},     {"LBeam", lbeams_inertia},   {"Comb", combs_inertia},
        {"RPlate", rplates_inertia}, {"EPlate", eplates_inertia},
    };
    for (int type = 0; type < device_type_count; type++) {
        ModelHeader* models = circuit->models[static_cast<size_t>(type)];
        // Must come before the name comparison, which reads through the device_array slot.
        if (!models || !device_array[type]) continue;
        for (const auto& [name, operation] : operations)
            if (std::strcmp(device_array[type]->name, name) == 0 &&
                operation(models, rhs, d, A) != 0)
                return err_load;
    }
    return err_none;
}

int acsource_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<ACsourceInstance*>(header);
            // The waveform value is in g: a value of 2 gives A = 19.6133 m/s2.
            const double A = standard_gravity * waveform_value(source, circuit);
            if (int error = inertial_loads(circuit, circuit->rhs, source.direction, A))
                return error;
        }
    return err_none;
}

// The loads are linear in A, so the two parts of the phasor can be loaded separately with the same
// operations, the real part into rhs and the imaginary part into irhs. The time waveform is not
// evaluated here.
int acsource_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<ACsourceInstance*>(header);
            if (int error = inertial_loads(circuit, circuit->rhs, source.direction,
                                           standard_gravity * source.ac_real))
                return error;
            if (int error = inertial_loads(circuit, circuit->irhs, source.direction,
                                           standard_gravity * source.ac_imag))
                return error;
        }
    return err_none;
}

int instance_size = record_size<ACsourceInstance>;
int model_size = record_size<ACsourceModel>;

} // namespace

// No setup hook is given, as the source reserves no matrix entries. The angles become a direction
// through the update_temperature hook.
DeviceTable acsource_table = {
    .name = "ACsource",
    .description = "acceleration source",
    .card = {.letter = "_I", .leading_param = "dc"},
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = acsource_set_instance,
    .load = acsource_load,
    .update_temperature = acsource_temperature,
    .ac_load = acsource_ac_load,
    .ask_instance = acsource_ask,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<ACsourceInstance, InstanceHeader>,
    .model_new = record_new<ACsourceModel, ModelHeader>,
};
