// Gap level 4: a beam-electrode gap whose capacitance per unit facing width is a user function
// of the axial offset of the electrode centres, a polynomial (PLY) or a pseudo-Voigt peak
// (MGL), given as the capacitance itself (kind "c") or as the force (kind "f"). The force
// (v^2 / 2) dC/du is shared equally by the two terminals of each electrode, its second
// derivative gives the electrostatic stiffness.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "simulator/core/device_stop.h"
#include "simulator/core/integration.h"
#include "simulator/core/param_domain.h"
#include "simulator/devices/mems/gap_common.h"

namespace {

// Each instance owns two consecutive state slots: the gap voltage at gap.state, and after it the
// value that gap4_load_charge copies back once integrate_state has run.
constexpr int gap4_states = 2;
// The two kinds carry the same numbers as gap4_c and gap4_f below, because text_form_set stores
// the parameter id directly as the model's kind. Changing one side alone makes gap4_capacitance
// reject or misread the model.
constexpr int kind_capacitance = 104;
constexpr int kind_force = 106;
constexpr int type_ply = 1;
constexpr int type_mgl = 2;
// The Gap4Param values stay below this base, so gap4_set_model can tell a coefficient from a card
// parameter by comparison: id 1002 is coefficient 2.
constexpr int coefficient_id_base = 1000; // internal ids of the coefficient formulas

// gap4_variable has no entry in model_params. It serves only to bring the result of the
// variable-index formula back through gap4_set_model.
enum Gap4Param : int {
    gap4_t = 202,
    gap4_v = 203,
    gap4_mgl = 102,
    gap4_ply = 103,
    gap4_c = 104,
    gap4_c0 = 105,
    gap4_f = 106,
    gap4_functioncoef = 107,
    gap4_variable = 108,
    gap4_unitx = 500,
    gap4_unity = 501,
};

enum Gap4ModelGiven : unsigned {
    given_relperm = 0x1,
    given_type = 0x2,
    given_coefficients = 0x4,
};

// The function as the card gave it, plus the formula texts that gap4_temperature evaluates into
// the plain numbers. A function_type of 0 means that no function has been accepted yet, and
// gap4_setup refuses such a model.
struct Gap4Model : ModelHeader {
    int kind = 0;
    int function_type = 0;
    // Same length as coefficient_texts, entry for entry: set_coefficient_count sizes both
    // together. For PLY, entry k multiplies x to the power k; for MGL the order is b, c, d, e, f.
    std::vector<double> coefficients;
    std::vector<FormulaText> coefficient_texts;
    int variable = 0;
    FormulaText variable_text;
    // The function is evaluated at offset / unitx and its result is multiplied by unity, so its
    // coefficients can be written in convenient units.
    double unitx = 1.0;
    double unity = 1.0;
    double permittivity = 0.0;
    FormulaText relperm_text;
    double c0 = 0.0;
    FormulaText c0_text;
    unsigned given = 0;
};

// C, grad and hessian are results of the last gap4_load, already multiplied by the facing width,
// and the AC load reuses them. The pointer arrays are matrix positions cached by reserve_elements.
struct Gap4Instance : InstanceHeader {
    GapGeometry geometry;
    double C = 0.0;
    // Derivatives with respect to the relative offset of electrode 2 against electrode 1, in
    // global components; a single terminal contributes half of its own displacement to that
    // offset.
    std::array<double, 3> grad{};
    std::array<double, 6> hessian{}; // xx, yy, zz, xy, yz, xz
    std::array<double*, 4> electric{};
    std::array<std::array<double*, 12>, 2> motion{}; // [enode][terminal*3+i]: (enode, vel)
    std::array<GapRow, 12> targets{};                // [terminal*3+i]
    std::array<std::array<GapRowElements, 14>, 12> rows{}; // enode1, enode2, 12 u
};

int terminal_count = 2;
const char* terminal_names[] = {"enode1", "enode2"};

// Dynamic initialisation runs in order of definition within a source file, so this vector has to
// stay above instance_param_count and gap4_table, which take its size and data pointer. It must
// not grow afterwards, or the table's pointer would dangle.
std::vector<ParamEntry> instance_params = gap_instance_params({
    {"electrode1", gap_electrode1, param_instance | param_set, "first beam electrode"},
    {"electrode2", gap_electrode2, param_instance | param_set, "second beam electrode"},
    {"gap", gap_gap, param_real | param_io, "gap", gap_distance},
    {"shift", gap_shift, param_real | param_io, "axial shift of electrode 2", gap_distance},
    {"ovsurface", gap_ovsurface, param_string | param_set, "facing surfaces of electrode 1"},
    {"t", gap4_t, param_real | param_ask, "effective facing width"},
    {"cap", gap_cap, param_real | param_ask, "capacitance"},
    {"v", gap4_v, param_real | param_ask, "voltage"},
});
int instance_param_count = static_cast<int>(instance_params.size());

// The element limits count the variable index too: the six of MGL are the index and five
// coefficients, the minimum of three for PLY is the index and two coefficients.
ParamEntry model_params[] = {
    {"gap", gap_model_flag, param_flag | param_set, "gap model"},
    {"relperm", gap_relperm, param_real | param_io, "relative permittivity", domain::relative_permittivity.formulas()},
    {"mgl", gap4_mgl, param_real | param_vector | param_set, "pseudo-Voigt capacitance function", domain::any.formulas().elements(6, 6)},
    {"ply", gap4_ply, param_real | param_vector | param_set, "polynomial capacitance function", domain::any.formulas().elements(3, 0)},
    {"c", gap4_c, param_string | param_vector | param_set, "capacitance function"},
    {"f", gap4_f, param_string | param_vector | param_set, "force function"},
    {"c0", gap4_c0, param_real | param_io, "capacitance of a force function", domain::any.formulas()},
    {"functioncoef", gap4_functioncoef, param_real | param_vector | param_io, "coefficients of the function", domain::any.formulas().elements(1, 0)},
    {"unitx", gap4_unitx, param_real | param_ask, "scale of the variable"},
    {"unity", gap4_unity, param_real | param_ask, "scale of the value"},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

// Passing a null pointer to %s is undefined, so messages get an empty name instead.
const char* name_of(const ModelHeader& model) {
    return model.name ? model.name : "";
}

// A whole text read as a number.
bool number_text(const char* text, double* number) {
    if (!text || !*text) return false;
    char* end = nullptr;
    *number = std::strtod(text, &end);
    // The scan must reach the end of the text: "2e-6" is a number, while "2u" stops at the u and
    // is not. *number is overwritten in both cases, so callers may use it only after a true
    // result.
    return end && *end == '\0';
}

// Reads a scale given as a prefix word or as a plain number. Words are compared whole and in lower
// case, so "m" gives 1e-3 and "meg" 1e6, "1e-6" falls through to number_text, and a mixture such
// as "2u" is refused.
bool unit_value(const char* text, double* scale) {
    static const struct {
        const char* word;
        double scale;
    } units[] = {{"f", 1e-15}, {"p", 1e-12}, {"n", 1e-9},  {"u", 1e-6}, {"m", 1e-3},
                 {"k", 1e3},   {"meg", 1e6}, {"g", 1e9},   {"t", 1e12}};
    for (const auto& unit : units)
        if (std::strcmp(text, unit.word) == 0) {
            *scale = unit.scale;
            return true;
        }
    return number_text(text, scale);
}

// Resizes both vectors and clears them, so no number or formula of an earlier card survives.
void set_coefficient_count(Gap4Model& model, size_t n) {
    model.coefficients.assign(n, 0.0);
    model.coefficient_texts.assign(n, FormulaText());
}

// "ply" and "mgl" with numbers, or with texts (variable-index formula, coefficient formulas).
int numeric_form_set(Gap4Model& model, int id, const ParamValue* value) {
    // The table's domains give MGL its six elements and PLY at least three.
    const int count = value_count(value);
    const char* name = name_of(model);
    // A card that mixes numbers and formulas sets the numbers first, then the formulas as
    // texts with the numbers' places empty: those keep the numbers just set.
    const bool texts = value_text_at(value, 0) != nullptr;
    model.variable_text.reset();
    if (texts) {
        // An empty text in the index place leaves model.variable as the preceding numbers set it;
        // a formula is kept and checked for 0 only in gap4_temperature, once it has a value.
        if (*value_text_at(value, 0)) model.variable_text = value_text_at(value, 0);
    } else if (!value_int_at(value, 0, &model.variable) || model.variable != 0) {
        std::fprintf(
            stderr, "error: the first argument of PLY on %s must be \"0\" in this version\n", name);
        return err_param_value;
    }
    // Numbers start afresh, which also drops old formulas. Texts keep the stored numbers if the
    // count fits: six values for MGL mean five coefficients, so a texts call after a numbers call
    // of six finds size 5 and clears nothing.
    if (!texts || model.coefficients.size() != static_cast<size_t>(count - 1))
        set_coefficient_count(model, static_cast<size_t>(count - 1));
    // Element 0 is the variable index, so value i belongs to coefficient i - 1. An empty text
    // removes the formula in that place, and the number stored there stays in force.
    for (int i = 1; i < count; i++) {
        const size_t k = static_cast<size_t>(i - 1);
        if (!texts)
            model.coefficients[k] = value_number_at(value, i);
        else if (*value_text_at(value, i))
            model.coefficient_texts[k] = value_text_at(value, i);
        else
            model.coefficient_texts[k].reset();
    }
    model.kind = kind_capacitance;
    model.function_type = id == gap4_mgl ? type_mgl : type_ply;
    // This form has no unit arguments, so the scales go back to 1 in case an earlier "c" or "f"
    // card had set others.
    model.unitx = model.unity = 1.0;
    model.given |= given_type | given_coefficients;
    return err_none;
}

// The text form of "c" or "f": type, variable index, unitx, unity, coefficients.
int text_form_set(Gap4Model& model, int id, const ParamValue* value) {
    const int count = value_count(value);
    const char* name = name_of(model);
    const char* keyword = id == gap4_c ? "C" : "F";
    // A missing text becomes an empty one, so the std::string and strcmp uses below receive a
    // valid pointer.
    auto text = [&](int i) { return value_text_at(value, i) ? value_text_at(value, i) : ""; };
    if (count == 0) {
        std::fprintf(stderr, "error: the formula is not defined in %s\n", name);
        return err_param_value;
    }
    const std::string type = text(0);
    int function_type = 0;
    if (type == "mgl") {
        // Eight arguments after the type: variable index, unitx, unity and the five peak
        // coefficients.
        if (count - 1 != 8) {
            std::fprintf(stderr, "error: number of argument (%d) of MGL must be 8 in %s\n",
                         count - 1, name);
            return err_param_value;
        }
        function_type = type_mgl;
    } else if (type == "ply") {
        // Four arguments after the type are the minimum: variable index, unitx, unity and one
        // coefficient, which makes a constant function.
        if (count - 1 < 4) {
            std::fprintf(stderr, "error: number of argument (%d) of PLY is small in %s\n",
                         count - 1, name);
            return err_param_value;
        }
        function_type = type_ply;
    } else {
        std::fprintf(stderr, "error: no function type \"%s\" in %s\n", type.c_str(), name);
        return err_param_value;
    }
    double number = 0.0;
    model.variable_text.reset();
    // A numeric index is compared as text, so only the exact spelling "0" passes and "0.0" is
    // refused. Text that is not a number is taken as a formula and judged in gap4_temperature.
    if (number_text(text(1), &number)) {
        if (std::strcmp(text(1), "0") != 0) {
            std::fprintf(stderr, "error: the first argument(%s) of %s on %s must be \"0\"",
                         text(1), keyword, name);
            std::fputs(" in this version\n", stderr);
            return err_param_value;
        }
        model.variable = 0;
    } else {
        model.variable_text = text(1);
    }
    // Both scales are read into locals first, so an invalid unity does not leave the model with a
    // new unitx beside an old unity.
    double unitx = 1.0, unity = 1.0;
    if (!unit_value(text(2), &unitx)) {
        std::fprintf(stderr, "error: the second argument(%s) of %s is invalid in %s\n", text(2),
                     keyword, name);
        return err_param_value;
    }
    if (!unit_value(text(3), &unity)) {
        std::fprintf(stderr, "error: the third argument(%s) of %s is invalid in %s\n", text(3),
                     keyword, name);
        return err_param_value;
    }
    model.unitx = unitx;
    model.unity = unity;
    // Type, index and the two scales take the first four places. A card of "ply", "0", "u", "f",
    // "1", "2" has count 6 and therefore two coefficients, taken from places 4 and 5.
    set_coefficient_count(model, static_cast<size_t>(count - 4));
    for (int i = 4; i < count; i++) {
        const size_t k = static_cast<size_t>(i - 4);
        // A coefficient that is not a plain number is kept as a formula; its value stays 0 until
        // gap4_temperature evaluates it.
        if (number_text(text(i), &number))
            model.coefficients[k] = number;
        else
            model.coefficient_texts[k] = text(i);
    }
    // The id serves as the kind, since gap4_c equals kind_capacitance and gap4_f equals
    // kind_force.
    model.kind = id;
    model.function_type = function_type;
    model.given |= given_type | given_coefficients;
    return err_none;
}

int gap4_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& model = *static_cast<Gap4Model*>(header);
    // Results of coefficient formulas come in under these internal ids, numbered as
    // model_formulas_evaluate hands them out. The index is checked against the present coefficient
    // count before the value is stored.
    if (id >= coefficient_id_base) {
        const size_t index = static_cast<size_t>(id - coefficient_id_base);
        if (index >= model.coefficients.size()) return err_bad_param;
        model.coefficients[index] = value_number_at(value, 0);
        return err_none;
    }
    switch (id) {
    case gap_model_flag:
        return err_none;
    case gap_relperm:
        gap_relperm_set(model.permittivity, model.relperm_text, model.given, given_relperm, value);
        return err_none;
    case gap4_mgl:
    case gap4_ply:
        return numeric_form_set(model, id, value);
    case gap4_c:
    case gap4_f:
        return text_form_set(model, id, value);
    // The flag word is a throwaway: the model does not record whether c0 was given, and its
    // default of 0 applies otherwise.
    case gap4_c0: {
        unsigned ignored = 0;
        number_or_text_set(value, model.c0, model.c0_text, ignored, 1u);
        return err_none;
    }
    // Any integer is accepted here. The requirement that it be 0 is enforced in gap4_temperature,
    // after all formulas of the model have run.
    case gap4_variable:
        if (!value_int_at(value, 0, &model.variable)) {
            std::fprintf(stderr, "error: VARIABLE = %g on %s is outside the range of an integer\n",
                         value_number_at(value, 0), name_of(model));
            return err_param_value;
        }
        return err_none;
    case gap4_functioncoef:
        if (model.coefficients.empty()) {
            std::fputs("error: no function coefficients", stderr);
            return err_param_value;
        }
        return err_bad_param;
    default:
        return err_bad_param;
    }
}

int gap4_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    auto& model = *static_cast<Gap4Model*>(header);
    switch (id) {
    case gap_relperm:
        // The model stores the absolute permittivity, so it is divided back into the relative one;
        // a model without relperm answers 1 after setup.
        return answer_real(value, model.permittivity / vacuum_permittivity);
    case gap4_c0:
        return answer_real(value, model.c0);
    case gap4_unitx:
        return answer_real(value, model.unitx);
    case gap4_unity:
        return answer_real(value, model.unity);
    default:
        return err_bad_param;
    }
}

