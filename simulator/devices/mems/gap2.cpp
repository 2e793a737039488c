// Gap level 2: the beam-electrode gap with dielectric surface films and mechanical contact. It
// follows the bending of both electrodes across the gap (each a cubic Hermite element), so the
// gap along the overlap is a cubic; where it closes the films are pressed together and carry a
// contact pressure. Between side walls facing each other the capacitance also follows the
// electrodes' offset along their thickness; walls at an angle make the gap a wedge. The device
// stamps the capacitance with its derivatives in the 24 mechanical unknowns, the electrostatic
// and contact loads and their full Jacobian as a Newton linearisation, and relaxes the contact
// step by step when the Newton iteration needs many loads.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "simulator/core/device_stop.h"
#include "simulator/core/integration.h"
#include "simulator/core/param_domain.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/mems/gap2_film.h"
#include "simulator/devices/mems/gap_common.h"

namespace {

// Slot gap.state holds the charge C·v and the slot after it belongs to integrate_state. gap2_setup
// advances the shared state count by this number, so a further state needs it raised.
constexpr int gap2_states = 2;
constexpr int gap2_columns = gap2_dofs + 2; // the positions, then V1 and V2
// An id is 2000 + 10·k + i, with k = 0 for relperm, 1 for filmyoung and 2 for filmrho, and i the
// element. The ids stay clear of the parameter ids in the enum below.
constexpr int element_id_base = 2000;       // internal ids of single vector elements
// Stored as absolute permittivities, the form model.relperm keeps, so they must not go through the
// scaling in model_vector_set.
constexpr std::array<double, 3> default_permittivities = {
    4.5 * vacuum_permittivity, 4.5 * vacuum_permittivity, vacuum_permittivity};

// Instance and model ids share one number space because gap2_ask_instance hands an id it does not
// know to gap2_ask_model. A model id equal to an instance id would be answered by the instance.
enum Gap2Param : int {
    gap2_filmt = 6,
    gap2_capdy1 = 201,
    gap2_capdpz1 = 202,
    gap2_capdy2 = 203,
    gap2_capdpz2 = 204,
    gap2_overlap_length = 205,
    gap2_t = 206,
    gap2_v = 207,
    gap2_d = 208,
    gap2_lc = 209,
    gap2_res = 210,
    gap2_xc = 211,
    gap2_czero = 102,
    gap2_filmyoung = 103,
    gap2_filmrho = 104,
    gap2_cpmaxiter = 105,
    gap2_cpinitcoef = 106,
    gap2_cptol = 107,
    gap2_pmintol = 108,
    gap2_pmaxtol = 109,
    gap2_pninc = 110,
    gap2_cyrdec = 111,
    gap2_cyndec = 112,
    gap2_convvalused = 113,
    gap2_prevcpused = 114,
    gap2_rppmaxiter = 115,
    gap2_adhesion = 116,
    gap2_ptol = 500,
    gap2_cy = 501,
};

// Given bits, one per row in table order.
enum Gap2ModelGiven : unsigned {
    given_relperm = 1u << 0,
    given_filmyoung = 1u << 1,
    given_filmrho = 1u << 2,
    // Neither adhesion nor filmrho is filled by model_defaults; for adhesion the member
    // initialiser 0 is what remains when it is not given.
    given_adhesion = 1u << 3,
    given_czero = 1u << 4,
    given_cpmaxiter = 1u << 5,
    given_cpinitcoef = 1u << 6,
    given_cptol = 1u << 7,
    given_pmintol = 1u << 8,
    given_pmaxtol = 1u << 9,
    given_pninc = 1u << 10,
    given_cyrdec = 1u << 11,
    given_cyndec = 1u << 12,
    given_convvalused = 1u << 13,
    given_prevcpused = 1u << 14,
    given_rppmaxiter = 1u << 15,
};

// Besides the parameters this holds the running state of the contact relaxation, ptol and cy,
// which all instances of the model share. The zeros of the iteration settings are placeholders
// until model_defaults has run in gap2_setup.
struct Gap2Model : ModelHeader {
    TextVector<3> relperm; // stored as permittivities: film 1, film 2, medium
    TextVector<2> filmyoung;
    TextVector<2> filmrho;
    double adhesion = 0.0;
    double c_zero = 0.0;
    FormulaText c_zero_text;
    int cpmaxiter = 0;
    double cpinitcoef = 0.0;
    double cptol = 0.0;
    // The floor of ptol. With prevcpused set, gap2_pressure_tolerance raises it during a run to
    // the tolerance last reached, so it does not stay at the value the user gave.
    double pmintol = 0.0;
    double pmaxtol = 0.0;
    int pninc = 0;
    double cyrdec = 0.0;
    int cyndec = 0;
    int convvalused = 0;
    int prevcpused = 0;
    int rppmaxiter = 0;
    // The tolerance in force now. It starts at pmintol in gap2_temperature and climbs towards
    // pmaxtol while the loads go on.
    double ptol = 0.0;
    // Factor of the contact step handed to the film solver: 1 normally, lowered only in a
    // transient that has used up its pressure tolerance steps.
    double cy = 1.0;
    unsigned given = 0;
};

// Vectors of 24 are ordered as 6·t + k, with t the electrode end (0 and 1 on electrode 1, 2 and 3
// on electrode 2) and k the component there. The results C to nearest are those of the last
// gap2_evaluate; the AC load, the queries and the convergence test read them without evaluating
// again.
struct Gap2Instance : InstanceHeader {
    GapGeometry geometry;
    TextVector<2> filmt;
    // Set by giving either the whole vector or a single film. While it is false, gap2_temperature
    // derives both thicknesses from the gap on each pass.
    bool filmt_given = false;
    double sidewall_mean = 0.0; // degrees
    double C = 0.0;
    std::array<double, gap2_dofs> dC{};
    // Rows are the loads. Columns 0 to 23 are derivatives by position, 24 and 25 those by the two
    // terminal voltages.
    std::vector<std::array<double, gap2_columns>> jacobian; // 24 rows
    std::array<double, gap2_dofs> F{};
    Gap2Overlap overlap;
    double xc[2] = {};
    double lc = 0.0;
    double d = 0.0;
    // Stiffness per area of the two films in series, computed in gap2_temperature.
    double kf = 0.0;
    double res = 0.0;
    double nearest = 0.0;      // the least gap between the electrode surfaces over the overlap
    bool odd_warned = false;   // the odd count of the contact region's zero points, said once a run
    // Empty when convvalused is 0, which gap2_load tests before it copies.
    std::vector<double> saved; // positions at the last predictor step
    // Places of the 24 positions in the solution vector; v_index holds those of the matching
    // velocities.
    std::array<int, gap2_dofs> u_index{};
    std::array<int, gap2_dofs> v_index{};
    // Matrix elements in the order (1,1), (2,2), (1,2), (2,1), so the first two take plus and the
    // last two minus. Index 0 of an element is its real part, index 1 its imaginary part.
    std::array<double*, 4> electric{};
    std::array<std::array<double*, gap2_dofs>, 2> motion{};
    std::array<GapRow, gap2_dofs> targets{};
    std::array<std::array<GapRowElements, gap2_columns>, gap2_dofs> rows{};
};

// Loads since the last predictor step (or operating-point start) and the contact solutions
// finished since then, shared by every level-2 gap.
int load_count = 0;
// Goes up once per load for each model that has no instance in contact, and stretches the DC
// limits in gap2_pressure_tolerance by as much.
int finished_count = 0;

int terminal_count = 2;
// The contact solver's criterion and its iteration counts.
constexpr ParamDomain criterion = domain::of(domain::range(1e-20, 1.0, true)).formulas();
constexpr ParamDomain iterations = domain::of(domain::range(1.0, 1e6));

const char* terminal_names[] = {"enode1", "enode2"};

std::vector<ParamEntry> instance_params = gap_instance_params({
    {"electrode1", gap_electrode1, param_instance | param_set, "first beam electrode"},
    {"electrode2", gap_electrode2, param_instance | param_set, "second beam electrode"},
    {"gap", gap_gap, param_real | param_io, "gap", gap_distance},
    {"shift", gap_shift, param_real | param_io, "axial shift of electrode 2", gap_distance},
    {"filmt", gap2_filmt, param_real | param_vector | param_io, "film thicknesses", domain::of(domain::range(0.0, 1.0)).formulas().elements(2, 2)},
    {"ovsurface", gap_ovsurface, param_string | param_set, "facing surfaces of electrode 1"},
    {"overlap", gap2_overlap_length, param_real | param_ask, "overlap length"},
    {"t", gap2_t, param_real | param_ask, "effective facing width"},
    {"cap", gap_cap, param_real | param_ask, "capacitance"},
    {"v", gap2_v, param_real | param_ask, "voltage"},
    {"capdy1", gap2_capdy1, param_real | param_ask, "dC/dy of electrode 1 terminal 1"},
    {"capdpz1", gap2_capdpz1, param_real | param_ask, "dC/dpz of electrode 1 terminal 1"},
    {"capdy2", gap2_capdy2, param_real | param_ask, "dC/dy of electrode 1 terminal 2"},
    {"capdpz2", gap2_capdpz2, param_real | param_ask, "dC/dpz of electrode 1 terminal 2"},
    {"d", gap2_d, param_real | param_ask, "mean penetration"},
    {"lc", gap2_lc, param_real | param_ask, "contact length"},
    {"xc", gap2_xc, param_real | param_vector | param_ask, "contact region"},
    {"res", gap2_res, param_real | param_ask, "contact resistance"},
});
// Objects in one source file are initialised in the order of their definitions, so this must stay
// below the vector; above it, the size would be read before the vector is built.
int instance_param_count = static_cast<int>(instance_params.size());

// c_zero and criterion_zero are two spellings of one parameter and share an id, so the one set
// last holds.
ParamEntry model_params[] = {
    {"gap", gap_model_flag, param_flag | param_set, "gap model"},
    {"relperm", gap_relperm, param_real | param_vector | param_io, "relative permittivities of the films and the gap", domain::relative_permittivity.formulas().elements(3, 3)},
    {"filmyoung", gap2_filmyoung, param_real | param_vector | param_io, "Young's moduli of the films", domain::elastic_modulus.formulas().elements(2, 2)},
    {"filmrho", gap2_filmrho, param_real | param_vector | param_io, "surface resistivities of the films", domain::non_negative.formulas().elements(2, 2)},
    {"adhesion", gap2_adhesion, param_real | param_io, "adhesion energy per area", domain::of(domain::range(0.0, 1e3))},
    {"c_zero", gap2_czero, param_real | param_io, "contact criterion", criterion},
    {"criterion_zero", gap2_czero, param_real | param_io, "contact criterion", criterion},
    {"cpmaxiter", gap2_cpmaxiter, param_integer | param_io, "iterations of the root refinement", iterations},
    {"cpinitcoef", gap2_cpinitcoef, param_real | param_io, "start coefficient of the root search", domain::positive},
    {"cptol", gap2_cptol, param_real | param_io, "tolerance of the root refinement", domain::of(domain::range(0.0, 1.0, true))},
    {"pmintol", gap2_pmintol, param_real | param_io, "smallest pressure tolerance", domain::of(domain::range(0.0, 1.0, true))},
    {"pmaxtol", gap2_pmaxtol, param_real | param_io, "largest pressure tolerance", domain::of(domain::range(0.0, 1.0, true))},
    {"pninc", gap2_pninc, param_integer | param_io, "steps of the pressure tolerance", iterations},
    {"cyrdec", gap2_cyrdec, param_real | param_io, "reduction ratio of cy", domain::of(domain::range(0.0, 1.0, true))},
    {"cyndec", gap2_cyndec, param_integer | param_io, "iterations before cy is reduced", iterations},
    {"convvalused", gap2_convvalused, param_integer | param_io, "geometry at the predicted point", domain::of(domain::range(0.0, 1.0))},
    {"prevcpused", gap2_prevcpused, param_integer | param_io, "start from the previous tolerance", domain::of(domain::range(0.0, 1.0))},
    {"rppmaxiter", gap2_rppmaxiter, param_integer | param_io, "passes of the film capacitance", iterations},
    {"ptol", gap2_ptol, param_real | param_ask, "current pressure tolerance"},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

// A std::string built from a null pointer is undefined behaviour, and names are joined into
// messages below, so a missing name becomes empty text.
const char* name_text(Uid name) {
    return name ? name : "";
}

// A vector parameter of the model given whole; `scale` applies to numbers.
template <int N>
void model_vector_set(Gap2Model& model, TextVector<N>& vector, const ParamValue* value,
                      double scale, unsigned bit,
                      const std::array<double, N>& defaults) {
    // The defaults go in only the first time the parameter is given. Doing it on a later call
    // would wipe out elements set before.
    if (!(model.given & bit)) vector.value = defaults;
    model.given |= bit;
    text_vector_set(vector, value, VectorFill::keep);
    // Only numbers from this value are scaled. An element given as text is skipped here because
    // gap2_set_model scales it once its formula has been evaluated, and elements past the count of
    // values keep what they held, already in stored units.
    for (int i = 0; i < N && i < value_count(value); i++)
        if (!value_text_at(value, i)) vector.value[static_cast<size_t>(i)] *= scale;
}

int gap2_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& model = *static_cast<Gap2Model*>(header);
    // For example 2011 gives which = 1 and i = 1, the Young's modulus of the second film, while
    // 2012 names a third film and ends in err_param_value.
    if (id >= element_id_base && id < element_id_base + 30) {
        // One element evaluated from its formula: 2000 + 10 k + i.
        const int which = (id - element_id_base) / 10, i = (id - element_id_base) % 10;
        const int vector_ids[3] = {gap_relperm, gap2_filmyoung, gap2_filmrho};
        // A formula's result is known only now, so the range that the parameter table sets is
        // checked here, before the number is stored.
        if (which < 3)
            if (int refused = param_element_check(*device_array[model.type], vector_ids[which], i,
                                                  model.name, value))
                return refused;
        const double number = value_number_at(value, 0);
        // The formula yields a relative permittivity, so it is turned into the stored absolute
        // form here, as model_vector_set does for plain numbers.
        if (which == 0 && i < 3) model.relperm.value[static_cast<size_t>(i)] = number * vacuum_permittivity;
        else if (which == 1 && i < 2) model.filmyoung.value[static_cast<size_t>(i)] = number;
        else if (which == 2 && i < 2) model.filmrho.value[static_cast<size_t>(i)] = number;
        else return err_param_value;
        return err_none;
    }
    const bool text = mems_text_value(value);
    auto real = [&](double& target, unsigned bit) {
        if (!text) target = value_number_at(value, 0);
        model.given |= bit;
        return static_cast<int>(err_none);
    };
    auto integer = [&](int& target, unsigned bit) {
        if (!text) target = static_cast<int>(value_number_at(value, 0));
        model.given |= bit;
        return static_cast<int>(err_none);
    };
    switch (id) {
    case gap_model_flag:
        return err_none;
    case gap_relperm:
        model_vector_set<3>(model, model.relperm, value, vacuum_permittivity,
                            given_relperm, default_permittivities);
        return err_none;
    case gap2_filmyoung:
        model_vector_set<2>(model, model.filmyoung, value, 1.0, given_filmyoung,
                            {6.9e10, 6.9e10});
        return err_none;
    case gap2_filmrho:
        model_vector_set<2>(model, model.filmrho, value, 1.0, given_filmrho, {0, 0});
        return err_none;
    case gap2_czero:
        number_or_text_set(value, model.c_zero, model.c_zero_text, model.given, given_czero);
        return err_none;
    case gap2_adhesion: return real(model.adhesion, given_adhesion);
    case gap2_cpmaxiter: return integer(model.cpmaxiter, given_cpmaxiter);
    case gap2_cpinitcoef: return real(model.cpinitcoef, given_cpinitcoef);
    case gap2_cptol: return real(model.cptol, given_cptol);
    case gap2_pmintol: return real(model.pmintol, given_pmintol);
    case gap2_pmaxtol: return real(model.pmaxtol, given_pmaxtol);
    case gap2_pninc: return integer(model.pninc, given_pninc);
    case gap2_cyrdec: return real(model.cyrdec, given_cyrdec);
    case gap2_cyndec: return integer(model.cyndec, given_cyndec);
    case gap2_convvalused: return integer(model.convvalused, given_convvalused);
    case gap2_prevcpused: return integer(model.prevcpused, given_prevcpused);
    case gap2_rppmaxiter: return integer(model.rppmaxiter, given_rppmaxiter);
    default:
        return err_bad_param;
    }
}

int gap2_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    auto& model = *static_cast<Gap2Model*>(header);
    switch (id) {
    case gap_relperm:
        // Only the medium's value is answered, not those of the films, and it is divided back to
        // the relative form in which it was given.
        return answer_real(value, model.relperm.value[2] / vacuum_permittivity);
    case gap2_ptol:
        return answer_real(value, model.ptol);
    case gap2_cy:
        return answer_real(value, model.cy);
    default:
        return err_bad_param;
    }
}

