// The pressure source: a uniform pressure, following a source waveform, on chosen faces of
// chosen beams, laminated beams, elastic and rigid plates. Each load adds the consistent nodal
// forces and moments of the pressure on the face, turned into global axes, to the right-hand
// side; a node of a rigid plate hands its share to the plate's reference node.
#include <cstdio>
#include <string>
#include <vector>

#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/mems/eplate.h"
#include "simulator/devices/mems/lbeam.h"
#include "simulator/devices/mems/psource_waveform.h"
#include "simulator/devices/mems/rplate.h"
#include "simulator/devices/waveform_domains.h"

namespace {

// The ids 18 to 21 fill the gap between the distortion ids 16 and 17 and the component ids 22 to
// 25 of psource_waveform_ids. psource_set_instance looks for its own ids first and passes the rest
// to the waveform setter, so an overlap would take a parameter away from the waveform.
enum PsourceParam : int {
    psource_nelem = 18,
    psource_etype = 19,
    psource_ename = 20,
    psource_surface = 21,
};

// Faces by the outward normal in the element's local axes.
enum Face : int {
    // The order must match the text table in face_of, which returns the position in that table as
    // the code. pressure_loads also takes face_px and face_mz as the two ends of the valid range.
    face_px = 0,
    face_mx = 1,
    face_py = 2,
    face_my = 3,
    face_pz = 4,
    face_mz = 5,
};

struct PsourceModel : ModelHeader {};

// The four vectors run in parallel: index i names one loaded element in all of them. names_set
// gives them their common length, and a rejected element keeps its slot so that the faces given
// later still line up with the names.
struct PsourceInstance : InstanceHeader, SourceWaveform {
    std::vector<std::string> names; // empty for a rejected element
    std::vector<int> types;         // -1 for a rejected element
    // Filled by psource_setup from names and types. A null entry is an element that was rejected
    // or not found, and the load passes skip it. The pointers refer to instances that belong to
    // the circuit's model lists.
    std::vector<InstanceHeader*> elements;
    std::vector<int> surfaces; // Face, -1 for a rejected element
    // The two flags enforce the order ENAME, then SURFACE. names_given opens the way for
    // surfaces_set; surfaces_given closes it for another ENAME and tells psource_setup whether the
    // default face applies.
    bool names_given = false;
    bool surfaces_given = false;
};

// Zero because the source has no nodes of its own: it acts through the rows of the elements it
// loads. The device table uses this one variable for both the terminal count and the name count.
int terminal_count = 0;

ParamEntry instance_params[] = {
    {"ename", psource_ename, param_string | param_vector | param_set, "names of the loaded elements"},
    {"etype", psource_etype, param_integer | param_vector | param_set, "types of the loaded elements", domain::terminal_unknowns},
    {"nelem", psource_nelem, param_integer | param_set, "number of loaded elements", domain::terminal_unknowns},
    {"surface", psource_surface, param_string | param_vector | param_set, "loaded face of each element"},
    {"dc", 1, param_real | param_io | param_principal, "DC pressure", domain::any.formulas()},
    {"acmag", 2, param_real | param_io | param_principal | param_ac_phase, "AC magnitude", domain::any.formulas()},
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
    {"psrc", 100, param_flag | param_set, "pressure source model"},
};
int model_param_count = 1;

// The sign test keeps the -1 of a rejected element from matching, whatever the lookup returns for
// a name it doesn't know.
bool type_is(int type, const char* name) {
    return type >= 0 && type == device_type_index(name);
}

// Marks the slot in place instead of erasing it. Erasing would shift the later names against the
// faces that SURFACE lists by position.
void reject(PsourceInstance& source, size_t i) {
    source.names[i].clear();
    source.types[i] = -1;
    source.surfaces[i] = -1;
}

// Builds the element list and sizes the parallel vectors. A bad name costs a warning and its slot,
// not the whole parameter, so the return is err_none even when some names were rejected. A second
// ENAME before SURFACE replaces the first list completely.
int names_set(PsourceInstance& source, const ParamValue* value) {
    // The faces are stored by position in the name list. A new list would reset them through the
    // assign below, so the order is enforced here.
    if (source.surfaces_given) {
        mems_report(severity_error, "%s: \"ENAME\" must be placed before \"SURFACE\"", source.name);
        return err_param_value;
    }
    if (!(value->type & param_vector) || value->vector.count <= 0 || !value->vector.strings) {
        mems_report(severity_error, "%s: no argument of \"ENAME\"", source.name);
        return err_param_value;
    }
    const size_t n = static_cast<size_t>(value->vector.count);
    source.names.assign(n, std::string());
    source.types.assign(n, -1);
    // The default face for a source without SURFACE is +z; surfaces_set overwrites it for the
    // elements it accepts.
    source.surfaces.assign(n, face_pz);
    source.elements.assign(n, nullptr);
    for (size_t i = 0; i < n; i++) {
        const char* name = value->vector.strings[i];
        int type = -1;
        // A zero return from the lookup counts as found. The type must then be one of the four
        // kinds that element_pressure_add can load; an empty or null name is turned away before
        // the lookup.
        if (name && *name && element_type_from_name(name, &type) == 0 &&
            (type_is(type, "Beam") || type_is(type, "LBeam") || type_is(type, "EPlate") ||
             type_is(type, "RPlate"))) {
            source.names[i] = name;
            source.types[i] = type;
        } else {
            mems_report(severity_warning, "%s: invalid element name - ignored", source.name);
            reject(source, i);
        }
    }
    source.names_given = true;
    return err_none;
}

// The match is exact: "pz" gives 4, while an empty text or another spelling gives -1, which
// surfaces_set treats as a refused face.
int face_of(const std::string& text) {
    static const char* const faces[6] = {"px", "mx", "py", "my", "pz", "mz"};
    for (int i = 0; i < 6; i++)
        if (text == faces[i]) return i;
    return -1;
}

// Gives each named element a face, repeating the last one when the list is shorter than the names.
// With three elements and the faces pz and mz the codes become 4, 5 and 5.
int surfaces_set(PsourceInstance& source, const ParamValue* value) {
    if (!source.names_given) {
        mems_report(severity_error, "%s: \"SURFACE\" must be placed after \"ENAME\"", source.name);
        return err_param_value;
    }
    // The first element has no code before it to take.
    if (!(value->type & param_vector) || value->vector.count <= 0 || !value->vector.strings) {
        mems_report(severity_error, "%s: no argument of \"SURFACE\"", source.name);
        return err_param_value;
    }
    const size_t n = source.names.size();
    // The count is positive here because of the check above, so the cast can't wrap and the first
    // element has a text of its own.
    size_t count = static_cast<size_t>(value->vector.count);
    if (count > n) {
        mems_report(severity_warning,
                    "%s: number of argument of \"SURFACE\" is too large - ignored", source.name);
        // Surplus faces have no element to go to; without this cut the loop would still stop at n,
        // but the count should never run past the names.
        count = n;
    }
    const int eplate = device_type_index("EPlate");
    int previous = -1;
    for (size_t i = 0; i < n; i++) {
        int code = previous;
        if (i < count) {
            const char* text = value->vector.strings[i];
            // A null text is read as an empty one, since building a string from a null pointer is
            // undefined; both end as -1.
            code = face_of(text ? text : "");
            if (code < 0)
                mems_report(severity_warning, "%s: invalid surface type - ignored", source.name);
        }
        // Stored before the test for a rejected name, so a rejected element still hands its face
        // on. If the first of two names was refused and SURFACE is just mz, the second element
        // gets mz.
        previous = code;
        if (source.types[i] < 0) continue;
        // An element that takes the code of a refused one is left out with it.
        if (code < 0) {
            reject(source, i);
            continue;
        }
        source.surfaces[i] = code;
        // eplate_face_loads knows the two flat faces only. The plate is dropped here, but previous
        // keeps its code, so a beam that follows without a face of its own still inherits, say,
        // px.
        if (source.types[i] == eplate && code != face_pz && code != face_mz) {
            mems_report(severity_warning,
                        "%s: surface type of elastic plate must be \"mz\" or \"pz\"- ignored",
                        source.name);
            reject(source, i);
        }
    }
    source.surfaces_given = true;
    return err_none;
}

// The two list parameters need checks against the element list and are handled here. The remaining
// ids go to the shared waveform setter under this source's own numbering, and its error code is
// returned as it is.
int psource_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue* selector) {
    auto& source = *static_cast<PsourceInstance*>(header);
    switch (id) {
    case psource_ename:
        return names_set(source, value);
    case psource_surface:
        return surfaces_set(source, value);
    default:
        return source_waveform_set(source, psource_waveform_ids, id, value, selector);
    }
}