int gap4_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    return gap_common_set(static_cast<Gap4Instance*>(header)->geometry, id, value);
}

// Answers geometry values directly and C, v and the loads from the last load. A negative result of
// gap_force_ask passes the id on to the model, so model quantities can be asked through an
// instance.
int gap4_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                      ParamValue* selector) {
    auto& gap = *static_cast<Gap4Instance*>(header);
    switch (id) {
    case gap_gap:
        return answer_real(value, gap.geometry.gap);
    case gap_shift:
        return answer_real(value, gap.geometry.shift);
    case gap_cap:
        return answer_real(value, gap.C);
    case gap4_t:
        return answer_real(value, gap.geometry.width);
    case gap4_v:
        // The magnitude is reported; geometry.v itself keeps its sign, which the coupling terms
        // depend on.
        return answer_real(value, std::fabs(gap.geometry.v));
    default: {
        const int result = gap_force_ask(gap.geometry, id, selector, value);
        return result < 0 ? gap4_ask_model(circuit, gap.model, id, value) : result;
    }
    }
}

// Caches the matrix positions that the load functions write to. The order in which they are stored
// is a contract with gap4_stamp_forces, gap4_motional, gap4_load_charge and gap4_ac_load, which
// address them by index alone.
bool reserve_elements(Gap4Instance& gap, SparseMatrix* matrix) {
    ElementReserver element(matrix);
    const GapGeometry& g = gap.geometry;
    const int e[2] = {gap.terminal[0], gap.terminal[1]};
    // Order: the two diagonals first, then the two off-diagonals. The loads add to indices 0 and 1
    // and subtract from 2 and 3.
    gap.electric = {element(e[0], e[0]), element(e[1], e[1]), element(e[0], e[1]),
                    element(e[1], e[0])};
    // Rows of the electrical nodes against the velocity columns, for the current that motion
    // drives through the gap.
    for (int c = 0; c < 2; c++)
        for (int t = 0; t < 4; t++)
            for (int i = 0; i < 3; i++)
                gap.motion[static_cast<size_t>(c)][static_cast<size_t>(3 * t + i)] =
                    element(e[c], g.vel[static_cast<size_t>(t)][i]);
    // Row 3t + i is force component i at terminal t. Its columns are enode1, enode2, then the
    // displacement of component k at terminal c in entry 2 + 3c + k; for c = 2 and k = 1 that is
    // entry 9.
    for (int r = 0; r < 12; r++) {
        const GapRow row = gap_force_row(g, r / 3, r % 3);
        gap.targets[static_cast<size_t>(r)] = row;
        auto& entries = gap.rows[static_cast<size_t>(r)];
        entries[0] = gap_row_elements(element, row, e[0]);
        entries[1] = gap_row_elements(element, row, e[1]);
        for (int c = 0; c < 12; c++)
            entries[static_cast<size_t>(2 + c)] =
                gap_row_elements(element, row, g.pos[static_cast<size_t>(c / 3)][c % 3]);
    }
    // Failures are collected by the reserver and checked once here, so the pointers may be used
    // only after a true result.
    return !element.failed();
}

