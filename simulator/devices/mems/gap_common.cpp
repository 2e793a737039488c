/*
 * Shared base for devices that act across the gap between two beam electrodes: it stores their
 * settings, resolves the beams, derives the common geometry, answers load queries and spreads
 * loads over equation rows. Setup must come first, since gap_electrodes_setup stores the beam
 * pointers and terminal pairing that gap_geometry_update later re-reads and corrects. The update
 * then refreshes the widths, lengths and rotation M in GapGeometry, and M turns the stored global
 * loads into gap-frame values on request. The row helpers pass a value at a terminal to the matrix
 * and the right-hand side through one GapRow description, so both use the same rows and weights.
 */
#include "simulator/devices/mems/gap_common.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"

namespace {

constexpr double pi = 3.141592653589793;

// Builds 72 names on the first call and returns the same vector afterwards. The order is a
// contract with gap_instance_params and gap_force_ask: 0-23 are terminal loads, 24-35 body loads,
// 36-59 and 60-71 their gap-frame counterparts with an "l" before the component. The vector must
// not change once filled, because parameter tables keep c_str() pointers into it.
std::vector<std::string>& force_keywords() {
    static std::vector<std::string> keywords;
    if (!keywords.empty()) return keywords;
    static const char* const components[6] = {"x", "y", "z", "px", "py", "pz"};
    static const char* const terminals[4] = {"b1_n1", "b1_n2", "b2_n1", "b2_n2"};
    for (const char* terminal : terminals)
        for (const char* c : components)
            keywords.push_back(std::string("force_") + terminal + "_" + c);
    for (const char* body : {"b1", "b2"})
        for (const char* c : components)
            keywords.push_back(std::string("force_") + body + "_" + c);
    for (const char* terminal : terminals)
        for (const char* c : components)
            keywords.push_back(std::string("force_") + terminal + "_l" + c);
    for (const char* body : {"b1", "b2"})
        for (const char* c : components)
            keywords.push_back(std::string("force_") + body + "_l" + c);
    return keywords;
}

// The global vector a of gap-frame components: M a.
void to_frame(const double M[9], const double* in, double* out) {
    for (int i = 0; i < 3; i++)
        out[i] = M[3 * i] * in[0] + M[3 * i + 1] * in[1] + M[3 * i + 2] * in[2];
}

// Reads a beam parameter through its device table by keyword, so no beam internals are needed
// here. A negative index means a scalar and sends no selector. An unknown keyword or a failed
// query yields 0.0, which callers cannot tell from a real zero.
double beam_real(CircuitRecord* circuit, InstanceHeader* beam, const char* keyword, int index) {
    const DeviceTable* table = device_array[beam->model->type];
    for (int i = 0; i < *table->instance_param_count; i++)
        if (std::strcmp(table->instance_params[i].keyword, keyword) == 0) {
            ParamValue value{}, selector{};
            selector.type = param_integer;
            selector.integer = index;
            if (table->ask_instance(circuit, beam, table->instance_params[i].id, &value,
                                    index >= 0 ? &selector : nullptr))
                return 0.0;
            return value.real;
        }
    return 0.0;
}

int electrode_find(CircuitRecord* circuit, Uid name, InstanceHeader** found) {
    int type = device_type_index("Beam");
    if (type < 0 && element_type_from_name(name, &type)) return err_no_device;
    *found = nullptr;
    if (!name) return err_no_device;
    return instance_find(circuit, &type, found, name, nullptr, nullptr);
}

// Fills the four terminal slots: 0 and 1 for electrode 1, 2 and 3 for electrode 2. With relation 2
// the beams run in opposite directions, so electrode 2 is taken in reverse and slot 2 gets its
// terminal 1; slots 0/2 and 1/3 thus face each other. The slots hold pointers into the beams'
// terminal data, so relation must be set before this runs and the pairing redone when it changes.
void pair_terminals(GapGeometry& geometry) {
    for (int e = 0; e < 2; e++) {
        const MechTerminal* terminals = geometry.electrodes[e].terminals;
        const bool swap = e == 1 && geometry.relation == 2;
        for (int k = 0; k < 2; k++) {
            const MechTerminal& terminal = terminals[swap ? 1 - k : k];
            const size_t index = static_cast<size_t>(2 * e + k);
            geometry.pos[index] = terminal.disp.data();
            geometry.vel[index] = terminal.vel.data();
            // The beams' setup has settled these; a node's own rows belong to its plate.
            geometry.rows[index] = terminal.rows ? terminal.rows : terminal.disp.data();
            geometry.arms[index] = terminal.arm;
        }
    }
}

} // namespace