int psource_ask(CircuitRecord*, InstanceHeader* header, int id, ParamValue* value,
                ParamValue* selector) {
    return source_waveform_ask(*static_cast<PsourceInstance*>(header), id, value, selector);
}

// The instance of that name among the instances of one device type, by its text.
InstanceHeader* instance_named(CircuitRecord* circuit, int type, const std::string& name) {
    // The type indexes circuit->models directly, and a negative one would become a huge number in
    // the cast below.
    if (type < 0 || type >= device_type_count) return nullptr;
    for (ModelHeader* model = circuit->models[static_cast<size_t>(type)]; model;
         model = model->next)
        for (InstanceHeader* instance = model->instances; instance; instance = instance->next)
            if (instance->name && name == instance->name) return instance;
    return nullptr;
}

// Turns the stored names into instance pointers. This waits until setup because an element may
// stand after the source in the input. A missing element is printed and left null, so the other
// elements of the source are still loaded. The matrix isn't used: the source adds to the
// right-hand side only. The pole-zero setup uses the same function.
int psource_setup(SparseMatrix*, ModelHeader* models, CircuitRecord* circuit, int*) {
    const int eplate = device_type_index("EPlate");
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<PsourceInstance*>(header);
            const char* own = source.name ? source.name : "";
            for (size_t i = 0; i < source.names.size(); i++) {
                // Cleared first so that a repeated setup can't keep a pointer from the previous
                // one when the name no longer resolves.
                source.elements[i] = nullptr;
                if (source.types[i] < 0 || source.names[i].empty()) continue;
                source.elements[i] = instance_named(circuit, source.types[i], source.names[i]);
                if (!source.elements[i])
                    std::fprintf(stderr, "error: %s don't exist in %s\n", source.names[i].c_str(),
                                 own);
                if (!source.surfaces_given) {
                    // Written again at setup for slots that were rejected with -1 as well; they
                    // stay out of the load because their element is null.
                    source.surfaces[i] = face_pz;
                } else if (source.types[i] == eplate && source.surfaces[i] != face_pz &&
                           source.surfaces[i] != face_mz) {
                    std::fprintf(stderr, "error: only XY surface in %s\n", own);
                    // On a plate, eplate_face_loads would treat a side face as mz, since it tests
                    // for pz alone. The null pointer keeps such a load out.
                    source.elements[i] = nullptr;
                }
            }
        }
    return err_none;
}