// Checks that each model has a function, resolves the electrodes, reserves matrix positions and
// assigns state slots. The electrodes come before the reservation, which reads the terminals'
// position and velocity unknowns from the geometry.
int gap4_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit,
               int* state_count) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<Gap4Model*>(header);
        if (!model.function_type) {
            std::fprintf(stderr, "error: valid function type not defined in \"%s\"\n",
                         name_of(model));
            return err_param_value;
        }
        // Without a relperm card the relative permittivity is 1.
        if (!(model.given & given_relperm)) model.permittivity = vacuum_permittivity;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap4Instance*>(instance);
            if (int error = gap_electrodes_setup(gap.geometry, circuit, gap.name,
                                                 "%s: failed to find the first beam electrode",
                                                 "%s: failed to find the second beam electrode"))
                return error;
            if (!reserve_elements(gap, matrix)) return err_no_memory;
            // The running counter is shared by the whole circuit: a count of 10 gives this
            // instance slots 10 and 11 and leaves 12 for the next.
            gap.state = *state_count;
            *state_count += gap4_states;
        }
    }
    return err_none;
}

// Turns the stored formula texts into numbers. It goes on after a failure, so one run reports
// every formula of the model that cannot be evaluated.
bool model_formulas_evaluate(Gap4Model& model, CircuitRecord* circuit) {
    bool ok = model_text_evaluate(model.relperm_text, &model, circuit, gap_relperm);
    if (!model_text_evaluate(model.c0_text, &model, circuit, gap4_c0)) ok = false;
    if (!model_text_evaluate(model.variable_text, &model, circuit, gap4_variable, 0)) ok = false;
    for (size_t i = 0; i < model.coefficient_texts.size(); i++) {
        const FormulaText& text = model.coefficient_texts[i];
        if (!model_text_evaluate(text, &model, circuit,
                                 coefficient_id_base + static_cast<int>(i), static_cast<int>(i))) {
            std::fprintf(stderr, "Error: %s: %s\n", name_of(model), text->c_str());
            ok = false;
        }
    }
    return ok;
}