// Appends the shared force parameters after the device's own rows. Ids 300-335 and 400-435 are
// computed from the keyword index, while 336 and 337 are whole-body vectors that need a component
// selector. The device's own ids must stay clear of these ranges.
std::vector<ParamEntry> gap_instance_params(std::initializer_list<ParamEntry> own) {
    std::vector<ParamEntry> rows(own);
    const std::vector<std::string>& keywords = force_keywords();
    rows.push_back({"force_b1", 336, param_real | param_vector | param_ask, "load on electrode 1 by component"});
    rows.push_back({"force_b2", 337, param_real | param_vector | param_ask, "load on electrode 2 by component"});
    for (int i = 0; i < 36; i++)
        rows.push_back({keywords[static_cast<size_t>(i)].c_str(), 300 + i,
                        i < 24 ? param_real | param_ask | param_redundant : param_real | param_ask, nullptr});
    for (int i = 36; i < 72; i++)
        rows.push_back({keywords[static_cast<size_t>(i)].c_str(), 400 + i - 36, param_real | param_ask, nullptr});
    return rows;
}

// Returns 0 for "xz", 1 for "xy" and 2 for anything else, null included; gap_common_set treats 2
// as an error.
int gap_surface_from_text(const char* text) {
    if (text && std::strcmp(text, "xz") == 0) return 0;
    if (text && std::strcmp(text, "xy") == 0) return 1;
    return 2;
}

int gap_common_set(GapGeometry& geometry, int id, const ParamValue* value) {
    switch (id) {
    case gap_electrode1:
    case gap_electrode2:
        // Indexing by the id difference requires the two electrode ids to be consecutive.
        geometry.names[id - gap_electrode1] = value->string;
        return err_none;
    case gap_gap:
        number_or_text_set(value, geometry.gap, geometry.gap_text, geometry.given, gap_gap_given);
        return err_none;
    case gap_shift:
        number_or_text_set(value, geometry.shift, geometry.shift_text, geometry.given,
                           gap_shift_given);
        return err_none;
    case gap_ovsurface: {
        const int surface = gap_surface_from_text(mems_text_value(value) ? value->string : nullptr);
        // A rejected value, including one that is not text, leaves the earlier selector in place.
        if (surface == 2) return err_param_value;
        geometry.selector[0] = surface;
        return err_none;
    }
    default:
        return err_bad_param;
    }
}

// Copies the beam's dimensions and angles into the electrode. When beam_body refuses the instance,
// the electrode is left untouched and false is returned.
bool gap_electrode_read(CircuitRecord* circuit, InstanceHeader* beam, GapElectrode* electrode) {
    BeamBody body;
    if (!beam_body(beam, &body)) return false;
    electrode->beam = beam;
    electrode->terminals = body.terminals;
    electrode->t = body.t;
    electrode->w = body.w;
    electrode->l = body.l;
    for (int i = 0; i < 2; i++)
        electrode->sidewall[static_cast<size_t>(i)] = beam_real(circuit, beam, "sidewallangle", i);
    for (int i = 0; i < 3; i++)
        electrode->euler[static_cast<size_t>(i)] = beam_real(circuit, beam, "eulerangle", i);
    return true;
}