int gap2_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue* selector) {
    auto& gap = *static_cast<Gap2Instance*>(header);
    // Everything but the film thicknesses is common to the gap levels and goes to the shared
    // setter.
    if (id != gap2_filmt) return gap_common_set(gap.geometry, id, value);
    int index = -1;
    // With a selector one film is set, without it the whole vector. An error on a single element
    // returns before filmt_given is set, so a refused value does not switch off the default
    // thickness.
    if (selector_index(selector, &index)) {
        if (int error = text_vector_element_set(gap.filmt, value, index)) return error;
    } else {
        text_vector_set(gap.filmt, value, VectorFill::keep);
    }
    gap.filmt_given = true;
    return err_none;
}

int gap2_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                      ParamValue* selector) {
    auto& gap = *static_cast<Gap2Instance*>(header);
    int index = -1;
    switch (id) {
    case gap_gap:
        return answer_real(value, gap.geometry.gap);
    case gap_shift:
        return answer_real(value, gap.geometry.shift);
    case gap2_filmt:
        if (!selector_index(selector, &index) || index < 0 || index > 1) return err_param_value;
        return answer_real(value, gap.filmt.value[static_cast<size_t>(index)]);
    case gap_cap:
        return answer_real(value, gap.C);
    case gap2_capdy1:
        // The index is 6·end + component, with component 1 for y and 5 for pz. So 1 and 5 belong
        // to the first end of electrode 1, and 7 = 6 + 1 and 11 = 6 + 5 to its second end.
        return answer_real(value, gap.dC[1]);
    case gap2_capdpz1:
        return answer_real(value, gap.dC[5]);
    case gap2_capdy2:
        return answer_real(value, gap.dC[7]);
    case gap2_capdpz2:
        return answer_real(value, gap.dC[11]);
    case gap2_overlap_length:
        return answer_real(value, gap.overlap.length());
    case gap2_t:
        return answer_real(value, gap.geometry.width);
    case gap2_v:
        // The magnitude is answered; the sign of V1 - V2 stays in geometry.v, where the loads need
        // it.
        return answer_real(value, std::fabs(gap.geometry.v));
    case gap2_d:
        return answer_real(value, gap.d);
    case gap2_lc:
        return answer_real(value, gap.lc);
    case gap2_res:
        return answer_real(value, gap.res);
    case gap2_xc:
        if (!selector_index(selector, &index) || index < 0 || index > 1) return err_param_value;
        return answer_real(value, gap.xc[index]);
    default: {
        // A negative result means that the id is not one of the common force queries. The model is
        // asked last, so its ptol can be read through an instance too.
        const int result = gap_force_ask(gap.geometry, id, selector, value);
        return result < 0 ? gap2_ask_model(circuit, gap.model, id, value) : result;
    }
    }
}