// Brings models and instances up to date before a load: model formulas first, then each instance's
// gap and shift, then the geometry derived from them.
int gap4_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<Gap4Model*>(header);
        if (!model_formulas_evaluate(model, circuit)) return err_model_params;
        // The test comes after the formulas because a formula may have produced the index. From
        // here on the load can rely on index 0, the axial direction.
        if (model.variable != 0) {
            std::fprintf(stderr,
                         "error: the first argument of PLY on %s must be \"0\" in this version\n",
                         name_of(model));
            return err_model_params;
        }
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap4Instance*>(instance);
            GapGeometry& g = gap.geometry;
            // Both texts are evaluated before either result is tested, so a fault in the first
            // does not hide one in the second.
            const bool gap_ok = instance_text_evaluate(g.gap_text, &gap, circuit, gap_gap);
            const bool shift_ok = instance_text_evaluate(g.shift_text, &gap, circuit, gap_shift);
            if (!gap_ok || !shift_ok) return err_instance_params;
            bool exchanged = false;
            if (int error = gap_geometry_update(g, circuit, gap.name, true, &exchanged))
                return error;
            // After an exchange the cached pointers still belong to the previous arrangement of
            // the terminals, so all of them are looked up again.
            if (exchanged && !reserve_elements(gap, circuit->matrix)) return err_no_memory;
        }
    }
    return err_none;
}