// Defaults are put in before the formulas run, so that a value computed from a formula is written
// last. The first source with a failing formula ends the pass.
int psource_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<PsourceInstance*>(header);
            waveform_defaults(source, source.name);
            // The source is passed twice, once as the waveform that holds the texts and once as
            // the instance they are evaluated for.
            if (!source_waveform_formulas(source, psource_waveform_ids, &source, circuit))
                return err_instance_params;
        }
    return err_none;
}

// The nodal loads of a pressure p on a face of a two-node beam of length l, width w and
// thickness t (local axes).
void beam_face_loads(int face, double p, double l, double w, double t, double loads[2][6]) {
    // All twelve entries are cleared because each case sets just a few of them, while
    // element_loads_add reads all six of every node.
    for (int node = 0; node < 2; node++)
        for (int k = 0; k < 6; k++)
            loads[node][k] = 0.0;
    switch (face) {
    case face_mx:
        loads[0][0] = p * l * w;
        break;
    case face_px:
        loads[1][0] = -p * l * w;
        break;
    case face_py:
    case face_my: {
        // Pressure pushes against the outward normal, hence the minus on +y. s is half of the
        // total force, one share for each node. With p = 12, t = 1 and l = 2 on py, s is -12 and
        // the end moments about z are -4 and +4.
        const double s = (face == face_py ? -p : p) * t * l / 2.0;
        loads[0][1] = loads[1][1] = s;
        loads[0][5] = s * l / 6.0;
        loads[1][5] = -s * l / 6.0;
        break;
    }
    default: {
        // The same pattern with the width in place of the thickness; both z faces come here. The
        // moment signs are the reverse of the y case because a z force bends about the y axis the
        // other way. With p = 12, w = 1 and l = 2 on mz, s is 12 and the moments are -4 and +4.
        const double s = (face == face_pz ? -p : p) * w * l / 2.0;
        loads[0][2] = loads[1][2] = s;
        loads[0][4] = -s * l / 6.0;
        loads[1][4] = s * l / 6.0;
        break;
    }
    }
}