// Collects the matrix elements and the solution indices that the load functions write through. It
// reads the positions and velocities from the geometry, so it runs after gap_electrodes_setup and
// again whenever gap_geometry_update exchanges the electrodes.
bool reserve_elements(Gap2Instance& gap, SparseMatrix* matrix) {
    ElementReserver element(matrix);
    const GapGeometry& g = gap.geometry;
    for (int t = 0; t < 4; t++)
        for (int k = 0; k < 6; k++) {
            gap.u_index[static_cast<size_t>(6 * t + k)] = g.pos[static_cast<size_t>(t)][k];
            gap.v_index[static_cast<size_t>(6 * t + k)] = g.vel[static_cast<size_t>(t)][k];
        }
    const int e[2] = {gap.terminal[0], gap.terminal[1]};
    gap.electric = {element(e[0], e[0]), element(e[1], e[1]), element(e[0], e[1]),
                    element(e[1], e[0])};
    // These columns are the velocities, not the positions: at a fixed voltage a moving electrode
    // drives the current v · dC/du · du/dt, which is linear in the velocity.
    for (int c = 0; c < gap2_dofs; c++)
        for (int n = 0; n < 2; n++)
            gap.motion[static_cast<size_t>(n)][static_cast<size_t>(c)] =
                element(e[n], gap.v_index[static_cast<size_t>(c)]);
    for (int r = 0; r < gap2_dofs; r++) {
        // Row r is component r % 6 of end r / 6; row 17, for instance, is component 5 of end 2,
        // the first end of electrode 2. The target says where that load enters the equations, and
        // the elements of the row are reserved from it.
        const GapRow target = gap_force_row(g, r / 6, r % 6);
        gap.targets[static_cast<size_t>(r)] = target;
        auto& row = gap.rows[static_cast<size_t>(r)];
        for (int c = 0; c < gap2_dofs; c++)
            row[static_cast<size_t>(c)] =
                gap_row_elements(element, target, gap.u_index[static_cast<size_t>(c)]);
        row[gap2_dofs] = gap_row_elements(element, target, e[0]);
        row[gap2_dofs + 1] = gap_row_elements(element, target, e[1]);
    }
    // Failures are gathered by the reserver and tested once here, so the loops above need no test
    // of their own.
    return !element.failed();
}