// Each peak function divides by the half width d and refuses one of about 0, naming itself.
bool half_width_ok(double d) {
    return std::fabs(d) > 1e-20;
}

// The exponent is -2u² with u = (x - c) / d, so the peak adds e at x = c and about 0.135 e at x =
// c + d. The two functions below are its exact first and second derivatives in x.
const char* EvalGauss(double x, double b, double c, double d, double e, double* out) {
    if (!half_width_ok(d)) return "zero-division in EvalGauss";
    const double u = (x - c) / d;
    *out = b + e * std::exp(-2 * u * u);
    return nullptr;
}
const char* EvalDGauss(double x, double c, double d, double e, double* out) {
    if (!half_width_ok(d)) return "zero-division in EvalDGauss";
    const double u = (x - c) / d;
    *out = 4 * e * (c - x) / (d * d) * std::exp(-2 * u * u);
    return nullptr;
}
// The factor 4u² - 1 changes sign at u = ±1/2: the curvature is opposite to the sign of e near the
// centre and has the same sign farther out.
const char* EvalD2Gauss(double x, double c, double d, double e, double* out) {
    if (!half_width_ok(d)) return "zero-division in EvalD2Gauss";
    const double u = (x - c) / d;
    *out = 4 * e / (d * d) * (4 * u * u - 1) * std::exp(-2 * u * u);
    return nullptr;
}
// At u = 1/2 the denominator is 2, so the value is b + e/2. The tails fall off as 1/u², far more
// slowly than those of the Gaussian.
const char* EvalLorentz(double x, double b, double c, double d, double e, double* out) {
    if (!half_width_ok(d)) return "zero half width in EvalLorentz";
    const double u = (x - c) / d;
    *out = b + e / (1 + 4 * u * u);
    return nullptr;
}
const char* EvalDLorentz(double x, double c, double d, double e, double* out) {
    if (!half_width_ok(d)) return "zero half width in EvalDLorentz";
    const double u = (x - c) / d;
    const double q = 1 + 4 * u * u;
    *out = -8 * e * u / (d * q * q);
    return nullptr;
}
// At the centre u = 0 and q = 1, which gives -8e/d². The sign changes where 16u² = q, that is at
// u² = 1/12.
const char* EvalD2Lorentz(double x, double c, double d, double e, double* out) {
    if (!half_width_ok(d)) return "zero half width in EvalD2Lorentz";
    const double u = (x - c) / d;
    const double q = 1 + 4 * u * u;
    *out = 8 * e / (d * d * q * q) * (16 * u * u / q - 1);
    return nullptr;
}