// Classifies how two beams lie. The axis result is 1 for the same direction, 2 for opposite
// directions and 0 for not parallel; the side result is 1 when the cross-sections line up, 2 when
// they are a quarter turn apart and 0 otherwise. For example, third angles of 0 and 180 degrees
// give axes (1,0,0) and (-1,0,0), hence axis 2.
void gap_electrode_alignment(const GapElectrode& a, const GapElectrode& b, int* axis, int* side) {
    auto axis_of = [](const GapElectrode& e, double ex[3]) {
        double sb, cb, sg, cg;
        sin_cos_deg(e.euler[1], &sb, &cb);
        sin_cos_deg(e.euler[2], &sg, &cg);
        // This is the beam's x axis after rotation; the first Euler angle spins about that axis
        // and so does not appear.
        ex[0] = cb * cg;
        ex[1] = cb * sg;
        ex[2] = -sb;
    };
    double ea[3], eb[3];
    axis_of(a, ea);
    axis_of(b, eb);
    auto all_within = [&](double sign) {
        for (int i = 0; i < 3; i++)
            if (std::fabs(ea[i] + sign * eb[i]) > 1e-10) return false;
        return true;
    };
    *axis = all_within(-1.0) ? 1 : all_within(1.0) ? 2 : 0;
    // The sine folds half turns together: differences of 0 and 180 degrees both give side 1, 90
    // gives 2, and 45 gives 0.707 and therefore 0.
    const double s = std::fabs(std::sin((a.euler[0] - b.euler[0]) * pi / 180.0));
    *side = std::fabs(s) <= 1e-10 ? 1 : std::fabs(s - 1.0) <= 1e-10 ? 2 : 0;
}

// The facing width is the smaller of the two electrodes' widths. Selector 0 uses the thickness t;
// otherwise w grows by |tan(angle)|*t/2 per sloped sidewall, whichever way it leans. With w = 4, t
// = 2 and sidewalls of 45 and 0 degrees, the result is 4 + 1 = 5.
double gap_effective_width(const GapElectrode& e1, const GapElectrode& e2, int selector1,
                           int selector2) {
    auto width = [](const GapElectrode& e, int selector) {
        if (selector == 0) return e.t;
        double w = e.w;
        for (double angle : e.sidewall)
            if (angle != 0.0) w += std::fabs(std::tan(angle * pi / 180.0)) * e.t / 2.0;
        return w;
    };
    return std::min(width(e1, selector1), width(e2, selector2));
}

// Resolves both electrodes before comparing them, then fixes relation and the pairing. The two
// message arguments are format strings that receive the device name. Side alignment is not judged
// here; gap_geometry_update does that.
int gap_electrodes_setup(GapGeometry& geometry, CircuitRecord* circuit, Uid name,
                         const char* first_missing, const char* second_missing) {
    for (int e = 0; e < 2; e++) {
        InstanceHeader* beam = nullptr;
        if (electrode_find(circuit, geometry.names[e], &beam) || !beam ||
            !gap_electrode_read(circuit, beam, &geometry.electrodes[e])) {
            mems_report(severity_error, e == 0 ? first_missing : second_missing, name);
            return err_instance_params;
        }
    }
    int axis = 0, side = 0;
    gap_electrode_alignment(geometry.electrodes[1], geometry.electrodes[0], &axis, &side);
    if (axis == 0) {
        mems_report(severity_error,
                    "%s: the longitudinal axis of two beam electrodes must be parallel to each "
                    "other",
                    name);
        return err_instance_params;
    }
    geometry.relation = axis;
    pair_terminals(geometry);
    return err_none;
}

// Reports a missing gap and a missing shift in the same pass, so the user sees both problems at
// once. A shift of zero is accepted, a gap of zero is not.
int gap_shift_check(const GapGeometry& geometry, Uid name) {
    bool ok = true;
    if (!(geometry.given & gap_gap_given)) {
        mems_report(severity_error, "%s: \"GAP\" is not given", name);
        ok = false;
    } else if (std::fabs(geometry.gap) <= 1e-20) {
        mems_report(severity_error, "%s: \"GAP\" must be nonzero", name);
        ok = false;
    }
    if (!(geometry.given & gap_shift_given)) {
        mems_report(severity_error, "%s: \"SHIFT\" is not given", name);
        ok = false;
    }
    return ok ? err_none : err_param_value;
}