// Fills in what was not given, judging by the given bits and not by the value, so that an explicit
// 0 is kept. It has to run before gap2_setup sizes the saved positions, which depends on
// convvalused.
void model_defaults(Gap2Model& model) {
    auto fill = [&](unsigned bit, auto& target, auto value) {
        if (!(model.given & bit)) target = value;
    };
    if (!(model.given & given_relperm)) model.relperm.value = default_permittivities;
    if (!(model.given & given_filmyoung)) model.filmyoung.value = {6.9e10, 6.9e10};
    fill(given_czero, model.c_zero, 1e-4);
    fill(given_cpmaxiter, model.cpmaxiter, 1000);
    fill(given_cpinitcoef, model.cpinitcoef, 10.0);
    fill(given_cptol, model.cptol, 1e-4);
    fill(given_pmintol, model.pmintol, 0.0);
    fill(given_pmaxtol, model.pmaxtol, 2.0);
    fill(given_pninc, model.pninc, 5);
    fill(given_cyrdec, model.cyrdec, 0.5);
    fill(given_cyndec, model.cyndec, 10);
    fill(given_convvalused, model.convvalused, 1);
    fill(given_prevcpused, model.prevcpused, 1);
    fill(given_rppmaxiter, model.rppmaxiter, 1000);
    model.cy = 1.0;
}

int gap2_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit,
               int* state_count) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<Gap2Model*>(header);
        model_defaults(model);
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap2Instance*>(instance);
            if (int error = gap_electrodes_setup(gap.geometry, circuit, gap.name,
                                                 "%s: failed to find the electrode",
                                                 "%s: failed to find the electrode"))
                return error;
            gap.jacobian.assign(gap2_dofs, {});
            // With convvalused at 0 no positions are kept, and a relaxed step is then evaluated at
            // the current iterate.
            gap.saved.assign(model.convvalused ? gap2_dofs : 0, 0.0);
            gap.odd_warned = false;
            if (!reserve_elements(gap, matrix)) return err_no_memory;
            gap.state = *state_count;
            *state_count += gap2_states;
        }
    }
    return err_none;
}