// A pressure on the top or bottom face of a four-node elastic plate of length l (local x) and
// width w (local y).
void eplate_face_loads(int face, double p, double l, double w, double loads[4][6]) {
    // q is the total force on the face, signed against the outward normal. With p = 24, l = 2 and
    // w = 1 on mz, q is 48: each node takes 12 as force, 2 in size as moment about x and 4 in size
    // about y.
    const double q = (face == face_pz ? -p : p) * l * w;
    // The signs follow the element's node order: nodes 0 and 3 share one sign of the x moment,
    // nodes 0 and 1 one sign of the y moment. A change of node order would need both arrays
    // changed with it.
    const double mx[4] = {q * w / 24.0, -q * w / 24.0, -q * w / 24.0, q * w / 24.0};
    const double my[4] = {-q * l / 24.0, -q * l / 24.0, q * l / 24.0, q * l / 24.0};
    for (int node = 0; node < 4; node++) {
        for (int k = 0; k < 6; k++)
            loads[node][k] = 0.0;
        loads[node][2] = q / 4.0;
        loads[node][3] = mx[node];
        loads[node][4] = my[node];
    }
}

// A rigid plate takes one force at its reference node: on an end face across its width (or
// length) and thickness, on a flat face across its area.
void rplate_pressure_add(std::vector<double>& rhs, const RPlateInstance& plate, int face,
                         double p) {
    const double t = plate.thickness;
    // An unset size reads as 0, so a side face without dimensions gives no force instead of
    // reading past the vector.
    const double L0 = plate.dims.size() > 0 ? plate.dims[0] : 0.0;
    const double W0 = plate.dims.size() > 1 ? plate.dims[1] : 0.0;
    double local[3] = {};
    switch (face) {
    case face_px:
        local[0] = -p * W0 * t;
        break;
    case face_mx:
        local[0] = p * W0 * t;
        break;
    case face_py:
        local[1] = -p * L0 * t;
        break;
    case face_my:
        local[1] = p * L0 * t;
        break;
    case face_pz:
        // The flat faces use the plate's stored area, not L0 * W0, so they also work for a plate
        // whose sizes are radii.
        local[2] = -p * plate.area;
        break;
    default:
        local[2] = p * plate.area;
        break;
    }
    // The rows of dir are the plate's local axes in global components, so this is the transposed
    // product: a local force (0, 0, f) becomes f times dir[6], dir[7], dir[8]. Only the three
    // translation rows are touched.
    for (int j = 0; j < 3; j++)
        source_rhs_add(rhs, plate.ref_disp[static_cast<size_t>(j)],
                       local[0] * plate.dir[j] + local[1] * plate.dir[3 + j] +
                           local[2] * plate.dir[6 + j]);
}