// Recomputes what depends on beam parameters, which may have changed since setup. The exchanged
// flag becomes true when the beams flipped relative direction and the terminals were paired again;
// matrix elements reserved from the old slots then no longer match.
int gap_geometry_update(GapGeometry& geometry, CircuitRecord* circuit, Uid name, bool turn,
                        bool* exchanged) {
    *exchanged = false;
    if (int error = gap_shift_check(geometry, name)) return error;
    for (int e = 0; e < 2; e++)
        gap_electrode_read(circuit, geometry.electrodes[e].beam, &geometry.electrodes[e]);
    int axis = 0, side = 0;
    gap_electrode_alignment(geometry.electrodes[1], geometry.electrodes[0], &axis, &side);
    if (axis == 0) {
        mems_report(severity_error,
                    "%s: the longitudinal axis of two beam electrodes must be parallel to each "
                    "other",
                    name);
        return err_instance_params;
    }
    if (side == 0) {
        mems_report(severity_error,
                    "%s: the side surfaces of two beam electrodes must be parallel to each other",
                    name);
        return err_instance_params;
    }
    // A quarter turn between the beams makes electrode 2 present its other surface: with selector
    // 0 on electrode 1 and side 2, electrode 2 gets 1, so t of the first is compared with w of the
    // second.
    geometry.selector[1] = side == 1 ? geometry.selector[0] : 1 - geometry.selector[0];
    if (axis != geometry.relation) {
        geometry.relation = axis;
        pair_terminals(geometry);
        *exchanged = true;
    }
    const GapElectrode& e1 = geometry.electrodes[0];
    geometry.angles = e1.euler;
    // The extra 90 degrees goes on a fresh copy of the beam's angles, so repeated updates do not
    // accumulate it. It must precede the building of M.
    if (turn && geometry.selector[0] == 1) geometry.angles[0] += 90.0;
    euler_rotation_deg(geometry.angles.data(), nullptr, geometry.M);
    geometry.L1 = e1.l;
    geometry.L2 = geometry.electrodes[1].l;
    geometry.width = gap_effective_width(e1, geometry.electrodes[1], geometry.selector[0],
                                         geometry.selector[1]);
    return err_none;
}

// A plain number is taken as relative permittivity and scaled to an absolute one at once. A text
// value is stored without scaling here.
void gap_relperm_set(double& permittivity, FormulaText& text, unsigned& given, unsigned bit,
                     const ParamValue* value) {
    number_or_text_set(value, permittivity, text, given, bit);
    if (!mems_text_value(value)) permittivity *= vacuum_permittivity;
}

// Decodes the id into terminal or body and component by division and remainder. Id 331 gives body
// 1, component 1, the sum of loads[2][1] and loads[3][1]; id 410 gives terminal 1, component 4 in
// the gap frame. Returns -1 for ids outside the shared ranges, distinct from the error for a bad
// selector.
int gap_force_ask(const GapGeometry& geometry, int id, const ParamValue* selector,
                  ParamValue* value) {
    const auto& loads = geometry.loads;
    auto global_sum = [&](int body, int c) {
        return loads[static_cast<size_t>(2 * body)][static_cast<size_t>(c)] +
               loads[static_cast<size_t>(2 * body + 1)][static_cast<size_t>(c)];
    };
    // Forces and moments are separate 3-vectors, so the half containing c is rotated by M on its
    // own. M must come from a completed geometry update.
    auto local = [&](int terminal, int c) {
        const auto& f = loads[static_cast<size_t>(terminal)];
        double out[3];
        to_frame(geometry.M, f.data() + (c < 3 ? 0 : 3), out);
        return out[c % 3];
    };
    if (id >= 300 && id < 324)
        return answer_real(value, loads[static_cast<size_t>((id - 300) / 6)]
                                       [static_cast<size_t>((id - 300) % 6)]);
    if (id >= 324 && id < 336) return answer_real(value, global_sum((id - 324) / 6, (id - 324) % 6));
    if (id == 336 || id == 337) {
        int index = -1;
        if (!selector_index(selector, &index) || index < 0 || index > 5) return err_param_value;
        return answer_real(value, global_sum(id - 336, index));
    }
    if (id >= 400 && id < 424) return answer_real(value, local((id - 400) / 6, (id - 400) % 6));
    if (id >= 424 && id < 436) {
        const int body = (id - 424) / 6, c = (id - 424) % 6;
        return answer_real(value, local(2 * body, c) + local(2 * body + 1, c));
    }
    return -1;
}