// Goes through all the formulas even after one has failed and reports the failure at the end. The
// second film's resistivity, for example, is evaluated under id 2000 + 10·2 + 1 = 2021.
bool model_formulas_evaluate(Gap2Model& model, CircuitRecord* circuit) {
    bool ok = true;
    auto vector = [&](const auto& values, int which) {
        for (size_t i = 0; i < values.text.size(); i++)
            if (!model_text_evaluate(values.text[i], &model, circuit,
                                     element_id_base + 10 * which + static_cast<int>(i),
                                     static_cast<int>(i)))
                ok = false;
    };
    vector(model.relperm, 0);
    vector(model.filmyoung, 1);
    vector(model.filmrho, 2);
    if (!model_text_evaluate(model.c_zero_text, &model, circuit, gap2_czero)) ok = false;
    return ok;
}

// The mean facing side-wall angle (degrees) of two side faces facing each other.
double facing_sidewall(const GapGeometry& g) {
    const GapElectrode& e1 = g.electrodes[0];
    const GapElectrode& e2 = g.electrodes[1];
    double c, sine;
    // The cosine tells whether electrode 2 is turned to face the other way about its first Euler
    // angle. If so, its two side walls change places and their angle changes sign.
    sin_cos_deg(e2.euler[0] - e1.euler[0], &sine, &c);
    double sum = 0.0;
    // A face counts only when its selector is 0, a side face. The sign of the gap picks which side
    // wall of electrode 1 looks towards electrode 2.
    if (g.selector[0] == 0) sum += g.gap >= 0.0 ? e1.sidewall[1] : e1.sidewall[0];
    if (g.selector[1] == 0) {
        // Tells which side of electrode 2 faces electrode 1, from the sign of the gap and the
        // relation together. With a positive gap, relation 1 and walls of 2 degrees throughout, an
        // unturned electrode 2 gives (2 + 2) / 2 = 2 degrees, while one turned by 180 degrees
        // gives (2 - 2) / 2 = 0, parallel walls.
        const bool near = (g.gap >= 0.0 && g.relation == 1) || (g.gap < 0.0 && g.relation == 2);
        if (near)
            sum += c <= 0.0 ? -e2.sidewall[1] : e2.sidewall[0];
        else
            sum += c <= 0.0 ? -e2.sidewall[0] : e2.sidewall[1];
    }
    return sum / 2.0;
}

int gap2_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<Gap2Model*>(header);
        if (!model_formulas_evaluate(model, circuit)) return err_model_params;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap2Instance*>(instance);
            GapGeometry& g = gap.geometry;
            // The three evaluations are done before their results are tested, so a failure in one
            // does not keep the others from being evaluated.
            const bool gap_ok = instance_text_evaluate(g.gap_text, &gap, circuit, gap_gap);
            const bool shift_ok = instance_text_evaluate(g.shift_text, &gap, circuit, gap_shift);
            const bool film_ok = instance_vector_evaluate(gap.filmt, &gap, circuit, gap2_filmt);
            if (!gap_ok || !shift_ok || !film_ok) return err_instance_params;
            // This and the film check need the evaluated gap and shift, so they must follow the
            // formulas.
            if (int error = gap_shift_check(g, gap.name)) return error;
            // Each film defaults to a thousandth of the gap: a gap of 2e-6 m gives two films of
            // 2e-9 m. It is worked out again on each pass and so follows a gap given by a formula.
            if (!gap.filmt_given) gap.filmt.value = {std::fabs(g.gap) * 0.001, std::fabs(g.gap) * 0.001};
            // The films lie on the facing surfaces, inside the gap.
            if (const double films = gap.filmt.value[0] + gap.filmt.value[1];
                !(films <= std::fabs(g.gap))) {
                // The condition is a negated <= and not a plain >, so a thickness that is not a
                // number is refused as well. The text is formatted twice: the doubled percent sign
                // leaves a %s in it, which mems_report fills with the name.
                char text[160];
                std::snprintf(text, sizeof text,
                              "%%s: the films \"FILMT\" (%g + %g m) are thicker than the gap "
                              "(%g m)",
                              gap.filmt.value[0], gap.filmt.value[1], std::fabs(g.gap));
                mems_report(severity_error, text, gap.name);
                return err_param_value;
            }
            bool exchanged = false;
            if (int error = gap_geometry_update(g, circuit, gap.name, false, &exchanged))
                return error;
            // An exchange changes which unknowns belong to which end, so the indices and element
            // pointers gathered in gap2_setup no longer fit and must be collected anew before the
            // next load.
            if (exchanged && !reserve_elements(gap, circuit->matrix)) return err_no_memory;
            gap.sidewall_mean = facing_sidewall(g);
            const double E1 = model.filmyoung.value[0], E2 = model.filmyoung.value[1];
            const double t1 = gap.filmt.value[0], t2 = gap.filmt.value[1];
            const double denominator = E1 * t2 + t1 * E2;
            // Two springs in series: 1/kf = t1/E1 + t2/E2. Both films at 6.9e10 Pa and 2e-9 m give
            // 4.761e21 / 276 = 1.725e19 Pa/m. If both thicknesses are 0 there is no film to
            // compress, and kf is set to 0 instead of dividing by zero.
            gap.kf = denominator > 0.0 ? E1 * E2 / denominator : 0.0;
        }
        model.ptol = model.pmintol;
    }
    // Each analysis counts its own loads.
    load_count = 0;
    finished_count = 0;
    return err_none;
}

// The format must take a string and then a double. The string put in is another %s, so that the
// model's name is filled in by mems_report.
void note(const char* format, const Gap2Model& model, double value) {
    char buffer[1000];
    std::snprintf(buffer, sizeof(buffer), format, "%s", value);
    mems_report(severity_note, buffer, model.name);
}