// F, F' and F'' of the model's function at x; null, or the fault of the peak function that
// cannot be evaluated.
const char* function_values(const Gap4Model& model, double x, double F[3]) {
    const std::vector<double>& a = model.coefficients;
    if (model.function_type == type_ply) {
        F[0] = F[1] = F[2] = 0.0;
        // Horner's scheme from the highest power down, for the value and both derivatives at once.
        // With a = {1, 2, 3} and x = 2, F[0] runs 3, 8, 17, F[1] runs 6, 14 and F[2] is 6. The
        // tests on k end the derivative sums early; without them each would be multiplied by x
        // once or twice too often.
        for (size_t k = a.size(); k-- > 0;) {
            F[0] = F[0] * x + a[k];
            if (k >= 1) F[1] = F[1] * x + static_cast<double>(k) * a[k];
            if (k >= 2) F[2] = F[2] * x + static_cast<double>(k * (k - 1)) * a[k];
        }
        return nullptr;
    }
    // The caller has made sure that there are five coefficients. Here f is the share of the
    // Lorentzian: 1 leaves the pure Lorentzian shape, 0 the pure Gaussian.
    const double b = a[0], c = a[1], d = a[2], e = a[3], f = a[4];
    double G, dG, d2G, L, dL, d2L;
    if (const char* fault = EvalGauss(x, b, c, d, e, &G)) return fault;
    if (const char* fault = EvalDGauss(x, c, d, e, &dG)) return fault;
    if (const char* fault = EvalD2Gauss(x, c, d, e, &d2G)) return fault;
    if (const char* fault = EvalLorentz(x, b, c, d, e, &L)) return fault;
    if (const char* fault = EvalDLorentz(x, c, d, e, &dL)) return fault;
    if (const char* fault = EvalD2Lorentz(x, c, d, e, &d2L)) return fault;
    F[0] = f * L + (1 - f) * G + b;
    F[1] = f * dL + (1 - f) * dG;
    F[2] = f * d2L + (1 - f) * d2G;
    return nullptr;
}

// C and its gradient and Hessian in the relative offset q (global components): 0, the stop of
// a function that cannot be evaluated there, or 1 after a message for a model that no card
// makes.
int gap4_capacitance(Gap4Instance& gap, const Gap4Model& model, const double u[4][3],
                     CircuitRecord* circuit) {
    const GapGeometry& g = gap.geometry;
    // Terminals 0 and 1 belong to electrode 1, terminals 2 and 3 to electrode 2. The difference of
    // the sums, halved below, is the relative displacement of the electrode centres: if both ends
    // of electrode 2 move by 1e-6, D is 2e-6 and the offset 1e-6.
    double D[3];
    for (int k = 0; k < 3; k++)
        D[k] = (u[2][k] + u[3][k]) - (u[0][k] + u[1][k]);
    // The rows of M are the local axes in global components, so this turns the displacement into
    // the local frame in which the function is defined.
    double q[3];
    for (int i = 0; i < 3; i++)
        q[i] = (g.M[3 * i] * D[0] + g.M[3 * i + 1] * D[1] + g.M[3 * i + 2] * D[2]) / 2.0;
    // Adds the undeformed centre offset: the shift plus half the difference in length. Lengths of
    // 100e-6 and 120e-6 with no shift start at 10e-6.
    q[0] += g.shift + (g.L2 - g.L1) / 2.0;
    const int index = model.variable;
    const double x = q[index] / model.unitx;
    double C_u, dC_u, d2C_u;
    if (model.function_type != type_ply &&
        (model.function_type != type_mgl || model.coefficients.size() != 5)) {
        std::fprintf(stderr, "error: unknown function type in %s\n", name_of(model));
        return err_internal;
    }
    double F[3];
    if (const char* fault = function_values(model, x, F)) {
        const std::string name = gap.name ? gap.name : "";
        return device_stop(circuit, &gap, "function", std::string("error: ") + fault + "\n",
                           printf_text("%s: %s: the half width of the MGL of %s is %g",
                                       name.c_str(), fault, name_of(model), model.coefficients[2]),
                           err_load);
    }
    // Each derivative in the offset brings a factor 1/unitx. With unitx 1e-6 and unity 1e-12, F =
    // 3 and F' = 2 mean C = 3e-12 and dC/du = 2e-6 per unit width.
    if (model.kind == kind_capacitance) {
        C_u = F[0] * model.unity;
        dC_u = F[1] * model.unity / model.unitx;
        d2C_u = F[2] * model.unity / (model.unitx * model.unitx);
    } else if (model.kind == kind_force) {
        C_u = model.c0;
        dC_u = 2 * model.unity * F[0];
        d2C_u = 2 * (model.unity / model.unitx) * F[1];
    } else {
        std::fprintf(stderr, "error: unknown GAP4 type in %s\n", name_of(model));
        return err_internal;
    }
    const double w = g.width;
    gap.C = C_u * w;
    const double* m = g.M + 3 * index; // the variable's axis, global
    // Multiplying the scalar derivative by the axis direction gives the gradient in global
    // components.
    for (int k = 0; k < 3; k++)
        gap.grad[static_cast<size_t>(k)] = dC_u * w * m[k];
    // The function varies along one local axis only, so the local Hessian has a single diagonal
    // entry. The rotation then brings it to the global components used by grad.
    gap.hessian = {0, 0, 0, 0, 0, 0};
    gap.hessian[static_cast<size_t>(index)] = d2C_u * w;
    sym_tensor_rotate(gap.hessian.data(), g.M);
    return err_none;
}