void gap_translations(const CircuitRecord* circuit, const int* pos, double u[3]) {
    for (int k = 0; k < 3; k++)
        u[k] = circuit->rhs_old[static_cast<size_t>(pos[k])];
}

// Classifies how two intervals overlap along the beam axis; s holds start and end of electrode 1,
// then of electrode 2, with starts not above ends. The first result is the case, 0 meaning no
// overlap, and the last two are indices into s of the overlap's upper and lower end. For s = {0,
// 10, 4, 15} the result is {1, 1, 1, 2}: the overlap runs from s[2] = 4 to s[1] = 10.
GapOverlapCase gap_overlap_case(const double s[4], double L1, double L2) {
    const double s1a = s[0], s1b = s[1], s2a = s[2], s2b = s[3];
    // Ends closer than this fraction of the shorter beam count as coincident, so rounding does not
    // flip the case between neighbours.
    const double tol = 1e-5 * std::min(L1, L2);
    auto coincide = [tol](double a, double b) { return a - b >= -tol && a - b <= tol; };
    const bool right = coincide(s1b, s2b), left = coincide(s1a, s2a);
    // Intervals that merely touch count as separate. With this ruled out first, the later branches
    // where electrode 2 ends before electrode 1 need no further test for separation.
    if (s2b <= s1a) return {0, 0, 0, 0};
    if (!right && s1b <= s2b) {
        if (left) return {4, 1, 1, 0};
        if (s2a < s1a) return {2, 1, 1, 0};
        if (s1b <= s2a) return {0, 1, 0, 0};
        return {1, 1, 1, 2};
    }
    if (!right) {
        if (left) return {4, 0, 3, 2};
        if (s1a <= s2a) return {2, 0, 3, 2};
        return {1, 0, 3, 0};
    }
    if (left) return {3, 1, 3, 0};
    if (s2a < s1a) return {5, 1, 3, 0};
    return {4, 0, 3, 2};
}

// Lists the equation rows that a load component at a terminal reaches. Where the terminal has a
// lever arm, a force also produces moments about the other two axes: component 1 gives p = 2 and q
// = 0, adding rows[5] and rows[3]. Moments, and forces without an arm, stay in a single row.
GapRow gap_force_row(const GapGeometry& geometry, int terminal, int component) {
    const int* rows = geometry.rows[static_cast<size_t>(terminal)];
    if (!rows) rows = geometry.pos[static_cast<size_t>(terminal)];
    GapRow row;
    row.count = 1;
    row.index[0] = rows[component];
    row.arm = geometry.arms[static_cast<size_t>(terminal)];
    if (row.arm && component < 3) {
        row.p = (component + 1) % 3;
        row.q = (component + 2) % 3;
        row.index[1] = rows[3 + row.p];
        row.index[2] = rows[3 + row.q];
        row.count = 3;
    }
    return row;
}

// Adds one derivative to the reserved matrix elements, weighted per row in the same way as
// gap_rhs_add.
void GapRowElements::add(double value) const {
    for (int i = 0; i < row.count; i++)
        *element[static_cast<size_t>(i)] += row.weight(i) * value;
}

// Reserves a matrix element for each row against one column. Slots beyond row.count are not
// filled, so users must stop at that count.
GapRowElements gap_row_elements(ElementReserver& reserve, const GapRow& row, int column) {
    GapRowElements elements;
    elements.row = row;
    for (int i = 0; i < row.count; i++)
        elements.element[static_cast<size_t>(i)] =
            reserve(row.index[static_cast<size_t>(i)], column);
    return elements;
}

// The right-hand-side counterpart of GapRowElements::add; both must take the same GapRow, or the
// residual and its derivatives would disagree.
void gap_rhs_add(double* rhs, const GapRow& row, double value) {
    for (int i = 0; i < row.count; i++)
        rhs[row.index[static_cast<size_t>(i)]] += row.weight(i) * value;
}