// The relaxation of the contact step for one model: 1 when the instances should evaluate
// their geometry at the saved predictor positions.
int gap2_pressure_tolerance(Gap2Model& model, const CircuitRecord* circuit) {
    const int mode = circuit->mode;
    // A new time point starts from the tolerance the last one ended with, as the new floor.
    // Without this each point would climb through the same steps again.
    if ((mode & init_predict) && model.prevcpused) model.pmintol = model.ptol;
    // lc comes from the previous evaluation, because gap2_load calls this before it evaluates the
    // instances. A contact that closes in this load is therefore noticed in the next one.
    bool contact = false;
    for (InstanceHeader* instance = model.instances; instance; instance = instance->next)
        if (static_cast<Gap2Instance*>(instance)->lc > 0.0) contact = true;
    if (!contact) {
        finished_count++;
        return 0;
    }
    const int n = load_count, k = finished_count;
    // The user's count divides below, so a value under 1 is replaced by 1.
    const int pninc = model.pninc > 0 ? model.pninc : 1;
    const bool transient = !(mode & mode_dc);
    int base, offset, limit;
    if (transient) {
        // With tran_max_iter = 10 and pninc = 5 the tolerance stays at its floor up to load 10,
        // climbs from load 11 on, and load 60 is the last before cy is reduced.
        base = circuit->tran_max_iter;
        offset = circuit->tran_max_iter;
        limit = offset + pninc * base;
    } else {
        // The DC iterations that are left are shared out among the steps, at least one load each.
        // With dc_max_iter = 100, k = 0 and pninc = 5 a step lasts 20 loads.
        base = std::max(1, (circuit->dc_max_iter - k) / pninc);
        offset = circuit->dc_trcv_max_iter + k;
        limit = pninc * base + offset;
    }
    // Past the last tolerance step a DC analysis changes nothing more, while a transient goes on
    // by shrinking cy.
    if (n > limit) {
        if (!transient) return 0;
        const int cyndec = model.cyndec > 0 ? model.cyndec : 1;
        // The division is between integers, so cy falls in stairs. With cyrdec = 0.5, cyndec = 10
        // and limit = 60, loads 61 to 69 give 0.5 and loads 70 to 79 give 0.25.
        const double first = std::pow(model.cyrdec, (n - limit) / cyndec + 1);
        // A slowly falling lower bound for cy. In the same example the stair at load 120 is 0.5 to
        // the power 7, about 0.0078, which is below 1/121, about 0.0083, so the bound takes over
        // there. Such changes are small and neither send the instances back to the saved positions
        // nor print a note.
        const double second = 1.0 / (1.0 + n);
        // The stair for this load has been taken already, so the instances are not sent back a
        // second time.
        if (model.cy <= first) return 0;
        if (first < second) {
            model.cy = second;
            return 0;
        }
        model.cy = first;
        note("%s: decreasing cy to %e", model, model.cy);
        return 1;
    }
    // Reached only within the limit, so the reduction made at one time point does not carry over
    // to the next.
    model.cy = 1.0;
    if (n <= offset) {
        model.ptol = model.pmintol;
        return 0;
    }
    // Also a stair, by integer division. With pmintol = 0, pmaxtol = 2, pninc = 5 and the
    // transient example above, loads 11 to 19 give 0.4, loads 20 to 29 give 0.8 and loads 50 to 59
    // give 2.
    const double next =
        model.pmintol + ((n - offset) / base + 1) * (model.pmaxtol - model.pmintol) / pninc;
    // Only a real rise counts. Between two stairs next equals ptol, and the relative margin keeps
    // rounding from being taken for a step, which would restart the instances on each load.
    if (next - model.ptol <= 1e-6 * std::max(std::fabs(next), std::fabs(model.ptol))) return 0;
    if (next > model.pmaxtol) {
        model.ptol = model.pmaxtol;
        return 0;
    }
    // The return value 1 makes gap2_load evaluate the instances at the predictor positions, so the
    // softer contact starts from a shape that has not been disturbed by the failed iterations.
    model.ptol = next;
    note("%s: increasing ptol to %e", model, model.ptol);
    return 1;
}

// Gathers what the film solver needs into one record. It reads the current ptol and cy, so it must
// be built anew for each evaluation, after gap2_pressure_tolerance has run.
Gap2Setting setting_of(const Gap2Instance& gap, const Gap2Model& model) {
    const GapGeometry& g = gap.geometry;
    Gap2Setting s;
    s.L1 = g.L1;
    s.L2 = g.L2;
    for (int i = 0; i < 9; i++)
        s.M[i] = g.M[i];
    // Index of the axis along which the gap is measured: selector 1 takes axis 2, other faces take
    // axis 1.
    s.normal = g.selector[0] == 1 ? 2 : 1;
    s.gap = g.gap;
    s.shift = g.shift;
    s.width = g.width;
    s.film[0] = gap.filmt.value[0];
    s.film[1] = gap.filmt.value[1];
    s.eps_film[0] = model.relperm.value[0];
    s.eps_film[1] = model.relperm.value[1];
    s.eps_gap = model.relperm.value[2];
    s.kf = gap.kf;
    s.ptol = model.ptol;
    s.cy = model.cy;
    s.adhesion = model.adhesion;
    s.rho_sum = model.filmrho.value[0] + model.filmrho.value[1];
    // Side faces facing each other: their facing height follows the offset along it; at an
    // angle the gap is a wedge.
    if (g.selector[0] == 0 && g.selector[1] == 0) {
        s.side_walls = true;
        // The solver gets the magnitude in radians; the sign of the mean angle, which says to
        // which side the wedge opens, is dropped here.
        s.tilt = std::fabs(gap.sidewall_mean) * 3.141592653589793 / 180.0;
        // Half the difference of the two electrodes' t: values of 4e-6 and 10e-6 give a travel of
        // 3e-6, and equal ones give 0.
        s.travel = std::fabs(g.electrodes[0].t - g.electrodes[1].t) / 2.0;
    }
    s.control.max_iterations = model.cpmaxiter;
    s.control.start_coefficient = model.cpinitcoef;
    s.control.tolerance = model.cptol;
    return s;
}