// Looks up entry (i, j) of the packed symmetric tensor. The indices are ordered first, so (2, 0)
// and (0, 2) both read H[5].
double hessian_entry(const std::array<double, 6>& H, int i, int j) {
    if (i == j) return H[static_cast<size_t>(i)];
    if (i > j) std::swap(i, j);
    if (i == 0 && j == 1) return H[3];
    if (i == 1 && j == 2) return H[4];
    return H[5];
}

// The nodal loads and their Newton linearisation (matrix always, rhs when `rhs_too`).
void gap4_stamp_forces(Gap4Instance& gap, CircuitRecord* circuit, const double u[4][3],
                       bool rhs_too) {
    GapGeometry& g = gap.geometry;
    const double v = g.v;
    double* rhs = circuit->rhs.data();
    for (int t = 0; t < 4; t++) {
        const double sign = t < 2 ? -1.0 : 1.0;
        for (int i = 0; i < 3; i++) {
            // Half of v²/2 · dC/du for each terminal, negative on electrode 1. At v = 10 and a
            // gradient of 2e-6 a terminal of electrode 2 gets 5e-5, both together 1e-4.
            const double F0 = sign * v * v / 4.0 * gap.grad[static_cast<size_t>(i)];
            const double dFdv = sign * v / 2.0 * gap.grad[static_cast<size_t>(i)];
            const auto& row = gap.rows[static_cast<size_t>(3 * t + i)];
            row[0].add(-dFdv);
            row[1].add(dFdv);
            double offset = F0 - dFdv * v;
            for (int c = 0; c < 4; c++) {
                // A terminal moves the offset by half its displacement, positive for electrode 2
                // and negative for electrode 1. Together with the force sign this gives plus
                // within one electrode, minus across the gap, and the factor v²/8.
                const double same = (c < 2) == (t < 2) ? 1.0 : -1.0;
                for (int k = 0; k < 3; k++) {
                    const double dFdu = same * v * v / 8.0 * hessian_entry(gap.hessian, i, k);
                    row[static_cast<size_t>(2 + 3 * c + k)].add(-dFdu);
                    offset -= dFdu * u[c][k];
                }
            }
            // Kept for later queries of the forces. The last three components are set to zero,
            // since the terminals receive forces only.
            g.loads[static_cast<size_t>(t)][static_cast<size_t>(i)] = F0;
            g.loads[static_cast<size_t>(t)][static_cast<size_t>(3 + i)] = 0.0;
            if (rhs_too) gap_rhs_add(rhs, gap.targets[static_cast<size_t>(3 * t + i)], offset);
        }
    }
}

// Stamps the v · dC/dt part of the current, with the node velocities as unknowns. Each terminal's
// velocity counts half, as in the offset; what enters at enode1 leaves at enode2, so the two rows
// get opposite signs.
void gap4_motional(Gap4Instance& gap) {
    const double v = gap.geometry.v;
    for (int t = 0; t < 4; t++)
        for (int i = 0; i < 3; i++) {
            const double c = (t < 2 ? -1.0 : 1.0) * v / 2.0 * gap.grad[static_cast<size_t>(i)];
            *gap.motion[0][static_cast<size_t>(3 * t + i)] += c;
            *gap.motion[1][static_cast<size_t>(3 * t + i)] -= c;
        }
}