// The loads of a pressure p on one element.
void element_pressure_add(std::vector<double>& rhs, InstanceHeader* element, int face, double p) {
    BeamBody beam;
    // The kinds are tried in turn and the first match wins. An element that matches none of them
    // adds nothing.
    if (beam_body(element, &beam)) {
        double loads[2][6];
        beam_face_loads(face, p, beam.l, beam.w, beam.t, loads);
        element_loads_add(rhs, beam.R, beam.terminals, 2, loads, 1.0);
    } else if (const auto* lbeam = dynamic_cast<const LBeamInstance*>(element)) {
        double loads[2][6];
        // The laminated beam keeps its widths in a vector, and the first one stands for the face.
        // Without an entry the width is 0, and so is a load that is proportional to it.
        const double w = lbeam->w.value.empty() ? 0.0 : lbeam->w.value[0];
        beam_face_loads(face, p, lbeam->l, w, lbeam->total_thickness, loads);
        element_loads_add(rhs, lbeam->R, lbeam->terminals.data(), 2, loads, 1.0);
    } else if (const auto* plate = dynamic_cast<const RPlateInstance*>(element)) {
        rplate_pressure_add(rhs, *plate, face, p);
    } else if (ElasticPlateBody eplate; eplate_body(element, &eplate)) {
        double loads[4][6];
        eplate_face_loads(face, p, eplate.l, eplate.w, loads);
        element_loads_add(rhs, eplate.R, eplate.terminals, 4, loads, 1.0);
    }
}

// Every element's loads at pressure p into `rhs`; 120 for a face code out of range.
int pressure_loads(PsourceInstance& source, std::vector<double>& rhs, double p) {
    for (size_t i = 0; i < source.elements.size(); i++) {
        if (!source.elements[i]) continue;
        const int face = source.surfaces[i];
        if (face < face_px || face > face_mz) {
            std::fprintf(stderr, "Error: %s: invalid surface type of surface %d\n",
                         source.name ? source.name : "", static_cast<int>(i));
            // The elements before this one have already been added to rhs, so the caller must
            // treat the error as the end of the pass.
            return err_load;
        }
        element_pressure_add(rhs, source.elements[i], face, p);
    }
    return err_none;
}

// Adds to the right-hand side and never clears it. One waveform value is taken per source and
// pass, so all its elements see the same pressure.
int psource_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<PsourceInstance*>(header);
            if (int error = pressure_loads(source, circuit->rhs, waveform_value(source, circuit)))
                return error;
        }
    return err_none;
}

// The loads are linear in the pressure, so the real and imaginary parts can be applied separately,
// one to each right-hand side. Both parts are computed in the temperature pass, which must have
// run before.
int psource_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& source = *static_cast<PsourceInstance*>(header);
            if (int error = pressure_loads(source, circuit->rhs, source.ac_real)) return error;
            if (int error = pressure_loads(source, circuit->irhs, source.ac_imag)) return error;
        }
    return err_none;
}

int instance_size = record_size<PsourceInstance>;
int model_size = record_size<PsourceModel>;

} // namespace

DeviceTable psource_table = {
    .name = "Psource",
    .description = "pressure source",
    .card = {.letter = "_V", .leading_param = "dc"},
    .element_prefix = "_v",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params,
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = psource_set_instance,
    .load = psource_load,
    .setup = psource_setup,
    .pz_setup = psource_setup,
    .update_temperature = psource_temperature,
    .ac_load = psource_ac_load,
    .ask_instance = psource_ask,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<PsourceInstance, InstanceHeader>,
    .model_new = record_new<PsourceModel, ModelHeader>,
};