// Evaluates the instance at positions u: C, its derivatives, the loads and the Jacobian; false
// when the contact region could not be found (without it the loads would be those of no
// contact, wherever the films press).
bool gap2_evaluate(Gap2Instance& gap, const Gap2Model& model, const double u[gap2_dofs]) {
    const Gap2Setting setting = setting_of(gap, model);
    // The overlap is found first, from the same positions, because the film loads are worked out
    // along it.
    gap.overlap = gap2_overlap(setting, u);
    if (!gap.overlap.overlap_case) {
        // Electrodes that no longer face each other hold no charge and pull on nothing.
        gap.C = 0.0;
        // The Jacobian is left as it was. That does no harm because gap2_load and gap2_ac_load
        // skip it when overlap_case is 0.
        gap.dC.fill(0.0);
        gap.F.fill(0.0);
        for (auto& load : gap.geometry.loads)
            load.fill(0.0);
        gap.lc = gap.d = gap.res = 0.0;
        // An infinite gap, so that a value left from an earlier evaluation cannot pass for
        // electrodes that have met.
        gap.nearest = HUGE_VAL;
        gap.xc[0] = gap.xc[1] = 0.0;
        return true;
    }
    Gap2Result result;
    if (!gap2_film_loads(setting, gap.overlap, u, name_text(gap.name), &result)) return false;
    // The flag belongs to the instance and is cleared in gap2_setup, so the many loads of a run do
    // not repeat the message.
    if (result.odd_zero_points && !gap.odd_warned) {
        std::fprintf(stderr,
                     "Warning: %s: number of zero points among the contact region (%d) is odd\n",
                     name_text(gap.name), result.odd_zero_points);
        gap.odd_warned = true;
    }
    gap.nearest = result.nearest;
    // Set by gap2_load from the present solution just before this call, also when the positions u
    // are the saved ones.
    const double v = gap.geometry.v;
    gap.C = result.C;
    gap.dC = result.dC;
    gap.xc[0] = result.xc[0];
    gap.xc[1] = result.xc[1];
    gap.lc = result.lc;
    gap.d = result.d;
    gap.res = result.res;
    for (int r = 0; r < gap2_dofs; r++) {
        const size_t rr = static_cast<size_t>(r);
        // The electrostatic load is the derivative of the co-energy C·v²/2 at constant voltage, so
        // it grows with v² and does not depend on the polarity. The contact load adds to it.
        gap.F[rr] = v * v / 2.0 * result.dC[rr] + result.contact[rr];
        for (int c = 0; c < gap2_dofs; c++)
            gap.jacobian[rr][static_cast<size_t>(c)] =
                v * v / 2.0 * result.d2C[rr][static_cast<size_t>(c)] +
                result.dcontact[rr][static_cast<size_t>(c)];
        // From v = V1 - V2 follows d(v²/2)/dV1 = v and d(v²/2)/dV2 = -v. At v = 0 both columns
        // vanish and the loads do not react to the voltage to first order.
        gap.jacobian[rr][gap2_dofs] = v * result.dC[rr];
        gap.jacobian[rr][gap2_dofs + 1] = -v * result.dC[rr];
    }
    // The same loads sorted by electrode end, kept in the geometry because that is what
    // gap_force_ask is given for its answers.
    for (int t = 0; t < 4; t++)
        for (int k = 0; k < 6; k++)
            gap.geometry.loads[static_cast<size_t>(t)][static_cast<size_t>(k)] =
                gap.F[static_cast<size_t>(6 * t + k)];
    return true;
}

void stamp_contact_resistance(Gap2Instance& gap, int part) {
    // A resistance of 0 stands for no conducting path, as gap2_evaluate sets it without overlap.
    // Stamping it would divide by zero.
    if (std::fabs(gap.res) <= 1e-20) return;
    const double g = 1.0 / gap.res;
    gap.electric[0][part] += g;
    gap.electric[1][part] += g;
    gap.electric[2][part] -= g;
    gap.electric[3][part] -= g;
}

int gap2_load_charge(Gap2Instance& gap, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    const int s = gap.state;
    double* now = circuit->states[0].data();
    const double v = gap.geometry.v;
    // Outside a transient no current flows through the capacitance, so nothing is stamped. The
    // operating point before a transient still stores the charge, so the state is set when the
    // time steps begin.
    if (!(mode & mode_tran)) {
        if (mode & mode_tranop) now[s] = gap.C * v;
        return err_none;
    }
    now[s] = gap.C * v;
    // At the first transient load there is no earlier point. Copying the charge back makes the
    // history equal to the present, so no jump of charge appears as a current.
    if (mode & init_tran) circuit->states[1][static_cast<size_t>(s)] = now[s];
    double geq = 0.0, ceq = 0.0;
    // Needs now[s] written above, since it integrates the state in slot s. It yields the
    // conductance and the source current of the linearised capacitance.
    if (int error = integrate_state(circuit, &geq, &ceq, gap.C, s)) {
        std::fprintf(stderr, "error: %s: failed to load capacitance matrix\n", name_text(gap.name));
        return error;
    }
    // Done after the integration because slot s + 1 gets its value there.
    if (mode & init_tran) circuit->states[1][static_cast<size_t>(s + 1)] = now[s + 1];
    *gap.electric[0] += geq;
    *gap.electric[1] += geq;
    *gap.electric[2] -= geq;
    *gap.electric[3] -= geq;
    // The equivalent current leaves terminal 1 and enters terminal 2, so the two entries cancel
    // and the device adds no net current.
    circuit->rhs[static_cast<size_t>(gap.terminal[0])] -= ceq;
    circuit->rhs[static_cast<size_t>(gap.terminal[1])] += ceq;
    for (int c = 0; c < gap2_dofs; c++) {
        *gap.motion[0][static_cast<size_t>(c)] += v * gap.dC[static_cast<size_t>(c)];
        *gap.motion[1][static_cast<size_t>(c)] -= v * gap.dC[static_cast<size_t>(c)];
    }
    return err_none;
}