int gap4_load_charge(Gap4Instance& gap, CircuitRecord* circuit) {
    const int mode = circuit->mode;
    const int s = gap.state;
    double* now = circuit->states[0].data();
    // No current is stamped outside transient and AC modes. The operating point before a transient
    // still records the voltage, so the integration has a starting value.
    if (!(mode & (mode_tran | mode_ac))) {
        if (mode & mode_tranop) now[s] = gap.geometry.v;
        return err_none;
    }
    // The state is the voltage, not the charge. Integrating C · v would bring in the change of C
    // as well, which gap4_motional already stamps.
    now[s] = gap.geometry.v;
    // The first transient step has no history, so the previous voltage is set equal to the present
    // one before integrating, and the second slot is copied likewise after it.
    if (mode & init_tran) circuit->states[1][static_cast<size_t>(s)] = now[s];
    double geq = 0.0, ceq = 0.0;
    // Integrates with a unit capacitance; geq and ceq are multiplied by the present C where they
    // are stamped.
    if (int error = integrate_state(circuit, &geq, &ceq, 1.0, s)) return error;
    if (mode & init_tran) circuit->states[1][static_cast<size_t>(s + 1)] = now[s + 1];
    *gap.electric[0] += gap.C * geq;
    *gap.electric[1] += gap.C * geq;
    *gap.electric[2] -= gap.C * geq;
    *gap.electric[3] -= gap.C * geq;
    circuit->rhs[static_cast<size_t>(gap.terminal[0])] -= gap.C * ceq;
    circuit->rhs[static_cast<size_t>(gap.terminal[1])] += gap.C * ceq;
    gap4_motional(gap);
    return err_none;
}

// For each instance the order matters: voltage and displacements first, then gap4_capacitance,
// which fills C, grad and hessian, then the force and current stamps that read them.
int gap4_load(ModelHeader* models, CircuitRecord* circuit) {
    const bool undeformed = (circuit->mode & init_predict) && (circuit->mode & mode_dc);
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<Gap4Model*>(header);
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap4Instance*>(instance);
            GapGeometry& g = gap.geometry;
            g.v = circuit->rhs_old[static_cast<size_t>(gap.terminal[0])] -
                  circuit->rhs_old[static_cast<size_t>(gap.terminal[1])];
            // With both mode flags set the displacements stay zero, so the function is taken at
            // the undeformed offset and the linearisation uses the same zeros.
            double u[4][3] = {};
            if (!undeformed)
                for (int t = 0; t < 4; t++)
                    gap_translations(circuit, g.pos[static_cast<size_t>(t)], u[t]);
            if (int error = gap4_capacitance(gap, model, u, circuit)) return error;
            gap4_stamp_forces(gap, circuit, u, true);
            if (int error = gap4_load_charge(gap, circuit)) {
                std::fputs("error: failed to load capacitance matrix ", stderr);
                std::fprintf(stderr, "for \"%s\"\n", gap.name ? gap.name : "");
                return error;
            }
        }
    }
    return err_none;
}

// Works at the operating point left by the last gap4_load and does not evaluate the function
// again, so C, v, grad and hessian must still be those of that load.
int gap4_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    const double omega = circuit->omega;
    for (ModelHeader* header = models; header; header = header->next)
        for (InstanceHeader* instance = header->instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap4Instance*>(instance);
            // The displacements enter only the right-side offset, which is not stamped here, so
            // zeros do.
            const double u[4][3] = {};
            // gap4_stamp_forces rewrites the loads; they are saved and put back so that queries
            // keep seeing those of the operating point.
            const auto loads = gap.geometry.loads;
            gap4_stamp_forces(gap, circuit, u, false);
            gap.geometry.loads = loads;
            const double y = omega * gap.C;
            // Index 1 is the imaginary part of the element. The motional term below goes into the
            // real part without omega, because the velocities are unknowns of their own.
            gap.electric[0][1] += y;
            gap.electric[1][1] += y;
            gap.electric[2][1] -= y;
            gap.electric[3][1] -= y;
            gap4_motional(gap);
        }
    return err_none;
}

int instance_size = record_size<Gap4Instance>;
int model_size = record_size<Gap4Model>;

} // namespace

// The entries depend on each other in order: setup reserves elements and states,
// update_temperature settles coefficients and geometry, load computes C and its derivatives, and
// ac_load reuses them.
DeviceTable gap4_table = {
    .name = "Gap4",
    .description = "Gap level4",
    .model_words = {"gap"},
    .model_level = 4,
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params.data(),
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = gap4_set_instance,
    .set_model_param = gap4_set_model,
    .load = gap4_load,
    .setup = gap4_setup,
    .pz_setup = gap4_setup,
    .update_temperature = gap4_temperature,
    .ac_load = gap4_ac_load,
    .ask_instance = gap4_ask_instance,
    .ask_model = gap4_ask_model,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<Gap4Instance, InstanceHeader>,
    .model_new = record_new<Gap4Model, ModelHeader>,
};