int gap2_load(ModelHeader* models, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    // A predictor step starts a new time point, the junction start a new operating point.
    if (mode & (init_predict | init_junction)) {
        load_count = 0;
        finished_count = 0;
    } else {
        load_count++;
    }
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<Gap2Model*>(header);
        // Once per model and before its instances, because it may change ptol and cy, which
        // setting_of then copies, and because it looks at the contact of the previous load.
        const int relaxed = gap2_pressure_tolerance(model, circuit);
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap2Instance*>(instance);
            // The 24 positions and then the two terminal voltages, in the column order of the
            // Jacobian, so one loop can form the product J·x.
            double x[gap2_columns];
            for (int c = 0; c < gap2_dofs; c++)
                x[c] = circuit->rhs_old[static_cast<size_t>(gap.u_index[static_cast<size_t>(c)])];
            x[gap2_dofs] = circuit->rhs_old[static_cast<size_t>(gap.terminal[0])];
            x[gap2_dofs + 1] = circuit->rhs_old[static_cast<size_t>(gap.terminal[1])];
            gap.geometry.v = x[gap2_dofs] - x[gap2_dofs + 1];
            double u[gap2_dofs];
            std::copy(x, x + gap2_dofs, u);
            if (model.convvalused && !gap.saved.empty()) {
                // Saved before the line below may read it, so a restart in the same load would
                // already find the new positions.
                if (mode & init_predict) std::copy(u, u + gap2_dofs, gap.saved.begin());
                if (relaxed == 1) std::copy(gap.saved.begin(), gap.saved.end(), u);
            }
            // The matrix and the right-hand side have not been touched for this instance yet, so
            // the analysis can be stopped here without a half-made stamp.
            if (!gap2_evaluate(gap, model, u)) {
                const std::string name = name_text(gap.name);
                return device_stop(circuit, &gap, "contact region",
                                   "error: " + name + ": failed to determine contact region\n",
                                   name + ": failed to determine contact region", err_load);
            }
            // Electrodes that do not overlap get no mechanical stamp, but the charge below is
            // still loaded: C is 0 then, and the stored charge has to follow it.
            if (gap.overlap.overlap_case) {
                double* rhs = circuit->rhs.data();
                for (int r = 0; r < gap2_dofs; r++) {
                    const auto& J = gap.jacobian[static_cast<size_t>(r)];
                    double sum = gap.F[static_cast<size_t>(r)];
                    for (int c = 0; c < gap2_columns; c++) {
                        gap.rows[static_cast<size_t>(r)][static_cast<size_t>(c)].add(
                            -J[static_cast<size_t>(c)]);
                        // The matrix receives -J and the right-hand side F - J·x. Once the
                        // iteration has settled the two products cancel and exactly F is left as
                        // the load.
                        sum -= J[static_cast<size_t>(c)] * x[c];
                    }
                    gap_rhs_add(rhs, gap.targets[static_cast<size_t>(r)], sum);
                }
                stamp_contact_resistance(gap, 0);
            }
            if (int error = gap2_load_charge(gap, circuit)) return error;
        }
    }
    return err_none;
}

// A solution with the electrodes through each other (no film left between them) is none in any
// analysis. One with them in contact is none in a DC analysis: where a single cubic element
// settles on the films depends on how it came there, and an operating point or a sweep step
// that pulls it in lands on any of several shapes, some on the far side of rest; a transient
// follows the electrode onto the films.
int gap2_convergence_test(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* instance = header->instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap2Instance*>(instance);
            if (!gap.overlap.overlap_case) continue;
            // nearest is measured between the electrode surfaces and not between the film
            // surfaces, so 0 already means that the films are used up. This case is tested first
            // and decides which message is given.
            const bool through = gap.nearest <= 0.0;
            if (!through && !((circuit->mode & mode_dc) && gap.lc > 0.0)) continue;
            const std::string name = name_text(gap.name);
            const std::string what =
                through ? printf_text("%s: the electrodes meet at V = %g, no film left between "
                                      "them",
                                      name.c_str(), gap.geometry.v)
                        : printf_text("%s: the electrodes come into contact at V = %g "
                                      "(pull-in or contact)",
                                      name.c_str(), gap.geometry.v);
            // The first instance found ends the test; later ones are not looked at.
            return device_stop(circuit, &gap, through ? "through" : "contact",
                               "error: " + what + "\n", what, err_load);
        }
    return err_none;
}

// Works with C, dC, the Jacobian, res and v as the last gap2_load left them, so the operating
// point has to be loaded before. No right-hand side is written, because the stamps are derivatives
// about that point.
int gap2_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    const double omega = circuit->omega;
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* instance = header->instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap2Instance*>(instance);
            if (!gap.overlap.overlap_case) continue;
            for (int r = 0; r < gap2_dofs; r++)
                for (int c = 0; c < gap2_columns; c++)
                    gap.rows[static_cast<size_t>(r)][static_cast<size_t>(c)].add(
                        -gap.jacobian[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            // The admittance of the capacitance is jωC, so it goes to the imaginary parts, while
            // the Jacobian and the contact conductance are real.
            const double y = omega * gap.C;
            gap.electric[0][1] += y;
            gap.electric[1][1] += y;
            gap.electric[2][1] -= y;
            gap.electric[3][1] -= y;
            stamp_contact_resistance(gap, 0);
            const double v = gap.geometry.v;
            // With the velocities as unknowns the current v · dC/du · du/dt needs no factor ω and
            // goes to the real part.
            for (int c = 0; c < gap2_dofs; c++) {
                gap.motion[0][static_cast<size_t>(c)][0] += v * gap.dC[static_cast<size_t>(c)];
                gap.motion[1][static_cast<size_t>(c)][0] -= v * gap.dC[static_cast<size_t>(c)];
            }
        }
    return err_none;
}

int instance_size = record_size<Gap2Instance>;
int model_size = record_size<Gap2Model>;

} // namespace

// Takes the address of the parameter rows while it is being initialised, so it has to stay below
// instance_params, and the vector must not grow afterwards. Setup for pole-zero analysis is the
// same function as for the others.
DeviceTable gap2_table = {
    .name = "Gap2",
    .description = "Gap level2",
    .model_words = {"gap"},
    .model_level = 2,
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params.data(),
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = gap2_set_instance,
    .set_model_param = gap2_set_model,
    .load = gap2_load,
    .setup = gap2_setup,
    .pz_setup = gap2_setup,
    .update_temperature = gap2_temperature,
    .ac_load = gap2_ac_load,
    .ask_instance = gap2_ask_instance,
    .ask_model = gap2_ask_model,
    .convergence_test = gap2_convergence_test,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<Gap2Instance, InstanceHeader>,
    .model_new = record_new<Gap2Model, ModelHeader>,
};
